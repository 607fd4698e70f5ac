#include "app/pages/devices/detail/SnapshotTable.h"

#include "app/pages/devices/detail/DetailTexts.h"
#include "monitoring/MetricDerivations.h"
#include "service/Records.h"

#include <QHash>

namespace {

// The category as a German word of the proposed file name.
QString fileWord(const QString &category)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("process"), QStringLiteral("prozesse")},
        {QStringLiteral("service"), QStringLiteral("dienste")},
        {QStringLiteral("container"), QStringLiteral("container")},
        {QStringLiteral("virtual_machine"), QStringLiteral("virtuelle-maschinen")}};
    return words.value(category, category);
}

} // namespace

SnapshotTable::SnapshotTable(QObject *parent)
    : DeviceTab(parent), m_rows(new KeyedRowModel({"key", "cells", "stateRole"}, "key", this))
{
}

void SnapshotTable::setCategory(const QString &category)
{
    if (category == m_category)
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

QString SnapshotTable::rowIcon() const { return DetailTexts::rowIcon(m_category); }

CsvTable SnapshotTable::csvTable() const
{
    CsvTable table{
        m_deviceName + QLatin1Char('-') + fileWord(m_category) + QStringLiteral(".csv"), heads(), {}};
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
    const QJsonArray items
        = m_category.isEmpty() ? QJsonArray() : Derivations::snapshotRows(ws, id, m_category);
    const std::optional<QJsonObject> snapshot
        = m_category.isEmpty() ? std::nullopt : Derivations::snapshotOf(ws, id, m_category);
    m_columns = DetailTexts::columnsInOrder(items, ws.snapshotColumns.value(id).value(m_category));
    m_subtitle = DetailTexts::snapshotSubtitle(
        int(items.size()),
        snapshot ? Records::optStr(*snapshot, QLatin1StringView("observed_at")) : std::nullopt, nowMs());
    m_hasData = !items.isEmpty() && !m_columns.isEmpty();

    const QString needle = m_filterText.trimmed();
    const int status = statusColumn();
    QList<QVariantMap> rows;
    for (qsizetype i = 0; m_hasData && i < items.size(); ++i) {
        const QJsonObject row = items.at(i).toObject();
        QStringList cells;
        bool match = needle.isEmpty();
        for (const QString &column : std::as_const(m_columns)) {
            cells.append(Derivations::cellText(row.value(column)));
            match = match || cells.last().contains(needle, Qt::CaseInsensitive);
        }
        if (!match)
            continue;
        rows.append({{QStringLiteral("key"), int(i)},
                     {QStringLiteral("cells"), cells},
                     {QStringLiteral("stateRole"),
                      status < 0 ? QString() : DetailTexts::stateRole(cells.at(status))}});
    }
    m_rows->setRows(rows);
}
