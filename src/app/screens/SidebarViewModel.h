#pragma once

#include "app/core/PageCatalogue.h"
#include "app/core/RootController.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// What the shell's sidebar shows: the work area's pages (the current one
// marked, the open-alert count on the alerts entry), the organisation
// switcher and the profile card. The view lays them out and binds.
class SidebarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // Roles: page, key, label, pageIcon, shortcutText, active, badgeCount.
    Q_PROPERTY(KeyedRowModel *pages READ pages CONSTANT)
    // Only for a member of two organisations or more.
    Q_PROPERTY(bool switcherVisible READ switcherVisible NOTIFY organizationsChanged)
    // [{id, name}] in the service's order.
    Q_PROPERTY(QVariantList organizations READ organizations NOTIFY organizationsChanged)
    // The organisation actually loaded (-1 when none), also after a failed switch.
    Q_PROPERTY(int organizationIndex READ organizationIndex NOTIFY organizationsChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY profileChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY profileChanged)
    Q_PROPERTY(QString email READ email NOTIFY profileChanged)

public:
    explicit SidebarViewModel(QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);

    KeyedRowModel *pages() const { return m_pages; }
    bool switcherVisible() const { return m_organizations.size() >= 2; }
    QVariantList organizations() const { return m_organizations; }
    int organizationIndex() const { return m_organizationIndex; }
    QString initials() const { return m_initials; }
    QString displayName() const { return m_displayName; }
    QString email() const { return m_email; }

    Q_INVOKABLE void open(Pages::Page page);
    Q_INVOKABLE void openProfile() { open(Pages::Page::Profile); }
    // The switcher's choice: another organisation of the list is loaded;
    // the loaded one or an index outside the list changes nothing. Returns
    // whether a switch was started.
    Q_INVOKABLE bool chooseOrganization(int index);

    // The sidebar's entries of the catalogue for the current page and the
    // number of open alerts.
    static QList<QVariantMap> pageRows(Pages::Page current, int openAlerts);

Q_SIGNALS:
    void controllerChanged();
    void organizationsChanged();
    void profileChanged();

private:
    void refresh();

    QPointer<RootController> m_controller;
    KeyedRowModel *m_pages;
    QVariantList m_organizations;
    int m_organizationIndex = -1;
    QString m_initials;
    QString m_displayName;
    QString m_email;
};
