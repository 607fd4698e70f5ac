/*
 * Presents the rows of another model as a table without copying them: texts and states are read
 * from that model when a view asks. Only the heads and the positions of the name and status
 * columns are kept here. Inserts, removals, moves and resets of the source are passed on as
 * matching begin and end calls, so both models must report the same row count between them.
 */
#include "app/pages/devices/detail/SnapshotCells.h"

#include "app/pages/shared/KeyedRowModel.h"

namespace {

const QString CellsRole = QStringLiteral("cells");
const QString StateRoleName = QStringLiteral("stateRole");

} // namespace

// The row model is not owned and is used without a null check, so it must outlive every use of
// this table.
SnapshotCells::SnapshotCells(KeyedRowModel *rows, QObject *parent) : QAbstractTableModel(parent), m_rows(rows)
{
    // The rows' model changes only whole rows: each signal maps to the same rows here.
    connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); });
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // The target needs no conversion, since the signal and beginMoveRows both name the row before
    // which the block lands: moving row 1 behind row 3 gives 4.
    connect(rows, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                beginMoveRows({}, first, last, {}, to);
            });
    connect(rows, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // A changed row is widened to all its cells: with three heads, rows 2 to 4 become
                // (2,0) to (4,2). Without heads there is no last column to name.
                if (!m_heads.isEmpty())
                    Q_EMIT dataChanged(index(from.row(), 0), index(to.row(), int(m_heads.size()) - 1));
            });
}

void SnapshotCells::setColumns(const QStringList &heads, int nameColumn, int statusColumn)
{
    // A reset costs the view its cells, so repeated calls with the same columns must end here.
    if (heads == m_heads && nameColumn == m_nameColumn && statusColumn == m_statusColumn)
        return;
    beginResetModel();
    m_heads = heads;
    m_nameColumn = nameColumn;
    m_statusColumn = statusColumn;
    endResetModel();
}

int SnapshotCells::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows->rowCount();
}

int SnapshotCells::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_heads.size());
}

QVariant SnapshotCells::data(const QModelIndex &index, int role) const
{
    // Also refuses rows and columns out of range, which the at() calls below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A row of other columns than the heads (between a column change and
        // the rows that follow it) shows an empty cell.
        return m_rows->rows().at(index.row()).value(CellsRole).toStringList().value(column);
    case HeadRole:
        return m_heads.at(column);
    case KindRole:
        // A position of -1 equals no column, so without name and status columns each cell is
        // Plain. If both name the same column, Name wins.
        return int(column == m_nameColumn         ? Kind::Name
                       : column == m_statusColumn ? Kind::State
                                                  : Kind::Plain);
    case StateRole:
        return column == m_statusColumn ? m_rows->rows().at(index.row()).value(StateRoleName) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> SnapshotCells::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {HeadRole, "head"}, {KindRole, "kind"}, {StateRole, "stateRole"}};
}
