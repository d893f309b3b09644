#pragma once

#include "utils/html/my_widget_image_factory.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class HtmlNode;
class QPainter;
class QQuickWindow;

// An element drawn as a picture in the line instead of as HTML (the symbols
// of test instructions): its size in the line and its painter.
struct HtmlInlineDrawing {
    QSizeF size;
    std::function<void(QPainter *painter, const QRectF &rect)> paint;
};
using HtmlInlineDrawingBuilder = std::function<std::optional<HtmlInlineDrawing>(const HtmlNode &element)>;

// What one build of a question's content shares between its blocks.
struct HtmlRenderSettings {
    bool isLight = true;
    double fontSize = 16;     // the view's base size (formulas are sized from it)
    double textFontSize = 16; // the text's size (x 1.2 for a content font family)
    std::optional<QString> fontFamily;
    int fontWeight = 0; // 0: the default weight
    QColor textColor;
    // Links in this colour at weight 600; invalid: as the text, underlined.
    QColor linkColor;
    bool inlineImages = false;
    double renderScale = 1; // the zoom: blocks paint at this many times their size
    MyWidgetImageFactory factory{false};
    // A tap on a picture (its address).
    std::function<void(const QString &url)> imageActivated;
    // A link of the text was tapped (its address as written).
    std::function<void(const QString &href)> linkActivated;
    // The window the content shows in, for the device pixel ratio and the
    // width that bounds picture decoding; may be null.
    std::function<QQuickWindow *()> window;
    // Elements the view draws itself; none: every element is HTML.
    HtmlInlineDrawingBuilder inlineDrawing;

    QColor mathColor() const { return isLight ? QColor(Qt::black) : QColor(Qt::white); }
    QColor effectiveTextColor() const
    {
        if (textColor.isValid()) return textColor;
        return isLight ? QColor(Qt::black) : QColor(Qt::white);
    }
};
