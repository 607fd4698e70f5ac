// test-links: tessivo_service
// The loader's pure pieces: reading series answers into the compact form,
// the series query and the choice of organisation.
#include "service/Records.h"
#include "service/SeriesAnswer.h"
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
        // 2024 has a 29 February, and the time is that day's last millisecond, so an error in the
        // day count or the carry would show.
        QTest::newRow("leap day") << "2024-02-29T23:59:59.999Z";
        QTest::newRow("epoch") << "1970-01-01T00:00:00.000Z";
        // Half a second before the epoch is -500 ms; a parser that handles the fraction without
        // regard to the sign would miss it.
        QTest::newRow("before the epoch") << "1969-12-31T23:59:59.500Z";
        // 10:05:09 at +01:00 is 09:05:09 UTC, so the offset has to be subtracted.
        QTest::newRow("offset") << "2026-01-05T10:05:09.000+01:00";
        // With more than three decimals the row asks for agreement with the general parser,
        // whatever that makes of the extra digits.
        QTest::newRow("microseconds") << "2026-01-05T09:05:09.123456Z";
    }
    void timestampsMatchTheGeneralParser()
    {
        QFETCH(QString, text);
        const auto expected = Records::parseTimestamp(text);
        // The general parser must read the text first; without this check the next line would
        // dereference an empty optional.
        QVERIFY(expected);
        QCOMPARE(SeriesAnswer::parseTimestampMs(text), std::optional<qint64>(expected->toMSecsSinceEpoch()));
    }

    void impossibleTimestampsAreNone_data()
    {
        QTest::addColumn<QString>("text");
        // Every field is in its usual range here; only the length of the month, 28 days in 2026,
        // rules the date out.
        QTest::newRow("february 30") << "2026-02-30T00:00:00.000Z";
        QTest::newRow("minute 60") << "2026-01-05T09:60:00.000Z";
        QTest::newRow("letters") << "2026-0a-05T09:05:09.000Z";
        QTest::newRow("empty") << "";
    }
    void impossibleTimestampsAreNone()
    {
        QFETCH(QString, text);
        QVERIFY(!SeriesAnswer::parseTimestampMs(text));
    }

    // Both decoders: the fast one (with Qt's parser where it refuses) and Qt's alone.
    void pointsBecomeCompact_data()
    {
        QTest::addColumn<bool>("qtOnly");
        QTest::newRow("fast") << false;
        QTest::newRow("Qt") << true;
    }
    void pointsBecomeCompact()
    {
        QFETCH(bool, qtOnly);
        // Four entries, of which the text is no point and is dropped, so three remain. The entry
        // with an unreadable time is kept.
        const QByteArray answer = R"({"data":{"metric_key":"x","points":[
            {"observed_at":"2026-01-05T09:00:00.000Z","value":1.5,"minimum":1,"maximum":2,"sample_count":3,"labels":{"interface":"eth0"}},
            "not a point",
            {"observed_at":"gestern","value":2,"labels":{"interface":"eth0"}},
            {"observed_at":"2026-01-05T09:01:00.000Z","value":4,"labels":{}}
        ]}})";
        const Result<SeriesList> decoded
            = qtOnly ? SeriesAnswer::decodeWithQt(answer) : SeriesAnswer::decode(answer);
        QVERIFY(decoded.ok());
        const SeriesList &list = decoded.value();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).observedAtMs,
                 Records::parseTimestamp("2026-01-05T09:00:00.000Z")->toMSecsSinceEpoch());
        QCOMPARE(list.at(0).value, 1.5);
        QCOMPARE(list.at(0).minimum, 1.0);
        QCOMPARE(list.at(0).maximum, 2.0);
        QCOMPARE(list.at(0).sampleCount, qint64(3));
        QCOMPARE(list.at(0).labels.value("interface").toString(), QStringLiteral("eth0"));
        // "gestern" is no timestamp, so the point carries the NoTime marker in place of a time.
        QCOMPARE(list.at(1).observedAtMs, SeriesPoint::NoTime);
        QCOMPARE(list.at(1).labels, list.at(0).labels);
        QCOMPARE(list.at(1).minimum, 2.0); // no minimum: the value
        QCOMPARE(list.at(1).sampleCount, qint64(0));
        QVERIFY(list.at(2).labels.isEmpty());
        // 09:01 minus 09:00 is 60000 ms; the untimed point between them must not disturb the times
        // after it.
        QCOMPARE(list.at(2).observedAtMs - list.at(0).observedAtMs, qint64(60000));
    }

    // A point without a reading stays in its series without one: the
    // derivations leave it out rather than read it as 0.
    void pointsWithoutReadingStayWithout_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("text") << QByteArray("\"12\"");
        QTest::newRow("object") << QByteArray("{\"v\":1}");
        QTest::newRow("absent") << QByteArray();
    }
    void pointsWithoutReadingStayWithout()
    {
        QFETCH(QByteArray, value);
        // An empty column value means the member is left out altogether; otherwise the text goes
        // in as raw JSON, for example ,"value":null.
        const QByteArray member = value.isEmpty() ? QByteArray() : ",\"value\":" + value;
        const QByteArray answer = R"({"data":{"points":[{"observed_at":"2026-01-05T09:00:00.000Z")" + member
            + R"(},{"observed_at":"2026-01-05T09:01:00.000Z","value":7}]}})";
        for (const Result<SeriesList> &decoded :
             {SeriesAnswer::decode(answer), SeriesAnswer::decodeWithQt(answer)}) {
            QVERIFY(decoded.ok());
            QCOMPARE(decoded->size(), 2);
            QVERIFY(!decoded->at(0).hasValue());
            // The later reading must still be found at its own index, so a missing one may not
            // shift those after it.
            QCOMPARE(decoded->valueAt(1), 7.0);
        }
        // The third way in starts from a list that is already parsed, and has to give the same
        // series as decoding the bytes.
        const QJsonArray points
            = QJsonDocument::fromJson(answer).object()["data"].toObject()["points"].toArray();
        QCOMPARE(SeriesAnswer::fromJson(points), SeriesAnswer::decode(answer).value());
    }

    // The fast decoder accepts what Qt accepts and reads it the same; where
    // it refuses, Qt's parser decides, so errors keep Qt's text and place.
    void decodersAgree_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // Wraps the given entries in the data and points envelope, so that a row shows only what
        // is special about it.
        auto point = [](const QByteArray &members) { return R"({"data":{"points":[)" + members + "]}}"; };
        // By the last-one-counts rule the point has the value 2 and, since "nie" is no time, no
        // timestamp.
        QTest::newRow("duplicate members: the last counts")
            << point(R"({"value":1,"value":2,"observed_at":"2026-01-05T09:00:00Z","observed_at":"nie"})");
        QTest::newRow("duplicate points lists")
            << QByteArray(R"({"data":{"points":[{"value":1}],"points":[{"value":2}]}})");
        // Negative zero, the largest signed 64-bit integer and the largest unsigned one. The last
        // does not fit a qint64, so integer handling that wraps would differ from Qt.
        QTest::newRow("integers") << point(
            R"({"value":-0},{"value":9223372036854775807},{"value":18446744073709551615})");
        QTest::newRow("big integer") << point(R"({"value":123456789012345678901234567890})");
        // A double ends near 1.8e308, so 1e400 cannot be held as a finite number.
        QTest::newRow("number out of range") << point(R"({"value":1e400})");
        // The largest double, the smallest one above zero, and a plain 1 written with an exponent.
        QTest::newRow("extreme doubles")
            << point(R"({"value":1.7976931348623157e308},{"value":5e-324},{"value":0.1e1})");
        // A fraction, a number far beyond 64 bits, a text and a negative count: none is an
        // ordinary sample count, and both decoders must treat each alike.
        QTest::newRow("sample counts") << point(
            R"({"value":1,"sample_count":2.5},{"value":1,"sample_count":1e30},{"value":1,"sample_count":"3"},{"value":1,"sample_count":-4})");
        QTest::newRow("minimum and maximum no numbers")
            << point(R"({"value":3,"minimum":null,"maximum":"9"})");
        // The first and third points have equal nested labels, the second has a text instead of an
        // object, and the last two have the same members in a different order.
        QTest::newRow("labels of every kind") << point(
            R"({"value":1,"labels":{"interface":"eth0","n":[1,{"a":null}]}},{"value":2,"labels":"eth0"},{"value":3,"labels":{"interface":"eth0","n":[1,{"a":null}]}},{"value":4,"labels":{"b":1,"a":2}},{"value":5,"labels":{"a":2,"b":1}})");
        // The step from 1970 to 2026 is about 1.77e12 ms, far more than 32 bits hold. The third
        // time equals the second once its offset is applied, and the fourth point has none.
        QTest::newRow("times decades apart") << point(
            R"({"value":1,"observed_at":"1970-01-01T00:00:00Z"},{"value":2,"observed_at":"2026-01-05T09:00:00.000Z"},{"value":3,"observed_at":"2026-01-05T10:00:00+01:00"},{"value":4})");
        QTest::newRow("escaped texts") << point(
            R"({"value":1,"observed_at":"2026-01-05T09:00:00\u002e000Z","labels":{"i\u00e4":"\ud800"}})");
        // Only the last entry is itself an object; the one before the text sits inside a list.
        QTest::newRow("entries no objects") << point(R"(1,null,[{"value":1}],"x",{"value":2})");
        QTest::newRow("points no list") << QByteArray(R"({"data":{"points":{"value":1}}})");
        QTest::newRow("no points") << QByteArray(R"({"data":{}})");
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})");
        QTest::newRow("no data") << QByteArray(R"({"error":null})");
        QTest::newRow("array at the top") << QByteArray(R"([{"data":{"points":[]}}])");
        // The byte 0xff cannot occur in UTF-8.
        QTest::newRow("invalid UTF-8")
            << QByteArray("{\"data\":{\"points\":[{\"value\":1,\"labels\":{\"a\":\"\xff\"}}]}}");
        QTest::newRow("trailing text") << QByteArray(R"({"data":{"points":[]}} x)");
        QTest::newRow("cut off") << QByteArray(R"({"data":{"points":[{"value":1)");
        // Qt's parser limits how deeply values may nest and reports an error at 5000 levels, so
        // the fast way has to end in that same error.
        QTest::newRow("deep nesting") << QByteArray(R"({"data":{"points":[{"value":1,"labels":)")
                + QByteArray(5000, '[') + QByteArray(5000, ']') + "}]}}";
        QTest::newRow("empty") << QByteArray();
    }
    void decodersAgree()
    {
        QFETCH(QByteArray, answer);
        const Result<SeriesList> fast = SeriesAnswer::decode(answer);
        const Result<SeriesList> qt = SeriesAnswer::decodeWithQt(answer);
        QCOMPARE(fast.ok(), qt.ok());
        // A failed result has no list to compare, so the message is compared and the test ends
        // there.
        if (!fast.ok()) {
            QCOMPARE(fast.failure().message, qt.failure().message);
            return;
        }
        // Equal sizes come first, because the loop indexes both lists by the length of one.
        QCOMPARE(fast->size(), qt->size());
        for (qsizetype i = 0; i < fast->size(); ++i)
            QCOMPARE(fast->at(i), qt->at(i));
    }

    // The compact form's cost: a raw series (minimum = maximum = value, one
    // sample each) of interleaved interfaces takes at most 16 bytes a point.
    void rawPointsTakeAtMostSixteenBytes()
    {
        SeriesBuilder builder;
        const QJsonObject eth0{{"interface", "eth0"}}, lo{{"interface", "lo"}};
        // From 2026-01-05 09:00 UTC in steps of 7.2 s, 1000 points span 999 * 7200 = 7192800 ms,
        // just under two hours. The labels change at every point, so storing them only where they
        // change would save nothing.
        for (int i = 0; i < 1000; ++i)
            builder.append(1767603600000 + i * 7200, i * 1.5, i * 1.5, i * 1.5, 1, i % 2 ? eth0 : lo);
        const SeriesList list = builder.take();
        QCOMPARE(list.size(), 1000);
        QCOMPARE(list.at(999).observedAtMs, 1767603600000 + 999 * 7200);
        // Even indexes were given lo, so 998 shows that the labels survive the packing.
        QCOMPARE(list.labelsAt(998), lo);
        // For 1000 points the limit is 16000 bytes, labels included as far as heapBytes() counts
        // them. The message prints the actual number.
        QVERIFY2(list.heapBytes() <= 16 * list.size(), qPrintable(QString::number(list.heapBytes())));
    }

    void seriesQueryIsFormEncodedInOrder()
    {
        const qint64 end = Records::parseTimestamp("2026-01-05T11:00:00.250Z")->toMSecsSinceEpoch();
        // Comparing the whole text fixes the order of the parameters as well as their values.
        // Colons become %3A, the milliseconds stay, and the window from 09:00 to 11:00 shows that
        // SeriesWindowMs is two hours.
        QCOMPARE(seriesQuery(QStringLiteral("cpu.utilization_percent"), end - SeriesWindowMs, end),
                 QStringLiteral("metric_key=cpu.utilization_percent&starts_at=2026-01-05T09%3A00%3A00.250Z"
                                "&ends_at=2026-01-05T11%3A00%3A00.250Z&resolution=raw&limit=1000"));
    }

    void organizationChoice_data()
    {
        QTest::addColumn<QString>("remembered"); // "-": none
        QTest::addColumn<QString>("chosen");
        // The remembered "b" is second in the list, so getting it back cannot be mistaken for the
        // fallback to the first.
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
        // The dash becomes an empty optional here, which is a different case from an id that no
        // organisation has.
        const auto choice = chooseOrganization(
            organizations, remembered == "-" ? std::nullopt : std::optional<QString>(remembered));
        QVERIFY(choice);
        QCOMPARE(Records::id(*choice), chosen);
        // With no organisations there is nothing to fall back to, even when an id is remembered.
        QVERIFY(!chooseOrganization(QJsonArray(), QStringLiteral("a")));
    }
};

QTEST_GUILESS_MAIN(TestWorkspaceSeries)
#include "tst_workspaceseries.moc"
