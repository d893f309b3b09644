// The catalogue records read by the shared course rules: required keys,
// defaults, type failures, and the display rules of a teacher row.
#include "response/course_catalogue/catalogue_records.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace catalogue_records_test {

// Text that does not parse gives an empty object, so a slip in a test's JSON reads as a record
// with no keys.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Turns a type failure into false, so that one table can hold both outcomes. Any other exception
// passes through and fails the test.
bool readsCourse(const char *text)
{
    try {
        HomeCourseData::fromJson(parse(text));
        return true;
    } catch (const json::JsonTypeError &) {
        return false;
    }
}

TEST(HomeCourseRecord, MinimalCourseTakesItsDefaults)
{
    // The id and the title are all a course needs. Two of the flags default to true, so leaving
    // them out is not the same as sending false.
    const HomeCourseData c = HomeCourseData::fromJson(parse(R"({"id":"c1","title":"T"})"));
    EXPECT_EQ(c.freeAccess, "open");
    EXPECT_EQ(c.pillTag, "Foundation Batch");
    EXPECT_TRUE(c.isTimeTable);
    EXPECT_TRUE(c.isYoutubeRedirect);
    EXPECT_EQ(c.progressPercentage, 0);
    EXPECT_TRUE(c.faculties.isEmpty());
    EXPECT_TRUE(c.tags.isEmpty());
    EXPECT_FALSE(c.isPaid);
    EXPECT_FALSE(c.isExpanded);
    EXPECT_FALSE(c.banner.has_value());
}

TEST(HomeCourseRecord, ReadingRulesTable)
{
    struct Case { const char *json; bool reads; };
    // The refused rows are a missing id, a title and an id that are numbers, a percentage in
    // quotes, an unreadable date, a description list holding a number, and a flag given as text.
    // The last row shows that null counts as a missing key.
    const Case cases[] = {
        {R"({"title":"T"})", false},
        {R"({"id":"c","title":3})", false},
        {R"({"id":5,"title":"T"})", false},
        {R"({"id":"c","title":"T","progress_percentage":"57"})", false},
        {R"({"id":"c","title":"T","start_date":"not a date"})", false},
        {R"({"id":"c","title":"T","description":["a",2]})", false},
        {R"({"id":"c","title":"T","isFree":"yes"})", false},
        {R"({"id":"c","title":"T","isFree":null,"banner":null})", true},
    };
    for (const Case &c : cases) EXPECT_EQ(readsCourse(c.json), c.reads) << c.json;

    // Fractions are cut towards zero and not rounded or floored: 57.9 gives 57, and -3.5 gives -3
    // where flooring would give -4.
    const HomeCourseData truncatedCourse =
        HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","progress_percentage":57.9,"daysLeft":-3.5})"));
    EXPECT_EQ(truncatedCourse.progressPercentage, 57);
    EXPECT_EQ(truncatedCourse.daysLeft, -3);
}

TEST(HomeCourseRecord, DerivedValues)
{
    // A link of nothing but spaces counts as no link.
    const auto blank = HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","doubtGroupLink":"   "})"));
    EXPECT_FALSE(blank.doubtGroupLink.has_value());
    // Here a number is taken as text, "42", although a numeric title or id makes the whole course
    // fail. The link alone then yields a list of one group with a fixed name.
    const auto number = HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","doubtGroupLink":42})"));
    EXPECT_EQ(number.doubtGroupLink, "42");
    EXPECT_EQ(number.doubtGroupList().size(), 1);
    EXPECT_EQ(number.doubtGroupList().first().name, "Doubt Group");
    // A groups list that is present wins even when it is empty; the link serves only when the list
    // is missing.
    const auto emptyGroups =
        HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","doubtGroups":[],"doubtGroupLink":"x"})"));
    EXPECT_TRUE(emptyGroups.doubtGroupList().isEmpty());

    // A free course either needs enrolling or opens directly, never both in these cases. With
    // freeAccess left out it takes the default "open", so the second course opens directly.
    const auto enroll = HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","isFree":true,"freeAccess":"enroll"})"));
    EXPECT_TRUE(enroll.needsEnroll());
    EXPECT_FALSE(enroll.hasFreeAccess());
    const auto open = HomeCourseData::fromJson(parse(R"({"id":"c","title":"T","isFree":true})"));
    EXPECT_FALSE(open.needsEnroll());
    EXPECT_TRUE(open.hasFreeAccess());

    // A null label means that no label is expected. A bare number gets " yrs" added, a text that
    // has its unit already keeps it as written, and "seven years", which has no digit, gives
    // nothing.
    struct Exp { const char *in; const char *label; };
    for (const Exp &e : {Exp{"7", "7 yrs teaching"}, Exp{"7 Years", "7 Years teaching"}, Exp{"10+ yrs", "10+ yrs teaching"},
                         Exp{"seven years", nullptr}}) {
        FacultyDetails f;
        f.experience = QString::fromUtf8(e.in);
        if (e.label) EXPECT_EQ(f.experienceLabel(), QString::fromUtf8(e.label)) << e.in;
        else EXPECT_FALSE(f.experienceLabel().has_value()) << e.in;
    }
}

TEST(CatalogueRecords, EnvelopesAndFolders)
{
    EXPECT_THROW(FilteredCourseListResponse::fromJson(parse(R"({"state":200,"data":{}})")), json::JsonTypeError);
    // The paging block has three of its counts but no limit, which the filter answer requires. The
    // next answer shows that the block itself may be left out.
    EXPECT_THROW(FilteredCourseListResponse::fromJson(
                     parse(R"({"state":200,"message":"","data":{"pagination":{"totalCourses":1,"currentPage":1,"totalPages":1}}})")),
                 json::JsonTypeError);
    const auto answer = FilteredCourseListResponse::fromJson(
        parse(R"({"state":200,"message":"","data":{"groups":[{"id":"g","categories":[{"coursesCount":12.9}]},{"id":"h"}]}})"));
    // Courses that were not sent stay without a value, while a group without categories gets an
    // empty list.
    EXPECT_FALSE(answer.data.courses.has_value());
    ASSERT_EQ(answer.data.groups->size(), 2);
    EXPECT_EQ(answer.data.groups->at(0).categories.first().coursesCount, 12);
    EXPECT_TRUE(answer.data.groups->at(1).categories.isEmpty());

    // An empty name is passed over in favour of the title, and with neither the result is an empty
    // text.
    EXPECT_EQ(CatalogueFolderData::fromJson(parse(R"({"name":"","title":"Maths"})")).displayName(), "Maths");
    EXPECT_EQ(CatalogueFolderData::fromJson(parse(R"({})")).displayName(), "");
    EXPECT_THROW(CatalogueFolderData::fromJson(parse(R"({"createdAt":"yesterday"})")), json::JsonTypeError);
    EXPECT_TRUE(CatalogueFolderCourse::fromJson(parse(R"({"isFree":true,"freeAccess":"enroll"})")).needsEnroll());
    EXPECT_FALSE(CatalogueFolderCourse::fromJson(parse(R"({"isFree":true})")).needsEnroll());
    EXPECT_THROW(CatalogueTeacher::fromJson(parse(R"({"name":5})")), json::JsonTypeError);
}

TEST(CatalogueRecords, TopPicksAnswer)
{
    // A paging block without its limit is accepted here, unlike the filter answer's.
    const auto picks = CourseSearchListResponse::fromJson(
        parse(R"({"state":200,"data":{"courses":[{"id":"c1","title":"T"}],"pagination":{"totalCourses":1}}})"));
    EXPECT_EQ(picks.state, 200);
    ASSERT_TRUE(picks.data && picks.data->courses);
    ASSERT_EQ(picks.data->courses->size(), 1);
    EXPECT_EQ(picks.data->courses->first().id, "c1");
    // Missing data and data without courses are two different results, so callers have to check
    // both levels before reading the list.
    EXPECT_FALSE(CourseSearchListResponse::fromJson(parse(R"({"state":200})")).data.has_value());
    EXPECT_FALSE(CourseSearchListResponse::fromJson(parse(R"({"state":200,"data":{}})")).data->courses.has_value());
    // An empty answer does not throw; its state of 0 is what sets it apart from a good one.
    const auto refused = CourseSearchListResponse::fromJson(parse(R"({})"));
    EXPECT_EQ(refused.state, 0);
    EXPECT_EQ(refused.msg, "");
    // Each text has one value of the wrong kind: a limit in quotes, a list for the paging block, a
    // state in quotes and a numeric message.
    for (const char *bad : {R"({"state":200,"data":{"pagination":{"limit":"20"}}})", R"({"state":200,"data":{"pagination":[]}})",
                            R"({"state":"200"})", R"({"msg":5})"})
        EXPECT_THROW(CourseSearchListResponse::fromJson(parse(bad)), json::JsonTypeError) << bad;
}

TEST(TeacherDisplay, CountsReviewsAndExperience)
{
    struct Count { qint64 n; const char *text; };
    // Below 1000 the number stands as it is. Above that it is divided by 1000 and rounded, with no
    // ".0" shown: 1540 gives 1.5k, and 99999 is 99.999 and so gives 100k. There is no step for
    // millions, so 1234567 gives 1235k.
    for (const Count &c : {Count{999, "999"}, Count{1000, "1k"}, Count{1540, "1.5k"}, Count{99999, "100k"},
                           Count{1234567, "1235k"}})
        EXPECT_EQ(teacher_display::compactCount(c.n), QString::fromUtf8(c.text)) << c.n;
    EXPECT_EQ(teacher_display::reviewLine(4.0, 1), "(1 review)");
    EXPECT_EQ(teacher_display::reviewLine(4.0, 2500), "(2.5k reviews)");
    // Without a rating the count of 12 is ignored. With a rating but no count the line is empty.
    EXPECT_EQ(teacher_display::reviewLine(std::nullopt, 12), "No ratings yet");
    EXPECT_EQ(teacher_display::reviewLine(3.0, std::nullopt), "");
    // Dashes and spaces alone count as no experience given.
    EXPECT_FALSE(teacher_display::experienceLine(QStringLiteral(" - -  ")).has_value());
    EXPECT_EQ(teacher_display::experienceLine(QStringLiteral(" 5+ years ")), "5+ years");
}

TEST(TeacherDisplay, StarsRatingTextDescriptionAndRateLabel)
{
    struct Stars { std::optional<double> rating; const char *text; const char *stars; };
    // The whole part gives the full stars and the rest decides the next one: 0.6 makes it half,
    // 0.4 leaves it an outline. The text is rounded to one decimal, so 3.66 reads 3.7. No rating
    // gives five faded stars, which keeps it apart from a real 0.0 with five outlines.
    for (const Stars &c : {Stars{3.6, "3.6", "full full full half outline"}, Stars{3.4, "3.4", "full full full outline outline"},
                           Stars{0.0, "0.0", "outline outline outline outline outline"}, Stars{4.0, "4.0", "full full full full outline"},
                           Stars{3.66, "3.7", "full full full half outline"},
                           Stars{std::nullopt, "", "faded faded faded faded faded"}}) {
        EXPECT_EQ(teacher_display::ratingText(c.rating), QString::fromUtf8(c.text));
        EXPECT_EQ(teacher_display::stars(c.rating).join(' '), QString::fromUtf8(c.stars)) << c.text;
    }

    struct Description { const char *description; std::optional<QString> subject; bool shown; };
    // A description is hidden when it is blank or only repeats the subject, compared without outer
    // spaces and letter case. With no subject to compare, "Maths" is shown.
    for (const Description &d : {Description{"  maths ", QStringLiteral("Maths"), false}, Description{"   ", std::nullopt, false},
                                 Description{"Teaches maths", QStringLiteral("Maths"), true}, Description{"Maths", std::nullopt, true}})
        EXPECT_EQ(teacher_display::showsDescription(QString::fromUtf8(d.description), d.subject), d.shown) << d.description;

    // Without a rating the comment is left out, even though one is passed.
    EXPECT_EQ(teacher_display::rateButtonLabel(std::nullopt, QStringLiteral("x")), "Rate this teacher");
    // A comment of spaces adds nothing to the label; a real one is trimmed before it goes in.
    EXPECT_EQ(teacher_display::rateButtonLabel(4, QStringLiteral("  ")), "Your rating: 4 of 5. Change");
    EXPECT_EQ(teacher_display::rateButtonLabel(5, QStringLiteral(" Clear notes ")),
              "Your rating: 5 of 5. Your comment: Clear notes. Change");
}

} // namespace catalogue_records_test
