// The two course sheets opened on the real course page in the whole program
// against the sample service: the search finds classes with their progress
// and tests with their chips, a test starts through the zone check, and the
// recent-classes sheet reloads its rows in place when the student comes back
// from a class. Each sheet is grabbed narrow and wide, light and dark, under
// build/…/grabs/course_sheets.
#include "core/router/app_router.gr.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/program_fixture.h"
#include "support/search_clear.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_recent_classes_sheet.h"
#include "view_model/course_search_sheet.h"
#include "view_model/test_series_view_model.h"

#include <QDir>
#include <QJsonDocument>

namespace course_sheets_road_test {

// This id is part of the request paths checked below, so it has to name a course that the sample
// service knows.
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

// Runs the program with a stored session and opens the course page by its route. The view models
// reached through `getInstance()` outlive a single test, which is why they are reset around each
// one.
class CourseSheetsRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Clears the shared test-series state, so a test started earlier in the same process
        // cannot affect this one.
        TestSeriesViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        // `grabThemes` works through light and dark, and the theme setting is shared by the
        // process, so it is put back to light for the next test.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        // Cleared after the base fixture has been taken down, so the course details are not
        // emptied under a page that is still showing them.
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
    void tap(QQuickItem *item) { tapSettled(item); }
    // A failed `ASSERT` in here leaves just this function. Callers therefore wrap the call in
    // `ASSERT_NO_FATAL_FAILURE`, without which they would go on with a null `state`.
    void openCourse()
    {
        // The session has to be stored before the program starts, so that it comes up signed in
        // and arrives at `MainRouteNew`.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        appRouter().push(NewBatchDetailsRoute({.courseId = sampleCourse, .courseName = QStringLiteral("SSC Foundation 2026")}));
        ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"), nullptr, 8000);
        ASSERT_NE(page, nullptr);
        state = page->property("state_").value<NewBatchDetailsPageState *>();
        ASSERT_NE(state, nullptr);
        // The page object exists before its data does, so the tests begin once the state reports
        // that it has loaded.
        ASSERT_TRUE(waitUntil([&] { return state->loaded(); }, 20000));
        view->resize(480, 860);
        repaint();
    }
    // A missing item gives an empty string, so a comparison fails with a readable difference
    // instead of using a null pointer.
    QString textOf(const QString &name, QQuickItem *root) const
    {
        QQuickItem *item = find(name, root, 2000);
        return item ? item->property("text").toString() : QString();
    }
    // Counts from the start of the test. To see what one action caused, take the number before it
    // and compare afterwards.
    int classTabRequests() const
    {
        return service.requestsTo("/api/courses/" + sampleCourse + "/class-tabs").size();
    }

    // Read from the page's `state_` property and not owned here. It is null until `openCourse` has
    // succeeded.
    NewBatchDetailsPageState *state = nullptr;
};

TEST_F(CourseSheetsRoad, SearchShowsProgressAndStartsATest)
{
    ASSERT_NO_FATAL_FAILURE(openCourse());
    tap(find(QStringLiteral("courseSearchButton")));
    QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    // Reads the state object from the sheet on screen, so the checks concern the instance that the
    // page itself uses.
    auto *search = sheet->property("sheetState").value<CourseSearchSheet *>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->courseId(), sampleCourse) << "the sheet searches the course on screen";
    type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
    // The longer wait covers the typing pause as well as the request, since the program runs on
    // real time here.
    QQuickItem *watched = find(QStringLiteral("searchResult_class-div-1"), sheet, 5000);
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(textOf(QStringLiteral("classWatchPercent"), watched), QStringLiteral("100%"));
    EXPECT_NE(find(QStringLiteral("sheetClassPicture"), watched), nullptr);
    EXPECT_NE(find(QStringLiteral("completedBadge"), watched), nullptr);
    QQuickItem *partly = find(QStringLiteral("searchResult_class-div-2"), sheet);
    ASSERT_NE(partly, nullptr);
    EXPECT_EQ(textOf(QStringLiteral("classWatchPercent"), partly), QStringLiteral("33%"));
    // Each class's menu offers the change that class is waiting for.
    for (const auto &[row, id, completed] : {std::tuple{watched, "class-div-1", true}, std::tuple{partly, "class-div-2", false}}) {
        // The menu button carries the class row and the course id. The finished class must report
        // `completed` as true and the one at 33% as false, because the menu chooses its change
        // from that value.
        QQuickItem *options = find(QStringLiteral("classOptions_") + QLatin1String(id), row);
        ASSERT_NE(options, nullptr) << id;
        EXPECT_EQ(options->property("row").toMap().value(QStringLiteral("completed")).toBool(), completed) << id;
        EXPECT_TRUE(options->property("row").toMap().value(QStringLiteral("canFeedback")).toBool()) << id << " has begun";
        EXPECT_EQ(options->property("courseId").toString(), sampleCourse) << id;
    }
    grabThemes(QStringLiteral("course_sheets"), QStringLiteral("search_classes"), {400, 1300});

    tap(find(QStringLiteral("searchTab_Tests"), sheet));
    QQuickItem *attempted = find(QStringLiteral("searchResult_series-ns-2"), sheet, 3000);
    ASSERT_NE(attempted, nullptr);
    EXPECT_NE(find(QStringLiteral("searchTestChip_Solution"), attempted), nullptr);
    EXPECT_NE(find(QStringLiteral("searchTestChip_Analysis"), attempted), nullptr);
    // Waits just 200 ms, as the chip is expected to be absent and a longer wait would be spent in
    // full. The two chips found above show that the row is already built.
    EXPECT_EQ(find(QStringLiteral("searchTestChip_Re-Attempt"), attempted, 200), nullptr) << "its one attempt is used";
    QQuickItem *later = find(QStringLiteral("searchResult_series-ns-live"), sheet);
    ASSERT_NE(later, nullptr);
    grabThemes(QStringLiteral("course_sheets"), QStringLiteral("search_tests"), {400, 1300});

    // A test not open yet starts nothing; an open one starts past the zone check.
    tap(later);
    // Still found in the sheet after the tap on the later test, so that tap did not lead away from
    // the page.
    QQuickItem *open = find(QStringLiteral("searchResult_series-ns-1"), sheet);
    ASSERT_NE(open, nullptr);
    tap(find(QStringLiteral("searchTestChip_Start"), open));
    // The request for the zones shows that the start goes through the zone check. The route is
    // looked at separately below, as it changes after the answer.
    EXPECT_TRUE(waitUntil([&] { return !service.requestsTo("/api/courses/" + sampleCourse + "/zones").isEmpty(); }, 20000))
        << "the zone check asks the service";
    EXPECT_TRUE(waitUntil([] { return appRouter().currentRouteName() != QStringLiteral("NewBatchDetailsRoute"); }, 20000))
        << "the test opens past the zone check";
}

// The search of each sheet clears by its button, by keyboard or pointer,
// and the sheet's query goes with the text.
TEST_F(CourseSheetsRoad, EachSheetsSearchClearsByItsButton)
{
    ASSERT_NO_FATAL_FAILURE(openCourse());
    // The button for the second sheet is used further down, so the page's content has to be ready
    // as well as its details.
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    // The clearing is also done by keyboard, and key presses need an active window to reach the
    // focused item.
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

    tap(find(QStringLiteral("courseSearchButton")));
    QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    auto *search = sheet->property("sheetState").value<CourseSearchSheet *>();
    ASSERT_NE(search, nullptr);
    // The last argument is asked whether the sheet's own query has gone too; an empty field alone
    // would not show that.
    support::walkSearchClear(view.get(), find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("searchSheetClear"), sheet,
                             [&] { return search->query().isEmpty(); });
    tap(find(QStringLiteral("searchSheetClose"), sheet));
    // The second sheet is opened from the page underneath, so the first has to be out of sight
    // before the next tap.
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("searchClassesSheet")); }));

    tap(find(QStringLiteral("classScheduleButton")));
    sheet = find(QStringLiteral("recentClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    auto *recent = sheet->property("sheetState").value<CourseRecentClassesSheet *>();
    ASSERT_NE(recent, nullptr);
    // Also waits for `busy()` to end, so the list has finished reloading after its query was
    // cleared.
    support::walkSearchClear(view.get(), find(QStringLiteral("recentSheetField"), sheet), QStringLiteral("recentSheetClear"), sheet,
                             [&] { return recent->query().isEmpty() && !recent->busy(); });
}

TEST_F(CourseSheetsRoad, RecentClassesFollowTheStudentBackFromAClass)
{
    ASSERT_NO_FATAL_FAILURE(openCourse());
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    tap(find(QStringLiteral("classScheduleButton")));
    QQuickItem *sheet = find(QStringLiteral("recentClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    auto *recent = sheet->property("sheetState").value<CourseRecentClassesSheet *>();
    ASSERT_NE(recent, nullptr);
    // The sheet opens on the classes not watched yet; the watched one is
    // behind its chip, and each chip lists only its own.
    ASSERT_NE(find(QStringLiteral("recentClass_class-hcf-live"), sheet, 5000), nullptr);
    // Looks once without waiting. That is enough because the find above has already waited for the
    // list to arrive.
    EXPECT_EQ(find(QStringLiteral("recentClass_class-div-1"), sheet, 0), nullptr);
    tap(find(QStringLiteral("recentWatch_Watched"), sheet));
    // The chip changes `watch()` and the rows follow later, so both the filter and the end of
    // loading are awaited before looking for a row.
    ASSERT_TRUE(waitUntil([&] { return recent->watch() == CourseRecentClassesSheet::watched && !recent->busy(); }, 20000));
    QQuickItem *row = find(QStringLiteral("recentClass_class-div-1"), sheet, 5000);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(find(QStringLiteral("sheetClassWatch"), row), nullptr);
    grabThemes(QStringLiteral("course_sheets"), QStringLiteral("recent_classes"), {400, 1300});

    // Taken right before leaving the page, so that `mid(before)` below holds just the requests
    // made from here on.
    const int before = classTabRequests();
    tap(find(QStringLiteral("recentClass_class-div-1"), sheet));
    // Waiting for the player's route first makes sure the page was really left; going back too
    // early would test no return at all.
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute")));
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    // Back on the page, the class statuses are refreshed and the sheet's rows
    // are read again behind the list (at least a page of them).
    ASSERT_TRUE(waitUntil([&] { return classTabRequests() > before && !recent->busy(); }, 20000));
    const auto asked = service.requestsTo("/api/courses/" + sampleCourse + "/class-tabs").mid(before);
    ASSERT_FALSE(asked.isEmpty());
    // The reload asks for 20 rows and sends no cursor, which means it reads from the start of the
    // list rather than continuing after the last row.
    EXPECT_EQ(asked.first().json().value("limit").toInt(), 20);
    EXPECT_FALSE(asked.first().json().contains("cursor"));
    // The Watched filter survives the reload: the watched class is still listed and the unwatched
    // one has not come back.
    EXPECT_NE(find(QStringLiteral("recentClass_class-div-1"), sheet, 3000), nullptr);
    EXPECT_EQ(find(QStringLiteral("recentClass_class-hcf-live"), sheet, 0), nullptr);
}

TEST_F(CourseSheetsRoad, SearchOpensAClassesPdfsAndACoursePdfAboveTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(openCourse());
    tap(find(QStringLiteral("courseSearchButton")));
    QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
    QQuickItem *hit = find(QStringLiteral("searchResult_class-div-1"), sheet, 5000);
    ASSERT_NE(hit, nullptr);
    // This button belongs to the class row and opens its PDFs, whereas a tap on the row itself is
    // a different action.
    tap(find(QStringLiteral("sheetClassPdf"), hit));
    // The class's PDFs sheet opens over the search, which stays.
    QQuickItem *pdfs = find(QStringLiteral("classPdfsSheet"), view->contentItem(), 3000);
    ASSERT_NE(pdfs, nullptr);
    EXPECT_NE(find(QStringLiteral("classPdfCard_pdf-divisibility-answers"), pdfs), nullptr);
    EXPECT_NE(find(QStringLiteral("searchClassesSheet"), view->contentItem(), 300), nullptr);
    // Looked up from the window's content, as the scrim is not taken to be inside the sheet it
    // lies behind.
    tap(find(QStringLiteral("classPdfsScrim"), view->contentItem()));
    // The state's `open` value is awaited, so the sheet is closed before the tap on the tab, which
    // the scrim could otherwise catch.
    ASSERT_TRUE(waitUntil([&] { return !state->classPdfs().value("open").toBool(); }, 20000));

    tap(find(QStringLiteral("searchTab_PDFs"), sheet));
    QQuickItem *pdfHit = find(QStringLiteral("searchResult_pdf-number-system-sheet"), sheet, 3000);
    ASSERT_NE(pdfHit, nullptr);
    tap(find(QStringLiteral("searchPdfView"), pdfHit));
    ASSERT_TRUE(waitForRoute(QStringLiteral("PdfViewRoute")));
    // Exactly one access request: the address to open comes from the service, and a single tap
    // must not ask for it twice.
    EXPECT_EQ(service.requestsTo("/api/courses/" + sampleCourse + "/pdfs/pdf-number-system-sheet/access").size(), 1);
    // The arguments of the route on top are read back to see what the viewer was given; the result
    // is null if they are of another type.
    const auto *args = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->pdfUrl, service.baseUrl() + "/files/number-system-sheet.pdf?Signature=sample");
    EXPECT_EQ(args->title, std::optional<QString>("Number system formula sheet"));
    EXPECT_FALSE(args->allowDownload) << "the hit does not say it may be downloaded";
    ASSERT_TRUE(args->accessSource);
    // The source names the kind, the course and the PDF, the same course and PDF ids as in the
    // access path checked above.
    EXPECT_EQ(*args->accessSource, (PdfAccessSource{PdfAccessKind::coursePdf, sampleCourse, "pdf-number-system-sheet"}));
    EXPECT_EQ(args->courseLabel, "SSC Foundation 2026");
}

} // namespace course_sheets_road_test
