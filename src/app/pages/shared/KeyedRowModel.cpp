/*
 * Holds rows as maps under a chosen key and updates them in two passes: first rows whose key is
 * gone are removed, then the new order is walked with moves, insertions and changes. Moving a row
 * instead of removing and inserting it lets a view keep its delegate. Lookups by key and by index
 * read the same list and answer with an empty map or an invalid variant when nothing fits.
 */
#include "app/pages/shared/KeyedRowModel.h"

#include <QSet>

KeyedRowModel::KeyedRowModel(QList<QByteArray> roles, QObject *parent)
    : KeyedRowModel(std::move(roles), QByteArrayLiteral("id"), parent)
{
}

KeyedRowModel::KeyedRowModel(QList<QByteArray> roles, QByteArray keyRole, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles)), m_keyRole(QString::fromLatin1(keyRole))
{
}

// A row without the key role yields an empty key, so such rows cannot be told apart.
QString KeyedRowModel::keyOf(const QVariantMap &row) const { return row.value(m_keyRole).toString(); }

int KeyedRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowModel::data(const QModelIndex &index, int role) const
{
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    const QString name = QString::fromLatin1(m_roles.at(column));
    // QML reserves `id`, so delegates ask for "recordId"; unless the row has its own value under
    // that name, the key answers.
    if (name == QLatin1String("recordId") && !row.contains(name))
        return row.value(m_keyRole);
    return row.value(name);
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

QVariantMap KeyedRowModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap{};
}

QVariantMap KeyedRowModel::row(const QString &key) const
{
    const int at = indexOf(key, 0);
    return at < 0 ? QVariantMap{} : m_rows.at(at);
}

QVariant KeyedRowModel::value(int row, const QString &role) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(role) : QVariant();
}

int KeyedRowModel::indexOf(const QString &key, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (keyOf(m_rows.at(i)) == key)
            return i;
    }
    return -1;
}

void KeyedRowModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = int(m_rows.size());
    QSet<QString> wanted;
    for (const QVariantMap &row : rows)
        wanted.insert(keyOf(row));
    // Rows that are gone, from the end so the indexes stay valid.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(keyOf(m_rows.at(i)))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Then walk the new order: keep, move up, or insert; change what differs.
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &row = rows.at(i);
        // Rows before i are settled, so only the rest is searched. From A, B, C to C, A, D: B is
        // already gone, C is found at 1 and moves to 0, A stays at 1, and D is inserted at 2.
        const int at = indexOf(keyOf(row), i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
            continue;
        }
        if (at != i) {
            // Must precede the change to m_rows. The target is the row to move in front of, and
            // since at is greater than i, it matches the index QList::move expects.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        // Equal rows stay silent, so handing over an identical list causes no signal at all.
        if (m_rows.at(i) != row) {
            m_rows[i] = row;
            const QModelIndex changed = index(i);
            Q_EMIT dataChanged(changed, changed);
        }
    }
    // Compares only the final length: one row removed and another inserted leaves the count, and
    // its bindings, alone.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}
