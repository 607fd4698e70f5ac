// test-links: tessivo_service
// Extending a held series with the points read after it.
#include "service/SeriesExtension.h"
#include "service/WorkspaceLoader.h"

#include <QTest>

namespace {

constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Window = WorkspaceLoader::SeriesWindowMs; // 120 minutes

// "minute:value[@interface]" separated by spaces; "?" a time that did not
// parse, "-" a point without a reading.
SeriesList series(const QString &text)
{
    SeriesBuilder builder;
    for (const QString &point : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList labelled = point.split(u'@');
        const QStringList parts = labelled.first().split(u':');
        const qint64 time = parts.at(0) == u"?" ? SeriesPoint::NoTime : parts.at(0).toLongLong() * Minute;
        const double value = parts.at(1) == u"-" ? SeriesPoint::NoValue : parts.at(1).toDouble();
        QJsonObject labels;
        if (labelled.size() > 1)
            labels.insert(QStringLiteral("interface"), labelled.at(1));
        builder.append(time, value, value, value, 1, labels);
    }
    return builder.take();
}

QString text(const SeriesList &list)
{
    QStringList points;
    for (const SeriesPoint &p : list) {
        QString point = (p.observedAtMs == SeriesPoint::NoTime ? QStringLiteral("?")
                                                               : QString::number(p.observedAtMs / Minute))
            + u':' + (p.hasValue() ? QString::number(p.value) : QStringLiteral("-"));
        if (!p.labels.isEmpty())
            point += u'@' + p.labels.value(QLatin1String("interface")).toString();
        points.append(point);
    }
    return points.join(u' ');
}

} // namespace

class TestSeriesExtension : public QObject
{
    Q_OBJECT
private slots:
    void extends_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new points appended in order") << "0:1 1:2"
                                                      << "2:3 3:4"
                                                      << "0:1 1:2 2:3 3:4";
        QTest::newRow("nothing held") << ""
                                      << "0:1 1:2"
                                      << "0:1 1:2";
        QTest::newRow("nothing new") << "0:1 1:2"
                                     << ""
                                     << "0:1 1:2";
        QTest::newRow("boundary point not doubled") << "0:1 1:2"
                                                    << "1:2 2:3"
                                                    << "0:1 1:2 2:3";
        QTest::newRow("boundary time, other interface") << "1:2@eth0"
                                                        << "1:5@eth1 2:3@eth0 2:4@eth1"
                                                        << "1:2@eth0 1:5@eth1 2:3@eth0 2:4@eth1";
        QTest::newRow("fresh points older than held left out") << "0:1 5:2"
                                                               << "3:9 6:3"
                                                               << "0:1 5:2 6:3";
        QTest::newRow("older than two hours before the newest dropped") << "0:1 4:2 10:3 60:4"
                                                                        << "125:5"
                                                                        << "10:3 60:4 125:5";
        QTest::newRow("exactly two hours before the newest kept") << "5:1 10:2"
                                                                  << "125:3"
                                                                  << "5:1 10:2 125:3";
        QTest::newRow("fresh answer longer than the window") << "0:1"
                                                             << "100:2 300:3"
                                                             << "300:3";
        QTest::newRow("points without a reading kept") << "0:1 1:-"
                                                       << "2:- 3:4"
                                                       << "0:1 1:- 2:- 3:4";
        QTest::newRow("held point without a time stays with its neighbours") << "10:1 ?:7 20:2"
                                                                             << "21:3"
                                                                             << "10:1 ?:7 20:2 21:3";
        QTest::newRow("held point without a time goes with the old ones") << "0:1 ?:7 10:2"
                                                                          << "125:3"
                                                                          << "10:2 125:3";
        QTest::newRow("fresh point without a time left out") << "0:1"
                                                             << "?:5 1:2"
                                                             << "0:1 1:2";
    }
    void extends()
    {
        QFETCH(QString, held);
        QFETCH(QString, fresh);
        QFETCH(QString, expected);
        QCOMPARE(text(SeriesExtension::extended(series(held), series(fresh), Window)), expected);
    }

    void manyRoundsKeepTheWindow()
    {
        // A day of one-minute rounds, two interfaces, every seventh minute without a reading.
        SeriesList held = series(QStringLiteral("0:0@eth0 0:0@eth1"));
        qsizetype bytesAfterFirstWindow = 0;
        for (int minute = 1; minute <= 24 * 60; ++minute) {
            const QString value = minute % 7 == 0 ? QStringLiteral("-") : QString::number(minute);
            const QString point = QString::number(minute) + u':' + value;
            // The boundary minute comes again each round, as the service answers from just after it.
            const QString fresh = QString::number(minute - 1) + QStringLiteral(":0@eth0 ") + point
                + QStringLiteral("@eth0 ") + point + QStringLiteral("@eth1");
            held = SeriesExtension::extended(held, series(fresh), Window);
            QVERIFY(held.size() <= 2 * (Window / Minute + 1));
            if (minute == 3 * 60)
                bytesAfterFirstWindow = held.heapBytes();
        }
        QCOMPARE(held.size(), 2 * (Window / Minute + 1));
        QCOMPARE(held.heapBytes(), bytesAfterFirstWindow);
        QCOMPARE(held.first().observedAtMs, (24 * 60 - 120) * Minute);
        QCOMPARE(held.last().observedAtMs, 24 * 60 * Minute);
        // The points without a reading of the window are all still there.
        qsizetype withoutReading = 0;
        for (const SeriesPoint &p : held)
            withoutReading += p.hasValue() ? 0 : 1;
        qsizetype expected = 0;
        for (int minute = 24 * 60 - 120; minute <= 24 * 60; ++minute)
            expected += minute % 7 == 0 ? 2 : 0;
        QCOMPARE(withoutReading, expected);
    }
};

QTEST_GUILESS_MAIN(TestSeriesExtension)
#include "tst_seriesextension.moc"
