/*
 * Shows one player's picture in a Qt Quick scene through a child item drawn either by OpenGL or in
 * software. Entering a window picks the renderer from its graphics API, and a failure reported by
 * the OpenGL child swaps in the software one. The controller is handed to whichever child exists,
 * and the fit is set as properties on its mpv handle. Position changes drive a check that frames
 * are really being drawn, which tells the controller when play goes on without them.
 */
#include "utils/video/desktop_video_surface.h"

#include "utils/video/video_pictures.h"
#include "utils/video/video_render_slot.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <mpv/client.h>

DesktopVideoSurface::DesktopVideoSurface(QQuickItem *parent) : QQuickItem(parent) {}

void DesktopVideoSurface::setController(DesktopVideoController *controller)
{
    if (m_controller == controller) return;
    // The old player's connections go first, otherwise its position changes would keep feeding the
    // undrawn count of the new one.
    disconnect(m_positions);
    disconnect(m_opens);
    m_controller = controller;
    m_playedUndrawn = 0;
    // Starting from the new player's own position keeps the first step from being measured against
    // the old player's time.
    m_lastPosition = controller ? controller->position() : 0;
    if (controller) {
        m_positions = connect(controller, &DesktopVideoController::positionChanged, this, &DesktopVideoSurface::watchDrawing);
        m_opens = connect(controller, &DesktopVideoController::sourceOpened, this, [this] { m_playedUndrawn = 0; });
    }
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
    // Both properties are written each time, so leaving one fit undoes it: "cover" gives
    // keepaspect yes with panscan 1.0, "fill" gives no with 0.0, and any other value gives yes
    // with 0.0, the whole picture inside the surface.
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
    // Leaving a scene also lands here, with no window; the current picture is then kept.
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
    // geometryChange only passes on later changes, so a new picture needs the present size here.
    m_picture->setSize(size());
    if (m_renderer != renderer) {
        m_renderer = renderer;
        emit rendererChanged();
    }
}

void DesktopVideoSurface::onFramed()
{
    // Only the first frame is announced; swapping the renderer does not reset the flag.
    if (m_hasFrame) return;
    m_hasFrame = true;
    emit hasFrameChanged();
}

void DesktopVideoSurface::fallBackToSoftware()
{
    // Set before the swap and remembered, so a later move to another OpenGL window chooses
    // software again.
    m_openGlFailed = true;
    showPicture(QStringLiteral("software"));
}

bool DesktopVideoSurface::isShowing() const
{
    QQuickWindow *win = window();
    return win && win->isExposed() && win->isVisible() && isVisible() && width() >= 1 && height() >= 1;
}

void DesktopVideoSurface::watchDrawing()
{
    DesktopVideoController *controller = m_controller;
    const std::shared_ptr<VideoRenderSlot> slot = controller ? controller->renderSlot() : nullptr;
    if (!slot) return;
    const double position = controller->position();
    // The last position is replaced before any return below, so after a jump from 10 s to 60 s the
    // next step counts from 60.
    const double step = position - std::exchange(m_lastPosition, position);
    const quint64 frames = slot->framesDrawn();
    // Only a picture that is there to draw and a surface that is there to
    // show it: a sound-only source, a hidden page or window draws nothing.
    if (frames != m_framesSeen || !isShowing() || controller->hasError() || controller->videoTracks().isEmpty()) {
        m_framesSeen = frames;
        m_playedUndrawn = 0;
        return;
    }
    // Played time, not the clock: a seek's jump is not play, and a busy
    // machine that runs the engine slowly draws slowly too.
    if (!controller->isPlaying() || step <= 0 || step > 1.0) return;
    m_playedUndrawn += step;
    if (m_playedUndrawn >= DesktopVideoController::kUndrawnPlaySeconds) {
        // Cleared before reporting, so another full stretch must pass before a second report.
        m_playedUndrawn = 0;
        controller->reportUndrawnPicture();
    }
}

#include "moc_desktop_video_surface.cpp"
