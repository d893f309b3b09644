// Reading banners: the targets a tap handler needs, and the strict checks
// under which one bad banner spoils its whole list.
#include "response/home/get_home_banner_item_response.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace banner_records_test {

// Text that is not a JSON object gives an empty one, which BannerItem::fromJson then refuses
// because the id is missing.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(text).object(); }

// One banner with every kind of target at once. The reader keeps them all side by side; choosing
// between them is left to the tap handler.
TEST(BannerRecords, TargetsAreReadAsTheirRecords)
{
    const BannerItem banner = BannerItem::fromJson(object(R"({
        "id": "b1", "title": "Mock week", "mobileBannerImage": "https://img/b1.png",
        "startDate": "2026-04-01T10:00:00Z", "endDate": null,
        "classId": {"id": "k1", "title": "Polity", "isChat": true, "teacherName": null},
        "courseId": {"id": "c1", "title": "SSC CGL", "isPaid": true},
        "studyPlanId": {"practice_batch_id": "pb1", "practice_batch_name": "Plan",
                        "start_date": "2026-04-01T00:00:00Z", "end_date": "2026-05-01T00:00:00Z",
                        "practice_batch_tags": [{"text": "New", "text_color": "#fff"}]},
        "redirectTo": "studyPlan", "externalUrl": " example.org ", "openPage": "Course",
        "pageData": {"courseId": "c2"},
        "testSeriesId": {"_id": "pkg1", "packageName": "CGL Mocks", "packageImage": "https://img/p.png"},
        "seriesId": {"_id": "s1", "pattern": "new", "main_tab": "sectional", "package": 42,
                     "mainCategory": {"_id": "mc1"}, "is_pause": 1}
    })"));
    EXPECT_EQ(banner.title, "Mock week");
    EXPECT_EQ(banner.mobileBannerImage, "https://img/b1.png");
    // The optionals are asserted before they are opened, since going on without a value would read
    // something that is not there.
    ASSERT_TRUE(banner.startDate);
    // Converted to UTC first, so the hour is 10 whatever time zone the machine uses.
    EXPECT_EQ(banner.startDate->toUTC().time().hour(), 10) << "the zone suffix is honoured";
    EXPECT_FALSE(banner.endDate);
    ASSERT_TRUE(banner.classId);
    EXPECT_EQ(banner.classId->id, "k1");
    EXPECT_EQ(banner.classId->isChat, true);
    ASSERT_TRUE(banner.courseId);
    EXPECT_TRUE(banner.courseId->isPaid);
    ASSERT_TRUE(banner.studyPlanId);
    EXPECT_EQ(banner.studyPlanId->practiceBatchId, "pb1");
    EXPECT_EQ(banner.studyPlanId->practiceBatchTags.size(), 1);
    EXPECT_EQ(banner.externalUrl, " example.org ") << "trimmed by the tap handler, not the reader";
    EXPECT_EQ(banner.pageData.value("courseId").toString(), "c2");
    ASSERT_TRUE(banner.testSeriesId);
    EXPECT_EQ(banner.testSeriesId->id, "pkg1");
    ASSERT_TRUE(banner.seriesId);
    EXPECT_EQ(banner.seriesId->pattern, TestPattern::newPattern);
    // The number 42 under package is kept as text, in the banner itself and not in the series
    // record.
    EXPECT_EQ(banner.seriesPackageId, "42");
}

// These fields tolerate a wrong shape: it counts as absent and the banner stays readable. That
// sets them apart from classId or courseId, where a bare string is an error.
TEST(BannerRecords, LooseTargetsGiveNothing)
{
    // A list or text as pageData gives an empty map. A bare id gives no series and no package. A
    // null package counts as missing, so the id p7 is taken from packageId.
    const struct {
        const char *json;
        bool hasSeries;
        const char *packageId; // "" for none
        int pageDataSize;
    } cases[] = {
        {R"({"id": "b", "pageData": [1, 2]})", false, "", 0},
        {R"({"id": "b", "pageData": "text"})", false, "", 0},
        {R"({"id": "b", "seriesId": "s1", "testSeriesId": "pkg1"})", false, "", 0},
        {R"({"id": "b", "seriesId": {"_id": "s1", "packageId": "p7"}})", true, "p7", 0},
        {R"({"id": "b", "seriesId": {"_id": "s1", "package": null, "packageId": "p7"}})", true, "p7", 0},
        {R"({"id": "b", "seriesId": {"_id": "s1"}, "pageData": {"a": 1}})", true, "", 1},
    };
    for (const auto &c : cases) {
        const BannerItem banner = BannerItem::fromJson(object(c.json));
        EXPECT_EQ(banner.seriesId.has_value(), c.hasSeries) << c.json;
        EXPECT_FALSE(banner.testSeriesId) << c.json;
        // An absent id is turned into empty text here, so that it can be compared with the table's
        // "".
        EXPECT_EQ(banner.seriesPackageId.value_or(QString()), QString::fromUtf8(c.packageId)) << c.json;
        EXPECT_EQ(banner.pageData.size(), c.pageDataSize) << c.json;
        EXPECT_EQ(banner.title, "") << c.json;
    }
}

// Each row has a single defect: a missing or numeric id, an unreadable date, a target of the wrong
// type, or a study plan that lacks its other fields. The last row shows that the check reaches
// inside a target, where class_link is a number.
TEST(BannerRecords, ABadBannerIsUnreadable)
{
    const char *bad[] = {
        R"({"title": "no id"})",
        R"({"id": 7})",
        R"({"id": "b", "startDate": "next week"})",
        R"({"id": "b", "classId": "k1"})",
        R"({"id": "b", "courseId": "c1"})",
        R"({"id": "b", "studyPlanId": ["pb1"]})",
        R"({"id": "b", "studyPlanId": {"practice_batch_id": "pb1"}})",
        R"({"id": "b", "priority": "high"})",
        R"({"id": "b", "isActive": "yes"})",
        R"({"id": "b", "externalUrl": 5})",
        R"({"id": "b", "classId": {"id": "k1", "class_link": 3}})",
    };
    // All rows are valid JSON, so the exception comes from the reader's type checks and not from
    // parsing.
    for (const char *json : bad) EXPECT_THROW(BannerItem::fromJson(object(json)), json::JsonTypeError) << json;
}

} // namespace banner_records_test
