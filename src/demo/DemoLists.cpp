/*
 * Supplies the demo's account, organisation and shared lists as ready JSON records. Each function
 * builds its records anew from constants, and times are offsets from the time base T. The lists
 * refer to one another by plain text identifiers: a report names a schedule, actions name members'
 * user ids, and members name roles. Nothing checks these links, so an identifier changed in one
 * list must be changed in the others too.
 */
#include "demo/DemoLists.h"

#include "demo/DemoDevices.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Demo {
namespace {

// Both organisation records come from here, so they share identity, role and age and can differ
// only in their permissions. The creation time is 31536000 s, or 365 days, before T.
QJsonObject organizationWith(qint64 T, const QStringList &permissions)
{
    return QJsonObject{
        {u"id"_s, OrganizationId},
        {u"name"_s, u"Norvale Operations"_s},
        {u"slug"_s, u"norvale-operations"_s},
        {u"is_active"_s, true},
        {u"created_at"_s, timeBefore(T, 31536000)},
        {u"role_key"_s, u"owner"_s},
        {u"role_name"_s, u"Owner"_s},
        {u"permissions"_s, QJsonArray::fromStringList(permissions)},
    };
}

// Writes an explicit JSON null, so the key stays in the record. An Undefined value would leave the
// key out, and a reader could no longer tell an empty field from an absent one.
const QJsonValue Null{QJsonValue::Null};

} // namespace

QJsonObject organizationRecord(qint64 T)
{
    // The demo user owns the organisation, so the administration is open to
    // her: the demo branches of the member and organisation changes are
    // reachable. Enrolment stays closed: the demo has no agent to enrol.
    return organizationWith(T,
                            {u"organization.read"_s, u"organization.manage"_s, u"organization.update"_s,
                             u"members.manage"_s, u"members.read"_s, u"members.invite"_s,
                             u"members.roles.update"_s, u"members.remove"_s, u"devices.read"_s,
                             u"devices.manage"_s});
}

QJsonArray organizationList(qint64 T)
{
    // This entry carries devices.enroll, which organizationRecord() leaves out, and lacks the
    // manage permissions granted there. Merging the two lists would change what the views offer.
    return QJsonArray{organizationWith(T,
                                       {u"organization.read"_s, u"organization.update"_s, u"members.read"_s,
                                        u"members.invite"_s, u"devices.read"_s, u"devices.enroll"_s})};
}

QJsonObject userRecord(qint64 T)
{
    // The account has the same age as the organisation, 365 days. The name and address constants
    // are used again for the first entry of memberRecords(), so the profile and the member list
    // show the same person.
    return QJsonObject{
        {u"id"_s, UserId},      {u"email"_s, UserEmail},        {u"display_name"_s, UserDisplayName},
        {u"is_active"_s, true}, {u"is_email_verified"_s, true}, {u"created_at"_s, timeBefore(T, 31536000)},
    };
}

QJsonArray reportRecords(qint64 T)
{
    // A report requested by hand: it has a creating user and no schedule. The times run in order,
    // with creation 1810 s and generation 1800 s before T, so it took 10 s to make. The period
    // starts 604800 s (7 days) back and ends at the moment of generation.
    const QJsonObject first{
        {u"id"_s, u"report-01"_s},
        {u"organization_id"_s, OrganizationId},
        {u"created_by_user_id"_s, UserId},
        {u"schedule_id"_s, Null},
        {u"device_id"_s, deviceId(0)},
        {u"kind"_s, u"device"_s},
        {u"title"_s, u"Mac Studio – Wochenbericht"_s},
        {u"status"_s, u"completed"_s},
        {u"starts_at"_s, timeBefore(T, 604800)},
        {u"ends_at"_s, timeBefore(T, 1800)},
        {u"parameters"_s, QJsonObject{}},
        {u"file_name"_s, u"mac-studio-wochenbericht.pdf"_s},
        {u"content_type"_s, u"application/pdf"_s},
        {u"file_size"_s, 184320},
        {u"checksum_sha256"_s, QString(64, u'a')},
        {u"generated_at"_s, timeBefore(T, 1800)},
        {u"expires_at"_s, timeAfter(T, 31536000)},
        {u"failure_message"_s, Null},
        {u"created_at"_s, timeBefore(T, 1810)},
        {u"updated_at"_s, timeBefore(T, 1800)},
    };
    // A report made by a schedule: the creating user is null and schedule_id must match the id in
    // reportScheduleRecords(). Creation at 86410 s and generation at 86390 s before T lie 20 s
    // apart. It expires 31449600 s (364 days) after T, which is 365 days after its period ended a
    // day before T.
    const QJsonObject second{
        {u"id"_s, u"report-02"_s},
        {u"organization_id"_s, OrganizationId},
        {u"created_by_user_id"_s, Null},
        {u"schedule_id"_s, u"schedule-01"_s},
        {u"device_id"_s, Null},
        {u"kind"_s, u"events"_s},
        {u"title"_s, u"Wöchentliche Ereignisübersicht"_s},
        {u"status"_s, u"completed"_s},
        {u"starts_at"_s, timeBefore(T, 604800)},
        {u"ends_at"_s, timeBefore(T, 86400)},
        {u"parameters"_s, QJsonObject{}},
        {u"file_name"_s, u"woechentliche-ereignisuebersicht.pdf"_s},
        {u"content_type"_s, u"application/pdf"_s},
        {u"file_size"_s, 126976},
        {u"checksum_sha256"_s, QString(64, u'b')},
        {u"generated_at"_s, timeBefore(T, 86390)},
        {u"expires_at"_s, timeAfter(T, 31449600)},
        {u"failure_message"_s, Null},
        {u"created_at"_s, timeBefore(T, 86410)},
        {u"updated_at"_s, timeBefore(T, 86390)},
    };
    // The list runs from the newest report to the older one; nothing here sorts it, so a new entry
    // has to be placed by hand.
    return QJsonArray{first, second};
}

QJsonArray reportScheduleRecords(qint64 T)
{
    // The title, kind and empty device match the second report, which names this schedule as its
    // source. A weekly run uses the weekday and leaves the day of the month null. The last run,
    // 86400 s before T, is also where that report's period ends.
    return QJsonArray{QJsonObject{
        {u"id"_s, u"schedule-01"_s},
        {u"organization_id"_s, OrganizationId},
        {u"created_by_user_id"_s, UserId},
        {u"device_id"_s, Null},
        {u"name"_s, u"Wöchentliche Ereignisübersicht"_s},
        {u"kind"_s, u"events"_s},
        {u"frequency"_s, u"weekly"_s},
        {u"timezone"_s, u"Europe/Berlin"_s},
        {u"period_days"_s, 7},
        {u"run_hour"_s, 7},
        {u"run_minute"_s, 0},
        {u"weekday"_s, 1},
        {u"day_of_month"_s, Null},
        {u"parameters"_s, QJsonObject{}},
        {u"is_enabled"_s, true},
        {u"next_run_at"_s, timeAfter(T, 345600)},
        {u"last_run_at"_s, timeBefore(T, 86400)},
        {u"created_at"_s, timeBefore(T, 2592000)},
        {u"updated_at"_s, timeBefore(T, 86400)},
    }};
}

QJsonArray remoteActionRecords(qint64 T)
{
    // Wraps the text in a QJsonValue so that past times and Null have the same type in the records
    // below. Future times call timeAfter() directly.
    const auto at = [T](double secondsAgo) { return QJsonValue(timeBefore(T, secondsAgo)); };
    // A finished action with its whole course filled in: created 1800 s before T, delivered after
    // 15 s, started after 17 s and completed after 22 s. The expiry at 1500 s before T is 300 s
    // after creation, the span ActionValidityMs sets for new actions. The uptime in the result
    // equals that of the device at position 3.
    const QJsonObject first{
        {u"id"_s, u"action-01"_s},
        {u"organization_id"_s, OrganizationId},
        {u"device_id"_s, deviceId(3)},
        {u"requested_by_user_id"_s, u"user-03"_s},
        {u"approved_by_user_id"_s, Null},
        {u"action_type"_s, u"diagnostics.collect"_s},
        {u"risk_level"_s, u"low"_s},
        {u"status"_s, u"succeeded"_s},
        {u"parameters"_s, QJsonObject{}},
        {u"reason"_s, u"Diagnosedaten für die Analyse einer Warnung erfassen"_s},
        {u"requires_approval"_s, false},
        {u"confirmation_received"_s, false},
        {u"expires_at"_s, at(1500)},
        {u"approved_at"_s, Null},
        {u"delivered_at"_s, at(1785)},
        {u"started_at"_s, at(1783)},
        {u"completed_at"_s, at(1778)},
        {u"delivery_attempts"_s, 1},
        {u"result"_s, QJsonObject{{u"process_count"_s, 184}, {u"uptime_seconds"_s, 1248600}}},
        {u"error_code"_s, Null},
        {u"error_message"_s, Null},
        {u"created_at"_s, at(1800)},
        {u"updated_at"_s, at(1778)},
    };
    // An action still waiting for approval, so approval, delivery, start, completion and result
    // are null and the attempts are 0. It was created 60 s before T and expires 240 s after it,
    // again 300 s in total. As T is fixed, that expiry passes once the console has run for four
    // minutes.
    const QJsonObject second{
        {u"id"_s, u"action-02"_s},
        {u"organization_id"_s, OrganizationId},
        {u"device_id"_s, deviceId(2)},
        {u"requested_by_user_id"_s, u"user-03"_s},
        {u"approved_by_user_id"_s, Null},
        {u"action_type"_s, u"service.restart"_s},
        {u"risk_level"_s, u"elevated"_s},
        {u"status"_s, u"pending_approval"_s},
        {u"parameters"_s, QJsonObject{{u"service_name"_s, u"tessivo-worker.service"_s}}},
        {u"reason"_s, u"Festgefahrenen Telemetrie-Worker kontrolliert neu starten"_s},
        {u"requires_approval"_s, true},
        {u"confirmation_received"_s, true},
        {u"expires_at"_s, timeAfter(T, 240)},
        {u"approved_at"_s, Null},
        {u"delivered_at"_s, Null},
        {u"started_at"_s, Null},
        {u"completed_at"_s, Null},
        {u"delivery_attempts"_s, 0},
        {u"result"_s, Null},
        {u"error_code"_s, Null},
        {u"error_message"_s, Null},
        {u"created_at"_s, at(60)},
        {u"updated_at"_s, at(60)},
    };
    // The step between the other two: approved but not delivered. User 02, the admin in
    // memberRecords(), approved it 20 s after user 03, the operator, had asked, so two different
    // people are involved. 90 s before T plus 210 s after it makes the same 300 s validity.
    const QJsonObject third{
        {u"id"_s, u"action-03"_s},
        {u"organization_id"_s, OrganizationId},
        {u"device_id"_s, deviceId(0)},
        {u"requested_by_user_id"_s, u"user-03"_s},
        {u"approved_by_user_id"_s, u"user-02"_s},
        {u"action_type"_s, u"agent.restart"_s},
        {u"risk_level"_s, u"elevated"_s},
        {u"status"_s, u"queued"_s},
        {u"parameters"_s, QJsonObject{}},
        {u"reason"_s, u"Agent nach einer Konfigurationsänderung neu starten"_s},
        {u"requires_approval"_s, true},
        {u"confirmation_received"_s, true},
        {u"expires_at"_s, timeAfter(T, 210)},
        {u"approved_at"_s, at(70)},
        {u"delivered_at"_s, Null},
        {u"started_at"_s, Null},
        {u"completed_at"_s, Null},
        {u"delivery_attempts"_s, 0},
        {u"result"_s, Null},
        {u"error_code"_s, Null},
        {u"error_message"_s, Null},
        {u"created_at"_s, at(90)},
        {u"updated_at"_s, at(70)},
    };
    return QJsonArray{first, second, third};
}

QJsonArray roleRecords()
{
    // The id is derived from the key, so "admin" becomes "role-admin". memberRecords() builds its
    // role_id in the same way, and a change to the prefix has to be made in both places.
    const auto role = [](const QString &key, const QString &name, const QStringList &permissions) {
        return QJsonObject{
            {u"id"_s, u"role-"_s + key},
            {u"organization_id"_s, OrganizationId},
            {u"key"_s, key},
            {u"name"_s, name},
            {u"is_system"_s, true},
            {u"permissions"_s, QJsonArray::fromStringList(permissions)},
        };
    };
    // The keys are what members refer to. The permissions here describe the roles as listed;
    // organizationRecord() holds its own list and does not read the owner's entry.
    return QJsonArray{
        role(u"owner"_s, u"Owner"_s,
             {u"organization.delete"_s, u"organization.transfer_ownership"_s, u"members.invite"_s,
              u"devices.enroll"_s, u"remote_actions.execute"_s}),
        role(u"admin"_s, u"Admin"_s,
             {u"organization.update"_s, u"members.invite"_s, u"devices.enroll"_s,
              u"remote_actions.execute"_s}),
        role(u"operator"_s, u"Operator"_s,
             {u"devices.read"_s, u"alerts.manage"_s, u"remote_actions.execute"_s, u"reports.generate"_s}),
        role(u"viewer"_s, u"Viewer"_s, {u"devices.read"_s, u"alerts.read"_s, u"reports.read"_s}),
    };
}

QJsonArray memberRecords(qint64 T)
{
    // The role name is passed in for each member rather than looked up in roleRecords(), so it is
    // a display text of its own. The link between the two lists is the role key.
    const auto member = [T](int n, const QString &name, const QString &email, const QString &roleKey,
                            const QString &roleName, const QString &status, double secondsAgo) {
        // Pads to two digits, so 3 gives "03" and the ids "member-03" and "user-03". The remote
        // actions use these user ids, which ties them to the numbers given below. A number with
        // three digits would keep its full length.
        const QString number = QString::number(n).rightJustified(2, u'0');
        return QJsonObject{
            {u"id"_s, u"member-"_s + number},
            {u"organization_id"_s, OrganizationId},
            {u"user_id"_s, u"user-"_s + number},
            {u"email"_s, email},
            {u"display_name"_s, name},
            {u"role_id"_s, u"role-"_s + roleKey},
            {u"role_key"_s, roleKey},
            {u"role_name"_s, roleName},
            {u"status"_s, status},
            {u"created_at"_s, timeBefore(T, secondsAgo)},
        };
    };
    // Ages fall down the list: 365, 210, 110 and 60 days. The last member is suspended, so the
    // list also shows a status other than active.
    return QJsonArray{
        member(1, UserDisplayName, UserEmail, u"owner"_s, u"Inhaber"_s, u"active"_s, 31536000),
        member(2, u"Jonas Weber"_s, u"jonas.weber@norvale.example"_s, u"admin"_s, u"Admin"_s, u"active"_s,
               18144000),
        member(3, u"Miriam Kraus"_s, u"miriam.kraus@norvale.example"_s, u"operator"_s, u"Operator"_s,
               u"active"_s, 9504000),
        member(4, u"Service Account"_s, u"service-account@norvale.example"_s, u"viewer"_s, u"Beobachter"_s,
               u"suspended"_s, 5184000),
    };
}

} // namespace Demo
