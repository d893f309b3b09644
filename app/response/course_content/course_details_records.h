#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <optional>

// The answer of the course-details request: the envelope around one course.
struct CourseDetailsResponse {
    qint64 state = 0;
    QString msg;
    std::optional<HomeCourseData> data;
    static CourseDetailsResponse fromJson(const QJsonObject &json);
};

// One progress figure as a screen would tint it; made from a ProgressItem.
struct ProgressFeature {
    QColor color;
    static ProgressFeature fromJson(const ProgressItem &item);
};
