// test-links: tessivo_host tessivo_views
// The profile page against the reference service, through the real window:
// the administration's changes reach the service; saving a server address,
// "Abmelden" and deleting the account end the session there and in the
// Secret Service. Tokens are compared, never printed.
#include "AwaitTask.h"
#include "ControllerParts.h"
#include "ReferenceService.h"
#include "Screenshots.h"
#include "SecretServiceEntry.h"
#include "WindowDriver.h"
#include "app/pages/profile/AdministrationViewModel.h"
#include "host/HostApplication.h"
#include "service/LocalSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ViewPlugins.h"

namespace {

// Runs the real console window against a reference service started by the fixture, with its
// settings in a temporary directory. The slots act through the window driver on items found by
// object name. They read the outcome back from the controller's session and workspace, from the
// service's request log and token lists, and from the keyring entry that belongs to the settings
// path. All slots share one window: the sign-in slot leaves the administration open for the next
// three, saving the address ends that session, and the last two slots each sign in again.
constexpr int TimeoutMs = 20000;

} // namespace

class TestProfileLive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The steps build on each other, in this order.
    void signIn();
    void inviteAndRevoke();
    void memberChanges();
    void rename();
    void saveServerAddress();
    void signOutWithTheButton();
    void deleteAccount();

private:
    // Signs in with the form and opens the profile page's tab.
    void signInAndOpen(const QString &tab)
    {
        // A check that fails in this helper returns from the helper alone and the calling slot
        // carries on, so callers wait for the item they need on the tab themselves. The sign-in
        // screen has to be back first, as the previous slot may just have ended a session.
        QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), TimeoutMs);
        m_driver->type(item("emailFieldInput"), QLatin1String(ReferenceAccounts::ownerEmail));
        m_driver->type(item("passwordFieldInput"), QLatin1String(ReferenceAccounts::ownerPassword));
        click("submitButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown("appShell"), 30000);
        click("profileCard");
        QTRY_VERIFY(shown("profilePage"));
        click("profileTabs_" + tab);
    }
    // Empties the field as a user would (select all, delete) and types the text.
    void replaceText(const QString &name, const QString &text)
    {
        // The click gives the field the focus. The two key events go to the window, which hands
        // them to whichever item has the focus, so without the click another field could be
        // emptied.
        QQuickItem *field = item(name);
        QVERIFY2(field, qPrintable(name));
        m_driver->click(field);
        QTest::keyClick(m_host->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_host->window(), Qt::Key_Backspace);
        m_driver->type(field, text);
    }
    RootController *controller() const { return m_host->controller(); }
    // The invite dialog is a popup, found below the view that owns it.
    bool inviteOpen() const
    {
        // A missing view or dialog counts as closed. Waiting for the dialog to close therefore
        // proves something only after a wait has seen it open.
        QQuickItem *view = item(QStringLiteral("administrationView"));
        QObject *dialog = view ? view->findChild<QObject *>(QStringLiteral("inviteDialog")) : nullptr;
        return dialog && dialog->property("visible").toBool();
    }
    // Searches again on each call, so no pointer is kept to an item that a page change may have
    // destroyed.
    QQuickItem *item(const QString &name) const { return m_driver->find(name); }
    bool shown(const QString &name) const { return WindowDriver::shown(item(name)); }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        m_driver->click(target);
    }
    AdministrationViewModel *administration() const
    {
        // Null while the view is not on screen or its property holds another type. The sign-in
        // slot checks this once, before memberChanges() uses the result without a check.
        QQuickItem *view = item(QStringLiteral("administrationView"));
        return view ? view->property("viewModel").value<AdministrationViewModel *>() : nullptr;
    }
    // Reads the current workspace on each call, so a retrying check sees an update as soon as it
    // arrives. An unknown address gives an empty object, which memberChanges() takes as the sign
    // that the member is gone.
    QJsonObject member(const QString &email) const
    {
        for (const QJsonValue &m : controller()->workspace()->current()->members) {
            if (m[QStringLiteral("email")].toString() == email)
                return m.toObject();
        }
        return {};
    }
    // The position in the workspace's member array is also the number in the row's object names:
    // the third member gives 2 and so "memberRole_2". It is looked up again before each use,
    // because a changed list may move the row. Without a match it is -1.
    int memberRow(const QString &email) const
    {
        const QJsonArray members = controller()->workspace()->current()->members;
        for (int i = 0; i < members.size(); ++i) {
            if (members.at(i)[QStringLiteral("email")].toString() == email)
                return i;
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the driver goes before the host whose window it
    // uses, and the host before the service it talks to. Keep this order when adding members.
    std::unique_ptr<ReferenceService> m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<HostApplication> m_host;
    std::unique_ptr<WindowDriver> m_driver;
    // The keyring helper finds this run's entry by the settings path, so later slots need the same
    // path the host was started with.
    QString m_settingsPath;
};

void TestProfileLive::initTestCase()
{
    // A skip here also skips the test slots, but cleanupTestCase() still runs, with the pointers
    // below still null.
    if (const QString reason = liveWindowSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    HostApplication::applyLook();
    m_service = std::make_unique<ReferenceService>();
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    const QString settingsPath = m_dir.filePath(QStringLiteral("settings.ini"));
    m_settingsPath = settingsPath;
    // Later slots take a missing entry as proof that the session was removed, so there must be
    // none for this path at the start.
    QVERIFY2(!SecretServiceEntry::lookup(settingsPath),
             "run under scripts/with-test-session (empty keyring)");
    {
        // The inner scope matters: the destructor of QSettings writes the file, and the host must
        // find the service's address there when it starts.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(LocalSettings::BackendUrlKey, m_service->baseUrl());
    }
    m_host = std::make_unique<HostApplication>(HostOptions::fromArguments(
        {QStringLiteral("tessivo-control"), QStringLiteral("--settings-file"), settingsPath}));
    const Result<void> started = m_host->start();
    // The failure is read only when there is one, since the message argument may be evaluated even
    // if the check passes.
    QVERIFY2(started.ok(), started.ok() ? "" : qPrintable(started.failure().message));
    m_driver = std::make_unique<WindowDriver>(m_host->window());
    QVERIFY(m_driver->bringUp());
}

void TestProfileLive::cleanupTestCase()
{
    // The host is null if the set-up stopped early. A session left over from a failed step is
    // ended while the service can still answer, before the parts are taken down from the driver to
    // the service.
    if (m_host && controller()->session()->isSignedIn())
        std::ignore = awaitTask(controller()->session()->logout());
    m_driver.reset();
    m_host.reset();
    m_service.reset();
}

void TestProfileLive::signIn()
{
    signInAndOpen(QStringLiteral("organizations"));
    QTRY_VERIFY(shown("administrationView"));
    QVERIFY(administration());
}

void TestProfileLive::inviteAndRevoke()
{
    click("inviteMemberButton");
    QTRY_VERIFY(inviteOpen());
    m_driver->type(item("inviteEmailInput"), QStringLiteral("neu.kollege@example.test"));
    click("dialogSubmit");
    QTRY_VERIFY_WITH_TIMEOUT(!inviteOpen(), TimeoutMs);
    // Relies on the new invitation standing first in the list. No role was chosen in the dialog,
    // so the "viewer" checked below is the dialog's own default.
    const QJsonObject invited = controller()->workspace()->current()->invitations.first().toObject();
    QCOMPARE(invited[QStringLiteral("email")].toString(), QStringLiteral("neu.kollege@example.test"));
    QCOMPARE(invited[QStringLiteral("role_key")].toString(), QStringLiteral("viewer"));

    // Row 0 of the tab is the invitation just read from the front of the list.
    click("administrationTabs_invitations");
    click("invitationRevoke_0");
    // Revoking keeps the invitation in the list and changes its status, so the same first entry is
    // read again. Only the row's button disappears.
    QTRY_COMPARE_WITH_TIMEOUT(
        controller()->workspace()->current()->invitations.first()[QStringLiteral("status")].toString(),
        QStringLiteral("revoked"), TimeoutMs);
    QVERIFY(!shown("invitationRevoke_0"));
}

void TestProfileLive::memberChanges()
{
    click("administrationTabs_members");
    const QString ben = QLatin1String(ReferenceAccounts::operatorEmail);
    // Taken while he is still a member; the id is needed for the request path below.
    const QString benId = member(ben)[QStringLiteral("id")].toString();
    QString viewerRole;
    // Finds the role id by name, ignoring case, so both "Viewer" and "viewer" match. If several
    // names match, the last one wins.
    for (const QVariant &role : administration()->assignableRoles()) {
        if (role.toMap()
                .value(QStringLiteral("name"))
                .toString()
                .contains(QLatin1String("View"), Qt::CaseInsensitive))
            viewerRole = role.toMap().value(QStringLiteral("id")).toString();
    }
    QVERIFY(!viewerRole.isEmpty());
    // Another role from the row's list.
    click(QStringLiteral("memberRole_%1").arg(memberRow(ben)));
    // The list entry appears some time after the click, so the search itself is repeated and its
    // last result kept for the click that follows.
    QQuickItem *entry = nullptr;
    QTRY_VERIFY((entry = m_driver->findButton(QStringLiteral("Viewer"))));
    m_driver->click(entry);
    QTRY_COMPARE_WITH_TIMEOUT(member(ben)[QStringLiteral("role_id")].toString(), viewerRole, TimeoutMs);
    // The count covers the whole log so far, so it is taken before the status button changes the
    // same member again.
    QCOMPARE(m_service->requests(QStringLiteral("PATCH"), QStringLiteral("/members/") + benId).size(), 1);

    // Suspend and reactivate with the status button.
    const QString status = QStringLiteral("memberStatus_%1").arg(memberRow(ben));
    click(status);
    QTRY_COMPARE_WITH_TIMEOUT(member(ben)[QStringLiteral("status")].toString(), QStringLiteral("suspended"),
                              TimeoutMs);
    // The new status may be visible before the button accepts clicks again, and a click on a
    // disabled button would be lost.
    QTRY_VERIFY(item(status)->isEnabled());
    click(status);
    QTRY_COMPARE_WITH_TIMEOUT(member(ben)[QStringLiteral("status")].toString(), QStringLiteral("active"),
                              TimeoutMs);
    // Suspending and reactivating must leave the role chosen above untouched.
    QCOMPARE(member(ben)[QStringLiteral("role_id")].toString(), viewerRole);

    // Remove him.
    QTRY_VERIFY(item(QStringLiteral("memberRemove_%1").arg(memberRow(ben)))->isEnabled());
    click(QStringLiteral("memberRemove_%1").arg(memberRow(ben)));
    QTRY_VERIFY_WITH_TIMEOUT(member(ben).isEmpty(), TimeoutMs);
}

void TestProfileLive::rename()
{
    click("administrationTabs_settings");
    replaceText(QStringLiteral("organizationNameInput"), QStringLiteral("Norvale Betrieb"));
    click("saveOrganizationButton");
    // Waits for the name in the workspace, not in the field, which already shows the typed text
    // before anything is saved.
    QTRY_COMPARE_WITH_TIMEOUT(controller()->workspace()->organizationName(),
                              QStringLiteral("Norvale Betrieb"), TimeoutMs);
    QVERIFY(m_driver->grab().save(Screenshots::path(QStringLiteral("live-administration-settings.png"))));
}

void TestProfileLive::saveServerAddress()
{
    click("profileTabs_advanced");
    // The same service, written with a trailing slash: stored without it.
    replaceText(QStringLiteral("serverAddressInput"), m_service->baseUrl() + QLatin1Char('/'));
    click("saveServerButton");
    // Saving ends the session even though the address leads to the same service.
    QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), TimeoutMs);
    QVERIFY(!controller()->session()->isSignedIn());
    // Compared with the base address without the slash that was typed, which shows that it was
    // dropped before storing.
    QCOMPARE(controller()->session()->serverAddress(), m_service->baseUrl());
    QVERIFY(!SecretServiceEntry::lookup(m_settingsPath));
}

void TestProfileLive::signOutWithTheButton()
{
    signInAndOpen(QStringLiteral("account"));
    QTRY_VERIFY(shown("logoutButton"));
    // Read before signing out, because the entry is gone afterwards. A missing entry becomes an
    // empty string and fails the next check.
    const QString token = SecretServiceEntry::token(m_settingsPath).value_or(QString());
    QVERIFY(!token.isEmpty());
    // The service must list the token now; otherwise its absence at the end would not show that
    // signing out withdrew it.
    QVERIFY(m_service->refreshTokens(QLatin1String(ReferenceAccounts::ownerEmail)).contains(token));
    click("logoutButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), TimeoutMs);
    QVERIFY(!controller()->session()->isSignedIn());
    QVERIFY(!SecretServiceEntry::lookup(m_settingsPath));
    QVERIFY(!m_service->refreshTokens(QLatin1String(ReferenceAccounts::ownerEmail)).contains(token));
}

void TestProfileLive::deleteAccount()
{
    signInAndOpen(QStringLiteral("account"));
    QTRY_VERIFY(shown("deletionForm"));
    const QString token = SecretServiceEntry::token(m_settingsPath).value_or(QString());
    QVERIFY(!token.isEmpty());
    // She owns organisations, so they go with her account.
    click("deleteOwnedCheck");
    m_driver->type(item("deletionPasswordInput"), QLatin1String(ReferenceAccounts::ownerPassword));
    m_driver->type(item("deletionConfirmationInput"), QStringLiteral("delete"));
    // The button becomes usable only once the form is filled in, so the click has to wait for it.
    QTRY_VERIFY(item("deleteAccountButton")->isEnabled());
    click("deleteAccountButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), TimeoutMs);
    QVERIFY(!controller()->session()->isSignedIn());
    QVERIFY(!SecretServiceEntry::lookup(m_settingsPath));
    const QList<LoggedRequest> deleted
        = m_service->requests(QStringLiteral("DELETE"), QStringLiteral("/users/me"));
    QCOMPARE(deleted.size(), 1);
    // Compared as a JSON value: a missing key or the string "true" would fail, only the boolean
    // passes.
    QCOMPARE(QJsonDocument::fromJson(deleted.first().body)
                 .object()
                 .value(QStringLiteral("delete_owned_organizations")),
             QJsonValue(true));
    // Stricter than after a sign-out: no refresh token of the account may be left, not just the
    // one from this session.
    QVERIFY(m_service->refreshTokens(QLatin1String(ReferenceAccounts::ownerEmail)).isEmpty());
}

QTEST_MAIN(TestProfileLive)
#include "tst_profilelive.moc"
