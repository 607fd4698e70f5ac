// test-links: tessivo_host tessivo_views
// The console as the host builds it (same start-up as the executable, settings
// file from the command line, real transport, real Secret Service) against the
// reference service, driven through its window: sign in, switch organisation,
// sign out, and create the first organisation of an account without one.
// Tokens are compared, never printed.
#include "AwaitTask.h"
#include "ControllerParts.h"
#include "ReferenceService.h"
#include "Screenshots.h"
#include "SecretServiceEntry.h"
#include "TestPaths.h"
#include "WindowDriver.h"
#include "host/HostApplication.h"
#include "service/LocalSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "ViewPlugins.h"

namespace {

constexpr int LoadTimeoutMs = 30000;

} // namespace

class TestLiveSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The steps build on each other, in this order.
    void signInStoresRefreshTokenInSecretService();
    void switchingOrganisationKeepsThePage();
    void restartResumesTheSession();
    void restartWithRevokedTokenShowsTheForm();
    void signOutRemovesTheEntry();
    void accountWithoutOrganisationCreatesItsFirst();

private:
    RootController *controller() const { return m_host->controller(); }
    QQuickItem *item(const char *name) const { return m_driver->find(QLatin1String(name)); }
    bool shown(const char *name) const { return WindowDriver::shown(item(name)); }
    QString rememberedOrganization() const
    {
        return QSettings(m_settingsPath, QSettings::IniFormat)
            .value(LocalSettings::OrganizationIdKey)
            .toString();
    }
    // The stored token is the one the service holds valid for the account,
    // and no file of the console's own holds it.
    void checkStoredTokenBelongsTo(const char *email);
    // Ends the console and starts it anew, as a user closing and opening it.
    void restart();

    std::unique_ptr<ReferenceService> m_service;
    QTemporaryDir m_dir;
    QString m_settingsPath;
    std::unique_ptr<HostApplication> m_host;
    std::unique_ptr<WindowDriver> m_driver;
    QStringList m_toasts;
};

void TestLiveSession::initTestCase()
{
    if (const QString reason = liveWindowSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    HostApplication::applyLook();

    m_service = std::make_unique<ReferenceService>();
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    QVERIFY(m_dir.isValid());
    // Never over somebody's real entry: the test session's keyring starts empty.
    // The server address as the profile would have stored it.
    m_settingsPath = m_dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY2(SecretServiceEntry::count(m_settingsPath) == 0 && !SecretServiceEntry::lookup(m_settingsPath),
             "the console already has a Secret Service entry; run under scripts/with-test-session");
    {
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        settings.setValue(LocalSettings::BackendUrlKey, m_service->baseUrl());
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // The executable's own command line: program name and the settings file.
    const HostOptions options = HostOptions::fromArguments(
        {QStringLiteral("tessivo-control"), QStringLiteral("--settings-file"), m_settingsPath});
    QCOMPARE(options.settingsFile, m_settingsPath);
    m_host = std::make_unique<HostApplication>(options);
    const Result<void> started = m_host->start();
    QVERIFY2(started.ok(), started.ok() ? "" : qPrintable(started.failure().message));
    m_driver = std::make_unique<WindowDriver>(m_host->window());
    QVERIFY(m_driver->bringUp());
    QCOMPARE(controller()->session()->serverAddress(), m_service->baseUrl());
    // Toasts stay while the checks look at them.
    controller()->toasts()->setDuration(60000);
    // Every confirmation the shell is given, however briefly it stands.
    connect(controller()->toasts(), &Toasts::messageChanged, this, [this] {
        if (!controller()->toasts()->message().isEmpty())
            m_toasts.append(controller()->toasts()->message());
    });
}

void TestLiveSession::cleanupTestCase()
{
    // Signed out, so that no entry stays behind; then the window and the
    // session go before the service they talk to.
    if (m_host && controller()->session()->isSignedIn())
        QVERIFY(awaitTask(controller()->session()->logout()).ok());
    m_driver.reset();
    m_host.reset();
    m_service.reset();
}

void TestLiveSession::checkStoredTokenBelongsTo(const char *email)
{
    QCOMPARE(SecretServiceEntry::count(m_settingsPath), 1);
    // Kept for the server that issued it.
    QCOMPARE(SecretServiceEntry::server(m_settingsPath), m_service->baseUrl());
    const std::optional<QString> stored = SecretServiceEntry::token(m_settingsPath);
    QVERIFY2(stored && stored->size() >= 32, "no refresh token in the Secret Service");
    const QStringList valid = m_service->refreshTokens(QLatin1String(email));
    QVERIFY2(valid.contains(*stored), "the stored refresh token is not the service's valid one");

    QFile settingsFile(m_settingsPath);
    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    QVERIFY2(!settingsFile.readAll().contains(stored->toUtf8()),
             "the refresh token was written to the settings file");
}

void TestLiveSession::signInStoresRefreshTokenInSecretService()
{
    QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), 10000);
    m_driver->type(item("emailFieldInput"), QLatin1String(ReferenceAccounts::ownerEmail));
    m_driver->type(item("passwordFieldInput"), QLatin1String(ReferenceAccounts::ownerPassword));
    m_driver->click(item("submitButton"));

    // The first load may show its progress; the shell is what counts.
    QTRY_VERIFY_WITH_TIMEOUT(shown("appShell"), LoadTimeoutMs);
    QVERIFY2(!shown("errorBox"), "the sign-in failed");
    QCOMPARE(controller()->session()->screen(), Session::Screen::Shell);
    QVERIFY(controller()->session()->isSignedIn());
    QCOMPARE(controller()->workspace()->organizationName(),
             QLatin1String(ReferenceAccounts::mainOrganizationName));
    QCOMPARE(item("profileEmail")->property("text").toString(), QLatin1String(ReferenceAccounts::ownerEmail));
    QCOMPARE(controller()->workspace()->current()->devices.size(), ReferenceAccounts::defaultMainDevices);
    QCOMPARE(rememberedOrganization(), QLatin1String(ReferenceAccounts::mainOrganizationId));
    // Three organisations: the switcher stands, the loaded one selected.
    QVERIFY(shown("organizationSwitcher"));
    QCOMPARE(item("organizationSelect")->property("displayText").toString(),
             QLatin1String(ReferenceAccounts::mainOrganizationName));

    checkStoredTokenBelongsTo(ReferenceAccounts::ownerEmail);

    QTRY_VERIFY(shown("overviewPage"));
    const QImage image = m_driver->grab(600);
    QVERIFY(image.save(Screenshots::path(QStringLiteral("live-shell.png"))));
    QVERIFY(Screenshots::distinctColours(image) > 50);
}

void TestLiveSession::switchingOrganisationKeepsThePage()
{
    QVERIFY(shown("appShell"));
    m_driver->click(item("nav_devices"));
    QTRY_VERIFY(shown("devicesPage"));
    m_toasts.clear();

    const QString target = QStringLiteral("Kanzlei Hartmann");
    QQuickItem *select = item("organizationSelect");
    m_driver->click(select);
    // Opened, the list lays out its entries on the next turns of the event
    // loop; a user's short pause before choosing covers that.
    QObject *list = select->property("popup").value<QObject *>();
    QVERIFY(list);
    QTRY_VERIFY(list->property("opened").toBool());
    QTest::qWait(100);
    QQuickItem *entry = m_driver->findButton(target);
    QVERIFY(entry);
    m_driver->click(entry);

    const QString toast = QStringLiteral("Organisation gewechselt: ") + target;
    QTRY_VERIFY_WITH_TIMEOUT(m_toasts.contains(toast), LoadTimeoutMs);
    QVERIFY(shown("toast"));
    QCOMPARE(item("toast")->property("message").toString(), toast);
    QCOMPARE(controller()->workspace()->organizationId(),
             QLatin1String(ReferenceAccounts::secondOrganizationId));
    QCOMPARE(controller()->navigation()->page(), Pages::Page::Devices);
    QVERIFY(shown("devicesPage"));
    QCOMPARE(item("organizationSelect")->property("displayText").toString(), target);
    // The new organisation's first device is selected.
    const WorkspacePtr workspace = controller()->workspace()->current();
    QVERIFY(!workspace->devices.isEmpty());
    QCOMPARE(controller()->navigation()->selectedDeviceId(),
             workspace->devices.first()[QStringLiteral("id")].toString());
    QCOMPARE(rememberedOrganization(), QLatin1String(ReferenceAccounts::secondOrganizationId));
    // The session goes on with the same stored token.
    checkStoredTokenBelongsTo(ReferenceAccounts::ownerEmail);
}

void TestLiveSession::restart()
{
    m_driver.reset();
    m_host.reset();
    m_toasts.clear();
    const HostOptions options = HostOptions::fromArguments(
        {QStringLiteral("tessivo-control"), QStringLiteral("--settings-file"), m_settingsPath});
    m_host = std::make_unique<HostApplication>(options);
    const Result<void> started = m_host->start();
    QVERIFY2(started.ok(), started.ok() ? "" : qPrintable(started.failure().message));
    m_driver = std::make_unique<WindowDriver>(m_host->window());
    QVERIFY(m_driver->bringUp());
    controller()->toasts()->setDuration(60000);
}

void TestLiveSession::restartResumesTheSession()
{
    QVERIFY(controller()->session()->isSignedIn());
    restart();
    // Straight to the shell of the organisation shown last, without the form.
    bool formSeen = false;
    QTRY_VERIFY_WITH_TIMEOUT(
        (formSeen = formSeen || (shown("submitButton") && !shown("loadingScreen")), shown("appShell")),
        LoadTimeoutMs);
    QVERIFY2(!formSeen, "the sign-in form appeared before the resumed session");
    QVERIFY(controller()->session()->isSignedIn());
    QCOMPARE(controller()->workspace()->organizationId(),
             QLatin1String(ReferenceAccounts::secondOrganizationId));
    // The renewal rotated the token; the new one is stored.
    checkStoredTokenBelongsTo(ReferenceAccounts::ownerEmail);
}

void TestLiveSession::restartWithRevokedTokenShowsTheForm()
{
    m_service->revokeTokens(QLatin1String(ReferenceAccounts::ownerEmail));
    restart();
    QTRY_VERIFY_WITH_TIMEOUT(shown("submitButton"), LoadTimeoutMs);
    QVERIFY(!controller()->session()->isSignedIn());
    // A refused token is forgotten, without an error on the form.
    QVERIFY(!shown("errorBox"));
    QTRY_COMPARE(SecretServiceEntry::count(m_settingsPath), 0);

    // Signed in again for the steps that follow.
    m_driver->type(item("emailFieldInput"), QLatin1String(ReferenceAccounts::ownerEmail));
    m_driver->type(item("passwordFieldInput"), QLatin1String(ReferenceAccounts::ownerPassword));
    m_driver->click(item("submitButton"));
    QTRY_VERIFY_WITH_TIMEOUT(shown("appShell"), LoadTimeoutMs);
    // A page other than the first, which the next sessions keep.
    m_driver->click(item("nav_devices"));
    QTRY_VERIFY(shown("devicesPage"));
}

void TestLiveSession::signOutRemovesTheEntry()
{
    QVERIFY(controller()->session()->isSignedIn());
    // The profile page has no sign-out control yet: the controller's own
    // callback, as that control will call it.
    const Result<void> signedOut = awaitTask(controller()->session()->logout());
    QVERIFY2(signedOut.ok(), signedOut.ok() ? "" : qPrintable(signedOut.failure().message));

    QTRY_VERIFY_WITH_TIMEOUT(shown("signInScreen"), 10000);
    QVERIFY(!controller()->session()->isSignedIn());
    QVERIFY(!controller()->workspace()->hasWorkspace());
    QCOMPARE(SecretServiceEntry::count(m_settingsPath), 0);
    QVERIFY(!SecretServiceEntry::lookup(m_settingsPath));
    // The service revoked the session's refresh token as well.
    QVERIFY(m_service->refreshTokens(QLatin1String(ReferenceAccounts::ownerEmail)).isEmpty());
    // The remembered organisation outlives the session.
    QCOMPARE(rememberedOrganization(), QLatin1String(ReferenceAccounts::secondOrganizationId));
}

void TestLiveSession::accountWithoutOrganisationCreatesItsFirst()
{
    QVERIFY(shown("signInScreen"));
    m_driver->type(item("emailFieldInput"), QLatin1String(ReferenceAccounts::noOrganizationEmail));
    m_driver->type(item("passwordFieldInput"), QLatin1String(ReferenceAccounts::noOrganizationPassword));
    m_driver->click(item("submitButton"));

    QTRY_VERIFY_WITH_TIMEOUT(shown("organizationSetupScreen"), LoadTimeoutMs);
    QCOMPARE(controller()->session()->screen(), Session::Screen::CreateOrganization);
    QVERIFY(controller()->session()->isSignedIn());
    checkStoredTokenBelongsTo(ReferenceAccounts::noOrganizationEmail);

    const QString name = QStringLiteral("Neumann Labor");
    QQuickItem *input = item("organizationNameFieldInput");
    QTRY_VERIFY(input->hasActiveFocus()); // focused when the screen opens
    m_driver->type(input, name);
    QQuickItem *button = item("createOrganizationButton");
    QVERIFY(button->isEnabled());
    const QImage image = m_driver->grab();
    QVERIFY(image.save(Screenshots::path(QStringLiteral("live-organization-setup.png"))));
    QVERIFY(Screenshots::distinctColours(image) > 30);

    m_driver->click(button);
    QTRY_VERIFY_WITH_TIMEOUT(shown("appShell"), LoadTimeoutMs);
    QVERIFY2(!shown("errorBox"), "creating the organisation failed");
    QCOMPARE(controller()->workspace()->organizationName(), name);
    QCOMPARE(item("profileEmail")->property("text").toString(),
             QLatin1String(ReferenceAccounts::noOrganizationEmail));
    // One organisation: no switcher.
    QVERIFY(!shown("organizationSwitcher"));
    QVERIFY(!controller()->workspace()->organizationId().isEmpty());
    QCOMPARE(rememberedOrganization(), controller()->workspace()->organizationId());
    checkStoredTokenBelongsTo(ReferenceAccounts::noOrganizationEmail);
    // The page shown last is kept across the sessions.
    QCOMPARE(controller()->navigation()->page(), Pages::Page::Devices);
}

int main(int argc, char **argv)
{
    // The executable's start-up order: identity, application, look.
    HostApplication::setIdentity();
    // Without the test session's display the test skips; the application
    // still needs a platform to start.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestLiveSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livesession.moc"
