#include "host/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int ConnectTimeoutMs = 3000;
// A running console answers from its event loop, which may still be busy
// loading the views.
constexpr int AnswerTimeoutMs = 15000;
// One line: the link, UTF-8, with its line end; the answer is "ok", or
// "too-long" for a longer line, which is not read further.
constexpr qint64 MaxRequestBytes = 64 * 1024;

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name.isEmpty() ? QStringLiteral("user") : name;
}

} // namespace

QString SingleInstance::serverName(const QString &settingsFile)
{
    QString name = QStringLiteral("tessivo-control");
    if (!settingsFile.isEmpty()) {
        const QByteArray path = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
        name += QLatin1Char('-')
            + QString::fromLatin1(
                    QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
    }
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(name + QStringLiteral(".socket"));
    // Without a private folder the name tells the users apart (on Windows
    // it becomes a named pipe).
    return name + QLatin1Char('-') + userName();
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_name(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const { return m_server && m_server->isListening(); }

SingleInstance::Role SingleInstance::claim(const QString &link)
{
    // Two consoles started at the same moment must not both find the socket
    // dead and remove each other's: the check and the listening happen
    // under one lock. A lock left by a crashed console is taken over.
    const QString lockPath = QFileInfo(m_name).isAbsolute()
        ? m_name + QStringLiteral(".lock")
        : QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
              .filePath(QFileInfo(m_name).fileName() + QStringLiteral(".lock"));
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    const bool locked = lock.tryLock(ConnectTimeoutMs);

    switch (handOver(link)) {
    case Delivery::Delivered:
        return Role::HandedOver;
    case Delivery::NoAnswer:
        m_error = QStringLiteral("Die bereits laufende Tessivo Control antwortet nicht.");
        return Role::Unanswered;
    case Delivery::TooLong:
        m_error = QStringLiteral(
            "Der Link ist zu lang, um ihn an die bereits laufende Tessivo Control zu übergeben.");
        return Role::Refused;
    case Delivery::NoServer:
        break;
    }

    // Nobody answers: whatever is left at the name belongs to a console that
    // is gone.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // Holds one line of the limit and one byte more: enough to tell a
            // longer line, without buffering whatever a sender streams.
            socket->setReadBufferSize(MaxRequestBytes + 1);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    });
    if (!m_server->listen(m_name)) {
        m_error = m_server->errorString();
        m_server.reset();
    }
    if (locked)
        lock.unlock();
    return Role::Primary;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    const bool complete = socket->canReadLine();
    const QByteArray line = complete ? socket->readLine() : QByteArray();
    if (!complete && socket->bytesAvailable() <= MaxRequestBytes)
        return; // the rest is still on its way
    // One request per connection: the answer ends it, and nothing more is read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const bool fits = complete && line.size() <= MaxRequestBytes;
    socket->write(fits ? "ok\n" : "too-long\n");
    if (fits) {
        // The later start ends the connection once it has read the answer.
        // Ending it here could lose the answer: a named pipe (Windows) drops
        // what its other end has not read yet, and that start would report
        // this console as not answering. One that never ends it is let go
        // after the time a later start waits for its answer.
        QTimer::singleShot(AnswerTimeoutMs, socket, &QLocalSocket::disconnectFromServer);
    } else {
        // Closes once the answer is out: nothing more of a longer line is read.
        socket->disconnectFromServer();
    }
    // The server keeps listening.
    if (fits)
        emit activationRequested(QString::fromUtf8(line).trimmed());
}

SingleInstance::Delivery SingleInstance::handOver(const QString &link)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return Delivery::NoServer;
    const QByteArray request = link.toUtf8() + '\n';
    // The running console would refuse it; it is not sent.
    if (request.size() > MaxRequestBytes)
        return Delivery::TooLong;
    socket.write(request);
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(AnswerTimeoutMs))
        return Delivery::NoAnswer;
    // Counted as handed over only once the running console confirmed it.
    // A console that closes without answering is one that was just ending
    // (a crash still being torn down): nobody will serve the name.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(AnswerTimeoutMs))
            return socket.state() == QLocalSocket::ConnectedState ? Delivery::NoAnswer : Delivery::NoServer;
    }
    const QByteArray answer = socket.readLine().trimmed();
    if (answer == "too-long")
        return Delivery::TooLong;
    return answer == "ok" ? Delivery::Delivered : Delivery::NoAnswer;
}
