#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The home tab's "continue" strip (GET "home/continue").
enum class HomeContinueAction { watchDemo, resume };

struct HomeContinueItem {
    HomeCourseData course;
    HomeContinueAction action = HomeContinueAction::resume;

    // The course's first demo video, else its intro video, else none.
    std::optional<DemoVideo> demo() const;
};

struct HomeContinueSectionData {
    // The service's heading; none when it sent none or a blank one.
    std::optional<QString> title;
    QList<HomeContinueItem> items;

    // None when `data` holds no `courses` list. A course that does not read,
    // has no id or title, or offers no action it can run is left out alone:
    // one bad entry never hides the strip.
    static std::optional<HomeContinueSectionData> fromData(const QJsonValue &data);
};
