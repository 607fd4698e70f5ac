#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

// A JSON object whose members keep the order in which they were added.
// QJsonObject sorts its keys, but request bodies go out with their members in
// a fixed order, so bodies are built with this and written as text directly.
//
// A member added with an undefined value is left out (absent); a null value is
// written as null.
class JsonBody
{
public:
    using Member = QPair<QString, QJsonValue>;

    JsonBody() = default;
    JsonBody(std::initializer_list<Member> members);

    // Adds a member, or replaces the value of an existing one in its place.
    JsonBody &set(const QString &key, const QJsonValue &value);
    // Removes a member; returns its former value (undefined when absent).
    QJsonValue take(const QString &key);

    bool contains(const QString &key) const;
    QJsonValue value(const QString &key) const;
    const QList<Member> &members() const { return m_members; }
    bool isEmpty() const { return m_members.isEmpty(); }

    // Compact JSON text with the members in their order.
    QByteArray toJson() const;
    // The same members as a QJsonObject (order lost), e.g. for local records.
    QJsonObject toObject() const;

    bool operator==(const JsonBody &other) const { return m_members == other.m_members; }

private:
    QList<Member> m_members;
};
