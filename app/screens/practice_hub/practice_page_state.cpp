/*
 * Builds the practice page's header from the opener's index and title and the window width, and
 * follows the tabs router of the page's route. The setters store a value and signal; the header
 * getters work out their answer afresh from what is stored. A new route key goes through
 * refreshRouter, which swaps the watched router and records the active tab as visited.
 */
#include "screens/practice_hub/practice_page_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/custom_widgets/zolvani/zv_tests_mode.h"

PracticePageState::PracticePageState(QObject *parent) : QObject(parent) {}

void PracticePageState::setRouteKey(const QVariant &key)
{
    if (m_routeKey == key) return;
    m_routeKey = key;
    refreshRouter();
}

void PracticePageState::setInitialIndex(int index)
{
    if (m_index == index) return;
    m_index = index;
    emit headerChanged();
}

void PracticePageState::setTitle(const QString &title)
{
    if (m_title == title) return;
    m_title = title;
    emit headerChanged();
}

void PracticePageState::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_width, width)) return;
    m_width = width;
    emit headerChanged();
}

QString PracticePageState::headerTitleFor(int index, const QString &title)
{
    // The test-series and live-test headers name their view, whatever
    // title the opener passed.
    if (index == 2) return QStringLiteral("Test Series");
    if (index == 3) return QStringLiteral("Live Tests");
    return title;
}

QString PracticePageState::modeScreen() const
{
    if (m_index == 1) return QStringLiteral("pyq");
    if (m_index == 2) return QStringLiteral("series");
    return {};
}

bool PracticePageState::switchInHeader() const { return !modeScreen().isEmpty() && zvTestsModeInHeader(m_width); }

// For index 1 and 2 this is the exact opposite of switchInHeader, so the mode control shows in one
// place; for other indexes both are false.
bool PracticePageState::chipsUnderHeader() const { return !modeScreen().isEmpty() && !zvTestsModeInHeader(m_width); }

bool PracticePageState::journeyIconOnly() const { return zvJourneyPillIconOnly(m_width); }

QString PracticePageState::historyFilter() const
{
    if (m_index == 1) return QStringLiteral("pyq");
    if (m_index == 3) return QStringLiteral("live");
    if (m_index == 2) return QStringLiteral("series");
    return QStringLiteral("all");
}

void PracticePageState::openJourney() const
{
    // Index 0, like 2, falls through to testSeries.
    const JourneyScreenKind kind = m_index == 1   ? JourneyScreenKind::pyp
                                   : m_index == 3 ? JourneyScreenKind::live
                                                  : JourneyScreenKind::testSeries;
    appRouter().push(PracticeJourneyRoute({.kind = kind}));
}

void PracticePageState::refreshRouter()
{
    TabsRouter *router = appRouter().tabsRouter(m_routeKey.toULongLong());
    if (m_router != router) {
        // Without the disconnect, a router left behind but still alive would go on signalling tab
        // changes for this page.
        if (m_router) disconnect(m_router, nullptr, this, nullptr);
        m_router = router;
        if (router)
            connect(router, &TabsRouter::activeIndexChanged, this, [this] {
                markActiveVisited();
                emit tabsChanged();
            });
        emit routerChanged();
    }
    // Marked before tabsChanged goes out, so a view that reads visitedTabs on that signal already
    // finds the active tab in it.
    markActiveVisited();
    emit tabsChanged();
}

void PracticePageState::markActiveVisited()
{
    // A tab's view is made the first time it shows and kept from then on.
    const int active = activeTab();
    // With no router activeTab is -1, which must not enter the list.
    if (active >= 0 && !m_visited.contains(active)) m_visited << active;
}

QVariantMap PracticePageState::tabPage(int index) const
{
    if (!m_router || index < 0 || index >= m_router->count()) return {};
    return m_router->page(index);
}

#include "moc_practice_page_state.cpp"
