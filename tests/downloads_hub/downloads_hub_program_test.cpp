// The downloads hub in the program: a class video and a PDF downloaded from
// the loopback service, the hub opened from the shell, searched, a course
// group opened, one download deleted, and the storage line following.
#include "support/program_fixture.h"

#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.gr.h"
#include "data/local/local_cache.h"
#include "hls_stream_fixture.h"
#include "screens/downloaded_videos/cubit/downloads_cubit.h"
#include "screens/downloaded_videos/revision/revision_sheet_state.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/question_wallet/question_details_state.h"
#include "screens/video_player/class_download_state.h"
#include "support/markup_probe.h"
#include "support/quick_input.h"
#include "support/web_engine_setup.h"

#include <QJsonArray>
#include <QQmlExpression>
#include <QSet>
#include <memory>

namespace downloads_hub_program_test {

const QString kUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kCourse = QStringLiteral("SSC Foundation 2026");

class HubProgram : public program_fixture::ProgramTest {
protected:
    void TearDown() override
    {
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
        test_env::wait(PdfDownloadManager::instance().deleteAllDownloads());
        ProgramTest::TearDown();
    }
    // Opens the shell's downloads tab and waits for its hub: loaded, faded
    // in by the shell and the page stack at rest (neither takes taps before).
    void openHub(QQuickItem *&hubPage, DownloadsHub *&hub)
    {
        auto *shell = currentPage()->findChild<MainShellState *>();
        ASSERT_TRUE(shell);
        shell->selectNav(main_shell::downloads);
        hubPage = find(QStringLiteral("downloadsScreen"), nullptr, 10000);
        ASSERT_TRUE(hubPage);
        hub = hubPage->findChild<DownloadsHub *>();
        ASSERT_TRUE(hub);
        ASSERT_TRUE(waitUntil([&] { return hub->cubit() && hub->cubit()->loaded(); }, 20000));
        ASSERT_TRUE(waitUntil([&] { return hubPage->parentItem()->parentItem()->opacity() == 1.0; }));
        ASSERT_TRUE(atRest());
    }
    void downloadClass(const QString &id, const QString &title)
    {
        HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
        test_env::wait(videos.ready());
        ASSERT_TRUE(test_env::wait(videos.startDownload(kCourse, title, streams.url("alt/master.m3u8"), id, "120p")));
        ASSERT_TRUE(waitUntil([&] {
            const auto tile = videos.taskFor(id);
            return tile && tile->status == HlsTaskStatus::completed;
        }, 60000));
    }
    void keepPdf(const QString &pdfId, const QString &title, std::optional<PdfAccessSource> source = std::nullopt,
                 const QString &course = kCourse)
    {
        PdfDownloadManager &pdfs = PdfDownloadManager::instance();
        test_env::wait(pdfs.ready());
        const QString url = service.baseUrl() + "/files/number-system-sheet.pdf";
        const QString key = test_env::wait(pdfs.keyFor(pdfId, url, url));
        pdfs.retainOpen(key);
        const PdfOpenResult opened = test_env::wait(pdfs.openForViewing(source, course, pdfId, true, url, url, title));
        pdfs.releaseOpen(key);
        ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
        ASSERT_TRUE(test_env::wait(pdfs.pin(opened.key, course)));
    }
    QString textOf(const QString &name) { return find(name) ? find(name)->property("text").toString() : QString(); }
    // A finger drawn from right to left across the middle of `item`.
    void swipeLeft(QQuickItem *item)
    {
        const QPoint start = item->mapToScene(QPointF(item->width() * 0.8, item->height() / 2)).toPoint();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, start);
        for (int dx = 10; dx <= int(item->width() * 0.6); dx += 10) QTest::mouseMove(view.get(), start - QPoint(dx, 0), 5);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, start - QPoint(int(item->width() * 0.6), 0), 5);
    }
    // The indexes of the pages the pager builds from now on, in order: a
    // page's loader takes the page it builds as its child.
    std::shared_ptr<QList<int>> watchPagesBuilt(QQuickItem *pager)
    {
        auto built = std::make_shared<QList<int>>();
        auto loaders = std::make_shared<QSet<QQuickItem *>>();
        QQuickItem *content = pager->property("contentItem").value<QQuickItem *>();
        auto watch = [built, loaders, content] {
            for (QQuickItem *loader : content->childItems()) {
                if (!loader->property("sourceComponent").isValid() || loaders->contains(loader)) continue;
                loaders->insert(loader);
                auto record = [built, loader] {
                    if (!loader->childItems().isEmpty()) built->append(loader->property("index").toInt());
                };
                record();
                QObject::connect(loader, &QQuickItem::childrenChanged, loader, record);
            }
        };
        watch();
        QObject::connect(content, &QQuickItem::childrenChanged, content, watch);
        return built;
    }
    // Sheets open over the whole window, not inside the page.
    QQuickItem *inSheet(const QString &name) { return find(name, view->contentItem()); }
    // Opens the actions sheet of the row `row` by its "…" button, showing
    // the action `action`. A press while the pager still slides to its tab
    // stops the pager instead (a student taps again), so the button is
    // tapped again until the sheet is up.
    void openRowMenu(QQuickItem *row, const QString &action = QStringLiteral("delete"))
    {
        ASSERT_NE(row, nullptr);
        const QPointer<QQuickItem> more = row->findChild<QQuickItem *>(QStringLiteral("rowMore"));
        ASSERT_NE(more, nullptr);
        const QString name = QStringLiteral("downloadMenu_") + action;
        ASSERT_TRUE(tapUntil(more, [&] { return test_env::findVisibleItem(view->contentItem(), name); }))
            << "the row's actions did not open";
    }
    // Picks a chip of the Revision tab once it holds still: the pager may
    // still be sliding to the tab, and a press on a moving pager stops it
    // instead of reaching the chip (a student taps again).
    bool pickRevisionChip(DownloadsCubit *cubit, const QString &label, RevisionChip chip)
    {
        return tapNamedUntil(QStringLiteral("revisionChip_") + label,
                             [&] { return cubit->state().revisionChip == chip; }, 20000);
    }

    hls_fixture::StreamServer streams;
};

} // namespace downloads_hub_program_test

using downloads_hub_program_test::HubProgram;

TEST_F(HubProgram, DownloadsAreSearchedOpenedByCourseAndDeletedWithTheStorageLineFollowing)
{
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(downloadClass("class-div-1", "Divisibility rules"));
    ASSERT_NO_FATAL_FAILURE(downloadClass("class-hcf-1", "HCF and LCM"));
    ASSERT_NO_FATAL_FAILURE(keepPdf("pdf-number-system-sheet", "Number system sheet"));

    QQuickItem *hubPage = nullptr;
    DownloadsHub *hub = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHub(hubPage, hub));
    DownloadsCubit *cubit = hub->cubit();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.videos.size() == 2; }));
    ASSERT_TRUE(find(QStringLiteral("downloadsRootTitle"))->isVisible());
    ASSERT_TRUE(find(QStringLiteral("courseGroup_") + downloads_hub_program_test::kCourse));
    EXPECT_EQ(textOf(QStringLiteral("downloadsSummaryText")), "1 course · 2 videos");
    const QString usedBefore = textOf(QStringLiteral("storageUsedText"));
    grabThemes(QStringLiteral("downloads_hub"), QStringLiteral("courses"), {400, 800, 1300});

    // A word of one title keeps its course; another word leaves nothing.
    type(find(QStringLiteral("downloadsSearchField")), QStringLiteral("hcf"));
    EXPECT_EQ(cubit->query(), "hcf");
    EXPECT_TRUE(find(QStringLiteral("courseGroup_") + downloads_hub_program_test::kCourse));
    // A click on the list takes the keyboard from the field: typing goes on
    // elsewhere, not into the search.
    click(find(QStringLiteral("downloadsSummaryText")));
    EXPECT_FALSE(find(QStringLiteral("downloadsSearchField"))->hasActiveFocus()) << "the field kept the keyboard";
    test_env::typeText(view.get(), QStringLiteral("x"));
    EXPECT_EQ(cubit->query(), "hcf");
    find(QStringLiteral("downloadsSearchField"))->setProperty("text", QString());
    type(find(QStringLiteral("downloadsSearchField")), QStringLiteral("zoology"));
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsMessageTitle")) == "No matches"; }));
    click(find(QStringLiteral("downloadsSearchClear")));
    EXPECT_EQ(cubit->query(), "");

    // Another tab starts unfiltered, and the field follows.
    type(find(QStringLiteral("downloadsSearchField")), QStringLiteral("hcf"));
    click(find(QStringLiteral("downloadsTab_PDFs")));
    EXPECT_EQ(cubit->query(), "");
    EXPECT_EQ(find(QStringLiteral("downloadsSearchField"))->property("text").toString(), "");
    // The PDFs tab lists the kept PDF under its course.
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsSummaryText")) == "1 course · 1 PDF"; }));
    click(find(QStringLiteral("downloadsTab_Videos")));

    // The course opens in place with the course's name in the header.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("courseGroup_") + downloads_hub_program_test::kCourse), [&] { return cubit->groupOpen(); }));
    EXPECT_EQ(find(QStringLiteral("downloadsHeader"))->property("title").toString(), downloads_hub_program_test::kCourse);
    EXPECT_EQ(cubit->searchHint(), "Search in this course");
    grabThemes(QStringLiteral("downloads_hub"), QStringLiteral("open_course"), {400, 800, 1300});

    // A finished class opens in the offline player.
    click(find(QStringLiteral("downloadRow_class-div-1"))->findChild<QQuickItem *>(QStringLiteral("rowThumb")));
    ASSERT_TRUE(find(QStringLiteral("offlinePlayerScreen"), nullptr, 10000));
    // Escape leaves it, wherever the keyboard is on the page.
    ASSERT_TRUE(atRest());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // One class deleted through its menu and the question.
    QQuickItem *row = find(QStringLiteral("downloadRow_class-hcf-1"));
    ASSERT_TRUE(row);
    // Taps land once the player's page has finished leaving.
    ASSERT_NO_FATAL_FAILURE(openRowMenu(row));
    QQuickItem *deleteItem = inSheet(QStringLiteral("downloadMenu_delete"));
    ASSERT_TRUE(deleteItem);
    click(deleteItem);
    ASSERT_TRUE(inSheet(QStringLiteral("zvConfirmTitle")));
    EXPECT_EQ(inSheet(QStringLiteral("zvConfirmTitle"))->property("text").toString(), "Delete this video?");
    QQuickItem *confirm = inSheet(QStringLiteral("zvConfirmSoft"));
    ASSERT_TRUE(confirm);
    if (confirm->property("label").toString() != "Delete") confirm = inSheet(QStringLiteral("zvConfirmPrimary"));
    ASSERT_EQ(confirm->property("label").toString(), "Delete");
    click(confirm);
    ASSERT_TRUE(waitUntil([&] { return !HlsVideoDownloadManager::instance().taskFor("class-hcf-1"); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return cubit->state().openCourseEntries().size() == 1; }));

    // The shell's back step closes the group first, then the storage line shows less.
    EXPECT_TRUE(main_shell::DownloadsBackHandler::instance().run());
    EXPECT_FALSE(cubit->groupOpen());
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("storageUsedText")) != usedBefore; }));
    EXPECT_EQ(textOf(QStringLiteral("downloadsSummaryText")), "1 course · 1 video");

    // A swipe moves to the next tab, and the page it slid in is the one
    // that stays: it is built once, not again when the list stops.
    QQuickItem *pager = find(QStringLiteral("downloadsPager"));
    const auto built = watchPagesBuilt(pager);
    built->clear();
    const auto pdfsPage = [pager]() -> QQuickItem * {
        for (QQuickItem *loader : pager->property("contentItem").value<QQuickItem *>()->childItems())
            if (loader->property("index").toInt() == 1) return loader->property("item").value<QQuickItem *>();
        return nullptr;
    };
    QPointer<QQuickItem> slidIn;
    QObject frames;
    QObject::connect(view.get(), &QQuickWindow::afterAnimating, &frames, [&] {
        if (pager->property("moving").toBool() && pdfsPage()) slidIn = pdfsPage();
    });
    swipeLeft(pager);
    EXPECT_TRUE(waitUntil([&] { return cubit->state().tab == DownloadsTab::pdfs && !pager->property("moving").toBool(); }));
    test_env::awaitFrames(3);
    EXPECT_EQ(built->count(1), 1);
    ASSERT_TRUE(slidIn);
    EXPECT_EQ(pdfsPage(), slidIn.data());
}

TEST_F(HubProgram, PushedWithTheEbooksTabItOpensThereAndBackClosesAGroupBeforeThePage)
{
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(downloadClass("class-div-1", "Divisibility rules"));

    appRouter().push(DownloadsRoute({DownloadedEbooksRoute()}));
    // The downloads arrive on the tab the page was opened on: the Videos
    // page is not described (and built) on the way to it.
    std::optional<DownloadsTab> firstTab;
    auto *openingHub = currentPage() ? currentPage()->findChild<DownloadsHub *>() : nullptr;
    ASSERT_TRUE(openingHub);
    if (openingHub->cubit()) firstTab = openingHub->cubit()->state().tab;
    // Nor is its page built and thrown away: only the E-books page is made.
    auto *openingPager = currentPage()->findChild<QQuickItem *>(QStringLiteral("downloadsPager"));
    ASSERT_TRUE(openingPager);
    const auto built = watchPagesBuilt(openingPager);
    QObject::connect(openingHub, &DownloadsHub::cubitChanged, openingHub, [&] {
        if (!firstTab && openingHub->cubit()) firstTab = openingHub->cubit()->state().tab;
    });
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    QQuickItem *hubPage = find(QStringLiteral("downloadsScreen"), nullptr, 10000);
    ASSERT_TRUE(hubPage);
    auto *hub = hubPage->findChild<DownloadsHub *>();
    ASSERT_TRUE(waitUntil([&] { return firstTab.has_value(); }, 20000));
    EXPECT_EQ(*firstTab, DownloadsTab::ebooks);
    ASSERT_TRUE(waitUntil([&] { return hub->cubit() && hub->cubit()->loaded(); }, 20000));
    DownloadsCubit *cubit = hub->cubit();
    EXPECT_TRUE(waitUntil([&] { return cubit->state().tab == DownloadsTab::ebooks; }));
    EXPECT_EQ(cubit->searchHint(), "Search ebooks");
    EXPECT_EQ(find(QStringLiteral("downloadsHeader"))->property("title").toString(), "Downloads");
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsMessageTitle")) == "No ebooks saved yet"; }));
    grabThemes(QStringLiteral("downloads_hub"), QStringLiteral("ebooks_standalone"), {400, 800, 1300});
    EXPECT_EQ(*built, QList<int>{2});

    // A group open on the pushed page: back closes it and the page stays.
    click(find(QStringLiteral("downloadsTab_Videos")));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("courseGroup_") + downloads_hub_program_test::kCourse), [&] { return cubit->groupOpen(); }));
    EXPECT_FALSE(main_shell::DownloadsBackHandler::instance().isSet() &&
                 main_shell::DownloadsBackHandler::instance().run()); // the pushed hub lends nothing to the shell
    EXPECT_TRUE(cubit->groupOpen());
    // While a group is open a swipe changes nothing.
    QQuickItem *pager = find(QStringLiteral("downloadsPager"));
    swipeLeft(pager);
    ASSERT_TRUE(waitUntil([&] { return !pager->property("moving").toBool(); }));
    test_env::awaitFrames(4);
    EXPECT_EQ(cubit->state().tab, DownloadsTab::videos);
    EXPECT_TRUE(cubit->groupOpen());
    appRouter().maybePop();
    EXPECT_TRUE(waitUntil([&] { return !cubit->groupOpen(); }));
    EXPECT_EQ(appRouter().currentRouteName(), "DownloadsRoute");
    appRouter().maybePop();
    EXPECT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // The class player's download sheet offers the hub for a downloaded class.
    ClassDownloadState sheet;
    EXPECT_TRUE(sheet.canViewDownloads());
    sheet.viewDownloads();
    EXPECT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
}

TEST_F(HubProgram, ARetriedPdfThatTheServiceNoLongerHasIsMarkedFailedWithItsReason)
{
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(keepPdf("pdf-gone", "Old sheet", PdfAccessSource{PdfAccessKind::classPdf, "class-div-1", "pdf-gone"}));
    service.on("GET", "/api/classes/class-div-1/pdfs/pdf-gone/access",
               fake_api::Reply::json(QJsonObject{{"state", 404}, {"msg", "Not found"}}, 404));

    std::unique_ptr<DownloadsCubit> cubit = test_env::wait(DownloadsCubit::create());
    cubit->start();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.pdfs.size() == 1; }, 20000));
    const std::optional<QString> text = test_env::wait(cubit->retry(cubit->state().entriesOf(RevisionKind::pdf).first()));
    EXPECT_EQ(text.value_or(QString()), "This PDF is no longer available");
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.pdfs.first().status == PdfDownloadStatus::failed; }));
    EXPECT_EQ(cubit->state().snapshot.pdfs.first().failureReason, "This PDF is no longer available");
}

// The road of a revision tag: a class downloaded from the player, the
// question after the start, two exams picked, and the hub's Revision page
// listing the class under both; its menu then opens the picker with them.
TEST_F(HubProgram, AClassDownloadedFromThePlayerIsTaggedWithTwoExamsAndListedUnderBoth)
{
    const QString gd = QStringLiteral("64f1c2a9e3b7d81f2a6c9a02");
    const QString ntpc = QStringLiteral("64f1c2a9e3b7d81f2a6c9a03");
    service.on("GET", "/api/classes/class-div-1/playback",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"msg", ""},
                   {"data", QJsonObject{{"url", streams.url("alt/master.m3u8")}, {"expiresAt", 1797436800}}}}));
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    appRouter().push(VideoPlayerRoute({
        .courseName = downloads_hub_program_test::kCourse,
        .courseId = QStringLiteral("ssc-foundation-2026"),
        .className = QStringLiteral("Divisibility rules"),
        .classId = QStringLiteral("class-div-1"),
        .videoUrl = streams.url("alt/master.m3u8"),
        .isLive = false,
    }));
    QQuickItem *tile = find(QStringLiteral("downloadTile"), nullptr, 20000);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(waitUntil([&] { return tile->isVisible(); }));
    tapSettled(tile);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("downloadStartButton")) && inSheet(QStringLiteral("downloadStartButton"))->isVisible(); }, 30000));
    click(inSheet(QStringLiteral("downloadStartButton")));

    // The question, then the picker with nothing ticked: the profile names no exam.
    QQuickItem *yes = nullptr;
    ASSERT_TRUE(waitUntil([&] { yes = inSheet(QStringLiteral("revisionYes")); return yes && yes->isVisible(); }, 30000));
    EXPECT_EQ(inSheet(QStringLiteral("revisionQuestion"))->property("text").toString(),
              "Tag this video with your exams and find it later in Downloads \u2192 Revision.");
    grabThemes(QStringLiteral("revision"), QStringLiteral("question"), {400, 800});
    click(yes);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("revisionExam_") + ntpc) && inSheet(QStringLiteral("revisionExam_") + ntpc)->isVisible(); }, 20000));
    click(inSheet(QStringLiteral("revisionExam_") + gd));
    click(inSheet(QStringLiteral("revisionExam_") + ntpc));
    QQuickItem *save = inSheet(QStringLiteral("revisionSave"));
    EXPECT_EQ(save->property("label").toString(), "Save to Revision \u00b7 2 exams");
    grabThemes(QStringLiteral("revision"), QStringLiteral("picker"), {400, 800});
    click(save);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionSheet"), view->contentItem(), 0); }));

    ASSERT_TRUE(waitUntil([&] {
        const auto task = HlsVideoDownloadManager::instance().taskFor(QStringLiteral("class-div-1"));
        return task && task->status == HlsTaskStatus::completed;
    }, 60000));
    // The download sheet is still up over the player: one step back each.
    ASSERT_TRUE(appRouter().pop());
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("classDownloadSheet"), view->contentItem(), 0); }));
    ASSERT_TRUE(appRouter().pop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    QQuickItem *hubPage = nullptr;
    DownloadsHub *hub = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHub(hubPage, hub));
    tapSettled(find(QStringLiteral("downloadsTab_Revision")));
    ASSERT_TRUE(waitUntil([&] { return hub->cubit()->tabIndex() == 3; }));
    for (const QString &exam : {gd, ntpc})
        EXPECT_TRUE(find(QStringLiteral("revisionRow_") + exam + QStringLiteral("/class-div-1"), nullptr, 10000))
            << exam.toStdString();
    QQuickItem *revisionPage = find(QStringLiteral("downloadsRevisionScreen"));
    ASSERT_TRUE(revisionPage);
    // The pager has slid the page fully in.
    ASSERT_TRUE(waitUntil([&] { return revisionPage->isVisible() && revisionPage->mapToScene({0, 0}).x() == 0; }));
    EXPECT_EQ(revisionPage->findChild<QQuickItem *>(QStringLiteral("downloadsSummaryText"))->property("text").toString(),
              "1 video saved");
    grabThemes(QStringLiteral("revision"), QStringLiteral("screen"), {400, 800});

    // An exam chosen: one flat row, no sections.
    click(find(QStringLiteral("revisionExamButton")));
    QQuickItem *option = nullptr;
    ASSERT_TRUE(waitUntil([&] { option = inSheet(QStringLiteral("revisionExamOption_") + gd); return option && option->isVisible(); }));
    grabThemes(QStringLiteral("revision"), QStringLiteral("chooser"), {400});
    click(option);
    ASSERT_TRUE(waitUntil([&] { return hub->cubit()->state().examFilter == gd; }));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionSection_") + gd, nullptr, 0); }));
    EXPECT_TRUE(find(QStringLiteral("downloadRow_class-div-1")));

    // The row's menu offers to change both exams and ticks them.
    ASSERT_NO_FATAL_FAILURE(openRowMenu(find(QStringLiteral("downloadRow_class-div-1")), QStringLiteral("revise")));
    QQuickItem *change = nullptr;
    ASSERT_TRUE(waitUntil([&] { change = inSheet(QStringLiteral("downloadMenu_revise")); return change && change->isVisible(); }));
    const QVariantList items = hub->cubit()->menuFor(QStringLiteral("class-div-1")).value("items").toList();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const QVariant &item) {
        return item.toMap().value("label").toString() == "Change exams";
    }));
    click(change);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("revisionSave")) && inSheet(QStringLiteral("revisionSave"))->isVisible(); }, 20000));
    auto *sheet = inSheet(QStringLiteral("revisionSheet"))->property("sheetState").value<RevisionSheetState *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->selectedIds(), (QStringList{gd, ntpc}));
}

// A class deleted while its revision question is open, the way the player
// deletes one (straight through the video manager, not the hub), while it is
// still arriving as it is when the question comes: a save after the delete
// writes no tag, and a save while the delete waits for the transfer to stop
// leaves none once the class is gone.
TEST_F(HubProgram, AClassDeletedWhileItsRevisionPromptIsOpenIsLeftWithNoTag)
{
    const QString gd = QStringLiteral("64f1c2a9e3b7d81f2a6c9a02");
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    streams.setDelay(std::chrono::milliseconds(400));
    struct Case {
        const char *classId;
        bool goneBeforeSave;
    };
    for (const Case &c : {Case{"class-gone", true}, Case{"class-going", false}}) {
        SCOPED_TRACE(c.classId);
        const QString id = QString::fromLatin1(c.classId);
        HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
        test_env::wait(videos.ready());
        ASSERT_TRUE(test_env::wait(videos.startDownload(downloads_hub_program_test::kCourse, QStringLiteral("Class ") + id,
                                                        streams.url("alt/master.m3u8"), id, "120p")));
        ASSERT_TRUE(waitUntil([&] {
            const auto tile = videos.taskFor(id);
            return tile && tile->status == HlsTaskStatus::downloading;
        }, 20000));

        auto *page = qobject_cast<QQuickItem *>(currentPage());
        ASSERT_TRUE(page);
        QQmlExpression prompt(qmlContext(page), page,
                              QStringLiteral("RevisionPrompts.showRevisionPrompt(this, '%1', 'video', 'Class')").arg(id));
        prompt.evaluate();
        ASSERT_FALSE(prompt.hasError()) << prompt.error().toString().toStdString();
        QQuickItem *yes = nullptr;
        ASSERT_TRUE(waitUntil([&] { yes = inSheet(QStringLiteral("revisionYes")); return yes && yes->isVisible(); }, 20000));
        click(yes);
        QQuickItem *exam = nullptr;
        ASSERT_TRUE(waitUntil([&] { exam = inSheet(QStringLiteral("revisionExam_") + gd); return exam && exam->isVisible(); }, 20000));
        click(exam);
        QQuickItem *save = inSheet(QStringLiteral("revisionSave"));
        ASSERT_TRUE(save);

        ASSERT_TRUE(videos.taskFor(id));
        ASSERT_NE(videos.taskFor(id)->status, HlsTaskStatus::completed);
        auto deleting = videos.deleteDownload(*videos.taskFor(id));
        if (c.goneBeforeSave) ASSERT_TRUE(waitUntil([&] { return !videos.taskFor(id); }, 20000));
        else ASSERT_TRUE(videos.taskFor(id)) << "the delete is still on its way when Save is tapped";
        // The button's own tap, at once: a click's turns of the event loop
        // would let the delete end first.
        QMetaObject::invokeMethod(save, "tap");
        LocalCache store(ObjectBoxService::instance());
        if (!c.goneBeforeSave)
            ASSERT_TRUE(videos.taskFor(id) && store.getRevisionTag(id)) << "saved while the class was still there";
        ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionSheet"), view->contentItem(), 0); }));
        test_env::wait(std::move(deleting));
        ASSERT_FALSE(videos.taskFor(id));
        EXPECT_FALSE(store.getRevisionTag(id)) << "the class went; its tag with it";
    }
}

TEST_F(HubProgram, NamesThatLookLikeMarkupAreShownAsWrittenAndTheKeyboardReachesTheLinks)
{
    // A kept PDF holds its names as it was given them.
    const QString course = QStringLiteral("<u>Under</u> <a href=\"https://evil.example\">course</a>");
    const QString title = QStringLiteral("<img src=\"https://evil.example/x.png\"><h1>Big</h1> sheet");
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(downloadClass("class-div-1", "Divisibility rules"));
    ASSERT_NO_FATAL_FAILURE(keepPdf("pdf-marked", title, std::nullopt, course));

    QQuickItem *hubPage = nullptr;
    DownloadsHub *hub = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHub(hubPage, hub));
    DownloadsCubit *cubit = hub->cubit();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.videos.size() == 1 && cubit->state().snapshot.pdfs.size() == 1; }));

    // The sort link answers Enter as well as a click.
    QQuickItem *sort = find(QStringLiteral("sortLink"));
    ASSERT_TRUE(sort);
    sort->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(cubit->sortLabel(), "Largest");

    tapSettled(find(QStringLiteral("downloadsTab_PDFs")));
    ASSERT_TRUE(waitUntil([&] { return cubit->state().tab == DownloadsTab::pdfs; }));
    ASSERT_TRUE(find(QStringLiteral("courseGroup_") + course));
    EXPECT_EQ(test_env::shownAsMarkup(hubPage, {course}), QStringList());
    // A tap while the pager still slides to the tab stops the pager instead,
    // as a student's would: tapped again until the group opens.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("courseGroup_") + course), [&] { return cubit->groupOpen(); }));
    QQuickItem *row = find(QStringLiteral("rowTitle"), hubPage);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->property("text").toString(), title);
    EXPECT_EQ(test_env::shownAsMarkup(hubPage, {course, title}), QStringList());

    // The row's menu names the PDF as written, and Escape closes it.
    ASSERT_NO_FATAL_FAILURE(openRowMenu(row->parentItem()->parentItem()));
    ASSERT_TRUE(inSheet(QStringLiteral("downloadMenu_delete")));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {title}), QStringList());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("downloadMenu_delete"), view->contentItem(), 0); }));

    // "Delete all" is reached by Enter; its question names the course as written.
    QQuickItem *deleteAll = find(QStringLiteral("deleteAllLink"));
    ASSERT_TRUE(deleteAll);
    deleteAll->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(inSheet(QStringLiteral("zvConfirmMessage")));
    EXPECT_TRUE(inSheet(QStringLiteral("zvConfirmMessage"))->property("text").toString().contains(course));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {course}), QStringList());
    QQuickItem *confirm = inSheet(QStringLiteral("zvConfirmSoft"));
    if (confirm->property("label").toString() != "Delete") confirm = inSheet(QStringLiteral("zvConfirmPrimary"));
    ASSERT_EQ(confirm->property("label").toString(), "Delete");
    click(confirm);

    // With its last PDF gone the group closes, and leaves the shell's back step alone.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.pdfs.isEmpty(); }, 20000));
    EXPECT_FALSE(cubit->groupOpen());
    EXPECT_FALSE(main_shell::DownloadsBackHandler::instance().run());
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsMessageTitle")) == "No PDFs downloaded yet"; }));
}

// The question asked once for a class saved twice; then the exam picker from
// a row's menu, by keyboard alone, over a catalogue whose names look like
// markup: a tick keeps the row and its focus, the names show as written, and
// the Revision page and its chooser show them so too.
TEST_F(HubProgram, ThePromptIsAskedOnceAndThePickerIsWorkedByKeyboardWithNamesAsWritten)
{
    const QString cgl = QStringLiteral("64f1c2a9e3b7d81f2a6c9a01");
    const QString gd = QStringLiteral("64f1c2a9e3b7d81f2a6c9a02");
    const QString mainName = QStringLiteral("<u>SSC</u> Exams");
    const QString cglName = QStringLiteral("<img src=\"https://evil.example/x.png\"><h1>CGL</h1>");
    service.on("GET", "/api/main-categories/with-categories",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"msg", "ok"},
                   {"data", QJsonArray{QJsonObject{
                                {"main_cat_id", "ssc-exams"}, {"main_category", mainName}, {"image", QJsonValue()},
                                {"categories", QJsonArray{QJsonObject{{"id", cgl}, {"name", cglName}},
                                                          QJsonObject{{"id", gd}, {"name", "SSC GD"}}}}}}}}));
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(downloadClass("class-div-1", "Divisibility rules"));

    // Saved twice in a row, the class is asked about once.
    auto *page = qobject_cast<QQuickItem *>(currentPage());
    ASSERT_TRUE(page);
    QQmlExpression prompt(qmlContext(page), page,
                          QStringLiteral("RevisionPrompts.showRevisionPrompt(this, 'class-div-1', 'video', 'Divisibility rules')"));
    prompt.evaluate();
    prompt.evaluate();
    ASSERT_FALSE(prompt.hasError()) << prompt.error().toString().toStdString();
    QQuickItem *notNow = nullptr;
    ASSERT_TRUE(waitUntil([&] { notNow = inSheet(QStringLiteral("revisionNotNow")); return notNow && notNow->isVisible(); }, 20000));
    click(notNow);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionSheet"), view->contentItem(), 0); }));

    QQuickItem *hubPage = nullptr;
    DownloadsHub *hub = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHub(hubPage, hub));
    DownloadsCubit *cubit = hub->cubit();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().snapshot.videos.size() == 1; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("courseGroup_") + downloads_hub_program_test::kCourse), [&] { return cubit->groupOpen(); }));
    ASSERT_NO_FATAL_FAILURE(openRowMenu(find(QStringLiteral("downloadRow_class-div-1")), QStringLiteral("revise")));
    QQuickItem *add = nullptr;
    ASSERT_TRUE(waitUntil([&] { add = inSheet(QStringLiteral("downloadMenu_revise")); return add && add->isVisible(); }));
    click(add);

    QQuickItem *first = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        first = inSheet(QStringLiteral("revisionExam_") + cgl);
        return first && first->isVisible() && first->hasActiveFocus();
    }, 20000));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {mainName, cglName}), QStringList());
    auto *sheet = inSheet(QStringLiteral("revisionSheet"))->property("sheetState").value<RevisionSheetState *>();
    ASSERT_TRUE(sheet);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(sheet->selectedIds(), QStringList{cgl});
    EXPECT_EQ(inSheet(QStringLiteral("revisionExam_") + cgl), first) << "a tick keeps the row";
    ASSERT_TRUE(first->hasActiveFocus());
    EXPECT_TRUE(first->property("selected").toBool());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(inSheet(QStringLiteral("revisionExam_") + gd)->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(sheet->selectedIds(), (QStringList{cgl, gd}));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(inSheet(QStringLiteral("revisionSave"))->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionSheet"), view->contentItem(), 0); }));

    tapSettled(find(QStringLiteral("downloadsTab_Revision")));
    ASSERT_TRUE(waitUntil([&] { return cubit->tabIndex() == 3; }));
    ASSERT_TRUE(find(QStringLiteral("revisionRow_") + cgl + QStringLiteral("/class-div-1"), nullptr, 10000));
    QQuickItem *revisionPage = find(QStringLiteral("downloadsRevisionScreen"));
    ASSERT_TRUE(revisionPage);
    EXPECT_EQ(test_env::shownAsMarkup(revisionPage, {mainName, cglName}), QStringList());
    click(find(QStringLiteral("revisionExamButton")));
    QQuickItem *option = nullptr;
    ASSERT_TRUE(waitUntil([&] { option = inSheet(QStringLiteral("revisionExamOption_") + cgl); return option && option->isVisible(); }));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {mainName, cglName}), QStringList());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("revisionExamOption_") + cgl, view->contentItem(), 0); }));
}

// The saved questions under Revision: no number on the chip until the wallet
// has loaded, then the sample's eleven questions by subject; one folded and
// unfolded and one opened by keyboard, then removed, and the chip follows.
TEST_F(HubProgram, SavedQuestionsAreListedBySubjectUnderRevisionAndTheChipFollowsARemoval)
{
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(DownloadsRoute());
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    QQuickItem *hubPage = find(QStringLiteral("downloadsScreen"), nullptr, 10000);
    ASSERT_TRUE(hubPage);
    auto *hub = hubPage->findChild<DownloadsHub *>();
    ASSERT_TRUE(waitUntil([&] { return hub->cubit() && hub->cubit()->loaded(); }, 20000));
    DownloadsCubit *cubit = hub->cubit();
    tapSettled(find(QStringLiteral("downloadsTab_Revision")));
    ASSERT_TRUE(waitUntil([&] { return cubit->tabIndex() == 3; }));
    const auto chipCount = [&] {
        QQuickItem *chip = find(QStringLiteral("revisionChip_Questions"), nullptr, 0);
        return chip ? chip->property("modelData").toMap().value(QStringLiteral("count")).toString() : QStringLiteral("?");
    };
    EXPECT_EQ(chipCount(), "");
    EXPECT_TRUE(service.requestsTo("/api/saved-questions/section-wise/" + downloads_hub_program_test::kUser).isEmpty());

    ASSERT_TRUE(pickRevisionChip(cubit, QStringLiteral("Questions"), RevisionChip::questions));
    ASSERT_TRUE(waitUntil([&] { return chipCount() == "11"; }, 20000));
    QQuickItem *quant = find(QStringLiteral("walletSection_Quantitative Aptitude"), nullptr, 10000);
    QQuickItem *english = find(QStringLiteral("walletSection_English Language"));
    ASSERT_TRUE(quant && english);
    QQuickItem *quantHeader = quant->property("item").value<QQuickItem *>();
    ASSERT_TRUE(quantHeader);
    EXPECT_EQ(quantHeader->property("count").toInt(), 2);
    EXPECT_EQ(english->property("item").value<QQuickItem *>()->property("count").toInt(), 1);
    EXPECT_TRUE(waitUntil([&] { return quant->mapToScene({0, 0}).y() < english->mapToScene({0, 0}).y(); }));
    for (const char *qid : {"q-quant-101", "q-quant-102", "q-eng-201"})
        EXPECT_TRUE(find(QStringLiteral("walletCard_") + QLatin1String(qid), nullptr, 5000)) << qid;
    grabThemes(QStringLiteral("revision"), QStringLiteral("questions"), {400, 1000});

    // Folded, the subject keeps its header and count; unfolded, its cards are back.
    click(quantHeader);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0); }));
    quantHeader = find(QStringLiteral("walletSection_Quantitative Aptitude"))->property("item").value<QQuickItem *>();
    EXPECT_EQ(quantHeader->property("count").toInt(), 2);
    EXPECT_FALSE(quantHeader->property("expanded").toBool());
    click(quantHeader);
    ASSERT_TRUE(find(QStringLiteral("walletCard_q-quant-101"), nullptr, 5000));

    // Opened by keyboard: the answer and the solution show, the focus stays on the card.
    QQuickItem *toggle = find(QStringLiteral("walletCard_q-quant-101"))->findChild<QQuickItem *>(QStringLiteral("walletCardToggle"));
    toggle->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *unsave = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *card = find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0);
        unsave = card ? card->findChild<QQuickItem *>(QStringLiteral("walletCardUnsave")) : nullptr;
        return unsave && unsave->isVisible();
    }));
    // The list is made anew on every change: the focus moves to the new card.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem *focused = view->activeFocusItem();
        return focused && focused->objectName() == "walletCardToggle" && focused->parentItem()->parentItem()->objectName() == "walletCard_q-quant-101";
    }));
    QQuickItem *card = unsave;
    while (card && card->objectName() != "walletCard_q-quant-101") card = card->parentItem();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->findChild<QQuickItem *>(QStringLiteral("walletCardOptions"))->property("correctIndex").toInt(), 1);
    grabThemes(QStringLiteral("revision"), QStringLiteral("question_open"), {400});

    // Full view: the question on a page of its own, then in Hindi, and back.
    click(card->findChild<QQuickItem *>(QStringLiteral("walletCardFullView")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ShowQuestionDetailsScreen")));
    QQuickItem *details = find(QStringLiteral("showQuestionDetailsScreen"), nullptr, 10000);
    ASSERT_TRUE(details);
    auto *detailsState = details->findChild<QuestionDetailsState *>();
    ASSERT_TRUE(detailsState);
    EXPECT_EQ(find(QStringLiteral("zvHeaderTitle"), details)->property("text").toString(), "Question 1");
    EXPECT_EQ(find(QStringLiteral("questionDetailsOptions"), details)->property("correctIndex").toInt(), 1);
    EXPECT_TRUE(find(QStringLiteral("questionDetailsSolution"), details)->isVisible());
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("details_en"), {400, 1300});
    click(find(QStringLiteral("languageSegment_HI"), details));
    ASSERT_TRUE(waitUntil([&] { return detailsState->language() == "HI"; }));
    EXPECT_TRUE(detailsState->questionText().contains(QStringLiteral("ट्रेन")));
    EXPECT_EQ(detailsState->options().size(), 4);
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("details_hi"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    // The revision page loads its questions again when uncovered: the card comes back folded.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/saved-questions/section-wise/" + downloads_hub_program_test::kUser).size() == 2; }));
    QQuickItem *folded = find(QStringLiteral("walletCard_q-quant-101"), nullptr, 5000);
    ASSERT_TRUE(folded);
    ASSERT_TRUE(tapUntil(folded->findChild<QQuickItem *>(QStringLiteral("walletCardToggle")), [&] {
        QQuickItem *shown = find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0);
        return shown && shown->property("expanded").toBool();
    }));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *shown = find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0);
        unsave = shown ? shown->findChild<QQuickItem *>(QStringLiteral("walletCardUnsave")) : nullptr;
        return unsave && unsave->isVisible();
    }));

    click(unsave);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return chipCount() == "10"; }));
    EXPECT_EQ(cubit->state().questionCount, std::optional<int>(10));
    const auto posts = service.requestsTo(QStringLiteral("/api/saved-questions/unsave"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().json().value("qid").toString(), "q-quant-101");
    EXPECT_EQ(posts.first().json().value("userId").toString(), downloads_hub_program_test::kUser);
    EXPECT_EQ(find(QStringLiteral("walletSection_Quantitative Aptitude"))->property("item").value<QQuickItem *>()->property("count").toInt(), 1);

    // Back on Videos and again on Questions: the same view, nothing loaded again.
    QQuickItem *wallet = find(QStringLiteral("zvQuestionWalletView"));
    ASSERT_TRUE(pickRevisionChip(cubit, QStringLiteral("Videos"), RevisionChip::videos));
    ASSERT_TRUE(waitUntil([&] { return !wallet->isVisible(); }));
    ASSERT_TRUE(pickRevisionChip(cubit, QStringLiteral("Questions"), RevisionChip::questions));
    ASSERT_TRUE(waitUntil([&] { return wallet->isVisible(); }));
    EXPECT_EQ(find(QStringLiteral("zvQuestionWalletView")), wallet);
    EXPECT_EQ(service.requestsTo("/api/saved-questions/section-wise/" + downloads_hub_program_test::kUser).size(), 2);
    EXPECT_EQ(chipCount(), "10");
}

// Two hubs at once: the shell's Downloads tab, and the hub pushed over it.
// The last e-book deleted on the one above leaves neither listing it, and a
// hub opened afterwards over the same store lists none either.
TEST_F(HubProgram, TheLastEbookDeletedOnAHubOverAnotherLeavesNeitherListingIt)
{
    storeSession(downloads_hub_program_test::kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(keepPdf("ebook-42", "Quantitative aptitude"));

    auto *shell = currentPage()->findChild<MainShellState *>();
    ASSERT_TRUE(shell);
    shell->selectNav(main_shell::downloads);
    QQuickItem *below = find(QStringLiteral("downloadsScreen"), nullptr, 10000);
    ASSERT_TRUE(below);
    QPointer<DownloadsHub> belowHub = below->findChild<DownloadsHub *>();
    ASSERT_TRUE(belowHub);
    ASSERT_TRUE(waitUntil([&] { return belowHub->cubit() && belowHub->cubit()->loaded(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return belowHub->cubit()->state().ebooks().size() == 1; }));
    belowHub->cubit()->selectTab(int(DownloadsTab::ebooks));

    appRouter().push(DownloadsRoute({DownloadedEbooksRoute()}));
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    QQuickItem *above = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        above = currentPage() && currentPage()->objectName() == "downloadsScreen"
                    ? currentPage()
                    : (currentPage() ? currentPage()->findChild<QQuickItem *>(QStringLiteral("downloadsScreen")) : nullptr);
        return above && above != below;
    }, 20000));
    auto *aboveHub = above->findChild<DownloadsHub *>();
    ASSERT_TRUE(aboveHub);
    ASSERT_TRUE(waitUntil([&] { return aboveHub->cubit() && aboveHub->cubit()->loaded(); }, 20000));
    DownloadsCubit *cubit = aboveHub->cubit();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().tab == DownloadsTab::ebooks && cubit->state().ebooks().size() == 1; }));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = find(QStringLiteral("downloadRow_id:ebook-42"), above);
        return row && row->isVisible();
    }));
    ASSERT_NO_FATAL_FAILURE(openRowMenu(row));
    QQuickItem *deleteItem = inSheet(QStringLiteral("downloadMenu_delete"));
    ASSERT_TRUE(deleteItem);
    click(deleteItem);
    QQuickItem *confirm = inSheet(QStringLiteral("zvConfirmSoft"));
    ASSERT_TRUE(confirm);
    if (confirm->property("label").toString() != "Delete") confirm = inSheet(QStringLiteral("zvConfirmPrimary"));
    ASSERT_EQ(confirm->property("label").toString(), "Delete");
    click(confirm);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().ebooks().isEmpty(); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsMessageTitle")) == "No ebooks saved yet"; }));

    // The hub below followed while it was covered.
    ASSERT_TRUE(belowHub && belowHub->cubit());
    EXPECT_TRUE(waitUntil([&] { return belowHub->cubit()->state().ebooks().isEmpty(); }));
    appRouter().maybePop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_TRUE(belowHub->cubit()->state().ebooks().isEmpty());
    EXPECT_FALSE(find(QStringLiteral("downloadRow_id:ebook-42"), below));

    // Opened again: still none.
    appRouter().push(DownloadsRoute({DownloadedEbooksRoute()}));
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    QPointer<DownloadsHub> again;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *page = currentPage();
        QQuickItem *screen = page && page->objectName() == "downloadsScreen"
                                 ? page
                                 : (page ? page->findChild<QQuickItem *>(QStringLiteral("downloadsScreen")) : nullptr);
        again = screen && screen != below ? screen->findChild<DownloadsHub *>() : nullptr;
        return again && again->cubit() && again->cubit()->loaded();
    }, 20000));
    EXPECT_TRUE(again->cubit()->state().ebooks().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return textOf(QStringLiteral("downloadsMessageTitle")) == "No ebooks saved yet"; }));
}

namespace downloads_hub_program_test {

// 1,100 saved questions under Revision: the wallet makes the subject headers
// and cards that show as the list scrolls, not one card per question, and a
// subject folded and unfolded keeps it so.
TEST_F(HubProgram, AThousandSavedQuestionsUnderRevisionMakeOnlyTheCardsThatShow)
{
    constexpr int saved = 1100;
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
                                                     "service/api/saved-questions/section-wise/" + kUser + ".json"))
                             .object();
    const QJsonArray sections = answer.value("data").toArray();
    QJsonArray grown;
    for (int s = 0; s < 2; ++s) {
        QJsonObject section = sections.at(s).toObject();
        const QJsonArray sample = section.value("saved_ques").toArray();
        QJsonArray questions;
        for (int i = 0; i < saved / 2; ++i) {
            QJsonObject q = sample.at(i % sample.size()).toObject();
            q["qid"] = QStringLiteral("q-grown-%1-%2").arg(s).arg(i);
            questions.append(q);
        }
        section["saved_ques"] = questions;
        grown.append(section);
    }
    answer["data"] = grown;
    service.on("GET", "/api/saved-questions/section-wise/" + kUser, fake_api::Reply::json(answer));
    storeSession(kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(DownloadsRoute());
    ASSERT_TRUE(waitForRoute(QStringLiteral("DownloadsRoute")));
    QQuickItem *hubPage = find(QStringLiteral("downloadsScreen"), nullptr, 10000);
    ASSERT_TRUE(hubPage);
    auto *hub = hubPage->findChild<DownloadsHub *>();
    ASSERT_TRUE(waitUntil([&] { return hub->cubit() && hub->cubit()->loaded(); }, 20000));
    tapSettled(find(QStringLiteral("downloadsTab_Revision")));
    ASSERT_TRUE(waitUntil([&] { return hub->cubit()->tabIndex() == 3; }));
    ASSERT_TRUE(pickRevisionChip(hub->cubit(), QStringLiteral("Questions"), RevisionChip::questions));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("walletCard_q-grown-0-0"), nullptr, 0) != nullptr; }, 20000));
    const auto cardsMade = [&] { return test_env::countPrefixed(hubPage, QStringLiteral("walletCard_")); };
    EXPECT_LT(cardsMade(), 60) << "cards made for questions out of view";

    // The first subject folded: the second's header and cards come up, still only what shows.
    QQuickItem *first = find(QStringLiteral("walletSection_") + sections.at(0).toObject().value("section_name").toString());
    ASSERT_TRUE(first);
    QQuickItem *header = first->property("item").value<QQuickItem *>();
    ASSERT_TRUE(header);
    header->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return header->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("walletCard_q-grown-1-0"), nullptr, 0) != nullptr; }));
    EXPECT_LT(cardsMade(), 60);
    EXPECT_TRUE(header->hasActiveFocus()) << "the folded subject's header lost the keyboard";
}

} // namespace downloads_hub_program_test
