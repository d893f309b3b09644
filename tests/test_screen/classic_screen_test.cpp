// The real classic exam screen, opened by the test launcher against the
// loopback service's sample test and driven through object names: answer,
// mark, use the keypad and the keyboard, jump by the palette, pause, and
// resume in a new screen at the right question with its time. Every state is
// grabbed light and dark, narrow and wide, under build/…/grabs/test_screen.
#include "support/grabs.h"
#include "support/test_paths.h"
#include "support/web_engine_setup.h"
#include "test_screen/page_host_window.h"
#include "test_screen/test_screen_fixture.h"

#include <QJsonDocument>
#include <QQmlProperty>

#include "persistence/shared_preference_manager.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "support/quick_input.h"
#include "utils/html/html_question_content_view.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/provider/test_resume_memo.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>


namespace classic_screen_test {

const QString sampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");

class ClassicScreen : public test_screen::ScreenStateTest, protected test_screen::TestScreenDriver {
protected:
    void SetUp() override
    {
        ScreenStateTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ASSERT_TRUE(test_screen::openPageHost(view, host, QSize(420, 820)));
        settle();
    }
    void TearDown() override
    {
        test_screen::closePageHost(view);
        ScreenStateTest::TearDown();
    }

    // The sample test as the list launches it: `direct`, the launcher's
    // direct road (a paused attempt, or a start link), else through the
    // instructions page.
    TestLaunch sampleLaunch(bool direct) const
    {
        TestLaunch launch;
        launch.context = view.get();
        launch.pattern = TestPattern::old;
        launch.testId = sampleTest;
        launch.packageId = QStringLiteral("pkg-1");
        launch.testType = QStringLiteral("mock-test");
        launch.isPause = direct;
        return launch;
    }
    void startLaunch(bool direct) { TestLayoutLaunch::showTestInterfaceSelectionDialog(sampleLaunch(direct)); }
    // The direct road: the screen itself reads the service's pause record
    // either way.
    void launch()
    {
        startLaunch(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen() && state() && !state()->isLoading(); }, 20000));
        settle();
    }

    QQuickItem *screen() const override
    {
        auto *page = host->property("currentPage").value<QQuickItem *>();
        return page && page->objectName() == QLatin1String("startTestScreenTestRanking") ? page : nullptr;
    }
    StartTestScreenTestRankingState *state() const
    {
        return screen() ? screen()->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState")) : nullptr;
    }
    QQuickItem *findOnPage(const QString &name, int questionIndex) const
    {
        QQuickItem *page = find(QStringLiteral("questionPage") + QString::number(questionIndex));
        return page ? test_env::findVisibleItem(page, name) : nullptr;
    }
    // Light and dark, narrow and wide.
    void grabAll(const char *name)
    {
        grabSizes("test_screen", name, {{QSize(420, 820), "narrow"}, {QSize(1280, 800), "wide"}});
    }
    void waitForQuestion(int section, int question)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return state() && state()->sectionIndex() == section && state()->questionIndex() == question; }, 20000))
            << "at " << state()->sectionIndex() << "/" << state()->questionIndex();
        rest();
    }
};

} // namespace classic_screen_test

using classic_screen_test::ClassicScreen;
using classic_screen_test::sampleTest;

TEST_F(ClassicScreen, AStudentTakesTheSampleTestPausesAndResumesWhereTheyLeft)
{
    launch();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    // Watched from the start: once it is gone, a later state may be made in
    // its memory, and only this pointer tells the two apart.
    const QPointer<StartTestScreenTestRankingState> first(st);
    ASSERT_TRUE(st->isQuestionAvailable());
    EXPECT_EQ(st->sectionCount(), 2);
    EXPECT_TRUE(st->canPause());
    EXPECT_NE(find("sectionChip1"), nullptr);
    EXPECT_NE(find("languageChoice"), nullptr) << "the sample test has Hindi";
    EXPECT_NE(find("clearResponseButton"), nullptr);
    grabAll("01_first_question");

    // The language choice: Hindi, then back to English.
    tapNamed("languageChoice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("languageList"); }, 20000));
    tapNamed("languageOption_HI");
    EXPECT_EQ(st->selectedLanguage(), "HI");
    EXPECT_TRUE(findOnPage("questionView", 0)->property("html").toString().contains(QString::fromUtf8("तालिका")));
    grabAll("01b_hindi");
    tapNamed("languageChoice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("languageList"); }, 20000));
    tapNamed("languageOption_EN");
    EXPECT_EQ(st->selectedLanguage(), "EN");

    // Answer the first question by tapping its second option.
    tap(findOnPage("optionTile2", 0));
    EXPECT_TRUE(q(*st, 0, 0).isAnswered);
    EXPECT_EQ(q(*st, 0, 0).answeredIndex, "2");
    grabAll("02_answered");
    elapse(*st, 3000);
    tapNamed("saveNextButton");
    waitForQuestion(0, 1);
    // Mark the picture question for review without answering.
    tapNamed("markButton");
    waitForQuestion(0, 2);
    EXPECT_EQ(q(*st, 0, 1).state(), QuestionState::marked);
    // The keyboard: "3" chooses the third option, Right saves and moves on;
    // the last question of a skippable section leads to the next section.
    EXPECT_TRUE(screen()->hasActiveFocus());
    key(Qt::Key_3);
    EXPECT_EQ(q(*st, 0, 2).answeredIndex, "3");
    key(Qt::Key_Right);
    waitForQuestion(1, 0);
    // The numeric keypad: no option tiles, no clear button.
    EXPECT_EQ(find("clearResponseButton"), nullptr);
    for (const char *k : {"keypadKey_1", "keypadKey_.", "keypadKey_3", "keypadKey_7", "keypadKey_5"})
        tap(findOnPage(QString::fromLatin1(k), 0));
    EXPECT_EQ(st->keypadEntry(), "1.375");
    grabAll("03_keypad");
    elapse(*st, 2000);
    tapNamed("saveNextButton");
    waitForQuestion(1, 1);
    EXPECT_EQ(q(*st, 1, 0).keyboardText, "1.375");

    // The palette: open it, read the legend, jump back to the first question.
    tapNamed("paletteButton");
    waitDrawer(true);
    EXPECT_EQ(find("drawerUserName")->property("text").toString(), "Asha");
    EXPECT_EQ(find("drawerSectionName")->property("text").toString(), "Quantitative Aptitude");
    // The question on screen has been seen; each question counts once.
    EXPECT_EQ(st->provider()->answeredCount(), 1);
    EXPECT_EQ(st->provider()->notAnsweredCount(), 1);
    EXPECT_EQ(st->provider()->notVisitedCount(), 1);
    grabAll("04_palette");
    tapNamed("paletteCell0");
    waitDrawer(false);
    waitForQuestion(1, 0);
    EXPECT_EQ(st->keypadEntry(), "1.375");

    // The dialogs of the drawer.
    tapNamed("paletteButton");
    waitDrawer(true);
    tapNamed("instructionsButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("instructionsDialog"); }, 20000));
    grabAll("05_instructions");
    tapNamed("dialogCloseButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popupOpen("instructionsDialog"); }, 20000));
    tapNamed("questionPaperButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("questionPaperDialog"); }, 20000));
    EXPECT_EQ(find("questionPaperSection")->property("text").toString(), "Quantitative Aptitude Paper");
    grabAll("06_question_paper");
    tapNamed("dialogCloseButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popupOpen("questionPaperDialog"); }, 20000));
    tapNamed("drawerCloseButton");
    waitDrawer(false);

    // Pause: the button pauses at once and asks; "Yes" saves and leaves.
    elapse(*st, 4000);
    const int remaining = st->totalTime();
    tapNamed("pauseButton");
    EXPECT_TRUE(st->paused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("pauseDialog"); }, 20000));
    grabAll("07_pause_dialog");
    const int depth = AppRouter::instance().depth();
    tap(find("yesButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth - 1; }, 20000));
    ASSERT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);
    // The launcher resumes it in a new screen: same question, same time.
    const QJsonObject data = serveLastPauseAsResume(sampleTest);
    EXPECT_EQ(data.value("totalTime").toString(), QString::number(remaining));
    EXPECT_EQ(data.value("totalQuestions").toInt(), 3);
    launch();
    StartTestScreenTestRankingState *again = state();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(first.isNull() || first.data() != again);
    EXPECT_EQ(again->totalTime(), remaining);
    delays->advance(550);
    waitForQuestion(1, 0);
    const QStringList fields = StartTestScreenTestRankingState::clockFields(remaining);
    EXPECT_EQ(find("clockField2")->property("text").toString(), fields.at(2));
    EXPECT_EQ(find("clockField1")->property("text").toString(), fields.at(1));
    EXPECT_EQ(q(*again, 0, 0).answeredIndex, "2");
    EXPECT_EQ(q(*again, 0, 0).questionTime, 3);
    EXPECT_EQ(q(*again, 0, 1).state(), QuestionState::marked);
    EXPECT_EQ(q(*again, 1, 0).keyboardText, "1.375");
    EXPECT_EQ(again->keypadEntry(), "1.375");
    grabAll("08_resumed");

    // The back action asks to pause; "No" keeps the test running.
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("pauseDialog"); }, 20000));
    tap(find("noButton"));
    EXPECT_FALSE(again->paused());
    EXPECT_NE(screen(), nullptr);

    // "Submit Test" in the drawer opens the review; its confirm submits the
    // attempt, and only then does the paused record go.
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + sampleTest,
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    tapNamed("paletteButton");
    waitDrawer(true);
    tapNamed("submitTestButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("reviewDialog"); }, 20000));
    grabAll("09_review");
    int answered = 0;
    for (const SectionPtr &section : again->model()->dataList)
        for (const QuestionPtr &question : section->questionList) answered += question->isAnswered ? 1 : 0;
    tapNamed("reviewSubmitButton");
    // Submitted: the dialog offers the way on; back to the list closes the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reviewBackToListButton") != nullptr; }, 20000));
    grabAll("10_submitted");
    tapNamed("reviewBackToListButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth - 1; }, 20000));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);
    const auto saves = service.requestsTo(QStringLiteral("/api/user-test/save"));
    ASSERT_EQ(saves.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(saves.at(0).body).object();
    EXPECT_EQ(sent.value("seriesId").toString(), sampleTest);
    EXPECT_EQ(sent.value("allAnswerData").toArray().size(), answered);
    EXPECT_EQ(sent.value("totalQuestions").toInt(), answered);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return service.requestsTo(QStringLiteral("/api/user-test/save-pause-test-delete")).size() == 1; },
        5000));
    EXPECT_EQ(lastToast(), "Test submitted successfully");
}

TEST_F(ClassicScreen, EmptyAndFailedLoadsShowTheirViews)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson({{"s", "Empty", true, 60, 30, {}}})));
    launch();
    ASSERT_NE(find("emptyTestView"), nullptr);
    EXPECT_EQ(find("paletteButton"), nullptr);
    EXPECT_EQ(find("testClock"), nullptr);
    grabAll("10_empty");
    const int depth = AppRouter::instance().depth();
    tapNamed("goBackButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth - 1; }, 20000));

    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(QJsonObject{{"state", 500}, {"msg", "x"}, {"data", QJsonArray()}}));
    launch();
    ASSERT_NE(find("loadErrorView"), nullptr);
    grabAll("11_error");
    // "Try again" by keys loads again, and this time the test is there.
    const QString paper = QStringLiteral("/api/series/questionsmob/") + sampleTest;
    service.on("GET", paper, Reply::json(test_screen::testJson(test_screen::mixedTest())));
    ASSERT_TRUE(tabTo("zvLoadErrorRetry"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state()->isQuestionAvailable(); }, 20000));
    rest();
    EXPECT_NE(find("questionPage0"), nullptr);
    // The button has gone with the error: Enter is Save & Next, not another load.
    const qsizetype asked = service.requestsTo(paper).size();
    key(Qt::Key_2);
    key(Qt::Key_Return);
    waitForQuestion(0, 1);
    EXPECT_EQ(service.requestsTo(paper).size(), asked);
    EXPECT_EQ(q(*state(), 0, 0).answeredIndex, "2");
    EXPECT_EQ(focused(), screen());
}

TEST_F(ClassicScreen, AStartLinkOpensTheTestInTheClassicLayout)
{
    struct Case {
        const char *name;
        QString link;
        bool opens;
    };
    const QString base = service.baseUrl();
    const std::vector<Case> cases = {
        {"test id in the path", base + "/start-test-ranking-old/" + sampleTest + "?packageId=pkg-1", true},
        {"test id in the query", base + "/start-test-ranking-old?testId=" + sampleTest, true},
        {"no test id", base + "/start-test-ranking-old", false},
        {"another host", "https://elsewhere.example/start-test-ranking-old/" + sampleTest, false},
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

TEST_F(ClassicScreen, TheInstructionsDialogIsInTheLanguageTheTestIsTakenIn)
{
    // The road from the instructions page, which hands the screen the
    // service's instructions in both languages.
    AppRouter::instance().resetForTest();
    ASSERT_TRUE(AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}));
    settle();
    startLaunch(false);
    QObject *instructions = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *page = host->property("currentPage").value<QQuickItem *>();
        instructions = page ? page->findChild<QObject *>(QStringLiteral("instructionsState")) : nullptr;
        return instructions && instructions->property("hasRecord").toBool();
    }, 20000));
    ASSERT_EQ(instructions->property("testLanguage").toString(), "English");
    QMetaObject::invokeMethod(instructions, "toggleAccepted");
    bool started = false;
    QMetaObject::invokeMethod(instructions, "validation", Q_RETURN_ARG(bool, started));
    ASSERT_TRUE(started);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen() && state() && !state()->isLoading(); }, 20000));
    settle();
    ASSERT_EQ(state()->selectedLanguage(), "EN");

    tapNamed("paletteButton");
    waitDrawer(true);
    tapNamed("instructionsButton");
    waitPopup("instructionsDialog", true);
    const QString shown = screen()->findChild<QObject *>(QStringLiteral("instructionsDialog"))->property("html").toString();
    EXPECT_TRUE(shown.contains("Please read the instructions carefully")) << shown.left(200).toStdString();
    EXPECT_FALSE(shown.contains(QString::fromUtf8("कृपया"))) << "the Hindi text only where English has none";
}

TEST_F(ClassicScreen, PausingATestThatIsTheOnlyPageLandsOnTheShell)
{
    // A link opened the test with nothing beneath it.
    AppRouter::instance().resetForTest();
    settle();
    ASSERT_TRUE(AppLinksHandler::instance().openInAppLink(
        QUrl(service.baseUrl() + "/start-test-ranking-old/" + sampleTest + "?packageId=pkg-1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() && !state()->isLoading(); }, 20000));
    ASSERT_EQ(AppRouter::instance().depth(), 1);
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("pauseDialog"); }, 20000));
    rest();
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().currentRouteName() == "MainRouteNew"; }, 20000));
    EXPECT_EQ(AppRouter::instance().depth(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);
}

TEST_F(ClassicScreen, AnAttemptThatNeverReachedTheServiceIsOfferedWhenTheTestOpens)
{
    const QByteArray body = test_screen::keepUnsentAttempt(service, sampleTest);
    const QString kept = QStringLiteral("testSubmit:u-1:") + sampleTest + QStringLiteral(":pkg-1");
    const int depth = AppRouter::instance().depth();
    // The send fails first: the offer comes back.
    service.on("POST", "/api/user-test/save", Reply::status(503));
    launch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("pendingSubmitDialog"); }, 20000));
    grabAll("12_pending_submission");
    tapNamed("yesButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/user-test/save").size() == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("pendingSubmitDialog"); }, 20000));
    EXPECT_EQ(lastToast(), "Something went wrong try again later");
    service.on("POST", "/api/user-test/save", Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201));
    tapNamed("yesButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
    const auto saves = service.requestsTo("/api/user-test/save");
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(saves.at(1).body, body);
    // Only the fact that it was recorded stays: it is never offered or sent again.
    const QJsonObject left = QJsonDocument::fromJson(SharedPreferenceManager().getString(kept).toUtf8()).object();
    EXPECT_TRUE(left.value("submitted").toBool());
    EXPECT_EQ(lastToast(), "Test submitted successfully");
}

TEST_F(ClassicScreen, TheReportControlOpensTheReportSheetAndSendsTheReport)
{
    launch();
    ASSERT_NE(state(), nullptr);
    tap(findOnPage("reportButton", 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") != nullptr; }, 20000));
    rest();
    grabAll("11_report_sheet");
    tapNamed("reportSendButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") == nullptr; }, 20000));
    const auto reports = service.requestsTo(QStringLiteral("/api/report-questions/"));
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(reports.at(0).body).object();
    EXPECT_EQ(sent.value("reason").toString(), "Wrong answer marked");
    EXPECT_EQ(sent.value("comment").toString(), "");
    EXPECT_EQ(sent.value("seriesId").toString(), sampleTest);
    EXPECT_EQ(sent.value("customer_id").toInt(), 781);
    EXPECT_EQ(lastToast(), "Question is reported successfully");
}

TEST_F(ClassicScreen, AKeyboardOnlyStudentAnswersPausesResumesSubmitsAndLeaves)
{
    test_screen::PointerEventCount pointer;
    view->installEventFilter(&pointer);
    launch();
    const int depth = AppRouter::instance().depth() - 1;
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);

    // Answer by keys; Enter saves and goes on.
    key(Qt::Key_2);
    EXPECT_EQ(q(*st, 0, 0).answeredIndex, "2");
    key(Qt::Key_Return);
    waitForQuestion(0, 1);

    // Every control of the screen is on Tab's way, its focus shown.
    for (const char *name : {"backButton", "pauseButton", "languageChoice", "sectionChip1", "bookmarkButton",
                             "reportButton", "markButton", "saveNextButton", "paletteButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tabTo(QString::fromLatin1(name)));
        EXPECT_TRUE(showsFocus());
    }
    grabAll("11_focus");
    // The language list opens on the current language; Down and Enter pick Hindi.
    ASSERT_TRUE(tabTo("languageChoice"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen("languageList"); }, 20000));
    EXPECT_EQ(focused()->objectName(), "languageOption_EN");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(st->selectedLanguage(), "HI");
    // A focused control takes Enter itself: the bookmark, not Save & Next.
    ASSERT_TRUE(tabTo("bookmarkButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !st->bookmarkBusy(); }, 20000));
    EXPECT_EQ(st->questionIndex(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/saved-questions")).size(), 1);

    // The report sheet by keys: a reason by Tab and Enter, then "Send report".
    ASSERT_TRUE(tabTo("reportButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") != nullptr; }, 20000));
    rest();
    ASSERT_TRUE(tabTo("reportReason2"));
    EXPECT_TRUE(showsFocus());
    key(Qt::Key_Return);
    ASSERT_TRUE(tabTo("reportSendButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reportQuestionSheet") == nullptr; }, 20000));
    const auto reports = service.requestsTo(QStringLiteral("/api/report-questions/"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(reports.at(0).body).object().value("reason").toString(), "Error in options");
    rest();

    // The drawer's dialogs by keys: Escape closes them, then the drawer.
    key(Qt::Key_P, Qt::ControlModifier);
    waitDrawer(true);
    EXPECT_EQ(focused()->objectName(), "paletteCell1");
    EXPECT_TRUE(showsFocus());
    grabAll("12_palette_focus");
    ASSERT_TRUE(tabTo("instructionsButton"));
    key(Qt::Key_Return);
    waitPopup("instructionsDialog", true);
    EXPECT_EQ(focused()->objectName(), "dialogCloseButton");
    EXPECT_TRUE(showsFocus());
    key(Qt::Key_Escape);
    waitPopup("instructionsDialog", false);
    key(Qt::Key_Escape);
    waitDrawer(false);

    // Pause and leave: the pause button, then Enter on the focused "Yes".
    ASSERT_TRUE(tabTo("pauseButton"));
    key(Qt::Key_Return);
    waitPopup("pauseDialog", true);
    EXPECT_EQ(focused()->objectName(), "yesButton");
    EXPECT_TRUE(showsFocus());
    grabAll("13_pause_dialog_focus");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));

    // Resume where it was left, then finish in the review dialog by keys.
    ASSERT_FALSE(serveLastPauseAsResume(sampleTest).isEmpty());
    launch();
    StartTestScreenTestRankingState *again = state();
    ASSERT_NE(again, nullptr);
    delays->advance(550);
    waitForQuestion(0, 1);
    EXPECT_EQ(q(*again, 0, 0).answeredIndex, "2");
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + sampleTest,
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    openReviewByKeys();
    EXPECT_EQ(focused()->objectName(), "reviewSubmitButton");
    // Escape closes the review and the test goes on; F2 and the drawer again.
    key(Qt::Key_Escape);
    waitPopup("reviewDialog", false);
    EXPECT_FALSE(again->isSubmitDialogOpen());
    openReviewByKeys();
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "reviewBackToListButton"; }, 20000));
    EXPECT_TRUE(showsFocus());
    grabAll("14_submitted_focus");
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 1);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
    EXPECT_EQ(pointer.count, 0) << "no mouse or touch event on the whole walk";
}

TEST_F(ClassicScreen, AHeldKeyNeverConfirmsTheDialogItOpened)
{
    launch();
    const int depth = AppRouter::instance().depth() - 1;
    StartTestScreenTestRankingState *st = state();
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
    // Space held on the pause button opens the dialog, and only opens it.
    ASSERT_TRUE(tabTo("pauseButton"));
    spaceHeld();
    EXPECT_TRUE(popupOpen("pauseDialog"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 0) << "paused by a held Space";
    // A fresh Space still presses: "No", and the test runs on.
    ASSERT_TRUE(tabTo("noButton"));
    key(Qt::Key_Space);
    waitPopup("pauseDialog", false);
    EXPECT_FALSE(st->paused());
    // Held on the drawer's "Instructions": the dialog opens and stays open.
    key(Qt::Key_F2);
    waitDrawer(true);
    ASSERT_TRUE(tabTo("instructionsButton"));
    enterPress(false);
    waitPopup("instructionsDialog", true);
    QSignalSpy instructionsClosed(screen()->findChild<QObject *>(QStringLiteral("instructionsDialog")), SIGNAL(closed()));
    enterHeld();
    EXPECT_TRUE(popupOpen("instructionsDialog"));
    EXPECT_EQ(instructionsClosed.count(), 0) << "closed by a held key";
    key(Qt::Key_Escape);
    waitPopup("instructionsDialog", false);
    key(Qt::Key_Escape);
    waitDrawer(false);
    // Held on the last question: it opens the review, and the review stays.
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Right);
        rest();
    }
    waitForQuestion(1, 2);
    enterPress(false);
    waitPopup("reviewDialog", true);
    ASSERT_EQ(focused()->objectName(), "reviewSubmitButton");
    enterHeld();
    EXPECT_TRUE(popupOpen("reviewDialog"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 0) << "submitted by a held key";
    // A fresh press submits, once; held, it does not leave the test either.
    enterPress(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "reviewBackToListButton"; }, 20000));
    enterHeld();
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save")).size(), 1);
    EXPECT_NE(screen(), nullptr);
    enterPress(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth; }, 20000));
}

TEST_F(ClassicScreen, EightSectionsStayWholeAndReachableInANarrowWindow)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson(test_screen::eightLongSections())));
    view->resize(360, 740);
    launch();
    rest();
    expectEightSectionsWholeAndReachable("sectionChip", "test_screen");
}

// What the question page draws at rest through textures looks as it does
// drawn directly, narrow and wide, light and dark: a chosen option, a mark
// for review and the focus ring moved by Tab show in place and as sharp.
TEST_F(ClassicScreen, TheQuestionAtRestLooksAsItDoesDrawnDirectly)
{
    launch();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    tap(findOnPage("optionTile2", 0));
    ASSERT_TRUE(q(*st, 0, 0).isAnswered);
    tapNamed("markButton");
    waitForQuestion(0, 1);
    ASSERT_EQ(q(*st, 0, 0).state(), QuestionState::markedAndAnswered);
    tapNamed("previousButton");
    waitForQuestion(0, 0);
    ASSERT_TRUE(tabTo(QStringLiteral("bookmarkButton")));
    ASSERT_TRUE(showsFocus());
    for (const QSize size : {QSize(420, 820), QSize(1280, 800)}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << (dark ? " dark" : " light"));
            view->resize(size);
            view->rootObject()->setProperty("dark", dark);
            rest();
            const QImage with = view->grabWindow().convertToFormat(QImage::Format_RGB32);
            const QList<QQuickItem *> textured = test_grabs::plainLayers(view->rootObject());
            for (QQuickItem *item : textured) QQmlProperty::write(item, QStringLiteral("layer.enabled"), false);
            rest();
            const QImage without = view->grabWindow().convertToFormat(QImage::Format_RGB32);
            for (QQuickItem *item : textured) QQmlProperty::write(item, QStringLiteral("layer.enabled"), true);
            EXPECT_LE(test_grabs::differingSpots(with, without), with.width() * with.height() / 16 / 1000);
        }
    }
    view->rootObject()->setProperty("dark", false);
}

TEST_F(ClassicScreen, AWideTableIsOnTabsWayAndScrolledSidewaysByKeys)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest, Reply::json(test_screen::wideTableTest()));
    test_screen::PointerEventCount pointer;
    view->installEventFilter(&pointer);
    launch();
    rest();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    auto *question = qobject_cast<HtmlQuestionContentView *>(findOnPage("questionView", 0));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->wideContent(); }, 20000)) << "the table is wider than the column";
    ASSERT_TRUE(tabTo(QStringLiteral("questionView")));
    EXPECT_TRUE(showsFocus());
    key(Qt::Key_Right);
    ASSERT_NE(wideScroller(question), nullptr);
    EXPECT_GT(wideScroller(question)->property("contentX").toReal(), 0);
    EXPECT_EQ(st->questionIndex(), 0) << "the arrow moved the table, not the question";
    // The language changes under the focus: the content is built again, the
    // focus stays and the keys move the new table.
    st->changeLanguage(QStringLiteral("HI"));
    rest();
    ASSERT_EQ(focused(), question);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_GT(wideScroller(question)->property("contentX").toReal(), 0);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(wideScroller(question)->property("contentX").toReal(), 0) << "it stops at its start";
    grabSizes("test_screen", "21_wide_table_focus", {{QSize(420, 820), "narrow"}});
    // Without wide content the view is no stop of Tab's.
    key(Qt::Key_Return);
    waitForQuestion(0, 1);
    auto *plain = qobject_cast<HtmlQuestionContentView *>(findOnPage("questionView", 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->wideContent());
    EXPECT_FALSE(plain->activeFocusOnTab());
    EXPECT_EQ(pointer.count, 0);
}

TEST_F(ClassicScreen, PagesKeptAcrossSectionsOfOtherKindsShowTheirOwnOptionsOrKeys)
{
    // Both sections have three questions, so the pages stay and take the
    // other section's questions: a choice page turns numeric and back.
    launch();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    const auto textOf = [&](int page) {
        QQuickItem *view = findOnPage("questionView", page);
        return view ? view->property("html").toString() : QString();
    };
    // The pages beside the one on screen are whole once it has shown.
    EXPECT_FALSE(textOf(1).isEmpty());
    EXPECT_NE(findOnPage("optionTile1", 1), nullptr);
    EXPECT_EQ(findOnPage("keypadKey_7", 0), nullptr);

    tapNamed("sectionChip1");
    waitForQuestion(1, 0);
    EXPECT_EQ(st->answerKind(0), 2);
    EXPECT_NE(findOnPage("keypadKey_7", 0), nullptr) << "the numeric question has its keys";
    EXPECT_EQ(findOnPage("optionTile1", 0), nullptr);
    EXPECT_NE(findOnPage("optionTile1", 1), nullptr);
    EXPECT_EQ(findOnPage("keypadKey_7", 1), nullptr);
    tap(findOnPage("keypadKey_7", 0));
    EXPECT_EQ(st->keypadEntry(), "7");

    tapNamed("sectionChip0");
    waitForQuestion(0, 0);
    EXPECT_NE(findOnPage("optionTile1", 0), nullptr) << "a choice question again";
    EXPECT_EQ(findOnPage("keypadKey_7", 0), nullptr);
    EXPECT_FALSE(textOf(1).isEmpty());
    EXPECT_NE(findOnPage("optionTile1", 1), nullptr);
}

TEST_F(ClassicScreen, TheReviewDialogFirstOpenedByEnterOnTheLastQuestionTakesTheKeysAndShowsTheAttemptAsItIsNow)
{
    // One section of two questions: Save & Next on the last question opens
    // the review, which the screen has not made yet.
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson({{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}}}})));
    launch();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    key(Qt::Key_1);
    key(Qt::Key_Return);
    waitForQuestion(0, 1);
    key(Qt::Key_Return);
    waitPopup("reviewDialog", true);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), "reviewSubmitButton");
    EXPECT_TRUE(showsFocus());
    ASSERT_NE(find("reviewValue2"), nullptr);
    EXPECT_EQ(find("reviewValue2")->property("text").toString(), "1") << "answered";
    // Tab stays in the dialog and comes round to Submit.
    key(Qt::Key_Tab);
    EXPECT_TRUE(tabTo("reviewSubmitButton", 6));
    key(Qt::Key_Escape);
    waitPopup("reviewDialog", false);
    EXPECT_FALSE(st->isSubmitDialogOpen());

    // The keys are the screen's again; the next review counts the new answer.
    key(Qt::Key_2);
    EXPECT_EQ(q(*st, 0, 1).answeredIndex, "2");
    key(Qt::Key_Return);
    waitPopup("reviewDialog", true);
    EXPECT_EQ(focused()->objectName(), "reviewSubmitButton");
    EXPECT_EQ(find("reviewValue2")->property("text").toString(), "2");
    key(Qt::Key_Escape);
    waitPopup("reviewDialog", false);
}

TEST_F(ClassicScreen, APaletteFirstOpenedByKeysFarDownALongSectionFocusesTheCellInView)
{
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + sampleTest,
               Reply::json(test_screen::testJson({test_screen::longSection(200)})));
    launch();
    StartTestScreenTestRankingState *st = state();
    ASSERT_NE(st, nullptr);
    st->jumpToQuestion(150);
    waitForQuestion(0, 150);
    EXPECT_FALSE(findOnPage("questionView", 150)->property("html").toString().isEmpty());
    key(Qt::Key_F2);
    waitDrawer(true);
    // The palette is made by this first opening; its cell takes the keys
    // once it is laid out, which a loaded machine may see a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "paletteCell150"; }, 20000));
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), "paletteCell150");
    EXPECT_TRUE(showsFocus());
    QQuickItem *scroller = focused()->parentItem();
    while (scroller && !scroller->property("contentY").isValid()) scroller = scroller->parentItem();
    ASSERT_NE(scroller, nullptr);
    const QRectF cell = focused()->mapRectToItem(scroller, QRectF(0, 0, focused()->width(), focused()->height()));
    EXPECT_GE(cell.top(), -1) << "the focused cell is in the palette's view";
    EXPECT_LE(cell.bottom(), scroller->height() + 1);
    key(Qt::Key_Escape);
    waitDrawer(false);
}

// The paper is read into its records on the worker that parses it. Whatever
// way it comes, the screen shows what a read in place would: a paper of the
// wrong shape fails with the reader's own words, one sent as text/html or
// after a renewed token (its refusal shaped like a paper) loads whole, and a
// very long one loads to its last question.
TEST_F(ClassicScreen, APaperLoadsOrFailsAsItsReaderSaysHoweverItComes)
{
    const QString path = QStringLiteral("/api/series/questionsmob/") + sampleTest;
    const QJsonObject paper = test_screen::testJson(test_screen::mixedTest());
    const QJsonObject stale = test_screen::testJson({{"s-9", "Stale", true, 60, 30, {{"q-stale", ""}}}});
    QJsonObject noId = paper;
    {
        QJsonArray sections = noId.value("data").toArray();
        QJsonObject section = sections.at(1).toObject();
        QJsonArray questions = section.value("all_questions").toArray();
        QJsonObject last = questions.last().toObject();
        last.insert("_id", QJsonArray{5});
        questions.replace(questions.size() - 1, last);
        section.insert("all_questions", questions);
        sections.replace(1, section);
        noId.insert("data", sections);
    }
    const QJsonObject textQuestions{{"state", 200},
                                    {"data", QJsonArray{QJsonObject{{"section_id", "s-1"}, {"all_questions", "none"}}}}};
    const auto readInPlace = [](const QJsonObject &reply) {
        try {
            GetTestSeriesQuestionListMongoResponse::fromJson(reply);
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    struct Case {
        const char *name;
        std::function<void()> serve;
        // The questions loaded, or the failure shown.
        int questions;
        QString failure;
    };
    const Case cases[] = {
        {"a deep id of the wrong kind", [&] { service.on("GET", path, Reply::json(noId)); }, 0, readInPlace(noId)},
        {"questions that are a text", [&] { service.on("GET", path, Reply::json(textQuestions)); }, 0,
         readInPlace(textQuestions)},
        {"sent as text/html", [&] { service.on("GET", path, Reply::htmlJson(paper)); }, 5, {}},
        {"after a renewed token", [&] {
             service.on("POST", "/api/users/refresh-token",
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"token", "new-token"}}}}));
             service.on("GET", path, [=](const fake_api::RecordedRequest &request) {
                 return request.header("Authorization") == "Bearer new-token" ? Reply::json(paper)
                                                                               : Reply::status(401, stale);
             });
         }, 5, {}},
        {"five thousand questions", [&] {
             service.on("GET", path, Reply::json(test_screen::testJson({test_screen::longSection(5000)})));
         }, 5000, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        launch();
        ASSERT_NE(state(), nullptr);
        if (c.questions == 0) {
            ASSERT_FALSE(c.failure.isEmpty()) << "the case reads whole";
            EXPECT_FALSE(state()->isQuestionAvailable());
            EXPECT_EQ(state()->errorMessage(), c.failure);
            EXPECT_NE(find("loadErrorView"), nullptr);
        } else {
            EXPECT_TRUE(state()->errorMessage().isEmpty()) << state()->errorMessage().toStdString();
            ASSERT_TRUE(state()->isQuestionAvailable());
            int questions = 0;
            for (const SectionPtr &section : state()->model()->dataList) questions += int(section->questionList.size());
            EXPECT_EQ(questions, c.questions);
            EXPECT_NE(state()->model()->dataList.at(0)->sectionId, "s-9") << "the refusal's paper was taken";
        }
        const int depth = AppRouter::instance().depth();
        AppRouter::instance().pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().depth() == depth - 1; }, 20000));
        settle();
    }
}

TEST_F(ClassicScreen, KeysPressedBeforeTheFirstFrameOpenThePaletteOrThePauseDialogWithTheKeys)
{
    pressEachPopupKeyBeforeTheFirstFrame<StartTestScreenTestRankingState>(service, sampleLaunch(true),
                                                                          test_screen::testJson(test_screen::mixedTest()));
}
