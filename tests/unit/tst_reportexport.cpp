// test-links: tessivo_platform
#include "AwaitTask.h"
#include "Fakes.h"
#include "platform/ChosenPathFileSaver.h"
#include "platform/ReportExport.h"
#include "platform/SafeFileName.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Outcome = ReportExport::Outcome;

namespace {

// A share sheet that shows nothing: a test presets whether it can share and how sharing ends, then
// reads back what it was given.
class FakeShareSheet final : public ShareSheet
{
public:
    bool available = true;
    // Inside this class the name means ShareSheet::Outcome, as the base class's type hides the
    // alias at the top of the file.
    Outcome outcome = Outcome::Completed;
    QList<ShareData> shared;

    bool canShare(const ShareData &) const override { return available; }
    // Takes the data by value, so the coroutine owns its copy whatever the caller does with its
    // own.
    QCoro::Task<Outcome> share(ShareData data) override
    {
        // Recorded before the outcome is returned, so failed and dismissed attempts count as well.
        shared.append(data);
        co_return outcome;
    }
};

// A file that cannot be opened reads as empty, which never equals the non-empty test document.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Runs exports through ReportExport and a real ChosenPathFileSaver into a temporary folder; only
// the dialog and the share sheet are fakes. A test sets the dialog's answer before it starts the
// export, waits for the task, then checks the outcome, the files on disk and what the dialog was
// shown. The table tests for names call the naming functions directly.
class TestReportExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir; // a fresh folder per test
    // Shared with the saver, so a test can set the next answer and read what was proposed while
    // the saver uses the same dialog.
    std::shared_ptr<Fakes::SaveDialog> dialog;
    std::shared_ptr<ChosenPathFileSaver> saver;
    // 5016 bytes: 9 of header, 5000 of filling and 7 at the end.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(5000, 'x') + "\n%%EOF\n";

    QString path(const QString &name) const { return dir->filePath(name); }

private slots:
    // Qt Test calls this before each test and each of its table rows. Replacing the folder deletes
    // the previous one with its contents, and the new dialog and saver carry over no counts or
    // chosen paths.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        dialog = std::make_shared<Fakes::SaveDialog>();
        saver = std::make_shared<ChosenPathFileSaver>(dialog);
    }

    void cancelledDialogWritesNothing()
    {
        ReportExport exporter(saver);
        dialog->answer = std::nullopt;
        const Result<Outcome> result = awaitTask(exporter.saveReportPdf(u"bericht.pdf"_s, pdf));
        // Cancelling is an outcome, not a failure, so the result is ok and only the value says
        // that nothing was saved.
        QVERIFY(result.ok());
        QCOMPARE(*result, Outcome::NotSaved);
        QCOMPARE(dialog->opened, 1);
        QCOMPARE(dialog->proposed, u"bericht.pdf"_s);
        QCOMPARE(dialog->filters.size(), 1);
        QCOMPARE(dialog->filters.at(0).name, u"PDF-Dokument"_s);
        QCOMPARE(dialog->filters.at(0).extensions, QStringList{u"pdf"_s});
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void chosenPathIsWrittenWhole()
    {
        const QString target = path(u"bericht.pdf"_s);
        {
            // The inner block closes the file, and so flushes it, before the export starts.
            // Overwriting without truncating would leave 14984 of the 20000 old bytes behind the
            // new 5016.
            QFile old(target); // a longer file already there must not leave a tail
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(20000, 'o'));
        }
        ReportExport exporter(saver);
        dialog->answer = target;
        const Result<Outcome> result = awaitTask(exporter.saveReportPdf(u"bericht.pdf"_s, pdf));
        QVERIFY(result.ok());
        QCOMPARE(*result, Outcome::Saved);
        QCOMPARE(readAll(target), pdf);
        // The folder lists the report alone, so no helper file from the save is left lying beside
        // it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{u"bericht.pdf"_s});
    }

    void pathsNotChosenAreRefused_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("allowed");
        // An empty `chosen` means that the dialog is not asked at all before the write.
        QTest::newRow("never chosen") << QString() << u"a.pdf"_s << false;
        QTest::newRow("another file") << u"a.pdf"_s << u"b.pdf"_s << false;
        QTest::newRow("sibling with the same name") << u"a.pdf"_s << u"sub/a.pdf"_s << false;
        // Both spellings lead to the same file, so the comparison with the chosen path cannot be
        // one of plain text.
        QTest::newRow("same file, other spelling") << u"a.pdf"_s << u"sub/../a.pdf"_s << true;
        QTest::newRow("empty path") << u"a.pdf"_s << QString() << false;
    }
    void pathsNotChosenAreRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, allowed);
        // The folder has to exist for "sub/../a.pdf" to resolve on disk, and so that "sub/a.pdf"
        // is refused for not being chosen rather than for a missing folder.
        QVERIFY(QDir(dir->path()).mkpath(u"sub"_s));
        if (!chosen.isEmpty()) {
            dialog->answer = path(chosen);
            // Choosing a path is what permits writing to it later. The proposed name plays no part
            // in that; the path the dialog answers with counts.
            QCOMPARE(QCoro::waitFor(saver->chooseSavePath(u"x.pdf"_s, {})), dialog->answer);
        }
        // path() would turn an empty name into the folder's own path, so the empty case is passed
        // on by hand.
        const QString target = written.isEmpty() ? QString() : path(written);
        const Result<void> result = saver->writeFile(target, pdf);
        QCOMPARE(result.ok(), allowed);
        if (!allowed) {
            QCOMPARE(result.failure().kind, Failure::Kind::Host);
            QVERIFY(!result.failure().message.isEmpty());
            // A refusal must come before anything is created at the target.
            QVERIFY(target.isEmpty() || !QFile::exists(target));
        } else {
            // Read through the chosen spelling, which shows that the other spelling reached the
            // same file.
            QCOMPARE(readAll(path(chosen)), pdf);
        }
    }

    void failedWriteFailsTheSave()
    {
        ReportExport exporter(saver);
        // The path is chosen and therefore permitted, but its folder does not exist, so the
        // failure comes from the write itself.
        dialog->answer = path(u"missing-folder/bericht.pdf"_s);
        const Result<Outcome> result = awaitTask(exporter.saveReportPdf(u"bericht.pdf"_s, pdf));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Host);
        // The message has to name the folder as the cause, not just say that saving failed.
        QVERIFY2(result.failure().message.contains(u"Ordner"_s), qPrintable(result.failure().message));
    }

    // A name chosen in the dialog may stand for something other than a file:
    // writing "over" it would replace a device node, a pipe or a folder.
    void nonRegularTargetsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << u"fifo"_s;
        QTest::newRow("folder") << u"dir"_s;
        QTest::newRow("device node") << u"node"_s;
        QTest::newRow("link to a pipe") << u"link"_s;
        QTest::newRow("link to nothing") << u"dangling"_s;
    }
    void nonRegularTargetsAreRefused()
    {
#ifndef Q_OS_UNIX
        // The other branch does not compile without these calls, so the test is cut out by the
        // preprocessor and reported as skipped.
        QSKIP("the targets are made with POSIX calls (mkfifo, mknod, lstat)");
#else
        QFETCH(QString, kind);
        const QString target = path(u"bericht.pdf"_s);
        // The POSIX calls take bytes in the file system's encoding, not a QString.
        const QByteArray native = QFile::encodeName(target);
        const QByteArray pipe = QFile::encodeName(path(u"pipe"_s));
        if (kind == u"fifo"_s) {
            // Opening a pipe for writing normally waits for a reader, so an export that opened it
            // before checking its type could hang here.
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"dir"_s) {
            QVERIFY(QDir(dir->path()).mkdir(u"bericht.pdf"_s));
        } else if (kind == u"node"_s) {
            // The null device's numbers: harmless even if it were opened.
            if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
        } else if (kind == u"link"_s) {
            QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
            QVERIFY(QFile::link(path(u"pipe"_s), target));
        } else {
            // A link whose target is missing: writing through it would create nowhere.pdf, which
            // the last check of this test rules out.
            QVERIFY(QFile::link(path(u"nowhere.pdf"_s), target));
        }
        struct stat before {
        };
        // lstat describes the link itself, where stat would follow it. Only so can the comparison
        // below notice a link that was replaced by a file.
        QCOMPARE(::lstat(native.constData(), &before), 0);

        dialog->answer = target;
        ReportExport exporter(saver);
        const Result<Outcome> result = awaitTask(exporter.saveReportPdf(u"bericht.pdf"_s, pdf));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Host);
        QVERIFY2(result.failure().message.contains(u"keine gewöhnliche Datei"_s),
                 qPrintable(result.failure().message));

        struct stat after {
        };
        QCOMPARE(::lstat(native.constData(), &after), 0);
        // The mode holds the file type as well as the permissions, so a pipe turned into a regular
        // file shows here.
        QCOMPARE(after.st_mode, before.st_mode);
        // A save that renames a finished file over the target would leave another inode number
        // under the same name.
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(!QFile::exists(path(u"nowhere.pdf"_s)));
#endif
    }

    void shareWithoutShareSheetSaves()
    {
        // With no sheet passed, the share call has to go through the dialog, for the saving as
        // well as for the cancelling below.
        ReportExport exporter(saver); // Linux: no share sheet
        dialog->answer = path(u"geteilt.pdf"_s);
        const Result<Outcome> saved = awaitTask(exporter.shareOrSaveReportPdf(u"geteilt.pdf"_s, pdf));
        QVERIFY(saved.ok());
        QCOMPARE(*saved, Outcome::Saved);
        QCOMPARE(readAll(path(u"geteilt.pdf"_s)), pdf);

        dialog->answer = std::nullopt;
        const Result<Outcome> cancelled = awaitTask(exporter.shareOrSaveReportPdf(u"zwei.pdf"_s, pdf));
        QVERIFY(cancelled.ok());
        QCOMPARE(*cancelled, Outcome::NotSaved);
        QVERIFY(!QFile::exists(path(u"zwei.pdf"_s)));
    }

    void shareSheetOutcomes_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<ShareSheet::Outcome>("shareOutcome");
        QTest::addColumn<Outcome>("expected");
        QTest::addColumn<int>("dialogsOpened");
        QTest::newRow("completed") << true << ShareSheet::Outcome::Completed << Outcome::Shared << 0;
        // Closing the sheet is the user's decision, so it counts as handled and no save dialog
        // follows.
        QTest::newRow("dismissed by the user")
            << true << ShareSheet::Outcome::Dismissed << Outcome::Shared << 0;
        QTest::newRow("failed, falls back to saving")
            << true << ShareSheet::Outcome::Failed << Outcome::Saved << 1;
        // The preset Completed would lead to Shared if the sheet were used anyway; expecting Saved
        // shows that canShare() is respected.
        QTest::newRow("cannot share this data")
            << false << ShareSheet::Outcome::Completed << Outcome::Saved << 1;
    }
    void shareSheetOutcomes()
    {
        QFETCH(bool, available);
        QFETCH(ShareSheet::Outcome, shareOutcome);
        QFETCH(Outcome, expected);
        QFETCH(int, dialogsOpened);
        auto sheet = std::make_shared<FakeShareSheet>();
        sheet->available = available;
        sheet->outcome = shareOutcome;
        ReportExport exporter(saver, sheet);
        // Set for every row, though only the rows that fall back to saving open the dialog.
        dialog->answer = path(u"Bericht.PDF"_s);
        const Result<Outcome> result = awaitTask(exporter.shareOrSaveReportPdf(u"Bericht.PDF"_s, pdf));
        QVERIFY(result.ok());
        QCOMPARE(*result, expected);
        QCOMPARE(dialog->opened, dialogsOpened);
        // A file may exist only when the outcome says Saved, so a shared report leaves no copy at
        // the dialog's path.
        QCOMPARE(QFile::exists(path(u"Bericht.PDF"_s)), expected == Outcome::Saved);
        if (available) {
            // Exactly one attempt, even in the row where the sheet fails and saving takes over.
            QCOMPARE(sheet->shared.size(), 1);
            const ShareData &data = sheet->shared.first();
            // The title loses the ending, while the file name below keeps it in its own spelling.
            QCOMPARE(data.title, u"Bericht"_s);
            QCOMPARE(data.text, u"Tessivo Systembericht"_s);
            QCOMPARE(data.fileName, u"Bericht.PDF"_s);
            QCOMPARE(data.contentType, u"application/pdf"_s);
            QCOMPARE(data.bytes, pdf);
        }
    }

    void shareTitleDropsOnlyAFinalPdf_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower case") << u"mac-studio-wochenbericht.pdf"_s << u"mac-studio-wochenbericht"_s;
        QTest::newRow("upper case") << u"BERICHT.PDF"_s << u"BERICHT"_s;
        QTest::newRow("mixed case") << u"bericht.Pdf"_s << u"bericht"_s;
        QTest::newRow("not at the end") << u"x.pdf.zip"_s << u"x.pdf.zip"_s;
        QTest::newRow("no dot") << u"berichtpdf"_s << u"berichtpdf"_s;
        // One ending is removed, not every one: "a.pdf.pdf" keeps the first.
        QTest::newRow("only once") << u"a.pdf.pdf"_s << u"a.pdf"_s;
    }
    void shareTitleDropsOnlyAFinalPdf()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QCOMPARE(ReportExport::shareTitle(fileName), title);
    }

    void proposedNamesAreMadeSafe_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << u"mac-studio-wochenbericht.pdf"_s << u"mac-studio-wochenbericht.pdf"_s;
        QTest::newRow("ending kept as spelled") << u"Bericht.PDF"_s << u"Bericht.PDF"_s;
        QTest::newRow("ending added") << u"Monatsbericht März"_s << u"Monatsbericht März.pdf"_s;
        QTest::newRow("relative path") << u"../../.config/autostart/x.pdf"_s << u"x.pdf"_s;
        QTest::newRow("windows path") << u"C:\\Users\\Public\\bericht.pdf"_s << u"bericht.pdf"_s;
        // Nothing follows the last separator, so the bare name is empty and the fallback name is
        // used.
        QTest::newRow("path ending in a separator") << u"berichte/"_s << u"tessivo-bericht.pdf"_s;
        QTest::newRow("leading dots") << u"..versteckt.pdf"_s << u"versteckt.pdf"_s;
        // The ending has to come off before the leading dots. The other way round "pdf" would be
        // left over and give "pdf.pdf" instead of the fallback.
        QTest::newRow("only dots") << u"..pdf"_s << u"tessivo-bericht.pdf"_s;
        QTest::newRow("empty") << QString() << u"tessivo-bericht.pdf"_s;
        // Each reserved character becomes its own hyphen and neighbours are not merged, so ">|"
        // turns into "--".
        QTest::newRow("reserved characters")
            << u"Server \"A\" <prod>|a:b*c?.pdf"_s << u"Server -A- -prod--a-b-c-.pdf"_s;
        QTest::newRow("control characters") << u"a\nb\tc\u0007.pdf"_s << u"a-b-c-.pdf"_s;
        // U+202E makes the text after it display from right to left, so this name would look as if
        // it ended in "exe.pdf". The character becomes a hyphen, and since the real ending is
        // "exe", ".pdf" is added.
        QTest::newRow("bidi override") << u"rechnung\u202Efdp.exe"_s << u"rechnung-fdp.exe.pdf"_s;
        QTest::newRow("trailing dots and blanks") << u"bericht . "_s << u"bericht.pdf"_s;
        // File systems take 255 bytes (UTF-8) per name, the extension included.
        QTest::newRow("long name") << QString(300, u'a') + u".pdf"_s << QString(251, u'a') + u".pdf"_s;
        // 251 letters and the 4 bytes of ".pdf" make exactly 255.
        QTest::newRow("long name without extension") << QString(300, u'a') << QString(251, u'a') + u".pdf"_s;
        // An "ä" takes two bytes, so 125 of them fill 250 of the 251 available and a 126th would
        // need 252.
        QTest::newRow("long name of umlauts")
            << QString(149, u'ä') + u".pdf"_s << QString(125, u'ä') + u".pdf"_s;
        // Each emoji takes four bytes in UTF-8 and two QChars. 62 fill 248 bytes, a 63rd would
        // need 252, and the cut must not fall between the two halves of a pair.
        QTest::newRow("long name of emoji")
            << u"\U0001F600"_s.repeated(80) << u"\U0001F600"_s.repeated(62) + u".pdf"_s;
        // The first "e" would fit as byte 251, but its combining accent needs two more. The letter
        // is dropped along with the accent rather than kept without it.
        QTest::newRow("accent kept with its letter")
            << u"a"_s.repeated(250) + u"e\u0301e\u0301"_s << u"a"_s.repeated(250) + u".pdf"_s;
        // 248 letters and three blanks fill the 251 bytes exactly, so the cut leaves blanks at the
        // end. They have to be trimmed after cutting, not only before.
        QTest::newRow("cut before blanks")
            << u"a"_s.repeated(248) + u"   bbbb"_s << u"a"_s.repeated(248) + u".pdf"_s;
    }
    void proposedNamesAreMadeSafe()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, safe);
        // The fallback is given without its ending, which is added as for any other name.
        QCOMPARE(SafeFileName::of(proposed, u"pdf"_s, u"tessivo-bericht"_s), safe);
    }

    // The service's file name reaches the dialog only as a bare name.
    void dialogIsOfferedTheSafeName()
    {
        ReportExport exporter(saver);
        // The answer stays empty for both saves; only what the dialog was offered matters here.
        dialog->answer = std::nullopt;
        QVERIFY(awaitTask(exporter.saveReportPdf(u"../../bericht.pdf"_s, pdf)).ok());
        QCOMPARE(dialog->proposed, u"bericht.pdf"_s);
        // Here the ending comes from the filter, so "web/01" loses its folder and gains ".csv".
        QVERIFY(
            awaitTask(exporter.saveDocument(u"web/01"_s, "a,b\r\n", FileFilter{u"CSV-Datei"_s, {u"csv"_s}}))
                .ok());
        QCOMPARE(dialog->proposed, u"01.csv"_s);
        QCOMPARE(dialog->filters.size(), 1);
        QCOMPARE(dialog->filters.at(0).name, u"CSV-Datei"_s);
    }

    // The export may be gone before the user answers the dialog; the save still completes.
    void saveOutlivesTheExporter()
    {
        dialog->answer = path(u"spaet.pdf"_s);
        // The exporter lives only inside this lambda and is gone when the task is returned. The
        // file name was a temporary too, so the task may not refer to either of them.
        QCoro::Task<Result<Outcome>> task = [&] {
            ReportExport exporter(saver);
            return exporter.saveReportPdf(u"spaet.pdf"_s, pdf);
        }();
        // Gives up the test's own reference, so the saver survives only if the task holds one.
        saver.reset();
        const Result<Outcome> result = awaitTask(std::move(task));
        QVERIFY(result.ok());
        QCOMPARE(*result, Outcome::Saved);
        QCOMPARE(readAll(path(u"spaet.pdf"_s)), pdf);
    }
};

// Creates a QCoreApplication without a window system, so the tests need no display.
QTEST_GUILESS_MAIN(TestReportExport)
#include "tst_reportexport.moc"
