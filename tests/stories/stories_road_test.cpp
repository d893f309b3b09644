// The success stories in the whole program against the sample world: from
// a story of the home into the stories page on that story, the dialog
// stepping across a page, the story's interview playing and the way back,
// a year filter and the results mode by keyboard, the page at the widths
// that change it, and the selections strip on the clock.
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/test_paths.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "screens/testimonials/selections_strip.h"
#include "screens/testimonials/testimonials_screen_state.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/home_view_model.h"

#include <QFont>
#include <atomic>
#include <memory>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace stories_road_test {

// The student id stored with the session in signIn.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// Shared ground for the road tests: a signed-in start, and short ways to read the stories page,
// its dialog's counter and the requests it has made.
class StoriesRoad : public program_fixture::ProgramTest {
protected:
    // Set in the constructor so that the folder is in place before signIn starts the program.
    // ZV_SAMPLE_MEDIA has to be a string literal, since it is joined to the "/" at compile time.
    StoriesRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }

    // The session is stored before the start, so the program comes up signed in and reaches the
    // main route. A failed ASSERT returns from this helper only, which is why the tests call it
    // inside ASSERT_NO_FATAL_FAILURE.
    void signIn()
    {
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // Looks under the current page only, so it gives null while another page is on top. The tests
    // fetch the pointer once, after arriving, and keep it while other pages lie over the stories.
    TestimonialsScreenState *stories() const
    {
        return currentPage() ? currentPage()->findChild<TestimonialsScreenState *>() : nullptr;
    }
    // Gives an empty text when no counter is found, so a comparison fails with a readable message
    // instead of a null dereference.
    QString counter() const
    {
        QQuickItem *text = find(QStringLiteral("topperCounterText"), nullptr, 0);
        return text ? text->property("text").toString() : QString();
    }
    // The screen's pages (the home asks for its first stories without a query).
    int pagesAsked() const
    {
        // hasQueryItem is added as 0 or 1, so a request without "page" does not count.
        int pages = 0;
        for (const auto &request : service.requestsTo(QStringLiteral("/api/testimonials")))
            pages += request.query.hasQueryItem(QStringLiteral("page"));
        return pages;
    }
};

} // namespace stories_road_test

using stories_road_test::StoriesRoad;

TEST_F(StoriesRoad, AHomeStoryThroughTheDialogToItsInterviewThenFiltersByKeyboard)
{
    // The home's stories turn on a timer; held still, the tap meets its card.
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    // The settings are one instance for the whole process, so a changed value would reach later
    // tests. The guard puts it back even when an ASSERT leaves the test early.
    ThemeSettings::instance().setReduceMotion(true);
    const auto restore = qScopeGuard([motionWas] { ThemeSettings::instance().setReduceMotion(motionWas); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    view->resize(1200, 860);
    QQuickItem *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    MadeItCarouselState *carousel = nullptr;
    QQuickItem *card = nullptr;
    // Everything is looked up again on each try, because the home is still filling: its height
    // grows, so the scroll is sent to the end anew, and the front card may change. The card counts
    // only once its bottom edge is above the floating bar, or the tap would land on the bar.
    ASSERT_TRUE(waitUntil([&] {
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        QQuickItem *section = find(QStringLiteral("studentsWhoMadeIt"), nullptr, 0);
        carousel = section ? section->findChild<MadeItCarouselState *>() : nullptr;
        card = carousel && carousel->count() > 0 ? find(QStringLiteral("storyPhoto%1").arg(carousel->currentIndex()), nullptr, 0) : nullptr;
        QQuickItem *bar = find(QStringLiteral("floatingBottomNavBar"), nullptr, 0);
        const qreal floor = bar && bar->isVisible() ? bar->mapToScene(QPointF(0, 0)).y() : view->height();
        return card && card->mapToScene(QPointF(0, 0)).y() + card->height() <= floor;
    }, 20000));
    // Read before the tap, since the index the dialog opens on is compared with it.
    const int front = carousel->currentIndex();
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "TestimonialsRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);

    // The page opens on the story tapped, among the 45 of the sample.
    ASSERT_TRUE(waitUntil([&] { return page->dialog() && find(QStringLiteral("topperDialog"), nullptr, 0); }));
    EXPECT_EQ(page->dialog()->index(), front) << "the home's first stories lead the list";
    // The counter starts at 1 and shows the service's total, not the number loaded: index 2 would
    // read "3 / 45" with only the first 30 stories in the list.
    EXPECT_EQ(counter(), QStringLiteral("%1 / 45").arg(front + 1));
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"Priya Sharma"}), QStringList()) << "names shown as written";
    grabThemes(QStringLiteral("stories"), QStringLiteral("dialog"), {400, 1200});

    // By keyboard: back to the last loaded story, then on into the next page.
    const int asked = pagesAsked();
    // The keys sent below need an active window that holds the focus, so the test waits until it
    // is active.
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // One press for each story back to the first, and one more that wraps. From index 2 the steps
    // give 1, 0 and then (0 + 29) % 30 = 29. Waiting after each press keeps the next from arriving
    // before the last has taken effect.
    for (int step = front; step >= 0; --step) {
        QTest::keyClick(view.get(), Qt::Key_Left);
        ASSERT_TRUE(waitUntil([&] { return page->dialog()->index() == (step + 29) % 30; }));
    }
    EXPECT_EQ(pagesAsked(), asked) << "the previous of the first is the last loaded";
    QTest::keyClick(view.get(), Qt::Key_Right);
    // Index 29 is the last one loaded, so going on needs page 2. Both the new index and the full
    // 45 are awaited, because the step cannot finish before the answer arrives.
    ASSERT_TRUE(waitUntil([&] { return page->dialog()->index() == 30 && page->count() == 45; }));
    EXPECT_EQ(pagesAsked(), asked + 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials")).last().query.queryItemValue("page"), "2");
    EXPECT_EQ(counter(), "31 / 45");

    // Tab goes round the dialog's own controls, with its ring showing.
    QQuickItem *watch = find(QStringLiteral("topperWatchInterview"));
    ASSERT_NE(watch, nullptr);
    // Eight presses are the limit, so a button that cannot be reached ends in the ASSERT after the
    // loop and not in an endless one. Each stop on the way must lie inside the dialog.
    for (int tabs = 0; tabs < 8 && view->activeFocusItem() != watch; ++tabs) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        ASSERT_TRUE(focused && find(QStringLiteral("topperDialog"))->isAncestorOf(focused)) << "never the page under it";
    }
    ASSERT_EQ(view->activeFocusItem(), watch);
    // visualFocus is true only for focus that came by keyboard, which separates this from a focus
    // set by a click.
    EXPECT_TRUE(watch->property("visualFocus").toBool());

    // Its interview plays on the video page; the dialog waits under it.
    ASSERT_TRUE(tapUntil(watch, [] { return appRouter().currentRouteName() == "FestoraVideoRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraVideoRoute")));
    EXPECT_TRUE(find(QStringLiteral("festoraVideoTitle"))->property("text").toString().endsWith("'s interview"));
    // Held in a QPointer because the player belongs to a page that goes away: if it is destroyed,
    // the pointer turns null and the wait fails instead of reading freed memory.
    QPointer<AppropriateVideoPlayerState> player = currentPage()->findChild<AppropriateVideoPlayerState *>();
    // A moving position proves that the sample really plays, not just that a player was made. The
    // longer limit leaves time for the media to open.
    ASSERT_TRUE(waitUntil([&] { return player && player->controller() && player->controller()->position() > 0.5; }, 30000))
        << "the interview plays";
    // The first Escape leaves the video page, and the counter below shows that the dialog kept its
    // place. The second Escape closes the dialog.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    ASSERT_NE(find(QStringLiteral("topperDialog")), nullptr);
    EXPECT_EQ(counter(), "31 / 45");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // Both the page's state and the item on screen are awaited, as the dialog may stay visible for
    // a while after the state has let go of it.
    ASSERT_TRUE(waitUntil([&] { return !page->overlayOpen() && !find(QStringLiteral("topperDialog"), nullptr, 0); }));
    EXPECT_EQ(appRouter().currentRouteName(), "TestimonialsRoute") << "Escape closed the dialog, not the page";

    // A year from the toolbar's drop-down: a new first page for that year.
    QQuickItem *years = find(QStringLiteral("storiesYearDropdown"));
    ASSERT_NE(years, nullptr);
    ASSERT_TRUE(click(years));
    // The menu's entry for 2024, as its tap chooses it.
    QMetaObject::invokeMethod(years, "choose", Q_ARG(QVariant, QVariant(QStringLiteral("2024"))));
    // The filter alone is not enough: the old stories could still be listed while the new request
    // runs. All three conditions together mean that the answer for 2024 has arrived.
    ASSERT_TRUE(waitUntil([&] { return page->yearFilter() == "2024" && !page->loading() && page->count() > 0; }));
    // The year goes to the service as a query item, so the total of 17 is the service's count and
    // not a selection made among the loaded stories.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials")).last().query.queryItemValue("year"), "2024");
    EXPECT_EQ(page->total(), 17) << "the sample's stories of 2024";
    ASSERT_NE(find(QStringLiteral("storiesClearFilters")), nullptr);

    // The results mode by Tab and Enter: the same stories, without a request.
    const int beforeResults = pagesAsked();
    QQuickItem *results = find(QStringLiteral("storiesModeResults"));
    ASSERT_NE(results, nullptr);
    // Pressing Tab from wherever the focus is proves that the button lies in the page's Tab order.
    // The ASSERT below catches the case where 20 presses were not enough.
    for (int tabs = 0; tabs < 20 && view->activeFocusItem() != results; ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), results);
    EXPECT_TRUE(results->property("visualFocus").toBool()) << "its ring shows";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->mode() == TestimonialsScreenState::results; }));
    // Without a featured story on top, the grid has to begin with index 0, or the first story
    // would be shown nowhere.
    EXPECT_FALSE(page->hasFeatured());
    EXPECT_EQ(pagesAsked(), beforeResults);
    EXPECT_NE(find(QStringLiteral("topperTile0")), nullptr) << "the grid starts at the first story";
}

TEST_F(StoriesRoad, ThePageAtItsWidthsAndTheFestoraPill)
{
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(true);
    const auto restore = qScopeGuard([motionWas] { ThemeSettings::instance().setReduceMotion(motionWas); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    // A tall wide window asks for pages until it is filled.
    view->resize(1600, 3000);
    // Pushed without a story, unlike the way in from the home, so no dialog may open.
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->count() == 45 && page->showsStrip(); }));
    // 45 stories at 30 a page make two requests. A third would mean that the page goes on asking
    // after the list is complete.
    EXPECT_EQ(pagesAsked(), 2) << "then no more: there are no more";
    ASSERT_EQ(page->dialog(), nullptr) << "opened at the top";

    // 719 is narrow, 720 wide; a wide window fills itself with pages.
    struct Width {
        // The column counts are those StoriesLayoutTest expects for tiles at the same widths; here
        // they are read from the live page.
        int width;
        bool wide;
        int columns;
        const char *featured;
    };
    for (const Width &w : {Width{400, false, 3, "featuredStoryCard"}, Width{719, false, 3, "featuredStoryCard"},
                           Width{720, true, 4, "desktopFeaturedCard"}, Width{1200, true, 6, "desktopFeaturedCard"},
                           Width{1600, true, 7, "desktopFeaturedCard"}}) {
        view->resize(w.width, 860);
        // A resize reaches the page some time later, so the checks wait until the page itself
        // reports the new width.
        ASSERT_TRUE(waitUntil([&] { return page->width() == w.width; })) << w.width;
        EXPECT_EQ(page->wide(), w.wide) << w.width;
        EXPECT_EQ(page->columns(), w.columns) << w.width;
        EXPECT_NE(find(QString::fromLatin1(w.featured)), nullptr) << w.width;
        // The count belongs to the wide layout: it must be there from 720 on and absent below.
        EXPECT_EQ(find(QStringLiteral("testimonialsCount"), nullptr, 0) != nullptr, w.wide) << w.width;
    }
    // The loop ended at 1600, which is wide, so the count is there to be read.
    EXPECT_EQ(find(QStringLiteral("testimonialsCount"))->property("text").toString(), "45 stories");
    grabThemes(QStringLiteral("stories"), QStringLiteral("all"), {400, 719, 720, 1200, 1600});

    // Narrow, the filters are in a sheet, which holds the strip still while open.
    view->resize(400, 860);
    ASSERT_TRUE(waitUntil([&] { return page->width() == 400; }));
    QQuickItem *filters = find(QStringLiteral("storiesFilterButton"));
    ASSERT_NE(filters, nullptr);
    // The sheet is searched for from the window's content item, not with the default root used for
    // items of the page.
    ASSERT_TRUE(tapUntil(filters, [&] { return find(QStringLiteral("storiesFilterSheet"), view->contentItem(), 0) != nullptr; }));
    EXPECT_TRUE(page->overlayOpen());
    grabThemes(QStringLiteral("stories"), QStringLiteral("filters_400"));
    // This button closes the sheet. The page must be uncovered again before the mode is changed
    // below.
    QQuickItem *reset = find(QStringLiteral("storiesFilterShow"), view->contentItem(), 5000);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(tapUntil(reset, [&] { return !page->overlayOpen(); }));
    page->setMode(TestimonialsScreenState::interviews);
    // Changing the mode may load a new list, so the columns are read only after it has settled
    // with at least one story.
    ASSERT_TRUE(waitUntil([&] { return !page->loading() && page->count() > 0; }));
    view->resize(1200, 860);
    ASSERT_TRUE(waitUntil([&] { return page->width() == 1200; }));
    // Interviews are wider than tiles, so the width that gives 6 columns of tiles gives 4 here, as
    // in the layout's own table.
    EXPECT_EQ(page->columns(), 4);
    grabThemes(QStringLiteral("stories"), QStringLiteral("interviews"), {400, 1200});

    // The pill leads out of the stories to the ceremony's hub page.
    QQuickItem *festora = find(QStringLiteral("testimonialsFestora"));
    ASSERT_NE(festora, nullptr);
    ASSERT_TRUE(tapUntil(festora, [] { return appRouter().currentRouteName() == "FestoraHubRoute"; }));
}

TEST_F(StoriesRoad, AStorysTextsGrowWithTheTextScale)
{
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(true);
    // The text scale is process-wide too, so it is saved with the motion setting and the guard
    // restores both.
    const double scale = ThemeSettings::instance().deviceTextScale();
    const auto restore = qScopeGuard([motionWas, scale] {
        ThemeSettings::instance().setReduceMotion(motionWas);
        ThemeSettings::instance().setDeviceTextScale(scale);
    });
    ASSERT_NO_FATAL_FAILURE(signIn());
    view->resize(1200, 860);
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);
    // 30 stories are one full page, enough for the grid to have made the tile measured below.
    ASSERT_TRUE(waitUntil([&] { return page->count() >= 30; }));
    QQuickItem *tile = find(QStringLiteral("topperTile1"));
    ASSERT_NE(tile, nullptr);
    QQuickItem *examLine = find(QStringLiteral("tileExamLine"), tile);
    QQuickItem *title = find(QStringLiteral("testimonialsTitle"));
    ASSERT_NE(examLine, nullptr);
    ASSERT_NE(title, nullptr);
    // The three heights are taken before the scale changes, since the checks below are all
    // relative to them.
    const double lineHeight = examLine->height();
    const double titleHeight = title->height();
    const double cell = page->cellHeight();
    ThemeSettings::instance().setDeviceTextScale(2.5);
    // The tile's room under its photo grows with the scale; so do its texts.
    ASSERT_TRUE(waitUntil([&] { return page->cellHeight() > cell; }));
    EXPECT_TRUE(waitUntil([&] { return examLine->height() > 1.8 * lineHeight; })) << "the exam line at the scale";
    EXPECT_TRUE(waitUntil([&] { return title->height() > 1.8 * titleHeight; })) << "the page's title at the scale";
    grabThemes(QStringLiteral("stories"), QStringLiteral("large_text"), {400, 1200});
    page->openTopper(1);
    QQuickItem *counterText = find(QStringLiteral("topperCounterText"));
    ASSERT_NE(counterText, nullptr);
    // pixelSize() is -1 for a font sized in points, so this also requires the dialog to size its
    // text in pixels.
    EXPECT_GE(counterText->property("font").value<QFont>().pixelSize(), 23) << "the dialog's texts too";
}

TEST_F(StoriesRoad, TheSelectionsStripMovesOnTheClockOnlyWhileSeen)
{
    // Motion allowed: the strip moves by itself.
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(false);
    const auto restoreMotion = qScopeGuard([motionWas] { ThemeSettings::instance().setReduceMotion(motionWas); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Destruction runs in reverse, so the order of declarations matters: first the guard further
    // down takes the page away, then the home's clock is reset, and only then does this clock go.
    ManualClock clock;
    // The clock is handed over before the page is pushed, so the strip's first wait already runs
    // on it and no real time passes into the counts.
    HomeViewModel::getInstance().setClock(&clock);
    const auto restoreClock = qScopeGuard([] { HomeViewModel::getInstance().setClock(nullptr); });
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);
    SelectionsStripState *strip = nullptr;
    // Looked up on each try, because the strip appears only once the overview has arrived. Four
    // slides mean that all the sample's years are in.
    ASSERT_TRUE(waitUntil([&] {
        strip = currentPage()->findChild<SelectionsStripState *>();
        return strip && strip->slideCount() == 4 && find(QStringLiteral("selectionsStrip"), nullptr, 0);
    }));
    // The strip's timer lives on this clock: the page goes before the clock does.
    const QPointer<SelectionsStripState> held(strip);
    // Runs on every way out, also after a failed ASSERT. Popping the page does not destroy it at
    // once, so the guard waits until the QPointer turns null; a timer that outlived the clock
    // would use a dead object.
    const auto leave = qScopeGuard([&] {
        if (!held) return;
        appRouter().maybePop();
        waitUntil([&] { return !held; });
    });
    EXPECT_EQ(strip->slideView().value("kind"), "current");

    EXPECT_TRUE(strip->scheduled());
    // One millisecond short and then the last one: 1999 + 1 shows that the change comes at 2000 ms
    // and not before.
    clock.advance(1999);
    EXPECT_EQ(strip->shownSlide(), 0);
    clock.advance(1);
    EXPECT_EQ(strip->shownSlide(), 1) << "2 s on the current year";
    EXPECT_EQ(strip->slideView().value("label").toString(), "12,34,567 plus selected in 2024. Tap for the next year");
    // The same edge for an earlier year, which stays twice as long: 3999 + 1.
    clock.advance(3999);
    EXPECT_EQ(strip->shownSlide(), 1);
    clock.advance(1);
    EXPECT_EQ(strip->shownSlide(), 2) << "4 s on a year";
    // 2023 counted no state exams: that board is left out.
    QStringList boards;
    // The labels are gathered in the order shown, so the comparison checks the order of the boards
    // as well as which are present.
    for (const QVariant &b : strip->slideView().value("boards").toList()) boards << b.toMap().value("label").toString();
    EXPECT_EQ(boards, QStringList({"SSC", "Railways"}));

    // A dialog of the page holds it still, and it tries again after 4 s.
    page->openTopper(1);
    // Time moves only with advance(), so the strip has surely noticed the dialog before its next
    // wait ends.
    ASSERT_TRUE(waitUntil([&] { return strip->covered(); }));
    // The wait runs out while the strip is covered: the slide stays, but a new wait must be set,
    // or the strip would stand still for good after the dialog closes.
    clock.advance(4000);
    EXPECT_EQ(strip->shownSlide(), 2);
    EXPECT_TRUE(strip->scheduled());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !strip->covered(); }));
    // One full wait after uncovering brings the next slide. The time spent covered is not made up
    // for with several steps at once.
    clock.advance(4000);
    EXPECT_EQ(strip->shownSlide(), 3);
    EXPECT_TRUE(strip->slideView().value("boards").toList().isEmpty()) << "2022 has no board counts";

    // Another page over it holds it too.
    ASSERT_TRUE(appRouter().push(FestoraHubRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    // The stories page is still alive below, so its timer goes on; only the step is held back.
    clock.advance(4000);
    EXPECT_EQ(strip->shownSlide(), 3);
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    clock.advance(4000);
    // Slide 3 is the last of four, so the next is 0 again.
    EXPECT_EQ(strip->shownSlide(), 0) << "round to the current year";

    // Reduced motion: never by itself, a tap still moves it, and the count
    // stands at its end with its "+" at once.
    ThemeSettings::instance().setReduceMotion(true);
    // Longer than either wait above, so a strip that still moved by itself would have left slide
    // 0.
    clock.advance(10000);
    EXPECT_EQ(strip->shownSlide(), 0);
    QQuickItem *face = find(QStringLiteral("selectionsStrip"));
    ASSERT_TRUE(tapUntil(face, [&] { return strip->shownSlide() == 1; }));
    QQuickItem *count = nullptr;
    // The assignment inside the condition is intended: it keeps the item found for the check below
    // and counts as false while it is null.
    ASSERT_TRUE(waitUntil([&] { return (count = find(QStringLiteral("selectionsCount"), nullptr, 0)); }));
    // Read as soon as the item is there. A count still running up would show a smaller number or
    // lack the "+".
    EXPECT_EQ(count->property("text").toString(), "12,34,567+");
}

// A further page of stories that failed is asked again from the feed's
// "Try again" only: scrolling on at the end of the feed asks nothing more of
// the failing service.
TEST_F(StoriesRoad, AFailedFurtherPageIsAskedAgainOnlyFromTryAgain)
{
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(true);
    const auto restore = qScopeGuard([motionWas] { ThemeSettings::instance().setReduceMotion(motionWas); });
    // The service's threads may still answer once the test is over.
    const auto asked = std::make_shared<std::atomic<int>>(0);
    // The handler below holds its own share of the counter, so an answer given after the test
    // still counts into live memory. This reference is for the test's own reading.
    std::atomic<int> &secondPages = *asked;
    // Registered before signIn, so the home's first request for stories is answered by it as well.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/testimonials"), [asked](const fake_api::RecordedRequest &request) {
        // A request without "page", such as the home's, reads as 0 and is lifted to page 1.
        const int number = std::max(1, request.query.queryItemValue(QStringLiteral("page")).toInt());
        // fetch_add returns the value before the addition, so only the first request for page 2
        // sees 0 and gets the 503. Page 1 never touches the counter, because && stops before it.
        if (number == 2 && asked->fetch_add(1) == 0) return fake_api::Reply::status(503);
        QJsonArray list;
        // Page 2 gives the ids s-30 to s-59. A page beyond that gives an empty list.
        for (int i = (number - 1) * 30; i < number * 30 && i < 60; ++i)
            list.append(QJsonObject{{"id", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)}, {"rankNumber", i + 1}});
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", list}, {"pagination", QJsonObject{{"total", 60}}}});
    });
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->count() == 30 && !page->loading(); }));
    QQuickItem *feed = find(QStringLiteral("testimonialsFeed"));
    ASSERT_NE(feed, nullptr);
    // The end is worked out anew on each call: a Qt Quick view estimates its contentHeight, and
    // its originY need not be 0. The max keeps a feed shorter than its window at its start.
    const auto toEnd = [&] {
        const double end = feed->property("originY").toDouble() + feed->property("contentHeight").toDouble() - feed->height();
        feed->setProperty("contentY", std::max(feed->property("originY").toDouble(), end));
    };
    toEnd();
    // Reaching the end asks for page 2, which fails. The loading has to be over as well, or the
    // checks below could mistake this request for a new one.
    ASSERT_TRUE(waitUntil([&] { return page->loadMoreFailed() && !page->loading(); }));
    EXPECT_EQ(secondPages.load(), 1);
    // Each round moves 40 up and back to the end, like a turn of the wheel, which is what would
    // normally ask for more. loading() is read straight after, before an answer could clear it.
    for (int notch = 0; notch < 4; ++notch) {
        feed->setProperty("contentY", feed->property("contentY").toDouble() - 40);
        toEnd();
        EXPECT_FALSE(page->loading()) << "scrolling asked the failed page again";
    }
    EXPECT_EQ(secondPages.load(), 1);
    // The failed page must not cost the stories already there.
    EXPECT_EQ(page->count(), 30);

    QQuickItem *footer = find(QStringLiteral("storiesMore"));
    ASSERT_NE(footer, nullptr);
    QQuickItem *again = nullptr;
    // Only a visible button counts, and it is searched for inside the footer, so a retry elsewhere
    // on the page is not taken for it.
    ASSERT_TRUE(waitUntil([&] { return (again = test_env::findVisibleItem(footer, QStringLiteral("zvLoadErrorRetry"))) != nullptr; }));
    // The footer grew with the failure, and the grid measures its rows as
    // they come: the feed is taken to its end until "Try again" is in sight.
    ASSERT_TRUE(waitUntil([&] {
        toEnd();
        return again->mapToScene(QPointF(0, again->height())).y() <= view->height();
    }));
    // The button has to stand still first, or the tap could go to a place it has just left.
    ASSERT_TRUE(test_env::awaitStill(again));
    ASSERT_TRUE(tapUntil(again, [&] { return page->count() == 60 && !page->loading(); }))
        << "asked " << secondPages.load() << ", at y " << again->mapToScene(QPointF(0, 0)).y() << " of " << view->height()
        << ", failed " << page->loadMoreFailed();
    // Two in all: the one that failed and the one from the button.
    EXPECT_EQ(secondPages.load(), 2);
    // failed() concerns the page as a whole; a failed further page must not turn it into the error
    // view.
    EXPECT_FALSE(page->failed());
}

// "Retry" on a first page that failed, by keyboard: the stories come, and
// the keys stay on the page, so Tab goes on and Escape still goes back.
TEST_F(StoriesRoad, RetryByKeyboardKeepsTheKeysOnThePage)
{
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(true);
    const auto restore = qScopeGuard([motionWas] { ThemeSettings::instance().setReduceMotion(motionWas); });
    // Shared with the handler, as in the test above, so a late answer still finds the counter
    // alive.
    const auto asked = std::make_shared<std::atomic<int>>(0);
    service.on(QStringLiteral("GET"), QStringLiteral("/api/testimonials"), [asked](const fake_api::RecordedRequest &request) {
        // Only requests with "page" count, so the home's own request cannot use up the one failure
        // meant for the stories page.
        if (request.query.hasQueryItem(QStringLiteral("page")) && asked->fetch_add(1) == 0) return fake_api::Reply::status(500);
        QJsonArray list;
        for (int i = 0; i < 5; ++i)
            list.append(QJsonObject{{"id", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)}, {"rankNumber", i + 1}});
        // The total equals the five stories sent, so no further page is due.
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", list}, {"pagination", QJsonObject{{"total", 5}}}});
    });
    ASSERT_NO_FATAL_FAILURE(signIn());
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // Noted before the push, as the last check has to end on this same route.
    const QString before = appRouter().currentRouteName();
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    TestimonialsScreenState *page = stories();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->phase() == QLatin1String("failed"); }));
    QQuickItem *retry = nullptr;
    // Searched for under the current page and only while visible, so an action that is built but
    // hidden is not taken for Retry.
    ASSERT_TRUE(waitUntil([&] { return (retry = test_env::findVisibleItem(currentPage(), QStringLiteral("storiesEmptyAction"))) != nullptr; }));
    for (int step = 0; step < 12 && view->activeFocusItem() != retry; ++step) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), retry) << "Tab does not reach Retry";
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Retry has no place once the stories are there, so the item that held the focus may go. One
    // more frame lets the focus settle before it is read.
    ASSERT_TRUE(waitUntil([&] { return page->count() == 5; }));
    ASSERT_TRUE(nextFrame());
    QQuickItem *focused = view->activeFocusItem();
    // The focus must be on something visible, either the page itself or an item inside it. The
    // null check comes first, because no item at all may hold it.
    EXPECT_TRUE(focused && focused->isVisible() && (focused == currentPage() || currentPage()->isAncestorOf(focused)))
        << "the keys went to " << (focused ? focused->metaObject()->className() : "nothing");
    // Escape goes to the item that has the focus, so returning to the earlier route proves that
    // the page still receives the keys.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(before)) << appRouter().currentRouteName().toStdString();
}
