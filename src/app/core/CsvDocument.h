#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Rows as CSV text (RFC 4180): fields separated by commas, lines by CRLF;
// a field with a comma, a quote or a line break is quoted and its quotes
// doubled. UTF-8 with a byte order mark, so spreadsheet programs read the
// umlauts.
namespace CsvDocument {

QString field(const QString &text);
QString line(const QStringList &fields);
QByteArray document(const QStringList &header, const QList<QStringList> &rows);

} // namespace CsvDocument
