#pragma once

#include <QString>

class PageRouteInfo;

// How the challenge pages leave: each acts only while its own page is the
// one on top, so a late tap never closes or replaces another page.
namespace challenge_routes {

// The route names of the challenge start screen, where "Back to home" stops.
bool isStartRoute(const QString &name);
bool popPage(quint64 pageKey);
bool replacePage(quint64 pageKey, const PageRouteInfo &record);
// Pops pages until the challenge start screen or the first page is on top.
void popToStart();

} // namespace challenge_routes
