/*
 * Implements lookups and record building on the in-memory store. Lookups scan a list from the
 * front and return the first match, or a null or empty result when there is none. Rights are
 * resolved in steps, from user id to active membership to role to permission list, and a break at
 * any step yields no permissions. Pointers handed out lead into the store's own lists, so do not
 * keep them across additions or removals.
 */
#include "State.h"

#include "TimeText.h"

#include <QUuid>

// password and mfaCode stay out, so a response built from this record does not carry them.
QJsonObject Account::record() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("display_name"), displayName},
        {QStringLiteral("is_active"), active},
        {QStringLiteral("is_email_verified"), emailVerified},
        {QStringLiteral("created_at"), TimeText::iso(createdMs)},
    };
}

QString OrgData::id() const { return record.value(QLatin1String("id")).toString(); }

std::optional<QJsonObject> OrgData::role(const QString &roleId) const
{
    for (const QJsonObject &role : roles)
        if (role.value(QLatin1String("id")).toString() == roleId)
            return role;
    return std::nullopt;
}

std::optional<QJsonObject> OrgData::roleByKey(const QString &key) const
{
    for (const QJsonObject &role : roles)
        if (role.value(QLatin1String("key")).toString() == key)
            return role;
    return std::nullopt;
}

// Entries with any status other than "active" are skipped, so such a user gets no permissions.
QJsonObject *OrgData::membership(const QString &userId)
{
    for (QJsonObject &member : members)
        if (member.value(QLatin1String("user_id")).toString() == userId
            && member.value(QLatin1String("status")).toString() == QLatin1String("active"))
            return &member;
    return nullptr;
}

Account *Store::accountById(const QString &id)
{
    for (Account &account : accounts)
        if (account.id == id)
            return &account;
    return nullptr;
}

// Case is ignored and the input is trimmed, but the stored address is only lowercased, so it must
// be stored without surrounding spaces to be found.
Account *Store::accountByEmail(const QString &email)
{
    const QString wanted = email.trimmed().toLower();
    for (Account &account : accounts)
        if (account.email.toLower() == wanted)
            return &account;
    return nullptr;
}

OrgData *Store::org(const QString &id)
{
    for (OrgData &org : orgs)
        if (org.id() == id)
            return &org;
    return nullptr;
}

QStringList Store::permissions(OrgData &org, const QString &userId)
{
    const QJsonObject *member = org.membership(userId);
    if (!member)
        return {};
    const auto role = org.role(member->value(QLatin1String("role_id")).toString());
    if (!role)
        return {};
    QStringList result;
    for (const QJsonValue &value : role->value(QLatin1String("permissions")).toArray())
        result.append(value.toString());
    return result;
}

// Works on a copy, which keeps the per-user role fields out of the shared org.record. Without a
// membership or role they are empty, not missing.
QJsonObject Store::organizationFor(OrgData &org, const QString &userId)
{
    QJsonObject record = org.record;
    const QJsonObject *member = org.membership(userId);
    const auto role = member ? org.role(member->value(QLatin1String("role_id")).toString()) : std::nullopt;
    record.insert(QStringLiteral("role_key"),
                  role ? role->value(QLatin1String("key")) : QJsonValue(QString()));
    record.insert(QStringLiteral("role_name"),
                  role ? role->value(QLatin1String("name")) : QJsonValue(QString()));
    record.insert(QStringLiteral("permissions"), QJsonArray::fromStringList(permissions(org, userId)));
    return record;
}

// Only records the mail in the store; nothing is delivered here.
void Store::sendMail(const QString &kind, const QString &email, const QString &token, qint64 nowMs)
{
    mails.append(Mail{kind, email, token, nowMs});
}

QJsonObject *findById(QList<QJsonObject> &records, const QString &id)
{
    for (QJsonObject &record : records)
        if (record.value(QLatin1String("id")).toString() == id)
            return &record;
    return nullptr;
}

QJsonArray toArray(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return array;
}

// Random, so ids differ from run to run.
QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
