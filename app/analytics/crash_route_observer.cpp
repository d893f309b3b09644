/*
 * Turns router notifications into breadcrumbs and, through makeCurrent(), into the current-screen
 * key. The breadcrumb is written first and for any route, while push, pop and replace move the key
 * only to a route of the route table. A dialog therefore leaves a trace, but the key still names
 * the page beneath it.
 */
#include "analytics/crash_route_observer.h"

#include "analytics/crash_context.h"
#include "utils/logging/logging_manager.h"

namespace {
const QString kNav = QStringLiteral("nav");
}

void CrashRouteObserver::didPush(const RouteInfo &route, const RouteInfo *)
{
    CrashReporter::breadcrumb(kNav, QStringLiteral("push ") + route.name);
    if (route.fromRouteTable) makeCurrent(route.name);
}

void CrashRouteObserver::didPop(const RouteInfo &route, const RouteInfo *previousRoute)
{
    CrashReporter::breadcrumb(kNav, QStringLiteral("pop ") + route.name);
    if (previousRoute && previousRoute->fromRouteTable) makeCurrent(previousRoute->name);
}

void CrashRouteObserver::didRemove(const RouteInfo &route, const RouteInfo *)
{
    // The key stays as it is: this step names no page that came to the front.
    CrashReporter::breadcrumb(kNav, QStringLiteral("remove ") + route.name);
}

void CrashRouteObserver::didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute)
{
    if (!newRoute) return;
    // An unknown old route is written as "?", as in "replace ? -> home".
    CrashReporter::breadcrumb(kNav, QStringLiteral("replace ") + (oldRoute ? oldRoute->name : QStringLiteral("?"))
                                        + QStringLiteral(" -> ") + newRoute->name);
    if (newRoute->fromRouteTable) makeCurrent(newRoute->name);
}

void CrashRouteObserver::didChangeTab(const RouteInfo &route, const RouteInfo *)
{
    CrashReporter::breadcrumb(kNav, QStringLiteral("tab ") + route.name);
    // Tabs skip the route-table check, so each tab change can move the key.
    makeCurrent(route.name);
}

void CrashRouteObserver::makeCurrent(const QString &name)
{
    // Avoids setting the key again when a step leads back to the same screen.
    if (name == m_current) return;
    m_current = name;
    CrashReporter::setKey(crash_keys::currentScreen, name);
}

CrashRouteObserver &crashRouteObserver()
{
    static CrashRouteObserver observer;
    return observer;
}
