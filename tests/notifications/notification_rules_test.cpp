// What a notification's payload asks for and where its tap leads: the call
// to action, the buttons and categories, decoding, repeats, links, the call
// and the reports; the centre's record, its categories, action texts and
// stamps.
#include "../network/network_fixture.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "support/recording_launcher.h"
#include "utils/brand/brand_settings.h"
#include "utils/json/json_reader.h"
#include "utils/navigation/pages.h"
#include "utils/notifications/notification_cta.h"
#include "utils/notifications/notification_data.h"
#include "utils/notifications/notification_redirect_helper.h"
#include "utils/notifications/notification_time_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using fake_api::Reply;
using notifications::NotificationCta;

namespace {

// Runs the event loop while waiting, so that coroutines and replies can proceed; false after 10
// seconds.
bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

// Text that does not hold a JSON object gives an empty map and no error.
QVariantMap payload(const char *json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// The desktop's launcher replaced for the length of a test.
struct LauncherScope {
    RecordingLauncher launcher;
    // setInstance returns the launcher it replaces, which is kept for the destructor. The
    // recording launcher is declared above this line because members are built in that order.
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    ~LauncherScope() { LinkLauncher::setInstance(previous); }
};

// Taps recorded for analytics, for the length of a test.
struct ClickScope {
    QStringList routes;
    // The hooks are copied here, before the constructor's body changes one of them, so the
    // destructor puts back the whole set as it was.
    notifications::Hooks previous = notifications::hooks();
    // The lambda holds this object's address, so the scope must stay where it was made until it
    // ends.
    ClickScope() { notifications::hooks().notificationClicked = [this](const QString &route) { routes << route; }; }
    ~ClickScope() { notifications::hooks() = previous; }
};

} // namespace

TEST(NotificationCta, DerivedFromThePayload)
{
    // nullopt means that the payload offers no action. A link is taken first even when it is
    // blank; whether it can be opened is decided elsewhere. Tabs are trimmed and compared without
    // case, so " Free " works, while page names are exact, so "courses" does not. An unknown tab
    // falls back to the page's general action, and the live flag may be a boolean or text.
    struct Case {
        const char *json;
        std::optional<NotificationCta::Value> cta;
    } cases[] = {
        {R"({"external_link":"https://x.in","openPage":"Course"})", NotificationCta::link},
        {R"({"external_link":"  ","openPage":"Course"})", NotificationCta::link},
        {R"({"openPage":"Course"})", NotificationCta::course},
        {R"({"openPage":"Class","isLiveClass":"TRUE"})", NotificationCta::liveClass},
        {R"({"openPage":"Class","isLiveClass":true})", NotificationCta::liveClass},
        {R"({"openPage":"Class"})", NotificationCta::recordedClass},
        {R"({"openPage":"Courses"})", NotificationCta::coursesAll},
        {R"({"openPage":"Courses","tab":"other"})", NotificationCta::coursesAll},
        {R"({"openPage":"Courses","tab":"my"})", NotificationCta::coursesMy},
        {R"({"openPage":"Courses","tab":"new"})", NotificationCta::coursesNew},
        {R"({"openPage":"Courses","tab":"live"})", NotificationCta::coursesLive},
        {R"({"openPage":"Courses","tab":"recorded"})", NotificationCta::coursesRecorded},
        {R"({"openPage":"Courses","tab":" Free "})", NotificationCta::coursesFree},
        {R"({"openPage":"Practice"})", NotificationCta::practiceTests},
        {R"({"openPage":"TestSeries"})", NotificationCta::practiceTests},
        {R"({"openPage":"Practice","tab":"my"})", NotificationCta::practiceMy},
        {R"({"openPage":"Practice","tab":"pyq"})", NotificationCta::practicePyq},
        {R"({"openPage":"Practice","tab":"live"})", NotificationCta::practiceLive},
        {R"({"openPage":"Practice","tab":"ai"})", NotificationCta::practiceAi},
        {R"({"openPage":"Practice","tab":"ai-test"})", NotificationCta::practiceAi},
        {R"({"openPage":"Practice","tab":"quiz"})", NotificationCta::practiceQuiz},
        {R"({"openPage":"StudyPlan","study_plan":"sp-1"})", NotificationCta::studyPlan},
        {R"({"openPage":"StudyPlan","studyPlanId":7})", NotificationCta::studyPlan},
        {R"({"openPage":"StudyPlan","studyPlan":""})", NotificationCta::studyPlans},
        {R"({"openPage":"Library"})", NotificationCta::library},
        {R"({"openPage":"Blog"})", NotificationCta::blog},
        {R"({"openPage":"Channel"})", NotificationCta::channel},
        {R"({"openPage":"Test"})", NotificationCta::test},
        {R"({"openPage":"ChapterTests"})", NotificationCta::chapterTests},
        {R"({"openPage":"SectionalTests"})", NotificationCta::sectionalTests},
        {R"({"openPage":"TestJourneys"})", NotificationCta::testJourneys},
        {R"({"openPage":"TestJourney"})", NotificationCta::testJourneys},
        {R"({"openPage":"Festora"})", NotificationCta::festora},
        {R"({"openPage":"ReportedQuestions"})", NotificationCta::reportedQuestions},
        {R"({"openPage":"General"})", std::nullopt},
        {R"({"openPage":"ExternalLink"})", std::nullopt},
        {R"({"openPage":"courses"})", std::nullopt},
        {R"({"openPage":"Nowhere"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto cta = NotificationCta::from(payload(c.json));
        // Presence is compared first. The values are read only when both sides have one, since
        // reading an empty optional is undefined.
        EXPECT_EQ(cta.has_value(), c.cta.has_value()) << c.json;
        if (cta && c.cta) EXPECT_EQ(cta->value(), *c.cta) << c.json;
    }

    // Every value, its texts and its order.
    const QList<NotificationCta> all = NotificationCta::all();
    // The number and the first and last entries are fixed here. The category list further down is
    // built in this same order, two for each action.
    ASSERT_EQ(all.size(), 27);
    EXPECT_EQ(all.first().id(), QStringLiteral("link"));
    EXPECT_EQ(all.first().label(), QStringLiteral("Open Link"));
    EXPECT_EQ(all.last().id(), QStringLiteral("reported_questions"));
    EXPECT_EQ(all.last().label(), QStringLiteral("View Report"));
    EXPECT_EQ(NotificationCta(NotificationCta::liveClass).id(), QStringLiteral("live_class"));
    // The id is not always the name of the value: a recorded class is plain "class".
    EXPECT_EQ(NotificationCta(NotificationCta::recordedClass).id(), QStringLiteral("class"));
    EXPECT_EQ(NotificationCta(NotificationCta::testJourneys).label(), QStringLiteral("View My Journey"));
    // The category id is the action's id between "open_" and "_actions"; here the id is
    // "courses_free".
    EXPECT_EQ(NotificationCta(NotificationCta::coursesFree).categoryId(), QStringLiteral("open_courses_free_actions"));
    QSet<QString> ids;
    for (const NotificationCta &cta : all) ids.insert(cta.id());
    EXPECT_EQ(ids.size(), 27) << "ids name categories: no two alike";
}

TEST(NotificationCta, RequestedActionsButtonsAndCategories)
{
    // " Call,OPEN ,x" is split at the commas, trimmed and put in lower case. The unknown "x" is
    // dropped, which leaves call and open.
    const QVariantMap both = payload(R"({"actions":" Call,OPEN ,x","openPage":"Courses","tab":"Free"})");
    const QStringList requested = notifications::parseRequestedActions(both);
    EXPECT_EQ(requested, (QStringList{QStringLiteral("call"), QStringLiteral("open")}));
    // With both actions the category is "call_" in front of the page's own category, so it says
    // which buttons to show and what the second one opens.
    EXPECT_EQ(notifications::darwinCategoryFor(requested, both), QStringLiteral("call_open_courses_free_actions"));
    const auto buttons = notifications::buildAndroidActions(requested, both);
    // The open button takes its label from the page and tab, while the call button's label is
    // fixed.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0), (notifications::NotificationActionButton{QStringLiteral("notif_action_call"), QStringLiteral("Call")}));
    EXPECT_EQ(buttons.at(1), (notifications::NotificationActionButton{QStringLiteral("notif_action_open"),
                                                                       QStringLiteral("View Free Courses")}));

    // An asked-for "open" counts only if the payload leads to an action. "call,open,call" without
    // a page loses the repeat, keeps both in the request, yet ends with the call button alone. A
    // page without any requested action gets no buttons.
    struct Case {
        const char *json;
        QStringList requested;
        std::optional<QString> category;
        int buttons;
    } cases[] = {
        {R"({"actions":"open","openPage":"Blog"})", {"open"}, QStringLiteral("open_blog_actions"), 1},
        {R"({"actions":"call"})", {"call"}, QStringLiteral("call_actions"), 1},
        {R"({"actions":"call,open,call"})", {"call", "open"}, QStringLiteral("call_actions"), 1},
        {R"({"actions":"open","openPage":"General"})", {"open"}, std::nullopt, 0},
        {R"({"openPage":"Blog"})", {}, std::nullopt, 0},
        {R"({"actions":""})", {}, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const QVariantMap p = payload(c.json);
        const QStringList asked = notifications::parseRequestedActions(p);
        EXPECT_EQ(asked, c.requested) << c.json;
        EXPECT_EQ(notifications::darwinCategoryFor(asked, p), c.category) << c.json;
        EXPECT_EQ(notifications::buildAndroidActions(asked, p).size(), c.buttons) << c.json;
    }

    const QStringList categories = notifications::darwinNotificationCategories();
    // One category for call alone, then two for each of the 27 actions, with and without call: 55
    // in all.
    ASSERT_EQ(categories.size(), 1 + 2 * 27);
    EXPECT_EQ(categories.at(0), QStringLiteral("call_actions"));
    EXPECT_EQ(categories.at(1), QStringLiteral("open_link_actions"));
    EXPECT_EQ(categories.at(2), QStringLiteral("call_open_link_actions"));
    EXPECT_TRUE(notifications::isNotificationActionId(QStringLiteral("notif_action_open")));
    EXPECT_FALSE(notifications::isNotificationActionId(QStringLiteral("notif_action_share")));
}

TEST(NotificationPayload, Decoding)
{
    // Text that begins with "external_link:" is a link, and all that follows belongs to it,
    // further colons included, as in "tel:+91...". Other text has to be a JSON object; an array, a
    // bare string or broken JSON decodes to an empty map.
    struct Case {
        std::optional<QString> text;
        QVariantMap decoded;
    } cases[] = {
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral("external_link:tel:+911234567890"), {{"external_link", "tel:+911234567890"}}},
        {QStringLiteral("external_link:"), {{"external_link", ""}}},
        {QStringLiteral(R"({"openPage":"Blog","n":2})"), {{"openPage", "Blog"}, {"n", 2}}},
        {QStringLiteral("[1,2]"), {}},
        {QStringLiteral("\"text\""), {}},
        {QStringLiteral("not json"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notifications::decodeNotificationPayload(c.text), c.decoded) << c.text.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(NotificationPayload, RepeatsWithinTenSecondsAreIgnored)
{
    // The memory of handled responses is shared by the whole process. It is emptied before and
    // after, so the order of tests does not matter.
    notifications::forgetHandledResponses();
    // Time moves only when the test advances it, in milliseconds, so the limit can be tested to
    // the millisecond.
    ManualClock clock;
    // The two responses differ only in their action, and that is enough to keep them apart.
    const notifications::NotificationResponse tap{.id = 7, .actionId = std::nullopt, .payload = QStringLiteral("{}")};
    const notifications::NotificationResponse button{.id = 7, .actionId = QStringLiteral("notif_action_open"),
                                                     .payload = QStringLiteral("{}")};
    EXPECT_TRUE(notifications::markHandled(tap, clock));
    EXPECT_TRUE(notifications::markHandled(button, clock)) << "another action is another response";
    clock.advance(5000);
    EXPECT_FALSE(notifications::markHandled(tap, clock)) << "the second delivery";
    // This is 14 s after the first tap but only 9 s after the refused one at 5 s: a refused repeat
    // starts the ten seconds again. The same happens at 24 s, so the tap is accepted only at
    // 34.001 s.
    clock.advance(9000);
    EXPECT_FALSE(notifications::markHandled(tap, clock)) << "9 s after the second: still a repeat";
    clock.advance(10000);
    EXPECT_FALSE(notifications::markHandled(tap, clock)) << "exactly 10 s is a repeat";
    clock.advance(10001);
    EXPECT_TRUE(notifications::markHandled(tap, clock)) << "more than 10 s after the last";
    notifications::forgetHandledResponses();
}

TEST(NotificationPayload, LinkResolution)
{
    // Text without a scheme gets https in front, and spaces around it are trimmed. http, https,
    // mailto and tel are accepted, other schemes are not, and neither is an https address without
    // a host.
    struct Case {
        const char *link;
        std::optional<QString> uri;
    } cases[] = {
        {"zolvani.example/courses/ssc", QStringLiteral("https://zolvani.example/courses/ssc")},
        {"  https://example.com/a?b=1  ", QStringLiteral("https://example.com/a?b=1")},
        {"http://example.com", QStringLiteral("http://example.com")},
        {"mailto:help@example.com", QStringLiteral("mailto:help@example.com")},
        {"tel:+911234567890", QStringLiteral("tel:+911234567890")},
        {"https://", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"intent://scan/#Intent;scheme=zxing;end", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto uri = notifications::notificationLinkUri({{QStringLiteral("external_link"), QString::fromUtf8(c.link)}});
        // Turned into optional text first, so that a refused link and an accepted one can be
        // compared in one check.
        EXPECT_EQ(uri ? std::optional(uri->toString()) : std::nullopt, c.uri) << c.link;
    }
}

// Starts each test with a router that has no pages open, no page kept for later and no handled
// responses, then records what reaches the desktop's launcher, the analytics hook and the report
// endpoint.
class NotificationTapTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The router builds records only; no screen is shown here.
        for (const PageInfo *page : route_pages::all())
            ScreenRegistry::instance().registerScreen(page->name, QUrl(QStringLiteral("qrc:/blank.qml")));
        // The router, the kept page, the handled responses and the brand settings are shared by
        // the process, so what another test left in them would change where a tap leads.
        appRouter().resetForTest();
        pending_navigation::clear();
        notifications::forgetHandledResponses();
        // Without brand settings the support number can be made empty through the environment
        // alone, which the call test relies on.
        BrandUtils::applyBrandSettings({});
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // Detached while the host object still exists; it is a member and is destroyed only after
        // TearDown.
        ToastController::instance().detachHost(&toastHost);
        pending_navigation::clear();
        notifications::forgetHandledResponses();
        appRouter().resetForTest();
        // The blank screens registered above must not stay for tests that use the real ones.
        ScreenRegistry::instance().clear();
        NetworkTest::TearDown();
    }
    // The router as it is while the splash shows.
    static void onTheSplash() { ASSERT_TRUE(appRouter().start()); }
    // Counts the reports for the one id used in these tests. The path is the decoded one, with a
    // real space in it.
    int reports() const { return service.requestsTo(QStringLiteral("/api/notifications/n 1/track")).size(); }

    // As members, this and the click recorder are in place before SetUp runs and are undone after
    // TearDown has finished.
    LauncherScope launch;
    ClickScope clicks;
    QObject toastHost;
};

TEST_F(NotificationTapTest, ALinkWinsOverThePageAndLeavesByItsScheme)
{
    // For each payload: what the launcher got, what was recorded as the click, and which page was
    // kept. The first click records the link as it was written, without the added https. An
    // unusable link falls back to the page, and with no known page that is Course.
    struct Case {
        const char *payload;
        QStringList launched;
        QString route;
        std::optional<Pages> deferred;
    } cases[] = {
        {R"({"external_link":"example.com/offer","openPage":"Blog"})", {"https://example.com/offer"},
         "example.com/offer", std::nullopt},
        {R"({"external_link":"https://","openPage":"Blog"})", {}, "Blog", Pages::Blog},
        {R"({"external_link":"https://"})", {}, "Course", Pages::Course},
        {R"({"external_link":"file:///home/student/.ssh/id_rsa"})", {}, "Course", Pages::Course},
        {R"({"openPage":"blog"})", {}, "Course", Pages::Course},
    };
    // While the splash is up a page is kept instead of opened, which is why the cases look at
    // pending_navigation and not at the router.
    onTheSplash();
    for (const Case &c : cases) {
        // The three records last through the loop, so each case starts with them empty.
        launch.launcher.launched.clear();
        clicks.routes.clear();
        pending_navigation::clear();
        notifications::openNotificationTarget(payload(c.payload));
        EXPECT_EQ(launch.launcher.launched, c.launched) << c.payload;
        EXPECT_EQ(clicks.routes, QStringList{c.route}) << c.payload;
        EXPECT_EQ(pending_navigation::page(), c.deferred) << c.payload;
    }
    // A tel link from a payload text goes straight to the desktop's dialler.
    launch.launcher.launched.clear();
    // The second argument replaces the route recorded for analytics, so the click reads
    // "action_open" and not the link.
    notifications::openNotificationTarget(notifications::decodeNotificationPayload(QStringLiteral("external_link:tel:+911234567890")),
                                          QStringLiteral("action_open"));
    EXPECT_EQ(launch.launcher.launched, QStringList{QStringLiteral("tel:+911234567890")});
    EXPECT_EQ(clicks.routes.last(), QStringLiteral("action_open"));
}

TEST_F(NotificationTapTest, AnOwnLinkDuringTheSplashIsDropped)
{
    onTheSplash();
    // An address on the product's own site, which the program would open inside itself once it has
    // its main page.
    const QString own = Settings::productWebUrl() + QStringLiteral("/courses");
    const bool usable = notifications::openNotificationLink({{QStringLiteral("external_link"), own}});
    // True says that the link was usable, not that something was opened.
    EXPECT_TRUE(usable);
    EXPECT_TRUE(launch.launcher.launched.isEmpty()) << "neither opened nor handed to the browser";
    EXPECT_FALSE(pending_navigation::page().has_value()) << "and not kept for later";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("SplashRoute"));
}

TEST_F(NotificationTapTest, OnceTheShellIsUpLinksAndPagesOpenAtOnce)
{
    // With the main page in place of the splash, the router can take new pages at once.
    ASSERT_TRUE(appRouter().replaceAll({MainRouteNew()}));
    const QString own = Settings::productWebUrl();
    // An own link the program knows opens inside it; one it does not goes to the browser.
    EXPECT_TRUE(notifications::openNotificationLink({{QStringLiteral("external_link"), own + QStringLiteral("/blog")}}));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("UpdatesRoute"));
    EXPECT_TRUE(launch.launcher.launched.isEmpty());
    // The address is the program's own but has no page in it, so it leaves through the launcher
    // unchanged.
    EXPECT_TRUE(notifications::openNotificationLink({{QStringLiteral("external_link"), own + QStringLiteral("/debug")}}));
    EXPECT_EQ(launch.launcher.launched, QStringList{own + QStringLiteral("/debug")});
    // A page opens now, not later.
    notifications::openNotificationTarget(payload(R"({"openPage":"Festora"})"));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("FestoraHubRoute"));
    EXPECT_FALSE(pending_navigation::page().has_value());
    // Without a course id the course page opens nothing.
    const int depth = appRouter().depth();
    // No page in the payload means Course, and without an id that opens nothing. The click is
    // recorded all the same.
    notifications::openNotificationTarget(payload(R"({"title":"no page"})"));
    EXPECT_EQ(appRouter().depth(), depth);
    EXPECT_EQ(clicks.routes.last(), QStringLiteral("Course"));
}

TEST_F(NotificationTapTest, APageIsKeptWhileTheSplashShowsAndATapIsHandledOnce)
{
    onTheSplash();
    // The space in the id makes the encoding of the report's path visible.
    const notifications::NotificationResponse tap{
        .id = 3, .actionId = std::nullopt,
        .payload = QStringLiteral(R"({"openPage":"Festora","notificationId":"n 1"})")};
    notifications::onNotificationResponse(tap);
    EXPECT_EQ(pending_navigation::page(), Pages::Festora);
    // The whole payload is kept with the page, not only the page's name, so the page can be opened
    // later with its data.
    EXPECT_EQ(pending_navigation::data().value(QStringLiteral("notificationId")), QStringLiteral("n 1"));
    ASSERT_TRUE(waitUntil([&] { return reports() == 1; }));
    const auto report = service.requestsTo(QStringLiteral("/api/notifications/n 1/track")).first();
    EXPECT_EQ(report.method, QStringLiteral("POST"));
    EXPECT_EQ(report.rawPath, QStringLiteral("/api/notifications/n%201/track")) << "the id is one encoded path segment";
    // An open is reported with the event alone; a click adds the action, as the call test shows.
    EXPECT_EQ(report.json(), (QJsonObject{{"event", "open"}}));

    // Emptied first: if the second tap were handled, the page would be set again and the next
    // check would see it.
    pending_navigation::clear();
    notifications::onNotificationResponse(tap);
    EXPECT_FALSE(pending_navigation::page().has_value()) << "the same tap again at once is ignored";
    // One entry after two deliveries, so the repeat was not recorded either.
    EXPECT_EQ(clicks.routes, QStringList{QStringLiteral("Festora")});
}

TEST_F(NotificationTapTest, TheCallActionDialsTheNumberOrSaysSupportIsOff)
{
    service.on(QStringLiteral("POST"), QStringLiteral("/api/notifications/*"), Reply::json(ok()));
    notifications::handleNotificationAction(QStringLiteral("notif_action_call"),
                                            payload(R"({"call_number":" +91 98765 43210 ","notificationId":"n 1"})"));
    // The dialling and the report are separate results and may come in either order, so both are
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return !launch.launcher.launched.isEmpty() && reports() == 1; }));
    // Spaces around the number are trimmed, while those inside it stay.
    EXPECT_EQ(launch.launcher.launched, QStringList{QStringLiteral("tel:+91 98765 43210")});
    EXPECT_EQ(clicks.routes, QStringList{QStringLiteral("action_call")});
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/notifications/n 1/track")).first().json(),
              (QJsonObject{{"event", "click"}, {"action", "call"}}));

    // No number anywhere: only the toast, and the click is still reported.
    test_env::EnvOverrides noSupport;
    noSupport.set("ZOLVANI_SUPPORT_PHONE_NUMBER", "");
    // Settings keep the values they have read, so a changed environment counts only after a
    // reload.
    Settings::reload();
    // The rest of the test means something only without a fallback number, so this is a fatal
    // check.
    ASSERT_TRUE(BrandUtils::supportPhoneNumber().isEmpty());
    launch.launcher.launched.clear();
    clicks.routes.clear();
    notifications::handleNotificationAction(QStringLiteral("notif_action_call"), payload(R"({"notificationId":"n 1"})"));
    // The service's record goes on from the first half, so the second report makes two.
    ASSERT_TRUE(waitUntil([&] { return reports() == 2; }));
    EXPECT_TRUE(launch.launcher.launched.isEmpty());
    // The two records part here: without a number no click goes to analytics, although the service
    // gets its report.
    EXPECT_TRUE(clicks.routes.isEmpty());
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().message, QStringLiteral("Call support is not active right now."));
    // The order matters: the reload has to read the restored environment, or the empty number
    // would stay for later tests.
    noSupport.restore();
    Settings::reload();
}

TEST_F(NotificationTapTest, ReportsNeedAnIdAndASignedInStudent)
{
    service.on(QStringLiteral("POST"), QStringLiteral("/api/notifications/*"), Reply::json(ok()));
    // Neither a blank id nor a missing one sends anything. That is proved by the total at the end,
    // which counts any path under the prefix.
    test_env::wait(notifications::trackNotificationOpen(payload(R"({"notificationId":"  "})")));
    test_env::wait(notifications::trackNotificationOpen(payload(R"({})")));

    test_env::wait(notifications::trackNotificationOpen(payload(R"({"notification_id":"n-2"})")));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/notifications/n-2/track")).size(), 1) << "the second key";
    // A refused report is swallowed.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/notifications/n-3/track"), Reply::status(500));
    // A failing report must end normally: nothing is thrown into the wait, and it is not tried
    // again.
    test_env::wait(notifications::trackNotificationClick(payload(R"({"notificationId":"n-3"})"), QStringLiteral("call")));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/notifications/n-3/track")).size(), 1);

    // The answers are still in place, so after this only the missing session can keep the report
    // from being sent.
    test_env::wait(UserDataHelper::getInstance().logOutUser());
    test_env::wait(notifications::trackNotificationOpen(payload(R"({"notificationId":"n-4"})")));
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/notifications/n-4/track")).isEmpty()) << "signed out";
    int total = 0;
    for (const auto &request : service.requests()) total += request.path.startsWith(QLatin1String("/api/notifications/"));
    // The reports for n-2 and n-3 are the two; the blank, the missing and the signed-out ones add
    // none.
    EXPECT_EQ(total, 2);
}

TEST(NotificationData, StrictReaderAndAliases)
{
    const auto read = [](const char *json) { return NotificationData::fromJson(QJsonDocument::fromJson(json).object()); };
    // One payload that uses the other names and shapes of its fields. The empty redirectCourseId
    // gives way to courseId, the study plan is an object whose practice_batch_id is taken before
    // its id, and the tab is trimmed and put in lower case.
    const NotificationData full = read(R"({"id":"n1","title":"T","message":" m ","image":"","isRead":false,
        "sentAt":"2024-01-05T18:45:00.000Z","openPage":"Course","redirectCourseId":"","courseId":"c-9",
        "courseName":"Batch","classId":"k","className":"K","classLink":"l","isLiveClass":true,"isChatClass":true,
        "isClassMarkedAsComplete":true,"externalLink":"x","redirectStudyPlanId":{"practice_batch_id":" pb-1 ","id":"z"},
        "redirectTab":"  FREE "})");
    EXPECT_EQ(full.id, QStringLiteral("n1"));
    EXPECT_EQ(full.redirectCourseId, QStringLiteral("c-9")) << "an empty first key falls back";
    EXPECT_EQ(full.redirectCourseTitle, QStringLiteral("Batch"));
    EXPECT_EQ(full.openPage, Pages::Course);
    // Compared in UTC, so the result does not depend on the time zone of the machine.
    EXPECT_EQ(full.sentAt->toUTC(), QDateTime(QDate(2024, 1, 5), QTime(18, 45), Qt::UTC));
    EXPECT_EQ(full.studyPlanId, QStringLiteral("pb-1"));
    EXPECT_EQ(full.tab, QStringLiteral("free"));
    EXPECT_TRUE(full.isLiveClass && full.isChatClass && full.isClassMarkedAsComplete);
    EXPECT_TRUE(full.unread());

    // Fields that are missing stay without a value instead of getting a default, and so does a
    // page whose name is in the wrong case. A study plan given as a number is read as text.
    const NotificationData bare = read(R"({"openPage":"courses","studyPlan":12,"tab":"My"})");
    EXPECT_FALSE(bare.id || bare.sentAt || bare.isRead || bare.openPage);
    EXPECT_EQ(bare.studyPlanId, QStringLiteral("12"));
    EXPECT_EQ(bare.tab, QStringLiteral("my"));
    EXPECT_TRUE(bare.unread()) << "no flag counts as unread";
    // A blank id inside the object counts as no study plan.
    EXPECT_EQ(read(R"({"studyPlanId":{"id":" "}})").studyPlanId, std::nullopt);

    // One unreadable notification fails the whole list.
    for (const char *bad : {R"({"data":[{"id":"a"},{"id":5}]})", R"({"data":[{"sentAt":"yesterday"}]})",
                            R"({"data":[{"isRead":"true"}]})", R"({"data":[{"title":["x"]}]})", R"({"data":{"id":"a"}})"})
        EXPECT_THROW(GetNotificationListResponse::fromJson(QJsonDocument::fromJson(bad).object()), json::JsonTypeError) << bad;
    const auto list = GetNotificationListResponse::fromJson(QJsonDocument::fromJson(R"({"state":200,"data":[{"id":"a"}]})").object());
    EXPECT_EQ(list.state, 200);
    EXPECT_EQ(list.data.size(), 1);
    // An object without a state does not throw; it reads as 0, which the centre does not take for
    // a good answer.
    EXPECT_EQ(GetNotificationListResponse::fromJson({}).state, 0);
}

TEST(NotificationData, CategoriesAndActionTexts)
{
    const auto read = [](const char *json) { return NotificationData::fromJson(QJsonDocument::fromJson(json).object()); };
    // The action text and the ability to redirect go together except in the first case: a live
    // class without a course keeps its text but leads nowhere, so the centre shows its details. A
    // blank id counts as none. The live flag decides the category before the page does, and a page
    // without a category of its own, such as Test, is a NOTICE.
    struct Case {
        const char *json;
        const char *category;
        std::optional<QString> action;
        bool redirects;
    } cases[] = {
        {R"({"openPage":"Course","isLiveClass":true})", "LIVE CLASS", QStringLiteral("Join Live Class"), false},
        {R"({"openPage":"Course","redirectCourseId":" c1 "})", "BATCH", QStringLiteral("View Batch"), true},
        {R"({"openPage":"Course","redirectCourseId":"  "})", "BATCH", std::nullopt, false},
        {R"({"openPage":"Class","classId":"k1"})", "CLASS", QStringLiteral("Watch Class"), true},
        {R"({"openPage":"Class"})", "CLASS", std::nullopt, false},
        {R"({"openPage":"ExternalLink","externalLink":"https://x.in"})", "LINK", QStringLiteral("Open Link"), true},
        {R"({"openPage":"ExternalLink"})", "LINK", std::nullopt, false},
        // A link that would be refused offers no button that does nothing.
        {R"j({"openPage":"ExternalLink","externalLink":"javascript:alert(1)"})j", "LINK", std::nullopt, false},
        {R"({"openPage":"ExternalLink","externalLink":"file:///etc/passwd"})", "LINK", std::nullopt, false},
        {R"({"openPage":"ExternalLink","externalLink":"https://"})", "LINK", std::nullopt, false},
        {R"({"openPage":"ExternalLink","externalLink":"mailto:help@zolvani.example"})", "LINK", QStringLiteral("Open Link"), true},
        {R"({"openPage":"ExternalLink","externalLink":"zolvani.example/offer"})", "LINK", QStringLiteral("Open Link"), true},
        {R"({"openPage":"Channel"})", "COMMUNITY", QStringLiteral("Open Discussion"), true},
        {R"({"openPage":"Courses","tab":"free"})", "COURSES", QStringLiteral("View Free Courses"), true},
        {R"({"openPage":"Courses"})", "COURSES", QStringLiteral("View Courses"), true},
        {R"({"openPage":"Practice","redirectTab":"pyq"})", "PRACTICE", QStringLiteral("View PYQs"), true},
        {R"({"openPage":"Practice"})", "PRACTICE", QStringLiteral("View Test Series"), true},
        {R"({"openPage":"StudyPlan"})", "STUDY PLAN", QStringLiteral("View Study Plans"), true},
        {R"({"openPage":"StudyPlan","studyPlan":"sp"})", "STUDY PLAN", QStringLiteral("View Study Plan"), true},
        {R"({"openPage":"Library"})", "LIBRARY", QStringLiteral("Open Library"), true},
        {R"({"openPage":"Blog"})", "UPDATE", QStringLiteral("View Updates"), true},
        {R"({"openPage":"Festora"})", "FESTORA", QStringLiteral("View Festora"), true},
        {R"({"openPage":"Test"})", "NOTICE", std::nullopt, false},
        {R"({"openPage":"courses"})", "NOTICE", std::nullopt, false},
        {R"({})", "NOTICE", std::nullopt, false},
    };
    for (const Case &c : cases) {
        const NotificationData n = read(c.json);
        EXPECT_EQ(NotificationCategoryHelper::getCategory(n).label, QString::fromLatin1(c.category)) << c.json;
        EXPECT_EQ(NotificationRedirectHelper::getActionLabel(n), c.action) << c.json;
        EXPECT_EQ(NotificationRedirectHelper::canRedirect(n), c.redirects) << c.json;
    }
    // The live flag alone is enough for the class colour; no page is needed.
    EXPECT_EQ(NotificationCategoryHelper::getCategory(read(R"({"isLiveClass":true})")).accent, QColor("#EB231E"));
    EXPECT_EQ(NotificationCategoryHelper::getCategory(read(R"({"openPage":"Festora"})")).accent, QColor("#EA9100"));
}

TEST(NotificationTime, RelativeAndIndiaStamps)
{
    // A fixed time passed to each call, so the results do not change with the day the test runs.
    const QDateTime now(QDate(2024, 3, 20), QTime(12, 0), Qt::UTC);
    // The cases sit at the edges of each step. Units are cut, not rounded: 3599 seconds are still
    // "59 mins ago", and 23 hours 59 minutes 59 seconds are "23 hrs ago". A negative age is a time
    // in the future, as a clock that runs ahead would give, and reads "Just now".
    struct Case {
        qint64 secondsAgo;
        QString text;
    } cases[] = {
        {0, "Just now"},
        {59, "Just now"},
        {-3600, "Just now"},
        {60, "1 min ago"},
        {59 * 60 + 59, "59 mins ago"},
        {61 * 60, "1 hr ago"},
        {2 * 3600, "2 hrs ago"},
        {23 * 3600 + 3599, "23 hrs ago"},
        {30 * 3600, "Yesterday"},
        {2 * 86400, "2 days ago"},
        {6 * 86400 + 86399, "6 days ago"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationTimeHelper::formatRelativeTime(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
    const QDateTime eightDays = now.addDays(-8);
    // From here on a date is shown, in the machine's own time zone. The expected text is worked
    // out the same way, so the check holds in any zone, and the month is English whatever the
    // system's language.
    EXPECT_EQ(NotificationTimeHelper::formatRelativeTime(eightDays, now),
              QLocale(QLocale::English).toString(eightDays.toLocalTime(), QStringLiteral("dd MMM")));
    EXPECT_EQ(NotificationTimeHelper::formatRelativeTime(std::nullopt, now), QString());

    // Text with a Z or an offset keeps it when parsed. Without one, Qt takes the time as local,
    // and formatToIST has to read the same clock figures as UTC.
    const auto iso = [](const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); };
    // India is 5 hours 30 minutes ahead of UTC: 18:45 becomes 00:15 on the next day, so the date
    // changes too and midnight is written as 12.
    EXPECT_EQ(NotificationTimeHelper::formatToIST(iso("2024-01-05T18:45:00Z")), QStringLiteral("06 Jan 2024, 12:15 AM"));
    EXPECT_EQ(NotificationTimeHelper::formatToIST(iso("2024-01-05T18:45:00")), QStringLiteral("06 Jan 2024, 12:15 AM"))
        << "without the marker: the service's UTC wall clock";
    // Seconds are dropped and not rounded up, so 59.9 seconds leave the minute at 15.
    EXPECT_EQ(NotificationTimeHelper::formatToIST(iso("2024-01-05T18:45:59.900")), QStringLiteral("06 Jan 2024, 12:15 AM"));
    // This time already has India's offset, so nothing is added to it.
    EXPECT_EQ(NotificationTimeHelper::formatToIST(iso("2024-06-30T07:00:00+05:30")), QStringLiteral("30 Jun 2024, 07:00 AM"));
    EXPECT_EQ(NotificationTimeHelper::formatToIST(iso("2024-06-30T08:29:00Z")), QStringLiteral("30 Jun 2024, 01:59 PM"));
    EXPECT_EQ(NotificationTimeHelper::formatToIST(std::nullopt), QString());
}
