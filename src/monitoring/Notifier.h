#pragma once

#include <QCoroTask>
#include <QString>

// Desktop notifications. "Permission" is granted when a notification
// service answers; without one nothing is raised.
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual QCoro::Task<bool> permissionGranted() = 0;
    // Asks for permission where the platform knows such a question; true when granted.
    virtual QCoro::Task<bool> requestPermission() = 0;
    virtual QCoro::Task<bool> show(QString title, QString body) = 0;
};
