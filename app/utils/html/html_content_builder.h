#pragma once

#include "utils/html/html_css.h"
#include "utils/html/html_flow.h"
#include "utils/html/html_render_settings.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <memory>

class HtmlNode;
class HtmlTextBlock;
class QTextList;

// The element factory of the question view: turns a parsed fragment into a
// column of text blocks (rich text with pictures and formulas as objects in
// the line) and table grids, applying inline CSS, the view's styles hook and
// the factory's rules.
class HtmlContentBuilder {
public:
    HtmlContentBuilder(std::shared_ptr<const HtmlRenderSettings> settings, HtmlFlow::ScrollerFactory scrollers,
                       bool insideTableCell, double baseFontSize, int baseWeight);

    // A column for the children of `container`.
    HtmlFlow *build(const HtmlNode &container, QQuickItem *parent);

    // Rows of a table: its own <tr> elements (not those of tables nested in
    // its cells), and of a row its own <td>/<th> cells.
    static QList<const HtmlNode *> tableRows(const HtmlNode &table);
    static QList<const HtmlNode *> rowCells(const HtmlNode &row);

private:
    struct ListContext;
    struct InlineStyle {
        QTextCharFormat format;
        double fontPx = 16;
        double shiftPx = 0; // accumulated vertical shift (negative is up)
        bool preserveWhiteSpace = false;
        bool noWrap = false;
    };
    struct BlockStyle {
        Qt::Alignment alignment = Qt::AlignLeft;
        double leftMargin = 0;
        double textIndent = 0;
        std::optional<double> lineHeightFactor;
        std::optional<double> lineHeightPx;
        std::shared_ptr<ListContext> list;
        std::shared_ptr<bool> listItemPending; // the next block opened is the list item's
    };

    void walkChildren(const HtmlNode &node, const InlineStyle &inl, const BlockStyle &blk);
    void walk(const HtmlNode &node, const InlineStyle &inl, const BlockStyle &blk);
    CssDeclarations declarationsFor(const HtmlNode &element) const;
    InlineStyle inlineStyleFor(const HtmlNode &element, const CssDeclarations &css, const InlineStyle &parent) const;
    BlockStyle blockStyleFor(const HtmlNode &element, const CssDeclarations &css, const BlockStyle &parent,
                             const InlineStyle &inl) const;

    void appendText(const QString &text, const InlineStyle &inl, const BlockStyle &blk);
    void appendImage(const HtmlNode &image, const CssDeclarations &css, const InlineStyle &inl, const BlockStyle &blk);
    void appendMath(const HtmlNode &span, const InlineStyle &inl, const BlockStyle &blk);
    void appendDrawing(HtmlInlineDrawing drawing, const InlineStyle &inl, const BlockStyle &blk);
    void appendLineBreak(const InlineStyle &inl, const BlockStyle &blk);
    void appendRule(const BlockStyle &blk);
    void appendTable(const HtmlNode &table, const InlineStyle &inl);

    void ensureBlock(const InlineStyle &inl, const BlockStyle &blk);
    void keepMarkerLine(const InlineStyle &inl);
    // How much larger the content family's text is set than the view's size.
    double contentFamilyScale() const;
    void closeBlock();
    void addMargin(double margin) { m_pendingMargin = std::max(m_pendingMargin, margin); }
    void finishSegment();
    QTextCharFormat objectFormat(const InlineStyle &inl, bool middle) const;
    QTextCharFormat textFormat(const InlineStyle &inl) const;

    std::shared_ptr<const HtmlRenderSettings> m_settings;
    HtmlFlow::ScrollerFactory m_scrollers;
    bool m_insideTableCell;
    double m_baseFontSize;
    int m_baseWeight;

    HtmlFlow *m_flow = nullptr;
    HtmlTextBlock *m_segment = nullptr;
    QTextCursor m_cursor;
    bool m_segmentHasBlock = false;
    bool m_blockOpen = false;
    bool m_lastWasSpace = true;
    bool m_trailingBreak = false;
    double m_pendingMargin = 0;
    double m_spacingBeforeSegment = 0;
};
