/*
 * Derives the text keys that name PDF downloads and computes what screens show from a record. A
 * key prefers the id and falls back to a URL stripped of its query, so a freshly signed link still
 * finds the same record. Records are plain values: changes go through copyWith, and the other
 * methods only read.
 */
#include "utils/download_manager/pdf_download_records.h"

#include "core/download/file_download_progress.h"

#include <QUrl>
#include <algorithm>

QString PdfDownloadKey::of(const std::optional<QString> &pdfId, const QString &sourceUrl,
                           const std::optional<QString> &resolvedUrl)
{
    // An id of only spaces counts as no id, so the key then comes from a URL.
    const QString id = pdfId.value_or(QString()).trimmed();
    if (!id.isEmpty()) return QStringLiteral("id:") + id;
    const QString from = resolvedUrl && !resolvedUrl->isEmpty() ? *resolvedUrl : sourceUrl;
    return QStringLiteral("url:") + normaliseUrl(from);
}

std::optional<QString> PdfDownloadKey::ebookIdOf(const QString &key)
{
    static const QString prefix = QStringLiteral("id:ebook-");
    // The bare prefix with no book id after it gives none, not an empty id.
    if (!key.startsWith(prefix) || key.size() <= prefix.size()) return std::nullopt;
    return key.mid(prefix.size());
}

QString PdfDownloadKey::normaliseUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) return beforeQuery(url);
    return (parsed.scheme() + QStringLiteral("://") + parsed.host() + parsed.path()).toLower();
}

QString PdfDownloadKey::beforeQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype mark = trimmed.indexOf(QLatin1Char('?'));
    return (mark < 0 ? trimmed : trimmed.left(mark)).toLower();
}

PdfDownloadTileData PdfDownloadTileData::copyWith(const PdfDownloadTileChanges &c) const
{
    PdfDownloadTileData next = *this;
    // A set optional replaces the field even when it holds an empty string or 0, which is how a
    // caller clears one.
    if (c.absolutePath) next.absolutePath = *c.absolutePath;
    if (c.accessSource) next.accessSource = *c.accessSource;
    if (c.courseLabel) next.courseLabel = *c.courseLabel;
    if (c.downloadedAtMillis) next.downloadedAtMillis = *c.downloadedAtMillis;
    if (c.failureReason) next.failureReason = *c.failureReason;
    if (c.pinnedAtMillis) next.pinnedAtMillis = *c.pinnedAtMillis;
    if (c.resolvedUrl) next.resolvedUrl = *c.resolvedUrl;
    if (c.resumeValidator) next.resumeValidator = *c.resumeValidator;
    if (c.sizeBytes) next.sizeBytes = *c.sizeBytes;
    if (c.status) next.status = *c.status;
    if (c.storageFormat) next.storageFormat = *c.storageFormat;
    if (c.title) next.title = *c.title;
    if (c.totalBytes) next.totalBytes = *c.totalBytes;
    if (c.uploadedAtMillis) next.uploadedAtMillis = *c.uploadedAtMillis;
    return next;
}

QString PdfDownloadTileData::sizeLabel() const { return FileDownloadProgress::formatBytes(sizeBytes); }

double PdfDownloadTileData::progress() const
{
    // Tested before the total, so a finished record without a known total still shows as full.
    if (status == PdfDownloadStatus::completed) return 1.0;
    if (totalBytes < 1) return 0.0;
    // Clamped because more bytes than the total may be recorded: 150 of 100 gives 1.0.
    return std::clamp(double(sizeBytes) / double(totalBytes), 0.0, 1.0);
}

bool PdfDownloadTileData::isSecuring() const
{
    return key.startsWith(QLatin1String("legacy:")) && storageFormat != 1;
}

QList<PdfDownloadTileData> PdfDownloadAndStorageData::pinned() const
{
    QList<PdfDownloadTileData> kept;
    for (const PdfDownloadTileData &tile : tiles)
        if (tile.isPinned()) kept.append(tile);
    return kept;
}
