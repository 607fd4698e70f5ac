#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQmlIntegration>

// A list model of rows, each a map of role name to value, keyed by one member
// ("id" unless told otherwise). Every Workspace change hands it the new rows;
// it removes, moves, inserts and changes only the rows that differ (runs of
// neighbours in one signal, so a filter change costs a few), so views
// keep their scroll position, delegates and open popups on every poll.
// The role "recordId" reads the key when a row has no member of that name
// (QML reserves `id`).
class KeyedRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Zeilen kommen vom Seitenmodell.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    explicit KeyedRowModel(QList<QByteArray> roles, QObject *parent = nullptr);
    KeyedRowModel(QList<QByteArray> roles, QByteArray keyRole, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to the given ones; each row needs a unique key.
    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    // One row as a map ({} when out of range).
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row with this key, {} when none.
    QVariantMap row(const QString &key) const;
    // A row's value for a role name, or an invalid variant.
    Q_INVOKABLE QVariant value(int row, const QString &role) const;
    // The row of the entry with this key, -1 when none.
    Q_INVOKABLE int rowOf(const QString &key) const { return indexOf(key, 0); }

Q_SIGNALS:
    void countChanged();

private:
    QString keyOf(const QVariantMap &row) const;
    int indexOf(const QString &key, int from) const;

    QList<QByteArray> m_roles;
    QString m_keyRole;
    QList<QVariantMap> m_rows;
};
