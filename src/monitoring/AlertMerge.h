#pragma once

#include <QJsonArray>

// A polled alert list as it goes into the Workspace. An alert the console
// changed itself while the poll was on its way (an acknowledgement) keeps
// the Workspace's version: the poll's answer may predate the change.
// `atSend` is the Workspace's list when the poll was sent, `current` the
// newest one; the polled list decides which alerts there are and their order.
QJsonArray mergePolledAlerts(const QJsonArray &polled, const QJsonArray &atSend, const QJsonArray &current);
