#pragma once

#include <QString>
#include <QtGlobal>

// What the router tells its observers (the request scope, breadcrumbs, app
// events) about one route.
struct RouteInfo {
    // The route's name, or the name of the route's type when it has none (the
    // router fills it, since only it knows the type).
    QString name;
    // Unique per pushed route instance: the same page pushed twice gives two keys.
    quint64 key = 0;
    // A full page; dialogs, sheets, menus and other pop-ups are not.
    bool isPageRoute = true;
    // A page of the route table, carrying the router's page data (name and path).
    bool fromRouteTable = false;
    // The path the page matched; empty for routes that are not table pages.
    QString path;
};
