#pragma once

#include "service/Result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

class ReportExport;
class Toasts;

// The rows a table shows, as they go into a CSV file.
struct CsvTable {
    QString fileName; // proposed to the save dialog; made safe on the way
    QStringList header;
    QList<QStringList> rows;
};

// A column taken from a page's row maps: its head and the member holding its text.
struct CsvColumn {
    QString head;
    QString member;
};
// The rows as a table of those columns, in their order.
CsvTable csvTableOf(QString fileName, const QList<CsvColumn> &columns, const QList<QVariantMap> &rows);

// Saves a shown table as CSV through the report export's save dialog and
// path-scoped writer, then confirms with a toast (a failure raises the error
// toast, a cancelled dialog shows nothing). One save runs at a time: the
// dialog is modal, and a second click must not queue another one.
class TableExport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Export wird vom Controller bereitgestellt.")

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    TableExport(ReportExport &reportExport, Toasts &toasts, QObject *parent = nullptr);

    bool busy() const { return m_busy; }

    QCoro::Task<Result<void>> save(CsvTable table);
    // The same for a view: `save` as a QML task (QmlOutcome); without an
    // exporter (no controller) it fails.
    static QCoro::QmlTask saveFor(TableExport *exporter, CsvTable table);

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    ReportExport &m_reportExport;
    Toasts &m_toasts;
    bool m_busy = false;
};
