// The question view as the scene graph draws it: what each text block leaves
// on the window after its formulas arrive late, and what repainting a block
// costs in memory. Built into two suites: one on the software renderer
// offscreen, one under Xvfb on the program's own OpenGL renderer.
#include "html_test_support.h"
#include "scripted_tex_engine.h"
#include "support/grabs.h"
#include "utils/html/html_inline_objects.h"
#include "utils/html/html_table_block.h"
#include "utils/math/tex_rendering_service.h"
#include "view_harness.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

class HtmlPaintTest : public testing::Test {
protected:
    void SetUp() override { freshEngine(); }
    // An engine not started yet, with no formula kept from before.
    static void freshEngine()
    {
        TexServiceTiming timing;
        timing.frameWaitMs = 10;
        timing.pingTimeoutMs = 200;
        TexRenderingService::instance().resetForTesting([] { return std::make_unique<ScriptedTexEngine>(); }, {},
                                                         timing);
    }
    void TearDown() override { TexRenderingService::instance().resetForTesting({}); }

    static QList<HtmlMathObject *> formulasOf(const QList<HtmlTextBlock *> &blocks)
    {
        QList<HtmlMathObject *> found;
        for (HtmlTextBlock *block : blocks)
            for (const auto &object : block->objects())
                if (auto *math = qobject_cast<HtmlMathObject *>(object.get())) found << math;
        return found;
    }
    static QString renderer()
    {
        return QGuiApplication::platformName() == QLatin1String("offscreen") ? QStringLiteral("software")
                                                                            : QStringLiteral("opengl");
    }
};

// Heap in use, small blocks and mapped ones alike (pictures and textures
// are mapped on their own).
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

bool isInk(QRgb pixel) { return qGray(pixel) < 200; }

// A block drawn on its own, as on a white page.
QImage onWhite(const QImage &drawn)
{
    QImage page(drawn.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, drawn);
    return page;
}

// The share of the solid ink of `expected` that `grab` has at `at` (a
// pixel away counts: the window may place the block between pixels).
double shareOfInkAt(const QImage &grab, const QImage &expected, QPoint at)
{
    int solid = 0;
    int found = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (qGray(expected.pixel(x, y)) >= 128) continue;
            ++solid;
            bool inked = false;
            for (int dy = -1; dy <= 1 && !inked; ++dy)
                for (int dx = -1; dx <= 1 && !inked; ++dx) {
                    const QPoint p = at + QPoint(x + dx, y + dy);
                    inked = grab.rect().contains(p) && isInk(grab.pixel(p));
                }
            if (inked) ++found;
        }
    }
    return solid ? double(found) / solid : 0;
}

// Every block's ink lies where its item is, and nothing is drawn anywhere
// else: the first frame has the formulas still waiting (no space), then
// they arrive, and each block that holds one is drawn again.
TEST_F(HtmlPaintTest, EachBlockIsDrawnWhereItsItemIsAfterALateFormula)
{
    struct Case {
        const char *name;
        QString html;
    };
    const QString math = QStringLiteral("<span class=\"math-tex\">\\(x^2+1\\)</span>");
    const QList<Case> cases{
        {"paragraphs", QStringLiteral("<p>Read the question below.</p><p>Solve %1 for the value of x, then add "
                                      "three to what you found.</p><p>Give the answer.</p>").arg(math)},
        {"list_of_formulas", QStringLiteral("<p>Which is largest?</p><ol><li>%1</li><li>%1</li><li>%1</li></ol>"
                                            "<p>Choose one.</p>").arg(math)},
        {"hindi", QStringLiteral("<p>प्रश्न पढ़ें।</p><p>यदि %1 हो तो <span style=\"font-size: 18px\">मान</span> "
                                 "ज्ञात करें।</p>").arg(math)},
        {"table", QStringLiteral("<p>Solve %1.</p><table><tr><td>%1</td><td>two</td></tr></table>"
                                 "<p>Then %1 again.</p>").arg(math)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshEngine();
        ViewHarness harness(400, 600);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.window()));
        harness.view->setMargin(24);
        harness.show(c.html);
        const QList<HtmlTextBlock *> blocks = harness.view->findChildren<HtmlTextBlock *>();
        const QList<HtmlMathObject *> formulas = formulasOf(blocks);
        ASSERT_FALSE(formulas.isEmpty());
        // The engine answers on a later turn of the event loop: not before this frame.
        test_grabs::save(harness.grab(), QStringLiteral("html"),
                         renderer() + QLatin1Char('_') + QLatin1String(c.name) + QLatin1String("_first_frame"));
        for (HtmlMathObject *formula : formulas) ASSERT_NE(formula->state(), HtmlMathObject::State::formula);

        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (HtmlMathObject *formula : formulas)
                if (formula->state() != HtmlMathObject::State::formula) return false;
            return true;
        }, 20000));
        harness.view->rebuildNow(); // the relayout the formulas asked for
        const QImage grab = harness.grab().convertToFormat(QImage::Format_RGB32);
        test_grabs::save(grab, QStringLiteral("html"), renderer() + QLatin1Char('_') + QLatin1String(c.name));
        const qreal dpr = harness.window().effectiveDevicePixelRatio();

        QRegion drawnAreas;
        for (HtmlTableBlock *table : harness.view->findChildren<HtmlTableBlock *>())
            drawnAreas += table->mapRectToScene(table->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
        for (HtmlTextBlock *block : blocks) {
            SCOPED_TRACE(block->plainText().left(30).toStdString());
            const qreal overflow = block->paintOverflow();
            const QPointF origin = block->mapToScene(QPointF(0, -overflow)) * dpr;
            const QImage expected = onWhite(block->renderToImage(dpr));
            const QPoint at(qRound(origin.x()), qRound(origin.y()));
            drawnAreas += QRect(at, expected.size()).adjusted(-2, -2, 2, 2);
            EXPECT_GE(shareOfInkAt(grab, expected, at), 0.97) << "the block is not drawn where its item is";
        }
        QImage outside = grab;
        QPainter painter(&outside);
        for (const QRect &area : drawnAreas) painter.fillRect(area, Qt::white);
        painter.end();
        int stray = 0;
        for (int y = 0; y < outside.height(); ++y)
            for (int x = 0; x < outside.width(); ++x) stray += isInk(outside.pixel(x, y));
        EXPECT_EQ(stray, 0) << "ink outside every block";
    }
}

// A block drawn again and again (window widths, formulas, pictures, themes)
// keeps one texture per tile: a thousand repaints leave the heap where a
// few left it.
TEST_F(HtmlPaintTest, RepaintingABlockAThousandTimesHoldsItsMemory)
{
    ViewHarness harness(400, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.window()));
    harness.show(QStringLiteral("<p>%1</p>").arg(QStringLiteral("A long paragraph of question text. ").repeated(20)));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    const auto repaint = [&](int times) {
        for (int i = 0; i < times; ++i) {
            harness.view->setWidth(i % 2 ? 380 : 381);
            harness.view->rebuildNow();
            harness.grab();
        }
    };
    repaint(20);
    const qint64 before = heapInUse();
    const qint64 perRepaint = qint64(std::ceil(block->width() * block->paintedScale()))
        * qint64(std::ceil((block->height() + 2 * block->paintOverflow()) * block->paintedScale())) * 4;
    repaint(1000);
    const qint64 grown = heapInUse() - before;
    std::printf("[figure] %s renderer: 1000 repaints of a %lld-byte block grew the heap by %lld KiB\n",
                qPrintable(renderer()), perRepaint, grown >> 10);
    EXPECT_LT(grown, 20 * perRepaint) << "a texture is left behind on each repaint";
}

} // namespace

#include "moc_scripted_tex_engine.cpp"
