#pragma once

#include <QString>
#include <optional>

// The state of a PDF download; stored by its name in PdfDownloadMetaEntity.
enum class PdfDownloadStatus { queued, downloading, completed, paused, failed, missing };
QString pdfDownloadStatusName(PdfDownloadStatus status);
// A stored name that is none of the six reads as failed.
PdfDownloadStatus pdfDownloadStatusFromName(const QString &name);

enum class PdfAccessKind { classPdf, coursePdf, batchPdf };

// Where a PDF's short-lived link can be minted again; stored in its encoded
// form "<kind>:<ownerId>:<pdfId>".
struct PdfAccessSource {
    PdfAccessKind kind = PdfAccessKind::classPdf;
    QString ownerId;
    QString pdfId;

    QString encoded() const;
    // None unless the text has exactly three parts, the last two not empty
    // and the first the name of a kind.
    static std::optional<PdfAccessSource> decode(const QString &text);
    bool operator==(const PdfAccessSource &) const = default;
};
