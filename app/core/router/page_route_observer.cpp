#include "core/router/page_route_observer.h"

PageRouteObserver &pageRouteObserver()
{
    static PageRouteObserver observer;
    return observer;
}

void PageRouteObserver::subscribe(RouteAware *subscriber, const RouteInfo &route)
{
    if (!subscriber || !route.isPageRoute) return;
    QList<RouteAware *> &set = m_subscribers[route.key];
    if (set.contains(subscriber)) return;
    set.append(subscriber);
    subscriber->onPushed();
}

void PageRouteObserver::unsubscribe(RouteAware *subscriber)
{
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        it->removeAll(subscriber);
        it = it->isEmpty() ? m_subscribers.erase(it) : std::next(it);
    }
}

bool PageRouteObserver::isSubscribed(RouteAware *subscriber, quint64 routeKey) const
{
    return m_subscribers.value(routeKey).contains(subscriber);
}

template <class F>
void PageRouteObserver::tell(quint64 routeKey, F &&call)
{
    // A subscriber may unsubscribe others (or itself) while being told.
    const QList<RouteAware *> subscribers = m_subscribers.value(routeKey);
    for (RouteAware *subscriber : subscribers)
        if (isSubscribed(subscriber, routeKey)) call(*subscriber);
}

void PageRouteObserver::didPush(const RouteInfo &route, const RouteInfo *previous)
{
    if (route.isPageRoute && previous && previous->isPageRoute)
        tell(previous->key, [](RouteAware &s) { s.onCovered(); });
}

void PageRouteObserver::didPop(const RouteInfo &route, const RouteInfo *previous)
{
    if (!route.isPageRoute) return;
    if (previous && previous->isPageRoute) tell(previous->key, [](RouteAware &s) { s.onUncovered(); });
    // Also a page opened over a sheet (a link followed while it was up).
    tell(route.key, [](RouteAware &s) { s.onPopped(); });
}

// A page taken off the stack without a pop has closed all the same: what it
// started must end with it.
void PageRouteObserver::didRemove(const RouteInfo &route, const RouteInfo *previous)
{
    Q_UNUSED(previous)
    if (route.isPageRoute) tell(route.key, [](RouteAware &s) { s.onPopped(); });
}

void PageRouteObserver::didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute)
{
    Q_UNUSED(newRoute)
    if (oldRoute && oldRoute->isPageRoute) tell(oldRoute->key, [](RouteAware &s) { s.onPopped(); });
}
