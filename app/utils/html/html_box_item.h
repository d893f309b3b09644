#pragma once

#include <QQuickItem>

// A piece of laid-out question content: a text block, a table or a column
// of them. Laid out top-down by width; tells its parent when its size may
// have changed (a picture or a formula arrived).
class HtmlBoxItem : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;

    // Lays the box out at `width` (which it may exceed, for a table whose
    // content cannot be narrower) and sizes the item; returns the height.
    virtual qreal layoutToWidth(qreal width) = 0;
    // The narrowest the content can be (its widest unbreakable piece) and
    // its width without any wrapping.
    virtual qreal minIntrinsicWidth() = 0;
    virtual qreal maxIntrinsicWidth() = 0;

signals:
    void layoutInvalidated();
};
