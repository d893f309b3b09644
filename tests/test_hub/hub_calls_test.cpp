// The tests hub's requests against the loopback service: what each call
// sends and caches, and how the hub page loads its sections: request counts,
// a failed section that leaves the others alone, the banners only without
// top series, the latest leaderboard period winning and the shortcut limit.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "screens/test_catalogue/hub/exam_wise_tests_state.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QTest>
#include <chrono>

namespace hub_calls_test {

using Reply = fake_api::Reply;
using namespace std::chrono_literals;

// These paths both register replies and count requests, so each constant has to match the path the
// view model really calls. A mismatch would leave a reply unused and a count at zero.
const QString topSeriesPath = QStringLiteral("/api/zv-tests/top-series");
const QString bannersPath = QStringLiteral("/api/zv-tests/banners");
const QString boardPath = QStringLiteral("/api/zv-tests/leaderboard");
const QString packagesPath = QStringLiteral("/api/packages/user/test-series");
const QString categoriesPath = QStringLiteral("/api/packages/user/test-series/main-categories");
const QString quizPath = QStringLiteral("/api/series/daily-quiz");

// Builds a leaderboard with a single entry. The name is the marker: tests that race or fail
// requests read it back from the board to tell which reply ended up there.
QJsonObject boardReply(const QString &name)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"entries", QJsonArray{QJsonObject{{"rank", 1}, {"name", name}, {"score", 10}}}}}}};
}

// Makes count series with the ids s0, s1 and so on. A count of 0 still gives a valid reply with an
// empty items list, which is how the tests send the hub on to its banners.
QJsonObject topSeriesReply(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items << QJsonObject{{"_id", QStringLiteral("s%1").arg(i)}, {"packageName", QStringLiteral("Series %1").arg(i)}};
    return QJsonObject{{"state", 200}, {"data", QJsonObject{{"items", items}}}};
}

// The view model and the toast controller are process-wide singletons, so anything a test caches
// or shows would leak into the next one. The fixture therefore resets both before and after each
// test.
class HubCalls : public network_test::NetworkTest {
protected:
    QObject toastHost;

    void SetUp() override
    {
        // The base set-up comes first because the lines below already register replies on the
        // service it provides.
        NetworkTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // Empty but valid defaults for two requests that a starting hub makes in every test. A
        // test that cares about packages registers the path again, and the later reply replaces
        // this one.
        service.on("POST", quizPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
        service.on("GET", packagesPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    }
    void TearDown() override
    {
        // The host is detached while it still exists, since toastHost is a member that goes away
        // with the fixture. The base tear-down runs last, mirroring the set-up.
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    static TestSeriesViewModel &vm() { return TestSeriesViewModel::getInstance(); }
    int requests(const QString &path) const { return int(service.requestsTo(path).size()); }
    // Keeps the event loop running until the condition holds, so replies and timers can be handled
    // meanwhile. It returns false on timeout instead of failing the test, which is why callers
    // wrap it in ASSERT_TRUE.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }
};

TEST_F(HubCalls, RequestsCarryTheirQueries)
{
    service.on("GET", boardPath, Reply::json(boardReply("Ravi")));
    service.on("GET", categoriesPath, Reply::json(ok({{"data", QJsonArray{}}})));
    for (const QString period : {"today", "week", "overall"}) {
        const auto board = test_env::wait(vm().getZvTestsLeaderboard({}, period));
        // An assertion rather than an expectation: taking last() of an empty request list on the
        // next line would be invalid.
        ASSERT_TRUE(board);
        const fake_api::RecordedRequest sent = service.requestsTo(boardPath).last();
        EXPECT_EQ(sent.query.queryItemValue("type"), "practice");
        EXPECT_EQ(sent.query.queryItemValue("period"), period);
        EXPECT_EQ(sent.query.queryItemValue("limit"), "10");
    }
    test_env::wait(vm().getTestPackages());
    // The caller passes no user id; the view model adds the signed-in user's id to the query
    // itself.
    EXPECT_EQ(service.requestsTo(packagesPath).last().query.queryItemValue("user_id"), "u-1");
    test_env::wait(vm().getTestSeriesMainCategories({}));
    EXPECT_EQ(service.requestsTo(categoriesPath).last().query.queryItemValue("user_id"), "u-1");
}

// Here data is an array where an object is expected. The result is an empty value, not an
// exception, unlike the package list, which throws on a wrongly typed element.
TEST_F(HubCalls, ALeaderboardWithoutAnObjectIsNoBoard)
{
    service.on("GET", boardPath, Reply::json(ok({{"data", QJsonArray{}}})));
    EXPECT_FALSE(test_env::wait(vm().getZvTestsLeaderboard({}, "today")));
}

TEST_F(HubCalls, PackagesEmptyGiveNoPackagesAndARefusalIsAFailure)
{
    const QJsonObject one{{"_id", "p1"}, {"packageName", "P"}};
    const struct {
        QJsonObject reply;
        int count;
    } cases[] = {
        {QJsonObject{{"state", 200}, {"data", QJsonArray{one}}}, 1},
        {QJsonObject{{"state", 200}, {"data", QJsonArray{}}}, 0},
    };
    for (const auto &c : cases) {
        // Registering the path again on each pass replaces the previous reply, so each case sees
        // only its own.
        service.on("GET", packagesPath, Reply::json(c.reply));
        EXPECT_EQ(test_env::wait(vm().getTestPackages()).size(), c.count);
    }
    // A refusal is no empty list: the student would read that they have none.
    service.on("GET", packagesPath, Reply::json(QJsonObject{{"state", 400}, {"msg", "Refused"}, {"data", QJsonArray{one}}}));
    // The refusal sits in the body's state field, and data still holds a readable package. The
    // state therefore has to be checked before the list is used.
    EXPECT_THROW(test_env::wait(vm().getTestPackages()), TextFailure);
    // One element that is not an object fails the whole list; the readable package beside it is
    // not returned alone.
    service.on("GET", packagesPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{one, 3}}}));
    EXPECT_THROW(test_env::wait(vm().getTestPackages()), json::JsonTypeError);
}

TEST_F(HubCalls, MainCategoriesAreRememberedPerUserAndNeverWhenEmpty)
{
    // The first reply is empty. The second holds two categories, but c2 has no main_category and
    // is dropped, so one remains.
    service.onSequence("GET", categoriesPath,
                       {Reply::json(ok({{"data", QJsonArray{}}})),
                        Reply::json(ok({{"data", QJsonArray{QJsonObject{{"main_cat_id", "c1"}, {"main_category", "SSC"}},
                                                           QJsonObject{{"main_cat_id", "c2"}}}}}))});
    EXPECT_TRUE(test_env::wait(vm().getTestSeriesMainCategories({})).isEmpty());
    EXPECT_EQ(test_env::wait(vm().getTestSeriesMainCategories({})).size(), 1);
    // Only two requests for three calls: the empty answer was not remembered, so the second call
    // asked again, and the third was served from memory.
    EXPECT_EQ(test_env::wait(vm().getTestSeriesMainCategories({})).size(), 1);
    EXPECT_EQ(requests(categoriesPath), 2);
    // The true argument skips the remembered list and forces a request, taking the count from 2 to
    // 3.
    test_env::wait(vm().getTestSeriesMainCategories({}, true));
    EXPECT_EQ(requests(categoriesPath), 3);

    UserDetailsData other;
    other.userId = QStringLiteral("u-2");
    // Changing the stored user makes the remembered list unusable, as it belongs to u-1. The next
    // call asks again for u-2, the fourth request.
    test_env::wait(UserDataHelper::getInstance().saveUserData(other));
    test_env::wait(vm().getTestSeriesMainCategories({}));
    EXPECT_EQ(requests(categoriesPath), 4);
    EXPECT_EQ(service.requestsTo(categoriesPath).last().query.queryItemValue("user_id"), "u-2");
}

TEST_F(HubCalls, PracticeSummaryIsKeptAndAnUnreadableOneFails)
{
    // The second reply carries attempts as the string "4" instead of a number, which is not
    // converted but treated as a type error.
    service.onSequence("GET", "/api/user-stats/practice-summary",
                       {Reply::json(ok({{"data", QJsonObject{{"attempts", 4}}}})),
                        Reply::json(ok({{"data", QJsonObject{{"attempts", "4"}}}}))});
    EXPECT_EQ(test_env::wait(vm().getPracticeSummary())->attempts, 4);
    EXPECT_EQ(vm().currentPracticeSummary()->attempts, 4);
    // This endpoint names its parameter userId, while the package and category requests use
    // user_id.
    EXPECT_EQ(service.requestsTo("/api/user-stats/practice-summary").last().query.queryItemValue("userId"), "u-1");
    EXPECT_THROW(test_env::wait(vm().getPracticeSummary()), json::JsonTypeError);
    // A failed reload clears the summary held from the first call, so the earlier 4 is no longer
    // offered as current.
    EXPECT_FALSE(vm().currentPracticeSummary());
}

TEST_F(HubCalls, TopSeriesFirstAndNoBannerRequestWhenThereAreSome)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(2)));
    service.on("GET", boardPath, Reply::json(boardReply("Ravi")));
    ZvTestsHubState hub;
    EXPECT_EQ(hub.headerSlot(), "skeleton");
    hub.start();
    // The second start must do nothing: the counts of 1 below would otherwise be 2.
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible() && !hub.packagesLoading(); }));
    EXPECT_EQ(hub.headerSlot(), "carousel");
    EXPECT_EQ(hub.topSeries().size(), 2);
    EXPECT_EQ(requests(topSeriesPath), 1);
    EXPECT_EQ(requests(bannersPath), 0);
    EXPECT_EQ(requests(boardPath), 1);
    EXPECT_EQ(requests(packagesPath), 1);
    // The daily quiz request is waited for separately, because neither the board nor the packages
    // being ready says that it has been sent.
    ASSERT_TRUE(waitFor([&] { return requests(quizPath) == 1; }));

    // The carousel's change reloads the series only.
    test_env::wait(hub.loadTopSeries());
    EXPECT_EQ(requests(topSeriesPath), 2);
    EXPECT_EQ(requests(bannersPath), 0);
}

TEST_F(HubCalls, AFailedSectionLeavesTheOthersAndTheSkeletonGoes)
{
    // Both sources of the header slot fail, with 500 and 502, while the board and the packages
    // answer normally. The slot must then become empty rather than stay a skeleton.
    service.on("GET", topSeriesPath, Reply::status(500, QJsonObject{{"message", "down"}}));
    service.on("GET", bannersPath, Reply::status(502));
    service.on("GET", boardPath, Reply::json(boardReply("Ravi")));
    service.on("GET", packagesPath,
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonArray{QJsonObject{{"_id", "p1"}, {"packageName", "Free"}},
                                                           QJsonObject{{"_id", "p2"}, {"packageName", "Mine"}, {"is_buy", 1}}}}}));
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.headerSlot() != "skeleton"; }));
    EXPECT_EQ(hub.headerSlot(), "");
    EXPECT_EQ(requests(bannersPath), 1);
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible() && hub.packageRecords().size() == 2; }));
    // p2 is served second but has is_buy set, so it is moved ahead of p1.
    EXPECT_EQ(hub.packageRecords().first().id, "p2") << "the user's own package comes first";
    EXPECT_TRUE(ToastController::instance().entries().isEmpty()) << "the hub's load failures are silent";

    // Top series that empty out later: the stored banners, no new request.
    test_env::wait(hub.loadTopSeries());
    // The count stays at 1 even though that one banner request ended in a 502: reloading the
    // series does not repeat it.
    EXPECT_EQ(requests(bannersPath), 1);
}

TEST_F(HubCalls, BannersShowWhenThereAreNoTopSeries)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(0)));
    // The list holds one banner object and the number 4. The number is skipped, so one banner is
    // left and the slot still shows it.
    service.on("GET", bannersPath,
               Reply::json(ok({{"data", QJsonArray{QJsonObject{{"id", "b1"}, {"mobileBannerImage", "http://127.0.0.1:1/b.png"}}, 4}}})));
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.headerSlot() == "banners"; }));
    EXPECT_EQ(hub.banners().size(), 1);
}

TEST_F(HubCalls, OneUnreadableBannerLeavesTheSlotEmpty)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(0)));
    // Neither object has a mobileBannerImage. The slot has to settle on empty, neither showing
    // banners nor staying on the skeleton.
    service.on("GET", bannersPath,
               Reply::json(ok({{"data", QJsonArray{QJsonObject{{"id", "b1"}}, QJsonObject{{"id", "b2"}, {"courseId", "c1"}}}}})));
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.headerSlot() != "skeleton"; }));
    EXPECT_EQ(hub.headerSlot(), "");
    EXPECT_TRUE(hub.banners().isEmpty());
}

TEST_F(HubCalls, TheLatestPeriodWins)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(1)));
    // The reply uses the requested period as the entry's name, so the board's first name shows
    // which request filled it.
    service.on("GET", boardPath, [](const fake_api::RecordedRequest &request) {
        const QString period = request.query.queryItemValue("period");
        Reply reply = Reply::json(boardReply(period));
        // The weekly board answers last.
        if (period == "week") reply.after(400ms);
        return reply;
    });
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible(); }));
    // Weekly, then at once Overall; the weekly answer arrives last.
    QCoro::Task<> weekly = hub.loadBoard(ZvBoardPeriod::week);
    // A QCoro task starts running when it is called, not when it is awaited, so both requests are
    // under way before the first wait. That makes the weekly answer, held back by 400 ms, arrive
    // after the board has moved on to overall.
    QCoro::Task<> overall = hub.loadBoard(ZvBoardPeriod::overall);
    test_env::wait(std::move(overall));
    EXPECT_EQ(hub.period(), ZvBoardPeriod::overall);
    // Waiting for the overtaken load as well matters: only after its late answer has been handled
    // do the checks below prove that it was discarded.
    test_env::wait(std::move(weekly));
    EXPECT_EQ(hub.period(), ZvBoardPeriod::overall);
    EXPECT_EQ(hub.board()->entries.first().name, "overall");
    EXPECT_EQ(hub.boardEmptyText(), "Nobody on this board yet.");
    // One request from start, one for the week and one overall. The overtaken load is still sent;
    // only its result is ignored.
    EXPECT_EQ(requests(boardPath), 3);
}

TEST_F(HubCalls, AFailedSwitchKeepsTheBoardAndSaysSo)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(1)));
    service.on("GET", boardPath, [](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("period") == "week") return Reply::status(500, QJsonObject{{"message", "Board is resting"}});
        return Reply::json(boardReply("today"));
    });
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible(); }));
    // Index 1 is the week, the one period that answers with a 500 here.
    hub.selectPeriod(1);
    // The toast is the sign that the failure has been handled. A switch the student asked for
    // reports its error, unlike the silent failures while the hub first loads.
    ASSERT_TRUE(waitFor([] { return !ToastController::instance().entries().isEmpty(); }));
    // The period and the board must stay together: today's entries under a weekly heading would
    // mislead.
    EXPECT_EQ(hub.period(), ZvBoardPeriod::today);
    EXPECT_EQ(hub.board()->entries.first().name, "today");
    EXPECT_TRUE(hub.boardVisible());
}

TEST_F(HubCalls, TheBoardStaysHiddenUntilItHasContent)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(1)));
    // Empty, filled, empty: the same empty reply keeps the board hidden the first time, but not
    // after it has been shown once.
    service.onSequence("GET", boardPath,
                       {Reply::json(ok({{"data", QJsonObject{{"entries", QJsonArray{}}}}})),
                        Reply::json(boardReply("Ravi")),
                        Reply::json(ok({{"data", QJsonObject{{"entries", QJsonArray{}}}}}))});
    ZvTestsHubState hub;
    hub.start();
    // Waits for the board's value rather than its visibility, since a hidden board is the expected
    // outcome and could not be told apart from one that has not arrived.
    ASSERT_TRUE(waitFor([&] { return requests(boardPath) == 1 && hub.board().has_value(); }));
    EXPECT_FALSE(hub.boardVisible());
    hub.refresh();
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible(); }));
    hub.refresh();
    ASSERT_TRUE(waitFor([&] { return hub.board() && hub.board()->entries.isEmpty(); }));
    EXPECT_TRUE(hub.boardVisible());
    // The reply has no "me" object, so the student's own line falls back to an invitation.
    EXPECT_EQ(hub.boardMe().value("hint").toString(), "Attempt a test to get ranked");
    EXPECT_EQ(hub.boardEmptyText(), "Nobody on today's board yet.");
}

TEST_F(HubCalls, TheOwnLineFormats)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(1)));
    // There are no entries, yet the student's own line counts as content, so the board becomes
    // visible on its first load.
    service.on("GET", boardPath,
               Reply::json(ok({{"data", QJsonObject{{"entries", QJsonArray{}},
                                                    {"me", QJsonObject{{"rank", 12345}, {"score", 1.04}, {"testsTaken", 0},
                                                                       {"accuracyPct", 87}}}}}})));
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.boardVisible(); }));
    const QVariantMap me = hub.boardMe();
    // The rank gets a thousands separator. The score 1.04 is rounded to 1 and therefore takes the
    // singular "pt", while 0 tests stays plural.
    EXPECT_EQ(me.value("rank").toString(), "#12,345");
    EXPECT_EQ(me.value("score").toString(), "1 pt");
    EXPECT_EQ(me.value("hint").toString(), QString::fromUtf8("0 tests · 87% accuracy"));
    EXPECT_EQ(me.value("lead").toString(), "Today");
}

TEST_F(HubCalls, AFourthShortcutIsRefusedWithAHintThatGoesAway)
{
    service.on("GET", topSeriesPath, Reply::json(topSeriesReply(1)));
    SharedPreferenceManager preferences;
    // The picks are stored as a JSON array in a string and must be written before the hub starts,
    // as it reads them then.
    preferences.setString(QStringLiteral("zvTestsShortcutPicks"), QStringLiteral(R"(["daily_quiz","ai_test"])"));
    // My Tests has been offered to this student before.
    preferences.setBool(QStringLiteral("zvTestsMyTestsAdded"), true);
    ZvTestsHubState hub;
    hub.start();
    ASSERT_TRUE(waitFor([&] { return hub.pickedKeys().size() == 2; }));
    EXPECT_EQ(hub.pickedKeys(), (QVariantList{"daily_quiz", "ai_test"}));
    // Reads the rows afresh on every call, so each check sees the list as it stands after the
    // latest toggle.
    const auto rowKeys = [&] {
        QStringList keys;
        for (const QVariant &row : hub.practiceRows()) keys << row.toMap().value("key").toString();
        return keys;
    };
    EXPECT_FALSE(rowKeys().contains("daily_quiz"));
    hub.toggleShortcut("live_test");
    EXPECT_EQ(hub.pickedKeys().size(), 3);
    EXPECT_FALSE(rowKeys().contains("live_test")) << "a pick leaves the practice list at once";
    // Three picks are the limit. The fourth changes nothing in the list and only raises the hint.
    hub.toggleShortcut("pyq_papers");
    EXPECT_EQ(hub.pickedKeys().size(), 3);
    EXPECT_TRUE(hub.limitHint());
    // The hint goes away on its own after a while, so this wait gets 20 seconds instead of the
    // usual 10.
    ASSERT_TRUE(waitFor([&] { return !hub.limitHint(); }, 20000));
    // Removing a pick first makes room: three drop to two, and pyq_papers brings them back to
    // three without a hint. The order is then ai_test, live_test, pyq_papers.
    hub.toggleShortcut("daily_quiz");
    hub.toggleShortcut("pyq_papers");
    EXPECT_FALSE(hub.limitHint());
    EXPECT_TRUE(rowKeys().contains("daily_quiz"));
    EXPECT_EQ(vm().zvTestsShortcuts().last(), ZvTestsShortcut::pyqPapers) << "added at the end";
}

// The category is a QJsonValue rather than a string so that a package can also carry null. The old
// flag is what separates the two modes.
QJsonObject package(const QString &id, const QJsonValue &category, bool old = false, int bought = 0)
{
    return QJsonObject{{"_id", id}, {"packageName", id}, {"main_cat_id", category}, {"isTempPkg", old}, {"is_buy", bought}};
}

// Reduces packages to their ids, so one comparison checks both membership and order.
QStringList ids(const QList<TestSeriesModel> &packages)
{
    QStringList list;
    for (const TestSeriesModel &p : packages) list << p.id;
    return list;
}

TEST_F(HubCalls, ExamWiseGroupsFollowTheModeAndTheCategories)
{
    // In the new mode f drops out as an old package. Of the rest, a and c belong to ssc and b to
    // bank. The others fall under Other exams: d has an unlisted category, e has none, and g's
    // category reports no packages.
    service.on("GET", packagesPath,
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonArray{package("a", "ssc"), package("b", "bank", false, 1),
                                                           package("c", "ssc", false, 1), package("d", "rail"),
                                                           package("e", QJsonValue::Null), package("f", "ssc", true),
                                                           package("g", "zero")}}}));
    service.on("GET", categoriesPath,
               Reply::json(ok({{"data", QJsonArray{QJsonObject{{"main_cat_id", "ssc"}, {"main_category", "SSC"}, {"packageCount", 3}},
                                                   QJsonObject{{"main_cat_id", "bank"}, {"main_category", "Bank"}, {"packageCount", 1}},
                                                   QJsonObject{{"main_cat_id", "zero"}, {"main_category", "Zero"}, {"packageCount", 0}}}}})));
    ExamWiseTestsState exams;
    exams.start();
    ASSERT_TRUE(waitFor([&] { return !exams.loading() && requests(categoriesPath) == 1; }));
    ASSERT_TRUE(waitFor([&] { return !exams.groups().isEmpty() || exams.modeKey().isEmpty(); }));
    EXPECT_TRUE(exams.packages().isEmpty()) << "nothing before the mode is known";
    exams.setResolvedMode("new");
    // Groups need the mode, the packages and the categories together, so the test waits for them
    // instead of reading them right after setting the mode.
    ASSERT_TRUE(waitFor([&] { return exams.groupList().size() == 3; }));
    const QList<ExamWiseTestsState::Group> groups = exams.groupList();
    EXPECT_EQ(groups.at(0).key, "ssc");
    // The count comes from the packages shown in this mode, a and c, not from the server's
    // packageCount of 3.
    EXPECT_EQ(groups.at(0).count, 2);
    EXPECT_EQ(groups.at(1).key, "bank");
    EXPECT_EQ(groups.at(2).key, ExamWiseTestsState::otherExamsKey);
    EXPECT_EQ(groups.at(2).name, "Other exams");
    EXPECT_EQ(groups.at(2).count, 3) << "rail, no category and a category with no packages";
    EXPECT_TRUE(exams.groupChipsShown());
    // Bought packages b and c come first, and within each half the served order is kept.
    EXPECT_EQ(ids(exams.visiblePackages()), (QStringList{"b", "c", "a", "d", "e", "g"}));
    exams.selectGroup(ExamWiseTestsState::otherExamsKey);
    EXPECT_EQ(ids(exams.visiblePackages()), (QStringList{"d", "e", "g"}));
    exams.selectGroup("ssc");
    EXPECT_EQ(ids(exams.visiblePackages()), (QStringList{"c", "a"}));

    exams.setResolvedMode("old");
    // Read straight after the switch, without a wait: the list is filtered from the packages
    // already held.
    EXPECT_EQ(ids(exams.visiblePackages()), (QStringList{"f"}));
}

TEST_F(HubCalls, ExamWiseWithoutCategoriesHasNoGroupsAndAFailedFirstLoadOffersARetry)
{
    // The first package request fails and the second succeeds, so the retry is what clears the
    // error. Categories fail throughout, and that alone must not count as an error of the page.
    service.onSequence("GET", packagesPath,
                       {Reply::status(503),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{package("a", "ssc"), package("b", "x")}}})});
    service.on("GET", categoriesPath, Reply::status(500));
    ExamWiseTestsState exams;
    exams.setResolvedMode("new");
    exams.start();
    ASSERT_TRUE(waitFor([&] { return !exams.loading(); }));
    EXPECT_FALSE(exams.error().isEmpty());
    exams.retry();
    // Loading has to be true as soon as retry returns. Otherwise the wait below would pass at once
    // on the state left by the failed load.
    EXPECT_TRUE(exams.loading());
    ASSERT_TRUE(waitFor([&] { return !exams.loading(); }));
    EXPECT_TRUE(exams.error().isEmpty());
    EXPECT_TRUE(exams.groupList().isEmpty()) << "no category group, so no Other exams either";
    EXPECT_FALSE(exams.groupChipsShown());
    // Both packages stay visible although their categories are unknown; losing the groups must not
    // hide the tests.
    EXPECT_EQ(exams.visiblePackages().size(), 2);
}

} // namespace hub_calls_test
