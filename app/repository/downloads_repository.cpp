#include "repository/downloads_repository.h"

#include "repository/books_repository.h"

#include "core/async/owned_task.h"
#include "core/objectbox/objectbox_service.h"
#include "core/objectbox/stream.h"
#include "data/local/local_cache.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "repository/onboarding_repository.h"
#include "repository/practice_batch_repository.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {
constexpr double kBytesPerMb = 1024.0 * 1024.0;

// Halves away from zero, as std::llround does.
qint64 mbToBytes(double mb) { return std::llround(mb * kBytesPerMb); }

// The revision tags as the store holds them, read once and again only after
// they changed, for every repository of the session: a long use files
// thousands, and each open of the hub reading them all anew was most of its
// opening. One watch of the store; another store (the next user's, a test's)
// gets a watch of its own, and sign-out forgets what was read.
class RevisionTagFeed {
public:
    static RevisionTagFeed &instance()
    {
        // Kept past the application object, like the store it watches.
        static RevisionTagFeed *feed = new RevisionTagFeed;
        return *feed;
    }

    // Calls `changed` after each new value while the returned id is held;
    // the value may already be there.
    quint64 follow(std::function<void()> changed)
    {
        const std::shared_ptr<obx::StoreCore> &core = ObjectBoxService::instance().store().core();
        if (m_failed || !m_watch.isActive() || m_core.lock() != core) {
            m_tags.reset();
            m_failed = false;
            m_core = core;
            m_watch = LocalCache(ObjectBoxService::instance())
                          .watchRevisionTags()
                          .listen([this](const QList<RevisionTag> &tags) { take(tags); },
                                  [this](std::exception_ptr error) {
                                      // The next repository asks again.
                                      m_failed = true;
                                      LoggingManager::logError(
                                          QStringLiteral("DownloadsRepository: revision tags could not be read"), error);
                                  });
        }
        if (!m_clearing.isActive())
            m_clearing = SignOutRegistry::instance().addCache(QStringLiteral("revision tags read for the downloads"),
                                                              [this] { forget(); });
        const quint64 id = m_nextListener++;
        m_listeners.emplace(id, std::move(changed));
        return id;
    }
    void unfollow(quint64 id) { m_listeners.erase(id); }
    const std::optional<QList<RevisionTag>> &tags() const { return m_tags; }

private:
    void take(const QList<RevisionTag> &tags)
    {
        m_tags = tags;
        // A listener may leave while another is told.
        std::vector<quint64> ids;
        for (const auto &[id, changed] : m_listeners) ids.push_back(id);
        for (const quint64 id : ids)
            if (const auto found = m_listeners.find(id); found != m_listeners.end()) {
                const std::function<void()> changed = found->second;
                changed();
            }
    }
    void forget()
    {
        m_watch.cancel();
        m_tags.reset();
        m_core.reset();
    }

    std::weak_ptr<obx::StoreCore> m_core;
    obx::Subscription m_watch;
    bool m_failed = false;
    std::optional<QList<RevisionTag>> m_tags;
    std::map<quint64, std::function<void()>> m_listeners;
    quint64 m_nextListener = 1;
    SignOutRegistry::Registration m_clearing;
};

// One part of the snapshot as last made, with the source it was made from
// (held, so that its data cannot be freed and another list take its place).
template <typename Source, typename Part>
class LastMade {
public:
    template <typename Make>
    const Part &of(const Source &source, Make make)
    {
        if (!m_part || !m_source.isSharedWith(source)) {
            m_part = make(source);
            m_source = source;
        }
        return *m_part;
    }
    void forget()
    {
        m_part.reset();
        m_source = Source();
    }

private:
    Source m_source;
    std::optional<Part> m_part;
};

struct PdfParts {
    QList<PdfDownloadTileData> pdfs;
    QList<PdfDownloadTileData> ebooks;
};

// The parts of the snapshot as last made, for every repository of the
// session: the managers publish the same lists until something changes, and
// the hub opened again over thousands of kept downloads took most of its tap
// copying, splitting and indexing them anew. A part is made again only when
// its own source changed (a running class's progress leaves the PDFs and the
// tags as they were). Sign-out forgets them.
class SnapshotParts {
public:
    static SnapshotParts &instance()
    {
        // Kept past the application object, like the managers it follows.
        static SnapshotParts *parts = new SnapshotParts;
        return *parts;
    }

    const QList<HlsDownloadTaskTileData> &videos(const QList<HlsDownloadAndStorageData::CourseTiles> &byCourse)
    {
        remember();
        return m_videos.of(byCourse, [](const QList<HlsDownloadAndStorageData::CourseTiles> &courses) {
            // Lists of thousands: made once at their size, a course's list
            // shared when there is one.
            if (courses.size() == 1) return courses.first().tiles;
            qsizetype count = 0;
            for (const auto &course : courses) count += course.tiles.size();
            QList<HlsDownloadTaskTileData> tiles;
            tiles.reserve(count);
            for (const auto &course : courses) tiles += course.tiles;
            return tiles;
        });
    }

    const PdfParts &pdfs(const QList<PdfDownloadTileData> &records)
    {
        remember();
        return m_pdfs.of(records, [](const QList<PdfDownloadTileData> &tiles) {
            PdfParts parts;
            qsizetype ebooks = 0, kept = 0;
            for (const PdfDownloadTileData &tile : tiles) {
                if (!tile.isPinned()) continue;
                ++kept;
                if (PdfDownloadKey::ebookIdOf(tile.key)) ++ebooks;
            }
            parts.ebooks.reserve(ebooks);
            parts.pdfs.reserve(kept - ebooks);
            for (const PdfDownloadTileData &tile : tiles) {
                if (!tile.isPinned()) continue;
                if (PdfDownloadKey::ebookIdOf(tile.key)) parts.ebooks.append(tile);
                else parts.pdfs.append(tile);
            }
            return parts;
        });
    }

    const QHash<QString, RevisionTag> &tags(const QList<RevisionTag> &stored)
    {
        remember();
        return m_tags.of(stored, [](const QList<RevisionTag> &tags) {
            QHash<QString, RevisionTag> byKey;
            byKey.reserve(tags.size());
            for (const RevisionTag &tag : tags) byKey.insert(tag.downloadKey, tag);
            return byKey;
        });
    }

private:
    void remember()
    {
        if (!m_clearing.isActive())
            m_clearing = SignOutRegistry::instance().addCache(QStringLiteral("downloads merged for the hub"), [this] {
                m_videos.forget();
                m_pdfs.forget();
                m_tags.forget();
            });
    }

    LastMade<QList<HlsDownloadAndStorageData::CourseTiles>, QList<HlsDownloadTaskTileData>> m_videos;
    LastMade<QList<PdfDownloadTileData>, PdfParts> m_pdfs;
    LastMade<QList<RevisionTag>, QHash<QString, RevisionTag>> m_tags;
    SignOutRegistry::Registration m_clearing;
};
} // namespace

DownloadsSnapshot DownloadsSnapshot::build(const HlsDownloadAndStorageData &videos,
                                           const PdfDownloadAndStorageData &pdfs, const QList<RevisionTag> &tags)
{
    SnapshotParts &parts = SnapshotParts::instance();
    DownloadsSnapshot snapshot;
    const double freeMb = pdfs.freeMb > 0 ? pdfs.freeMb : videos.totalDiskMb - videos.usedOnDiskMb;
    const double totalMb = videos.totalDiskMb > 0 ? videos.totalDiskMb : pdfs.totalMb;
    snapshot.videos = parts.videos(videos.tasksByCourse);
    const PdfParts &kept = parts.pdfs(pdfs.tiles);
    snapshot.pdfs = kept.pdfs;
    snapshot.ebooks = kept.ebooks;
    snapshot.tags = parts.tags(tags);
    snapshot.storage.usedBytes = pdfs.pinnedBytes + mbToBytes(videos.usedByAppMb);
    snapshot.storage.freeBytes = std::max<qint64>(0, mbToBytes(freeMb));
    snapshot.storage.totalBytes = mbToBytes(totalMb);
    return snapshot;
}

struct DownloadsRepository::Sources {
    bool watching = false;
    std::optional<HlsDownloadAndStorageData> videos;
    std::optional<PdfDownloadAndStorageData> pdfs;
    std::optional<QList<RevisionTag>> tags;
    std::optional<quint64> tagListener;
};

DownloadsRepository::DownloadsRepository()
    : m_cache(std::make_unique<LocalCache>(ObjectBoxService::instance())), m_sources(std::make_unique<Sources>())
{
}

DownloadsRepository::~DownloadsRepository()
{
    if (m_sources->tagListener) RevisionTagFeed::instance().unfollow(*m_sources->tagListener);
}

QCoro::Task<std::unique_ptr<DownloadsRepository>> DownloadsRepository::open()
{
    co_await ObjectBoxService::init();
    co_return std::unique_ptr<DownloadsRepository>(new DownloadsRepository());
}

void DownloadsRepository::watch()
{
    if (m_sources->watching) return;
    m_sources->watching = true;
    HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
    const auto takeVideos = [this] {
        m_sources->videos = HlsVideoDownloadManager::instance().downloadData();
        rebuild();
    };
    connect(&videos, &HlsVideoDownloadManager::downloadDataChanged, this, takeVideos);
    m_sources->videos = videos.downloadData();
    PdfDownloadManager::instance().downloadDataStream()->listen(this, [this](const PdfDownloadAndStorageData &data) {
        m_sources->pdfs = data;
        rebuild();
    });
    RevisionTagFeed &feed = RevisionTagFeed::instance();
    m_sources->tagListener = feed.follow([this] {
        m_sources->tags = RevisionTagFeed::instance().tags();
        rebuild();
    });
    m_sources->tags = feed.tags();
    rebuild();
}

void DownloadsRepository::rebuild()
{
    if (!m_sources->videos || !m_sources->pdfs || !m_sources->tags) return;
    DownloadsSnapshot next = DownloadsSnapshot::build(*m_sources->videos, *m_sources->pdfs, *m_sources->tags);
    if (m_snapshot && *m_snapshot == next) return;
    m_snapshot = std::move(next);
    emit snapshotChanged();
}

QCoro::Task<> DownloadsRepository::refresh() { return HlsVideoDownloadManager::instance().getLatestDownloadList(); }

QCoro::Task<> DownloadsRepository::deleteVideos(QList<HlsDownloadTaskTileData> tiles)
{
    // The downloads' answers come from their own thread: the manager may be
    // dropped (a test starting afresh) before they are in.
    const QPointer<HlsVideoDownloadManager> manager = &HlsVideoDownloadManager::instance();
    const auto deleted = co_await settle(this, manager->deleteDownloads(tiles));
    // A video the manager still lists was not deleted, whatever it said,
    // and its tag stays with it; without the manager nothing is known gone.
    QStringList gone;
    if (manager)
        for (const HlsDownloadTaskTileData &tile : tiles)
            if (!manager->taskFor(tile.contentId)) gone.append(tile.contentId);
    removeTags(deleted.ownerGone ? nullptr : this, gone);
    if (deleted.failure) std::rethrow_exception(deleted.failure);
}

QCoro::Task<> DownloadsRepository::deletePdfs(QStringList keys)
{
    const auto deleted = co_await settle(this, PdfDownloadManager::instance().deleteDownloads(keys));
    if (deleted.failure) std::rethrow_exception(deleted.failure);
    removeTags(deleted.ownerGone ? nullptr : this, keys);
}

void DownloadsRepository::removeTags(DownloadsRepository *self, const QStringList &keys)
{
    if (keys.isEmpty()) return;
    // The student may leave the hub while the managers delete: the tags of
    // what went still go, or a download of the same item later would come
    // back already filed under exams.
    LocalCache(ObjectBoxService::instance()).removeRevisionTags(keys);
    if (self)
        for (const QString &key : keys) emit self->tagsChanged(key);
}

QCoro::Task<> DownloadsRepository::retryVideo(QString contentId)
{
    return HlsVideoDownloadManager::instance().retryDownload(contentId);
}

QCoro::Task<> DownloadsRepository::resumeVideo(QString contentId)
{
    return HlsVideoDownloadManager::instance().resumeDownload(contentId);
}

QCoro::Task<> DownloadsRepository::pauseVideo(QString contentId)
{
    return HlsVideoDownloadManager::instance().pauseDownload(contentId);
}

QCoro::Task<std::optional<QString>> DownloadsRepository::retryPdf(QString key)
{
    return retrySavedPdf(key, PdfDownloadManager::instance());
}

void DownloadsRepository::cancelPdf(const QString &key) { PdfDownloadManager::instance().cancelDownload(key); }

namespace {
QCoro::Task<QString> mintPdfUrl(QString key, const PdfDownloadManager &manager)
{
    // A saved e-book is minted by the library; the retry belongs to no page.
    if (const std::optional<QString> ebookId = PdfDownloadKey::ebookIdOf(key)) {
        const std::optional<LibraryAccess> access =
            co_await BooksRepository::getInstance().getEbookAccess(*ebookId, ApiReadScope::unscoped);
        co_return access ? access->url : QString();
    }
    const std::optional<PdfAccessSource> source = manager.accessSourceOf(key);
    if (!source) co_return QString();
    switch (source->kind) {
    case PdfAccessKind::classPdf:
        co_return (co_await CourseRepository::getInstance().getClassPdfAccessUrl(source->ownerId, source->pdfId)).url;
    case PdfAccessKind::coursePdf:
        co_return (co_await CourseRepository::getInstance().getCoursePdfAccessUrl(source->ownerId, source->pdfId)).url;
    case PdfAccessKind::batchPdf:
        co_return (co_await PracticeBatchRepository::getInstance().getPdfAccessUrl(source->ownerId, source->pdfId))
            .url;
    }
    co_return QString();
}
} // namespace

QCoro::Task<std::optional<QString>> DownloadsRepository::retrySavedPdf(QString key, PdfDownloadManager &manager)
{
    QString url;
    std::optional<QString> refusal;
    try {
        url = co_await mintPdfUrl(key, manager);
    } catch (const ApiStatusException &failure) {
        if (failure.statusCode() == 404) refusal = QStringLiteral("This PDF is no longer available");
        else if (failure.statusCode() == 403) refusal = QStringLiteral("You no longer have access to this PDF");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("DownloadsRepository: minting a PDF URL failed"),
                                 std::current_exception());
    }
    if (refusal) {
        co_await manager.failDownload(key, *refusal);
        co_return refusal;
    }
    if (co_await manager.retryDownload(key, url)) co_return std::nullopt;
    co_return QStringLiteral("Open the PDF again to download it");
}

void DownloadsRepository::tag(const QString &downloadKey, const QList<RevisionExam> &exams, RevisionKind kind,
                              const QString &title)
{
    if (exams.isEmpty()) {
        untag(downloadKey);
        return;
    }
    m_cache->putRevisionTag(
        RevisionTag{downloadKey, kind, title, exams, Clock::system().now().toMSecsSinceEpoch()});
    emit tagsChanged(downloadKey);
}

void DownloadsRepository::untag(const QString &downloadKey)
{
    m_cache->removeRevisionTags({downloadKey});
    emit tagsChanged(downloadKey);
}

bool DownloadsRepository::holds(const QString &downloadKey, RevisionKind kind)
{
    if (kind == RevisionKind::video) return HlsVideoDownloadManager::instance().taskFor(downloadKey).has_value();
    const std::optional<PdfDownloadAndStorageData> &pdfs = PdfDownloadManager::instance().downloadDataStream()->value();
    if (!pdfs) return false;
    return std::any_of(pdfs->tiles.begin(), pdfs->tiles.end(), [&](const PdfDownloadTileData &tile) {
        return tile.key == downloadKey && tile.isPinned();
    });
}

std::optional<RevisionTag> DownloadsRepository::tagFor(const QString &downloadKey) const
{
    return m_cache->getRevisionTag(downloadKey);
}

QCoro::Task<> DownloadsRepository::clearRevisionTags()
{
    try {
        ObjectBoxService *service = co_await ObjectBoxService::init();
        LocalCache(*service).clearRevisionTags();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("DownloadsRepository could not clear revision tags"),
                                 std::current_exception());
    }
}

QCoro::Task<QList<MainCategoryItem>> DownloadsRepository::getExamCategories()
{
    co_return co_await OnboardingRepository::getInstance().getExamMainCategories();
}

QList<CategoryItem> DownloadsRepository::currentExams() { return UserDataHelper::getInstance().currentExams(); }

#include "moc_downloads_repository.cpp"
