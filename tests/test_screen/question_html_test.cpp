// The clean-up of question, passage and option HTML: each rule as a row of
// fragments in and out, including texts that must pass through untouched.
#include "utils/html/html_question_content_view.h"
#include "utils/watermark_painter.h"
#include "view_model/test_question_html.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QtMath>
#include <gtest/gtest.h>

namespace question_html_test {

// The second argument both HTML cleaners get. In the rows below, a large picture whose source
// starts with this folder is shrunk, while one of the same size on another host passes through.
const QString folder = QStringLiteral("/admin/assets/uploads/");

struct Case {
    const char *name;
    const char *in;
    const char *out;
};

// Takes the cleaner as a function of one string so the question and passage tables share this
// loop. A failing row does not stop the rows after it, and the trace names the row that failed.
void runTable(const std::vector<Case> &cases, const std::function<QString(const QString &)> &clean)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The input is decoded as UTF-8 and the result encoded back to UTF-8, so rows are compared
        // byte for byte: a leftover space counts as a difference.
        EXPECT_EQ(clean(QString::fromUtf8(c.in)).toStdString(), std::string(c.out));
    }
}

} // namespace question_html_test

TEST(QuestionHtml, QuestionRules)
{
    using question_html_test::Case;
    // Expected texts keep the space left where a style was cut out, as in "<table >". The 300 px
    // cell row gives its table a width of 100 px, which stays, so only the cell rule shows there.
    // The shrunk picture keeps its proportions: 500 by 300 becomes 200 wide and 300 * 200 / 500 =
    // 120 high.
    const std::vector<Case> cases = {
        {"no table: only the three cleaners", "<p>Plain <b>text</b></p>", "<p>Plain <b>text</b></p>"},
        {"wide table loses its first width",
         "<table style=\"width:500px\"><tbody><tr><td>1</td></tr></tbody></table>",
         "<table ><tbody><tr><td>1</td></tr></tbody></table>"},
        {"a width of 200 or less stays",
         "<table style=\"width:200px\"><tbody><tr><td>1</td></tr></tbody></table>",
         "<table style=\"width:200px\"><tbody><tr><td>1</td></tr></tbody></table>"},
        {"only the first width is read",
         "<table style=\"width:500px\"><tbody><tr><td style=\"width:900px\">1</td></tr></tbody></table>",
         "<table ><tbody><tr><td style=\"width:900px\">1</td></tr></tbody></table>"},
        {"the 300 px width is removed everywhere",
         "<table style=\"width:100px\"><tbody><tr><td style=\"width:300px\">1</td><td style=\"width:300px\">2</td></tr></tbody></table>",
         "<table style=\"width:100px\"><tbody><tr><td >1</td><td >2</td></tr></tbody></table>"},
        {"a width in percent is left alone",
         "<table style=\"width:auto\"><tbody><tr><td>1</td></tr></tbody></table>",
         "<table style=\"width:auto\"><tbody><tr><td>1</td></tr></tbody></table>"},
        {"a table without tbody keeps its width",
         "<table style=\"width:500px\"><tr><td>1</td></tr></table>",
         "<table style=\"width:500px\"><tr><td>1</td></tr></table>"},
        {"a large picture in a table is shrunk",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/q/a.png\" style=\"height:300px; width:500px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/q/a.png\" style=\"height:120px; width:200px\"></td></tr></tbody></table>"},
        {"a small picture stays",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/q/a.png\" style=\"height:100px; width:150px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/q/a.png\" style=\"height:100px; width:150px\"></td></tr></tbody></table>"},
        {"a picture from elsewhere stays",
         "<table><tbody><tr><td><img src=\"https://cdn.example/a.png\" style=\"height:300px; width:500px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"https://cdn.example/a.png\" style=\"height:300px; width:500px\"></td></tr></tbody></table>"},
        {"a height that is not a number leaves the picture alone",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/a.jpg\" style=\"height:auto; width:500px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"/admin/assets/uploads/a.jpg\" style=\"height:auto; width:500px\"></td></tr></tbody></table>"},
        {"the square 300 px picture style is removed",
         "<table><tbody><tr><td><img src=\"x.gif\" style=\"height:300px; width:300px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"x.gif\" ></td></tr></tbody></table>"},
    };
    question_html_test::runTable(cases, [](const QString &in) { return test_question_html::questionHtml(in, question_html_test::folder); });
}

TEST(QuestionHtml, PassageRules)
{
    using question_html_test::Case;
    // Each row with a table expects the style block appended, even where the table's own width
    // stays; the row without one expects no change at all. In the Word row the three opening spans
    // that follow each other directly disappear, but their closing tags remain in the expected
    // text. The separate 12.0pt span around C is kept and rewritten to 11px instead.
    const std::vector<Case> cases = {
        {"no table: Word spans and sizes stay",
         "<span style=\"font-size:12.0pt\">Read</span>", "<span style=\"font-size:12.0pt\">Read</span>"},
        {"a wide table becomes 270 px and gets small text",
         "<table style=\"width:500px\"><tbody><tr><td>1</td></tr></tbody></table>",
         "<table style=\"width:270px\"><tbody><tr><td>1</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"Word spans go, large sizes become 11 px, triple apostrophes go",
         "<table><tbody><tr><td><span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\">"
         "<span style=\"font-size:12.0pt\">A'''</span></span></span><span style=\"font-size:14px\">B</span>"
         "<span style=\"font-size:12.0pt\">C</span></td></tr></tbody></table>",
         "<table><tbody><tr><td>A</span></span></span><span style=\"font-size:11px\">B</span>"
         "<span style=\"font-size:11px\">C</span></td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"the 300 px width stays in a passage",
         "<table style=\"width:100px\"><tbody><tr><td style=\"width:300px\">1</td></tr></tbody></table>",
         "<table style=\"width:100px\"><tbody><tr><td style=\"width:300px\">1</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
    };
    question_html_test::runTable(cases, [](const QString &in) { return test_question_html::comprehensiveHtml(in, question_html_test::folder); });
}

// The expected value is built from the cleaners themselves, so this checks which of them run and
// in what order, not what each one removes.
TEST(QuestionHtml, OptionsGetTheFourCommonCleanersInOrder)
{
    const QStringList samples = {
        QStringLiteral("<p style=\"color:#ff0000;background-color:#ffff00\">Red</p>"),
        QStringLiteral("<img src=\"a.png\" width=\"640\" style=\"width:80%\">"),
        QStringLiteral("plain"),
    };
    for (const QString &in : samples) {
        // Calls nest, so the innermost runs first: percentage sizes, then text colour, then
        // background, then image width. The first sample holds both "color:" and
        // "background-color:", and the second has its width both as an attribute and as a
        // percentage style.
        const QString expected = HtmlQuestionContentView::stripImageWidth(HtmlQuestionContentView::stripBackgroundStyle(
            HtmlQuestionContentView::stripTextColor(HtmlQuestionContentView::stripPercentageSize(in))));
        EXPECT_EQ(test_question_html::optionHtml(in), expected) << in.toStdString();
    }
}

TEST(Watermark, TilesCoverThreeTimesTheAreaAndAlwaysEnd)
{
    // Steps are the text size plus 20 px, here 320 across and 60 down. Columns start at -400, -80,
    // 240 and 560, since 880 is past the limit of 800; rows run from -800 to 1540, which makes 40.
    // Origins are listed row by row, so index 4 opens the second row.
    const QList<QPointF> tiles = WatermarkPainter::tileOrigins(QSizeF(400, 800), QSizeF(300, 40));
    ASSERT_EQ(tiles.size(), 40 * 4);
    EXPECT_EQ(tiles.first(), QPointF(-400, -800));
    EXPECT_EQ(tiles.at(1), QPointF(-80, -800));
    EXPECT_EQ(tiles.at(4), QPointF(-400, -740));
    EXPECT_LT(tiles.last().y(), 1600);
    EXPECT_LT(tiles.last().x(), 800);
    // An empty text still steps by 20 px.
    EXPECT_EQ(WatermarkPainter::tileOrigins(QSizeF(40, 40), QSizeF(0, 0)).size(), 6 * 6);
    // Minus 30 degrees in radians, which tilts the text upwards to the right.
    EXPECT_NEAR(WatermarkPainter::kAngleRadians, -0.5235987833333333, 1e-12);
}

// Copies that fall wholly outside the item are not drawn, and the pattern
// is the same as when every copy is drawn: a copy left out that should show
// would leave a gap.
TEST(Watermark, LeavesOutOnlyCopiesThatFallOutsideTheItem)
{
    for (const QSize area : {QSize(480, 700), QSize(480, 2400), QSize(1280, 300)}) {
        WatermarkPainter painter;
        painter.setText(QStringLiteral("Rohan 9876543210"));
        painter.setSize(area);
        QImage drawn(area, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so both images need the same fill before they can
        // be compared.
        drawn.fill(Qt::white);
        {
            // The inner block ends the painter before the image is compared.
            QPainter onto(&drawn);
            painter.paint(&onto);
        }
        // Every copy, as the pattern is defined.
        QImage whole(area, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        QFont font;
        font.setPixelSize(34);
        font.setWeight(QFont::Bold);
        QStaticText text(painter.text());
        text.setTextFormat(Qt::PlainText);
        // Lays the text out in this font now, because its size sets the grid step below before
        // anything has been drawn.
        text.prepare(QTransform(), font);
        {
            QPainter onto(&whole);
            onto.setFont(font);
            // The alpha rounds from 12.75 to 13. With such a translucent pen, a copy drawn twice
            // would come out darker and fail the comparison.
            onto.setPen(QColor(0x9E, 0x9E, 0x9E, qRound(255 * 0.05)));
            for (const QPointF &origin : WatermarkPainter::tileOrigins(area, text.size())) {
                onto.save();
                // Moving before rotating turns each copy about its own origin and leaves the grid
                // itself upright. Without the save and restore around it, the moves and turns
                // would add up from copy to copy.
                onto.translate(origin);
                onto.rotate(qRadiansToDegrees(WatermarkPainter::kAngleRadians));
                onto.drawStaticText(QPointF(0, 0), text);
                onto.restore();
            }
        }
        EXPECT_EQ(drawn, whole) << area.width() << "x" << area.height();
        // Equal images would also result if nothing were left out, so the count is checked
        // separately. The full grid spans three times the width and height, nine times the item's
        // area, which is why fewer than half of its copies should remain.
        EXPECT_LT(WatermarkPainter::visibleTileOrigins(area, text.size()).size(),
                  WatermarkPainter::tileOrigins(area, text.size()).size() / 2);
    }
}
