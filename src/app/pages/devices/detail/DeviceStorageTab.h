#pragma once

#include "app/pages/devices/detail/DeviceTab.h"
#include "app/pages/shared/KeyedRowModel.h"

// The storage tab: one card per volume and the SMART disks.
class DeviceStorageTab : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    // Roles: key, disk, mount, usedText, totalLine ("von {total} belegt"),
    // percent (0..100), percentText, availableText.
    Q_PROPERTY(KeyedRowModel *volumes READ volumes CONSTANT)
    // Roles: key, label, verdict, verdictRole (ok/failed/unknown), detail.
    Q_PROPERTY(KeyedRowModel *disks READ disks CONSTANT)
    Q_PROPERTY(QString smartSubtitle READ smartSubtitle NOTIFY changed)

public:
    explicit DeviceStorageTab(QObject *parent = nullptr);

    KeyedRowModel *volumes() const { return m_volumes; }
    KeyedRowModel *disks() const { return m_disks; }
    QString smartSubtitle() const { return m_smartSubtitle; }

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    KeyedRowModel *m_volumes;
    KeyedRowModel *m_disks;
    QString m_smartSubtitle;
};
