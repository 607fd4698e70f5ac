#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// Lists the service answers newest first by a timestamp member, cut to a limit.
QJsonArray newestFirst(QList<QJsonObject> records, const char *timeMember, int limit);
