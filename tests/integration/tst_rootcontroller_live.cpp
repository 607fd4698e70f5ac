// test-links: tessivo_host
#include "AwaitTask.h"
#include "ControllerParts.h"
#include "Fakes.h"
#include "LiveController.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "app/core/LiveUpdates.h"
#include "app/pages/profile/AdministrationViewModel.h"
#include "app/pages/profile/ProfileViewModel.h"
#include "host/NetworkHttpTransport.h"
#include "monitoring/AlertWatcher.h"
#include "monitoring/Notifier.h"
#include "platform/FileSaver.h"
#include "platform/ReportExport.h"
#include "service/LocalSettings.h"
#include "service/Records.h"
#include "service/TokenStore.h"

#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace ReferenceAccounts;

namespace {

// A missing key or a value that is not a string gives an empty string, since
// QJsonValue::toString() falls back to that. The checks therefore mostly compare against literal
// text, so an absent field cannot pass for a match.
QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

using Console = LiveController;

using Action = std::function<Result<void>(RootController &, const Workspace &)>;
using Check = std::function<void(const Workspace &before, const Workspace &after)>;
using Toast = std::function<QString(const Workspace &before)>;

// One row of recordAction(). The action gets the workspace as it stood before, the check gets both
// snapshots, and method and path pick the expected request out of the service's log.
struct LiveCase {
    Action act;
    Check check;
    // A function rather than a string, because some texts depend on state that the action flips.
    Toast toast;
    QByteArray method;
    QString path; // a part of the request's path
};

// The lambda keeps the pointer, not a copy of the text, so the argument must outlive the case;
// string literals do. The text is read as UTF-8 because the messages contain umlauts.
Toast fixed(const char *text)
{
    return [text](const Workspace &) { return QString::fromUtf8(text); };
}

// Builds the table anew on each call. recordAction_data() uses only its keys and recordAction()
// looks its row up by the same key. A second insert under an existing key would replace the first,
// so each name must be unique.
QHash<QString, LiveCase> liveCases()
{
    QHash<QString, LiveCase> cases;

    cases.insert(
        QStringLiteral("module toggle"),
        {[](RootController &c, const Workspace &w) {
             // The action goes through the navigation's effective device, while the check and the
             // toast read the first device of the workspace. The case holds only as long as both
             // are the same device right after sign-in.
             const QJsonObject module = w.modulesOf(c.navigation()->effectiveDeviceId()).first().toObject();
             // Asks for the opposite of the loaded state: a module that is enabled is sent false,
             // a disabled one true. The case works with either starting state.
             return done(
                 c.devices()->toggleModule(module, !module.value(QLatin1String("is_enabled")).toBool()));
         },
         [](const Workspace &before, const Workspace &after) {
             const QString device = Records::id(before.devices.first().toObject());
             const QJsonObject was = before.modulesOf(device).first().toObject();
             const QJsonObject now = after.modulesOf(device).first().toObject();
             // The key is compared first, to be sure that the first entry is still the same module
             // before its flag is judged.
             QCOMPARE(str(now, "key"), str(was, "key"));
             QCOMPARE(now.value(QLatin1String("is_enabled")).toBool(),
                      !was.value(QLatin1String("is_enabled")).toBool());
         },
         [](const Workspace &before) {
             const QString device = Records::id(before.devices.first().toObject());
             const QJsonObject was = before.modulesOf(device).first().toObject();
             // The text names the new state, so the old flag selects it the other way round: a
             // module that was enabled must be reported as deactivated.
             return str(was, "name")
                 + (was.value(QLatin1String("is_enabled")).toBool() ? QStringLiteral(" wurde deaktiviert.")
                                                                    : QStringLiteral(" wurde aktiviert."));
         },
         "PATCH", QStringLiteral("/modules/")});

    cases.insert(
        QStringLiteral("acknowledge"),
        {[](RootController &c, const Workspace &w) {
             // The check runs the same search on the earlier snapshot, which the action leaves as
             // it was, and so finds the alert that was acknowledged here.
             return done(c.alerts()->acknowledge(firstWhere(w.alerts, "status", QStringLiteral("open"))));
         },
         [](const Workspace &before, const Workspace &after) {
             const QString id = Records::id(firstWhere(before.alerts, "status", QStringLiteral("open")));
             // The dereference needs the alert to be present still: acknowledging changes the
             // record and does not take it out of the list.
             const QJsonObject now = *Records::findById(after.alerts, id);
             QCOMPARE(str(now, "status"), QStringLiteral("acknowledged"));
             // An equal count shows that the changed alert took the place of the old one instead
             // of being added beside it.
             QCOMPARE(after.alerts.size(), before.alerts.size());
         },
         fixed("Ereignis wurde bestätigt."), "POST", QStringLiteral("/acknowledge")});

    cases.insert(QStringLiteral("update member"),
                 {[](RootController &c, const Workspace &w) {
                      // Both ids are looked up by role key in the loaded workspace, so the case
                      // needs a member with the operator role and a role with the key viewer.
                      return done(c.organization()->updateMember(
                          Records::id(firstWhere(w.members, "role_key", "operator")),
                          Records::id(firstWhere(w.roles, "key", "viewer")), QStringLiteral("active")));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      const QString id = Records::id(firstWhere(before.members, "role_key", "operator"));
                      const QJsonObject now = *Records::findById(after.members, id);
                      // The role key and the role id must change together; a merge that updated
                      // just one of them would leave the record contradicting itself.
                      QCOMPARE(str(now, "role_key"), QStringLiteral("viewer"));
                      QCOMPARE(str(now, "role_id"), Records::id(firstWhere(before.roles, "key", "viewer")));
                  },
                  fixed("Mitglied wurde aktualisiert."), "PATCH", QStringLiteral("/members/")});

    cases.insert(QStringLiteral("invite"),
                 {[](RootController &c, const Workspace &w) {
                      return done(
                          c.organization()->inviteMember(QStringLiteral("neu@example.test"),
                                                         Records::id(firstWhere(w.roles, "key", "viewer"))));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      QCOMPARE(after.invitations.size(), before.invitations.size() + 1);
                      // New invitations are expected at the front of the list. That its id is
                      // unknown to the earlier snapshot proves the first entry is new and not an
                      // older one with the same address.
                      const QJsonObject first = after.invitations.first().toObject();
                      QCOMPARE(str(first, "email"), QStringLiteral("neu@example.test"));
                      QVERIFY(!Records::findById(before.invitations, Records::id(first)));
                  },
                  fixed("Einladung wurde versendet."), "POST", QStringLiteral("/invitations")});

    cases.insert(QStringLiteral("revoke invitation"),
                 {[](RootController &c, const Workspace &w) {
                      return done(c.organization()->revokeInvitation(
                          Records::id(firstWhere(w.invitations, "status", "pending"))));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // A revoked invitation stays in the list with a new status, unlike a removed
                      // member, so it is looked up by id and its status compared.
                      const QString id = Records::id(firstWhere(before.invitations, "status", "pending"));
                      QCOMPARE(str(*Records::findById(after.invitations, id), "status"),
                               QStringLiteral("revoked"));
                  },
                  fixed("Einladung wurde widerrufen."), "DELETE", QStringLiteral("/invitations/")});

    cases.insert(QStringLiteral("remove member"),
                 {[](RootController &c, const Workspace &w) {
                      return done(c.organization()->removeMember(
                          Records::id(firstWhere(w.members, "status", "suspended"))));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      const QString id = Records::id(firstWhere(before.members, "status", "suspended"));
                      // The missing id shows that the right member went, and the count, lower by
                      // exactly one, that no other member went along.
                      QVERIFY(!Records::findById(after.members, id));
                      QCOMPARE(after.members.size(), before.members.size() - 1);
                  },
                  fixed("Mitglied wurde entfernt."), "DELETE", QStringLiteral("/members/")});

    cases.insert(QStringLiteral("rename"),
                 {[](RootController &c, const Workspace &) {
                      return done(c.organization()->rename(QStringLiteral("Norvale Betrieb")));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      QCOMPARE(str(after.organization, "name"), QStringLiteral("Norvale Betrieb"));
                      // The rename is expected to update the loaded organization's record only;
                      // the list of organizations must stay equal to the earlier one.
                      QCOMPARE(after.organizations, before.organizations);
                  },
                  fixed("Organisation wurde aktualisiert."), "PATCH",
                  QString::fromLatin1(mainOrganizationId)});

    cases.insert(QStringLiteral("revoke registration code"),
                 {[](RootController &c, const Workspace &w) {
                      return done(c.devices()->revokeRegistrationCode(
                          Records::id(firstWhere(w.registrationCodes, "status", "pending"))));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // The id is taken from the earlier snapshot, because after the action the
                      // code is no longer pending and the same search could not find it.
                      const QString id
                          = Records::id(firstWhere(before.registrationCodes, "status", "pending"));
                      const QJsonObject now = *Records::findById(after.registrationCodes, id);
                      QCOMPARE(str(now, "status"), QStringLiteral("revoked"));
                      // The text has to parse as a timestamp. An empty or malformed value yields
                      // no result and fails here.
                      QVERIFY(Records::parseTimestamp(str(now, "revoked_at")).has_value());
                  },
                  fixed("Aktivierungscode wurde widerrufen."), "DELETE",
                  QStringLiteral("/agent-registration-codes/")});

    cases.insert(QStringLiteral("generate"),
                 {[](RootController &c, const Workspace &) {
                      // One clock reading serves both ends of the period, so it spans exactly
                      // 86,400,000 ms, which is 24 hours. Two readings could differ by some
                      // milliseconds.
                      const qint64 now = QDateTime::currentMSecsSinceEpoch();
                      return done(c.reports()->generate(
                          JsonBody{{QStringLiteral("kind"), QStringLiteral("time_range")},
                                   {QStringLiteral("title"), QStringLiteral("Monatsbericht")},
                                   {QStringLiteral("starts_at"), Records::writeTimestampMs(now - 86400000)},
                                   {QStringLiteral("ends_at"), Records::writeTimestampMs(now)}}));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      QCOMPARE(after.reports.size(), before.reports.size() + 1);
                      // New reports are expected at the front of the list, as with invitations.
                      QCOMPARE(str(after.reports.first().toObject(), "title"),
                               QStringLiteral("Monatsbericht"));
                  },
                  fixed("Bericht wurde erzeugt und gespeichert."), "POST", QStringLiteral("/reports")});

    cases.insert(QStringLiteral("create schedule"),
                 {[](RootController &c, const Workspace &) {
                      return done(c.reports()->createSchedule(
                          JsonBody{{QStringLiteral("name"), QStringLiteral("Morgens")},
                                   {QStringLiteral("kind"), QStringLiteral("time_range")},
                                   {QStringLiteral("frequency"), QStringLiteral("daily")},
                                   {QStringLiteral("timezone"), QStringLiteral("Europe/Berlin")},
                                   {QStringLiteral("period_days"), 7},
                                   {QStringLiteral("run_hour"), 6},
                                   {QStringLiteral("run_minute"), 0},
                                   {QStringLiteral("is_enabled"), true}}));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // Schedules grow at the end, unlike reports and invitations, so the new one
                      // is read with last().
                      QCOMPARE(after.reportSchedules.size(), before.reportSchedules.size() + 1);
                      QCOMPARE(str(after.reportSchedules.last().toObject(), "name"),
                               QStringLiteral("Morgens"));
                      // The earlier first schedule must be unchanged and still in first place,
                      // which rules out an insertion at the front.
                      QCOMPARE(after.reportSchedules.first(), before.reportSchedules.first());
                  },
                  fixed("Berichtszeitplan wurde gespeichert."), "POST", QStringLiteral("/report-schedules")});

    cases.insert(
        QStringLiteral("toggle schedule"),
        {[](RootController &c, const Workspace &w) {
             // The whole record is handed over rather than an id and a target state; the check
             // then expects the flag to be the opposite of what that record held.
             return done(c.reports()->toggleSchedule(w.reportSchedules.first().toObject()));
         },
         [](const Workspace &before, const Workspace &after) {
             QCOMPARE(after.reportSchedules.first().toObject().value(QLatin1String("is_enabled")).toBool(),
                      !before.reportSchedules.first().toObject().value(QLatin1String("is_enabled")).toBool());
         },
         [](const Workspace &before) {
             // Read from the earlier snapshot, so true means the schedule has just been switched
             // off.
             return before.reportSchedules.first().toObject().value(QLatin1String("is_enabled")).toBool()
                 ? QStringLiteral("Zeitplan wurde deaktiviert.")
                 : QStringLiteral("Zeitplan wurde aktiviert.");
         },
         "PATCH", QStringLiteral("/report-schedules/")});

    // Builds the case for one type of remote action. The lambdas run long after this call has
    // returned, so type and parameters are captured by value; status and toast are kept as plain
    // pointers and must be string literals.
    const auto createAction = [](const QString &type, const QJsonObject &parameters, const char *status,
                                 const char *toast) {
        return LiveCase{[type, parameters](RootController &c, const Workspace &w) {
                            // The action is aimed at the first device of the workspace, so at
                            // least one device must be loaded.
                            return done(c.remoteActions()->create(JsonBody{
                                {QStringLiteral("device_id"), Records::id(w.devices.first().toObject())},
                                {QStringLiteral("action_type"), type},
                                {QStringLiteral("parameters"), parameters},
                                {QStringLiteral("reason"), QStringLiteral("Wartung nach Störung")},
                                {QStringLiteral("confirmation"), QStringLiteral("CONFIRM")}}));
                        },
                        [type, status](const Workspace &before, const Workspace &after) {
                            QCOMPARE(after.remoteActions.size(), before.remoteActions.size() + 1);
                            // The new action is expected at the front. Its status shows which way
                            // it went: waiting for approval or queued at once.
                            const QJsonObject first = after.remoteActions.first().toObject();
                            QCOMPARE(str(first, "action_type"), type);
                            QCOMPARE(str(first, "status"), QString::fromLatin1(status));
                        },
                        fixed(toast), "POST", QStringLiteral("/remote-actions")};
    };
    // The two creation cases differ in action type, and with it in the status and the toast that
    // follow: a service restart waits for a second person, a configuration refresh is queued
    // directly.
    cases.insert(QStringLiteral("remote action needing approval"),
                 createAction(QStringLiteral("service.restart"),
                              {{QStringLiteral("service_name"), QStringLiteral("spooler")}},
                              "pending_approval", "Aktion wartet auf die Freigabe einer zweiten Person."));
    cases.insert(QStringLiteral("remote action without approval"),
                 createAction(QStringLiteral("configuration.refresh"), {}, "queued",
                              "Aktion wurde sicher eingeplant."));

    // Ben's request waits for a second person; Anna may approve it.
    const auto bensPending = [](const Workspace &w) {
        // The signed-in user is read from the workspace, so the search skips that user's own
        // pending requests, whatever their position in the list.
        const QString anna = Records::id(w.user);
        for (const QJsonValue &entry : w.remoteActions) {
            const QJsonObject action = entry.toObject();
            if (str(action, "status") == QLatin1String("pending_approval")
                && str(action, "requested_by_user_id") != anna)
                return action;
        }
        // Without a match the caller gets an empty object, and approve() is then handed a record
        // without an id.
        return QJsonObject();
    };
    cases.insert(QStringLiteral("approve"),
                 {[bensPending](RootController &c, const Workspace &w) {
                      // The search runs here and again in the check, both times on the same
                      // earlier snapshot, and so names the same action twice.
                      return done(c.remoteActions()->approve(bensPending(w)));
                  },
                  [bensPending](const Workspace &before, const Workspace &after) {
                      const QJsonObject now
                          = *Records::findById(after.remoteActions, Records::id(bensPending(before)));
                      // Approval moves the action on to queued and records the signed-in user as
                      // the one who approved it.
                      QCOMPARE(str(now, "status"), QStringLiteral("queued"));
                      QCOMPARE(str(now, "approved_by_user_id"), Records::id(before.user));
                  },
                  fixed("Aktion wurde geprüft und freigegeben."), "POST", QStringLiteral("/approve")});

    cases.insert(QStringLiteral("cancel"),
                 {[](RootController &c, const Workspace &w) {
                      return done(c.remoteActions()->cancel(firstWhere(w.remoteActions, "status", "queued")));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // The canceled action stays in the list. Its id comes from the earlier
                      // snapshot, as its status is no longer queued afterwards.
                      const QString id = Records::id(firstWhere(before.remoteActions, "status", "queued"));
                      QCOMPARE(str(*Records::findById(after.remoteActions, id), "status"),
                               QStringLiteral("canceled"));
                  },
                  fixed("Aktion wurde abgebrochen."), "POST", QStringLiteral("/cancel")});
    return cases;
}

// Gives the position of the first match, so two results can be compared to tell which request came
// first. The path must end with the text: anything after it prevents a match.
int indexOfRequest(const QList<LoggedRequest> &log, const QString &pathEnd)
{
    for (qsizetype i = 0; i < log.size(); ++i)
        if (log.at(i).path.endsWith(pathEnd))
            return int(i);
    // Less than any real position, so callers can test for a missing request with a plain
    // comparison.
    return -1;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each row of its data, so
// every row works with its own ReferenceService and its own Console. A _data slot runs before
// init() and must not use m_service.
class TestRootControllerLive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordAction_data();
    void recordAction();
    void registrationCode();
    void downloadSavesServiceFile();
    void failedActionChangesNothing();
    void failedAdministrationRaisesTheToast_data();
    void failedAdministrationRaisesTheToast();
    void overlappingActionsKeepEachOther();

    void signInLoadsRememberedOrganization();
    void signInFailures_data();
    void signInFailures();
    void signInWithSecondFactor();
    void invitationAcceptedBeforeFirstLoad();
    void accountWithoutOrganization();
    void failedLoadReturnsToSignIn();
    void switchOrganizationKeepsPage();
    void logoutEndsSession();
    void deleteAccount();
    void saveServerSignsOut();
    void watcherMergeBetweenActionAndAnswer();
    void watcherRestartsOnOrganizationAndClient();
    void pollWithoutChangeKeepsWorkspace();
    void notificationLevelFromTheProfile();

private:
    // Set by init() and released by cleanup(). Between two tests it is null, so server() may be
    // called only while a test is running.
    std::unique_ptr<ReferenceService> m_service;
    QString server() const { return m_service->baseUrl(); }
};

void TestRootControllerLive::init()
{
    m_service = std::make_unique<ReferenceService>(QStringList{QStringLiteral("--quiet")});
    // A failed check in init() makes Qt Test skip the test itself, so no test runs against a
    // service that did not start.
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
}

void TestRootControllerLive::cleanup() { m_service.reset(); }

void TestRootControllerLive::recordAction_data()
{
    QTest::addColumn<QString>("name");
    QStringList names = liveCases().keys();
    // QHash gives its keys in no fixed order. Sorting keeps the order of the rows the same from
    // run to run.
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestRootControllerLive::recordAction()
{
    QFETCH(QString, name);
    // An unknown name would give a case with empty functions, and calling one of those throws. The
    // names come from the same table, so each lookup finds its row.
    const LiveCase testCase = liveCases().value(name);
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // The pointer keeps the earlier snapshot alive after the action has installed a new one. The
    // action, the check and the toast all work on this same state.
    const WorkspacePtr before = console.c().workspace()->current();
    // Clears the requests of sign-in and first load, so that the count below covers the action
    // alone.
    m_service->resetLog();

    const Result<void> result = testCase.act(console.c(), *before);
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.failure().message));
    // Compares pointers: a successful action must install a new workspace, not alter the one that
    // others still hold.
    QVERIFY(console.c().workspace()->current() != before);
    testCase.check(*before, console.ws());
    QCOMPARE(console.c().toasts()->message(), testCase.toast(*before));
    QVERIFY(console.c().toasts()->error().isEmpty());
    const QList<LoggedRequest> sent
        = m_service->requests(QString::fromLatin1(testCase.method), testCase.path);
    // Exactly one request may match the method and the part of the path. A repeated or additional
    // call of the same kind fails here.
    QCOMPARE(sent.size(), 1);
    // The path must name the organization that was loaded, which shows the action is scoped to it.
    QVERIFY(sent.first().path.contains(QString::fromLatin1(mainOrganizationId)));
}

// Kept apart from the table of cases because this action returns a record and is expected to raise
// no success toast.
void TestRootControllerLive::registrationCode()
{
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const int before = console.ws().registrationCodes.size();
    const Result<QJsonObject> issued
        = awaitTask(console.c().devices()->createRegistrationCode(QStringLiteral("Kasse 3")));
    QVERIFY(issued.ok());
    // The code itself is read from the returned answer, while the checks on the listed entry look
    // at its id, name and status.
    QVERIFY(!str(issued.value(), "code").isEmpty());
    QCOMPARE(console.ws().registrationCodes.size(), before + 1);
    const QJsonObject listed = console.ws().registrationCodes.first().toObject();
    // The new entry is at the front of the list and has the id of the answer, so both describe the
    // same code.
    QCOMPARE(Records::id(listed), Records::id(issued.value()));
    QCOMPARE(str(listed, "desired_device_name"), QStringLiteral("Kasse 3"));
    QCOMPARE(str(listed, "status"), QStringLiteral("pending"));
    QVERIFY(console.c().toasts()->message().isEmpty());
}

void TestRootControllerLive::downloadSavesServiceFile()
{
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Depends on the service offering one completed report and, further down, one that failed.
    const QJsonObject report = firstWhere(console.ws().reports, "status", QStringLiteral("completed"));
    QVERIFY(awaitTask(console.c().reports()->download(report, false)).ok());
    QCOMPARE(console.saver->written.size(), 1);
    // A PDF starts with these characters. An error body saved by mistake would pass the count
    // above but not this check.
    QVERIFY(console.saver->written.cbegin().value().startsWith("%PDF"));
    QCOMPARE(console.c().toasts()->message(), QStringLiteral("Bericht wurde lokal gespeichert."));

    // A report that is not ready fails with the service's message and shows no toast.
    console.c().toasts()->close();
    const QJsonObject failed = firstWhere(console.ws().reports, "status", QStringLiteral("failed"));
    const Result<void> refused = awaitTask(console.c().reports()->download(failed, false));
    QVERIFY(!refused.ok());
    QCOMPARE(refused.failure().message, QStringLiteral("Der Bericht ist noch nicht verfügbar."));
    // The toast of the first download was closed before this attempt, so an empty message speaks
    // for the refused download alone.
    QVERIFY(console.c().toasts()->message().isEmpty());
    QCOMPARE(console.c().toasts()->error(), QStringLiteral("Der Bericht ist noch nicht verfügbar."));
}

void TestRootControllerLive::failedActionChangesNothing()
{
    Console console(server());
    QVERIFY(console.signIn(operatorEmail, operatorPassword).ok());
    const WorkspacePtr before = console.c().workspace()->current();

    // The operator may not rename: the service's message reaches the caller and the error toast.
    const Result<void> rename = awaitTask(console.c().organization()->rename(QStringLiteral("Umbenannt")));
    QVERIFY(!rename.ok());
    // The failure is of the kind that carries an answer from the service, which is why it has an
    // HTTP status to compare.
    QCOMPARE(rename.failure().kind, Failure::Kind::Api);
    QCOMPARE(rename.failure().status, 403);
    // Pointer equality is stricter than equal content: a failed action must not even install an
    // identical copy.
    QCOMPARE(console.c().workspace()->current(), before);
    QVERIFY(console.c().toasts()->message().isEmpty());
    QCOMPARE(console.c().toasts()->error(), rename.failure().message);

    // An answer without a message: the error toast falls back to the fixed text.
    QVERIFY(m_service->setFaults(FaultRules::only(FaultRules::rule(QStringLiteral("/acknowledge$"),
                                                                   QStringLiteral("error_without_message"),
                                                                   {{QStringLiteral("status"), 500}}))));
    const Result<void> acknowledge = awaitTask(
        console.c().alerts()->acknowledge(firstWhere(console.ws().alerts, "status", QStringLiteral("open"))));
    QVERIFY(!acknowledge.ok());
    QCOMPARE(acknowledge.failure().message, QStringLiteral("Die Anfrage ist fehlgeschlagen (500)."));
    QCOMPARE(console.c().workspace()->current(), before);
    // The rename above had already raised an error toast; its text must have been replaced by that
    // of the latest failure.
    QCOMPARE(console.c().toasts()->error(), QStringLiteral("Die Anfrage ist fehlgeschlagen (500)."));
}

void TestRootControllerLive::failedAdministrationRaisesTheToast_data()
{
    QTest::addColumn<QString>("path"); // pattern of the failing request
    QTest::addColumn<QString>("action");
    // The path is a regular expression for the request that is made to fail. Three rows share one
    // pattern and differ only in the action that the test runs.
    QTest::newRow("role change") << "/members/"
                                 << "role";
    QTest::newRow("suspension") << "/members/"
                                << "status";
    QTest::newRow("removal") << "/members/"
                             << "remove";
    // The end anchor limits this to the collection itself. The revocation row uses a trailing
    // slash instead, to match a single invitation.
    QTest::newRow("invitation") << "/invitations$"
                                << "invite";
    QTest::newRow("revocation") << "/invitations/"
                                << "revoke";
    // Matches the organization itself but nothing below it: /organizations/abc matches,
    // /organizations/abc/members does not, as [^/]+ cannot cross the next slash.
    QTest::newRow("rename") << "/organizations/[^/]+$"
                            << "rename";
}

// Through the administration's own view model, as the buttons call it.
void TestRootControllerLive::failedAdministrationRaisesTheToast()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    AdministrationViewModel admin;
    admin.setController(&console.c());
    // One operator serves the role, suspension and removal rows. Each of them is refused, so the
    // member stays as it is.
    const QString member
        = str(firstWhere(console.ws().members, "role_key", QStringLiteral("operator")), "id");
    // Revoking needs an invitation to work on. It is sent before the fault is set and before the
    // snapshot is taken, so it succeeds and does not count as a change. New invitations come first
    // in the list, where the revoke branch picks it up.
    if (action == QLatin1String("revoke")) {
        admin.setInviteEmail(QStringLiteral("zu-widerrufen@example.test"));
        QVERIFY(awaitTask(admin.invite()).ok());
    }
    // Taken after all preparation, because the invitation above has already replaced the workspace
    // once.
    const WorkspacePtr before = console.c().workspace()->current();
    // Set only now, so that sign-in and preparation get normal answers. The failing answer carries
    // no message, which brings out the fallback text checked at the end.
    QVERIFY(m_service->setFaults(FaultRules::only(
        FaultRules::rule(path, QStringLiteral("error_without_message"), {{QStringLiteral("status"), 500}}))));
    Result<void> outcome;
    if (action == QLatin1String("role"))
        outcome = awaitTask(admin.updateRole(
            member, str(firstWhere(console.ws().roles, "key", QStringLiteral("viewer")), "id")));
    else if (action == QLatin1String("status"))
        outcome = awaitTask(admin.switchStatus(member));
    else if (action == QLatin1String("remove"))
        outcome = awaitTask(admin.remove(member));
    else if (action == QLatin1String("invite")) {
        admin.openInvite();
        admin.setInviteEmail(QStringLiteral("neu@example.test"));
        outcome = awaitTask(admin.invite());
        // The dialog stays open after a failure, so the entered address can be sent again.
        QVERIFY(admin.inviteOpen());
    } else if (action == QLatin1String("revoke"))
        outcome = awaitTask(admin.revoke(str(console.ws().invitations.first().toObject(), "id")));
    else {
        // The last branch takes whatever action matched none above; among the rows that is rename.
        admin.setNameField(QStringLiteral("Umbenannt"));
        outcome = awaitTask(admin.rename());
    }
    QVERIFY(!outcome.ok());
    // Holds for every row: the failure reaches the caller and the error toast, and the workspace
    // stays the very same object.
    QCOMPARE(console.c().workspace()->current(), before);
    QCOMPARE(console.c().toasts()->error(), QStringLiteral("Die Anfrage ist fehlgeschlagen (500)."));
}

void TestRootControllerLive::overlappingActionsKeepEachOther()
{
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Kept as a copy, because its id is needed after the workspace has been replaced twice.
    const QJsonObject open = firstWhere(console.ws().alerts, "status", QStringLiteral("open"));
    QVERIFY(m_service->setFaults(FaultRules::delayed(QStringLiteral("/acknowledge$"), 400)));

    // The acknowledgement is answered late; a rename lands in between.
    QCoro::Task<Result<void>> slow = console.c().alerts()->acknowledge(open);
    // A QCoro task starts running when it is created, not when it is awaited, so the
    // acknowledgement is already on its way when the rename is sent and answered.
    QVERIFY(awaitTask(console.c().organization()->rename(QStringLiteral("Zwischendurch"))).ok());
    QCOMPARE(str(console.ws().organization, "name"), QStringLiteral("Zwischendurch"));
    // Tasks can be moved but not copied, hence the std::move.
    QVERIFY(awaitTask(std::move(slow)).ok());

    // If the late answer were merged into the workspace from the time of its request, the old name
    // would come back here. It has to be applied to the workspace that is current when it arrives.
    QCOMPARE(str(console.ws().organization, "name"), QStringLiteral("Zwischendurch"));
    QCOMPARE(str(*Records::findById(console.ws().alerts, Records::id(open)), "status"),
             QStringLiteral("acknowledged"));

    // A result that arrives after sign-out is dropped.
    QCoro::Task<Result<void>> late
        = console.c().alerts()->acknowledge(firstWhere(console.ws().alerts, "status", "open"));
    // Signs out while the acknowledgement has been started but not yet awaited, so its answer has
    // no workspace left to be merged into.
    QVERIFY(awaitTask(console.c().session()->logout()).ok());
    // Its outcome does not matter here, only that nothing comes back.
    [[maybe_unused]] const Result<void> lateOutcome = awaitTask(std::move(late));
    // Checked only after the late task has finished, since a result that wrongly came back would
    // not be visible any earlier.
    QVERIFY(!console.c().workspace()->hasWorkspace());
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
}

void TestRootControllerLive::signInLoadsRememberedOrganization()
{
    Console console(server());
    // Set before sign-in, as the first load uses the remembered id to choose the organization.
    console.settings.rememberOrganization(QString::fromLatin1(secondOrganizationId));
    QSignalSpy screens(console.c().session(), &Session::screenChanged);
    QList<Session::Screen> seen;
    // Reads the screen at the moment of each signal, because a signal count alone would not show
    // which screens were passed or in which order.
    connect(console.c().session(), &Session::screenChanged, this,
            [&] { seen.append(console.c().session()->screen()); });
    // Pairs of requests done and requests started, recorded at each progress signal.
    QList<QPair<int, int>> progress;
    connect(console.c().session(), &Session::loadingProgressChanged, this, [&] {
        progress.append({console.c().session()->loadingDone(), console.c().session()->loadingStarted()});
    });

    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // The whole sequence is compared, so a repeated or additional screen between sign-in and shell
    // fails too.
    QCOMPARE(seen, (QList<Session::Screen>{Session::Screen::Loading, Session::Screen::Shell}));
    QCOMPARE(console.c().workspace()->organizationId(), QString::fromLatin1(secondOrganizationId));
    QCOMPARE(console.settings.organizationId(),
             std::optional<QString>(QString::fromLatin1(secondOrganizationId)));
    QVERIFY(console.c().session()->isSignedIn());
    QVERIFY(!console.c().session()->isDemo());
    QVERIFY(console.credentials.token.has_value());
    QCOMPARE(console.c().workspace()->organizations().size(), 3);
    QVERIFY(console.c().workspace()->organizationSwitcherVisible());
    // Positions count from zero: of the three organizations, the remembered one is second in the
    // list.
    QCOMPARE(console.c().workspace()->organizationIndex(), 1);
    QCOMPARE(console.c().workspace()->userEmail(), QString::fromLatin1(ownerEmail));
    QCOMPARE(console.c().session()->serverAddress(), server());

    // Progress counts requests: never more done than started, all done at the end.
    QVERIFY(progress.size() > 2);
    QPair<int, int> last{0, 0};
    for (const QPair<int, int> &step : progress) {
        // Zero started requests is a cleared counter, not a step of progress; comparing it with
        // the step before would look like a fall.
        if (step.second == 0)
            continue;
        QVERIFY(step.first <= step.second);
        // The done count may stand still but not drop. Steps such as 0 of 1, 1 of 4 and 4 of 4
        // pass; 3 of 4 followed by 2 of 4 would fail.
        QVERIFY(step.first >= last.first);
        last = step;
    }
    // Had the loop skipped every step, last would still be 0 and 0, and the equality below would
    // hold without proving anything.
    QVERIFY(last.second > 0);
    QCOMPARE(last.first, last.second);
}

void TestRootControllerLive::signInFailures_data()
{
    // Empty means the running service. Its address cannot be a column value, since this slot runs
    // before init() has created the service.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    // Also selects what is checked: a given text must match exactly, while an empty one asks for
    // status 401 and any message.
    QTest::addColumn<QString>("message");

    QTest::newRow("wrong password") << "" << ownerEmail << "falsch"
                                    << "";
    // The password is right for this account, and the code is left out. signInWithSecondFactor()
    // covers the same account with its code.
    QTest::newRow("second factor missing") << "" << mfaEmail << mfaPassword << "";
    QTest::newRow("remote http address") << "http://tessivo.example.org" << ownerEmail << ownerPassword
                                         << "Für entfernte Server ist eine HTTPS-Adresse erforderlich.";
}

void TestRootControllerLive::signInFailures()
{
    QFETCH(QString, address);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);

    Console console(address.isEmpty() ? server() : address);
    m_service->resetLog();
    // Calls login() directly, and the signature without a code is what makes the second-factor row
    // fail.
    const Result<void> result = awaitTask(console.c().session()->login(email, password));
    QVERIFY(!result.ok());
    QVERIFY(!result.failure().message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(result.failure().message, message);
        // The address is turned down by a rule on the client, before any request is made.
        QVERIFY(m_service->requests().isEmpty());
    } else {
        QCOMPARE(result.failure().status, 401);
    }
    // Either way the console ends where it started, and no half-finished session remains.
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(!console.c().session()->isSignedIn());
}

void TestRootControllerLive::signInWithSecondFactor()
{
    Console console(server());
    // The code goes in as a third argument of the same login call; there is no separate second
    // step.
    QVERIFY(awaitTask(console.c().session()->login(QString::fromLatin1(mfaEmail),
                                                   QString::fromLatin1(mfaPassword),
                                                   QString::fromLatin1(mfaCode)))
                .ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
}

void TestRootControllerLive::invitationAcceptedBeforeFirstLoad()
{
    Console console(server(),
                    QUrl(QStringLiteral("tessivo-control:/accept-invitation?token=")
                         + QString::fromLatin1(invitationToken)));
    // This account belongs to no organization. Without the invitation, sign-in would end on the
    // screen for creating one, as accountWithoutOrganization() shows.
    QVERIFY(console.signIn(noOrganizationEmail, noOrganizationPassword).ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
    QCOMPARE(console.c().workspace()->organizationName(), QString::fromLatin1(mainOrganizationName));
    // After use, the start address keeps neither the path nor the token, so the invitation is not
    // taken up again from it.
    QCOMPARE(console.c().session()->startAddress(), QUrl(QStringLiteral("tessivo-control:/")));

    const QList<LoggedRequest> log = m_service->requests();
    const int login = indexOfRequest(log, QStringLiteral("/auth/login"));
    const int accept = indexOfRequest(log, QStringLiteral("/auth/invitations/accept"));
    const int me = indexOfRequest(log, QStringLiteral("/users/me"));
    // The invitation must be accepted after login, which authenticates the call, and before the
    // user is loaded, so that the load already sees the new membership. A missing request has
    // position -1 and breaks the chain as well.
    QVERIFY(login >= 0 && accept > login && me > accept);
    QCOMPARE(QJsonDocument::fromJson(log.at(accept).body).object().value(QLatin1String("token")).toString(),
             QString::fromLatin1(invitationToken));
}

void TestRootControllerLive::accountWithoutOrganization()
{
    Console console(server());
    QVERIFY(console.signIn(noOrganizationEmail, noOrganizationPassword).ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::CreateOrganization);
    // Being signed in and having a workspace are separate states. Here the first holds without the
    // second.
    QVERIFY(console.c().session()->isSignedIn());
    QVERIFY(!console.c().workspace()->hasWorkspace());
    QVERIFY(!console.c().session()->isDemo());

    m_service->resetLog();
    // The blanks around the name are deliberate: the request body checked below must contain the
    // name without them.
    QVERIFY(awaitTask(console.c().session()->createOrganization(QStringLiteral("  Testumgebung  "))).ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
    QCOMPARE(console.c().workspace()->organizationName(), QStringLiteral("Testumgebung"));
    // The new organization is also remembered, so that the next sign-in can load it.
    QCOMPARE(console.settings.organizationId(),
             std::optional<QString>(console.c().workspace()->organizationId()));
    const QList<LoggedRequest> created
        = m_service->requests(QStringLiteral("POST"), QStringLiteral("/organizations"));
    QCOMPARE(created.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(created.first().body).object().value(QLatin1String("name")).toString(),
             QStringLiteral("Testumgebung"));
}

void TestRootControllerLive::failedLoadReturnsToSignIn()
{
    Console console(server());
    QVERIFY(m_service->setFaults(FaultRules::only(FaultRules::rule(
        QStringLiteral("/devices$"), QStringLiteral("status"),
        {{QStringLiteral("status"), 502}, {QStringLiteral("count"), 1}}, QStringLiteral("GET")))));
    // Login itself succeeds; the single 502 hits the loading of the devices. The failure of the
    // load is returned as the result of the whole sign-in.
    const Result<void> result = console.signIn(ownerEmail, ownerPassword);
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().message, QStringLiteral("Die Anfrage ist fehlgeschlagen (502)."));
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(!console.c().session()->isSignedIn());
    // The refresh token stored by the sign-in stays stored.
    QVERIFY(console.credentials.token.has_value());
    // An organization is remembered only once it has loaded, so a failed first load leaves the
    // setting unset.
    QVERIFY(console.settings.organizationId() == std::nullopt);
}

void TestRootControllerLive::switchOrganizationKeepsPage()
{
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    console.c().navigation()->navigate(Pages::Page::Reports);
    // Picks the third device on purpose, so that the later expectation of the first device cannot
    // be met by a selection that simply stayed put.
    console.c().navigation()->select(Records::id(console.ws().devices.at(2).toObject()));

    QVERIFY(
        awaitTask(console.c().session()->switchOrganization(QString::fromLatin1(secondOrganizationId))).ok());
    QCOMPARE(console.c().workspace()->organizationId(), QString::fromLatin1(secondOrganizationId));
    QCOMPARE(console.c().navigation()->page(), Pages::Page::Reports);
    // The selected device belongs to the old organization, so the selection moves to the first
    // device of the new one, while the page stays.
    QCOMPARE(console.c().navigation()->selectedDeviceId(),
             Records::id(console.ws().devices.first().toObject()));
    QCOMPARE(console.c().toasts()->message(),
             QStringLiteral("Organisation gewechselt: ") + console.c().workspace()->organizationName());
    // The switch is stored too, not just shown.
    QCOMPARE(console.settings.organizationId(),
             std::optional<QString>(QString::fromLatin1(secondOrganizationId)));

    // An organisation without devices leaves no device selected.
    QVERIFY(
        awaitTask(console.c().session()->switchOrganization(QString::fromLatin1(emptyOrganizationId))).ok());
    QCOMPARE(console.c().navigation()->selectedDeviceId(), QString());
    // The effective device has nothing to fall back on in an empty organization, so it is empty as
    // well.
    QCOMPARE(console.c().navigation()->effectiveDeviceId(), QString());

    // A failed switch keeps the loaded organisation.
    const WorkspacePtr loaded = console.c().workspace()->current();
    // Lets the requests of the switch run until the roles fail, which tests that a partly loaded
    // organization is discarded.
    QVERIFY(m_service->setFaults(FaultRules::only(FaultRules::rule(
        QStringLiteral("/roles$"), QStringLiteral("status"), {{QStringLiteral("status"), 500}}))));
    QVERIFY(
        !awaitTask(console.c().session()->switchOrganization(QString::fromLatin1(mainOrganizationId))).ok());
    QCOMPARE(console.c().workspace()->current(), loaded);
    // The remembered id still names the organization on screen, so it is written only after a
    // complete load.
    QCOMPARE(console.settings.organizationId(),
             std::optional<QString>(QString::fromLatin1(emptyOrganizationId)));
}

void TestRootControllerLive::logoutEndsSession()
{
    Console console(server(), QUrl(QStringLiteral("tessivo-control:/devices?x=1#frag")));
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Drops the sign-in traffic, so the count of logout requests starts from zero.
    m_service->resetLog();
    QVERIFY(awaitTask(console.c().session()->logout()).ok());
    QCOMPARE(m_service->requests(QStringLiteral("POST"), QStringLiteral("/auth/logout")).size(), 1);
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(!console.c().session()->isSignedIn());
    QVERIFY(!console.credentials.token.has_value());
    // Signing out reduces the start address to its path: the query x=1 and the fragment are gone,
    // /devices remains.
    QCOMPARE(console.c().session()->startAddress(), QUrl(QStringLiteral("tessivo-control:/devices")));
    QVERIFY(!console.c().live()->alertWatcherRunning());
}

void TestRootControllerLive::deleteAccount()
{
    Console console(server());
    QVERIFY(console.signIn(operatorEmail, operatorPassword).ok());
    // A wrong password must be harmless: the session goes on, and the failure is returned to the
    // caller without raising the error toast.
    const Result<void> wrong
        = awaitTask(console.c().session()->deleteAccount(QStringLiteral("falsch"), false));
    QVERIFY(!wrong.ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);
    QVERIFY(console.c().toasts()->error().isEmpty());

    QVERIFY(
        awaitTask(console.c().session()->deleteAccount(QString::fromLatin1(operatorPassword), false)).ok());
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(!console.credentials.token.has_value());
    // Signing in again with the right password fails, which shows the account is gone on the
    // service and not just the local session.
    QVERIFY(!console.signIn(operatorEmail, operatorPassword).ok());
}

void TestRootControllerLive::saveServerSignsOut()
{
    Console console(server());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());

    // An address that fails the rule is neither stored nor followed by sign-out.
    const Result<void> refused
        = awaitTask(console.c().session()->saveServer(QStringLiteral("http://tessivo.example.org")));
    QVERIFY(!refused.ok());
    QCOMPARE(refused.failure().message,
             QStringLiteral("Für entfernte Server ist eine HTTPS-Adresse erforderlich."));
    // The check comes before storing, so the setting still holds the address that was in use.
    QCOMPARE(console.settings.serverAddress(), server());
    QCOMPARE(console.c().session()->screen(), Session::Screen::Shell);

    QVERIFY(
        awaitTask(console.c().session()->saveServer(QStringLiteral("https://tessivo.example.org/"))).ok());
    // The address is normalized before it is stored: it was entered with a trailing slash and is
    // kept without one.
    QCOMPARE(console.settings.serverAddress(), QStringLiteral("https://tessivo.example.org"));
    QCOMPARE(console.c().session()->screen(), Session::Screen::SignIn);
    QCOMPARE(console.c().session()->serverAddress(), QStringLiteral("https://tessivo.example.org"));

    // No value means going back to the default address.
    QVERIFY(awaitTask(console.c().session()->saveServer(std::nullopt)).ok());
    QCOMPARE(console.settings.serverAddress(), LocalSettings::defaultServerAddress());
}

namespace {
// Short enough for several polls within one test. It is set before sign-in, because signing in is
// what starts the watcher.
constexpr std::chrono::milliseconds ShortPeriod{100};

// Organisation ids of the alert polls in the service's log.
QStringList polledOrganizations(ReferenceService &service)
{
    // One id per poll in the order of the log, repeats included, so callers can see a stray poll
    // for another organization. A path with none of the three ids adds nothing.
    QStringList out;
    for (const LoggedRequest &request :
         service.requests(QStringLiteral("GET"), QStringLiteral("/alert-events")))
        for (const char *id : {mainOrganizationId, secondOrganizationId, emptyOrganizationId})
            if (request.path.contains(QString::fromLatin1(id)))
                out.append(QString::fromLatin1(id));
    return out;
}
} // namespace

void TestRootControllerLive::watcherMergeBetweenActionAndAnswer()
{
    Console console(server());
    console.c().live()->alertWatcher().setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    QVERIFY(console.c().live()->alertWatcherRunning());
    const QJsonObject open = firstWhere(console.ws().alerts, "status", QStringLiteral("open"));

    // The acknowledgement is answered late; meanwhile the watcher brings a new alert.
    QVERIFY(m_service->setFaults(FaultRules::delayed(QStringLiteral("/acknowledge$"), 1500)));
    // The answer is held back for 1500 ms while the watcher polls every 100 ms, which leaves room
    // for about fifteen polls. The new alert therefore has time to be merged before the answer
    // arrives.
    QCoro::Task<Result<void>> slow = console.c().alerts()->acknowledge(open);
    const QJsonObject added
        = m_service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}});
    // Waits for the alert to reach the workspace before the slow answer is awaited; this order is
    // the overlap under test.
    QTRY_VERIFY(Records::findById(console.ws().alerts, Records::id(added)).has_value());
    QVERIFY(awaitTask(std::move(slow)).ok());

    // Both survive: the answer was applied to the newest Workspace.
    QVERIFY(Records::findById(console.ws().alerts, Records::id(added)).has_value());
    QCOMPARE(str(*Records::findById(console.ws().alerts, Records::id(open)), "status"),
             QStringLiteral("acknowledged"));
    QCOMPARE(console.c().toasts()->message(), QStringLiteral("Ereignis wurde bestätigt."));
    // Waits rather than checks at once, so the test does not depend on the notification being
    // shown in step with the merge.
    QTRY_VERIFY(console.notifier.titles.size() >= 1);
    QVERIFY(console.notifier.titles.first().startsWith(QStringLiteral("Tessivo · Kritisch: ")));
}

void TestRootControllerLive::pollWithoutChangeKeepsWorkspace()
{
    Console console(server());
    console.c().live()->alertWatcher().setPeriod(ShortPeriod);
    // Connected before sign-in so that the very first poll is counted.
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // The first poll may still bring something new. Taking the baseline after it keeps that from
    // being mistaken for a change.
    QTRY_VERIFY(polls.size() >= 1);

    // Polls with the same alerts replace nothing, so the views redraw nothing.
    QSignalSpy changes(console.c().workspace(), &WorkspaceStore::workspaceChanged);
    const WorkspacePtr before = console.c().workspace()->current();
    polls.clear();
    QTRY_VERIFY(polls.size() >= 3);
    // Neither a signal nor a new pointer after three more polls: the merge has to notice equal
    // alerts itself, rather than install an equal copy.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(console.c().workspace()->current(), before);

    // A new alert is still merged in.
    const QJsonObject added
        = m_service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("warning")}});
    QTRY_VERIFY(Records::findById(console.ws().alerts, Records::id(added)).has_value());
    // Proves that the spy does see changes, so the zero above was not caused by a dead connection.
    QVERIFY(changes.size() >= 1);
}

void TestRootControllerLive::watcherRestartsOnOrganizationAndClient()
{
    Console console(server());
    console.c().live()->alertWatcher().setPeriod(ShortPeriod);
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);

    // No organisation yet: no watcher.
    QVERIFY(console.signIn(noOrganizationEmail, noOrganizationPassword).ok());
    // Being signed in is not enough for the watcher; it needs a loaded organization.
    QVERIFY(!console.c().live()->alertWatcherRunning());
    QVERIFY(awaitTask(console.c().session()->logout()).ok());

    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    QVERIFY(console.c().live()->alertWatcherRunning());
    QTRY_VERIFY(polls.size() >= 1);
    QVERIFY(polledOrganizations(*m_service).contains(QString::fromLatin1(mainOrganizationId)));

    // A new organisation: the next polls ask for it alone.
    QVERIFY(
        awaitTask(console.c().session()->switchOrganization(QString::fromLatin1(secondOrganizationId))).ok());
    QVERIFY(console.c().live()->alertWatcherRunning());
    // A poll sent before the switch may still be under way. Waiting for it before the log is
    // cleared keeps the old organization out of the list checked below.
    QTRY_VERIFY(!console.c().live()->alertWatcher().isPollInFlight());
    m_service->resetLog();
    polls.clear();
    // Two polls are awaited, so the result does not rest on a single request made right at the
    // switch.
    QTRY_VERIFY(polls.size() >= 2);
    QStringList polled = polledOrganizations(*m_service);
    polled.removeDuplicates();
    // Repeats have been folded together, so the list must be exactly this one id; a poll for the
    // old organization would add a second entry.
    QCOMPARE(polled, QStringList{QString::fromLatin1(secondOrganizationId)});

    // Other changes of the Workspace keep the run; its merges do not restart it.
    QVERIFY(awaitTask(console.c().organization()->rename(QStringLiteral("Kanzlei H."))).ok());
    QVERIFY(console.c().live()->alertWatcherRunning());

    // Sign-out stops it; a new sign-in starts it for the new client.
    QVERIFY(awaitTask(console.c().session()->logout()).ok());
    QVERIFY(!console.c().live()->alertWatcherRunning());
    QVERIFY(console.c().live()->alertWatcher().statuses().isEmpty());
    // Drains a poll that was under way at sign-out, as it may still show up in the log and would
    // spoil the check for silence.
    QTRY_VERIFY(!console.c().live()->alertWatcher().isPollInFlight());
    m_service->resetLog();
    // The absence of polls cannot be waited for, so a fixed time has to do: three periods, 300 ms.
    // Events are processed meanwhile, so a timer left running would show itself.
    QTest::qWait(3 * ShortPeriod.count());
    QVERIFY(polledOrganizations(*m_service).isEmpty());

    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    QVERIFY(console.c().live()->alertWatcherRunning());
    polls.clear();
    QTRY_VERIFY(polls.size() >= 1);
    // The last poll is the one sure to come from the new run.
    const QString token = m_service->requests(QStringLiteral("GET"), QStringLiteral("/alert-events"))
                              .last()
                              .headers.value(QStringLiteral("authorization"));
    // Cuts the seven characters of the scheme and its blank off the header, and compares the rest
    // with the tokens the service lists for this account.
    QVERIFY(m_service->accessTokens(QString::fromLatin1(ownerEmail))
                .contains(token.mid(int(qstrlen("Bearer ")))));
}

// The profile's choice is stored and the running watcher follows it from its next poll.
void TestRootControllerLive::notificationLevelFromTheProfile()
{
    Console console(server());
    console.c().live()->alertWatcher().setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    ProfileViewModel profile;
    profile.setController(&console.c());
    // Nothing has been chosen yet, so this is the default of the settings.
    QCOMPARE(profile.notificationLevel(), int(NotificationLevel::All));
    // Waits until the alert is in the workspace and returns false if it does not come in time. It
    // proves that a poll has handled the alert, without which an empty list of notifications would
    // mean nothing.
    const auto arrives = [&console](const QJsonObject &alert) {
        return QTest::qWaitFor(
            [&] { return Records::findById(console.ws().alerts, Records::id(alert)).has_value(); });
    };

    profile.setNotificationLevel(int(NotificationLevel::None));
    QCOMPARE(console.settings.notificationLevel(), NotificationLevel::None);
    // The level silences notifications only: even with none wanted, a critical alert is still
    // merged into the workspace.
    QVERIFY(
        arrives(m_service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}})));
    // Checked without further waiting, so it relies on a notification being raised by the time its
    // alert has been merged.
    QVERIFY(console.notifier.titles.isEmpty());

    profile.setNotificationLevel(int(NotificationLevel::CriticalOnly));
    QVERIFY(
        arrives(m_service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("warning")}})));
    QVERIFY(console.notifier.titles.isEmpty());
    QVERIFY(
        arrives(m_service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}})));
    // Exactly one: the critical alert from the silent phase is not made up for later, and the
    // warning stays below the chosen level.
    QCOMPARE(console.notifier.titles.size(), 1);
    QVERIFY(console.notifier.titles.first().startsWith(QStringLiteral("Tessivo · Kritisch: ")));

    // A new page reads the stored choice.
    ProfileViewModel reopened;
    // A second view model shares nothing with the first but the controller, so the value has to
    // come from the stored settings.
    reopened.setController(&console.c());
    QCOMPARE(reopened.notificationLevel(), int(NotificationLevel::CriticalOnly));
}

// Runs the slots on a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in this .cpp, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestRootControllerLive)
#include "tst_rootcontroller_live.moc"
