/*
 * Drives the real shell in a navigation host to test its course and home tabs, and the course and
 * learn pages opened by path on top of it. The fixture pushes the shell as the first page; the
 * tests then act through the shell, a router or a mouse click, let the host settle, and read items
 * back by object name. Three pieces of state must agree: the shell's tab, the active index of a
 * nested tab router, and the shared course list view model, whose reset discards the built
 * catalogue. Router, screen registry, theme and settings outlive a single test, so the fixture
 * resets them around it.
 */
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "network/api_manager.h"
#include "screens/home_screen/standalone/standalone_course_page.h"
#include "screens/main_screen_new/main_shell.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_list_view_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Positions in a section bar, which also form the number in a tile's object name, as in
// sectionTile2.
enum Tile { homeTile = 0, newCoursesTile = 1, testsTile = 2, booksTile = 3 };
// Indexes in the shell's own tab router, a separate numbering from the tiles: 3 is Courses here
// but the books tile above.
constexpr int coursesTab = 3;
constexpr int downloadsTab = 2;

// The real router and navigation host with the shell's screens, the shell
// opened as the first page.
class StandalonePages : public testing::Test {
protected:
    test_env::EnvOverrides env;
    void SetUp() override
    {
        // The shell's version check must fail at once, not wait on the network.
        env.set("ZOLVANI_API_HOST_URL", "http://127.0.0.1:9");
        // Settings must be read again after the override, or the earlier host address would stay
        // in use.
        Settings::reload();
        ScreenRegistry::instance().clear();
        app_entry::registerShellScreens();
        appRouter().resetForTest();
        // The host is created once the screens are registered and the router is reset, and before
        // the push whose page it has to show.
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", QSize(900, 700));
        ASSERT_TRUE(window->root);
        host = qobject_cast<QQuickItem *>(window->root);
        ASSERT_TRUE(appRouter().push(MainRouteNew()));
        settle();
        ASSERT_TRUE(current());
        // The state object is a child of the page, so it can be looked up only after settling has
        // brought the page up.
        shell = current()->findChild<MainShellState *>();
        ASSERT_TRUE(shell);
        ASSERT_TRUE(shell->tabsRouter()) << "the shell found its tab router";
    }
    void TearDown() override
    {
        // The window goes first, while the router and the registry its pages work with are still
        // filled. The host and shell pointers are dead from here on.
        window.reset();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        // The environment is restored before the reload, so that the next test starts from the
        // original values and not from the override.
        env.restore();
        Settings::reload();
    }

    // Until the stack has no transition running (one starts on the frame
    // after the push).
    void settle()
    {
        test_env::awaitFrames(1);
        (void)QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 2000);
        // Objects released with deleteLater are destroyed here explicitly, since processEvents
        // alone may leave them waiting. The tests that expect a QPointer to be null after settling
        // depend on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    int depth() const { return host->property("depth").toInt(); }

    QQuickItem *find(QQuickItem *below, const char *name) const
    {
        const auto found = findItems(below, QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem *coursesPage() const { return find(current(), "standaloneCoursePage"); }
    QQuickItem *courseTabs() const { return find(coursesPage(), "courseNestedHomeTab"); }
    TabsRouter *courseRouter() const { return shell->tabsRouter()->childRouterByName(QStringLiteral("StandaloneCourseRoute")); }
    QQuickItem *tile(int index) const
    {
        // The search starts at the courses bar because the home frame's tiles have the same object
        // names.
        QQuickItem *bar = find(coursesPage(), "coursesSectionBar");
        return bar ? find(bar, QStringLiteral("sectionTile%1").arg(index).toLatin1().constData()) : nullptr;
    }
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        // The click is a real mouse event at the item's centre in window coordinates, so an item
        // covered by another would not receive it.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void openCourses()
    {
        // Goes through the shell's navigation entry, which also chooses the course list; showTab
        // merely switches tabs. The tests rely on this difference.
        shell->selectNav(main_shell::courses);
        settle();
        ASSERT_EQ(shell->currentTab(), coursesTab);
        ASSERT_TRUE(courseTabs());
    }
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("standalone"), name));
    }

    test_env::Sandbox sandbox;
    std::unique_ptr<QmlWindow> window;
    // Both pointers are borrowed: the objects belong to the window's item tree and die with it.
    QQuickItem *host = nullptr;
    MainShellState *shell = nullptr;
};

} // namespace

TEST_F(StandalonePages, ShellCoursesTabOpensOnTheRequestedListUnderTheSectionBar)
{
    openCourses();
    EXPECT_TRUE(find(coursesPage(), "coursesSectionBar"));
    EXPECT_FALSE(find(coursesPage(), "coursesHeader")) << "no back header inside the shell";
    EXPECT_EQ(courseRouter()->activeIndex(), 1) << "all courses for a student without a course";
    // The view keeps an index of its own, which has to match the router's.
    EXPECT_EQ(courseTabs()->property("currentIndex").toInt(), 1);
    EXPECT_EQ(find(coursesPage(), "inAppPopupHost")->height(), 0);
    shot(QStringLiteral("courses_tab_light"));
}

TEST_F(StandalonePages, ResetWhileShownRebuildsAtOnceAtTheFirstList)
{
    openCourses();
    // List 5 is neither the list the tab opened on nor the one expected after the reset, so a 0
    // later proves that the router really went back.
    courseRouter()->setActiveIndex(5);
    // A QPointer turns null when its object is destroyed, which is how the test tells a rebuilt
    // catalogue from a reused one.
    QPointer<QQuickItem> before = courseTabs();

    CourseListViewModel::getInstance().resetCatalogue();
    settle();
    ASSERT_TRUE(courseTabs());
    EXPECT_TRUE(before.isNull()) << "the old catalogue was discarded";
    EXPECT_EQ(courseRouter()->activeIndex(), 0) << "the shell's courses page opens at its initial list";
}

TEST_F(StandalonePages, ResetOnLeavingRebuildsOnlyOnReturn)
{
    openCourses();
    QPointer<QQuickItem> before = courseTabs();
    shell->selectNav(main_shell::downloads); // leaving Courses resets the catalogue
    settle();
    EXPECT_EQ(shell->currentTab(), downloadsTab);
    EXPECT_TRUE(before.isNull());
    EXPECT_FALSE(courseTabs()) << "nothing is built while the tab is hidden";

    openCourses();
    EXPECT_TRUE(courseTabs());
    // Returning through the navigation entry gives list 1 again, whereas a reset while the page is
    // shown gives list 0.
    EXPECT_EQ(courseRouter()->activeIndex(), 1);
}

TEST_F(StandalonePages, SwitchingTabsWithoutResetKeepsTheCatalogue)
{
    openCourses();
    courseRouter()->setActiveIndex(4);
    QPointer<QQuickItem> before = courseTabs();
    // The generation is compared after the round trip: an equal number means that no reset took
    // place, and the pointer check then shows that the view was not rebuilt either.
    const int generation = CourseListViewModel::getInstance().catalogueGeneration();

    shell->showTab(downloadsTab);
    settle();
    shell->showTab(coursesTab);
    settle();
    EXPECT_EQ(CourseListViewModel::getInstance().catalogueGeneration(), generation);
    EXPECT_EQ(courseTabs(), before.data()) << "the same catalogue, with its state";
    EXPECT_EQ(courseRouter()->activeIndex(), 4);
}

TEST_F(StandalonePages, NewCoursesTileSelectsTheNewListAndIsHighlightedOnlyThere)
{
    openCourses();
    ASSERT_EQ(courseRouter()->activeIndex(), 1);
    // List 1 has no tile of its own in this bar, so none may be highlighted, although the new
    // courses tile also has the number 1. That tile stands for list 2.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tile(i)->property("current").toBool()) << i;

    tap(tile(newCoursesTile));
    EXPECT_EQ(courseRouter()->activeIndex(), 2);
    EXPECT_EQ(shell->currentTab(), coursesTab);
    EXPECT_TRUE(tile(newCoursesTile)->property("current").toBool());
    shot(QStringLiteral("courses_tab_new_light"));

    tap(tile(newCoursesTile)); // the highlighted tile does nothing
    EXPECT_EQ(courseRouter()->activeIndex(), 2);

    // The router is moved without a tap, so the highlight has to follow the active list and not
    // the last tile clicked.
    courseRouter()->setActiveIndex(3);
    settle();
    EXPECT_FALSE(tile(newCoursesTile)->property("current").toBool());
}

TEST_F(StandalonePages, TestsBooksAndHomeTilesMoveTheShellHome)
{
    struct Case {
        int tile;
        int homeSection;
    } cases[] = {{testsTile, 2}, {booksTile, 3}, {homeTile, 0}};
    for (const Case &c : cases) {
        // The previous round ended on the home tab, so Courses is opened afresh before each tap.
        openCourses();
        tap(tile(c.tile));
        EXPECT_EQ(shell->currentTab(), 0) << c.tile;
        EXPECT_EQ(shell->homeInnerTab(), c.homeSection) << c.tile;
        auto *frame = find(current(), "homeScreen");
        ASSERT_TRUE(frame);
        // This is the tile in the home frame, not the one tapped: the highlight must have arrived
        // in the other bar.
        auto *sectionTile = find(frame, QStringLiteral("sectionTile%1").arg(c.homeSection).toLatin1().constData());
        ASSERT_TRUE(sectionTile);
        EXPECT_EQ(sectionTile->property("current").toBool(), true) << c.tile;
    }
}

TEST_F(StandalonePages, StandaloneRouteShowsTheBackHeaderAndPops)
{
    // Both rounds use the same shell. The second can expect a depth of 2 because the first popped
    // its page again.
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/standalone-course")));
        settle();
        ASSERT_EQ(depth(), 2);
        QQuickItem *page = current();
        ASSERT_EQ(page->objectName(), QStringLiteral("standaloneCoursePage"));
        EXPECT_FALSE(find(page, "coursesSectionBar"));
        ASSERT_TRUE(find(page, "coursesHeader"));
        EXPECT_EQ(find(page, "coursesTitle")->property("text").toString(), QStringLiteral("Courses"));
        QQuickItem *tabs = find(page, "courseNestedHomeTab");
        ASSERT_TRUE(tabs);
        // The router is taken from the page itself, because the shell's router tree leads to the
        // lists inside the Courses tab.
        auto *ownRouter = tabs->property("tabsRouter").value<TabsRouter *>();
        ASSERT_TRUE(ownRouter) << "the page's own course-list router";
        EXPECT_NE(ownRouter, courseRouter());
        EXPECT_EQ(ownRouter->activeIndex(), 1) << "the route's default first list";
        EXPECT_EQ(ownRouter->count(), 11);
        shot(dark ? QStringLiteral("standalone_course_dark") : QStringLiteral("standalone_course_light"));

        tap(find(page, "coursesBack"));
        EXPECT_EQ(depth(), 1);
        EXPECT_EQ(current()->objectName(), QStringLiteral("mainScreenNew"));
    }
}

TEST_F(StandalonePages, LearnPageUnderItsTitleBar)
{
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/library"))) << "the old path leads to the learn page";
    settle();
    ASSERT_EQ(current()->objectName(), QStringLiteral("standaloneLearnPage"));
    EXPECT_EQ(find(current(), "zvHeaderTitle")->property("text").toString(), QStringLiteral("PYP PDF"));
    EXPECT_TRUE(find(current(), "learnScreen"));
    shot(QStringLiteral("standalone_learn_light"));
    // The shell is still below the learn page, so going back must leave a depth of 1.
    tap(find(current(), "zvBackButton"));
    EXPECT_EQ(depth(), 1);
}

namespace home_frame_test {
// Remembers the tabs the router reports, for the glass tier's slot (free in tests).
struct TabLog : RouteObserver {
    QStringList tabs;
    // Names are appended and never cleared, so the test asks whether a tab was reported, not
    // whether it came last.
    void didChangeTab(const RouteInfo &tab, const RouteInfo *) override { tabs.append(tab.name); }
};
} // namespace home_frame_test

TEST_F(StandalonePages, HomeFrameFollowsItsTabRouterBothWays)
{
    home_frame_test::TabLog log;
    RouteObserver *before = appRouter().observer(ObserverSlot::glassTier);
    appRouter().setObserver(ObserverSlot::glassTier, &log);
    TabsRouter *homeRouter = shell->tabsRouter()->childRouterByName(QStringLiteral("HomeRoute"));
    ASSERT_TRUE(homeRouter);
    QQuickItem *frame = find(current(), "homeScreen");
    ASSERT_TRUE(frame);
    QQuickItem *bar = find(frame, "sectionBar");
    ASSERT_TRUE(bar) << "the frame uses the section bar";
    EXPECT_TRUE(find(frame, "sectionBarBand")) << "inside the band of the highlighted tile";
    // Searches the home frame's bar, unlike the fixture's tile(), which looks in the courses page.
    auto frameTile = [&](int i) { return find(bar, QStringLiteral("sectionTile%1").arg(i).toLatin1().constData()); };

    // A tile moves the router, and the router's observers hear of it.
    tap(frameTile(testsTile));
    EXPECT_EQ(homeRouter->activeIndex(), 2);
    EXPECT_EQ(shell->homeInnerTab(), 2);
    EXPECT_TRUE(log.tabs.contains(QStringLiteral("ZvTestsRoute"))) << log.tabs.join(',').toStdString();
    EXPECT_TRUE(frameTile(testsTile)->property("current").toBool());

    // A link to a home section moves the frame.
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/main/home/learn")));
    settle();
    EXPECT_EQ(homeRouter->activeIndex(), 3);
    EXPECT_EQ(shell->homeInnerTab(), 3);
    EXPECT_TRUE(frameTile(booksTile)->property("current").toBool());
    EXPECT_TRUE(find(frame, "homeSection3")->isVisible());

    // The course lists highlight the shell's Courses entry and no tile.
    homeRouter->setActiveIndex(1);
    settle();
    EXPECT_EQ(shell->selectedNav(), int(main_shell::courses));
    // Home section 1 holds the course lists. Tile 1 shares that number but must stay unlit, so a
    // plain comparison of tile and section index would be wrong here.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(frameTile(i)->property("current").toBool()) << i;

    // The shell's reset brings the frame and the router back to the home page.
    shell->selectNav(main_shell::home);
    settle();
    EXPECT_EQ(homeRouter->activeIndex(), 0);
    EXPECT_TRUE(frameTile(0)->property("current").toBool());
    // The log goes out of scope with the test, so the slot gets its earlier observer back first.
    appRouter().setObserver(ObserverSlot::glassTier, before);
}
