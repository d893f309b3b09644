#pragma once

#include "network/cancel_token.h"
#include "core/router/route_observer.h"

#include <QList>
#include <optional>
#include <vector>

// Ties reads to the page route that was on top when they started, and cancels
// a page's reads with a PageLeftCancellation when the page is closed. The
// router drives it through the four did* notifications (it is the first of the
// router's observers); the HTTP client calls attach and detach.
//
// Only page routes are tracked: a read started while a dialog or sheet is open
// belongs to the page under it. Routes are kept in the order in which they
// were first tracked; a read attaches to the last one still open.
class RouteRequestScope : public RouteObserver {
public:
    static RouteRequestScope &instance();

    void didPush(const RouteInfo &route, const RouteInfo *previous) override;
    void didPop(const RouteInfo &route, const RouteInfo *previous) override;
    void didRemove(const RouteInfo &route, const RouteInfo *previous) override;
    void didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute) override;

    // A new token tied to the most recently tracked open page route; none when
    // no page route is open.
    std::optional<CancelToken> attach();
    // Forgets the token of a request that has ended, whatever its outcome.
    void detach(const CancelToken &token);

    // Tests start from an empty scope.
    void reset();
    // Open tokens of a tracked route (tests and diagnostics).
    int openTokenCount(quint64 routeKey) const;

private:
    RouteRequestScope() = default;

    struct Entry {
        quint64 key;
        QString name;
        QList<CancelToken> tokens;
    };

    void track(const RouteInfo &route);
    void close(const RouteInfo &route);

    std::vector<Entry> m_routes;
};

// The page on top while some work of a read goes on after its answer came
// (its records made on a worker, a hop later): a page closed meanwhile ends
// that work as its requests end, with the page-left failure, rather than
// taking in what no page is left to show.
class RouteRead {
public:
    RouteRead() : m_token(RouteRequestScope::instance().attach()) {}
    ~RouteRead()
    {
        if (m_token) RouteRequestScope::instance().detach(*m_token);
    }
    RouteRead(const RouteRead &) = delete;
    RouteRead &operator=(const RouteRead &) = delete;

    // Throws the page-left failure once the page has closed.
    void throwIfLeft() const;

private:
    std::optional<CancelToken> m_token;
};
