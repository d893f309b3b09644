#pragma once

#include <QString>
#include <optional>

namespace workout_format {
// Minutes and seconds, each at least two digits: 125 gives "02:05", 6000
// gives "100:00".
QString formatTime(qint64 seconds);
// The same for seconds written as decimal digits; a text that is not a whole
// number (or none) counts as 0.
QString formatTime(const std::optional<QString> &seconds);
} // namespace workout_format
