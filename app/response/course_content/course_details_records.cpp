/*
 * Reads the course-details answer into its envelope record and tints a progress figure; absent
 * data leaves the course empty.
 */
#include "response/course_content/course_details_records.h"

#include "response/course_content/course_reading.h"
#include "utils/format/formatting.h"

CourseDetailsResponse CourseDetailsResponse::fromJson(const QJsonObject &json)
{
    CourseDetailsResponse r;
    r.state = json::integer(json, QStringLiteral("state"), 0);
    r.msg = course_json::text(json, QStringLiteral("msg"));
    if (auto o = course_json::optObject(json, QStringLiteral("data"))) r.data = HomeCourseData::fromJson(*o);
    return r;
}

ProgressFeature ProgressFeature::fromJson(const ProgressItem &item)
{
    // When toColor yields nothing, the result is a default QColor, for which isValid() is false.
    return {StringExtensions::toColor(item.color).value_or(QColor())};
}
