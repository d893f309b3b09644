#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <optional>

// Runs `action` with the future's result on the UI thread unless `context`
// is gone by then; called on the UI thread. A watcher hears the end, not a
// continuation: Qt 6.4's then(context, ...) asserts when the context object
// is destroyed while the work still runs (a picture's item gone during its
// decode), and a plain then() attached while a pool thread finishes the
// future crashed now and then in its promise. Work that failed with an
// exception runs no action, as a continuation taking the value would not.
template <typename T, typename Action>
void continueOn(QFuture<T> future, QObject *context, Action action)
{
    QPointer<QObject> guard(context);
    auto *watcher = new QFutureWatcher<T>;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, guard, action = std::move(action)]() mutable {
                         watcher->deleteLater();
                         if (!guard) return;
                         std::optional<T> value;
                         try {
                             value.emplace(watcher->result());
                         } catch (...) {
                             return;
                         }
                         action(std::move(*value));
                     });
    watcher->setFuture(std::move(future));
}
