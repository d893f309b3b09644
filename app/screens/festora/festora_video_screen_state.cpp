#include "screens/festora/festora_video_screen_state.h"

#include "core/router/app_router.h"

void FestoraVideoScreenState::setStartAt(const QVariant &startAt)
{
    m_startAt = startAt;
    emit startAtChanged();
}

double FestoraVideoScreenState::initialPositionMs() const
{
    bool ok = false;
    const qint64 ms = m_startAt.toLongLong(&ok);
    return ok && m_startAt.isValid() && !m_startAt.isNull() && ms >= 0 ? double(ms) : -1;
}

FestoraVideoScreenState::~FestoraVideoScreenState()
{
    // The player's surface has left the window by now and cannot do it.
    if (m_fullscreen && m_window && m_window->visibility() == QWindow::FullScreen)
        m_window->setVisibility(m_before == QWindow::FullScreen ? QWindow::Windowed : m_before);
}

void FestoraVideoScreenState::setWindow(QWindow *window)
{
    // Kept when the page leaves the window: leaving is when it is needed.
    if (!window || m_window == window) return;
    m_window = window;
    emit windowChanged();
}

void FestoraVideoScreenState::toggleFullscreen()
{
    if (!m_fullscreen && m_window) m_before = m_window->visibility();
    m_fullscreen = !m_fullscreen;
    emit fullscreenChanged();
}

void FestoraVideoScreenState::back()
{
    if (m_fullscreen) {
        toggleFullscreen();
        return;
    }
    appRouter().maybePop();
}

#include "moc_festora_video_screen_state.cpp"
