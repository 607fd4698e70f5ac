#pragma once

#include "platform/FileSaver.h"
#include "platform/ShareSheet.h"

#include <memory>

// Hands a report's PDF file to the user: save it where the user picks, or
// share it through the operating system and fall back to saving. Other
// documents (table exports) go through the same dialog and writer. Every
// proposed file name is made safe first (SafeFileName).
class ReportExport
{
public:
    enum class Outcome {
        NotSaved, // the save dialog was cancelled; nothing was written
        Saved,
        Shared,
    };

    // `shareSheet` may be null: the platform has none.
    explicit ReportExport(std::shared_ptr<FileSaver> saver, std::shared_ptr<ShareSheet> shareSheet = {});

    // Saved or NotSaved; fails when writing fails.
    QCoro::Task<Result<Outcome>> saveReportPdf(QString fileName, QByteArray bytes) const;
    // Shared, Saved or NotSaved; fails when the fallback write fails.
    QCoro::Task<Result<Outcome>> shareOrSaveReportPdf(QString fileName, QByteArray bytes) const;
    // Saved or NotSaved, under the one filter given; fails when writing fails.
    QCoro::Task<Result<Outcome>> saveDocument(QString fileName, QByteArray bytes, FileFilter filter) const;

    static FileFilter pdfFilter();

    // The file name without a final ".pdf" in any case ("x.pdf.zip" stays whole).
    static QString shareTitle(const QString &fileName);
    static ShareData shareData(const QString &fileName, const QByteArray &bytes);

private:
    std::shared_ptr<FileSaver> m_saver;
    std::shared_ptr<ShareSheet> m_shareSheet;
};
