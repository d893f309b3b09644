// Thousands of kept downloads written straight into the store, as a long use
// of the program leaves them: class videos kept from the older layout (the
// video manager lists them as ready with no downloader behind them), PDFs
// and e-books kept for offline reading, every one filed for revision under
// one exam. Written before the download managers first read the store.
#pragma once

#include "core/objectbox/box.h"
#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "model/download/revision_tag.h"
#include "persistence/shared_preference_manager.h"
#include "utils/download_manager/hls_download_meta_entity.h"
#include "utils/download_manager/pdf_download_meta_entity.h"
#include "utils/download_manager/pdf_download_records.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace bulk_downloads {

struct Counts {
    int videos = 0;
    int videoCourses = 1;
    int pdfs = 0;
    int ebooks = 0;
};

const QString kPdfCourse = QStringLiteral("Bulk course");
const QList<RevisionExam> kExam{{"ssc", "SSC", "cgl", "SSC CGL"}};

inline QString videoCourse(int index, const Counts &counts)
{
    return QStringLiteral("Video course %1").arg(index % std::max(1, counts.videoCourses));
}

// Into the store `cache` reads; the PDF manager's one-time moves are marked
// done so that it takes the rows as they are.
inline void store(LocalCache &cache, const Counts &counts)
{
    SharedPreferenceManager().setBool(QStringLiteral("pdfDownloadsPinMigrationDone"), true);
    SharedPreferenceManager().setBool(QStringLiteral("pdfVaultMigrationV1Done"), true);
    QList<HlsDownloadMetaEntity> videos;
    for (int i = 0; i < counts.videos; ++i) {
        HlsDownloadMetaEntity row;
        row.contentId = QStringLiteral("legacy:bulk-%1").arg(i);
        row.className = QStringLiteral("Class %1").arg(i);
        row.courseName = videoCourse(i, counts);
        row.isLegacy = true;
        row.storageFormat = 1;
        row.filePath = QStringLiteral("legacy/hls/bulk-%1").arg(i);
        row.downloadedAtMillis = 1000 + i;
        row.sizeBytes = 1024;
        videos << row;
    }
    // One transaction: a store written row by row waits on the disk for each.
    obx::Box<HlsDownloadMetaEntity>(ObjectBoxService::instance().store()).putMany(videos);
    for (const HlsDownloadMetaEntity &row : std::as_const(videos))
        cache.putRevisionTag({row.contentId, RevisionKind::video, row.className, kExam, row.downloadedAtMillis});
    QList<PdfDownloadMetaEntity> rows;
    const auto pdf = [&rows](const QString &key, const QString &title, const QString &course, int i) {
        PdfDownloadMetaEntity row;
        row.downloadKey = key;
        row.title = title;
        row.courseLabel = course;
        row.status = QStringLiteral("completed");
        row.relativePath = QStringLiteral("vault/pdfs/bulk-%1.zve").arg(rows.size());
        row.pinnedAtMillis = 1000 + i;
        row.downloadedAtMillis = 1000 + i;
        row.sizeBytes = 8;
        row.storageFormat = 1;
        rows << row;
    };
    for (int i = 0; i < counts.pdfs; ++i)
        pdf(QStringLiteral("id:bulk-%1").arg(i), QStringLiteral("Sheet %1").arg(i), kPdfCourse, i);
    for (int i = 0; i < counts.ebooks; ++i)
        pdf(QStringLiteral("id:ebook-bulk-%1").arg(i), QStringLiteral("Book %1").arg(i), QString(), i);
    cache.putPdfDownloadMetas(rows);
    for (const PdfDownloadMetaEntity &row : std::as_const(rows))
        if (!PdfDownloadKey::ebookIdOf(row.downloadKey))
            cache.putRevisionTag({row.downloadKey, RevisionKind::pdf, row.title, kExam, 1000});
}

} // namespace bulk_downloads
