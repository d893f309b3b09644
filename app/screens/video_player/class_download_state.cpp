/*
 * Turns the state of one class's download into the texts, icons and view names that the tile and
 * its sheet show, and passes the sheet's taps on to the download manager. The download records
 * live in the manager and the list of qualities in ChatProvider, both shared; this object keeps
 * the class's arguments and a few flags such as m_fetch and m_busy. openSheet() leads to fetch(),
 * which fills the list, selectQuality() marks a row, and startDownload() runs start() with it.
 * Changes in either shared object are sent on as changed(), so QML reads the properties again.
 */
#include "screens/video_player/class_download_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "model/download/available_resolution_list.h"
#include "repository/course_repository.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/live_class/chat_provider.h"

#include <cmath>

namespace class_download_impl {

HlsVideoDownloadManager &manager() { return HlsVideoDownloadManager::instance(); }

// The id is taken by value, so the coroutine's frame owns it while the request is pending. A
// failed request throws into whoever awaits this.
QCoro::Task<QString> playbackAddress(QString classId)
{
    auto minting = CourseRepository::getInstance().getPlaybackUrl(std::move(classId));
    co_return (co_await minting).url;
}

} // namespace class_download_impl

using class_download_impl::manager;
using class_download_impl::playbackAddress;

ClassDownloadState::ClassDownloadState(QObject *parent) : QObject(parent)
{
    // The getters read the manager and ChatProvider afresh at each call, so their signals, like a
    // change of the arguments, must reach QML as changed().
    connect(&manager(), &HlsVideoDownloadManager::downloadDataChanged, this, &ClassDownloadState::changed);
    connect(this, &ClassDownloadState::argumentsChanged, this, &ClassDownloadState::changed);
    connect(&ChatProvider::getInstance(), &ChatProvider::changed, this, &ClassDownloadState::changed);
}

// A live or YouTube class, a denied playback or a missing class name, course name or course id
// rules the download out; sheetView() then gives "none".
bool ClassDownloadState::downloadable() const
{
    return !m_isLive && !m_className.isEmpty() && !m_courseName.isEmpty() && !m_courseId.isEmpty() && !m_isYoutube
        && !m_playbackDenied;
}

QString ClassDownloadState::classTitle() const { return FormattingUtils::parseHtmlString(m_className).trimmed(); }

QString ClassDownloadState::formatBytes(qint64 bytes)
{
    // Units are binary: 1,610,612,736 bytes are 1536 MB and read "1.5 GB". Below 10 MB one decimal
    // is kept, from there up to 1024 MB none.
    const double mb = double(bytes) / 1048576.0;
    if (mb >= 1024) return QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB");
    return QString::number(mb, 'f', mb < 10 ? 1 : 0) + QStringLiteral(" MB");
}

// ---- the tile -------------------------------------------------------------------

QString ClassDownloadState::tileIcon() const
{
    // A finished download is tested first, then one under way; a failed task counts when neither
    // is there. tileLabel() follows the same order, so icon and text agree.
    if (manager().isDownloaded(m_classId, m_className)) return QStringLiteral("download_done");
    if (manager().hasDownload(m_classId, m_className)) return QStringLiteral("downloading");
    const auto task = manager().taskFor(m_classId);
    if (task && task->status == HlsTaskStatus::failed) return QStringLiteral("error_outline");
    return QStringLiteral("download");
}

QString ClassDownloadState::tileLabel() const
{
    if (manager().isDownloaded(m_classId, m_className)) return QStringLiteral("Downloaded");
    const auto task = manager().taskFor(m_classId);
    if (manager().hasDownload(m_classId, m_className)) {
        if (task && task->status == HlsTaskStatus::paused) return QStringLiteral("Paused");
        // Progress is a fraction, clamped before rounding: 0.426 gives "43%", while 0.004 rounds
        // to 0 and reads "Downloading".
        const int percent = task ? int(std::lround(std::clamp(task->progress, 0.0, 1.0) * 100)) : 0;
        return percent < 1 ? QStringLiteral("Downloading") : QString::number(percent) + QLatin1Char('%');
    }
    if (task && task->status == HlsTaskStatus::failed) return QStringLiteral("Retry");
    return QStringLiteral("Download");
}

// A failed download has no tone of its own: when the manager has no download for the class, it
// reads "off" like one not started.
QString ClassDownloadState::tileTone() const
{
    if (manager().isDownloaded(m_classId, m_className)) return QStringLiteral("green");
    if (manager().hasDownload(m_classId, m_className)) return QStringLiteral("gold");
    return QStringLiteral("off");
}

// ---- the sheet ------------------------------------------------------------------

QString ClassDownloadState::sheetView() const
{
    // The first match wins: what the manager knows about the class comes before m_fetch, so a
    // running or failed download hides the list of qualities.
    if (!downloadable()) return QStringLiteral("none");
    if (manager().isDownloaded(m_classId, m_className)) return QStringLiteral("downloaded");
    const auto task = manager().taskFor(m_classId);
    if (manager().hasDownload(m_classId, m_className) && task) return QStringLiteral("progress");
    if (task && task->status == HlsTaskStatus::failed) return QStringLiteral("failed");
    switch (m_fetch) {
    case Fetch::idle:
    // Idle counts as checking too, so the sheet has a view before the request has begun.
    case Fetch::loading: return QStringLiteral("checking");
    case Fetch::loaded:
        // ChatProvider holds one list for the whole app, so it is asked whether that list has rows
        // for this class.
        return ChatProvider::getInstance().hasResolutionsFor(m_classId) ? QStringLiteral("qualities")
                                                                        : QStringLiteral("noQualities");
    case Fetch::error: return QStringLiteral("error");
    }
    return QStringLiteral("none");
}

bool ClassDownloadState::isPaused() const
{
    const auto task = manager().taskFor(m_classId);
    return task && task->status == HlsTaskStatus::paused;
}

QString ClassDownloadState::progressTitle() const
{
    const auto task = manager().taskFor(m_classId);
    if (task && task->status == HlsTaskStatus::needsSpace) return QStringLiteral("Not enough space");
    return isPaused() ? QStringLiteral("Download paused") : QStringLiteral("Downloading");
}

QString ClassDownloadState::progressMessage() const
{
    const auto task = manager().taskFor(m_classId);
    if (task && task->status == HlsTaskStatus::needsSpace)
        return QStringLiteral("Free some space on your phone; the download goes on by itself.");
    return QStringLiteral("You can keep watching. It will be in Downloads when it's done.");
}

bool ClassDownloadState::showProgressBar() const
{
    const auto task = manager().taskFor(m_classId);
    // While the download waits for space the bar is hidden and progressMessage() says what to do.
    return task && task->status != HlsTaskStatus::needsSpace;
}

double ClassDownloadState::progressValue() const
{
    const auto task = manager().taskFor(m_classId);
    // Zero progress gives -1, not 0, so the bar runs without a value until the first progress
    // arrives.
    return task && task->progress > 0 ? std::clamp(task->progress, 0.0, 1.0) : -1.0;
}

QString ClassDownloadState::progressDetail() const
{
    const auto task = manager().taskFor(m_classId);
    if (!task) return {};
    // Unknown parts are left out and the rest joined, such as "25% · 50 MB of 200 MB"; the
    // remaining time is dropped while paused.
    QStringList parts;
    if (task->progress > 0) parts << QString::number(std::lround(std::clamp(task->progress, 0.0, 1.0) * 100)) + QLatin1Char('%');
    if (task->totalBytes > 0) parts << formatBytes(task->bytesDownloaded) + QStringLiteral(" of ") + formatBytes(task->totalBytes);
    if (!isPaused() && !task->timeRemainingAsString.isEmpty()) parts << task->timeRemainingAsString;
    return parts.join(QStringLiteral(" · "));
}

QVariantList ClassDownloadState::qualities() const
{
    const ChatProvider &chat = ChatProvider::getInstance();
    QVariantList rows;
    if (!chat.hasResolutionsFor(m_classId)) return rows;
    for (const AvailableResolutionList &row : chat.availableResolutionList())
        rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("size"), row.sizeMb > 0 ? QString::number(row.sizeMb, 'f', 1) + QStringLiteral(" MB") : QString()},
                                {QStringLiteral("selected"), row.selected}});
    return rows;
}

// ---- taps -------------------------------------------------------------------------

void ClassDownloadState::setFetch(Fetch fetch)
{
    m_fetch = fetch;
    emit changed();
}

void ClassDownloadState::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    emit changed();
}

void ClassDownloadState::openSheet()
{
    const auto task = manager().taskFor(m_classId);
    // Asks once: with m_fetch at loaded or error, opening the sheet again makes no new request.
    // fetchQualities() itself has no such guard, so it can be used to try again.
    if (downloadable() && !manager().hasDownload(m_classId, m_className)
        && !(task && task->status == HlsTaskStatus::failed) && m_fetch == Fetch::idle)
        fetchQualities();
}

void ClassDownloadState::fetchQualities()
{
    if (m_classId.isEmpty()) return;
    auto fetching = fetch();
    Q_UNUSED(fetching);
}

QCoro::Task<> ClassDownloadState::fetch()
{
    setFetch(Fetch::loading);
    // A copy, because QML may change m_classId during the wait; the answer is stored under the id
    // it was asked for.
    const QString classId = m_classId;
    // The lambda captures nothing and takes the id as a parameter: parameters are copied into the
    // coroutine's frame, while captures would go with the temporary lambda at the first
    // suspension.
    const auto outcome = co_await settle(this, [](QString classId) -> QCoro::Task<QList<AvailableResolutionList>> {
        auto minting = playbackAddress(classId);
        const QString url = co_await minting;
        auto asking = HlsVideoDownloadManager::instance().getQualities(url);
        QList<AvailableResolutionList> rows;
        // Each row keeps the playback address it was read from, and no row starts out selected.
        for (const HlsQualityOption &option : co_await asking) rows.append({option.quality, url, option.sizeMb, false});
        co_return rows;
    }(classId));
    // This object may be gone after the wait, so the test comes before any member is used.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("_fetchAvailableDownloads error"), outcome.failure);
        // An empty list replaces the rows for this class before the view turns to "error".
        ChatProvider::getInstance().setAvailableResolutionList({}, classId);
        setFetch(Fetch::error);
        co_return;
    }
    ChatProvider::getInstance().setAvailableResolutionList(*outcome.value, classId);
    setFetch(Fetch::loaded);
}

void ClassDownloadState::selectQuality(int index)
{
    ChatProvider &chat = ChatProvider::getInstance();
    const QList<AvailableResolutionList> &rows = chat.availableResolutionList();
    // The rows may belong to another class or have shrunk since QML drew them, so both the class
    // and the index are checked.
    if (!chat.hasResolutionsFor(m_classId) || index < 0 || index >= rows.size()) return;
    // The size is read before selectResolution(), since rows refers to the provider's own list.
    const double sizeMb = rows[index].sizeMb;
    chat.selectResolution(index);
    // A tenth is kept in reserve: 500 MB need about 550 MB, so 540 MB free is too little and 560
    // MB is enough.
    m_notEnoughStorage = tooBigFor(manager().freeDiskMb(), sizeMb);
    emit changed();
}

void ClassDownloadState::startDownload()
{
    // start() sets m_busy before it first waits, so a second tap finds it set and starts nothing.
    if (m_busy) return;
    if (m_notEnoughStorage) {
        emit info(QStringLiteral("Free some space or pick a lower quality"));
        return;
    }
    auto starting = start();
    Q_UNUSED(starting);
}

QCoro::Task<> ClassDownloadState::start()
{
    LoggingManager::logDebug(QStringLiteral("Download Video ") + m_className + QStringLiteral(" of course ") + m_courseName);
    // A reference into the shared list, used up before the first co_await; only the copied quality
    // is carried over the wait.
    const QList<AvailableResolutionList> &rows = ChatProvider::getInstance().availableResolutionList();
    QString quality;
    for (const AvailableResolutionList &row : rows)
        if (row.selected) quality = row.label;
    // Without a selected row the first one is taken; without any rows the quality stays empty.
    if (quality.isEmpty() && !rows.isEmpty()) quality = rows.first().label;
    std::optional<QString> banner;
    const std::optional<HomeCourseData> course = CourseDetailViewModel::getInstance().openCourse();
    // The open course can be another one than this class's, so its banner is used only when the
    // ids match.
    if (course && course->id == m_courseId) banner = course->banner;
    setBusy(true);
    // The address is fetched inside the start, so that a sign-out while it
    // is on its way starts nothing for the next user to find.
    const auto outcome = co_await settle(
        this, manager().startDownload(m_courseName, m_className, playbackAddress(m_classId), m_classId, quality,
                                      banner.value_or(QString()), m_courseId,
                                      m_classDate.isValid() ? std::optional(m_classDate) : std::nullopt));
    if (outcome.ownerGone) co_return;
    // Released before the result is looked at, so the button works again after a failure as well.
    setBusy(false);
    // A start that started nothing is a failure too: no revision question
    // for a download that does not exist.
    if (outcome.failure || !*outcome.value) {
        LoggingManager::logError(QStringLiteral("startDownload: nothing was started"), outcome.failure);
        emit info(QStringLiteral("Couldn't start the download, please try again"));
        co_return;
    }
    emit changed();
    emit started(m_classId, classTitle());
}

// The call returns at once; the sheet changes when the manager reports downloadDataChanged.
// cancel() works the same way, and both do nothing without a task.
void ClassDownloadState::resume()
{
    const auto task = manager().taskFor(m_classId);
    if (!task) return;
    auto resuming = manager().resumeDownload(task->contentId);
    Q_UNUSED(resuming);
}

void ClassDownloadState::cancel()
{
    const auto task = manager().taskFor(m_classId);
    if (!task) return;
    auto cancelling = manager().cancelDownload(*task);
    Q_UNUSED(cancelling);
}

void ClassDownloadState::retry()
{
    auto retrying = manager().retryDownload(m_classId);
    Q_UNUSED(retrying);
}

void ClassDownloadState::chooseAnotherQuality()
{
    const auto task = manager().taskFor(m_classId);
    if (!task) return;
    // Object and tile are passed as parameters so that they live in the coroutine's frame. The old
    // download is deleted first; the qualities are fetched again unless they are already loaded.
    [](ClassDownloadState *self, HlsDownloadTaskTileData tile) -> QCoro::Task<> {
        if ((co_await settle(self, manager().deleteDownload(std::move(tile)))).ownerGone) co_return;
        emit self->changed();
        if (self->m_fetch != Fetch::loaded) self->fetchQualities();
    }(this, *task);
}

bool ClassDownloadState::canViewDownloads() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("DownloadsRoute"));
}

void ClassDownloadState::viewDownloads() { appRouter().pushNamed(QStringLiteral("DownloadsRoute")); }

// False when the download isn't finished; otherwise the result of opening the page.
bool ClassDownloadState::watchOffline()
{
    if (!manager().isDownloaded(m_classId, m_className)) return false;
    return appRouter().pushPlainPage(QStringLiteral("OfflinePlayerScreen"),
                                     {{QStringLiteral("contentId"), m_classId}, {QStringLiteral("title"), m_className}});
}

// Pairs with onTabShown(): whether a download existed is noted here and compared after the other
// page closes.
void ClassDownloadState::onCovered() { m_existedBeforeCover = manager().hasDownload(m_classId, m_className); }

void ClassDownloadState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed) return;
    // Deleted in the other page: the sheet starts over with the qualities.
    if (m_existedBeforeCover && !manager().hasDownload(m_classId, m_className)) {
        // Idle lets the next openSheet() fetch again, and the storage warning of the old choice
        // goes with it.
        m_fetch = Fetch::idle;
        m_notEnoughStorage = false;
    }
    // Sent even when nothing was deleted, since the getters may give other answers after the visit
    // to the other page.
    emit changed();
}

#include "moc_class_download_state.cpp"
