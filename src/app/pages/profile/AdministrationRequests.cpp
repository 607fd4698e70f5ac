// The administration's changes: each marks its row busy while it runs and
// is refused when the row does not offer it.
#include "app/pages/profile/AdministrationViewModel.h"

#include "app/core/QmlOutcome.h"
#include "service/Records.h"

using Records::str;

// Whatever is not "active" turns into "active", so switching twice from "active" leads back to it.
QString AdministrationViewModel::oppositeStatus(const QString &status)
{
    return status == QLatin1String("active") ? QStringLiteral("suspended") : QStringLiteral("active");
}

// Runs one request while its row is marked busy. The rows are rebuilt before the wait and again
// after it, since their flags are computed from m_pending when they are built. The mark is taken
// away after a failure too, otherwise the row would stay locked. The view model can be destroyed
// during the wait, so its members are touched only through the checked pointer; the caller gets
// the outcome either way. The row id is a copy because it is needed again after the suspension.
QCoro::Task<Result<void>> AdministrationViewModel::rowAction(QString rowId, QCoro::Task<Result<void>> task)
{
    QPointer<AdministrationViewModel> self(this);
    m_pending.insert(rowId);
    rebuildRows();
    const Result<void> outcome = co_await std::move(task);
    if (self) {
        self->m_pending.remove(rowId);
        self->rebuildRows();
    }
    co_return outcome;
}

namespace {
Result<void> refused() { return Failure::other(QStringLiteral("Diese Änderung ist hier nicht möglich.")); }

// The shown row of a record ({} when it is not shown).
QVariantMap rowOf(const KeyedRowModel &model, const QString &id)
{
    // An empty map answers false for every flag, so the callers refuse a record that has no shown
    // row.
    for (const QVariantMap &row : model.rows()) {
        if (row.value(QStringLiteral("id")).toString() == id)
            return row;
    }
    return {};
}
} // namespace

// The Workspace record supplies the role and status to send, the shown row tells whether the
// change is allowed; both must exist.
QCoro::Task<Result<void>> AdministrationViewModel::updateRole(QString memberId, QString roleId)
{
    const std::optional<QJsonObject> member
        = m_workspace ? Records::findById(m_workspace->members, memberId) : std::nullopt;
    // Guards the view's controls: a protected, busy or unchanged row sends nothing.
    if (!member || !rowOf(*m_members, memberId).value(QStringLiteral("roleEditable")).toBool())
        co_return refused();
    // Choosing the role the member already has is answered as a success, not as a refusal, and the
    // row does not turn busy.
    if (str(*member, QLatin1StringView("role_id")) == roleId)
        co_return Result<void>{};
    // The call carries role and status together, so the current status goes along to stay as it
    // is; switchStatus sends the current role for the same reason.
    QCoro::Task<Result<void>> call
        = m_actions.updateMember(memberId, roleId, str(*member, QLatin1StringView("status")));
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::switchStatus(QString memberId)
{
    const std::optional<QJsonObject> member
        = m_workspace ? Records::findById(m_workspace->members, memberId) : std::nullopt;
    // The statusEditable flag is already false while the row is busy, so busy needs no check of
    // its own here.
    if (!member || !rowOf(*m_members, memberId).value(QStringLiteral("statusEditable")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call
        = m_actions.updateMember(memberId, str(*member, QLatin1StringView("role_id")),
                                 oppositeStatus(str(*member, QLatin1StringView("status"))));
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::remove(QString memberId)
{
    const QVariantMap row = rowOf(*m_members, memberId);
    // The removable flag stays true during a running request, unlike the two editable flags, so
    // busy is asked as well; without it a second click could send the removal again.
    if (!row.value(QStringLiteral("removable")).toBool() || row.value(QStringLiteral("busy")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call = m_actions.removeMember(memberId);
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::revoke(QString invitationId)
{
    const QVariantMap row = rowOf(*m_invitations, invitationId);
    // Like removable, revocable says nothing about a running request, hence the second check.
    if (!row.value(QStringLiteral("revocable")).toBool() || row.value(QStringLiteral("busy")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call = m_actions.revokeInvitation(invitationId);
    QCoro::Task<Result<void>> guarded = rowAction(invitationId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::invite()
{
    if (!canInvite() || !canSendInvite())
        co_return Failure::other(tr("Bitte eine gültige E-Mail-Adresse und eine Rolle angeben."));
    QPointer<AdministrationViewModel> self(this);
    // Remembered for the comparison after the wait: if the reply for organisation A arrives when B
    // is shown, it must not close B's dialog or clear its address.
    const QString organizationId = m_organizationId;
    m_inviteBusy = true;
    Q_EMIT inviteChanged();
    QCoro::Task<Result<void>> call = m_actions.inviteMember(m_inviteEmail.trimmed(), m_inviteRoleId);
    const Result<void> outcome = co_await std::move(call);
    // Another organisation meanwhile has already set the dialog afresh.
    if (!self || self->m_organizationId != organizationId)
        co_return outcome;
    m_inviteBusy = false;
    // A failure leaves the dialog open with the typed address, so the invitation can be sent
    // again. The chosen role is kept in both cases. Past the check above the object is known to
    // exist, so its members are used directly.
    if (outcome) {
        m_inviteOpen = false;
        m_inviteEmail.clear();
    }
    Q_EMIT inviteChanged();
    co_return outcome;
}

QCoro::Task<Result<void>> AdministrationViewModel::rename()
{
    if (!canSaveName())
        co_return Failure::other(tr("Der Name muss 2 bis 120 Zeichen lang sein."));
    QPointer<AdministrationViewModel> self(this);
    // Serves the same comparison as in invite: a late reply must not overwrite the name field of
    // another organisation. A failed rename leaves the typed text in the field.
    const QString organizationId = m_organizationId;
    m_renaming = true;
    Q_EMIT nameChanged();
    QCoro::Task<Result<void>> call = m_actions.rename(m_nameField.trimmed());
    const Result<void> outcome = co_await std::move(call);
    if (!self || self->m_organizationId != organizationId)
        co_return outcome;
    m_renaming = false;
    // The field shows the name as it now stands.
    if (outcome)
        m_nameField = organizationName();
    Q_EMIT nameChanged();
    co_return outcome;
}

// References are enough in these QML entry points, because the coroutines they call take their
// arguments by value and so own copies before they first suspend.
QCoro::QmlTask AdministrationViewModel::changeRole(const QString &memberId, const QString &roleId)
{
    return QmlOutcome::task(updateRole(memberId, roleId));
}

QCoro::QmlTask AdministrationViewModel::toggleStatus(const QString &memberId)
{
    return QmlOutcome::task(switchStatus(memberId));
}

QCoro::QmlTask AdministrationViewModel::removeMember(const QString &memberId)
{
    return QmlOutcome::task(remove(memberId));
}

QCoro::QmlTask AdministrationViewModel::revokeInvitation(const QString &invitationId)
{
    return QmlOutcome::task(revoke(invitationId));
}

QCoro::QmlTask AdministrationViewModel::sendInvite() { return QmlOutcome::task(invite()); }

QCoro::QmlTask AdministrationViewModel::saveName() { return QmlOutcome::task(rename()); }
