#include "view_model/course_recent_classes_sheet.h"

#include "utils/time/clock.h"

#include <QSortFilterProxyModel>
#include "view_model/course_detail_view_model.h"

namespace course_recent_classes_detail {
constexpr int kDebounceMs = 350;
} // namespace course_recent_classes_detail

CourseRecentClassesModel::CourseRecentClassesModel(QObject *parent, Fetch fetch)
    : PagedListModel<ClassItemPtr>(parent), m_fetch(std::move(fetch))
{
}

QHash<int, QByteArray> CourseRecentClassesModel::roleNames() const
{
    return {{IdRole, "classId"},   {TitleRole, "title"},    {ImageRole, "image"},         {StartRole, "start"},
            {LiveRole, "isLive"},  {HasPdfRole, "hasPdf"},  {CompletedRole, "completed"}, {WatchLabelRole, "watchLabel"}};
}

QVariant CourseRecentClassesModel::dataOf(const ClassItemPtr &row, int role) const
{
    const ClassItem &c = *row;
    switch (role) {
    case IdRole: return c.id;
    case TitleRole: return c.title.trimmed();
    case ImageRole: return c.image;
    case StartRole: return c.startDate ? QVariant(*c.startDate) : QVariant();
    case LiveRole: return c.isLive;
    case HasPdfRole: return !c.classPdf.isEmpty() || !c.pdfUrl.value_or(QString()).isEmpty();
    case CompletedRole: return c.isCompleted || c.isManualCompleted;
    case WatchLabelRole: return c.videoPosition.value_or(0) > 0 ? QStringLiteral("Resume") : QStringLiteral("Watch");
    default: return {};
    }
}

QCoro::Task<CourseRecentClassesModel::Page> CourseRecentClassesModel::fetchPage(int pageNumber)
{
    const QPointer<CourseRecentClassesModel> self(this);
    const std::optional<QString> cursor = pageNumber == 1 ? std::nullopt : m_cursor;
    const quint64 epoch = m_epoch;
    auto pending = m_fetch(cursor);
    const std::optional<ClassTabData> page = co_await pending;
    // The service's own failure text is never shown: the list shows its retry.
    if (!page) throw std::runtime_error("class page failed");
    // A page of a list that was since reloaded leaves the cursor and badges alone.
    if (!self || epoch != m_epoch) co_return Page{};
    m_cursor = page->nextCursor;
    if (pageNumber == 1 && page->tabCounts) {
        m_tabCounts = page->tabCounts;
        emit tabCountsChanged();
    }
    co_return Page{page->classes, page->nextCursor.has_value()};
}

void CourseRecentClassesModel::clearRows()
{
    ++m_epoch;
    m_cursor.reset();
    m_hidden.clear();
    PagedListModel<ClassItemPtr>::clearRows();
}

void CourseRecentClassesModel::removeClass(const QString &classId)
{
    m_hidden.insert(classId);
    emit hiddenChanged();
}

// --- The sheet ---------------------------------------------------------------

namespace course_recent_classes_detail {
// The shown rows: the pages without the classes that left the list.
class ShownClasses : public QSortFilterProxyModel {
public:
    explicit ShownClasses(CourseRecentClassesModel *source) : QSortFilterProxyModel(source), m_source(source)
    {
        setSourceModel(source);
        QObject::connect(source, &CourseRecentClassesModel::hiddenChanged, this, [this] { invalidateFilter(); });
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        return !m_source->isHidden(m_source->rows().at(row)->id);
    }

private:
    CourseRecentClassesModel *m_source;
};
} // namespace course_recent_classes_detail

namespace crcd = course_recent_classes_detail;

CourseRecentClassesSheet::CourseRecentClassesSheet(QObject *parent)
    : QObject(parent)
    , m_clock(&Clock::system())
    , m_model(new CourseRecentClassesModel(this, [this](std::optional<QString> cursor) { return fetch(cursor); }))
    , m_shown(new crcd::ShownClasses(m_model))
{
    connect(m_model, &CourseRecentClassesModel::tabCountsChanged, this, &CourseRecentClassesSheet::changed);
    connect(m_model, &PagedListModelBase::countChanged, this, &CourseRecentClassesSheet::changed);
    connect(m_model, &PagedListModelBase::loadingChanged, this, &CourseRecentClassesSheet::changed);
    connect(m_model, &PagedListModelBase::errorTextChanged, this, &CourseRecentClassesSheet::changed);
}

CourseRecentClassesSheet::~CourseRecentClassesSheet()
{
    if (m_debounce) m_clock->cancel(m_debounce);
}

void CourseRecentClassesSheet::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

QString CourseRecentClassesSheet::tabWire(int tab)
{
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

QCoro::Task<std::optional<ClassTabData>> CourseRecentClassesSheet::fetch(std::optional<QString> cursor)
{
    const std::optional<QString> watchValue = m_tab == upcoming ? std::nullopt : std::optional<QString>(watchWire(m_watch));
    const std::optional<QString> search = m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
    auto pending = CourseDetailViewModel::getInstance().getClassTabs(m_pageSize, tabWire(m_tab), cursor, search, watchValue);
    co_return co_await pending;
}

void CourseRecentClassesSheet::start() { m_model->reload(); }

void CourseRecentClassesSheet::setFilters(int tab, int watch)
{
    if (tab == upcoming) watch = all;
    if (tab == m_tab && watch == m_watch) return;
    m_tab = tab;
    m_watch = watch;
    emit changed();
    m_model->reload();
}

void CourseRecentClassesSheet::selectTab(int tab) { setFilters(tab, tab == upcoming ? int(all) : m_watch); }

void CourseRecentClassesSheet::selectWatch(int watch) { setFilters(m_tab, watch); }

void CourseRecentClassesSheet::onSearchChanged(const QString &text)
{
    if (m_debounce) m_clock->cancel(m_debounce);
    m_debounce = 0;
    const QString trimmed = text.trimmed();
    if (trimmed == m_query) return;
    m_debounce = m_clock->callLater(crcd::kDebounceMs, this, [this, trimmed] {
        m_debounce = 0;
        applyQuery(trimmed);
    });
}

void CourseRecentClassesSheet::submitSearch(const QString &text)
{
    if (m_debounce) m_clock->cancel(m_debounce);
    m_debounce = 0;
    applyQuery(text.trimmed());
}

void CourseRecentClassesSheet::applyQuery(const QString &trimmed)
{
    if (trimmed == m_query) return;
    m_query = trimmed;
    emit changed();
    m_model->reload();
}

void CourseRecentClassesSheet::classCompletionChanged(const ClassItemPtr &item)
{
    const bool completed = item->isCompleted || item->isManualCompleted;
    if ((m_watch == notWatched && completed) || (m_watch == watched && !completed)) m_model->removeClass(item->id);
    emit changed();
}

QStringList CourseRecentClassesSheet::tabBadges() const
{
    const std::optional<TabCounts> &counts = m_model->tabCounts();
    if (!counts) return {QString(), QString(), QString()};
    return {QString::number(counts->upcoming), QString::number(counts->today), QString::number(counts->previous)};
}

QString CourseRecentClassesSheet::message() const
{
    if (m_shown->rowCount() > 0 || m_model->loading()) return {};
    if (!m_model->errorText().isEmpty()) return QStringLiteral("Couldn't load classes");
    if (!m_query.isEmpty()) return QStringLiteral("No classes found for \"") + m_query + QStringLiteral("\"");
    return QStringLiteral("No classes match these filters");
}
