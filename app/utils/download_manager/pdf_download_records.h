#pragma once

#include "utils/download_manager/pdf_download_status.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The text key that names one PDF download, saved or view-only:
//   "id:" + pdf id          the PDF's server id is known (e-books: "id:ebook-" + book id)
//   "url:" + normalised URL  no id: from the resolved URL when given, else the source URL
//   "legacy:" + item id      rows adopted from the older download registry
class PdfDownloadKey {
public:
    static QString of(const std::optional<QString> &pdfId, const QString &sourceUrl,
                      const std::optional<QString> &resolvedUrl = std::nullopt);
    // scheme://host/path lower-cased; port, user, query and fragment dropped.
    // Two signed links to the same object give the same text.
    static QString normaliseUrl(const QString &url);
    // Trimmed, cut at the first "?", lower-cased.
    static QString beforeQuery(const QString &text);
    // The book id of an e-book key; none for any other key.
    static std::optional<QString> ebookIdOf(const QString &key);
};

// Replacements for PdfDownloadTileData::copyWith; a field left out keeps its value.
struct PdfDownloadTileChanges {
    std::optional<QString> absolutePath;
    std::optional<PdfAccessSource> accessSource;
    std::optional<QString> courseLabel;
    std::optional<qint64> downloadedAtMillis;
    std::optional<QString> failureReason;
    std::optional<qint64> pinnedAtMillis;
    std::optional<QString> resolvedUrl;
    std::optional<QString> resumeValidator;
    std::optional<qint64> sizeBytes;
    std::optional<PdfDownloadStatus> status;
    std::optional<int> storageFormat;
    std::optional<QString> title;
    std::optional<qint64> totalBytes;
    std::optional<qint64> uploadedAtMillis;
};

// One PDF download. Immutable: records change by copying.
struct PdfDownloadTileData {
    QString key;
    QString url;         // as the caller gave it; may be empty
    QString resolvedUrl; // what the transfer fetches (often short-lived and signed)
    std::optional<PdfAccessSource> accessSource;
    QString title;
    QString courseLabel;
    QString absolutePath; // the finished file; empty while there is none
    PdfDownloadStatus status = PdfDownloadStatus::queued;
    qint64 sizeBytes = 0;  // received so far; the file's length once completed
    qint64 totalBytes = 0; // 0 while unknown
    qint64 downloadedAtMillis = 0;
    qint64 pinnedAtMillis = 0; // 0: not kept (lives in the cache area)
    QString failureReason;
    qint64 uploadedAtMillis = 0;
    int storageFormat = 0; // 1: in the PDF file store under its hashed name
    QString resumeValidator; // strong ETag or Last-Modified of the partial file
    bool ephemeral = false;  // view-only: never stored, never listed

    PdfDownloadTileData copyWith(const PdfDownloadTileChanges &changes) const;
    bool isPinned() const { return pinnedAtMillis > 0; }
    QString sizeLabel() const;
    double progress() const;
    // A legacy download whose file is not in the store yet cannot be opened.
    bool isSecuring() const;

    bool operator==(const PdfDownloadTileData &) const = default;
};

// What the PDF download manager publishes to the downloads screens.
struct PdfDownloadAndStorageData {
    QList<PdfDownloadTileData> tiles; // saved records only
    qint64 pinnedBytes = 0;
    double freeMb = 0;
    double totalMb = 0;

    QList<PdfDownloadTileData> pinned() const;
    bool operator==(const PdfDownloadAndStorageData &) const = default;
};

// The outcome of opening a PDF: exactly one of file and failure is set.
struct PdfOpenResult {
    QString key;
    std::optional<QString> file;
    std::optional<QString> failure;

    static PdfOpenResult success(const QString &key, const QString &file) { return {key, file, std::nullopt}; }
    static PdfOpenResult failed(const QString &key, const QString &message) { return {key, std::nullopt, message}; }
    bool ok() const { return file.has_value(); }
    bool operator==(const PdfOpenResult &) const = default;
};

Q_DECLARE_METATYPE(PdfDownloadAndStorageData)
