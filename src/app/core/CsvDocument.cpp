/*
 * Builds CSV bytes from the inside out: field() escapes one value, line() joins the escaped
 * values, and document() puts the header before the rows.
 */
#include "app/core/CsvDocument.h"

namespace CsvDocument {

QString field(const QString &text)
{
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    QString escaped = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString line(const QStringList &fields)
{
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString &text : fields)
        cells.append(field(text));
    return cells.join(QLatin1Char(','));
}

QByteArray document(const QStringList &header, const QList<QStringList> &rows)
{
    // With no rows the result still holds the header line.
    QString text = line(header) + QStringLiteral("\r\n");
    for (const QStringList &row : rows)
        text += line(row) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace CsvDocument
