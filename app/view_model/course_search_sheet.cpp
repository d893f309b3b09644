#include "view_model/course_search_sheet.h"

#include "core/async/awaitable_value.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "utils/json/json_reader.h"
#include "utils/time/clock.h"

#include <QJsonObject>
#include <QVariantMap>

namespace course_search_sheet_detail {

constexpr int kDebounceMs = 400;
constexpr int kMinimumQuery = 2;

const char *const labels[] = {"Classes", "PDFs", "Tests"};
const char *const hints[] = {"Search classes by title...", "Search PDFs by title...", "Search tests by title..."};
const char *const noResults[] = {"No classes match your search", "No PDFs match your search",
                                 "No tests match your search"};

// The first present key's value.
QJsonValue firstOf(const QJsonValue &entry, std::initializer_list<const char *> keys)
{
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
    if (value.isString()) return value.toString().toLongLong();
    return 0;
}

// JSON identity: a number and the text of that number differ.
QString identityText(const QJsonValue &value)
{
    if (value.isString()) return QStringLiteral("s:") + value.toString();
    return QStringLiteral("v:") + json::textForm(value);
}

} // namespace course_search_sheet_detail

namespace cssd = course_search_sheet_detail;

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
    if (kind == classes) return row.classItem ? std::optional<QString>(QStringLiteral("s:") + row.classItem->id) : std::nullopt;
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
        auto pending = sheet->firstPage(sheet->generation());
        const CourseSearchData data = co_await pending;
        m_lastMore = data.hasMore && moreOf(m_kind, *data.hasMore);
        co_return Page{rowsOf(m_kind, data), m_lastMore};
    }
    auto pending = sheet->furtherPage(m_kind, count());
    const std::optional<CourseSearchData> data = co_await pending;
    // A page of an older search changes nothing.
    if (!data) co_return Page{{}, m_lastMore};
    if (data->hasMore) m_lastMore = moreOf(m_kind, *data->hasMore);
    co_return Page{rowsOf(m_kind, *data), m_lastMore};
}

QString CourseSearchResultsModel::keyOf(const CourseSearchRow &row) const
{
    if (const std::optional<QString> identity = identityOf(m_kind, row)) return *identity;
    return QStringLiteral("#%1").arg(++m_anonymous);
}

QHash<int, QByteArray> CourseSearchResultsModel::roleNames() const
{
    return {{TitleRole, "title"},         {IdRole, "itemId"},         {ImageRole, "image"},
            {StartRole, "start"},         {LiveRole, "isLive"},       {HasPdfRole, "hasPdf"},
            {CompletedRole, "completed"}, {WatchLabelRole, "watchLabel"}, {AttemptedRole, "attempted"},
            {PausedRole, "paused"},       {OpenNowRole, "openNow"}};
}

QVariant CourseSearchResultsModel::dataOf(const CourseSearchRow &row, int role) const
{
    if (m_kind == classes) {
        const ClassItem &c = *row.classItem;
        switch (role) {
        case TitleRole: return c.title.trimmed();
        case IdRole: return c.id;
        case ImageRole: return c.image;
        case StartRole: return c.startDate ? QVariant(*c.startDate) : QVariant();
        case LiveRole: return c.isLive;
        case HasPdfRole: return !c.classPdf.isEmpty() || !c.pdfUrl.value_or(QString()).isEmpty();
        case CompletedRole: return c.isCompleted || c.isManualCompleted;
        case WatchLabelRole: return c.videoPosition.value_or(0) < 1 ? QStringLiteral("Watch") : QStringLiteral("Resume");
        default: return {};
        }
    }
    if (m_kind == ebooks) {
        switch (role) {
        case TitleRole: return cssd::textOf(cssd::firstOf(row.entry, {"title", "name"})).trimmed();
        case IdRole: return cssd::textOf(cssd::firstOf(row.entry, {"id", "_id"}));
        default: return {};
        }
    }
    const QJsonValue start = cssd::firstOf(row.entry, {"startDate", "start_date"});
    const QDateTime startAt = start.isString() ? QDateTime::fromString(start.toString(), Qt::ISODate) : QDateTime();
    const QJsonValue paused = cssd::firstOf(row.entry, {"isPause", "is_pause"});
    switch (role) {
    case TitleRole: return cssd::textOf(cssd::firstOf(row.entry, {"seriesName", "series_name", "title", "name"})).trimmed();
    case IdRole: return cssd::textOf(cssd::firstOf(row.entry, {"seriesId", "series_id", "id", "_id"}), QStringLiteral("0"));
    case StartRole: return startAt.isValid() ? QVariant(startAt) : QVariant();
    case AttemptedRole: return cssd::integerOf(cssd::firstOf(row.entry, {"isAttempted", "is_attempted"})) != 0;
    case PausedRole: return paused == QJsonValue(true) || (paused.isDouble() && paused.toDouble() == 1);
    case OpenNowRole: return !startAt.isValid() || startAt <= QDateTime::currentDateTimeUtc();
    default: return {};
    }
}

// --- The sheet ---------------------------------------------------------------

CourseSearchSheet::CourseSearchSheet(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    for (int kind = CourseSearchResultsModel::classes; kind <= CourseSearchResultsModel::tests; ++kind) {
        auto *model = new CourseSearchResultsModel(this, CourseSearchResultsModel::Kind(kind));
        connect(model, &PagedListModelBase::countChanged, this, &CourseSearchSheet::changed);
        m_models.append(model);
    }
}

CourseSearchSheet::~CourseSearchSheet()
{
    cancelDebounce();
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
        m_query = trimmed;
        emit changed();
        m_debounce = m_clock->callLater(cssd::kDebounceMs, this, [this, trimmed] {
            m_debounce = 0;
            performSearch(trimmed);
        });
        return;
    }
    m_query = trimmed;
    reset();
}

void CourseSearchSheet::reset()
{
    cancelFirstPage();
    ++m_generation;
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
    m_token = token;
    const quint64 generation = ++m_generation;
    m_query = query;
    m_loading = true;
    m_failed = false;
    m_more.reset();
    m_totals.reset();
    m_flight = std::make_shared<Flight>();
    m_flight->generation = generation;
    runFirstPage(this, generation, query, token);
    for (CourseSearchResultsModel *model : std::as_const(m_models)) model->reload();
    emit changed();
}

QCoro::Task<> CourseSearchSheet::runFirstPage(QPointer<CourseSearchSheet> self, quint64 generation, QString query,
                                              CancelToken token)
{
    const std::shared_ptr<Flight> flight = self->m_flight;
    const QString courseId = self->m_courseId;
    const int limit = self->m_pageSize;
    try {
        auto pending = CourseRepository::getInstance().searchCourse(courseId, limit, 0, query, token);
        const CourseSearchData data = co_await pending;
        if (self) self->applyFirstPage(data, generation);
        flight->answer.set(data);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (self && !token.isCancelled()) self->failFirstPage(generation, failure);
        flight->answer.fail(failure);
    }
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
            const qint64 raw = m_totals ? (kind == 0 ? m_totals->classes : kind == 1 ? m_totals->ebooks : m_totals->tests)
                                        : CourseSearchResultsModel::rowsOf(CourseSearchResultsModel::Kind(kind), data).size();
            if (raw > 0) tabs.append(kind);
        }
        return tabs;
    }();
    if (!available.isEmpty() && !available.contains(m_activeTab)) m_activeTab = available.first();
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
    if (!flight || flight->generation != generation || m_query.size() < cssd::kMinimumQuery) co_return CourseSearchData{};
    co_return co_await flight->answer;
}

QCoro::Task<std::optional<CourseSearchData>> CourseSearchSheet::furtherPage(CourseSearchResultsModel::Kind kind,
                                                                          int offset)
{
    const QPointer<CourseSearchSheet> self(this);
    const quint64 generation = m_generation;
    auto pending = CourseRepository::getInstance().searchCourse(m_courseId, m_pageSize, offset, m_query, std::nullopt,
                                                                CourseSearchResultsModel::sectionKey(kind));
    const CourseSearchData data = co_await pending;
    if (!self || generation != self->m_generation) co_return std::nullopt;
    if (data.hasMore) self->m_more = data.hasMore;
    if (data.totalCount) self->m_totals = data.totalCount;
    emit self->changed();
    co_return data;
}

void CourseSearchSheet::loadMore()
{
    if (m_query.size() < cssd::kMinimumQuery || !m_more || m_loading || m_failed) return;
    CourseSearchResultsModel *model = m_models.at(m_activeTab);
    if (!CourseSearchResultsModel::moreOf(model->kind(), *m_more)) return;
    // A failed further page is tried again by the next scroll near the end.
    if (model->loadMoreFailed()) model->retryLoadMore();
    else model->fetchMore(QModelIndex());
}

void CourseSearchSheet::retry()
{
    if (m_query.size() >= cssd::kMinimumQuery) performSearch(m_query);
}

void CourseSearchSheet::selectTab(int tab)
{
    if (tab == m_activeTab || tab < 0 || tab > 2) return;
    m_activeTab = tab;
    emit changed();
}

qint64 CourseSearchSheet::rawCount(int kind) const
{
    if (m_totals) return kind == 0 ? m_totals->classes : kind == 1 ? m_totals->ebooks : m_totals->tests;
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
        list.append(QVariantMap{{QStringLiteral("kind"), kind},
                                {QStringLiteral("label"), QString::fromLatin1(cssd::labels[kind])},
                                {QStringLiteral("badge"), m_totals ? QString::number(rawCount(kind)) : QString()}});
    }
    return list;
}

QString CourseSearchSheet::hint() const
{
    const QList<int> available = availableTabs();
    if (available.isEmpty() || !available.contains(m_activeTab)) return QStringLiteral("Search classes, PDFs, tests...");
    return QString::fromLatin1(cssd::hints[m_activeTab]);
}

QString CourseSearchSheet::message() const
{
    const int shown = m_models.at(m_activeTab)->count();
    if (m_query.isEmpty()) return QStringLiteral("Type to search classes, PDFs, and tests");
    if (m_query.size() < cssd::kMinimumQuery) return QStringLiteral("Type at least 2 characters to search");
    if (shown > 0 || (m_loading && shown == 0)) return {};
    if (m_failed) return QStringLiteral("Couldn't search content");
    if (availableTabs().isEmpty()) return QStringLiteral("No results match your search");
    return QString::fromLatin1(cssd::noResults[m_activeTab]);
}
