#include "app/core/RecordFollower.h"

#include "app/core/FollowedRecords.h"
#include "service/WorkspaceLoader.h"

using FollowedRecords::Kind;

RecordFollower::RecordFollower(WorkspaceStore &store, QObject *parent) : WorkspacePoller(store, parent) { }

QList<WorkspaceRead> RecordFollower::readsFor(const Workspace &workspace, int) const
{
    QList<WorkspaceRead> reads;
    for (const Kind kind : {Kind::Report, Kind::Action}) {
        const WorkspaceLoader::OrganizationList list = WorkspaceLoader::organizationList(
            kind == Kind::Report ? WorkspaceLoader::ChangedList::Reports
                                 : WorkspaceLoader::ChangedList::RemoteActions);
        if (FollowedRecords::anyUnderWay(kind, workspace.*list.member))
            reads.append(WorkspaceRead::list(list.path, list.member));
    }
    return reads;
}
