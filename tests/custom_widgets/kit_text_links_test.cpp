// The links of a rich text the keyboard reaches: which addresses are stops,
// in what order, and the box each link covers once laid out.
#include "utils/custom_widgets/zolvani/zv_text_links.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

TEST(ZvTextLinks, StopsAreTheOpenableLinksInReadingOrder)
{
    const struct {
        const char *html;
        QStringList addresses;
    } cases[] = {
        {"<p>No link at all</p>", {}},
        {"<p><a href=\"https://a.in/1\">one</a> and <a href=\"mailto:x@a.in\">two</a></p><p><a href=\"tel:+911234\">three</a></p>",
         {"https://a.in/1", "mailto:x@a.in", "tel:+911234"}},
        // One link written in pieces (bold inside) is one stop.
        {"<p><a href=\"https://a.in/\">the <b>whole</b> link</a></p>", {"https://a.in/"}},
        // Two links after each other to the same address are two stops.
        {"<p><a href=\"https://a.in/\">first</a> <a href=\"https://a.in/\">second</a></p>", {"https://a.in/", "https://a.in/"}},
        // Lists and tables are read in order.
        {"<ul><li><a href=\"https://a.in/l\">l</a></li></ul><table><tr><td><a href=\"https://a.in/c1\">c1</a></td>"
         "<td><a href=\"https://a.in/c2\">c2</a></td></tr></table>",
         {"https://a.in/l", "https://a.in/c1", "https://a.in/c2"}},
        // What the program would never open is no stop.
        {"<p><a href=\"javascript:alert(1)\">js</a> <a href=\"file:///etc/passwd\">file</a> <a href=\"https://\">no host</a> "
         "<a href=\"intent://x\">app</a> <a href=\"#top\">top</a> <a href=\"https://ok.in/\">ok</a></p>",
         {"https://ok.in/"}},
        {"<p><a href=\"data:text/html,<b>x</b>\">data</a> <a>no address</a> <a name=\"here\">a mark</a> "
         "href=\"https://plain.in/\" in words, <a href=\"  https://spaced.in/a b  \">spaced</a></p>",
         {"  https://spaced.in/a b  "}},
    };
    for (const auto &c : cases) {
        QStringList found;
        for (const ZvTextLink &link : zvTextLinks(QString::fromUtf8(c.html))) found << link.address;
        EXPECT_EQ(found, c.addresses) << c.html;
    }
    // The words a screen reader speaks for a link: a picture in it is no
    // word, and a link of a picture alone is named by its address.
    const struct {
        const char *html;
        const char *words;
    } named[] = {
        {"<p><a href=\"https://a.in/\">the <b>whole</b>\nlink</a></p>", "the whole link"},
        {"<p><a href=\"https://a.in/pdf\"><img src=\"icon.png\" width=\"16\" height=\"16\"> the syllabus</a></p>", "the syllabus"},
        {"<p><a href=\"https://a.in/pdf\"><img src=\"icon.png\" width=\"16\" height=\"16\"></a></p>", "https://a.in/pdf"},
    };
    for (const auto &c : named) {
        const QList<ZvTextLink> words = zvTextLinks(QString::fromUtf8(c.html));
        ASSERT_EQ(words.size(), 1) << c.html;
        EXPECT_EQ(words.first().words, QString::fromUtf8(c.words)) << c.html;
    }
}

TEST(ZvTextLinks, ALinkHasABoxOnEveryLineItWrapsOver)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setHtml(QStringLiteral("<p>Start <a href=\"https://a.in/\">a link long enough to wrap over more than one "
                                    "line of this narrow text</a> end</p>"));
    document.setTextWidth(120);
    const QList<ZvTextLink> links = zvTextLinks(document);
    ASSERT_EQ(links.size(), 1);
    const QList<QRectF> pieces = zvTextRangePieces(document, links.first().start, links.first().end);
    ASSERT_GE(pieces.size(), 3);
    for (const QRectF &piece : pieces) {
        EXPECT_GT(piece.width(), 0);
        EXPECT_LE(piece.right(), 120.5);
        EXPECT_EQ(document.documentLayout()->anchorAt(piece.center()), "https://a.in/");
    }
    // Line by line, top to bottom, none overlapping the next.
    for (qsizetype i = 1; i < pieces.size(); ++i) EXPECT_GE(pieces.at(i).top(), pieces.at(i - 1).bottom() - 0.5);
    EXPECT_TRUE(zvTextRangePieces(document, 0, 0).isEmpty());
}
