#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// The host's desktop notifications, as the alert watcher uses them. On the
// freedesktop desktop "permission" is granted when a notification service
// answers; there is nobody to ask, so a request checks again. Without a
// service nothing is raised. A failure (Failure::host with a German text) is
// something the watcher logs; a plain "not permitted" is not a failure.
class Notifier
{
public:
    virtual ~Notifier() = default;
    // Whether notifications may be shown now.
    virtual QCoro::Task<Result<bool>> permissionGranted() = 0;
    // Asks for permission where the platform knows such a question; true when granted.
    virtual QCoro::Task<Result<bool>> requestPermission() = 0;
    // Shows one desktop notification with a title and a plain-text body;
    // its number is the one the host names when that notification is clicked.
    virtual QCoro::Task<Result<quint32>> show(QString title, QString body) = 0;
};
