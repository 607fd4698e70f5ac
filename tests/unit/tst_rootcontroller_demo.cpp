// test-links: tessivo_app
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "ControllerParts.h"
#include "Fakes.h"
#include "MemoryCredentialStore.h"
#include "app/core/ConnectionState.h"
#include "app/core/ErrorText.h"
#include "app/core/LiveUpdates.h"
#include "app/core/ShellClock.h"
#include "app/screens/SignInViewModel.h"
#include "demo/DemoReportDocument.h"
#include "monitoring/Notifier.h"
#include "platform/FileSaver.h"
#include "platform/ReportExport.h"
#include "platform/ShareSheet.h"
#include "service/HttpTransport.h"
#include "service/LocalSettings.h"
#include "service/Records.h"
#include "service/TokenStore.h"

#include <QCoroTimer>
#include <QJSEngine>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <functional>

namespace {

// Runs the controller in its demo session and checks that actions change the Workspace, raise the
// right toast and send no request. The record actions are described by demoCases(): each case has
// an act, a check of the Workspace before and after, and a toast, and recordAction() runs them one
// per data row on a fresh Fixture. The other slots cover start addresses, sign-out, downloads,
// toast timing, navigation and the outcome handed to QML. Actions are coroutines, so awaitTask()
// brings them to their end before their effects are read.
QJsonObject firstWhere(const QJsonArray &list, const std::function<bool(const QJsonObject &)> &test)
{
    for (const QJsonValue &entry : list)
        if (test(entry.toObject()))
            return entry.toObject();
    return {};
}

// Gives an empty string when the key is missing or its value is no string, so a comparison with a
// real text then fails without a separate check.
QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// Checks the form only. Times set by an action come from the running clock and cannot be compared
// with a fixed value.
bool isTimestamp(const QJsonValue &value) { return Records::parseTimestamp(value.toString()).has_value(); }

// One controller over fakes, started at the given address; reports are
// saved as /tmp/bericht.pdf, and offered to a share sheet when `share`.
FixtureOptions demoOptions(const QUrl &start, bool share)
{
    FixtureOptions options;
    options.start = start;
    options.savePath = QStringLiteral("/tmp/bericht.pdf");
    options.share = share;
    return options;
}

// Starts in the demo unless another address is given. Each test builds its own, so changes to the
// demo records do not carry over from one test to the next.
struct Fixture : ControllerFixture {
    explicit Fixture(const QUrl &start = QUrl(QStringLiteral("tessivo-control:/?demo=1")), bool share = false)
        : ControllerFixture(demoOptions(start, share))
    {
    }
};

using Action = std::function<Result<void>(RootController &, const Workspace &)>;
using Check = std::function<void(const Workspace &before, const Workspace &after)>;

// act gets the Workspace as it was before the call, so it can pick records from it. An empty toast
// means that recordAction() does not compare the text. QCOMPARE and QVERIFY return without a
// value, which suits check but not act; act reports failure through its Result.
struct DemoCase {
    Action act;
    Check check;
    QString toast;
};

// Waits for an action and drops its value but keeps its failure. Actions return different value
// types, and this gives them the one type that DemoCase::act needs.
template<typename T>
Result<void> done(QCoro::Task<Result<T>> task)
{
    const Result<T> result = awaitTask(std::move(task));
    // failure() is read only when the result is not ok.
    return result.ok() ? Result<void>() : Result<void>(result.failure());
}

// Builds the table anew on each call. The key is both the name of the data row and the way
// recordAction() finds the case again.
QHash<QString, DemoCase> demoCases()
{
    QHash<QString, DemoCase> cases;

    // Makes the case for switching the first module of the effective device on or off.
    const auto toggle = [](bool wanted) {
        return DemoCase{[wanted](RootController &c, const Workspace &w) {
                            QJsonObject module
                                = w.modulesOf(c.navigation()->effectiveDeviceId()).first().toObject();
                            // Puts the passed copy into the opposite state, so both directions ask
                            // for a real change whatever state the demo data starts in. The
                            // Workspace itself is not touched by this.
                            module.insert(QStringLiteral("is_enabled"), !wanted);
                            return done(c.devices()->toggleModule(module, wanted));
                        },
                        [wanted](const Workspace &before, const Workspace &after) {
                            // No device has been selected, so the effective device used in act is
                            // the first one in the list.
                            const QString device = Records::id(before.devices.first().toObject());
                            const QJsonObject first = before.modulesOf(device).first().toObject();
                            const QJsonObject changed = after.modulesOf(device).first().toObject();
                            // The module has to keep its place: position 0 holds the same key
                            // before and after.
                            QCOMPARE(str(changed, "key"), str(first, "key"));
                            QCOMPARE(changed.value(QLatin1String("is_enabled")).toBool(), wanted);
                            // The changed module replaces the old entry instead of being added
                            // beside it.
                            QCOMPARE(after.modulesOf(device).size(), before.modulesOf(device).size());
                        },
                        {}};
    };
    // The toast contains the module's name, which depends on the demo data, so the toast stays
    // empty here and is checked in moduleToggleToast().
    cases.insert(QStringLiteral("module on"), toggle(true));
    cases.insert(QStringLiteral("module off"), toggle(false));

    cases.insert(QStringLiteral("acknowledge"),
                 {[](RootController &c, const Workspace &w) {
                      // Picks the first open alert from the demo data; the check repeats the same
                      // search on the old Workspace to learn which one it was.
                      return done(c.alerts()->acknowledge(firstWhere(w.alerts, [](const QJsonObject &a) {
                          return str(a, "status") == QLatin1String("open");
                      })));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      const QJsonObject open = firstWhere(before.alerts, [](const QJsonObject &a) {
                          return str(a, "status") == QLatin1String("open");
                      });
                      // Found by id and not by status, since the status is what has just changed.
                      const QJsonObject now = *Records::findById(after.alerts, Records::id(open));
                      QCOMPARE(str(now, "status"), QStringLiteral("acknowledged"));
                      QVERIFY(isTimestamp(now.value(QLatin1String("acknowledged_at"))));
                      // An acknowledged alert stays in the list.
                      QCOMPARE(after.alerts.size(), before.alerts.size());
                  },
                  QStringLiteral("Ereignis wurde bestätigt.")});

    cases.insert(QStringLiteral("update member"),
                 {[](RootController &c, const Workspace &) {
                      // Changes role and status in one call, so the check can see that neither
                      // overwrites the other.
                      return done(c.organization()->updateMember(QStringLiteral("member-03"),
                                                                 QStringLiteral("role-admin"),
                                                                 QStringLiteral("suspended")));
                  },
                  [](const Workspace &, const Workspace &after) {
                      const QJsonObject m = *Records::findById(after.members, QStringLiteral("member-03"));
                      QCOMPARE(str(m, "role_id"), QStringLiteral("role-admin"));
                      // The call passed just the role id; key and name are copied into the member
                      // from the matching role.
                      QCOMPARE(str(m, "role_key"), QStringLiteral("admin"));
                      QCOMPARE(str(m, "role_name"), QStringLiteral("Admin"));
                      QCOMPARE(str(m, "status"), QStringLiteral("suspended"));
                  },
                  QStringLiteral("Mitglied wurde aktualisiert.")});

    // An unknown role still goes out as passed; key and name come from the first role.
    cases.insert(QStringLiteral("update member, unknown role"),
                 {[](RootController &c, const Workspace &) {
                      return done(c.organization()->updateMember(QStringLiteral("member-03"),
                                                                 QStringLiteral("role-gone"),
                                                                 QStringLiteral("active")));
                  },
                  [](const Workspace &, const Workspace &after) {
                      const QJsonObject m = *Records::findById(after.members, QStringLiteral("member-03"));
                      QCOMPARE(str(m, "role_id"), QStringLiteral("role-gone"));
                      QCOMPARE(str(m, "role_key"), QStringLiteral("owner"));
                      QCOMPARE(str(m, "role_name"), QStringLiteral("Owner"));
                  },
                  QStringLiteral("Mitglied wurde aktualisiert.")});

    // Takes the role id that is sent and the key and name expected in the record, as these differ
    // when the id is unknown.
    const auto invite = [](const QString &roleId, const QString &key, const QString &name) {
        return DemoCase{
            [roleId](RootController &c, const Workspace &) {
                return done(c.organization()->inviteMember(QStringLiteral("neu@norvale.example"), roleId));
            },
            [roleId, key, name](const Workspace &before, const Workspace &after) {
                QCOMPARE(after.invitations.size(), before.invitations.size() + 1);
                // New invitations go to the front of the list.
                const QJsonObject i = after.invitations.first().toObject();
                QCOMPARE(str(i, "email"), QStringLiteral("neu@norvale.example"));
                QCOMPARE(str(i, "role_id"), roleId);
                QCOMPARE(str(i, "role_key"), key);
                QCOMPARE(str(i, "role_name"), name);
                QCOMPARE(str(i, "status"), QStringLiteral("pending"));
                // The organization and the inviting user are filled in from the session's own
                // records, as the call passes just an address and a role.
                QCOMPARE(str(i, "organization_id"), Records::id(before.organization));
                QCOMPARE(str(i, "invited_by_user_id"), Records::id(before.user));
                // fromString() gives a null id for text that is no UUID, so this rejects an empty
                // or made-up id as well.
                QVERIFY(!QUuid::fromString(str(i, "id")).isNull());
                const qint64 created = *Records::timestampMs(i, QLatin1StringView("created_at"));
                // 259200000 ms are 3 * 86400000, so an invitation runs for exactly three days from
                // its creation.
                QCOMPARE(*Records::timestampMs(i, QLatin1StringView("expires_at")) - created, 259200000);
            },
            QStringLiteral("Einladung wurde versendet.")};
    };
    cases.insert(
        QStringLiteral("invite"),
        invite(QStringLiteral("role-operator"), QStringLiteral("operator"), QStringLiteral("Operator")));
    // An unknown role falls back to viewer here, while updating a member falls back to the first
    // role, owner. The id itself is still recorded as passed.
    cases.insert(QStringLiteral("invite, unknown role"),
                 invite(QStringLiteral("role-gone"), QStringLiteral("viewer"), QStringLiteral("Viewer")));

    cases.insert(QStringLiteral("revoke invitation"),
                 {[](RootController &c, const Workspace &) {
                      // The demo has no invitation to begin with, so one is made first.
                      const Result<void> invited = done(c.organization()->inviteMember(
                          QStringLiteral("x@y.example"), QStringLiteral("role-viewer")));
                      // A failed invitation ends the case with its own message instead of going on
                      // to an empty list.
                      if (!invited)
                          return invited;
                      // Reads the current Workspace again: the one passed to act was taken before
                      // the invitation and does not contain it. The new entry is the first.
                      return done(c.organization()->revokeInvitation(
                          Records::id(c.workspace()->current()->invitations.first().toObject())));
                  },
                  [](const Workspace &, const Workspace &after) {
                      // Starting from none, one was added and none taken away: a revoked
                      // invitation stays listed with its new status.
                      QCOMPARE(after.invitations.size(), 1);
                      QCOMPARE(str(after.invitations.first().toObject(), "status"),
                               QStringLiteral("revoked"));
                  },
                  QStringLiteral("Einladung wurde widerrufen.")});

    cases.insert(QStringLiteral("remove member"),
                 {[](RootController &c, const Workspace &) {
                      // Unlike a revoked invitation, a removed member leaves the list altogether.
                      return done(c.organization()->removeMember(QStringLiteral("member-02")));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      QCOMPARE(after.members.size(), before.members.size() - 1);
                      // The smaller size alone could come from removing someone else, so the id is
                      // looked up too.
                      QVERIFY(!Records::findById(after.members, QStringLiteral("member-02")));
                  },
                  QStringLiteral("Mitglied wurde entfernt.")});

    // The switcher's list keeps the old name until the next load.
    cases.insert(QStringLiteral("rename"),
                 {[](RootController &c, const Workspace &) {
                      return done(c.organization()->rename(QStringLiteral("Neu GmbH")));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // The name changes in the organization's record while its id stays the same.
                      QCOMPARE(str(after.organization, "name"), QStringLiteral("Neu GmbH"));
                      QCOMPARE(Records::id(after.organization), Records::id(before.organization));
                      QCOMPARE(after.organizations, before.organizations);
                  },
                  QStringLiteral("Organisation wurde aktualisiert.")});

    cases.insert(QStringLiteral("revoke registration code"),
                 {[](RootController &c, const Workspace &) {
                      // Issues a code first, as the case needs an id that is sure to be in the
                      // list.
                      const Result<QJsonObject> issued
                          = awaitTask(c.devices()->createRegistrationCode(QStringLiteral("PC")));
                      // The failure has to be wrapped anew, because the issued result carries a
                      // QJsonObject and act returns a Result without a value.
                      if (!issued)
                          return Result<void>(issued.failure());
                      return done(c.devices()->revokeRegistrationCode(Records::id(issued.value())));
                  },
                  [](const Workspace &, const Workspace &after) {
                      // The newest code is the first, so this is the one just issued.
                      const QJsonObject code = after.registrationCodes.first().toObject();
                      QCOMPARE(str(code, "status"), QStringLiteral("revoked"));
                      QVERIFY(isTimestamp(code.value(QLatin1String("revoked_at"))));
                  },
                  QStringLiteral("Aktivierungscode wurde widerrufen.")});

    cases.insert(QStringLiteral("generate"),
                 {[](RootController &c, const Workspace &) {
                      // The body is built by hand with just two fields; the form that fills in the
                      // rest is not part of this test.
                      return done(c.reports()->generate(
                          JsonBody{{QStringLiteral("kind"), QStringLiteral("device")},
                                   {QStringLiteral("title"), QStringLiteral("Wochenbericht")}}));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      QCOMPARE(after.reports.size(), before.reports.size() + 1);
                      // New reports go to the front, unlike new schedules.
                      const QJsonObject report = after.reports.first().toObject();
                      QCOMPARE(str(report, "title"), QStringLiteral("Wochenbericht"));
                      // The demo finishes a report within the call, so the toast is the one for a
                      // stored report and not the one for a report still being generated.
                      QCOMPARE(str(report, "status"), QStringLiteral("completed"));
                  },
                  QStringLiteral("Bericht wurde erzeugt und gespeichert.")});

    // New schedules go to the end of their list.
    cases.insert(QStringLiteral("create schedule"),
                 {[](RootController &c, const Workspace &) {
                      return done(c.reports()->createSchedule(
                          JsonBody{{QStringLiteral("name"), QStringLiteral("Täglich")},
                                   {QStringLiteral("kind"), QStringLiteral("time_range")},
                                   {QStringLiteral("is_enabled"), true}}));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      // The first schedule is compared as well, which shows that the list was
                      // added to and not replaced.
                      QCOMPARE(after.reportSchedules.size(), before.reportSchedules.size() + 1);
                      QCOMPARE(after.reportSchedules.first(), before.reportSchedules.first());
                      const QJsonObject schedule = after.reportSchedules.last().toObject();
                      QCOMPARE(str(schedule, "name"), QStringLiteral("Täglich"));
                      // The creator is not in the body passed in; it is taken from the signed-in
                      // demo user.
                      QCOMPARE(str(schedule, "created_by_user_id"), Records::id(before.user));
                  },
                  QStringLiteral("Berichtszeitplan wurde gespeichert.")});

    cases.insert(QStringLiteral("toggle schedule"),
                 {[](RootController &c, const Workspace &w) {
                      // Passes the record unchanged, and the action turns its is_enabled value
                      // around.
                      return done(c.reports()->toggleSchedule(w.reportSchedules.first().toObject()));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      const QJsonObject was = before.reportSchedules.first().toObject();
                      const QJsonObject now = after.reportSchedules.first().toObject();
                      // Compares with the old value instead of a fixed one, so the case holds
                      // whichever state the demo data starts in. For the same reason the toast is
                      // left empty and checked in toggleScheduleToast().
                      QCOMPARE(now.value(QLatin1String("is_enabled")).toBool(),
                               !was.value(QLatin1String("is_enabled")).toBool());
                      // The new time has to differ from the one in the demo data, which shows that
                      // the record was stamped and not just switched.
                      QVERIFY(str(now, "updated_at") != str(was, "updated_at"));
                  },
                  {}});

    // Builds a case without a toast, because the text depends on whether this type needs a second
    // person's approval. The callers below add it.
    const auto createAction = [](const QString &type) {
        return DemoCase{[type](RootController &c, const Workspace &w) {
                            return done(c.remoteActions()->create(JsonBody{
                                {QStringLiteral("device_id"), Records::id(w.devices.first().toObject())},
                                {QStringLiteral("action_type"), type},
                                {QStringLiteral("parameters"), QJsonObject{}},
                                {QStringLiteral("reason"), QStringLiteral("Wartung")}}));
                        },
                        [type](const Workspace &before, const Workspace &after) {
                            QCOMPARE(after.remoteActions.size(), before.remoteActions.size() + 1);
                            // The new action is at the front of the list, as with reports and
                            // invitations.
                            const QJsonObject action = after.remoteActions.first().toObject();
                            QCOMPARE(str(action, "action_type"), type);
                            QCOMPARE(str(action, "requested_by_user_id"), Records::id(before.user));
                        },
                        {}};
    };
    // Same steps and checks as for the refresh below; just the type and the toast differ.
    DemoCase restart = createAction(QStringLiteral("service.restart"));
    restart.toast = QStringLiteral("Aktion wartet auf die Freigabe einer zweiten Person.");
    cases.insert(QStringLiteral("remote action needing approval"), restart);
    DemoCase refresh = createAction(QStringLiteral("configuration.refresh"));
    refresh.toast = QStringLiteral("Aktion wurde sicher eingeplant.");
    cases.insert(QStringLiteral("remote action without approval"), refresh);

    cases.insert(QStringLiteral("approve"),
                 {[](RootController &c, const Workspace &w) {
                      // action-02 waits for approval in the demo data, which
                      // approvedDemoActionIsCarriedOut() checks as well.
                      return done(c.remoteActions()->approve(
                          *Records::findById(w.remoteActions, QStringLiteral("action-02"))));
                  },
                  [](const Workspace &before, const Workspace &after) {
                      const QJsonObject a
                          = *Records::findById(after.remoteActions, QStringLiteral("action-02"));
                      // Approval puts the action in the queue; it is not carried out within this
                      // call.
                      QCOMPARE(str(a, "status"), QStringLiteral("queued"));
                      QCOMPARE(str(a, "approved_by_user_id"), Records::id(before.user));
                      QVERIFY(isTimestamp(a.value(QLatin1String("approved_at"))));
                      // Both fields get the same moment. Two separate readings of the clock could
                      // differ by a millisecond and fail here.
                      QCOMPARE(str(a, "updated_at"), str(a, "approved_at"));
                  },
                  QStringLiteral("Aktion wurde geprüft und freigegeben.")});

    cases.insert(QStringLiteral("cancel"),
                 {[](RootController &c, const Workspace &w) {
                      // action-03 is passed as the whole record, as with approve.
                      return done(c.remoteActions()->cancel(
                          *Records::findById(w.remoteActions, QStringLiteral("action-03"))));
                  },
                  [](const Workspace &, const Workspace &after) {
                      const QJsonObject a
                          = *Records::findById(after.remoteActions, QStringLiteral("action-03"));
                      QCOMPARE(str(a, "status"), QStringLiteral("canceled"));
                      // A canceled action counts as finished, so it gets a completion time, and
                      // updated_at repeats it.
                      QVERIFY(isTimestamp(a.value(QLatin1String("completed_at"))));
                      QCOMPARE(str(a, "updated_at"), str(a, "completed_at"));
                  },
                  QStringLiteral("Aktion wurde abgebrochen.")});
    return cases;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to get the rows for its namesake.
class TestRootControllerDemo : public QObject
{
    Q_OBJECT

private slots:
    void startAddress_data();
    void startAddress();
    void recordAction_data();
    void recordAction();
    void moduleToggleToast();
    void toggleScheduleToast();
    void registrationCode();
    void registrationCodeWithoutWorkspace();
    void updateMemberWithoutMember();
    void download_data();
    void download();
    void logoutDropsQuery();
    void logoutAfterALinkShowsTheSignInForm_data();
    void logoutAfterALinkShowsTheSignInForm();
    void switchOrganizationDoesNothing();
    void deleteAccountSignsOut();
    void passwordResetStaysLocal();
    void laterToastGetsItsFullTime();
    void demoActionsStayOpen();
    void approvedDemoActionIsCarriedOut();
    void errorToastForFailedAction();
    void navigation();
    void demoFromSignIn();
    void watcherNeverRuns();
    void organizationCreationNeedsSession();
    void qmlOutcome();
    void errorText_data();
    void errorText();
};

// The first argument stands for the program's name, so the address is looked for from the second
// one on. The expected path is the one after clean-up, without scheme, host or query.
void TestRootControllerDemo::startAddress_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("path");

    QTest::newRow("no argument") << QStringList{"tessivo-control"} << false << "/";
    QTest::newRow("--demo") << QStringList{"tessivo-control", "--demo"} << true << "/";
    QTest::newRow("?demo=1") << QStringList{"tessivo-control", "tessivo-control:/?demo=1"} << true << "/";
    // The value counts and not just the presence of the key: demo=0 leads to the sign-in screen.
    QTest::newRow("?demo=0") << QStringList{"tessivo-control", "tessivo-control:/?demo=0"} << false << "/";
    // An address may come without its scheme and is read as one of the application's own.
    QTest::newRow("bare path with demo") << QStringList{"tessivo-control", "/?demo=1"} << true << "/";
    QTest::newRow("invitation link") << QStringList{"x", "tessivo-control:/accept-invitation?token=abc"}
                                     << false << "/accept-invitation";
    // With two slashes the word after them is parsed as a host and the path is empty, so it has to
    // be turned back into a path.
    QTest::newRow("desktop link") << QStringList{"x", "tessivo-control://verify-email?token=abc"} << false
                                  << "/verify-email";
    // Paths that resolve to "//verify-email" without a host.
    QTest::newRow("dot segment before a double slash")
        << QStringList{"x", "tessivo-control:/.//verify-email?token=abc"} << false << "/verify-email";
    QTest::newRow("bare path with a double slash")
        << QStringList{"x", ".//verify-email?token=abc"} << false << "/verify-email";
    QTest::newRow("double slash after a step back")
        << QStringList{"x", "tessivo-control://x/..//verify-email?token=abc"} << false << "/verify-email";
}

// Checks the parsing first and then starts a controller with the result, so each row covers both
// the address and the screen it leads to.
void TestRootControllerDemo::startAddress()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    QFETCH(QString, path);

    const QUrl start = Session::startAddressFromArguments(arguments);
    QCOMPARE(start.path(), path);
    // Written out and read again (as a link handed over), it is the same address.
    QVERIFY(start.isValid());
    // An address that changed on a second reading could open another screen when it is handed on
    // as text.
    QCOMPARE(Session::startAddressOf(start.toString(QUrl::FullyEncoded)), start);
    Fixture f(start);
    QCOMPARE(f.c().session()->screen(), demo ? Session::Screen::Shell : Session::Screen::SignIn);
    QCOMPARE(f.c().session()->isDemo(), demo);
    // Without the demo there is no Workspace until someone signs in.
    QCOMPARE(f.c().workspace()->hasWorkspace(), demo);
    QCOMPARE(f.c().session()->startAddress(), start);
    // Starting sends nothing, not even for the links that carry a token.
    QVERIFY(f.transport.sent.isEmpty());
}

// Makes one row per case, so a failure is reported under the name of its action.
void TestRootControllerDemo::recordAction_data()
{
    QTest::addColumn<QString>("name");
    const QHash<QString, DemoCase> cases = demoCases();
    QStringList names = cases.keys();
    // The key order of a QHash is not defined and can differ from run to run; sorting keeps the
    // rows in a steady order.
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Runs one case from start to end. The checks around testCase.check() hold for every record action
// of the demo: a new Workspace, no error toast, no request and a session that is still the demo.
void TestRootControllerDemo::recordAction()
{
    QFETCH(QString, name);
    // The row carries just the name, and the case is looked up in a newly built table.
    const DemoCase testCase = demoCases().value(name);
    Fixture f;
    // Keeps hold of the old Workspace, so it can still be read after the action has put another in
    // its place.
    const WorkspacePtr before = f.c().workspace()->current();

    const Result<void> result = testCase.act(f.c(), *before);
    // A failure's own message goes into the test log, as the name of the row does not tell what
    // went wrong.
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.failure().message));
    // Compares the pointers: a change is published as a new Workspace and not written into the old
    // one. The checks rely on this, as before would otherwise show the new values too.
    QVERIFY(f.c().workspace()->current() != before);
    testCase.check(*before, f.ws());
    if (!testCase.toast.isEmpty())
        QCOMPARE(f.c().toasts()->message(), testCase.toast);
    // Holds even for the cases whose success toast is not compared.
    QVERIFY(f.c().toasts()->error().isEmpty());
    QVERIFY(f.transport.sent.isEmpty());
    QVERIFY(f.c().session()->isDemo());
}

// The same module object is passed both times, so the text can only follow the wanted state in the
// second argument and not the is_enabled value in the record.
void TestRootControllerDemo::moduleToggleToast()
{
    Fixture f;
    QJsonObject module = f.ws().modulesOf(f.c().navigation()->effectiveDeviceId()).first().toObject();
    const QString name = str(module, "name");
    // With an empty name the comparisons below would still pass while saying nothing about the
    // name.
    QVERIFY(!name.isEmpty());
    QVERIFY(awaitTask(f.c().devices()->toggleModule(module, true)).ok());
    QCOMPARE(f.c().toasts()->message(), name + QStringLiteral(" wurde aktiviert."));
    QVERIFY(awaitTask(f.c().devices()->toggleModule(module, false)).ok());
    QCOMPARE(f.c().toasts()->message(), name + QStringLiteral(" wurde deaktiviert."));
}

// Here the wanted state is not passed. The text follows from the record: is_enabled false means
// that the schedule is being switched on.
void TestRootControllerDemo::toggleScheduleToast()
{
    Fixture f;
    QJsonObject schedule = f.ws().reportSchedules.first().toObject();
    schedule.insert(QStringLiteral("is_enabled"), false);
    QVERIFY(awaitTask(f.c().reports()->toggleSchedule(schedule)).ok());
    QCOMPARE(f.c().toasts()->message(), QStringLiteral("Zeitplan wurde aktiviert."));
    // The same local copy is changed by hand for the way back, so the test does not depend on what
    // the first call stored.
    schedule.insert(QStringLiteral("is_enabled"), true);
    QVERIFY(awaitTask(f.c().reports()->toggleSchedule(schedule)).ok());
    QCOMPARE(f.c().toasts()->message(), QStringLiteral("Zeitplan wurde deaktiviert."));
}

// The issued result and the listed record describe the same code but hold different fields; this
// checks what they share and what stays out of the list.
void TestRootControllerDemo::registrationCode()
{
    Fixture f;
    const int before = f.ws().registrationCodes.size();
    const Result<QJsonObject> issued
        = awaitTask(f.c().devices()->createRegistrationCode(QStringLiteral("Neuer PC")));
    QVERIFY(issued.ok());
    // After the prefix come three pairs, each a digit from 0 to 7 and then a digit or capital
    // letter, and another dash. What follows is left open.
    QVERIFY(QRegularExpression(QStringLiteral("^TZR-[0-7][0-9A-Z][0-7][0-9A-Z][0-7][0-9A-Z]-"))
                .match(str(issued.value(), "code"))
                .hasMatch());
    QCOMPARE(f.ws().registrationCodes.size(), before + 1);
    const QJsonObject listed = f.ws().registrationCodes.first().toObject();
    QCOMPARE(Records::id(listed), Records::id(issued.value()));
    QCOMPARE(str(listed, "prefix"), str(issued.value(), "prefix"));
    QCOMPARE(str(listed, "expires_at"), str(issued.value(), "expires_at"));
    QCOMPARE(str(listed, "desired_device_name"), QStringLiteral("Neuer PC"));
    QCOMPARE(str(listed, "status"), QStringLiteral("pending"));
    // isNull() is false for a missing key, so used_at and revoked_at have to be present with the
    // value null.
    QVERIFY(listed.value(QLatin1String("used_at")).isNull());
    QVERIFY(listed.value(QLatin1String("revoked_at")).isNull());
    // The list keeps the prefix to tell codes apart but not the full code, which exists just in
    // the returned value.
    QVERIFY(!listed.contains(QLatin1String("code")));
    // The full code is given back to the dialog only; no toast.
    QVERIFY(f.c().toasts()->message().isEmpty());
}

// Started without the demo, so there is no Workspace. Issuing a code has to fail here, since its
// caller waits for a value that cannot be given.
void TestRootControllerDemo::registrationCodeWithoutWorkspace()
{
    Fixture f(QUrl(QStringLiteral("tessivo-control:/")));
    const Result<QJsonObject> issued
        = awaitTask(f.c().devices()->createRegistrationCode(QStringLiteral("PC")));
    QVERIFY(!issued.ok());
    QCOMPARE(issued.failure().message, QStringLiteral("Keine Organisation ausgewählt."));
    // Every other record action does nothing at all without a Workspace.
    QVERIFY(awaitTask(f.c().organization()->rename(QStringLiteral("x"))).ok());
    // The rename succeeded without creating anything: still no Workspace and no toast.
    QVERIFY(!f.c().workspace()->hasWorkspace());
    QVERIFY(f.c().toasts()->message().isEmpty());
}

// An unknown member is passed over without an error, unlike an unknown role, which is still
// written to a member that exists.
void TestRootControllerDemo::updateMemberWithoutMember()
{
    Fixture f;
    const WorkspacePtr before = f.c().workspace()->current();
    QVERIFY(
        awaitTask(f.c().organization()->updateMember(QStringLiteral("member-99"),
                                                     QStringLiteral("role-admin"), QStringLiteral("active")))
            .ok());
    // The same pointer as before, so no new Workspace was published for a change that did not
    // happen.
    QCOMPARE(f.c().workspace()->current(), before);
    QVERIFY(f.c().toasts()->message().isEmpty());
}

// share is what the user asked for, shareSheet whether the platform has a sheet. Asking without
// having one falls back to saving, with the same toasts as a plain save.
void TestRootControllerDemo::download_data()
{
    QTest::addColumn<bool>("share");
    QTest::addColumn<bool>("shareSheet");
    QTest::addColumn<bool>("dialogCancelled");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("writeFails");

    QTest::newRow("save") << false << false << false << "Bericht wurde lokal gespeichert." << true << false;
    // Cancelling the dialog is a decision and no error: no toast, no file, and the action still
    // ends ok.
    QTest::newRow("save cancelled") << false << false << true << "" << false << false;
    QTest::newRow("share without sheet saves")
        << true << false << false << "Bericht wurde lokal gespeichert." << true << false;
    QTest::newRow("share without sheet, cancelled") << true << false << true << "" << false << false;
    // With a sheet the document is handed over to it, and nothing goes through the saver.
    QTest::newRow("shared") << true << true << false << "Systemfreigabe wurde geöffnet." << false << false;
    // A failed write is a failed action: no success toast.
    QTest::newRow("save, write fails") << false << false << false << "" << false << true;
    QTest::newRow("share without sheet, write fails") << true << false << false << "" << false << true;
}

// Sets up the fakes from the row, downloads the first report and compares the result, the toast
// and what reached the saver or the sheet.
void TestRootControllerDemo::download()
{
    QFETCH(bool, share);
    QFETCH(bool, shareSheet);
    QFETCH(bool, dialogCancelled);
    QFETCH(QString, toast);
    QFETCH(bool, written);
    QFETCH(bool, writeFails);

    Fixture f(QUrl(QStringLiteral("tessivo-control:/?demo=1")), shareSheet);
    // A saver without a path behaves as if the dialog had been closed.
    if (dialogCancelled)
        f.saver->path.reset();
    // The saver still has its path here, so the failure comes from writing and not from choosing a
    // file.
    if (writeFails)
        f.saver->writeFailure = Failure::host(QStringLiteral(
            "Die Datei konnte nicht gespeichert werden: Auf dem Datenträger ist nicht genug Platz frei."));
    const QJsonObject report = f.ws().reports.first().toObject();
    const WorkspacePtr before = f.c().workspace()->current();
    // Only a failed write makes the action fail; the cancelled rows expect ok.
    QCOMPARE(awaitTask(f.c().reports()->download(report, share)).ok(), !writeFails);
    QCOMPARE(f.c().toasts()->message(), toast);
    // Downloading changes no record, so the Workspace stays the same object.
    QCOMPARE(f.c().workspace()->current(), before);
    QCOMPARE(f.saver->written.size(), written ? 1 : 0);
    // The document is made from the report's title, and its content is compared, not just the fact
    // that something was written.
    if (written)
        QCOMPARE(f.saver->written.cbegin().value(), Demo::demoReportDocument(str(report, "title")));
    // The one row that has a sheet also asks for sharing, so this column alone gives the expected
    // count.
    QCOMPARE(f.shareSheet->shared, shareSheet ? 1 : 0);
}

// Signing out removes both the query and the fragment from the start address. Were demo=1 to stay,
// starting again from that address would open the demo once more.
void TestRootControllerDemo::logoutDropsQuery()
{
    Fixture f(QUrl(QStringLiteral("tessivo-control:/?demo=1#x")));
    // Watches from after the start, so the single signal counted below belongs to the sign-out.
    QSignalSpy screens(f.c().session(), &Session::screenChanged);
    QVERIFY(awaitTask(f.c().session()->logout()).ok());
    QCOMPARE(f.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(!f.c().workspace()->hasWorkspace());
    QCOMPARE(f.c().session()->startAddress(), QUrl(QStringLiteral("tessivo-control:/")));
    // One change of screen, although the session, the Workspace and the address all change in this
    // step.
    QCOMPARE(screens.size(), 1);
    QVERIFY(f.transport.sent.isEmpty());
    // Reloading that address shows the sign-in screen.
    Fixture again(f.c().session()->startAddress());
    QCOMPARE(again.c().session()->screen(), Session::Screen::SignIn);
}

// Both links open a screen of their own before sign-in, with the token in the query.
void TestRootControllerDemo::logoutAfterALinkShowsTheSignInForm_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("reset") << QStringLiteral("tessivo-control:/reset-password?token=abc");
    QTest::newRow("verification") << QStringLiteral("tessivo-control:/verify-email?token=abc");
}

// A session begun on the screen a link opened ends on the plain sign-in form.
void TestRootControllerDemo::logoutAfterALinkShowsTheSignInForm()
{
    QFETCH(QString, link);
    // Braces are needed: with round ones this line would declare a function taking a QUrl named
    // link.
    Fixture f{QUrl(link)};
    // The demo is opened on top of the link's screen, so the session starts with the link still as
    // its address.
    f.c().session()->openDemo();
    QCOMPARE(f.c().session()->screen(), Session::Screen::Shell);
    QVERIFY(awaitTask(f.c().session()->logout()).ok());
    // The path goes as well as the query; a reset-password path left behind would bring its screen
    // back.
    QCOMPARE(f.c().session()->startAddress(), QUrl(QStringLiteral("tessivo-control:/")));
    // The actions can stay empty, as only the mode that follows from the address is read.
    const SignInViewModel signIn(SignInActions{}, f.c().session()->startAddress());
    QCOMPARE(signIn.mode(), SignInViewModel::Mode::Login);
}

// The demo accepts the call as a success and leaves everything in place: Workspace, page and
// toasts.
void TestRootControllerDemo::switchOrganizationDoesNothing()
{
    Fixture f;
    const WorkspacePtr before = f.c().workspace()->current();
    // Moves off the start page first, since a reset to Overview could not be seen otherwise.
    f.c().navigation()->navigate(Pages::Page::Reports);
    QVERIFY(awaitTask(f.c().session()->switchOrganization(QStringLiteral("other"))).ok());
    QCOMPARE(f.c().workspace()->current(), before);
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Reports);
    QVERIFY(f.c().toasts()->message().isEmpty());
    QVERIFY(f.transport.sent.isEmpty());
}

// The demo has no account to delete, so the password goes nowhere and the call ends as a sign-out.
void TestRootControllerDemo::deleteAccountSignsOut()
{
    Fixture f;
    // A page other than the start page, so that the last check can tell keeping it from resetting
    // it.
    f.c().navigation()->navigate(Pages::Page::Profile);
    QVERIFY(awaitTask(f.c().session()->deleteAccount(QStringLiteral("geheim"), true)).ok());
    QCOMPARE(f.c().session()->screen(), Session::Screen::SignIn);
    QVERIFY(f.transport.sent.isEmpty());
    // The demo flag has to leave the address here just as it does with an ordinary sign-out.
    QCOMPARE(f.c().session()->startAddress().query(), QString());
    // The page survives sign-out: a new session opens where the last one was.
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Profile);
}

void TestRootControllerDemo::passwordResetStaysLocal()
{
    Fixture f;
    // Saves a server address, so there would be somewhere to send the request to if the demo did
    // not hold it back.
    f.settings.saveServerAddress(QStringLiteral("https://tessivo.example.org/base"));
    QVERIFY(awaitTask(f.c().session()->requestPasswordReset()).ok());
    // The demo user's placeholder address never goes to a real server.
    QVERIFY(f.transport.sent.isEmpty());
    QCOMPARE(f.c().toasts()->message(), QStringLiteral("E-Mail zum Ändern des Passworts wurde angefordert."));
    QVERIFY(f.c().session()->isDemo());
}

// Shows that a toast's end is tied to that toast: a timer left over from an earlier one must not
// clear the text that replaced it.
void TestRootControllerDemo::laterToastGetsItsFullTime()
{
    Fixture f;
    Toasts *toasts = f.c().toasts();
    // The duration is read when a toast is shown, so each call below sets the time for the toast
    // that follows it.
    toasts->setDuration(50);
    QVERIFY(awaitTask(f.c().organization()->rename(QStringLiteral("Eins"))).ok());
    // The second toast stays for its own time, whatever the first one's was.
    toasts->setDuration(60 * 60 * 1000);
    // Replaces the first toast, whose 50 ms may still be running, with one that lasts an hour.
    QVERIFY(awaitTask(f.c().organization()->removeMember(QStringLiteral("member-02"))).ok());
    // Four times the first duration, so an old timer would have fired by now and emptied the
    // message.
    QTest::qWait(200);
    QCOMPARE(toasts->message(), QStringLiteral("Mitglied wurde entfernt."));
    // The same for the error toast.
    toasts->setDuration(50);
    // The error toast has its own text and its own time, so the same steps are repeated for it.
    toasts->showError(Failure::other(QStringLiteral("Erster Fehler")));
    toasts->setDuration(60 * 60 * 1000);
    toasts->showError(Failure::other(QStringLiteral("Zweiter Fehler")));
    QTest::qWait(200);
    QCOMPARE(toasts->error(), QStringLiteral("Zweiter Fehler"));

    // The close button removes a toast at once.
    toasts->close();
    QCOMPARE(toasts->message(), QString());
    toasts->closeError();
    QCOMPARE(toasts->error(), QString());
    // A shorter later toast goes after its own time.
    toasts->setDuration(50);
    // The hour-long time of the closed toast must not hold this one up either; it goes after about
    // 50 ms.
    QVERIFY(awaitTask(f.c().organization()->rename(QStringLiteral("Zwei"))).ok());
    QTRY_COMPARE(toasts->message(), QString());
}

// The demo has no agent that ever takes its waiting actions: they stay
// approvable for as long as the demo runs, long past their first window.
void TestRootControllerDemo::demoActionsStayOpen()
{
    Fixture f;
    // One hour ahead of the real time.
    const qint64 later = QDateTime::currentMSecsSinceEpoch() + 60 * 60 * 1000;
    // Moves the application's clock instead of waiting. The value is fixed in the lambda, so each
    // reading gives the same moment.
    f.c().clock()->setSource([later] { return later; });
    // Makes the clock take up the new source at once, without waiting for its next regular tick.
    f.c().clock()->tick();
    int waiting = 0;
    for (const QJsonValue &entry : f.ws().remoteActions) {
        const QJsonObject action = entry.toObject();
        const QString status = str(action, "status");
        // Finished and canceled actions are skipped, as their expiry no longer matters.
        if (status != QStringLiteral("pending_approval") && status != QStringLiteral("queued"))
            continue;
        ++waiting;
        // Measured against the moved clock, so an expiry that had merely been set a few minutes
        // past the start would fail.
        QVERIFY(Records::timestampMs(action, QLatin1StringView("expires_at")).value() > later);
    }
    // Makes sure the loop did check something; with no waiting action it would pass without a
    // single comparison.
    QCOMPARE(waiting, 2);
    // A finished action keeps its record as it was.
    const QJsonObject finished = firstWhere(f.ws().remoteActions, [](const QJsonObject &a) {
        return str(a, "status") == QStringLiteral("succeeded");
    });
    // Its expiry lies before the moved time, so the extension was given to the waiting actions and
    // not to all of them.
    QVERIFY(Records::timestampMs(finished, QLatin1StringView("expires_at")).value() < later);
}

// The demo's agent carries out what this console approved, one period later, and says so once.
void TestRootControllerDemo::approvedDemoActionIsCarriedOut()
{
    Fixture f;
    // Shortens the period of the live updates, so the action is carried out within the waiting
    // time of QTRY_COMPARE.
    f.c().live()->setPeriod(std::chrono::milliseconds(50));
    const QJsonObject pending = *Records::findById(f.ws().remoteActions, QStringLiteral("action-02"));
    // Fixes the starting point: the action has not been approved yet, so what follows is the
    // effect of this approval.
    QCOMPARE(str(pending, "status"), QStringLiteral("pending_approval"));
    // Taken before the approval on purpose. Afterwards action-02 is queued too, and this search
    // could find it instead.
    const QJsonObject untouched = firstWhere(f.ws().remoteActions, [](const QJsonObject &a) {
        return str(a, "status") == QStringLiteral("queued");
    });
    QVERIFY(awaitTask(f.c().remoteActions()->approve(pending)).ok());
    // The action is looked up anew in each round, because every change comes with a new Workspace.
    QTRY_COMPARE(str(*Records::findById(f.ws().remoteActions, QStringLiteral("action-02")), "status"),
                 QStringLiteral("succeeded"));
    // The notice can come a little after the status, so it gets a wait of its own.
    QTRY_COMPARE(f.notifier.titles.filter(QStringLiteral("Aktion abgeschlossen: ")).size(), 1);
    // 200 ms are four periods of 50 ms, enough for a second notice to show up if the action were
    // reported again.
    QTest::qWait(200);
    QCOMPARE(f.notifier.titles.filter(QStringLiteral("Aktion abgeschlossen: ")).size(), 1);
    // An action queued by someone else is not this console's to carry out.
    QCOMPARE(str(*Records::findById(f.ws().remoteActions, Records::id(untouched)), "status"),
             QStringLiteral("queued"));
    // The demo presents itself as connected although it talks to no server.
    QCOMPARE(f.c().live()->connection()->title(), QStringLiteral("Tessivo verbunden"));
}

void TestRootControllerDemo::errorToastForFailedAction()
{
    // Only a live call can fail; the demo raises the error toast for a code
    // requested without a Workspace after signing out.
    Fixture f;
    // Signing out takes the Workspace away, which is what makes the next call fail.
    QVERIFY(awaitTask(f.c().session()->logout()).ok());
    // Set before the error is raised, so that its toast lasts 50 ms and the last check does not
    // have to wait long.
    f.c().toasts()->setDuration(50);
    QVERIFY(!awaitTask(f.c().devices()->createRegistrationCode(QStringLiteral("PC"))).ok());
    QCOMPARE(f.c().toasts()->error(), QStringLiteral("Keine Organisation ausgewählt."));
    // The two kinds of toast are separate; an error does not show up as a confirmation.
    QVERIFY(f.c().toasts()->message().isEmpty());
    QTRY_COMPARE(f.c().toasts()->error(), QString());
}

// Keeps two values apart: the device id as it was selected, and the effective one, which names a
// device of this Workspace and is what the pages and the module toggle use.
void TestRootControllerDemo::navigation()
{
    Fixture f;
    // Counts the changes of the effective device from here on; the start itself is not included.
    QSignalSpy effective(f.c().navigation(), &Navigation::effectiveDeviceChanged);
    const QString first = Records::id(f.ws().devices.first().toObject());
    const QString second = Records::id(f.ws().devices.at(1).toObject());
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Overview);
    // Nothing is selected at the start, and the effective device is already the first one.
    QCOMPARE(f.c().navigation()->selectedDeviceId(), QString());
    QCOMPARE(f.c().navigation()->effectiveDeviceId(), first);

    // Changes the page and the selection in one call.
    f.c().navigation()->openDevice(second);
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Devices);
    QCOMPARE(f.c().navigation()->effectiveDeviceId(), second);
    // One signal for opening the device, so listeners do not reload twice.
    QCOMPARE(effective.size(), 1);
    // Selects without changing the page; the effective device goes from the second back to the
    // first, which makes the second signal.
    f.c().navigation()->select(first);
    QCOMPARE(f.c().navigation()->selectedDeviceId(), first);
    QCOMPARE(effective.size(), 2);
    f.c().navigation()->openAlerts();
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Alerts);
    f.c().navigation()->navigate(Pages::Page::Profile);
    QCOMPARE(f.c().navigation()->page(), Pages::Page::Profile);

    // A selection that names no device of this Workspace falls back to the
    // first device, for the page and the module toggle alike.
    f.c().navigation()->select(QStringLiteral("device-of-another-organisation"));
    // The unknown id is kept as the selection and replaced only when the effective device is
    // worked out.
    QCOMPARE(f.c().navigation()->effectiveDeviceId(), first);
    QCOMPARE(f.c().navigation()->selectedDeviceId(), QStringLiteral("device-of-another-organisation"));

    // The module toggle addresses the selected device even when it is not the first.
    f.c().navigation()->select(second);
    // Keeps the state from before the toggle, as the last line compares the new value with its
    // opposite.
    const QJsonObject module = f.ws().modulesOf(second).first().toObject();
    // Passes the module and the wanted state but no device; the action takes the device from the
    // navigation.
    QVERIFY(
        awaitTask(f.c().devices()->toggleModule(module, !module.value(QLatin1String("is_enabled")).toBool()))
            .ok());
    QCOMPARE(f.ws().modulesOf(second).first().toObject().value(QLatin1String("is_enabled")).toBool(),
             !module.value(QLatin1String("is_enabled")).toBool());
}

// Opening the demo from the sign-in screen has to give the same state as starting with demo=1,
// without a request.
void TestRootControllerDemo::demoFromSignIn()
{
    Fixture f(QUrl(QStringLiteral("tessivo-control:/")));
    QCOMPARE(f.c().session()->screen(), Session::Screen::SignIn);
    QSignalSpy screens(f.c().session(), &Session::screenChanged);
    f.c().session()->openDemo();
    QCOMPARE(f.c().session()->screen(), Session::Screen::Shell);
    QVERIFY(f.c().session()->isDemo());
    // The step from the sign-in screen to the shell is announced once.
    QCOMPARE(screens.size(), 1);
    QCOMPARE(f.c().workspace()->organizationName(), str(f.ws().organization, "name"));
    // The switcher is shown from two organizations on, since with one there is nothing to switch
    // to.
    QCOMPARE(f.c().workspace()->organizationSwitcherVisible(), f.ws().organizations.size() >= 2);
    // The demo comes with open alerts, which the acknowledge case of demoCases() relies on too.
    QVERIFY(f.c().workspace()->openAlertCount() > 0);
    QCOMPARE(f.c().workspace()->userInitials(), QStringLiteral("LH"));
    QVERIFY(f.transport.sent.isEmpty());
}

// Asks at the three moments where the watcher might be started: at the start, after an alert has
// changed and when the demo is opened a second time.
void TestRootControllerDemo::watcherNeverRuns()
{
    Fixture f;
    QVERIFY(!f.c().live()->alertWatcherRunning());
    // Takes the first alert whatever its status; what matters is that the list of alerts goes
    // through a change.
    QVERIFY(awaitTask(f.c().alerts()->acknowledge(f.ws().alerts.first().toObject())).ok());
    QVERIFY(!f.c().live()->alertWatcherRunning());
    QVERIFY(awaitTask(f.c().session()->logout()).ok());
    f.c().session()->openDemo();
    QVERIFY(!f.c().live()->alertWatcherRunning());
    // The alerts of the demo raise no notification, neither at the start nor after opening it
    // again.
    QCOMPARE(f.notifier.titles.size(), 0);
}

// Both starts have to be refused: without the demo nobody is signed in, and the demo does not
// count as a real session.
void TestRootControllerDemo::organizationCreationNeedsSession()
{
    for (const char *start : {"tessivo-control:/", "tessivo-control:/?demo=1"}) {
        Fixture f(QUrl(QString::fromLatin1(start)));
        const Result<void> created = awaitTask(f.c().session()->createOrganization(QStringLiteral("Neu")));
        QVERIFY(!created.ok());
        QCOMPARE(created.failure().message, QStringLiteral("Bitte melden Sie sich erneut an."));
        // The refusal comes before anything is sent.
        QVERIFY(f.transport.sent.isEmpty());
    }
}

// What QML receives: {ok, message, value}; message empty when the failure has none.
void TestRootControllerDemo::qmlOutcome()
{
    // Declared before the fixture, so the engine is still there when the fixture and its
    // controller are destroyed.
    QJSEngine engine;
    Fixture f;
    engine.globalObject().setProperty(QStringLiteral("outcomes"), engine.newArray());
    // The outer parentheses make this an expression, so evaluate() returns the function itself. It
    // appends each outcome to the global array, where the test reads it back.
    const QJSValue collect = engine.evaluate(QStringLiteral("(function (r) { outcomes.push(r); })"));
    QVERIFY(collect.isCallable());

    // The first call runs while the demo is open and yields a code; the second one below runs
    // after the sign-out and is refused. This gives one outcome of each kind.
    QmlOutcome::task(f.c().devices()->createRegistrationCode(QStringLiteral("PC"))).then(collect);
    QVERIFY(awaitTask(f.c().session()->logout()).ok());
    QmlOutcome::task(f.c().devices()->createRegistrationCode(QStringLiteral("PC"))).then(collect);
    // Waits for both callbacks, as then() does not promise to have called them by the time it
    // returns.
    QTRY_COMPARE(engine.evaluate(QStringLiteral("outcomes.length")).toInt(), 2);

    // Read back through the engine, so the test sees the object as a script would.
    const QVariantMap issued = engine.evaluate(QStringLiteral("outcomes[0]")).toVariant().toMap();
    QCOMPARE(issued.value(QStringLiteral("ok")).toBool(), true);
    // On success, value holds the issued record itself, with the full code in it.
    QVERIFY(issued.value(QStringLiteral("value"))
                .toMap()
                .value(QStringLiteral("code"))
                .toString()
                .startsWith(QStringLiteral("TZR-")));
    const QVariantMap refused = engine.evaluate(QStringLiteral("outcomes[1]")).toVariant().toMap();
    QCOMPARE(refused.value(QStringLiteral("ok")).toBool(), false);
    QCOMPARE(refused.value(QStringLiteral("message")).toString(),
             QStringLiteral("Keine Organisation ausgewählt."));
    // text() prefers the failure's own message, and the fallback is used just where that message
    // is empty.
    QCOMPARE(QmlOutcome::text(refused, QStringLiteral("Fallback")),
             QStringLiteral("Keine Organisation ausgewählt."));
    QCOMPARE(
        QmlOutcome::text(QVariantMap{{QStringLiteral("ok"), false}, {QStringLiteral("message"), QString()}},
                         QStringLiteral("Fallback")),
        QStringLiteral("Fallback"));
}

// The messages of the service, the address rules and the transport are shown as they are. Texts
// from the host are held back, and an empty message leaves nothing to show, so both give the
// fallback.
void TestRootControllerDemo::errorText_data()
{
    // The kind travels as a plain int and is cast back to the enum in errorText().
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("service message") << int(Failure::Kind::Api) << "Keine Berechtigung."
                                     << "Keine Berechtigung.";
    QTest::newRow("status text") << int(Failure::Kind::Api) << "Die Anfrage ist fehlgeschlagen (502)."
                                 << "Die Anfrage ist fehlgeschlagen (502).";
    QTest::newRow("address rule") << int(Failure::Kind::Address)
                                  << "Für entfernte Server ist eine HTTPS-Adresse erforderlich."
                                  << "Für entfernte Server ist eine HTTPS-Adresse erforderlich.";
    QTest::newRow("transport") << int(Failure::Kind::Transport) << "Keine Verbindung."
                               << "Keine Verbindung.";
    QTest::newRow("host command text is not shown") << int(Failure::Kind::Host) << "Tresor gesperrt."
                                                    << "Fallback";
    // The kind Other would not hide a text; here the fallback comes from the message being empty.
    QTest::newRow("no message") << int(Failure::Kind::Other) << ""
                                << "Fallback";
}

void TestRootControllerDemo::errorText()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const Failure failure{Failure::Kind(kind), message, 0, {}};
    // The leading colons are needed: inside this slot the plain name means the slot itself and not
    // the function under test.
    QCOMPARE(::errorText(failure, QStringLiteral("Fallback")), shown);
}

// Runs without a GUI application; the controller and its view models are driven here without any
// window.
QTEST_GUILESS_MAIN(TestRootControllerDemo)
#include "tst_rootcontroller_demo.moc"
