/*
 * Turns row maps into a CSV table and saves it through the report export, one table at a time.
 * csvTableOf picks the cells and save writes them, while saveFor wraps save for QML. The busy flag
 * covers the whole wait for the dialog and the write, so a call made meanwhile is refused with a
 * failure instead of being queued.
 */
#include "app/core/TableExport.h"

#include "app/core/CsvDocument.h"
#include "app/core/QmlOutcome.h"
#include "app/core/Toasts.h"
#include "platform/ReportExport.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// A task that ends at once with a failure, so that saveFor has the same kind of task to wrap when
// there is no exporter.
QCoro::Task<Result<void>> refused(QString text) { co_return Result<void>(Failure::other(std::move(text))); }

} // namespace

TableExport::TableExport(ReportExport &reportExport, Toasts &toasts, QObject *parent)
    : QObject(parent), m_reportExport(reportExport), m_toasts(toasts)
{
}

void TableExport::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QCoro::Task<Result<void>> TableExport::save(CsvTable table)
{
    if (m_busy)
        co_return Failure::other(u"Es wird bereits eine Tabelle gespeichert."_s);
    setBusy(true);
    // The exporter may be destroyed while the save is awaited, so members are out of reach
    // afterwards until this pointer has been checked.
    QPointer<TableExport> self(this);
    const QByteArray bytes = CsvDocument::document(table.header, table.rows);
    FileFilter filter{u"CSV-Datei"_s, QStringList{u"csv"_s}};
    QCoro::Task<Result<ReportExport::Outcome>> saving
        = m_reportExport.saveDocument(std::move(table.fileName), bytes, std::move(filter));
    const Result<ReportExport::Outcome> outcome = co_await std::move(saving);
    // With the exporter gone there is no flag to reset and no toast, but the caller still learns
    // how the save ended.
    if (!self)
        co_return outcome.ok() ? Result<void>() : Result<void>(outcome.failure());
    setBusy(false);
    if (!outcome) {
        m_toasts.showError(outcome.failure());
        co_return outcome.failure();
    }
    // Any other outcome without a failure, such as a cancelled dialog, also counts as success for
    // the caller, only without the toast.
    if (outcome.value() == ReportExport::Outcome::Saved)
        m_toasts.show(tr("CSV-Datei wurde gespeichert."));
    co_return {};
}

CsvTable csvTableOf(QString fileName, const QList<CsvColumn> &columns, const QList<QVariantMap> &rows)
{
    CsvTable table{std::move(fileName), {}, {}};
    for (const CsvColumn &column : columns)
        table.header.append(column.head);
    for (const QVariantMap &row : rows) {
        QStringList cells;
        // A row without the member gives an empty cell rather than none, so later cells stay under
        // their heads.
        for (const CsvColumn &column : columns)
            cells.append(row.value(column.member).toString());
        table.rows.append(cells);
    }
    return table;
}

QCoro::QmlTask TableExport::saveFor(TableExport *exporter, CsvTable table)
{
    if (!exporter)
        return QmlOutcome::task(refused(u"Die Tabelle kann gerade nicht gespeichert werden."_s));
    return QmlOutcome::task(exporter->save(std::move(table)));
}
