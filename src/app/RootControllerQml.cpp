// The QML face of the controller: every asynchronous callback as a QmlTask
// that resolves to {ok, message, value}.

#include "RootController.h"

#include "ErrorText.h"

#include <QJsonDocument>

namespace {

// Turns calls from QML into the controller's coroutines and their outcomes back into maps a view
// can read. A wrapper converts map arguments with `recordOf` or `bodyOf`, starts the matching
// `on...` action and hands its task to `toQml`, which waits for the result and builds the map.
// `valueOf` supplies the `value` entry for actions that yield a record. No state is kept here;
// session and Workspace change only inside the actions.
QVariant valueOf(const QJsonObject &record) { return record.toVariantMap(); }

// A QVariantMap iterates in key order, so the members are set sorted by name: a request written as
// {title, from} arrives as from, then title.
JsonBody bodyOf(const QVariantMap &map)
{
    JsonBody body;
    for (auto it = map.begin(); it != map.end(); ++it)
        body.set(it.key(), QJsonValue::fromVariant(it.value()));
    return body;
}

QJsonObject recordOf(const QVariantMap &map) { return QJsonObject::fromVariantMap(map); }

} // namespace

// Static, so nothing here touches the controller once the awaited action has finished. The
// definition is visible in this source file only, which is why the wrappers that use it live here
// too.
template<typename T>
QCoro::Task<QVariant> RootController::toQml(QCoro::Task<Result<T>> task)
{
    const Result<T> result = co_await std::move(task);
    QVariantMap outcome{{QStringLiteral("ok"), result.ok()}};
    // The leading `::` is needed: inside the class, plain `errorText` finds the static member
    // taking an outcome map and hides the free function.
    if (!result.ok())
        outcome.insert(QStringLiteral("message"), ::errorText(result.failure(), QString()));
    else
        outcome.insert(QStringLiteral("message"), QString());
    // For a void action this branch is not compiled, as there is no value to convert. The map then
    // has no `value` key, and neither has that of a failure.
    if constexpr (!std::is_void_v<T>) {
        if (result.ok())
            outcome.insert(QStringLiteral("value"), valueOf(result.value()));
    }
    co_return outcome;
}

QCoro::QmlTask RootController::moduleToggle(const QVariantMap &module, bool enabled)
{
    return toQml(onModuleToggle(recordOf(module), enabled));
}

QCoro::QmlTask RootController::acknowledge(const QVariantMap &alert) { return toQml(onAcknowledge(recordOf(alert))); }

QCoro::QmlTask RootController::updateMember(const QString &memberId, const QString &roleId, const QString &status)
{
    return toQml(onUpdateMember(memberId, roleId, status));
}

QCoro::QmlTask RootController::inviteMember(const QString &email, const QString &roleId)
{
    return toQml(onInviteMember(email, roleId));
}

QCoro::QmlTask RootController::revokeInvitation(const QString &invitationId)
{
    return toQml(onRevokeInvitation(invitationId));
}

QCoro::QmlTask RootController::removeMember(const QString &memberId) { return toQml(onRemoveMember(memberId)); }

QCoro::QmlTask RootController::rename(const QString &name) { return toQml(onRename(name)); }

QCoro::QmlTask RootController::createRegistrationCode(const QString &deviceName)
{
    return toQml(onCreateRegistrationCode(deviceName));
}

QCoro::QmlTask RootController::revokeRegistrationCode(const QString &codeId)
{
    return toQml(onRevokeRegistrationCode(codeId));
}

QCoro::QmlTask RootController::generate(const QVariantMap &reportRequest)
{
    return toQml(onGenerate(bodyOf(reportRequest)));
}

QCoro::QmlTask RootController::download(const QVariantMap &report, bool share)
{
    return toQml(onDownload(recordOf(report), share));
}

QCoro::QmlTask RootController::createSchedule(const QVariantMap &scheduleRequest)
{
    return toQml(onCreateSchedule(bodyOf(scheduleRequest)));
}

QCoro::QmlTask RootController::toggleSchedule(const QVariantMap &schedule)
{
    return toQml(onToggleSchedule(recordOf(schedule)));
}

QCoro::QmlTask RootController::createRemoteAction(const QVariantMap &actionRequest)
{
    return toQml(onCreateRemoteAction(bodyOf(actionRequest)));
}

QCoro::QmlTask RootController::approve(const QVariantMap &action) { return toQml(onApprove(recordOf(action))); }

QCoro::QmlTask RootController::cancel(const QVariantMap &action) { return toQml(onCancel(recordOf(action))); }

// Success does not imply a Workspace: an account without organisation also resolves to ok, and
// `screen` tells where to go.
QCoro::QmlTask RootController::login(const QString &email, const QString &password, const QString &mfaCode)
{
    return toQml(onLogin(email, password, mfaCode));
}

QCoro::QmlTask RootController::registerAccount(const QString &email, const QString &password,
                                               const QString &displayName)
{
    return toQml(onRegister(email, password, displayName));
}

QCoro::QmlTask RootController::forgotPassword(const QString &email) { return toQml(onForgotPassword(email)); }

QCoro::QmlTask RootController::resetPassword(const QString &token, const QString &newPassword)
{
    return toQml(onResetPassword(token, newPassword));
}

QCoro::QmlTask RootController::verifyEmail(const QString &token) { return toQml(onVerifyEmail(token)); }

QCoro::QmlTask RootController::resendVerification(const QString &email) { return toQml(onResendVerification(email)); }

// A failure may also come from the load after the creation, when the organisation already exists.
QCoro::QmlTask RootController::createOrganization(const QString &name) { return toQml(onCreateOrganization(name)); }

QCoro::QmlTask RootController::switchOrganization(const QString &organizationId)
{
    return toQml(onSwitchOrganization(organizationId));
}

QCoro::QmlTask RootController::requestPasswordReset() { return toQml(onRequestPasswordReset()); }

// The local session ends even when the request fails, so ok = false does not mean still signed in.
QCoro::QmlTask RootController::logout() { return toQml(onLogout()); }

QCoro::QmlTask RootController::deleteAccount(const QString &password, bool deleteOwnedOrganizations)
{
    return toQml(onDeleteAccount(password, deleteOwnedOrganizations));
}

// A blank address such as "  " becomes nullopt; any other text is passed untrimmed and normalised
// by the action. Since that action ends with a sign-out, a failure can arrive after the address
// was already stored.
QCoro::QmlTask RootController::saveServer(const QString &address)
{
    return toQml(onSaveServer(address.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(address)));
}
