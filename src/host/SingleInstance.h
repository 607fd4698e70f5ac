#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One console per user (and per settings file): the first start listens on a
// local socket; a later start hands its link to it and ends. The socket of a
// crashed console is found dead, removed, and listened on anew.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The socket's name for this user: a path under XDG_RUNTIME_DIR when it is
    // set (private to the user there), else a name carrying the user's name.
    // A settings file of its own makes a console of its own.
    static QString serverName(const QString &settingsFile);

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Primary: no console ran, this one listens now (or, when the socket
    // cannot be made, runs on its own: see errorString()). HandedOver: the
    // running console took the link. Unanswered: a console accepted the
    // connection but did not confirm in time; it is left alone. Refused: a
    // console runs, but the link is longer than a hand-over takes (64 KiB).
    enum class Role { Primary, HandedOver, Unanswered, Refused };
    // Hands `link` ("" for none) to a running console, or becomes the one
    // that listens.
    Role claim(const QString &link);
    bool isListening() const;
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // A later start asked for the window; `link` is its link or "".
    void activationRequested(const QString &link);

private:
    enum class Delivery { NoServer, Delivered, NoAnswer, TooLong };
    Delivery handOver(const QString &link);
    void readRequest(QLocalSocket *socket);

    QString m_name;
    QString m_error;
    std::unique_ptr<QLocalServer> m_server;
};
