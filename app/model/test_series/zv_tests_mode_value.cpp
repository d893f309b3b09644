#include "model/test_series/zv_tests_mode_value.h"

QString ZvTestsMode::keyOf(Value mode)
{
    return mode == old ? QStringLiteral("old") : QStringLiteral("new");
}

QString ZvTestsMode::labelOf(Value mode)
{
    return mode == old ? QStringLiteral("Old") : QStringLiteral("New");
}

std::optional<ZvTestsMode::Value> ZvTestsMode::fromKey(const QJsonValue &key)
{
    if (!key.isString()) return std::nullopt;
    for (const Value mode : values)
        if (keyOf(mode) == key.toString()) return mode;
    return std::nullopt;
}
