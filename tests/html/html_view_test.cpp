// The question view built offscreen: tables, pictures, zoom, fonts,
// superscripts, and formulas following a scripted TeX engine.
#include "html_test_support.h"
#include "picture_fixtures.h"
#include "picture_server.h"
#include "scripted_tex_engine.h"
#include "utils/html/html_inline_objects.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/network_image_loader.h"
#include "utils/math/tex_rendering_service.h"
#include "view_harness.h"

#include <QFontMetricsF>
#include <QNetworkAccessManager>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Shows HTML in a question view and checks the boxes it is built from, their sizes and what gets
// painted. Pictures come from a local server and formulas from a scripted engine, both reached
// through process-wide services that SetUp points at this fixture and TearDown lets go again. A
// typical test sets the view's options, calls show(), waits for pictures or formulas, calls
// rebuildNow() to run the relayout their arrival queued, and calls grab() before it reads painted
// rectangles or clicks, because positions exist only after painting.
class HtmlViewTest : public testing::Test {
protected:
    // The loader, the decoded cache and the TeX service outlive a single test. Without a fresh
    // start a picture kept from an earlier test could be shown without a request, and checks on
    // server hits or engine requests would depend on the order of the tests.
    void SetUp() override
    {
        NetworkImageLoader::resetForTesting(m_cache.path());
        DecodedImageCache::instance().clear();
        TexServiceTiming timing;
        // Short waits keep the failure and reload tests quick: a dead engine is noticed after 200
        // ms.
        timing.frameWaitMs = 10;
        timing.pingTimeoutMs = 200;
        // The service calls this factory when it first needs an engine, so a test without math
        // never creates one. The lambda holds this, which is why TearDown has to replace it before
        // the fixture goes away.
        TexRenderingService::instance().resetForTesting(
            [this] {
                auto engine = std::make_unique<ScriptedTexEngine>();
                // A borrowed pointer: the service owns the engine. It stays null until the factory
                // has run, which EmptyHtmlShowsNothing uses as its proof that no engine was
                // started.
                m_engine = engine.get();
                // Copied once, when the engine is made. A test that wants failing formulas has to
                // set m_formulaError before it shows any math.
                m_engine->formulaError = m_formulaError;
                return engine;
            },
            {}, timing);
    }
    void TearDown() override
    {
        // Drops connections still open to m_server while the server exists; the members are
        // destroyed after TearDown. It comes before the reset so that it reaches the loader this
        // test used.
        NetworkImageLoader::htmlImages().network().clearConnectionCache();
        NetworkImageLoader::resetForTesting({});
        TexRenderingService::instance().resetForTesting({});
    }
    // Waits until every picture of the first text block has loaded or failed.
    bool waitForPictures(ViewHarness &harness)
    {
        // Looks at all the text blocks the harness returns. A failed picture counts as finished,
        // and content without pictures returns true at once. After five seconds the result is
        // false, so callers assert it before they touch a picture.
        return QTest::qWaitFor([&] {
            for (HtmlTextBlock *block : harness.boxes<HtmlTextBlock>())
                for (const auto &object : block->objects())
                    if (auto *image = qobject_cast<HtmlImageObject *>(object.get());
                        image && image->state() == HtmlImageObject::State::loading)
                        return false;
            return true;
        }, 5000);
    }
    static QList<HtmlMathObject *> formulas(HtmlTextBlock *block)
    {
        // The pointers are borrowed from the block, in the order of its objects, and must not be
        // used once other HTML is shown.
        QList<HtmlMathObject *> found;
        for (const auto &object : block->objects())
            if (auto *math = qobject_cast<HtmlMathObject *>(object.get())) found << math;
        return found;
    }

    // Declared first and so destroyed last: the folder of the disk cache is removed after the
    // server is gone, and after TearDown has pointed the loader elsewhere.
    QTemporaryDir m_cache;
    PictureServer m_server;
    ScriptedTexEngine *m_engine = nullptr;
    // Left empty by tests that expect typeset formulas.
    QString m_formulaError;
};

TEST_F(HtmlViewTest, EmptyHtmlShowsNothing)
{
    ViewHarness harness;
    harness.view->setMargin(5);
    harness.show(QString());
    EXPECT_EQ(harness.flow(), nullptr);
    // Only the margins remain: 5 above and 5 below.
    EXPECT_EQ(harness.view->implicitHeight(), 10);
    EXPECT_EQ(m_engine, nullptr); // no math asked for
}

TEST_F(HtmlViewTest, RowsOfTwoThreeAndOneCellsMakeAThreeColumnGrid)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr>"
                                "<tr><td>f</td></tr></table>"));
    const QList<HtmlTableBlock *> tables = harness.boxes<HtmlTableBlock>();
    ASSERT_EQ(tables.size(), 1);
    HtmlTableBlock *table = tables.first();
    // The longest row sets the number of columns. Shorter rows are not padded with empty cells;
    // their missing slots read as null, so code walking the grid has to check each cell.
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_NE(table->cell(0, 1), nullptr);
    EXPECT_EQ(table->cell(0, 2), nullptr); // an empty slot
    EXPECT_EQ(table->cell(2, 1), nullptr);
    // Narrower than the view: stretched to its width, columns widened equally.
    EXPECT_DOUBLE_EQ(table->width(), 400);
    const QList<qreal> widths = table->columnWidths();
    // Both columns hold single letters of nearly the same natural width, so equal shares of the
    // spare room leave them within a pixel of each other.
    EXPECT_NEAR(widths[0], widths[2], 1.0);
}

TEST_F(HtmlViewTest, ATableWithoutCellsRendersAsNothing)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p>before</p><table><tr></tr></table><p>after</p>"));
    EXPECT_TRUE(harness.boxes<HtmlTableBlock>().isEmpty());
    // The empty table does not even split the text: the paragraphs before and after it share one
    // block.
    EXPECT_EQ(harness.boxes<HtmlTextBlock>().size(), 1); // one run of text
}

TEST_F(HtmlViewTest, AWideTableScrollsSidewaysAndANestedOneNeverScrollsOnItsOwn)
{
    ViewHarness harness;
    QString wide = QStringLiteral("<table><tr>");
    // Eight words that cannot be broken push the table's least width past the 400 of the view, so
    // wrapping cannot make it fit.
    for (int i = 0; i < 8; ++i) wide += QStringLiteral("<td>Unbreakablewordnumber%1</td>").arg(i);
    wide += QStringLiteral("</tr><tr><td><table><tr><td>inner</td><td>cells</td></tr></table></td></tr></table>");
    harness.show(wide);
    const HtmlFlow::Child &child = harness.flow()->children().front();
    auto *table = qobject_cast<HtmlTableBlock *>(child.box);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(child.scroller, nullptr);
    EXPECT_EQ(child.scroller->width(), 400);
    EXPECT_GT(table->width(), 400);
    // The scrollable width has to match the table exactly: any less and the last column could not
    // be reached, any more and it would scroll into blank space.
    EXPECT_DOUBLE_EQ(child.scroller->property("contentWidth").toDouble(), table->width());
    EXPECT_TRUE(child.scroller->property("interactive").toBool());
    EXPECT_EQ(table->rowCount(), 2); // the nested table's row is not the outer table's

    // Row 1 has a single cell, in column 0, and its flow holds the nested table as its only child.
    HtmlFlow *cell = table->cell(1, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->children().size(), 1u);
    EXPECT_NE(qobject_cast<HtmlTableBlock *>(cell->children().front().box), nullptr);
    // The outer scroller already moves the whole cell; a second one inside it would compete for
    // the same drag.
    EXPECT_EQ(cell->children().front().scroller, nullptr);
}

TEST_F(HtmlViewTest, FixedHeightsOfParagraphsDoNotApply)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p style=\"height: 400px; max-height: 400px\">One line</p>"));
    // The two bounds belong together: under 40 shows that the 400 px were ignored, over 10 that
    // the line itself is still laid out.
    EXPECT_LT(harness.view->implicitHeight(), 40);
    EXPECT_GT(harness.view->implicitHeight(), 10);
}

TEST_F(HtmlViewTest, OptionPicturesSitInTheLineAtAboutTwoLinesOfText)
{
    m_server.put("/fig.png", pngBytes(120, 90));
    const QString picture = QStringLiteral("<p>A <img src=\"%1\"></p>").arg(m_server.url("/fig.png"));
    ViewHarness option;
    // Set before show(), so the first build already treats the picture as part of an option's
    // line.
    option.view->setInlineImages(true);
    option.show(picture);
    ASSERT_TRUE(waitForPictures(option));
    auto *image = qobject_cast<HtmlImageObject *>(option.firstText()->objects().front().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->state(), HtmlImageObject::State::ready);
    const QSizeF inOption = image->displaySize(400);
    // The 120 x 90 picture is brought down to 35 high and keeps its shape, which makes it 35 * 120
    // / 90 = 46.67 wide.
    EXPECT_DOUBLE_EQ(inOption.height(), 35);
    EXPECT_NEAR(inOption.width(), 35 * 120.0 / 90.0, 0.01);

    ViewHarness question;
    question.show(picture);
    ASSERT_TRUE(waitForPictures(question));
    auto *full = qobject_cast<HtmlImageObject *>(question.firstText()->objects().front().get());
    // Without inline pictures it keeps its natural size, since 120 fits in 400.
    EXPECT_EQ(full->displaySize(400), QSizeF(120, 90));
    EXPECT_EQ(m_server.hits("/fig.png"), 1); // the second view read the disk cache

    ViewHarness ownHeight;
    ownHeight.view->setInlineImages(true);
    ownHeight.show(QStringLiteral("<img style=\"height: 20px\" src=\"%1\">").arg(m_server.url("/fig.png")));
    ASSERT_TRUE(waitForPictures(ownHeight));
    auto *kept = qobject_cast<HtmlImageObject *>(ownHeight.firstText()->objects().front().get());
    // A height given in the markup wins over the 35 used for option pictures.
    EXPECT_DOUBLE_EQ(kept->displaySize(400).height(), 20);
}

TEST_F(HtmlViewTest, APictureWiderThanTheViewIsScaledDownAndTappingItAsksForTheZoom)
{
    m_server.put("/wide.png", pngBytes(1000, 200));
    ViewHarness harness;
    harness.show(QStringLiteral("<p><img src=\"%1\"></p>").arg(m_server.url("/wide.png")));
    ASSERT_TRUE(waitForPictures(harness));
    harness.view->rebuildNow(); // the relayout queued when the picture arrived
    HtmlTextBlock *block = harness.firstText();
    auto *image = qobject_cast<HtmlImageObject *>(block->objects().front().get());
    // 1000 wide into 400 is a factor of 0.4, and the height follows: 200 * 0.4 = 80.
    EXPECT_EQ(image->displaySize(400), QSizeF(400, 80));
    EXPECT_NEAR(harness.view->implicitHeight(), 80, 6);

    harness.grab(); // paints, which places the picture
    QSignalSpy activated(harness.view, &HtmlQuestionContentView::imageActivated);
    // paintedRect() is in the block's coordinates while the click needs the window's, hence the
    // mapping.
    const QPointF centre = block->mapToScene(image->paintedRect().center());
    QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toString(), m_server.url("/wide.png"));
}

// Only a shown picture opens the zoom view: one that failed to load and one
// still on its way have nothing to show there.
TEST_F(HtmlViewTest, TappingAPictureThatFailedOrIsLoadingOpensNoZoom)
{
    // Held before it is offered, so a request cannot slip through: the second picture stays in the
    // loading state until release(). Its width and height attributes give it a place on the page
    // in the meantime.
    m_server.hold("/slow.png");
    m_server.put("/slow.png", pngBytes(200, 100));
    ViewHarness harness;
    harness.show(QStringLiteral("<p><img src=\"%1\" alt=\"The missing figure\"></p><p><img src=\"%2\" width=\"200\" height=\"100\"></p>")
                     .arg(m_server.url("/missing.png"), m_server.url("/slow.png")));
    QList<HtmlImageObject *> pictures;
    for (HtmlTextBlock *block : harness.boxes<HtmlTextBlock>())
        for (const auto &object : block->objects())
            if (auto *image = qobject_cast<HtmlImageObject *>(object.get())) pictures << image;
    ASSERT_EQ(pictures.size(), 2);
    // Waits for the first picture alone. waitForPictures() would run into its timeout here,
    // because the second one is being held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures[0]->state() == HtmlImageObject::State::failed; }, 20000));
    EXPECT_EQ(pictures[1]->state(), HtmlImageObject::State::loading);
    harness.grab(); // paints, which places the pictures
    QSignalSpy activated(harness.view, &HtmlQuestionContentView::imageActivated);
    for (HtmlImageObject *picture : pictures) {
        // With an empty rectangle the click would land on no picture, and a count of zero would
        // prove nothing.
        ASSERT_FALSE(picture->paintedRect().isEmpty()) << "the picture keeps its place";
        // Both paragraphs share one text block, so either picture is mapped through it.
        HtmlTextBlock *block = harness.firstText();
        const QPointF centre = block->mapToScene(picture->paintedRect().center());
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, centre.toPoint());
    }
    EXPECT_EQ(activated.count(), 0);

    // Once shown, the same picture opens it.
    m_server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures[1]->state() == HtmlImageObject::State::ready; }, 20000));
    harness.view->rebuildNow(); // the relayout queued when the picture arrived
    harness.grab();
    // The rectangle is read again after the relayout and the new paint, since the picture may have
    // moved when it arrived.
    const QPointF centre = harness.firstText()->mapToScene(pictures[1]->paintedRect().center());
    QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, centre.toPoint());
    // The spy has been counting since before the first clicks, so 1 means that this click alone
    // asked for the zoom.
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(HtmlViewTest, InTheDarkThemePicturesAreInverted)
{
    // One solid colour in a lossless format, so whichever pixel is read below has the same known
    // value.
    QImage white(40, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "PNG");
    m_server.put("/white.png", bytes);
    ViewHarness harness;
    harness.view->setIsLight(false);
    harness.show(QStringLiteral("<img src=\"%1\">").arg(m_server.url("/white.png")));
    ASSERT_TRUE(waitForPictures(harness));
    auto *image = qobject_cast<HtmlImageObject *>(harness.firstText()->objects().front().get());
    // White becomes a dark grey of 28 and not pure black, so this is more than a plain inversion,
    // which would give 0.
    EXPECT_EQ(image->picture().pixel(5, 5), qRgb(28, 28, 28));
}

TEST_F(HtmlViewTest, ZoomEnlargesTextReflowedToTheWidth)
{
    ViewHarness harness;
    const QString text = QStringLiteral("<p>Some words that wrap across the lines of a narrow question view.</p>");
    // Below 1 the scale has no effect: 0.8 is asked for, and the flow keeps scale 1.0 and the full
    // 400.
    harness.view->setContentScale(0.8);
    harness.show(text);
    EXPECT_DOUBLE_EQ(harness.flow()->scale(), 1.0);
    EXPECT_DOUBLE_EQ(harness.flow()->width(), 400);
    const qreal normalHeight = harness.view->implicitHeight();

    harness.view->setContentScale(1.5);
    // Applies the new scale at once instead of waiting for the queued rebuild.
    harness.view->rebuildNow();
    EXPECT_DOUBLE_EQ(harness.flow()->scale(), 1.5);
    // The flow is laid out at 400 / 1.5 = 266.67 and then enlarged, so the enlarged text fills the
    // column exactly and does not run past it.
    EXPECT_NEAR(harness.flow()->width() * 1.5, 400, 0.01);
    EXPECT_NEAR(harness.view->implicitHeight(), harness.flow()->height() * 1.5, 0.01);
    // Enlarging the old layout would give exactly 1.5 times the height. More than that means the
    // text was wrapped again into more lines.
    EXPECT_GT(harness.view->implicitHeight(), normalHeight * 1.5); // fewer words per line
}

TEST_F(HtmlViewTest, ZoomWithABlockPictureStillWrapsTheTextToTheColumn)
{
    // The text beside a picture wraps as it does without one: nothing runs
    // past the right edge of the column.
    m_server.put("/fig.png", pngBytes(300, 100));
    ViewHarness harness;
    harness.view->setContentScale(1.5);
    harness.show(QStringLiteral("<p>Figure</p><img src=\"%1\">").arg(m_server.url("/fig.png")));
    EXPECT_NEAR(harness.flow()->width() * 1.5, 400, 0.01);
    QQuickItem *scroller = harness.flow()->parentItem()->parentItem(); // the Flickable's content item's parent
    ASSERT_NE(scroller, nullptr);
    // Content as wide as the scroller leaves nothing to move sideways.
    EXPECT_NEAR(scroller->property("contentWidth").toDouble(), 400, 0.01);
    EXPECT_DOUBLE_EQ(scroller->width(), 400);
}

TEST_F(HtmlViewTest, TheContentFamilyAppliesToDevanagariAtOnePointTwoTimesTheSize)
{
    ViewHarness harness;
    harness.view->setFontFamily(QStringLiteral("Mukta"));
    harness.view->setFontSize(20);
    harness.show(QStringLiteral("<p style=\"font-family: Arial\">English only</p>"));
    // Text without Devanagari keeps the size as set, 20, and does not take the content family.
    QFont font = harness.firstText()->document()->defaultFont();
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_NE(font.families().value(0), QStringLiteral("Mukta"));

    harness.show(QStringLiteral("<p style=\"font-family: Arial\">प्रश्न</p>"));
    font = harness.firstText()->document()->defaultFont();
    // 20 * 1.2 = 24.
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_EQ(font.families().value(0), QStringLiteral("Mukta"));
    const QTextCharFormat format = harness.firstText()->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Mukta")); // Arial was stripped

    // Sizes of its own keep the enlargement: absolute ones grow with it,
    // relative ones follow the enlarged text they sit in.
    harness.show(QStringLiteral("<p>प्रश्न <span style=\"font-size: 18px\">मान</span> "
                                "<span style=\"font-size: 1.5em\">x</span></p>"));
    QList<int> sizes;
    // Fragments of blanks are skipped; the spaces between the spans would otherwise add sizes of
    // their own to the list.
    for (QTextBlock::iterator it = harness.firstText()->document()->begin().begin(); !it.atEnd(); ++it)
        if (!it.fragment().text().trimmed().isEmpty()) sizes << it.fragment().charFormat().font().pixelSize();
    // 24 is the enlarged base; 18 * 1.2 = 21.6 is rounded to 22; 1.5em is taken from the enlarged
    // 24 and gives 36, so the factor is not applied to it twice.
    EXPECT_EQ(sizes, (QList<int>{24, 22, 36}));
}

// Before the engine answers, a list item made only of formulas still has
// the height of its marker's line, so the markers stand one below another.
TEST_F(HtmlViewTest, ListItemsOfWaitingFormulasKeepTheirMarkersApart)
{
    ViewHarness harness;
    const QString math = QStringLiteral("<span class=\"math-tex\">\\(x\\)</span>");
    harness.show(QStringLiteral("<ol><li>%1</li><li>%1</li><li>%1</li></ol>").arg(math));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    // The measurements below mean something only while the formulas are still waiting, so nothing
    // between show() and the last check may run the event loop.
    for (HtmlMathObject *formula : formulas(block)) ASSERT_NE(formula->state(), HtmlMathObject::State::formula);
    QTextDocument *document = block->document();
    QList<QRectF> items;
    for (QTextBlock item = document->begin(); item.isValid(); item = item.next())
        items << document->documentLayout()->blockBoundingRect(item);
    ASSERT_EQ(items.size(), 3);
    const qreal markerLine = QFontMetricsF(document->begin().charFormat().font()).height();
    // Compares the tops of neighbouring items: if a waiting formula's line had collapsed, the
    // markers would be drawn over each other. The half pixel allows for rounding.
    for (int i = 1; i < items.size(); ++i) EXPECT_GE(items[i].top() - items[i - 1].top(), markerLine - 0.5);
    EXPECT_GE(block->height(), 3 * markerLine - 0.5);
}

TEST_F(HtmlViewTest, SuperAndSubShiftByAShareOfTheFontSize)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p style=\"font-size: 20px\">x<span style=\"vertical-align: super\">2</span>"
                                "y<span style=\"vertical-align: sub\">3</span>"
                                "z<span style=\"vertical-align: super; vertical-align: sub\">4</span></p>"));
    QTextDocument *document = harness.firstText()->document();
    QList<double> shifts;
    for (QTextBlock::iterator it = document->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const double height = QFontMetricsF(format.font()).height();
        // Qt stores the offset as a percentage of the font's height; this turns it back into
        // pixels, where a positive value is upwards.
        shifts << format.baselineOffset() * height / 100.0;
        EXPECT_EQ(format.font().pixelSize(), 20); // no change of size
    }
    // The fragments run x, 2, y, 3, z, 4, so the shifted ones have the odd indexes.
    ASSERT_EQ(shifts.size(), 6);
    // At 20 px, super rises by 0.45 * 20 = 9 and sub, below, drops by 0.25 * 20 = 5.
    EXPECT_NEAR(shifts[1], 9, 0.01); // up
    EXPECT_NEAR(shifts[3], -5, 0.01); // down
    EXPECT_NEAR(shifts[5], -5, 0.01); // the value in force: sub
    EXPECT_NEAR(shifts[0], 0, 0.01);
}

TEST_F(HtmlViewTest, FormulasTakeNoSpaceUntilTheEngineStartsThenAppearWithoutARebuild)
{
    ViewHarness harness;
    // Made before show() so that the first build is counted too; the number is kept in builds once
    // the content stands.
    QSignalSpy rebuilt(harness.view, &HtmlQuestionContentView::contentRebuilt);
    harness.show(QStringLiteral("<p>Solve <span class=\"math-tex\">\\(x^2\\)</span> and "
                                "<span class=\"math-tex\">\\(\\)</span> now</p>"));
    HtmlTextBlock *block = harness.firstText();
    const QList<HtmlMathObject *> math = formulas(block);
    ASSERT_EQ(math.size(), 1); // the empty one is nothing at all
    EXPECT_EQ(math[0]->state(), HtmlMathObject::State::hidden);
    EXPECT_EQ(math[0]->displaySize(400), QSizeF(0, 0));
    EXPECT_TRUE(block->plainText().startsWith(QStringLiteral("Solve ")));
    const int builds = rebuilt.count();

    ASSERT_TRUE(QTest::qWaitFor([&] { return math[0]->state() == HtmlMathObject::State::formula; }, 20000));
    // The engine receives the TeX without its \( \) delimiters, and the empty formula never
    // reaches it.
    EXPECT_EQ(m_engine->requested, QStringList({QStringLiteral("x^2")}));
    // The arrival changes the size of the object in the existing document. A rebuild would replace
    // the content, and with it the objects that math points to.
    EXPECT_EQ(rebuilt.count(), builds);
    // 4ex x 2ex at 16 px: 8/7 of 16 per em, half of that per ex.
    const QSizeF size = math[0]->displaySize(400);
    // That makes 18.29 high and 36.57 wide.
    EXPECT_NEAR(size.height(), 2 * 16 * 8.0 / 7.0 / 2, 0.001);
    EXPECT_NEAR(size.width(), 4 * 16 * 8.0 / 7.0 / 2, 0.001);
}

TEST_F(HtmlViewTest, AFailingFormulaShowsItsTextAndAsksForRecovery)
{
    // Has to stand before show(), because the engine takes the message over when it is created.
    m_formulaError = QStringLiteral("TeX error: Undefined control sequence");
    ViewHarness harness;
    harness.show(QStringLiteral("<p><span class=\"math-tex\">\\(\\bad\\)</span></p>"));
    HtmlMathObject *math = formulas(harness.firstText()).value(0);
    ASSERT_NE(math, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return math->state() == HtmlMathObject::State::fallback; }, 20000));
    const QSizeF size = math->displaySize(400);
    EXPECT_GT(size.width(), 20); // the text "\\(\\bad\\)" at 16 px
    // A failure may also mean that the page has died, so the service pings it once before it
    // decides on a reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_engine->pings == 1; }, 20000));
    EXPECT_EQ(m_engine->loads, 0); // the page answered: no reload
}

TEST_F(HtmlViewTest, AReloadShowsTheFallbackForAFrameThenTheFormulasAgain)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p><span class=\"math-tex\">\\(a+b\\)</span></p>"));
    HtmlMathObject *math = formulas(harness.firstText()).value(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return math->state() == HtmlMathObject::State::formula; }, 20000));

    QList<HtmlMathObject::State> states;
    QObject listener;
    // The state is read one turn of the event loop after the signal, when the formula has had its
    // own chance to react, whatever the order of the connections. The listener is the context of
    // both the connection and the timer and is declared after states, so it goes first and no late
    // call can write to a list that is gone.
    QObject::connect(&TexRenderingService::instance(), &TexRenderingService::generationChanged, &listener,
                     [&] { QTimer::singleShot(0, &listener, [&] { states << math->state(); }); });
    // Both the spy and the listener have to be in place before recover(), or the first signals
    // could be missed.
    QSignalSpy reloaded(&TexRenderingService::instance(), &TexRenderingService::reloadFinished);
    // The dead engine leaves the ping unanswered, and that is what makes recover() reload.
    m_engine->kill();
    TexRenderingService::instance().recover();
    ASSERT_TRUE(reloaded.wait(3000));
    // Two changes are expected: one when the old engine is given up, which shows the fallback, and
    // one when the new one is ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() == 2; }, 20000));
    EXPECT_EQ(states[0], HtmlMathObject::State::fallback);
    EXPECT_EQ(states[1], HtmlMathObject::State::formula);
    EXPECT_EQ(m_engine->requested.size(), 1) << m_engine->requested.join(QLatin1Char('|')).toStdString(); // the second time from the kept SVG
}


// Display math stands on its own line, centred, typeset in display style;
// a single $ stays text.
TEST_F(HtmlViewTest, DisplayMathIsCentredOnALineOfItsOwn)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p>It costs $5. Hence \\[x^2\\] and $$y$$ so.</p>"));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    const QList<HtmlMathObject *> math = formulas(block);
    ASSERT_EQ(math.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return math[0]->state() == HtmlMathObject::State::formula && math[1]->state() == HtmlMathObject::State::formula;
    }, 20000));
    // The display forms \[ \] and $$ $$ both lose their delimiters and get \displaystyle in front.
    // The $5 is not in the list, so a lone dollar sign opens no formula.
    EXPECT_EQ(m_engine->requested,
              QStringList({QStringLiteral("\\displaystyle x^2"), QStringLiteral("\\displaystyle y")}));
    EXPECT_TRUE(block->plainText().startsWith(QStringLiteral("It costs $5. Hence")));
    EXPECT_FALSE(block->plainText().contains(QStringLiteral("\\[")));

    // Each formula is the only thing in its paragraph, and that paragraph is centred.
    for (HtmlMathObject *formula : math) {
        // Finds the paragraph through the formula's place in the document, where a single object
        // replacement character stands for it.
        const QTextBlock line = block->document()->findBlock(formula->documentPosition());
        EXPECT_EQ(line.text(), QString(QChar::ObjectReplacementCharacter));
        EXPECT_EQ(line.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    harness.grab();
    // The middle of the 400 wide column.
    EXPECT_NEAR(math[0]->paintedRect().center().x(), 200, 2);
}

// A word or formula wider than the column scrolls sideways in its own
// scroller; text that fits gets none.
TEST_F(HtmlViewTest, AnythingWiderThanTheColumnScrollsSideways)
{
    ViewHarness harness;
    // 120 letters without a place to break, far wider than 400.
    const QString longWord = QString(120, QLatin1Char('W'));
    harness.show(QStringLiteral("<p>Short line.</p><p>%1</p><p>Formula \\(a \\qquad b\\)</p>").arg(longWord));
    const auto &children = harness.flow()->children();
    ASSERT_EQ(children.size(), 1u); // one text block holds the three paragraphs
    HtmlTextBlock *block = harness.firstText();
    const QList<HtmlMathObject *> math = formulas(block);
    ASSERT_EQ(math.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return math[0]->state() == HtmlMathObject::State::formula; }, 20000));
    harness.view->rebuildNow(); // the relayout queued when the formula arrived
    // Taken after the rebuild, since the scroller exists only once the wide content has been laid
    // out.
    const HtmlFlow::Child &child = harness.flow()->children().front();
    ASSERT_NE(child.scroller, nullptr);
    EXPECT_EQ(child.scroller->width(), 400);
    EXPECT_GT(child.scroller->property("contentWidth").toDouble(), 400);
    EXPECT_TRUE(child.scroller->property("interactive").toBool());
    // Without a width limit displaySize() gives the natural size. The box has to be at least that
    // wide, or the end of the formula could not be scrolled to.
    EXPECT_GE(child.box->width(), math[0]->displaySize(std::nullopt).width());

    harness.show(QStringLiteral("<p>Short line that wraps as it should, over and over, in a narrow column.</p>"));
    EXPECT_EQ(harness.flow()->children().front().scroller, nullptr);
    // Text that wraps is given the full column, not just the width of its longest line.
    EXPECT_EQ(harness.firstText()->width(), 400);
}

// A wide line or table scrolls sideways with a mouse too: it shows a scroll
// bar under its last line, and Shift with the wheel moves it; the plain
// wheel is left to the page.
TEST_F(HtmlViewTest, ASidewaysScrollerShowsABarAndAnswersShiftWheel)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p>%1</p>").arg(QString(120, QLatin1Char('W'))));
    const HtmlFlow::Child &child = harness.flow()->children().front();
    ASSERT_NE(child.scroller, nullptr);
    auto *bar = child.scroller->findChild<QQuickItem *>(QStringLiteral("htmlScrollBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The scroller is taller than its box by the bar's height, so the bar lies under the last line
    // and not on top of it.
    EXPECT_GE(child.scroller->height(), child.box->height() + bar->height() - 0.5) << "the bar covers no line";

    auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        // A point near the top of the visible part, halfway across; the event is sent to the
        // window, which passes it on to the item there.
        const QPointF at = child.scroller->mapToScene(QPointF(200, 10));
        QWheelEvent event(at, harness.window().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&harness.window(), &event);
    };
    // The plain wheel goes first, while contentX is still 0, so a scroller that took it would show
    // at once.
    wheel(Qt::NoModifier);
    EXPECT_DOUBLE_EQ(child.scroller->property("contentX").toDouble(), 0);
    for (int i = 0; i < 3; ++i) wheel(Qt::ShiftModifier);
    EXPECT_GT(child.scroller->property("contentX").toDouble(), 0);
    // Far more steps than the content is long. The position has to stop at contentWidth minus the
    // visible width and not run on into empty space.
    for (int i = 0; i < 1000; ++i) wheel(Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(child.scroller->property("contentX").toDouble(),
                     child.scroller->property("contentWidth").toDouble() - child.scroller->width())
        << "it stops at the end";

    // A table that fits has no scroller, so no bar and no room for one; in
    // a column that grows too narrow for it, it gets one.
    harness.show(QStringLiteral("<table><tr><td>Reasoning</td><td>Quantitative</td></tr></table>"));
    const HtmlFlow::Child &fits = harness.flow()->children().front();
    ASSERT_NE(qobject_cast<HtmlTableBlock *>(fits.box), nullptr);
    EXPECT_EQ(fits.scroller, nullptr);
    // Kept for the last check: once the table gets a bar, the view must not end up shorter than it
    // was without one.
    const qreal fittingHeight = harness.view->height();
    harness.view->setWidth(60);
    // The new width is laid out later, from the event loop, so the test waits for the scroller to
    // appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.flow()->children().front().scroller != nullptr; }, 20000))
        << "the narrowed table is cut off out of reach";
    // Fetched again: the entry behind fits belongs to the layout before the narrowing.
    const HtmlFlow::Child &narrowed = harness.flow()->children().front();
    EXPECT_TRUE(narrowed.scroller->property("interactive").toBool());
    auto *narrowBar = narrowed.scroller->findChild<QQuickItem *>(QStringLiteral("htmlScrollBar"));
    ASSERT_NE(narrowBar, nullptr);
    EXPECT_TRUE(narrowBar->isVisible());
    EXPECT_GT(harness.view->height(), fittingHeight - 0.5) << "room for the bar under the table";
}

// A line wider than the largest texture (a formula of hundreds of terms) is
// drawn in tiles at the screen's full resolution, not scaled down to fit one.
TEST_F(HtmlViewTest, ATextWiderThanTheLargestTextureIsDrawnInTilesAtFullResolution)
{
    ViewHarness harness;
    harness.show(QStringLiteral("<p>%1</p>").arg(QString(2000, QLatin1Char('W'))));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    // Wider than two textures of 8192 device pixels, so at least three tiles are needed. If a font
    // made the line narrower, the test would stop here instead of failing on the tile count.
    ASSERT_GT(block->width() * harness.window().effectiveDevicePixelRatio(), 8192 * 2);
    harness.grab();
    // At zoom 1 full resolution is the window's pixel ratio. A text shrunk to fit one texture
    // would report a smaller scale.
    EXPECT_DOUBLE_EQ(block->paintedScale(), harness.window().effectiveDevicePixelRatio());
    const QList<QRectF> &tiles = block->paintedTiles();
    ASSERT_GE(tiles.size(), 3);
    qreal covered = 0;
    for (const QRectF &tile : tiles) {
        // The limit applies to device pixels, hence the scaling; a started pixel takes a whole
        // one, hence the rounding up.
        EXPECT_LE(std::ceil(tile.width() * block->paintedScale()), 8192);
        covered += tile.width();
    }
    EXPECT_DOUBLE_EQ(covered, block->width()) << "the tiles meet without a gap";

    // A block that fits is one texture.
    harness.show(QStringLiteral("<p>Short.</p>"));
    harness.grab();
    EXPECT_EQ(harness.firstText()->paintedTiles().size(), 1);
}

// A window dragged to a screen of another pixel ratio draws its text again
// at that ratio: drawn at the old one, it was scaled up blurred (or down).
TEST_F(HtmlViewTest, MovedToAScreenOfAnotherPixelRatioItsTextIsDrawnAgainAtThatRatio)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With a single screen, or two of the same ratio, a move changes nothing that could be
    // measured.
    if (screens.size() < 2 || qFuzzyCompare(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio()))
        GTEST_SKIP() << "needs two screens of different pixel ratios (the html_tests_two_screens entry)";
    ViewHarness harness;
    harness.show(QStringLiteral("<p>Find <i>x</i> if 2x + 3 = 11.</p>"));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    // Second, first, second: wherever the window starts, it crosses between the two ratios in both
    // directions.
    for (QScreen *screen : {screens[1], screens[0], screens[1]}) {
        harness.window().setScreen(screen);
        // The position is set along with the screen, so that the window also lies within that
        // screen's area.
        harness.window().setPosition(screen->geometry().topLeft() + QPoint(10, 10));
        // Two waits, so a failure tells which part went wrong: this one is for the window taking
        // the new ratio, the next for the text being drawn at it. Each try grabs, because the
        // painted scale changes only when the block is painted.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            harness.grab();
            return qFuzzyCompare(harness.window().effectiveDevicePixelRatio(), screen->devicePixelRatio());
        }, 20000)) << "the window never reached " << screen->name().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            harness.grab();
            return qFuzzyCompare(block->paintedScale(), screen->devicePixelRatio());
        }, 20000)) << "on " << screen->name().toStdString() << " the text stays drawn at " << block->paintedScale();
    }
}

// Zoomed to a scale that does not divide the largest texture, every tile
// still starts on the pixel grid of its neighbours: a tile shifted by part of
// a pixel is drawn blurred and overlaps the one before it.
TEST_F(HtmlViewTest, TilesOfAZoomedTextStartOnWholePixelsOfOneGrid)
{
    ViewHarness harness;
    harness.view->setContentScale(1.5);
    harness.show(QStringLiteral("<p>%1</p>").arg(QString(2000, QLatin1Char('W'))));
    HtmlTextBlock *block = harness.firstText();
    ASSERT_NE(block, nullptr);
    harness.grab();
    const qreal scale = block->paintedScale();
    // Zoom and pixel ratio multiply, so the text is drawn at its final size and not enlarged
    // afterwards.
    ASSERT_DOUBLE_EQ(scale, 1.5 * harness.window().effectiveDevicePixelRatio());
    const QList<QRectF> &tiles = block->paintedTiles();
    ASSERT_GE(tiles.size(), 2);
    const QPointF origin = tiles.front().topLeft();
    qreal right = origin.x();
    for (const QRectF &tile : tiles) {
        // The distance from the first tile in device pixels. At a scale of 1.5 a full texture
        // covers 8192 / 1.5 = 5461.33 units, so a tile edge rounded to whole units would fall
        // between two pixels.
        const qreal offset = (tile.left() - origin.x()) * scale;
        EXPECT_NEAR(offset, std::round(offset), 1e-6) << "a tile starts between pixels at " << offset;
        EXPECT_NEAR(tile.left(), right, 1e-9) << "tiles neither overlap nor leave a gap";
        // The small subtraction keeps floating-point noise from turning an exact 8192 into 8193.
        EXPECT_LE(std::ceil(tile.width() * scale - 1e-6), 8192);
        right = tile.right();
    }
    EXPECT_NEAR(right, block->width(), 1e-9);
    // What is drawn inside the tiles has to sit on the same grid, or it would be blurred even
    // where the tiles are right.
    for (const QRectF &drawn : block->inkedRects()) {
        const qreal offset = (drawn.left() - origin.x()) * scale;
        EXPECT_NEAR(offset, std::round(offset), 1e-6) << "a picture placed between pixels at " << offset;
    }
}

} // namespace

// A view laid out before it is put in a window (a page that waits for its
// answers) makes its content again in the window only where the window
// matters: its pictures are decoded for the window's width.
TEST_F(HtmlViewTest, PutInAWindowItIsMadeAgainOnlyForItsPictures)
{
    struct Case {
        const char *name;
        QString html;
        // How often contentRebuilt may fire after the view has been put in the window; the build
        // before that is not counted.
        int rebuildsInTheWindow;
    };
    // The picture's tag is in capitals on purpose to the check: a search for a lower-case <img
    // alone would miss it and expect no rebuild. Its stated width does not spare it the second
    // build.
    const QList<Case> cases{
        {"text and a table", QStringLiteral("<p>Find <b>x</b>.</p><table><tr><td>1</td><td>2</td></tr></table>"), 0},
        {"a picture", QStringLiteral("<p>Look:</p><IMG src=\"http://127.0.0.1:1/figure.png\" width=\"120\">"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickView window;
        window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(window.engine());
        // Created without a parent item, so the view is laid out while it belongs to no window.
        component.setData("import QtQuick\nimport Zolvani\nHtmlQuestionContentView { width: 400 }",
                          QUrl(QStringLiteral("qrc:/tests/OutOfWindow.qml")));
        // create() hands the object to the caller. If creation or the cast fails the pointer is
        // null, and the assertion below prints the component's errors.
        std::unique_ptr<HtmlQuestionContentView> view(qobject_cast<HtmlQuestionContentView *>(component.create()));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        view->setHtml(c.html);
        view->rebuildNow();
        ASSERT_TRUE(view->contentFlow());
        // Made after the first build, so it counts only what entering the window causes.
        QSignalSpy rebuilt(view.get(), &HtmlQuestionContentView::contentRebuilt);

        window.resize(400, 600);
        window.show();
        view->setParentItem(window.contentItem());
        // Two rounds, because work queued while the first one runs may be left for the second.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(rebuilt.count(), c.rebuildsInTheWindow);
        view->setParentItem(nullptr);
    }
}

// Objects are sized and drawn by the block's document wherever they sit: first
// in a block, alone, amid text, in table cells. A table is at least as wide as
// its cells' formulas, and a picture in a cell opens the zoom.
TEST_F(HtmlViewTest, ObjectsAnywhereInTheContentAreLaidOutAtTheirSizeAndDrawn)
{
    m_server.put("/fig.png", pngBytes(120, 90));
    const QString pic = m_server.url("/fig.png");
    const QString math = QStringLiteral("<span class=\"math-tex\">\\(x^2+y\\)</span>");
    const QString cases[] = {
        QStringLiteral("<p>Solve %1 now</p>").arg(math),
        QStringLiteral("<p>%1</p>").arg(math),
        QStringLiteral("<p><img src=\"%1\"> after</p>").arg(pic),
        QStringLiteral("<p>यह एक %1 और</p>").arg(math),
        QStringLiteral("<table><tr><td>a %1 b</td><td><img src=\"%2\"></td></tr></table>").arg(math, pic),
    };
    for (const QString &html : cases) {
        SCOPED_TRACE(html.toStdString());
        ViewHarness harness;
        harness.show(html);
        // findChildren() searches the whole tree, so it also reaches the text blocks inside table
        // cells.
        QList<HtmlTextBlock *> blocks = harness.view->findChildren<HtmlTextBlock *>();
        ASSERT_FALSE(blocks.isEmpty());
        ASSERT_TRUE(waitForPictures(harness));
        // Waits for all formulas in all blocks; a case without math passes at once.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (HtmlTextBlock *block : blocks)
                for (HtmlMathObject *formula : formulas(block))
                    if (formula->state() != HtmlMathObject::State::formula) return false;
            return true;
        }, 20000));
        harness.view->rebuildNow(); // the relayout queued when they arrived
        harness.grab();
        int pictures = 0;
        for (HtmlTextBlock *block : blocks) {
            for (const auto &object : block->objects()) {
                const QSizeF size = object->displaySize(std::nullopt);
                ASSERT_GT(size.width(), 0);
                // What is painted has to match the natural size: the objects here are small enough
                // for the column, so nothing may scale or clip them.
                EXPECT_NEAR(object->paintedRect().width(), size.width(), 0.5);
                EXPECT_NEAR(object->paintedRect().height(), size.height(), 0.5);
                // The widest line of a block has to leave room for its objects. If an object were
                // missing from the document's layout, a block holding it alone would come out too
                // narrow.
                EXPECT_GE(block->maxIntrinsicWidth(), std::floor(size.width()));
                // Pictures have an address to open and formulas have none, so this is the number
                // of clicks that should be answered.
                if (!object->activationUrl().isEmpty()) ++pictures;
            }
        }
        // value(0) gives null for the cases without a table, which skip this part.
        if (HtmlTableBlock *table = harness.boxes<HtmlTableBlock>().value(0)) {
            qreal widest = 0;
            for (HtmlTextBlock *block : blocks) widest = std::max(widest, block->minIntrinsicWidth());
            // The table has to be no narrower than the least width of the neediest cell, or a
            // formula would stick out of its column.
            EXPECT_GE(table->minIntrinsicWidth(), widest);
            EXPECT_GE(table->maxIntrinsicWidth(), table->minIntrinsicWidth());
        }
        QSignalSpy activated(harness.view, &HtmlQuestionContentView::imageActivated);
        for (HtmlTextBlock *block : blocks)
            for (const auto &object : block->objects())
                if (!object->activationUrl().isEmpty())
                    QTest::mouseClick(&harness.window(), Qt::LeftButton, {},
                                      block->mapToScene(object->paintedRect().center()).toPoint());
        // One signal for each picture clicked, and none in the cases that hold only formulas.
        EXPECT_EQ(activated.count(), pictures);
    }
}


// A view given a link colour draws its links in it, semi-bold and without
// the underline; without one they are underlined in the text's colour.
TEST_F(HtmlViewTest, LinksTakeTheViewsLinkColourAndWeight)
{
    // Gives the format of the first link in the first paragraph. Without a link it returns an
    // empty format, which has neither underline nor address and fails the first checks.
    auto linkFormat = [](HtmlTextBlock *block) {
        for (QTextBlock::iterator it = block->document()->begin().begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) return it.fragment().charFormat();
        return QTextCharFormat();
    };
    ViewHarness harness;
    const QString html = QStringLiteral("<p>See <a href=\"https://zolvani.com/payments\">our page</a>.</p>");
    harness.show(html);
    QTextCharFormat plain = linkFormat(harness.firstText());
    EXPECT_TRUE(plain.fontUnderline());
    EXPECT_EQ(plain.anchorHref(), "https://zolvani.com/payments");

    harness.view->setLinkColor(QColor("#8A6420"));
    // The same HTML is shown again after the colour is set, and the format is read from the new
    // block, since the earlier one was built without a link colour.
    harness.show(html);
    const QTextCharFormat accent = linkFormat(harness.firstText());
    EXPECT_EQ(accent.foreground().color(), QColor("#8A6420"));
    EXPECT_EQ(accent.fontWeight(), QFont::DemiBold);
    EXPECT_FALSE(accent.fontUnderline());
}
