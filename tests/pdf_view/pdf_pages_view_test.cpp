// The page view on a real PDF made here: it lays out every page, draws only
// the pages near the view, reports to its controller, follows requests to
// go to a page, and draws its pages again after they were dropped.
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "pdf_maker.h"
#include "utils/pdf_viewer_memory_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test writes a PDF into a temporary folder, loads PdfPagesView in a window, and gives it the
// guard and then the file. From there it steers the view through the guard's controller or
// settings, and reads the outcome from the controller and from the items named pdfPage and
// pdfPageImage. Loading and drawing take time, so most states are polled with qWaitFor, which
// keeps the event loop running, before exact values are compared.
class PdfPagesViewTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PdfViewerMemoryGuard guard;
    PdfViewerController *controller = guard.controller();
    // Declared last so that it is destroyed first, while the guard and the file it uses still
    // exist.
    std::unique_ptr<QmlWindow> window;

    // Returns void because the ASSERT macros need that in a helper.
    void open(int pages, QSize size)
    {
        const QString path = dir.filePath(QStringLiteral("set.pdf"));
        ASSERT_TRUE(pdf_maker::write(path, pages));
        window = std::make_unique<QmlWindow>("import Zolvani\nPdfPagesView {}", size);
        ASSERT_TRUE(window->root);
        // Set before the source, so that the guard is in place when the view receives a file.
        window->root->setProperty("guard", QVariant::fromValue(&guard));
        window->root->setProperty("source", QUrl::fromLocalFile(path));
        // Ready alone is not enough: page number 0 means that no page is known yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isReady() && controller->pageNumber() > 0; }, 20000));
    }
    // Page images that have been drawn.
    int drawnImages() const
    {
        int drawn = 0;
        // Status 1 is Ready in Qt Quick's Image; images still loading or failed are not counted.
        for (QQuickItem *image : window->items(QStringLiteral("pdfPageImage")))
            if (image->property("status").toInt() == 1) ++drawn;
        return drawn;
    }
    // Whether page `index` (0-based) has its image drawn.
    bool drawn(int index) const
    {
        // The index belongs to the page item, so the image is looked for beneath the matching
        // page.
        for (QQuickItem *page : window->items(QStringLiteral("pdfPage"))) {
            if (page->property("index").toInt() != index) continue;
            for (QQuickItem *image : findItems(page, QStringLiteral("pdfPageImage")))
                if (image->property("status").toInt() == 1) return true;
        }
        return false;
    }
    // Counts images in whatever state, also those still loading, so it bounds what the view holds
    // and not just what it has finished.
    int images() const { return int(window->items(QStringLiteral("pdfPageImage")).size()); }
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("pdf_view"), name));
    }
};

} // namespace

TEST_F(PdfPagesViewTest, FitsTheWidthAndDrawsOnlyNearbyPages)
{
    open(12, QSize(400, 700));
    EXPECT_EQ(guard.pageCount(), 12);
    // Every page has an item for the layout, even when it has no image.
    EXPECT_EQ(window->items(QStringLiteral("pdfPage")).size(), 12);
    // A page and its margins fill the width.
    EXPECT_NEAR(controller->coverScale(), 400.0 / (595 + 16), 0.01);
    // The view opens fitted to the width: 400 / 611 is about 0.655.
    EXPECT_NEAR(controller->currentZoom(), controller->coverScale(), 0.001);
    EXPECT_EQ(controller->pageNumber(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawnImages() >= 1; }, 20000));
    // At that zoom a page is about 551 pixels high, so the 700-pixel view shows parts of two
    // pages, and the limit leaves room for one more.
    EXPECT_LE(images(), 3);
    shot(QStringLiteral("pages_first"));

    controller->goToPage(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageNumber() == 8; }, 20000));
    // Page 8 has index 7, as the controller counts from 1 and the items from 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn(7); }, 20000));
    // The first page is now far away, so its image must have been given up.
    EXPECT_FALSE(drawn(0));
    EXPECT_LE(images(), 3);
    shot(QStringLiteral("pages_eighth"));
}

// Zooming in past the width draws the page again with more pixels, up to the
// longest side the guard allows, instead of stretching the fitted image.
TEST_F(PdfPagesViewTest, ZoomingPastTheWidthDrawsFinerPages)
{
    open(3, QSize(400, 700));
    // Looks the image up afresh on each call, because the view may remove or replace it. It gives
    // nullptr while the page has none, which the waits below allow for.
    const auto firstImage = [&]() -> QQuickItem * {
        for (QQuickItem *page : window->items(QStringLiteral("pdfPage")))
            if (page->property("index").toInt() == 0)
                for (QQuickItem *image : findItems(page, QStringLiteral("pdfPageImage"))) return image;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn(0); }, 20000));
    const qreal fitted = firstImage()->property("sourceSize").toSizeF().width();
    // sourceSize is the size the page is drawn at: 595 × 0.655 is about 390 pixels.
    EXPECT_NEAR(fitted, 595 * controller->coverScale(), 2);

    controller->goToPoint(300, 100, controller->coverScale() * 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(controller->currentZoom() - controller->coverScale() * 3) < 0.01; }, 20000));
    // The threshold of 2.5 lies between the fitted width and the expected threefold one, so the
    // wait ends once the finer size is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstImage() && firstImage()->property("sourceSize").toSizeF().width() > fitted * 2.5; }, 20000))
        << firstImage()->property("sourceSize").toSizeF().width();
    // The new size can be set before its image is drawn, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn(0); }, 20000));
    const QSizeF zoomed = firstImage()->property("sourceSize").toSizeF();
    EXPECT_NEAR(zoomed.width(), 595 * controller->coverScale() * 3, 3);
    // Never past the longest side the guard allows.
    controller->goToPoint(300, 100, controller->coverScale() * 12);
    // Waits for a height beyond that of the previous zoom, so that the old image is not measured
    // by mistake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstImage() && firstImage()->property("sourceSize").toSizeF().height() > zoomed.height(); }, 20000));
    const QSizeF finest = firstImage()->property("sourceSize").toSizeF();
    // Compares the whole pixel count, width times height, and leaves one percent of slack.
    EXPECT_LE(finest.width() * finest.height(), PdfViewerMemoryGuard::kMaxImagePixels * 1.01);
    shot(QStringLiteral("pages_zoomed"));
}

// At the highest zoom in a wide window the page is drawn at the size it is
// shown, not stretched from a smaller image.
TEST_F(PdfPagesViewTest, AtTheHighestZoomThePageIsDrawnAtItsShownSize)
{
    open(3, QSize(1500, 900));
    const qreal highest = guard.params()->property("maxZoom").toReal();
    // Below a zoom of 4 the test would not reach the large sizes it is about.
    ASSERT_GE(highest, 4);
    controller->goToPoint(0, 0, highest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(controller->currentZoom() - highest) < 0.001; }, 20000));
    QQuickItem *page = nullptr;
    // The page item can be kept, as pages have items throughout; its image is looked up again each
    // time.
    for (QQuickItem *candidate : window->items(QStringLiteral("pdfPage")))
        if (candidate->property("index").toInt() == 0) page = candidate;
    ASSERT_NE(page, nullptr);
    const qreal ratio = window->window->effectiveDevicePixelRatio();
    const auto image = [&]() -> QQuickItem * {
        const auto found = findItems(page, QStringLiteral("pdfPageImage"));
        return found.isEmpty() ? nullptr : found.first();
    };
    // Waits for the page's own width too, 595 × 4 = 2380 at a zoom of 4, since an image may be
    // ready before the page has its final size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return image() && image()->property("status").toInt() == 1
                                             && qAbs(page->width() - 595 * highest) < 1; }, 20000));
    const QSizeF drawn = image()->property("sourceSize").toSizeF();
    // One image pixel per screen pixel: the shown width times the device pixel ratio, give or take
    // rounding.
    EXPECT_NEAR(drawn.width(), page->width() * ratio, 1.5)
        << "the page is drawn at " << drawn.width() / (page->width() * ratio) * 100 << " % of its width";
    EXPECT_NEAR(drawn.height(), page->height() * ratio, 1.5);
}

TEST_F(PdfPagesViewTest, PagesComeBackAfterTheyWereDropped)
{
    open(10, QSize(400, 700));
    // Something must be drawn first, or the later checks would not show a drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawnImages() >= 1; }, 20000));
    QSignalSpy invalidated(controller, &PdfViewerController::invalidateRequested);
    MemoryPressureNotifier::instance().notifyPressure();
    ASSERT_EQ(invalidated.count(), 1);
    // Checked with no event loop in between, so the images must be gone when the notification
    // returns.
    EXPECT_EQ(images(), 0);
    // The test asks for nothing here: the view has to restore its pages by itself. If it does not,
    // the message lists the status of each image.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawnImages() >= 1; }, 20000)) << [&] {
        QString states;
        for (QQuickItem *image : window->items(QStringLiteral("pdfPageImage")))
            states += QString::number(image->property("status").toInt()) + QLatin1Char(' ');
        return states.toStdString();
    }();
}

TEST_F(PdfPagesViewTest, MarginsKeepTheFirstPageBelowABar)
{
    open(3, QSize(400, 700));
    const qreal scale = controller->coverScale();
    // The margin is in page units and is scaled with the page, so 56 pixels are divided by the
    // scale: 56 / 0.655 is about 85.5.
    window->root->setProperty("params", QVariant::fromValue(guard.paramsWithInsets(56 / scale, 0)));
    // Requested after the margins are set, so that the position takes them into account.
    controller->goToPage(1);
    // The top of the first page sits a bar's height below the top of the view.
    const qreal pageTop = 8 * scale;
    // The page starts 8 units down, about 5.2 pixels at this scale, so the translation settles
    // near 50.8.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(controller->translationY() + pageTop - 56) < 1; }, 20000))
        << controller->translationY();
}

TEST_F(PdfPagesViewTest, AFileThatIsNoPdfShowsTheViewsOwnFailure)
{
    const QString path = dir.filePath(QStringLiteral("broken.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a PDF");
    file.close();
    // Does not use open(), which waits for a ready view, a state that a broken file must not
    // reach.
    window = std::make_unique<QmlWindow>("import Zolvani\nPdfPagesView {}", QSize(400, 700));
    window->root->setProperty("guard", QVariant::fromValue(&guard));
    window->root->setProperty("source", QUrl::fromLocalFile(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->root->property("failed").toBool(); }, 20000));
    EXPECT_TRUE(window->items(QStringLiteral("pdfPagesFailure")).value(0)->isVisible());
    EXPECT_FALSE(controller->isReady());
}
