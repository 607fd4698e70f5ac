#pragma once

#include "app/core/WorkspaceRead.h"

#include <QString>

// A device's series read again: the points after the newest one held, put
// into the newest Workspace's series of the device (SeriesExtension), which
// keeps the loader's two-hour window.
namespace SeriesRead {

WorkspaceRead extension(QString deviceId, QString metricKey);

} // namespace SeriesRead
