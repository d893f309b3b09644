/*
 * Turns a parsed HTML tree into a flow of text documents and table grids. The walk goes depth
 * first and derives an inline and a block style for an element from its parent's, so siblings do
 * not affect one another. Text, pictures, formulas and drawings go through one cursor into the
 * current text segment; a table ends that segment and becomes a box of its own, its cells built by
 * fresh builders. Paragraphs open lazily, when content arrives, and take the margin pending until
 * then. A segment must be finished before another box joins the flow, or the boxes would stand out
 * of order.
 */
#include "utils/html/html_content_builder.h"

#include "utils/html/html_dom.h"
#include "utils/html/html_inline_objects.h"
#include "utils/html/html_table_block.h"
#include "utils/html/html_text_block.h"
#include "utils/math/math_formula_text.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextList>
#include <cmath>

// One context belongs to one ul or ol element and is shared by the block styles beneath it. The
// first item that needs a marker creates the document's list and stores it here; later items join
// it, which is what makes their numbers run on.
struct HtmlContentBuilder::ListContext {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 1;
    // Not owned: the list belongs to its document. Check `document` before using it, because a
    // list cannot take a block of another document.
    QTextList *list = nullptr;
    QTextDocument *document = nullptr;
};

namespace {

// The indent of one list level, in logical pixels.
constexpr double listIndent = 28;

// The walk returns at these tags without visiting their children, so the text inside a script, a
// style or a title never reaches the page.
bool isSkipped(const QString &tag)
{
    static const QStringList skipped = {
        QStringLiteral("head"), QStringLiteral("style"), QStringLiteral("script"), QStringLiteral("title"),
        QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("template"), QStringLiteral("noscript"),
        QStringLiteral("iframe"), QStringLiteral("object"), QStringLiteral("embed"), QStringLiteral("video"),
        QStringLiteral("audio"), QStringLiteral("svg"), QStringLiteral("math"), QStringLiteral("input"),
        QStringLiteral("button"), QStringLiteral("select"), QStringLiteral("textarea"), QStringLiteral("canvas")};
    return skipped.contains(tag);
}

// This is the tag's default kind; a `display` declaration can overrule it in the walk. Row and
// cell tags are listed for those met outside a table, as a table's own rows are gathered by
// tableRows and its cells are built separately.
bool isBlockTag(const QString &tag)
{
    static const QStringList blocks = {
        QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("blockquote"),
        QStringLiteral("pre"), QStringLiteral("center"), QStringLiteral("section"), QStringLiteral("article"),
        QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("nav"), QStringLiteral("aside"),
        QStringLiteral("main"), QStringLiteral("figure"), QStringLiteral("figcaption"), QStringLiteral("address"),
        QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("dd"), QStringLiteral("form"),
        QStringLiteral("fieldset"), QStringLiteral("details"), QStringLiteral("summary"), QStringLiteral("caption"),
        QStringLiteral("body"), QStringLiteral("html"), QStringLiteral("tr"), QStringLiteral("td"),
        QStringLiteral("th"), QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot")};
    return blocks.contains(tag);
}

// The browser-like defaults of a tag, as declarations that later ones can override. Relative
// values stay text here ("1em", "smaller") and are resolved once the sizes they depend on are
// known.
CssDeclarations tagDefaults(const QString &tag)
{
    auto d = [](const char *p, const char *v) { return CssDeclaration{QString::fromLatin1(p), QString::fromLatin1(v)}; };
    if (tag == QLatin1String("b") || tag == QLatin1String("strong")) return {d("font-weight", "bold")};
    if (tag == QLatin1String("i") || tag == QLatin1String("em") || tag == QLatin1String("cite")
        || tag == QLatin1String("var") || tag == QLatin1String("dfn") || tag == QLatin1String("address"))
        return {d("font-style", "italic")};
    if (tag == QLatin1String("u") || tag == QLatin1String("ins") || tag == QLatin1String("a"))
        return {d("text-decoration", "underline")};
    if (tag == QLatin1String("s") || tag == QLatin1String("strike") || tag == QLatin1String("del"))
        return {d("text-decoration", "line-through")};
    if (tag == QLatin1String("sup")) return {d("vertical-align", "super"), d("font-size", "smaller")};
    if (tag == QLatin1String("sub")) return {d("vertical-align", "sub"), d("font-size", "smaller")};
    if (tag == QLatin1String("small")) return {d("font-size", "smaller")};
    if (tag == QLatin1String("big")) return {d("font-size", "larger")};
    if (tag == QLatin1String("code") || tag == QLatin1String("tt") || tag == QLatin1String("kbd")
        || tag == QLatin1String("samp"))
        return {d("font-family", "monospace")};
    if (tag == QLatin1String("mark")) return {d("background-color", "yellow"), d("color", "black")};
    if (tag == QLatin1String("p")) return {d("margin-top", "1em"), d("margin-bottom", "1em")};
    if (tag == QLatin1String("pre"))
        return {d("font-family", "monospace"), d("white-space", "pre"), d("margin-top", "1em"), d("margin-bottom", "1em")};
    if (tag == QLatin1String("blockquote"))
        return {d("margin-top", "1em"), d("margin-bottom", "1em"), d("margin-left", "40px")};
    if (tag == QLatin1String("center")) return {d("text-align", "center")};
    if (tag == QLatin1String("dd")) return {d("margin-left", "40px")};
    if (tag == QLatin1String("th")) return {d("font-weight", "bold"), d("text-align", "center")};
    // The margins are measured in the heading's own size, so they grow as the headings shrink.
    // With a base of 16 px an h1 is 32 px and its margin 0.67 of that, about 21 px; an h4 is 16 px
    // with a margin of about 21 px too.
    static const char *headingSizes[] = {"2em", "1.5em", "1.17em", "1em", "0.83em", "0.67em"};
    static const char *headingMargins[] = {"0.67em", "0.83em", "1em", "1.33em", "1.67em", "2.33em"};
    if (tag.size() == 2 && tag[0] == QLatin1Char('h') && tag[1] >= QLatin1Char('1') && tag[1] <= QLatin1Char('6')) {
        // The digit becomes an index from 0: "h3" gives 2, hence 1.17em with a margin of 1em. The
        // test above keeps the index within the six entries.
        const int level = tag[1].digitValue() - 1;
        return {d("font-weight", "bold"), d("font-size", headingSizes[level]), d("margin-top", headingMargins[level]),
                d("margin-bottom", headingMargins[level])};
    }
    if (tag == QLatin1String("ul") || tag == QLatin1String("ol"))
        return {d("margin-top", "1em"), d("margin-bottom", "1em")};
    return {};
}

// `absoluteScale` enlarges sizes given in absolute units (px, pt) as the
// content's own size is enlarged: text in the content family is set larger.
std::optional<double> fontSizeFor(const QString &raw, double parentPx, double basePx, double absoluteScale)
{
    // Returns the size in pixels, or none for a value that cannot be read or is not positive; the
    // caller then keeps the inherited size.
    const QString value = raw.trimmed().toLower();
    // The keywords are shares of a 16 px medium, applied to the base size: "large" with a base of
    // 20 px gives 22.5 px. They follow the enlarged base already, so they return before
    // `absoluteScale` comes in.
    static const QHash<QString, double> keywords = {
        {QStringLiteral("xx-small"), 9.0 / 16}, {QStringLiteral("x-small"), 10.0 / 16},
        {QStringLiteral("small"), 13.0 / 16},   {QStringLiteral("medium"), 1.0},
        {QStringLiteral("large"), 18.0 / 16},   {QStringLiteral("x-large"), 24.0 / 16},
        {QStringLiteral("xx-large"), 32.0 / 16}, {QStringLiteral("xxx-large"), 48.0 / 16}};
    if (keywords.contains(value)) return keywords.value(value) * basePx;
    // Measured from the parent, so nesting goes on shrinking: 18 px becomes 15 px, and a second
    // level 12.5 px.
    if (value == QLatin1String("smaller")) return parentPx / 1.2;
    if (value == QLatin1String("larger")) return parentPx * 1.2;
    const std::optional<double> length = html_css::parseLength(value, parentPx, basePx);
    if (!length || *length <= 0) return std::nullopt;
    // A length that does not follow the sizes it is measured against is absolute.
    const bool absolute = html_css::parseLength(value, 2 * parentPx, 2 * basePx) == length;
    // The second parse, with both reference sizes doubled, tells the two kinds apart. With a
    // parent of 16 px, "1.5em" gives 24 and then 48, so it is relative and stays 24; "12px" gives
    // 12 both times and becomes 15 at a scale of 1.25.
    return absolute ? *length * absoluteScale : *length;
}

// Reads "120", "120px" or "120 PX" alike. The whole text has to be a number: "12abc", an empty
// text and a negative number give none. Zero passes, so a caller that needs a real size checks for
// it.
std::optional<double> numberOf(const QString &value)
{
    bool ok = false;
    QString text = value.trimmed();
    if (text.endsWith(QLatin1String("px"), Qt::CaseInsensitive)) text.chop(2);
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || number < 0) return std::nullopt;
    return number;
}

} // namespace

// `baseFontSize` is both the size the content starts with and the reference for size keywords. A
// `baseWeight` of 0 or less sets no weight, which leaves it to the font's default.
HtmlContentBuilder::HtmlContentBuilder(std::shared_ptr<const HtmlRenderSettings> settings,
                                       HtmlFlow::ScrollerFactory scrollers, bool insideTableCell,
                                       double baseFontSize, int baseWeight)
    : m_settings(std::move(settings)), m_scrollers(std::move(scrollers)), m_insideTableCell(insideTableCell),
      m_baseFontSize(baseFontSize), m_baseWeight(baseWeight)
{
}

// Collects the rows in the order they are written, looking through wrappers such as thead and
// tbody. A row is not searched further, so whatever its cells hold stays with them. The pointers
// lead into the tree, which must outlive their use.
QList<const HtmlNode *> HtmlContentBuilder::tableRows(const HtmlNode &table)
{
    QList<const HtmlNode *> rows;
    std::function<void(const HtmlNode &)> collect = [&](const HtmlNode &node) {
        for (const auto &child : node.children()) {
            if (!child->isElement()) continue;
            if (child->is(QLatin1StringView("table"))) continue; // a nested table keeps its rows
            if (child->is(QLatin1StringView("tr"))) {
                rows << child.get();
                continue;
            }
            collect(*child);
        }
    };
    collect(table);
    return rows;
}

// Takes direct children only: text or other elements standing between the cells are dropped.
QList<const HtmlNode *> HtmlContentBuilder::rowCells(const HtmlNode &row)
{
    QList<const HtmlNode *> cells;
    for (const auto &child : row.children())
        if (child->is(QLatin1StringView("td")) || child->is(QLatin1StringView("th"))) cells << child.get();
    return cells;
}

// The flow is created first because finished segments and tables are added to it during the walk.
// It is returned with `parent` as its parent item, which is null for the cells of a table.
HtmlFlow *HtmlContentBuilder::build(const HtmlNode &container, QQuickItem *parent)
{
    m_flow = new HtmlFlow(m_insideTableCell, m_scrollers, parent);
    InlineStyle inl;
    inl.fontPx = m_baseFontSize;
    // The format holds whole pixels, while `fontPx` keeps the fraction: a base of 17.6 px is drawn
    // at 18, yet 2em of it is worked out as 35.2.
    inl.format.setProperty(QTextFormat::FontPixelSize, int(std::lround(m_baseFontSize)));
    if (m_settings->fontFamily) inl.format.setFontFamilies(QStringList{*m_settings->fontFamily});
    if (m_baseWeight > 0) inl.format.setFontWeight(m_baseWeight);
    BlockStyle blk;

    if (container.is(QLatin1StringView("td")) || container.is(QLatin1StringView("th"))) {
        // A cell is rendered from its own element: its styles apply.
        const CssDeclarations css = declarationsFor(container);
        // The inline style comes before the block style because block lengths in em are measured
        // against the cell's own font size.
        const InlineStyle cellInline = inlineStyleFor(container, css, inl);
        walkChildren(container, cellInline, blockStyleFor(container, css, blk, cellInline));
    } else {
        walkChildren(container, inl, blk);
    }
    // The last text segment is still held by the builder at this point; without this step it would
    // never reach the flow. A margin still pending after it goes to no box, so the content ends
    // with its last line.
    finishSegment();

    // Text blocks are started after the walk, when their content is complete and they are in the
    // flow. Only this flow's own children are visited: the texts inside a table were started when
    // their cell was built.
    std::function<void(HtmlFlow *)> startAll = [&](HtmlFlow *flow) {
        for (const HtmlFlow::Child &child : flow->children())
            if (auto *text = qobject_cast<HtmlTextBlock *>(child.box)) text->start();
    };
    startAll(m_flow);
    HtmlFlow *flow = m_flow;
    m_flow = nullptr;
    return flow;
}

// The order of the list is the order of precedence, because the style functions apply declarations
// one after another and a later one overwrites. Tag defaults come first, then presentational
// attributes, then the style attribute. Keep this order when adding a source.
CssDeclarations HtmlContentBuilder::declarationsFor(const HtmlNode &element) const
{
    CssDeclarations css = tagDefaults(element.tag());
    // On a picture or a table this attribute places the box itself and not the text within, so it
    // must not become a text alignment there.
    const QString align = element.attribute(QStringLiteral("align")).trimmed().toLower();
    if (!align.isEmpty() && !element.is(QLatin1StringView("img")) && !element.is(QLatin1StringView("table")))
        css.append({QStringLiteral("text-align"), align});
    if (element.is(QLatin1StringView("font"))) {
        const QString color = element.attribute(QStringLiteral("color"));
        if (!color.isEmpty()) css.append({QStringLiteral("color"), color});
        const QString face = element.attribute(QStringLiteral("face"));
        if (!face.isEmpty()) css.append({QStringLiteral("font-family"), face});
        const QString size = element.attribute(QStringLiteral("size")).trimmed();
        if (!size.isEmpty()) {
            bool ok = false;
            // A signed size counts from 3, the normal one: "+1" gives 4 and so "large", while "-5"
            // gives -2, which is clamped to 1, "x-small". A plain "9" is clamped to 7,
            // "xxx-large".
            int n = size.toInt(&ok);
            if (ok) {
                if (size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'))) n = 3 + n;
                static const char *sizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"};
                css.append({QStringLiteral("font-size"), QString::fromLatin1(sizes[std::clamp(n, 1, 7) - 1])});
            }
        }
    }
    if (element.is(QLatin1StringView("ol"))) {
        // Compared with its case kept, since "a" and "A" ask for different letters. An ol thus has
        // a list type in every case, even without the attribute; a ul gets none here and falls
        // back to a bullet chosen by its level.
        const QString type = element.attribute(QStringLiteral("type"));
        if (type == QLatin1String("a")) css.append({QStringLiteral("list-style-type"), QStringLiteral("lower-alpha")});
        else if (type == QLatin1String("A")) css.append({QStringLiteral("list-style-type"), QStringLiteral("upper-alpha")});
        else if (type == QLatin1String("i")) css.append({QStringLiteral("list-style-type"), QStringLiteral("lower-roman")});
        else if (type == QLatin1String("I")) css.append({QStringLiteral("list-style-type"), QStringLiteral("upper-roman")});
        else css.append({QStringLiteral("list-style-type"), QStringLiteral("decimal")});
    }
    css.append(html_css::parseStyle(element.attribute(QStringLiteral("style"))));
    // The view's styles hook comes last and wins.
    css.append(html_css::stylesFor(element, m_settings->inlineImages, m_settings->fontSize));
    return css;
}

// Starts from a copy of the parent's style, so whatever is not declared is inherited. A value that
// cannot be read, such as an unknown colour, leaves the inherited one in force.
HtmlContentBuilder::InlineStyle HtmlContentBuilder::inlineStyleFor(const HtmlNode &, const CssDeclarations &css,
                                                                   const InlineStyle &parent) const
{
    InlineStyle style = parent;
    // Held back until the loop is over, because the shift is a share of the element's final font
    // size, which a later declaration may still change. Shifts add to the parent's, so a
    // superscript inside another rises further.
    std::optional<QString> verticalAlign;
    for (const CssDeclaration &declaration : css) {
        const QString &p = declaration.property;
        const QString v = declaration.value.trimmed().toLower();
        if (p == QLatin1String("color")) {
            const QColor color = html_css::parseColor(v);
            if (color.isValid()) style.format.setForeground(color);
        } else if (p == QLatin1String("background-color") || p == QLatin1String("background")) {
            QColor color = html_css::parseColor(v);
            // The shorthand may carry more than a colour: of "red url(x)" the first word is tried
            // alone and gives red.
            if (!color.isValid() && p == QLatin1String("background"))
                color = html_css::parseColor(v.section(QLatin1Char(' '), 0, 0));
            if (color.isValid()) style.format.setBackground(color);
        } else if (p == QLatin1String("font-size")) {
            // Measured from the parent's size and not from the one being built, so declarations of
            // the same element do not multiply. A sup with its own "2em" inside 16 px text is 32
            // px, whatever its default "smaller" gave before.
            if (const std::optional<double> px = fontSizeFor(v, parent.fontPx, m_baseFontSize, contentFamilyScale())) style.fontPx = *px;
        } else if (p == QLatin1String("font-weight")) {
            // The relative words are treated as fixed weights, bold and normal. Numbers are cut to
            // whole ones and held within 1 to 1000, the range Qt takes for a weight.
            if (v == QLatin1String("bold") || v == QLatin1String("bolder")) style.format.setFontWeight(QFont::Bold);
            else if (v == QLatin1String("normal") || v == QLatin1String("lighter")) style.format.setFontWeight(QFont::Normal);
            else if (const std::optional<double> n = numberOf(v)) style.format.setFontWeight(std::clamp(int(*n), 1, 1000));
        } else if (p == QLatin1String("font-style")) {
            // A value other than these two turns italics off, so "normal" works inside an em.
            style.format.setFontItalic(v == QLatin1String("italic") || v == QLatin1String("oblique"));
        } else if (p == QLatin1String("font-family")) {
            QStringList families;
            // Split from the raw value, as `v` is in lower case and would change the family names.
            // Quotes around a name such as "Times New Roman" are taken off, and empty entries are
            // skipped.
            for (QString family : declaration.value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                family = family.trimmed();
                if (family.size() >= 2 && (family.front() == QLatin1Char('"') || family.front() == QLatin1Char('\'')))
                    family = family.mid(1, family.size() - 2);
                if (!family.isEmpty()) families << family;
            }
            if (!families.isEmpty()) style.format.setFontFamilies(families);
            // The generic name may match no installed family; the fixed-pitch hint still steers
            // Qt's font matching to a font of even width.
            if (families.contains(QStringLiteral("monospace"))) style.format.setFontFixedPitch(true);
        } else if (p == QLatin1String("text-decoration") || p == QLatin1String("text-decoration-line")) {
            // Decorations add up with the inherited ones, so a u inside an s has both lines. Only
            // "none" clears them, and it is handled first so that a line named in the same value
            // still counts.
            if (v.contains(QLatin1String("none"))) {
                style.format.setFontUnderline(false);
                style.format.setFontStrikeOut(false);
                style.format.setFontOverline(false);
            }
            if (v.contains(QLatin1String("underline"))) style.format.setFontUnderline(true);
            if (v.contains(QLatin1String("line-through"))) style.format.setFontStrikeOut(true);
            if (v.contains(QLatin1String("overline"))) style.format.setFontOverline(true);
        } else if (p == QLatin1String("text-transform")) {
            if (v == QLatin1String("uppercase")) style.format.setFontCapitalization(QFont::AllUppercase);
            else if (v == QLatin1String("lowercase")) style.format.setFontCapitalization(QFont::AllLowercase);
            else if (v == QLatin1String("capitalize")) style.format.setFontCapitalization(QFont::Capitalize);
            else if (v == QLatin1String("none")) style.format.setFontCapitalization(QFont::MixedCase);
        } else if (p == QLatin1String("white-space")) {
            style.preserveWhiteSpace = v.startsWith(QLatin1String("pre"));
            style.noWrap = v == QLatin1String("nowrap");
        } else if (p == QLatin1String("vertical-align")) {
            verticalAlign = v;
        }
    }
    // Written once for the final size, with at least 1 because Qt accepts no pixel size of zero.
    // Nested em sizes go on from the unrounded `fontPx`, so rounding errors do not build up.
    style.format.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(style.fontPx))));
    // The factory's rule: super and sub shift by a share of the element's own
    // font size; the value in force (the last one) decides, once per element.
    if (verticalAlign && MyWidgetImageFactory::isShiftValue(*verticalAlign))
        style.shiftPx = parent.shiftPx + MyWidgetImageFactory::verticalShiftFactor(*verticalAlign) * style.fontPx;
    return style;
}

// Needs the element's finished inline style, as em lengths refer to its own font size. Top and
// bottom margins are left out here: the walk turns them into space between blocks.
HtmlContentBuilder::BlockStyle HtmlContentBuilder::blockStyleFor(const HtmlNode &element, const CssDeclarations &css,
                                                                 const BlockStyle &parent, const InlineStyle &inl) const
{
    BlockStyle style = parent;
    style.listItemPending.reset();
    const double em = inl.fontPx;
    for (const CssDeclaration &declaration : css) {
        const QString &p = declaration.property;
        const QString v = declaration.value.trimmed().toLower();
        if (p == QLatin1String("text-align")) {
            if (v == QLatin1String("center")) style.alignment = Qt::AlignHCenter;
            else if (v == QLatin1String("right") || v == QLatin1String("end")) style.alignment = Qt::AlignRight;
            else if (v == QLatin1String("justify")) style.alignment = Qt::AlignJustify;
            else if (v == QLatin1String("left") || v == QLatin1String("start")) style.alignment = Qt::AlignLeft;
        } else if (p == QLatin1String("margin-left") || p == QLatin1String("padding-left")) {
            // Left margins pile up with the nesting, by at most 80 px for one declaration, which
            // keeps narrow views readable. A quote inside a quote stands 40 + 40 = 80 px in. Zero
            // and negative lengths add nothing.
            if (const auto length = html_css::parseLength(v, em, m_baseFontSize); length && *length > 0)
                style.leftMargin += std::min(*length, 80.0);
        } else if (p == QLatin1String("text-indent")) {
            if (const auto length = html_css::parseLength(v, em, m_baseFontSize)) style.textIndent = *length;
        } else if (p == QLatin1String("line-height")) {
            // Both forms are cleared first, so that a new declaration replaces an inherited one of
            // the other form. "1.5" and "150%" both give a factor of 1.5, "24px" a height in
            // pixels, and "normal" leaves neither, which is the natural line height.
            style.lineHeightFactor.reset();
            style.lineHeightPx.reset();
            bool ok = false;
            const double number = v.toDouble(&ok);
            if (ok && number > 0) style.lineHeightFactor = number;
            else if (v.endsWith(QLatin1Char('%'))) style.lineHeightFactor = v.chopped(1).toDouble() / 100.0;
            else if (const auto length = html_css::parseLength(v, em, m_baseFontSize); length && *length > 0)
                style.lineHeightPx = *length;
        }
    }
    const QString tag = element.tag();
    if (tag == QLatin1String("ul") || tag == QLatin1String("ol")) {
        // A nested list gets a context of its own, one level deeper, and so a numbering of its
        // own. It is held by a shared pointer because block styles are copied on the way down and
        // the copies must find the same list.
        auto list = std::make_shared<ListContext>();
        list->level = parent.list ? parent.list->level + 1 : 1;
        // Without a known type the bullet follows the level: disc, then circle, then square from
        // the third on. "none" maps to the undefined style, which ensureBlock reads as no marker.
        const QString type = html_css::valueOf(css, QStringLiteral("list-style-type")).value_or(QString()).toLower();
        if (type == QLatin1String("decimal")) list->style = QTextListFormat::ListDecimal;
        else if (type == QLatin1String("lower-alpha") || type == QLatin1String("lower-latin")) list->style = QTextListFormat::ListLowerAlpha;
        else if (type == QLatin1String("upper-alpha") || type == QLatin1String("upper-latin")) list->style = QTextListFormat::ListUpperAlpha;
        else if (type == QLatin1String("lower-roman")) list->style = QTextListFormat::ListLowerRoman;
        else if (type == QLatin1String("upper-roman")) list->style = QTextListFormat::ListUpperRoman;
        else if (type == QLatin1String("circle")) list->style = QTextListFormat::ListCircle;
        else if (type == QLatin1String("square")) list->style = QTextListFormat::ListSquare;
        else if (type == QLatin1String("none")) list->style = QTextListFormat::ListStyleUndefined;
        else list->style = list->level == 1 ? QTextListFormat::ListDisc
                         : list->level == 2 ? QTextListFormat::ListCircle
                                            : QTextListFormat::ListSquare;
        style.list = list;
    } else if (tag == QLatin1String("li")) {
        // The flag is shared because ensureBlock receives the style as const and still has to
        // clear it once the marker is placed. Copies of the style, like the one appendMath makes,
        // then see it cleared as well, so an item gets one marker.
        style.listItemPending = std::make_shared<bool>(true);
    }
    return style;
}

void HtmlContentBuilder::walkChildren(const HtmlNode &node, const InlineStyle &inl, const BlockStyle &blk)
{
    for (const auto &child : node.children()) walk(*child, inl, blk);
}

// Sends text to the current paragraph, gives tables, pictures, formulas, breaks and rules to their
// own methods, and recurses into the rest as inline or block. Nodes that are neither text nor
// element, such as comments, are dropped.
void HtmlContentBuilder::walk(const HtmlNode &node, const InlineStyle &inl, const BlockStyle &blk)
{
    if (node.isText()) {
        appendText(node.data(), inl, blk);
        return;
    }
    if (!node.isElement()) return;
    // Elements the view draws itself come first: they may be of kinds
    // (buttons) that are otherwise left out.
    if (m_settings->inlineDrawing) {
        // An element for which the view returns a drawing is complete with it: its children are
        // not visited. An empty answer lets the element take the usual path.
        if (std::optional<HtmlInlineDrawing> drawing = m_settings->inlineDrawing(node)) {
            appendDrawing(std::move(*drawing), inl, blk);
            return;
        }
    }
    const QString &tag = node.tag();
    if (isSkipped(tag)) return;
    const CssDeclarations css = declarationsFor(node);
    // Checked before the branches for tables, pictures and formulas, so that a hidden picture does
    // not even become an object.
    const QString display = html_css::valueOf(css, QStringLiteral("display")).value_or(QString()).trimmed().toLower();
    if (display == QLatin1String("none")) return;

    if (tag == QLatin1String("table")) {
        appendTable(node, inl);
        return;
    }
    if (tag == QLatin1String("img")) {
        appendImage(node, css, inl, blk);
        return;
    }
    // The span's text is formula source and is handed over whole; walked like other text it would
    // show as raw TeX.
    if (tag == QLatin1String("span") && node.classList().contains(QStringLiteral("math-tex"))) {
        appendMath(node, inl, blk);
        return;
    }
    if (tag == QLatin1String("br")) {
        appendLineBreak(inl, blk);
        return;
    }
    if (tag == QLatin1String("hr")) {
        appendRule(blk);
        return;
    }

    InlineStyle childInline = inlineStyleFor(node, css, inl);
    if (tag == QLatin1String("a")) {
        // The address travels with the text; a tap on it asks the view to open it.
        if (const QString href = node.attribute(QStringLiteral("href")).trimmed(); !href.isEmpty()) {
            childInline.format.setAnchor(true);
            childInline.format.setAnchorHref(href);
            // Applied after the element's own declarations, so the view's link colour replaces
            // both the content's colour and the default underline. Without a valid colour the link
            // looks as the content styles it. Elements inside the link can still set their own
            // style.
            if (m_settings->linkColor.isValid()) {
                childInline.format.setForeground(m_settings->linkColor);
                childInline.format.setFontWeight(QFont::DemiBold);
                childInline.format.setFontUnderline(false);
            }
        }
    }
    bool block = isBlockTag(tag);
    // A span with "display:block" becomes a block and a div with "display:inline" does not. Other
    // values, such as flex or list-item, count as block; "contents" leaves the tag's default.
    if (display == QLatin1String("inline") || display == QLatin1String("inline-block")) block = false;
    else if (!display.isEmpty() && display != QLatin1String("contents")) block = true;
    // An inline element passes the surrounding block style on unchanged, so a text-align on it has
    // no effect. A block element inside it still ends the paragraph when the walk gets there.
    if (!block) {
        walkChildren(node, childInline, blk);
        return;
    }
    const BlockStyle childBlock = blockStyleFor(node, css, blk, childInline);
    const double em = childInline.fontPx;
    // A list within a list adds no space above or below, so its items follow the outer ones
    // closely.
    const bool nestedList = (tag == QLatin1String("ul") || tag == QLatin1String("ol")) && blk.list;
    // Ends the paragraph that came before, and does so before the margin is added, so that the
    // space falls between the two. No paragraph is opened here: an empty div makes no line.
    closeBlock();
    if (!nestedList) {
        if (const auto top = html_css::parseLength(html_css::valueOf(css, QStringLiteral("margin-top")).value_or(QString()), em, m_baseFontSize))
            addMargin(std::max(0.0, *top));
    }
    walkChildren(node, childInline, childBlock);
    // Text after the element must not join its last paragraph; it opens a new one in the
    // surrounding style.
    closeBlock();
    if (!nestedList) {
        if (const auto bottom = html_css::parseLength(html_css::valueOf(css, QStringLiteral("margin-bottom")).value_or(QString()), em, m_baseFontSize))
            addMargin(std::max(0.0, *bottom));
    }
}

QTextCharFormat HtmlContentBuilder::textFormat(const InlineStyle &inl) const
{
    QTextCharFormat format = inl.format;
    if (inl.shiftPx != 0) {
        // Raised or lowered without changing size or line box.
        const QFontMetricsF metrics(format.font());
        // Qt takes the offset as a percentage of the font's height, positive upwards, while
        // `shiftPx` is positive downwards. A shift of -6 px in a font 20 px high becomes 30, which
        // raises the text by those 6 px. The test avoids dividing by a height of zero.
        if (metrics.height() > 0) format.setBaselineOffset(-inl.shiftPx / metrics.height() * 100.0);
    }
    return format;
}

// The format of the placeholder character that stands for a picture, a formula or a drawing. The
// caller adds the object's index before inserting it, as that number ties the character to its
// object. Text lines are switched off so that an underlined passage draws none along the object.
QTextCharFormat HtmlContentBuilder::objectFormat(const InlineStyle &inl, bool middle) const
{
    QTextCharFormat format = textFormat(inl);
    format.setObjectType(HtmlTextBlock::objectType);
    format.setVerticalAlignment(middle ? QTextCharFormat::AlignMiddle : QTextCharFormat::AlignNormal);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    return format;
}

// Every method that inserts content calls this first, as it makes the segment and the paragraph
// the cursor writes to. When a paragraph is already open it returns unchanged and `blk` is
// ignored, so the first content decides the paragraph's format.
void HtmlContentBuilder::ensureBlock(const InlineStyle &inl, const BlockStyle &blk)
{
    if (!m_segment) {
        // Created without a parent item: until finishSegment hands it to the flow or deletes it,
        // the builder alone is responsible for it.
        m_segment = new HtmlTextBlock(m_settings);
        QFont font;
        if (m_settings->fontFamily) font.setFamilies({*m_settings->fontFamily});
        font.setPixelSize(std::max(1, int(std::lround(m_baseFontSize))));
        if (m_baseWeight > 0) font.setWeight(QFont::Weight(m_baseWeight));
        m_segment->document()->setDefaultFont(font);
        m_segment->document()->setIndentWidth(listIndent);
        m_cursor = QTextCursor(m_segment->document());
        m_segmentHasBlock = false;
        // The margin before the first paragraph goes to the flow as space above the whole box, and
        // that paragraph's own top margin is 0. After a table, a pending margin of 16 px is thus
        // applied once, outside the text.
        m_spacingBeforeSegment = m_pendingMargin;
        m_pendingMargin = 0;
    }
    if (m_blockOpen) return;
    QTextBlockFormat format;
    format.setAlignment(blk.alignment);
    const double listMargin = blk.list ? blk.list->level * listIndent : 0;
    // A paragraph that takes a marker is indented by the list format, 28 px for each level, so a
    // margin as well would double it. Further paragraphs of the item are not in the list and get
    // the same distance as a margin: 56 px at level 2.
    format.setLeftMargin(blk.leftMargin + (blk.listItemPending && *blk.listItemPending ? 0 : listMargin));
    format.setTextIndent(blk.textIndent);
    // Qt wants the proportional height in percent, so 1.5 becomes 150. A height in pixels is set
    // as a minimum, which lets a line grow for a tall picture or formula.
    if (blk.lineHeightFactor) format.setLineHeight(*blk.lineHeightFactor * 100.0, QTextBlockFormat::ProportionalHeight);
    else if (blk.lineHeightPx) format.setLineHeight(*blk.lineHeightPx, QTextBlockFormat::MinimumHeight);
    format.setTopMargin(m_segmentHasBlock ? m_pendingMargin : 0);
    // A new document already holds one empty block. The first paragraph restyles it; inserting
    // another would leave a blank line on top.
    if (!m_segmentHasBlock) {
        m_cursor.setBlockFormat(format);
        m_cursor.setBlockCharFormat(textFormat(inl));
    } else {
        m_cursor.insertBlock(format, textFormat(inl));
    }
    m_segmentHasBlock = true;
    m_blockOpen = true;
    m_pendingMargin = 0;
    // The start of a paragraph counts as following a space, so leading white space in the content
    // is dropped.
    m_lastWasSpace = true;
    m_trailingBreak = false;
    if (blk.list && blk.listItemPending && *blk.listItemPending) {
        *blk.listItemPending = false;
        ListContext &list = *blk.list;
        if (list.style != QTextListFormat::ListStyleUndefined) keepMarkerLine(inl);
        // A table inside a list ends the segment, and the items after it lie in a new document.
        // The earlier list cannot take them, so a new one is created there.
        if (list.list && list.document == m_segment->document()) {
            list.list->add(m_cursor.block());
        } else if (list.style != QTextListFormat::ListStyleUndefined) {
            QTextListFormat listFormat;
            listFormat.setStyle(list.style);
            listFormat.setIndent(list.level);
            list.list = m_cursor.createList(listFormat);
            list.document = m_segment->document();
        } else {
            // Without a marker there is no list format to indent the paragraph, and the margin
            // above was left at the bare left margin. Adding the list's share here lines the item
            // up with marked ones of the same level.
            QTextBlockFormat indented = m_cursor.blockFormat();
            indented.setLeftMargin(blk.leftMargin + listMargin);
            m_cursor.setBlockFormat(indented);
        }
    }
}

void HtmlContentBuilder::keepMarkerLine(const InlineStyle &inl)
{
    // The marker is lettered in the item's font on its first line, placed by
    // that line's text. An item made only of formulas still waiting (no size
    // yet) would have a line of no height, and its marker would overprint
    // the next item's: a word joiner (no width, no break) in the item's
    // font gives the line that font's height whatever the formulas do.
    m_cursor.insertText(QString(QChar(0x2060)), textFormat(inl));
}

// How much larger the content is set than its nominal size: 20 px text for a nominal 16 gives
// 1.25. A nominal size of 0 gives 1, which leaves absolute sizes as they are.
double HtmlContentBuilder::contentFamilyScale() const
{
    return m_settings->fontSize > 0 ? m_settings->textFontSize / m_settings->fontSize : 1.0;
}

// Ends the open paragraph and tidies its end; with none open it does nothing, so callers need not
// check.
void HtmlContentBuilder::closeBlock()
{
    if (!m_blockOpen) return;
    const QString text = m_cursor.block().text();
    // A break at the very end adds no empty line: "text<br>" is as high as "text". One break is
    // taken off, so a second one still shows as a blank line, and a paragraph holding just a break
    // keeps its single empty line.
    if (m_trailingBreak && text.endsWith(QChar::LineSeparator)) m_cursor.deletePreviousChar();
    else if (text.endsWith(QLatin1Char(' '))) m_cursor.deletePreviousChar();
    m_blockOpen = false;
    m_trailingBreak = false;
    m_lastWasSpace = true;
}

void HtmlContentBuilder::finishSegment()
{
    // Comes first because it edits through the cursor, which still points into this segment's
    // document. It also makes the next content open a paragraph anew and not write into the
    // segment given away.
    closeBlock();
    if (!m_segment) return;
    if (m_segmentHasBlock) m_flow->addBox(m_segment, m_spacingBeforeSegment);
    else delete m_segment;
    m_segment = nullptr;
    m_segmentHasBlock = false;
}

void HtmlContentBuilder::appendText(const QString &text, const InlineStyle &inl, const BlockStyle &blk)
{
    // White space is kept as written. Line ends become line separators, because a newline inserted
    // through the cursor would start a new paragraph, with its margins, for each line.
    if (inl.preserveWhiteSpace) {
        QString normalized = text;
        normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (normalized.isEmpty()) return;
        ensureBlock(inl, blk);
        normalized.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_cursor.insertText(normalized, textFormat(inl));
        // A following space in ordinary text counts as real even if the preserved text ended in
        // one.
        m_lastWasSpace = false;
        m_trailingBreak = false;
        return;
    }
    QString out;
    out.reserve(text.size());
    // Collapsing carries on across nodes: after "a " in one node, the leading space of " b" in the
    // next is dropped, giving "a b". With no paragraph open the text counts as following a space.
    bool last = m_blockOpen ? m_lastWasSpace : true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Only ordinary white space collapses. A no-break space is content, so a paragraph holding
        // nothing else still takes up a line.
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f') {
            if (!last) {
                out += QLatin1Char(' ');
                last = true;
            }
        } else {
            out += c;
            last = false;
        }
    }
    // White space between two blocks has collapsed to nothing by now and must not open an empty
    // paragraph.
    if (out.isEmpty()) return;
    ensureBlock(inl, blk);
    m_cursor.insertText(out, textFormat(inl));
    m_lastWasSpace = last;
    m_trailingBreak = false;
}

void HtmlContentBuilder::appendLineBreak(const InlineStyle &inl, const BlockStyle &blk)
{
    ensureBlock(inl, blk);
    // A space before the break would count at the end of a centred or right-aligned line.
    if (m_cursor.block().text().endsWith(QLatin1Char(' '))) m_cursor.deletePreviousChar();
    // The separator starts a new line within the same paragraph, so no paragraph margin comes in
    // between. The flags set below drop spaces that follow and let closeBlock remove a break with
    // nothing after it.
    m_cursor.insertText(QString(QChar::LineSeparator), textFormat(inl));
    m_lastWasSpace = true;
    m_trailingBreak = true;
}

// The rule is an empty paragraph that carries Qt's ruler property. Its style is built from
// scratch, so the surrounding text does not change its height: with a base of 16 px it is set at 8
// px, with a margin of 8 px on either side.
void HtmlContentBuilder::appendRule(const BlockStyle &blk)
{
    closeBlock();
    InlineStyle inl;
    inl.fontPx = m_baseFontSize;
    inl.format.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(m_baseFontSize / 2))));
    addMargin(m_baseFontSize / 2);
    ensureBlock(inl, blk);
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    m_cursor.setBlockFormat(format);
    m_blockOpen = true;
    closeBlock();
    addMargin(m_baseFontSize / 2);
}

void HtmlContentBuilder::appendImage(const HtmlNode &image, const CssDeclarations &css, const InlineStyle &inl,
                                     const BlockStyle &blk)
{
    // Settled before a paragraph is opened, so a picture without a usable source leaves no empty
    // line behind.
    const std::optional<QUrl> source = m_settings->factory.buildImageSource(image.attribute(QStringLiteral("src")));
    if (!source) return; // the standard factory builds nothing for it
    HtmlImageObject::Sizing sizing;
    // Gives a side as pixels and percentage, at most one of them set; neither means that the
    // content declares no usable size for it.
    auto sideFrom = [&](const QString &name) -> std::pair<std::optional<qreal>, std::optional<qreal>> {
        // CSS wins over the presentational attribute; "auto" clears it.
        if (const std::optional<QString> value = html_css::valueOf(css, name)) {
            const QString v = value->trimmed().toLower();
            if (v.endsWith(QLatin1Char('%'))) return {std::nullopt, v.chopped(1).toDouble()};
            if (const auto length = html_css::parseLength(v, inl.fontPx, m_baseFontSize); length && *length > 0)
                return {*length, std::nullopt};
            // Once CSS names the side, the attribute is not consulted, even for a value that gives
            // no length: width="300" with "width:auto" leaves the width open.
            return {std::nullopt, std::nullopt};
        }
        const QString attribute = image.attribute(name).trimmed();
        if (attribute.endsWith(QLatin1Char('%'))) return {std::nullopt, attribute.chopped(1).toDouble()};
        // A zero counts as not given, so it does not make the picture vanish.
        if (const auto number = numberOf(attribute); number && *number > 0) return {*number, std::nullopt};
        return {std::nullopt, std::nullopt};
    };
    const auto [width, widthPercent] = sideFrom(QStringLiteral("width"));
    // A height in percent is not passed on: a height that follows the content offers nothing to
    // measure it against.
    const auto [height, heightPercent] = sideFrom(QStringLiteral("height"));
    Q_UNUSED(heightPercent)
    sizing.width = width;
    sizing.widthPercent = widthPercent;
    sizing.height = height;

    ensureBlock(inl, blk);
    // Read after ensureBlock, which may switch to a new document or put a character in front for a
    // list marker, and before the insertion: this is the position the placeholder will take.
    const int position = m_cursor.position();
    const QString url = source->toString(QUrl::FullyEncoded);
    const int index = m_segment->addObject(std::make_unique<HtmlImageObject>(
        m_segment, position, url, image.attribute(QStringLiteral("alt")), sizing));
    // A picture stands on the baseline unless its CSS asks for the middle; formulas and drawings
    // are set to the middle in every case.
    const bool middle = html_css::valueOf(css, QStringLiteral("vertical-align")).value_or(QString()).trimmed()
        == QLatin1String("middle");
    QTextCharFormat format = objectFormat(inl, middle);
    format.setProperty(HtmlTextBlock::objectIndexProperty, index);
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    // The picture counts as content, so a space that follows it is kept.
    m_lastWasSpace = false;
    m_trailingBreak = false;
}

void HtmlContentBuilder::appendMath(const HtmlNode &span, const InlineStyle &inl, const BlockStyle &blk)
{
    const QString text = span.textContent().trimmed();
    QString source = math_formula::texSource(text);
    if (source.isEmpty()) return; // nothing shown, nothing asked of the engine
    const bool display = math_formula::isDisplayMath(text);
    // A copy, so that centring the formula does not touch the style the surrounding text goes on
    // with.
    BlockStyle own = blk;
    if (display) {
        // Display math stands on a line of its own, centred, in display style;
        // the text after it goes on in a new line of the surrounding block.
        own.alignment = Qt::AlignHCenter;
        own.textIndent = 0;
        source.prepend(QLatin1String("\\displaystyle "));
        // Restyled in place, because closing it would leave a blank line above the formula.
        if (m_blockOpen && m_cursor.block().text().trimmed().isEmpty()) {
            // The block holds nothing yet: it becomes the formula's line.
            QTextBlockFormat centred = m_cursor.blockFormat();
            centred.setAlignment(Qt::AlignHCenter);
            centred.setTextIndent(0);
            m_cursor.setBlockFormat(centred);
        } else {
            // Ends the text before the formula, so that ensureBlock opens a centred paragraph.
            // "Solve" followed by a display formula and "now" becomes three paragraphs.
            closeBlock();
        }
    }
    ensureBlock(inl, own);
    const int position = m_cursor.position();
    const int index = m_segment->addObject(std::make_unique<HtmlMathObject>(m_segment, position, text, source));
    QTextCharFormat format = objectFormat(inl, true);
    format.setProperty(HtmlTextBlock::objectIndexProperty, index);
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    m_lastWasSpace = false;
    m_trailingBreak = false;
    // The text that follows opens a paragraph in the surrounding style and not in the centred one.
    if (display) closeBlock();
}

// Takes the same steps as a picture: paragraph first, then the position, then the object, and last
// the placeholder that carries its index. The drawing moves into the object.
void HtmlContentBuilder::appendDrawing(HtmlInlineDrawing drawing, const InlineStyle &inl, const BlockStyle &blk)
{
    ensureBlock(inl, blk);
    const int position = m_cursor.position();
    const int index = m_segment->addObject(std::make_unique<HtmlDrawingObject>(m_segment, position, std::move(drawing)));
    QTextCharFormat format = objectFormat(inl, true);
    format.setProperty(HtmlTextBlock::objectIndexProperty, index);
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    m_lastWasSpace = false;
    m_trailingBreak = false;
}

void HtmlContentBuilder::appendTable(const HtmlNode &table, const InlineStyle &)
{
    // The grid needs its number of columns when it is created, so the cells are gathered in a
    // first pass and built in a second. The longest row decides: rows of two and three cells make
    // three columns.
    const QList<const HtmlNode *> rows = tableRows(table);
    int columns = 0;
    QList<QList<const HtmlNode *>> cells;
    for (const HtmlNode *row : rows) {
        cells << rowCells(*row);
        columns = std::max(columns, int(cells.last().size()));
    }
    if (columns == 0) return; // a table without cells takes no space

    // The text collected so far goes into the flow ahead of the table, and text after it starts a
    // new segment. An empty table has returned above and so does not split the text around it.
    finishSegment();
    // The margin pending before the table becomes the space above it and is cleared, or the next
    // paragraph would apply it again.
    const double spacing = m_pendingMargin;
    m_pendingMargin = 0;
    auto *grid = new HtmlTableBlock(columns);
    for (const QList<const HtmlNode *> &rowCellNodes : std::as_const(cells)) {
        std::vector<HtmlFlow *> flows;
        for (const HtmlNode *cell : rowCellNodes) {
            // A cell has its own builder, hence its own cursor, segment and margins, and tables
            // nested in it work by recursion. It starts from the settings and not from the
            // surrounding style: text of 20 px gives 18 px in a cell, and still 18 px in a table
            // inside that cell.
            HtmlContentBuilder cellBuilder(m_settings, m_scrollers, true, m_settings->textFontSize * 0.9, 0);
            flows.push_back(cellBuilder.build(*cell, nullptr));
        }
        grid->addRow(flows);
    }
    m_flow->addBox(grid, spacing);
}
