/*
 * Fills an organisation with alerts, schedules, reports, remote actions and registration codes in
 * many different states, all dated backwards or forwards from the start time. Most records hang on
 * a device chosen by its position in org.devices, so the devices must be there first; if a
 * position does not exist, its records are left out. Records are usually built by the Build
 * helpers in a basic form, and the fields that belong to a later state are then written over it.
 * The store is only read, for account ids, while everything new goes into the organisation.
 */
#include "RecordBuilders.h"
#include "Seed.h"
#include "TimeText.h"

#include <QJsonArray>

namespace {

// As 64-bit values these keep the offsets from overflowing: 95 * d is 8,208,000,000 ms, more than
// a 32-bit int can hold.
constexpr qint64 s = TimeText::second;
constexpr qint64 minute = TimeText::minute;
constexpr qint64 d = TimeText::day;

// Gives nullopt for a position outside the list, which lets callers skip a record when the fleet
// is small. With two devices, for example, everything tied to positions 2 to 4 is missing.
std::optional<QString> deviceAt(const OrgData &org, int index)
{
    if (index < 0 || index >= org.devices.size())
        return std::nullopt;
    return org.devices.at(index).value(QLatin1String("id")).toString();
}

// Does not check the index, so call it only after deviceAt has returned a value for the same
// position.
QString deviceName(const OrgData &org, int index)
{
    return org.devices.at(index).value(QLatin1String("name")).toString();
}

// The user, note and change time matter only when the seed's status is not open; callers with an
// open alert pass empty values and 0.
void addAlert(OrgData &org, const Build::AlertSeed &seed, const QString &userId, const QString &note,
              qint64 changedMs)
{
    QJsonObject record = Build::alert(org.id(), seed);
    if (seed.status != QLatin1String("open"))
        Build::setAlertStatus(record, seed.status, userId, note, changedMs);
    org.alerts.append(record);
}

// Sets only what is known when the request is made. Times of approval, delivery and completion are
// added by the caller, to match the status passed in.
QJsonObject action(const OrgData &org, const QString &id, const QString &deviceId, const QString &requestedBy,
                   const QString &type, const QString &status, const QJsonObject &parameters,
                   const QString &reason, qint64 createdMs)
{
    // Seeded requests that need approval were confirmed when they were made.
    const bool confirmed = Build::riskOf(type) != QLatin1String("low");
    return Build::remoteAction(id, org.id(), deviceId, requestedBy, type, status, parameters, reason,
                               confirmed, createdMs);
}

// Replaces keys that already exist, which is how fields set by the Build helpers are turned into
// null or given a later time.
void set(QJsonObject &record, std::initializer_list<std::pair<const char *, QJsonValue>> values)
{
    for (const auto &[key, value] : values)
        record.insert(QLatin1String(key), value);
}

// Covers open, acknowledged, suppressed and resolved alerts on the first five devices, plus one on
// a device that is gone. The loop at the end starts at position 10, so a fleet of 25 gets two more
// warnings, for positions 10 and 20, dated 40 and 50 minutes before the start.
void addAlerts(Store &store, OrgData &org, qint64 t)
{
    const QString anna = store.accounts.at(0).id;
    using Seed = Build::AlertSeed;
    // The name is part of the id, so it must be unique among the alerts of one organisation.
    auto id = [&](const char *name) {
        return Build::seedId(org.id() + QStringLiteral("/alert/") + QLatin1String(name));
    };
    if (auto device = deviceAt(org, 3))
        addAlert(org,
                 Seed{id("cpu"),
                      *device,
                      QStringLiteral("critical"),
                      QStringLiteral("open"),
                      QStringLiteral("cpu.utilization_percent"),
                      96.4,
                      90,
                      t - 214 * s,
                      {}},
                 {}, {}, 0);
    if (auto device = deviceAt(org, 4))
        addAlert(org,
                 Seed{id("offline"),
                      *device,
                      QStringLiteral("warning"),
                      QStringLiteral("open"),
                      QStringLiteral("agent.offline_seconds"),
                      2400,
                      300,
                      t - 20 * minute,
                      {}},
                 {}, {}, 0);
    // The only alert here with a user and a note: Anna acknowledged it one minute after the
    // alert's own time, 21 against 22 minutes before the start.
    if (auto device = deviceAt(org, 2))
        addAlert(org,
                 Seed{id("storage"), *device, QStringLiteral("warning"), QStringLiteral("acknowledged"),
                      QStringLiteral("storage.usage_percent"), 86.2, 85, t - 22 * minute,
                      QJsonObject{{QStringLiteral("disk"), QStringLiteral("sda")},
                                  {QStringLiteral("mount"), QStringLiteral("/srv")}}},
                 anna, QStringLiteral("Erweiterung des Archivs ist bestellt"), t - 21 * minute);
    // Suppressed without a user or note, three minutes after the alert's time.
    if (auto device = deviceAt(org, 0))
        addAlert(org,
                 Seed{id("suppressed"),
                      *device,
                      QStringLiteral("warning"),
                      QStringLiteral("suppressed"),
                      QStringLiteral("cpu.usage_percent"),
                      91.0,
                      90,
                      t - 83 * minute,
                      {}},
                 {}, {}, t - 80 * minute);
    // Resolved 120 seconds after the alert's time, 13,280 against 13,400 seconds before the start.
    if (auto device = deviceAt(org, 1))
        addAlert(org,
                 Seed{id("updates"),
                      *device,
                      QStringLiteral("info"),
                      QStringLiteral("resolved"),
                      QStringLiteral("os_update.pending"),
                      2,
                      1,
                      t - 13400 * s,
                      {}},
                 {}, {}, t - 13280 * s);
    // Refers to a device id that is not taken from org.devices, so the alert stands for history
    // that outlives its device. It needs no position check and is present for any fleet size. Code
    // that shows alerts must cope with a device it cannot find.
    addAlert(org,
             Seed{id("gone"),
                  Build::seedId(org.id() + QStringLiteral("/device/removed")),
                  QStringLiteral("info"),
                  QStringLiteral("resolved"),
                  QStringLiteral("agent.offline_seconds"),
                  90000,
                  300,
                  t - 2 * d,
                  {}},
             {}, {}, t - 2 * d + 10 * minute);
    // Larger fleets get one open warning per ten further devices.
    for (int i = 10; i < org.devices.size(); i += 10)
        addAlert(org,
                 Seed{Build::seedId(org.id() + QStringLiteral("/alert/fleet/") + QString::number(i)),
                      *deviceAt(org, i),
                      QStringLiteral("warning"),
                      QStringLiteral("open"),
                      QStringLiteral("storage.usage_percent"),
                      88,
                      85,
                      t - (30 + i) * minute,
                      {}},
                 {}, {}, 0);
}

// Appends reports from newest to oldest: one minute, 30 minutes, one day and three days before the
// start. createReport prepends to the same list, so the order carries on at run time.
void addReports(Store &store, OrgData &org, qint64 t, const QString &scheduleId)
{
    const QString anna = store.accounts.at(0).id;
    // Called twice with the same name for unfinished reports, once to build the record and once to
    // remove its file, so the same name has to give the same id.
    auto id = [&](const char *name) {
        return Build::seedId(org.id() + QStringLiteral("/report/") + QLatin1String(name));
    };
    if (auto device = deviceAt(org, 3)) {
        // Starts from a completed report and is then taken back to one in progress: its file is
        // removed, and size, checksum and generation time become null.
        QJsonObject generating
            = Build::completedReport(org, id("generating"), QStringLiteral("device"),
                                     QStringLiteral("Gerätebericht ") + deviceName(org, 3), *device,
                                     QJsonValue::Null, anna, t - 7 * d, t - 1 * minute, t - 1 * minute);
        // The status alone already makes download answer 409; removing the file keeps reportFiles
        // in line with the null size and checksum.
        org.reportFiles.remove(id("generating"));
        set(generating,
            {{"status", QStringLiteral("generating")},
             {"file_size", QJsonValue::Null},
             {"checksum_sha256", QJsonValue::Null},
             {"generated_at", QJsonValue::Null},
             {"updated_at", TimeText::iso(t - 1 * minute)}});
        org.reports.append(generating);
    }
    if (auto device = deviceAt(org, 2))
        org.reports.append(Build::completedReport(org, id("device"), QStringLiteral("device"),
                                                  deviceName(org, 2) + QStringLiteral(" – Monatsbericht"),
                                                  *device, QJsonValue::Null, anna, t - 30 * d,
                                                  t - 30 * minute, t - 30 * minute));
    // The result of the weekly schedule, tied to it by scheduleId and without a user. It covers
    // eight days to one day before the start, which is the schedule's seven-day period, and its
    // end matches the schedule's last run.
    org.reports.append(Build::completedReport(
        org, id("events"), QStringLiteral("events"), QStringLiteral("Wöchentliche Ereignisübersicht"),
        QJsonValue::Null, scheduleId, QJsonValue::Null, t - 8 * d, t - 1 * d, t - 1 * d));
    // Covers 92 days, from 95 to three days before the start, in keeping with the quarter in its
    // title.
    QJsonObject failed = Build::completedReport(org, id("failed"), QStringLiteral("time_range"),
                                                QStringLiteral("Quartalsbericht Q3"), QJsonValue::Null,
                                                QJsonValue::Null, anna, t - 95 * d, t - 3 * d, t - 3 * d);
    // A failed report has no file either, but unlike the one in progress it carries a message for
    // the user.
    org.reportFiles.remove(id("failed"));
    set(failed,
        {{"status", QStringLiteral("failed")},
         {"file_size", QJsonValue::Null},
         {"checksum_sha256", QJsonValue::Null},
         {"generated_at", QJsonValue::Null},
         {"failure_message", QStringLiteral("Für den gewählten Zeitraum liegen keine Messwerte vor.")}});
    org.reports.append(failed);
}

// Creates the same keys as createSchedule in the report routes, so a member added in one place
// belongs in the other too. The next run is passed in by the caller rather than worked out from
// rhythm and time, and updated_at equals created_at.
QJsonObject schedule(const OrgData &org, const QString &id, const QString &createdBy,
                     const QJsonValue &deviceId, const QString &name, const QString &kind,
                     const QString &frequency, int periodDays, const QJsonValue &weekday,
                     const QJsonValue &dayOfMonth, bool enabled, qint64 nextRunMs, const QJsonValue &lastRun,
                     qint64 createdMs)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("organization_id"), org.id()},
                       {QStringLiteral("created_by_user_id"), createdBy},
                       {QStringLiteral("device_id"), deviceId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("frequency"), frequency},
                       {QStringLiteral("timezone"), QStringLiteral("Europe/Berlin")},
                       {QStringLiteral("period_days"), periodDays},
                       {QStringLiteral("run_hour"), 7},
                       {QStringLiteral("run_minute"), 0},
                       {QStringLiteral("weekday"), weekday},
                       {QStringLiteral("day_of_month"), dayOfMonth},
                       {QStringLiteral("parameters"), QJsonObject{}},
                       {QStringLiteral("is_enabled"), enabled},
                       {QStringLiteral("next_run_at"), TimeText::iso(nextRunMs)},
                       {QStringLiteral("last_run_at"), lastRun},
                       {QStringLiteral("created_at"), TimeText::iso(createdMs)},
                       {QStringLiteral("updated_at"), TimeText::iso(createdMs)}};
}

// Adds remote actions from newest to oldest, from 60 seconds to one day before the start, in the
// states pending approval, queued, running, succeeded, failed and canceled. The times inside a
// record have to follow the order created, approved, delivered, started, completed, with later
// steps left unset when the action has not got that far.
void addActions(Store &store, OrgData &org, qint64 t)
{
    const QString anna = store.accounts.at(0).id;
    const QString ben = store.accounts.at(1).id;
    const QString clara = store.accounts.at(2).id;
    auto id = [&](const char *name) {
        return Build::seedId(org.id() + QStringLiteral("/action/") + QLatin1String(name));
    };
    if (auto device = deviceAt(org, 2))
        org.actions.append(
            action(org, id("restart-worker"), *device, ben, QStringLiteral("service.restart"),
                   QStringLiteral("pending_approval"),
                   QJsonObject{{QStringLiteral("service_name"), QStringLiteral("tessivo-worker.service")}},
                   QStringLiteral("Festgefahrenen Telemetrie-Worker kontrolliert neu starten"), t - 60 * s));
    // Requested by Anna, while the one above comes from Ben, so the pending list holds requests
    // from two different users.
    if (auto device = deviceAt(org, 1))
        org.actions.append(action(org, id("restart-agent-own"), *device, anna,
                                  QStringLiteral("agent.restart"), QStringLiteral("pending_approval"), {},
                                  QStringLiteral("Agent nach einer Konfigurationsänderung neu starten"),
                                  t - 75 * s));
    if (auto device = deviceAt(org, 0)) {
        // Approved by Clara 20 seconds after Ben asked for it, and not yet delivered, so it has no
        // delivery time or attempt.
        QJsonObject queued = action(org, id("restart-agent"), *device, ben, QStringLiteral("agent.restart"),
                                    QStringLiteral("queued"), {},
                                    QStringLiteral("Neue Modulkonfiguration übernehmen"), t - 90 * s);
        set(queued, {{"approved_by_user_id", clara}, {"approved_at", TimeText::iso(t - 70 * s)}});
        org.actions.append(queued);
        // Created 180 seconds before the start, delivered after 10 seconds and started 2 seconds
        // later. It has no completion time because it is still running.
        QJsonObject running
            = action(org, id("diagnostics-running"), *device, anna, QStringLiteral("diagnostics.collect"),
                     QStringLiteral("running"), {}, QStringLiteral("Diagnose für Leistungsanalyse erfassen"),
                     t - 3 * minute);
        set(running,
            {{"delivered_at", TimeText::iso(t - 170 * s)},
             {"started_at", TimeText::iso(t - 168 * s)},
             {"delivery_attempts", 1}});
        org.actions.append(running);
    }
    if (auto device = deviceAt(org, 2)) {
        // Delivered 15 seconds after it was created, started 2 seconds later and finished after 5
        // more: 1800, 1785, 1783 and 1778 seconds before the start. updated_at is moved to the
        // completion time.
        QJsonObject succeeded
            = action(org, id("diagnostics-done"), *device, ben, QStringLiteral("diagnostics.collect"),
                     QStringLiteral("succeeded"), {},
                     QStringLiteral("Diagnosedaten für die Analyse einer Warnung erfassen"), t - 30 * minute);
        set(succeeded,
            {{"delivered_at", TimeText::iso(t - 1785 * s)},
             {"started_at", TimeText::iso(t - 1783 * s)},
             {"completed_at", TimeText::iso(t - 1778 * s)},
             {"delivery_attempts", 1},
             {"result",
              QJsonObject{{QStringLiteral("process_count"), 184},
                          {QStringLiteral("uptime_seconds"), 1248600}}},
             {"updated_at", TimeText::iso(t - 1778 * s)}});
        org.actions.append(succeeded);
    }
    if (auto device = deviceAt(org, 3)) {
        // Approved by Anna two minutes after Ben's request; delivery, start and end share the next
        // minute. The process number appears both in the parameters and in the error message, so
        // change them together.
        QJsonObject failed = action(
            org, id("terminate-failed"), *device, ben, QStringLiteral("process.terminate"),
            QStringLiteral("failed"),
            QJsonObject{{QStringLiteral("pid"), 4242}, {QStringLiteral("signal"), QStringLiteral("TERM")}},
            QStringLiteral("Hängenden Renderprozess beenden"), t - 2 * TimeText::hour);
        set(failed,
            {{"approved_by_user_id", anna},
             {"approved_at", TimeText::iso(t - 118 * minute)},
             {"delivered_at", TimeText::iso(t - 117 * minute)},
             {"started_at", TimeText::iso(t - 117 * minute)},
             {"completed_at", TimeText::iso(t - 117 * minute)},
             {"delivery_attempts", 1},
             {"error_code", QStringLiteral("process_not_found")},
             {"error_message", QStringLiteral("Der Prozess 4242 wurde nicht gefunden.")}});
        org.actions.append(failed);
    }
    if (auto device = deviceAt(org, 4)) {
        // Canceled two minutes after it was created. It gets a completion time but no delivery or
        // start time, so a completed_at does not mean that the action ran.
        QJsonObject canceled
            = action(org, id("refresh-canceled"), *device, anna, QStringLiteral("configuration.refresh"),
                     QStringLiteral("canceled"), {}, QStringLiteral("Konfiguration neu laden"), t - 1 * d);
        set(canceled, {{"completed_at", TimeText::iso(t - 1 * d + 2 * minute)}});
        org.actions.append(canceled);
    }
}

// One code for each of the states pending, used and revoked.
void addCodes(OrgData &org, qint64 t)
{
    auto id = [&](const char *name) {
        return Build::seedId(org.id() + QStringLiteral("/code/") + QLatin1String(name));
    };
    // The last time lies a day after the start, so this code outlasts the start of the service,
    // while the two below belong wholly to the past.
    org.codes.append(Build::registrationCode(id("pending"), QStringLiteral("TZR-4K2Q7A"),
                                             QStringLiteral("Workstation Berlin 02"),
                                             QStringLiteral("pending"), t - 10 * minute, t + 1 * d));
    // Used four minutes after it was created, inside its span of 15 minutes. The time is inserted
    // separately because registrationCode takes only the two ends of that span.
    QJsonObject used
        = Build::registrationCode(id("used"), QStringLiteral("TZR-7PX31C"), QStringLiteral("Rendernode 02"),
                                  QStringLiteral("used"), t - 160 * d, t - 160 * d + 15 * minute);
    used.insert(QStringLiteral("used_at"), TimeText::iso(t - 160 * d + 4 * minute));
    org.codes.append(used);
    // Revoked after two minutes, before its 15 minutes were over.
    QJsonObject revoked
        = Build::registrationCode(id("revoked"), QStringLiteral("TZR-2BD90F"), QStringLiteral("Testgerät"),
                                  QStringLiteral("revoked"), t - 5 * d, t - 5 * d + 15 * minute);
    revoked.insert(QStringLiteral("revoked_at"), TimeText::iso(t - 5 * d + 2 * minute));
    org.codes.append(revoked);
}

} // namespace

// Expects the organisation's devices to be in place already.
void addMainActivity(Store &store, OrgData &org, qint64 t)
{
    const QString anna = store.accounts.at(0).id;
    addAlerts(store, org, t);
    // Worked out before the reports, because the seeded events report must carry the id of this
    // schedule.
    const QString weekly = Build::seedId(org.id() + QStringLiteral("/schedule/weekly"));
    // Weekday 1 is Monday in the numbering used by nextRun, and the unused day of month stays
    // null.
    org.schedules.append(schedule(org, weekly, anna, QJsonValue::Null,
                                  QStringLiteral("Wöchentliche Ereignisübersicht"), QStringLiteral("events"),
                                  QStringLiteral("weekly"), 7, 1, QJsonValue::Null, true, t + 4 * d,
                                  TimeText::iso(t - 1 * d), t - 30 * d));
    // Disabled and without a last run, so the list also holds a schedule that is switched off. It
    // needs the device at position 2 and is left out without it.
    if (auto device = deviceAt(org, 2))
        org.schedules.append(schedule(org, Build::seedId(org.id() + QStringLiteral("/schedule/monthly")),
                                      anna, *device, QStringLiteral("Monatsbericht Hypervisor"),
                                      QStringLiteral("device"), QStringLiteral("monthly"), 30,
                                      QJsonValue::Null, 1, false, t + 12 * d, QJsonValue::Null, t - 40 * d));
    addReports(store, org, t, weekly);
    addActions(store, org, t);
    addCodes(org, t);
}

// A much smaller set than for the main organisation: one open alert and one finished report, with
// no schedules, actions or codes.
void addSecondActivity(Store &store, OrgData &org, qint64 t)
{
    using Seed = Build::AlertSeed;
    if (auto device = deviceAt(org, 1))
        addAlert(org,
                 Seed{Build::seedId(org.id() + QStringLiteral("/alert/storage")), *device,
                      QStringLiteral("warning"), QStringLiteral("open"),
                      QStringLiteral("storage.usage_percent"), 87.5, 85, t - 45 * minute,
                      QJsonObject{{QStringLiteral("disk"), QStringLiteral("md1")},
                                  {QStringLiteral("mount"), QStringLiteral("/srv/archiv")}}},
                 {}, {}, 0);
    // Needs no device, so it exists even if the alert above is skipped. It keeps its completed
    // state and covers 28 days, from 30 to two days before the start.
    org.reports.append(Build::completedReport(
        org, Build::seedId(org.id() + QStringLiteral("/report/month")), QStringLiteral("time_range"),
        QStringLiteral("Monatsübersicht Kanzlei"), QJsonValue::Null, QJsonValue::Null,
        store.accounts.at(0).id, t - 30 * d, t - 2 * d, t - 2 * d));
}
