#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The settings a PDF page view is built with. An object of its own so that a
// view can tell "the same settings" from "new settings": it lays the
// document out again only when it is handed another object.
class PdfViewerParams : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PdfViewerMemoryGuard")
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(qreal marginTop READ marginTop CONSTANT)
    Q_PROPERTY(qreal marginBottom READ marginBottom CONSTANT)
    Q_PROPERTY(qreal pageSpacing READ pageSpacing CONSTANT)
    Q_PROPERTY(qreal minZoom READ minZoom CONSTANT)
    Q_PROPERTY(qreal maxZoom READ maxZoom CONSTANT)
    Q_PROPERTY(qreal arrowScrollStep READ arrowScrollStep CONSTANT)
    Q_PROPERTY(qreal wheelFactor READ wheelFactor CONSTANT)
    Q_PROPERTY(qreal cacheExtentWidths READ cacheExtentWidths CONSTANT)
    Q_PROPERTY(qreal cacheExtentHeights READ cacheExtentHeights CONSTANT)
    Q_PROPERTY(qint64 maxImageBytes READ maxImageBytes CONSTANT)
    Q_PROPERTY(QColor linkColor READ linkColor CONSTANT)
public:
    static constexpr qint64 kMaxImageBytes = 50'331'648;

    PdfViewerParams(bool dark, qreal marginTop, qreal marginBottom, QObject *parent = nullptr)
        : QObject(parent), m_dark(dark), m_marginTop(marginTop), m_marginBottom(marginBottom)
    {
    }

    bool dark() const { return m_dark; }
    QColor backgroundColor() const { return m_dark ? QColor(0x1C, 0x1C, 0x1F) : QColor(0x9E, 0x9E, 0x9E); }
    qreal marginTop() const { return m_marginTop; }
    qreal marginBottom() const { return m_marginBottom; }
    // Between pages and around the column, in document units.
    qreal pageSpacing() const { return 8; }
    qreal minZoom() const { return 0.1; }
    qreal maxZoom() const { return 4.0; }
    qreal arrowScrollStep() const { return 25; }
    qreal wheelFactor() const { return 0.2; }
    // Page images are kept for the visible area widened by this many visible
    // widths to each side and visible heights above and below.
    qreal cacheExtentWidths() const { return 1.0; }
    qreal cacheExtentHeights() const { return 0.5; }
    qint64 maxImageBytes() const { return kMaxImageBytes; }
    // Links are tappable but not highlighted.
    QColor linkColor() const { return Qt::transparent; }

private:
    bool m_dark = false;
    qreal m_marginTop = 0;
    qreal m_marginBottom = 0;
};

// What one PDF page view tells about itself and what it can be asked to do.
// The view reports its state through the report* calls; the owner of the
// view reads it and listens to changed().
class PdfViewerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by PdfViewerMemoryGuard")
    Q_PROPERTY(bool isReady READ isReady NOTIFY changed)
    Q_PROPERTY(qreal currentZoom READ currentZoom NOTIFY changed)
    Q_PROPERTY(qreal translationY READ translationY NOTIFY changed)
    Q_PROPERTY(qreal coverScale READ coverScale NOTIFY changed)
    Q_PROPERTY(qreal documentWidth READ documentWidth NOTIFY changed)
    Q_PROPERTY(QSizeF viewSize READ viewSize NOTIFY changed)
    // 1-based; 0 before the first page is known.
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY changed)
public:
    using QObject::QObject;

    bool isReady() const { return m_ready; }
    qreal currentZoom() const { return m_zoom; }
    // The vertical translation of the document in the view, in view pixels:
    // 0 with the top of the content at the top of the view, negative below it.
    qreal translationY() const { return m_translationY; }
    qreal coverScale() const { return m_coverScale; }
    qreal documentWidth() const { return m_documentWidth; }
    QSizeF viewSize() const { return m_viewSize; }
    int pageNumber() const { return m_pageNumber; }
    std::optional<int> currentPage() const { return m_pageNumber > 0 ? std::optional<int>(m_pageNumber) : std::nullopt; }

    // Requests to the view.
    Q_INVOKABLE void goToPage(int pageNumber) { emit pageRequested(pageNumber); }
    // Shows the document point (x, y) in the middle of the view at `zoom`.
    Q_INVOKABLE void goToPoint(qreal x, qreal y, qreal zoom) { emit pointRequested(x, y, zoom); }
    // A destination inside the document: a page and a point on it (points).
    void goToDestination(int pageNumber, QPointF location) { emit destinationRequested(pageNumber, location); }
    // Drops every page image the view keeps and renders the visible ones again.
    void invalidate() { emit invalidateRequested(); }

    // Reports of the view.
    Q_INVOKABLE void reportView(bool ready, qreal zoom, qreal translationY, qreal coverScale, qreal documentWidth);
    Q_INVOKABLE void reportViewSize(QSizeF size);
    Q_INVOKABLE void reportPage(int pageNumber);

signals:
    void changed();
    void pageChanged(std::optional<int> pageNumber);
    void viewSizeChanged(QSizeF size, std::optional<QSizeF> previous);
    void pageRequested(int pageNumber);
    void pointRequested(qreal x, qreal y, qreal zoom);
    void destinationRequested(int pageNumber, QPointF location);
    void invalidateRequested();

private:
    bool m_ready = false;
    qreal m_zoom = 1;
    qreal m_translationY = 0;
    qreal m_coverScale = 0;
    qreal m_documentWidth = 0;
    QSizeF m_viewSize;
    bool m_hasViewSize = false;
    int m_pageNumber = 0;
};

// Process-wide notices that the system runs short of memory: the desktop's
// low-memory monitor (its portal on the session bus, or the daemon on the
// system bus), whichever speaks.
class MemoryPressureNotifier : public QObject {
    Q_OBJECT
public:
    static MemoryPressureNotifier &instance();
    // Also what the bus subscriptions call.
    void notifyPressure();
signals:
    void memoryPressure();
private slots:
    void onLowMemoryWarning(uchar level);

private:
    MemoryPressureNotifier();
};

// The companion of one PDF page view: owns its controller, builds its
// settings with the limits that keep page images within a memory budget,
// drops the page images on memory pressure or when the reader went far
// back, opens links and publishes the page count.
class PdfViewerMemoryGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the view's state")
    Q_PROPERTY(PdfViewerController *controller READ controller CONSTANT)
    Q_PROPERTY(PdfViewerParams *params READ params NOTIFY paramsChanged)
    // Undefined until the document is ready.
    Q_PROPERTY(QVariant pageCount READ pageCountValue NOTIFY pageCountChanged)
public:
    using ViewSizeCallback = std::function<void(QSizeF size, std::optional<QSizeF> previous, PdfViewerController *)>;
    static constexpr int kReleaseDelayMs = 600;
    static constexpr int kFarBehindPages = 5;
    // A page is drawn at the size it is shown, times the device pixel ratio,
    // up to this many pixels (48 MiB at four bytes each): an A4 page at the
    // highest zoom is about 8 million. The side limit keeps a long, thin page
    // within what a graphics card takes as one texture.
    static constexpr qreal kMaxImagePixels = 12.0 * 1024 * 1024;
    static constexpr qreal kMaxImageSide = 8192;

    explicit PdfViewerMemoryGuard(ViewSizeCallback onViewSizeChanged = {}, QObject *parent = nullptr);
    ~PdfViewerMemoryGuard() override;

    PdfViewerController *controller() const { return m_controller; }
    PdfViewerParams *params() const { return m_params; }
    std::optional<int> pageCount() const { return m_pageCount; }
    QVariant pageCountValue() const { return m_pageCount ? QVariant(*m_pageCount) : QVariant(); }
    int highestPage() const { return m_highestPage; }
    bool releasePending() const { return m_releaseTimer.isActive(); }
    bool dark() const { return m_dark; }

    // The settings for a view that lets the document scroll behind a bar
    // of its own; the same object while the margins and theme stay.
    Q_INVOKABLE PdfViewerParams *paramsWithInsets(qreal top, qreal bottom);
    Q_INVOKABLE void useBrightness(bool dark);
    void didHaveMemoryPressure();

    // The scale of the whole-page image of a page of `pageWidth` by
    // `pageHeight` points: never wider than the window in physical pixels,
    // within kMaxImagePixels and kMaxImageSide, never finer than the view's
    // estimate.
    static qreal previewRenderingScale(qreal pageWidth, qreal pageHeight, qreal estimatedScale,
                                       qreal windowWidth, qreal devicePixelRatio);
    Q_INVOKABLE qreal renderingScale(qreal pageWidth, qreal pageHeight, qreal estimatedScale,
                                     qreal windowWidth, qreal devicePixelRatio) const
    {
        return previewRenderingScale(pageWidth, pageHeight, estimatedScale, windowWidth, devicePixelRatio);
    }

    // Callbacks of the view.
    // A link with an address (`url`), or a destination page (1-based) and point.
    Q_INVOKABLE void onLinkTap(const QUrl &url, int pageNumber, QPointF location);
    // The sizes in points of the pages that are loaded, one per page.
    Q_INVOKABLE void onViewerReady(const QVariantList &pageSizes);
    Q_INVOKABLE void onDocumentLoadFinished(const QString &sourceName, bool success);
    // Forgets the open document (another file is about to be shown).
    Q_INVOKABLE void onDocumentClosed();

signals:
    void paramsChanged();
    void pageCountChanged();

private:
    void onPageChanged(std::optional<int> pageNumber);
    void releasePageImages();
    void setParams(PdfViewerParams *params);

    ViewSizeCallback m_onViewSizeChanged;
    PdfViewerController *m_controller = nullptr;
    bool m_dark = false;
    PdfViewerParams *m_params = nullptr;
    PdfViewerParams *m_insetParams = nullptr;
    std::optional<int> m_pageCount;
    QTimer m_releaseTimer;
    int m_highestPage = 0;
};
