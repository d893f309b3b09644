#include "screens/challenge_screen/challenge_route_actions.h"

#include "core/router/app_router.h"

namespace challenge_routes {

namespace {

bool onTop(quint64 pageKey)
{
    const AppRouter::Entry *top = appRouter().top();
    return top && (pageKey == 0 || top->info.key == pageKey);
}

} // namespace

bool isStartRoute(const QString &name)
{
    return name == QLatin1String("StartChallengeRoute") || name == QLatin1String("StartChallengeScreen");
}

bool popPage(quint64 pageKey)
{
    if (!onTop(pageKey)) return false;
    return appRouter().pop();
}

bool replacePage(quint64 pageKey, const PageRouteInfo &record)
{
    if (!onTop(pageKey)) return false;
    return appRouter().replace(record);
}

void popToStart()
{
    AppRouter &router = appRouter();
    while (router.canPop()) {
        const AppRouter::Entry *top = router.top();
        if (!top || isStartRoute(top->info.name)) return;
        // A pop asked for while the router tells of another change waits for
        // it: the top stays, and asking again would never end.
        if (!router.pop() || router.top() == top) return;
    }
}

} // namespace challenge_routes
