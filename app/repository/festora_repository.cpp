/*
 * Loads the festora feed and sends attendance answers, photos and selections. Each call awaits its
 * reply and has _throwUnlessOk judge it, either directly or through _messageUnlessFailed when the
 * caller wants a text to show. The upload also translates transport errors into the same
 * ApiStatusException, so a refusal looks alike whether it came as an HTTP error or inside a normal
 * reply.
 */
#include "repository/festora_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonArray>

FestoraRepository::FestoraRepository() : m_api(&ApiManager::getInstance()) {}

FestoraRepository::FestoraRepository(ApiManager &api) : m_api(&api) {}

void FestoraRepository::_throwUnlessOk(const QJsonObject &response, const QString &fallback)
{
    const QJsonValue state = response.value(QStringLiteral("state"));
    std::optional<int> status;
    if (state.isDouble()) {
        const std::optional<qint64> whole = json::truncatedInteger(state.toDouble());
        // Only a number that fits an int becomes a status. The text "200" or a missing state
        // leaves it empty, which matches neither accepted code and so ends in the throw below.
        if (whole && *whole >= INT_MIN && *whole <= INT_MAX) status = int(*whole);
    }
    if (status == 200 || status == 201) return;
    const QJsonValue msg = response.value(QStringLiteral("msg"));
    const QString text = json::isAbsent(msg) ? QString() : json::textForm(msg);
    // An empty `msg` counts as none: {"state":409,"msg":""} from setRsvp throws status 409 with
    // rsvpFailure as its text.
    throw ApiStatusException(status, text.isEmpty() ? fallback : text);
}

QString FestoraRepository::_messageUnlessFailed(const QJsonObject &response, const QString &fallback,
                                                const QString &success)
{
    // Must come first: past this line `msg` belongs to a success. {"state":201} without one
    // returns the caller's `success` text.
    _throwUnlessOk(response, fallback);
    const QJsonValue msg = response.value(QStringLiteral("msg"));
    const QString text = json::isAbsent(msg) ? QString() : json::textForm(msg);
    return text.isEmpty() ? success : text;
}

QCoro::Task<FestoraFeed> FestoraRepository::getFeed()
{
    const QJsonObject response = co_await m_api->makeGetCall(QStringLiteral("festora"));
    _throwUnlessOk(response, feedFailure);
    const QJsonValue data = response.value(QStringLiteral("data"));
    // A success without a `data` object is shown as an empty feed, not as an error.
    co_return data.isObject() ? FestoraFeed::fromJson(data.toObject()) : FestoraFeed();
}

QCoro::Task<std::optional<qint64>> FestoraRepository::setRsvp(QString eventId, std::optional<FestoraRsvp> rsvp)
{
    const QString path = ApiMethods::festoraRsvp(eventId);
    // Both branches use the same path, and only the chosen one runs: PUT stores an answer, DELETE
    // withdraws it.
    const QJsonObject response = rsvp ? co_await m_api->makePutCall(path, QJsonValue(rsvp->toJson()))
                                      : co_await m_api->makeDeleteCall(path);
    _throwUnlessOk(response, rsvpFailure);
    const QJsonValue data = response.value(QStringLiteral("data"));
    // The answer was accepted, but no count was told. None here does not mean zero, so the caller
    // should not show it as such.
    if (!data.isObject()) co_return std::nullopt;
    const QJsonValue count = data.toObject().value(QStringLiteral("attendingCount"));
    if (!count.isDouble()) co_return std::nullopt;
    // As the feed reads it: a count below none is none.
    const std::optional<qint64> whole = json::truncatedInteger(count.toDouble());
    // A count of 12 stays 12 and -3 becomes 0; a number that cannot be made whole gives none.
    co_return whole ? std::optional<qint64>(std::max<qint64>(*whole, 0)) : std::nullopt;
}

QCoro::Task<QString> FestoraRepository::uploadPhotos(QString eventId, QStringList files)
{
    MultipartForm form;
    // Each photo repeats the field name `photos`, in the order of the list.
    for (const QString &file : files) form.fields.append({QStringLiteral("photos"), MultipartFile{.filePath = file}});
    QJsonObject response;
    try {
        response = co_await m_api->uploadFile(ApiMethods::festoraPhotos(eventId), std::move(form));
    } catch (const TransportError &error) {
        // Without a reply, as when the connection failed, the status stays empty and the fallback
        // text is used.
        std::optional<int> status;
        QString message;
        if (const auto &reply = error.response()) {
            status = reply->statusCode;
            // The body may be held in another form than JSON, and only a JSON object can carry a
            // `msg`.
            if (const auto *body = std::get_if<QJsonValue>(&reply->body); body && body->isObject()) {
                const QJsonValue msg = body->toObject().value(QStringLiteral("msg"));
                if (!json::isAbsent(msg)) message = json::textForm(msg);
            }
        }
        // std::current_exception() gives the transport error only inside this handler, so the
        // cause has to be attached here.
        throw ApiStatusException(status, message.isEmpty() ? uploadFailure : message, std::current_exception());
    }
    // A request that went through can still carry a refusing `state`, so the reply is judged as
    // well.
    co_return _messageUnlessFailed(response, uploadFailure, QStringLiteral("Photos uploaded"));
}

QCoro::Task<QString> FestoraRepository::submitSelection(QString exam, QString post, std::optional<QString> rank,
                                                        QString year)
{
    // The parameters are ordered differently, with `year` last, and are mostly plain strings, so a
    // swapped argument would still compile.
    OrderedJsonObject body;
    body.insert(QStringLiteral("exam"), exam);
    body.insert(QStringLiteral("year"), year);
    body.insert(QStringLiteral("post"), post);
    // Without a rank the key is left out, not sent as null.
    if (rank) body.insert(QStringLiteral("rank"), *rank);
    const QJsonObject response = co_await m_api->makeOrderedPostCall(QStringLiteral("festora/selections"), body.toJson());
    co_return _messageUnlessFailed(response, selectionFailure, QStringLiteral("Selection submitted"));
}
