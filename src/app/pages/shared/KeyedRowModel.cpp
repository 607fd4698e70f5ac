/*
 * Holds a list of maps for views and, in setRows, edits it in place until it equals a new list,
 * announcing each edit through Qt's row signals. The edits run in a fixed order: rows whose key is
 * gone are removed first, one pass from the front then inserts, moves and updates, and a surplus
 * tail is cut last. Lookups by key scan the held rows, so there is no separate index to keep in
 * step. Roles are numbered by their place in the role list.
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

QString KeyedRowModel::keyOf(const QVariantMap &row) const { return row.value(m_keyRole).toString(); }

int KeyedRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowModel::data(const QModelIndex &index, int role) const
{
    // Undoes the numbering of roleNames: the third role is Qt::UserRole + 2 and gives column 2.
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, come out negative and get an
    // invalid variant.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    const QString name = QString::fromLatin1(m_roles.at(column));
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
    wanted.reserve(rows.size());
    for (const QVariantMap &row : rows)
        wanted.insert(keyOf(row));
    // Rows that are gone, a run of neighbours at a time and from the end, so
    // that a narrowing filter costs a few signals rather than one per row.
    for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
        if (wanted.contains(keyOf(m_rows.at(last))))
            continue;
        // With A B C D held and A D wanted, last stops at C, first walks back to B, and one signal
        // removes rows 1 to 2.
        int first = last;
        while (first > 0 && !wanted.contains(keyOf(m_rows.at(first - 1))))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
    // Taken after the removals, so a key missing here is new and one found here still has a held
    // row.
    QSet<QString> kept;
    kept.reserve(m_rows.size());
    for (const QVariantMap &row : std::as_const(m_rows))
        kept.insert(keyOf(row));

    // Then walk the new order: rows [0, i) already match. New rows go in a
    // run at a time; a kept row further down moves up (only when the order
    // changed); changed values are announced a run at a time.
    int changedFrom = -1;
    const auto announceChanged = [this, &changedFrom](int end) {
        // The end is exclusive: a run begun at row 2 and closed at 5 is signalled as rows 2 to 4.
        if (changedFrom >= 0)
            Q_EMIT dataChanged(index(changedFrom), index(end - 1));
        changedFrom = -1;
    };
    for (int i = 0; i < rows.size();) {
        const QString key = keyOf(rows.at(i));
        if (!kept.contains(key)) {
            // The open run is announced before rows are inserted, while its positions still fit
            // the views' state.
            announceChanged(i);
            int last = i;
            while (last + 1 < rows.size() && !kept.contains(keyOf(rows.at(last + 1))))
                ++last;
            beginInsertRows({}, i, last);
            m_rows.insert(i, last - i + 1, QVariantMap());
            for (int n = i; n <= last; ++n)
                m_rows[n] = rows.at(n);
            endInsertRows();
            i = last + 1;
            continue;
        }
        if (i >= m_rows.size() || keyOf(m_rows.at(i)) != key) {
            announceChanged(i);
            // Rows before i are settled, so the search starts behind it. With A B C held and C A B
            // wanted, C is found at 2 and moved to 0; A and B then match where they stand.
            const int at = indexOf(key, i + 1);
            if (at < 0) { // a key given twice: each stands for its own row
                beginInsertRows({}, i, i);
                m_rows.insert(i, rows.at(i));
                endInsertRows();
                ++i;
                continue;
            }
            // For a move up, the row to land before and the final index are both i; for a move
            // down they would differ by one.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            if (changedFrom < 0)
                changedFrom = i;
        } else {
            announceChanged(i);
        }
        ++i;
    }
    announceChanged(int(rows.size()));
    if (m_rows.size() > rows.size()) { // left by a key given twice
        beginRemoveRows({}, int(rows.size()), int(m_rows.size()) - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    // Compared over the whole call: moves, updates or equal numbers removed and inserted leave the
    // count unannounced.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}
