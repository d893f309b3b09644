/*
 * Keeps a list of open page routes, each with the tokens of reads begun while it was last. Route
 * notifications add and erase entries; attach and detach add and remove tokens. Closing a page
 * cancels the tokens it still holds, which throwIfLeft turns into an exception. Nothing here
 * locks, so calls must not overlap across threads.
 */
#include "network/route_request_scope.h"

#include "network/http_client.h"

#include <algorithm>

RouteRequestScope &RouteRequestScope::instance()
{
    static RouteRequestScope scope;
    return scope;
}

void RouteRequestScope::didPush(const RouteInfo &route, const RouteInfo *) { track(route); }

void RouteRequestScope::didPop(const RouteInfo &route, const RouteInfo *) { close(route); }

void RouteRequestScope::didRemove(const RouteInfo &route, const RouteInfo *) { close(route); }

void RouteRequestScope::didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute)
{
    // Closing comes first: if both routes had the same key, the reverse order would erase the
    // entry just tracked.
    if (oldRoute) close(*oldRoute);
    if (newRoute) track(*newRoute);
}

void RouteRequestScope::track(const RouteInfo &route)
{
    if (!route.isPageRoute) return;
    const auto it = std::find_if(m_routes.begin(), m_routes.end(),
                                 [&](const Entry &e) { return e.key == route.key; });
    if (it != m_routes.end()) {
        // Tracked again: a fresh set, but the route keeps its place.
        it->name = route.name;
        it->tokens.clear();
        return;
    }
    m_routes.push_back(Entry{route.key, route.name, {}});
}

void RouteRequestScope::close(const RouteInfo &route)
{
    const auto it = std::find_if(m_routes.begin(), m_routes.end(),
                                 [&](const Entry &e) { return e.key == route.key; });
    if (it == m_routes.end()) return;
    const QList<CancelToken> tokens = std::move(it->tokens);
    const QString name = it->name;
    // Erased before any cancel, so code that a cancellation runs can call attach or detach without
    // disturbing the loop below.
    m_routes.erase(it);
    if (tokens.isEmpty()) return;
    const PageLeftCancellation reason{name};
    for (CancelToken token : tokens) token.cancel(reason);
}

std::optional<CancelToken> RouteRequestScope::attach()
{
    if (m_routes.empty()) return std::nullopt;
    CancelToken token;
    m_routes.back().tokens.append(token);
    return token;
}

void RouteRequestScope::detach(const CancelToken &token)
{
    // The token may belong to a page now covered by others, or to none if close already took it.
    for (Entry &entry : m_routes) {
        const qsizetype at = entry.tokens.indexOf(token);
        if (at >= 0) {
            entry.tokens.removeAt(at);
            return;
        }
    }
}

void RouteRequestScope::reset() { m_routes.clear(); }

int RouteRequestScope::openTokenCount(quint64 routeKey) const
{
    for (const Entry &entry : m_routes)
        if (entry.key == routeKey) return int(entry.tokens.size());
    return 0;
}

void RouteRead::throwIfLeft() const
{
    // Without a token, as when no page was open at construction, this never throws.
    if (m_token && m_token->isCancelled()) throw cancelledError(m_token->reason());
}
