// The records of the tests hub and of the user's packages, read from the
// service's JSON, and the texts the hub writes from them.
#include "response/test_catalogue/hub_records.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace hub_records_test {

// Feeds JSON literals straight to the record readers and checks the fields that come out, the
// fallbacks for missing or odd values and the replies that throw. The score and language texts are
// checked as plain function calls, so no window or service is needed. Each literal goes through
// parse, which yields an empty object when the text is not a JSON object; a typing mistake in a
// literal therefore looks like an empty reply, not like a parse error.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }
// The minus sign U+2212, not the ASCII hyphen; an expected text typed with a hyphen would not
// match.
const QString minus = QString(QChar(0x2212));

TEST(HubScoreFormats, OneDecimalIndianGroupingAndTheTrueMinusSign)
{
    // Grouping takes the last three digits, then pairs: 1234567 becomes 12,34,567. The value is
    // rounded to one decimal, a half going away from zero (.25 gives .3), and a zero decimal is
    // dropped, so 1.04 is "1". The sign follows the rounded value: -0.04 rounds to zero and shows
    // none.
    const struct {
        double value;
        QString text;
    } cases[] = {
        {12, "12"},
        {12345.67, "12,345.7"},
        {-0.46, minus + "0.5"},
        {-2.5, minus + "2.5"},
        {1.04, "1"},
        {1.96, "2"},
        {-1234567.25, minus + "12,34,567.3"},
        {0, "0"},
        {-0.04, "0"},
    };
    for (const auto &c : cases) EXPECT_EQ(zvBoardScore(c.value), c.text) << c.value;
}

TEST(HubScoreFormats, TheOwnScoreTakesItsUnit)
{
    EXPECT_EQ(zvMyBoardScore("pts", 1), "1 pt");
    // The unit follows the number as shown: 1.04 is written as 1 and takes the singular, while 1.5
    // keeps "pts".
    EXPECT_EQ(zvMyBoardScore("pts", 1.04), "1 pt");
    EXPECT_EQ(zvMyBoardScore("pts", 1.5), "1.5 pts");
    EXPECT_EQ(zvMyBoardScore("", 1.5), "1.5");
    EXPECT_EQ(zvMyBoardScore("XP", 1), "1 XP");
    EXPECT_EQ(zvMyBoardScore("pts", -3), minus + "3 pts");
}

TEST(TestSeriesPackages, LanguagesLabel)
{
    EXPECT_EQ(testSeriesLanguagesLabel({"en", "hi"}), QString::fromUtf8("English + हिंदी"));
    // Codes match whatever their case, and a code without a name here, such as "mr", is shown in
    // capitals.
    EXPECT_EQ(testSeriesLanguagesLabel({"EN", "mr"}), QString("English + MR"));
    // No languages gives no label at all, which differs from an empty text.
    EXPECT_EQ(testSeriesLanguagesLabel({}), std::nullopt);
}

TEST(TestSeriesPackages, RecordReadingAndBoughtFirst)
{
    const QJsonObject reply = parse(R"({"state": 200, "message": "ok", "data": [
        {"_id": "a", "packageName": "A", "is_buy": 0, "main_cat_id": {"_id": "c1"}, "testCount": 3.9,
         "languages": ["en", null, " ", "hi"], "customTag": 12},
        {"id": "b", "_id": "ignored", "packageName": null, "is_buy": 1, "mainCategoryId": " c2 ", "isTempPkg": true},
        {"_id": "c", "is_buy": 1, "languages": "en", "customTag": ""}
    ]})");
    const GetTestSeriesListResponse response = GetTestSeriesListResponse::fromJson(reply);
    EXPECT_EQ(response.state, 200);
    EXPECT_EQ(response.msg, "ok");
    ASSERT_EQ(response.dataList.size(), 3);
    const TestSeriesModel &a = response.dataList.at(0);
    EXPECT_EQ(a.mainCategoryId, QString("c1"));
    // A fraction is cut off, not rounded: 3.9 tests read as 3.
    EXPECT_EQ(a.testCount, 3);
    EXPECT_EQ(a.languages, (QStringList{"en", "hi"}));
    EXPECT_EQ(a.customTag, QString("12"));
    const TestSeriesModel &b = response.dataList.at(1);
    // With both keys present, "id" wins over "_id".
    EXPECT_EQ(b.id, "b");
    EXPECT_EQ(b.packageName, "");
    EXPECT_EQ(b.mainCategoryId, QString("c2"));
    EXPECT_TRUE(b.isTempPkg);
    // A single text where the list of languages belongs reads as no languages, without an error.
    EXPECT_TRUE(response.dataList.at(2).languages.isEmpty());
    EXPECT_EQ(response.dataList.at(2).customTag, std::nullopt);

    QStringList order;
    for (const TestSeriesModel &package : TestSeriesModel::boughtFirst(response.dataList)) order << package.id;
    // The two bought packages keep the order they arrived in, b before c, and the unbought one
    // follows.
    EXPECT_EQ(order, (QStringList{"b", "c", "a"}));
}

TEST(TestSeriesPackages, AWrongKindMakesTheWholeListUnreadable)
{
    // Each reply holds one value of the wrong kind: text for a number, a number among the records,
    // text for a flag, a number for an id, and an object for the list. One bad record is enough to
    // throw for the reply, even beside a good one.
    const char *replies[] = {
        R"({"state": 200, "data": [{"_id": "a", "testCount": "3"}]})",
        R"({"state": 200, "data": [{"_id": "a"}, 5]})",
        R"({"state": 200, "data": [{"_id": "a", "isTempPkg": "yes"}]})",
        R"({"state": 200, "data": [{"_id": 7}]})",
        R"({"state": 200, "data": {"_id": "a"}})",
    };
    for (const char *reply : replies)
        EXPECT_THROW(GetTestSeriesListResponse::fromJson(parse(reply)), json::JsonTypeError) << reply;
}

TEST(TestSeriesPackages, MainCategoriesWithoutIdOrNameAreDropped)
{
    EXPECT_FALSE(TestSeriesMainCategory::fromJson(parse(R"({"main_cat_id": "", "main_category": "SSC"})")));
    EXPECT_FALSE(TestSeriesMainCategory::fromJson(parse(R"({"main_cat_id": "c1"})")));
    const auto category = TestSeriesMainCategory::fromJson(parse(R"({"main_cat_id": 5, "main_category": "SSC", "packageCount": "2"})"));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->id, "5");
    // Unlike a package's testCount, a count sent as text does not throw here; it reads as 0.
    EXPECT_EQ(category->packageCount, 0);
    EXPECT_EQ(category->logo, std::nullopt);
}

TEST(TopSeries, ItemsOrTheListItself)
{
    // Two of the four items survive: the second has a blank name and the third is no object. The
    // first has a null "_id" and falls back to "id".
    const QList<ZvTopSeries> fromItems = ZvTopSeries::listFromReply(parse(R"({"data": {"items": [
        {"_id": null, "id": "x1", "packageName": "One", "banner": "Hot", "features": [" a ", "", null, 3]},
        {"_id": "x2", "packageName": " "},
        "not an object",
        {"_id": "x3", "packageName": "Three", "isFree": "true", "banner": {"tag": "new", "forYourExam": true}}
    ]}})"));
    ASSERT_EQ(fromItems.size(), 2);
    EXPECT_EQ(fromItems.at(0).id, "x1");
    // A banner that is plain text carries no tag; the tag is read from a banner object, as in the
    // last item.
    EXPECT_EQ(fromItems.at(0).bannerTag, std::nullopt);
    EXPECT_FALSE(fromItems.at(0).forYourExam);
    EXPECT_EQ(fromItems.at(0).features, (QStringList{"a", "3"}));
    EXPECT_FALSE(fromItems.at(1).isFree);
    EXPECT_EQ(fromItems.at(1).bannerTag, QString("new"));
    EXPECT_TRUE(fromItems.at(1).forYourExam);

    EXPECT_EQ(ZvTopSeries::listFromReply(parse(R"({"data": [{"_id": "x1", "packageName": "One"}]})")).size(), 1);
    EXPECT_TRUE(ZvTopSeries::listFromReply(parse(R"({"data": 5})")).isEmpty());
    EXPECT_TRUE(ZvTopSeries::listFromReply(parse(R"({})")).isEmpty());
}

TEST(HubLeaderboard, RowsAreReadLeniently)
{
    const ZvTestsLeaderboard board = ZvTestsLeaderboard::fromJson(parse(R"({"period": "week", "total": 2, "entries": [
        {"rank": 1.6, "name": " ", "score": "12", "avatarUrl": ""},
        7,
        {"rank": 3, "name": "Ravi", "score": 4.5, "scoreUnit": "", "testsTaken": 0, "accuracyPct": 87}
    ]})"));
    ASSERT_EQ(board.entries.size(), 2);
    // The rank is rounded, 1.6 to 2, where the counts of the other records are cut.
    EXPECT_EQ(board.entries.at(0).rank, 2);
    EXPECT_EQ(board.entries.at(0).name, "Student");
    EXPECT_EQ(board.entries.at(0).score, 0);
    // A missing unit becomes "pts", but an empty unit that was sent stays empty, as the second row
    // shows.
    EXPECT_EQ(board.entries.at(0).scoreUnit, "pts");
    EXPECT_EQ(board.entries.at(0).avatarUrl, std::nullopt);
    EXPECT_EQ(board.entries.at(1).scoreUnit, "");
    EXPECT_EQ(board.entries.at(1).testsTaken, 0);
    EXPECT_FALSE(board.me);
    EXPECT_FALSE(ZvTestsLeaderboard::fromJson(parse(R"({"entries": {}})")).hasContent());
}

TEST(PracticeSummary, ReadingRules)
{
    const auto summary = PracticeSummaryData::fromReply(parse(R"({"state": 200, "data": {
        "averageAccuracy": 87, "attempts": 12.9,
        "lastPaused": {"seriesId": "s1", "testType": "test-series", "pattern": "OLD", "answered": "12", "timeLeftSeconds": 90.9}
    }})"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->averageAccuracy, 87.0);
    EXPECT_EQ(summary->attempts, 12);
    ASSERT_TRUE(summary->lastPaused);
    EXPECT_EQ(summary->lastPaused->seriesName, "Test");
    EXPECT_EQ(summary->lastPaused->pattern, TestPattern::both);
    EXPECT_EQ(summary->lastPaused->answered, 12);
    EXPECT_EQ(summary->lastPaused->timeLeftSeconds, 90);

    EXPECT_FALSE(PracticeSummaryData::fromReply(parse(R"({"state": 200, "data": null})")));
    // Any data is ignored when the state is not 200.
    EXPECT_FALSE(PracticeSummaryData::fromReply(parse(R"({"state": 201, "data": {"attempts": 3}})")));
    EXPECT_FALSE(PracticeSummaryData::fromReply(QJsonObject{}));
    EXPECT_FALSE(LastPausedTest::fromJson(parse(R"({"seriesId": "  ", "testType": "t"})")));
    EXPECT_FALSE(LastPausedTest::fromJson(QJsonValue("s1")));
    const auto text = LastPausedTest::fromJson(parse(R"({"seriesId": "s", "testType": "t", "answered": "7.5"})"));
    ASSERT_TRUE(text);
    // Text counts when it holds a whole number: "12" reads as 12 above, "7.5" as 0.
    EXPECT_EQ(text->answered, 0);
    // A malformed paused test never fails the summary; a number sent as text does.
    EXPECT_TRUE(PracticeSummaryData::fromReply(parse(R"({"state": 200, "data": {"lastPaused": 5}})")));
    EXPECT_THROW(PracticeSummaryData::fromReply(parse(R"({"state": 200, "data": {"attempts": "3"}})")),
                 json::JsonTypeError);
    EXPECT_THROW(PracticeSummaryData::fromReply(parse(R"({"state": "200", "data": {}})")), json::JsonTypeError);
}

} // namespace hub_records_test
