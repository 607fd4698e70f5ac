// test-links: tessivo_app
// Resuming a stored session: which stored tokens are used at all, and how a
// failed resume is worded on the sign-in screen (by the error text rule, as
// a failed sign-in is).
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"

#include <QTest>

namespace {

const QString Server = QStringLiteral("https://api.example.test");

HttpResponse answer(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

// A store that keeps what is in it but cannot write.
class ReadOnlyCredentials final : public MemoryCredentialStore
{
public:
    QCoro::Task<Result<void>> storeRefreshToken(QString) override
    {
        co_return Failure::host(
            QStringLiteral("Das Sitzungstoken konnte nicht sicher gespeichert werden: gesperrt"));
    }
};

} // namespace

class TestSessionResume : public QObject
{
    Q_OBJECT
private slots:
    void failedResumeIsWordedByTheErrorTextRule_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("renewed token cannot be stored") << "store"
                                                        << "Die Anfrage ist fehlgeschlagen.";
        QTest::newRow("service error with its message") << "api"
                                                        << "Wartung läuft.";
    }
    void failedResumeIsWordedByTheErrorTextRule()
    {
        QFETCH(QString, fault);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QSettings ini(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        LocalSettings settings(ini);
        settings.saveServerAddress(Server);
        Fakes::Transport transport;
        ReadOnlyCredentials credentials;
        credentials.hold(Server, QString(40, QLatin1Char('r')));
        TokenStore tokens(credentials);
        Fakes::Notifications notifier(false);
        ReportExport reportExport(std::make_shared<Fakes::Files>(std::nullopt));
        RootController controller(AppServices{transport, tokens, settings, notifier, reportExport},
                                  Session::defaultStartAddress());
        transport.answer = [fault](const HttpRequest &) {
            if (fault == QLatin1String("api"))
                return answer(503, R"({"error":{"message":"Wartung läuft."}})");
            return answer(
                200,
                R"({"data":{"access_token":"a","refresh_token":"rotated-token-of-forty-characters-xxxxx"}})");
        };

        const Result<void> resumed = awaitTask(controller.session()->resume());
        QVERIFY(!resumed.ok());
        QCOMPARE(controller.session()->screen(), Session::Screen::SignIn);
        QCOMPARE(controller.session()->resumeError(), shown);
    }
};

QTEST_GUILESS_MAIN(TestSessionResume)
#include "tst_sessionresume.moc"
