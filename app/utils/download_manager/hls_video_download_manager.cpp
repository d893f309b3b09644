/*
 * Turns the downloader's events, the stored rows and the user's commands into one list of offline
 * classes, published grouped by course. Rows in m_meta mirror the object store and supply names
 * and dates, while tiles in m_tiles, ordered by m_order, are what the screens see. Starts and
 * deletes of one class wait for each other through m_turns, and an era taken before waiting lets a
 * start or a resume notice a sign-out or a wipe. Coroutines that use members after a wait go
 * through settle and stop when it reports ownerGone.
 */
#include "utils/download_manager/hls_video_download_manager.h"

#include "core/async/owned_task.h"
#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "network/cancel_token.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "utils/download_manager/desktop_disk_space.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/download_manager/download_housekeeping.h"
#include "utils/download_manager/hls_rendition_size.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace hls_video_manager_impl {

constexpr double kMebibyte = 1048576.0;
// Counted from the start of the sampling, not from the downloader's answer: if that answer takes 5
// seconds, getQualities waits at most 3 more for sizes.
constexpr int kMeasureLimitMs = 8000;

// A map without the key gives an empty string, which the callers here take as an entry to skip.
QString contentIdOf(const QVariantMap &map) { return map.value(QStringLiteral("contentId")).toString(); }

qint64 integerOf(const QVariantMap &map, const char *key)
{
    // Numbers may arrive as integers or doubles, so they are read as double, which is exact for
    // whole numbers up to 2^53. A missing or unreadable value becomes 0.
    return qint64(map.value(QString::fromLatin1(key)).toDouble());
}

std::unique_ptr<HlsVideoDownloadManager> &managerSlot()
{
    // Function-local, so it exists from the first call on, whichever of instance() and
    // resetInstance() comes first.
    static std::unique_ptr<HlsVideoDownloadManager> manager;
    return manager;
}

QString orUnknown(const std::optional<QString> &text, const char *fallback)
{
    // Only an absent text gets the fallback; one that is present but empty stays empty.
    return FormattingUtils::parseHtmlString(text ? *text : QString::fromLatin1(fallback));
}

// Wraps the moment in a task, the form settle is given here. The parameter is a copy, so it lives
// in the coroutine's frame as long as the wait does.
QCoro::Task<> waitFor(AwaitableValue<void> moment) { co_await moment; }

// Whichever page deleted a class, its revision tag goes with it: one saved
// while the delete was on its way (the revision question answered meanwhile)
// would outlive the video, and file the next download of the class under
// exams before the student chose any.
void forgetRevisionTag(const QString &contentId)
{
    try {
        // A failure is logged and goes no further: the video is already gone at this point, and
        // the rest of the delete must still run.
        LocalCache(ObjectBoxService::instance()).removeRevisionTags({contentId});
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS deleteDownload: could not remove the revision tag"),
                                 std::current_exception());
    }
}

} // namespace hls_video_manager_impl

namespace hvm = hls_video_manager_impl;

// ---- records ---------------------------------------------------------------

HlsQualityOption HlsQualityOption::fromMap(const QVariantMap &map)
{
    // Missing keys give an empty label and a size of 0; getQualities drops options without a
    // label.
    return {map.value(QStringLiteral("quality")).toString(), map.value(QStringLiteral("sizeMb")).toDouble()};
}

QString HlsQualityOption::toString() const
{
    return QStringLiteral("HlsQualityOption{quality: ") + quality + QStringLiteral(", sizeMb: ") + QString::number(sizeMb)
        + QLatin1Char('}');
}

QList<HlsDownloadTaskTileData> HlsDownloadAndStorageData::allTiles() const
{
    QList<HlsDownloadTaskTileData> all;
    // The order is by course, not by when a class was added: classes A1, B1, A2 of courses A and B
    // come out as A1, A2, B1.
    for (const CourseTiles &course : tasksByCourse) all += course.tiles;
    return all;
}

// ---- the instance ----------------------------------------------------------

HlsVideoDownloadManager &HlsVideoDownloadManager::instance()
{
    if (!hvm::managerSlot()) {
        // Has no captures, and takes the class id by value, so the running coroutine depends on
        // nothing that could go away before the address arrives.
        UrlMinter mint = [](QString classId) -> QCoro::Task<QString> {
            auto minting = CourseRepository::getInstance().getPlaybackUrl(classId, std::nullopt, ApiReadScope::unscoped);
            co_return (co_await minting).url;
        };
        hvm::managerSlot() = std::make_unique<HlsVideoDownloadManager>(
            DesktopHlsDownloader::instance(),
            Options{QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), std::move(mint)});
    }
    return *hvm::managerSlot();
}

// The next instance() builds a new manager that reads its rows from the store again. Coroutines of
// the old one that wait in settle end at their ownerGone checks.
void HlsVideoDownloadManager::resetInstance() { hvm::managerSlot().reset(); }

HlsVideoDownloadManager::HlsVideoDownloadManager(DesktopHlsDownloader &downloader, Options options, QObject *parent)
    : QObject(parent), m_downloader(downloader), m_options(std::move(options))
{
    // Connected before the rows are loaded so that no event is lost. One that comes that early
    // gets a tile with fallback names, which getLatestDownloadList builds anew from the row when
    // the downloader lists the class.
    connect(&m_downloader, &DesktopHlsDownloader::events, this, &HlsVideoDownloadManager::onProgressEvent);
    // The manager is passed as a parameter, not captured: the lambda object dies at the end of
    // this statement, while its coroutine goes on. Rows come before the list, because
    // taskFromNative takes the names from them.
    [](HlsVideoDownloadManager *self) -> QCoro::Task<> {
        if ((co_await settle(self, self->loadMetaStore())).ownerGone) co_return;
        // Reached also when the store could not be opened, since loadMetaStore logs that and
        // returns. Otherwise deletes waiting in ready() would hang.
        self->m_ready.set();
        co_await settle(self, self->getLatestDownloadList());
    }(this);
    // Not awaited: a QCoro task starts at once and runs on after its handle is dropped.
    auto measuring = refreshStorage();
    Q_UNUSED(measuring);
}

HlsVideoDownloadManager::~HlsVideoDownloadManager() = default;

// Deletes wait here until the rows are loaded; a row removed earlier could be put back by the load
// still running.
QCoro::Task<> HlsVideoDownloadManager::ready() { co_await m_ready; }

// ---- stored rows -------------------------------------------------------------

QCoro::Task<> HlsVideoDownloadManager::loadMetaStore()
{
    const auto opened = co_await settle(this, ObjectBoxService::init());
    if (opened.ownerGone) co_return;
    if (opened.failure) {
        LoggingManager::logError(QStringLiteral("HLS _loadMetaStore error"), opened.failure);
        co_return;
    }
    try {
        int legacy = 0;
        for (const HlsDownloadMetaEntity &row : LocalCache(**opened.value).getHlsDownloadMetas()) {
            // Each row is remembered, but only legacy ones get a tile here. The downloader knows
            // the others, and their tiles come from its list and its events.
            m_meta.insert(row.contentId, row);
            if (!row.isLegacy) continue;
            ++legacy;
            // A legacy file counts as completed only in format 1 with a vault reference as its
            // path. Any other is shown as securing at progress 0, and its tile says format 0
            // whatever the row says, so deleteOne passes no path for it.
            const bool playable = row.storageFormat == 1 && LegacyDownloadMigration::isVaultRef(row.filePath);
            HlsDownloadTaskTileData tile;
            tile.contentId = row.contentId;
            tile.className = row.className;
            tile.courseName = row.courseName;
            tile.status = playable ? HlsTaskStatus::completed : HlsTaskStatus::securing;
            tile.progress = playable ? 1.0 : 0.0;
            tile.isLegacy = true;
            tile.filePath = row.filePath;
            tile.storageFormat = playable ? 1 : 0;
            putTile(tile);
            // Legacy downloads are also looked up by title, in legacyDownloadFor. Of two rows with
            // the same normalised title, the later one holds the entry.
            const QString title = normaliseTitle(row.className);
            if (!title.isEmpty()) m_legacyByTitle.insert(title, row.contentId);
        }
        LoggingManager::logDebug(QStringLiteral("HLS _loadMetaStore loaded %1 entries (%2 legacy)").arg(m_meta.size()).arg(legacy));
        if (legacy > 0) publish();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS _loadMetaStore error"), std::current_exception());
    }
}

// Saves a row to the store first and to m_meta only after that worked, so a failed write leaves
// the remembered row as it was. False tells the caller that nothing was saved.
bool HlsVideoDownloadManager::putMeta(HlsDownloadMetaEntity row)
{
    try {
        // Callers may build a row from nothing, as startNow does. With the known store id it
        // replaces the saved row instead of adding a second one for the same class.
        if (const auto known = m_meta.constFind(row.contentId); known != m_meta.cend()) row.obxId = known->obxId;
        // The store of the moment: sign-out closes it and the next user opens it again.
        row.obxId = LocalCache(ObjectBoxService::instance()).putHlsDownloadMeta(row);
        m_meta.insert(row.contentId, row);
        return true;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS _putMeta error"), std::current_exception());
        return false;
    }
}

void HlsVideoDownloadManager::removeMeta(const QString &contentId)
{
    const HlsDownloadMetaEntity row = m_meta.take(contentId);
    // An id of 0 means there was no row, or one never saved, so the store has nothing to remove.
    if (row.obxId == 0) return;
    try {
        LocalCache(ObjectBoxService::instance()).removeHlsDownloadMeta(row.obxId);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS _removeMeta error"), std::current_exception());
    }
}

// Returns a copy, so a coroutine can keep it across a wait while m_meta changes. Such a copy may
// be out of date afterwards; recordDuration reads again for that reason.
std::optional<HlsDownloadMetaEntity> HlsVideoDownloadManager::storedRow(const QString &contentId) const
{
    const auto found = m_meta.constFind(contentId);
    if (found == m_meta.cend()) return std::nullopt;
    return *found;
}

// ---- tiles and publishing ------------------------------------------------------

void HlsVideoDownloadManager::putTile(const HlsDownloadTaskTileData &tile)
{
    // m_order names each tile once. An update keeps its place, so progress events do not shuffle
    // the list on screen.
    if (!m_tiles.contains(tile.contentId)) m_order.append(tile.contentId);
    m_tiles.insert(tile.contentId, tile);
}

void HlsVideoDownloadManager::dropTile(const QString &contentId)
{
    // Both go together: an id left in m_order would make tiles() and publish() produce an empty
    // tile for it.
    m_tiles.remove(contentId);
    m_order.removeAll(contentId);
}

QList<HlsDownloadTaskTileData> HlsVideoDownloadManager::tiles() const
{
    QList<HlsDownloadTaskTileData> list;
    for (const QString &id : m_order) list.append(m_tiles.value(id));
    return list;
}

// Builds the whole snapshot anew from the tiles and replaces m_data before the signal, so that
// listeners read the new state. Courses stand in the order of their first tile.
void HlsVideoDownloadManager::publish()
{
    HlsDownloadAndStorageData data;
    qint64 used = 0;
    for (const QString &id : std::as_const(m_order)) {
        const HlsDownloadTaskTileData &tile = m_tiles[id];
        used += tile.bytesDownloaded;
        // Grouped by the course's name, not its id: tiles whose names differ in a single letter
        // land in two groups.
        auto course = std::find_if(data.tasksByCourse.begin(), data.tasksByCourse.end(),
                                   [&](const auto &c) { return c.courseName == tile.courseName; });
        if (course == data.tasksByCourse.end()) data.tasksByCourse.append({tile.courseName, {tile}});
        else course->tiles.append(tile);
    }
    // The unit is the mebibyte: 5242880 bytes give 5.0.
    data.usedByAppMb = double(used) / hvm::kMebibyte;
    data.usedOnDiskMb = m_usedOnDiskMb;
    data.totalDiskMb = m_totalDiskMb;
    m_data = std::move(data);
    emit downloadDataChanged();
}

QCoro::Task<> HlsVideoDownloadManager::refreshStorage()
{
    const auto measured = co_await settle(this, DesktopDiskSpace::of(m_options.supportFolder));
    // When the disk cannot be measured, the last figures stay and nothing is published.
    if (measured.ownerGone || measured.failure || !*measured.value) co_return;
    const DiskSpace &space = **measured.value;
    m_totalDiskMb = space.totalMb;
    m_freeDiskMb = space.freeMb;
    // Everything taken on the disk, by other programs too; the app's own share is usedByAppMb,
    // summed in publish().
    m_usedOnDiskMb = space.totalMb - space.freeMb;
    publish();
}

// ---- texts -------------------------------------------------------------------

QString HlsVideoDownloadManager::formatSpeed(qint64 bytesPerSecond)
{
    // Below 1 byte per second the text is empty. Otherwise 1536 becomes "2 KB/s", rounded to whole
    // kibibytes, and 1572864 becomes "1.5 MB/s".
    if (bytesPerSecond < 1) return {};
    if (bytesPerSecond < 1048576) return QString::number(qRound64(double(bytesPerSecond) / 1024.0)) + QStringLiteral(" KB/s");
    return QString::number(double(bytesPerSecond) / hvm::kMebibyte, 'f', 1) + QStringLiteral(" MB/s");
}

QString HlsVideoDownloadManager::estimateTimeRemaining(qint64 bytesPerSecond, qint64 bytesDownloaded, qint64 totalBytes)
{
    const qint64 left = totalBytes - bytesDownloaded;
    // Without a speed, a known total or anything left there is no estimate, and the division below
    // never sees a 0.
    if (bytesPerSecond < 1 || totalBytes < 1 || left < 1) return {};
    const double seconds = double(left) / double(bytesPerSecond);
    // Seconds and minutes are cut, not rounded, and hours get one decimal: 59.9 seconds give
    // "59s", 3599 give "59m" and 5400 give "1.5h".
    if (seconds < 60) return QString::number(qint64(seconds)) + QLatin1Char('s');
    if (seconds >= 3600) return QString::number(seconds / 3600.0, 'f', 1) + QLatin1Char('h');
    return QString::number(qint64(seconds / 60.0)) + QLatin1Char('m');
}

// Makes titles comparable despite markup, case and spacing. The keys of m_legacyByTitle and the
// titles looked up there must both pass through here, or a legacy download is not found.
QString HlsVideoDownloadManager::normaliseTitle(const QString &title)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString text = FormattingUtils::parseHtmlString(title);
    // No-break spaces become plain ones and runs of white space shrink to one, so "Unit", a
    // no-break space, a space and "1" end as "unit 1".
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(spaces, QStringLiteral(" "));
    return text.trimmed().toLower();
}

// Matches the exact lower-case words; any other text, an empty one included, is unknown. The
// states securing and needsSpace are not among these words.
HlsTaskStatus HlsVideoDownloadManager::parseState(const QString &state)
{
    static const QHash<QString, HlsTaskStatus> states{
        {QStringLiteral("queued"), HlsTaskStatus::queued},       {QStringLiteral("downloading"), HlsTaskStatus::downloading},
        {QStringLiteral("completed"), HlsTaskStatus::completed}, {QStringLiteral("failed"), HlsTaskStatus::failed},
        {QStringLiteral("paused"), HlsTaskStatus::paused},       {QStringLiteral("removing"), HlsTaskStatus::removing},
        {QStringLiteral("removed"), HlsTaskStatus::removed}};
    return states.value(state, HlsTaskStatus::unknown);
}

// ---- events --------------------------------------------------------------------

HlsDownloadTaskTileData HlsVideoDownloadManager::taskFromNative(const QString &contentId, qint64 bytesDownloaded,
                                                                HlsTaskStatus status, qint64 totalBytes, double progress,
                                                                const QString &speed, const QString &timeLeft) const
{
    // Each text is taken from the stored row, then from the tile shown so far, then from the
    // fallback. An event carries no names, so one for a class without a row keeps what the tile
    // had.
    const std::optional<HlsDownloadMetaEntity> meta = storedRow(contentId);
    const std::optional<HlsDownloadTaskTileData> previous = taskFor(contentId);
    const auto text = [&](QString HlsDownloadMetaEntity::*field, QString HlsDownloadTaskTileData::*tileField,
                          const QString &fallback) {
        if (meta && !((*meta).*field).isEmpty()) return (*meta).*field;
        if (previous && !((*previous).*tileField).isEmpty()) return (*previous).*tileField;
        return fallback;
    };
    const auto number = [&](qint64 HlsDownloadMetaEntity::*field, qint64 HlsDownloadTaskTileData::*tileField) {
        // A 0 in the row counts as not known and lets the previous tile's number stand.
        if (meta && (*meta).*field > 0) return (*meta).*field;
        if (previous) return (*previous).*tileField;
        return qint64(0);
    };
    HlsDownloadTaskTileData tile;
    tile.contentId = contentId;
    tile.className = text(&HlsDownloadMetaEntity::className, &HlsDownloadTaskTileData::className, contentId);
    tile.courseName = text(&HlsDownloadMetaEntity::courseName, &HlsDownloadTaskTileData::courseName, QStringLiteral("Downloads"));
    tile.courseId = text(&HlsDownloadMetaEntity::courseId, &HlsDownloadTaskTileData::courseId, {});
    tile.courseBanner = text(&HlsDownloadMetaEntity::courseBanner, &HlsDownloadTaskTileData::courseBanner, {});
    tile.downloadedAtMillis = number(&HlsDownloadMetaEntity::downloadedAtMillis, &HlsDownloadTaskTileData::downloadedAtMillis);
    tile.durationMs = number(&HlsDownloadMetaEntity::durationMs, &HlsDownloadTaskTileData::durationMs);
    tile.uploadedAtMillis = number(&HlsDownloadMetaEntity::uploadedAtMillis, &HlsDownloadTaskTileData::uploadedAtMillis);
    tile.status = status;
    // The downloader's percentDownloaded is used as a fraction: 0.55 stays, while anything above 1
    // is shown as full.
    tile.progress = std::clamp(progress, 0.0, 1.0);
    tile.bytesDownloaded = bytesDownloaded;
    tile.totalBytes = totalBytes;
    // A finished download without a total takes its size from the row. Callers run
    // recordCompletion first, so with 0 total and 700 bytes received, a row just stamped gives 700
    // here.
    if (status == HlsTaskStatus::completed && totalBytes < 1) tile.totalBytes = meta ? meta->sizeBytes : 0;
    tile.networkSpeedAsString = speed;
    tile.timeRemainingAsString = timeLeft;
    return tile;
}

void HlsVideoDownloadManager::onProgressEvent(const QVariantMap &event)
{
    // This runs as a slot, and an exception must not escape into Qt's signal delivery, so a bad
    // event is logged and dropped.
    try {
        const QString contentId = hvm::contentIdOf(event);
        if (contentId.isEmpty()) return;
        const HlsTaskStatus status = parseState(event.value(QStringLiteral("state"), QStringLiteral("unknown")).toString());
        const qint64 bytes = hvm::integerOf(event, "bytesDownloaded");
        const qint64 total = hvm::integerOf(event, "totalBytes");
        const qint64 speed = hvm::integerOf(event, "speedBps");
        if (status == HlsTaskStatus::removed) {
            // Only the tile goes; the stored row is removed by the delete commands.
            dropTile(contentId);
        } else {
            // Must come before the tile is built, which reads the completion time and size from
            // the row.
            if (status == HlsTaskStatus::completed) recordCompletion(contentId, total >= 1 ? total : bytes);
            putTile(taskFromNative(contentId, bytes, status, total, event.value(QStringLiteral("percentDownloaded")).toDouble(),
                                   formatSpeed(speed), estimateTimeRemaining(speed, bytes, total)));
        }
        publish();
        // The disk is measured only when a download has ended or gone, not at each step of
        // progress. refreshStorage publishes again once it has the figures.
        if (status == HlsTaskStatus::completed || status == HlsTaskStatus::removed) {
            auto measuring = refreshStorage();
            Q_UNUSED(measuring);
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS _onProgressEvent parse error"), std::current_exception());
    }
}

void HlsVideoDownloadManager::recordCompletion(const QString &contentId, qint64 sizeBytes)
{
    const std::optional<HlsDownloadMetaEntity> meta = storedRow(contentId);
    // The first completion sets the time and size, and later ones change nothing: a finished class
    // is reported again by each listing, and its date must not move. startNow writes a fresh row,
    // so a repeated download is stamped anew.
    if (!meta || meta->isLegacy || meta->downloadedAtMillis >= 1) return;
    HlsDownloadMetaEntity row = *meta;
    row.downloadedAtMillis = QDateTime::currentMSecsSinceEpoch();
    row.sizeBytes = sizeBytes;
    putMeta(row);
}

// Runs beside the download it belongs to, and its failure costs only the duration.
QCoro::Task<> HlsVideoDownloadManager::recordDuration(QString contentId, QString url)
{
    const Era era = currentEra();
    const auto read = co_await settle(this, HlsPlaylistDuration::read(url));
    if (read.ownerGone) co_return;
    if (read.failure) {
        LoggingManager::logWarning(QStringLiteral("HLS duration not read: ") + LoggingManager::describe(read.failure));
        co_return;
    }
    const qint64 durationMs = *read.value;
    // 0 means the playlists did not tell. After a sign-out or a wipe the row must not be written
    // back.
    if (durationMs <= 0 || era != currentEra()) co_return;
    // Read only now, after the wait: the download may have completed meanwhile, and saving an
    // older copy would wipe out its completion time and size.
    std::optional<HlsDownloadMetaEntity> meta = storedRow(contentId);
    if (!meta) co_return;
    meta->durationMs = durationMs;
    if (!putMeta(*meta)) co_return;
    if (m_tiles.contains(contentId)) {
        m_tiles[contentId].durationMs = durationMs;
        publish();
    }
}

// ---- commands ------------------------------------------------------------------

QCoro::Task<QVariant> HlsVideoDownloadManager::invoke(QString method, QVariantMap arguments)
{
    auto calling = m_downloader.invokeMethod(std::move(method), std::move(arguments));
    co_return co_await calling;
}

// Asks the downloader for the qualities while their sizes are sampled, then puts the sampled sizes
// over the downloader's own. A failed question is thrown on to the caller; failed sampling only
// leaves the downloader's figures.
QCoro::Task<QList<HlsQualityOption>> HlsVideoDownloadManager::getQualities(QString url)
{
    CancelToken token;
    auto sizes = std::make_shared<HlsRenditionSize::Sizes>();
    QElapsedTimer stopwatch;
    stopwatch.start();
    // Measured alongside the downloader's reading, and cut off after a while:
    // whatever it measured by then is used.
    auto finished = std::make_shared<AwaitableValue<void>>();
    // Everything is passed by value, so the coroutine owns its share even when getQualities has
    // already returned or thrown.
    [](QString url, std::shared_ptr<HlsRenditionSize::Sizes> sizes, CancelToken token,
       std::shared_ptr<AwaitableValue<void>> finished) -> QCoro::Task<> {
        try {
            auto measuring = HlsRenditionSize::measure(url, sizes, token);
            co_await measuring;
        } catch (...) {
        }
        // Set after a failure too, so that the wait below need not last the full limit.
        finished->set();
    }(url, sizes, token, finished);
    // The first of the two, end of sampling or time limit, ends the wait. The timer may fire after
    // this method returned, so it shares ownership of the moment.
    QTimer::singleShot(hvm::kMeasureLimitMs, [finished] { finished->set(); });

    QList<HlsQualityOption> options;
    try {
        auto asking = invoke(QStringLiteral("getQualities"), {{QStringLiteral("url"), url}});
        for (const QVariant &item : (co_await asking).toList()) {
            const HlsQualityOption option = HlsQualityOption::fromMap(item.toMap());
            if (!option.quality.isEmpty()) options.append(option);
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS getQualities error"), std::current_exception());
        // Without this, the sampling would go on asking for sizes nobody reads.
        token.cancel(QStringLiteral("getQualities failed"));
        throw;
    }
    if (options.isEmpty()) {
        token.cancel(QStringLiteral("no qualities"));
        co_return options;
    }
    co_await *finished;
    // When the limit struck first, this ends the requests still open; the sizes found so far are
    // read below.
    token.cancel(QStringLiteral("measured"));
    QStringList native;
    for (HlsQualityOption &option : options) {
        native.append(option.quality + QLatin1Char(':') + QString::number(option.sizeMb));
        // Labels must match exactly. If the downloader says 900 for "720p" and the sampling 612.4,
        // the option shows 612.4; a quality not sampled keeps the downloader's figure.
        if (sizes->contains(option.quality)) option.sizeMb = sizes->value(option.quality);
    }
    QStringList measured;
    for (auto it = sizes->cbegin(); it != sizes->cend(); ++it) measured.append(it.key() + QLatin1Char(':') + QString::number(it.value()));
    LoggingManager::logDebug(QStringLiteral("HLS getQualities native=[%1] measured={%2} in %3 ms")
                                 .arg(native.join(QStringLiteral(", ")), measured.join(QStringLiteral(", ")))
                                 .arg(stopwatch.elapsed()));
    co_return options;
}

// Lines up the calls for one class: each gets the moment its predecessor ends and leaves its own
// for the next. For start, delete, start, the delete waits for the first start and the second
// start for the delete. Whoever takes a turn must set its own moment in the end, or later calls
// for that class wait forever.
HlsVideoDownloadManager::Turn HlsVideoDownloadManager::takeTurn(const QString &contentId)
{
    Turn turn;
    if (const auto previous = m_turns.constFind(contentId); previous != m_turns.cend()) turn.before = *previous;
    else turn.before.set();
    m_turns.insert(contentId, turn.mine);
    return turn;
}

QCoro::Task<bool> HlsVideoDownloadManager::startDownload(std::optional<QString> courseName, std::optional<QString> className,
                                                         QString url, QString classId, QString quality, QString courseBanner,
                                                         QString courseId, std::optional<QDateTime> uploadedAt)
{
    // Wraps the known address in a task, so both forms of startDownload follow the same path.
    auto starting = startDownload(std::move(courseName), std::move(className),
                                  [](QString url) -> QCoro::Task<QString> { co_return url; }(std::move(url)), std::move(classId),
                                  std::move(quality), std::move(courseBanner), std::move(courseId), std::move(uploadedAt));
    co_return co_await starting;
}

QCoro::Task<bool> HlsVideoDownloadManager::startDownload(std::optional<QString> courseName, std::optional<QString> className,
                                                         QCoro::Task<QString> address, QString classId, QString quality,
                                                         QString courseBanner, QString courseId,
                                                         std::optional<QDateTime> uploadedAt)
{
    // Taken when the caller began: its address may still be on its way.
    const Era era = currentEra();
    // Taken before the first wait, so the order is that of the calls, not that in which their
    // addresses arrive.
    const Turn turn = takeTurn(classId);
    const auto addressed = co_await settle(this, std::move(address));
    const auto reached = co_await settle(this, hvm::waitFor(turn.before));
    bool started = false;
    if (!reached.ownerGone) {
        if (addressed.failure) {
            LoggingManager::logError(QStringLiteral("HLS startDownload: no address for classId=") + classId, addressed.failure);
        } else if (era != currentEra()) {
            // Signed out or wiped meanwhile: the class is no longer this user's to fetch.
            LoggingManager::logInfo(
                QStringLiteral("HLS startDownload classId=%1 was asked before a sign-out or a wipe: nothing started").arg(classId));
        } else {
            // Through settle, an exception in startNow becomes an outcome and cannot skip the
            // release of the turn below.
            const auto outcome = co_await settle(this, startNow(std::move(courseName), std::move(className), *addressed.value,
                                                                classId, std::move(quality), std::move(courseBanner),
                                                                std::move(courseId), std::move(uploadedAt)));
            started = outcome.succeeded() && *outcome.value;
        }
    }
    // Set whatever happened: the next call of this class waits for it.
    AwaitableValue<void>(turn.mine).set();
    co_return started;
}

QCoro::Task<bool> HlsVideoDownloadManager::startNow(std::optional<QString> courseName, std::optional<QString> className,
                                                    QString url, QString classId, QString quality, QString courseBanner,
                                                    QString courseId, std::optional<QDateTime> uploadedAt)
{
    const QString courseTitle = hvm::orUnknown(courseName, "UnknownCourse");
    const QString classTitle = hvm::orUnknown(className, "UnknownClass");
    LoggingManager::logDebug(QStringLiteral("HLS startDownload classId=%1 quality=%2 class=%3 course=%4")
                                 .arg(classId, quality, classTitle, courseTitle));
    // Course id, banner, duration and upload time survive from the old row when the caller leaves
    // them out. retryDownload relies on this: it passes only names, address, class id and quality.
    const std::optional<HlsDownloadMetaEntity> previous = storedRow(classId);
    HlsDownloadMetaEntity row;
    row.contentId = classId;
    row.classId = classId;
    row.className = classTitle;
    row.courseName = courseTitle;
    row.quality = quality;
    row.courseId = !courseId.isEmpty() ? courseId : previous ? previous->courseId : QString();
    row.courseBanner = !courseBanner.isEmpty() ? courseBanner : previous ? previous->courseBanner : QString();
    row.durationMs = previous ? previous->durationMs : 0;
    row.uploadedAtMillis = uploadedAt ? uploadedAt->toMSecsSinceEpoch() : previous ? previous->uploadedAtMillis : 0;
    // A new download: the completion of the old one no longer holds.
    putMeta(row);

    HlsDownloadTaskTileData tile;
    tile.contentId = classId;
    tile.className = classTitle;
    tile.courseName = courseTitle;
    tile.status = HlsTaskStatus::queued;
    tile.courseId = row.courseId;
    tile.courseBanner = row.courseBanner;
    tile.durationMs = row.durationMs;
    tile.uploadedAtMillis = row.uploadedAtMillis;
    // Row and tile stand before the downloader is asked, so its first events already find the
    // names and the user sees the class queued at once.
    putTile(tile);
    publish();

    const auto invoked = co_await settle(this, invoke(QStringLiteral("startDownload"), {{QStringLiteral("url"), url},
                                                                                      {QStringLiteral("contentId"), classId},
                                                                                      {QStringLiteral("title"), classTitle},
                                                                                      {QStringLiteral("qualityLabel"), quality}}));
    // Logged before the ownerGone check, so the failure is noted even when the manager is gone.
    if (invoked.failure) LoggingManager::logError(QStringLiteral("HLS startDownload error"), invoked.failure);
    if (invoked.ownerGone) co_return false;
    if (invoked.failure) {
        // The class disappears from the list, but its row stays, and the next start takes the
        // banner and course id from it.
        dropTile(classId);
        publish();
        co_return false;
    }
    // A duration kept from an earlier download is not read again. The reading is not awaited, so
    // the start does not depend on it.
    if (row.durationMs < 1) {
        auto reading = recordDuration(classId, url);
        Q_UNUSED(reading);
    }
    co_return true;
}

QCoro::Task<> HlsVideoDownloadManager::pauseDownload(QString contentId)
{
    // Counted before the command is sent, so that a resume still waiting for its address sees this
    // pause.
    ++m_pauses[contentId];
    try {
        auto pausing = invoke(QStringLiteral("pauseDownload"), {{QStringLiteral("contentId"), contentId}});
        co_await pausing;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS pauseDownload error"), std::current_exception());
    }
}

QCoro::Task<std::optional<QString>> HlsVideoDownloadManager::mint(QString classId)
{
    // No minter, an exception and an empty address all give the same none, and the caller decides:
    // resumeDownload goes on without an address, freshAddress throws.
    if (!m_options.mintUrl) co_return std::nullopt;
    try {
        auto minting = m_options.mintUrl(classId);
        const QString url = co_await minting;
        if (!url.isEmpty()) co_return url;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<QString> HlsVideoDownloadManager::freshAddress(QString classId)
{
    auto minting = mint(std::move(classId));
    const std::optional<QString> url = co_await minting;
    // Reaches startDownload as a failed address, which ends the start before any row or tile is
    // touched.
    if (!url) throw std::runtime_error("no address could be minted");
    co_return *url;
}

HlsVideoDownloadManager::Era HlsVideoDownloadManager::currentEra() const
{
    // Two equal eras mean that neither the session nor the number of wipes changed between them.
    return {UserDataHelper::getInstance().sessionGeneration(), m_wipes};
}

// Gets a new address first and then checks whether the wish still holds, since a sign-out, a wipe
// or another pause may have come while it waited.
QCoro::Task<> HlsVideoDownloadManager::resumeDownload(QString contentId)
{
    const Era era = currentEra();
    const quint64 pauses = m_pauses.value(contentId);
    const std::optional<HlsDownloadMetaEntity> meta = storedRow(contentId);
    const QString classId = meta && !meta->classId.isEmpty() ? meta->classId : contentId;
    const auto minted = co_await settle(this, mint(classId));
    if (minted.ownerGone) co_return;
    if (era != currentEra()) {
        LoggingManager::logInfo(QStringLiteral("HLS resumeDownload contentId=%1 was asked before a sign-out or a wipe: not resumed")
                                    .arg(contentId));
        co_return;
    }
    // Paused again while the address was on its way: the later tap decides.
    if (m_pauses.value(contentId) != pauses) co_return;
    // Two layers: whether the minting ended with a value, and whether that value holds an address.
    const std::optional<QString> url = minted.value ? *minted.value : std::nullopt;
    if (!url)
        LoggingManager::logError(QStringLiteral("HLS resumeDownload: could not mint a URL for classId=") + classId
                                 + QStringLiteral(", resuming with the stored one"));
    QVariantMap arguments{{QStringLiteral("contentId"), contentId}};
    // Without an address the key is left out altogether, rather than sent empty.
    if (url) arguments.insert(QStringLiteral("url"), *url);
    const auto resumed = co_await settle(this, invoke(QStringLiteral("resumeDownload"), arguments));
    if (resumed.failure) LoggingManager::logError(QStringLiteral("HLS resumeDownload error"), resumed.failure);
}

QCoro::Task<> HlsVideoDownloadManager::retryDownload(QString contentId)
{
    const std::optional<HlsDownloadMetaEntity> meta = storedRow(contentId);
    if (!meta || meta->isLegacy) co_return;
    const QString classId = !meta->classId.isEmpty() ? meta->classId : contentId;
    const QString quality = !meta->quality.isEmpty() ? meta->quality : QStringLiteral("480p");
    // The address is handed over while still being minted, so startDownload takes its turn at
    // once. A delete tapped in the meantime then runs after this start.
    co_await settle(this, startDownload(meta->courseName, meta->className, freshAddress(classId), classId, quality));
}

QCoro::Task<> HlsVideoDownloadManager::cancelDownload(HlsDownloadTaskTileData tile)
{
    auto deleting = deleteDownload(std::move(tile));
    co_await deleting;
}

QCoro::Task<> HlsVideoDownloadManager::deleteDownload(HlsDownloadTaskTileData tile)
{
    const Turn turn = takeTurn(tile.contentId);
    // A start of the same class still on its way finishes first; otherwise it could bring the
    // class back after the delete. The turn is released below even when the manager is gone.
    if (!(co_await settle(this, hvm::waitFor(turn.before))).ownerGone) co_await settle(this, deleteOne(std::move(tile)));
    AwaitableValue<void>(turn.mine).set();
}

QCoro::Task<> HlsVideoDownloadManager::deleteOne(HlsDownloadTaskTileData tile)
{
    if ((co_await settle(this, ready())).ownerGone) co_return;
    if (!tile.isLegacy) {
        const auto deleted = co_await settle(this, invoke(QStringLiteral("deleteDownload"), {{QStringLiteral("contentId"), tile.contentId}}));
        if (deleted.failure) {
            LoggingManager::logError(QStringLiteral("HLS deleteDownload error"), deleted.failure);
            // Tile and row stay, so the class remains visible and can be deleted again.
            co_return;
        }
        if (deleted.ownerGone) co_return;
        dropTile(tile.contentId);
        removeMeta(tile.contentId);
        hvm::forgetRevisionTag(tile.contentId);
        publish();
        co_return;
    }
    try {
        // The migration gets the id without its first 7 characters, so "1234567abc" is passed as
        // "abc", and a path only for tiles in format 1.
        LegacyDownloadMigration::instance().deleteItemFor(tile.contentId.mid(7),
                                                          tile.storageFormat == 1 ? std::optional(tile.filePath) : std::nullopt,
                                                          true);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS deleteDownload: could not remove legacy download"), std::current_exception());
    }
    dropTile(tile.contentId);
    m_legacyByTitle.remove(normaliseTitle(tile.className));
    removeMeta(tile.contentId);
    hvm::forgetRevisionTag(tile.contentId);
    publish();
    auto measuring = refreshStorage();
    Q_UNUSED(measuring);
}

QCoro::Task<> HlsVideoDownloadManager::deleteDownloads(QList<HlsDownloadTaskTileData> tiles)
{
    // One after another. deleteOne logs a class that cannot be deleted and the loop goes on; it
    // stops only when the manager is gone.
    for (HlsDownloadTaskTileData &tile : tiles)
        if ((co_await settle(this, deleteDownload(std::move(tile)))).ownerGone) co_return;
}

QCoro::Task<> HlsVideoDownloadManager::deleteAllDownloads()
{
    // From here on, a start or a resume asked before writes nothing.
    ++m_wipes;
    if ((co_await settle(this, ready())).ownerGone) co_return;
    // Three sources are joined without duplicates, as each may know a class the others do not: a
    // start the downloader refused, for example, leaves a row without a tile.
    QStringList ids = m_order;
    for (auto it = m_meta.cbegin(); it != m_meta.cend(); ++it)
        if (!ids.contains(it.key())) ids.append(it.key());
    const auto listed = co_await settle(this, invoke(QStringLiteral("getDownloads"), {}));
    if (listed.ownerGone) co_return;
    // Not the end of the wipe: the classes known from tiles and rows are still deleted.
    if (listed.failure)
        LoggingManager::logError(QStringLiteral("HLS deleteAllDownloads: could not list native downloads"), listed.failure);
    else
        for (const QVariant &entry : listed.value->toList()) {
            const QString id = hvm::contentIdOf(entry.toMap());
            if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
        }
    std::exception_ptr undeleted;
    for (const QString &id : std::as_const(ids)) {
        const auto deleted = co_await settle(this, invoke(QStringLiteral("deleteDownload"), {{QStringLiteral("contentId"), id}}));
        if (deleted.failure) {
            LoggingManager::logError(QStringLiteral("HLS deleteAllDownloads error for contentId=") + id, deleted.failure);
            // The first failure is kept for the end, so that one stubborn class does not stop the
            // others from being deleted.
            if (!undeleted) undeleted = deleted.failure;
        }
        if (deleted.ownerGone) co_return;
    }
    m_tiles.clear();
    m_order.clear();
    m_legacyByTitle.clear();
    m_meta.clear();
    // The rows go even when the manager went meanwhile: they are the store's.
    const auto opened = co_await settle(this, ObjectBoxService::init());
    // Holds either failure, of opening the store or of clearing it; it is thrown in preference to
    // a failed delete.
    std::exception_ptr clearing = opened.failure;
    try {
        if (!clearing) LocalCache(**opened.value).clearHlsDownloadMetas();
    } catch (...) {
        clearing = std::current_exception();
    }
    if (clearing) LoggingManager::logError(QStringLiteral("HLS deleteAllDownloads: could not clear meta store"), clearing);
    LoggingManager::logInfo(QStringLiteral("HLS deleteAllDownloads removed %1 download(s)").arg(ids.size()));
    // After the last wait the manager is used only if it still exists; the lines before this one
    // need only local values and the store.
    if (!opened.ownerGone) publish();
    // Rows or files left behind would show one student's classes to the
    // next: a change of user tries again rather than take them over.
    if (clearing) std::rethrow_exception(clearing);
    if (undeleted) std::rethrow_exception(undeleted);
}

// Brings the tiles in line with the downloader's list. It adds and updates but drops nothing:
// tiles leave through a removed event or a delete.
QCoro::Task<> HlsVideoDownloadManager::getLatestDownloadList()
{
    const auto listed = co_await settle(this, invoke(QStringLiteral("getDownloads"), {}));
    if (listed.failure) LoggingManager::logError(QStringLiteral("HLS getLatestDownloadList error"), listed.failure);
    // A failed or empty answer leaves the tiles as they are.
    if (!listed.succeeded() || !listed.value->isValid()) co_return;
    const QVariant &answer = *listed.value;
    try {
        bool changed = false;
        for (const QVariant &item : answer.toList()) {
            const QVariantMap entry = item.toMap();
            const QString id = hvm::contentIdOf(entry);
            if (id.isEmpty()) continue;
            const HlsTaskStatus status = parseState(entry.value(QStringLiteral("state")).toString());
            const qint64 bytes = hvm::integerOf(entry, "bytesDownloaded");
            const qint64 total = hvm::integerOf(entry, "totalBytes");
            // Also catches downloads whose completed event was never received here; they are
            // stamped with the time of this listing.
            if (status == HlsTaskStatus::completed) recordCompletion(id, total >= 1 ? total : bytes);
            const HlsDownloadTaskTileData tile =
                taskFromNative(id, bytes, status, total, entry.value(QStringLiteral("percentDownloaded")).toDouble(), {}, {});
            if (taskFor(id) == tile) continue;
            putTile(tile);
            changed = true;
        }
        // Each open of the downloads asks again: a list that did not change
        // is not published again, or thousands of kept classes would be
        // regrouped and listed anew for nothing.
        if (changed || !m_data) publish();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("HLS getLatestDownloadList error"), std::current_exception());
    }
}

// ---- queries -------------------------------------------------------------------

std::optional<HlsDownloadTaskTileData> HlsVideoDownloadManager::taskFor(const QString &contentId) const
{
    const auto found = m_tiles.constFind(contentId);
    if (found == m_tiles.cend()) return std::nullopt;
    return *found;
}

std::optional<HlsDownloadTaskTileData> HlsVideoDownloadManager::legacyDownloadFor(const std::optional<QString> &className) const
{
    if (!className || className->isEmpty()) return std::nullopt;
    const QString title = normaliseTitle(*className);
    // Titles made only of spaces or markup can normalise to nothing, and must not match.
    if (title.isEmpty() || !m_legacyByTitle.contains(title)) return std::nullopt;
    return taskFor(m_legacyByTitle.value(title));
}

bool HlsVideoDownloadManager::isDownloaded(const QString &contentId, const std::optional<QString> &className) const
{
    const std::optional<HlsDownloadTaskTileData> tile = taskFor(contentId);
    // Either the class's own tile is completed, or a legacy download bears the same title.
    return (tile && tile->status == HlsTaskStatus::completed) || legacyDownloadFor(className).has_value();
}

bool HlsVideoDownloadManager::hasDownload(const QString &contentId, const std::optional<QString> &className) const
{
    const std::optional<HlsDownloadTaskTileData> tile = taskFor(contentId);
    // A title is compared only when the class has no tile of its own; otherwise that tile's status
    // alone decides.
    if (!tile) return legacyDownloadFor(className).has_value();
    switch (tile->status) {
    case HlsTaskStatus::queued:
    case HlsTaskStatus::downloading:
    case HlsTaskStatus::completed:
    case HlsTaskStatus::paused:
    case HlsTaskStatus::securing:
    case HlsTaskStatus::needsSpace: return true;
    // Failed, removing, removed and unknown do not count as having the download.
    default: return false;
    }
}

#include "moc_hls_video_download_manager.cpp"
