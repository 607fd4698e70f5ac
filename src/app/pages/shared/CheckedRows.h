#pragma once

#include <QIdentityProxyModel>
#include <QSet>
#include <QString>

class RowSelection;

// A list's rows as they are, with the role "inSelection" from a RowSelection.
// Rows keep their delegates; a changed mark signals only that row and role.
class CheckedRows : public QIdentityProxyModel
{
    Q_OBJECT

public:
    CheckedRows(const RowSelection &selection, QObject *parent);

    void setKeyRole(const QString &keyRole) { m_keyRole = keyRole; }
    QString keyAt(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Signals the rows of these keys.
    void marksChanged(const QSet<QString> &keys);

private:
    int checkedRole() const;

    const RowSelection &m_selection;
    QString m_keyRole;
};
