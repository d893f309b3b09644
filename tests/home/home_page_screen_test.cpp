// The home page's lazy sections and its banner carousel in real QML screens
// offscreen: the nearness rule, the carousel that moves only while it is on
// screen in a shown tab, and grabs of the banners at three widths, light
// and dark, with the sample world's home answers.
#include "../design/qml_support.h"
#include "home_screen_fixture.h"
#include "model/home/home_quick_shortcut.h"
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "repository/home_repository.h"

#include <QSignalSpy>
#include "screens/home_screen/nested_tabs/home_tab/free_for_you.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"
#include "screens/home_screen/nested_tabs/home_tab/home_page_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_watch_history.h"
#include "utils/brand/brand_settings.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "screens/home_screen/section_bar/section_bar_rules.h"
#include "utils/custom_widgets/floating_bottom_nav_bar/nav_bar.h"
#include "support/grabs.h"
#include "support/window_leaves.h"
#include "support/markup_probe.h"
#include "support/qml_warnings.h"
#include "support/quick_input.h"
#include "support/recording_launcher.h"
#include "support/test_paths.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include "core/async/next_signal.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QGuiApplication>
#include <QStyleHints>
#include <QSet>
#include <QTest>

namespace home_page_screen_test {

// The home page's sections hang below its repeater only in the item tree.
template <typename T = QQuickItem>
T *itemNamed(const QmlWindow &w, const QString &name)
{
    // `value(0)` yields null when no item carries the name, and `qobject_cast` passes null on and
    // also gives null for an item of another type. A caller therefore gets null both for a missing
    // item and for a wrong `T`, and has to check before dereferencing. When several items share
    // the name, the first one found is taken.
    return qobject_cast<T *>(w.items(name).value(0));
}

// Every route sits under the glass host, which draws glass for the chosen
// theme; the home's snippets do too, so their dark grabs show what the
// program shows.
QByteArray onGlassHost(const char *body)
{
    // The body is pasted into the Rectangle, so `parent` in a snippet means that Rectangle, and
    // the two closing braces added at the end belong to the Rectangle and the host. A body must
    // balance its own braces. Both imports are already there, so a body begins directly with its
    // item.
    return QByteArrayLiteral("import QtQuick\nimport Zolvani\nGlassQualityHost { dark: AppColors.dark; pageColor: AppColors.surface; "
                             "Rectangle { color: AppColors.surface; ") + body + " } }";
}

TEST(HomeLoadWhenNear, TheNearnessRule)
{
    // The limit is the viewport plus the given fraction of it, and the limit itself counts as
    // near. For 800 and 0.3 that is 800 + 240 = 1040, so 1040 is near and 1041 is not; for 0.6 it
    // is 800 + 480 = 1280. There is no lower limit, so a negative top is near as well.
    struct Case { double top, viewport, fraction; bool near; };
    const Case cases[] = {
        {1040, 800, 0.3, true}, {1041, 800, 0.3, false}, {0, 800, 0.3, true},
        // Already scrolled past.
        {-2000, 800, 0.3, true},
        {1280, 800, 0.6, true}, {1281, 800, 0.6, false},
    };
    // The rows run in one test, so each failure prints its top and viewport to tell which row
    // broke. `EXPECT_EQ` rather than an assertion lets the remaining rows run.
    for (const Case &c : cases)
        EXPECT_EQ(HomeLoadWhenNear::isNear(c.top, c.viewport, c.fraction), c.near) << c.top << " in " << c.viewport;
}

TEST(HomePage, KeysScrollThePage)
{
    // An arrow moves 60 and a page key moves the view less 40, here 760, so a strip of the old
    // page stays in view. Results are held between 0 and 2,200: Page Down from 2,000 would reach
    // 2,760 and stops at 2,200, and Page Up from 500 would reach -260 and stops at 0. A key that
    // does not scroll gives back the position it was handed.
    struct Case { int key; double from, to; };
    // A view 800 high over 3,000 of content: it scrolls from 0 to 2,200.
    const Case cases[] = {
        {Qt::Key_Down, 0, 60}, {Qt::Key_Up, 0, 0}, {Qt::Key_Up, 100, 40}, {Qt::Key_PageDown, 0, 760},
        {Qt::Key_PageDown, 2000, 2200}, {Qt::Key_PageUp, 500, 0}, {Qt::Key_End, 10, 2200}, {Qt::Key_Home, 900, 0},
        {Qt::Key_A, 900, 900},
    };
    for (const Case &c : cases) EXPECT_EQ(HomePageState::scrolledTo(c.key, c.from, 800, 3000), c.to) << c.key << " from " << c.from;
    // The furthest scroll here would be 500 - 800 = -300. It has to count as 0, or End would push
    // a short page down from the top of its view.
    EXPECT_EQ(HomePageState::scrolledTo(Qt::Key_End, 0, 800, 500), 0) << "content shorter than the view";
}

TEST(OnScreenTickerMode, OnePixelInViewIsOnScreen)
{
    // The fraction is the part of the item inside the viewport divided by the item's own height.
    // With top -99 and height 100 one pixel is left, 1 / 100 = 0.01; an item that merely touches
    // an edge, at -100 or at 800, gives 0. An item taller than the view cannot reach 1: from -50
    // with height 1,000 it fills all 800 pixels, which is 0.8.
    struct Case { double top, height, viewport, fraction; };
    for (const Case &c : {Case{-100, 100, 800, 0}, Case{-99, 100, 800, 0.01}, Case{799, 100, 800, 0.01},
                          Case{800, 100, 800, 0}, Case{100, 100, 800, 1}, Case{-50, 1000, 800, 0.8}})
        EXPECT_NEAR(OnScreenTickerMode::visibleFraction(c.top, c.height, c.viewport), c.fraction, 1e-9) << c.top;
}

// A load the test lets finish.
struct Gate : QObject {
    // Counts the starts, not the completions, so a load that is still suspended already shows up
    // here.
    int runs = 0;
    QCoro::Task<> run()
    {
        // The count goes up before the coroutine suspends, so a test can see that the load began
        // while it is still pending.
        ++runs;
        // Suspends until this object's name changes. Qt emits `objectNameChanged` only when the
        // new name differs from the old one, so finishing the load takes a name the gate does not
        // have yet. A gate that is never renamed stands for a load that never ends.
        co_await nextSignal(this, &QObject::objectNameChanged);
    }
};

TEST(HomeLoadWhenNear, LoadsWhenScrollingBringsItNear)
{
    test_env::QmlWarnings warnings;
    // The gates are declared before the loads, and the loads before the window, because each later
    // object refers to an earlier one. Locals are destroyed in reverse order, so the window goes
    // first and no load is left calling into a gate that is gone.
    Gate first, second;
    HomeSectionLoad firstLoad([&] { return first.run(); });
    HomeSectionLoad secondLoad([&] { return second.run(); });
    // Two sections one pixel apart: the first starts 1,040 below the top of
    // an 800 high view, the second 1,041.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Flickable {
            id: view
            property HomeSectionLoad firstLoad
            property HomeSectionLoad secondLoad
            contentHeight: 4000
            Column {
                width: view.width
                Item { width: 1; height: 1040 }
                HomeLoadWhenNear { objectName: "first"; width: 10; height: 1; load: view.firstLoad }
                HomeLoadWhenNear { objectName: "second"; width: 10; height: 1; load: view.secondLoad }
            }
        })", QSize(400, 800));
    // The loads come from C++, so they can be handed over only once the QML root exists. Until
    // then both properties are null; the `load:` bindings in the two sections pick the objects up
    // when the properties change.
    w.root->setProperty("firstLoad", QVariant::fromValue(&firstLoad));
    w.root->setProperty("secondLoad", QVariant::fromValue(&secondLoad));
    auto *a = w.find<HomeLoadWhenNear>("first");
    auto *b = w.find<HomeLoadWhenNear>("second");
    ASSERT_TRUE(a && b);

    // With a view of 800 the default limit lies at 1040, as the first section's top does. Waiting
    // for the first to trigger and then settling gives the second its chance to trigger wrongly;
    // checked any earlier, the expectation that it did not would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->triggered(); }, 20000));
    qml_scene::settle();
    EXPECT_FALSE(b->triggered());
    EXPECT_EQ(second.runs, 0);
    // The skeleton stays while the load runs.
    EXPECT_FALSE(a->loaded());

    w.root->setProperty("contentY", 1);
    // Scrolling by a single pixel moves the second section's top from 1041 to 1040, which is just
    // within the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->triggered(); }, 20000));
    // Renaming the gate lets the first load's coroutine run to its end. The second gate is never
    // renamed, which is why its section is still expected to be unloaded at the end of the test.
    first.setObjectName("done");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->loaded(); }, 20000));

    // Once only, however much the student scrolls afterwards.
    w.root->setProperty("contentY", 2000);
    // Settling after each jump lets the nearness check run at both positions. Without it the two
    // moves could collapse into one and a second trigger on the way back would go unseen.
    qml_scene::settle();
    w.root->setProperty("contentY", 0);
    qml_scene::settle();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_FALSE(b->loaded()) << "a load that never completes keeps the skeleton";
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// The home page against the sample world.
using HomePageScreen = home_screen_fixture::HomeScreenTest;

// A minimised or hidden window shows nothing: no timer of the home runs
// there, and the carousel moves again once the window is back.
TEST_F(HomePageScreen, NothingOfTheHomeTicksWhileTheWindowIsMinimisedOrHidden)
{
    // The home screen is itself the root here, so the window is the only thing that can hide it.
    // Hiding it through a parent tab is covered by another test.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        NestedHomeScreen {}
        )", QSize(480, 800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 60000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    // Autoplay has to be running before the window leaves. Otherwise the checks for a stopped
    // carousel would pass without anything having been stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->autoPlaying(); }, 60000));
    // Each entry holds a pointer to a window method, called through `->*`, and the words for it
    // that go into the failure messages. A further way for a window to leave the screen is added
    // to that list and not here.
    for (const auto &way : test_env::windowLeaves) {
        (w.window.get()->*way.leave)();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !carousel->tickersEnabled(); }, 60000)) << way.how;
        // Zero pending timers on the test's clock is stronger than a carousel that does not move:
        // a timer that still fired and did nothing would also fail here. The check comes after the
        // tickers have been seen to stop, because the window's state reaches the page through
        // events.
        EXPECT_EQ(clock.pendingCount(), 0) << way.how;
        // `showNormal` undoes both a minimised and a hidden state, so one call restores the window
        // after each entry, and the next round starts from a playing carousel.
        w.window->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return carousel->autoPlaying(); }, 60000)) << "back after " << way.how;
    }
}

// A turn only moves the cards: a place is handed another banner (its
// picture and bar made and drawn again) as the stage passes a page; on the
// steps between, a card that stays on the stage keeps its banner.
TEST_F(HomePageScreen, ACardKeepsItsPlaceWhileTheStageTurns)
{
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        NestedHomeScreen {}
        )", QSize(480, 800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 60000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    QList<QQuickItem *> places;
    // A place is a fixed item on the stage that shows whichever banner it is handed. There are as
    // many places as the stage has entries, and their names are numbered from 0. A missing one
    // would come back as null, which the assertion below catches before the pointers are used.
    for (int i = 0; i < carousel->stage().size(); ++i) places << w.items(QStringLiteral("bannerPlace%1").arg(i)).value(0);
    ASSERT_GE(places.size(), 3);
    ASSERT_FALSE(places.contains(nullptr));
    // Takes a snapshot of the banner index held by each place. The loops below take one before and
    // one after each move, so that a swapped banner shows as a difference.
    const auto shownBanners = [&] {
        QList<int> shown;
        for (QQuickItem *place : places) shown << place->property("bannerIndex").toInt();
        return shown;
    };
    // `QSignalSpy` can be neither copied nor moved, so the vector holds pointers. The places are
    // known here only as `QQuickItem`, which has no such signal; the `SIGNAL` form finds it by
    // name at run time.
    std::vector<std::unique_ptr<QSignalSpy>> handed;
    for (QQuickItem *place : places) handed.push_back(std::make_unique<QSignalSpy>(place, SIGNAL(bannerChanged())));

    int kept = 0;
    // All these positions lie below 1, so the stage never passes a whole page. Every place, shown
    // or hidden, must keep its banner: neither the change signal nor a different index is allowed.
    for (const double position : {0.1, 0.35, 0.6, 0.85, 0.99}) {
        const QList<int> was = shownBanners();
        // The spies are emptied before each move, so a count belongs to this one step. The signal
        // is watched as well as the index because a place that was handed another banner and then
        // the old one again would look unchanged by index alone.
        for (const auto &spy : handed) spy->clear();
        carousel->setPosition(position);
        const QList<int> now = shownBanners();
        for (int i = 0; i < places.size(); ++i) {
            EXPECT_EQ(handed[i]->count(), 0) << "place " << i << " at page " << position;
            EXPECT_EQ(now[i], was[i]) << "place " << i << " at page " << position;
            ++kept;
        }
    }
    // Five positions with at least three places make 15 or more comparisons. The lower bound makes
    // sure that the loop really compared something.
    EXPECT_GE(kept, 10);
    // Past a page too: a place whose card was shown and still is keeps its
    // banner, and a place that comes in at an end held its banner (and had
    // its picture decoded) while it was hidden.
    int stayed = 0, cameIn = 0;
    // The steps of 0.25 run from 1 to 3 and so cross whole pages; the limit of 3.01 keeps the last
    // step at 3 inside the loop. Unlike in the loop above, a place may change its banner here, but
    // only while it is out of sight.
    for (double position = 1.0; position <= 3.01; position += 0.25) {
        const QList<int> was = shownBanners();
        QList<bool> wasShown;
        // Visibility is noted before the move so that each place visible afterwards can be sorted
        // into the ones that stayed and the ones that just came in.
        for (QQuickItem *place : places) wasShown << place->isVisible();
        for (const auto &spy : handed) spy->clear();
        carousel->setPosition(position);
        const QList<int> now = shownBanners();
        for (int i = 0; i < places.size(); ++i) {
            // A hidden place is passed over, since that is where a new banner may be handed out.
            // Whatever is visible after the move must have had its banner already before it.
            if (!places[i]->isVisible()) continue;
            EXPECT_EQ(handed[i]->count(), 0) << "place " << i << " at page " << position;
            EXPECT_EQ(now[i], was[i]) << "place " << i << " at page " << position;
            // A place that has come into view must hold a real banner. Without this check, a place
            // with a negative index both before and after the move would pass the comparison
            // above.
            EXPECT_GE(now[i], 0);
            ++(wasShown[i] ? stayed : cameIn);
        }
    }
    // Both kinds of place must have turned up often enough. If no place ever came in from an end,
    // the rule about preparing banners while hidden would have gone untested.
    EXPECT_GE(stayed, 20);
    EXPECT_GE(cameIn, 2);
}

TEST_F(HomePageScreen, TheCarouselMovesOnlyWhileOnScreenInAShownTab)
{
    test_env::QmlWarnings warnings;
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            Item { objectName: "tab"; anchors.fill: parent; NestedHomeScreen { anchors.fill: parent } }
        })", QSize(480, 800));
    // The screen sits inside a separate item that plays the part of a tab. Hiding that item leaves
    // the screen's own `visible` setting alone, just as switching tabs would, and the carousel has
    // to notice it through its parent.
    auto *tab = w.find<QQuickItem>("tab");
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    qml_scene::settle();
    EXPECT_TRUE(carousel->autoPlaying());
    EXPECT_EQ(clock.pendingCount(), 1);

    // The tab is hidden: no timer of the home runs, and nothing moves.
    tab->setVisible(false);
    qml_scene::settle();
    EXPECT_FALSE(carousel->tickersEnabled());
    EXPECT_EQ(clock.pendingCount(), 0);
    QSignalSpy moves(carousel, &HomeBannerCarouselState::moveRequested);
    // 20,000 ms is more than four times the 4,500 ms that bring one move further down, so a timer
    // left running would have moved the stage several times.
    clock.advance(20000);
    EXPECT_EQ(moves.size(), 0);
    tab->setVisible(true);
    qml_scene::settle();
    EXPECT_TRUE(carousel->autoPlaying());
    // After the tab is back, 4,500 ms give exactly one move. The 20,000 ms that passed while it
    // was hidden are not made up for with a burst of turns.
    clock.advance(4500);
    EXPECT_EQ(moves.size(), 1);

    // Scrolled fully out of view it stops; one pixel back in view is enough.
    auto *scroll = w.find<QQuickItem>("homeScroll");
    auto *banners = itemNamed(w, "homeBanners");
    ASSERT_TRUE(scroll && banners);
    // The page has not been scrolled yet, so the lower edge of the banners measured inside the
    // scroll view is also the scroll position at which they have just left it.
    const double bottom = banners->mapToItem(scroll, QPointF(0, banners->height())).y();
    // A content height of 5,000 in a window 800 high leaves room to scroll, so the positions set
    // next lie within the content and the view has no reason to pull them back.
    scroll->setProperty("contentHeight", 5000);
    // The view may settle on a whole pixel: a pixel past the bottom is out.
    scroll->setProperty("contentY", bottom + 1);
    qml_scene::settle();
    EXPECT_FALSE(carousel->autoPlaying());
    // One pixel above that edge a single row of the banners is left in view, and this must be
    // enough to start autoplay again.
    scroll->setProperty("contentY", bottom - 1);
    qml_scene::settle();
    EXPECT_TRUE(carousel->autoPlaying());

    // A hidden window shows nothing: nothing moves until it is shown again.
    w.window->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !carousel->autoPlaying(); }, 20000));
    // The wait above matters: a hidden window is reported through events, so counting the timers
    // straight after `hide` could still find the old one.
    EXPECT_EQ(clock.pendingCount(), 0);
    w.window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return carousel->autoPlaying(); }, 20000));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// The front course's bar is there only while the stage rests: a turn that
// started under a press on it took the button away before the release.
TEST_F(HomePageScreen, APressOnTheBarHoldsTheTurnUntilReleased)
{
    test_env::QmlWarnings warnings;
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        NestedHomeScreen { }
        )", QSize(480, 900));
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    qml_scene::settle();
    ASSERT_TRUE(carousel->autoPlaying());
    ASSERT_TRUE(carousel->actionBarShown());
    // The button is looked up inside the front banner's bar rather than in the whole window, so
    // that the press lands on the bar that has to survive it.
    auto *preview = itemNamed(w, "bannerActionBar")->findChild<QQuickItem *>(QStringLiteral("bannerQuickPreview"));
    ASSERT_NE(preview, nullptr);
    // The press goes to a fixed point in the window. The button must have stopped moving before
    // its centre is read, or the press would land where it used to be.
    ASSERT_TRUE(test_env::awaitStill(preview));
    const QPoint at = preview->mapToScene(QPointF(preview->width() / 2, preview->height() / 2)).toPoint();

    QSignalSpy moves(carousel, &HomeBannerCarouselState::moveRequested);
    // Press and release are sent apart so that time can pass between them. Holding starts on the
    // press itself and needs no waiting time.
    QTest::mousePress(w.window.get(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(carousel->held());
    // A whole interval passes under the finger. Had the timer kept running, this is the moment at
    // which the stage would turn and the bar, which is there only at rest, would go.
    clock.advance(HomeBannerCarouselState::autoPlayIntervalMs);
    EXPECT_EQ(moves.size(), 0) << "the stage turned under the press";
    QTest::mouseRelease(w.window.get(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(carousel->held());
    // Either state shows that the release arrived as a tap: the course may still be loading, or
    // its preview may be open by the time this looks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return carousel->previewLoading() || carousel->preview(); }, 20000))
        << "the press on the bar was lost";
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() != nullptr; }, 20000));
    // The carousel stands still under an open preview, so the preview has to be closed and gone
    // before the interval is measured again.
    carousel->preview()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() == nullptr; }, 20000));
    // Let go, it plays again after a whole interval.
    moves.clear();
    // One millisecond short of the interval nothing may move, and the last millisecond brings the
    // turn. The count therefore starts afresh once the preview has closed, and the time spent
    // holding or previewing is not deducted.
    clock.advance(HomeBannerCarouselState::autoPlayIntervalMs - 1);
    EXPECT_EQ(moves.size(), 0);
    clock.advance(1);
    EXPECT_EQ(moves.size(), 1);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(HomePageScreen, GrabsOfTheBannersLightAndDark)
{
    test_env::QmlWarnings warnings;
    for (const bool dark : {false, true}) {
        // The theme is set before the window is built, so the page is drawn in it from its first
        // frame and the grab cannot catch a half-finished change of colours.
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {360, 480, 1100}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            QmlWindow w(onGlassHost("NestedHomeScreen { anchors.fill: parent }"),
                        QSize(width, 900));
            ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
            HomeBannerCarouselState *carousel = carouselOf(w);
            // The expected height is computed apart from the page, for four banners at the
            // window's full width. A screen that handed its carousel some other width would show
            // up as a different card height.
            const BannerGeometry expected = BannerGeometry::compute(4, true, width);
            EXPECT_NEAR(carousel->cardHeight(), expected.cardHeight(), 1e-9);
            // The section is exactly as high as its cards. Page dots would add 16 below the stage,
            // so this also shows that the home page leaves them out.
            EXPECT_EQ(itemNamed(w, "homeBanners")->height(), carousel->cardHeight());
            // The first banner is a course of the student's own: its bar is there at rest.
            EXPECT_TRUE(carousel->actionBarShown());
            qml_scene::settle();
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"),
                                         QStringLiteral("banners_%1_%2").arg(width).arg(dark ? "dark" : "light")));
            // Half way to the next page the bar is gone.
            carousel->setPosition(0.5);
            EXPECT_FALSE(itemNamed(w, "bannerActionBar")->isVisible());
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

TEST(SectionBar, OneLabelSizeThatFitsTheWidestLabel)
{
    for (const double width : {300.0, 360.0, 480.0, 1100.0}) {
        for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << width << " at text scale " << scale);
            // The row gives away 32 and 18 before it is split into four equal tiles. At a width of
            // 360 that makes (360 - 50) / 4 = 77.5, and at 1100 it makes 262.5.
            const double tile = SectionBarRules::tileWidth(width);
            EXPECT_DOUBLE_EQ(tile, (width - 32 - 18) / 4);
            // One size serves all four labels, so the widest one decides. The size stays at 13
            // while that label fits the tile less 8; beyond that it shrinks in proportion. In a
            // tile of 77.5 there is room for 69.5, so a label measuring 139 at size 13 would bring
            // every label down to 6.5.
            const double size = SectionBarRules::fittedLabelSize(tile, scale);
            // The widest label is measured here on its own, in bold and at the same text scale.
            // Measured without the scale, the check would expect 13 in cases where the enlarged
            // text no longer fits.
            double widestAt13 = 0;
            for (const QString &label : SectionBarRules::labels())
                widestAt13 = std::max(widestAt13, nav_bar::measureLabel(label, 13, QFont::Bold, scale));
            if (widestAt13 <= tile - 8) EXPECT_EQ(size, 13);
            else EXPECT_NEAR(widestAt13 * size / 13, tile - 8, 1e-6) << "the widest label fills its tile less 8";
        }
    }
    // At 1100 the labels need no shrinking; at a large scale on a narrow
    // window they do.
    EXPECT_EQ(SectionBarRules::fittedLabelSize(SectionBarRules::tileWidth(1100), 1), 13);
    EXPECT_LT(SectionBarRules::fittedLabelSize(SectionBarRules::tileWidth(360), 2), 13);
}

TEST(SectionBar, ByKeyboardAndAtALargeTextScale)
{
    test_env::QmlWarnings warnings;
    // The text scale belongs to a shared settings object, so it would carry over into later tests.
    // It is set before the window is made and put back to 1 at the end.
    ThemeSettings::instance().setDeviceTextScale(2);
    // The handler builds a new array with `concat` and assigns it, because pushing into the old
    // one would not count as a change of the property. `selectedTile` is fixed at 0 and is not
    // tied to the choice, so choosing a tile does not highlight it.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Rectangle {
            property var chosen: []
            color: AppColors.surface
            SectionBar { objectName: "bar"; y: 8; width: parent.width; selectedTile: 0; onSelected: tile => parent.chosen = parent.chosen.concat([tile]) }
        })", QSize(360, 60));
    qml_scene::settle();
    QList<double> sizes;
    for (int i = 0; i < 4; ++i) {
        auto *label = w.items(QStringLiteral("sectionLabel%1").arg(i)).value(0);
        auto *tile = w.items(QStringLiteral("sectionTile%1").arg(i)).value(0);
        ASSERT_TRUE(label && tile);
        sizes << label->property("font").value<QFont>().pixelSize();
        // The text may take the tile's width less 8. The extra 0.5 allows for rounding in how the
        // text is laid out.
        EXPECT_LE(label->property("contentWidth").toDouble(), tile->width() - 8 + 0.5) << i;
    }
    EXPECT_EQ(sizes, QList<double>(4, sizes.first())) << "the four labels share one size";
    EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"), QStringLiteral("section_bar_360_scale2")));

    // Tab reaches the tiles; Enter on the highlighted one does nothing, on
    // another it chooses it.
    w.items("sectionTile0").value(0)->forceActiveFocus(Qt::TabFocusReason);
    // Tile 0 is the highlighted one, so this Return must add nothing. The two Tabs then lead over
    // tile 1 to tile 2.
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    EXPECT_TRUE(w.items("sectionTile2").value(0)->hasActiveFocus());
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    QTest::keyClick(w.window.get(), Qt::Key_Space);
    // Return and Space each choose tile 2, which gives two entries. The second press counts
    // because the highlight is still on tile 0. A 0 in this list would mean that the highlighted
    // tile had answered Return.
    EXPECT_EQ(w.root->property("chosen").toList(), QVariantList({2, 2}));
    ThemeSettings::instance().setDeviceTextScale(1);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

TEST_F(HomePageScreen, TheQuickPreviewOfTheFrontCourse)
{
    test_env::QmlWarnings warnings;
    QmlWindow w("import QtQuick\nimport Zolvani\nNestedHomeScreen {}", QSize(480, 900));
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    qml_scene::settle();
    ASSERT_TRUE(carousel->autoPlaying());

    // A second tap while the course loads opens nothing more.
    carousel->quickPreview();
    carousel->quickPreview();
    // Both calls come before any event is handled, so the second one meets a load that has only
    // just begun. That the two share one request is checked once the preview is open.
    EXPECT_TRUE(carousel->previewLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() != nullptr; }, 20000));
    EXPECT_EQ(service.requestsTo("/api/courses/by-id-2").size(), 1);
    EXPECT_FALSE(carousel->autoPlaying()) << "the carousel stands still under its preview";
    BannerQuickPreviewState *preview = carousel->preview();
    EXPECT_EQ(preview->title(), "SSC Foundation 2026");
    // The steps forward and back further down need a second slide to go to.
    EXPECT_GE(preview->slideCount(), 2);
    EXPECT_FALSE(preview->hasDemo()) << "the student's own course has no free demo";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("quickPreviewContent").isEmpty(); }, 20000));
    // The preview's fade and growth in have ended.
    const auto shownWhole = [&] {
        // What is seen depends on the opacity and scale of the item and of everything above it, so
        // the loop climbs to the root. With no content item it would end at once and report true,
        // which is why the content is waited for first.
        for (QQuickItem *item = w.items("quickPreviewContent").value(0); item; item = item->parentItem())
            if (item->opacity() != 1.0 || item->scale() != 1.0) return false;
        return true;
    };
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        qml_scene::settle();
        ASSERT_TRUE(QTest::qWaitFor(shownWhole, 5000));
        // Two more frames after the change of theme make sure the grab shows the new colours and
        // not the last frame drawn in the old ones.
        test_env::awaitFrames(2);
        EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"),
                                     QStringLiteral("quick_preview_480_%1").arg(dark ? "dark" : "light")));
    }

    // Taps: the right of the window forward, its left 35 % back; a hold
    // pauses the slide and lifting after it steps nowhere.
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(400, 400));
    // In a window 480 wide the back zone ends at 35 %, that is at 168. The tap at 400 lies in the
    // forward zone, while the next one at 160 lies just inside the back zone.
    EXPECT_EQ(preview->index(), 1);
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(160, 400));
    EXPECT_EQ(preview->index(), 0);
    QObject *zones = w.items("previewTapZones").value(0);
    ASSERT_NE(zones, nullptr);
    // The signal's argument type is not part of Qt's public headers, so the signal is named as a
    // string. A misspelt name would then fail only at run time, and the validity check turns that
    // into a clear failure instead of a wait that never ends.
    QSignalSpy heldLong(zones, SIGNAL(pressAndHold(QQuickMouseEvent*)));
    ASSERT_TRUE(heldLong.isValid());
    QTest::mousePress(w.window.get(), Qt::LeftButton, {}, QPoint(400, 400));
    EXPECT_TRUE(preview->held());
    // Waits for the hold to be recognised instead of sleeping for a fixed time. Released earlier,
    // the press would count as a tap at 400 and step forward, and the index expected below would
    // be 1.
    ASSERT_TRUE(heldLong.wait(10000)) << "the press was never taken for a hold";
    QTest::mouseRelease(w.window.get(), Qt::LeftButton, {}, QPoint(400, 400));
    EXPECT_FALSE(preview->held());
    EXPECT_EQ(preview->index(), 0);

    // A vertical drag scrolls the teachers, it does not step.
    QTest::mousePress(w.window.get(), Qt::LeftButton, {}, QPoint(400, 400));
    // The drag moves up 90 pixels in steps of 10 before it is released at 300, the way a finger
    // would, so that it can be recognised as a drag while it is under way. A single jump from
    // press to release could be taken for a tap.
    for (int y = 390; y >= 300; y -= 10) QTest::mouseMove(w.window.get(), QPoint(400, y));
    QTest::mouseRelease(w.window.get(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_EQ(preview->index(), 0);

    // By keyboard: the arrow steps, Escape closes.
    QTest::keyClick(w.window.get(), Qt::Key_Right);
    EXPECT_EQ(preview->index(), 1);
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() == nullptr; }, 20000));
    EXPECT_TRUE(carousel->autoPlaying());

    // Opened again, the course comes from the carousel's own copy.
    carousel->quickPreview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() != nullptr; }, 20000));
    // The count is still the one from the first opening, so the second preview was built without
    // asking the service again.
    EXPECT_EQ(service.requestsTo("/api/courses/by-id-2").size(), 1);
    carousel->preview()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->preview() == nullptr; }, 20000));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

// The sections below the banners with the sample world's answers: the
// quick tiles, the continue strip, the watch history, and the help section
// with its availability line and the follow-us sheet.
TEST_F(HomePageScreen, TheLowerSectionsAt400And1300LightAndDark)
{
    test_env::QmlWarnings warnings;
    RecordingLauncher launcher;
    // Given back even when an assertion ends the test early.
    struct Restore {
        // `setInstance` hands back the launcher that was in place, and that one is stored here.
        // `restore` is declared after `launcher` and so is destroyed before it: the old launcher
        // is back in place before the recording one goes away.
        LinkLauncher *previous;
        ~Restore() { LinkLauncher::setInstance(previous); }
    } restore{LinkLauncher::setInstance(&launcher)};
    // Brand settings are shared by the whole process. They are cleared and then fetched to the end
    // before a window is built, so every section finds the sample's settings and not the ones left
    // by an earlier test.
    BrandSettingsNotifier::instance().resetForTests();
    test_env::wait(HomeViewModel::getInstance().getBrandSettings());
    // A Saturday evening in India: support has closed until Monday.
    clock.setNow(QDateTime(QDate(2026, 12, 19), QTime(13, 30), Qt::UTC));
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 1300}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            QmlWindow w(onGlassHost("NestedHomeScreen { anchors.fill: parent }"),
                        QSize(width, 3400));
            // Waiting for the second card of each strip means that both answers have arrived and
            // been laid out. The height of 3,400 keeps the lower sections near without any
            // scrolling.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("homeContinueCard1").isEmpty() && !w.items("homeHistoryCard1").isEmpty(); }, 20000));
            QQuickItem *history = w.items("homeHistoryCard0").value(0);
            ASSERT_NE(history, nullptr);
            EXPECT_NEAR(history->width(), HomeWatchHistoryState::cardWidth(width), 1e-6);
            EXPECT_EQ(w.items("homeQuickTile0").value(0)->property("title").toString(), "Daily Quiz");
            EXPECT_EQ(w.items("homeContinueProgress0").value(0)->property("text").toString(), "42%");
            auto *status = w.items("availabilityStatus").value(0);
            ASSERT_NE(status, nullptr);
            // The clock stands at 13:30 UTC, which is 19:00 in India at five and a half hours
            // ahead. Support is closed by then and Sunday is skipped, so the line names Monday's
            // opening. The escape is the middle dot that separates it from the text before it.
            EXPECT_EQ(status->property("text").toString(), QString::fromUtf8(" \u00B7 Back Mon at 9:00 AM"));
            EXPECT_EQ(w.items("communityLabel").value(0)->property("text").toString(), "250K+ community");
            qml_scene::settle();
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"),
                                         QStringLiteral("lower_sections_%1_%2").arg(width).arg(dark ? "dark" : "light")));

            // The personalise picker, open.
            QMetaObject::invokeMethod(w.items("homeQuickTiles").value(0)->property("holder").value<QObject *>(), "toggleExpanded");
            auto *picker = w.items("homeShortcutPicker").value(0);
            // The picker opens by growing its band, which is the picker's height plus 32 once it
            // is fully open. The exact comparison holds only at the end of that growth, so the
            // grab does not show a half-open picker.
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->parentItem()->parentItem()->height() == picker->implicitHeight() + 32; }, 20000));
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow().copy(0, 0, width, 900), QStringLiteral("home"),
                                         QStringLiteral("quick_picker_%1_%2").arg(width).arg(dark ? "dark" : "light")));
            // Each chip shows its shortcut in the theme's colour, and takes
            // the other theme's colour when the theme turns while it shows.
            const auto chipIs = [&](bool inDark) {
                // The fourth, whose colour lightens in the dark.
                const QList<QQuickItem *> chips = w.items("zvPickChip");
                // `value(3)` is null while there are fewer than four chips. The empty map then
                // makes the check false instead of crashing, which matters because the check is
                // also polled while the theme turns.
                const QVariantMap option = chips.value(3) ? chips.value(3)->property("option").toMap() : QVariantMap();
                return chips.size() == 15 && option.value("label").toString() == "Daily Editorial"
                    && option.value("color").value<QColor>() == HomeQuickShortcut::fromKey("daily_editorial")->colorOf(inDark);
            };
            EXPECT_TRUE(chipIs(dark));
            if (width == 400) {
                // The turn of the theme is tried at one width only. The theme must be put back
                // afterwards, since the rest of this round and the names of its grabs go by
                // `dark`.
                ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Light : ThemeSettings::ThemeMode::Dark);
                EXPECT_TRUE(QTest::qWaitFor([&] { return chipIs(!dark); }, 20000));
                ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
                EXPECT_TRUE(QTest::qWaitFor([&] { return chipIs(dark); }, 20000));
            }

            // YouTube has two channels: its tile opens the sheet.
            auto *youtube = w.items("followTile_youtube").value(0);
            ASSERT_NE(youtube, nullptr);
            // By keyboard: Tab reaches the tile, Enter opens its sheet.
            youtube->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(w.window.get(), Qt::Key_Return);
            // The sheet's rows do not exist until it opens, so the second row shows both that the
            // sheet is there and that it lists more than one channel.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("channelRow1").isEmpty(); }, 20000));
            EXPECT_EQ(w.items("channelAudience0").value(0)->property("text").toString(), "1.2M subscribers");
            EXPECT_TRUE(w.items("channelMainPill0").value(0)->isVisible());
            EXPECT_FALSE(w.items("channelMainPill1").value(0)->isVisible());
            // The sheet may still be moving when its rows appear. Waiting for the first row to
            // come to rest keeps the grab from catching it part of the way.
            ASSERT_TRUE(test_env::awaitStill(w.items("channelRow0").value(0)));
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"),
                                         QStringLiteral("youtube_channels_%1_%2").arg(width).arg(dark ? "dark" : "light")));
            QTest::keyClick(w.window.get(), Qt::Key_Escape);
            // The sheet must be gone before the next part of the test, so that the keys sent there
            // reach the page's contact tiles and not the sheet.
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("channelRow1").isEmpty(); }, 20000));

            // The contact tiles answer Tab and Enter; Call dials the
            // applied support number.
            w.items("contactTile_call").value(0)->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(w.window.get(), Qt::Key_Tab);
            EXPECT_TRUE(w.items("contactTile_whatsapp").value(0)->hasActiveFocus());
            QTest::keyClick(w.window.get(), Qt::Key_Backtab);
            // Tab and Backtab have gone to the WhatsApp tile and back, so Return falls on Call.
            // The launcher records the address instead of opening it, and the last entry is the
            // one this round added.
            QTest::keyClick(w.window.get(), Qt::Key_Return);
            EXPECT_EQ(launcher.launched.value(launcher.launched.size() - 1), "tel:+918040001234");
        }
    }
    // Clears the shared brand settings again, so that later tests do not start with the ones
    // loaded here.
    BrandSettingsNotifier::instance().resetForTests();
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// Items of `name` that are shown (visible up the tree).
int shownCount(const QmlWindow &w, const QString &name)
{
    // An item that was never built and one that is built but hidden both count as nothing. A
    // caller who needs to tell the two apart has to look at `items` itself.
    int count = 0;
    for (QQuickItem *item : w.items(name))
        if (item->isVisible()) ++count;
    return count;
}

TEST(HomeSkeletons, TheirCardsAt360)
{
    test_env::QmlWarnings warnings;
    struct Case { const char *skeleton; const char *card; int count; };
    for (const Case &c : {Case{"StudentsChoiceSkeleton", "skeletonCard", 3}, Case{"HomeOurEducatorsSkeleton", "skeletonCard", 4},
                          Case{"StudentsWhoMadeItSkeleton", "storySkeletonCard", 3}}) {
        QmlWindow w(QStringLiteral("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; %1 { width: parent.width } }")
                        .arg(QLatin1String(c.skeleton))
                        .toUtf8(),
                    QSize(360, 700));
        qml_scene::settle();
        // The exact number is asked for, so at 360 a card too many fails as well as one too few.
        EXPECT_EQ(shownCount(w, QLatin1String(c.card)), c.count) << c.skeleton;
        EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"), QStringLiteral("skeleton_%1_360").arg(QLatin1String(c.skeleton))));
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(HomePageScreen, FreeForYouIsAGridUntilItsTilesHave600)
{
    test_env::QmlWarnings warnings;
    // The tile area is the band less 24 at each side: 599 and 600.
    struct Case { int width; bool grid; int tiles; };
    for (const Case &c : {Case{647, true, 6}, Case{648, false, 8}}) {
        QmlWindow w(onGlassHost("FreeForYouBand { width: parent.width }"),
                    QSize(c.width, 500));
        qml_scene::settle();
        // Grid and row both exist in the band, and exactly one of them is shown. At a width of 647
        // the tiles have 647 - 48 = 599 and stay in the grid; one pixel more gives 600 and
        // switches to the row.
        EXPECT_EQ(w.find<QQuickItem>("freeForYouGrid")->isVisible(), c.grid) << c.width;
        EXPECT_EQ(w.find<QQuickItem>("freeForYouRow")->isVisible(), !c.grid) << c.width;
        QStringList shown;
        // The names are gathered in the order of `keptLabels`, not by their place on the screen.
        // The comparison below therefore tells which tiles are shown and says nothing about where
        // they stand.
        for (const QString &label : FreeForYouState::keptLabels({}))
            if (shownCount(w, "freeTile_" + label) > 0) shown << label;
        // The row builds what it shows; all eight stay reachable by scrolling.
        if (c.grid) EXPECT_EQ(shown, QStringList({"PYQ Papers", "Free Courses", "Ebooks", "Speed Maths", "PYQ Vocab Booster", "Rank Calculator"}));
        else EXPECT_EQ(w.find<QQuickItem>("freeForYouRow")->property("count").toInt(), c.tiles);
        EXPECT_FALSE(shown.contains("Daily Quiz")) << "a pinned shortcut is not offered again";
        EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"), QStringLiteral("free_for_you_%1").arg(c.width)));
    }
    // Pinning takes a tile away at once; unpinning brings it back in its place.
    HomeViewModel::getInstance().quickShortcutsStream().add(QList<HomeQuickShortcut>{HomeQuickShortcut::of(HomeQuickShortcut::pyqPapers)});
    QmlWindow w("import QtQuick\nimport Zolvani\nFreeForYouBand { width: 400 }", QSize(400, 500));
    qml_scene::settle();
    // The window was built after the shortcut had been pinned, so its tile is missing from the
    // start. The empty list sent next reaches the band while it is on screen, and the tile has to
    // come back without the band being rebuilt.
    EXPECT_EQ(shownCount(w, "freeTile_PYQ Papers"), 0);
    HomeViewModel::getInstance().quickShortcutsStream().add(QList<HomeQuickShortcut>{});
    qml_scene::settle();
    EXPECT_EQ(shownCount(w, "freeTile_PYQ Papers"), 1);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(HomePageScreen, TheWholeHomeInItsOrder)
{
    test_env::QmlWarnings warnings;
    const QStringList placed{"banners", "studentsChoice", "freeForYou", "educators", "studentsWhoMadeIt"};
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 800, 1300}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            // The view model outlives the window, so without a reset the later rounds would find
            // the sections already loaded. The service's records are cleared as well; otherwise
            // the checks for one request each would add up over the six rounds.
            HomeViewModel::getInstance().reset();
            service.clearRecords();
            // Tall enough that every section is near from the start.
            QmlWindow w(onGlassHost("NestedHomeScreen { anchors.fill: parent }"),
                        QSize(width, 3400));
            // Each named section must exist and have its answer before the page is measured. A
            // section that is still loading shows its skeleton, whose height is not the final one.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (const char *name : {"studentsChoiceSection", "educatorsSection", "studentsWhoMadeItSection"}) {
                    auto *section = itemNamed<HomeLoadWhenNear>(w, QLatin1String(name));
                    if (!section || !section->loaded()) return false;
                }
                return carouselOf(w) && carouselOf(w)->count() == 4;
            }, 20000));
            qml_scene::settle();
            // Starts below 0 so that the first section may stand at the very top. After that each
            // section has to start strictly lower than the one before it.
            double last = -1;
            for (const QString &name : placed) {
                auto *place = itemNamed(w, "homePlace_" + name);
                ASSERT_NE(place, nullptr) << name.toStdString();
                EXPECT_GT(place->height(), 0) << name.toStdString();
                EXPECT_GT(place->y(), last) << name.toStdString() << " stands below the one before";
                last = place->y();
            }
            // Each lazy section asked once.
            for (const char *path : {"/api/home/top-picks", "/api/faculty", "/api/testimonials"})
                EXPECT_EQ(service.requestsTo(QLatin1String(path)).size(), 1) << path;
            // The educator with a blank name has no card.
            EXPECT_EQ(shownCount(w, "educatorCard3"), 1);
            EXPECT_EQ(shownCount(w, "educatorCard4"), 0);
            EXPECT_EQ(shownCount(w, "storyCard0"), 1);
            qml_scene::settle();
            // Two timers move the page, the banners' and the stories'; a
            // hidden page runs none.
            EXPECT_EQ(clock.pendingCount(), 2);
            // Hiding and showing the page does not depend on width or theme, so it is tried in one
            // round only. The page is shown again before the grab, and both timers must have come
            // back.
            if (width == 400 && !dark) {
                auto *page = qobject_cast<QQuickItem *>(w.root);
                page->setVisible(false);
                qml_scene::settle();
                EXPECT_EQ(clock.pendingCount(), 0);
                page->setVisible(true);
                qml_scene::settle();
                EXPECT_EQ(clock.pendingCount(), 2);
            }
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"),
                                         QStringLiteral("whole_home_%1_%2").arg(width).arg(dark ? "dark" : "light")));
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

// Five cards of however many classes the service sends; none: no strip at
// all, not even its heading.
TEST_F(HomePageScreen, TheWatchHistoryStripShowsFiveCardsOrNothing)
{
    test_env::QmlWarnings warnings;
    for (const int watched : {8, 0}) {
        SCOPED_TRACE(testing::Message() << watched << " watched");
        QJsonArray classes;
        // Eight classes are more than the strip may show, and `hasMore` is worked out to match. In
        // the second round the loop does not run, so the service answers with an empty list, which
        // is a valid answer and not a failure.
        for (int i = 0; i < watched; ++i)
            classes << QJsonObject{{"classId", QStringLiteral("c%1").arg(i)}, {"title", QStringLiteral("Class %1").arg(i)},
                                   {"duration", 600}, {"videoPosition", 60}, {"hasPlayback", true}};
        service.on("GET", "/api/class-progress/history",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"classes", classes}, {"hasMore", watched > 5}}}}));
        QmlWindow w(R"(
            import QtQuick
            import Zolvani
            Flickable {
                contentHeight: 2000
                Column { width: parent.width; HomeWatchHistory { width: parent.width } }
            })", QSize(1000, 800));
        auto *strip = qobject_cast<HomeLoadWhenNear *>(w.items("homeWatchHistory").value(0));
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip->loaded(); }, 20000));
        qml_scene::settle();
        // The strip asks for five, yet this service sends eight whatever the limit says. The strip
        // must therefore cut the list itself and cannot rely on the limit being kept.
        EXPECT_EQ(service.requestsTo("/api/class-progress/history").last().query.queryItemValue("limit"), "5");
        if (watched) {
            // Counted from 0, card 4 is the fifth and the last one allowed; a card 5 would be the
            // sixth.
            EXPECT_FALSE(w.items("homeHistoryCard4").isEmpty());
            EXPECT_TRUE(w.items("homeHistoryCard5").isEmpty());
            EXPECT_NEAR(w.items("homeHistoryCard0").value(0)->width(), 220.235, 1e-3);
        } else {
            EXPECT_TRUE(w.items("homeHistoryCard0").isEmpty());
            EXPECT_FALSE(w.items("homeWatchHistoryHeader").value(0)->isVisible());
            // With nothing watched the whole strip folds to a height of 0, so no gap is left on
            // the page between the sections around it.
            EXPECT_EQ(strip->height(), 0);
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(HomePageScreen, PageDotsFollowTheFrontBanner)
{
    test_env::QmlWarnings warnings;
    // With motion reduced the dots need not be watched through an animation, and their widths can
    // be read once the scene has settled. The setting is shared, so it is turned off again at the
    // end.
    ThemeSettings::instance().setReduceMotion(true);
    auto bannersOf = [](int n) {
        QList<BannerItem> banners;
        for (int i = 0; i < n; ++i)
            banners << BannerItem::fromJson(QJsonObject{{"id", QStringLiteral("b%1").arg(i)}, {"title", QStringLiteral("Banner %1").arg(i)}});
        return banners;
    };
    struct Case { bool showDots; int banners; bool dots; };
    for (const Case &c : {Case{true, 4, true}, Case{true, 1, false}, Case{false, 4, false}}) {
        SCOPED_TRACE(testing::Message() << c.banners << " banners, dots asked " << c.showDots);
        // The state is declared before the window and is destroyed after it, so the QML item never
        // points to a carousel that is gone.
        HomeBannerCarouselState state;
        state.setBanners(bannersOf(c.banners));
        QmlWindow w(QStringLiteral("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; "
                                   "HomeBannerCarousel { objectName: \"flow\"; width: parent.width; showDots: %1 } }")
                        .arg(c.showDots ? "true" : "false")
                        .toUtf8(),
                    QSize(480, 700));
        auto *flow = w.find<QQuickItem>("flow");
        ASSERT_NE(flow, nullptr);
        flow->setProperty("carousel", QVariant::fromValue(&state));
        qml_scene::settle();
        EXPECT_EQ(shownCount(w, "bannerDots"), c.dots ? 1 : 0);
        // The dots take 10 below the stage and 6 of their own.
        EXPECT_DOUBLE_EQ(flow->implicitHeight(), state.cardHeight() + (c.dots ? 16 : 0));
        if (!c.dots) continue;
        auto dotWidths = [&] {
            QList<double> widths;
            for (int i = 0; i < c.banners; ++i) widths << w.items(QStringLiteral("bannerDot%1").arg(i)).value(0)->width();
            return widths;
        };
        EXPECT_EQ(dotWidths(), QList<double>({16, 6, 6, 6}));
        // The active dot is the banner at the nearest whole page, whichever
        // way the pager went.
        state.setPosition(-1.4);
        qml_scene::settle();
        // The nearest whole page to -1.4 is -1, and one page before the first of four banners is
        // the last, index 3. The active dot is the one 16 wide, so the wide one moves from the
        // front of the list to its end.
        EXPECT_EQ(dotWidths(), QList<double>({6, 6, 6, 16}));
        EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"), QStringLiteral("banner_dots_480")));
    }
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

// A pinned "Today's Classes" tile opens the schedule of today's classes.
TEST_F(HomePageScreen, TodaysClassesTileOpensTheSchedule)
{
    test_env::QmlWarnings warnings;
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; HomeQuickTiles { width: parent.width } }",
                QSize(480, 800));
    QObject *tiles = w.items("homeQuickTiles").value(0)->property("holder").value<QObject *>();
    ASSERT_NE(tiles, nullptr);
    // The tiles start as the daily quiz, the AI test and current affairs. Dropping the AI test
    // moves current affairs up to the second place, and today's classes joins at the end as the
    // third, which is tile 2.
    QMetaObject::invokeMethod(tiles, "toggle", Q_ARG(QString, "ai_test"));
    QMetaObject::invokeMethod(tiles, "toggle", Q_ARG(QString, "todays_classes"));
    QQuickItem *tile = w.items("homeQuickTile2").value(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->property("title").toString(), "Today's Classes");
    EXPECT_EQ(tile->property("badge").toString(), "");
    qml_scene::settle();
    test_env::clickSettled(w.window.get(), tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("scheduleSheet").isEmpty(); }, 20000));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(HomePageScreen, TheSuccessStoriesByTapAndKeyboard)
{
    test_env::QmlWarnings warnings;
    ThemeSettings::instance().setReduceMotion(true);
    QList<Testimonial> stories;
    for (int i = 0; i < 7; ++i)
        stories << Testimonial::fromJson(QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)},
                                                     {"rankNumber", i + 1}});
    // The stories go straight into the view model's stream, so this test depends neither on the
    // service nor on the section coming near.
    HomeViewModel::getInstance().testimonialsStream().add(stories);
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; StudentsWhoMadeItSection { width: parent.width } }",
                QSize(480, 800));
    qml_scene::settle();
    auto *stage = w.find<QQuickItem>("storiesStage");
    ASSERT_NE(stage, nullptr);
    auto *carousel = stage->parentItem()->findChild<MadeItCarouselState *>();
    ASSERT_NE(carousel, nullptr);
    // The front card, two on each side, and one hidden card 3 out on each side.
    auto opacityOf = [&](int i) { return w.items(QStringLiteral("storyCard%1").arg(i)).value(0)->opacity(); };
    // The row is a ring of seven: index 5 stands two places before the front, since 5 - 7 = -2.
    // The opacity falls with the distance, from 1 at the front to 0.95 one place out, 0.75 at two
    // and 0 at three.
    EXPECT_EQ(opacityOf(0), 1);
    EXPECT_EQ(opacityOf(1), 0.95);
    EXPECT_EQ(opacityOf(5), 0.75);
    EXPECT_EQ(opacityOf(3), 0);
    EXPECT_FALSE(w.items("storyCard3").value(0)->isEnabled()) << "a hidden card takes no taps";

    // A tap on a side card brings it to the front.
    QQuickItem *side = w.items("storyPhoto1").value(0);
    ASSERT_NE(side, nullptr);
    // The centre of the photo is mapped to the window's coordinates, because the click goes to the
    // window. The photo is used rather than its card, as cards further to the front may cover part
    // of it.
    const QPointF at = side->mapToScene(QPointF(side->width() / 2, side->height() / 2));
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, at.toPoint());
    EXPECT_EQ(carousel->currentIndex(), 1);
    // By keyboard the arrows turn the row.
    stage->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Right);
    EXPECT_EQ(carousel->currentIndex(), 2);
    QTest::keyClick(w.window.get(), Qt::Key_Left);
    QTest::keyClick(w.window.get(), Qt::Key_Left);
    QTest::keyClick(w.window.get(), Qt::Key_Left);
    // From 2 the three presses to the left lead over 1 and 0 to 6, so the row wraps around at its
    // start instead of stopping there.
    EXPECT_EQ(carousel->currentIndex(), 6);
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// A service that sends thousands of stories must not make the home build a
// card (and load a photo) for each: the stage holds the ones near the front,
// and a turn keeps the cards that stay.
TEST_F(HomePageScreen, ThousandsOfStoriesBuildOnlyTheCardsNearTheFront)
{
    test_env::QmlWarnings warnings;
    ThemeSettings::instance().setReduceMotion(true);
    QList<Testimonial> stories;
    for (int i = 0; i < 10000; ++i)
        stories << Testimonial::fromJson(QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)},
                                                     {"rankNumber", -i}});
    HomeViewModel::getInstance().testimonialsStream().add(stories);
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; StudentsWhoMadeItSection { width: parent.width } }",
                QSize(480, 800));
    qml_scene::settle();
    auto *stage = w.find<QQuickItem>("storiesStage");
    ASSERT_NE(stage, nullptr);
    auto *carousel = stage->parentItem()->findChild<MadeItCarouselState *>();
    ASSERT_NE(carousel, nullptr);
    // Reads the cards off the stage's direct children, so it sees what is really built. `mid(9)`
    // cuts away the nine letters of `storyCard` and leaves the number. The map keeps its keys
    // sorted, so they can be compared with a plain list whatever order the children are in.
    const auto cards = [&] {
        QMap<int, QQuickItem *> built;
        for (QQuickItem *child : stage->childItems())
            if (child->objectName().startsWith("storyCard")) built.insert(child->objectName().mid(9).toInt(), child);
        return built;
    };
    // Seven cards are built out of ten thousand: the front one and three on each side. The ring
    // wraps, so the three before story 0 are 9,997 to 9,999.
    EXPECT_EQ(cards().keys(), QList<int>({0, 1, 2, 3, 9997, 9998, 9999}));
    QQuickItem *kept = cards().value(2);
    carousel->go(1);
    qml_scene::settle();
    // One step on, story 4 comes in at one end and 9,997 leaves at the other. The other six stay,
    // and comparing the pointer of card 2 shows that it is the same item and not a new one under
    // the same name.
    EXPECT_EQ(cards().keys(), QList<int>({0, 1, 2, 3, 4, 9998, 9999}));
    EXPECT_EQ(cards().value(2), kept) << "a card that stays on the stage is not built again";
    EXPECT_EQ(cards().value(1)->opacity(), 1);
    EXPECT_EQ(cards().value(2)->opacity(), 0.95);
    EXPECT_EQ(cards().value(4)->opacity(), 0);
    carousel->go(5000);
    qml_scene::settle();
    // A jump of thousands of places must not build the cards in between. What remains is 5,000 and
    // three neighbours on each side.
    EXPECT_EQ(cards().keys(), QList<int>({4997, 4998, 4999, 5000, 5001, 5002, 5003}));
    // A few stories: each has its card.
    HomeViewModel::getInstance().testimonialsStream().add(stories.mid(0, 2));
    qml_scene::settle();
    // Seven places around the front would reach each of two stories several times over. Each story
    // may have one card all the same.
    EXPECT_EQ(cards().keys(), QList<int>({0, 1}));
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// Names and posts come from the service: markup in them is shown as typed,
// never rendered (nor its images fetched), and huge or negative numbers and
// missing photos leave the cards whole.
TEST_F(HomePageScreen, HostileEducatorsAndStoriesAreShownAsText)
{
    test_env::QmlWarnings warnings;
    // The image address points at the test's own service. If a text item rendered the markup, the
    // fetch would be recorded there and the last check would see it.
    const QString markup = QStringLiteral("<b>Big</b><img src=\"%1/files/people/priya.png\">").arg(service.baseUrl());
    service.on("GET", "/api/faculty",
               fake_api::Reply::json(QJsonObject{{"status", 200}, {"data", QJsonArray{
                   QJsonObject{{"id", "t-x"}, {"name", markup}, {"subject", markup}, {"classes", 1e18}},
                   QJsonObject{{"id", "t-y"}, {"name", "Plain Name"}, {"imageUrl", QJsonValue()}, {"classes", -5}}}}}));
    service.on("GET", "/api/testimonials",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{
                   QJsonObject{{"id", "a"}, {"name", markup}, {"post", markup}, {"exam", markup}, {"rankNumber", -3}},
                   QJsonObject{{"id", "b"}, {"name", "Plain Name"}, {"rankNumber", 1e15}}}}}));
    QmlWindow w(onGlassHost("NestedHomeScreen { anchors.fill: parent }"),
                QSize(480, 3400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("educatorCard1").isEmpty() && !w.items("storyCard1").isEmpty(); }, 20000));
    qml_scene::settle();
    QList<QQuickItem *> texts;
    // The lambda calls itself for each child, so it needs a named type that it can capture; `auto`
    // would not allow that. It collects every item whose text still holds the raw tag, wherever in
    // the page that item is.
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->property("text").toString().contains("<img")) texts << item;
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(qobject_cast<QQuickItem *>(w.root));
    // At least four texts with markup must have been found. With none found the loop below would
    // have nothing to check and would pass.
    ASSERT_GE(texts.size(), 4);
    // In Qt Quick a text format of 0 is plain text. The default decides by looking at the content,
    // and would turn these names into styled text.
    for (QQuickItem *text : texts)
        EXPECT_EQ(text->property("textFormat").toInt(), 0) << text->property("text").toString().toStdString() << " is not plain text";
    EXPECT_TRUE(service.requestsTo("/files/people/priya.png").isEmpty()) << "an image in a name is not fetched";
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// By keyboard alone every card of the home's sideways strips can be reached
// and is seen: Tab brings a card outside its strip's view into it.
TEST_F(HomePageScreen, TabBringsEachStripCardIntoView)
{
    test_env::QmlWarnings warnings;
    // At 700 the free tiles are one scrolling row too.
    for (const int width : {360, 700}) {
    SCOPED_TRACE(width);
    QmlWindow w(onGlassHost("NestedHomeScreen { anchors.fill: parent }"), QSize(width, 3400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("educatorCard3").isEmpty() && !w.items("topPick2").isEmpty(); }, 20000));
    qml_scene::settle();
    QSet<QString> seen;
    auto *first = w.items("topPick0").value(0);
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus(Qt::TabFocusReason);
    // Eighty Tabs are the bound for walking through the strips. The set of names seen is checked
    // afterwards, so a walk that stopped short of the last cards fails there.
    for (int step = 0; step < 80; ++step) {
        QQuickItem *focused = w.window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        QString name = focused->objectName();
        // A free tile's focus sits on the tile itself.
        if (name.startsWith("topPick") || name.startsWith("educatorCard") || name.startsWith("freeTile_")) {
            // Climbs from the focused card to the list or grid that holds it, by the names of Qt's
            // own classes. That item's width is the visible part, whereas the item directly around
            // the cards may be as wide as all of them together.
            QQuickItem *strip = focused->parentItem();
            while (strip && !strip->inherits("QQuickListView") && !strip->inherits("QQuickGrid")) strip = strip->parentItem();
            ASSERT_NE(strip, nullptr) << name.toStdString();
            // The strip may still be scrolling towards the card. Its place is read after that has
            // ended, with half a pixel allowed at each side for rounding.
            qml_scene::settle();
            const QRectF box = focused->mapRectToItem(strip, QRectF(0, 0, focused->width(), focused->height()));
            EXPECT_GE(box.left(), -0.5) << name.toStdString();
            EXPECT_LE(box.right(), strip->width() + 0.5) << name.toStdString();
            seen.insert(name);
        }
        QTest::keyClick(w.window.get(), Qt::Key_Tab);
    }
    // The last cards of the strips are the ones that start outside the view at a narrow width, so
    // reaching them shows that the strips followed the focus.
    for (const char *name : {"topPick2", "educatorCard3"}) EXPECT_TRUE(seen.contains(name)) << name;
    if (width == 700) EXPECT_TRUE(seen.contains("freeTile_Challenger Drills"));
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

QJsonObject sampleAnswer(const QString &path)
{
    // Reads an answer from the sample world's files so that a test can change a single field and
    // keep the rest as the service sends it. A missing file fails the test, and the function then
    // returns an empty object.
    QFile file(test_paths::source("/tests/data/service/api/") + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Titles, channel names and the support hours come from the service: the
// home shows them as written, never read as markup.
TEST_F(HomePageScreen, TheLowerSectionsShowTheServicesTextsAsWritten)
{
    test_env::QmlWarnings warnings;
    const QString sectionTitle = QStringLiteral("<b>Keep going</b>");
    const QString courseTitle = QStringLiteral("<a href=\"https://elsewhere.example/\">Claim</a> course");
    const QString classTitle = QStringLiteral("<img src=\"https://elsewhere.example/pixel.png\">Class");
    const QString channelName = QStringLiteral("<i>Zolvani</i> live");
    const QString channelAbout = QStringLiteral("<font size=\"7\">Shouting</font> about");
    const QString hours = QStringLiteral("<u>Always</u> open");

    QJsonObject continued = sampleAnswer("home/continue.json");
    // Qt's JSON objects and arrays are values, so `toObject` and `toArray` give copies. Each
    // changed piece has to be put back into the one around it, from the course up to the whole
    // answer, or the change would be lost.
    QJsonObject section = continued.value("data").toObject();
    section.insert("title", sectionTitle);
    QJsonArray courses = section.value("courses").toArray();
    QJsonObject first = courses.at(0).toObject();
    first.insert("title", courseTitle);
    courses.replace(0, first);
    section.insert("courses", courses);
    continued.insert("data", section);
    service.on("GET", "/api/home/continue", fake_api::Reply::json(continued));

    service.on("GET", "/api/class-progress/history",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonObject{{"classes", QJsonArray{QJsonObject{{"classId", "c0"}, {"title", classTitle},
                                                                           {"duration", 600}, {"videoPosition", 60},
                                                                           {"hasPlayback", true}}}},
                                        {"hasMore", false}}}}));

    QJsonObject brand = sampleAnswer("brand-settings.json");
    QJsonArray brands = brand.value("data").toArray();
    QJsonObject settings = brands.at(0).toObject();
    QJsonArray youtube = settings.value("youtubeChannels").toArray();
    QJsonObject channel = youtube.at(0).toObject();
    channel.insert("name", channelName);
    channel.insert("about", channelAbout);
    youtube.replace(0, channel);
    settings.insert("youtubeChannels", youtube);
    QJsonObject support = settings.value("support").toObject();
    support.insert("hoursLabel", hours);
    settings.insert("support", support);
    brands.replace(0, settings);
    brand.insert("data", brands);
    service.on("GET", "/api/brand-settings", fake_api::Reply::json(brand));
    // The changed answer is registered first. The settings kept from before are then dropped and
    // fetched again, and the wait makes sure the new texts are in place before the window is
    // built.
    BrandSettingsNotifier::instance().resetForTests();
    test_env::wait(HomeViewModel::getInstance().getBrandSettings());
    ASSERT_TRUE(BrandUtils::brandSupport.has_value());
    // A Monday morning in India: support is open and shows its hours.
    clock.setNow(QDateTime(QDate(2026, 12, 21), QTime(5, 0), Qt::UTC));

    // At 05:00 UTC it is 10:30 in India, past the 9:00 opening, so the help section shows the
    // hours label and its markup can be checked. The clock is set before the window is built, so
    // the section reads the right time from the start.
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; NestedHomeScreen { anchors.fill: parent } }",
                QSize(800, 3400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("homeContinueCard0").isEmpty() && !w.items("homeHistoryCard0").isEmpty(); }, 20000));
    const QStringList written{sectionTitle, courseTitle, classTitle, channelName, channelAbout, hours};
    // The probe returns the texts that are shown as markup. Joining them and comparing with an
    // empty string makes a failure print the offending texts and not just a count.
    EXPECT_EQ(test_env::shownAsMarkup(w.window->contentItem(), written).join(" | ").toStdString(), "");

    QQuickItem *youtubeTile = w.items("followTile_youtube").value(0);
    ASSERT_NE(youtubeTile, nullptr);
    youtubeTile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("channelRow0").isEmpty(); }, 20000));
    // Checked a second time because the sheet's rows are built when it opens; the channel's name
    // and description can appear there only from now on.
    EXPECT_EQ(test_env::shownAsMarkup(w.window->contentItem(), written).join(" | ").toStdString(), "");
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("channelRow0").isEmpty(); }, 20000));
    BrandSettingsNotifier::instance().resetForTests();
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

// The quick tiles, the Personalize toggle and the picker's chips answer Tab
// and Enter with a visible focus ring: a student pins three other tiles and
// opens one, without a mouse.
TEST_F(HomePageScreen, TheQuickTilesAndTheirPickerByKeyboard)
{
    test_env::QmlWarnings warnings;
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; HomeQuickTiles { width: parent.width } }",
                QSize(480, 900));
    QObject *quick = w.items("homeQuickTiles").value(0)->property("holder").value<QObject *>();
    ASSERT_NE(quick, nullptr);
    // The rest of the test unpins exactly these three, so it checks first that they are the ones
    // pinned.
    ASSERT_EQ(quick->property("selected").toStringList(), (QStringList{"daily_quiz", "ai_test", "current_affairs"}));
    const auto focused = [&] { return w.window->activeFocusItem(); };
    // A control may name its ring in a `focusRing` property; otherwise the ring is looked for
    // among its direct children. The class name of a type written in QML can carry a generated
    // ending, so only its beginning is compared.
    const auto ringShown = [](QQuickItem *control) {
        QQuickItem *ring = control->property("focusRing").value<QQuickItem *>();
        if (!ring)
            for (QQuickItem *child : control->childItems())
                if (QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing")) ring = child;
        return ring && ring->isVisible();
    };
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(w.window.get(), key);
        qml_scene::settle();
    };

    // The picker, opened from the Personalize toggle.
    QQuickItem *toggle = w.items("homePersonalizeToggle").value(0);
    toggle->forceActiveFocus(Qt::TabFocusReason);
    qml_scene::settle();
    ASSERT_EQ(focused(), toggle);
    EXPECT_TRUE(ringShown(toggle));
    // A Tab at once after Enter reaches the first chip: the chips are stops
    // as the picker opens, before its band has grown.
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    // Both keys are sent without `press`, which would settle the scene in between and give the
    // band time to grow.
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    qml_scene::settle();
    ASSERT_TRUE(quick->property("expanded").toBool());
    EXPECT_EQ(focused()->objectName(), "zvPickChip");

    // Tab walks the chips in catalogue order; Enter or Return flips one.
    const auto flip = [&](const QString &key, Qt::Key with) {
        // The walk goes forward only, so keys must be given in the order of the catalogue. The
        // limit of 20 is above the picker's 15 chips and ends the loop if the key is not there;
        // the assertion after it then fails.
        for (int tabs = 0; tabs < 20 && focused()->property("modelData").toString() != key; ++tabs) press(Qt::Key_Tab);
        ASSERT_EQ(focused()->property("modelData").toString(), key);
        EXPECT_EQ(focused()->objectName(), "zvPickChip");
        EXPECT_TRUE(ringShown(focused())) << key.toStdString();
        press(with);
    };
    // A failed assertion inside `flip` leaves only the lambda. The macro around each call carries
    // the failure out, so the test stops there instead of going on with the wrong chip in focus.
    for (const char *key : {"daily_quiz", "ai_test", "current_affairs"}) ASSERT_NO_FATAL_FAILURE(flip(key, Qt::Key_Return));
    ASSERT_EQ(quick->property("selected").toStringList(), QStringList());
    // The first round used Return and this one uses Enter, the key on the number pad, which Qt
    // reports as a different key. The order of pinning is also the order of the tiles, so today's
    // classes ends up as tile 2.
    for (const char *key : {"test_series", "chapter_test", "todays_classes"}) ASSERT_NO_FATAL_FAILURE(flip(key, Qt::Key_Enter));
    ASSERT_EQ(quick->property("selected").toStringList(), (QStringList{"test_series", "chapter_test", "todays_classes"}));

    // Tab goes from tile to tile, and Enter opens the schedule.
    QQuickItem *first = w.items("homeQuickTile0").value(0);
    first->forceActiveFocus(Qt::TabFocusReason);
    qml_scene::settle();
    ASSERT_TRUE(first->hasActiveFocus());
    EXPECT_TRUE(ringShown(first));
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), w.items("homeQuickTile1").value(0));
    press(Qt::Key_Tab);
    QQuickItem *schedule = w.items("homeQuickTile2").value(0);
    ASSERT_EQ(focused(), schedule);
    EXPECT_TRUE(ringShown(schedule));
    ASSERT_EQ(schedule->property("title").toString(), "Today's Classes");
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("scheduleSheet").isEmpty(); }, 20000));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test

namespace home_page_screen_test {

// A home section whose answer failed shows the service's words with "Try
// again" in its place instead of vanishing; "Try again" brings the section.
TEST_F(HomePageScreen, AFailedSectionShowsItsErrorAndTryAgainLoadsIt)
{
    struct Case {
        const char *name;
        QString path;
        QByteArray qml;
        QString errorName;
        std::function<bool(QmlWindow &)> shown;
        // The home page loads its lower sections as they come near; here at once.
        std::function<void(QmlWindow &)> load = nullptr;
    };
    // The sections in this test stand alone, without the page that would load them when they come
    // near, so some cases bring a function that starts the load. It is waited for to its end, and
    // by then the failure has arrived.
    const auto loadTopPicks = [](QmlWindow &) { test_env::wait(HomeViewModel::getInstance().getTopPicks()); };
    const QList<Case> cases = {
        {"the continue strip", "/api/home/continue", "HomeContinueSection { width: parent.width }", "homeContinueError",
         [](QmlWindow &w) { return !w.items("homeContinueCard0").isEmpty(); }},
        {"Students' Choice", "/api/home/top-picks",
         "HomePageState { id: home } StudentsChoiceSection { width: parent.width; home: home }", "studentsChoiceError",
         [](QmlWindow &w) { return !itemNamed(w, "studentsChoice")->property("courses").toList().isEmpty(); },
         loadTopPicks},
        {"the educators", "/api/faculty",
         "HomePageState { id: home } HomeOurEducators { width: parent.width; home: home }", "ourEducatorsError",
         [](QmlWindow &w) { return !w.items("educatorCard0").isEmpty(); },
         [](QmlWindow &w) { test_env::wait(w.root->findChild<HomePageState *>()->loadFor("educators")->run()); }},
        {"the success stories", "/api/testimonials", "StudentsWhoMadeItSection { width: parent.width }", "storiesError",
         [](QmlWindow &w) { return !w.items("storyCard0").isEmpty(); },
         [](QmlWindow &) { test_env::wait(HomeViewModel::getInstance().getTestimonials()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test_env::QmlWarnings warnings;
        // The view model is shared by all the cases, so data from an earlier one is dropped before
        // the failing answer is set up. Otherwise a section might have something to show and no
        // error.
        HomeViewModel::getInstance().reset();
        // Each answer names its failure in its own words.
        service.on("GET", c.path, fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "Not now"},
                                                                    {"status", 500}, {"message", "Not now"}}));
        QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; " + c.qml + " }", QSize(1000, 700));
        // Only the continue strip has no such function, since it loads by itself; an empty
        // `std::function` tests as false.
        if (c.load) c.load(w);
        QQuickItem *error = itemNamed(w, c.errorName);
        ASSERT_NE(error, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }, 20000)) << "a failed section vanished";
        EXPECT_EQ(error->property("message").toString(), "Not now");

        // The good answer replaces the failing one before the button is pressed, so the retry is
        // what fetches it. The file's name comes from the path: without its first five characters
        // `/api/faculty` becomes `faculty.json`.
        service.on("GET", c.path, fake_api::Reply::json(sampleAnswer(c.path.mid(QStringLiteral("/api/").size()) + ".json")));
        qml_scene::click(w, itemNamed(w, "zvLoadErrorRetry"));
        // The error must go and the section's content must come. One without the other would leave
        // either an empty place or cards with an error beside them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !error->isVisible() && c.shown(w); }, 20000));
        EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
    }
}

// A continue answer of three thousand courses makes only the cards in view,
// each as tall as the tallest can be.
TEST_F(HomePageScreen, TheContinueStripMakesOnlyTheCardsInView)
{
    test_env::QmlWarnings warnings;
    QJsonObject continued = sampleAnswer("home/continue.json");
    QJsonObject section = continued.value("data").toObject();
    const QJsonArray sample = section.value("courses").toArray();
    QJsonArray courses;
    for (int i = 0; i < 3000; ++i) {
        // The sample's courses are used again and again in turn, each copy with an id of its own,
        // so the strip cannot take two of them for the same course.
        QJsonObject course = sample.at(i % sample.size()).toObject();
        course.insert("id", QStringLiteral("course-%1").arg(i));
        // Now and then a title of two lines and more.
        if (i == 2) course.insert("title", QStringLiteral("A course whose title runs on and on, well past a line of the card"));
        courses.append(course);
    }
    section.insert("courses", courses);
    continued.insert("data", section);
    service.on("GET", "/api/home/continue", fake_api::Reply::json(continued));
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; "
                "HomeContinueSection { width: parent.width } }",
                QSize(1000, 700));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("homeContinueCard0").isEmpty(); }, 20000));
    qml_scene::settle();

    int made = 0;
    // The height of the first card found becomes the measure for all the others; -1 marks that
    // none has been found yet.
    qreal height = -1;
    for (int i = 0; i < 3000; ++i) {
        // A null here means that no card was built for the course, which is the normal case for
        // nearly all of the three thousand.
        QQuickItem *card = itemNamed(w, QStringLiteral("homeContinueCard%1").arg(i));
        if (!card) continue;
        ++made;
        if (height < 0) height = card->height();
        EXPECT_EQ(card->height(), height) << "card " << i;
        // The shared height must still hold what each card needs by itself. The course with the
        // long title is the one that would be cut off if the height came from an ordinary card.
        EXPECT_GE(card->height(), card->property("naturalHeight").toReal()) << "card " << i << " cut short";
    }
    // More than two cards must be there, so the strip is not empty and the comparison of heights
    // means something; the long title belongs to the third course. The upper bound leaves room for
    // cards kept ready just outside the view.
    EXPECT_GT(made, 2);
    EXPECT_LT(made, 20) << "cards made for courses far out of view";
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_page_screen_test
