/*
 * Shows one category of a device's snapshot as a filtered table and exports the same rows as CSV.
 * A new category or filter text, like the base class's own triggers, leads through refresh to
 * rebuild, which settles the columns, filters the items and fills m_rows. m_cells presents those
 * rows cell by cell. The export reads m_rows and the stored device name, so it holds what the last
 * rebuild let through the filter.
 */
#include "app/pages/devices/detail/SnapshotTable.h"

#include "app/pages/devices/detail/DetailTexts.h"
#include "monitoring/MetricDerivations.h"
#include "service/Records.h"

#include "app/core/KnownEnum.h"

#include <QList>

namespace {

// Per category: the service's name, a German word of the proposed file
// name and the icon leading a row's name.
struct CategoryEntry {
    SnapshotTable::Category category;
    QString wire;
    QString fileWord;
    QString icon;
};

const CategoryEntry &entryOf(SnapshotTable::Category category)
{
    using Category = SnapshotTable::Category;
    // Built once and kept for the life of the program, so the references returned from it stay
    // valid.
    static const QList<CategoryEntry> table{
        {Category::Process, QStringLiteral("process"), QStringLiteral("prozesse"), QStringLiteral("pulse")},
        {Category::Service, QStringLiteral("service"), QStringLiteral("dienste"), QStringLiteral("settings")},
        {Category::Container, QStringLiteral("container"), QStringLiteral("container"),
         QStringLiteral("layers")},
        {Category::VirtualMachine, QStringLiteral("virtual_machine"), QStringLiteral("virtuelle-maschinen"),
         QStringLiteral("package")},
    };
    for (const CategoryEntry &entry : table) {
        if (entry.category == category)
            return entry;
    }
    return table.first(); // unreachable: the setter takes only known values
}

} // namespace

QString SnapshotTable::wireCategory(Category category) { return entryOf(category).wire; }

// m_cells receives m_rows in its constructor, so m_rows must be declared first in the class.
SnapshotTable::SnapshotTable(QObject *parent)
    : DeviceTab(parent), m_rows(new KeyedRowModel({"key", "cells", "stateRole"}, "key", this)),
      m_cells(new SnapshotCells(m_rows, this))
{
}

void SnapshotTable::setCategory(Category category)
{
    // Values outside the enum are refused, which entryOf depends on to find its entry.
    if (category == m_category || !isKnown(category))
        return;
    m_category = category;
    refresh();
}

void SnapshotTable::setFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    refresh();
}

QStringList SnapshotTable::heads() const
{
    QStringList heads;
    for (const QString &column : m_columns)
        heads.append(DetailTexts::columnHead(column));
    return heads;
}

QString SnapshotTable::rowIcon() const { return entryOf(m_category).icon; }

CsvTable SnapshotTable::csvTable() const
{
    // A device named "nas" showing processes gives "nas-prozesse.csv".
    CsvTable table{
        m_deviceName + QLatin1Char('-') + entryOf(m_category).fileWord + QStringLiteral(".csv"), heads(), {}};
    // The cells were stored in the order of m_columns, so they line up with the heads.
    for (const QVariantMap &row : m_rows->rows())
        table.rows.append(row.value(QStringLiteral("cells")).toStringList());
    return table;
}

QCoro::QmlTask SnapshotTable::exportCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, csvTable());
}

void SnapshotTable::rebuild(const Workspace &ws, const QJsonObject &device)
{
    m_deviceName = Records::str(device, QLatin1StringView("name"));
    const QString id = deviceId();
    const QString category = wireCategory(m_category);
    const QJsonArray items = Derivations::snapshotRows(ws, id, category);
    const std::optional<QJsonObject> snapshot = Derivations::snapshotOf(ws, id, category);
    // heads() reads m_columns, so the columns must be settled before it is called below.
    m_columns = DetailTexts::columnsInOrder(items, ws.snapshotColumns.value(id).value(category));
    m_subtitle = DetailTexts::snapshotSubtitle(
        int(items.size()),
        snapshot ? Records::optStr(*snapshot, QLatin1StringView("observed_at")) : std::nullopt, nowMs());
    // Decided before filtering: a filter that matches nothing leaves this true, which separates
    // "no hits" from "no data".
    m_hasData = !items.isEmpty() && !m_columns.isEmpty();

    const QString needle = m_filterText.trimmed();
    const int status = statusColumn();
    QList<QVariantMap> rows;
    // Without data the loop is skipped, and the empty list below clears the rows.
    for (qsizetype i = 0; m_hasData && i < items.size(); ++i) {
        const QJsonObject row = items.at(i).toObject();
        QStringList cells;
        // An empty filter matches each row. Otherwise one cell containing the text is enough,
        // whatever its case: "SSH" finds "sshd". The loop goes on after a hit because the row
        // needs all its cells.
        bool match = needle.isEmpty();
        for (const QString &column : std::as_const(m_columns)) {
            cells.append(Derivations::cellText(row.value(column)));
            match = match || cells.last().contains(needle, Qt::CaseInsensitive);
        }
        if (!match)
            continue;
        // The key is the position in the unfiltered list, so a row keeps it while the filter
        // changes: items 0, 3 and 5 stay 0, 3 and 5. A status of -1 means no such column and must
        // not reach at().
        rows.append({{QStringLiteral("key"), int(i)},
                     {QStringLiteral("cells"), cells},
                     {QStringLiteral("stateRole"),
                      status < 0 ? QString() : DetailTexts::stateRole(cells.at(status))}});
    }
    // The columns go first, so the row changes that setRows signals are passed on with the new
    // column count.
    m_cells->setColumns(heads(), nameColumn(), status);
    m_rows->setRows(rows);
}
