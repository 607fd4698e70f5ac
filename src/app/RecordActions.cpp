// The record actions of the page views: each calls the service (live) or
// builds the record itself (demo), then changes the newest Workspace of the
// same organisation and confirms with a toast. A failure changes nothing and
// raises the error toast.
//
// Every task is kept in a named local before it is awaited: g++ 12 destroys
// temporaries of a co_await expression (here the std::function arguments)
// twice.

#include "RootController.h"

#include "ApiClient.h"
#include "DemoBuilders.h"
#include "DemoReportDocument.h"
#include "RecordEdits.h"
#include "Records.h"
#include "ReportExport.h"

#include <QDateTime>

namespace {

// The callers use this inside their lambdas or after the await, so a stamp tells when the record
// was made or the change landed, not when the action began.
QString now() { return Records::writeTimestampMs(QDateTime::currentMSecsSinceEpoch()); }

// A record list edit as a Workspace change.
template<typename Edit>
std::function<Workspace(const Workspace &)> editing(QJsonArray Workspace::*list, Edit edit)
{
    // The edit works on the list of the Workspace handed in at apply time. Capturing a list when
    // the action starts would instead undo whatever arrived during the await, such as fresh alerts
    // or another action's result.
    return [list, edit](const Workspace &current) {
        Workspace next = current;
        next.*list = edit(current.*list);
        return next;
    };
}

// A change for the record a record action obtained.
using RecordChange = std::function<Workspace(const Workspace &, const QJsonObject &)>;

// The obtained record in place of the one with `id` in a list.
RecordChange replacing(QJsonArray Workspace::*list, QString id)
{
    // The id is the one the action asked about, so the swap finds its entry whatever id the answer
    // carries. If that entry has left the list meanwhile, the list stays as it is.
    return [list, id](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        next.*list = RecordEdits::replaced(current.*list, id, record);
        return next;
    };
}

// The same, keyed by the obtained record's own id.
RecordChange replacingRecord(QJsonArray Workspace::*list)
{
    // This needs an answer that carries its own id; without a matching entry nothing is replaced,
    // and the record is not added either.
    return [list](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        next.*list = RecordEdits::replaced(current.*list, Records::id(record), record);
        return next;
    };
}

// Puts the obtained record at the top of a list. It does not look for an entry with the same id,
// so it fits newly created records and not updates.
RecordChange prepending(QJsonArray Workspace::*list)
{
    return [list](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        next.*list = RecordEdits::prepended(current.*list, record);
        return next;
    };
}

// Wraps a constant text as the toast function recordAction() expects, for actions whose message
// does not depend on the answer.
std::function<QString(const QJsonObject &)> fixedToast(QString text)
{
    return [text](const QJsonObject &) { return text; };
}

// Drops the value and keeps the failure. It is a free function because the actions also call it
// after the controller is gone, when actionFailed() can no longer be used.
template<typename T>
Result<void> withoutValue(const Result<T> &outcome)
{
    return outcome.ok() ? Result<void>() : Result<void>(outcome.failure());
}

} // namespace

// Gets the answer from one of two sources: `demo` when there is no client, otherwise the awaited
// `live` call. A live failure is toasted here, so callers just return it and must not toast it a
// second time. `self` must still point to the controller on entry, which callers ensure by making
// it from `this` just before.
template<typename T>
QCoro::Task<Result<T>> RootController::obtain(QPointer<RootController> self,
                                              std::function<QCoro::Task<Result<T>>(ApiClient &)> live,
                                              std::function<Result<T>()> demo)
{
    // The client of the moment decides the branch; it stays alive for the call
    // even when the session ends meanwhile.
    const std::shared_ptr<ApiClient> client = self->m_client;
    // The demo branch never suspends and raises no error toast; its result goes straight back to
    // the caller.
    if (!client)
        co_return demo();
    // The controller may be destroyed during this suspension. The QPointer is then null, so from
    // here on `self` has to be tested before each use.
    Result<T> answer = co_await live(*client);
    // No error toast once the shell is gone (signed out meanwhile).
    if (self && !answer.ok() && self->m_workspace)
        self->showErrorToast(answer.failure());
    // The answer is handed on even when the toast was left out, so callers still have to test both
    // `self` and the result.
    co_return answer;
}

// Reports a failure that did not pass through obtain(), such as one from the PDF export. The
// outcome must hold a failure, and the controller must still exist.
template<typename T>
Result<void> RootController::actionFailed(const Result<T> &outcome)
{
    showErrorToast(outcome.failure());
    return outcome.failure();
}

// Applies the change if the organisation is still the one shown, and shows the toast only when the
// change landed. If the user renames organisation A and switches to B before the answer arrives, B
// is left untouched and no message appears. An empty toast makes the change silent.
void RootController::confirm(const QString &organizationId, std::function<Workspace(const Workspace &)> change,
                             const QString &toast)
{
    if (applyChangeFor(organizationId, std::move(change)) && !toast.isEmpty())
        showToast(toast);
}

// The common path of actions that yield a record: obtain it, bind it into the change, apply that
// and confirm. The organisation is passed in by the caller because m_workspace may show a
// different one once the answer is there. All parameters are taken by value, since references
// could dangle across the suspension.
QCoro::Task<Result<void>> RootController::recordAction(
    QString organization, std::function<QCoro::Task<Result<QJsonObject>>(ApiClient &)> live,
    std::function<Result<QJsonObject>()> demo, RecordChange change, std::function<QString(const QJsonObject &)> toastFor)
{
    // Made before the await, while `this` is certain to be alive; afterwards it is the only way to
    // learn whether the controller still exists.
    QPointer<RootController> self(this);
    QCoro::Task<Result<QJsonObject>> answerTask = obtain<QJsonObject>(self, std::move(live), std::move(demo));
    const Result<QJsonObject> answer = co_await std::move(answerTask);
    // A failure has already been toasted by obtain(). If only the controller is gone, the call
    // itself succeeded, so success is returned although no Workspace is changed.
    if (!self || !answer)
        co_return withoutValue(answer);
    const QJsonObject record = answer.value();
    // Binding the record turns the two-argument change into the one-argument form confirm() takes.
    // The toast text is computed here as well, before it is known whether the change will land.
    confirm(organization, [change, record](const Workspace &current) { return change(current, record); },
            toastFor(record));
    co_return {};
}

// The path for calls that return no record, such as revoking or removing. The demo side simply
// succeeds, so `change` has to hold the complete edit for both the live and the demo case.
QCoro::Task<Result<void>> RootController::plainAction(QString organization,
                                                      std::function<QCoro::Task<Result<void>>(ApiClient &)> live,
                                                      Change change, QString toast)
{
    QPointer<RootController> self(this);
    QCoro::Task<Result<void>> answerTask = obtain<void>(self, std::move(live), [] { return Result<void>(); });
    const Result<void> answer = co_await std::move(answerTask);
    // As in recordAction(), the failure toast is already out and a destroyed controller must not
    // be touched.
    if (!self || !answer)
        co_return answer;
    confirm(organization, std::move(change), toast);
    co_return {};
}

// Switches a module of the device on display and puts the answered module into that device's list.
QCoro::Task<Result<void>> RootController::onModuleToggle(QJsonObject module, bool enabled)
{
    // Without a Workspace there is no organisation to address. This counts as success: no call, no
    // toast.
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    // Read before the await and captured, so that selecting another device during the call cannot
    // move the result to the wrong one. The effective device is used because the selection itself
    // may be empty or unknown here.
    const QString device = effectiveDeviceId();
    const QString text = enabled ? tr("%1 wurde aktiviert.") : tr("%1 wurde deaktiviert.");
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.updateModule(organization, device, module, enabled); },
        [=] {
            // The captured module is const inside the lambda, so the demo answer is a copy that
            // differs only in is_enabled.
            QJsonObject toggled = module;
            toggled.insert(QStringLiteral("is_enabled"), enabled);
            return toggled;
        },
        [device](const Workspace &current, const QJsonObject &record) {
            // Modules are stored per device and matched by `key` rather than by id, which is why
            // none of the list helpers above fits.
            return RecordEdits::withModule(current, device, record);
        },
        fixedToast(text.arg(Records::str(module, QLatin1StringView("name")))));
    co_return co_await std::move(task);
}

// Live, the service's alert takes the place of the old one; in the demo the passed alert is
// stamped as acknowledged. Both are swapped in under the id of the alert passed in.
QCoro::Task<Result<void>> RootController::onAcknowledge(QJsonObject alert)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QString alertId = Records::id(alert);
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.acknowledgeAlert(organization, alertId); },
        [=] { return RecordEdits::acknowledgedAlert(alert, now()); }, replacing(&Workspace::alerts, alertId),
        fixedToast(tr("Ereignis wurde bestätigt.")));
    co_return co_await std::move(task);
}

// Changes a member's role and status. The member and a role must be found in the current Workspace
// before anything is sent, in live mode too.
QCoro::Task<Result<void>> RootController::onUpdateMember(QString memberId, QString roleId, QString status)
{
    if (!m_workspace)
        co_return {};
    const std::optional<QJsonObject> member = Records::findById(m_workspace->members, memberId);
    std::optional<QJsonObject> role = Records::findById(m_workspace->roles, roleId);
    // An unknown roleId falls back to the first role, which only supplies the key and name of the
    // demo record. The service call and the record's role_id still use the roleId as passed.
    if (!role && !m_workspace->roles.isEmpty())
        role = m_workspace->roles.first().toObject();
    // Without the member or any role there is nothing to change: no call, no toast.
    if (!member || !role)
        co_return {};
    const QString organization = organizationId();
    // Dereferencing the captured optionals in the demo lambda relies on the check above, which has
    // ruled out empty ones.
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.updateMember(organization, memberId, roleId, status); },
        [=] { return RecordEdits::memberWithRole(*member, roleId, *role, status); },
        replacing(&Workspace::members, memberId), fixedToast(tr("Mitglied wurde aktualisiert.")));
    co_return co_await std::move(task);
}

// Sends an invitation and puts it at the top of the list. The demo record is built from the roles
// and the user of the Workspace at the time of the call.
QCoro::Task<Result<void>> RootController::onInviteMember(QString email, QString roleId)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QJsonArray roles = m_workspace->roles;
    const QString userId = Records::id(m_workspace->user);
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.inviteMember(organization, email, roleId); },
        [=] {
            // The time goes in as milliseconds and not as text, because the expiry is computed
            // from it by addition.
            return RecordEdits::demoInvitation(organization, email, roleId, roles, userId,
                                               QDateTime::currentMSecsSinceEpoch());
        },
        prepending(&Workspace::invitations), fixedToast(tr("Einladung wurde versendet.")));
    co_return co_await std::move(task);
}

// The invitation stays in the list and only its status changes, unlike a removed member, who
// disappears from it.
QCoro::Task<Result<void>> RootController::onRevokeInvitation(QString invitationId)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    // The same patch serves live and demo, since the service call brings no record back.
    const QJsonObject revoked{{QStringLiteral("status"), QStringLiteral("revoked")}};
    QCoro::Task<Result<void>> task = plainAction(
        organization, [=](ApiClient &client) { return client.revokeInvitation(organization, invitationId); },
        editing(&Workspace::invitations,
                [invitationId, revoked](const QJsonArray &list) {
                    return RecordEdits::patched(list, invitationId, revoked);
                }),
        tr("Einladung wurde widerrufen."));
    co_return co_await std::move(task);
}

// Takes the entry out of the list after the call has succeeded; until then the member stays
// visible.
QCoro::Task<Result<void>> RootController::onRemoveMember(QString memberId)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = plainAction(
        organization, [=](ApiClient &client) { return client.removeMember(organization, memberId); },
        editing(&Workspace::members, [memberId](const QJsonArray &list) { return Records::removedById(list, memberId); }),
        tr("Mitglied wurde entfernt."));
    co_return co_await std::move(task);
}

// Stores the answered organisation as the loaded one. The live answer replaces the whole object,
// not just its name.
QCoro::Task<Result<void>> RootController::onRename(QString name)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QJsonObject current = m_workspace->organization;
    // Only the loaded organisation changes; the switcher's list keeps the old
    // name until the next load.
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.updateOrganization(organization, name); },
        [=] {
            // Starts from the organisation as it was when the action began, so all its other
            // members survive the demo rename.
            QJsonObject renamed = current;
            renamed.insert(QStringLiteral("name"), name);
            return renamed;
        },
        [](const Workspace &current, const QJsonObject &record) {
            Workspace next = current;
            // The record has to carry the id as well: organizationId() and applyChangeFor() read
            // it from here, and later actions could not be matched to this organisation without
            // it.
            next.organization = record;
            return next;
        },
        fixedToast(tr("Organisation wurde aktualisiert.")));
    co_return co_await std::move(task);
}

// Does the steps of recordAction() itself, because the caller needs the issued record back while
// the list receives a different, reduced one.
QCoro::Task<Result<QJsonObject>> RootController::onCreateRegistrationCode(QString deviceName)
{
    if (!m_workspace) {
        // Unlike the other actions this one cannot end in an empty success, since its result must
        // hold a record. It fails and raises the toast itself, because obtain() is never reached.
        const Failure none{Failure::Kind::Other, tr("Keine Organisation ausgewählt."), 0, {}};
        showErrorToast(none);
        co_return none;
    }
    const QString organization = organizationId();
    QPointer<RootController> self(this);
    QCoro::Task<Result<QJsonObject>> answerTask = obtain<QJsonObject>(
        self, [=](ApiClient &client) { return client.createRegistrationCode(organization, deviceName); },
        [] { return Demo::buildRegistrationCode(); });
    const Result<QJsonObject> answer = co_await std::move(answerTask);
    // The failure, if there is one, was toasted in obtain() and is passed on with its type
    // unchanged.
    if (!self || !answer)
        co_return answer;
    const QJsonObject issued = answer.value();
    // The list entry takes just a few members of the issued record and adds the device name and a
    // creation stamp.
    const QJsonObject listed = RecordEdits::registrationCodeRecord(issued, deviceName, now());
    // The empty toast keeps this silent; the caller has the returned record to show.
    confirm(organization,
            editing(&Workspace::registrationCodes,
                    [listed](const QJsonArray &list) { return RecordEdits::prepended(list, listed); }),
            {});
    // Returned even when the organisation was switched meanwhile and nothing was listed, because
    // the code has been issued all the same.
    co_return issued;
}

// Marks the code as revoked in place. The change is written out rather than made with editing(),
// and builds its patch at the moment it is applied.
QCoro::Task<Result<void>> RootController::onRevokeRegistrationCode(QString codeId)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = plainAction(
        organization, [=](ApiClient &client) { return client.revokeRegistrationCode(organization, codeId); },
        [codeId](const Workspace &current) {
            // Stamped when the change lands, as the service would.
            const QJsonObject revoked{{QStringLiteral("status"), QStringLiteral("revoked")},
                                      {QStringLiteral("revoked_at"), now()}};
            Workspace next = current;
            // Only status and revoked_at are set; the entry's prefix, expiry and other members
            // stay as they were.
            next.registrationCodes = RecordEdits::patched(current.registrationCodes, codeId, revoked);
            return next;
        },
        tr("Aktivierungscode wurde widerrufen."));
    co_return co_await std::move(task);
}

// The request body goes to the service unchanged, while the demo reads it as an object to build a
// report of its own. Either result is put at the top of the list.
QCoro::Task<Result<void>> RootController::onGenerate(JsonBody reportRequest)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.createReport(organization, reportRequest); },
        [=] { return Demo::buildReport(organization, reportRequest.toObject()); }, prepending(&Workspace::reports),
        fixedToast(tr("Bericht wurde erzeugt und gespeichert.")));
    co_return co_await std::move(task);
}

// Fetches the report's bytes, then hands them to the export. It changes no Workspace, so it needs
// neither recordAction() nor confirm(), and tests `self` after each of its two awaits.
QCoro::Task<Result<void>> RootController::onDownload(QJsonObject report, bool share)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    QPointer<RootController> self(this);
    const QString reportId = Records::id(report);
    const QString title = Records::str(report, QLatin1StringView("title"));
    // The live file is fetched by the report's id; the demo document is made from the title alone.
    QCoro::Task<Result<QByteArray>> fileTask = obtain<QByteArray>(
        self, [=](ApiClient &client) { return client.downloadReport(organization, reportId); },
        [=] { return Demo::demoReportDocument(title); });
    const Result<QByteArray> file = co_await std::move(fileTask);
    // A failed fetch ends here, already toasted, before any dialog or file is touched by the
    // export.
    if (!self || !file)
        co_return withoutValue(file);
    const QByteArray bytes = file.value();
    const QString fileName = Records::str(report, QLatin1StringView("file_name"));
    const ReportExport &exporter = m_services.reportExport;
    // Stays empty for an outcome that is neither Shared nor Saved, and then no toast is shown.
    QString toast;
    if (share) {
        const Result<ReportExport::Outcome> outcome = co_await exporter.shareOrSaveReportPdf(fileName, bytes);
        // Export failures have not been toasted yet, so actionFailed() does it while the
        // controller exists. Once it is gone the result is only converted, and a successful
        // outcome stays a success.
        if (!self || !outcome)
            co_return self ? actionFailed(outcome) : withoutValue(outcome);
        // Sharing may end in a saved file instead, so the text follows the outcome and not the
        // `share` flag.
        if (outcome.value() == ReportExport::Outcome::Shared)
            toast = tr("Systemfreigabe wurde geöffnet.");
        else if (outcome.value() == ReportExport::Outcome::Saved)
            toast = tr("Bericht wurde lokal gespeichert.");
    } else {
        const Result<ReportExport::Outcome> saved = co_await exporter.saveReportPdf(fileName, bytes);
        if (!self || !saved)
            co_return self ? actionFailed(saved) : withoutValue(saved);
        if (saved.value() == ReportExport::Outcome::Saved)
            toast = tr("Bericht wurde lokal gespeichert.");
    }
    // Shown whichever organisation is loaded by now, since the file is written or shared in any
    // case.
    if (!toast.isEmpty())
        showToast(toast);
    co_return {};
}

// Saves a new schedule. The user's id is read up front for the demo record; the live call sends
// only the request.
QCoro::Task<Result<void>> RootController::onCreateSchedule(JsonBody scheduleRequest)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QString userId = Records::id(m_workspace->user);
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.createReportSchedule(organization, scheduleRequest); },
        [=] { return Demo::buildReportSchedule(organization, userId, scheduleRequest.toObject()); },
        [](const Workspace &current, const QJsonObject &record) {
            Workspace next = current;
            // Goes to the end of the list, whereas new reports, invitations and remote actions go
            // to the top.
            next.reportSchedules.append(record);
            return next;
        },
        fixedToast(tr("Berichtszeitplan wurde gespeichert.")));
    co_return co_await std::move(task);
}

// Flips is_enabled from the state in the passed schedule, not from the one in the newest
// Workspace.
QCoro::Task<Result<void>> RootController::onToggleSchedule(QJsonObject schedule)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    // The wanted state for the service: a schedule with is_enabled true sends {"is_enabled":
    // false}. The demo does not use this value but flips the same passed object, so both arrive at
    // the same state.
    const bool enable = !Records::boolean(schedule, QLatin1StringView("is_enabled"));
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.updateReportSchedule(
                organization, Records::id(schedule), JsonBody{{QStringLiteral("is_enabled"), enable}}); },
        [=] { return RecordEdits::toggledSchedule(schedule, now()); }, replacingRecord(&Workspace::reportSchedules),
        [](const QJsonObject &record) {
            // The message follows the record that came back, so it names the state actually stored
            // even if that differs from the request.
            return Records::boolean(record, QLatin1StringView("is_enabled")) ? tr("Zeitplan wurde aktiviert.")
                                                                            : tr("Zeitplan wurde deaktiviert.");
        });
    co_return co_await std::move(task);
}

// Creates a remote action and puts it at the top of the list; the answer also decides which
// message is shown.
QCoro::Task<Result<void>> RootController::onCreateRemoteAction(JsonBody actionRequest)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QString userId = Records::id(m_workspace->user);
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.createRemoteAction(organization, actionRequest); },
        [=] { return Demo::buildRemoteAction(organization, userId, actionRequest.toObject()); },
        prepending(&Workspace::remoteActions), [](const QJsonObject &record) {
            // Taken from the obtained record rather than the request, so the user learns whether
            // approval is really needed.
            return Records::boolean(record, QLatin1StringView("requires_approval"))
                       ? tr("Aktion wartet auf die Freigabe einer zweiten Person.")
                       : tr("Aktion wurde sicher eingeplant.");
        });
    co_return co_await std::move(task);
}

// Approves an action. In the demo the current user is entered as approver and the action moves to
// the queued state.
QCoro::Task<Result<void>> RootController::onApprove(QJsonObject action)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    const QString userId = Records::id(m_workspace->user);
    // Keying the swap by the record's own id works in the demo too, because the edit leaves the id
    // alone.
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.approveRemoteAction(organization, Records::id(action)); },
        [=] { return RecordEdits::approvedAction(action, userId, now()); }, replacingRecord(&Workspace::remoteActions),
        fixedToast(tr("Aktion wurde geprüft und freigegeben.")));
    co_return co_await std::move(task);
}

// Cancels an action but keeps it in the list, replaced by the answered record or by the demo's
// canceled copy.
QCoro::Task<Result<void>> RootController::onCancel(QJsonObject action)
{
    if (!m_workspace)
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, [=](ApiClient &client) { return client.cancelRemoteAction(organization, Records::id(action)); },
        [=] { return RecordEdits::canceledAction(action, now()); }, replacingRecord(&Workspace::remoteActions),
        fixedToast(tr("Aktion wurde abgebrochen.")));
    co_return co_await std::move(task);
}
