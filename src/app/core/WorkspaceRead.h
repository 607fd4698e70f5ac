#pragma once

#include "app/core/WorkspaceStore.h"
#include "service/Workspace.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ApiClient;
struct PeriodicRun;

// One part of the Workspace that a poller reads again: its path under the
// organisation and where its answer (a list of objects) goes.
struct WorkspaceRead {
    enum class Outcome { Failed, Stopped, Done };
    // A part whose answer is no list (a series): read and put by itself, with readInto's rules.
    using Reader = std::function<QCoro::Task<Outcome>(
        QPointer<WorkspaceStore> store, std::shared_ptr<ApiClient> client, QString organizationId,
        std::shared_ptr<const PeriodicRun> run)>;

    QString path;
    std::function<QJsonArray(const Workspace &)> take;
    std::function<void(Workspace &, const QJsonArray &)> put;
    Reader reader = nullptr; // instead of path, take and put where set

    // One of the Workspace's lists.
    static WorkspaceRead list(QString path, QJsonArray Workspace::*member);

    // Puts `answer`, read since `pending` began, into the newest Workspace of
    // the organisation, as a reload would: the record edits that landed while
    // it was on its way are replayed onto it, so an older answer never undoes
    // them. Whether the Workspace changed (not when the answer changes
    // nothing or another organisation is shown by then).
    static bool putAnswer(WorkspaceStore &store, const WorkspaceStore::PendingLoad &pending,
                          const QString &organizationId, const WorkspaceRead &read, const QJsonArray &answer);
    // Reads the part and puts the answer in with putAnswer's rules; nothing
    // changes when `run` has been stopped meanwhile.
    static QCoro::Task<Outcome> readInto(QPointer<WorkspaceStore> store, std::shared_ptr<ApiClient> client,
                                         QString organizationId, WorkspaceRead read,
                                         std::shared_ptr<const PeriodicRun> run);
};
