/*
 * Loads the library's books, filters and counts for the screens that share this one object, and
 * keeps the results in members whose signals tell the screens to read them again. The tag, hub and
 * screen loads note m_epoch before they wait and store nothing if clearData has raised it
 * meanwhile; counts go by user id and a generation number instead. E-book lists are cached by tag
 * together with their page numbers. Catalogues and tab filters are shared requests, so several
 * callers can wait for one load.
 */
#include "view_model/books_view_model.h"

#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/books_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJSEngine>
#include <QSet>

namespace {

QString libraryUserId() { return MyDevice::userId().value_or(QString()); }

BooksRepository &booksRepository() { return BooksRepository::getInstance(); }

LibraryQuery tabEbookQuery(bool free, QSet<QString> categories = {})
{
    // The query also serves as the key of m_catalogCache, so the same type, price side and
    // categories lead to the same cached request.
    LibraryQuery query;
    query.type = QStringLiteral("ebook");
    query.free = free;
    query.categories = std::move(categories);
    return query;
}

std::optional<QString> libraryFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        // Only a TextFailure carries a text for the reader; for other failures the caller picks
        // its own line.
        return text.text();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

BooksViewModel &BooksViewModel::getInstance()
{
    // Created on first use and not deleted, so it outlives the screens and any coroutine that
    // still holds it.
    static BooksViewModel *instance = new BooksViewModel();
    return *instance;
}

BooksViewModel *BooksViewModel::create(QQmlEngine *, QJSEngine *)
{
    // Without this mark the QML engine would own the object that create returns and delete it on
    // shutdown, while C++ code still uses it.
    QJSEngine::setObjectOwnership(&getInstance(), QJSEngine::CppOwnership);
    return &getInstance();
}

BooksViewModel::BooksViewModel() : m_clock(&Clock::system()) {}

void BooksViewModel::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

QString BooksViewModel::tagKey(const std::optional<QString> &filterId)
{
    // Gives the list without a tag a key of its own, so it is cached and paged like any tag.
    return filterId ? *filterId : QStringLiteral("all");
}

// ---- counts and the screens' side loads

bool BooksViewModel::countsFresh(const QString &userId) const
{
    // An unset m_countsUserId equals no user id, not even an empty one. Counts of another user are
    // stale however young they are, and an age of exactly countsFreshMs is stale too.
    return m_counts && m_countsUserId == userId && m_countsLoadedAt
        && m_countsLoadedAt->msecsTo(m_clock->now()) < countsFreshMs;
}

void BooksViewModel::loadLibraryCounts()
{
    // A QCoro task starts when it is called and runs on after its handle is dropped, so this
    // returns without waiting. The same pattern starts the other loads here.
    auto running = runCounts();
    Q_UNUSED(running);
}

QCoro::Task<> BooksViewModel::runCounts()
{
    // Read before the wait, so the counts are filed under the user they were asked for, even if
    // another has signed in by the time they arrive.
    const QString userId = libraryUserId();
    // If load 2 starts while load 1 is out, load 1 ends with 2 against its own 1 and leaves the
    // loading mark alone; load 2 clears it.
    const quint64 generation = ++m_countsGeneration;
    m_countsLoadingUserId = userId;
    try {
        const std::optional<Counts> counts = co_await booksRepository().getLibraryCounts();
        m_countsUserId = userId;
        m_countsLoadedAt = m_clock->now();
        m_counts = counts;
        emit countsChanged();
    } catch (...) {
        // The counts shown stay; the tabs read without numbers until some arrive.
        LoggingManager::logWarning(QStringLiteral("Library counts failed"), std::current_exception());
    }
    // Only the newest load ends the "loading for this user" mark.
    if (m_countsGeneration == generation) m_countsLoadingUserId.reset();
}

void BooksViewModel::loadEbooksScreen()
{
    const QString userId = libraryUserId();
    // The counts are skipped while they are fresh or already being loaded for this user. Filters
    // and categories are read on every call.
    if (!countsFresh(userId) && m_countsLoadingUserId != userId) loadLibraryCounts();
    auto filters = runEbooksScreenFilters();
    Q_UNUSED(filters);
    auto categories = runEbooksScreenCategories();
    Q_UNUSED(categories);
}

QCoro::Task<> BooksViewModel::runEbooksScreenFilters()
{
    const quint64 epoch = m_epoch;
    std::optional<LibraryFilters> filters;
    try {
        filters = co_await booksRepository().getLibraryFilters(QStringLiteral("ebook"));
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("E-book filter options failed"), std::current_exception());
    }
    if (epoch != m_epoch) co_return;
    // After a failure this stores none, and loadEbookTabFilters then reads the options itself.
    m_ebookFilters = filters;
    emit ebookFiltersChanged();
}

QCoro::Task<> BooksViewModel::runEbooksScreenCategories()
{
    const quint64 epoch = m_epoch;
    QList<LibraryGroup> groups;
    try {
        groups = co_await booksRepository().getLibraryCategories(QStringLiteral("ebook"));
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("E-book categories failed"), std::current_exception());
    }
    if (epoch != m_epoch) co_return;
    // After a failure this stores an empty list, not none, so listeners still hear that the load
    // has ended.
    m_ebookCategories = groups;
    emit ebookCategoriesChanged();
}

void BooksViewModel::loadZvBooksHub()
{
    auto running = runHub();
    Q_UNUSED(running);
}

QCoro::Task<> BooksViewModel::runHub()
{
    const quint64 epoch = m_epoch;
    // Each part publishes on its own as it answers, whatever the others do.
    const auto banners = [](BooksViewModel *self, quint64 epoch) -> QCoro::Task<> {
        QList<BannerItem> list;
        try {
            list = co_await booksRepository().getZvBooksBanners();
        } catch (...) {
        }
        // A part that failed still publishes its empty value, so its section can stop loading.
        // Only a clearData in the meantime keeps it silent.
        if (epoch != self->m_epoch) co_return;
        self->m_banners = list;
        emit self->bannersChanged();
    };
    const auto top = [](BooksViewModel *self, quint64 epoch) -> QCoro::Task<> {
        QList<LibraryTopItem> list;
        try {
            list = (co_await booksRepository().getLibraryTop()).data;
        } catch (...) {
        }
        if (epoch != self->m_epoch) co_return;
        self->m_topBooks = list;
        emit self->topBooksChanged();
    };
    const auto categories = [](BooksViewModel *self, quint64 epoch) -> QCoro::Task<> {
        QList<LibraryGroup> list;
        try {
            list = co_await booksRepository().getLibraryCategories(QStringLiteral("book"));
        } catch (...) {
        }
        if (epoch != self->m_epoch) co_return;
        self->m_bookCategories = list;
        emit self->bookCategoriesChanged();
    };
    const auto subjects = [](BooksViewModel *self, quint64 epoch) -> QCoro::Task<> {
        QList<LibraryGroup> list;
        try {
            list = co_await booksRepository().getLibrarySubjects();
        } catch (...) {
        }
        if (epoch != self->m_epoch) co_return;
        self->m_bookSubjects = list;
        emit self->bookSubjectsChanged();
    };
    const auto filters = [](BooksViewModel *self, quint64 epoch) -> QCoro::Task<> {
        std::optional<LibraryFilters> options;
        try {
            options = co_await booksRepository().getLibraryFilters(QStringLiteral("book"));
        } catch (...) {
        }
        if (epoch != self->m_epoch) co_return;
        self->m_bookFilters = options;
        emit self->bookFiltersChanged();
    };
    // All five are started before the first co_await, so they run side by side and the hub takes
    // as long as its slowest part, not the sum.
    auto b = banners(this, epoch);
    auto t = top(this, epoch);
    auto c = categories(this, epoch);
    auto s = subjects(this, epoch);
    // Asks without looking at freshness, unlike the e-book screen, so opening the hub renews the
    // counts.
    loadLibraryCounts();
    auto f = filters(this, epoch);
    // The order of these waits does not matter for what is shown. Each part catches its own
    // failures, so none of the waits throws and skips the rest.
    co_await b;
    co_await t;
    co_await c;
    co_await s;
    co_await f;
}

// ---- the learn screen's tag lists

void BooksViewModel::setEbooks(std::optional<QList<LibraryItem>> items, std::optional<QString> failure)
{
    m_ebooks = std::move(items);
    m_ebooksFailure = std::move(failure);
    // The model follows the optional list: with no items, as during a load or after a failure, it
    // is emptied.
    m_ebooksModel.setItems(m_ebooks.value_or(QList<LibraryItem>()));
    emit ebooksChanged();
}

void BooksViewModel::setLoadingMoreEbooks(bool on)
{
    if (m_loadingMoreEbooks == on) return;
    m_loadingMoreEbooks = on;
    emit loadingMoreEbooksChanged();
}

QCoro::Task<QList<LibraryItem>> BooksViewModel::getEBooks(std::optional<QString> filterId)
{
    const QString key = tagKey(filterId);
    // Set before any wait: it names the tag on screen, and answers are shown only if they are for
    // this key.
    m_currentTagKey = key;
    if (const auto cached = m_ebooksByFilter.constFind(key); cached != m_ebooksByFilter.cend()) {
        // Copied before setEbooks, because its signal can run code that changes the hash and
        // leaves the iterator invalid.
        const QList<LibraryItem> items = *cached;
        setEbooks(items);
        co_return items;
    }
    // Takes the former tag's books off the screen while the new tag loads.
    setEbooks(std::nullopt);
    const quint64 epoch = m_epoch;
    LearnLibraryResponse answer;
    try {
        answer = co_await booksRepository().getEBooks(filterId, 1);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The failure is shown only if this tag is still the chosen one and the page is still
        // open. Nothing is cached, so choosing the tag again asks the service again.
        if (epoch == m_epoch && m_currentTagKey == key && !ApiManager::isPageLeft(failure)) {
            // An empty text (the page was closed) shows the general line.
            const QString text = libraryFailureText(failure).value_or(QString());
            setEbooks(std::nullopt, text.isEmpty() ? QStringLiteral("Something went wrong try again later") : text);
        }
        co_return QList<LibraryItem>();
    }
    // The caller still gets its answer after a clearData, but the caches stay empty.
    if (epoch != m_epoch) co_return answer.data;
    m_ebookPages[key] = answer.pagination.page;
    m_ebookTotalPages[key] = answer.pagination.totalPages;
    m_ebooksByFilter[key] = answer.data;
    // If tag A is chosen and then B, a late answer for A goes into the cache but not on screen;
    // going back to A then needs no request.
    if (m_currentTagKey == key) setEbooks(answer.data);
    co_return answer.data;
}

bool BooksViewModel::hasMoreEbooks(const std::optional<QString> &filterId) const
{
    const QString key = tagKey(filterId);
    // Page 1 of 3 gives true and 3 of 3 false. A tag not loaded yet counts as 1 of 1, so loading
    // more cannot run before the first page.
    return m_ebookPages.value(key, 1) < m_ebookTotalPages.value(key, 1);
}

QCoro::Task<> BooksViewModel::loadMoreEbooks(std::optional<QString> filterId)
{
    const QString key = tagKey(filterId);
    // The mark is kept per tag: repeated scroll events ask for one page once, while another tag
    // can load at the same time.
    if (m_ebookLoadingMore.value(key) || !hasMoreEbooks(filterId)) co_return;
    const quint64 epoch = m_epoch;
    m_ebookLoadingMore[key] = true;
    setLoadingMoreEbooks(true);
    try {
        const LearnLibraryResponse answer = co_await booksRepository().getEBooks(filterId, m_ebookPages.value(key, 1) + 1);
        if (epoch == m_epoch) {
            // Read after the wait, so the page is added to the list as it is now. The page number
            // moves on only with an answer, so a failed page 2 is asked for again as page 2.
            QList<LibraryItem> items = m_ebooksByFilter.value(key);
            items.append(answer.data);
            m_ebooksByFilter[key] = items;
            m_ebookPages[key] = answer.pagination.page;
            m_ebookTotalPages[key] = answer.pagination.totalPages;
            if (m_currentTagKey == key) setEbooks(items);
        }
    } catch (...) {
        // Dropped: the next scroll near the end asks again.
    }
    // After a clearData the mark may belong to a newer load of the same tag, so an old load must
    // not remove it.
    if (epoch == m_epoch) m_ebookLoadingMore.remove(key);
    // Worked out from all marks instead of set to false, because another tag may still be loading.
    setLoadingMoreEbooks(std::any_of(m_ebookLoadingMore.cbegin(), m_ebookLoadingMore.cend(), [](bool on) { return on; }));
}

QCoro::Task<QList<EbookTag>> BooksViewModel::getEbookTags()
{
    const quint64 epoch = m_epoch;
    try {
        const EbookTagResponse answer = co_await booksRepository().getEbookTags();
        if (epoch == m_epoch) {
            // Stored only on success, so a failure leaves the tags already shown in place and just
            // returns an empty list to the caller.
            m_ebookTags = answer.data;
            emit ebookTagsChanged();
        }
        co_return answer.data;
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("E-book tags failed"), std::current_exception());
    }
    co_return QList<EbookTag>();
}

QVariantList BooksViewModel::ebookTagRows() const
{
    QVariantList rows;
    // Tags not loaded yet give no rows, the same as an empty answer.
    for (const EbookTag &tag : m_ebookTags.value_or(QList<EbookTag>()))
        rows << QVariantMap{{QStringLiteral("id"), tag.id}, {QStringLiteral("name"), tag.name}};
    return rows;
}

// ---- shared loads

QCoro::Task<QList<LibraryItem>> BooksViewModel::catalog(LibraryQuery query)
{
    // A reference into the cache: the subscript adds an empty pointer for a new query, and the
    // assignment below fills it in place.
    std::shared_ptr<SharedRequest<QList<LibraryItem>>> &entry = m_catalogCache[query];
    if (!entry) {
        entry = std::make_shared<SharedRequest<QList<LibraryItem>>>(
            [query]() -> QCoro::Task<QList<LibraryItem>> {
                co_return (co_await booksRepository().getLibrary(query, catalogPageSize, 1, ApiReadScope::unscoped)).data;
            },
            [](const QList<LibraryItem> &) { return true; });
    }
    // A copy of the pointer, needed across the wait: clearData may empty the cache meanwhile,
    // which would leave the reference dangling and could destroy the request.
    const std::shared_ptr<SharedRequest<QList<LibraryItem>>> request = entry;
    co_return co_await request->get();
}

QCoro::Task<int> BooksViewModel::countLibrary(LibraryQuery query)
{
    // Only the total is wanted, so a page of one item keeps the answer small.
    co_return (co_await booksRepository().getLibrary(query, 1)).pagination.total;
}

QCoro::Task<EbookTabFilters> BooksViewModel::ebookTabFilters(bool free)
{
    // The key is just the free flag, so there are at most two entries, one for each side of the
    // tab.
    std::shared_ptr<SharedRequest<EbookTabFilters>> &entry = m_tabFiltersCache[free];
    if (!entry) {
        entry = std::make_shared<SharedRequest<EbookTabFilters>>(
            [this, free]() { return loadEbookTabFilters(free); }, [](const EbookTabFilters &) { return true; });
    }
    // Held by a copy for the same reason as in catalog.
    const std::shared_ptr<SharedRequest<EbookTabFilters>> request = entry;
    co_return co_await request->get();
}

QCoro::Task<EbookTabFilters> BooksViewModel::loadEbookTabFilters(bool free)
{
    // Every read here is unscoped: later screens share this load, and the
    // page that started it may close first.
    const QList<LibraryItem> items = co_await catalog(tabEbookQuery(free));
    std::optional<LibraryFilters> options = m_ebookFilters;
    // A failure here reaches the caller and no filters are given. The categories below are treated
    // more gently: without them the subjects and languages are still worked out.
    if (!options) options = co_await booksRepository().getLibraryFilters(QStringLiteral("ebook"), ApiReadScope::unscoped);
    // A copy, so that a clearData during the waits below does not change the list being walked.
    std::optional<QList<LibraryGroup>> groups = m_ebookCategories;
    if (!groups) {
        try {
            groups = co_await booksRepository().getLibraryCategories(QStringLiteral("ebook"), ApiReadScope::unscoped);
        } catch (...) {
            groups = QList<LibraryGroup>();
        }
    }

    // These sets hold what the loaded catalogue page really contains. Options that match none of
    // its books are left out of the result.
    QSet<QString> subjectNames;
    QSet<QString> languages;
    for (const LibraryItem &item : items) {
        subjectNames.insert(item.subject.trimmed());
        // A book without a language list falls back to its single language, and blank ones are
        // skipped. Languages are compared as written, while subjects are trimmed on both sides.
        for (const QString &language : item.languages.isEmpty() ? QList<QString>{item.language} : item.languages)
            if (!language.trimmed().isEmpty()) languages.insert(language);
    }

    // Every category counted at once; a count that fails keeps its category.
    const auto passes = [](LibraryQuery query) -> QCoro::Task<bool> {
        try {
            co_return (co_await booksRepository().getLibrary(query, 1, 1, ApiReadScope::unscoped)).pagination.total > 0;
        } catch (...) {
            co_return true;
        }
    };
    std::vector<QCoro::Task<bool>> counting;
    // Each call sends its request at once, so the counts run side by side and the waits below only
    // collect them.
    for (const LibraryGroup &group : *groups) counting.push_back(passes(tabEbookQuery(free, {group.id})));

    EbookTabFilters result;
    // Waiting by index keeps the service's order whichever count arrives first. With totals of 5,
    // 0 and a failed count, the first and third categories stay.
    for (qsizetype i = 0; i < groups->size(); ++i)
        if (co_await counting[size_t(i)]) result.categories.append(groups->at(i));
    if (options) {
        // Walks the options rather than the set, so the result keeps the order of the options and
        // their full records.
        for (const LibraryOption &subject : options->subjects)
            if (subjectNames.contains(subject.name.trimmed())) result.subjects.append(subject);
        for (const QString &language : options->languages)
            if (languages.contains(language)) result.languages.append(language);
    }
    co_return result;
}

QCoro::Task<std::optional<LibraryAccess>> BooksViewModel::getEbookAccess(QString id)
{
    // Not cached, and a failure passes on to the caller.
    co_return co_await booksRepository().getEbookAccess(id);
}

QCoro::Task<std::optional<LibraryItem>> BooksViewModel::getLibraryItem(QString id)
{
    co_return co_await booksRepository().getLibraryItem(id);
}

void BooksViewModel::clearData()
{
    // Comes first: the signals below can start new loads, and those must take the new epoch, while
    // loads already waiting keep the old one and store nothing.
    ++m_epoch;
    // With no current tag, an answer still under way matches no key and cannot show an error on
    // the cleared list.
    m_currentTagKey.reset();
    setEbooks(std::nullopt);
    m_ebookTags.reset();
    emit ebookTagsChanged();
    m_ebooksByFilter.clear();
    m_ebookPages.clear();
    m_ebookTotalPages.clear();
    m_ebookLoadingMore.clear();
    setLoadingMoreEbooks(false);
    // Each value is reset before its signal, because listeners read the member again as soon as
    // the signal arrives.
    m_topBooks.reset();
    emit topBooksChanged();
    m_bookCategories.reset();
    emit bookCategoriesChanged();
    m_bookSubjects.reset();
    emit bookSubjectsChanged();
    m_counts.reset();
    emit countsChanged();
    m_bookFilters.reset();
    emit bookFiltersChanged();
    m_banners.reset();
    emit bannersChanged();
    m_ebookFilters.reset();
    emit ebookFiltersChanged();
    m_ebookCategories.reset();
    emit ebookCategoriesChanged();
    // Without a user and a time the next freshness check fails, so the counts are loaded again.
    m_countsUserId.reset();
    m_countsLoadedAt.reset();
    m_ebooksPager.clear();
    m_booksPager.clear();
    // Loads still running are kept alive by the copies their callers hold. They finish for those
    // callers, while new callers start a fresh request.
    m_catalogCache.clear();
    m_tabFiltersCache.clear();
}

#include "moc_books_view_model.cpp"
