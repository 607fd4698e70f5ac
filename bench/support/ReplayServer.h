#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class QTcpServer;

// Answers recorded once from the reference service, served from memory over
// HTTP/1.1 keep-alive on 127.0.0.1, every connection on a thread of its own,
// so that a benchmark measures its client against the wire and not against a
// server that computes its answers. Requests are looked up by method and path
// with query; the series window's times are left out of the key, so a
// replayed load may ask for another two hours than the recorded one.
class ReplayServer
{
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    ReplayServer();
    ~ReplayServer();
    ReplayServer(const ReplayServer &) = delete;
    ReplayServer &operator=(const ReplayServer &) = delete;

    // Before start() only: the answers are read by the connection threads.
    void record(const QByteArray &method, const QString &pathWithQuery, Answer answer);
    // The recorded answers to a file and back, so that another process can
    // serve them.
    bool save(const QString &path) const;
    bool load(const QString &path);
    bool start();
    QString baseUrl() const;
    int connections() const { return m_connections->load(); }
    int unknownRequests() const { return m_unknown->load(); }

    static QByteArray key(const QByteArray &method, const QByteArray &pathWithQuery);

private:
    QHash<QByteArray, Answer> m_answers;
    QThread m_thread;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    std::shared_ptr<std::atomic<int>> m_connections = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> m_unknown = std::make_shared<std::atomic<int>>(0);
};
