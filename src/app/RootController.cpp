#include "RootController.h"

#include "ApiClient.h"

#include <QUrlQuery>

namespace {
Failure notReady() { return Failure{Failure::Kind::Other, QStringLiteral("Die Aktion ist fehlgeschlagen."), 0, {}}; }
} // namespace

RootController::RootController(RootControllerServices services, QUrl startAddress, QObject *parent)
    : QObject(parent), m_services(services), m_startAddress(std::move(startAddress))
{
}

RootController::~RootController() = default;

QUrl RootController::defaultStartAddress() { return QUrl(QStringLiteral("tessivo-control:/")); }

QUrl RootController::startAddressFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return defaultStartAddress();
    const QString first = arguments.at(1);
    if (first == QLatin1String("--demo"))
        return QUrl(QStringLiteral("tessivo-control:/?demo=1"));
    return defaultStartAddress().resolved(QUrl(first));
}

QString RootController::screen() const
{
    if (m_workspace)
        return QStringLiteral("shell");
    if (m_client)
        return m_loading ? QStringLiteral("loading") : QStringLiteral("createOrganization");
    return QStringLiteral("signIn");
}

QString RootController::serverAddress() const { return {}; }
QString RootController::defaultServerAddress() const { return QStringLiteral(TESSIVO_DEFAULT_SERVER); }
QStringList RootController::navigationPages() const
{
    return {QStringLiteral("overview"), QStringLiteral("devices"), QStringLiteral("alerts"),
            QStringLiteral("actions"), QStringLiteral("reports")};
}
QString RootController::effectiveDeviceId() const { return m_selectedDeviceId; }
QString RootController::organizationId() const { return {}; }
QString RootController::organizationName() const { return {}; }
QVariantList RootController::organizations() const { return {}; }
int RootController::organizationIndex() const { return -1; }
bool RootController::organizationSwitcherVisible() const { return false; }
int RootController::openAlertCount() const { return 0; }
QString RootController::userDisplayName() const { return {}; }
QString RootController::userEmail() const { return {}; }
QString RootController::userInitials() const { return {}; }
QVariantMap RootController::user() const { return {}; }
bool RootController::alertWatcherRunning() const { return false; }

void RootController::onNavigate(const QString &page) { Q_UNUSED(page); }
void RootController::onOpenDevice(const QString &deviceId) { Q_UNUSED(deviceId); }
void RootController::onOpenAlerts() {}
void RootController::onSelect(const QString &deviceId) { Q_UNUSED(deviceId); }
void RootController::closeToast() {}
void RootController::closeErrorToast() {}
void RootController::onDemo() {}
QString RootController::errorText(const QVariantMap &outcome, const QString &fallback)
{
    const QString message = outcome.value(QStringLiteral("message")).toString();
    return message.isEmpty() ? fallback : message;
}

#define STUB_VOID co_return notReady();
QCoro::Task<Result<void>> RootController::onModuleToggle(QJsonObject, bool) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onAcknowledge(QJsonObject) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onUpdateMember(QString, QString, QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onInviteMember(QString, QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onRevokeInvitation(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onRemoveMember(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onRename(QString) { STUB_VOID }
QCoro::Task<Result<QJsonObject>> RootController::onCreateRegistrationCode(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onRevokeRegistrationCode(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onGenerate(JsonBody) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onDownload(QJsonObject, bool) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onCreateSchedule(JsonBody) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onToggleSchedule(QJsonObject) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onCreateRemoteAction(JsonBody) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onApprove(QJsonObject) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onCancel(QJsonObject) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onLogin(QString, QString, QString) { STUB_VOID }
QCoro::Task<Result<QJsonObject>> RootController::onRegister(QString, QString, QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onForgotPassword(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onResetPassword(QString, QString) { STUB_VOID }
QCoro::Task<Result<QJsonObject>> RootController::onVerifyEmail(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onResendVerification(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onCreateOrganization(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onSwitchOrganization(QString) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onRequestPasswordReset() { STUB_VOID }
QCoro::Task<Result<void>> RootController::onLogout() { STUB_VOID }
QCoro::Task<Result<void>> RootController::onDeleteAccount(QString, bool) { STUB_VOID }
QCoro::Task<Result<void>> RootController::onSaveServer(std::optional<QString>) { STUB_VOID }
#undef STUB_VOID

template<typename T>
QCoro::Task<QVariant> RootController::toQml(QCoro::Task<Result<T>> task)
{
    const Result<T> result = co_await std::move(task);
    QVariantMap outcome;
    outcome.insert(QStringLiteral("ok"), result.ok());
    outcome.insert(QStringLiteral("message"), result.ok() ? QString() : QString());
    co_return outcome;
}

QCoro::QmlTask RootController::moduleToggle(const QVariantMap &module, bool enabled)
{
    return toQml(onModuleToggle(QJsonObject::fromVariantMap(module), enabled));
}
QCoro::QmlTask RootController::acknowledge(const QVariantMap &alert) { return toQml(onAcknowledge(QJsonObject::fromVariantMap(alert))); }
QCoro::QmlTask RootController::updateMember(const QString &m, const QString &r, const QString &s) { return toQml(onUpdateMember(m, r, s)); }
QCoro::QmlTask RootController::inviteMember(const QString &e, const QString &r) { return toQml(onInviteMember(e, r)); }
QCoro::QmlTask RootController::revokeInvitation(const QString &id) { return toQml(onRevokeInvitation(id)); }
QCoro::QmlTask RootController::removeMember(const QString &id) { return toQml(onRemoveMember(id)); }
QCoro::QmlTask RootController::rename(const QString &name) { return toQml(onRename(name)); }
QCoro::QmlTask RootController::createRegistrationCode(const QString &n) { return toQml(onCreateRegistrationCode(n)); }
QCoro::QmlTask RootController::revokeRegistrationCode(const QString &id) { return toQml(onRevokeRegistrationCode(id)); }
QCoro::QmlTask RootController::generate(const QVariantMap &) { return toQml(onGenerate({})); }
QCoro::QmlTask RootController::download(const QVariantMap &r, bool share) { return toQml(onDownload(QJsonObject::fromVariantMap(r), share)); }
QCoro::QmlTask RootController::createSchedule(const QVariantMap &) { return toQml(onCreateSchedule({})); }
QCoro::QmlTask RootController::toggleSchedule(const QVariantMap &s) { return toQml(onToggleSchedule(QJsonObject::fromVariantMap(s))); }
QCoro::QmlTask RootController::createRemoteAction(const QVariantMap &) { return toQml(onCreateRemoteAction({})); }
QCoro::QmlTask RootController::approve(const QVariantMap &a) { return toQml(onApprove(QJsonObject::fromVariantMap(a))); }
QCoro::QmlTask RootController::cancel(const QVariantMap &a) { return toQml(onCancel(QJsonObject::fromVariantMap(a))); }
QCoro::QmlTask RootController::login(const QString &e, const QString &p, const QString &m) { return toQml(onLogin(e, p, m)); }
QCoro::QmlTask RootController::registerAccount(const QString &e, const QString &p, const QString &d) { return toQml(onRegister(e, p, d)); }
QCoro::QmlTask RootController::forgotPassword(const QString &e) { return toQml(onForgotPassword(e)); }
QCoro::QmlTask RootController::resetPassword(const QString &t, const QString &p) { return toQml(onResetPassword(t, p)); }
QCoro::QmlTask RootController::verifyEmail(const QString &t) { return toQml(onVerifyEmail(t)); }
QCoro::QmlTask RootController::resendVerification(const QString &e) { return toQml(onResendVerification(e)); }
QCoro::QmlTask RootController::createOrganization(const QString &n) { return toQml(onCreateOrganization(n)); }
QCoro::QmlTask RootController::switchOrganization(const QString &id) { return toQml(onSwitchOrganization(id)); }
QCoro::QmlTask RootController::requestPasswordReset() { return toQml(onRequestPasswordReset()); }
QCoro::QmlTask RootController::logout() { return toQml(onLogout()); }
QCoro::QmlTask RootController::deleteAccount(const QString &p, bool d) { return toQml(onDeleteAccount(p, d)); }
QCoro::QmlTask RootController::saveServer(const QString &a) { return toQml(onSaveServer(a.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(a))); }
