#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQmlIntegration>

// A list of rows keyed by their "id", each row a map of role name -> value.
// `setRows` changes only what differs (rows removed, inserted or changed in
// place), so a view keeps its scroll position and open popups when the
// Workspace is replaced by an equal one. QML sees the "id" role as `recordId`.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Zeilen werden vom Seitenmodell bereitgestellt.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    RowListModel(QList<QByteArray> roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The row's value for a role name, or an invalid variant.
    Q_INVOKABLE QVariant value(int row, const QString &role) const;

Q_SIGNALS:
    void countChanged();

private:
    int indexOf(const QString &id, int from) const;

    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};
