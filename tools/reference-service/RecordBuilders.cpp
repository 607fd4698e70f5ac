/*
 * Builds the JSON objects for organisations, roles, members, invitations, alerts, reports,
 * registration codes and remote actions from plain values. Apart from completedReport(), which
 * stores its PDF in the organisation passed in, and setAlertStatus(), which edits the given alert,
 * the functions only return what they make. Times come in as milliseconds and go out as text
 * through TimeText::iso(). Role objects are needed first: roles() makes them, and member() and
 * invitation() copy their id and key.
 */
#include "RecordBuilders.h"

#include "ReportPdf.h"
#include "TimeText.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QUuid>

namespace Build {

// A version 5 UUID is a hash of namespace and name, so the same name gives the same id in every
// run, and records can refer to each other by working the id out again. Changing the namespace or
// the form of a name changes the ids made from it.
QString seedId(const QString &name)
{
    static const QUuid ns(QStringLiteral("{6f1c2b7e-2a4d-4c0b-9a55-3d1e0f7b8c21}"));
    return QUuid::createUuidV5(ns, name).toString(QUuid::WithoutBraces);
}

// Each role holds all permissions of the one before it and adds its own: viewer has 4, operator 8,
// admin 16 and owner 18. A permission added to the viewer list therefore reaches all four roles,
// and one added further down only the roles from there on.
QStringList rolePermissions(const QString &roleKey)
{
    const QStringList viewer{QStringLiteral("organization.read"), QStringLiteral("devices.read"),
                             QStringLiteral("alerts.read"), QStringLiteral("reports.read")};
    if (roleKey == QLatin1String("viewer"))
        return viewer;
    const QStringList operatorRole = viewer
        + QStringList{QStringLiteral("devices.manage"), QStringLiteral("alerts.manage"),
                      QStringLiteral("reports.generate"), QStringLiteral("remote_actions.execute")};
    if (roleKey == QLatin1String("operator"))
        return operatorRole;
    const QStringList admin = operatorRole
        + QStringList{QStringLiteral("organization.update"),  QStringLiteral("organization.manage"),
                      QStringLiteral("members.read"),         QStringLiteral("members.invite"),
                      QStringLiteral("members.roles.update"), QStringLiteral("members.remove"),
                      QStringLiteral("members.manage"),       QStringLiteral("devices.enroll")};
    if (roleKey == QLatin1String("admin"))
        return admin;
    return admin
        + QStringList{QStringLiteral("organization.delete"),
                      QStringLiteral("organization.transfer_ownership")};
}

// The organisation's id is part of the hashed name, so two organisations get different ids for the
// same role, while a second call for one organisation gives the same ids again.
QList<QJsonObject> roles(const QString &organizationId)
{
    const QList<std::pair<QString, QString>> kinds{{QStringLiteral("owner"), QStringLiteral("Owner")},
                                                   {QStringLiteral("admin"), QStringLiteral("Admin")},
                                                   {QStringLiteral("operator"), QStringLiteral("Operator")},
                                                   {QStringLiteral("viewer"), QStringLiteral("Viewer")}};
    QList<QJsonObject> result;
    for (const auto &[key, name] : kinds) {
        result.append(
            QJsonObject{{QStringLiteral("id"), seedId(organizationId + QStringLiteral("/role/") + key)},
                        {QStringLiteral("organization_id"), organizationId},
                        {QStringLiteral("key"), key},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("is_system"), true},
                        {QStringLiteral("permissions"), QJsonArray::fromStringList(rolePermissions(key))}});
    }
    return result;
}

// Lower-cases the name, keeps letters a to z and digits, and turns runs of spaces, hyphens and
// underscores into one hyphen. Form KD splits ü into u and a combining mark, and the mark is then
// dropped: "Müller & Söhne" becomes "muller-sohne". Letters that do not split, such as ß, vanish.
// The result is never empty, because a fallback word steps in.
QString slugFor(const QString &name)
{
    QString slug;
    for (const QChar c : name.toLower().normalized(QString::NormalizationForm_KD)) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            slug.append(c);
        else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
                slug.append(QLatin1Char('-'));
    }
    // A separator at the end of the name has already been added by now: "Nord - " arrives here as
    // "nord-".
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug.isEmpty() ? QStringLiteral("organisation") : slug;
}

QJsonObject organization(const QString &id, const QString &name, qint64 createdMs)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("slug"), slugFor(name)},
                       {QStringLiteral("is_active"), true},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)}};
}

// The German names shown on memberships, apart from the English ones in roles(). A key that
// matches none of the three tests, viewer included, gives "Beobachter".
QString membershipRoleName(const QString &roleKey)
{
    if (roleKey == QLatin1String("owner"))
        return QStringLiteral("Inhaber");
    if (roleKey == QLatin1String("admin"))
        return QStringLiteral("Administrator");
    if (roleKey == QLatin1String("operator"))
        return QStringLiteral("Operator");
    return QStringLiteral("Beobachter");
}

// role must be an object as roles() makes it. Its key is stored and also picks the German
// role_name, so an admin's membership says "Administrator" where the role itself says "Admin".
// Email and display name are copied from the account, so a later change there does not reach this
// record.
QJsonObject member(const QString &id, const QString &organizationId, const Account &account,
                   const QJsonObject &role, const QString &status, qint64 createdMs)
{
    const QString key = role.value(QLatin1String("key")).toString();
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("organization_id"), organizationId},
                       {QStringLiteral("user_id"), account.id},
                       {QStringLiteral("email"), account.email},
                       {QStringLiteral("display_name"), account.displayName},
                       {QStringLiteral("role_id"), role.value(QLatin1String("id"))},
                       {QStringLiteral("role_key"), key},
                       {QStringLiteral("role_name"), membershipRoleName(key)},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)}};
}

// Unlike member(), this takes role_name from the role object itself. status is stored as given and
// not worked out from expiresMs, so the caller must keep the two in agreement.
QJsonObject invitation(const QString &id, const QString &organizationId, const QString &email,
                       const QJsonObject &role, const QString &invitedBy, const QString &status,
                       qint64 createdMs, qint64 expiresMs)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("organization_id"), organizationId},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("role_id"), role.value(QLatin1String("id"))},
                       {QStringLiteral("role_key"), role.value(QLatin1String("key"))},
                       {QStringLiteral("role_name"), role.value(QLatin1String("name"))},
                       {QStringLiteral("invited_by_user_id"), invitedBy},
                       {QStringLiteral("expires_at"), TimeText::iso(expiresMs)},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)}};
}

// The record starts out open whatever seed.status says; that field only sets the occurrence count,
// 4 for open and 1 otherwise. Another state needs a call to setAlertStatus() afterwards.
QJsonObject alert(const QString &organizationId, const AlertSeed &seed)
{
    QJsonObject record{
        {QStringLiteral("id"), seed.id},
        {QStringLiteral("organization_id"), organizationId},
        {QStringLiteral("rule_id"), seedId(QStringLiteral("rule/") + seed.metricKey + seed.severity)},
        {QStringLiteral("device_id"), seed.deviceId},
        {QStringLiteral("metric_key"), seed.metricKey},
        {QStringLiteral("labels"), seed.labels},
        {QStringLiteral("severity"), seed.severity},
        {QStringLiteral("status"), QStringLiteral("open")},
        {QStringLiteral("observed_value"), seed.observed},
        {QStringLiteral("threshold_value"), seed.threshold},
        {QStringLiteral("occurrence_count"), seed.status == QLatin1String("open") ? 4 : 1},
        {QStringLiteral("first_triggered_at"), TimeText::iso(seed.lastTriggeredMs - 30 * TimeText::minute)},
        {QStringLiteral("last_triggered_at"), TimeText::iso(seed.lastTriggeredMs)},
        {QStringLiteral("acknowledged_at"), QJsonValue::Null},
        {QStringLiteral("acknowledged_by_user_id"), QJsonValue::Null},
        {QStringLiteral("acknowledgment_note"), QJsonValue::Null},
        {QStringLiteral("resolved_at"), QJsonValue::Null},
        {QStringLiteral("resolved_by_user_id"), QJsonValue::Null},
        {QStringLiteral("resolution_note"), QJsonValue::Null},
        {QStringLiteral("resolution_reason"), QJsonValue::Null},
        {QStringLiteral("suppressed_by"), QJsonValue::Null}};
    return record;
}

// Sets the status and only the fields that belong to it. Details of earlier states stay, so an
// alert that is acknowledged and then resolved still shows who acknowledged it. An empty userId or
// note is stored as null. A status without a branch below changes nothing but the status itself.
void setAlertStatus(QJsonObject &alert, const QString &status, const QString &userId, const QString &note,
                    qint64 nowMs)
{
    const QJsonValue user = userId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(userId);
    const QJsonValue text = note.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(note);
    alert.insert(QStringLiteral("status"), status);
    if (status == QLatin1String("acknowledged")) {
        alert.insert(QStringLiteral("acknowledged_at"), TimeText::iso(nowMs));
        alert.insert(QStringLiteral("acknowledged_by_user_id"), user);
        alert.insert(QStringLiteral("acknowledgment_note"), text);
    } else if (status == QLatin1String("resolved")) {
        alert.insert(QStringLiteral("resolved_at"), TimeText::iso(nowMs));
        alert.insert(QStringLiteral("resolved_by_user_id"), user);
        alert.insert(QStringLiteral("resolution_note"), text);
        // Without a user the alert counts as having cleared by itself.
        alert.insert(QStringLiteral("resolution_reason"),
                     userId.isEmpty() ? QStringLiteral("condition_cleared") : QStringLiteral("manual"));
    } else if (status == QLatin1String("open")) {
        // Going back to open wipes the traces of all other states. A field that another branch
        // starts to set must be added to this list, or it would survive reopening.
        for (const char *key :
             {"acknowledged_at", "acknowledged_by_user_id", "acknowledgment_note", "resolved_at",
              "resolved_by_user_id", "resolution_note", "resolution_reason", "suppressed_by"})
            alert.insert(QLatin1String(key), QJsonValue::Null);
    } else if (status == QLatin1String("suppressed")) {
        alert.insert(QStringLiteral("suppressed_by"),
                     QJsonObject{{QStringLiteral("kind"), QStringLiteral("maintenance_window")},
                                 {QStringLiteral("name"), QStringLiteral("Wartungsfenster Dienstag")}});
    }
}

// slugFor() returns its fallback word for a title without usable characters, and that word is
// swapped for one that suits a report. If the fallback changes there, it must change here too.
// "Bericht März" gives "bericht-marz.pdf".
QString reportFileName(const QString &title)
{
    const QString slug = slugFor(title);
    return (slug == QLatin1String("organisation") ? QStringLiteral("bericht") : slug)
        + QStringLiteral(".pdf");
}

// Makes the PDF and files it in org under the report's id, which is why org is not const. Device,
// schedule and creator are JSON values so that a caller can pass null.
QJsonObject completedReport(OrgData &org, const QString &id, const QString &kind, const QString &title,
                            const QJsonValue &deviceId, const QJsonValue &scheduleId,
                            const QJsonValue &createdBy, qint64 startsMs, qint64 endsMs, qint64 createdMs)
{
    const QByteArray pdf = makeReportPdf(
        title,
        {QStringLiteral("Organisation: %1").arg(org.record.value(QLatin1String("name")).toString()),
         QStringLiteral("Zeitraum: %1 bis %2").arg(TimeText::iso(startsMs), TimeText::iso(endsMs)),
         QStringLiteral("Erstellt von Tessivo (Referenzdienst)")});
    // Size and checksum below are taken from these same bytes. Building the PDF a second time for
    // either could make the record disagree with the stored file.
    org.reportFiles.insert(id, pdf);
    // A completed report needs a generation time after its creation: created at 12:00:00, it is
    // generated and last updated at 12:00:10.
    const qint64 generatedMs = createdMs + 10 * TimeText::second;
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("organization_id"), org.id()},
        {QStringLiteral("created_by_user_id"), createdBy},
        {QStringLiteral("schedule_id"), scheduleId},
        {QStringLiteral("device_id"), deviceId},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("title"), title},
        {QStringLiteral("status"), QStringLiteral("completed")},
        {QStringLiteral("starts_at"), TimeText::iso(startsMs)},
        {QStringLiteral("ends_at"), TimeText::iso(endsMs)},
        {QStringLiteral("parameters"), QJsonObject{}},
        {QStringLiteral("file_name"), reportFileName(title)},
        {QStringLiteral("content_type"), QStringLiteral("application/pdf")},
        {QStringLiteral("file_size"), pdf.size()},
        {QStringLiteral("checksum_sha256"),
         QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex())},
        {QStringLiteral("generated_at"), TimeText::iso(generatedMs)},
        {QStringLiteral("expires_at"), TimeText::iso(createdMs + 365 * TimeText::day)},
        {QStringLiteral("failure_message"), QJsonValue::Null},
        {QStringLiteral("created_at"), TimeText::iso(createdMs)},
        {QStringLiteral("updated_at"), TimeText::iso(generatedMs)}};
}

// Carries only the prefix, not a full code. used_at and revoked_at start as null for every status,
// so a caller that passes a used or revoked status has to fill them in itself.
QJsonObject registrationCode(const QString &id, const QString &prefix, const QString &deviceName,
                             const QString &status, qint64 createdMs, qint64 expiresMs)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("prefix"), prefix},
                       {QStringLiteral("desired_device_name"), deviceName},
                       {QStringLiteral("expires_at"), TimeText::iso(expiresMs)},
                       {QStringLiteral("used_at"), QJsonValue::Null},
                       {QStringLiteral("revoked_at"), QJsonValue::Null},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)}};
}

// Gives TZR and three groups of six characters, 24 characters with the hyphens. Unlike seedId() it
// draws from the system's random generator, so codes differ from call to call and cannot be worked
// out again.
QString enrolmentCode()
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString code = QStringLiteral("TZR");
    for (int group = 0; group < 3; ++group) {
        code.append(QLatin1Char('-'));
        for (int i = 0; i < 6; ++i)
            code.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]));
    }
    return code;
}

// Types not named here come out as low, unknown ones included, so this does not tell whether a
// type exists; isKnownAction() does. A new type with a higher risk needs an entry in both.
QString riskOf(const QString &actionType)
{
    if (actionType == QLatin1String("process.terminate"))
        return QStringLiteral("critical");
    if (actionType == QLatin1String("service.restart") || actionType == QLatin1String("agent.restart"))
        return QStringLiteral("elevated");
    return QStringLiteral("low");
}

bool isKnownAction(const QString &actionType)
{
    static const QStringList known{QStringLiteral("diagnostics.collect"),
                                   QStringLiteral("configuration.refresh"), QStringLiteral("service.restart"),
                                   QStringLiteral("process.terminate"), QStringLiteral("agent.restart")};
    return known.contains(actionType);
}

// Risk and the need for approval follow from the type, not from the caller: service.restart is
// elevated and requires approval, diagnostics.collect is low and does not. The status is stored as
// given, but the approval, delivery and result fields start empty, so a record made in a later
// state needs them filled in afterwards. The action expires five minutes after createdMs.
QJsonObject remoteAction(const QString &id, const QString &organizationId, const QString &deviceId,
                         const QString &requestedBy, const QString &type, const QString &status,
                         const QJsonObject &parameters, const QString &reason, bool confirmed,
                         qint64 createdMs)
{
    const QString risk = riskOf(type);
    const bool approval = risk != QLatin1String("low");
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("organization_id"), organizationId},
                       {QStringLiteral("device_id"), deviceId},
                       {QStringLiteral("requested_by_user_id"), requestedBy},
                       {QStringLiteral("approved_by_user_id"), QJsonValue::Null},
                       {QStringLiteral("action_type"), type},
                       {QStringLiteral("risk_level"), risk},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("parameters"), parameters},
                       {QStringLiteral("reason"), reason},
                       {QStringLiteral("requires_approval"), approval},
                       {QStringLiteral("confirmation_received"), confirmed},
                       {QStringLiteral("expires_at"), TimeText::iso(createdMs + 5 * TimeText::minute)},
                       {QStringLiteral("approved_at"), QJsonValue::Null},
                       {QStringLiteral("delivered_at"), QJsonValue::Null},
                       {QStringLiteral("started_at"), QJsonValue::Null},
                       {QStringLiteral("completed_at"), QJsonValue::Null},
                       {QStringLiteral("delivery_attempts"), 0},
                       {QStringLiteral("result"), QJsonValue::Null},
                       {QStringLiteral("error_code"), QJsonValue::Null},
                       {QStringLiteral("error_message"), QJsonValue::Null},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)},
                       {QStringLiteral("updated_at"), TimeText::iso(createdMs)}};
}

} // namespace Build
