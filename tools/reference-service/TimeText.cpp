/*
 * Converts between epoch milliseconds and the service's UTC timestamp text.
 */
#include "TimeText.h"

namespace TimeText {

QString iso(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::optional<qint64> parse(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    // Changing the spec relabels the clock time without shifting it, so 10:00 without a zone
    // becomes 10:00 UTC whatever the machine's own zone is.
    if (time.timeSpec() == Qt::LocalTime) // no zone given: read as UTC
        time.setTimeSpec(Qt::UTC);
    return time.toMSecsSinceEpoch();
}

} // namespace TimeText
