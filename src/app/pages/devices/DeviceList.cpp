/*
 * Turns a Workspace's JSON arrays into the counts, rows and CSV table of the devices page and
 * keeps no state between calls. The list is made in two steps: entries() reads the devices once
 * into a ready row plus a lower-case search text, and visibleRows() only filters those entries, so
 * a new search or filter need not read the JSON again. csvTable() goes the other way, from the ids
 * of visible rows back to the full records. The counts and the entries both decide online through
 * isOnline(), so the totals and the filter agree.
 */
#include "app/pages/devices/DeviceList.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

namespace {

const QString Online = QStringLiteral("online");

// The comparison is exact and case-sensitive: "Online" and "never_connected" both count as not
// online.
bool isOnline(const QJsonObject &device)
{
    return Records::str(device, QLatin1StringView("connection_status")) == Online;
}

bool passes(bool online, DeviceList::Filter filter)
{
    switch (filter) {
    case DeviceList::Filter::All:
        return true;
    case DeviceList::Filter::Online:
        return online;
    case DeviceList::Filter::Offline:
        return !online;
    }
    // Reached only by a value outside the enum, which then hides nothing. The switch has no
    // default label, so that a compiler can warn when a new enumerator is not handled.
    return true;
}

} // namespace

namespace DeviceList {

Counts counts(const Workspace &ws)
{
    Counts result;
    for (const QJsonObject &device : Records::objects(ws.devices)) {
        ++result.all;
        if (isOnline(device))
            ++result.online;
    }
    // Derived, not counted, so that online and offline add up to all: 5 devices with 2 online give
    // 3 offline, whatever the other statuses are.
    result.offline = result.all - result.online;
    return result;
}

std::optional<QJsonObject> shownDevice(const Workspace &ws, const QString &selectedId)
{
    // An id that is no longer in the workspace falls through to the first device, so the result
    // may carry another id than the one asked for. Callers must take the id from the returned
    // record.
    if (std::optional<QJsonObject> selected = Records::findById(ws.devices, selectedId))
        return selected;
    const QList<QJsonObject> devices = Records::objects(ws.devices);
    if (devices.isEmpty())
        return std::nullopt;
    return devices.first();
}

QList<Entry> entries(const Workspace &ws)
{
    QList<Entry> result;
    result.reserve(ws.devices.size());
    for (const QJsonObject &device : Records::objects(ws.devices)) {
        const QString name = Records::str(device, QLatin1StringView("name"));
        const QString hostname = Records::str(device, QLatin1StringView("hostname"));
        const bool online = isOnline(device);
        // "selected" stays false here because the entries outlast a change of the shown device;
        // visibleRows() sets it in its own copy.
        result.append({{
                           {QStringLiteral("id"), Records::id(device)},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("hostname"), hostname},
                           {QStringLiteral("platform"), Records::str(device, QLatin1StringView("platform"))},
                           {QStringLiteral("online"), online},
                           {QStringLiteral("selected"), false},
                       },
                       (name + QLatin1Char(' ') + hostname).toLower(),
                       online});
    }
    return result;
}

QList<QVariantMap> visibleRows(const QList<Entry> &entries, const QString &search, Filter filter,
                               const QString &shownId)
{
    // The search is not trimmed, and an empty one passes every entry. With name "Web-01" and
    // hostname "srv" the text is "web-01 srv": "WEB" matches, and so does "01 srv" across the
    // space.
    const QString needle = search.toLower();
    const QString Id = QStringLiteral("id");
    QList<QVariantMap> rows;
    for (const Entry &entry : entries) {
        if (!passes(entry.online, filter))
            continue;
        if (!needle.isEmpty() && !entry.searchText.contains(needle))
            continue;
        rows.append(entry.row);
        // Marked after the append and on the appended copy: the insert detaches that one map from
        // the shared data, so the caller's entry keeps its false.
        if (!shownId.isEmpty() && entry.row.value(Id).toString() == shownId)
            rows.last().insert(QStringLiteral("selected"), true);
    }
    return rows;
}

QList<QVariantMap> visibleRows(const Workspace &ws, const QString &search, Filter filter,
                               const QString &shownId)
{
    // Builds all entries anew on each call. DevicesViewModel keeps its entries and uses the other
    // overload.
    return visibleRows(entries(ws), search, filter, shownId);
}

QList<QVariantMap> openCodeRows(const Workspace &ws, qint64 nowMs)
{
    QList<QVariantMap> rows;
    for (const QJsonObject &code : Records::objects(ws.registrationCodes)) {
        if (Records::str(code, QLatin1StringView("status")) != QLatin1StringView("pending"))
            continue;
        const QString expiresAt = Records::str(code, QLatin1StringView("expires_at"));
        const std::optional<QDateTime> expiry = Records::parseTimestamp(expiresAt);
        // Only a readable expiry hides a code; one whose timestamp cannot be parsed stays listed.
        // The limit itself counts as expired: an expiry of 1000 is gone at nowMs 1000.
        if (expiry && expiry->toMSecsSinceEpoch() <= nowMs)
            continue;
        rows.append({
            {QStringLiteral("id"), Records::id(code)},
            {QStringLiteral("name"), Records::str(code, QLatin1StringView("desired_device_name"))},
            {QStringLiteral("line"),
             QStringLiteral("%1… · läuft ab %2")
                 .arg(Records::str(code, QLatin1StringView("prefix")),
                      Formatters::formatDateTime(expiresAt))},
        });
    }
    return rows;
}

bool mayEnroll(const Workspace &ws)
{
    return Records::strings(ws.organization, QLatin1StringView("permissions"))
        .contains(QString(Permission::DevicesEnroll));
}

} // namespace DeviceList

namespace DeviceList {

QString connectionLabel(const QString &status)
{
    if (status == QLatin1StringView("online"))
        return QStringLiteral("Online");
    if (status == QLatin1StringView("offline"))
        return QStringLiteral("Offline");
    if (status == QLatin1StringView("never_connected"))
        return QStringLiteral("Nicht verbunden");
    return status;
}

CsvTable csvTable(const DeviceIndex &devices, const QList<QVariantMap> &visibleRows)
{
    CsvTable table{QStringLiteral("geraete.csv"),
                   {QStringLiteral("Name"), QStringLiteral("Hostname"), QStringLiteral("Plattform"),
                    QStringLiteral("Betriebssystem"), QStringLiteral("Agent"), QStringLiteral("Status"),
                    QStringLiteral("Zuletzt gesehen")},
                   {}};
    for (const QVariantMap &row : visibleRows) {
        // A row whose id the index does not know is still exported, from an empty record, so the
        // table keeps one line per visible row.
        const QJsonObject device
            = devices.find(row.value(QStringLiteral("id")).toString()).value_or(QJsonObject{});
        const QString platform = Records::str(device, QLatin1StringView("platform"));
        // Trimming removes the gap left by a missing part: "Ubuntu" without a version gives
        // "Ubuntu", and two empty parts give an empty cell. The two-argument arg() fills both
        // places in one pass, so a "%2" inside the first value is not replaced.
        const QString system = QStringLiteral("%1 %2")
                                   .arg(Records::str(device, QLatin1StringView("operating_system")),
                                        Records::str(device, QLatin1StringView("operating_system_version")))
                                   .trimmed();
        const QString lastSeen = Records::str(device, QLatin1StringView("last_seen_at"));
        // The cells must keep the order of the column titles above; a new column needs an entry in
        // both lists. A platform without a label is written as it is, and a device without a last
        // contact gets an empty cell instead of a formatted date.
        table.rows.append({Records::str(device, QLatin1StringView("name")),
                           Records::str(device, QLatin1StringView("hostname")),
                           Formatters::platformLabel(platform).value_or(platform), system,
                           Records::str(device, QLatin1StringView("agent_version")),
                           connectionLabel(Records::str(device, QLatin1StringView("connection_status"))),
                           lastSeen.isEmpty() ? QString() : Formatters::formatDateTime(lastSeen)});
    }
    return table;
}

} // namespace DeviceList
