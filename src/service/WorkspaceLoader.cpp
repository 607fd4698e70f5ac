/*
 * Loads everything the console shows of one organisation and assembles it into a Workspace. load()
 * works in consecutive stages, because later paths need the organisation and device ids that
 * earlier answers bring. Within a stage the requests overlap; a Stage hands out a slot per
 * request, and the values are taken by slot once finished() reports success. The first failure
 * ends the load, and no partial Workspace is returned. One ProgressCounter is shared by all
 * stages. It and the stage state are plain fields without locks, so the coroutines have to resume
 * on one thread, while answers are decoded through offThread().
 */
#include "service/WorkspaceLoader.h"

#include "service/ApiClientSupport.h"
#include "service/AsyncOutcome.h"
#include "service/HeapTrim.h"
#include "service/OffThread.h"
#include "service/RecordListAnswer.h"
#include "service/Records.h"
#include "service/SnapshotColumns.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

using ApiClientSupport::segment;
using ApiClientSupport::unexpectedAnswer;

namespace {

// Requests started and finished over the whole load. Once the load has
// failed nothing more is reported, although dropped requests still end.
struct ProgressCounter {
    // May be empty; then nothing is reported.
    LoadProgress report;
    // Grows as stages add requests, so the total is not known in advance and the share of finished
    // requests can fall when a new stage begins.
    int started = 0;
    int done = 0;
    bool ended = false;

    void notify() const
    {
        if (report && !ended)
            report(done, started);
    }
};

// The requests of one stage. Each request runs as soon as it is added (QCoro
// tasks start eagerly); `finished` then resolves at the first failure to
// arrive, or when the last request has succeeded.
template<typename T>
class Stage
{
    // Owned jointly by the Stage and its running settle() coroutines. When load() returns early
    // the Stage goes away, but requests still under way find their state intact.
    struct State {
        // One entry per request in the order of add(), empty until its request succeeds. The
        // vector can reallocate while requests run, so entries are addressed by index and not by
        // reference.
        std::vector<std::optional<T>> values;
        int pending = 0;
        bool sealed = false; // no more requests will be added
        // Resolved once per stage: with the first failure, or with nullopt when everything
        // succeeded.
        std::shared_ptr<AsyncOutcome<std::optional<Failure>>> end
            = std::make_shared<AsyncOutcome<std::optional<Failure>>>();
        std::shared_ptr<ProgressCounter> progress;
    };

public:
    explicit Stage(std::shared_ptr<ProgressCounter> progress) : m_state(std::make_shared<State>())
    {
        m_state->progress = std::move(progress);
    }

    // Takes a running request; returns the slot of its value.
    std::size_t add(QCoro::Task<Result<T>> request)
    {
        const std::size_t slot = m_state->values.size();
        m_state->values.emplace_back();
        // Counted before settle() starts, since a request that is already complete lets settle()
        // run to its end within this call and lower the number again.
        ++m_state->pending;
        ++m_state->progress->started;
        m_state->progress->notify();
        settle(m_state, slot, std::move(request)); // runs on by itself; frees itself when done
        return slot;
    }

    // nullopt when every request succeeded, otherwise the first failure.
    QCoro::Task<std::optional<Failure>> finished()
    {
        // The coroutine holds its own reference to the state, so it does not depend on the Stage
        // while it waits.
        const std::shared_ptr<State> state = m_state;
        // Until here a pending count of 0 may only mean that the first requests ended before the
        // next was added. From now on it means that the stage is done.
        state->sealed = true;
        // Covers a stage without requests and one whose requests all ended before this call; no
        // settle() is left to resolve it.
        if (state->pending == 0)
            state->end->set(std::nullopt);
        co_return co_await state->end->wait();
    }

    // Moves the value out, so call it once per slot, and only after finished() has given nullopt.
    // Before that, or after a failure, the slot can be empty.
    T take(std::size_t slot) { return std::move(*m_state->values[slot]); }

private:
    // Static, with the state passed by value, because the coroutine can outlive the Stage that
    // started it.
    static QCoro::Task<> settle(std::shared_ptr<State> state, std::size_t slot,
                                QCoro::Task<Result<T>> request)
    {
        Result<T> outcome = co_await request;
        --state->pending;
        ++state->progress->done;
        if (!outcome.ok()) {
            // Later failures of the stage are only counted; the first one stays the result.
            if (!state->end->isSet()) {
                // Must come before `ended` is set, which silences notify(). The failed request is
                // thus the last one reported.
                state->progress->notify();
                state->progress->ended = true;
                state->end->set(outcome.failure());
            }
            co_return;
        }
        state->values[slot] = std::move(outcome).value();
        // Reported before the stage can resolve, so the count is up to date when load() goes on.
        state->progress->notify();
        if (state->pending == 0 && state->sealed)
            state->end->set(std::nullopt); // ignored after a failure
    }

    std::shared_ptr<State> m_state;
};

// The parameters are taken by value because the coroutine suspends and must not refer to
// temporaries of its caller.
QCoro::Task<Result<QJsonValue>> fetchObject(std::shared_ptr<ApiClient> client, QString path)
{
    Result<QJsonValue> data = co_await client->request(std::move(path));
    // Without this check toObject() in load() would quietly turn an answer of another type into an
    // empty object.
    if (data.ok() && !data->isObject())
        co_return unexpectedAnswer();
    co_return data;
}

QCoro::Task<Result<QJsonValue>> fetchList(std::shared_ptr<ApiClient> client, QString path)
{
    Result<QJsonValue> data = co_await client->request(std::move(path));
    // toArray() gives an empty array for any other type, so a malformed answer would look like an
    // empty list.
    if (data.ok() && !data->isArray())
        co_return unexpectedAnswer();
    co_return data;
}

// Decoded from the answer's text: no QJsonDocument for the bulk of a load.
QCoro::Task<Result<SeriesList>> fetchSeries(std::shared_ptr<ApiClient> client, QString path)
{
    const Result<HttpResponse> answer = co_await client->execute(std::move(path));
    if (!answer.ok())
        co_return answer.failure();
    // The lambda captures the body by value, so the decoding does not depend on this coroutine's
    // local variables.
    QCoro::Task<Result<SeriesList>> decoded
        = offThread([body = answer->body] { return SeriesAnswer::decode(body); });
    co_return co_await std::move(decoded);
}

// Answers already read in one stage, by their text: devices that answer
// alike (the same module catalogue, say) share one list instead of each
// holding a copy, which for a large organisation is most of the heap.
using ReadAnswers = QHash<QByteArray, RecordList>;

QCoro::Task<Result<RecordList>> fetchDeviceList(std::shared_ptr<ApiClient> client, QString path,
                                                std::shared_ptr<ReadAnswers> read)
{
    const Result<HttpResponse> answer = co_await client->execute(std::move(path));
    if (!answer.ok())
        co_return answer.failure();
    // The iterator is used up before the next co_await. While this coroutine is suspended another
    // one may insert into the hash, which invalidates iterators.
    if (const auto known = read->constFind(answer->body); known != read->cend())
        co_return *known;
    QCoro::Task<Result<RecordList>> decoded
        = offThread([body = answer->body] { return RecordListAnswer::decode(body); });
    Result<RecordList> data = co_await std::move(decoded);
    if (!data.ok())
        co_return data.failure();
    // Another device's alike answer may have been decoded meanwhile.
    if (const auto known = read->constFind(answer->body); known != read->cend())
        co_return *known;
    // Reached only after successful decoding, so failures are not remembered. If two devices with
    // equal answers both miss the first lookup, both decode; the one that resumes second takes the
    // stored list and drops its own.
    read->insert(answer->body, data.value());
    co_return data;
}

// A device's snapshots with the order of their tables' columns.
struct SnapshotAnswer {
    RecordList snapshots;
    QHash<QString, QStringList> columns;
};

QCoro::Task<Result<SnapshotAnswer>> fetchSnapshots(std::shared_ptr<ApiClient> client, QString path)
{
    const Result<HttpResponse> answer = co_await client->execute(std::move(path));
    if (!answer.ok())
        co_return answer.failure();
    QCoro::Task<Result<SnapshotAnswer>> decoded
        = offThread([body = answer->body]() -> Result<SnapshotAnswer> {
              // Records and column order come from the same text in one job, and the order is only
              // read when the records could be decoded.
              Result<RecordList> data = RecordListAnswer::decode(body);
              if (!data.ok())
                  return data.failure();
              return SnapshotAnswer{std::move(data).value(), SnapshotColumns::fromAnswer(body)};
          });
    co_return co_await std::move(decoded);
}

using SnapshotColumnOrder = QHash<QString, QStringList>;

// Devices of one kind have the same columns: those share one copy. Only the
// first few distinct orders are kept for that, so that a service answering
// each device differently cannot make the search quadratic.
SnapshotColumnOrder sharedColumns(QList<SnapshotColumnOrder> &distinct, SnapshotColumnOrder columns)
{
    constexpr qsizetype Kept = 32;
    // Returns the stored copy instead of the equal argument, so that both devices refer to the
    // same data.
    if (const auto known = std::find(distinct.cbegin(), distinct.cend(), columns); known != distinct.cend())
        return *known;
    // Once 32 orders are kept, an unknown one is returned without being stored. A device thus
    // costs at most 32 comparisons: 1000 devices need no more than 32000.
    if (distinct.size() < Kept)
        distinct.append(columns);
    return columns;
}

QJsonArray list(const QJsonValue &value) { return value.toArray(); }

// application/x-www-form-urlencoded, as a browser's URLSearchParams writes it.
QString formEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    // Room for the worst case, in which each byte becomes three characters.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // A plain char may be negative for bytes from 0x80 on, and the shift below would then
        // index outside the table. As unsigned, "ü" (0xC3 0xBC) becomes "%C3%BC".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '*' || b == '-'
            || b == '.' || b == '_') {
            out += QLatin1Char(c);
        } else if (b == ' ') {
            // A literal '+' takes the branch below and becomes "%2B", so the two stay
            // distinguishable.
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

} // namespace

namespace WorkspaceLoader {

// Ties the path of a list to the Workspace member it fills. load() takes its paths from here
// through fetchChanged(), so path and limit are set in one place.
OrganizationList organizationList(ChangedList list)
{
    switch (list) {
    case ChangedList::Alerts:
        return {QStringLiteral("/alert-events?limit=200"), &Workspace::alerts};
    case ChangedList::Members:
        return {QStringLiteral("/members"), &Workspace::members};
    case ChangedList::Invitations:
        return {QStringLiteral("/invitations"), &Workspace::invitations};
    case ChangedList::Reports:
        return {QStringLiteral("/reports?limit=200"), &Workspace::reports};
    case ChangedList::ReportSchedules:
        return {QStringLiteral("/report-schedules"), &Workspace::reportSchedules};
    case ChangedList::RemoteActions:
        return {QStringLiteral("/remote-actions?limit=200"), &Workspace::remoteActions};
    case ChangedList::RegistrationCodes:
        return {QStringLiteral("/agent-registration-codes"), &Workspace::registrationCodes};
    }
    // Reaching this is undefined behaviour, so a new ChangedList value needs its own case above.
    Q_UNREACHABLE();
}

// Both the order and the number of keys matter to load(): it adds one request per key and device
// and later takes the slots in the same order.
const QStringList &seriesMetricKeys()
{
    static const QStringList keys{QString(MetricKey::CpuUtilization), QString(MetricKey::MemoryTotal),
                                  QString(MetricKey::MemoryUsed), QString(MetricKey::NetworkReceived),
                                  QString(MetricKey::NetworkTransmitted)};
    return keys;
}

// Falls back to the first organisation when no id is given or the given one is not in the list.
// Only an empty list gives nothing.
std::optional<QJsonObject> chooseOrganization(const QJsonArray &organizations,
                                              const std::optional<QString> &organizationId)
{
    if (organizations.isEmpty())
        return std::nullopt;
    if (organizationId) {
        for (const QJsonValue &organization : organizations)
            if (Records::id(organization.toObject()) == *organizationId)
                return organization.toObject();
    }
    return organizations.first().toObject();
}

// Returns the query without its "?", which the caller adds. The metric key and both timestamps are
// form-encoded.
QString seriesQuery(const QString &metricKey, qint64 startMs, qint64 endMs)
{
    return QLatin1StringView("metric_key=") + formEncode(metricKey) + QLatin1StringView("&starts_at=")
        + formEncode(Records::writeTimestampMs(startMs)) + QLatin1StringView("&ends_at=")
        + formEncode(Records::writeTimestampMs(endMs)) + QLatin1StringView("&resolution=raw&limit=1000");
}

QCoro::Task<Result<Workspace>> load(std::shared_ptr<ApiClient> client, std::optional<QString> organizationId,
                                    LoadProgress progress)
{
    const auto counter = std::make_shared<ProgressCounter>();
    counter->report = std::move(progress);
    Workspace workspace;

    // Stage 1: the account and its organisations.
    Stage<QJsonValue> accountStage(counter);
    const auto userSlot = accountStage.add(fetchObject(client, QStringLiteral("/users/me")));
    const auto organizationsSlot = accountStage.add(fetchList(client, QStringLiteral("/organizations")));
    // Values may only be taken after this check. Returning here leaves requests under way to end
    // by themselves, without further progress reports.
    if (const auto failed = co_await accountStage.finished())
        co_return *failed;
    workspace.user = accountStage.take(userSlot).toObject();
    workspace.organizations = accountStage.take(organizationsSlot).toArray();

    const std::optional<QJsonObject> organization
        = chooseOrganization(workspace.organizations, organizationId);
    if (!organization)
        co_return Failure::noOrganization();
    workspace.organization = *organization;
    const QString base = QLatin1StringView("/organizations/") + segment(Records::id(*organization));
    // One failed request ends the whole load, so the permissions are consulted before the requests
    // for members, invitations and registration codes are made.
    const bool readsMembers = Records::hasPermission(*organization, Permission::MembersRead);
    const bool enrolsDevices = Records::hasPermission(*organization, Permission::DevicesEnroll);

    // Stage 2: the organisation's lists; gated ones stay empty without a request.
    Stage<QJsonValue> listStage(counter);
    // Marks a list that was not requested. Real slots count up from 0 and do not reach this value.
    constexpr std::size_t None = std::size_t(-1);
    auto fetch = [&](const QString &path, bool allowed = true) {
        return allowed ? listStage.add(fetchList(client, base + path)) : None;
    };
    auto fetchChanged = [&](ChangedList changed, bool allowed = true) {
        return fetch(organizationList(changed).path, allowed);
    };
    const auto devicesSlot = fetch(QStringLiteral("/devices"));
    const auto alertsSlot = fetchChanged(ChangedList::Alerts);
    const auto membersSlot = fetchChanged(ChangedList::Members, readsMembers);
    const auto invitationsSlot = fetchChanged(ChangedList::Invitations, readsMembers);
    const auto rolesSlot = fetch(QStringLiteral("/roles"));
    const auto reportsSlot = fetchChanged(ChangedList::Reports);
    const auto schedulesSlot = fetchChanged(ChangedList::ReportSchedules);
    const auto actionsSlot = fetchChanged(ChangedList::RemoteActions);
    const auto codesSlot = fetchChanged(ChangedList::RegistrationCodes, enrolsDevices);
    if (const auto failed = co_await listStage.finished())
        co_return *failed;
    // Each slot may be passed only once, since take() moves the value out.
    auto listAt = [&](std::size_t slot) { return slot == None ? QJsonArray() : list(listStage.take(slot)); };
    workspace.devices = listAt(devicesSlot);
    workspace.alerts = listAt(alertsSlot);
    workspace.members = listAt(membersSlot);
    workspace.invitations = listAt(invitationsSlot);
    workspace.roles = listAt(rolesSlot);
    workspace.reports = listAt(reportsSlot);
    workspace.reportSchedules = listAt(schedulesSlot);
    workspace.remoteActions = listAt(actionsSlot);
    workspace.registrationCodes = listAt(codesSlot);

    // Both lists are filled together: entry i of each belongs to the same device, and the stages
    // below use i as the slot number too.
    QStringList devicePaths;
    QStringList deviceIds;
    for (const QJsonValue &device : std::as_const(workspace.devices)) {
        deviceIds.append(Records::id(device.toObject()));
        devicePaths.append(base + QLatin1StringView("/devices/") + segment(deviceIds.last()));
    }

    // Stages 3 to 5: one list per device each, stage by stage.
    using DeviceMap = QHash<QString, RecordList> Workspace::*;
    // The lambda captures by reference and its coroutine uses those captures after suspending. It
    // therefore has to stay a named local, and each task is awaited before load() moves on.
    auto deviceLists = [&](QLatin1StringView suffix, DeviceMap map) -> QCoro::Task<std::optional<Failure>> {
        Stage<RecordList> deviceStage(counter);
        // New for each stage, so only answers to the same kind of request are compared and shared.
        const auto read = std::make_shared<ReadAnswers>();
        for (const QString &path : std::as_const(devicePaths))
            deviceStage.add(fetchDeviceList(client, path + suffix, read));
        if (auto failed = co_await deviceStage.finished())
            co_return failed;
        // Requests were added in device order, so slot i belongs to device i, whichever answer
        // arrived first.
        for (qsizetype i = 0; i < deviceIds.size(); ++i)
            (workspace.*map).insert(deviceIds.at(i), deviceStage.take(std::size_t(i)));
        co_return std::nullopt;
    };
    if (!deviceIds.isEmpty()) {
        QCoro::Task<std::optional<Failure>> latest
            = deviceLists(QLatin1StringView("/telemetry/latest"), &Workspace::metrics);
        if (const auto failed = co_await std::move(latest))
            co_return *failed;

        Stage<SnapshotAnswer> snapshotStage(counter);
        for (const QString &path : std::as_const(devicePaths))
            snapshotStage.add(fetchSnapshots(client, path + QLatin1StringView("/telemetry/snapshots")));
        if (const auto failed = co_await snapshotStage.finished())
            co_return *failed;
        // Lives across the loop, so that later devices can find the column orders of earlier ones.
        QList<SnapshotColumnOrder> distinctColumns;
        for (qsizetype i = 0; i < deviceIds.size(); ++i) {
            SnapshotAnswer answer = snapshotStage.take(std::size_t(i));
            workspace.snapshots.insert(deviceIds.at(i), std::move(answer.snapshots));
            // A device without columns gets no entry at all.
            if (!answer.columns.isEmpty())
                workspace.snapshotColumns.insert(deviceIds.at(i),
                                                 sharedColumns(distinctColumns, std::move(answer.columns)));
        }

        QCoro::Task<std::optional<Failure>> modules
            = deviceLists(QLatin1StringView("/modules"), &Workspace::modules);
        if (const auto failed = co_await std::move(modules))
            co_return *failed;
    }

    // Stage 6: five series per device over the two hours before each
    // device's own reading of the clock.
    if (!deviceIds.isEmpty()) {
        Stage<SeriesList> seriesStage(counter);
        for (const QString &path : std::as_const(devicePaths)) {
            // Read once per device, so that all its series cover the same window.
            const qint64 endMs = QDateTime::currentMSecsSinceEpoch();
            const qint64 startMs = endMs - SeriesWindowMs;
            for (const QString &key : seriesMetricKeys())
                seriesStage.add(fetchSeries(client,
                                            path + QLatin1StringView("/telemetry/series?")
                                                + seriesQuery(key, startMs, endMs)));
        }
        if (const auto failed = co_await seriesStage.finished())
            co_return *failed;
        // Runs through devices and keys in the nesting used for adding. With five keys, key 3 of
        // device 2 (both counted from 0) is slot 2 * 5 + 3 = 13.
        std::size_t slot = 0;
        for (const QString &deviceId : std::as_const(deviceIds)) {
            DeviceSeries series;
            for (const QString &key : seriesMetricKeys())
                series.insert(key, seriesStage.take(slot++));
            workspace.series.insert(deviceId, std::move(series));
        }
    }

    returnFreedMemoryNowAndSoon();
    co_return workspace;
}

} // namespace WorkspaceLoader
