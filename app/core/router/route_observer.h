#pragma once

#include "core/router/route_info.h"

#include <array>

// A navigation observer of the router. `previous` is the route below the one
// that was pushed, popped or removed (null when there is none).
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RouteInfo &, const RouteInfo *) {}
    virtual void didPop(const RouteInfo &, const RouteInfo *) {}
    virtual void didRemove(const RouteInfo &, const RouteInfo *) {}
    virtual void didReplace(const RouteInfo *, const RouteInfo *) {}
    // A tabs router made `tab` its shown child; `previous` is null when the
    // router has just been set up.
    virtual void didChangeTab(const RouteInfo &tab, const RouteInfo *previous)
    {
        Q_UNUSED(tab)
        Q_UNUSED(previous)
    }
};

// The observers of the root router, in the order they are told of every
// change. The request scope comes first so that a closed page's reads are
// cancelled before anyone else reacts to the close.
enum class ObserverSlot {
    requestScope,
    pageRoute,
    appEvents,
    crashRoute,
    glassTier,
    haptics,
};
inline constexpr std::size_t kObserverSlotCount = 6;
