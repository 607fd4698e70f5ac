// test-links: tessivo_host
#include "AwaitTask.h"
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/core/WorkspaceReload.h"
#include "service/Records.h"

#include <QDateTime>
#include <QTest>

// Record actions that finish while a whole Workspace is being loaded (a
// reload, an organisation switch), over real HTTP against the reference
// service.
using namespace ReferenceAccounts;

namespace {

QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

JsonBody reportRequest(const QString &title)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return JsonBody{{QStringLiteral("kind"), QStringLiteral("time_range")},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("starts_at"), Records::writeTimestampMs(now - 86400000)},
                    {QStringLiteral("ends_at"), Records::writeTimestampMs(now)}};
}

} // namespace

class TestActionsDuringLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_service = std::make_unique<ReferenceService>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    }
    void cleanup() { m_service.reset(); }

    void actionsDuringReloadStay_data()
    {
        QTest::addColumn<QString>("held"); // path of the reload's requests held back
        // The reload reads the lists after the actions: it has them already.
        QTest::newRow("before the lists") << QStringLiteral("/users/me");
        // The reload read the lists before the actions (the roles of the same
        // stage held back): the actions must not go.
        QTest::newRow("after the lists") << QStringLiteral("/roles");
    }

    // "Aktualisieren" while an alert is acknowledged and a report generated:
    // both still shown when the reloaded Workspace is put in place, once each.
    void actionsDuringReloadStay()
    {
        QFETCH(QString, held);
        LiveController console(m_service->baseUrl());
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        const QJsonObject open = firstWhere(console.ws().alerts, "status", QStringLiteral("open"));
        const qsizetype reportsBefore = console.ws().reports.size();
        QVERIFY(m_service->setFaults(FaultRules::delayed(held, 1500, QStringLiteral("GET"))));
        m_service->resetLog();

        WorkspaceReload *reload = console.c().workspaceReload();
        QCoro::Task<> reloading = reload->reloadNow();
        QTRY_VERIFY(!m_service->requests(QStringLiteral("GET"), held).isEmpty());
        if (held == QLatin1String("/roles")) {
            QVERIFY(!m_service->requests(QStringLiteral("GET"), QStringLiteral("/alert-events")).isEmpty());
            QVERIFY(!m_service->requests(QStringLiteral("GET"), QStringLiteral("/reports")).isEmpty());
        }
        QVERIFY(awaitTask(console.c().alerts()->acknowledge(open)).ok());
        QVERIFY(
            awaitTask(console.c().reports()->generate(reportRequest(QStringLiteral("Während des Neuladens"))))
                .ok());
        QVERIFY(reload->reloading());
        QCoro::waitFor(std::move(reloading));

        QCOMPARE(console.c().toasts()->message(), QStringLiteral("Daten wurden aktualisiert."));
        QCOMPARE(str(*Records::findById(console.ws().alerts, Records::id(open)), "status"),
                 QStringLiteral("acknowledged"));
        QCOMPARE(console.ws().reports.size(), reportsBefore + 1);
        QCOMPARE(countWhere(console.ws().reports, "title", QStringLiteral("Während des Neuladens")), 1);
        QCOMPARE(console.c().workspace()->openAlertCount(),
                 countWhere(console.ws().alerts, "status", QStringLiteral("open")));
    }

    // An answer that arrives after an organisation switch: the call succeeded
    // and the toast says so, while the other organisation's Workspace stays.
    void answerAfterSwitchIsConfirmed()
    {
        LiveController console(m_service->baseUrl());
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        const QJsonObject open = firstWhere(console.ws().alerts, "status", QStringLiteral("open"));
        QVERIFY(m_service->setFaults(FaultRules::delayed(QStringLiteral("/acknowledge$"), 1500)));

        QCoro::Task<Result<void>> slow = console.c().alerts()->acknowledge(open);
        QVERIFY(
            awaitTask(console.c().session()->switchOrganization(QString::fromLatin1(secondOrganizationId)))
                .ok());
        QVERIFY(!slow.isReady());
        const WorkspacePtr switched = console.c().workspace()->current();
        QVERIFY(awaitTask(std::move(slow)).ok());

        QCOMPARE(console.c().toasts()->message(), QStringLiteral("Ereignis wurde bestätigt."));
        QCOMPARE(console.c().workspace()->current(), switched);
        QCOMPARE(console.c().workspace()->organizationId(), QString::fromLatin1(secondOrganizationId));
    }

private:
    std::unique_ptr<ReferenceService> m_service;
};

QTEST_GUILESS_MAIN(TestActionsDuringLoad)
#include "tst_actionsduringload.moc"
