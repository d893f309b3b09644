// The challenge pages in the whole program against the sample service: the
// quiz opened with the sample room, a refused submission that Retry sends
// again, the report and the solutions it leads to, and a paper that cannot
// be played, left by Try again or by going back. The pages are grabbed
// light and dark at 400 and 1300 px under build/…/grabs/challenge.
#include "core/router/app_router.gr.h"
#include "response/challenge_models/challenge_room_model.h"
#include "screens/challenge_screen/match_analysis_state.h"
#include "screens/challenge_screen/match_solution_state.h"
#include "screens/challenge_screen/quiz_challenge_state.h"
#include "utils/logout/logout_utils.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/theme/app_colors.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "support/held_replies.h"
#include "support/program_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>

namespace challenge_road_test {

using Phase = QuizChallengeState::Phase;

// Tests replace the answers on these exact paths. The sample room has to lead the quiz to this
// paper, or a replaced answer would not be the one the quiz receives.
const QString paperPath = QStringLiteral("/challenge/api/series/questionsmob/cs-sample-1");
const QString savePath = QStringLiteral("/challenge/api/user-test/save");

// Starts the program signed in, with the quiz open on the sample room, and gives the tests the
// room, the quiz state and raw key presses. GoogleTest builds a new fixture for each test, so room
// and quiz are empty until open() has run.
class ChallengeRoad : public program_fixture::ProgramTest {
protected:
    // Call it inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT in here only returns from this
    // function, and the test would go on with a null quiz. Replies that the paper's first load
    // should meet have to be set on the service beforehand.
    void open()
    {
        // The session has to be stored before the program starts, so that it comes up on the main
        // page. That page then lies under the quiz, and it is where the tests expect to land on
        // leaving.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        const QJsonObject json =
            QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/room-sample-1.json"))).object();
        room = std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel::fromJson(json));
        appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
        ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
        // The state is looked up by object name inside the page. The paper may still be loading
        // when open() returns, so a test waits for the phase it needs before acting.
        quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
        ASSERT_NE(quiz, nullptr);
    }
    // A press of Return at the item with the keyboard focus; a held key
    // repeats the press.
    void pressReturn(bool repeat)
    {
        // QTest::keyClick has no way to mark a key as auto-repeated, so the events are built by
        // hand. sendEvent delivers them at once, before the next line runs.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QCoreApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QCoreApplication::sendEvent(view.get(), &release);
    }
    void holdReturn(int repeats)
    {
        // Sends only repeats, with no first press, as if Return had gone down earlier and stayed
        // down. Queued work then runs, so an unwanted reaction can show before the caller looks.
        for (int i = 0; i < repeats; ++i) pressReturn(true);
        QCoreApplication::processEvents();
    }
    // The search starts at the window's root item, so dialogs and sheets lying over the page are
    // found as well as the page's own items.
    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const { return find(name, view->contentItem(), timeoutMs); }
    // Shared with the routes, which take the same pointer; tests reuse it to open the report, the
    // solutions or another quiz for the same challenge.
    std::shared_ptr<const ChallengeRoomModel> room;
    // Belongs to the page, not to the fixture. It dangles once that page is gone, so tests fetch
    // it again after a new push and use a QPointer where they watch it being destroyed.
    QuizChallengeState *quiz = nullptr;
};

TEST_F(ChallengeRoad, ARefusedSubmissionIsRetriedThenTheReportAndSolutionsOpen)
{
    // Replies are handed out in order: the first save is refused with 503 and the second, sent by
    // Retry, is accepted.
    service.onSequence("POST", savePath, {fake_api::Reply::status(503), fake_api::Reply::json(QJsonObject{{"state", 200}})});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    EXPECT_EQ(quiz->subtitle(), "Quantitative Aptitude");
    // Option names count from 0, like selectedIndex: quizChallengeOption1 is the second option.
    tapSettled(find(QStringLiteral("quizChallengeOption1")));
    ASSERT_TRUE(waitUntil([&] { return quiz->selectedIndex() == 1; }));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("01_quiz"), {400, 1300});

    quiz->finishEarly();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::SubmitFailed; }));
    QQuickItem *retry = anywhere(QStringLiteral("quizChallengeRetry"));
    ASSERT_NE(retry, nullptr);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("02_failed"), {400});
    click(retry);
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
    // The size is asserted before at() is used, since an index past the end would abort the run.
    // Equal bodies mean that Retry sends the same attempt again and does not build a new one.
    const auto sent = service.requestsTo(savePath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).body, sent.at(1).body);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("03_complete"), {400});

    click(anywhere(QStringLiteral("quizChallengeViewAnalysis")));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    auto *report = currentPage()->findChild<MatchAnalysisState *>(QStringLiteral("matchAnalysisState"));
    ASSERT_NE(report, nullptr);
    // The report loads after its page has arrived, so view and headline are read only once loading
    // is over.
    ASSERT_TRUE(waitUntil([&] { return !report->loading(); }));
    EXPECT_EQ(report->view(), "result");
    EXPECT_EQ(report->headline(), "You won");
    // The entrance fade has ended, so the grab shows the page.
    QQuickItem *result = find(QStringLiteral("matchAnalysisResult"));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(waitUntil([&] { return result->opacity() == 1.0; }));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("04_report"), {400, 1300});

    // The solutions take the report's place on the stack and load from the same room; no button of
    // the report is pressed for this.
    appRouter().replace(MatchSolutionRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchSolutionRoute")));
    auto *solutions = currentPage()->findChild<MatchSolutionState *>(QStringLiteral("matchSolutionState"));
    ASSERT_NE(solutions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return solutions->view() == "browse"; }));
    EXPECT_EQ(solutions->data().size(), 2);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("05_solutions"), {400, 1300});
}

TEST_F(ChallengeRoad, ThePaletteMovesAndSubmittingClosesItBackAsksBeforeSubmitting)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    tapSettled(find(QStringLiteral("quizChallengePaletteButton")));
    QQuickItem *cell = anywhere(QStringLiteral("challengePaletteCell2"));
    ASSERT_NE(cell, nullptr);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("07_palette"), {400});
    click(cell);
    // Cell names count from 0, so cell 2 is the third question.
    ASSERT_TRUE(waitUntil([&] { return quiz->questionIndex() == 2; }));
    // Sheets are routes on the same router but not page routes, so a page route on top means that
    // no sheet is open.
    ASSERT_TRUE(waitUntil([&] { return appRouter().top()->info.isPageRoute; })) << "the sheet closed on its choice";

    // The back action asks first; "Keep playing" keeps the quiz.
    appRouter().maybePop();
    // Which of the two button styles carries "Submit" is not taken for granted: the label decides
    // which pointer is filled. The short 100 ms search lets the outer wait come round again while
    // the sheet is still opening.
    QQuickItem *keep = nullptr;
    QQuickItem *submit = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (const char *name : {"zvConfirmSoft", "zvConfirmPrimary"}) {
            QQuickItem *button = find(QString::fromLatin1(name), view->contentItem(), 100);
            if (!button) continue;
            (button->property("label").toString() == QLatin1String("Submit") ? submit : keep) = button;
        }
        return keep && submit;
    }));
    // currentRouteName still names the quiz although the sheet is open over it, so it shows only
    // that the page was not left.
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
    // The countdown or any other road to the submission closes the sheet first.
    quiz->submitQuiz();
    // submitQuiz was called with the sheet still open. The sheet has to be gone by the time the
    // save is done, or it would lie over the "complete" dialog, and only one request may have been
    // sent.
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
    EXPECT_TRUE(appRouter().top()->info.isPageRoute);
    EXPECT_EQ(service.requestsTo(savePath).size(), 1);
    click(anywhere(QStringLiteral("quizChallengeBackHome")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

TEST_F(ChallengeRoad, APaperThatFailsIsLeftByTryAgainOrByGoingBack)
{
    // Set before open(), because the quiz asks for its paper as soon as its page is there.
    service.on("GET", paperPath, fake_api::Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::LoadFailed; }));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("06_paper_failed"), {400});
    // Hands the path back to the sample file, and has to happen before the tap, or Try again would
    // meet the 500 once more. The dereference relies on the folder holding an answer for this
    // path.
    service.on("GET", paperPath, [this](const fake_api::RecordedRequest &r) { return *service.answerFromFolder(r); });
    tapSettled(find(QStringLiteral("zvLoadErrorRetry")));
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));

    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")) || waitUntil([&] { return appRouter().currentRouteName() != "QuizChallengeRoute"; }));
    // A successful answer with an empty list of sections is no playable paper either: it ends in
    // LoadFailed just as the 500 does.
    service.on("GET", paperPath, fake_api::Reply::json(QJsonObject{{"data", QJsonArray{}}}));
    appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    // The earlier quiz went with its page when it was popped, so the pointer has to be fetched
    // again from the new one.
    quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::LoadFailed; }));
    tapSettled(find(QStringLiteral("quizChallengeGoBack")));
    ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() != QLatin1String("QuizChallengeRoute"); }));
}

TEST_F(ChallengeRoad, AHeldEnterMovesOnceNeverSubmitsNorChoosesWhereToGoNext)
{
    // Holds the answers back until open() is called and counts the requests that have come in, so
    // the test can act while a save is still waiting.
    fake_api::HeldReplies slowSave;
    service.on("POST", savePath, slowSave(fake_api::Reply::json(QJsonObject{{"state", 200}}), fake_api::Reply::json(QJsonObject{{"state", 200}})));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    // The first question of the last section: one "Save & next", then "Submit".
    quiz->jumpToQuestion(1, 0);
    // The quiz now stands at section 1, question 0, both counted from 0. Return goes to the item
    // with the focus, so the button must hold it before the first press.
    QQuickItem *main = find(QStringLiteral("challengeNextButton"));
    ASSERT_NE(main, nullptr);
    main->forceActiveFocus();
    ASSERT_TRUE(waitUntil([&] { return main->hasActiveFocus(); }));

    // The real press moves from question 0 to 1, which is the last one, where the same button now
    // submits. If the five repeats counted, the first of them would already send the answers.
    pressReturn(false);
    holdReturn(5);
    EXPECT_EQ(quiz->questionIndex(), 1);
    EXPECT_EQ(quiz->phase(), Phase::Answering) << "a held key does not run on into the submission";
    EXPECT_EQ(slowSave.calls(), 0);

    // A fresh press is what submits. The repeats that follow arrive while the save is held back,
    // and the key counts as still down when the dialog opens.
    pressReturn(false);
    ASSERT_TRUE(waitUntil([&] { return slowSave.calls() == 1; }));
    holdReturn(5);
    slowSave.open();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
    QQuickItem *analysis = anywhere(QStringLiteral("quizChallengeViewAnalysis"));
    ASSERT_NE(analysis, nullptr);
    // The repeats prove something only if they reach the dialog, so its action has to be visible
    // and some item has to hold the focus before they are sent.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && analysis->window() && analysis->isVisible(); }));
    holdReturn(5);
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute") << "the key held since the submission chooses nothing";
    EXPECT_EQ(service.requestsTo(savePath).size(), 1);

    // Tab reaches "Back to home" and Enter takes that one, not the first action.
    QQuickItem *home = anywhere(QStringLiteral("quizChallengeBackHome"));
    ASSERT_NE(home, nullptr);
    // The dialog has three actions, so at most three Tabs reach the wanted one from wherever the
    // focus starts.
    for (int i = 0; i < 3 && !home->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(home->hasActiveFocus());
    // Tab goes round the dialog's actions and never behind it.
    QQuickItem *solutionsButton = anywhere(QStringLiteral("quizChallengeSolutions"));
    // Four Tabs over three actions go round at least once, so the step from the last action back
    // to the first is covered too.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        EXPECT_TRUE(focused == analysis || focused == solutionsButton || focused == home)
            << "Tab left the dialog for " << (focused ? focused->objectName().toStdString() : "nothing");
    }
    // After the four Tabs the focus has moved one action past "Back to home", so it is put back
    // before Enter is pressed.
    home->forceActiveFocus();
    pressReturn(false);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

// "Challenge complete" takes the keyboard as it opens, on its first action
// with the focus ring shown; Enter takes that action and Escape the way home.
TEST_F(ChallengeRoad, TheCompleteDialogOpensOnItsFirstActionAndAnswersEnterAndEscape)
{
    // A key pressed on the open dialog and the route it has to lead to.
    struct Case {
        const char *what;
        Qt::Key key;
        const char *route;
    };
    // Enter has to come first: its round calls open(), which starts the program and fills room,
    // and the Escape round pushes a second quiz into the same running program.
    for (const Case c : {Case{"Enter", Qt::Key_Return, "MatchAnalysisRoute"}, Case{"Escape", Qt::Key_Escape, "MainRouteNew"}}) {
        SCOPED_TRACE(c.what);
        if (c.key == Qt::Key_Return) {
            ASSERT_NO_FATAL_FAILURE(open());
        } else {
            appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
            ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
            quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
            ASSERT_NE(quiz, nullptr);
        }
        ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
        quiz->chooseOption(1);
        quiz->finishEarly();
        ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
        QQuickItem *analysis = anywhere(QStringLiteral("quizChallengeViewAnalysis"));
        ASSERT_NE(analysis, nullptr);
        // No Tab has been sent, so focus found here was taken by the dialog itself.
        ASSERT_TRUE(waitUntil([&] { return analysis->hasActiveFocus(); })) << "the dialog took the keyboard";
        // visualFocus is true only for focus that came by keyboard, so plain active focus would
        // not be enough to show the ring.
        EXPECT_TRUE(analysis->property("visualFocus").toBool()) << "its focus is shown";
        QQuickItem *ring = nullptr;
        // The ring is recognised by the start of its class name, because the QML engine adds a
        // suffix of its own to the names of QML types.
        for (QQuickItem *child : analysis->childItems())
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing"))) ring = child;
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        if (c.key == Qt::Key_Escape) grabThemes(QStringLiteral("challenge"), QStringLiteral("03_complete_keyboard"), {400});
        QTest::keyClick(view.get(), c.key);
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.route)));
        // The report took the quiz's place on the stack, so one pop leads to the main page. After
        // Escape the program is there already.
        if (c.key == Qt::Key_Return) appRouter().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

TEST_F(ChallengeRoad, ASaveTheServiceKeepsRefusingCanBeLeftOnlyAfterConfirmingTheAnswersAreLost)
{
    // One fixed reply and not a sequence: each further Retry is refused as well.
    service.on("POST", savePath, fake_api::Reply::status(503));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    // Becomes null when the quiz is destroyed, which the end of the test waits for; the plain
    // pointer could not tell.
    QPointer<QuizChallengeState> held = quiz;
    quiz->chooseOption(2);
    quiz->finishEarly();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::SubmitFailed; }));
    QQuickItem *retry = anywhere(QStringLiteral("quizChallengeRetry"));
    QQuickItem *leave = anywhere(QStringLiteral("quizChallengeLeaveUnsaved"));
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(leave, nullptr) << "the failed dialog has no way out but Retry";
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && leave->isVisible(); }));

    // Tab goes round Retry and the way out only; Escape drops nothing.
    for (int i = 0; i < 3 && !leave->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(leave->hasActiveFocus());
    // One Tab from the way out leads back to Retry, so these two are the only stops in the failed
    // dialog.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_TRUE(retry->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The checks that follow expect nothing to have happened, so a wrong reaction is first given
    // two frames to show itself.
    test_env::awaitFrames(2);
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
    EXPECT_FALSE(quiz->confirmingLeave());
    // Back asks before anything is lost.
    appRouter().maybePop();
    // The question belongs to the quiz's own state, confirmingLeave, and the page stays where it
    // is while it is asked.
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
    ASSERT_TRUE(waitUntil([&] { return quiz->confirmingLeave(); }));

    // Escape closes the question and Enter on the failed dialog is Retry.
    QQuickItem *stay = anywhere(QStringLiteral("quizChallengeStay"));
    ASSERT_NE(stay, nullptr);
    ASSERT_TRUE(waitUntil([&] { return stay->isVisible() && view->activeFocusItem(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // All three are needed before Enter is pressed: the question closed, Retry visible again, and
    // the focus on some item. Otherwise the key could go nowhere.
    ASSERT_TRUE(waitUntil([&] { return !quiz->confirmingLeave() && retry->isVisible() && view->activeFocusItem(); }));
    EXPECT_EQ(service.requestsTo(savePath).size(), 1);
    pressReturn(false);
    // The phase was SubmitFailed before the press as well, so waiting for it alone would pass at
    // once. The request count shows that a new attempt was really made and refused.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(savePath).size() == 2 && quiz->phase() == Phase::SubmitFailed; }));

    // "Stay" on the question keeps the failed dialog, and Retry still sends.
    click(leave);
    ASSERT_TRUE(waitUntil([&] { return quiz->confirmingLeave() && stay->isVisible(); }));
    click(stay);
    ASSERT_TRUE(waitUntil([&] { return !quiz->confirmingLeave() && retry->isVisible(); }));
    click(retry);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(savePath).size() == 3 && quiz->phase() == Phase::SubmitFailed; }));
    // The first and third bodies are compared, so opening the question, staying and retrying must
    // not change what was answered or the time recorded.
    const auto sent = service.requestsTo(savePath);
    EXPECT_EQ(sent.at(0).body, sent.at(2).body);

    // Confirmed by keyboard, the student is back where the challenge began
    // and nothing more is sent.
    ASSERT_TRUE(waitUntil([&] { return leave->isVisible() && view->activeFocusItem(); }));
    // The way out is taken by keyboard alone this time, through both dialogs, each with its own
    // Tab loop to the wanted button.
    for (int i = 0; i < 3 && !leave->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(leave->hasActiveFocus());
    pressReturn(false);
    QQuickItem *confirm = anywhere(QStringLiteral("quizChallengeConfirmLeave"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(waitUntil([&] { return confirm->isVisible() && view->activeFocusItem(); }));
    for (int i = 0; i < 3 && !confirm->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(confirm->hasActiveFocus());
    pressReturn(false);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The page has to take its quiz with it. A few frames later the count is still three, so
    // leaving sends no last attempt.
    ASSERT_TRUE(waitUntil([&] { return held.isNull(); })) << "the quiz outlived its page";
    test_env::awaitFrames(3);
    EXPECT_EQ(service.requestsTo(savePath).size(), 3);
}

TEST_F(ChallengeRoad, TheClockEndingWhileASubmissionIsOnItsWaySendsNothingMore)
{
    const QJsonObject paper =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/api/series/questionsmob/cs-sample-1.json"))).object();
    // The paper is held back so that the manual clock can be put in after open() but before the
    // first question appears. Otherwise the quiz could begin on the real clock and the 42 seconds
    // would not come out exactly.
    fake_api::HeldReplies slowPaper;
    service.on("GET", paperPath, slowPaper(fake_api::Reply::json(paper), fake_api::Reply::json(paper)));
    fake_api::HeldReplies slowSave;
    service.on("POST", savePath, slowSave(fake_api::Reply::status(503), fake_api::Reply::json(QJsonObject{{"state", 200}})));
    ManualClock manual;
    ASSERT_NO_FATAL_FAILURE(open());
    // The clock is a local of this test and the quiz only points to it, so it is taken out again
    // on the last line, before the local is gone.
    quiz->setClock(&manual);
    slowPaper.open();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    quiz->chooseOption(2);
    // The clock counts in milliseconds, so 42 s pass between the start of the answering and the
    // submission.
    manual.advance(42 * 1000);
    quiz->finishEarly();
    ASSERT_TRUE(waitUntil([&] { return slowSave.calls() == 1; }));

    // Back while it is on its way neither leaves nor asks anything.
    appRouter().maybePop();
    // No page is left and no sheet opens: both checks are needed, since an open sheet would not
    // change the route's name.
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
    EXPECT_TRUE(appRouter().top()->info.isPageRoute);
    // The countdown runs out, the app is hidden and shown again, all while
    // the submission waits for its answer.
    manual.advance(quiz->totalSeconds() * 1000);
    // By now the whole allowance has passed on top of the first 42 s, so the time is over. Coming
    // back to the foreground and the tick are each a chance for the quiz to submit on its own;
    // tick is called directly so that no real timer has to be waited for.
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    quiz->tick();
    slowSave.open();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::SubmitFailed; }));
    // A further minute and another return to the foreground, now with a failed save: neither may
    // start a new request.
    manual.advance(60 * 1000);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_EQ(quiz->phase(), Phase::SubmitFailed) << "only Retry sends it again";

    click(anywhere(QStringLiteral("quizChallengeRetry")));
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
    const auto sent = service.requestsTo(savePath);
    // Exactly two requests: the one held back and the one from Retry. A submission by the
    // countdown would make a third.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).body, sent.at(1).body);
    // The time is fixed when the answers are first submitted. Read again at Retry it would hold
    // the whole allowance and the extra minute as well.
    EXPECT_EQ(sent.at(0).json().value("time_spent").toInt(), 42) << "the time of the submission, not of the end";
    quiz->setClock(nullptr);
}

TEST_F(ChallengeRoad, SigningOutWhileTheSubmissionIsOnItsWayLeavesNoChallengeBehind)
{
    fake_api::HeldReplies slowSave;
    service.on("POST", savePath, slowSave(fake_api::Reply::json(QJsonObject{{"state", 200}}), fake_api::Reply::json(QJsonObject{{"state", 200}})));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    quiz->chooseOption(1);
    quiz->finishEarly();
    ASSERT_TRUE(waitUntil([&] { return slowSave.calls() == 1; }));
    // Taken before signing out, because the quiz is destroyed during it and the fixture's own
    // pointer must not be used afterwards.
    QPointer<QuizChallengeState> held = quiz;

    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return held.isNull(); })) << "the quiz outlived the sign-out";
    // The answer is let through only after the quiz is gone. It must find nobody to report to: the
    // sign-in page stays and no second save follows.
    slowSave.open();
    test_env::awaitFrames(3);
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
    EXPECT_EQ(service.requestsTo(savePath).size(), 1);
    // The one request carries the id stored in open(), so the attempt belongs to the student who
    // was signed in when it was sent.
    EXPECT_EQ(service.requestsTo(savePath).first().json().value("user_id").toString(), "64f1c2a9e3b7d81f2a6c9e01");
}

TEST_F(ChallengeRoad, AReportWithHugeNumbersAndMarkupInNamesStaysInsideItsCardAt400Px)
{
    const QString reportPath = QStringLiteral("/challenge/api/user-test/prepare-leaderboard-test/cs-sample-1");
    QJsonObject report =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/api/user-test/prepare-leaderboard-test/cs-sample-1.json"))).object();
    // QJsonObject values are copies, so the changes have to be put back level by level: the users
    // into data, then data into the report. Without those inserts the service would answer with
    // the sample unchanged.
    QJsonObject data = report.value("data").toObject();
    QJsonObject you = data.value("user_1_data").toObject();
    QJsonObject them = data.value("user_2_data").toObject();
    // Both totals are past the range of a 32-bit int and far wider than an ordinary score, and
    // their fractions add more digits.
    you.insert("total_obtained", 98765432109.5);
    them.insert("total_obtained", 12345678901.25);
    them.insert("first_name", "<b>Ravi</b><img src=\"http://127.0.0.1:1/x.png\">");
    data.insert("user_1_data", you);
    data.insert("user_2_data", them);
    report.insert("data", data);
    service.on("GET", reportPath, fake_api::Reply::json(report));
    ASSERT_NO_FATAL_FAILURE(open());
    // The window is narrowed before the report opens, so the card is laid out for 400 px from the
    // start.
    view->resize(400, 860);
    appRouter().replace(MatchAnalysisRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    auto *state = currentPage()->findChild<MatchAnalysisState *>(QStringLiteral("matchAnalysisState"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !state->loading() && state->view() == "result"; }));

    QQuickItem *name = find(QStringLiteral("matchAnalysisOpponentName"));
    ASSERT_NE(name, nullptr);
    // The label has to hold the name character for character, tags included, with nothing stripped
    // or escaped.
    EXPECT_EQ(name->property("text").toString(), them.value("first_name").toString()) << "a name is shown as typed";
    QQuickItem *yours = find(QStringLiteral("matchAnalysisYourScore"));
    QQuickItem *theirs = find(QStringLiteral("matchAnalysisOpponentScore"));
    ASSERT_TRUE(yours && theirs);
    // The positions are measured only after a repaint, when the new texts have been laid out.
    repaint();
    // The scores stay between the two avatar columns (90 px each) of the card.
    const QQuickItem *row = yours->parentItem()->parentItem();
    // The row is found two levels above the score, so another wrapper in the QML would change what
    // is measured. Both boxes are mapped into the row's coordinates: in a row 360 px wide they
    // have to lie between 90 and 270.
    const QRectF left = yours->mapRectToItem(row, QRectF(0, 0, yours->width(), yours->height()));
    const QRectF right = theirs->mapRectToItem(row, QRectF(0, 0, theirs->width(), theirs->height()));
    EXPECT_GE(left.left(), 90.0) << "the score runs over the student's avatar";
    EXPECT_LE(right.right(), row->width() - 90.0) << "the score runs over the opponent's avatar";
    // Give or take the italic's lean.
    EXPECT_LE(yours->property("contentWidth").toReal(), yours->width() + 2) << "the score is drawn past its own box";
    // contentWidth is the width of the text as laid out and can exceed the item's own width. The
    // two checks above look at the boxes only, so a text drawn past its box has to be caught here.
    EXPECT_LE(theirs->property("contentWidth").toReal(), theirs->width() + 2);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("08_report_huge_scores"), {400});
}

// Both palettes are coloured for the theme where they show, and again when
// the theme turns while they show: a cell and an unvisited cell's number
// take the dark theme's colours.
TEST_F(ChallengeRoad, ThePalettesFollowATurnOfTheThemeWhileTheyShow)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    // `ink`: the cell's number is in the theme's ink.
    const auto palette = [&](const char *button, const QString &cellName, bool ink) {
        // Set to light on each call, because the call before has left the theme dark.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        tapSettled(find(QString::fromLatin1(button)));
        // The cell is watched through a QPointer: if the theme's turn destroyed it, the wait below
        // would fail and not read a dead item.
        QPointer<QQuickItem> cell = anywhere(cellName);
        ASSERT_FALSE(cell.isNull());
        // Relies on the number being the cell's first child; another item placed before it in the
        // QML would be measured in its stead.
        QQuickItem *number = cell->childItems().isEmpty() ? nullptr : cell->childItems().first();
        ASSERT_NE(number, nullptr);
        const QColor lightCell = cell->property("color").value<QColor>();
        // Makes sure that the number starts in the light ink, so that finding the dark ink later
        // really shows a change.
        if (ink) ASSERT_EQ(number->property("color").value<QColor>(), AppColors::textPrimary(ThemeContext{false}));
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Dark);
        EXPECT_TRUE(waitUntil([&] {
            // The cell's colour is only required to differ from the light one, while the number,
            // where ink is set, has to match the dark theme's text colour exactly.
            return cell && (!ink || number->property("color").value<QColor>() == AppColors::textPrimary(ThemeContext{true}))
                && cell->property("color").value<QColor>() != lightCell;
        })) << "the cell kept the light theme's colours";
        // Choosing the cell closes the palette, which leaves the page ready for what follows.
        click(cell);
        ASSERT_TRUE(waitUntil([&] { return appRouter().top()->info.isPageRoute; }));
    };
    {
        SCOPED_TRACE("the quiz's palette");
        // The last cell of the section has not been visited.
        ASSERT_NO_FATAL_FAILURE(palette("quizChallengePaletteButton", QStringLiteral("challengePaletteCell%1").arg(quiz->paletteCells().size() - 1), true));
    }
    appRouter().replace(MatchSolutionRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchSolutionRoute")));
    auto *solutions = currentPage()->findChild<MatchSolutionState *>(QStringLiteral("matchSolutionState"));
    ASSERT_NE(solutions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return solutions->view() == "browse"; }));
    // Whether the first cell's number uses the theme's ink depends on its tone: only with "none"
    // is the number checked, otherwise just the cell's own colour.
    const QVariantList cells = solutions->paletteCells();
    ASSERT_FALSE(cells.isEmpty());
    SCOPED_TRACE("the solutions' palette");
    ASSERT_NO_FATAL_FAILURE(palette("matchSolutionPaletteButton", QStringLiteral("challengePaletteCell0"),
                                    cells.first().toMap().value("tone") == "none"));
}

TEST_F(ChallengeRoad, AfterThePaletteAndTheLeaveSheetTheKeysAnswerTheQuizAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    QQuickItem *screen = find(QStringLiteral("quizChallengeScreen"));
    ASSERT_NE(screen, nullptr);
    // The letter and arrow keys are answered by the screen, so it holds the focus before the
    // palette opens; the question is whether it gets it back.
    screen->forceActiveFocus();

    tapSettled(find(QStringLiteral("quizChallengePaletteButton")));
    QQuickItem *cell = anywhere(QStringLiteral("challengePaletteCell2"));
    ASSERT_NE(cell, nullptr);
    // The reason matters: focus given as if by Tab counts as keyboard focus, which is what makes
    // the ring show.
    cell->forceActiveFocus(Qt::TabFocusReason);
    // The keyboard's cell has its ring; the current question keeps its
    // outline, which the keyboard's cell does not take: the two never look alike.
    const auto ringShown = [](QQuickItem *item) {
        // Gives the visibility of the first ring among the item's direct children, and false for
        // an item without one.
        for (QQuickItem *child : item->childItems())
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing")) return child->isVisible();
        return false;
    };
    QQuickItem *current = anywhere(QStringLiteral("challengePaletteCell0"));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(waitUntil([&] { return ringShown(cell); }));
    // border is a grouped QML property, so its width is read through the object it returns. The
    // focused cell has width 0 and the current question 2, the reverse of their rings.
    EXPECT_EQ(cell->property("border").value<QObject *>()->property("width").toReal(), 0.0);
    EXPECT_FALSE(ringShown(current));
    EXPECT_EQ(current->property("border").value<QObject *>()->property("width").toReal(), 2.0);
    pressReturn(false);
    ASSERT_TRUE(waitUntil([&] { return quiz->questionIndex() == 2 && appRouter().top()->info.isPageRoute; }));
    // Letters stand for options in order: A is 0 and C is 2. The key is sent without touching the
    // focus, so it works only if the closing palette gave the focus back.
    QTest::keyClick(view.get(), Qt::Key_C);
    EXPECT_EQ(quiz->selectedIndex(), 2) << "the letter keys went nowhere after the palette";
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(quiz->questionIndex(), 1);

    // Escape asks before leaving, as Back does; Escape again closes the
    // leave sheet: the quiz goes on and keeps the keys.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // Here Escape opens the leave sheet, a route that is not a page, and the second Escape closes
    // it again.
    ASSERT_TRUE(waitUntil([&] { return !appRouter().top()->info.isPageRoute; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return appRouter().top()->info.isPageRoute; }));
    // The answer goes from C, chosen on question 2, to A on question 1, where the Left key led.
    // The phase shows that the sheet submitted nothing.
    QTest::keyClick(view.get(), Qt::Key_A);
    EXPECT_EQ(quiz->selectedIndex(), 0) << "the letter keys went nowhere after the leave sheet";
    EXPECT_EQ(quiz->phase(), Phase::Answering);

    // The solutions' palette hands the arrows back the same way.
    appRouter().replace(MatchSolutionRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchSolutionRoute")));
    auto *solutions = currentPage()->findChild<MatchSolutionState *>(QStringLiteral("matchSolutionState"));
    ASSERT_NE(solutions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return solutions->view() == "browse"; }));
    tapSettled(find(QStringLiteral("matchSolutionPaletteButton")));
    QQuickItem *solutionCell = anywhere(QStringLiteral("challengePaletteCell1"));
    ASSERT_NE(solutionCell, nullptr);
    solutionCell->forceActiveFocus();
    pressReturn(false);
    ASSERT_TRUE(waitUntil([&] { return solutions->questionIndex() == 1 && appRouter().top()->info.isPageRoute; }));
    // From cell 1, the second question, Left leads to index 0.
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(solutions->questionIndex(), 0) << "the arrows went nowhere after the solutions' palette";
}

TEST_F(ChallengeRoad, ALostOrUnreadableSaveAnswerIsNeverTakenForSavedNorSentAgainUnasked)
{
    const struct {
        const char *name;
        // None of these first answers proves that the attempt was kept, so each has to end as a
        // failed save. The text "200" is not read as a number, and the last state is too large for
        // an int even though its digits end in 200.
        fake_api::Reply reply;
    } cases[] = {
        {"kept, but the answer lost on the way", fake_api::Reply::closeConnection()},
        {"a body that is not JSON", fake_api::Reply::malformedJson()},
        {"a web page", fake_api::Reply::text("<html><body>Saved</body></html>", "text/html")},
        {"the state as text", fake_api::Reply::json(QJsonObject{{"state", "200"}})},
        {"a state past any integer", fake_api::Reply::json(QJsonObject{{"state", 2e10 + 200}})},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The records are emptied for each case, so the counts of one and two below belong to this
        // case alone.
        service.clearRecords();
        service.onSequence("POST", savePath, {c.reply, fake_api::Reply::json(QJsonObject{{"state", 200}})});
        // The first round finds the quiz that open() left there. Later rounds start on the main
        // page, where the case before ended, and need a new quiz.
        if (appRouter().currentRouteName() != QLatin1String("QuizChallengeRoute")) {
            appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
            ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
            quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
        }
        ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
        quiz->chooseOption(3);
        quiz->finishEarly();
        ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::SubmitFailed; }));
        // Counted before Retry is pressed, so a resend by the network layer or the quiz itself
        // would show up here.
        EXPECT_EQ(service.requestsTo(savePath).size(), 1) << "sent again without the student asking";
        click(anywhere(QStringLiteral("quizChallengeRetry")));
        ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
        const auto sent = service.requestsTo(savePath);
        ASSERT_EQ(sent.size(), 2);
        // The service sees the very same attempt twice, room and student in it.
        EXPECT_EQ(sent.at(0).body, sent.at(1).body);
        // With the bodies equal and the room's id inside them, the service can recognise the
        // second request as the same attempt.
        EXPECT_EQ(sent.at(1).json().value("challenge_room_id").toString(), room->roomId);
        click(anywhere(QStringLiteral("quizChallengeBackHome")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

TEST_F(ChallengeRoad, AThousandQuestionPaperIsPlayedToTheLastQuestionAndSentWhole)
{
    QJsonObject paper =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/api/series/questionsmob/cs-sample-1.json"))).object();
    QJsonArray sections = paper.value("data").toArray();
    for (int s = 0; s < sections.size(); ++s) {
        QJsonObject section = sections.at(s).toObject();
        // The sample's first question serves as the pattern, so each section of the sample has to
        // have at least one.
        const QJsonObject model = section.value("all_questions").toArray().first().toObject();
        QJsonArray many;
        for (int i = 0; i < 600; ++i) {
            QJsonObject q = model;
            // Each copy gets its own id from section and position, such as q-1-599 for the last
            // one, so the saved body can show exactly which question was answered.
            q.insert("qid", QStringLiteral("q-%1-%2").arg(s).arg(i));
            many.append(q);
        }
        section.insert("all_questions", many);
        sections.replace(s, section);
    }
    paper.insert("data", sections);
    service.on("GET", paperPath, fake_api::Reply::json(paper));
    ASSERT_NO_FATAL_FAILURE(open());
    // Loading gets up to 20 s here, as does the save further down, because of the paper's size.
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }, 20000));
    // questionCount covers the current section, 600, and not the whole paper of 1200.
    EXPECT_EQ(quiz->questionCount(), 600);
    // Section 1, question 599 is the very last of the paper, so the main button has to offer the
    // submission.
    quiz->jumpToQuestion(1, 599);
    EXPECT_EQ(quiz->mainLabel(), "Submit");
    tapSettled(find(QStringLiteral("quizChallengeOption3")));
    ASSERT_TRUE(waitUntil([&] { return quiz->selectedIndex() == 3; }));
    tapSettled(find(QStringLiteral("quizChallengePaletteButton")));
    // The last of 600 cells has to exist once the palette is open. It stays open, and the
    // submission below has to cope with that too.
    ASSERT_NE(anywhere(QStringLiteral("challengePaletteCell599")), nullptr);
    quiz->submitQuiz();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }, 20000));
    const QJsonObject body = service.requestsTo(savePath).first().json();
    // Two sections of 600 give 1200 questions. One was answered, so the other 1199 have to be
    // listed as not answered, even though they were never opened one by one.
    EXPECT_EQ(body.value("totalQuestions").toInt(), 1200);
    ASSERT_EQ(body.value("allAnswerData").toArray().size(), 1);
    EXPECT_EQ(body.value("allAnswerData").toArray().first().toObject().value("q_id").toString(), "q-1-599");
    EXPECT_EQ(body.value("allNotAnswerData").toArray().size(), 1199);
}

} // namespace challenge_road_test
