#pragma once

#include "support/test_env.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

// Driving real Qt Quick screens from tests.
namespace test_env {

// Types text into whatever has focus in the window, one key at a time
// (QTest only offers this for widgets).
inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The first visible item of that name under `root` in the visual tree. Items
// made by repeaters and loaders are not QObject children of the page, so
// findChild misses them.
inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    // A const list: looping over the returned temporary would copy it.
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findVisibleItem(child, name)) return found;
    return nullptr;
}

// The animations running under `root` in the visual tree, each as its class
// and the item it belongs to. Pages hang in the item tree, not always in the
// object tree under the window, so the items are walked.
inline QStringList runningAnimations(QQuickItem *root)
{
    QStringList running;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (!item) continue;
        items.append(item->childItems());
        for (QObject *object : item->findChildren<QObject *>(Qt::FindDirectChildrenOnly))
            if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool())
                running.append(QString::fromLatin1(object->metaObject()->className()) + QLatin1String(" in ")
                               + QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ')
                               + item->objectName());
    }
    return running;
}

// How many items under `root` in the visual tree, shown or not, are named
// `prefix` and a number: the rows a list has made.
inline int countNumbered(QQuickItem *root, const QString &prefix)
{
    if (!root) return 0;
    const QString name = root->objectName();
    bool numbered = false;
    if (name.startsWith(prefix)) name.mid(prefix.size()).toInt(&numbered);
    int count = numbered ? 1 : 0;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) count += countNumbered(child, prefix);
    return count;
}

// How many items under `root` in the visual tree, shown or not, have a name
// that starts with `prefix`: the cards a list has made.
inline int countPrefixed(QQuickItem *root, const QString &prefix)
{
    if (!root) return 0;
    int count = root->objectName().startsWith(prefix) ? 1 : 0;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) count += countPrefixed(child, prefix);
    return count;
}

// Lets every shown Qt Quick window draw `frames` more frames, so that what a
// change set off (a layout, a loader's item, a list's delegates) has reached
// the scene. A fixed pause is not enough on a loaded machine.
inline void awaitFrames(int frames = 2, int timeoutMs = 3000)
{
    QCoreApplication::processEvents();
    struct Watched {
        QQuickWindow *window;
        int drawn = 0;
        QMetaObject::Connection counter;
    };
    std::vector<Watched> watched;
    watched.reserve(8);
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isExposed()) watched.push_back({quick});
    for (Watched &w : watched) {
        int *drawn = &w.drawn;
        w.counter = QObject::connect(w.window, &QQuickWindow::frameSwapped, w.window, [drawn] { ++*drawn; });
    }
    (void)test_env::waitFor([&] {
        bool behind = false;
        for (Watched &w : watched)
            if (w.drawn < frames) {
                behind = true;
                w.window->update();
            }
        return !behind;
    }, timeoutMs);
    for (Watched &w : watched) QObject::disconnect(w.counter);
    // What the last frame queued (checks that run after it) runs too.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Waits until `item` has kept its place over two frames with its middle
// inside its window: a sheet sliding in takes no taps on its way, from a
// student either.
// False also when the item went meanwhile (its row was built again).
inline bool awaitStill(QQuickItem *item, int timeoutMs = 5000)
{
    if (!item || !item->window()) return false;
    const QPointer<QQuickItem> alive = item;
    QElapsedTimer waited;
    waited.start();
    QPointF last(-1e9, -1e9);
    int still = 0;
    while (waited.elapsed() <= timeoutMs) {
        awaitFrames(1);
        if (!alive || !item->window()) return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const bool inside = QRectF(QPointF(0, 0), QSizeF(item->window()->size())).contains(centre);
        still = centre == last && inside ? still + 1 : 0;
        if (still >= 2) return true;
        last = centre;
    }
    return false;
}

// Where a flickable's content can stand (contentY, in the content's own
// coordinates): from originY to the end. A list's origin is not 0 once
// rows above what it shows have changed their height, or with a header.
struct ScrollBounds {
    qreal top = 0, end = 0;
};
inline ScrollBounds scrollBounds(const QQuickItem *flickable)
{
    const qreal origin = flickable->property("originY").toReal();
    return {origin, origin + std::max<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height())};
}
// Moves a flickable's content to `y`, kept within its bounds.
inline void scrollContentTo(QQuickItem *flickable, qreal y)
{
    const ScrollBounds bounds = scrollBounds(flickable);
    flickable->setProperty("contentY", std::clamp<qreal>(y, bounds.top, bounds.end));
}
// Where `item` stands in `flickable`'s content.
inline qreal contentTopOf(QQuickItem *flickable, QQuickItem *item)
{
    QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
    return content ? item->mapToItem(content, QPointF(0, 0)).y() : 0;
}

// Scrolls the nearest flickable around `item` until the item's top is in
// view, as a student scrolls to a row below the fold before tapping it.
inline void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable")) continue;
        if (!p->property("contentItem").value<QQuickItem *>()) return;
        const qreal top = contentTopOf(p, item);
        const qreal y = p->property("contentY").toReal();
        if (top >= y && top + std::min(item->height(), p->height()) <= y + p->height()) return;
        scrollContentTo(p, top);
        return;
    }
}

// Clicks the middle of `item` once it has settled; false, and no click,
// when the item went before it settled.
inline bool clickSettled(QWindow *window, QQuickItem *item)
{
    const QPointer<QQuickItem> alive = item;
    awaitStill(item);
    if (!alive) return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

} // namespace test_env
