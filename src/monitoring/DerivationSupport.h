#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <cmath>
#include <limits>
#include <optional>

// Small readers shared by the derivation files.
namespace Derivations::detail {

inline std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    return std::nullopt;
}

// A point's `value` as a number; NaN when it is not one, so that percentOf
// and the comparisons treat it as no value.
inline double valueOrNaN(const QJsonObject &point)
{
    return numberOf(point.value(QLatin1StringView("value")))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

inline QJsonValue label(const QJsonObject &point, QLatin1StringView name)
{
    return point.value(QLatin1StringView("labels")).toObject().value(name);
}

} // namespace Derivations::detail
