#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQmlIntegration>

// A list model of rows keyed by their "id". Every Workspace change hands it
// the new rows; it inserts, removes, moves and changes only the rows that
// differ, so views keep their scroll position and delegates on every poll.
// The roles are the row maps' keys, named once at construction.
class KeyedRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Zeilen kommen vom Seitenmodell.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    explicit KeyedRowModel(QList<QByteArray> roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to the given ones; rows need a unique "id".
    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    int indexOf(const QString &id, int from) const;

    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};
