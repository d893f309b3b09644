// The practice pages walked by keyboard alone in the whole program against
// the sample service: My Practice and the live tests with their search
// fields, the AI generator's exam groups, the chapter panel, a journey and
// the challenge quiz. Each road starts where a page opens and goes on by
// Tab, Enter and Escape only.
#include "core/router/app_router.gr.h"
#include "response/challenge_models/challenge_room_model.h"
#include "screens/challenge_screen/quiz_challenge_state.h"
#include "screens/practice_hub/ai_test_view_state.h"
#include "screens/practice_hub/live_tests_state.h"
#include "screens/practice_hub/my_practice_state.h"
#include "screens/practice_tests/practice_tests_cubit.h"
#include "screens/test_journey/journey_page_state.h"
#include "support/program_fixture.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace keyboard_road_test {

// Drives the running program through its window: keys go to `view`, and where they landed is read
// back from the window's active focus item. The helpers either look for one control (tabTo),
// collect the names visited (tabWalk) or check that the page scrolls along (walkInView).
class KeyboardRoad : public program_fixture::ProgramTest {
protected:
    // The view model is a singleton and outlives the program of a single test, so it is emptied
    // before the test as well as after it.
    void SetUp() override
    {
        ProgramTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    // The base class tears down first, and only then is the view model emptied, so the reset does
    // not change data under pages still on show.
    void TearDown() override
    {
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    // The session is stored before the program starts, so that it comes up signed in on its main
    // page. A fatal check in here leaves only this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void startSignedIn()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // Made for checks and their messages alike: it never fails when nothing has the focus, and it
    // gives an empty string for an item without an object name.
    QString focusedName() const
    {
        QQuickItem *focused = view->activeFocusItem();
        return focused ? focused->objectName() : QStringLiteral("(nothing)");
    }
    // Climbs from the focused item, itself included, through its visual parents. This tells apart
    // fields that share an object name, such as the search input of My Practice and that of the
    // live tests.
    bool focusedInside(const QString &name) const
    {
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item->objectName() == name) return true;
        return false;
    }
    // Tabs until the item named `name` on the current page has the keyboard.
    bool tabTo(const QString &name, int presses = 60)
    {
        // The check comes before each press, so an item that already has the focus costs no Tab,
        // and a limit of 3 finds an item at most two Tabs away. The item must lie on the current
        // page, since a page below it in the stack may hold one of the same name.
        for (int i = 0; i < presses; ++i) {
            QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == name && currentPage()->isAncestorOf(focused)) return true;
            QTest::keyClick(view.get(), Qt::Key_Tab);
        }
        return false;
    }
    // The names of the items the keyboard visits in `presses` presses of Tab.
    QStringList tabWalk(int presses)
    {
        // The item focused at the start is not in the list; entry 0 is where the first Tab led.
        QStringList visited;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            visited << focusedName();
        }
        return visited;
    }
    // Presses Tab `presses` times; each control of the page it reaches is
    // on show in the window (the page follows the keyboard).
    void walkInView(int presses, QStringList *visited = nullptr)
    {
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            // Gives the page a frame to scroll before the position is read. As a fatal check it
            // ends the walk, so callers wrap the walk in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(nextFrame());
            QQuickItem *focused = view->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            if (visited) *visited << focused->objectName();
            // Tab also passes through controls outside the page, which the page cannot scroll;
            // they are listed in `visited` but their position is not checked.
            if (!currentPage()->isAncestorOf(focused)) continue;
            // A list may still be bringing its open card up as it settles.
            EXPECT_TRUE(waitUntil([&] {
                // The position is measured anew on each try, because the list may still be moving.
                // Only the vertical centre counts: in a window 640 high, an item 30 high at y 620
                // has its centre at 635 and passes, while at y 630 the centre is 645 and it does
                // not.
                const QRectF at = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
                return at.center().y() > 0 && at.center().y() < view->height();
            })) << "Tab " << i + 1 << " reached " << focusedName().toStdString() << " out of view";
        }
    }
    // Makes a condition for waitUntil and tapUntil. It keeps the pointer and not the text, so the
    // name must outlive it, as a string literal does.
    static std::function<bool()> on(const char *route)
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    // True when the topmost route is not a page, and false when there is no route at all.
    static bool sheetOpen() { return appRouter().top() && !appRouter().top()->info.isPageRoute; }

    // My Practice over a long history, once its list has filled its window.
    void openHistory();
    // Needs `history`, so it may be called only after openHistory has found it. The count is part
    // of the test because before the first load starts neither flag is up; twenty rows make one
    // page of the list.
    bool historySettled() const
    {
        return history->rows()->count() >= 20 && !history->rows()->loading() && !history->rows()->loadingMore();
    }
    // Belongs to the My Practice page, is null until openHistory sets it and must not be used once
    // that page has closed.
    MyPracticeState *history = nullptr;
};

// Two hundred attempts, read twenty to a page as the list scrolls; a search
// finds those whose name holds it.
fake_api::Reply longHistory(const fake_api::RecordedRequest &request)
{
    // Only q is read from the request. Without a search it is empty, and since every name contains
    // the empty string, all two hundred match.
    const QString search = request.query.queryItemValue(QStringLiteral("q"));
    QJsonArray tests;
    // The numbers run from 0 to 199, so "Mock 5" matches 5 and 50 to 59, eleven in all, and "Mock
    // 50" matches one. The search test counts on both figures.
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("Mock %1").arg(i);
        if (!name.contains(search)) continue;
        tests.append(QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i)},
                                 {"name", name},
                                 {"filter", "series"},
                                 {"questions", 100},
                                 {"marks", 200},
                                 {"score", 120},
                                 {"attemptedAt", QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC).addSecs(-3600 * i).toString(Qt::ISODate)}});
    }
    // All matches go out in one reply with hasMore false, whatever page was asked for.
    return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", tests}, {"hasMore", false}}}});
}

void KeyboardRoad::openHistory()
{
    // Set before the program starts, so that no load of the history can be answered by the
    // standard sample.
    service.on("GET", "/api/user-test/my-practice", longHistory);
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().push(MyPracticeScreenRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));
    history = currentPage()->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
    ASSERT_NE(history, nullptr);
    // The history is handed over at rest, with a first page of rows in it, so the tests can count
    // from there.
    ASSERT_TRUE(waitUntil([&] { return historySettled(); }));
}

TEST_F(KeyboardRoad, MyPracticesSearchIsOnTabsWay)
{
    ASSERT_NO_FATAL_FAILURE(openHistory());
    // Wraps the method so that it can be passed to waitUntil by name.
    const auto settled = [&] { return historySettled(); };

    // The search field is on Tab's way; Escape empties it.
    ASSERT_TRUE(tabTo(QStringLiteral("practiceSearchInput"))) << "the search field is never reached by Tab";
    // The object name alone would also fit the search field of another page; its surroundings show
    // that this is the one for the history.
    EXPECT_TRUE(focusedInside(QStringLiteral("historySearch")));
    test_env::typeText(view.get(), QStringLiteral("Mock"));
    ASSERT_TRUE(waitUntil([&] { return history->searchText() == "Mock"; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return history->searchText().isEmpty(); }));
    // Escape has two uses here: in a filled field it clears the text, and elsewhere it leaves the
    // page. The route must not change with the first.
    EXPECT_EQ(appRouter().currentRouteName(), "MyPracticeScreenRoute") << "Escape in a filled field empties it only";
    // The full history has to be back before the next search, or its late arrival could mix with
    // the rows of that search.
    ASSERT_TRUE(waitUntil(settled));

    // Its clear button, by Enter, empties it and leaves the keys in the field.
    test_env::typeText(view.get(), QStringLiteral("Mock"));
    ASSERT_TRUE(waitUntil([&] { return history->searchText() == "Mock"; }));
    // The small limit is part of the check: the clear button must come within two Tabs of the
    // field.
    ASSERT_TRUE(tabTo(QStringLiteral("practiceSearchClear"), 3));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return history->searchText().isEmpty(); }));
    ASSERT_TRUE(nextFrame());
    // The button that had the keyboard is of no use once the field is empty, so the focus must go
    // back to the input and not be lost with it.
    EXPECT_EQ(focusedName(), "practiceSearchInput") << "the cleared field let the keyboard go";
    ASSERT_TRUE(waitUntil(settled));

    // The rows a search brings take the place of those shown: the keys stay
    // in the field, and typing goes on there.
    test_env::typeText(view.get(), QStringLiteral("Mock 5"));
    // Eleven rows are "Mock 5" and "Mock 50" to "Mock 59". Waiting for the end of loading as well
    // makes sure the new rows are in place before the focus is looked at.
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() == 11 && !history->rows()->loading(); }));
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(focusedName(), "practiceSearchInput") << "the rows that came took the keyboard";
    // Typed without touching the field again: the letter reaches the search only if the input
    // still has the keyboard, which makes "Mock 50" and its single row.
    test_env::typeText(view.get(), QStringLiteral("0"));
    EXPECT_EQ(history->searchText(), "Mock 50");
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() == 1 && !history->rows()->loading(); }));
}

TEST_F(KeyboardRoad, AHistoryCardKeepsTheKeyboardAsTheHistoryPages)
{
    ASSERT_NO_FATAL_FAILURE(openHistory());
    const auto settled = [&] { return historySettled(); };

    // A card's button in hand: the next page of the history leaves it there.
    ASSERT_TRUE(tabTo(QStringLiteral("historyAnalysis")));
    // The pointer turns null by itself if the button is destroyed. The checks below can then tell
    // a card that was built anew from a card that stayed but lost the keyboard.
    const QPointer<QQuickItem> inHand = view->activeFocusItem();
    const int shown = history->rows()->count();
    ASSERT_TRUE(history->rows()->hasMore());
    // Asks for the next page directly at the model instead of scrolling, so that no scroll or
    // click can move the focus; what is left to disturb it is the arrival of the rows.
    history->rows()->viewEndAt(0, 0);
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() > shown && settled(); }));
    ASSERT_TRUE(nextFrame());
    // Comes before the comparison, since with a null pointer a window without any focus would
    // compare as equal.
    ASSERT_TRUE(inHand) << "the card was made anew";
    EXPECT_EQ(view->activeFocusItem(), inHand.data()) << "the keyboard is on " << focusedName().toStdString();
    QTest::keyClick(view.get(), Qt::Key_Tab);
    // A button that kept the focus but trapped it would pass the check above; one more Tab has to
    // move on.
    EXPECT_NE(view->activeFocusItem(), inHand.data()) << "Tab goes on from the card";
}

TEST_F(KeyboardRoad, TheLiveTestsSearchIsOnTabsWay)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // As the live-test links open it: the practice page on its live tab.
    ASSERT_TRUE(appRouter().push(StandalonePracticeRoute({.initialIndex = 3, .title = QStringLiteral("Live Test")}, {LiveTestRoute()})));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    // The live tab is only a part of the standalone page, so the view is looked for by name, with
    // up to ten seconds for it to appear.
    QQuickItem *page = find(QStringLiteral("liveTestView"), nullptr, 10000);
    ASSERT_NE(page, nullptr);
    auto *live = page->findChild<LiveTestsState *>(QStringLiteral("liveTestsState"));
    ASSERT_NE(live, nullptr);
    // The tabs are walked only after the tests are in, so that a late load does not rebuild the
    // page under the keyboard.
    ASSERT_TRUE(waitUntil([&] { return live->loaded(); }));
    // The attempted tests are searched: their tab by Enter, then the field.
    ASSERT_TRUE(tabTo(QStringLiteral("liveTab2")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The search belongs to the attempted tab, so both the switch and the field have to be there
    // before Tab looks for it.
    ASSERT_TRUE(waitUntil([&] { return live->tab() == 2 && live->searchShown(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("practiceSearchInput"))) << "the search field is never reached by Tab";
    EXPECT_TRUE(focusedInside(QStringLiteral("liveSearch")));
    // Each letter narrows the cards at once: the first card shown changes
    // under the field, and the keys stay in it.
    test_env::typeText(view.get(), QStringLiteral("r"));
    // Read straight after the key, with no wait: the cards are narrowed in the program itself as
    // each letter comes.
    ASSERT_EQ(live->cards().size(), 1);
    ASSERT_TRUE(nextFrame()); // the list shows the one card left
    // If the changed cards had taken the focus, these two letters would go elsewhere and the text
    // would still be "r" instead of "rrb".
    test_env::typeText(view.get(), QStringLiteral("rb"));
    EXPECT_EQ(live->searchText(), "rrb") << "the keyboard is on " << focusedName().toStdString();
    EXPECT_TRUE(focusedInside(QStringLiteral("liveSearch")));
    // One Backspace for each of the three letters. They too reach the text only while the field
    // keeps the keyboard.
    for (int i = 0; i < 3; ++i) QTest::keyClick(view.get(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return live->searchText().isEmpty(); }));
    // The cards came back when the text was cleared, which changes the list under the field once
    // more, and typing must still go on without a new Tab.
    test_env::typeText(view.get(), QStringLiteral("quant"));
    ASSERT_TRUE(waitUntil([&] { return live->searchText() == "quant"; }));
}

TEST_F(KeyboardRoad, TheAiGeneratorsFoldedGroupsAreOutOfTabsWay)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().push(AiTestRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));
    auto *ai = currentPage()->findChild<AiTestViewState *>(QStringLiteral("aiTestState"));
    ASSERT_NE(ai, nullptr);
    // Both conditions count: the groups are empty before the load starts as well, when the loading
    // flag may not be up.
    ASSERT_TRUE(waitUntil([&] { return !ai->categoriesLoading() && !ai->examGroups().isEmpty(); }));

    ASSERT_TRUE(tabTo(QStringLiteral("examChoice_ssc-chsl")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->pickedExamName() == "SSC CHSL"; }));
    // Every group folds; the keyboard stays on the picked exam's group.
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "examGroupHeader_cat-ssc"; }))
        << "the keyboard is on " << focusedName().toStdString() << " of "
        << (view->activeFocusItem() ? view->activeFocusItem()->metaObject()->className() : "");
    QTest::keyClick(view.get(), Qt::Key_Tab);
    // The next stop after the folded group's header is the next header, with no hidden exam in
    // between.
    EXPECT_EQ(focusedName(), "examGroupHeader_cat-banking") << "Tab went into a folded group";
    // Goes on for thirty more Tabs, so that the other folded groups are covered too and not just
    // the one after the picked exam.
    for (const QString &name : tabWalk(30))
        EXPECT_FALSE(name.startsWith("examChoice_")) << name.toStdString() << " of a folded group took the keyboard";
    // Passing over controls must not choose anything; the exam changes only by Enter.
    EXPECT_EQ(ai->pickedExamName(), "SSC CHSL");

    // Opened again by Enter, its exams are on the way and Enter picks one.
    ASSERT_TRUE(tabTo(QStringLiteral("examGroupHeader_cat-ssc")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The limit is small because the exams of an opened group should follow shortly after its
    // header.
    ASSERT_TRUE(tabTo(QStringLiteral("examChoice_ssc-cgl"), 10));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->pickedExamName() == "SSC CGL"; }));

    // On through the steps: a choice that folds its step leaves the keys on
    // the step's header; chapters picked one after another keep them.
    ASSERT_TRUE(tabTo(QStringLiteral("typeOption2")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->pickedType() == AiTestViewState::chapter; }));
    // The subjects can be walked to only when sectionsState no longer reports a kind in place of
    // them, so this wait comes before the Tab.
    ASSERT_TRUE(waitUntil([&] { return ai->sectionsState().value("kind").toString().isEmpty(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("subjectChoice_sec-quant")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->chapterStepShown(); }));
    // Picking the subject folds its step just as picking an exam folds the groups, and the
    // keyboard goes to a header here as well.
    EXPECT_EQ(focusedName(), "stepHeader") << "the folded subject step let the keyboard go";
    ASSERT_TRUE(tabTo(QStringLiteral("chapterChoice_ch-percentage")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->pickedChapterCount() == 1; }));
    // Chapters can be picked several at a time, so this step stays open and the pressed chapter
    // keeps the focus. Had the pick rebuilt the list, the focused item would have gone with it.
    EXPECT_EQ(focusedName(), "chapterChoice_ch-percentage") << "the chapters were made anew";
    // The limit allows three Tabs: the second chapter is reached from the first one, not by
    // starting over from the top of the page.
    ASSERT_TRUE(tabTo(QStringLiteral("chapterChoice_ch-profit-loss"), 4));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ai->pickedChapterCount() == 2; }));
}

TEST_F(KeyboardRoad, TheChapterPanelTakesTheKeysAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    // The subjects are there to be reached only when the state is ready.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_TRUE(tabTo(QStringLiteral("practiceSubject_subj-quant")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("PracticeChapterSubjectPage")));

    ASSERT_TRUE(tabTo(QStringLiteral("practiceChapterPanelToggle")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Nothing but Enter on the toggle was pressed, so the panel has to take the focus itself as it
    // opens.
    ASSERT_TRUE(waitUntil([&] { return focusedName().startsWith("practicePickEntry_"); }))
        << "the panel opened but the keyboard is on " << focusedName().toStdString();
    // Behind the scrim nothing takes the keyboard.
    for (const QString &name : tabWalk(12)) {
        EXPECT_NE(name, "practiceSearchInput") << "Tab went behind the panel";
        EXPECT_FALSE(name.startsWith("practiceCard")) << "Tab went behind the panel";
    }
    ASSERT_TRUE(tabTo(QStringLiteral("practicePickEntry_1"), 20));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The panel is looked for among the visible items, since an item may remain in the tree after
    // it has closed.
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickPanel")); }));
    EXPECT_EQ(appRouter().currentRouteName(), "PracticeChapterSubjectPage") << "Escape closes the panel, not the page";
    // Enter is pressed again below without a Tab in between, which works only because the focus
    // has returned to the toggle.
    EXPECT_EQ(focusedName(), "practiceChapterPanelToggle") << "the keys go back where the panel was opened";

    // Opened again, Enter on a chapter picks it and closes the panel.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return focusedName().startsWith("practicePickEntry_"); }));
    ASSERT_TRUE(tabTo(QStringLiteral("practicePickEntry_1"), 20));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The entry picked is the chapter "ch-algebra". The cubit was found on the subjects page,
    // which stays below this one in the stack, and it holds the picked chapter for both.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().chapterId == "ch-algebra"; }));
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickPanel")); }));
    // The same key that closed the panel now closes the page, as there is no panel left to take it
    // first.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
}

TEST_F(KeyboardRoad, AJourneyOpenedByATapOrByEnterAnswersEscapeAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().push(AiTestRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));
    // Opened by a tap, so no Tab has put the focus anywhere on the new page.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("aiJourneyPill")), on("PracticeJourneyRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeJourneyRoute")));
    // Pressed as soon as the page has arrived, with no click or Tab before it: the page must have
    // taken the keyboard itself for Escape to reach it.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil(on("AiTestRoute"))) << "Escape went to " << focusedName().toStdString();
    ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));

    // From the journeys list by Enter; the comparison by Space.
    ASSERT_TRUE(appRouter().push(TestJourneysRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    auto *list = currentPage()->findChild<JourneyPageState *>(QStringLiteral("testJourneysState"));
    ASSERT_NE(list, nullptr);
    // The cards are waited for together with the status, because Tab is about to look for one of
    // them.
    ASSERT_TRUE(waitUntil([&] { return list->status() == 2 && !list->cards().isEmpty(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("journeyCard_pkg-ssc-cgl")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    auto *journey = currentPage()->findChild<JourneyPageState *>(QStringLiteral("testJourneyState"));
    ASSERT_NE(journey, nullptr);
    // The comparison chips and the chart used below need the journey's tests, so nothing is
    // pressed before these are in.
    ASSERT_TRUE(waitUntil([&] { return journey->hasTests(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("journeyCompare_Topper")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // With the comparison on, the chart's key has two entries.
    ASSERT_TRUE(waitUntil([&] { return journey->chartKey().size() == 2; }));
    EXPECT_EQ(focusedName(), "journeyCompare_Topper") << "the chip keeps the keyboard";
    // An attempt picked on the chart, all shown again by Enter: the keys go
    // on to a control on show.
    auto *chart = find(QStringLiteral("journeyChart"));
    ASSERT_NE(chart, nullptr);
    // The middle of the chart is turned from the item's own coordinates into those of the window,
    // which is what the mouse click takes.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, chart->mapToScene(QPointF(chart->width() / 2, chart->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return !journey->selectionLabel().isEmpty(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("journeyClearSelection")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // With the selection cleared, the button that was just pressed has nothing left to clear and
    // may be hidden, though the window could still name it as the focused item.
    ASSERT_TRUE(waitUntil([&] { return journey->selectionLabel().isEmpty(); }));
    ASSERT_TRUE(nextFrame());
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    // Any visible control of the page will do; the test does not fix which. A focus left on a
    // hidden item would swallow the Escape pressed below.
    EXPECT_TRUE(focused->isVisible()) << "the keyboard stayed on the hidden " << focusedName().toStdString();
    EXPECT_TRUE(currentPage()->isAncestorOf(focused)) << focusedName().toStdString();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
}

// Tab through the journeys and through one journey in a short window: the
// page follows the keyboard, each control it reaches comes into view.
TEST_F(KeyboardRoad, TheJourneysFollowTheKeyboard)
{
    // Starts from the sample answer and changes only the packages, so that the other fields keep
    // the form the page expects.
    QJsonObject journeys =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/test-journeys.json"))).object();
    QJsonObject data = journeys.value("data").toObject();
    QJsonArray packages;
    const QJsonObject first = data.value("packages").toArray().first().toObject();
    for (int i = 0; i < 30; ++i) {
        QJsonObject package = first;
        QJsonObject about = package.value("package").toObject();
        // The first package keeps the id of the sample, which is the journey opened later in the
        // test. The others need ids of their own, because the cards are found by a name made from
        // the id.
        about.insert("id", i == 0 ? QStringLiteral("pkg-ssc-cgl") : QStringLiteral("pkg-many-%1").arg(i));
        about.insert("name", QStringLiteral("Mock series %1").arg(i));
        package.insert("package", about);
        packages.append(package);
    }
    // QJson values are copies, so each changed part has to be put back into its parent, from the
    // inside out: about into package, packages into data, data into journeys. Without this the
    // reply would still be the plain sample.
    data.insert("packages", packages);
    journeys.insert("data", data);
    service.on("GET", "/api/test-journeys", fake_api::Reply::json(journeys));
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The window exists only after the start, so the size is set here. It is small enough that
    // thirty cards cannot all be on show.
    view->resize(480, 640);
    QStringList visited;
    ASSERT_TRUE(appRouter().push(TestJourneysRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    auto *list = currentPage()->findChild<JourneyPageState *>(QStringLiteral("testJourneysState"));
    ASSERT_NE(list, nullptr);
    // The exact number shows that the page took the long answer set above and not the sample.
    ASSERT_TRUE(waitUntil([&] { return list->status() == 2 && list->cards().size() == 30; }));
    ASSERT_NO_FATAL_FAILURE(walkInView(12, &visited));
    // Index 8 is the ninth card. A list that makes its cards only as they come near the view must
    // have made more of them as the keyboard went down, or Tab would have run out of cards before
    // it.
    EXPECT_TRUE(visited.contains("journeyCard_pkg-many-8")) << "Tab never got past the cards first made: "
                                                            << visited.join(", ").toStdString();

    // Opened by its route and not from a card, so this walk does not depend on where the first one
    // ended.
    ASSERT_TRUE(appRouter().push(TestJourneyRoute({.packageId = "pkg-ssc-cgl", .packageName = "SSC CGL"})));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    auto *journey = currentPage()->findChild<JourneyPageState *>(QStringLiteral("testJourneyState"));
    ASSERT_NE(journey, nullptr);
    ASSERT_TRUE(waitUntil([&] { return journey->hasTests(); }));
    // The walk runs past the end of what a short window can show at once, so the page has to
    // scroll for the controls further down.
    ASSERT_NO_FATAL_FAILURE(walkInView(25));
}

// The chapter tests in a short window: the subjects, then a subject's
// chapter tests, each control Tab reaches brought into view.
TEST_F(KeyboardRoad, TheChapterTestsFollowTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Lower than the window of the journeys test, so that these shorter pages have to scroll as
    // well.
    view->resize(480, 520);
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_NO_FATAL_FAILURE(walkInView(10));
    // Goes on from wherever the ten Tabs ended; the order of Tab comes round again, so a subject
    // already passed is still found.
    ASSERT_TRUE(tabTo(QStringLiteral("practiceSubject_subj-quant")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("PracticeChapterSubjectPage")));
    ASSERT_NO_FATAL_FAILURE(walkInView(20));
}

// The daily quiz, the study plans and a plan's days in a short window.
TEST_F(KeyboardRoad, TheDailyQuizAndStudyPlansFollowTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    view->resize(480, 520);
    ASSERT_TRUE(appRouter().push(DailyQuizRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    // Waits for the quiz's own button, since a walk over a page that is still loading would meet
    // hardly any controls and prove little.
    ASSERT_NE(find(QStringLiteral("dailyQuizAction"), nullptr, 10000), nullptr);
    {
        // The three walks fail on the same line inside walkInView; the trace names the page in the
        // message and ends with its block.
        SCOPED_TRACE("the daily quiz");
        ASSERT_NO_FATAL_FAILURE(walkInView(20));
    }
    ASSERT_TRUE(appRouter().push(PracticeBatchListRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    // The plan's button is both the sign that the list has loaded and the control tapped after the
    // walk.
    ASSERT_NE(find(QStringLiteral("practiceBatchOpen_plan-ssc-cgl-60"), nullptr, 8000), nullptr);
    {
        SCOPED_TRACE("the study plans");
        ASSERT_NO_FATAL_FAILURE(walkInView(12));
    }
    // Taps until the route has changed. The walk may have scrolled the list, so the button is
    // looked up again instead of kept from before.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchOpen_plan-ssc-cgl-60")), on("PracticeBatchDetailRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    {
        SCOPED_TRACE("a plan's days");
        ASSERT_NO_FATAL_FAILURE(walkInView(20));
    }
}

// Escape leaves each practice page as its back button does, opened by a
// tap or a link alike.
TEST_F(KeyboardRoad, EscapeLeavesEachPracticePage)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Each route is a type of its own, so the table holds a function that pushes it next to the
    // name expected on arrival.
    const struct {
        const char *route;
        std::function<bool()> push;
    } pages[] = {
        {"MyPracticeScreenRoute", [] { return appRouter().push(MyPracticeScreenRoute()); }},
        {"StandalonePracticeRoute", [] { return appRouter().push(StandalonePracticeRoute({.initialIndex = 3, .title = QStringLiteral("Live Test")}, {LiveTestRoute()})); }},
        {"PracticeTestsRoute", [] { return appRouter().push(PracticeTestsRoute()); }},
        {"AiTestRoute", [] { return appRouter().push(AiTestRoute()); }},
        {"DailyQuizRoute", [] { return appRouter().push(DailyQuizRoute()); }},
        {"PracticeBatchListRoute", [] { return appRouter().push(PracticeBatchListRoute()); }},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.route);
        // Each pass starts on the main page and has to end there, so that a page is never opened
        // on top of the one before.
        ASSERT_TRUE(page.push());
        ASSERT_TRUE(arrive(QString::fromLatin1(page.route)));
        // Sent right after arrival, with nothing focused by the test, so each page must answer
        // Escape from its opening state.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil(on("MainRouteNew"))) << "Escape went to " << focusedName().toStdString();
        // The check above is not fatal: a page that stays after Escape is recorded as a failure
        // and then popped here, so that the pages after it are still tried.
        if (appRouter().currentRouteName() != QLatin1String("MainRouteNew")) appRouter().maybePop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

TEST_F(KeyboardRoad, EscapeInTheChallengeQuizAsksToFinishEarly)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The room is read from a sample file and handed to the route directly, so the quiz opens
    // without going through the steps that lead to a room.
    const QJsonObject json =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/room-sample-1.json"))).object();
    // The room is shared and constant: the route's arguments hold it along with this test, and
    // neither can change it for the other.
    const auto room = std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel::fromJson(json));
    ASSERT_TRUE(appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false})));
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    auto *quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
    ASSERT_NE(quiz, nullptr);
    // Escape and the answer keys are tested while a question is open, so the quiz must have
    // reached that phase first.
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == QuizChallengeState::Phase::Answering; }));

    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil(sheetOpen)) << "Escape went to " << focusedName().toStdString();
    // An open sheet could be any sheet, so its heading is looked for too. The search goes by the
    // text on show, and items without a text property simply give an empty string and do not
    // match.
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem *item : view->contentItem()->findChildren<QQuickItem *>())
            if (item->isVisible() && item->property("text").toString() == "Finish early?") return true;
        return false;
    }));
    // "Keep playing" by Escape: the quiz goes on and answers its keys.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The sheet has to be gone before the next key, or it would take the key in place of the quiz.
    ASSERT_TRUE(waitUntil([] { return !sheetOpen(); }));
    // B stands for the second answer, index 1. It is sent without a click, so it also shows that
    // the keyboard went back to the quiz when the sheet closed.
    QTest::keyClick(view.get(), Qt::Key_B);
    EXPECT_EQ(quiz->selectedIndex(), 1);
    // The second Escape must have closed only the sheet: the question is still open and the quiz
    // is still the current page.
    EXPECT_EQ(quiz->phase(), QuizChallengeState::Phase::Answering);
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
}

} // namespace keyboard_road_test
