/*
 * Holds the session state behind the user interface and derives the visible screen, the device in
 * effect and the user's details from it. Setters that can affect derived values take a snapshot
 * with observe(), change their member and let notifyDerived() emit only what really differs. The
 * Workspace is never edited in place: a change builds a new one from the newest and swaps the
 * pointer. Setting the client or the Workspace also starts, restarts or clears the alert watcher.
 * A Workspace without a client is the demo.
 */
#include "RootController.h"

#include "AlertWatcher.h"
#include "ApiClient.h"
#include "DemoWorkspace.h"
#include "ErrorText.h"
#include "Formatters.h"
#include "LocalSettings.h"
#include "Records.h"

#include <QTimer>
#include <QUrlQuery>

namespace {

const QLatin1StringView Name{"name"};

// Only the exact value 1 counts: ?demo=1 opens the demo, ?demo=true does not.
bool isDemoAddress(const QUrl &address)
{
    return QUrlQuery(address).queryItemValue(QStringLiteral("demo"), QUrl::FullyDecoded) == QLatin1String("1");
}

} // namespace

// The demo Workspace is assigned directly and not through setWorkspace(), as nothing can be
// connected to the signals yet and the watcher has no client to ask.
RootController::RootController(RootControllerServices services, QUrl startAddress, QObject *parent)
    : QObject(parent), m_services(services), m_startAddress(std::move(startAddress)),
      m_watcher(new AlertWatcher(services.notifier, this))
{
    // The demo start decides only the first Workspace; later addresses do not.
    if (isDemoAddress(m_startAddress))
        m_workspace = std::make_shared<const Workspace>(Demo::assembleDemoWorkspace());
}

RootController::~RootController()
{
    // As a child object the watcher is deleted only in the QObject destructor, after this class's
    // members are gone. Stopping it here ends its run while they still exist.
    m_watcher->stop();
}

QUrl RootController::defaultStartAddress() { return QUrl(QStringLiteral("tessivo-control:/")); }

QUrl RootController::startAddressFromArguments(const QStringList &arguments)
{
    // The first argument is the program itself, so a start address needs at least two entries.
    if (arguments.size() < 2)
        return defaultStartAddress();
    const QString first = arguments.at(1);
    if (first == QLatin1String("--demo"))
        return QUrl(QStringLiteral("tessivo-control:/?demo=1"));
    QUrl given(first, QUrl::StrictMode);
    if (!given.isValid())
        return defaultStartAddress();
    // Desktop links arrive as tessivo-control://verify-email?token=...: the
    // part after the slashes is the page, not a host.
    if (given.scheme() == defaultStartAddress().scheme() && !given.host().isEmpty()) {
        given.setPath(QLatin1Char('/') + given.host() + given.path());
        given.setHost(QString());
    }
    // A relative argument such as ?demo=1 is completed to tessivo-control:/?demo=1; an absolute
    // address of another scheme stays as given.
    return defaultStartAddress().resolved(given);
}

// --- state ---------------------------------------------------------------------

QString RootController::screen() const
{
    // The Workspace comes first, so loading again while one is shown does not replace the shell
    // with the loading screen.
    if (m_workspace)
        return QStringLiteral("shell");
    if (m_client)
        return m_loading ? QStringLiteral("loading") : QStringLiteral("createOrganization");
    return QStringLiteral("signIn");
}

QString RootController::serverAddress() const
{
    return m_client ? m_client->baseUrl() : m_services.settings.serverAddress();
}

QString RootController::defaultServerAddress() const { return LocalSettings::defaultServerAddress(); }

QStringList RootController::navigationPages() const
{
    return {QStringLiteral("overview"), QStringLiteral("devices"), QStringLiteral("alerts"),
            QStringLiteral("actions"), QStringLiteral("reports")};
}

QString RootController::effectiveDeviceId() const
{
    // Nothing to check the selection against yet, so it is reported as it stands.
    if (!m_workspace)
        return m_selectedDeviceId;
    // A selection left from another session or organisation names no device
    // here; the page then shows the first device, and the module toggle must
    // address that one, not a device of somewhere else.
    if (!m_selectedDeviceId.isEmpty() && Records::findById(m_workspace->devices, m_selectedDeviceId))
        return m_selectedDeviceId;
    if (!m_workspace->devices.isEmpty())
        return Records::id(m_workspace->devices.first().toObject());
    return {};
}

QString RootController::organizationId() const
{
    return m_workspace ? Records::id(m_workspace->organization) : QString();
}

QString RootController::organizationName() const
{
    return m_workspace ? Records::str(m_workspace->organization, Name) : QString();
}

QVariantList RootController::organizations() const
{
    QVariantList out;
    if (!m_workspace)
        return out;
    for (const QJsonObject &organization : Records::objects(m_workspace->organizations))
        out.append(QVariantMap{{QStringLiteral("id"), Records::id(organization)},
                               {QStringLiteral("name"), Records::str(organization, Name)}});
    return out;
}

int RootController::organizationIndex() const
{
    if (!m_workspace)
        return -1;
    const QString current = Records::id(m_workspace->organization);
    // The same filtered list that organizations() is built from, so the index fits it even if the
    // raw array held entries that are no objects. It is -1 when the loaded organisation is not
    // listed.
    const QList<QJsonObject> list = Records::objects(m_workspace->organizations);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (Records::id(list.at(i)) == current)
            return int(i);
    return -1;
}

bool RootController::organizationSwitcherVisible() const
{
    return m_workspace && m_workspace->organizations.size() >= 2;
}

int RootController::openAlertCount() const
{
    if (!m_workspace)
        return 0;
    int count = 0;
    for (const QJsonObject &alert : Records::objects(m_workspace->alerts))
        if (Records::str(alert, QLatin1StringView("status")) == QLatin1String("open"))
            ++count;
    return count;
}

QString RootController::userDisplayName() const
{
    return m_workspace ? Records::str(m_workspace->user, QLatin1StringView("display_name")) : QString();
}

QString RootController::userEmail() const
{
    return m_workspace ? Records::str(m_workspace->user, QLatin1StringView("email")) : QString();
}

QString RootController::userInitials() const { return Formatters::initials(userDisplayName()); }

QVariantMap RootController::user() const { return m_workspace ? m_workspace->user.toVariantMap() : QVariantMap(); }

bool RootController::alertWatcherRunning() const { return m_watcher->isRunning(); }

// --- changes of state ------------------------------------------------------------

RootController::Observed RootController::observe() const
{
    return {screen(), effectiveDeviceId(), isDemo(), isSignedIn(), serverAddress()};
}

void RootController::notifyDerived(const Observed &before)
{
    // Taken after the member has changed, so handlers of these signals already read the new state.
    const Observed after = observe();
    if (before.demo != after.demo || before.signedIn != after.signedIn)
        emit sessionChanged();
    if (before.serverAddress != after.serverAddress)
        emit serverAddressChanged();
    if (before.effectiveDevice != after.effectiveDevice)
        emit effectiveDeviceChanged();
    if (before.screen != after.screen)
        emit screenChanged();
}

void RootController::setWorkspace(WorkspacePtr workspace)
{
    // The snapshot has to come before the assignment; taken later it would equal the new state and
    // no derived signal would be sent.
    const Observed before = observe();
    m_workspace = std::move(workspace);
    // Sent on every call without comparing contents, since each change comes as a new object.
    emit workspaceChanged();
    notifyDerived(before);
    syncAlertWatcher();
}

void RootController::setClient(std::shared_ptr<ApiClient> client)
{
    if (client == m_client)
        return;
    const Observed before = observe();
    m_client = std::move(client);
    notifyDerived(before);
    syncAlertWatcher();
}

void RootController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    const Observed before = observe();
    m_loading = loading;
    // The counters start from zero both when a load begins and when it ends.
    m_loadingDone = 0;
    m_loadingStarted = 0;
    emit loadingProgressChanged();
    notifyDerived(before);
}

void RootController::setLoadingProgress(int done, int started)
{
    // Progress that arrives after loading has ended is ignored, so it cannot bring old counters
    // back.
    if (!m_loading || (done == m_loadingDone && started == m_loadingStarted))
        return;
    m_loadingDone = done;
    m_loadingStarted = started;
    emit loadingProgressChanged();
}

void RootController::setPage(const QString &page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

void RootController::setSelectedDevice(const QString &deviceId)
{
    if (deviceId == m_selectedDeviceId)
        return;
    // The selection can change without the effective device doing so: picking the first device
    // when none was selected emits selectedDeviceChanged only.
    const Observed before = observe();
    m_selectedDeviceId = deviceId;
    emit selectedDeviceChanged();
    notifyDerived(before);
}

void RootController::replaceStartAddress(const QUrl &address)
{
    if (address == m_startAddress)
        return;
    m_startAddress = address;
    emit startAddressChanged();
}

bool RootController::applyChange(std::function<Workspace(const Workspace &)> change)
{
    if (!m_workspace)
        return false;
    // Holders of the previous Workspace keep it unchanged; only the controller's pointer moves on.
    setWorkspace(std::make_shared<const Workspace>(change(*m_workspace)));
    return true;
}

bool RootController::applyChangeFor(const QString &organizationId,
                                    std::function<Workspace(const Workspace &)> change)
{
    // Guards changes that waited for an answer: false means the user signed out or switched
    // organisation meanwhile, and the change is dropped.
    if (!m_workspace || Records::id(m_workspace->organization) != organizationId)
        return false;
    return applyChange(std::move(change));
}

void RootController::endSession()
{
    // The Workspace goes before the client. The other way round there would briefly be a Workspace
    // without a client, which obtain() treats as the demo.
    setLoading(false);
    setWorkspace(nullptr);
    setClient(nullptr);
    // Reloading the address must not open the demo or a deep link again.
    replaceStartAddress(m_startAddress.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
}

// --- alert watcher ------------------------------------------------------------------

void RootController::syncAlertWatcher()
{
    // Runs exactly while a client and a Workspace exist; a new client or a
    // new organisation starts a new run (seeded from the new Workspace).
    if (!m_client || !m_workspace) {
        // Cleared only if there is something to clear, because this runs on each Workspace change
        // in the demo too.
        if (m_watcher->isRunning() || !m_watcher->statuses().isEmpty())
            m_watcher->clear();
        m_watchedClient.reset();
        m_watchedOrganizationId.clear();
        return;
    }
    const QString organization = Records::id(m_workspace->organization);
    // Needed because the watcher's own alerts come back here through applyChange() and
    // setWorkspace(); without this return each update would restart the run. A client that has
    // been destroyed locks to null and so never equals the current one.
    if (m_watcher->isRunning() && m_watchedClient.lock() == m_client && m_watchedOrganizationId == organization)
        return;
    m_watchedClient = m_client;
    m_watchedOrganizationId = organization;
    // The request function shares ownership of the client, whereas m_watchedClient only remembers
    // it weakly for the comparison above.
    const std::shared_ptr<ApiClient> client = m_client;
    QPointer<RootController> self(this);
    m_watcher->start([client, organization] { return client->listAlerts(organization); },
                     [self]() -> WorkspacePtr { return self ? self->m_workspace : nullptr; },
                     [self](const QJsonArray &alerts) {
                         if (!self)
                             return;
                         // Capturing the alerts by reference is fine here, since applyChange()
                         // calls the function before it returns. Only the alerts are exchanged;
                         // the rest comes from the newest Workspace.
                         self->applyChange([&alerts](const Workspace &current) {
                             Workspace next = current;
                             next.alerts = alerts;
                             return next;
                         });
                     });
}

// --- navigation and toasts ------------------------------------------------------------

void RootController::onNavigate(const QString &page) { setPage(page); }

void RootController::onOpenDevice(const QString &deviceId)
{
    // Selected before the page changes, so the devices page opens on the right device.
    setSelectedDevice(deviceId);
    setPage(QStringLiteral("devices"));
}

void RootController::onOpenAlerts() { setPage(QStringLiteral("alerts")); }

void RootController::onSelect(const QString &deviceId) { setSelectedDevice(deviceId); }

void RootController::onDemo()
{
    // Offered only on the sign-in screen; a live session never turns into the demo.
    if (m_client)
        return;
    setWorkspace(std::make_shared<const Workspace>(Demo::assembleDemoWorkspace()));
}

void RootController::showToast(const QString &text)
{
    m_toast = text;
    emit toastChanged();
    // Every toast has its own timer; an earlier one also removes a later toast.
    QTimer::singleShot(m_toastMs, this, [this] { closeToast(); });
}

void RootController::closeToast()
{
    // Several timers may be pending; those that fire after the toast is gone stop here and emit
    // nothing.
    if (m_toast.isEmpty())
        return;
    m_toast.clear();
    emit toastChanged();
}

void RootController::showErrorToast(const Failure &failure)
{
    // The leading :: is required, because the member errorText() would otherwise hide the free
    // function of the same name.
    m_errorToast = ::errorText(failure, QString::fromUtf8(ActionFailedText));
    emit errorToastChanged();
    // As with the plain toast, an earlier timer can close a later error.
    QTimer::singleShot(m_toastMs, this, [this] { closeErrorToast(); });
}

void RootController::closeErrorToast()
{
    if (m_errorToast.isEmpty())
        return;
    m_errorToast.clear();
    emit errorToastChanged();
}

QString RootController::errorText(const QVariantMap &outcome, const QString &fallback)
{
    // A missing `message` reads as an empty string, so it leads to the fallback just like an empty
    // one.
    const QString message = outcome.value(QStringLiteral("message")).toString();
    return message.isEmpty() ? fallback : message;
}
