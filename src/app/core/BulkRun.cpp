/*
 * Runs a list of jobs at the same time and keeps one outcome for each. start claims the record
 * keys, launch counts the jobs as running and starts their calls, and runOne awaits each call and
 * passes its result to settle. settle files it under the job's index and, when no call is left,
 * closes the run with one toast and finished(). retryFailed sends failed jobs through launch
 * again. m_jobs and m_outcomes must stay parallel, and m_generation ties an answer to the list it
 * was sent for.
 */
#include "app/core/BulkRun.h"

#include "app/core/ErrorText.h"
#include "app/core/Toasts.h"

#include <QPointer>
#include <QSet>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// Runs one call and hands its outcome back, unless the run has moved on
// or gone with its controller; the record is no longer under way then.
QCoro::Task<> runOne(QPointer<BulkRun> run, QPointer<RecordsUnderWay> underWay, QString key, int generation,
                     int index, std::function<QCoro::Task<Result<void>>()> call,
                     std::function<void(BulkRun &, int, int, const Result<void> &)> settle)
{
    // `call` is held by value in this coroutine's frame, so it outlives the job list and even the
    // run.
    QCoro::Task<Result<void>> task = call();
    const Result<void> outcome = co_await std::move(task);
    // While the run exists, the key is not released here: settle notes it and notify releases it
    // later.
    if (run)
        settle(*run, generation, index, outcome);
    else if (underWay)
        underWay->release(key);
}

} // namespace

QString noLongerListedReason() { return u"Übersprungen: nicht mehr in der Liste."_s; }

QCoro::Task<Result<void>> refusedBulkCall() { return refusedCall(u"Die Sitzung ist beendet."_s); }

BulkRun::BulkRun(QString singular, QString plural, QObject *parent)
    : QObject(parent), m_singular(std::move(singular)), m_plural(std::move(plural))
{
    m_notify.setSingleShot(true);
    m_notify.setInterval(NotifyMs);
    connect(&m_notify, &QTimer::timeout, this, &BulkRun::notify);
}

// Keys settled since the last notify are still claimed and would stay so without this.
BulkRun::~BulkRun()
{
    // Calls still running release their records themselves.
    if (m_underWay)
        m_underWay->release(m_settledKeys);
}

// For the alerts run, 1 gives "1 Ereignis" and 3 gives "3 Ereignisse"; 0 takes the plural too.
QString BulkRun::counted(int n) const { return u"%1 %2"_s.arg(n).arg(n == 1 ? m_singular : m_plural); }

QString BulkRun::progressText() const { return u"%1 von %2"_s.arg(m_settled).arg(total()); }

QVariantList BulkRun::results() const
{
    QVariantList list;
    // An empty kind marks a job whose answer is still awaited. Records skipped at the start follow
    // after all jobs, whatever their place in the caller's selection.
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        const Outcome &outcome = m_outcomes.at(i);
        list.append(QVariantMap{{u"key"_s, m_jobs.at(i).key},
                                {u"label"_s, m_jobs.at(i).label},
                                {u"outcome"_s, outcome.kind},
                                {u"text"_s, outcome.kind.isEmpty() ? u"Läuft …"_s : outcome.text}});
    }
    for (const BulkSkip &skip : m_skipped)
        list.append(QVariantMap{{u"key"_s, skip.key},
                                {u"label"_s, skip.label},
                                {u"outcome"_s, u"skipped"_s},
                                {u"text"_s, skip.reason}});
    return list;
}

int BulkRun::count(QStringView kind) const
{
    int n = 0;
    for (const Outcome &outcome : m_outcomes)
        n += outcome.kind == kind;
    return n;
}

bool BulkRun::allSucceeded() const
{
    // Waiting for approval counts as success, a skip or an unknown outcome does not. With no jobs
    // and no skips, as after dismiss, the result is true.
    if (running() || !m_skipped.isEmpty())
        return false;
    for (const Outcome &outcome : m_outcomes) {
        if (outcome.kind != "done"_L1 && outcome.kind != "approval"_L1)
            return false;
    }
    return true;
}

bool BulkRun::canRetry() const
{
    if (running())
        return false;
    // An unknown outcome does not count, because the service may have handled that record already
    // and a retry would send it twice.
    for (const Outcome &outcome : m_outcomes) {
        if (outcome.kind == "failed"_L1)
            return true;
    }
    return false;
}

// Empty for a job still under way as well as for a key that is not among the jobs, which includes
// those in m_skipped.
QString BulkRun::outcomeOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs.at(i).key == key)
            return m_outcomes.at(i).kind;
    }
    return {};
}

QString BulkRun::summary() const
{
    if (running())
        return u"Wird ausgeführt …"_s;
    int done = 0;
    int approval = 0;
    for (const Outcome &outcome : m_outcomes) {
        done += outcome.kind == "done"_L1;
        approval += outcome.kind == "approval"_L1;
    }
    QStringList parts;
    if (done > 0)
        parts.append(u"%1 erledigt"_s.arg(done));
    if (approval > 0)
        parts.append(u"%1 warten auf Freigabe"_s.arg(approval));
    if (const int failed = failedCount(); failed > 0)
        parts.append(u"%1 fehlgeschlagen"_s.arg(failed));
    // An answer lost after sending: the record may well have been handled.
    if (const int unknown = unknownCount(); unknown > 0)
        parts.append(u"%1 Ausgang unbekannt"_s.arg(unknown));
    // Skips come from two places: m_skipped has those left out by start, the outcomes have those
    // retryFailed dropped.
    if (const qsizetype skipped = m_skipped.size() + count(u"skipped"); skipped > 0)
        parts.append(u"%1 übersprungen"_s.arg(skipped));
    // With 5 alerts sent, 3 done and 2 failed, and 1 skipped at the start, this reads "6
    // Ereignisse: 3 erledigt, 2 fehlgeschlagen, 1 übersprungen".
    return parts.isEmpty() ? QString()
                           : counted(total() + int(m_skipped.size())) + u": "_s + parts.join(u", "_s);
}

bool BulkRun::start(QList<BulkJob> jobs, QList<BulkSkip> skipped, Toasts *toasts, RecordsUnderWay *underWay)
{
    // Refused before anything is claimed or replaced, so the run under way keeps its lists.
    if (running())
        return false;
    ++m_generation;
    m_underWay = underWay;
    m_jobs.clear();
    m_skipped = std::move(skipped);
    if (underWay) {
        QStringList keys;
        for (const BulkJob &job : jobs)
            keys.append(job.key);
        // A key that is not granted already has a call under way, so its job becomes a skip
        // instead of being sent a second time.
        const QStringList claimedList = underWay->claim(keys);
        const QSet<QString> claimed(claimedList.cbegin(), claimedList.cend());
        for (BulkJob &job : jobs) {
            if (claimed.contains(job.key))
                m_jobs.append(std::move(job));
            else
                m_skipped.append({job.key, job.label, u"Wird bereits bearbeitet."_s});
        }
    } else {
        m_jobs = std::move(jobs);
    }
    m_outcomes = QList<Outcome>(m_jobs.size());
    m_toasts = toasts;
    m_settled = 0;
    QList<int> all;
    for (int i = 0; i < m_jobs.size(); ++i)
        all.append(i);
    launch(all);
    return true;
}

void BulkRun::retryFailed()
{
    if (!canRetry())
        return;
    QStringList keys;
    for (int i = 0; i < m_outcomes.size(); ++i) {
        if (m_outcomes.at(i).kind != "failed"_L1)
            continue;
        const BulkJob &job = m_jobs.at(i);
        // Asked again at each retry, since the record may have changed after the first attempt. A
        // job skipped here stays counted in m_settled.
        if (const QString reason = job.skipReason ? job.skipReason() : QString(); !reason.isEmpty())
            m_outcomes[i] = {u"skipped"_s, reason};
        else
            keys.append(job.key);
    }
    // One sent meanwhile from its row stays as it was.
    const QStringList claimedList = m_underWay ? m_underWay->claim(keys) : keys;
    const QSet<QString> claimed(claimedList.cbegin(), claimedList.cend());
    QList<int> failed;
    for (int i = 0; i < m_outcomes.size(); ++i) {
        if (m_outcomes.at(i).kind == "failed"_L1 && claimed.contains(m_jobs.at(i).key)) {
            failed.append(i);
            // Emptying the outcome marks the job as awaited again. If 2 of 5 are resent, the
            // progress goes from "5 von 5" back to "3 von 5".
            m_outcomes[i] = {};
            --m_settled;
        }
    }
    // The list may be empty by now; launch then still closes the run with a toast and finished().
    launch(failed);
}

void BulkRun::dismiss()
{
    // Answers still to come need their index in m_jobs and m_outcomes, so a run under way is left
    // alone.
    if (running())
        return;
    ++m_generation;
    m_jobs.clear();
    m_skipped.clear();
    m_outcomes.clear();
    m_settled = 0;
    emit changed();
}

void BulkRun::launch(const QList<int> &indexes)
{
    m_running += int(indexes.size());
    emit changed();
    if (indexes.isEmpty()) {
        // Nothing to send (all skipped): the toast still says so.
        m_running = 1;
        // Index -1 stores no outcome; the call only takes the 1 off again and so reaches the
        // closing steps.
        settle(-1, {});
        return;
    }
    std::function<void(BulkRun &, int, int, const Result<void> &)> settleFn
        = [](BulkRun &run, int generation, int index, const Result<void> &outcome) {
              // An index from another generation would point into a different job list.
              if (generation == run.m_generation)
                  run.settle(index, outcome);
          };
    // The tasks of runOne are not kept: a QCoro task starts at once and runs on after its returned
    // object is destroyed. This pointer tells it whether the run still exists.
    QPointer<BulkRun> self(this);
    const int generation = m_generation;
    // Demo calls settle at once, inside this loop; the texts stay right
    // because every call is counted as running before the first starts.
    for (int index : indexes)
        runOne(self, m_underWay, m_jobs.at(index).key, generation, index, m_jobs.at(index).call, settleFn);
}

void BulkRun::notify()
{
    if (m_underWay)
        m_underWay->release(m_settledKeys);
    // Without this the next notify would release the same keys again, though another call may have
    // claimed them by then.
    m_settledKeys.clear();
    emit changed();
}

void BulkRun::settle(int index, const Result<void> &result)
{
    if (index >= 0) {
        const BulkJob &job = m_jobs.at(index);
        // The job names its own kind of success, which summary counts as "done" or "approval".
        if (result.ok())
            m_outcomes[index] = {job.doneKind, job.doneText};
        else if (result.failure().outcomeUnknown)
            m_outcomes[index] = {u"unknown"_s,
                                 u"Ausgang unbekannt: Die Verbindung brach nach dem Senden ab. "
                                 u"Bitte in der Liste prüfen; nicht erneut gesendet."_s};
        else
            m_outcomes[index]
                = {u"failed"_s, errorText(result.failure(), QString::fromUtf8(ActionFailedText))};
        ++m_settled;
        m_settledKeys.append(job.key);
    }
    // With 3 calls the count goes to 2, 1 and 0: the first two answers only schedule a signal, the
    // third closes the run.
    if (--m_running > 0) {
        // Hundreds of answers can arrive in a burst: the views hear of the
        // progress a few times a second, not once per answer.
        if (!m_notify.isActive())
            m_notify.start();
        return;
    }
    // notify is called directly below, so a pending timeout would only repeat it.
    m_notify.stop();
    // The one toast of the run: a failure or an unknown outcome never in the
    // green one.
    if (m_toasts) {
        if (needsCheck())
            m_toasts->showError(Failure::other(summary() + u"."_s));
        else
            m_toasts->show(summary() + u"."_s);
    }
    // Comes before finished(), so that the last keys are free and the views are told before a
    // listener reacts to the end, for instance by deleting the run.
    notify();
    emit finished();
}
