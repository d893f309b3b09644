// The clean-up operations on the service's question HTML, with the
// examples the question screens depend on.
#include "utils/html/html_dom.h"
#include "utils/html/html_question_content_view.h"

#include "html_test_support.h"

#include <gtest/gtest.h>

namespace {

using View = HtmlQuestionContentView;

// One row of the clean-up table. The operation is a plain function pointer, so only static
// functions that take and return a string fit in it.
struct CleanupCase {
    const char *name;
    QString (*operation)(const QString &);
    QString input;
    QString expected;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. The suite has no name generator and its tests are merely numbered; this is what puts the
// case's name into the output.
void PrintTo(const CleanupCase &c, std::ostream *os) { *os << c.name; }

// Empty on purpose: it only ties the parameter type to a suite name, and each case is handled by
// the one test body below.
class CleanupTest : public testing::TestWithParam<CleanupCase> {};

TEST_P(CleanupTest, RemovesExactlyTheDeclarationsItNames)
{
    // The whole string is compared, so a space or an empty style attribute that is left behind is
    // part of the expected result.
    EXPECT_EQ(GetParam().operation(GetParam().input), GetParam().expected);
}

// A declaration goes from its property name through its semicolon, and the space after it stays:
// "width: 50%; color: red" becomes " color: red". A longer property that merely ends in the same
// word is kept, such as max-width, mso-line-height or background-color. The image width is
// different: it goes together with the semicolon before it, so "height: 10px; width: 50px" becomes
// "height: 10px", while a width that opens the style has no such semicolon and stays.
INSTANTIATE_TEST_SUITE_P(
    Html, CleanupTest,
    testing::Values(
        CleanupCase{"PercentWidthGoesWithItsSemicolon", &View::stripPercentageSize,
                    R"(<p style="width: 50%; color: red">x</p>)", R"(<p style=" color: red">x</p>)"},
        CleanupCase{"PercentHeightGoes", &View::stripPercentageSize,
                    R"(<td style="height:100%">x</td>)", R"(<td style="">x</td>)"},
        CleanupCase{"PixelWidthStays", &View::stripPercentageSize,
                    R"(<img style="width: 120px">)", R"(<img style="width: 120px">)"},
        CleanupCase{"MaxWidthInPercentStays", &View::stripPercentageSize,
                    R"(<img style="max-width: 100%;">)", R"(<img style="max-width: 100%;">)"},
        CleanupCase{"LineHeightGoes", &View::stripLineHeight,
                    R"(<p style="line-height: 1.5; color: red">x</p>)", R"(<p style=" color: red">x</p>)"},
        CleanupCase{"LongerPropertyEndingInLineHeightStays", &View::stripLineHeight,
                    R"(<p style="mso-line-height: 12pt">x</p>)", R"(<p style="mso-line-height: 12pt">x</p>)"},
        CleanupCase{"FontSizeGoesWherever", &View::stripFontSize,
                    R"(<span style="font-size: 12pt;">a</span><style>p{font-size:9px}</style>)",
                    R"(<span style="">a</span><style>p{}</style>)"},
        CleanupCase{"ColourGoesBackgroundColourStays", &View::stripTextColor,
                    R"(<span style="color: #ff0000; background-color: yellow">a</span>)",
                    R"(<span style=" background-color: yellow">a</span>)"},
        CleanupCase{"FontColourAttributeGoes", &View::stripTextColor,
                    R"(<font face="Arial" color="#333">a</font><font color=red size=2>b</font>)",
                    R"(<font face="Arial">a</font><font size=2>b</font>)"},
        CleanupCase{"ColourAttributeOutsideFontStays", &View::stripTextColor,
                    R"(<hr color="red">)", R"(<hr color="red">)"},
        CleanupCase{"BackgroundGoesAfterColour", &View::stripBackgroundStyle,
                    R"(<span style="background-color: yellow">a</span>)", R"(<span style="">a</span>)"},
        CleanupCase{"ImageWidthAfterSemicolonGoes", &View::stripImageWidth,
                    R"(<img src="a.png" style="height: 10px; width: 50px">)",
                    R"(<img src="a.png" style="height: 10px">)"},
        CleanupCase{"ImageWidthOpeningTheStyleStays", &View::stripImageWidth,
                    R"(<img src="a.png" style="width: 50px">)", R"(<img src="a.png" style="width: 50px">)"},
        CleanupCase{"WidthOutsideImagesStays", &View::stripImageWidth,
                    R"(<td style="height: 1px; width: 50px">x</td>)", R"(<td style="height: 1px; width: 50px">x</td>)"}));

TEST(MapSymbolFont, ReplacesPrivateUseCharactersByTheirSymbols)
{
    // Symbol fonts put their characters at U+F000 plus the font's own code. Here 0xF061 is code
    // 0x61, the place of the letter a, where the Symbol font draws alpha.
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF061))), QStringLiteral("α"));
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0B4))), QStringLiteral("×"));
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0D6))), QStringLiteral("√"));
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0A0))), QStringLiteral("€"));
    // Some codes become a plain space instead of a symbol.
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0F0))), QStringLiteral(" "));
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0BD))), QString(QChar(0x23D0)));
    // Two different codes may lead to the same character, so the mapping cannot be turned back.
    EXPECT_EQ(View::mapSymbolFont(QString(QChar(0xF0D2)) + QChar(0xF0E2)), QStringLiteral("®®"));
    // Only the private-use character changes. Code 0x3D is the equals sign in the Symbol font as
    // well, and the text around it is kept.
    EXPECT_EQ(View::mapSymbolFont(QStringLiteral("x ") + QChar(0xF03D) + QStringLiteral(" 2")), QStringLiteral("x = 2"));
}

TEST(MapSymbolFont, TextWithoutThemIsTheVerySameText)
{
    // The text already holds real symbols, which are not private-use characters and so give the
    // function nothing to do.
    const QString text = QStringLiteral("<p>No symbols here: α × √</p>");
    const QString result = View::mapSymbolFont(text);
    // Copies of a QString share one buffer until one of them is changed, so equal addresses show
    // that it was handed through. constData() is needed because data() could make a copy by
    // itself.
    EXPECT_EQ(result.constData(), text.constData()); // no copy was made
}

// One row for wrapBareTex(); the operation is the same for all rows, so only the text before and
// after is kept.
struct WrapCase {
    const char *name;
    QString input;
    QString expected;
};
void PrintTo(const WrapCase &c, std::ostream *os) { *os << c.name; }
class WrapBareTexTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapBareTexTest, WrapsOnlyBareFormulas)
{
    EXPECT_EQ(View::wrapBareTex(GetParam().input), GetParam().expected);
}

// A formula counts as wrapped only when the exact tag with class="math-tex" and nothing else
// stands around it; with an id added, it gets a second span inside the first. Each formula ends at
// its nearest closing delimiter, as otherwise \(a\) and \(b\) would end up in one span together
// with the word between them. At least one character is needed between the delimiters. The last
// row is an ordinary string because it needs a real line break in the formula.
INSTANTIATE_TEST_SUITE_P(
    Html, WrapBareTexTest,
    testing::Values(
        WrapCase{"BareFormulaKeepsItsDelimiters", R"(Find \(x^2\) now)",
                 R"(Find <span class="math-tex">\(x^2\)</span> now)"},
        WrapCase{"AlreadyWrappedIsLeftAlone", R"(<span class="math-tex">\(x\)</span>)",
                 R"(<span class="math-tex">\(x\)</span>)"},
        WrapCase{"TwoOnOneLineBecomeTwoSpans", R"(\(a\) and \(b\))",
                 R"(<span class="math-tex">\(a\)</span> and <span class="math-tex">\(b\)</span>)"},
        WrapCase{"SpanWithOtherAttributesIsWrappedAgain", R"(<span class="math-tex" id="m">\(y\)</span>)",
                 R"(<span class="math-tex" id="m"><span class="math-tex">\(y\)</span></span>)"},
        WrapCase{"DoubleDollarsAreNotWrapped", R"($$x$$)", R"($$x$$)"},
        WrapCase{"EmptyParenthesesAreNotAFormula", R"(\(\))", R"(\(\))"},
        WrapCase{"FormulaAcrossLines", "\\(a\n+b\\)", "<span class=\"math-tex\">\\(a\n+b\\)</span>"}));

// Display math: \[…\] and $$…$$ are wrapped; a single $ is text.
TEST(WrapBareDisplayTex, WrapsBracketsAndDoubleDollarsOnly)
{
    // The delimiters stay inside the span, as they do for inline formulas.
    EXPECT_EQ(View::wrapBareDisplayTex(QStringLiteral(R"(Hence \[x^2\] holds)")),
              QStringLiteral(R"(Hence <span class="math-tex">\[x^2\]</span> holds)"));
    EXPECT_EQ(View::wrapBareDisplayTex(QStringLiteral(R"(<p>$$\frac{a}{b}$$</p>)")),
              QStringLiteral(R"(<p><span class="math-tex">$$\frac{a}{b}$$</span></p>)"));
    // Two single dollar signs in one sentence must not be taken for a pair of delimiters.
    EXPECT_EQ(View::wrapBareDisplayTex(QStringLiteral("It costs $5 or $6")), QStringLiteral("It costs $5 or $6"));
    EXPECT_EQ(View::wrapBareDisplayTex(QStringLiteral(R"(<span class="math-tex">\[y\]</span>)")),
              QStringLiteral(R"(<span class="math-tex">\[y\]</span>)"));
    // Text in an attribute is left alone: a span put there would bring its own quotes into the
    // value and break the tag.
    EXPECT_EQ(View::wrapBareDisplayTex(QStringLiteral(R"(<img alt="$$x$$" src="a.png">)")),
              QStringLiteral(R"(<img alt="$$x$$" src="a.png">)"));
    // Both kinds of formula in one text come out wrapped exactly once, so the steps of
    // preprocess() do not wrap each other's result again.
    EXPECT_EQ(View::preprocess(QStringLiteral(R"(\(a\) and \[b\])"), false),
              QStringLiteral(R"(<span class="math-tex">\(a\)</span> and <span class="math-tex">\[b\]</span>)"));
}

// One row for mapSymbolFontFaces(), which goes by the font set on the element, whereas
// mapSymbolFont() goes by private-use characters.
struct SymbolCase {
    const char *name;
    QString input;
    QString expected;
};
void PrintTo(const SymbolCase &c, std::ostream *os) { *os << c.name; }
class MapSymbolFontFacesTest : public testing::TestWithParam<SymbolCase> {};

TEST_P(MapSymbolFontFacesTest, MapsLettersSetInTheSymbolFont)
{
    EXPECT_EQ(View::mapSymbolFontFaces(GetParam().input), GetParam().expected);
}

// The letters change and the markup around them does not: p becomes π, D becomes Δ, and the plus
// sign maps to itself. The family is compared as a whole name and without regard to case, so
// "symbol" counts and "Symbola" does not. The innermost family decides for nested elements. TeX is
// skipped because its letters are formula source: \(a+b\) must not become \(α+β\). The lambda
// turns the case names into test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Html, MapSymbolFontFacesTest,
    testing::Values(
        SymbolCase{"StyleFamily", R"(<p>Area = <span style="font-family: Symbol">p</span>r<sup>2</sup></p>)",
                   R"(<p>Area = <span style="font-family: Symbol">π</span>r<sup>2</sup></p>)"},
        SymbolCase{"QuotedFamilyWithFallback", R"(<span style="font-family:'Symbol', serif; color: red">a+b</span>)",
                   R"(<span style="font-family:'Symbol', serif; color: red">α+β</span>)"},
        SymbolCase{"FontFace", R"(<font face="Symbol">D</font>x)", R"(<font face="Symbol">Δ</font>x)"},
        SymbolCase{"HighCodes", QStringLiteral("<font face=\"symbol\">\u00B4\u00A3</font>"),
                   QStringLiteral("<font face=\"symbol\">×≤</font>")},
        SymbolCase{"TexInsideStaysTex", R"(<font face="Symbol">p \(a+b\)</font>)", R"(<font face="Symbol">π \(a+b\)</font>)"},
        SymbolCase{"NestedOtherFamilyIsNotMapped",
                   R"(<font face="Symbol">a<span style="font-family: Arial">a</span></font>)",
                   R"(<font face="Symbol">α<span style="font-family: Arial">a</span></font>)"},
        SymbolCase{"OtherFamiliesUntouched", R"(<span style="font-family: Symbola">p</span>)",
                   R"(<span style="font-family: Symbola">p</span>)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StripFontFamily, RemovesFamiliesFromStylesFontFacesAndStyleElements)
{
    // One text holds all three places where a family can be set: a style attribute, the face of a
    // font element and a rule in a style element. Each has a neighbour that must survive, namely
    // the colour, the size and the margin.
    const QString html = QStringLiteral(
        R"(<p style="font-family: 'Times New Roman', serif; color: red">a</p>)"
        R"(<font face="Arial" size="2">b</font><style>p { font-family: "Kruti Dev"; margin: 0 }</style>)");
    const QString out = View::stripFontFamily(html);
    EXPECT_FALSE(out.contains(QStringLiteral("font-family")));
    EXPECT_FALSE(out.contains(QStringLiteral("face=")));
    EXPECT_TRUE(out.contains(QStringLiteral("color: red")));
    EXPECT_TRUE(out.contains(QStringLiteral("size=\"2\"")));
    EXPECT_TRUE(out.contains(QStringLiteral("margin: 0")));
}

TEST(StripFontFamily, KeepsCompoundPropertiesEndingInFontFamily)
{
    // The name must match from its start. Cutting font-family out of mso-font-family would leave a
    // broken declaration behind.
    const QString out = View::stripFontFamily(QStringLiteral(R"(<p style="mso-font-family: x; color: red">a</p>)"));
    EXPECT_TRUE(out.contains(QStringLiteral("mso-font-family: x")));
}

TEST(StripFontFamily, CachesSixtyFourResultsOldestOutFirst)
{
    // The cache lives as long as the process: texts of this run only, so that
    // an earlier run (a repeat in one process) cached none of them.
    static int run = 0;
    ++run;
    const QString first = QStringLiteral(R"(<p style="font-family: A">cache-first %1</p>)").arg(run);
    // The counter runs on for the whole process, so only differences from an earlier reading mean
    // anything.
    const int before = View::fontFamilyParseCountForTesting();
    const QString once = View::stripFontFamily(first);
    EXPECT_EQ(View::stripFontFamily(first), once);
    // Two calls with the same text raise the count by one, so one of them was answered without
    // parsing.
    EXPECT_EQ(View::fontFamilyParseCountForTesting(), before + 1); // the second call was cached

    // These are 64 different texts, as many as the cache holds, so the last of them pushes out the
    // first text, which is the oldest entry. They set no font family and still take a place each.
    for (int i = 0; i < 64; ++i) View::stripFontFamily(QStringLiteral("<p>other %1 of run %2</p>").arg(i).arg(run));
    // Read after the loop, so that the parses of the 64 other texts do not count in the check
    // below.
    const int afterOthers = View::fontFamilyParseCountForTesting();
    EXPECT_EQ(View::stripFontFamily(first), once);
    EXPECT_EQ(View::fontFamilyParseCountForTesting(), afterOthers + 1); // parsed again
}

TEST(HtmlDom, ParsesLikeABrowserAndQueriesBySelector)
{
    HtmlDocument document = HtmlDocument::parseFragment(QStringLiteral(
        R"(<p class="q lead">A &amp; B<br><span class="math-tex">\(x\)</span></p>)"
        R"(<table><tr><td>1</td><th>2</th></tr></table><img src="a.png" alt="fig">)"));
    // The nodes belong to the document, so this reference and the pointer p below are valid only
    // as long as it lives.
    const HtmlNode &root = document.root();
    EXPECT_EQ(root.querySelectorAll(QStringLiteral("span.math-tex")).size(), 1);
    EXPECT_EQ(root.querySelectorAll(QStringLiteral("td, th")).size(), 2);
    // The parser puts a tbody between table and tr, so the space between those two has to mean any
    // depth. The step from tr to td is direct, and the th in the same row does not match.
    EXPECT_EQ(root.querySelectorAll(QStringLiteral("table tr > td")).size(), 1);
    EXPECT_EQ(root.querySelectorAll(QStringLiteral("tbody")).size(), 1); // inserted by the parser
    EXPECT_EQ(root.querySelectorAll(QStringLiteral("[alt=fig]")).size(), 1);
    HtmlNode *p = root.querySelector(QStringLiteral("p"));
    // querySelector() gives null when nothing matches, so the test must end here before p is used.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->classList(), QStringList({QStringLiteral("q"), QStringLiteral("lead")}));
    // The entity is decoded to a plain ampersand, and the br adds no character, so B stands right
    // next to the formula.
    EXPECT_EQ(p->textContent(), QStringLiteral("A & B\\(x\\)"));
    // Writing the node out escapes the ampersand again and gives back exactly the markup that was
    // parsed.
    EXPECT_EQ(p->outerHtml(),
              QStringLiteral(R"(<p class="q lead">A &amp; B<br><span class="math-tex">\(x\)</span></p>)"));
}

TEST(HtmlDom, RepairsMalformedMarkup)
{
    HtmlDocument document = HtmlDocument::parseFragment(QStringLiteral("<p><b>bold <i>both</b> italic?</p><p>x"));
    // The closing b tag comes while i is still open. The parser closes both, then opens i again
    // for the text after the b element. As i is never properly closed, it is opened once more in
    // the second paragraph, around the x.
    EXPECT_EQ(document.toHtml(), QStringLiteral("<p><b>bold <i>both</i></b><i> italic?</i></p><p><i>x</i></p>"));
}

} // namespace
