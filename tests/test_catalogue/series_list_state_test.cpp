// The package test list's state against the loopback service: paging, the
// quiet refresh after a page closes over it, failures of a reset load, and
// the staleness of answers that arrive after the query changed.
#include "network/network_fixture.h"
#include "support/asked_so_far.h"
#include "screens/test_catalogue/series_list/test_series_list_state.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QTest>

namespace series_list_state_test {

using Reply = fake_api::Reply;

// A package of `total` tests, served by start and limit.
Reply pageOf(const fake_api::RecordedRequest &request, int total)
{
    const QJsonObject body = request.json();
    const int start = body.value("start").toInt();
    const int limit = body.value("limit").toInt();
    QJsonArray series;
    // With a total of 45, start 40 and limit 20 give t40 to t44, a short page. A start at or past
    // the total gives an empty list, not an error.
    for (int i = start; i < std::min(total, start + limit); ++i)
        series.append(QJsonObject{{"id", QStringLiteral("t%1").arg(i)}, {"series_name", QStringLiteral("Test %1").arg(i)},
                                  {"totalQuestion", 10}});
    // No hasMore is sent, so the state has to judge from the size of the page whether more tests
    // follow.
    return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"series", series}}}});
}

// Serves one package, p1, whose size a test sets through total. The state is made by open() and
// not by SetUp, so that a test can change the replies or the total first, and can open a second
// state after dropping the first.
class SeriesListState : public network_test::NetworkTest {
protected:
    QObject toastHost;
    // The search delay's; it outlives the state.
    ManualClock searchClock;
    std::unique_ptr<TestSeriesListState> state;
    // Read anew at each request through the captured this, so a change takes effect with the next
    // page served.
    int total = 45;

    void SetUp() override
    {
        NetworkTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        service.on("GET", "/api/packages/package-tabs/p1", Reply::json(QJsonObject{{"data", QJsonArray{}}}));
        service.on("POST", "/api/packages/user-package-analytics", Reply::json(QJsonObject{{"state", 404}}));
        service.on("GET", "/api/packages/p1/zones", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{}}}));
        service.on("POST", "/api/series/package/test-series",
                   [this](const fake_api::RecordedRequest &request) { return pageOf(request, total); });
    }
    void TearDown() override
    {
        // The state goes first, while the toast host and the network fixture that it works with
        // still stand.
        state.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    // Does by hand what QML would do for the component: the property is set before
    // componentComplete, as the load needs the package. The wait wants at least one row, so a
    // package without tests would time out here. A failed ASSERT leaves only this helper, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        state = std::make_unique<TestSeriesListState>();
        state->setProperty("packageId", QStringLiteral("p1"));
        state->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading() && !state->rows().isEmpty(); }, 20000));
    }
    QList<fake_api::RecordedRequest> lists() const { return service.requestsTo("/api/series/package/test-series"); }
    // Asks for one page at a time and waits until the rows have grown. The total must therefore
    // not be a multiple of 20: with 40 the third page is empty, the rows stay at 40 and the wait
    // runs out.
    void loadAll()
    {
        while (state->hasMore()) {
            const int before = int(state->rows().size());
            state->nearEnd();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loadingMore() && state->rows().size() > before; }, 20000));
        }
    }
};

TEST_F(SeriesListState, PagesOfTwentyUntilAShortPage)
{
    total = 40;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(state->rows().size(), 20);
    EXPECT_TRUE(state->hasMore()) << "a full page without hasMore asks for more";
    state->nearEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->rows().size() == 40; }, 20000));
    // The second page was full as well, so the state cannot yet know that it has everything; only
    // the third request, from 40, finds nothing.
    EXPECT_TRUE(state->hasMore());
    state->nearEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists().size() == 3 && !state->loadingMore(); }, 20000));
    EXPECT_FALSE(state->hasMore()) << "an empty page ends the paging";
    EXPECT_EQ(lists().last().json().value("start").toInt(), 40);
}

TEST_F(SeriesListState, ReturningFromATestReloadsWhatWasLoadedQuietly)
{
    // The limits are those the quiet refresh should ask for. It covers the rows already loaded in
    // requests of at most 100 and at least 20: 45 goes in one, 130 splits into 100 and 30, and 12
    // is raised to 20.
    struct Case {
        int total;
        QList<int> limits;
    };
    for (const Case &c : {Case{45, {45}}, Case{130, {100, 30}}, Case{12, {20}}}) {
        total = c.total;
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(loadAll());
        // The service's record runs on through all the rounds, so each round looks only at the
        // requests made after this count.
        const int before = int(lists().size());
        state->onUncovered();
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(lists().size()) == before + c.limits.size(); }, 20000)) << c.total;
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->rows().size() == std::max(c.total, 0) || c.total < 20; }, 20000));
        QList<int> limits;
        for (int i = before; i < int(lists().size()); ++i) limits << lists().at(i).json().value("limit").toInt();
        EXPECT_EQ(limits, c.limits) << c.total;
        EXPECT_FALSE(state->loading()) << "no spinner for a quiet refresh";
        EXPECT_EQ(state->rows().size(), std::min(c.total, std::max(c.total, 20)));
        // Dropped before the next round, so that it can ask for nothing more that the next round
        // would count.
        state.reset();
    }
}

TEST_F(SeriesListState, AFailedReloadKeepsTheListOrShowsTheError)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The same list again, failing: the tests stay and a toast says why.
    service.on("POST", "/api/series/package/test-series", Reply::status(500, QJsonObject{{"message", "Busy"}}));
    // The query is unchanged, so the rows on screen still answer it and are kept; failed() stays
    // false because the error view would hide them.
    state->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    EXPECT_EQ(state->rows().size(), 20);
    EXPECT_FALSE(state->failed());
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().message, "Busy");
    // Another query failing: the error view with its text.
    state->setFilter(TestSeriesListState::attempted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading() && state->failed(); }, 20000));
    EXPECT_EQ(state->errorText(), "Busy");
    EXPECT_TRUE(state->rows().isEmpty());
    EXPECT_TRUE(state->showSearchRow()) << "the filter can be changed back";
}

TEST_F(SeriesListState, AnAnswerForAnOlderQueryIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // From here the search delay runs on a clock that moves only when advanced, so the moment the
    // search is sent does not depend on the machine's speed.
    state->setClock(&searchClock);
    // Set after open(), so the first load is not slowed. The two queries are told apart by the
    // "search" key in the body: a search finds one test, anything else is served from all 45.
    service.on("POST", "/api/series/package/test-series", [this](const fake_api::RecordedRequest &request) {
        Reply reply = pageOf(request, request.body.contains("\"search\"") ? 1 : total);
        // The unfiltered answer comes late.
        if (!request.body.contains("\"search\"")) reply.after(std::chrono::milliseconds(400));
        return reply;
    });
    state->setFilter(TestSeriesListState::all); // unchanged: nothing asked
    state->selectTag(QStringLiteral("Maths"));  // slow answer
    state->onSearch(QStringLiteral("x"));
    searchClock.advance(TestSeriesListState::searchDelayMs);
    // Three requests: the one of open(), the tag's and the search's. A fourth would mean that the
    // unchanged filter had asked too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists().size() == 3; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    EXPECT_EQ(state->rows().size(), 1);
    // The late answer, whether it still arrives or its request was given up,
    // changes nothing on the screen: once it is done with, the search stands.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // Had the late answer been taken, there would be 20 rows here, the first page of the 45.
    EXPECT_EQ(state->rows().size(), 1);
    EXPECT_EQ(state->emptyText(), QString::fromUtf8("No tests match “x”."));
}

} // namespace series_list_state_test

namespace series_list_state_test {

TEST_F(SeriesListState, SectionsAndTypesNarrowTheRequests)
{
    const QJsonArray sections{QJsonObject{{"stage", "mains"}, {"kind", "mocks"}, {"count", 5}},
                              QJsonObject{{"stage", "prelims"}, {"kind", "mocks"}, {"count", 7}},
                              QJsonObject{{"stage", "prelims"}, {"kind", "previous"}, {"count", 2}}};
    const QJsonArray types{QJsonObject{{"value", "full"}, {"label", "Full"}}, QJsonObject{{"value", "sec"}},
                           QJsonObject{{"value", "mini"}}};
    service.on("GET", "/api/packages/package-tabs/p1",
               Reply::json(QJsonObject{{"data", QJsonArray{"Maths"}}, {"types", types}, {"sections", sections}}));
    service.on("POST", "/api/series/package/test-series", [this](const fake_api::RecordedRequest &request) {
        const QJsonObject body = request.json();
        // Requests for counts come to the same route as those for rows, marked by withCounts. A
        // total of 0 is what takes a type out of the tabs.
        if (body.value("withCounts").toBool()) {
            // The "sec" type has no tests in any section.
            const int count = body.value("type").toString() == QLatin1String("sec") ? 0 : 5;
            return Reply::json(QJsonObject{{"data", QJsonObject{{"total", count},
                                                               {"tabCounts", QJsonArray{QJsonObject{{"tag", " Maths "}, {"count", 3}}}}}}});
        }
        return pageOf(request, 3);
    });
    ASSERT_NO_FATAL_FAILURE(open());
    // The counts may arrive after the first rows, so open() returning does not mean that the tabs
    // are settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->typeTabs().size() == 2; }, 20000));
    const auto tabs = service.requestsTo("/api/packages/package-tabs/p1");
    ASSERT_GE(tabs.size(), 2);
    // The stages are known only from the first reply, so the first request cannot name one.
    EXPECT_FALSE(tabs.first().query.hasQueryItem("stage"));
    EXPECT_EQ(tabs.at(1).query.queryItemValue("stage"), "mains") << "asked again for the first section";
    EXPECT_EQ(state->stageChips().size(), 2);
    EXPECT_TRUE(state->kindChips().isEmpty()) << "mains has one kind";
    const QStringList shown{state->typeTabs().at(0).toMap().value("value").toString(),
                            state->typeTabs().at(1).toMap().value("value").toString()};
    EXPECT_EQ(shown, (QStringList{"full", "mini"})) << "a type without tests leaves the tabs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists().last().body.contains(R"("type":"full")") && !state->loading(); }, 20000));
    // The raw text is matched, so this also fixes that stage is written directly before kind.
    EXPECT_TRUE(lists().last().body.contains(R"("stage":"mains","kind":"mocks")"));

    // Another stage: its first kind, and everything picked before is reset.
    state->selectTag(QStringLiteral("Maths"));
    state->selectStage(QStringLiteral("prelims"));
    EXPECT_EQ(state->selectedTag(), "All");
    EXPECT_EQ(state->kindChips().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists().last().body.contains(R"("stage":"prelims","kind":"mocks")"); }, 20000));
    EXPECT_FALSE(lists().last().body.contains("customTag"));
}

// A hundred times the sample's sections, types and tags: each chip list and
// the type tabs are made once per change, each read handing the same list,
// and made again when the student picks another stage.
TEST_F(SeriesListState, TheChipsAndTabsAreMadeOncePerChange)
{
    const int count = 100;
    QJsonArray sections, types, tags, tagCounts;
    // Even places go to mains and odd ones to prelims, and each pair shares a kind: 0 and 1 are
    // both kind-0, 198 and 199 both kind-99. Each stage thus has 100 kinds.
    for (int i = 0; i < 2 * count; ++i)
        sections.append(QJsonObject{{"stage", i % 2 ? "prelims" : "mains"}, {"kind", QStringLiteral("kind-%1").arg(i / 2)}, {"count", 5}});
    for (int i = 0; i < count; ++i) {
        types.append(QJsonObject{{"value", QStringLiteral("type-%1").arg(i)}, {"label", QStringLiteral("Type %1").arg(i)}});
        tags.append(QStringLiteral("Tag %1").arg(i));
        tagCounts.append(QJsonObject{{"tag", QStringLiteral("Tag %1").arg(i)}, {"count", 1}});
    }
    service.on("GET", "/api/packages/package-tabs/p1", Reply::json(QJsonObject{{"data", tags}, {"types", types}, {"sections", sections}}));
    // The counts are captured by copy because the service keeps this handler beyond the test body,
    // where the local array is gone.
    service.on("POST", "/api/series/package/test-series", [tagCounts](const fake_api::RecordedRequest &request) {
        // Every type holds tests of every tag.
        if (request.json().value("withCounts").toBool())
            return Reply::json(QJsonObject{{"data", QJsonObject{{"total", 5}, {"tabCounts", tagCounts}}}});
        return pageOf(request, 3);
    });
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return state->typeTabs().size() == count && state->kindChips().size() == count && state->chipTags().size() == count + 1;
    }, 20000));
    const struct {
        const char *name;
        QVariantList (TestSeriesListState::*read)() const;
    } lists[] = {
        {"type tabs", &TestSeriesListState::typeTabs},
        {"tags", &TestSeriesListState::chipTags},
        {"stages", &TestSeriesListState::stageChips},
        {"kinds", &TestSeriesListState::kindChips},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.name);
        // Kept alive through the comparison below. QVariantList shares its data between copies, so
        // two reads of one stored list give the same address, while a list made anew needs a
        // buffer of its own.
        const QVariantList once = (state.get()->*list.read)();
        EXPECT_FALSE(once.isEmpty());
        EXPECT_EQ((state.get()->*list.read)().constData(), once.constData()) << "made again at each read";
    }

    // Holds the list for mains, which must not change when the state makes another one for
    // prelims.
    const QVariantList kinds = state->kindChips();
    state->selectStage(QStringLiteral("prelims"));
    const QVariantList now = state->kindChips();
    ASSERT_EQ(now.size(), count);
    // The index is the place in the full list of sections, not within the stage: the first section
    // of prelims is at 1, that of mains at 0.
    EXPECT_EQ(now.first().toMap().value("index").toInt(), 1) << "the kinds of the stage picked";
    EXPECT_EQ(kinds.first().toMap().value("index").toInt(), 0);
    EXPECT_TRUE(now.first().toMap().value("selected").toBool());
    bool prelimsPicked = false;
    for (const QVariant &stage : state->stageChips())
        prelimsPicked |= stage.toMap().value("stage") == "prelims" && stage.toMap().value("selected").toBool();
    EXPECT_TRUE(prelimsPicked) << "the stages follow the pick";
}

} // namespace series_list_state_test
