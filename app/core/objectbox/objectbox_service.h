#pragma once

#include "core/objectbox/store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Owns the one object store of the process. The first init() opens it and
// every caller that arrives meanwhile shares that opening; once open, the
// store stays open for the life of the process.
//
// A store whose files are unreadable (corrupt) or whose recorded model
// conflicts with this build's is moved aside to "objectbox_unreadable_<ms>"
// next to it, kept there untouched, and one empty store is opened in its
// place. Any other failure (the store held by another instance, a permission
// or disk failure) is reported to the callers with the folder left as it is,
// and a later init() tries again.
class ObjectBoxService {
public:
    static QCoro::Task<ObjectBoxService *> init();
    // The opened service; throws obx::StoreError (closed) before an opening
    // has succeeded, and opens nothing itself.
    static ObjectBoxService &instance();
    static bool isOpen();
    // Changes whenever the store closes, opens again, or a sign-out empties
    // its user-private boxes (clearAll). See StoreSession.
    static quint64 generation();
    // Whether the store opened as `opening` is still the open one.
    static bool isOpening(quint64 opening);
    quint64 opening() const { return m_opening; }

    obx::Store &store() { return m_store; }

    // Empties the user-private boxes (messages, chats, plan tasks, plans),
    // each in a write of its own; downloads, revision tags and queued events
    // stay. A failure propagates.
    void clearAll();

    // Opens a new store on storeDirectory() with the stored model, off the
    // calling thread. Fails with obx::StoreError.
    static QCoro::Task<obx::Store> openStore();
    // "objectbox" inside the application's own data folder.
    static QString storeDirectory();

    // Tests: use another folder, and forget (closing) the open instance.
    static void setDirectoryOverride(std::optional<QString> directory);
    static void resetInstance();

    struct PendingOpening;

private:
    explicit ObjectBoxService(obx::Store store);
    static QCoro::Task<> runOpening(std::shared_ptr<PendingOpening> pending);
    static QCoro::Task<obx::Store> openWithRecovery();
    static std::optional<QString> quarantineStoreDirectory();

    obx::Store m_store;
    quint64 m_opening;
};

// Taken by a coroutine before it awaits the network, and asked after the
// await before the answer touches the store: a reply that lands after the
// store closed, or after a sign-out emptied the student's rows, must change
// nothing, or the last student's data would reappear for the next one.
class StoreSession {
public:
    StoreSession() : m_generation(ObjectBoxService::generation()) {}
    bool current() const { return ObjectBoxService::isOpen() && m_generation == ObjectBoxService::generation(); }
    // Throws obx::StoreError (closed) when the session ended.
    void require() const;

private:
    quint64 m_generation;
};
