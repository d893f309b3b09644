#pragma once

#include "screens/pdf_view_screen/pdf_open_session.h"
#include "screens/pdf_view_screen/pdf_view_logic.h"
#include "utils/download_manager/pdf_download_status.h"
#include "utils/pdf_viewer_memory_guard.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the full-screen PDF reader: it asks the PDF download manager
// for a local file (a remote PDF or a saved download), follows the download
// and the saved record, and holds what the app bar shows. The screen sets
// the arguments, then calls start().
class PdfViewScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Arguments, as the route hands them (optional ones may be undefined).
    Q_PROPERTY(QString pdfUrl MEMBER m_pdfUrl NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant title READ titleValue WRITE setTitle NOTIFY argumentsChanged)
    Q_PROPERTY(bool allowDownload MEMBER m_allowDownload NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant practiceBatchPdfId READ practiceBatchPdfIdValue WRITE setPracticeBatchPdfId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant savedDownloadKey READ savedDownloadKeyValue WRITE setSavedDownloadKey NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant pdfId READ pdfIdValue WRITE setPdfId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant accessSource READ accessSourceValue WRITE setAccessSourceValue NOTIFY argumentsChanged)
    Q_PROPERTY(bool allowOfflineDownload MEMBER m_allowOfflineDownload NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseLabel MEMBER m_courseLabel NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant uploadedAt READ uploadedAtValue WRITE setUploadedAt NOTIFY argumentsChanged)

    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY argumentsChanged)
    Q_PROPERTY(PdfViewerMemoryGuard *guard READ guard CONSTANT)
    // The PDF being opened or shown, its download and offline action.
    Q_PROPERTY(PdfOpenSession *session READ session CONSTANT)
    Q_PROPERTY(bool canSaveOffline READ canSaveOffline NOTIFY argumentsChanged)
    Q_PROPERTY(bool showSaveToDeviceButton READ showSaveToDeviceButton NOTIFY argumentsChanged)
    Q_PROPERTY(bool showOverflowMenu READ showOverflowMenu NOTIFY argumentsChanged)
    Q_PROPERTY(bool savingToDevice READ savingToDevice NOTIFY savingChanged)
    // Where the save dialog starts: the user's download folder.
    Q_PROPERTY(QUrl saveFolder READ saveFolder CONSTANT)

    Q_PROPERTY(bool hasRating READ hasRating NOTIFY argumentsChanged)
    Q_PROPERTY(QString ratingKind READ ratingKind NOTIFY argumentsChanged)
    Q_PROPERTY(QString ratingId READ ratingId NOTIFY argumentsChanged)
    Q_PROPERTY(QString ratingParentKind READ ratingParentKind NOTIFY argumentsChanged)
    Q_PROPERTY(QString ratingParentId READ ratingParentId NOTIFY argumentsChanged)
    Q_PROPERTY(QString ratingTooltip READ ratingTooltip NOTIFY argumentsChanged)

    Q_PROPERTY(bool appBarVisible READ appBarVisible NOTIFY appBarVisibleChanged)
    Q_PROPERTY(qreal marginTop READ marginTop NOTIFY marginsChanged)
    Q_PROPERTY(qreal marginBottom READ marginBottom NOTIFY marginsChanged)
    // The bottom inset of the window (none on the desktop, kept for the margins).
    Q_PROPERTY(qreal bottomInset MEMBER m_bottomInset NOTIFY marginsChanged)
public:
    static constexpr qreal kAppBarHeight = 56;
    static constexpr int kRotationFitDelayMs = 200;

    explicit PdfViewScreenState(QObject *parent = nullptr);
    ~PdfViewScreenState() override;

    // Arguments.
    QVariant titleValue() const { return m_title ? QVariant(*m_title) : QVariant(); }
    void setTitle(const QVariant &value);
    QVariant practiceBatchPdfIdValue() const { return optionalValue(m_practiceBatchPdfId); }
    void setPracticeBatchPdfId(const QVariant &value);
    QVariant savedDownloadKeyValue() const { return optionalValue(m_savedDownloadKey); }
    void setSavedDownloadKey(const QVariant &value);
    QVariant pdfIdValue() const { return optionalValue(m_pdfId); }
    void setPdfId(const QVariant &value);
    QVariant accessSourceValue() const { return m_accessSourceValue; }
    void setAccessSourceValue(const QVariant &value);
    QVariant uploadedAtValue() const { return m_uploadedAt ? QVariant(*m_uploadedAt) : QVariant(); }
    void setUploadedAt(const QVariant &value);

    QString displayTitle() const;
    PdfViewerMemoryGuard *guard() const { return m_guard; }
    PdfOpenSession *session() const { return m_session; }

    std::optional<QString> stablePdfId() const { return pdf_view::stablePdfId(m_pdfId, m_practiceBatchPdfId); }
    bool canSaveOffline() const { return m_allowOfflineDownload && !m_savedDownloadKey; }
    bool showSaveToDeviceButton() const { return m_allowDownload && !canSaveOffline(); }
    bool showOverflowMenu() const { return m_allowDownload && canSaveOffline(); }
    bool savingToDevice() const { return m_savingToDevice; }
    QUrl saveFolder() const;

    std::optional<pdf_view::FeedbackTarget> feedbackTarget() const;
    bool hasRating() const { return feedbackTarget().has_value(); }
    QString ratingKind() const;
    QString ratingId() const;
    QString ratingParentKind() const;
    QString ratingParentId() const;
    QString ratingTooltip() const;

    bool appBarVisible() const { return m_appBarVisible; }
    qreal marginTop() const { return m_margins.top; }
    qreal marginBottom() const { return m_margins.bottom; }
    // The name proposed for a copy saved to the device.
    QString exportFileName() const;

    // Screen actions.
    Q_INVOKABLE void start();
    Q_INVOKABLE void saveToDevice();
    // The answer of the save dialog: the place chosen, or an empty URL.
    Q_INVOKABLE void exportPlaceChosen(const QUrl &place);
    // The screen is going away: results that still arrive are dropped.
    Q_INVOKABLE void close();

signals:
    void argumentsChanged();
    void savingChanged();
    void appBarVisibleChanged();
    void marginsChanged();
    // Asks the screen for a place to save `path` under `name`.pdf.
    void exportPlaceRequested(const QString &path, const QString &name);

private:
    static QVariant optionalValue(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }
    PdfOpenSession::Request request() const;
    QCoro::Task<> runSaveToDevice();
    QCoro::Task<> finishExport(QString path, QUrl place);
    void onViewerMoved();
    void syncTopInset();
    void setAppBarVisible(bool visible);
    void fitWidthOnRotation(QSizeF size, std::optional<QSizeF> previous, PdfViewerController *controller);

    QString m_pdfUrl;
    std::optional<QString> m_title;
    bool m_allowDownload = false;
    std::optional<QString> m_practiceBatchPdfId;
    std::optional<QString> m_savedDownloadKey;
    std::optional<QString> m_pdfId;
    QVariant m_accessSourceValue;
    std::optional<PdfAccessSource> m_accessSource;
    bool m_allowOfflineDownload = true;
    QString m_courseLabel;
    std::optional<QDateTime> m_uploadedAt;

    PdfViewerMemoryGuard *m_guard = nullptr;
    PdfOpenSession *m_session = nullptr;
    bool m_started = false;
    bool m_closed = false;
    bool m_savingToDevice = false;
    std::optional<QString> m_pendingExport;

    bool m_appBarVisible = true;
    pdf_view::AppBarScrollRun m_scrollRun;
    pdf_view::Margins m_margins;
    qreal m_bottomInset = 0;
};
