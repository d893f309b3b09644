// The course content readers: defaults of missing and null keys, strict kinds
// (a wrongly typed value fails the whole answer), truncation of numbers and
// the live-stream state rules.
#include "response/course_content/class_records.h"
#include "response/course_content/course_progress_records.h"
#include "response/course_content/course_search_records.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace course_records_test {

// fromJson gives a null document on malformed text, and object() then gives an empty object. A
// typo in a literal therefore does not stop the test here: the reader simply sees {} and answers
// with its defaults or a missing-key error.
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The reader is held as std::function so that rows for unrelated record types fit in one array and
// run through one loop.
struct FailRow {
    const char *name;
    std::function<void(const QJsonObject &)> read;
    const char *json;
};

// Gives every record type's fromJson the same signature by dropping its result. The rows care only
// about whether the reading throws, and the cast to void marks the result as deliberately ignored.
template<typename T>
std::function<void(const QJsonObject &)> reader()
{
    return [](const QJsonObject &o) { (void)T::fromJson(o); };
}

// Every reader family with a wrongly typed or missing required value.
TEST(CourseRecords, WrongKindsFailTheReading)
{
    // Rows about a missing required key supply its neighbours, as in the completion row that lacks
    // only userStartTime, so the error comes from that key. Rows that go through a whole response
    // show that an error deep in the data is passed up instead of becoming a default. Counts such
    // as totalCount refuse a fraction (3.5), unlike the positions read in
    // ClassDefaultsAndTruncation.
    const FailRow rows[] = {
        {"class isLive as text", reader<ClassItem>(), R"({"isLive":"true"})"},
        {"class title as number", reader<ClassItem>(), R"({"title":5})"},
        {"class startDate not a date", reader<ClassItem>(), R"({"startDate":"next monday"})"},
        {"class startDate as number", reader<ClassItem>(), R"({"startDate":1700000000})"},
        {"class pdf element not an object", reader<ClassItem>(), R"({"classPdf":["a"]})"},
        {"class pdf list as object", reader<ClassItem>(), R"({"classPdf":{}})"},
        {"class test without name", reader<ClassItem>(), R"({"classTest":[{"id":"t"}]})"},
        {"class duration as text", reader<ClassItem>(), R"({"duration":"5400"})"},
        {"class section without name", reader<ClassItem>(), R"({"section":{"_id":"s"}})"},
        {"class subTopic as text", reader<ClassItem>(), R"({"subTopic":"x"})"},
        {"class pdf downloadable as number", reader<ClassPdf>(), R"({"isDownloadable":1})"},
        {"section facultyImage as number", reader<Section>(), R"({"sectionName":"A","facultyImage":1})"},
        {"topic without name", reader<Topic>(), R"({"_id":"t"})"},
        {"sub-topic without name", reader<SubTopic>(), R"({"_id":"t"})"},
        {"pdf item without id", reader<PdfItem>(), R"({"title":"x"})"},
        {"outline section without name", reader<CourseTopicAndSectionResponse>(),
         R"({"state":200,"data":{"topics":[{"topicId":"a","sections":[{"_id":"s"}]}]}})"},
        {"outline image as number", reader<CourseTopicAndSectionResponse>(),
         R"({"state":200,"data":{"topics":[{"topicId":"a","image":3}]}})"},
        {"outline state as text", reader<CourseTopicAndSectionResponse>(), R"({"state":"200"})"},
        {"topic classes topicId as number", reader<CourseTopicAndClassesResponse>(),
         R"({"state":200,"data":{"classes":[],"topicId":4}})"},
        {"class tabs state 200.0", reader<ClassTabResponse>(), R"({"state":200.5})"},
        {"class tabs totalCount 3.5", reader<ClassTabData>(), R"({"totalCount":3.5})"},
        {"tab counts today as text", reader<TabCounts>(), R"({"today":"1"})"},
        {"today classes as object", reader<TodayClassListResponse>(), R"({"data":{"classes":{}}})"},
        {"playback url as number", reader<GetPlaybackResponse>(), R"({"data":{"url":1}})"},
        {"pdf access fileName as flag", reader<GetPdfAccessResponse>(), R"({"data":{"fileName":true}})"},
        {"tests without topics", reader<SeriesListResponse>(), R"({"state":200,"data":{}})"},
        {"test without id", reader<SeriesItem>(), R"({"name":"x"})"},
        {"test limit as number", reader<SeriesItem>(), R"({"id":"t","max_attempted_limit":2})"},
        {"test section time as text", reader<SeriesSectionDetail>(), R"({"section_time":"30"})"},
        {"progress without level", reader<CourseBatchStats>(),
         R"({"state":200,"data":{"watchTime":1,"progressPercentage":2,"batch_rank":3}})"},
        {"progress watchTime as text", reader<CourseBatchData>(),
         R"({"watchTime":"1","progressPercentage":2,"batch_rank":3,"level":"x"})"},
        {"enrolment enrolledAt not a date", reader<CourseEnrollResponse>(),
         R"({"state":200,"data":{"isEnrolled":true,"enrolledAt":"soon"}})"},
        {"completion without userStartTime", reader<ManualCompleteResponse>(),
         R"({"message":"ok","data":{"manualCompleted":true,"userId":"u","classId":"c","courseId":"k","userEndTime":"e","duration":1}})"},
        {"completion without data", reader<ManualCompleteResponse>(), R"({"message":"ok"})"},
    };
    for (const FailRow &row : rows) {
        // EXPECT does not stop the loop, so several rows can fail in one run; the trace tells them
        // apart.
        SCOPED_TRACE(row.name);
        // Only JsonTypeError or a type derived from it passes. Another exception, or a reading
        // that returns normally, fails the row.
        EXPECT_THROW(row.read(parse(row.json)), json::JsonTypeError);
    }
}

TEST(CourseRecords, ClassDefaultsAndTruncation)
{
    // A key that is present but null reads like an absent one: the list comes out empty and the
    // status unset, with no error. The keys left out altogether show their own defaults below.
    const ClassItem bare = ClassItem::fromJson(parse(R"({"classPdf":null,"streamStatus":null})"));
    EXPECT_EQ(bare.id, "0");
    EXPECT_EQ(bare.title, "Not found");
    EXPECT_EQ(bare.description, "Not found");
    // A class sent without the flag counts as free, so this default is true and not the usual
    // false.
    EXPECT_TRUE(bare.isFree);
    EXPECT_TRUE(bare.classPdf.isEmpty());
    EXPECT_FALSE(bare.streamStatus.has_value());

    // Whole-number fields drop the fraction towards zero: 12.9 becomes 12 and -3.7 becomes -3,
    // where rounding down would give -4.
    const ClassItem read = ClassItem::fromJson(
        parse(R"({"videoPosition":12.9,"duration":5400,"position":-3.7,"startDate":"2026-12-16T10:00:00Z"})"));
    EXPECT_EQ(read.videoPosition, 12);
    EXPECT_EQ(read.duration, 5400.0);
    EXPECT_EQ(read.position, -3);
    // Stops the test on an empty date, since the next line dereferences the optional.
    ASSERT_TRUE(read.startDate);
    // The trailing Z has to survive as the UTC time spec. A reader that converted to local time
    // would hold the same instant and still fail here.
    EXPECT_EQ(read.startDate->timeSpec(), Qt::UTC);
}

TEST(CourseRecords, RoomStatusRules)
{
    // Status is lenient where other fields are strict. An unknown word ("paused") or a value of
    // the wrong kind (3) reads as preparing and does not throw, while null or a missing key means
    // no status at all. Callers can thus tell "no stream" from "a stream in an unknown state".
    const struct {
        const char *json;
        std::optional<RoomStatus> status;
    } rows[] = {
        {R"({"streamStatus":"live"})", RoomStatus::live},
        {R"({"streamStatus":"ended"})", RoomStatus::ended},
        {R"({"streamStatus":"reconnecting"})", RoomStatus::reconnecting},
        {R"({"streamStatus":"processing"})", RoomStatus::processing},
        {R"({"streamStatus":"paused"})", RoomStatus::preparing},
        {R"({"streamStatus":3})", RoomStatus::preparing},
        {R"({"streamStatus":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.json);
        // Compares the optionals whole, so an unset status and preparing do not pass for each
        // other.
        EXPECT_EQ(ClassItem::fromJson(parse(row.json)).streamStatus, row.status);
    }
}

TEST(CourseRecords, SectionsAreEqualByIdAlone)
{
    // Same id, different names: a renamed section still counts as the same one.
    const Section a = Section::fromJson(parse(R"({"_id":"s","sectionName":"A"})"));
    const Section b = Section::fromJson(parse(R"({"_id":"s","sectionName":"B"})"));
    // Neither has an id, so the two compare equal even though their names differ. Code that drops
    // duplicates by equality would keep only one of them.
    const Section none1 = Section::fromJson(parse(R"({"sectionName":"A"})"));
    const Section none2 = Section::fromJson(parse(R"({"sectionName":"C"})"));
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or QSet and QHash could hold a and b as two separate keys. A
    // change to operator== therefore needs the same change in qHash.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(none1, none2);
    EXPECT_FALSE(a == none1);
}

TEST(CourseRecords, PatternsAndTags)
{
    // The text "0" as a tag turns into "Misc", but the number 0 becomes the text "0", so the
    // replacement looks at the sent text and not at the converted number. Other numbers become
    // their digits (5 gives "5") and a missing tag stays unset. A pattern that is unknown ("odd")
    // or not text (7) falls back to old.
    const struct {
        const char *json;
        TestPattern pattern;
        std::optional<QString> tag;
    } rows[] = {
        {R"({"id":"t","pattern":"new","custom_tag_1":"0"})", TestPattern::newPattern, QStringLiteral("Misc")},
        {R"({"id":"t","pattern":"both","custom_tag_1":5})", TestPattern::both, QStringLiteral("5")},
        {R"({"id":"t","pattern":"odd","custom_tag_1":0})", TestPattern::old, QStringLiteral("0")},
        {R"({"id":"t","pattern":7})", TestPattern::old, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.json);
        const SeriesItem item = SeriesItem::fromJson(parse(row.json));
        EXPECT_EQ(item.pattern, row.pattern);
        EXPECT_EQ(item.customTagOne, row.tag);
        // The limit is text, and so is its default; a number in this key is refused, as the limit
        // row of WrongKindsFailTheReading shows.
        EXPECT_EQ(item.maxAttemptedLimit, "1");
        EXPECT_EQ(item.seriesId, "0");
        EXPECT_EQ(item.categoryId, "0");
    }
    EXPECT_EQ(ClassTest::fromJson(parse(R"({"name":"n","id":"i"})")).pattern, TestPattern::old);
}

TEST(CourseRecords, AbsentListsAndCounts)
{
    // No tabCounts key leaves the counts unset, which differs from counts of zero. Once the object
    // is there, a tab missing from it reads as 0, as today does below.
    const ClassTabData tabs = ClassTabData::fromJson(parse(R"({"classes":[]})"));
    EXPECT_FALSE(tabs.tabCounts.has_value());
    EXPECT_FALSE(tabs.nextCursor.has_value());
    EXPECT_EQ(TabCounts::fromJson(parse(R"({"upcoming":2})")).today, 0);

    const auto outline = CourseTopicAndSectionResponse::fromJson(parse(R"({"state":200,"data":{"topics":[{"topicId":"a"}]}})"));
    // Data is tested before topics because topics is reached through it; both must hold before the
    // dereferences that follow.
    ASSERT_TRUE(outline.data && outline.data->topics);
    EXPECT_TRUE(outline.data->topics->first()->sections.isEmpty());
    // An empty data object still sets data but leaves topics unset, so "no topics sent" can be
    // told from an empty list.
    EXPECT_FALSE(CourseTopicAndSectionResponse::fromJson(parse(R"({"state":200,"data":{}})")).data->topics.has_value());

    // A topic without a name is called "All" and one without series gets an empty list. The topics
    // key itself is required, though: an answer without it is refused in WrongKindsFailTheReading.
    const auto tests = SeriesListData::fromJson(parse(R"({"topics":[{}]})"));
    EXPECT_EQ(tests.topics.first().name, "All");
    EXPECT_TRUE(tests.topics.first().series.isEmpty());
    // Negative marks keep their fraction, unlike the truncated whole-number fields.
    EXPECT_EQ(SeriesSectionDetail::fromJson(parse(R"({"negative_marks":0.25})")).negativeMarks, 0.25);

    // Missing data is accepted here, but data that is present must be complete: without level the
    // same reader throws.
    const auto progress = CourseBatchStats::fromJson(parse(R"({"state":200})"));
    EXPECT_FALSE(progress.data.has_value());
}

TEST(CourseRecords, SignedAddressesNeverInDebugText)
{
    // The query part of the address grants access, so the debug text must leave it out. expiresAt
    // loses its fraction: 9.5 becomes 9.
    const auto playback = PlaybackData::fromJson(parse(R"({"url":"https://m/x?Signature=secret","expiresAt":9.5})"));
    EXPECT_EQ(playback.expiresAt, 9);
    EXPECT_FALSE(playback.debugText().contains("secret"));
    const auto pdf = PdfAccessData::fromJson(parse(R"({"url":"https://m/x?Signature=secret","fileName":"a.pdf"})"));
    EXPECT_FALSE(pdf.debugText().contains("secret"));
    // Shows that the text is not merely empty; the harmless file name stays readable.
    EXPECT_TRUE(pdf.debugText().contains("a.pdf"));
}

TEST(CourseRecords, ProgressWritesItsKeysInOrder)
{
    // progressPercentage is truncated while reading (40.9 to 40), whereas watchTime keeps its half
    // second, so both forms show up in the written text.
    const auto data = CourseBatchData::fromJson(
        parse(R"({"watchTime":5400.5,"progressPercentage":40.9,"batch_rank":12,"level":"Beginner"})"));
    // The comparison is byte for byte, so key order counts, and the three keys missing from the
    // input must appear as null instead of being left out. QJsonObject keeps its keys sorted, so
    // text written through it would start with batch_rank and fail.
    EXPECT_EQ(data.toJson(), QByteArray(R"({"watchTime":5400.5,"progressPercentage":40,"progressText":null,)"
                                        R"("completed":null,"total":null,"batch_rank":12,"level":"Beginner"})"));
}

} // namespace course_records_test

namespace course_records_test {

TEST(CourseFolderRecords, EntriesSortByPositionStably)
{
    // C comes first with position 1. A, E and D share position 2 and keep the order folders,
    // classes, pdfs. B has no position and goes last, not first as a default of 0 would place it.
    const auto data = CourseFolderData::fromJson(parse(R"({
        "folders":[{"name":"A","position":2},{"name":"B"}],
        "classes":[{"classId":"C","position":1},{"classId":"E","position":2}],
        "pdfs":[{"id":"D","position":2}],
        "path":["Maths"]})"));
    QStringList order;
    // An entry holds a folder, a class or a pdf. The last branch dereferences pdf without a check,
    // so it relies on one of the three being set.
    for (const CourseFolderEntry &entry : data.entries())
        order << (entry.folder ? entry.folder->name : entry.classItem ? entry.classItem->id : entry.pdf->id);
    EXPECT_EQ(order, QStringList({"C", "A", "E", "D", "B"}));
}

TEST(CourseFolderRecords, WrongKindsFail)
{
    // Both the container and its elements are checked: path fails as plain text and also as a list
    // holding a number.
    const char *rows[] = {
        R"({"pdfs":[{"title":"no id"}]})",
        R"({"path":[1]})",
        R"({"path":"Maths"})",
        R"({"folders":[{"videos":"3"}]})",
    };
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        EXPECT_THROW(CourseFolderData::fromJson(parse(row)), json::JsonTypeError);
    }
    // A fractional video count is still a number and is accepted, while the text "3" above is
    // refused.
    EXPECT_NO_THROW(CourseFolderData::fromJson(parse(R"({"folders":[{"name":"A","videos":2.7}]})")));
}

TEST(CourseSearchRecords, TotalsAndMoreFlagsInTheirForms)
{
    // Totals arrive under three key spellings and the more flags under two. An object gives values
    // per section (3.9 ebooks reads as 3), while a bare number or a bare true applies to classes
    // alone. A bare value of another kind, such as "many" or "yes", gives zeros or no flags and
    // does not throw.
    const struct {
        const char *json;
        qint64 classes, ebooks, tests;
        bool moreClasses, moreEbooks;
    } rows[] = {
        {R"({"totalCount":{"classes":2,"ebooks":3.9},"hasMore":{"ebooks":true}})", 2, 3, 0, false, true},
        {R"({"total_count":7,"has_more":true})", 7, 0, 0, true, false},
        {R"({"total":{"tests":1},"hasMore":"yes"})", 0, 0, 1, false, false},
        {R"({"totalCount":"many"})", 0, 0, 0, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.json);
        const CourseSearchData data = CourseSearchData::fromJson(parse(row.json));
        // Totals are set even when the sent value was unreadable, as in the "many" row.
        ASSERT_TRUE(data.totalCount);
        EXPECT_EQ(data.totalCount->classes, row.classes);
        EXPECT_EQ(data.totalCount->ebooks, row.ebooks);
        EXPECT_EQ(data.totalCount->tests, row.tests);
        // Missing flags are taken as nothing more to load, so a row need not say whether the key
        // was absent.
        const CourseSearchHasMore more = data.hasMore.value_or(CourseSearchHasMore{});
        EXPECT_EQ(more.classes, row.moreClasses);
        EXPECT_EQ(more.ebooks, row.moreEbooks);
    }
    // Leniency ends inside the object form: totalCount as "many" passes above, but "classes":"2"
    // within a totalCount object fails, and so does a 1 where a more flag must be true or false.
    const char *failing[] = {
        R"({"state":"200"})",
        R"({"state":200,"msg":3})",
        R"({"state":200,"data":[]})",
        R"({"state":200,"data":{"classes":[1]}})",
        R"({"state":200,"data":{"totalCount":{"classes":"2"}}})",
        R"({"state":200,"data":{"hasMore":{"classes":1}}})",
    };
    for (const char *row : failing) {
        SCOPED_TRACE(row);
        EXPECT_THROW(CourseSearchResponse::fromJson(parse(row)), json::JsonTypeError);
    }
}

} // namespace course_records_test
