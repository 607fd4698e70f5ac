/*
 * Answers one extra role from the selection and passes the rest to the source model. The selection
 * is held by reference, so it must outlive this proxy, and it must be updated before
 * marksChanged() is called, because views then read the role again.
 */
#include "app/pages/shared/CheckedRows.h"

#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/RowSelection.h"

namespace {
// Far above the rows' own roles (Qt::UserRole + column).
constexpr int CheckedRole = Qt::UserRole + 0x400;
} // namespace

CheckedRows::CheckedRows(const RowSelection &selection, QObject *parent)
    : QIdentityProxyModel(parent), m_selection(selection)
{
}

int CheckedRows::checkedRole() const { return CheckedRole; }

QString CheckedRows::keyAt(int row) const
{
    const auto *rows = qobject_cast<const KeyedRowModel *>(sourceModel());
    // Without a KeyedRowModel as source, or with a row out of range, the key is empty.
    if (!rows || row < 0 || row >= rows->rows().size())
        return {};
    return rows->rows().at(row).value(m_keyRole).toString();
}

QVariant CheckedRows::data(const QModelIndex &index, int role) const
{
    if (role == CheckedRole)
        return index.isValid() && m_selection.contains(keyAt(index.row()));
    return QIdentityProxyModel::data(index, role);
}

QHash<int, QByteArray> CheckedRows::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(CheckedRole, QByteArrayLiteral("inSelection"));
    return names;
}

void CheckedRows::marksChanged(const QSet<QString> &keys)
{
    if (keys.isEmpty())
        return;
    // One pass over the rows, one signal per run of changed rows: ticking
    // all of a long list stays linear.
    const QList<int> roles{CheckedRole};
    const int total = rowCount();
    int runStart = -1;
    // Runs one step past the end so that a run reaching the last row is closed. With rows 1, 2 and
    // 4 of five changed, it signals 1 to 2, then 4 to 4 at step 5.
    for (int row = 0; row <= total; ++row) {
        const bool changed = row < total && keys.contains(keyAt(row));
        if (changed && runStart < 0)
            runStart = row;
        if (!changed && runStart >= 0) {
            Q_EMIT dataChanged(index(runStart, 0), index(row - 1, 0), roles);
            runStart = -1;
        }
    }
}
