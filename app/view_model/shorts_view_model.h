#pragma once

#include "repository/shorts_repository.h"

#include <QJsonValue>

// The like state of one short as the service told it.
struct ShortLikeStatus {
    qint64 likeCount = 0;
    bool liked = false;
    bool operator==(const ShortLikeStatus &) const = default;
};

// The screens' one entry into the shorts data: the repository's calls, the
// message of a like toggle, and the like status read from the several shapes
// the service answers it in. It keeps nothing between calls.
class ShortsViewModel {
public:
    static ShortsViewModel &getInstance();

    QCoro::Task<ShortsListResponse> getShorts(QString userId, std::optional<QString> after = std::nullopt, bool restart = false);
    QCoro::Task<ShortsData> getShortDetails(QString shortId);
    QCoro::Task<> markShortWatched(QString shortId, QString userId);
    // The reply's message, else its msg, else "Liked!" or "Removed like".
    QCoro::Task<QString> setLike(QString shortId, QString userId, bool liked);
    QCoro::Task<ShortLikeStatus> getLikeStatus(QString shortId, QString userId);

    static QString likeMessage(const QJsonObject &reply, bool liked);
    static ShortLikeStatus parseLikeStatus(const QJsonObject &reply);
    // A flag; a number equal to 1; "true"/"1"/"false"/"0" in any case and
    // blanks around; anything else has no value.
    static std::optional<bool> parseBool(const QJsonValue &value);
    // A number cut toward zero; a text holding a whole decimal number; else 0.
    static qint64 parseInt(const QJsonValue &value);
};
