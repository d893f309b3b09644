/*
 * Paints the black stage and the glows behind the seal, with the burst optionally prepared as a
 * bake. Property setters store a value and ask for a repaint; changes of layout, window or pixel
 * ratio are gathered into one delayed measure(), which finds the seal's centre and span and picks
 * the bake. The bake for the coming frame is chosen in the setters and in measure(), and paint()
 * only reads it. No bake is made before a first frame has been swapped or after the burst has
 * ended.
 */
#include "splash/splash_stage.h"

#include <QPainter>
#include <QQuickWindow>
#include <QTimer>
#include <cmath>

SplashStage::SplashStage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Opaque painting is a promise to cover the whole item, which the black fill in paint() keeps.
    setOpaquePainting(true);
    setFlag(ItemHasContents, false);
}

// Dawn and day need both opacity and scale above 0, since a glow of no size shows nothing.
bool SplashStage::lit() const
{
    return (m_dawnOpacity > 0 && m_dawnScale > 0) || (m_dayOpacity > 0 && m_dayScale > 0) || m_burst > 0
           || m_vignette > 0;
}

void SplashStage::repaint()
{
    splash_paint::repaintOnceLit(*this, [this] { return lit(); });
}

void SplashStage::watchFrames()
{
    // The old watch is cut first because a scene change can bring another window. The first swap
    // ends the watch and measures again, as bakeFor() gives nothing until then.
    disconnect(m_frameWatch);
    if (m_frameShown || !window()) return;
    // The frame may be swapped on the render thread; this runs on the stage's.
    m_frameWatch = connect(window(), &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_frameWatch);
        m_frameShown = true;
        measure();
    });
}

void SplashStage::setSealItem(QQuickItem *item)
{
    if (m_seal == item) return;
    // Connections to the former seal and its boxes must go, or their moves would keep causing
    // measurements.
    for (const auto &c : m_layoutWatch) disconnect(c);
    m_layoutWatch.clear();
    m_seal = item;
    // Layout settles over a few passes after the metrics changed: a move or
    // resize of the seal or of a box holding it calls for a new measurement
    // (layout changes only; the animation's ticks move nothing here).
    for (QQuickItem *box = item; box && box != this; box = box->parentItem()) {
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged, &QQuickItem::scaleChanged})
            m_layoutWatch.append(connect(box, signal, this, &SplashStage::scheduleMeasure));
    }
    emit sealItemChanged();
    scheduleMeasure();
}

void SplashStage::setGlow(double &field, double v)
{
    if (field == v) return;
    field = v;
    emit glowChanged();
    repaint();
}

void SplashStage::setBurst(double v)
{
    if (m_burst == v) return;
    m_burst = v;
    // Chosen before the repaint request, so the frame drawn with this burst value has the matching
    // bake.
    m_frameBake = currentBake();
    emit glowChanged();
    repaint();
}

void SplashStage::setBakeBurst(bool on)
{
    if (m_bakeBurst == on) return;
    m_bakeBurst = on;
    emit glowChanged();
    metricsMayHaveChanged();
}

void SplashStage::setReduceMotion(bool on)
{
    if (m_reduceMotion == on) return;
    m_reduceMotion = on;
    emit glowChanged();
    metricsMayHaveChanged();
}

void SplashStage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    metricsMayHaveChanged();
}

void SplashStage::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange) watchFrames();
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) metricsMayHaveChanged();
}

void SplashStage::metricsMayHaveChanged()
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 0;
    const QSizeF size(width(), height());
    // Repeated notices with the same size, ratio and permission end here. Without a window the
    // ratio is 0, so joining one counts as a change.
    if (size == m_metricsSize && ratio == m_metricsRatio && bakeAllowed() == m_metricsAllowed) return;
    m_metricsSize = size;
    m_metricsRatio = ratio;
    m_metricsAllowed = bakeAllowed();
    scheduleMeasure();
}

void SplashStage::scheduleMeasure()
{
    // After the current frame: layout and paint have settled by then.
    if (m_measureScheduled) return;
    m_measureScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_measureScheduled = false;
        measure();
    });
}

// Maps the origin and both unit axes to the scene. Any scale or rotation fails: at a scale of 2
// the x axis maps to (2, 0), not (1, 0). The offset is written only on success.
bool SplashStage::translationOnly(QPointF *offset) const
{
    const QPointF o = mapToScene(QPointF(0, 0));
    const QPointF x = mapToScene(QPointF(1, 0)) - o, y = mapToScene(QPointF(0, 1)) - o;
    if (std::abs(x.x() - 1) > 1e-9 || std::abs(x.y()) > 1e-9 || std::abs(y.x()) > 1e-9 || std::abs(y.y() - 1) > 1e-9)
        return false;
    if (offset) *offset = o;
    return true;
}

void SplashStage::measure()
{
    if (!m_seal || !window() || width() <= 0 || height() <= 0) return;
    const double w = m_seal->width(), h = m_seal->height();
    if (w <= 0 || h <= 0) return;
    // The seal's visual centre lies 4.9 % of its width above its box's middle.
    const QPointF centre = mapFromScene(m_seal->mapToScene(QPointF(w / 2, h / 2 - 0.049 * w)));
    const QPointF edge = mapFromScene(m_seal->mapToScene(QPointF(0, h / 2 - 0.049 * w)));
    // Twice the distance from centre to left edge, in stage coordinates, so scaling is included: a
    // seal 200 wide shown at scale 0.5 gives 2 * 50 = 100.
    const double span = 2 * (centre.x() - edge.x());
    auto bake = bakeFor(centre, span);
    // Stopping on an unchanged result avoids a signal and a repaint after each layout pass.
    if (m_centre == centre && m_span == span && bake == m_bake) return;
    m_centre = centre;
    m_span = span;
    m_bake = std::move(bake);
    m_frameBake = currentBake();
    emit measuredChanged();
    repaint();
}

std::shared_ptr<BurstBake> SplashStage::bakeFor(QPointF centre, double span)
{
    if (!bakeAllowed() || m_burstDone || !m_frameShown) return nullptr;
    QPointF offset;
    if (!translationOnly(&offset) || m_metricsRatio <= 0) return nullptr;
    // The present bake is kept while centre, span and pixel ratio match and the stage sits on
    // whole device pixels; otherwise a new one is made.
    if (m_bake && m_bake->matches(centre, span, m_metricsRatio) && BurstBake::onWholePixels(offset, m_metricsRatio))
        return m_bake;
    auto bake = BurstBake::bake(offset, QSizeF(width(), height()), centre, m_metricsRatio, span);
    if (bake) ++m_bakesMade;
    return bake;
}

// The burst must have been above 0 before a 0 counts as its end. For the values 0, 0.4, 0 the
// first keeps the bake, the second marks the burst as seen and the third drops the bake for good.
std::shared_ptr<BurstBake> SplashStage::currentBake()
{
    if (m_burst > 0) {
        m_burstSeen = true;
    } else if (m_burstSeen) {
        // The burst has risen and ended: the bake is never needed again.
        m_burstDone = true;
        m_bake.reset();
        return nullptr;
    }
    if (!m_bake) return nullptr;
    if (m_burst <= 0 || !window()) return m_bake;
    QPointF offset;
    if (translationOnly(&offset) && BurstBake::onWholePixels(offset, m_bake->pixelRatio)) return m_bake;
    // The stage has moved off the pixels the bake needs: this frame goes without it and a new
    // measurement is queued.
    scheduleMeasure();
    return nullptr;
}

void SplashStage::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::black);
    GlowPainter next;
    // The painter gets a full copy of the current values, so nothing from the previous frame
    // remains in it.
    next.centre = m_centre;
    next.dawnOpacity = m_dawnOpacity;
    next.dawnScale = m_dawnScale;
    next.dayOpacity = m_dayOpacity;
    next.dayScale = m_dayScale;
    next.vignette = m_vignette;
    next.burst = m_burst;
    next.span = m_span;
    next.bake = m_frameBake;
    m_painter = next;
    painter->setRenderHint(QPainter::Antialiasing);
    m_painter.paint(*painter, QSizeF(width(), height()));
}

#include "moc_splash_stage.cpp"
