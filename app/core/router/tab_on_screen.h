#pragma once

#include "core/router/page_route_observer.h"
#include "core/router/router_node.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <optional>

// Mixed into the state holder of a screen inside the nested tab routers:
// knows whether the screen's tab is shown at every level of nesting and
// calls onTabShown when it becomes shown or when a page closed over it.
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
    void setMounted(bool mounted) { m_mounted = mounted; }
    bool mounted() const { return m_mounted; }

    bool onActiveTab() const;
    // Mounted, its page route is the topmost route, and its tab is shown.
    bool tabOnScreen() const;

    virtual void onTabShown(bool afterPageClosed) { Q_UNUSED(afterPageClosed) }
    virtual void onPageClosedWhileHidden() {}
    void onUncovered() override;

    // Unsubscribes and stops listening to the tab routers.
    void dispose();

    const std::optional<RouteInfo> &subscribedRoute() const { return m_subscribedRoute; }

private:
    void onTabChanged();
    void listen(const QList<RouterNode *> &routers);

    bool m_mounted = true;
    std::optional<RouteInfo> m_subscribedRoute;
    QString m_routeName;
    QPointer<RouterNode> m_nearest;
    QList<QPointer<RouterNode>> m_tabRouters;
    QList<QMetaObject::Connection> m_connections;
    std::optional<bool> m_wasActive;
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
