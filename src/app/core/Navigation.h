#pragma once

#include "app/core/PageCatalogue.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class WorkspaceStore;

// Where the shell stands: the current page and the chosen device. The page
// and the selection survive sign-in and sign-out, so a new session opens
// where the last one ended.
class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Navigation wird vom Controller bereitgestellt.")

    Q_PROPERTY(Pages::Page page READ page NOTIFY pageChanged)
    // The current page's document, relative to the qml/ folder.
    Q_PROPERTY(QString pageDocument READ pageDocument NOTIFY pageChanged)
    // The device chosen on the overview or devices page ("" when none).
    Q_PROPERTY(QString selectedDeviceId READ selectedDeviceId NOTIFY selectedDeviceChanged)
    // The selected device when the Workspace has it, else its first device, else "".
    Q_PROPERTY(QString effectiveDeviceId READ effectiveDeviceId NOTIFY effectiveDeviceChanged)

public:
    explicit Navigation(const WorkspaceStore &store, QObject *parent = nullptr);

    Pages::Page page() const { return m_page; }
    QString pageDocument() const { return Pages::entry(m_page).document; }
    QString selectedDeviceId() const { return m_selectedDeviceId; }
    QString effectiveDeviceId() const;

    Q_INVOKABLE void navigate(Pages::Page page);
    // Selects the device and shows the devices page.
    Q_INVOKABLE void openDevice(const QString &deviceId);
    Q_INVOKABLE void openAlerts();
    Q_INVOKABLE void select(const QString &deviceId);
    // Ctrl+F: the current page gives its search or filter field the focus.
    Q_INVOKABLE void requestSearch() { Q_EMIT searchRequested(); }

Q_SIGNALS:
    void pageChanged();
    void selectedDeviceChanged();
    void effectiveDeviceChanged();
    void searchRequested();

private:
    void followEffectiveDevice();

    const WorkspaceStore &m_store;
    Pages::Page m_page = Pages::Page::Overview;
    QString m_selectedDeviceId;
    QString m_effectiveDeviceId;
};
