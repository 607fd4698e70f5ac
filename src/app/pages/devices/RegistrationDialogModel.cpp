/*
 * Runs the dialog that issues a registration code and lists the open ones. submit() starts
 * create(), which sends the name, turns the answer into an install command and opens the dialog
 * with it; close() clears what was issued. revoke() works independently of that, with m_revoking
 * holding the ids of calls under way. The open codes come from the workspace, not from the answers
 * received here, so the list follows a new or revoked code once the workspace does. Both
 * coroutines can outlast the model and check a QPointer to it after waiting.
 */
#include "app/pages/devices/RegistrationDialogModel.h"

#include "app/core/DeviceActions.h"
#include "app/core/ErrorText.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DeviceList.h"
#include "app/pages/devices/EnrollmentCommand.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QDateTime>
#include <QDesktopServices>

RegistrationDialogModel::RegistrationDialogModel(RootController *controller, QObject *parent)
    : QObject(parent), m_controller(controller),
      m_openCodes(new KeyedRowModel({"id", "name", "line", "revoking"}, this))
{
    if (controller)
        connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this,
                &RegistrationDialogModel::refreshCodes);
    refreshCodes();
}

void RegistrationDialogModel::refreshCodes()
{
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    // Expiry is checked against the clock only at this moment, so a code that runs out later
    // leaves the list with the next call.
    QList<QVariantMap> rows
        = ws ? DeviceList::openCodeRows(*ws, QDateTime::currentMSecsSinceEpoch()) : QList<QVariantMap>{};
    // The workspace knows nothing of calls under way, so the flag has to be put into the freshly
    // built rows each time.
    for (QVariantMap &row : rows)
        row.insert(QStringLiteral("revoking"),
                   m_revoking.contains(row.value(QStringLiteral("id")).toString()));
    m_openCodes->setRows(rows);
}

void RegistrationDialogModel::setPlatform(const QString &platform)
{
    static const QStringList known{QStringLiteral("linux"), QStringLiteral("macos"),
                                   QStringLiteral("windows")};
    if (m_platform == platform || !known.contains(platform))
        return;
    m_platform = platform;
    Q_EMIT formChanged();
}

void RegistrationDialogModel::setDeviceName(const QString &name)
{
    if (m_deviceName == name)
        return;
    m_deviceName = name;
    Q_EMIT formChanged();
}

QString RegistrationDialogModel::validUntil() const
{
    return QStringLiteral("Gültig bis %1").arg(Formatters::formatDateTime(m_expiresAt));
}

QUrl RegistrationDialogModel::downloadPage() const { return Enrollment::downloadPage(); }

QString RegistrationDialogModel::enrollmentServer() const
{
    if (!m_controller)
        return {};
    Session *session = m_controller->session();
    return session->isDemo() ? session->defaultServerAddress() : session->serverAddress();
}

void RegistrationDialogModel::show()
{
    if (m_open)
        return;
    m_open = true;
    Q_EMIT openChanged();
}

void RegistrationDialogModel::close()
{
    // Asked before the fields are cleared, so that issuedChanged is sent only if a code was there
    // to lose.
    const bool hadCode = issued();
    m_code.clear();
    m_expiresAt.clear();
    m_command.clear();
    m_deviceName.clear();
    m_errorText.clear();
    // Sent even if the dialog was not open, since the fields are cleared in either case. The
    // platform is kept, and a request under way goes on and may open the dialog again.
    Q_EMIT formChanged();
    if (hadCode)
        Q_EMIT issuedChanged();
    if (m_open) {
        m_open = false;
        Q_EMIT openChanged();
    }
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs to its end without
// being awaited.
void RegistrationDialogModel::submit() { create(); }

QCoro::Task<> RegistrationDialogModel::create()
{
    if (!canSubmit() || !m_controller)
        co_return;
    // Removes the message of an earlier attempt before the new request goes out.
    setErrorText({});
    setBusy(true);
    // Must be taken before the wait: afterwards this may already be deleted, and only the
    // QPointer, which lives in the coroutine, can tell.
    QPointer<RegistrationDialogModel> self(this);
    const QString name = m_deviceName; // sent exactly as typed
    auto pending = m_controller->devices()->createRegistrationCode(name);
    const Result<QJsonObject> result = co_await pending;
    if (!self)
        co_return; // the page is gone; the code stays revocable in the open codes
    // Reset before the result is examined, so none of the exits below leaves the form busy.
    setBusy(false);
    if (!result.ok()) {
        // The error toast lies under the dialog's backdrop: say it here too.
        setErrorText(::errorText(result.failure(),
                                 QStringLiteral("Der Aktivierungscode konnte nicht erstellt werden.")));
        co_return;
    }
    const QJsonObject issuedCode = result.value();
    const QString code = Records::str(issuedCode, QLatin1StringView("code"));
    // Unlike the name, the platform and the server are read after the wait, so a platform changed
    // in the meantime goes into the command.
    const std::optional<QString> command = Enrollment::installCommand(m_platform, enrollmentServer(), code);
    if (!command) {
        // installCommand() refuses for two reasons only, so a code that passes its check leaves
        // the server address as the cause. The code already exists on the server, but no command
        // is shown for it.
        setErrorText(
            Enrollment::isSafeCode(code)
                ? QStringLiteral("Die Server-Adresse enthält Zeichen, die in einem Befehl nicht sicher sind.")
                : QStringLiteral("Der Server hat einen ungültigen Aktivierungscode geliefert. "
                                 "Bitte widerrufen Sie ihn und erstellen Sie einen neuen."));
        co_return;
    }
    // All three are set before issuedChanged, so listeners never see a new code with an old
    // command or expiry.
    m_code = code;
    m_expiresAt = Records::str(issuedCode, QLatin1StringView("expires_at"));
    m_command = *command;
    Q_EMIT issuedChanged();
    // A code that arrives after the dialog was closed is shown at once:
    // otherwise nobody would ever see it.
    show();
}

void RegistrationDialogModel::revoke(const QString &codeId) { revokeNow(codeId); }

// The id is taken by value because it is needed again after the wait, when the caller's string may
// be gone.
QCoro::Task<> RegistrationDialogModel::revokeNow(QString codeId)
{
    // One call per code at a time: a second click would only be refused.
    if (!m_controller || m_revoking.contains(codeId))
        co_return;
    m_revoking.insert(codeId);
    // Shows the row as being revoked at once, without waiting for a workspace change.
    refreshCodes();
    QPointer<RegistrationDialogModel> self(this);
    auto pending = m_controller->devices()->revokeRegistrationCode(codeId);
    const Result<void> result = co_await pending;
    if (!self)
        co_return;
    // Done on success and failure alike, so a code that could not be revoked returns to its normal
    // row and can be tried again.
    m_revoking.remove(codeId);
    refreshCodes();
    if (!result.ok())
        setErrorText(::errorText(result.failure(),
                                 QStringLiteral("Der Aktivierungscode konnte nicht widerrufen werden.")));
}

void RegistrationDialogModel::openDownloadPage() const { QDesktopServices::openUrl(downloadPage()); }

// The busy state and the error text share formChanged with the input fields; the early return
// avoids signals without a change.
void RegistrationDialogModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT formChanged();
}

void RegistrationDialogModel::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT formChanged();
}
