/*
 * Carries an action from its call to the changed Workspace: recordAction and plainAction wait for
 * obtain, stop on failure, and otherwise give confirm a change to apply and a toast to show. The
 * functions in ActionChanges build such changes by copying the Workspace they are given and
 * editing one list, so the result rests on the state at the time of the answer, not at the start.
 * Each coroutine checks its QPointer after the await, because the group may be deleted while it
 * waits.
 */
#include "app/core/ActionGroup.h"

#include "app/core/RecordEdits.h"
#include "service/Records.h"

#include <QDateTime>

ActionGroup::ActionGroup(const ActionContext &context, QObject *parent) : QObject(parent), m_context(context)
{
}

void ActionGroup::confirm(const QString &organizationId, const Change &change, const QString &toast)
{
    // Signed out meanwhile: the shell and its toast are gone.
    if (!m_context.store.hasWorkspace())
        return;
    // Another organisation shown by now keeps its Workspace, but the call
    // succeeded and says so.
    m_context.store.applyFor(organizationId, change);
    if (!toast.isEmpty())
        m_context.toasts.show(toast);
}

QCoro::Task<> ActionGroup::readAgain(QPointer<ActionGroup> self, std::shared_ptr<ApiClient> client,
                                     QString organizationId, Touched touched)
{
    // Never by a refresh: when it was the renewal whose answer was lost, its
    // token is spent, and a second renewal with it would end the session.
    QCoro::Task<Result<QJsonValue>> request = client->request(touched.path, {}, false);
    const Result<QJsonValue> answer = co_await std::move(request);
    // A failed read ends without a toast: obtain has already shown the error of the action that
    // led here.
    if (!self || !answer)
        co_return;
    const QJsonValue data = answer.value();
    self->m_context.store.applyFor(
        organizationId, [touched, data](const Workspace &current) { return touched.put(current, data); });
}

QCoro::Task<Result<void>> ActionGroup::recordAction(QString organization, Touched touched,
                                                    Live<QJsonObject> live,
                                                    std::function<Result<QJsonObject>()> demo,
                                                    RecordChange change,
                                                    std::function<QString(const QJsonObject &)> toastFor,
                                                    std::function<void(const QJsonObject &)> obtained)
{
    // Guards the time after the await: `this` may be used again only once `self` has been checked.
    QPointer<ActionGroup> self(this);
    QCoro::Task<Result<QJsonObject>> answerTask
        = obtain<QJsonObject>(self, organization, std::move(touched), std::move(live), std::move(demo));
    const Result<QJsonObject> answer = co_await std::move(answerTask);
    // If the group is gone, a success is still returned as one, though no change or toast follows.
    // A failure keeps its details, so callers can still read outcomeUnknown.
    if (!self || !answer)
        co_return ActionChanges::withoutValue(answer);
    const QJsonObject record = answer.value();
    // The toast text is built before confirm runs, even if confirm then finds no Workspace and
    // shows nothing.
    confirm(
        organization, [change, record](const Workspace &current) { return change(current, record); },
        toastFor(record));
    // Also runs when confirm returned early because no Workspace was left, so a callback must not
    // count on one.
    if (obtained)
        obtained(record);
    co_return {};
}

QCoro::Task<Result<void>> ActionGroup::plainAction(QString organization, Touched touched, Live<void> live,
                                                   Change change, QString toast)
{
    QPointer<ActionGroup> self(this);
    // Without a client the demo function succeeds at once, and the change below is then made
    // locally with no request.
    QCoro::Task<Result<void>> answerTask = obtain<void>(self, organization, std::move(touched),
                                                        std::move(live), [] { return Result<void>(); });
    const Result<void> answer = co_await std::move(answerTask);
    if (!self || !answer)
        co_return answer;
    confirm(organization, change, toast);
    co_return {};
}

namespace ActionChanges {

QString now() { return Records::writeTimestampMs(QDateTime::currentMSecsSinceEpoch()); }

WorkspaceStore::Change editing(QJsonArray Workspace::*list,
                               std::function<QJsonArray(const QJsonArray &)> edit)
{
    // The member pointer picks the list, for example &Workspace::alerts; everything else in the
    // copy stays as in `current`.
    return [list, edit](const Workspace &current) {
        Workspace next = current;
        next.*list = edit(current.*list);
        return next;
    };
}

std::function<Workspace(const Workspace &, const QJsonObject &)> replacing(QJsonArray Workspace::*list,
                                                                           QString id)
{
    return [list, id](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        // Searches by the id fixed when the change was built, whatever id the record itself
        // carries.
        next.*list = RecordEdits::replaced(current.*list, id, record);
        return next;
    };
}

std::function<Workspace(const Workspace &, const QJsonObject &)> replacingRecord(QJsonArray Workspace::*list)
{
    return [list](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        // The id is read from the answer when the change runs, so the caller needs none
        // beforehand.
        next.*list = RecordEdits::replaced(current.*list, Records::id(record), record);
        return next;
    };
}

std::function<Workspace(const Workspace &, const QJsonObject &)> prepending(QJsonArray Workspace::*list)
{
    return [list](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        next.*list = RecordEdits::prepended(current.*list, record);
        return next;
    };
}

std::function<QString(const QJsonObject &)> fixedToast(QString text)
{
    // Ignores the record, which lets a constant text serve as recordAction's `toastFor`.
    return [text](const QJsonObject &) { return text; };
}

} // namespace ActionChanges
