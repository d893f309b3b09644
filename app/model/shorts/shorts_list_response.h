#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The records of the shorts feed. A required key that is missing, null or of
// another kind fails the reading, and with it the whole reply.

struct Category {
    QString categoryName;
    QString id;  // "_id"
    static Category fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The current-affairs story a short sums up.
struct ShortsCaStory {
    QString id;
    QString date;  // passed unchanged to the current-affairs reader
    bool saved = false;
    static ShortsCaStory fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct ShortsData {
    QString id;  // "id", else "_id"
    QString title;
    std::optional<QString> description;
    QString teacherName;
    std::optional<QString> image;
    std::optional<QString> thumbnail;  // "thumbnail", else "image"
    std::optional<QString> link;
    std::optional<Category> category;
    QString createdAt;
    QString updatedAt;
    qint64 watchCount = 0;
    bool watched = false;
    qint64 likeCount = 0;
    std::optional<QString> caTopic;
    std::optional<ShortsCaStory> caStory;

    static ShortsData fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct ShortsListResponse {
    int state = 0;
    QString message;
    QList<ShortsData> data;
    qint64 totalResults = 0;
    qint64 totalPages = 0;
    qint64 currentPage = 0;
    std::optional<QString> resumeShortId;
    bool hasPrev = false;
    bool hasMore = false;
    std::optional<QString> nextCursor;
    std::optional<QString> prevCursor;
    std::optional<QString> caughtUpMessage;

    static ShortsListResponse fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

Q_DECLARE_METATYPE(ShortsData)
