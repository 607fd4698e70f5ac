#pragma once

#include <QByteArray>
#include <QString>

// The demo's report file: a minimal one-page PDF 1.4 (A4) that prints the
// title in Helvetica 20 pt and "Tessivo demo report" beneath it. The bytes
// are fully determined by the title, so a demo report can be downloaded again
// at any time without storing the file.
namespace Demo {

// The title as the page can print it with the standard Type 1 font: NFKD,
// then only printable ASCII (accents fall back to their base letter).
QString printableTitle(const QString &title);

// Escapes a text for a PDF literal string: backslash first, then parentheses.
QString escapePdfLiteral(const QString &text);

// The page's content stream for a title.
QByteArray reportPageContent(const QString &title);

QByteArray demoReportDocument(const QString &title);

} // namespace Demo
