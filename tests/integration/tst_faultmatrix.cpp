// test-links: tessivo_host
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/core/LiveUpdates.h"
#include "monitoring/AlertWatcher.h"
#include "service/Records.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

using namespace ReferenceAccounts;

namespace {

// Every request kind of the console against every way the service can fail
// it, over real HTTP: the rules' text is shown, nothing crashes, the identity
// stays (or the sign-in fails), and the Workspace the console had is kept, or,
// when a changing request's outcome is unknown, what it touched is read again.

// Short enough to keep the run brief, long enough for a loaded machine's
// ordinary answers; the latency fault waits well beyond it.
constexpr int TimeoutMs = 1500;
// Filled into the expected messages, so it has to be the host the console shows for the service's
// base URL.
const QString Host = QStringLiteral("127.0.0.1");

// One way to fail, kept apart from the request it hits. matrix() adds the path and method to a
// copy of the rule, which lets each fault be paired with each Kind.
struct Fault {
    QJsonObject rule; // without path and method
    // Holds for reading requests, and for changing ones that got a complete answer. When
    // answerLost meets a changing request, matrix() puts another text in its place.
    QString text; // the shown text; a trailing "…" means "starts with"
    // The connection ends without a complete answer, perhaps after the
    // service acted: a changing request then reports an unknown outcome.
    bool answerLost = false;
};

const QString UnknownOutcome = QStringLiteral("Die Verbindung brach ab, bevor der Server antwortete. "
                                              "Die Aktion wurde möglicherweise ausgeführt.");
// A sign-in whose answer is lost gets its own wording, because the operator is left signed out and
// has to try again.
const QString LostSignIn
    = QStringLiteral("Die Verbindung brach ab, bevor der Server antwortete. Sie sind nicht "
                     "angemeldet; bitte melden Sie sich erneut an.");

// Builds the faults by name. Entries that leave out the third member keep answerLost false: the
// service answered completely, if unhelpfully. The latency entry waits 1500 + 1500 = 3000 ms,
// twice the console's timeout, so the timeout comes first.
QHash<QString, Fault> faults()
{
    // A complete HTTP answer with a chosen code, body and content type. The "500" entry carries a
    // message to show; the "plain 502" body is not JSON, so the console falls back to a sentence
    // with the status code.
    const auto status = [](int code, const char *body, const char *type) {
        return QJsonObject{{QStringLiteral("kind"), QStringLiteral("status")},
                           {QStringLiteral("status"), code},
                           {QStringLiteral("body"), QString::fromUtf8(body)},
                           {QStringLiteral("content_type"), QString::fromLatin1(type)}};
    };
    const auto kind = [](const char *name) {
        return QJsonObject{{QStringLiteral("kind"), QString::fromLatin1(name)}};
    };
    // Shared by the four faults that end the connection early: no answer, an answer withheld after
    // acting, a cut head and a truncated body look the same to the operator.
    const QString closed = QStringLiteral("Der Server %1 hat die Verbindung unerwartet beendet.").arg(Host);
    return {
        {QStringLiteral("latency"),
         {QJsonObject{{QStringLiteral("kind"), QStringLiteral("delay")},
                      {QStringLiteral("delay_ms"), TimeoutMs + 1500}},
          QStringLiteral(
              "Der Server %1 hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es später erneut.")
              .arg(Host),
          true}},
        {QStringLiteral("500"),
         {status(500, R"({"error":{"message":"Der Dienst ist gerade gestört.","code":"internal"}})",
                 "application/json"),
          QStringLiteral("Der Dienst ist gerade gestört.")}},
        {QStringLiteral("plain 502"),
         {status(502, "Bad Gateway", "text/plain"), QStringLiteral("Die Anfrage ist fehlgeschlagen (502).")}},
        {QStringLiteral("no message"),
         {kind("error_without_message"), QStringLiteral("Die Anfrage ist fehlgeschlagen (500).")}},
        {QStringLiteral("dropped"), {kind("drop"), closed, true}},
        {QStringLiteral("closed after acting"), {kind("close_after"), closed, true}},
        {QStringLiteral("cut head"), {kind("cut_head"), closed, true}},
        {QStringLiteral("truncated"), {kind("truncate"), closed, true}},
        {QStringLiteral("malformed"),
         {kind("malformed_json"),
          QStringLiteral("Die Antwort des Servers ist kein gültiges JSON (Zeichen …")}},
    };
}

// For "malformed" the expected text ends in "(Zeichen …". Dropping the ellipsis leaves a prefix,
// so any character position may follow. A text without a trailing ellipsis must match exactly.
bool matches(const QString &shown, const QString &expected)
{
    return expected.endsWith(QChar(u'…')) ? shown.startsWith(expected.chopped(1)) : shown == expected;
}

using Mutation = std::function<Result<void>(RootController &, const Workspace &)>;

// A request of the console and how to provoke it. The stage picks the branch of matrix(): SignIn
// and Load meet the fault during sign-in, the others after a sign-in that worked.
struct Kind {
    enum class Stage { SignIn, Load, Refresh, Poll, Mutation } stage;
    QString method;
    // Used twice, in the service's fault rule and in timesSent(), so the request that is failed is
    // also the one counted. A trailing $ keeps out longer paths below the same resource.
    QString path; // pattern of the request that meets the fault
    // Left empty for SignIn, Load and Poll. Calling an empty std::function throws, so a new stage
    // that goes through the last branch of matrix() needs an action here.
    Mutation act; // Refresh and Mutation: the action that sends it
};

// Takes the first open alert of the given Workspace, so the service's data must contain one.
// Besides its own row it drives the "refresh" row and tokens(), where the token matters more than
// the alert.
Result<void> acknowledge(RootController &c, const Workspace &w)
{
    return done(c.alerts()->acknowledge(firstWhere(w.alerts, "status", QStringLiteral("open"))));
}

QHash<QString, Kind> kinds()
{
    using Stage = Kind::Stage;
    // Read once and captured by the report action, so that its range is exactly one day: now -
    // 86,400,000 ms up to now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return {
        {QStringLiteral("sign-in"),
         {Stage::SignIn, QStringLiteral("POST"), QStringLiteral("/auth/login$"), {}}},
        {QStringLiteral("load"), {Stage::Load, QStringLiteral("GET"), QStringLiteral("/devices$"), {}}},
        {QStringLiteral("refresh"),
         {Stage::Refresh, QStringLiteral("POST"), QStringLiteral("/auth/refresh$"), acknowledge}},
        {QStringLiteral("alert poll"),
         {Stage::Poll, QStringLiteral("GET"), QStringLiteral("/alert-events"), {}}},
        {QStringLiteral("acknowledge"),
         {Stage::Mutation, QStringLiteral("POST"), QStringLiteral("/acknowledge$"), acknowledge}},
        {QStringLiteral("request action"),
         {Stage::Mutation, QStringLiteral("POST"), QStringLiteral("/remote-actions$"),
          [](RootController &c, const Workspace &w) {
              return done(c.remoteActions()->create(
                  JsonBody{{QStringLiteral("device_id"), Records::id(w.devices.first().toObject())},
                           {QStringLiteral("action_type"), QStringLiteral("configuration.refresh")},
                           {QStringLiteral("parameters"), QJsonObject()},
                           {QStringLiteral("reason"), QStringLiteral("Wartung nach Störung")}}));
          }}},
        {QStringLiteral("approve"),
         {Stage::Mutation, QStringLiteral("POST"), QStringLiteral("/approve$"),
          [](RootController &c, const Workspace &w) {
              // Looks for a pending action that someone other than the signed-in user requested;
              // the user's own are passed over. If there is none, the failure below carries no
              // fault text and no toast appears, so the row fails instead of passing unnoticed.
              for (const QJsonValue &entry : w.remoteActions) {
                  const QJsonObject action = entry.toObject();
                  if (action.value(QLatin1String("status")).toString() == QLatin1String("pending_approval")
                      && action.value(QLatin1String("requested_by_user_id"))
                          != w.user.value(QLatin1String("id")))
                      return done(c.remoteActions()->approve(action));
              }
              return Result<void>(Failure::other(QStringLiteral("no action to approve")));
          }}},
        {QStringLiteral("cancel"),
         {Stage::Mutation, QStringLiteral("POST"), QStringLiteral("/cancel$"),
          [](RootController &c, const Workspace &w) {
              return done(
                  c.remoteActions()->cancel(firstWhere(w.remoteActions, "status", QStringLiteral("queued"))));
          }}},
        {QStringLiteral("generate report"),
         {Stage::Mutation, QStringLiteral("POST"), QStringLiteral("/reports$"),
          [now](RootController &c, const Workspace &) {
              return done(c.reports()->generate(
                  JsonBody{{QStringLiteral("kind"), QStringLiteral("time_range")},
                           {QStringLiteral("title"), QStringLiteral("Monatsbericht")},
                           {QStringLiteral("starts_at"), Records::writeTimestampMs(now - 86400000)},
                           {QStringLiteral("ends_at"), Records::writeTimestampMs(now)}}));
          }}},
        {QStringLiteral("schedule"),
         {Stage::Mutation, QStringLiteral("PATCH"), QStringLiteral("/report-schedules/"),
          [](RootController &c, const Workspace &w) {
              return done(c.reports()->toggleSchedule(w.reportSchedules.first().toObject()));
          }}},
        {QStringLiteral("member role"),
         {Stage::Mutation, QStringLiteral("PATCH"), QStringLiteral("/members/"),
          [](RootController &c, const Workspace &w) {
              // Moves a member who is an operator to the viewer role and leaves the status active.
              // The member is found by role key, but the update needs the role's id, hence the
              // second lookup.
              return done(c.organization()->updateMember(
                  Records::id(firstWhere(w.members, "role_key", QStringLiteral("operator"))),
                  Records::id(firstWhere(w.roles, "key", QStringLiteral("viewer"))),
                  QStringLiteral("active")));
          }}},
        {QStringLiteral("rename"),
         {Stage::Mutation, QStringLiteral("PATCH"), QStringLiteral("/organizations/[^/]+$"),
          [](RootController &c, const Workspace &) {
              // The pattern for this row ends in [^/]+$, so it meets the organisation itself and
              // not resources below it such as its members.
              return done(c.organization()->rename(QStringLiteral("Norvale Betrieb")));
          }}},
    };
}

// QHash gives its keys in an order that can change from run to run. Sorting keeps the test rows
// and the printed table in a stable order.
QStringList sortedKeys(const QStringList &keys)
{
    QStringList out = keys;
    out.sort();
    return out;
}

// How often the faulted request reached the service.
int timesSent(ReferenceService &service, const Kind &request)
{
    // The pattern is searched for anywhere in the path, and the method must match too. Counting
    // covers what was logged since the last resetLog(), so callers reset just before the request
    // they want counted.
    const QRegularExpression path(request.path);
    int count = 0;
    for (const LoggedRequest &logged : service.requests())
        count += logged.method == request.method && path.match(logged.path).hasMatch();
    return count;
}

// A changing request reaches the service once, whatever happened to its
// connection; a reading one may be asked once more after a drop.
void checkSends(const Kind &request, int sent)
{
    // Everything but GET counts as changing, so the sign-in and the token renewal, both POSTs, are
    // held to a single send as well.
    if (request.method != QLatin1String("GET"))
        QCOMPARE(sent, 1);
    else
        QVERIFY2(sent >= 1 && sent <= 2, qPrintable(QString::number(sent)));
}

// What the console keeps of a Workspace that must not change.
QJsonObject content(const Workspace &w)
{
    // Copies the values out, so a later comparison also notices a Workspace changed in place,
    // which comparing pointers alone would miss. Devices and roles are not part of it.
    return {{QStringLiteral("organization"), w.organization},
            {QStringLiteral("user"), w.user},
            {QStringLiteral("alerts"), w.alerts},
            {QStringLiteral("members"), w.members},
            {QStringLiteral("reports"), w.reports},
            {QStringLiteral("schedules"), w.reportSchedules},
            {QStringLiteral("actions"), w.remoteActions}};
}

// Warnings of the alert watcher, caught while a test runs.
QStringList g_warnings;
// Qt takes a plain function as message handler, hence the global list. While it is installed,
// messages of other kinds or categories are dropped and not printed.
void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "tessivo.alerts") == 0)
        g_warnings.append(text);
}

} // namespace

// Each test row starts its own service and console, so no fault, token or changed record carries
// over. The rows share only m_table and the warning list, which the poll branch clears before use.
class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void matrix_data();
    void matrix();
    void tokens_data();
    void tokens();
    void unauthorizedStorm();

private:
    // Qt Test runs all rows on one object, so lines gathered here last until cleanupTestCase()
    // prints them.
    QStringList m_table;
};

void TestFaultMatrix::cleanupTestCase()
{
    // noquote() keeps the line breaks real, so the table stays readable. A row that fails a check
    // in its own body returns before it appends its line and is missing here.
    qInfo().noquote() << "\nrequest | fault | shown | sent | session | workspace\n"
            + m_table.join(QLatin1Char('\n'));
}

// Crosses 12 request kinds with 9 faults, which makes 108 rows, named for example "acknowledge,
// dropped".
void TestFaultMatrix::matrix_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    for (const QString &kind : sortedKeys(kinds().keys()))
        for (const QString &fault : sortedKeys(faults().keys()))
            QTest::addRow("%s, %s", qPrintable(kind), qPrintable(fault)) << kind << fault;
}

// Pairs one request with one fault. During sign-in the whole attempt must fail and leave nothing
// signed in; later the session must survive, and the text, the number of sends and the Workspace
// are checked.
void TestFaultMatrix::matrix()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    const Kind request = kinds().value(kind);
    Fault failure = faults().value(fault);
    const bool changing = request.method != QLatin1String("GET");
    // For "dropped", the row "load" keeps the text about the closed connection, "sign-in" expects
    // LostSignIn and "acknowledge" expects UnknownOutcome. With "500" all of them keep the
    // service's message.
    if (changing && failure.answerLost)
        failure.text = request.stage == Kind::Stage::SignIn ? LostSignIn : UnknownOutcome;
    QJsonObject rule = failure.rule;
    rule.insert(QStringLiteral("path"), request.path);
    rule.insert(QStringLiteral("method"), request.method);
    const QJsonObject faultSet{{QStringLiteral("rules"), QJsonArray{rule}}};

    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    LiveController console(service.baseUrl(), Session::defaultStartAddress(), TimeoutMs);
    // A minute is far longer than a row's waiting time, so a toast is still there when it is read
    // after the action.
    console.c().toasts()->setDuration(60000);
    using Stage = Kind::Stage;

    if (request.stage == Stage::SignIn || request.stage == Stage::Load) {
        // Set before the sign-in, because the faulted request is part of it. For Load the login
        // itself succeeds and the following GET of the devices fails, which must fail the sign-in
        // as a whole.
        QVERIFY(service.setFaults(faultSet));
        service.resetLog();
        const Result<void> signedIn = console.signIn(ownerEmail, ownerPassword);
        QVERIFY(!signedIn.ok());
        QVERIFY2(matches(signedIn.failure().message, failure.text), qPrintable(signedIn.failure().message));
        QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
        QVERIFY(!console.c().session()->isSignedIn());
        QVERIFY(!console.c().workspace()->hasWorkspace());
        // A failed load keeps the token its sign-in stored; a failed sign-in stored none.
        QCOMPARE(console.credentials.token.has_value(), request.stage == Stage::Load);
        const int sent = timesSent(service, request);
        checkSends(request, sent);
        // True only for the sign-in with a lost answer. Load is a GET, so its outcome is never in
        // doubt, even when its connection drops.
        QCOMPARE(signedIn.failure().outcomeUnknown, changing && failure.answerLost);
        m_table.append(QStringLiteral("%1 | %2 | %3 | %4 | signed out | none")
                           .arg(kind, fault, signedIn.failure().message)
                           .arg(sent));
        return;
    }

    // Short enough for several polls to fit into the wait below.
    if (request.stage == Stage::Poll)
        console.c().live()->alertWatcher().setPeriod(std::chrono::milliseconds(50));
    const Result<void> signedIn = console.signIn(ownerEmail, ownerPassword);
    QVERIFY2(signedIn.ok(), qPrintable(signedIn.failure().message));
    // Kept as the reference for the whole row: the action takes its records from it, and the
    // checks afterwards ask whether the console still holds this same object.
    const WorkspacePtr before = console.c().workspace()->current();
    const QJsonObject kept = content(*before);
    const std::optional<QString> storedToken = console.credentials.token;
    // Set only now, since the sign-in above has to work. The log is cleared next, so that
    // timesSent() sees nothing from the sign-in.
    QVERIFY(service.setFaults(faultSet));
    service.resetLog();

    QString shown;
    QString workspaceShown = QStringLiteral("kept");
    if (request.stage == Stage::Poll) {
        AlertWatcher &watcher = console.c().live()->alertWatcher();
        // A poll already under way may have been sent before the faults and could still bring in a
        // new Workspace. The reference for the pointer check is therefore taken after it has
        // ended.
        QTRY_VERIFY(!watcher.isPollInFlight());
        const WorkspacePtr settled = console.c().workspace()->current();
        g_warnings.clear();
        // Installed only around the wait and then put back, so output outside it goes its usual
        // way.
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        QSignalSpy polls(&watcher, &AlertWatcher::pollFinished);
        // A second finished poll shows that the watcher carries on after a failure. Under the
        // latency fault a poll is cut off after 1500 ms, so two take about 3 s of the 10 s
        // allowed.
        QTRY_VERIFY_WITH_TIMEOUT(polls.size() >= 2, 10000);
        qInstallMessageHandler(previous);
        // The same pointer means that no failed poll published a new Workspace.
        QCOMPARE(console.c().workspace()->current(), settled);
        QCOMPARE(content(*settled).value(QStringLiteral("alerts")), kept.value(QStringLiteral("alerts")));
        QVERIFY(!g_warnings.isEmpty());
        QVERIFY(g_warnings.first().startsWith(
            QStringLiteral("Tessivo-Ereignisse konnten nicht aktualisiert werden.")));
        // section() from index 1 returns everything after the first "werden. ", which strips the
        // fixed opening and leaves the failure's own text to compare.
        QVERIFY2(matches(g_warnings.first().section(QStringLiteral("werden. "), 1), failure.text),
                 qPrintable(g_warnings.first()));
        // Nothing reaches the operator.
        QVERIFY(console.c().toasts()->error().isEmpty());
        QVERIFY(console.notifier.titles.isEmpty());
        shown = QStringLiteral("(log) ") + g_warnings.first().section(QStringLiteral("werden. "), 1);
    } else {
        // With the access tokens expired, the acknowledgement forces a renewal first, and it is
        // the renewal that meets the fault.
        if (request.stage == Stage::Refresh)
            service.expireAccessTokens();
        const Result<void> outcome = request.act(console.c(), *before);
        QVERIFY(!outcome.ok());
        // Whether the action may have happened is reported in the failure itself, apart from its
        // wording. Under "closed after acting" it is true for a changing request, under "500"
        // false.
        QCOMPARE(outcome.failure().outcomeUnknown, changing && failure.answerLost);
        shown = console.c().toasts()->error();
        QVERIFY2(matches(shown, failure.text), qPrintable(shown));
        // The caller and the operator get the same words, and no success message stands beside
        // them.
        QCOMPARE(outcome.failure().message, shown);
        QVERIFY(console.c().toasts()->message().isEmpty());
        // A lost renewal also reports an unknown outcome but takes the other branch: the console
        // has no reason to read again and must hold the same Workspace.
        if (outcome.failure().outcomeUnknown && request.stage == Stage::Mutation) {
            // The service may have acted: what the action touched was read again.
            QVERIFY(!service.requests(QStringLiteral("GET"), QString()).isEmpty());
            workspaceShown = QStringLiteral("read again");
        } else {
            // Pointer and content are both compared, the first to notice a replaced Workspace and
            // the second to notice one edited in place.
            QCOMPARE(console.c().workspace()->current(), before);
            QCOMPARE(content(*console.c().workspace()->current()), kept);
        }
        // The stored refresh token stays as it was, also when its renewal failed.
        QCOMPARE(console.credentials.token, storedToken);
    }
    QVERIFY(console.c().session()->isSignedIn());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
    QCOMPARE(console.ws().user, before->user);
    const int sent = timesSent(service, request);
    // The watcher keeps asking for as long as the row runs, so polls have a lower bound only.
    if (request.stage == Stage::Poll)
        QVERIFY(sent >= 1);
    else
        checkSends(request, sent);
    m_table.append(QStringLiteral("%1 | %2 | %3 | %4 | kept | %5")
                       .arg(kind, fault, shown)
                       .arg(sent)
                       .arg(workspaceShown));
}

void TestFaultMatrix::tokens_data()
{
    QTest::addColumn<QString>("ending");
    // tokens() tests only whether this is empty. The "…" marks the row as a failure and is not
    // compared with any message.
    QTest::addColumn<QString>("shown"); // empty: the action succeeds after one renewal
    QTest::newRow("expired access token") << "expire" << QString();
    QTest::newRow("revoked tokens") << "revoke"
                                    << "…";
}

// The alert acknowledgement as the action that meets the token's end.
void TestFaultMatrix::tokens()
{
    QFETCH(QString, ending);
    QFETCH(QString, shown);
    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    LiveController console(service.baseUrl(), Session::defaultStartAddress(), TimeoutMs);
    console.c().toasts()->setDuration(60000);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const WorkspacePtr before = console.c().workspace()->current();
    const QJsonObject kept = content(*before);
    // Expiry touches the access tokens only, so the stored refresh token still works. Revoking
    // makes the renewal fail as well.
    if (ending == QLatin1String("expire"))
        service.expireAccessTokens();
    else
        service.revokeTokens(QString::fromLatin1(ownerEmail));
    service.resetLog();

    const Result<void> outcome = acknowledge(console.c(), *before);
    // Exactly one renewal in both rows, so a refused one is not tried again. The acknowledgement
    // may be sent twice: once with the old token and once after the renewal.
    QCOMPARE(service.requests(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
    QVERIFY(service.requests(QStringLiteral("POST"), QStringLiteral("/acknowledge")).size() <= 2);
    if (shown.isEmpty()) {
        QVERIFY(outcome.ok());
        QCOMPARE(console.c().toasts()->message(), QStringLiteral("Ereignis wurde bestätigt."));
        // Compared with the token the service itself now lists for this user, so a console that
        // went on storing a replaced one would fail here.
        QCOMPARE(console.credentials.refreshToken(),
                 std::optional<QString>(service.refreshTokens(QString::fromLatin1(ownerEmail)).value(0)));
        m_table.append(
            QStringLiteral("acknowledge | %1 | Ereignis wurde bestätigt. | | kept | changed by the action")
                .arg(QString::fromUtf8(QTest::currentDataTag())));
    } else {
        QVERIFY(!outcome.ok());
        // The renewal's refusal, in the service's words.
        QCOMPARE(outcome.failure().status, 401);
        QVERIFY(!outcome.failure().message.isEmpty());
        // The old Workspace object stays readable and unaltered for whoever still holds it, even
        // though the session that loaded it is over.
        QCOMPARE(content(*before), kept);
        // The service ended the session: so does the console, visibly, and
        // nothing of it is kept.
        Session *session = console.c().session();
        // Waits, because the sign-in screen need not be up yet when the action's result arrives.
        // The checks after it depend on the session having ended.
        QTRY_COMPARE(session->screen(), Session::Screen::SignIn);
        QVERIFY(!session->isSignedIn());
        QVERIFY(!console.c().live()->alertWatcherRunning());
        QCOMPARE(session->resumeError(),
                 QStringLiteral("Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."));
        QCOMPARE(session->endedSessionEmail(), QString::fromLatin1(ownerEmail));
        QVERIFY(!console.credentials.token);
        m_table.append(QStringLiteral("acknowledge | %1 | %2 | | forgotten | signed out")
                           .arg(QString::fromUtf8(QTest::currentDataTag()), session->resumeError()));
        // The checks at the end expect a live session, which this row no longer has.
        return;
    }
    QVERIFY(console.c().session()->isSignedIn());
    QCOMPARE(console.ws().user, before->user);
}

// Every organisation request answers 401 while several actions and polls
// overlap: one renewal is shared, no request is sent more than twice, and
// the console neither loops nor leaves the session or its Workspace.
void TestFaultMatrix::unauthorizedStorm()
{
    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    LiveController console(service.baseUrl(), Session::defaultStartAddress(), TimeoutMs);
    console.c().toasts()->setDuration(60000);
    // A very short period, so that polls keep running into the actions started below.
    console.c().live()->alertWatcher().setPeriod(std::chrono::milliseconds(20));
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Names no method, unlike the rules of matrix(), and covers every path with /organizations/ in
    // it. The renewal lies outside, so it can succeed while the repeated request is refused again.
    QVERIFY(service.setFaults(QJsonObject{
        {QStringLiteral("rules"),
         QJsonArray{QJsonObject{
             {QStringLiteral("path"), QStringLiteral("/organizations/")},
             {QStringLiteral("kind"), QStringLiteral("status")},
             {QStringLiteral("status"), 401},
             {QStringLiteral("content_type"), QStringLiteral("application/json")},
             {QStringLiteral("body"),
              QStringLiteral(
                  R"({"error":{"message":"Bitte melden Sie sich an.","code":"unauthorized"}})")}}}}}));
    // A poll under way while the faults were set may still succeed.
    QTRY_VERIFY(!console.c().live()->alertWatcher().isPollInFlight());
    // Taken once no poll is under way, so a late success cannot replace the Workspace after it
    // became the reference.
    const WorkspacePtr before = console.c().workspace()->current();
    const QJsonObject kept = content(*before);
    service.resetLog();

    // QCoro tasks start running when they are created, so all requests are under way before the
    // first is awaited. The vector keeps them alive until then.
    std::vector<QCoro::Task<Result<void>>> running;
    // Despite the name, these are all alerts of the Workspace, whatever their status. Each gets
    // its own acknowledgement.
    const QJsonArray open = before->alerts;
    for (const QJsonValue &alert : open)
        running.push_back(console.c().alerts()->acknowledge(alert.toObject()));
    running.push_back(console.c().organization()->rename(QStringLiteral("Sturm")));
    QStringList messages;
    for (QCoro::Task<Result<void>> &task : running) {
        // A task can only be moved, and each is awaited once.
        const Result<void> outcome = awaitTask(std::move(task));
        QVERIFY(!outcome.ok());
        messages.append(outcome.failure().message);
    }
    // Removing duplicates leaves a single entry if all failures carry the service's message. One
    // differing or empty text would leave a second entry and fail the comparison.
    messages.removeDuplicates();
    QCOMPARE(messages, QStringList{QStringLiteral("Bitte melden Sie sich an.")});

    // Counts sends by method and path, leaving out the renewals and the polls, which repeat by
    // design. A count of 2 is the first try and its repeat after a renewal; 3 would mean a loop.
    QHash<QString, int> sent;
    int renewals = 0;
    for (const LoggedRequest &logged : service.requests()) {
        if (logged.path.endsWith(QLatin1String("/auth/refresh")))
            ++renewals;
        else if (!logged.path.contains(QLatin1String("/alert-events?")))
            ++sent[logged.method + QLatin1Char(' ') + logged.path];
    }
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        QVERIFY2(it.value() <= 2, qPrintable(it.key()));
    // Overlapping 401s share a renewal; each poll may need one more at most.
    QVERIFY2(renewals >= 1
                 && renewals
                     <= 1 + service.requests(QStringLiteral("GET"), QStringLiteral("/alert-events")).size(),
             qPrintable(QString::number(renewals)));
    // Refusals with 401 must not end the session as long as renewals succeed, so the Workspace has
    // to be the same object with the same content.
    QCOMPARE(console.c().workspace()->current(), before);
    QCOMPARE(content(*before), kept);
    QVERIFY(console.c().session()->isSignedIn());
    QCOMPARE(console.ws().user, before->user);
    m_table.append(
        QStringLiteral("%1 acknowledgements + rename, polls | 401 storm | Bitte melden Sie sich an. "
                       "(%2 renewals) | | kept | kept")
            .arg(open.size())
            .arg(renewals));
}

// Creates a QCoreApplication, which is enough for the network and timers here, so the test needs
// no display.
QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
