/*
 * Fetches one user's saved or reported questions with a GET and turns the JSON reply into a typed
 * response. Both coroutines work alike and share nothing; they differ in path and record type.
 */
#include "repository/question_wallet_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"

namespace question_wallet_repository {

QCoro::Task<std::optional<GetUserSavedQuestionsListResponse>> savedQuestions(QString userId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(
        QStringLiteral("saved-questions/section-wise/") + ApiMethods::segment(userId));
    // Checked before parsing, so an empty object gives no value instead of a record built from
    // nothing.
    if (reply.isEmpty()) co_return std::nullopt;
    co_return GetUserSavedQuestionsListResponse::fromJson(reply);
}

QCoro::Task<std::optional<ReportedQuestionsResponse>> reportedQuestions(QString userId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(
        QStringLiteral("report-questions/user/") + ApiMethods::segment(userId));
    if (reply.isEmpty()) co_return std::nullopt;
    co_return ReportedQuestionsResponse::fromJson(reply);
}

} // namespace question_wallet_repository
