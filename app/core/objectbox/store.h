#pragma once

#include "core/objectbox/model.h"
#include "core/objectbox/store_error.h"
#include "core/objectbox/stream.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace obx {

class StoreCore;

// An object store opened on a folder: one SQLite database in WAL mode whose
// tables hold each object's FlatBuffers form, plus columns for the properties
// that are indexed, unique or queried. One Store instance may hold a folder
// at a time (an exclusive lock on its "lock" file); a second opening, in this
// process or another, fails with StoreErrorKind::locked. The store is used
// from one thread at a time.
//
// Store is a handle: copies share the same open store.
class Store {
public:
    Store() = default;

    // Opens (or creates) the store in `directory` with `model`; blocking.
    // The model is recorded in the store; a recorded model that conflicts with
    // the given one fails with modelMismatch. New entities and new properties
    // (with ids above the recorded ones) are added. Throws StoreError.
    static Store open(const QString &directory, Model model);

    bool isOpen() const;
    // Closes the database and releases the folder. Calls after it fail with
    // StoreErrorKind::closed.
    void close();
    QString directory() const;
    const Model &model() const;

    // A stream that runs `compute` at once and again after every committed
    // change of any of the entities; see Stream for delivery.
    template <class R>
    Stream<R> watch(QList<uint32_t> entityIds, std::function<R()> compute) const;

    const std::shared_ptr<StoreCore> &core() const;

private:
    explicit Store(std::shared_ptr<StoreCore> core) : m_core(std::move(core)) {}
    static Subscription observe(const std::weak_ptr<StoreCore> &core, QList<uint32_t> entityIds,
                                std::function<void()> run);
    std::shared_ptr<StoreCore> m_core;
};

namespace detail {
void logListenerFailure(std::exception_ptr error);
}

template <class R>
Stream<R> Store::watch(QList<uint32_t> entityIds, std::function<R()> compute) const
{
    std::weak_ptr<StoreCore> weak = m_core;
    return Stream<R>([weak, entityIds, compute](typename Stream<R>::DataHandler onData,
                                               typename Stream<R>::ErrorHandler onError) {
        return observe(weak, entityIds, [compute, onData, onError] {
            std::optional<R> value;
            try {
                value.emplace(compute());
            } catch (...) {
                if (onError) onError(std::current_exception());
                else detail::unhandledStreamError(std::current_exception());
                return;
            }
            try {
                onData(*value);
            } catch (...) {
                detail::logListenerFailure(std::current_exception());
            }
        });
    });
}

} // namespace obx
