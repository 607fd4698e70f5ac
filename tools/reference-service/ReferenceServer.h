#pragma once

#include "ApiTypes.h"
#include "ControlApi.h"
#include "Faults.h"
#include "Router.h"
#include "State.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>

// The HTTP side: takes each request from QtHttpServer's parser, answers
// /__control/ at once and /api/v1 through the router, after latency and
// faults. Answers are written straight to the socket so that faults can
// drop the connection or cut a body short.
class ReferenceServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    ReferenceServer(Store &store, Faults &faults, bool quiet, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    enum class Damage { None, Truncate, Malformed, Unannounced, CloseUnanswered, CutHead };
    void answer(const ApiRequest &request, const std::optional<FaultRule> &fault,
                QPointer<QTcpSocket> socket);
    ApiResponse serviceAnswer(const ApiRequest &request);
    void write(QTcpSocket *socket, const ApiResponse &response, Damage damage, bool close);
    void note(const ApiRequest &request, const QString &outcome) const;

    Store &m_store;
    Faults &m_faults;
    RequestLog m_log;
    ControlApi m_control;
    Router m_router;
    bool m_quiet = false;
};
