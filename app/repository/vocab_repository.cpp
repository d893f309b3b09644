/*
 * Calls the word dictionary endpoints through the shared client and turns refused replies into a
 * TextFailure that callers can show. The reads check the reply's state before handing out its
 * data, and the three marking calls share one POST helper. The tracking call alone swallows its
 * failures.
 */
#include "repository/vocab_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

VocabRepository::VocabRepository() : m_api(&ApiManager::getInstance()) {}

VocabRepository::VocabRepository(ApiManager &api) : m_api(&api) {}

// The kind becomes one path segment, so page 2 of "unread" asks for words/unread with page=2 and
// limit=20.
QCoro::Task<VocabResponseModel> VocabRepository::getPYQWordsList(QString kind, QString userId, int page)
{
    GetOptions options;
    options.queryParams = {{QStringLiteral("userId"), userId},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("limit"), pageSize}};
    QJsonObject reply;
    try {
        reply = co_await m_api->makeGetCall(QStringLiteral("words/") + ApiMethods::segment(kind), options);
    } catch (const json::JsonTypeError &) {
        // A malformed reply keeps its own type; without this clause the catch-all below would turn
        // it into the general text.
        throw;
    } catch (...) {
        // A closed page shows nothing; every other failure of the request reads the same.
        if (ApiManager::isPageLeft(std::current_exception())) throw;
        throw TextFailure(QStringLiteral("Something went wrong"));
    }
    // Parsed outside the try, so a failure of the parse also reaches the caller unchanged.
    VocabResponseModel read = VocabResponseModel::fromJson(reply);
    if (read.state != 200) throw TextFailure(read.msg.value_or(QStringLiteral("Something went wrong")));
    co_return read;
}

QCoro::Task<QList<WordData>> VocabRepository::searchWords(QString userId, QString kind, QString text)
{
    GetOptions options;
    // Given as typed: the client encodes each value once.
    options.queryParams = {{QStringLiteral("userId"), userId}, {QStringLiteral("q"), text}};
    // No try here: unlike in the list call, failures of the request reach the caller with their
    // own text.
    const QJsonObject reply =
        co_await m_api->makeGetCall(QStringLiteral("words/") + ApiMethods::segment(kind) + QStringLiteral("/search"), options);
    if (json::optInt(reply, QStringLiteral("state")) != 200)
        throw TextFailure(json::optText(reply, QStringLiteral("msg")).value_or(QStringLiteral("Search failed")));
    // A state-200 reply whose words cannot be had gives an empty list, not a failure.
    co_return vocab_json::words(reply, QStringLiteral("data")).value_or(QList<WordData>());
}

// Shared by the three calls below. They are plain functions that hand back this task, so the body
// is moved into its by-value parameter and lives as long as the request.
QCoro::Task<UpdateWordResponseModel> VocabRepository::update(QString path, QJsonObject body)
{
    const QJsonObject reply = co_await m_api->makePostCall(path, body);
    UpdateWordResponseModel read = UpdateWordResponseModel::fromJson(reply);
    if (read.state != 200) throw TextFailure(read.msg.value_or(QStringLiteral("Something went wrong")));
    co_return read;
}

QCoro::Task<UpdateWordResponseModel> VocabRepository::markWordAsSeen(QJsonObject body)
{
    return update(QStringLiteral("words/seen"), std::move(body));
}

QCoro::Task<UpdateWordResponseModel> VocabRepository::markWordAsBookmarked(QJsonObject body)
{
    return update(QStringLiteral("words/bookmark"), std::move(body));
}

QCoro::Task<UpdateWordResponseModel> VocabRepository::reportWord(QJsonObject body)
{
    return update(QStringLiteral("words/report"), std::move(body));
}

QCoro::Task<> VocabRepository::trackSearchedWords(QJsonObject body)
{
    try {
        co_await m_api->makePostCall(QStringLiteral("words/user-word"), body);
    } catch (...) {
        // Captured once so that the log and the crash report describe the same exception. Nothing
        // is rethrown, so a caller may drop the task.
        const std::exception_ptr failure = std::current_exception();
        LoggingManager::logDebug(QStringLiteral("Error trackSearchedWords ") + LoggingManager::describe(failure));
        CrashReporter::recordUnexpected(failure, QString(), QStringLiteral("vocab_repository.trackSearchedWords"));
    }
}
