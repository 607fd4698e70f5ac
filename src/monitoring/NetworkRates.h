#pragma once

#include "service/Workspace.h"

#include <QList>
#include <QString>
#include <optional>

namespace Derivations {

// Byte-counter readings of one network interface.
struct InterfaceTotals {
    QString name;
    double received = 0;
    double transmitted = 0;

    bool operator==(const InterfaceTotals &) const = default;
};

// Every interface named by a received or transmitted counter (loopback
// included), sorted by character code, with its first counter readings (0
// when it has none of a kind).
QList<InterfaceTotals> networkInterfaces(const Workspace &ws, const QString &deviceId);
// The counter series (for example `network.received_bytes_total`) turned into
// bytes per second, summed over the interfaces other than `lo` where their
// times are equal; counter restarts and repeated times give no rate. The
// placeholder series when fewer than two rates remain.
QList<double> networkRateSeries(const Workspace &ws, const QString &deviceId, const QString &counterKey);
// The last value of networkRateSeries; none when that is exactly [0, 0].
std::optional<double> currentNetworkRate(const Workspace &ws, const QString &deviceId,
                                         const QString &counterKey);

} // namespace Derivations
