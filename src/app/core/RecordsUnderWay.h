#pragma once

#include "service/Result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// A call that fails at once with `text`, sending nothing.
QCoro::Task<Result<void>> refusedCall(QString text);

// The records of one kind that a call is under way for, whether a row's own
// button or a bulk run sent it. It outlives the pages (which are made afresh
// whenever they are opened), so that no page and no second run sends
// another call for a record while one waits in the client's queue or is in
// flight: the later of the two would fail although the record was handled,
// or act twice.
class RecordsUnderWay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool contains(const QString &key) const { return m_keys.contains(key); }
    // Marks the keys that are not under way yet and returns them (in the
    // order given); one change signal for all.
    QStringList claim(const QStringList &keys);
    bool claim(const QString &key) { return !claim(QStringList{key}).isEmpty(); }
    void release(const QStringList &keys);
    void release(const QString &key) { release(QStringList{key}); }

    // A row's own call for one record: refused unsent with `busyText` while
    // the record is under way, else `call()` with the record marked until it
    // has settled (also when the page has gone meanwhile).
    QCoro::QmlTask single(const QString &key, const QString &busyText,
                          const std::function<QCoro::Task<Result<void>>()> &call);

Q_SIGNALS:
    void changed();

private:
    QSet<QString> m_keys;
};
