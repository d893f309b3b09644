/*
 * Gives each navigation notification an empty default body, so that an observer overrides just the
 * steps it needs and the others do nothing.
 */
#include "analytics/navigation_observer.h"

void NavigationObserver::didPush(const RouteInfo &, const RouteInfo *) {}
void NavigationObserver::didPop(const RouteInfo &, const RouteInfo *) {}
void NavigationObserver::didRemove(const RouteInfo &, const RouteInfo *) {}
void NavigationObserver::didReplace(const RouteInfo &, const RouteInfo *) {}
void NavigationObserver::didInitTabRoute(const RouteInfo &, const RouteInfo *) {}
void NavigationObserver::didChangeTabRoute(const RouteInfo &, const RouteInfo *) {}
