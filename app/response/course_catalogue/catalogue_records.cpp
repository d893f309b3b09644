/*
 * Reads the answers of the catalogue, search, faculty and own-courses requests into records, and
 * turns some of those records into variant maps for display. Parsing runs top down: a response
 * reads its state and message, then its data, whose lists call the fromJson of their items. Lists
 * read with optList are held in an optional, while those read with list go into a plain QList. The
 * toVariant methods add derived values to the stored ones, and for teachers they take these from
 * the pure functions in teacher_display, which hold no state and depend only on their arguments.
 */
#include "response/course_catalogue/catalogue_records.h"

#include "response/course_content/course_reading.h"

#include <QRegularExpression>

namespace catalogue_reading {

// Throws with the key's name when optInt finds no value. A value of 0 passes, since the test is on
// presence and not on the number.
qint64 requiredInteger(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// An absent text becomes an invalid QVariant, so the key stays in the map without a value. A text
// that is present but empty stays an empty string.
QVariant orNull(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace catalogue_reading

namespace car = catalogue_reading;
using namespace course_json;

// The values are matched to the fields by position. All four are qint64, so swapping two of them
// would still compile and silently mix up the figures.
CataloguePagination CataloguePagination::fromJson(const QJsonObject &json)
{
    return {car::requiredInteger(json, QStringLiteral("totalCourses")),
            car::requiredInteger(json, QStringLiteral("currentPage")),
            car::requiredInteger(json, QStringLiteral("totalPages")), car::requiredInteger(json, QStringLiteral("limit"))};
}

// Filled by position too: keep the order id, name, image, coursesCount in step with the struct.
CatalogueCategory CatalogueCategory::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("id")), text(json, QStringLiteral("name")), optText(json, QStringLiteral("image")),
            json::integer(json, QStringLiteral("coursesCount"), 0)};
}

QVariantMap CatalogueCategory::toVariant() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("image"), car::orNull(image)},
            {QStringLiteral("coursesCount"), coursesCount}};
}

CatalogueGroup CatalogueGroup::fromJson(const QJsonObject &json)
{
    CatalogueGroup g;
    g.id = text(json, QStringLiteral("id"));
    g.name = text(json, QStringLiteral("name"));
    g.image = optText(json, QStringLiteral("image"));
    g.coursesCount = json::integer(json, QStringLiteral("coursesCount"), 0);
    g.categories = list<CatalogueCategory>(json, QStringLiteral("categories"), &CatalogueCategory::fromJson);
    return g;
}

// Categories are converted first, so the group's map carries them as a list of maps and not as
// record objects.
QVariantMap CatalogueGroup::toVariant() const
{
    QVariantList cats;
    for (const CatalogueCategory &c : categories) cats.append(c.toVariant());
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("image"), car::orNull(image)},
            {QStringLiteral("coursesCount"), coursesCount}, {QStringLiteral("categories"), cats}};
}

CatalogueFolderCourse CatalogueFolderCourse::fromJson(const QJsonObject &json)
{
    CatalogueFolderCourse c;
    c.id = text(json, QStringLiteral("id"));
    c.title = text(json, QStringLiteral("title"));
    c.banner = optText(json, QStringLiteral("banner"));
    // These three loops keep nothing. They run the readers over fields that the record has no
    // place for, so that their kinds are still checked.
    for (const char *key : {"status", "priority", "assignmentPriority"}) json::optReal(json, QString::fromLatin1(key));
    for (const char *key : {"isAssigned", "isRecorded"}) optFlag(json, QString::fromLatin1(key));
    for (const char *key : {"type", "validity"}) optText(json, QString::fromLatin1(key));
    c.isLive = flag(json, QStringLiteral("isLive"), false);
    c.isFree = flag(json, QStringLiteral("isFree"), false);
    c.freeAccess = text(json, QStringLiteral("freeAccess"), QStringLiteral("open"));
    c.isEnrolled = flag(json, QStringLiteral("isEnrolled"), false);
    c.isPaid = flag(json, QStringLiteral("isPaid"), false);
    return c;
}

// True only for a free course whose access is "enroll" while the student has neither enrolled nor
// paid. When freeAccess is missing it was read as "open", so the result is false however the other
// flags stand.
bool CatalogueFolderCourse::needsEnroll() const
{
    return isFree && freeAccess == QLatin1String("enroll") && !isEnrolled && !isPaid;
}

// isNew is a fixed false, not something read from the answer. isEnrolled and freeAccess are not
// passed on themselves; they show only through needsEnroll.
QVariantMap CatalogueFolderCourse::toVariant() const
{
    return {{QStringLiteral("id"), id},         {QStringLiteral("title"), title},
            {QStringLiteral("banner"), car::orNull(banner)}, {QStringLiteral("isLive"), isLive},
            {QStringLiteral("isFree"), isFree}, {QStringLiteral("isPaid"), isPaid},
            {QStringLiteral("isNew"), false},   {QStringLiteral("needsEnroll"), needsEnroll()}};
}

CatalogueFolderData CatalogueFolderData::fromJson(const QJsonObject &json)
{
    CatalogueFolderData f;
    f.id = text(json, QStringLiteral("id"));
    f.name = text(json, QStringLiteral("name"));
    f.title = optText(json, QStringLiteral("title"));
    f.thumbnail = optText(json, QStringLiteral("thumbnail"));
    // Priority, status and the two dates are read for their checks alone and are not stored.
    json::optReal(json, QStringLiteral("priority"));
    json::optReal(json, QStringLiteral("status"));
    f.coursesCount = json::integer(json, QStringLiteral("coursesCount"), 0);
    optDateTime(json, QStringLiteral("createdAt"));
    optDateTime(json, QStringLiteral("updatedAt"));
    f.courses = optList<CatalogueFolderCourse>(json, QStringLiteral("courses"), &CatalogueFolderCourse::fromJson);
    return f;
}

// The title is used only when the name is empty: name "" with title "Maths" gives "Maths". Nothing
// is trimmed, so a name of one space still wins. With neither, the result is empty.
QString CatalogueFolderData::displayName() const { return !name.isEmpty() ? name : title.value_or(QString()); }

// The "name" entry holds displayName(), so it can differ from the stored name. coursesCount is the
// figure from the answer, not the size of the courses list, and that list is not included.
QVariantMap CatalogueFolderData::toVariant() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), displayName()},
            {QStringLiteral("thumbnail"), car::orNull(thumbnail)}, {QStringLiteral("coursesCount"), coursesCount}};
}

FilteredCourseDataWrapper FilteredCourseDataWrapper::fromJson(const QJsonObject &json)
{
    FilteredCourseDataWrapper w;
    w.courses = optList<HomeCourseData>(json, QStringLiteral("courses"), &HomeCourseData::fromJson);
    w.courseFolders = optList<CatalogueFolderData>(json, QStringLiteral("courseFolders"), &CatalogueFolderData::fromJson);
    // The paging block may be missing, but once it is there all four of its figures are required.
    // One missing figure throws and fails the whole answer, not just the paging.
    if (auto o = optObject(json, QStringLiteral("pagination"))) w.pagination = CataloguePagination::fromJson(*o);
    w.groups = optList<CatalogueGroup>(json, QStringLiteral("groups"), &CatalogueGroup::fromJson);
    return w;
}

// State, message and data are all read through the required readers, in contrast to the folder
// detail answer, which demands only the state.
FilteredCourseListResponse FilteredCourseListResponse::fromJson(const QJsonObject &json)
{
    FilteredCourseListResponse r;
    r.state = car::requiredInteger(json, QStringLiteral("state"));
    r.message = requiredText(json, QStringLiteral("message"));
    r.data = FilteredCourseDataWrapper::fromJson(requiredObject(json, QStringLiteral("data")));
    return r;
}

CourseFolderDetailResponse CourseFolderDetailResponse::fromJson(const QJsonObject &json)
{
    CourseFolderDetailResponse r;
    r.state = car::requiredInteger(json, QStringLiteral("state"));
    r.message = optText(json, QStringLiteral("message"));
    // Without a data object the answer still parses, and `data` stays empty for the caller to
    // test.
    if (auto o = optObject(json, QStringLiteral("data"))) r.data = CatalogueFolderData::fromJson(*o);
    return r;
}

// Returns an empty record, so a caller gains nothing from the result. Unlike CataloguePagination,
// it does not demand that the figures are present.
CourseSearchPagination CourseSearchPagination::fromJson(const QJsonObject &json)
{
    for (const char *key : {"totalCourses", "currentPage", "totalPages", "limit"}) json::optReal(json, QString::fromLatin1(key));
    return {};
}

CourseSearchListData CourseSearchListData::fromJson(const QJsonObject &json)
{
    CourseSearchListData d;
    d.courses = optList<HomeCourseData>(json, QStringLiteral("courses"), &HomeCourseData::fromJson);
    // The returned value is ignored on purpose; the call is there for the checks.
    if (auto o = optObject(json, QStringLiteral("pagination"))) CourseSearchPagination::fromJson(*o);
    return d;
}

CourseSearchListResponse CourseSearchListResponse::fromJson(const QJsonObject &json)
{
    CourseSearchListResponse r;
    // A missing state reads as 0 here instead of throwing as in the filtered list, so 0 may also
    // mean that no state was sent.
    r.state = json::integer(json, QStringLiteral("state"), 0);
    r.msg = text(json, QStringLiteral("msg"));
    if (auto o = optObject(json, QStringLiteral("data"))) r.data = CourseSearchListData::fromJson(*o);
    return r;
}

TeacherMainCategory TeacherMainCategory::fromJson(const QJsonObject &json)
{
    // The id is read but not stored; the record keeps name and image only.
    optText(json, QStringLiteral("id"));
    return {text(json, QStringLiteral("name")), optText(json, QStringLiteral("image"))};
}

CatalogueTeacher CatalogueTeacher::fromJson(const QJsonObject &json)
{
    CatalogueTeacher t;
    t.id = text(json, QStringLiteral("id"));
    t.name = text(json, QStringLiteral("name"));
    t.imageUrl = optText(json, QStringLiteral("imageUrl"));
    t.designation = optText(json, QStringLiteral("designation"));
    t.subject = optText(json, QStringLiteral("subject"));
    // Rating and review count stay optional because teacher_display treats "none" differently from
    // 0: no rating gives faded stars, a rating of 0 gives outlined ones.
    t.rating = json::optReal(json, QStringLiteral("rating"));
    t.reviewCount = json::optInt(json, QStringLiteral("reviewCount"));
    t.coursesCount = json::integer(json, QStringLiteral("coursesCount"), 0);
    t.mainCategories = list<TeacherMainCategory>(json, QStringLiteral("mainCategories"), &TeacherMainCategory::fromJson);
    return t;
}

// Sends the raw rating and count along with the ready-made texts and stars. The subject is trimmed
// only in this map; the record keeps it as read.
QVariantMap CatalogueTeacher::toVariant() const
{
    QVariantList cats;
    for (const TeacherMainCategory &c : mainCategories)
        cats.append(QVariantMap{{QStringLiteral("name"), c.name}, {QStringLiteral("image"), car::orNull(c.image)}});
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("imageUrl"), car::orNull(imageUrl)},
            {QStringLiteral("subject"), subject ? QVariant(subject->trimmed()) : QVariant()},
            {QStringLiteral("rating"), rating ? QVariant(*rating) : QVariant()},
            {QStringLiteral("ratingText"), teacher_display::ratingText(rating)},
            {QStringLiteral("stars"), teacher_display::stars(rating)},
            {QStringLiteral("reviewCount"), reviewCount ? QVariant(*reviewCount) : QVariant()},
            {QStringLiteral("designation"), car::orNull(designation)},
            {QStringLiteral("reviewLine"), teacher_display::reviewLine(rating, reviewCount)},
            {QStringLiteral("coursesCount"), coursesCount},
            {QStringLiteral("mainCategories"), cats}};
}

TeacherSubject TeacherSubject::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("name")), json::integer(json, QStringLiteral("count"), 0)};
}

FacultyCatalogueData FacultyCatalogueData::fromJson(const QJsonObject &json)
{
    return {list<CatalogueTeacher>(json, QStringLiteral("teachers"), &CatalogueTeacher::fromJson),
            list<TeacherSubject>(json, QStringLiteral("subjects"), &TeacherSubject::fromJson)};
}

FacultyCatalogueResponse FacultyCatalogueResponse::fromJson(const QJsonObject &json)
{
    FacultyCatalogueResponse r;
    r.status = json::optInt(json, QStringLiteral("status"));
    r.message = optText(json, QStringLiteral("message"));
    if (auto o = optObject(json, QStringLiteral("data"))) r.data = FacultyCatalogueData::fromJson(*o);
    return r;
}

namespace teacher_display {

// Counts below 1000 are printed in full. Below 100000 one decimal is kept and a trailing ".0" is
// cut, so 2000 goes "2.0" to "2" to "2k". From 100000 on there are no decimals. The text is
// rounded, not truncated: 1999 also gives "2k".
QString compactCount(qint64 count)
{
    if (count < 1000) return QString::number(count);
    const double thousands = double(count) / 1000.0;
    QString text = QString::number(thousands, 'f', count < 100000 ? 1 : 0);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text + QLatin1Char('k');
}

// The rating is tested first, so a count without a rating still gives "No ratings yet". The
// singular is for exactly 1; 0 gives "(0 reviews)" and 1000 gives "(1k reviews)".
QString reviewLine(std::optional<double> rating, std::optional<qint64> reviewCount)
{
    if (!rating) return QStringLiteral("No ratings yet");
    if (!reviewCount) return {};
    return QStringLiteral("(") + compactCount(*reviewCount) + QLatin1Char(' ')
           + (*reviewCount == 1 ? QStringLiteral("review") : QStringLiteral("reviews")) + QLatin1Char(')');
}

// Text made only of signs, such as "-" or "...", counts as nothing, while "5+ years" is kept. The
// \p classes cover letters and digits of any script, and the static pattern is built once.
std::optional<QString> experienceLine(const std::optional<QString> &experience)
{
    const QString text = experience.value_or(QString()).trimmed();
    static const QRegularExpression letterOrDigit(QStringLiteral("[\\p{L}\\p{N}]"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    if (!text.contains(letterOrDigit)) return std::nullopt;
    return text;
}

// A rating of 0 gives "0.0"; only a missing one gives empty text.
QString ratingText(std::optional<double> rating)
{
    return rating ? QString::number(*rating, 'f', 1) : QString();
}

// Always returns five entries. With 3.5, stars 1 to 3 are full, star 4 is half because 4 - 0.5 <=
// 3.5, and star 5 is outlined. With 3.4 star 4 is outlined too. The full test must come before the
// half test, since a full star also meets the half condition.
QStringList stars(std::optional<double> rating)
{
    QStringList out;
    for (int i = 1; i <= 5; ++i) {
        if (!rating) out << QStringLiteral("faded");
        else if (i <= *rating) out << QStringLiteral("full");
        else if (i - 0.5 <= *rating) out << QStringLiteral("half");
        else out << QStringLiteral("outline");
    }
    return out;
}

// Both texts are trimmed and compared without regard to case, so "Physics " under the subject
// "physics" is hidden. A missing subject compares as empty, so any description that is not blank
// is shown.
bool showsDescription(const QString &description, const std::optional<QString> &subject)
{
    const QString text = description.trimmed();
    return !text.isEmpty() && text.compare(subject.value_or(QString()).trimmed(), Qt::CaseInsensitive) != 0;
}

// Without a rating the comment is ignored. A rating of 4 with the comment " Clear " gives "Your
// rating: 4 of 5. Your comment: Clear. Change"; a blank comment leaves that part out.
QString rateButtonLabel(std::optional<int> rating, const QString &comment)
{
    if (!rating) return QStringLiteral("Rate this teacher");
    QString label = QStringLiteral("Your rating: ") + QString::number(*rating) + QStringLiteral(" of 5");
    if (!comment.trimmed().isEmpty()) label += QStringLiteral(". Your comment: ") + comment.trimmed();
    return label + QStringLiteral(". Change");
}

} // namespace teacher_display

MyCoursesListItem MyCoursesListItem::fromJson(const QJsonObject &json)
{
    optText(json, QStringLiteral("id"));
    MyCoursesListItem item;
    item.liveCourses = optList<HomeCourseData>(json, QStringLiteral("liveCourses"), &HomeCourseData::fromJson);
    item.recordedCourses = optList<HomeCourseData>(json, QStringLiteral("recordedCourses"), &HomeCourseData::fromJson);
    // freeCourses is a plain list, so unlike the other two it cannot tell a missing list from an
    // empty one.
    item.freeCourses = list<HomeCourseData>(json, QStringLiteral("freeCourses"), &HomeCourseData::fromJson);
    return item;
}

// All three parts are optional, so an answer without a state still parses; callers have to test
// each one before use.
MyCoursesListResponse MyCoursesListResponse::fromJson(const QJsonObject &json)
{
    MyCoursesListResponse r;
    r.state = json::optInt(json, QStringLiteral("state"));
    r.data = optList<MyCoursesListItem>(json, QStringLiteral("data"), &MyCoursesListItem::fromJson);
    r.message = optText(json, QStringLiteral("message"));
    return r;
}
