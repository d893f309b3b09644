#include "utils/qml/on_screen.h"

#include <QQuickItem>
#include <QQuickWindow>

OnScreen *OnScreenQml::qmlAttachedProperties(QObject *object)
{
    return new OnScreen(object);
}

OnScreen::OnScreen(QObject *item) : QObject(item), m_item(qobject_cast<QQuickItem *>(item))
{
    if (!m_item) return;
    connect(m_item, &QQuickItem::windowChanged, this, &OnScreen::watch);
    connect(m_item, &QQuickItem::visibleChanged, this, &OnScreen::askForFrame);
    watch(m_item->window());
}

bool OnScreen::isShown(const QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window || !item->isVisible() || !window->isVisible()
        || window->windowStates().testFlag(Qt::WindowMinimized))
        return false;
    // A point of a sizeless item (a marker whose children draw) still says
    // where it is.
    const QRectF own = item->boundingRect();
    QRectF seen = item->mapRectToScene(own.isEmpty() ? QRectF(own.topLeft(), QSizeF(1, 1)) : own)
                      .intersected(QRectF(0, 0, window->width(), window->height()));
    for (const QQuickItem *above = item->parentItem(); above && !seen.isEmpty(); above = above->parentItem()) {
        if (above->opacity() <= 0) return false;
        if (above->clip()) seen = seen.intersected(above->mapRectToScene(above->clipRect()));
    }
    return !seen.isEmpty();
}

void OnScreen::watch(QQuickWindow *window)
{
    if (m_window == window) return;
    if (m_window) disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // Anything that moves an item into or out of sight draws a frame. Its
    // positions are final once the frame has laid items out (positioners lay
    // out after the animations), so the check runs after the frame.
    if (window) connect(window, &QQuickWindow::afterAnimating, this, &OnScreen::recheck);
    // A window minimised or hidden draws no frame to recheck after, while an
    // animation left running there still ticks the program: judge it now.
    if (window) connect(window, &QWindow::visibilityChanged, this, &OnScreen::recheck);
    askForFrame();
}

// An item just made, or just made visible, has not been laid out yet: a
// row of a column still stands at the column's top, where it may look in
// sight though it will be far below the fold. Judged then, a painted
// placeholder out of sight would be painted once for nothing (a big one
// costs a frame its time), so it is judged after the next frame instead.
void OnScreen::askForFrame()
{
    if (m_window) m_window->update();
    else take(false); // nothing out of a window is seen
}

void OnScreen::recheck()
{
    if (m_due) return;
    m_due = true;
    QMetaObject::invokeMethod(this, [this] {
        m_due = false;
        take(isShown(m_item));
    }, Qt::QueuedConnection);
}

void OnScreen::take(bool shown)
{
    if (shown == m_shown) return;
    m_shown = shown;
    emit shownChanged();
}

#include "moc_on_screen.cpp"
