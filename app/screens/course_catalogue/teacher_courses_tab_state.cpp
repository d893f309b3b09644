/*
 * Shows the list of teachers, narrowed by search and subject, and one opened teacher's courses.
 * Teacher reads and course searches go through run(), which lets only the newest of them take
 * effect: each returns an Applied function that changes the tab's state once the answer is
 * accepted. An opened teacher's plain course list takes another path, fetchCourses(), and is read
 * back from the shared catalogue when listsChanged fires. One query serves both lists, so opening,
 * closing or leaving resets it and reloads the teachers if it was set.
 */
#include "screens/course_catalogue/teacher_courses_tab_state.h"

#include "core/async/owned_task.h"
#include "network/failure_text.h"
#include "screens/course_catalogue/course_navigation.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <algorithm>


TeacherCoursesTabState::TeacherCoursesTabState(QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    // Typed text waits in m_pendingQuery until the timer fires, so m_query holds the query last
    // acted on.
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        m_query = m_pendingQuery;
        refreshForQuery();
    });
    // The open teacher's courses arrive through the shared catalogue.
    connect(&CourseListViewModel::getInstance(), &CourseListViewModel::listsChanged, this, &TeacherCoursesTabState::changed);
    loadTeachers();
}

TeacherCoursesTabState::~TeacherCoursesTabState()
{
    m_debounce.stop();
    if (m_token) m_token->cancel(QStringLiteral("Teachers tab closed"));
    m_lifetime.cancel(QStringLiteral("Teachers tab closed"));
}

QString TeacherCoursesTabState::summaryFor(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" teacher") : QStringLiteral(" teachers"))
           + QStringLiteral(" \u00B7 top rated first");
}

QVariantList TeacherCoursesTabState::teachers() const
{
    QVariantList out;
    if (m_data)
        for (const CatalogueTeacher &t : m_data->teachers) out.append(t.toVariant());
    return out;
}

QVariantList TeacherCoursesTabState::subjectChips() const
{
    if (!m_data || m_data->subjects.isEmpty()) return {};
    const auto chip = [](const QString &label, qint64 count, const QString &subject, bool selected) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("subject"), subject},
                           {QStringLiteral("selected"), selected}};
    };
    // Until a read without a subject has been applied there is no m_allCount, so the loaded list's
    // size stands in. With no subject picked, only this chip is selected.
    QVariantList out{chip(QStringLiteral("All"), m_allCount.value_or(int(m_data->teachers.size())), QString(), !m_subject)};
    for (const TeacherSubject &s : m_data->subjects) out.append(chip(s.name, s.count, s.name, m_subject == s.name));
    return out;
}

QString TeacherCoursesTabState::summary() const { return summaryFor(m_data ? int(m_data->teachers.size()) : 0); }

// An unset m_allCount does not equal 0, so this is true only after a read without a subject found
// no teachers.
bool TeacherCoursesTabState::showsNothingYet() const { return m_data && m_allCount == 0 && m_query.isEmpty(); }

QVariantMap TeacherCoursesTabState::openTeacher() const
{
    return m_openTeacher ? m_openTeacher->toVariant() : QVariantMap();
}

QString TeacherCoursesTabState::searchHint() const
{
    return m_openTeacher ? QStringLiteral("Search this teacher's courses") : QStringLiteral("Search teachers, subjects");
}

QVariant TeacherCoursesTabState::teacherCourses() const
{
    if (m_courseResults) return *m_courseResults;
    return CourseListViewModel::getInstance().lists().value(QStringLiteral("faculty"));
}

QString TeacherCoursesTabState::teacherCoursesEmptyText() const
{
    return m_courseResults ? QStringLiteral("No courses found") : QStringLiteral("No courses from this teacher yet");
}

void TeacherCoursesTabState::onTabHidden()
{
    // Hidden because the shell shows another of its tabs: the Courses tab
    // itself still shows this one when the student comes back.
    if (!activeInNearestRouter()) leaveTab();
}

// Leaves m_busy as it is: callers clear it, since the dropped task returns without doing so.
void TeacherCoursesTabState::cancelRunning()
{
    if (m_token) m_token->cancel(QStringLiteral("Teachers tab request replaced"));
    m_token.reset();
    // An answer already on its way is dropped too.
    ++m_generation;
}

void TeacherCoursesTabState::run(std::function<QCoro::Task<Applied>(CancelToken)> call)
{
    if (m_token) m_token->cancel(QStringLiteral("Teachers tab request replaced"));
    m_token = CancelToken();
    const quint64 generation = ++m_generation;
    m_busy = true;
    m_loadError.clear();
    emit changed();
    // The coroutine owns call for its whole run, and with it the query and ids captured by the
    // lambda it invokes, which the inner coroutine still reads after its waits.
    auto task = [](TeacherCoursesTabState *self, std::function<QCoro::Task<Applied>(CancelToken)> call,
                   CancelToken token, quint64 generation) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, call(token));
        // If request 5 is waiting when request 6 starts, answer 5 finds m_generation at 6 and
        // stops here, leaving m_busy to request 6.
        if (outcome.ownerGone || generation != self->m_generation) co_return;
        if (const std::exception_ptr failure = outcome.failure) {
            if (token.isCancelled()) co_return;
            self->m_busy = false;
            // With no teachers loaded the failure becomes the tab's error text; with a list
            // already held it is only a toast and the list stays.
            if (!self->m_data) self->m_loadError = failures::shownText(failure);
            else ToastUtils::handleErrors(failure, self);
            emit self->changed();
            co_return;
        }
        (*outcome.value)(*self);
        self->m_busy = false;
        emit self->changed();
    };
    task(this, std::move(call), *m_token, generation);
}

void TeacherCoursesTabState::loadTeachers()
{
    const QString query = m_query;
    const std::optional<QString> subject = m_subject;
    run([query, subject](CancelToken token) -> QCoro::Task<Applied> {
        auto pending = CourseListViewModel::getInstance().getFacultyCatalogue(token, query, subject);
        const FacultyCatalogueData data = co_await pending;
        Applied applied = [data, subject](TeacherCoursesTabState &tab) {
            tab.m_data = data;
            // A subject's read leaves the total alone: after 40 teachers under All, picking a
            // subject with 6 keeps 40 on the All chip while summary() counts 6.
            if (!subject) tab.m_allCount = int(data.teachers.size());
        };
        co_return applied;
    });
}

void TeacherCoursesTabState::searchCourses()
{
    if (!m_openTeacher) return;
    const QString query = m_query;
    const QString teacherId = m_openTeacher->id;
    run([query, teacherId](CancelToken token) -> QCoro::Task<Applied> {
        auto pending = CourseListViewModel::getInstance().getCatalogueTab(std::nullopt, token, query, std::nullopt,
                                                                          std::nullopt, teacherId);
        const FilteredCourseDataWrapper data = co_await pending;
        QVariantList courses;
        for (const HomeCourseData &c : data.courses.value_or(QList<HomeCourseData>())) courses.append(c.toVariant());
        Applied applied = [courses](TeacherCoursesTabState &tab) { tab.m_courseResults = courses; };
        co_return applied;
    });
}

void TeacherCoursesTabState::searchChanged(const QString &text)
{
    m_debounce.stop();
    QString trimmed = text.trimmed();
    // One character counts as no query, so cutting "math" down to "m" clears the search, with no
    // delay.
    if (trimmed.size() < 2) trimmed.clear();
    // The timer is already stopped, so returning to the current query drops a change that was
    // still waiting.
    if (trimmed == m_query) return;
    m_pendingQuery = trimmed;
    m_debounce.start(trimmed.isEmpty() ? 0 : debounceMs);
}

void TeacherCoursesTabState::clearSearch()
{
    m_debounce.stop();
    if (m_query.isEmpty()) return;
    m_query.clear();
    refreshForQuery();
}

void TeacherCoursesTabState::refreshForQuery()
{
    if (!m_openTeacher) {
        loadTeachers();
    } else if (!m_query.isEmpty()) {
        searchCourses();
    } else {
        // No request replaces the search here, so a late answer must be dropped or it would refill
        // the cleared results.
        cancelRunning();
        m_courseResults.reset();
        m_busy = false;
        emit changed();
    }
}

// Neither emits changed() nor reloads; callers do that, and note beforehand whether a query was
// set, because it is gone afterwards.
void TeacherCoursesTabState::resetSearch()
{
    m_debounce.stop();
    emit searchReset();
    m_query.clear();
    m_courseResults.reset();
}

void TeacherCoursesTabState::pickSubject(const QString &subject)
{
    // The All chip carries an empty subject, which becomes no subject.
    const std::optional<QString> picked = subject.isEmpty() ? std::nullopt : std::optional<QString>(subject);
    if (picked == m_subject) return;
    m_subject = picked;
    loadTeachers();
}

void TeacherCoursesTabState::open(const QString &teacherId)
{
    if (!m_data) return;
    const auto found = std::find_if(m_data->teachers.cbegin(), m_data->teachers.cend(),
                                    [&](const CatalogueTeacher &t) { return t.id == teacherId; });
    if (found == m_data->teachers.cend()) return;
    const bool hadQuery = !m_query.isEmpty();
    resetSearch();
    // A copy, so the opened teacher survives a reload that replaces m_data.
    m_openTeacher = *found;
    m_courseError.clear();
    emit changed();
    CourseListViewModel::getInstance().clearSelectedFacultyCourses();
    fetchCourses();
    // The list behind the teacher is the unsearched one.
    if (hadQuery) loadTeachers();
}

void TeacherCoursesTabState::close()
{
    if (!m_openTeacher) return;
    const bool hadQuery = !m_query.isEmpty();
    cancelRunning();
    resetSearch();
    m_openTeacher.reset();
    m_busy = false;
    emit changed();
    if (hadQuery) loadTeachers();
}

void TeacherCoursesTabState::fetchCourses()
{
    if (!m_openTeacher) return;
    if (!m_courseError.isEmpty()) {
        m_courseError.clear();
        emit changed();
    }
    // Works outside run(): it neither sets m_busy nor cancels a search, so both can proceed
    // together.
    auto task = [](TeacherCoursesTabState *self, QString teacherId) -> QCoro::Task<> {
        auto &vm = CourseListViewModel::getInstance();
        const auto loaded = co_await settle(self, vm.getFilteredCourses(true, {.facultyId = teacherId}));
        if (loaded.ownerGone || !loaded.failure) co_return;
        // With a list to show, a failure is a toast. Without one it becomes m_courseError, but
        // only if this teacher is still open, so teacher A's error text does not appear under
        // teacher B.
        const bool shown = !vm.lists().value(QStringLiteral("faculty")).isNull();
        if (shown) {
            ToastUtils::handleErrors(loaded.failure, self);
        } else if (self->m_openTeacher && self->m_openTeacher->id == teacherId) {
            self->m_courseError = failures::shownText(loaded.failure);
            emit self->changed();
        }
    };
    task(this, m_openTeacher->id);
}

void TeacherCoursesTabState::leaveTab()
{
    // Read before resetSearch() stops the timer: text still waiting counts as a filter too.
    const bool filtered = m_subject.has_value() || !m_query.isEmpty() || m_debounce.isActive();
    if (!m_openTeacher && !filtered) return;
    cancelRunning();
    resetSearch();
    m_subject.reset();
    m_openTeacher.reset();
    m_courseError.clear();
    m_busy = false;
    emit changed();
    // The student always comes back to the unfiltered list.
    if (filtered) loadTeachers();
}

// Both sources are read again when a query is set, because teacherCourses() prefers the search
// results over the catalogue's list.
void TeacherCoursesTabState::reloadAfterPageClosed()
{
    if (!m_openTeacher) return;
    fetchCourses();
    if (!m_query.isEmpty()) searchCourses();
}

void TeacherCoursesTabState::openCourse(const QVariantMap &course)
{
    course_navigation::openDetails(course, -1, QStringLiteral("TeacherCourses"));
}

#include "moc_teacher_courses_tab_state.cpp"
