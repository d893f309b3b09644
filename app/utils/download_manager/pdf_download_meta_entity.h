#pragma once

#include <QString>
#include <optional>

// The stored row of one saved PDF download. `downloadKey` is unique;
// `status` holds the name of a PdfDownloadStatus value and `accessSource` the
// encoded PdfAccessSource ("" when there is none).
struct PdfDownloadMetaEntity {
    qint64 obxId = 0;
    QString downloadKey;
    QString sourceRef;
    QString resolvedUrl;
    QString accessSource;
    QString title;
    QString courseLabel;
    qint64 pinnedAtMillis = 0;
    QString relativePath;
    qint64 storageFormat = 0;
    // Absent rather than empty when there is no validator.
    std::optional<QString> resumeValidator;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMillis = 0;
    qint64 uploadedAtMillis = 0;
    QString status;
    QString failureReason;

    bool operator==(const PdfDownloadMetaEntity &) const = default;
};
