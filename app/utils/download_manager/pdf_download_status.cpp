#include "utils/download_manager/pdf_download_status.h"

#include <QStringList>

namespace {
const char *const kStatusNames[] = {"queued", "downloading", "completed", "paused", "failed", "missing"};
const char *const kKindNames[] = {"classPdf", "coursePdf", "batchPdf"};
} // namespace

QString pdfDownloadStatusName(PdfDownloadStatus status) { return QString::fromLatin1(kStatusNames[int(status)]); }

PdfDownloadStatus pdfDownloadStatusFromName(const QString &name)
{
    for (int i = 0; i < 6; ++i)
        if (name == QLatin1String(kStatusNames[i])) return static_cast<PdfDownloadStatus>(i);
    return PdfDownloadStatus::failed;
}

QString PdfAccessSource::encoded() const
{
    return QString::fromLatin1(kKindNames[int(kind)]) + QLatin1Char(':') + ownerId + QLatin1Char(':') + pdfId;
}

std::optional<PdfAccessSource> PdfAccessSource::decode(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[1].isEmpty() || parts[2].isEmpty()) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (parts[0] == QLatin1String(kKindNames[i])) return PdfAccessSource{static_cast<PdfAccessKind>(i), parts[1], parts[2]};
    return std::nullopt;
}
