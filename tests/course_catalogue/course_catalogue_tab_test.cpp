// A Courses tab's own state against the loopback service: the debounced
// search (two characters after trimming, one request per pause, stale answers
// dropped), the column breaks, and the catalogue in the real shell opening a
// course page.
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "screens/course_catalogue/course_catalogue_tab_state.h"
#include "screens/free_content/free_content_state.h"
#include "screens/main_screen_new/main_shell.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_list_view_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace course_catalogue_tab_test {

using Reply = fake_api::Reply;

TEST(CourseCatalogueColumns, BreakAtTheCardWidths)
{
    struct Case { qreal width; int columns; };
    for (const Case &c : {Case{320, 1}, Case{600, 1}, Case{601, 2}, Case{1000, 2}, Case{1001, 3}, Case{1600, 3}})
        EXPECT_EQ(CourseCatalogueTabState::columnsFor(c.width), c.columns) << c.width;
}

TEST(FreeContentColumns, OnePerRowWidthBetweenTwoAndFour)
{
    struct Case { qreal width; int columns; };
    for (const Case &c : {Case{400, 1}, Case{719, 1}, Case{720, 2}, Case{1300, 3}, Case{1800, 4}, Case{3000, 4}})
        EXPECT_EQ(FreeContentState::columnsFor(c.width), c.columns) << c.width;
}

QJsonObject answerWith(const QString &id)
{
    return QJsonObject{{"state", 200},
                       {"message", "ok"},
                       {"data", QJsonObject{{"courses", QJsonArray{QJsonObject{{"id", id}, {"title", id}}}}}}};
}

class CourseTabSearchTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        CourseListViewModel::getInstance().reset();
        state = std::make_unique<CourseCatalogueTabState>();
        state->setTabIndex(3);
    }
    void TearDown() override
    {
        state.reset();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    QStringList searchBodies() const
    {
        QStringList out;
        for (const auto &r : service.requestsTo("/api/courses/filter")) out << QString::fromUtf8(r.body);
        return out;
    }
    void settleSearch()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->searchPending() && !state->searching(); }, 5000));
    }
    std::unique_ptr<CourseCatalogueTabState> state;
};

TEST_F(CourseTabSearchTest, DebounceTable)
{
    service.on("POST", "/api/courses/filter", Reply::json(answerWith("x")));
    struct Case {
        QStringList edits;
        QStringList bodies; // what reaches the service
    };
    const Case cases[] = {
        {{"a"}, {}},
        {{"  a  "}, {}},
        {{"a", "ab"}, {R"({"tab":"live","search":"ab","userId":"u-1"})"}},
        {{"s", "ss", "ssc", " ssc "}, {R"({"tab":"live","search":"ssc","userId":"u-1"})"}},
        {{"ssc", "s"}, {}},
    };
    for (const Case &c : cases) {
        service.clearRecords();
        state->clearSearch();
        for (const QString &edit : c.edits) {
            state->searchChanged(edit);
        }
        settleSearch();
        EXPECT_EQ(searchBodies(), c.bodies) << c.edits.join('|').toStdString();
        EXPECT_EQ(state->showsSearchResults(), !c.bodies.isEmpty());
    }
}

TEST_F(CourseTabSearchTest, StaleAnswersAreDropped)
{
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
        if (r.body.contains("slow")) return Reply::json(answerWith("slow-answer")).after(std::chrono::milliseconds(300));
        return Reply::json(answerWith("fast-answer"));
    });
    state->searchChanged("slow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->searching(); }, 5000));
    state->searchChanged("fast");
    settleSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/filter").size() == 2; }, 5000));
    ASSERT_EQ(state->searchResults().size(), 1);
    EXPECT_EQ(state->searchResults().first().toMap().value("id"), "fast-answer");
    EXPECT_EQ(state->searchQuery(), "fast");

    // Clearing drops an answer on its way too.
    state->searchChanged("slow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->searching(); }, 5000));
    state->searchChanged("");
    EXPECT_FALSE(state->showsSearchResults());
    EXPECT_TRUE(state->searchQuery().isEmpty());
}

TEST_F(CourseTabSearchTest, FirstLoadFailureShowsTheErrorAReloadFailureKeepsTheList)
{
    service.onSequence("POST", "/api/courses/filter",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Catalogue is resting"}, {"data", QJsonObject{}}}),
                        Reply::json(answerWith("live-1")),
                        Reply::json(QJsonObject{{"state", 500}, {"message", "Catalogue is resting"}, {"data", QJsonObject{}}})});
    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 5000));
    EXPECT_EQ(state->loadError(), "Catalogue is resting");
    EXPECT_FALSE(state->loaded());

    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 5000));
    EXPECT_TRUE(state->loadError().isEmpty());
    ASSERT_EQ(state->courses().size(), 1);

    QStringList failures;
    QObject::connect(state.get(), &CourseCatalogueTabState::failed, [&](const QString &m) { failures << m; });
    state->load(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 5000));
    EXPECT_EQ(failures, QStringList{"Catalogue is resting"});
    EXPECT_EQ(state->courses().size(), 1) << "the list shown stays";
    EXPECT_TRUE(state->loadError().isEmpty());
}

// The real shell and router over the loopback service with the sample data.
class CourseCatalogueScreen : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service"));
        CourseListViewModel::getInstance().reset();
        ScreenRegistry::instance().clear();
        app_entry::registerShellScreens();
        appRouter().resetForTest();
    }
    void TearDown() override
    {
        window.reset();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    void open(QSize size)
    {
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", size);
        ASSERT_TRUE(window->root);
        host = qobject_cast<QQuickItem *>(window->root);
        ASSERT_TRUE(appRouter().push(MainRouteNew()));
        settle();
        shell = current()->findChild<MainShellState *>();
        ASSERT_TRUE(shell);
        shell->selectNav(main_shell::courses);
        settle();
    }
    void settle()
    {
        (void)QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 3000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    QQuickItem *find(const QString &name) const
    {
        const auto found = findItems(current(), name);
        for (QQuickItem *item : found)
            if (item->isVisible()) return item;
        return nullptr;
    }
    QQuickItem *tabs() const { return find(QStringLiteral("courseNestedHomeTab")); }
    void showTab(int index)
    {
        QQuickItem *bar = tabs();
        ASSERT_TRUE(bar);
        QMetaObject::invokeMethod(bar, "show", Q_ARG(QVariant, index));
        settle();
    }
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 3));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void shot(const QString &name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens/course_catalogue");
        QDir().mkpath(dir);
        EXPECT_TRUE(window->window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    std::unique_ptr<QmlWindow> window;
    QQuickItem *host = nullptr;
    MainShellState *shell = nullptr;
};

TEST_F(CourseCatalogueScreen, AStudentOpensACourseFromTheCatalogue)
{
    open(QSize(900, 760));
    ASSERT_TRUE(tabs());
    showTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_bank-po-sprint")) != nullptr; }, 5000));
    EXPECT_TRUE(find(QStringLiteral("courseFolder_folder-ssc")));
    tap(find(QStringLiteral("courseCard_bank-po-sprint")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 5000));
    const auto *args = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->courseId, QStringLiteral("bank-po-sprint"));
    EXPECT_EQ(args->initialTabIndex, 0) << "a course the student does not have opens on its first tab";
}

TEST_F(CourseCatalogueScreen, AFolderListsItsCoursesAndOpensThem)
{
    open(QSize(900, 760));
    showTab(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseFolder_folder-ssc")) != nullptr; }, 5000));
    QQuickItem *folderCard = find(QStringLiteral("courseFolder_folder-ssc"));
    tap(folderCard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("CourseFolderDetailRoute"); }, 5000))
        << logLines.filter("Router").join('\n').toStdString();
    const auto folderRequests = service.requestsTo("/api/course-folders/folder-ssc");
    ASSERT_EQ(folderRequests.size(), 1);
    EXPECT_EQ(folderRequests.first().body, R"({"userId":"u-1","isLive":true})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("folderCourse_ssc-combo-2026")) != nullptr; }, 5000));
    tap(find(QStringLiteral("folderCourse_ssc-combo-2026")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }, 5000));
    appRouter().maybePop();
    settle();
    // Back on the folder: asked again, without the spinner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/course-folders/folder-ssc").size() == 2; }, 5000));
    EXPECT_TRUE(find(QStringLiteral("folderCourse_ssc-combo-2026")));
}

TEST_F(CourseCatalogueScreen, TeachersAndOwnCoursesShowFromTheService)
{
    open(QSize(900, 760));
    showTab(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("teacherRow_t-anita")) != nullptr; }, 5000));
    showTab(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_ssc-foundation-2026")) != nullptr; }, 5000));
    EXPECT_TRUE(CourseListViewModel::getInstance().hasPurchasedCourse());
}

TEST_F(CourseCatalogueScreen, TheFreeContentHubOpensTheFreeCourses)
{
    open(QSize(900, 760));
    ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("FreeContentRoute")));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("freeCoursesCard")) != nullptr; }, 5000));
    shot(QStringLiteral("free_content_900"));
    tap(find(QStringLiteral("freeCoursesCard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QStringLiteral("StandaloneCourseRoute"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("courseCard_railway-free-starter")) != nullptr; }, 5000));
    EXPECT_TRUE(find(QStringLiteral("courseCatalogueTab5")));
}

TEST_F(CourseCatalogueScreen, GrabsOfEveryTab)
{
    for (const bool dark : {false, true}) {
        for (const int width : {400, 800, 1300}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            open(QSize(width, 780));
            for (int index = 0; index <= 10; ++index) {
                showTab(index);
                (void)QTest::qWaitFor([&] {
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
                shot(QStringLiteral("tab%1_%2_%3").arg(index, 2, 10, QLatin1Char('0')).arg(width).arg(dark ? "dark" : "light"));
            }
            window.reset();
            appRouter().resetForTest();
        }
    }
}

} // namespace course_catalogue_tab_test
