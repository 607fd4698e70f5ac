// test-links: tessivo_service
#include "service/ServerAddress.h"

#include <QTest>

namespace {
const QString kHttpsRequired = QStringLiteral("Für entfernte Server ist eine HTTPS-Adresse erforderlich.");
}

class TestServerAddress : public QObject
{
    Q_OBJECT
private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("baseUrl");
        QTest::newRow("localhost with port and slash") << "http://localhost:8080/"
                                                       << "http://localhost:8080";
        QTest::newRow("loopback address") << "http://127.0.0.1:9000"
                                          << "http://127.0.0.1:9000";
        QTest::newRow("loopback in short form") << "http://127.1:9000"
                                                << "http://127.0.0.1:9000";
        QTest::newRow("https remote") << "https://api.example.com"
                                      << "https://api.example.com";
        QTest::newRow("blanks trimmed") << "  \thttps://api.example.com/ \n"
                                        << "https://api.example.com";
        QTest::newRow("path prefix kept") << "https://example.com/tessivo/"
                                          << "https://example.com/tessivo";
        QTest::newRow("only one slash removed") << "https://example.com/tessivo//"
                                                << "https://example.com/tessivo/";
        QTest::newRow("case lowered") << "HTTPS://Example.COM/Pfad"
                                      << "https://example.com/Pfad";
        QTest::newRow("default port dropped") << "https://x.de:443"
                                              << "https://x.de";
        QTest::newRow("other port kept") << "https://x.de:8443/"
                                         << "https://x.de:8443";
        QTest::newRow("http localhost upper case") << "HTTP://LOCALHOST"
                                                   << "http://localhost";
        QTest::newRow("https private address") << "https://192.168.1.10"
                                               << "https://192.168.1.10";
        QTest::newRow("idna host") << "https://bücher.example"
                                   << "https://xn--bcher-kva.example";
    }
    void accepted()
    {
        QFETCH(QString, text);
        QFETCH(QString, baseUrl);
        const auto result = normalizeServerAddress(text);
        QVERIFY2(result.ok(), qPrintable(result ? QString() : result.failure().message));
        QCOMPARE(*result, baseUrl);
    }

    void refusedForPlainHttp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("private network") << "http://192.168.1.10";
        QTest::newRow("private network 10") << "http://10.0.0.1";
        QTest::newRow("lookalike localhost") << "http://localhost.example";
        QTest::newRow("other loopback address") << "http://127.0.0.2";
        QTest::newRow("ipv6 loopback") << "http://[::1]:8080";
        QTest::newRow("remote") << "http://example.com/";
        QTest::newRow("ftp") << "ftp://example.com/";
        QTest::newRow("ftp without host") << "ftp://";
        QTest::newRow("websocket") << "wss://example.com";
        QTest::newRow("mailto") << "mailto:admin@example.com";
    }
    void refusedForPlainHttp()
    {
        QFETCH(QString, text);
        const auto result = normalizeServerAddress(text);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Address);
        QCOMPARE(result.failure().message, kHttpsRequired);
    }

    // Texts that are no usable address fail with some German message of the
    // parser or of the rule, never with the HTTPS message.
    void refusedAsInvalid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("no scheme") << "api.example.com";
        QTest::newRow("no host") << "https://";
        QTest::newRow("space in host") << "https://exa mple.com";
        QTest::newRow("port too high") << "https://example.com:70000";
        QTest::newRow("bad ipv4") << "https://256.0.0.1";
        QTest::newRow("credentials") << "https://admin:geheim@example.com";
        QTest::newRow("query") << "https://example.com/?x=1";
        QTest::newRow("fragment") << "https://example.com/#start";
    }
    void refusedAsInvalid()
    {
        QFETCH(QString, text);
        const auto result = normalizeServerAddress(text);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Address);
        QVERIFY(!result.failure().message.isEmpty());
        QVERIFY(result.failure().message != kHttpsRequired);
    }

    void localHostIsExactlyTwoNames()
    {
        QVERIFY(isLocalHost(QStringLiteral("localhost")));
        QVERIFY(isLocalHost(QStringLiteral("127.0.0.1")));
        QVERIFY(!isLocalHost(QStringLiteral("localhost.")));
        QVERIFY(!isLocalHost(QStringLiteral("[::1]")));
        QVERIFY(!isLocalHost(QString()));
    }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
