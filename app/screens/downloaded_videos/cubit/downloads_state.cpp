/*
 * Turns one snapshot of downloads and the student's view choices into the lists, sections, counts
 * and labels of the hub. Snapshot rows become uniform entries in makeEntries, entriesOf hands
 * these out by kind, and the groups, e-books and revision lists filter and sort copies of them.
 * The entries are cached in the state and in one session-wide slot, and are taken again while the
 * snapshot still shares the same list buffers. Const methods fill these caches without a lock, so
 * states that share entries must be read on one thread.
 */
#include "screens/downloaded_videos/cubit/downloads_state.h"

#include "utils/logout/sign_out_registry.h"

#include <QHash>
#include <QtNumeric>
#include <algorithm>
#include <limits>
#include <map>

QString downloadsSortLabel(DownloadsSort sort)
{
    switch (sort) {
    case DownloadsSort::recent: return QStringLiteral("Recent");
    case DownloadsSort::largest: return QStringLiteral("Largest");
    case DownloadsSort::az: return QStringLiteral("A\u2013Z");
    }
    // The switch has no default, so a compiler can warn when a new sort lacks a label; a value
    // outside the enum ends here with an empty string.
    return {};
}

QString revisionChipLabel(RevisionChip chip)
{
    switch (chip) {
    case RevisionChip::videos: return QStringLiteral("Videos");
    case RevisionChip::questions: return QStringLiteral("Questions");
    case RevisionChip::pdfs: return QStringLiteral("PDFs");
    case RevisionChip::ebooks: return QStringLiteral("Ebooks");
    }
    return {};
}

// The noun for the middle of a sentence: "Ebooks" becomes "ebooks", while "PDFs" keeps its
// capitals because lower-casing would give "pdfs".
QString revisionChipNoun(RevisionChip chip)
{
    return chip == RevisionChip::pdfs ? revisionChipLabel(chip) : revisionChipLabel(chip).toLower();
}

namespace {
// Questions are not downloads, so they have no kind. Callers take nullopt as "no entries": they
// return an empty list or zero, and chipCount turns to questionCount instead.
std::optional<RevisionKind> kindOfChip(RevisionChip chip)
{
    switch (chip) {
    case RevisionChip::videos: return RevisionKind::video;
    case RevisionChip::pdfs: return RevisionKind::pdf;
    case RevisionChip::ebooks: return RevisionKind::ebook;
    case RevisionChip::questions: return std::nullopt;
    }
    return std::nullopt;
}

QString firstBanner(const QList<DownloadEntry> &entries)
{
    for (const DownloadEntry &entry : entries)
        if (!entry.banner.isEmpty()) return entry.banner;
    return {};
}

// Stable, so entries with equal times keep the order they came in; an entry with time 0 sinks
// below those with a real time.
void newestFirst(QList<DownloadEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const DownloadEntry &a, const DownloadEntry &b) {
        return a.downloadedAtMillis > b.downloadedAtMillis;
    });
}

constexpr RevisionKind kAllKinds[] = {RevisionKind::video, RevisionKind::pdf, RevisionKind::ebook};
} // namespace

// A video is judged by its status alone. A PDF or e-book that is completed but still securing is
// not ready yet, and an entry with neither record is never ready.
bool DownloadEntry::isReady() const
{
    if (video) return video->status == HlsTaskStatus::completed;
    return pdf && pdf->status == PdfDownloadStatus::completed && !pdf->isSecuring();
}

qint64 DownloadGroup::sizeBytes() const
{
    // Sizes come from stored rows: a damaged one must not turn the total
    // negative and send its course to the end of "Largest".
    qint64 sum = 0;
    // A sum past the range of qint64 stops at its maximum, which sorts first under "Largest".
    // Sizes 500, -200 and 300 add up to 800.
    for (const DownloadEntry &entry : entries)
        if (qAddOverflow(sum, std::max<qint64>(0, entry.sizeBytes), &sum)) return std::numeric_limits<qint64>::max();
    return sum;
}

// Starts from 0, so a group with no entries reports 0 and sorts after dated ones under "Recent".
qint64 DownloadGroup::latestMillis() const
{
    qint64 latest = 0;
    for (const DownloadEntry &entry : entries) latest = std::max(latest, entry.downloadedAtMillis);
    return latest;
}

// A substring test that ignores case and the spaces around the query: " bio " finds "Biology". A
// blank query matches everything, so callers need no separate case for it.
bool DownloadsState::matches(const QString &text) const
{
    const QString needle = query.trimmed().toLower();
    return needle.isEmpty() || text.toLower().contains(needle);
}

// Holds its own implicitly shared copies of the snapshot's lists beside what was made from them.
// While these copies live, a change to the snapshot's list must detach to a new buffer, and that
// is how madeFrom notices it.
struct DownloadsState::Entries {
    QList<HlsDownloadTaskTileData> videos;
    QList<PdfDownloadTileData> pdfs;
    QList<PdfDownloadTileData> ebooks;
    QHash<QString, RevisionTag> tags;
    // Each kind is made when first read: a page reads only its own kind.
    mutable std::optional<QList<DownloadEntry>> byKind[3];
    // All the e-books newest first: a query only leaves some out.
    mutable std::optional<QList<DownloadEntry>> ebooksNewestFirst;

    // Compares buffers, not contents, so the test costs the same for thousands of rows. Equal
    // lists in different buffers count as a change, which costs a rebuild but never gives stale
    // entries.
    bool madeFrom(const DownloadsSnapshot &snapshot) const
    {
        return videos.isSharedWith(snapshot.videos) && pdfs.isSharedWith(snapshot.pdfs)
               && ebooks.isSharedWith(snapshot.ebooks) && tags.isSharedWith(snapshot.tags);
    }
};

std::shared_ptr<const DownloadsState::Entries> &DownloadsState::lastEntries()
{
    // The entries last made, for every state of the session: the hub opened
    // again over the same snapshot (the repository hands on the lists it made
    // while nothing changed) lists thousands of downloads without making them
    // again at the tap. Sign-out forgets them. Kept past the application
    // object, like the registry that clears it.
    struct Last {
        std::shared_ptr<const Entries> entries;
        SignOutRegistry::Registration clearing;
    };
    static Last *last = new Last;
    // Checked on each call, so a registration that is no longer active is made again before the
    // slot is used.
    if (!last->clearing.isActive())
        last->clearing = SignOutRegistry::instance().addCache(QStringLiteral("downloads listed by the hub"),
                                                              [] { last->entries.reset(); });
    // Returned by reference so that entries() can replace the slot. Clearing it drops one shared
    // pointer; a state that already took the entries keeps them alive through its own m_entries.
    return last->entries;
}

// Looks in the state first, then in the session's slot, and makes new entries last. A copied state
// carries m_entries along, so changing just the query or the tab finds the first check true. The
// result is an empty shell: each kind is filled in later by entriesOf.
const DownloadsState::Entries &DownloadsState::entries() const
{
    if (m_entries && m_entries->madeFrom(snapshot)) return *m_entries;
    std::shared_ptr<const Entries> &last = lastEntries();
    if (last && last->madeFrom(snapshot)) {
        m_entries = last;
        return *m_entries;
    }
    auto made = std::make_shared<Entries>();
    made->videos = snapshot.videos;
    made->pdfs = snapshot.pdfs;
    made->ebooks = snapshot.ebooks;
    made->tags = snapshot.tags;
    m_entries = std::move(made);
    // A state with nothing loaded yet costs nothing to list, and must not
    // push out the entries the next opening can take.
    if (!snapshot.videos.isEmpty() || !snapshot.pdfs.isEmpty() || !snapshot.ebooks.isEmpty()) last = m_entries;
    return *m_entries;
}

// Fills the slot of this kind on first read, for all states sharing these entries. makeEntries
// reads this state's snapshot, which entries() has just matched to the cache. The kind's integer
// value is the index, so it must stay within 0 to 2.
QList<DownloadEntry> DownloadsState::entriesOf(RevisionKind kind) const
{
    std::optional<QList<DownloadEntry>> &made = entries().byKind[int(kind)];
    if (!made) made = makeEntries(kind);
    return *made;
}

QList<DownloadEntry> DownloadsState::makeEntries(RevisionKind kind) const
{
    // PDFs and e-books get their banner from the videos of the same course. A later video with a
    // banner replaces an earlier one here; videos without their own banner also draw on this map.
    QHash<QString, QString> bannerOfCourse;
    for (const HlsDownloadTaskTileData &task : snapshot.videos)
        if (!task.courseBanner.isEmpty()) bannerOfCourse.insert(task.courseName, task.courseBanner);
    // Keeps "not tagged" apart from a tag that lists no exams; tagShown relies on the difference.
    const auto tagOf = [this](const QString &key) -> std::optional<RevisionTag> {
        const auto found = snapshot.tags.constFind(key);
        if (found == snapshot.tags.constEnd()) return std::nullopt;
        return *found;
    };
    QList<DownloadEntry> entries;
    entries.reserve(kind == RevisionKind::video ? snapshot.videos.size()
                    : kind == RevisionKind::pdf ? snapshot.pdfs.size()
                                                : snapshot.ebooks.size());
    if (kind == RevisionKind::video) {
        for (const HlsDownloadTaskTileData &task : snapshot.videos) {
            DownloadEntry entry;
            entry.key = task.contentId;
            entry.kind = RevisionKind::video;
            entry.title = task.className;
            entry.course = task.courseName;
            entry.banner = !task.courseBanner.isEmpty() ? task.courseBanner : bannerOfCourse.value(task.courseName);
            // Until a total is known the bytes fetched so far stand in: total 0 with 4096
            // downloaded shows 4096.
            entry.sizeBytes = task.totalBytes >= 1 ? task.totalBytes : task.bytesDownloaded;
            entry.downloadedAtMillis = task.downloadedAtMillis;
            entry.uploadedAtMillis = task.uploadedAtMillis;
            entry.tag = tagOf(task.contentId);
            entry.video = task;
            entries.append(std::move(entry));
        }
        return entries;
    }
    for (const PdfDownloadTileData &record : kind == RevisionKind::pdf ? snapshot.pdfs : snapshot.ebooks) {
        DownloadEntry entry;
        entry.key = record.key;
        entry.kind = kind;
        entry.title = record.title.isEmpty() ? QStringLiteral("PDF document") : record.title;
        const QString label = record.courseLabel.trimmed();
        // A label that is empty or only spaces puts the record under the shared "Other PDFs"
        // course, which groups() keeps at the end.
        entry.course = label.isEmpty() ? otherPdfs : label;
        entry.banner = bannerOfCourse.value(entry.course);
        entry.sizeBytes = record.sizeBytes;
        entry.downloadedAtMillis = record.downloadedAtMillis;
        entry.uploadedAtMillis = record.uploadedAtMillis;
        entry.tag = tagOf(record.key);
        entry.pdf = record;
        entries.append(std::move(entry));
    }
    return entries;
}

// Builds the course groups of the PDFs tab, or of the videos for any other tab, then filters,
// sorts and places "Other PDFs" last.
QList<DownloadGroup> DownloadsState::groups() const
{
    const QList<DownloadEntry> entries = entriesOf(tab == DownloadsTab::pdfs ? RevisionKind::pdf : RevisionKind::video);
    // The members of each course first, so that each group's list is made
    // once at its size rather than grown a copy at a time.
    QList<QList<qsizetype>> members;
    QList<DownloadGroup> groups;
    QHash<QString, qsizetype> indexOf;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &course = entries.at(i).course;
        auto found = indexOf.constFind(course);
        if (found == indexOf.constEnd()) {
            // The new index is read before the append, and groups and members grow together, so
            // one index serves both. Courses A, B, A give groups A and B with members {0, 2} and
            // {1}.
            found = indexOf.insert(course, groups.size());
            groups.append(DownloadGroup{course, {}, {}});
            members.append(QList<qsizetype>());
        }
        members[*found].append(i);
    }
    // Must run before the query removes groups, since removal would shift groups against members.
    for (qsizetype g = 0; g < groups.size(); ++g) {
        QList<DownloadEntry> &own = groups[g].entries;
        own.reserve(members.at(g).size());
        for (const qsizetype i : members.at(g)) own.append(entries.at(i));
    }
    // A group stays whole when its course or any one title matches, so its size and latest time
    // still describe the full course.
    if (!query.trimmed().isEmpty()) {
        groups.removeIf([this](const DownloadGroup &group) {
            if (matches(group.course)) return false;
            return std::none_of(group.entries.begin(), group.entries.end(),
                                [this](const DownloadEntry &entry) { return matches(entry.title); });
        });
    }
    for (DownloadGroup &group : groups) group.banner = firstBanner(group.entries);
    std::stable_sort(groups.begin(), groups.end(), [this](const DownloadGroup &a, const DownloadGroup &b) {
        switch (sort) {
        case DownloadsSort::recent: return a.latestMillis() > b.latestMillis();
        case DownloadsSort::largest: return a.sizeBytes() > b.sizeBytes();
        case DownloadsSort::az: return a.course.toLower() < b.course.toLower();
        }
        return false;
    });
    const auto other = std::find_if(groups.begin(), groups.end(),
                                    [](const DownloadGroup &group) { return group.course == otherPdfs; });
    // Moves this one group to the end and keeps the order of the rest: Biology, Other PDFs,
    // Physics becomes Biology, Physics, Other PDFs.
    if (other != groups.end()) std::rotate(other, other + 1, groups.end());
    return groups;
}

// The whole open course, whatever the query. Gives nullopt on the e-books and revision tabs, and
// also when the course has no entries left, so a group whose last download went counts as closed.
std::optional<DownloadGroup> DownloadsState::openCourse() const
{
    if (!openGroup || (tab != DownloadsTab::videos && tab != DownloadsTab::pdfs)) return std::nullopt;
    DownloadGroup group{*openGroup, {}, {}};
    for (const DownloadEntry &entry : entriesOf(tab == DownloadsTab::pdfs ? RevisionKind::pdf : RevisionKind::video))
        if (entry.course == *openGroup) group.entries.append(entry);
    if (group.entries.isEmpty()) return std::nullopt;
    group.banner = firstBanner(group.entries);
    return group;
}

QList<DownloadEntry> DownloadsState::openCourseEntries() const
{
    const std::optional<DownloadGroup> group = openCourse();
    if (!group) return {};
    QList<DownloadEntry> entries;
    for (const DownloadEntry &entry : group->entries)
        if (matches(entry.title)) entries.append(entry);
    newestFirst(entries);
    // Runs after the sort and is stable, so unfinished entries come first and both parts stay
    // newest first. Ready at 300, unfinished at 200 and ready at 100 come out as 200, 300, 100.
    std::stable_partition(entries.begin(), entries.end(), [](const DownloadEntry &entry) { return !entry.isReady(); });
    return entries;
}

QList<DownloadEntry> DownloadsState::ebooks() const
{
    std::optional<QList<DownloadEntry>> &sorted = entries().ebooksNewestFirst;
    if (!sorted) {
        // entriesOf calls entries() again, but the snapshot is unchanged, so it gets the same
        // object and the reference to sorted stays valid.
        sorted = entriesOf(RevisionKind::ebook);
        newestFirst(*sorted);
    }
    // Shares the cached list until removeIf detaches it, so the filter leaves the cached order
    // complete for the next query.
    QList<DownloadEntry> shown = *sorted;
    if (!query.trimmed().isEmpty()) shown.removeIf([this](const DownloadEntry &entry) { return !matches(entry.title); });
    return shown;
}

bool DownloadsState::tagShown(const DownloadEntry &entry) const
{
    return entry.tag && (matches(entry.title) || matches(entry.course));
}

// Each entry returned has a tag, so callers may read entry.tag without checking it.
QList<DownloadEntry> DownloadsState::taggedEntries(RevisionKind kind) const
{
    QList<DownloadEntry> entries;
    for (const DownloadEntry &entry : entriesOf(kind))
        if (tagShown(entry)) entries.append(entry);
    return entries;
}

// With no filter set even an untagged entry passes, so callers must check the tag separately.
bool DownloadsState::underFilter(const DownloadEntry &entry) const
{
    return !examFilter || (entry.tag && entry.tag->isUnder(*examFilter));
}

QList<DownloadEntry> DownloadsState::revisionEntries() const
{
    const std::optional<RevisionKind> kind = kindOfChip(revisionChip);
    if (!kind) return {};
    QList<DownloadEntry> entries = taggedEntries(*kind);
    entries.removeIf([this](const DownloadEntry &entry) { return !underFilter(entry); });
    // Ordered by when the entry was tagged, not by when it was downloaded.
    std::stable_sort(entries.begin(), entries.end(), [](const DownloadEntry &a, const DownloadEntry &b) {
        return a.tag->taggedAtMillis > b.tag->taggedAtMillis;
    });
    return entries;
}

QList<RevisionSection> DownloadsState::revisionSections() const { return revisionSections(revisionEntries()); }

// Expects tagged entries. Sections follow the first appearance of their exam, so with
// revisionEntries() the most recently tagged exams lead. An entry is listed under each of its
// exams: X with exams 1 and 2, then Y with 2, give {X} and {X, Y}, so section sizes can add up to
// more than the entries.
QList<RevisionSection> DownloadsState::revisionSections(const QList<DownloadEntry> &entries) const
{
    QList<RevisionSection> sections;
    QHash<QString, qsizetype> indexOf;
    for (const DownloadEntry &entry : entries) {
        for (const RevisionExam &exam : entry.tag->exams) {
            auto found = indexOf.constFind(exam.categoryId);
            if (found == indexOf.constEnd()) {
                found = indexOf.insert(exam.categoryId, sections.size());
                sections.append(RevisionSection{exam.categoryId, {}, {}});
            }
            sections[*found].label = exam.categoryName;
            sections[*found].entries.append(entry);
        }
    }
    return sections;
}

int DownloadsState::chipCount(RevisionChip chip) const
{
    const std::optional<RevisionKind> kind = kindOfChip(chip);
    // The question count comes from outside the snapshot, so neither query nor exam filter changes
    // it; unset reads as 0.
    if (!kind) return questionCount.value_or(0);
    const QList<DownloadEntry> entries = entriesOf(*kind);
    return int(std::count_if(entries.begin(), entries.end(),
                             [this](const DownloadEntry &entry) { return tagShown(entry) && underFilter(entry); }));
}

// Leaves the exam filter out on purpose of the total: it is what the current chip would show with
// all exams chosen, though the query still applies.
int DownloadsState::allExamsCount() const
{
    const std::optional<RevisionKind> kind = kindOfChip(revisionChip);
    if (!kind) return 0;
    const QList<DownloadEntry> entries = entriesOf(*kind);
    return int(std::count_if(entries.begin(), entries.end(), [this](const DownloadEntry &entry) { return tagShown(entry); }));
}

// Collects exams from all kinds but counts just the current chip's kind. An exam tagged only on
// PDFs is therefore still offered under Videos, with count 0.
QList<RevisionExamOption> DownloadsState::examOptions() const
{
    const std::optional<RevisionKind> chipKind = kindOfChip(revisionChip);
    if (!chipKind) return {};
    QList<RevisionExamOption> options;
    QHash<QString, qsizetype> indexOf;
    for (RevisionKind kind : kAllKinds) {
        for (const DownloadEntry &entry : taggedEntries(kind)) {
            for (const RevisionExam &exam : entry.tag->exams) {
                auto found = indexOf.constFind(exam.categoryId);
                if (found == indexOf.constEnd()) {
                    found = indexOf.insert(exam.categoryId, options.size());
                    options.append(RevisionExamOption{{}, exam.categoryId, {}, 0});
                }
                RevisionExamOption &option = options[*found];
                option.group = exam.mainCategoryName;
                option.label = exam.categoryName;
                if (kind == *chipKind) ++option.count;
            }
        }
    }
    std::stable_sort(options.begin(), options.end(), [](const RevisionExamOption &a, const RevisionExamOption &b) {
        // Groups are compared without regard to case, and labels decide only within the same
        // group.
        const int byGroup = a.group.toLower().compare(b.group.toLower());
        return byGroup != 0 ? byGroup < 0 : a.label.toLower() < b.label.toLower();
    });
    return options;
}

// Searches all tagged entries regardless of the query, so typing in the search box does not change
// the filter's name. An id that no tag carries reads as "All exams".
QString DownloadsState::examFilterLabel() const
{
    const QString all = QStringLiteral("All exams");
    if (!examFilter) return all;
    for (RevisionKind kind : kAllKinds)
        for (const DownloadEntry &entry : entriesOf(kind))
            if (entry.tag)
                for (const RevisionExam &exam : entry.tag->exams)
                    if (exam.categoryId == *examFilter) return exam.categoryName;
    return all;
}
