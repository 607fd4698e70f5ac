#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The demo organisation's account, organisation and shared lists (reports,
// schedule, remote actions, roles, members). Names and addresses are
// placeholders of the reserved example domain.
namespace Demo {

inline constexpr QLatin1StringView UserDisplayName{"Lena Hoffmann"};
inline constexpr QLatin1StringView UserEmail{"lena.hoffmann@norvale.example"};
// The owner's short login name on the demo machines (process table).
inline constexpr QLatin1StringView OwnerLogin{"lhoffmann"};

// `organization` of the Workspace and the only entry of `organizations`
// differ in their permissions: the views test the former, which opens the
// administration to the demo owner but offers no enrolment.
QJsonObject organizationRecord(qint64 timeBaseMs);
QJsonArray organizationList(qint64 timeBaseMs);
QJsonObject userRecord(qint64 timeBaseMs);

QJsonArray reportRecords(qint64 timeBaseMs);
QJsonArray reportScheduleRecords(qint64 timeBaseMs);
QJsonArray remoteActionRecords(qint64 timeBaseMs);
QJsonArray roleRecords();
QJsonArray memberRecords(qint64 timeBaseMs);

} // namespace Demo
