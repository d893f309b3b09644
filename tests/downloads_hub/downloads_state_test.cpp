// The hub's state on a fixed snapshot: groups and their order, search, the
// open course, e-books, revision sections and exam options, the rows' texts
// and the storage line.
#include "screens/downloaded_videos/cubit/download_rows_model.h"
#include "screens/downloaded_videos/cubit/downloads_state.h"
#include "screens/downloaded_videos/download_row_view.h"
#include "utils/logout/sign_out_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Being qint64, it makes each product such as 90 * MiB a 64-bit sum, the type of the size fields.
// With a plain int, a count of 2048 or more would overflow.
constexpr qint64 MiB = 1024 * 1024;

// Fills a record that agrees with its status: progress is 1.0 for a completed task and 0.5 for the
// rest. Fields not taken as arguments, such as the duration, the speed texts and bytesDownloaded,
// keep their defaults, so a test that needs them sets them on the result.
HlsDownloadTaskTileData video(QString id, QString course, qint64 at, qint64 bytes,
                              HlsTaskStatus status = HlsTaskStatus::completed, QString banner = {})
{
    HlsDownloadTaskTileData tile;
    tile.contentId = id;
    tile.className = "Class " + id;
    tile.courseName = course;
    tile.status = status;
    tile.totalBytes = bytes;
    tile.downloadedAtMillis = at;
    tile.courseBanner = banner;
    tile.progress = status == HlsTaskStatus::completed ? 1.0 : 0.5;
    return tile;
}

// One size goes into both sizeBytes and totalBytes, and one time into both downloadedAtMillis and
// pinnedAtMillis. A nonzero time therefore also makes the record a pinned one; a test that wants
// an unpinned record must set pinnedAtMillis back to 0.
PdfDownloadTileData pdf(QString key, QString title, QString course, qint64 at, qint64 bytes,
                        PdfDownloadStatus status = PdfDownloadStatus::completed)
{
    PdfDownloadTileData record;
    record.key = key;
    record.title = title;
    record.courseLabel = course;
    record.status = status;
    record.sizeBytes = bytes;
    record.totalBytes = bytes;
    record.downloadedAtMillis = at;
    record.pinnedAtMillis = at;
    return record;
}

// The id of the main exam is derived from its name ("SSC" gives "main-SSC"), so two exams made
// with the same main name share one parent.
RevisionExam exam(QString id, QString name, QString main = "SSC")
{
    return RevisionExam{"main-" + main, main, id, name};
}

// The key stands in two fields of the tag. The time is that of the tagging, not of the download,
// and it is what the revision lists are ordered by.
RevisionTag tag(QString key, RevisionKind kind, QList<RevisionExam> exams, qint64 at)
{
    return RevisionTag{key, kind, key, exams, at};
}

// Two video courses, three PDF courses (two without a real label) and two
// e-books; a video tagged for two exams, a PDF for one, an e-book for a third.
DownloadsState fixture()
{
    DownloadsState state;
    state.loaded = true;
    // The figures make the sorts disagree: "Maths Foundation" has the newest video (5000 against
    // 3000) but only 40 + 10 = 50 MiB, while "English Grammar" has 90 MiB. Only v1 carries a
    // banner, so v2 can show that it borrows one.
    state.snapshot.videos = {video("v1", "Maths Foundation", 1000, 40 * MiB, HlsTaskStatus::completed, "https://cdn/m.png"),
                             video("v2", "Maths Foundation", 5000, 10 * MiB, HlsTaskStatus::failed),
                             video("v3", "English Grammar", 3000, 90 * MiB)};
    // The two PDFs without a real label are the newest of all (9000 and 8000), so a plain sort by
    // time would put their group first. This is what gives the "always last" rule something to
    // prove.
    state.snapshot.pdfs = {pdf("id:p1", "Algebra notes", "Maths Foundation", 2000, 2 * MiB),
                           pdf("id:p2", "", "   ", 9000, 1 * MiB),
                           pdf("id:p3", "Loose sheet", "  Other PDFs  ", 8000, 1 * MiB),
                           pdf("id:p4", "Zoology", "Biology", 100, 5 * MiB)};
    state.snapshot.ebooks = {pdf("id:ebook-1", "abc", "", 100, 3 * MiB), pdf("id:ebook-2", "Grammar Book", "", 700, MiB)};
    // Each tag is stored under the key of its record: the contentId for a video, the "id:" key for
    // a PDF or an e-book. v3 was tagged after v1 (90 against 50), which fixes their order in a
    // section.
    state.snapshot.tags.insert("v1", tag("v1", RevisionKind::video, {exam("cgl", "SSC CGL"), exam("chsl", "SSC CHSL")}, 50));
    state.snapshot.tags.insert("v3", tag("v3", RevisionKind::video, {exam("cgl", "SSC CGL")}, 90));
    state.snapshot.tags.insert("id:p1", tag("id:p1", RevisionKind::pdf, {exam("cgl", "SSC CGL")}, 70));
    state.snapshot.tags.insert("id:ebook-1",
                               tag("id:ebook-1", RevisionKind::ebook, {exam("ntpc", "RRB NTPC", "Railway")}, 60));
    return state;
}

// Reduces groups to their names in the order given, so one comparison checks both which groups are
// there and how they are sorted.
QStringList courses(const QList<DownloadGroup> &groups)
{
    QStringList names;
    for (const DownloadGroup &group : groups) names << group.course;
    return names;
}

// The same reduction for entries. Keys are compared rather than titles because a title may be
// blank or replaced by a fallback text.
QStringList keys(const QList<DownloadEntry> &entries)
{
    QStringList out;
    for (const DownloadEntry &entry : entries) out << entry.key;
    return out;
}

} // namespace

TEST(DownloadsState, GroupsFollowTheSortWithOtherPdfsAlwaysLast)
{
    struct Case {
        DownloadsTab tab;
        DownloadsSort sort;
        QString query;
        QStringList expected;
    };
    // Expected orders follow from the fixture's figures. For PDFs by size, "Biology" has 5 MiB and
    // "Maths Foundation" 2 MiB; by time it is 100 against 2000, so the two swap places while
    // "Other PDFs" stays at the end. A query of spaces alone counts as no query, and one that
    // matches nothing gives an empty list.
    const QList<Case> cases{
        {DownloadsTab::videos, DownloadsSort::recent, "", {"Maths Foundation", "English Grammar"}},
        {DownloadsTab::videos, DownloadsSort::largest, "", {"English Grammar", "Maths Foundation"}},
        {DownloadsTab::videos, DownloadsSort::az, "", {"English Grammar", "Maths Foundation"}},
        // A blank label and one with spaces around "Other PDFs" are one group, last whatever the sort.
        {DownloadsTab::pdfs, DownloadsSort::recent, "", {"Maths Foundation", "Biology", "Other PDFs"}},
        {DownloadsTab::pdfs, DownloadsSort::largest, "", {"Biology", "Maths Foundation", "Other PDFs"}},
        {DownloadsTab::pdfs, DownloadsSort::az, "", {"Biology", "Maths Foundation", "Other PDFs"}},
        // A course stays when its name or one of its titles matches, in any case and with spaces around.
        {DownloadsTab::videos, DownloadsSort::recent, "  GRAMMAR ", {"English Grammar"}},
        {DownloadsTab::videos, DownloadsSort::recent, "class v2", {"Maths Foundation"}},
        {DownloadsTab::pdfs, DownloadsSort::recent, "algebra", {"Maths Foundation"}},
        {DownloadsTab::videos, DownloadsSort::recent, "   ", {"Maths Foundation", "English Grammar"}},
        {DownloadsTab::videos, DownloadsSort::recent, "physics", {}},
        // The e-book and revision tabs list the video courses.
        {DownloadsTab::ebooks, DownloadsSort::az, "", {"English Grammar", "Maths Foundation"}},
    };
    // Every case starts from a new fixture, so no tab, sort or query carries over from the case
    // before. The failure text prints the enum values as ints, in the order they are declared.
    for (const Case &c : cases) {
        DownloadsState state = fixture();
        state.tab = c.tab;
        state.sort = c.sort;
        state.query = c.query;
        EXPECT_EQ(courses(state.groups()), c.expected)
            << int(c.tab) << " " << int(c.sort) << " '" << c.query.toStdString() << "'";
    }
}

TEST(DownloadsState, DamagedStoredSizesNeitherWrapNorPullACourseDown)
{
    // Two stored rows whose sizes add past what a 64-bit count holds, and one
    // gone negative: the course is the largest, its size is shown.
    constexpr qint64 huge = std::numeric_limits<qint64>::max() / 2 + 1;
    DownloadsState state = fixture();
    state.sort = DownloadsSort::largest;
    // Each huge size is 2^62, so two of them make 2^63, one more than the largest qint64. A plain
    // sum would wrap to a negative number and sort the course last.
    state.snapshot.videos += {video("h1", "Damaged", 10, huge), video("h2", "Damaged", 20, huge),
                              video("h3", "Damaged", 30, -5 * MiB)};
    const QList<DownloadGroup> groups = state.groups();
    EXPECT_EQ(courses(groups), QStringList({"Damaged", "English Grammar", "Maths Foundation"}));
    // The sum stops at the largest qint64. The equality is exact, so it also shows that the row of
    // -5 MiB takes nothing away from the total.
    EXPECT_EQ(groups.first().sizeBytes(), std::numeric_limits<qint64>::max());
    EXPECT_FALSE(dlSize(groups.first().sizeBytes()).isEmpty());
}

TEST(DownloadsState, EntriesTakeTitlesBannersAndSizesFromTheirRecords)
{
    DownloadsState state = fixture();
    // The new task has a total of 0 and is appended, so it is entry 3 below: these entries come in
    // the order of the snapshot's list. Its bytesDownloaded is set on the next line because the
    // helper doesn't take it.
    state.snapshot.videos.append(video("v4", "Maths Foundation", 10, 0, HlsTaskStatus::downloading));
    state.snapshot.videos.last().bytesDownloaded = 1234;
    const QList<DownloadEntry> videos = state.entriesOf(RevisionKind::video);
    // A task without a banner borrows its course's; the size of a task without a total is what arrived.
    EXPECT_EQ(videos.at(1).banner, "https://cdn/m.png");
    EXPECT_EQ(videos.at(3).sizeBytes, 1234);
    EXPECT_TRUE(videos.at(0).tag.has_value());
    const QList<DownloadEntry> pdfs = state.entriesOf(RevisionKind::pdf);
    // A PDF has no banner of its own here; p1 gets the one of the video course with the same name.
    // "Biology" has no videos, so there is nothing to borrow and the banner of p4 stays empty.
    EXPECT_EQ(pdfs.at(0).banner, "https://cdn/m.png");
    EXPECT_EQ(pdfs.at(3).banner, "");
    // An empty title is replaced when the entry is made, and so is the label: both "   " and "
    // Other PDFs  " become exactly "Other PDFs", which is what puts p2 and p3 into one group.
    EXPECT_EQ(pdfs.at(1).title, "PDF document");
    EXPECT_EQ(pdfs.at(1).course, "Other PDFs");
    EXPECT_EQ(pdfs.at(2).course, "Other PDFs");
}

TEST(DownloadsState, OpenCourseListsUnfinishedFirstAndIgnoresTheQueryForItsKeys)
{
    DownloadsState state = fixture();
    state.openGroup = "Maths Foundation";
    // An assertion that ends the test, since the next line dereferences the optional. The size
    // there is 40 MiB for v1 plus 10 MiB for the failed v2.
    ASSERT_TRUE(state.openCourse().has_value());
    EXPECT_EQ(state.openCourse()->sizeBytes(), 50 * MiB);
    // The failed class is newer anyway; an older unfinished one still comes first.
    state.snapshot.videos.append(video("v0", "Maths Foundation", 1, MiB, HlsTaskStatus::paused));
    // Two rules apply in turn: unfinished before completed, then newest first. v2 (failed, 5000)
    // precedes v0 (paused, 1), and v1 comes last although its 1000 is newer than v0.
    EXPECT_EQ(keys(state.openCourseEntries()), QStringList({"v2", "v0", "v1"}));
    state.query = "class v1";
    // The query narrows only the list of rows. The course itself still holds its three entries, so
    // what is worked out from openCourse(), such as its size, doesn't change while the user types.
    EXPECT_EQ(keys(state.openCourseEntries()), QStringList({"v1"}));
    EXPECT_EQ(state.openCourse()->entries.size(), 3);
    // openGroup keeps its value when the tab changes, but it opens nothing on the e-books tab.
    // Back on the videos tab, a name that no group has gives an empty optional as well.
    state.tab = DownloadsTab::ebooks;
    EXPECT_FALSE(state.openCourse().has_value());
    state.tab = DownloadsTab::videos;
    state.openGroup = "Nowhere";
    EXPECT_FALSE(state.openCourse().has_value());
}

TEST(DownloadsState, EbooksNewestFirstAndFilteredByTitle)
{
    DownloadsState state = fixture();
    // Times decide: "id:ebook-2" has 700 and "id:ebook-1" has 100, the reverse of their order in
    // the snapshot.
    EXPECT_EQ(keys(state.ebooks()), QStringList({"id:ebook-2", "id:ebook-1"}));
    state.query = "ABC";
    EXPECT_EQ(keys(state.ebooks()), QStringList({"id:ebook-1"}));
}

TEST(DownloadsState, RevisionSectionsCountsAndExamOptions)
{
    DownloadsState state = fixture();
    // The video tagged for two exams is in both sections, newest tag first.
    const QList<RevisionSection> sections = state.revisionSections();
    // Only tagged videos count here: "id:p1" is tagged for "cgl" too but isn't listed, as the chip
    // is still at its default. In "cgl", v3 precedes v1 by time of tagging (90 against 50),
    // although v2, newer than both, is left out for want of a tag.
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.at(0).key, "cgl");
    EXPECT_EQ(keys(sections.at(0).entries), QStringList({"v3", "v1"}));
    EXPECT_EQ(sections.at(1).label, "SSC CHSL");
    EXPECT_EQ(keys(sections.at(1).entries), QStringList({"v1"}));

    // An exam seen only on an e-book is offered on the Videos chip with count 0.
    const QList<RevisionExamOption> options = state.examOptions();
    // Options are collected from the tags of every kind, but counted for the current chip only:
    // "cgl" has v1 and v3, "chsl" has v1, and "ntpc" is known from the e-book alone. "Railway"
    // precedes "SSC" in the list.
    EXPECT_EQ(options, QList<RevisionExamOption>({{"Railway", "ntpc", "RRB NTPC", 0},
                                                  {"SSC", "cgl", "SSC CGL", 2},
                                                  {"SSC", "chsl", "SSC CHSL", 1}}));

    // Chip counts follow the exam filter: v1 is the one video tagged "chsl", and the tagged PDF
    // has only "cgl". allExamsCount() leaves the filter aside and counts downloads, not pairs of
    // download and exam, so v1 with its two exams adds one and the result is 2, not 3.
    state.examFilter = "chsl";
    EXPECT_EQ(state.chipCount(RevisionChip::videos), 1);
    EXPECT_EQ(state.chipCount(RevisionChip::pdfs), 0);
    EXPECT_EQ(state.allExamsCount(), 2);
    EXPECT_EQ(state.examFilterLabel(), "SSC CHSL");
    // A filter that matches no known exam is still applied, so no entries remain, while its label
    // falls back to the text for no filter.
    state.examFilter = "unknown";
    EXPECT_TRUE(state.revisionEntries().isEmpty());
    EXPECT_EQ(state.examFilterLabel(), "All exams");

    // With the filter gone, empty lists can only come from the chip: questions aren't downloads,
    // so they have no entries, sections or exam options here. Their count is taken from
    // questionCount rather than from the snapshot.
    state.examFilter.reset();
    state.revisionChip = RevisionChip::questions;
    EXPECT_TRUE(state.revisionEntries().isEmpty());
    EXPECT_TRUE(state.revisionSections().isEmpty());
    EXPECT_TRUE(state.examOptions().isEmpty());
    EXPECT_EQ(state.chipCount(RevisionChip::questions), 0);
    state.questionCount = 7;
    EXPECT_EQ(state.chipCount(RevisionChip::questions), 7);
}

TEST(DownloadsSnapshot, SplitsEbooksAndFallsBackForDiskFigures)
{
    HlsDownloadAndStorageData videos;
    // The tasks arrive grouped by course, and the build flattens them into one list, which is why
    // the two courses give two videos.
    videos.tasksByCourse = {{"A", {video("v1", "A", 1, MiB)}}, {"B", {video("v2", "B", 2, MiB)}}};
    videos.usedByAppMb = 1.5;
    videos.usedOnDiskMb = 900;
    videos.totalDiskMb = 1000;
    PdfDownloadAndStorageData pdfs;
    // A tile with pinnedAtMillis at 0 is left out of both lists below, whatever its status. This
    // one is completed and has a size, so being unpinned is the only reason for it to go.
    PdfDownloadTileData unpinned = pdf("id:p9", "Cache", "", 1, 10);
    unpinned.pinnedAtMillis = 0;
    pdfs.tiles = {pdf("id:p1", "Kept", "", 1, 100), pdf("id:ebook-7", "Book", "", 1, 200), unpinned};
    pdfs.pinnedBytes = 300;
    pdfs.freeMb = 0; // unknown: the video side's free space counts

    const DownloadsSnapshot snapshot = DownloadsSnapshot::build(videos, pdfs, {tag("v1", RevisionKind::video, {exam("x", "X")}, 1)});
    EXPECT_EQ(snapshot.videos.size(), 2);
    ASSERT_EQ(snapshot.pdfs.size(), 1);
    EXPECT_EQ(snapshot.pdfs.first().key, "id:p1");
    ASSERT_EQ(snapshot.ebooks.size(), 1);
    EXPECT_EQ(snapshot.ebooks.first().key, "id:ebook-7");
    EXPECT_TRUE(snapshot.tags.contains("v1"));
    // The used figure adds both sides in bytes: 1.5 MiB is 1,572,864, plus the 300 pinned bytes.
    // With no free space from the PDF side, it is total less used on the video side: 1000 - 900 =
    // 100 MiB.
    EXPECT_EQ(snapshot.storage, (DownloadsStorage{300 + 1572864, 100 * MiB, 1000 * MiB}));

    // With no total on the video side, 0 - 10 would give -10 MiB free; the result is held at 0.
    // The total is then taken from the PDF side, 50 MiB.
    videos.totalDiskMb = 0;
    videos.usedOnDiskMb = 10; // free would be negative
    pdfs.totalMb = 50;
    const DownloadsSnapshot fallback = DownloadsSnapshot::build(videos, pdfs, {});
    EXPECT_EQ(fallback.storage.freeBytes, 0);
    EXPECT_EQ(fallback.storage.totalBytes, 50 * MiB);
}

// The hub opened again over downloads that did not change takes the parts
// and entries made before instead of copying thousands again; what changed is
// made anew, alone, and sign-out forgets what was made.
TEST(DownloadsSnapshot, AnOpeningOverTheSameSourcesTakesWhatWasMadeAndOnlyAChangeIsMadeAgain)
{
    HlsDownloadAndStorageData videos;
    videos.tasksByCourse = {{"A", {video("v1", "A", 1, MiB)}}, {"B", {video("v2", "B", 2, MiB)}}};
    PdfDownloadAndStorageData pdfs;
    pdfs.tiles = {pdf("id:p1", "Kept", "", 1, 100), pdf("id:ebook-7", "Book", "", 5, 200),
                  pdf("id:ebook-8", "Older book", "", 2, 200)};
    const QList<RevisionTag> tags{tag("v1", RevisionKind::video, {exam("x", "X")}, 1)};

    const DownloadsSnapshot first = DownloadsSnapshot::build(videos, pdfs, tags);
    const DownloadsSnapshot again = DownloadsSnapshot::build(videos, pdfs, tags);
    // isSharedWith() asks whether two lists use the same storage, not whether they are equal.
    // Equal copies would pass a comparison of contents, so only this shows that nothing was
    // copied.
    EXPECT_TRUE(again.videos.isSharedWith(first.videos));
    EXPECT_TRUE(again.pdfs.isSharedWith(first.pdfs));
    EXPECT_TRUE(again.ebooks.isSharedWith(first.ebooks));
    EXPECT_TRUE(again.tags.isSharedWith(first.tags));

    DownloadsState opened;
    opened.snapshot = first;
    DownloadsState reopened;
    reopened.snapshot = again;
    EXPECT_EQ(keys(opened.ebooks()), QStringList({"id:ebook-7", "id:ebook-8"}));
    // Sharing goes beyond the snapshot: the sorted e-book list worked out by one state is handed
    // to another state whose snapshot shares the same parts. The order checked above (5 before 2)
    // was thus made once.
    EXPECT_TRUE(reopened.ebooks().isSharedWith(opened.ebooks()));
    EXPECT_TRUE(reopened.entriesOf(RevisionKind::ebook).isSharedWith(opened.entriesOf(RevisionKind::ebook)));

    // A new e-book arrives while the hub is open: only the PDFs' part is made again.
    pdfs.tiles.append(pdf("id:ebook-9", "New book", "", 9, 300));
    const DownloadsSnapshot added = DownloadsSnapshot::build(videos, pdfs, tags);
    // PDFs and e-books come from the same tiles, so a new tile renews both; videos and tags have
    // sources of their own and keep their storage.
    EXPECT_TRUE(added.videos.isSharedWith(first.videos));
    EXPECT_TRUE(added.tags.isSharedWith(first.tags));
    EXPECT_EQ(added.ebooks.size(), 3);
    DownloadsState changed;
    changed.snapshot = added;
    EXPECT_EQ(keys(changed.ebooks()), QStringList({"id:ebook-9", "id:ebook-7", "id:ebook-8"}));
    EXPECT_EQ(keys(reopened.ebooks()), QStringList({"id:ebook-7", "id:ebook-8"})) << "an older state keeps its own";
    changed.query = "older";
    EXPECT_EQ(keys(changed.ebooks()), QStringList({"id:ebook-8"}));

    // Does what a sign-out does to the registered caches. `first` is still alive and holds its
    // storage, so that storage can't be reused by chance for the lists built next, and "not
    // shared" really means made anew.
    for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches()) cache.clear();
    const DownloadsSnapshot signedIn = DownloadsSnapshot::build(videos, pdfs, tags);
    EXPECT_FALSE(signedIn.videos.isSharedWith(first.videos));
    EXPECT_FALSE(signedIn.tags.isSharedWith(first.tags));
    DownloadsState next;
    next.snapshot = signedIn;
    EXPECT_FALSE(next.ebooks().isSharedWith(changed.ebooks()));
    EXPECT_EQ(keys(next.ebooks()), QStringList({"id:ebook-9", "id:ebook-7", "id:ebook-8"}));
}

TEST(DownloadRows, StatusLineActionAndToneByState)
{
    struct Case {
        const char *name;
        // Each case brings its own function to fill the entry, as the states differ in which
        // record is set and in which fields. std::function lets lambdas with different captures
        // stand in one list.
        std::function<void(DownloadEntry &)> make;
        QString status;
        QString tone;
        QString action;
    };
    // The inner lambda captures by value because it runs in the loop below, long after these
    // arguments are gone. The progress is set after video(), which would otherwise leave 1.0 or
    // 0.5 in it.
    const auto asVideo = [](HlsTaskStatus status, double progress) {
        return [=](DownloadEntry &entry) {
            entry.video = video("v", "C", 1, 2 * MiB, status);
            entry.video->progress = progress;
        };
    };
    // `received` becomes sizeBytes. The helper also copies it into totalBytes, so the real total
    // must be written afterwards; a total of 0 stands for one that isn't known.
    const auto asPdf = [](PdfDownloadStatus status, qint64 received, qint64 total, QString reason = {}) {
        return [=](DownloadEntry &entry) {
            entry.kind = RevisionKind::pdf;
            entry.pdf = pdf("id:p", "P", "C", 1, received, status);
            entry.pdf->totalBytes = total;
            entry.pdf->failureReason = reason;
        };
    };
    // Percentages are rounded, not cut: 0.375 is 37.5 % and shows as 38 %. Speed and time left are
    // added only when their texts are set. The same status can offer different actions: a paused
    // video resumes, a paused PDF is retried, and a failed legacy video offers none.
    const QList<Case> cases{
        {"queued video", asVideo(HlsTaskStatus::queued, 0), "Waiting in queue…", "secondary", ""},
        {"paused video", asVideo(HlsTaskStatus::paused, 0.375), "Paused · 38%", "amber", "resume"},
        {"downloading without texts", asVideo(HlsTaskStatus::downloading, 0.5), "50%", "secondary", "pause"},
        {"downloading with texts",
         [](DownloadEntry &entry) {
             entry.video = video("v", "C", 1, 0, HlsTaskStatus::downloading);
             entry.video->progress = 0.25;
             entry.video->networkSpeedAsString = "1.0 MB/s";
             entry.video->timeRemainingAsString = "2 min";
         },
         "25% · 1.0 MB/s · 2 min left", "secondary", "pause"},
        {"failed video", asVideo(HlsTaskStatus::failed, 0), "Download failed", "red", "retry"},
        {"failed legacy video",
         [](DownloadEntry &entry) {
             entry.video = video("v", "C", 1, 0, HlsTaskStatus::failed);
             entry.video->isLegacy = true;
         },
         "Couldn't secure this download", "red", ""},
        {"removing video", asVideo(HlsTaskStatus::removing, 0), "Download failed", "red", ""},
        {"completed video", asVideo(HlsTaskStatus::completed, 1), "2.0 MB", "secondary", ""},
        {"pdf, total unknown", asPdf(PdfDownloadStatus::downloading, 0, 0), "Downloading…", "secondary", "cancel"},
        {"pdf under way", asPdf(PdfDownloadStatus::downloading, 512 * 1024, 2 * MiB), "512 KB of 2.0 MB", "secondary",
         "cancel"},
        {"paused pdf", asPdf(PdfDownloadStatus::paused, 1, 2), "Paused", "amber", "retry"},
        {"failed pdf with reason", asPdf(PdfDownloadStatus::failed, 1, 2, "No access"), "No access", "red", "retry"},
        {"missing pdf", asPdf(PdfDownloadStatus::missing, 1, 2), "File missing · tap to download again", "secondary",
         "retry"},
    };
    for (const Case &c : cases) {
        DownloadEntry entry;
        entry.key = "k";
        c.make(entry);
        // Set after make(), which decides which of the two records exists. The status of a
        // completed download is its size, so without this line "2.0 MB" could not appear.
        entry.sizeBytes = entry.video ? entry.video->totalBytes : entry.pdf->sizeBytes;
        const QVariantMap row = downloadRowView(entry, false);
        EXPECT_EQ(row.value("status").toString(), c.status) << c.name;
        EXPECT_EQ(row.value("tone").toString(), c.tone) << c.name;
        EXPECT_EQ(row.value("action").toString(), c.action) << c.name;
    }
}

TEST(DownloadRows, DurationCoverAndStorageLine)
{
    DownloadEntry entry;
    entry.video = video("v", "C", 1, 1, HlsTaskStatus::completed);
    // 3,725,000 ms is 3725 s, that is 1 h, 2 min and 5 s. Minutes get a leading zero only behind
    // an hour: 65 s shows as "1:05", not "01:05".
    for (const auto &[ms, text] : {std::pair<qint64, const char *>{3725000, "1:02:05"}, {65000, "1:05"}}) {
        entry.video->durationMs = ms;
        EXPECT_EQ(downloadRowView(entry, false).value("duration").toString(), text);
    }
    // The cover index is worked out from the title alone. The fixed numbers make a change in that
    // calculation show up here, since it would give books other covers.
    EXPECT_EQ(ebookCoverIndex("abc"), 4);
    EXPECT_EQ(ebookCoverIndex("PDF document"), 3);

    // The three figures are used, free and total, in bytes. Used space of zero still has a text,
    // unknown free space has none, and without a total there is nothing to draw a bar against.
    const QVariantMap nothing = storageLineView({0, 0, 0});
    EXPECT_EQ(nothing.value("usedText").toString(), "0 KB");
    EXPECT_EQ(nothing.value("freeText").toString(), "");
    EXPECT_FALSE(nothing.value("showBar").toBool());
    // 1024 bytes of 1000 MiB is about one millionth, yet the app's share must stay above 0. As
    // nothing is free, the two shares fill the whole bar; the tolerance allows for rounding in the
    // doubles.
    const QVariantMap full = storageLineView({1024, 0, 1000 * MiB});
    EXPECT_TRUE(full.value("showBar").toBool());
    EXPECT_GT(full.value("app").toDouble(), 0);
    EXPECT_NEAR(full.value("other").toDouble() + full.value("app").toDouble(), 1.0, 1e-9);
}

// A page's lines taken as the changes from the last list: what a view keeps
// (delegates and focus) depends on which of these the model reports.
TEST(DownloadRows, ANewListIsTakenAsTheChangesFromTheLast)
{
    // The key gives a line its identity, while `bytes` changes only what it shows. Two lines with
    // one key and different sizes are therefore the same line with new texts.
    const auto line = [](const QString &key, qint64 bytes = MiB) {
        DownloadEntry entry;
        entry.key = key;
        entry.title = "Class " + key;
        entry.sizeBytes = bytes;
        entry.video = video(key, "Maths", 1000, bytes);
        return DownloadLine{key, {}, entry, false, {}};
    };
    const auto of = [&](const QStringList &keys) {
        QList<DownloadLine> lines;
        for (const QString &key : keys) lines << line(key);
        return lines;
    };
    struct Case {
        const char *name;
        QList<DownloadLine> next;
        QStringList expected;
        // What the model told its views: "changed 1", "removed 1-2", "inserted 0-0", "reset".
        QStringList told;
    };
    QList<DownloadLine> grown = of({"a", "b", "c", "d"});
    // Same key at the same index, other size: this must be told as a change of row 2, not as a
    // removal and an insertion, which would cost the view its delegate.
    grown[2] = line("c", 9 * MiB);
    // Removals are told from the end, so the earlier indexes still hold: d at 3, then b at 1.
    // Insertions go from the front, each index counted in the list as it is by then: x at 0, y and
    // z at 3-4 behind x, a, b, and w at 7. A new order, or an empty list, is a reset.
    const QList<Case> cases{
        {"the same lines", of({"a", "b", "c", "d"}), {"a", "b", "c", "d"}, {}},
        {"one line's texts", grown, {"a", "b", "c", "d"}, {"changed 2"}},
        {"lines gone from the middle and the end", of({"a", "c"}), {"a", "c"}, {"removed 3-3", "removed 1-1"}},
        {"lines come before, between and after", of({"x", "a", "b", "y", "z", "c", "d", "w"}),
         {"x", "a", "b", "y", "z", "c", "d", "w"}, {"inserted 0-0", "inserted 3-4", "inserted 7-7"}},
        {"one gone, one come in its place", of({"a", "x", "c", "d"}), {"a", "x", "c", "d"},
         {"removed 1-1", "inserted 1-1"}},
        {"another order of the same lines", of({"d", "c", "b", "a"}), {"d", "c", "b", "a"}, {"reset"}},
        {"a key seen twice keeps its first line", of({"a", "b", "a", "c", "d"}), {"a", "b", "c", "d"}, {}},
        {"nothing left", {}, {}, {"reset"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRowsModel model;
        // Checks each signal and the model's answers against Qt's rules for item models while the
        // lists change. In this mode a breach is written as a warning and doesn't fail the test by
        // itself.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // The first list is set before the connections are made, so that filling the model isn't
        // recorded in `told`.
        model.setLines(of({"a", "b", "c", "d"}));
        QStringList told;
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
            // A "+" marks a range of more than one row, so a change reported too widely can't pass
            // for the expected "changed 2".
            told << QStringLiteral("changed %1").arg(from.row()) + (to.row() != from.row() ? "+" : "");
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int last) {
            told << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
            told << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { told << "reset"; });
        model.setLines(c.next);
        QStringList keys;
        // Read back through data(), as a view would, to check that the rows really match what the
        // signals announced.
        for (int i = 0; i < model.rowCount(); ++i) keys << model.data(model.index(i), DownloadRowsModel::KeyRole).toString();
        EXPECT_EQ(keys, c.expected);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(model.count(), c.expected.size());
    }
}

// A download's row is described from its entry when a view asks for it; a
// revision line wraps it with its section and names the course.
TEST(DownloadRows, ARowIsDescribedFromItsEntry)
{
    DownloadEntry entry;
    entry.key = "v1";
    entry.title = "Class v1";
    entry.course = "Maths Foundation";
    entry.sizeBytes = 40 * MiB;
    entry.video = video("v1", "Maths Foundation", 1000, 40 * MiB);
    DownloadRowsModel model;
    // The three kinds of line: a plain download, a download in a revision section with a key of
    // its own, since one download may stand in several sections, and a line without an entry, such
    // as a group.
    model.setLines({DownloadLine{"v1", {}, entry, false, {}}, DownloadLine{"row/cgl/v1", {}, entry, true, "cgl"},
                    DownloadLine{"group/Maths", {{"key", "group/Maths"}, {"group", true}}, std::nullopt, false, {}}});
    const auto row = [&](int i) { return model.data(model.index(i), DownloadRowsModel::RowRole).toMap(); };
    EXPECT_EQ(row(0), downloadRowView(entry, false));
    EXPECT_EQ(row(1).value("section").toString(), "cgl");
    EXPECT_EQ(row(1).value("key").toString(), "row/cgl/v1");
    // The flag of the line is passed on to the row's description, so the inner map equals the one
    // made with true. A line without an entry, checked next, hands out its own map unchanged.
    EXPECT_EQ(row(1).value("row").toMap(), downloadRowView(entry, true));
    EXPECT_EQ(row(2), (QVariantMap{{"key", "group/Maths"}, {"group", true}}));
}

// A page's lines are made only once a view asks for them; from then on each
// new list is told as changes.
TEST(DownloadRows, APageNoViewAskedForIsNeverDescribed)
{
    int made = 0;
    // The keys are captured by value because the model keeps the function and calls it later. The
    // counter is captured by reference, so every call is seen by the test.
    const auto source = [&made](const QStringList &keys) {
        return [&made, keys] {
            ++made;
            QList<DownloadLine> lines;
            for (const QString &key : keys) lines << DownloadLine{key, {{"key", key}}, std::nullopt, false, {}};
            return lines;
        };
    };
    DownloadRowsModel model;
    // The second source replaces the first before anyone has asked, so the first is never run.
    // rowCount() is the first question and runs the second one once.
    model.setSource(source({"a", "b"}));
    model.setSource(source({"a", "b", "c"}));
    EXPECT_EQ(made, 0) << "no view has asked";
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(made, 1);
    {
        // The spies stand in for a view. While something listens to the model, a new source is run
        // at once and compared with the last lines, here giving one insertion for "d". When they
        // go out of scope, the model is lazy again.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setSource(source({"a", "b", "c", "d"}));
        EXPECT_EQ(made, 2);
        EXPECT_EQ(inserted.count(), 1);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(model.count(), 4);
    }
    // Its view gone (another page in sight), the lines wait again.
    model.setSource(source({"a"}));
    // Nobody listens now, so two sources in a row run nothing. The next rowCount() runs the latest
    // one only, which makes the third call.
    model.setSource(source({"a", "e"}));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(made, 3);
}

// The parts kept for the session are keyed on the lists they were made from:
// each change a manager makes to its lists in place (a class finishing, a
// class moved to another course, a PDF renamed, the last e-book deleted, a
// download filed for revision) reaches the next hub's lists, while a hub
// opened before keeps its own; a sign-out and another student with downloads
// of the same shape never sees the first one's.
TEST(DownloadsSnapshot, EveryChangeInPlaceReachesTheNextHubAndASignOutForgetsTheFirstStudent)
{
    // Returns new lists on each call, so the second student's downloads below share no storage
    // with the first's but have the same ids, courses and times.
    const auto fresh = [] {
        HlsDownloadAndStorageData videos;
        videos.tasksByCourse = {{"A", {video("v1", "A", 1, MiB, HlsTaskStatus::downloading), video("v2", "A", 2, MiB)}}};
        return videos;
    };
    HlsDownloadAndStorageData videos = fresh();
    PdfDownloadAndStorageData pdfs;
    pdfs.tiles = {pdf("id:p1", "Notes", "A", 1, 100), pdf("id:ebook-7", "Book", "", 5, 200)};
    QList<RevisionTag> tags;

    // Captures by reference, so each call builds from the lists as they stand at that moment, as a
    // newly opened hub would.
    const auto opened = [&] {
        DownloadsState state;
        state.loaded = true;
        state.snapshot = DownloadsSnapshot::build(videos, pdfs, tags);
        return state;
    };
    // This state is asked for its entries before any change, so the session has parts to keep. It
    // stays alive to the end as the hub that was opened first.
    const DownloadsState before = opened();
    (void)before.entriesOf(RevisionKind::video);
    (void)before.ebooks();

    struct Step {
        const char *name;
        std::function<void()> change;
        std::function<void(const DownloadsState &)> check;
    };
    // The steps share the lists and build on each other, so their order matters: the e-book must
    // be tagged before it is deleted. The second step moves v2 (time 2) to "B", which puts "B"
    // before "A", whose v1 has time 1. Each step writes through the list in place, which leaves
    // holders of the old list with their own data.
    const QList<Step> steps{
        {"a class finishes",
         [&] { videos.tasksByCourse[0].tiles[0].status = HlsTaskStatus::completed; },
         [](const DownloadsState &s) { EXPECT_TRUE(s.entriesOf(RevisionKind::video).first().isReady()); }},
        {"a class moves to another course",
         [&] {
             HlsDownloadTaskTileData moved = videos.tasksByCourse[0].tiles.takeLast();
             moved.courseName = "B";
             videos.tasksByCourse.append({"B", {moved}});
         },
         [](const DownloadsState &s) { EXPECT_EQ(courses(s.groups()), QStringList({"B", "A"})); }},
        {"a PDF is renamed",
         [&] { pdfs.tiles[0].title = "Renamed notes"; },
         [](const DownloadsState &s) { EXPECT_EQ(s.entriesOf(RevisionKind::pdf).first().title, "Renamed notes"); }},
        {"a download is filed for revision",
         [&] { tags.append(tag("id:ebook-7", RevisionKind::ebook, {exam("cgl", "SSC CGL")}, 9)); },
         [](const DownloadsState &s) {
             ASSERT_EQ(s.ebooks().size(), 1);
             EXPECT_TRUE(s.ebooks().first().tag);
         }},
        {"the last e-book is deleted",
         [&] { pdfs.tiles.removeLast(); },
         [](const DownloadsState &s) {
             EXPECT_TRUE(s.ebooks().isEmpty());
             EXPECT_EQ(keys(s.entriesOf(RevisionKind::pdf)), QStringList({"id:p1"}));
         }},
        {"an e-book is kept again",
         [&] { pdfs.tiles.append(pdf("id:ebook-8", "Another book", "", 8, 300)); },
         [](const DownloadsState &s) { EXPECT_EQ(keys(s.ebooks()), QStringList({"id:ebook-8"})); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Change, open, check: opening first would build from the lists before the step and prove
        // nothing about it.
        step.change();
        const DownloadsState next = opened();
        step.check(next);
        // Two hubs at once: the one opened first lists what it was given.
        EXPECT_EQ(keys(before.ebooks()), QStringList({"id:ebook-7"}));
        // v1 was still downloading when this hub was opened, and it stays so here although the
        // first step completes it.
        EXPECT_FALSE(before.entriesOf(RevisionKind::video).first().isReady());
    }

    // Another student signs in on this computer with downloads of the same shape.
    for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches()) cache.clear();
    videos = fresh();
    // Ids, times and sizes match the first student's, so only the texts can tell whether a kept
    // part was handed out wrongly. The checks below therefore compare titles, not keys.
    videos.tasksByCourse[0].tiles[0].className = "Other student's class";
    pdfs.tiles = {pdf("id:p1", "Other student's notes", "A", 1, 100)};
    tags.clear();
    const DownloadsState other = opened();
    EXPECT_EQ(other.entriesOf(RevisionKind::video).first().title, "Other student's class");
    EXPECT_EQ(other.entriesOf(RevisionKind::pdf).first().title, "Other student's notes");
    // The first student had an e-book and a tag at this point; either one showing up here would
    // mean that a kept list had outlived the sign-out.
    EXPECT_TRUE(other.ebooks().isEmpty());
    EXPECT_TRUE(other.snapshot.tags.isEmpty());
}
