#pragma once

#include "network/failures.h"
#include "support/coro_wait.h"
#include "support/picture_reader.h"
#include "support/quick_input.h"

#include <QQmlComponent>
#include <algorithm>
#include <QTest>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QCoro/QCoroTask>
#include <exception>
#include <memory>

// QCoro::waitFor never returns when the awaited task throws (QCoro 0.8): run
// the task inside a coroutine that keeps the failure instead.
template <typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    test_env::wait([](QCoro::Task<T> t, std::exception_ptr &out) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
    }(std::move(task), failure));
    return failure;
}

inline QString failureText(std::exception_ptr failure)
{
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const TextFailure &f) {
        return f.text();
    } catch (...) {
        return QStringLiteral("<other failure>");
    }
    return QStringLiteral("<no failure>");
}

// Items below `root` (through the visual tree, where Repeater delegates and
// popups hang) with the given object name.
// Tests call this inside polling loops over whole windows: one list for the
// walk, not one per item.
inline void collectItems(QQuickItem *root, const QString &name, QList<QQuickItem *> &found)
{
    if (root->objectName() == name) found.append(root);
    // A const list: looping over the returned temporary would copy it.
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) collectItems(child, name, found);
}

inline QList<QQuickItem *> findItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (root) collectItems(root, name, found);
    return found;
}

// A QML snippet rendered in an offscreen window with the application's module.
struct QmlWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject *root = nullptr;

    explicit QmlWindow(const QByteArray &qml, QSize size = QSize(400, 700))
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Snippet.qml")));
        root = component.create();
        if (!root) qWarning().noquote() << component.errorString();
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        if (auto *item = qobject_cast<QQuickItem *>(root)) {
            item->setParentItem(window->contentItem());
            item->setSize(QSizeF(size));
        }
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) ADD_FAILURE() << "the window was never shown";
    }
    ~QmlWindow()
    {
        // A picture still on its way when its item goes is called off in the
        // engine's picture reader, whose thread Qt 6.4 does not always have
        // ready so soon after the engine started it: a case that ended
        // quickly crashed there now and then. The pictures come in first
        // (one held back by the case's service past the bound goes anyway).
        (void)QTest::qWaitFor([this] { return !anyPictureLoading(window ? window->contentItem() : nullptr); }, 10000);
        delete root;
        window.reset();
        picture_reader::awaitStarted(engine);
        // What the scene queued for deletion (delegates, popups) goes before
        // its engine does: left for a later event loop it would outlive the
        // engine, and the next case's theme or data change would run its
        // bindings against it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QQuickItem *> items(const QString &name) const { return findItems(window->contentItem(), name); }

    static bool anyPictureLoading(QQuickItem *item)
    {
        if (!item) return false;
        // Image's status: Loading is 2.
        if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 2) return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *child) { return anyPictureLoading(child); });
    }

    template <typename T = QObject>
    T *find(const QString &name) const
    {
        if (!root) return nullptr;
        if (root->objectName() == name) return qobject_cast<T *>(root);
        if (auto *t = root->findChild<T *>(name)) return t;
        // Popups live below the window's overlay, not below the root.
        return window->contentItem()->findChild<T *>(name);
    }
};

// Lets a snippet's scene catch up with what the test changed: posted events,
// timers at zero, two frames, and the deletion of what closed.
namespace qml_scene {

inline void settle(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
    test_env::awaitFrames();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the middle of `item` once it has stopped moving, then settles.
inline void click(QmlWindow &w, QQuickItem *item)
{
    ASSERT_TRUE(item);
    test_env::clickSettled(w.window.get(), item);
    settle();
}

} // namespace qml_scene
