#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One row of an editorial list.
struct EditorialListData {
    std::optional<QString> tag;
    std::optional<QString> title;
    std::optional<QString> id;
    std::optional<QString> image;
    std::optional<QString> time;
    qint64 likescount = 0;
    std::optional<QString> subject;

    static EditorialListData fromJson(const QJsonObject &json);
};

struct EditorialSeries {
    std::optional<QString> seriesId;
    std::optional<qint64> isAttempted;

    static EditorialSeries fromJson(const QJsonObject &json);
};

// One editorial as the reader shows it.
struct EditorialData {
    std::optional<qint64> likeCount;
    std::optional<QString> type;
    std::optional<QString> journal;
    std::optional<QString> title;
    std::optional<QString> subject;
    std::optional<QString> chapter;
    std::optional<bool> isActive;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> imageUrl;
    std::optional<QString> tag;
    std::optional<QString> id;
    std::optional<QString> audio;
    std::optional<QString> audioUrl;
    std::optional<bool> isLiked;
    std::optional<bool> isSaved;
    std::optional<bool> isReadAttempted;
    std::optional<QList<EditorialSeries>> series;

    static EditorialData fromJson(const QJsonObject &json);
};

// The answer to one editorial or to an action on it: all three keys must be
// there, or the answer cannot be read.
struct UpdateEditorialResponseModel {
    int state = 0;
    QString msg;
    EditorialData data;

    static UpdateEditorialResponseModel fromJson(const QJsonObject &json);
};

// The word-meaning service's answer.
struct TranslateResponseModel {
    std::optional<QString> hindiMeaning;
    std::optional<QString> englishMeaning;
    std::optional<bool> cached;

    bool hasMeaning() const
    {
        return !hindiMeaning.value_or(QString()).isEmpty() || !englishMeaning.value_or(QString()).isEmpty();
    }
    static TranslateResponseModel fromJson(const QJsonObject &json);
};
