#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

class KeyedRowModel;
class CheckedRows;

// The rows a user ticked in one list, kept by record key. It only ever holds
// rows the list shows: a row that leaves the list (a new Workspace without
// the record, a filter or search that hides it) leaves the selection, so a
// bulk action never acts on something out of sight. Rows that stay keep
// their mark across every Workspace change.
//
// `rows` is the shown list with one more role, "inSelection", which the row
// delegates bind to; only rows whose mark changed are signalled.
class RowSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int count READ count NOTIFY changed)
    // Every shown row is ticked (false for an empty list).
    Q_PROPERTY(bool allShown READ allShown NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    // "3 ausgewählt", "" when nothing is.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    explicit RowSelection(QObject *parent = nullptr);

    // The list whose rows are ticked, and the role holding each row's key.
    // A new list (a page part built afresh) keeps the marks of the rows it
    // also shows.
    void setSource(KeyedRowModel *rows, const QByteArray &keyRole);

    int count() const { return int(m_keys.size()); }
    bool allShown() const;
    int shownCount() const;
    QAbstractItemModel *rows() const;
    QString countText() const;

    bool contains(const QString &key) const { return m_keys.contains(key); }
    // The ticked keys in the list's order.
    QStringList keys() const;
    // The ticked rows as the list holds them, in its order.
    QList<QVariantMap> checkedRows() const;

    // A click on a row's box or Space on it: with Shift every row from the
    // last one toggled to this one takes this row's new mark; otherwise only
    // this row flips. Modifiers as Qt::KeyboardModifiers.
    Q_INVOKABLE void activate(const QString &key, int modifiers = 0);
    Q_INVOKABLE void toggle(const QString &key);
    // "Alle auswählen": ticks every shown row; when all are ticked already,
    // clears them.
    Q_INVOKABLE void toggleAllShown();
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();
    // The keys whose mark changed.
    void marksChanged(const QSet<QString> &keys);

private:
    QString keyAt(int row) const;
    int rowOfKey(const QString &key) const;
    void setMarks(const QStringList &keys, bool on);
    void dropRows(int first, int last);
    void keepShown();

    QPointer<KeyedRowModel> m_source;
    QString m_keyRole;
    QSet<QString> m_keys;
    QString m_anchor;
    CheckedRows *m_rows;
};
