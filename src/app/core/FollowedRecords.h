#pragma once

#include "app/core/PageCatalogue.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Reports and remote actions that are still under way, the states that end
// them and the desktop notice of one that ended. Pure functions.
namespace FollowedRecords {

enum class Kind { Report, Action };

// Reports `queued` or `generating`; actions `pending_approval`, `queued`,
// `delivered` or `running`.
bool underWay(Kind kind, const QJsonObject &record);
// Reports `completed` or `failed`; actions `succeeded`, `failed`, `rejected`
// or `expired` (a cancelled one was ended here and needs no notice).
bool ended(Kind kind, const QJsonObject &record);
bool anyUnderWay(Kind kind, const QJsonArray &records);
// The records of `kind` among `followed` (record id -> its kind) that
// `records` shows ended, each as its first entry with that id, in the list's
// order. One pass over the list: a bulk run follows thousands of records.
QList<QJsonObject> endedAmong(Kind kind, const QJsonArray &records, const QHash<QString, Kind> &followed);

struct Notice {
    QString title;
    QString body;
    Pages::Page page; // where a click on it leads
};
// "Bericht fertig: {title}" / "Bericht fehlgeschlagen: {title}";
// "Aktion abgeschlossen: {label} · {device}" and its failed, rejected and
// expired forms. None for a record that has not ended.
std::optional<Notice> noticeFor(Kind kind, const QJsonObject &record, const QJsonArray &devices);

// The notices of one look at the records as the desktop shows them: up to
// three each on its own; more (a bulk run ending) as one summary, "{n}
// Aktionen beendet" / "{n} Berichte beendet" / "{n} Berichte und Aktionen
// beendet", listing the first three and how many more, leading to the page
// of the first.
QList<Notice> gathered(const QList<Notice> &notices);

} // namespace FollowedRecords
