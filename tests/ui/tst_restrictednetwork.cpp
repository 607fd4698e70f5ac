// test-links: tessivo_host
#include "host/HostApplication.h"
#include "host/RestrictedNetworkFactory.h"

#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// The views may load nothing from the network: every address outside the
// compiled-in documents fails before a connection is made.
class TestRestrictedNetwork : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the slot of the same name without "_data" and then runs that slot
    // once for each row, so a new address needs only a new row. QFETCH finds the columns by these
    // names.
    void onlyCompiledInDocumentsAreAdmitted_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("compiled in") << "qrc:/Tessivo/Main.qml" << true;
        QTest::newRow("https") << "https://api.tessivo.de/api/v1/users/me" << false;
        // Loopback has no exception; both tests below rely on this, as their servers listen there.
        QTest::newRow("loopback http") << "http://127.0.0.1:8080/" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/plain,x" << false;
    }
    void onlyCompiledInDocumentsAreAdmitted()
    {
        QFETCH(QString, url);
        QFETCH(bool, admitted);
        QCOMPARE(RestrictedNetworkAccessManager::isAdmitted(QUrl(url)), admitted);
    }

    void refusedRequestFailsWithoutConnecting()
    {
        QTcpServer server;
        // A real listener makes the check meaningful: without one, a connection attempt would fail
        // too. No port is given, so the system picks a free one.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        RestrictedNetworkFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort()));
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
        // The spy is attached after get() has returned, so the refusal must be signalled later
        // from the event loop; a signal emitted inside get() would be missed and the wait would
        // time out.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QVERIFY(reply->readAll().isEmpty());
        // False means the 200 ms passed without a connection, so a passing run waits the full
        // time.
        QVERIFY(!server.waitForNewConnection(200));
    }

    void qmlCannotReachTheNetwork()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QQmlEngine engine;
        HostApplication::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            Item {
                property string address
                property int status: -1
                property var image: Image { source: address + "/bild.png" }
                Component.onCompleted: {
                    const request = new XMLHttpRequest()
                    request.onreadystatechange = function() {
                        if (request.readyState === XMLHttpRequest.DONE)
                            status = request.status
                    }
                    request.open("GET", address + "/daten")
                    request.send()
                }
            }
        )")
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/Test.qml")));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(
            {{QStringLiteral("address"), QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())}}));
        QVERIFY2(item, qPrintable(component.errorString()));
        // The property starts at -1, so 0 can only come from the handler having reached DONE.
        QTRY_COMPARE(item->property("status").toInt(), 0); // the request failed without an answer
        auto *image = item->property("image").value<QObject *>();
        // Loading may still be in progress here, so the status is polled until it settles.
        QTRY_COMPARE(image->property("status").toInt(), 3); // Image.Error
        QVERIFY(!server.waitForNewConnection(200));
    }
};

QTEST_MAIN(TestRestrictedNetwork)
#include "tst_restrictednetwork.moc"
