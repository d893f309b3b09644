/*
 * Builds the parameters of a catalogue request and, from that same list, the text on which a
 * query's equality and hash rest. Because key() goes through toQueryParams, a filter added there
 * counts in both the request and the comparison.
 */
#include "model/learn/library_query.h"

#include <QStringList>
#include <algorithm>

namespace {

QString libraryJoinedSorted(const QSet<QString> &values)
{
    // A QSet has no fixed order, so without the sort equal sets could give different texts.
    QStringList sorted(values.cbegin(), values.cend());
    // By character code, not by locale: the service and the cache key agree.
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char(','));
}

} // namespace

QList<std::pair<QString, QString>> LibraryQuery::toQueryParams(int pageSize, int page) const
{
    QList<std::pair<QString, QString>> params{{QStringLiteral("type"), type}};
    if (!search.isEmpty()) params.append({QStringLiteral("search"), search});
    if (free) params.append({QStringLiteral("isFree"), *free ? QStringLiteral("true") : QStringLiteral("false")});
    const std::pair<const char *, const QSet<QString> *> sets[] = {
        {"category", &categories}, {"subject", &subjects}, {"teacher", &teachers}, {"language", &languages}};
    for (const auto &[name, values] : sets)
        if (!values->isEmpty()) params.append({QString::fromLatin1(name), libraryJoinedSorted(*values)});
    params.append({QStringLiteral("page"), QString::number(page)});
    params.append({QStringLiteral("limit"), QString::number(pageSize)});
    return params;
}

QString LibraryQuery::key() const
{
    QString key;
    // Constant page and size let the pages of one listing share a key. With only the type "ebook"
    // set it reads "type=5:ebook;page=1:0;limit=1:0;".
    for (const auto &[name, value] : toQueryParams(0, 0)) {
        // Length-prefixed, so no value can pass for another key's.
        key += name + QLatin1Char('=') + QString::number(value.size()) + QLatin1Char(':') + value + QLatin1Char(';');
    }
    return key;
}
