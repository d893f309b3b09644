#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

// One catalogue listing: type, search text, the free flag and the filter
// sets. Equal queries list the same items, so a query is also a cache key:
// the order in which filters were picked does not matter, while a search of
// one space differs from none and an unset free flag differs from false.
struct LibraryQuery {
    QString type;  // "ebook" or "book"
    QString search;
    std::optional<bool> free;
    QSet<QString> categories;
    QSet<QString> subjects;
    QSet<QString> teachers;
    QSet<QString> languages;

    // The list endpoint's parameters in the order the service reads them:
    // type, search, isFree, category, subject, teacher, language, page,
    // limit; empty ones left out, sets sorted by character code and joined
    // with ",".
    QList<std::pair<QString, QString>> toQueryParams(int pageSize, int page) const;

    bool operator==(const LibraryQuery &other) const { return key() == other.key(); }
    QString key() const;
};

inline size_t qHash(const LibraryQuery &query, size_t seed = 0) { return qHash(query.key(), seed); }
