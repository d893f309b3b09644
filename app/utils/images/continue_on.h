#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>

// Runs `action` with the future's result on the UI thread unless `context`
// is gone by then. Qt 6.4's then(context, ...) asserts (and crashes a debug
// build) when the context object is destroyed while the work still runs, as
// happens when a picture's item goes away during its decode.
template <typename T, typename Action>
void continueOn(QFuture<T> future, QObject *context, Action action)
{
    QPointer<QObject> guard(context);
    future.then([guard, action = std::move(action)](T value) mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, action = std::move(action), value = std::move(value)]() mutable {
                if (guard) action(std::move(value));
            },
            Qt::QueuedConnection);
    });
}
