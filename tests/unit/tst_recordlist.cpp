// test-links: tessivo_service
// The compact form of the per-device lists: both decoders against Qt's
// parser on the same answers (hostile ones included), what the readers ask
// of it, and what it costs.
#include "service/ApiClientSupport.h"
#include "service/RecordList.h"
#include "service/RecordListAnswer.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Pastes the text in unparsed, so a row can hold duplicate members, broken JSON or bytes that are
// no UTF-8, none of which a QJsonDocument could write. The argument is a C string and ends at its
// first zero byte.
QByteArray answer(const char *data) { return QByteArray(R"({"data":)") + data + "}"; }

// What the loader kept before: the `data` list as Qt reads it.
Result<QJsonArray> readByQt(const QByteArray &body)
{
    // The reference for both decoders: a failure found while unpacking the answer is handed on
    // unchanged, so its message can be compared too.
    const Result<QJsonValue> data = ApiClientSupport::dataOfAnswer(body);
    if (!data.ok())
        return data.failure();
    // An object or null under `data` is valid JSON but no list; without this check toArray() would
    // turn it into an empty list and hide the failure.
    if (!data->isArray())
        return ApiClientSupport::unexpectedAnswer();
    return data->toArray();
}

// A device's snapshots as the service sends them: rows of a few members.
QByteArray snapshotsAnswer(int rows)
{
    // The remainders make names, users and states repeat while pid and cpu differ in every row.
    // Row 8 gets "prozess-1", pid 1008, cpu 2.0, "24 MB" and "Running", since 8 % 3 is 2.
    QJsonArray items;
    for (int i = 0; i < rows; ++i)
        items.append(QJsonObject{{"name", QStringLiteral("prozess-%1").arg(i % 7)},
                                 {"pid", 1000 + i},
                                 {"user", i % 2 ? "root" : "abeger"},
                                 {"cpu", i * 0.25},
                                 {"memory", QStringLiteral("%1 MB").arg(i * 3)},
                                 {"state", i % 3 ? "Running" : "Sleeping"}});
    const QJsonObject process{{"category", "process"},
                              {"observed_at", "2026-01-05T09:00:00.000Z"},
                              {"data", QJsonObject{{"items", items}}}};
    // A second element whose inner `data` has other members than the first, so the list is not
    // uniform.
    const QJsonObject update{{"category", "os_update"},
                             {"observed_at", "2026-01-05T09:00:00.000Z"},
                             {"data", QJsonObject{{"pending_count", 3}, {"restart_required", false}}}};
    return QJsonDocument(QJsonObject{{"data", QJsonArray{process, update}}}).toJson(QJsonDocument::Compact);
}

// Rows that share no member names at all, one member each.
QByteArray manyMembersAnswer(int rows)
{
    // 300 rows give the names k0 to k299, each used once, so no row can reuse the member names of
    // another.
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{QStringLiteral("k%1").arg(i), i}});
    return QJsonDocument(QJsonObject{{"data", list}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Compares RecordListAnswer's two decoders with what Qt's parser makes of the same bytes, so the
// tables hold only inputs and no expected values. The other tests cover iteration, conversion,
// empty lists and the memory a decoded list takes.
class TestRecordList : public QObject
{
    Q_OBJECT
private slots:
    void decodersReadWhatQtReads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("snapshots") << snapshotsAnswer(40);
        QTest::newRow("latest values with labels") << answer(
            R"([{"category":"storage","metric_key":"storage.used_bytes","value":5e11,"unit":"bytes","labels":{"disk":"sda","mount":"/"},"observed_at":"2026-01-05T09:00:00Z"},{"category":"storage","metric_key":"storage.total_bytes","value":1000000000000,"unit":"bytes","labels":{"disk":"sda","mount":"/"},"observed_at":"2026-01-05T09:00:00Z"},{"category":"cpu","metric_key":"cpu.utilization_percent","value":12.5,"unit":"percent","labels":{},"observed_at":"2026-01-05T09:00:00Z"}])");
        // The last two numbers are both one, spelled as a fraction and with an exponent; whether
        // they count as integer or double is decided by Qt's reading.
        QTest::newRow("elements of every kind")
            << answer(R"([1,null,true,false,"x",[],[{"a":1},2],{},{"a":[{"b":{"c":[null]}}]},-0,1.0,0.1e1])");
        QTest::newRow("rows sharing no members") << answer(R"([{"a":1},{"b":2},{"c":3},{"a":4,"d":5}])");
        QTest::newRow("many distinct members") << manyMembersAnswer(300);
        // The object {"a":1} stands twice as a member's value and once as a whole row, while
        // {"a":2} differs only in its value, so sharing equal objects must not mix them up.
        QTest::newRow("equal objects in several places")
            << answer(R"([{"l":{"a":1}},{"l":{"a":1}},{"l":{"a":2}},{"a":1}])");
        // The second "a" also changes the type, from a number to a text.
        QTest::newRow("duplicate members: the last counts") << answer(R"([{"a":1,"b":2,"a":"drei"}])");
        QTest::newRow("duplicate data lists") << QByteArray(R"({"data":[1],"data":[{"x":2}]})");
        // The second value is the largest signed 64-bit integer. The third is the largest unsigned
        // one, which no longer fits a qint64.
        QTest::newRow("integers") << answer(
            R"([{"v":-0},{"v":9223372036854775807},{"v":18446744073709551615}])");
        QTest::newRow("big integer") << answer(R"([123456789012345678901234567890])");
        QTest::newRow("number out of range") << answer(R"([1e400])");
        QTest::newRow("extreme doubles") << answer(R"([1.7976931348623157e308,5e-324,-2.5e-3])");
        // Not a raw literal: each doubled backslash reaches the JSON as one, so the decoder itself
        // has to resolve the escapes. The member name becomes "näme", which is still Latin-1 and
        // so also goes through the lookups by name.
        QTest::newRow("escaped and wide texts")
            << answer("[{\"n\\u00e4me\":\"Lüfter \\\"2\\\" \\\\ \\n ✓ 😀\",\"e\":\"\"}]");
        // The first text has a high surrogate with no low one after it, the second a low one with
        // no high one before it.
        QTest::newRow("lone surrogate") << answer(R"([{"n":"\ud800","m":"\udc00x"}])");
        QTest::newRow("data an object") << QByteArray(R"({"data":{"items":[]}})");
        QTest::newRow("data null") << QByteArray(R"({"data":null})");
        QTest::newRow("no data") << QByteArray(R"({"error":null})");
        QTest::newRow("array at the top") << QByteArray(R"([{"data":[]}])");
        // The byte 0xff occurs nowhere in UTF-8. It needs an ordinary literal, as a raw one would
        // keep the escape as four characters.
        QTest::newRow("invalid UTF-8") << answer("[{\"a\":\"\xff\"}]");
        QTest::newRow("trailing text") << QByteArray(R"({"data":[]} x)");
        QTest::newRow("cut off") << QByteArray(R"({"data":[{"a":1)");
        // 5001 nested arrays inside the answer's object; the next row has 1020. Which of them is
        // accepted follows from Qt's own nesting limit.
        QTest::newRow("deep nesting") << answer("[" + QByteArray(5000, '[') + QByteArray(5000, ']') + "]");
        QTest::newRow("nesting at the limit") << answer(QByteArray(1020, '[') + QByteArray(1020, ']'));
        QTest::newRow("empty") << QByteArray();
    }
    void decodersReadWhatQtReads()
    {
        QFETCH(QByteArray, body);
        const Result<QJsonArray> expected = readByQt(body);
        for (const Result<RecordList> &read :
             {RecordListAnswer::decode(body), RecordListAnswer::decodeWithQt(body)}) {
            // QCOMPARE leaves the function when it fails, so below this line both results are
            // known to hold the same kind of thing, a list or a failure.
            QCOMPARE(read.ok(), expected.ok());
            if (!read.ok()) {
                QCOMPARE(read.failure().message, expected.failure().message);
                continue;
            }
            const RecordList &list = read.value();
            QCOMPARE(list.toJson(), expected.value());
            QCOMPARE(list.size(), expected->size());
            // What the readers ask of single elements, without building the list.
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QJsonValue element = expected->at(i);
                QCOMPARE(list.at(i), element);
                // Numbers compare by value, so an integer and an equal double pass the line above.
                // The variant's type tells them apart: qlonglong for one, double for the other.
                QCOMPARE(list.at(i).toVariant().typeId(), element.toVariant().typeId());
                // Elements that are no objects give an empty object here, so the member loop does
                // nothing for them.
                const QJsonObject object = element.toObject();
                for (auto it = object.begin(); it != object.end(); ++it) {
                    // The view passed on below does not own its characters, so the bytes need a
                    // variable that outlives the calls.
                    const QByteArray name = it.key().toLatin1();
                    // toLatin1() replaces characters it cannot hold, so a name that does not
                    // survive the way back cannot be asked for through a Latin-1 view.
                    if (it.key() != QLatin1StringView(name))
                        continue;
                    QCOMPARE(list.member(i, QLatin1StringView(name)), it.value());
                    // toString() gives an empty text for anything but a string. A member holding 1
                    // must therefore not match "", while one holding "" must.
                    QCOMPARE(list.memberIs(i, QLatin1StringView(name), it.value().toString()),
                             it.value().isString());
                }
                // Asked of every element, so numbers, nulls and arrays must answer undefined as
                // well.
                QVERIFY(list.member(i, QLatin1StringView("kein Mitglied")).isUndefined());
            }
            // One past the end, which for an empty list is index 0.
            QVERIFY(list.at(list.size()).isUndefined());
            // The round trip through Qt's form (live updates, edits) keeps it.
            QCOMPARE(RecordList(list.toJson()), list);
        }
    }

    void elementsIterateInOrder()
    {
        // value() is taken without asking ok() because the input is a fixed, valid answer.
        const RecordList list = RecordListAnswer::decode(answer(R"([{"a":1},2,{"b":"x"}])")).value();
        QJsonArray seen;
        for (const QJsonValue &v : list)
            seen.append(v);
        QCOMPARE(seen, list.toJson());
        QCOMPARE(QJsonArray(list), seen);
        QVERIFY(RecordList().isEmpty());
        QVERIFY(RecordList().toJson().isEmpty());
        QVERIFY(RecordList(QJsonArray()).isEmpty());
    }

    // Rows of the same members keep their names once and equal texts once:
    // a table of 200 rows takes under two thirds of its text, where Qt's
    // form takes several times the text.
    void snapshotRowsTakeLessThanTheirText()
    {
        const QByteArray body = snapshotsAnswer(200);
        const RecordList list = RecordListAnswer::decode(body).value();
        // Both sides are multiplied out, so no integer division rounds the limit: a text of 30000
        // bytes allows fewer than 20000 on the heap.
        QVERIFY2(list.heapBytes() * 3 < body.size() * 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(list.heapBytes()).arg(body.size())));
    }
};

QTEST_GUILESS_MAIN(TestRecordList)
#include "tst_recordlist.moc"
