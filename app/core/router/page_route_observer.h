#pragma once

#include "core/router/route_observer.h"

#include <QHash>
#include <QList>

// A screen element that wants to know when its page route is covered or
// uncovered by another page route.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void onPushed() {}
    virtual void onCovered() {}
    virtual void onPopped() {}
    virtual void onUncovered() {}
};

// The one observer of page routes: subscribers of a page route hear when a
// page route directly above theirs is pushed or popped, and when their own
// route leaves the stack (`onPopped`, also for a route removed or replaced).
// Sheets, dialogs and menus make no notification.
class PageRouteObserver : public RouteObserver {
public:
    // Subscribing twice with the same route has no further effect.
    void subscribe(RouteAware *subscriber, const RouteInfo &route);
    void unsubscribe(RouteAware *subscriber);
    bool isSubscribed(RouteAware *subscriber, quint64 routeKey) const;

    void didPush(const RouteInfo &route, const RouteInfo *previous) override;
    void didPop(const RouteInfo &route, const RouteInfo *previous) override;
    void didRemove(const RouteInfo &route, const RouteInfo *previous) override;
    void didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute) override;

private:
    template <class F>
    void tell(quint64 routeKey, F &&call);

    QHash<quint64, QList<RouteAware *>> m_subscribers;
};

PageRouteObserver &pageRouteObserver();
