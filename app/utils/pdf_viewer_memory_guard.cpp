/*
 * Follows a PDF view's state and decides when its rendered pages are to be invalidated. The view
 * reports to the controller, which signals only real changes, and the guard listens to those
 * signals. Two paths end in releasePageImages: a delayed one after the reader has moved far back
 * from the highest page reached, and an immediate one when the process-wide notifier relays a
 * low-memory warning from D-Bus. The guard also supplies the viewer's settings, limits the preview
 * scale, routes link taps and records the opening of documents.
 */
#include "utils/pdf_viewer_memory_guard.h"

#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cmath>

void PdfViewerController::reportView(bool ready, qreal zoom, qreal translationY, qreal coverScale, qreal documentWidth)
{
    if (m_ready == ready && m_zoom == zoom && m_translationY == translationY && m_coverScale == coverScale
        && m_documentWidth == documentWidth)
        return;
    // All five values are stored before the single signal, so a listener never reads a mix of old
    // and new ones.
    m_ready = ready;
    m_zoom = zoom;
    m_translationY = translationY;
    m_coverScale = coverScale;
    m_documentWidth = documentWidth;
    emit changed();
}

void PdfViewerController::reportViewSize(QSizeF size)
{
    // The flag tells a first report from a repeat, so the first size is announced even if it
    // equals the initial value, with no previous size.
    if (m_hasViewSize && size == m_viewSize) return;
    const std::optional<QSizeF> previous = m_hasViewSize ? std::optional<QSizeF>(m_viewSize) : std::nullopt;
    m_viewSize = size;
    m_hasViewSize = true;
    emit viewSizeChanged(size, previous);
    emit changed();
}

void PdfViewerController::reportPage(int pageNumber)
{
    // Negative numbers are stored as 0, so going from 0 to -1 signals nothing.
    const int page = std::max(pageNumber, 0);
    if (page == m_pageNumber) return;
    m_pageNumber = page;
    emit pageChanged(currentPage());
    emit changed();
}

MemoryPressureNotifier &MemoryPressureNotifier::instance()
{
    // Allocated once and never deleted, so guards destroyed late during exit can still disconnect
    // from it.
    static MemoryPressureNotifier *notifier = new MemoryPressureNotifier;
    return *notifier;
}

MemoryPressureNotifier::MemoryPressureNotifier()
{
    // The portal relays the low-memory monitor to the session; without a
    // portal the monitor's own signal on the system bus says the same.
    // Neither bus need exist (a bare test machine): then no notice comes.
    QDBusConnection::sessionBus().connect(
        QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.MemoryMonitor"), QStringLiteral("LowMemoryWarning"), this,
        SLOT(onLowMemoryWarning(uchar)));
    QDBusConnection::systemBus().connect(
        QString(), QStringLiteral("/org/freedesktop/LowMemoryMonitor"),
        QStringLiteral("org.freedesktop.LowMemoryMonitor"), QStringLiteral("LowMemoryWarning"), this,
        SLOT(onLowMemoryWarning(uchar)));
}

void MemoryPressureNotifier::onLowMemoryWarning(uchar level)
{
    // 50 is the monitor's first level ("low"); below it nothing is asked.
    if (level >= 50) notifyPressure();
}

void MemoryPressureNotifier::notifyPressure()
{
    emit memoryPressure();
}

PdfViewerMemoryGuard::PdfViewerMemoryGuard(ViewSizeCallback onViewSizeChanged, QObject *parent)
    : QObject(parent), m_onViewSizeChanged(std::move(onViewSizeChanged)), m_controller(new PdfViewerController(this))
{
    m_params = new PdfViewerParams(m_dark, 0, 0, this);
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kReleaseDelayMs);
    connect(&m_releaseTimer, &QTimer::timeout, this, &PdfViewerMemoryGuard::releasePageImages);
    connect(m_controller, &PdfViewerController::pageChanged, this, &PdfViewerMemoryGuard::onPageChanged);
    connect(m_controller, &PdfViewerController::viewSizeChanged, this,
            [this](QSizeF size, std::optional<QSizeF> previous) {
                // Calling an empty std::function would throw, so a guard built without a callback
                // has to be caught here.
                if (m_onViewSizeChanged) m_onViewSizeChanged(size, previous, m_controller);
            });
    connect(&MemoryPressureNotifier::instance(), &MemoryPressureNotifier::memoryPressure, this,
            &PdfViewerMemoryGuard::didHaveMemoryPressure);
}

PdfViewerMemoryGuard::~PdfViewerMemoryGuard()
{
    m_releaseTimer.stop();
    // Cuts only the connections that end in this guard; other guards keep theirs on the shared
    // notifier.
    disconnect(&MemoryPressureNotifier::instance(), nullptr, this, nullptr);
}

void PdfViewerMemoryGuard::setParams(PdfViewerParams *params)
{
    // A view may still hold the old settings until its bindings move on.
    if (m_params) m_params->deleteLater();
    m_params = params;
    emit paramsChanged();
}

// Without insets the common settings are returned. Otherwise one object is kept and reused while
// both margins match exactly; other margins or a change of brightness schedule it for deletion, so
// callers should not hold on to the pointer.
PdfViewerParams *PdfViewerMemoryGuard::paramsWithInsets(qreal top, qreal bottom)
{
    if (top <= 0 && bottom <= 0) return m_params;
    if (m_insetParams && m_insetParams->marginTop() == top && m_insetParams->marginBottom() == bottom)
        return m_insetParams;
    if (m_insetParams) m_insetParams->deleteLater();
    m_insetParams = new PdfViewerParams(m_dark, top, bottom, this);
    return m_insetParams;
}

void PdfViewerMemoryGuard::useBrightness(bool dark)
{
    if (dark == m_dark) return;
    m_dark = dark;
    if (m_insetParams) m_insetParams->deleteLater();
    // Cleared before setParams signals, since a listener that asks for its insets again at once
    // would otherwise get settings with the old brightness.
    m_insetParams = nullptr;
    setParams(new PdfViewerParams(m_dark, 0, 0, this));
}

// Each page change cancels a pending release and starts a new wait only if the reader is still far
// behind. From page 40 back to page 5 the distance is 35, which is compared with kFarBehindPages;
// turning pages keeps postponing the release, and coming close again drops it.
void PdfViewerMemoryGuard::onPageChanged(std::optional<int> pageNumber)
{
    if (!pageNumber) return;
    m_highestPage = std::max(m_highestPage, *pageNumber);
    m_releaseTimer.stop();
    if (m_highestPage - *pageNumber > kFarBehindPages) m_releaseTimer.start();
}

void PdfViewerMemoryGuard::releasePageImages()
{
    // A memory warning can arrive while the delayed release is pending; stopping the timer keeps
    // it from running a second time.
    m_releaseTimer.stop();
    if (!m_controller->isReady()) return;
    m_controller->invalidate();
    // The distance is measured afresh from here. With the old highest page kept, the next page
    // turn could count as far behind again and start another release.
    m_highestPage = m_controller->currentPage().value_or(0);
}

void PdfViewerMemoryGuard::didHaveMemoryPressure()
{
    releasePageImages();
}

// Takes the smallest of four scales, so the estimate is never exceeded. A page 600 wide in a 900
// px window at pixel ratio 2 is limited to 3 by width. The pixel limit needs a square root because
// the image area grows with the square of the scale. A page without a positive size gets the
// estimate back, which avoids dividing by zero.
qreal PdfViewerMemoryGuard::previewRenderingScale(qreal pageWidth, qreal pageHeight, qreal estimatedScale,
                                                  qreal windowWidth, qreal devicePixelRatio)
{
    if (pageWidth <= 0 || pageHeight <= 0) return estimatedScale;
    const qreal widthLimited = windowWidth * devicePixelRatio / pageWidth;
    const qreal sideLimited = kMaxImageSide / std::max(pageWidth, pageHeight);
    const qreal pixelLimited = std::sqrt(kMaxImagePixels / (pageWidth * pageHeight));
    return std::min({widthLimited, sideLimited, pixelLimited, estimatedScale});
}

// An address takes precedence over a page target; with neither an address nor a page above 0, the
// tap does nothing.
void PdfViewerMemoryGuard::onLinkTap(const QUrl &url, int pageNumber, QPointF location)
{
    if (!url.isEmpty()) {
        // The launcher refuses what the desktop must not be handed.
        LinkLauncher::instance().launch(url, true);
        return;
    }
    if (pageNumber > 0) m_controller->goToDestination(pageNumber, location);
}

void PdfViewerMemoryGuard::onViewerReady(const QVariantList &pageSizes)
{
    const int count = int(pageSizes.size());
    if (m_pageCount != count) {
        m_pageCount = count;
        emit pageCountChanged();
    }
    // Width and height are tracked separately and may come from different pages: 600 x 800 and 900
    // x 500 are logged as 900 and 800.
    qreal maxWidth = 0;
    qreal maxHeight = 0;
    for (const QVariant &entry : pageSizes) {
        const QSizeF size = entry.toSizeF();
        maxWidth = std::max(maxWidth, size.width());
        maxHeight = std::max(maxHeight, size.height());
    }
    const QString summary = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"pages", count},
                                  {"maxPageWidthPt", qRound(maxWidth)},
                                  {"maxPageHeightPt", qRound(maxHeight)}})
            .toJson(QJsonDocument::Compact));
    LoggingManager::logDebug(QStringLiteral("PdfViewerMemoryGuard opened ") + summary);
    CrashReporter::breadcrumb(QStringLiteral("pdf"), QStringLiteral("opened ") + summary);
}

void PdfViewerMemoryGuard::onDocumentLoadFinished(const QString &sourceName, bool success)
{
    if (success) return;
    LoggingManager::logWarning(QStringLiteral("PdfViewerMemoryGuard failed to load ") + sourceName);
    // The source name goes to the log only; the breadcrumb carries a fixed text.
    CrashReporter::breadcrumb(QStringLiteral("pdf"), QStringLiteral("failed to load"));
}

void PdfViewerMemoryGuard::onDocumentClosed()
{
    // Tests whether a count is held, not whether it is zero, so closing a document with 0 pages
    // still signals.
    if (!m_pageCount) return;
    m_pageCount.reset();
    emit pageCountChanged();
}

#include "moc_pdf_viewer_memory_guard.cpp"
