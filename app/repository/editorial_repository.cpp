/*
 * Fetches editorials and word meanings as JSON and turns them into records, throwing when a reply
 * is refused or has the wrong shape. The two list calls differ only in their query and share one
 * private reader, which checks `state` before it touches the rows. The single read and the action
 * parse the whole reply into a model first and check its state afterwards. The client is held by
 * plain pointer, so it has to outlive the repository and its running calls.
 */
#include "repository/editorial_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

EditorialRepository::EditorialRepository() : m_api(&ApiManager::getInstance()) {}

EditorialRepository::EditorialRepository(ApiManager &api) : m_api(&api) {}

QCoro::Task<QList<EditorialListData>> EditorialRepository::list(QVariantMap query)
{
    GetOptions options;
    options.queryParams = std::move(query);
    const QJsonObject reply = co_await m_api->makeGetCall(QStringLiteral("editorial-journals"), options);
    if (json::optInt(reply, QStringLiteral("state")) != 200)
        throw TextFailure(json::optText(reply, QStringLiteral("msg")).value_or(QStringLiteral("Something went wrong")));
    QList<EditorialListData> rows;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A success without `data` is an empty list, but any other shape is an error: {"state":200}
    // gives no rows, while "data":{} throws.
    if (json::isAbsent(data)) co_return rows;
    if (!data.isArray()) throw json::JsonTypeError(QStringLiteral("'data' should be a list"));
    for (const QJsonValue &entry : data.toArray()) {
        // One entry that is not an object fails the whole call; the rows read so far are not
        // returned.
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("'data' should hold objects"));
        rows.append(EditorialListData::fromJson(entry.toObject()));
    }
    co_return rows;
}

QCoro::Task<QList<EditorialListData>> EditorialRepository::getDailyEditorials(QDate date, QString userId)
{
    // The fixed pattern keeps the date independent of the locale: 5 March 2024 goes out as
    // "2024-03-05". An invalid QDate would go out as empty text.
    return list({{QStringLiteral("type"), QStringLiteral("daily_journal")},
                 {QStringLiteral("date"), date.toString(QStringLiteral("yyyy-MM-dd"))},
                 {QStringLiteral("userId"), userId}});
}

QCoro::Task<QList<EditorialListData>> EditorialRepository::getNcertEditorials(QString userId)
{
    return list({{QStringLiteral("type"), QStringLiteral("ncert")}, {QStringLiteral("userId"), userId}});
}

QCoro::Task<EditorialData> EditorialRepository::getEditorialData(QString id)
{
    const QJsonObject reply =
        co_await m_api->makeGetCall(QStringLiteral("editorial-journals/") + ApiMethods::segment(id));
    const UpdateEditorialResponseModel read = UpdateEditorialResponseModel::fromJson(reply);
    // fromJson has already run on a refusal too, so the model must be able to read a reply that
    // carries little more than `state` and `msg`.
    if (read.state != 200) throw TextFailure(read.msg);
    co_return read.data;
}

QCoro::Task<UpdateEditorialResponseModel> EditorialRepository::editorialAction(QString action, QJsonObject body)
{
    const QJsonObject reply =
        co_await m_api->makePostCall(QStringLiteral("editorial/") + ApiMethods::segment(action), body);
    UpdateEditorialResponseModel read = UpdateEditorialResponseModel::fromJson(reply);
    // A refusal is a failure, never a changed editorial.
    if (read.state != 200) throw TextFailure(read.msg);
    co_return read;
}

QCoro::Task<TranslateResponseModel> EditorialRepository::getHindiMeaning(QString word)
{
    ReadOptions options;
    // A meaning sheet may outlive its page by a moment; its own guard drops the answer.
    options.scope = ApiReadScope::unscoped;
    const QJsonValue reply = co_await m_api->hostPost(ApiHost::translate, QStringLiteral("v1/translate"),
                                                      QJsonObject{{QStringLiteral("word"), word}}, options);
    // hostPost gives a bare JSON value, which could be a list or text, and toObject() would
    // quietly turn that into an empty object. No `state` is checked for this service.
    if (!reply.isObject()) throw json::JsonTypeError(QStringLiteral("the meaning should be an object"));
    co_return TranslateResponseModel::fromJson(reply.toObject());
}
