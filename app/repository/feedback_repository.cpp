/*
 * Loads and saves feedback through client calls that preserve the status, and passes each reply to
 * _dataOf, which either throws or unwraps the payload for the record parsers. Topics take a second
 * path: getTags answers from a static map, and when that is unset _fetchTags fills it for all
 * kinds with one request. dropTagCache unsets the map again, so the following getTags goes back to
 * the service. The map has no lock, so calls belong on one thread.
 */
#include "repository/feedback_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace feedback_repository_cache {
// One map for the whole process: every sheet reads the same topics.
std::optional<QHash<FeedbackKind, QList<FeedbackTag>>> &tags()
{
    // The optional tells "not fetched" from "fetched, but without topics". With a bare map, an
    // empty answer would be requested again each time.
    static std::optional<QHash<FeedbackKind, QList<FeedbackTag>>> cache;
    return cache;
}
} // namespace feedback_repository_cache

FeedbackRepository::FeedbackRepository() : m_api(&ApiManager::getInstance()) {}

FeedbackRepository::FeedbackRepository(ApiManager &api) : m_api(&api) {}

void FeedbackRepository::dropTagCache() { feedback_repository_cache::tags().reset(); }

bool FeedbackRepository::hasTagCache() { return feedback_repository_cache::tags().has_value(); }

std::optional<QJsonObject> FeedbackRepository::_dataOf(const QJsonObject &reply)
{
    const QJsonValue state = reply.value(QStringLiteral("state"));
    std::optional<int> status;
    if (state.isDouble()) {
        const std::optional<qint64> whole = json::truncatedInteger(state.toDouble());
        // A number outside the int range, such as 3000000000, leaves the status empty, because the
        // cast would change its value. An empty status never equals 200, so the reply still fails,
        // only without a code.
        if (whole && *whole >= INT_MIN && *whole <= INT_MAX) status = static_cast<int>(*whole);
    }
    if (status != 200) {
        const QJsonValue msg = reply.value(QStringLiteral("msg"));
        // The fallback is for an absent `msg` only; a value of another type is still turned into
        // text and shown.
        throw ApiStatusException(status, json::isAbsent(msg) ? QStringLiteral("Something went wrong")
                                                             : json::textForm(msg));
    }
    // A success may come without `data`. getMine hands that on as it is, while the other callers
    // go on with an empty object.
    return json::optObject(reply, QStringLiteral("data"));
}

QCoro::Task<MineFeedback> FeedbackRepository::getMine(FeedbackKind kind, QString id,
                                                       std::optional<FeedbackParent> parent)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("kind"), FeedbackKinds::apiName(kind));
    options.queryParams.insert(QStringLiteral("id"), id);
    // The parent's kind and id are sent together or not at all.
    if (parent) {
        options.queryParams.insert(QStringLiteral("parentKind"), FeedbackKinds::apiName(parent->kind));
        options.queryParams.insert(QStringLiteral("parentId"), parent->id);
    }
    // A sheet or a card may outlive the page it was opened from only by a
    // moment; its own guard drops the answer, so the read is not page-scoped.
    options.scope = ApiReadScope::unscoped;
    const QJsonObject reply = co_await m_api->makeGetCallPreservingStatus(QStringLiteral("feedback/mine"), options);
    const std::optional<QJsonObject> data = _dataOf(reply);
    co_return MineFeedback::fromReply(reply, data);
}

QCoro::Task<> FeedbackRepository::_fetchTags()
{
    GetOptions options;
    options.scope = ApiReadScope::unscoped;
    const QJsonObject reply = co_await m_api->makeGetCallPreservingStatus(QStringLiteral("feedback/tags"), options);
    const QJsonObject data = _dataOf(reply).value_or(QJsonObject());
    QHash<FeedbackKind, QList<FeedbackTag>> fetched;
    // The loop follows the known kinds, not the keys of the reply. A kind the reply omits still
    // gets an entry with an empty list, and an unknown key is ignored.
    for (const FeedbackKind kind : FeedbackKinds::all) {
        const QString key = FeedbackKinds::apiName(kind);
        const QJsonValue list = data.value(key);
        QList<FeedbackTag> tags;
        if (list.isArray()) {
            for (const QJsonValue &entry : list.toArray()) {
                if (!entry.isObject())
                    throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
                tags.append(FeedbackTag::fromJson(entry.toObject()));
            }
        } else if (!json::isAbsent(list)) {
            throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
        }
        fetched.insert(kind, tags);
    }
    // Replaced whole, only once everything was read.
    feedback_repository_cache::tags() = std::move(fetched);
}

QCoro::Task<QList<FeedbackTag>> FeedbackRepository::getTags(FeedbackKind kind)
{
    // Two sheets asking at the same moment may both fetch; the later map then simply replaces the
    // earlier one.
    if (!feedback_repository_cache::tags()) co_await _fetchTags();
    const auto &cache = feedback_repository_cache::tags();
    // Tested again after the await, so a map dropped in the meantime gives an empty list instead
    // of a read through an empty optional.
    co_return cache ? cache->value(kind) : QList<FeedbackTag>();
}

QJsonObject FeedbackRepository::saveBody(const SaveArgs &args)
{
    // `parent` and `attempt` are left out when unset, but rating, tags and note are sent in any
    // case: untouched arguments give a rating of 0, an empty list and an empty note.
    QJsonObject body;
    body.insert(QStringLiteral("kind"), FeedbackKinds::apiName(args.kind));
    body.insert(QStringLiteral("id"), args.id);
    if (args.parent) body.insert(QStringLiteral("parent"), args.parent->toJson());
    body.insert(QStringLiteral("rating"), args.rating);
    body.insert(QStringLiteral("tags"), QJsonArray::fromStringList(args.tags));
    body.insert(QStringLiteral("note"), args.note);
    if (args.attempt) body.insert(QStringLiteral("attempt"), *args.attempt);
    return body;
}

QCoro::Task<MyFeedback> FeedbackRepository::save(SaveArgs args)
{
    // `args` was taken by value, so it lives in the coroutine and does not depend on the caller
    // while the request runs.
    const QJsonObject reply =
        co_await m_api->makePutCallPreservingStatus(QStringLiteral("feedback"), saveBody(args));
    co_return MyFeedback::fromJson(_dataOf(reply).value_or(QJsonObject()));
}
