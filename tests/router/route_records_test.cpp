/*
 * Checks the route records and the page descriptions behind them: how records compare, hash and
 * print, and how a page turns route data into a screen name and a property map. The builder tests
 * take two ways in, path parameters alone or a record carrying its arguments, and both end in
 * PageInfo::build(). Its result has an ok flag that the tests read before trusting the properties.
 * The last test goes the other way, from a property map back to a record.
 */
#include "core/router/app_router.gr.h"

#include <gtest/gtest.h>

namespace {
// Leaves the argument slot of RouteData empty, so a builder has nothing but path parameters and
// its own defaults to work from. Pages that need an argument record must refuse this.
BuiltPage buildFromPath(const PageInfo &page, QHash<QString, QString> params)
{
    return page.build(RouteData{page.name, {}, {}, std::move(params)});
}
// The name comes from the page and the arguments from the record, so a test can pair a page with
// another route's record and see it refused.
BuiltPage buildFromRecord(const PageInfo &page, const PageRouteInfo &record)
{
    return page.build(RouteData{page.name, {}, record.sharedArgs(), record.rawPathParams()});
}
} // namespace

TEST(RouteRecords, FamilyCountsAndNames)
{
    const auto &pages = route_pages::all();
    ASSERT_EQ(pages.size(), 124);
    int plain = 0, fallback = 0, required = 0, declared = 0;
    for (const PageInfo *page : pages) {
        // Declared-only pages are counted first, whatever their kind, so the four counters never
        // overlap: 17 + 46 + 61 = 124.
        if (page->declaredOnly) ++declared;
        else if (page->kind == BuilderKind::noArguments) ++plain;
        else if (page->kind == BuilderKind::fallback) ++fallback;
        else ++required;
        // This compares pointers, so the lookup must return the very same page object. Two pages
        // sharing a name would fail here for one of them.
        EXPECT_EQ(route_pages::byName(page->name), page);
    }
    EXPECT_EQ(declared, 17);
    // 49 without arguments: 46 plain and the three with an empty argument record.
    EXPECT_EQ(plain, 46);
    EXPECT_EQ(fallback + required, 58 + 3);
    EXPECT_EQ(NewBatchDetailsRoute({.courseId = QStringLiteral("c")}).routeName(), QStringLiteral("NewBatchDetailsRoute"));
}

TEST(RouteRecords, EqualityHashAndTextForm)
{
    const NewBatchDetailsRouteArgs a{.courseId = QStringLiteral("c42"), .courseName = QStringLiteral("ssc"), .initialTabIndex = 1};
    const NewBatchDetailsRouteArgs b{.courseId = QStringLiteral("c42"), .courseName = QStringLiteral("ssc"), .initialTabIndex = 1};
    // Leaves initialTabIndex unset, which must differ from 1 and print as null.
    const NewBatchDetailsRouteArgs c{.courseId = QStringLiteral("c42"), .courseName = QStringLiteral("ssc")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    EXPECT_EQ(RouteArgsTraits<NewBatchDetailsRouteArgs>::toString(c),
              QStringLiteral("NewBatchDetailsRouteArgs{courseId: c42, courseName: ssc, initialTabIndex: null}"));
    EXPECT_EQ(NewBatchDetailsRoute(a), NewBatchDetailsRoute(b));

    // Lists compare element by element, whatever list object holds them.
    const QStringList exams{QStringLiteral("SSC CGL"), QStringLiteral("CHSL")};
    ExamPickerRouteArgs first{.preselected = exams};
    // A separately built list with the same texts, so equality and hash cannot depend on shared
    // storage.
    ExamPickerRouteArgs second{.preselected = QStringList{QStringLiteral("SSC CGL"), QStringLiteral("CHSL")}};
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(RouteArgsTraits<ExamPickerRouteArgs>::toString(first),
              QStringLiteral("ExamPickerRouteArgs{editing: false, preselected: [SSC CGL, CHSL]}"));

    // Argument records of different types are never equal.
    const PageRouteInfo saved = SavedQuestionRoute(SavedQuestionRouteArgs{});
    const PageRouteInfo reported = ReportedQuestionRoute(ReportedQuestionRouteArgs{});
    // Both records are built from default arguments, so the type is what has to tell them apart.
    EXPECT_FALSE(saved.args()->equals(*reported.args()));

    EXPECT_EQ(MainRouteNewArgs{}, MainRouteNewArgs{});
    EXPECT_EQ(RouteArgsTraits<PracticeTestsRouteArgs>::toString({.view = PracticeTestsView::sectional}),
              QStringLiteral("PracticeTestsRouteArgs{view: PracticeTestsView.sectional}"));
}

TEST(RouteRecords, TabSwitchingCallbacksTakeNoPartInEquality)
{
    BoolNotifier reset;
    IntNotifier tab;
    // Each record gets its own lambda for switchParentTabs, while the two notifier pointers are
    // the same in both. Equal records must also hash equally, or a hash lookup with one would miss
    // the other.
    const HomeRouteArgs one{.switchParentTabs = [](int) {}, .resetToMainTab = &reset, .onTabChanged = &tab};
    const HomeRouteArgs two{.switchParentTabs = [](int) {}, .resetToMainTab = &reset, .onTabChanged = &tab};
    EXPECT_EQ(one, two);
    EXPECT_EQ(qHash(one), qHash(two));

    // One callback object is copied into both records below. Copies count as the same callback,
    // whereas a lambda written anew is a different one even with the same empty body.
    const RouteCallback<QVariant> onUnread([](QVariant) {});
    const AppNotificationListRouteArgs same1{.userId = QStringLiteral("u1"), .onUnread = onUnread};
    const AppNotificationListRouteArgs same2{.userId = QStringLiteral("u1"), .onUnread = onUnread};
    const AppNotificationListRouteArgs other{.userId = QStringLiteral("u1"), .onUnread = [](QVariant) {}};
    EXPECT_EQ(same1, same2);
    EXPECT_NE(same1, other);

    // The same member function bound to the same object is the same callback.
    struct Holder {
        void unread(QVariant) {}
    } holder, another;
    const auto bound1 = RouteCallback<QVariant>::bind(&holder, &Holder::unread);
    const auto bound2 = RouteCallback<QVariant>::bind(&holder, &Holder::unread);
    // The same member function on another object is a different callback, since a call would reach
    // a different receiver.
    const auto bound3 = RouteCallback<QVariant>::bind(&another, &Holder::unread);
    EXPECT_EQ(bound1, bound2);
    EXPECT_NE(bound1, bound3);
}

TEST(RouteRecords, PageBuildersByKind)
{
    // From path parameters.
    BuiltPage batch = buildFromPath(NewBatchDetailsRoute::page, {{QStringLiteral("courseId"), QStringLiteral("c42")},
                                                                  {QStringLiteral("courseName"), QStringLiteral("ssc")}});
    // Stops the test when the build failed, because the property checks below would then say
    // nothing useful.
    ASSERT_TRUE(batch.ok);
    EXPECT_EQ(batch.screen, QStringLiteral("NewBatchDetailsPage"));
    EXPECT_EQ(batch.properties.value(QStringLiteral("courseId")), QStringLiteral("c42"));
    EXPECT_EQ(batch.properties.value(QStringLiteral("courseName")), QStringLiteral("ssc"));
    // An optional argument that was not given reads as an invalid QVariant. QVariantMap::value()
    // returns the same for a missing key, so this check accepts either form.
    EXPECT_FALSE(batch.properties.value(QStringLiteral("initialTabIndex")).isValid());

    BuiltPage shared = buildFromPath(SharedContentRoute::page, {{QStringLiteral("channelId"), QStringLiteral("ch7")}});
    ASSERT_TRUE(shared.ok);
    EXPECT_EQ(shared.properties.value(QStringLiteral("channelId")), QStringLiteral("ch7"));
    // Arguments with a default arrive as real values, here false and 0, while the optional ones
    // below stay invalid. A screen can therefore tell "not given" from "zero".
    EXPECT_EQ(shared.properties.value(QStringLiteral("isMuted")), false);
    EXPECT_EQ(shared.properties.value(QStringLiteral("subscriberCount")), 0);
    for (const char *absent : {"channelName", "channelAvatarUrl", "mutedUntil"})
        EXPECT_FALSE(shared.properties.value(QString::fromLatin1(absent)).isValid()) << absent;

    BuiltPage daily = buildFromPath(DailyChatRoute::page, {});
    ASSERT_TRUE(daily.ok);
    EXPECT_FALSE(daily.properties.value(QStringLiteral("initialChannelId")).isValid());

    // Defaults.
    BuiltPage practice = buildFromPath(StandalonePracticeRoute::page, {});
    EXPECT_EQ(practice.properties.value(QStringLiteral("title")), QStringLiteral("Practice"));
    EXPECT_EQ(practice.properties.value(QStringLiteral("initialIndex")), 0);
    // The starting index is a default of each page: these two open at 1, the practice page above
    // at 0.
    EXPECT_EQ(buildFromPath(StandaloneCourseRoute::page, {}).properties.value(QStringLiteral("initialIndex")), 1);
    EXPECT_EQ(buildFromPath(CourseNestedHomeRoute::page, {}).properties.value(QStringLiteral("initialIndex")), 1);
    EXPECT_TRUE(buildFromPath(MainRouteNew::page, {}).ok);
    EXPECT_TRUE(buildFromPath(HelpRoute::page, {}).ok);

    // Required arguments: nothing without the record's own argument record.
    EXPECT_FALSE(buildFromPath(VideoPlayerRoute::page, {}).ok);
    // An argument record is present here but belongs to another route. The builder has to check
    // its type, not merely that there is one.
    EXPECT_FALSE(buildFromRecord(VideoPlayerRoute::page, PdfViewRoute({.pdfUrl = QStringLiteral("u")})).ok);
    EXPECT_FALSE(buildFromPath(OtpVerifyRoute::page, {}).ok);
    // HomeRoute needs its record too: the tab-switching callback and notifiers it carries cannot
    // be written in a path.
    EXPECT_FALSE(buildFromPath(HomeRoute::page, {}).ok);

    const VideoPlayerRoute video({.className = QStringLiteral("Algebra"), .classId = QStringLiteral("k1"),
                                  .videoUrl = QStringLiteral("https://v/x.m3u8"), .isLive = true,
                                  .practiceBatchId = QStringLiteral("pb"), .topicName = QStringLiteral("t")});
    // The same page that refused a path and a foreign record now builds, because the record
    // carries its own argument type.
    BuiltPage player = buildFromRecord(VideoPlayerRoute::page, video);
    ASSERT_TRUE(player.ok);
    EXPECT_EQ(player.properties.value(QStringLiteral("isLive")), true);
    EXPECT_EQ(player.properties.value(QStringLiteral("className")), QStringLiteral("Algebra"));
    // The study-plan batch is the rating parent of a class without a course.
    EXPECT_EQ(player.properties.value(QStringLiteral("practiceBatchId")), QStringLiteral("pb"));
    // Values the record carries that the screen does not take.
    for (const char *kept : {"practiceBatchClassId", "topicName"})
        EXPECT_FALSE(player.properties.contains(QString::fromLatin1(kept))) << kept;
    const BuiltPage pdf = buildFromRecord(PdfViewRoute::page, PdfViewRoute({.pdfUrl = QStringLiteral("u")}));
    // Uses contains() and not value(), so the key itself must be missing. An invalid value stored
    // under it would fail.
    EXPECT_FALSE(pdf.properties.contains(QStringLiteral("practiceBatchId")));
    EXPECT_EQ(pdf.properties.value(QStringLiteral("allowOfflineDownload")), true);
    EXPECT_EQ(pdf.properties.value(QStringLiteral("courseLabel")), QString());
}

TEST(RouteRecords, CourseListViewModelIsHandedOnOnlyWhenGiven)
{
    EXPECT_FALSE(buildFromPath(AllCoursesRoute::page, {}).properties.value(QStringLiteral("courseViewModel")).isValid());
    // A plain QObject is enough, as the test compares its address and never uses it as a view
    // model. It is declared before the records so that it outlives them.
    QObject model;
    const AllCoursesRouteArgs args{.courseViewModel = ObjectRef<CourseListViewModel>::fromObject(&model)};
    const BuiltPage built = buildFromRecord(AllCoursesRoute::page, AllCoursesRoute(args));
    // The same object must come out of the property map, not a copy or a wrapper.
    EXPECT_EQ(built.properties.value(QStringLiteral("courseViewModel")).value<QObject *>(), &model);
}

TEST(RouteRecords, RecordsFromPropertyMaps)
{
    // Looks the page up by name and builds a record from loosely typed values, the way in for
    // callers that hold a property map and no C++ argument type.
    const auto made = route_pages::byName(QStringLiteral("NewBatchDetailsRoute"))
                          ->fromProperties({{QStringLiteral("courseId"), QStringLiteral("c1")},
                                            {QStringLiteral("initialTabIndex"), 2}},
                                           {});
    ASSERT_TRUE(made.has_value());
    // argsAs() gives a pointer to the typed arguments. The parentheses around the expected record
    // keep the commas inside its braces from splitting the macro's arguments.
    EXPECT_EQ(*made->argsAs<NewBatchDetailsRouteArgs>(),
              (NewBatchDetailsRouteArgs{.courseId = QStringLiteral("c1"), .initialTabIndex = 2}));
    // courseId is required, so an empty map gives no record at all rather than one with a blank
    // id.
    EXPECT_FALSE(route_pages::byName(QStringLiteral("NewBatchDetailsRoute"))->fromProperties({}, {}).has_value());
    // An enum argument arrives as the text of its name and must come out as the enum value.
    const auto tests = route_pages::byName(QStringLiteral("PracticeTestsRoute"))
                           ->fromProperties({{QStringLiteral("view"), QStringLiteral("sectional")}}, {});
    ASSERT_TRUE(tests.has_value());
    EXPECT_EQ(tests->argsAs<PracticeTestsRouteArgs>()->view, PracticeTestsView::sectional);
}
