/*
 * Turns JSON answers about classes, PDFs, topics, tabs and expiring links into records. A response
 * reads its state and msg and passes the "data" object through class_records_read::record to the
 * fromJson of the inner record, which reads its own lists the same way down to single classes and
 * tests. Classes, topics and the sections of a topic are held by shared pointer, PDFs and tests by
 * value. Room status and test pattern fall back to a default on an unknown value, whereas fields
 * read through course_json fail on a wrong kind.
 */
#include "response/course_content/class_records.h"

#include "response/course_content/course_reading.h"

#include <QHash>

namespace cj = course_json;

// Absent and unknown are kept apart: an absent value gives none, while a value that is there but
// not recognised gives preparing. So "paused", "Live" with a capital letter and the number 5 all
// give preparing, and none of them fails the class that holds them.
std::optional<RoomStatus> roomStatusFromJson(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    // A value that is not a text becomes an empty name, which matches none of the tests and
    // reaches the fallback.
    const QString name = value.isString() ? value.toString() : QString();
    if (name == QLatin1String("live")) return RoomStatus::live;
    if (name == QLatin1String("reconnecting")) return RoomStatus::reconnecting;
    if (name == QLatin1String("processing")) return RoomStatus::processing;
    if (name == QLatin1String("ended")) return RoomStatus::ended;
    return RoomStatus::preparing;
}

QString roomStatusName(RoomStatus status)
{
    switch (status) {
    case RoomStatus::live: return QStringLiteral("RoomStatus.live");
    case RoomStatus::preparing: return QStringLiteral("RoomStatus.preparing");
    case RoomStatus::reconnecting: return QStringLiteral("RoomStatus.reconnecting");
    case RoomStatus::processing: return QStringLiteral("RoomStatus.processing");
    case RoomStatus::ended: return QStringLiteral("RoomStatus.ended");
    }
    // Reached only when status holds a number outside the listed values. Leaving out a default
    // label lets a compiler that checks enum switches point at a status added later.
    return {};
}

// Does not fail: a missing key, a number or an unknown text gives old. A new kind of pattern needs
// its own test here, or it is taken for old without notice.
TestPattern coursePatternFromJson(const QJsonValue &value)
{
    if (value.isString()) {
        if (value.toString() == QLatin1String("new")) return TestPattern::newPattern;
        if (value.toString() == QLatin1String("both")) return TestPattern::both;
    }
    return TestPattern::old;
}

ClassPdf ClassPdf::fromJson(const QJsonObject &json)
{
    ClassPdf pdf;
    pdf.id = cj::text(json, QStringLiteral("id"));
    pdf.title = cj::text(json, QStringLiteral("title"));
    pdf.isDownloadable = cj::flag(json, QStringLiteral("isDownloadable"), false);
    return pdf;
}

ClassTest ClassTest::fromJson(const QJsonObject &json)
{
    ClassTest test;
    // name and id are read as required, so a test lacking one of them fails the class and the list
    // around it.
    test.name = cj::requiredText(json, QStringLiteral("name"));
    test.id = cj::requiredText(json, QStringLiteral("id"));
    test.isSeriesAttempted = cj::flag(json, QStringLiteral("isSeriesAttempted"), false);
    test.attemptedCount = json::integer(json, QStringLiteral("attemptedCount"));
    test.maxAttemptedLimit = json::integer(json, QStringLiteral("maxAttemptedLimit"));
    test.isSeriesPaused = cj::flag(json, QStringLiteral("isSeriesPaused"), false);
    test.pattern = coursePatternFromJson(json.value(QStringLiteral("pattern")));
    test.totalQuestion = json::optInt(json, QStringLiteral("totalQuestion"));
    test.seriesTime = json::optInt(json, QStringLiteral("series_time"));
    test.marks = json::optReal(json, QStringLiteral("marks"));
    return test;
}

Section Section::fromJson(const QJsonObject &json)
{
    Section section;
    section.id = cj::optText(json, QStringLiteral("_id"));
    section.sectionName = cj::requiredText(json, QStringLiteral("sectionName"));
    section.facultyName = cj::optText(json, QStringLiteral("facultyName"));
    section.isBlinking = cj::flag(json, QStringLiteral("isBlinking"), false);
    // This value, classCount and image are read but not kept; the calls matter only because a
    // wrong kind fails the section.
    cj::optText(json, QStringLiteral("facultyImage"));
    json::optReal(json, QStringLiteral("classCount"));
    cj::optText(json, QStringLiteral("image"));
    return section;
}

// Hashes by id alone, so a changed name leaves the hash as it was. A hash container needs equal
// keys to hash alike, so an equality used with it must not treat sections with different ids as
// equal. Sections without an id share one hash for a given seed.
size_t qHash(const Section &section, size_t seed)
{
    return section.id ? ::qHash(*section.id, seed) : ::qHash(0, seed);
}

Topic Topic::fromJson(const QJsonObject &json)
{
    Topic topic;
    topic.id = cj::optText(json, QStringLiteral("_id"));
    topic.topicName = cj::requiredText(json, QStringLiteral("topicName"));
    return topic;
}

SubTopic SubTopic::fromJson(const QJsonObject &json)
{
    SubTopic subTopic;
    subTopic.id = cj::optText(json, QStringLiteral("_id"));
    subTopic.subTopicName = cj::requiredText(json, QStringLiteral("subTopicName"));
    subTopic.image = cj::optText(json, QStringLiteral("image"));
    return subTopic;
}

namespace class_records_read {
// Reads an optional nested record for a type T that has a static fromJson. A missing object gives
// none without calling T, while a failure inside T::fromJson is not caught here and so fails the
// outer record too.
template<typename T>
std::optional<T> record(const QJsonObject &json, const QString &key)
{
    const std::optional<QJsonObject> object = cj::optObject(json, key);
    if (!object) return std::nullopt;
    return T::fromJson(*object);
}
} // namespace class_records_read

ClassItem ClassItem::fromJson(const QJsonObject &json)
{
    ClassItem item;
    // A class without a classId gets "0", so "0" does not point to one particular class.
    item.id = cj::text(json, QStringLiteral("classId"), QStringLiteral("0"));
    item.link = cj::text(json, QStringLiteral("class_link"));
    // A missing key means the class is free, the opposite of the other flags read here, which fall
    // back to false.
    item.isFree = cj::flag(json, QStringLiteral("isFree"), true);
    item.isYoutubeRedirect = cj::flag(json, QStringLiteral("isYoutubeRedirect"), false);
    item.image = cj::text(json, QStringLiteral("image"));
    item.title = cj::text(json, QStringLiteral("title"), QStringLiteral("Not found"));
    item.description = cj::text(json, QStringLiteral("description"), QStringLiteral("Not found"));
    item.startDate = cj::optDateTime(json, QStringLiteral("startDate"));
    item.endDate = cj::optDateTime(json, QStringLiteral("endDate"));
    item.section = class_records_read::record<Section>(json, QStringLiteral("section"));
    item.topic = class_records_read::record<Topic>(json, QStringLiteral("topic"));
    item.subTopic = class_records_read::record<SubTopic>(json, QStringLiteral("subTopic"));
    // Kept as the text that was sent, unlike startDate and endDate, which are read as date-times.
    item.createdAt = cj::optText(json, QStringLiteral("createdAt"));
    item.isChat = cj::flag(json, QStringLiteral("isChat"), false);
    item.isLive = cj::flag(json, QStringLiteral("isLive"), false);
    item.isBlinking = cj::flag(json, QStringLiteral("isBlinking"), false);
    item.isNew = cj::flag(json, QStringLiteral("isNew"), false);
    item.isManualCompleted = cj::flag(json, QStringLiteral("manualCompleted"), false);
    item.isCompleted = cj::flag(json, QStringLiteral("isCompleted"), false);
    item.duration = json::optReal(json, QStringLiteral("duration"));
    item.pdfUrl = cj::optText(json, QStringLiteral("pdfUrl"));
    item.classPdf = cj::list<ClassPdf>(json, QStringLiteral("classPdf"), &ClassPdf::fromJson);
    item.classTest = cj::list<ClassTest>(json, QStringLiteral("classTest"), &ClassTest::fromJson);
    item.videoPosition = json::optInt(json, QStringLiteral("videoPosition"));
    // Takes the raw value and not a key, because roomStatusFromJson has to see a wrong kind to
    // turn it into preparing.
    item.streamStatus = roomStatusFromJson(json.value(QStringLiteral("streamStatus")));
    item.hasPlayback = cj::flag(json, QStringLiteral("hasPlayback"), false);
    item.position = json::optInt(json, QStringLiteral("position"));
    return item;
}

// Puts the class in shared storage, so copying a list of these pointers copies no classes, and a
// change made through one pointer is seen by every other holder.
ClassItemPtr classItemFromJson(const QJsonObject &json) { return std::make_shared<ClassItem>(ClassItem::fromJson(json)); }

PdfItem PdfItem::fromJson(const QJsonObject &json)
{
    PdfItem pdf;
    // Read as required, while a ClassPdf inside a class reads its id with text and does not insist
    // on it.
    pdf.id = cj::requiredText(json, QStringLiteral("id"));
    pdf.title = cj::text(json, QStringLiteral("title"));
    pdf.description = cj::text(json, QStringLiteral("description"));
    pdf.section = class_records_read::record<Section>(json, QStringLiteral("section"));
    pdf.topic = class_records_read::record<Topic>(json, QStringLiteral("topic"));
    pdf.priority = json::integer(json, QStringLiteral("priority"));
    pdf.isDownloadable = cj::flag(json, QStringLiteral("isDownloadable"), false);
    pdf.position = json::optInt(json, QStringLiteral("position"));
    return pdf;
}

// Starts a group from a sub-topic by copying id, name and image. Other members keep their
// defaults, so filling the group is left to the caller. Each call makes a separate group, even for
// the same sub-topic.
SubTopicGroupPtr SubTopicWithClassFilter::fromSubTopic(const SubTopic &subTopic)
{
    auto group = std::make_shared<SubTopicWithClassFilter>();
    group->id = subTopic.id;
    group->subTopicName = subTopic.subTopicName;
    group->image = subTopic.image;
    return group;
}

TopicPtr CourseTopicAndSection::fromJson(const QJsonObject &json)
{
    auto topic = std::make_shared<CourseTopicAndSection>();
    topic->topicId = cj::optText(json, QStringLiteral("topicId"));
    topic->topicName = cj::optText(json, QStringLiteral("topicName"));
    topic->classCount = json::integer(json, QStringLiteral("classCount"));
    topic->isBlinking = cj::flag(json, QStringLiteral("isBlinking"), false);
    topic->newClassCount = json::integer(json, QStringLiteral("newClassCount"));
    topic->watchedClasses = json::optInt(json, QStringLiteral("watchedClasses"));
    topic->pdfCount = json::integer(json, QStringLiteral("pdfCount"));
    // The lambda is needed because Section::fromJson returns a value, while the list holds shared
    // pointers.
    topic->sections = cj::list<CourseSectionPtr>(json, QStringLiteral("sections"), [](const QJsonObject &o) {
        return std::make_shared<Section>(Section::fromJson(o));
    });
    // completionPercentage and image are checked for their kind and then dropped.
    json::optReal(json, QStringLiteral("completionPercentage"));
    cj::optText(json, QStringLiteral("image"));
    return topic;
}

CourseOutlineCourse CourseOutlineCourse::fromJson(const QJsonObject &json)
{
    return CourseOutlineCourse{cj::flag(json, QStringLiteral("isFolderView"), false)};
}

CourseTopicAndSectionData CourseTopicAndSectionData::fromJson(const QJsonObject &json)
{
    CourseTopicAndSectionData data;
    data.courseId = cj::optText(json, QStringLiteral("courseId"));
    data.course = class_records_read::record<CourseOutlineCourse>(json, QStringLiteral("course"));
    // Stays none when there is no topics key, so a caller can tell that from an outline whose list
    // of topics is empty.
    data.topics = cj::optList<TopicPtr>(json, QStringLiteral("topics"), &CourseTopicAndSection::fromJson);
    return data;
}

CourseTopicAndSectionResponse CourseTopicAndSectionResponse::fromJson(const QJsonObject &json)
{
    CourseTopicAndSectionResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = cj::optText(json, QStringLiteral("msg"));
    // A bad value anywhere inside data fails the whole response, so state and msg are lost with
    // it.
    response.data = class_records_read::record<CourseTopicAndSectionData>(json, QStringLiteral("data"));
    return response;
}

CourseTopicAndClasses CourseTopicAndClasses::fromJson(const QJsonObject &json)
{
    CourseTopicAndClasses data;
    // Keeps a missing list apart from an empty one, while pdfs and subTopic give a plain list in
    // both cases.
    data.classes = cj::optList<ClassItemPtr>(json, QStringLiteral("classes"), &classItemFromJson);
    data.pdfs = cj::list<PdfItem>(json, QStringLiteral("pdfs"), &PdfItem::fromJson);
    data.subTopic = cj::list<SubTopic>(json, QStringLiteral("subTopic"), &SubTopic::fromJson);
    // Not kept, but a wrong kind still fails the read.
    cj::optText(json, QStringLiteral("topicId"));
    cj::optText(json, QStringLiteral("courseId"));
    return data;
}

CourseTopicAndClassesResponse CourseTopicAndClassesResponse::fromJson(const QJsonObject &json)
{
    CourseTopicAndClassesResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = cj::optText(json, QStringLiteral("msg"));
    response.data = class_records_read::record<CourseTopicAndClasses>(json, QStringLiteral("data"));
    return response;
}

TabCounts TabCounts::fromJson(const QJsonObject &json)
{
    TabCounts counts;
    // A missing count becomes 0, as for the two below, so it cannot be told from a tab that is
    // really empty.
    counts.today = json::optWholeInt(json, QStringLiteral("today")).value_or(0);
    counts.upcoming = json::optWholeInt(json, QStringLiteral("upcoming")).value_or(0);
    counts.previous = json::optWholeInt(json, QStringLiteral("previous")).value_or(0);
    return counts;
}

ClassTabData ClassTabData::fromJson(const QJsonObject &json)
{
    ClassTabData data;
    data.classes = cj::list<ClassItemPtr>(json, QStringLiteral("classes"), &classItemFromJson);
    data.nextCursor = cj::optText(json, QStringLiteral("nextCursor"));
    // Stays none when it is not sent; it does not fall back to 0 or to the length of classes.
    data.totalCount = json::optWholeInt(json, QStringLiteral("totalCount"));
    data.tabCounts = class_records_read::record<TabCounts>(json, QStringLiteral("tabCounts"));
    return data;
}

ClassTabResponse ClassTabResponse::fromJson(const QJsonObject &json)
{
    ClassTabResponse response;
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(0);
    response.msg = cj::optText(json, QStringLiteral("msg"));
    response.data = class_records_read::record<ClassTabData>(json, QStringLiteral("data"));
    return response;
}

ClassTabCountsResponse ClassTabCountsResponse::fromJson(const QJsonObject &json)
{
    ClassTabCountsResponse response;
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(0);
    response.msg = cj::optText(json, QStringLiteral("msg"));
    const std::optional<QJsonObject> data = cj::optObject(json, QStringLiteral("data"));
    // Tells two cases apart that both leave tabCounts none: {"data": {}} sets hasData to true,
    // while {"data": null} or no data key sets it to false.
    response.hasData = data.has_value();
    if (data) response.tabCounts = class_records_read::record<TabCounts>(*data, QStringLiteral("tabCounts"));
    return response;
}

TodayClassListData TodayClassListData::fromJson(const QJsonObject &json)
{
    // classes stays none when the key is missing, unlike in ClassTabData, where that gives an
    // empty list.
    TodayClassListData data;
    data.classes = cj::optList<ClassItemPtr>(json, QStringLiteral("classes"), &classItemFromJson);
    return data;
}

TodayClassListResponse TodayClassListResponse::fromJson(const QJsonObject &json)
{
    TodayClassListResponse response;
    response.data = class_records_read::record<TodayClassListData>(json, QStringLiteral("data"));
    response.state = json::integer(json, QStringLiteral("state"));
    response.msg = cj::text(json, QStringLiteral("msg"));
    return response;
}

PlaybackData PlaybackData::fromJson(const QJsonObject &json)
{
    // Filled by position, so url and expiresAt have to stay in this order in the struct.
    return PlaybackData{cj::text(json, QStringLiteral("url")), json::integer(json, QStringLiteral("expiresAt"))};
}

// Shows only expiresAt; the url is not part of the text, and a member added later stays out until
// it is put in here.
QString PlaybackData::debugText() const
{
    return QStringLiteral("PlaybackData{expiresAt: %1}").arg(expiresAt);
}

GetPlaybackResponse GetPlaybackResponse::fromJson(const QJsonObject &json)
{
    GetPlaybackResponse response;
    response.data = class_records_read::record<PlaybackData>(json, QStringLiteral("data"));
    response.state = json::integer(json, QStringLiteral("state"));
    response.msg = cj::text(json, QStringLiteral("msg"));
    return response;
}

PdfAccessData PdfAccessData::fromJson(const QJsonObject &json)
{
    return PdfAccessData{cj::text(json, QStringLiteral("url")), json::integer(json, QStringLiteral("expiresAt")),
                         cj::optText(json, QStringLiteral("fileName"))};
}

QString PdfAccessData::debugText() const
{
    // Like the text for playback, this leaves out the url. The number goes in first and fileName
    // last, so a "%1" inside a file name is printed as it stands and not filled in. With expiresAt
    // 1700 and no file name the result is "PdfAccessData{expiresAt: 1700, fileName: }".
    return QStringLiteral("PdfAccessData{expiresAt: %1, fileName: %2}").arg(expiresAt).arg(fileName.value_or(QString()));
}

GetPdfAccessResponse GetPdfAccessResponse::fromJson(const QJsonObject &json)
{
    // data stays none when the answer has no such object, so test it before using the url,
    // whatever state says.
    GetPdfAccessResponse response;
    response.data = class_records_read::record<PdfAccessData>(json, QStringLiteral("data"));
    response.state = json::integer(json, QStringLiteral("state"));
    response.msg = cj::text(json, QStringLiteral("msg"));
    return response;
}
