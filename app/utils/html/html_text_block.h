#pragma once

#include "utils/html/html_box_item.h"
#include "utils/html/html_render_settings.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QTextDocument>
#include <QTextFormat>
#include <memory>
#include <vector>

class HtmlInlineObject;
class HtmlMathObject;
class HtmlObjectHandler;
class QSGImageNode;
class QSGTexture;

// A run of rich text between tables: one text document laid out at the
// block's width and painted at the zoom and the screen's pixel ratio, with
// pictures and formulas as objects inside its lines.
class HtmlTextBlock : public HtmlBoxItem {
    Q_OBJECT
public:
    static constexpr int objectType = QTextFormat::UserObject + 1;
    static constexpr int objectIndexProperty = QTextFormat::UserProperty + 1;

    HtmlTextBlock(std::shared_ptr<const HtmlRenderSettings> settings, QQuickItem *parent = nullptr);
    ~HtmlTextBlock() override;

    const HtmlRenderSettings &settings() const { return *m_settings; }
    QTextDocument *document() const { return m_document.get(); }

    // Takes an object whose replacement character the builder inserted at
    // its position; returns its index (kept in the character's format).
    int addObject(std::unique_ptr<HtmlInlineObject> object);
    HtmlInlineObject *objectAt(int index) const;
    const std::vector<std::unique_ptr<HtmlInlineObject>> &objects() const { return m_objects; }
    // Starts loading pictures and follows the TeX engine; called once built.
    void start();
    void objectChanged(HtmlInlineObject *object, bool sizeMayChange);
    bool isMeasuring() const { return m_measuring; }

    qreal layoutToWidth(qreal width) override;
    qreal minIntrinsicWidth() override;
    qreal maxIntrinsicWidth() override;

    // The text as laid out (objects as U+FFFC), for tests and accessibility.
    QString plainText() const { return m_document->toPlainText(); }
    // Renders the block as it would be painted (tests and benchmarks).
    // The image covers the block and paintOverflow() above and below it.
    QImage renderToImage(qreal scale) const;
    qreal paintOverflow() const;
    // The parts of the block last drawn on screen, one texture each (in the
    // block's coordinates), and the pixels per unit they were drawn at.
    const QList<QRectF> &paintedTiles() const { return m_paintedTiles; }
    qreal paintedScale() const { return m_paintedScale; }
    // What the textures drawn for those parts cover: only their inked pixels.
    const QList<QRectF> &inkedRects() const { return m_inkedRects; }

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // The block with what may be painted above and below it.
    QRectF paintArea() const;
    QImage renderPart(const QRectF &part, qreal scale) const;
    static QList<QRectF> tilesFor(const QRectF &area, qreal scale);
    static void replaceTexture(QSGImageNode *image, QSGTexture *texture);
    void measureIntrinsicWidths();
    void refreshFormulas();
    HtmlInlineObject *pictureAt(QPointF point) const;
    QString linkAt(QPointF point) const;
    bool hasLinks() const;

    std::shared_ptr<const HtmlRenderSettings> m_settings;
    std::unique_ptr<QTextDocument> m_document;
    HtmlObjectHandler *m_handler = nullptr;
    std::vector<std::unique_ptr<HtmlInlineObject>> m_objects;
    std::vector<HtmlMathObject *> m_formulas;
    qreal m_layoutWidth = -1;
    bool m_measuring = false;
    bool m_intrinsicValid = false;
    qreal m_minIntrinsic = 0;
    qreal m_maxIntrinsic = 0;
    bool m_paintDirty = true;
    QList<QRectF> m_paintedTiles;
    QList<QRectF> m_inkedRects;
    qreal m_paintedScale = 0;
    HtmlInlineObject *m_pressed = nullptr;
    QString m_pressedLink;
};
