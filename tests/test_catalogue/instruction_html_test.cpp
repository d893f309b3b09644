// Instruction HTML: the CSS readers, the rules that turn inline-styled spans
// and buttons into native symbols, the dark theme's colour stripping, and
// grabs of every symbol in both themes (build/…/grabs/test_catalogue).
#include "support/test_paths.h"
#include "support/grabs.h"
#include "design/qml_support.h"
#include "screens/test_catalogue/instructions/instruction_html.h"
#include "utils/html/html_dom.h"
#include "utils/html/html_flow.h"
#include "utils/html/html_inline_objects.h"
#include "utils/html/html_text_block.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace instruction_html_test {

namespace ic = instruction_css;
namespace is = instruction_symbols;

// Parses the markup and classifies the first element directly under the fragment root, skipping
// text before it and ignoring later siblings. An empty result means either that the markup held no
// element or that the rules refused it, so a negative case must contain a real element to prove
// anything.
std::optional<InstructionSymbol> symbolOf(const QString &html)
{
    const HtmlDocument document = HtmlDocument::parseFragment(html);
    for (const auto &child : document.root().children())
        if (child->isElement()) return is::instructionSymbol(*child);
    return std::nullopt;
}

TEST(InstructionCss, Lengths)
{
    // A bare number counts as pixels and outer blanks are ignored, while other units, negative
    // values, inner blanks and a missing number give nothing. Zero has to stay a real value
    // distinct from "nothing", since the triangle markup further down is written with width:0 and
    // height:0.
    const std::pair<const char *, std::optional<double>> cases[] = {
        {"12", 12},   {"12px", 12}, {" 12.5px ", 12.5}, {"0", 0},         {"12em", std::nullopt},
        {"50%", std::nullopt}, {"-3px", std::nullopt}, {"1 2px", std::nullopt}, {"px", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) EXPECT_EQ(ic::cssPx(QString::fromLatin1(text)), expected) << text;
}

TEST(InstructionCss, Colours)
{
    // Three-digit hex doubles each digit, so #ABC becomes #aabbcc, and names match in any case.
    // Transparent is a real colour with zero alpha, not an absent one. Eight digits must be
    // refused rather than handed to QColor, which would read the first pair as alpha where CSS
    // puts alpha last.
    const std::pair<const char *, std::optional<QColor>> cases[] = {
        {"#ABC", QColor("#aabbcc")},   {"#aabbcc", QColor("#aabbcc")}, {" WHITE ", QColor(Qt::white)},
        {"black", QColor(Qt::black)},  {"transparent", QColor(0, 0, 0, 0)}, {"red", std::nullopt},
        {"rgb(0,0,0)", std::nullopt},  {"#abcd", std::nullopt},       {"#aabbccdd", std::nullopt},
        {"#ggg", std::nullopt},
    };
    for (const auto &[text, expected] : cases) EXPECT_EQ(ic::cssColor(QString::fromLatin1(text)), expected) << text;
}

TEST(InstructionCss, BordersAndStyles)
{
    EXPECT_EQ(ic::cssBorder(QStringLiteral("1px solid #000")), (ic::Border{1, QColor(Qt::black)}));
    // The parts may come in any order, but a border without a readable width or colour is no
    // border at all.
    EXPECT_EQ(ic::cssBorder(QStringLiteral("#5cb85c 10px solid")), (ic::Border{10, QColor("#5cb85c")}));
    EXPECT_FALSE(ic::cssBorder(QStringLiteral("1px solid")).has_value());
    EXPECT_FALSE(ic::cssBorder(QStringLiteral("solid red")).has_value());
    // Names are trimmed and lower-cased, and a repeated property takes its last value, so color
    // ends as #fff and not red. The entries ":x" (no name) and "junk" (no colon) are dropped,
    // which leaves two.
    const QHash<QString, QString> style = ic::parseStyle(QStringLiteral(" Color : red;:x; width:1px;color:#fff;junk"));
    EXPECT_EQ(style.value("color"), "#fff");
    EXPECT_EQ(style.value("width"), "1px");
    EXPECT_EQ(style.size(), 2);
}

TEST(InstructionSymbols, ShapesByRule)
{
    // The triangle of the Part's example: 8 + 8 wide, 10 high, times 1.5.
    const auto triangle = symbolOf(QStringLiteral(
        R"(<span style="display:inline-block;width:0;height:0;border-bottom:10px solid #5cb85c;border-left:8px solid transparent;border-right:8px solid transparent"></span>)"));
    // ASSERT rather than EXPECT, because the lines below dereference the optional and the test has
    // to stop here if it is empty.
    ASSERT_TRUE(triangle);
    EXPECT_EQ(triangle->kind, InstructionSymbol::Kind::triangle);
    EXPECT_EQ(triangle->size, QSizeF(24, 15));
    EXPECT_EQ(triangle->triangleColor, QColor("#5cb85c"));

    const auto circle = symbolOf(QStringLiteral(
        R"(<span style="display:inline-block;width:20px;height:20px;border-radius:50%;background-color:#6f42c1;color:#fff">4</span>)"));
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->circle);
    EXPECT_EQ(circle->size, QSizeF(30, 30));
    EXPECT_EQ(circle->fill, QColor("#6f42c1"));
    EXPECT_EQ(circle->text, "4");
    // The markup sets no font size, so this pins the default; the box itself goes from 20 to 30 by
    // the 1.5 scale.
    EXPECT_EQ(circle->fontPx, 18);

    // The blank in "50 %" makes the radius unreadable. An unreadable radius or fill is dropped on
    // its own and the symbol still comes out, unlike an unreadable width, which refuses the whole
    // symbol. The h delimiter is needed because the markup contains a bracket followed by a quote,
    // which would end a plain raw string.
    const auto blankRadius = symbolOf(QStringLiteral(
        R"h(<span style="display:inline-block;width:20px;height:20px;border-radius:50 %;background-color:rgb(0,0,0)"></span>)h"));
    ASSERT_TRUE(blankRadius);
    EXPECT_FALSE(blankRadius->circle);
    EXPECT_EQ(blankRadius->radius, 0);
    EXPECT_FALSE(blankRadius->fill.has_value()) << "a fill written as rgb() reads as none";

    const auto dot = symbolOf(QStringLiteral(
        R"h(<span style="display:inline-block;width:20px;height:20px;border:1px solid #333;background:radial-gradient(circle, #5CB85C 40%, #fff 41%)">x</span>)h"));
    ASSERT_TRUE(dot);
    // The dot takes the gradient's first colour. The 1px border is scaled to 1.5 like the box, and
    // the letter inside the span is discarded.
    EXPECT_EQ(dot->dot, QColor("#5cb85c"));
    EXPECT_EQ(dot->border, (ic::Border{1.5, QColor("#333333")}));
    EXPECT_TRUE(dot->text.isEmpty());

    const auto button = symbolOf(QStringLiteral(R"(<button style="background-color:#337ab7;color:white"> Save &amp; Next </button>)"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->kind, InstructionSymbol::Kind::button);
    EXPECT_EQ(button->text, "Save & Next");
    EXPECT_EQ(button->radius, 4);
    EXPECT_EQ(button->textColor, QColor(Qt::white));

    const auto stack = symbolOf(QStringLiteral(
        R"(<span style="display:inline-flex;flex-direction:column"><span style="display:inline-block;width:20px;height:10px"></span><span style="display:inline-block;width:10px;height:4px"></span></span>)"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->kind, InstructionSymbol::Kind::stack);
    // The children scale to 30 by 15 and 15 by 6. The stack is as wide as its widest child and as
    // tall as both plus a gap of 3, giving 30 by 24.
    EXPECT_EQ(stack->size, QSizeF(30, 15 + 3 + 6));

    // Each entry is close to an accepted shape but breaks one rule: a width in em, a triangle
    // without side borders, a stack whose child is unreadable, a stack with no element child, a
    // span without inline-block, and a div instead of a span.
    for (const char *html : {
             R"(<span style="display:inline-block;width:12em;height:20px"></span>)",
             R"(<span style="display:inline-block;width:0;height:0;border-bottom:10px solid #5cb85c"></span>)",
             R"(<span style="display:inline-flex;flex-direction:column"><span style="display:inline-block;width:1em;height:4px"></span></span>)",
             R"(<span style="display:inline-flex;flex-direction:column">text only</span>)",
             R"(<span style="width:20px;height:20px"></span>)",
             R"(<div style="display:inline-block;width:20px;height:20px"></div>)"})
        EXPECT_FALSE(symbolOf(QString::fromLatin1(html)).has_value()) << html;
}

TEST(InstructionSymbols, DarkThemeStripsPageColoursAndKeepsSymbols)
{
    const QString html = QStringLiteral(
        R"(<p style="color:#222; background-color:#fff;font-weight:bold" bgcolor="#eee"><font color="#f00">Note</font>)"
        R"(<span style="display:inline-block;width:20px;height:20px;background-color:#e74c3c;color:#fff">2</span>)"
        R"(<span style="BACKGROUND:#ffc;margin:0">x</span></p>)");
    const QString stripped = is::withoutPageColours(html);
    // The result is parsed again so the checks look at attributes and do not depend on how the
    // markup was written back out.
    const HtmlDocument document = HtmlDocument::parseFragment(stripped);
    const HtmlNode *p = document.root().querySelector(QStringLiteral("p"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->attribute(QStringLiteral("style")).trimmed(), "font-weight:bold");
    EXPECT_FALSE(p->hasAttribute(QStringLiteral("bgcolor")));
    EXPECT_FALSE(document.root().querySelector(QStringLiteral("font"))->hasAttribute(QStringLiteral("color")));
    const QList<HtmlNode *> spans = document.root().querySelectorAll(QStringLiteral("span"));
    ASSERT_EQ(spans.size(), 2);
    // The first span is a symbol, so its fill must survive; the second is ordinary text and loses
    // its background, even as an upper-case shorthand, but keeps its margin.
    EXPECT_TRUE(spans.at(0)->attribute(QStringLiteral("style")).contains(QStringLiteral("background-color:#e74c3c")));
    EXPECT_EQ(spans.at(1)->attribute(QStringLiteral("style")).trimmed(), "margin:0");
}

// Every symbol of the sample instructions, rendered in both themes.
TEST(InstructionSymbols, RenderedInBothThemes)
{
    QFile sample(test_paths::source("/tests/data/service/api/instructions/series/ssc-cgl-tier1-mock-01.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // Qt's JSON getters return empty values for a missing key or a failed parse, so any break
    // along this chain ends as an empty string and is caught by the check below.
    const QString html = QJsonDocument::fromJson(sample.readAll())
                             .object()
                             .value("data")
                             .toObject()
                             .value("generalInstructionEnglish")
                             .toString();
    ASSERT_FALSE(html.isEmpty());
    const QString dir = test_paths::binary("/grabs/test_catalogue");
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        // The theme values are spliced into the QML source. The window colour lands inside quotes
        // already in the text, whereas textColor brings its own and isLight is a bare boolean. The
        // conditionals need their brackets because + binds tighter than ?:.
        QmlWindow window(QByteArray(R"(
import QtQuick
import Zolvani
Rectangle {
    property alias view: view
    color: ")") + (dark ? "#121212" : "#ffffff") + R"("
    InstructionHtml {
        id: view
        objectName: "instructionHtml"
        x: 16; y: 16
        width: parent.width - 32
        fontSize: 15
        isLight: )" + (dark ? "false" : "true") + R"(
        textColor: )" + (dark ? "\"#EDEDED\"" : "\"#16140F\"") + R"(
    }
})", QSize(520, 900));
        auto *view = window.find<InstructionHtml>(QStringLiteral("instructionHtml"));
        ASSERT_NE(view, nullptr);
        view->setSource(html);
        // Rebuilds directly, as the content flow is inspected straight away without a turn of the
        // event loop.
        view->rebuildNow();
        ASSERT_NE(view->contentFlow(), nullptr);
        // Six palette symbols, the stacked one and the two buttons are drawn natively.
        int drawings = 0;
        // Walks the whole item tree with an explicit list instead of recursion. Visiting order
        // does not matter, since only a total is kept, and inline objects of other kinds are
        // passed over.
        QList<QQuickItem *> pending{view->contentFlow()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            pending += item->childItems();
            if (auto *block = qobject_cast<HtmlTextBlock *>(item))
                for (const auto &object : block->objects())
                    if (dynamic_cast<HtmlDrawingObject *>(object.get())) ++drawings;
        }
        EXPECT_EQ(drawings, 8) << (dark ? "dark" : "light");
        // Gives the layout up to 20 seconds to gain height before the grab. A timeout is recorded
        // as a failure but the picture is still taken, which helps to see what went wrong.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->height() > 200; }, 20000));
        const QString file = dir + (dark ? "/instructions_symbols_dark.png" : "/instructions_symbols_light.png");
        EXPECT_TRUE(test_grabs::save(window.window->grabWindow(), file)) << file.toStdString();
    }
}

} // namespace instruction_html_test

namespace instruction_html_test {

// Compiles each listed screen without creating it, so syntax errors and unresolved types or
// imports fail here, but errors that arise only when bindings run do not. The list is kept by
// hand: a new screen is covered only once its path is added.
TEST(CatalogueScreens, EveryFileLoads)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const char *file : {"screens/test_catalogue/ZvTestsScreen.qml",
                             "screens/test_catalogue/series_list/TestSeriesListScreen.qml",
                             "screens/test_catalogue/instructions/GeneralInstructionsScreen.qml",
                             "screens/test_catalogue/instructions/NewGeneralInstructionsScreen.qml",
                             "screens/test_catalogue/zone/ZoneGateLayer.qml",
                             "screens/test_catalogue/zone/ZoneSelectionDialog.qml"}) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/") + QLatin1String(file)));
        // A component may still be loading after construction, and isReady would then be false
        // without any error, so loading has to finish first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !component.isLoading(); }, 20000));
        EXPECT_TRUE(component.isReady()) << file << ": " << component.errorString().toStdString();
    }
}

} // namespace instruction_html_test
