/*
 * Serves the books tab to QML: it reads the lists of the shared view model, shapes them into rows
 * with the zv_books functions and passes change signals on so that QML reads the properties again.
 * Actions from QML mostly name a row by index, which is checked against the current list because
 * that list may have changed since it was drawn. A new search or filter choice is stored first and
 * then sent to the pager by reloadAllBooks, which builds its query from the stored values.
 */
#include "screens/books/zv_books_screen_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/learn/library_text.h"
#include "network/failures.h"
#include "screens/books/books_filter_sheet_state.h"
#include "screens/books/zv_books_logic.h"
#include "screens/ebooks/library_actions.h"
#include "utils/toast/toast_utils.h"
#include "view_model/books_view_model.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

ZvBooksScreenState::ZvBooksScreenState(QObject *parent)
    : QObject(parent), m_vm(BooksViewModel::getInstance()), m_carousel(new HomeBannerCarouselState(this))
{
    m_carousel->setTapSource(QStringLiteral("ZvBooksBanner"));
    const auto banners = [this] {
        // Banners that are not loaded count as an empty list here, which empties the carousel;
        // bannerSlot tells the two cases apart.
        m_carousel->setBanners(m_vm.banners().value_or(QList<BannerItem>()));
        emit bannersChanged();
    };
    connect(&m_vm, &BooksViewModel::bannersChanged, this, banners);
    connect(&m_vm, &BooksViewModel::countsChanged, this, &ZvBooksScreenState::countsChanged);
    connect(&m_vm, &BooksViewModel::topBooksChanged, this, &ZvBooksScreenState::topChanged);
    connect(&m_vm, &BooksViewModel::bookCategoriesChanged, this, &ZvBooksScreenState::categoriesChanged);
    connect(&m_vm, &BooksViewModel::bookSubjectsChanged, this, &ZvBooksScreenState::subjectsChanged);
    // Chip names come from the categories, the options and the subjects.
    connect(&m_vm, &BooksViewModel::bookCategoriesChanged, this, &ZvBooksScreenState::filtersChanged);
    connect(&m_vm, &BooksViewModel::bookSubjectsChanged, this, &ZvBooksScreenState::filtersChanged);
    connect(&m_vm, &BooksViewModel::bookFiltersChanged, this, &ZvBooksScreenState::filtersChanged);
    // The signals are connected once and the books property is CONSTANT, so this relies on the
    // view model keeping the same pager for as long as the tab lives.
    LibraryPager *pager = books();
    // listState and loadingMore share one notify signal, so each pager change that can alter
    // either of them must be passed on as listChanged.
    for (auto signal : {&LibraryPager::listedChanged, &LibraryPager::failedChanged})
        connect(pager, signal, this, &ZvBooksScreenState::listChanged);
    connect(pager, &PagedListModelBase::countChanged, this, &ZvBooksScreenState::listChanged);
    connect(pager, &PagedListModelBase::loadingMoreChanged, this, &ZvBooksScreenState::listChanged);
    // What an earlier tab loaded shows at once.
    if (m_vm.banners()) m_carousel->setBanners(*m_vm.banners());
}

ZvBooksScreenState::~ZvBooksScreenState() { dispose(); }

LibraryPager *ZvBooksScreenState::books() const { return m_vm.booksPager(); }

void ZvBooksScreenState::start()
{
    // A repeated call must not load again, as that would send the listing a fresh search.
    if (m_started) return;
    m_started = true;
    m_vm.loadZvBooksHub();
    reloadAllBooks();
}

QString ZvBooksScreenState::bannerSlot() const
{
    // No value means still loading, while an empty list means there is nothing to show and the
    // slot closes.
    if (!m_vm.banners()) return QStringLiteral("skeleton");
    return m_vm.banners()->isEmpty() ? QString() : QStringLiteral("banners");
}

QString ZvBooksScreenState::paidSubtitle() const { return zv_books::paidSubtitle(m_vm.counts()); }
QString ZvBooksScreenState::freeSubtitle() const { return zv_books::freeSubtitle(m_vm.counts()); }

QVariantList ZvBooksScreenState::topRows() const
{
    QVariantList rows;
    const QList<LibraryTopItem> top = m_vm.topBooks().value_or(QList<LibraryTopItem>());
    for (qsizetype i = 0; i < top.size(); ++i) {
        const LibraryTopItem &entry = top.at(i);
        // The corrected rank also sets the cover offset below, so the cover always fits the
        // numeral that is drawn.
        const int rank = zv_books::topRank(entry.rank, int(i));
        // The position in front of the id keeps the keys distinct even when an id comes twice, as
        // in "0:x" and "1:x".
        rows << QVariantMap{{QStringLiteral("key"), QString::number(i) + QLatin1Char(':') + entry.id},
                            {QStringLiteral("id"), entry.id},
                            {QStringLiteral("rank"), rank},
                            {QStringLiteral("title"), entry.title},
                            {QStringLiteral("cover"), entry.coverUrl},
                            {QStringLiteral("offset"), zv_books::topCoverOffset(rank)}};
    }
    return rows;
}

QVariantList ZvBooksScreenState::categoryRows() const
{
    QVariantList rows;
    const QList<LibraryGroup> groups = m_vm.bookCategories().value_or(QList<LibraryGroup>());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const LibraryGroup &g = groups.at(i);
        const int p = int(i);
        // Icon, family and accent must all be asked for with the same position, since they come
        // from parallel lists of three.
        rows << QVariantMap{{QStringLiteral("key"), QString::number(i) + QLatin1Char(':') + g.id},
                            {QStringLiteral("id"), g.id},
                            {QStringLiteral("name"), libraryLabel(g.name)},
                            {QStringLiteral("logo"), g.logo},
                            {QStringLiteral("count"), zv_books::bookCount(g.bookCount)},
                            {QStringLiteral("icon"), zv_books::categoryIcon(p)},
                            {QStringLiteral("iconFamily"), zv_books::categoryIconFamily(p)},
                            {QStringLiteral("accent"), zv_books::categoryAccent(p)}};
    }
    return rows;
}

bool ZvBooksScreenState::categoriesScroll() const
{
    return zv_books::categoriesScroll(int(m_vm.bookCategories().value_or(QList<LibraryGroup>()).size()));
}

QVariantList ZvBooksScreenState::subjectRows() const
{
    QVariantList rows;
    const QList<LibraryGroup> groups = m_vm.bookSubjects().value_or(QList<LibraryGroup>());
    // The number shown is at most the size of the list, expanded or not, so the loop can index
    // without a check. With ten subjects, six show when collapsed and ten when expanded.
    const int shown = zv_books::subjectsShown(int(groups.size()), m_subjectsExpanded);
    for (int i = 0; i < shown; ++i) {
        const LibraryGroup &g = groups.at(i);
        rows << QVariantMap{{QStringLiteral("key"), QString::number(i) + QLatin1Char(':') + g.id},
                            {QStringLiteral("id"), g.id},
                            {QStringLiteral("title"), libraryLabel(g.name)},
                            {QStringLiteral("subtitle"), zv_books::bookCount(g.bookCount)},
                            {QStringLiteral("icon"), zv_books::subjectIcon(g.name)},
                            {QStringLiteral("accent"), zv_books::subjectAccent(i)}};
    }
    return rows;
}

bool ZvBooksScreenState::subjectsToggle() const
{
    // Does not look at the expanded state, so the toggle stays available to collapse the list
    // again.
    return m_vm.bookSubjects().value_or(QList<LibraryGroup>()).size() > zv_books::subjectsCollapsed;
}

// The order of the checks matters: a failure wins over everything, and an empty pager that has not
// listed yet is loading rather than empty. Only a finished, empty listing is told apart by whether
// a search or filter narrowed it.
QString ZvBooksScreenState::listState() const
{
    const LibraryPager *pager = books();
    if (pager->failed()) return QStringLiteral("failed");
    if (!pager->listed()) return QStringLiteral("loading");
    if (pager->count() > 0) return QStringLiteral("grid");
    return !m_appliedSearch.isEmpty() || activeCount() > 0 ? QStringLiteral("noMatch") : QStringLiteral("noBooks");
}

bool ZvBooksScreenState::loadingMore() const { return books()->loadingMore(); }

QVariantList ZvBooksScreenState::chips() const
{
    QVariantList out;
    // Built from the same arguments as in removeChip, so that an index given to QML names the same
    // chip there.
    const QList<zv_books::FilterChip> chips = zv_books::activeFilterChips(
        m_filters, m_vm.bookCategories().value_or(QList<LibraryGroup>()), m_vm.bookFilters(),
        m_vm.bookSubjects().value_or(QList<LibraryGroup>()));
    for (qsizetype i = 0; i < chips.size(); ++i)
        out << QVariantMap{{QStringLiteral("key"), QString::number(i) + QLatin1Char(':') + chips.at(i).label},
                           {QStringLiteral("label"), chips.at(i).label}};
    return out;
}

void ZvBooksScreenState::openEbooks(bool free) { appRouter().push(EbooksRoute({.free = free})); }

void ZvBooksScreenState::openDownloaded() { appRouter().push(DownloadsRoute({DownloadedEbooksRoute()})); }

void ZvBooksScreenState::openTopItem(int index, QQuickItem *card)
{
    const QList<LibraryTopItem> top = m_vm.topBooks().value_or(QList<LibraryTopItem>());
    if (index < 0 || index >= top.size()) return;
    // The returned task is not awaited: the coroutine runs on by itself and handles its own
    // failures.
    openTop(top.at(index).id, card);
}

// The id is taken by value because the coroutine outlives the caller's list entry, and the card
// through a QPointer because it may be destroyed during the wait.
QCoro::Task<> ZvBooksScreenState::openTop(QString id, QPointer<QQuickItem> card)
{
    // The wait is tied to the card when there is one, so that losing the card ends the work;
    // otherwise it is tied to this object.
    QObject *owner = card ? static_cast<QObject *>(card.data()) : this;
    const auto outcome = co_await settle(owner, m_vm.getLibraryItem(id));
    // Must come before anything else is touched after the wait.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        QString text;
        // An exception pointer can only be told apart by type by throwing it again. A status
        // failure marked pageLeft gives no text and so no toast; other failures get their text
        // from ToastUtils, or none.
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const ApiStatusException &status) {
            text = status.pageLeft() ? QString() : status.message();
        } catch (...) {
            text = ToastUtils::errorMessageFor(outcome.failure).value_or(QString());
        }
        if (!text.trimmed().isEmpty()) ToastUtils::showToast(text);
        co_return;
    }
    // Only while the card is still on screen: a page over the tab, another
    // tab or a closed window means the student went elsewhere meanwhile.
    const bool onScreen = card && card->isVisible() && tabOnScreen();
    // The fetch can succeed without an item, in which case nothing opens and no toast shows. The
    // first star reads the fetched result and the second the item in it.
    if (!*outcome.value || !onScreen) co_return;
    co_await library_actions::openLibraryItem(card.data(), **outcome.value);
}

// Replaces the whole category set with the tapped one and keeps the other sets and the search:
// with categories {a, b} and subject s chosen, tapping c leaves {c} and s.
void ZvBooksScreenState::openCategory(int index)
{
    const QList<LibraryGroup> groups = m_vm.bookCategories().value_or(QList<LibraryGroup>());
    if (index < 0 || index >= groups.size()) return;
    BookFilters next = m_filters;
    next.categories = {groups.at(index).id};
    // Must come before the reload, which reads the stored filters.
    setFilters(std::move(next));
    reloadAllBooks();
    emit showAllBooks();
}

void ZvBooksScreenState::openSubject(int index)
{
    const QList<LibraryGroup> groups = m_vm.bookSubjects().value_or(QList<LibraryGroup>());
    if (index < 0 || index >= groups.size()) return;
    BookFilters next = m_filters;
    // Replaces only the subjects; chosen categories, teachers, languages and the search still
    // narrow the listing.
    next.subjects = {groups.at(index).id};
    setFilters(std::move(next));
    reloadAllBooks();
    emit showAllBooks();
}

void ZvBooksScreenState::toggleSubjects()
{
    m_subjectsExpanded = !m_subjectsExpanded;
    emit subjectsChanged();
    // Sent after subjectsChanged, so the rows have had their signal to shrink before the view is
    // asked to scroll to the toggle.
    if (!m_subjectsExpanded) emit subjectsCollapsed();
}

void ZvBooksScreenState::searchChanged(const QString &text)
{
    m_pendingText = text;
    // Each keystroke drops the waiting search and starts the wait anew; an id of 0 means that none
    // is waiting.
    if (m_searchTimer) m_clock->cancel(m_searchTimer);
    m_searchTimer = m_clock->callLater(zv_books::searchDebounceMs, this, [this] {
        // The timer has fired, so its id is forgotten; otherwise the next keystroke would cancel a
        // timer that is already spent.
        m_searchTimer = 0;
        const QString trimmed = m_pendingText.trimmed();
        // Compares trimmed texts, so adding a space, or typing a letter and deleting it within the
        // wait, does not reload the listing.
        if (trimmed == m_appliedSearch) return;
        m_appliedSearch = trimmed;
        reloadAllBooks();
    });
}

void ZvBooksScreenState::clearSearchAndFilters()
{
    // A search still waiting is dropped, since its text is being cleared.
    if (m_searchTimer) m_clock->cancel(m_searchTimer);
    m_searchTimer = 0;
    m_pendingText.clear();
    m_appliedSearch.clear();
    // Both texts are already empty at this point. If emptying the field reports back through
    // searchChanged, the timer then finds nothing new and does not load a second time.
    emit searchCleared();
    setFilters({});
    reloadAllBooks();
}

void ZvBooksScreenState::removeChip(int index)
{
    const QList<zv_books::FilterChip> chips = zv_books::activeFilterChips(
        m_filters, m_vm.bookCategories().value_or(QList<LibraryGroup>()), m_vm.bookFilters(),
        m_vm.bookSubjects().value_or(QList<LibraryGroup>()));
    if (index < 0 || index >= chips.size()) return;
    // The chip already holds the filters without its value, so nothing has to be worked out from
    // its label or kind.
    setFilters(chips.at(index).remaining);
    reloadAllBooks();
}

void ZvBooksScreenState::openBook(int index)
{
    const QList<LibraryItem> &rows = books()->rows();
    if (index < 0 || index >= rows.size()) return;
    library_actions::openLibraryItem(this, rows.at(index));
}

void ZvBooksScreenState::openSample(int index)
{
    const QList<LibraryItem> &rows = books()->rows();
    if (index < 0 || index >= rows.size()) return;
    const LibraryItem &item = rows.at(index);
    // A missing address and an empty one are treated alike: nothing opens.
    if (item.samplePdfUrl.value_or(QString()).isEmpty()) return;
    // The route gets its own shared copy of the book, because the pager's rows can be replaced
    // while the sample is open.
    appRouter().push(SampleViewerRoute({.book = std::make_shared<const LibraryItem>(item)}));
}

void ZvBooksScreenState::viewEndAt(qreal remaining)
{
    // True from 300 pixels before the end onwards, and also for negative values.
    if (remaining <= zv_books::nearEndPixels) books()->loadMore();
}

BooksFilterSheetState *ZvBooksScreenState::newFilterSheet()
{
    // The same query as reloadAllBooks builds, so the sheet can open with the total the pager has
    // for the current choice, if any.
    const LibraryQuery query = m_filters.toQuery(m_appliedSearch);
    // The sheet edits its own copy of the filters; the tab's stay as they are until applyFilters.
    auto *sheet = new BooksFilterSheetState(m_filters, m_appliedSearch,
                                            m_vm.bookCategories().value_or(QList<LibraryGroup>()), m_vm.bookFilters(),
                                            books()->totalOf(query), m_clock, this);
    // Keeps the QML engine from collecting the sheet while it is in use. It goes through
    // finishFilters, or with this object, which is its parent.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    return sheet;
}

void ZvBooksScreenState::finishFilters(BooksFilterSheetState *sheet, bool applied)
{
    // Ignores a null sheet and one that belongs to another object, so only sheets made by this tab
    // are applied and deleted.
    if (!sheet || sheet->parent() != this) return;
    if (applied) applyFilters(sheet);
    // The filters have been read by now. Deleting later lets QML finish the handler that called
    // this before the sheet disappears.
    sheet->deleteLater();
}

void ZvBooksScreenState::applyFilters(BooksFilterSheetState *sheet)
{
    if (!sheet) return;
    setFilters(sheet->filters());
    // Applied even when unchanged: the student asked for a fresh listing.
    reloadAllBooks();
}

// Only stores the choice and tells the view; each caller reloads the listing afterwards.
void ZvBooksScreenState::setFilters(BookFilters filters)
{
    m_filters = std::move(filters);
    emit filtersChanged();
    // listState depends on the number of active filters too, to choose between "noMatch" and
    // "noBooks", so a filter change has to announce it as well.
    emit listChanged();
}

void ZvBooksScreenState::reloadAllBooks() { books()->search(m_filters.toQuery(m_appliedSearch)); }

// QML gets the grid's measures through these, so the layout and zv_books share one set of
// formulas.
int ZvBooksScreenState::columnsFor(qreal width) { return zv_books::columnsFor(width); }
qreal ZvBooksScreenState::cellWidthFor(qreal width) { return zv_books::cellWidthFor(width); }
qreal ZvBooksScreenState::cellHeightFor(qreal width, qreal textScale) { return zv_books::cellHeightFor(width, textScale); }
qreal ZvBooksScreenState::categoryCardWidth(qreal available, int count)
{
    return zv_books::categoryCardWidth(available, count);
}

#include "moc_zv_books_screen_state.cpp"
