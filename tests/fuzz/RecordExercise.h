#pragma once

#include "service/Workspace.h"

#include <QJsonValue>

// Runs what the console shows of service data over records that came from
// fuzz bytes: every formatter over every value, every derivation over every
// device. The results are thrown away; only faults matter.
namespace RecordExercise {

// Every member, at any depth (bounded), through the formatters and readers.
void values(const QJsonValue &value);
// Every derivation of every device, the alert texts and the value pass.
void workspace(const Workspace &workspace);

} // namespace RecordExercise
