// The challenge records as the service sends them: the paper's lenient
// texts and strict kinds, the room that must be whole, the report's number
// readers, and the cleaning of option HTML.
#include "response/challenge_models/challenge_paper.h"
#include "response/challenge_models/challenge_room_model.h"
#include "response/challenge_models/match_report_models.h"
#include "screens/challenge_screen/challenge_html.h"
#include "screens/challenge_screen/match_solution_state.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace challenge_records_test {

// A text that does not parse, or whose top level is not an object, comes out as an empty object
// without an error, so a typo in a literal below would be tested as if it were {}.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(ChallengeRecords, PaperSectionTimeIsReadAsText)
{
    // A missing key and an explicit null both fall back to "0". The number 10 becomes "10", and a
    // text is kept as it is.
    const struct {
        const char *json;
        const char *expected;
    } cases[] = {
        {R"({})", "0"},
        {R"({"series_time": null})", "0"},
        {R"({"series_time": 10})", "10"},
        {R"({"series_time": "15"})", "15"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(GetTestSeriesQuestionListChallenge::fromJson(object(c.json)).seriesTime, QString::fromLatin1(c.expected));
    }
}

TEST(ChallengeRecords, QuestionFieldsFollowTheirAliasesAndLenientForms)
{
    // The id is sent as the number 77 and kept as text. "answerType" is read when "answer_type" is
    // absent; with both present the snake_case key wins, whatever the order in the object.
    const auto alias = AllQuestionChallenge::fromJson(object(R"({"answerType": "MCQ", "qid": 77})"));
    EXPECT_EQ(alias.answerType, "MCQ");
    EXPECT_EQ(alias.qId, "77");
    const auto both = AllQuestionChallenge::fromJson(object(R"({"answerType": "MCQ", "answer_type": "NUM"})"));
    EXPECT_EQ(both.answerType, "NUM");
    // A passage sent as plain text is not an error: it leaves both languages empty. Only the
    // object form fills them, and there the number 5 is read leniently as "5".
    const auto textComprehension = AllQuestionChallenge::fromJson(object(R"({"comprehension": "a passage"})"));
    EXPECT_EQ(textComprehension.comprehensiveEn, "");
    EXPECT_EQ(textComprehension.comprehensiveHi, "");
    const auto objectComprehension = AllQuestionChallenge::fromJson(object(R"({"comprehension": {"en": "E", "hi": 5}})"));
    EXPECT_EQ(objectComprehension.comprehensiveEn, "E");
    EXPECT_EQ(objectComprehension.comprehensiveHi, "5");
    // The keys count options from 1 and the arrays from 0, so "q2_en" lands at index 1. The text
    // in "option_en_5" is accepted here, while a number under the same key throws in the
    // wrong-kind cases.
    const auto ids = AllQuestionChallenge::fromJson(object(R"({"q2_en": "id-en-2", "q2_hi": "id-hi-2", "option_en_5": "x"})"));
    EXPECT_EQ(ids.optionIdsEn[1], "id-en-2");
    EXPECT_EQ(ids.optionIdsHi[1], "id-hi-2");
}

TEST(ChallengeRecords, FlagsAreTrueOnlyForTrue)
{
    // Besides the JSON true, only the text "true" counts. Other values, such as 1 or "yes", give
    // false and do not throw, so a flag of the wrong kind cannot fail the paper.
    const struct {
        const char *json;
        bool expected;
    } cases[] = {
        {R"({"is_bengali": true})", true}, {R"({"is_bengali": "true"})", true}, {R"({"is_bengali": "yes"})", false},
        {R"({"is_bengali": 1})", false},   {R"({})", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(GetTestSeriesQuestionListChallenge::fromJson(object(c.json)).isBengali, c.expected);
    }
}

TEST(ChallengeRecords, AWrongKindFailsTheWholePaper)
{
    // Each entry holds one value of the wrong kind, at a different depth: the list itself, a
    // section, a question, a question's field. The error has to reach the outermost fromJson, with
    // no section or question quietly dropped on the way.
    const char *wrong[] = {
        R"({"data": [{"section_name": 5}]})",
        R"({"data": [{"all_questions": [{"question_en": 12}]}]})",
        R"({"data": [{"all_questions": [{"option_en_5": 3}]}]})",
        R"({"data": {"not": "a list"}})",
        R"({"data": [{"all_questions": ["text"]}]})",
    };
    for (const char *json : wrong) {
        SCOPED_TRACE(json);
        EXPECT_THROW(GetTestSeriesQuestionListResponseChallenge::fromJson(object(json)), json::JsonTypeError);
    }
    // Null is not a wrong kind: it reads as an empty list. An empty section object is kept as one
    // section without questions, which is why first() may be called on the next line.
    EXPECT_TRUE(GetTestSeriesQuestionListResponseChallenge::fromJson(object(R"({"data": null})")).dataList.isEmpty());
    EXPECT_TRUE(GetTestSeriesQuestionListResponseChallenge::fromJson(object(R"({"data": [{}]})")).dataList.first().questionList.isEmpty());
}

TEST(ChallengeRecords, ARoomMustBeWhole)
{
    // The fraction in 781.9 tells cutting from rounding: the id must come out as 781, not 782. The
    // empty profile_pic shows that a required text may be empty as long as it is there.
    const char *whole = R"({"roomId": "r", "seriesId": "s",
        "user_1_data": {"user_id": "a", "first_name": "A", "profile_pic": "", "customer_id": 781.9},
        "user_2_data": {"user_id": "b", "first_name": "B", "profile_pic": "p", "customer_id": 781}})";
    const ChallengeRoomModel room = ChallengeRoomModel::fromJson(object(whole));
    EXPECT_EQ(room.user1Data.customerId, 781);
    EXPECT_EQ(room.user2Data.userId, "b");
    EXPECT_EQ(room.toString(), "ChallengeRoomModel{roomId: r, seriesId: s, user1Data: UserData{userId: a, firstName: A, "
                               "profilePic: , customerId: 781}, user2Data: UserData{userId: b, firstName: B, profilePic: p, "
                               "customerId: 781}}");
    // In turn: the second user is missing, roomId is a number, a first name is null, and a
    // customer_id is the text "1". Nothing here falls back to a default as the paper's fields do.
    const char *broken[] = {
        R"({"roomId": "r", "seriesId": "s", "user_1_data": {"user_id": "a", "first_name": "A", "profile_pic": "", "customer_id": 1}})",
        R"({"roomId": 5, "seriesId": "s", "user_1_data": {}, "user_2_data": {}})",
        R"({"roomId": "r", "seriesId": "s", "user_1_data": {"user_id": "a", "first_name": null, "profile_pic": "", "customer_id": 1},
            "user_2_data": {"user_id": "b", "first_name": "B", "profile_pic": "", "customer_id": 1}})",
        R"({"roomId": "r", "seriesId": "s", "user_1_data": {"user_id": "a", "first_name": "A", "profile_pic": "", "customer_id": "1"},
            "user_2_data": {"user_id": "b", "first_name": "B", "profile_pic": "", "customer_id": 1}})",
    };
    for (const char *json : broken) {
        SCOPED_TRACE(json);
        EXPECT_THROW(ChallengeRoomModel::fromJson(object(json)), json::JsonTypeError);
    }
}

TEST(ChallengeRecords, ReportNumbersAndStandings)
{
    // Whole numbers are read from a number or from a text. A fraction gives 0 and is not cut, so
    // "5.0" and 5.5 are both 0, unlike the room's customer_id.
    EXPECT_EQ(reportInt(QJsonValue(5)), 5);
    EXPECT_EQ(reportInt(QJsonValue(QStringLiteral("5"))), 5);
    EXPECT_EQ(reportInt(QJsonValue(QStringLiteral("5.0"))), 0);
    EXPECT_EQ(reportInt(QJsonValue(5.5)), 0);
    EXPECT_EQ(reportInt(QJsonValue()), 0);
    EXPECT_DOUBLE_EQ(reportDouble(QJsonValue(QStringLiteral("66.5"))), 66.5);
    EXPECT_DOUBLE_EQ(reportDouble(QJsonValue(QStringLiteral("many"))), 0);
    // The match is exact, case included, and what is not recognised counts as disqualify. Null and
    // Undefined are listed apart because Qt gives Undefined for a key that is not in the object.
    const struct {
        QJsonValue value;
        ChallengeStatus expected;
    } statuses[] = {
        {QJsonValue(QStringLiteral("qualify")), ChallengeStatus::qualify},
        {QJsonValue(QStringLiteral("did_not_finish")), ChallengeStatus::did_not_finish},
        {QJsonValue(QStringLiteral("QUALIFY")), ChallengeStatus::disqualify},
        {QJsonValue(), ChallengeStatus::disqualify},
        {QJsonValue(QJsonValue::Undefined), ChallengeStatus::disqualify},
    };
    for (const auto &s : statuses) EXPECT_EQ(challengeStatusFromJson(s.value), s.expected);
    // A null name becomes "Player" here, though the same null makes a room throw: the report can
    // be shown without a name.
    const MatchUserData nameless = MatchUserData::fromJson(object(R"({"userId": 9, "first_name": null})"));
    EXPECT_EQ(nameless.userId, "9");
    EXPECT_EQ(nameless.firstName, "Player");
    // The record's own fields are stricter than the readers above: total_obtained as the text "7"
    // throws although reportDouble would read such a text.
    EXPECT_THROW(MatchUserData::fromJson(object(R"({"total_obtained": "7"})")), json::JsonTypeError);
    EXPECT_THROW(challenge_report::SectionReportResponse::fromJson(object(R"({"data": []})")), json::JsonTypeError);
    EXPECT_THROW(challenge_report::AnswerData::fromJson(object(R"({"q_ans": 2})")), json::JsonTypeError);
}

TEST(ChallengeRecords, AnswersAndKeysThatAreNotOptionsAreNone)
{
    // The service counts options from 1, so "1" is index 0 and "4" is index 3; "0" and "5" fall
    // outside the four. A missing pick is nullopt and a missing key is -1, two values that do not
    // compare equal, so no pick can match no key.
    const struct {
        const char *text;
        std::optional<int> answer; // as a pick
        int key;                   // as an answer key
    } cases[] = {
        {"1", 0, 0}, {"4", 3, 3}, {"0", std::nullopt, -1}, {"", std::nullopt, -1},
        {"B", std::nullopt, -1}, {"2.0", std::nullopt, -1}, {"5", std::nullopt, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MatchSolutionState::optionIndexOf(QString::fromLatin1(c.text)), c.answer);
        EXPECT_EQ(MatchSolutionState::correctIndexOf(QString::fromLatin1(c.text)), c.key);
    }
    // Minutes do not carry into hours: 3725 s is 62 × 60 + 5, shown as 62:05. No time at all is a
    // dash, not 00:00.
    EXPECT_EQ(MatchSolutionState::formatTime(75), "01:15");
    EXPECT_EQ(MatchSolutionState::formatTime(3725), "62:05");
    EXPECT_EQ(MatchSolutionState::formatTime(std::nullopt), "—");
}

TEST(ChallengeRecords, OptionHtmlCleaning)
{
    // Only an option that is nothing but a newline becomes empty; a newline inside markup stays.
    EXPECT_EQ(challenge_html::cleanChallengeOptionHtml("\n"), "");
    EXPECT_EQ(challenge_html::cleanChallengeOptionHtml("<p>\n</p>"), "<p>\n</p>");
    // The width goes together with the semicolon before it, and the height is kept. The comparison
    // uses std::string so that a failure prints readable text.
    EXPECT_EQ(challenge_html::cleanChallengeOptionHtml(R"(<img src="a.png" style="height:20px;width:300px">)").toStdString(),
              R"(<img src="a.png" style="height:20px">)");
    // Only options lose picture widths.
    EXPECT_EQ(challenge_html::cleanChallengeQuestionHtml(R"(<img src="a.png" style="height:20px;width:300px">)").toStdString(),
              R"(<img src="a.png" style="height:20px;width:300px">)");
    // The 500px table is rewritten to 460.0px, with a decimal, while the 200px table below keeps
    // its own spelling. The result is searched and not compared whole, so other markup around the
    // table does not matter.
    const QString solution = challenge_html::challengeSolutionHtml(
        R"(<table style="width:500px"><tbody><tr><td>1</td></tr></tbody></table>)", QString());
    EXPECT_TRUE(solution.contains(R"(style="width:460.0px">)")) << solution.toStdString();
    const QString narrow = challenge_html::challengeSolutionHtml(
        R"(<table style="width:200px"><tbody><tr><td>1</td></tr></tbody></table>)", QString());
    EXPECT_TRUE(narrow.contains(R"(style="width:200px">)")) << narrow.toStdString();
}

} // namespace challenge_records_test
