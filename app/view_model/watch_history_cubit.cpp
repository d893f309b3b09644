#include "view_model/watch_history_cubit.h"

#include "network/failures.h"
#include "utils/format/formatting.h"
#include "utils/format/playback_time.h"
#include "utils/logging/logging_manager.h"
#include "view_model/course_list_view_model.h"

#include <QPointer>
#include <QSet>
#include <cmath>

namespace watch_history_cubit_impl {

bool sameItem(const WatchHistoryItem &a, const WatchHistoryItem &b)
{
    const ClassItem &x = a.classItem;
    const ClassItem &y = b.classItem;
    return x.id == y.id && x.title == y.title && x.image == y.image && x.videoPosition == y.videoPosition
           && x.duration == y.duration && x.isCompleted == y.isCompleted
           && x.isManualCompleted == y.isManualCompleted && x.streamStatus == y.streamStatus
           && a.courseId == b.courseId && a.courseTitle == b.courseTitle && a.watchStatus == b.watchStatus;
}

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (const std::exception &other) {
        LoggingManager::logError(QStringLiteral("watch history load failed"), failure);
        return QStringLiteral("Something went wrong try again later");
    } catch (...) {
        return QStringLiteral("Something went wrong try again later");
    }
}

} // namespace watch_history_cubit_impl

WatchHistoryState WatchHistoryState::copyWith(bool loadingMoreValue, std::optional<QString> cursor,
                                              std::optional<QList<WatchHistoryItem>> newItems,
                                              std::optional<bool> newHasMore) const
{
    WatchHistoryState next = *this;
    next.loadingMore = loadingMoreValue;
    next.nextCursor = std::move(cursor);
    if (newItems) next.items = std::move(*newItems);
    if (newHasMore) next.hasMore = *newHasMore;
    return next;
}

bool WatchHistoryState::operator==(const WatchHistoryState &other) const
{
    if (status != other.status || error != other.error || nextCursor != other.nextCursor || hasMore != other.hasMore
        || loadingMore != other.loadingMore || items.size() != other.items.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!watch_history_cubit_impl::sameItem(items[i], other.items[i])) return false;
    return true;
}

WatchHistoryCubit::WatchHistoryCubit(QObject *parent)
    : QObject(parent), m_repository(WatchHistoryRepository::getInstance())
{
    m_changes = connect(&m_repository, &WatchHistoryRepository::changed, this, &WatchHistoryCubit::onChanged);
}

WatchHistoryCubit::~WatchHistoryCubit() { close(); }

QString WatchHistoryCubit::statusName() const
{
    switch (m_state.status) {
    case WatchHistoryStatus::loading: return QStringLiteral("loading");
    case WatchHistoryStatus::done: return QStringLiteral("done");
    case WatchHistoryStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

void WatchHistoryCubit::emitState(WatchHistoryState state)
{
    if (m_closed || state == m_state) return;
    m_state = std::move(state);
    emit stateChanged();
}

void WatchHistoryCubit::load(bool quiet) { loadTask(quiet); }
void WatchHistoryCubit::loadMore() { loadMoreTask(); }

QCoro::Task<> WatchHistoryCubit::loadTask(bool quiet)
{
    const int generation = ++m_requestGeneration;
    m_markedStale = false;
    const bool keepList = quiet && m_state.status == WatchHistoryStatus::done;
    if (!keepList) emitState(WatchHistoryState{});
    const QPointer<WatchHistoryCubit> self(this);
    try {
        auto pending = m_repository.getHistory(m_pageSize);
        WatchHistoryPage page = co_await pending;
        if (!self || m_closed || generation != m_requestGeneration) co_return;
        lookUpCourseTitles(page.classes);
        WatchHistoryState next;
        next.status = WatchHistoryStatus::done;
        next.items = std::move(page.classes);
        next.nextCursor = page.nextCursor;
        next.hasMore = page.hasMore;
        emitState(std::move(next));
    } catch (...) {
        if (!self || m_closed || generation != m_requestGeneration || keepList) co_return;
        WatchHistoryState failed;
        failed.status = WatchHistoryStatus::failed;
        failed.error = watch_history_cubit_impl::failureText(std::current_exception());
        emitState(std::move(failed));
    }
}

QCoro::Task<> WatchHistoryCubit::loadMoreTask()
{
    if (m_state.status != WatchHistoryStatus::done || !m_state.hasMore || m_state.loadingMore || !m_state.nextCursor)
        co_return;
    const int generation = m_requestGeneration;
    const QString cursor = *m_state.nextCursor;
    emitState(m_state.copyWith(true, cursor));
    const QPointer<WatchHistoryCubit> self(this);
    try {
        auto pending = m_repository.getHistory(m_pageSize, cursor);
        WatchHistoryPage page = co_await pending;
        if (!self || m_closed || generation != m_requestGeneration) co_return;
        lookUpCourseTitles(page.classes);
        QList<WatchHistoryItem> merged = m_state.items;
        QSet<QString> seen;
        for (const auto &item : merged) seen.insert(item.classItem.id);
        for (auto &item : page.classes) {
            if (seen.contains(item.classItem.id)) continue;
            seen.insert(item.classItem.id);
            merged.append(std::move(item));
        }
        emitState(m_state.copyWith(false, page.nextCursor, std::move(merged), page.hasMore));
    } catch (...) {
        if (!self || m_closed || generation != m_requestGeneration) co_return;
        emitState(m_state.copyWith(false, cursor));
    }
}

void WatchHistoryCubit::refreshIfStale()
{
    if (m_markedStale || m_state.status == WatchHistoryStatus::failed) load(true);
}

void WatchHistoryCubit::onChanged()
{
    if (!m_isShowing || m_isShowing()) load(true);
    else m_markedStale = true;
}

void WatchHistoryCubit::close()
{
    disconnect(m_changes);
    m_closed = true;
}

void WatchHistoryCubit::lookUpCourseTitles(const QList<WatchHistoryItem> &items)
{
    const bool anyMissing = std::any_of(items.begin(), items.end(),
                                        [](const WatchHistoryItem &item) { return item.courseTitle.isEmpty(); });
    if (!anyMissing) return;
    [](QPointer<WatchHistoryCubit> self) -> QCoro::Task<> {
        try {
            co_await CourseListViewModel::getInstance().ensureMyCourses();
        } catch (...) {
            co_return;
        }
        // The titles the list could not name may be known now.
        if (self && !self->m_closed) emit self->stateChanged();
    }(this);
}

QVariantList WatchHistoryCubit::itemViews() const
{
    QVariantList views;
    views.reserve(m_state.items.size());
    for (const auto &item : m_state.items) {
        const int duration = item.durationSeconds();
        const double progress = item.progress();
        const QString left = timeLeftLabel(item);
        views.append(QVariantMap{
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
        });
    }
    return views;
}

QString WatchHistoryCubit::timeLeftLabel(const WatchHistoryItem &item)
{
    const double progress = item.progress();
    if (progress >= 1.0) return QStringLiteral("Watched");
    if (progress <= 0.0) return QStringLiteral("Not watched");
    const auto left = item.secondsLeft();
    if (!left) return {};
    if (*left < 60) return QStringLiteral("Less than a minute left");
    const int minutes = int(std::lround(*left / 60.0));
    const int total = int(std::lround(item.durationSeconds() / 60.0));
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
    if (!item.courseTitle.isEmpty()) return item.courseTitle;
    const auto title = CourseListViewModel::getInstance().myCourseTitle(item.courseId);
    if (!title) return {};
    return FormattingUtils::parseHtmlString(*title).trimmed();
}

int WatchHistoryCubit::columnsFor(double width)
{
    if (width < 720) return 1;
    const int columns = int(std::ceil((width - 48 + 10) / (560 + 10)));
    return std::clamp(columns, 2, 4);
}
