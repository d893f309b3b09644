/*
 * One search text is answered by a single request whose first page fills three lists: classes,
 * PDFs and tests. performSearch starts the request and keeps its outcome in a shared Flight; once
 * answered, applyFirstPage sets counts and tab and makes the three models reload, and each takes
 * its own kind from that Flight through firstPage. Further pages are asked for one list at a time,
 * with its row count as the offset. Each search and reset raises the generation, and an answer to
 * an older one leaves the sheet's state alone. PDFs and tests stay raw JSON in their rows and are
 * read anew when a value is needed.
 */
#include "view_model/course_search_sheet.h"

#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "utils/format/formatting.h"
#include "utils/json/json_reader.h"
#include "utils/format/date_time_extensions.h"
#include "utils/time/clock.h"
#include "view_model/course_class_rows.h"

#include <QJsonObject>
#include <QVariantMap>

namespace course_search_sheet_detail {

constexpr int kDebounceMs = 400;
// Counts the characters of the trimmed text, so one letter followed by spaces is still too short.
constexpr int kMinimumQuery = 2;

// These three arrays are indexed by Kind, so their order must stay classes, ebooks, tests.
const char *const labels[] = {"Classes", "PDFs", "Tests"};
const char *const hints[] = {"Search classes by title...", "Search PDFs by title...", "Search tests by title..."};
const char *const noResults[] = {"No classes match your search", "No PDFs match your search",
                                 "No tests match your search"};

// The first present key's value.
QJsonValue firstOf(const QJsonValue &entry, std::initializer_list<const char *> keys)
{
    // Undefined is the one answer for "not found", also for an entry that isn't an object; the
    // callers test for it. The order of the keys is their priority: with seriesId 7 and id 9, a
    // lookup that names seriesId first gives 7.
    if (!entry.isObject()) return QJsonValue(QJsonValue::Undefined);
    const QJsonObject o = entry.toObject();
    for (const char *key : keys) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!json::isAbsent(v)) return v;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QString textOf(const QJsonValue &value, const QString &fallback = {})
{
    return value.isUndefined() ? fallback : json::textForm(value);
}

qint64 integerOf(const QJsonValue &value)
{
    if (value.isDouble()) return json::truncatedInteger(value.toDouble()).value_or(0);
    // The text "12" gives 12; text that isn't a whole number gives 0, like a missing value.
    if (value.isString()) return value.toString().toLongLong();
    return 0;
}

// JSON identity: a number and the text of that number differ.
QString identityText(const QJsonValue &value)
{
    // The prefixes keep the two kinds apart in one set of strings: the text 12 becomes s:12, while
    // a number is filed under v:.
    if (value.isString()) return QStringLiteral("s:") + value.toString();
    return QStringLiteral("v:") + json::textForm(value);
}

QVariantMap chip(const QString &label, const char *icon, const char *tone, bool filled, const char *action)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("tone"), QString::fromLatin1(tone)},
            {QStringLiteral("filled"), filled},
            {QStringLiteral("action"), QString::fromLatin1(action)}};
}

} // namespace course_search_sheet_detail

namespace cssd = course_search_sheet_detail;

CourseSearchTest CourseSearchTest::fromEntry(const QJsonValue &entry)
{
    CourseSearchTest test;
    test.title = cssd::textOf(cssd::firstOf(entry, {"seriesName", "series_name", "title", "name"}));
    // A test without an id gets the text "0", so testId is filled even for an incomplete entry.
    test.testId = cssd::textOf(cssd::firstOf(entry, {"seriesId", "series_id", "id", "_id"}), QStringLiteral("0"));
    test.categoryId = cssd::textOf(cssd::firstOf(entry, {"categoryId", "category_id"}), QStringLiteral("0"));
    test.attempted = cssd::integerOf(cssd::firstOf(entry, {"isAttempted", "is_attempted"})) != 0;
    test.attemptsUsed = cssd::integerOf(cssd::firstOf(entry, {"attemptedCount", "attempted_count"}));
    const QJsonValue limit = cssd::firstOf(entry, {"maxAttemptedLimit", "max_attempted_limit"});
    // A missing limit keeps the default of the struct, while one that is present but unreadable
    // becomes 1. Reading it through its text form accepts both a number and a numeric text.
    if (!limit.isUndefined()) {
        bool ok = false;
        const qint64 read = json::textForm(limit).toLongLong(&ok);
        test.attemptLimit = ok ? read : 1;
    }
    const QJsonValue paused = cssd::firstOf(entry, {"isPause", "is_pause"});
    // JSON true and the number 1 mean paused; other numbers don't.
    test.paused = paused == QJsonValue(true) || (paused.isDouble() && paused.toDouble() == 1);
    const QJsonValue start = cssd::firstOf(entry, {"startDate", "start_date"});
    if (!start.isUndefined()) {
        // A date without an offset is read as local time. One that can't be parsed leaves start
        // unset, as if none had been given.
        const QDateTime at = QDateTime::fromString(json::textForm(start), Qt::ISODateWithMs);
        if (at.isValid()) test.start = at;
    }
    // Lower-casing makes the comparison ignore case. A pattern that matches none of these texts
    // keeps the default.
    const QString pattern = cssd::textOf(cssd::firstOf(entry, {"pattern"})).toLower();
    if (pattern == QLatin1String("new") || pattern == QLatin1String("testpattern.newpattern"))
        test.pattern = TestPattern::newPattern;
    else if (pattern == QLatin1String("both") || pattern == QLatin1String("testpattern.both"))
        test.pattern = TestPattern::both;
    return test;
}

QVariantList CourseSearchTest::chipsAt(const QDateTime &now) const
{
    if (attempted) {
        QVariantList chips;
        // With 2 of 3 attempts used the chip says Re-Attempt; with 3 of 3 it is left out, unless
        // the last attempt is paused, which can be resumed beyond the limit. Solution and Analysis
        // follow in each case.
        if (attemptsUsed < attemptLimit || paused)
            chips << cssd::chip(paused ? QStringLiteral("Resume") : QStringLiteral("Re-Attempt"),
                                paused ? "play_arrow" : "refresh", "indigo", false, "start");
        chips << cssd::chip(QStringLiteral("Solution"), "description", "green", false, "solution")
              << cssd::chip(QStringLiteral("Analysis"), "bar_chart", "red", false, "analysis");
        return chips;
    }
    if (isOpenAt(now))
        return {cssd::chip(paused ? QStringLiteral("Resume") : QStringLiteral("Start"), "play_arrow", "indigo", true, "start")};
    // Reading start without a check depends on isOpenAt having said no: it must count a test
    // without a start as open. The empty action leaves this chip with nothing to trigger.
    return {cssd::chip(QStringLiteral("Live on ") + DateTimeExtensions::formatInLocal(*start, QStringLiteral("dd-MMM-yyyy hh:mm a")),
                       "schedule", "grey", true, "")};
}

// The first page of one search, awaited by up to three lists. It is held by shared pointer because
// the running request and the waiting lists may still need it after the sheet has moved on to a
// newer search.
struct CourseSearchSheet::Flight {
    quint64 generation = 0;
    AwaitableValue<CourseSearchData> answer;
};

// --- Results of one kind ------------------------------------------------------

CourseSearchResultsModel::CourseSearchResultsModel(CourseSearchSheet *sheet, Kind kind)
    : PagedListModel<CourseSearchRow>(sheet), m_sheet(sheet), m_kind(kind)
{
}

QString CourseSearchResultsModel::sectionKey(Kind kind)
{
    switch (kind) {
    case classes: return QStringLiteral("classes");
    case ebooks: return QStringLiteral("ebooks");
    case tests: return QStringLiteral("tests");
    }
    return {};
}

std::optional<QString> CourseSearchResultsModel::identityOf(Kind kind, const CourseSearchRow &row)
{
    // A class id is text, so it gets the same prefix as textual ids in JSON. A class with an empty
    // id has no identity and is never treated as a repeat.
    if (kind == classes)
        return row.classItem && !row.classItem->id.isEmpty() ? std::optional<QString>(QStringLiteral("s:") + row.classItem->id)
                                                              : std::nullopt;
    // The keys for a test stand in the same order as in CourseSearchTest::fromEntry, so identity
    // and testId come from the same field.
    const QJsonValue id = kind == ebooks ? cssd::firstOf(row.entry, {"id", "_id"})
                                         : cssd::firstOf(row.entry, {"seriesId", "series_id", "id", "_id"});
    if (id.isUndefined()) return std::nullopt;
    return cssd::identityText(id);
}

QList<CourseSearchRow> CourseSearchResultsModel::rowsOf(Kind kind, const CourseSearchData &data)
{
    QList<CourseSearchRow> rows;
    if (kind == classes) {
        for (const ClassItemPtr &item : data.classes) rows.append(CourseSearchRow{item, {}});
    } else {
        // A row carries either a class item or a JSON entry, never both; which one to read follows
        // from the kind of its model.
        for (const QJsonValue &entry : kind == ebooks ? data.ebooks : data.tests) rows.append(CourseSearchRow{nullptr, entry});
    }
    return rows;
}

bool CourseSearchResultsModel::moreOf(Kind kind, const CourseSearchHasMore &more)
{
    return kind == classes ? more.classes : kind == ebooks ? more.ebooks : more.tests;
}

QCoro::Task<CourseSearchResultsModel::Page> CourseSearchResultsModel::fetchPage(int pageNumber)
{
    const QPointer<CourseSearchSheet> sheet = m_sheet;
    if (!sheet) co_return Page{};
    if (pageNumber == 1) {
        // Passing the current generation makes firstPage hand out an answer only if it belongs to
        // the latest search.
        auto pending = sheet->firstPage(sheet->generation());
        const CourseSearchData data = co_await pending;
        // An answer without these flags counts as the last page.
        m_lastMore = data.hasMore && moreOf(m_kind, *data.hasMore);
        co_return Page{rowsOf(m_kind, data), m_lastMore};
    }
    auto pending = sheet->furtherPage(m_kind, count());
    const std::optional<CourseSearchData> data = co_await pending;
    // A page of an older search changes nothing.
    if (!data) co_return Page{{}, m_lastMore};
    // Here missing flags keep the earlier value, unlike on the first page.
    if (data->hasMore) m_lastMore = moreOf(m_kind, *data->hasMore);
    // A further page leaves out what the list already shows; its own rows
    // are not compared with each other, and a row without identity stays.
    QSet<QString> shown;
    for (const CourseSearchRow &row : rows())
        if (const std::optional<QString> identity = identityOf(m_kind, row)) shown.insert(*identity);
    QList<CourseSearchRow> fresh;
    for (const CourseSearchRow &row : rowsOf(m_kind, *data)) {
        const std::optional<QString> identity = identityOf(m_kind, row);
        if (!identity || !shown.contains(*identity)) fresh.append(row);
    }
    co_return Page{fresh, m_lastMore};
}

// The number rises with each call, so the same row gets another key when asked again. The key
// keeps rows apart but can't be used to find one; rowOfId does that.
QString CourseSearchResultsModel::keyOf(const CourseSearchRow &row) const
{
    // Repeats are dropped page by page above, so every row that arrives stays.
    Q_UNUSED(row)
    return QStringLiteral("#%1").arg(++m_anonymous);
}

QHash<int, QByteArray> CourseSearchResultsModel::roleNames() const
{
    return {{TitleRole, "title"},         {IdRole, "itemId"},         {ImageRole, "image"},
            {StartRole, "start"},         {LiveRole, "isLive"},       {HasPdfRole, "hasPdf"},
            {CompletedRole, "completed"}, {WatchLabelRole, "watchLabel"}, {AttemptedRole, "attempted"},
            {PausedRole, "paused"},       {OpenNowRole, "openNow"},   {StartTextRole, "startText"},
            {ProgressRole, "progress"},   {ProgressTextRole, "progressText"}, {ChipsRole, "chips"},
            {RowStartsRole, "rowStarts"}, {BegunRole, "begun"}};
}

int CourseSearchResultsModel::rowOfId(const QString &id) const
{
    for (int i = 0; i < rows().size(); ++i) {
        const CourseSearchRow &row = rows().at(i);
        // Reads the id just as IdRole does, so an itemId taken from a delegate finds its row. Ids
        // are compared as text here, without the distinction between number and text that
        // identityOf makes.
        const QString rowId = m_kind == classes ? (row.classItem ? row.classItem->id : QString())
                              : m_kind == tests ? CourseSearchTest::fromEntry(row.entry).testId
                                                : cssd::textOf(cssd::firstOf(row.entry, {"id", "_id"}));
        if (rowId == id) return i;
    }
    return -1;
}

void CourseSearchResultsModel::rowChanged(int row)
{
    // The -1 of rowOfId ends here, so callers may pass its result on without checking it.
    if (row < 0 || row >= count()) return;
    emit dataChanged(index(row), index(row));
}

QVariant CourseSearchResultsModel::dataOf(const CourseSearchRow &row, int role) const
{
    namespace ccr = course_class_rows;
    if (m_kind == classes) {
        const ClassItem &c = *row.classItem;
        switch (role) {
        case TitleRole: return ccr::plainTitle(c);
        case IdRole: return c.id;
        case ImageRole: return c.image;
        case StartRole: return c.startDate ? QVariant(*c.startDate) : QVariant();
        case StartTextRole: return ccr::startText(c);
        case LiveRole: return c.isLive;
        case HasPdfRole: return ccr::hasPdf(c);
        case CompletedRole: return ccr::isCompleted(c);
        case BegunRole: return ccr::hasBegun(c);
        // A missing position and one below 1 both read as not started.
        case WatchLabelRole: return c.videoPosition.value_or(0) < 1 ? QStringLiteral("Watch") : QStringLiteral("Resume");
        case ProgressRole: {
            const std::optional<double> fraction = ccr::watchedFraction(c);
            return fraction ? QVariant(*fraction) : QVariant();
        }
        case ProgressTextRole: return ccr::watchedPercent(c);
        default: return {};
        }
    }
    if (m_kind == ebooks) {
        switch (role) {
        case TitleRole: return FormattingUtils::parseHtmlString(cssd::textOf(cssd::firstOf(row.entry, {"title", "name"}))).trimmed();
        case IdRole: return cssd::textOf(cssd::firstOf(row.entry, {"id", "_id"}));
        default: return {};
        }
    }
    const CourseSearchTest test = CourseSearchTest::fromEntry(row.entry);
    // The time is taken at each read and no timer drives it: a chip saying when a test goes live
    // turns into Start only when the view reads the row again.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (role) {
    case TitleRole: return FormattingUtils::parseHtmlString(test.title).trimmed();
    case IdRole: return test.testId;
    case StartRole: return test.start ? QVariant(*test.start) : QVariant();
    case AttemptedRole: return test.attempted;
    case PausedRole: return test.paused;
    case OpenNowRole: return test.isOpenAt(now);
    case ChipsRole: return test.chipsAt(now);
    case RowStartsRole: return test.rowStartsAt(now);
    default: return {};
    }
}

// --- The sheet ---------------------------------------------------------------

CourseSearchSheet::CourseSearchSheet(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    // The models are appended in the order of Kind, which is what makes m_models.at(kind) valid
    // elsewhere.
    for (int kind = CourseSearchResultsModel::classes; kind <= CourseSearchResultsModel::tests; ++kind) {
        auto *model = new CourseSearchResultsModel(this, CourseSearchResultsModel::Kind(kind));
        // Tabs, hint and message depend on the row counts, so they have to be read again when a
        // list fills or empties.
        connect(model, &PagedListModelBase::countChanged, this, &CourseSearchSheet::changed);
        m_models.append(model);
    }
}

CourseSearchSheet::~CourseSearchSheet()
{
    cancelDebounce();
    // The request may still finish after this. runFirstPage then finds its owner gone and touches
    // only the Flight it holds.
    cancelFirstPage();
}

void CourseSearchSheet::setCourseId(const QString &courseId)
{
    if (m_courseId == courseId) return;
    m_courseId = courseId;
    emit changed();
}

void CourseSearchSheet::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

void CourseSearchSheet::cancelDebounce()
{
    if (m_debounce) m_clock->cancel(m_debounce);
    m_debounce = 0;
}

void CourseSearchSheet::cancelFirstPage()
{
    if (m_token) m_token->cancel(QStringLiteral("A newer search replaced this one"));
    m_token.reset();
}

void CourseSearchSheet::onSearchChanged(const QString &text)
{
    cancelDebounce();
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= cssd::kMinimumQuery) {
        // The query follows the typed text at once, so message() and hint react without delay;
        // only the request waits for the timer.
        m_query = trimmed;
        emit changed();
        m_debounce = m_clock->callLater(cssd::kDebounceMs, this, [this, trimmed] {
            m_debounce = 0;
            performSearch(trimmed);
        });
        return;
    }
    // Text that is too short clears the results right away, without the delay.
    m_query = trimmed;
    reset();
}

void CourseSearchSheet::reset()
{
    cancelFirstPage();
    // Cancelling may come too late for an answer already on its way; the raised generation makes
    // applyFirstPage ignore it.
    ++m_generation;
    // Has to go before the models reload: with no Flight, firstPage gives them an empty page, and
    // that is what clears the lists.
    m_flight.reset();
    m_loading = false;
    m_failed = false;
    m_more.reset();
    m_totals.reset();
    m_activeTab = CourseSearchResultsModel::classes;
    for (CourseSearchResultsModel *model : std::as_const(m_models)) model->reload();
    emit changed();
}

void CourseSearchSheet::performSearch(const QString &query)
{
    cancelFirstPage();
    CancelToken token;
    // The sheet keeps one copy of the token and the request gets the other, so cancelFirstPage can
    // stop a request it has no other hold on.
    m_token = token;
    const quint64 generation = ++m_generation;
    m_query = query;
    m_loading = true;
    m_failed = false;
    m_more.reset();
    m_totals.reset();
    // Must be in place before runFirstPage is called, which picks up m_flight as its first step.
    // Lists still waiting on the previous Flight keep that one alive.
    m_flight = std::make_shared<Flight>();
    m_flight->generation = generation;
    // The lists keep the earlier results under the progress line until the
    // new ones arrive; a failed search leaves them as they are.
    runFirstPage(this, generation, query, token);
    emit changed();
}

QCoro::Task<> CourseSearchSheet::runFirstPage(CourseSearchSheet *self, quint64 generation, QString query,
                                              CancelToken token)
{
    // Whatever is needed from the sheet is copied before the wait, because self may be destroyed
    // during it. After the wait, self is used only once ownerGone has been ruled out.
    const std::shared_ptr<Flight> flight = self->m_flight;
    const QString courseId = self->m_courseId;
    const int limit = self->m_pageSize;
    // No section is named here, so one answer covers all three kinds; furtherPage names one.
    const auto searched = co_await settle(self, CourseRepository::getInstance().searchCourse(courseId, limit, 0, query, token));
    if (const std::exception_ptr failure = searched.failure) {
        // A cancelled request also ends up here, but its failure isn't worth showing: a newer
        // search or a reset has taken its place.
        if (!searched.ownerGone && !token.isCancelled()) self->failFirstPage(generation, failure);
        // The Flight is settled even if the search is outdated or the sheet is gone, or a list
        // waiting on it would never resume.
        flight->answer.fail(failure);
        co_return;
    }
    // The sheet's state comes first: flags, counts and tab are set and the lists start waiting,
    // then the next step releases the rows to them together.
    if (!searched.ownerGone) self->applyFirstPage(*searched.value, generation);
    flight->answer.set(*searched.value);
}

void CourseSearchSheet::applyFirstPage(const CourseSearchData &data, quint64 generation)
{
    if (generation != m_generation) return;
    m_loading = false;
    m_failed = false;
    m_more = data.hasMore;
    m_totals = data.totalCount;
    // Counts come from the totals, or from the lists once they are filled.
    const QList<int> available = [&] {
        QList<int> tabs;
        for (int kind = 0; kind < 3; ++kind) {
            // The lists still hold the earlier results at this point, so without totals the counts
            // are taken from the answer itself.
            const qint64 raw = m_totals ? (kind == 0 ? m_totals->classes : kind == 1 ? m_totals->ebooks : m_totals->tests)
                                        : CourseSearchResultsModel::rowsOf(CourseSearchResultsModel::Kind(kind), data).size();
            if (raw > 0) tabs.append(kind);
        }
        return tabs;
    }();
    // With no classes, 4 PDFs and 2 tests, an active classes tab gives way to PDFs. A tab that has
    // results is kept, and when nothing was found the tab stays too.
    if (!available.isEmpty() && !available.contains(m_activeTab)) m_activeTab = available.first();
    // Each list takes its kind from this answer (the shared first page).
    for (CourseSearchResultsModel *model : std::as_const(m_models)) model->reload();
    emit changed();
}

void CourseSearchSheet::failFirstPage(quint64 generation, std::exception_ptr)
{
    if (generation != m_generation) return;
    m_loading = false;
    m_failed = true;
    emit changed();
}

QCoro::Task<CourseSearchData> CourseSearchSheet::firstPage(quint64 generation)
{
    const std::shared_ptr<Flight> flight = m_flight;
    // No search, an outdated one or a query that is too short gives an empty page instead of a
    // failure, so the list simply empties.
    if (!flight || flight->generation != generation || m_query.size() < cssd::kMinimumQuery) co_return CourseSearchData{};
    // Waits for the answer the three lists share, so no request is made here. A failed search is
    // thrown on to the list that waits.
    co_return co_await flight->answer;
}

QCoro::Task<std::optional<CourseSearchData>> CourseSearchSheet::furtherPage(CourseSearchResultsModel::Kind kind,
                                                                          int offset)
{
    const quint64 generation = m_generation;
    const auto answered = co_await settle(this, CourseRepository::getInstance().searchCourse(
                                                    m_courseId, m_pageSize, offset, m_query, std::nullopt,
                                                    CourseSearchResultsModel::sectionKey(kind)));
    // The list shows the failure of its further page.
    if (answered.failure) std::rethrow_exception(answered.failure);
    // The order matters: m_generation may only be read once the sheet is known to exist. Having no
    // value tells the list to add nothing, which differs from an empty page of the current search.
    if (answered.ownerGone || generation != m_generation) co_return std::nullopt;
    const CourseSearchData &data = *answered.value;
    // Flags or totals missing from a further page leave the ones already held.
    if (data.hasMore) m_more = data.hasMore;
    if (data.totalCount) m_totals = data.totalCount;
    emit changed();
    co_return data;
}

void CourseSearchSheet::loadMore(qreal remaining, qreal offset)
{
    // m_more is empty from the start of a search until its first page is applied, so no further
    // page can be asked for in between.
    if (m_query.size() < cssd::kMinimumQuery || !m_more || m_loading || m_failed) return;
    CourseSearchResultsModel *model = m_models.at(m_activeTab);
    // Each kind has its own flag: more PDFs waiting on the service don't make the classes tab ask.
    if (!CourseSearchResultsModel::moreOf(model->kind(), *m_more)) return;
    // A failed further page is asked again only by the footer's "Try again".
    model->viewEndAt(remaining, offset);
}

void CourseSearchSheet::retry()
{
    if (m_query.size() >= cssd::kMinimumQuery) performSearch(m_query);
}

void CourseSearchSheet::selectTab(int tab)
{
    // The tab is used as an index into the models and the text arrays, so values outside 0 to 2
    // are refused here.
    if (tab == m_activeTab || tab < 0 || tab > 2) return;
    m_activeTab = tab;
    emit changed();
}

qint64 CourseSearchSheet::rawCount(int kind) const
{
    if (m_totals) return kind == 0 ? m_totals->classes : kind == 1 ? m_totals->ebooks : m_totals->tests;
    // Without totals this is only the number of rows loaded so far, enough to decide whether a tab
    // is shown.
    return m_models.at(kind)->count();
}

QList<int> CourseSearchSheet::availableTabs() const
{
    QList<int> tabs;
    for (int kind = 0; kind < 3; ++kind)
        if (rawCount(kind) > 0) tabs.append(kind);
    return tabs;
}

QVariantList CourseSearchSheet::tabs() const
{
    QVariantList list;
    for (int kind : availableTabs()) {
        // The badge stays empty without totals: with 20 rows loaded and more to come, a 20 would
        // pass for the full count.
        list.append(QVariantMap{{QStringLiteral("kind"), kind},
                                {QStringLiteral("label"), QString::fromLatin1(cssd::labels[kind])},
                                {QStringLiteral("badge"), m_totals ? QString::number(rawCount(kind)) : QString()}});
    }
    return list;
}

QString CourseSearchSheet::hint() const
{
    const QList<int> available = availableTabs();
    // The general hint also covers an active tab that has no results and so isn't among the tabs
    // on offer.
    if (available.isEmpty() || !available.contains(m_activeTab)) return QStringLiteral("Search classes, PDFs, tests...");
    return QString::fromLatin1(cssd::hints[m_activeTab]);
}

QString CourseSearchSheet::message() const
{
    const int shown = m_models.at(m_activeTab)->count();
    // The order decides what the student reads: prompts about the text come first, then rows or a
    // running search silence the message, and a failure is named before an empty result.
    if (m_query.isEmpty()) return QStringLiteral("Type to search classes, PDFs, and tests");
    if (m_query.size() < cssd::kMinimumQuery) return QStringLiteral("Type at least 2 characters to search");
    if (shown > 0 || (m_loading && shown == 0)) return {};
    if (m_failed) return QStringLiteral("Couldn't search content");
    if (availableTabs().isEmpty()) return QStringLiteral("No results match your search");
    return QString::fromLatin1(cssd::noResults[m_activeTab]);
}

void CourseSearchSheet::searchAgain()
{
    if (m_query.size() >= cssd::kMinimumQuery) performSearch(m_query);
}

ClassItemPtr CourseSearchSheet::classOf(const QString &classId) const
{
    CourseSearchResultsModel *model = m_models.at(CourseSearchResultsModel::classes);
    const int row = model->rowOfId(classId);
    // Gives the row's own item, not a copy, so a change made to it shows once the row is drawn
    // again.
    return row < 0 ? nullptr : model->rows().at(row).classItem;
}

std::optional<CourseSearchTest> CourseSearchSheet::testOf(const QString &testId) const
{
    CourseSearchResultsModel *model = m_models.at(CourseSearchResultsModel::tests);
    const int row = model->rowOfId(testId);
    if (row < 0) return std::nullopt;
    // The test is built from the JSON at each call, so changing the result doesn't change the row.
    return CourseSearchTest::fromEntry(model->rows().at(row).entry);
}

void CourseSearchSheet::classReturned(const QString &classId)
{
    CourseSearchResultsModel *model = m_models.at(CourseSearchResultsModel::classes);
    // Only redraws the row from the item held; nothing is asked of the service, and a class no
    // longer in the list is ignored.
    model->rowChanged(model->rowOfId(classId));
}

void CourseSearchSheet::toggleComplete(const QString &classId)
{
    // One change at a time: the blocking dialog covers the sheet meanwhile.
    const QPointer<CourseSearchSheet> self(this);
    // The callback keeps the id and not a row number, because a new search may have replaced the
    // rows by the time the marking is done.
    m_marking.start(this, m_courseId, classOf(classId), [self, classId] {
        if (self) self->classReturned(classId);
    }, [this] { emit markingChanged(); });
}

#include "moc_course_search_sheet.cpp"
