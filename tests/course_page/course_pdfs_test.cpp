// The PDFs of the course page against the loopback service and the sample
// course: the class PDFs sheet, the address minted behind a blocking spinner,
// the viewer route with what it shows, the failures the student is told of
// and the course label the viewer shows with a PDF.
#include "support/test_paths.h"
#include "course_page/sample_class_pdf.h"
#include "core/async/awaitable_value.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/failures.h"
#include "network/network_fixture.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/coro_wait.h"
#include "utils/toast/toast_controller.h"
#include "view_model/course_detail_view_model.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <functional>
#include <stdexcept>

namespace course_pdfs_test {

using Reply = fake_api::Reply;
// The id goes into the page, into the request paths the tests count and into the expected access
// source, so the replies served from tests/data/service have to use the same one.
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

// Waits for `condition`, at most a generous while, so that a miss fails the
// assertion that follows instead of hanging the suite.
QCoro::Task<> until(std::function<bool()> condition)
{
    // The condition is polled with a one millisecond sleep between tries, which lets the event
    // loop deliver replies meanwhile. Expiry returns normally and reports nothing, so the caller
    // has to assert the condition itself.
    const QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!condition() && !deadline.hasExpired()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Stands in for a mint whose answer the test controls. The gate is taken by value because the
// coroutine may outlive the caller's copy; copies share one result, so settling the test's own
// gate resumes this task.
QCoro::Task<PdfAccessData> gated(AwaitableValue<PdfAccessData> gate) { co_return co_await gate; }

// Stands in for a mint that fails. Being a coroutine, it keeps the exception in its task and
// throws it where the task is awaited, not where it is called.
QCoro::Task<PdfAccessData> failing(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    // Never reached, but the co_return is what makes this function a coroutine. Without it the
    // rethrow would leave the call directly and no task would be returned.
    co_return PdfAccessData{};
}

// Fixture for the tests below. The router, the course view model and the toast controller are
// shared by the whole process, so they are reset both before and after a test to keep one test's
// route, course or toasts out of the next.
class CoursePdfsTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ScreenRegistry::instance().registerRecordedScreens();
        appRouter().resetForTest();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // router that did not start.
        ASSERT_TRUE(appRouter().start());
        CourseDetailViewModel::getInstance().clearCourseDetails();
        toasts.reset();
        toasts.attachHost(&toastHost);
    }
    void TearDown() override
    {
        // The host is a member of the fixture while the controller outlives it, so it is detached
        // before the fixture is destroyed.
        toasts.detachHost(&toastHost);
        toasts.reset();
        // Pages go before the router and view model are reset and before the base class tears
        // down, so no page is left alive across those steps.
        pages.clear();
        appRouter().resetForTest();
        CourseDetailViewModel::getInstance().clearCourseDetails();
        NetworkTest::TearDown();
    }
    // The sample course with its topic of classes open in the topic sheet.
    NewBatchDetailsPageState *openTopic()
    {
        auto page = std::make_unique<NewBatchDetailsPageState>();
        page->setCourseId(sampleCourse);
        page->setCourseName(QStringLiteral("Sample"));
        page->start();
        // The raw pointer stays valid after the move: only ownership passes to the vector, and the
        // page itself does not change its place on the heap, even when the vector grows.
        NewBatchDetailsPageState *state = page.get();
        pages.push_back(std::move(page));
        // The topic is opened once the course content is ready. Neither wait here asserts
        // anything, so a timeout shows up in the expectations of the calling test.
        test_env::wait(until([&] { return state->loaded() && state->contentStatus() == "ready"; }));
        state->openTopic(QStringLiteral("topic-number-system"));
        test_env::wait(until([&] { return state->sheetStatus() == "ready"; }));
        return state;
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto &entry : toasts.entries()) texts << entry.message;
        return texts;
    }
    // Null unless the viewer is the current route; the name is checked first so that the arguments
    // are read as the viewer's type only for that route. The caller does not own the result and
    // should read it again after any navigation.
    const PdfViewRouteArgs *viewerArgs() const
    {
        return appRouter().currentRouteName() == QLatin1String("PdfViewRoute") ? appRouter().top()->record.argsAs<PdfViewRouteArgs>()
                                                                               : nullptr;
    }
    // An ASSERT leaves just this helper, not the test that calls it, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop before they dereference a null viewerArgs().
    void waitForViewer() const
    {
        test_env::wait(until([&] { return viewerArgs() != nullptr; }));
        ASSERT_TRUE(viewerArgs()) << "the viewer was not asked for";
    }

    // Keeps opened pages alive until TearDown, since openTopic() hands out plain pointers.
    std::vector<std::unique_ptr<NewBatchDetailsPageState>> pages;
    ToastController &toasts = ToastController::instance();
    QObject toastHost;
    // The sheet or page that asks for a PDF.
    QObject asker;
};

TEST_F(CoursePdfsTest, TheClassPdfsSheetListsTheClassPdfsAndOpensOneInTheViewer)
{
    NewBatchDetailsPageState *page = openTopic();
    page->openClassPdfs(QStringLiteral("class-div-2"));
    EXPECT_FALSE(page->classPdfs().value("open").toBool()) << "a class without PDFs has no sheet";

    page->openClassPdfs(QStringLiteral("class-div-1"));
    const QVariantMap sheet = page->classPdfs();
    ASSERT_TRUE(sheet.value("open").toBool());
    EXPECT_EQ(sheet.value("title").toString(), "Divisibility rules, part 1");
    const QVariantList rows = sheet.value("rows").toList();
    // Fatal on purpose: the checks below index rows 0 and 1 and must not run on a shorter list.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("id").toString(), "pdf-divisibility-notes");
    EXPECT_EQ(rows.at(0).toMap().value("title").toString(), "Divisibility rules (notes)");
    EXPECT_EQ(rows.at(1).toMap().value("id").toString(), "pdf-divisibility-answers");

    page->openClassPdf(&asker, QStringLiteral("pdf-divisibility-notes"));
    // Checked with no wait in between: the call returns while the mint is still under way, so busy
    // has to be set before it returns.
    EXPECT_TRUE(page->pdfOpener()->busy()) << "the spinner blocks the page while the address is minted";
    ASSERT_NO_FATAL_FAILURE(waitForViewer());
    EXPECT_FALSE(page->pdfOpener()->busy());
    // Exactly one request shows that a single tap mints a single address.
    EXPECT_EQ(service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").size(), 1);
    const PdfViewRouteArgs *args = viewerArgs();
    ASSERT_TRUE(args);
    ASSERT_NO_FATAL_FAILURE(expectSampleClassNotesInReader(*args, service.baseUrl()));
    EXPECT_FALSE(args->pdfId);
    EXPECT_TRUE(page->classPdfs().value("open").toBool()) << "the sheet stays under the viewer";
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(CoursePdfsTest, AClassPdfWithoutItsDownloadFlagOpensWithoutDownloading)
{
    // This reply takes the place of the recorded refusal for the same path, which the next test
    // relies on. It carries a url and nothing else, so the download flag has to fall back to false
    // and the title below cannot come from the reply.
    service.on("GET", "/api/classes/class-div-1/pdfs/pdf-divisibility-answers/access",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", "https://files.example.invalid/key.pdf"}}}}));
    NewBatchDetailsPageState *page = openTopic();
    page->openClassPdfs(QStringLiteral("class-div-1"));
    page->openClassPdf(&asker, QStringLiteral("pdf-divisibility-answers"));
    ASSERT_NO_FATAL_FAILURE(waitForViewer());
    EXPECT_FALSE(viewerArgs()->allowDownload);
    EXPECT_EQ(viewerArgs()->title, std::optional<QString>("Divisibility drill: answer key"));
}

TEST_F(CoursePdfsTest, AClassPdfTheServiceRefusesShowsItsMessageAndLeavesTheStudentOnTheSheet)
{
    NewBatchDetailsPageState *page = openTopic();
    page->openClassPdfs(QStringLiteral("class-div-1"));
    page->openClassPdf(&asker, QStringLiteral("pdf-divisibility-answers"));
    // No viewer will appear here, so the end of the spinner is the signal that the refusal has
    // been handled.
    test_env::wait(until([&] { return !page->pdfOpener()->busy(); }));
    EXPECT_EQ(toastTexts(), QStringList{"The answer key opens after you attempt the class test"});
    EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute");
    EXPECT_TRUE(page->classPdfs().value("open").toBool());
}

TEST_F(CoursePdfsTest, AFailedMintTellsTheStatusFailuresOwnMessageElseSomethingWentWrong)
{
    // Expected toasts by kind of failure. An ApiStatusException shows its own message, with or
    // without a status code; a message of two spaces gives no toast at all. Other exceptions get
    // the general text, even a TextFailure with a readable message.
    const struct {
        const char *name;
        std::exception_ptr failure;
        QStringList toasts;
    } cases[] = {
        {"service message", std::make_exception_ptr(ApiStatusException(403, "PDF is not available right now")),
         {"PDF is not available right now"}},
        {"transport failure", std::make_exception_ptr(ApiStatusException(std::nullopt, "Check internet connection")),
         {"Check internet connection"}},
        {"blank message", std::make_exception_ptr(ApiStatusException(std::nullopt, "  ")), {}},
        {"other failure", std::make_exception_ptr(std::runtime_error("boom")), {"Something went wrong"}},
        {"text failure", std::make_exception_ptr(TextFailure("Check internet connection")), {"Something went wrong"}},
    };
    for (const auto &c : cases) {
        // Cleared per case, so that the list compared below holds this case's toasts and none from
        // the case before.
        toasts.reset();
        CoursePdfOpener opener;
        const std::exception_ptr failure = c.failure;
        test_env::wait(opener.open(&asker, [failure] { return failing(failure); }, {.title = "Notes"}));
        EXPECT_EQ(toastTexts(), c.toasts) << c.name;
        EXPECT_FALSE(opener.busy()) << c.name;
        EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute") << c.name;
    }
}

TEST_F(CoursePdfsTest, OnlyAWebAddressReachesTheViewer)
{
    const struct {
        const char *address;
        bool web;
    } cases[] = {
        {"https://files.example.invalid/a.pdf?Signature=x", true},
        {"HTTP://files.example.invalid/a.pdf", true},
        {"file:///etc/passwd", false},
        {"/tmp/a.pdf", false},
        {"javascript:alert(1)", false},
        {"https:///a.pdf", false},
        {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(CoursePdfOpener::isWebAddress(c.address), c.web) << c.address;

    // A minted address of another kind is not opened; the student is told.
    CoursePdfOpener opener;
    // The gate is settled before it is returned, so the mint succeeds at once and the refusal that
    // follows comes from the address, not from a failed request.
    const auto local = [] { return gated([] {
        AwaitableValue<PdfAccessData> gate;
        gate.set(PdfAccessData{.url = "file:///etc/passwd"});
        return gate;
    }()); };
    test_env::wait(opener.open(&asker, local, {.title = "Notes"}));
    EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute");
    EXPECT_EQ(toastTexts(), QStringList{"PDF is not available right now"});
}

TEST_F(CoursePdfsTest, NothingIsShownOnceThePageOrSheetHasGoneAndOneOpeningRunsAtATime)
{
    // Runs once with a mint that succeeds and once with one that fails, because a vanished page
    // must suppress the viewer in the first case and the toast in the second.
    for (const bool fails : {false, true}) {
        CoursePdfOpener opener;
        auto context = std::make_unique<QObject>();
        AwaitableValue<PdfAccessData> gate;
        // The task starts running on the call and stops at the unsettled gate, which is why busy
        // is already true on the next line without a wait.
        auto opening = opener.open(context.get(), [gate] { return gated(gate); }, {.title = "Notes"});
        EXPECT_TRUE(opener.busy());
        int secondMints = 0;
        // The gate is still unsettled here, so this wait can finish only if the second call
        // returns without awaiting it. The counter proves that its mint function was not even
        // called.
        test_env::wait(opener.open(context.get(), [&secondMints, gate] {
            ++secondMints;
            return gated(gate);
        }, {.title = "Other"}));
        EXPECT_EQ(secondMints, 0) << "a second opening waits for nothing and mints nothing";

        // The context has to be destroyed before the gate is settled; in the other order the
        // result could arrive while the page still existed and the test would prove nothing.
        context.reset();
        if (fails) gate.fail(std::make_exception_ptr(ApiStatusException(500, "Server error")));
        else gate.set(PdfAccessData{.url = "https://files.example.invalid/a.pdf"});
        // The opening must still run to its end after the context has gone, since that is what
        // clears busy.
        test_env::wait(std::move(opening));
        EXPECT_FALSE(opener.busy());
        EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute");
        EXPECT_TRUE(toastTexts().isEmpty());
    }
}

TEST_F(CoursePdfsTest, TheCourseLabelIsTheLoadedTitleElseTheNameThePageWasOpenedWith)
{
    CourseDetailViewModel &viewModel = CourseDetailViewModel::getInstance();
    // The title is cleaned for display: the entity becomes "&", the bold tags are dropped and the
    // outer spaces are trimmed.
    viewModel.setCourseListItem(CourseItem{"course-x", "  SSC &amp; Bank PO <b>2026</b>  "});
    EXPECT_EQ(CoursePdfOpener::courseLabel(), "SSC & Bank PO 2026");
    viewModel.setCourseListItem(CourseItem{"course-x", ""});
    EXPECT_EQ(CoursePdfOpener::courseLabel(), "");

    // The page was opened with the name "Sample", so the label expected next shows that the loaded
    // title wins over that name.
    openTopic();
    EXPECT_EQ(CoursePdfOpener::courseLabel(), "SSC Foundation 2026");
    // A label given by the caller wins; none given means the course's.
    EXPECT_EQ(CoursePdfOpener::viewerRoute("u", "t", false, std::nullopt, QString("Given"), std::nullopt).typedArgs().courseLabel,
              "Given");
    EXPECT_EQ(CoursePdfOpener::viewerRoute("u", "t", false, std::nullopt, std::nullopt, std::nullopt).typedArgs().courseLabel,
              "SSC Foundation 2026");
}

TEST_F(CoursePdfsTest, ACoursePdfIsMintedForTheCourse)
{
    NewBatchDetailsPageState *page = openTopic();
    page->pickPdfs(true);
    page->openCoursePdf(&asker, QStringLiteral("pdf-number-system-sheet"));
    ASSERT_NO_FATAL_FAILURE(waitForViewer());
    EXPECT_EQ(service.requestsTo("/api/courses/ssc-foundation-2026/pdfs/pdf-number-system-sheet/access").size(), 1);
    const PdfViewRouteArgs *args = viewerArgs();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->pdfUrl, service.baseUrl() + "/files/number-system-sheet.pdf?Signature=sample");
    EXPECT_EQ(args->title, std::optional<QString>("Number system formula sheet"));
    EXPECT_TRUE(args->allowDownload);
    ASSERT_TRUE(args->accessSource);
    // The source names the kind, the course and the PDF, the same two ids that appear in the
    // access request above.
    EXPECT_EQ(*args->accessSource, (PdfAccessSource{PdfAccessKind::coursePdf, sampleCourse, "pdf-number-system-sheet"}));
    EXPECT_EQ(args->courseLabel, "SSC Foundation 2026");
    EXPECT_FALSE(args->uploadedAt);
}

TEST_F(CoursePdfsTest, AClassFromASearchOrRecentSheetOpensItsPdfsSheetElseItsOwnAddress)
{
    NewBatchDetailsPageState *page = openTopic();
    page->openSheetClassPdfs(nullptr, QStringLiteral("class-div-1"));
    EXPECT_TRUE(page->classPdfs().value("open").toBool());
    // Closed first, so that the check after the next call speaks for class-div-2 and not for a
    // sheet left open by class-div-1.
    page->closeClassPdfs();

    page->openSheetClassPdfs(nullptr, QStringLiteral("class-div-2"));
    EXPECT_FALSE(page->classPdfs().value("open").toBool());
    EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute") << "a class without any PDF opens nothing";

    // The item is shared with the page, so changing its pdfUrl here changes what the next
    // openSheetClassPdfs call sees.
    const ClassItemPtr item = page->findClass(QStringLiteral("class-div-2"));
    ASSERT_TRUE(item);
    item->pdfUrl = QStringLiteral("file:///etc/passwd");
    page->openSheetClassPdfs(nullptr, QStringLiteral("class-div-2"));
    EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute") << "an address that is not the web's opens nothing";
    item->pdfUrl = QStringLiteral("https://files.example.invalid/div-2.pdf");
    page->openSheetClassPdfs(nullptr, QStringLiteral("class-div-2"));
    // Read without waiting: the class already holds its address, so nothing is minted and the
    // route is in place when the call returns. For the same reason there is no access source
    // below.
    const PdfViewRouteArgs *args = viewerArgs();
    ASSERT_TRUE(args) << "the class's own address opens at once";
    EXPECT_EQ(*args->pdfUrl, "https://files.example.invalid/div-2.pdf");
    EXPECT_EQ(args->title, std::optional<QString>("Divisibility rules, part 2"));
    EXPECT_FALSE(args->allowDownload);
    EXPECT_FALSE(args->accessSource);
    EXPECT_EQ(args->courseLabel, "SSC Foundation 2026");
    // A class's own address takes the class's start date as its upload date, whereas the course
    // PDF in the test above has none.
    EXPECT_EQ(args->uploadedAt, item->startDate);
    EXPECT_TRUE(service.requestsTo("/api/classes/class-div-2/pdfs").isEmpty());
}

TEST_F(CoursePdfsTest, ASearchHitIsReadAsARecordOrAsTheServiceSentIt)
{
    // Both spellings of the id, title and download keys are read. When pdfUrl and url are both
    // present, pdfUrl wins, as the p3 case shows. Missing keys give empty strings and false, so an
    // empty object yields an empty record, not a failure.
    const struct {
        const char *json;
        const char *id;
        const char *title;
        bool downloadable;
        const char *url;
    } cases[] = {
        {R"({"id": "p1", "title": "Notes", "isDownloadable": true})", "p1", "Notes", true, ""},
        {R"({"_id": "p2", "name": "Sheet", "is_downloadable": true})", "p2", "Sheet", true, ""},
        {R"({"url": "https://files.example.invalid/x.pdf", "title": "X"})", "", "X", false, "https://files.example.invalid/x.pdf"},
        {R"({"id": "p3", "pdfUrl": "https://a.invalid/p.pdf", "url": "https://b.invalid/u.pdf"})", "p3", "", false, "https://a.invalid/p.pdf"},
        {R"({})", "", "", false, ""},
    };
    for (const auto &c : cases) {
        const auto pdf = NewBatchDetailsPageState::searchPdf(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(pdf.id, c.id) << c.json;
        EXPECT_EQ(pdf.title, c.title) << c.json;
        EXPECT_EQ(pdf.downloadable, c.downloadable) << c.json;
        EXPECT_EQ(pdf.directUrl, c.url) << c.json;
    }
}

} // namespace course_pdfs_test
