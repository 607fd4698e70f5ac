#pragma once

#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/Touched.h"
#include "app/core/WorkspaceStore.h"
#include "service/ApiClient.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class LiveUpdates;
class Navigation;
class ReportExport;

// The parts every action group works with.
struct ActionContext {
    Session &session;
    WorkspaceStore &store;
    Navigation &navigation;
    Toasts &toasts;
    ReportExport &reportExport;
    LiveUpdates &live; // follows what this console set under way
};

// Base of the record action groups (alerts, devices, remote actions,
// reports, organisation). An action calls the service while a client exists
// (live) or builds its record itself (demo); only after the answer does it
// change the newest Workspace of the organisation it started in, then
// confirms with a toast (also when another organisation is shown by then:
// the call succeeded). A failed service call changes nothing, raises the
// error toast and is returned unchanged; when its outcome is unknown, what it
// touched is read again from the service before the failure is returned.
//
// Every task is kept in a named local before it is awaited: g++ 12 destroys
// temporaries of a co_await expression (here the std::function arguments)
// twice.
class ActionGroup : public QObject
{
    Q_OBJECT

protected:
    ActionGroup(const ActionContext &context, QObject *parent);

    using Change = WorkspaceStore::Change;
    // A change for the record an action obtained.
    using RecordChange = std::function<Workspace(const Workspace &, const QJsonObject &)>;
    template<typename T>
    using Live = std::function<QCoro::Task<Result<T>>(ApiClient &)>;

    WorkspacePtr workspace() const { return m_context.store.current(); }
    QString organizationId() const { return m_context.store.organizationId(); }

    // The record of an action: from the service through `live` while a
    // client exists (a failure raises the error toast), else from `demo`.
    // `touched` (none for a request that changes nothing) is read again when
    // the outcome is unknown.
    template<typename T>
    static QCoro::Task<Result<T>> obtain(QPointer<ActionGroup> self, QString organizationId,
                                         std::optional<Touched> touched, Live<T> live,
                                         std::function<Result<T>()> demo)
    {
        // The client of the moment decides the branch; it stays alive for
        // the call even when the session ends meanwhile.
        const std::shared_ptr<ApiClient> client = self->m_context.session.client();
        if (!client)
            co_return demo();
        Result<T> answer = co_await live(*client);
        // No error toast once the shell is gone (signed out meanwhile).
        if (self && !answer.ok() && self->m_context.store.hasWorkspace()) {
            self->m_context.toasts.showError(answer.failure());
            if (answer.failure().outcomeUnknown && touched) {
                QCoro::Task<> reading = readAgain(self, client, organizationId, *touched);
                co_await std::move(reading);
            }
        }
        co_return answer;
    }

    // Applies a change to the newest Workspace of the organisation and shows
    // the toast (none when empty) while there is a Workspace.
    void confirm(const QString &organizationId, const Change &change, const QString &toast);
    // An action that yields one record: `obtain` it, then apply `change` for
    // it with the toast `toastFor` it.
    // `obtained` (if any) is told the record once it is in place.
    QCoro::Task<Result<void>> recordAction(QString organizationId, Touched touched, Live<QJsonObject> live,
                                           std::function<Result<QJsonObject>()> demo, RecordChange change,
                                           std::function<QString(const QJsonObject &)> toastFor,
                                           std::function<void(const QJsonObject &)> obtained = {});
    // An action without a record (demo: always done): the same with a fixed change.
    QCoro::Task<Result<void>> plainAction(QString organizationId, Touched touched, Live<void> live,
                                          Change change, QString toast);

    const ActionContext m_context;

private:
    // Reads `touched` again (with the access token at hand) and puts it into
    // the organisation's newest Workspace; a failed read leaves it as it was.
    static QCoro::Task<> readAgain(QPointer<ActionGroup> self, std::shared_ptr<ApiClient> client,
                                   QString organizationId, Touched touched);
};

// Small pieces the action groups build their changes from.
namespace ActionChanges {

// The current time as the console writes it.
QString now();
// A list edit of the Workspace as a change.
WorkspaceStore::Change editing(QJsonArray Workspace::*list,
                               std::function<QJsonArray(const QJsonArray &)> edit);
// The obtained record in place of the entry with `id`.
std::function<Workspace(const Workspace &, const QJsonObject &)> replacing(QJsonArray Workspace::*list,
                                                                           QString id);
// The same, keyed by the obtained record's own id.
std::function<Workspace(const Workspace &, const QJsonObject &)> replacingRecord(QJsonArray Workspace::*list);
// The obtained record put first.
std::function<Workspace(const Workspace &, const QJsonObject &)> prepending(QJsonArray Workspace::*list);
std::function<QString(const QJsonObject &)> fixedToast(QString text);

template<typename T>
Result<void> withoutValue(const Result<T> &outcome)
{
    return outcome.ok() ? Result<void>() : Result<void>(outcome.failure());
}

} // namespace ActionChanges
