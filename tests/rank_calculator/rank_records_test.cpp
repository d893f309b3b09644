// The exam-score answers read leniently: numbers as numbers or text, empty
// texts as absent, incomplete entries dropped, and the fallbacks of each field.
#include "response/rank/rank_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <vector>

namespace rank_records_test {

// The text is wrapped in an array so that a bare number, string or null can be parsed like an
// object. Text that is not valid JSON comes out as an undefined value.
QJsonValue parse(const char *text) { return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first(); }

TEST(RankRead, NumbersTextsAndRounding)
{
    // Halves round away from zero, so 12.5 gives 13 and -12.5 gives -13. Texts are trimmed and
    // rounded the same way, and a boolean is not taken for 1 or 0.
    const QList<std::pair<const char *, std::optional<qint64>>> ints = {
        {"12.5", 13}, {"-12.5", -13}, {"\" 7 \"", 7}, {"\"2.49\"", 2}, {"\"seven\"", std::nullopt}, {"null", std::nullopt},
        {"true", std::nullopt}};
    for (const auto &[json, expected] : ints) EXPECT_EQ(rank_read::toInt(parse(json)), expected) << json;
    EXPECT_EQ(rank_read::text(parse("\"  \"")), std::nullopt);
    EXPECT_EQ(rank_read::text(parse("12.3")), std::optional<QString>("12.3"));
    EXPECT_EQ(rank_read::toDouble(parse("\" 4.25 \"")), std::optional<double>(4.25));
    EXPECT_EQ(rank_category::fromId(parse("3")), std::optional(RankCategory::ews));
    EXPECT_EQ(rank_category::fromId(parse("\"3\"")), std::optional(RankCategory::ews));
    // A number that belongs to no category gives none, not a default.
    EXPECT_EQ(rank_category::fromId(parse("6")), std::nullopt);
}

TEST(RankRecords, SectionsAndTheirTotals)
{
    // Four entries for two sections: the summary would count its 99 marks on top of the sections
    // it sums up, and the last has no name. The numbers come as text, as null and under second
    // keys on purpose.
    const QJsonObject data = parse(R"({"user_id":"u","exam_id":"e","sections":[
        {"section_name":"Maths","negative_marks":"-0.5","positive_marks":2,"right":"3","wrong_ques":1},
        {"section_name":"English","marks":" 10.25 ","sec_total_marks":50,"right":null,"right_ques":4},
        {"section_name":"Total","is_summary":true,"marks":99},
        {"marks":5}],
        "overall":{"comp_marks":0,"total_marks":"n/a"}})").toObject();
    const std::optional<RankEvaluation> evaluation = RankEvaluation::fromJson(data);
    ASSERT_TRUE(evaluation);
    const RankScore &score = evaluation->score;
    ASSERT_EQ(score.sections.size(), 2);
    // The sign is dropped: "-0.5" and 0.5 mean the same deduction.
    EXPECT_EQ(score.sections[0].negativeMarks, 0.5);
    // No marks are given, so they are worked out as positive minus negative marks: 2 - 0.5 = 1.5.
    // The positive marks are already a sum and are not multiplied by the right answers.
    EXPECT_EQ(score.sections[0].marks, 1.5);
    EXPECT_EQ(score.sections[0].right, 3);
    EXPECT_EQ(score.sections[0].wrong, 1);
    EXPECT_EQ(score.sections[1].right, 4) << "the second key when the first is null";
    // The sum is 1.5 + 10.25 = 11.75.
    EXPECT_EQ(score.totalMarks, 11.75) << "a text that is no number falls back to the sum";
    // English alone states a total, and a section without one adds nothing.
    EXPECT_EQ(score.secTotalMarks, 50);
    EXPECT_EQ(score.right, 7);
    // A zero here is read as not given.
    EXPECT_FALSE(score.compMarks);
    EXPECT_FALSE(RankEvaluation::fromJson(parse(R"({"user_id":"u"})").toObject())) << "no exam id, no evaluation";
}

TEST(RankRecords, ListsDropIncompleteEntries)
{
    // A row needs an id and a rank. The third has no rank and the last is no object; a missing
    // name is no reason to drop a row and reads "Student".
    const QList<RankTopperRow> rows = RankTopperRow::listOf(parse(R"([
        {"topper_id":"t1","rank":"1","total_marks":"140"},{"topper_id":"t2","candidate_name":"Asha","rank":2},
        {"topper_id":"t3"},5])"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Student");
    EXPECT_EQ(rows[1].name, "Asha");

    // The lower bound is rounded first, so 39.6 becomes 40 and the range 40-50. The second bucket
    // has no lower bound and is dropped.
    const QList<RankScoreBucket> buckets = RankScoreBucket::listOf(parse(R"([{"lower":39.6,"ur":"4","sc":1},{"total":3}])"));
    ASSERT_EQ(buckets.size(), 1);
    EXPECT_EQ(buckets[0].range, "40-50");
    // One count per category in a fixed order, with 0 for those not given: "ur" comes first and
    // "sc" fourth.
    EXPECT_EQ(buckets[0].counts, QList<qint64>({4, 0, 0, 1, 0}));

    const QList<RankCategoryShifts> shifts = RankCategoryShifts::listOf(parse(R"([
        {"cat_id":1,"shiftData":[{"shift_id":"s1"},{"shift_name":"no id"}]},
        {"cat_id":"2","shiftData":[{"shift_id":"s1"}]},{"cat_id":3,"shiftData":[{"shift_id":"s1"}]},
        {"cat_id":9,"shiftData":[{"shift_id":"s2"}]}])"));
    // Category 9 is unknown and goes together with its shift s2. Shifts are then counted by their
    // distinct ids, which leaves s1.
    EXPECT_EQ(shifts.size(), 3);
    EXPECT_EQ(RankResult::shiftCountOf(shifts), 1) << "the same shift under three categories is one shift";

    const QList<RankExam> exams = RankExam::listOf(parse(R"([{"title":"SSC CGL","slug":"cgl","logo":"ftp://x/l.png"},
        {"title":"No slug"},{"title":"GD","slug":"gd","logo":"https://cdn/l.png"}])"));
    ASSERT_EQ(exams.size(), 2);
    // A logo that is no web address is left out, but the exam stays.
    EXPECT_FALSE(exams[0].logo);
    EXPECT_EQ(exams[1].logo.value_or(""), "https://cdn/l.png");
    EXPECT_TRUE(RankExam::listOf(parse(R"({"title":"x","slug":"y"})")).isEmpty());

    // The switch for trades holds "no", which is not the false that turns a list off, so that list
    // is read. Its second entry lacks a label and is dropped.
    const RankExamForm form = RankExamForm::fromJson(parse(R"({"fields":{"zone":false,"trade":"no"},
        "dropdowns":{"zonesList":[{"value":"1","label":"North"}],"tradesList":[{"value":"0","label":"NONE"},{"value":"1"}],
                     "horizontalList":"x"}})").toObject());
    EXPECT_TRUE(form.zonesList.isEmpty()) << "switched off by false";
    ASSERT_EQ(form.tradesList.size(), 1);
    // The none option is found by its label in any case.
    EXPECT_TRUE(RankExamForm::noneOf(form.tradesList));
    EXPECT_TRUE(form.horizontalList.isEmpty());

    const RankStanding standing = RankStanding::fromJson(parse(R"({"userData":{"rank":"12"},"total_user":"900",
        "topperData":{"topper_id":null,"candidate_name":"X"}})").toObject());
    EXPECT_EQ(standing.rank, 12);
    // The total stands beside userData here, not inside it, and is still found.
    EXPECT_EQ(standing.totalUsers, 900);
    // A topper without an id is none, even with a name.
    EXPECT_FALSE(standing.topper);
}

// Ranks, counts and marks that no exam can have are read as not given, so a
// rank of -5 never shows as "AIR -5" and a huge figure never overflows.
TEST(RankRecords, ImpossibleRanksCountsAndMarksAreNone)
{
    struct Case {
        const char *value;
        bool kept;
    };
    // Kept values are above zero, as numbers or as text. 2.5 passes because it can be rounded to a
    // rank. 1e30 is beyond 64 bits, while 1e12 would fit and is refused as too large for a rank or
    // a count.
    const std::vector<Case> cases = {{"12", true},    {"\"7\"", true},   {"-5", false},  {"\"-5\"", false},
                                     {"0", false},    {"1e30", false},    {"1e12", false}, {"\"abc\"", false},
                                     {"2.5", true},   {"null", false}};
    for (const Case &c : cases) {
        // The value is put in as raw JSON, so the quoted cases arrive as texts and the others as
        // numbers or null.
        const QByteArray json = QByteArray(R"({"userData":{"rank":)") + c.value + R"(,"total_user":)" + c.value
                                + R"(,"score":)" + c.value + R"(},"percentile":)" + c.value + R"(,"average_score":)" + c.value + "}";
        const RankStanding standing = RankStanding::fromJson(parse(json.constData()).toObject());
        EXPECT_EQ(standing.rank.has_value(), c.kept) << c.value;
        EXPECT_EQ(standing.totalUsers.has_value(), c.kept) << c.value;
        const QList<RankTopperRow> toppers =
            RankTopperRow::listOf(parse((QByteArray(R"([{"topper_id":"t","rank":)") + c.value + "}]").constData()));
        // A refused rank leaves the row incomplete, so the whole row goes.
        EXPECT_EQ(toppers.size(), c.kept ? 1 : 0) << c.value;
    }
    EXPECT_EQ(RankStanding::fromJson(parse(R"({"userData":{"score":-3},"percentile":140,"average_score":-1})").toObject()),
              RankStanding{}) << "negative marks and a percentile over 100 are none";
    // A lower bound of 0 is valid, unlike a rank of 0. Impossible counts become 0 and do not cost
    // the bucket its place.
    const QList<RankScoreBucket> buckets =
        RankScoreBucket::listOf(parse(R"([{"lower":0,"total":-4,"ur":1e40,"obc":"12"}])"));
    ASSERT_EQ(buckets.size(), 1);
    EXPECT_EQ(buckets.first().total, 0);
    EXPECT_EQ(buckets.first().counts.value(0), 0);
    EXPECT_EQ(buckets.first().counts.value(1), 12);
}

} // namespace rank_records_test
