// test-links: tessivo_app
#include "AwaitTask.h"
#include "Fakes.h"
#include "app/core/CsvDocument.h"
#include "app/core/TableExport.h"
#include "app/core/Toasts.h"
#include "platform/ChosenPathFileSaver.h"
#include "platform/ReportExport.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const CsvTable Sample{u"geraete.csv"_s, {u"Name"_s, u"Status"_s}, {{u"Prüfstand, Halle 2"_s, u"Online"_s}}};

} // namespace

// A shown table through the real path-scoped writer: what lands on disk and
// which toast the shell gets for each outcome of the dialog.
class TestTableExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Fakes::SaveDialog> dialog;
    std::unique_ptr<ReportExport> reportExport;
    std::unique_ptr<Toasts> toasts;
    std::unique_ptr<TableExport> exporter;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dialog = std::make_shared<Fakes::SaveDialog>();
        reportExport = std::make_unique<ReportExport>(std::make_shared<ChosenPathFileSaver>(dialog));
        toasts = std::make_unique<Toasts>();
        exporter = std::make_unique<TableExport>(*reportExport, *toasts);
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("answer"); // "" cancels
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("saved") << u"export.csv"_s << true << true << u"CSV-Datei wurde gespeichert."_s
                               << false;
        QTest::newRow("cancelled") << QString() << true << false << QString() << false;
        QTest::newRow("write fails") << u"fehlt/export.csv"_s << false << false << QString() << true;
    }
    void outcomes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(bool, written);
        QFETCH(QString, message);
        QFETCH(bool, errorShown);
        const QString target = answer.isEmpty() ? QString() : dir->filePath(answer);
        dialog->answer = answer.isEmpty() ? std::nullopt : std::optional<QString>(target);

        const Result<void> result = awaitTask(exporter->save(Sample));
        QCOMPARE(result.ok(), ok);
        QCOMPARE(dialog->opened, 1);
        QCOMPARE(dialog->proposed, u"geraete.csv"_s);
        QCOMPARE(toasts->message(), message);
        QCOMPARE(!toasts->error().isEmpty(), errorShown);
        QVERIFY(!exporter->busy());
        if (written) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), CsvDocument::document(Sample.header, Sample.rows));
        } else {
            QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
        }
    }

    // A second click while the dialog is open opens no second dialog.
    void oneSaveAtATime()
    {
        dialog->answer = std::nullopt;
        QCoro::Task<Result<void>> first = exporter->save(Sample);
        QVERIFY(exporter->busy());
        const Result<void> second = awaitTask(exporter->save(Sample));
        QVERIFY(!second.ok());
        QVERIFY(awaitTask(std::move(first)).ok());
        QCOMPARE(dialog->opened, 1);
        QVERIFY(!exporter->busy());
    }
};

QTEST_GUILESS_MAIN(TestTableExport)
#include "tst_tableexport.moc"
