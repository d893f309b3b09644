// The records of the package test list, the zones and the instructions, read
// from the service's JSON: defaults, aliases and what makes a reply unreadable.
#include "response/test_catalogue/catalogue_records.h"
#include "screens/test_catalogue/series_list/test_series_list_state.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace catalogue_records_test {

// Parse errors aren't reported here: malformed text, or JSON whose top level is not an object,
// comes back as an empty object. A typo in a case's literal therefore tests the same thing as {},
// so check the literal first when a case fails unexpectedly.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// The pattern match is exact: "new" gives newPattern, while "NEW", null and a missing key all fall
// back to old. An id wins over _id, and a null id counts as missing, so {"id":null,"_id":"b"}
// yields "b". The category may be a plain string or an object holding _id; a number gives no
// category rather than an error.
TEST(MongoSeriesModelRecord, PatternIdAndCategoryRules)
{
    struct Case {
        const char *json;
        TestPattern pattern;
        // QString compares null and empty as equal, so "" here accepts either for a record without
        // an id.
        QString id;
        std::optional<QString> categoryId;
    };
    const Case cases[] = {
        {R"({"pattern":"new","id":"t1"})", TestPattern::newPattern, "t1", std::nullopt},
        {R"({"pattern":"NEW","_id":"t1"})", TestPattern::old, "t1", std::nullopt},
        {R"({"pattern":null,"id":"a","_id":"b"})", TestPattern::old, "a", std::nullopt},
        {R"({"pattern":"both","id":null,"_id":"b"})", TestPattern::both, "b", std::nullopt},
        {R"({"mainCategory":"c9"})", TestPattern::old, "", QStringLiteral("c9")},
        {R"({"mainCategory":{"_id":"c7","mainCategoryName":"SSC"}})", TestPattern::old, "", QStringLiteral("c7")},
        {R"({"mainCategory":42})", TestPattern::old, "", std::nullopt},
    };
    for (const Case &c : cases) {
        const MongoSeriesModel model = MongoSeriesModel::fromJson(object(c.json));
        EXPECT_EQ(model.pattern, c.pattern) << c.json;
        EXPECT_EQ(model.testId(), c.id) << c.json;
        EXPECT_EQ(model.categoryId(), c.categoryId) << c.json;
    }
    // An empty record is readable: missing numbers become zero instead of throwing.
    EXPECT_EQ(MongoSeriesModel::fromJson({}).marks, 0.0);
    EXPECT_EQ(MongoSeriesModel::fromJson({}).questions(), 0);
}

TEST(MongoSeriesModelRecord, WrongKindsFailTheWholeRecord)
{
    // Each literal holds a single wrong field, so a throw can be pinned on that field. Digits in
    // quotes are refused for marks and is_attempted, and a date must be a string that parses, not
    // just a string.
    for (const char *json : {R"({"marks":"200"})", R"({"live_from_date":"soon"})", R"({"is_attempted":"1"})",
                             R"({"series_name":5})", R"({"pattern":1})", R"({"is_pyt":"yes"})"})
        EXPECT_THROW(MongoSeriesModel::fromJson(object(json)), json::JsonTypeError) << json;
    EXPECT_NO_THROW(MongoSeriesModel::fromJson(object(R"({"live_from_date":"2031-03-14T10:00:00.000Z"})")));
}

TEST(MongoSeriesModelRecord, AttemptRules)
{
    struct Case {
        const char *json;
        bool attempted;
        bool paused;
        bool again;
    };
    // One attempt with no stated limit closes the test. A pause reopens it even at that count, and
    // so does a limit above the count (1 of 3). A test not yet attempted is open.
    const Case cases[] = {
        {R"({"is_attempted":1,"attempted_count":1})", true, false, false},
        {R"({"is_attempted":1,"attempted_count":1,"is_pause":1})", true, true, true},
        {R"({"is_attempted":1,"attempted_count":1,"max_attempted_limit":3})", true, false, true},
        {R"({"is_attempted":0})", false, false, true},
        {R"({})", false, false, true},
    };
    for (const Case &c : cases) {
        const MongoSeriesModel model = MongoSeriesModel::fromJson(object(c.json));
        EXPECT_EQ(model.attempted(), c.attempted) << c.json;
        EXPECT_EQ(model.paused(), c.paused) << c.json;
        EXPECT_EQ(model.mayAttemptAgain(), c.again) << c.json;
    }
}

TEST(PackageZoneRecord, CutOffsIdsAndLookups)
{
    // Zones are read more leniently than series: the number 1 becomes the id "1", and the quoted
    // "148.5" becomes a number. A null cut-off stays unset, not zero.
    const PackageZonesData data = PackageZonesData::fromJson(object(
        R"({"zones":[{"zoneId":1,"zoneName":"North","cutoff":"148.5"},{"zoneId":"z2","zoneName":"West","cutoff":null}],
            "userZoneId":"z2"})"));
    // This stops the test on a wrong size, because the at() calls below need both entries to
    // exist.
    ASSERT_EQ(data.zones.size(), 2);
    EXPECT_EQ(data.zones.at(0).zoneId, "1");
    EXPECT_EQ(data.zones.at(0).cutoff, 148.5);
    EXPECT_FALSE(data.zones.at(1).cutoff.has_value());
    EXPECT_TRUE(data.isZoneEnabled());
    EXPECT_EQ(data.zoneById(QStringLiteral("z2"))->zoneName, "West");
    EXPECT_FALSE(data.zoneById(QString()).has_value());
    EXPECT_FALSE(data.zoneById(std::nullopt).has_value());
    // Equality ignores the name and cut-off, so the same id is enough. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((PackageZone{"a", "x", 1.0}), (PackageZone{"a", "y", std::nullopt}));
    EXPECT_THROW(PackageZonesData::fromJson(object(R"({"zones":[{"zoneId":"a","cutoff":"high"}]})")), json::JsonTypeError);
    EXPECT_THROW(PackageZonesData::fromJson(object(R"({"zones":["a"]})")), json::JsonTypeError);
    // A zones value that isn't a list reads as no zones, whereas a bad entry inside a list throws,
    // as the two lines above show.
    EXPECT_FALSE(PackageZonesData::fromJson(object(R"({"zones":"none"})")).isZoneEnabled());
}

TEST(InstructionsRecord, StrictKinds)
{
    // Missing data is a valid reply without instructions; data of the wrong kind, such as the list
    // below, throws.
    EXPECT_FALSE(GetGeneralInstructionsResponse::fromJson(object(R"({"state":200})")).data.has_value());
    const auto read = GetGeneralInstructionsResponse::fromJson(
        object(R"({"state":200,"msg":"ok","data":{"generalInstructionEnglish":"<p>G</p>","testInstructionHindi":null}})"));
    ASSERT_TRUE(read.data.has_value());
    EXPECT_EQ(read.data->generalInstructionEnglish, "<p>G</p>");
    // The map leaves out unset fields, so the null Hindi text adds no key.
    EXPECT_EQ(read.data->toVariantMap().keys(), QStringList{"generalInstructionEnglish"});
    for (const char *json : {R"({"state":"200"})", R"({"msg":1})", R"({"data":[]})",
                             R"({"data":{"newTestInstructionEnglish":3}})"})
        EXPECT_THROW(GetGeneralInstructionsResponse::fromJson(object(json)), json::JsonTypeError) << json;
}

TEST(TestRowView, WhatEachRowShows)
{
    // A fixed clock keeps the date cases stable: 11 June lies ahead of it and reads "Live on", 1
    // June lies behind it and reads "Was due".
    const QDateTime now = QDateTime::fromString(QStringLiteral("2030-06-10T12:00:00Z"), Qt::ISODate);
    struct Case {
        const char *json;
        QString trailing, caption, status, startLabel, againLabel, scored;
    };
    // An attempted row has no trailing part. Otherwise a future date or a lack of questions gives
    // "status", and questions without a date give "start". The start label is filled in whichever
    // applies, so it doesn't show that a row can be started. In the first case the again label is
    // empty because its single attempt is used up.
    const Case cases[] = {
        {R"({"id":"a","is_attempted":1,"attempted_count":1,"marks":200,"score":132.5,"totalQuestion":100})", "", "", "",
         "Start now", "", QString::fromUtf8(" · Scored 132.5/200")},
        {R"({"id":"a","is_attempted":1,"attempted_count":1,"is_pause":1,"totalQuestion":100})", "", "", "", "Resume",
         "Resume", ""},
        {R"({"id":"a","is_attempted":1,"attempted_count":1,"max_attempted_limit":3,"totalQuestion":9})", "", "", "",
         "Start now", "Reattempt", ""},
        {R"({"totalQuestion":100,"live_from_date":"2030-06-11T08:00:00Z"})", "status", "Live on", "11 Jun", "Start now",
         "Reattempt", ""},
        {R"({})", "status", "", "Coming soon", "Start now", "Reattempt", ""},
        {R"({"live_from_date":"2030-06-01T08:00:00Z"})", "status", "Was due", "1 Jun", "Start now", "Reattempt", ""},
        {R"({"totalQuestion":10})", "start", "", "", "Start now", "Reattempt", ""},
        {R"({"totalQuestion":10,"is_pause":1})", "start", "", "", "Resume", "Resume", ""},
    };
    for (const Case &c : cases) {
        const QVariantMap row = TestSeriesListState::rowView(MongoSeriesModel::fromJson(object(c.json)), 1, now);
        // A key absent from the map also converts to "", so an empty expectation holds whether the
        // key is missing or blank.
        EXPECT_EQ(row.value("trailing").toString(), c.trailing) << c.json;
        EXPECT_EQ(row.value("caption").toString(), c.caption) << c.json;
        EXPECT_EQ(row.value("status").toString(), c.status) << c.json;
        EXPECT_EQ(row.value("startLabel").toString(), c.startLabel) << c.json;
        EXPECT_EQ(row.value("againLabel").toString(), c.againLabel) << c.json;
        EXPECT_EQ(row.value("scored").toString(), c.scored) << c.json;
    }
    // Single-digit positions are padded to two characters, the length "10" already has.
    EXPECT_EQ(TestSeriesListState::positionText(3), " 3");
    EXPECT_EQ(TestSeriesListState::positionText(10), "10");
    // With only isFree given, the details line still prints its three figures as zeros.
    const QVariantMap bare = TestSeriesListState::rowView(MongoSeriesModel::fromJson(object(R"({"isFree":true})")), 1, now);
    EXPECT_EQ(bare.value("details").toString(), QString::fromUtf8("0 Q · 0 marks · 0 min"));
    EXPECT_TRUE(bare.value("isFree").toBool());
    EXPECT_FALSE(bare.value("showPdf").toBool());
}

} // namespace catalogue_records_test
