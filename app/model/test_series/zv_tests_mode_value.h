#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Which list a tests-hub screen shows: the tests attempted earlier, or the
// latest ones. The key is what the service stores and sends; the value name
// is never sent ("new" is a C++ keyword, hence `fresh`).
struct ZvTestsMode {
    enum Value { old, fresh };
    static constexpr Value values[] = {old, fresh};

    static QString keyOf(Value mode);
    static QString labelOf(Value mode);
    // Exact match only (no trimming, no case folding); anything that is not
    // text gives none.
    static std::optional<Value> fromKey(const QJsonValue &key);
};
