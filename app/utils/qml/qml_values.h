#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Values that QML hands to C++: `undefined` and `null` both mean "not given".
namespace qml_values {

inline bool isGiven(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.typeId() != QMetaType::Nullptr;
}

inline std::optional<QString> optionalText(const QVariant &value)
{
    if (!isGiven(value)) return std::nullopt;
    return value.toString();
}

} // namespace qml_values
