#pragma once

#include <QHash>
#include <QString>
#include <coroutine>
#include <deque>
#include <memory>

// A bounded number of requests on the wire per server; the rest wait in the
// order they came. Qt keeps only a few connections per server and queues
// the rest itself, but a reply's transfer timeout runs from its creation, so
// a request still waiting in Qt's queue behind slow answers would time out
// without ever reaching the server. Waiting here instead means the reply is
// made only once a connection is free for it.
//
// Hold it by shared_ptr: a waiting or running request keeps it alive.
class RequestSlots : public std::enable_shared_from_this<RequestSlots>
{
public:
    explicit RequestSlots(int perServer);

    // One slot held for a server; released when destroyed.
    class Held
    {
    public:
        Held() = default;
        Held(std::shared_ptr<RequestSlots> owner, QString server);
        Held(Held &&other) noexcept;
        Held &operator=(Held &&other) noexcept;
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        ~Held();

        void release();

    private:
        std::shared_ptr<RequestSlots> m_slots;
        QString m_server;
    };

    class Awaiter
    {
    public:
        Awaiter(std::shared_ptr<RequestSlots> owner, QString server);
        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        Held await_resume();

    private:
        std::shared_ptr<RequestSlots> m_slots;
        QString m_server;
    };

    // co_await lanes->acquire(server) gives a held slot for that server.
    Awaiter acquire(const QString &server);

    int perServer() const { return m_perServer; }
    int inFlight(const QString &server) const;
    int waiting(const QString &server) const;

private:
    struct Line {
        int inFlight = 0;
        std::deque<std::coroutine_handle<>> waiting;
    };

    bool tryTake(const QString &server);
    void enqueue(const QString &server, std::coroutine_handle<> waiter);
    void release(const QString &server);

    const int m_perServer;
    QHash<QString, Line> m_lines;
};
