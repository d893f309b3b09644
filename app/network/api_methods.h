#pragma once

#include <QList>
#include <QString>
#include <utility>

// Endpoint paths of the main API, relative to its base address. Features keep
// the paths they call as constants here; the builders put an id into a path.
// Every id is percent-encoded as exactly one path segment (segment()), so an
// id can never add segments, a query or a fragment to the address.
class ApiMethods {
public:
    static inline const QString refreshToken = QStringLiteral("users/refresh-token");

    // One path segment: everything outside the unreserved characters is
    // percent-encoded ("a b/c" gives "a%20b%2Fc").
    static QString segment(const QString &id);
    // "?" and the items in their order (a map would sort them), each key and
    // value encoded exactly once; empty for no items. Handed to a GET as its
    // pathParams.
    static QString orderedQuery(const QList<std::pair<QString, QString>> &items);

    // A rank path of the rank calculator followed by "-top-ten".
    static QString examScoreTopTen(const QString &rankPath);
    static QString examScoreExam(const QString &examId);
    static QString examScoreEvaluate(const QString &examId);
    static QString festoraPhotos(const QString &eventId);
    static QString festoraRsvp(const QString &eventId);
};
