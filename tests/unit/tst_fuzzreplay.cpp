// test-links: tessivo_fuzz_entries
// Every seed and every kept crash input of the fuzz targets, once through
// the same entry function in the normal (and the sanitizer) build, so that
// a fixed crash stays fixed without a fuzzer run.
#include "FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

namespace {

using Entry = void (*)(const std::uint8_t *, std::size_t);

struct Target {
    const char *folder;
    Entry entry;
};

const Target targets[] = {
    {"service_answers", FuzzEntries::serviceAnswers},
    {"server_address", FuzzEntries::serverAddress},
    {"alert_merge", FuzzEntries::alertMerge},
};

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestFuzzReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Bad answers are what the inputs are made of; their warnings would bury the log.
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    }

    void replay_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Entry>("entry");
        for (const Target &target : targets) {
            int seeds = 0;
            for (const char *kind : {"corpus", "regressions"}) {
                const QDir dir(QStringLiteral(TESSIVO_FUZZ_DATA "/%1/%2")
                                   .arg(QLatin1StringView(kind), QLatin1StringView(target.folder)));
                for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                    QTest::addRow("%s/%s/%s", kind, target.folder, qPrintable(name))
                        << dir.filePath(name) << target.entry;
                    seeds += kind == QLatin1StringView("corpus");
                }
            }
            if (seeds == 0)
                qFatal("fuzz target %s has no seed corpus", target.folder);
        }
    }

    void replay()
    {
        QFETCH(QString, path);
        QFETCH(Entry, entry);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        entry(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    }
};

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
