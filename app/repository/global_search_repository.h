#pragma once

#include "response/global_search/global_search_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The REST client of the global search over the shared ApiManager. The three
// GETs and POST search belong to the page that asked (they end with it);
// click tracking has no page and never fails its caller.
class GlobalSearchRepository {
public:
    // A state other than 200 fails with the envelope's msg as the text.
    QCoro::Task<GlobalSearchTrendingData> search(QString query, QString userId);
    QCoro::Task<GlobalSearchTrendingData> getTrending();
    QCoro::Task<QList<RecentSearchItem>> getRecentSearches();
    QCoro::Task<QList<GlobalSearchTag>> globalSearchTags();
    // Logs "search/click error" with the failure instead of failing.
    QCoro::Task<> trackClick(QString query, QString resultId, SearchType type, QString userId);
};
