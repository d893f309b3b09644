/*
 * Keeps the student's courses in three lists, live, recorded and free, and derives from them what
 * the tab shows. The constructor shows the courses the catalogue already holds and then calls
 * refresh(), whose coroutine passes a non-empty answer to showItems(), the one place that replaces
 * the lists and settles the Paid or Free view. The getters build new variant lists on each read,
 * so a change reaches the page when coursesChanged() is emitted. Today's count is not stored here
 * but read from the profile view model.
 */
#include "screens/course_catalogue/my_courses_tab_state.h"

#include "screens/course_detail/new_batch_details_page_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"
#include "view_model/course_list_view_model.h"
#include "view_model/profile_view_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace my_courses_tab {

QVariantList variants(const QList<HomeCourseData> &courses)
{
    QVariantList out;
    for (const HomeCourseData &c : courses) out.append(c.toVariant());
    return out;
}

} // namespace my_courses_tab

MyCoursesTabState::MyCoursesTabState(QObject *parent) : QObject(parent)
{
    connect(&ProfileViewModel::getInstance(), &ProfileViewModel::todayClassCountsChanged, this,
            &MyCoursesTabState::todayCountChanged);
    // What the catalogue already holds shows before the request returns.
    const auto &held = CourseListViewModel::getInstance().myCoursesItems();
    if (held && !held->isEmpty()) showItems(*held);
    refresh();
}

MyCoursesTabState::~MyCoursesTabState()
{
    m_token.cancel(QStringLiteral("Request cancelled because the MyCoursesTab page was closed."));
}

QVariantList MyCoursesTabState::paidCourses() const { return my_courses_tab::variants(m_live + m_recorded); }

QVariantList MyCoursesTabState::freeCourses() const { return my_courses_tab::variants(m_free); }

QVariantList MyCoursesTabState::shownCourses() const
{
    // An empty free list falls back to the paid courses even if the Free view is chosen.
    return m_showFree && !m_free.isEmpty() ? freeCourses() : paidCourses();
}

QString MyCoursesTabState::emptyTitle() const
{
    return m_free.isEmpty() ? QStringLiteral("You haven't joined a course yet") : QStringLiteral("No paid courses yet");
}

bool MyCoursesTabState::watchHistoryAvailable() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("WatchHistoryRoute"));
}

bool MyCoursesTabState::ebooksAvailable() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("EbooksRoute"));
}

void MyCoursesTabState::showItems(const QList<MyCoursesListItem> &items)
{
    m_live.clear();
    m_recorded.clear();
    m_free.clear();
    if (!items.isEmpty()) {
        const MyCoursesListItem &first = items.first();
        m_live = first.liveCourses.value_or(QList<HomeCourseData>());
        m_recorded = first.recordedCourses.value_or(QList<HomeCourseData>());
        m_free = first.freeCourses;
    }
    // The order matters: an emptied free list first drops the Free view, then the automatic choice
    // is made, and only then is it marked as decided. With no paid and 2 free courses the first
    // answer opens Free; with 1 paid and 2 free it stays on Paid, and losing the paid course later
    // does not switch it.
    if (m_free.isEmpty()) m_showFree = false;
    if (!m_freeViewDecided && !m_free.isEmpty() && m_live.isEmpty() && m_recorded.isEmpty()) m_showFree = true;
    if (!m_free.isEmpty()) m_freeViewDecided = true;
    emit coursesChanged();
}

int MyCoursesTabState::gridColumns(qreal availableWidth)
{
    // Written as a negated test so that NaN also gives one column.
    if (!(availableWidth >= 720)) return 1;
    const qreal w = availableWidth - 48;
    // The smaller count wins, held between 1 and 6. At 1280, w is 1232, and ceil(1248 / 436) and
    // floor(1248 / 356) are both 3. At 720, w is 672, and 688 gives 2 and 1, so one column.
    const int byMinimum = int(std::ceil((w + 16) / 436));
    const int byMaximum = int(std::floor((w + 16) / 356));
    return std::clamp(std::min(byMinimum, byMaximum), 1, 6);
}

qreal MyCoursesTabState::topCardWidth(qreal availableWidth)
{
    // At 1000 this is 938 / 4 = 234.5; at 640 it is 144.5, which is under 150 and becomes 148.
    const qreal width = (availableWidth - 32 - 30) / 4;
    return std::isnan(width) || width < 150 ? 148 : width;
}

int MyCoursesTabState::todayCount() const
{
    const auto counts = ProfileViewModel::getInstance().todayClassCounts();
    return counts ? counts->total() : 0;
}

QString MyCoursesTabState::todayLabel(int count)
{
    if (count <= 0) return QStringLiteral("Today's classes");
    return QStringLiteral("Today's classes, ") + QString::number(count);
}

QString MyCoursesTabState::badgeText(int count)
{
    if (count <= 0) return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

void MyCoursesTabState::setLoading(bool loading)
{
    if (m_loading == loading) return;
    m_loading = loading;
    emit loadingChanged();
}

void MyCoursesTabState::refresh()
{
    // Not awaited: the badge follows the profile's counts when they arrive.
    ProfileViewModel::getInstance().refreshTodayClasses();
    setLoading(true);
    auto run = [](MyCoursesTabState *self, CancelToken token) -> QCoro::Task<> {
        const auto loaded = co_await settle(self, CourseListViewModel::getInstance().getMyCoursesData(token));
        if (loaded.failure) LoggingManager::logError(QStringLiteral("getMyCoursesData error"), loaded.failure);
        // The failure is logged even when the tab is gone, but self is used only after this check.
        if (loaded.ownerGone) co_return;
        // Three things are tested: a settled value, a list inside it, and a non-empty list;
        // otherwise the shown courses stay and only loading ends.
        if (loaded.value && *loaded.value && !(*loaded.value)->isEmpty()) self->showItems(**loaded.value);
        self->setLoading(false);
    };
    run(this, m_token);
}

void MyCoursesTabState::chooseFree(bool free)
{
    if (m_showFree == free) return;
    m_showFree = free;
    emit coursesChanged();
}

void MyCoursesTabState::openCourse(const QVariantMap &course, int position)
{
    const QString id = course.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) return;
    AppEvents::courseClick(id, QStringLiteral("MyCourses"), position);
    appRouter().pushNamed(QStringLiteral("NewBatchDetailsRoute"),
                          {{QStringLiteral("courseId"), id},
                           {QStringLiteral("courseName"), course.value(QStringLiteral("title")).toString()},
                           {QStringLiteral("initialTabIndex"), 1}});
}

// Tells the caller whether a page was pushed: an unknown id or a course without a certificate
// route gives false.
bool MyCoursesTabState::openCertificate(const QString &courseId)
{
    for (const QList<HomeCourseData> *list : {&m_live, &m_recorded, &m_free})
        for (const HomeCourseData &course : *list)
            if (course.id == courseId) {
                const auto route = NewBatchDetailsPageState::certificateRouteFor(course.id, course.title, course.certificate);
                if (!route) return false;
                // Not awaited: the list reloads when the student comes back.
                appRouter().push(*route);
                return true;
            }
    return false;
}

void MyCoursesTabState::ratingSaved(const QString &courseId, int rating)
{
    bool changed = false;
    // The search goes on after a match, so a course present in two lists is updated in both. Only
    // this tab's copies change, and the next showItems() replaces them.
    for (QList<HomeCourseData> *list : {&m_live, &m_recorded, &m_free})
        for (HomeCourseData &c : *list)
            if (c.id == courseId) {
                c.myRating = rating;
                changed = true;
            }
    if (changed) emit coursesChanged();
}

void MyCoursesTabState::openWatchHistory()
{
    if (watchHistoryAvailable()) appRouter().pushNamed(QStringLiteral("WatchHistoryRoute"));
}

void MyCoursesTabState::openEbooks()
{
    if (ebooksAvailable()) appRouter().pushNamed(QStringLiteral("EbooksRoute"), {{QStringLiteral("free"), false}});
}

#include "moc_my_courses_tab_state.cpp"
