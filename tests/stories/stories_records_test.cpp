// The success stories' records and display rules, as tables: the readers
// with their aliases and strictness, the writers, and every text a story
// surface shows.
#include "response/testimonials/testimonial_records.h"
#include "screens/testimonials/story_views.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace stories_records_test {

// QJsonDocument::fromJson gives a null document for text it cannot parse, and object() of that is
// empty. A slip in one of the literals below therefore reads as "{}" and not as a parse error, so
// look at the JSON first when a value comes out empty.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(text).object(); }

Testimonial story(const char *text) { return Testimonial::fromJson(object(text)); }

// Only json::JsonTypeError counts as a failed page. Any other exception leaves this function and
// fails the test that called it.
bool pageFails(const char *text)
{
    try {
        GetTestimonialListResponse::fromJson(object(text));
    } catch (const json::JsonTypeError &) {
        return true;
    }
    return false;
}

} // namespace stories_records_test

using namespace stories_records_test;
namespace f = story_format;

// The three spellings are tried in the order post, postSelectedFor, post_selected_for, and a null
// counts as no value. In the first story the null "post" is passed over, so "Inspector" wins and
// "Clerk" is never reached.
TEST(StoryRecords, ThePostComesFromTheFirstKeyWithAValueAndIsWrittenUnderPost)
{
    const Testimonial aliased = story(R"({"post": null, "postSelectedFor": "Inspector", "post_selected_for": "Clerk"})");
    EXPECT_EQ(aliased.post, "Inspector");
    const QJsonObject written = aliased.toJson();
    // The aliases exist on the way in only. Writing one back would leave two keys able to disagree
    // about the post.
    EXPECT_EQ(written.value("post").toString(), "Inspector");
    EXPECT_FALSE(written.contains("postSelectedFor"));
    EXPECT_FALSE(written.contains("post_selected_for"));
    // Every key is written, null for what is empty.
    for (const char *key : {"name", "exam", "rank", "rankNumber", "resultLabel", "year", "reviewText", "imageUrl",
                            "state", "city", "interview", "festora", "isActive", "priority", "createdAt", "updatedAt", "id"})
        EXPECT_TRUE(written.contains(key) && written.value(key).isNull()) << key;
    // Both keys hold a value here, so the order alone decides.
    EXPECT_EQ(story(R"({"post": "A", "postSelectedFor": "B"})").post, "A");
    EXPECT_EQ(story(R"({"post_selected_for": "C"})").post, "C");

    // Round trip of the nested records.
    const Testimonial full = story(R"({"id": "s", "interview": {"videoUrl": "https://v", "durationSeconds": 61.9},
        "festora": {"eventId": "e", "year": 2025, "timestampSeconds": 12}})");
    // The length 61.9 loses its fraction when first read, so 61 is what is written and read again.
    // Comparing with 61 after the round trip covers both the cut and the writer.
    const Testimonial again = Testimonial::fromJson(full.toJson());
    // The checks below dereference both optionals, so the test has to stop here if either was
    // lost.
    ASSERT_TRUE(again.interview && again.festora);
    EXPECT_EQ(again.interview->durationSeconds, 61);
    EXPECT_EQ(again.festora->timestampSeconds, 12);
    // The nested writer follows the same rule as the outer one: a key without a value is written
    // as null, not left out.
    EXPECT_TRUE(full.toJson().value("interview").toObject().value("thumbnailUrl").isNull());
}

TEST(StoryRecords, APageFailsWholeOnAWrongValue)
{
    // The good page comes first and shows what may be missing: "msg", most of a story's keys and
    // most of the pagination.
    EXPECT_FALSE(pageFails(R"({"state": 200, "data": [{"name": "A"}], "pagination": {"total": 5}})"));
    // The first element is sound, yet the page still fails. A bad element is not skipped, so a
    // caller never gets a shortened list that looks complete.
    EXPECT_TRUE(pageFails(R"({"state": 200, "data": [{"name": "A"}, 7]})")) << "a list element that is not an object";
    EXPECT_TRUE(pageFails(R"({"data": [{"interview": {"durationSeconds": 60}}]})")) << "an interview without videoUrl";
    EXPECT_TRUE(pageFails(R"({"data": [{"interview": {"videoUrl": "https://v"}}]})")) << "an interview without its length";
    EXPECT_TRUE(pageFails(R"({"data": [{"festora": {"year": 2025}}]})")) << "a ceremony link without its id";
    // A number is not turned into text for a name, and in the next case a lone object is not taken
    // as a list of one.
    EXPECT_TRUE(pageFails(R"({"data": [{"name": 5}]})"));
    EXPECT_TRUE(pageFails(R"({"data": {"name": "A"}})"));

    const GetTestimonialListResponse page = GetTestimonialListResponse::fromJson(object(R"({"state": 200, "msg": "ok",
        "data": [{"id": "a"}], "pagination": {"page": 1, "limit": 30, "total": 100, "totalPages": 4}})"));
    const QJsonObject written = page.toJson();
    EXPECT_EQ(written.value("data").toArray().size(), 1);
    EXPECT_EQ(written.value("pagination").toObject().value("totalPages").toInt(), 4);
    // A page that never had a list writes null for "data", which keeps it distinct from a page
    // whose list is empty.
    EXPECT_TRUE(GetTestimonialListResponse().toJson().value("data").isNull());
}

TEST(StoryRecords, TheOverviewReadsItsYearsAndFilters)
{
    // No key is required at the top level: without years the list is empty, and without "filters"
    // the optional stays unset.
    const StoriesOverview empty = StoriesOverview::fromJson(QJsonObject());
    EXPECT_TRUE(empty.selectionsByYear.isEmpty());
    EXPECT_FALSE(empty.filters);
    // An empty "filters" object is still present, so the optional is set and isEmpty() tells that
    // it offers nothing. One exam is enough to make it non-empty.
    EXPECT_TRUE(StoriesOverview::fromJson(object(R"({"filters": {}})")).filters->isEmpty());
    EXPECT_FALSE(StoriesOverview::fromJson(object(R"({"filters": {"exams": ["SSC CGL"]}})")).filters->isEmpty());

    // The second year leaves out "byBoard", which is allowed, and its 2023.7 is cut to 2023, not
    // rounded to 2024. A board that counted 0 is a normal value.
    const StoriesOverview overview = StoriesOverview::fromJson(object(R"({"selectionsByYear": [
        {"year": 2024, "total": 1234567, "byBoard": {"ssc": 5, "railways": 0, "state": 2}}, {"year": 2023.7, "total": 9}],
        "filters": {"years": ["2024"], "exams": []}})"));
    ASSERT_EQ(overview.selectionsByYear.size(), 2);
    EXPECT_EQ(overview.selectionsByYear[0].byBoard->ssc, 5);
    EXPECT_EQ(overview.selectionsByYear[1].year, 2023);
    EXPECT_FALSE(overview.selectionsByYear[1].byBoard);

    // What a count cannot be fails the overview rather than showing it.
    const char *const faults[] = {
        R"({"selectionsByYear": [{"year": 2024}]})",
        R"({"selectionsByYear": [{"total": 4}]})",
        R"({"selectionsByYear": [{"year": 2024, "total": -3}]})",
        R"({"selectionsByYear": [{"year": 2024, "total": 1e30}]})",
        R"({"selectionsByYear": [{"year": 2024, "total": "12"}]})",
        R"({"selectionsByYear": [{"year": 2024, "total": 1, "byBoard": {"ssc": 1, "railways": 1}}]})",
        R"({"filters": {"years": [2024]}})",
        R"({"selectionsByYear": [3]})",
    };
    // In order: no total, no year, a negative count, a count beyond any 64-bit integer, a count as
    // text, boards without "state", a year filter given as a number, and a year that is not an
    // object. A board record may be absent, but once given it must be whole.
    for (const char *fault : faults) EXPECT_THROW(StoriesOverview::fromJson(object(fault)), json::JsonTypeError) << fault;
}

TEST(StoryFormat, TextsOfAStory)
{
    // Each row gives one story and its four texts, so a change to the rank rules shows at once in
    // every form that uses them.
    struct Case {
        const char *json;
        const char *airTag; // "" for none
        const char *resultShort;
        const char *thumbResult;
        const char *examLine;
    };
    // A given rankNumber decides over rank: 0 hides the "12" and leaves "Selected". Otherwise rank
    // is trimmed and read as a positive number, so "  7  " gives AIR 7, padded to AIR-07 on the
    // thumbnail. A rank in words is shown as it stands, unless a resultLabel is there to go before
    // it. The year joins the exam only when the exam does not already contain it, as "SSC CHSL
    // 2023" does.
    const Case cases[] = {
        {R"({"rankNumber": 0, "rank": "12"})", "", "Selected", "SELECTED", ""},
        {R"({"rank": "  7  "})", "AIR 7", "AIR 7", "AIR-07", ""},
        {R"({"rank": "123"})", "AIR 123", "AIR 123", "AIR-123", ""},
        {R"({"rank": "-4"})", "", "Selected", "SELECTED", ""},
        {R"({"rank": "Waitlisted 1"})", "", "Waitlisted 1", "WAITLISTED 1", ""},
        {R"({"rankNumber": 9, "resultLabel": "Selected in merit"})", "AIR 9", "AIR 9", "AIR-09", ""},
        {R"({"resultLabel": " Final list ", "rank": "x"})", "", "Final list", "FINAL LIST", ""},
        {R"({"exam": "SSC CHSL 2023", "year": "2023"})", "", "Selected", "SELECTED", "SSC CHSL 2023"},
        {R"({"exam": " SSC CGL ", "year": " 2024 "})", "", "Selected", "SELECTED", "SSC CGL 2024"},
        {R"({"year": "2024"})", "", "Selected", "SELECTED", "2024"},
        {R"({"exam": "RRB NTPC"})", "", "Selected", "SELECTED", "RRB NTPC"},
    };
    for (const Case &c : cases) {
        const Testimonial s = story(c.json);
        // airTag returns an optional, and value_or lets the table write "no tag" as an empty text.
        EXPECT_EQ(f::airTag(s).value_or(QString()), QString::fromUtf8(c.airTag)) << c.json;
        EXPECT_EQ(f::resultShort(s), QString::fromUtf8(c.resultShort)) << c.json;
        EXPECT_EQ(f::thumbResult(s), QString::fromUtf8(c.thumbResult)) << c.json;
        EXPECT_EQ(f::examLine(s), QString::fromUtf8(c.examLine)) << c.json;
    }

    const Testimonial named = story(R"({"name": "  Priya   Rani  Sharma ", "reviewText": "<p>Tests &amp; <b>notes</b></p> "})");
    // Only the ends are trimmed; the spaces inside the name stay. The first name ends at the first
    // of them.
    EXPECT_EQ(f::displayName(named), "Priya   Rani  Sharma");
    EXPECT_EQ(f::firstName(named), "Priya");
    EXPECT_EQ(f::firstName(story("{}")), "");
    // The quote drops the tags, turns the entity into "&" and trims what is left. Text without
    // markup is only trimmed.
    EXPECT_EQ(f::quote(named), "Tests & notes");
    EXPECT_EQ(f::quote(story(R"({"reviewText": "  plain words "})")), "plain words");
    EXPECT_EQ(f::quote(story("{}")), "");
}

TEST(StoryFormat, InterviewLengths)
{
    // Minutes are rounded down but never below 1, so 119 s gives 1 min, and so do 0 and -5. From
    // 3600 s the hours form is used, even with 0 minutes: 3725 s is one hour and 125 s, shown as
    // 1h 2m.
    const std::pair<qint64, const char *> cases[] = {{0, "1 min"},  {45, "1 min"},     {-5, "1 min"},
                                                     {119, "1 min"}, {720, "12 min"},  {3600, "1h 0m"},
                                                     {3725, "1h 2m"}};
    for (const auto &[seconds, text] : cases) EXPECT_EQ(f::formatInterviewLength(seconds), text) << seconds;
}

TEST(StoryFormat, TheMomentNeedsALinkAndATime)
{
    // The first link has no time and the second an empty address; either gap alone is enough to
    // refuse the moment.
    EXPECT_FALSE(TestimonialFestoraLink::fromJson(object(R"({"eventId": "e", "year": 1, "fullUrl": "https://f"})")).hasMoment());
    EXPECT_FALSE(TestimonialFestoraLink::fromJson(object(R"({"eventId": "e", "year": 1, "timestampSeconds": 3, "fullUrl": ""})")).hasMoment());
    EXPECT_TRUE(TestimonialFestoraLink::fromJson(object(R"({"eventId": "e", "year": 1, "timestampSeconds": 3, "fullUrl": "https://f"})")).hasMoment());
}

TEST(StoryCards, LabelsAndCaptions)
{
    // This story has every part, so each label appears in its longest form. The 30 s interview
    // also meets the one-minute floor, and the 4 passed in comes back as "index".
    const QVariantMap full = storyView(story(R"({"name": "Priya Sharma", "rankNumber": 7, "post": "ASO", "exam": "SSC CGL",
        "year": "2024", "interview": {"videoUrl": "https://v", "durationSeconds": 30, "thumbnailUrl": "https://t"},
        "festora": {"eventId": "e", "year": 2025, "timestampSeconds": 3, "fullUrl": "https://f"}})"), 4);
    EXPECT_EQ(full.value("featuredLabel").toString(), "Priya Sharma, AIR 7 · ASO, watch interview");
    EXPECT_EQ(full.value("featuredInterviewLabel").toString(), "Watch Priya Sharma's interview, AIR 7");
    EXPECT_EQ(full.value("tileLabel").toString(), "Priya Sharma, AIR 7, ASO, has interview video");
    EXPECT_EQ(full.value("interviewLabel").toString(), "Watch Priya Sharma's interview, AIR 7, 2024 · SSC CGL");
    EXPECT_EQ(full.value("interviewCaption").toString(), "▶ 1 min");
    EXPECT_EQ(full.value("featuredInterviewCaption").toString(), "▶ Watch interview") << "a thumbnail invites to watch";
    EXPECT_EQ(full.value("watchLabel").toString(), "Watch Priya's interview");
    EXPECT_EQ(full.value("festoraLabel").toString(), "Felicitated at Festora 2025. Watch moment");
    EXPECT_EQ(full.value("index").toInt(), 4);

    // The same labels with parts missing. Without a time and address the ceremony is still named,
    // but it loses "Watch moment" and cannot be tapped.
    const QVariantMap bare = storyView(story(R"({"name": "Dev", "year": "2023", "post": "Clerk",
        "interview": {"videoUrl": "https://v", "durationSeconds": 720}, "festora": {"eventId": "e", "year": 2024}})"), 0);
    EXPECT_EQ(bare.value("featuredInterviewCaption").toString(), "▶ 12 min") << "no thumbnail: the length";
    EXPECT_EQ(bare.value("badge").toString(), "Clerk") << "no rank: the post";
    EXPECT_EQ(bare.value("examYearSeparator").toString(), "") << "the year alone";
    EXPECT_EQ(bare.value("festoraLabel").toString(), "Felicitated at Festora 2024");
    EXPECT_FALSE(bare.value("festoraTappable").toBool());
    EXPECT_FALSE(bare.value("hasPhoto").toBool());
    // With neither rank nor post the badge is empty, and its separator must go too or it would
    // stand alone before the exam.
    const QVariantMap neither = storyView(story(R"({"name": "X", "exam": "SSC GD"})"), 0);
    EXPECT_EQ(neither.value("badge").toString(), "");
    EXPECT_EQ(neither.value("badgeSeparator").toString(), "");
    EXPECT_EQ(neither.value("meta").toString(), "SSC GD");
}

TEST(StoriesLayoutTest, ColumnsAndMarginsByWidth)
{
    struct Case {
        double width;
        bool wide;
        double margin;
        int tiles;
        int interviews;
    };
    // The switch lies between 719 and 720. Narrow widths give the second argument of columns(), 3
    // or 2. The last two rows match because the margin takes up the extra width: 1504 - 2 x 32 and
    // 1600 - 2 x 80 both leave 1440.
    const Case cases[] = {{400, false, 16, 3, 2},   {719, false, 16, 3, 2},  {720, true, 32, 4, 2},
                          {1200, true, 32, 6, 4},   {1504, true, 32, 7, 5},  {1600, true, 80, 7, 5}};
    for (const Case &c : cases) {
        const StoriesLayout layout = StoriesLayout::forWidth(c.width);
        EXPECT_EQ(layout.wide, c.wide) << c.width;
        EXPECT_EQ(layout.sideMargin, c.margin) << c.width;
        EXPECT_EQ(layout.columns(8, 3, 200), c.tiles) << c.width;
        EXPECT_EQ(layout.columns(5, 2, 340), c.interviews) << c.width;
    }
    // 1200 less a margin of 32 on each side.
    EXPECT_EQ(StoriesLayout::forWidth(1200).content, 1136);
    EXPECT_EQ(storiesCountText(1), "1 story");
    // Indian grouping: the last three digits together, then pairs, so 1234567 becomes 12,34,567.
    EXPECT_EQ(storiesCountText(1234567), "12,34,567 stories");
}
