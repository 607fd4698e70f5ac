#pragma once

#include "service/Workspace.h"
#include "service/WorkspaceLoader.h"

#include <QJsonValue>
#include <QString>
#include <functional>

// What a changing request may have changed on the service: where to read it
// again and how that answer goes into the Workspace. Read again when the
// request's outcome is unknown (the connection dropped after it went out), so
// that the screen shows what the service holds before the user repeats it.
struct Touched {
    QString path; // under the API prefix, with any query
    // The Workspace with the answer's `data` in place; an answer of the wrong
    // shape leaves it as it was.
    std::function<Workspace(const Workspace &, const QJsonValue &)> put;

    // One of the organisation's lists.
    static Touched list(const QString &organizationId, WorkspaceLoader::ChangedList list);
    // The modules of one device.
    static Touched modules(const QString &organizationId, const QString &deviceId);
    // The organisation record, from the account's organisation list.
    static Touched organization(const QString &organizationId);
};
