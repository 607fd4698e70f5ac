#pragma once

#include "service/Failure.h"

#include <QString>

// The text a view shows for a failed action: the failure's own message when it
// is an error that carries one (a service answer, the console's own checks, a
// transport error), otherwise the operation's fallback. A failed host command
// arrives as a bare text, not as an error, so its text is never shown.
QString errorText(const Failure &failure, const QString &fallback);

// Fallback of the red error toast that failed row and dialog actions raise.
inline constexpr auto ActionFailedText = "Die Aktion ist fehlgeschlagen.";
