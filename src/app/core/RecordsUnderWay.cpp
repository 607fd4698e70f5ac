#include "app/core/RecordsUnderWay.h"

#include "app/core/QmlOutcome.h"

QCoro::Task<Result<void>> refusedCall(QString text)
{
    co_return Result<void>(Failure::other(std::move(text)));
}

QStringList RecordsUnderWay::claim(const QStringList &keys)
{
    QStringList claimed;
    for (const QString &key : keys) {
        if (m_keys.contains(key))
            continue;
        m_keys.insert(key);
        claimed.append(key);
    }
    if (!claimed.isEmpty())
        emit changed();
    return claimed;
}

void RecordsUnderWay::release(const QStringList &keys)
{
    bool released = false;
    for (const QString &key : keys)
        released = m_keys.remove(key) || released;
    if (released)
        emit changed();
}

QCoro::QmlTask RecordsUnderWay::single(const QString &key, const QString &busyText,
                                       const std::function<QCoro::Task<Result<void>>()> &call)
{
    if (!claim(key))
        return QmlOutcome::task(refusedCall(busyText));
    QCoro::Task<Result<void>> task = call();
    std::function<void()> done = [self = QPointer<RecordsUnderWay>(this), key] {
        if (self)
            self->release(key);
    };
    return QmlOutcome::task(QmlOutcome::settling(std::move(task), std::move(done)));
}
