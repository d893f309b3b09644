/*
 * Ties the courses page to the shell, to the router of its course lists and to the catalogue's
 * generation. A new route key or shell makes it look up the router again, and the highlighted tile
 * follows that router's active index. Catalogue resets and tab switches instead lead to one queued
 * check, which decides whether the content keys hold a generation or are empty.
 */
#include "screens/home_screen/standalone/standalone_course_page.h"

#include "core/router/app_router.h"
#include "core/router/tabs_router.h"
#include "screens/home_screen/home_frame.h"
#include "screens/main_screen_new/main_shell.h"
#include "view_model/course_list_view_model.h"

const QString StandaloneCoursePageState::routeName = QStringLiteral("StandaloneCourseRoute");

// m_keys reads m_built, so m_built must stay declared before it. The page starts with content for
// the current generation, whichever tab is shown.
StandaloneCoursePageState::StandaloneCoursePageState(QObject *parent)
    : QObject(parent), m_built(CourseListViewModel::getInstance().catalogueGeneration()), m_keys{m_built}
{
    connect(&CourseListViewModel::getInstance(), &CourseListViewModel::catalogueGenerationChanged, this,
            &StandaloneCoursePageState::scheduleContentCheck);
}

void StandaloneCoursePageState::setRouteKey(const QVariant &key)
{
    if (m_routeKey == key) return;
    m_routeKey = key;
    emit modeChanged();
    refreshRouter();
}

void StandaloneCoursePageState::setShellState(MainShellState *shell)
{
    if (m_shell == shell) return;
    // Without this a replaced shell would go on triggering checks and router lookups here.
    if (m_shell) disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    if (shell) {
        connect(shell, &MainShellState::currentTabChanged, this, &StandaloneCoursePageState::scheduleContentCheck);
        connect(shell, &MainShellState::tabsRouterChanged, this, &StandaloneCoursePageState::refreshRouter);
    }
    emit modeChanged();
    refreshRouter();
    scheduleContentCheck();
}

bool StandaloneCoursePageState::inShell() const
{
    const quint64 key = m_routeKey.toULongLong();
    // An unset or non-numeric key converts to 0. A key the root router has no entry for also
    // counts as being in the shell.
    return key == 0 || appRouter().entry(key) == nullptr;
}

int StandaloneCoursePageState::selectedTile() const
{
    return m_courseRouter && m_courseRouter->activeIndex() == newCoursesIndex ? int(HomeFrameState::newCourses) : -1;
}

bool StandaloneCoursePageState::coursesTabShown() const
{
    return m_shell && ShellTabs::routeFor(m_shell->currentTab()) == routeName;
}

void StandaloneCoursePageState::scheduleContentCheck()
{
    // Several signals before the queued call runs share one check.
    if (m_checkPending) return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &StandaloneCoursePageState::checkContent, Qt::QueuedConnection);
}

void StandaloneCoursePageState::checkContent()
{
    // Cleared first, so a change caused by the signal below can queue another check.
    m_checkPending = false;
    const int generation = CourseListViewModel::getInstance().catalogueGeneration();
    bool shown = true;
    if (m_built != generation) {
        // A stale catalogue is dropped at once, but built again only where the
        // student can see it, so that returning to the tab finds it fresh.
        shown = coursesTabShown();
        // m_built keeps the old number while the tab is hidden, which is how a later check still
        // sees the content as stale. Built for 3 with generation 4, a hidden tab gets no keys;
        // once shown, m_built becomes 4 and the keys are {4}.
        if (shown) m_built = generation;
    }
    const QVariantList keys = shown ? QVariantList{m_built} : QVariantList{};
    if (keys == m_keys) return;
    m_keys = keys;
    emit contentKeysChanged();
}

void StandaloneCoursePageState::refreshRouter()
{
    TabsRouter *router = nullptr;
    if (!inShell()) {
        router = appRouter().tabsRouter(m_routeKey.toULongLong());
    } else if (m_shell && m_shell->tabsRouter()) {
        router = m_shell->tabsRouter()->childRouterByName(routeName);
    }
    // The same router is left alone, which avoids connecting its signals twice.
    if (m_courseRouter == router) return;
    if (m_courseRouter) disconnect(m_courseRouter, nullptr, this, nullptr);
    m_courseRouter = router;
    if (router) {
        connect(router, &TabsRouter::activeIndexChanged, this, &StandaloneCoursePageState::selectedTileChanged);
        connect(router, &QObject::destroyed, this, &StandaloneCoursePageState::refreshRouter, Qt::QueuedConnection);
    }
    emit courseRouterChanged();
    // The tile is derived from the router, so a new router can change it without any index moving.
    emit selectedTileChanged();
}

void StandaloneCoursePageState::selectSection(int tile)
{
    // The highlighted tile does nothing. With no highlight selectedTile() is -1, so the new
    // courses tile works again.
    if (tile == selectedTile()) return;
    switch (tile) {
    case HomeFrameState::newCourses:
        // The shell stays on its Courses tab; only the course lists move.
        if (m_courseRouter) m_courseRouter->setActiveIndex(newCoursesIndex);
        return;
    case HomeFrameState::home:
        // The other three tiles are handed to the shell and do nothing without one.
        if (m_shell) m_shell->openHomeSection(0);
        return;
    case HomeFrameState::tests:
        if (m_shell) m_shell->openHomeSection(2);
        return;
    case HomeFrameState::books:
        if (m_shell) m_shell->openHomeSection(3);
        return;
    }
}

#include "moc_standalone_course_page.cpp"
