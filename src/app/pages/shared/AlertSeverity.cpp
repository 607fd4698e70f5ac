/*
 * Looks the word up in a fixed table that is built on the first call.
 */
#include "app/pages/shared/AlertSeverity.h"

WireValue alertSeverity(const QString &severity)
{
    static const QList<WireValue> table{
        {QStringLiteral("critical"), QStringLiteral("Kritisch"), QStringLiteral("red"),
         QStringLiteral("zap")},
        {QStringLiteral("warning"), QStringLiteral("Warnung"), QStringLiteral("orange"),
         QStringLiteral("alertTriangle")},
    };
    // Used for any unlisted word, so an alert always has an icon.
    return wireValue(table, severity,
                     {{}, QStringLiteral("Hinweis"), QStringLiteral("blue"), QStringLiteral("info")});
}
