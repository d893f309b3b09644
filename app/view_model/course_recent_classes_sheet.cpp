/*
 * Pages of classes reach the list by two routes that share one cursor and one generation number.
 * The list model asks for pages itself and hands each request to the sheet's fetchPage, while
 * runInPlaceRefresh gathers enough pages to cover the rows on screen and replaces them in one go.
 * Both send their requests through ask, which turns tab, watch filter and search text into a
 * request and a failure into an empty answer. A first page or an in-place refresh raises the
 * generation, so a slower answer to an older request can't overwrite the cursor or the badges.
 * Filter and search changes set their state first and then make the model refresh or reload.
 */
#include "view_model/course_recent_classes_sheet.h"

#include "core/async/owned_task.h"
#include "utils/time/clock.h"
#include "view_model/course_class_rows.h"
#include "view_model/course_detail_view_model.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace course_recent_classes_detail {
constexpr int kDebounceMs = 350;
// An in-place refresh asks for at most this many rows at once.
constexpr int kInPlaceMaxLimit = 50;

// The inset is the padding on each side of a label, so it counts twice per chip; the gap lies
// between two chips, so a row has one fewer of them than chips.
struct ChipPreset {
    qreal textSize;
    qreal gap;
    qreal inset;
};
// The order matters, roomiest first: watchChipPreset takes the first preset that fits and falls
// back on the last.
constexpr ChipPreset kChipPresets[] = {{13, 8, 14}, {12, 6, 11}, {11.5, 6, 9}, {11, 5, 7}};
constexpr qreal kChipSideMargins = 32;
// A chip's 1-px border on both sides.
constexpr qreal kChipBorders = 2;
} // namespace course_recent_classes_detail

namespace crcd = course_recent_classes_detail;

// --- Rows ----------------------------------------------------------------------

CourseRecentClassesModel::CourseRecentClassesModel(CourseRecentClassesSheet *sheet)
    : PagedListModel<ClassItemPtr>(sheet), m_sheet(sheet)
{
}

QHash<int, QByteArray> CourseRecentClassesModel::roleNames() const
{
    // Delegates read the rows by these names, so a name changed here alone breaks its bindings
    // without a build error.
    return {{IdRole, "classId"},          {TitleRole, "title"},       {ImageRole, "image"},
            {StartRole, "start"},         {LiveRole, "isLive"},       {HasPdfRole, "hasPdf"},
            {CompletedRole, "completed"}, {WatchLabelRole, "watchLabel"}, {StartTextRole, "startText"},
            {ProgressRole, "progress"},   {ProgressTextRole, "progressText"}, {BegunRole, "begun"}};
}

QVariant CourseRecentClassesModel::dataOf(const ClassItemPtr &row, int role) const
{
    namespace ccr = course_class_rows;
    const ClassItem &c = *row;
    switch (role) {
    case IdRole: return c.id;
    case TitleRole: return ccr::plainTitle(c);
    case ImageRole: return c.image;
    // A class without a start date gives an invalid value, which is undefined in QML, not an empty
    // date.
    case StartRole: return c.startDate ? QVariant(*c.startDate) : QVariant();
    case StartTextRole: return ccr::startText(c);
    case LiveRole: return c.isLive;
    case HasPdfRole: return ccr::hasPdf(c);
    case CompletedRole: return ccr::isCompleted(c);
    case BegunRole: return ccr::hasBegun(c);
    case WatchLabelRole: return c.videoPosition.value_or(0) > 0 ? QStringLiteral("Resume") : QStringLiteral("Watch");
    case ProgressRole: {
        const std::optional<double> fraction = ccr::watchedFraction(c);
        // An unknown fraction becomes an invalid value and not 0, so a row can tell missing
        // progress from none.
        return fraction ? QVariant(*fraction) : QVariant();
    }
    case ProgressTextRole: return ccr::watchedPercent(c);
    default: return {};
    }
}

void CourseRecentClassesModel::removeClass(const QString &classId)
{
    removeRowsWhere([&classId](const ClassItemPtr &row) { return row->id == classId; });
}

void CourseRecentClassesModel::rowChanged(const QString &classId)
{
    // The rows are pointers to the items, so the changed values are already in place and the views
    // only have to read them again.
    rowsChangedWhere([&classId](const ClassItemPtr &row) { return row->id == classId; });
}

QCoro::Task<CourseRecentClassesModel::Page> CourseRecentClassesModel::fetchPage(int pageNumber)
{
    return m_sheet->fetchPage(pageNumber);
}

bool CourseRecentClassesModel::keepRowsAfterFailedRefresh(std::exception_ptr failure)
{
    Q_UNUSED(failure);
    // The old rows stay on screen, so this flag is what lets failed() report the failure. The next
    // first page, retry or filter change clears it.
    m_sheet->m_refreshFailed = true;
    return true;
}

QString CourseRecentClassesModel::failureText(std::exception_ptr failure) const
{
    Q_UNUSED(failure);
    return QStringLiteral("Couldn't load classes");
}

// --- The sheet ---------------------------------------------------------------

CourseRecentClassesSheet::CourseRecentClassesSheet(QObject *parent)
    : QObject(parent), m_clock(&Clock::system()), m_model(new CourseRecentClassesModel(this))
{
    // Loading, failed, message and others are worked out from the model's state, so its signals
    // are passed on as changed. Without this their bindings would keep old values.
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::loadingMoreChanged,
                        &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::errorTextChanged,
                        &PagedListModelBase::countChanged})
        connect(m_model, signal, this, &CourseRecentClassesSheet::changed);
    // The course page refreshes class statuses when the student comes back
    // from a class; the rows on screen follow (only a change to true counts).
    m_statusListener = CourseDetailViewModel::getInstance().refreshingClassStatuses.listen(
        [this](const ReplayStream<bool>::Event &event) {
            // Errors and empty events are ignored. For true, true, false, true the rows are
            // refreshed twice: the repeated true is dropped, and the false makes the last true
            // count again.
            if (event.isError() || !event.value) return;
            const bool value = *event.value;
            if (m_lastStatus == value) return;
            m_lastStatus = value;
            if (value) refreshInPlace();
        });
}

CourseRecentClassesSheet::~CourseRecentClassesSheet()
{
    if (m_debounce) m_clock->cancel(m_debounce);
    // The listener captures this sheet, and the view model it is registered with is shared and can
    // outlive it, so it has to be removed here.
    CourseDetailViewModel::getInstance().refreshingClassStatuses.cancel(m_statusListener);
}

// Null means the system clock. Set the clock before a search is pending, because m_debounce is an
// id of the clock that issued it and later cancels go to the current one.
void CourseRecentClassesSheet::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

void CourseRecentClassesSheet::setCourseId(const QString &courseId)
{
    if (m_courseId == courseId) return;
    m_courseId = courseId;
    emit changed();
}

QString CourseRecentClassesSheet::tabWire(int tab)
{
    // Anything but the first two values, even one outside the enum, is sent as previous.
    switch (tab) {
    case upcoming: return QStringLiteral("upcoming");
    case today: return QStringLiteral("today");
    default: return QStringLiteral("previous");
    }
}

QString CourseRecentClassesSheet::watchWire(int watch)
{
    switch (watch) {
    case all: return QStringLiteral("all");
    case notWatched: return QStringLiteral("not_watched");
    case partiallyWatched: return QStringLiteral("partial");
    default: return QStringLiteral("watched");
    }
}

QString CourseRecentClassesSheet::watchLabel(int watch)
{
    switch (watch) {
    case all: return QStringLiteral("All");
    case notWatched: return QStringLiteral("Not Watched");
    case partiallyWatched: return QStringLiteral("Partially Watched");
    default: return QStringLiteral("Watched");
    }
}

QCoro::Task<std::optional<ClassTabData>> CourseRecentClassesSheet::ask(int limit, std::optional<QString> cursor)
{
    // No value leaves the watch filter out of the request altogether, instead of sending "all".
    // Tab, watch and query are read before the wait, so changing them later doesn't alter a
    // request under way.
    const std::optional<QString> watchValue = m_tab == upcoming ? std::nullopt : std::optional<QString>(watchWire(m_watch));
    const std::optional<QString> search = m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
    const QString tab = tabWire(m_tab);
    try {
        auto pending = CourseDetailViewModel::getInstance().getClassTabs(limit, tab, cursor, search, watchValue);
        co_return co_await pending;
    } catch (...) {
        // Counts as no page: the sheet shows its own retry, never the failure's text.
    }
    co_return std::nullopt;
}

// Until the first page has been asked for the sheet counts as loading, so message() doesn't claim
// that nothing matches before start() has run.
bool CourseRecentClassesSheet::loading() const { return !m_started || (m_model->loading() && m_model->count() == 0); }

bool CourseRecentClassesSheet::refreshingInPlace() const
{
    // The in-place refresh asks for its pages without going through the model, so m_gathering has
    // to stand in for the model's loading state.
    return m_gathering || (m_model->loading() && m_model->count() > 0);
}

bool CourseRecentClassesSheet::failed() const
{
    // These are three separate failures: a first load with no rows to keep, a further page, and a
    // refresh whose old rows were kept.
    return !m_model->errorText().isEmpty() || m_model->loadMoreFailed() || m_refreshFailed;
}

void CourseRecentClassesSheet::start() { m_model->reload(); }

QCoro::Task<CourseRecentClassesModel::Page> CourseRecentClassesSheet::fetchPage(int pageNumber)
{
    if (pageNumber == 1) {
        ++m_generation;
        m_started = true;
        m_refreshFailed = false;
    }
    // Copied before the wait and compared after it. If this request started as generation 5 and a
    // filter change has since made it 6, the cursor and badges belong to the newer request.
    const quint64 generation = m_generation;
    const std::optional<QString> cursor = pageNumber == 1 ? std::nullopt : m_nextCursor;
    const auto asked = co_await settle(this, ask(m_pageSize, cursor));
    // The outer optional is empty if the task failed, the inner one if ask got no page; both are
    // folded into one empty answer.
    const std::optional<ClassTabData> answer = asked.value.value_or(std::nullopt);
    // Throwing is how the model learns of the failure; the text shown comes from failureText, not
    // from here.
    if (!answer) throw std::runtime_error("no page of recent classes");
    // Ask for ownerGone first: once the sheet is destroyed, its members may not be read,
    // m_generation included.
    if (!asked.ownerGone && generation == m_generation) {
        m_nextCursor = answer->nextCursor;
        if (pageNumber == 1 && answer->tabCounts) m_tabCounts = answer->tabCounts;
    }
    // A cursor answered with itself would bring the same page for as long as the student scrolls.
    co_return CourseRecentClassesModel::Page{answer->classes, answer->nextCursor.has_value() && answer->nextCursor != cursor};
}

void CourseRecentClassesSheet::loadMore()
{
    // Scrolling doesn't ask again after a failure; that takes retry(), or the failing request
    // would be repeated at each scroll.
    if (busy() || failed()) return;
    m_model->fetchMore(QModelIndex());
}

void CourseRecentClassesSheet::retry()
{
    // A failed further page is asked for alone, so the rows already loaded stay and the list isn't
    // started over.
    if (m_model->loadMoreFailed()) {
        m_model->retryLoadMore();
        return;
    }
    m_refreshFailed = false;
    if (m_model->count() > 0) m_model->refresh();
    else m_model->reload();
}

void CourseRecentClassesSheet::refreshForFilters()
{
    emit scrollToTop();
    m_refreshFailed = false;
    if (m_model->count() > 0) m_model->refresh();
    else m_model->reload();
}

void CourseRecentClassesSheet::refreshInPlace()
{
    // A refresh wanted while another load runs is dropped, not queued.
    if (busy()) return;
    runInPlaceRefresh();
}

QCoro::Task<> CourseRecentClassesSheet::runInPlaceRefresh()
{
    // Raising the generation here also disarms a page request still under way, whose cursor would
    // no longer fit the replaced rows.
    const quint64 generation = ++m_generation;
    // With 73 rows shown and a page size of 20 the target is 73, asked for as 50 and then 23. With
    // 8 rows shown it is 20.
    const int target = std::max(int(m_model->count()), m_pageSize);
    m_gathering = true;
    emit changed();
    QList<ClassItemPtr> collected;
    std::optional<ClassTabData> first;
    std::optional<ClassTabData> last;
    std::optional<QString> cursor;
    bool lastFailed = false;
    while (true) {
        const int limit = std::clamp(target - int(collected.size()), 1, crcd::kInPlaceMaxLimit);
        const auto asked = co_await settle(this, ask(limit, cursor));
        if (asked.ownerGone) co_return;
        last = asked.value.value_or(std::nullopt);
        if (generation != m_generation) {
            // A new first page took over: it decides the rows.
            m_gathering = false;
            emit changed();
            co_return;
        }
        if (!last) {
            lastFailed = true;
            break;
        }
        // The first answer is kept for its tab counts and the last one for its cursor.
        if (!first) first = last;
        collected += last->classes;
        if (!last->nextCursor || collected.size() >= target) break;
        // A page that brings nothing, or hands back the cursor it was asked
        // with, would be asked for again without end.
        if (last->classes.isEmpty() || last->nextCursor == cursor) break;
        cursor = last->nextCursor;
    }
    // Cleared before the rows are replaced, because replaceRows can make the model signal and
    // bindings would then still read a refresh as running.
    m_gathering = false;
    // A failed refresh keeps the rows, cursor and counts it found.
    if (!lastFailed) {
        // Without a failure the loop has had at least one answer, so first and last both hold a
        // value here.
        m_nextCursor = last->nextCursor;
        m_model->replaceRows(collected, last->nextCursor.has_value());
        if (first->tabCounts) m_tabCounts = first->tabCounts;
    }
    emit changed();
}

void CourseRecentClassesSheet::setFilters(int tab, int watch)
{
    // The Upcoming tab has no watch chips: it always asks for every class.
    if (tab == upcoming) watch = all;
    // Compared after the Upcoming rule above, so asking for Upcoming with another chip while it is
    // already shown causes no request.
    if (tab == m_tab && watch == m_watch) return;
    m_tab = tab;
    m_watch = watch;
    emit changed();
    refreshForFilters();
}

// Leaving Upcoming doesn't bring the earlier chip back: from Live with not watched to Upcoming and
// on to Previous ends at Previous with all.
void CourseRecentClassesSheet::selectTab(int tab) { setFilters(tab, tab == upcoming ? int(all) : m_watch); }

void CourseRecentClassesSheet::selectWatch(int watch) { setFilters(m_tab, watch); }

void CourseRecentClassesSheet::onSearchChanged(const QString &text)
{
    if (m_debounce) m_clock->cancel(m_debounce);
    m_debounce = 0;
    const QString trimmed = text.trimmed();
    // Text that returns to the query in use needs no request. Typing one letter more and deleting
    // it before the delay is over only cancels the timer.
    if (trimmed == m_query) {
        emit changed();
        return;
    }
    m_debounce = m_clock->callLater(crcd::kDebounceMs, this, [this, trimmed] {
        m_debounce = 0;
        applyQuery(trimmed);
    });
    emit changed();
}

void CourseRecentClassesSheet::submitSearch(const QString &text)
{
    // A timer left running would later apply its older text over the one submitted now.
    if (m_debounce) m_clock->cancel(m_debounce);
    m_debounce = 0;
    applyQuery(text.trimmed());
}

void CourseRecentClassesSheet::applyQuery(const QString &trimmed)
{
    if (trimmed == m_query) {
        emit changed();
        return;
    }
    m_query = trimmed;
    emit changed();
    refreshForFilters();
}

ClassItemPtr CourseRecentClassesSheet::classOf(const QString &classId) const
{
    for (const ClassItemPtr &row : m_model->rows())
        if (row && row->id == classId) return row;
    return nullptr;
}

void CourseRecentClassesSheet::classCompletionChanged(const ClassItemPtr &item)
{
    if (!item) return;
    const bool completed = course_class_rows::isCompleted(*item);
    // Only these two chips depend on completion alone. Under all and partially watched the row
    // stays and is drawn again.
    if ((m_watch == notWatched && completed) || (m_watch == watched && !completed)) m_model->removeClass(item->id);
    else m_model->rowChanged(item->id);
    emit changed();
}

void CourseRecentClassesSheet::classReturned(const QString &classId)
{
    // The row is corrected at once from the item held, without waiting for the service; the
    // refresh that follows may be skipped if the sheet is busy.
    if (const ClassItemPtr item = classOf(classId)) classCompletionChanged(item);
    refreshInPlace();
}

void CourseRecentClassesSheet::toggleComplete(const QString &classId)
{
    // One change at a time: the blocking dialog covers the sheet meanwhile.
    const QPointer<CourseRecentClassesSheet> self(this);
    // The callback keeps the item itself, so the change can still be handled if a reload has
    // replaced the rows by then.
    m_marking.start(this, m_courseId, classOf(classId), [self, item = classOf(classId)] {
        if (self) self->classCompletionChanged(item);
    }, [this] { emit markingChanged(); });
}

QVariantMap CourseRecentClassesSheet::watchChipPreset(qreal availableWidth, qreal textScale) const
{
    // Widths grow in proportion to the text size: measure once, large, and scale.
    constexpr qreal measuredAt = 100;
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(int(measuredAt));
    const QFontMetricsF metrics(font);
    qreal labelsAtMeasure = 0;
    // Relies on the watch values running without a gap from all to watched; the chip count below
    // rests on the same order.
    for (int watch = all; watch <= watched; ++watch) labelsAtMeasure += metrics.horizontalAdvance(watchLabel(watch));
    const qreal scale = textScale > 0 ? textScale : 1.0;
    const int chipCount = watched + 1;
    const crcd::ChipPreset *chosen = &std::end(crcd::kChipPresets)[-1];
    for (const crcd::ChipPreset &preset : crcd::kChipPresets) {
        // If the labels measure 1800 at size 100 and the scale is 1, the first preset needs 234
        // for text, 120 for insets and borders and 24 for gaps. That is 378, so it fits from a
        // width of 410.
        const qreal row = labelsAtMeasure * preset.textSize * scale / measuredAt
                          + chipCount * (2 * preset.inset + crcd::kChipBorders) + (chipCount - 1) * preset.gap;
        if (row <= availableWidth - crcd::kChipSideMargins) {
            chosen = &preset;
            break;
        }
    }
    return {{QStringLiteral("textSize"), chosen->textSize},
            {QStringLiteral("gap"), chosen->gap},
            {QStringLiteral("inset"), chosen->inset}};
}

QStringList CourseRecentClassesSheet::tabBadges() const
{
    // Three empty texts keep the badges indexable by tab before any counts have come. The order is
    // that of DateFilter.
    if (!m_tabCounts) return {QString(), QString(), QString()};
    return {QString::number(m_tabCounts->upcoming), QString::number(m_tabCounts->today),
            QString::number(m_tabCounts->previous)};
}

QString CourseRecentClassesSheet::message() const
{
    // Rows hide every message, even after a failure. The failure is tested before the empty
    // results, so a failed load isn't reported as no match.
    if (m_model->count() > 0 || loading()) return {};
    if (failed()) return QStringLiteral("Couldn't load classes");
    if (!m_query.isEmpty()) return QStringLiteral("No classes found for \"") + m_query + QStringLiteral("\"");
    return QStringLiteral("No classes match these filters");
}

#include "moc_course_recent_classes_sheet.cpp"
