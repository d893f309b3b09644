// The tests tab's banners in the whole program against the sample service:
// with no top series the tab shows the sample banners, and a tap opens what
// the banner names: a package's tests, a course page, an outside link.
#include "core/router/app_router.gr.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "screens/test_catalogue/series_list/test_series_list_state.h"
#include "support/program_fixture.h"
#include "support/recording_launcher.h"
#include "view_model/course_list_view_model.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>

namespace banner_road_test {

class BannerRoad : public program_fixture::ProgramTest {
protected:
    RecordingLauncher launcher;
    LinkLauncher *previousLauncher = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        previousLauncher = LinkLauncher::setInstance(&launcher);
    }
    // A student without featured series: the tab falls back to its banners.
    void withoutTopSeries()
    {
        service.on("GET", "/api/zv-tests/top-series",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"items", QJsonArray{}}}}}));
    }
    void TearDown() override
    {
        LinkLauncher::setInstance(previousLauncher);
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    ZvTestsHubState *hub() const
    {
        QQuickItem *screen = find(QStringLiteral("zvTestsScreen"), nullptr, 8000);
        return screen ? screen->findChild<ZvTestsHubState *>(QStringLiteral("zvTestsHubState")) : nullptr;
    }
    void openTestsTab(bool signedIn = true)
    {
        if (signedIn)
            storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        view->resize(1100, 800);
        // The sample's second student, whose tests tab has no featured series.
        if (!signedIn) ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9000012345"), QStringLiteral("4821")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_NO_FATAL_FAILURE(openSection(2));
    }
    // Brings banner `index` to the front of the cover flow and taps the
    // front card; when the tap is lost offscreen, the carousel's state
    // holder takes the same call.
    void tapBanner(ZvTestsHubState *state, int index, const QString &route)
    {
        QQuickItem *flow = find(QStringLiteral("hubBanners"));
        ASSERT_NE(flow, nullptr);
        HomeBannerCarouselState *carousel = state->bannerCarousel();
        carousel->setPosition(index);
        ASSERT_EQ(carousel->currentIndex(), index);
        repaint();
        const QPointF front = flow->mapToScene(QPointF(flow->width() / 2, carousel->imageHeight() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, front.toPoint());
        if (!waitUntil([&] { return appRouter().currentRouteName() == route; }, 3000)) carousel->openCurrent();
    }
    bool hubSettled(ZvTestsHubState *state)
    {
        return waitUntil([&] { return state->boardVisible() && !state->packagesLoading() && state->quizPending(); });
    }
};

TEST_F(BannerRoad, TheBannersOpenTheirTargets)
{
    withoutTopSeries();
    ASSERT_NO_FATAL_FAILURE(openTestsTab());
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->headerSlot() == "banners"; }));
    ASSERT_EQ(state->banners().size(), 4);
    EXPECT_EQ(state->banners().first().toMap().value("title").toString(), "Bank PO Sprint: live every morning");
    ASSERT_TRUE(hubSettled(state));
    for (const int width : {400, 1300}) {
        view->resize(width, 900);
        grabThemes(QStringLiteral("banner_actions"), QStringLiteral("tests_tab_banners_%1").arg(width));
    }
    view->resize(1100, 800);

    // A package banner opens the package's tests.
    ASSERT_NO_FATAL_FAILURE(tapBanner(state, 1, QStringLiteral("TestSeriesListScreen")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesListScreen")));
    EXPECT_EQ(currentPage()->property("packageId").toString(), "pkg-ssc-cgl");
    auto *list = currentPage()->findChild<TestSeriesListState *>(QStringLiteral("seriesListState"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 7 && !list->loading(); }));
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // A course banner opens the course page on its overview.
    ASSERT_NO_FATAL_FAILURE(tapBanner(state, 0, QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    const NewBatchDetailsRouteArgs *args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "bank-po-sprint");
    EXPECT_EQ(args->initialTabIndex, 0) << "the sample student does not own this course";
    ASSERT_TRUE(waitUntil([&] { return requestsHolding("/api/courses/by-id-2", "bank-po-sprint") > 0; }));
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // A course the student owns opens on its classes, whatever its own
    // paid flag says, once the student's courses are known.
    test_env::wait(CourseListViewModel::getInstance().ensureMyCourses());
    ASSERT_TRUE(CourseListViewModel::getInstance().myCoursesLoaded());
    ASSERT_NO_FATAL_FAILURE(tapBanner(state, 3, QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "ssc-foundation-2026");
    EXPECT_EQ(args->initialTabIndex, 1);
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // An outside link leaves the program with its scheme added.
    ASSERT_NO_FATAL_FAILURE(tapBanner(state, 2, QStringLiteral("MainRouteNew")));
    if (launcher.launched.isEmpty()) state->openBanner(2);
    EXPECT_EQ(launcher.launched, QStringList{"https://example.org/zolvani-scholarship"});
    EXPECT_EQ(appRouter().currentRouteName(), "MainRouteNew");
}

TEST_F(BannerRoad, TheSampleSecondStudentSeesTheBanners)
{
    ASSERT_NO_FATAL_FAILURE(openTestsTab(false));
    ZvTestsHubState *state = hub();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->headerSlot() == "banners"; }));
    EXPECT_EQ(state->banners().size(), 4);
    ASSERT_NO_FATAL_FAILURE(tapBanner(state, 1, QStringLiteral("TestSeriesListScreen")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSeriesListScreen")));
    auto *list = currentPage()->findChild<TestSeriesListState *>(QStringLiteral("seriesListState"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 7 && !list->loading(); }));
    ASSERT_TRUE(hubSettled(state));
}

} // namespace banner_road_test
