/*
 * Each action fixes its organization up front and hands the base class a request, the lists it
 * touches and a way to bring the workspace up to date. Toggling and revoking pass everything in
 * one call and await its result. Issuing a code takes two steps, because the caller needs the
 * answer itself: the code is obtained first, then the list is edited.
 */
#include "app/core/DeviceActions.h"

#include "app/core/Navigation.h"
#include "app/core/RecordEdits.h"
#include "demo/DemoBuilders.h"
#include "service/Records.h"

using namespace ActionChanges;

DeviceActions::DeviceActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) { }

QCoro::Task<Result<void>> DeviceActions::toggleModule(QJsonObject module, bool enabled)
{
    // Without a workspace nothing is sent and the result is a success, so no error reaches the
    // caller.
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    // Read before the first suspension: the request, the touched lists and the edit then mean the
    // same device, even if the operator moves to another one meanwhile.
    const QString device = m_context.navigation.effectiveDeviceId();
    const QString text = enabled ? tr("%1 wurde aktiviert.") : tr("%1 wurde deaktiviert.");
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::modules(organization, device),
        [=](ApiClient &client) { return client.updateModule(organization, device, module, enabled); },
        [=] {
            QJsonObject toggled = module;
            toggled.insert(QStringLiteral("is_enabled"), enabled);
            return toggled;
        },
        [device](const Workspace &current, const QJsonObject &record) {
            return RecordEdits::withModule(current, device, record);
        },
        fixedToast(text.arg(Records::str(module, QLatin1StringView("name")))));
    co_return co_await std::move(task);
}

QCoro::Task<Result<QJsonObject>> DeviceActions::createRegistrationCode(QString deviceName)
{
    if (!workspace()) {
        const Failure none = Failure::other(tr("Keine Organisation ausgewählt."));
        m_context.toasts.showError(none);
        co_return none;
    }
    const QString organization = organizationId();
    // This object can be destroyed while the answer is awaited. The pointer is then null, and the
    // coroutine returns the answer without touching a member.
    QPointer<ActionGroup> self(this);
    QCoro::Task<Result<QJsonObject>> answerTask = obtain<QJsonObject>(
        self, organization, Touched::list(organization, WorkspaceLoader::ChangedList::RegistrationCodes),
        [=](ApiClient &client) { return client.createRegistrationCode(organization, deviceName); },
        [] { return Demo::buildRegistrationCode(); });
    const Result<QJsonObject> answer = co_await std::move(answerTask);
    if (!self || !answer)
        co_return answer;
    const QJsonObject issued = answer.value();
    // Two records part ways here: the caller gets the issued one as it came, the list gets one
    // built from it with the device name and the current time.
    const QJsonObject listed = RecordEdits::registrationCodeRecord(issued, deviceName, now());
    confirm(organization,
            editing(&Workspace::registrationCodes,
                    [listed](const QJsonArray &list) { return RecordEdits::prepended(list, listed); }),
            {});
    co_return issued;
}

QCoro::Task<Result<void>> DeviceActions::revokeRegistrationCode(QString codeId)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = plainAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::RegistrationCodes),
        [=](ApiClient &client) { return client.revokeRegistrationCode(organization, codeId); },
        [codeId](const Workspace &current) {
            // Stamped when the change lands, as the service would.
            const QJsonObject revoked{{QStringLiteral("status"), QStringLiteral("revoked")},
                                      {QStringLiteral("revoked_at"), now()}};
            // The current workspace is const, so the change goes into a copy in which the list of
            // codes alone is replaced.
            Workspace next = current;
            next.registrationCodes = RecordEdits::patched(current.registrationCodes, codeId, revoked);
            return next;
        },
        tr("Aktivierungscode wurde widerrufen."));
    co_return co_await std::move(task);
}
