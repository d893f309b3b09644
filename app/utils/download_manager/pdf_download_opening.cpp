// The reading side of the PDF download manager: finding a PDF's download,
// opening it through a reading copy (downloading it first when needed), the
// readers' hold on a key, and the copies for saving elsewhere.

#include "utils/download_manager/pdf_download_manager.h"

#include "utils/download_manager/pdf_download_manager_p.h"
#include "utils/logging/logging_manager.h"

#include <QFile>

// Tries three ways in turn and returns a copy of the first hit: the key built from all three
// values, then the link the record was saved with, then the key of a record filed under the
// resolved link. An exact key therefore wins over a mere link match, and no match gives nullopt.
std::optional<PdfDownloadTileData> PdfDownloadManager::State::findSaved(const QString &pdfId, const QString &sourceUrl,
                                                                        const QString &resolvedUrl) const
{
    if (auto it = saved.find(PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl)); it != saved.end()) return it->second;
    // A PDF saved before its id was known is found by its link.
    if (!sourceUrl.isEmpty())
        for (const auto &[key, tile] : saved)
            if (!tile.url.isEmpty() && tile.url == sourceUrl) return tile;
    // This compares keys, not stored resolved links: it hits a record filed as "url:" plus the
    // normalised link, and passes over one that has the same resolvedUrl under another key.
    if (!resolvedUrl.isEmpty()) {
        const QString byLink = QStringLiteral("url:") + PdfDownloadKey::normaliseUrl(resolvedUrl);
        if (auto it = saved.find(byLink); it != saved.end()) return it->second;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<PdfDownloadTileData>> PdfDownloadManager::find(QString pdfId, QString sourceUrl,
                                                                         QString resolvedUrl)
{
    // The local pointer keeps the state alive across the waits, even if the manager that started
    // this coroutine is destroyed meanwhile.
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    // Adoption has to come before the lookup, because a record rebuilt from a kept file gets this
    // key only here.
    self->adoptRecovered(PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl), sourceUrl);
    co_return self->findSaved(pdfId, sourceUrl, resolvedUrl);
}

// Gives the key that openForViewing will work with, so a reader can hold it and follow its
// progress beforehand. For a PDF filed under an older link key, that is the record's key and not
// the one computed from the id.
QCoro::Task<QString> PdfDownloadManager::keyFor(QString pdfId, QString sourceUrl, QString resolvedUrl)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    // A rebuilt record is not taken here: its key would be this one anyway,
    // and the opening that follows knows more of the PDF to give it.
    const std::optional<PdfDownloadTileData> found = self->findSaved(pdfId, sourceUrl, resolvedUrl);
    co_return found ? found->key : PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl);
}

// Has three outcomes that callers tell apart: a path to show, nullopt when the stored file is
// absent or unusable (the record can then be forgotten or fetched again), and a PdfVaultException
// when the copy could not be made although the stored file may be fine.
QCoro::Task<std::optional<QString>> PdfDownloadManager::State::viewFor(PdfDownloadTileData tile)
{
    std::shared_ptr<State> self = shared_from_this(); // the copy is made on a worker thread
    // Only format 1 can be opened through the vault. A view-only tile starts with format 0, so it
    // gets no copy until its format has changed.
    if (tile.absolutePath.isEmpty() || tile.storageFormat != 1) co_return std::nullopt;
    // An open copy is reused before the stored file is looked at, so a second reader shares it
    // even if the stored file has gone since. An entry whose copy no longer exists is dropped and
    // a new copy is made.
    if (viewCopies.contains(tile.key)) {
        const QString open = viewCopies.value(tile.key);
        if (QFileInfo::exists(open)) co_return open;
        viewCopies.remove(tile.key);
    }
    if (!fileMatchesRecord(tile)) co_return std::nullopt;
    // Throws rather than returning nullopt: with no vault folders the file cannot be judged, and
    // nullopt would make callers treat the download as vanished.
    if (!roots) throw PdfVaultException(PdfVaultError::unknown, QStringLiteral("UNAVAILABLE"), pdf_texts::unavailable);
    std::optional<PdfVaultView> view;
    try {
        auto opening = PdfVaultChannel::openView(tile.absolutePath);
        view = co_await opening;
    } catch (const PdfVaultException &e) {
        // Only a corrupt file is deleted and reported as nullopt. Any other error is passed on
        // with the stored file left in place, so a passing failure does not cost the user the
        // download.
        if (e.error() != PdfVaultError::corrupt) throw;
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager unreadable copy of %1 (%2)").arg(tile.key, e.code()));
        deleteQuietly(tile.absolutePath);
        co_return std::nullopt;
    }
    // Another reader of the key may have got its copy while this one was made:
    // one copy per key, so both close it together.
    if (const QString other = viewCopies.value(tile.key); !other.isEmpty() && QFileInfo::exists(other)) {
        // The surplus copy never enters viewCopies, so no later closeView would find it; it has to
        // go now, by plain deletion if the vault cannot close it.
        auto closing = PdfVaultChannel::closeView(view->path);
        try {
            co_await closing;
        } catch (...) {
            deleteQuietly(view->path);
        }
        co_return other;
    }
    // This only logs; the copy is still recorded and returned. It stays in viewCopies until
    // closeView takes it, which is why a reader should call retainOpen before opening and
    // releaseOpen afterwards.
    if (openCounts.value(tile.key) < 1)
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager opened a reading copy of %1 without a retain").arg(tile.key));
    viewCopies.insert(tile.key, view->path);
    co_return view->path;
}

// Used right after a transfer has completed. Both an exception and an absent file become a failed
// result here, without forgetting the record or downloading again, so one open request cannot go
// round in a loop.
QCoro::Task<PdfOpenResult> PdfDownloadManager::State::viewResult(PdfDownloadTileData tile)
{
    std::optional<QString> file;
    try {
        auto viewing = viewFor(tile);
        file = co_await viewing;
    } catch (const PdfVaultException &) {
        co_return PdfOpenResult::failed(tile.key, pdf_texts::couldNotOpen);
    }
    if (!file) co_return PdfOpenResult::failed(tile.key, pdf_texts::couldNotOpen);
    co_return PdfOpenResult::success(tile.key, *file);
}

QCoro::Task<PdfOpenResult> PdfDownloadManager::openForViewing(std::optional<PdfAccessSource> accessSource,
                                                              QString courseLabel, std::optional<QString> pdfId,
                                                              bool allowSaving, QString sourceUrl,
                                                              std::optional<QString> resolvedUrl, QString title)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    // The move into the vault can change a record's path and format, so the record is looked up
    // only after this wait.
    auto migrating = self->awaitMigration();
    co_await migrating;

    const QString id = pdfId.value_or(QString());
    const QString resolved = resolvedUrl.value_or(QString());
    // Only values the caller really has are set, so a blank title or label does not replace what a
    // rebuilt record holds.
    PdfDownloadTileChanges known;
    if (!title.trimmed().isEmpty()) known.title = title;
    if (!courseLabel.isEmpty()) known.courseLabel = courseLabel;
    if (accessSource) known.accessSource = accessSource;
    self->adoptRecovered(PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl), sourceUrl, known);
    std::optional<PdfDownloadTileData> record = self->findSaved(id, sourceUrl, resolved);
    const QString key = record ? record->key : PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl);
    LoggingManager::logDebug(QStringLiteral("PdfDownloadManager open %1 status=%2 path=%3")
                                 .arg(key, record ? pdfDownloadStatusName(record->status) : QStringLiteral("none"),
                                      record ? record->absolutePath : QString()));

    if (!self->roots) co_return PdfOpenResult::failed(key, pdf_texts::unavailable);
    // View-only applies just when nothing is saved. With a saved record the code below uses and,
    // if needed, refreshes that record, even when allowSaving is false.
    if (!record && !allowSaving) {
        auto opening = self->openEphemeral(key, sourceUrl, resolved, title);
        co_return co_await opening;
    }
    if (record && record->isSecuring()) co_return PdfOpenResult::failed(key, pdf_texts::securing);
    if (record && record->status == PdfDownloadStatus::completed) {
        std::optional<QString> file;
        try {
            auto viewing = self->viewFor(*record);
            file = co_await viewing;
        } catch (const PdfVaultException &) {
            co_return PdfOpenResult::failed(key, pdf_texts::couldNotOpen);
        }
        if (file) co_return PdfOpenResult::success(key, *file);
        // The completed record has no usable file. It is forgotten, then looked up afresh because
        // the wait may have changed or removed it; the code below downloads again, from the
        // surviving record or from a new one.
        auto forgetting = self->forgetVanished(*record);
        co_await forgetting;
        const auto again = self->saved.find(key);
        record = again == self->saved.end() ? std::nullopt : std::optional(again->second);
        self->emitUpdatedData();
    }

    PdfDownloadTileData tile;
    if (record) {
        tile = *record;
    } else {
        tile.key = key;
        tile.url = sourceUrl;
        tile.title = title;
        tile.courseLabel = courseLabel;
        tile.status = PdfDownloadStatus::queued;
        tile.storageFormat = 1;
    }
    // Empty arguments leave the record's values alone. Reopening with no title, for example, keeps
    // the stored title, while a fresh resolved link replaces the old one.
    if (!resolved.isEmpty()) tile.resolvedUrl = resolved;
    if (accessSource) tile.accessSource = accessSource;
    if (!title.trimmed().isEmpty()) tile.title = title;
    if (!courseLabel.isEmpty()) tile.courseLabel = courseLabel;
    tile.status = PdfDownloadStatus::downloading;
    tile.failureReason.clear();
    // The record must be in the map before ensureRun, which is given only the key, and whose
    // outcome is read back from the same map.
    self->store(tile);
    self->putMeta(tile);
    self->emitUpdatedData();
    LoggingManager::logDebug(QStringLiteral("PdfDownloadManager downloading ") + key);

    auto running = self->ensureRun(key);
    const bool saved = co_await running;
    // Looked up again because the record can be deleted during the transfer; an iterator or copy
    // from before the wait would not show that.
    const auto after = self->saved.find(key);
    const std::optional<PdfDownloadTileData> now =
        after == self->saved.end() ? std::nullopt : std::optional(after->second);
    LoggingManager::logDebug(QStringLiteral("PdfDownloadManager %1 transfer=%2 status=%3")
                                 .arg(key, saved ? QStringLiteral("true") : QStringLiteral("false"),
                                      now ? pdfDownloadStatusName(now->status) : QStringLiteral("gone")));
    if (saved && now && now->status == PdfDownloadStatus::completed) {
        auto viewing = self->viewResult(*now);
        co_return co_await viewing;
    }
    // A record that ended with "Not enough space" passes that text on; a record deleted meanwhile,
    // or one without a reason, gives "Download failed".
    const QString reason = now && !now->failureReason.isEmpty() ? now->failureReason : pdf_texts::downloadFailed;
    co_return PdfOpenResult::failed(key, reason);
}

// Opens a PDF without a saved record: it reuses a completed view-only download, or else waits for
// a transfer whose tile lives only in viewOnly. No row is written here, and releaseOpen removes
// the tile.
QCoro::Task<PdfOpenResult> PdfDownloadManager::State::openEphemeral(QString key, QString sourceUrl, QString resolvedUrl,
                                                                    QString title)
{
    std::shared_ptr<State> self = shared_from_this();
    if (auto it = viewOnly.find(key); it != viewOnly.end() && it->second.status == PdfDownloadStatus::completed) {
        std::optional<QString> file;
        try {
            auto viewing = viewFor(it->second);
            file = co_await viewing;
        } catch (const PdfVaultException &) {
            co_return PdfOpenResult::failed(key, pdf_texts::couldNotOpen);
        }
        if (file) co_return PdfOpenResult::success(key, *file);
        // The finished file is unusable, so the tile goes and a new transfer starts below.
        viewOnly.erase(key);
    }
    // While a transfer runs for the key its tile is left as it is; a new one would wipe the state
    // that transfer has reached.
    if (!running.contains(key)) {
        PdfDownloadTileData tile;
        tile.key = key;
        tile.url = sourceUrl;
        tile.resolvedUrl = resolvedUrl;
        tile.title = title;
        tile.status = PdfDownloadStatus::downloading;
        tile.storageFormat = 0;
        tile.ephemeral = true;
        viewOnly[key] = tile;
    }
    auto runningTransfer = ensureRun(key);
    const bool fetched = co_await runningTransfer;
    const auto it = viewOnly.find(key);
    if (fetched && it != viewOnly.end() && it->second.status == PdfDownloadStatus::completed) {
        auto viewing = viewResult(it->second);
        co_return co_await viewing;
    }
    // A reader that saves the PDF joined this transfer, which then finished
    // the saved download instead: its file is the one to show.
    if (const auto kept = saved.find(key);
        fetched && kept != saved.end() && kept->second.status == PdfDownloadStatus::completed) {
        // The saved record now stands for the key. Leaving the view-only tile would make
        // releaseOpen treat the PDF as temporary and cancel and delete on its behalf.
        viewOnly.erase(key);
        auto viewing = viewResult(kept->second);
        co_return co_await viewing;
    }
    // The reason is copied out before the tile holding it is erased.
    const QString reason =
        it != viewOnly.end() && !it->second.failureReason.isEmpty() ? it->second.failureReason : pdf_texts::downloadFailed;
    if (it != viewOnly.end()) viewOnly.erase(it);
    co_return PdfOpenResult::failed(key, reason);
}

QCoro::Task<PdfOpenResult> PdfDownloadManager::openSaved(QString key)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    auto migrating = self->awaitMigration();
    co_await migrating;
    const auto it = self->saved.find(key);
    if (it == self->saved.end()) co_return PdfOpenResult::failed(key, pdf_texts::noLongerInDownloads);
    // A copy, since the map entry may change or vanish during the waits below.
    const PdfDownloadTileData tile = it->second;
    if (tile.status == PdfDownloadStatus::completed) {
        if (tile.isSecuring()) co_return PdfOpenResult::failed(key, pdf_texts::securing);
        std::optional<QString> file;
        try {
            auto viewing = self->viewFor(tile);
            file = co_await viewing;
        } catch (const PdfVaultException &) {
            co_return PdfOpenResult::failed(key, pdf_texts::couldNotOpen);
        }
        if (file) co_return PdfOpenResult::success(key, *file);
        // Unlike openForViewing, this stops after forgetting the vanished file and tells the user
        // to download it again.
        auto forgetting = self->forgetVanished(tile);
        co_await forgetting;
        self->emitUpdatedData();
        co_return PdfOpenResult::failed(key, pdf_texts::fileMissingAgain);
    }
    if (tile.status == PdfDownloadStatus::missing) co_return PdfOpenResult::failed(key, pdf_texts::fileMissing);
    co_return PdfOpenResult::failed(key, pdf_texts::stillDownloading);
}

// Counts holds per key from zero: the first reader gets 1, a second gets 2. Each call needs one
// matching releaseOpen.
int PdfDownloadManager::retainOpen(const QString &key)
{
    const int count = d->openCounts.value(key) + 1;
    d->openCounts.insert(key, count);
    return count;
}

QCoro::Task<> PdfDownloadManager::State::closeView(QString key)
{
    if (!viewCopies.contains(key)) co_return;
    // The entry is taken out before the wait, so a reader opening the key meanwhile is not handed
    // a copy that is being closed, and a second close finds nothing to do.
    const QString path = viewCopies.take(key);
    try {
        auto closing = PdfVaultChannel::closeView(path);
        co_await closing;
    } catch (...) {
        deleteQuietly(path);
    }
}

void PdfDownloadManager::releaseOpen(const QString &key)
{
    const std::shared_ptr<State> self = d;
    // With two readers the count goes from 2 to 1 and everything stays; the next release does the
    // cleanup. A key without a count is read as 1, so a release without a retain cleans up too.
    const int count = self->openCounts.value(key, 1);
    if (count >= 2) {
        self->openCounts.insert(key, count - 1);
        return;
    }
    self->openCounts.remove(key);
    // Not awaited, as this method does not wait. A QCoro task starts running at once, so the entry
    // has already left viewCopies here, and dropping the task object does not stop it.
    auto closing = self->closeView(key);
    Q_UNUSED(closing);
    const auto saved = self->saved.find(key);
    const QString current = saved == self->saved.end() ? QString() : saved->second.absolutePath;
    const QSet<QString> deferred = self->deferredDeletions.take(key);
    // These deletions were put off while a reader held the key. A path the saved record uses now
    // is spared, as when the PDF was downloaded again to the same place.
    for (const QString &path : deferred)
        if (path != current) self->deleteQuietly(path);
    if (auto it = self->viewOnly.find(key); it != self->viewOnly.end()) {
        const QString file = it->second.absolutePath;
        self->viewOnly.erase(it);
        self->cancelToken(key, QStringLiteral("viewer closed"));
        self->deleteQuietly(file);
        // Progress is shared by key, so it is kept while a saved record still needs it.
        if (saved == self->saved.end()) self->disposeNotifier(key);
    }
}

// Each failure, including an empty path from the vault, ends as nullopt. Only a completed format 1
// file qualifies, so a download not yet moved into the vault gives none. The caller hands the copy
// to discardExport when done.
QCoro::Task<std::optional<QString>> PdfDownloadManager::prepareExport(QString key, QString displayName)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    const std::optional<PdfDownloadTileData> tile = self->taskFor(key);
    if (!tile || tile->status != PdfDownloadStatus::completed || tile->storageFormat != 1 || tile->absolutePath.isEmpty())
        co_return std::nullopt;
    try {
        auto preparing = PdfVaultChannel::prepareExport(displayName, tile->absolutePath);
        const QString path = co_await preparing;
        co_return path.isEmpty() ? std::nullopt : std::optional(path);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not prepare export for ") + key,
                                 std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> PdfDownloadManager::discardExport(QString path)
{
    if (path.isEmpty()) co_return;
    std::shared_ptr<State> self = d;
    bool failed = false;
    try {
        auto discarding = PdfVaultChannel::discardExport(path);
        co_await discarding;
    } catch (...) {
        failed = true;
    }
    // The fallback deletes only a file lying directly in the export folder: exportTmp/a.pdf goes,
    // while exportTmp/sub/a.pdf or a path elsewhere is left. Without vault folders nothing is
    // deleted here.
    if (failed && self->roots && QFileInfo(path).absolutePath() == self->roots->exportTmp) self->deleteQuietly(path);
}
