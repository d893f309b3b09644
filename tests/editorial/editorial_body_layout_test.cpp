#include "view_model/editorial_body_layout.h"
#include "support/test_env.h"
#include "view_model/editorial_view_model.h"

#include <QAbstractItemModelTester>
#include <QFontMetricsF>
#include <QQuickWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace editorial_body_layout_test {

// A body of `paragraphs` paragraphs of `words` words each, a table after
// every tenth.
QVariantList body(int paragraphs, int words)
{
    QString html;
    for (int p = 0; p < paragraphs; ++p) {
        QStringList line;
        for (int w = 0; w < words; ++w) line << QStringLiteral("word%1").arg(w);
        html += QStringLiteral("<p>") + line.join(QLatin1Char(' ')) + QStringLiteral("</p>");
        if (p % 10 == 9) html += QStringLiteral("<table><tr><td>cell</td></tr></table>");
    }
    return editorial_text::bodyBlocks(html);
}

struct Laid {
    EditorialBodyLayout layout;
    QAbstractItemModelTester tester{&layout, QAbstractItemModelTester::FailureReportingMode::Fatal};
    Laid(const QVariantList &blocks, qreal top, qreal bottom)
    {
        layout.setWidth(300);
        layout.setLineHeight(27);
        layout.setSpacing(12);
        layout.setWindowTop(top);
        layout.setWindowBottom(bottom);
        layout.setBlocks(blocks);
    }
    bool settled() { return test_env::waitFor([&] { return layout.height() > 0; }); }
    qreal yOf(int row) const { return layout.data(layout.index(row), EditorialBodyLayout::RowYRole).toDouble(); }
};

TEST(EditorialBodyLayout, OnlyTheRowsInTheWindowAreHeldAndTheyMoveWithIt)
{
    Laid laid(body(500, 40), 0, 800);
    ASSERT_TRUE(laid.settled());
    const int shown = laid.layout.rowCount();
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 40) << "a window of 800 px holds about 30 lines";
    EXPECT_GT(laid.layout.height(), 500 * 27 * 3) << "every paragraph counts in the height";
    // Every word has its place, each within the width, lines 27 px apart.
    const QList<QRectF> boxes = laid.layout.boxes();
    ASSERT_EQ(boxes.size(), 500 * 40);
    for (const QRectF &box : boxes) {
        ASSERT_FALSE(box.isEmpty());
        ASSERT_LE(box.right(), 300.5);
    }
    EXPECT_DOUBLE_EQ(laid.layout.boxOf(0).y(), 0);
    EXPECT_TRUE(laid.layout.boxOf(500 * 40).isNull());

    // The window far down: the rows there, and as many.
    laid.layout.setWindowTop(20000);
    laid.layout.setWindowBottom(20800);
    ASSERT_GT(laid.layout.rowCount(), 10);
    // The first row held ends inside the window; only the space between
    // paragraphs may stand before it.
    EXPECT_GT(laid.yOf(0) + 27, 20000);
    EXPECT_LE(laid.yOf(0), 20000 + 24);
    EXPECT_LT(laid.yOf(laid.layout.rowCount() - 1), 20800);
    // A step across a little: rows come in below, go above, in order.
    laid.layout.setWindowTop(20100);
    laid.layout.setWindowBottom(20900);
    for (int row = 1; row < laid.layout.rowCount(); ++row) EXPECT_GT(laid.yOf(row), laid.yOf(row - 1));
}

TEST(EditorialBodyLayout, AMarkupBlockThatTakesItsHeightMovesTheRowsBelowIt)
{
    Laid laid(body(12, 10), 0, 100000);
    ASSERT_TRUE(laid.settled());
    const qreal before = laid.layout.height();
    int table = -1;
    for (int row = 0; row < laid.layout.rowCount() && table < 0; ++row)
        if (laid.layout.data(laid.layout.index(row), EditorialBodyLayout::KindRole).toString() == QLatin1String("html")) table = row;
    ASSERT_GE(table, 0);
    const int block = laid.layout.data(laid.layout.index(table), EditorialBodyLayout::BlockRole).toInt();
    const qreal below = laid.yOf(table + 1);
    laid.layout.setMeasuredHeight(block, EditorialBodyLayout::kMarkupEstimate + 50);
    ASSERT_TRUE(test_env::waitFor([&] { return laid.layout.height() > before; }));
    EXPECT_DOUBLE_EQ(laid.layout.height(), before + 50);
    EXPECT_DOUBLE_EQ(laid.yOf(table + 1), below + 50);
}

// A new article's first frame makes the lines in sight alone; the lead
// beyond them comes once the window has drawn that frame, and at once where
// no window draws the rows.
TEST(EditorialBodyLayout, TheLeadBeyondSightComesOnceTheLinesInSightAreDrawn)
{
    QQuickWindow window;
    window.resize(300, 800);
    window.show();
    Laid laid(body(500, 40), 0, 800);
    laid.layout.setLead(800);
    laid.layout.setWindow(&window);
    ASSERT_TRUE(laid.settled());
    const int inSight = laid.layout.rowCount();
    EXPECT_GT(inSight, 10);
    EXPECT_LT(inSight, 40) << "the first frame's rows are those in sight";
    ASSERT_TRUE(test_env::waitFor([&] {
        window.update();
        return laid.layout.rowCount() > inSight;
    }));
    const int led = laid.layout.rowCount();
    EXPECT_GT(led, inSight * 3 / 2) << "a window more below";
    EXPECT_LT(led, inSight * 5 / 2);
    EXPECT_DOUBLE_EQ(laid.yOf(0), 0);
    EXPECT_LT(laid.yOf(led - 1), 1600);

    // Without a window the lead holds from the start.
    Laid bare(body(500, 40), 0, 800);
    bare.layout.setLead(800);
    ASSERT_TRUE(bare.settled());
    EXPECT_EQ(bare.layout.rowCount(), led);
}

// A word chosen in bold rewraps the lines; a markup block's height only
// moves them: either way every piece keeps a place inside the width.
TEST(EditorialBodyLayout, TheLinesFollowTheChosenWordAndTheMarkupsHeights)
{
    Laid laid(body(30, 40), 0, 100000);
    QFont bold = laid.layout.font();
    bold.setBold(true);
    bold.setPixelSize(40);
    laid.layout.setChosenFont(bold);
    ASSERT_TRUE(laid.settled());
    const qreal before = laid.layout.height();
    const QRectF first = laid.layout.boxOf(1);
    // Every piece cleans to "word".
    laid.layout.setChosenWord(QStringLiteral("word"));
    ASSERT_TRUE(test_env::waitFor([&] { return laid.layout.height() > before; })) << "wider words take more lines";
    EXPECT_GT(laid.layout.boxOf(1).width(), first.width());
    const QList<QRectF> boxes = laid.layout.boxes();
    ASSERT_EQ(boxes.size(), 30 * 40);
    for (const QRectF &box : boxes) {
        ASSERT_FALSE(box.isEmpty());
        ASSERT_LE(box.right(), 300.5);
    }
    const qreal chosen = laid.layout.height();
    const QRectF above = laid.layout.boxOf(1), below = laid.layout.boxOf(30 * 40 - 1);
    // Block 10 is the table after the tenth paragraph.
    laid.layout.setMeasuredHeight(10, EditorialBodyLayout::kMarkupEstimate + 30);
    ASSERT_TRUE(test_env::waitFor([&] { return laid.layout.height() > chosen; }));
    EXPECT_DOUBLE_EQ(laid.layout.height(), chosen + 30);
    EXPECT_EQ(laid.layout.boxOf(30 * 40 - 1), below.translated(0, 30)) << "the lines below only move";
    EXPECT_EQ(laid.layout.boxOf(1), above) << "and those above stay";
}

// A word wider than the body (an address, a run of letters without spaces)
// wraps on lines of its own within the width; the words after it go below.
TEST(EditorialBodyLayout, AWordWiderThanTheBodyWrapsWithinItOnLinesOfItsOwn)
{
    const QString endless = QStringLiteral("https://example.org/") + QString(400, QLatin1Char('a'));
    Laid laid(editorial_text::bodyBlocks(QStringLiteral("<p>See ") + endless + QStringLiteral(" for more</p><p>Next</p>")), 0, 100000);
    ASSERT_TRUE(laid.settled());
    const QRectF see = laid.layout.boxOf(0), word = laid.layout.boxOf(1), after = laid.layout.boxOf(2);
    const qreal needed = QFontMetricsF(laid.layout.font()).horizontalAdvance(endless);
    ASSERT_GT(needed, 3 * 300) << "the word needs several widths";
    EXPECT_DOUBLE_EQ(word.x(), 0);
    EXPECT_LE(word.right(), 300.5) << "the word runs off the body's edge";
    EXPECT_GE(word.height(), 27 * std::floor(needed / 300)) << "the word's row is as tall as its wrapped lines";
    EXPECT_DOUBLE_EQ(word.y(), see.bottom());
    EXPECT_DOUBLE_EQ(after.y(), word.bottom()) << "the next word stands below the long one";
    EXPECT_DOUBLE_EQ(after.x(), 0);
    EXPECT_GE(laid.layout.boxOf(4).y(), after.bottom() + 12) << "the next paragraph below it all";
}

// A paragraph written right to left (Urdu) fills its lines from the right
// edge, its first word rightmost; one written left to right (Hindi) from the
// left.
TEST(EditorialBodyLayout, AParagraphWrittenRightToLeftFillsItsLinesFromTheRight)
{
    QStringList urdu, hindi;
    for (int i = 0; i < 40; ++i) {
        urdu << QString::fromUtf8("\u0645\u0639\u06CC\u0634\u062A");
        hindi << QString::fromUtf8("\u0905\u0930\u094D\u0925\u0935\u094D\u092F\u0935\u0938\u094D\u0925\u093E");
    }
    Laid laid(editorial_text::bodyBlocks("<p>" + urdu.join(' ') + "</p><p>" + hindi.join(' ') + "</p>"), 0, 100000);
    ASSERT_TRUE(laid.settled());
    const QRectF first = laid.layout.boxOf(0), second = laid.layout.boxOf(1);
    EXPECT_NEAR(first.right(), 300, 0.5) << "the first word stands at the right edge";
    EXPECT_DOUBLE_EQ(second.y(), first.y());
    EXPECT_NEAR(second.right(), first.left(), 0.5) << "the next word stands left of it";
    for (const QRectF &box : laid.layout.boxes()) {
        ASSERT_GE(box.left(), -0.5);
        ASSERT_LE(box.right(), 300.5);
    }
    EXPECT_DOUBLE_EQ(laid.layout.boxOf(40).x(), 0) << "the Hindi paragraph starts at the left";
    EXPECT_GT(laid.layout.boxOf(41).x(), 0);
    // The rows tell their views which way to lay their words.
    ASSERT_GT(laid.layout.rowCount(), 2);
    for (int row = 0; row < laid.layout.rowCount(); ++row) {
        const QModelIndex at = laid.layout.index(row);
        EXPECT_EQ(at.data(EditorialBodyLayout::RightToLeftRole).toBool(), at.data(EditorialBodyLayout::BlockRole).toInt() == 0) << row;
    }
}

} // namespace editorial_body_layout_test
