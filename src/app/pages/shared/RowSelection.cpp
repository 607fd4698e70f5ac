/*
 * Keeps a set of ticked keys beside a source list and trims it as rows leave. Clicks go through
 * activate or toggleAllShown into setMarks, which alters the set and then emits marksChanged with
 * the flipped keys, followed by changed for the counts. Removed rows take another path: dropRows
 * takes out their keys while they can still be read, and changed follows once the source has
 * removed them.
 */
#include "app/pages/shared/RowSelection.h"

#include "app/pages/shared/CheckedRows.h"
#include "app/pages/shared/KeyedRowModel.h"

using namespace Qt::StringLiterals;

RowSelection::RowSelection(QObject *parent) : QObject(parent), m_rows(new CheckedRows(*this, this))
{
    connect(this, &RowSelection::marksChanged, m_rows, &CheckedRows::marksChanged);
}

void RowSelection::setSource(KeyedRowModel *rows, const QByteArray &keyRole)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = rows;
    m_keyRole = QString::fromLatin1(keyRole);
    m_rows->setKeyRole(m_keyRole);
    m_rows->setSourceModel(rows);
    if (rows) {
        // Read while the rows are still there.
        connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { dropRows(first, last); });
        connect(rows, &QAbstractItemModel::modelReset, this, &RowSelection::keepShown);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &RowSelection::changed);
        connect(rows, &QAbstractItemModel::rowsInserted, this, &RowSelection::changed);
    }
    // Trims the marks to the new list; with a null source no row is shown and the selection
    // empties.
    keepShown();
}

QAbstractItemModel *RowSelection::rows() const { return m_rows; }

QString RowSelection::keyAt(int row) const { return m_rows->keyAt(row); }

int RowSelection::shownCount() const { return m_source ? m_source->rowCount() : 0; }

// Two counts are enough because the marks are kept within the shown rows. The first test keeps an
// empty list from passing as 0 == 0.
bool RowSelection::allShown() const { return shownCount() > 0 && count() == shownCount(); }

QString RowSelection::countText() const
{
    return m_keys.isEmpty() ? QString() : u"%1 ausgewählt"_s.arg(count());
}

int RowSelection::rowOfKey(const QString &key) const
{
    for (int row = 0; row < shownCount(); ++row) {
        if (keyAt(row) == key)
            return row;
    }
    return -1;
}

QStringList RowSelection::keys() const
{
    QStringList ordered;
    if (m_keys.isEmpty())
        return ordered;
    // Walks the rows rather than the set, since a QSet has no order.
    for (int row = 0; row < shownCount(); ++row) {
        const QString key = keyAt(row);
        if (m_keys.contains(key))
            ordered.append(key);
    }
    return ordered;
}

QList<QVariantMap> RowSelection::checkedRows() const
{
    QList<QVariantMap> rows;
    if (!m_source || m_keys.isEmpty())
        return rows;
    for (const QVariantMap &row : m_source->rows()) {
        if (m_keys.contains(row.value(m_keyRole).toString()))
            rows.append(row);
    }
    return rows;
}

void RowSelection::setMarks(const QStringList &keys, bool on)
{
    QSet<QString> changedKeys;
    for (const QString &key : keys) {
        // Keys already in the wanted state are passed over: ticking A B C with A ticked reports B
        // and C.
        if (key.isEmpty() || m_keys.contains(key) == on)
            continue;
        if (on)
            m_keys.insert(key);
        else
            m_keys.remove(key);
        changedKeys.insert(key);
    }
    if (changedKeys.isEmpty())
        return;
    Q_EMIT marksChanged(changedKeys);
    Q_EMIT changed();
}

void RowSelection::toggle(const QString &key) { activate(key, Qt::NoModifier); }

void RowSelection::activate(const QString &key, int modifiers)
{
    const int row = rowOfKey(key);
    if (row < 0)
        return;
    const bool on = !m_keys.contains(key);
    // An anchor that is no longer shown gives -1, and the click then acts on this row alone.
    const int from = (modifiers & Qt::ShiftModifier) ? rowOfKey(m_anchor) : -1;
    QStringList range{key};
    if (from >= 0) {
        range.clear();
        // Works in both directions. With rows A B C D, the anchor on B and a Shift click on an
        // unticked D, rows 1 to 3 are ticked and D becomes the anchor.
        for (int at = qMin(from, row); at <= qMax(from, row); ++at)
            range.append(keyAt(at));
    }
    m_anchor = key;
    setMarks(range, on);
}

void RowSelection::toggleAllShown()
{
    QStringList shown;
    for (int row = 0; row < shownCount(); ++row)
        shown.append(keyAt(row));
    // With just some rows ticked allShown is false, so the rest is ticked too.
    setMarks(shown, !allShown());
}

void RowSelection::clear()
{
    m_anchor.clear();
    setMarks(QStringList(m_keys.cbegin(), m_keys.cend()), false);
}

void RowSelection::dropRows(int first, int last)
{
    // The rows are on their way out: nothing to repaint; the count follows
    // once they are gone.
    for (int row = first; row <= last && !m_keys.isEmpty(); ++row)
        m_keys.remove(keyAt(row));
}

// A reset or a new source does not tell which rows left, so the set is intersected with all shown
// keys. The signal goes out even when no mark was lost, because shownCount may have changed.
void RowSelection::keepShown()
{
    QSet<QString> shown;
    for (int row = 0; row < shownCount(); ++row)
        shown.insert(keyAt(row));
    m_keys &= shown;
    Q_EMIT changed();
}
