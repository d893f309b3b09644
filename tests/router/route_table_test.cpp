/*
 * Checks the route table as plain data, with no router running. Paths go through
 * route_table::match(), which follows redirects and returns the matched entries from outermost to
 * innermost, their parameters and the final path. Further tests pin the table's size and order,
 * and the reverse step, in which location() writes a path from an entry and its parameters.
 */
#include "core/router/app_router.gr.h"
#include "core/router/route_table.h"

#include <gtest/gtest.h>

namespace {

// One path and all that its match must give. The resolved path has no query:
// "/practice-batches?page=2" ends as "/practice-batches".
struct PathCase {
    const char *path;
    QStringList chain;                       // matched entries, outermost first
    QHash<QString, QString> params;          // every matched parameter
    const char *resolved;                    // the path after redirects
};

// Flattens a match to its entry names, so that a nested match can be compared in one step and a
// failure prints readable names.
QStringList chainOf(const RouteMatch &match)
{
    QStringList names;
    for (const MatchedLevel &level : match.levels) names.append(level.def->name());
    return names;
}

QString s(const char *text) { return QString::fromUtf8(text); }

} // namespace

TEST(RouteTable, ExamplePathsOpenTheirEntries)
{
    // Redirects keep their parameters: "/courses/ssc-cgl/c42" captures a name and an id, which
    // fill "/batches/ssc-cgl/c42". Some parents open a child when the path stops at them, as
    // "/downloads" opens the videos tab, but "/main" matches the shell alone. One screen may also
    // sit under several paths, as ShortsRoute does under "/bytes" and "/main/shorts".
    const QList<PathCase> cases{
        {"/user/batches/ssc-cgl/c42", {s("NewBatchDetailsRoute")},
         {{s("courseName"), s("ssc-cgl")}, {s("courseId"), s("c42")}}, "/batches/ssc-cgl/c42"},
        {"/courses/ssc-cgl/c42", {s("NewBatchDetailsRoute")},
         {{s("courseName"), s("ssc-cgl")}, {s("courseId"), s("c42")}}, "/batches/ssc-cgl/c42"},
        {"/batches/ssc/c42", {s("NewBatchDetailsRoute")},
         {{s("courseName"), s("ssc")}, {s("courseId"), s("c42")}}, "/batches/ssc/c42"},
        {"/library", {s("StandaloneLearnRoute")}, {}, "/standalone-learn"},
        {"/blog", {s("UpdatesRoute")}, {}, "/updates"},
        {"/practice-batch", {s("PracticeBatchListRoute")}, {}, "/practice-batches"},
        {"/practice-batches?page=2", {s("PracticeBatchListRoute")}, {}, "/practice-batches"},
        {"/downloads", {s("DownloadsRoute"), s("DownloadedVideosRoute")}, {}, "/downloads"},
        {"/downloads/pdfs", {s("DownloadsRoute"), s("DownloadedPDFRoute")}, {}, "/downloads/pdfs"},
        {"/standalone-practice", {s("StandalonePracticeRoute"), s("MyPracticeRoute")}, {}, "/standalone-practice"},
        {"/standalone-course", {s("StandaloneCourseRoute"), s("MyCoursesRoute")}, {}, "/standalone-course"},
        {"/broadcast/c1", {s("StandaloneDailyChatRoute")}, {{s("channelId"), s("c1")}}, "/standalone-daily/c1"},
        {"/broadcast/c1/m9", {s("StandaloneDailyChatRoute")},
         {{s("channelId"), s("c1")}, {s("initialMessageId"), s("m9")}}, "/standalone-daily/c1/m9"},
        {"/standalone-daily", {s("StandaloneDailyChatRoute")}, {}, "/standalone-daily"},
        {"/shared-content/ch7", {s("SharedContentRoute")}, {{s("channelId"), s("ch7")}}, "/shared-content/ch7"},
        {"/", {s("SplashRoute")}, {}, "/"},
        {"/main", {s("MainRouteNew")}, {}, "/main"},
        {"/main/home", {s("MainRouteNew"), s("HomeRoute"), s("NestedHomeRoute")}, {}, "/main/home"},
        {"/main/home/course",
         {s("MainRouteNew"), s("HomeRoute"), s("CourseNestedHomeRoute"), s("MyCoursesRoute")}, {}, "/main/home/course"},
        {"/main/courses/free", {s("MainRouteNew"), s("StandaloneCourseRoute"), s("FreeCoursesRoute")}, {},
         "/main/courses/free"},
        {"/main/shorts", {s("MainRouteNew"), s("ShortsRoute")}, {}, "/main/shorts"},
        {"/focus-mode/apps", {s("FocusAppPickerRoute")}, {}, "/focus-mode/apps"},
        {"/bytes", {s("ShortsRoute")}, {}, "/bytes"},
        {"/video-player", {s("VideoPlayerRoute")}, {}, "/video-player"},
    };
    for (const PathCase &c : cases) {
        // Adds the path to the message of any failure in this round, since the checks below look
        // alike for each case.
        SCOPED_TRACE(c.path);
        const auto match = route_table::match(route_table::routes(), s(c.path));
        // A path without a match ends the whole test here, because the lines below read the match.
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(chainOf(*match), c.chain);
        EXPECT_EQ(match->allParams(), c.params);
        EXPECT_EQ(match->path, s(c.resolved));
    }
}

TEST(RouteTable, PathsWithoutAnEntryMatchNothing)
{
    // A match must use up the whole path. "/downloads/x" fails although "/downloads" alone opens,
    // and "/standalone-daily/a/b/c" has one segment more than its two parameters can take. A
    // missing parameter fails as well: "/batches/only-name" lacks the id, and "/broadcast" finds
    // nothing even though "/standalone-daily" opens without a channel.
    for (const char *path : {"/nothing", "/Shorts", "/batches/only-name", "/main/nowhere", "/downloads/x",
                             "/shared-content", "/broadcast", "/standalone-daily/a/b/c", "/debug"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(route_table::match(route_table::routes(), s(path)).has_value());
    }
}

TEST(RouteTable, HasTheEntriesInOrder)
{
    const QList<RouteDef> &table = route_table::routes();
    // Asserted and not just expected, because the fixed positions read below, up to 105, need all
    // 106 entries.
    ASSERT_EQ(table.size(), 106);
    EXPECT_EQ(std::count_if(table.cbegin(), table.cend(), [](const RouteDef &d) { return d.isRedirect(); }), 7);
    // An entry may have no page, so the pointer is tested before declaredOnly is read. The 17
    // agree with the declared-only pages counted in the route record tests.
    EXPECT_EQ(std::count_if(table.cbegin(), table.cend(),
                            [](const RouteDef &d) { return d.page && d.page->declaredOnly; }),
              17);
    EXPECT_EQ(table.at(0).path, s("/user/batches/:courseName/:courseId"));
    EXPECT_EQ(table.at(5).name(), s("SplashRoute"));
    EXPECT_TRUE(table.at(5).initial);
    EXPECT_EQ(table.at(105).path, s("/shared-content/:channelId"));

    // Only the shell and the phone-number screen fade in.
    QStringList fading;
    for (const RouteDef &def : table)
        if (def.fades()) fading.append(def.name());
    EXPECT_EQ(fading, (QStringList{s("MainRouteNew"), s("PhoneNumberRoute")}));

    // The entry is found by route name, so this check does not depend on the shell's position in
    // the table.
    const RouteDef *shell = route_table::topLevelEntry(table, s("MainRouteNew"));
    ASSERT_NE(shell, nullptr);
    QStringList tabs;
    for (const RouteDef &child : shell->children) tabs.append(child.path);
    EXPECT_EQ(tabs, (QStringList{s("home"), s("shorts"), s("downloads"), s("courses"), s("search"), s("profile")}));
    // No tab is marked initial, which fits "/main" matching the shell without a child.
    EXPECT_TRUE(std::none_of(shell->children.cbegin(), shell->children.cend(),
                             [](const RouteDef &d) { return d.initial; }));
    EXPECT_TRUE(route_table::topLevelEntry(table, s("NewBatchDetailsRoute"))->keyedByPath);
}

TEST(RouteTable, LocationOfARecordFillsItsPathParameters)
{
    const RouteDef *batch = route_table::topLevelEntry(route_table::routes(), s("NewBatchDetailsRoute"));
    // The record names courseId first while the path puts courseName first, so the values must be
    // placed by name and not by order.
    const NewBatchDetailsRoute record({.courseId = QStringLiteral("c42"), .courseName = QStringLiteral("ssc")});
    EXPECT_EQ(route_table::location(*batch, record.rawPathParams()), s("/batches/ssc/c42"));
    const RouteDef *daily = route_table::topLevelEntry(route_table::routes(), s("StandaloneDailyChatRoute"));
    // initialMessageId is not given, so its segment is left off and no empty one or placeholder
    // stays in the path.
    EXPECT_EQ(route_table::location(*daily, {{s("channelId"), s("c1")}}), s("/standalone-daily/c1"));
}
