// test-links: tessivo_service
// Steps run on the pool: the caller resumes on its own thread with the
// step's result.
#include "service/OffThread.h"

#include <QCoroTask>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

class TestOffThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultsComeBackOnTheCallersThread()
    {
        QThread *const caller = QThread::currentThread();
        QThread *ranOn = nullptr;
        QThread *resumedOn = nullptr;
        int result = 0;
        auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<int> step = offThread([&ranOn] {
                ranOn = QThread::currentThread();
                return 42;
            });
            result = co_await std::move(step);
            resumedOn = QThread::currentThread();
        };
        QCoro::waitFor(run());
        QCOMPARE(result, 42);
        QVERIFY(ranOn != nullptr);
        QVERIFY(ranOn != caller);
        QCOMPARE(resumedOn, caller);
    }

    // What the step holds is freed on the caller's thread (a small block of
    // its heap freed on the pool would be reused there for what a decode
    // keeps, pinning the caller's heap), and before the caller goes on.
    void whatTheStepHeldIsFreedOnTheCallersThread()
    {
        struct Held {
            explicit Held(QThread **freedOn) : freedOn(freedOn) { }
            ~Held() { *freedOn = QThread::currentThread(); }
            QThread **freedOn;
        };
        QThread *freedOn = nullptr;
        QThread *freedBeforeResuming = nullptr;
        auto run = [&]() -> QCoro::Task<> {
            auto held = std::make_shared<Held>(&freedOn);
            QCoro::Task<int> step = offThread([held] { return 1; });
            held.reset();
            co_await std::move(step);
            freedBeforeResuming = freedOn;
        };
        QCoro::waitFor(run());
        QCOMPARE(freedBeforeResuming, QThread::currentThread());
    }

    // Many steps at once, more than the pool has threads: every one settles
    // with its own result.
    void manyStepsEachGetTheirOwnResult()
    {
        QList<int> results(200, -1);
        auto one = [&](int i) -> QCoro::Task<> {
            QCoro::Task<int> step = offThread([i] { return i * i; });
            results[i] = co_await std::move(step);
        };
        auto all = [&]() -> QCoro::Task<> {
            std::vector<QCoro::Task<>> running;
            for (int i = 0; i < results.size(); ++i)
                running.push_back(one(i));
            for (QCoro::Task<> &task : running)
                co_await std::move(task);
        };
        QCoro::waitFor(all());
        for (int i = 0; i < results.size(); ++i)
            QCOMPARE(results.at(i), i * i);
    }
};

QTEST_GUILESS_MAIN(TestOffThread)
#include "tst_offthread.moc"
