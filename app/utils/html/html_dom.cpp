#include "utils/html/html_dom.h"

#include <gumbo.h>

#include <QByteArray>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

bool isVoidElement(const QString &tag)
{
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
    static const QStringList raw = {
        QStringLiteral("style"), QStringLiteral("script"), QStringLiteral("xmp"),
        QStringLiteral("iframe"), QStringLiteral("noembed"), QStringLiteral("noframes"),
        QStringLiteral("plaintext")};
    return raw.contains(tag);
}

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
    QList<std::pair<QString, std::optional<QString>>> attributes;
};

struct ComplexSelector {
    // Compounds from left to right; combinators[i] joins compounds[i] and
    // compounds[i + 1]: ' ' descendant, '>' child.
    QList<SimpleSelector> compounds;
    QList<QChar> combinators;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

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
                    i = close < 0 ? s.size() : close + 1;
                    const qsizetype eq = inside.indexOf(QLatin1Char('='));
                    if (eq < 0) {
                        simple.attributes.append({inside.trimmed().toLower(), std::nullopt});
                    } else {
                        QString value = inside.mid(eq + 1).trimmed();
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
    if (!simple.tag.isEmpty() && simple.tag != QLatin1String("*") && node.tag() != simple.tag)
        return false;
    if (!simple.id.isEmpty() && node.attribute(QStringLiteral("id")) != simple.id) return false;
    if (!simple.classes.isEmpty()) {
        const QStringList classes = node.classList();
        for (const QString &c : simple.classes)
            if (!classes.contains(c)) return false;
    }
    for (const auto &[name, value] : simple.attributes) {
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
    for (const HtmlNode *ancestor = node.parent(); ancestor; ancestor = ancestor->parent())
        if (matchesComplex(*ancestor, complex, index - 1)) return true;
    return false;
}

// ---- gumbo conversion ------------------------------------------------------

QString tagNameOf(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN) return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

void convertChildren(const GumboVector &children, HtmlNode &into);

std::unique_ptr<HtmlNode> convert(const GumboNode &node)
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
        convertChildren(node.v.element.children, *element);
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

void convertChildren(const GumboVector &children, HtmlNode &into)
{
    for (unsigned i = 0; i < children.length; ++i) {
        if (auto child = convert(*static_cast<const GumboNode *>(children.data[i])))
            into.appendChild(std::move(child));
    }
}

} // namespace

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

QString HtmlNode::attribute(const QString &name) const
{
    for (const auto &attribute : m_attributes)
        if (attribute.first == name) return attribute.second;
    return {};
}

void HtmlNode::setAttribute(const QString &name, const QString &value)
{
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

HtmlNode *HtmlNode::appendChild(std::unique_ptr<HtmlNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

QString HtmlNode::textContent() const
{
    if (m_kind == Kind::text) return m_data;
    QString out;
    std::function<void(const HtmlNode &)> collect = [&](const HtmlNode &node) {
        for (const auto &child : node.m_children) {
            if (child->m_kind == Kind::text) out += child->m_data;
            else if (child->m_kind == Kind::element) collect(*child);
        }
    };
    collect(*this);
    return out;
}

void HtmlNode::setTextContent(const QString &text)
{
    m_children.clear();
    if (!text.isEmpty()) appendChild(HtmlNode::text(text));
}

void HtmlNode::serialize(QString &out) const
{
    switch (m_kind) {
    case Kind::text: {
        const HtmlNode *p = m_parent;
        if (p && p->isElement() && isRawTextElement(p->m_tag)) out += m_data;
        else escapeInto(out, m_data, false);
        return;
    }
    case Kind::comment:
        out += QLatin1String("<!--") + m_data + QLatin1String("-->");
        return;
    case Kind::element:
        out += QLatin1Char('<') + m_tag;
        for (const auto &[name, value] : m_attributes) {
            out += QLatin1Char(' ') + name + QLatin1String("=\"");
            escapeInto(out, value, true);
            out += QLatin1Char('"');
        }
        out += QLatin1Char('>');
        if (isVoidElement(m_tag)) return;
        for (const auto &child : m_children) child->serialize(out);
        out += QLatin1String("</") + m_tag + QLatin1Char('>');
        return;
    }
}

QString HtmlNode::outerHtml() const
{
    QString out;
    serialize(out);
    return out;
}

QString HtmlNode::innerHtml() const
{
    QString out;
    for (const auto &child : m_children) child->serialize(out);
    return out;
}

QList<HtmlNode *> HtmlNode::querySelectorAll(const QString &selector) const
{
    const QList<ComplexSelector> selectors = parseSelectorList(selector);
    QList<HtmlNode *> found;
    if (selectors.isEmpty()) return found;
    std::function<void(const HtmlNode &)> walk = [&](const HtmlNode &node) {
        for (const auto &child : node.m_children) {
            if (!child->isElement()) continue;
            for (const ComplexSelector &complex : selectors) {
                if (matchesComplex(*child, complex, complex.compounds.size() - 1)) {
                    found << child.get();
                    break;
                }
            }
            walk(*child);
        }
    };
    walk(*this);
    return found;
}

HtmlNode *HtmlNode::querySelector(const QString &selector) const
{
    const QList<HtmlNode *> all = querySelectorAll(selector);
    return all.isEmpty() ? nullptr : all.first();
}

HtmlDocument HtmlDocument::parseFragment(const QString &html)
{
    HtmlDocument document;
    document.m_root = HtmlNode::element(QStringLiteral("#fragment"));
    const QByteArray utf8 = html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (output && output->root && output->root->type == GUMBO_NODE_ELEMENT)
        convertChildren(output->root->v.element.children, *document.m_root);
    if (output) gumbo_destroy_output(&options, output);
    return document;
}
