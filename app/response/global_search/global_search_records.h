#pragma once

#include "core/router/route_arg_types.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The records of the global search endpoints. Strict: a hit's required keys
// must be there with their kind, `type` must be one of the singular wire
// values, and one broken hit fails the whole answer.

enum class SearchType { courses, tests, classes, book, ebook, all };

// "course", "test", "class", "book", "ebook", "all".
QString searchTypeApiValue(SearchType type);
// The id of the facet chip that shows the kind ("courses", "books" ...).
QString searchTypeFacetId(SearchType type);
// Exact comparison with the wire values; anything else fails the reading.
SearchType searchTypeFromApiValue(const QString &value);

struct SearchResultItem {
    QString id;
    SearchType type = SearchType::all;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> imageUrl;
    QString deepLink;
    std::optional<QJsonObject> meta;

    static SearchResultItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;

    // `meta` or an empty object.
    QJsonObject metaOrEmpty() const { return meta.value_or(QJsonObject()); }
    // The object entries of meta's `courses`, in order; a `courses` that is
    // there but not a list fails.
    QList<QJsonObject> classCourses() const;
    // The student's own course (isPurchased exactly true), else the first.
    std::optional<QJsonObject> primaryClassCourse() const;
    // meta's `pattern`: "new" and "both" exactly; anything else the classic layout.
    TestPattern pattern() const;
};

struct GlobalSearchTrendingData {
    QList<SearchResultItem> courses;
    QList<SearchResultItem> classes;
    QList<SearchResultItem> ebooks;
    QList<SearchResultItem> books;
    QList<SearchResultItem> tests;

    static GlobalSearchTrendingData fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct GlobalSearchTag {
    QString slug;
    QString label;
    static GlobalSearchTag fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct RecentSearchItem {
    QString query;
    QString ts;
    static RecentSearchItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The envelope of the four answers: `state` (a number, cut to a whole one),
// `msg` and `data`, all required.
template <class Data>
struct GlobalSearchEnvelope {
    int state = 0;
    QString msg;
    Data data;
};
using GlobalSearchResponse = GlobalSearchEnvelope<GlobalSearchTrendingData>;
using GlobalSearchTrendingResponse = GlobalSearchEnvelope<GlobalSearchTrendingData>;
using RecentSearchResponse = GlobalSearchEnvelope<QList<RecentSearchItem>>;
using GlobalSearchTagsResponse = GlobalSearchEnvelope<QList<GlobalSearchTag>>;

namespace global_search_json {
GlobalSearchResponse searchResponse(const QJsonObject &o);
RecentSearchResponse recentResponse(const QJsonObject &o);
GlobalSearchTagsResponse tagsResponse(const QJsonObject &o);
QJsonObject toJson(const GlobalSearchResponse &r);
QJsonObject toJson(const RecentSearchResponse &r);
QJsonObject toJson(const GlobalSearchTagsResponse &r);
} // namespace global_search_json
