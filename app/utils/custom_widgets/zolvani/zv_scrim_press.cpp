/*
 * Detects a click beside a sheet by filtering the mouse events of the window its area is in. All
 * instances share one list in order of creation, which decides who may react when several watch
 * the same window. The filter follows the area from window to window, and it only observes: events
 * always travel on.
 */
#include "utils/custom_widgets/zolvani/zv_scrim_press.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace {
// Every scrim in the order the sheets came up.
QList<ZvScrimPress *> &scrims()
{
    static QList<ZvScrimPress *> all;
    return all;
}
} // namespace

ZvScrimPress::ZvScrimPress(QObject *parent) : QObject(parent) { scrims().append(this); }

ZvScrimPress::~ZvScrimPress()
{
    // Leaving the list keeps onTop() of the other scrims from reading a destroyed object.
    scrims().removeOne(this);
    if (m_window) m_window->removeEventFilter(this);
}

bool ZvScrimPress::onTop() const
{
    // Searches from the newest back; disabled scrims are skipped, so the one beneath takes over.
    for (auto it = scrims().crbegin(); it != scrims().crend(); ++it)
        if ((*it)->m_enabled && (*it)->m_window == m_window) return *it == this;
    return false;
}

void ZvScrimPress::setArea(QQuickItem *area)
{
    if (m_area == area) return;
    if (m_area) disconnect(m_area, nullptr, this, nullptr);
    m_area = area;
    if (m_area) connect(m_area, &QQuickItem::windowChanged, this, &ZvScrimPress::watch);
    // windowChanged reports only later moves, so the present window is taken up here.
    watch(m_area ? m_area->window() : nullptr);
    emit areaChanged();
}

void ZvScrimPress::setEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A press from before the switch must not pair with a later release.
    m_pressedOutside = false;
    emit enabledChanged();
}

void ZvScrimPress::watch(QQuickWindow *window)
{
    if (m_window == window) return;
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    m_pressedOutside = false;
    if (m_window) m_window->installEventFilter(this);
}

bool ZvScrimPress::outside(const QPointF &scenePos) const
{
    // Without an area nothing counts as outside, so no click is emitted.
    return m_area && !m_area->contains(m_area->mapFromScene(scenePos));
}

bool ZvScrimPress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_enabled || !onTop()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressedOutside = outside(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::MouseButtonDblClick:
        m_pressedOutside = false;
        break;
    case QEvent::MouseButtonRelease:
        // The flag is cleared by any release, so one press gives at most one click.
        if (std::exchange(m_pressedOutside, false) && outside(static_cast<QMouseEvent *>(event)->scenePosition()))
            emit clicked();
        break;
    default:
        break;
    }
    return false;
}

#include "moc_zv_scrim_press.cpp"
