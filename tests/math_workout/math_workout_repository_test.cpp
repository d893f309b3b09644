// The math repository and view model against the sample world's math host,
// which shares the main API's origin: paths, bodies, the token that must stay
// home, the progress count and the result-history pages.
#include "math_workout_fixture.h"
#include "repository/math_workout_repository.h"
#include "view_model/math_workout_view_model.h"
#include "support/paged_list_waits.h"

#include <QJsonArray>

using namespace math_workout_test;
using Reply = fake_api::Reply;

namespace {

// The time is left unset, and the exact body in the submission test has no time entry either; a
// field set here has to be matched there.
TestRequestModel additionRequest()
{
    TestRequestModel request;
    request.operation = {"Addition"};
    request.noOfQuestions = "10";
    request.difficulty = "Easy";
    return request;
}

// Builds one page of the history reply. hasNext is given apart from the row count, so a page can
// claim more to come while holding no rows. The page number stays 1 and the total equals the rows
// of this page, even when the reply serves as a second page.
QJsonObject historyPage(int rows, bool hasNext, const QString &firstDate = "2026-12-17T10:15:00.000Z")
{
    QJsonArray data;
    // Rows differ in their score alone: three rows score "0", "1" and "2" and share firstDate.
    for (int i = 0; i < rows; ++i)
        data.append(QJsonObject{{"user_id", "u"}, {"difficulty", "Easy"}, {"no_of_questions", "10"},
                                {"total_questions", 10}, {"attempted_questions", 8}, {"unanswered_questions", 2},
                                {"score", QString::number(i)}, {"accuracy", "80"},
                                {"test_request_model", QJsonObject{{"difficulty", "Easy"}, {"no_of_questions", "10"}}},
                                {"answers", QJsonArray{}}, {"submitted_at", firstDate}});
    return QJsonObject{{"state", 200}, {"message", "ok"}, {"data", data},
                       {"pagination", QJsonObject{{"page", 1}, {"limit", 10}, {"total", rows}, {"totalPages", 1},
                                                  {"hasNext", hasNext}, {"hasPrev", false}}}};
}

} // namespace

class MathRepository : public MathWorkoutTest {};

TEST_F(MathRepository, QuestionsComeInTheServiceOrderWithoutTheToken)
{
    MathWorkoutRepository repository;
    const QuestionAnswersModel set = test_env::wait(repository.fetchGameQuestions(additionRequest()));
    // Stops the test here if the set is short, since the next check reads the first question by
    // index.
    ASSERT_EQ(set.questionInfo.size(), 10);
    // Sorted by key, a to d, the same options would read 19, 18, 17, 21, so this exact list fails
    // if the service's order is lost on the way.
    EXPECT_EQ(set.questionInfo[0].options(), (QStringList{"21", "19", "17", "18"})) << "the sample's d, a, c, b";
    const auto seen = service.requestsTo(math("game/questions"));
    ASSERT_EQ(seen.size(), 1);
    // Compares with the model's own JSON, which shows that the repository adds nothing and drops
    // nothing; the spelling of the keys is pinned by the submission test.
    EXPECT_EQ(seen[0].body, additionRequest().toJson().toJson());
    expectNoTokenOnMathHost();

    // The main API still gets it.
    test_env::wait(api().makeGetCall("brand-settings"));
    // This also proves that there was a token to leak during the math call. If no request came,
    // value(0) yields a default one and the comparison fails without reading out of range.
    EXPECT_EQ(service.requestsTo("/api/brand-settings").value(0).header("Authorization"), "Bearer old-token");
}

TEST_F(MathRepository, ARefusalOnTheMathHostNeverRenewsTheMainToken)
{
    // A 401 is the status that could set off a token renewal. From the math host it has to end as
    // a plain failure with the service's message, with no renewal and no sign-out.
    service.on("POST", math("game/questions"), Reply::status(401, QJsonObject{{"message", "Not yours"}}));
    MathWorkoutRepository repository;
    const auto failure = network_test::failureOf(repository.fetchGameQuestions(additionRequest()));
    EXPECT_EQ(network_test::textOf(failure), "Not yours");
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(signOuts.isEmpty());
    expectNoTokenOnMathHost();
}

TEST_F(MathRepository, AMainApiRedirectToTheMathHostLeavesTheTokenHome)
{
    // This redirect leaves the main API's paths for the math host's, while the next one stays
    // within them. With one origin for both, comparing origins cannot tell the two cases apart;
    // the path has to.
    service.on("GET", "/api/math-corner", Reply::redirect(kMathApi + "game/questions-landing"));
    service.on("GET", "/api/moved-within", Reply::redirect("/api/brand-settings", 301));
    service.on("GET", math("game/questions-landing"), Reply::json(ok()));
    test_env::wait(api().makeGetCall("math-corner"));
    test_env::wait(api().makeGetCall("moved-within"));
    // Proves that the redirect was followed; otherwise the token check below would hold merely
    // because nothing arrived.
    ASSERT_EQ(service.requestsTo(math("game/questions-landing")).size(), 1);
    expectNoTokenOnMathHost();
    EXPECT_EQ(service.requestsTo("/api/brand-settings").value(0).header("Authorization"), "Bearer old-token")
        << "a redirect within the main API keeps it";
}

TEST_F(MathRepository, IdsAndTopicsAreOneSegmentEach)
{
    // An ampersand with its spaces becomes one underscore, while other special characters are
    // percent-encoded. In the last topic the slash, question mark and hash turn into %2F, %3F and
    // %23, so none of them can start a new segment, a query or a fragment.
    const struct {
        QString topic;
        QString rawSegment;
    } cases[] = {
        {"Addition & Substraction", "Addition_Substraction"},
        {"Multiplication & Division", "Multiplication_Division"},
        {"Cube root", "Cube%20root"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MathWorkoutRepository::historyPath("u/1", c.topic), "games/u%2F1/result-history/" + c.rawSegment)
            << c.topic.toStdString();
    // The submit path begins with "game" and the history path with "games"; both encode the user
    // id in the same way.
    EXPECT_EQ(MathWorkoutRepository::submitPath("u/1"), "game/u%2F1/submit-answers");

    service.on("GET", math("games/" + kSampleUser + "/result-history/Addition_Substraction"), Reply::json(historyPage(1, false)));
    MathWorkoutRepository repository;
    // Page 2 is asked for although the prepared reply calls itself page 1, so the query checked
    // below can only reflect the argument.
    const auto page = test_env::wait(repository.fetchResultHistory({"Addition & Substraction"}, 2));
    EXPECT_EQ(page.data.size(), 1);
    const auto seen = service.requestsTo(math("games/" + kSampleUser + "/result-history/Addition_Substraction"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].query.queryItemValue("page"), "2");
    EXPECT_EQ(seen[0].query.queryItemValue("limit"), "10");
    expectNoTokenOnMathHost();
}

TEST_F(MathRepository, ASubmissionSendsTheRoundAndCountsOnlyWhatTheServiceAnswered)
{
    const QString path = math("game/" + kSampleUser + "/submit-answers");
    // The second row is a skipped question. The missing question text has to be sent as null, the
    // empty answer as an empty string, and the space before 19 has to survive untrimmed.
    const QList<SubmitAnswerRequestModel> rows{{"mq-01", std::nullopt, " 19", "19", "4"},
                                               {"mq-02", std::nullopt, "", "63", "0"}};
    MathWorkoutRepository repository;

    // The count belongs to the class and outlives a single repository, so it is compared with its
    // value beforehand rather than with a fixed number.
    const int before = MathWorkoutRepository::mathProgressRevision();
    const SubmitAnswerModel result = test_env::wait(repository.submitGameAnswers(additionRequest(), rows));
    EXPECT_EQ(result.score, "70");
    EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), before + 1);
    EXPECT_EQ(service.requestsTo(path).value(0).body,
              R"({"test_request_model":{"operation":["Addition"],"no_of_questions":"10","difficulty":"Easy","include_answers":true},)"
              R"("answers":[{"question_id":"mq-01","question_text":null,"selected_answer":" 19","correct_answer":"19","time_taken":"4"},)"
              R"({"question_id":"mq-02","question_text":null,"selected_answer":"","correct_answer":"63","time_taken":"0"}]})");

    // The raised field is how far the progress count moves. An unreadable answer still means that
    // the service took the round, so the call fails and yet counts.
    const struct {
        const char *name;
        Reply reply;
        int raised;
    } cases[] = {
        {"an answer that does not read still counts", Reply::json(QJsonObject{{"state", 500}}), 1},
        {"a refusal does not", Reply::status(422, QJsonObject{{"message", "Round closed"}}), 0},
        {"a dropped connection does not", Reply::closeConnection(), 0},
    };
    for (const auto &c : cases) {
        service.on("POST", path, c.reply);
        // Read afresh for each case, as the first one moves it: from 5 the count goes to 6, and
        // the other two cases start and end at 6.
        const int start = MathWorkoutRepository::mathProgressRevision();
        EXPECT_TRUE(network_test::failureOf(repository.submitGameAnswers(additionRequest(), rows))) << c.name;
        EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), start + c.raised) << c.name;
    }
    expectNoTokenOnMathHost();
}

class MathViewModel : public MathWorkoutTest {
protected:
    QString historyPath() const { return math("games/" + kSampleUser + "/result-history/Addition"); }
};

TEST_F(MathViewModel, LoadsEndInStatesAndKeepThePreviousResult)
{
    MathWorkoutViewModel model;
    EXPECT_EQ(MathWorkoutViewModel::stateName(model.questionState()), "MathWorkoutViewState.idle");
    test_env::wait(model.fetchGameQuestion(additionRequest()));
    EXPECT_EQ(model.questionState(), MathWorkoutViewModel::State::success);
    ASSERT_TRUE(model.questionAnswers());

    service.on("POST", math("game/questions"), Reply::json(QJsonObject{{"questionInfo", QJsonArray{
        QJsonObject{{"id", "q"}, {"question_id", "x"}, {"questionText", "1"}, {"questionAnswer", "1"},
                    {"options", QJsonObject{{"a", 1}}}}}}}));
    test_env::wait(model.fetchGameQuestion(additionRequest()));
    EXPECT_EQ(model.questionState(), MathWorkoutViewModel::State::error);
    // A missing message and an empty one both fail here, as value_or turns the first into the
    // second.
    EXPECT_FALSE(model.errorMessage().value_or("").isEmpty());
    EXPECT_EQ(model.questionAnswers()->questionInfo.size(), 10) << "the earlier set stays";

    QuestionAnswersModel none;
    // Seeding needs no request and replaces the error state at once, even with an empty set.
    model.seedGameQuestions(none);
    EXPECT_EQ(model.questionState(), MathWorkoutViewModel::State::success);

    // The memory game has its own state and its own result, apart from those of the ordinary
    // questions checked above.
    test_env::wait(model.fetchArithmeticMemoryGameQuestion(additionRequest()));
    EXPECT_EQ(model.state(), MathWorkoutViewModel::State::success);
    EXPECT_EQ(model.memoryQuestionAnswers()->questionInfo.value(0).questionText, "12 + 5 - 3 + 8");
}

TEST_F(MathViewModel, HistoryPagesUntilTheServiceHasNoMore)
{
    ResultHistoryList list({"Addition"});
    test_env::reloadSettled(list);
    EXPECT_EQ(list.rows().size(), 5) << "the sample's page";
    EXPECT_FALSE(list.hasMore());
    // Reaching the end of the view would normally load more; with hasMore false it must not.
    list.viewEndAt(0, 0);
    EXPECT_FALSE(list.loadingMore());
    EXPECT_EQ(service.requestsTo(historyPath()).size(), 1) << "no page is asked for after the last";

    // Ten rows and more to come; a further page that fails keeps everything
    // and says so; trying again asks for the same page.
    service.onSequence("GET", historyPath(),
                       {Reply::json(historyPage(10, true)), Reply::status(500),
                        Reply::json(historyPage(3, false, "2026-12-16T09:00:00.000Z"))});
    // The later page's rows carry another date, because their scores 0 to 2 repeat those of the
    // first page.
    ResultHistoryList paged({"Addition"});
    test_env::reloadSettled(paged);
    EXPECT_TRUE(paged.hasMore());
    test_env::fetchMoreSettled(paged);
    EXPECT_EQ(paged.rows().size(), 10);
    EXPECT_TRUE(paged.loadMoreFailed());
    EXPECT_TRUE(paged.errorText().isEmpty()) << "a further page's failure is no failed history";
    paged.retryLoadMore();
    // This wait relies on loadingMore being raised by the time retryLoadMore returns; if it were
    // not, the wait would end at once with 10 rows instead of 13.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paged.loadingMore(); }, 20000));
    EXPECT_EQ(paged.rows().size(), 13);
    EXPECT_FALSE(paged.hasMore());
    // Four requests in order: the first list's single page, then this list's page 1, its failed
    // page 2 and the retried page 2.
    const auto seen = service.requestsTo(historyPath());
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[2].query.queryItemValue("page"), "2");
    EXPECT_EQ(seen[3].query.queryItemValue("page"), "2");
}

TEST_F(MathViewModel, AnEmptyFirstPageEndsPagingAndAFailedOneShowsItsText)
{
    // The reply has no rows but claims a next page. The empty page has to win, or the list would
    // go on asking without gaining a row.
    service.on("GET", historyPath(), Reply::json(historyPage(0, true)));
    ResultHistoryList empty({"Addition"});
    test_env::reloadSettled(empty);
    EXPECT_TRUE(empty.errorText().isEmpty());
    EXPECT_FALSE(empty.hasMore());

    // A first page that fails has no rows to fall back on, so its text goes to errorText, unlike
    // the failure of a further page.
    service.on("GET", historyPath(), Reply::status(503, QJsonObject{{"message", "History is resting"}}));
    ResultHistoryList failed({"Addition"});
    test_env::reloadSettled(failed);
    EXPECT_EQ(failed.errorText(), "History is resting");
}
