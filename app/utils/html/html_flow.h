#pragma once

#include "utils/html/html_box_item.h"

#include <functional>
#include <vector>

class HtmlTableBlock;

// A column of text blocks and tables. A table is at least as wide as the
// column, wider only when its content cannot be narrower; outside a table
// cell, a table or a text block wider than the column gets a horizontal
// scroller.
class HtmlFlow : public HtmlBoxItem {
    Q_OBJECT
public:
    // Makes the sideways scroller around a table (a Flickable from the
    // view's QML engine); may return null, then the table is clipped.
    using ScrollerFactory = std::function<QQuickItem *(QQuickItem *parent)>;

    struct Child {
        HtmlBoxItem *box = nullptr;
        QQuickItem *scroller = nullptr; // made once the box is wider than the column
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
