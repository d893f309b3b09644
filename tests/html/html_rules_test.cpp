// The element factory's rules, the view's styles hook and derived values,
// and the test language checks.
#include "utils/html/html_content_builder.h"
#include "utils/html/html_css.h"
#include "utils/html/html_dom.h"
#include "utils/html/html_question_content_view.h"
#include "utils/html/my_widget_image_factory.h"
#include "utils/html/test_language.h"

#include "html_test_support.h"

#include <gtest/gtest.h>

namespace {

// The reference points into the document, so the document must outlive it. The pointer is not
// checked, so the fragment must hold at least one element.
const HtmlNode &firstElement(const HtmlDocument &document)
{
    return *document.root().querySelector(QStringLiteral("*"));
}

struct StylesCase {
    const char *name;
    QString html;
    bool inlineImages;
    double fontSize;
    CssDeclarations expected;
};
// gtest finds this by the argument's type and shows the case's name in its messages. It has to
// stay in the same namespace as the struct, or gtest falls back to its own dump of the value.
void PrintTo(const StylesCase &c, std::ostream *os) { *os << c.name; }
class StylesForTest : public testing::TestWithParam<StylesCase> {};

TEST_P(StylesForTest, GivesTheHookDeclarations)
{
    // Held in a local because firstElement() returns a reference into it, which a temporary
    // document would leave dangling. The whole set of declarations is compared, so an extra one
    // fails as well as a missing one.
    const HtmlDocument document = HtmlDocument::parseFragment(GetParam().html);
    EXPECT_EQ(html_css::stylesFor(firstElement(document), GetParam().inlineImages, GetParam().fontSize),
              GetParam().expected);
}

CssDeclaration decl(const char *p, const char *v) { return {QString::fromLatin1(p), QString::fromLatin1(v)}; }

// An option picture with no height of its own gets one from the font size, 35px at 16 and 40px at
// 18, with the width left to follow. A width alone does not prevent this, as the picture with
// width 90 shows. A height counts as given when the attribute is not empty or the style has a
// property named exactly height, whatever its case and the spaces before the colon, so max-height
// does not count. For paragraphs the hook cancels heights instead.
INSTANTIATE_TEST_SUITE_P(
    Html, StylesForTest,
    testing::Values(
        StylesCase{"OptionImageWithoutHeightAt16", R"(<img src="a.png">)", true, 16,
                   {decl("display", "inline-block"), decl("height", "35px"), decl("width", "auto")}},
        StylesCase{"OptionImageAt18", R"(<img src="a.png" width="90">)", true, 18,
                   {decl("display", "inline-block"), decl("height", "40px"), decl("width", "auto")}},
        StylesCase{"SameImageInAQuestion", R"(<img src="a.png">)", false, 16, {decl("display", "inline-block")}},
        StylesCase{"OptionImageWithHeightAttribute", R"(<img src="a.png" height="20">)", true, 16,
                   {decl("display", "inline-block")}},
        StylesCase{"OptionImageWithHeightInStyle", R"(<img src="a.png" style="width:5px; HEIGHT : 20px">)", true, 16,
                   {decl("display", "inline-block")}},
        StylesCase{"MaxHeightIsNotAHeight", R"(<img src="a.png" style="max-height: 20px">)", true, 16,
                   {decl("display", "inline-block"), decl("height", "35px"), decl("width", "auto")}},
        StylesCase{"EmptyHeightAttributeIsNone", R"(<img src="a.png" height="">)", true, 16,
                   {decl("display", "inline-block"), decl("height", "35px"), decl("width", "auto")}},
        StylesCase{"ParagraphHeightsDoNotApply", R"(<p style="height: 40px">x</p>)", false, 16,
                   {decl("height", "auto"), decl("max-height", "auto")}}));

TEST(ImageFactory, InvertsColoursInTheDarkThemeKeepingHues)
{
    // The three pixels cover both ends of the grey scale and one pure colour. White becomes the
    // dark grey 28, not black, and black becomes full white. Red gets lighter but stays red: its
    // green and blue rise together to 158, below the 255 of its red. Exact values are compared, so
    // a change in rounding shows up too.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(2, 0, qRgb(255, 0, 0));
    const QImage dark = MyWidgetImageFactory(true).imageForDisplay(picture);
    EXPECT_EQ(dark.pixel(0, 0), qRgb(28, 28, 28));
    EXPECT_EQ(dark.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(dark.pixel(2, 0), qRgb(255, 158, 158));
    // In the light theme the picture must come back pixel for pixel.
    const QImage light = MyWidgetImageFactory(false).imageForDisplay(picture);
    EXPECT_EQ(light, picture);
}

TEST(ImageFactory, BuildsOnlyWebAndDataPictures)
{
    const MyWidgetImageFactory factory(false);
    EXPECT_TRUE(factory.buildImageSource(QStringLiteral("https://img.example/a.png")));
    // Spaces around the address are tolerated.
    EXPECT_TRUE(factory.buildImageSource(QStringLiteral(" http://img.example/a.png ")));
    EXPECT_TRUE(factory.buildImageSource(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")));
    EXPECT_FALSE(factory.buildImageSource(QString()));
    EXPECT_FALSE(factory.buildImageSource(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(factory.buildImageSource(QStringLiteral("javascript:alert(1)")));
    // The data scheme alone is not enough: the content has to be a picture. The relative address
    // below is refused because it names no scheme, and no base address is passed in to complete
    // it.
    EXPECT_FALSE(factory.buildImageSource(QStringLiteral("data:text/html,<b>x</b>")));
    EXPECT_FALSE(factory.buildImageSource(QStringLiteral("relative/a.png")));
}

TEST(ImageFactory, ShiftsSuperAndSubByAShareOfTheFontSize)
{
    // The factor is multiplied by the font size, and a negative shift goes up, as y grows
    // downwards. At size 20, -0.45 raises superscript by 9 and 0.25 lowers subscript by 5.
    EXPECT_DOUBLE_EQ(MyWidgetImageFactory::verticalShiftFactor(QStringLiteral("super")) * 20, -9.0);
    EXPECT_DOUBLE_EQ(MyWidgetImageFactory::verticalShiftFactor(QStringLiteral("sub")) * 20, 5.0);
    EXPECT_FALSE(MyWidgetImageFactory::isShiftValue(QStringLiteral("middle")));
    // A value that is no shift gives 0, so a caller that multiplies without asking isShiftValue()
    // first leaves the text where it is.
    EXPECT_DOUBLE_EQ(MyWidgetImageFactory::verticalShiftFactor(QStringLiteral("middle")), 0.0);
}

TEST(ContentFontFamily, AppliesToDevanagariUnlessForced)
{
    const QString mukta = QStringLiteral("Mukta");
    // No value means that the view keeps its usual font. The family is used when the text holds
    // Devanagari or the last argument forces it.
    EXPECT_EQ(HtmlQuestionContentView::contentFontFamily(QStringLiteral("<p>English only</p>"), mukta, false),
              std::nullopt);
    EXPECT_EQ(HtmlQuestionContentView::contentFontFamily(QStringLiteral("<p>प्रश्न</p>"), mukta, false), mukta);
    EXPECT_EQ(HtmlQuestionContentView::contentFontFamily(QStringLiteral("<p>English</p>"), mukta, true), mukta);
    // An empty family gives no value even when both conditions hold, so an empty font name is
    // never handed on.
    EXPECT_EQ(HtmlQuestionContentView::contentFontFamily(QStringLiteral("<p>प्रश्न</p>"), QString(), true), std::nullopt);
}

TEST(ImageOverflow, OnlyBlockPicturesOverflow)
{
    // The flag says whether pictures are laid out inline. The same markup overflows only without
    // it, and text with no picture does not overflow either way.
    EXPECT_TRUE(HtmlQuestionContentView::imageOverflow(QStringLiteral("<p><img src=x></p>"), false));
    EXPECT_FALSE(HtmlQuestionContentView::imageOverflow(QStringLiteral("<p><img src=x></p>"), true));
    EXPECT_FALSE(HtmlQuestionContentView::imageOverflow(QStringLiteral("<p>text</p>"), false));
}

TEST(Preprocess, MapsSymbolsWrapsTexAndStripsFamiliesWhenAsked)
{
    // One input covers three steps. The private-use character becomes a multiplication sign even
    // inside TeX, and the formula is wrapped in a span with its delimiters kept. Both happen
    // whatever the flag says. The flag only removes the font family, and the style attribute then
    // stays behind empty.
    const QString html = QStringLiteral("<p style=\"font-family: Symbol\">\\(a \uF0B4 b\\)</p>");
    EXPECT_EQ(HtmlQuestionContentView::preprocess(html, false),
              QStringLiteral("<p style=\"font-family: Symbol\"><span class=\"math-tex\">\\(a × b\\)</span></p>"));
    EXPECT_EQ(HtmlQuestionContentView::preprocess(html, true),
              QStringLiteral("<p style=\"\"><span class=\"math-tex\">\\(a × b\\)</span></p>"));
}

TEST(TableRows, TakeOnlyTheTablesOwnRowsAndCells)
{
    // The second row holds a nested table with one row of three cells. A search through all
    // descendants would find 3 rows, and 5 cells in the second one, where the table's own are 2
    // and 2.
    const HtmlDocument document = HtmlDocument::parseFragment(QStringLiteral(
        "<table><thead><tr><th>h1</th><th>h2</th></tr></thead><tbody>"
        "<tr><td>a</td><td><table><tr><td>n1</td><td>n2</td><td>n3</td></tr></table></td></tr>"
        "</tbody></table>"));
    const HtmlNode &table = *document.root().querySelector(QStringLiteral("table"));
    const QList<const HtmlNode *> rows = HtmlContentBuilder::tableRows(table);
    // Asserted, not just expected, because both rows are indexed next.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(HtmlContentBuilder::rowCells(*rows[0]).size(), 2);
    EXPECT_EQ(HtmlContentBuilder::rowCells(*rows[1]).size(), 2);
}

struct LanguageCase {
    const char *name;
    QuestionLanguageTexts question;
    bool bilingual;
    bool offersHindi;
};
void PrintTo(const LanguageCase &c, std::ostream *os) { *os << c.name; }
class QuestionOffersHindiTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(QuestionOffersHindiTest, DecidesByRealHindiContent)
{
    EXPECT_EQ(questionOffersHindi(GetParam().question, GetParam().bilingual), GetParam().offersHindi);
}

// The order is English then Hindi for the question, the passage and the first option. It has to
// match the member order of the struct, which is filled by position. The defaults let a case give
// only the pairs it is about.
QuestionLanguageTexts texts(QString qEn, QString qHi, QString cEn = {}, QString cHi = {}, QString oEn = {},
                            QString oHi = {})
{
    return {qEn, qHi, cEn, cHi, oEn, oHi};
}

// Hindi is offered when some Hindi text has real content and either differs from its English
// partner or the question is marked bilingual. Spaces at the ends do not make a difference, so "
// <p>2+2</p> " equals its partner. The bilingual mark cannot replace content: a Hindi text of only
// tags and a non-breaking space gives false even with it. A picture alone counts as content.
INSTANTIATE_TEST_SUITE_P(
    Html, QuestionOffersHindiTest,
    testing::Values(
        LanguageCase{"DifferentHindiText", texts("<p>Which?</p>", "<p>कौन?</p>"), false, true},
        LanguageCase{"SameTextNotBilingual", texts("<p>2+2</p>", " <p>2+2</p> "), false, false},
        LanguageCase{"SameTextBilingual", texts("<p>2+2</p>", "<p>2+2</p>"), true, true},
        LanguageCase{"PassageDiffers", texts("<p>Q</p>", "", "<p>Passage</p>", "<p>गद्यांश</p>"), false, true},
        LanguageCase{"OnlyOptionOneSameNotBilingual", texts("", "", "", "", "<p>12</p>", "<p>12</p>"), false, false},
        LanguageCase{"OnlyOptionOneDiffers", texts("", "", "", "", "<p>Yes</p>", "<p>हाँ</p>"), false, true},
        LanguageCase{"HindiOnlyTagsAndSpaces", texts("<p>Q</p>", "<p>&nbsp;</p>"), true, false},
        LanguageCase{"HindiImageOnly", texts("", "<img src=x>"), false, true}));

TEST(HasTestText, TagsAndNonBreakingSpacesAreNoText)
{
    EXPECT_FALSE(hasTestText(QString()));
    EXPECT_FALSE(hasTestText(QStringLiteral("<p>&nbsp;</p><br/>")));
    EXPECT_FALSE(hasTestText(QStringLiteral("<p> &nbsp; &nbsp;</p>")));
    // A picture has no letters but is still something to show, so it counts although other tags do
    // not.
    EXPECT_TRUE(hasTestText(QStringLiteral("<img src=\"a.png\">")));
    EXPECT_TRUE(hasTestText(QStringLiteral("<p>क</p>")));
    EXPECT_TRUE(hasTestText(QStringLiteral("<p>&NBSP;</p>"))); // only the exact entity is removed
}

TEST(TestOffersHindi, AnyQuestionOfAnySection)
{
    EXPECT_FALSE(testOffersHindi(QList<SectionLanguageTexts>{}));
    SectionLanguageTexts english{false, {texts("<p>a</p>", "")}};
    // The first question has no Hindi, and the second has the same text in both languages, which
    // counts only because the section is marked bilingual.
    SectionLanguageTexts bilingual{true, {texts("<p>a</p>", ""), texts("<p>b</p>", "<p>b</p>")}};
    EXPECT_FALSE(testOffersHindi(QList<SectionLanguageTexts>{english}));
    // The one question that offers Hindi is the last of the last section, so a search that stopped
    // at the first section or the first question would fail here.
    EXPECT_TRUE(testOffersHindi(QList<SectionLanguageTexts>{english, bilingual}));
}

} // namespace
