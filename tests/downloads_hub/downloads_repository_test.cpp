// The downloads repository and the hub's state holder over a real store in a
// temporary folder, the program's own class-video downloader fetching a
// stream made by ffmpeg and a PDF made here, both served on loopback.
#include "pdf_fixture.h"

#include "../design/qml_support.h"
#include "hls_stream_fixture.h"
#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "persistence/shared_preference_manager.h"
#include "repository/downloads_repository.h"
#include "screens/downloaded_videos/cubit/downloads_cubit.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/download_manager/hls_video_download_manager.h"

#include <QProcess>
#include <QSignalSpy>
#include <unistd.h>
#include <QTest>
#include <functional>

namespace downloads_repository_test {

const QString kCourse = QStringLiteral("SSC Foundation 2026");

// Keeps a download's folder from being deleted while it lives: its playlist
// is made immutable (root ignores permissions), else the folder read-only.
struct Locked {
    explicit Locked(QString folder) : folder(std::move(folder))
    {
        file = this->folder + "/master.m3u8";
        if (::getuid() == 0) {
            immutable = QProcess::execute("chattr", {"+i", file}) == 0;
            ok = immutable;
        } else {
            ok = QFile::setPermissions(this->folder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    ~Locked()
    {
        if (immutable) QProcess::execute("chattr", {"-i", file});
        else QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString folder;
    QString file;
    bool immutable = false;
    bool ok = false;
};

class Hub : public pdf_fixture::PdfTest {
protected:
    void SetUp() override
    {
        PdfTest::SetUp();
        HlsVideoDownloadManager::resetInstance();
        test_env::wait(HlsVideoDownloadManager::instance().ready());
        manager(); // the PDF side has finished its start
    }
    void TearDown() override
    {
        cubit.reset();
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
        HlsVideoDownloadManager::resetInstance();
        PdfTest::TearDown();
    }

    bool downloadClass(const QString &id)
    {
        HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
        if (!test_env::wait(videos.startDownload(kCourse, "Class " + id, streams.url("alt/master.m3u8"), id, "120p")))
            return false;
        return QTest::qWaitFor([&] {
            const auto tile = videos.taskFor(id);
            return tile && tile->status == HlsTaskStatus::completed;
        }, 60000);
    }
    DownloadsCubit &startCubit()
    {
        cubit = test_env::wait(DownloadsCubit::create());
        cubit->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cubit->state().loaded; }, 20000));
        return *cubit;
    }
    bool settles(const std::function<bool(const DownloadsState &)> &done)
    {
        return QTest::qWaitFor([&] { return done(cubit->state()); }, 20000);
    }

    hls_fixture::StreamServer streams;
    std::unique_ptr<DownloadsCubit> cubit;
    const QList<RevisionExam> cgl{{"ssc", "SSC", "cgl", "SSC CGL"}};
    const QList<RevisionExam> both{{"ssc", "SSC", "cgl", "SSC CGL"}, {"ssc", "SSC", "chsl", "SSC CHSL"}};
};

// The hub over a store that no one has opened yet.
class HubOpening : public pdf_fixture::PdfTest {
protected:
    void SetUp() override
    {
        PdfTest::SetUp();
        HlsVideoDownloadManager::resetInstance();
    }
    void TearDown() override
    {
        HlsVideoDownloadManager::resetInstance();
        PdfTest::TearDown();
    }
};

} // namespace downloads_repository_test

using downloads_repository_test::Hub;
using downloads_repository_test::HubOpening;
using downloads_repository_test::kCourse;
using downloads_repository_test::Locked;

TEST_F(Hub, TagsAreStoredReplacedAndRemovedAndReachTheSnapshot)
{
    DownloadsCubit &hub = startCubit();
    DownloadsRepository &repository = hub.repository();
    QSignalSpy changes(&repository, &DownloadsRepository::tagsChanged);

    repository.tag("v1", both, RevisionKind::video, "Class v1");
    ASSERT_TRUE(repository.tagFor("v1").has_value());
    EXPECT_EQ(repository.tagFor("v1")->examNames(), "SSC CGL, SSC CHSL");
    EXPECT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.contains("v1"); }));

    // Tagging again replaces the exams and the title.
    repository.tag("v1", cgl, RevisionKind::video, "Renamed");
    EXPECT_EQ(repository.tagFor("v1")->exams, cgl);
    EXPECT_EQ(repository.tagFor("v1")->title, "Renamed");

    // No exam removes the tag.
    repository.tag("v1", {}, RevisionKind::video, "Renamed");
    EXPECT_FALSE(repository.tagFor("v1").has_value());
    EXPECT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.isEmpty(); }));
    EXPECT_EQ(changes.size(), 3);

    repository.tag("id:p1", cgl, RevisionKind::pdf, "P");
    test_env::wait(DownloadsRepository::clearRevisionTags());
    EXPECT_FALSE(repository.tagFor("id:p1").has_value());
}

TEST_F(Hub, ViewChoicesChangeTheStateAsTheStudentAsks)
{
    DownloadsCubit &hub = startCubit();
    QSignalSpy states(&hub, &DownloadsCubit::stateChanged);
    hub.setQuery("maths");
    hub.selectTab(int(DownloadsTab::videos)); // the same tab keeps the query
    EXPECT_EQ(hub.state().query, "maths");
    hub.openGroup(kCourse);
    EXPECT_EQ(hub.state().query, "");
    EXPECT_TRUE(hub.closeGroup());
    const int emitted = int(states.size());
    EXPECT_FALSE(hub.closeGroup()); // none open: nothing changes
    EXPECT_EQ(states.size(), emitted);
    hub.setQuery("x");
    hub.selectTab(int(DownloadsTab::pdfs));
    EXPECT_EQ(hub.state().query, "");
    QStringList sorts;
    for (int i = 0; i < 4; ++i) {
        sorts << hub.sortLabel();
        hub.cycleSort();
    }
    EXPECT_EQ(sorts, QStringList({"Recent", "Largest", "A\u2013Z", "Recent"}));
    hub.close();
    hub.setQuery("after close");
    EXPECT_EQ(hub.state().query, "");
}

TEST_F(Hub, DeletingAllRemovesVideosPdfsAndOnlyTheTagsOfWhatWentAway)
{
    ASSERT_TRUE(downloadClass("class-a"));
    ASSERT_TRUE(downloadClass("class-b"));
    const QString pdfKey = keepPdf("notes-1");
    DownloadsCubit &hub = startCubit();
    ASSERT_TRUE(settles([&](const DownloadsState &s) { return s.snapshot.videos.size() == 2 && s.snapshot.pdfs.size() == 1; }));
    const qint64 usedBefore = hub.state().snapshot.storage.usedBytes;
    EXPECT_GT(usedBefore, 0);

    DownloadsRepository &repository = hub.repository();
    for (const QString &key : {QStringLiteral("class-a"), QStringLiteral("class-b")})
        repository.tag(key, cgl, RevisionKind::video, key);
    repository.tag(pdfKey, both, RevisionKind::pdf, "Notes");
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.size() == 3; }));

    // The files of class-b cannot be removed.
    const QString folder = DesktopHlsDownloader::instance().root() + "/class-b";
    const Locked locked(folder);
    if (!locked.ok) GTEST_SKIP() << "this machine cannot keep a file from being deleted";

    QList<DownloadEntry> everything = hub.state().entriesOf(RevisionKind::video) + hub.state().entriesOf(RevisionKind::pdf);
    test_env::wait(hub.deleteAll(everything));
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.pdfs.isEmpty(); }));

    const DownloadsState &after = hub.state();
    ASSERT_EQ(after.snapshot.videos.size(), 1);
    EXPECT_EQ(after.snapshot.videos.first().contentId, "class-b");
    // The class that is still there keeps its place in Revision.
    EXPECT_TRUE(repository.tagFor("class-b").has_value());
    EXPECT_FALSE(repository.tagFor("class-a").has_value());
    EXPECT_FALSE(repository.tagFor(pdfKey).has_value());
    EXPECT_TRUE(settles([&](const DownloadsState &s) { return s.snapshot.storage.usedBytes < usedBefore; }));
}

// What the Revision page shows, as the state holder gives it: the summary's
// noun by count, the first-use message against "No matches", sections or a
// flat list, and an exam chooser whose exams of other kinds cannot be chosen.
TEST_F(Hub, TheRevisionPageCountsListsAndOffersExamsByTheCurrentChip)
{
    ASSERT_TRUE(downloadClass("class-a"));
    const QString pdfKey = keepPdf("notes-1");
    DownloadsCubit &hub = startCubit();
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.pdfs.size() == 1 && s.snapshot.videos.size() == 1; }));
    hub.selectTab(int(DownloadsTab::revision));
    hub.selectChip(int(RevisionChip::pdfs));
    const auto view = [&] { return hub.revision(); };
    EXPECT_EQ(view().value("summary").toString(), "0 PDFs saved");
    EXPECT_EQ(view().value("message").toMap().value("title").toString(), "Nothing saved for revision yet");

    hub.repository().tag(pdfKey, both, RevisionKind::pdf, "Notes");
    hub.repository().tag("class-a", {{"rly", "Railway", "ntpc", "RRB NTPC"}}, RevisionKind::video, "Class");
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.size() == 2; }));
    EXPECT_EQ(view().value("summary").toString(), "1 PDF saved");
    EXPECT_FALSE(view().contains("message"));
    const QVariantList sections = view().value("sections").toList();
    ASSERT_EQ(sections.size(), 2);
    for (const QVariant &section : sections) EXPECT_EQ(section.toMap().value("rows").toList().size(), 1);

    // A folded section keeps its header and count.
    const QString first = sections.first().toMap().value("key").toString();
    hub.toggleSectionKey(first);
    EXPECT_TRUE(view().value("sections").toList().first().toMap().value("rows").toList().isEmpty());
    EXPECT_EQ(view().value("sections").toList().first().toMap().value("count").toInt(), 1);

    // The chooser: all exams first, the video-only exam listed but disabled.
    QStringList enabled, disabled;
    for (const QVariant &row : hub.examChooser().value("rows").toList())
        (row.toMap().value("enabled").toBool() ? enabled : disabled) << row.toMap().value("label").toString();
    EXPECT_EQ(enabled.first(), "All exams");
    EXPECT_TRUE(disabled.contains("RRB NTPC"));
    EXPECT_EQ(hub.examChooser().value("subtitle").toString(), "Showing saved PDFs");

    hub.chooseExam("cgl");
    EXPECT_TRUE(view().value("sections").toList().isEmpty());
    EXPECT_EQ(view().value("rows").toList().size(), 1);
    hub.chooseExam(QString());
    EXPECT_EQ(view().value("sections").toList().size(), 2);

    // A search that hides every tagged item is no first use.
    hub.setQuery("zoology");
    EXPECT_EQ(view().value("summary").toString(), "0 PDFs saved");
    EXPECT_EQ(view().value("message").toMap().value("title").toString(), "No matches");
}

TEST_F(Hub, ADeleteAskedTwiceAndLeftMidwayStillTakesTheTagsOfWhatWent)
{
    const QString pdfKey = keepPdf("notes-1");
    // A class still arriving: its delete waits for the transfer to stop.
    streams.setDelay(std::chrono::milliseconds(300));
    HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
    ASSERT_TRUE(test_env::wait(videos.startDownload(kCourse, "Class a", streams.url("alt/master.m3u8"), "class-a", "120p")));
    DownloadsCubit &hub = startCubit();
    ASSERT_TRUE(settles([](const DownloadsState &s) {
        return s.snapshot.videos.size() == 1 && s.snapshot.videos.first().status == HlsTaskStatus::downloading &&
               s.snapshot.pdfs.size() == 1;
    }));
    hub.repository().tag("class-a", cgl, RevisionKind::video, "Class a");
    hub.repository().tag(pdfKey, cgl, RevisionKind::pdf, "Notes");

    // A double tap asks twice; then the page goes before the managers answer.
    hub.deleteKeys({"class-a", pdfKey});
    hub.deleteKeys({"class-a", pdfKey});
    cubit.reset();

    LocalCache store(ObjectBoxService::instance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !videos.taskFor("class-a"); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.getRevisionTag("class-a") && !store.getRevisionTag(pdfKey); }, 20000));
}

TEST_F(Hub, AnOpenGroupWhoseLastDownloadWentClosesAndStaysClosed)
{
    ASSERT_TRUE(downloadClass("class-a"));
    DownloadsCubit &hub = startCubit();
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.videos.size() == 1; }));
    hub.openGroup(kCourse);
    hub.setQuery("class");
    ASSERT_TRUE(hub.groupOpen());

    hub.deleteKeys(hub.openCourseKeys());
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.videos.isEmpty(); }));
    EXPECT_FALSE(hub.groupOpen());
    EXPECT_EQ(hub.query(), "");
    // Nothing left for a back step to close.
    EXPECT_FALSE(hub.closeGroup());

    // A new class of the same course leaves the student on the course list.
    ASSERT_TRUE(downloadClass("class-b"));
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.videos.size() == 1; }));
    EXPECT_FALSE(hub.groupOpen());
}

// A store that cannot be opened (here: held by another opening) ends the
// spinner with a clear failure; "Try again" opens the downloads once it can.
TEST_F(HubOpening, AStoreThatCannotOpenShowsAFailureAndTryAgainOpensIt)
{
    obx::Store holder = obx::Store::open(ObjectBoxService::storeDirectory(), getObjectBoxModel());
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        DownloadsScreen { })");
    ASSERT_TRUE(w.root);
    const auto shown = [&](const char *name) {
        QQuickItem *item = w.items(QString::fromLatin1(name)).value(0);
        return item && item->isVisible();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("downloadsLoadError"); }, 10000)) << "the spinner went on";
    EXPECT_FALSE(shown("downloadsSpinner"));
    EXPECT_EQ(w.items("zvLoadErrorMessage").value(0)->property("text").toString(),
              "Your downloads could not be opened.");

    // Tried again while still held: the failure again, not a spinner for ever.
    const auto failures = [&] { return logLines.filter("the downloads could not be opened").size(); };
    ASSERT_EQ(failures(), 1);
    qml_scene::click(w, w.items("zvLoadErrorRetry").value(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures() == 2 && shown("downloadsLoadError"); }, 10000));

    holder.close();
    qml_scene::click(w, w.items("zvLoadErrorRetry").value(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("downloadsPager"); }, 20000));
    EXPECT_FALSE(shown("downloadsLoadError"));
    EXPECT_FALSE(shown("downloadsSpinner"));
}

// Thousands of kept PDFs: the hub makes the rows it shows, not one per
// download, and Tab walks down the open group with the list following.
TEST_F(HubOpening, ThousandsOfDownloadsAreMadeAsTheyComeIntoView)
{
    SharedPreferenceManager().setBool(QStringLiteral("pdfDownloadsPinMigrationDone"), true);
    SharedPreferenceManager().setBool(QStringLiteral("pdfVaultMigrationV1Done"), true);
    constexpr int kRows = 1500;
    QList<PdfDownloadMetaEntity> rows;
    for (int i = 0; i < kRows; ++i) {
        PdfDownloadMetaEntity row;
        row.downloadKey = QStringLiteral("id:bulk-%1").arg(i);
        row.title = QStringLiteral("Sheet %1").arg(i);
        row.courseLabel = QStringLiteral("Bulk course");
        row.status = QStringLiteral("completed");
        row.relativePath = QStringLiteral("vault/pdfs/bulk-%1.zve").arg(i);
        row.pinnedAtMillis = 1000 + i;
        row.downloadedAtMillis = 1000;
        row.sizeBytes = 8;
        row.storageFormat = 1;
        rows << row;
    }
    storeRows(rows);
    // Every one filed for revision under one exam.
    LocalCache cache(ObjectBoxService::instance());
    for (const PdfDownloadMetaEntity &row : std::as_const(rows))
        cache.putRevisionTag({row.downloadKey, RevisionKind::pdf, row.title, {{"ssc", "SSC", "cgl", "SSC CGL"}}, 1000});
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        DownloadsScreen { })", QSize(420, 800));
    ASSERT_TRUE(w.root);
    const auto named = [&](const QString &prefix) {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName().startsWith(prefix) && item->isVisible()) found << item;
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children) walk(child);
        };
        walk(w.window->contentItem());
        return found;
    };
    const auto one = [&](const QString &name) { return w.items(name).value(0); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return one("downloadsPager") && one("downloadsPager")->isVisible(); }, 20000));
    qml_scene::click(w, one("downloadsTab_PDFs"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named("courseGroup_Bulk course").isEmpty(); }, 20000));
    qml_scene::click(w, named("courseGroup_Bulk course").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named("downloadRow_").isEmpty(); }, 20000));
    const int made = int(named("downloadRow_").size());
    EXPECT_LT(made, 100) << "rows made for " << kRows << " downloads";

    QQuickItem *list = named("downloadRow_").first();
    while (list && !list->inherits("QQuickListView")) list = list->parentItem();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), kRows);
    QQuickItem *start = w.items("rowMore").value(0);
    ASSERT_TRUE(start);
    start->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < 60; ++i) QTest::keyClick(w.window.get(), Qt::Key_Tab);
    qml_scene::settle();
    QQuickItem *focused = w.window->activeFocusItem();
    while (focused && !focused->objectName().startsWith("downloadRow_")) focused = focused->parentItem();
    ASSERT_TRUE(focused) << "Tab stays in the rows";
    EXPECT_GT(list->property("contentY").toDouble(), 1000) << "the list followed the focus";
    const QRectF shown = focused->mapRectToItem(list, QRectF(0, 0, focused->width(), focused->height()));
    EXPECT_GE(shown.top(), -1);
    EXPECT_LE(shown.bottom(), list->height() + 1) << "the focused row is in view";
    EXPECT_LT(named("downloadRow_").size(), 150);

    // The Revision page's section of them, likewise.
    qml_scene::click(w, one("downloadsTab_Revision"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named("revisionChip_PDFs").isEmpty(); }, 20000));
    qml_scene::click(w, named("revisionChip_PDFs").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named("revisionRow_cgl/").isEmpty(); }, 20000));
    EXPECT_LT(named("revisionRow_cgl/").size(), 100) << "revision rows made for " << kRows << " tagged downloads";
    EXPECT_EQ(one("revisionList")->property("count").toInt(), kRows + 1) << "the section's header and its rows";
}
