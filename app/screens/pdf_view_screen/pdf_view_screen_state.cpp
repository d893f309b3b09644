/*
 * Backs the PDF reader screen: route arguments go in, and a started session, a save-to-device flow
 * and the layout around the viewer come out. The setters only store values and emit
 * argumentsChanged; start() then hands a snapshot of them to the session. Saving is a coroutine
 * that pauses at exportPlaceRequested and resumes through exportPlaceChosen(). Controller movement
 * drives the app bar and margins, while size changes reported by the guard drive the refit after a
 * rotation. Delayed work checks m_closed before acting, because timers and downloads can finish
 * after close().
 */
#include "screens/pdf_view_screen/pdf_view_screen_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/private_files/private_files.h"
#include "utils/toast/toast_utils.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace {

// Undefined and null from the route both become nullopt, which the code here reads as "argument
// not given".
std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

} // namespace

PdfViewScreenState::PdfViewScreenState(QObject *parent)
    : QObject(parent),
      m_guard(new PdfViewerMemoryGuard(
          [this](QSizeF size, std::optional<QSizeF> previous, PdfViewerController *controller) {
              // Runs when the guard reports a new view size; fitWidthOnRotation() itself decides
              // whether the change was a rotation.
              fitWidthOnRotation(size, previous, controller);
          },
          this)),
      m_session(new PdfOpenSession(QStringLiteral("pdf_view_screen"), false, this))
{
}

PdfViewScreenState::~PdfViewScreenState()
{
    // The destructor body runs before QObject deletes its children, so close() can still use them.
    // If the screen has already called close(), this call returns at once.
    close();
}

void PdfViewScreenState::close()
{
    if (m_closed) return;
    m_closed = true;
    // Drops every connection from the controller to this object, so no movement reaches
    // onViewerMoved() after closing.
    disconnect(m_guard->controller(), nullptr, this, nullptr);
    m_session->close();
}

// ---- arguments ----------------------------------------------------------

void PdfViewScreenState::setTitle(const QVariant &value)
{
    m_title = optionalText(value);
    emit argumentsChanged();
}

void PdfViewScreenState::setPracticeBatchPdfId(const QVariant &value)
{
    m_practiceBatchPdfId = optionalText(value);
    emit argumentsChanged();
}

void PdfViewScreenState::setSavedDownloadKey(const QVariant &value)
{
    m_savedDownloadKey = optionalText(value);
    emit argumentsChanged();
}

void PdfViewScreenState::setPdfId(const QVariant &value)
{
    m_pdfId = optionalText(value);
    emit argumentsChanged();
}

void PdfViewScreenState::setAccessSourceValue(const QVariant &value)
{
    m_accessSourceValue = value;
    // The raw variant is kept for the property getter, while the parsed form feeds the rating
    // target, the session request and the download manager.
    m_accessSource = PdfOpenSession::accessSourceFrom(value);
    emit argumentsChanged();
}

void PdfViewScreenState::setUploadedAt(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) m_uploadedAt.reset();
    else m_uploadedAt = value.toDateTime();
    emit argumentsChanged();
}

QString PdfViewScreenState::displayTitle() const
{
    return m_title ? *m_title : QStringLiteral("PDF");
}

std::optional<pdf_view::FeedbackTarget> PdfViewScreenState::feedbackTarget() const
{
    // The rating getters below all derive from this one call, so they agree with each other.
    // Without a target, or without a parent for the parent getters, they return empty strings.
    return pdf_view::feedbackTarget(m_pdfId, m_savedDownloadKey, m_accessSource);
}

QString PdfViewScreenState::ratingKind() const
{
    const auto target = feedbackTarget();
    return target ? FeedbackKinds::apiName(target->kind) : QString();
}

QString PdfViewScreenState::ratingId() const
{
    const auto target = feedbackTarget();
    return target ? target->id : QString();
}

QString PdfViewScreenState::ratingParentKind() const
{
    const auto target = feedbackTarget();
    return target && target->parent ? FeedbackKinds::apiName(target->parent->kind) : QString();
}

QString PdfViewScreenState::ratingParentId() const
{
    const auto target = feedbackTarget();
    return target && target->parent ? target->parent->id : QString();
}

QString PdfViewScreenState::ratingTooltip() const
{
    const auto target = feedbackTarget();
    return target ? QStringLiteral("Rate this ") + FeedbackKinds::noun(target->kind) : QString();
}

QUrl PdfViewScreenState::saveFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

QString PdfViewScreenState::exportFileName() const
{
    // Passes m_title rather than displayTitle(), so the "PDF" fallback shown in the bar is not fed
    // into the file name from here.
    return pdf_view::exportFileName(FormattingUtils::parseHtmlString(m_title), m_session->remoteAddress());
}

// ---- opening ------------------------------------------------------------

PdfOpenSession::Request PdfViewScreenState::request() const
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of Request.
    return PdfOpenSession::Request{m_pdfUrl,        stablePdfId(), m_accessSource, m_courseLabel,
                                   m_allowOfflineDownload, displayTitle(), m_uploadedAt, m_savedDownloadKey};
}

void PdfViewScreenState::start()
{
    // m_started is never cleared, so an object opens its PDF at most once, and not at all after
    // close().
    if (m_started || m_closed) return;
    m_started = true;
    AppEvents::noteStudyActivity();
    // Signed addresses lose their signature in the log.
    LoggingManager::logDebug(QStringLiteral("pdf_view_screen pdfUrl=") + CrashScrubber::scrub(m_pdfUrl));
    connect(m_guard->controller(), &PdfViewerController::changed, this, &PdfViewScreenState::onViewerMoved);
    // The session gets its request before it starts. Arguments changed later are not passed on to
    // it from here.
    m_session->setRequest(request());
    m_session->start();
}

// ---- save to device -----------------------------------------------------

void PdfViewScreenState::saveToDevice()
{
    if (m_savingToDevice || m_closed) return;
    // Set before the coroutine runs, so a second tap is refused. On the normal path it stays set
    // while the save dialog is open, and the screen must therefore answer even a cancelled dialog
    // through exportPlaceChosen().
    m_savingToDevice = true;
    emit savingChanged();
    runSaveToDevice();
}

QCoro::Task<> PdfViewScreenState::runSaveToDevice()
{
    std::optional<QString> key = m_session->downloadKey();
    // With no local file yet but a known remote address, the PDF is fetched first and its key
    // replaces the session's. Otherwise the session's own key is used as it is.
    if (!m_session->file() && m_session->remoteAddress()) {
        ToastUtils::showToast(QStringLiteral("Preparing file…"));
        const QString address = *m_session->remoteAddress();
        const auto opened = co_await settle(
            this, PdfDownloadManager::instance().openForViewing(m_accessSource, m_courseLabel, stablePdfId(),
                                                                m_allowOfflineDownload, m_pdfUrl, address, displayTitle()));
        // The object may have been destroyed during the wait, so this test must come before any
        // member is touched.
        if (opened.ownerGone) co_return;
        // A failed open clears the key, which skips the export and ends at the "File not saved"
        // branch below.
        key = opened.succeeded() && opened.value->ok() ? std::optional<QString>(opened.value->key) : std::nullopt;
    }
    if (m_closed) co_return;
    const QString name = exportFileName();
    std::optional<QString> path;
    if (key) {
        const auto exported = co_await settle(this, PdfDownloadManager::instance().prepareExport(*key, name));
        if (exported.ownerGone) co_return;
        if (exported.succeeded()) path = *exported.value;
    }
    if (!path) {
        m_savingToDevice = false;
        emit savingChanged();
        if (!m_closed) ToastUtils::showToast(QStringLiteral("File not saved"));
        co_return;
    }
    if (m_closed) {
        // The screen closed while the copy was being prepared, so no dialog will claim it and it
        // is discarded here.
        PdfDownloadManager::instance().discardExport(*path);
        co_return;
    }
    // Stored before the signal, because a directly connected handler may call exportPlaceChosen()
    // before emit returns.
    m_pendingExport = path;
    emit exportPlaceRequested(*path, name);
}

void PdfViewScreenState::exportPlaceChosen(const QUrl &place)
{
    // Only the first answer to a request counts. The path is copied out before the reset, so a
    // repeated answer finds nothing pending.
    if (!m_pendingExport) return;
    const QString path = *m_pendingExport;
    m_pendingExport.reset();
    finishExport(path, place);
}

// Both parameters are taken by value, so the coroutine holds its own copies across the co_await.
QCoro::Task<> PdfViewScreenState::finishExport(QString path, QUrl place)
{
    std::optional<QString> savedTo;
    bool failed = false;
    // An empty URL means the dialog was cancelled: nothing is written and failed stays false, so
    // the toast says "File not saved". A URL that is not a local file is passed to the writer as
    // its full text.
    if (place.isValid() && !place.isEmpty()) {
        const QString target = place.isLocalFile() ? place.toLocalFile() : place.toString();
        if (private_files::writeCopy(path, target)) savedTo = target;
        else failed = true;
    }
    if (failed) LoggingManager::logWarning(QStringLiteral("pdf_view_screen could not write the chosen file"));
    // A copy the facility could not write is only logged.
    if (!m_closed && !failed)
        ToastUtils::showToast(savedTo ? QStringLiteral("File saved ") + *savedTo : QStringLiteral("File not saved"));
    // The prepared copy is discarded whether it was written, refused or cancelled. The saving flag
    // is cleared only afterwards, so another export cannot begin while this one is being removed.
    if ((co_await settle(this, PdfDownloadManager::instance().discardExport(path))).ownerGone) co_return;
    m_savingToDevice = false;
    emit savingChanged();
}

// ---- the app bar and the viewer's margins --------------------------------

void PdfViewScreenState::onViewerMoved()
{
    PdfViewerController *controller = m_guard->controller();
    if (m_closed || !controller->isReady()) return;
    syncTopInset();
    // Translation is negated to get a scroll offset that grows downwards: a translationY of -300
    // becomes 300. No value means the bar stays as it is.
    const std::optional<bool> wanted = m_scrollRun.onMoved(-controller->translationY(), controller->currentZoom());
    if (wanted) setAppBarVisible(*wanted);
}

void PdfViewScreenState::setAppBarVisible(bool visible)
{
    if (visible == m_appBarVisible || m_closed) return;
    // A real change of visibility starts a new scroll run, so movement that led to this change
    // does not count towards the next.
    m_scrollRun.reset();
    m_appBarVisible = visible;
    emit appBarVisibleChanged();
}

void PdfViewScreenState::syncTopInset()
{
    PdfViewerController *controller = m_guard->controller();
    const auto wanted = pdf_view::marginsBehindBar(controller->coverScale(), kAppBarHeight, m_bottomInset, m_margins);
    if (!wanted) return;
    // Read before m_margins is overwritten: a top margin of 0 marks the first time room is made
    // for the bar.
    const bool first = m_margins.top == 0;
    // Stored at once although the signal is delayed, so further movement in the meantime is
    // compared with the new margins.
    m_margins = *wanted;
    // Not from inside the controller's own notice: the view lays itself out
    // again for the new margins.
    QTimer::singleShot(0, this, [this, first] {
        if (m_closed) return;
        emit marginsChanged();
        if (!first) return;
        // A second trip through the event loop lets the view take in the new margins before the
        // jump, which lines the current page up below the bar. Page 1 is used when no current page
        // is known.
        QTimer::singleShot(0, this, [this] {
            PdfViewerController *controller = m_guard->controller();
            if (m_closed || !controller->isReady()) return;
            controller->goToPage(controller->currentPage().value_or(1));
        });
    });
}

void PdfViewScreenState::fitWidthOnRotation(QSizeF size, std::optional<QSizeF> previous,
                                            PdfViewerController *controller)
{
    if (!pdf_view::turned(size, previous)) return;
    // Offset and zoom are captured now, before the view settles into its new shape. The view
    // height, document width and cover scale are read after the 200 ms delay, when they describe
    // the rotated view.
    const qreal offset = -controller->translationY();
    const qreal zoomThen = controller->currentZoom();
    QTimer::singleShot(kRotationFitDelayMs, this, [this, offset, zoomThen] {
        // The controller is asked for again instead of keeping the parameter's pointer across the
        // delay.
        PdfViewerController *controller = m_guard->controller();
        if (m_closed || !controller->isReady()) return;
        const auto target = pdf_view::fitWidthTarget(offset, zoomThen, controller->viewSize().height(),
                                                     controller->documentWidth(), controller->coverScale());
        if (target) controller->goToPoint(target->x, target->y, target->zoom);
    });
}

#include "moc_pdf_view_screen_state.cpp"
