/*
 * Holds a JSON object as a flat list of key and value pairs and writes it as text in list order.
 * Lookups walk the list, and set replaces a value in its place, which keeps each key unique and
 * its position stable. The constructor goes through set, so duplicates and undefined values follow
 * the same rules there.
 */
#include "service/JsonBody.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Writes any JSON value, scalars included, by letting QJsonDocument write a
// one-element array and cutting off the brackets.
QByteArray writeValue(const QJsonValue &value)
{
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The array text for 5 is "[5]", 3 bytes long, so mid(1, 1) leaves "5".
    return text.mid(1, text.size() - 2);
}

} // namespace

JsonBody::JsonBody(std::initializer_list<Member> members)
{
    for (const Member &m : members)
        set(m.first, m.second);
}

JsonBody &JsonBody::set(const QString &key, const QJsonValue &value)
{
    for (Member &m : m_members) {
        if (m.first == key) {
            if (value.isUndefined())
                take(key);
            else
                m.second = value;
            // Must leave at once: take may just have removed an element from the list this loop is
            // walking.
            return *this;
        }
    }
    if (!value.isUndefined())
        m_members.append({key, value});
    return *this;
}

QJsonValue JsonBody::take(const QString &key)
{
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).first == key)
            return m_members.takeAt(i).second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

bool JsonBody::contains(const QString &key) const
{
    for (const Member &m : m_members)
        if (m.first == key)
            return true;
    return false;
}

QJsonValue JsonBody::value(const QString &key) const
{
    for (const Member &m : m_members)
        if (m.first == key)
            return m.second;
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray JsonBody::toJson() const
{
    QByteArray out("{");
    bool first = true;
    for (const Member &m : m_members) {
        if (!first)
            out += ',';
        first = false;
        // Going through writeValue quotes and escapes the key like any string value.
        out += writeValue(m.first);
        out += ':';
        out += writeValue(m.second);
    }
    out += '}';
    return out;
}

QJsonObject JsonBody::toObject() const
{
    QJsonObject out;
    for (const Member &m : m_members)
        out.insert(m.first, m.second);
    return out;
}
