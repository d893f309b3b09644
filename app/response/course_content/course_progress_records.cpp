/*
 * Reads test series, batch progress, enrolment and completion answers from JSON, and writes batch
 * progress back out. A response reader takes the envelope fields and hands the inner data object
 * to the reader of the record below it, so a series list is read from response to topics, then to
 * series and their sections. Nothing here catches the JsonTypeError raised by a missing required
 * key or a value of the wrong kind, so one bad element deep in a list loses the whole answer.
 */
#include "response/course_content/course_progress_records.h"

#include "response/course_content/class_records.h"
#include "response/course_content/course_reading.h"
#include "utils/json/ordered_json.h"

namespace course_progress_read {
namespace cj = course_json;

// Missing or null gives none, and the text "0" becomes "Misc". Only a text is compared: a JSON
// number 0 skips that case and goes to textForm like other values, so a tag is not required here
// to be a text.
std::optional<QString> customTag(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (json::isAbsent(value)) return std::nullopt;
    if (value.isString() && value.toString() == QLatin1String("0")) return QStringLiteral("Misc");
    return json::textForm(value);
}
} // namespace course_progress_read

namespace cpr = course_progress_read;

// An absent mark value is stored as 0, so a section that leaves out negative_marks looks the same
// as one that sends 0.
SeriesSectionDetail SeriesSectionDetail::fromJson(const QJsonObject &json)
{
    SeriesSectionDetail detail;
    detail.sectionId = cpr::cj::text(json, QStringLiteral("section_id"));
    detail.sectionName = cpr::cj::text(json, QStringLiteral("section_name"));
    detail.sectionTime = json::integer(json, QStringLiteral("section_time"));
    detail.negativeMarks = json::optReal(json, QStringLiteral("negative_marks")).value_or(0);
    detail.positiveMarks = json::optReal(json, QStringLiteral("positive_marks")).value_or(0);
    detail.totalQues = json::integer(json, QStringLiteral("total_ques"));
    return detail;
}

// A series without an id throws, and the list reader then fails with it instead of skipping the
// entry. The fallbacks for series_id, max_attempted_limit and category_id repeat the struct's
// initial values because the assignment overwrites those; change them in both places together.
SeriesItem SeriesItem::fromJson(const QJsonObject &json)
{
    namespace cj = course_json;
    SeriesItem item;
    item.id = cj::requiredText(json, QStringLiteral("id"));
    item.name = cj::text(json, QStringLiteral("name"));
    item.startDate = cj::optDateTime(json, QStringLiteral("start_date"));
    item.endDate = cj::optDateTime(json, QStringLiteral("end_date"));
    item.customTagOne = cpr::customTag(json, QStringLiteral("custom_tag_1"));
    item.customTagTwo = cpr::customTag(json, QStringLiteral("custom_tag_2"));
    item.seriesId = cj::text(json, QStringLiteral("series_id"), QStringLiteral("0"));
    item.seriesName = cj::optText(json, QStringLiteral("series_name"));
    item.mainTab = cj::optText(json, QStringLiteral("main_tab"));
    item.isAttempted = json::optInt(json, QStringLiteral("is_attempted"));
    item.isPause = cj::flag(json, QStringLiteral("is_pause"), false);
    item.attemptedCount = json::integer(json, QStringLiteral("attempted_count"));
    item.maxAttemptedLimit = cj::text(json, QStringLiteral("max_attempted_limit"), QStringLiteral("1"));
    item.categoryId = cj::text(json, QStringLiteral("category_id"), QStringLiteral("0"));
    item.sectionDetails = cj::list<SeriesSectionDetail>(json, QStringLiteral("section_details"),
                                                        &SeriesSectionDetail::fromJson);
    item.sectionName = cj::text(json, QStringLiteral("section_name"));
    // The raw value is handed over instead of a checked text, because an unknown word or another
    // kind ends as the old pattern and must not fail the whole series.
    item.pattern = coursePatternFromJson(json.value(QStringLiteral("pattern")));
    return item;
}

TopicWiseSeriesList TopicWiseSeriesList::fromJson(const QJsonObject &json)
{
    TopicWiseSeriesList group;
    group.series = course_json::list<SeriesItem>(json, QStringLiteral("series"), &SeriesItem::fromJson);
    // The fallback applies to a missing or null name only; an empty text is kept as the group's
    // name.
    group.name = course_json::text(json, QStringLiteral("topic_name"), QStringLiteral("All"));
    return group;
}

SeriesListData SeriesListData::fromJson(const QJsonObject &json)
{
    SeriesListData data;
    const auto topics = course_json::optList<TopicWiseSeriesList>(json, QStringLiteral("topics"),
                                                                  &TopicWiseSeriesList::fromJson);
    // An empty topics array passes and gives no groups; a missing or null one ends the reading
    // here.
    if (!topics) throw json::JsonTypeError(QStringLiteral("'topics' is required"));
    data.topics = *topics;
    data.totalSeries = json::integer(json, QStringLiteral("totalSeries"));
    return data;
}

SeriesListResponse SeriesListResponse::fromJson(const QJsonObject &json)
{
    SeriesListResponse response;
    // Without data the state and msg are still read, but a data object that lacks topics throws
    // before either is reached.
    if (const auto data = course_json::optObject(json, QStringLiteral("data"))) response.data = SeriesListData::fromJson(*data);
    response.state = json::integer(json, QStringLiteral("state"));
    response.msg = course_json::text(json, QStringLiteral("msg"));
    return response;
}

CourseBatchData CourseBatchData::fromJson(const QJsonObject &json)
{
    namespace cj = course_json;
    CourseBatchData data;
    data.watchTime = cj::requiredReal(json, QStringLiteral("watchTime"));
    // A fraction is cut toward zero, so 66.7 is stored as 66.
    const auto percentage = json::optInt(json, QStringLiteral("progressPercentage"));
    if (!percentage) throw json::JsonTypeError(QStringLiteral("'progressPercentage' is required"));
    data.progressPercentage = *percentage;
    data.progressText = cj::optText(json, QStringLiteral("progressText"));
    data.completed = json::optInt(json, QStringLiteral("completed"));
    data.total = json::optInt(json, QStringLiteral("total"));
    data.batchRank = cj::requiredReal(json, QStringLiteral("batch_rank"));
    data.level = cj::requiredText(json, QStringLiteral("level"));
    return data;
}

// The keys match those fromJson reads, and a null written for an empty optional is read back as
// none. Keep both methods in step when a key is added or renamed.
QByteArray CourseBatchData::toJson() const
{
    // A QJsonObject would sort its keys, so the ordered type is needed to keep the order of the
    // inserts below.
    OrderedJsonObject object;
    object.insert(QStringLiteral("watchTime"), watchTime);
    object.insert(QStringLiteral("progressPercentage"), progressPercentage);
    if (progressText) object.insert(QStringLiteral("progressText"), *progressText);
    else object.insert(QStringLiteral("progressText"), QJsonValue());
    if (completed) object.insert(QStringLiteral("completed"), *completed);
    else object.insert(QStringLiteral("completed"), QJsonValue());
    if (total) object.insert(QStringLiteral("total"), *total);
    else object.insert(QStringLiteral("total"), QJsonValue());
    object.insert(QStringLiteral("batch_rank"), batchRank);
    object.insert(QStringLiteral("level"), level);
    return object.toJson();
}

CourseBatchStats CourseBatchStats::fromJson(const QJsonObject &json)
{
    CourseBatchStats stats;
    stats.state = json::integer(json, QStringLiteral("state"));
    stats.msg = course_json::text(json, QStringLiteral("msg"));
    if (const auto data = course_json::optObject(json, QStringLiteral("data"))) stats.data = CourseBatchData::fromJson(*data);
    return stats;
}

CourseEnrollment CourseEnrollment::fromJson(const QJsonObject &json)
{
    CourseEnrollment enrollment;
    enrollment.isEnrolled = course_json::flag(json, QStringLiteral("isEnrolled"), false);
    // The results of these two calls are dropped, as they only check the input: a courseId that is
    // a number or an enrolledAt that is no date-time still fails the reading, while missing or
    // null ones pass.
    course_json::optText(json, QStringLiteral("courseId"));
    course_json::optDateTime(json, QStringLiteral("enrolledAt"));
    return enrollment;
}

CourseEnrollResponse CourseEnrollResponse::fromJson(const QJsonObject &json)
{
    CourseEnrollResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    if (const auto data = course_json::optObject(json, QStringLiteral("data"))) response.data = CourseEnrollment::fromJson(*data);
    response.message = course_json::optText(json, QStringLiteral("message"));
    return response;
}

ManualCompleteData ManualCompleteData::fromJson(const QJsonObject &json)
{
    namespace cj = course_json;
    ManualCompleteData data;
    data.manualCompleted = cj::requiredFlag(json, QStringLiteral("manualCompleted"));
    // These keys must be present as texts although their values are not kept. The two times are
    // not parsed, so any text passes for them, even an empty one.
    for (const char *key : {"userId", "classId", "courseId", "userStartTime", "userEndTime"})
        cj::requiredText(json, QString::fromLatin1(key));
    cj::requiredReal(json, QStringLiteral("duration"));
    return data;
}

ManualCompleteResponse ManualCompleteResponse::fromJson(const QJsonObject &json)
{
    // The message is checked but not kept. It comes before data, so when both are missing the
    // error names message.
    course_json::requiredText(json, QStringLiteral("message"));
    return ManualCompleteResponse{ManualCompleteData::fromJson(course_json::requiredObject(json, QStringLiteral("data")))};
}
