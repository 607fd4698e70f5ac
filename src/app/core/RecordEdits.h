#pragma once

#include "service/Workspace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Pure edits behind the record actions: the list changes every action applies
// to the newest Workspace. `now` is an ISO 8601 UTC timestamp
// (Records::writeTimestampMs).
namespace RecordEdits {

// --- lists -------------------------------------------------------------------
// The entry whose `id` equals `id` replaced by `record` (every such entry).
QJsonArray replaced(const QJsonArray &list, const QString &id, const QJsonObject &record);
// Only the `occurrence`-th entry (from 0) whose `id` equals `id` replaced: a
// list that repeats an id keeps its other entries (none when it has fewer).
QJsonArray replacedOccurrence(const QJsonArray &list, const QString &id, int occurrence,
                              const QJsonObject &record);
// `record` put first, or at the end. A list that holds the record already (a
// reload read it from the service) gets it replaced in place instead, so that
// an edit replayed onto a reloaded list never lists a record twice.
QJsonArray prepended(const QJsonArray &list, const QJsonObject &record);
QJsonArray appended(const QJsonArray &list, const QJsonObject &record);
// The entry whose `id` equals `id` with the given members set.
QJsonArray patched(const QJsonArray &list, const QString &id, const QJsonObject &members);
// The device's module whose `key` equals the result's `key` replaced by it; a
// missing entry counts as an empty list.
Workspace withModule(const Workspace &workspace, const QString &deviceId, const QJsonObject &module);

// The pending RegistrationCode listed for an IssuedRegistrationCode.
QJsonObject registrationCodeRecord(const QJsonObject &issued, const QString &deviceName, const QString &now);

} // namespace RecordEdits
