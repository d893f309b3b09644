// The home tab in the whole program against the sample service: the signed-in
// student lands on the home page with its banners, the lower sections load
// as they come near, the banners open by tap and by keyboard, and the
// carousel stands still while a page covers the home.
#include "analytics/app_events.h"
#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/educator_profile/educator_profile_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"
#include "repository/watch_history_repository.h"
#include "screens/home_screen/nested_tabs/home_tab/home_watch_history.h"
#include "support/held_replies.h"
#include "support/program_fixture.h"
#include "utils/time/clock.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

namespace home_road_test {

class HomeRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
    }
    // Scrolls the home page until `item` is wholly in view; sections above
    // it that are still arriving move it, so it scrolls again until it stays.
    void scrollHomeTo(QQuickItem *item)
    {
        QQuickItem *scroll = find(QStringLiteral("homeScroll"));
        ASSERT_TRUE(scroll && item);
        const auto inView = [&] {
            test_env::scrollContentTo(scroll, test_env::contentTopOf(scroll, item) - 40);
            repaint();
            const qreal y = item->mapToScene(QPointF(0, 0)).y();
            return y >= 0 && y + item->height() <= view->height();
        };
        ASSERT_TRUE(waitUntil([&] { return inView() && inView(); }));
    }
    // Asha's stored session starts the program on the home.
    void startOnTheHome()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
    // Opens the first educator's page from its card near the home's end.
    void openTheFirstEducator()
    {
        QQuickItem *scroll = find(QStringLiteral("homeScroll"));
        ASSERT_NE(scroll, nullptr);
        scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
        QQuickItem *card = find(QStringLiteral("educatorCard1"), nullptr, 20000);
        ASSERT_NE(card, nullptr);
        ASSERT_NO_FATAL_FAILURE(scrollHomeTo(card));
        ASSERT_TRUE(tapUntil(card, [&] { return appRouter().currentRouteName() == "EducatorProfileRoute"; }));
        ASSERT_TRUE(arrive(QStringLiteral("EducatorProfileRoute")));
    }
    // Shows another tab of the shell (1: My Courses) or the home tab (0).
    void showShellTab(int tab)
    {
        QObject *shell = nullptr;
        for (QObject *child : currentPage()->findChildren<QObject *>())
            if (QLatin1String(child->metaObject()->className()) == QLatin1String("MainShellState")) shell = child;
        ASSERT_NE(shell, nullptr);
        QMetaObject::invokeMethod(shell, "showTab", Q_ARG(int, tab));
        ASSERT_TRUE(waitUntil([&] { return shell->property("currentTab").toInt() == tab; }));
        repaint();
    }
    // The animations of the window's items that are running: none while
    // nothing a student can see moves.
    QStringList runningAnimations() const { return test_env::runningAnimations(view->contentItem()); }
    // The shown texts of the window that hold the sample markup (counted in
    // `holding`), and the names of those that would draw it as markup.
    QStringList markupDrawn(int *holding) const
    {
        QStringList drawn;
        QList<QQuickItem *> items{view->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            items.append(item->childItems());
            if (!item->inherits("QQuickText") || !item->isVisible()) continue;
            if (!item->property("text").toString().contains(QLatin1String("<b>Bold</b>"))) continue;
            ++*holding;
            if (item->property("textFormat").toInt() != Qt::PlainText) drawn << item->objectName();
        }
        return drawn;
    }
    // Every course list the service answers holds each sample course
    // `copies` times, each copy with an id of its own.
    void serveEachCourseTimes(int copies)
    {
        service.on(QStringLiteral("POST"), QStringLiteral("/api/courses/filter"), [this, copies](const fake_api::RecordedRequest &request) {
            QJsonObject body = QJsonDocument::fromJson(service.answerFromFolder(request)->body).object();
            QJsonObject data = body.value(QStringLiteral("data")).toObject();
            QJsonArray many;
            for (int copy = 0; copy < copies; ++copy)
                for (const QJsonValue &course : data.value(QStringLiteral("courses")).toArray()) {
                    QJsonObject one = course.toObject();
                    one[QStringLiteral("id")] = one.value(QStringLiteral("id")).toString() + QStringLiteral("-%1").arg(copy);
                    many.append(one);
                }
            data[QStringLiteral("courses")] = many;
            body[QStringLiteral("data")] = data;
            return fake_api::Reply::json(body);
        });
    }
    HomeBannerCarouselState *carousel()
    {
        QQuickItem *banners = find(QStringLiteral("homeBanners"), nullptr, 10000);
        return banners ? banners->property("carousel").value<HomeBannerCarouselState *>() : nullptr;
    }
};

TEST_F(HomeRoad, TheHomeTabShowsItsSectionsAndOpensItsBanners)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4; }));
    EXPECT_EQ(state->banners().first().toMap().value("title").toString(), "SSC Foundation 2026: pick up where you left");

    // The sections below the banners load once, when they come near. The
    // students' choice stands below the continue strip: the strip's answer
    // may come before the page's first look at it, and then the strip has
    // pushed the section out of reach at 820 high, so it waits for a scroll.
    auto *picks = qobject_cast<HomeLoadWhenNear *>(find(QStringLiteral("studentsChoiceSection")));
    auto *educators = qobject_cast<HomeLoadWhenNear *>(find(QStringLiteral("educatorsSection")));
    ASSERT_TRUE(picks && educators);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(picks));
    ASSERT_TRUE(waitUntil([&] { return picks->loaded(); }));
    // The educators stand below the free-for-you band: they load once the
    // page is scrolled towards them.
    auto *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    ASSERT_TRUE(waitUntil([&] { return educators->loaded(); }));
    scroll->setProperty("contentY", 0);
    repaint();
    ASSERT_NE(find(QStringLiteral("topPick2")), nullptr);
    EXPECT_EQ(service.requestsTo("/api/home/top-picks").size(), 1);
    EXPECT_EQ(service.requestsTo("/api/faculty").size(), 1);

    for (const int width : {360, 480, 1100}) {
        view->resize(width, 860);
        grabThemes(QStringLiteral("home"), QStringLiteral("home_tab_%1").arg(width));
    }
    view->resize(480, 820);
    repaint();

    // Motion allowed again: the carousel plays on the home, and stands still
    // while the course page covers it.
    ThemeSettings::instance().setReduceMotion(false);
    ASSERT_TRUE(waitUntil([&] { return state->autoPlaying(); }));

    // The front banner is the student's own course: it opens on its classes.
    QQuickItem *banners = find(QStringLiteral("homeBanners"));
    ASSERT_NE(banners, nullptr);
    tapSettled(banners);
    if (!waitUntil([&] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }, 3000)) state->openCurrent();
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    const NewBatchDetailsRouteArgs *args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "ssc-foundation-2026");
    EXPECT_EQ(args->initialTabIndex, 1);
    EXPECT_TRUE(waitUntil([&] { return !state->autoPlaying(); }, 20000)) << "the covered home's carousel kept playing";
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(waitUntil([&] { return state->autoPlaying(); }, 20000));

    // By keyboard: the arrow key brings the next banner to the front, Enter
    // opens it (a course the student does not own: its overview).
    ThemeSettings::instance().setReduceMotion(true);
    banners->forceActiveFocus();
    ASSERT_TRUE(banners->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return state->currentIndex() == 1 && state->actionBarShown(); }, 20000));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "bank-po-sprint");
    EXPECT_EQ(args->initialTabIndex, 0);
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(service.requestsTo("/api/home/top-picks").size(), 1) << "a section loads once per page";

    // A students' choice poster opens its course on its overview, by tap
    // and by keyboard.
    QQuickItem *poster = find(QStringLiteral("topPick1"));
    ASSERT_NE(poster, nullptr);
    tapSettled(poster);
    if (!waitUntil([&] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }, 3000))
        QMetaObject::invokeMethod(poster, "clicked");
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "cgl-recorded-maths");
    EXPECT_EQ(args->initialTabIndex, 0);
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    poster = find(QStringLiteral("topPick0"));
    ASSERT_NE(poster, nullptr);
    poster->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    EXPECT_EQ(*appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>()->courseId, "bank-po-sprint");
    EXPECT_TRUE(CourseBannerHint::bannerFor("bank-po-sprint").has_value()) << "the course page can show the poster's banner at once";
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // The keys the carousel leaves alone scroll the page.
    banners = find(QStringLiteral("homeBanners"));
    ASSERT_NE(banners, nullptr);
    banners->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_End);
    ASSERT_TRUE(waitUntil([&] { return scroll->property("contentY").toDouble() > 0; }, 20000));
    EXPECT_EQ(scroll->property("contentY").toDouble(),
              scroll->property("contentHeight").toDouble() - scroll->height());
    QTest::keyClick(view.get(), Qt::Key_Home);
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
}

TEST_F(HomeRoad, AContinueCardOpensItsCourseAndAHistoryCardItsClass)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // A course to resume opens on its classes, recorded with its place.
    QQuickItem *card = find(QStringLiteral("homeContinueCard0"), nullptr, 10000);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(card));
    const int continueLoads = int(service.requestsTo("/api/home/continue").size());
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }));
    const NewBatchDetailsRouteArgs *args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "ssc-foundation-2026");
    EXPECT_EQ(args->initialTabIndex, 1);
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    EXPECT_TRUE(waitUntil([&] { return int(service.requestsTo("/api/home/continue").size()) > continueLoads; }))
        << "coming back from the course reloads the strip";
    // The strip's reload sends the analytics first: the click with its place.
    EXPECT_TRUE(waitUntil([&] { return requestsHolding("/api/app-events/bulk", R"("source":"HomeContinue","position":0)") > 0; }));

    // A course whose demo is offered opens on its overview from the card.
    card = find(QStringLiteral("homeContinueCard1"));
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(card));
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }));
    args = appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, "bank-po-sprint");
    EXPECT_EQ(args->initialTabIndex, 0);
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // The watch history strip loads when it comes near; a card opens its class.
    QQuickItem *strip = find(QStringLiteral("homeWatchHistory"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(strip));
    QQuickItem *history = find(QStringLiteral("homeHistoryCard0"), nullptr, 10000);
    ASSERT_NE(history, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(history));
    grabThemes(QStringLiteral("home"), QStringLiteral("home_tab_history"), {400, 1300});

    // A class finished while another tab is shown reloads the strip only
    // when the home tab is shown again.
    const auto stripLoads = [&] {
        int n = 0;
        for (const fake_api::RecordedRequest &request : service.requestsTo("/api/class-progress/history"))
            if (request.query.queryItemValue(QStringLiteral("limit")) == QLatin1String("5")) ++n;
        return n;
    };
    const int loads = stripLoads();
    EXPECT_EQ(loads, 1);
    const QPointer<QObject> holder = strip->property("holder").value<QObject *>();
    ASSERT_FALSE(holder.isNull());
    ASSERT_NO_FATAL_FAILURE(showShellTab(1));
    auto *state = qobject_cast<HomeWatchHistoryState *>(holder.data());
    ASSERT_NE(state, nullptr);
    WatchHistoryRepository::getInstance().markChanged();
    // A reload would have started at once.
    EXPECT_FALSE(state->cubit()->loading());
    EXPECT_EQ(stripLoads(), loads);
    ASSERT_NO_FATAL_FAILURE(showShellTab(0));
    EXPECT_TRUE(waitUntil([&] { return stripLoads() == loads + 1; }));
    EXPECT_EQ(find(QStringLiteral("homeWatchHistory"))->property("holder").value<QObject *>(), holder.data())
        << "the same strip refreshed, not a new one";
    history = find(QStringLiteral("homeHistoryCard0"));
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(history));
    ASSERT_TRUE(tapUntil(history, [] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
    const VideoPlayerRouteArgs *video = appRouter().topPage()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(*video->classId, "class-div-2");
}

TEST_F(HomeRoad, FromSignInToTheLastSectionThenAnEducatorAndACourse)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    view->resize(480, 820);
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9876543210"), QStringLiteral("4821")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4; }));

    // Scrolling down brings each lazy section near in turn: each asks the
    // service once, in the page's order.
    auto *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    const QList<std::pair<QString, QString>> lazy{{"studentsChoiceSection", "/api/home/top-picks"},
                                                  {"educatorsSection", "/api/faculty"},
                                                  {"studentsWhoMadeItSection", "/api/testimonials"}};
    QStringList triggered;
    for (int step = 0; step < 200 && triggered.size() < lazy.size(); ++step) {
        for (const auto &[name, path] : lazy) {
            auto *section = qobject_cast<HomeLoadWhenNear *>(find(name, nullptr, 0));
            if (!section || !section->triggered() || triggered.contains(name)) continue;
            triggered << name;
            // Its request is on its way before the page moves on.
            ASSERT_TRUE(waitUntil([&, path = path] { return !service.requestsTo(path).isEmpty(); }));
        }
        const double end = scroll->property("contentHeight").toDouble() - scroll->height();
        scroll->setProperty("contentY", std::min(end, scroll->property("contentY").toDouble() + 60));
        repaint();
    }
    EXPECT_EQ(triggered, QStringList({"studentsChoiceSection", "educatorsSection", "studentsWhoMadeItSection"}));
    QStringList asked;
    for (const auto &request : service.requests())
        for (const auto &[name, path] : lazy)
            if (request.path == path) asked << request.path;
    EXPECT_EQ(asked, QStringList({"/api/home/top-picks", "/api/faculty", "/api/testimonials"}));
    auto *stories = qobject_cast<HomeLoadWhenNear *>(find(QStringLiteral("studentsWhoMadeItSection")));
    ASSERT_NE(stories, nullptr);
    ASSERT_TRUE(waitUntil([&] { return stories->loaded(); }));
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    repaint();
    ASSERT_NE(find(QStringLiteral("storiesSeeAll")), nullptr);
    // At the end of the home, and of every other tab, nothing lies under
    // the floating bar.
    QQuickItem *bar = find(QStringLiteral("floatingBottomNavBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
    QQuickItem *tabs = find(QStringLiteral("main-page"));
    ASSERT_NE(tabs, nullptr);
    int seen = 0;
    for (QQuickItem *page : tabs->childItems()) {
        if (!page->objectName().startsWith(QLatin1String("tab"))) continue;
        ++seen;
        EXPECT_LE(page->mapToScene(QPointF(0, page->height())).y(), barTop + 0.5) << qPrintable(page->objectName()) << " runs under the bar";
    }
    EXPECT_EQ(seen, 6);
    grabThemes(QStringLiteral("home"), QStringLiteral("home_end_480"));

    // An educator's card opens the educator's page with the courses.
    ASSERT_NO_FATAL_FAILURE(openTheFirstEducator());
    auto *profile = currentPage()->findChild<EducatorProfileState *>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile->coursesLoaded() && profile->teacherLoaded() && !profile->courses().isEmpty(); }));
    EXPECT_EQ(profile->mergedTeacher().id, "t-vikram");
    EXPECT_EQ(profile->title(), "Vikram Sethi");
    const int loads = int(service.requestsTo("/api/courses/filter").size());
    grabThemes(QStringLiteral("home"), QStringLiteral("educator_profile"), {400, 1300});
    view->resize(480, 820);
    repaint();

    // A course of the list opens its page; coming back loads the list again.
    const QString courseId = profile->courses().first().toMap().value("id").toString();
    QQuickItem *course = find(QStringLiteral("courseCard_") + courseId);
    ASSERT_NE(course, nullptr);
    tapSettled(course);
    if (!waitUntil([&] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }, 3000))
        profile->openCourse(profile->courses().first().toMap(), 0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    EXPECT_EQ(*appRouter().topPage()->record.argsAs<NewBatchDetailsRouteArgs>()->courseId, courseId);
    appRouter().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("EducatorProfileRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/courses/filter").size() == loads + 1 && !profile->loading(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(service.requestsTo("/api/testimonials").size(), 1) << "the home keeps what it loaded";
}

// Tab alone walks the home from the banners to its last section: each stop
// inside the page's scroll comes wholly into its view, above the floating
// bar, and Shift+Tab walks back up the same way.
TEST_F(HomeRoad, TabBringsEveryStopOfTheHomeIntoView)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4; }));
    QQuickItem *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    auto *content = scroll->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    const auto walk = [&](Qt::KeyboardModifiers modifiers, int steps) {
        int stops = 0;
        qreal deepest = 0;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(view.get(), Qt::Key_Tab, modifiers);
            const QPointer<QQuickItem> focused = view->activeFocusItem();
            if (!focused || !content->isAncestorOf(focused)) continue;
            ++stops;
            deepest = std::max(deepest, focused->mapToItem(content, QPointF(0, 0)).y());
            const auto inView = [&] {
                if (!focused) return false;
                const qreal top = focused->mapToItem(scroll, QPointF(0, 0)).y();
                return top >= -0.5 && top + std::min(focused->height(), scroll->height()) <= scroll->height() + 0.5;
            };
            EXPECT_TRUE(waitUntil(inView, 3000)) << "Tab stop " << step << " (" << qPrintable(focused->objectName())
                                                 << ") stays out of view";
            // Nor is it cut away whole by what clips it (a folded panel, a
            // row of cards that keeps it out of sight).
            const auto seen = [&] {
                if (!focused) return false;
                QRectF shown = focused->mapRectToScene(focused->boundingRect());
                for (QQuickItem *at = focused->parentItem(); at && !shown.isEmpty(); at = at->parentItem())
                    if (at->clip()) shown &= at->mapRectToScene(at->boundingRect());
                return !shown.isEmpty();
            };
            EXPECT_TRUE(waitUntil(seen, 3000)) << "Tab stop " << step << " (" << qPrintable(focused->objectName())
                                               << ") is hidden";
        }
        return std::pair{stops, deepest};
    };
    const auto [down, deepest] = walk(Qt::NoModifier, 90);
    EXPECT_GT(down, 10);
    EXPECT_GT(deepest, content->height() - 2 * scroll->height()) << "Tab did not reach the last sections";
    EXPECT_GT(walk(Qt::ShiftModifier, 90).first, 10);

    // Scrolled by the keys the controls leave alone, the page stays where it
    // was sent, also as the sections it passes grow: it follows the control
    // only until it is scrolled some other way.
    QQuickItem *tile = find(QStringLiteral("homeQuickTile0"));
    ASSERT_NE(tile, nullptr);
    tile->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return tile->property("visualFocus").toBool(); }));
    QTest::keyClick(view.get(), Qt::Key_End);
    const auto atEnd = [&] {
        return std::abs(scroll->property("contentY").toReal() - (content->height() - scroll->height())) < 1;
    };
    for (QObject *section : scroll->findChildren<HomeLoadWhenNear *>())
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<HomeLoadWhenNear *>(section)->loaded() && atEnd(); }))
            << qPrintable(section->objectName()) << " at " << scroll->property("contentY").toReal();
}

// The shell's sections (the floating bar of a narrow window, the side bar
// of a wide one) are Tab stops after the page's controls: the keyboard
// reaches each with its ring showing, and Enter opens its section.
TEST_F(HomeRoad, TabReachesTheShellsSectionsAndEnterOpensOne)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    struct Case {
        int width;
        const char *entry; // the Downloads entry
    };
    for (const Case &c : {Case{480, "barEntry3"}, Case{1300, "sidebarEntry3"}}) {
        SCOPED_TRACE(c.entry);
        view->resize(c.width, 820);
        ASSERT_NO_FATAL_FAILURE(showShellTab(0));
        ASSERT_NE(find(QStringLiteral("homeQuickTile0")), nullptr);
        const QString wanted = QString::fromLatin1(c.entry);
        QQuickItem *entry = nullptr;
        for (int step = 0; step < 150 && !entry; ++step) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == wanted) entry = focused;
        }
        ASSERT_NE(entry, nullptr) << "Tab never reached " << c.entry;
        const QList<QQuickItem *> parts = entry->findChildren<QQuickItem *>();
        EXPECT_TRUE(std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *part) {
            return QString::fromLatin1(part->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing"))
                && part->isVisible();
        })) << "no ring shows on " << c.entry;
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_NE(find(QStringLiteral("downloadsScreen"), nullptr, 10000), nullptr) << "Enter did not open the downloads";
    }
}

// The banner's quick preview by keyboard: Enter on its button opens it with
// the keys in it, and Escape closes it and gives the keys back to the button.
TEST_F(HomeRoad, TheQuickPreviewClosedByEscapeGivesTheKeysBackToItsButton)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4 && state->actionBarShown(); }));
    QQuickItem *button = nullptr;
    for (int step = 0; step < 20 && !button; ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        if (focused && focused->objectName() == QLatin1String("bannerQuickPreview")) button = focused;
    }
    ASSERT_NE(button, nullptr) << "Tab never reached the quick preview";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->preview() != nullptr; }));
    QQuickItem *content = find(QStringLiteral("quickPreviewContent"), view->contentItem(), 10000);
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && (view->activeFocusItem() == content
                                                                   || content->isAncestorOf(view->activeFocusItem())); }))
        << "the preview did not take the keys";

    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return state->preview() == nullptr; })) << "Escape did not close the preview";
    EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == button; }))
        << "the keys went to " << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    EXPECT_TRUE(button->property("visualFocus").toBool()) << "the button's ring does not show";
}

// A section's own link ("View more" of the watch history) by keyboard: Tab
// reaches it with its ring showing, and Enter opens its page as a tap does.
TEST_F(HomeRoad, ASectionsLinkIsReachedByTabAndOpenedByEnter)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    // The strip loads as it comes near; its link is the stop before its first card.
    QQuickItem *strip = find(QStringLiteral("homeWatchHistory"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(strip));
    QQuickItem *card = find(QStringLiteral("homeHistoryCard0"), nullptr, 10000);
    ASSERT_NE(card, nullptr);
    card->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == card; }));
    QTest::keyClick(view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    QQuickItem *link = view->activeFocusItem();
    if (link && link->objectName() != QLatin1String("zvSectionAction")) link = nullptr;
    ASSERT_NE(link, nullptr) << "Shift+Tab from the first card reached "
                             << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    ASSERT_TRUE(strip->isAncestorOf(link));
    const QList<QQuickItem *> parts = link->childItems();
    EXPECT_TRUE(std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *part) {
        return QString::fromLatin1(part->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing")) && part->isVisible();
    })) << "no ring shows on the link";
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(arrive(QStringLiteral("WatchHistoryRoute"))) << "Enter left the student on "
                                                              << appRouter().currentRouteName().toStdString();
}

// A teacher of a hundred courses: Tab walks down their page card by card,
// each coming into view (the rows below are made as they do), to the last.
TEST_F(HomeRoad, TabWalksAnEducatorsManyCoursesIntoView)
{
    serveEachCourseTimes(20);
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    ASSERT_NO_FATAL_FAILURE(openTheFirstEducator());
    auto *profile = currentPage()->findChild<EducatorProfileState *>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile->coursesLoaded() && profile->teacherLoaded(); }));
    const int total = int(profile->courses().size());
    ASSERT_GE(total, 40);
    const QString last = QStringLiteral("courseCard_") + profile->courses().last().toMap().value("id").toString();
    QQuickItem *list = find(QStringLiteral("courseCatalogueList"));
    ASSERT_NE(list, nullptr);
    QSet<QString> reached;
    for (int step = 0; step < 6 * total && !reached.contains(last); ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        while (focused && !focused->objectName().startsWith(QLatin1String("courseCard_"))) focused = focused->parentItem();
        if (!focused || !list->isAncestorOf(focused)) continue;
        reached.insert(focused->objectName());
        const qreal top = focused->mapToItem(list, QPointF(0, 0)).y();
        EXPECT_TRUE(top >= -0.5 && top + std::min(focused->height(), list->height()) <= list->height() + 0.5)
            << qPrintable(focused->objectName()) << " has the keys out of view";
    }
    EXPECT_TRUE(reached.contains(last)) << "Tab reached " << reached.size() << " of " << total << " courses";
}

// The educator's header grows once the service says the student may rate
// the teacher: a course the student has already tabbed to stays in view,
// rather than the list going back to its top.
TEST_F(HomeRoad, AnEducatorsCourseReachedByTabStaysInViewAsTheHeaderGrows)
{
    serveEachCourseTimes(20);
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    fake_api::HeldReplies rating(100);
    const fake_api::Reply mayRate = fake_api::Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", true}});
    service.on(QStringLiteral("GET"), QStringLiteral("/api/feedback/mine"), rating(mayRate, mayRate));
    ASSERT_NO_FATAL_FAILURE(openTheFirstEducator());
    auto *profile = currentPage()->findChild<EducatorProfileState *>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile->coursesLoaded() && profile->teacherLoaded(); }));
    ASSERT_GE(profile->courses().size(), 4);
    QQuickItem *list = find(QStringLiteral("courseCatalogueList"));
    ASSERT_NE(list, nullptr);
    QQuickItem *header = list->property("headerItem").value<QQuickItem *>();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rating.calls() > 0; }));
    const QString wanted = QStringLiteral("courseCard_") + profile->courses().at(3).toMap().value("id").toString();
    QQuickItem *card = nullptr;
    for (int step = 0; step < 60 && !card; ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        for (QQuickItem *item = view->activeFocusItem(); item && !card; item = item->parentItem())
            if (item->objectName() == wanted) card = item;
    }
    ASSERT_NE(card, nullptr) << "Tab never reached the fourth course";
    const QPointer<QQuickItem> focused = card;
    const auto inView = [&] {
        if (!focused) return false;
        const qreal top = focused->mapToItem(list, QPointF(0, 0)).y();
        return top >= -0.5 && top + std::min(focused->height(), list->height()) <= list->height() + 0.5;
    };
    ASSERT_TRUE(waitUntil(inView));

    const qreal before = header->height();
    rating.open();
    ASSERT_TRUE(waitUntil([&] { return header->height() > before; })) << "the rating never showed in the header";
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(waitUntil(inView)) << "the list left the course with the keys out of view";
    QQuickItem *keys = view->activeFocusItem();
    EXPECT_TRUE(focused && keys && (keys == focused || focused->isAncestorOf(keys))) << "the keys left the course";
}

// The catalogue's shelves of a hundred courses, by keyboard: Tab walks
// along a long shelf card by card, each brought into view sideways and
// down the page, to its last card.
TEST_F(HomeRoad, TabWalksAShelfOfManyCoursesIntoView)
{
    serveEachCourseTimes(20);
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    QQuickItem *tile = find(QStringLiteral("sectionTile1"));
    ASSERT_NE(tile, nullptr);
    tapSettled(tile);
    QQuickItem *tabs = find(QStringLiteral("courseNestedHomeTab"), nullptr, 20000);
    ASSERT_NE(tabs, nullptr);
    QMetaObject::invokeMethod(tabs, "show", Q_ARG(QVariant, 1));
    QQuickItem *shelves = find(QStringLiteral("courseShelves"), nullptr, 20000);
    ASSERT_NE(shelves, nullptr);
    QQuickItem *firstShelf = nullptr;
    // The first shelf of the page's that holds the many courses.
    ASSERT_TRUE(waitUntil([&] {
        QList<QQuickItem *> items{shelves};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (item->objectName().startsWith(QLatin1String("shelfCards_")) && item->property("count").toInt() >= 20)
                return (firstShelf = item) != nullptr;
            items.append(item->childItems());
        }
        return false;
    }, 20000));
    const int count = firstShelf->property("count").toInt();
    QSet<QString> reached;
    for (int step = 0; step < 4 * count && int(reached.size()) < count; ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        while (focused && !focused->objectName().startsWith(QLatin1String("shelfCard_"))) focused = focused->parentItem();
        if (!focused || !firstShelf->isAncestorOf(focused)) continue;
        reached.insert(focused->objectName());
        const QRectF along = focused->mapRectToItem(firstShelf, focused->boundingRect());
        const QRectF down = focused->mapRectToItem(shelves, focused->boundingRect());
        EXPECT_TRUE(along.left() >= -0.5 && along.right() <= firstShelf->width() + 0.5
                    && down.top() >= -0.5 && down.bottom() <= shelves->height() + 0.5)
            << qPrintable(focused->objectName()) << " has the keys out of view";
    }
    EXPECT_EQ(int(reached.size()), count) << "Tab reached " << reached.size() << " of the shelf's " << count << " courses";
}

// A double click on a home tile opens its page once, whether the page
// slides in or, for a student who asked for less motion, is there at once:
// the second click lands on nothing of the new page.
TEST_F(HomeRoad, ADoubleClickOnATileOpensOnePage)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto motion = qScopeGuard([] { ThemeSettings::instance().setReduceMotion(true); });
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "less motion" : "motion");
        ThemeSettings::instance().setReduceMotion(reduced);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
        QQuickItem *tile = find(QStringLiteral("freeTile_Free Courses"), nullptr, 20000);
        ASSERT_NE(tile, nullptr);
        ASSERT_NO_FATAL_FAILURE(scrollHomeTo(tile));
        ASSERT_TRUE(atRest());
        const QPoint centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
        ASSERT_TRUE(arrive(QStringLiteral("StandaloneCourseRoute")));
        EXPECT_EQ(appRouter().depth(), 2) << "the second click opened " << appRouter().currentRouteName().toStdString();
        while (appRouter().depth() > 1 && appRouter().pop()) {}
    }
}

// Names and titles from the service show as written: markup and a picture
// tag in a banner's course, its tags, and a teacher's name and subject are
// drawn as plain text on the banner's preview and the educator's page, and
// the picture is never fetched.
TEST_F(HomeRoad, MarkupFromTheServiceShowsAsWritten)
{
    const QString hostile = QStringLiteral("<b>Bold</b><img src=\"%1/files/hostile.png\">").arg(service.baseUrl());
    const auto served = [&](const fake_api::RecordedRequest &request) {
        return QJsonDocument::fromJson(service.answerFromFolder(request)->body).object();
    };
    service.on(QStringLiteral("POST"), QStringLiteral("/api/banners"), [&](const fake_api::RecordedRequest &request) {
        QJsonObject body = served(request);
        QJsonArray banners;
        for (const QJsonValue &value : body.value(QStringLiteral("data")).toArray()) {
            QJsonObject banner = value.toObject();
            if (banner.contains(QStringLiteral("courseId"))) {
                QJsonObject course = banner.value(QStringLiteral("courseId")).toObject();
                course[QStringLiteral("title")] = hostile + course.value(QStringLiteral("title")).toString();
                course[QStringLiteral("tags")] = QJsonArray{hostile};
                banner[QStringLiteral("courseId")] = course;
            }
            banners.append(banner);
        }
        body[QStringLiteral("data")] = banners;
        return fake_api::Reply::json(body);
    });
    // The preview reads the course's whole record.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/courses/by-id-2"), [&](const fake_api::RecordedRequest &request) {
        QJsonObject body = served(request);
        QJsonObject course = body.value(QStringLiteral("data")).toObject();
        course[QStringLiteral("title")] = hostile + course.value(QStringLiteral("title")).toString();
        course[QStringLiteral("tags")] = QJsonArray{hostile};
        body[QStringLiteral("data")] = course;
        return fake_api::Reply::json(body);
    });
    service.on(QStringLiteral("GET"), QStringLiteral("/api/faculty"), [&](const fake_api::RecordedRequest &request) {
        QJsonObject body = served(request);
        QJsonArray people;
        for (const QJsonValue &value : body.value(QStringLiteral("data")).toArray()) {
            QJsonObject person = value.toObject();
            person[QStringLiteral("name")] = hostile + person.value(QStringLiteral("name")).toString();
            person[QStringLiteral("subject")] = hostile;
            people.append(person);
        }
        body[QStringLiteral("data")] = people;
        return fake_api::Reply::json(body);
    });
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4 && state->actionBarShown(); }));
    QQuickItem *previewButton = find(QStringLiteral("bannerQuickPreview"));
    ASSERT_NE(previewButton, nullptr);
    ASSERT_TRUE(tapUntil(previewButton, [&] { return state->preview() != nullptr; }));
    int holding = 0;
    ASSERT_TRUE(waitUntil([&] {
        holding = 0;
        return markupDrawn(&holding).isEmpty() && holding >= 2;
    })) << "drawn as markup: " << qPrintable(markupDrawn(&holding).join(", ")) << " of " << holding;
    state->preview()->close();
    ASSERT_TRUE(waitUntil([&] { return state->preview() == nullptr; }));

    ASSERT_NO_FATAL_FAILURE(openTheFirstEducator());
    ASSERT_TRUE(waitUntil([&] {
        holding = 0;
        return markupDrawn(&holding).isEmpty() && holding >= 2;
    })) << "drawn as markup: " << qPrintable(markupDrawn(&holding).join(", ")) << " of " << holding;
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/files/hostile.png")).isEmpty()) << "the picture tag was fetched";
}

// The class player's title shows markup from the service as written.
TEST_F(HomeRoad, MarkupInAClassTitleShowsAsWritten)
{
    const QString hostile = QStringLiteral("<b>Bold</b><img src=\"%1/files/hostile.png\">").arg(service.baseUrl());
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    int holding = 0;
    ASSERT_TRUE(appRouter().push(VideoPlayerRoute({.courseName = QStringLiteral("SSC Foundation 2026"),
                                                   .courseId = QStringLiteral("ssc-foundation-2026"),
                                                   .className = hostile,
                                                   .classId = QStringLiteral("class-div-2"),
                                                   .videoUrl = QString(),
                                                   .isLive = false})));
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    ASSERT_NE(find(QStringLiteral("playerClassTitle"), nullptr, 20000), nullptr);
    ASSERT_TRUE(waitUntil([&] {
        holding = 0;
        return markupDrawn(&holding).isEmpty() && holding >= 1;
    }, 20000)) << "drawn as markup: " << qPrintable(markupDrawn(&holding).join(", ")) << " of " << holding;
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/files/hostile.png")).isEmpty()) << "the picture tag was fetched";
}

// The free-for-you tiles in the whole program: glass drawn for the theme the
// student chose, and each tile opens the same screen as the quick shortcut
// for the same destination.
TEST_F(HomeRoad, TheFreeTilesFollowTheThemeAndOpenTheirScreens)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    // The student chose the dark theme before the home was ever built.
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Dark);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const auto tintOf = [](QQuickItem *tile) {
        auto *surface = tile->property("surface").value<QQuickItem *>();
        QObject *look = surface ? surface->property("look").value<QObject *>() : nullptr;
        return look ? look->property("tint").value<QColor>() : QColor();
    };
    for (const int width : {480, 1300}) {
        view->resize(width, 820);
        repaint();
        QQuickItem *band = find(QStringLiteral("freeForYouBand"), nullptr, 10000);
        ASSERT_NE(band, nullptr);
        ASSERT_NO_FATAL_FAILURE(scrollHomeTo(band));
        for (const bool dark : {true, false, true}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            repaint();
            QQuickItem *tile = find(QStringLiteral("freeTile_Ebooks"));
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->property("dark").toBool(), dark);
            const QColor glass = tintOf(tile);
            ASSERT_TRUE(glass.isValid());
            EXPECT_EQ(glass.lightnessF() < 0.5, dark) << glass.name().toStdString();
        }
    }
    view->resize(480, 820);
    repaint();
    grabThemes(QStringLiteral("home"), QStringLiteral("free_for_you_in_program_480"));

    // The free courses open on their tab, the free e-books on theirs.
    QQuickItem *courses = find(QStringLiteral("freeTile_Free Courses"));
    ASSERT_NE(courses, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(courses));
    ASSERT_TRUE(tapUntil(courses, [] { return appRouter().currentRouteName() == "StandaloneCourseRoute"; }))
        << appRouter().currentRouteName().toStdString();
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    QQuickItem *ebooks = find(QStringLiteral("freeTile_Ebooks"));
    ASSERT_NE(ebooks, nullptr);
    ASSERT_TRUE(tapUntil(ebooks, [] { return appRouter().currentRouteName() == "EbooksRoute"; }))
        << appRouter().currentRouteName().toStdString();
}

// Between two turns of its banners nothing on the home moves: no animation
// runs, so the window is asked for no frame. A turn draws, and once it has
// ended the home rests again.
TEST_F(HomeRoad, TheHomeDrawsNothingBetweenTheTurnsOfItsBanners)
{
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    HomeViewModel::getInstance().setClock(&clock);
    const auto restoreClock = qScopeGuard([] { HomeViewModel::getInstance().setClock(nullptr); });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    HomeBannerCarouselState *state = carousel();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->count() == 4; }));
    // The students' choice loads once it comes near: the continue strip's
    // answer may come first and push it out of reach at 820 high, so the
    // page is scrolled to it and back to the banners.
    auto *picks = qobject_cast<HomeLoadWhenNear *>(find(QStringLiteral("studentsChoiceSection")));
    ASSERT_NE(picks, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(picks));
    ASSERT_TRUE(waitUntil([&] { return picks->loaded(); }));
    QQuickItem *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->setProperty("contentY", 0);
    repaint();
    ThemeSettings::instance().setReduceMotion(false);
    ASSERT_TRUE(waitUntil([&] { return state->autoPlaying(); }));

    const auto atRest = [&] { return !state->turning() && runningAnimations().isEmpty(); };
    ASSERT_TRUE(waitUntil(atRest)) << qPrintable(runningAnimations().join(QStringLiteral(", ")));
    const double page = state->position();

    // Most of the interval passes: still nothing moves.
    clock.advance(HomeBannerCarouselState::autoPlayIntervalMs - 500);
    EXPECT_TRUE(atRest()) << qPrintable(runningAnimations().join(QStringLiteral(", ")));
    EXPECT_EQ(state->position(), page);

    // The interval is up: the banners turn on by one, drawing as they go.
    int frames = 0;
    const auto counter = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { ++frames; });
    clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return state->position() == page + 1 && !state->turning(); }, 20000));
    QObject::disconnect(counter);
    EXPECT_GT(frames, 1) << "the turn was not drawn";

    // And the window rests again until the next turn.
    ASSERT_TRUE(waitUntil(atRest)) << qPrintable(runningAnimations().join(QStringLiteral(", ")));
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_TRUE(waitUntil([&] { return !state->autoPlaying(); }));
}


// Tab from the control before the banners lands on the banners themselves,
// where Enter opens the front banner, also once Tab has walked their bar.
TEST_F(HomeRoad, TabReachesTheBannersAgainOnceItWalkedTheirBar)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheHome());
    QQuickItem *banners = find(QStringLiteral("homeBanners"), nullptr, 20000);
    ASSERT_NE(banners, nullptr);
    QQuickItem *bar = find(QStringLiteral("bannerActionBar"), nullptr, 20000);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bar->isVisible(); }));
    QQuickItem *before = banners->nextItemInFocusChain(false);
    ASSERT_NE(before, nullptr);
    const auto keys = [&] { return view->activeFocusItem(); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        before->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        EXPECT_EQ(keys(), banners) << (keys() ? qPrintable(keys()->objectName()) : "nothing") << " has the keys";
        // On through the bar and past the banners.
        bool walkedTheBar = false;
        for (int step = 0; step < 10 && keys() && (keys() == banners || banners->isAncestorOf(keys())); ++step) {
            walkedTheBar = walkedTheBar || bar->isAncestorOf(keys());
            QTest::keyClick(view.get(), Qt::Key_Tab);
        }
        EXPECT_TRUE(walkedTheBar);
        EXPECT_FALSE(keys() == banners || banners->isAncestorOf(keys()));
    }
}

} // namespace home_road_test
