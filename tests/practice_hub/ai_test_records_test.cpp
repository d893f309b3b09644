// The AI test records as the service sends them: what each reader makes of
// odd values, and which values fail the whole answer.
#include "response/practice/practice_records.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ai_test_records_test {

// Text that does not parse, or is not an object, gives an empty object without any error. A typing
// slip in a literal would therefore look like a record with no keys.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Takes the read as a callable so that it runs inside the try. Only a JsonTypeError counts as a
// failed answer; another exception passes through and fails the test itself.
template <class F>
bool fails(F &&read)
{
    try {
        read();
    } catch (const json::JsonTypeError &) {
        return true;
    }
    return false;
}

} // namespace ai_test_records_test

using ai_test_records_test::fails;
using ai_test_records_test::object;

// The flag is strict here: the text "true" leaves the exam on, and its message is then dropped
// although the service sent one.
TEST(AiTestRecords, ExamsAreOffOnlyByTheJsonTrue)
{
    const AiTestCategory textTrue = AiTestCategory::fromJson(object(R"({"categoryId":"c","isDisabled":"true","disabledMessage":"x"})"));
    EXPECT_FALSE(textTrue.isDisabled);
    EXPECT_EQ(textTrue.disabledMessage, "");
    // A disabled exam always has something to tell in these cases: a blank or missing message is
    // replaced by the default sentence, and a given one is trimmed.
    for (const char *json : {R"({"isDisabled":true,"disabledMessage":"   "})", R"({"isDisabled":true})"})
        EXPECT_EQ(AiTestCategory::fromJson(object(json)).disabledMessage,
                  "AI test for this exam is not available right now.") << json;
    EXPECT_EQ(AiTestCategory::fromJson(object(R"({"isDisabled":true,"disabledMessage":" Back soon "})")).disabledMessage,
              "Back soon");
    // A number where a name belongs is not turned into text; it fails the read.
    EXPECT_TRUE(fails([] { AiTestCategory::fromJson(object(R"({"categoryName":12})")); }));
}

// The figures are read strictly, so a fraction for a count or text for the minutes fails the whole
// answer. A null list of sections is accepted and reads as empty.
TEST(AiTestRecords, SectionsReadTheirFiguresForTheirKindsOnly)
{
    const AiTestSectionsResponse counted = AiTestSectionsResponse::fromJson(object(R"({"testQuestionCount":30})"));
    EXPECT_EQ(counted.totalQuestions, 30);
    EXPECT_TRUE(AiTestSectionsResponse::fromJson(object(R"({"sections":null})")).sections.isEmpty());
    EXPECT_TRUE(fails([] { AiTestSectionsResponse::fromJson(object(R"({"totalQuestionCount":12.5})")); }));
    EXPECT_TRUE(fails([] { AiTestSectionsResponse::fromJson(object(R"({"minutes":"20"})")); }));
    const AiTestSectionsResponse read = AiTestSectionsResponse::fromJson(object(
        R"({"sections":[{"sectionId":"q","sectionName":"Quant","chapters":[{"chapterId":"p","chapterName":"Percentage"}]},{"sectionId":"e"}]})"));
    // The size has to be asserted, since the next lines index into the list and would go out of
    // range on a shorter one.
    ASSERT_EQ(read.sections.size(), 2);
    EXPECT_EQ(read.sections[0].chapters[0].chapterName, "Percentage");
    EXPECT_TRUE(read.sections[1].chapters.isEmpty());
}

// The id is read from either spelling of its key. Pattern names must match exactly, and an unknown
// or missing one falls back to both, where BatchItemMetadata falls back to old. A blank packageId
// gives way to package_id, which is trimmed from " pk " to "pk". The number 42 is no package id,
// yet it does not fail the read.
TEST(AiTestRecords, AGeneratedTestsIdLayoutAndPackage)
{
    const struct {
        const char *json;
        QString seriesId;
        TestPattern pattern;
        std::optional<QString> packageId;
    } cases[] = {
        {R"({"series_id":"ai-1"})", "ai-1", TestPattern::both, std::nullopt},
        {R"({"seriesId":"ai-2","pattern":"new","packageId":"  ","package_id":" pk "})", "ai-2", TestPattern::newPattern, "pk"},
        {R"({"seriesId":"ai-3","pattern":"NEW","packageId":42})", "ai-3", TestPattern::both, std::nullopt},
        {R"({"seriesId":"ai-4","pattern":"old"})", "ai-4", TestPattern::old, std::nullopt},
    };
    for (const auto &c : cases) {
        const GeneratedAiTestData test = GeneratedAiTestData::fromJson(object(c.json));
        EXPECT_EQ(test.seriesId, c.seriesId) << c.json;
        EXPECT_EQ(test.pattern, c.pattern) << c.json;
        EXPECT_EQ(test.packageId, c.packageId) << c.json;
    }
}

// A stat needs a value, so one without the key and one with empty text are both left out. Of the
// instructions, the blank one and the boolean go, and the number 5 is kept as text. That single
// instruction is enough for the block to exist.
TEST(AiTestRecords, TheBeforeStartBlockKeepsWhatHasAValue)
{
    const std::optional<AiTestBeforeStart> block = AiTestBeforeStart::maybeFromJson(
        object(R"({"stats":[{"label":"Qs"},{"label":"Time","value":""}],"instructions":["  ",5,true]})"));
    ASSERT_TRUE(block.has_value());
    EXPECT_TRUE(block->stats.isEmpty());
    EXPECT_EQ(block->instructions, QStringList{"5"});
    // Something other than an object, or an object holding just blank text, gives no block at all
    // instead of an empty one.
    EXPECT_FALSE(AiTestBeforeStart::maybeFromJson(QJsonValue(QStringLiteral("x"))).has_value());
    EXPECT_FALSE(AiTestBeforeStart::maybeFromJson(object(R"({"subtitle":" "})")).has_value());
}

// is_pause has two outcomes, so an unknown word reads as false. is_attempted has three: 0 is a
// clear no, while "yes" or a missing key leaves it unset. A scope list keeps its text entries,
// joined by a comma, so the 3 is skipped. A list without text gives an empty string, but a blank
// text gives no scope.
TEST(AiTestRecords, AnAttemptsLenientFlagsAndScope)
{
    const struct {
        const char *json;
        bool isPause;
        std::optional<bool> isAttempted;
        std::optional<QString> scope;
    } cases[] = {
        {R"({"is_pause":"True","is_attempted":"yes"})", true, std::nullopt, std::nullopt},
        {R"({"is_pause":"yes","is_attempted":0})", false, false, std::nullopt},
        {R"({"is_pause":1,"scope":["Percentage","Ratio",3]})", true, std::nullopt, "Percentage, Ratio"},
        {R"({"scope":"   "})", false, std::nullopt, std::nullopt},
        {R"({"scope":[4]})", false, std::nullopt, ""},
    };
    for (const auto &c : cases) {
        const AttemptedTestData attempt = AttemptedTestData::fromJson(object(c.json));
        EXPECT_EQ(attempt.isPause, c.isPause) << c.json;
        EXPECT_EQ(attempt.isAttempted, c.isAttempted) << c.json;
        EXPECT_EQ(attempt.scope, c.scope) << c.json;
    }
    // Next to the lenient flags these fields are strict: a name must be text, a score a number,
    // and a time must parse as a date.
    EXPECT_TRUE(fails([] { AttemptedTestData::fromJson(object(R"({"series_name":7})")); }));
    EXPECT_TRUE(fails([] { AttemptedTestData::fromJson(object(R"({"score":"7"})")); }));
    EXPECT_TRUE(fails([] { AttemptedTestData::fromJson(object(R"({"attempted_at":"yesterday"})")); }));

    // A round trip through toJson. The keys may change on the way, as package_id comes back as
    // packageId, so the reader has to accept what the writer produces; the equal attempt time at
    // the end checks that for the date.
    const AttemptedTestData read = AttemptedTestData::fromJson(object(
        R"({"id":"a1","seriesId":"s1","series_name":"Quant","score":12.5,"total_marks":20,"attempted_at":"2025-03-05T10:37:00.000Z","pattern":"new","package_id":"p1","is_pause":true})"));
    const QJsonObject written = read.toJson();
    EXPECT_EQ(written.value("pattern").toString(), "new");
    EXPECT_EQ(written.value("packageId").toString(), "p1");
    EXPECT_FALSE(written.contains("is_pause"));
    EXPECT_EQ(AttemptedTestData::fromJson(written).attemptedAt, read.attemptedAt);
}
