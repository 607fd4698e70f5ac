#pragma once

#include "app/core/RecordsUnderWay.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration>
#include <functional>

class Toasts;

// One record of a bulk action: what it is called in the result list, and
// the call that acts on it. `doneText` is the result line on success.
struct BulkJob {
    QString key;
    QString label;
    QString doneText;
    // "done" or "approval": how a success is counted and marked.
    QString doneKind = QStringLiteral("done");
    std::function<QCoro::Task<Result<void>>()> call;
    // Asked again before a retry: why the record needs its call no longer
    // (handled meanwhile, from its row or by someone else), "" while it
    // does. Sending it again then would fail after the success.
    std::function<QString()> skipReason;
};

// The reason a retry gives for a record its list no longer holds.
QString noLongerListedReason();

// A call that cannot be made because its action group went with the
// session: fails with "Die Sitzung ist beendet.".
QCoro::Task<Result<void>> refusedBulkCall();

// A record left out before anything was sent, with the reason why.
struct BulkSkip {
    QString key;
    QString label;
    QString reason;
};

// The run of one bulk action over many records: every call starts at once
// and waits for its turn in the client's bounded queue, each is sent once;
// progress counts settled calls ("3 von 12"). Until its call has settled a
// record is under way (RecordsUnderWay): its row is busy, and a record under
// way in another call is left out ("Wird bereits bearbeitet."). At the end
// one toast says how it went (the error toast whenever anything failed or
// its outcome is unknown) and the result list names every record with its
// outcome. A retry sends only the failures whose outcome is known: one whose
// answer was lost may have happened, and the list it touched has been read
// again for the operator to check.
class BulkRun : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sammelaktionen werden von ihrer Liste bereitgestellt.")

    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int settled READ settled NOTIFY changed)
    // "3 von 12".
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // [{key, label, outcome ("done", "approval", "failed", "unknown",
    // "skipped"), text}] in the order the records were given, those skipped
    // at the start last.
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    // Known failures only; "unknown" outcomes (answer lost, maybe done) apart.
    Q_PROPERTY(int failedCount READ failedCount NOTIFY changed)
    Q_PROPERTY(int unknownCount READ unknownCount NOTIFY changed)
    // Something failed or may not have happened: the operator must check.
    Q_PROPERTY(bool needsCheck READ needsCheck NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    static constexpr int NotifyMs = 100;

    // What the records are called in texts: "Ereignis", "Ereignisse".
    BulkRun(QString singular, QString plural, QObject *parent = nullptr);
    ~BulkRun() override;

    bool running() const { return m_running > 0; }
    int total() const { return int(m_jobs.size()); }
    int settled() const { return m_settled; }
    QString progressText() const;
    QVariantList results() const;
    bool hasResults() const { return !m_outcomes.isEmpty() || !m_skipped.isEmpty(); }
    int failedCount() const { return count(u"failed"); }
    int unknownCount() const { return count(u"unknown"); }
    bool needsCheck() const { return failedCount() > 0 || unknownCount() > 0; }
    // Every record was acted on (done or waiting for approval), none left out.
    bool allSucceeded() const;
    bool canRetry() const;
    QString summary() const;

    // Starts the calls (none while a run is under way; false then). Every
    // outcome is kept; the one toast goes to `toasts` when all have settled.
    // A job whose key is under way in `underWay` is skipped; the others are
    // marked there until their call has settled.
    bool start(QList<BulkJob> jobs, QList<BulkSkip> skipped, Toasts *toasts,
               RecordsUnderWay *underWay = nullptr);
    // "Fehlgeschlagene erneut versuchen": the known failures once more,
    // but for those that need it no longer (skipped then, with the reason).
    Q_INVOKABLE void retryFailed();
    // Closes the result list.
    Q_INVOKABLE void dismiss();

    // Per record: "done", "approval", "failed", "unknown" ("" while running).
    QString outcomeOf(const QString &key) const;

Q_SIGNALS:
    void changed();
    // Every call of a start or retry has settled.
    void finished();

private:
    struct Outcome {
        QString kind;
        QString text;
    };
    void launch(const QList<int> &indexes);
    void settle(int index, const Result<void> &result);
    // Hands the settled records back to `m_underWay`, then tells the views.
    void notify();
    QString counted(int n) const;
    int count(QStringView kind) const;

    QString m_singular;
    QString m_plural;
    QList<BulkJob> m_jobs;
    QList<BulkSkip> m_skipped;
    QList<Outcome> m_outcomes;
    QPointer<Toasts> m_toasts;
    QPointer<RecordsUnderWay> m_underWay;
    // Settled, still marked under way until the next notify().
    QStringList m_settledKeys;
    int m_running = 0;
    int m_settled = 0;
    int m_generation = 0;
    QTimer m_notify;
};
