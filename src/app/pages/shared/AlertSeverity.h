#pragma once

#include "app/pages/shared/WireValues.h"

// An alert's severity as every page shows it: label, tone and icon
// (critical, warning; anything else is a notice).
WireValue alertSeverity(const QString &severity);
