#pragma once

#include "app/core/WorkspacePoller.h"

// Follows reports and remote actions that are under way: while the newest
// Workspace holds one, every period asks the service for that list (the
// same query as the Workspace's load) and puts the answer in place. Nothing
// is asked while nothing is under way. An approval or a cancellation
// answered while a list was on its way is never undone by the older list.
class RecordFollower : public WorkspacePoller
{
    Q_OBJECT

public:
    explicit RecordFollower(WorkspaceStore &store, QObject *parent = nullptr);

protected:
    QList<WorkspaceRead> readsFor(const Workspace &workspace, int tick) const override;
};
