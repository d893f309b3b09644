#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <atomic>

struct mpv_handle;
struct mpv_render_context;

// The one render context a libmpv player may have, and the player itself.
// The engine draws only into a render context (without one it refuses video
// altogether), and it takes one at a time: the software one, drawn wherever a
// surface shows, or an OpenGL one bound to the scene graph's context.
//
// Shared by the controller that drives the player and the OpenGL picture that
// draws it: an OpenGL render context may be freed only on its render thread
// with its context current, and before the player is destroyed, so when the
// controller is disposed first the player lives on, stopped, until the
// picture lets go of the context.
class VideoRenderSlot {
public:
    enum class Api { none, software, openGl };
    enum class Attach { attached, busy, failed };
    using Resolver = void *(*)(void *context, const char *name);

    // Takes ownership of `mpv`; `frames` is told (queued, on its own thread)
    // that a new frame is due.
    VideoRenderSlot(mpv_handle *mpv, QObject *frames, const char *frameSignal);
    ~VideoRenderSlot();
    VideoRenderSlot(const VideoRenderSlot &) = delete;
    VideoRenderSlot &operator=(const VideoRenderSlot &) = delete;

    Api api() const;
    bool hasFrame() const;
    // New frames of the engine drawn so far, by either renderer: a count
    // that stands still while the engine plays is a picture not shown.
    quint64 framesDrawn() const { return m_framesDrawn.load(std::memory_order_relaxed); }

    // How long until the engine's next frame is to be shown (0: now, or no
    // frame waits). The draws never wait for that time themselves: a frame
    // drawn ahead of it would be drawn too early.
    qint64 microsecondsUntilNextFrame() const;

    // The picture drawn by the software renderer at `size` (null before the
    // first frame, and while an OpenGL picture holds the engine).
    QImage renderSoftware(const QSize &size);

    // On the render thread with the OpenGL context current. The engine moves
    // from the software renderer to one drawing with this context's
    // functions; busy while another picture holds it. On failure the software
    // renderer is back and playing goes on.
    Attach attachOpenGl(const void *owner, Resolver resolve, void *resolveContext);
    // Draws the current frame into framebuffer `fbo`; false when `owner` does
    // not hold the engine.
    bool renderOpenGl(const void *owner, int fbo, const QSize &size);
    // On the render thread with the OpenGL context current, before the
    // context or the picture goes: the software renderer takes over again
    // (or, once the controller is gone, the player is destroyed).
    void releaseOpenGl(const void *owner);

    // The controller is done with the player: no more frame notices, and
    // the player stops; it is destroyed at once unless an OpenGL picture
    // still holds its render context.
    void retire();

private:
    bool createSoftwareLocked();
    void freeContextLocked();
    // Ends the player's engine and returns the memory its threads freed.
    void destroyEngineLocked();
    void setVideoOutputLocked(const char *output);
    void resumeVideoOutputLocked();
    void notifyFrame();
    static void onUpdate(void *slot);

    mutable QMutex m_lock;
    mpv_handle *m_mpv = nullptr;
    mpv_render_context *m_render = nullptr;
    Api m_api = Api::none;
    const void *m_owner = nullptr;
    bool m_hasFrame = false;
    std::atomic<quint64> m_framesDrawn{0};
    bool m_retired = false;
    QMutex m_notifyLock;
    QObject *m_frames;
    const char *m_frameSignal;
};
