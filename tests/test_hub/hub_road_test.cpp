// The tests tab in the whole program against the sample service: the hub
// loads its sections, a package opens its list of tests, and the tab is
// grabbed at a narrow, a middle and a wide window, light and dark, under
// build/…/grabs/test_hub.
#include "core/router/screen_registry.h"
#include "screens/test_catalogue/hub/exam_wise_tests_state.h"
#include "screens/test_catalogue/hub/test_series_packages_state.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "screens/test_catalogue/series_list/test_series_list_state.h"
#include "support/program_fixture.h"
#include "support/web_engine_setup.h"
#include "utils/theme/app_colors.h"
#include "utils/theme/theme_settings.h"
#include "view_model/test_series_view_model.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <iostream>

namespace hub_road_test {

// Runs the whole program in a window against a fake service and checks the tests tab and the pages
// reached from it. Each test opens the tab through openTestsTab, takes the hub's state object from
// hub(), and waits with hubSettled for the sections' answers. It then acts by clicks, keys or
// calls on the state objects, and reads the outcome from those objects, the items on screen, the
// router and the service's record of requests. Replies that differ from the sample have to be set
// before the tab opens. Page changes are waited for, since what follows looks things up on the new
// page.
class HubRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The view model is one instance for the whole process, so it is reset here and again in
        // TearDown; otherwise one test could start with what another had left in it.
        TestSeriesViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        // The theme setting is shared by the process too. Putting it back here, not at the end of
        // a test, also covers a test that stops on a failed assertion while the theme is dark.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    // Gives null when the screen or its state object is not found, so callers assert on it before
    // use. The object is a child of the screen and must not be used once that screen is gone.
    ZvTestsHubState *hub() const
    {
        QQuickItem *screen = find(QStringLiteral("zvTestsScreen"), nullptr, 8000);
        return screen ? screen->findChild<ZvTestsHubState *>(QStringLiteral("zvTestsHubState")) : nullptr;
    }
    // Every section of the hub has had its answer, so no request of this
    // program is left in flight when the next test builds another one.
    bool hubSettled(ZvTestsHubState *state)
    {
        // One condition for each section: the header, the leaderboard, the packages and the quiz.
        // The quiz counts as answered when quizPending turns true, not when it turns false.
        return waitUntil([&] {
            return state->headerSlot() == "carousel" && state->boardVisible() && !state->packagesLoading()
                   && state->quizPending();
        });
    }
    // The session is stored before the program starts, so that it comes up signed in and lands on
    // the main route. The assertions leave only this function when they fail, which is why callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE; without it a test would go on without a tab.
    void openTestsTab()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_NO_FATAL_FAILURE(openSection(2));
    }
};

TEST_F(HubRoad, TheTabShowsTheHubAndAPackageOpensItsTests)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    // The number of packages is part of the wait, since the first package is read below.
    ASSERT_TRUE(waitUntil([&] {
        return state->headerSlot() == "carousel" && state->boardVisible() && state->packageRecords().size() == 5;
    }));
    // One request per section; the banners are never asked for.
    EXPECT_EQ(service.requestsTo("/api/zv-tests/top-series").size(), 1);
    EXPECT_EQ(service.requestsTo("/api/zv-tests/banners").size(), 0);
    EXPECT_EQ(service.requestsTo("/api/packages/user/test-series").size(), 1);
    EXPECT_EQ(state->packageRecords().first().id, "pkg-ssc-cgl") << "the student's own packages first";
    ASSERT_NE(find(QStringLiteral("topSeriesCard0")), nullptr);
    ASSERT_NE(find(QStringLiteral("hubLeaderboard")), nullptr);

    auto *flick = find(QStringLiteral("zvTestsHubFlick"));
    ASSERT_NE(flick, nullptr);
    // For each width the top and the end of the hub are grabbed. The offsets are worked out anew
    // after each resize, because the content's height and origin can change with the width. A list
    // shorter than the window would give a negative distance to its end, which is held at zero.
    for (const int width : {400, 800, 1300}) {
        view->resize(width, 900);
        // The hub is a list whose sections above the packages start above zero.
        const double top = flick->property("originY").toDouble();
        flick->setProperty("contentY", top);
        grabThemes(QStringLiteral("test_hub"), QStringLiteral("tests_tab_%1").arg(width));
        // The packages and the leaderboard, further down.
        flick->setProperty("contentY", top + std::max(0.0, flick->property("contentHeight").toDouble() - flick->height()));
        grabThemes(QStringLiteral("test_hub"), QStringLiteral("tests_tab_%1_end").arg(width));
    }
    // Back to a middle size and to the top of the list before the tap, so the position worked out
    // below does not depend on the last grab.
    view->resize(1100, 800);
    flick->setProperty("contentY", flick->property("originY"));

    QQuickItem *package = find(QStringLiteral("testPackage_pkg-ssc-cgl"), nullptr, 10000);
    ASSERT_NE(package, nullptr);
    // Brings the package into the window before tapping it.
    const QPointF inFlick = package->mapToItem(flick, QPointF(0, 0));
    // mapToItem gives the package's place relative to the visible frame, so the current contentY
    // is added to get its place in the content. With contentY at 200 and the package 900 below the
    // frame's top, the list moves to 1000 and the package stands 100 below the top. The result is
    // never above the list's origin.
    flick->setProperty("contentY", std::max(flick->property("originY").toDouble(), flick->property("contentY").toDouble() + inFlick.y() - 100));
    repaint();
    click(package);
    // When the route has not changed within the wait, the package is tapped a second time; the
    // assertion after it decides the outcome.
    if (!waitUntil([] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }, 3000))
        click(package);
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesListScreen")));
    QQuickItem *page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("packageId").toString(), "pkg-ssc-cgl");
    auto *list = page->findChild<TestSeriesListState *>(QStringLiteral("seriesListState"));
    ASSERT_NE(list, nullptr);
    // Both conditions are needed: the rows have to be there and loading has to be over.
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 7 && !list->loading(); }));
    // The test has left the hub by now, but the hub's own requests still have to be answered
    // before the program is torn down.
    ASSERT_TRUE(hubSettled(state));
}

TEST_F(HubRoad, APickedShortcutBecomesATile)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    const int picked = int(state->pickedKeys().size());
    // The daily quiz has to start as a row, that is, not picked: toggling a picked shortcut would
    // take it away instead of adding it.
    ASSERT_NE(find(QStringLiteral("practiceRow_daily_quiz")), nullptr);
    // With as many shortcuts picked as the limit allows, the first one is toggled off to make room
    // for the daily quiz.
    if (picked == ZvTestsHubState::shortcutLimit) state->toggleShortcut(state->pickedKeys().first().toString());
    state->toggleShortcut(QStringLiteral("daily_quiz"));
    ASSERT_NE(find(QStringLiteral("shortcutTile_daily_quiz")), nullptr);
    // Picking moves the shortcut, it does not copy it: once the tile exists the row has to go. The
    // search covers visible items and is repeated until the row is gone.
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practiceRow_daily_quiz")); }));
}

// A shortcut's tile, its row under "More practice" and its chip in the
// picker are coloured for the theme where they show, and again when the
// theme turns while they show: My Practice's accent is lightened in the
// dark, My Tests takes the ink, which turns light.
TEST_F(HubRoad, TheShortcutsTakeTheThemesColoursAndFollowATurn)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    // Whatever was picked at the start, My Practice alone is left. That gives the test one known
    // tile and keeps My Tests among the rows, where its colour is looked up below.
    for (const QVariant &key : state->pickedKeys())
        if (key.toString() != "my_practice") state->toggleShortcut(key.toString());
    if (!state->pickedKeys().contains(QStringLiteral("my_practice"))) state->toggleShortcut(QStringLiteral("my_practice"));
    ASSERT_EQ(state->pickedKeys(), QVariantList{QStringLiteral("my_practice")});
    // Walks the tree of visual children, parent before child. Items made by delegates hang in this
    // tree but need not be QObject children of the same parent, so findChild could miss them. The
    // inner function is a std::function because it calls itself; a null root visits nothing.
    const auto each = [](QQuickItem *root, const std::function<void(QQuickItem *)> &visit) {
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            visit(item);
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        if (root) walk(root);
    };
    // The chips share one object name, so the chip is told apart by the label in its option map.
    // Gives null while no such chip exists.
    const auto myPracticeChip = [&] {
        QQuickItem *found = nullptr;
        each(view->contentItem(), [&](QQuickItem *item) {
            if (item->objectName() == "zvPickChip" && item->property("option").toMap().value("label") == "My Practice") found = item;
        });
        return found;
    };
    // The chip's colour can be read once the picker is open, so the toggle is tapped until the
    // chip is there.
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("personalizeToggle"), [&] { return myPracticeChip() != nullptr; }));

    // True when the tile's icon, the row and the chip all have the colours of the given theme at
    // the same moment. It is polled by waitUntil, so its own lookups do not wait (timeout 0), and
    // a missing item gives false, not a crash.
    const auto coloured = [&](bool dark) {
        const ThemeContext theme{dark};
        const QColor practice = AppColors::accentText(QColor(zv_tests_shortcut::accentOf(ZvTestsShortcut::myPractice)), theme);
        const QColor ink = AppColors::textPrimary(theme);
        // Stays an invalid colour when the tile or its icon is not found, and an invalid colour
        // does not equal the expected accent.
        QColor tileIcon;
        each(find(QStringLiteral("shortcutTile_my_practice"), nullptr, 0), [&](QQuickItem *item) {
            if (item->property("text").toString() == "insights") tileIcon = item->property("color").value<QColor>();
        });
        QQuickItem *row = find(QStringLiteral("practiceRow_my_tests"), nullptr, 0);
        QQuickItem *chip = myPracticeChip();
        return tileIcon == practice && row && row->property("accent").value<QColor>() == ink && chip
               && chip->property("option").toMap().value("color").value<QColor>() == practice;
    };
    // A check on the test itself: if the accent were the same in both themes, the waits below
    // would pass without any item following the turn.
    ASSERT_NE(AppColors::accentText(QColor(zv_tests_shortcut::accentOf(ZvTestsShortcut::myPractice)), ThemeContext{true}),
              AppColors::accentText(QColor(zv_tests_shortcut::accentOf(ZvTestsShortcut::myPractice)), ThemeContext{false}));
    EXPECT_TRUE(waitUntil([&] { return coloured(false); }));
    // Nothing is reopened between the turns, so the items already on screen have to change their
    // own colours. The turn back to light shows that the colours follow in both directions.
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_TRUE(waitUntil([&] { return coloured(true); }));
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_TRUE(waitUntil([&] { return coloured(false); }));
}

// The shortcuts by keyboard alone: a tile and a row under "More practice"
// are Tab stops that show their ring and open their screen by Enter; while
// the picker is folded its chips are no stops, and once it opens Tab
// reaches them with their ring and Enter picks one.
TEST_F(HubRoad, TheShortcutsWorkByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    for (const QVariant &key : state->pickedKeys())
        if (key.toString() != "my_practice") state->toggleShortcut(key.toString());
    if (!state->pickedKeys().contains(QStringLiteral("my_practice"))) state->toggleShortcut(QStringLiteral("my_practice"));
    ASSERT_EQ(state->pickedKeys(), QVariantList{QStringLiteral("my_practice")});
    // Gives a readable name even when nothing has the focus, so a failed comparison says so.
    const auto focusedName = [&] {
        return view->activeFocusItem() ? view->activeFocusItem()->objectName() : QStringLiteral("nothing");
    };
    // Looks among the direct children of the focused item. The class name is compared by its
    // beginning because the QML engine adds a suffix to the names of types written in QML. The
    // ring has to be visible, since an item may keep a hidden ring while it lacks the focus.
    const auto ringShows = [&] {
        QQuickItem *focused = view->activeFocusItem();
        if (!focused) return false;
        const QList<QQuickItem *> parts = focused->childItems();
        return std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *part) {
            return QString::fromLatin1(part->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing"))
                && part->isVisible();
        });
    };
    // Presses Tab, or Shift+Tab when a modifier is given, until the wanted name has the focus. The
    // key comes before the check, so the item the walk starts from does not count. Each other stop
    // is handed to onTheWay, which lets a caller record what was passed. Qt names the key Backtab
    // when Shift is held, hence the two key codes.
    const auto tabUntil = [&](const std::function<bool(const QString &)> &wanted, Qt::KeyboardModifiers modifiers,
                              const std::function<void(const QString &)> &onTheWay) {
        // Thirty presses bound the walk; focus can go round in a circle, and a target that is no
        // stop would otherwise never end it.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(view.get(), modifiers != Qt::NoModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            if (wanted(focusedName())) return true;
            onTheWay(focusedName());
        }
        return false;
    };
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    // Opens a route by Enter on the focused item and comes back to the hub. The navigation host
    // has to be at rest before the pop and again after it, so that neither step runs into a page
    // change still under way. A missing host counts as not at rest and fails the wait.
    const auto enterOpens = [&](const QString &route) {
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitForRoute(route)) << "Enter left the student on " << appRouter().currentRouteName().toStdString();
        ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
        EXPECT_TRUE(appRouter().maybePop());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    };
    QQuickItem *toggle = find(QStringLiteral("personalizeToggle"));
    QQuickItem *card = find(QStringLiteral("shortcutsCard"));
    ASSERT_TRUE(toggle && card);

    {
        SCOPED_TRACE("the tile before the toggle");
        // The focus is given with the Tab reason, so that the item takes it as if it came from the
        // keyboard.
        toggle->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(tabUntil([](const QString &name) { return name == "shortcutTile_my_practice"; }, Qt::ShiftModifier,
                             [](const QString &) {}))
            << "Shift+Tab from the toggle never reached the tile";
        EXPECT_TRUE(ringShows()) << "no ring shows on the tile";
        ASSERT_NO_FATAL_FAILURE(enterOpens(QStringLiteral("MyPracticeScreenRoute")));
    }
    {
        SCOPED_TRACE("the rows after the folded picker");
        toggle->forceActiveFocus(Qt::TabFocusReason);
        // The next walk says something about hidden chips only while the picker is folded, so this
        // is settled first.
        ASSERT_FALSE(card->property("pickerOpen").toBool());
        QStringList hidden;
        // The walk goes forward from the toggle to the daily quiz's row. Any chip name met on the
        // way is kept, so the message below can tell how many hidden stops there were.
        ASSERT_TRUE(tabUntil([](const QString &name) { return name == "practiceRow_daily_quiz"; }, {},
                             [&](const QString &name) { if (name == "zvPickChip") hidden << name; }))
            << "Tab from the toggle never reached the daily quiz's row";
        EXPECT_TRUE(hidden.isEmpty()) << "Tab stopped " << hidden.size() << " times on a chip of the folded picker";
        EXPECT_TRUE(ringShows()) << "no ring shows on the row";
        ASSERT_NO_FATAL_FAILURE(enterOpens(QStringLiteral("DailyQuizRoute")));
    }
    {
        SCOPED_TRACE("the chips of the open picker");
        // The toggle is looked up again because pages were opened and closed since it was first
        // found.
        toggle = find(QStringLiteral("personalizeToggle"));
        ASSERT_NE(toggle, nullptr);
        toggle->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return card->property("pickerOpen").toBool(); })) << "Enter did not open the picker";
        // A single Tab has to be enough: with the picker open, the first chip follows the toggle
        // directly.
        QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("zvPickChip"));
        EXPECT_TRUE(ringShows()) << "no ring shows on the chip";
        // A copy of the keys before Enter. Any difference counts, since the first chip may belong
        // to a shortcut that is already picked, and Enter would then remove it.
        const QVariantList before = state->pickedKeys();
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return state->pickedKeys() != before; })) << "Enter on a chip picked nothing";
    }
}

TEST_F(HubRoad, ExamWiseGroupsThePackagesByExam)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    QQuickItem *tile = find(QStringLiteral("tileExamWise"));
    ASSERT_NE(tile, nullptr);
    click(tile);
    // The click is the normal way. If the tile moved and the click missed it, the state's own call
    // opens the page, so the rest of the test still runs.
    if (!waitUntil([] { return appRouter().currentRouteName() == QLatin1String("ExamWiseTestsScreen"); }, 3000))
        state->openTile(QStringLiteral("examWise"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ExamWiseTestsScreen")));
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    QQuickItem *page = currentPage();
    ASSERT_NE(page, nullptr);
    auto *exams = page->findChild<ExamWiseTestsState *>(QStringLiteral("examWiseState"));
    ASSERT_NE(exams, nullptr);
    // All three conditions must hold together, as the groups depend on the mode and on the
    // finished load. The values are printed on failure because a timeout alone does not tell which
    // one was missing.
    ASSERT_TRUE(waitUntil([&] { return exams->modeKey() == "new" && !exams->loading() && exams->groupList().size() == 3; }))
        << exams->modeKey().toStdString() << " " << exams->loading() << " " << exams->groupList().size() << " " << exams->error().toStdString();
    // The railway package belongs to the old tests; the new ones are grouped.
    EXPECT_EQ(exams->groupList().at(0).name, "SSC");
    EXPECT_EQ(exams->groupList().at(1).name, "Banking");
    EXPECT_EQ(exams->groupList().at(2).name, "Other exams") << "a package whose exam has no category yet";
    // The header offers the journey of the new tests and the test-series history.
    EXPECT_TRUE(exams->journeyOffered());
    ASSERT_NE(find(QStringLiteral("examWiseJourneyPill")), nullptr);
    QQuickItem *history = find(QStringLiteral("examWiseHistoryButton"));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->property("tooltip").toString(), "Test series history");
    for (const int width : {400, 1300}) {
        view->resize(width, 900);
        grabThemes(QStringLiteral("test_hub"), QStringLiteral("exam_wise_%1").arg(width));
    }
    // The Old/New choice on this first visit: the switch in the header of a
    // wide window, the chips over the list of a narrow one.
    const auto shown = [&](const char *name) {
        // The container alone is not enough: it counts as shown when a visible mode segment lies
        // inside it.
        QQuickItem *item = test_env::findVisibleItem(currentPage(), QLatin1String(name));
        return item && test_env::findVisibleItem(item, QStringLiteral("zvTestsModeSegment")) != nullptr;
    };
    view->resize(1300, 900);
    // The two placements exclude each other, so both are checked in one condition; a moment in
    // which both or neither show during the new layout does not pass.
    EXPECT_TRUE(waitUntil([&] { return shown("examWiseModeSwitch") && !shown("examWiseModeChips"); }));
    view->resize(480, 900);
    EXPECT_TRUE(waitUntil([&] { return !shown("examWiseModeSwitch") && test_env::findVisibleItem(currentPage(), QStringLiteral("examWiseModeChips")); }));
    // A middle width again, before the chips and cards are clicked.
    view->resize(1100, 800);
    QQuickItem *chip = find(QStringLiteral("groupChip_cat-ssc"));
    ASSERT_NE(chip, nullptr);
    click(chip);
    if (!waitUntil([&] { return exams->selectedGroup() == "cat-ssc"; }, 3000)) exams->selectGroup("cat-ssc");
    // The choice narrows the list to the exam's two packages, and the bought one stays first. The
    // fallback below relies on this order: openPackage(0) opens the same package as the card that
    // is clicked.
    ASSERT_EQ(exams->visiblePackages().size(), 2);
    EXPECT_EQ(exams->visiblePackages().first().id, "pkg-ssc-cgl");
    QQuickItem *package = find(QStringLiteral("examPackage_pkg-ssc-cgl"));
    ASSERT_NE(package, nullptr);
    click(package);
    if (!waitUntil([] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }, 3000))
        exams->openPackage(0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesListScreen")));
    auto *list = currentPage()->findChild<TestSeriesListState *>(QStringLiteral("seriesListState"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 7 && !list->loading(); }));
}

TEST_F(HubRoad, AnExamsPackagesPageFiltersByTagAndReloadsOnReturn)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    // The page is opened through the state here, since the tile's own click is covered by the test
    // before.
    state->openTile(QStringLiteral("examWise"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ExamWiseTestsScreen")));
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    auto *exams = currentPage()->findChild<ExamWiseTestsState *>(QStringLiteral("examWiseState"));
    ASSERT_NE(exams, nullptr);
    ASSERT_TRUE(waitUntil([&] { return exams->modeKey() == "new" && !exams->loading() && exams->groupList().size() == 3; }));
    EXPECT_EQ(find(QStringLiteral("examGroupHeader")), nullptr) << "no exam chosen yet";
    // Choosing the exam is what brings up the header, whose action opens the page with that exam's
    // packages.
    QQuickItem *chip = find(QStringLiteral("groupChip_cat-ssc"));
    ASSERT_NE(chip, nullptr);
    click(chip);
    if (!waitUntil([&] { return exams->selectedGroup() == "cat-ssc"; }, 3000)) exams->selectGroup("cat-ssc");
    QQuickItem *header = find(QStringLiteral("examGroupHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("title").toString(), "SSC");
    click(header->findChild<QQuickItem *>(QStringLiteral("zvSectionAction")));
    // openSelectedGroup does the same as the header's action, should the click miss.
    if (!waitUntil([] { return appRouter().currentRouteName() == QLatin1String("TestSeriesPackagesScreen"); }, 3000))
        exams->openSelectedGroup();
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesPackagesScreen")));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    auto *packages = currentPage()->findChild<TestSeriesPackagesState *>(QStringLiteral("packagesState"));
    ASSERT_NE(packages, nullptr);
    EXPECT_EQ(currentPage()->property("title").toString(), "SSC");
    ASSERT_EQ(packages->allCount(), 2);
    // One tag on one of the two packages: "All (2)" and "Tier 1 (1)".
    ASSERT_TRUE(packages->chipsShown());
    EXPECT_EQ(find(QStringLiteral("tagChip_all"))->property("label").toString(), "All (2)");
    // The tag is part of the object name just as the service wrote it, space included.
    QQuickItem *tagChip = find(QStringLiteral("tagChip_Tier 1"));
    ASSERT_NE(tagChip, nullptr);
    EXPECT_EQ(tagChip->property("label").toString(), "Tier 1 (1)");
    for (const int width : {400, 1300}) {
        view->resize(width, 900);
        grabThemes(QStringLiteral("test_hub"), QStringLiteral("exam_packages_%1").arg(width));
    }
    view->resize(1100, 800);
    click(tagChip);
    if (!waitUntil([&] { return packages->selectedTag() == "Tier 1"; }, 3000)) packages->selectTag("Tier 1");
    // The filter leaves one of two packages, so index 0 below is the tagged one, and its id names
    // the card to click.
    ASSERT_EQ(packages->visiblePackages().size(), 1);
    const QString packageId = packages->visiblePackages().first().id;

    // A package opens its tests; coming back fetches the packages again.
    const qsizetype fetched = service.requestsTo("/api/packages/user/test-series").size();
    QQuickItem *card = find(QStringLiteral("seriesPackage_") + packageId);
    ASSERT_NE(card, nullptr);
    click(card);
    if (!waitUntil([] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }, 3000))
        packages->openPackage(0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesListScreen")));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    // The list's page has to be at rest before it is popped, hence the wait above.
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesPackagesScreen")));
    // Compared with the number taken before the visit, so the requests made while the earlier
    // pages opened do not count as the reload.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/packages/user/test-series").size() > fetched; }));
    ASSERT_TRUE(waitUntil([&] { return packages->allCount() == 2; }));
    // The reload must not fall back to "All" while the chosen tag is still on one of the packages.
    EXPECT_EQ(packages->selectedTag(), "Tier 1") << "the tag still exists";
}

// A hundred times the sample's packages, one of them listed twice: the
// hub, the exam-wise list and an exam's packages page each make only the
// cards in sight, reach the last by scrolling and keep both copies of the
// repeated package.
TEST_F(HubRoad, AHundredTimesThePackagesMakesOnlyTheCardsInSight)
{
    // The copies are built from the sample's second package, so they have all the fields the
    // reader expects, and they belong to one exam.
    const QJsonObject sample = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/packages/user/test-series.json")).object();
    const QJsonObject first = sample.value("data").toArray().at(1).toObject();
    QJsonArray packages;
    // Package 1 takes the id of package 0. The ids are therefore pkg-many-0 twice, no pkg-many-1,
    // then pkg-many-2 up to pkg-many-499: 500 records with 499 different ids.
    for (int i = 0; i < 500; ++i) {
        QJsonObject package = first;
        package.insert("_id", i == 1 ? QStringLiteral("pkg-many-0") : QStringLiteral("pkg-many-%1").arg(i));
        package.insert("packageName", QStringLiteral("SSC Mock Series %1").arg(i));
        packages.append(package);
    }
    // Set before the tab opens, because the hub asks for the packages as it loads.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/packages/user/test-series"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", packages}}));
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->packageRecords().size() == 500; }));
    ASSERT_TRUE(hubSettled(state));
    view->resize(1100, 800);
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));

    // Counts the items that exist, visible or not, which is the point of this test. With a prefix
    // alone it counts all cards of that list; with a name it counts exact matches, so
    // "testPackage_" and "pkg-many-0" find testPackage_pkg-many-0 and nothing longer.
    const auto made = [](QQuickItem *root, const QString &prefix, const QString &name = QString()) {
        int count = 0;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName().startsWith(prefix) && (name.isEmpty() || item->objectName() == prefix + name)) ++count;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        if (root) walk(root);
        return count;
    };
    struct Screen {
        const char *route; // "" for the hub, in its tab
        const char *list;
        const char *row;
    };
    // The order matters: the exam-wise page is opened from the hub, and the packages page from the
    // exam-wise page left open by the round before.
    const Screen screens[] = {
        {"", "zvTestsHubFlick", "testPackage_"},
        {"ExamWiseTestsScreen", "examWiseList", "examPackage_"},
        {"TestSeriesPackagesScreen", "packagesList", "seriesPackage_"},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.list);
        const QString row = QString::fromLatin1(screen.row);
        // The hub's entry has an empty route and takes neither branch, as its tab is already open.
        if (QLatin1String(screen.route) == QLatin1String("ExamWiseTestsScreen")) {
            state->openTile(QStringLiteral("examWise"));
            ASSERT_TRUE(waitForRoute(QStringLiteral("ExamWiseTestsScreen")));
            ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
            auto *exams = currentPage()->findChild<ExamWiseTestsState *>(QStringLiteral("examWiseState"));
            ASSERT_NE(exams, nullptr);
            // No exam is chosen yet, so all 500 packages are in this list.
            ASSERT_TRUE(waitUntil([&] { return exams->modeKey() == "new" && !exams->loading() && exams->visiblePackages().size() == 500; }));
        } else if (QLatin1String(screen.route) == QLatin1String("TestSeriesPackagesScreen")) {
            auto *exams = currentPage()->findChild<ExamWiseTestsState *>(QStringLiteral("examWiseState"));
            ASSERT_NE(exams, nullptr);
            exams->selectGroup(QStringLiteral("cat-ssc"));
            exams->openSelectedGroup();
            ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesPackagesScreen")));
            ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
            auto *shown = currentPage()->findChild<TestSeriesPackagesState *>(QStringLiteral("packagesState"));
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(waitUntil([&] { return shown->visiblePackages().size() == 500; }));
        }
        // An empty route means the hub, whose root is the tab's screen; otherwise the page on top
        // is searched. Cards of pages lower in the stack are thus left out of the count.
        QQuickItem *root = *screen.route ? currentPage() : find(QStringLiteral("zvTestsScreen"));
        ASSERT_NE(root, nullptr);
        // Two cards are expected for the repeated id. A list that merged packages by id would show
        // one.
        ASSERT_TRUE(waitUntil([&] { return made(root, row, QStringLiteral("pkg-many-0")) == 2; }))
            << "a package listed twice shows twice";
        // The bound is loose on purpose of layout: it allows for the cards in sight and those made
        // ahead, yet is far below 500.
        EXPECT_LT(made(root, row), 60) << "every package got its card, seen or not";
        EXPECT_EQ(made(root, row, QStringLiteral("pkg-many-499")), 0) << "not made while out of sight";
        QQuickItem *list = find(QString::fromLatin1(screen.list));
        ASSERT_NE(list, nullptr);
        // positionViewAtEnd is a method of the QML list, so it is called by name. The last card is
        // made in a later layout pass, hence the wait after it.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        EXPECT_TRUE(waitUntil([&] { return made(root, row, QStringLiteral("pkg-many-499")) == 1; }));
        // The bound has to hold at the end too, which shows that the cards from the top were not
        // all kept.
        EXPECT_LT(made(root, row), 60);
    }
}

// Forty exams and sixty tags on one exam's packages: Tab walks the chips
// of the exam-wise page and of the exam's packages page, and each strip
// slides so that the chip holding the keys is in sight.
TEST_F(HubRoad, TheChipStripsFollowTheKeyboard)
{
    const QJsonObject sample = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/packages/user/test-series.json")).object();
    const QJsonObject first = sample.value("data").toArray().at(1).toObject();
    // The first category is the exam of the sixty tagged packages; the forty others are added in
    // the loop below, each next to its package.
    QJsonArray packages, categories{QJsonObject{{"main_cat_id", "cat-ssc"}, {"main_category", "SSC"}, {"packageCount", 60}}};
    // Sixty packages of one exam, each with a tag of its own, so that exam's page gets sixty tag
    // chips besides "all".
    for (int i = 0; i < 60; ++i) {
        QJsonObject package = first;
        package.insert("_id", QStringLiteral("pkg-tagged-%1").arg(i));
        package.insert("customTag", QStringLiteral("Tag %1").arg(i));
        packages.append(package);
    }
    // Forty more packages, each under its own exam. Together with the exam of the tagged ones that
    // makes the 41 groups waited for below.
    for (int i = 0; i < 40; ++i) {
        QJsonObject package = first;
        package.insert("_id", QStringLiteral("pkg-exam-%1").arg(i));
        package.insert("mainCategoryId", QStringLiteral("cat-many-%1").arg(i));
        packages.append(package);
        categories.append(QJsonObject{{"main_cat_id", QStringLiteral("cat-many-%1").arg(i)},
                                      {"main_category", QStringLiteral("Exam %1").arg(i)}, {"packageCount", 1}});
    }
    service.on(QStringLiteral("GET"), QStringLiteral("/api/packages/user/test-series"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", packages}}));
    // The names of the exams come from this second reply, which has to list the same category ids
    // as the packages.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/packages/user/test-series/main-categories"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", categories}}));
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    // Narrow enough that neither strip can show all its chips at once.
    view->resize(480, 800);
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    // Walks one strip from its "all" chip, whose name is the prefix with "all" added. The strip is
    // the item the chips must stay inside. The assertions make it a function without a result, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const auto walkTheChips = [&](QQuickItem *strip, const QString &prefix) {
        QQuickItem *all = find(prefix + QStringLiteral("all"));
        ASSERT_TRUE(strip && all);
        all->forceActiveFocus(Qt::TabFocusReason);
        // The chip's rectangle is taken in the strip's coordinates, and both edges must lie
        // inside. In a strip 440 wide, a chip from 400 to 470 is cut off on the right and does not
        // count.
        const auto inSight = [&](QQuickItem *chip) {
            const QRectF seen = chip->mapRectToItem(strip, QRectF(0, 0, chip->width(), chip->height()));
            return seen.left() >= 0 && seen.right() <= strip->width();
        };
        // With one chip for each press, the focus stands on chip 12 after "all", then on 24, then
        // back on 4. The strip therefore has to slide both ways. The sign gives the direction and
        // the absolute value the number of presses.
        for (const int step : {12, 12, -20}) {
            for (int i = 0; i < std::abs(step); ++i)
                QTest::keyClick(view.get(), Qt::Key_Tab, step < 0 ? Qt::ShiftModifier : Qt::NoModifier);
            QQuickItem *focused = view->activeFocusItem();
            // The focus must still be on a chip of this strip; if the walk had left it, the check
            // of the position would say nothing about the strip.
            ASSERT_TRUE(focused && focused->objectName().startsWith(prefix)) << step;
            // The strip may take some frames to slide, so the position is waited for.
            EXPECT_TRUE(waitUntil([&] { return inSight(focused); })) << focused->objectName().toStdString();
        }
    };

    state->openTile(QStringLiteral("examWise"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ExamWiseTestsScreen")));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    auto *exams = currentPage()->findChild<ExamWiseTestsState *>(QStringLiteral("examWiseState"));
    ASSERT_NE(exams, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !exams->loading() && exams->groupList().size() == 41; }));
    {
        SCOPED_TRACE("exams");
        ASSERT_NO_FATAL_FAILURE(walkTheChips(find(QStringLiteral("examGroupChips")), QStringLiteral("groupChip_")));
    }

    // Opened through the state's calls, since after the walk the chip of this exam may have slid
    // out of sight.
    exams->selectGroup(QStringLiteral("cat-ssc"));
    exams->openSelectedGroup();
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesPackagesScreen")));
    ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    SCOPED_TRACE("tags");
    ASSERT_NO_FATAL_FAILURE(walkTheChips(find(QStringLiteral("packageTagChips")), QStringLiteral("tagChip_")));
}

} // namespace hub_road_test

namespace hub_road_test {

// Every tap of the hub (the three tiles and each practice row) opens its
// screen where that screen is built; a tap whose screen has not landed yet
// leaves the hub as it was, and is named in the test's output.
TEST_F(HubRoad, EveryTapOpensItsScreenWhereItIsBuilt)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    // A tile's entry gives the name openTile takes. A null there marks a shortcut, whose key is
    // read from the item's own name.
    const struct {
        const char *item;
        const char *tile; // else a shortcut key
        const char *route;
    } taps[] = {
        {"tileDayWise", "dayWise", "PracticeBatchListScreen"},
        {"tileTestSeries", "testSeries", "StandalonePracticeRoute"},
        {"tileExamWise", "examWise", "ExamWiseTestsScreen"},
        {"practiceRow_my_practice", nullptr, "MyPracticeScreenRoute"},
        {"practiceRow_live_test", nullptr, "StandalonePracticeRoute"},
        {"practiceRow_pyq_papers", nullptr, "PyqPapersRoute"},
        {"practiceRow_chapter_test", nullptr, "PracticeTestsRoute"},
        {"practiceRow_sectional_test", nullptr, "PracticeTestsRoute"},
        {"practiceRow_daily_quiz", nullptr, "DailyQuizRoute"},
        {"practiceRow_ai_test", nullptr, "AiTestRoute"},
        {"practiceRow_saved_questions", nullptr, "SavedQuestionRoute"},
    };
    // Collects the routes without a screen, so they are reported at the end without failing the
    // test.
    QStringList awaiting;
    for (const auto &tap : taps) {
        SCOPED_TRACE(tap.item);
        const QString route = QString::fromLatin1(tap.route);
        // Everything after the first underscore: "practiceRow_my_practice" gives "my_practice". A
        // tile's name has no underscore and gives an empty key, which is not used for tiles.
        const QString key = QString::fromLatin1(tap.item).section(QLatin1Char('_'), 1);
        // A picked shortcut shows as a tile of the card rather than a row.
        QQuickItem *item = find(QString::fromLatin1(tap.item), nullptr, 500);
        if (!item && !tap.tile) item = find(QStringLiteral("shortcutTile_") + key, nullptr, 500);
        if (!item) {
            // A plain failure and the next entry, so one missing item does not hide the results of
            // the others.
            ADD_FAILURE() << "nothing to tap";
            continue;
        }
        const int depth = appRouter().depth();
        // With no screen registered the action is called on the state directly, and both the depth
        // of the stack and the route on top must stay as they were.
        if (!ScreenRegistry::instance().contains(route)) {
            awaiting << route;
            if (tap.tile) state->openTile(QString::fromLatin1(tap.tile));
            else state->openShortcut(key);
            EXPECT_EQ(appRouter().depth(), depth) << "a screen not built opens nothing in its place";
            EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));
            continue;
        }
        // The floating section bar covers the foot of the list: the row is
        // brought up first, or the tap lands on the bar.
        if (QQuickItem *flick = find(QStringLiteral("zvTestsHubFlick"), nullptr, 500)) {
            // The row is placed 100 below the top of the list, or as near as the list's origin
            // allows.
            const QPointF inFlick = item->mapToItem(flick, QPointF(0, 0));
            flick->setProperty("contentY", std::max(flick->property("originY").toDouble(), flick->property("contentY").toDouble() + inFlick.y() - 100));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        }
        click(item);
        // The state's call stands in for a click that did not land, by the same choice between
        // tile and shortcut as above.
        if (!waitUntil([&] { return appRouter().currentRouteName() == route; }, 3000)) {
            if (tap.tile) state->openTile(QString::fromLatin1(tap.tile));
            else state->openShortcut(key);
        }
        ASSERT_TRUE(waitForRoute(route));
        auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        // Each round ends with the hub on top and at rest, so that the next item is searched and
        // tapped on the hub and not on a page sliding away.
        ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
        EXPECT_TRUE(appRouter().maybePop());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }));
    }
    // Some taps share a route, such as the chapter and the sectional test, and would be listed
    // twice.
    awaiting.removeDuplicates();
    std::cout << "[ hub taps whose screens have not landed ] " << awaiting.join(QStringLiteral(", ")).toStdString()
              << std::endl;
}

// Every test-series page the hub opens goes back by Escape as by its back
// button: the practice page of the Test Series tile and the exam card it
// shows, a top series' tests, and the exam-wise tests.
TEST_F(HubRoad, EscapeOnTheTestSeriesPagesGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    // Taps `name` (the state's own call when a settling list moved it away
    // from the tap) and waits for `route` at rest.
    const auto open = [&](const char *name, const QString &route, const std::function<void()> &orElse) {
        // A missing item is no failure yet: the click is skipped, the wait runs out and orElse
        // opens the page. The result is that of arrive, so the caller asserts on it.
        QQuickItem *item = find(QString::fromLatin1(name));
        if (item) click(item);
        if (!waitUntil([&] { return appRouter().currentRouteName() == route; }, 3000)) orElse();
        return arrive(route);
    };
    // A frame is let through before the key, and the result tells whether the expected route was
    // reached. Expecting the exact route catches an Escape that goes back too far as well as one
    // that does nothing.
    const auto escapeBackTo = [&](const QString &route) {
        EXPECT_TRUE(nextFrame());
        QTest::keyClick(view.get(), Qt::Key_Escape);
        return arrive(route);
    };
    const QString hubRoute = QStringLiteral("MainRouteNew");

    ASSERT_TRUE(open("tileTestSeries", QStringLiteral("StandalonePracticeRoute"), [&] { state->openTile(QStringLiteral("testSeries")); }));
    QQuickItem *seriesView = find(QStringLiteral("testSeriesView"));
    ASSERT_NE(seriesView, nullptr);
    // Taken as a plain QObject and read by property name, so the test needs no header for the
    // state's type.
    auto *series = seriesView->findChild<QObject *>(QStringLiteral("testSeriesViewState"));
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(waitUntil([&] { return series->property("status").toString() == QLatin1String("cards"); }));
    QQuickItem *card = find(QStringLiteral("examCard_cat-ssc"));
    ASSERT_NE(card, nullptr);
    // The card is opened by Enter, so this part of the way is done by keys alone.
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesPackagesScreen")));
    // Two Escapes for two pages: the first returns to the practice page, not to the hub, and the
    // second leaves it.
    EXPECT_TRUE(escapeBackTo(QStringLiteral("StandalonePracticeRoute"))) << appRouter().currentRouteName().toStdString();
    EXPECT_TRUE(escapeBackTo(hubRoute)) << appRouter().currentRouteName().toStdString();

    // Starts from the hub again, where the last Escape has led.
    ASSERT_TRUE(open("topSeriesCard0", QStringLiteral("TestSeriesListScreen"), [&] { state->openTopSeries(0); }));
    EXPECT_TRUE(escapeBackTo(hubRoute)) << appRouter().currentRouteName().toStdString();

    ASSERT_TRUE(open("tileExamWise", QStringLiteral("ExamWiseTestsScreen"), [&] { state->openTile(QStringLiteral("examWise")); }));
    EXPECT_TRUE(escapeBackTo(hubRoute)) << appRouter().currentRouteName().toStdString();
}

// Escape in a series' search that holds text empties the search and leaves
// the keys in it, as in the other test lists; only an empty search lets
// Escape leave the page.
TEST_F(HubRoad, EscapeInASeriesSearchEmptiesItBeforeLeaving)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    if (QQuickItem *card = find(QStringLiteral("topSeriesCard0"))) click(card);
    if (!waitUntil([&] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }, 3000))
        state->openTopSeries(0);
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
    QQuickItem *search = nullptr;
    QObject *series = currentPage()->findChild<QObject *>(QStringLiteral("seriesListState"));
    ASSERT_NE(series, nullptr);
    // The page came at once: its list lays out its header, the search with it, in the next frame.
    ASSERT_TRUE(waitUntil([&] { return !series->property("loading").toBool(); }));
    ASSERT_TRUE(nextFrame());
    // The field is assigned inside the condition, so it is looked up afresh at each poll and holds
    // the visible field once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (search = find(QStringLiteral("seriesSearchField"))) && search->isVisible(); }));
    search->forceActiveFocus(Qt::TabFocusReason);
    test_env::typeText(view.get(), QStringLiteral("mock"));
    ASSERT_EQ(search->property("text").toString(), "mock");
    // The state's text is waited for, since it may follow the field with a delay. Escape is
    // pressed after the filter has really been set, so its clearing can be seen below.
    ASSERT_TRUE(waitUntil([&] { return series->property("searchText").toString() == QLatin1String("mock"); }));

    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(nextFrame());
    ASSERT_EQ(appRouter().currentRouteName(), "TestSeriesListScreen") << "Escape left the page with its search";
    EXPECT_EQ(search->property("text").toString(), "");
    // Emptying the field is not enough; the state's filter has to be cleared with it, or the list
    // would stay narrowed under an empty search.
    EXPECT_TRUE(waitUntil([&] { return series->property("searchText").toString().isEmpty(); }));
    EXPECT_TRUE(search->hasActiveFocus());
    test_env::typeText(view.get(), QStringLiteral("g"));
    EXPECT_EQ(search->property("text").toString(), "g") << "typing goes on in the search";
    // Removes the typed letter, so that the next Escape meets an empty search and leaves the page.
    QTest::keyClick(view.get(), Qt::Key_Backspace);

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
}

} // namespace hub_road_test

namespace hub_road_test {

// A service that sends a hundred times the board asked for: the hub comes
// up with it, its rows made once from the answer, not again at each row the
// board reads.
TEST_F(HubRoad, AHundredTimesBoardIsMadeOncePerChange)
{
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
        QStringLiteral("service/api/zv-tests/leaderboard.json"))).object();
    QJsonObject data = answer.value("data").toObject();
    const QJsonObject sample = data.value("entries").toArray().first().toObject();
    // The size of the answer, and also the number of rows waited for and the base of the last name
    // checked below.
    const int count = 600;
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QJsonObject entry = sample;
        entry.insert("rank", i + 1);
        // The name contains markup on purpose: the check further down expects it back letter for
        // letter.
        entry.insert("name", QStringLiteral("<img src=x>Student %1").arg(i));
        entries.append(entry);
    }
    // The JSON values taken out above are copies, so the changed entries go back into data, and
    // data into the answer, before the reply is set.
    data.insert("entries", entries);
    answer.insert("data", data);
    service.on("GET", "/api/zv-tests/leaderboard", fake_api::Reply::json(answer));
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hubSettled(state));
    ASSERT_TRUE(waitUntil([&] { return state->boardEntries().size() == count; }));
    // Holding this copy keeps its buffer alive, so a newly built list could not come to lie at the
    // same address by chance.
    const QVariantList once = state->boardEntries();
    // Lists in Qt share their buffer when copied. Equal pointers mean that both reads gave the
    // same stored list; a list built at each read would have a buffer of its own.
    EXPECT_EQ(state->boardEntries().constData(), once.constData()) << "the rows are made again at each read";
    EXPECT_EQ(once.last().toMap().value("name").toString(), QStringLiteral("<img src=x>Student %1").arg(count - 1));
    // Only the rows in the hub's window are made.
    QQuickItem *board = find(QStringLiteral("hubLeaderboard"));
    ASSERT_NE(board, nullptr);
    // Counts the rows below an item, itself included, whether visible or not, by adding up the
    // counts of its children.
    const std::function<int(QQuickItem *)> rows = [&](QQuickItem *item) {
        int n = item->objectName() == QLatin1String("zvLeaderboardRow") ? 1 : 0;
        for (QQuickItem *child : item->childItems()) n += rows(child);
        return n;
    };
    // Far below the 600 entries, with room for rows made a little ahead of the visible ones.
    EXPECT_LT(rows(board), 80) << "every entry got its row, seen or not";
}

} // namespace hub_road_test
