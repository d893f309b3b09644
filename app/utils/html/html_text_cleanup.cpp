// The static text operations of HtmlQuestionContentView on the service's
// question HTML. Every pattern is compiled once and kept for the process.
#include "utils/html/html_dom.h"
#include "utils/html/html_question_content_view.h"

#include <QRegularExpression>
#include <QHash>
#include <deque>

namespace {

using Re = QRegularExpression;

// QString::remove edits in place, so the pattern runs on a copy and the caller's text is
// untouched.
QString removeAll(const QString &text, const Re &pattern)
{
    QString out = text;
    out.remove(pattern);
    return out;
}

// Applies `inner` to the text of every match of `outer`.
QString rewriteInside(const QString &text, const Re &outer, const Re &inner)
{
    QString out;
    qsizetype last = 0;
    auto it = outer.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += removeAll(m.captured(), inner);
        last = m.capturedEnd();
    }
    // `last` moves only when something matched, so 0 means the input can be returned as it is.
    if (last == 0) return text;
    out += QStringView(text).mid(last);
    return out;
}

// Quoted names are consumed whole, so a semicolon inside quotes does not end the declaration:
// `font-family: "A;B", serif; color: red` leaves ` color: red`. Stopping before a closing brace
// lets the same pattern serve style attributes and style sheets.
const Re &fontFamilyPattern()
{
    static const Re pattern(QStringLiteral(R"((?<![-\w])font-family\s*:\s*(?:"[^"]*"|'[^']*'|[^;"'}])*;?)"),
                            Re::CaseInsensitiveOption);
    return pattern;
}

// Symbol-font layout: private-use code points U+F020..U+F07E and
// U+F0A0..U+F0FE map, by their low byte, to these characters.
const QString &symbolLowTable()
{
    // One character per code in code order, starting at 0x20, so 0x61 reads position 0x41, which
    // is α. Dropping or adding a character would shift all the later ones.
    static const QString table = QStringLiteral(
        " !∀#∃%&∋()∗+,−./0123456789:;<=>?≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼");
    return table;
}

// Same rule with position 0 at code 0xA0: 0xA3 reads position 3, which is ≤.
const QString &symbolHighTable()
{
    static const QString table = QStringLiteral(
        "€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭");
    return table;
}

// The gaps matter: low bytes 0x7F..0x9F and 0xFF have no table entry, and leaving them out keeps
// the lookups in mapSymbolFont within the tables.
bool isSymbolFontChar(char16_t c)
{
    return (c >= 0xF020 && c <= 0xF07E) || (c >= 0xF0A0 && c <= 0xF0FE);
}

// The symbol a code of the Symbol font's layout stands for, or the
// character itself when the code is outside that layout.
QChar symbolOfCode(QChar c)
{
    // Takes ordinary character codes, not the private-use ones: a plain `a` becomes α. Map a
    // character only once, as some results are codes again: 0xB4 gives × (U+00D7), which a second
    // pass would turn into ⋅.
    const char16_t u = c.unicode();
    if (u >= 0x20 && u <= 0x7E) return symbolLowTable().at(u - 0x20);
    if (u >= 0xA0 && u <= 0xFE) return symbolHighTable().at(u - 0xA0);
    return c;
}

// The first family an element names (style or `face`), lower case and
// unquoted; empty when it names none.
QString firstFamilyOf(const HtmlNode &element, bool *fromStyle)
{
    static const QRegularExpression declared(QStringLiteral(R"((?<![-\w])font-family\s*:\s*([^;]*))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString families;
    *fromStyle = false;
    // The style declaration is looked at first and wins over `face`, as it does in CSS.
    const QRegularExpressionMatch m = declared.match(element.attribute(QStringLiteral("style")));
    if (m.hasMatch()) {
        families = m.captured(1);
        *fromStyle = true;
    } else if (element.is(QLatin1StringView("font")) && element.hasAttribute(QStringLiteral("face"))) {
        families = element.attribute(QStringLiteral("face"));
    } else {
        return {};
    }
    // Only the head of the fallback list counts, so `"Symbol", serif` gives `symbol`. The second
    // trim below catches spaces that stood inside the quotes.
    QString first = families.section(QLatin1Char(','), 0, 0).trimmed().toLower();
    first.remove(QLatin1Char('"'));
    first.remove(QLatin1Char('\''));
    return first.trimmed();
}

// Walks the tree depth first. `inSymbol` is passed by value, so a family named on one element
// reaches its descendants but not its siblings.
void mapSymbolSubtree(HtmlNode &node, bool inSymbol)
{
    if (node.isText()) {
        if (!inSymbol) return;
        // TeX inside the element stays TeX.
        static const QRegularExpression tex(QStringLiteral(R"(\\\(.*?\\\)|\\\[.*?\\\]|\$\$.*?\$\$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
        QString data = node.data();
        qsizetype from = 0;
        // TeX ranges are skipped because their delimiters would be mapped too: a backslash becomes
        // ∴ and a dollar sign ∃. Each replacement swaps one code unit for one, so the match
        // offsets stay valid while `data` changes.
        auto it = tex.globalMatch(data);
        auto mapUpTo = [&data](qsizetype a, qsizetype b) {
            for (qsizetype i = a; i < b; ++i) data[i] = symbolOfCode(data[i]);
        };
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            mapUpTo(from, m.capturedStart());
            from = m.capturedEnd();
        }
        mapUpTo(from, data.size());
        node.setData(data);
        return;
    }
    if (!node.isElement()) return;
    // The text of these elements is code, which mapping would corrupt.
    if (node.is(QLatin1StringView("script")) || node.is(QLatin1StringView("style"))) return;
    // TeX is no text of the Symbol font.
    if (node.is(QLatin1StringView("span")) && node.classList().contains(QStringLiteral("math-tex"))) return;
    bool fromStyle = false;
    const QString family = firstFamilyOf(node, &fromStyle);
    // An element naming no family inherits the state; one naming another family switches mapping
    // off for its subtree, even inside a Symbol element.
    if (!family.isEmpty()) inSymbol = family == QLatin1String("symbol");
    for (const auto &child : node.children()) mapSymbolSubtree(*child, inSymbol);
}

// Process-wide cache of stripFontFamily: at most 64 entries, oldest
// inserted out first; lookups do not refresh an entry.
struct FontFamilyCache {
    // Keyed by the complete input HTML, with the stripped HTML as value.
    QHash<QString, QString> entries;
    // Holds the same keys as `entries`, oldest at the front; both must be changed together or
    // eviction would miss entries.
    std::deque<QString> order;
    // Counts cache misses, not calls.
    int parses = 0;
};

FontFamilyCache &fontFamilyCache()
{
    static FontFamilyCache cache;
    return cache;
}

} // namespace

// Pixel sizes stay: `width:50%;height:20px` becomes `height:20px`. The lookbehind also spares
// `max-width`.
QString HtmlQuestionContentView::stripPercentageSize(const QString &html)
{
    static const Re pattern(QStringLiteral(R"((?<![-\w])(width|height)\s*:\s*[\d.]+\s*%\s*;?)"),
                            Re::CaseInsensitiveOption);
    return removeAll(html, pattern);
}

QString HtmlQuestionContentView::stripTextColor(const QString &html)
{
    // The lookbehind keeps `background-color` out of this match.
    static const Re declaration(QStringLiteral(R"((?<![-\w])color\s*:\s*[^;"'>]*;?)"),
                                Re::CaseInsensitiveOption);
    static const Re fontTag(QStringLiteral(R"(<font\b[^>]*>)"), Re::CaseInsensitiveOption);
    static const Re colorAttribute(QStringLiteral(R"(\s+color\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"),
                                   Re::CaseInsensitiveOption);
    // Declarations go first, everywhere; then the attribute goes, only within font tags: `<font
    // size="2" color="red">` ends as `<font size="2">`.
    return rewriteInside(removeAll(html, declaration), fontTag, colorAttribute);
}

// Covers the shorthand and `background-color`; longhands such as `background-image` do not match
// and stay.
QString HtmlQuestionContentView::stripBackgroundStyle(const QString &html)
{
    static const Re pattern(QStringLiteral(R"(background(-color)?\s*:\s*[^;"]*;?)"),
                            Re::CaseInsensitiveOption);
    return removeAll(html, pattern);
}

QString HtmlQuestionContentView::stripImageWidth(const QString &html)
{
    static const Re imageTag(QStringLiteral(R"(<img\b[^>]*>)"), Re::CaseInsensitiveOption);
    static const Re width(QStringLiteral(R"((^|;)\s*width\s*:[^;"]*;?)"), Re::CaseInsensitiveOption);
    // Text outside image tags is copied unchanged, so a table's width stays. A `width="300"`
    // attribute stays too, since the pattern needs a colon.
    return rewriteInside(html, imageTag, width);
}

// The value ends before a quote or closing brace, so `p{line-height:2}` becomes `p{}` with its
// rule intact.
QString HtmlQuestionContentView::stripLineHeight(const QString &html)
{
    static const Re pattern(QStringLiteral(R"((?<![-\w])line-height\s*:\s*[^;"'}]*;?)"),
                            Re::CaseInsensitiveOption);
    return removeAll(html, pattern);
}

// A size given through the `font` shorthand is not matched and stays.
QString HtmlQuestionContentView::stripFontSize(const QString &html)
{
    static const Re pattern(QStringLiteral(R"(font-size\s*:\s*[^;"}]*;?)"), Re::CaseInsensitiveOption);
    return removeAll(html, pattern);
}

// Goes by code point alone, whatever the element or its font, so no parsing is needed.
QString HtmlQuestionContentView::mapSymbolFont(const QString &html)
{
    const auto first = std::find_if(html.cbegin(), html.cend(),
                                    [](QChar c) { return isSymbolFontChar(c.unicode()); });
    if (first == html.cend()) return html;
    QString out = html;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (!isSymbolFontChar(u)) continue;
        // U+F061 has low byte 0x61 and becomes α.
        const int b = u & 0xFF;
        c = b <= 0x7E ? symbolLowTable().at(b - 0x20) : symbolHighTable().at(b - 0xA0);
    }
    return out;
}

QString HtmlQuestionContentView::mapSymbolFontFaces(const QString &html)
{
    static const QRegularExpression mentions(
        QStringLiteral(R"((font-family\s*:|face\s*=)\s*["']?\s*symbol\b)"), QRegularExpression::CaseInsensitiveOption);
    // Parsing and serializing can rewrite markup, so HTML without a Symbol mention is returned
    // untouched. This is only a filter; the tree walk decides what is mapped.
    if (!mentions.match(html).hasMatch()) return html;
    HtmlDocument document = HtmlDocument::parseFragment(html);
    for (const auto &child : document.root().children()) mapSymbolSubtree(*child, false);
    return document.toHtml();
}

namespace html_text_cleanup {
// Puts every match of `pattern`'s first group in a math span; matches without
// it (spans already made, tags) are left as they stand.
QString wrapCapturedTex(const QString &html, const QRegularExpression &pattern)
{
    QString out;
    qsizetype last = 0;
    bool changed = false;
    auto it = pattern.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // `last` stays put here, so the skipped match is copied along with the text before the
        // next wrapped one.
        if (!m.hasCaptured(1)) continue;
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out += QLatin1String("<span class=\"math-tex\">") + m.captured(1) + QLatin1String("</span>");
        last = m.capturedEnd();
        changed = true;
    }
    if (!changed) return html;
    out += QStringView(html).mid(last);
    return out;
}
} // namespace html_text_cleanup

QString HtmlQuestionContentView::wrapBareDisplayTex(const QString &html)
{
    // Spares the regex scan when neither opening delimiter occurs.
    if (!html.contains(QLatin1String("\\[")) && !html.contains(QLatin1String("$$"))) return html;
    // Math spans are skipped whole; so are tags, whose attributes are no text.
    static const Re pattern(QStringLiteral(R"(<span class="math-tex">.*?</span>|<[^>]*>|(\\\[.+?\\\]|\$\$.+?\$\$))"),
                            Re::DotMatchesEverythingOption);
    // Delimiters are part of the group and stay inside the span: `$$x$$` becomes `<span
    // class="math-tex">$$x$$</span>`, which a second run skips.
    return html_text_cleanup::wrapCapturedTex(html, pattern);
}

// Inline counterpart for `\(...\)`. The lazy match gives `\(a\) and \(b\)` two spans, not one.
QString HtmlQuestionContentView::wrapBareTex(const QString &html)
{
    static const Re pattern(QStringLiteral(R"(<span class="math-tex">.*?</span>|(\\\(.+?\\\)))"),
                            Re::DotMatchesEverythingOption);
    return html_text_cleanup::wrapCapturedTex(html, pattern);
}

// Works on the parsed tree, so the words `font-family: x` in visible text survive. The parse is
// costly, hence the cache.
QString HtmlQuestionContentView::stripFontFamily(const QString &html)
{
    FontFamilyCache &cache = fontFamilyCache();
    if (auto hit = cache.entries.constFind(html); hit != cache.entries.cend()) return *hit;

    ++cache.parses;
    HtmlDocument document = HtmlDocument::parseFragment(html);
    const Re &pattern = fontFamilyPattern();
    for (HtmlNode *element : document.root().querySelectorAll(QStringLiteral("*"))) {
        if (element->hasAttribute(QStringLiteral("style"))) {
            const QString style = element->attribute(QStringLiteral("style"));
            if (pattern.match(style).hasMatch())
                element->setAttribute(QStringLiteral("style"), removeAll(style, pattern));
        }
        if (element->is(QLatin1StringView("font"))) element->removeAttribute(QStringLiteral("face"));
        // Rules keep their braces: `p{font-family:Arial}` becomes `p{}`.
        if (element->is(QLatin1StringView("style")))
            element->setTextContent(removeAll(element->textContent(), pattern));
    }
    const QString output = document.toHtml();

    // Evicting before the insert caps the cache at 64. Only misses get here, so no key enters
    // `order` twice.
    if (cache.order.size() >= 64) {
        cache.entries.remove(cache.order.front());
        cache.order.pop_front();
    }
    cache.entries.insert(html, output);
    cache.order.push_back(html);
    return output;
}

// The total runs for the whole process and is not reset here, so compare values before and after a
// call.
int HtmlQuestionContentView::fontFamilyParseCountForTesting() { return fontFamilyCache().parses; }
