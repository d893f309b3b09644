#pragma once

#include "repository/downloads_repository.h"

#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

enum class DownloadsTab { videos, pdfs, ebooks, revision };
enum class DownloadsSort { recent, largest, az };
enum class RevisionChip { videos, questions, pdfs, ebooks };

QString downloadsSortLabel(DownloadsSort sort);
QString revisionChipLabel(RevisionChip chip);
QString revisionChipNoun(RevisionChip chip);

// One download as the pages show it, whatever its kind.
struct DownloadEntry {
    QString key; // content id of a video, download key of a PDF or e-book
    RevisionKind kind = RevisionKind::video;
    QString title;
    QString course;
    QString banner;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMillis = 0;
    qint64 uploadedAtMillis = 0;
    std::optional<RevisionTag> tag;
    std::optional<HlsDownloadTaskTileData> video; // videos only
    std::optional<PdfDownloadTileData> pdf;       // PDFs and e-books only

    bool isReady() const;
    bool operator==(const DownloadEntry &) const = default;
};

// The downloads of one course.
struct DownloadGroup {
    QString course;
    QString banner;
    QList<DownloadEntry> entries;
    qint64 sizeBytes() const;
    qint64 latestMillis() const;
};

struct RevisionSection {
    QString key;
    QString label;
    QList<DownloadEntry> entries;
};

struct RevisionExamOption {
    QString group;
    QString id;
    QString label;
    int count = 0;
    bool operator==(const RevisionExamOption &) const = default;
};

// What the downloads hub shows: the latest snapshot and the student's view
// choices. The lists of the pages are derived on each read, never stored
// (beyond the snapshot's entries, made once, and only for a kind read).
struct DownloadsState {
    bool loaded = false;
    DownloadsSnapshot snapshot;
    DownloadsTab tab = DownloadsTab::videos;
    QString query;
    DownloadsSort sort = DownloadsSort::recent;
    std::optional<QString> openGroup;
    RevisionChip revisionChip = RevisionChip::videos;
    std::optional<QString> examFilter;
    QSet<QString> closedSections;
    std::optional<int> questionCount;

    static inline const QString otherPdfs = QStringLiteral("Other PDFs");

    bool matches(const QString &text) const;
    QList<DownloadEntry> entriesOf(RevisionKind kind) const;
    QList<DownloadGroup> groups() const;
    std::optional<DownloadGroup> openCourse() const;
    QList<DownloadEntry> openCourseEntries() const;
    QList<DownloadEntry> ebooks() const;

    QList<DownloadEntry> revisionEntries() const;
    QList<RevisionSection> revisionSections() const;
    // The same, of revisionEntries() already read.
    QList<RevisionSection> revisionSections(const QList<DownloadEntry> &entries) const;
    int chipCount(RevisionChip chip) const;
    int allExamsCount() const;
    QList<RevisionExamOption> examOptions() const;
    QString examFilterLabel() const;

private:
    // Tagged, and matching the query by title or course.
    bool tagShown(const DownloadEntry &entry) const;
    QList<DownloadEntry> taggedEntries(RevisionKind kind) const;
    bool underFilter(const DownloadEntry &entry) const;
    QList<DownloadEntry> makeEntries(RevisionKind kind) const;

    // The entries of each kind, made once per snapshot (a kind when first
    // read) for the many lists read from them; kept with the lists they were made from, so a snapshot
    // replaced or changed in place is never read through an older copy.
    struct Entries;
    const Entries &entries() const;
    static std::shared_ptr<const Entries> &lastEntries();
    mutable std::shared_ptr<const Entries> m_entries;
};
