#pragma once

#include "model/shorts/shorts_list_response.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

// The shorts endpoints over the shared ApiManager. Failures of the client
// pass through as they come; nothing is retried or kept.
class ShortsRepository {
public:
    static ShortsRepository &getInstance();

    // GET shorts?user_id&status=1&limit=10[&after][&restart=1]; a state
    // other than 200 fails with the reply's message.
    QCoro::Task<ShortsListResponse> getShorts(QString userId, std::optional<QString> after, bool restart);
    // Fails with the reply's message, else "Failed to fetch short".
    QCoro::Task<ShortsData> getShortDetails(QString shortId);
    QCoro::Task<QJsonObject> markShortWatched(QString shortId, QString userId);
    QCoro::Task<QJsonObject> setLike(QString shortId, QString userId, bool like);
    QCoro::Task<QJsonObject> getLikeStatus(QString shortId, QString userId);
};
