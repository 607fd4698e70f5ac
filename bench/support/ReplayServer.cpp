/*
 * Answers HTTP requests on the loopback address from a table held in memory. The table is filled
 * by record() or, from a file written by save(), by load(); this has to happen before start(),
 * since connection threads then read it by reference without a lock. A listener on one thread
 * accepts clients and gives each a thread of its own, where requests are parsed and looked up by
 * key(). Threads share the table and the atomic counters.
 */
#include "ReplayServer.h"

#include <QDataStream>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using Answers = QHash<QByteArray, ReplayServer::Answer>;

// One keep-alive connection: reads requests as they come, answers each from
// the recorded set. Lives on its own thread.
class Connection : public QObject
{
public:
    Connection(const Answers &answers, std::atomic<int> &unknown) : m_answers(answers), m_unknown(unknown) { }

    // On the connection's own thread, so that the socket lives there.
    void open(qintptr descriptor)
    {
        m_socket = new QTcpSocket(this);
        m_socket->setSocketDescriptor(descriptor);
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { serve(); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, this, [] { QThread::currentThread()->quit(); });
    }

private:
    void serve()
    {
        // A read may end inside a request or hold several, so bytes gather in m_buffer and the
        // loop answers each complete one. An incomplete rest waits for the next readyRead.
        m_buffer += m_socket->readAll();
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = m_buffer.left(headEnd);
            qsizetype bodyLength = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    bodyLength = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes with a 20-byte body needs
            // 124 bytes buffered. The body is dropped unread, but must be removed or it would be
            // parsed as the next request.
            if (m_buffer.size() < headEnd + 4 + bodyLength)
                return;
            m_buffer.remove(0, headEnd + 4 + bodyLength);
            const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
            const auto found
                = m_answers.constFind(ReplayServer::key(requestLine.value(0), requestLine.value(1)));
            ReplayServer::Answer answer;
            if (found == m_answers.cend()) {
                ++m_unknown;
                answer = {404, R"({"error":{"code":"not_found","message":"nicht aufgezeichnet"}})"};
            } else {
                answer = *found;
            }
            m_socket->write("HTTP/1.1 " + QByteArray::number(answer.status)
                            + " OK\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(answer.body.size()) + "\r\n\r\n");
            m_socket->write(answer.body);
        }
    }

    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
    const Answers &m_answers;
    std::atomic<int> &m_unknown;
};

class Listener : public QTcpServer
{
public:
    Listener(const Answers &answers, std::shared_ptr<std::atomic<int>> connections,
             std::shared_ptr<std::atomic<int>> unknown)
        : m_answers(answers), m_connections(std::move(connections)), m_unknown(std::move(unknown))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++*m_connections;
        auto *thread = new QThread;
        auto *connection = new Connection(m_answers, *m_unknown);
        connection->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, connection, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
        // Queued, because the connection already belongs to the new thread: open() runs once that
        // thread's event loop does, so the socket is created there.
        QMetaObject::invokeMethod(connection, [connection, descriptor] { connection->open(descriptor); });
    }

private:
    const Answers &m_answers;
    std::shared_ptr<std::atomic<int>> m_connections;
    std::shared_ptr<std::atomic<int>> m_unknown;
};

} // namespace

ReplayServer::ReplayServer() = default;

ReplayServer::~ReplayServer()
{
    // The listener is deleted on the thread it lives on, and before quit(), as the blocking call
    // needs a running event loop. Without a start() there is no listener and this is skipped.
    if (m_server)
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// Drops the time window, which differs from run to run, so "/s?k=a&starts_at=1&ends_at=2" under
// GET becomes "GET /s?k=a". The pattern needs a leading "&": a window parameter directly after "?"
// stays in the key.
QByteArray ReplayServer::key(const QByteArray &method, const QByteArray &pathWithQuery)
{
    static const QRegularExpression window(QStringLiteral("&(starts_at|ends_at)=[^&]*"));
    return method + ' ' + QString::fromLatin1(pathWithQuery).remove(window).toLatin1();
}

void ReplayServer::record(const QByteArray &method, const QString &pathWithQuery, Answer answer)
{
    m_answers.insert(key(method, pathWithQuery.toLatin1()), std::move(answer));
}

bool ReplayServer::start()
{
    m_thread.start();
    bool listening = false;
    auto *server = new Listener(m_answers, m_connections, m_unknown);
    server->moveToThread(&m_thread);
    m_server = server;
    // Blocks until the listener's thread has run this, so the captured locals stay valid and
    // m_port is set on return. Port 0 lets the system pick a free one.
    QMetaObject::invokeMethod(
        server,
        [&] {
            listening = server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

bool ReplayServer::save(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    // load() reads the same order and integer widths: count, then key, status and body per answer.
    out << qint64(m_answers.size());
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
        out << it.key() << qint32(it->status) << it->body;
    return out.status() == QDataStream::Ok && file.flush();
}

bool ReplayServer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    qint64 count = 0;
    in >> count;
    // A truncated file changes the stream's status, which ends the loop whatever the count says
    // and makes the result false.
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray key;
        qint32 status = 0;
        Answer answer;
        in >> key >> status >> answer.body;
        answer.status = status;
        m_answers.insert(key, std::move(answer));
    }
    return in.status() == QDataStream::Ok;
}

QString ReplayServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
