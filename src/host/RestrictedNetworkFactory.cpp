/*
 * Gives the QML engine a network manager that loads only qrc URLs. createRequest() passes those to
 * Qt and answers others with a RefusedReply, which is already finished with an error when the
 * caller gets it and emits its signals afterwards.
 */
#include "host/RestrictedNetworkFactory.h"

#include <QNetworkReply>
#include <QTimer>

namespace {

// A reply that has failed before it started: nothing is sent, nothing read.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setOpenMode(QIODevice::ReadOnly);
        setError(QNetworkReply::ContentAccessDenied,
                 QStringLiteral("Die Oberfläche darf keine Netzwerkadressen laden."));
        setFinished(true);
        // Listeners connect after createRequest returns, so the signals go out
        // from the event loop.
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(error());
            emit finished();
        });
    }

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    // -1 tells QIODevice that no data will come, where 0 would mean none at the moment.
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

bool RestrictedNetworkAccessManager::isAdmitted(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so "QRC:" matches too; a relative URL has an empty
    // scheme and is refused.
    return url.scheme() == QLatin1String("qrc");
}

QNetworkReply *RestrictedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                             QIODevice *outgoingData)
{
    if (isAdmitted(request.url()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // The manager as parent deletes the reply at the latest with itself.
    return new RefusedReply(op, request, this);
}

QNetworkAccessManager *RestrictedNetworkFactory::create(QObject *parent)
{
    return new RestrictedNetworkAccessManager(parent);
}
