#pragma once

#include <QString>
#include <QtGlobal>

// What the router tells its observers about one route: its name (the route
// record's name, or the screen's for a plain page), a key unique for the
// life of the process, and whether it covers the whole screen (sheets,
// dialogs and menus do not).
struct RouteInfo {
    QString name;
    quint64 key = 0;
    bool isPageRoute = true;

    bool operator==(const RouteInfo &other) const = default;
};
