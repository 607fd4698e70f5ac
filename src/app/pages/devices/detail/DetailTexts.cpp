/*
 * Turns raw device values into the German wording, column order, style roles and icon names of the
 * device detail tabs. The functions hold no state, and each result depends only on the arguments;
 * even the current time is passed in. Missing input gets a wording of its own, so that absent data
 * does not read as zero or as good news. The two column functions build on each other: one
 * collects the columns the rows really have, the other uses that to check an order given from
 * outside.
 */
#include "app/pages/devices/detail/DetailTexts.h"

#include "monitoring/Formatters.h"
#include "monitoring/SmartReaders.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace DetailTexts {

QString smartSummary(const QJsonArray &disks)
{
    // No disk entries at all is a different message from disks whose entries carry no verdict,
    // which ends in the last return.
    if (disks.isEmpty())
        return QStringLiteral("SMART nicht verfügbar");
    bool anyVerdict = false;
    for (const QJsonValue &disk : disks) {
        const std::optional<bool> passed = Derivations::smartPassed(disk.toObject());
        // An empty optional is not equal to false, so a disk without a verdict passes this test.
        // The first failed disk decides the summary, whatever the others say.
        if (passed == false)
            return QStringLiteral("SMART meldet ein Problem");
        anyVerdict = anyVerdict || passed.has_value();
    }
    // One verdict is enough for the good text: none and passed gives "SMART-Status unauffällig",
    // none and none gives "SMART-Daten vorhanden".
    return anyVerdict ? QStringLiteral("SMART-Status unauffällig") : QStringLiteral("SMART-Daten vorhanden");
}

QString smartVerdict(std::optional<bool> passed)
{
    if (!passed)
        return QStringLiteral("SMART-Daten");
    return *passed ? QStringLiteral("SMART OK") : QStringLiteral("SMART Fehler");
}

QString smartDetailLine(std::optional<double> temperature, std::optional<double> powerOnHours)
{
    // The unit is attached inside the condition, so a missing value shows the bare placeholder
    // without "Std.". 12345.6 hours are rounded to 12346 before formatting.
    const QString hours = powerOnHours
        ? Formatters::formatNumber(Formatters::roundHalfUp(*powerOnHours)) + QStringLiteral(" Std.")
        : Formatters::missing();
    return QStringLiteral("Temperatur: %1 · Betriebsstunden: %2")
        .arg(Formatters::formatValue(temperature, Formatters::Unit::Celsius), hours);
}

QString updateLine(std::optional<double> pendingCount)
{
    // NaN and infinity count as missing, because neither can be rounded to a number of updates.
    // Zero passes and is reported as a count.
    if (!pendingCount || !std::isfinite(*pendingCount))
        return QStringLiteral("Update-Status nicht verfügbar");
    return QStringLiteral("%1 Updates ausstehend")
        .arg(Formatters::formatNumber(Formatters::roundHalfUp(*pendingCount)));
}

// Rows may have different members. With id and name in the first row and id and state in the
// second, the list grows to id, name, state and then becomes name, id, state.
QStringList columnUnion(const QJsonArray &rows)
{
    QStringList columns;
    for (const QJsonValue &row : rows) {
        // Entries that are not objects have no member names and add no column.
        if (!row.isObject())
            continue;
        const QJsonObject map = row.toObject();
        // QJsonObject sorts its keys; the service's order is lost on parsing,
        // so "first appearance" is the key order within each row.
        for (auto it = map.begin(); it != map.end(); ++it) {
            // The list is searched rather than a set kept, since the order of insertion is part of
            // the result.
            if (!columns.contains(it.key()))
                columns.append(it.key());
        }
    }
    // The name leads the row (bold, with the icon), wherever its key sorts.
    if (const qsizetype at = columns.indexOf(QLatin1String("name")); at > 0)
        columns.move(at, 0);
    return columns;
}

// An accepted answer order is returned untouched, so "name" need not lead there: the order id,
// name stays so, although columnUnion() gives name, id. An order with three entries for two
// columns is refused by the size test.
QStringList columnsInOrder(const QJsonArray &rows, const QStringList &answerOrder)
{
    QStringList columns = columnUnion(rows);
    // The answer's order holds only while it names exactly these columns
    // (a Workspace whose snapshots were replaced without it sorts them).
    if (answerOrder.size() == columns.size()
        && std::all_of(answerOrder.begin(), answerOrder.end(),
                       [&](const QString &c) { return columns.contains(c); }))
        return answerOrder;
    return columns;
}

QString columnHead(const QString &column)
{
    if (column == QLatin1String("name"))
        return QStringLiteral("Name");
    if (column == QLatin1String("status"))
        return QStringLiteral("Status");
    if (column == QLatin1String("description"))
        return QStringLiteral("Beschreibung");
    // The comparisons above are case-sensitive, so "Name" would end up here as "NAME", just as
    // "pid" becomes "PID".
    return column.toUpper();
}

QString stateRole(const QString &status) { return QStringLiteral("state-") + status.toLower(); }

QString snapshotSubtitle(int count, const std::optional<QString> &observedAt, qint64 nowMs)
{
    const QString age = observedAt ? Formatters::formatRelativeTime(observedAt, nowMs)
                                   : QStringLiteral("Keine Erfassung vorhanden");
    // The count goes in first; its digits cannot contain a place marker that the second arg()
    // would replace.
    return QStringLiteral("%1 Einträge · %2").arg(count).arg(age);
}

QString moduleGroupTitle(const QString &category)
{
    if (category == QLatin1String("system"))
        return QStringLiteral("System");
    if (category == QLatin1String("storage"))
        return QStringLiteral("Speicher");
    if (category == QLatin1String("network"))
        return QStringLiteral("Netzwerk");
    if (category == QLatin1String("hardware"))
        return QStringLiteral("Hardware");
    if (category == QLatin1String("virtualization"))
        return QStringLiteral("Virtualisierung");
    // An unknown category becomes its own heading, so its modules still appear under a title.
    return category;
}

QString moduleIcon(const QString &category)
{
    if (category == QLatin1String("storage"))
        return QStringLiteral("hardDrive");
    if (category == QLatin1String("network"))
        return QStringLiteral("network");
    if (category == QLatin1String("hardware"))
        return QStringLiteral("thermometer");
    if (category == QLatin1String("virtualization"))
        return QStringLiteral("layers");
    // "system" and unknown categories share this icon.
    return QStringLiteral("pulse");
}

QString moduleSwitchLabel(const QString &name, bool enabled)
{
    // The label names what a click will do, so it is the opposite of the current state.
    return name + (enabled ? QStringLiteral(" deaktivieren") : QStringLiteral(" aktivieren"));
}

} // namespace DetailTexts
