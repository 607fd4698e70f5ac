// test-links: tessivo_monitoring
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Formatters;

namespace {
// 2025-03-05T12:00:00.000Z, the reference time of the relative-time cases.
const qint64 Now = Records::parseTimestamp(QStringLiteral("2025-03-05T12:00:00.000Z"))->toMSecsSinceEpoch();
// Stands for a value that is not a number; the formatters must answer it with a dash.
const double NaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// Pins down the texts the formatters produce for numbers, sizes, units, times, platforms and
// names, mostly at the values where rounding or a change of unit decides the result. Each table
// slot ending in _data feeds the slot of the same name, which makes the call and compares the
// text. The rounding and decimal signs differ between the functions on purpose of the tables: a
// change to one must not be carried over to another unchecked. The relative times count from Now,
// while the calendar dates depend on the time zone that main() sets.
class TestFormatters : public QObject
{
    Q_OBJECT
private slots:
    // formatNumber() groups with points, uses a decimal comma, rounds to at most three decimals
    // with ties away from zero and drops trailing zeros.
    void formatNumberIsGerman_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands from four digits") << 8460.0 << "8.460";
        QTest::newRow("three digits stay plain") << 999.0 << "999";
        QTest::newRow("decimal comma") << 96.4 << "96,4";
        QTest::newRow("groups and three decimals") << 1234567.891 << "1.234.567,891";
        QTest::newRow("below the third decimal") << 0.0004 << "0";
        // The sign has to be decided after rounding, otherwise this would read "-0".
        QTest::newRow("negative below the third decimal has no sign") << -0.0004 << "0";
        // 0.0005 lies a little above the tie as a double; 0.0625 is exactly on it.
        QTest::newRow("0.0005 rounds up") << 0.0005 << "0,001";
        // In thousandths this is exactly 62.5, which goes to 63; rounding ties to even would give
        // 0,062.
        QTest::newRow("exact tie away from zero") << 0.0625 << "0,063";
        QTest::newRow("negative tie away from zero") << -0.0625 << "-0,063";
        // The nearest double is slightly less than 1.0005, so it rounds down. Scaling by 1000
        // first could land on exactly 1000.5 and wrongly give 1,001.
        QTest::newRow("1.0005 lies below its tie") << 1.0005 << "1";
        // Rounding yields 1000, so grouping must come after it for the point to appear.
        QTest::newRow("carry into the whole part") << 999.9996 << "1.000";
        QTest::newRow("negative grouped") << -1234.5 << "-1.234,5";
        QTest::newRow("trailing zeros dropped") << 12.5 << "12,5";
        // This is beyond the range of a 64-bit integer, so the whole part cannot go through one.
        QTest::newRow("huge") << 1e21 << "1.000.000.000.000.000.000.000";
        QTest::newRow("not a number") << NaN << "—";
    }
    void formatNumberIsGerman()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value), text);
    }

    // Sizes step from B to KB at 1024 and to MB at 1048576. B and KB are whole numbers, MB has up
    // to one decimal.
    void formatFileSizeSteps_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0 B";
        QTest::newRow("bytes") << 512.0 << "512 B";
        QTest::newRow("last byte count") << 1023.0 << "1023 B";
        QTest::newRow("first kilobyte") << 1024.0 << "1 KB";
        QTest::newRow("kilobyte half rounds up") << 1536.0 << "2 KB";
        QTest::newRow("kilobytes") << 184320.0 << "180 KB";
        QTest::newRow("sum of two reports") << double(184320 + 126976) << "304 KB";
        // The unit is chosen before rounding: 1048575 / 1024 is just under 1024, so the value
        // stays in KB and then rounds up to 1024.
        QTest::newRow("just below a megabyte") << 1048575.0 << "1024 KB";
        QTest::newRow("one megabyte") << 1048576.0 << "1 MB";
        QTest::newRow("one decimal comma") << 1572864.0 << "1,5 MB";
        // MB is the last step, so a gigabyte shows as 1024 MB, grouped with a point, unlike the KB
        // value above.
        QTest::newRow("grouped megabytes") << 1073741824.0 << "1.024 MB";
        QTest::newRow("megabyte tie away from zero") << 1048576.0 * 2.25 << "2,3 MB";
    }
    void formatFileSizeSteps()
    {
        QFETCH(double, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileSize(bytes), text);
    }

    // formatValue() writes a decimal point where formatNumber() and formatFileSize() write a
    // comma, and its byte scale goes on to GB and TB.
    void formatValueByUnit_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        // 2 to the power of 40, the number of bytes in one TB here.
        const double tera = std::ldexp(1.0, 40);
        QTest::newRow("bytes zero") << 0.0 << "bytes"
                                    << "0 B";
        QTest::newRow("bytes 0.4") << 0.4 << "bytes"
                                   << "0 B";
        QTest::newRow("bytes -0.4 has no sign") << -0.4 << "bytes"
                                                << "0 B";
        QTest::newRow("bytes 1536") << 1536.0 << "bytes"
                                    << "2 KB";
        // As with file sizes the unit is picked from the unrounded value: this is one byte short
        // of a GB, so it stays in MB and rounds to 1024.
        QTest::newRow("bytes just below 1 GB") << 1073741823.0 << "bytes"
                                               << "1024 MB";
        QTest::newRow("bytes 1 GB drops .0") << 1073741824.0 << "bytes"
                                             << "1 GB";
        QTest::newRow("bytes 1.5 GB") << 1610612736.0 << "bytes"
                                      << "1.5 GB";
        // 1342177280 / 1073741824 is exactly 1.25, and the tie goes up to 1.3.
        QTest::newRow("bytes 1.25 GB tie") << 1342177280.0 << "bytes"
                                           << "1.3 GB";
        // The step is chosen by magnitude; comparing the signed value with 1024 would leave it at
        // -2048 B.
        QTest::newRow("bytes negative") << -2048.0 << "bytes"
                                        << "-2 KB";
        // TB is the last step, so 5 × 1024 TB is written out, without grouping.
        QTest::newRow("bytes beyond TB") << 5 * tera * 1024 << "bytes"
                                         << "5120 TB";
        QTest::newRow("rate 0.4") << 0.4 << "bytes_per_second"
                                  << "0 B/s";
        QTest::newRow("rate 0.6") << 0.6 << "bytes_per_second"
                                  << "1 B/s";
        QTest::newRow("rate 1536") << 1536.0 << "bytes_per_second"
                                   << "2 KB/s";
        QTest::newRow("percent half up") << 12.5 << "percent"
                                         << "13 %";
        QTest::newRow("percent 80.4") << 80.4 << "percent"
                                      << "80 %";
        QTest::newRow("percent above 100") << 123.4 << "percent"
                                           << "123 %";
        QTest::newRow("celsius") << 36.5 << "celsius"
                                 << "37 °C";
        // Whole units round ties towards positive infinity, so -2.5 becomes -2. The fallback for
        // other units rounds ties away from zero instead, as -12.25 shows.
        QTest::newRow("celsius negative half up") << -2.5 << "celsius"
                                                  << "-2 °C";
        // 14 days take 1209600 s; the remaining 39000 s are 10.83 hours, cut down to 10 and not
        // rounded.
        QTest::newRow("seconds days and hours") << 1248600.0 << "seconds"
                                                << "14 T 10 Std.";
        // Minutes are not shown, and the day part is left out while it is zero. From one day on,
        // the hours stay even at 0.
        QTest::newRow("seconds under an hour") << 3599.0 << "seconds"
                                               << "0 Std.";
        QTest::newRow("seconds one day") << 86400.0 << "seconds"
                                         << "1 T 0 Std.";
        QTest::newRow("other unit") << 12.345 << "MB/s"
                                    << "12.3 MB/s";
        QTest::newRow("other unit tie away from zero") << -12.25 << "MB/s"
                                                       << "-12.3 MB/s";
        // Units without a rule of their own keep the ".0", unlike GB, which drops it.
        QTest::newRow("other unit keeps one decimal") << 12.0 << "MB/s"
                                                      << "12.0 MB/s";
        // With no unit the separating blank goes too; the row after it shows that trailing blanks
        // of a unit are trimmed.
        QTest::newRow("other unit empty") << 12.345 << ""
                                          << "12.3";
        QTest::newRow("other unit trailing blanks") << 1.0 << "V  "
                                                    << "1.0 V";
        // The dash replaces the whole text, so no percent sign follows it.
        QTest::newRow("not a number") << NaN << "percent"
                                      << "—";
    }
    void formatValueByUnit()
    {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(formatValue(value, unit), text);
    }

    // The overloads for optional values give the dash when empty and otherwise format as usual:
    // 36.5 still becomes 37 °C.
    void missingValuesAreADash()
    {
        QCOMPARE(formatValue(std::optional<double>(), Unit::Percent), QStringLiteral("—"));
        QCOMPARE(formatValue(std::optional<double>(36.5), Unit::Celsius), QStringLiteral("37 °C"));
        QCOMPARE(formatNumber(std::optional<double>()), QStringLiteral("—"));
        QCOMPARE(formatFileSize(std::optional<double>()), QStringLiteral("—"));
    }

    // Each step rounds the already rounded result of the step before, so a unit can change earlier
    // than the exact time suggests.
    void formatRelativeTimeCascade_data()
    {
        // The column is qint64, and QTest checks the type of streamed values, so the plain numbers
        // in the rows need their casts.
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("9.4 s") << qint64(9400) << "Gerade eben";
        // 9.5 s rounds to 10, the first value that is counted out; 9.4 s rounds to 9 and still
        // reads "Gerade eben".
        QTest::newRow("9.5 s") << qint64(9500) << "Vor 10 Sek.";
        QTest::newRow("59.4 s") << qint64(59400) << "Vor 59 Sek.";
        QTest::newRow("59.5 s") << qint64(59500) << "Vor 1 Min.";
        QTest::newRow("89 s") << qint64(89000) << "Vor 1 Min.";
        QTest::newRow("90 s") << qint64(90000) << "Vor 2 Min.";
        QTest::newRow("3570 s") << qint64(3570000) << "Vor 1 Std.";
        // 5399 s round to 90 minutes, and 90 / 60 = 1.5 rounds to 2 hours. Dividing the seconds by
        // 3600 directly would give 1.4997 and so 1 hour.
        QTest::newRow("5399 s") << qint64(5399000) << "Vor 2 Std.";
        // The same effect at the day limit: 1410 minutes are 23.5 hours, which round to 24 and
        // become one day.
        QTest::newRow("84599 s") << qint64(84599000) << "Vor 1 Tag";
        QTest::newRow("36 h") << qint64(36) * 3600000 << "Vor 2 Tagen";
        // A time ahead of the reference, as with clocks that disagree, gets no wording of its own.
        QTest::newRow("future") << qint64(-600000) << "Gerade eben";
    }
    void formatRelativeTimeCascade()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(formatRelativeTime(Records::writeTimestampMs(Now - elapsedMs), Now), text);
    }

    // No time at all, whether nullopt or a null string, means never connected. Text that is
    // present but cannot be parsed gives the dash instead.
    void formatRelativeTimeWithoutTime()
    {
        QCOMPARE(formatRelativeTime(std::nullopt, Now), QStringLiteral("Noch nie verbunden"));
        QCOMPARE(formatRelativeTime(QString(), Now), QStringLiteral("Noch nie verbunden"));
        QCOMPARE(formatRelativeTime(QStringLiteral("gestern"), Now), QStringLiteral("—"));
        // Offsets count: 12:59:55+01:00 is five seconds before the reference.
        QCOMPARE(formatRelativeTime(QStringLiteral("2025-03-05T12:59:55+01:00"), Now),
                 QStringLiteral("Gerade eben"));
    }

    // The test runs with TZ=Europe/Berlin (see main): UTC+1 in March, UTC+2 in July.
    void datesInLocalTime_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("dayTime");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("date");
        QTest::newRow("winter") << "2025-03-05T12:07:09Z"
                                << "05.03.25"
                                << "05.03., 13:07"
                                << "5.3.2025, 13:07:09"
                                << "5.3.2025";
        // The short forms pad day and month with zeros, the long ones do not, while times are
        // padded in both. The half second is cut off.
        QTest::newRow("leading zeros") << "2025-03-05T08:05:09.500Z"
                                       << "05.03.25"
                                       << "05.03., 09:05"
                                       << "5.3.2025, 09:05:09"
                                       << "5.3.2025";
        // 22:30 UTC is 00:30 on the next day in summer time, so all four texts must move to 2
        // July.
        QTest::newRow("summer crosses midnight") << "2025-07-01T22:30:00Z"
                                                 << "02.07.25"
                                                 << "02.07., 00:30"
                                                 << "2.7.2025, 00:30:00"
                                                 << "2.7.2025";
        // The offset is honoured: this is 22:59:59 UTC and stays in 2025. Read as UTC it would
        // fall into January 2026.
        QTest::newRow("offset") << "2025-12-31T23:59:59+01:00"
                                << "31.12.25"
                                << "31.12., 23:59"
                                << "31.12.2025, 23:59:59"
                                << "31.12.2025";
        QTest::newRow("unparseable") << "bald"
                                     << "—"
                                     << "—"
                                     << "—"
                                     << "—";
        QTest::newRow("empty") << ""
                               << "—"
                               << "—"
                               << "—"
                               << "—";
    }
    void datesInLocalTime()
    {
        // Gives the local offset from UTC in seconds at noon UTC on the fifth of the month.
        const auto offsetOn = [](int month) {
            return QDateTime(QDate(2025, month, 5), QTime(12, 0), Qt::UTC).toLocalTime().offsetFromUtc();
        };
        // Both months are needed: a zone at UTC+1 without summer time would pass in March and fail
        // in July.
        if (offsetOn(3) != 3600 || offsetOn(7) != 7200)
            QSKIP("local time is not German time: this system ignores TZ (Windows does)");
        QFETCH(QString, iso);
        QFETCH(QString, shortDate);
        QFETCH(QString, dayTime);
        QFETCH(QString, dateTime);
        QFETCH(QString, date);
        QCOMPARE(formatShortDate(iso), shortDate);
        QCOMPARE(formatDayTime(iso), dayTime);
        QCOMPARE(formatDateTime(iso), dateTime);
        QCOMPARE(formatDate(iso), date);
    }

    void platformLabels_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("label");
        QTest::newRow("windows") << "windows"
                                 << "Windows";
        QTest::newRow("macos") << "macos"
                               << "macOS";
        QTest::newRow("linux") << "linux"
                               << "Linux";
        // An empty label in the table stands for no label, here for a platform the function does
        // not know.
        QTest::newRow("other") << "freebsd"
                               << "";
        QTest::newRow("case matters") << "Linux"
                                      << "";
    }
    void platformLabels()
    {
        QFETCH(QString, platform);
        QFETCH(QString, label);
        QCOMPARE(platformLabel(platform).value_or(QString()), label);
        // value_or() alone would let an empty label pass for a missing one, so the presence is
        // compared separately.
        QCOMPARE(platformLabel(platform).has_value(), !label.isEmpty());
    }

    // The initials are the first letters of at most the first two words, in upper case. Any run of
    // white space separates words, and an e-mail address counts as one word.
    void initialsOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("three words") << "anna maria berg"
                                     << "AM";
        QTest::newRow("one word") << "Lena"
                                  << "L";
        QTest::newRow("e-mail") << "lena@example.com"
                                << "L";
        QTest::newRow("runs of white space") << "  jan \t\n  ole  "
                                             << "JO";
        // Upper-casing has to work beyond ASCII.
        QTest::newRow("umlaut") << "özlem ünal"
                                << "ÖÜ";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only blanks") << "   "
                                     << "";
    }
    void initialsOfNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(initials(name), text);
    }

    // plainNumber() follows the way JavaScript turns numbers into strings: the fewest digits that
    // read back as the same double, a decimal point and no grouping.
    void plainNumberLikeAScript_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 18.4 << "18.4";
        QTest::newRow("integer") << 846.0 << "846";
        // The sum is not the double nearest to 0.3, so shortening it to "0.3" would name a
        // different value.
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("large integer") << 123456789012.0 << "123456789012";
        // Plain digits end below 1e21, and the exponent then carries a plus sign.
        QTest::newRow("1e21 switches to exponent") << 1e21 << "1e+21";
        QTest::newRow("1e20 stays plain") << 1e20 << "100000000000000000000";
        QTest::newRow("small plain") << 0.000001 << "0.000001";
        // Below 1e-6 the exponent form starts, without the padding zero that printf would write as
        // e-07.
        QTest::newRow("small exponent") << 1.5e-7 << "1.5e-7";
    }
    void plainNumberLikeAScript()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(plainNumber(value), text);
    }
};

// A main() of its own instead of a QTest macro, because TZ has to be set before the first
// conversion to local time.
int main(int argc, char **argv)
{
    // Date expectations are written for German local time.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    TestFormatters test;
    // qExec() returns a value other than zero when a test fails, which makes it the exit code of
    // the program.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formatters.moc"
