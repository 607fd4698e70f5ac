#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The order of a snapshot table's columns is the order in which its rows'
// members first appear, which QJsonObject (sorted keys) loses; it is read
// from the answer's text instead.
namespace SnapshotColumns {

// For a snapshots answer `{"data": [Snapshot, ...]}`: category -> the member
// names of the `data.items` rows of that category's first snapshot, the
// first row's members in their order, then members first met in later rows.
// Empty where the text is no such answer, and in builds without the
// order-keeping parser (the tables then sort their columns).
QHash<QString, QStringList> fromAnswer(const QByteArray &body);

} // namespace SnapshotColumns
