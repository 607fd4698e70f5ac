/*
 * Answers requests about an organization's devices: the device list, telemetry, modules and the
 * codes with which new agents register. Records come from c.org, while latest and series values
 * are computed by Telemetry from the device's profile, the shared grid and the current time.
 * Handlers below a device path first look the device up in the organization and then use its id as
 * the key into profiles, snapshots or modules. Changes to modules and codes are written straight
 * into the stored records.
 */
#include "RecordBuilders.h"
#include "Router.h"
#include "Telemetry.h"
#include "TimeText.h"
#include "Validation.h"

#include <QJsonArray>

namespace {

// Upper bound for the limit parameter of series, well above the 500 that the action and alert
// lists pass.
constexpr int maximumSeriesLimit = 10000;

// Null when the organization has no device with the id from the path, so an id from another
// organization ends in noDevice.
QJsonObject *device(Context &c) { return findById(c.org->devices, c.param("device")); }

ApiResponse noDevice() { return Envelope::notFound(QStringLiteral("Das Gerät wurde nicht gefunden.")); }

ApiResponse listDevices(Context &c)
{
    QJsonArray list;
    for (QJsonObject &record : c.org->devices) {
        const DeviceProfile &profile = c.org->profiles[record.value(QLatin1String("id")).toString()];
        // record is a reference, so the new time is stored as well as sent. With an offset of 5000
        // the device appears as seen 5 seconds ago on each call; an offline device keeps its
        // stored time.
        if (profile.online) // agents of online devices report continuously
            record.insert(QStringLiteral("last_seen_at"), TimeText::iso(c.now - profile.lastSeenOffsetMs));
        list.append(record);
    }
    return Envelope::ok(list);
}

ApiResponse latest(Context &c)
{
    // The lookup must precede the access to profiles, which is keyed by the raw id from the path.
    if (!device(c))
        return noDevice();
    return Envelope::ok(Telemetry::latest(c.org->profiles[c.param("device")], c.store.grid, c.now));
}

ApiResponse snapshots(Context &c)
{
    if (!device(c))
        return noDevice();
    // value falls back to a default if nothing is stored, so a known device without snapshots gets
    // a normal answer and not an error.
    return Envelope::ok(c.org->snapshots.value(c.param("device")));
}

ApiResponse series(Context &c)
{
    if (!device(c))
        return noDevice();
    const QString key = c.request.queryValue(QStringLiteral("metric_key"));
    if (key.isEmpty())
        return Envelope::validation(QStringLiteral("Bitte geben Sie eine Metrik an."));
    const QString startText = c.request.queryValue(QStringLiteral("starts_at"));
    const QString endText = c.request.queryValue(QStringLiteral("ends_at"));
    // Each bound has its own default, and the start does not follow a given end. At 12:00 a
    // request with just ends_at 09:00 gets 10:00 as its start and is refused below, so older
    // ranges need both bounds.
    const auto starts = startText.isEmpty() ? std::optional<qint64>(c.now - 2 * TimeText::hour)
                                            : TimeText::parse(startText);
    const auto ends = endText.isEmpty() ? std::optional<qint64>(c.now) : TimeText::parse(endText);
    // An unreadable time gives an empty optional and is refused; equal bounds are allowed.
    if (!starts || !ends || *starts > *ends)
        return Envelope::validation(QStringLiteral("Bitte geben Sie einen gültigen Zeitraum an."));
    const QString resolution = c.request.queryValue(QStringLiteral("resolution"));
    // Leaving resolution out means raw, which the answer then states explicitly.
    if (!resolution.isEmpty() && resolution != QLatin1String("raw"))
        return Envelope::validation(QStringLiteral("Es wird nur die Auflösung raw unterstützt."));
    const auto limit
        = Validation::limit(c.request.queryValue(QStringLiteral("limit")), 1000, maximumSeriesLimit);
    if (!limit)
        return Envelope::validation(QStringLiteral("Der Wert für limit ist ungültig."));
    const QJsonArray points = Telemetry::series(c.org->profiles[c.param("device")], c.store.grid, key,
                                                *starts, *ends, *limit, c.now);
    // Returns the bounds that were really used, so a client that relied on the defaults learns its
    // range.
    return Envelope::ok(QJsonObject{{QStringLiteral("metric_key"), key},
                                    {QStringLiteral("resolution"), QStringLiteral("raw")},
                                    {QStringLiteral("starts_at"), TimeText::iso(*starts)},
                                    {QStringLiteral("ends_at"), TimeText::iso(*ends)},
                                    {QStringLiteral("points"), points}});
}

ApiResponse modules(Context &c)
{
    if (!device(c))
        return noDevice();
    return Envelope::ok(toArray(c.org->modules.value(c.param("device"))));
}

ApiResponse updateModule(Context &c)
{
    if (!device(c))
        return noDevice();
    // Has to be a reference: module points into this list, and on a copy the changes below would
    // be lost.
    QList<QJsonObject> &list = c.org->modules[c.param("device")];
    QJsonObject *module = nullptr;
    for (QJsonObject &candidate : list)
        if (candidate.value(QLatin1String("key")).toString() == c.param("key"))
            module = &candidate;
    if (!module)
        return Envelope::notFound(QStringLiteral("Das Modul wurde nicht gefunden."));
    const QJsonValue enabled = c.body.value(QLatin1String("is_enabled"));
    const QJsonValue settings = c.body.value(QLatin1String("settings"));
    // is_enabled is required even when just the settings change. settings may be absent, but an
    // explicit null is refused. Both are checked before the first insert, so a refused request
    // changes nothing.
    if (!enabled.isBool() || (!settings.isUndefined() && !settings.isObject()))
        return Envelope::validation(
            QStringLiteral("is_enabled muss ein Wahrheitswert und settings ein Objekt sein."));
    module->insert(QStringLiteral("is_enabled"), enabled);
    // New settings replace the old object as a whole, so keys the client leaves out are gone.
    // Without settings in the request the old ones stay.
    if (settings.isObject())
        module->insert(QStringLiteral("settings"), settings);
    return Envelope::ok(*module);
}

ApiResponse listCodes(Context &c) { return Envelope::ok(toArray(c.org->codes)); }

ApiResponse createCode(Context &c)
{
    const QString name = c.text("device_name").trimmed();
    if (name.isEmpty() || name.size() > 120)
        return Envelope::validation(
            QStringLiteral("Bitte geben Sie einen Gerätenamen mit höchstens 120 Zeichen an."));
    // The full code appears in this answer alone. The stored record is built from its first 10
    // characters, so listCodes cannot show it again.
    const QString code = Build::enrolmentCode();
    const QString prefix = code.left(10);
    const QString id = newId();
    // A code is valid for 24 hours from its creation.
    const qint64 expires = c.now + 24 * TimeText::hour;
    c.org->codes.prepend(
        Build::registrationCode(id, prefix, name, QStringLiteral("pending"), c.now, expires));
    return Envelope::ok(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("code"), code},
                                    {QStringLiteral("prefix"), prefix},
                                    {QStringLiteral("expires_at"), TimeText::iso(expires)}},
                        201);
}

ApiResponse revokeCode(Context &c)
{
    QJsonObject *code = findById(c.org->codes, c.param("code"));
    if (!code)
        return Envelope::notFound(QStringLiteral("Der Registrierungscode wurde nicht gefunden."));
    // A code that was already revoked gets a conflict, so its first revoked_at is kept.
    if (code->value(QLatin1String("status")).toString() != QLatin1String("pending"))
        return Envelope::conflict(QStringLiteral("Nur offene Registrierungscodes können widerrufen werden."));
    // The record stays in the list with its new status instead of being removed.
    code->insert(QStringLiteral("status"), QStringLiteral("revoked"));
    code->insert(QStringLiteral("revoked_at"), TimeText::iso(c.now));
    return Envelope::ok(QJsonValue::Null);
}

} // namespace

void registerDeviceRoutes(Router &router)
{
    const QString org = QStringLiteral("/organizations/{org}");
    const QString one = org + QStringLiteral("/devices/{device}");
    const RouteOptions read{true, QStringLiteral("devices.read")};
    // Seeing the codes takes the same permission as creating and revoking them; devices.read is
    // not enough.
    const RouteOptions enroll{true, QStringLiteral("devices.enroll")};
    router.add(QStringLiteral("GET"), org + QStringLiteral("/devices"), listDevices, read);
    router.add(QStringLiteral("GET"), one + QStringLiteral("/telemetry/latest"), latest, read);
    router.add(QStringLiteral("GET"), one + QStringLiteral("/telemetry/snapshots"), snapshots, read);
    router.add(QStringLiteral("GET"), one + QStringLiteral("/telemetry/series"), series, read);
    router.add(QStringLiteral("GET"), one + QStringLiteral("/modules"), modules, read);
    router.add(QStringLiteral("PATCH"), one + QStringLiteral("/modules/{key}"), updateModule,
               {true, QStringLiteral("devices.manage")});
    router.add(QStringLiteral("GET"), org + QStringLiteral("/agent-registration-codes"), listCodes, enroll);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/agent-registration-codes"), createCode, enroll);
    router.add(QStringLiteral("DELETE"), org + QStringLiteral("/agent-registration-codes/{code}"), revokeCode,
               enroll);
}
