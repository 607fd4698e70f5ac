#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace Validation {
inline constexpr int minimumPasswordLength = 10;
bool isEmail(const QString &text);
// A whole number held by the member, or nullopt (absent, null, fraction, text).
std::optional<qint64> wholeNumber(const QJsonObject &object, const char *member);
// A `limit` query value: the default when absent, nullopt when not a whole number in 1..maximum.
std::optional<int> limit(const QString &text, int fallback, int maximum);
} // namespace Validation
