/*
 * Parses an HTML fragment with gumbo into a tree of HtmlNode objects that can be searched with
 * simple CSS selectors, edited and written out again. parseFragment first runs limitNesting over
 * the raw text, so that the parser is not handed very deep markup, then lets convertTree copy
 * gumbo's tree into nodes of its own and enforce the depth limit exactly. Each node owns its
 * children and holds a plain pointer to its parent, which selector matching and serializing rely
 * on. Walks down the tree use explicit stacks instead of recursion, so deep input does not exhaust
 * the call stack.
 */
#include "utils/html/html_dom.h"

#include "core/constants/settings.h"

#include <gumbo.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

bool isVoidElement(const QString &tag)
{
    // These elements have no content and no end tag. serialize writes just their start tag, and
    // limitNesting does not count them as open. The comparison is exact, so the tag must be in
    // lower case.
    static const QStringList voids = {
        QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("br"),
        QStringLiteral("col"), QStringLiteral("embed"), QStringLiteral("hr"),
        QStringLiteral("img"), QStringLiteral("input"), QStringLiteral("link"),
        QStringLiteral("meta"), QStringLiteral("source"), QStringLiteral("track"),
        QStringLiteral("wbr"), QStringLiteral("basefont"), QStringLiteral("bgsound"),
        QStringLiteral("frame"), QStringLiteral("keygen"), QStringLiteral("param")};
    return voids.contains(tag);
}

bool isRawTextElement(const QString &tag)
{
    // Text inside these is not decoded by the parser. serialize therefore writes it unescaped, and
    // limitNesting copies it without looking for tags.
    static const QStringList raw = {
        QStringLiteral("style"), QStringLiteral("script"), QStringLiteral("xmp"),
        QStringLiteral("iframe"), QStringLiteral("noembed"), QStringLiteral("noframes"),
        QStringLiteral("plaintext")};
    return raw.contains(tag);
}

// Appends to `out`. Attribute mode escapes the double quote, because serialize puts values in
// double quotes, and leaves angle brackets alone; text mode does the reverse. So `a<"b"` becomes
// `a&lt;"b"` as text and `a<&quot;b&quot;` as an attribute. No-break spaces are written as an
// entity in both modes.
void escapeInto(QString &out, const QString &text, bool attributeMode)
{
    out.reserve(out.size() + text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case 0xA0: out += QLatin1String("&nbsp;"); break;
        case '"':
            if (attributeMode) out += QLatin1String("&quot;");
            else out += c;
            break;
        case '<':
            if (!attributeMode) out += QLatin1String("&lt;");
            else out += c;
            break;
        case '>':
            if (!attributeMode) out += QLatin1String("&gt;");
            else out += c;
            break;
        default: out += c;
        }
    }
}

// ---- selectors -------------------------------------------------------------

struct SimpleSelector {
    QString tag; // empty or "*": any
    QString id;
    QStringList classes;
    // A name without a value asks only that the attribute is present; with a value the two must be
    // equal.
    QList<std::pair<QString, std::optional<QString>>> attributes;
};

struct ComplexSelector {
    // Compounds from left to right; combinators[i] joins compounds[i] and
    // compounds[i + 1]: ' ' descendant, '>' child.
    QList<SimpleSelector> compounds;
    // Holds one entry less than `compounds`; matchesComplex indexes it on that assumption.
    QList<QChar> combinators;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// Reads a comma-separated list, one ComplexSelector per part. `ul > li.a, b` gives two: the
// compounds `ul` and `li` with class `a` joined by '>', and the single compound `b`. Blank parts
// add nothing, so blank text gives an empty list.
QList<ComplexSelector> parseSelectorList(const QString &text)
{
    QList<ComplexSelector> list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ComplexSelector complex;
        const QString s = part.trimmed();
        qsizetype i = 0;
        QChar pending = QChar();
        while (i < s.size()) {
            if (s[i].isSpace() || s[i] == QLatin1Char('>')) {
                bool child = false;
                // Takes the whole run of blanks and '>' at once, so `a>b`, `a > b` and `a  >b`
                // mean the same. A single '>' anywhere in the run makes it a child combinator.
                while (i < s.size() && (s[i].isSpace() || s[i] == QLatin1Char('>'))) {
                    if (s[i] == QLatin1Char('>')) child = true;
                    ++i;
                }
                pending = child ? QLatin1Char('>') : QLatin1Char(' ');
                continue;
            }
            SimpleSelector simple;
            auto readName = [&]() {
                qsizetype start = i;
                while (i < s.size() && isNameChar(s[i])) ++i;
                return s.mid(start, i - start);
            };
            if (s[i] == QLatin1Char('*')) {
                simple.tag = QStringLiteral("*");
                ++i;
            } else if (isNameChar(s[i])) {
                simple.tag = readName().toLower();
            }
            // Reads the conditions written without a gap after the tag, such as `.a#b[c]`. Each
            // branch moves `i` on by at least one character, which is what guarantees that both
            // loops end.
            while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('>')) {
                if (s[i] == QLatin1Char('.')) {
                    ++i;
                    simple.classes << readName();
                } else if (s[i] == QLatin1Char('#')) {
                    ++i;
                    simple.id = readName();
                } else if (s[i] == QLatin1Char('[')) {
                    const qsizetype close = s.indexOf(QLatin1Char(']'), i);
                    const QString inside = s.mid(i + 1, (close < 0 ? s.size() : close) - i - 1);
                    // Without a closing bracket the rest of the part is taken as the attribute,
                    // and `i` goes to the end instead of back to the start.
                    i = close < 0 ? s.size() : close + 1;
                    const qsizetype eq = inside.indexOf(QLatin1Char('='));
                    if (eq < 0) {
                        simple.attributes.append({inside.trimmed().toLower(), std::nullopt});
                    } else {
                        QString value = inside.mid(eq + 1).trimmed();
                        // Matching quotes round the value are removed, so `[type="x"]` and
                        // `[type=x]` are equal. The size test keeps a lone quote character from
                        // passing as a pair.
                        if (value.size() >= 2
                            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                            && value.back() == value.front())
                            value = value.mid(1, value.size() - 2);
                        simple.attributes.append({inside.left(eq).trimmed().toLower(), value});
                    }
                } else {
                    ++i; // unsupported syntax: skipped
                }
            }
            // Added only from the second compound on, which keeps `combinators` one shorter than
            // `compounds`. A combinator before the first compound or after the last one is
            // dropped: `> p` reads as `p`.
            if (!complex.compounds.isEmpty()) complex.combinators << (pending.isNull() ? QLatin1Char(' ') : pending);
            pending = QChar();
            complex.compounds << simple;
        }
        if (!complex.compounds.isEmpty()) list << complex;
    }
    return list;
}

bool matchesSimple(const HtmlNode &node, const SimpleSelector &simple)
{
    if (!node.isElement()) return false;
    // Selector tags were put in lower case when parsed, so this relies on node tags being lower
    // case too. Ids and class names are compared with their case.
    if (!simple.tag.isEmpty() && simple.tag != QLatin1String("*") && node.tag() != simple.tag)
        return false;
    if (!simple.id.isEmpty() && node.attribute(QStringLiteral("id")) != simple.id) return false;
    if (!simple.classes.isEmpty()) {
        const QStringList classes = node.classList();
        for (const QString &c : simple.classes)
            if (!classes.contains(c)) return false;
    }
    for (const auto &[name, value] : simple.attributes) {
        // attribute() returns an empty string for a missing attribute as well, so presence has to
        // be tested first; otherwise `[alt=""]` would match elements without `alt`.
        if (!node.hasAttribute(name)) return false;
        if (value && node.attribute(name) != *value) return false;
    }
    return true;
}

// Right-to-left match of compounds[0..index] ending at `node`. As in the
// DOM, the results lie below the queried node but their ancestors may match
// anywhere up the tree.
bool matchesComplex(const HtmlNode &node, const ComplexSelector &complex, qsizetype index)
{
    if (!matchesSimple(node, complex.compounds[index])) return false;
    if (index == 0) return true;
    const QChar combinator = complex.combinators[index - 1];
    if (combinator == QLatin1Char('>')) {
        const HtmlNode *parent = node.parent();
        return parent && matchesComplex(*parent, complex, index - 1);
    }
    // Every ancestor is tried, not just the nearest match. For `a > b c` the nearest `b` above `c`
    // may not sit in an `a` while one further out does. The recursion goes no deeper than the
    // number of compounds.
    for (const HtmlNode *ancestor = node.parent(); ancestor; ancestor = ancestor->parent())
        if (matchesComplex(*ancestor, complex, index - 1)) return true;
    return false;
}

// ---- gumbo conversion ------------------------------------------------------

QString tagNameOf(const GumboElement &element)
{
    // Known tags have a fixed name in gumbo. For others the name has to be cut from the source
    // text: original_tag covers the whole tag with its brackets and attributes, and the call below
    // narrows the local copy to the name, leaving gumbo's tree as it was.
    if (element.tag != GUMBO_TAG_UNKNOWN) return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

// The text below a gumbo node, gathered without recursion.
QString gumboText(const GumboNode &top)
{
    QString out;
    std::vector<const GumboNode *> pending{&top};
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA
            || node->type == GUMBO_NODE_WHITESPACE) {
            out += QString::fromUtf8(node->v.text.text);
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const GumboVector &children = node->v.element.children;
            // Children go on the stack last first, so they come off in document order. The index
            // runs from length down to 1 because an unsigned counter could never fall below zero
            // to end the loop.
            for (unsigned i = children.length; i > 0; --i)
                pending.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
        }
    }
    return out;
}

// Makes one node with its attributes but without children; convertTree adds those. The strings are
// copied, so the result does not depend on gumbo's memory. A document node gives null, which the
// caller skips.
std::unique_ptr<HtmlNode> convertShallow(const GumboNode &node)
{
    switch (node.type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        auto element = HtmlNode::element(tagNameOf(node.v.element));
        const GumboVector &attributes = node.v.element.attributes;
        for (unsigned i = 0; i < attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
            element->setAttribute(QString::fromUtf8(attribute->name), QString::fromUtf8(attribute->value));
        }
        return element;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
        return HtmlNode::text(QString::fromUtf8(node.v.text.text));
    case GUMBO_NODE_COMMENT: {
        auto comment = std::make_unique<HtmlNode>(HtmlNode::Kind::comment);
        comment->setData(QString::fromUtf8(node.v.text.text));
        return comment;
    }
    case GUMBO_NODE_DOCUMENT: break;
    }
    return nullptr;
}

// Children of `children` into `into` (at depth 0), breadth of the stack
// instead of depth of the call chain. Elements past `maxDepth` become text.
void convertTree(const GumboVector &children, HtmlNode &into, int maxDepth)
{
    struct Step {
        const GumboNode *node;
        HtmlNode *parent;
        int depth; // of the node itself
    };
    // The raw `parent` pointers stay valid while the tree grows, because nodes live on the heap
    // and a growing child vector moves only the owning pointers.
    std::vector<Step> pending;
    const auto pushChildren = [&pending](const GumboVector &list, HtmlNode *parent, int depth) {
        for (unsigned i = list.length; i > 0; --i)
            pending.push_back({static_cast<const GumboNode *>(list.data[i - 1]), parent, depth});
    };
    pushChildren(children, &into, 1);
    while (!pending.empty()) {
        // A copy, not a reference: the entry is popped at once, and pushing children may
        // reallocate the vector.
        const Step step = pending.back();
        pending.pop_back();
        const bool element = step.node->type == GUMBO_NODE_ELEMENT || step.node->type == GUMBO_NODE_TEMPLATE;
        // Top-level nodes have depth 1. With a maxDepth of 2, `<div><p><b>x</b></p></div>` keeps
        // `div` and `p`, and `b` at depth 3 becomes the text `x` inside `p`. Text nodes are not
        // limited, so nothing readable is lost one level below the last element.
        if (element && step.depth > maxDepth) {
            const QString text = gumboText(*step.node);
            if (!text.isEmpty()) step.parent->appendChild(HtmlNode::text(text));
            continue;
        }
        std::unique_ptr<HtmlNode> converted = convertShallow(*step.node);
        if (!converted) continue;
        HtmlNode *added = step.parent->appendChild(std::move(converted));
        // Must follow appendChild, as `added` becomes the parent of the nodes pushed here.
        if (element) pushChildren(step.node->v.element.children, added, step.depth + 1);
    }
}

// Elements whose end tag may be left out: they close each other instead of
// nesting, so they do not count towards the nesting the pre-scan measures.
bool endTagOptional(const QString &tag)
{
    // limitNesting uses this twice: outside SVG and MathML such a start tag is kept without being
    // counted, and an end tag that matches nothing counted is still passed on, since its start tag
    // was never on the stack.
    static const QStringList optional = {
        QStringLiteral("p"), QStringLiteral("li"), QStringLiteral("td"), QStringLiteral("th"),
        QStringLiteral("tr"), QStringLiteral("dt"), QStringLiteral("dd"), QStringLiteral("option"),
        QStringLiteral("optgroup"), QStringLiteral("thead"), QStringLiteral("tbody"),
        QStringLiteral("tfoot"), QStringLiteral("colgroup"), QStringLiteral("html"), QStringLiteral("head"),
        QStringLiteral("body")};
    return optional.contains(tag);
}

// The parser's special elements: an end tag of an ordinary element (span, b,
// an unknown tag) never closes past one of them.
bool isSpecialElement(const QString &tag)
{
    // For example, after `<span><div>` a `</span>` stops its search at the `div` and closes
    // nothing, so both stay counted as open.
    static const QSet<QString> special = {
        QStringLiteral("address"), QStringLiteral("applet"), QStringLiteral("article"), QStringLiteral("aside"),
        QStringLiteral("blockquote"), QStringLiteral("button"), QStringLiteral("caption"), QStringLiteral("center"),
        QStringLiteral("details"), QStringLiteral("dir"), QStringLiteral("div"), QStringLiteral("dl"),
        QStringLiteral("fieldset"), QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"),
        QStringLiteral("form"), QStringLiteral("frameset"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("header"), QStringLiteral("hgroup"), QStringLiteral("iframe"), QStringLiteral("listing"),
        QStringLiteral("main"), QStringLiteral("marquee"), QStringLiteral("menu"), QStringLiteral("nav"),
        QStringLiteral("noembed"), QStringLiteral("noframes"), QStringLiteral("noscript"), QStringLiteral("object"),
        QStringLiteral("ol"), QStringLiteral("plaintext"), QStringLiteral("pre"), QStringLiteral("script"),
        QStringLiteral("search"), QStringLiteral("section"), QStringLiteral("select"), QStringLiteral("style"),
        QStringLiteral("summary"), QStringLiteral("table"), QStringLiteral("template"), QStringLiteral("textarea"),
        QStringLiteral("title"), QStringLiteral("ul"), QStringLiteral("xmp"),
        QStringLiteral("foreignobject"), QStringLiteral("desc"), QStringLiteral("mi"),
        QStringLiteral("mo"), QStringLiteral("mn"), QStringLiteral("ms"), QStringLiteral("mtext"),
        QStringLiteral("annotation-xml")};
    return special.contains(tag);
}

// Elements an end tag of a special element never closes past (the parser's
// scope boundaries).
bool isScopeBoundary(const QString &tag)
{
    // After `<div><section>` a `</div>` passes the `section` and closes both, but after
    // `<div><table>` it stops at the `table`. Each name here is in the special list too, so the
    // end tags of ordinary elements stop at these as well.
    static const QSet<QString> boundaries = {
        QStringLiteral("applet"), QStringLiteral("caption"), QStringLiteral("marquee"), QStringLiteral("object"),
        QStringLiteral("table"), QStringLiteral("template"), QStringLiteral("foreignobject"), QStringLiteral("desc"), QStringLiteral("title"), QStringLiteral("mi"),
        QStringLiteral("mo"), QStringLiteral("mn"), QStringLiteral("ms"), QStringLiteral("mtext"),
        QStringLiteral("annotation-xml")};
    return boundaries.contains(tag);
}

// Elements inside SVG or MathML whose content the parser reads as HTML again.
bool holdsHtmlInForeignContent(const QString &tag)
{
    // An element below one of these is counted by the HTML rules again: in
    // `<svg><foreignObject><div/>` the `div` stays open in spite of its slash.
    static const QStringList tags = {
        QStringLiteral("foreignobject"), QStringLiteral("desc"), QStringLiteral("title"), QStringLiteral("mi"),
        QStringLiteral("mo"), QStringLiteral("mn"), QStringLiteral("ms"), QStringLiteral("mtext"),
        QStringLiteral("annotation-xml")};
    return tags.contains(tag);
}

} // namespace

// Drops the tags that open (and close) elements nested deeper than
// `maxDepth` by a plain count of start and end tags, keeping their text. The
// count follows the parser where it matters for its time: in HTML a
// self-closed non-void tag (`<div/>`) opens an element that stays open, so
// it nests like `<div>`; only inside SVG and MathML does the slash close it
// (and there, in a fragment, the parser keeps even `<div>` as SVG).
// Where the count is unsure it counts deeper than the parser, never
// shallower, as the parser's time grows with the square of the nesting it
// is given. The conversion above still enforces the limit exactly. Answers
// the input untouched when nothing is nested that deep.
QString HtmlDocument::limitNesting(const QString &html, int maxDepth)
{
    // An early return here hands back the caller's string, with no copy made.
    const qsizetype n = html.size();
    // A cheap first pass: no tag can nest deeper than there are tags.
    if (html.count(QLatin1Char('<')) <= maxDepth) return html;
    QString out;
    out.reserve(n);
    // The elements the count holds open, outermost first. An end tag closes
    // only what the parser would close with it; one the count cannot follow
    // closes nothing.
    struct Open {
        QString name;
        bool special;
        bool boundary;
        // Tells whether the element itself belongs to SVG or MathML, which decides how its end tag
        // is matched. The next flag is about its children and differs for elements such as
        // `foreignObject`.
        bool foreignElement; // an SVG or MathML element
        bool foreignContent; // whose content is SVG or MathML too
    };
    std::vector<Open> open;
    // How far down an end tag looks for its element: past this, the count
    // keeps the elements open.
    constexpr qsizetype reach = 64;
    bool dropped = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html.at(i);
        // A '<' as the very last character also counts as text. Searching from i + 1 makes sure
        // that `i` moves forward even then.
        if (c != QLatin1Char('<') || i + 1 >= n) {
            // Text up to the next tag in one piece: a long article is mostly text.
            qsizetype next = html.indexOf(QLatin1Char('<'), i + 1);
            if (next < 0) next = n;
            out += QStringView(html).mid(i, next - i);
            i = next;
            continue;
        }
        // Comments are copied whole, so tags written inside them are not counted. One that is
        // never closed runs to the end of the input.
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype stop = close < 0 ? n : close + 3;
            out += QStringView(html).mid(i, stop - i);
            i = stop;
            continue;
        }
        const bool endTag = html.at(i + 1) == QLatin1Char('/');
        qsizetype j = i + 1 + (endTag ? 1 : 0);
        // Without a letter after it, the '<' is no tag: in `a < b` it is copied by itself, and the
        // text after it follows in the next round.
        if (j >= n || !html.at(j).isLetter()) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype nameStart = j;
        while (j < n && (html.at(j).isLetterOrNumber() || html.at(j) == QLatin1Char('-')
                         || html.at(j) == QLatin1Char(':')))
            ++j;
        const QString name = html.mid(nameStart, j - nameStart).toLower();
        // The tag's end, quotes of attribute values respected.
        QChar quote;
        // A '>' inside a quoted value does not end the tag: `<a title="x > y">` is read as one
        // tag.
        while (j < n) {
            const QChar t = html.at(j);
            if (!quote.isNull()) {
                if (t == quote) quote = QChar();
            } else if (t == QLatin1Char('"') || t == QLatin1Char('\'')) {
                quote = t;
            } else if (t == QLatin1Char('>')) {
                break;
            }
            ++j;
        }
        if (j >= n) { // an unfinished tag: the parser treats it as text
            out += QStringView(html).mid(i);
            break;
        }
        const qsizetype tagEnd = j + 1;
        const bool selfClosing = html.at(j - 1) == QLatin1Char('/');
        const bool foreignRoot = name == QLatin1String("svg") || name == QLatin1String("math");
        // The number of elements open before this tag, and so also the index a new element gets on
        // the stack. An element's tags are kept when its index is below maxDepth.
        const qsizetype depth = qsizetype(open.size());
        const bool inForeign = depth > 0 && open.back().foreignContent;
        bool keep = true;
        if (endTag) {
            // The element it closes: inside SVG or MathML the nearest of its
            // name among the foreign elements on top; otherwise the nearest
            // not past a special element (past a scope boundary for a special
            // element's end tag).
            const qsizetype floor = qMax<qsizetype>(0, depth - reach);
            qsizetype match = -1;
            qsizetype k = depth - 1;
            for (; k >= floor && open[size_t(k)].foreignElement; --k)
                if (open[size_t(k)].name == name) break;
            // True only when the loop above stopped at a matching name; it otherwise ends at an
            // HTML element or below `floor`. In that case the ordinary HTML search runs from the
            // top again.
            if (k >= floor && open[size_t(k)].foreignElement) {
                match = k;
            } else {
                const bool special = isSpecialElement(name);
                for (k = depth - 1; k >= floor; --k) {
                    const Open &element = open[size_t(k)];
                    if (element.name == name) {
                        match = k;
                        break;
                    }
                    if (special ? element.boundary : element.special) break;
                }
            }
            if (match >= 0) {
                // The same test as for the start tag, so a pair is kept or dropped together. With
                // a maxDepth of 2, in `<div><b><i>` the `i` has index 2: both `<i>` and `</i>` go,
                // and the tags of `div` and `b` stay.
                keep = match < maxDepth;
                // Closes the matched element and everything opened inside it: in
                // `<div><span></div>` the `span` goes with the `div`.
                open.resize(size_t(match));
            } else {
                // While no more than maxDepth elements are open, none of them lost its start tag,
                // and a stray end tag can be passed on. Deeper down it may belong to a dropped
                // start tag, and if kept it could close an outer element that is still wanted.
                keep = endTagOptional(name) || depth <= maxDepth;
            }
        } else if (endTagOptional(name) && !inForeign) {
            keep = true;
        } else if (isVoidElement(name) || (selfClosing && (inForeign || foreignRoot))) {
            // Such a tag opens nothing, so it is not pushed, but it would still be an element one
            // level further down and has to fit within the limit.
            keep = depth < maxDepth;
        } else {
            const bool foreignElement = inForeign || foreignRoot;
            // Pushed even when the tag is going to be dropped, so that its end tag finds it and is
            // dropped as well. `foreignContent` is true for `svg` and `math` and for what is
            // nested in them, up to an element that holds HTML again.
            open.push_back({name, isSpecialElement(name), isScopeBoundary(name), foreignElement,
                            inForeign ? !holdsHtmlInForeignContent(name) : foreignRoot});
            keep = depth < maxDepth;
        }
        if (keep) {
            out += QStringView(html).mid(i, tagEnd - i);
        } else {
            dropped = true;
        }
        i = tagEnd;
        // Only for a tag that was kept. Once a `<style>` tag is dropped, the parser reads its
        // content as ordinary markup, so the tags in it have to be counted.
        if (!endTag && keep && isRawTextElement(name)) {
            // Its content is not markup: copied up to its end tag.
            const qsizetype close = html.indexOf(QLatin1String("</") + name, i, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? n : close;
            out += QStringView(html).mid(i, stop - i);
            // Stops in front of the end tag, which the next round handles like any other, taking
            // the element off the stack.
            i = stop;
        }
    }
    return dropped ? out : html;
}

// The new node has no parent until appendChild is called. The tag is stored as given, and lookups
// such as isVoidElement expect it in lower case.
std::unique_ptr<HtmlNode> HtmlNode::element(const QString &tag)
{
    auto node = std::make_unique<HtmlNode>(Kind::element);
    node->m_tag = tag;
    return node;
}

std::unique_ptr<HtmlNode> HtmlNode::text(const QString &data)
{
    auto node = std::make_unique<HtmlNode>(Kind::text);
    node->m_data = data;
    return node;
}

bool HtmlNode::hasAttribute(const QString &name) const
{
    for (const auto &attribute : m_attributes)
        if (attribute.first == name) return true;
    return false;
}

// A missing attribute and an empty one both give an empty string; use hasAttribute to tell them
// apart.
QString HtmlNode::attribute(const QString &name) const
{
    for (const auto &attribute : m_attributes)
        if (attribute.first == name) return attribute.second;
    return {};
}

void HtmlNode::setAttribute(const QString &name, const QString &value)
{
    // Replacing in place keeps names unique and keeps their order, which is the order serialize
    // writes them in.
    for (auto &attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

void HtmlNode::removeAttribute(const QString &name)
{
    m_attributes.removeIf([&](const auto &attribute) { return attribute.first == name; });
}

QStringList HtmlNode::classList() const
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return attribute(QStringLiteral("class")).split(whiteSpace, Qt::SkipEmptyParts);
}

// Takes ownership of `child`, which must not be null. The returned pointer stays valid for as long
// as the child remains in the tree, even when more siblings are added.
HtmlNode *HtmlNode::appendChild(std::unique_ptr<HtmlNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// A null QChar means that `<br>` adds nothing: `a<br>b` gives `ab`, while the overload below gives
// `a`, the break character and `b`.
QString HtmlNode::textContent() const { return textContent(QChar()); }

QString HtmlNode::textContent(QChar lineBreak) const
{
    if (m_kind == Kind::text) return m_data;
    QString out;
    std::vector<const HtmlNode *> pending;
    const auto pushChildren = [&pending](const HtmlNode &node) {
        for (auto it = node.m_children.rbegin(); it != node.m_children.rend(); ++it) pending.push_back(it->get());
    };
    pushChildren(*this);
    while (!pending.empty()) {
        const HtmlNode *node = pending.back();
        pending.pop_back();
        // Comments match none of the three branches, so their text does not appear in the result.
        if (node->m_kind == Kind::text) out += node->m_data;
        else if (!lineBreak.isNull() && node->is(QLatin1StringView("br"))) out += lineBreak;
        else if (node->m_kind == Kind::element) pushChildren(*node);
    }
    return out;
}

void HtmlNode::setTextContent(const QString &text)
{
    // Destroys the whole subtree, so pointers to former descendants, such as results of
    // querySelectorAll, must not be used afterwards.
    m_children.clear();
    if (!text.isEmpty()) appendChild(HtmlNode::text(text));
}

void HtmlNode::serialize(QString &out) const
{
    // An explicit stack: an entry is a node to open, or (close set) the end
    // tag of an element whose children are done.
    struct Step {
        const HtmlNode *node;
        bool close;
    };
    std::vector<Step> pending{{this, false}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const HtmlNode &node = *step.node;
        if (step.close) {
            out += QLatin1String("</") + node.m_tag + QLatin1Char('>');
            continue;
        }
        switch (node.m_kind) {
        case Kind::text: {
            const HtmlNode *p = node.m_parent;
            // Escaping here would change the content: `a > b` in a `<style>` would come back from
            // the next parse as `a &gt; b`, because entities are not decoded there.
            if (p && p->isElement() && isRawTextElement(p->m_tag)) out += node.m_data;
            else escapeInto(out, node.m_data, false);
            break;
        }
        case Kind::comment:
            out += QLatin1String("<!--") + node.m_data + QLatin1String("-->");
            break;
        case Kind::element:
            out += QLatin1Char('<') + node.m_tag;
            for (const auto &[name, value] : node.m_attributes) {
                out += QLatin1Char(' ') + name + QLatin1String("=\"");
                escapeInto(out, value, true);
                out += QLatin1Char('"');
            }
            out += QLatin1Char('>');
            // Leaves the switch before an end tag or children are pushed, so `br` is written as
            // `<br>` alone.
            if (isVoidElement(node.m_tag)) break;
            // The end tag is pushed before the children and so comes off the stack after all of
            // them. The children again go on last first, to be written in document order.
            pending.push_back({&node, true});
            for (auto it = node.m_children.rbegin(); it != node.m_children.rend(); ++it)
                pending.push_back({it->get(), false});
            break;
        }
    }
}

HtmlNode::~HtmlNode()
{
    // Children are taken out level by level, so no destructor runs more
    // than one level deep.
    std::vector<std::unique_ptr<HtmlNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<HtmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->m_children) pending.push_back(std::move(child));
        // The moved-from entries are null pointers. If they stayed, the destructor of `node`,
        // which runs at the end of this round, would take them out and dereference them.
        node->m_children.clear();
    }
}

QString HtmlNode::outerHtml() const
{
    QString out;
    serialize(out);
    return out;
}

// Leaves out the node's own tags. The children still see this node as their parent, so text in a
// `<style>` is written unescaped here too.
QString HtmlNode::innerHtml() const
{
    QString out;
    for (const auto &child : m_children) child->serialize(out);
    return out;
}

// Returns the matching descendants in document order, never the node itself. The pointers are not
// owned by the caller and last only as long as the tree does.
QList<HtmlNode *> HtmlNode::querySelectorAll(const QString &selector) const
{
    const QList<ComplexSelector> selectors = parseSelectorList(selector);
    QList<HtmlNode *> found;
    if (selectors.isEmpty()) return found;
    std::vector<HtmlNode *> pending;
    const auto pushChildren = [&pending](const HtmlNode &node) {
        for (auto it = node.m_children.rbegin(); it != node.m_children.rend(); ++it)
            if ((*it)->isElement()) pending.push_back(it->get());
    };
    pushChildren(*this);
    while (!pending.empty()) {
        HtmlNode *node = pending.back();
        pending.pop_back();
        for (const ComplexSelector &complex : selectors) {
            if (matchesComplex(*node, complex, complex.compounds.size() - 1)) {
                found << node;
                // One match is enough, so an element that fits several selectors of the list, as
                // with `p, .a` and `<p class="a">`, is found once.
                break;
            }
        }
        pushChildren(*node);
    }
    return found;
}

// Collects all matches before taking the first, so it costs as much as querySelectorAll. Gives
// null when nothing matches.
HtmlNode *HtmlNode::querySelector(const QString &selector) const
{
    const QList<HtmlNode *> all = querySelectorAll(selector);
    return all.isEmpty() ? nullptr : all.first();
}

HtmlDocument HtmlDocument::parseFragment(const QString &html)
{
    return parseFragment(html, Settings::htmlDepthLimit());
}

HtmlDocument HtmlDocument::parseFragment(const QString &source, int maxDepth)
{
    // A limit of zero or below is raised to 1, so that top-level elements are kept.
    maxDepth = qMax(1, maxDepth);
    const QString html = limitNesting(source, maxDepth);
    HtmlDocument document;
    // The root is a container and does not count as a level. It exists even when parsing fails, in
    // which case the document is simply empty.
    document.m_root = HtmlNode::element(QStringLiteral("#fragment"));
    // Must outlive the conversion: gumbo's original_tag, which tagNameOf reads for unknown tags,
    // points into this buffer.
    const QByteArray utf8 = html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    // Parses the text as if it stood inside `<body>`, so the results are the children of gumbo's
    // root element and no head or body is wrapped round them.
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (output && output->root && output->root->type == GUMBO_NODE_ELEMENT)
        convertTree(output->root->v.element.children, *document.m_root, maxDepth);
    // By now convertTree has copied every string it needs. The options must be the same ones used
    // for parsing, because they hold the function that frees the memory.
    if (output) gumbo_destroy_output(&options, output);
    return document;
}
