#pragma once

#include "monitoring/Notifier.h"

#include <QObject>

class TrayPresence;

// The notifier where the desktop has no notification service of its own to
// reach (Windows): the tray's message balloon, which the system shows as a
// notification. Permission reads true exactly while a tray is there.
// clicked() is a click on a balloon: the one shown last, since a new balloon
// replaces the one before.
class TrayNotifier final : public QObject, public Notifier
{
    Q_OBJECT

public:
    explicit TrayNotifier(TrayPresence &tray, QObject *parent = nullptr);

    QCoro::Task<Result<bool>> permissionGranted() override;
    QCoro::Task<Result<bool>> requestPermission() override;
    QCoro::Task<Result<quint32>> show(QString title, QString body) override;

Q_SIGNALS:
    void clicked(quint32 notification);

private:
    TrayPresence &m_tray;
    quint32 m_shown = 0; // number of the balloon shown last (0: none)
};
