// The downloads repository and the hub's state holder over a real store in a
// temporary folder, the program's own class-video downloader fetching a
// stream made by ffmpeg and a PDF made here, both served on loopback.
#include "pdf_fixture.h"

#include "../design/qml_support.h"
#include "bulk_downloads.h"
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
#include <memory>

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

    // Counts the openings of the screen's hub that ended in a failure the
    // student sees.
    static std::shared_ptr<int> countFailedOpenings(QObject *screen)
    {
        auto failed = std::make_shared<int>(0);
        auto *hub = screen ? screen->findChild<DownloadsHub *>() : nullptr;
        if (!hub) return failed;
        if (!hub->failure().isEmpty()) ++*failed;
        QObject::connect(hub, &DownloadsHub::failureChanged, hub, [hub, failed] {
            if (!hub->failure().isEmpty()) ++*failed;
        });
        return failed;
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

// The tags are read once for every opening of the hub: what was filed or
// removed while the hub was closed shows at the next opening, and another
// store (the next student's) shows only its own.
TEST_F(Hub, EachOpeningShowsTheTagsTheOpenStoreHoldsNow)
{
    const auto tagKeys = [&] {
        QStringList keys = cubit->state().snapshot.tags.keys();
        keys.sort();
        return keys;
    };
    startCubit().repository().tag("v1", cgl, RevisionKind::video, "Class v1");
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.contains("v1"); }));
    cubit.reset();

    LocalCache store(ObjectBoxService::instance());
    store.putRevisionTag({"id:p1", RevisionKind::pdf, "Sheet", cgl, 2});
    store.removeRevisionTags({"v1"});
    startCubit();
    EXPECT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.keys() == QStringList{"id:p1"}; }))
        << tagKeys().join(' ').toStdString();
    // Filed while open, too.
    store.putRevisionTag({"id:p2", RevisionKind::pdf, "Sheet 2", cgl, 3});
    EXPECT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.size() == 2; }));
    cubit.reset();

    ObjectBoxService::resetInstance();
    ObjectBoxService::setDirectoryOverride(root.filePath(QStringLiteral("objectbox-next")));
    test_env::wait(ObjectBoxService::init());
    startCubit();
    EXPECT_TRUE(cubit->state().snapshot.tags.isEmpty()) << tagKeys().join(' ').toStdString();
    LocalCache(ObjectBoxService::instance()).putRevisionTag({"id:p3", RevisionKind::pdf, "Sheet 3", cgl, 4});
    EXPECT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.tags.keys() == QStringList{"id:p3"}; }))
        << tagKeys().join(' ').toStdString();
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
    // The list's lines: each exam's header followed by its rows.
    DownloadRowsModel *lines = hub.revisionLines();
    const auto keys = [&] {
        QStringList found;
        for (int i = 0; i < lines->rowCount(); ++i)
            found << lines->data(lines->index(i), DownloadRowsModel::KeyRole).toString();
        return found;
    };
    const auto line = [&](int i) { return lines->data(lines->index(i), DownloadRowsModel::RowRole).toMap(); };
    EXPECT_EQ(keys(), (QStringList{"section/cgl", "row/cgl/" + pdfKey, "section/chsl", "row/chsl/" + pdfKey}));
    EXPECT_EQ(line(1).value("section").toString(), "cgl");
    EXPECT_EQ(line(1).value("row").toMap().value("key").toString(), pdfKey);

    // A folded section keeps its header and count.
    hub.toggleSectionKey("cgl");
    EXPECT_EQ(keys(), (QStringList{"section/cgl", "section/chsl", "row/chsl/" + pdfKey}));
    EXPECT_EQ(line(0).value("count").toInt(), 1);
    EXPECT_FALSE(line(0).value("expanded").toBool());

    // The chooser: all exams first, the video-only exam listed but disabled.
    QStringList enabled, disabled;
    for (const QVariant &row : hub.examChooser().value("rows").toList())
        (row.toMap().value("enabled").toBool() ? enabled : disabled) << row.toMap().value("label").toString();
    EXPECT_EQ(enabled.first(), "All exams");
    EXPECT_TRUE(disabled.contains("RRB NTPC"));
    EXPECT_EQ(hub.examChooser().value("subtitle").toString(), "Showing saved PDFs");

    hub.chooseExam("cgl");
    EXPECT_EQ(keys(), QStringList{"row//" + pdfKey}) << "one flat row, no sections";
    hub.chooseExam(QString());
    EXPECT_EQ(keys(), (QStringList{"section/cgl", "section/chsl", "row/chsl/" + pdfKey}));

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

// The downloads answer from a thread of their own: a delete whose manager is
// dropped before the answer is in (as each case here starts afresh) ends
// without touching it, and the class's files are gone.
TEST_F(Hub, ADeleteWhoseManagerWentBeforeTheAnswerEndsWithoutIt)
{
    ASSERT_TRUE(downloadClass("class-d"));
    DownloadsCubit &hub = startCubit();
    ASSERT_TRUE(settles([](const DownloadsState &s) { return s.snapshot.videos.size() == 1; }));
    hub.deleteKeys({"class-d"});
    HlsVideoDownloadManager::resetInstance();
    // Answered in the order asked: this answer comes after the delete's.
    test_env::wait(DesktopHlsDownloader::instance().invokeMethod("getDownloads"));
    EXPECT_FALSE(QFileInfo::exists(DesktopHlsDownloader::instance().root() + "/class-d"));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("downloadsLoadError"); }, 20000)) << "the spinner went on";
    EXPECT_FALSE(shown("downloadsSpinner"));
    EXPECT_EQ(w.items("zvLoadErrorMessage").value(0)->property("text").toString(),
              "Your downloads could not be opened.");

    // Tried again while still held: the failure again, not a spinner for ever.
    const std::shared_ptr<int> failed = countFailedOpenings(w.root);
    const auto failures = [&] { return *failed; };
    ASSERT_EQ(failures(), 1);
    qml_scene::click(w, w.items("zvLoadErrorRetry").value(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures() == 2 && shown("downloadsLoadError"); }, 20000));

    holder.close();
    qml_scene::click(w, w.items("zvLoadErrorRetry").value(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("downloadsPager"); }, 20000));
    EXPECT_FALSE(shown("downloadsLoadError"));
    EXPECT_FALSE(shown("downloadsSpinner"));
}

// Thousands of kept videos, PDFs and e-books, filed for revision: on
// every page the hub makes delegates for the lines in sight and the view's
// margin ahead, never one per download; Tab walks down an open group with the
// list following.
TEST_F(HubOpening, ThousandsOfDownloadsAreMadeAsTheyComeIntoView)
{
    const bulk_downloads::Counts counts{.videos = 1200, .videoCourses = 1, .pdfs = 1200, .ebooks = 1000};
    test_env::wait(ObjectBoxService::init());
    LocalCache cache(ObjectBoxService::instance());
    bulk_downloads::store(cache, counts);
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        DownloadsScreen { })", QSize(420, 800));
    ASSERT_TRUE(w.root);
    // Every delegate made, shown or not: pooled, kept ahead or on a page out of view.
    const auto made = [&](const QString &prefix, bool visibleOnly = false) {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName().startsWith(prefix) && (!visibleOnly || item->isVisible())) found << item;
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children) walk(child);
        };
        walk(w.window->contentItem());
        return found;
    };
    // A page may still be sliding in: what is named is tapped once it stands in the window.
    const auto tapInWindow = [&](const QString &name) {
        QQuickItem *item = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            item = made(name, true).value(0);
            if (!item) return false;
            const QRectF inWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return inWindow.left() >= 0 && inWindow.right() <= w.window->width();
        }, 20000)) << qPrintable(name);
        qml_scene::click(w, item);
    };
    const auto listOf = [](QQuickItem *item) {
        while (item && !item->inherits("QQuickListView")) item = item->parentItem();
        return item;
    };
    // As many of the smallest row as the list and its margin ahead hold, and
    // one more at each end.
    const auto fits = [&](const QList<QQuickItem *> &rows) {
        QQuickItem *list = listOf(rows.value(0));
        qreal smallest = list ? list->height() : 1;
        for (QQuickItem *row : rows) smallest = std::min(smallest, std::max<qreal>(1, row->height()));
        const qreal reach = list ? list->height() + 2 * list->property("cacheBuffer").toReal() : 0;
        return int(std::ceil(reach / smallest)) + 2;
    };
    const auto one = [&](const QString &name) { return w.items(name).value(0); };
    const auto openTab = [&](const char *label) {
        // The root page may still be sliding back in from a group's page.
        const QString name = QStringLiteral("downloadsTab_") + QLatin1String(label);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *tab = one(name);
            if (!tab || !tab->isVisible()) return false;
            const QRectF inWindow = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            return inWindow.left() >= 0 && inWindow.right() <= w.window->width();
        }, 20000)) << qPrintable(name);
        qml_scene::click(w, one(name));
        qml_scene::settle();
    };
    // The rows of a page once it has settled: only those its list holds now.
    const auto rowsShown = [&](const QString &prefix, int expectedCount) {
        QList<QQuickItem *> rows;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            rows = made(prefix);
            QQuickItem *list = listOf(rows.value(0));
            return list && list->isVisible() && list->property("count").toInt() == expectedCount;
        }, 20000)) << qPrintable(prefix);
        return rows;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return one("downloadsPager") && one("downloadsPager")->isVisible(); }, 30000));

    // Videos: the one course, then its classes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !made("courseGroup_Video course 0", true).isEmpty(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(tapInWindow(QStringLiteral("courseGroup_Video course 0")));
    QList<QQuickItem *> rows = rowsShown(QStringLiteral("downloadRow_legacy:bulk-"), counts.videos);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), fits(rows)) << "video rows made for " << counts.videos << " videos";
    qml_scene::click(w, one("downloadsHeader")->findChild<QQuickItem *>("zvBackButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !made("courseGroup_Video course 0", true).isEmpty(); }, 20000));

    // PDFs: the course, then its sheets, walked down by Tab.
    openTab("PDFs");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !made("courseGroup_" + bulk_downloads::kPdfCourse, true).isEmpty(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(tapInWindow("courseGroup_" + bulk_downloads::kPdfCourse));
    rows = rowsShown(QStringLiteral("downloadRow_id:bulk-"), counts.pdfs);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), fits(rows)) << "PDF rows made for " << counts.pdfs << " PDFs";
    EXPECT_TRUE(made("downloadRow_legacy:bulk-").isEmpty()) << "the video page's rows went with it";
    QQuickItem *list = listOf(rows.first());
    QQuickItem *start = rows.first()->findChild<QQuickItem *>("rowMore");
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
    rows = made(QStringLiteral("downloadRow_id:bulk-"));
    EXPECT_LE(rows.size(), fits(rows)) << "rows made after walking down";
    qml_scene::click(w, one("downloadsHeader")->findChild<QQuickItem *>("zvBackButton"));

    // E-books: a thousand rows at once, with no group.
    openTab("Ebooks");
    rows = rowsShown(QStringLiteral("downloadRow_id:ebook-bulk-"), counts.ebooks);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), fits(rows)) << "e-book rows made for " << counts.ebooks << " e-books";
    // The storage line below the last of them comes when the end comes near.
    EXPECT_TRUE(made("storageUsedText").isEmpty()) << "the storage line is a thousand rows away";
    QQuickItem *ebooks = listOf(rows.first());
    QMetaObject::invokeMethod(ebooks, "positionViewAtEnd");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !made("storageUsedText", true).isEmpty(); }, 20000));
    EXPECT_TRUE(made("storageUsedText", true).first()->property("text").toString().contains("used by Zolvani"));
    rows = made(QStringLiteral("downloadRow_id:ebook-bulk-"));
    EXPECT_LE(rows.size(), fits(rows)) << "e-book rows made at the end";

    // Revision: the videos' section, then the PDFs'.
    openTab("Revision");
    rows = rowsShown(QStringLiteral("revisionRow_cgl/legacy:bulk-"), counts.videos + 1);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), fits(rows)) << "revision rows made for " << counts.videos << " tagged videos";
    // The tab's page may still be sliding in: the chip is tapped where it stands in the window.
    ASSERT_NO_FATAL_FAILURE(tapInWindow(QStringLiteral("revisionChip_PDFs")));
    rows = rowsShown(QStringLiteral("revisionRow_cgl/id:bulk-"), counts.pdfs + 1);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), fits(rows)) << "revision rows made for " << counts.pdfs << " tagged PDFs";
    // The pager keeps the page beside the one in view: between them, no
    // more rows than two lists hold.
    EXPECT_LE(made("downloadRow_").size() + made("revisionRow_").size(), 2 * fits(rows));
}

// The failure view is made only when the opening failed: a keyboard student
// still reaches "Try again" with Tab, sees its ring, and Enter tries again.
TEST_F(HubOpening, TryAgainOfAFailedOpeningIsReachedAndWorkedByKeyboard)
{
    obx::Store holder = obx::Store::open(ObjectBoxService::storeDirectory(), getObjectBoxModel());
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        DownloadsScreen { })");
    ASSERT_TRUE(w.root);
    const std::shared_ptr<int> failed = countFailedOpenings(w.root);
    const auto failures = [&] { return *failed; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("zvLoadErrorRetry").isEmpty() && failures() == 1; }, 20000));
    QPointer<QQuickItem> retry = w.items("zvLoadErrorRetry").value(0);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    qml_scene::settle();
    ASSERT_TRUE(retry);
    ASSERT_TRUE(retry->hasActiveFocus()) << "Tab reaches Try again";
    const auto ringShown = [](QQuickItem *control) {
        bool ring = false;
        for (QQuickItem *child : control->childItems())
            ring = ring || (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing") && child->isVisible());
        return ring;
    };
    EXPECT_TRUE(ringShown(retry)) << "with its focus ring";

    // Tried again while still held: the failure comes back with the keys
    // still on Try again, so a second Space tries once more.
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures() == 2 && !w.items("zvLoadErrorRetry").isEmpty(); }, 20000));
    qml_scene::settle();
    holder.close();
    retry = w.items("zvLoadErrorRetry").value(0);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->hasActiveFocus()) << "the keys went to "
                                         << (w.window->activeFocusItem()
                                                 ? w.window->activeFocusItem()->metaObject()->className()
                                                 : "nothing");
    EXPECT_TRUE(ringShown(retry));
    QTest::keyClick(w.window.get(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *pager = w.items("downloadsPager").value(0);
        return pager && pager->isVisible();
    }, 20000));
    EXPECT_TRUE(w.items("downloadsLoadError").isEmpty());
}
