/*
 * Serves row maps to a view by role and turns a new list into single removals, moves, inserts and
 * updates. Role numbers count up from Qt::UserRole in the order of m_roles, which data() and
 * roleNames() both rely on. setRows() matches old and new rows by id, so ids need to be unique
 * within a list.
 */
#include "app/pages/common/KeyedRowsModel.h"

#include <QSet>

namespace {
QString idOf(const QVariantMap &row) { return row.value(QStringLiteral("id")).toString(); }
} // namespace

KeyedRowsModel::KeyedRowsModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    // With three roles, Qt::UserRole + 2 gives key 2, the last one. Built-in roles such as
    // Qt::DisplayRole lie below Qt::UserRole, turn negative here and get an empty value.
    const int key = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || key < 0 || key >= m_roles.size())
        return {};
    const QByteArray &name = m_roles.at(key);
    // "id" is no property name in QML, so delegates read it as recordId.
    return m_rows.at(index.row()).value(name == "recordId" ? QStringLiteral("id") : QString::fromLatin1(name));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

QVariantMap KeyedRowsModel::row(const QString &id) const
{
    const int at = indexOf(id, 0);
    return at < 0 ? QVariantMap() : m_rows.at(at);
}

int KeyedRowsModel::indexOf(const QString &id, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (idOf(m_rows.at(i)) == id)
            return i;
    }
    return -1;
}

// From A, B, C to C, A, D: B is removed, C moves from 1 to 0, A is kept at 1 and D is inserted at
// 2.
void KeyedRowsModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = int(m_rows.size());
    QSet<QString> wanted;
    for (const QVariantMap &row : rows)
        wanted.insert(idOf(row));
    // Rows that went, from the back so indices stay valid.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(idOf(m_rows.at(i)))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Then walk the new order: keep, move up, or insert.
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &next = rows.at(i);
        // Rows before i are already in place, so the search starts at i and yields i, a later row
        // or -1.
        const int at = indexOf(idOf(next), i);
        if (at == i) {
            if (m_rows.at(i) != next) {
                m_rows[i] = next;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        if (at > i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
            if (m_rows.at(i) != next) {
                m_rows[i] = next;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        beginInsertRows({}, i, i);
        m_rows.insert(i, next);
        endInsertRows();
    }
    // Sizes are compared once at the end, so one removal and one insert cancel out and send
    // nothing.
    if (before != m_rows.size())
        emit countChanged();
}
