// The road a student takes, in the whole program against the loopback
// service's sample data: the tests section of home, a package's test list
// with its search, filter and tags, a start through the zone gate, the
// instructions with their declaration, the classic test screen, the submit
// and the quiet refresh of the list on return. Each step's requests are read
// from the service; every screen is grabbed light and dark under
// build/…/grabs/test_catalogue.
#include "support/web_engine_setup.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "screens/test_catalogue/instructions/general_instructions_state.h"
#include "screens/test_catalogue/series_list/test_series_list_state.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/navigation/pages.h"
#include "support/asked_so_far.h"
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/search_clear.h"
#include "support/test_paths.h"
#include "view_model/test_ranking_screen_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSemaphore>
#include <QTest>


namespace catalogue_road_test {

const QString listPath = QStringLiteral("/api/series/package/test-series");
const QString tabsPath = QStringLiteral("/api/packages/package-tabs/pkg-ssc-cgl");
const QString analyticsPath = QStringLiteral("/api/packages/user-package-analytics");
const QString zonesPath = QStringLiteral("/api/packages/pkg-ssc-cgl/zones");

class CatalogueRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        UserDataHelper::getInstance().saveUserZones({});
    }
    void TearDown() override
    {
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }

    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const
    {
        return find(name, view->contentItem(), timeoutMs);
    }
    int requests(const QString &path) const { return int(service.requestsTo(path).size()); }
    bool waitRequests(const QString &path, int count, int timeoutMs = 8000) const
    {
        return waitUntil([&] { return requests(path) >= count; }, timeoutMs);
    }
    TestSeriesListState *listState() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<TestSeriesListState *>(QStringLiteral("seriesListState")) : nullptr;
    }
    // A package of 200 tests, served by the list's start and limit.
    void serveLongPackage()
    {
        service.on("POST", listPath, [](const fake_api::RecordedRequest &request) {
            const QJsonObject body = request.json();
            const int start = body.value("start").toInt();
            QJsonArray series;
            for (int i = start; i < std::min(200, start + body.value("limit").toInt()); ++i)
                series.append(QJsonObject{{"id", QStringLiteral("long-%1").arg(i)},
                                          {"series_name", QStringLiteral("Mock %1").arg(i + 1)},
                                          {"totalQuestion", 100}, {"marks", 200}, {"series_time", 60}});
            return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"series", series}}}});
        });
    }
    // The list once the page has shown what it opened with: every answer it
    // asked for has come (the header grows with the analytics, tags and
    // zones, and holds the list at its top until the student scrolls) and a
    // frame has laid the rows and the header out. A scroll aimed at the end
    // before that aims at a list still being laid out.
    QQuickItem *settledList()
    {
        QQuickItem *listView = find(QStringLiteral("seriesList"));
        const bool settled = listView && waitRequests(analyticsPath, 1) && waitRequests(zonesPath, 1)
                             && fake_api::askedSoFar(service) && nextFrame();
        return settled ? listView : nullptr;
    }
    // The first row at the top of the list's window, by the row cards' places.
    static QString topRowOf(QQuickItem *listView)
    {
        QQuickItem *best = nullptr;
        double bestY = 1e9;
        const QPointF top = listView->mapToScene(QPointF(0, 0));
        // The list's lines are items of its content, not its object children.
        QList<QQuickItem *> pending{listView};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            pending << item->childItems();
            if (!item->objectName().startsWith(QLatin1String("testRow")) || !item->isVisible()) continue;
            bool numbered = false;
            item->objectName().mid(7).toInt(&numbered);
            if (!numbered) continue;
            const double y = item->mapToScene(QPointF(0, 0)).y();
            if (y >= top.y() - 1 && y < bestY) {
                bestY = y;
                best = item;
            }
        }
        return best ? best->objectName() : QString();
    }
    // Opens the sample package's list from the tests section of home.
    void openPackageList(int rows = 7)
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_NO_FATAL_FAILURE(openSection(2));
        // The hub's package list has arrived.
        ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/packages/user/test-series")).size() >= 1; }));
        QQuickItem *package = find(QStringLiteral("testPackage_pkg-ssc-cgl"), nullptr, 10000);
        grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("01_tests_section"));
        ASSERT_NE(package, nullptr) << "asked: " << [&] {
            QStringList paths;
            for (const auto &request : service.requests()) paths << request.path;
            return paths.join(QLatin1Char(' ')).toStdString();
        }();
        // The packages stand below the hub's other sections: scroll them into the window.
        if (QQuickItem *flick = find(QStringLiteral("zvTestsHubFlick"))) {
            const QPointF inFlick = package->mapToItem(flick, QPointF(0, 0));
            flick->setProperty("contentY", std::max(flick->property("originY").toDouble(), flick->property("contentY").toDouble() + inFlick.y() - 100));
        }
        ASSERT_TRUE(tapUntil(package, [] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }));
        ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
        ASSERT_TRUE(waitUntil([&] { return listState() && listState()->rows().size() == rows; }))
            << (listState() ? listState()->rows().size() : -1) << " rows, " << requests(listPath) << " asked";
        // The page came at once: its list lays its lines out in the next frame.
        ASSERT_TRUE(nextFrame());
    }
};

TEST_F(CatalogueRoad, TheListAsksTheServiceForEachAction)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    TestSeriesListState *list = listState();
    // Opening: the tabs, then the list; the analytics and a fresh zones load.
    EXPECT_EQ(requests(tabsPath), 1);
    EXPECT_EQ(requests(listPath), 1);
    ASSERT_TRUE(waitRequests(analyticsPath, 1));
    ASSERT_TRUE(waitRequests(zonesPath, 1));
    EXPECT_EQ(service.requestsTo(listPath).first().body,
              R"({"start":0,"limit":20,"user_id":"64f1c2a9e3b7d81f2a6c9e01","packageId":"pkg-ssc-cgl"})");
    EXPECT_EQ(list->chipTags(), (QVariantList{"All", "Full Mock", "Sectional", "Live"}));
    EXPECT_EQ(list->progress().value("attempted").toInt(), 2);
    EXPECT_EQ(list->progress().value("total").toInt(), 7);
    EXPECT_NE(list->suggested(), QVariant()) << "the free test is suggested";
    ASSERT_NE(find(QStringLiteral("testRow0")), nullptr);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("02_series_list"));

    // A tag chip narrows the list on the service.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("tagChip_Sectional")),
                         [&] { return requestsHolding(listPath, R"("customTag":"Sectional")") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !list->loading(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("tagChip_All")), [&] { return requests(listPath) >= 3; }));

    // The search waits for the typing to stop: one request for the whole word.
    QQuickItem *search = find(QStringLiteral("seriesSearchField"));
    ASSERT_NE(search, nullptr);
    type(search, QStringLiteral("Mock 0"));
    ASSERT_TRUE(waitUntil([&] { return requestsHolding(listPath, R"("search":"Mock 0")") == 1; }));
    EXPECT_EQ(requestsHolding(listPath, R"("search")"), 1);
    ASSERT_TRUE(waitUntil([&] { return !list->loading(); }));
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("03_search"));
    // Clearing it brings the whole list back at once.
    const int beforeClear = requests(listPath);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("seriesSearchClear")), [&] { return requests(listPath) >= beforeClear + 1; }));
    EXPECT_FALSE(service.requestsTo(listPath).last().body.contains("search"));
    // The button hides with the text: the keys are back in the field, for the next word.
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(search->hasActiveFocus()) << "the keyboard is on "
        << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");

    // The attempt filter.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("attemptFilterButton")),
                         [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("attemptFilter2")); }));
    QQuickItem *attempted = anywhere(QStringLiteral("attemptFilter2"));
    ASSERT_NE(attempted, nullptr);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("04_filter_menu"));
    click(attempted);
    ASSERT_TRUE(waitUntil([&] { return requestsHolding(listPath, R"("is_attempted":true)") == 1; }));
    EXPECT_EQ(list->filter(), TestSeriesListState::attempted);
}

// A package of 200 tests, read as a student reads it: opening asks for one
// page, each approach to the end for one more, and the rows the student was
// reading stay where they were while pages arrive and after a quiet refresh.
TEST_F(CatalogueRoad, ALongListPagesOnceForEachApproachToTheEndAndKeepsItsPlace)
{
    serveLongPackage();
    ASSERT_NO_FATAL_FAILURE(openPackageList(20));
    // Whatever else arrives (analytics, zones), no further page is asked
    // for without a scroll.
    QQuickItem *listView = settledList();
    ASSERT_NE(listView, nullptr);
    const auto number = [&](const char *name) { return listView->property(name).toDouble(); };
    const auto scrollTo = [&](double y) { listView->setProperty("contentY", y); };
    TestSeriesListState *list = listState();
    EXPECT_EQ(requests(listPath), 1);

    const auto topRow = [&] { return topRowOf(listView); };
    for (int page = 2; page <= 10; ++page) {
        SCOPED_TRACE(page);
        // Scroll to just above the end, where the next page is asked for.
        scrollTo(number("contentHeight") + number("originY") - listView->height() - 100);
        ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 20 * page && !list->loadingMore(); }));
        const QString reading = topRow();
        const double at = number("contentY");
        ASSERT_TRUE(nextFrame()); // the list has looked at where it is scrolled to
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(requests(listPath), page) << "one request per approach to the end";
        EXPECT_EQ(service.requestsTo(listPath).last().json().value("start").toInt(), 20 * (page - 1));
        EXPECT_DOUBLE_EQ(number("contentY"), at) << "the page arrived below the rows being read";
        EXPECT_EQ(topRow(), reading);
        if (page == 5) {
            EXPECT_GE(reading.mid(7).toInt(), 70) << "the student reads around row 80: " << reading.toStdString();
            grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("02b_long_list_row_80"));
        }
    }
    // A last full page lets the list ask once more; the empty answer ends it.
    EXPECT_TRUE(list->hasMore());
    scrollTo(number("contentHeight") + number("originY") - listView->height() - 100);
    ASSERT_TRUE(waitRequests(listPath, 11));
    ASSERT_TRUE(waitUntil([&] { return !list->hasMore() && !list->loadingMore(); }));
    EXPECT_EQ(list->rows().size(), 200);
    // A quiet refresh (coming back from a test) keeps the place too.
    scrollTo(number("contentY") - 2000);
    const QString reading = topRow();
    const double at = number("contentY");
    const int before = requests(listPath);
    // A page opened over the list and closed again: the list hears it
    // through its own page's lifecycle.
    ASSERT_TRUE(appRouter().push(WatchHistoryRoute()));
    ASSERT_TRUE(waitUntil([] { return appRouter().currentRouteName() == QLatin1String("WatchHistoryRoute"); }));
    ASSERT_TRUE(appRouter().pop());
    ASSERT_TRUE(waitRequests(listPath, before + 2)); // 200 in requests of 100
    ASSERT_TRUE(waitUntil([&] { return !list->loading(); }));
    ASSERT_TRUE(nextFrame()); // the list has looked at where it is scrolled to
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(list->rows().size(), 200);
    EXPECT_DOUBLE_EQ(number("contentY"), at);
    EXPECT_EQ(topRow(), reading);
}

// A further page that fails, or that brings nothing new while the service
// still says there is more, is asked for once: the view settling at the end
// (its footer changing height) is no new approach. A failed page is asked
// again from the footer's retry, or by scrolling away from the end and back.
// The window widened from one column to four and back while the student
// reads row 150: the rows they read stay at the top of the list.
TEST_F(CatalogueRoad, ALongListKeepsItsPlaceWhenItsColumnsChange)
{
    serveLongPackage();
    ASSERT_NO_FATAL_FAILURE(openPackageList(20));
    QQuickItem *listView = settledList();
    ASSERT_NE(listView, nullptr);
    TestSeriesListState *list = listState();
    const auto number = [&](const char *name) { return listView->property(name).toDouble(); };
    while (list->rows().size() < 200) {
        const qsizetype had = list->rows().size();
        listView->setProperty("contentY", number("contentHeight") + number("originY") - listView->height() - 100);
        ASSERT_TRUE(waitUntil([&] { return list->rows().size() > had && !list->loadingMore(); }));
    }
    // As a wheel or a drag would: the list no longer holds its header in view.
    listView->setProperty("scrolledByUser", true);
    ASSERT_TRUE(QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, 150), Q_ARG(int, 0)));
    ASSERT_TRUE(waitUntil([&] { return topRowOf(listView) == QLatin1String("testRow150"); }))
        << topRowOf(listView).toStdString();
    const auto readingAround = [&](int from, int to) {
        return waitUntil([&] {
            const QString top = topRowOf(listView);
            const int row = top.mid(7).toInt();
            return !top.isEmpty() && row >= from && row <= to;
        }, 3000);
    };
    view->resize(2300, 820);
    ASSERT_TRUE(waitUntil([&] { return QQmlProperty::read(find(QStringLiteral("testSeriesListScreen")), "columns").toInt() == 4; }));
    EXPECT_TRUE(readingAround(148, 151)) << "four columns: " << topRowOf(listView).toStdString();
    view->resize(480, 820);
    ASSERT_TRUE(waitUntil([&] { return QQmlProperty::read(find(QStringLiteral("testSeriesListScreen")), "columns").toInt() == 1; }));
    EXPECT_TRUE(readingAround(148, 151)) << "one column: " << topRowOf(listView).toStdString();
    EXPECT_EQ(requests(listPath), 10) << "a change of columns asks for nothing";
}

// A quiet refresh (back from a test) that is still under way when the
// student pages on must not take away the page that arrived meanwhile.
TEST_F(CatalogueRoad, AQuietRefreshKeepsAPageThatArrivedMeanwhile)
{
    auto gate = std::make_shared<QSemaphore>(0);
    service.on("POST", listPath, [gate](const fake_api::RecordedRequest &request) {
        const QJsonObject body = request.json();
        const int start = body.value("start").toInt();
        const int limit = body.value("limit").toInt();
        // The refresh asks for the loaded 40 at once: it waits.
        if (limit == 40) gate->acquire();
        QJsonArray series;
        for (int i = start; i < std::min(200, start + limit); ++i)
            series.append(QJsonObject{{"id", QStringLiteral("long-%1").arg(i)},
                                      {"series_name", QStringLiteral("Mock %1").arg(i + 1)},
                                      {"totalQuestion", 100}, {"marks", 200}, {"series_time", 60}});
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"series", series}}}});
    });
    ASSERT_NO_FATAL_FAILURE(openPackageList(20));
    QQuickItem *listView = settledList();
    ASSERT_NE(listView, nullptr);
    TestSeriesListState *list = listState();
    const auto number = [&](const char *name) { return listView->property(name).toDouble(); };
    const auto toEnd = [&] { listView->setProperty("contentY", number("contentHeight") + number("originY") - listView->height() - 100); };
    toEnd();
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 40 && !list->loadingMore(); }));
    list->onUncovered();
    ASSERT_TRUE(waitUntil([&] { return requestsHolding(listPath, R"("limit":40)") == 1; }));
    toEnd();
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 60 && !list->loadingMore(); }));
    gate->release();
    waitUntil([&] { return list->rows().size() != 60; }, 1500);
    EXPECT_EQ(list->rows().size(), 60) << "the refresh took away the page the student paged to";
}

class FurtherPageFault : public CatalogueRoad, public testing::WithParamInterface<int> {};

TEST_P(FurtherPageFault, IsAskedForOnce)
{
    struct Case {
        const char *name;
        std::function<fake_api::Reply(int start)> second; // the answer to the second page
        bool failure;
        // The HTTP client repeats a request whose connection closed before
        // any answer once: one ask is two requests then.
        int requestsPerAsk = 1;
    };
    const auto page = [](int start, int count, bool more) {
        QJsonArray series;
        for (int i = start; i < start + count; ++i)
            series.append(QJsonObject{{"id", QStringLiteral("long-%1").arg(i)},
                                      {"series_name", QStringLiteral("Mock %1").arg(i + 1)},
                                      {"totalQuestion", 100}, {"marks", 200}, {"series_time", 60}});
        return fake_api::Reply::json(
            QJsonObject{{"state", 200}, {"data", QJsonObject{{"series", series}, {"hasMore", more}}}});
    };
    const QList<Case> cases{
        {"a 500", [](int) { return fake_api::Reply::status(500); }, true},
        {"malformed JSON", [](int) { return fake_api::Reply::malformedJson(); }, true},
        {"a closed connection", [](int) { return fake_api::Reply::closeConnection(); }, true, 2},
        {"an empty page with more", [page](int) { return page(0, 0, true); }, false},
        {"the first page again with more", [page](int) { return page(0, 20, true); }, false},
    };
    {
        const Case &fault = cases.at(GetParam());
        SCOPED_TRACE(fault.name);
        const int k = fault.requestsPerAsk;
        // The service's answers outlive this block: what they read is theirs.
        const auto faultyNow = std::make_shared<bool>(true);
        bool &faulty = *faultyNow;
        service.on("POST", listPath, [faultyNow, second = fault.second, page](const fake_api::RecordedRequest &request) {
            const int start = request.json().value("start").toInt();
            if (start > 0 && *faultyNow) return second(start);
            return page(start, 20, start + 20 < 100);
        });
        ASSERT_NO_FATAL_FAILURE(openPackageList(20));
        QQuickItem *listView = settledList();
        ASSERT_NE(listView, nullptr);
        TestSeriesListState *list = listState();
        const auto number = [&](const char *name) { return listView->property(name).toDouble(); };
        const auto toEnd = [&] { listView->setProperty("contentY", number("contentHeight") + number("originY") - listView->height()); };
        toEnd();
        ASSERT_TRUE(waitRequests(listPath, 1 + k));
        ASSERT_TRUE(waitUntil([&] { return !list->loadingMore(); }));
        toEnd();
        ASSERT_TRUE(nextFrame()); // the list has looked at where it is scrolled to
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(requests(listPath), 1 + k) << "asked again without a new approach";
        if (!fault.failure) {
            EXPECT_FALSE(list->hasMore());
            EXPECT_EQ(list->rows().size(), 20);
        } else {
            faulty = false;
            QQuickItem *moreError = find(QStringLiteral("seriesListMoreError"));
            ASSERT_NE(moreError, nullptr) << "the failed page is shown";
            QQuickItem *retry = find(QStringLiteral("zvLoadErrorRetry"), moreError);
            ASSERT_NE(retry, nullptr) << "the failed page offers a retry";
            ASSERT_TRUE(tapUntil(retry, [&] { return list->rows().size() == 40; }));
            EXPECT_EQ(requests(listPath), 2 + k);
            // Failing again, the page is asked for once more after the
            // student scrolls away from the end and back.
            faulty = true;
            toEnd();
            ASSERT_TRUE(waitRequests(listPath, 2 + 2 * k));
            ASSERT_TRUE(waitUntil([&] { return !list->loadingMore(); }));
            ASSERT_TRUE(nextFrame()); // the list has looked at where it is scrolled to
            ASSERT_TRUE(fake_api::askedSoFar(service));
            EXPECT_EQ(requests(listPath), 2 + 2 * k);
            faulty = false;
            listView->setProperty("contentY", number("originY"));
            ASSERT_TRUE(nextFrame()); // the list has looked at where it is scrolled to
            toEnd();
            ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 60; }));
            EXPECT_EQ(requests(listPath), 3 + 2 * k);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogueRoad, FurtherPageFault, testing::Range(0, 5));

TEST_F(CatalogueRoad, FromTheListThroughTheZoneAndInstructionsToTheTestAndBack)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    ASSERT_TRUE(waitRequests(zonesPath, 1));
    QQuickItem *row = find(QStringLiteral("testRow0"));
    ASSERT_NE(row, nullptr);
    QQuickItem *start = test_env::findVisibleItem(row, QStringLiteral("testRowStart"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(tapUntil(start, [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zoneRow1")); }));

    // No zone yet for the package: the gate asks.
    QQuickItem *zone = anywhere(QStringLiteral("zoneRow1"));
    ASSERT_NE(zone, nullptr);
    click(zone);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("05_zone_dialog"));
    ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("zoneContinue")),
                         [] { return appRouter().currentRouteName() == QLatin1String("GeneralInstructionsScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("GeneralInstructionsScreen")));
    // The zone is confirmed by a toast that stands above Next and Back.
    {
        QQuickItem *toast = anywhere(QStringLiteral("toastCard"), 3000);
        QQuickItem *next = find(QStringLiteral("instructionsNext"));
        ASSERT_NE(toast, nullptr);
        ASSERT_NE(next, nullptr);
        const auto clear = [&] {
            const QRectF toastArea = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
            const QRectF nextArea = next->mapRectToScene(QRectF(0, 0, next->width(), next->height()));
            return toastArea.bottom() <= nextArea.top();
        };
        EXPECT_TRUE(waitUntil(clear, 1000)) << "the toast covers the instructions' buttons";
        grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("05b_zone_toast_over_instructions"));
    }
    const auto saves = service.requestsTo(QStringLiteral("/api/users/zones"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().json().value("zoneId").toString(), "z-west");
    EXPECT_TRUE(UserDataHelper::getInstance().getZone(ZoneScope::package, "pkg-ssc-cgl").has_value());

    // The instructions: general, then specific with the declaration.
    auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return instructions->hasRecord() && !instructions->declarationText().isEmpty(); }));
    EXPECT_EQ(requests(QStringLiteral("/api/instructions/series/ssc-cgl-tier1-mock-01")), 1);
    ASSERT_NE(find(QStringLiteral("generalInstructionHtml")), nullptr);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("06_general_instructions"));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("instructionsNext")), [&] { return instructions->page() == 1; }));
    ASSERT_NE(find(QStringLiteral("specificInstructionHtml")), nullptr);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("startTestButton")), [&] { return instructions->showDeclarationError(); }));
    ASSERT_NE(find(QStringLiteral("declarationError")), nullptr);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("GeneralInstructionsScreen"));
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("07_specific_instructions_unticked"));
    // The back action returns to the general page, not to the list.
    EXPECT_FALSE(appRouter().maybePop());
    EXPECT_EQ(instructions->page(), 0);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("instructionsNext")), [&] { return instructions->page() == 1; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("declarationTick")), [&] { return instructions->accepted(); }));
    EXPECT_EQ(find(QStringLiteral("declarationError"), nullptr, 100), nullptr);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("startTestButton")),
                         [] { return appRouter().currentRouteName() == QLatin1String("StartTestScreenTestRanking"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));
    QQuickItem *testScreen = currentPage();
    EXPECT_EQ(testScreen->property("language").toString(), "English");
    EXPECT_FALSE(testScreen->property("isResume").toBool());
    EXPECT_TRUE(testScreen->property("testInstruction").toMap().contains("generalInstructionEnglish"));
    EXPECT_EQ(testScreen->property("packageId").toString(), "pkg-ssc-cgl");
    EXPECT_EQ(testScreen->property("categoryId").toString(), "cat-ssc");
    EXPECT_EQ(testScreen->property("testType").toString(), "test-series");

    // Submit from the palette's review; the list below refreshes quietly.
    const int listBefore = requests(listPath);
    const int analyticsBefore = requests(analyticsPath);
    QQuickItem *palette = find(QStringLiteral("paletteButton"), nullptr, 20000);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(tapUntil(palette, [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("submitTestButton")); }));
    ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("submitTestButton")),
                         [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("reviewSubmitButton")); }));
    QQuickItem *confirm = anywhere(QStringLiteral("reviewSubmitButton"));
    ASSERT_NE(confirm, nullptr);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("09_test_review"));
    ASSERT_TRUE(tapUntil(confirm, [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("reviewBackToListButton")); },
                         20000));
    // Submitted, the dialog offers the way on; "Back to list" closes the test.
    ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("reviewBackToListButton")),
                         [] { return appRouter().currentRouteName() == QLatin1String("TestSeriesListScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
    EXPECT_EQ(requests(QStringLiteral("/api/user-test/save")), 1);
    ASSERT_TRUE(waitRequests(listPath, listBefore + 1));
    ASSERT_TRUE(waitRequests(analyticsPath, analyticsBefore + 1));
    EXPECT_EQ(service.requestsTo(listPath).last().body,
              R"({"start":0,"limit":20,"user_id":"64f1c2a9e3b7d81f2a6c9e01","packageId":"pkg-ssc-cgl"})");

    // An attempted row opens its analysis.
    QQuickItem *attemptedRow = find(QStringLiteral("testRow2"));
    ASSERT_NE(attemptedRow, nullptr);
    QQuickItem *analysis = test_env::findVisibleItem(attemptedRow, QStringLiteral("testRowAnalysis"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_NE(test_env::findVisibleItem(attemptedRow, QStringLiteral("testRowAgain")), nullptr);
    EXPECT_NE(test_env::findVisibleItem(attemptedRow, QStringLiteral("testRowPdf")), nullptr) << "its analysis PDF";
    click(analysis);
    EXPECT_TRUE(waitForRoute(QStringLiteral("TestAnalysisScreen")));
}

// By keyboard alone: the zone dialog opens with its first zone focused and
// shown so, Tab moves between the zones and on to "Continue", Enter picks.
TEST_F(CatalogueRoad, TheZoneIsChosenByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    ASSERT_TRUE(waitRequests(zonesPath, 1));
    QQuickItem *start = test_env::findVisibleItem(find(QStringLiteral("testRow0")), QStringLiteral("testRowStart"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(tapUntil(start, [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zoneRow1")); }));
    QQuickItem *first = anywhere(QStringLiteral("zoneRow0"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([&] { return first->hasActiveFocus(); })) << "the zone dialog did not take the keyboard";
    EXPECT_TRUE(first->property("visualFocus").toBool()) << "the focused zone is not shown as focused";
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *second = anywhere(QStringLiteral("zoneRow1"));
    ASSERT_TRUE(second->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *proceed = anywhere(QStringLiteral("zoneContinue"));
    ASSERT_NE(proceed, nullptr);
    for (int i = 0; i < 6 && !proceed->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(proceed->hasActiveFocus()) << "Tab never reached \"Continue\"";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("GeneralInstructionsScreen")));
    const auto saves = service.requestsTo(QStringLiteral("/api/users/zones"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().json().value("zoneId").toString(), "z-west");
}

TEST_F(CatalogueRoad, TheExamScreenLayoutOpensItsOwnInstructions)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    UserDataHelper::getInstance().saveZone(QStringLiteral("pkg-ssc-cgl"), ZoneScope::package, QStringLiteral("z-north"));
    QQuickItem *row = find(QStringLiteral("testRow1"));
    ASSERT_NE(row, nullptr);
    QQuickItem *startButton = test_env::findVisibleItem(row, QStringLiteral("testRowStart"));
    ASSERT_NE(startButton, nullptr);
    ASSERT_TRUE(tapUntil(startButton, [] { return appRouter().currentRouteName() == QLatin1String("NewGeneralInstructionsScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("NewGeneralInstructionsScreen")))
        << appRouter().currentRouteName().toStdString() << " running=" << ZoneGate::isRunning();
    EXPECT_EQ(anywhere(QStringLiteral("zoneSelectionDialog"), 200), nullptr) << "a known zone asks nothing";
    auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return instructions->hasRecord() && !instructions->declarationText().isEmpty(); }));
    EXPECT_EQ(find(QStringLiteral("instructionLanguageSwitch"), nullptr, 200), nullptr);
    grabThemes(QStringLiteral("test_catalogue"), QStringLiteral("08_exam_screen_instructions"));
    instructions->setTestLanguage(QStringLiteral("Hindi"));
    EXPECT_TRUE(instructions->declarationText().startsWith(QStringLiteral("I have read")));
    const QVariantMap props = instructions->testScreenProperties();
    EXPECT_EQ(props.value("language").toString(), "Hindi");
    EXPECT_EQ(props.value("pattern").toInt(), int(TestPattern::newPattern));
    EXPECT_FALSE(props.value("testInstruction").toString().contains(QStringLiteral("style=\"width:0px")));
    EXPECT_EQ(instructions->testScreenName(), "NewTestRankingStartTestScreen");
}

// A test offered in both layouts, paused in the exam-screen layout, resumes
// from the package's list in that layout without asking again.
TEST_F(CatalogueRoad, APauseInTheExamScreenLayoutResumesFromTheListInThatLayout)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    UserDataHelper::getInstance().saveZone(QStringLiteral("pkg-ssc-cgl"), ZoneScope::package, QStringLiteral("z-north"));
    const auto rowAction = [&](int index) -> QQuickItem * {
        QQuickItem *row = find(QStringLiteral("testRow") + QString::number(index));
        if (!row) return nullptr;
        QQuickItem *action = test_env::findVisibleItem(row, QStringLiteral("testRowStart"));
        return action ? action : test_env::findVisibleItem(row, QStringLiteral("testRowAgain"));
    };
    const QString bothLayouts = QStringLiteral("ssc-cgl-tier1-mock-03");
    ASSERT_EQ(listState()->rows().at(2).toMap().value("id").toString(), bothLayouts);
    ASSERT_NE(rowAction(2), nullptr);
    ASSERT_TRUE(tapUntil(rowAction(2), [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("layoutChoice0")); }));
    ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("layoutChoice0")),
                         [] { return appRouter().currentRouteName() == QLatin1String("NewGeneralInstructionsScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("NewGeneralInstructionsScreen")));
    auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return instructions->hasRecord() && !instructions->declarationText().isEmpty(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("instructionsNext")), [&] { return instructions->page() == 1; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("declarationTick")), [&] { return instructions->accepted(); }));
    ASSERT_TRUE(instructions->validation());
    ASSERT_TRUE(arrive(QStringLiteral("NewTestRankingStartTestScreen")));
    auto *running = currentPage()->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState"));
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !running->isLoading() && running->isQuestionAvailable(); }, 20000));

    // The service lists the test as paused from now on.
    QFile sample(test_paths::source("/tests/data/service/api/series/package/test-series.POST.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject listed = QJsonDocument::fromJson(sample.readAll()).object();
    QJsonObject data = listed.value("data").toObject();
    QJsonArray series = data.value("series").toArray();
    QJsonObject paused = series.at(2).toObject();
    paused.insert("is_pause", 1);
    series.replace(2, paused);
    data.insert("series", series);
    listed.insert("data", data);
    service.on("POST", listPath, fake_api::Reply::json(listed));

    running->pauseDialogYes();
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen"), 20000));
    ASSERT_EQ(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(), 1);
    ASSERT_TRUE(waitUntil([&] {
        return listState() && listState()->rows().size() > 2
               && listState()->rows().at(2).toMap().value("startLabel").toString() == QLatin1String("Resume");
    }));
    ASSERT_TRUE(tapUntil(rowAction(2), [] {
        return appRouter().currentRouteName() == QLatin1String("NewTestRankingStartTestScreen")
               || appRouter().currentRouteName() == QLatin1String("StartTestScreenTestRanking");
    }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewTestRankingStartTestScreen"));
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("layoutChoice0")), nullptr)
        << "the layout was asked again";
}

// A notification or link that names a test starts it through the test
// launcher, as a row of the list does: the instructions of its layout, with
// its package and the default test type.
TEST_F(CatalogueRoad, ALinkStartsATestThroughTheLauncher)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(PageNavigation::navigateToPage(Pages::Test, {{QStringLiteral("series_id"), QStringLiteral("ssc-cgl-tier1-mock-01")},
                                                             {QStringLiteral("package_id"), QStringLiteral("pkg-ssc-cgl")},
                                                             {QStringLiteral("pattern"), QStringLiteral("old")},
                                                             {QStringLiteral("title"), QStringLiteral("Tier 1 Mock 01")}}));
    ASSERT_TRUE(arrive(QStringLiteral("GeneralInstructionsScreen")));
    auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_EQ(instructions->property("testId").toString(), "ssc-cgl-tier1-mock-01");
    EXPECT_EQ(instructions->property("packageId").toString(), "pkg-ssc-cgl");
    EXPECT_EQ(instructions->property("testType").toString(), "test-series");
    // Without a test id nothing opens.
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::Test, {{QStringLiteral("pattern"), QStringLiteral("old")}}));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("GeneralInstructionsScreen"));
}

// The series' search clears by its button, by keyboard or pointer, and the
// list is asked for whole again.
TEST_F(CatalogueRoad, TheSearchClearsByItsButton)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    TestSeriesListState *list = listState();
    ASSERT_NE(list, nullptr);
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    support::walkSearchClear(view.get(), find(QStringLiteral("seriesSearchField")), QStringLiteral("seriesSearchClear"), currentPage(),
                             [&] { return list->searchText().isEmpty(); });
}

// The attempt filter by keyboard alone: Enter on its button opens the menu
// with the keys in it, Tab goes through its choices with a focus ring,
// Enter picks one, and Escape closes the menu without leaving the page.
TEST_F(CatalogueRoad, TheAttemptFilterByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    TestSeriesListState *list = listState();
    ASSERT_NE(list, nullptr);
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const QString route = appRouter().currentRouteName();
    QQuickItem *button = find(QStringLiteral("attemptFilterButton"));
    ASSERT_NE(button, nullptr);
    QObject *menu = currentPage()->findChild<QObject *>(QStringLiteral("attemptFilterMenu"));
    ASSERT_NE(menu, nullptr);

    // A ring drawn round the item, not only its focus known.
    const auto ringShown = [](QQuickItem *item) {
        for (QQuickItem *child : item->childItems())
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing")) && child->isVisible())
                return true;
        return false;
    };
    button->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShown(button)) << "no focus ring on the filter button";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); })) << "Enter does not open the filter";
    QQuickItem *first = test_env::findVisibleItem(menu->property("contentItem").value<QQuickItem *>(), QStringLiteral("attemptFilter0"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == first; })) << "the keys stay behind the open menu";
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *second = view->activeFocusItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objectName(), "attemptFilter1");
    EXPECT_TRUE(ringShown(second)) << "no focus ring on the filter's choices";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); }));
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(appRouter().currentRouteName(), route) << "Escape in the menu left the page";
    EXPECT_EQ(view->activeFocusItem(), button) << "the keys did not go back to the filter button";

    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); }));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return list->filter() == 1 && !menu->property("visible").toBool(); }));
    EXPECT_EQ(appRouter().currentRouteName(), route);
}

// Test types named with markup: the package's type tabs show each name as
// the service wrote it, never as bold type or a picture fetched from elsewhere.
TEST_F(CatalogueRoad, TypeNamesWrittenWithMarkupShowAsWritten)
{
    const QString full = QStringLiteral("<b>Full</b> <img src=\"http://127.0.0.1:1/x.png\">");
    const QString part = QStringLiteral("<i>Sectional</i> &amp;");
    service.on("GET", tabsPath,
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{"Full Mock"}}, {"sections", QJsonArray{}},
                                                 {"types", QJsonArray{QJsonObject{{"value", "full"}, {"label", full}},
                                                                      QJsonObject{{"value", "sec"}, {"label", part}}}}}));
    ASSERT_NO_FATAL_FAILURE(openPackageList());
    const struct {
        const char *tab;
        QString label;
    } tabs[] = {{"typeTab_full", full}, {"typeTab_sec", part}};
    for (const auto &c : tabs) {
        SCOPED_TRACE(c.tab);
        QQuickItem *tab = anywhere(QString::fromLatin1(c.tab));
        ASSERT_NE(tab, nullptr);
        auto *label = tab->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->property("text").toString().startsWith(c.label.toHtmlEscaped())) << label->property("text").toString().toStdString();
        EXPECT_TRUE(test_env::shownAsMarkup(tab, {c.label}).isEmpty()) << "read as markup";
    }
}

} // namespace catalogue_road_test
