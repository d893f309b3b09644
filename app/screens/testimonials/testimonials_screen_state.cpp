/*
 * Holds the state behind the success stories screen: the mode and filters, the loaded stories, the
 * yearly overview and the dialog opened over them. A request goes through askNextPage() to the
 * paged list, whose fetchPage() reads the query back from the screen. The rows that arrive are
 * copied by pagesChanged() into the list shared with the dialog, and then passed on to the grid
 * model by sync(). pageSettled() afterwards tells whoever awaits the page whether it brought
 * stories. The query must therefore be stored before a load starts, and the shared list filled
 * before the grid model is synced.
 */
#include "screens/testimonials/testimonials_screen_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "screens/testimonials/topper_dialog.h"
#include "utils/logging/logging_manager.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/home_view_model.h"

#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <chrono>

StoryRowsModel::StoryRowsModel(TestimonialsScreenState *screen) : QAbstractListModel(screen), m_screen(screen) {}

int StoryRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant StoryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || role != storyRole) return {};
    // Rows count from the start of the grid, the screen's list from the first story. With a
    // featured story m_first is 1, so row 0 shows story 1, and 1 is also the index given to its
    // view.
    const int at = m_first + index.row();
    const QList<Testimonial> &stories = *m_screen->stories();
    // pagesChanged() replaces the list before it calls sync(), so for a moment m_rows can be
    // larger than the list behind it. This check covers a read in that gap.
    return at < stories.size() ? storyView(stories.at(at), at) : QVariant();
}

QHash<int, QByteArray> StoryRowsModel::roleNames() const { return {{storyRole, "story"}}; }

// Turns a change of the list into the smallest model signal that is still true. The first 30
// stories in mode all move the start from 0 to 1 and leave 29 rows, which is a reset. The next 30
// make it 59 rows, sent as an insert of rows 29 to 58, so a view can keep its place.
void StoryRowsModel::sync(bool rebuilt)
{
    const int first = m_screen->gridStart();
    const int rows = std::max(0, m_screen->count() - first);
    if (rebuilt || first != m_first || rows < m_rows) {
        beginResetModel();
        m_first = first;
        m_rows = rows;
        endResetModel();
        return;
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

StoryPagesModel::StoryPagesModel(TestimonialsScreenState *screen) : PagedListModel<StoryRow>(screen), m_screen(screen) {}

QCoro::Task<StoryPagesModel::Page> StoryPagesModel::fetchPage(int pageNumber)
{
    // Page 1 replaces the rows, so nothing counts as shown before it. The count is taken before
    // the wait, while it still describes the list this page was asked for.
    const int before = pageNumber == 1 ? 0 : count();
    auto outcome = co_await settle(this, HomeViewModel::getInstance().getStoriesPage(
                                             m_screen->examQuery(), m_screen->interviewsQuery(), pageNumber, m_screen->yearQuery()));
    // This branch uses no member, so it can come before the check for a gone owner. The error is
    // rethrown for the paged list to handle; the screen learns of it through errorText() and
    // loadMoreFailed().
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("stories page failed"), outcome.failure);
        std::rethrow_exception(outcome.failure);
    }
    if (outcome.ownerGone) co_return Page{};
    const QList<Testimonial> stories = outcome.value->data.value_or(QList<Testimonial>());
    Page page;
    page.rows.reserve(stories.size());
    for (qsizetype i = 0; i < stories.size(); ++i) {
        const Testimonial &story = stories.at(i);
        // A blank id names no story: such a story is keyed by its place, in
        // a form no id takes, so it is never taken for another.
        const QString id = story.id.value_or(QString()).trimmed();
        // The fifth story of page 2 without an id gets "#2:4". A real id that reads "#2:4" becomes
        // "id:#2:4", so the two cannot meet.
        page.rows.append({id.isEmpty() ? QStringLiteral("#%1:%2").arg(pageNumber).arg(i) : QStringLiteral("id:") + id, story});
    }
    const std::optional<qint64> reported = outcome.value->pagination ? outcome.value->pagination->total : std::nullopt;
    // A full page with fewer stories so far than the service counts leaves
    // some behind; without a count, or below what came, there are no more.
    const qint64 shown = before + stories.size();
    // With 75 reported, page 2 gives 30 + 30 = 60, so there is more; page 3 brings 15, fewer than
    // a full page, and ends it. Without a total the second test compares shown with itself and is
    // false.
    page.hasMore = stories.size() >= TestimonialsScreenState::pageSize && shown < reported.value_or(shown);
    // The fetch itself leaves m_reportedTotal alone; the new value travels with the page.
    page.apply = [this, reported] { m_reportedTotal = reported; };
    co_return page;
}

// Both models are given the screen while it is still being built. StoryRowsModel's constructor
// only stores the pointer, and it must stay that way, since members of the screen may not be set
// yet.
TestimonialsScreenState::TestimonialsScreenState(QObject *parent)
    : QObject(parent), m_pages(new StoryPagesModel(this)), m_rows(new StoryRowsModel(this))
{
    // cellHeight() grows with the text scale, so the grid has to read its layout again.
    connect(&ThemeSettings::instance(), &ThemeSettings::textScaleChanged, this, &TestimonialsScreenState::layoutChanged);
    // Pages only ever add rows after the first, which replaces them all.
    connect(m_pages, &QAbstractItemModel::rowsInserted, this, [this] { pagesChanged(false); });
    connect(m_pages, &QAbstractItemModel::rowsRemoved, this, [this] { pagesChanged(true); });
    connect(m_pages, &QAbstractItemModel::modelReset, this, [this] { pagesChanged(true); });
    connect(m_pages, &QAbstractItemModel::dataChanged, this, [this] { pagesChanged(true); });
    connect(m_pages, &PagedListModelBase::pageSettled, this, &TestimonialsScreenState::pageSettled);
    // phase, loading, failed and hasMore are read straight from the paged list but notify through
    // storiesChanged, so each of these signals has to be passed on.
    for (const auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::loadingMoreChanged,
                              &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::hasMoreChanged,
                              &PagedListModelBase::errorTextChanged})
        connect(m_pages, signal, this, &TestimonialsScreenState::storiesChanged);
}

TestimonialsScreenState::~TestimonialsScreenState()
{
    if (m_dialog) m_dialog->markClosed();
    dispose();
}

// QML calls this once the properties of the element are set, so an initialId given there is known
// before the first page is asked for.
void TestimonialsScreenState::componentComplete()
{
    placeIn(this);
    start();
}

void TestimonialsScreenState::start()
{
    if (m_started) return;
    m_started = true;
    askOverview();
    askNextPage(false);
}

void TestimonialsScreenState::setInitialId(const QString &id)
{
    const std::optional<QString> wanted = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (m_initialId == wanted) return;
    m_initialId = wanted;
    emit initialIdChanged();
}

void TestimonialsScreenState::setWidth(double width)
{
    if (m_layout.width == width) return;
    m_layout = StoriesLayout::forWidth(width);
    emit layoutChanged();
    // fillPending depends on the width too, but notifies through storiesChanged.
    emit storiesChanged();
}

int TestimonialsScreenState::columns() const
{
    return m_mode == interviews ? m_layout.columns(5, 2, 340) : m_layout.columns(8, 3, 200);
}

double TestimonialsScreenState::cellSpacing() const
{
    if (m_layout.wide) return 16;
    return m_mode == interviews ? 10 : 8;
}

// Height of a tile plus the gap under it. On a wide screen a 320 px interview card gives 240 + 22
// = 262. A 200 px tile at text scale 1 gives 250 for the photo, 112 for the text and 22 for the
// gap, 384 in all.
double TestimonialsScreenState::cellHeight() const
{
    // A tile keeps room under its photo for two lines of name, the exam
    // line and two lines of post.
    const double below = 112 * ThemeSettings::instance().textScale();
    return (m_mode == interviews ? tileWidth() * 3 / 4 : tileWidth() / 0.8 + below) + rowSpacing();
}

QString TestimonialsScreenState::filterSummary() const
{
    QStringList parts;
    if (m_year) parts.append(*m_year);
    if (m_exam) parts.append(*m_exam);
    return parts.join(QStringLiteral(" · "));
}

bool TestimonialsScreenState::hasFilterOptions() const
{
    return m_overview && m_overview->filters && !m_overview->filters->isEmpty();
}

QStringList TestimonialsScreenState::filterYears() const
{
    return hasFilterOptions() ? m_overview->filters->years : QStringList();
}

QStringList TestimonialsScreenState::filterExams() const
{
    return hasFilterOptions() ? m_overview->filters->exams : QStringList();
}

QVariantList TestimonialsScreenState::stripYears() const
{
    QVariantList years;
    if (!m_overview) return years;
    for (const SelectionsOfYear &y : m_overview->selectionsByYear) {
        QVariantMap entry{{QStringLiteral("year"), y.year}, {QStringLiteral("total"), y.total}};
        // The key is left out when there is no split by board, so a reader of the entry must allow
        // for its absence.
        if (y.byBoard)
            entry.insert(QStringLiteral("byBoard"), QVariantMap{{QStringLiteral("ssc"), y.byBoard->ssc},
                                                                 {QStringLiteral("railways"), y.byBoard->railways},
                                                                 {QStringLiteral("state"), y.byBoard->state}});
        years.append(entry);
    }
    return years;
}

// 19800 seconds are the 5 h 30 min India is ahead of UTC: at 20:00 UTC on 31 December it is
// already 01:30 on 1 January there, and the new year is returned.
int TestimonialsScreenState::currentYear() const
{
    // The year in India, whatever the machine's zone.
    return HomeViewModel::getInstance().clock().now().toUTC().addSecs(19800).date().year();
}

QString TestimonialsScreenState::userPhoto() const
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return {};
    return user->profile.isEmpty() ? user->profilePic : user->profile;
}

QString TestimonialsScreenState::userName() const { return UserDataHelper::getInstance().getUserName(); }

QString TestimonialsScreenState::phase() const
{
    // Stories come first: while any are held the screen stays "ready", even if a further page is
    // loading or has failed.
    if (!m_stories->isEmpty()) return QStringLiteral("ready");
    // Before start() nothing has been asked for, and that counts as loading, so the empty message
    // does not flash up first.
    if (loading() || (!m_started && pagesLoaded() == 0 && !failed())) return QStringLiteral("loading");
    return failed() ? QStringLiteral("failed") : QStringLiteral("empty");
}

QString TestimonialsScreenState::emptyMessage() const
{
    if (phase() == QLatin1String("failed")) return QStringLiteral("Couldn't load success stories.");
    return m_mode == interviews ? QStringLiteral("No interviews for this filter yet.")
                                : QStringLiteral("No stories for this filter yet.");
}

qint64 TestimonialsScreenState::total() const
{
    // A total below what has arrived (or below 0) cannot be: the list is at
    // least as long as what it holds.
    const qint64 shown = m_stories->size();
    if (pagesLoaded() == 0) return 0;
    // A reported 20 with 30 stories loaded gives 30; no report gives the number loaded.
    return std::max<qint64>(m_pages->reportedTotal().value_or(shown), shown);
}

QString TestimonialsScreenState::totalText() const
{
    const qint64 stories = total();
    return stories > 0 ? storiesCountText(stories) : QString();
}

QVariantMap TestimonialsScreenState::featured() const
{
    return hasFeatured() ? storyView(m_stories->first(), 0) : QVariantMap();
}

// m_fillCheckCount is the list length at the last check, so each new length is checked once. At -1
// it equals no length, which makes the check due again.
bool TestimonialsScreenState::fillPending() const
{
    return m_layout.wide && !m_stories->isEmpty() && m_stories->size() != m_fillCheckCount;
}

bool TestimonialsScreenState::overlayOpen() const { return (m_dialog && !m_dialog->closed()) || m_sheets > 0; }

void TestimonialsScreenState::loadMore()
{
    // "Retry" also asks again for the overview (the filters and the yearly
    // selections) when it failed: a service down as the page opened is
    // often down for both.
    askOverview();
    askNextPage(true);
}

void TestimonialsScreenState::askOverview()
{
    if (m_overview || m_overviewLoading) return;
    // The coroutine runs on after its task object is dropped. It also runs up to its first wait
    // within this call, so m_overviewLoading is set before a second call could get past the test
    // above.
    auto overview = loadOverview();
    Q_UNUSED(overview);
}

// A page on its way blocks any request. A failed page, first or further, is asked for again only
// with retryFailed. A further page that did not fail needs the list to say there is more.
bool TestimonialsScreenState::askNextPage(bool retryFailed)
{
    if (m_pages->loading() || m_pages->loadingMore()) return false;
    const bool firstPage = pagesLoaded() == 0;
    if (firstPage && !m_pages->errorText().isEmpty() && !retryFailed) return false;
    if (!firstPage && m_pages->loadMoreFailed() && !retryFailed) return false;
    if (!firstPage && !m_pages->loadMoreFailed() && !m_pages->canFetchMore({})) return false;
    // A copy: it is settled even when the screen is gone by then.
    m_pageArrival = AwaitableValue<bool>();
    // pageSettled() reads both this count and the new arrival value, so they have to be in place
    // before the request goes out.
    m_countBeforePage = count();
    if (firstPage) m_pages->reload();
    else if (m_pages->loadMoreFailed()) m_pages->retryLoadMore();
    else m_pages->fetchMore({});
    return true;
}

QCoro::Task<bool> TestimonialsScreenState::loadPage()
{
    if (!askNextPage(true)) co_return false;
    // A copy of this request's arrival, because the member is replaced by the next request or by a
    // reload during the wait.
    const AwaitableValue<bool> arrival = m_pageArrival;
    co_return co_await arrival;
}

QCoro::Task<bool> TestimonialsScreenState::nextPage()
{
    // With a load under way loadPage() would return false at once, so the caller waits for that
    // load instead.
    if (!loading()) return loadPage();
    // The arrival is a parameter, so it lives in the coroutine's own frame, and the lambda
    // captures nothing of the screen.
    return [](AwaitableValue<bool> arrival) -> QCoro::Task<bool> { co_return co_await arrival; }(m_pageArrival);
}

void TestimonialsScreenState::pagesChanged(bool rebuilt)
{
    QList<Testimonial> stories;
    stories.reserve(m_pages->count());
    for (const StoryRow &row : m_pages->rows()) stories.append(row.story);
    // The dialog holds the same list: it is changed in place.
    *m_stories = std::move(stories);
    // Has to follow the assignment: sync() works out its rows from count() and gridStart(), which
    // read the new list.
    m_rows->sync(rebuilt);
    emit storiesChanged();
}

void TestimonialsScreenState::pageSettled()
{
    // Compares lengths, so a further page that added nothing settles as false. This relies on
    // pagesChanged() having already put the page's rows into the list.
    const bool brought = count() > m_countBeforePage;
    m_countBeforePage = count();
    m_pageArrival.set(brought);
    emit storiesChanged();
    // openInitialStory() makes only one attempt, which a failed page must not use up.
    if (!failed()) openInitialStory();
}

QCoro::Task<> TestimonialsScreenState::loadOverview()
{
    m_overviewLoading = true;
    auto outcome = co_await settle(this, HomeViewModel::getInstance().getStoriesOverview());
    // Nothing of the screen may be touched once it is gone, so this comes before the flag is
    // cleared.
    if (outcome.ownerGone) co_return;
    m_overviewLoading = false;
    if (outcome.failure) {
        // m_overview stays empty and the loading flag is down, so the next loadMore() asks for the
        // overview again.
        LoggingManager::logError(QStringLiteral("stories overview failed"), outcome.failure);
        co_return;
    }
    m_overview = std::move(*outcome.value);
    emit overviewChanged();
    // showsStrip depends on the overview but notifies through storiesChanged.
    emit storiesChanged();
}

void TestimonialsScreenState::reload()
{
    // A page still on its way belongs to the list before: whoever waits for
    // it learns it brought nothing.
    m_pageArrival.set(false);
    // The new list may be as long as the old one, say 30 stories again; without this reset it
    // would pass for already checked and a wide window might stay unfilled.
    m_fillCheckCount = -1;
    m_countBeforePage = 0;
    emit toTop();
    // The old value has been settled, so this load needs its own, in place before it starts.
    m_pageArrival = AwaitableValue<bool>();
    m_pages->reload();
}

void TestimonialsScreenState::setFilters(const QString &exam, const QString &year)
{
    const std::optional<QString> e = exam.isEmpty() ? std::nullopt : std::optional<QString>(exam);
    const std::optional<QString> y = year.isEmpty() ? std::nullopt : std::optional<QString>(year);
    if (e == m_exam && y == m_year) return;
    // Both filters are stored before the one reload, since fetchPage() reads them from the screen.
    m_exam = e;
    m_year = y;
    emit filtersChanged();
    reload();
}

void TestimonialsScreenState::setMode(int mode)
{
    if (mode < all || mode > results || mode == m_mode) return;
    const Mode before = m_mode;
    m_mode = Mode(mode);
    emit layoutChanged();
    // Only interviews changes what the service is asked for (see interviewsQuery()), so only a
    // switch into or out of it needs new pages. After a failure any switch doubles as a retry.
    if (before == interviews || m_mode == interviews || failed()) {
        reload();
        return;
    }
    // Between all and results the loaded stories stay.
    m_fillCheckCount = -1;
    // Results has no featured story, so the grid's start moves between 1 and 0 and its rows have
    // to be rebuilt.
    m_rows->sync(true);
    emit storiesChanged();
    emit toTop();
}

// With loadAhead at 600 and a maxExtent of 2000, the next page is asked for once the offset passes
// 1400.
void TestimonialsScreenState::scrolled(double offset, double maxExtent)
{
    // Scrolling asks for the next page but never again for one that failed:
    // that is the footer's "Try again".
    if (offset > maxExtent - loadAhead) askNextPage(false);
}

void TestimonialsScreenState::fillWindow(double remainingBelow)
{
    if (!fillPending()) return;
    // Noted before asking, so one list length leads to at most one request from here. If a page
    // makes the list longer, the check is due again, until enough content lies below the window.
    m_fillCheckCount = int(m_stories->size());
    emit storiesChanged();
    if (remainingBelow < loadAhead) askNextPage(false);
}

QQuickItem *TestimonialsScreenState::view() const { return qobject_cast<QQuickItem *>(parent()); }

void TestimonialsScreenState::openDialog(int index, StoryList stories, bool single)
{
    // The dialog keeps the callbacks below and may call them when the screen is gone; then `more`
    // answers false and the total is 0.
    const QPointer<TestimonialsScreenState> self(this);
    std::function<QCoro::Task<bool>()> more;
    // A single story has no pages behind it: `more` stays empty, the total is fixed at 1 and no
    // screen is handed over.
    if (!single)
        more = [self]() -> QCoro::Task<bool> { return self ? self->nextPage() : []() -> QCoro::Task<bool> { co_return false; }(); };
    std::function<qint64()> total = [self, single]() -> qint64 { return single ? 1 : self ? self->total() : 0; };
    m_dialog = showTopperDialog(this, view(), index, std::move(stories), &playStoryInterview, &playStoryMoment,
                                std::move(total), std::move(more), single ? nullptr : this);
    connect(m_dialog, &TopperDialogState::closedChanged, this, [this] { emit overlayOpenChanged(); });
    // Qt clears QPointers before it emits destroyed, so overlayOpen() already sees no dialog here.
    connect(m_dialog, &QObject::destroyed, this, [this] { emit overlayOpenChanged(); });
    emit overlayOpenChanged();
}

void TestimonialsScreenState::openTopper(int index)
{
    if (index < 0 || index >= m_stories->size()) return;
    openDialog(index, m_stories, false);
}

void TestimonialsScreenState::openFeatured()
{
    if (m_stories->isEmpty()) return;
    if (m_mode == interviews || m_stories->first().interview) playStoryInterview(m_stories->first());
    else openTopper(0);
}

void TestimonialsScreenState::playInterview(int index)
{
    if (index >= 0 && index < m_stories->size()) playStoryInterview(m_stories->at(index));
}

void TestimonialsScreenState::openInitialStory()
{
    if (!m_initialId || m_initialTried) return;
    // Set before the search, so an id that is not found is not looked for again with each later
    // page.
    m_initialTried = true;
    const QString id = *m_initialId;
    const QPointer<TestimonialsScreenState> self(this);
    for (int i = 0; i < m_stories->size(); ++i) {
        // An id without a value equals no string, so stories without one are passed over.
        if (m_stories->at(i).id != id) continue;
        // After the frame that shows the page.
        QTimer::singleShot(0, this, [self, i] { if (self) self->openTopper(i); });
        return;
    }
    // The story may not be among the loaded pages; the latest testimonials of the home view model
    // are tried next, and a match opens alone.
    const std::optional<QList<Testimonial>> latest = HomeViewModel::getInstance().testimonialsStream().value();
    if (!latest) return;
    for (const Testimonial &story : *latest) {
        if (story.id != id) continue;
        // A list of its own, kept alive by the timer's capture until the dialog takes it over.
        auto one = std::make_shared<QList<Testimonial>>(QList<Testimonial>{story});
        QTimer::singleShot(0, this, [self, one] { if (self) self->openDialog(0, one, true); });
        return;
    }
}

void TestimonialsScreenState::playStoryInterview(const Testimonial &story)
{
    if (!story.interview) return;
    appRouter().push(FestoraVideoRoute({.videoUrl = story.interview->videoUrl,
                                        .title = story_format::interviewTitle(story),
                                        .subtitle = story_format::interviewSubtitle(story)}));
}

void TestimonialsScreenState::playStoryMoment(const Testimonial &story)
{
    // The dereferences below rely on hasMoment() being true only when both fullUrl and
    // timestampSeconds are set.
    if (!story.festora || !story.festora->hasMoment()) return;
    appRouter().push(FestoraVideoRoute({.videoUrl = *story.festora->fullUrl,
                                        .title = QStringLiteral("Selection Festora ") + QString::number(story.festora->year),
                                        .subtitle = story_format::displayName(story) + QStringLiteral(" on stage"),
                                        .startAt = std::chrono::seconds(*story.festora->timestampSeconds)}));
}

void TestimonialsScreenState::openFestora() { appRouter().push(FestoraHubRoute()); }

void TestimonialsScreenState::back() { appRouter().maybePop(); }

void TestimonialsScreenState::sheetOpened()
{
    ++m_sheets;
    emit overlayOpenChanged();
}

void TestimonialsScreenState::sheetClosed()
{
    // Kept from going below 0: at -1 the next sheet to open would bring the count only to 0, and
    // overlayOpen() would miss it.
    m_sheets = std::max(0, m_sheets - 1);
    emit overlayOpenChanged();
}

#include "moc_testimonials_screen_state.cpp"
