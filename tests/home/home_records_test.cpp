// The home tab's records: the banner list that one bad banner spoils, the
// continue strip that drops a bad course alone, the educators and the
// catalogue of quick shortcuts.
#include "model/home/home_continue_section.h"
#include "model/home/home_quick_shortcut.h"
#include "response/home/get_faculty_list_response.h"
#include "response/home/get_home_banner_item_response.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>

namespace home_records_test {

// Parses a literal into an object for the readers under test. A literal that fails to parse is
// reported but does not stop the test: the caller then gets an empty object, so look for this
// message first when later checks fail as well. An ASSERT could not be used here, as it needs a
// function that returns void.
QJsonObject object(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// Draws the line between missing and malformed: an absent or null list reads as no banners and a
// null title is accepted, but a single field of the wrong type, or a missing id, throws away the
// good banners beside it too.
TEST(HomeRecords, OneBadBannerFailsTheWholeList)
{
    const struct {
        const char *name;
        const char *json;
        int banners; // -1: the reader fails
    } cases[] = {
        {"two good banners", R"({"state": 200, "message": "ok", "data": [{"id": "a"}, {"id": "b", "title": null}]})", 2},
        {"a numeric id", R"({"state": 200, "data": [{"id": "a"}, {"id": 7}]})", -1},
        {"no id", R"({"state": 200, "data": [{"id": "a"}, {"title": "x"}]})", -1},
        {"an unreadable date", R"({"state": 200, "data": [{"id": "a", "endDate": "next week"}]})", -1},
        {"a class given as an id", R"({"state": 200, "data": [{"id": "a", "classId": "k1"}]})", -1},
        {"a course given as a list", R"({"state": 200, "data": [{"id": "a", "courseId": []}]})", -1},
        {"a priority of text", R"({"state": 200, "data": [{"id": "a", "priority": "1"}]})", -1},
        {"an element that is no object", R"({"state": 200, "data": [{"id": "a"}, "b"]})", -1},
        {"no data", R"({"state": 200})", 0},
        {"null data", R"({"state": 200, "data": null})", 0},
    };
    for (const auto &c : cases) {
        // A failing row leaves no response to look at, so the checks below must be skipped for it.
        if (c.banners < 0) {
            EXPECT_THROW(GetHomeBannerItemListResponse::fromJson(object(c.json)), json::JsonTypeError) << c.name;
            continue;
        }
        const GetHomeBannerItemListResponse response = GetHomeBannerItemListResponse::fromJson(object(c.json));
        EXPECT_EQ(response.data.size(), c.banners) << c.name;
        // Holds because each row that reads carries state 200; a new row with another state would
        // need its own expected value.
        EXPECT_EQ(response.state, 200) << c.name;
    }
    // An empty object is no error: the reader falls back to state 0 and an empty message.
    const GetHomeBannerItemListResponse bare = GetHomeBannerItemListResponse::fromJson(QJsonObject{});
    EXPECT_EQ(bare.state, 0);
    EXPECT_EQ(bare.message, "");
}

TEST(HomeRecords, ContinueStripKeepsWhatItCanRun)
{
    // Bare members without outer braces, so that they can be spliced into a course object through
    // its placeholder.
    const char *demo = R"("demoVideos": [{"id": "d1", "url": "https://www.youtube.com/watch?v=x"}])";
    const char *intro = R"("introVideo": {"id": "i1", "url": "https://www.youtube.com/watch?v=y"})";
    const struct {
        const char *name;
        QString courses;
        QStringList kept; // "id:action"
    } cases[] = {
        {"resume", R"({"id": "c1", "title": "One", "continueAction": "resume"})", {"c1:resume"}},
        {"a paid course always resumes", R"({"id": "c1", "title": "One", "isPaid": true, "continueAction": "watch_demo"})", {"c1:resume"}},
        {"a demo from the demo list", QStringLiteral(R"({"id": "c1", "title": "One", "continueAction": "watch_demo", %1})").arg(demo), {"c1:watchDemo"}},
        {"a demo from the intro video", QStringLiteral(R"({"id": "c1", "title": "One", "continueAction": "watch_demo", %1})").arg(intro), {"c1:watchDemo"}},
        {"a demo without any video", R"({"id": "c1", "title": "One", "continueAction": "watch_demo"})", {}},
        {"capital Resume is not an action", R"({"id": "c1", "title": "One", "continueAction": "Resume"})", {}},
        {"no action", R"({"id": "c1", "title": "One"})", {}},
        {"no id, a blank title, no object",
         R"({"title": "One", "continueAction": "resume"}, {"id": "c2", "title": "  ", "continueAction": "resume"}, 5)", {}},
        {"a course that does not read is dropped alone",
         R"({"id": "c1", "title": ["x"], "continueAction": "resume"}, {"id": "c2", "title": "Two", "continueAction": "resume"})", {"c2:resume"}},
    };
    for (const auto &c : cases) {
        // The row's courses land inside the array as they are, so one row can hold several,
        // separated by commas.
        const QByteArray json = QStringLiteral(R"({"title": "Keep going", "courses": [%1]})").arg(c.courses).toUtf8();
        const auto section = HomeContinueSectionData::fromData(QJsonDocument::fromJson(json).object());
        // Rows that keep nothing must still give a section, with an empty item list. The check is
        // fatal because the section is dereferenced below. A row with broken JSON also ends here,
        // since it parses to an object without courses.
        ASSERT_TRUE(section) << c.name;
        QStringList kept;
        // Flattens the items to text so that one comparison covers which courses stay, their order
        // and their action. Whatever is not resume is written as watchDemo, so a further action
        // would need its own branch.
        for (const HomeContinueItem &item : section->items)
            kept << item.course.id + (item.action == HomeContinueAction::resume ? ":resume" : ":watchDemo");
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(section->title, "Keep going") << c.name;
    }

    // With both videos present either could be played, so only the id tells which one was chosen:
    // d1 from the list or i1 from the intro.
    const auto withDemo = HomeContinueSectionData::fromData(QJsonDocument::fromJson(QStringLiteral(
        R"({"courses": [{"id": "c1", "title": "One", "continueAction": "watch_demo", %1, %2}]})").arg(demo, intro).toUtf8()).object());
    ASSERT_EQ(withDemo->items.size(), 1);
    EXPECT_EQ(withDemo->items.first().demo()->id, "d1") << "the demo list comes before the intro video";
}

// Separates no strip at all, when the data is not an object or has no courses, from a strip that
// has nothing in it.
TEST(HomeRecords, ContinueStripShapes)
{
    EXPECT_FALSE(HomeContinueSectionData::fromData(QJsonArray{}).has_value()) << "data given as a list";
    EXPECT_FALSE(HomeContinueSectionData::fromData(object(R"({"title": "x"})")).has_value()) << "no courses";
    EXPECT_FALSE(HomeContinueSectionData::fromData(QJsonValue()).has_value());
    const auto empty = HomeContinueSectionData::fromData(object(R"({"title": "   ", "courses": []})"));
    ASSERT_TRUE(empty.has_value()) << "an empty strip is still a strip";
    EXPECT_TRUE(empty->items.isEmpty());
    EXPECT_FALSE(empty->title.has_value()) << "a blank heading is no heading";
    // A numeric heading is turned into text instead of being refused.
    EXPECT_EQ(HomeContinueSectionData::fromData(object(R"({"title": 12, "courses": []})"))->title, "12");
}

TEST(HomeRecords, Educators)
{
    // The null fields show that an educator may lack study material or a bio without failing the
    // read.
    const GetEducatorsResponse response = GetEducatorsResponse::fromJson(object(R"({"status": 200, "message": "ok", "data": [
        {"id": "t1", "name": "Anita", "classes": 420, "studyMaterial": null, "bio": null, "videoUrl": "v"}]})"));
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(response.data.size(), 1);
    EXPECT_EQ(response.data.first().name, "Anita");
    EXPECT_EQ(response.data.first().classes, 420);
    EXPECT_FALSE(response.data.first().studyMaterial);
    EXPECT_TRUE(GetEducatorsResponse::fromJson(object(R"({"status": 200, "data": null})")).data.isEmpty());
    // Null is tolerated but a wrong type is not: a bio of null passes above, while a bio of 3
    // throws here.
    for (const char *bad : {R"({"data": [{"bio": 3}]})", R"({"data": [{"classes": "12"}]})", R"({"data": [{"name": 1}]})"})
        EXPECT_THROW(GetEducatorsResponse::fromJson(object(bad)), json::JsonTypeError) << bad;
}

TEST(HomeRecords, QuickShortcutCatalogue)
{
    const QList<HomeQuickShortcut> &all = HomeQuickShortcut::catalogue();
    // A new shortcut changes this count and the count of keys below.
    ASSERT_EQ(all.size(), 15);
    QSet<QString> keys;
    for (int i = 0; i < all.size(); ++i) {
        // Values must start at 0 and run without gaps, so that a value is also its position in the
        // catalogue.
        EXPECT_EQ(int(all.at(i).value), i) << "catalogue order follows the values";
        // The set drops repeats, so two shortcuts sharing a key would leave it with 14 entries.
        keys.insert(all.at(i).key);
    }
    EXPECT_EQ(keys.size(), 15) << "keys are unique";
    // The key is not always the enumerator's name, which is why looking up plain "ebooks" below
    // finds nothing.
    EXPECT_EQ(HomeQuickShortcut::of(HomeQuickShortcut::ebooks).key, "free_ebooks");
    EXPECT_FALSE(HomeQuickShortcut::of(HomeQuickShortcut::testSeries).free);

    // Lookup ignores surrounding spaces and letter case; an unknown, empty or absent key gives no
    // shortcut.
    const struct {
        std::optional<QString> key;
        std::optional<HomeQuickShortcut::Value> found;
    } cases[] = {
        {QStringLiteral("daily_quiz"), HomeQuickShortcut::dailyQuiz},
        {QStringLiteral("  Speed_Maths "), HomeQuickShortcut::speedMaths},
        {QStringLiteral("ebooks"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto shortcut = HomeQuickShortcut::fromKey(c.key);
        // Wrapping the value in an optional lets found and not found go through the same
        // comparison.
        EXPECT_EQ(shortcut ? std::optional(shortcut->value) : std::nullopt, c.found) << c.key.value_or("<none>").toStdString();
    }

    // This is a copy, so recolouring it leaves the shared catalogue as it was for other tests.
    HomeQuickShortcut marked = HomeQuickShortcut::of(HomeQuickShortcut::dailyEditorial);
    // Black makes the sum easy to follow: each channel starts at 0, and 0.35 * 255 = 89.25, which
    // gives 89. The lightening still applies to the replaced colour, so it does not depend on the
    // catalogue's own one.
    marked.color = QColor(0, 0, 0);
    EXPECT_EQ(marked.colorOf(false), QColor(0, 0, 0));
    EXPECT_EQ(marked.colorOf(true).red(), 89) << "35 % of the way to white";
    HomeQuickShortcut plain = HomeQuickShortcut::of(HomeQuickShortcut::dailyQuiz);
    EXPECT_EQ(plain.colorOf(true), plain.color) << "an unmarked colour stays in the dark theme";
}

} // namespace home_records_test
