// test-links: tessivo_app
#include "monitoring/AlertTitles.h"

#include <QTest>

// Checks the German title of an alert through both forms of alertTitle(), one taking the metric
// key and one taking the whole record. Each data row runs through both, so the two cannot drift
// apart.
class TestAlertTitles : public QObject
{
    Q_OBJECT
private slots:
    void titleByMetricKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("cpu utilisation") << "cpu.utilization_percent"
                                         << "CPU-Auslastung kritisch";
        // Two spellings of the CPU key share one title, as do the two update keys below.
        QTest::newRow("cpu usage") << "cpu.usage_percent"
                                   << "CPU-Auslastung kritisch";
        QTest::newRow("offline") << "agent.offline_seconds"
                                 << "Gerät nicht erreichbar";
        QTest::newRow("storage") << "storage.usage_percent"
                                 << "Speicherplatz wird knapp";
        QTest::newRow("updates") << "os_update.pending"
                                 << "Updates verfügbar";
        QTest::newRow("update count") << "os_update.pending_count"
                                      << "Updates verfügbar";
        // A key without a title of its own comes back unchanged, so the user still sees which
        // metric it was.
        QTest::newRow("other key as is") << "memory.used_percent"
                                         << "memory.used_percent";
        // An empty key gives an empty title, not a placeholder.
        QTest::newRow("no key") << ""
                                << "";
    }
    void titleByMetricKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QCOMPARE(alertTitle(key), title);
        // The same from the record, whatever its severity.
        QCOMPARE(alertTitle(QJsonObject{{QStringLiteral("metric_key"), key},
                                        {QStringLiteral("severity"), QStringLiteral("info")}}),
                 title);
    }
};

QTEST_GUILESS_MAIN(TestAlertTitles)
#include "tst_alerttitles.moc"
