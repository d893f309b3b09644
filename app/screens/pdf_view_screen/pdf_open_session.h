#pragma once

#include "utils/download_manager/pdf_download_status.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FileDownloadProgressValue;
struct PdfDownloadAndStorageData;

// One PDF view's dealings with the PDF download manager: the key it holds
// open, the file it shows or the failure instead, the download's progress,
// and the offline action that follows the saved record. Both PDF readers
// (full screen and the player's panel) open their PDFs through one.
class PdfOpenSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a PDF reader's state")
    // "spinner", "progress", "file" or "failure".
    Q_PROPERTY(QString body READ body NOTIFY openChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY openChanged)
    // The file's length in bytes; undefined while unknown.
    Q_PROPERTY(QVariant fileSize READ fileSizeValue NOTIFY openChanged)
    Q_PROPERTY(QString failure READ failureText NOTIFY openChanged)
    Q_PROPERTY(QString downloadKey READ downloadKeyText NOTIFY openChanged)
    Q_PROPERTY(bool hasRemoteAddress READ hasRemoteAddress NOTIFY openChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY openChanged)
    Q_PROPERTY(FileDownloadProgressValue *progress READ progress NOTIFY openChanged)
    // "disabled", "progress", "save" or "kept".
    Q_PROPERTY(QString offlineAction READ offlineAction NOTIFY offlineChanged)
    Q_PROPERTY(double offlineProgress READ offlineProgress NOTIFY offlineChanged)
public:
    // What the manager is told about the PDF.
    struct Request {
        QString sourceUrl;
        std::optional<QString> pdfId;
        std::optional<PdfAccessSource> accessSource;
        QString courseLabel;
        bool allowSaving = true;
        QString title;
        std::optional<QDateTime> uploadedAt;
        // A saved download to open instead of the address.
        std::optional<QString> savedDownloadKey;
    };

    // `logName` begins the debug lines of the opens; `measureFile`: read
    // the length of each file opened.
    PdfOpenSession(QString logName, bool measureFile, QObject *parent = nullptr);
    ~PdfOpenSession() override;

    // An access source as a screen receives it: the route's record by
    // reference, or its encoded text; none for anything else.
    static std::optional<PdfAccessSource> accessSourceFrom(const QVariant &value);

    void setRequest(Request request) { m_request = std::move(request); }
    const Request &request() const { return m_request; }

    QString body() const;
    QUrl fileUrl() const { return m_file ? QUrl::fromLocalFile(*m_file) : QUrl(); }
    std::optional<QString> file() const { return m_file; }
    QVariant fileSizeValue() const { return m_fileSize ? QVariant(*m_fileSize) : QVariant(); }
    QString failureText() const { return m_failure.value_or(QString()); }
    std::optional<QString> downloadKey() const { return m_downloadKey; }
    QString downloadKeyText() const { return m_downloadKey.value_or(QString()); }
    std::optional<QString> remoteAddress() const { return m_remoteAddress; }
    bool hasRemoteAddress() const { return m_remoteAddress.has_value(); }
    std::optional<QString> retainedKey() const { return m_retainedKey; }
    bool canRetry() const;
    FileDownloadProgressValue *progress() const { return m_progress; }
    QString offlineAction() const { return m_offlineAction; }
    double offlineProgress() const { return m_offlineProgress; }
    bool closed() const { return m_closed; }

    // Starts following the saved records, then opens in the next turn of
    // the event loop: the saved download when one is named, else the address.
    void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openInBrowser();
    // Saves for offline, or asks (removeRequested) to remove the kept download.
    Q_INVOKABLE void offlineActionPressed();
    Q_INVOKABLE void removeFromDownloads();
    // Releases the key; results that still arrive are dropped.
    void close();

signals:
    void openChanged();
    void offlineChanged();
    void removeRequested();
    // Saving for offline worked.
    void pinned(const QString &key);

private:
    QCoro::Task<> openRemote(QString address);
    QCoro::Task<> openSaved(QString key);
    QCoro::Task<> pin(QString key);
    QCoro::Task<> unpin(QString key);
    void land(const std::optional<QString> &file, const std::optional<QString> &failure);
    void retain(const QString &key);
    void setDownloadKey(const QString &key);
    void followRecords(const PdfDownloadAndStorageData &data);
    void refreshOfflineAction();

    QString m_logName;
    bool m_measureFile = false;
    Request m_request;
    bool m_started = false;
    bool m_closed = false;
    std::optional<QString> m_remoteAddress;
    std::optional<QString> m_downloadKey;
    std::optional<QString> m_file;
    std::optional<qint64> m_fileSize;
    std::optional<QString> m_failure;
    std::optional<QString> m_retainedKey;
    QPointer<FileDownloadProgressValue> m_progress;
    QString m_offlineAction = QStringLiteral("disabled");
    double m_offlineProgress = 0;
    // The saved record of the download key, as the manager last published it.
    std::optional<PdfDownloadStatus> m_recordStatus;
    bool m_recordKept = false;
    double m_recordProgress = 0;
};
