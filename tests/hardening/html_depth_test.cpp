// Question HTML nested far deeper than any real question: parsed, searched,
// serialised, freed and rendered without running out of stack, markup kept
// up to the depth limit and the rest shown as its text.
#include "core/constants/settings.h"
#include "support/test_env.h"
#include "html/view_harness.h"
#include "utils/html/html_dom.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace html_depth_test {

// Builds deeply nested markup with nested() and measures the parsed result with treeDepth(), which
// counts element levels below the root. The parser tests compare that depth, the text and the
// number of matching elements with the limit, which comes from the settings unless it is passed as
// an argument. The view tests feed the same kind of markup to a ViewHarness, then collect the text
// blocks from its item tree to see which text is shown and whether it is still bold.
QString nested(const QString &tag, int levels, const QString &inner)
{
    QString html;
    // A level adds an opening and a closing tag, 2 * size + 5 characters: 11 for "div", so 200,000
    // levels take 2.2 million.
    html.reserve(levels * (2 * tag.size() + 5) + inner.size());
    for (int i = 0; i < levels; ++i) html += QLatin1Char('<') + tag + QLatin1Char('>');
    html += inner;
    for (int i = 0; i < levels; ++i) html += QLatin1String("</") + tag + QLatin1Char('>');
    return html;
}

// Walks the tree with its own stack instead of recursion, so that measuring a very deep tree
// cannot itself exhaust the call stack. The root counts as 0 and text nodes are not counted: three
// nested divs give 3.
int treeDepth(const HtmlNode &root)
{
    int deepest = 0;
    std::vector<std::pair<const HtmlNode *, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        // Copied, not referenced: the pop on the next line destroys the entry.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto &child : node->children())
            if (child->isElement()) pending.push_back({child.get(), depth + 1});
    }
    return deepest;
}

TEST(HtmlDepth, TheDefaultLimitIsASetting)
{
    EXPECT_EQ(Settings::htmlDepthLimit(), 128);
    const test_env::ScopedSetting depth("ZOLVANI_HTML_MAX_DEPTH", "40");
    EXPECT_EQ(Settings::htmlDepthLimit(), 40);
    // 60 divs under a limit of 40 leave exactly 40 levels, which shows that parseFragment reads
    // the setting when no limit is passed.
    EXPECT_EQ(treeDepth(HtmlDocument::parseFragment(nested(QStringLiteral("div"), 60, QStringLiteral("x"))).root()), 40);
}

TEST(HtmlDepth, HostileNestingIsParsedSearchedSerialisedAndFreed)
{
    // 15,000 levels crashed the program; 200,000 are a 1.4 MB question.
    for (const int levels : {15000, 200000}) {
        for (const QString tag : {QStringLiteral("div"), QStringLiteral("b"), QStringLiteral("span")}) {
            QElapsedTimer clock;
            clock.start();
            {
                // The inner block ends the document's life before the clock is read, so the
                // printed time includes freeing the tree.
                const HtmlDocument document =
                    HtmlDocument::parseFragment(nested(tag, levels, QStringLiteral("<i>deep</i> end")));
                EXPECT_LE(treeDepth(document.root()), 128) << levels;
                // The <i> lies past the limit: its tags disappear, but the words inside and after
                // it stay in order.
                EXPECT_EQ(document.root().textContent(), QStringLiteral("deep end"));
                // Together with the depth check this pins the cut: the first 128 levels remain
                // elements, no fewer.
                EXPECT_EQ(document.root().querySelectorAll(tag).size(), 128);
                EXPECT_TRUE(document.toHtml().endsWith(QStringLiteral("deep end") + QString(QLatin1String("</") + tag + QLatin1Char('>')).repeated(128)));
            }
            std::printf("[figure] %d nested <%s>: parsed, searched, serialised and freed in %lld ms\n", levels,
                        qPrintable(tag), clock.elapsed());
        }
    }
}

TEST(HtmlDepth, MarkupUpToTheLimitIsKeptAndDeeperBecomesText)
{
    // The limit counts the <sup> as well: 127 spans put it at level 128, where it is kept, while
    // 128 spans put it at 129, where only its "2" remains.
    const struct {
        int levels;
        bool innerKept;
    } cases[] = {{127, true}, {128, false}, {126, true}, {400, false}};
    for (const auto &c : cases) {
        // The <sup> sits one level below the innermost <span>.
        const HtmlDocument document = HtmlDocument::parseFragment(
            nested(QStringLiteral("span"), c.levels, QStringLiteral("x<sup>2</sup>")), 128);
        EXPECT_EQ(document.root().querySelector(QStringLiteral("sup")) != nullptr, c.innerKept) << c.levels;
        EXPECT_EQ(document.root().textContent(), QStringLiteral("x2")) << c.levels;
    }
}

TEST(HtmlDepth, ManyUnclosedParagraphsAndCellsAreNoNesting)
{
    // Tags whose end may be left out close each other: they are never cut.
    QString paragraphs;
    for (int i = 0; i < 400; ++i) paragraphs += QStringLiteral("<p>line %1").arg(i);
    // 400 is well above the default limit of 128, so counting each open <p> as a level would turn
    // the later ones into text and lower this number.
    EXPECT_EQ(HtmlDocument::parseFragment(paragraphs).root().querySelectorAll(QStringLiteral("p")).size(), 400);
    QString table = QStringLiteral("<table>");
    // 60 rows of 5 cells make 300 <td> and 60 <tr>, none of them closed, again far more than the
    // limit would allow if they nested.
    for (int r = 0; r < 60; ++r) {
        table += QStringLiteral("<tr>");
        for (int c = 0; c < 5; ++c) table += QStringLiteral("<td>%1").arg(r * 5 + c);
    }
    table += QStringLiteral("</table>");
    EXPECT_EQ(HtmlDocument::parseFragment(table).root().querySelectorAll(QStringLiteral("td")).size(), 300);
}

TEST(HtmlDepth, AttributesAndCommentsDoNotConfuseTheCount)
{
    // The limit of 2 is just enough for the real <div> and <b>. Counting even one of the <div>
    // strings in the attribute or the comment would push the <b> over it, and the output would no
    // longer equal the input.
    const QString html = QStringLiteral("<div title=\"a > b <div>\"><!-- <div><div> --><b>bold</b></div>");
    const HtmlDocument document = HtmlDocument::parseFragment(html, 2);
    EXPECT_EQ(document.toHtml(), QStringLiteral("<div title=\"a > b <div>\"><!-- <div><div> --><b>bold</b></div>"));
}

TEST(HtmlDepth, TheParserIsGivenNoDeeperNestingThanTheLimit)
{
    // Hostile forms the parser nests although a plain tag count does not:
    // its time grew with the square of that nesting.
    const struct {
        const char *name;
        QString piece;
    } cases[] = {
        {"self-closed divs", QStringLiteral("<div/>")},
        {"self-closed unknown tags", QStringLiteral("<foo/>")},
        {"end tags of elements never opened", QStringLiteral("<div></span>")},
        {"ruby text outside ruby", QStringLiteral("<rt>")},
        {"svgs holding a self-closed div", QStringLiteral("<svg><div/>")},
        {"HTML end tags inside svg", QStringLiteral("<svg><g></span>")},
        {"self-closed divs inside an svg's HTML", QStringLiteral("<svg><foreignObject><div/>")},
    };
    for (const auto &c : cases) {
        const QString html = c.piece.repeated(100000) + QStringLiteral("question text");
        const QString given = HtmlDocument::limitNesting(html, 128);
        // With a limit of 1 << 30 the parser's own cut is out of play, so the depth measured here
        // is owed to limitNesting alone.
        EXPECT_LE(treeDepth(HtmlDocument::parseFragment(given, 1 << 30).root()), 128) << c.name;
        const HtmlDocument document = HtmlDocument::parseFragment(html);
        EXPECT_LE(treeDepth(document.root()), 128) << c.name;
        // The tags beyond the limit leave no trace in the text; only the words after them remain.
        EXPECT_EQ(document.root().textContent(), QStringLiteral("question text")) << c.name;
    }
    const HtmlDocument divs = HtmlDocument::parseFragment(QStringLiteral("<div/>").repeated(100000) + QStringLiteral("x"));
    // HTML ignores the slash in <div/>, so each one opens a level: 128 stay as elements and the
    // other 99,872 are dropped.
    EXPECT_EQ(divs.root().querySelectorAll(QStringLiteral("div")).size(), 128);
}

TEST(HtmlDepth, MarkupThatDoesNotNestKeepsItsTags)
{
    // Closed by the parser although the tags do not pair up one by one: the
    // bold word after them is still markup.
    const struct {
        // Each piece repeats its tags 300 times, more than the limit of 128. A count that took
        // them for open levels would reach the limit before the <strong> and reduce it to text.
        const char *name;
        QString piece;
    } cases[] = {
        {"self-closed svg shapes", QStringLiteral("<svg>") + QStringLiteral("<path d=\"M0 0\"/>").repeated(300) + QStringLiteral("</svg>")},
        {"self-closed MathML", QStringLiteral("<math>") + QStringLiteral("<mspace/>").repeated(300) + QStringLiteral("</math>")},
        {"self-closed svgs", QStringLiteral("<svg/>").repeated(300)},
        {"misnested bold and italics", QStringLiteral("<b><i>x</b></i>").repeated(300)},
        {"a div closing its open span", QStringLiteral("<div><span>x</div>").repeated(300)},
        {"a list closing its open items", QStringLiteral("<ul><li><b>x</ul>").repeated(300)},
    };
    for (const auto &c : cases) {
        const HtmlDocument document = HtmlDocument::parseFragment(c.piece + QStringLiteral("<strong>after</strong>"));
        EXPECT_TRUE(document.root().querySelector(QStringLiteral("strong"))) << c.name;
    }
}

// Fixture for the tests that render through the view; GoogleTest builds a new one, and so a new
// harness, for each test.
class HtmlDepthViewTest : public testing::Test {
protected:
    // Every text block the view shows, at any depth of its flows.
    QList<HtmlTextBlock *> textBlocks() const
    {
        QList<HtmlTextBlock *> found;
        // Uses an explicit stack, as treeDepth does. The last child is visited first, so the
        // blocks do not come back in reading order: look for text that lies within one block, not
        // across several.
        std::vector<QQuickItem *> pending{harness.view};
        while (!pending.empty()) {
            QQuickItem *item = pending.back();
            pending.pop_back();
            if (auto *text = qobject_cast<HtmlTextBlock *>(item)) found << text;
            for (QQuickItem *child : item->childItems()) pending.push_back(child);
        }
        return found;
    }
    // Whether the run holding `word` is set bold.
    static bool isBold(const HtmlTextBlock &block, const QString &word)
    {
        // The word must lie within one fragment, a stretch of uniformly formatted text. A word
        // that is not found also gives false, so callers first make sure that the block contains
        // it.
        for (QTextBlock b = block.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(word)) return it.fragment().charFormat().fontWeight() >= QFont::Bold;
        return false;
    }

    ViewHarness harness;
};

TEST_F(HtmlDepthViewTest, TheQuestionViewRendersHostileNestingAsText)
{
    QElapsedTimer clock;
    clock.start();
    harness.show(nested(QStringLiteral("div"), 15000, QStringLiteral("<b>what is 2 + 2?</b>")));
    ASSERT_TRUE(harness.flow());
    QString shown;
    for (HtmlTextBlock *text : textBlocks()) shown += text->plainText();
    std::printf("[figure] the question view built 15000 nested <div> in %lld ms\n", clock.elapsed());
    EXPECT_TRUE(shown.contains(QStringLiteral("what is 2 + 2?"))) << shown.toStdString();
    // Forces an actual paint, which building the items alone does not prove.
    EXPECT_FALSE(harness.grab().isNull());
}

TEST_F(HtmlDepthViewTest, TheQuestionViewShowsSelfClosedTagsAsText)
{
    // No end tags here, so the <b> sits far below the limit's last level and only its text is
    // expected to show.
    harness.show(QStringLiteral("<div/>").repeated(100000) + QStringLiteral("<b>what is 2 + 2?</b>"));
    ASSERT_TRUE(harness.flow());
    QString shown;
    for (HtmlTextBlock *text : textBlocks()) shown += text->plainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("what is 2 + 2?"))) << shown.toStdString();
}

TEST_F(HtmlDepthViewTest, NestingAtTheLimitRendersItsMarkup)
{
    // The deepest HTML that renders as markup: the bold run at level 128.
    harness.show(nested(QStringLiteral("span"), 127, QStringLiteral("<b>deepest</b>")));
    ASSERT_TRUE(harness.flow());
    // Stays null when no block holds the word, which the assertion below turns into a failure.
    HtmlTextBlock *shown = nullptr;
    for (HtmlTextBlock *text : textBlocks())
        if (text->plainText().contains(QStringLiteral("deepest"))) shown = text;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(isBold(*shown, QStringLiteral("deepest")));
    // One level deeper and the bold run is past the limit: plain text.
    harness.show(nested(QStringLiteral("span"), 128, QStringLiteral("<b>deepest</b>")));
    // Cleared so that the block found in the first rendering cannot pass for a result of the
    // second.
    shown = nullptr;
    for (HtmlTextBlock *text : textBlocks())
        if (text->plainText().contains(QStringLiteral("deepest"))) shown = text;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(isBold(*shown, QStringLiteral("deepest")));
}

} // namespace html_depth_test
