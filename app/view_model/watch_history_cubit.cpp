/*
 * Serves the service's cursor-based watch history as numbered pages and turns each row into
 * ready-made labels. A load leads to fetchPage, which remembers the cursor for the page after it
 * and may start a course title lookup that repaints the rows later. The repository's change signal
 * goes through onChanged, which either reloads or leaves a mark for refreshIfStale. Later pages
 * depend on the cursor the page before them stored, so pages have to be fetched in order.
 */
#include "view_model/watch_history_cubit.h"

#include "core/async/owned_task.h"
#include "utils/format/formatting.h"
#include "utils/format/playback_time.h"
#include "utils/logging/logging_manager.h"
#include "view_model/course_list_view_model.h"

#include <cmath>

WatchHistoryCubit::WatchHistoryCubit(QObject *parent)
    : PagedListModel<WatchHistoryItem>(parent), m_repository(WatchHistoryRepository::getInstance())
{
    m_changes = connect(&m_repository, &WatchHistoryRepository::changed, this, &WatchHistoryCubit::onChanged);
}

WatchHistoryCubit::~WatchHistoryCubit() { close(); }

void WatchHistoryCubit::load(bool quiet)
{
    // Cleared before the fetch starts, so a change that arrives while it runs can set the mark
    // again.
    m_markedStale = false;
    // With no rows to keep, a quiet load becomes a full reload.
    if (quiet && count() > 0) refresh();
    else reload();
}

QCoro::Task<WatchHistoryCubit::Page> WatchHistoryCubit::fetchPage(int pageNumber)
{
    if (pageNumber == 1) ++m_cursorRun;
    // Copied before the wait to recognise a late answer: if page 3 of run 1 returns after a new
    // first page made the run 2, its cursor is dropped.
    const quint64 run = m_cursorRun;
    const std::optional<QString> cursor = pageNumber == 1 ? std::nullopt : m_nextCursor;
    auto fetched = co_await settle(this, m_repository.getHistory(m_pageSize, cursor));
    // The list shows the failure.
    if (fetched.failure) std::rethrow_exception(fetched.failure);
    WatchHistoryPage &page = *fetched.value;
    // The owner test comes first because m_cursorRun must not be read once the object is gone. The
    // title lookup reads page.classes before the return moves it away.
    if (!fetched.ownerGone && run == m_cursorRun) {
        m_nextCursor = page.nextCursor;
        lookUpCourseTitles(page.classes);
    }
    co_return Page{std::move(page.classes), page.hasMore};
}

bool WatchHistoryCubit::keepRowsAfterFailedRefresh(std::exception_ptr failure)
{
    LoggingManager::logError(QStringLiteral("watch history reload failed"), failure);
    return true;
}

QVariant WatchHistoryCubit::dataOf(const WatchHistoryItem &item, int role) const
{
    if (role != EntryRole) return {};
    const int duration = item.durationSeconds();
    const double progress = item.progress();
    const QString left = timeLeftLabel(item);
    // The bar needs a known duration, or a finished class even when the duration is 0. The kind is
    // found by comparing the label's text, so rewording "Watched" or "Not watched" in
    // timeLeftLabel must be repeated here; an empty label gets the kind "left".
    return QVariantMap{
        {QStringLiteral("classId"), item.classItem.id},
        {QStringLiteral("title"), FormattingUtils::removeWebTextChar(item.classItem.title)},
        {QStringLiteral("image"), item.classItem.image},
        {QStringLiteral("courseTitle"), courseTitleOf(item)},
        {QStringLiteral("durationText"), durationText(duration)},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("showProgressBar"), duration > 0 || progress >= 1.0},
        {QStringLiteral("timeLeft"), left},
        {QStringLiteral("timeLeftKind"), left == QLatin1String("Watched")       ? QStringLiteral("watched")
                                         : left == QLatin1String("Not watched") ? QStringLiteral("notWatched")
                                                                                : QStringLiteral("left")},
    };
}

void WatchHistoryCubit::refreshIfStale()
{
    // A list that shows an error is retried as well, even if nothing was marked stale.
    if (m_markedStale || !errorText().isEmpty()) load(true);
}

void WatchHistoryCubit::onChanged()
{
    // Without a callback the list counts as showing.
    if (!m_isShowing || m_isShowing()) load(true);
    else m_markedStale = true;
}

void WatchHistoryCubit::close() { disconnect(m_changes); }

void WatchHistoryCubit::lookUpCourseTitles(const QList<WatchHistoryItem> &items)
{
    const bool anyMissing = std::any_of(items.begin(), items.end(),
                                        [](const WatchHistoryItem &item) { return item.courseTitle.isEmpty(); });
    if (!anyMissing) return;
    // The object is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    [](WatchHistoryCubit *self) -> QCoro::Task<> {
        const auto known = co_await settle(self, CourseListViewModel::getInstance().ensureMyCourses());
        // The titles the list could not name may be known now.
        if (known.succeeded() && self->count() > 0) emit self->dataChanged(self->index(0), self->index(self->count() - 1));
    }(this);
}

QString WatchHistoryCubit::timeLeftLabel(const WatchHistoryItem &item)
{
    const double progress = item.progress();
    if (progress >= 1.0) return QStringLiteral("Watched");
    if (progress <= 0.0) return QStringLiteral("Not watched");
    const auto left = item.secondsLeft();
    if (!left) return {};
    if (*left < 60) return QStringLiteral("Less than a minute left");
    // Rounds to the nearest minute: 3700 s left of 5400 s gives 62 of 90, shown as "1 hr 2 min
    // left".
    const int minutes = int(std::lround(*left / 60.0));
    const int total = int(std::lround(item.durationSeconds() / 60.0));
    // A barely started class still reads as not watched: 580 s left of 600 s rounds to 10 of 10
    // minutes.
    if (minutes >= total) return QStringLiteral("Not watched");
    const int h = minutes / 60;
    const int m = minutes % 60;
    if (h == 0) return QStringLiteral("%1 min left").arg(m);
    if (m == 0) return QStringLiteral("%1 hr left").arg(h);
    return QStringLiteral("%1 hr %2 min left").arg(h).arg(m);
}

QString WatchHistoryCubit::durationText(int seconds)
{
    if (seconds < 1) return {};
    return PlaybackTime::format(seconds);
}

QString WatchHistoryCubit::courseTitleOf(const WatchHistoryItem &item)
{
    // The row's own title wins; otherwise the label stays empty until the course list can name the
    // course.
    if (!item.courseTitle.isEmpty()) return item.courseTitle;
    const auto title = CourseListViewModel::getInstance().myCourseTitle(item.courseId);
    if (!title) return {};
    return FormattingUtils::parseHtmlString(*title).trimmed();
}

int WatchHistoryCubit::columnsFor(double width)
{
    if (width < 720) return 1;
    // Width 1000 gives 962 / 570, rounded up to 2 columns, and 1200 gives 1162 / 570, so 3. The
    // upper clamp takes effect beyond 2318.
    const int columns = int(std::ceil((width - 48 + 10) / (560 + 10)));
    return std::clamp(columns, 2, 4);
}

#include "moc_watch_history_cubit.cpp"
