// test-links: tessivo_monitoring
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

#include <QJsonDocument>
#include <QPointF>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Derivations;

namespace {

// The device id under which the helpers below file their data. Tests ask for "other" when they
// need a device the workspace does not know.
const QString Dev = QStringLiteral("dev-1");
using Placeholder = QList<double>;

// Takes the value as QJsonValue, so a row can also pass a text or null and check that a reader
// refuses it. Category and time are the same in each record; the tests tell points apart by key,
// labels and list position.
QJsonObject point(QLatin1StringView key, const QJsonValue &value, const QJsonObject &labels = {})
{
    return {{"metric_key", QString(key)},
            {"value", value},
            {"labels", labels},
            {"category", "x"},
            {"observed_at", "2025-03-05T12:00:00Z"}};
}

QJsonObject volumeLabels(const QString &disk, const QString &mount)
{
    return {{"disk", disk}, {"mount", mount}};
}

QJsonObject snapshot(QLatin1StringView category, const QJsonObject &data)
{
    return {{"category", QString(category)}, {"observed_at", "2025-03-05T12:00:00Z"}, {"data", data}};
}

// The array is stored as given, duplicates and non-records included, because several tests depend
// on list order and on odd entries being skipped.
Workspace withMetrics(const QJsonArray &points)
{
    Workspace ws;
    ws.metrics.insert(Dev, points);
    return ws;
}

Workspace withSnapshots(const QJsonArray &snapshots)
{
    Workspace ws;
    ws.snapshots.insert(Dev, snapshots);
    return ws;
}

// Shorthand for a series: x is the time in milliseconds and y the reading, so {1000, 7} is a 7
// observed at one second. List order is kept, even when the times run backwards.
QList<SeriesPoint> pointsFrom(const QList<QPointF> &points)
{
    QList<SeriesPoint> out;
    for (const QPointF &p : points)
        out.append(SeriesPoint{qint64(p.x()), p.y(), 0, 0, 1, {}});
    return out;
}

SeriesList seriesFrom(const QList<QPointF> &points) { return SeriesList(pointsFrom(points)); }

// One counter reading: time in ms, counter value, interface (null for no label).
struct Reading {
    // Times are plain offsets from zero, which keeps the expected rates easy to work out: 1000 is
    // one second after 0.
    qint64 ms;
    double value;
    const char *interface;
};

QList<SeriesPoint> counterPoints(const QList<Reading> &readings)
{
    QList<SeriesPoint> out;
    for (const Reading &r : readings) {
        // A null interface leaves the label out altogether instead of storing an empty one.
        QJsonObject labels;
        if (r.interface)
            labels.insert("interface", QString::fromLatin1(r.interface));
        out.append(SeriesPoint{r.ms, r.value, 0, 0, 1, labels});
    }
    return out;
}

SeriesList counterSeries(const QList<Reading> &readings) { return SeriesList(counterPoints(readings)); }

Workspace withSeries(QLatin1StringView key, const SeriesList &points)
{
    // Just one metric is filled, so a query for another key on the same workspace meets a missing
    // series.
    Workspace ws;
    ws.series[Dev].insert(QString(key), points);
    return ws;
}

QStringList describe(const QList<StorageVolume> &volumes)
{
    // Turns each volume into one line of text, so a row can state its expected volumes as strings
    // and a failed comparison shows the differing fields together. Whole numbers print without
    // decimals, as in total=1000.
    QStringList out;
    for (const StorageVolume &v : volumes)
        out << QStringLiteral("%1|%2|%3 total=%4 used=%5 available=%6 percent=%7")
                   .arg(v.key, v.disk, v.mount)
                   .arg(v.total)
                   .arg(v.used)
                   .arg(v.available)
                   .arg(v.percent);
    return out;
}

// Inputs for the rows that check how non-finite numbers are refused.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

} // namespace

// Needed for these types to serve as columns of a data table and to be read back with QFETCH.
Q_DECLARE_METATYPE(QList<Reading>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace QTest {
// Lets a failed QCOMPARE print the two optionals; without it the message could not show their
// values.
template<>
inline char *toString(const std::optional<double> &value)
{
    // QTest frees the returned text with delete[], so it has to be a copy made by qstrdup.
    // Seventeen significant digits are enough that two different doubles do not print alike.
    return qstrdup(value ? QByteArray::number(*value, 'g', 17).constData() : "none");
}
} // namespace QTest

// Each test builds a small Workspace by hand, passes it to the derivation under test and compares
// the result. Two conventions run through the expectations: a single value that cannot be derived
// is an empty optional, not 0, while a chart series with fewer than two usable values becomes the
// placeholder {0, 0}. The data tables hold the edge cases, and the slot of the same name without
// _data runs once per row.
class TestMetricDerivations : public QObject
{
    Q_OBJECT
private slots:
    // --- readers ---------------------------------------------------------

    void latestPointsKeepListOrderAndAcceptMissingDevices()
    {
        // The two temperatures enclose a CPU point, and the last entry is a bare text, so the
        // reader has to filter by key and pass over what is not a record.
        const Workspace ws = withMetrics({point(MetricKey::TemperatureCelsius, 40, {{"sensor", "a"}}),
                                          point(MetricKey::CpuUtilization, 12),
                                          point(MetricKey::TemperatureCelsius, 55, {{"sensor", "b"}}),
                                          QJsonValue("not a record")});
        const auto temps = latestPoints(ws, Dev, QString(MetricKey::TemperatureCelsius));
        QCOMPARE(temps.size(), 2);
        QCOMPARE(temps.at(1).value("value").toDouble(), 55.0);
        // The single-point reader takes the first match in the list, sensor a with 40, and not the
        // highest or the last.
        QCOMPARE(latestPoint(ws, Dev, QString(MetricKey::TemperatureCelsius))->value("value").toDouble(),
                 40.0);
        QCOMPARE(latestValue(ws, Dev, QString(MetricKey::CpuUtilization)), std::optional<double>(12));
        QVERIFY(latestPoints(ws, QStringLiteral("other"), QString(MetricKey::CpuUtilization)).isEmpty());
        QVERIFY(!latestPoint(ws, QStringLiteral("other"), QString(MetricKey::CpuUtilization)));
        // The device is known but has no such metric; the answer is none rather than 0.
        QVERIFY(!latestValue(ws, Dev, QString(MetricKey::MemoryUsed)));
    }

    void chartValuesNeedTwoPoints_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("none") << QList<QPointF>{} << Placeholder{0, 0};
        QTest::newRow("one") << QList<QPointF>{{0, 42}} << Placeholder{0, 0};
        // The later time comes first and the result is still {7, 3}: values follow the list and
        // are not sorted by time.
        QTest::newRow("two in list order") << QList<QPointF>{{2000, 7}, {1000, 3}} << QList<double>{7, 3};
        // A point without a reading is dropped, never drawn as 0.
        QTest::newRow("gap dropped") << QList<QPointF>{{1000, 7}, {2000, SeriesPoint::NoValue}, {3000, 5}}
                                     << QList<double>{7, 5};
        // The gap is dropped before the points are counted. Two points go in, one reading is left,
        // and one is too few for a line.
        QTest::newRow("one reading left")
            << QList<QPointF>{{1000, SeriesPoint::NoValue}, {2000, 5}} << Placeholder{0, 0};
    }
    void chartValuesNeedTwoPoints()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<double>, values);
        const Workspace ws = withSeries(MetricKey::CpuUtilization, seriesFrom(points));
        QCOMPARE(chartValues(ws, Dev, QString(MetricKey::CpuUtilization)), values);
    }

    void chartValuesOfMissingSeriesArePlaceholder()
    {
        Workspace ws;
        QCOMPARE(chartValues(ws, Dev, QString(MetricKey::CpuUtilization)), (Placeholder{0, 0}));
        // First the device has no series at all, now it has one under another key. Neither may
        // borrow data, so both give the placeholder.
        ws.series[Dev].insert(QStringLiteral("uptime.seconds"), seriesFrom({{0, 1}, {1, 2}}));
        QCOMPARE(chartValues(ws, Dev, QString(MetricKey::CpuUtilization)), (Placeholder{0, 0}));
    }

    void snapshotsUseTheFirstOfACategory()
    {
        // Two process snapshots are present and the first one counts, so "later" must not appear.
        // The service snapshot carries a map where a list is expected.
        const Workspace ws = withSnapshots({
            snapshot(
                SnapshotCategory::Process,
                {{"items",
                  QJsonArray{QJsonObject{{"name", "init"}}, 5, "text", QJsonArray{1, 2}, QJsonValue()}}}),
            snapshot(SnapshotCategory::Process, {{"items", QJsonArray{QJsonObject{{"name", "later"}}}}}),
            snapshot(SnapshotCategory::Service, {{"items", QJsonObject{{"name", "not a list"}}}}),
        });
        const QJsonArray rows = snapshotRows(ws, Dev, QString(SnapshotCategory::Process));
        QCOMPARE(rows.size(), 2); // the map and the list; the number, text and null are dropped
        QCOMPARE(rows.at(0).toObject().value("name").toString(), QStringLiteral("init"));
        QVERIFY(rows.at(1).isArray());
        // A map under "items" is not taken for a single row; it reads as no rows, the same as a
        // category without a snapshot.
        QVERIFY(snapshotRows(ws, Dev, QString(SnapshotCategory::Service)).isEmpty());
        QVERIFY(snapshotRows(ws, Dev, QString(SnapshotCategory::Container)).isEmpty());
        QVERIFY(!snapshotOf(ws, QStringLiteral("other"), QString(SnapshotCategory::Process)));
    }

    void cellTexts_data()
    {
        // Absent and null values show a dash, but an empty text stays empty because it is a value.
        // Lists and maps appear as compact JSON with non-ASCII letters unescaped.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "—";
        QTest::newRow("null") << QJsonValue() << "—";
        QTest::newRow("text") << QJsonValue("Running") << "Running";
        QTest::newRow("empty text") << QJsonValue("") << "";
        QTest::newRow("fraction") << QJsonValue(18.4) << "18.4";
        QTest::newRow("integer") << QJsonValue(846) << "846";
        QTest::newRow("true") << QJsonValue(true) << "true";
        QTest::newRow("false") << QJsonValue(false) << "false";
        QTest::newRow("list") << QJsonValue(QJsonArray{"80/tcp", 443, "äö"}) << R"(["80/tcp",443,"äö"])";
        QTest::newRow("map") << QJsonValue(QJsonObject{{"a", 1.5}}) << R"({"a":1.5})";
    }
    void cellTexts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(cellText(value), text);
    }

    // --- percentages -----------------------------------------------------

    void percentOfClampsAndRefuses_data()
    {
        // 50 of 200 gives 25. A part outside the whole is clamped, so 300 of 200 is 100 and not
        // 150, and -5 of 100 is 0. A whole that is zero, negative or infinite, or a part that is
        // not a number, has no percentage at all.
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<std::optional<double>>("percent");
        QTest::newRow("quarter") << 50.0 << 200.0 << std::optional<double>(25);
        QTest::newRow("above whole") << 300.0 << 200.0 << std::optional<double>(100);
        QTest::newRow("negative part") << -5.0 << 100.0 << std::optional<double>(0);
        QTest::newRow("whole zero") << 1.0 << 0.0 << std::optional<double>();
        QTest::newRow("whole negative") << 1.0 << -5.0 << std::optional<double>();
        QTest::newRow("part not a number") << NaN << 1.0 << std::optional<double>();
        QTest::newRow("whole infinite") << 1.0 << Inf << std::optional<double>();
    }
    void percentOfClampsAndRefuses()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(std::optional<double>, percent);
        QCOMPARE(percentOf(part, whole), percent);
    }

    void memoryPercentFromLatestValues_data()
    {
        QTest::addColumn<QJsonArray>("points");
        QTest::addColumn<std::optional<double>>("percent");
        const auto used = [](const QJsonValue &v) { return point(MetricKey::MemoryUsed, v); };
        const auto total = [](const QJsonValue &v) { return point(MetricKey::MemoryTotal, v); };
        QTest::newRow("half") << QJsonArray{used(4), total(8)} << std::optional<double>(50);
        // Used 2 of total 8 gives 25. Taking the later pair, 8 of 4, would end at a clamped 100,
        // so the row tells the two choices apart.
        QTest::newRow("first point of each counts")
            << QJsonArray{total(8), used(2), used(8), total(4)} << std::optional<double>(25);
        QTest::newRow("no total") << QJsonArray{used(4)} << std::optional<double>();
        QTest::newRow("no used") << QJsonArray{total(8)} << std::optional<double>();
        QTest::newRow("total zero") << QJsonArray{used(4), total(0)} << std::optional<double>();
        QTest::newRow("used above total") << QJsonArray{used(10), total(8)} << std::optional<double>(100);
        QTest::newRow("negative used") << QJsonArray{used(-1), total(8)} << std::optional<double>(0);
        // The text "4" is not converted to a number; the value counts as missing and so does the
        // percentage.
        QTest::newRow("value not a number") << QJsonArray{used("4"), total(8)} << std::optional<double>();
        QTest::newRow("value null") << QJsonArray{used(4), total(QJsonValue())} << std::optional<double>();
    }
    void memoryPercentFromLatestValues()
    {
        QFETCH(QJsonArray, points);
        QFETCH(std::optional<double>, percent);
        QCOMPARE(memoryPercent(withMetrics(points), Dev), percent);
        // A workspace without the device must give none as well, whatever the row holds.
        QCOMPARE(memoryPercent(Workspace{}, Dev), std::optional<double>());
    }

    void memoryPercentSeriesPairsByTime_data()
    {
        // Each used reading is divided by the total of the same time or, if there is none, by the
        // total nearest in time. The percentages follow the used readings, and fewer than two of
        // them give the placeholder.
        QTest::addColumn<QList<QPointF>>("used");
        QTest::addColumn<QList<QPointF>>("totals");
        QTest::addColumn<QList<double>>("percent");
        QTest::newRow("same times") << QList<QPointF>{{0, 25}, {1000, 50}, {2000, 200}}
                                    << QList<QPointF>{{0, 100}, {1000, 100}, {2000, 100}}
                                    << QList<double>{25, 50, 100};
        // 100 lies nearest to the total at 0, so 10 of 100 is 10; 2900 lies nearest to the one at
        // 3000, so 10 of 50 is 20.
        QTest::newRow("nearest total") << QList<QPointF>{{100, 10}, {2900, 10}}
                                       << QList<QPointF>{{0, 100}, {3000, 50}} << QList<double>{10, 20};
        // 500 is equally far from 0 and 1000. The total at 1000 is listed first and wins, so 10 of
        // 20 is 50. The next row swaps the list order and the same reading becomes 10 of 100.
        QTest::newRow("tie takes the earlier in list")
            << QList<QPointF>{{500, 10}, {1000, 10}} << QList<QPointF>{{1000, 20}, {0, 100}}
            << QList<double>{50, 50};
        QTest::newRow("tie in time order") << QList<QPointF>{{500, 10}, {1000, 10}}
                                           << QList<QPointF>{{0, 100}, {1000, 20}} << QList<double>{10, 50};
        // Two totals share the time 1000. The reading at exactly 1000 uses the last one, 10 of 20,
        // which is 50; the reading at 1100 has no exact match and uses the first of the equally
        // near ones, 10 of 100, which is 10.
        QTest::newRow("equal total times: last for exact, first for nearest")
            << QList<QPointF>{{1000, 10}, {1100, 10}} << QList<QPointF>{{1000, 100}, {1000, 20}}
            << QList<double>{50, 10};
        // There is no limit on the distance: 9000 still pairs with the total at 4000, and 60 of
        // 100 is 60.
        QTest::newRow("used beyond the last total")
            << QList<QPointF>{{5000, 30}, {9000, 60}} << QList<QPointF>{{0, 50}, {4000, 100}}
            << QList<double>{30, 60};
        // The reading at 1000 matches a total of 0 exactly and has no percentage; it does not move
        // on to the other total. One value remains, which is too few.
        QTest::newRow("one usable pairing is the placeholder")
            << QList<QPointF>{{0, 10}, {1000, 10}} << QList<QPointF>{{0, 100}, {1000, 0}}
            << Placeholder{0, 0};
        QTest::newRow("no totals") << QList<QPointF>{{0, 10}, {1000, 10}} << QList<QPointF>{}
                                   << Placeholder{0, 0};
        QTest::newRow("no used") << QList<QPointF>{} << QList<QPointF>{{0, 100}} << Placeholder{0, 0};
        QTest::newRow("used without a reading is dropped")
            << QList<QPointF>{{0, 25}, {1000, SeriesPoint::NoValue}, {2000, 50}}
            << QList<QPointF>{{0, 100}, {1000, 100}, {2000, 100}} << QList<double>{25, 50};
    }
    void memoryPercentSeriesPairsByTime()
    {
        QFETCH(QList<QPointF>, used);
        QFETCH(QList<QPointF>, totals);
        QFETCH(QList<double>, percent);
        Workspace ws;
        // Both series are inserted even when a row leaves one empty, so these rows cover a series
        // without points, not a missing key.
        ws.series[Dev].insert(QString(MetricKey::MemoryUsed), seriesFrom(used));
        ws.series[Dev].insert(QString(MetricKey::MemoryTotal), seriesFrom(totals));
        QCOMPARE(memoryPercentSeries(ws, Dev), percent);
    }

    void memoryPercentSeriesSkipsTimesThatDidNotParse()
    {
        Workspace ws;
        QList<SeriesPoint> used = pointsFrom({{0, 10}, {1000, 20}, {2000, 30}});
        // The reading 20 loses its time and must drop out; if it stayed, the result would have
        // three values.
        used[1].observedAtMs = SeriesPoint::NoTime;
        QList<SeriesPoint> totals = pointsFrom({{0, 100}, {2000, 100}, {1000, 1}});
        // The total at 2000 loses its time, so it can no longer match the reading at 2000. That
        // reading falls back to the total of 1 at 1000, and 30 of 1 is clamped to 100.
        totals[1].observedAtMs = SeriesPoint::NoTime;
        ws.series[Dev].insert(QString(MetricKey::MemoryUsed), SeriesList(used));
        ws.series[Dev].insert(QString(MetricKey::MemoryTotal), SeriesList(totals));
        // 2000 pairs with the nearest total whose time is known (1000), not the unknown one.
        QCOMPARE(memoryPercentSeries(ws, Dev), (QList<double>{10, 100}));
    }

    // --- storage -----------------------------------------------------------

    void storageVolumesFromLabelledPoints_data()
    {
        QTest::addColumn<QJsonArray>("points");
        QTest::addColumn<QStringList>("volumes");
        // A total opens a volume; used and available points join it when their disk and mount
        // labels agree. The three helpers differ just in the metric key.
        const auto total
            = [](double v, const QJsonObject &l) { return point(MetricKey::StorageTotal, v, l); };
        const auto used = [](double v, const QJsonObject &l) { return point(MetricKey::StorageUsed, v, l); };
        const auto avail
            = [](double v, const QJsonObject &l) { return point(MetricKey::StorageAvailable, v, l); };
        const QJsonObject root = volumeLabels("sda", "/");
        const QJsonObject home = volumeLabels("sdb", "/home");

        // The points of the two disks are interleaved, so they have to be matched by label and not
        // by position. The volumes come out in the order of their totals.
        QTest::newRow("complete volumes by labels")
            << QJsonArray{total(1000, root), total(400, home), avail(100, home),
                          used(250, root),   used(300, home),  avail(750, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=250 available=750 percent=25",
                           "sdb:/home|sdb|/home total=400 used=300 available=100 percent=75"};
        // The used amount is derived as total minus available: 1000 - 600 = 400, which is 40
        // percent.
        QTest::newRow("total and available only")
            << QJsonArray{total(1000, root), avail(600, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=400 available=600 percent=40"};
        // With neither used nor available, available counts as 0, so the whole 1000 is taken as
        // used.
        QTest::newRow("total only is full")
            << QJsonArray{total(1000, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=1000 available=0 percent=100"};
        // 1000 - 1200 would be negative, so used stops at 0, while the reported 1200 is passed on
        // unchanged.
        QTest::newRow("available above total")
            << QJsonArray{total(1000, root), avail(1200, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=0 available=1200 percent=0"};
        // The reported 1500 is kept although it exceeds the total; the derived available amount
        // stops at 0 and the percentage at 100.
        QTest::newRow("used given, available derived")
            << QJsonArray{total(1000, root), used(1500, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=1500 available=0 percent=100"};
        // The second total neither replaces the first nor opens another volume: 100 of 1000 is 10
        // percent.
        QTest::newRow("same labels twice keep the first")
            << QJsonArray{total(1000, root), total(5000, root), used(100, root)}
            << QStringList{"sda:/|sda|/ total=1000 used=100 available=900 percent=10"};
        // Points without labels still find each other, and the key and names use fixed substitute
        // texts.
        QTest::newRow("no labels")
            << QJsonArray{total(800, {}), used(200, {})}
            << QStringList{"Unbekannt:—|Unbekannt|— total=800 used=200 available=600 percent=25"};
        // The used point names the disk but no mount, so it does not join "/". The volume is
        // handled as total only and shows 1000 used, not 900.
        QTest::newRow("absent mount does not match a present one")
            << QJsonArray{total(1000, root), used(900, QJsonObject{{"disk", "sda"}})}
            << QStringList{"sda:/|sda|/ total=1000 used=1000 available=0 percent=100"};
        // A volume without size shows 0 percent here, whereas percentOf gives none for a whole of
        // zero.
        QTest::newRow("total zero") << QJsonArray{total(0, root), used(0, root)}
                                    << QStringList{"sda:/|sda|/ total=0 used=0 available=0 percent=0"};
        // A used point alone does not make a volume, since that takes a total.
        QTest::newRow("none") << QJsonArray{used(1, root)} << QStringList{};
    }
    void storageVolumesFromLabelledPoints()
    {
        QFETCH(QJsonArray, points);
        QFETCH(QStringList, volumes);
        QCOMPARE(describe(storageVolumes(withMetrics(points), Dev)), volumes);
    }

    void rootVolumePercentPrefersSlash_data()
    {
        QTest::addColumn<QJsonArray>("points");
        QTest::addColumn<std::optional<double>>("percent");
        // The total is fixed at 100, so the used amount is also the expected percentage.
        const auto volume = [](const QString &disk, const QString &mount, double usedBytes) {
            return QJsonArray{point(MetricKey::StorageTotal, 100, volumeLabels(disk, mount)),
                              point(MetricKey::StorageUsed, usedBytes, volumeLabels(disk, mount))};
        };
        // /home goes in first, so a result of 70 shows that "/" was found by its mount and not by
        // its place in the list.
        QJsonArray linuxPoints = volume("sdb", "/home", 10);
        for (const QJsonValue &v : volume("sda", "/", 70))
            linuxPoints.append(v);
        // Without a "/" the first volume stands in. D: is fuller with 90, but the result stays 30.
        QJsonArray windows = volume("disk0", "C:\\", 30);
        for (const QJsonValue &v : volume("disk1", "D:\\", 90))
            windows.append(v);
        QTest::newRow("slash listed second") << linuxPoints << std::optional<double>(70);
        QTest::newRow("no slash: first volume") << windows << std::optional<double>(30);
        QTest::newRow("no volumes") << QJsonArray{} << std::optional<double>();
    }
    void rootVolumePercentPrefersSlash()
    {
        QFETCH(QJsonArray, points);
        QFETCH(std::optional<double>, percent);
        QCOMPARE(rootVolumePercent(withMetrics(points), Dev), percent);
    }

    // --- temperature and updates -----------------------------------------

    void hottestTemperatureTakesTheEarlierOnATie()
    {
        const auto sensor = [](const char *name, const QJsonValue &v) {
            return point(MetricKey::TemperatureCelsius, v, {{"sensor", name}});
        };
        // Sensors b and d tie at 63.5 and b comes first in the list. The text "hot" from sensor c
        // is no number and must not take part.
        const Workspace ws
            = withMetrics({sensor("a", 41), sensor("b", 63.5), sensor("c", "hot"), sensor("d", 63.5)});
        const auto hottest = hottestTemperature(ws, Dev);
        QVERIFY(hottest);
        QCOMPARE(hottest->value("labels").toObject().value("sensor").toString(), QStringLiteral("b"));
        QCOMPARE(hottestTemperatureValue(ws, Dev), std::optional<double>(63.5));
        QVERIFY(!hottestTemperature(withMetrics({point(MetricKey::CpuUtilization, 3)}), Dev));
    }

    void pendingUpdatesPreferTheSnapshot_data()
    {
        QTest::addColumn<QJsonArray>("snapshots");
        QTest::addColumn<QJsonArray>("points");
        QTest::addColumn<std::optional<double>>("count");
        // The metric always says 5, so a result of 5 in the rows that pass it along with a
        // snapshot means the snapshot was not used.
        const QJsonArray metric{point(MetricKey::OsUpdatePendingCount, 5)};
        // Zero pending updates is a real answer. Treating it like a missing count would bring back
        // the 5 from the metric.
        QTest::newRow("snapshot zero wins")
            << QJsonArray{snapshot(SnapshotCategory::OsUpdate, {{"pending_count", 0}})} << metric
            << std::optional<double>(0);
        // Only the field pending_count is read; "pending" with its 3 does not replace it, so the
        // metric decides.
        QTest::newRow("demo snapshot without count")
            << QJsonArray{snapshot(SnapshotCategory::OsUpdate, {{"pending", 3}, {"security", 1}})} << metric
            << std::optional<double>(5);
        QTest::newRow("count as text falls back")
            << QJsonArray{snapshot(SnapshotCategory::OsUpdate, {{"pending_count", "4"}})} << metric
            << std::optional<double>(5);
        QTest::newRow("metric only") << QJsonArray{} << metric << std::optional<double>(5);
        // The fallback can fail too: a null metric value gives none, not 0.
        QTest::newRow("metric null") << QJsonArray{}
                                     << QJsonArray{point(MetricKey::OsUpdatePendingCount, QJsonValue())}
                                     << std::optional<double>();
        QTest::newRow("nothing") << QJsonArray{} << QJsonArray{} << std::optional<double>();
    }
    void pendingUpdatesPreferTheSnapshot()
    {
        QFETCH(QJsonArray, snapshots);
        QFETCH(QJsonArray, points);
        QFETCH(std::optional<double>, count);
        Workspace ws = withSnapshots(snapshots);
        // Both sources go into the same workspace, so the order of preference is what decides.
        ws.metrics.insert(Dev, points);
        QCOMPARE(pendingUpdateCount(ws, Dev), count);
    }

    // --- network -----------------------------------------------------------

    void networkInterfacesIncludeLoopbackSortedByCode()
    {
        // Received and transmitted counters are separate points that are joined by their interface
        // label.
        const auto rx = [](const QJsonValue &v, const QJsonObject &l) {
            return point(MetricKey::NetworkReceived, v, l);
        };
        const auto tx = [](const QJsonValue &v, const QJsonObject &l) {
            return point(MetricKey::NetworkTransmitted, v, l);
        };
        const Workspace ws
            = withMetrics({rx(100, {{"interface", "en0"}}), rx(7, {{"interface", "lo"}}),
                           rx(999, {{"interface", "en0"}}), rx(1, {}), rx(2, {{"interface", ""}}),
                           tx(50, {{"interface", "Ethernet"}}), tx(60, {{"interface", "en0"}})});
        // For en0 the first received value, 100, counts and not the later 999. A direction without
        // a point is 0, as for Ethernet and lo, and points with an absent or empty name are left
        // out. Ethernet comes first because a capital E has a lower character code than a small e.
        const QList<InterfaceTotals> expected{{"Ethernet", 0, 50}, {"en0", 100, 60}, {"lo", 7, 0}};
        QCOMPARE(networkInterfaces(ws, Dev), expected);
        QVERIFY(networkInterfaces(Workspace{}, Dev).isEmpty());
    }

    void networkRateSeriesFromCounters_data()
    {
        QTest::addColumn<QList<Reading>>("readings");
        QTest::addColumn<QList<double>>("rates");
        // A rate is the difference of two neighbouring readings per second: 100 in one second is
        // 100, then 400 in two seconds is 200. Three readings therefore give two rates.
        QTest::newRow("steady counter")
            << QList<Reading>{{0, 0, "eth0"}, {1000, 100, "eth0"}, {3000, 500, "eth0"}}
            << QList<double>{100, 200};
        // The drop from 100 to 50 would be a negative rate and is left out. Counting resumes from
        // the new value: 50 to 150 in one second is 100.
        QTest::newRow("counter restart gives no rate")
            << QList<Reading>{{0, 0, "eth0"}, {1000, 100, "eth0"}, {2000, 50, "eth0"}, {3000, 150, "eth0"}}
            << QList<double>{100, 100};
        // The second reading at 1000 has no time span to divide by, but it becomes the base for
        // the next step: 250 - 150 gives 100, whereas 250 - 100 would give 150.
        QTest::newRow("equal times give no rate")
            << QList<Reading>{{0, 0, "eth0"}, {1000, 100, "eth0"}, {1000, 150, "eth0"}, {2000, 250, "eth0"}}
            << QList<double>{100, 100};
        // The gap is not bridged. Going from 100 straight to 300 over two seconds would add
        // another 100 to the list; instead rates resume with 3000 to 4000.
        QTest::newRow("a reading that is no number gives no rate beside it")
            << QList<Reading>{{0, 0, "eth0"},      {1000, 100, "eth0"}, {2000, SeriesPoint::NoValue, "eth0"},
                              {3000, 300, "eth0"}, {4000, 400, "eth0"}, {5000, 600, "eth0"}}
            << QList<double>{100, 100, 200};
        // Unlike chartValues, this sorts by time first. In list order the counter would seem to
        // fall from 300 to 0.
        QTest::newRow("list order does not matter")
            << QList<Reading>{{2000, 300, "eth0"}, {0, 0, "eth0"}, {1000, 100, "eth0"}}
            << QList<double>{100, 200};
        QTest::newRow("loopback never counts") << QList<Reading>{{0, 0, "lo"},
                                                                 {0, 0, "eth0"},
                                                                 {1000, 9e9, "lo"},
                                                                 {1000, 10, "eth0"},
                                                                 {2000, 30, "eth0"}}
                                               << QList<double>{10, 20};
        // Rates are worked out per interface and then added where the times agree: 10 + 5 = 15 at
        // 1000, then 20 + 5 = 25 at 2000.
        QTest::newRow("equal times are summed")
            << QList<Reading>{{0, 0, "eth0"},     {0, 0, "wlan0"},    {1000, 10, "eth0"},
                              {1000, 5, "wlan0"}, {2000, 30, "eth0"}, {2000, 10, "wlan0"}}
            << QList<double>{15, 25};
        // The rate of eth0 belongs to 1000 and that of wlan0 to 1500. They stay two values in time
        // order and are not added to 14.
        QTest::newRow("different times stay apart")
            << QList<Reading>{{0, 0, "eth0"}, {500, 0, "wlan0"}, {1000, 10, "eth0"}, {1500, 4, "wlan0"}}
            << QList<double>{10, 4};
        QTest::newRow("unlabelled points are one interface")
            << QList<Reading>{{0, 0, nullptr}, {1000, 10, nullptr}, {2000, 40, nullptr}}
            << QList<double>{10, 30};
        QTest::newRow("fractional rates")
            << QList<Reading>{{0, 0, "eth0"}, {10000, 4, "eth0"}, {20000, 10, "eth0"}}
            << QList<double>{0.4, 0.6};
        QTest::newRow("one point") << QList<Reading>{{0, 0, "eth0"}} << Placeholder{0, 0};
        // Two readings give a single rate, and a single value is too few for a series.
        QTest::newRow("one rate") << QList<Reading>{{0, 0, "eth0"}, {1000, 10, "eth0"}} << Placeholder{0, 0};
        QTest::newRow("only loopback")
            << QList<Reading>{{0, 0, "lo"}, {1000, 10, "lo"}, {2000, 20, "lo"}} << Placeholder{0, 0};
        QTest::newRow("only restarts")
            << QList<Reading>{{0, 50, "eth0"}, {1000, 10, "eth0"}, {2000, 5, "eth0"}} << Placeholder{0, 0};
    }
    void networkRateSeriesFromCounters()
    {
        QFETCH(QList<Reading>, readings);
        QFETCH(QList<double>, rates);
        const Workspace ws = withSeries(MetricKey::NetworkReceived, counterSeries(readings));
        QCOMPARE(networkRateSeries(ws, Dev, QString(MetricKey::NetworkReceived)), rates);
        // Only the received series was stored, so the other direction must stay at the placeholder
        // and not pick up these readings.
        QCOMPARE(networkRateSeries(ws, Dev, QString(MetricKey::NetworkTransmitted)), (Placeholder{0, 0}));
    }

    void networkRateSeriesLeavesOutTimesThatDidNotParse()
    {
        QList<SeriesPoint> points
            = counterPoints({{0, 0, "eth0"}, {1000, 10, "eth0"}, {0, 5000, "eth0"}, {2000, 30, "eth0"}});
        // The reading of 5000 loses its time and is skipped as if it were not there: 10 to 30 in
        // one second gives 20. A reading without a value behaves differently and breaks the chain
        // on both sides.
        points[2].observedAtMs = SeriesPoint::NoTime;
        const Workspace ws = withSeries(MetricKey::NetworkReceived, SeriesList(points));
        QCOMPARE(networkRateSeries(ws, Dev, QString(MetricKey::NetworkReceived)), (QList<double>{10, 20}));
    }

    void currentNetworkRate_data()
    {
        QTest::addColumn<QList<Reading>>("readings");
        QTest::addColumn<std::optional<double>>("rate");
        // The newest rate is the last of the series, here 6 in ten seconds. A series equal to the
        // placeholder gives none.
        QTest::newRow("last rate") << QList<Reading>{{0, 0, "eth0"}, {10000, 4, "eth0"}, {20000, 10, "eth0"}}
                                   << std::optional<double>(0.6);
        QTest::newRow("placeholder") << QList<Reading>{{0, 0, "eth0"}} << std::optional<double>();
        // Two real zero rates look just like the placeholder {0, 0}, so they read as none. With a
        // third zero, in the next row, the list is longer and the answer is 0.
        QTest::newRow("two genuine zero rates")
            << QList<Reading>{{0, 7, "eth0"}, {1000, 7, "eth0"}, {2000, 7, "eth0"}}
            << std::optional<double>();
        QTest::newRow("three zero rates")
            << QList<Reading>{{0, 7, "eth0"}, {1000, 7, "eth0"}, {2000, 7, "eth0"}, {3000, 7, "eth0"}}
            << std::optional<double>(0);
    }
    void currentNetworkRate()
    {
        QFETCH(QList<Reading>, readings);
        QFETCH(std::optional<double>, rate);
        const Workspace ws = withSeries(MetricKey::NetworkReceived, counterSeries(readings));
        // The qualified name is required: inside the class, the test slot of the same name hides
        // the function from the namespace.
        QCOMPARE(Derivations::currentNetworkRate(ws, Dev, QString(MetricKey::NetworkReceived)), rate);
    }

    void slowRatesPrintAsWholeBytes()
    {
        const Workspace ws
            = withSeries(MetricKey::NetworkReceived,
                         counterSeries({{0, 0, "eth0"}, {10000, 4, "eth0"}, {20000, 10, "eth0"}}));
        // The series keeps its fractions, 0.4 and 0.6; rounding to whole bytes happens in the
        // formatter, which yields 0 and 1.
        const QList<double> rates = networkRateSeries(ws, Dev, QString(MetricKey::NetworkReceived));
        QCOMPARE(Formatters::formatValue(rates.at(0), Formatters::Unit::BytesPerSecond),
                 QStringLiteral("0 B/s"));
        QCOMPARE(Formatters::formatValue(rates.at(1), Formatters::Unit::BytesPerSecond),
                 QStringLiteral("1 B/s"));
    }

    // --- SMART -------------------------------------------------------------

    void smartDisksKeepOnlyMaps()
    {
        const QJsonObject disk{{"model_name", "Samsung SSD 980"}};
        const Workspace ws
            = withSnapshots({snapshot(SnapshotCategory::Smart,
                                      {{"devices", QJsonArray{disk, "sda", 3, QJsonValue(), QJsonArray{}}}}),
                             snapshot(SnapshotCategory::Smart, {{"devices", QJsonArray{disk, disk}}})});
        const QJsonArray disks = smartDisks(ws, Dev);
        QCOMPARE(disks.size(), 2);
        QCOMPARE(disks.at(0).toObject(), disk);
        // A text in place of the device list reads as no disks, as does a workspace without any
        // snapshot.
        QVERIFY(smartDisks(withSnapshots({snapshot(SnapshotCategory::Smart, {{"devices", "none"}})}), Dev)
                    .isEmpty());
        QVERIFY(smartDisks(Workspace{}, Dev).isEmpty());
    }

    void smartReadersCheckTypes_data()
    {
        QTest::addColumn<QJsonObject>("disk");
        // A plain int carries three states through the table: 1 for passed, 0 for failed and -1
        // for an empty optional.
        QTest::addColumn<int>("passed"); // -1: no verdict
        QTest::addColumn<std::optional<double>>("temperature");
        QTest::addColumn<std::optional<double>>("hours");
        QTest::addColumn<QString>("label");
        QTest::newRow("complete") << QJsonObject{{"model_name", "WD Red"},
                                                 {"device", QJsonObject{{"name", "/dev/sda"}}},
                                                 {"smart_status", QJsonObject{{"passed", true}}},
                                                 {"temperature", QJsonObject{{"current", 36.5}}},
                                                 {"power_on_time", QJsonObject{{"hours", 12345.6}}}}
                                  << 1 << std::optional<double>(36.5) << std::optional<double>(12345.6)
                                  << "WD Red";
        // A failed test is a verdict and must stay distinct from none. The empty model name does
        // not count as a name, so the label comes from the device.
        QTest::newRow("failed, named by device")
            << QJsonObject{{"model_name", ""},
                           {"device", QJsonObject{{"name", "nvme0"}}},
                           {"smart_status", QJsonObject{{"passed", false}}}}
            << 0 << std::optional<double>() << std::optional<double>() << "nvme0";
        // Neither "true" nor "36" is converted. The device is a bare text instead of a map, so it
        // offers no name and the fixed label is used.
        QTest::newRow("passed as text has no verdict")
            << QJsonObject{{"smart_status", QJsonObject{{"passed", "true"}}},
                           {"temperature", QJsonObject{{"current", "36"}}},
                           {"device", "sda"}}
            << -1 << std::optional<double>() << std::optional<double>() << "Datenträger";
        // Members of the wrong type read as absent and do not lend their value: the 40 is not
        // taken as the temperature. An empty device name leads to the fixed label too.
        QTest::newRow("nested members not maps")
            << QJsonObject{{"smart_status", true},
                           {"temperature", 40},
                           {"power_on_time", QJsonArray{1}},
                           {"device", QJsonObject{{"name", ""}}}}
            << -1 << std::optional<double>() << std::optional<double>() << "Datenträger";
        QTest::newRow("empty") << QJsonObject{} << -1 << std::optional<double>() << std::optional<double>()
                               << "Datenträger";
    }
    void smartReadersCheckTypes()
    {
        QFETCH(QJsonObject, disk);
        QFETCH(int, passed);
        QFETCH(std::optional<double>, temperature);
        QFETCH(std::optional<double>, hours);
        QFETCH(QString, label);
        // Turns the column back into the optional: below 0 is none, otherwise 1 means true and 0
        // false.
        QCOMPARE(smartPassed(disk), passed < 0 ? std::optional<bool>() : std::optional<bool>(passed == 1));
        QCOMPARE(smartTemperature(disk), temperature);
        QCOMPARE(smartPowerOnHours(disk), hours);
        QCOMPARE(smartDiskLabel(disk), label);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMetricDerivations)
#include "tst_metricderivations.moc"
