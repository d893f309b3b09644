/*
 * Loads one page of a channel's shared content and folds failures into SharedContentException. The
 * query is built first, then the envelope's state decides between parsing data and throwing, and
 * the handlers at the end translate what the client or the JSON reader threw.
 */
#include "repository/shared_content_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QUrl>

SharedContentRepository &SharedContentRepository::getInstance()
{
    static SharedContentRepository repository;
    return repository;
}

QCoro::Task<SharedContentPage> SharedContentRepository::getSharedContent(QString channelId, std::optional<QString> cursor,
                                                                         SharedContentType type)
{
    try {
        // Written out by hand: the service reads type, limit and cursor in that order.
        GetOptions options;
        options.pathParams = QStringLiteral("?type=") + sharedContentTypeName(type) + QStringLiteral("&limit=")
                             + QString::number(pageSize);
        // The first page has no cursor, and an empty one counts as none. Encoding keeps reserved
        // characters from splitting the query: "a+b" is sent as "a%2Bb".
        if (cursor && !cursor->isEmpty())
            options.pathParams += QStringLiteral("&cursor=") + QString::fromLatin1(QUrl::toPercentEncoding(*cursor));
        const QJsonObject answer = co_await ApiManager::getInstance().makeGetCall(
            QStringLiteral("v1/channels/") + ApiMethods::segment(channelId) + QStringLiteral("/shared-content"), options);
        const std::optional<qint64> state = json::optInt(answer, QStringLiteral("state"));
        // An answer without a state is accepted like 200, and the shape of data then decides. Past
        // this block state is known to hold a value, so reading it below is valid.
        if (!state || *state == 200) {
            const QJsonValue data = answer.value(QStringLiteral("data"));
            if (!data.isObject()) throw SharedContentException(QStringLiteral("Unexpected response from server"));
            co_return SharedContentPage::fromJson(data.toObject());
        }
        const std::optional<QString> message = json::optText(answer, QStringLiteral("message"));
        const std::optional<QString> msg = json::optText(answer, QStringLiteral("msg"));
        throw SharedContentException(message ? *message : msg ? *msg : QStringLiteral("Something went wrong"), int(*state));
    } catch (const SharedContentException &) {
        // Has to come before the std::exception handler, which would also match this type and
        // rebuild it without its state.
        throw;
    } catch (const TextFailure &failure) {
        throw SharedContentException(failure.text());
    } catch (const json::JsonTypeError &error) {
        throw SharedContentException(error.message());
    } catch (const std::exception &other) {
        throw SharedContentException(QString::fromUtf8(other.what()));
    }
}
