/*
 * Gives the router tests a common base: a fixture that empties the one global router around each
 * test, and an observer that turns router events into lines of text. Several observers can write
 * to one log, which then shows the order of events across them.
 */
#pragma once

#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// Observers that write what they hear into one shared log.
class RecordingObserver : public RouteObserver {
public:
    // The log is borrowed and must outlive the observer. The slot name starts each line and so
    // tells the observers apart.
    RecordingObserver(QString slot, QStringList *log) : m_slot(std::move(slot)), m_log(log) {}
    void didPush(const RouteInfo &route, const RouteInfo *previous) override { add("push", route, previous); }
    void didPop(const RouteInfo &route, const RouteInfo *previous) override { add("pop", route, previous); }
    void didRemove(const RouteInfo &route, const RouteInfo *previous) override { add("remove", route, previous); }
    // The old route may be null and is then written as "?", but the new one must exist.
    // Replacements go to the log alone and add nothing to routes.
    void didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute) override
    {
        write(QStringLiteral("replace %1 -> %2").arg(oldRoute ? oldRoute->name : QStringLiteral("?"), newRoute->name));
    }
    void didChangeTab(const RouteInfo &tab, const RouteInfo *previous) override { add("tab", tab, previous); }

    QList<RouteInfo> routes;  // every route told, in order
    // Told each line as it is written (without the slot), as a screen hears
    // of a change and may act on it there and then.
    std::function<void(const QString &line)> onHeard;

private:
    // Writes lines such as "push HelpRoute over MainRouteNew", with "(modal)" after the name of a
    // route that is not a page and "-" when nothing was there before. The route is stored first,
    // so onHeard already finds it in routes.
    void add(const char *what, const RouteInfo &route, const RouteInfo *previous)
    {
        routes.append(route);
        write(QStringLiteral("%1 %2%3 over %4")
                  .arg(QLatin1String(what), route.name, route.isPageRoute ? QString() : QStringLiteral("(modal)"),
                       previous ? previous->name : QStringLiteral("-")));
    }
    void write(const QString &line)
    {
        // The line is logged before onHeard runs. If the callback changes the router again, the
        // lines from that change come after this one.
        m_log->append(m_slot + QLatin1Char(' ') + line);
        if (onHeard) onHeard(line);
    }
    QString m_slot;
    QStringList *m_log;
};

// The one router, emptied, with every route's screen registered.
class RouterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each route gets the same blank screen, so that a test can open any of them by name.
        for (const PageInfo *page : route_pages::all())
            ScreenRegistry::instance().registerScreen(page->name, QUrl(QStringLiteral("qrc:/blank.qml")));
        router().resetForTest();
    }
    void TearDown() override
    {
        // Observers made in a test body are already destroyed by now, so their slots are emptied
        // before the reset. The pageRoute slot is left as it is.
        for (std::size_t i = 0; i < kObserverSlotCount; ++i)
            if (ObserverSlot(i) != ObserverSlot::pageRoute) router().setObserver(ObserverSlot(i), nullptr);
        router().resetForTest();
        ScreenRegistry::instance().clear();
    }
    static AppRouter &router() { return appRouter(); }
    QStringList names() const
    {
        QStringList out;
        for (const AppRouter::Entry *entry : router().stack()) out.append(entry->info.name);
        return out;
    }
};
