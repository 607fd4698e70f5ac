// test-links: tessivo_service
// The loader's pure pieces: reading series answers into the compact form,
// the series query and the choice of organisation.
#include "service/Records.h"
#include "service/WorkspaceLoader.h"

#include <QJsonDocument>
#include <QTest>

using namespace WorkspaceLoader;

class TestWorkspaceSeries : public QObject
{
    Q_OBJECT
private slots:
    void timestampsMatchTheGeneralParser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("milliseconds") << "2026-01-05T09:05:09.123Z";
        QTest::newRow("whole seconds") << "2026-01-05T09:05:09Z";
        QTest::newRow("leap day") << "2024-02-29T23:59:59.999Z";
        QTest::newRow("epoch") << "1970-01-01T00:00:00.000Z";
        QTest::newRow("before the epoch") << "1969-12-31T23:59:59.500Z";
        QTest::newRow("offset") << "2026-01-05T10:05:09.000+01:00";
        QTest::newRow("microseconds") << "2026-01-05T09:05:09.123456Z";
    }
    void timestampsMatchTheGeneralParser()
    {
        QFETCH(QString, text);
        const auto expected = Records::parseTimestamp(text);
        QVERIFY(expected);
        QCOMPARE(parseTimestampMs(text), std::optional<qint64>(expected->toMSecsSinceEpoch()));
    }

    void impossibleTimestampsAreNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("february 30") << "2026-02-30T00:00:00.000Z";
        QTest::newRow("minute 60") << "2026-01-05T09:60:00.000Z";
        QTest::newRow("letters") << "2026-0a-05T09:05:09.000Z";
        QTest::newRow("empty") << "";
    }
    void impossibleTimestampsAreNone()
    {
        QFETCH(QString, text);
        QVERIFY(!parseTimestampMs(text));
    }

    void pointsBecomeCompact()
    {
        const QJsonArray points = QJsonDocument::fromJson(R"([
            {"observed_at":"2026-01-05T09:00:00.000Z","value":1.5,"minimum":1,"maximum":2,"sample_count":3,"labels":{"interface":"eth0"}},
            "not a point",
            {"observed_at":"gestern","value":2,"labels":{"interface":"eth0"}},
            {"observed_at":"2026-01-05T09:01:00.000Z","value":4,"labels":{}}
        ])")
                                      .array();
        LabelInterner labels;
        const SeriesList list = seriesPoints(points, labels);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).observedAtMs,
                 Records::parseTimestamp("2026-01-05T09:00:00.000Z")->toMSecsSinceEpoch());
        QCOMPARE(list.at(0).value, 1.5);
        QCOMPARE(list.at(0).minimum, 1.0);
        QCOMPARE(list.at(0).maximum, 2.0);
        QCOMPARE(list.at(0).sampleCount, qint64(3));
        QCOMPARE(list.at(0).labels.value("interface").toString(), QStringLiteral("eth0"));
        QCOMPARE(list.at(1).observedAtMs, SeriesPoint::NoTime);
        QCOMPARE(list.at(1).labels, list.at(0).labels);
        QVERIFY(list.at(2).labels.isEmpty());
        QCOMPARE(labels.distinct(), 1); // the two eth0 points share one object
        QVERIFY(seriesPoints(QJsonArray(), labels).isEmpty());
    }

    // A point without a reading stays without one in the compact form.
    void missingValuesStayMissing_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("text") << QByteArray("\"12\"");
        QTest::newRow("absent") << QByteArray();
    }
    void missingValuesStayMissing()
    {
        QFETCH(QByteArray, value);
        const QByteArray member = value.isEmpty() ? QByteArray() : ",\"value\":" + value;
        const QJsonArray points
            = QJsonDocument::fromJson("[{\"observed_at\":\"2026-01-05T09:00:00.000Z\"" + member + "}]")
                  .array();
        LabelInterner labels;
        const SeriesList list = seriesPoints(points, labels);
        QCOMPARE(list.size(), 1);
        QVERIFY(!list.at(0).hasValue());
    }

    void seriesQueryIsFormEncodedInOrder()
    {
        const qint64 end = Records::parseTimestamp("2026-01-05T11:00:00.250Z")->toMSecsSinceEpoch();
        QCOMPARE(seriesQuery(QStringLiteral("cpu.utilization_percent"), end - SeriesWindowMs, end),
                 QStringLiteral("metric_key=cpu.utilization_percent&starts_at=2026-01-05T09%3A00%3A00.250Z"
                                "&ends_at=2026-01-05T11%3A00%3A00.250Z&resolution=raw&limit=1000"));
    }

    void organizationChoice_data()
    {
        QTest::addColumn<QString>("remembered"); // "-": none
        QTest::addColumn<QString>("chosen");
        QTest::newRow("remembered") << "b"
                                    << "b";
        QTest::newRow("none") << "-"
                              << "a";
        QTest::newRow("unknown") << "z"
                                 << "a";
    }
    void organizationChoice()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, chosen);
        const QJsonArray organizations{QJsonObject{{"id", "a"}}, QJsonObject{{"id", "b"}}};
        const auto choice = chooseOrganization(
            organizations, remembered == "-" ? std::nullopt : std::optional<QString>(remembered));
        QVERIFY(choice);
        QCOMPARE(Records::id(*choice), chosen);
        QVERIFY(!chooseOrganization(QJsonArray(), QStringLiteral("a")));
    }
};

QTEST_GUILESS_MAIN(TestWorkspaceSeries)
#include "tst_workspaceseries.moc"
