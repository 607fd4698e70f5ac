// test-links: tessivo_service
#include "TestPaths.h"
#include "service/WhatwgUrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

namespace {

struct UrlCase {
    QString input;
    QString base; // empty for null
    bool failure = false;
    QString href;
};

// Text as the parser sees it before the scheme: without leading/trailing C0
// controls and spaces and without tabs and newlines.
QString preprocessed(const QString &input)
{
    qsizetype begin = 0, end = input.size();
    while (begin < end && input[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && input[end - 1].unicode() <= 0x20)
        --end;
    QString out;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = input[i].unicode();
        if (c != u'\t' && c != u'\n' && c != u'\r')
            out += input[i];
    }
    return out;
}

bool hasHttpScheme(const QString &input)
{
    const QString text = preprocessed(input).toLower();
    return text.startsWith(QLatin1String("http:")) || text.startsWith(QLatin1String("https:"));
}

bool hasHttpAuthorityPrefix(const QString &input)
{
    const QString text = preprocessed(input).toLower();
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// Whether the host part of the input is ASCII once percent-decoded, i.e.
// whether the case can be decided without IDNA.
bool hasAsciiHost(const QString &input)
{
    QString text = preprocessed(input);
    text = text.mid(text.indexOf(QLatin1Char(':')) + 1);
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u'/' || text[start] == u'\\'))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !QStringLiteral("/\\?#").contains(text[end]))
        ++end;
    QString authority = text.mid(start, end - start);
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    const QByteArray bytes = QByteArray::fromPercentEncoding(authority.toUtf8());
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

QList<UrlCase> loadCases()
{
    QFile file(QString::fromUtf8(TestPaths::testData) + QStringLiteral("/urltestdata.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("urltestdata.json not readable: %s", qPrintable(file.fileName()));
    QList<UrlCase> cases;
    for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll()).array()) {
        if (!entry.isObject())
            continue; // comment strings
        const QJsonObject object = entry.toObject();
        cases.append({object[QLatin1String("input")].toString(), object[QLatin1String("base")].toString(),
                      object[QLatin1String("failure")].toBool(), object[QLatin1String("href")].toString()});
    }
    return cases;
}

QString outcome(const QString &input)
{
    const auto url = WhatwgUrl::parse(input);
    return url ? url->href() : QStringLiteral("<Fehler>");
}

QString expected(const UrlCase &c) { return c.failure ? QStringLiteral("<Fehler>") : c.href; }

} // namespace

class TestWhatwgUrl : public QObject
{
    Q_OBJECT
private slots:
    // The browser test suite's cases for absolute http(s) inputs without a base.
    void webPlatformTestsWithoutBase()
    {
        int total = 0, passed = 0, asciiTotal = 0, asciiPassed = 0;
        QStringList asciiMisses;
        for (const UrlCase &c : loadCases()) {
            const bool noBase = c.base.isEmpty() || c.base == QLatin1String("about:blank");
            if (!noBase || !hasHttpScheme(c.input))
                continue;
            const bool ascii = hasAsciiHost(c.input);
            const bool ok = outcome(c.input) == expected(c);
            ++total;
            passed += ok;
            asciiTotal += ascii;
            asciiPassed += ascii && ok;
            if (!ok) {
                const QString line
                    = QStringLiteral("%1 -> %2, erwartet %3")
                          .arg(c.input.toUtf8().toPercentEncoding(":/?#@[]"), outcome(c.input), expected(c));
                qInfo().noquote() << (ascii ? "ASCII-Host:" : "IDNA-Host:") << line;
                if (ascii)
                    asciiMisses << line;
            }
        }
        qInfo("WPT ohne Basis: %d/%d bestanden, davon ASCII-Hosts %d/%d", passed, total, asciiPassed,
              asciiTotal);
        QVERIFY(total > 200);
        QVERIFY2(asciiMisses.isEmpty(), qPrintable(asciiMisses.join(QLatin1Char('\n'))));
        QVERIFY(passed * 100 >= total * 98);
    }

    // Inputs starting with "http://" or "https://" do not depend on a base URL,
    // so the suite's cases with a base check the same parser (IPv6 among them).
    void webPlatformTestsWithBaseButAbsoluteInput()
    {
        int total = 0, passed = 0;
        QStringList misses;
        for (const UrlCase &c : loadCases()) {
            const bool noBase = c.base.isEmpty() || c.base == QLatin1String("about:blank");
            if (noBase || !hasHttpAuthorityPrefix(c.input))
                continue;
            ++total;
            if (outcome(c.input) == expected(c))
                ++passed;
            else
                misses << QStringLiteral("%1 -> %2, erwartet %3").arg(c.input, outcome(c.input), expected(c));
        }
        qInfo("WPT mit Basis, absolute Eingabe: %d/%d bestanden", passed, total);
        QVERIFY(total > 50);
        QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
    }

    void components()
    {
        const auto url
            = WhatwgUrl::parse(QStringLiteral(" HTTPS://User:P%40ss@Example.COM:8443/a/./b/../c?x=1#top "));
        QVERIFY(url.ok());
        QCOMPARE(url->scheme, QStringLiteral("https"));
        QCOMPARE(url->username, QStringLiteral("User"));
        QCOMPARE(url->password, QStringLiteral("P%40ss"));
        QCOMPARE(url->host, QStringLiteral("example.com"));
        QCOMPARE(url->port, std::optional<int>(8443));
        QCOMPARE(url->pathname(), QStringLiteral("/a/c"));
        QCOMPARE(url->query, std::optional<QString>(QStringLiteral("x=1")));
        QCOMPARE(url->fragment, std::optional<QString>(QStringLiteral("top")));
    }

    void hosts_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("host"); // empty: failure
        QTest::newRow("ipv4 one number") << "http://2130706433"
                                         << "127.0.0.1";
        QTest::newRow("ipv4 two parts") << "http://127.1"
                                        << "127.0.0.1";
        QTest::newRow("ipv4 octal and hex") << "http://0177.0x0.0.01"
                                            << "127.0.0.1";
        QTest::newRow("ipv4 trailing dot") << "http://10.0.0.1."
                                           << "10.0.0.1";
        QTest::newRow("ipv4 overflow") << "http://4294967296"
                                       << "";
        QTest::newRow("ipv4 max") << "http://4294967295"
                                  << "255.255.255.255";
        QTest::newRow("ipv6 longest zero run") << "http://[1:0:0:2:0:0:0:3]"
                                               << "[1:0:0:2::3]";
        QTest::newRow("ipv6 first of equal runs") << "http://[1:0:0:2:0:0:3:4]"
                                                  << "[1::2:0:0:3:4]";
        QTest::newRow("ipv6 single zero kept") << "http://[1:0:2:3:4:5:6:7]"
                                               << "[1:0:2:3:4:5:6:7]";
        QTest::newRow("ipv6 loopback") << "http://[0:0:0:0:0:0:0:1]"
                                       << "[::1]";
        QTest::newRow("ipv6 embedded ipv4") << "http://[::ffff:192.168.0.1]"
                                            << "[::ffff:c0a8:1]";
        QTest::newRow("ipv6 upper hex") << "http://[ABCD::EF]"
                                        << "[abcd::ef]";
        QTest::newRow("ipv6 too many pieces") << "http://[1:2:3:4:5:6:7:8:9]"
                                              << "";
        QTest::newRow("ipv6 unclosed") << "http://[::1"
                                       << "";
        QTest::newRow("percent-encoded name") << "http://%65xample.com"
                                              << "example.com";
        QTest::newRow("leading hyphen allowed") << "http://-x.example"
                                                << "-x.example";
        QTest::newRow("empty labels allowed") << "http://a..b"
                                              << "a..b";
        QTest::newRow("idna") << "https://bücher.example"
                              << "xn--bcher-kva.example";
        QTest::newRow("idna fullwidth dot") << "https://bücher\uFF0Eexample"
                                            << "xn--bcher-kva.example";
        QTest::newRow("valid ace label") << "https://XN--BCHER-KVA.example"
                                         << "xn--bcher-kva.example";
        QTest::newRow("invalid ace label") << "https://xn--a.example"
                                           << "";
        QTest::newRow("forbidden after idna") << "https://a\uFF05b"
                                              << "";
    }
    void hosts()
    {
        QFETCH(QString, input);
        QFETCH(QString, host);
        const auto url = WhatwgUrl::parse(input);
        if (host.isEmpty()) {
            QVERIFY(!url.ok());
            QCOMPARE(url.failure().kind, Failure::Kind::Address);
            QVERIFY(!url.failure().message.isEmpty());
        } else {
            QVERIFY2(url.ok(), qPrintable(url ? QString() : url.failure().message));
            QCOMPARE(url->host, host);
        }
    }

    void ports_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("href"); // empty: failure
        QTest::newRow("highest") << "http://h:65535"
                                 << "http://h:65535/";
        QTest::newRow("too high") << "http://h:65536"
                                  << "";
        QTest::newRow("many digits") << "http://h:000000000000000000080"
                                     << "http://h/";
        QTest::newRow("https default") << "https://h:443"
                                       << "https://h/";
        QTest::newRow("http port on https") << "https://h:80"
                                            << "https://h:80/";
        QTest::newRow("empty port") << "http://h:/"
                                    << "http://h/";
        QTest::newRow("letters") << "http://h:8o"
                                 << "";
    }
    void ports()
    {
        QFETCH(QString, input);
        QFETCH(QString, href);
        QCOMPARE(outcome(input), href.isEmpty() ? QStringLiteral("<Fehler>") : href);
    }

    void otherSchemesAreRecognisedButNotParsed()
    {
        QCOMPARE(WhatwgUrl::schemeOf(QStringLiteral("  FTP://example.com")), QStringLiteral("ftp"));
        QCOMPARE(WhatwgUrl::schemeOf(QStringLiteral("mailto:a@b")), QStringLiteral("mailto"));
        QCOMPARE(WhatwgUrl::schemeOf(QStringLiteral("ht\ttps://x")), QStringLiteral("https"));
        QVERIFY(!WhatwgUrl::schemeOf(QStringLiteral("example.com/x")));
        QVERIFY(!WhatwgUrl::schemeOf(QStringLiteral("1http://x")));
        QVERIFY(!WhatwgUrl::schemeOf(QStringLiteral("//example.com")));
        QVERIFY(!WhatwgUrl::parse(QStringLiteral("ftp://example.com")).ok());
        QVERIFY(!WhatwgUrl::parse(QStringLiteral("example.com")).ok());
    }
};

QTEST_GUILESS_MAIN(TestWhatwgUrl)
#include "tst_whatwgurl.moc"
