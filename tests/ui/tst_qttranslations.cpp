// test-links: tessivo_host
// Qt's own save dialog speaks German like the rest of the interface.
#include "host/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void saveDialogIsGerman()
    {
        // Installed before the dialog is built, so its widgets pick up the German texts as they
        // are created.
        QVERIFY(QtTranslations::installGerman(*QCoreApplication::instance()));
        QFileDialog dialog;
        // A native dialog would bring the platform's own texts and leave the Qt widgets looked up
        // below out of the test.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        auto *fileName = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(lookIn && fileName && buttons);
        QCOMPARE(lookIn->text(), QStringLiteral("Suchen in:"));
        // The ampersand marks the keyboard mnemonic and is part of the translated text, so it is
        // compared too.
        QCOMPARE(fileName->text(), QStringLiteral("Datei&name:"));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("S&peichern"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
