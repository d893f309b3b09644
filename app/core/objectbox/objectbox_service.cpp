/*
 * Opens the process's one object store and shares that opening among its callers. init() starts
 * runOpening(), which goes through openWithRecovery() to openStore(), where a worker thread does
 * the opening; it then installs the instance or records the error, and only after that finishes
 * the promise callers wait on. The counters below let StoreSession notice that the store was
 * closed or emptied during an await.
 */
#include "core/objectbox/objectbox_service.h"

#include "core/objectbox/box.h"
#include "core/objectbox/objectbox_model.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The future tells only that the opening ended. Its failure, if any, is in error, set before the
// promise finishes and rethrown to each waiter.
struct ObjectBoxService::PendingOpening {
    QPromise<void> promise;
    QFuture<void> future;
    std::exception_ptr error;
};

namespace {
std::unique_ptr<ObjectBoxService> s_instance;
std::shared_ptr<ObjectBoxService::PendingOpening> s_pending;
std::optional<QString> s_directoryOverride;
quint64 s_generation = 0;
// Numbers the installed services from 1, so 0 never matches an open one.
quint64 s_openings = 0;

struct OpenResult {
    obx::Store store;
    std::exception_ptr error;
};

// Decides whether the folder may be moved aside. An io error, for example, gives false and leaves
// the files in place.
bool unreadable(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const obx::StoreError &e) {
        return e.kind() == obx::StoreErrorKind::corrupt || e.kind() == obx::StoreErrorKind::modelMismatch;
    } catch (...) {
        return false;
    }
}
} // namespace

ObjectBoxService::ObjectBoxService(obx::Store store) : m_store(std::move(store)), m_opening(++s_openings)
{
    ++s_generation;
}

QCoro::Task<ObjectBoxService *> ObjectBoxService::init()
{
    if (s_instance) co_return s_instance.get();
    std::shared_ptr<PendingOpening> pending = s_pending;
    if (!pending) {
        pending = std::make_shared<PendingOpening>();
        pending->future = pending->promise.future();
        pending->promise.start();
        // Set before runOpening(), which can finish without suspending, as when storeDirectory()
        // throws. Set afterwards, the failed opening would remain here and later calls would get
        // its old error.
        s_pending = pending;
        runOpening(pending); // runs on by itself and finishes the promise
    }
    if (!pending->future.isFinished()) co_await pending->future;
    if (pending->error) std::rethrow_exception(pending->error);
    // Reached when resetInstance() ran between the end of the opening and this caller's
    // resumption.
    if (!s_instance)
        throw obx::StoreError(obx::StoreErrorKind::closed, QStringLiteral("the object store was closed"));
    co_return s_instance.get();
}

QCoro::Task<> ObjectBoxService::runOpening(std::shared_ptr<PendingOpening> pending)
{
    try {
        obx::Store store = co_await openWithRecovery();
        if (!s_instance) s_instance.reset(new ObjectBoxService(store));
    } catch (...) {
        pending->error = std::current_exception();
    }
    // After a reset, s_pending may already belong to a newer opening, which must not be dropped.
    // Clearing comes before finish() so that a caller retrying after a failure starts a new
    // opening.
    if (s_pending == pending) s_pending.reset();
    pending->promise.finish();
}

QCoro::Task<obx::Store> ObjectBoxService::openWithRecovery()
{
    std::exception_ptr first;
    try {
        co_return co_await openStore();
    } catch (...) {
        // Kept for use after the handler, since co_await is not allowed inside a catch block.
        first = std::current_exception();
    }
    if (!unreadable(first)) std::rethrow_exception(first);
    LoggingManager::logError(LogArea::store, QStringLiteral("ObjectBox openStore failed — attempting recovery"), first);
    const std::optional<QString> moved = quarantineStoreDirectory();
    // Reports the opening's own error; why the move failed has been logged already.
    if (!moved) std::rethrow_exception(first);
    LoggingManager::logDebug(LogArea::store, QStringLiteral("ObjectBox store quarantined at ") + *moved
                             + QStringLiteral(" — reopening empty"));
    co_return co_await openStore();
}

QCoro::Task<obx::Store> ObjectBoxService::openStore()
{
    const QString directory = storeDirectory();
    obx::Model model = getObjectBoxModel();
    // Opening checks the whole database file; keep that off the UI thread.
    QFuture<std::shared_ptr<OpenResult>> opening = QtConcurrent::run([directory, model] {
        auto result = std::make_shared<OpenResult>();
        try {
            result->store = obx::Store::open(directory, model);
        } catch (...) {
            // Carried back as a value and rethrown after the await, so openWithRecovery() can
            // still read its kind.
            result->error = std::current_exception();
        }
        return result;
    });
    const std::shared_ptr<OpenResult> result = co_await opening;
    if (result->error) std::rethrow_exception(result->error);
    co_return result->store;
}

std::optional<QString> ObjectBoxService::quarantineStoreDirectory()
{
    try {
        const QString directory = storeDirectory();
        if (!QFileInfo(directory).isDir()) return std::nullopt;
        // Stays beside the original, for instance objectbox_unreadable_1700000000000.
        const QString target = directory + QStringLiteral("_unreadable_")
            + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (std::rename(QFile::encodeName(directory).constData(), QFile::encodeName(target).constData()) != 0)
            throw std::runtime_error(std::string("rename failed: ") + std::strerror(errno));
        return target;
    } catch (...) {
        LoggingManager::logError(LogArea::store, QStringLiteral("ObjectBox store quarantine failed"), std::current_exception());
        return std::nullopt;
    }
}

QString ObjectBoxService::storeDirectory()
{
    if (s_directoryOverride) return *s_directoryOverride;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        throw obx::StoreError(obx::StoreErrorKind::io, QStringLiteral("the application data folder is unknown"));
    return base + QStringLiteral("/objectbox");
}

ObjectBoxService &ObjectBoxService::instance()
{
    if (!s_instance)
        throw obx::StoreError(obx::StoreErrorKind::closed, QStringLiteral("ObjectBoxService is not initialised"));
    return *s_instance;
}

bool ObjectBoxService::isOpen() { return bool(s_instance); }

quint64 ObjectBoxService::generation() { return s_generation; }

// clearAll() changes the generation but not this number, so an emptied store still counts as the
// same opening.
bool ObjectBoxService::isOpening(quint64 opening) { return s_instance && s_instance->m_opening == opening; }

void StoreSession::require() const
{
    if (!current())
        throw obx::StoreError(obx::StoreErrorKind::closed,
                              QStringLiteral("the object store was closed or emptied while the answer was awaited"));
}

void ObjectBoxService::clearAll()
{
    // Before the first removal: a clearing that fails half-way still ends
    // the session of whatever was waiting for an answer.
    ++s_generation;
    // Messages go before chats and tasks before plans, so a failure between two writes leaves a
    // chat without messages rather than the reverse.
    obx::Box<CachedMessageEntity>(m_store).removeAll();
    obx::Box<CachedChatEntity>(m_store).removeAll();
    obx::Box<StudyPlanTaskEntity>(m_store).removeAll();
    obx::Box<StudyPlanEntity>(m_store).removeAll();
}

void ObjectBoxService::setDirectoryOverride(std::optional<QString> directory)
{
    s_directoryOverride = std::move(directory);
}

void ObjectBoxService::resetInstance()
{
    ++s_generation;
    if (s_instance) s_instance->m_store.close();
    s_instance.reset();
    // Lets the next init() start its own opening instead of joining an earlier one.
    s_pending.reset();
}
