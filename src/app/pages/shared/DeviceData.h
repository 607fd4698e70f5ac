#pragma once

#include "service/Workspace.h"

// Whether two Workspaces hold the same devices and device data (readings,
// series, snapshots, modules), judged by sharing: a change of another list
// (an alert poll) leaves these shared, so figures derived from them can be
// kept. Contents are not compared; that would cost what deriving costs.
bool sameDeviceData(const Workspace &a, const Workspace &b);
