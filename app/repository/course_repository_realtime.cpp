#include "repository/course_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

QCoro::Task<RealtimeTicket> CourseRepository::getRealtimeToken(QString classId, std::optional<CancelToken> cancelToken)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCallPreservingStatus(
        QStringLiteral("classes/") + ApiMethods::segment(classId) + QStringLiteral("/realtime-token"),
        GetOptions{.cancelToken = cancelToken});
    const QJsonValue token = reply.value(QStringLiteral("token"));
    const QString text = token.isString() ? token.toString() : QString();
    if (text.isEmpty()) {
        LoggingManager::logError(QStringLiteral("getRealtimeToken returned 200 with no token for class ") + classId);
        throw ApiStatusException(std::nullopt, QStringLiteral("Could not join the class chat right now"));
    }
    co_return RealtimeTicket::parse(text);
}
