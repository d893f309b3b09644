#include "repository/test_series_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>

namespace test_series_catalogue_calls {

QString zonesPrefix(ZoneScope scope)
{
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("packages/");
    case ZoneScope::studyPlan: return QStringLiteral("study-plan/");
    case ZoneScope::liveTest: return QStringLiteral("series/live-test/");
    case ZoneScope::course: return QStringLiteral("courses/");
    }
    return {};
}

bool stateIs200(const QJsonObject &reply)
{
    const QJsonValue state = reply.value(QStringLiteral("state"));
    if (!json::isAbsent(state) && !state.isDouble()) throw json::JsonTypeError(QStringLiteral("state is not a number"));
    return state.isDouble() && state.toDouble() == 200;
}

} // namespace test_series_catalogue_calls

namespace tscc = test_series_catalogue_calls;

QCoro::Task<SeriesListPage> TestSeriesRepository::getSeriesList(std::optional<bool> attempted,
                                                                std::optional<CancelToken> cancelToken,
                                                                QString customTag, bool isPreviousYearPaper, int limit,
                                                                int start, QString packageId, QString search,
                                                                std::optional<PackageSection> section, QString type,
                                                                QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("start"), start);
    body.insert(QStringLiteral("limit"), limit);
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("packageId"), packageId);
    if (!customTag.isEmpty() && customTag.toLower() != QLatin1String("all"))
        body.insert(QStringLiteral("customTag"), customTag);
    if (!type.isEmpty()) body.insert(QStringLiteral("type"), type);
    if (section) {
        body.insert(QStringLiteral("stage"), section->stage);
        body.insert(QStringLiteral("kind"), section->kind);
    }
    if (attempted) body.insert(QStringLiteral("is_attempted"), *attempted);
    if (!search.trimmed().isEmpty()) body.insert(QStringLiteral("search"), search.trimmed());
    const QString path = isPreviousYearPaper ? QStringLiteral("series/package/previous-year-paper")
                                             : QStringLiteral("series/package/test-series");
    auto pending = ApiManager::getInstance().makeOrderedPostCall(path, body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;

    SeriesListPage page;
    if (reply.isEmpty()) co_return page;
    json::optText(reply, QStringLiteral("message"));
    const bool succeeded = tscc::stateIs200(reply);
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    if (!data) co_return page;
    const QJsonValue series = data->value(QStringLiteral("series"));
    if (!json::isAbsent(series) && !series.isArray()) throw json::JsonTypeError(QStringLiteral("series is not a list"));
    json::optReal(*data, QStringLiteral("totalPages"));
    json::optReal(*data, QStringLiteral("totalResults"));
    QList<MongoSeriesModel> rows;
    for (const QJsonValue &item : series.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("a series entry is not an object"));
        rows << MongoSeriesModel::fromJson(item.toObject());
    }
    if (!succeeded || !series.isArray()) co_return page;
    page.series = rows;
    const QJsonValue counts = data->value(QStringLiteral("counts"));
    if (counts.isObject()) page.attemptCounts = SeriesAttemptCounts::fromJson(counts.toObject().value(QStringLiteral("attempt")));
    const QJsonValue hasMore = data->value(QStringLiteral("hasMore"));
    if (hasMore.isBool()) page.hasMore = hasMore.toBool();
    co_return page;
}

QCoro::Task<TestSeriesRepository::ZonesReply> TestSeriesRepository::getZones(QString itemId, ZoneScope scope,
                                                                             std::optional<CancelToken> cancelToken)
{
    const QString path = tscc::zonesPrefix(scope) + ApiMethods::segment(itemId) + QStringLiteral("/zones");
    QJsonObject reply;
    try {
        auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(path, GetOptions{.cancelToken = cancelToken});
        reply = co_await pending;
    } catch (const ApiStatusException &failure) {
        if (!failure.statusCode()) throw TextFailure(QStringLiteral("Check internet connection"));
        LoggingManager::logError(QStringLiteral("getZones ") + zone_scope::type(scope) + QLatin1Char(' ') + itemId
                                 + QStringLiteral(" failed with ") + QString::number(*failure.statusCode()));
        co_return ZonesReply{};
    }
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const QJsonValue state = reply.value(QStringLiteral("state"));
    if (!(state.isDouble() && state.toDouble() == 200) || !data.isObject()) co_return ZonesReply{};
    co_return ZonesReply{PackageZonesData::fromJson(data.toObject()), true};
}

QCoro::Task<GetGeneralInstructionsResponse> TestSeriesRepository::getGeneralInstructions(
    QString testId, std::optional<CancelToken> cancelToken)
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("instructions/series/") + ApiMethods::segment(testId),
                                                         GetOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    co_return GetGeneralInstructionsResponse::fromJson(reply);
}
