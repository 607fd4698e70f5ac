#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>

// A list of rows (maps of role name to value) whose rows are kept by key:
// setRows removes, moves, inserts and changes single rows, so a view keeps
// its scroll position and delegates when a new Workspace brings the same rows.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    // `roles` are the map members the delegates read; `keyRole` identifies a row.
    RowListModel(QList<QByteArray> roles, QByteArray keyRole, QObject *parent = nullptr);

    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // One row as a map, for tests and for QML code that needs a whole row.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QVariant keyOf(const QVariantMap &row) const { return row.value(QString::fromLatin1(m_keyRole)); }

    QList<QByteArray> m_roles;
    QByteArray m_keyRole;
    QList<QVariantMap> m_rows;
};
