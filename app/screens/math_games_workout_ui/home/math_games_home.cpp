/*
 * Opens the speed-maths pages through the app router and unwinds the page stack to the home.
 */
#include "screens/math_games_workout_ui/home/math_games_home.h"

#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"

namespace math_games_home {

bool route() { return appRouter().push(MathGamesHomeRoute()); }

void popTo()
{
    AppRouter &router = appRouter();
    // A refused pop must end the loop, or it would meet the same top page forever.
    while (router.depth() > 1) {
        const AppRouter::Entry *top = router.topPage();
        if (!top || top->built.screen == QLatin1String("MathGamesHomeScreen")) return;
        if (!router.pop()) return;
    }
}

} // namespace math_games_home

void MathGamesHome::openPerformance() const { appRouter().pushNamed(QStringLiteral("PerformanceRoute")); }

void MathGamesHome::openSettings() const { appRouter().pushNamed(QStringLiteral("GameSettingsRoute")); }

#include "moc_math_games_home.cpp"
