#include "repository/course_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

QCoro::Task<RealtimeTicket> CourseRepository::getRealtimeToken(QString classId, std::optional<CancelToken> cancelToken)
{
    // The options live in a named variable, never as a temporary inside the
    // co_await expression: this compiler destroys such a temporary twice, which
    // released the caller's token a second time and left the room holding a
    // freed token that its next retry cancelled.
    GetOptions options{.cancelToken = cancelToken};
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
        QStringLiteral("classes/") + ApiMethods::segment(classId) + QStringLiteral("/realtime-token"), std::move(options));
    const QJsonObject reply = co_await pending;
    const QJsonValue token = reply.value(QStringLiteral("token"));
    const QString text = token.isString() ? token.toString() : QString();
    if (text.isEmpty()) {
        LoggingManager::logError(QStringLiteral("getRealtimeToken returned 200 with no token for class ") + classId);
        throw ApiStatusException(std::nullopt, QStringLiteral("Could not join the class chat right now"));
    }
    co_return RealtimeTicket::parse(text);
}
