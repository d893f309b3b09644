/*
 * Turns the focus, mode and spoke inputs into a camera and paints the map through it. Changes of
 * focus or mode queue a retarget(), which tweens from the camera now shown to the one cameraFor()
 * asks for; the tween's progress moves m_camera, emits cameraMoved and repaints. paint(), focusX()
 * and focusY() build their projection from that same m_camera, so whatever QML lays at the focus
 * stays on the painted glow while the map moves.
 */
#include "screens/onboarding/india_map_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <algorithm>

IndiaMapCanvas::IndiaMapCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The animation carries a plain progress from 0 to 1; the easing is already in that number
    // when lerp() receives it.
    m_animation.setDuration(cameraMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_camera = india_map::lerp(m_from, m_target, value.toDouble());
        emit cameraMoved();
        update();
    });
    // Lands exactly on the target, free of rounding in lerp(). animating shares the cameraMoved
    // signal, so this emit also tells its bindings that the run has ended.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_camera = m_target;
        emit cameraMoved();
        update();
    });
    connect(this, &IndiaMapCanvas::coloursChanged, this, [this] { update(); });
}

// Several inputs change together (focus and mode): one retarget after them.
#define ZV_MAP_SETTER(field, value)        \
    if (field == value) return;            \
    field = value;                         \
    emit inputsChanged();                  \
    if (!m_retargetQueued) {               \
        m_retargetQueued = true;           \
        QTimer::singleShot(0, this, [this] { m_retargetQueued = false; retarget(); }); \
    }

// Setting latitude, longitude and focus in one handler queues a single retarget(), which runs once
// control is back in the event loop and sees all three new values. Retargeting inside each setter
// would aim the camera at a mix of old and new coordinates.
void IndiaMapCanvas::setHasFocus(bool value) { ZV_MAP_SETTER(m_hasFocus, value) }
void IndiaMapCanvas::setFocusLatitude(double value) { ZV_MAP_SETTER(m_latitude, value) }
void IndiaMapCanvas::setFocusLongitude(double value) { ZV_MAP_SETTER(m_longitude, value) }
void IndiaMapCanvas::setDistrictMode(bool value) { ZV_MAP_SETTER(m_districtMode, value) }
#undef ZV_MAP_SETTER

void IndiaMapCanvas::setSpokeCount(int value)
{
    // peerOffset() knows three places, so 5 becomes 3. Clamping before the comparison means that a
    // 5 after a 3 signals nothing.
    value = std::clamp(value, 0, 3);
    if (value == m_spokes) return;
    m_spokes = value;
    emit inputsChanged();
    update();
}

// The initial QML properties are set by now, so the first camera already uses them. A retarget()
// their setters queued runs later, finds the same target and merely repaints.
void IndiaMapCanvas::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    retarget();
}

void IndiaMapCanvas::retarget()
{
    const std::optional<LatLng> focus = m_hasFocus ? std::optional<LatLng>(LatLng{m_latitude, m_longitude}) : std::nullopt;
    const india_map::Camera wanted = india_map::cameraFor(focus, m_districtMode);
    if (!m_shown) {
        // The first camera is shown at once.
        m_shown = true;
        m_camera = m_target = wanted;
        emit cameraMoved();
        update();
        return;
    }
    // Happens, for example, when the district mode changes without a focus: the camera stays at
    // home, so there is nothing to tween.
    if (wanted == m_target) {
        update();
        return;
    }
    // start() does nothing on a running animation, hence the stop() first. The new run begins at
    // the camera shown at this moment, so a change of focus in mid-flight doesn't make the map
    // jump.
    m_animation.stop();
    m_from = m_camera;
    m_target = wanted;
    m_animation.start();
    // Emitted after start(), so that animating reads true.
    emit cameraMoved();
}

india_map::Projection IndiaMapCanvas::projection() const
{
    return india_map::Projection(QSizeF(width(), height()), m_camera);
}

double IndiaMapCanvas::focusX() const { return projection().toScreen(m_latitude, m_longitude).x(); }
double IndiaMapCanvas::focusY() const { return projection().toScreen(m_latitude, m_longitude).y(); }

// The projection depends on the item's size, so focusX and focusY shift on a resize even though
// the camera stays put.
void IndiaMapCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    emit cameraMoved();
    update();
}

void IndiaMapCanvas::paint(QPainter *painter)
{
    const india_map::Projection map = projection();
    const india_map::Outline &shape = india_map::outline();
    const bool dim = !m_hasFocus;
    const double f = dim ? 0.6 : 1.0;
    painter->setRenderHint(QPainter::Antialiasing);

    auto withAlpha = [](QColor colour, double alpha) {
        colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
        return colour;
    };
    // The accent at 10 % laid over the background.
    QColor fill(qRound(m_background.red() * 0.9 + m_accent.red() * 0.1), qRound(m_background.green() * 0.9 + m_accent.green() * 0.1),
                qRound(m_background.blue() * 0.9 + m_accent.blue() * 0.1));
    fill.setAlphaF(dim ? 0.6 : 1.0);

    QPolygonF border;
    // The outline stores (longitude, latitude) while toScreen() takes the latitude first, hence y
    // before x.
    for (const QPointF &p : shape.border) border << map.toScreen(p.y(), p.x());
    if (!border.isEmpty()) {
        QPainterPath path;
        path.addPolygon(border);
        path.closeSubpath();
        painter->fillPath(path, fill);
        QPen pen(withAlpha(m_accent, 0.28 * f), 1);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(path, pen);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(m_accent, 0.3 * f));
    // 0.12 of a degree in pixels, held between 1.5 and 3: a scale of 20 gives 2.4, a scale of 10
    // gives 1.5.
    const double islandRadius = std::clamp(map.scale() * 0.12, 1.5, 3.0);
    for (const QPointF &p : shape.islands) painter->drawEllipse(map.toScreen(p.y(), p.x()), islandRadius, islandRadius);

    if (!m_hasFocus) return;
    const QPointF focus = map.toScreen(m_latitude, m_longitude);
    // The gradient reaches zero alpha at the radius of the ellipse below, so the glow has no
    // visible edge. Change both 64s together.
    QRadialGradient glow(focus, 64);
    glow.setColorAt(0, withAlpha(m_accent, 0.55));
    glow.setColorAt(1, withAlpha(m_accent, 0));
    painter->setBrush(glow);
    painter->drawEllipse(focus, 64, 64);

    if (!m_districtMode) return;
    painter->setBrush(withAlpha(m_accent, 0.7));
    for (int i = 0; i < m_spokes; ++i)
        for (const QPointF &dot : india_map::dottedLine(focus, focus + india_map::peerOffset(i)))
            painter->drawEllipse(dot, 0.8, 0.8);
    // Drawn after the spokes. The background disc under the smaller accent disc leaves a ring 1.5
    // px wide around the hub.
    painter->setBrush(m_background);
    painter->drawEllipse(focus, 6, 6);
    painter->setBrush(m_accent);
    painter->drawEllipse(focus, 4.5, 4.5);
}

#include "moc_india_map_canvas.cpp"
