#include "platform/ReportExport.h"

using namespace Qt::StringLiterals;

namespace {

// Free coroutines over shared owners: they may outlive the ReportExport that
// started them, and then must not touch it.
QCoro::Task<Result<ReportExport::Outcome>> save(std::shared_ptr<FileSaver> saver, QString fileName,
                                                QByteArray bytes)
{
    // Built outside the co_await: g++ 12 miscompiles braced lists inside it.
    QList<FileFilter> filters{FileFilter{u"PDF-Dokument"_s, QStringList{u"pdf"_s}}};
    const std::optional<QString> path = co_await saver->chooseSavePath(fileName, std::move(filters));
    if (!path)
        co_return ReportExport::Outcome::NotSaved;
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
            if (shared != ShareSheet::Outcome::Failed)
                co_return ReportExport::Outcome::Shared;
        }
    }
    co_return co_await save(std::move(saver), std::move(fileName), std::move(bytes));
}

} // namespace

ReportExport::ReportExport(std::shared_ptr<FileSaver> saver, std::shared_ptr<ShareSheet> shareSheet)
    : m_saver(std::move(saver)), m_shareSheet(std::move(shareSheet))
{
}

QCoro::Task<Result<ReportExport::Outcome>> ReportExport::saveReportPdf(QString fileName, QByteArray bytes) const
{
    return save(m_saver, std::move(fileName), std::move(bytes));
}

QCoro::Task<Result<ReportExport::Outcome>> ReportExport::shareOrSaveReportPdf(QString fileName,
                                                                              QByteArray bytes) const
{
    return shareOrSave(m_saver, m_shareSheet, std::move(fileName), std::move(bytes));
}

QString ReportExport::shareTitle(const QString &fileName)
{
    if (fileName.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return fileName.chopped(4);
    return fileName;
}

ShareData ReportExport::shareData(const QString &fileName, const QByteArray &bytes)
{
    return ShareData{shareTitle(fileName), u"Tessivo Systembericht"_s, fileName, u"application/pdf"_s, bytes};
}
