/*
 * Lets a client steer the reference service from outside: read the request log, set faults, change
 * token rules and edit stored records. handle() parses the body once and then tries the routes in
 * turn by path segments and method; the larger ones are passed to the methods below it. These work
 * directly on the shared store, so a change shows in whatever reads the store next. They search
 * the organisations one after another and stop at the first match, and what cannot be found gets a
 * 404. Time comes in as nowMs rather than being read here.
 */
#include "ControlApi.h"

#include "RecordBuilders.h"
#include "TimeText.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

// Keeps the request as a JSON object, so that the log can be sent out as it stands. The body is
// read as UTF-8 text; bytes that are not valid UTF-8 become replacement characters and cannot be
// recovered from the log.
void RequestLog::append(const QString &method, const QString &target, const QHash<QString, QString> &headers,
                        const QByteArray &body)
{
    QJsonObject headerObject;
    for (auto it = headers.begin(); it != headers.end(); ++it)
        headerObject.insert(it.key(), it.value());
    m_entries.append(QJsonObject{{QStringLiteral("method"), method},
                                 {QStringLiteral("path"), target},
                                 {QStringLiteral("headers"), headerObject},
                                 {QStringLiteral("body"), QString::fromUtf8(body)}});
}

// A known path with the wrong method matches no route and falls through to the 404 at the end;
// there is no separate answer for it.
ApiResponse ControlApi::handle(const ApiRequest &request, qint64 nowMs)
{
    const QStringList &s = request.segments; // after /__control
    const QString &m = request.method;
    QJsonObject body;
    // A blank body counts as an empty object, so calls without one work and the routes use their
    // defaults. Anything else must be a JSON object, whatever the route: "[]" or broken JSON is
    // answered with 400 before a route is looked at.
    if (!request.body.trimmed().isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (!document.isObject())
            return Envelope::fail(400, QStringLiteral("Kein JSON-Objekt."), QStringLiteral("invalid_json"));
        body = document.object();
    }
    // value(0) gives an empty text when there is no segment, where at(0) would be out of range.
    const QString what = s.value(0);
    if (s.size() == 1 && what == QLatin1String("requests") && m == QLatin1String("GET"))
        return Envelope::ok(m_log.entries());
    // Empties the request log alone; records, faults and token settings stay as they are.
    if (s.size() == 1 && what == QLatin1String("reset") && m == QLatin1String("POST")) {
        m_log.clear();
        return Envelope::ok(QJsonValue::Null);
    }
    if (s.size() == 1 && what == QLatin1String("faults")) {
        if (m == QLatin1String("GET"))
            return Envelope::ok(m_faults.toJson());
        if (m == QLatin1String("DELETE")) {
            m_faults.clear();
            return Envelope::ok(QJsonValue::Null);
        }
        if (m == QLatin1String("POST")) {
            QString error;
            // On failure load() leaves its reason in error, which becomes the text of the 422. On
            // success the answer shows the faults as they are now held.
            if (!m_faults.load(body, &error))
                return Envelope::validation(error);
            return Envelope::ok(m_faults.toJson());
        }
    }
    if (s.size() == 1 && what == QLatin1String("expire-access-tokens") && m == QLatin1String("POST")) {
        m_store.tokens.expireAllAccess();
        return Envelope::ok(QJsonValue::Null);
    }
    if (s.size() == 1 && what == QLatin1String("access-token-lifetime") && m == QLatin1String("POST")) {
        // A missing or non-numeric "requests" counts as 0. The answer reads the value back from
        // the token store instead of repeating the input.
        m_store.tokens.setAccessLifetime(body.value(QLatin1String("requests")).toInt(0));
        return Envelope::ok(QJsonObject{{QStringLiteral("requests"), m_store.tokens.accessLifetime()}});
    }
    if (s.size() == 1 && what == QLatin1String("refresh-token-reuse") && m == QLatin1String("POST")) {
        m_store.tokens.setRefreshReuse(body.value(QLatin1String("allow")).toBool(false));
        return Envelope::ok(QJsonValue::Null);
    }
    if (s.size() == 1 && what == QLatin1String("tokens") && m == QLatin1String("GET"))
        return tokens(request);
    // Ends every session of an account, as a sign-out elsewhere would.
    if (s.size() == 1 && what == QLatin1String("revoke-tokens") && m == QLatin1String("POST")) {
        const Account *account = m_store.accountByEmail(body.value(QLatin1String("email")).toString());
        if (!account)
            return Envelope::notFound(QStringLiteral("Unbekanntes Konto."));
        // Tokens are held by account id, so the email has to be resolved to an account first.
        m_store.tokens.revokeUser(account->id);
        return Envelope::ok(QJsonValue::Null);
    }
    if (s.size() == 1 && what == QLatin1String("mail") && m == QLatin1String("GET")) {
        QJsonArray mails;
        for (const Mail &mail : m_store.mails)
            mails.append(QJsonObject{{QStringLiteral("kind"), mail.kind},
                                     {QStringLiteral("email"), mail.email},
                                     {QStringLiteral("token"), mail.token},
                                     {QStringLiteral("created_at"), TimeText::iso(mail.createdMs)}});
        return Envelope::ok(mails);
    }
    // The number of segments decides: "alerts" alone adds one, "alerts" with an id changes that
    // one, and longer paths go on to the 404.
    if (what == QLatin1String("alerts") && m == QLatin1String("POST")) {
        if (s.size() == 1)
            return addAlert(body, nowMs);
        if (s.size() == 2)
            return changeAlert(s.at(1), body, nowMs);
    }
    if (s.size() == 3 && what == QLatin1String("records") && m == QLatin1String("POST"))
        return patchRecord(s.at(1), s.at(2), body);
    if (s.size() == 1 && what == QLatin1String("hold-new-reports") && m == QLatin1String("POST")) {
        // A call without "hold" switches holding on; only an explicit false releases new reports
        // again.
        m_store.holdNewReports = body.value(QLatin1String("hold")).toBool(true);
        return Envelope::ok(QJsonObject{{QStringLiteral("hold"), m_store.holdNewReports}});
    }
    if (s.size() == 3 && what == QLatin1String("advance") && m == QLatin1String("POST"))
        return advance(s.at(1), s.at(2), body, nowMs);
    if (s.size() == 2 && what == QLatin1String("telemetry") && m == QLatin1String("POST"))
        return setTelemetry(s.at(1), body);
    return Envelope::notFound(QStringLiteral("Unbekannter Steueraufruf."));
}

// Overwrites members of one stored record, whichever organisation holds it. Without a "set" object
// nothing changes and the record is returned as it is.
ApiResponse ControlApi::patchRecord(const QString &list, const QString &id, const QJsonObject &body)
{
    const QJsonObject changes = body.value(QLatin1String("set")).toObject();
    for (OrgData &org : m_store.orgs) {
        // Points at the organisation's own list, not a copy, so that the inserts below reach the
        // store. A name outside this table gives a null pointer and is refused in the first round.
        QList<QJsonObject> *records = list == QLatin1String("devices") ? &org.devices
            : list == QLatin1String("alerts")                          ? &org.alerts
            : list == QLatin1String("members")                         ? &org.members
            : list == QLatin1String("invitations")                     ? &org.invitations
            : list == QLatin1String("reports")                         ? &org.reports
            : list == QLatin1String("schedules")                       ? &org.schedules
            : list == QLatin1String("remote-actions")                  ? &org.actions
            : list == QLatin1String("codes")                           ? &org.codes
                                                                       : nullptr;
        if (!records)
            return Envelope::notFound(QStringLiteral("Unbekannte Liste."));
        if (QJsonObject *record = findById(*records, id)) {
            // Members are replaced whole: setting "labels" to {"a":1} drops the labels that were
            // there before. Members that are not named keep their values.
            for (auto it = changes.begin(); it != changes.end(); ++it)
                record->insert(it.key(), it.value());
            return Envelope::ok(*record);
        }
    }
    return Envelope::notFound(QStringLiteral("Unbekannter Eintrag."));
}

// Puts a report or remote action into a given status and fills in the fields that go with it. The
// present status is not consulted, so a record can be moved in either direction.
ApiResponse ControlApi::advance(const QString &list, const QString &id, const QJsonObject &body, qint64 nowMs)
{
    const QString status = body.value(QLatin1String("status")).toString();
    const QString now = TimeText::iso(nowMs);
    const bool reports = list == QLatin1String("reports");
    if (!reports && list != QLatin1String("remote-actions"))
        return Envelope::notFound(QStringLiteral("Unbekannte Liste."));
    // The two kinds have different states: "generating" is valid for a report but not for an
    // action, "running" the reverse.
    const QStringList known = reports
        ? QStringList{u"queued"_s, u"generating"_s, u"completed"_s, u"failed"_s}
        : QStringList{u"pending_approval"_s, u"queued"_s,   u"delivered"_s, u"running"_s, u"succeeded"_s,
                      u"failed"_s,           u"rejected"_s, u"expired"_s,   u"canceled"_s};
    // Checked before the search, so a wrong status gives 422 even if the id does not exist either.
    if (!known.contains(status))
        return Envelope::validation(QStringLiteral("Unbekannter Status."));
    for (OrgData &org : m_store.orgs) {
        // Both branches name a list of the same type, so the conditional yields the list itself
        // and the pointer leads into the store.
        QJsonObject *record = findById(reports ? org.reports : org.actions, id);
        if (!record)
            continue;
        record->insert(QStringLiteral("status"), status);
        record->insert(QStringLiteral("updated_at"), now);
        if (reports) {
            if (status == QLatin1String("completed"))
                record->insert(QStringLiteral("generated_at"), now);
            if (status == QLatin1String("failed"))
                record->insert(QStringLiteral("failure_message"),
                               body.value(QLatin1String("message")).toString(u"Erzeugung fehlgeschlagen."_s));
            return Envelope::ok(*record);
        }
        // Picks the time member that belongs to the new status. For example "running" sets
        // started_at, and all five final states set completed_at. "queued" and "pending_approval"
        // have none, so only updated_at moves. Stamps from earlier steps are left in place.
        const char *stamp = status == QLatin1String("delivered") ? "delivered_at"
            : status == QLatin1String("running")                 ? "started_at"
            : QStringList{u"succeeded"_s, u"failed"_s, u"rejected"_s, u"expired"_s, u"canceled"_s}.contains(
                  status)
            ? "completed_at"
            : nullptr;
        if (stamp)
            record->insert(QLatin1String(stamp), now);
        if (status == QLatin1String("failed"))
            record->insert(QStringLiteral("error_message"),
                           body.value(QLatin1String("message")).toString(u"Ausführung fehlgeschlagen."_s));
        return Envelope::ok(*record);
    }
    return Envelope::notFound(QStringLiteral("Unbekannter Eintrag."));
}

// Changes the telemetry profile of a device in place. Each present value serves as its own
// default, so {"cpu_base":80} changes that one and keeps the other two. A value that is no number
// is likewise ignored, and the answer lists all three as they now stand.
ApiResponse ControlApi::setTelemetry(const QString &deviceId, const QJsonObject &body)
{
    for (OrgData &org : m_store.orgs) {
        const auto profile = org.profiles.find(deviceId);
        if (profile == org.profiles.end())
            continue;
        profile->cpuBase = body.value(QLatin1String("cpu_base")).toDouble(profile->cpuBase);
        profile->cpuAmplitude = body.value(QLatin1String("cpu_amplitude")).toDouble(profile->cpuAmplitude);
        profile->temperatureBase
            = body.value(QLatin1String("temperature_base")).toDouble(profile->temperatureBase);
        return Envelope::ok(QJsonObject{{QStringLiteral("cpu_base"), profile->cpuBase},
                                        {QStringLiteral("cpu_amplitude"), profile->cpuAmplitude},
                                        {QStringLiteral("temperature_base"), profile->temperatureBase}});
    }
    return Envelope::notFound(QStringLiteral("Unbekanntes Gerät."));
}

// Lists the tokens of one account that are valid at the moment, found by the email in the query
// because a GET carries its input there.
ApiResponse ControlApi::tokens(const ApiRequest &request)
{
    const Account *account = m_store.accountByEmail(request.queryValue(QStringLiteral("email")));
    if (!account)
        return Envelope::notFound(QStringLiteral("Unbekanntes Konto."));
    return Envelope::ok(
        QJsonObject{{QStringLiteral("access_tokens"),
                     QJsonArray::fromStringList(m_store.tokens.validAccessTokens(account->id))},
                    {QStringLiteral("refresh_tokens"),
                     QJsonArray::fromStringList(m_store.tokens.validRefreshTokens(account->id))}});
}

// Adds an alert built from the body, with a default for nearly everything: an empty body gives an
// open warning on CPU load, 93.5 observed against a threshold of 90.
ApiResponse ControlApi::addAlert(const QJsonObject &body, qint64 nowMs)
{
    // Without an id the first organisation is used. value(0) copes with an empty list, where
    // first() would not.
    OrgData *org
        = m_store.org(body.value(QLatin1String("organization_id")).toString(m_store.orgs.value(0).id()));
    if (!org)
        return Envelope::notFound(QStringLiteral("Unbekannte Organisation."));
    QString deviceId = body.value(QLatin1String("device_id")).toString();
    // Falls back to the organisation's first device. If it has none, the id stays empty and the
    // alert is still created.
    if (deviceId.isEmpty() && !org->devices.isEmpty())
        deviceId = org->devices.first().value(QLatin1String("id")).toString();
    // The values are matched to the seed's fields by position, so their order here must follow the
    // struct's.
    Build::AlertSeed seed{
        body.value(QLatin1String("id")).toString(newId()),
        deviceId,
        body.value(QLatin1String("severity")).toString(QStringLiteral("warning")),
        body.value(QLatin1String("status")).toString(QStringLiteral("open")),
        body.value(QLatin1String("metric_key")).toString(QStringLiteral("cpu.utilization_percent")),
        body.value(QLatin1String("observed_value")).toDouble(93.5),
        body.value(QLatin1String("threshold_value")).toDouble(90),
        nowMs,
        body.value(QLatin1String("labels")).toObject()};
    QJsonObject alert = Build::alert(org->id(), seed);
    // Another starting status is applied as a change after the alert is built, by the same
    // function that changeAlert() uses, with nowMs as the time of the change.
    if (seed.status != QLatin1String("open"))
        Build::setAlertStatus(alert, seed.status, {}, {}, nowMs);
    // The new alert goes to the front of the list, and the answer is 201 because a record was
    // created.
    org->alerts.prepend(alert);
    return Envelope::ok(alert, 201);
}

// Moves an existing alert to another status. A body without "status" resolves it, so a bare call
// is enough to end an alert.
ApiResponse ControlApi::changeAlert(const QString &id, const QJsonObject &body, qint64 nowMs)
{
    for (OrgData &org : m_store.orgs) {
        if (QJsonObject *alert = findById(org.alerts, id)) {
            Build::setAlertStatus(*alert,
                                  body.value(QLatin1String("status")).toString(QStringLiteral("resolved")),
                                  {}, {}, nowMs);
            return Envelope::ok(*alert);
        }
    }
    return Envelope::notFound(QStringLiteral("Unbekanntes Ereignis."));
}
