#pragma once

#include "utils/images/image_decoding.h"
#include "utils/html/html_render_settings.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>

class HtmlTextBlock;
class QPainter;
class QSvgRenderer;

// Something drawn inside a line of text: a picture or a formula. Its size
// may change when its content arrives; the block then lays out again.
class HtmlInlineObject : public QObject {
    Q_OBJECT
public:
    HtmlInlineObject(HtmlTextBlock *block, int documentPosition);
    ~HtmlInlineObject() override;

    int documentPosition() const { return m_position; }
    // The size in the line; `availableWidth` is none while the block measures
    // its intrinsic widths (nothing is shrunk to fit then).
    virtual QSizeF displaySize(std::optional<qreal> availableWidth) const = 0;
    virtual void paint(QPainter *painter, const QRectF &rect, qreal deviceScale) = 0;
    // The address a tap on it opens (pictures), else empty.
    virtual QString activationUrl() const { return {}; }
    virtual void start() {}

    QRectF paintedRect() const { return m_paintedRect; }
    void setPaintedRect(const QRectF &rect) { m_paintedRect = rect; }

protected:
    HtmlTextBlock *block() const { return m_block; }
    void changed(bool sizeMayChange);

private:
    HtmlTextBlock *m_block;
    int m_position;
    QRectF m_paintedRect;
};

// An <img>: loaded through the question-picture cache, decoded at the size
// it can be drawn at, inverted in the dark theme.
class HtmlImageObject : public HtmlInlineObject {
    Q_OBJECT
public:
    enum class State { loading, ready, failed };

    struct Sizing {
        std::optional<qreal> width;  // CSS pixels, from the attribute or the style
        std::optional<qreal> height;
        std::optional<qreal> widthPercent; // of the available width
    };

    HtmlImageObject(HtmlTextBlock *block, int documentPosition, QString url, QString alt, Sizing sizing);

    QSizeF displaySize(std::optional<qreal> availableWidth) const override;
    void paint(QPainter *painter, const QRectF &rect, qreal deviceScale) override;
    // Only a shown picture opens the zoom view: one still loading or one that
    // failed has nothing to zoom.
    QString activationUrl() const override { return m_state == State::ready ? m_url : QString(); }
    void start() override;

    State state() const { return m_state; }
    QSize intrinsicSize() const { return m_intrinsic; }
    QImage picture() const { return m_picture; }

private:
    void finish(const QImage &picture, QSize intrinsic);
    void fail();

    QString m_url;
    QString m_alt;
    Sizing m_sizing;
    State m_state = State::loading;
    double m_progress = 0;
    QImage m_picture;
    QSize m_intrinsic;
};

// A math span: hidden until the TeX engine has started, then the formula as
// an SVG picture in the text colour, or its text when the engine failed or
// is being reloaded.
class HtmlMathObject : public HtmlInlineObject {
    Q_OBJECT
public:
    enum class State { hidden, pending, formula, fallback };

    HtmlMathObject(HtmlTextBlock *block, int documentPosition, QString spanText, QString texSource);
    ~HtmlMathObject() override;

    QSizeF displaySize(std::optional<qreal> availableWidth) const override;
    void paint(QPainter *painter, const QRectF &rect, qreal deviceScale) override;
    void start() override { refresh(); }

    // Follows the engine: not started, a new generation, or started.
    void refresh();

    State state() const { return m_state; }
    QString spanText() const { return m_spanText; }
    QString texSource() const { return m_texSource; }

private:
    void setState(State state);
    void showSvg(const QString &svg);

    QString m_spanText;
    QString m_texSource;
    State m_state = State::hidden;
    QObject *m_request = nullptr; // destroyed to cancel the engine request
    std::unique_ptr<QSvgRenderer> m_svg;
    QSizeF m_svgSize;
    QImage m_raster;
    qreal m_rasterScale = 0;
};

// An element the view draws itself (HtmlRenderSettings::inlineDrawing).
class HtmlDrawingObject : public HtmlInlineObject {
    Q_OBJECT
public:
    HtmlDrawingObject(HtmlTextBlock *block, int documentPosition, HtmlInlineDrawing drawing)
        : HtmlInlineObject(block, documentPosition), m_drawing(std::move(drawing))
    {
    }
    QSizeF displaySize(std::optional<qreal>) const override { return m_drawing.size; }
    void paint(QPainter *painter, const QRectF &rect, qreal) override
    {
        if (m_drawing.paint) m_drawing.paint(painter, rect);
    }

private:
    HtmlInlineDrawing m_drawing;
};
