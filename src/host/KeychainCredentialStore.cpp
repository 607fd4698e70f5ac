#include "host/KeychainCredentialStore.h"

#include "service/TokenStore.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <qt6keychain/keychain.h>

#include <memory>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define TESSIVO_KEYCHAIN_ON_DBUS 1
#include <QCoroDBus>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#endif

namespace {

const QString LengthMessage = QStringLiteral("Das Sitzungstoken hat eine ungültige Länge.");
const QString UnavailableMessage = QStringLiteral("Der sichere Schlüsselspeicher ist nicht verfügbar: %1");
const QString WriteMessage = QStringLiteral("Das Sitzungstoken konnte nicht sicher gespeichert werden: %1");
const QString ReadMessage
    = QStringLiteral("Das Sitzungstoken konnte nicht aus dem Schlüsselspeicher gelesen werden: %1");
const QString DeleteMessage
    = QStringLiteral("Das Sitzungstoken konnte nicht aus dem Schlüsselspeicher entfernt werden: %1");

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Errors that mean the store itself could not be reached or refused to open
// the entry, as opposed to a failure of the one operation.
bool isStoreUnavailable(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return true;
    default:
        return false;
    }
}

QString describe(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("Es wurde kein Schlüsselspeicher-Dienst gefunden.");
    case QKeychain::NotImplemented:
        return QStringLiteral("Diese Plattform bietet keinen Schlüsselspeicher.");
    case QKeychain::AccessDenied:
        return QStringLiteral("Der Zugriff auf den Schlüsselspeicher wurde verweigert.");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("Der Zugriff auf den Schlüsselspeicher wurde abgelehnt.");
    case QKeychain::EntryNotFound:
        return QStringLiteral("Der Eintrag wurde nicht gefunden.");
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
    case QKeychain::NoError:
        break;
    }
    const QString detail = job.errorString().trimmed();
    return detail.isEmpty() ? QStringLiteral("Unbekannter Fehler.") : detail;
}

// Runs one QtKeychain job to its end. The job lives on the heap and goes
// with deleteLater: QtKeychain still touches it right after emitting
// finished, and the coroutine resumes from that signal.
template<typename Job>
QCoro::Task<std::unique_ptr<Job, DeleteLater>> run(std::unique_ptr<Job, DeleteLater> job, QString key)
{
    job->setAutoDelete(false);
    // Never the plain-text QSettings fallback: the token stays in the store or nowhere.
    job->setInsecureFallback(false);
    job->setKey(key);
    QKeychain::Job *base = job.get();
    QCoro::Task<QKeychain::Job *> finished = qCoro(base, &QKeychain::Job::finished);
    job->start();
    co_await finished;
    co_return job;
}

template<typename Job>
std::unique_ptr<Job, DeleteLater> makeJob(const QString &service)
{
    return std::unique_ptr<Job, DeleteLater>(new Job(service));
}

// Opening the entry: QtKeychain picks its back-end once per process on its
// first job (that is the one-time installation of the native store) and has
// no open step of its own, so the reachability of the store is checked here,
// anew for every command. Gives the reason when the store cannot be used.
QCoro::Task<std::optional<QString>> storeUnavailableReason()
{
#ifdef TESSIVO_KEYCHAIN_ON_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return QStringLiteral("Es besteht keine Verbindung zum D-Bus-Sitzungsbus.");

    const auto namesCall = [&bus](const QString &method) {
        return bus.asyncCall(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"), method));
    };
    // Both questions go out at once; the calls are named because g++ 12
    // mishandles temporaries inside a co_await expression.
    const QDBusPendingCall running = namesCall(QStringLiteral("ListNames"));
    const QDBusPendingCall startable = namesCall(QStringLiteral("ListActivatableNames"));
    const QDBusMessage runningReply = co_await running;
    const QDBusMessage startableReply = co_await startable;
    const QStringList present = runningReply.arguments().value(0).toStringList()
        + startableReply.arguments().value(0).toStringList();

    // The services QtKeychain can use here: the Secret Service (GNOME Keyring,
    // KeePassXC, ...) or KDE's wallet, running or startable on demand.
    for (const char *name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
        if (present.contains(QLatin1String(name)))
            co_return std::nullopt;
    }
    co_return QStringLiteral("Auf dem D-Bus-Sitzungsbus ist kein Schlüsselspeicher-Dienst "
                             "(Secret Service oder KWallet) erreichbar.");
#else
    co_return std::nullopt;
#endif
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, QString key)
    : m_service(std::move(service)), m_key(std::move(key))
{
}

QString KeychainCredentialStore::keyForSettingsFile(const QString &settingsPath)
{
    if (settingsPath.isEmpty())
        return DefaultKey();
    // The same file reached by another spelling (relative, through a link to
    // its folder) is the same console; a file not yet written counts by its
    // folder's canonical path.
    const QFileInfo file(settingsPath);
    QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        canonical = folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
    }
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256);
    return DefaultKey() + QLatin1Char(':') + QString::fromLatin1(digest.toHex().left(32));
}

QCoro::Task<Result<void>> KeychainCredentialStore::checkAvailable()
{
    QCoro::Task<std::optional<QString>> opening = storeUnavailableReason();
    if (const std::optional<QString> reason = co_await opening)
        co_return Failure::host(UnavailableMessage.arg(*reason));
    co_return Result<void>();
}

QCoro::Task<Result<void>> KeychainCredentialStore::storeRefreshToken(QString token)
{
    // Checked before the store is opened: a bad token never reaches it. The
    // bounds are the refresh token's, not those of the entry that carries it.
    const qsizetype bytes = TokenStore::decode(token).refreshToken.toUtf8().size();
    if (bytes < MinimumTokenBytes || bytes > MaximumTokenBytes)
        co_return Failure::host(LengthMessage);

    QCoro::Task<Result<void>> opening = checkAvailable();
    if (const Result<void> open = co_await opening; !open.ok())
        co_return open.failure();

    auto writeJob = makeJob<QKeychain::WritePasswordJob>(m_service);
    writeJob->setTextData(token);
    QCoro::Task<std::unique_ptr<QKeychain::WritePasswordJob, DeleteLater>> writing
        = run(std::move(writeJob), m_key);
    const auto job = co_await writing;
    if (job->error() == QKeychain::NoError)
        co_return Result<void>();
    co_return Failure::host(
        (isStoreUnavailable(job->error()) ? UnavailableMessage : WriteMessage).arg(describe(*job)));
}

QCoro::Task<Result<std::optional<QString>>> KeychainCredentialStore::loadRefreshToken()
{
    QCoro::Task<Result<void>> opening = checkAvailable();
    if (const Result<void> open = co_await opening; !open.ok())
        co_return open.failure();

    QCoro::Task<std::unique_ptr<QKeychain::ReadPasswordJob, DeleteLater>> reading
        = run(makeJob<QKeychain::ReadPasswordJob>(m_service), m_key);
    const auto job = co_await reading;
    switch (job->error()) {
    case QKeychain::NoError:
        co_return std::optional<QString>(job->textData());
    case QKeychain::EntryNotFound:
        co_return std::optional<QString>();
    default:
        co_return Failure::host(
            (isStoreUnavailable(job->error()) ? UnavailableMessage : ReadMessage).arg(describe(*job)));
    }
}

QCoro::Task<Result<void>> KeychainCredentialStore::clearRefreshToken()
{
    QCoro::Task<Result<void>> opening = checkAvailable();
    if (const Result<void> open = co_await opening; !open.ok())
        co_return open.failure();

    QCoro::Task<std::unique_ptr<QKeychain::DeletePasswordJob, DeleteLater>> deleting
        = run(makeJob<QKeychain::DeletePasswordJob>(m_service), m_key);
    const auto job = co_await deleting;
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return Result<void>();
    co_return Failure::host(
        (isStoreUnavailable(job->error()) ? UnavailableMessage : DeleteMessage).arg(describe(*job)));
}
