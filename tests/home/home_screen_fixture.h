/*
 * Puts the home page's shared singletons into a known state around each test. SetUp starts the
 * network base first, points its service at the sample folder, hands repository and view model one
 * clock, then clears view models and stored keys. TearDown runs the other way round and leaves the
 * network base for last.
 */
#pragma once

// The home page's screens against the sample world, on the home's own
// clock, with nothing cached from an earlier case.
#include "../design/qml_support.h"
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "repository/home_repository.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "support/test_paths.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

namespace home_screen_fixture {

class HomeScreenTest : public network_test::NetworkTest {
protected:
    ManualClock clock{QDateTime::currentDateTimeUtc()};

    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        HomeRepository::getInstance().setClock(&clock);
        HomeViewModel::getInstance().setClock(&clock);
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        // A stored value outlives a single test, so both keys are written with no value here,
        // before a case builds a screen.
        SharedPreferenceManager().setString(HomeRepository::bannersCacheKey, std::nullopt);
        SharedPreferenceManager().setString(HomeViewModel::quickShortcutPicksKey, std::nullopt);
        ThemeSettings::instance().setReduceMotion(false);
    }
    void TearDown() override
    {
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        HomeViewModel::getInstance().reset();
        // The clock is a member of this fixture and dies with it, so neither singleton may keep
        // the pointer past this point.
        HomeViewModel::getInstance().setClock(nullptr);
        HomeRepository::getInstance().setClock(nullptr);
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }

    // The banner cover flow's state, once the home has built its carousel.
    static HomeBannerCarouselState *carouselOf(const QmlWindow &w)
    {
        // value(0) gives null when no item has that name, so callers get a null pointer if the
        // carousel has not been built.
        QQuickItem *view = w.items(QStringLiteral("homeBanners")).value(0);
        return view ? view->property("carousel").value<HomeBannerCarouselState *>() : nullptr;
    }
};

} // namespace home_screen_fixture
