#include "utils/video/desktop_video_surface.h"

#include <QPainter>
#include <mpv/client.h>

DesktopVideoSurface::DesktopVideoSurface(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
    setFillColor(Qt::black);
}

void DesktopVideoSurface::setController(DesktopVideoController *controller)
{
    if (m_controller == controller) return;
    disconnect(m_frames);
    m_controller = controller;
    if (controller) m_frames = connect(controller, &DesktopVideoController::frameReady, this, [this] { update(); });
    applyFit();
    emit controllerChanged();
    update();
}

void DesktopVideoSurface::setFit(const QString &fit)
{
    if (m_fit == fit) return;
    m_fit = fit;
    applyFit();
    emit fitChanged();
}

void DesktopVideoSurface::applyFit()
{
    if (!m_controller || !m_controller->handle()) return;
    mpv_handle *mpv = m_controller->handle();
    // Cover crops the picture to fill the surface; fill stretches it.
    mpv_set_property_string(mpv, "keepaspect", m_fit == QLatin1String("fill") ? "no" : "yes");
    mpv_set_property_string(mpv, "panscan", m_fit == QLatin1String("cover") ? "1.0" : "0.0");
    update();
}

void DesktopVideoSurface::paint(QPainter *painter)
{
    if (!m_controller) return;
    const QSize size = (QSizeF(width(), height())).toSize();
    const QImage frame = m_controller->renderFrame(size);
    if (frame.isNull()) return;
    painter->drawImage(QPointF(0, 0), frame);
    // paint() may run on the render thread: the flag changes on the item's own.
    if (!m_hasFrame)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_hasFrame) return;
                m_hasFrame = true;
                emit hasFrameChanged();
            },
            Qt::QueuedConnection);
}
