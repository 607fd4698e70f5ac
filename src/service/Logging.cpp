/*
 * Defines the two logging categories, both silent below warnings by default.
 */
#include "service/Logging.h"

Q_LOGGING_CATEGORY(lcService, "tessivo.service", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSession, "tessivo.session", QtWarningMsg)
