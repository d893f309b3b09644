#pragma once

#include "utils/html/html_box_item.h"

#include <functional>
#include <vector>

class HtmlTableBlock;

// A column of text blocks and tables. Tables outside a table cell get a
// horizontal scroller: at least as wide as the column, wider (and then
// scrolling) only when their content cannot be narrower. A text block whose
// content cannot be narrower than the column gets one too.
class HtmlFlow : public HtmlBoxItem {
    Q_OBJECT
public:
    // Makes the sideways scroller around a table (a Flickable from the
    // view's QML engine); may return null, then the table is clipped.
    using ScrollerFactory = std::function<QQuickItem *(QQuickItem *parent)>;

    struct Child {
        HtmlBoxItem *box = nullptr;
        QQuickItem *scroller = nullptr; // the table's scroller, if any
        qreal spacingBefore = 0;
    };

    HtmlFlow(bool insideTableCell, ScrollerFactory scrollerFactory, QQuickItem *parent = nullptr);

    bool isInsideTableCell() const { return m_insideTableCell; }
    void addBox(HtmlBoxItem *box, qreal spacingBefore);
    const std::vector<Child> &children() const { return m_children; }
    bool isEmpty() const { return m_children.empty(); }

    qreal layoutToWidth(qreal width) override;
    qreal minIntrinsicWidth() override;
    qreal maxIntrinsicWidth() override;

private:
    void wrapInScroller(Child &child);

    bool m_insideTableCell;
    ScrollerFactory m_scrollerFactory;
    std::vector<Child> m_children;
};
