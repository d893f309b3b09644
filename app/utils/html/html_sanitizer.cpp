#include "utils/html/html_sanitizer.h"

#include "utils/html/html_dom.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cmath>
#include <optional>
#include <vector>

namespace html_sanitizer {

namespace {

using namespace Qt::StringLiterals;

const QSet<QString> &keptElements()
{
    static const QSet<QString> kept{u"b"_s,  u"strong"_s, u"i"_s,   u"em"_s,         u"u"_s,   u"s"_s,    u"strike"_s,
                                    u"del"_s, u"ins"_s,   u"p"_s,   u"div"_s,        u"br"_s,  u"ul"_s,   u"ol"_s,
                                    u"li"_s, u"h1"_s,     u"h2"_s,  u"h3"_s,         u"h4"_s,  u"h5"_s,   u"h6"_s,
                                    u"a"_s,  u"sub"_s,    u"sup"_s, u"span"_s,       u"font"_s, u"small"_s, u"blockquote"_s,
                                    u"pre"_s, u"code"_s};
    return kept;
}

const QSet<QString> &tableElements()
{
    static const QSet<QString> kept{u"table"_s, u"thead"_s, u"tbody"_s, u"tfoot"_s, u"tr"_s, u"td"_s, u"th"_s, u"caption"_s};
    return kept;
}

// Elements whose content is no text for the reader: dropped whole.
const QSet<QString> &droppedWhole()
{
    static const QSet<QString> dropped{
        u"script"_s, u"style"_s,  u"iframe"_s, u"frame"_s,    u"frameset"_s, u"object"_s, u"embed"_s,  u"applet"_s,
        u"noscript"_s, u"template"_s, u"svg"_s, u"math"_s,    u"head"_s,     u"title"_s,  u"meta"_s,   u"link"_s,
        u"base"_s,   u"input"_s,  u"select"_s, u"textarea"_s, u"button"_s,   u"option"_s, u"canvas"_s, u"video"_s,
        u"audio"_s,  u"source"_s, u"track"_s,  u"picture"_s,  u"img"_s,      u"image"_s,  u"map"_s,    u"area"_s};
    return dropped;
}

// Blocks written back as a bare division when unwrapped, so the words either
// side of them stay apart (a row of an unwrapped table, a definition).
const QSet<QString> &blocksAsDivisions()
{
    static const QSet<QString> blocks{u"tr"_s,      u"caption"_s, u"dl"_s,     u"dt"_s,    u"dd"_s,     u"section"_s,
                                      u"article"_s, u"header"_s,  u"footer"_s, u"main"_s,  u"nav"_s,    u"aside"_s,
                                      u"address"_s, u"center"_s,  u"figure"_s, u"figcaption"_s, u"details"_s, u"summary"_s};
    return blocks;
}

bool isCell(const QString &tag) { return tag == "td"_L1 || tag == "th"_L1; }

// A text colour of its own is kept only when it reads on the light and the
// dark theme's ground alike (contrast of 3 or more against white and near
// black); black, white, greys near them and dark blues would vanish on one
// of them, and the text takes the theme's own colour instead.
bool readsOnEitherTheme(const QString &value)
{
    const QColor colour = QColor::fromString(value.trimmed());
    if (!colour.isValid() || colour.alpha() < 255) return false;
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const float luminance = 0.2126f * linear(colour.redF()) + 0.7152f * linear(colour.greenF()) + 0.0722f * linear(colour.blueF());
    return luminance >= 0.12f && luminance <= 0.30f;
}

bool isVoid(const QString &tag) { return tag == "br"_L1 || tag == "img"_L1; }

bool isSafeLink(const QString &href)
{
    const QUrl url(href.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "http"_L1 || scheme == "https"_L1) return !url.host().isEmpty();
    return scheme == "mailto"_L1 || scheme == "tel"_L1;
}

bool isAllowedPicture(const QString &src, const QStringList &folders)
{
    const QUrl url(src.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    // The address is written back as sent: one with dot segments could
    // climb out of the folder once the engine resolves it.
    if (url.path(QUrl::FullyDecoded).contains(".."_L1)) return false;
    for (QString folder : folders) {
        if (folder.isEmpty()) continue;
        if (!folder.endsWith(u'/')) folder += u'/';
        const QUrl base(folder);
        if (!base.isValid() || base.host().isEmpty()) continue;
        if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0) continue;
        if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port() != base.port()) continue;
        if (url.path().startsWith(base.path())) return true;
    }
    return false;
}

// A plain number of pixels (or percent), within what a page can show.
bool isSize(const QString &value, bool percent)
{
    static const QRegularExpression size(u"^\\s*(\\d{1,4})(?:\\.\\d+)?\\s*(px|%)?\\s*$"_s);
    const QRegularExpressionMatch m = size.match(value);
    if (!m.hasMatch()) return false;
    if (m.captured(2) == "%"_L1) return percent && m.captured(1).toInt() <= 100;
    return m.captured(1).toInt() <= 2000;
}

// The declarations of a style attribute that only colour or weigh text,
// align it, or size a table's cells or a kept picture; the rest go.
QString keptStyle(const QString &style, bool sized)
{
    static const QRegularExpression plainValue(u"^[A-Za-z0-9#%.,() -]{1,64}$"_s);
    static const QRegularExpression fontSize(u"^\\s*(\\d{1,2})(?:\\.\\d+)?\\s*(px|pt)\\s*$"_s);
    QStringList out;
    // A ground colour comes with the text colour written on it, or not at
    // all: alone, either theme's text colour could vanish on it.
    QString colour, ground;
    for (const QString &declaration : style.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0) continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (!plainValue.match(value).hasMatch() || value.contains("url"_L1, Qt::CaseInsensitive)
            || value.contains("expression"_L1, Qt::CaseInsensitive))
            continue;
        if (property == "color"_L1) {
            colour = value;
            continue;
        }
        if (property == "background-color"_L1) {
            ground = value;
            continue;
        }
        bool keep = false;
        if (property == "font-weight"_L1
            || property == "font-style"_L1 || property == "text-decoration"_L1 || property == "text-align"_L1
            || property == "vertical-align"_L1)
            keep = true;
        else if (property == "font-size"_L1) {
            const QRegularExpressionMatch m = fontSize.match(value);
            keep = m.hasMatch() && m.captured(1).toInt() >= 8 && m.captured(1).toInt() <= 28;
        } else if (sized && (property == "width"_L1 || property == "height"_L1))
            keep = isSize(value, true);
        if (keep) out.append(property + u": "_s + value);
    }
    // Both opaque: a see-through ground is the theme's ground again.
    const auto opaque = [](const QString &value) {
        const QColor c = QColor::fromString(value);
        return c.isValid() && c.alpha() == 255;
    };
    const bool paired = !colour.isEmpty() && !ground.isEmpty() && opaque(colour) && opaque(ground);
    if (paired) out.append(u"background-color: "_s + ground);
    if (paired || (!colour.isEmpty() && readsOnEitherTheme(colour))) out.append(u"color: "_s + colour);
    return out.join(u"; "_s);
}

void appendAttribute(QString &out, const QString &name, const QString &value)
{
    out += u' ';
    out += name;
    out += "=\""_L1;
    out += value.toHtmlEscaped();
    out += u'"';
}

// The opening tag as written back, or nothing when the element is unwrapped.
std::optional<QString> openingTag(const HtmlNode &element, const Allowance &allowance)
{
    const QString &tag = element.tag();
    const bool table = tableElements().contains(tag);
    if (table && !allowance.tables) return std::nullopt;
    const bool picture = tag == "img"_L1;
    if (!table && !picture && !keptElements().contains(tag)) return std::nullopt;
    if (tag == "a"_L1 && !isSafeLink(element.attribute(u"href"_s))) return std::nullopt;

    QString out = u'<' + tag;
    for (const auto &[rawName, value] : element.attributes()) {
        const QString name = rawName.toLower();
        if (name == "style"_L1) {
            const QString style = keptStyle(value, table || picture);
            if (!style.isEmpty()) appendAttribute(out, name, style);
        } else if (tag == "a"_L1 && name == "href"_L1) {
            appendAttribute(out, name, value.trimmed());
        } else if (picture && name == "src"_L1) {
            appendAttribute(out, name, value.trimmed());
        } else if (picture && name == "alt"_L1) {
            appendAttribute(out, name, value.left(200));
        } else if ((picture || table) && (name == "width"_L1 || name == "height"_L1) && isSize(value, table)) {
            appendAttribute(out, name, value.trimmed());
        } else if (table && (name == "colspan"_L1 || name == "rowspan"_L1)) {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= 50) appendAttribute(out, name, QString::number(n));
        } else if (tag == "table"_L1 && (name == "border"_L1 || name == "cellpadding"_L1 || name == "cellspacing"_L1)) {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            if (ok && n >= 0 && n <= 20) appendAttribute(out, name, QString::number(n));
        } else if (tag == "font"_L1 && name == "color"_L1) {
            static const QRegularExpression colour(u"^#?[A-Za-z0-9]{1,20}$"_s);
            if (colour.match(value.trimmed()).hasMatch() && readsOnEitherTheme(value)) appendAttribute(out, name, value.trimmed());
        } else if ((tag == "p"_L1 || tag == "div"_L1 || tag == "td"_L1 || tag == "th"_L1) && name == "align"_L1) {
            const QString a = value.trimmed().toLower();
            if (a == "left"_L1 || a == "right"_L1 || a == "center"_L1 || a == "justify"_L1) appendAttribute(out, name, a);
        }
    }
    out += u'>';
    return out;
}

} // namespace

QString sanitized(const QString &html, const Allowance &allowance)
{
    QString source = html.left(maxSourceLength);
    // Never end on half of a surrogate pair.
    if (!source.isEmpty() && source.back().isHighSurrogate()) source.chop(1);
    const HtmlDocument document = HtmlDocument::parseFragment(source);

    struct Frame {
        const HtmlNode *node;
        size_t next;
        QString closing;
    };
    QString out;
    out.reserve(source.size());
    std::vector<Frame> stack;
    stack.push_back({&document.root(), 0, {}});
    while (!stack.empty()) {
        Frame &top = stack.back();
        const auto &children = top.node->children();
        if (top.next >= children.size()) {
            out += top.closing;
            stack.pop_back();
            continue;
        }
        const HtmlNode &child = *children[top.next++];
        if (child.isText()) {
            out += child.data().toHtmlEscaped();
            continue;
        }
        if (!child.isElement()) continue; // comments
        const QString &tag = child.tag();
        const bool picture = tag == "img"_L1 && isAllowedPicture(child.attribute(u"src"_s), allowance.pictureFolders);
        if (!picture && droppedWhole().contains(tag)) continue;
        std::optional<QString> opening = openingTag(child, allowance);
        QString closing = opening ? "</"_L1 + tag + u'>' : QString();
        if (!opening && blocksAsDivisions().contains(tag)) {
            opening = u"<div>"_s;
            closing = u"</div>"_s;
        } else if (!opening && isCell(tag)) {
            closing = u" "_s; // the cells of an unwrapped row stay apart
        }
        if (opening) out += *opening;
        if (opening && isVoid(tag)) continue;
        stack.push_back({&child, 0, closing});
    }
    return out;
}

} // namespace html_sanitizer
