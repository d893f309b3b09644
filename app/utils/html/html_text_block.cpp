#include "utils/html/html_text_block.h"

#include "utils/html/html_inline_objects.h"
#include "utils/math/tex_rendering_service.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextBlock>
#include <QTextObjectInterface>
#include <algorithm>
#include <cmath>

// Sizes and draws the block's objects for the document layout.
class HtmlObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    HtmlObjectHandler(HtmlTextBlock *block) : QObject(block), m_block(block) {}

    QSizeF intrinsicSize(QTextDocument *document, int, const QTextFormat &format) override
    {
        HtmlInlineObject *object = m_block->objectAt(format.intProperty(HtmlTextBlock::objectIndexProperty));
        if (!object) return {0, 0};
        std::optional<qreal> available;
        if (!m_block->isMeasuring() && document->textWidth() >= 0) available = document->textWidth();
        return object->displaySize(available);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        HtmlInlineObject *object = m_block->objectAt(format.intProperty(HtmlTextBlock::objectIndexProperty));
        if (!object) return;
        object->setPaintedRect(rect);
        const QTransform transform = painter->worldTransform();
        object->paint(painter, rect, std::max(std::abs(transform.m11()), std::abs(transform.m22())));
    }

private:
    HtmlTextBlock *m_block;
};

namespace {

// No texture is made larger than this on a side (the least any graphics
// driver here offers): a larger block is drawn in tiles of at most this.
constexpr int maximumTextureSide = 8192;

// The smallest rectangle holding every pixel that is not fully transparent;
// empty when there is none. Most of a block's paint area is clear (the room
// kept for raised text, the space round a table cell's word, the end of a
// short line), and every clear pixel a texture covers is still blended on
// each frame the window draws.
QRect inkBounds(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < w && qAlpha(row[first]) == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (qAlpha(row[last]) == 0) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The whole pixels a part covers at a scale. A part cut at whole pixels
// comes back from units with a rounding error, which must not add a pixel.
QSize pixelSize(QSizeF part, qreal scale)
{
    auto side = [scale](qreal units) { return std::max(1, int(std::ceil(units * scale - 1e-6))); };
    return QSize(side(part.width()), side(part.height()));
}

} // namespace

HtmlTextBlock::HtmlTextBlock(std::shared_ptr<const HtmlRenderSettings> settings, QQuickItem *parent)
    : HtmlBoxItem(parent), m_settings(std::move(settings)), m_document(std::make_unique<QTextDocument>())
{
    setFlag(ItemHasContents, true);
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    // Words are never broken inside (as in a browser): a table column is at
    // least as wide as its longest word.
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    m_document->setDefaultTextOption(option);
    // The document's layout and the objects' handler are made with the
    // first object, not here: once the layout exists, every piece of text
    // the builder adds is laid out again, and most blocks (a table's cells,
    // an option) hold no object at all.
}

HtmlTextBlock::~HtmlTextBlock()
{
    m_formulas.clear();
    m_objects.clear();
}

int HtmlTextBlock::addObject(std::unique_ptr<HtmlInlineObject> object)
{
    if (!m_handler) {
        m_handler = new HtmlObjectHandler(this);
        m_document->documentLayout()->registerHandler(objectType, m_handler);
    }
    if (auto *formula = qobject_cast<HtmlMathObject *>(object.get())) m_formulas.push_back(formula);
    m_objects.push_back(std::move(object));
    return int(m_objects.size()) - 1;
}

HtmlInlineObject *HtmlTextBlock::objectAt(int index) const
{
    if (index < 0 || index >= int(m_objects.size())) return nullptr;
    return m_objects[size_t(index)].get();
}

void HtmlTextBlock::start()
{
    bool hasPictures = false;
    for (const auto &object : m_objects) {
        if (!qobject_cast<HtmlMathObject *>(object.get())) hasPictures = true;
    }
    if (hasPictures || (m_settings->linkActivated && hasLinks())) setAcceptedMouseButtons(Qt::LeftButton);
    if (!m_formulas.empty()) {
        TexRenderingService &service = TexRenderingService::instance();
        connect(&service, &TexRenderingService::generationChanged, this, &HtmlTextBlock::refreshFormulas);
        connect(&service, &TexRenderingService::readyChanged, this, &HtmlTextBlock::refreshFormulas);
        // Content with math waits for the engine: start it when nobody has.
        if (!service.isReady()) service.prewarm();
    }
    for (const auto &object : m_objects) object->start();
}

void HtmlTextBlock::refreshFormulas()
{
    for (HtmlMathObject *formula : m_formulas) formula->refresh();
}

void HtmlTextBlock::objectChanged(HtmlInlineObject *object, bool sizeMayChange)
{
    if (sizeMayChange) {
        m_document->markContentsDirty(object->documentPosition(), 1);
        m_intrinsicValid = false;
        emit layoutInvalidated();
    }
    m_paintDirty = true;
    update();
}

qreal HtmlTextBlock::layoutToWidth(qreal width)
{
    width = std::max<qreal>(0, width);
    if (!qFuzzyCompare(m_layoutWidth + 1, width + 1)) {
        m_layoutWidth = width;
        m_document->setTextWidth(width);
        m_paintDirty = true;
    }
    const qreal height = m_document->isEmpty() ? 0 : m_document->size().height();
    // A word or formula wider than the column overflows its line: the block
    // is as wide as that line, so that all of it is painted and can be
    // scrolled to (the text itself still wraps at `width`).
    const qreal used = m_document->isEmpty() ? width : std::max(width, std::ceil(m_document->size().width()));
    const QSizeF size(used, height);
    if (QSizeF(this->width(), this->height()) != size) {
        setSize(size);
        m_paintDirty = true;
    }
    if (m_paintDirty) update();
    return height;
}

void HtmlTextBlock::measureIntrinsicWidths()
{
    if (m_intrinsicValid) return;
    m_measuring = true;
    m_document->setTextWidth(0);
    m_minIntrinsic = m_document->idealWidth();
    m_document->setTextWidth(-1);
    m_maxIntrinsic = m_document->idealWidth();
    m_measuring = false;
    // Each width set lays the whole document out again: one not laid out
    // yet stays at the unlimited width it was just measured at.
    if (m_layoutWidth != -1) m_document->setTextWidth(m_layoutWidth);
    m_intrinsicValid = true;
}

qreal HtmlTextBlock::minIntrinsicWidth()
{
    measureIntrinsicWidths();
    return std::ceil(m_minIntrinsic);
}

qreal HtmlTextBlock::maxIntrinsicWidth()
{
    measureIntrinsicWidths();
    return std::ceil(m_maxIntrinsic);
}

qreal HtmlTextBlock::paintOverflow() const
{
    // Raised and lowered text keeps its line box, so it may reach beyond the
    // block's first and last lines.
    return std::ceil(m_settings->textFontSize * 0.75);
}

QRectF HtmlTextBlock::paintArea() const
{
    const qreal overflow = paintOverflow();
    return QRectF(0, -overflow, width(), height() + 2 * overflow);
}

QImage HtmlTextBlock::renderToImage(qreal scale) const { return renderPart(paintArea(), scale); }

QImage HtmlTextBlock::renderPart(const QRectF &part, qreal scale) const
{
    QImage image(pixelSize(part.size(), scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(scale, scale);
    painter.translate(-part.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, m_settings->effectiveTextColor());
    context.clip = part;
    m_document->documentLayout()->draw(&painter, context);
    return image;
}

QList<QRectF> HtmlTextBlock::tilesFor(const QRectF &area, qreal scale)
{
    // Tiles are cut from the area's one pixel grid, each at most the largest
    // texture: a tile edge between pixels (any scale that does not divide the
    // texture side, such as a zoom of 1.5) would draw that tile blurred and
    // laid half a pixel over its neighbour.
    const QSize pixels = pixelSize(area.size(), scale);
    QList<QRectF> tiles;
    for (int y = 0; y < pixels.height(); y += maximumTextureSide) {
        const int h = std::min(maximumTextureSide, pixels.height() - y);
        for (int x = 0; x < pixels.width(); x += maximumTextureSide) {
            const int w = std::min(maximumTextureSide, pixels.width() - x);
            const QPointF at(area.left() + x / scale, area.top() + y / scale);
            // The last tile ends with the area, inside its last pixel.
            tiles << QRectF(at, QPointF(std::min(at.x() + w / scale, area.right()),
                                        std::min(at.y() + h / scale, area.bottom())));
        }
    }
    return tiles;
}

QSGNode *HtmlTextBlock::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0 || !window()) {
        delete oldNode;
        m_paintedTiles.clear();
        m_inkedRects.clear();
        return nullptr;
    }
    // One image node per tile: a block wider (or taller) than the largest
    // texture is drawn at full resolution in tiles, never scaled down. The
    // tiles hang below a transform node because the software renderer places
    // a node added after the first frame by its nearest transform: under a
    // plain node it was drawn at the window's corner.
    auto *node = oldNode ? static_cast<QSGTransformNode *>(oldNode) : new QSGTransformNode;
    const QRectF area = paintArea();
    const qreal scale = window()->effectiveDevicePixelRatio() * m_settings->renderScale;
    const QList<QRectF> tiles = tilesFor(area, scale);
    // A window moved to a screen of another pixel ratio draws again at it.
    if (m_paintDirty || !oldNode || tiles != m_paintedTiles || !qFuzzyCompare(scale, m_paintedScale)) {
        // Each tile is drawn again in the node it had; nodes no tile needs
        // any more are freed, and with them their textures.
        QSGNode *next = node->firstChild();
        QList<QRectF> inked;
        for (const QRectF &tile : tiles) {
            QImage pixels = renderPart(tile, scale);
            // A clear pixel is kept round the ink: a block placed between
            // pixels is sampled across its texels' edges, and a clamped
            // edge would smear the outermost ink outwards.
            const QRect bounds = inkBounds(pixels);
            if (bounds.isEmpty()) continue;
            const QRect ink = bounds.adjusted(-1, -1, 1, 1) & pixels.rect();
            auto *image = static_cast<QSGImageNode *>(next);
            const bool made = !image;
            if (image) {
                next = next->nextSibling();
            } else {
                image = window()->createImageNode();
                image->setFiltering(QSGTexture::Linear);
                image->setFlag(QSGNode::OwnedByParent, true);
            }
            // Whole pixels are cut away, so each one left keeps its place.
            if (ink != pixels.rect()) pixels = pixels.copy(ink);
            // Small pieces (a table cell's word, an option) share the
            // window's atlas, so that neighbours draw in one call.
            replaceTexture(image, window()->createTextureFromImage(pixels, QQuickWindow::TextureCanUseAtlas));
            const QRectF drawn(tile.left() + ink.left() / scale, tile.top() + ink.top() / scale,
                               ink.width() / scale, ink.height() / scale);
            image->setRect(drawn);
            // Put in the tree only once it has its texture: the software
            // renderer reads a node's picture as soon as it arrives, and a
            // block that was clear may get ink long after its first frame.
            if (made) node->appendChildNode(image);
            inked << drawn;
        }
        while (next) {
            QSGNode *unused = next;
            next = next->nextSibling();
            delete unused;
        }
        m_paintedTiles = tiles;
        m_inkedRects = inked;
        m_paintedScale = scale;
        m_paintDirty = false;
    }
    return node;
}

void HtmlTextBlock::replaceTexture(QSGImageNode *image, QSGTexture *texture)
{
    // Not every renderer's image node frees the texture it owned when given
    // another one: the old one is freed here, after the node let go of it.
    QSGTexture *old = image->texture();
    image->setOwnsTexture(false);
    image->setTexture(texture);
    image->setOwnsTexture(true);
    delete old;
}

void HtmlTextBlock::itemChange(ItemChange change, const ItemChangeData &value)
{
    HtmlBoxItem::itemChange(change, value);
    // The window tells of a new pixel ratio but asks for no new frame of us.
    if (change == ItemDevicePixelRatioHasChanged) update();
}

HtmlInlineObject *HtmlTextBlock::pictureAt(QPointF point) const
{
    for (const auto &object : m_objects) {
        if (object->activationUrl().isEmpty()) continue;
        if (object->paintedRect().contains(point)) return object.get();
    }
    return nullptr;
}

bool HtmlTextBlock::hasLinks() const
{
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) return true;
    return false;
}

QString HtmlTextBlock::linkAt(QPointF point) const
{
    if (!m_settings->linkActivated) return {};
    return m_document->documentLayout()->anchorAt(point);
}

void HtmlTextBlock::mousePressEvent(QMouseEvent *event)
{
    m_pressed = pictureAt(event->position());
    m_pressedLink = m_pressed ? QString() : linkAt(event->position());
    if (!m_pressed && m_pressedLink.isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

void HtmlTextBlock::mouseReleaseEvent(QMouseEvent *event)
{
    HtmlInlineObject *pressed = m_pressed;
    const QString link = std::exchange(m_pressedLink, QString());
    m_pressed = nullptr;
    if (pressed && pictureAt(event->position()) == pressed && m_settings->imageActivated)
        m_settings->imageActivated(pressed->activationUrl());
    else if (!link.isEmpty() && linkAt(event->position()) == link)
        m_settings->linkActivated(link);
}

void HtmlTextBlock::mouseUngrabEvent()
{
    m_pressed = nullptr;
    m_pressedLink.clear();
}

#include "html_text_block.moc"

#include "moc_html_text_block.cpp"
