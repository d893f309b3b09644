#pragma once

#include <QString>

// What the router tells its observers about one route.
struct RouteInfo {
    // The page name of a page of the route table; for other routes (dialogs,
    // sheets, plain pages) the route's own name, else the name of its type.
    QString name;
    // Tells apart two routes of the same name.
    quint64 key = 0;
    // A page of the route table, with the router's page data (name and path).
    bool isPageRoute = false;
    // The path the page matched; empty for routes that are not pages.
    QString path;
};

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
