// test-links: tessivo_host
// The transport's places per server: a bounded number held at once, the
// rest handed on in the order they asked.
#include "host/RequestSlots.h"
#include "service/AsyncOutcome.h"

#include <QCoroTask>
#include <QTest>
#include <vector>

namespace {

using Release = std::shared_ptr<AsyncOutcome<bool>>;

// Holds a place for `server` until released, noting when it got one.
QCoro::Task<> holdPlace(std::shared_ptr<RequestSlots> lanes, QString server, int id, QList<int> *order,
                        Release release)
{
    RequestSlots::Awaiter waitForPlace = lanes->acquire(server);
    RequestSlots::Held place = co_await waitForPlace;
    order->append(id);
    co_await release->wait();
}

} // namespace

class TestRequestSlots : public QObject
{
    Q_OBJECT

private slots:
    void waitersGoInOrderOfAsking();
};

void TestRequestSlots::waitersGoInOrderOfAsking()
{
    auto lanes = std::make_shared<RequestSlots>(3);
    const QString slow = QStringLiteral("http://127.0.0.1:1");
    const QString other = QStringLiteral("http://127.0.0.1:2");
    QList<int> order;
    std::vector<Release> releases;
    std::vector<QCoro::Task<>> holders;
    const auto start = [&](const QString &server, int id) {
        releases.push_back(std::make_shared<AsyncOutcome<bool>>());
        holders.push_back(holdPlace(lanes, server, id, &order, releases.back()));
    };
    for (int id = 0; id < 8; ++id)
        start(slow, id);
    // Another server has places of its own.
    start(other, 100);
    QCOMPARE(order, (QList<int>{0, 1, 2, 100}));
    QCOMPARE(lanes->inFlight(slow), 3);
    QCOMPARE(lanes->waiting(slow), 5);

    // Freed out of order, the places still go to the longest waiters.
    releases[2]->set(true);
    releases[0]->set(true);
    QTRY_COMPARE(order, (QList<int>{0, 1, 2, 100, 3, 4}));
    QCOMPARE(lanes->inFlight(slow), 3);
    for (const Release &release : releases)
        release->set(true);
    QTRY_COMPARE(order.size(), 9);
    QCOMPARE(order, (QList<int>{0, 1, 2, 100, 3, 4, 5, 6, 7}));
    for (QCoro::Task<> &holder : holders)
        QCoro::waitFor(holder);
    QCOMPARE(lanes->inFlight(slow), 0);
    QCOMPARE(lanes->waiting(slow), 0);
}

QTEST_GUILESS_MAIN(TestRequestSlots)
#include "tst_requestslots.moc"
