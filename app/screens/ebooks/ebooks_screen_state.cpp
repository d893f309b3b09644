/*
 * Drives the e-book library screen by turning the tab, the search text and the filters into one
 * query for the shared pager. Changes to any of the three end in reload(), which hands
 * currentQuery() to the pager; the pager's signals then come back as resultsChanged, from which
 * QML reads the phase and the empty texts. start() has to run once to load the view model's data
 * and list the first tab. The filter sheet works on a copy, which reaches this state through
 * applyFilters().
 */
#include "screens/ebooks/ebooks_screen_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/learn/library_text.h"
#include "screens/ebooks/library_actions.h"
#include "view_model/books_view_model.h"

#include <QColor>
#include <QJSEngine>
#include <QHash>

EbooksScreenState::EbooksScreenState(QObject *parent) : QObject(parent), m_vm(BooksViewModel::getInstance())
{
    connect(&m_vm, &BooksViewModel::countsChanged, this, &EbooksScreenState::countsChanged);
    // Chip labels follow the categories and subject options as they arrive.
    connect(&m_vm, &BooksViewModel::ebookCategoriesChanged, this, &EbooksScreenState::filtersChanged);
    connect(&m_vm, &BooksViewModel::ebookFiltersChanged, this, &EbooksScreenState::filtersChanged);
    // Connected once for the life of the screen, so this relies on ebooksPager() returning the
    // same pager for both tabs.
    LibraryPager *listing = pager();
    for (auto signal : {&LibraryPager::listedChanged, &LibraryPager::failedChanged})
        connect(listing, signal, this, &EbooksScreenState::resultsChanged);
    connect(listing, &PagedListModelBase::loadingChanged, this, &EbooksScreenState::resultsChanged);
    connect(listing, &PagedListModelBase::countChanged, this, &EbooksScreenState::resultsChanged);
}

LibraryPager *EbooksScreenState::pager() const { return m_vm.ebooksPager(); }

void EbooksScreenState::setFree(bool free)
{
    // Before start() this just records the tab for the first listing. Later writes are ignored;
    // setTab() is the way to switch then, as it also reloads.
    if (m_started || m_free == free) return;
    m_free = free;
    emit tabChanged();
}

void EbooksScreenState::start()
{
    if (m_started) return;
    m_started = true;
    m_vm.loadEbooksScreen();
    reload();
}

QString EbooksScreenState::paidLabel() const
{
    return m_vm.hasCounts() ? QStringLiteral("Paid (%1)").arg(m_vm.paidEbookCount()) : QStringLiteral("Paid");
}

QString EbooksScreenState::freeLabel() const
{
    return m_vm.hasCounts() ? QStringLiteral("Free (%1)").arg(m_vm.freeEbookCount()) : QStringLiteral("Free");
}

QString EbooksScreenState::searchHint() const
{
    return m_free ? QStringLiteral("Search free ebooks") : QStringLiteral("Search paid ebooks");
}

QColor EbooksScreenState::readColor() const { return m_free ? QColor(0x1B8680) : QColor(0x1E7A47); }

QVariantList EbooksScreenState::activeChips() const
{
    // Names are looked up by id. Until they have arrived a chip reads "Exam" or "Subject", and
    // filtersChanged from the view model replaces that text.
    QHash<QString, QString> categoryNames, subjectNames;
    for (const LibraryGroup &group : m_vm.ebookCategories().value_or(QList<LibraryGroup>()))
        categoryNames.insert(group.id, group.name);
    if (const auto &options = m_vm.ebookFilters())
        for (const LibraryOption &subject : options->subjects) subjectNames.insert(subject.id, subject.name);
    QVariantList chips;
    const auto add = [&](const QString &label) {
        // The index runs on through all three lists: two categories, one subject and one language
        // get 0 and 1, 2, and 3. removeChip() counts in the same order, so the two must change
        // together.
        chips << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("index"), chips.size()}};
    };
    for (const QString &id : m_filters.categories) add(libraryLabel(categoryNames.value(id, QStringLiteral("Exam"))));
    for (const QString &id : m_filters.subjects) add(libraryLabel(subjectNames.value(id, QStringLiteral("Subject"))));
    for (const QString &language : m_filters.languages) add(language);
    return chips;
}

QString EbooksScreenState::results() const
{
    const LibraryPager *listing = pager();
    // A failure is tested first, so it shows even when the pager also has a listing.
    if (listing->failed()) return QStringLiteral("failed");
    if (!listing->listed()) return QStringLiteral("loading");
    return listing->count() == 0 ? QStringLiteral("empty") : QStringLiteral("items");
}

QString EbooksScreenState::emptyTitle() const
{
    if (emptyHasAction()) return QStringLiteral("No ebooks match");
    return m_free ? QStringLiteral("No free ebooks yet") : QStringLiteral("No paid ebooks yet");
}

void EbooksScreenState::reload()
{
    pager()->search(currentQuery());
    // emptyTitle and emptyHasAction depend on the search and filters kept here, so they need this
    // signal even if the pager reports no change.
    emit resultsChanged();
}

void EbooksScreenState::setTab(bool free)
{
    if (free == m_free) return;
    m_free = free;
    emit tabChanged();
    reload();
}

void EbooksScreenState::searchChanged(const QString &text)
{
    if (m_searchTimer) m_clock->cancel(*m_searchTimer);
    m_searchTimer = m_clock->callLater(searchDelayMs, this, [this, text] {
        m_searchTimer.reset();
        const QString trimmed = text.trimmed();
        // Typing only spaces around the applied text, or typing and undoing within the delay,
        // lists nothing again.
        if (trimmed == m_appliedSearch) return;
        m_appliedSearch = trimmed;
        reload();
    });
}

void EbooksScreenState::setFilters(EbookFilterSelection filters)
{
    m_filters = std::move(filters);
    emit filtersChanged();
    reload();
}

void EbooksScreenState::removeChip(int index)
{
    EbookFilterSelection next = m_filters;
    int at = index;
    // The index must be one from activeChips(). With two categories and one subject, 2 skips the
    // categories, becomes 0 and removes the subject; an index past the last chip changes nothing.
    for (QStringList *list : {&next.categories, &next.subjects, &next.languages}) {
        if (at < list->size()) {
            list->removeAt(at);
            setFilters(next);
            return;
        }
        at -= int(list->size());
    }
}

void EbooksScreenState::clearSearchAndFilters()
{
    // A search still waiting would otherwise be applied after the clearing and bring the old text
    // back.
    if (m_searchTimer) m_clock->cancel(*m_searchTimer);
    m_searchTimer.reset();
    m_appliedSearch.clear();
    emit searchCleared();
    setFilters({});
}

EbookFilterSheetState *EbooksScreenState::newFilterSheet()
{
    // When the pager knows the total for this query, the sheet opens with it and sends no request
    // until a change. Otherwise the sheet counts by itself.
    auto *sheet = new EbookFilterSheetState(m_filters, m_appliedSearch, m_free, pager()->totalOf(currentQuery()), m_clock);
    // The sheet has no parent, so the QML engine frees it once nothing there refers to it.
    QJSEngine::setObjectOwnership(sheet, QJSEngine::JavaScriptOwnership);
    return sheet;
}

void EbooksScreenState::applyFilters(EbookFilterSheetState *sheet)
{
    if (!sheet) return;
    setFilters(sheet->selection());
}

void EbooksScreenState::read(int index)
{
    const QList<LibraryItem> &rows = pager()->rows();
    // The rows can have changed between the tap and this call, so the index is checked against the
    // current ones.
    if (index < 0 || index >= rows.size()) return;
    // Through the one opening rule: a printed book the listing slipped in opens nothing.
    auto reading = library_actions::openLibraryItem(this, rows.at(index));
    Q_UNUSED(reading);
}

void EbooksScreenState::viewEndAt(qreal remaining)
{
    if (remaining <= nearEndPixels) pager()->loadMore();
}

void EbooksScreenState::openDownloads() { appRouter().push(DownloadsRoute({DownloadedEbooksRoute()})); }

int EbooksScreenState::columnsFor(qreal width)
{
    // The limits belong to the narrower layout: 600 gives 2 columns and 601 gives 3, 900 gives 3
    // and 901 gives 4.
    if (width > 900) return 4;
    if (width > 600) return 3;
    return 2;
}

qreal EbooksScreenState::cellWidthFor(qreal width)
{
    const int columns = columnsFor(width);
    // Takes off 32 for the sides and 10 between columns. A width of 360 has 2 columns of (360 - 32
    // - 10) / 2 = 159; very small widths give 0, not a negative size.
    return std::max<qreal>(0, (width - 32 - (columns - 1) * 10) / columns);
}

// Only the first two terms grow with the text: a scale of 1 gives 66 + 56 = 122, and 1.5 gives 99
// + 56 = 155.
qreal EbooksScreenState::bodyHeight(qreal textScale) { return 50 * textScale + 16 * textScale + 8 + 6 + 32 + 10; }

#include "moc_ebooks_screen_state.cpp"
