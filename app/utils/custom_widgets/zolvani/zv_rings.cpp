/*
 * Computes and paints a percentage ring and a radar of guide circles with expanding ripples.
 * ZvRingKit turns QML variants into optionals and passes them to the RingStat functions, which
 * choose the percent, centre text and caption. The painters are separate items fed through
 * properties: a setter that sees a new value stores it, emits its signal and requests a repaint.
 * ZvRipplePainter has no clock of its own, so the ripples move as `progress` is changed from
 * outside.
 */
#include "utils/custom_widgets/zolvani/zv_rings.h"
#include "utils/qml/qml_values.h"

#include <QPainter>
#include <algorithm>
#include <QPen>
#include <cmath>

namespace {

std::optional<qint64> optionalNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr) return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    // The cast drops the fraction, so 7.9 becomes 7. Non-finite numbers are turned away above
    // because converting them to an integer is undefined.
    return qint64(number);
}

// NaN and infinity pass through here; RingStat::percentOf turns them into 0.
std::optional<double> optionalReal(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr) return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
}

} // namespace

namespace RingStat {

double percentOf(std::optional<double> percent, std::optional<qint64> value, std::optional<qint64> total)
{
    double filled = 0;
    // A given percent wins over value and total and is not rounded.
    if (percent) {
        filled = *percent;
    } else if (value && total && *total != 0) {
        // std::round rounds halves away from zero: 1 of 8 is 12.5, shown as 13.
        filled = std::round(double(*value) / double(*total) * 100.0);
    }
    // This must come before the clamp, which would let NaN through. Infinity thus gives 0, not
    // 100, while 9 of 8 rounds to 113 and is clamped to 100.
    if (!std::isfinite(filled)) return 0;
    return std::clamp(filled, 0.0, 100.0);
}

QString centerTextOf(const std::optional<QString> &centerText, std::optional<qint64> value)
{
    if (centerText) return *centerText;
    return QString::number(value.value_or(0));
}

double centerFontSize(const QString &centerText)
{
    return centerText.size() <= 4 ? 13 : 11;
}

std::optional<QString> captionOf(const std::optional<QString> &caption, std::optional<qint64> total)
{
    if (caption) return caption;
    // A total of 0 still gets its line, "(out of 0)", although percentOf cannot divide by it.
    if (total) return QStringLiteral("(out of ") + QString::number(*total) + QLatin1Char(')');
    return std::nullopt;
}

} // namespace RingStat

namespace RadarRipple {

QList<Ripple> ripplesAt(double t, double outerRadius)
{
    QList<Ripple> out;
    for (int i = 0; i < 3; ++i) {
        double m = i / 3.0 + t;
        // Dropping the whole part wraps a ripple back to the centre. At t = 0.5 and outer radius
        // 90 the radii are 45, 75 and 15, with opacities 0.3, 0.1 and 0.5.
        m -= std::floor(m);
        out << Ripple{m * outerRadius, (1 - m) * 0.6};
    }
    return out;
}

QPointF ringAvatarTopLeft(double sceneSize, double angleDegrees, double radius)
{
    // The 0.65 must equal the middle entry of guideFractions, or avatars leave their ring. In a
    // scene of 200 at angle 0, an avatar of radius 20 is centred at (165, 100) and starts at (145,
    // 80).
    const double d = 0.65 * sceneSize / 2;
    const double theta = angleDegrees * M_PI / 180.0;
    return {sceneSize / 2 + d * std::cos(theta) - radius, sceneSize / 2 + d * std::sin(theta) - radius};
}

} // namespace RadarRipple

double ZvRingKit::percentOf(const QVariant &percent, const QVariant &value, const QVariant &total) const
{
    return RingStat::percentOf(optionalReal(percent), optionalNumber(value), optionalNumber(total));
}

QString ZvRingKit::centerTextOf(const QVariant &centerText, const QVariant &value) const
{
    return RingStat::centerTextOf(qml_values::optionalText(centerText), optionalNumber(value));
}

QVariant ZvRingKit::captionOf(const QVariant &caption, const QVariant &total) const
{
    const auto line = RingStat::captionOf(qml_values::optionalText(caption), optionalNumber(total));
    return line ? QVariant(*line) : QVariant();
}

ZvRingPainter::ZvRingPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Repaints only when what is drawn changed.
void ZvRingPainter::setPercent(double percent)
{
    if (m_percent == percent) return;
    m_percent = percent;
    emit percentChanged();
    update();
}

void ZvRingPainter::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void ZvRingPainter::setDark(bool dark)
{
    if (m_dark == dark) return;
    m_dark = dark;
    emit darkChanged();
    update();
}

void ZvRingPainter::paint(QPainter *painter)
{
    // The stroke is 4 wide and reaches 2 past the radius, so an inset of 4 keeps it inside the
    // item's width. The height only centres the ring.
    const double r = width() / 2 - 4;
    if (r <= 0) return;
    const QPointF centre(width() / 2, height() / 2);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor track = m_dark ? QColor(255, 255, 255, int(std::lround(0.12 * 255))) : QColor(0xE5, 0xE7, 0xEB);
    painter->setPen(QPen(track, 4));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
    // At zero the round cap could still leave a dot, so the arc is skipped.
    if (m_percent <= 0) return;
    QPen arc(m_color, 4);
    arc.setCapStyle(Qt::RoundCap);
    painter->setPen(arc);
    // Qt counts angles anticlockwise in 1/16 degree: start at 90 (12 o'clock)
    // and sweep negatively for clockwise.
    const int span = int(std::lround(-m_percent / 100.0 * 360.0 * 16));
    // 25 percent is a span of -1440 and 100 percent is -5760. A full turn is drawn as a closed
    // circle, which also covers values above 100, as setPercent does not clamp.
    if (span <= -360 * 16) painter->drawEllipse(circle);
    else painter->drawArc(circle, 90 * 16, span);
}

ZvRipplePainter::ZvRipplePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZvRipplePainter::setProgress(double progress)
{
    if (m_progress == progress) return;
    m_progress = progress;
    emit progressChanged();
    update();
}

void ZvRipplePainter::setRippleColor(const QColor &color)
{
    if (m_rippleColor == color) return;
    m_rippleColor = color;
    emit rippleColorChanged();
    update();
}

void ZvRipplePainter::setRingColor(const QColor &color)
{
    if (m_ringColor == color) return;
    m_ringColor = color;
    emit ringColorChanged();
    update();
}

void ZvRipplePainter::paint(QPainter *painter)
{
    const QPointF centre(width() / 2, height() / 2);
    const double outer = width() / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_ringColor, 1));
    // Guides go first so that the ripples lie over them. An item 200 wide has guides of radius 35,
    // 65 and 95.
    for (const double f : RadarRipple::guideFractions) painter->drawEllipse(centre, f * outer, f * outer);
    for (const auto &ripple : RadarRipple::ripplesAt(m_progress, outer)) {
        QColor c = m_rippleColor;
        // Multiplying keeps the ripple colour's own transparency; setting the opacity directly
        // would discard it.
        c.setAlphaF(float(c.alphaF() * ripple.opacity));
        painter->setPen(QPen(c, 2));
        painter->drawEllipse(centre, ripple.radius, ripple.radius);
    }
}

#include "moc_zv_rings.cpp"
