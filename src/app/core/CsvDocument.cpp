#include "app/core/CsvDocument.h"

#include <QRegularExpression>

namespace CsvDocument {

namespace {

// A spreadsheet takes a cell that begins with one of these as a formula
// (tab and carriage return as well, after its own trimming).
bool startsAFormula(const QString &text)
{
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && FormulaStarts.contains(text.front());
}

// A plain number ("-3", "+12.25", "-3,5") is nothing a spreadsheet runs and
// stays a number there.
bool isPlainNumber(const QString &text)
{
    static const QRegularExpression Number(QStringLiteral("\\A[+-]?[0-9]+([.,][0-9]+)?\\z"));
    return Number.match(text).hasMatch();
}

} // namespace

QString cellText(const QString &text)
{
    if (startsAFormula(text) && !isPlainNumber(text))
        return QLatin1Char('\'') + text;
    return text;
}

QString field(const QString &text)
{
    const QString cell = cellText(text);
    const bool quoted = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
        || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!quoted)
        return cell;
    QString escaped = cell;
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
