// test-links: tessivo_host
#include "host/NativeFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Searches the application's top-level widgets afresh on each call, so it can be polled with
// QTRY_VERIFY. A dialog that exists but is hidden counts as absent, and the result is null then.
QFileDialog *shownDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Runs the dialog's coroutine to its end and hands back its answer.
struct Asked {
    bool done = false;
    std::optional<QString> path;
};

// Keeps references to both arguments across the co_await, so the caller's objects must outlive the
// wait; the tests declare them before the task and wait for `done`.
QCoro::Task<> ask(NativeFileDialog &dialog, Asked &asked)
{
    QList<FileFilter> filters{FileFilter{u"PDF-Dokument"_s, QStringList{u"pdf"_s}}};
    asked.path = co_await dialog.askSavePath(u"bericht.pdf"_s, std::move(filters));
    // Set last, so a test that sees `done` can already read `path`; an empty `path` then means
    // cancelled, not unanswered.
    asked.done = true;
}

} // namespace

// The real dialog (Qt's own widgets under the offscreen platform), answered
// the way a user would.
class TestNativeFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void filterText()
    {
        QCOMPARE(NativeFileDialog::nameFilters({FileFilter{u"PDF-Dokument"_s, {u"pdf"_s}}}),
                 u"PDF-Dokument (*.pdf)"_s);
        // Filters are joined with ";;" and extensions with a blank; the extension "*" becomes
        // "*.*".
        QCOMPARE(NativeFileDialog::nameFilters(
                     {FileFilter{u"Bilder"_s, {u"png"_s, u"jpg"_s}}, FileFilter{u"Alle"_s, {u"*"_s}}}),
                 u"Bilder (*.png *.jpg);;Alle (*.*)"_s);
    }

    void acceptedDialogGivesTheChosenPath()
    {
        QTemporaryDir dir;
        NativeFileDialog dialog;
        Asked asked;
        QCoro::Task<> running = ask(dialog, asked);
        QTRY_VERIFY(shownDialog());
        QFileDialog *shown = shownDialog();
        QCOMPARE(shown->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(shown->nameFilters(), QStringList{u"PDF-Dokument (*.pdf)"_s});
        QCOMPARE(QFileInfo(shown->selectedFiles().value(0)).fileName(), u"bericht.pdf"_s);
        QVERIFY(!asked.done); // waits without blocking the event loop

        // The user types a name without extension; the dialog adds ".pdf".
        auto *nameField = shown->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(nameField);
        nameField->setText(dir.filePath(u"wochenbericht"_s));
        // QFileDialog::accept is protected, so the call goes through the public QDialog slot,
        // which still dispatches virtually to the file dialog's own version.
        QMetaObject::invokeMethod(shown, &QDialog::accept); // as the "Speichern" button does
        QTRY_VERIFY(asked.done);
        QVERIFY(asked.path);
        QCOMPARE(*asked.path, dir.filePath(u"wochenbericht.pdf"_s));
        QTRY_VERIFY(!shownDialog());
    }

    // The name is proposed in the documents folder, or in the home folder
    // where the system names a documents folder that does not exist.
    void proposesAnExistingFolder_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    // Each row gets a temporary home, so the folders of whoever runs the test have no influence.
    void proposesAnExistingFolder()
    {
        QFETCH(bool, documentsExist);
#ifdef Q_OS_WIN
        QSKIP("Windows names the documents folder through its shell, not HOME");
#endif
        QTemporaryDir home;
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(u".config"_s).toUtf8());
        // Has to be asked after both variables are set, as the answer is derived from them. The
        // folder is only named here, and exists just when the next step creates it.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents));
        NativeFileDialog dialog;
        Asked asked;
        QCoro::Task<> running = ask(dialog, asked);
        QTRY_VERIFY(shownDialog());
        // Read before rejecting, because shownDialog() no longer finds the dialog once it is
        // hidden.
        const QString folder = shownDialog()->directory().absolutePath();
        QMetaObject::invokeMethod(shownDialog(), &QDialog::reject);
        QTRY_VERIFY(asked.done);
        // The environment is put back before the comparison, since a failing QCOMPARE returns at
        // once and would skip these lines.
        qputenv("HOME", previousHome);
        qputenv("XDG_CONFIG_HOME", previousConfig);
        QCOMPARE(folder, documentsExist ? documents : home.path());
    }

    void cancelledDialogGivesNoPath()
    {
        NativeFileDialog dialog;
        Asked asked;
        QCoro::Task<> running = ask(dialog, asked);
        QTRY_VERIFY(shownDialog());
        QMetaObject::invokeMethod(shownDialog(), &QDialog::reject);
        QTRY_VERIFY(asked.done);
        QVERIFY(!asked.path.has_value());
    }
};

// File dialogs are widgets and need a QApplication, which this macro creates when Qt Widgets is
// linked.
QTEST_MAIN(TestNativeFileDialog)
#include "tst_nativefiledialog.moc"
