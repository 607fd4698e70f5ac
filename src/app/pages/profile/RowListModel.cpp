/*
 * Holds rows as maps and turns the held list into a new one in a single forward pass, announcing
 * each removal, insertion and change so views can follow. Rows are matched by their "id", and
 * `setRows` is where the list changes. Reading goes the other way: a view asks `roleNames` for the
 * numbers, then passes one back to `data`, which turns it into a key of the row's map.
 */
#include "app/pages/profile/RowListModel.h"

namespace {
QString idOf(const QVariantMap &row) { return row.value(QStringLiteral("id")).toString(); }
} // namespace

RowListModel::RowListModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, so they give a negative
    // column and an invalid variant.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    // QML reserves `id`: delegates read the row's id as `recordId`.
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i) == "id" ? QByteArray("recordId") : m_roles.at(i));
    return names;
}

QVariant RowListModel::value(int row, const QString &role) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(role) : QVariant();
}

int RowListModel::indexOf(const QString &id, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (idOf(m_rows.at(i)) == id)
            return i;
    }
    return -1;
}

void RowListModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = int(m_rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &next = rows.at(i);
        // Rows before i are already final, so the search starts at i. Going from A, B, C to C, A
        // finds C at 2, drops A and B, then inserts A again at 1.
        const int found = indexOf(idOf(next), i);
        if (found < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, next);
            endInsertRows();
            continue;
        }
        if (found > i) {
            // Rows before the match are gone (or moved further down: they
            // come back as insertions).
            beginRemoveRows({}, i, found - 1);
            m_rows.remove(i, found - i);
            endRemoveRows();
        }
        if (m_rows.at(i) != next) {
            m_rows[i] = next;
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    // What is left past the new length matched nothing in the new list.
    if (m_rows.size() > rows.size()) {
        beginRemoveRows({}, int(rows.size()), int(m_rows.size()) - 1);
        m_rows.remove(rows.size(), m_rows.size() - rows.size());
        endRemoveRows();
    }
    if (before != m_rows.size())
        Q_EMIT countChanged();
}
