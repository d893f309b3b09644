#pragma once

#include "core/objectbox/entities.h"
#include "core/objectbox/store.h"
#include "core/objectbox/stream.h"
#include "model/channel/chat_models.h"
#include "model/download/revision_tag.h"
#include "model/planner/planner_records.h"
#include "utils/download_manager/hls_download_meta_entity.h"
#include "utils/download_manager/pdf_download_meta_entity.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ObjectBoxService;

// The one repository over the object store. It converts between the stored
// records and the features' own records and decides how incoming data merges
// with what is stored. It keeps no state of its own: every instance over the
// same service sees the same rows.
//
// Every operation is synchronous and each database call is one transaction
// (a read-modify-write is a read, then a write). Watch streams deliver the
// current result on the listener's event loop right after listening, and again
// after every committed change of any row of the watched entity kind, also of
// rows outside the watched selection. Database failures (obx::StoreError) and
// stored JSON that does not decode (json::JsonTypeError) reach the caller;
// every call on a cache whose store has since been closed fails with
// obx::StoreError (closed) and touches nothing.
class LocalCache {
public:
    explicit LocalCache(ObjectBoxService &service);

    // ---- chats --------------------------------------------------------------
    // Upserts every chat by id: the chat's fields overwrite the row's, its last
    // message only when it has one; `lastSyncedAt` is kept.
    void cacheChats(const QList<Chat> &chats);
    // Newest last message first.
    QList<Chat> getCachedChats() const;
    obx::Stream<QList<Chat>> watchChats() const;
    std::optional<Chat> getChat(const QString &chatId) const;
    qint64 getSubscriberCount(const QString &chatId) const;
    // The three below create a channel row for an unknown chat id.
    void updateChatSubscription(const QString &chatId, bool isSubscribed, qint64 subscriberCount);
    void markChatAsRead(const QString &chatId);
    void updateChatLastOpenedAt(const QString &chatId, const QDateTime &time);
    // The three below change only a row that exists.
    void setChatMute(const QString &chatId, bool isMuted, std::optional<QDateTime> until = std::nullopt);
    void updateChatLastSyncedAt(const QString &chatId, const QDateTime &time);
    void updateChatLastMessage(const QString &chatId, const Message &message, qint64 unreadDelta = 0);
    std::optional<QDateTime> getChatLastSyncedAt(const QString &chatId) const;

    // ---- messages -----------------------------------------------------------
    // Upsert by message id. A message without its pin keeps a stored pin, a
    // poll keeps the user's own vote (see updatePollInCache), and the view
    // count never goes down.
    void addMessage(const Message &message);
    void updateMessageInCache(const Message &message);
    void deleteMessageFromCache(const QString &messageId);
    std::optional<Message> getMessageById(const QString &messageId) const;
    // The chat's messages, oldest first.
    obx::Stream<QList<Message>> watchMessages(const QString &chatId) const;
    std::optional<QDateTime> getOldestMessageTimestamp(const QString &chatId) const;
    std::optional<QDateTime> getLatestMessageTimestamp(const QString &chatId) const;
    // Pinned messages of the chat, newest pin time (as text) first.
    QList<Message> getPinnedMessagesFromCache(const QString &chatId) const;

    // Edits of one stored message; none creates a row.
    // Replaces a stored poll by the server's, keeping the user's mark when the
    // server's copy has the same number of options and marks none.
    void updatePollInCache(const QString &messageId, const PollData &poll);
    // Adds the user's one vote to a stored poll not yet voted in; false when
    // the stored poll already holds it, so nothing more is to be sent.
    bool votePollInCache(const QString &messageId, int optionIndex);
    void toggleReactionInCache(const QString &messageId, const QString &emoji);
    void unpinMessageInCache(const QString &messageId);
    void updateViewCountInCache(const QString &messageId, qint64 viewCount);

    // ---- study plans ----------------------------------------------------------
    // Replaces the plan and all its tasks; `days` lists each day's tasks,
    // day 1 first.
    void cacheStudyPlan(const StudyPlan &plan, const QList<QList<PlannerTask>> &days);
    void deleteStudyPlan(const QString &planId);
    std::optional<StudyPlan> getStudyPlan(const QString &planId) const;
    // Emits on changes of plan rows (not of task rows).
    obx::Stream<std::optional<StudyPlan>> watchStudyPlan(const QString &planId) const;
    // The tasks of day 1, by position.
    QList<PlannerTask> getStudyPlanTasks(const QString &planId) const;
    // The tasks of one day (from 1), by position; emits on changes of any task row.
    obx::Stream<QList<PlannerTask>> watchStudyPlanTasks(const QString &planId, int day) const;
    void markStudyPlanDayComplete(const QString &planId, int day);
    void setStudyPlanTaskDone(const QString &planId, const QString &taskId, bool done);

    // ---- downloads and revision tags -------------------------------------------
    // Row id 0 inserts; returns the row id. Fails when the unique key is held
    // by another row.
    qint64 putHlsDownloadMeta(HlsDownloadMetaEntity row);
    bool removeHlsDownloadMeta(qint64 rowId);
    QList<HlsDownloadMetaEntity> getHlsDownloadMetas() const;
    qint64 clearHlsDownloadMetas();
    qint64 putPdfDownloadMeta(PdfDownloadMetaEntity row);
    // All rows in one transaction: either all are stored or none. Their ids, in order.
    QList<qint64> putPdfDownloadMetas(QList<PdfDownloadMetaEntity> rows);
    bool removePdfDownloadMeta(qint64 rowId);
    QList<PdfDownloadMetaEntity> getPdfDownloadMetas() const;
    qint64 clearPdfDownloadMetas();

    std::optional<RevisionTag> getRevisionTag(const QString &downloadKey) const;
    // Replaces the key's tag. The tag must carry at least one exam
    // (std::invalid_argument otherwise, nothing stored).
    void putRevisionTag(const RevisionTag &tag);
    void removeRevisionTags(const QStringList &downloadKeys);
    qint64 clearRevisionTags();
    // Every tag, most recently tagged first.
    obx::Stream<QList<RevisionTag>> watchRevisionTags() const;

    // ---- app-event queue ----------------------------------------------------------
    static constexpr qint64 kMaxQueuedEvents = 1000;
    static constexpr qint64 kMaxSendAttempts = 5;
    void enqueueAppEvent(const QString &payloadJson);
    qint64 appEventQueueLength() const;
    // Deletes the oldest rows beyond kMaxQueuedEvents.
    void trimAppEventQueue();
    // Counts one more failed send for each row as the caller read it; a row
    // reaching kMaxSendAttempts is deleted instead.
    void bumpAppEventAttempts(const QList<AppEventEntity> &rows);

private:
    obx::Store liveStore() const;

    ObjectBoxService *m_service;
    quint64 m_opening;
};
