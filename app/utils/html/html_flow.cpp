#include "utils/html/html_flow.h"

#include "utils/html/html_table_block.h"
#include "utils/html/html_text_block.h"

#include <QQmlProperty>
#include <cmath>

HtmlFlow::HtmlFlow(bool insideTableCell, ScrollerFactory scrollerFactory, QQuickItem *parent)
    : HtmlBoxItem(parent), m_insideTableCell(insideTableCell), m_scrollerFactory(std::move(scrollerFactory))
{
}

void HtmlFlow::addBox(HtmlBoxItem *box, qreal spacingBefore)
{
    Child child;
    child.box = box;
    box->setParent(this); // owned with the column, not only shown in it
    child.spacingBefore = m_children.empty() ? 0 : spacingBefore;
    box->setParentItem(this);
    connect(box, &HtmlBoxItem::layoutInvalidated, this, &HtmlBoxItem::layoutInvalidated);
    m_children.push_back(child);
}

void HtmlFlow::wrapInScroller(Child &child)
{
    child.scroller = m_scrollerFactory ? m_scrollerFactory(this) : nullptr;
    if (!child.scroller) {
        child.scroller = new QQuickItem(this);
        child.scroller->setClip(true);
    }
    QQuickItem *content = child.scroller->property("contentItem").value<QQuickItem *>();
    child.box->setParentItem(content ? content : child.scroller);
}

qreal HtmlFlow::layoutToWidth(qreal width)
{
    qreal y = 0;
    for (Child &child : m_children) {
        y += child.spacingBefore;
        const qreal height = child.box->layoutToWidth(width);
        // A table wider than the column, or a text with a line wider than it
        // (a long formula, an unbroken word), gets a scroller of its own, so
        // that nothing is cut off out of reach. Made only then: most tables
        // fit, and a scroller is a QML item of its own to make.
        if (!child.scroller && !m_insideTableCell
            && (qobject_cast<HtmlTextBlock *>(child.box) || qobject_cast<HtmlTableBlock *>(child.box))
            && child.box->width() > width + 0.5)
            wrapInScroller(child);
        qreal below = 0;
        if (child.scroller) {
            // Content that scrolls shows its scroll bar under its last line.
            if (child.box->width() > width + 0.5) below = child.scroller->property("barSpace").toReal();
            child.box->setPosition(QPointF(0, 0));
            child.scroller->setPosition(QPointF(0, y));
            child.scroller->setSize(QSizeF(width, height + below));
            child.scroller->setProperty("contentWidth", child.box->width());
            child.scroller->setProperty("contentHeight", height);
        } else {
            child.box->setPosition(QPointF(0, y));
        }
        y += height + below;
    }
    setSize(QSizeF(width, y));
    return y;
}

qreal HtmlFlow::minIntrinsicWidth()
{
    qreal result = 0;
    for (const Child &child : m_children) result = std::max(result, child.box->minIntrinsicWidth());
    return result;
}

qreal HtmlFlow::maxIntrinsicWidth()
{
    qreal result = 0;
    for (const Child &child : m_children) result = std::max(result, child.box->maxIntrinsicWidth());
    return result;
}

#include "moc_html_flow.cpp"
