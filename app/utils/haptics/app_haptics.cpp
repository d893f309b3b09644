/*
 * Gives light feedback when a short, nearly still press ends on something tappable. One event
 * filter on the application turns mouse and touch events into pointer steps; handlePointer() pairs
 * each release with its remembered press, and isTappable() then searches the items under the
 * point. AppHapticsObserver tracks the open routes and silences the feedback while a test player
 * is on top. Presses, routes and the sink are shared statics without locks, so all calls belong on
 * the GUI thread.
 */
#include "utils/haptics/app_haptics.h"

#include "utils/logging/logging_manager.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTouchEvent>
#include <limits>

namespace {

bool &installed()
{
    static bool flag = false;
    return flag;
}

AppHaptics::Sink &sink()
{
    static AppHaptics::Sink s;
    return s;
}

void tick()
{
    if (sink()) sink()();
    else LoggingManager::logDebug(QStringLiteral("haptic: light impact"));
}

// The topmost visible, enabled child under a point, in the child's coordinates.
QQuickItem *topChildAt(QQuickItem *parent, QPointF pointInParent, QPointF *pointInChild)
{
    const QList<QQuickItem *> children = parent->childItems();
    // Later children and higher z are drawn on top.
    QList<QQuickItem *> ordered = children;
    // The stable sort keeps the child order among equal z, and the reverse walk starts at the top:
    // A (z 0), B (z 1), C (z 0) are tried as B, C, A.
    std::stable_sort(ordered.begin(), ordered.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
        QQuickItem *child = *it;
        if (!child->isVisible() || !child->isEnabled()) continue;
        const QPointF local = child->mapFromItem(parent, pointInParent);
        if (child->contains(local)) {
            *pointInChild = local;
            return child;
        }
    }
    return nullptr;
}

} // namespace

QHash<int, AppHaptics::Down> &AppHaptics::downs()
{
    static QHash<int, Down> map;
    return map;
}

void AppHaptics::install()
{
    // Without an application the flag stays false, so a later call can still install the filter.
    if (installed() || !qGuiApp) return;
    installed() = true;
    qGuiApp->installEventFilter(new AppHaptics());
}

bool AppHaptics::isInstalled() { return installed(); }

AppHaptics::Sink AppHaptics::setFeedbackSink(Sink s)
{
    // Handed back so that the caller can restore it; an empty sink brings back the log line.
    Sink previous = sink();
    sink() = std::move(s);
    return previous;
}

void AppHaptics::resetPointers() { downs().clear(); }

bool AppHaptics::hasTapAction(const QQuickItem *item)
{
    // Tested first because a flickable accepts the left button itself and would pass the next
    // check.
    if (item->inherits("QQuickFlickable")) return false; // drags, not taps
    if (item->acceptedMouseButtons() & Qt::LeftButton) return true;
    if (item->inherits("QQuickAbstractButton")) return true;
    // A tap handler is not an item, so it is found among the QObject children and not in
    // childItems().
    for (QObject *child : item->children())
        if (child->inherits("QQuickTapHandler")) return true;
    return false;
}

bool AppHaptics::isTappable(QQuickWindow *window, QPointF position)
{
    const double viewWidth = window ? window->width() : std::numeric_limits<double>::infinity();
    const double viewHeight = window ? window->height() : std::numeric_limits<double>::infinity();
    if (!window) return false;

    // From the content item down to the deepest hit. Each level follows just its topmost child, so
    // an item covered by a sibling is not considered.
    QList<QQuickItem *> path;
    QQuickItem *item = window->contentItem();
    QPointF point = position;
    while (item) {
        path.append(item);
        QPointF inChild;
        item = topChildAt(item, point, &inChild);
        point = inChild;
    }
    // Searched from the deepest item outwards, so that a press on a label finds the button around
    // it.
    for (auto it = path.crbegin(); it != path.crend(); ++it) {
        const QQuickItem *candidate = *it;
        if (!hasTapAction(candidate)) continue;
        if (candidate->width() <= 0 || candidate->height() <= 0) continue;
        // An item that nearly fills the window does not count. In a window of 400 by 800 the
        // limits are 360 and 640: an area of 380 by 700 is passed over, a row of 380 by 56 is
        // tappable.
        if (candidate->width() < 0.9 * viewWidth || candidate->height() < 0.8 * viewHeight) return true;
    }
    return false;
}

void AppHaptics::handlePointer(QQuickWindow *window, PointerKind kind, int pointerId, QPointF position,
                               qint64 timestampMs)
{
    switch (kind) {
    // A press left over under the same id is overwritten.
    case PointerKind::down: downs().insert(pointerId, {position, timestampMs}); return;
    case PointerKind::move: {
        auto it = downs().find(pointerId);
        // Measured from the press and not from the last move, so slow drags count too. Once
        // erased, the press does not come back when the pointer returns.
        if (it != downs().end() && QLineF(it->position, position).length() > dragSlop) downs().erase(it);
        return;
    }
    case PointerKind::cancel: downs().remove(pointerId); return;
    case PointerKind::up: {
        auto it = downs().find(pointerId);
        if (it == downs().end()) return;
        // Copied, because erasing invalidates the iterator. The press is used up whether or not
        // feedback follows.
        const Down down = *it;
        downs().erase(it);
        if (timestampMs - down.timeMs > maxTapMs) return;
        if (AppHapticsObserver::testPlayerOnTop()) return;
        if (isTappable(window, position)) tick();
        return;
    }
    }
}

// Only watches: every path returns false, so the events go on to their receivers.
bool AppHaptics::eventFilter(QObject *watched, QEvent *event)
{
    // Each event is seen once, at its window, before the items get it.
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Mouse events made from touches repeat what the touch already said.
        if (mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
            return false;
        // Moves without a button are hovering and belong to no press.
        if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) return false;
        const PointerKind kind = event->type() == QEvent::MouseButtonPress ? PointerKind::down
            : event->type() == QEvent::MouseMove                           ? PointerKind::move
                                                                           : PointerKind::up;
        // The mouse has no point id; -1 is its key in the map it shares with the touch points.
        handlePointer(window, kind, -1, mouse->position(), qint64(mouse->timestamp()));
        return false;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        for (const QEventPoint &p : touch->points()) {
            // The default also covers stationary points, which erase nothing while they stay
            // within the slop.
            PointerKind kind = PointerKind::move;
            if (event->type() == QEvent::TouchCancel) kind = PointerKind::cancel;
            else if (p.state() == QEventPoint::Pressed) kind = PointerKind::down;
            else if (p.state() == QEventPoint::Released) kind = PointerKind::up;
            handlePointer(window, kind, p.id(), p.position(), qint64(touch->timestamp()));
        }
        return false;
    }
    default: return false;
    }
}

namespace {

struct ObserverState {
    // A destroyed route turns into a null entry here, which readers must skip.
    QList<QPointer<QObject>> pages;
    QSet<const QObject *> exiting;
    QHash<const QObject *, bool> isTestPlayer; // dropped when the route goes away
};

ObserverState &state()
{
    static ObserverState s;
    return s;
}

void forgetWhenDestroyed(QObject *route)
{
    // The address may be reused by a later route, which must not inherit these entries. The
    // pointer serves only as a key, since the object is already being destroyed.
    QObject::connect(route, &QObject::destroyed, [](QObject *gone) {
        state().isTestPlayer.remove(gone);
        state().exiting.remove(gone);
    });
}

int indexOf(QObject *route)
{
    for (int i = 0; i < state().pages.size(); ++i)
        if (state().pages[i] == route) return i;
    return -1;
}

QQuickItem *contentOf(QObject *route)
{
    // A route is either the page item itself or an object whose "item" property holds it; null
    // while there is no such item.
    if (auto *item = qobject_cast<QQuickItem *>(route)) return item;
    return qobject_cast<QQuickItem *>(route->property("item").value<QObject *>());
}

} // namespace

bool AppHapticsObserver::isTestScreen(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    // QML appends a generated suffix to the class names of types defined in documents:
    // "StartTestScreenTestRanking_QMLTYPE_12" is cut back to the part before it.
    const int suffix = name.indexOf(QLatin1String("_QMLTYPE_"));
    if (suffix >= 0) name.truncate(suffix);
    return name == QLatin1String("NewTestRankingStartTestScreen") || name == QLatin1String("StartTestScreenTestRanking");
}

void AppHapticsObserver::didPush(QObject *route)
{
    if (!route) return;
    forgetWhenDestroyed(route);
    state().pages.append(route);
}

void AppHapticsObserver::didReplace(QObject *newRoute, QObject *oldRoute)
{
    // Looked up before the removal, so that the new route takes the same place in the stack. If
    // the old one is not listed, the new one goes on top.
    const int at = indexOf(oldRoute);
    if (at >= 0) state().pages.removeAt(at);
    if (!newRoute) return;
    forgetWhenDestroyed(newRoute);
    if (at >= 0) state().pages.insert(at, newRoute);
    else state().pages.append(newRoute);
}

void AppHapticsObserver::didRemove(QObject *route)
{
    const int at = indexOf(route);
    if (at >= 0) state().pages.removeAt(at);
}

void AppHapticsObserver::didPop(QObject *route) { didRemove(route); }

void AppHapticsObserver::didStartExit(QObject *route)
{
    // The route stays in the list while it leaves, but testPlayerOnTop() already looks past it to
    // the one below.
    if (route) state().exiting.insert(route);
}

bool AppHapticsObserver::testPlayerOnTop()
{
    // From the top down; the first route that is alive and not leaving decides alone.
    for (int i = int(state().pages.size()) - 1; i >= 0; --i) {
        QObject *route = state().pages[i];
        if (!route || state().exiting.contains(route)) continue;
        auto known = state().isTestPlayer.constFind(route);
        if (known != state().isTestPlayer.constEnd()) return *known;

        QQuickItem *content = contentOf(route);
        // Not built yet: no answer to remember.
        if (!content) return false;
        bool found = false;
        int visited = 0;
        QList<QQuickItem *> stack{content};
        // A depth-first walk that ends at the first match or after maxVisited items, which bounds
        // the cost of a large page.
        while (!stack.isEmpty() && visited < maxVisited && !found) {
            QQuickItem *item = stack.takeLast();
            ++visited;
            if (isTestScreen(item)) found = true;
            const QList<QQuickItem *> children = item->childItems();
            // Appended in reverse, so that takeLast() yields the first child first.
            for (auto it = children.crbegin(); it != children.crend(); ++it) stack.append(*it);
        }
        // Remembered for the life of the route, including a "no" reached at the limit; items added
        // to the page later do not change it.
        state().isTestPlayer.insert(route, found);
        return found;
    }
    return false;
}

QList<QObject *> AppHapticsObserver::pages()
{
    QList<QObject *> list;
    for (const QPointer<QObject> &p : state().pages)
        if (p) list.append(p);
    return list;
}

// Connections to destroyed made earlier remain, but removing an absent key from the fresh state
// does nothing.
void AppHapticsObserver::reset() { state() = ObserverState{}; }

#include "moc_app_haptics.cpp"
