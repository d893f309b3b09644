// The real exam-screen layout, opened by the test launcher against the
// loopback service's sample test and driven through object names: answer,
// mark, zoom, jump by the palette, report a question, and submit through the
// review dialog to the service's 201. Every state is grabbed light and dark,
// at a laptop size and a narrow window, under build/…/grabs/exam_screen.
#include "support/test_paths.h"
#include "support/web_engine_setup.h"
#include "test_screen/page_host_window.h"
#include "exam_screen/exam_fixture.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "support/qml_warnings.h"
#include "support/quick_input.h"
#include "utils/html/html_flow.h"
#include "utils/html/html_question_content_view.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/provider/timer_provider.h"
#include "persistence/shared_preference_manager.h"

#include <QColor>
#include <QDir>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <algorithm>
#include <cstring>


namespace exam_screen_test {

const QString sampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");

class ExamScreen : public exam_screen::ExamStateTest, protected test_screen::TestScreenDriver {
protected:
    void SetUp() override
    {
        ExamStateTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ASSERT_TRUE(test_screen::openPageHost(view, host, QSize(1366, 768)));
        settle();
    }
    void TearDown() override
    {
        test_screen::closePageHost(view);
        ExamStateTest::TearDown();
    }

    TestLaunch sampleLaunch() const
    {
        TestLaunch launch;
        launch.context = view.get();
        launch.pattern = TestPattern::newPattern;
        launch.testId = sampleTest;
        launch.packageId = QStringLiteral("pkg-1");
        launch.testType = QStringLiteral("mock-test");
        launch.isPause = true;
        return launch;
    }
    void launch()
    {
        TestLayoutLaunch::showTestInterfaceSelectionDialog(sampleLaunch());
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen() && state() && !state()->isLoading(); }, 20000));
        settle();
    }
    QQuickItem *screen() const override
    {
        auto *page = host->property("currentPage").value<QQuickItem *>();
        return page && page->objectName() == QLatin1String("newTestRankingStartTestScreen") ? page : nullptr;
    }
    NewTestRankingStartTestScreenState *state() const
    {
        return screen() ? screen()->findChild<NewTestRankingStartTestScreenState *>(QStringLiteral("testState")) : nullptr;
    }
    QQuickItem *findOnPage(const QString &name, int questionIndex) const
    {
        QQuickItem *page = find(QStringLiteral("examQuestionPage") + QString::number(questionIndex));
        return page ? test_env::findVisibleItem(page, name) : nullptr;
    }
    void grabAll(const char *name)
    {
        grabSizes("exam_screen", name, {{QSize(1366, 768), "laptop"}, {QSize(420, 820), "narrow"}});
    }
    void waitForQuestion(int section, int question)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return state() && state()->sectionIndex() == section && state()->questionIndex() == question; }, 20000))
            << "at " << state()->sectionIndex() << "/" << state()->questionIndex();
        // The pager has arrived at the page, so taps land on it.
        QObject *pager = screen()->findChild<QObject *>(QStringLiteral("questionPager"));
        ASSERT_NE(pager, nullptr);
        auto *pagerItem = qobject_cast<QQuickItem *>(pager);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *page = test_env::findVisibleItem(pagerItem, QStringLiteral("examQuestionPage")
                                                                            + QString::number(question));
                return page && std::abs(page->mapToScene(QPointF(0, 0)).x() - pagerItem->mapToScene(QPointF(0, 0)).x()) < 1
                       && !pager->property("moving").toBool();
            },
            5000));
        settle(50);
    }
};

} // namespace exam_screen_test

using exam_screen_test::ExamScreen;
using exam_screen_test::sampleTest;

TEST_F(ExamScreen, AStudentTakesTheSampleTestAndSubmitsIt)
{
    const int depth = AppRouter::instance().depth();
    launch();
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);
    ASSERT_TRUE(st->isQuestionAvailable());
    EXPECT_NE(find("sectionTab1"), nullptr);
    EXPECT_NE(find("testClock"), nullptr);
    EXPECT_NE(find("watermark"), nullptr);
    EXPECT_EQ(find("clearResponseButton"), nullptr) << "no clear button in this layout";
    grabAll("01_first_question");

    // Answer the first question by a tap, then Save & Next.
    const int kind = st->answerKind(0);
    if (kind == 1) {
        tap(findOnPage("optionRow2", 0));
        EXPECT_EQ(st->answerCode(0), "is_answered");
    }
    tapNamed("saveNextButton");
    waitForQuestion(0, 1);
    // Mark the second and move on; zoom the text in.
    tapNamed("markButton");
    waitForQuestion(0, 2);
    EXPECT_EQ(st->answerCode(1), "is_marked");
    tapNamed("zoomInButton");
    tapNamed("zoomInButton");
    EXPECT_DOUBLE_EQ(st->zoom(), 1.5);
    // Keys: an option by its number, the next question by the arrow.
    if (st->answerKind(2) == 1) {
        key(Qt::Key_1);
        EXPECT_EQ(st->answerCode(2), "is_answered");
    }
    grabAll("02_zoomed");

    // The language picker offers the three modes; the joined one shows both.
    QQuickItem *chip = findOnPage("languageChip", 2);
    ASSERT_NE(chip, nullptr);
    tap(chip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("languageMenuItem_EN & HI") != nullptr; }, 20000));
    tap(find("languageMenuItem_EN & HI"));
    EXPECT_EQ(st->selectedLanguage(), "EN & HI");
    grabAll("02b_both_languages");
    tap(findOnPage("languageChip", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("languageMenuItem_EN") != nullptr; }, 20000));
    tap(find("languageMenuItem_EN"));
    EXPECT_EQ(st->selectedLanguage(), "EN");

    // The palette: its tiles show the states; a tile jumps back.
    tapNamed("paletteButton");
    waitDrawer(true);
    EXPECT_EQ(find("paletteTile1")->property("color").value<QColor>(), QColor("#F44336"));
    grabAll("03_palette");
    tapNamed("paletteTile0");
    waitDrawer(false);
    waitForQuestion(0, 0);

    // Report the question.
    tap(findOnPage("reportButton", 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") != nullptr; }, 20000));
    settle(300);
    grabAll("04_report_sheet");
    tap(find("reportReason2"));
    tapNamed("reportSendButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") == nullptr; }, 20000));
    const auto reports = service.requestsTo(QStringLiteral("/api/report-questions/"));
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject report = QJsonDocument::fromJson(reports.at(0).body).object();
    EXPECT_EQ(report.value("reason").toString(), "Error in options");
    EXPECT_EQ(report.value("seriesId").toString(), sampleTest);
    EXPECT_EQ(report.value("qid").toString(), st->model()->dataList.at(0)->questionList.at(0)->id);

    // Submit: the palette's "Submit Test", the review, the service's 201.
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + sampleTest,
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    tapNamed("paletteButton");
    waitDrawer(true);
    tapNamed("submitTestButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("reviewDialog"); }, 20000));
    settle(200);
    grabAll("05_review");
    tapNamed("reviewSubmitButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reviewBackToListButton") != nullptr && find("reviewAnalysisButton") != nullptr; }, 20000));
    const auto saves = service.requestsTo(QStringLiteral("/api/user-test/save"));
    ASSERT_EQ(saves.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(saves.at(0).body).object();
    EXPECT_EQ(sent.value("seriesId").toString(), sampleTest);
    EXPECT_EQ(lastToast(), "Test submitted successfully");
    grabAll("06_submitted");
    // The solutions of this layout take the test screen's place.
    tapNamed("reviewSolutionButton");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return AppRouter::instance().currentRouteName() == QLatin1String("NewTestSolutionScreen"); }, 20000));
    EXPECT_EQ(AppRouter::instance().depth(), depth + 1);
}

TEST_F(ExamScreen, TheStartLinkOpensTheTestInThisLayout)
{
    struct Case {
        const char *name;
        QString link;
        bool opens;
    };
    const QString base = service.baseUrl();
    const std::vector<Case> cases = {
        {"test id in the path", base + "/start-test-ranking/" + sampleTest + "?packageId=pkg-1", true},
        {"test id in the query", base + "/start-test-ranking?testId=" + sampleTest, true},
        {"no test id", base + "/start-test-ranking", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppRouter::instance().resetForTest();
        ASSERT_TRUE(AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}));
        settle();
        EXPECT_EQ(AppLinksHandler::instance().openInAppLink(QUrl(c.link)), c.opens);
        if (!c.opens) {
            EXPECT_EQ(AppRouter::instance().currentRouteName(), "TestListStub");
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return state() && !state()->isLoading(); }, 20000));
        EXPECT_EQ(state()->property("testId").toString(), sampleTest);
        EXPECT_TRUE(state()->isQuestionAvailable());
    }
}

TEST_F(ExamScreen, AKeyboardOnlyStudentAnswersPausesResumesSubmitsAndLeaves)
{
    test_screen::PointerEventCount pointer;
    view->installEventFilter(&pointer);
    const int depth = AppRouter::instance().depth();
    launch();
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);

    // Answer by keys: a letter, Enter to go on, and the kind-3 question too.
    key(Qt::Key_B);
    EXPECT_EQ(st->answerCode(0), "is_answered");
    key(Qt::Key_Return);
    waitForQuestion(0, 1);
    key(Qt::Key_1);
    key(Qt::Key_Return);
    waitForQuestion(0, 2);
    ASSERT_EQ(st->answerKind(2), 3);
    key(Qt::Key_3);
    EXPECT_EQ(st->answerCode(2), "is_answered");
    EXPECT_NE(findOnPage("optionRow3", 2), nullptr) << "a kind-3 question shows its options";

    // In a narrow window every section tab stays whole in sight.
    view->resize(420, 820);
    settle(200);
    for (const char *name : {"sectionTab0", "sectionTab1"}) {
        QQuickItem *tab = find(QString::fromLatin1(name));
        ASSERT_NE(tab, nullptr);
        const QRectF box = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
        EXPECT_GE(box.left(), 0) << name;
        EXPECT_LE(box.right(), 420) << name;
    }
    view->resize(1366, 768);
    settle(200);

    // Tab reaches the header's zoom with its focus shown; Enter presses it.
    ASSERT_TRUE(tabTo("zoomInButton"));
    EXPECT_TRUE(showsFocus());
    key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(st->zoom(), 1.25);
    // The section tab and the language, bookmark and report controls are on the way.
    for (const char *name : {"sectionTab1", "bookmarkButton", "reportButton", "languageChip", "saveNextButton", "paletteButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tabTo(QString::fromLatin1(name)));
        EXPECT_TRUE(showsFocus());
    }

    // The largest zoom by keys, on the question with a picture: its text
    // wraps inside the column instead of running off its right edge.
    key(Qt::Key_Left);
    waitForQuestion(0, 1);
    for (int i = 0; i < 8; ++i) key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(st->zoom(), NewTestRankingStartTestScreenState::kMaxZoom);
    settle(300);
    auto *question = qobject_cast<HtmlQuestionContentView *>(findOnPage("questionView", 1));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->contentFlow(), nullptr);
    EXPECT_LE(question->contentFlow()->width() * question->contentScale(),
              question->width() - question->leftMargin() - question->rightMargin() + 1);
    grabAll("10_zoom_largest");
    for (int i = 0; i < 8; ++i) key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Right);
    waitForQuestion(0, 2);

    // Pause by its button: the dialog opens on "Yes" with its focus shown;
    // Escape answers "No" and the test runs on.
    ASSERT_TRUE(tabTo("pauseButton"));
    key(Qt::Key_Return);
    waitPopup("pauseDialog", true);
    EXPECT_EQ(focused()->objectName(), "yesButton");
    EXPECT_TRUE(showsFocus());
    grabAll("07_pause_dialog_focus");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), "noButton");
    key(Qt::Key_Escape);
    waitPopup("pauseDialog", false);
    EXPECT_FALSE(st->paused());

    // The palette by Ctrl+P: it opens on the current tile; Enter on another jumps.
    key(Qt::Key_P, Qt::ControlModifier);
    waitDrawer(true);
    EXPECT_TRUE(showsFocus());
    grabAll("08_palette_focus");
    EXPECT_EQ(focused()->objectName(), "paletteCell2");
    key(Qt::Key_Left);
    EXPECT_EQ(focused()->objectName(), "paletteCell1") << "the arrows move between tiles";
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused()->objectName(), "paletteCell1");
    key(Qt::Key_Return);
    waitDrawer(false);
    waitForQuestion(0, 1);
    // Escape closes the drawer without leaving the test.
    key(Qt::Key_F2);
    waitDrawer(true);
    key(Qt::Key_Escape);
    waitDrawer(false);
    EXPECT_FALSE(popupOpen("pauseDialog"));

    // Pause and leave: Escape asks, Enter answers "Yes".
    key(Qt::Key_Escape);
    waitPopup("pauseDialog", true);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
    ASSERT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);

    // Resume: the attempt comes back where it was left.
    serveLastPauseAsResume(sampleTest);
    launch();
    NewTestRankingStartTestScreenState *again = state();
    ASSERT_NE(again, nullptr);
    delays->advance(550);
    waitForQuestion(0, 1);
    EXPECT_EQ(again->answerCode(2), "is_answered");

    // Submit: the palette's "Submit Test", the review by keys, then leave.
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + sampleTest,
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    openReviewByKeys();
    EXPECT_EQ(focused()->objectName(), "reviewSubmitButton");
    EXPECT_TRUE(showsFocus());
    grabAll("09_review_focus");
    // Up and Down on the section choice change the summary.
    ASSERT_TRUE(tabTo("reviewSectionChoice"));
    QObject *review = screen()->findChild<QObject *>(QStringLiteral("reviewDialog"))->property("review").value<QObject *>();
    ASSERT_NE(review, nullptr);
    key(Qt::Key_Down);
    EXPECT_EQ(review->property("selectedSectionName").toString(), "General Intelligence and Reasoning");
    key(Qt::Key_Up);
    EXPECT_EQ(review->property("selectedSectionName").toString(), "All");
    key(Qt::Key_Up);
    EXPECT_EQ(review->property("selectedSectionName").toString(), "All") << "the first choice stays at the top";
    ASSERT_TRUE(tabTo("reviewSubmitButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "reviewBackToListButton"; }, 20000));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 1);
    // The attempt is over: the clock behind the dialog stands still.
    const int left = again->totalTime();
    elapse(*again, 5000);
    EXPECT_EQ(again->totalTime(), left);
    EXPECT_FALSE(again->isTickRunning());
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
    EXPECT_EQ(pointer.count, 0) << "no mouse or touch event on the whole walk";
}

TEST_F(ExamScreen, AResumeInALongerSectionShowsAndAnswersTheQuestionOfThePause)
{
    // Section 1 has two questions, section 2 four: the pager's page count
    // changes with the resumed section.
    const QList<test_screen::SectionSpec> sections = {
        {"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}}},
        {"s-2", "Quant", true, 60, 30, {{"q-3", ""}, {"q-4", ""}, {"q-5", ""}, {"q-6", ""}}}};
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest, Reply::json(test_screen::testJson(sections)));
    const auto row = [](const QString &section, const QString &question, const QString &answer, int seconds,
                        const QString &selection) {
        return QJsonObject{{"q_id", question}, {"q_time", seconds}, {"sec_id", section}, {"q_ans", answer},
                           {"topic_id", "t"},  {"unique_id", ""},   {"question_selection", selection}};
    };
    // No memo: the exam layout resumes at the section's first unanswered question, q-6.
    const QJsonObject record{{"totalQuestions", 3},
                             {"totalTime", "1800"},
                             {"allSections", QJsonArray{"Reasoning", "Quant"}},
                             {"allAnswerData", QJsonArray{row("s-2", "q-3", "1", 5, "is_answered"),
                                                          row("s-2", "q-4", "2", 5, "is_answered"),
                                                          row("s-2", "q-5", "3", 5, "is_answered")}},
                             {"allNotAnswerData", QJsonArray{row("s-1", "q-1", "0", 0, "is_visited"),
                                                             row("s-1", "q-2", "0", 0, "is_visited"),
                                                             row("s-2", "q-6", "0", 7, "is_visited")}}};
    serveResumeOf(record, sampleTest);
    launch();
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);
    delays->advance(500);
    settle(50);
    delays->advance(50);
    settle(50);
    waitForQuestion(1, 3);
    grabAll("06_resumed_in_section_two");
    // A key answers the question shown, not another.
    key(Qt::Key_2);
    EXPECT_EQ(st->answerCode(3), "is_answered");
    EXPECT_EQ(st->model()->dataList.at(1)->questionList.at(3)->answeredIndex, "2");
    EXPECT_EQ(st->model()->dataList.at(1)->questionList.at(0)->answeredIndex, "1");
}

TEST_F(ExamScreen, AHeldKeyNeverConfirmsTheDialogItOpened)
{
    const int depth = AppRouter::instance().depth();
    launch();
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + sampleTest,
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    // The pause dialog's "Yes" answers a fresh press only.
    key(Qt::Key_Escape);
    waitPopup("pauseDialog", true);
    ASSERT_EQ(focused()->objectName(), "yesButton");
    enterHeld();
    EXPECT_TRUE(popupOpen("pauseDialog"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 0) << "paused by a held key";
    key(Qt::Key_Escape);
    waitPopup("pauseDialog", false);
    // Enter held through the test opens the review, and the review stays.
    enterPress(false);
    for (int i = 0; i < 12 && !popupOpen("reviewDialog"); ++i) {
        // A section that cannot be skipped asks first: a fresh press submits it.
        if (popupOpen("submitSectionDialog")) enterPress(false);
        else enterHeld();
        settle(300);
    }
    waitPopup("reviewDialog", true);
    enterHeld();
    EXPECT_TRUE(popupOpen("reviewDialog"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 0) << "submitted by a held key";
    ASSERT_EQ(focused()->objectName(), "reviewSubmitButton");
    // A fresh press submits, once; held, it does not leave the test either.
    enterPress(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "reviewBackToListButton"; }, 20000));
    enterHeld();
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 1);
    EXPECT_NE(screen(), nullptr);
    enterPress(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
}

TEST_F(ExamScreen, EightSectionsStayWholeAndReachableInANarrowWindow)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson(test_screen::eightLongSections())));
    view->resize(360, 740);
    launch();
    settle(300);
    expectEightSectionsWholeAndReachable("sectionTab", "exam_screen");
}

TEST_F(ExamScreen, AWideTableIsScrolledSidewaysByKeysAndSurvivesRebuildsUnderTheFocus)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest, Reply::json(test_screen::wideTableTest()));
    test_screen::PointerEventCount pointer;
    view->installEventFilter(&pointer);
    view->resize(420, 820);
    launch();
    settle(300);
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);
    auto *question = qobject_cast<HtmlQuestionContentView *>(findOnPage("questionView", 0));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->wideContent(); }, 20000)) << "the table is wider than the column";
    const auto scroller = [&] { return wideScroller(question); };
    // What the column cannot show is on Tab's way, its focus shown; the
    // arrows move it, not the question.
    ASSERT_TRUE(tabTo(QStringLiteral("questionView")));
    EXPECT_EQ(focused(), question);
    EXPECT_TRUE(showsFocus());
    // The content is built again under the focus (theme, zoom, a new
    // window size), again and again: the focus stays on the view, and the
    // arrows move whatever table it shows now.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(scroller(), nullptr);
        key(Qt::Key_Right);
        EXPECT_GT(scroller()->property("contentX").toReal(), 0);
        EXPECT_EQ(st->questionIndex(), 0) << "the arrow moved the table, not the question";
        key(Qt::Key_Left);
        EXPECT_EQ(scroller()->property("contentX").toReal(), 0);
        view->rootObject()->setProperty("dark", round % 2 == 0);
        question->rebuildNow();
        view->resize(round % 2 == 0 ? 400 : 420, 820);
        settle(100);
        ASSERT_EQ(focused(), question);
    }
    view->rootObject()->setProperty("dark", false);
    grabSizes("exam_screen", "21_wide_table_focus", {{QSize(420, 820), "narrow"}});
    EXPECT_EQ(focused(), question);
    EXPECT_EQ(pointer.count, 0);
}

TEST_F(ExamScreen, PausingATestThatIsTheOnlyPageLandsOnTheShell)
{
    // A link opened the test with nothing beneath it.
    AppRouter::instance().resetForTest();
    settle();
    ASSERT_TRUE(AppLinksHandler::instance().openInAppLink(
        QUrl(service.baseUrl() + "/start-test-ranking/" + sampleTest + "?packageId=pkg-1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() && !state()->isLoading(); }, 20000));
    ASSERT_EQ(AppRouter::instance().depth(), 1);
    key(Qt::Key_Escape);
    waitPopup("pauseDialog", true);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().currentRouteName() == "MainRouteNew"; }, 20000));
    EXPECT_EQ(AppRouter::instance().depth(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);
}

TEST_F(ExamScreen, APaletteFirstOpenedByKeysFarDownALongSectionFocusesTheTileInView)
{
    // Two hundred questions: the palette is made when it first opens, on a
    // question whose tile lies far below the grid's first rows.
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson({test_screen::longSection(200)})));
    launch();
    NewTestRankingStartTestScreenState *st = state();
    ASSERT_NE(st, nullptr);
    st->jumpToQuestion(150);
    waitForQuestion(0, 150);
    EXPECT_FALSE(findOnPage("questionView", 150)->property("html").toString().isEmpty());
    key(Qt::Key_F2);
    waitDrawer(true);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), "paletteCell150");
    EXPECT_TRUE(showsFocus());
    QQuickItem *grid = find("paletteGrid");
    ASSERT_NE(grid, nullptr);
    const QRectF tile = focused()->mapRectToItem(grid, QRectF(0, 0, focused()->width(), focused()->height()));
    EXPECT_GE(tile.top(), -1) << "the focused tile is in the grid's view";
    EXPECT_LE(tile.bottom(), grid->height() + 1);
    // Enter on it closes the palette on that question, Escape on another
    // opening closes it too.
    key(Qt::Key_Right);
    EXPECT_EQ(focused()->objectName(), "paletteCell151");
    key(Qt::Key_Return);
    waitDrawer(false);
    waitForQuestion(0, 151);
    key(Qt::Key_F2);
    waitDrawer(true);
    EXPECT_EQ(focused()->objectName(), "paletteCell151");
    key(Qt::Key_Escape);
    waitDrawer(false);
}

TEST_F(ExamScreen, TheInstructionsFirstOpenedFromThePaletteByKeysGiveTheKeysBackToIt)
{
    launch();
    ASSERT_NE(state(), nullptr);
    key(Qt::Key_F2);
    waitDrawer(true);
    ASSERT_TRUE(tabTo("instructionsButton"));
    key(Qt::Key_Return);
    waitPopup("instructionsDialog", true);
    const QString shown = screen()->findChild<QObject *>(QStringLiteral("instructionsDialog"))->property("html").toString();
    EXPECT_EQ(shown, state()->testInstructionHtml()) << "taken when it opens";
    EXPECT_FALSE(shown.isEmpty());
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), "dialogCloseButton");
    EXPECT_TRUE(showsFocus());
    key(Qt::Key_Escape);
    waitPopup("instructionsDialog", false);
    // The palette under it has the keys again: Escape closes it too.
    key(Qt::Key_Escape);
    waitDrawer(false);
    EXPECT_FALSE(popupOpen("pauseDialog"));
}

// The time left over the question is read again every second; its words
// stay the same items. Remade each second, every page on the pager built a
// handful of items a second for the length of the test.
TEST_F(ExamScreen, TheTimeLeftOverAQuestionTicksWithoutMakingItsWordsAgain)
{
    launch();
    QQuickItem *phrase = findOnPage(QStringLiteral("remainingPhrase"), 0);
    QQuickItem *clock = find(QStringLiteral("clockText"));
    ASSERT_NE(phrase, nullptr);
    ASSERT_NE(clock, nullptr);
    QList<QPointer<QQuickItem>> words;
    QString said;
    for (QQuickItem *child : phrase->childItems()) {
        if (!child->property("text").isValid()) continue;
        words << child;
        said += child->property("text").toString();
    }
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(said.startsWith(QLatin1String("Last "))) << said.toStdString();
    const QString shown = clock->property("text").toString();
    TimerProvider::instance().timerTick(TimerProvider::instance().remainingSeconds() - 1);
    settle(50);
    EXPECT_NE(clock->property("text").toString(), shown) << "the clock moved on";
    for (const QPointer<QQuickItem> &word : words) EXPECT_FALSE(word.isNull()) << "a word was made again";
}

TEST_F(ExamScreen, KeysPressedBeforeTheFirstFrameOpenThePaletteOrThePauseDialogWithTheKeys)
{
    pressEachPopupKeyBeforeTheFirstFrame<NewTestRankingStartTestScreenState>(service, sampleLaunch(),
                                                                             test_screen::testJson(test_screen::mixedTest()));
}

TEST_F(ExamScreen, AnAttemptThatNeverReachedTheServiceIsOfferedWhenTheTestOpensAndAnsweredByKeys)
{
    const QByteArray body = test_screen::keepUnsentAttempt(service, sampleTest);
    service.on("POST", "/api/user-test/save", Reply::status(503));
    launch();
    // Offered as the test opens, on "Yes"; Enter sends it, the failed send offers it again.
    waitPopup("pendingSubmitDialog", true);
    EXPECT_EQ(focused() ? focused()->objectName() : QString(), "yesButton");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/user-test/save").size() == 1; }, 20000));
    waitPopup("pendingSubmitDialog", true);
    EXPECT_EQ(focused() ? focused()->objectName() : QString(), "yesButton");
    EXPECT_EQ(service.requestsTo("/api/user-test/save").at(0).body, body);
    // Escape puts it aside: the keys answer the test.
    key(Qt::Key_Escape);
    waitPopup("pendingSubmitDialog", false);
    EXPECT_EQ(focused(), screen());
    key(Qt::Key_B);
    EXPECT_EQ(state()->answerCode(0), "is_answered");
    EXPECT_EQ(service.requestsTo("/api/user-test/save").size(), 1);
}

TEST_F(ExamScreen, AFailedLoadRetriedByKeysGivesTheKeysBackToTheTest)
{
    const QString paper = QStringLiteral("/api/series/questionsmob/") + sampleTest;
    service.on("GET", paper, Reply::json(QJsonObject{{"state", 500}, {"msg", "x"}, {"data", QJsonArray()}}));
    launch();
    ASSERT_NE(find("loadErrorView"), nullptr);
    service.on("GET", paper, Reply::json(test_screen::testJson(test_screen::mixedTest())));
    ASSERT_TRUE(tabTo("zvLoadErrorRetry"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state()->isQuestionAvailable(); }, 20000));
    settle(100);
    const qsizetype asked = service.requestsTo(paper).size();
    // "Try again" has gone with the error: Enter is Save & Next, not another load.
    key(Qt::Key_B);
    key(Qt::Key_Return);
    waitForQuestion(0, 1);
    EXPECT_EQ(service.requestsTo(paper).size(), asked);
    EXPECT_EQ(state()->answerCode(0), "is_answered");
    EXPECT_EQ(focused(), screen());
}

// The phrase over every built page reads as the state words it, piece for
// piece and colour for colour, while its length changes under it: hours and
// minutes (six pieces) give way to minutes alone or seconds (three), and
// back when time is added. Read in the order the row lays its words out.
TEST_F(ExamScreen, TheTimeLeftOverEveryPageReadsAsItsPhraseWhileItsLengthChanges)
{
    test_env::QmlWarnings warnings;
    launch();
    const auto shown = [&](QQuickItem *row) {
        QStringList pieces;
        QList<QQuickItem *> words;
        for (QQuickItem *child : row->childItems())
            if (child->property("text").isValid() && child->isVisible()) words << child;
        std::sort(words.begin(), words.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        for (QQuickItem *word : words)
            pieces << word->property("text").toString() + QLatin1Char('|')
                          + word->property("color").value<QColor>().name();
        return pieces.join(QLatin1Char(' ')).toStdString();
    };
    const auto expected = [&](int seconds) {
        QStringList pieces;
        const QString plain = screen()->property("isLight").toBool() ? QStringLiteral("#0000ff") : QStringLiteral("#ffffff");
        for (const QVariant &piece : NewTestRankingStartTestScreenState::remainingPhrase(seconds)) {
            const QVariantMap span = piece.toMap();
            pieces << span.value("text").toString() + QLatin1Char('|')
                          + (span.value("number").toBool() ? QStringLiteral("#f44336") : plain);
        }
        return pieces.join(QLatin1Char(' ')).toStdString();
    };
    const struct {
        int seconds;
        const char *then; // done after the tick, before the phrase is read
    } steps[] = {
        {3661, ""}, {3601, ""}, {3599, ""}, {3660, ""}, {7199, ""}, {60, ""}, {59, ""},
        {3661, "zoom"}, {61, ""}, {1, "dark"}, {3600, ""}, {0, "light"}, {3725, "next"}, {2, "hindi"}, {125, ""}, {3540, "english"}, {59, ""},
    };
    for (const auto &step : steps) {
        TimerProvider::instance().timerTick(step.seconds);
        if (std::strcmp(step.then, "zoom") == 0) tapNamed("zoomInButton");
        if (std::strcmp(step.then, "dark") == 0 || std::strcmp(step.then, "light") == 0)
            view->rootObject()->setProperty("dark", std::strcmp(step.then, "dark") == 0);
        if (std::strcmp(step.then, "hindi") == 0) {
            ASSERT_TRUE(state()->hasHindi());
            state()->changeLanguage(QStringLiteral("Hindi"));
        }
        if (std::strcmp(step.then, "english") == 0) state()->changeLanguage(QStringLiteral("English"));
        if (std::strcmp(step.then, "next") == 0) {
            tapNamed("saveNextButton");
            waitForQuestion(0, 1);
        }
        settle(20);
        // The page on screen and those built beside it.
        int read = 0;
        for (int page = 0; page < state()->questionCount(); ++page) {
            QQuickItem *row = findOnPage(QStringLiteral("remainingPhrase"), page);
            if (!row) continue;
            ++read;
            EXPECT_EQ(shown(row), expected(step.seconds)) << step.seconds << " s, page " << page;
        }
        EXPECT_GE(read, 2) << step.seconds << " s";
    }
    view->rootObject()->setProperty("dark", false);
    EXPECT_EQ(warnings.lines(), QStringList{});
}
