#include "analytics/app_events_observer.h"

#include "analytics/app_events.h"

void AppEventsObserver::didPush(const RouteInfo &route, const RouteInfo *) { report(route); }

void AppEventsObserver::didPop(const RouteInfo &, const RouteInfo *previousRoute)
{
    if (previousRoute) report(*previousRoute);
}

void AppEventsObserver::report(const RouteInfo &route)
{
    // Dialogs, sheets and plain pages have no page data and are not screens.
    if (!route.fromRouteTable) return;
    if (route.path == m_lastPath) return;
    m_lastPath = route.path;
    AppEvents::screenView(route.path, route.name);
}

AppEventsObserver &appEventsObserver()
{
    static AppEventsObserver observer;
    return observer;
}
