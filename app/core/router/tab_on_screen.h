#pragma once

#include "core/router/page_route_observer.h"
#include "core/router/router_node.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Tells a holder that the tab host around it changed its router or index.
class TabPlaceWatcher : public QObject {
    Q_OBJECT
public:
    explicit TabPlaceWatcher(std::function<void()> changed) : m_changed(std::move(changed)) {}
public slots:
    void changed() { m_changed(); }

private:
    std::function<void()> m_changed;
};

// The page lifecycle of a screen, decided in its C++ state holder.
//
// A state holder declared in a screen's QML mixes in TabOnScreen (or
// ReloadAfterPageClosed), implements QQmlParserStatus and calls
// `placeIn(this)` from `componentComplete`. That finds the page route that
// holds it (the page the navigation host built, marked `zvRouteKey`) and,
// inside tabs, the nearest tab host (an item that declares `zvTabsRouter`
// and `zvTabIndex`, such as the Courses tab's tab loaders). From then on the
// holder hears, through the hooks below:
// - onTabShown(false): its tab became shown at every level of nesting;
// - onTabShown(true): a page opened over its page closed while it is shown;
// - onPageClosedWhileHidden: the same while its tab was hidden
//   (ReloadAfterPageClosed turns these into one reload when next shown);
// - onTabHidden: its tab stopped being shown;
// - onCovered: a page opened over its page (sheets and dialogs do not count);
// - onPageClosed: its own page left the stack. Whatever the page started (a
//   room, a player, a tracker) is released here, by the page's identity
//   (`pageKey`), so closing one page never stops what the next one started,
//   whatever order the pages are destroyed in.
// Screens do not repeat any of this in QML: no `visible` handlers that load,
// no comparisons of `AppRouter.depth`, no clean-up in `Component.onDestruction`.
class TabOnScreen : public RouteAware {
public:
    TabOnScreen() = default;
    TabOnScreen(const TabOnScreen &) = delete;
    TabOnScreen &operator=(const TabOnScreen &) = delete;
    ~TabOnScreen() override;

    // The dependency change: the page route that contains the screen, the
    // name of the route entry that built the screen, and the nearest tab
    // router above it (null when it is not inside one).
    void updateDependencies(const RouteInfo &containingRoute, const QString &routeName,
                            RouterNode *nearestTabRouter);
    // Finds the holder's page and tab from the element's ancestors (see
    // above) and follows a tab host whose router arrives later.
    void placeIn(QObject *element);
    void setMounted(bool mounted) { m_mounted = mounted; }
    bool mounted() const { return m_mounted; }

    bool onActiveTab() const;
    // Mounted, its page route is the topmost route, and its tab is shown.
    bool tabOnScreen() const;
    // The nearest tab router shows the holder's tab (outer routers aside).
    bool activeInNearestRouter() const;
    // The key of the page route that holds the screen; 0 before it is placed.
    quint64 pageKey() const { return m_subscribedRoute ? m_subscribedRoute->key : 0; }
    // The nearest tab router above the screen; null outside tabs.
    RouterNode *nearestTabRouter() const { return m_nearest; }

    virtual void onTabShown(bool afterPageClosed) { Q_UNUSED(afterPageClosed) }
    virtual void onPageClosedWhileHidden() {}
    virtual void onTabHidden() {}
    virtual void onPageClosed() {}
    void onUncovered() override;
    void onPopped() override;

    // Unsubscribes and stops listening to the tab routers.
    void dispose();

    const std::optional<RouteInfo> &subscribedRoute() const { return m_subscribedRoute; }

private:
    void onTabChanged();
    void listen(const QList<RouterNode *> &routers);
    void place();

    bool m_mounted = true;
    std::optional<RouteInfo> m_subscribedRoute;
    QString m_routeName;
    QPointer<RouterNode> m_nearest;
    QList<QPointer<RouterNode>> m_tabRouters;
    QList<QMetaObject::Connection> m_connections;
    std::optional<bool> m_wasActive;
    QPointer<QObject> m_element;
    std::unique_ptr<TabPlaceWatcher> m_placeWatcher;
};

// Turns "a page above the screen closed" into one reload: at once when the
// tab is shown, otherwise on the first later change that shows it.
class ReloadAfterPageClosed : public TabOnScreen {
public:
    void onTabShown(bool afterPageClosed) override;
    void onPageClosedWhileHidden() override;
    bool reloadPending() const { return m_reloadPending; }

protected:
    virtual void reloadAfterPageClosed() = 0;

private:
    bool m_reloadPending = false;
};
