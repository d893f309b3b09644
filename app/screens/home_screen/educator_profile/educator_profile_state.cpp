/*
 * Drives an educator's page by joining the educator passed in with the catalogue's teacher record
 * and loading the courses under a search. Loading starts once, after QML has completed the object,
 * and the teacher and the courses are then fetched side by side. Search edits pass through a timer
 * into m_query, and each change of it starts a new course load. The header is merged on each read
 * rather than stored, so it improves when the teacher record arrives.
 */
#include "screens/home_screen/educator_profile/educator_profile_state.h"

#include "core/async/owned_task.h"
#include "network/failure_text.h"
#include "screens/course_catalogue/course_navigation.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include <QJSValue>

namespace {

// The text trimmed, or none when that leaves nothing.
std::optional<QString> present(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A missing value becomes an invalid QVariant, which keeps a missing count apart from a count of
// 0.
QVariant orNull(const std::optional<QString> &text) { return text ? QVariant(*text) : QVariant(); }
QVariant orNull(const std::optional<qint64> &number) { return number ? QVariant(*number) : QVariant(); }

} // namespace

EducatorProfileState::EducatorProfileState(QObject *parent) : QObject(parent) {}

EducatorProfileState::~EducatorProfileState()
{
    // Timer id 0 stands for no pending timer, here and in the search methods. Cancelling the token
    // ends interest in a course load still under way.
    if (m_debounce) HomeViewModel::getInstance().clock().cancel(m_debounce);
    if (m_token) m_token->cancel(QStringLiteral("Educator page closed"));
}

void EducatorProfileState::setEducatorArgument(const QVariant &educator)
{
    m_argument = educator;
    // A shared record is used as it is; any other valid value is read as a map below, and an
    // invalid one leaves the educator unchanged.
    if (const auto record = educator.value<std::shared_ptr<const EducatorsData>>()) setEducator(*record);
    else if (educator.isValid()) {
        // A record pushed by name from a screen: its variant form.
        const QVariantMap map = educator.metaType() == QMetaType::fromType<QJSValue>()
                                    ? educator.value<QJSValue>().toVariant().toMap()
                                    : educator.toMap();
        EducatorsData read;
        // An absent key and a null value both give none, while an empty string is kept as text.
        auto text = [&](const char *key) {
            const QVariant v = map.value(QLatin1String(key));
            return v.isNull() || !v.isValid() ? std::nullopt : std::optional<QString>(v.toString());
        };
        auto number = [&](const char *key) {
            const QVariant v = map.value(QLatin1String(key));
            return v.isNull() || !v.isValid() ? std::nullopt : std::optional<qint64>(v.toLongLong());
        };
        read.id = text("id");
        read.name = text("name");
        read.designation = text("designation");
        read.subject = text("subject");
        read.imageUrl = text("imageUrl");
        read.experience = text("experience");
        read.description = text("description");
        read.classes = number("classes");
        read.studyMaterial = number("studyMaterial");
        read.automatedTests = number("automatedTests");
        setEducator(read);
    }
    emit educatorChanged();
}

void EducatorProfileState::setEducator(const EducatorsData &educator)
{
    // Before completion the educator is only stored and componentComplete() starts the loads, so
    // setting the property in QML doesn't load too early.
    m_educator = educator;
    m_id = educator.id.value_or(QString()).trimmed();
    emit educatorChanged();
    emit changed();
    if (m_complete) start();
}

void EducatorProfileState::componentComplete()
{
    m_complete = true;
    placeIn(this);
    start();
}

void EducatorProfileState::start()
{
    // Both setEducator() and componentComplete() lead here, and this flag lets just the first call
    // through.
    if (m_started) return;
    m_started = true;
    if (m_id.isEmpty()) {
        // Nothing to ask the service: the header from the educator alone.
        m_teacherLoaded = true;
        // An empty list, unlike none, counts as loaded, so the page shows its empty text instead
        // of waiting.
        m_courses = QVariantList();
        emit changed();
        return;
    }
    // Neither load waits for the other, so the header and the courses may arrive in either order.
    auto teacher = loadTeacher();
    Q_UNUSED(teacher);
    loadCourses();
}

QCoro::Task<> EducatorProfileState::loadTeacher()
{
    const auto outcome = co_await settle(this, CourseListViewModel::getInstance().getCatalogueTeacher(m_id));
    if (outcome.ownerGone) co_return;
    // Any failure counts as no record: the header keeps the educator's.
    if (outcome.value) m_entry = *outcome.value;
    m_teacherLoaded = true;
    emit changed();
}

void EducatorProfileState::loadCourses()
{
    if (m_id.isEmpty()) return;
    // Cancelling alone isn't enough, as an answer may already be on its way; the generation raised
    // below catches that one. For example, if load 3 is running when load 4 starts, the answer to
    // 3 finds m_generation at 4 and is dropped.
    if (m_token) m_token->cancel(QStringLiteral("A newer search"));
    m_token = CancelToken();
    const int generation = ++m_generation;
    m_loading = true;
    // The old error goes, but m_courses stays, so a list already shown remains during the reload.
    m_error.clear();
    emit changed();
    auto running = runCourseLoad(generation, m_query, *m_token);
    Q_UNUSED(running);
}

// The parameters are taken by value because they must outlive the suspension: m_query and m_token
// may belong to a newer load by the time this one resumes.
QCoro::Task<> EducatorProfileState::runCourseLoad(int generation, QString query, CancelToken token)
{
    const auto outcome = co_await settle(
        this, CourseListViewModel::getInstance().getCatalogueTab(std::nullopt, token, query, std::nullopt, std::nullopt, m_id));
    // Only the newest load may change the page.
    if (outcome.ownerGone || generation != m_generation) co_return;
    if (outcome.failure) {
        // A cancelled request is not an error worth showing.
        if (token.isCancelled()) co_return;
        // With no list yet the failure takes the page as text; with a list on screen it goes to
        // the toast helper and the list stays.
        m_loading = false;
        if (!m_courses) m_error = failures::shownText(outcome.failure);
        else ToastUtils::handleErrors(outcome.failure, this);
        emit changed();
        co_return;
    }
    QVariantList courses;
    // An answer without a course list is treated as an empty one.
    for (const HomeCourseData &course : outcome.value->courses.value_or(QList<HomeCourseData>())) courses.append(course.toVariant());
    m_courses = courses;
    m_loading = false;
    emit changed();
}

void EducatorProfileState::searchChanged(const QString &text)
{
    Clock &clock = HomeViewModel::getInstance().clock();
    // The pending timer goes before any comparison, so going back to the applied text also drops
    // the edit in between. With "math" applied, typing "maths" and deleting the "s" within 400 ms
    // loads nothing.
    if (m_debounce) clock.cancel(m_debounce);
    m_debounce = 0;
    QString trimmed = text.trimmed();
    // A single character is searched as no text at all: with nothing applied it does nothing, and
    // after "math" it brings back the full list.
    if (trimmed.size() < minimumQuery) trimmed.clear();
    if (trimmed == m_query) return;
    // Emptying the field uses a delay of 0, but still goes through the clock, so the timer can be
    // cancelled like the others.
    m_debounce = clock.callLater(trimmed.isEmpty() ? 0 : debounceMs, this, [this, trimmed] {
        m_debounce = 0;
        applyQuery(trimmed);
    });
}

// Applies the empty search directly, without the clock. A pending edit is dropped even when no
// search is applied, so it can't fire after the field was cleared.
void EducatorProfileState::clearSearch()
{
    if (m_debounce) HomeViewModel::getInstance().clock().cancel(m_debounce);
    m_debounce = 0;
    if (m_query.isEmpty()) return;
    applyQuery(QString());
}

void EducatorProfileState::applyQuery(const QString &query)
{
    // Set before loadCourses(), which reads m_query for its request.
    m_query = query;
    emit changed();
    loadCourses();
}

// The applied search is kept, and an educator without an id has nothing to reload.
void EducatorProfileState::reloadAfterPageClosed()
{
    // Before the first list arrived the first load is still the one to wait for.
    if (m_courses && !m_id.isEmpty()) loadCourses();
}

void EducatorProfileState::openCourse(const QVariantMap &course, int position)
{
    course_navigation::openDetails(course, position, QStringLiteral("EducatorProfile"));
}

QString EducatorProfileState::title() const
{
    const QString name = mergedTeacher().name;
    return name.isEmpty() ? QStringLiteral("Teacher") : name;
}

// Each text is chosen on its own, and blank counts as missing: a catalogue name of "  " gives way
// to the educator's, while a filled subject from the same record is still used. The id is the one
// the loads use, not the record's.
CatalogueTeacher EducatorProfileState::mergedTeacher() const
{
    CatalogueTeacher merged;
    merged.id = m_id;
    const std::optional<CatalogueTeacher> &entry = m_entry;
    merged.name = present(entry ? std::optional<QString>(entry->name) : std::nullopt)
                      .value_or(present(m_educator.name).value_or(QString()));
    auto pick = [&](const std::optional<QString> &fromEntry, const std::optional<QString> &fromEducator) {
        if (const auto value = present(fromEntry)) return value;
        return present(fromEducator);
    };
    merged.imageUrl = pick(entry ? entry->imageUrl : std::nullopt, m_educator.imageUrl);
    merged.designation = pick(entry ? entry->designation : std::nullopt, m_educator.designation);
    merged.subject = pick(entry ? entry->subject : std::nullopt, m_educator.subject);
    // Rating, reviews, course count and categories come from the catalogue alone, so they keep
    // their defaults until the record is there.
    if (entry) {
        merged.rating = entry->rating;
        merged.reviewCount = entry->reviewCount;
        merged.coursesCount = entry->coursesCount;
        merged.mainCategories = entry->mainCategories;
    }
    return merged;
}

QVariantMap EducatorProfileState::details() const
{
    // The description falls back to an empty string, while the other values stay unset when
    // missing. The subject is the merged one, so it agrees with the header.
    return {{QStringLiteral("description"), m_educator.description.value_or(QString())},
            {QStringLiteral("experience"), orNull(m_educator.experience)},
            {QStringLiteral("classes"), orNull(m_educator.classes)},
            {QStringLiteral("studyMaterial"), orNull(m_educator.studyMaterial)},
            {QStringLiteral("tests"), orNull(m_educator.automatedTests)},
            {QStringLiteral("subject"), orNull(mergedTeacher().subject)}};
}

QString EducatorProfileState::emptyText() const
{
    // The wording follows the applied search, not the text being typed, so it fits the list it
    // stands in for.
    return m_query.isEmpty() ? QStringLiteral("No courses from this teacher yet") : QStringLiteral("No courses found");
}

#include "moc_educator_profile_state.cpp"
