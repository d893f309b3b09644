/*
 * Fetches the learn-library pages, counts, filters and banners from the service as typed answers.
 * A method builds a path and an ordered query, awaits the shared API client and hands the JSON
 * object to the response type that reads it. Most go through one small helper, while the access
 * check calls the client itself because it needs another kind of request. No state is kept between
 * calls, so they may overlap and finish in any order.
 */
#include "repository/books_repository.h"

#include "analytics/app_events.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>

namespace {

const QString learnLibraryPath = QStringLiteral("learn-library");

// Only `id` passes through ApiMethods::segment; `below` is appended as it stands, so it must bring
// its own leading slash. An id whose segment form is 42 with "/access" gives
// "learn-library/42/access".
QString libraryItemPath(const QString &id, const QString &below = {})
{
    return learnLibraryPath + QLatin1Char('/') + ApiMethods::segment(id) + below;
}

// The parameters are values, so the coroutine frame owns them while the request is out. The query
// is a list of pairs and not a map, which keeps the order the caller wrote.
QCoro::Task<QJsonObject> libraryGet(QString path, QList<std::pair<QString, QString>> query = {},
                             ApiReadScope::Scope scope = ApiReadScope::page)
{
    co_return co_await ApiManager::getInstance().makeGetCall(
        path, GetOptions{.pathParams = ApiMethods::orderedQuery(query), .scope = scope});
}

} // namespace

BooksRepository &BooksRepository::getInstance()
{
    // Built on the first call and alive until the process ends, so the returned reference may be
    // kept.
    static BooksRepository repository;
    return repository;
}

QCoro::Task<LearnLibraryResponse> BooksRepository::getLibrary(LibraryQuery query, int pageSize, int page,
                                                               ApiReadScope::Scope scope)
{
    const QJsonObject reply = co_await libraryGet(learnLibraryPath, query.toQueryParams(pageSize, page), scope);
    co_return LearnLibraryResponse::fromJson(reply);
}

QCoro::Task<std::optional<LibraryItem>> BooksRepository::getLibraryItem(QString id)
{
    const QJsonObject reply = co_await libraryGet(libraryItemPath(id));
    co_return LearnLibraryItemResponse::fromJson(reply).data;
}

QCoro::Task<std::optional<LibraryAccess>> BooksRepository::getEbookAccess(QString id, ApiReadScope::Scope scope)
{
    // libraryGet would use the plain GET call; this one asks for the status to be preserved. The
    // activity is noted after the await, so a request that throws skips it, and before the answer
    // is read, so an unreadable answer still counts.
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCallPreservingStatus(
        libraryItemPath(id, QStringLiteral("/access")), GetOptions{.scope = scope});
    // Opening a book is the day's study, whether or not the service lets it open.
    AppEvents::noteStudyActivity();
    co_return LibraryAccessResponse::fromJson(reply).data;
}

QCoro::Task<std::optional<Counts>> BooksRepository::getLibraryCounts()
{
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/counts"));
    co_return LibraryCountsResponse::fromJson(reply).data;
}

QCoro::Task<QList<LibraryGroup>> BooksRepository::getLibraryCategories(QString type, ApiReadScope::Scope scope)
{
    // `type` goes out even when it is an empty string; nothing here leaves it out, unlike the tag
    // filter in getEBooks.
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/categories"), {{QStringLiteral("type"), type}}, scope);
    co_return LibraryGroupResponse::fromJson(reply).data;
}

QCoro::Task<QList<LibraryGroup>> BooksRepository::getLibrarySubjects()
{
    const QJsonObject reply =
        co_await libraryGet(learnLibraryPath + QStringLiteral("/subjects"), {{QStringLiteral("type"), QStringLiteral("book")}});
    co_return LibraryGroupResponse::fromJson(reply).data;
}

QCoro::Task<std::optional<LibraryFilters>> BooksRepository::getLibraryFilters(QString type, ApiReadScope::Scope scope)
{
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/filters"), {{QStringLiteral("type"), type}}, scope);
    co_return LibraryFiltersResponse::fromJson(reply).data;
}

QCoro::Task<LibraryTopResponse> BooksRepository::getLibraryTop()
{
    // Period, type and limit are fixed here, so a caller can neither page through this list nor
    // widen it.
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/top"),
                                           {{QStringLiteral("period"), QStringLiteral("week")},
                                            {QStringLiteral("type"), QStringLiteral("book")},
                                            {QStringLiteral("limit"), QStringLiteral("10")}});
    co_return LibraryTopResponse::fromJson(reply);
}

QCoro::Task<QList<BannerItem>> BooksRepository::getZvBooksBanners()
{
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/banners"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    QList<BannerItem> banners;
    // A missing key reads as an undefined value, which is no array either, so it ends here too.
    if (!data.isArray()) co_return banners;
    for (const QJsonValue &element : data.toArray()) {
        // An element that is not an object is dropped without a log line; only a banner that fails
        // while being read is reported.
        if (!element.isObject()) continue;
        const QJsonObject banner = element.toObject();
        // The try stands inside the loop: with three banners and a bad second one, the first and
        // third are still returned in their order.
        try {
            banners.append(BannerItem::fromJson(banner));
        } catch (...) {
            // One bad banner costs only itself, not the carousel.
            LoggingManager::logError(QStringLiteral("ZV Books banner ") + json::textForm(banner.value(QStringLiteral("id")))
                                         + QStringLiteral(" unreadable"),
                                     std::current_exception());
        }
    }
    co_return banners;
}

QCoro::Task<LearnLibraryResponse> BooksRepository::getEBooks(std::optional<QString> filterId, int page)
{
    // `page` is sent as given, with no lower bound checked here.
    QList<std::pair<QString, QString>> query{{QStringLiteral("type"), QStringLiteral("ebook")},
                                             {QStringLiteral("page"), QString::number(page)},
                                             {QStringLiteral("limit"), QString::number(ebooksPageSize)}};
    // has_value is tested before the dereference, and an empty id would otherwise go out as an
    // empty filterId.
    if (filterId && !filterId->isEmpty()) query.append({QStringLiteral("filterId"), *filterId});
    const QJsonObject reply = co_await libraryGet(learnLibraryPath, query);
    co_return LearnLibraryResponse::fromJson(reply);
}

QCoro::Task<EbookTagResponse> BooksRepository::getEbookTags()
{
    const QJsonObject reply = co_await libraryGet(learnLibraryPath + QStringLiteral("/ebook-tag-list"));
    co_return EbookTagResponse::fromJson(reply);
}
