// The course page's Overview, Courses and Groups tabs and its time table:
// what they show of the open course and where their taps lead.
#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/course_group_link.h"
#include "screens/course_detail/course_time_slot.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "utils/format/formatting.h"
#include "view_model/course_list_view_model.h"

#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_utils.h"

// Turns the open course held in m_course into maps and lists for display, and turns taps into
// routes, links or lookups. The reading methods accept a missing course: they give an empty list,
// a default text or a map that says nothing is loaded. The time table is kept between reads and
// rebuilt only when its stale flag is set, while the other lists are built afresh on each call.
// Teacher details take a longer path: the course's own faculty entry is merged with a catalogue
// record that is fetched asynchronously, and the result leaves through a signal.
void NewBatchDetailsPageState::retryLoad()
{
    if (!m_loadFailed) return;
    // Cleared before the signal so that whoever reads the state in response no longer sees the
    // failure. It also makes a second call return early until another load fails.
    m_loadFailed = false;
    emit courseChanged();
    fetchData();
}

// Without a course the map holds only "loaded" = false, so a reader has to check that key before
// using the others.
QVariantMap NewBatchDetailsPageState::overview() const
{
    QVariantMap map;
    map.insert(QStringLiteral("loaded"), m_course.has_value());
    if (!m_course) return map;
    const HomeCourseData &course = *m_course;
    map.insert(QStringLiteral("id"), course.id);
    map.insert(QStringLiteral("title"), course.title);
    // Only the first demo video is considered. If its image is blank the "demo" key is left out
    // altogether, even when later videos have images.
    if (course.demoVideos && !course.demoVideos->isEmpty()) {
        const DemoVideo &demo = course.demoVideos->first();
        const QString image = demo.image.value_or(QString()).trimmed();
        if (!image.isEmpty()) {
            map.insert(QStringLiteral("demo"), QVariantMap{{QStringLiteral("image"), image},
                                                          {QStringLiteral("title"), demo.title.value_or(QString())},
                                                          {QStringLiteral("url"), demo.url.value_or(QString())},
                                                          {QStringLiteral("id"), demo.id.value_or(QString())},
                                                          {QStringLiteral("isChat"), demo.isChat},
                                                          {QStringLiteral("isYoutubeRedirect"), demo.isYoutubeRedirect}});
        }
    }
    // Descriptions may carry the service's HTML: shown as plain text.
    map.insert(QStringLiteral("shortDescription"), FormattingUtils::parseHtmlString(course.shortDescription).trimmed());
    map.insert(QStringLiteral("fullDescription"), FormattingUtils::parseHtmlString(course.fullDescription).trimmed());
    QVariantList faculties;
    for (const FacultyDetails &faculty : course.allFaculties()) {
        QVariantMap card;
        card.insert(QStringLiteral("id"), faculty.id.value_or(QString()).trimmed());
        card.insert(QStringLiteral("name"), faculty.name.value_or(QString()).trimmed());
        card.insert(QStringLiteral("imageUrl"), faculty.imageUrl.value_or(QString()).trimmed());
        card.insert(QStringLiteral("experience"), faculty.experienceLabel().value_or(QString()));
        faculties.append(card);
    }
    map.insert(QStringLiteral("faculties"), faculties);
    // The singular form is used for exactly one teacher, so an empty list also gets the plural
    // heading.
    map.insert(QStringLiteral("teachersHeading"), faculties.size() == 1 ? QStringLiteral("Mentored by Exam-Qualified Teacher")
                                                                         : QStringLiteral("Mentored by Exam-Qualified Teachers"));
    QVariantList faq;
    for (const FAQ &entry : course.faq.value_or(QList<FAQ>())) {
        // The badge is the one-based position padded to two digits. The size is read before the
        // entry is appended, so the first entry gets "01" and the tenth "10".
        faq.append(QVariantMap{{QStringLiteral("question"), entry.question},
                               {QStringLiteral("answer"), entry.answer},
                               {QStringLiteral("badge"), QStringLiteral("%1").arg(faq.size() + 1, 2, 10, QLatin1Char('0'))}});
    }
    map.insert(QStringLiteral("faq"), faq);
    return map;
}

// Rebuilds the rows on the first read after m_timeTableStale is set and returns the stored list
// otherwise. Code that replaces the course has to set the flag, or the old rows stay.
QVariantList NewBatchDetailsPageState::timeTable() const
{
    if (m_timeTableStale) {
        m_timeTable = buildTimeTable();
        m_timeTableStale = false;
    }
    return m_timeTable;
}

QVariantList NewBatchDetailsPageState::buildTimeTable() const
{
    QVariantList rows;
    if (!m_course) return rows;
    const QList<TimeSlot> timeSlots = courseTimeSlots(m_course->timeTableArray);
    // The argument is true for the first slot only, so the row at the top is built differently
    // from those after it.
    for (qsizetype i = 0; i < timeSlots.size(); ++i) rows.append(timeSlots[i].toRow(i == 0));
    return rows;
}

// A missing course, a missing text and a text of spaces all end in the same default sentence.
QString NewBatchDetailsPageState::timeTableEmptyText() const
{
    const QString text = m_course ? m_course->timeTableText.value_or(QString()).trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("Time Table not added yet") : text;
}

QVariantList NewBatchDetailsPageState::doubtGroups() const
{
    QVariantList rows;
    if (!m_course) return rows;
    // The theme is read once per call, so all rows of one list agree. Rows already handed out keep
    // the theme they were built with until the list is read again.
    const bool dark = ThemeSettings::instance().dark();
    for (const DoubtGroup &group : m_course->doubtGroupList()) rows.append(course_group_link::row(group, dark));
    return rows;
}

QVariantList NewBatchDetailsPageState::subCourses() const
{
    QVariantList rows;
    if (!m_course) return rows;
    // A validity of "6 months" becomes "6 months validity". Without one the text is empty, so the
    // suffix never stands alone.
    for (const SubCourse &sub : m_course->otherSubCourses()) {
        rows.append(QVariantMap{{QStringLiteral("id"), sub.id},
                                {QStringLiteral("title"), sub.title},
                                {QStringLiteral("banner"), sub.banner.value_or(QString())},
                                {QStringLiteral("validity"), sub.validity ? *sub.validity + QStringLiteral(" validity") : QString()}});
    }
    return rows;
}

// The return value tells the caller whether the link was opened. The failure message has already
// been shown when it is false.
bool NewBatchDetailsPageState::openGroup(const QString &link)
{
    if (course_group_link::open(link)) return true;
    ToastUtils::showToast(QStringLiteral("Couldn't open the doubt group link."));
    return false;
}

void NewBatchDetailsPageState::openSubCourse(const QString &courseId, const QString &title)
{
    if (courseId.trimmed().isEmpty()) return;
    appRouter().push(NewBatchDetailsRoute({.courseId = courseId, .courseName = title}));
}

void NewBatchDetailsPageState::openSupportChat() { appRouter().push(SupportChatRoute()); }

// Builds the card in layers: the faculty entry first, the catalogue's keys over it, then the
// fields with rules of their own. Later inserts replace earlier ones, so the order decides which
// source wins.
QVariantMap NewBatchDetailsPageState::mergedTeacher(const QVariantMap &faculty, const std::optional<CatalogueTeacher> &record)
{
    const auto blankOr = [](const std::optional<QString> &value) { return value ? value->trimmed() : QString(); };
    // The card reads what a teacher row of the catalogue reads (stars, the
    // review line, the exam categories); the course's own faculty entry
    // fills in only what the catalogue does not know.
    QVariantMap card = faculty;
    // A default teacher stands in for a missing record, so the card has the same catalogue keys in
    // both cases.
    const QVariantMap catalogue = record ? record->toVariant() : CatalogueTeacher{}.toVariant();
    // The id of the default teacher is skipped, because it would overwrite the faculty's own id.
    // With a real record its id is taken.
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it)
        if (it.key() != QStringLiteral("id") || record) card.insert(it.key(), it.value());
    const QString recordName = record ? record->name.trimmed() : QString();
    // A record name made only of spaces counts as missing, and the faculty's name is used instead.
    // The image below follows the same rule.
    card.insert(QStringLiteral("name"), !recordName.isEmpty() ? recordName : faculty.value(QStringLiteral("name")).toString().trimmed());
    const QString recordImage = record ? blankOr(record->imageUrl) : QString();
    card.insert(QStringLiteral("imageUrl"), !recordImage.isEmpty() ? recordImage : faculty.value(QStringLiteral("imageUrl")).toString().trimmed());
    // Designation and subject come from the record alone. Without one they are set to empty, even
    // if the faculty map carried values under these keys.
    card.insert(QStringLiteral("designation"), record ? blankOr(record->designation) : QString());
    card.insert(QStringLiteral("subject"), record ? blankOr(record->subject) : QString());
    card.insert(QStringLiteral("loaded"), true);
    return card;
}

// Answers through teacherLoaded, passing the trimmed id so that a receiver can match the answer to
// its request. With a blank id the signal is emitted before this method returns; otherwise it
// follows the catalogue lookup.
void NewBatchDetailsPageState::loadTeacher(const QVariantMap &faculty)
{
    const QString id = faculty.value(QStringLiteral("id")).toString().trimmed();
    if (id.isEmpty()) {
        emit teacherLoaded(id, mergedTeacher(faculty, std::nullopt));
        return;
    }
    // The values are passed as parameters and not captured, because a coroutine keeps its
    // parameters in its own frame, while the captures would go away with the temporary lambda at
    // the first suspension.
    [](NewBatchDetailsPageState *self, QString id, QVariantMap faculty) -> QCoro::Task<> {
        // Without the record the card falls back to the course's own teacher data.
        const auto record = co_await settle(self, CourseListViewModel::getInstance().getCatalogueTeacher(id, true));
        // self is touched only after ownerGone has been checked, since the page can be closed
        // during the wait. A lookup without a value and one that found no teacher both become
        // nullopt here.
        if (!record.ownerGone) emit self->teacherLoaded(id, mergedTeacher(faculty, record.value.value_or(std::nullopt)));
    }(this, id, faculty);
}
