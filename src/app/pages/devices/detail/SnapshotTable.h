#pragma once

#include "app/core/TableExport.h"
#include "app/pages/devices/detail/DeviceTab.h"
#include "app/pages/devices/detail/SnapshotCells.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QStringList>

// One snapshot category of a device as a table: the columns are the union
// of the rows' members; the filter keeps the rows of which any cell holds
// the text (case-insensitive).
class SnapshotTable : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Category category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY changed)
    Q_PROPERTY(QStringList columns READ columns NOTIFY changed)
    Q_PROPERTY(QStringList heads READ heads NOTIFY changed)
    Q_PROPERTY(int nameColumn READ nameColumn NOTIFY changed)
    Q_PROPERTY(int statusColumn READ statusColumn NOTIFY changed)
    Q_PROPERTY(QString rowIcon READ rowIcon NOTIFY changed)
    // "{count} Einträge · {age}" over all rows, not only the filtered ones.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Rows and columns exist (items without members give no table).
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    // Roles: key, cells (texts in column order), stateRole ("" without status).
    Q_PROPERTY(KeyedRowModel *rows READ rows CONSTANT)
    // The same rows as a table of cells (roles display, head, kind, stateRole).
    Q_PROPERTY(SnapshotCells *cells READ cells CONSTANT)

public:
    enum class Category { Process, Service, Container, VirtualMachine };
    Q_ENUM(Category)

    explicit SnapshotTable(QObject *parent = nullptr);

    Category category() const { return m_category; }
    void setCategory(Category category);
    // The category as the service names it ("process", "virtual_machine", ...).
    static QString wireCategory(Category category);
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);
    QStringList columns() const { return m_columns; }
    QStringList heads() const;
    int nameColumn() const { return int(m_columns.indexOf(QLatin1String("name"))); }
    int statusColumn() const { return int(m_columns.indexOf(QLatin1String("status"))); }
    QString rowIcon() const;
    QString subtitle() const { return m_subtitle; }
    bool hasData() const { return m_hasData; }
    KeyedRowModel *rows() const { return m_rows; }
    SnapshotCells *cells() const { return m_cells; }

    // The filtered rows under their heads; the file named after the device.
    CsvTable csvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportCsv();

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    Category m_category = Category::Process;
    QString m_filterText;
    QStringList m_columns;
    QString m_subtitle;
    QString m_deviceName;
    bool m_hasData = false;
    KeyedRowModel *m_rows;
    SnapshotCells *m_cells;
};
