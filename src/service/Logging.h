#pragma once

#include <QLoggingCategory>

// The console's logging categories. Warnings show by default; the rest is
// switched on with QT_LOGGING_RULES (e.g. "tessivo.*.debug=true"). Nothing
// logged names a token, a password or a request body.
Q_DECLARE_LOGGING_CATEGORY(lcService) // "tessivo.service": requests and their outcome
Q_DECLARE_LOGGING_CATEGORY(lcSession) // "tessivo.session": sign-in, resume, sign-out, switches
