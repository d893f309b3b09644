/*
 * Follows a screen's place in the page stack and in nested tabs, and turns tab switches and page
 * closes into hook calls. placeIn() starts it: place() looks up the page and the tab host from the
 * element and passes them to updateDependencies(), which subscribes to the page and has listen()
 * connect to the tab routers on the way up. Later, onTabChanged() compares onActiveTab() with
 * m_wasActive, so a tab switch calls a hook only when the answer changes.
 */
#include "core/router/tab_on_screen.h"

#include "core/router/app_router.h"
#include "core/router/navigation_host.h"
#include "core/router/tabs_router.h"

#include <QQmlProperty>
#include <functional>

namespace {

const char *const kTabsRouterProperty = "zvTabsRouter";
const char *const kTabIndexProperty = "zvTabIndex";

} // namespace

TabOnScreen::~TabOnScreen() { dispose(); }

void TabOnScreen::placeIn(QObject *element)
{
    m_element = element;
    m_placeWatcher.reset();
    place();
}

void TabOnScreen::place()
{
    if (!m_element) return;
    QObject *tabHost = nullptr;
    // Starts at the element itself and stops at the nearest object with the property; outer tab
    // routers are reached later through parentRouter().
    for (QObject *object = m_element; object && !tabHost; object = enclosingObject(object))
        if (object->property(kTabsRouterProperty).isValid()) tabHost = object;
    std::optional<RouteInfo> page;
    if (const AppRouter::Entry *entry = appRouter().entry(pageKeyOf(m_element))) page = entry->info;
    TabsRouter *tabs = nullptr;
    QString routeName;
    if (tabHost) {
        tabs = qobject_cast<TabsRouter *>(tabHost->property(kTabsRouterProperty).value<QObject *>());
        if (tabs) routeName = tabs->tabInfo(tabHost->property(kTabIndexProperty).toInt()).name;
        // One watcher per placement: place() also runs from this watcher's own slot, where
        // replacing it would destroy it in mid-call.
        if (!m_placeWatcher) {
            auto *watcher = new TabPlaceWatcher([this] { place(); });
            for (const char *name : {kTabsRouterProperty, kTabIndexProperty})
                QQmlProperty(tabHost, QString::fromLatin1(name)).connectNotifySignal(watcher, SLOT(changed()));
            m_placeWatcher.reset(watcher);
        }
    }
    // Without a page entry, isPageRoute is false, which leaves the current subscription as it is.
    if (page) updateDependencies(*page, routeName, tabs);
    else updateDependencies(RouteInfo{.isPageRoute = false}, routeName, tabs);
}

void TabOnScreen::updateDependencies(const RouteInfo &containingRoute, const QString &routeName,
                                     RouterNode *nearestTabRouter)
{
    m_routeName = routeName;
    m_nearest = nearestTabRouter;
    if (containingRoute.isPageRoute && (!m_subscribedRoute || m_subscribedRoute->key != containingRoute.key)) {
        pageRouteObserver().unsubscribe(this);
        m_subscribedRoute = containingRoute;
        pageRouteObserver().subscribe(this, containingRoute);
    }

    QList<RouterNode *> routers;
    for (RouterNode *router = nearestTabRouter; router; router = router->parentRouter()) {
        if (router->isTabRouter()) routers.append(router);
        if (router->isRoot()) break;
    }
    bool same = routers.size() == m_tabRouters.size();
    for (qsizetype i = 0; same && i < routers.size(); ++i) same = routers.at(i) == m_tabRouters.at(i);
    // An unchanged chain keeps its connections and m_wasActive. A changed one takes a new starting
    // value below without calling a hook.
    if (same) return;
    listen(routers);
    m_wasActive = onActiveTab();
}

void TabOnScreen::listen(const QList<RouterNode *> &routers)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) QObject::disconnect(connection);
    m_connections.clear();
    m_tabRouters.clear();
    for (RouterNode *router : routers) {
        m_tabRouters.append(router);
        // The context object is the router while the lambda holds `this`, so the connection does
        // not end with the holder by itself; dispose() has to cut it.
        if (auto *tabs = qobject_cast<TabsRouter *>(router))
            m_connections.append(QObject::connect(tabs, &TabsRouter::activeIndexChanged, tabs,
                                                  [this] { onTabChanged(); }));
    }
}

bool TabOnScreen::onActiveTab() const
{
    QString current = m_routeName;
    for (RouterNode *router = m_nearest; router;) {
        if (router->isTabRouter()) {
            // The cast is unchecked, so isTabRouter() may be true only for TabsRouter objects.
            const auto *tabs = static_cast<const TabsRouter *>(router);
            if (tabs->activeName() != current) return false;
        }
        if (router->isRoot() || !router->parentRouter()) break;
        current = router->ownRouteName();
        router = router->parentRouter();
    }
    return true;
}

bool TabOnScreen::activeInNearestRouter() const
{
    const auto *tabs = qobject_cast<const TabsRouter *>(m_nearest.data());
    return !tabs || tabs->activeName() == m_routeName;
}

bool TabOnScreen::tabOnScreen() const
{
    if (!m_mounted || !m_subscribedRoute) return false;
    const AppRouter::Entry *top = appRouter().top();
    return top && top->info.key == m_subscribedRoute->key && onActiveTab();
}

void TabOnScreen::onTabChanged()
{
    if (!m_mounted) return;
    const bool active = onActiveTab();
    const std::optional<bool> was = m_wasActive;
    // Stored before the hooks run, so a hook that switches tabs again is compared with the new
    // state. An unset `was` counts as not shown.
    m_wasActive = active;
    if (active && was != true) onTabShown(false);
    else if (!active && was == true) onTabHidden();
}

void TabOnScreen::onUncovered()
{
    if (!m_mounted) return;
    if (onActiveTab()) onTabShown(true);
    else onPageClosedWhileHidden();
}

void TabOnScreen::onPopped()
{
    // Told once: a page closes once, whichever way it left the stack.
    pageRouteObserver().unsubscribe(this);
    onPageClosed();
}

// m_subscribedRoute stays set, so pageKey() still answers afterwards.
void TabOnScreen::dispose()
{
    m_placeWatcher.reset();
    pageRouteObserver().unsubscribe(this);
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) QObject::disconnect(connection);
    m_connections.clear();
    m_tabRouters.clear();
}

void ReloadAfterPageClosed::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed && !m_reloadPending) return;
    // Cleared before the reload, so a close reported during it can ask for another. Two closes
    // while hidden set the same flag and lead to one reload.
    m_reloadPending = false;
    reloadAfterPageClosed();
}

void ReloadAfterPageClosed::onPageClosedWhileHidden() { m_reloadPending = true; }

#include "moc_tab_on_screen.cpp"
