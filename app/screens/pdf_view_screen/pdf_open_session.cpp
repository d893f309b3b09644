/*
 * Carries one PDF from a request to a local file or a failure, and keeps the offline action in
 * step with it. start() leads to openRemote() or openSaved(); both retain a key, attach to it
 * through setDownloadKey() and leave the result to land(), which emits openChanged. Saved records
 * and live progress arrive on their own path and meet in refreshOfflineAction(). close() may run
 * while an open is waiting, so the opens test m_closed again before they touch the session's
 * state.
 */
#include "screens/pdf_view_screen/pdf_open_session.h"

#include "core/async/owned_task.h"
#include "core/download/file_download_progress.h"
#include "utils/brand/brand_settings.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QFileInfo>
#include <memory>
#include <QTimer>

namespace {

QString orNone(const std::optional<QString> &text) { return text ? *text : QStringLiteral("none"); }

} // namespace

std::optional<PdfAccessSource> PdfOpenSession::accessSourceFrom(const QVariant &value)
{
    // A shared pointer may be held but null, which gives none instead of a dereference.
    if (value.canConvert<std::shared_ptr<const PdfAccessSource>>()) {
        const auto source = value.value<std::shared_ptr<const PdfAccessSource>>();
        return source ? std::optional<PdfAccessSource>(*source) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) return PdfAccessSource::decode(value.toString());
    return std::nullopt;
}

PdfOpenSession::PdfOpenSession(QString logName, bool measureFile, QObject *parent)
    : QObject(parent), m_logName(std::move(logName)), m_measureFile(measureFile)
{
}

PdfOpenSession::~PdfOpenSession()
{
    close();
}

void PdfOpenSession::close()
{
    // The destructor calls this too, so after an explicit close the key is not released a second
    // time.
    if (m_closed) return;
    m_closed = true;
    if (m_retainedKey) PdfDownloadManager::instance().releaseOpen(*m_retainedKey);
    m_retainedKey.reset();
}

QString PdfOpenSession::body() const
{
    // The file is tested first because a new open clears m_failure but not m_file: a file already
    // shown stays up until land() replaces it.
    if (m_file) return QStringLiteral("file");
    if (m_failure) return QStringLiteral("failure");
    if (!m_downloadKey) return QStringLiteral("spinner");
    return QStringLiteral("progress");
}

bool PdfOpenSession::canRetry() const
{
    // Mirrors the two branches of retry(); keep them in step, or the button would show with
    // nothing to do.
    return m_remoteAddress || (m_request.savedDownloadKey && !m_request.savedDownloadKey->isEmpty());
}

void PdfOpenSession::start()
{
    // A second call would listen to the stream twice and queue a second open.
    if (m_started || m_closed) return;
    m_started = true;
    PdfDownloadManager::instance().downloadDataStream()->listen(
        this, [this](const PdfDownloadAndStorageData &data) { followRecords(data); });
    // After the owner is set up, and only while it is still there.
    QTimer::singleShot(0, this, [this] {
        // The timer is dropped when the session is destroyed, but close() alone leaves it pending,
        // hence this test.
        if (m_closed) return;
        if (m_request.savedDownloadKey && !m_request.savedDownloadKey->isEmpty()) openSaved(*m_request.savedDownloadKey);
        else openRemote(m_request.sourceUrl);
    });
}

void PdfOpenSession::retry()
{
    if (m_closed) return;
    // m_remoteAddress is set only once openRemote() has its key, so a session opened from a saved
    // download takes the second branch.
    if (m_remoteAddress) openRemote(*m_remoteAddress);
    else if (m_request.savedDownloadKey && !m_request.savedDownloadKey->isEmpty()) openSaved(*m_request.savedDownloadKey);
}

void PdfOpenSession::retain(const QString &key)
{
    // A retry comes back with the same key. Retaining it again would leave one hold too many,
    // since close() releases once.
    if (m_retainedKey == key) return;
    if (m_retainedKey) PdfDownloadManager::instance().releaseOpen(*m_retainedKey);
    PdfDownloadManager::instance().retainOpen(key);
    m_retainedKey = key;
}

void PdfOpenSession::setDownloadKey(const QString &key)
{
    m_downloadKey = key;
    // Without this, a retry that gets the same progress object would connect twice and refresh
    // twice per change.
    if (m_progress) disconnect(m_progress, nullptr, this, nullptr);
    m_progress = PdfDownloadManager::instance().progressFor(key);
    if (m_progress) connect(m_progress, &FileDownloadProgressValue::changed, this, &PdfOpenSession::refreshOfflineAction);
    // Records already published are searched at once for the new key; otherwise the record fields
    // would describe the previous key until the next publication.
    const PdfDownloadDataStream *stream = PdfDownloadManager::instance().downloadDataStream();
    if (stream && stream->value()) followRecords(*stream->value());
    else refreshOfflineAction();
}

QCoro::Task<> PdfOpenSession::openRemote(QString address)
{
    if (m_closed) co_return;
    // A copy in the coroutine's frame, so setRequest() or the end of the session cannot change the
    // arguments during the waits.
    const Request request = m_request;
    // The reader may close while the PDF downloads: nothing of the session is
    // read after that, not even its name for the log.
    const QString logName = m_logName;
    const auto keyed = co_await settle(
        this, PdfDownloadManager::instance().keyFor(request.pdfId.value_or(QString()), request.sourceUrl, address));
    if (!keyed.succeeded() || m_closed) co_return;
    const QString key = *keyed.value;
    // The key is held before the download is asked for, and openChanged goes out before the wait
    // so that the view shows progress meanwhile.
    retain(key);
    m_remoteAddress = address;
    m_failure.reset();
    setDownloadKey(key);
    emit openChanged();

    const auto opened = co_await settle(
        this, PdfDownloadManager::instance().openForViewing(request.accessSource, request.courseLabel, request.pdfId,
                                                            request.allowSaving, request.sourceUrl, address,
                                                            request.title));
    if (opened.failure) co_return;
    const PdfOpenResult &result = *opened.value;
    // ownerGone comes first: when it is true, m_closed belongs to a destroyed object and must not
    // be read.
    const bool mounted = !opened.ownerGone && !m_closed;
    LoggingManager::logDebug(logName + QStringLiteral(" open result file=") + orNone(result.file)
                             + QStringLiteral(" failure=") + orNone(result.failure) + QStringLiteral(" mounted=")
                             + (mounted ? QStringLiteral("true") : QStringLiteral("false")));
    if (!mounted) co_return;
    land(result.file, result.failure);
}

QCoro::Task<> PdfOpenSession::openSaved(QString key)
{
    if (m_closed) co_return;
    retain(key);
    m_failure.reset();
    setDownloadKey(key);
    emit openChanged();
    const auto opened = co_await settle(this, PdfDownloadManager::instance().openSaved(key));
    if (!opened.succeeded()) co_return;
    const PdfOpenResult &result = *opened.value;
    LoggingManager::logDebug(m_logName + QStringLiteral(" openSaved file=") + orNone(result.file)
                             + QStringLiteral(" failure=") + orNone(result.failure));
    if (m_closed) co_return;
    land(result.file, result.failure);
}

void PdfOpenSession::land(const std::optional<QString> &file, const std::optional<QString> &failure)
{
    m_file = file;
    m_failure = failure;
    // Cleared first, so a failure, or a path that is not a file, leaves no length from the
    // previous open.
    m_fileSize.reset();
    if (m_measureFile && file) {
        const QFileInfo info(*file);
        if (info.isFile()) m_fileSize = info.size();
    }
    emit openChanged();
}

void PdfOpenSession::openInBrowser()
{
    if (!m_remoteAddress) return;
    // The lambda captures nothing and takes the address by value. The coroutine outlives this
    // function and the temporary lambda, so a capture would dangle.
    [](QString address) -> QCoro::Task<> {
        try {
            co_await BrandUtils::openURL(address);
        } catch (...) {
            // The failure names the address, which may be signed: not logged.
            LoggingManager::logWarning(QStringLiteral("PdfOpenSession could not open the PDF in the browser"));
        }
    }(*m_remoteAddress);
}

void PdfOpenSession::followRecords(const PdfDownloadAndStorageData &data)
{
    // These defaults stand when no tile has the key, so a record that disappears turns the action
    // back to "save".
    std::optional<PdfDownloadStatus> status;
    bool kept = false;
    double progress = 0;
    if (m_downloadKey) {
        for (const PdfDownloadTileData &tile : data.tiles) {
            if (tile.key != *m_downloadKey) continue;
            status = tile.status;
            kept = tile.isPinned();
            progress = tile.progress();
            break;
        }
    }
    m_recordStatus = status;
    m_recordKept = kept;
    m_recordProgress = progress;
    refreshOfflineAction();
}

void PdfOpenSession::refreshOfflineAction()
{
    QString action;
    double fraction = 0;
    const bool running = m_recordStatus
                         && (*m_recordStatus == PdfDownloadStatus::downloading || *m_recordStatus == PdfDownloadStatus::queued);
    if (!m_downloadKey) {
        action = QStringLiteral("disabled");
    } else if (m_recordStatus && m_recordKept) {
        action = QStringLiteral("kept");
    } else if (running) {
        action = QStringLiteral("progress");
        // The live fraction wins over the published one: with 0.4 live and 0.3 in the record, 0.4
        // is shown. m_progress becomes null if its object is destroyed.
        fraction = m_progress && m_progress->hasFraction() ? m_progress->fractionOrZero() : m_recordProgress;
    } else {
        action = QStringLiteral("save");
    }
    if (action == m_offlineAction && fraction == m_offlineProgress) return;
    m_offlineAction = action;
    m_offlineProgress = fraction;
    emit offlineChanged();
}

void PdfOpenSession::offlineActionPressed()
{
    if (!m_downloadKey || m_closed) return;
    // Nothing is removed here. The receiver of removeRequested decides, and removeFromDownloads()
    // does the work.
    if (m_offlineAction == QLatin1String("kept")) emit removeRequested();
    else pin(*m_downloadKey);
}

QCoro::Task<> PdfOpenSession::pin(QString key)
{
    const auto pinning = co_await settle(this, PdfDownloadManager::instance().pin(key, m_request.courseLabel, m_request.uploadedAt));
    if (pinning.ownerGone || m_closed) co_return;
    // The value is read only after success; a false value and a failed call give the same message.
    const bool ok = pinning.succeeded() && *pinning.value;
    ToastUtils::showToast(ok ? QStringLiteral("Saved to Downloads") : QStringLiteral("Could not save this PDF"));
    if (ok) emit pinned(key);
}

void PdfOpenSession::removeFromDownloads()
{
    if (m_downloadKey) unpin(*m_downloadKey);
}

QCoro::Task<> PdfOpenSession::unpin(QString key)
{
    // No member is read after this wait, so it needs no check that the session still exists.
    co_await PdfDownloadManager::instance().unpin(key);
}

#include "moc_pdf_open_session.cpp"
