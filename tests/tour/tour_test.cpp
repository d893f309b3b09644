// The tour's shell: sign-in through the screens and sign-out from the profile
// tab, every entry of the bar and the home's sections, and the courses tab's
// tabs and shortcuts.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, SignsInWalksTheTabsAndSignsOut)
{
    // The student's first road, with the splash, the pages' entrances and
    // every other animation on.
    withMotion = true;
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntil(QStringLiteral("tests-tab"), lettered("ZV Tests"),
                         [&] { return requestsTo("GET", "/api/zv-tests/top-series") > 0; }));
    // The courses tab opens on the student's own courses.
    ASSERT_TRUE(tapUntil(QStringLiteral("courses-tab"), named("barEntry2"), [&] {
        return requestsTo("POST", "/api/courses/my-courses") > 0 && shows(lettered("My courses"));
    }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("my-courses"), lettered("My courses"), lettered("SSC Foundation 2026")));

    // Sign-out, from the profile tab: asked, confirmed, and the phone-number
    // screen again.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileScreen")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("log-out-button"), QPointF(240, 400), named("profileLogoutButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("log-out-asked"), named("profileLogoutButton"), named("zvConfirmPrimary")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("signed-out"), named("zvConfirmPrimary"), named("entry_input_field")));
}

TEST_F(Tour, TheBarsEntriesAndTheHomesSections)
{
    ASSERT_TRUE(signIn());
    // The home's sections: its courses are the courses tab's, the others
    // show in place.
    for (const auto &[tile, section] :
         {std::pair{"sectionTile1", "standaloneCoursePage"}, {"sectionTile0", "homeBanners"},
          {"sectionTile2", "zvTestsScreen"}, {"sectionTile3", "homeSection3"}, {"sectionTile0", "homeBanners"}})
        ASSERT_TRUE(showsInPlace(QString::fromUtf8(tile), named(tile), section));

    // Every entry of the bar leads to its tab.
    for (const auto &[entry, screen] :
         {std::pair{"barEntry5", "globalSearchScreen"}, {"barEntry3", "downloadsScreen"},
          {"barEntry2", "standaloneCoursePage"}, {"barEntry6", "profileScreen"}, {"barEntry0", "homeScreen"}}) {
        const Target shown = QString::fromUtf8(screen).endsWith(QLatin1String("Route")) ? lettered(screen) : named(screen);
        ASSERT_TRUE(tapUntilShown(QString::fromUtf8(entry), named(entry), shown));
    }
}

TEST_F(Tour, TheCoursesTabsAndShortcuts)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntil(QStringLiteral("courses-tab"), named("barEntry2"), [&] {
        return requestsTo("POST", "/api/courses/my-courses") > 0 && shows(named("myCoursesTab"));
    }));
    // The student's own shortcuts: today's classes, watch history and ebooks.
    for (const char *shortcut : {"myCoursesShortcut_today", "myCoursesShortcut_history", "myCoursesShortcut_ebooks"}) {
        ASSERT_TRUE(opensAScreen(QString::fromUtf8(shortcut), named(shortcut)));
        ASSERT_TRUE(tapUntilShown(QStringLiteral("courses-again"), named("barEntry2"), named("myCoursesTab")));
    }
    // Each tab of the catalogue shows its courses, the strip following the
    // chosen tab.
    for (const auto &[tab, content] :
         {std::pair{"courseTab1", "courseCatalogueTab1"}, {"courseTab10", "courseCatalogueTab10"},
          {"courseTab2", "courseCatalogueTab2"}, {"courseTab8", "teacherCoursesTab"}, {"courseTab6", "courseCatalogueTab6"},
          {"courseTab3", "courseCatalogueTab3"}, {"courseTab4", "courseCatalogueTab4"}, {"courseTab7", "courseCatalogueTab7"},
          {"courseTab5", "courseCatalogueTab5"}})
        ASSERT_TRUE(showsInPlace(QString::fromUtf8(tab), named(tab), content));
}

} // namespace tour_test
