#pragma once

#include "network/route_info.h"

#include <QString>

// Navigation notifications the router sends to each registered observer.
// `previousRoute` (or `oldRoute`) is null when there is none.
class NavigationObserver {
public:
    virtual ~NavigationObserver() = default;
    virtual void didPush(const RouteInfo &route, const RouteInfo *previousRoute);
    virtual void didPop(const RouteInfo &route, const RouteInfo *previousRoute);
    virtual void didRemove(const RouteInfo &route, const RouteInfo *previousRoute);
    virtual void didReplace(const RouteInfo &newRoute, const RouteInfo *oldRoute);
    // From the tab routers: a tab's route was first shown, or the tab changed.
    virtual void didInitTabRoute(const RouteInfo &route, const RouteInfo *previousRoute);
    virtual void didChangeTabRoute(const RouteInfo &route, const RouteInfo *previousRoute);
};
