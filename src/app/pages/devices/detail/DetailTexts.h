#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// The texts of the device detail tabs that follow rules of their own; pure
// functions so that the rules are tested without a view.
namespace DetailTexts {

// The overview's one-line SMART verdict over all disk entries.
QString smartSummary(const QJsonArray &disks);
// "SMART OK", "SMART Fehler" or "SMART-Daten" for one disk's verdict.
QString smartVerdict(std::optional<bool> passed);
// "Temperatur: 37 °C · Betriebsstunden: 12.346 Std."
QString smartDetailLine(std::optional<double> temperature, std::optional<double> powerOnHours);
// "{n} Updates ausstehend", or the unavailable text without a count.
QString updateLine(std::optional<double> pendingCount);

// The member names of all row maps, each row's in key order (QJsonObject's).
QStringList columnUnion(const QJsonArray &rows);
// The columns in the order the answer gave them (order of first appearance)
// where that order names exactly the rows' members, else columnUnion.
QStringList columnsInOrder(const QJsonArray &rows, const QStringList &answerOrder);
// The head text of a snapshot column: Name, Status, Beschreibung, else upper case.
QString columnHead(const QString &column);
// "state-" and the status text in lower case, as a style role.
QString stateRole(const QString &status);
// "{count} Einträge · {age}", or the neutral text when the device never
// reported that category (not "Noch nie verbunden": the device may well be online).
QString snapshotSubtitle(int count, const std::optional<QString> &observedAt, qint64 nowMs);

// Group heading and row icon of a module category.
QString moduleGroupTitle(const QString &category);
QString moduleIcon(const QString &category);
// The switch's accessible label: "{name} deaktivieren" when on, else "{name} aktivieren".
QString moduleSwitchLabel(const QString &name, bool enabled);

} // namespace DetailTexts
