#pragma once

#include <QString>

// The stored row of one downloaded class video. `contentId` is unique; the
// row is kept by the class-video download manager through LocalCache.
struct HlsDownloadMetaEntity {
    qint64 obxId = 0;
    QString contentId;
    QString className;
    QString courseName;
    QString classId;
    QString quality;
    // The fields below up to legacyCourseId describe a download kept from the
    // older download layout.
    bool isLegacy = false;
    QString filePath;
    qint64 storageFormat = 0;
    QString legacyClassId;
    QString legacyCourseId;
    QString courseId;
    QString courseBanner;
    qint64 downloadedAtMillis = 0;
    qint64 sizeBytes = 0;
    qint64 durationMs = 0;
    qint64 uploadedAtMillis = 0;

    bool operator==(const HlsDownloadMetaEntity &) const = default;
};
