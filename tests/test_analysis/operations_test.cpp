// The result and analysis reads against the loopback service: the exact
// paths and queries, what each reply yields, and the hand-over of the
// attempt PDF state.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/test_result_repository.h"
#include "view_model/attempt_pdf_view_model.h"

#include <QJsonArray>

namespace operations_test {

// The view model is a process-wide singleton, so anything one test leaves in it would be visible
// to the next. The fixture resets it on both sides of each test, which also protects tests outside
// this class that run later.
class ResultOperations : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    TestResultRepository &repo() { return TestResultRepository::getInstance(); }
    void SetUp() override
    {
        // The base fixture goes up before the reset and, in TearDown, comes down after it, so the
        // view model is reset only while the network fixture is in place.
        NetworkTest::SetUp();
        AttemptPdfViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        AttemptPdfViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Gives the newest request's path still percent-encoded. With no request recorded it returns a
    // null string, so a read that sent nothing fails the comparison instead of calling last() on
    // an empty list.
    QString lastRawPath() const { return service.requests().isEmpty() ? QString() : service.requests().last().rawPath; }
};

} // namespace operations_test

using operations_test::ResultOperations;

TEST_F(ResultOperations, PathsCarryEachIdAsOneSegment)
{
    // One wildcard reply serves every read here because the results are discarded and only the
    // recorded requests matter. Each wait must finish before the path is read, or an earlier
    // request would be compared.
    service.on("GET", "/api/*", fake_api::Reply::json(QJsonObject{{"state", 200}}));
    test_env::wait(repo().getTestUserRankData(2, "t/1", "u 1"));
    // The slash in "t/1" must arrive as %2F, otherwise the id would split into two segments. The
    // path also reverses the argument order: (2, test, user) becomes user/test/2.
    EXPECT_EQ(lastRawPath(), "/api/user-test/rank-data/u%201/t%2F1/2/");
    test_env::wait(repo().getTestUserRankDataByZone(2, "t-1", "u-1", "z-9"));
    EXPECT_EQ(lastRawPath(), "/api/user-test/rank-data-by-zone/u-1/t-1/2/z-9");
    test_env::wait(repo().getTestUserResult(3, "t-1", "u-1"));
    EXPECT_EQ(lastRawPath(), "/api/user-test/get-result/u-1/t-1/3");
    test_env::wait(repo().getUserTestDetails("t-1"));
    EXPECT_EQ(lastRawPath(), "/api/series/user-test-details/t-1/");
    test_env::wait(repo().getTestUserStrengthsWeaknesses(1, "t-1", "u-1"));
    EXPECT_EQ(lastRawPath(), "/api/user-test/get-strengths-weaknesses/u-1/t-1/1");

    test_env::wait(repo().getTestTopperListByZone(3, "t-1", "z-9"));
    // The page number travels in the query, not the path, so 3 shows up as page=3. The count of
    // two items rules out extra parameters.
    const fake_api::RecordedRequest toppers = service.requests().last();
    EXPECT_EQ(toppers.rawPath, "/api/user-test/all-toppers-by-zone/t-1/781/z-9");
    EXPECT_EQ(toppers.query.queryItemValue("page"), "3");
    EXPECT_EQ(toppers.query.queryItemValue("limit"), "20");
    EXPECT_EQ(toppers.query.queryItems().size(), 2);
    test_env::wait(repo().getTestTopperList(1, "t-1"));
    EXPECT_EQ(lastRawPath(), "/api/user-test/all-toppers/t-1/781");

    // An absent zone must leave the query empty, not send a blank zoneId.
    test_env::wait(repo().getCohortStats(1, "t-1", std::nullopt));
    EXPECT_EQ(lastRawPath(), "/api/user-test/cohort-stats/t-1/1");
    EXPECT_TRUE(service.requests().last().query.isEmpty());
    test_env::wait(repo().getCohortStats(1, "t-1", QString("z-9")));
    EXPECT_EQ(service.requests().last().query.queryItemValue("zoneId"), "z-9");
    test_env::wait(repo().getAttemptMentorNote(2, "t-1"));
    EXPECT_EQ(lastRawPath(), "/api/mentor-notes/attempt/t-1/2");
}

TEST_F(ResultOperations, EnvelopesOtherThan200YieldNothing)
{
    // The state inside the body decides, and 201 is included to show that just 200 counts, not the
    // whole success range.
    for (const int state : {201, 500}) {
        service.on("GET", "/api/*", Reply::json(QJsonObject{{"state", state}}));
        EXPECT_FALSE(test_env::wait(repo().getTestUserResult(1, "t", "u")).has_value()) << state;
        EXPECT_FALSE(test_env::wait(repo().getTestUserRankData(1, "t", "u")).has_value()) << state;
        EXPECT_FALSE(test_env::wait(repo().getTestTopperList(1, "t")).has_value()) << state;
        EXPECT_FALSE(test_env::wait(repo().getUserTestDetails("t")).has_value()) << state;
    }
    // A missing state is handled like a wrong one: the read returns an empty optional and does not
    // throw.
    service.on("GET", "/api/*", Reply::json(QJsonObject{{"msg", "no state"}}));
    EXPECT_FALSE(test_env::wait(repo().getTestUserRankData(1, "t", "u")).has_value());
    service.on("GET", "/api/*", Reply::json(QJsonObject{}));
    EXPECT_FALSE(test_env::wait(repo().getTestUserResult(1, "t", "u")).has_value());

    // The cohort and mentor reads look only at `data`.
    service.on("GET", "/api/*", Reply::json(QJsonObject{{"state", 500}, {"data", QJsonArray{1}}}));
    EXPECT_FALSE(test_env::wait(repo().getCohortStats(1, "t", std::nullopt)).has_value());
    // The mentor read returns a result object even when there is nothing to show, so both its
    // fields are checked.
    const MentorNoteResult note = test_env::wait(repo().getAttemptMentorNote(1, "t"));
    EXPECT_FALSE(note.note.has_value());
    EXPECT_FALSE(note.pending);

    // A malformed result is a failure, not an empty analysis.
    service.on("GET", "/api/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"attempted", "3"}}}}}));
    // State 200 passes the envelope check, so this failure comes from the data, where attempted is
    // text.
    EXPECT_NE(network_test::failureOf(repo().getTestUserResult(1, "t", "u")), nullptr);
}

TEST_F(ResultOperations, AttemptPdfStateFailsWithItsState)
{
    service.on("GET", "/api/user-test/analysis-pdf/t-1",
               Reply::json(QJsonObject{{"state", 404}, {"message", "No PDF"}}));
    try {
        test_env::wait(repo().getAttemptPdfState("t-1"));
        // Without this, a call that returned normally would skip the catch block and the test
        // would pass.
        FAIL() << "no failure";
    } catch (const ApiStatusException &e) {
        EXPECT_EQ(e.statusCode(), 404);
        EXPECT_EQ(e.message(), "No PDF");
        EXPECT_FALSE(e.pageLeft());
    }
    // This reply replaces the one above for the same path. It has no state, yet still yields a
    // job, unlike the rank and result reads.
    service.on("GET", "/api/user-test/analysis-pdf/t-1",
               Reply::json(QJsonObject{{"data", QJsonObject{{"status", "processing"}}}}));
    const auto job = test_env::wait(repo().getAttemptPdfState("t-1"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->status, UserPdfStatus::processing);
}

TEST_F(ResultOperations, PdfRequestBodyAndReplies)
{
    // The comparison is on the exact text, so key order and compact spacing count too.
    EXPECT_EQ(TestResultRepository::attemptPdfBody(2, QList<PdfQuestionGroup>{PdfQuestionGroup::notVisited}, "hi", true, "t-1"),
              R"({"seriesId":"t-1","queue":true,"include":["notvisited"],"attempt":2,"regenerate":true,"lang":"hi"})");
    // An absent attempt, absent groups and a false regenerate are left out entirely, not sent as
    // null or false.
    EXPECT_EQ(TestResultRepository::attemptPdfBody(std::nullopt, std::nullopt, "en", false, "t-1"),
              R"({"seriesId":"t-1","queue":true,"lang":"en"})");

    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200}, {"message", "Queued for you"},
                                       {"data", QJsonObject{{"status", "queued"}, {"message", ""}}}}));
    // The inner message is empty, so the job takes the outer "Queued for you".
    const UserPdfResult job = test_env::wait(repo().requestAttemptPdf(1, std::nullopt, "en", false, "t-1"));
    EXPECT_EQ(job.message, "Queued for you");
    EXPECT_EQ(service.requestsTo("/api/user-test/analysis-pdf").last().json().value("seriesId").toString(), "t-1");

    service.on("POST", "/api/user-test/analysis-pdf", Reply::json(QJsonObject{{"state", 429}}));
    try {
        test_env::wait(repo().requestAttemptPdf(1, std::nullopt, "en", false, "t-1"));
        FAIL() << "no failure";
    } catch (const ApiStatusException &e) {
        EXPECT_EQ(e.statusCode(), 429);
        // The reply carries no message, so the exception falls back to a general text.
        EXPECT_EQ(e.message(), "Something went wrong");
    }

    service.on("GET", "/api/user-test/analysis-pdf-queue", Reply::json(QJsonObject{{"message", "  "}}));
    // A message of only spaces counts as none.
    EXPECT_FALSE(test_env::wait(AttemptPdfViewModel::getInstance().queueMessage()).has_value());
    service.on("GET", "/api/user-test/analysis-pdf-queue", Reply::status(500));
    // A failed queue read ends as an empty optional, whereas requestAttemptPdf throws; an
    // exception here would fail the test.
    EXPECT_FALSE(test_env::wait(AttemptPdfViewModel::getInstance().queueMessage()).has_value());
    service.on("GET", "/api/user-test/analysis-pdf-queue",
               Reply::json(QJsonObject{{"message", "outer"}, {"data", QJsonObject{{"message", " 3 ahead "}}}}));
    // The message inside data wins over the outer one and is trimmed, so " 3 ahead " becomes "3
    // ahead".
    EXPECT_EQ(test_env::wait(AttemptPdfViewModel::getInstance().queueMessage()), QString("3 ahead"));
}
