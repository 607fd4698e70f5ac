// test-links: tessivo_host
#include "LiveController.h"
#include "ProcessMemory.h"
#include "ReferenceService.h"
#include "app/pages/profile/AdministrationViewModel.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

using namespace ReferenceAccounts;

namespace {

// Answers far outside what the service sends, during the Workspace load of a
// sign-in: the console refuses them with its usual errors or loads them, in
// either case with bounded memory. Figures go to the log, not to assertions.

QJsonObject generated(const QString &prefix, const QString &unit, const QString &separator, qint64 times,
                      const QString &suffix)
{
    // The rule names the pieces of a body instead of carrying it whole, so a rule of little more
    // than a kilobyte can stand for an answer of 100 million bytes.
    return {{QStringLiteral("kind"), QStringLiteral("generated")},
            {QStringLiteral("prefix"), prefix},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("separator"), separator},
            {QStringLiteral("times"), times},
            {QStringLiteral("suffix"), suffix}};
}

QJsonObject rawBody(int status, const QByteArray &body)
{
    // The body travels as base64 because a JSON string holds Unicode text: bytes such as 0xff,
    // which some rows need, would not survive in it.
    return {{QStringLiteral("kind"), QStringLiteral("status")},
            {QStringLiteral("status"), status},
            {QStringLiteral("content_type"), QStringLiteral("application/json")},
            {QStringLiteral("body_base64"), QString::fromLatin1(body.toBase64())}};
}

QJsonObject hundredMegabytes()
{
    // 1,000 characters times 100,000 with no separator make 100,000,000 bytes, plus 11 for the
    // JSON around them. That is well past the 64 MB limit the error text names.
    return generated(QStringLiteral("{\"data\":\""), QString(1000, QLatin1Char('a')), QString(), 100'000,
                     QStringLiteral("\"}"));
}

const QString TooLarge = QStringLiteral(
    "Die Antwort des Servers 127.0.0.1 ist zu groß (mehr als 64 MB) und wurde nicht übernommen.");
const QString NotJson = QStringLiteral("Die Antwort des Servers ist kein gültiges JSON");

constexpr qint64 MillionPoints = 1'000'000;
constexpr qint64 ManyMembers = 10'000;
// Generous: the refused answers must not be held whole, let alone copied.
constexpr qint64 RefusedPeakBoundKb = 256 * 1024;

} // namespace

class TestHostileAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answer_data();
    void answer();

private:
    // One service runs for all rows. Each row gives it new rules and signs in with a console of
    // its own, so no session carries over.
    std::unique_ptr<ReferenceService> m_service;
    QStringList m_figures;
};

void TestHostileAnswers::initTestCase()
{
    m_service = std::make_unique<ReferenceService>(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
}

void TestHostileAnswers::cleanupTestCase()
{
    qInfo().noquote() << "\nhostile answer | outcome | load ms | peak growth MB\n"
            + m_figures.join(QLatin1Char('\n'));
    m_service.reset();
}

void TestHostileAnswers::answer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("error"); // start of the sign-in's error; empty: it loads

    // The same body, but its length is not announced: the limit has to hold while the bytes
    // arrive, not just against a Content-Length header.
    QJsonObject unannounced = hundredMegabytes();
    unannounced.insert(QStringLiteral("announce_length"), false);
    // As many closing brackets as the rule opens, so the document is balanced and its depth is the
    // one thing wrong with it.
    const QString nesting(100'000, QLatin1Char(']'));

    QTest::newRow("100 MB announced") << "/devices$" << hundredMegabytes() << TooLarge;
    QTest::newRow("100 MB without length") << "/devices$" << unannounced << TooLarge;
    QTest::newRow("deep nesting") << "/users/me$"
                                  << generated(QStringLiteral("{\"data\":"), QStringLiteral("["), QString(),
                                               100'000, nesting + QLatin1Char('}'))
                                  << NotJson;
    // 0xff and 0xfe occur nowhere in UTF-8, and 0xc3 opens a two-byte sequence that 0x28, a plain
    // bracket, cannot complete.
    QTest::newRow("non-UTF-8 data")
        << "/users/me$" << rawBody(200, "{\"data\":{\"id\":\"u\",\"display_name\":\"\xff\xfe\xc3\x28\"}}")
        << NotJson;
    // The body's message cannot be decoded, so the expected text is built from the status alone.
    QTest::newRow("non-UTF-8 error") << "/devices$"
                                     << rawBody(500, "{\"error\":{\"message\":\"Fehler \xff\"}}")
                                     << QStringLiteral("Die Anfrage ist fehlgeschlagen (500).");
    // Every point has the same time, so the count checked in answer() also shows that points
    // sharing a timestamp are not merged.
    QTest::newRow("million-point series")
        << "/telemetry/series\\?metric_key=cpu"
        << generated(
               QStringLiteral("{\"data\":{\"metric_key\":\"cpu.utilization_percent\",\"resolution\":\"raw\","
                              "\"points\":["),
               QStringLiteral("{\"observed_at\":\"2026-12-14T10:00:00.000Z\",\"value\":{i}}"),
               QStringLiteral(","), MillionPoints, QStringLiteral("]}}"))
        << QString();
    QTest::newRow("10,000 members")
        << "/members$"
        << generated(
               QStringLiteral("{\"data\":["),
               QStringLiteral(
                   "{\"id\":\"member-{i}\",\"user_id\":\"user-{i}\",\"email\":\"person-{i}@example.test\","
                   "\"display_name\":\"Person {i}\",\"role_key\":\"viewer\",\"role_name\":\"Viewer\","
                   "\"status\":\"active\",\"joined_at\":\"2026-01-05T09:05:09.000Z\"}"),
               QStringLiteral(","), ManyMembers, QStringLiteral("]}"))
        << QString();
}

void TestHostileAnswers::answer()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, rule);
    QFETCH(QString, error);
    rule.insert(QStringLiteral("path"), path);
    rule.insert(QStringLiteral("method"), QStringLiteral("GET"));
    rule.insert(QStringLiteral("count"), 1);
    // The rule must be in place before signIn(), because the Workspace load that meets it is part
    // of the sign-in.
    QVERIFY(m_service->setFaults(QJsonObject{{QStringLiteral("rules"), QJsonArray{rule}}}));

    LiveController console(m_service->baseUrl());
    // The peak is reset and the current size read right before the sign-in. Otherwise the high
    // mark of an earlier row, such as the million points, would count against this one.
    ProcessMemory::resetPeak();
    const qint64 startKb = ProcessMemory::residentKb();
    QElapsedTimer clock;
    clock.start();
    const Result<void> signedIn = console.signIn(ownerEmail, ownerPassword);
    const qint64 loadMs = clock.elapsed();
    const qint64 growthKb = ProcessMemory::peakKb() - startKb;
    // The line is added before the checks, so a row that fails them still shows up in the table.
    m_figures.append(QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(QString::fromUtf8(QTest::currentDataTag()),
                              signedIn.ok() ? QStringLiteral("loaded") : signedIn.failure().message)
                         .arg(loadMs)
                         .arg(growthKb / 1024));

    if (!error.isEmpty()) {
        QVERIFY(!signedIn.ok());
        QVERIFY2(signedIn.failure().message.startsWith(error), qPrintable(signedIn.failure().message));
        QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
        // The peak is compared, not the size at the end, as a large buffer freed on refusal would
        // no longer show there. Rows that load have no bound.
        QVERIFY2(growthKb < RefusedPeakBoundKb, qPrintable(QString::number(growthKb)));
        return;
    }
    QVERIFY2(signedIn.ok(), qPrintable(signedIn.failure().message));
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
    if (path.contains(QLatin1String("series"))) {
        // The rule matches the metric and not a device, so the test looks for the longest series
        // among all devices. A device without this metric yields an empty series and counts as 0.
        qsizetype longest = 0;
        for (const DeviceSeries &series : console.ws().series)
            longest = std::max(longest, series.value(QStringLiteral("cpu.utilization_percent")).size());
        QCOMPARE(longest, MillionPoints);
    } else {
        QCOMPARE(console.ws().members.size(), ManyMembers);
        // The members' page lists them all.
        clock.restart();
        // The restarted clock covers creating the view model, handing it the controller and
        // counting its rows.
        AdministrationViewModel admin;
        admin.setController(&console.c());
        QCOMPARE(admin.members()->rowCount(), int(ManyMembers));
        m_figures.append(QStringLiteral("  members page rows built | | %1 |").arg(clock.elapsed()));
    }
}

QTEST_GUILESS_MAIN(TestHostileAnswers)
#include "tst_hostileanswers.moc"
