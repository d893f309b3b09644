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
#include "support/program_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>

namespace challenge_road_test {

using Phase = QuizChallengeState::Phase;

const QString paperPath = QStringLiteral("/challenge/api/series/questionsmob/cs-sample-1");
const QString savePath = QStringLiteral("/challenge/api/user-test/save");

class ChallengeRoad : public program_fixture::ProgramTest {
protected:
    void open()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        const QJsonObject json =
            QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/room-sample-1.json"))).object();
        room = std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel::fromJson(json));
        appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
        ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
        quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
        ASSERT_NE(quiz, nullptr);
    }
    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const { return find(name, view->contentItem(), timeoutMs); }
    std::shared_ptr<const ChallengeRoomModel> room;
    QuizChallengeState *quiz = nullptr;
};

TEST_F(ChallengeRoad, ARefusedSubmissionIsRetriedThenTheReportAndSolutionsOpen)
{
    service.onSequence("POST", savePath, {fake_api::Reply::status(503), fake_api::Reply::json(QJsonObject{{"state", 200}})});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));
    EXPECT_EQ(quiz->subtitle(), "Quantitative Aptitude");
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
    const auto sent = service.requestsTo(savePath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).body, sent.at(1).body);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("03_complete"), {400});

    click(anywhere(QStringLiteral("quizChallengeViewAnalysis")));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    auto *report = currentPage()->findChild<MatchAnalysisState *>(QStringLiteral("matchAnalysisState"));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !report->loading(); }));
    EXPECT_EQ(report->view(), "result");
    EXPECT_EQ(report->headline(), "You won");
    QTest::qWait(1300); // the entrance fade, so the grab shows the page
    grabThemes(QStringLiteral("challenge"), QStringLiteral("04_report"), {400, 1300});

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
    ASSERT_TRUE(waitUntil([&] { return quiz->questionIndex() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return appRouter().top()->info.isPageRoute; })) << "the sheet closed on its choice";

    // The back action asks first; "Keep playing" keeps the quiz.
    appRouter().maybePop();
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
    EXPECT_EQ(appRouter().currentRouteName(), "QuizChallengeRoute");
    // The countdown or any other road to the submission closes the sheet first.
    quiz->submitQuiz();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Saved; }));
    EXPECT_TRUE(appRouter().top()->info.isPageRoute);
    EXPECT_EQ(service.requestsTo(savePath).size(), 1);
    click(anywhere(QStringLiteral("quizChallengeBackHome")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

TEST_F(ChallengeRoad, APaperThatFailsIsLeftByTryAgainOrByGoingBack)
{
    service.on("GET", paperPath, fake_api::Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::LoadFailed; }));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("06_paper_failed"), {400});
    service.on("GET", paperPath, [this](const fake_api::RecordedRequest &r) { return *service.answerFromFolder(r); });
    tapSettled(find(QStringLiteral("zvLoadErrorRetry")));
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::Answering; }));

    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")) || waitUntil([&] { return appRouter().currentRouteName() != "QuizChallengeRoute"; }));
    service.on("GET", paperPath, fake_api::Reply::json(QJsonObject{{"data", QJsonArray{}}}));
    appRouter().push(QuizChallengeRoute({.challengeRoomModel = room, .sfxEnabled = false}));
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == Phase::LoadFailed; }));
    tapSettled(find(QStringLiteral("quizChallengeGoBack")));
    ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() != QLatin1String("QuizChallengeRoute"); }));
}

} // namespace challenge_road_test
