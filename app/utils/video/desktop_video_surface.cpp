#include "utils/video/desktop_video_surface.h"

#include "utils/video/video_pictures.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <mpv/client.h>

DesktopVideoSurface::DesktopVideoSurface(QQuickItem *parent) : QQuickItem(parent) {}

void DesktopVideoSurface::setController(DesktopVideoController *controller)
{
    if (m_controller == controller) return;
    m_controller = controller;
    if (auto *soft = qobject_cast<SoftwareVideoPicture *>(m_picture)) soft->setController(controller);
    if (auto *gl = qobject_cast<OpenGlVideoPicture *>(m_picture)) gl->setController(controller);
    applyFit();
    emit controllerChanged();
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
    if (m_picture) m_picture->update();
}

void DesktopVideoSurface::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) choosePicture();
}

void DesktopVideoSurface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_picture) m_picture->setSize(newGeometry.size());
}

void DesktopVideoSurface::choosePicture()
{
    QQuickWindow *win = window();
    if (!win) return;
    const bool openGl = win->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    showPicture(openGl && !m_openGlFailed ? QStringLiteral("opengl") : QStringLiteral("software"));
}

void DesktopVideoSurface::showPicture(const QString &renderer)
{
    if (m_picture && m_renderer == renderer) return;
    if (m_picture) {
        // Its OpenGL resources go on the render thread when the scene graph
        // drops its node; the engine's software renderer is back by then.
        m_picture->setParentItem(nullptr);
        m_picture->deleteLater();
        m_picture = nullptr;
    }
    if (renderer == QLatin1String("opengl")) {
        auto *gl = new OpenGlVideoPicture(this);
        connect(gl, &OpenGlVideoPicture::framed, this, &DesktopVideoSurface::onFramed);
        connect(gl, &OpenGlVideoPicture::failed, this, &DesktopVideoSurface::fallBackToSoftware);
        gl->setController(m_controller);
        m_picture = gl;
    } else {
        auto *soft = new SoftwareVideoPicture(this);
        connect(soft, &SoftwareVideoPicture::framed, this, &DesktopVideoSurface::onFramed);
        soft->setController(m_controller);
        m_picture = soft;
    }
    m_picture->setSize(size());
    if (m_renderer != renderer) {
        m_renderer = renderer;
        emit rendererChanged();
    }
}

void DesktopVideoSurface::onFramed()
{
    if (m_hasFrame) return;
    m_hasFrame = true;
    emit hasFrameChanged();
}

void DesktopVideoSurface::fallBackToSoftware()
{
    m_openGlFailed = true;
    showPicture(QStringLiteral("software"));
}

#include "moc_desktop_video_surface.cpp"
