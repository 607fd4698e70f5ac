/*
 * Assembles a small PDF in memory from a title. The title is reduced to ASCII, escaped and placed
 * in a content stream, which is then wrapped with the other objects, a cross-reference table and a
 * trailer. The table holds byte positions, so it can only be written once the objects before it
 * are final.
 */
#include "demo/DemoReportDocument.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace Demo {

QString printableTitle(const QString &title)
{
    const QString decomposed = title.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    // "é" splits into "e" and a combining accent, and only the accent is dropped. "ß" has no
    // decomposition and vanishes, so "Größe" becomes "Groe".
    for (QChar c : decomposed)
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            out.append(c);
    return out;
}

QString escapePdfLiteral(const QString &text)
{
    QString out = text;
    // Done later, this would double the backslashes added before the parentheses, and "(" would
    // end up as "\\(".
    out.replace(u"\\"_s, u"\\\\"_s);
    out.replace(u"("_s, u"\\("_s);
    out.replace(u")"_s, u"\\)"_s);
    return out;
}

QByteArray reportPageContent(const QString &title)
{
    // printableTitle leaves only ASCII, so Latin-1 and UTF-8 agree byte for byte.
    return "BT /F1 20 Tf 72 760 Td (" + escapePdfLiteral(printableTitle(title)).toLatin1()
        + ") Tj 0 -32 Td /F1 11 Tf (Tessivo demo report) Tj ET";
}

QByteArray demoReportDocument(const QString &title)
{
    const QByteArray content = reportPageContent(title);
    // List order fixes the object numbers: entry k becomes object k + 1, and references such as "5
    // 0 R" are written out by hand, so reordering entries means renumbering them.
    const QList<QByteArray> bodies{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };

    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int k = 0; k < bodies.size(); ++k) {
        // Recorded before the object is appended; the first is 9, the length of the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(k + 1) + " 0 obj\n" + bodies.at(k) + "\nendobj\n";
    }

    const qsizetype xref = pdf.size();
    const QByteArray count = QByteArray::number(bodies.size() + 1);
    pdf += "xref\n0 " + count + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the zero padding and the space before the
    // newline.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + count + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref)
        + "\n%%EOF\n";
    return pdf;
}

} // namespace Demo
