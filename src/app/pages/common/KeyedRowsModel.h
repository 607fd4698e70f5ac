#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQmlIntegration>

// Rows of a page list, each a map of texts and flags keyed by role name,
// identified by its "id" (the role "recordId" in QML). `setRows` changes the model row by row (remove,
// move, insert, dataChanged) instead of resetting it, so a view keeps its
// scroll position and open popups when a Workspace replaces the records.
class KeyedRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    KeyedRowsModel(QList<QByteArray> roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The row with this id, {} when none.
    QVariantMap row(const QString &id) const;

Q_SIGNALS:
    void countChanged();

private:
    int indexOf(const QString &id, int from) const;

    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};
