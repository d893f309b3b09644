#pragma once

#include "network/failures.h"
#include "support/coro_wait.h"
#include "support/quick_input.h"

#include <QQmlComponent>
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
        delete root;
        window.reset();
        // What the scene queued for deletion (delegates, popups) goes before
        // its engine does: left for a later event loop it would outlive the
        // engine, and the next case's theme or data change would run its
        // bindings against it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QQuickItem *> items(const QString &name) const { return findItems(window->contentItem(), name); }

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
