#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQmlIntegration>
#include <optional>

// The console's pages in one table: the key views and tests name them by,
// the sidebar's label and icon, the document the shell loads and the
// shortcut that opens them. A new page is one row here (see
// docs/architecture.md for the rest).
namespace Pages {
Q_NAMESPACE
QML_ELEMENT

enum class Page { Overview, Devices, Alerts, Actions, Reports, Profile };
Q_ENUM_NS(Page)

struct Entry {
    Page page;
    QString key; // stable name: objectNames ("nav_<key>"), tests
    QString label; // shown in the sidebar
    QString icon; // the style's icon name
    QString document; // relative to the qml/ folder
    QString shortcut;
    bool inSidebar; // listed in the sidebar's work area (the profile is reached by its card)
};

const QList<Entry> &all();
const Entry &entry(Page page);
std::optional<Page> fromKey(const QString &key);
// The shortcut as a German keyboard labels it ("Strg+1"), for hints.
QString shortcutText(const Entry &entry);

} // namespace Pages

// The catalogue as a list model: every page, or only the sidebar's.
class PageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sidebarOnly READ sidebarOnly WRITE setSidebarOnly NOTIFY sidebarOnlyChanged)

public:
    enum Role { PageRole = Qt::UserRole + 1, KeyRole, LabelRole, IconRole, ShortcutRole, ShortcutTextRole };
    Q_ENUM(Role)

    explicit PageListModel(QObject *parent = nullptr);

    bool sidebarOnly() const { return m_sidebarOnly; }
    void setSidebarOnly(bool sidebarOnly);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sidebarOnlyChanged();

private:
    QList<Pages::Entry> m_entries;
    bool m_sidebarOnly = false;
};
