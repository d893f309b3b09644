#pragma once

#include <QString>
#include <QtGlobal>

// What the router tells its observers (the request scope, breadcrumbs, app
// events, page observers) about one route.
struct RouteInfo {
    // The route record's name, or the screen's for a plain page.
    QString name;
    // Unique for the life of the process: the same page pushed twice gives two keys.
    quint64 key = 0;
    // Covers the whole screen; sheets, dialogs and menus do not.
    bool isPageRoute = true;
    // A page of the route table, carrying the router's page data (name and path).
    bool fromRouteTable = false;
    // The path the page matched; empty for routes that are not table pages.
    QString path;

    bool operator==(const RouteInfo &other) const = default;
};
