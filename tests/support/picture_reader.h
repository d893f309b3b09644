#pragma once

// An engine's picture reader is a thread the engine starts for its first
// picture. Qt 6.4 crashes when the engine is destroyed before that thread has
// reached its event loop: the reader's end posts to an object the thread has
// not made yet. A short case on a busy machine got there now and then.
#include <QObject>
#include <QQmlEngine>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace picture_reader {

// Returns once every running thread the engine owns has taken an event.
inline void awaitStarted(QQmlEngine &engine)
{
    for (QThread *thread : engine.findChildren<QThread *>(Qt::FindDirectChildrenOnly)) {
        if (!thread->isRunning()) continue;
        auto took = std::make_shared<std::atomic_bool>(false);
        auto *probe = new QObject;
        probe->moveToThread(thread);
        QMetaObject::invokeMethod(probe, [probe, took] {
            *took = true;
            probe->deleteLater();
        });
        (void)QTest::qWaitFor([&] { return took->load(); }, 10000);
    }
}

} // namespace picture_reader
