/*
 * Sends a history row to a toast, the browser or the class player. The checks run in order and the
 * first match returns, so the player route is built only for a class that passed them all.
 */
#include "screens/watch_history/watch_history_opener.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/brand/brand_settings.h"
#include "utils/playback/youtube_links.h"
#include "utils/widgets/my_widget.h"
#include "view_model/watch_history_cubit.h"

#include <chrono>

namespace watch_history_opener_impl {

// The address is taken by value because the coroutine may outlive the caller's string while it
// waits. The caller drops the task, so failures end here.
QCoro::Task<> openOutside(QString address)
{
    try {
        co_await BrandUtils::openURL(address);
    } catch (...) {
        // A browser that does not open is not reported to the student.
    }
}

} // namespace watch_history_opener_impl

void WatchHistoryOpener::open(WatchHistoryCubit *history, int index)
{
    // The index comes from the page, and the list may have changed since; a row that no longer
    // exists is ignored.
    if (!history || index < 0 || index >= history->rows().size()) return;
    openWatchHistoryClass(history, history->rows().at(index));
}

void WatchHistoryOpener::openWatchHistoryClass(QObject *context, const WatchHistoryItem &item)
{
    const ClassItem &c = item.classItem;
    if (c.streamStatus == RoomStatus::processing) {
        MyWidget::showInfoSnackBar(context, QStringLiteral("Stream is processing check back later for recordings"));
        return;
    }
    if (c.streamStatus == RoomStatus::preparing) {
        MyWidget::showInfoSnackBar(context, QStringLiteral("This class isn't live yet"));
        return;
    }
    // Without a status, a recording is required. A live class passes even when it has none.
    if (!c.streamStatus && !c.hasPlayback) {
        MyWidget::showInfoSnackBar(context, QStringLiteral("The recording for this class isn't available yet"));
        return;
    }
    // Both conditions are needed: a YouTube link without the redirect flag still opens in the
    // class player.
    if (AppropriateVideoPlayer::isYoutubeUrl(c.link) && c.isYoutubeRedirect) {
        watch_history_opener_impl::openOutside(c.link);
        return;
    }
    QList<std::shared_ptr<const ClassPdf>> pdfs;
    for (const auto &pdf : c.classPdf) pdfs.append(std::make_shared<const ClassPdf>(pdf));
    std::optional<std::chrono::milliseconds> start;
    const qint64 position = c.videoPosition.value_or(0);
    // The stored position is in seconds: 600 at half progress starts at 600000 ms. With no
    // position, or from 98% watched, no start is passed, so a nearly finished class is not
    // reopened at its last moments.
    if (position >= 1 && item.progress() < 0.98) start = std::chrono::milliseconds(position * 1000);
    AppRouter::instance().push(VideoPlayerRoute({
        .courseId = item.courseId.isEmpty() ? std::nullopt : std::optional<QString>(item.courseId),
        .className = c.title,
        .classId = c.id,
        .videoUrl = c.link,
        .isChat = c.isChat,
        .isLive = c.streamStatus == RoomStatus::live,
        .isScreenMode = false,
        .isMarkedAsComplete = c.isManualCompleted,
        .classPdfs = pdfs,
        .initialPosition = start,
        .classDate = c.startDate,
        .topicName = c.topic ? std::optional<QString>(c.topic->topicName) : std::nullopt,
    }));
}

#include "moc_watch_history_opener.cpp"
