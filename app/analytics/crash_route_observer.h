#pragma once

#include "core/router/route_observer.h"

#include <QString>

// Leaves a crash-report breadcrumb ("nav") for every navigation step and keeps
// the crash key of the current screen: the page a step brought to the front.
class CrashRouteObserver : public RouteObserver {
public:
    void didPush(const RouteInfo &route, const RouteInfo *previousRoute) override;
    void didPop(const RouteInfo &route, const RouteInfo *previousRoute) override;
    void didRemove(const RouteInfo &route, const RouteInfo *previousRoute) override;
    void didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute) override;
    void didChangeTab(const RouteInfo &tab, const RouteInfo *previous) override;

    const QString &currentScreen() const { return m_current; }

private:
    void makeCurrent(const QString &name);

    QString m_current;
};

// The application's one instance, registered with the root router.
CrashRouteObserver &crashRouteObserver();
