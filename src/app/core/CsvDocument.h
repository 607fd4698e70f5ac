#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Rows as CSV text (RFC 4180): fields separated by commas, lines by CRLF;
// a field with a comma, a quote or a line break is quoted and its quotes
// doubled. UTF-8 with a byte order mark, so spreadsheet programs read the
// umlauts.
//
// The cells hold data from outside (device names, snapshot values), so a
// cell that a spreadsheet would evaluate as a formula (it begins with "=",
// "+", "-", "@", a tab or a carriage return) is written with a leading
// apostrophe, which makes it text there. The cells carry no type, so a
// cell that is a plain number ("-3") is left as it is: no spreadsheet runs
// it, and it stays a number.
namespace CsvDocument {

// The cell's text as written: with the apostrophe where it needs one.
QString cellText(const QString &text);
// The cell as a CSV field: cellText(), quoted where needed.
QString field(const QString &text);
QString line(const QStringList &fields);
QByteArray document(const QStringList &header, const QList<QStringList> &rows);

} // namespace CsvDocument
