/*
 * Paints the seal from back to front: shadow, rimmed disc, logo. The decoded logo is cached
 * between paints; a new diameter or logo address clears it, and the next paint decodes it again
 * through logoImage(), while a colour change keeps it.
 */
#include "screens/onboarding/login_seal_painter.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

LoginSealPainter::LoginSealPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    resize();
}

void LoginSealPainter::setDiameter(qreal value)
{
    // NaN, infinite and negative values become 0, for which paint() draws nothing.
    if (!std::isfinite(value) || value < 0) value = 0;
    if (qFuzzyCompare(m_diameter, value)) return;
    m_diameter = value;
    m_logoImage = {};
    resize();
    emit diameterChanged();
}

void LoginSealPainter::setBackground(const QColor &value)
{
    if (m_background == value) return;
    m_background = value;
    // Opaque only over an opaque page: a translucent one must let what lies
    // beneath show through around the disc.
    setOpaquePainting(value.alpha() == 255);
    // The item's picture is filled with this colour before paint() runs, which gives the page
    // colour around the disc.
    setFillColor(value);
    emit lookChanged();
    update();
}

void LoginSealPainter::setRim(const QColor &value)
{
    if (m_rim == value) return;
    m_rim = value;
    emit lookChanged();
    update();
}

void LoginSealPainter::setLogo(const QUrl &value)
{
    if (m_logo == value) return;
    m_logo = value;
    m_logoImage = {};
    emit lookChanged();
    update();
}

void LoginSealPainter::resize()
{
    // Leaves room for the shadow below the disc: 96 * 1.04 = 99.84, rounded up to 100.
    setImplicitSize(m_diameter, std::ceil(m_diameter * (1 + shadowDrop)));
}

const QImage &LoginSealPainter::logoImage(int side)
{
    if (m_logoImage.isNull() && side > 0 && !m_logo.isEmpty()) {
        // QImageReader wants a resource as ":/path", not as a qrc address.
        const QString path = m_logo.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + m_logo.path()
                                                                    : m_logo.toLocalFile();
        QImageReader reader(path);
        const QSize full = reader.size();
        // Scales while decoding, keeping the proportions: 400 by 200 at side 96 becomes 96 by 48.
        // If the format can't tell its size beforehand, the image is read in full and scaled when
        // drawn.
        if (full.isValid()) reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatio));
        m_logoImage = reader.read();
    }
    return m_logoImage;
}

void LoginSealPainter::paint(QPainter *painter)
{
    const qreal d = m_diameter;
    if (d <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 26));
    painter->drawEllipse(QRectF(0, d * shadowDrop, d, d));
    // The rim lies inside the disc, one pixel wide.
    painter->setBrush(m_background);
    painter->setPen(QPen(m_rim, 1));
    // A pen straddles its path, so the inset of half a pixel keeps the whole stroke within the
    // disc.
    painter->drawEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The side is in device pixels: a diameter of 96 at ratio 2 decodes at 192, which keeps the
    // logo sharp.
    const QImage &logo = logoImage(int(std::ceil(d * dpr)));
    if (logo.isNull()) return;
    QSizeF shown = QSizeF(logo.size()).scaled(d, d, Qt::KeepAspectRatio);
    painter->drawImage(QRectF(QPointF((d - shown.width()) / 2, (d - shown.height()) / 2), shown), logo);
}
