#pragma once

#include "model/learn/library_query.h"
#include "network/api_read_scope.h"
#include "response/home/get_home_banner_item_response.h"
#include "response/learn/learn_library_responses.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The learn-library endpoints over the shared ApiManager. Answers are read
// as they come (their `state` is not looked at); an unreadable answer fails
// the call, the client's failures pass through, nothing is retried or kept.
// Reads that must outlive the page that asked take the unscoped mark.
class BooksRepository {
public:
    static BooksRepository &getInstance();

    QCoro::Task<LearnLibraryResponse> getLibrary(LibraryQuery query, int pageSize, int page = 1,
                                                 ApiReadScope::Scope scope = ApiReadScope::page);
    QCoro::Task<std::optional<LibraryItem>> getLibraryItem(QString id);
    // Status-preserving; every answer marks the day's learning activity,
    // whatever its state, while a request that never got one does not.
    QCoro::Task<std::optional<LibraryAccess>> getEbookAccess(QString id, ApiReadScope::Scope scope = ApiReadScope::page);
    QCoro::Task<std::optional<Counts>> getLibraryCounts();
    QCoro::Task<QList<LibraryGroup>> getLibraryCategories(QString type, ApiReadScope::Scope scope = ApiReadScope::page);
    QCoro::Task<QList<LibraryGroup>> getLibrarySubjects();
    QCoro::Task<std::optional<LibraryFilters>> getLibraryFilters(QString type,
                                                                 ApiReadScope::Scope scope = ApiReadScope::page);
    QCoro::Task<LibraryTopResponse> getLibraryTop();
    // A list that is not a list gives none; an unreadable banner is logged
    // and skipped, the others shown.
    QCoro::Task<QList<BannerItem>> getZvBooksBanners();
    // A tag's e-books, 20 a page; no tag (or an empty one) lists them all.
    QCoro::Task<LearnLibraryResponse> getEBooks(std::optional<QString> filterId, int page);
    QCoro::Task<EbookTagResponse> getEbookTags();

    static constexpr int ebooksPageSize = 20;
};
