/*
 * Checks the code that builds addresses and reads the basic reply, without sending a request. The
 * host tests replace an environment variable and reload Settings around each test, because
 * api_host::url takes its base from there; the other two suites call plain functions on fixed
 * input.
 */
#include "network_fixture.h"
#include "support/test_env.h"

#include "network/api_methods.h"
#include "response/base/get_my_basic_response.h"
#include "utils/json/json_reader.h"

namespace {

class ApiHostTest : public testing::Test {
protected:
    test_env::EnvOverrides env;
    void SetUp() override
    {
        env.set("ZOLVANI_CHALLENGE_HOST_URL", "https://challenge.example");
        // Settings must be reloaded after each change of the environment, here and again after the
        // restore, or the next test would still see this host.
        Settings::reload();
    }
    void TearDown() override
    {
        env.restore();
        Settings::reload();
    }
};

TEST_F(ApiHostTest, UrlDropsOneLeadingSlash)
{
    EXPECT_EQ(api_host::url(ApiHost::challenge, "room-test-leaderboard/find"),
              "https://challenge.example/api/room-test-leaderboard/find");
    EXPECT_EQ(api_host::url(ApiHost::challenge, "/room-test-leaderboard/find"),
              "https://challenge.example/api/room-test-leaderboard/find");
    // Only one slash is dropped: "//x" keeps its second one and gives /api//x.
    EXPECT_EQ(api_host::url(ApiHost::challenge, "//x"), "https://challenge.example/api//x");
    EXPECT_EQ(api_host::toString(ApiHost::mathWorkout), "ApiHost.mathWorkout");
}

TEST(ApiMethodsTest, IdsAreOnePathSegment)
{
    // Reserved characters inside an id are escaped, so "../admin" becomes ..%2Fadmin and cannot
    // climb out of its segment.
    EXPECT_EQ(ApiMethods::examScoreExam("ssc cgl/2024"), "exam-score/exams/ssc%20cgl%2F2024");
    EXPECT_EQ(ApiMethods::examScoreEvaluate("e?1#x"), "exam-score/exams/e%3F1%23x/evaluate");
    EXPECT_EQ(ApiMethods::festoraPhotos("../admin"), "festora/..%2Fadmin/photos");
    EXPECT_EQ(ApiMethods::festoraRsvp("ev-9"), "festora/ev-9/rsvp");
    // This one takes a whole path, not an id: its slash stays and a suffix is added.
    EXPECT_EQ(ApiMethods::examScoreTopTen("exam-score/get-exam-wise-rank"),
              "exam-score/get-exam-wise-rank-top-ten");
}

TEST(GetMyBasicResponseTest, ParsesByItsRules)
{
    const auto parse = [](const char *text) {
        return getMyBasicFromJson(QJsonDocument::fromJson(text).object());
    };
    const GetMyBasicResponse onlyState = parse(R"({"state":200})");
    EXPECT_EQ(onlyState.state, 200);
    EXPECT_EQ(onlyState.msg, "");
    EXPECT_EQ(parse(R"({"state":200,"msg":"Saved","data":{"customer_id":"781"}})").msg, "Saved");
    EXPECT_EQ(GetMyBasicResponse::Data::fromJson(QJsonDocument::fromJson(R"({"customer_id":"781"})").object())
                  .customer_id,
              781);
    // A customer_id is a string of digits; one that is no number leaves the field empty instead of
    // throwing.
    EXPECT_FALSE(GetMyBasicResponse::Data::fromJson(QJsonDocument::fromJson(R"({"customer_id":"x"})").object())
                     .customer_id);

    // Wrong types do throw: state must be a whole number, and customer_id given as a number is
    // refused.
    for (const char *bad : {R"({"msg":"no state"})", R"({"state":"200"})", R"({"state":200.5})",
                            R"({"state":200,"data":{"customer_id":781}})",
                            R"({"state":200,"data":{"quantity":"3"}})", R"({"state":200,"data":[1]})"})
        EXPECT_THROW(parse(bad), json::JsonTypeError) << bad;
}

} // namespace
