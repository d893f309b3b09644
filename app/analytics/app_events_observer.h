#pragma once

#include "core/router/route_observer.h"

// Records a screen view each time a page of the route table comes to the
// front: the pushed page, or the page a pop brings back. A page whose path
// is the one reported last is not reported again.
class AppEventsObserver : public RouteObserver {
public:
    void didPush(const RouteInfo &route, const RouteInfo *previousRoute) override;
    void didPop(const RouteInfo &route, const RouteInfo *previousRoute) override;

    const QString &lastPath() const { return m_lastPath; }
    // Tests: a new run of the program reports its first screen again.
    void reset() { m_lastPath.clear(); }

private:
    void report(const RouteInfo &route);

    QString m_lastPath;
};

// The application's one instance, registered with the root router.
AppEventsObserver &appEventsObserver();
