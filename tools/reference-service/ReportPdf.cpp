/*
 * Writes a one-page PDF by joining its objects as text and noting the byte position of each for
 * the cross-reference table. makeReportPdf first builds the page's drawing commands, using pdfText
 * for each string, because the stream object must state their length.
 */
#include "ReportPdf.h"

#include <QList>

namespace {

// PDF literal string of printable ASCII: accents lose their marks, other
// characters outside U+0020..U+007E are dropped.
QByteArray pdfText(const QString &text)
{
    QByteArray out;
    // Compatibility decomposition splits "ä" into "a" and a combining mark; the range check below
    // then drops the mark and keeps the letter.
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7e)
            continue;
        // Backslash and parentheses have a meaning inside a PDF string and must be escaped.
        if (c == QLatin1Char('\\') || c == QLatin1Char('(') || c == QLatin1Char(')'))
            out.append('\\');
        out.append(char(u));
    }
    return out;
}

} // namespace

QByteArray makeReportPdf(const QString &title, const QStringList &lines)
{
    // Td moves relative to the start of the current line, so the title sits at y 760, the first
    // line at 738 and the next at 716.
    QByteArray content = "BT /F1 20 Tf 72 760 Td (" + pdfText(title) + ") Tj /F1 11 Tf";
    for (const QString &line : lines)
        content += " 0 -22 Td (" + pdfText(line) + ") Tj";
    content += " ET";

    // Objects are numbered by their place in this list, so references such as "4 0 R" break if the
    // order changes.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };

    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 heads the free list, hence one more entry than objects. Each entry must be exactly
    // 20 bytes, including the space before the line break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
