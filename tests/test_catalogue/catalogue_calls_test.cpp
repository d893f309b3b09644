// The package list and zone requests against the loopback service, and the
// zone gate: when it asks, what it sends, what it caches, one check at a
// time, and the loading overlay of a slow load.
#include "network/network_fixture.h"
#include "persistence/user_data_helper.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace catalogue_calls_test {

using Reply = fake_api::Reply;

// Drives the view model's catalogue requests and the zone gate against a fake service, checking
// both what is sent and what is read back. A test registers a reply for a method and path, waits
// for the call, then looks at the recorded requests; registering the same path again replaces the
// reply, which is how a failure is followed by a recovery. The view model, user data and toast
// controller are singletons, so the fixture resets them around each test. Gate tests must install
// a dialog handler before starting a check that will ask, because the check ends only once its
// dialog is answered.
QJsonObject zonesReply(const QJsonValue &userZoneId = QJsonValue::Null)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"zones", QJsonArray{QJsonObject{{"zoneId", "z1"}, {"zoneName", "North"}},
                                                                 QJsonObject{{"zoneId", "z2"}, {"zoneName", "West"}}}},
                                            {"userZoneId", userZoneId}}}};
}

class CatalogueCalls : public network_test::NetworkTest {
protected:
    // Stands in for the object that shows toasts. TearDown detaches it while it still exists, so
    // the controller is not left with a dead host.
    QObject toastHost;
    // Passed to the gate as the calling screen, and also the context object of the signal
    // connections, which Qt drops when it is destroyed.
    QObject screen;
    // Kept so that a test can swap its dialog handler halfway through. It starts out invalid, and
    // disconnecting an invalid connection does nothing.
    QMetaObject::Connection dialogHandler;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Zones and test categories are cached in this singleton. An answer left by an earlier
        // test would mean no request is sent, and the request counts below would be wrong.
        TestSeriesViewModel::getInstance().resetForTest();
        // Chosen zones are also kept in the user data, and several tests use the id "p1". A zone
        // saved by one of them could let the gate through without the dialog another one expects.
        UserDataHelper::getInstance().saveUserZones({});
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // Handlers capture local variables of the test body by reference, and those are gone by
        // now, so the connection is cut before the resets below can cause any signal.
        QObject::disconnect(dialogHandler);
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    static TestSeriesViewModel &vm() { return TestSeriesViewModel::getInstance(); }
    // Gives an empty string when there is no toast, because calling last() on an empty list is not
    // allowed. A comparison then simply fails.
    QString lastToast() const
    {
        const auto &entries = ToastController::instance().entries();
        return entries.isEmpty() ? QString() : entries.last().message;
    }
    // Answers every zone dialog with `answer` (called with the dialog).
    void onDialog(std::function<void(ZoneSelectionDialogState *)> answer)
    {
        // Drops the previous handler first, otherwise both would answer the same dialog.
        QObject::disconnect(dialogHandler);
        // The callback is copied into the lambda because the parameter is gone once onDialog
        // returns. Locals that the callback itself holds by reference must still outlive the
        // check.
        dialogHandler = QObject::connect(&ZoneGatePrompt::instance(), &ZoneGatePrompt::dialogAsked, &screen,
                                         [answer](ZoneSelectionDialogState *dialog) { answer(dialog); });
    }
    bool ensure(const QString &id, ZoneScope scope = ZoneScope::package)
    {
        // Blocks until the gate has decided. It suits checks that end by themselves or through the
        // installed handler; a dialog left open would keep it waiting.
        return test_env::wait(ZoneGate::ensureZone(&screen, id, scope));
    }
};

TEST_F(CatalogueCalls, SeriesListBodiesFollowTheFilters)
{
    service.on("POST", "/api/series/package/test-series", Reply::json(ok({{"data", QJsonObject{{"series", QJsonArray{}}}}})));
    service.on("POST", "/api/series/package/previous-year-paper", Reply::json(ok({{"data", QJsonObject{}}})));
    // The optional fields separate "no filter" from a real value: an attempted filter of false
    // must be sent, a missing one must not.
    struct Case {
        std::optional<bool> attempted;
        QString tag;
        bool pyq;
        QString search;
        std::optional<PackageSection> section;
        QString type;
        // Compared as raw text, so the order of the keys and the absence of unused ones are
        // checked along with the values.
        QByteArray body;
    };
    // The first row shows what is left out: the tag "ALL", a search of blanks and an empty type.
    // The second fills every filter, and its search "  mock 1 " is sent trimmed as "mock 1". The
    // third goes to the previous-year path.
    const Case cases[] = {
        {std::nullopt, "ALL", false, "  ", std::nullopt, "",
         R"({"start":0,"limit":20,"user_id":"u-1","packageId":"p/1"})"},
        {false, "Maths", false, "  mock 1 ", PackageSection{"mains", "mocks", 3}, "full",
         R"({"start":0,"limit":20,"user_id":"u-1","packageId":"p/1","customTag":"Maths","type":"full","stage":"mains","kind":"mocks","is_attempted":false,"search":"mock 1"})"},
        {true, "", true, "", std::nullopt, "",
         R"({"start":0,"limit":20,"user_id":"u-1","packageId":"p/1","is_attempted":true})"},
    };
    for (const Case &c : cases) {
        const QString path = c.pyq ? "/api/series/package/previous-year-paper" : "/api/series/package/test-series";
        // Requests pile up over the loop and the first two rows share a path, so each row is
        // measured against the count before it: the second goes from 1 to 2.
        const int before = int(service.requestsTo(path).size());
        test_env::wait(vm().getSeriesList(c.attempted, std::nullopt, true, c.tag, c.pyq, 20, 0, "p/1", c.search,
                                          c.section, c.type));
        const auto sent = service.requestsTo(path);
        // An assertion that stops the test, since last() below needs at least one request.
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.last().body, c.body);
    }
}

TEST_F(CatalogueCalls, SeriesListRepliesAndTheLoadedSeries)
{
    // One reply covers several loose forms: an id under "id" or "_id", a count of 10.9 that is cut
    // to 10, and a hasMore given as text.
    const QJsonObject page{{"state", 200},
                           {"data", QJsonObject{{"series", QJsonArray{QJsonObject{{"id", "a"}}, QJsonObject{{"_id", "b"}}}},
                                                {"counts", QJsonObject{{"attempt", QJsonObject{{"all", 10.9}, {"attempted", 2}, {"not_attempted", 8}}}}},
                                                {"hasMore", "true"}}}};
    service.on("POST", "/api/series/package/test-series", Reply::json(page));
    SeriesListPage first = test_env::wait(vm().getSeriesList({}, {}, true, {}, false, 20, 0, "p", {}, {}, {}));
    ASSERT_EQ(first.series.size(), 2);
    EXPECT_EQ(first.series.at(1).testId(), "b");
    EXPECT_EQ(first.attemptCounts, (SeriesAttemptCounts{10, 2, 8}));
    EXPECT_FALSE(first.hasMore.has_value()) << "a hasMore in text is not read";
    // With false as the third argument the page is added to the loaded series. The same two come
    // back, so 2 + 2 gives 4: repeated ids are not merged. The next call passes true and starts
    // over with 2.
    test_env::wait(vm().getSeriesList({}, {}, false, {}, false, 20, 2, "p", {}, {}, {}));
    EXPECT_EQ(vm().loadedSeries().size(), 4);
    test_env::wait(vm().getSeriesList({}, {}, true, {}, false, 20, 0, "p", {}, {}, {}));
    EXPECT_EQ(vm().loadedSeries().size(), 2);

    // The body carries a failing state together with usable series. The state decides: the page is
    // empty, and nothing is thrown.
    service.on("POST", "/api/series/package/test-series", Reply::json(QJsonObject{{"state", 500}, {"data", page.value("data")}}));
    EXPECT_TRUE(test_env::wait(vm().getSeriesList({}, {}, true, {}, false, 20, 0, "p", {}, {}, {})).series.isEmpty());
    // A date that cannot be read fails the whole call instead of skipping that one series.
    service.on("POST", "/api/series/package/test-series",
               Reply::json(ok({{"data", QJsonObject{{"series", QJsonArray{QJsonObject{{"live_from_date", "soon"}}}}}}})));
    EXPECT_NE(network_test::failureOf(vm().getSeriesList({}, {}, true, {}, false, 20, 0, "p", {}, {}, {})), nullptr);
}

TEST_F(CatalogueCalls, ZonesAreAskedPerScopeCachedOnlyWhenAnswered)
{
    // Replies and recorded requests are looked up by the decoded path, so the escaped slash can be
    // seen only in rawPath, checked below.
    service.on("GET", "/api/courses/c/1/zones", Reply::json(zonesReply()));
    const PackageZonesData first = test_env::wait(vm().getZones("c/1", ZoneScope::course));
    EXPECT_EQ(first.zones.size(), 2);
    const auto sent = service.requestsTo("/api/courses/c/1/zones");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().rawPath, "/api/courses/c%2F1/zones") << "the id is one path segment";
    test_env::wait(vm().getZones("c/1", ZoneScope::course));
    EXPECT_EQ(service.requestsTo("/api/courses/c/1/zones").size(), 1) << "the second answer comes from the cache";
    // True as the third argument goes past the cache, so the count rises from 1 to 2.
    test_env::wait(vm().getZones("c/1", ZoneScope::course, true));
    EXPECT_EQ(service.requestsTo("/api/courses/c/1/zones").size(), 2);

    // A refused load stands for "no zones" this once and is asked again next time.
    service.on("GET", "/api/packages/p1/zones", Reply::status(500, QJsonObject{{"message", "down"}}));
    EXPECT_FALSE(test_env::wait(vm().getZones("p1", ZoneScope::package)).isZoneEnabled());
    EXPECT_EQ(service.requestsTo("/api/packages/p1/zones").size(), 1);
    service.on("GET", "/api/packages/p1/zones", Reply::json(zonesReply()));
    // Had the refused answer been cached, this would still report no zones and the count would
    // stay at 1.
    EXPECT_TRUE(test_env::wait(vm().getZones("p1", ZoneScope::package)).isZoneEnabled());
    EXPECT_EQ(service.requestsTo("/api/packages/p1/zones").size(), 2);

    // A lost connection is treated differently from a refusal: it reaches the caller as an
    // exception, so the gate can tell the user about it.
    service.on("GET", "/api/study-plan/s1/zones", Reply::closeConnection());
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getZones("s1", ZoneScope::studyPlan))),
              "Check internet connection");
    // Text where an object is expected reads as no zones and is not an error.
    service.on("GET", "/api/series/live-test/l1/zones", Reply::json(QJsonObject{{"state", 200}, {"data", "none"}}));
    EXPECT_FALSE(test_env::wait(vm().getZones("l1", ZoneScope::liveTest)).isZoneEnabled());
}

TEST_F(CatalogueCalls, TheUsersZoneFallsBackToTheServersAndIsKept)
{
    const PackageZonesData data = PackageZonesData::fromJson(zonesReply("z2").value("data").toObject());
    // The stored zone is not among the zones offered, so it is passed over in favour of the
    // server's z2, which then replaces it in the user data.
    UserDataHelper::getInstance().saveZone("p1", ZoneScope::package, "gone");
    EXPECT_EQ(vm().resolveUserZone("p1", ZoneScope::package, data)->zoneId, "z2");
    EXPECT_EQ(UserDataHelper::getInstance().getZone(ZoneScope::package, "p1"), "z2");
    // A stored zone that is on offer wins over the server's: z1 is returned although the reply
    // still says z2.
    UserDataHelper::getInstance().saveZone("p1", ZoneScope::package, "z1");
    EXPECT_EQ(vm().resolveUserZone("p1", ZoneScope::package, data)->zoneId, "z1");
    const PackageZonesData noServer = PackageZonesData::fromJson(zonesReply().value("data").toObject());
    // With neither a stored zone nor one from the server there is no result, and nothing is
    // written for p2.
    EXPECT_FALSE(vm().resolveUserZone("p2", ZoneScope::package, noServer).has_value());
    EXPECT_FALSE(UserDataHelper::getInstance().getZone(ZoneScope::package, "p2").has_value());
}

TEST_F(CatalogueCalls, TheGateLetsThroughWithoutAskingWhenItCan)
{
    // An empty id and "0" stand for no item, so the gate lets them through without a request.
    EXPECT_TRUE(ensure(""));
    EXPECT_TRUE(ensure("0"));
    EXPECT_TRUE(service.requests().isEmpty());
    // A reply without zones means there is nothing to choose.
    service.on("GET", "/api/packages/free/zones", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{}}}));
    EXPECT_TRUE(ensure("free"));
    service.on("GET", "/api/packages/known/zones", Reply::json(zonesReply("z1")));
    int asked = 0;
    // Dismisses instead of just counting, so that a dialog raised by mistake ends the check and
    // fails the test at once, where an unanswered one would hang it.
    onDialog([&](ZoneSelectionDialogState *d) { ++asked; d->dismiss(); });
    EXPECT_TRUE(ensure("known"));
    EXPECT_EQ(asked, 0);
    // The zone known to the server is kept on the device even though no dialog was shown.
    EXPECT_EQ(UserDataHelper::getInstance().getZone(ZoneScope::package, "known"), "z1");
}

TEST_F(CatalogueCalls, TheDialogSavesTheChoiceOrDeclines)
{
    service.on("GET", "/api/packages/p1/zones", Reply::json(zonesReply()));
    // The save is answered with the user's zones grouped by scope, and p1 maps to z2, the same
    // zone the handler picks.
    service.on("POST", "/api/users/zones",
               Reply::json(ok({{"data", QJsonObject{{"user_zones", QJsonObject{{"packages", QJsonObject{{"p1", "z2"}}}}}}}})));
    onDialog([](ZoneSelectionDialogState *d) {
        EXPECT_FALSE(d->canContinue());
        d->continueTapped(); // nothing selected: ignored
        // Index 1 is the second zone of zonesReply, z2 "West", which the request body and the
        // toast below both show.
        d->select(1);
        d->continueTapped();
        // True already inside the handler, because the save request has been started but its reply
        // cannot have arrived yet.
        EXPECT_TRUE(d->saving());
    });
    EXPECT_TRUE(ensure("p1"));
    const auto saves = service.requestsTo("/api/users/zones");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().json(), (QJsonObject{{"packageId", "p1"}, {"zoneId", "z2"}, {"keep_existing", false}}));
    EXPECT_EQ(UserDataHelper::getInstance().getZone(ZoneScope::package, "p1"), "z2");
    EXPECT_EQ(lastToast(), "West is saved as your zone for this package.");

    // Closed without a choice: false, and nothing is said.
    service.on("GET", "/api/study-plan/s1/zones", Reply::json(zonesReply()));
    // The toast of the first save is still in the list, so silence is shown by an unchanged count
    // and not by an empty list.
    const int toasts = int(ToastController::instance().entries().size());
    onDialog([](ZoneSelectionDialogState *d) { d->dismiss(); });
    EXPECT_FALSE(ensure("s1", ZoneScope::studyPlan));
    EXPECT_EQ(ToastController::instance().entries().size(), toasts);

    // A refused save keeps the dialog open with its selection.
    service.on("POST", "/api/users/zones", Reply::json(QJsonObject{{"state", 400}, {"msg", "Zone closed"}}));
    // Lets the test look at the dialog after the handler has returned. It is used only while the
    // refused save keeps the dialog open, up to the dismiss below.
    ZoneSelectionDialogState *kept = nullptr;
    onDialog([&](ZoneSelectionDialogState *d) {
        kept = d;
        d->select(0);
        d->continueTapped();
    });
    // The ensure helper would block here, since the refused save leaves the dialog open. The check
    // is held unfinished instead, and ends once the dialog is dismissed.
    auto pending = ZoneGate::ensureZone(&screen, "s1", ZoneScope::studyPlan);
    // The toast is the sign that the refusal has arrived. Checking saving() before that would
    // still find the request under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Zone closed"; }, 20000));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->saving());
    EXPECT_EQ(kept->selectedIndex(), 0);
    const QJsonObject body = service.requestsTo("/api/users/zones").last().json();
    // Other scopes name the item by type and id, where a package sends packageId.
    EXPECT_EQ(body, (QJsonObject{{"type", "study-plan"}, {"id", "s1"}, {"zoneId", "z1"}, {"keep_existing", false}}));
    kept->dismiss();
    EXPECT_FALSE(test_env::wait(std::move(pending)));

    // A live-test choice stays on the device.
    service.on("GET", "/api/series/live-test/l1/zones", Reply::json(zonesReply()));
    // Earlier saves in this test used the same path, so the count is taken now and must not
    // change.
    const int posts = int(service.requestsTo("/api/users/zones").size());
    onDialog([](ZoneSelectionDialogState *d) { d->select(0); d->continueTapped(); });
    EXPECT_TRUE(ensure("l1", ZoneScope::liveTest));
    EXPECT_EQ(service.requestsTo("/api/users/zones").size(), posts);
    EXPECT_EQ(UserDataHelper::getInstance().getZone(ZoneScope::liveTest, "l1"), "z1");
}

TEST_F(CatalogueCalls, OneCheckAtATimeWithTheLoaderOnlyWhenSlow)
{
    int shown = 0;
    // The signal fires for showing and for hiding, so the count goes up only when the overlay is
    // visible.
    const auto watch = QObject::connect(&ZoneGatePrompt::instance(), &ZoneGatePrompt::loaderShownChanged, &screen, [&] {
        if (ZoneGatePrompt::instance().loaderShown()) ++shown;
    });
    // The delay has to be long enough for the overlay to appear; the undelayed "quick" reply
    // further down is expected to show none.
    service.on("GET", "/api/packages/slow/zones", Reply::json(zonesReply("z1")).after(std::chrono::milliseconds(600)));
    // Not waited for, so that the state of a running check can be looked at.
    auto first = ZoneGate::ensureZone(&screen, "slow", ZoneScope::package);
    EXPECT_TRUE(ZoneGate::isRunning());
    // Turned away with false instead of being queued, and without a request, so callers must not
    // take this false as the user declining.
    EXPECT_FALSE(ensure("other")) << "a second check is turned away at once";
    EXPECT_TRUE(service.requestsTo("/api/packages/other/zones").isEmpty());
    // Has to come before the wait for the first check, because the overlay is gone again once that
    // ends.
    ASSERT_TRUE(QTest::qWaitFor([] { return ZoneGatePrompt::instance().loaderShown(); }, 20000));
    EXPECT_TRUE(test_env::wait(std::move(first)));
    EXPECT_FALSE(ZoneGatePrompt::instance().loaderShown());
    EXPECT_FALSE(ZoneGate::isRunning());
    EXPECT_EQ(shown, 1);

    // Cached now: no load, no overlay; a fresh item answers quickly.
    service.on("GET", "/api/packages/quick/zones", Reply::json(zonesReply("z2")));
    // The load for "slow" is cached by now, so its 600 ms delay does not apply again and the
    // overlay count stays at 1.
    EXPECT_TRUE(ensure("slow"));
    EXPECT_TRUE(ensure("quick"));
    EXPECT_EQ(shown, 1);

    // A failed load: the overlay goes, the toast says why, the answer is no.
    service.on("GET", "/api/packages/down/zones", Reply::closeConnection().after(std::chrono::milliseconds(400)));
    EXPECT_FALSE(ensure("down"));
    EXPECT_EQ(lastToast(), "Check internet connection");
    EXPECT_FALSE(ZoneGatePrompt::instance().loaderShown());
    // The handler writes to a local counter, but its context object lives on in the fixture, so Qt
    // would not drop the connection when this body ends.
    QObject::disconnect(watch);
}

} // namespace catalogue_calls_test

namespace catalogue_calls_test {

TEST_F(CatalogueCalls, AiTestCategoriesAreGroupedAndFiledUnderTheirExam)
{
    // Mixes two shapes in one list: a group with nested categories, and a category standing alone
    // with no group. Of the four categories, the one with an empty id is dropped, which leaves 3.
    service.on("GET", "/api/ai-test/categories",
               Reply::json(QJsonObject{
                   {"success", true},
                   {"data", QJsonArray{QJsonObject{{"mainCategoryId", "ssc"},
                                                   {"mainCategoryName", "SSC"},
                                                   {"categories", QJsonArray{QJsonObject{{"categoryId", "c1"}},
                                                                             QJsonObject{{"categoryId", "c2"}},
                                                                             QJsonObject{{"categoryId", ""}}}}},
                                       QJsonObject{{"categoryId", "c3"}, {"categoryName", "NTPC"}}}}}));
    const QList<AiTestCategory> categories = test_env::wait(vm().getAiTestCategories({}));
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(service.requestsTo("/api/ai-test/categories").size(), 1);
    // The nested categories carry no group name themselves and take it from the group around them.
    EXPECT_EQ(categories.at(1).mainCategoryName, "SSC");
    // The lone category names no exam, yet it is filed under railways, with "NTPC" as its name.
    EXPECT_EQ(categories.at(2).mainCategoryId, "railways");
    EXPECT_EQ(categories.at(2).mainCategoryName, "Railways");
    test_env::wait(vm().getAiTestCategories({}));
    EXPECT_EQ(service.requestsTo("/api/ai-test/categories").size(), 1) << "cached for the run";
    test_env::wait(vm().getAiTestCategories({}, true));
    EXPECT_EQ(service.requestsTo("/api/ai-test/categories").size(), 2);
}

TEST_F(CatalogueCalls, AiTestsSwitchedOffAndGeneratedTests)
{
    const QJsonObject disabled{{"message", "AI tests are paused for SSC"},
                               {"data", QJsonObject{{"isDisabled", true}, {"disabledMessage", "  "}}}};
    // Status and body both matter: this body with 403 gives the special exception, and the same
    // body with 500 below gives an ordinary failure.
    service.on("GET", "/api/ai-test/sections", Reply::status(403, disabled));
    const std::exception_ptr off = network_test::failureOf(vm().getAiTestSections({}, "c1"));
    const auto exception = network_test::as<AiTestDisabledException>(off);
    ASSERT_TRUE(exception.has_value());
    EXPECT_EQ(exception->message(), "AI tests are paused for SSC") << "a blank disabled message gives the reply's";
    EXPECT_EQ(service.requestsTo("/api/ai-test/sections").first().query.queryItemValue("categoryId"), "c1");
    service.on("GET", "/api/ai-test/sections", Reply::status(500, disabled));
    EXPECT_FALSE(network_test::as<AiTestDisabledException>(network_test::failureOf(vm().getAiTestSections({}, "c1"))));

    // 201 is the service's answer for a generated test; 200 is not.
    service.on("POST", "/api/ai-test/generate",
               Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"series_id", "ai-1"}, {"minutes", 20}}}}));
    // The two missing options are left out of the request body altogether instead of being sent as
    // null.
    const GeneratedAiTestData made = test_env::wait(vm().generateAiTest({}, "c1", std::nullopt, QJsonArray{"t1"}, std::nullopt));
    EXPECT_EQ(made.seriesId, "ai-1");
    EXPECT_EQ(made.minutes, 20);
    EXPECT_EQ(service.requestsTo("/api/ai-test/generate").last().json(),
              (QJsonObject{{"categoryId", "c1"}, {"userId", "u-1"}, {"selections", QJsonArray{"t1"}}}));
    service.on("POST", "/api/ai-test/generate", Reply::json(QJsonObject{{"state", 200}, {"message", "Try later"}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().generateAiTest({}, "c1", 10, {}, 15))), "Try later");
    // The request is recorded even though its answer was a failure, so the question count of 10
    // can still be checked.
    EXPECT_EQ(service.requestsTo("/api/ai-test/generate").last().json().value("questionCount").toInt(), 10);
}

TEST_F(CatalogueCalls, AnAttemptedTestsPageIsAskedFromItsStartAndARefusalFails)
{
    service.on("POST", "/api/user-test/attempted",
               Reply::json(ok({{"data", QJsonArray{QJsonObject{{"seriesId", "s1"}}}}})));
    // The last argument is the offset to start from. The page size of 100 is fixed, so 100 asks
    // for the second page.
    const QList<AttemptedTestData> page = test_env::wait(vm().getAttemptedTestsPage("test-series", "pkg", 100));
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.first().seriesId, "s1");
    EXPECT_EQ(service.requestsTo("/api/user-test/attempted").last().body,
              R"({"userId":"u-1","test_type":"test-series","start":100,"limit":100,"packageId":"pkg"})");
    test_env::wait(vm().getAttemptedTestsPage("ai-test", "", 0));
    EXPECT_EQ(service.requestsTo("/api/user-test/attempted").last().body,
              R"({"userId":"u-1","test_type":"ai-test","start":0,"limit":100})") << "no package, no packageId";

    // A refusal is not an empty list.
    service.on("POST", "/api/user-test/attempted", Reply::json(QJsonObject{{"state", 500}, {"message", "Try later"}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getAttemptedTestsPage("ai-test", "", 0))), "Try later");
    // Without a state the reply counts as a failure, and without a message of its own the general
    // text is used.
    service.on("POST", "/api/user-test/attempted", Reply::json(QJsonObject{}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getAttemptedTestsPage("ai-test", "", 0))),
              "Something went wrong");
    service.on("POST", "/api/user-test/attempted", Reply::json(ok()));
    EXPECT_TRUE(test_env::wait(vm().getAttemptedTestsPage("ai-test", "", 0)).isEmpty()) << "no data: nothing attempted";
}

TEST_F(CatalogueCalls, LiveTestsAndTheDailyQuiz)
{
    // An empty reply is a plain false here, not an exception, unlike the attempted tests above.
    service.on("POST", "/api/series/live-test/register", Reply::json(QJsonObject{}));
    EXPECT_FALSE(test_env::wait(vm().registerForLiveTest({}, "s1")));
    service.on("POST", "/api/series/live-test/register", Reply::json(ok()));
    EXPECT_TRUE(test_env::wait(vm().registerForLiveTest({}, "s1")));
    EXPECT_EQ(service.requestsTo("/api/series/live-test/register").last().body, R"({"userId":"u-1","seriesId":"s1"})");

    service.on("POST", "/api/series/live-test",
               Reply::json(ok({{"data", QJsonObject{{"live", QJsonArray{QJsonObject{
                   {"_id", "l1"}, {"series_name", "Live 1"}, {"main_tab", "live"}, {"series_time", 60},
                   {"customer_id", 781}, {"marks", 100}, {"live_from_date", "2026-12-16T04:30:00Z"},
                   {"live_to_date", "2026-12-16T06:30:00Z"}, {"totalQuestion", 50}, {"isAttempted", false}}}}}}})));
    const auto live = test_env::wait(vm().getLiveTest());
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(live->live.size(), 1);
    // This value was sent before the reply above was read, so it does not come from the
    // customer_id in that reply.
    EXPECT_EQ(service.requestsTo("/api/series/live-test").last().json().value("customer_id").toInt(), 781);

    // The attempt is sent as the number 1 and has to read as true.
    service.on("POST", "/api/series/daily-quiz",
               Reply::json(ok({{"data", QJsonArray{QJsonObject{{"_id", "q1"}, {"is_attempted", 1}}}}})));
    const QList<QuizSeriesData> quizzes = test_env::wait(vm().getTodayQuiz(QDate(2026, 12, 16)));
    ASSERT_EQ(quizzes.size(), 1);
    EXPECT_EQ(quizzes.first().id, "q1");
    EXPECT_TRUE(quizzes.first().attempted()) << "the service's key for an attempt";
    EXPECT_EQ(service.requestsTo("/api/series/daily-quiz").last().body, R"({"userId":"u-1","date":"2026-12-16"})");
    // Asks for the next day after a successful load. The failure must also empty the stored
    // quizzes, or those of the day before would be shown as today's.
    service.on("POST", "/api/series/daily-quiz", Reply::json(QJsonObject{{"state", 500}}));
    EXPECT_TRUE(test_env::wait(vm().getTodayQuiz(QDate(2026, 12, 17))).isEmpty());
    EXPECT_TRUE(vm().todayQuizzes().isEmpty());
}

} // namespace catalogue_calls_test
