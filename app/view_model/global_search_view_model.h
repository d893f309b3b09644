#pragma once

#include "repository/global_search_repository.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One facet chip: the kind of hit it narrows to and its accent per theme.
struct SearchFacet {
    QString id;
    QString label;
    QColor lightColor;
    QColor darkColor;
    QString toString() const { return QStringLiteral("SearchFacet(id: ") + id + QStringLiteral(", label: ") + label + QLatin1Char(')'); }
    bool operator==(const SearchFacet &) const = default;
};

namespace global_search_state {
Q_NAMESPACE
QML_NAMED_ELEMENT(GlobalSearchViewModelState)
enum class GlobalSearchViewModelState { idle, loading, success, error };
Q_ENUM_NS(GlobalSearchViewModelState)
} // namespace global_search_state
using global_search_state::GlobalSearchViewModelState;

// The data of one global search screen: the start data (collections,
// trending hits, recent queries) loaded all or nothing, and the hits of the
// latest search. Only the answer of the latest search is kept.
class GlobalSearchViewModel : public QObject {
    Q_OBJECT
public:
    explicit GlobalSearchViewModel(QObject *parent = nullptr);

    // Collections, trending, recent, one after the other; any failure
    // leaves all three unstored and `state` error.
    QCoro::Task<> init();
    // Searches the trimmed text; a blank one clears the results.
    QCoro::Task<> searchQuery(QString text);
    void addRecent(const QString &text);
    void clearRecent();
    // Fire and forget: the click reaches the service or the log.
    void trackResultClick(const QString &query, const SearchResultItem &hit);

    GlobalSearchViewModelState state() const { return m_state; }
    bool isSearching() const { return m_searching; }
    // The latest search failed: its query has no answer, not an empty one.
    bool searchFailed() const { return m_searchFailed; }
    const QList<GlobalSearchTag> &tags() const { return m_tags; }
    const std::optional<GlobalSearchTrendingData> &trending() const { return m_trending; }
    const std::optional<GlobalSearchTrendingData> &searchResults() const { return m_results; }
    const QStringList &recentSearches() const { return m_recent; }

    QList<SearchFacet> facets() const;
    std::optional<SearchFacet> facetForType(SearchType type) const;
    QList<SearchResultItem> flatSearchResults() const;
    QList<SearchResultItem> flatTrendingResults() const;
    QList<SearchResultItem> getResultsByFacet(const QString &facetId) const;
    QList<SearchResultItem> getTrendingByFacet(const QString &facetId) const;

    // The facet of the fixed table with that id, or none.
    static std::optional<SearchFacet> knownFacet(const QString &id);

signals:
    void changed();

private:
    void setState(GlobalSearchViewModelState state);
    static QString signedInUserId(bool logWhenMissing);

    GlobalSearchRepository m_repository;
    GlobalSearchViewModelState m_state = GlobalSearchViewModelState::idle;
    bool m_searching = false;
    bool m_searchFailed = false;
    QList<GlobalSearchTag> m_tags;
    std::optional<GlobalSearchTrendingData> m_trending;
    std::optional<GlobalSearchTrendingData> m_results;
    QStringList m_recent;
    quint64 m_requestNumber = 0;
};
