/*
 * Builds a course record from one JSON object and derives from it what a course card shows.
 * HomeCourseData::fromJson reads the plain fields itself and hands nested objects and lists to the
 * fromJson of the smaller records. needsEnroll, allFaculties, doubtGroupList and the like then
 * work from the stored fields without changing them, and toVariant gathers fields and derived
 * values into one map. Nothing derived is cached, so a field changed after reading shows in the
 * next call.
 */
#include "response/course_catalogue/home_course_records.h"

#include "response/course_content/course_reading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace home_course_reading {

// Reads a list of texts that may be left out. None means there was no list, while an empty array
// gives an empty list. One bad entry spoils the whole list: ["a", 5] does not give ["a"] but goes
// to fail at the 5.
std::optional<QStringList> optTexts(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> array = course_json::optArray(o, key);
    if (!array) return std::nullopt;
    QStringList texts;
    texts.reserve(array->size());
    for (const QJsonValue &element : *array) {
        // With "[]" added to the key, a bad entry is reported as "tags[]", which tells it apart
        // from tags itself being of the wrong kind.
        if (!element.isString()) course_json::fail(key + QStringLiteral("[]"), QStringLiteral("a text"), element);
        texts.append(element.toString());
    }
    return texts;
}

// A none becomes an invalid QVariant and not an empty text, so the key stays in the map and its
// reader can tell a missing value from "".
QVariant orNull(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace home_course_reading

namespace hcr = home_course_reading;
using namespace course_json;

CategoryData CategoryData::fromJson(const QJsonObject &json)
{
    // The values fill the members by position and have the same type, so reordering the struct
    // would still compile and would swap name and id.
    return {optText(json, QStringLiteral("categoryName")), optText(json, QStringLiteral("id"))};
}

MainCategoryData MainCategoryData::fromJson(const QJsonObject &json)
{
    MainCategoryData c;
    c.mainCategoryName = text(json, QStringLiteral("mainCategoryName"));
    c.id = text(json, QStringLiteral("id"));
    // The result is not kept; the call matters only when logo is of the wrong kind, which fails
    // the read.
    optText(json, QStringLiteral("logo"));
    return c;
}

QVariantMap MainCategoryData::toVariant() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), mainCategoryName}};
}

FacultyDetails FacultyDetails::fromJson(const QJsonObject &json)
{
    FacultyDetails f;
    f.name = optText(json, QStringLiteral("name"));
    f.experience = optText(json, QStringLiteral("experience"));
    f.reach = optText(json, QStringLiteral("reach"));
    f.description = optText(json, QStringLiteral("description"));
    f.id = optText(json, QStringLiteral("id"));
    f.videoUrl = optText(json, QStringLiteral("videoUrl"));
    f.imageUrl = optText(json, QStringLiteral("imageUrl"));
    return f;
}

std::optional<QString> FacultyDetails::experienceLabel() const
{
    const QString value = experience.value_or(QString()).trimmed();
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (!value.contains(digit)) return std::nullopt;
    // The word boundaries keep a match from starting or ending inside a longer word. "5+ Years"
    // holds the word and gets only " teaching"; "5+" lacks it and becomes "5+ yrs teaching".
    static const QRegularExpression years(QStringLiteral("\\b(year|years|yr|yrs)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return value + (value.contains(years) ? QStringLiteral(" teaching") : QStringLiteral(" yrs teaching"));
}

DoubtGroup DoubtGroup::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("name"), QStringLiteral("Doubt Group")), text(json, QStringLiteral("link"))};
}

SubCourse SubCourse::fromJson(const QJsonObject &json)
{
    SubCourse s;
    s.id = text(json, QStringLiteral("id"));
    s.title = text(json, QStringLiteral("title"));
    // banner and validity go through stringOrNull and not optText, so a number is turned into text
    // instead of failing the course: a validity of 30 becomes "30".
    s.banner = HomeCourseData::stringOrNull(json.value(QStringLiteral("banner")));
    s.validity = HomeCourseData::stringOrNull(json.value(QStringLiteral("validity")));
    s.isFree = flag(json, QStringLiteral("isFree"), false);
    return s;
}

// Has no call to fail, so a key may come as text in one answer and as a number in the next. Null,
// a missing key and blank text give none; 0, false and [] do not, as they become "0", "false" and
// "[]".
std::optional<QString> HomeCourseData::stringOrNull(const QJsonValue &value)
{
    QString text;
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    case QJsonValue::String: text = value.toString(); break;
    case QJsonValue::Bool: text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false"); break;
    // A QJsonDocument is built from an array or an object, so the number is wrapped in an array
    // and the brackets are cut off again: 7 is written as "[7]", mid(1) leaves "7]" and chopped(1)
    // leaves "7". This needs the compact form, which adds no line breaks.
    case QJsonValue::Double: text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1); break;
    case QJsonValue::Array: text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)); break;
    case QJsonValue::Object: text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)); break;
    }
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// Nested parts are read by their own fromJson, so one bad value deep in a list fails the whole
// course. Some keys differ from the member they fill, such as "isBlinking" for isLiveClassBlinking
// and "timeTable" for timeTableArray. The defaults given here overwrite those in the struct, so
// the two have to be kept alike. isExpanded is not read and starts as false.
HomeCourseData HomeCourseData::fromJson(const QJsonObject &json)
{
    HomeCourseData c;
    c.id = requiredText(json, QStringLiteral("id"));
    c.startDate = optDateTime(json, QStringLiteral("start_date"));
    c.endDate = optDateTime(json, QStringLiteral("end_date"));
    c.title = requiredText(json, QStringLiteral("title"));
    c.description = hcr::optTexts(json, QStringLiteral("description"));
    if (auto o = optObject(json, QStringLiteral("category"))) c.category = CategoryData::fromJson(*o);
    if (auto o = optObject(json, QStringLiteral("mainCategory"))) c.mainCategory = MainCategoryData::fromJson(*o);
    c.headerName = optText(json, QStringLiteral("header_name"));
    c.assignHeader = optText(json, QStringLiteral("assignHeader"));
    c.banner = optText(json, QStringLiteral("banner"));
    c.bannerSquare = optText(json, QStringLiteral("bannerSquare"));
    c.isPaid = flag(json, QStringLiteral("isPaid"), false);
    c.isExpired = flag(json, QStringLiteral("isExpired"), false);
    c.daysLeft = json::optInt(json, QStringLiteral("daysLeft"));
    c.isLifetime = flag(json, QStringLiteral("isLifetime"), false);
    c.isFolderView = flag(json, QStringLiteral("isFolderView"), false);
    c.shortDescription = text(json, QStringLiteral("shortDescription"));
    c.fullDescription = text(json, QStringLiteral("fullDescription"));
    // Not stored, but the read still checks that each entry is a text.
    hcr::optTexts(json, QStringLiteral("descriptionEn"));
    c.fullDescriptionEn = text(json, QStringLiteral("fullDescriptionEn"));
    c.isLive = flag(json, QStringLiteral("isLive"), false);
    c.image2 = optText(json, QStringLiteral("image2"));
    c.isImportant = json::optInt(json, QStringLiteral("is_important"));
    c.allBanners = hcr::optTexts(json, QStringLiteral("all_banners"));
    c.likes = json::optInt(json, QStringLiteral("likes"));
    c.comments = json::optInt(json, QStringLiteral("comments"));
    c.isLiked = json::optInt(json, QStringLiteral("is_liked"));
    c.sessionCount = optText(json, QStringLiteral("session_count"));
    c.isFree = flag(json, QStringLiteral("isFree"), false);
    c.freeAccess = text(json, QStringLiteral("freeAccess"), QStringLiteral("open"));
    c.isEnrolled = flag(json, QStringLiteral("isEnrolled"), false);
    c.createdAt = optDateTime(json, QStringLiteral("createdAt"));
    c.updatedAt = optDateTime(json, QStringLiteral("updatedAt"));
    c.batchInfoPdfUrl = optText(json, QStringLiteral("batchInfoPdfUrl"));
    if (auto o = optObject(json, QStringLiteral("facultyDetails"))) c.facultyDetails = FacultyDetails::fromJson(*o);
    c.faculties = list<FacultyDetails>(json, QStringLiteral("faculties"), &FacultyDetails::fromJson);
    c.priority = json::optInt(json, QStringLiteral("priority"));
    c.validity = optText(json, QStringLiteral("validity"));
    c.studentCount = json::optInt(json, QStringLiteral("studentCount"));
    c.courseInfo = hcr::optTexts(json, QStringLiteral("course_info"));
    c.liveClassesCount = json::optInt(json, QStringLiteral("liveClassesCount"));
    c.recordedClassesCount = json::optInt(json, QStringLiteral("recordedClassesCount"));
    c.completionPercentage = optText(json, QStringLiteral("completionPercentage"));
    // A missing key means true here and for isYoutubeRedirect below; the other flags of this
    // record fall back to false, as does the isYoutubeRedirect of a DemoVideo.
    c.isTimeTable = flag(json, QStringLiteral("isTimeTable"), true);
    c.timeTableText = optText(json, QStringLiteral("timeTableText"));
    c.progressPercentage = json::integer(json, QStringLiteral("progress_percentage"), 0);
    c.isLiveClassBlinking = flag(json, QStringLiteral("isBlinking"), false);
    c.isYoutubeRedirect = flag(json, QStringLiteral("isYoutubeRedirect"), true);
    c.tags = hcr::optTexts(json, QStringLiteral("tags")).value_or(QStringList());
    c.pillTag = text(json, QStringLiteral("pillTag"), QStringLiteral("Foundation Batch"));
    c.isRecorded = flag(json, QStringLiteral("isRecorded"), false);
    c.showInBatchFilter = flag(json, QStringLiteral("showInBatchFilter"), false);
    c.isOld = flag(json, QStringLiteral("isOld"), false);
    c.isCombo = flag(json, QStringLiteral("isCombo"), false);
    c.doubtGroupLink = stringOrNull(json.value(QStringLiteral("doubtGroupLink")));
    // None and an empty list differ later: only none lets doubtGroupList fall back to
    // doubtGroupLink.
    c.doubtGroups = optList<DoubtGroup>(json, QStringLiteral("doubtGroups"), &DoubtGroup::fromJson);
    c.subCourses = list<SubCourse>(json, QStringLiteral("subCourses"), &SubCourse::fromJson);
    c.myRating = json::optInt(json, QStringLiteral("myRating"));
    c.demoVideos = optList<DemoVideo>(json, QStringLiteral("demoVideos"), &DemoVideo::fromJson);
    if (auto o = optObject(json, QStringLiteral("introVideo"))) c.introVideo = DemoVideo::fromJson(*o);
    c.timeTableArray = list<TimeTableArray>(json, QStringLiteral("timeTable"), &TimeTableArray::fromJson);
    c.faq = optList<FAQ>(json, QStringLiteral("faq"), &FAQ::fromJson);
    c.courseHighlights = optList<CourseHighlights>(json, QStringLiteral("courseHighlights"), &CourseHighlights::fromJson);
    if (auto o = optObject(json, QStringLiteral("progressStats"))) c.progressStats = ProgressStats::fromJson(*o);
    if (auto o = optObject(json, QStringLiteral("certificate"))) c.certificate = CourseCertificate::fromJson(*o);
    return c;
}

DemoVideo DemoVideo::fromJson(const QJsonObject &json)
{
    DemoVideo v;
    v.title = optText(json, QStringLiteral("title"));
    v.url = optText(json, QStringLiteral("url"));
    v.id = optText(json, QStringLiteral("id"));
    v.image = optText(json, QStringLiteral("image"));
    v.isChat = flag(json, QStringLiteral("isChat"), false);
    v.isYoutubeRedirect = flag(json, QStringLiteral("isYoutubeRedirect"), false);
    return v;
}

TimeTableArray TimeTableArray::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("topic")), text(json, QStringLiteral("time"))};
}

FAQ FAQ::fromJson(const QJsonObject &json)
{
    return {requiredText(json, QStringLiteral("question")), requiredText(json, QStringLiteral("answer"))};
}

CourseHighlights CourseHighlights::fromJson(const QJsonObject &json)
{
    CourseHighlights h{requiredText(json, QStringLiteral("title")), requiredText(json, QStringLiteral("content"))};
    // Checked for their kind though the page draws its own icon and tone.
    requiredText(json, QStringLiteral("icon"));
    requiredText(json, QStringLiteral("color"));
    return h;
}

ProgressItem ProgressItem::fromJson(const QJsonObject &json)
{
    ProgressItem p;
    p.completed = requiredReal(json, QStringLiteral("completed"));
    p.total = requiredReal(json, QStringLiteral("total"));
    p.unit = requiredText(json, QStringLiteral("unit"));
    p.icon = requiredText(json, QStringLiteral("icon"));
    p.color = requiredText(json, QStringLiteral("color"));
    return p;
}

ProgressStats ProgressStats::fromJson(const QJsonObject &json)
{
    // Captures json by reference, which holds because the lambda is called only inside this
    // function.
    const auto item = [&json](const char *key) -> std::optional<ProgressItem> {
        if (auto o = optObject(json, QString::fromLatin1(key))) return ProgressItem::fromJson(*o);
        return std::nullopt;
    };
    // Filled by position into four members of one type, so the order has to follow the struct; a
    // swap would compile and mislabel the figures.
    return {item("classesCompleted"), item("watchTime"), item("testsAttempted"), item("studyMaterialRead")};
}

bool HomeCourseData::needsEnroll() const
{
    // A free course with freeAccess "enroll", not joined and not paid, gives true. Setting
    // isEnrolled or isPaid, or having "open" in freeAccess, gives false. The compare is exact, so
    // "Enroll" does not count.
    return isFree && freeAccess == QLatin1String("enroll") && !isEnrolled && !isPaid;
}

// A free course that still has to be joined gives false until isEnrolled or isPaid is set.
bool HomeCourseData::hasFreeAccess() const { return isFree && !needsEnroll(); }

QList<FacultyDetails> HomeCourseData::allFaculties() const
{
    // The list wins and the two sources are not merged: with two entries in faculties, a filled
    // facultyDetails is ignored.
    if (!faculties.isEmpty()) return faculties;
    if (facultyDetails) return {*facultyDetails};
    return {};
}

QList<DoubtGroup> HomeCourseData::doubtGroupList() const
{
    QList<DoubtGroup> groups;
    // A doubtGroups list that is present but empty still wins, so the result is empty even when
    // doubtGroupLink is set. The same goes for a list whose groups have no links, because the
    // filter runs after this choice.
    if (doubtGroups) groups = *doubtGroups;
    else if (doubtGroupLink) groups = {DoubtGroup{QStringLiteral("Doubt Group"), *doubtGroupLink}};
    groups.removeIf([](const DoubtGroup &g) { return g.link.isEmpty(); });
    return groups;
}

// Compares ids to leave out the course itself, and skips entries without an id. For course "A"
// with sub-courses "A", "B" and "", only "B" is returned.
QList<SubCourse> HomeCourseData::otherSubCourses() const
{
    QList<SubCourse> others;
    for (const SubCourse &s : subCourses)
        if (!s.id.isEmpty() && s.id != id) others.append(s);
    return others;
}

// The map is a snapshot, so a change to a field such as isExpanded needs a new one. Some entries
// are renamed or derived: isNew comes from showInBatchFilter, and progress and progressPercentage
// carry the same number under two keys.
QVariantMap HomeCourseData::toVariant() const
{
    // Missing and blank names are skipped before joining, so no stray commas appear: " Ann ", "  "
    // and "Bob" give "Ann, Bob".
    QStringList teachers;
    for (const FacultyDetails &f : allFaculties())
        if (f.name && !f.name->trimmed().isEmpty()) teachers.append(f.name->trimmed());
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("banner"), hcr::orNull(banner)},
        {QStringLiteral("bannerSquare"), hcr::orNull(bannerSquare)},
        {QStringLiteral("isPaid"), isPaid},
        // The student has it: paid, or free and joined.
        {QStringLiteral("owned"), isPaid || (isFree && isEnrolled)},
        {QStringLiteral("isOld"), isOld},
        {QStringLiteral("isFree"), isFree},
        {QStringLiteral("isLive"), isLive},
        {QStringLiteral("isRecorded"), isRecorded},
        {QStringLiteral("isNew"), showInBatchFilter},
        {QStringLiteral("isCombo"), isCombo},
        {QStringLiteral("isExpanded"), isExpanded},
        {QStringLiteral("needsEnroll"), needsEnroll()},
        {QStringLiteral("hasCertificate"), certificate && certificate->isIssued()},
        {QStringLiteral("canClaimCertificate"), certificate && certificate->isEligible()},
        {QStringLiteral("validity"), hcr::orNull(validity)},
        {QStringLiteral("mainCategory"), mainCategory ? QVariant(mainCategory->mainCategoryName) : QVariant()},
        {QStringLiteral("teachers"), teachers.join(QStringLiteral(", "))},
        {QStringLiteral("progress"), progressPercentage},
        {QStringLiteral("shortDescription"), shortDescription},
        {QStringLiteral("isEnrolled"), isEnrolled},
        {QStringLiteral("isExpired"), isExpired},
        {QStringLiteral("isLifetime"), isLifetime},
        {QStringLiteral("daysLeft"), daysLeft ? QVariant(*daysLeft) : QVariant()},
        {QStringLiteral("progressPercentage"), progressPercentage},
        {QStringLiteral("myRating"), myRating ? QVariant(*myRating) : QVariant()},
    };
}
