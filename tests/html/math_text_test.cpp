// TeX source extraction, bare square roots, SVG sizing and the flattening
// of nested SVG elements.
#include "utils/html/html_question_content_view.h"
#include "utils/math/math_formula_text.h"

#include "html_test_support.h"

#include <gtest/gtest.h>

namespace {

// Checks the formula helpers by giving them short literal inputs and comparing the results. The
// table-driven suites each pair a case struct with a parameterised fixture, whose single test body
// runs once per row, so a new rule usually needs only a new row. The remaining tests call the
// helpers directly, because they check several results of one call or work out the expected number
// in place. No state is shared between tests.
struct TexCase {
    const char *name;
    QString spanText;
    QString expected;
};
// GoogleTest finds this overload by the argument's type and prints the case name for a parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const TexCase &c, std::ostream *os) { *os << c.name; }
class TexSourceTest : public testing::TestWithParam<TexCase> {};

TEST_P(TexSourceTest, FindsTheFormula)
{
    EXPECT_EQ(math_formula::texSource(GetParam().spanText), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Math, TexSourceTest,
    testing::Values(
        TexCase{"ParenthesisDelimiters", R"(\( \frac{1}{2} \))", R"(\frac{1}{2})"},
        TexCase{"DoubleDollars", R"($$x$$)", R"(x)"},
        TexCase{"NoDelimiters", R"(x^2)", R"(x^2)"},
        TexCase{"EmptyIsEmpty", R"(\(\))", R"()"},
        TexCase{"FirstPairOnly", R"(\(a\) and \(b\))", R"(a)"},
        TexCase{"BareRootInside", "\\(\u221A2x\\)", R"(\sqrt{2}x)"},
        TexCase{"Brackets", R"(\[ \sum_i x_i \])", R"(\sum_i x_i)"}));

TEST(DisplayMath, BracketsAndDoubleDollarsAreDisplayParenthesesAreNot)
{
    EXPECT_TRUE(math_formula::isDisplayMath(QStringLiteral(R"(\[x\])")));
    EXPECT_TRUE(math_formula::isDisplayMath(QStringLiteral(R"($$x$$)")));
    EXPECT_FALSE(math_formula::isDisplayMath(QStringLiteral(R"(\(x\))")));
    EXPECT_FALSE(math_formula::isDisplayMath(QStringLiteral(R"(x^2)")));
    EXPECT_FALSE(math_formula::isDisplayMath(QStringLiteral(R"(\(a\) then \[b\])"))); // the first pair decides
}

struct RootCase {
    const char *name;
    QString tex;
    QString expected;
};
void PrintTo(const RootCase &c, std::ostream *os) { *os << c.name; }
class BareRootsTest : public testing::TestWithParam<RootCase> {};

TEST_P(BareRootsTest, RewritesBareRootsAsSqrt)
{
    EXPECT_EQ(HtmlQuestionContentView::texBareRoots(GetParam().tex), GetParam().expected);
}

// The radicand is a whole number, decimals included, or a single letter, or a bracketed group.
// Braces are replaced by those of \sqrt, while parentheses stay as part of the formula. An escaped
// brace does not close a group. With no radicand, or an unclosed group, the text comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Math, BareRootsTest,
    testing::Values(RootCase{"Digits", "\u221A2x", R"(\sqrt{2}x)"},
                    RootCase{"DecimalAfterSpace", "\u221A 3.5", R"(\sqrt{3.5})"},
                    RootCase{"BracesDropped", "\u221A{a+b}", R"(\sqrt{a+b})"},
                    RootCase{"ParenthesesKept", "\u221A(x+1)", R"(\sqrt{(x+1)})"},
                    RootCase{"NoRadicandStays", "\u221A+1", "\u221A+1"},
                    RootCase{"Nested", "\u221A{\u221A2}", R"(\sqrt{\sqrt{2}})"},
                    RootCase{"EscapedBraceInside", "\u221A{a\\}b}", R"(\sqrt{a\}b})"},
                    RootCase{"UnclosedStays", "\u221A(x", "\u221A(x"},
                    RootCase{"Letter", "\u221Ax + \u221Ay", R"(\sqrt{x} + \sqrt{y})"}));

// One em is 16 * 8/7 = 18.2857 and one ex is half of that, so 2.5ex gives 22.857 and 4em gives
// 73.143.
TEST(SvgExtent, SizesFromExAndEmAtEightSevenths)
{
    const auto extent = math_formula::svgExtent(QStringLiteral(R"(<svg width="4em" height="2.5ex">)"), 16);
    ASSERT_TRUE(extent.height && extent.width);
    EXPECT_NEAR(*extent.height, 2.5 * 16 * 8.0 / 7.0 / 2, 1e-9); // 22.857...
    EXPECT_NEAR(*extent.width, 4 * 16 * 8.0 / 7.0, 1e-9);
    // Neither px nor a number with two points is accepted, and the side concerned is left without
    // a value instead of becoming 0.
    const auto noSize = math_formula::svgExtent(QStringLiteral(R"(<svg width="12px" height="1.2.3ex">)"), 16);
    EXPECT_FALSE(noSize.width);
    EXPECT_FALSE(noSize.height);
}

TEST(FlattenNestedSvg, WithoutNestingReturnsTheSameText)
{
    const QString svg = QStringLiteral(R"(<svg viewBox="0 0 1 1"><g><path d="M0 0"/></g></svg>)");
    EXPECT_EQ(HtmlQuestionContentView::flattenNestedSvg(svg), svg);
    EXPECT_EQ(HtmlQuestionContentView::flattenNestedSvg(QStringLiteral("not svg")), QStringLiteral("not svg"));
}

TEST(FlattenNestedSvg, ViewBoxBecomesTransformInsideAClippedTranslate)
{
    // The 20 x 20 view box must fit into 10 x 5. The scales would be 0.5 and 0.25, and the smaller
    // is used for both axes. The content is then 5 wide, and half of the 5 left over gives the
    // centring shift of 2.5.
    const QString svg = QStringLiteral(
        R"(<svg xmlns="http://www.w3.org/2000/svg"><svg width="10" height="5" viewBox="0 0 20 20"><rect/></svg></svg>)");
    // The x in the raw string delimiter is needed because the expected text itself contains a
    // parenthesis followed by a quote, which would end a plain raw string.
    EXPECT_EQ(HtmlQuestionContentView::flattenNestedSvg(svg),
              QStringLiteral(R"x(<svg xmlns="http://www.w3.org/2000/svg"><g transform="translate(0.0,0.0)">)x"
                             R"x(<clipPath id="nested-svg-clip-0"><rect width="10.0" height="5.0"/></clipPath>)x"
                             R"x(<g clip-path="url(#nested-svg-clip-0)"><g transform="translate(2.5,0.0) )x"
                             R"x(scale(0.25,0.25) translate(-0.0,-0.0)"><rect/></g></g></g></svg>)x"));
}

TEST(FlattenNestedSvg, ClipIdsCountOnlyElementsWithBothSides)
{
    const QString svg = QStringLiteral(
        R"(<svg><svg x="3" width="1" height="1"><a/></svg><svg y="2"><b/></svg>)"
        R"(<svg width="2" height="2" preserveAspectRatio="none" viewBox="1 1 4 2"><c/></svg></svg>)");
    const QString out = HtmlQuestionContentView::flattenNestedSvg(svg);
    EXPECT_TRUE(out.contains(QStringLiteral(R"x(<g transform="translate(3.0,0.0)"><clipPath id="nested-svg-clip-0">)x")));
    EXPECT_TRUE(out.contains(QStringLiteral(R"x(<g transform="translate(0.0,2.0)"><b/></g>)x")));
    EXPECT_TRUE(out.contains(QStringLiteral(R"(id="nested-svg-clip-1")")));
    // With preserveAspectRatio none each axis has its own scale, 2/4 = 0.5 and 2/2 = 1, and the
    // view box origin 1,1 is moved back to zero.
    EXPECT_TRUE(out.contains(QStringLiteral(R"(scale(0.5,1.0) translate(-1.0,-1.0))")));
    EXPECT_FALSE(out.contains(QStringLiteral("nested-svg-clip-2")));
}

TEST(FormatNumber, ShortestFormWithAFractionalPart)
{
    EXPECT_EQ(math_formula::formatNumber(12), QStringLiteral("12.0"));
    // The sign of negative zero is kept; the flattened SVG above relies on this text for a view
    // box that starts at 0.
    EXPECT_EQ(math_formula::formatNumber(-0.0), QStringLiteral("-0.0"));
    EXPECT_EQ(math_formula::formatNumber(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(math_formula::formatNumber(1.0 / 3), QStringLiteral("0.3333333333333333"));
}

} // namespace
