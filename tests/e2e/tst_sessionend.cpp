// test-links: tessivo_host tessivo_views
// A session the service no longer accepts, met through the window: the
// console leaves the shell for the sign-in form, with the account and why,
// instead of staying "connected" while every action fails.
#include "LiveConsole.h"
#include "SecretServiceEntry.h"
#include "app/core/LiveUpdates.h"
#include "app/core/WorkspaceStore.h"

#include <QJsonArray>
#include <QQmlExtensionPlugin>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

class TestSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedRenewalShowsTheForm();

private:
    std::unique_ptr<LiveConsole> m_console;
};

void TestSessionEnd::initTestCase()
{
    if (const QString reason = liveWindowSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    HostApplication::applyLook();
    m_console = std::make_unique<LiveConsole>(QStringList{u"--quiet"_s});
    QVERIFY2(m_console->ready(), qPrintable(m_console->startError()));
}

void TestSessionEnd::refusedRenewalShowsTheForm()
{
    LiveConsole &console = *m_console;
    const QString email = QString::fromLatin1(ReferenceAccounts::ownerEmail);
    QVERIFY(console.signIn(email, QString::fromLatin1(ReferenceAccounts::ownerPassword)));
    QVERIFY(SecretServiceEntry::lookup(console.settingsPath));
    console.driver->click(console.item(u"nav_alerts"_s));
    QTRY_VERIFY(console.shown(u"alertsPage"_s));
    QString id;
    for (const QJsonValue &alert : console.controller()->workspace()->current()->alerts)
        if (id.isEmpty() && alert[u"status"_s].toString() == u"open"_s)
            id = alert[u"id"_s].toString();
    QVERIFY(!id.isEmpty());
    QTRY_VERIFY(console.shown(u"acknowledge_"_s + id));

    // The service forgets the session (signed out elsewhere, say).
    console.service->revokeTokens(email);
    console.driver->click(console.item(u"acknowledge_"_s + id));

    QTRY_VERIFY_WITH_TIMEOUT(console.shown(u"signInScreen"_s), LiveConsole::LoadTimeoutMs);
    QTRY_VERIFY(console.shown(u"errorBox"_s));
    QCOMPARE(console.item(u"errorBox"_s)->property("text").toString(),
             u"Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."_s);
    QCOMPARE(console.item(u"emailFieldInput"_s)->property("text").toString(), email);
    QVERIFY(!console.controller()->session()->isSignedIn());
    QVERIFY(!console.controller()->live()->alertWatcherRunning());
    QVERIFY(!SecretServiceEntry::lookup(console.settingsPath));
    // One renewal was tried, and nothing after it.
    QCOMPARE(console.service->requests(u"POST"_s, u"/auth/refresh"_s).size(), 1);

    // Signing in again from the form as it stands goes straight on.
    console.driver->type(console.item(u"passwordFieldInput"_s),
                         QString::fromLatin1(ReferenceAccounts::ownerPassword));
    console.driver->click(console.item(u"submitButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(console.shown(u"appShell"_s), LiveConsole::LoadTimeoutMs);
    QVERIFY(console.controller()->live()->alertWatcherRunning());
}

LIVE_CONSOLE_TEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
