// test-links: tessivo_service
#include "service/DeviceIndex.h"
#include "service/Records.h"

#include <QJsonArray>

#include <QTest>

// Checks the helpers that read, write and replace parts of JSON records, and DeviceIndex against
// the plain search through the same list. Everything works on values built in the tests, without
// files or a running service.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void timestampsRoundTripInUtcMilliseconds_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("written");
        QTest::newRow("zulu") << "2026-01-05T09:05:09Z"
                              << "2026-01-05T09:05:09.000Z";
        QTest::newRow("fraction") << "2026-01-05T09:05:09.123Z"
                                  << "2026-01-05T09:05:09.123Z";
        // An hour ahead of UTC, so 10:05:09 is written as 09:05:09. The offset itself is not kept.
        QTest::newRow("offset") << "2026-01-05T10:05:09+01:00"
                                << "2026-01-05T09:05:09.000Z";
    }
    void timestampsRoundTripInUtcMilliseconds()
    {
        QFETCH(QString, input);
        QFETCH(QString, written);
        const auto t = Records::parseTimestamp(input);
        // Must come before the dereference below, which is undefined for an empty optional.
        QVERIFY(t.has_value());
        QCOMPARE(Records::writeTimestamp(*t), written);
    }

    void unparsableTimestampIsNone()
    {
        QVERIFY(!Records::parseTimestamp(QStringLiteral("gestern")).has_value());
        // A null string has to end like unreadable text, with no value.
        QVERIFY(!Records::parseTimestamp(QString()).has_value());
    }

    void replacingKeepsOrderAndUnknownMembers()
    {
        QJsonArray list{QJsonObject{{"id", "a"}, {"x", 1}}, QJsonObject{{"id", "b"}, {"extra", true}}};
        // The entry to replace is found by the `id` inside the new object, so "a" changes in place
        // and "b" stays second.
        const QJsonArray out = Records::replacedById(list, QJsonObject{{"id", "a"}, {"x", 2}});
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0).toObject().value("x").toInt(), 2);
        QCOMPARE(out.at(1).toObject().value("extra").toBool(), true);
        // The result is a new array; the list passed in still holds the old x.
        QCOMPARE(list.at(0).toObject().value("x").toInt(), 1);
    }

    void typedReadsFallBackOnWrongTypes()
    {
        // "s" holds a number but is read as text, "n" holds text but is read as a number, and "z"
        // is present but null.
        const QJsonObject o{{"s", 3}, {"n", "x"}, {"z", QJsonValue::Null}};
        QCOMPARE(Records::str(o, QLatin1StringView("s"), "fb"), QStringLiteral("fb"));
        QCOMPARE(Records::num(o, QLatin1StringView("n"), 7.0), 7.0);
        QVERIFY(Records::isNull(o, QLatin1StringView("z")));
        QVERIFY(!Records::optStr(o, QLatin1StringView("z")).has_value());
    }

    // The index finds what a walk of the list finds: the first entry with
    // the id, none for an unknown id.
    void deviceIndexFindsWhatTheListHolds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("first") << "a";
        QTest::newRow("last") << "c";
        // "b" stands at positions 1 and 3; the entry named "first B" has to win.
        QTest::newRow("given twice") << "b";
        QTest::newRow("unknown") << "z";
        QTest::newRow("empty") << "";
    }
    void deviceIndexFindsWhatTheListHolds()
    {
        QFETCH(QString, id);
        const auto device = [](const char *id, const char *name) {
            return QJsonObject{{"id", id}, {"name", name}};
        };
        // The 42 is no object and has no id. It must be passed over without shifting the entries
        // behind it.
        const QJsonArray devices{device("a", "A"), device("b", "first B"), 42, device("b", "second B"),
                                 device("c", "C")};
        const DeviceIndex index(devices);
        // The expected value comes from the plain search, so the index may not differ from it for
        // unknown or empty ids either.
        QCOMPARE(index.find(id), Records::findById(devices, id));
        QCOMPARE(index.contains(id), Records::findById(devices, id).has_value());
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
