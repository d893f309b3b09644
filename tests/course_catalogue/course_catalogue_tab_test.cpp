// A Courses tab's own state against the loopback service: the debounced
// search (two characters after trimming, one request per pause, stale answers
// dropped), the column breaks, and the catalogue in the real shell opening a
// course page.
#include "support/answers_taken.h"
#include "support/test_paths.h"
#include "support/grabs.h"
#include "support/coro_wait.h"
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "screens/course_catalogue/catalogue_display_kit.h"
#include "screens/course_catalogue/course_catalogue_tab_state.h"
#include "screens/course_catalogue/course_folder_detail_state.h"
#include "screens/course_catalogue/course_navigation.h"
#include "screens/course_catalogue/my_courses_tab_state.h"
#include "screens/course_catalogue/teacher_courses_tab_state.h"
#include "screens/course_catalogue/pending_all_courses_search.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "repository/current_affairs_repository.h"
#include "screens/free_content/free_content_state.h"
#include "view_model/profile_view_model.h"
#include "screens/main_screen_new/main_shell.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_list_view_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace course_catalogue_tab_test {

using Reply = fake_api::Reply;

// The narrow side of each break is inclusive: 600 still gives one column and 601 gives two, 1000
// still two and 1001 three. A change from "greater than" to "at least" in columnsFor fails at 600
// and 1000.
TEST(CourseCatalogueColumns, BreakAtTheCardWidths)
{
    struct Case { qreal width; int columns; };
    for (const Case &c : {Case{320, 1}, Case{600, 1}, Case{601, 2}, Case{1000, 2}, Case{1001, 3}, Case{1600, 3}})
        EXPECT_EQ(CatalogueDisplayKit::columnsFor(c.width), c.columns) << c.width;
}

// Here the break belongs to the wider side, the other way round from the course cards: 719 gives
// one column and 720 already two. The count stops growing at four, so 3000 gives the same as 1800.
TEST(FreeContentColumns, OnePerRowWidthBetweenTwoAndFour)
{
    struct Case { qreal width; int columns; };
    for (const Case &c : {Case{400, 1}, Case{719, 1}, Case{720, 2}, Case{1300, 3}, Case{1800, 4}, Case{3000, 4}})
        EXPECT_EQ(FreeContentState::columnsFor(c.width), c.columns) << c.width;
}

// A successful answer with a single course whose id doubles as its title, so a test can tell from
// the course it finds which reply was shown. The "state" inside the body is what the failing
// replies in these tests set to 500, while still being sent as ordinary JSON answers.
QJsonObject answerWith(const QString &id)
{
    return QJsonObject{{"state", 200},
                       {"message", "ok"},
                       {"data", QJsonObject{{"courses", QJsonArray{QJsonObject{{"id", id}, {"title", id}}}}}}};
}

// Drives the tab's state object directly, with no window or shell. The lists live in the
// CourseListViewModel singleton rather than in the state, which is why a second state object in
// the same test can show what a first one loaded.
class CourseTabSearchTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The view model outlives a single test. A list left from an earlier one would count as
        // held, and the Free tab would then show it without a request.
        CourseListViewModel::getInstance().reset();
        state = std::make_unique<CourseCatalogueTabState>();
        // Tab 3 is the live list, hence the "tab":"live" in the request bodies expected below. A
        // test about another tab sets its own index before it loads.
        state->setTabIndex(3);
    }
    void TearDown() override
    {
        // The state goes first, while the view model and the loopback service it works with are
        // still standing. With the order turned round, a request still running could end against a
        // view model already reset.
        state.reset();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    // List loads and searches share this one path, so the result holds the bodies of both, in the
    // order they arrived since the last clearRecords().
    QStringList searchBodies() const
    {
        QStringList out;
        for (const auto &r : service.requestsTo("/api/courses/filter")) out << QString::fromUtf8(r.body);
        return out;
    }
    void settleSearch()
    {
        // Both halves are needed. searchPending() covers the pause after a keystroke and
        // searching() the request that follows; waiting on searching() alone would be satisfied
        // during the pause, before anything was sent. A timeout fails the test but returns from
        // this helper only, so the caller's next lines still run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->searchPending() && !state->searching(); }, 20000));
    }
    // Held by pointer so that SetUp() can build it after the view model is reset and TearDown()
    // can destroy it at a chosen moment.
    std::unique_ptr<CourseCatalogueTabState> state;
};

// Each row types a series of edits and compares the full list of bodies that reached the service,
// so a request too many fails as surely as a missing one.
TEST_F(CourseTabSearchTest, DebounceTable)
{
    service.on("POST", "/api/courses/filter", Reply::json(answerWith("x")));
    struct Case {
        QStringList edits;
        QStringList bodies; // what reaches the service
    };
    // One character sends nothing, also when spaces pad it to five. "a" then "ab" sends one search
    // for "ab". The four edits ending in " ssc " send one, trimmed to "ssc". In the last row "s"
    // arrives during the pause after "ssc" and takes the waiting search with it, so nothing is
    // sent.
    const Case cases[] = {
        {{"a"}, {}},
        {{"  a  "}, {}},
        {{"a", "ab"}, {R"({"tab":"live","search":"ab","userId":"u-1"})"}},
        {{"s", "ss", "ssc", " ssc "}, {R"({"tab":"live","search":"ssc","userId":"u-1"})"}},
        {{"ssc", "s"}, {}},
    };
    for (const Case &c : cases) {
        // Records and search are both cleared because the rows share one state object; otherwise a
        // query left from the row before would change what the next edits send.
        service.clearRecords();
        state->clearSearch();
        for (const QString &edit : c.edits) {
            // The edits follow one another without the event loop running in between, so the whole
            // row falls inside a single debounce pause.
            state->searchChanged(edit);
        }
        settleSearch();
        EXPECT_EQ(searchBodies(), c.bodies) << c.edits.join('|').toStdString();
        // Results are on show exactly when a request went out: a query too short to send leaves
        // the tab on its list.
        EXPECT_EQ(state->showsSearchResults(), !c.bodies.isEmpty());
    }
}

TEST_F(CourseTabSearchTest, OnlyTheFreeTabShowsAHeldListWithoutAsking)
{
    service.on("POST", "/api/courses/filter", Reply::json(answerWith("held-1")));
    // asks tells whether a second load(false) goes to the service although the view model already
    // holds the list. Of the tabs tried, 5, the Free tab, is the one that does not.
    struct Case { int tab; bool asks; };
    for (const Case &c : {Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false}}) {
        // The first state object only fills the view model. It is loaded completely before the
        // records are cleared, so that its request is not counted for the second object.
        CourseCatalogueTabState first;
        first.setTabIndex(c.tab);
        first.load(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !first.loading(); }, 20000)) << c.tab;
        ASSERT_TRUE(first.loaded()) << c.tab;
        service.clearRecords();
        // The tab shown again, the list held by the catalogue.
        CourseCatalogueTabState again;
        // A new object has no list of its own, so what it shows without a request can only come
        // from the view model.
        again.setTabIndex(c.tab);
        again.load(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !again.loading(); }, 20000)) << c.tab;
        EXPECT_EQ(service.requestsTo("/api/courses/filter").size(), c.asks ? 1 : 0) << c.tab;
        // The course has to be there on both roads, asked again or held: skipping the request must
        // not leave the tab empty.
        EXPECT_EQ(again.courses().size(), 1) << c.tab;
        // Its retry always asks.
        service.clearRecords();
        // The argument is what separates a retry from a plain showing: with true even the Free tab
        // goes to the service, one request for each tab.
        again.load(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !again.loading(); }, 20000)) << c.tab;
        EXPECT_EQ(service.requestsTo("/api/courses/filter").size(), 1) << c.tab;
    }
    // Every card of the New tab carries the new tag.
    CourseCatalogueTabState fresh;
    // No load is needed here: the loop above already filled the New list in the view model, and
    // setting the index is enough to read it.
    fresh.setTabIndex(2);
    ASSERT_EQ(fresh.courses().size(), 1);
    // answerWith() sends no isNew flag, so the tag is added for tab 2 by the app. The same answer
    // read through tab 3 below stays without it.
    EXPECT_TRUE(fresh.courses().first().toMap().value("isNew").toBool());
    CourseCatalogueTabState live;
    live.setTabIndex(3);
    EXPECT_FALSE(live.courses().first().toMap().value("isNew").toBool());
}

TEST_F(CourseTabSearchTest, AFolderThatFailsSaysSoAndARetryThatFailsKeepsItsCourses)
{
    // The three replies are handed out in order, one for each load: a refusal, one course, a
    // refusal again. A request too many in between would shift the later steps onto the wrong
    // reply.
    service.onSequence("POST", "/api/course-folders/folder-x",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Folders are resting"}}),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"id", "folder-x"}, {"courses", QJsonArray{QJsonObject{{"id", "c-1"}, {"title", "C 1"}}}}}}}),
                        Reply::json(QJsonObject{{"state", 500}, {"message", "Still resting"}})});
    CourseFolderDetailState folder;
    // The folder id becomes the last part of the request path, so it has to be set before load().
    folder.setProperty("folderId", QStringLiteral("folder-x"));
    folder.load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.loading(); }, 20000));
    // On a first load the service's own message is kept as the error, and there are no courses to
    // fall back on.
    EXPECT_EQ(folder.error(), QStringLiteral("Folders are resting"));
    EXPECT_TRUE(folder.courses().isEmpty());

    folder.load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.loading(); }, 20000));
    // The success wipes the earlier error. The last wait of this test depends on that, since it
    // takes any error text as the sign that the third answer is in.
    EXPECT_TRUE(folder.error().isEmpty());
    ASSERT_EQ(folder.courses().size(), 1);
    // A folder's first course is not opened out, unlike the first course of the New tab.
    EXPECT_FALSE(folder.courses().first().toMap().value("isExpanded").toBool());

    folder.load(true);
    EXPECT_FALSE(folder.loading()) << "a reload over shown courses is silent";
    // loading() stays false during a silent reload, so it cannot tell when the answer has come;
    // the error text turning up does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.error().isEmpty(); }, 20000));
    EXPECT_EQ(folder.error(), QStringLiteral("Still resting"));
    EXPECT_EQ(folder.courses().size(), 1) << "the courses shown stay";
}

TEST_F(CourseTabSearchTest, StaleAnswersAreDropped)
{
    // The reply is chosen by the query in the body, and the one for "slow" is held back 300 ms so
    // that it arrives after the answer to the later query.
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        if (r.body.contains("slow")) return Reply::json(answerWith("slow-answer")).after(std::chrono::milliseconds(300));
        return Reply::json(answerWith("fast-answer"));
    });
    state->searchChanged("slow");
    // The slow request must really be on its way before the next edit. Typed any earlier, "fast"
    // would replace it within the pause, one request would go out and there would be no stale
    // answer to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->searching(); }, 20000));
    state->searchChanged("fast");
    settleSearch();
    // Two requests prove that the first search was sent and overtaken, and not merely skipped by
    // the debounce.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/filter").size() == 2; }, 20000));
    ASSERT_EQ(state->searchResults().size(), 1);
    EXPECT_EQ(state->searchResults().first().toMap().value("id"), "fast-answer");
    EXPECT_EQ(state->searchQuery(), "fast");

    // Clearing drops an answer on its way too.
    state->searchChanged("slow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->searching(); }, 20000));
    // Checked straight after the edit, with no wait: emptying the field takes effect at once,
    // while the slow request is still unanswered.
    state->searchChanged("");
    EXPECT_FALSE(state->showsSearchResults());
    EXPECT_TRUE(state->searchQuery().isEmpty());
}

TEST_F(CourseTabSearchTest, FirstLoadFailureShowsTheErrorAReloadFailureKeepsTheList)
{
    // Failure, success, failure. The same message comes with both refusals, so the difference
    // checked below is where it is reported: in loadError() while there is no list, through the
    // failed signal once there is one.
    service.onSequence("POST", "/api/courses/filter",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Catalogue is resting"}, {"data", QJsonObject{}}}),
                        Reply::json(answerWith("live-1")),
                        Reply::json(QJsonObject{{"state", 500}, {"message", "Catalogue is resting"}, {"data", QJsonObject{}}})});
    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    EXPECT_EQ(state->loadError(), "Catalogue is resting");
    // A failed first load does not count as loaded, so a screen can tell it from a list that is
    // truly empty.
    EXPECT_FALSE(state->loaded());

    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    EXPECT_TRUE(state->loadError().isEmpty());
    ASSERT_EQ(state->courses().size(), 1);

    QStringList failures;
    // Connected after the first two loads, so the list collects what the third one reports and
    // nothing from the first failure.
    QObject::connect(state.get(), &CourseCatalogueTabState::failed, [&](const QString &m) { failures << m; });
    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    // Exactly one signal for one failed reload. Together with the empty loadError() below it means
    // the message passes by while the list stays in view.
    EXPECT_EQ(failures, QStringList{"Catalogue is resting"});
    EXPECT_EQ(state->courses().size(), 1) << "the list shown stays";
    EXPECT_TRUE(state->loadError().isEmpty());
}

// The real shell and router over the loopback service with the sample data.
class CourseCatalogueScreen : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The base class comes first because it provides the service that the next line fills with
        // the sample folder.
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        CourseListViewModel::getInstance().reset();
        ProfileViewModel::getInstance().resetForTest();
        // The registry and the router are shared by the whole test program. Clearing before
        // registering gives every test the same set of screens, whatever ran before it.
        ScreenRegistry::instance().clear();
        app_entry::registerShellScreens();
        appRouter().resetForTest();
    }
    void TearDown() override
    {
        // The window goes before the router, the registry and the view models, because its pages
        // use them. The loops in the tests keep the same order: window.reset() first, then the
        // router's resetForTest().
        window.reset();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
        CourseListViewModel::getInstance().reset();
        ProfileViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Starts the app the way the other helpers expect it: a host window, the main route on top,
    // the shell's Courses section selected. It can be called again in one test, once the old
    // window is gone and the router reset; host and shell then point into the new window.
    void open(QSize size)
    {
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", size);
        ASSERT_TRUE(window->root);
        host = qobject_cast<QQuickItem *>(window->root);
        ASSERT_TRUE(appRouter().push(MainRouteNew()));
        settle();
        // The shell state is looked up by type inside the page now on top, so the push must have
        // settled first; before that the current page need not be the shell.
        shell = current()->findChild<MainShellState *>();
        ASSERT_TRUE(shell);
        shell->selectNav(main_shell::courses);
        settle();
    }
    // Waits for the host to finish its transition, for 3 seconds at most. Running out of time is
    // not reported here; the checks that follow a settle() are the ones to fail.
    void settle()
    {
        (void)QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 3000);
        // Qt does not deliver deferred deletes from a bare processEvents() call, so they are sent
        // by hand. Without this, a page already closed would still be found by a search through
        // the object tree.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    // Returns the first visible item of that name on the current page. Tabs stay built while
    // hidden and use the same object names, so the first match alone could belong to a tab out of
    // sight. Null when nothing visible matches, which lets tests use it as a condition in their
    // waits.
    QQuickItem *find(const QString &name) const
    {
        const auto found = findItems(current(), name);
        for (QQuickItem *item : found)
            if (item->isVisible()) return item;
        return nullptr;
    }
    QQuickItem *tabs() const { return find(QStringLiteral("courseNestedHomeTab")); }
    // The "Today's Classes" shortcut once it counts the sample's three classes
    // of today; null when it never does.
    QQuickItem *todaysClasses() const
    {
        QQuickItem *today = nullptr;
        (void)QTest::qWaitFor([&] {
            // Looked up again on every poll, because the shortcut may not exist yet when the wait
            // begins and its badge fills in after the timetable is read.
            today = find(QStringLiteral("myCoursesShortcut_today"));
            return today && today->property("badge").toString() == QStringLiteral("3");
        }, 5000);
        return today && today->property("badge").toString() == QStringLiteral("3") ? today : nullptr;
    }
    // The index is the tab's id, not its place in the bar: 0 is the student's own courses, 1 All,
    // 2 New, 3 Live, 5 Free, 6 the exams, 8 the teachers, 9 the old courses and 10 Combo.
    void showTab(int index)
    {
        QQuickItem *bar = tabs();
        ASSERT_TRUE(bar);
        // A QML function with untyped parameters takes QVariant, so the index is passed as one;
        // given as a plain int, the call would not find the function.
        QMetaObject::invokeMethod(bar, "show", Q_ARG(QVariant, index));
        settle();
    }
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        // The click lands in the middle of the width but a third of the way down: on an item 300
        // by 240 that is (150, 80). The item must lie inside the window, so anything further down
        // a list has to be scrolled up first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 3));
        // A real click through the window, not a call on the item: whatever lies on top at that
        // point receives it, as it would for a student.
        QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void shot(const QString &name)
    {
        // An image that cannot be saved is noted as a failure, yet the test carries on with its
        // remaining checks.
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("course_catalogue"), name));
    }
    // Scrolls the shelves so that `item` stands in the window, as a student
    // does before a tap.
    void bringIntoShelves(QQuickItem *item)
    {
        QQuickItem *shelves = find(QStringLiteral("courseShelves"));
        ASSERT_TRUE(item && shelves);
        // Measured against the content item, which moves with the scrolling, so the result is the
        // place within the whole content and does not depend on where the list stands now.
        const qreal top = item->mapToItem(shelves->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        // Leaves 40 px above the item but stays within the scroll range. With 1200 px of content
        // in a 600 px view, an item at 1000 would ask for 960 and gets 600, the end; an item at 20
        // would ask for -20 and gets 0.
        shelves->setProperty("contentY", std::max<qreal>(0, std::min<qreal>(top - 40, shelves->property("contentHeight").toReal() - shelves->height())));
        settle();
    }

    // Owns everything on screen. host and shell are plain pointers into this window, so they are
    // of use only until it is reset and are set again by the next open().
    std::unique_ptr<QmlWindow> window;
    QQuickItem *host = nullptr;
    MainShellState *shell = nullptr;
};

TEST_F(CourseCatalogueScreen, AStudentOpensACourseFromTheCatalogue)
{
    open(QSize(900, 760));
    ASSERT_TRUE(tabs());
    showTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("shelfCard_bank-po-sprint")) != nullptr; }, 20000));
    EXPECT_TRUE(find(QStringLiteral("courseFolder_folder-ssc")));
    QQuickItem *card = find(QStringLiteral("shelfCard_bank-po-sprint"));
    // bringIntoShelves() uses ASSERT, which returns from the helper alone. The wrapper stops the
    // test too, so that no tap is aimed at a card that was not scrolled into view.
    ASSERT_NO_FATAL_FAILURE(bringIntoShelves(card));
    tap(card);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 20000));
    // The arguments are read from the route on top of the router, so this checks what the tap
    // passed on and not what the page made of it.
    const auto *args = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->courseId, QStringLiteral("bank-po-sprint"));
    EXPECT_EQ(args->initialTabIndex, 0) << "a course the student does not have opens on its first tab";
}

TEST_F(CourseCatalogueScreen, AFolderListsItsCoursesAndOpensThem)
{
    open(QSize(900, 760));
    showTab(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseFolder_folder-ssc")) != nullptr; }, 20000));
    QQuickItem *folderCard = find(QStringLiteral("courseFolder_folder-ssc"));
    tap(folderCard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("CourseFolderDetailRoute"); }, 20000))
        << appRouter().currentRouteName().toStdString();
    const auto folderRequests = service.requestsTo("/api/course-folders/folder-ssc");
    ASSERT_EQ(folderRequests.size(), 1);
    // The folder request carries the kind of list it was opened from: Live was showing, hence
    // isLive. The exact text is compared, so an added or reordered key fails here.
    EXPECT_EQ(folderRequests.first().body, R"({"userId":"u-1","isLive":true})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-combo-2026")) != nullptr; }, 20000));
    EXPECT_EQ(find(QStringLiteral("courseCountLine"))->property("text").toString(), QStringLiteral("2 courses"));
    shot(QStringLiteral("folder_900"));
    tap(find(QStringLiteral("courseCard_ssc-combo-2026")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 20000));
    // Coming back counts as a new showing of the folder, which brings the second request below.
    // The course card must still be there while that answer is on its way.
    appRouter().maybePop();
    settle();
    // Back on the folder: asked again, without the spinner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/course-folders/folder-ssc").size() == 2; }, 20000));
    EXPECT_TRUE(find(QStringLiteral("courseCard_ssc-combo-2026")));
}

TEST_F(CourseCatalogueScreen, TeachersAndOwnCoursesShowFromTheService)
{
    open(QSize(900, 760));
    showTab(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherRow_t-anita")) != nullptr; }, 20000));
    showTab(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
    // Showing the student's own courses also fills the shared view model, which other screens can
    // ask whether anything was bought.
    EXPECT_TRUE(CourseListViewModel::getInstance().hasPurchasedCourse());
}

TEST_F(CourseCatalogueScreen, AStudentOpensATeacherAndOneOfTheirCourses)
{
    // Two themes by two widths. The rounds are there for the grabs; the visit to a teacher's
    // course is made once more after them, at a single size.
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 1300}) {
            open(QSize(width, 780));
            showTab(8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherRow_t-anita")) != nullptr; }, 20000));
            EXPECT_TRUE(find(QStringLiteral("subjectChip_Maths")));
            shot(QStringLiteral("teachers_list_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            tap(find(QStringLiteral("teacherRow_t-anita")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherHeaderCard")) != nullptr; }, 20000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
            shot(QStringLiteral("teacher_open_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            // The next round needs a router without pages: open() pushes the main route again, and
            // it would otherwise land on top of the teacher page left from this round.
            window.reset();
            appRouter().resetForTest();
        }
    }
    open(QSize(900, 780));
    showTab(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherRow_t-anita")) != nullptr; }, 20000));
    tap(find(QStringLiteral("teacherRow_t-anita")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
    tap(find(QStringLiteral("courseCard_ssc-foundation-2026")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 20000));
    const auto *args = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->courseId, QStringLiteral("ssc-foundation-2026"));

    // Leaving the Teachers tab brings the plain list back.
    appRouter().maybePop();
    settle();
    showTab(1);
    showTab(8);
    // The teacher was open when the course page was pushed. Passing through tab 1 closes the
    // teacher, so the row is back and the header card is gone.
    EXPECT_TRUE(find(QStringLiteral("teacherRow_t-anita")));
    EXPECT_FALSE(find(QStringLiteral("teacherHeaderCard")));
}

TEST_F(CourseCatalogueScreen, TheStudentsCoursesSwitchBetweenPaidAndFree)
{
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 800, 1300}) {
            open(QSize(width, 780));
            showTab(0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
            EXPECT_TRUE(find(QStringLiteral("myCoursesShortcut_today")));
            QQuickItem *toggle = find(QStringLiteral("myCoursesPaidFree"));
            // The sample student owns paid and free courses, and the switch is looked for on that
            // ground.
            ASSERT_TRUE(toggle) << "the student has free courses too";
            shot(QStringLiteral("my_courses_paid_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            // Sends the toggle's own signal with the value "free", which avoids having to aim at
            // one half of the control at three different widths.
            QMetaObject::invokeMethod(toggle, "tapped", Q_ARG(QString, QStringLiteral("free")));
            settle();
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_gk-daily-free")) != nullptr; }, 20000));
            // find() skips hidden items, so this says that the paid course is no longer in view,
            // whether or not its card still exists.
            EXPECT_FALSE(find(QStringLiteral("courseCard_ssc-foundation-2026")));
            shot(QStringLiteral("my_courses_free_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            window.reset();
            appRouter().resetForTest();
        }
    }
}

// The "Today's Classes" icon pulses while there are classes today; once the
// student asks for less motion it stands whole, not frozen half faded.
TEST_F(CourseCatalogueScreen, TheTodaysClassesIconStandsStillWhenLessMotionIsAsked)
{
    // The pulse can only be seen with reduced motion off, so the test sets it itself and does not
    // rely on a default.
    ThemeSettings::instance().setReduceMotion(false);
    ProfileViewModel::getInstance().resetForTest();
    open(QSize(800, 780));
    showTab(0);
    QQuickItem *icon = findItems(todaysClasses(), QStringLiteral("todayIcon")).value(0);
    ASSERT_TRUE(icon);
    // Proves first that the icon does fade. An icon that stood still from the beginning would pass
    // the checks for full opacity without showing anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon->opacity() < 0.9; }, 20000)) << "the icon does not pulse";
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon->opacity() == 1.0; }, 20000)) << "the icon stood at opacity " << icon->opacity();
    // A running pulse moves the icon on every frame.
    test_env::awaitFrames(4);
    EXPECT_EQ(icon->opacity(), 1.0) << "the icon went on pulsing";
}

TEST_F(CourseCatalogueScreen, TodaysClassesShowOnTheStudentsCoursesAndOpenTheirSchedule)
{
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 800, 1300}) {
            // The profile view model is shared and survives the window, so each round starts it
            // afresh as SetUp() does.
            ProfileViewModel::getInstance().resetForTest();
            open(QSize(width, 780));
            showTab(0);
            // The sample timetable has one class live, one to come and one over.
            QQuickItem *today = todaysClasses();
            ASSERT_TRUE(today);
            QQuickItem *icon = findItems(today, QStringLiteral("todayIcon")).value(0);
            ASSERT_TRUE(icon);
            EXPECT_TRUE(icon->property("active").toBool()) << "the icon pulses while there are classes today";
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
            // The page and the list fade in: grab them whole.
            (void)QTest::qWaitFor([&] {
                // An item's own opacity reads 1.0 even while a parent is fading, so the whole
                // chain up to the root is checked. If the list is not found, the loop has nothing
                // to walk and the wait ends at once.
                for (QQuickItem *item = find(QStringLiteral("myCoursesList")); item; item = item->parentItem())
                    if (item->opacity() < 1.0) return false;
                return true;
            }, 3000);
            shot(QStringLiteral("my_courses_today_%1_%2").arg(width).arg(dark ? "dark" : "light"));

            tap(today);
            // The sheet opens over the whole window, not inside the page.
            const auto sheetItem = [&](const QString &name) -> QQuickItem * {
                // Searched through the whole window because find() looks inside the current page,
                // where the sheet does not stand.
                for (QQuickItem *item : window->items(name))
                    if (item->isVisible()) return item;
                return nullptr;
            };
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheetItem(QStringLiteral("scheduleClass_cls-quant-live")) != nullptr; }, 20000));
            EXPECT_TRUE(sheetItem(QStringLiteral("scheduleClass_cls-reasoning-evening")));
            EXPECT_TRUE(sheetItem(QStringLiteral("scheduleClass_cls-english-morning")));
            // Let the sheet finish rising before the grab.
            (void)QTest::qWaitFor([&] {
                QQuickItem *sheet = sheetItem(QStringLiteral("scheduleSheet"));
                // The sheet rises from below, so it has arrived when its lower edge is within the
                // window: at a height of 780 that means 779 or less. The result is not checked,
                // since the wait serves the picture alone.
                return sheet && sheet->mapToScene(QPointF(0, sheet->height())).y() <= window->window->height() - 1;
            }, 3000);
            shot(QStringLiteral("schedule_sheet_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            window.reset();
            appRouter().resetForTest();
        }
    }
    const auto requests = service.requestsTo(QStringLiteral("/api/timetable"));
    ASSERT_FALSE(requests.isEmpty());
    // The timetable is asked for by day. The date is written as year, month and day, in the form
    // the request body carries it.
    EXPECT_TRUE(requests.first().body.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8()));
}

TEST_F(CourseCatalogueScreen, TheNewCoursesOpenWithTheirFirstCourseExpanded)
{
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 800, 1300}) {
            open(QSize(width, 780));
            showTab(2);
            // The sample New list has no folders, so its first course is expanded.
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseFeatureFace")) != nullptr; }, 20000));
            QQuickItem *expanded = find(QStringLiteral("courseCard_ssc-foundation-2026"));
            QQuickItem *other = find(QStringLiteral("courseCard_bank-po-sprint"));
            ASSERT_TRUE(expanded && other);
            // The search starts from the card and not from the page, which shows whose face it is.
            // The other card is tested in the same way, so two expanded courses would fail.
            EXPECT_TRUE(findItems(expanded, QStringLiteral("courseFeatureFace")).value(0));
            EXPECT_FALSE(findItems(other, QStringLiteral("courseFeatureFace")).value(0)) << "only one course is expanded";
            QQuickItem *view = find(QStringLiteral("courseGrid"));
            ASSERT_TRUE(view);
            // The 32 px are the room left beside the card: in a view 800 px wide it measures 768,
            // however many columns the other courses stand in.
            EXPECT_NEAR(expanded->width(), view->width() - 32, 0.5) << "the expanded course takes the whole row";
            QQuickItem *description = findItems(expanded, QStringLiteral("courseFeatureDescription")).value(0);
            ASSERT_TRUE(description);
            EXPECT_TRUE(description->isVisible());
            EXPECT_TRUE(findItems(other, QStringLiteral("zvCourseTags")).value(0));
            (void)QTest::qWaitFor([&] {
                for (QQuickItem *item = tabs(); item; item = item->parentItem())
                    if (item->opacity() < 1.0) return false;
                return true;
            }, 3000);
            shot(QStringLiteral("new_courses_expanded_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            // One round out of six also opens the course; tapping in the others would add time and
            // test nothing new.
            if (width == 800 && !dark) {
                tap(findItems(expanded, QStringLiteral("courseFeatureFace")).value(0));
                ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 20000));
                const auto *args = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
                ASSERT_TRUE(args);
                EXPECT_EQ(*args->courseId, QStringLiteral("ssc-foundation-2026"));
                // The view model remembers which course is opened out, and going to its page does
                // not change that, so the same card can be expanded on the way back.
                EXPECT_EQ(CourseListViewModel::getInstance().expandedId(CourseListViewModel::List::fresh),
                          std::optional<QString>(QStringLiteral("ssc-foundation-2026")));
            }
            window.reset();
            appRouter().resetForTest();
        }
    }
}

TEST_F(CourseCatalogueScreen, TheFreeContentHubOpensTheFreeCourses)
{
    open(QSize(900, 760));
    ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("FreeContentRoute")));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("freeCoursesCard")) != nullptr; }, 20000));
    // Today's daily quiz and today's current affairs are out in the sample data.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("todayTag2")) != nullptr; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("todayTag3")) != nullptr; }, 20000));
    // The path is built with the app's own idea of today, so the test and the app agree on the
    // day. One request in all: both the tag and the card are served by a single read.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/current-affairs/days/") + caDateParam(caToday())).size(), 1);
    shot(QStringLiteral("free_content_900"));
    tap(find(QStringLiteral("freeCoursesCard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("StandaloneCourseRoute"); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_railway-free-starter")) != nullptr; }, 20000));
    EXPECT_TRUE(find(QStringLiteral("courseCatalogueTab5")));
    // findItems() also returns hidden items, so an empty result means the student's own tab was
    // never built, not just that it is out of sight. Compare the pushes with an initial index,
    // where that tab is built first.
    EXPECT_TRUE(findItems(current(), QStringLiteral("myCoursesTab")).isEmpty()) << "the Free tab was named, so it is the first built";
}

TEST_F(CourseCatalogueScreen, GrabsOfTheFreeContentHub)
{
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 800, 1300}) {
            open(QSize(width, 780));
            ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("FreeContentRoute")));
            settle();
            // This tag appears once its data has arrived, so it also marks the moment when the
            // page is worth a picture.
            ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("todayTag2")) != nullptr; }, 20000));
            shot(QStringLiteral("free_content_%1_%2").arg(width).arg(dark ? "dark" : "light"));
            window.reset();
            appRouter().resetForTest();
        }
    }
}

TEST_F(CourseCatalogueScreen, GrabsOfEveryTab)
{
    for (const bool dark : {false, true}) {
        for (const int width : {400, 800, 1300}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            open(QSize(width, 780));
            // Goes through every tab id from 0 to 10, including 9, which has no label in the bar.
            for (int index = 0; index <= 10; ++index) {
                showTab(index);
                (void)QTest::qWaitFor([&] {
                    // Three kinds of tab have three kinds of state object: the own courses report
                    // the end of loading, the teachers and the catalogue lists report that they
                    // are loaded. A tab that is not built yet gives null and the wait goes on.
                    if (index == 0) {
                        auto *tab = find(QStringLiteral("myCoursesTab"));
                        return tab && tab->findChild<MyCoursesTabState *>() && !tab->findChild<MyCoursesTabState *>()->loading();
                    }
                    if (index == 8) {
                        auto *tab = find(QStringLiteral("teacherCoursesTab"));
                        return tab && tab->findChild<TeacherCoursesTabState *>() && tab->findChild<TeacherCoursesTabState *>()->loaded();
                    }
                    auto *tab = find(QStringLiteral("courseCatalogueTab%1").arg(index));
                    return tab && tab->findChild<CourseCatalogueTabState *>()
                           && tab->findChild<CourseCatalogueTabState *>()->loaded();
                }, 3000);
                settle();
                // The page fades in when it opens: grab it when it is whole.
                (void)QTest::qWaitFor([&] {
                    for (QQuickItem *item = tabs(); item; item = item->parentItem())
                        if (item->opacity() < 1.0) return false;
                    return true;
                }, 3000);
                // The index is padded to two digits so that the pictures sort in tab order: tab 3
                // at 400 px in the light theme becomes tab03_400_light.
                shot(QStringLiteral("tab%1_%2_%3").arg(index, 2, 10, QLatin1Char('0')).arg(width).arg(dark ? "dark" : "light"));
            }
            window.reset();
            appRouter().resetForTest();
        }
    }
}

// The Courses tab's own rules, on the page other features push.
class CourseTabsShell : public CourseCatalogueScreen {
protected:
    void SetUp() override
    {
        // A query waiting for the All tab is kept in a singleton. Taking it here and again in
        // TearDown() empties it, since a leftover would start a search as soon as a test shows
        // All.
        CourseCatalogueScreen::SetUp();
        (void)PendingAllCoursesSearch::instance().take();
    }
    void TearDown() override
    {
        CourseCatalogueScreen::TearDown();
        (void)PendingAllCoursesSearch::instance().take();
    }
    // Unlike find(), this also returns hidden items, so it answers whether something was built,
    // not whether it can be seen. Null when there is none.
    QQuickItem *anyItem(const QString &name) const
    {
        const auto found = findItems(current(), name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Gives -2 when no tab bar is visible, which matches no tab id, so a wait for a certain tab
    // simply goes on until the bar is there.
    int activeTab() const
    {
        QQuickItem *bar = tabs();
        return bar ? bar->property("currentIndex").toInt() : -2;
    }
    // Opens the separate courses page over the shell, by route name and with the tab as an
    // argument, as another feature would. The ids are those of showTab().
    void pushCourses(int initialIndex)
    {
        ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("StandaloneCourseRoute"), {{QStringLiteral("initialIndex"), initialIndex}}));
        settle();
        ASSERT_EQ(appRouter().currentRouteName(), QStringLiteral("StandaloneCourseRoute"));
    }
};

TEST_F(CourseTabsShell, TheStudentsCoursesAreBuiltFirstThenTheAskedTabShows)
{
    // labelSelected is false for tab 9 because the old courses have no label in the bar: the tab
    // shows, and no label may claim to be the current one.
    struct Case { int initialIndex; bool labelSelected; };
    for (const Case c : {Case{1, true}, Case{5, true}, Case{9, false}}) {
        open(QSize(420, 760));
        pushCourses(c.initialIndex);
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeTab() == c.initialIndex; }, 20000)) << c.initialIndex;
        EXPECT_TRUE(anyItem(QStringLiteral("myCoursesTab"))) << "the student's courses tab was built first";
        EXPECT_TRUE(anyItem(QStringLiteral("courseCatalogueTab%1").arg(c.initialIndex)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return CourseListViewModel::getInstance().myCoursesLoaded(); }, 20000));
        int selected = 0;
        // The ids that have a label, so 9 is left out. Counting over all of them also catches two
        // labels lit at once, which a look at the expected one would miss.
        for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
            if (QQuickItem *label = anyItem(QStringLiteral("courseTab%1").arg(id)); label && label->property("current").toBool())
                ++selected;
        EXPECT_EQ(selected, c.labelSelected ? 1 : 0) << c.initialIndex;
        if (c.initialIndex == 5) {
            // "Free", last in the bar, is brought towards the middle of the narrow bar.
            QQuickItem *strip = anyItem(QStringLiteral("courseTabStrip"));
            ASSERT_TRUE(strip);
            // Any scroll at all is enough as proof: a strip that had not moved would stand at 0,
            // with the last label beyond the edge of a 420 px window.
            EXPECT_TRUE(QTest::qWaitFor([&] { return strip->property("contentX").toReal() > 0; }, 20000));
        }
        window.reset();
        appRouter().resetForTest();
    }
}

TEST_F(CourseTabsShell, BackOnAnotherTabShowsAllFirst)
{
    open(QSize(900, 760));
    pushCourses(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTab() == 8; }, 20000));
    // The page uses the first back request itself, to go from the teachers to All, and so the
    // router reports that nothing was popped.
    EXPECT_FALSE(appRouter().maybePop());
    settle();
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("StandaloneCourseRoute"));
    EXPECT_EQ(activeTab(), 1);
    // On All the back request leaves the page.
    tap(find(QStringLiteral("coursesBack")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() != QStringLiteral("StandaloneCourseRoute"); }, 20000));
}

TEST_F(CourseTabsShell, LabelsFollowTheDesktopTextSizeAlsoBelowOne)
{
    // One factor on either side of 1, so that a lower limit at the normal size would show up in
    // the first round.
    for (const double scale : {0.85, 1.3}) {
        ThemeSettings::instance().setDeviceTextScale(scale);
        open(QSize(900, 760));
        QQuickItem *label = anyItem(QStringLiteral("courseTabText1"));
        ASSERT_TRUE(label);
        // The base size is 14.5: times 0.85 gives 12.325, rounded to 12, and times 1.3 gives
        // 18.85, rounded to 19. One pixel of difference is accepted.
        EXPECT_NEAR(label->property("font").value<QFont>().pixelSize(), qRound(14.5 * scale), 1) << scale;
        window.reset();
        appRouter().resetForTest();
    }
}

// The same answer as answerWith(), for as many courses as there are ids. An empty list gives a
// successful answer without courses, which is not the same as a failure.
QJsonObject coursesAnswer(const QStringList &ids)
{
    QJsonArray courses;
    for (const QString &id : ids) courses.append(QJsonObject{{"id", id}, {"title", id}});
    return QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"courses", courses}}}};
}

TEST_F(CourseTabsShell, AnEmptySearchIsCarriedOverToAllCourses)
{
    // Nothing free matches; All courses has one.
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        const QString tab = body.value("tab").toString();
        // Without a search the request is for a tab's list, and the course is named after that
        // tab. A card's id therefore tells both which list it came from and whether it was found
        // or listed.
        if (!body.contains("search")) return Reply::json(coursesAnswer({"listed-" + tab}));
        // Held back 150 ms so that the running search lasts long enough for the progress strip to
        // be seen.
        if (tab == "all") return Reply::json(coursesAnswer({"found-in-all"})).after(std::chrono::milliseconds(150));
        return Reply::json(coursesAnswer({}));
    });
    open(QSize(900, 760));
    pushCourses(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_listed-free")) != nullptr; }, 20000));
    QQuickItem *freeTab = find(QStringLiteral("courseCatalogueTab5"));
    ASSERT_TRUE(freeTab);
    // Taken from within the Free tab, since every built tab can have a search field of this name.
    QQuickItem *field = findItems(freeTab, QStringLiteral("courseSearchField")).value(0);
    tap(field);
    // Real key presses, with two spaces on each side. The label, the field of the All tab and the
    // results further down all have to show the trimmed "zq".
    for (const char key : std::string("  zq  ")) QTest::keyClick(window->window.get(), key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseSearchNoResults")) != nullptr; }, 20000));
    QQuickItem *label = find(QStringLiteral("searchInAllLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Search \"zq\" in All courses"));

    tap(find(QStringLiteral("searchInAllButton")));
    // The button changes the tab as well as passing the query on, so the All tab may be built only
    // now; that is why it is looked up after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTab() == 1; }, 20000));
    QQuickItem *allTab = find(QStringLiteral("courseCatalogueTab1"));
    ASSERT_TRUE(allTab);
    auto *allState = allTab->findChild<CourseCatalogueTabState *>();
    ASSERT_TRUE(allState);
    // The progress strip shows while the handed-over search runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return allState->searching(); }, 20000));
    EXPECT_TRUE(findItems(allTab, QStringLiteral("courseSearchProgress")).value(0)->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_found-in-all")) != nullptr; }, 20000));
    EXPECT_FALSE(findItems(allTab, QStringLiteral("courseSearchProgress")).value(0)->isVisible());
    EXPECT_EQ(findItems(allTab, QStringLiteral("courseSearchField")).value(0)->property("text").toString(), QStringLiteral("zq"));
    EXPECT_FALSE(PendingAllCoursesSearch::instance().value().has_value()) << "taken once";

    // The Free tab's field is empty and its list is back.
    auto *freeState = freeTab->findChild<CourseCatalogueTabState *>();
    // The field was found before the tab was left and still exists, hidden. Had the hand-over not
    // emptied it, the student would come back to a query that matches nothing here.
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_FALSE(freeState->showsSearchResults());
    EXPECT_TRUE(freeState->searchQuery().isEmpty());

    // All courses finding nothing says so without the offer.
    service.on("POST", "/api/courses/filter", Reply::json(coursesAnswer({})));
    // Starts the search on the state without going through the field, as nothing about typing is
    // tested at this point.
    allState->searchFor(QStringLiteral("zz-nothing"));
    // The earlier search left one course in the results, so the emptiness is part of the
    // condition: it cannot be met by the results of the search before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !allState->searching() && allState->searchResults().isEmpty(); }, 20000));
    QQuickItem *message = find(QStringLiteral("courseListMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("No courses found"));
    EXPECT_FALSE(find(QStringLiteral("courseSearchNoResults")));
}

TEST_F(CourseTabsShell, AQueryHandedOverBeforeAllIsBuiltIsTakenWhenItIsShown)
{
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        if (body.contains("search")) return Reply::json(coursesAnswer({"found-" + body.value("search").toString()}));
        return Reply::json(coursesAnswer({"listed-" + body.value("tab").toString()}));
    });
    open(QSize(900, 760));
    pushCourses(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTab() == 0; }, 20000));
    // Makes sure the case is the intended one. With All already built, the query could be taken at
    // once and the showing of the tab would prove nothing.
    ASSERT_FALSE(anyItem(QStringLiteral("courseCatalogueTab1")));
    PendingAllCoursesSearch::instance().set(QStringLiteral("railway"));
    EXPECT_TRUE(PendingAllCoursesSearch::instance().value().has_value()) << "no All tab on screen takes it";
    showTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_found-railway")) != nullptr; }, 20000));
    EXPECT_FALSE(PendingAllCoursesSearch::instance().value().has_value());
    // Counts the requests that carry the query itself, because the tab may also load its own list
    // on being shown. Exactly one means that the showing and the waiting query did not each start
    // a search.
    int searches = 0;
    for (const auto &r : service.requestsTo("/api/courses/filter")) searches += r.body.contains("railway") ? 1 : 0;
    EXPECT_EQ(searches, 1);
}

TEST(CourseShelves, EachCourseStandsInEveryShelfOfItsFlags)
{
    // Sets just the named flags to true and leaves the others out, so the shelves also have to
    // cope with a course that lacks a flag.
    const auto course = [](const QString &id, const QStringList &flags) {
        QVariantMap c{{"id", id}};
        for (const QString &f : flags) c.insert(f, true);
        return QVariant(c);
    };
    // Writes a shelf as title[ids]target, with # at the end when the count is shown. "Combo[c]10#"
    // is the Combo shelf with course c, leading to tab 10 and showing its count.
    const auto summary = [](const QVariantList &shelves) {
        QStringList out;
        for (const QVariant &v : shelves) {
            const QVariantMap s = v.toMap();
            QStringList ids;
            for (const QVariant &c : s.value("items").toList()) ids << c.toMap().value("id").toString();
            out << QStringLiteral("%1[%2]%3%4").arg(s.value("title").toString(), ids.join(','),
                                                     QString::number(s.value("target").toInt()),
                                                     s.value("showCount").toBool() ? "#" : "");
        }
        return out;
    };
    struct Case { QVariantList courses; QVariantList suggested; QStringList shelves; };
    // A course is repeated in each shelf its flags name: c is combo, new and recorded and stands
    // three times. b has no flag and falls to "More courses". Shelves without courses are left
    // out, suggestions come first without a count, and -1 stands where a shelf has no tab to lead
    // to.
    const Case cases[] = {
        {{}, {}, {}},
        {{}, {course("s1", {})}, {"Suggested for you[s1]-1"}},
        {{course("a", {"isLive", "isFree"}), course("b", {}), course("c", {"isCombo", "isNew", "isRecorded"})},
         {},
         {"Combo[c]10#", "New[c]2#", "Live[a]3#", "VOD[c]4#", "Free[a]5#", "More courses[b]-1#"}},
        {{course("b", {}), course("d", {})}, {course("s1", {})}, {"Suggested for you[s1]-1", "More courses[b,d]-1#"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(CourseCatalogueTabState::shelvesFor(c.courses, c.suggested)), c.shelves) << c.shelves.join(' ').toStdString();
}

TEST_F(CourseTabsShell, SeeAllOnAShelfShowsItsTab)
{
    // Narrow on purpose: the sizes checked below are those for this width.
    open(QSize(400, 760));
    showTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("seeAll_Combo")) != nullptr; }, 20000));
    // At 400 px the cards are 240 wide in rows 343 high.
    QQuickItem *card = find(QStringLiteral("shelfCard_ssc-combo-2026"));
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->width(), 240, 0.5);
    EXPECT_NEAR(find(QStringLiteral("shelfCards_Combo"))->height(), 343, 0.5);
    // A course flagged live and new stands in both shelves.
    EXPECT_EQ(findItems(find(QStringLiteral("courseShelf_Live")), QStringLiteral("shelfCard_ssc-foundation-2026")).size(), 1);
    EXPECT_EQ(findItems(find(QStringLiteral("courseShelf_New")), QStringLiteral("shelfCard_ssc-foundation-2026")).size(), 1);
    shot(QStringLiteral("all_shelves_400"));
    // The link sits low enough that it may be out of view at this size, and a click outside the
    // window would reach nothing.
    ASSERT_NO_FATAL_FAILURE(bringIntoShelves(find(QStringLiteral("seeAll_Combo"))));
    tap(find(QStringLiteral("seeAll_Combo")));
    // The Combo shelf carries target 10, and that is the tab id that has to become active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTab() == 10; }, 20000));
    EXPECT_TRUE(anyItem(QStringLiteral("courseTab10"))->property("current").toBool());
}

TEST(CourseCountLine, OneDropsThePluralOnly)
{
    struct Case { int count; const char *noun; const char *line; };
    const Case cases[] = {{1, "courses", "1 course"}, {1, "free courses", "1 free course"}, {0, "results", "0 results"},
                          {3, "live courses", "3 live courses"}};
    // The plural "s" goes for a count of one alone: "free courses" becomes "free course" with its
    // adjective untouched, while 0 keeps "results".
    for (const Case &c : cases) EXPECT_EQ(CatalogueDisplayKit::countLine(c.count, c.noun), c.line);
}

TEST_F(CourseTabsShell, OldCoursesCarryTheirNoteAboveTheCount)
{
    open(QSize(1300, 760));
    showTab(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCountLine")) != nullptr; }, 20000));
    EXPECT_EQ(find(QStringLiteral("courseCountLine"))->property("text").toString(), QStringLiteral("6 old courses"));
    QQuickItem *note = find(QStringLiteral("courseListNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->property("text").toString().startsWith(QStringLiteral("Full recordings of past batches")));
    EXPECT_LT(note->y(), find(QStringLiteral("courseCountLine"))->y());
    shot(QStringLiteral("old_courses_1300"));
    showTab(3);
    // The old courses' tab stays built behind this one and has a count line too, so the line is
    // looked for inside tab 3 and must be visible there.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *tab = find(QStringLiteral("courseCatalogueTab3"));
        QQuickItem *line = tab ? findItems(tab, QStringLiteral("courseCountLine")).value(0) : nullptr;
        return line && line->isVisible() && line->property("text").toString().endsWith(QStringLiteral("live courses"));
    }, 20000));
    // The note exists in every list and is hidden where there is nothing to say; so the item is
    // expected to be found here, but not visible.
    EXPECT_FALSE(findItems(find(QStringLiteral("courseCatalogueTab3")), QStringLiteral("courseListNote")).value(0)->isVisible());
}

TEST(CatalogueChips, RowsFollowTheModeAndTheSelection)
{
    // One group with two categories, one of them without an image, and one group without
    // categories. Between them they cover the borrowed image and the missing second row.
    CatalogueGroup ssc{.id = "g-ssc", .name = "SSC", .image = QString("ssc.png"), .coursesCount = 5, .categories = {}};
    ssc.categories = {CatalogueCategory{.id = "c-cgl", .name = "CGL", .image = std::nullopt, .coursesCount = 3},
                      CatalogueCategory{.id = "c-chsl", .name = "CHSL", .image = QString("chsl.png"), .coursesCount = 2}};
    const CatalogueGroup bank{.id = "g-bank", .name = "Bank", .image = std::nullopt, .coursesCount = 4, .categories = {}};
    // Writes a chip as label:count, with * in front when it is selected and @image behind when it
    // has one; each row of chips becomes one string.
    const auto summary = [](const QVariantList &rows) {
        QStringList out;
        for (const QVariant &row : rows) {
            QStringList chips;
            for (const QVariant &v : row.toList()) {
                const QVariantMap c = v.toMap();
                chips << QStringLiteral("%1%2:%3%4").arg(c.value("selected").toBool() ? "*" : "", c.value("label").toString(),
                                                         c.value("count").toString(),
                                                         c.value("image").toString().isEmpty() ? "" : "@" + c.value("image").toString());
            }
            out << chips.join(' ');
        }
        return out;
    };
    using O = std::optional<QString>;
    // The mode decides the rows: 0 has none, 1 has a row of groups and below it the picked group's
    // categories, 2 has one flat row of all categories.
    struct Case { int mode; QList<CatalogueGroup> groups; O group; O category; QStringList rows; };
    // "All exams" adds up the groups, 5 + 4 = 9, and "All skills" the categories, 3 + 2 = 5, so
    // Bank's 4 does not count there. CGL has no image and takes its group's. Picking Bank adds no
    // second row, as it has no categories. Without groups, mode 1 still shows "All exams:0" and
    // mode 2 nothing.
    const Case cases[] = {
        {0, {ssc, bank}, {}, {}, {}},
        {1, {}, {}, {}, {"*All exams:0"}},
        {1, {ssc, bank}, {}, {}, {"*All exams:9 SSC:5@ssc.png Bank:4"}},
        {1, {ssc, bank}, O("g-ssc"), {}, {"All exams:9 *SSC:5@ssc.png Bank:4", "*All:5 CGL:3@ssc.png CHSL:2@chsl.png"}},
        {1, {ssc, bank}, O("g-ssc"), O("c-chsl"), {"All exams:9 *SSC:5@ssc.png Bank:4", "All:5 CGL:3@ssc.png *CHSL:2@chsl.png"}},
        {1, {ssc, bank}, O("g-bank"), {}, {"All exams:9 SSC:5@ssc.png *Bank:4"}},
        {2, {}, {}, {}, {}},
        {2, {ssc, bank}, {}, O("c-cgl"), {"All skills:5 *CGL:3@ssc.png CHSL:2@chsl.png"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(CourseCatalogueTabState::chipRowsFor(c.mode, c.groups, c.group, c.category)), c.rows)
            << c.mode << " " << c.group.value_or("-").toStdString();
}

TEST_F(CourseTabSearchTest, PickingChipsReloadsTheSelection)
{
    const QJsonObject groups = QJsonDocument::fromJson(R"({"state": 200, "message": "ok", "data": {
        "courses": [{"id": "e-1", "title": "e-1"}],
        "groups": [{"id": "g-ssc", "name": "SSC", "coursesCount": 1, "categories": [{"id": "c-cgl", "name": "CGL"}]}]}})").object();
    service.on("POST", "/api/courses/filter", Reply::json(groups));
    // Tab 6 is the exam list, the one with groups and categories. The index set in SetUp() is
    // replaced before anything is loaded.
    state->setTabIndex(6);
    state->load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() && !state->loading(); }, 20000)) << state->loadError().toStdString() << searchBodies().join(" ").toStdString();
    // No group is picked yet, so there is the row of groups alone. The category row comes with the
    // pick below, which makes the number of rows the sign that it took effect.
    ASSERT_EQ(state->chipRows().size(), 1);
    state->pickGroup("g-ssc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading() && state->chipRows().size() == 2; }, 20000));
    state->pickGroup("g-ssc"); // the shown one: nothing
    state->pickCategory("c-cgl");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    // An empty id is the "all" chip. It drops the group and the category together, as the last
    // expected body shows.
    state->pickGroup("");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    // Four bodies for the load and three real changes; the second tap on the shown group leaves no
    // trace. A category is sent along with its group, never in place of it.
    EXPECT_EQ(searchBodies(), (QStringList{R"({"tab":"exam","userId":"u-1"})", R"({"tab":"exam","mainCategory":"g-ssc","userId":"u-1"})",
                                           R"({"tab":"exam","mainCategory":"g-ssc","category":"c-cgl","userId":"u-1"})",
                                           R"({"tab":"exam","userId":"u-1"})"}));
    EXPECT_FALSE(state->selectedCategory().has_value()) << "a new group drops the category";
}

// On this tab a search is a reload of the tab's own list with a "search" key, not a separate set
// of results. Loading and the course list are what change, and showsSearchResults() stays false.
TEST_F(CourseTabSearchTest, GroupTabsNarrowTheirOwnListBySearch)
{
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        if (body.value("search").toString() == "zz")
            return Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"courses", QJsonArray{}}}}});
        return Reply::json(answerWith("old-1"));
    });
    state->setTabIndex(9);
    state->load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() && !state->loading(); }, 20000));
    // Waits on loading() where settleSearch() waits on searching(), because the query here travels
    // with the list load. The debounce still comes first, so both have to be over.
    const auto settleLoad = [&] { return QTest::qWaitFor([&] { return !state->searchPending() && !state->loading(); }, 5000); };
    struct Case {
        QStringList edits;
        QStringList bodies;
    };
    // The rows build on each other, as the query is not cleared in between. After "ab" is applied,
    // " ab " is the same once trimmed. A lone "a" is too short, so the filter goes and the full
    // list is asked for. In the last row "ab" is overtaken by "a" within the pause, which leaves
    // things as they are.
    const Case cases[] = {
        {{"a"}, {}},
        {{"a", "ab"}, {R"({"tab":"old","search":"ab","userId":"u-1"})"}},
        {{" ab "}, {}}, // the applied query already
        {{"a"}, {R"({"tab":"old","userId":"u-1"})"}},
        {{"ab", "a"}, {}},
    };
    for (const Case &c : cases) {
        service.clearRecords();
        for (const QString &edit : c.edits) state->searchChanged(edit);
        ASSERT_TRUE(settleLoad());
        EXPECT_EQ(searchBodies(), c.bodies) << c.edits.join('|').toStdString();
        EXPECT_FALSE(state->showsSearchResults()) << "the tab's own list shows the search";
    }

    // Nothing found: the query goes to All and this tab's list comes back.
    (void)PendingAllCoursesSearch::instance().take();
    state->searchChanged("zz");
    ASSERT_TRUE(settleLoad());
    // The query stays applied although it found nothing, because handOverToAll() needs it to know
    // what to pass on.
    EXPECT_EQ(state->appliedQuery(), "zz");
    EXPECT_TRUE(state->courses().isEmpty());
    service.clearRecords();
    state->handOverToAll();
    EXPECT_EQ(PendingAllCoursesSearch::instance().take(), QStringLiteral("zz"));
    ASSERT_TRUE(settleLoad());
    // The hand-over also drops the query here: a single reload without "search" brings the full
    // list back, and with it the message about finding nothing goes away.
    EXPECT_EQ(searchBodies(), QStringList({R"({"tab":"old","userId":"u-1"})"}));
    EXPECT_EQ(state->courses().size(), 1);
    EXPECT_EQ(state->listMessage(), "");
}

TEST_F(CourseTabSearchTest, FastChipTapsShowOnlyTheLastSelection)
{
    // The course id repeats the group that was asked for, so the list shown at the end names the
    // request it came from.
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        const QString group = body.value("mainCategory").toString();
        QJsonObject answer = QJsonDocument::fromJson(R"({"state": 200, "message": "ok", "data": {
            "groups": [{"id": "g-ssc", "name": "SSC", "coursesCount": 1}, {"id": "g-bank", "name": "Bank", "coursesCount": 1}]}})").object();
        QJsonObject data = answer.value("data").toObject();
        data.insert("courses", QJsonArray{QJsonObject{{"id", "course-" + (group.isEmpty() ? QString("all") : group)}, {"title", "t"}}});
        answer.insert("data", data);
        // The first pick's answer is the slow one.
        return group == "g-ssc" ? Reply::json(answer).after(std::chrono::milliseconds(300)) : Reply::json(answer);
    });
    state->setTabIndex(6);
    state->load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() && !state->loading(); }, 20000));
    QStringList failures;
    QObject::connect(state.get(), &CourseCatalogueTabState::failed, [&](const QString &m) { failures << m; });
    state->pickGroup("g-ssc");
    // The load and the first pick make two requests. Waiting for the second to reach the service
    // ensures that it is really under way, 300 ms from its answer, when the next chip is tapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/filter").size() == 2; }, 20000));
    state->pickGroup("g-bank");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    ASSERT_EQ(state->courses().size(), 1);
    // Both the list and the selected chip must belong to the last tap; an answer for g-ssc
    // arriving late may change neither.
    EXPECT_EQ(state->courses().first().toMap().value("id"), "course-g-bank");
    EXPECT_EQ(state->selectedGroup(), QStringLiteral("g-bank"));
    EXPECT_TRUE(failures.isEmpty()) << "the cancelled request ends without a word";
}

TEST(TeacherElements, HeaderCardWithProfileDetailsAndExperiencePill)
{
    // Repeated eight times so that it no longer fits the folded description, which is what makes
    // "read more" appear.
    const QString longText = QString("Teaches arithmetic from first principles with daily practice sets. ").repeated(8);
    // A null description stands for the long text above. " - - " holds no number of years, so the
    // pill is hidden; "Maths" repeats the subject, so the description is hidden. All three rows
    // keep the statistics.
    struct Case { const char *experience; const char *description; bool pill; bool readMore; int stats; };
    for (const Case &c : {Case{"9 years", "Maths", true, false, 2}, Case{" - - ", "Short note on the teacher", false, false, 2},
                          Case{"5+ years", nullptr, true, true, 2}}) {
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            const QString description = c.description ? QString::fromUtf8(c.description) : longText;
            // %1 is used twice, for the pill under the photo and for the one in the details, so
            // one experience text has to show or hide both alike.
            const QString qml = QString::fromUtf8(R"qml(import QtQuick
import Zolvani
Rectangle {
    color: AppColors.surface
    TeacherHeaderCard {
        width: parent.width
        teacher: ({id: "t-1", name: "Anita Rao", subject: "Maths", rating: 4.6, ratingText: "4.6",
                   stars: ["full", "full", "full", "full", "half"], reviewLine: "(1.5k reviews)",
                   mainCategories: [{name: "SSC"}]})
        margin: ({left: 12, top: 12, right: 12, bottom: 0})
        experiencePill: Component { TeacherExperiencePill { experience: "%1"; compact: true } }
        details: Component {
            TeacherProfileDetails { description: "%2"; experience: "%1"; subject: "Maths"; classes: 120; tests: 14 }
        }
    }
})qml").arg(QString::fromUtf8(c.experience), description);
            QmlWindow window(qml.toUtf8(), QSize(420, 560));
            ASSERT_TRUE(window.root) << c.experience;
            QCoreApplication::processEvents();
            const auto pills = window.items(QStringLiteral("teacherExperiencePill"));
            ASSERT_EQ(pills.size(), 2) << "under the photo and in the details";
            for (QQuickItem *pill : pills) EXPECT_EQ(pill->isVisible(), c.pill) << c.experience;
            QQuickItem *descriptionBlock = window.items(QStringLiteral("teacherDescription")).value(0);
            ASSERT_TRUE(descriptionBlock);
            // The row with a null description counts as "x" here, simply something other than the
            // subject, because the long text has to be visible.
            EXPECT_EQ(descriptionBlock->isVisible(), QString::fromUtf8(c.description ? c.description : "x") != "Maths")
                << "a description that only repeats the subject is hidden";
            QQuickItem *readMore = window.items(QStringLiteral("teacherReadMore")).value(0);
            ASSERT_TRUE(readMore);
            EXPECT_EQ(readMore->isVisible(), c.readMore) << c.experience;
            QQuickItem *stats = window.items(QStringLiteral("teacherStatistics")).value(0);
            ASSERT_TRUE(stats);
            EXPECT_TRUE(stats->isVisible());
            // The three rows give the names long, pill and nopill; with the theme added, six
            // pictures are written and none replaces another.
            EXPECT_TRUE(test_grabs::save(window.window->grabWindow(), QStringLiteral("course_catalogue"),
                                         QStringLiteral("teacher_header_%1_%2").arg(c.readMore ? "long" : c.pill ? "pill" : "nopill", dark ? "dark" : "light")));
        }
    }
    // There is no fixture here to put the theme back, so the test does it itself and leaves the
    // shared settings as later tests expect them.
    ThemeSettings::instance().reset();
}

TEST(CourseNavigation, AJoinedFreeCourseIsTheStudentsOwn)
{
    // A paid course is the student's own. A free one becomes so by being joined, not by merely
    // offering to be. isEnrolled without isFree or isPaid is not enough.
    struct Case { const char *json; bool has; };
    for (const Case &c : {Case{R"({"id":"c","title":"T","isPaid":true})", true},
                          Case{R"({"id":"c","title":"T","isFree":true,"isEnrolled":true})", true},
                          Case{R"({"id":"c","title":"T","isFree":true,"freeAccess":"enroll"})", false},
                          Case{R"({"id":"c","title":"T","isEnrolled":true})", false}}) {
        const QVariantMap course = HomeCourseData::fromJson(QJsonDocument::fromJson(c.json).object()).toVariant();
        EXPECT_EQ(course_navigation::hasCourse(course), c.has) << c.json;
        // The card reads "owned" while navigation calls hasCourse(). If the two parted, the button
        // would promise one thing and the tap do another.
        EXPECT_EQ(course.value("owned").toBool(), c.has) << "the card's button follows the same rule: " << c.json;
    }
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

// The student comes back from a course page to the screen that opened it:
// each screen asks for what it shows once, the search it shows rather than
// the list under it, and a tab hidden at the time once it is shown again.
class CourseReturnRoad : public CourseTabsShell {
protected:
    // "METHOD path body" of what was asked since the last clear, analytics left out.
    QStringList asked() const
    {
        QStringList lines;
        for (const auto &r : service.requests()) {
            // Event reports are sent at times of their own and would upset the exact counts made
            // on these lines.
            if (r.path.startsWith(QStringLiteral("/api/app-events"))) continue;
            lines << QStringLiteral("%1 %2 %3").arg(r.method, r.path, QString::fromUtf8(r.body)).trimmed();
        }
        return lines;
    }
    // Matches any part of the line, so the fragment can be a path or a piece of the body:
    // "\"live\"" picks out the requests for the Live tab among others to the same path.
    QStringList askedFor(const QString &fragment) const { return asked().filter(fragment); }
    void openCoursePage()
    {
        ASSERT_TRUE(appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("bank-po-sprint")})));
        settle();
        // Waits until the page has read its course, so that its own requests are over before the
        // caller clears the records.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *page = current() ? current()->findChild<NewBatchDetailsPageState *>() : nullptr;
            return page && page->loaded();
        }, 20000));
        settle();
    }
    // Opens a course page over the shell and comes back; the records start at the return.
    void returnFromCoursePage()
    {
        openCoursePage();
        // Cleared after the page has loaded and before it closes. Any earlier and the page's
        // requests would be counted; any later and the first reload could be lost.
        service.clearRecords();
        appRouter().maybePop();
        settle();
    }
    // Goes through anyItem(), so the state of a tab hidden behind another is found as well. Null
    // when the tab was not built yet or holds no state of that type.
    template <class State>
    State *stateOf(const QString &tabName) const
    {
        QQuickItem *tab = anyItem(tabName);
        return tab ? tab->findChild<State *>() : nullptr;
    }
    // Lets answers and any late second request arrive.
    void drain()
    {
        // One settle() can return at once when the host is not busy. Several in a row give the
        // event loop more turns, so that a second request, if there is one, shows up before the
        // count.
        for (int i = 0; i < 5; ++i) settle();
    }
};

TEST_F(CourseReturnRoad, EveryListTabAsksForItsListOnceOnReturn)
{
    open(QSize(900, 760));
    // Leaves out 0 and 8: the own courses and the teachers have other state classes and tests of
    // their own below.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        showTab(index);
        auto *state = stateOf<CourseCatalogueTabState>(QStringLiteral("courseCatalogueTab%1").arg(index));
        ASSERT_TRUE(state) << index;
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() && !state->loading(); }, 20000)) << index;
        returnFromCoursePage();
        // Waits for the first request, then for the end of the load, then drains. Counting
        // straight after the first request would miss a second one sent a little later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000)) << index;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000)) << index;
        drain();
        // All also reads its suggestions; every tab reads one list.
        const QStringList lists = askedFor(QStringLiteral("/api/courses/filter"));
        EXPECT_EQ(lists.size(), 1) << index << ": " << lists.join(" | ").toStdString();
    }
}

TEST_F(CourseReturnRoad, AListTabHiddenWhenThePageClosedReloadsOnceWhenShown)
{
    open(QSize(900, 760));
    showTab(3);
    auto *live = stateOf<CourseCatalogueTabState>(QStringLiteral("courseCatalogueTab3"));
    ASSERT_TRUE(live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->loaded() && !live->loading(); }, 20000));
    showTab(2);
    returnFromCoursePage();
    drain();
    // Filtered by the tab's name in the body, because tab 2, which is visible, does ask for its
    // own list at this moment on the same path.
    EXPECT_TRUE(askedFor(QStringLiteral("\"live\"")).isEmpty()) << "hidden: nothing asked yet";
    // The hidden tab notes the reload as owed instead of sending it; showing the tab settles the
    // debt.
    EXPECT_TRUE(live->reloadPending());
    service.clearRecords();
    showTab(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    drain();
    EXPECT_EQ(askedFor(QStringLiteral("/api/courses/filter")).size(), 1) << asked().join(" | ").toStdString();
    service.clearRecords();
    // Leaves the tab and comes back with no course page in between. Had the debt not been struck
    // off, the list would be asked for again here.
    showTab(2);
    showTab(3);
    drain();
    EXPECT_TRUE(askedFor(QStringLiteral("/api/courses/filter")).isEmpty()) << "owed once";
}

TEST_F(CourseReturnRoad, ATabShowingASearchRunsTheSearchAgainNotItsList)
{
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        if (body.contains("search")) return Reply::json(coursesAnswer({"found-" + body.value("search").toString()}));
        return Reply::json(coursesAnswer({"listed-" + body.value("tab").toString()}));
    });
    open(QSize(900, 760));
    showTab(3);
    auto *live = stateOf<CourseCatalogueTabState>(QStringLiteral("courseCatalogueTab3"));
    ASSERT_TRUE(live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->loaded() && !live->loading(); }, 20000));
    live->searchFor(QStringLiteral("bank"));
    // The results must be in before the page is opened; a search still running would be counted
    // together with the one started by the return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->showsSearchResults() && !live->searching(); }, 20000));
    returnFromCoursePage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !live->searching(); }, 20000));
    drain();
    const QStringList lists = askedFor(QStringLiteral("/api/courses/filter"));
    ASSERT_EQ(lists.size(), 1) << lists.join(" | ").toStdString();
    // One request in all, and it carries the query. A reload of the list under the results would
    // be a second line without "search".
    EXPECT_TRUE(lists.first().contains(QStringLiteral("\"search\":\"bank\""))) << lists.first().toStdString();
    EXPECT_TRUE(live->showsSearchResults());
}

TEST_F(CourseReturnRoad, TheOpenTeacherStaysAndTheirCoursesAreAskedOnce)
{
    open(QSize(900, 780));
    showTab(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherRow_t-anita")) != nullptr; }, 20000));
    // An open teacher is a state within tab 8, not a page of its own, so the tab has to keep it
    // while the course page covers the shell.
    tap(find(QStringLiteral("teacherRow_t-anita")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
    auto *teachers = stateOf<TeacherCoursesTabState>(QStringLiteral("teacherCoursesTab"));
    ASSERT_TRUE(teachers);
    returnFromCoursePage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    drain();
    EXPECT_TRUE(teachers->teacherOpen()) << "the teacher is still open";
    EXPECT_TRUE(find(QStringLiteral("teacherHeaderCard")));
    EXPECT_TRUE(find(QStringLiteral("courseCard_ssc-foundation-2026")));
    const QStringList lists = askedFor(QStringLiteral("/api/courses/filter"));
    ASSERT_EQ(lists.size(), 1) << lists.join(" | ").toStdString();
    EXPECT_TRUE(lists.first().contains(QStringLiteral("t-anita"))) << lists.first().toStdString();
    // The teacher stays open, so the list of teachers is out of sight and there is no reason to
    // read it again; the one request is for this teacher's courses.
    EXPECT_TRUE(askedFor(QStringLiteral("/api/faculty")).isEmpty());

    // Another Courses tab, and back: the plain list.
    showTab(1);
    showTab(8);
    EXPECT_FALSE(teachers->teacherOpen());
}

TEST_F(CourseReturnRoad, TheStudentsCoursesAskOnceForTheirListsAndTheTimetable)
{
    open(QSize(900, 760));
    showTab(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 20000));
    auto *mine = stateOf<MyCoursesTabState>(QStringLiteral("myCoursesTab"));
    ASSERT_TRUE(mine);
    // The first load has to be over, or its answer and the reload after the return could not be
    // told apart by the counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mine->loading(); }, 20000));
    returnFromCoursePage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("my-courses")).isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mine->loading(); }, 20000));
    drain();
    // The own courses come from two sources, the lists and the timetable. Each is asked once, so
    // neither the showing of the tab nor the return may start a second round.
    EXPECT_EQ(askedFor(QStringLiteral("my-courses")).size(), 1) << asked().join(" | ").toStdString();
    EXPECT_EQ(askedFor(QStringLiteral("/api/timetable")).size(), 1) << asked().join(" | ").toStdString();

    // Shown again after another tab: once more, once.
    showTab(1);
    // Cleared after tab 1 is showing. What that tab still asks for does not matter, since the
    // counts look at the own courses and the timetable alone.
    service.clearRecords();
    showTab(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("my-courses")).isEmpty(); }, 20000));
    drain();
    EXPECT_EQ(askedFor(QStringLiteral("my-courses")).size(), 1);
    EXPECT_EQ(askedFor(QStringLiteral("/api/timetable")).size(), 1);
}

TEST_F(CourseReturnRoad, TheFolderReadsItsTabsListFirstThenTheFolderOnce)
{
    open(QSize(900, 760));
    showTab(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseFolder_folder-ssc")) != nullptr; }, 20000));
    tap(find(QStringLiteral("courseFolder_folder-ssc")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-combo-2026")) != nullptr; }, 20000));
    returnFromCoursePage();
    // The page under the course page is the folder, not the shell, so it is the folder that has to
    // do the reading here.
    ASSERT_EQ(appRouter().currentRouteName(), QStringLiteral("CourseFolderDetailRoute"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/course-folders")).isEmpty(); }, 20000));
    drain();
    // Keeps the lines in the order they arrived, and the test needs that order: the tab's list
    // comes first, so the folder's courses are shown against fresh records of the catalogue.
    const QStringList lines = asked().filter(QRegularExpression(QStringLiteral("/api/course-folders|/api/courses/filter")));
    ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("/api/courses/filter")) && lines.at(0).contains(QStringLiteral("live")))
        << "the tab's list first: " << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("/api/course-folders/folder-ssc")));
    EXPECT_TRUE(find(QStringLiteral("courseCard_ssc-combo-2026"))) << "no spinner in between";

    // The shell's Live tab, under the folder, owes nothing more.
    service.clearRecords();
    // The folder closes and the shell's Live tab is in view again. It has its one reload of its
    // own to make, although the folder has just read the same list.
    appRouter().maybePop();
    settle();
    drain();
    EXPECT_EQ(askedFor(QStringLiteral("/api/courses/filter")).size(), 1) << "the Live tab, once";
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

// A free course the student joined from inside a folder: the folder's entry
// (always read fresh) says so even while the catalogue's record of the
// course, read before the join, does not.
TEST_F(CourseTabSearchTest, AFolderCourseJoinedSinceTheListWasReadShowsAsJoined)
{
    const QJsonObject stale{{"id", "free-1"}, {"title", "Free one"}, {"isFree", true}, {"isEnrolled", false}};
    service.on("POST", "/api/courses/filter",
               Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"courses", QJsonArray{stale}}}}}));
    // A copy that differs in isEnrolled alone, so what the card shows for it tells which of the
    // two records was followed.
    QJsonObject joined = stale;
    joined.insert("isEnrolled", true);
    service.on("POST", "/api/course-folders/f-free",
               Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"id", "f-free"}, {"courses", QJsonArray{joined}}}}}));
    // Puts the record from before the join into the catalogue, without a tab. The check after it
    // makes sure the record is there, as there would otherwise be nothing stale to contradict.
    test_env::wait(CourseListViewModel::getInstance().getFilteredCourses(false, {.isFree = true}));
    ASSERT_TRUE(CourseListViewModel::getInstance().courseById("free-1"));
    CourseFolderDetailState folder;
    folder.setProperty("folderId", QStringLiteral("f-free"));
    folder.setProperty("isFree", true);
    folder.load(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.loaded() && !folder.loading(); }, 20000));
    ASSERT_EQ(folder.courses().size(), 1);
    const QVariantMap card = folder.courses().first().toMap();
    EXPECT_EQ(card.value("title").toString(), QStringLiteral("Free one")) << "shown from the catalogue's record";
    // Free and joined makes the course the student's own, so the fresher isEnrolled has to reach
    // "owned" too, not just the flag itself.
    EXPECT_TRUE(card.value("owned").toBool());
    EXPECT_TRUE(card.value("isEnrolled").toBool());
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

TEST_F(CourseTabSearchTest, AnEmptyAllTabSaysSoWithoutTheSuggestionsOverIt)
{
    service.on("POST", "/api/courses/filter", Reply::json(coursesAnswer({})));
    service.on("GET", "/api/courses/suggested", Reply::json(coursesAnswer({"suggested-1"})));
    state->setTabIndex(1);
    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() && !state->loading(); }, 20000));
    // The suggestions are loaded by hand and waited for, so they are certain to be held when the
    // shelves are read.
    test_env::wait(CourseListViewModel::getInstance().loadSuggestedCourses());
    ASSERT_FALSE(CourseListViewModel::getInstance().lists().value("suggested").toList().isEmpty());
    // shelvesFor() on its own would give a "Suggested for you" shelf for this data. The tab holds
    // it back when its list is empty, since a shelf would take the place of the message.
    EXPECT_TRUE(state->shelves().isEmpty());
    EXPECT_EQ(state->listMessage(), QStringLiteral("No courses here yet"));
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

// The course lists under the home tab's course section follow the home's
// own tab router: hidden behind another main tab while a course page
// closed, a list asks again once, when the home tab is shown again.
TEST_F(CourseReturnRoad, AListUnderTheHomeSectionReloadsWhenTheHomeTabIsShownAgain)
{
    open(QSize(900, 760));
    shell->openHomeSection(1);
    settle();
    QQuickItem *home = find(QStringLiteral("homeScreen"));
    ASSERT_TRUE(home);
    QQuickItem *courses = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Searched under the home screen because the shell's Courses section, which open() has
        // just shown, has a tab bar of the same name.
        const auto found = findItems(home, QStringLiteral("courseNestedHomeTab"));
        courses = found.isEmpty() ? nullptr : found.first();
        return courses && courses->isVisible();
    }, 20000));
    ASSERT_TRUE(courses->property("tabsRouter").value<QObject *>()) << "the section's tabs follow the home's router";
    // Called on the bar found above and not through showTab(), which would take whichever visible
    // bar of that name comes first on the page.
    QMetaObject::invokeMethod(courses, "show", Q_ARG(QVariant, 3));
    settle();
    CourseCatalogueTabState *live = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto found = findItems(home, QStringLiteral("courseCatalogueTab3"));
        live = found.isEmpty() ? nullptr : found.first()->findChild<CourseCatalogueTabState *>();
        return live && live->loaded() && !live->loading();
    }, 20000));
    EXPECT_TRUE(live->tabOnScreen());
    shell->selectNav(main_shell::profile);
    settle();
    // The list stays built behind the profile but no longer counts as active, because it follows
    // the home's router. The return from the course page checks this to decide between asking and
    // waiting.
    EXPECT_FALSE(live->onActiveTab());
    returnFromCoursePage();
    drain();
    // No list at all may be asked for: the profile is showing, and the lists of both course
    // sections are hidden.
    EXPECT_TRUE(askedFor(QStringLiteral("/api/courses/filter")).isEmpty()) << asked().join(" | ").toStdString();
    shell->selectNav(main_shell::home);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    drain();
    EXPECT_EQ(askedFor(QStringLiteral("/api/courses/filter")).size(), 1) << asked().join(" | ").toStdString();
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

// A search the service refused leaves the tab on its list: back from a
// course page, that list is what is read again, once, not the refused search.
TEST_F(CourseReturnRoad, ATabWhoseSearchFailedReloadsTheListItShows)
{
    // The search is refused with a real HTTP error, while a plain list request still succeeds. The
    // reload after the return can therefore work only if it leaves the search out.
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        if (body.contains("search")) return Reply::status(500, QJsonObject{{"state", 500}, {"msg", "Search is down"}});
        return Reply::json(coursesAnswer({"listed-" + body.value("tab").toString()}));
    });
    open(QSize(900, 760));
    showTab(3);
    auto *live = stateOf<CourseCatalogueTabState>(QStringLiteral("courseCatalogueTab3"));
    ASSERT_TRUE(live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->loaded() && !live->loading(); }, 20000));
    live->searchFor(QStringLiteral("bank"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !live->searching(); }, 20000));
    ASSERT_FALSE(live->showsSearchResults()) << "the list stays on screen";
    returnFromCoursePage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !live->searching() && !live->loading(); }, 20000));
    drain();
    const QStringList lists = askedFor(QStringLiteral("/api/courses/filter"));
    ASSERT_EQ(lists.size(), 1) << lists.join(" | ").toStdString();
    // The refused query must not be sent again: the tab shows its list, so the list is what has to
    // be fresh.
    EXPECT_FALSE(lists.first().contains(QStringLiteral("\"search\""))) << lists.first().toStdString();
}

} // namespace course_catalogue_tab_test

namespace course_catalogue_tab_test {

// Hurried hands: a course card tapped twice opens one page, and Back pressed
// while that page still slides in closes it; the tab under it asks for its
// list once and no page is left behind.
TEST_F(CourseReturnRoad, ADoubleTapAndABackDuringTheSlideInLeaveOneReload)
{
    open(QSize(900, 760));
    showTab(3);
    auto *live = stateOf<CourseCatalogueTabState>(QStringLiteral("courseCatalogueTab3"));
    ASSERT_TRUE(live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->loaded() && !live->loading(); }, 20000));
    QQuickItem *card = nullptr;
    // Walks down the item tree and stops at the first visible course card, skipping whole branches
    // that are hidden. It is a std::function because it calls itself. Looking for any card spares
    // the test from naming a course of the sample list.
    const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
        if (card || !item->isVisible()) return;
        if (item->objectName().startsWith(QStringLiteral("courseCard_"))) card = item;
        for (QQuickItem *child : item->childItems()) look(child);
    };
    look(current());
    ASSERT_TRUE(card);
    const int depth = appRouter().depth();
    const QPoint centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 3)).toPoint();
    // Two clicks without a settle() in between, which tap() would add. The second one therefore
    // arrives while the page opened by the first is still coming in.
    QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(appRouter().depth(), depth + 1) << "one page for two taps";
    // Also without a settle(): the back request has to hit the page during its slide, and the
    // records are cleared just before it.
    service.clearRecords();
    appRouter().maybePop();
    settle();
    drain();
    EXPECT_EQ(appRouter().depth(), depth);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));
    EXPECT_TRUE(current()->findChildren<NewBatchDetailsPageState *>().isEmpty());
    // Searched from the window, because a page left behind would no longer be inside the current
    // one. settle() has sent the deferred deletes by now, so a page closed properly is really
    // gone.
    EXPECT_TRUE(window->window->findChildren<NewBatchDetailsPageState *>().isEmpty()) << "the closed page is gone";
    // A page that never came in leaves without a slide: the reload is on
    // its way, not yet in, when the stack is still.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !askedFor(QStringLiteral("/api/courses/filter")).isEmpty(); }, 20000));
    // Every load asked for meanwhile has been answered.
    ASSERT_TRUE(test_env::networkAtRest());
    // Counted once the network is at rest, when no late second reload can follow. The page was
    // opened and closed within one slide, and that still comes to exactly one.
    EXPECT_EQ(askedFor(QStringLiteral("/api/courses/filter")).size(), 1) << asked().join(" | ").toStdString();
}

} // namespace course_catalogue_tab_test
