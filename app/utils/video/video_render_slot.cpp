#include "utils/video/video_render_slot.h"

#include "utils/logging/logging_manager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

namespace video_render_slot_impl {

// The logging manager belongs to the GUI thread; the render thread reports through it.
void warnFromAnyThread(const QString &message)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, [message] { LoggingManager::logWarning(message); }, Qt::QueuedConnection);
}

} // namespace video_render_slot_impl

VideoRenderSlot::VideoRenderSlot(mpv_handle *mpv, QObject *frames, const char *frameSignal)
    : m_mpv(mpv), m_frames(frames), m_frameSignal(frameSignal)
{
    QMutexLocker locker(&m_lock);
    createSoftwareLocked();
}

VideoRenderSlot::~VideoRenderSlot()
{
    QMutexLocker locker(&m_lock);
    // An OpenGL context is freed by its picture; one still here has lost its
    // thread and context, and freeing it elsewhere would draw into nothing.
    // The engine refuses to be destroyed while it has a render context, so
    // both are left behind (stopped) rather than crash the program.
    if (m_api == Api::openGl && !QOpenGLContext::currentContext()) {
        video_render_slot_impl::warnFromAnyThread(QStringLiteral("DesktopVideoController: an OpenGL renderer outlived its picture"));
        return;
    }
    freeContextLocked();
    destroyEngineLocked();
}

VideoRenderSlot::Api VideoRenderSlot::api() const
{
    QMutexLocker locker(&m_lock);
    return m_api;
}

bool VideoRenderSlot::hasFrame() const
{
    QMutexLocker locker(&m_lock);
    return m_hasFrame;
}

bool VideoRenderSlot::createSoftwareLocked()
{
    if (!m_mpv || m_retired) return false;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&m_render, m_mpv, params) < 0) {
        m_render = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_render, &VideoRenderSlot::onUpdate, this);
    m_api = Api::software;
    m_owner = nullptr;
    m_hasFrame = false;
    return true;
}

void VideoRenderSlot::freeContextLocked()
{
    if (m_render) mpv_render_context_free(std::exchange(m_render, nullptr));
    m_api = Api::none;
    m_owner = nullptr;
    m_hasFrame = false;
}

void VideoRenderSlot::setVideoOutputLocked(const char *output)
{
    if (m_mpv) mpv_set_property_string(m_mpv, "vo", output);
}

void VideoRenderSlot::resumeVideoOutputLocked()
{
    setVideoOutputLocked("libmpv");
    // Parking and resuming the output each restart the video stream where
    // playback stands; a stream's demuxer asked twice in a row can wait for
    // packets that never come, and the picture freezes. One exact seek to the
    // same place starts it afresh (before a source has started there is no
    // place, and nothing to restart).
    double position = 0;
    if (!m_mpv || mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &position) < 0) return;
    const QByteArray target = QByteArray::number(position, 'f', 3);
    const char *seek[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpv_command_async(m_mpv, 0, seek);
}

void VideoRenderSlot::onUpdate(void *slot) { static_cast<VideoRenderSlot *>(slot)->notifyFrame(); }

void VideoRenderSlot::notifyFrame()
{
    QMutexLocker locker(&m_notifyLock);
    if (m_frames) QMetaObject::invokeMethod(m_frames, m_frameSignal, Qt::QueuedConnection);
}

qint64 VideoRenderSlot::microsecondsUntilNextFrame() const
{
    QMutexLocker locker(&m_lock);
    if (!m_render || !m_mpv) return 0;
    mpv_render_frame_info next{};
    if (mpv_render_context_get_info(m_render, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}) < 0) return 0;
    if (!(next.flags & MPV_RENDER_FRAME_INFO_PRESENT) || next.target_time <= 0) return 0;
    return std::max<qint64>(0, next.target_time - mpv_get_time_us(m_mpv));
}

QImage VideoRenderSlot::renderSoftware(const QSize &size)
{
    QMutexLocker locker(&m_lock);
    if (m_api != Api::software || !m_render || size.isEmpty()) return {};
    const bool fresh = mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME;
    if (fresh) m_hasFrame = true;
    if (!m_hasFrame) return {};
    int dims[2] = {size.width(), size.height()};
    // The software renderer refuses a line length that is not a whole
    // number of pixels, and takes its fast road only on 64-byte lines: the
    // line is padded to a multiple of both (192 bytes, 64 pixels), or most
    // widths of the surface would draw nothing at all.
    constexpr size_t lineUnit = 192;
    size_t stride = (size_t(size.width()) * 3 + lineUnit - 1) / lineUnit * lineUnit;
    auto *pixels = static_cast<uchar *>(std::aligned_alloc(64, stride * size_t(size.height())));
    if (!pixels) return {};
    QImage frame(pixels, size.width(), size.height(), qsizetype(stride), QImage::Format_RGB888,
                 [](void *buffer) { std::free(buffer); }, pixels);
    // Drawn at once: the frame notice came at the frame's time already
    // (DesktopVideoController holds it until then), and a draw asked for
    // sooner (a resize) shows the frame that is up rather than sleeping here.
    int noWait = 0;
    mpv_render_param target[] = {{MPV_RENDER_PARAM_SW_SIZE, dims},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("rgb24")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_render(m_render, target) < 0) return {};
    if (fresh) m_framesDrawn.fetch_add(1, std::memory_order_relaxed);
    return frame;
}

VideoRenderSlot::Attach VideoRenderSlot::attachOpenGl(const void *owner, Resolver resolve, void *resolveContext)
{
    QMutexLocker locker(&m_lock);
    if (!m_mpv || m_retired) return Attach::failed;
    if (m_api == Api::openGl) return m_owner == owner ? Attach::attached : Attach::busy;
    // A render context still in use by the engine's video output cannot be
    // freed without the engine dropping the video track (a video-only stream
    // would end with an error). Parking the output on the null one first
    // keeps the track and the position; the new context takes over below.
    setVideoOutputLocked("null");
    freeContextLocked();
    mpv_opengl_init_params init{resolve, resolveContext};
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const int created = mpv_render_context_create(&m_render, m_mpv, params);
    Attach result = Attach::attached;
    if (created < 0) {
        m_render = nullptr;
        video_render_slot_impl::warnFromAnyThread(
            QStringLiteral("DesktopVideoController: the OpenGL renderer could not start (%1); drawing in software")
                .arg(QString::fromUtf8(mpv_error_string(created))));
        createSoftwareLocked();
        result = Attach::failed;
    } else {
        mpv_render_context_set_update_callback(m_render, &VideoRenderSlot::onUpdate, this);
        m_api = Api::openGl;
        m_owner = owner;
        m_hasFrame = false;
    }
    resumeVideoOutputLocked();
    return result;
}

bool VideoRenderSlot::renderOpenGl(const void *owner, int fbo, const QSize &size)
{
    QMutexLocker locker(&m_lock);
    if (m_api != Api::openGl || m_owner != owner || !m_render || size.isEmpty()) return false;
    const bool fresh = mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME;
    if (fresh) m_hasFrame = true;
    mpv_opengl_fbo target{fbo, size.width(), size.height(), 0};
    // The scene graph samples the framebuffer as a texture, top line first.
    int flipY = 0;
    int noWait = 0; // as in renderSoftware
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const bool drawn = mpv_render_context_render(m_render, params) >= 0;
    if (drawn && fresh) m_framesDrawn.fetch_add(1, std::memory_order_relaxed);
    return drawn && m_hasFrame;
}

void VideoRenderSlot::releaseOpenGl(const void *owner)
{
    QMutexLocker locker(&m_lock);
    if (m_api != Api::openGl || m_owner != owner) return;
    if (m_retired) {
        freeContextLocked();
        destroyEngineLocked();
        return;
    }
    setVideoOutputLocked("null");
    freeContextLocked();
    createSoftwareLocked();
    resumeVideoOutputLocked();
}

void VideoRenderSlot::retire()
{
    {
        QMutexLocker notifyLocker(&m_notifyLock);
        m_frames = nullptr;
    }
    QMutexLocker locker(&m_lock);
    if (m_retired) return;
    m_retired = true;
    if (!m_mpv) return;
    if (m_api == Api::openGl) {
        // Silent and still until the picture frees its context on its own thread.
        const char *stop[] = {"stop", nullptr};
        mpv_command(m_mpv, stop);
        return;
    }
    freeContextLocked();
    destroyEngineLocked();
}

void VideoRenderSlot::destroyEngineLocked()
{
    if (!m_mpv) return;
    mpv_terminate_destroy(std::exchange(m_mpv, nullptr));
#ifdef __GLIBC__
    // The engine's decoder and demuxer threads each allocated from a malloc
    // arena of their own; with the threads gone, what they freed stays in
    // those arenas, and every class opened added a few MiB to the resident
    // set that no later class reused. Give the free pages back.
    malloc_trim(0);
#endif
}
