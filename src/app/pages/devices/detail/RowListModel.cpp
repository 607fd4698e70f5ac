/*
 * Turns a new list of rows into single remove, insert, move and change notices, matching old and
 * new rows by their key. setRows first drops the rows whose key is gone, then walks the new list
 * and settles one position after another. Keys must be unique within a list for the result to
 * equal it.
 */
#include "app/pages/devices/detail/RowListModel.h"

RowListModel::RowListModel(QList<QByteArray> roles, QByteArray keyRole, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles)), m_keyRole(std::move(keyRole))
{
}

void RowListModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = int(m_rows.size());
    QList<QVariant> wanted;
    wanted.reserve(rows.size());
    for (const QVariantMap &row : rows)
        wanted.append(keyOf(row));

    // Rows that are gone, from the end so the indexes stay valid.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(keyOf(m_rows.at(i)))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Before step i the rows 0 to i-1 are final, so the search starts at i. From A, B, C to C, A,
    // D: B is already removed, C moves from 1 to 0, A is in place, D is inserted at 2.
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant key = wanted.at(i);
        int at = -1;
        for (int j = i; j < m_rows.size(); ++j) {
            if (keyOf(m_rows.at(j)) == key) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows.at(i));
            endInsertRows();
            continue;
        }
        if (at != i) {
            // The row always moves up, as at is greater than i, so i is the right destination; Qt
            // counts it before the move.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        // The key matches, but other members may have changed; no role list means all roles.
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    // Compares only the totals: one row replaced by another emits nothing.
    if (before != m_rows.size())
        Q_EMIT countChanged();
}

int RowListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Must mirror roleNames, which numbers the roles from Qt::UserRole by position. Built-in roles
    // such as Qt::DisplayRole turn negative and yield an empty value.
    const int at = role - Qt::UserRole;
    if (at < 0 || at >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(at)));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

QVariantMap RowListModel::get(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap(); }
