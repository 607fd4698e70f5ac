/*
 * Prefers the failure's own message to the fallback the caller supplies.
 */
#include "app/core/ErrorText.h"

QString errorText(const Failure &failure, const QString &fallback)
{
    return failure.hasMessage() ? failure.message : fallback;
}
