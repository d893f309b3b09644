/*
 * Declares plain structs that carry records between the app and the store. An EntityBinding
 * reaches their fields through member pointers, so a field's C++ type has to agree with its
 * property's type code: qint64 with Long, QDateTime with Date, QStringList with StringVector.
 * Optional members keep an absent value apart from an empty one. The comparison operators take in
 * every field, obxId included.
 */
#pragma once

// The stored records of the local store, one per entity of the stored model.
// Plain data: public fields with the defaults a new record starts with.
// Fields ending in Millis or Ms are milliseconds; fields ending in Json hold
// JSON text written by LocalCache. The download rows live with the download
// managers (utils/download_manager/).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct CachedChatEntity {
    // Stays 0 until Box::put succeeds, so a copy taken before the put still holds 0, and putting
    // that copy inserts instead of replacing.
    qint64 obxId = 0;
    QString chatId;
    QString peerId;
    QString peerName;
    QString peerAvatarUrl;
    bool peerIsOnline = false;
    std::optional<QDateTime> peerLastSeen;
    qint64 unreadCount = 0;
    bool isChannel = false;
    qint64 subscriberCount = 0;
    bool isSubscribed = false;
    std::optional<QString> description;
    std::optional<QString> shareLink;
    bool isMuted = false;
    std::optional<QDateTime> mutedUntil;
    std::optional<QDateTime> lastOpenedAt;
    std::optional<QDateTime> lastSyncedAt;
    std::optional<QString> lastMessageId;
    std::optional<QString> lastMessageText;
    std::optional<QString> lastMessageType;
    bool lastMessageIsMe = false;
    std::optional<QString> lastMessageStatus;
    std::optional<QDateTime> lastMessageTimestamp;

    bool operator==(const CachedChatEntity &) const = default;
};

struct CachedMessageEntity {
    qint64 obxId = 0;
    QString messageId;
    QString chatId;
    QString senderId;
    QString text;
    // Evaluated anew for each object, so two records made with defaults can differ here and
    // compare unequal.
    QDateTime timestamp = QDateTime::currentDateTime();
    QString type = QStringLiteral("text");
    QString status = QStringLiteral("sent");
    bool isMe = false;
    bool isEdited = false;
    bool isPinned = false;
    std::optional<QString> pinnedAt;
    std::optional<QString> pollDataJson;
    std::optional<QString> serviceJson;
    std::optional<QString> filePath;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> linkPreviewJson;
    std::optional<QString> reactionsJson;
    qint64 viewCount = 0;

    bool operator==(const CachedMessageEntity &) const = default;
};

struct AppEventEntity {
    qint64 obxId = 0;
    QString payloadJson;
    QDateTime createdAt = QDateTime::currentDateTime();
    qint64 attemptCount = 0;

    bool operator==(const AppEventEntity &) const = default;
};

struct StudyPlanEntity {
    qint64 obxId = 0;
    QString planId;
    QString examId;
    QString examName;
    qint64 days = 0;
    // A plain integer binds to Long, not Date; turning it into a QDateTime would make checkMember
    // throw unless the model's type code changed too.
    qint64 startDateMillis = 0;
    bool mains = false;
    qint64 chapters = 0;
    qint64 videos = 0;
    qint64 pdfs = 0;
    qint64 tests = 0;
    qint64 tasksPerDay = 0;
    qint64 minutesPerDay = 0;
    // An empty JSON array, so a new plan's text already parses; an empty string is not valid JSON.
    QString completedDaysJson = QStringLiteral("[]");
    qint64 createdAtMillis = 0;

    bool operator==(const StudyPlanEntity &) const = default;
};

struct StudyPlanTaskEntity {
    qint64 obxId = 0;
    QString planId;
    QString taskId;
    qint64 day = 0;
    qint64 position = 0;
    QString type;
    QString title;
    qint64 minutes = 0;
    qint64 pages = 0;
    qint64 questions = 0;
    QString subject;
    QString contentId;
    bool done = false;

    bool operator==(const StudyPlanTaskEntity &) const = default;
};

struct RevisionTagEntity {
    qint64 obxId = 0;
    QString downloadKey;
    QString kind;
    QString title;
    QString mainCategoryId;
    QString mainCategoryName;
    QString categoryId;
    QString categoryName;
    // Lists bind to StringVector, which Model refuses both as an index and as a queryable
    // property.
    QStringList examMainCategoryIds;
    QStringList examMainCategoryNames;
    QStringList examCategoryIds;
    QStringList examCategoryNames;
    qint64 taggedAtMillis = 0;

    bool operator==(const RevisionTagEntity &) const = default;
};
