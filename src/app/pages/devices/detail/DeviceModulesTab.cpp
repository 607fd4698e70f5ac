/*
 * Lists a device's modules as rows grouped by category and sends the request to switch one on or
 * off. Rows are built solely from the Workspace and the set of pending keys, so a click does not
 * flip a switch here. A toggle checks the module and the selected device, marks the key as
 * pending, awaits the change and then removes the mark whether it succeeded or failed. Both ends
 * of that wait call refresh(), so that the lock on the switch can appear and disappear.
 */
#include "app/pages/devices/detail/DeviceModulesTab.h"

#include "app/core/DeviceActions.h"
#include "app/core/Navigation.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RootController.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/detail/DetailTexts.h"
#include "service/Records.h"

// The role names have to match the map keys that rebuild() writes into each row.
DeviceModulesTab::DeviceModulesTab(QObject *parent)
    : DeviceTab(parent),
      m_modules(new KeyedRowModel({"key", "name", "description", "privacyText", "icon", "category",
                                   "groupTitle", "enabled", "switchLabel", "pending"},
                                  "key", this))
{
}

void DeviceModulesTab::rebuild(const Workspace &ws, const QJsonObject &)
{
    // Groups in the order their category first occurs, modules in list order.
    QStringList categories;
    // A QHash has no dependable order, so the list of categories carries the order and the hash
    // only the members.
    QHash<QString, QList<QJsonObject>> groups;
    for (const QJsonValue &value : ws.modulesOf(deviceId())) {
        const QJsonObject module = value.toObject();
        const QString category = Records::str(module, QLatin1StringView("category"));
        // This test must come before the append below, because operator[] creates the group.
        // Modules in storage, system, storage give the categories storage, system and put both
        // storage modules first.
        if (!groups.contains(category))
            categories.append(category);
        groups[category].append(module);
    }
    QList<QVariantMap> rows;
    for (const QString &category : std::as_const(categories)) {
        for (const QJsonObject &module : groups.value(category)) {
            const QString key = Records::str(module, QLatin1StringView("key"));
            const QString name = Records::str(module, QLatin1StringView("name"));
            const bool enabled = Records::boolean(module, QLatin1StringView("is_enabled"));
            // Kept as a raw value and turned into text through QVariant, so a number and a string
            // both work: 2 gives "Datenschutzstufe 2".
            const QJsonValue privacy = module.value(QLatin1String("privacy_level"));
            rows.append(
                {{QStringLiteral("key"), key},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("description"), Records::str(module, QLatin1StringView("description"))},
                 {QStringLiteral("privacyText"),
                  QStringLiteral("Datenschutzstufe ") + privacy.toVariant().toString()},
                 {QStringLiteral("icon"), DetailTexts::moduleIcon(category)},
                 {QStringLiteral("category"), category},
                 {QStringLiteral("groupTitle"), DetailTexts::moduleGroupTitle(category)},
                 {QStringLiteral("enabled"), enabled},
                 {QStringLiteral("switchLabel"), DetailTexts::moduleSwitchLabel(name, enabled)},
                 {QStringLiteral("pending"), m_pending.contains(key)}});
        }
    }
    m_modules->setRows(rows);
}

QCoro::QmlTask DeviceModulesTab::toggle(const QString &key)
{
    QCoro::Task<Result<void>> task = toggleModule(key);
    return QmlOutcome::task(std::move(task));
}

// The key is taken by value because the coroutine outlives the call: a reference from toggle()
// could dangle after the first suspension.
QCoro::Task<Result<void>> DeviceModulesTab::toggleModule(QString key)
{
    RootController *root = controller();
    const WorkspacePtr ws = root ? root->workspace()->current() : nullptr;
    // Without a controller or Workspace there is nothing to change. A key that is already pending
    // ends here too, before a second request is made.
    if (!ws || m_pending.contains(key))
        co_return {};
    QJsonObject module;
    for (const QJsonValue &value : ws->modulesOf(deviceId())) {
        if (value.toObject().value(QLatin1String("key")).toString() == key)
            module = value.toObject();
    }
    // No module of this device has the key, for example because the Workspace changed after the
    // row was drawn.
    if (module.isEmpty())
        co_return {};
    // The action changes the shown device of the devices page; a tab showing
    // another device must not switch that one's module.
    if (root->navigation()->effectiveDeviceId() != deviceId()) {
        const Failure elsewhere = Failure::other(QStringLiteral("Das Gerät ist nicht mehr ausgewählt."));
        // The failure is both shown as a toast and returned, so the awaiting caller learns of it
        // as well.
        root->toasts()->showError(elsewhere);
        co_return elsewhere;
    }
    // The tab can be destroyed while the change is awaited; the guarded pointer tells afterwards
    // whether the members may still be touched.
    QPointer<DeviceModulesTab> self(this);
    // rebuild() reads this set for the "pending" role, so the key must be in it before refresh().
    m_pending.insert(key);
    refresh();
    // The wanted state is fixed from the Workspace read above, before the coroutine suspends.
    const bool enabled = !Records::boolean(module, QLatin1StringView("is_enabled"));
    QCoro::Task<Result<void>> change = root->devices()->toggleModule(module, enabled);
    const Result<void> result = co_await std::move(change);
    if (self) {
        // Removed without looking at the result: a failed change must unlock the switch too, or it
        // could not be tried again.
        self->m_pending.remove(key);
        self->refresh();
    }
    co_return result;
}
