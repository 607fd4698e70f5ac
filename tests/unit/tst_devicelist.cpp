// test-links: tessivo_app
#include "app/core/CsvDocument.h"
#include "app/pages/devices/DeviceList.h"
#include "app/pages/devices/EnrollmentCommand.h"
#include "service/Records.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Builds a device record with just the keys these tests supply. The platform is the same for all
// of them, so rows can differ only by id, name, hostname and connection status.
QJsonObject device(const QString &id, const QString &name, const QString &hostname, const QString &status)
{
    return {{"id", id},
            {"name", name},
            {"hostname", hostname},
            {"connection_status", status},
            {"platform", "linux"}};
}

// One device per connection status. The order a, b, c matters: the expected id lists follow it,
// and the fallback checked in shownDevice() lands on "a" because it comes first. Each hostname
// contains "example", which gives a search that matches the whole fleet.
Workspace fleet()
{
    Workspace ws;
    ws.devices = {device("a", "Web Berlin", "web-01.example", "online"),
                  device("b", "Datenbank", "db-main.example", "offline"),
                  device("c", "Neu", "fresh.example", "never_connected")};
    return ws;
}

// Reduces rows to their ids in list order, so one QCOMPARE checks both which rows are present and
// how they are sorted. A row without an id would show up as an empty string rather than be
// skipped.
QStringList ids(const QList<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &row : rows)
        out.append(row.value("id").toString());
    return out;
}

// Builds a registration code whose device name follows from its id, so id "1" gives "Server 1".
// The prefix is the same for every code; only id, status and expiry steer the outcome.
QJsonObject code(const QString &id, const QString &status, const QString &expiresAt)
{
    return {{"id", id},
            {"status", status},
            {"prefix", "AB12"},
            {"desired_device_name", "Server " + id},
            {"expires_at", expiresAt}};
}

} // namespace

// Checks the pure functions behind the device page: each takes its whole input as arguments and
// returns a value, so no controller or service is set up here. Where a slot has a partner ending
// in _data, Qt Test runs it once per row of that table, and QFETCH reads the columns by the names
// given there.
class TestDeviceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchAndFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<DeviceList::Filter>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << "" << DeviceList::Filter::All << QStringList{"a", "b", "c"};
        // Upper case on purpose: the text stands only in the hostname "db-main.example" in lower
        // case, while the name of "b" is "Datenbank".
        QTest::newRow("host name only") << "DB-MAIN" << DeviceList::Filter::All << QStringList{"b"};
        // Neither field of "a" contains this text by itself. It appears once name and hostname are
        // read together, as in "Web Berlin web-01.example".
        QTest::newRow("across name and host") << "berlin web" << DeviceList::Filter::All << QStringList{"a"};
        QTest::newRow("online") << "" << DeviceList::Filter::Online << QStringList{"a"};
        // "c" has the status "never_connected" and still has to appear under Offline.
        QTest::newRow("offline includes never connected")
            << "" << DeviceList::Filter::Offline << QStringList{"b", "c"};
        // The search alone matches all three hostnames, so it is the filter that removes "a" here.
        QTest::newRow("search and filter together")
            << "example" << DeviceList::Filter::Offline << QStringList{"b", "c"};
        QTest::newRow("nothing matches") << "zzz" << DeviceList::Filter::All << QStringList{};
    }
    void searchAndFilter()
    {
        QFETCH(QString, search);
        QFETCH(DeviceList::Filter, filter);
        QFETCH(QStringList, expected);
        // "b" is passed as the selected id in every data row, including those where the search or
        // filter drops it from the result.
        const auto rows = DeviceList::visibleRows(fleet(), search, filter, "b");
        QCOMPARE(ids(rows), expected);
        // The flags are checked against fixed ids: "b" is selected and "a" is the one online
        // device. If "b" is filtered out, no row may be marked selected; for an empty result the
        // loop does nothing and the id comparison above carries the test.
        for (const QVariantMap &row : rows) {
            QCOMPARE(row.value("selected").toBool(), row.value("id") == "b");
            QCOMPARE(row.value("online").toBool(), row.value("id") == "a");
        }
    }

    void countsIgnoreSearch()
    {
        // counts() receives only the Workspace, so neither search nor filter can change the
        // numbers. The device that has not connected yet counts as offline: 1 online + 2 offline =
        // 3.
        const DeviceList::Counts counts = DeviceList::counts(fleet());
        QCOMPARE(counts.all, 3);
        QCOMPARE(counts.online, 1);
        QCOMPARE(counts.offline, 2);
    }

    void shownDevice()
    {
        QCOMPARE(Records::id(*DeviceList::shownDevice(fleet(), "c")), "c");
        // An unknown id and an empty one both fall back to the first device, "a". Only a Workspace
        // without devices yields no result, which is why callers have to test it before
        // dereferencing.
        QCOMPARE(Records::id(*DeviceList::shownDevice(fleet(), "missing")), "a");
        QCOMPARE(Records::id(*DeviceList::shownDevice(fleet(), "")), "a");
        QVERIFY(!DeviceList::shownDevice(Workspace{}, "a"));
    }

    void openCodesAndEnrolment()
    {
        Workspace ws;
        // The current time is an argument in milliseconds since the epoch, so the expiry checks do
        // not depend on the clock of the machine running the test.
        const qint64 now = QDateTime::fromString("2026-01-05T10:00:00Z", Qt::ISODate).toMSecsSinceEpoch();
        // Measured against 10:00Z, codes 1 and 5 are pending and expire later, so they stay. Codes
        // 2 and 4 have time left but drop out by status, and 3 drops out by time although it is
        // still pending.
        ws.registrationCodes = {code("1", "pending", "2026-01-05T11:00:00.000Z"),
                                code("2", "revoked", "2026-01-05T11:00:00.000Z"),
                                code("3", "pending", "2026-01-05T09:00:00.000Z"), // expired
                                code("4", "used", "2026-01-05T11:00:00.000Z"),
                                code("5", "pending", "2026-01-06T11:00:00.000Z")};
        const auto rows = DeviceList::openCodeRows(ws, now);
        QCOMPARE(ids(rows), QStringList({"1", "5"}));
        QCOMPARE(rows.first().value("name").toString(), "Server 1");
        // Only the start of the line is compared: the prefix and the fixed wording. The expiry
        // text that follows is left open.
        QVERIFY(rows.first().value("line").toString().startsWith("AB12… · läuft ab "));

        // ws has registration codes but no organization yet, so the codes alone grant nothing.
        // Adding "devices.enroll" to the organization's permissions turns the answer to true.
        QVERIFY(!DeviceList::mayEnroll(ws));
        ws.organization = {{"permissions", QJsonArray{"devices.read", "devices.enroll"}}};
        QVERIFY(DeviceList::mayEnroll(ws));
    }

    void installCommand_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected"); // "" = refused
        // Windows is the platform whose program name carries ".exe"; the macOS and Linux rows
        // expect it without.
        QTest::newRow("windows")
            << "windows"
            << "https://api.tessivo.de"
            << "TSV-AB12-CD34"
            << "tessivo-agent.exe enroll --server https://api.tessivo.de --code TSV-AB12-CD34";
        QTest::newRow("macos") << "macos"
                               << "https://api.tessivo.de"
                               << "X1"
                               << "tessivo-agent enroll --server https://api.tessivo.de --code X1";
        // Port and path have to come through unchanged, as the agent is given this address as it
        // stands.
        QTest::newRow("self-hosted server with port and path")
            << "linux"
            << "https://monitor.example.org:8443/tessivo"
            << "X1"
            << "tessivo-agent enroll --server https://monitor.example.org:8443/tessivo --code X1";
        // The brackets belong to the IPv6 address and must survive the character check. This row
        // also shows plain http being accepted for a loopback server.
        QTest::newRow("loopback ipv6") << "linux"
                                       << "http://[::1]:8080"
                                       << "X1"
                                       << "tessivo-agent enroll --server http://[::1]:8080 --code X1";
        // The result is a line to be pasted into a shell, where the semicolon would end the enroll
        // command and start another. Such a code is refused as a whole, not escaped or shortened.
        QTest::newRow("code with a command") << "linux"
                                             << "https://api.tessivo.de"
                                             << "X1;rm -rf ~"
                                             << "";
        QTest::newRow("code with substitution") << "linux"
                                                << "https://api.tessivo.de"
                                                << "$(id)"
                                                << "";
        // The string holds a real line break, so a shell would take "id" as a command of its own.
        QTest::newRow("code with a line break") << "linux"
                                                << "https://api.tessivo.de"
                                                << "X1\nid"
                                                << "";
        QTest::newRow("empty code") << "linux"
                                    << "https://api.tessivo.de"
                                    << ""
                                    << "";
        // In the Windows command prompt "&" separates commands, so the server address is checked
        // as strictly as the code.
        QTest::newRow("server with ampersand") << "windows"
                                               << "https://a.example/x&calc"
                                               << "X1"
                                               << "";
        // Unquoted, the blank would split the address into two arguments.
        QTest::newRow("server with blank") << "linux"
                                           << "https://a.example/ x"
                                           << "X1"
                                           << "";
    }
    void installCommand()
    {
        QFETCH(QString, platform);
        QFETCH(QString, server);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // A refusal is an empty optional, which value_or() turns into the empty string the table
        // uses for it.
        QCOMPARE(Enrollment::installCommand(platform, server, code).value_or(QString()), expected);
    }

    void downloadPageIsHttps()
    {
        const QUrl page = Enrollment::downloadPage();
        QCOMPARE(page.scheme(), "https");
        QCOMPARE(page.path(), "/download");
    }

    void csvQuoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "web-01"
                               << "web-01";
        QTest::newRow("comma") << "Berlin, Mitte"
                               << "\"Berlin, Mitte\"";
        // Inner quotes are doubled and the whole field is wrapped: Server "A" becomes "Server
        // ""A""".
        QTest::newRow("quote") << "Server \"A\""
                               << "\"Server \"\"A\"\"\"";
        QTest::newRow("line break") << "a\nb"
                                    << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("umlauts") << "Größe Übersicht"
                                 << "Größe Übersicht";
        QTest::newRow("empty") << ""
                               << "";
        // What a spreadsheet would evaluate is written as text (a leading apostrophe).
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"a\")"
                                 << "\"'=HYPERLINK(\"\"http://x\"\",\"\"a\"\")\"";
        // The blanks keep this phone number from counting as a plain number, so its leading plus
        // gets the apostrophe. It needs no quotes, having no comma, quote or line break.
        QTest::newRow("plus") << "+49 30 1234"
                              << "'+49 30 1234";
        QTest::newRow("minus and more") << "-2+3+cmd|' /C calc'!A0"
                                        << "'-2+3+cmd|' /C calc'!A0";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1+1"
                             << "'\t=1+1";
        // Both rules apply at once. The apostrophe goes in front of the text first and the quotes
        // go around the result, so it ends up inside them.
        QTest::newRow("carriage return first") << "\r=1+1"
                                               << "\"'\r=1+1\"";
        // The sign matters only as the first character.
        QTest::newRow("formula sign later") << "a=b"
                                            << "a=b";
        // A plain number stays a number, whatever its sign.
        QTest::newRow("negative number") << "-3"
                                         << "-3";
        // A decimal comma still makes a plain number, so there is no apostrophe, but the comma is
        // also the separator and forces the quotes.
        QTest::newRow("negative decimal") << "-3,5"
                                          << "\"-3,5\"";
        QTest::newRow("signed number") << "+12.25"
                                       << "+12.25";
        // A sign without digits is not a number.
        QTest::newRow("minus alone") << "-"
                                     << "'-";
        // The whole text has to be a number; a numeric start followed by a unit is not enough.
        QTest::newRow("number then text") << "-3 dB"
                                          << "'-3 dB";
    }
    void csvQuoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CsvDocument::field(text), expected);
    }

    void csvDocument()
    {
        const QByteArray bytes
            = CsvDocument::document({"Name", "Status"}, {{"Prüfstand, 2", "Online"}, {"", "x"}});
        // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding. The comparison below skips them with mid(3).
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Every record ends with CRLF, the last one too. An empty field writes nothing, so the
        // second row begins with its comma, and the header goes through as an ordinary record.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QString("Name,Status\r\n\"Prüfstand, 2\",Online\r\n,x\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
