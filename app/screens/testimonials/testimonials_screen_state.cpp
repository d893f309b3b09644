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
    const int at = m_first + index.row();
    const QList<Testimonial> &stories = *m_screen->stories();
    return at < stories.size() ? storyView(stories.at(at), at) : QVariant();
}

QHash<int, QByteArray> StoryRowsModel::roleNames() const { return {{storyRole, "story"}}; }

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

TestimonialsScreenState::TestimonialsScreenState(QObject *parent) : QObject(parent), m_rows(new StoryRowsModel(this))
{
    connect(&ThemeSettings::instance(), &ThemeSettings::textScaleChanged, this, &TestimonialsScreenState::layoutChanged);
}

TestimonialsScreenState::~TestimonialsScreenState()
{
    if (m_dialog) m_dialog->markClosed();
    dispose();
}

void TestimonialsScreenState::componentComplete()
{
    placeIn(this);
    start();
}

void TestimonialsScreenState::start()
{
    if (m_started) return;
    m_started = true;
    auto overview = loadOverview();
    Q_UNUSED(overview);
    loadMore();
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
        if (y.byBoard)
            entry.insert(QStringLiteral("byBoard"), QVariantMap{{QStringLiteral("ssc"), y.byBoard->ssc},
                                                                 {QStringLiteral("railways"), y.byBoard->railways},
                                                                 {QStringLiteral("state"), y.byBoard->state}});
        years.append(entry);
    }
    return years;
}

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
    if (!m_stories->isEmpty()) return QStringLiteral("ready");
    if (m_loading || (m_hasMore && !m_failed)) return QStringLiteral("loading");
    return m_failed ? QStringLiteral("failed") : QStringLiteral("empty");
}

QString TestimonialsScreenState::emptyMessage() const
{
    if (phase() == QLatin1String("failed")) return QStringLiteral("Couldn't load success stories.");
    return m_mode == interviews ? QStringLiteral("No interviews for this filter yet.")
                                : QStringLiteral("No stories for this filter yet.");
}

QString TestimonialsScreenState::totalText() const { return m_total > 0 ? storiesCountText(m_total) : QString(); }

QVariantMap TestimonialsScreenState::featured() const
{
    return hasFeatured() ? storyView(m_stories->first(), 0) : QVariantMap();
}

bool TestimonialsScreenState::fillPending() const
{
    return m_layout.wide && !m_stories->isEmpty() && m_stories->size() != m_fillCheckCount;
}

bool TestimonialsScreenState::overlayOpen() const { return (m_dialog && !m_dialog->closed()) || m_sheets > 0; }

void TestimonialsScreenState::loadMore()
{
    auto pending = loadPage();
    Q_UNUSED(pending);
}

QCoro::Task<bool> TestimonialsScreenState::loadPage()
{
    if (m_loading || !m_hasMore) co_return false;
    const quint64 generation = m_generation;
    // A copy: it is settled even when the screen is gone by then.
    AwaitableValue<bool> arrival;
    m_pageArrival = arrival;
    const bool brought = co_await fetchPage(generation);
    arrival.set(brought);
    co_return brought;
}

QCoro::Task<bool> TestimonialsScreenState::nextPage()
{
    if (!m_loading) return loadPage();
    return [](AwaitableValue<bool> arrival) -> QCoro::Task<bool> { co_return co_await arrival; }(m_pageArrival);
}

QCoro::Task<bool> TestimonialsScreenState::fetchPage(quint64 generation)
{
    m_loading = true;
    m_failed = false;
    emit storiesChanged();
    const std::optional<bool> interviewsOnly = m_mode == interviews ? std::optional<bool>(true) : std::nullopt;
    auto outcome = co_await settle(this, HomeViewModel::getInstance().getStoriesPage(m_exam, interviewsOnly,
                                                                                      m_pagesLoaded + 1, m_year));
    if (outcome.failure) LoggingManager::logError(QStringLiteral("stories page failed"), outcome.failure);
    if (outcome.ownerGone || generation != m_generation) co_return false;
    if (outcome.failure) {
        m_loading = false;
        m_failed = true;
        emit storiesChanged();
        co_return false;
    }
    const QList<Testimonial> page = outcome.value->data.value_or(QList<Testimonial>());
    // A story the list already holds is not shown twice; a page that brings
    // nothing new ends the paging, so a service repeating a page cannot
    // keep the feed loading.
    qsizetype fresh = 0;
    for (const Testimonial &story : page) {
        if (story.id) {
            if (m_ids.contains(*story.id)) continue;
            m_ids.insert(*story.id);
        }
        m_stories->append(story);
        ++fresh;
    }
    ++m_pagesLoaded;
    const std::optional<qint64> reported = outcome.value->pagination ? outcome.value->pagination->total : std::nullopt;
    // A total below what has arrived (or below 0) cannot be: the list is
    // at least as long as what it holds.
    m_total = std::max<qint64>(reported.value_or(m_stories->size()), m_stories->size());
    m_hasMore = page.size() >= pageSize && m_stories->size() < m_total && fresh > 0;
    m_loading = false;
    m_rows->sync(false);
    emit storiesChanged();
    openInitialStory();
    co_return fresh > 0;
}

QCoro::Task<> TestimonialsScreenState::loadOverview()
{
    auto outcome = co_await settle(this, HomeViewModel::getInstance().getStoriesOverview());
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("stories overview failed"), outcome.failure);
        co_return;
    }
    if (outcome.ownerGone) co_return;
    m_overview = std::move(*outcome.value);
    emit overviewChanged();
    emit storiesChanged();
}

void TestimonialsScreenState::reload()
{
    ++m_generation;
    m_stories->clear();
    m_ids.clear();
    m_total = 0;
    m_pagesLoaded = 0;
    m_hasMore = true;
    m_loading = false;
    m_failed = false;
    m_fillCheckCount = -1;
    m_rows->sync(true);
    emit storiesChanged();
    emit toTop();
    loadMore();
}

void TestimonialsScreenState::setFilters(const QString &exam, const QString &year)
{
    const std::optional<QString> e = exam.isEmpty() ? std::nullopt : std::optional<QString>(exam);
    const std::optional<QString> y = year.isEmpty() ? std::nullopt : std::optional<QString>(year);
    if (e == m_exam && y == m_year) return;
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
    if (before == interviews || m_mode == interviews || m_failed) {
        reload();
        return;
    }
    // Between all and results the loaded stories stay.
    m_fillCheckCount = -1;
    m_rows->sync(true);
    emit storiesChanged();
    emit toTop();
}

void TestimonialsScreenState::scrolled(double offset, double maxExtent)
{
    if (offset > maxExtent - loadAhead) loadMore();
}

void TestimonialsScreenState::fillWindow(double remainingBelow)
{
    if (!fillPending()) return;
    m_fillCheckCount = int(m_stories->size());
    emit storiesChanged();
    if (remainingBelow < loadAhead) loadMore();
}

QQuickItem *TestimonialsScreenState::view() const { return qobject_cast<QQuickItem *>(parent()); }

void TestimonialsScreenState::openDialog(int index, StoryList stories, bool single)
{
    const QPointer<TestimonialsScreenState> self(this);
    std::function<QCoro::Task<bool>()> more;
    if (!single)
        more = [self]() -> QCoro::Task<bool> { return self ? self->nextPage() : []() -> QCoro::Task<bool> { co_return false; }(); };
    std::function<qint64()> total = [self, single]() -> qint64 { return single ? 1 : self ? self->total() : 0; };
    m_dialog = showTopperDialog(this, view(), index, std::move(stories), &playStoryInterview, &playStoryMoment,
                                std::move(total), std::move(more), single ? nullptr : this);
    connect(m_dialog, &TopperDialogState::closedChanged, this, [this] { emit overlayOpenChanged(); });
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
    m_initialTried = true;
    const QString id = *m_initialId;
    const QPointer<TestimonialsScreenState> self(this);
    for (int i = 0; i < m_stories->size(); ++i) {
        if (m_stories->at(i).id != id) continue;
        // After the frame that shows the page.
        QTimer::singleShot(0, this, [self, i] { if (self) self->openTopper(i); });
        return;
    }
    const std::optional<QList<Testimonial>> latest = HomeViewModel::getInstance().testimonialsStream().value();
    if (!latest) return;
    for (const Testimonial &story : *latest) {
        if (story.id != id) continue;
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
    m_sheets = std::max(0, m_sheets - 1);
    emit overlayOpenChanged();
}
