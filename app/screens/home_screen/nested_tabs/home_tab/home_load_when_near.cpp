/*
 * Two invisible helpers tie a home section to its place in the nearest flickable ancestor. The
 * first listens to window frames, queues one position check per frame, and starts its load the
 * first time the section is near enough, after which it drops the frame connection for good. The
 * second recomputes whether it can be seen whenever scrolling, geometry, visibility, parent or
 * window changes, and signals only when an answer differs from the last. Both map their own origin
 * into the view, so a negative top means scrolled past the upper edge.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"

#include "core/async/owned_task.h"

#include <QQuickWindow>
#include <algorithm>

namespace {

QQuickItem *enclosingScrollView(const QQuickItem *item)
{
    // The type is matched by name because Qt keeps the QQuickFlickable class in its private
    // headers. The innermost match wins.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) return p;
    return nullptr;
}

} // namespace

HomeLoadWhenNear::HomeLoadWhenNear(QQuickItem *parent) : QQuickItem(parent) {}

bool HomeLoadWhenNear::isNear(double top, double viewportHeight, double extraViewportFraction)
{
    // With a view 800 high and a fraction of 0.3 the limit is 1040: a top at 1000 is near, one at
    // 1100 is not, and a negative top passes.
    return top <= viewportHeight * (1 + extraViewportFraction);
}

void HomeLoadWhenNear::setLoad(HomeSectionLoad *load)
{
    if (m_load == load) return;
    m_load = load;
    emit loadChanged();
    followFrames();
}

void HomeLoadWhenNear::setExtraViewportFraction(double fraction)
{
    if (m_fraction == fraction) return;
    m_fraction = fraction;
    emit extraViewportFractionChanged();
}

QQuickItem *HomeLoadWhenNear::scrollView() const { return enclosingScrollView(this); }

void HomeLoadWhenNear::componentComplete()
{
    QQuickItem::componentComplete();
    followFrames();
}

void HomeLoadWhenNear::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        // The connection belongs to the window being left. It must also be cleared, since
        // followFrames() does nothing while one is held.
        disconnect(m_frames);
        m_frames = {};
        followFrames();
    }
}

void HomeLoadWhenNear::followFrames()
{
    QQuickWindow *w = window();
    if (m_triggered || !w || m_frames) return;
    // After each frame's animations the layout of that frame is still to
    // come (positioners lay out in the polish that follows): the check is
    // queued behind it.
    m_frames = connect(w, &QQuickWindow::afterAnimating, this, [this] {
        // Several frames may pass before the queued call runs; the flag keeps them to a single
        // check.
        if (m_checkPending) return;
        m_checkPending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_checkPending = false;
            check();
        }, Qt::QueuedConnection);
    });
    // An idle window draws no frames, so without this request the first check might never come.
    w->update();
}

void HomeLoadWhenNear::check()
{
    if (m_triggered || !m_load) return;
    QQuickItem *view = scrollView();
    // None of these early returns marks the section as triggered, so the frame connection stays
    // and a later frame tries again.
    if (!view || !window() || view->height() <= 0 || !isComponentComplete()) return;
    const double top = mapToItem(view, QPointF(0, 0)).y();
    if (!isNear(top, view->height(), m_fraction)) return;
    // Set before the load starts and never reset, which is what keeps the load to one run even if
    // the item changes window.
    m_triggered = true;
    disconnect(m_frames);
    m_frames = {};
    emit stateChanged();
    auto running = start();
    Q_UNUSED(running);
}

QCoro::Task<> HomeLoadWhenNear::start()
{
    // A failed load is a finished one: the section shows what it has.
    const auto outcome = co_await settle(this, m_load->run());
    // The element may be destroyed while the load is awaited, and then no member may be touched.
    if (outcome.ownerGone) co_return;
    m_loaded = true;
    emit stateChanged();
}

OnScreenTickerMode::OnScreenTickerMode(QQuickItem *parent) : QQuickItem(parent) {}

double OnScreenTickerMode::visibleFraction(double top, double height, double viewportHeight)
{
    if (height <= 0) return 0;
    // A box at -50 with height 200 in a view of 600 shows 150 - 0, so 0.75. Wholly below or above,
    // the difference is negative and the clamp makes it 0.
    const double shown = std::min(top + height, viewportHeight) - std::max(top, 0.0);
    return std::clamp(shown / height, 0.0, 1.0);
}

void OnScreenTickerMode::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void OnScreenTickerMode::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        disconnect(m_windowShown);
        // The render loop stops with a hidden window, but a ticker's clock
        // would go on asking for moves nobody sees.
        if (data.window) m_windowShown = connect(data.window, &QWindow::visibilityChanged, this, &OnScreenTickerMode::refresh);
    }
    if (change == ItemParentHasChanged || change == ItemSceneChange) follow();
    if (change == ItemVisibleHasChanged) refresh();
}

void OnScreenTickerMode::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    refresh();
}

void OnScreenTickerMode::follow()
{
    QQuickItem *view = enclosingScrollView(this);
    if (view != m_view) {
        if (m_view) disconnect(m_view, nullptr, this, nullptr);
        m_view = view;
        if (view) {
            // The element moves in the view when the view scrolls, resizes,
            // or the sections above it change their height.
            for (const char *signal : {SIGNAL(contentYChanged()), SIGNAL(heightChanged()), SIGNAL(contentHeightChanged())})
                connect(view, signal, this, SLOT(refresh()));
        }
    }
    refresh();
}

void OnScreenTickerMode::refresh()
{
    // Without a scroll view, or before it has a height, the element counts as on screen.
    bool onScreen = true;
    if (m_view && m_view->height() > 0) {
        const double top = mapToItem(m_view, QPointF(0, 0)).y();
        onScreen = visibleFraction(top, height(), m_view->height()) > 0;
    }
    const QWindow *w = window();
    const bool windowShown = !w || (w->visibility() != QWindow::Hidden && w->visibility() != QWindow::Minimized);
    const bool enabled = onScreen && isVisible() && windowShown;
    // Both properties share one signal, so a change in either must get past this test.
    if (onScreen == m_onScreen && enabled == m_lastEnabled) return;
    m_onScreen = onScreen;
    m_lastEnabled = enabled;
    emit tickersEnabledChanged();
}

#include "moc_home_load_when_near.cpp"
