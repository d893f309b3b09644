// The page memory guard: settings reused while nothing changes, page images
// dropped after the reader went far back or when memory runs short, the
// scale of page images, links, and the page count.
#include "screens/pdf_view_screen/pdf_page_layout.h"
#include "support/recording_launcher.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "utils/pdf_viewer_memory_guard.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The tests play the part of the page view: they report view state and page numbers to the guard's
// controller, then watch its signals, the pending-release flag and the settings objects. Pages far
// below the highest one reached start a delayed release of images, while memory pressure releases
// them at once. The tests for links and the crash trail swap a shared instance for a recorder and
// put the old one back. Image scale and page layout are checked as plain arithmetic, with no guard
// object involved.
class PdfMemoryGuard : public ::testing::Test {
protected:
    PdfViewerMemoryGuard guard;
    // Must stay declared after `guard`, because members are initialised in order and the pointer
    // comes from it.
    PdfViewerController *controller = guard.controller();

    // Reports a ready view, without which no release would be scheduled.
    void SetUp() override { controller->reportView(true, 1, 0, 1, 611); }
    // Reports the pages one after another, since the guard's answer depends on the highest page
    // seen so far and not just on the last one.
    void reach(std::initializer_list<int> pages)
    {
        for (int page : pages) controller->reportPage(page);
    }
};

} // namespace

TEST_F(PdfMemoryGuard, SettingsAreReusedUntilTheThemeChanges)
{
    // These compare pointers: zero or negative insets must give back the very same object, not an
    // equal one.
    EXPECT_EQ(guard.paramsWithInsets(0, 0), guard.params());
    EXPECT_EQ(guard.paramsWithInsets(-1, 0), guard.params());
    PdfViewerParams *withMargins = guard.paramsWithInsets(28, 5);
    EXPECT_NE(withMargins, guard.params());
    EXPECT_EQ(withMargins->marginTop(), 28);
    EXPECT_EQ(withMargins->marginBottom(), 5);
    EXPECT_EQ(guard.paramsWithInsets(28, 5), withMargins);
    // Other insets need another object, while repeating the pair 28 and 5 above returned the one
    // already made.
    EXPECT_NE(guard.paramsWithInsets(30, 5), withMargins);

    PdfViewerParams *light = guard.params();
    // Taken with the same insets that are asked for after the theme change, so that only the theme
    // can explain a different object.
    PdfViewerParams *lightWithMargins = guard.paramsWithInsets(30, 5);
    QSignalSpy paramsChanged(&guard, &PdfViewerMemoryGuard::paramsChanged);
    // The guard starts out light, so asking for light again must not signal a change.
    guard.useBrightness(false);
    EXPECT_EQ(paramsChanged.count(), 0);
    guard.useBrightness(true);
    EXPECT_EQ(paramsChanged.count(), 1);
    EXPECT_NE(guard.params(), light);
    EXPECT_EQ(guard.params()->backgroundColor(), QColor("#1C1C1F"));
    // The settings with margins are kept apart from the plain ones, so they too must be rebuilt,
    // or a dark screen would keep a light background.
    EXPECT_NE(guard.paramsWithInsets(30, 5), lightWithMargins);
    EXPECT_EQ(guard.paramsWithInsets(30, 5)->backgroundColor(), QColor("#1C1C1F"));
    guard.useBrightness(false);
    EXPECT_EQ(guard.params()->backgroundColor(), QColor("#9E9E9E"));
}

TEST_F(PdfMemoryGuard, SettingsCarryTheMemoryLimits)
{
    const PdfViewerParams *params = guard.params();
    // 48 × 1024 × 1024 bytes, that is 48 MiB.
    EXPECT_EQ(params->maxImageBytes(), 50331648);
    EXPECT_EQ(params->maxZoom(), 4.0);
    EXPECT_EQ(params->minZoom(), 0.1);
    EXPECT_EQ(params->cacheExtentHeights(), 0.5);
    EXPECT_EQ(params->pageSpacing(), 8);
    // Alpha 0 makes the link colour fully transparent, so links do not tint the page.
    EXPECT_EQ(params->linkColor().alpha(), 0);
}

TEST_F(PdfMemoryGuard, FarBackDropsImagesAfterAQuietSpell)
{
    QSignalSpy invalidated(controller, &PdfViewerController::invalidateRequested);
    reach({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(guard.highestPage(), 10);
    reach({5}); // 10 - 5 is 5: not far enough
    EXPECT_FALSE(guard.releasePending());
    // 10 - 4 is 6, more than the allowed distance of 5, so a release is scheduled.
    reach({4});
    EXPECT_TRUE(guard.releasePending());
    // The release runs on a timer and needs the event loop; wait() returns at the first signal or
    // after 5000 ms.
    ASSERT_TRUE(invalidated.wait(5000));
    EXPECT_EQ(invalidated.count(), 1);
    // After a release the highest page restarts at the current one, so the distance is measured
    // from page 4 and the same way back does not trigger twice.
    EXPECT_EQ(guard.highestPage(), 4);
    EXPECT_FALSE(guard.releasePending());
}

TEST_F(PdfMemoryGuard, APageChangeCancelsThePendingRelease)
{
    reach({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4});
    EXPECT_TRUE(guard.releasePending());
    reach({6}); // 10 - 6 is 4: cancelled, nothing new
    EXPECT_FALSE(guard.releasePending());
    // The cancelled release left the highest page at 10, so 10 - 3 is 7 and a new one is
    // scheduled.
    reach({3});
    EXPECT_TRUE(guard.releasePending());
    controller->reportPage(0); // no page known: nothing changes
    EXPECT_TRUE(guard.releasePending());
}

TEST_F(PdfMemoryGuard, MemoryPressureDropsImagesAtOnce)
{
    QSignalSpy invalidated(controller, &PdfViewerController::invalidateRequested);
    reach({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2});
    ASSERT_TRUE(guard.releasePending());
    // The signal is counted without running the event loop, so the drop must happen inside this
    // call. It also uses up the pending release, which would otherwise drop the images a second
    // time.
    MemoryPressureNotifier::instance().notifyPressure();
    EXPECT_EQ(invalidated.count(), 1);
    EXPECT_FALSE(guard.releasePending());
    EXPECT_EQ(guard.highestPage(), 2);
}

TEST_F(PdfMemoryGuard, NothingIsDroppedBeforeTheViewIsReady)
{
    controller->reportView(false, 1, 0, 0, 0);
    QSignalSpy invalidated(controller, &PdfViewerController::invalidateRequested);
    // 9 - 2 is 7 and would schedule a release in a ready view.
    reach({1, 9, 2});
    guard.didHaveMemoryPressure();
    EXPECT_EQ(invalidated.count(), 0);
    EXPECT_FALSE(guard.releasePending());
    // The highest page is tracked even before the view is ready, and since nothing was dropped it
    // is not reset to 2.
    EXPECT_EQ(guard.highestPage(), 9);
}

TEST(PdfPageImageScale, BoundedByWindowSizeAndEstimate)
{
    struct Case {
        const char *what;
        qreal width, height, estimate, windowWidth, dpr, expected;
    };
    // The scale is in pixels per page unit, and the smallest limit wins. In the first row the
    // window has 1000 × 2 = 2000 pixels, so 2000 / 595 is about 3.36, below the estimate of 10.
    // The strip would be 20000 × 4 = 80000 pixels high, so its side limit decides. A page with a
    // zero side cannot be divided by, so the estimate is returned.
    const std::vector<Case> cases{
        {"A4 in a 1000 px window at ratio 2: the window's physical width", 595, 842, 10, 1000, 2, 2000.0 / 595},
        {"A4 at zoom 4 drawn 2380 px wide: its shown size", 595, 842, 4, 2380, 1, 4},
        {"A4 at zoom 4 and ratio 2: the pixel limit", 595, 842, 8, 2380, 2,
         std::sqrt(PdfViewerMemoryGuard::kMaxImagePixels / (595.0 * 842))},
        {"a long strip: the side limit", 100, 20000, 4, 400, 1, PdfViewerMemoryGuard::kMaxImageSide / 20000},
        {"a smaller estimate wins", 595, 842, 1.5, 1000, 2, 1.5},
        {"a narrow window limits", 595, 842, 10, 300, 1, 300.0 / 595},
        {"a page of width 0 takes the estimate", 0, 842, 1.7, 1000, 2, 1.7},
        {"a page of height 0 takes the estimate", 595, 0, 1.7, 1000, 2, 1.7},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PdfViewerMemoryGuard::previewRenderingScale(c.width, c.height, c.estimate, c.windowWidth, c.dpr),
                         c.expected)
            << c.what;
}

TEST_F(PdfMemoryGuard, LinksOpenOutsideOrJumpInside)
{
    RecordingLauncher launcher;
    // The recorder is a local object, so the previous launcher has to be restored before this test
    // ends.
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    QSignalSpy jumps(controller, &PdfViewerController::destinationRequested);
    // This address and the next two have schemes that must not reach the launcher; the following
    // three must, in this order.
    guard.onLinkTap(QUrl("ftp://files.test/a.pdf"), 0, {});
    guard.onLinkTap(QUrl("javascript:alert(1)"), 0, {});
    guard.onLinkTap(QUrl("file:///etc/passwd"), 0, {});
    guard.onLinkTap(QUrl("tel:+919876543210"), 0, {});
    guard.onLinkTap(QUrl("https://exam.test/notice"), 0, {});
    guard.onLinkTap(QUrl("mailto:help@exam.test"), 0, {});
    // An empty address with a page and a point is a link inside the document, and becomes a jump
    // request instead of a launch.
    guard.onLinkTap(QUrl(), 3, QPointF(10, 40));
    LinkLauncher::setInstance(previous);
    EXPECT_EQ(launcher.launched,
              (QStringList{"tel:+919876543210", "https://exam.test/notice", "mailto:help@exam.test"}));
    ASSERT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.at(0).at(0).toInt(), 3);
    EXPECT_EQ(jumps.at(0).at(1).toPointF(), QPointF(10, 40));
}

// What the crash service is told, as a trail before any crash.
class CrashTrail : public CrashServiceClient {
public:
    void recordError(const QString &, const QString &, const QString &) override {}
    void log(const QString &line) override { lines << line; }
    void setCustomKey(const QString &, const QVariant &) override {}
    void setUserIdentifier(const QString &) override {}
    QStringList lines;
};

TEST_F(PdfMemoryGuard, PublishesThePageCountAndTellsTheCrashTrailOfTheDocument)
{
    CrashTrail trail;
    CrashServiceClient *previous = CrashReporter::setServiceClient(&trail);
    EXPECT_FALSE(guard.pageCountValue().isValid());
    QSignalSpy counted(&guard, &PdfViewerMemoryGuard::pageCountChanged);
    // The trail gets the largest width and the largest height, each over all pages and rounded:
    // 842 from the second page, and 841.9 from the first, which becomes 842.
    guard.onViewerReady({QSizeF(595.3, 841.9), QSizeF(842, 595)});
    guard.onDocumentLoadFinished("file:///tmp/a.pdf", true);
    guard.onDocumentLoadFinished("file:///tmp/b.pdf", false);
    CrashReporter::setServiceClient(previous);
    EXPECT_EQ(guard.pageCount(), 2);
    // Only the ready report changes the count; the two load results that follow it do not signal
    // again.
    EXPECT_EQ(counted.count(), 1);
    // The document's size and one failure, without any document's address.
    EXPECT_EQ(trail.lines, (QStringList{R"(pdf: opened {"maxPageHeightPt":842,"maxPageWidthPt":842,"pages":2})",
                                        "pdf: failed to load"}));
    guard.onDocumentClosed();
    EXPECT_FALSE(guard.pageCount());
}

TEST_F(PdfMemoryGuard, ViewSizeChangesReachTheCallback)
{
    std::vector<std::pair<QSizeF, std::optional<QSizeF>>> seen;
    PdfViewerMemoryGuard withCallback([&](QSizeF size, std::optional<QSizeF> previous, PdfViewerController *) {
        seen.emplace_back(size, previous);
    });
    withCallback.controller()->reportViewSize(QSizeF(800, 600));
    // The same size again is no change, so only two of the three reports reach the callback.
    withCallback.controller()->reportViewSize(QSizeF(800, 600));
    withCallback.controller()->reportViewSize(QSizeF(600, 800));
    ASSERT_EQ(seen.size(), 2u);
    // The first report has no earlier size to pass on.
    EXPECT_FALSE(seen[0].second);
    EXPECT_EQ(seen[1].second, QSizeF(800, 600));
}

TEST(PdfPageLayoutTest, ColumnWithSpacing)
{
    PdfPageLayout layout;
    layout.setSizes({QSizeF(595, 842), QSizeF(842, 595), QSizeF(595, 842)});
    // The widest page sets the width, with a spacing of 8 on each side.
    EXPECT_EQ(layout.documentWidth(), 842 + 16);
    EXPECT_EQ(layout.documentHeight(), 8 + 842 + 8 + 595 + 8 + 842 + 8);
    // Narrower pages are centred: (858 - 595) / 2 is 131.5 from the left.
    EXPECT_EQ(layout.pageRect(0), QRectF((858 - 595) / 2.0, 8, 595, 842));
    // The top is 8 + 842 + 8 = 858, which only happens to equal the document's width.
    EXPECT_EQ(layout.pageRect(1), QRectF(8, 858, 842, 595));
    // pageRect counts from 0, so 3 is past the end and gives an empty rectangle, while pageAt
    // below counts from 1.
    EXPECT_EQ(layout.pageRect(3), QRectF());
    EXPECT_EQ(layout.pageAt(0, 500), 1);
    EXPECT_EQ(layout.pageAt(800, 1300), 2);   // 450 of page 2 against 42 of page 1
    EXPECT_EQ(layout.pageAt(1400, 2400), 3);
    EXPECT_EQ(layout.pageAt(5000, 5400), 3);  // below the end
}

TEST(PdfPageLayoutTest, ImagesOnlyNearTheViewAndWithinTheBudget)
{
    PdfPageLayout layout;
    QList<QSizeF> pages(40, QSizeF(595, 842));
    layout.setSizes(pages);
    // Page 10 fills a 400-unit band; half a band each side reaches pages 9 and 11.
    const QRectF tenth = layout.pageRect(9);
    // The band runs from 200 to 600 within the page. Half its height more on each side gives 0 to
    // 800, still inside the page's 842, so no neighbour is loaded.
    layout.updateWindow(tenth.y() + 200, tenth.y() + 600, 1, 1, 1000, 50331648);
    EXPECT_EQ(layout.window(), (QSet<int>{9}));
    // Widened by 200 each way, the band starts 500 above the tenth page, well into the ninth.
    layout.updateWindow(tenth.y() - 300, tenth.y() + 100, 1, 1, 1000, 50331648);
    EXPECT_EQ(layout.window(), (QSet<int>{8, 9}));
    // Small pages, many in view: a tiny budget keeps the nearest only.
    layout.updateWindow(0, 8000, 0.1, 1, 1000, 595 * 842 * 4 * 0.01 * 2.5);
    // At scale 0.1 a page takes 595 × 842 × 4 × 0.01 bytes. The budget is 2.5 times that, so two
    // whole pages fit although about ten are in view.
    EXPECT_EQ(layout.window().size(), 2);
    // A budget smaller than one page still shows the page in view.
    layout.updateWindow(tenth.y() + 200, tenth.y() + 600, 1, 1, 1000, 10);
    EXPECT_EQ(layout.window(), (QSet<int>{9}));
}
