/*
 * Brings report PDFs and other documents to the user by way of a share sheet or a save dialog. The
 * public methods make the file name safe and start a free coroutine with copies of the shared
 * owners. Sharing comes first where a sheet exists and accepts the data; otherwise, or when
 * sharing fails, the same save step runs as for a plain save.
 */
#include "platform/ReportExport.h"

#include "platform/SafeFileName.h"

using namespace Qt::StringLiterals;

namespace {

// Free coroutines over shared owners: they may outlive the ReportExport that
// started them, and then must not touch it.
QCoro::Task<Result<ReportExport::Outcome>> save(std::shared_ptr<FileSaver> saver, QString fileName,
                                                QByteArray bytes, FileFilter filter)
{
    // Built outside the co_await: g++ 12 miscompiles braced lists inside it.
    QList<FileFilter> filters{std::move(filter)};
    const std::optional<QString> path = co_await saver->chooseSavePath(fileName, std::move(filters));
    if (!path)
        co_return ReportExport::Outcome::NotSaved;
    // Written under the path exactly as the dialog returned it, since the saver accepts only
    // chosen paths.
    const Result<void> written = saver->writeFile(*path, bytes);
    if (!written)
        co_return written.failure();
    co_return ReportExport::Outcome::Saved;
}

QCoro::Task<Result<ReportExport::Outcome>> shareOrSave(std::shared_ptr<FileSaver> saver,
                                                       std::shared_ptr<ShareSheet> sheet, QString fileName,
                                                       QByteArray bytes)
{
    if (sheet) {
        const ShareData data = ReportExport::shareData(fileName, bytes);
        if (sheet->canShare(data)) {
            const ShareSheet::Outcome shared = co_await sheet->share(data);
            // Dismissed ends here as Shared too, so a user who closes the sheet is not asked again
            // by a save dialog.
            if (shared != ShareSheet::Outcome::Failed)
                co_return ReportExport::Outcome::Shared;
        }
    }
    // Name and bytes are moved only now; the sheet worked on its own ShareData, so they are still
    // whole for the fallback.
    co_return co_await save(std::move(saver), std::move(fileName), std::move(bytes),
                            ReportExport::pdfFilter());
}

// The service names the file; a name with a path in it must not steer the dialog.
QString safePdfName(const QString &fileName)
{
    // "../../Bericht" becomes "Bericht.pdf", while "a/b.PDF" becomes "b.PDF".
    return SafeFileName::of(fileName, u"pdf"_s, u"tessivo-bericht"_s);
}

} // namespace

ReportExport::ReportExport(std::shared_ptr<FileSaver> saver, std::shared_ptr<ShareSheet> shareSheet)
    : m_saver(std::move(saver)), m_shareSheet(std::move(shareSheet))
{
}

QCoro::Task<Result<ReportExport::Outcome>> ReportExport::saveReportPdf(QString fileName,
                                                                       QByteArray bytes) const
{
    return save(m_saver, safePdfName(fileName), std::move(bytes), pdfFilter());
}

QCoro::Task<Result<ReportExport::Outcome>> ReportExport::shareOrSaveReportPdf(QString fileName,
                                                                              QByteArray bytes) const
{
    return shareOrSave(m_saver, m_shareSheet, safePdfName(fileName), std::move(bytes));
}

QCoro::Task<Result<ReportExport::Outcome>> ReportExport::saveDocument(QString fileName, QByteArray bytes,
                                                                      FileFilter filter) const
{
    // Read before `filter` is moved away below. Only the first extension counts: with "csv", the
    // name "Disks" becomes "Disks.csv".
    const QString extension = filter.extensions.value(0);
    const QString name = SafeFileName::of(fileName, extension, u"tessivo-export"_s);
    return save(m_saver, name, std::move(bytes), std::move(filter));
}

FileFilter ReportExport::pdfFilter() { return FileFilter{u"PDF-Dokument"_s, QStringList{u"pdf"_s}}; }

QString ReportExport::shareTitle(const QString &fileName)
{
    // The 4 is the length of ".pdf": "Bericht.PDF" gives "Bericht".
    if (fileName.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return fileName.chopped(4);
    return fileName;
}

ShareData ReportExport::shareData(const QString &fileName, const QByteArray &bytes)
{
    return ShareData{shareTitle(fileName), u"Tessivo Systembericht"_s, fileName, u"application/pdf"_s, bytes};
}
