// What a tap on a banner does: the first target present wins, in the fixed
// order outside link, named page, package, test, class, course, study plan,
// redirect name; outside links are checked before they leave the program.
#include "router/router_fixture.h"

#include "analytics/app_events.h"
#include "core/constants/settings.h"
#include "core/router/app_links_handler.h"
#include "core/router/pending_links.h"
#include "response/home/get_home_banner_item_response.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "support/recording_launcher.h"
#include "support/test_env.h"
#include "utils/navigation/pages.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_controller.h"
#include "view_model/course_list_view_model.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <stdexcept>

namespace banner_actions_test {

// Keeps a copy of each tracked event in the order of arrival, and clicks() later reads them from
// here. Standalone events are accepted and dropped, so they leave no trace in the checks.
class EventSink : public AppEventsSink {
public:
    void track(const AppEvent &event) override { events.append(event); }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override { co_return; }
    QList<AppEvent> events;
};

// Records the address through the base class before it throws. A row can therefore expect both the
// attempted launch and the toast that follows from the exception.
class ThrowingLauncher : public RecordingLauncher {
protected:
    bool open(const QUrl &url, bool external) override
    {
        RecordingLauncher::open(url, external);
        throw std::runtime_error("no browser");
    }
};

// How the launcher answers in one row: it takes the link, it reports that it could not, or it
// raises an exception.
enum class Launcher { opens, refuses, throws };

// One table row: the banner as JSON and all that may be seen after the tap. The fields are filled
// by position, so a row that needs check must also spell out launcher before it.
struct Case {
    const char *name;
    const char *banner;
    // The page on top afterwards ("MainRouteNew" when nothing was pushed).
    const char *route;
    // Addresses handed to the launcher, in order. A refused or failed launch is listed too, since
    // recording happens before the outcome.
    QStringList launched;
    // Left empty, it means that no toast at all may appear.
    QString toast;
    // "course id/source" of each course-click event.
    QStringList clicks;
    Launcher launcher = Launcher::opens;
    // Extra checks on the arguments or properties of the page on top, for rows where the route
    // name alone does not tell enough.
    std::function<void(const AppRouter::Entry &top)> check = {};
};

// Starts each test with a running router that shows MainRouteNew, and with sinks and hosts that
// belong to the fixture. Much of the state involved lives in singletons, so SetUp clears what an
// earlier test may have left behind and TearDown does so again for the next one.
class BannerActions : public RouterTest {
protected:
    test_env::EnvOverrides env;
    QObject toastHost;
    EventSink sink;
    AppEventsSink *previousSink = nullptr;

    void SetUp() override
    {
        RouterTest::SetUp();
        // These screens are opened by name with a property map. A blank page is enough for them,
        // since the rows look only at the name and the properties.
        for (const char *screen : {"TestSeriesListScreen", "GeneralInstructionsScreen", "NewGeneralInstructionsScreen",
                                   "StartTestScreenTestRanking", "NewTestRankingStartTestScreen"})
            ScreenRegistry::instance().registerScreen(QString::fromLatin1(screen), QUrl(QStringLiteral("qrc:/blank.qml")));
        // The reload has to follow the change, so that the settings pick up the new host. The row
        // with "zolvani.com/practice?tab=quiz" relies on it to be recognised as the product's own
        // link.
        env.set("ZOLVANI_PRODUCT_WEB_URL", "https://zolvani.com");
        Settings::reload();
        // The returned link is dropped on purpose: a link left waiting by another test could
        // otherwise open a page here.
        PendingLinks::instance().take();
        pending_navigation::clear();
        AppLinksHandler::instance().resetForTest();
        CourseListViewModel::getInstance().reset();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // The former sink is kept for TearDown, because AppEvents holds a plain pointer to a
        // member of this fixture.
        previousSink = AppEvents::setSink(&sink);
        router().start();
        router().replace(MainRouteNew());
    }
    void TearDown() override
    {
        // Put back while the fixture's sink still exists, so that no later event reaches a
        // destroyed object.
        AppEvents::setSink(previousSink);
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        // Removes the loader that a test may have installed, so that its sample plan does not
        // answer lookups in later tests.
        AppLinksHandler::instance().setBatchLoader({});
        AppLinksHandler::instance().resetForTest();
        PendingLinks::instance().take();
        pending_navigation::clear();
        env.restore();
        Settings::reload();
        // The base class goes last, mirroring SetUp, where it went first.
        RouterTest::TearDown();
    }

    // Collects the messages in the order the controller holds them. The rows compare the whole
    // list, so a second, unexpected toast fails the row as surely as a missing one.
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
    // Other event types are skipped. A missing part becomes empty text, so a click without a
    // course id would read "/ZvTestsBanner" and fail the comparison visibly.
    QStringList clicks() const
    {
        QStringList out;
        for (const AppEvent &event : sink.events)
            if (event.type == AppEventType::courseClick)
                out << event.courseId.value_or(QString()) + QLatin1Char('/') + event.screenName.value_or(QString());
        return out;
    }
    // Text that does not parse gives an empty object, and the reader rejects that for its missing
    // id, so a typing error in a row raises an exception instead of passing as a banner without
    // targets.
    static BannerItem banner(const char *json)
    {
        return BannerItem::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
    }
};

// Gives the typed arguments of the top page. A page with another argument type raises an
// exception, which fails the test with a message instead of reading through a null pointer. The
// reference points into the entry, so it must not be kept after the router changes.
template <class A>
const A &argsOf(const AppRouter::Entry &top)
{
    const A *args = top.record.argsAs<A>();
    if (!args) throw std::runtime_error("the top page has other arguments");
    return *args;
}

// The counterpart of argsOf for screens opened by name, whose input is a property map and not a
// typed argument record.
QVariant property(const AppRouter::Entry &top, const char *name) { return top.built.properties.value(QString::fromLatin1(name)); }


// Most rows give a banner two targets, and the page that opens shows which one won. The others
// cover one target in an unusual shape, such as a blank link, an unknown page name or a paused
// test. A course click is expected only where the course page itself opens, not where a course
// merely accompanies a class.
TEST_F(BannerActions, TheFirstTargetPresentWins)
{
    const std::vector<Case> cases = {
        {"an outside link beats a course", R"({"id": "b", "externalUrl": " https://example.org/offer ", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}})",
         "MainRouteNew", {"https://example.org/offer"}, {}, {}},
        {"a link without a scheme gets https", R"({"id": "b", "externalUrl": "example.org/offer?x=1"})",
         "MainRouteNew", {"https://example.org/offer?x=1"}, {}, {}},
        {"a blank link is no link", R"({"id": "b", "externalUrl": "   ", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}})",
         "NewBatchDetailsRoute", {}, {}, {"c1/ZvTestsBanner"}},
        {"the product's own link opens inside", R"({"id": "b", "externalUrl": "zolvani.com/practice?tab=quiz"})",
         "DailyQuizRoute", {}, {}, {}},
        {"a script address is refused", R"j({"id": "b", "externalUrl": "javascript:alert(1)"})j",
         "MainRouteNew", {}, "Invalid link", {}},
        {"a local file is refused", R"({"id": "b", "externalUrl": "file:///etc/passwd"})",
         "MainRouteNew", {}, "Invalid link", {}},
        {"an unreadable address", R"({"id": "b", "externalUrl": "https://exa mple.org"})",
         "MainRouteNew", {}, "Invalid link", {}},
        {"no application takes the link", R"({"id": "b", "externalUrl": "https://example.org"})",
         "MainRouteNew", {"https://example.org"}, "Could not open link", {}, Launcher::refuses},
        {"the launch fails", R"({"id": "b", "externalUrl": "https://example.org"})",
         "MainRouteNew", {"https://example.org"}, "Could not open link", {}, Launcher::throws},
        {"a named page beats a package", R"({"id": "b", "openPage": "Festora", "testSeriesId": {"_id": "pkg1"}})",
         "FestoraHubRoute", {}, {}, {}},
        {"an unknown page falls through to the package",
         R"({"id": "b", "openPage": "NoSuchPage", "testSeriesId": {"_id": "pkg1", "packageName": "CGL Mocks", "packageImage": "https://img/p.png"}, "seriesId": {"_id": "s1"}})",
         "TestSeriesListScreen", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // "NoSuchPage" is not a known name, so the package is next in line. It wins over the
             // single test s1 in the same banner, and its name and picture travel along to the
             // list screen.
             EXPECT_EQ(property(top, "packageId"), "pkg1");
             EXPECT_EQ(property(top, "packageName"), "CGL Mocks");
             EXPECT_EQ(property(top, "packageImage"), "https://img/p.png");
             EXPECT_EQ(property(top, "testType"), "test-series");
             EXPECT_EQ(property(top, "isPyq"), false);
             EXPECT_EQ(property(top, "isTempPkg"), false);
         }},
        {"a named page without its data falls through", R"({"id": "b", "openPage": "Course", "classId": {"id": "k1"}})",
         "VideoPlayerRoute", {}, {}, {}},
        {"a single test beats a class",
         R"({"id": "b", "seriesId": {"_id": "s1", "pattern": "old", "package": 42, "mainCategory": {"_id": "mc1"}}, "classId": {"id": "k1"}})",
         "GeneralInstructionsScreen", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // The package arrives as the number 42 and is passed on as the text "42". The kind
             // falls back to "test-series" because this test names no main_tab.
             EXPECT_EQ(property(top, "testId"), "s1");
             EXPECT_EQ(property(top, "testType"), "test-series");
             EXPECT_EQ(property(top, "packageId"), "42");
             EXPECT_EQ(property(top, "categoryId"), "mc1");
         }},
        {"a paused test resumes with its own kind",
         R"({"id": "b", "seriesId": {"_id": "s2", "pattern": "old", "main_tab": "sectional", "packageId": "p7", "is_pause": 1}})",
         "StartTestScreenTestRanking", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // is_pause skips the instructions and goes straight to the start screen. The kind
             // comes from main_tab, and the package id from packageId, since there is no package
             // field here.
             EXPECT_EQ(property(top, "testId"), "s2");
             EXPECT_EQ(property(top, "testType"), "sectional");
             EXPECT_EQ(property(top, "packageId"), "p7");
         }},
        {"a class beats a course", R"({"id": "b", "title": "Live: Polity marathon", "classId": {"id": "k1", "title": "Polity", "isChat": true}, "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}})",
         "VideoPlayerRoute", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // The banner's title takes the place of the class's own title "Polity", and it also
             // serves as the course name instead of "SSC CGL Foundation". The course loses to the
             // class but its id is still handed over.
             const auto &args = argsOf<VideoPlayerRouteArgs>(top);
             EXPECT_EQ(*args.classId, "k1");
             EXPECT_EQ(*args.className, "Live: Polity marathon");
             EXPECT_EQ(args.courseName.value_or(""), "Live: Polity marathon");
             EXPECT_EQ(args.courseId.value_or(""), "c1");
             EXPECT_EQ(*args.videoUrl, "");
             EXPECT_TRUE(*args.isLive);
             EXPECT_TRUE(args.isChat);
             EXPECT_TRUE(args.isScreenMode);
         }},
        {"a class takes its own title when the banner has none", R"({"id": "b", "classId": {"id": "k2", "title": "Polity"}})",
         "VideoPlayerRoute", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // With no banner title the name comes from the class, and with no course in the
             // banner the course id stays unset, which is different from empty text. A missing
             // isChat counts as false.
             const auto &args = argsOf<VideoPlayerRouteArgs>(top);
             EXPECT_EQ(*args.className, "Polity");
             EXPECT_FALSE(args.courseId.has_value());
             EXPECT_FALSE(args.isChat);
         }},
        {"a class without any title", R"({"id": "b", "classId": {"id": "k3"}})",
         "VideoPlayerRoute", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) { EXPECT_EQ(*argsOf<VideoPlayerRouteArgs>(top).className, ""); }},
        {"a course the student owns opens on its classes", R"({"id": "b", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": true}, "studyPlanId": null})",
         "NewBatchDetailsRoute", {}, {}, {"c1/ZvTestsBanner"}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // Tab 1 follows from isPaid being true; the next row has the same course with false
             // and lands on tab 0. The null study plan counts as absent.
             const auto &args = argsOf<NewBatchDetailsRouteArgs>(top);
             EXPECT_EQ(*args.courseId, "c1");
             EXPECT_EQ(args.courseName.value_or(""), "SSC CGL Foundation");
             EXPECT_EQ(args.initialTabIndex, 1);
         }},
        {"any other course opens on its overview", R"({"id": "b", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}})",
         "NewBatchDetailsRoute", {}, {}, {"c1/ZvTestsBanner"}, Launcher::opens,
         [](const AppRouter::Entry &top) { EXPECT_EQ(argsOf<NewBatchDetailsRouteArgs>(top).initialTabIndex, 0); }},
        {"a study plan", R"({"id": "b", "redirectTo": "explore", "studyPlanId": {"practice_batch_id": "pb1", "practice_batch_name": "Plan", "start_date": "2026-04-01T00:00:00Z", "end_date": "2026-05-01T00:00:00Z"}})",
         "PracticeBatchDetailRoute", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // The outer dereference opens the optional or pointer argument, the arrow then
             // reaches the plan. The redirect name "explore" stands later in the order and is not
             // used.
             EXPECT_EQ((*argsOf<PracticeBatchDetailRouteArgs>(top).practiceBatchItem)->practiceBatchId, "pb1");
         }},
        {"the study-plan list by its exact name", R"({"id": "b", "redirectTo": "studyPlan", "pageData": {"studyPlanId": "pb9"}})",
         "PracticeBatchListRoute", {}, {}, {}},
        {"another spelling goes through the named pages", R"({"id": "b", "redirectTo": "StudyPlan", "pageData": {"studyPlanId": "pb9"}})",
         "PracticeBatchDetailRoute", {}, {}, {}},
        {"a redirect to a named page", R"({"id": "b", "redirectTo": "chapterTests"})", "PracticeTestsRoute", {}, {}, {}},
        {"nothing to open", R"({"id": "b", "title": "Just a picture", "redirectTo": "explore"})",
         "MainRouteNew", {}, "No action available for this banner", {}},
        {"a banner without any target", R"({"id": "b"})", "MainRouteNew", {}, "No action available for this banner", {}},
    };

    // Carries the id pb9 that two rows name in pageData. With "StudyPlan" the plan is looked up
    // and its own page opens; with the exact spelling "studyPlan" the list opens and the id plays
    // no part.
    const auto planItem = std::make_shared<const PracticeBatchListItem>(PracticeBatchListItem::fromJson(
        QJsonDocument::fromJson(R"({"practice_batch_id": "pb9", "practice_batch_name": "Plan",
                                   "start_date": "2026-04-01T00:00:00Z", "end_date": "2026-05-01T00:00:00Z"})")
            .object()));
    // Ignores its arguments and finishes without suspending, so the plan is there as soon as the
    // handler asks. The item is captured by value, which keeps it alive for as long as the loader
    // is installed.
    AppLinksHandler::instance().setBatchLoader([planItem](int, QString) -> QCoro::Task<QList<AppLinksHandler::BatchEntry>> {
        co_return QList<AppLinksHandler::BatchEntry>{{QStringLiteral("pb9"), planItem}};
    });

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a single page. Otherwise a row that should open nothing would still
        // find the page of the row before on top.
        router().replaceAll({MainRouteNew()});
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // The sink belongs to the fixture and outlives the row, so the clicks of earlier rows have
        // to go.
        sink.events.clear();
        RecordingLauncher opening;
        ThrowingLauncher throwing;
        // Bound through the base type so that the rest of the loop need not know which one is in
        // use. Both are new in each row, so the list of launched addresses starts empty.
        RecordingLauncher &launcher = c.launcher == Launcher::throws ? throwing : opening;
        // False for the throwing row as well, where it makes no difference because the exception
        // comes before any answer is returned.
        launcher.opens = c.launcher == Launcher::opens;
        LinkLauncher *previous = LinkLauncher::setInstance(&launcher);

        // The last argument names the place of the tap and comes back as the second half of the
        // click, as in "c1/ZvTestsBanner".
        openBanner(&toastHost, banner(c.banner), QStringLiteral("ZvTestsBanner"));
        // The named study plan is found by a lookup that answers at once;
        // the event loop turns once for anything queued.
        QCoreApplication::processEvents();

        // Restored before the checks and before the local launchers are destroyed, so the global
        // pointer does not outlast them.
        LinkLauncher::setInstance(previous);
        EXPECT_EQ(router().currentRouteName(), QString::fromLatin1(c.route));
        EXPECT_EQ(launcher.launched, c.launched);
        EXPECT_EQ(toasts(), c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
        EXPECT_EQ(clicks(), c.clicks);
        // A missing page would already have failed the route comparison above, so the test of
        // top() only prevents a null dereference.
        if (c.check && router().top()) c.check(*router().top());
    }
}

// A banner of the home carousel does what the same banner does on the tests
// tab: a test-series package opens too.
TEST_F(BannerActions, TheHomePagesChain)
{
    // The same targets entered through the carousel, whose clicks carry the source "HomeBanner".
    // The launcher field stays at its default because this loop does not vary the outcome of a
    // launch.
    const std::vector<Case> cases = {
        {"an outside link beats a class", R"({"id": "b", "externalUrl": "example.org/offer", "classId": {"id": "k1"}})",
         "MainRouteNew", {"https://example.org/offer"}, {}, {}},
        {"a link of spaces is skipped", R"({"id": "b", "externalUrl": "   ", "classId": {"id": "k1"}})",
         "VideoPlayerRoute", {}, {}, {}},
        {"a named page", R"({"id": "b", "openPage": "Festora", "classId": {"id": "k1"}})", "FestoraHubRoute", {}, {}, {}},
        {"a package opens its tests, as on the tests tab",
         R"({"id": "b", "testSeriesId": {"_id": "pkg1"}, "redirectTo": "explore"})",
         "TestSeriesListScreen", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) { EXPECT_EQ(property(top, "packageId"), "pkg1"); }},
        {"a class with a course opens the class and keeps the course",
         R"({"id": "b", "title": "Polity live", "classId": {"id": "k1", "isChat": true}, "courseId": {"id": "c1", "title": "SSC", "isPaid": true}})",
         "VideoPlayerRoute", {}, {}, {}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // The class wins although the course is marked as paid, and no click is expected for
             // it. The course id still reaches the player.
             const auto &args = argsOf<VideoPlayerRouteArgs>(top);
             EXPECT_EQ(args.courseId.value_or(""), "c1");
             EXPECT_EQ(*args.className, "Polity live");
             EXPECT_TRUE(args.isChat);
         }},
        {"the study-plan list", R"({"id": "b", "redirectTo": "studyPlan"})", "PracticeBatchListRoute", {}, {}, {}},
        {"a redirect to a named page", R"({"id": "b", "redirectTo": "chapterTests"})", "PracticeTestsRoute", {}, {}, {}},
        {"nothing usable", R"({"id": "b", "title": "Just a picture"})",
         "MainRouteNew", {}, "No action available for this banner", {}},
        {"with a course, the study plan is not looked at",
         R"({"id": "b", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}, "studyPlanId": {"practice_batch_id": "pb1", "practice_batch_name": "Plan", "start_date": "2026-04-01T00:00:00Z", "end_date": "2026-05-01T00:00:00Z"}})",
         "NewBatchDetailsRoute", {}, {}, {"c1/HomeBanner"}},
        {"a study plan without a course", R"({"id": "b", "redirectTo": "explore", "studyPlanId": {"practice_batch_id": "pb1", "practice_batch_name": "Plan", "start_date": "2026-04-01T00:00:00Z", "end_date": "2026-05-01T00:00:00Z"}})",
         "PracticeBatchDetailRoute", {}, {}, {}},
        {"a paid course opens on its classes", R"({"id": "b", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": true}})",
         "NewBatchDetailsRoute", {}, {}, {"c1/HomeBanner"}, Launcher::opens,
         [](const AppRouter::Entry &top) {
             // Same rule as on the tests tab: a paid course starts on tab 1, an unpaid one on tab
             // 0.
             const auto &args = argsOf<NewBatchDetailsRouteArgs>(top);
             EXPECT_EQ(*args.courseId, "c1");
             EXPECT_EQ(args.courseName.value_or(""), "SSC CGL Foundation");
             EXPECT_EQ(args.initialTabIndex, 1);
         }},
        {"another course opens on its overview", R"({"id": "b", "courseId": {"id": "c1", "title": "SSC CGL Foundation", "isPaid": false}})",
         "NewBatchDetailsRoute", {}, {}, {"c1/HomeBanner"}, Launcher::opens,
         [](const AppRouter::Entry &top) { EXPECT_EQ(argsOf<NewBatchDetailsRouteArgs>(top).initialTabIndex, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        router().replaceAll({MainRouteNew()});
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        sink.events.clear();
        RecordingLauncher launcher;
        LinkLauncher *previous = LinkLauncher::setInstance(&launcher);

        // A new carousel with a single banner, so the current banner is the one under test and no
        // position has to be set.
        HomeBannerCarouselState carousel;
        carousel.setBanners({banner(c.banner)});
        carousel.openCurrent();
        QCoreApplication::processEvents();

        // As in the other loop, the former launcher returns before the local one goes out of
        // scope.
        LinkLauncher::setInstance(previous);
        EXPECT_EQ(router().currentRouteName(), QString::fromLatin1(c.route));
        EXPECT_EQ(launcher.launched, c.launched);
        EXPECT_EQ(toasts(), c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
        EXPECT_EQ(clicks(), c.clicks);
        if (c.check && router().top()) c.check(*router().top());
    }
}

// The home's one link opener: what the service sends reaches the desktop
// only as a web, mail or phone link.
TEST_F(BannerActions, TheHomeLinkOpener)
{
    struct LinkCase {
        const char *link;
        const char *opened; // empty: refused with "Invalid link"
    };
    const LinkCase cases[] = {
        {"example.org/offer?x=1", "https://example.org/offer?x=1"},
        {"  https://t.me/zolvani  ", "https://t.me/zolvani"},
        {"http://example.org", "http://example.org"},
        {"mailto:help@zolvani.com", "mailto:help@zolvani.com"},
        {"MAILTO:help@zolvani.com", "mailto:help@zolvani.com"},
        {"tel:+911234567890", "tel:+911234567890"},
        {"mailto:", ""},
        {"tel:", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"whatsapp://send?phone=91123", ""},
        {"ftp://example.org/file", ""},
        {"https://", ""},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.link);
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        RecordingLauncher launcher;
        LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
        banner_actions::openExternalUrl(QString::fromLatin1(c.link));
        LinkLauncher::setInstance(previous);
        const QString opened = QString::fromLatin1(c.opened);
        // Launch and toast exclude each other: a link either reaches the launcher once, without a
        // message, or is refused with one message and no launch.
        EXPECT_EQ(launcher.launched, opened.isEmpty() ? QStringList() : QStringList{opened});
        EXPECT_EQ(toasts(), opened.isEmpty() ? QStringList{"Invalid link"} : QStringList());
    }
    // A refused link is logged without its query.
    QStringList lines;
    // This local hides the fixture member of the same name, which holds the event sink. The lambda
    // writes to lines by reference, so the log sink must be put back before the test ends.
    const auto previousSink = LoggingManager::setSink([&](LogLevel, const QString &line) { lines << line; });
    banner_actions::openExternalUrl(QStringLiteral("whatsapp://send?phone=91123&text=secret"));
    LoggingManager::setSink(previousSink);
    // filter() keeps the lines that contain the text, so the size of 1 asks for exactly one
    // refusal entry. On failure the whole log is printed.
    EXPECT_EQ(lines.filter("home link refused: whatsapp://send").size(), 1) << lines.join('\n').toStdString();
    // The scheme and host may be logged, but the word from the text parameter must not turn up in
    // any line.
    EXPECT_EQ(lines.filter("secret").size(), 0) << lines.join('\n').toStdString();
}

} // namespace banner_actions_test
