#pragma once

#include <QString>
#include <QtGlobal>

// What the router tells the request scope about a route. `name` is the route's
// name, or the name of the route's type when the route has none (the router
// fills it, since only it knows the type). `key` is unique per pushed route
// instance: the same page pushed twice gives two keys. Dialogs, sheets and
// other pop-up routes have `isPageRoute` false.
struct RouteInfo {
    QString name;
    quint64 key = 0;
    bool isPageRoute = true;
};
