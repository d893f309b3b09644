/*
 * Supplies library items to list views in two ways: a model that is handed whole lists, and a
 * pager that fetches a query's pages from the books repository. Both read an item through the same
 * role functions, so a delegate works with either. The pager's search sets the query that
 * fetchPage reads, and the first page then brings the total and marks the listing as arrived.
 */
#include "view_model/library_pager.h"

#include "model/learn/library_text.h"
#include "repository/books_repository.h"

QHash<int, QByteArray> library_roles::names()
{
    return {{id, "itemId"},       {title, "title"},   {tag, "tag"},
            {cover, "cover"},     {firstCover, "firstCover"}, {isFree, "isFree"},
            {pdfUrl, "pdfUrl"},   {isDownloadable, "isDownloadable"}, {printed, "printed"},
            {languageLine, "languageLine"}, {hasLanguages, "hasLanguages"},
            {samplePdfUrl, "samplePdfUrl"}, {languages, "languages"}};
}

QVariant library_roles::of(const LibraryItem &item, int role)
{
    switch (role) {
    case id: return item.id;
    case title: return item.title;
    case tag: return item.tag;
    case cover: return item.cover();
    // The reverse preference of `cover`: the further covers come first and the main one is the
    // fallback.
    case firstCover: return item.coverImageUrls.isEmpty() ? item.coverImageUrl : item.coverImageUrls.first();
    case isFree: return item.isFree;
    case pdfUrl: return item.pdfUrl;
    case isDownloadable: return item.isDownloadable;
    case printed: return item.printed();
    case languageLine: return libraryLanguageLine(item);
    case hasLanguages: return !libraryLanguages(item).isEmpty();
    case samplePdfUrl: return item.samplePdfUrl.value_or(QString());
    case languages: return libraryLanguages(item);
    default: return {};
    }
}

QVariant LibraryItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    return library_roles::of(m_items.at(index.row()), role);
}

void LibraryItemsModel::setItems(const QList<LibraryItem> &items)
{
    const auto sameId = [](const LibraryItem &a, const LibraryItem &b) { return a.id == b.id; };
    const qsizetype before = m_items.size();
    // The size test has to come first, since std::equal reads as many new items as there are old
    // ones. An empty old list counts as a reset, not as an append.
    const bool appended = items.size() >= before && before > 0
        && std::equal(m_items.cbegin(), m_items.cend(), items.cbegin(), sameId);
    if (appended) {
        if (items.size() == before) return;
        // The last row is inclusive: growing from 20 to 40 items inserts rows 20 to 39, and the
        // view keeps its place.
        beginInsertRows(QModelIndex(), int(before), int(items.size() - 1));
        m_items = items;
        endInsertRows();
    } else {
        beginResetModel();
        m_items = items;
        endResetModel();
    }
    if (m_items.size() != before) emit countChanged();
}

LibraryPager::LibraryPager(QObject *parent) : PagedListModel(parent)
{
    // failed() is derived from the error text, so its signal has to follow that text.
    connect(this, &PagedListModelBase::errorTextChanged, this, &LibraryPager::failedChanged);
}

void LibraryPager::search(const LibraryQuery &query)
{
    m_query = query;
    // m_total keeps its old number until a first page arrives; without its query, totalOf gives
    // none meanwhile.
    m_totalQuery.reset();
    setArrived(false);
    reload();
}

void LibraryPager::loadMore()
{
    // The paged model declines while a page loads, before the first page,
    // after a failed one and on the last page.
    if (!m_query) return;
    if (loadMoreFailed()) retryLoadMore();
    else fetchMore(QModelIndex());
}

std::optional<int> LibraryPager::totalOf(const LibraryQuery &query) const
{
    if (m_totalQuery && *m_totalQuery == query) return m_total;
    return std::nullopt;
}

void LibraryPager::clear()
{
    m_query.reset();
    m_totalQuery.reset();
    setTotal(0);
    setArrived(false);
    forget();
}

QCoro::Task<LibraryPager::Page> LibraryPager::fetchPage(int pageNumber)
{
    // Copied because a search or clear during the wait may change or empty m_query. A query must
    // be set when this runs.
    const LibraryQuery query = *m_query;
    // Counts down in the destructor, so a fetch that throws leaves the count right as well.
    struct InFlight {
        int &count;
        explicit InFlight(int &c) : count(c) { ++count; }
        ~InFlight() { --count; }
    } inFlight(m_inFlight);
    const LearnLibraryResponse answer = co_await BooksRepository::getInstance().getLibrary(query, pageSize, pageNumber);
    // More pages follow while the page is below the page count: with 45 items at 20 a page, page 2
    // of 3 has a successor and page 3 has none.
    Page page{answer.data, answer.pagination.page < answer.pagination.totalPages, {}};
    // Handed over with the page instead of run here, so an answer that is not applied leaves the
    // total alone.
    page.apply = [this, query, pageNumber, total = answer.pagination.total] {
        if (pageNumber != 1) return;
        // Set before the signal, so a slot on totalChanged already finds the new total through
        // totalOf.
        m_totalQuery = query;
        setTotal(total);
        setArrived(true);
    };
    co_return page;
}

void LibraryPager::setArrived(bool arrived)
{
    if (m_arrived == arrived) return;
    m_arrived = arrived;
    emit listedChanged();
}

void LibraryPager::setTotal(int total)
{
    if (m_total == total) return;
    m_total = total;
    emit totalChanged();
}

#include "moc_library_pager.cpp"
