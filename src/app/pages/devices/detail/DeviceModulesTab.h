#pragma once

#include "app/pages/devices/detail/DeviceTab.h"
#include "app/pages/shared/KeyedRowModel.h"

#include "service/Result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QSet>

// The modules tab: the device's modules grouped by category, each with a
// switch that shows only what the Workspace holds. A switch whose change is
// on its way is locked, so a second click cannot send the change twice.
class DeviceModulesTab : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    // Grouped order. Roles: key, name, description, privacyText, icon,
    // category, groupTitle, enabled, switchLabel, pending.
    Q_PROPERTY(KeyedRowModel *modules READ modules CONSTANT)

public:
    explicit DeviceModulesTab(QObject *parent = nullptr);

    KeyedRowModel *modules() const { return m_modules; }

    // Asks for the module's opposite state; resolves to {ok, message}. The
    // switch changes when the Workspace does, never by itself.
    Q_INVOKABLE QCoro::QmlTask toggle(const QString &key);
    QCoro::Task<Result<void>> toggleModule(QString key);

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    KeyedRowModel *m_modules;
    QSet<QString> m_pending;
};
