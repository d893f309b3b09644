#pragma once

#include "core/router/route_arg_types.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

// Where a paused attempt stopped, kept in the preference store as one JSON
// object under keyFor(): the clock's remaining seconds, the section and
// question that were current, the language and the layout that wrote it.
struct TestResumeMemo {
    QString totalTime;
    std::optional<QString> sectionId;
    std::optional<QString> questionId;
    std::optional<QString> language;
    // Only "old" and "newPattern" name a layout; anything else reads as none.
    std::optional<TestPattern> pattern;

    static TestResumeMemo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The stored memo under `key`, or none; a memo that cannot be read is
    // logged and counts as none.
    static QCoro::Task<std::optional<TestResumeMemo>> read(QString key);
};
