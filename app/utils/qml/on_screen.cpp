#include "utils/qml/on_screen.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

// The OnScreen objects of one window, judged together once after each frame:
// one queued call a frame for the whole window, not one for each object (a
// page holds dozens, and each call is an event posted and woken for).
class OnScreenWatch : public QObject {
public:
    static void add(QQuickWindow *window, OnScreen *onScreen)
    {
        OnScreenWatch *watch = find(window);
        (watch ? watch : new OnScreenWatch(window))->m_watched.append(onScreen);
    }
    static void remove(QQuickWindow *window, OnScreen *onScreen)
    {
        if (OnScreenWatch *watch = find(window)) watch->m_watched.removeAll(onScreen);
    }
    // The items of the window marked as covers, as gathered for the
    // judging under way: once per frame, not once per item judged.
    static QList<QPointer<QQuickItem>> covers(QQuickWindow *window)
    {
        OnScreenWatch *watch = find(window);
        return watch ? watch->m_covers : QList<QPointer<QQuickItem>>();
    }

private:
    static OnScreenWatch *find(QQuickWindow *window)
    {
        // Found by its name: a class without its own meta-object cannot be
        // told from the window's other children by type.
        return static_cast<OnScreenWatch *>(window->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }
    static QString name() { return QStringLiteral("onScreenWatch"); }
    explicit OnScreenWatch(QQuickWindow *window) : QObject(window), m_window(window)
    {
        setObjectName(name());
        // Anything that moves an item into or out of sight draws a frame. Its
        // positions are final once the frame has laid items out (positioners
        // lay out after the animations), so the check runs after the frame.
        connect(window, &QQuickWindow::afterAnimating, this, &OnScreenWatch::recheck);
        // A window minimised or hidden draws no frame to recheck after, while
        // an animation left running there still ticks the program: judge it now.
        connect(window, &QWindow::visibilityChanged, this, &OnScreenWatch::recheck);
    }
    void recheck()
    {
        if (m_due || m_watched.isEmpty()) return;
        m_due = true;
        QMetaObject::invokeMethod(this, [this] {
            m_due = false;
            // What one of them starts or stops may make or end others.
            const QList<QPointer<OnScreen>> watched = m_watched;
            m_covers.clear();
            for (const QPointer<OnScreen> &onScreen : watched)
                if (onScreen && onScreen->covers() && onScreen->item()) m_covers << onScreen->item();
            for (const QPointer<OnScreen> &onScreen : watched)
                if (onScreen && onScreen->window() == m_window) onScreen->judge();
        }, Qt::QueuedConnection);
    }

    QQuickWindow *m_window;
    QList<QPointer<OnScreen>> m_watched;
    // Guarded: what one judging sets off may take a cover away.
    QList<QPointer<QQuickItem>> m_covers;
    bool m_due = false;
};

namespace {

// Whether `cover` is drawn after `item`: of the two branches below their
// nearest common ancestor, the one of higher z, or at equal z the later
// child, is drawn over the other.
bool drawnOver(const QQuickItem *cover, const QQuickItem *item)
{
    QList<const QQuickItem *> coverChain, itemChain;
    for (const QQuickItem *p = cover; p; p = p->parentItem()) coverChain.prepend(p);
    for (const QQuickItem *p = item; p; p = p->parentItem()) itemChain.prepend(p);
    qsizetype common = 0;
    while (common < coverChain.size() && common < itemChain.size() && coverChain[common] == itemChain[common]) ++common;
    // One holds the other, or they share no root: neither covers the other.
    if (common == 0 || common == coverChain.size() || common == itemChain.size()) return false;
    const QQuickItem *coverBranch = coverChain[common];
    const QQuickItem *itemBranch = itemChain[common];
    if (coverBranch->z() != itemBranch->z()) return coverBranch->z() > itemBranch->z();
    const QList<QQuickItem *> siblings = coverChain[common - 1]->childItems();
    return siblings.indexOf(coverBranch) > siblings.indexOf(itemBranch);
}

// The part of the scene a cover hides for sure: its rectangle, within its
// rounded corners when it has them (inset by r(1 - 1/√2), the inscribed
// rectangle's margin).
QRectF coveredBy(const QQuickItem *cover)
{
    // A translucent colour lets what is beneath show through.
    if (const QVariant color = cover->property("color"); color.isValid() && color.value<QColor>().alphaF() < 1) return {};
    const double radius = std::max(0.0, cover->property("radius").toDouble());
    const double inset = radius * (1 - 1 / std::sqrt(2.0));
    QRectF covered = cover->mapRectToScene(cover->boundingRect().adjusted(inset, inset, -inset, -inset));
    // Only what of it is drawn: a clipping item above it cuts it too.
    for (const QQuickItem *p = cover; p && !covered.isEmpty(); p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() < 1) return {};
        if (p != cover && p->clip()) covered = covered.intersected(p->mapRectToScene(p->clipRect()));
    }
    return covered;
}

} // namespace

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

OnScreen::~OnScreen()
{
    if (m_window) OnScreenWatch::remove(m_window, this);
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
    if (seen.isEmpty()) return false;
    for (const QPointer<QQuickItem> &cover : OnScreenWatch::covers(window))
        if (cover && cover != item && coveredBy(cover).contains(seen) && drawnOver(cover, item)) return false;
    return true;
}

void OnScreen::setCovers(bool covers)
{
    if (m_covers == covers) return;
    m_covers = covers;
    emit coversChanged();
    // What it covers is judged again after the next frame.
    askForFrame();
}

void OnScreen::watch(QQuickWindow *window)
{
    if (m_window == window) return;
    if (m_window) OnScreenWatch::remove(m_window, this);
    m_window = window;
    if (window) OnScreenWatch::add(window, this);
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

void OnScreen::judge() { take(isShown(m_item)); }

void OnScreen::take(bool shown)
{
    if (shown == m_shown) return;
    m_shown = shown;
    emit shownChanged();
}

#include "moc_on_screen.cpp"
