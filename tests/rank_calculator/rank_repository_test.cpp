// The exam-score repository against the loopback service: the envelope's
// state, the parts of a result and which of them are asked, and the bodies
// with their keys in the service's order.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/rank_calculator_repository.h"

#include "../design/qml_support.h"

#include <QJsonArray>

namespace rank_repository_test {

using Reply = fake_api::Reply;

class RankRepository : public network_test::NetworkTest {
protected:
    RankCalculatorRepository repository;
    // The fourth value is the exam's name, which does not appear in the bodies checked below.
    const RankSaved saved{"u-1", "exam-1", "detail-1", "SSC CGL"};

    // The envelope carries a state of its own in the JSON body, and that is what decides between
    // an answer and a refusal.
    static QJsonObject ok(const QJsonValue &data, int state = 200) { return {{"state", state}, {"data", data}}; }
    static QJsonObject standingData(int rank) { return {{"userData", QJsonObject{{"rank", rank}, {"total_user", 500}}}}; }
    // Answers for every part of a result, including those a test expects not to be asked. The
    // ranks all differ, so a part read from the wrong answer can be told apart. A test may set a
    // path again afterwards, and the later answer holds.
    void answerResult(const QJsonArray &shifts, const QJsonArray &topTen = {})
    {
        service.on("POST", "/api/exam-score/get-exam-wise-rank", Reply::json(ok(standingData(40), 201)));
        service.on("POST", "/api/exam-score/get-exam-shift-wise-rank", Reply::json(ok(standingData(4))));
        service.on("POST", "/api/exam-score/get-exam-category-wise-rank", Reply::json(ok(standingData(9))));
        service.on("POST", "/api/exam-score/get-exam-zone-wise-rank", Reply::json(ok(standingData(3))));
        service.on("POST", "/api/exam-score/get-exam-wise-normalized-rank", Reply::json(ok(standingData(38))));
        service.on("POST", "/api/exam-score/get-shift-wise-average-score", Reply::json(ok(shifts)));
        service.on("POST", "/api/exam-score/get-exam-wise-rank-top-ten", Reply::json(ok(topTen)));
        // The raw scores fail: the result goes without them.
        service.on("POST", "/api/exam-score/get-all-exam-category-wise-raw-score", Reply::status(500));
    }
};

TEST_F(RankRepository, TheEnvelopesStateDecides)
{
    // A state of 201 is as good as 200.
    service.on("GET", "/api/exam-score/exams", Reply::json(ok(QJsonArray{QJsonObject{{"title", "CGL"}, {"slug", "cgl"}}}, 201)));
    EXPECT_EQ(test_env::wait(repository.exams()).size(), 1);
    // Without a state the answer is a refusal: its text becomes the message, and there is no
    // status to report.
    service.on("GET", "/api/exam-score/exams", Reply::json(QJsonObject{{"msg", "Closed for now"}}));
    std::exception_ptr failure = failureOf(repository.exams());
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        EXPECT_FALSE(e.statusCode());
        EXPECT_EQ(e.message(), "Closed for now");
    }
    // With a state and no text, the status is kept and the message is the general one.
    service.on("GET", "/api/exam-score/exams", Reply::json(QJsonObject{{"state", 422}}));
    try {
        std::rethrow_exception(failureOf(repository.exams()));
    } catch (const ApiStatusException &e) {
        EXPECT_EQ(e.statusCode(), 422);
        EXPECT_EQ(e.message(), "Something went wrong");
        EXPECT_FALSE(e.data()) << "an envelope's refusal has no error body";
    }
}

TEST_F(RankRepository, OneShiftAsksNoNormalizedRankAndNoZoneAsksNoZoneRank)
{
    // One distinct shift leaves nothing to normalize between. The shift averages therefore have to
    // be answered before it is known whether the normalized rank is asked.
    answerResult(QJsonArray{QJsonObject{{"cat_id", 1}, {"shiftData", QJsonArray{QJsonObject{{"shift_id", "s1"}}}}}});
    const RankResult result = test_env::wait(repository.loadResult(saved, false));
    EXPECT_EQ(result.overall().rank, 40);
    EXPECT_EQ(result.standings.keys(), QList<RankGroup>({RankGroup::exam, RankGroup::shift, RankGroup::category}));
    EXPECT_TRUE(service.requestsTo("/api/exam-score/get-exam-wise-normalized-rank").isEmpty());
    EXPECT_TRUE(service.requestsTo("/api/exam-score/get-exam-zone-wise-rank").isEmpty());
    EXPECT_FALSE(result.toppers.contains(RankGroup::exam)) << "an empty top ten is no entry";
    // The raw scores were answered with status 500, and the result still came, just without
    // buckets.
    EXPECT_TRUE(result.buckets.isEmpty());
    // Bodies are compared as text, so the order of the keys counts as well. The shift averages are
    // asked for the exam alone, without the user.
    EXPECT_EQ(service.requestsTo("/api/exam-score/get-exam-wise-rank").first().body, R"({"user_id":"u-1","exam_id":"exam-1"})");
    EXPECT_EQ(service.requestsTo("/api/exam-score/get-shift-wise-average-score").first().body, R"({"exam_id":"exam-1"})");
}

TEST_F(RankRepository, TwoShiftsAndAZoneAskEveryRank)
{
    // Both shifts sit under one category; the two ids are what brings in the normalized rank. The
    // true below adds the zone.
    answerResult(QJsonArray{QJsonObject{{"cat_id", 1}, {"shiftData", QJsonArray{QJsonObject{{"shift_id", "s1"}}, QJsonObject{{"shift_id", "s2"}}}}}},
                 QJsonArray{QJsonObject{{"topper_id", "t"}, {"rank", 1}}});
    const RankResult result = test_env::wait(repository.loadResult(saved, true));
    EXPECT_EQ(result.standings.keys(), QList<RankGroup>({RankGroup::exam, RankGroup::shift, RankGroup::category,
                                                         RankGroup::zone, RankGroup::normalized}));
    EXPECT_EQ(result.toppers.value(RankGroup::exam).size(), 1);
    EXPECT_EQ(result.shiftCount(), 2);
}

TEST_F(RankRepository, AFailedExamRankFailsTheResult)
{
    answerResult({});
    // Replaces the good answer set just before. The rank in the exam is the part a result cannot
    // do without, unlike the raw scores.
    service.on("POST", "/api/exam-score/get-exam-wise-rank", Reply::json(QJsonObject{{"state", 404}, {"msg", "No rank yet"}}));
    EXPECT_TRUE(failureOf(repository.loadResult(saved, false)));
}

TEST_F(RankRepository, BodiesKeepTheServicesOrder)
{
    // The arguments run horizontal, language, trade, link, zone, while the body runs link,
    // category, horizontal, language, zone, trade. Every option has its own value here, so two
    // that were swapped would show.
    EXPECT_EQ(RankCalculatorRepository::evaluateBody(RankCategory::obc, RankOption{"h1", "PwD"}, RankOption{"en", "English"},
                                                     RankOption{"t0", "None"}, "https://x.digialm.com/a", RankOption{"z2", "North"}),
              R"({"score_url":"https://x.digialm.com/a","category":"2","horizontal":"h1","language":"en","zone":"z2","trade":"t0"})");
    // Options not chosen leave their keys out altogether; they are not sent as null or as empty
    // texts.
    EXPECT_EQ(RankCalculatorRepository::evaluateBody(RankCategory::ur, {}, {}, {}, "l", {}), R"({"score_url":"l","category":"1"})");
    const RankStanding overall{12, 500, {}, {}, {}, {}, {}};
    EXPECT_EQ(RankCalculatorRepository::scoreCardBody(RankCategory::sc, overall, saved, {}, {}),
              R"({"user_id":"u-1","exam_id":"exam-1","categoryLabel":"SC","finalOverallResult":{"userData":{"rank":12,"total_user":500}}})");
    // The overall result is sent even without a rank, with null for both numbers. The zone's
    // numbers are left out in the same situation, while its label stays.
    EXPECT_EQ(RankCalculatorRepository::scoreCardBody(RankCategory::sc, RankStanding{}, saved, RankOption{"z", "North"},
                                                      RankStanding{}),
              R"({"user_id":"u-1","exam_id":"exam-1","categoryLabel":"SC","zoneLabel":"North","finalOverallResult":{"userData":{"rank":null,"total_user":null}}})")
        << "a zone standing without a rank sends no zone rank";
    // With a rank in the zone, its two numbers follow at the end of the body, outside the overall
    // result.
    EXPECT_EQ(RankCalculatorRepository::scoreCardBody(RankCategory::sc, overall, saved, RankOption{"z", "North"},
                                                      RankStanding{3, 90, {}, {}, {}, {}, {}}),
              R"({"user_id":"u-1","exam_id":"exam-1","categoryLabel":"SC","zoneLabel":"North","finalOverallResult":{"userData":{"rank":12,"total_user":500}},"zone_rank":3,"zone_total_user":90})");
}

TEST_F(RankRepository, TheScoreCardIsAnInlineAddressAndNothingElse)
{
    const QByteArray pdf("%PDF-1.4 sample");
    const QString path = "/api/exam-score/download/score-card";
    // The card comes inside the answer as a data address, here in base64.
    service.on("POST", path, Reply::json(ok(QString("data:application/pdf;base64," + pdf.toBase64()))));
    EXPECT_EQ(test_env::wait(repository.scoreCard(RankCategory::ur, {}, saved, {}, {})), pdf);
    // The same bytes percent-encoded, without base64: %25 is the percent sign and %20 the space,
    // so both forms decode to the same card.
    service.on("POST", path, Reply::json(ok(QString("data:application/pdf,%25PDF-1.4%20sample"))));
    EXPECT_EQ(test_env::wait(repository.scoreCard(RankCategory::ur, {}, saved, {}, {})), pdf);
    // A web address in its place is not followed. It fails like any other unusable answer, with
    // the general message.
    service.on("POST", path, Reply::json(ok(QString("https://cdn.example.test/card.pdf"))));
    try {
        std::rethrow_exception(failureOf(repository.scoreCard(RankCategory::ur, {}, saved, {}, {})));
    } catch (const ApiStatusException &e) {
        EXPECT_EQ(e.message(), "Something went wrong");
    }
}

} // namespace rank_repository_test
