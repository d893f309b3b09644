#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// A small HTML document tree: what the question renderer and the clean-up
// operations need of the service's fragments. Built by the HTML5 parser
// (gumbo), so malformed markup is repaired the way a browser repairs it.
class HtmlNode {
public:
    enum class Kind { element, text, comment };

    explicit HtmlNode(Kind kind) : m_kind(kind) {}
    // Frees the subtree without recursion, however deep it is.
    ~HtmlNode();
    HtmlNode(const HtmlNode &) = delete;
    HtmlNode &operator=(const HtmlNode &) = delete;

    Kind kind() const { return m_kind; }
    bool isElement() const { return m_kind == Kind::element; }
    bool isText() const { return m_kind == Kind::text; }

    // Lower-case tag name of an element; empty for other nodes.
    const QString &tag() const { return m_tag; }
    bool is(QLatin1StringView tag) const { return isElement() && m_tag == tag; }

    // Text of a text or comment node (entities decoded).
    const QString &data() const { return m_data; }
    void setData(const QString &data) { m_data = data; }

    const QList<std::pair<QString, QString>> &attributes() const { return m_attributes; }
    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name) const;
    void setAttribute(const QString &name, const QString &value);
    void removeAttribute(const QString &name);
    QStringList classList() const;

    HtmlNode *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<HtmlNode>> &children() const { return m_children; }
    HtmlNode *appendChild(std::unique_ptr<HtmlNode> child);
    void removeAllChildren() { m_children.clear(); }

    // The concatenated text of every text node below (as the DOM's textContent).
    QString textContent() const;
    // The same, each <br> below standing as `lineBreak`: the words on either
    // side of a break stay apart.
    QString textContent(QChar lineBreak) const;
    // Replaces every child by one text node holding `text`.
    void setTextContent(const QString &text);

    QString outerHtml() const;
    QString innerHtml() const;

    // Every element below this node (not the node itself) matching the
    // selector, in document order. Supported: type, universal, .class, #id,
    // [attr], [attr=value], compounds of these, the descendant and child
    // combinators, and comma-separated lists.
    QList<HtmlNode *> querySelectorAll(const QString &selector) const;
    HtmlNode *querySelector(const QString &selector) const;

    static std::unique_ptr<HtmlNode> element(const QString &tag);
    static std::unique_ptr<HtmlNode> text(const QString &data);

private:
    friend class HtmlDocument;
    void serialize(QString &out) const;

    Kind m_kind;
    QString m_tag;
    QString m_data;
    QList<std::pair<QString, QString>> m_attributes;
    HtmlNode *m_parent = nullptr;
    std::vector<std::unique_ptr<HtmlNode>> m_children;
};

// A parsed fragment: the children of `root()` are the fragment's top-level
// nodes, parsed as if they stood inside a <body>.
//
// Every walk of the tree is iterative, and the tree is never deeper than the
// depth limit (the htmlMaxDepth setting): an element nested deeper is kept
// as the plain text it holds. Markup nested far past the limit is reduced to
// its text before the parser sees it, so hostile nesting costs neither stack
// nor quadratic parsing time.
class HtmlDocument {
public:
    static HtmlDocument parseFragment(const QString &html);
    static HtmlDocument parseFragment(const QString &html, int maxDepth);
    // The markup the parser is given: `html` with the tags of elements nested
    // deeper than `maxDepth` dropped (their text kept), nesting counted the
    // way the parser nests.
    static QString limitNesting(const QString &html, int maxDepth);

    HtmlNode &root() { return *m_root; }
    const HtmlNode &root() const { return *m_root; }
    // The fragment serialised back to HTML (the parser's form: attribute
    // quoting and entities may differ from the input).
    QString toHtml() const { return m_root->innerHtml(); }

private:
    std::unique_ptr<HtmlNode> m_root;
};
