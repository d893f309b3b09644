/*
 * Turns the arguments set on the panel into one open request for a PdfOpenSession. The setters
 * only store values and announce them; start() packs what is there at that moment, and close()
 * ends the session, at the latest on destruction. The guard's page count and the session's file
 * size meet in the details line.
 */
#include "screens/video_player/pdf_viewer_panel_state.h"

#include "core/download/file_download_progress.h"
#include "utils/logging/logging_manager.h"

#include <memory>

PdfViewerPanelState::PdfViewerPanelState(QObject *parent)
    : QObject(parent),
      m_guard(new PdfViewerMemoryGuard({}, this)),
      m_session(new PdfOpenSession(QStringLiteral("PdfViewerBottomSheetWidget"), true, this))
{
    connect(m_guard, &PdfViewerMemoryGuard::pageCountChanged, this, &PdfViewerPanelState::detailsChanged);
    connect(m_session, &PdfOpenSession::openChanged, this, &PdfViewerPanelState::detailsChanged);
}

PdfViewerPanelState::~PdfViewerPanelState()
{
    // The session is a child object, deleted later by the QObject base destructor, so it can still
    // be used here.
    close();
}

void PdfViewerPanelState::setPdfId(const QVariant &value)
{
    // A null from QML means no id, which differs from an id that is an empty text.
    if (!value.isValid() || value.isNull()) m_pdfId.reset();
    else m_pdfId = value.toString();
    emit argumentsChanged();
}

void PdfViewerPanelState::setAccessSource(const QVariant &value)
{
    // The value is kept as given for reading back; the decoded form goes into the request.
    m_accessSourceValue = value;
    m_accessSource = PdfOpenSession::accessSourceFrom(value);
    emit argumentsChanged();
}

void PdfViewerPanelState::setUploadedAt(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) m_uploadedAt.reset();
    else m_uploadedAt = value.toDateTime();
    emit argumentsChanged();
}

QString PdfViewerPanelState::detailsLine(std::optional<int> pages, std::optional<qint64> bytes)
{
    QStringList parts;
    if (pages) parts << (*pages == 1 ? QStringLiteral("1 page") : QString::number(*pages) + QStringLiteral(" pages"));
    if (bytes) parts << FileDownloadProgress::formatBytes(*bytes);
    return parts.join(QStringLiteral(" · "));
}

QString PdfViewerPanelState::details() const
{
    const QVariant size = m_session->fileSizeValue();
    // An invalid size means unknown and is left out of the line.
    return detailsLine(m_guard->pageCount(), size.isValid() ? std::optional<qint64>(size.toLongLong()) : std::nullopt);
}

void PdfViewerPanelState::start()
{
    // The flag is never cleared, so arguments changed after the first call do not reach the
    // session.
    if (m_started) return;
    m_started = true;
    // Signed addresses lose their signature in the log.
    LoggingManager::logDebug(QStringLiteral("PdfViewerBottomSheetWidget pdfUrl=") + CrashScrubber::scrub(m_pdfUrl));
    // Offline download is always allowed here, so every PDF opened in the
    // panel has a download record.
    m_session->setRequest(PdfOpenSession::Request{m_pdfUrl, m_pdfId, m_accessSource, m_courseLabel, true, m_title,
                                                  m_uploadedAt, std::nullopt});
    m_session->start();
}

void PdfViewerPanelState::close()
{
    m_session->close();
}

#include "moc_pdf_viewer_panel_state.cpp"
