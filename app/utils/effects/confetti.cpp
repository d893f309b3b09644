/*
 * Plays short confetti effects in a layer laid over a window's content. burst and celebrate each
 * pass _show a factory for the pieces, a duration and a gravity, and _show creates, sizes and
 * starts a ConfettiLayer. The layer calls the factory once, when it first has a real size, then
 * repaints as its animation moves progress from 0 to 1. Pieces never change after that: paint
 * works out each position afresh through poseAt. When the animation finishes the layer deletes
 * itself, so callers must not keep a plain pointer to it.
 */
#include "utils/effects/confetti.h"

#include "utils/theme/theme_settings.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
double unit(QRandomGenerator &random) { return random.generateDouble(); }
} // namespace

const QList<QColor> &ConfettiOverlay::colors()
{
    // Both particle makers draw an index below 6, so the list must keep at least six entries, and
    // further ones would not be picked until those bounds change.
    static const QList<QColor> list{QColor(0x00, 0x66, 0xEB), QColor(0x22, 0xC5, 0x5E), QColor(0xF5, 0x9E, 0x0B),
                                    QColor(0xEC, 0x48, 0x99), QColor(0x8B, 0x5C, 0xF6), QColor(0x14, 0xB8, 0xA6)};
    return list;
}

// Sends 18 pieces from the centre of rect in all directions at 200 to 420 pixels per second. With
// a seeded generator the pieces depend on the order of the draws, so moving a line that draws
// changes them.
QList<ConfettiParticle> ConfettiOverlay::burstParticles(const QRectF &rect, QRandomGenerator &random)
{
    QList<ConfettiParticle> list;
    const QPointF centre = rect.center();
    for (int i = 0; i < 18; ++i) {
        ConfettiParticle p;
        p.origin = centre;
        const double angle = unit(random) * 2 * pi;
        const double speed = 200 + unit(random) * 220;
        p.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
        p.color = colors().at(int(random.bounded(6)));
        p.size = 4 + unit(random) * 3;
        p.rotation = unit(random) * pi;
        p.spin = (unit(random) - 0.5) * 12;
        p.round = random.bounded(2) == 1;
        list.append(p);
    }
    return list;
}

QList<ConfettiParticle> ConfettiOverlay::cannonParticles(QSizeF size, QRandomGenerator &random)
{
    QList<ConfettiParticle> list;
    // The cannons stand on the bottom edge, 6% in from each side: at x 60 and 940 for a width of
    // 1000.
    const QPointF cannons[] = {QPointF(0.06 * size.width(), size.height()), QPointF(0.94 * size.width(), size.height())};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 45; ++i) {
            ConfettiParticle p;
            p.origin = cannons[side];
            const double a = unit(random) * pi / 4;
            // y grows downward, so negative angles point up. The left cannon fires between -75 and
            // -30 degrees, up and to the right; the right one mirrors it between -105 and -150
            // degrees.
            const double angle = side == 0 ? a - 5 * pi / 12 : -7 * pi / 12 - a;
            const double speed = 900 + unit(random) * 700;
            p.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
            p.color = colors().at(int(random.bounded(6)));
            p.size = 6 + unit(random) * 6;
            p.rotation = unit(random) * pi;
            p.spin = (unit(random) - 0.5) * 10;
            p.round = random.bounded(4) == 0;
            list.append(p);
        }
    }
    return list;
}

// Depends only on its arguments, so frames can be skipped without drift. A piece at y 300 with
// vertical speed -400 and gravity 900 is at 300 - 180 + 91.125 = 211.125 after 0.45 seconds.
std::optional<ConfettiPose> ConfettiOverlay::poseAt(const ConfettiParticle &p, double t, double durationSeconds,
                                                    double gravity, QSizeF layerSize)
{
    const double s = t * durationSeconds;
    const double y = p.origin.y() + p.velocity.y() * s + 0.5 * gravity * s * s;
    // There is no such test for the top edge, since gravity brings those pieces back. The 40
    // pixels leave room for the largest piece, which reaches about 12 pixels from its centre.
    if (y > layerSize.height() + 40) return std::nullopt;
    const double x = p.origin.x() + p.velocity.x() * s;
    if (x < -40 || x > layerSize.width() + 40) return std::nullopt;
    // Opaque for the first three quarters, then a straight fade: t = 0.9 gives 1 - 0.15 / 0.25 =
    // 0.4.
    const double opacity = t < 0.75 ? 1.0 : std::clamp(1.0 - (t - 0.75) / 0.25, 0.0, 1.0);
    return ConfettiPose{QPointF(x, y), p.rotation + p.spin * s, opacity};
}

ConfettiLayer *ConfettiOverlay::burst(const QQuickItem *context, const QRectF &rect)
{
    return _show(
        context, [rect](QSizeF, QRandomGenerator &random) { return burstParticles(rect, random); }, burstMs,
        burstGravity);
}

ConfettiLayer *ConfettiOverlay::celebrate(const QQuickItem *context)
{
    return _show(
        context, [](QSizeF size, QRandomGenerator &random) { return cannonParticles(size, random); }, celebrateMs,
        celebrateGravity);
}

ConfettiLayer *ConfettiOverlay::_show(const QQuickItem *context, Factory factory, int durationMs, double gravity)
{
    if (!context) return nullptr;
    if (ThemeSettings::instance().reduceMotion()) return nullptr;
    QQuickWindow *window = context->window();
    if (!window) return nullptr;
    // Above every route: the top of the window's own item tree.
    QQuickItem *overlay = window->contentItem();
    auto *layer = new ConfettiLayer(std::move(factory), durationMs, gravity, overlay);
    layer->setZ(1e6);
    // This first sizing reaches geometryChange and makes the pieces, so it comes before the
    // animation starts.
    layer->setSize(overlay->size());
    // The layer is the context object of both connections, so they end when it is deleted.
    QObject::connect(overlay, &QQuickItem::widthChanged, layer, [layer, overlay] { layer->setWidth(overlay->width()); });
    QObject::connect(overlay, &QQuickItem::heightChanged, layer, [layer, overlay] { layer->setHeight(overlay->height()); });
    layer->animation()->start();
    return layer;
}

// Sets the animation up but does not start it; _show does that once the layer has its size.
ConfettiLayer::ConfettiLayer(ConfettiOverlay::Factory factory, int durationMs, double gravity, QQuickItem *parent)
    : QQuickPaintedItem(parent), m_factory(std::move(factory)), m_durationMs(durationMs), m_gravity(gravity),
      m_random(QRandomGenerator::securelySeeded()), m_animation(new QVariantAnimation(this))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    setEnabled(false); // never in the way of taps below
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setProgress(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, &ConfettiLayer::remove);
}

void ConfettiLayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // An empty size is waited out, because the cannons are placed by the layer's size. Later
    // resizes keep the pieces and only move the limits at which they vanish.
    if (!m_made && newGeometry.width() > 0 && newGeometry.height() > 0) {
        m_made = true;
        m_particles = m_factory(newGeometry.size(), m_random);
    }
}

void ConfettiLayer::setProgress(double t)
{
    if (t == m_progress) return;
    m_progress = t;
    update();
}

void ConfettiLayer::remove()
{
    if (m_removed) return;
    m_removed = true;
    emit removed();
    setVisible(false);
    // Deleted later because this runs inside the finished signal of the animation, which is a
    // child of the layer and would be destroyed while still emitting.
    deleteLater();
}

void ConfettiLayer::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const double seconds = m_durationMs / 1000.0;
    for (const ConfettiParticle &p : m_particles) {
        const std::optional<ConfettiPose> pose = ConfettiOverlay::poseAt(p, m_progress, seconds, m_gravity, size());
        if (!pose) continue;
        QColor fill = p.color;
        fill.setAlphaF(pose->opacity);
        // Each piece shifts and turns the painter, so the state is restored before the next one.
        painter->save();
        painter->translate(pose->position);
        // The pose is in radians and QPainter turns in degrees.
        painter->rotate(pose->angle * 180.0 / 3.14159265358979323846);
        painter->setBrush(fill);
        if (p.round) painter->drawEllipse(QPointF(0, 0), p.size / 2, p.size / 2);
        else painter->drawRoundedRect(QRectF(-p.size / 2, -0.9 * p.size, p.size, 1.8 * p.size), 1.5, 1.5);
        painter->restore();
    }
}

#include "moc_confetti.cpp"
