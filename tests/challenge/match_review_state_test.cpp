// The match report and the solutions against the challenge host on the
// loopback service: the outcome by the service's winner, the student found
// by id on either side (or on neither, which is an error), and the
// solutions joined to a handed or fetched paper.
#include "network/network_fixture.h"
#include "core/router/app_router.h"
#include "screens/challenge_screen/match_analysis_state.h"
#include "screens/challenge_screen/match_solution_state.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QTest>

namespace match_review_state_test {

using Reply = fake_api::Reply;

// The series id "cs-1" is the last segment here and is also the default series of room(), so a
// room built with two ids alone leads to these handlers.
const QString reportPath = QStringLiteral("/api/user-test/prepare-leaderboard-test/cs-1");
const QString topicsPath = QStringLiteral("/api/user-test/get-strengths-weaknesses/u-1/cs-1/1");
const QString paperPath = QStringLiteral("/api/series/questionsmob/cs-1");
// Solutions are fetched once for each player. The tests fill %1 with a player's id to give each
// seat its own answer, or to check that it was not asked for.
const QString solutionPath = QStringLiteral("/api/user-test/user-solution-new/%1/cs-1/1");

// The name and the status are JSON values so that a null can be passed for either. The accuracy is
// text while the other figures are numbers, so the reader has to take it in that form.
QJsonObject player(const QString &id, const QJsonValue &name, double obtained, double time, const QJsonValue &status)
{
    return QJsonObject{{"user_id", id}, {"first_name", name}, {"total_obtained", obtained}, {"total_attempted", 4},
                       {"total_questions", 5}, {"total_time", time}, {"time_spent_str", QString::number(time) + "s"},
                       {"accuracy", "66.5"}, {"challenge_status", status}};
}

// The ids move between the seats but the figures do not: seat 1 is Asha with 7.5 and "qualify",
// seat 2 has 4 with no name and no status. With ids "u-2", "u-1" the student therefore holds the 4
// and faces Asha.
QJsonObject report(const QString &winner, const QString &first = "u-1", const QString &second = "u-2",
                   const QString &status = "ended")
{
    return QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", status}, {"winner_id", winner},
                                                            {"user_1_data", player(first, "Asha", 7.5, 300, "qualify")},
                                                            {"user_2_data", player(second, QJsonValue(), 4, 300, QJsonValue())}}}};
}

// The room is shared and const, since the states receive it through a QVariant and it must live on
// after this call. Fields that are not named keep their default values.
std::shared_ptr<const ChallengeRoomModel> room(const QString &first, const QString &second,
                                               const QString &seriesId = QStringLiteral("cs-1"))
{
    return std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel{
        .roomId = "room-1", .seriesId = seriesId, .user1Data = {.userId = first}, .user2Data = {.userId = second}});
}

class MatchReviewTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        otherHost.on("GET", topicsPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{
            {"strong", QJsonArray{QJsonObject{{"topic_name", "Ratios"}, {"percentage", 50}}}},
            {"weak", QJsonArray{QJsonObject{{"percentage", 33.333}}}}}}}));
    }
    void TearDown() override
    {
        // Both states go before the toast host is detached and before the base fixture ends. The
        // report also holds the address of the fixture's clock, so it must not outlive it.
        analysis.reset();
        solutions.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    // Settings go in before start(), which begins the loading. Another call replaces the state, so
    // a reference from an earlier call must not be used afterwards.
    MatchAnalysisState &openReport(const QString &first, const QString &second)
    {
        analysis = std::make_unique<MatchAnalysisState>();
        analysis->setClock(&manual);
        analysis->setSfxEnabled(false);
        analysis->setRoom(QVariant::fromValue(room(first, second)));
        analysis->start();
        // This waits only for the loading to end, in whatever way it ends, so the caller still has
        // to check which view came up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !analysis->loading(); }, 20000));
        return *analysis;
    }
    MatchSolutionState &openSolutions(const QString &first, const QString &second, ChallengePaperPtr paper = {})
    {
        solutions = std::make_unique<MatchSolutionState>();
        solutions->setInitialSfx(false);
        solutions->setRoom(QVariant::fromValue(room(first, second)));
        // A null paper is not set at all, which leaves the state to fetch it from paperPath.
        if (paper) solutions->setPaper(QVariant::fromValue(paper));
        solutions->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return solutions->view() != "loading"; }, 20000));
        return *solutions;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
    QObject toastHost;
    // Lent to the report by address. It is declared before the states, so it would be destroyed
    // after them even without the reset in TearDown.
    ManualClock manual;
    std::unique_ptr<MatchAnalysisState> analysis;
    std::unique_ptr<MatchSolutionState> solutions;
};

// The room's ids came over the socket: each stays one segment of the
// addresses the report and the solutions ask, whatever it reads as.
TEST_F(MatchReviewTest, ARoomsIdsStayOneSegmentOfEachAddress)
{
    // Put unescaped after /api/user-test/prepare-leaderboard-test/, the series id would climb
    // three levels and ask for /x. The student's own id stays plain, so a side is still found and
    // the solutions are asked for too. The open helpers cannot be used, as they take no series id.
    const auto hostile = room(QStringLiteral("u-1"), QStringLiteral("../../../user-test/save"), QStringLiteral("../../../x"));
    analysis = std::make_unique<MatchAnalysisState>();
    analysis->setClock(&manual);
    analysis->setSfxEnabled(false);
    analysis->setRoom(QVariant::fromValue(hostile));
    analysis->start();
    solutions = std::make_unique<MatchSolutionState>();
    solutions->setInitialSfx(false);
    solutions->setRoom(QVariant::fromValue(hostile));
    solutions->start();
    // No handler is set for these odd addresses, so the loads may well fail. Only the end of both
    // matters here, because the check is on the paths that were asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis->loading() && solutions->view() != "loading"; }, 20000));
    const QStringList allowed{"/api/user-test/prepare-leaderboard-test/", "/api/user-test/get-strengths-weaknesses/",
                              "/api/user-test/user-solution-new/", "/api/series/questionsmob/"};
    // Without a single request the loop below would have nothing to check and the test would pass.
    ASSERT_FALSE(otherHost.requests().isEmpty());
    for (const auto &request : otherHost.requests()) {
        EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(), [&](const QString &a) { return request.path.startsWith(a); }))
            << request.path.toStdString();
        EXPECT_FALSE(request.path.startsWith("/api/user-test/save")) << request.path.toStdString();
        EXPECT_FALSE(request.path.startsWith("/x")) << request.path.toStdString();
    }
}

TEST_F(MatchReviewTest, TheOutcomeFollowsTheServicesWinnerOnEitherSide)
{
    // An empty winner is a tie, and an id found in neither seat is a loss, since it is not the
    // student's. The status line speaks of the student alone: the opponent's missing status in the
    // first four rows shows nothing, but in the last row the student holds seat 2 and the line
    // appears although the match was won.
    const struct {
        const char *name;
        QString winner, first, second;
        const char *headline;
        const char *status;
        const char *opponentScore;
    } cases[] = {
        {"tie", "tie", "u-1", "u-2", "Challenge tied", "", "4.00"},
        {"no winner", "", "u-1", "u-2", "Challenge tied", "", "4.00"},
        {"won as player 1", "u-1", "u-1", "u-2", "You won", "", "4.00"},
        {"lost to a stranger id", "u-9", "u-1", "u-2", "You lost", "", "4.00"},
        {"won as player 2", "u-1", "u-2", "u-1", "You won", "Disqualified: Scored less than 8 marks", "7.50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is replaced before each page opens, so every case reads its own report.
        otherHost.on("GET", reportPath, Reply::json(report(c.winner, c.first, c.second)));
        auto &page = openReport(c.first, c.second);
        EXPECT_EQ(page.view(), "result");
        EXPECT_EQ(page.headline(), c.headline);
        EXPECT_EQ(page.statusLine(), c.status);
        EXPECT_EQ(page.opponentScore(), c.opponentScore);
        // Only a loss has its own clip, so a tie plays the victory one.
        EXPECT_EQ(page.resultClip(), page.outcome() == "lost" ? "lost.wav" : "victory.wav");
    }
    // The report still open is the last case, with the student in seat 2, so the opponent is Asha
    // from seat 1.
    EXPECT_EQ(analysis->opponentName(), "Asha");
    const QVariantList rows = analysis->comparisonRows();
    ASSERT_EQ(rows.size(), 4);
    // Sent as the text "66.5" and shown with two decimals.
    EXPECT_EQ(rows.at(1).toMap().value("you").toString(), "66.50%");
    EXPECT_TRUE(rows.at(3).toMap().value("youBetter").toBool()) << "equal times are both drawn as better";
    EXPECT_TRUE(rows.at(3).toMap().value("opponentBetter").toBool());
    const QVariantList topics = analysis->topicSections();
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics.at(1).toMap().value("topics").toList().first().toMap().value("name").toString(), "Unknown Topic");
    EXPECT_EQ(topics.at(1).toMap().value("topics").toList().first().toMap().value("percent").toString(), "33.33%");
}

TEST_F(MatchReviewTest, AStudentInNeitherSeatGetsAnErrorNotASide)
{
    // The signed-in student is "u-1", who sits in neither seat of this report or of the room.
    otherHost.on("GET", reportPath, Reply::json(report("u-2", "u-7", "u-2")));
    auto &page = openReport("u-7", "u-2");
    EXPECT_EQ(page.view(), "message");
    EXPECT_EQ(page.headline(), "You lost") << "the outcome is still read, but no side is shown";
    EXPECT_TRUE(page.comparisonRows().isEmpty());
    EXPECT_EQ(page.messageTitle(), "This match isn't yours");

    // This report has ended but carries no player data, so it counts as a failed load. The title
    // has to change from the one about the match not being the student's.
    otherHost.on("GET", reportPath, Reply::json(QJsonObject{{"data", QJsonObject{{"status", "ended"}}}}));
    page.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 20000));
    EXPECT_EQ(page.messageTitle(), "Couldn't load this match");

    auto &review = openSolutions("u-7", "u-2");
    EXPECT_EQ(review.view(), "error");
    // The opponent's solutions are not even asked for when the student has no seat in the room.
    EXPECT_TRUE(otherHost.requestsTo(solutionPath.arg("u-2")).isEmpty());

    // Named in both seats, the student has no opponent: no side either.
    otherHost.on("GET", reportPath, Reply::json(report("u-1", "u-1", "u-1")));
    // This replaces the report behind the earlier reference, so from here on only the new one may
    // be used.
    auto &twice = openReport("u-1", "u-1");
    EXPECT_EQ(twice.view(), "message");
    EXPECT_TRUE(twice.comparisonRows().isEmpty());
    EXPECT_EQ(twice.messageTitle(), "This match isn't yours");
    auto &twiceReview = openSolutions("u-1", "u-1");
    EXPECT_EQ(twiceReview.view(), "error");
    EXPECT_TRUE(otherHost.requestsTo(solutionPath.arg("u-1")).isEmpty());
}

TEST_F(MatchReviewTest, ARunningMatchWaitsAndAFailedLoadKeepsTheWaitingView)
{
    otherHost.on("GET", reportPath, Reply::json(report("", "u-1", "u-2", "running")));
    auto &page = openReport("u-1", "u-2");
    EXPECT_EQ(page.view(), "waiting");
    // The match has ended by now, but the score is text and the second player is missing, so the
    // report cannot be read.
    otherHost.on("GET", reportPath, Reply::json(QJsonObject{{"data", QJsonObject{{"status", "ended"},
        {"user_1_data", QJsonObject{{"total_obtained", "7"}}}}}}));
    page.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 20000));
    // The earlier report stays on screen and the toast alone tells of the failure, so a bad
    // refresh does not take the waiting view away.
    EXPECT_EQ(page.view(), "waiting");
    EXPECT_EQ(toasts(), QStringList{"Failed to load match report."});
    EXPECT_EQ(otherHost.requestsTo(reportPath).size(), 2);
    // The first load and the refresh each ask for the report and the topics once, which makes two
    // of each.
    EXPECT_EQ(otherHost.requestsTo(topicsPath).size(), 2);
}

TEST_F(MatchReviewTest, SolutionsJoinBothReportsToTheHandedOrFetchedPaper)
{
    // The key is an option number counted from 1 and sent as text: "2" means index 1, while "" and
    // "0" name no option and read as -1.
    auto q = [](const QString &id, const QString &key) {
        return QJsonObject{{"qid", id}, {"answer_en", key}, {"question_en", "Q" + id}, {"solution_en", ""},
                           {"comprehension", QJsonObject{{"en", "passage " + id}}}};
    };
    const QJsonObject paper{{"data", QJsonArray{QJsonObject{{"section_name", "Quant"},
        {"all_questions", QJsonArray{q("a", "2"), q("b", ""), q("c", "0"), q("d", "3")}}}}}};
    otherHost.on("GET", paperPath, Reply::json(paper));
    // The rows are wrapped as the service sends them: a data array with one object that holds the
    // answers under ansData.
    auto rows = [](const QList<std::tuple<QString, QString, int>> &list) {
        QJsonArray out;
        for (const auto &[id, answer, time] : list) out.append(QJsonObject{{"q_id", id}, {"q_ans", answer}, {"q_time", time}});
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"ansData", out}}}}});
    };
    // The student sits second: the second report is "you".
    otherHost.on("GET", solutionPath.arg("u-1"), rows({{"a", "2", 75}, {"b", "B", 10}, {"c", "1", 5}}));
    // The opponent skipped b and c, and the student skipped d, so the join must go by question id
    // and cannot go by position in the list.
    otherHost.on("GET", solutionPath.arg("u-9"), rows({{"a", "1", 30}, {"d", "1", 8}}));
    auto &review = openSolutions("u-9", "u-1");
    ASSERT_EQ(review.view(), "browse");
    EXPECT_EQ(otherHost.requestsTo(paperPath).size(), 1);
    const auto &questions = review.data().first().questions;
    ASSERT_EQ(questions.size(), 4);
    // The student's "2" becomes index 1 and the opponent's "1" becomes index 0, both put against
    // the key "2" at index 1.
    EXPECT_EQ(questions[0].userIndex, 1);
    EXPECT_EQ(questions[0].opponentIndex, 0);
    EXPECT_EQ(questions[0].correctIndex, 1);
    EXPECT_EQ(questions[1].userIndex, std::nullopt) << "a letter is no answer";
    EXPECT_EQ(questions[1].correctIndex, -1) << "an empty key marks no option";
    EXPECT_EQ(questions[2].correctIndex, -1);
    // The times belong to the question being shown, which is a: 75 seconds read as 01:15 and 30 as
    // 00:30.
    EXPECT_EQ(review.yourTime(), "01:15");
    EXPECT_EQ(review.opponentTime(), "00:30");
    const QVariantList options = review.options();
    // Option 1 is both the key and the student's choice. Its state is "correct" and the choice is
    // told by a second badge.
    EXPECT_EQ(options.at(1).toMap().value("state").toString(), "correct");
    QStringList labels;
    for (const QVariant &b : options.at(1).toMap().value("badges").toList()) labels << b.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Correct", "You"}));
    EXPECT_EQ(options.at(0).toMap().value("state").toString(), "opponent");
    // The solution text of the question is empty, so the passage must come from its comprehension.
    EXPECT_TRUE(review.solutionHtml().contains("passage a"));
    const QVariantList cells = review.paletteCells();
    EXPECT_EQ(cells.at(0).toMap().value("tone").toString(), "correct");
    // Question b was answered with a letter and has no key, so it counts neither as right nor as
    // wrong.
    EXPECT_EQ(cells.at(1).toMap().value("tone").toString(), "none");
    EXPECT_EQ(cells.at(3).toMap().value("tone").toString(), "wrong") << "answered only by the opponent, wrongly";
    // Index 3 is the last question of the only section, so the button offers to finish.
    review.jumpToQuestion(0, 3);
    EXPECT_EQ(review.nextLabel(), "Finish review");
    // A swipe onwards from the last question stays where it is and does not leave the review.
    review.swipe(-900);
    EXPECT_EQ(review.questionIndex(), 3);
    EXPECT_EQ(review.subtitle(), "Question 4 of 4");

    // Handed over by the quiz, the paper is not asked for again.
    otherHost.clearRecords();
    auto handed = std::make_shared<const ChallengePaper>(ChallengePaper{
        GetTestSeriesQuestionListResponseChallenge::fromJson(paper).dataList});
    auto &fromQuiz = openSolutions("u-9", "u-1", handed);
    EXPECT_EQ(fromQuiz.view(), "browse");
    EXPECT_TRUE(otherHost.requestsTo(paperPath).isEmpty());
    // The two requests are the solutions of the two players, and the paper is not among them.
    EXPECT_EQ(otherHost.requests().size(), 2);
}

TEST_F(MatchReviewTest, SectionsWithoutQuestionsArePassedOver)
{
    // Both questions of the middle section share this one object, so moving between them must go
    // by position and not by question id.
    const QJsonObject a{{"qid", "a"}, {"answer_en", "1"}};
    otherHost.on("GET", paperPath, Reply::json(QJsonObject{{"data", QJsonArray{
        QJsonObject{{"section_name", "Empty"}}, QJsonObject{{"section_name", "Quant"}, {"all_questions", QJsonArray{a, a}}},
        QJsonObject{{"section_name", "Empty too"}}}}}));
    // An answer without data means no answers were given. The review still opens.
    otherHost.on("GET", solutionPath.arg("u-1"), Reply::json(QJsonObject{{"state", 200}}));
    otherHost.on("GET", solutionPath.arg("u-2"), Reply::json(QJsonObject{{"state", 200}}));
    auto &review = openSolutions("u-1", "u-2");
    ASSERT_EQ(review.view(), "browse");
    // Sections keep their place in the paper, so the first one with questions has index 1 and not
    // 0.
    EXPECT_EQ(review.sectionIndex(), 1);
    EXPECT_EQ(review.nextLabel(), "Next question");
    review.next();
    // The section after this one is empty and is not counted as a next stop, so its second
    // question is already the last.
    EXPECT_EQ(review.nextLabel(), "Finish review");
    review.previous();
    // The first step goes back from question 1 to 0. The second has only the empty section before
    // it and must change nothing.
    review.previous();
    EXPECT_EQ(review.sectionIndex(), 1) << "nothing before the first section with questions";
    EXPECT_EQ(review.questionIndex(), 0);
}

TEST_F(MatchReviewTest, AFailedSolutionsLoadOffersTryAgain)
{
    otherHost.on("GET", paperPath, Reply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"all_questions", QJsonArray{QJsonObject{{"qid", "a"}}}}}}}}));
    // One of the two solution requests failing is enough to stop the review, although the paper
    // and the other player's answers arrive.
    otherHost.on("GET", solutionPath.arg("u-1"), Reply::status(503));
    otherHost.on("GET", solutionPath.arg("u-2"), Reply::json(QJsonObject{{"state", 200}}));
    auto &review = openSolutions("u-1", "u-2");
    EXPECT_EQ(review.view(), "error");
    // The service answers properly from here on, and retry() must ask again for the part that
    // failed and arrive at the review.
    otherHost.on("GET", solutionPath.arg("u-1"), Reply::json(QJsonObject{{"state", 200}}));
    review.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.view() == "browse"; }, 20000));
}

} // namespace match_review_state_test
