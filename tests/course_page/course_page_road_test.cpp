// The course page in the whole program against the sample service: a
// student opens the sample course from the catalogue, reads its Content tab,
// opens a topic and plays a class. The page is grabbed at a narrow, a middle
// and a wide window, light and dark, under build/…/grabs/course_page.
#include "core/router/app_router.gr.h"
#include "course_page/sample_class_pdf.h"
#include "screens/course_catalogue/course_catalogue_tab_state.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/program_fixture.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "view_model/course_detail_view_model.h"

#include <QDir>
#include <QScopeGuard>
#include <future>

namespace course_page_road_test {

// This id also ends the object name of the catalogue card, "courseCard_ssc-foundation-2026", so
// changing it moves both the tap in openFromCatalogue() and the id check on the opened page.
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

// Each test starts with openFromCatalogue(), takes the page's state holder from pageState(), and
// then works on both sides of the page: it taps items found by object name and waits on values of
// the state holder. Those values tell when an answer has been handled, so the next find() does not
// race the service.
class CoursePageRoad : public program_fixture::ProgramTest {
protected:
    void TearDown() override
    {
        // The theme mode sits in a process-wide singleton and the tests grab both themes, so it
        // goes back to Light here, or the next test could start in the dark one.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        // The course view model is a singleton too: a course left in it would still be there when
        // the next test opens its page.
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
    void tap(QQuickItem *item) { tapSettled(item); }
    NewBatchDetailsPageState *pageState()
    {
        // Opening the page takes a route change and a build, hence the longer limit of 8000. A
        // page that does not come gives null, which callers assert on before using the state.
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"), nullptr, 8000);
        return page ? page->property("state_").value<NewBatchDetailsPageState *>() : nullptr;
    }
    // The catalogue's state holder anywhere in the window's item tree.
    static CourseCatalogueTabState *catalogueIn(QQuickItem *item)
    {
        if (!item) return nullptr;
        // The state holder is a plain QObject, so it is no visual child and childItems() would not
        // list it. Each item is asked for its direct QObject children, and the recursion then
        // walks the visual tree, which reaches items whose QObject parent lies elsewhere.
        if (auto *found = item->findChild<CourseCatalogueTabState *>(QString(), Qt::FindDirectChildrenOnly)) return found;
        const QList<QQuickItem *> children = item->childItems(); // const: no copy per item
        for (QQuickItem *child : children)
            if (auto *found = catalogueIn(child)) return found;
        return nullptr;
    }
    // Opens the Courses tab of the shell and the sample course from it.
    void openFromCatalogue()
    {
        // The session has to be stored before the program starts, because the start is expected to
        // land on MainRouteNew without any sign-in step.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        // An ASSERT inside a void helper returns from that helper alone. The wrapper stops the
        // caller as well, and the tests wrap their call of openFromCatalogue() for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        QQuickItem *tile = find(QStringLiteral("sectionTile1"));
        ASSERT_NE(tile, nullptr);
        tap(tile);
        CourseCatalogueTabState *catalogue = nullptr;
        // The state holder serves as the sign that the tab has been built. The card is searched
        // for only after that, so its own limit of 8000 is not spent on building the tab.
        ASSERT_TRUE(waitUntil([&] {
            catalogue = catalogueIn(view->contentItem());
            return catalogue != nullptr;
        }, 20000));
        QQuickItem *card = find(QStringLiteral("courseCard_") + sampleCourse, nullptr, 8000);
        ASSERT_NE(card, nullptr);
        tap(card);
        ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    }
};

TEST_F(CoursePageRoad, FromTheCatalogueThroughATopicIntoThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(openFromCatalogue());
    NewBatchDetailsPageState *state = pageState();
    ASSERT_NE(state, nullptr);
    // Both conditions are needed: the course record and the content outline come from separate
    // requests, and the topic rows tapped below need the second.
    ASSERT_TRUE(waitUntil([&] { return state->loaded() && state->contentStatus() == "ready"; }, 20000));
    EXPECT_EQ(state->courseId(), sampleCourse);
    // A course the student does not own opens on Overview.
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("tabButton_1"),
                              [&] { return state->currentTabId() == NewBatchDetailsPageState::contentTab; }));
    ASSERT_NE(find(QStringLiteral("contentTabBody")), nullptr);
    ASSERT_NE(find(QStringLiteral("topicRow_topic-number-system")), nullptr);
    EXPECT_NE(find(QStringLiteral("stickyCard")), nullptr) << "the progress card shows on Content";

    // The widths lie below, at and above the 900 limit of the two-pane layout.
    for (const int width : {400, 900, 1300}) {
        view->resize(width, 860);
        repaint();
        // The page is looked up again after each resize instead of keeping a pointer across the
        // layout change.
        QQuickItem *pageItem = find(QStringLiteral("newBatchDetailsPage"));
        ASSERT_NE(pageItem, nullptr);
        // The expectation is worked out from the page's own width, not the window's, since
        // anything beside the page takes width from it. A page 900 wide has two panes, one 899
        // wide has one.
        EXPECT_EQ(pageItem->property("twoPane").toBool(), pageItem->width() >= 900) << pageItem->width();
        qInfo() << "PANE" << width << pageItem->width() << pageItem->property("twoPane");
        grabThemes(QStringLiteral("course_page"), QStringLiteral("course_page_%1").arg(width));
    }
    // The loop ends at 1300, so without this the sheet below would open in the wide layout.
    view->resize(480, 860);
    repaint();

    tap(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    // The sheet is given as the root of the search, so a row of the same name elsewhere on the
    // page cannot be picked.
    QQuickItem *subTopic = find(QStringLiteral("subTopicRow_sub-divisibility"), sheet);
    ASSERT_NE(subTopic, nullptr) << "the topic's classes sit behind their sub-topic rows";
    grabThemes(QStringLiteral("course_page"), QStringLiteral("topic_sheet"));
    tap(subTopic);
    // The back button of the sheet marks that the sub-topic's own page has replaced the topic's
    // rows; class rows are looked up after that.
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }));
    // The suggested card shows the same class: look inside the sheet.
    QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet);
    ASSERT_NE(row, nullptr);
    grabThemes(QStringLiteral("course_page"), QStringLiteral("sub_topic_page"));

    tap(row);
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute")));
    // The typed arguments are read from the route record, so these checks cover what the page
    // handed over and do not depend on the player loading a video. The pointer is asserted before
    // it is dereferenced.
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->classId, QStringLiteral("class-div-1"));
    EXPECT_EQ(args->courseName, std::optional<QString>(QStringLiteral("SSC Foundation 2026")));
    // This has to be an ASSERT, because first() on an empty list is not allowed. Class 2 is
    // expected as the one that follows class 1 in the sub-topic.
    ASSERT_EQ(args->nextClassList.size(), 1);
    EXPECT_EQ(args->nextClassList.first()->classId, QStringLiteral("class-div-2"));
    // The argument holds milliseconds: 3600 seconds convert to 3600000, exactly one hour into the
    // class.
    EXPECT_EQ(args->initialPosition, std::optional<std::chrono::milliseconds>(std::chrono::seconds(3600)));
}

TEST_F(CoursePageRoad, AClassPdfOpensFromTheClassRowThroughItsSheetInTheViewer)
{
    ASSERT_NO_FATAL_FAILURE(openFromCatalogue());
    NewBatchDetailsPageState *state = pageState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->loaded() && state->contentStatus() == "ready"; }, 20000));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("tabButton_1"),
                              [&] { return state->currentTabId() == NewBatchDetailsPageState::contentTab; }));
    tap(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    tap(find(QStringLiteral("subTopicRow_sub-divisibility"), sheet));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }));
    QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet);
    ASSERT_NE(row, nullptr);
    // The chip is expected to be missing, so the search gets a short limit of 300 instead of the
    // default wait.
    EXPECT_EQ(find(QStringLiteral("classPdfChip"), find(QStringLiteral("classRow_class-div-2"), sheet), 300), nullptr)
        << "a class without PDFs has no PDF chip";
    // The chip's object name carries no class id, so the row is what ties it to class-div-1.
    tap(find(QStringLiteral("classPdfChip"), row));

    QQuickItem *pdfs = find(QStringLiteral("classPdfsSheet"));
    ASSERT_NE(pdfs, nullptr);
    EXPECT_EQ(find(QStringLiteral("classPdfsTitle"), pdfs)->property("text").toString(), "Divisibility rules, part 1");
    ASSERT_NE(find(QStringLiteral("classPdfCard_pdf-divisibility-answers"), pdfs), nullptr);
    grabThemes(QStringLiteral("course_page"), QStringLiteral("class_pdfs_sheet"), {400, 1300});
    // The grab has just gone through two widths, so the sheet is looked up anew before its buttons
    // are used.
    pdfs = find(QStringLiteral("classPdfsSheet"));

    // A PDF the service refuses: the spinner holds the page until the answer
    // is in, then its message shows and the sheet stays.
    std::promise<void> answer;
    // A handler must be copyable, and it may be called more than once. A shared_future allows
    // both, while a plain future can be neither copied nor read twice.
    const std::shared_future<void> answered = answer.get_future().share();
    bool released = false;
    // The answer is released by the test itself and again by the scope guard. The flag lets
    // set_value() run once, as a second call would throw std::future_error.
    const auto releaseAnswer = [&] {
        if (!std::exchange(released, true)) answer.set_value();
    };
    // A failed ASSERT returns from the test early; the guard then frees the handler, which would
    // otherwise hold on for its full 15 seconds.
    const auto release = qScopeGuard(releaseAnswer);
    // The handler blocks until the test releases it. The service therefore has to run it off the
    // thread that drives the window, or the spinner could not open in the meantime.
    service.on("GET", "/api/classes/class-div-1/pdfs/pdf-divisibility-answers/access", [answered](const fake_api::RecordedRequest &) {
        answered.wait_for(std::chrono::seconds(15));
        return fake_api::Reply::fixture(QStringLiteral("service/api/classes/class-div-1/pdfs/pdf-divisibility-answers/access.json"));
    });
    tap(find(QStringLiteral("classPdfView_pdf-divisibility-answers"), pdfs));
    // Once the request is recorded, the opening is under way and its answer is held back, so the
    // spinner can be observed without a race.
    ASSERT_TRUE(waitUntil([&] {
        return !service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-answers/access").isEmpty();
    }));
    // A Qt Quick popup is a QObject and not an item, so it is searched for through the object tree
    // and not with find().
    auto *spinner = currentPage()->findChild<QObject *>(QStringLiteral("pdfOpeningDialog"));
    ASSERT_NE(spinner, nullptr);
    // A popup reports "opened" once its enter transition has ended, so the grab below does not
    // catch it half faded in.
    EXPECT_TRUE(waitUntil([&] { return spinner->property("opened").toBool(); }, 20000)) << "the spinner shows while the address is minted";
    grabThemes(QStringLiteral("course_page"), QStringLiteral("pdf_opening"), {400});
    pdfs = find(QStringLiteral("classPdfsSheet"));
    // This click is meant to be swallowed. It comes while the first PDF is still being opened, and
    // the missing request for the notes is checked after the answer is in.
    click(find(QStringLiteral("classPdfView_pdf-divisibility-notes"), pdfs));
    EXPECT_TRUE(state->pdfOpener()->busy());
    releaseAnswer();
    ASSERT_TRUE(waitUntil([&] { return !state->pdfOpener()->busy(); }));
    // "visible" stays true through the exit transition. Waiting for it to turn false keeps the tap
    // on the notes further down from landing on a popup that is still closing.
    EXPECT_TRUE(waitUntil([&] { return !spinner->property("visible").toBool(); }, 20000));
    EXPECT_TRUE(service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").isEmpty())
        << "the spinner took the tap meant for another PDF";
    // All entries are searched, since another toast may stand before the one with the service's
    // message.
    EXPECT_TRUE(waitUntil([&] {
        for (const auto &entry : ToastController::instance().entries())
            if (entry.message == QStringLiteral("The answer key opens after you attempt the class test")) return true;
        return false;
    }, 20000));
    EXPECT_EQ(appRouter().currentRouteName(), "NewBatchDetailsRoute");
    EXPECT_NE(find(QStringLiteral("classPdfsSheet"), nullptr, 300), nullptr);

    tap(find(QStringLiteral("classPdfView_pdf-divisibility-notes"), pdfs));
    ASSERT_TRUE(waitForRoute(QStringLiteral("PdfViewRoute")));
    // Exactly one request shows two things: the swallowed click left none behind, and this tap
    // asked once.
    EXPECT_EQ(service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").size(), 1);
    const auto *args = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(args);
    ASSERT_NO_FATAL_FAILURE(expectSampleClassNotesInReader(*args, service.baseUrl()));

    // Back on the page, the sheet is where the student left it.
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    EXPECT_NE(find(QStringLiteral("classPdfsSheet")), nullptr);
}

// A class's options menu opened over a topic's sheet, then the menu, the
// sub-topic and the sheet closed by Escape: the keys come back to the course page, whose next
// Escape leaves it, as its back arrow does.
TEST_F(CoursePageRoad, EscapeClosesAClassMenuThenItsSheetThenThePage)
{
    ASSERT_NO_FATAL_FAILURE(openFromCatalogue());
    NewBatchDetailsPageState *state = pageState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->loaded() && state->contentStatus() == "ready"; }, 20000));
    // The page has to come to rest before the tabs are used, because the rest of this test depends
    // on which item holds the keys.
    ASSERT_TRUE(atRest());
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("tabButton_1"),
                              [&] { return state->currentTabId() == NewBatchDetailsPageState::contentTab; }));
    tap(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    QQuickItem *subTopic = find(QStringLiteral("subTopicRow_sub-divisibility"), sheet);
    ASSERT_NE(subTopic, nullptr);
    ASSERT_TRUE(click(subTopic));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }));
    QQuickItem *options = find(QStringLiteral("classOptions_class-div-2"), sheet);
    ASSERT_NE(options, nullptr);
    // The menu is a popup of the window's root.
    const auto menuOpen = [&] {
        // More than one menu of this name may exist in the object tree, so the question is whether
        // any of them is open, not whether one is found.
        for (QObject *menu : view->contentItem()->findChildren<QObject *>(QStringLiteral("zvOptionsMenu")))
            if (menu->property("opened").toBool()) return true;
        return false;
    };
    ASSERT_TRUE(click(options));
    ASSERT_TRUE(waitUntil(menuOpen));

    // The key goes to the window and not to an item, so the focus decides which layer gets it.
    // That is what this test is about.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menuOpen(); }));
    EXPECT_EQ(appRouter().currentRouteName(), "NewBatchDetailsRoute");
    // The sheet steps back from the sub-topic to the topic, then closes.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // This asks for the item directly, with no wait inside, because it is the disappearance that
    // is being waited for.
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("classesSheet")); }));
    EXPECT_EQ(appRouter().currentRouteName(), "NewBatchDetailsRoute") << "one Escape closes one layer";
    // The page may hold the focus itself or through a descendant. isAncestorOf() is false for the
    // item itself, hence the separate comparison, and there may be no focus item at all for a
    // moment after the sheet closes.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *held = view->activeFocusItem();
        return held && currentPage() && (held == currentPage() || currentPage()->isAncestorOf(held));
    })) << "the keys did not come back to the page";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The fourth Escape: the first three closed the menu, the sub-topic and the sheet, and this
    // one leaves the page.
    EXPECT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
}

} // namespace course_page_road_test
