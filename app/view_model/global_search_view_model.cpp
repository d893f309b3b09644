/*
 * Runs the global search screen: init() loads tags, trending items and recent queries, and
 * searchQuery() fetches the hits for a text. Results are stored as separate lists per kind, and
 * the const methods flatten and filter them anew on each call, so there is no derived list to keep
 * in step. Listeners get one changed() signal and read the state again. Because the object may be
 * destroyed or a newer query started during an await, each coroutine checks for this before it
 * touches members.
 */
#include "view_model/global_search_view_model.h"

#include "core/async/owned_task.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QPointer>

namespace {
constexpr int kRecentLimit = 10;

// Built on the first call and shared afterwards. The six-digit colours have no alpha part, which
// QColor ignores here, so they are opaque.
const QList<SearchFacet> &knownFacets()
{
    static const QList<SearchFacet> facets{
        {QStringLiteral("tests"), QStringLiteral("Tests"), QColor(0x0B1538), QColor(0x7EA5FF)},
        {QStringLiteral("courses"), QStringLiteral("Courses"), QColor(0x0E7A38), QColor(0x4ADE80)},
        {QStringLiteral("classes"), QStringLiteral("Classes"), QColor(0x6D28D9), QColor(0xA78BFA)},
        {QStringLiteral("ebooks"), QStringLiteral("Ebooks"), QColor(0xA8120E), QColor(0xF87171)},
        {QStringLiteral("books"), QStringLiteral("Books"), QColor(0x111113), QColor(0xF2F5FC)},
    };
    return facets;
}

// Takes pointers because an initializer list of QList values would copy each list object. The
// order given is the order shown, and no pointer may be null.
QList<SearchResultItem> joined(std::initializer_list<const QList<SearchResultItem> *> lists)
{
    QList<SearchResultItem> out;
    for (const QList<SearchResultItem> *list : lists) out += *list;
    return out;
}

// "all" is a reserved id that skips the filter; an id matching no hit gives an empty list.
QList<SearchResultItem> ofFacet(const QList<SearchResultItem> &hits, const QString &facetId)
{
    if (facetId == QLatin1String("all")) return hits;
    QList<SearchResultItem> out;
    for (const SearchResultItem &hit : hits)
        if (searchTypeFacetId(hit.type) == facetId) out.append(hit);
    return out;
}
} // namespace

GlobalSearchViewModel::GlobalSearchViewModel(QObject *parent) : QObject(parent) {}

std::optional<SearchFacet> GlobalSearchViewModel::knownFacet(const QString &id)
{
    for (const SearchFacet &facet : knownFacets())
        if (facet.id == id) return facet;
    return std::nullopt;
}

void GlobalSearchViewModel::setState(GlobalSearchViewModelState state)
{
    m_state = state;
    emit changed();
}

QCoro::Task<> GlobalSearchViewModel::init()
{
    setState(GlobalSearchViewModelState::loading);
    // Becomes null when the view model is destroyed, so it is tested after each await, before any
    // member is used.
    const QPointer<GlobalSearchViewModel> self(this);
    // All or nothing: what arrived before a failure is not kept either.
    try {
        QList<GlobalSearchTag> tags = co_await m_repository.globalSearchTags();
        if (!self) co_return;
        GlobalSearchTrendingData trending = co_await m_repository.getTrending();
        if (!self) co_return;
        const QList<RecentSearchItem> recent = co_await m_repository.getRecentSearches();
        if (!self) co_return;
        // Members change only from here on, after the last await. If the trending request throws,
        // the tags already fetched are dropped and m_tags keeps its former value.
        m_tags = std::move(tags);
        m_trending = std::move(trending);
        m_recent.clear();
        for (const RecentSearchItem &item : recent) m_recent.append(item.query);
        setState(GlobalSearchViewModelState::success);
    } catch (...) {
        if (self) setState(GlobalSearchViewModelState::error);
    }
}

// Gives an empty string when there is no id. Searching asks for the log entry, click tracking does
// not.
QString GlobalSearchViewModel::signedInUserId(bool logWhenMissing)
{
    const QString id = MyDevice::userId().value_or(QString());
    if (id.isEmpty() && logWhenMissing)
        LoggingManager::logFatal(QStringLiteral("Global search without a signed-in user id"));
    return id;
}

QCoro::Task<> GlobalSearchViewModel::searchQuery(QString text)
{
    // A blank query counts as newer too, so a late answer cannot bring
    // back the results it cleared.
    const quint64 number = ++m_requestNumber;
    const QString query = text.trimmed();
    m_searchFailed = false;
    if (query.isEmpty()) {
        m_results.reset();
        m_searching = false;
        emit changed();
        co_return;
    }
    m_searching = true;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.search(query, signedInUserId(true)));
    // ownerGone is tested first because m_requestNumber may not be read once the object is gone.
    // If "ma" got number 4 and "math" number 5, the answer to 4 stops here and leaves m_searching
    // to the newer request.
    if (outcome.ownerGone || number != m_requestNumber) co_return;
    if (outcome.succeeded()) {
        m_results = *outcome.value;
        // Emits changed() on its own, so listeners see the new results once while m_searching is
        // still true, then again below.
        addRecent(query);
    } else {
        // Results of the previous successful search stay in place; only the flag tells that this
        // one failed.
        m_searchFailed = true;
    }
    m_searching = false;
    emit changed();
}

// Moves a repeated query to the front instead of listing it twice. The match is exact, so
// "Algebra" and "algebra" are separate entries. Trimming loops because init() stores the loaded
// list without a limit: 12 entries plus a new one make 13, and three are removed.
void GlobalSearchViewModel::addRecent(const QString &text)
{
    if (text.isEmpty()) return;
    m_recent.removeAll(text);
    m_recent.prepend(text);
    while (m_recent.size() > kRecentLimit) m_recent.removeLast();
    emit changed();
}

// Empties only the list in memory; the repository is not told.
void GlobalSearchViewModel::clearRecent()
{
    m_recent.clear();
    emit changed();
}

void GlobalSearchViewModel::trackResultClick(const QString &query, const SearchResultItem &hit)
{
    // Trimmed as in searchQuery(), so the click is reported under the same text that was searched.
    m_repository.trackClick(query.trimmed(), hit.id, hit.type, signedInUserId(false));
}

// Keeps the order of the tags. A known slug takes its label and colours from the table, another
// one keeps its own label in grey.
QList<SearchFacet> GlobalSearchViewModel::facets() const
{
    QList<SearchFacet> out;
    for (const GlobalSearchTag &tag : m_tags)
        out.append(knownFacet(tag.slug).value_or(SearchFacet{tag.slug, tag.label, QColor(0x999999), QColor(0xCCCCCC)}));
    // Without tags there are no facets at all, so "classes" is not added alone.
    if (out.isEmpty()) return out;
    const auto has = [&](const QString &id) {
        return std::find_if(out.cbegin(), out.cend(), [&](const SearchFacet &f) { return f.id == id; });
    };
    if (has(QStringLiteral("classes")) != out.cend()) return out;
    const auto courses = has(QStringLiteral("courses"));
    // Turned into an index before the insert, which may invalidate iterators. For tests, courses,
    // books, courses is at 1, so classes goes in at 2; without courses it goes last.
    const qsizetype at = courses == out.cend() ? out.size() : (courses - out.cbegin()) + 1;
    // Dereferenced unchecked, so the table must keep its "classes" entry.
    out.insert(at, *knownFacet(QStringLiteral("classes")));
    return out;
}

std::optional<SearchFacet> GlobalSearchViewModel::facetForType(SearchType type) const
{
    const QString id = searchTypeFacetId(type);
    // Finds facets that exist only as tags; the table then covers types whose tag was not loaded.
    // Neither gives nullopt.
    for (const SearchFacet &facet : facets())
        if (facet.id == id) return facet;
    return knownFacet(id);
}

// Empty both before a search and after one without hits. The order of kinds differs from the
// trending list.
QList<SearchResultItem> GlobalSearchViewModel::flatSearchResults() const
{
    if (!m_results) return {};
    const GlobalSearchTrendingData &r = *m_results;
    return joined({&r.courses, &r.classes, &r.tests, &r.books, &r.ebooks});
}

QList<SearchResultItem> GlobalSearchViewModel::flatTrendingResults() const
{
    if (!m_trending) return {};
    // Trending classes are never shown.
    const GlobalSearchTrendingData &t = *m_trending;
    return joined({&t.courses, &t.ebooks, &t.books, &t.tests});
}

QList<SearchResultItem> GlobalSearchViewModel::getResultsByFacet(const QString &facetId) const
{
    return ofFacet(flatSearchResults(), facetId);
}

QList<SearchResultItem> GlobalSearchViewModel::getTrendingByFacet(const QString &facetId) const
{
    return ofFacet(flatTrendingResults(), facetId);
}

#include "moc_global_search_view_model.cpp"
