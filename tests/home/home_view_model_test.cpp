// The home view model against the loopback service: kept banners before
// the service's, the continue strip where the last started load wins, the
// one shared brand-settings load, the shortcut picks, and sign-out.
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "repository/home_repository.h"
#include "support/held_replies.h"
#include "utils/brand/brand_settings.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"
#include "screens/home_screen/nested_tabs/home_tab/home_page_state.h"
#include "view_model/home_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace home_view_model_test {

using Reply = fake_api::Reply;

// The id repeats the title, so distinct titles also give distinct banners.
QJsonObject bannersAnswer(const QStringList &titles)
{
    QJsonArray banners;
    for (const QString &t : titles) banners << QJsonObject{{"id", t}, {"title", t}};
    return {{"state", 200}, {"message", "ok"}, {"data", banners}};
}

// The course is the same each time; the title is what tells one answer from another.
QJsonObject continueAnswer(const QString &title)
{
    return {{"state", 200},
            {"data", QJsonObject{{"title", title},
                                 {"courses", QJsonArray{QJsonObject{{"id", "c1"}, {"title", "One"}, {"continueAction", "resume"}}}}}}};
}

// The settings arrive as a list holding one object, and the phone number is the part that tells
// two answers apart.
QJsonObject brandAnswer(const QString &phone)
{
    return {{"state", 200},
            {"msg", "ok"},
            {"data", QJsonArray{QJsonObject{
                         {"title", "Zolvani"},
                         {"contactUs", QJsonObject{{"phoneNumber", QJsonObject{{"value", phone}, {"isActive", true}}}}}}}}};
}

// The repository and the view model are shared by the process, so stream contents, stored copies
// and the clock would carry over between tests unless cleared here.
class HomeViewModelTest : public network_test::NetworkTest {
protected:
    ManualClock manualClock{QDateTime::currentDateTimeUtc()};

    void SetUp() override
    {
        // The network fixture is set up first and taken down last, so the service is there for as
        // long as the view model is in use.
        NetworkTest::SetUp();
        HomeRepository::getInstance().setClock(&manualClock);
        vm().setClock(&manualClock);
        vm().reset();
        BrandSettingsNotifier::instance().resetForTests();
        // The stored copies outlive a view model reset, so they need clearing separately; a
        // leftover banner list would show up as a kept copy.
        for (const QString &key : {HomeRepository::bannersCacheKey, HomeViewModel::quickShortcutPicksKey, HomeViewModel::brandSettingsKey})
            SharedPreferenceManager().setString(key, std::nullopt);
    }
    void TearDown() override
    {
        vm().reset();
        // The clock is a member of this fixture, so both users release it before it is destroyed.
        vm().setClock(nullptr);
        HomeRepository::getInstance().setClock(nullptr);
        BrandSettingsNotifier::instance().resetForTests();
        NetworkTest::TearDown();
    }
    static HomeViewModel &vm() { return HomeViewModel::getInstance(); }

    // Turns the stream's state into one comparable list: a marker for no event yet, another for an
    // error, otherwise the titles in order. An answer without banners gives an empty list, which
    // stays distinct from the "<nothing>" marker.
    static QStringList shownBanners()
    {
        const auto &latest = vm().homeBannersStream().latest();
        if (!latest) return {"<nothing>"};
        if (latest->isError()) return {"<error>"};
        QStringList out;
        for (const BannerItem &b : latest->value.value_or(QList<BannerItem>())) out << b.title;
        return out;
    }
    static QStringList picks()
    {
        QStringList out;
        for (const HomeQuickShortcut &s : vm().quickShortcuts()) out << s.key;
        return out;
    }
};

TEST_F(HomeViewModelTest, KeptBannersShowWhileTheServiceAnswers)
{
    service.on("POST", "/api/banners", Reply::json(bannersAnswer({"kept"})));
    // This first load is there to fill the stored copy. The reset after it empties the stream but
    // leaves the store alone, as the next load shows.
    test_env::wait(vm().getHomeBanners());
    vm().reset();
    ASSERT_EQ(shownBanners(), QStringList{"<nothing>"});

    fake_api::HeldReplies slow;
    // The first request is held until open() and then gets the first reply; a later one gets the
    // second reply at once. An unexpected extra request would therefore fail with 500.
    service.on("POST", "/api/banners", slow(Reply::json(bannersAnswer({"fresh", "second"})), Reply::status(500)));
    auto loading = vm().getHomeBanners();
    // Checked straight after the call, before the event loop has run, so the kept copy has to be
    // published before the load first waits.
    EXPECT_EQ(shownBanners(), QStringList{"kept"}) << "the kept copy shows before the service answers";
    // Makes sure the request has reached the service and is being held, so the next step releases
    // a load that is really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));
    slow.open();
    test_env::wait(std::move(loading));
    EXPECT_EQ(shownBanners(), (QStringList{"fresh", "second"}));

    // A failure keeps what shows, and the kept copy.
    const QString keptBefore = SharedPreferenceManager().getString(HomeRepository::bannersCacheKey);
    // Without this, comparing two empty strings later would pass and prove nothing.
    ASSERT_FALSE(keptBefore.isEmpty());
    // The refusal is in the body's state field, so the load has to look inside the answer and not
    // just at whether a reply came.
    service.on("POST", "/api/banners", Reply::json(QJsonObject{{"state", 500}, {"message", "Resting"}}));
    test_env::wait(vm().getHomeBanners());
    EXPECT_EQ(shownBanners(), (QStringList{"fresh", "second"}));
    EXPECT_EQ(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey), keptBefore);

    // With nothing shown (and nothing kept) the failure reaches the stream.
    vm().reset();
    // Both the stream and the stored copy have to be empty; a kept copy would be shown again and
    // the error would stay hidden.
    SharedPreferenceManager().setString(HomeRepository::bannersCacheKey, std::nullopt);
    test_env::wait(vm().getHomeBanners());
    EXPECT_EQ(shownBanners(), QStringList{"<error>"});
    // The text comes from the service's message, still the refusal set up above.
    EXPECT_EQ(vm().homeBannersStream().latest()->error, "Resting");
}

TEST_F(HomeViewModelTest, TheLastStartedContinueLoadWins)
{
    fake_api::HeldReplies slow;
    // The first request is held and the second answered at once, which makes the loads finish in
    // the opposite order to their start.
    service.on("GET", "/api/home/continue", slow(Reply::json(continueAnswer("first")), Reply::json(continueAnswer("second"))));
    QStringList published;
    const int listening = vm().continueSectionStream().listen([&](const auto &event) {
        published << (event.value ? event.value->title.value_or("<untitled>") : QStringLiteral("<none>"));
    });
    // Drops whatever the stream may have handed the new listener on joining, so the list holds
    // just what the two loads publish.
    published.clear();

    auto first = vm().getContinueSection();
    // The second load must not start before the first request has arrived, or the two could swap
    // replies and the test would mean the opposite.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));
    auto second = vm().getContinueSection();
    test_env::wait(std::move(second));
    EXPECT_EQ(published, QStringList{"second"});
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(published, QStringList{"second"}) << "the older answer arrived last and was dropped";
    // Both loads did ask the service, so the older one was dropped on arrival and not merged,
    // unlike the brand settings below.
    EXPECT_EQ(service.requestsTo("/api/home/continue").size(), 2);

    // A failure is no empty strip: its text reaches the strip.
    service.on("GET", "/api/home/continue", Reply::json(QJsonObject{{"state", 500}, {"msg", "Not now"}}));
    test_env::wait(vm().getContinueSection());
    EXPECT_EQ(published.last(), "<none>");
    EXPECT_EQ(vm().continueSectionStream().latest()->error, "Not now");
    // The listener writes to a local list, while the stream belongs to the shared view model and
    // outlives it.
    vm().continueSectionStream().cancel(listening);
}

// A failure is no empty list: its text reaches the section, which offers
// "Try again"; the next answer replaces it.
TEST_F(HomeViewModelTest, TopPicksFailureReachesTheSectionAndTryAgainLoadsAgain)
{
    HomePageState page;
    // The page is started before the load, so the failure reaches it through the stream.
    page.start();
    service.on("GET", "/api/home/top-picks", Reply::json(QJsonObject{{"state", 500}, {"msg", "Later"}}));
    test_env::wait(vm().getTopPicks());
    // The stream holds an error and no value, which keeps a failed load distinct from an answer
    // with no courses.
    EXPECT_FALSE(vm().topPicksStream().value().has_value());
    EXPECT_EQ(vm().topPicksStream().latest()->error, "Later");
    EXPECT_EQ(page.topPicksError(), "Later");
    EXPECT_TRUE(page.topPicks().isEmpty());

    service.on("GET", "/api/home/top-picks", Reply::fixture("service/api/home/top-picks.json"));
    page.retryTopPicks();
    // The retry hands back nothing to wait on, so the test polls until courses appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.topPicks().isEmpty(); }, 20000));
    EXPECT_EQ(page.topPicksError(), "");
}

TEST_F(HomeViewModelTest, TwoBrandReadsAtOnceMakeOneRequest)
{
    fake_api::HeldReplies slow;
    // Both replies are equal, so a wrong second request would go unnoticed in the settings; the
    // request count is what catches it.
    service.on("GET", "/api/brand-settings", slow(Reply::json(brandAnswer("+91 1")), Reply::json(brandAnswer("+91 1"))));
    auto first = vm().getBrandSettings();
    // Started while the first is still running, so it joins that load. Both callers still get a
    // task they can wait on.
    auto second = vm().getBrandSettings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));
    slow.open();
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    EXPECT_EQ(service.requestsTo("/api/brand-settings").size(), 1);
    EXPECT_EQ(BrandUtils::supportPhone, "+91 1");
    // The kept copy is the whole answer, with state and message, and it is compared as parsed JSON
    // so that spacing does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(SharedPreferenceManager().getString(HomeViewModel::brandSettingsKey).toUtf8()).object(),
              brandAnswer("+91 1"));

    // A call after the load ended loads again; the same answer is not applied again.
    const int revision = BrandSettingsNotifier::instance().revision();
    // Starts the count over with the stored copy still in place. If the first load left the
    // revision at 1, applying the kept copy brings it to 1 again, and applying the equal answer on
    // top would make it 2.
    BrandSettingsNotifier::instance().resetForTests();
    test_env::wait(vm().getBrandSettings());
    EXPECT_EQ(service.requestsTo("/api/brand-settings").size(), 2);
    EXPECT_EQ(BrandUtils::supportPhone, "+91 1") << "the kept copy was applied";
    EXPECT_EQ(BrandSettingsNotifier::instance().revision(), revision) << "applied once, from the kept copy";
}

TEST_F(HomeViewModelTest, KeptBrandSettingsApplyBeforeTheServiceAnswers)
{
    // Stored in the same form the view model writes: the full service answer, not just the
    // settings object.
    SharedPreferenceManager().setString(HomeViewModel::brandSettingsKey,
                                        QString::fromUtf8(QJsonDocument(brandAnswer("+91 kept")).toJson()));
    fake_api::HeldReplies slow;
    service.on("GET", "/api/brand-settings", slow(Reply::json(brandAnswer("+91 new")), Reply::status(500)));
    auto loading = vm().getBrandSettings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));
    // The answer is still held at this point, so the number can only come from the store.
    EXPECT_EQ(BrandUtils::supportPhone, "+91 kept");
    slow.open();
    test_env::wait(std::move(loading));
    EXPECT_EQ(BrandUtils::supportPhone, "+91 new");

    // A refusal or an unreadable answer leaves the settings and their kept copy in place and does not fail the caller.
    const QString keptBefore = SharedPreferenceManager().getString(HomeViewModel::brandSettingsKey);
    // Confirms that the new answer replaced the older kept copy before the next part relies on it.
    ASSERT_TRUE(keptBefore.contains("+91 new"));
    const auto asked = [&] { return service.requestsTo("/api/brand-settings").size(); };
    const qsizetype askedBefore = asked();
    // The state says success, but the one settings object is empty. Applying it would wipe the
    // phone number, so it has to be turned down like a refusal.
    service.on("GET", "/api/brand-settings", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{QJsonObject{}}}}));
    EXPECT_NO_THROW(test_env::wait(vm().getBrandSettings()));
    // Proves the service really was asked again; otherwise the unchanged number would say nothing
    // about the bad answer.
    EXPECT_EQ(asked(), askedBefore + 1);
    EXPECT_EQ(BrandUtils::supportPhone, "+91 new");
    EXPECT_EQ(SharedPreferenceManager().getString(HomeViewModel::brandSettingsKey), keptBefore);
}

TEST_F(HomeViewModelTest, QuickShortcutPicks)
{
    // An empty list is a real choice and stays empty, while text with no usable key gives the
    // defaults. In the mixed list "gone" is skipped, "Speed_Maths " is trimmed, lowercased and
    // dropped as a repeat, and the limit of three then cuts off daily_test.
    const struct {
        const char *name;
        std::optional<QString> stored;
        QStringList loaded;
    } loads[] = {
        {"never stored", std::nullopt, {"daily_quiz", "ai_test", "current_affairs"}},
        {"an empty list", "[]", {}},
        {"only unknown keys", R"(["gone", "older"])", {"daily_quiz", "ai_test", "current_affairs"}},
        {"four keys, a repeat and an unknown one", R"(["speed_maths", "gone", "Speed_Maths ", "ai_test", "free_ebooks", "daily_test"])",
         {"speed_maths", "ai_test", "free_ebooks"}},
        {"not a list", R"({"a": 1})", {"daily_quiz", "ai_test", "current_affairs"}},
        {"not JSON", "daily_quiz", {"daily_quiz", "ai_test", "current_affairs"}},
    };
    for (const auto &c : loads) {
        SharedPreferenceManager().setString(HomeViewModel::quickShortcutPicksKey, c.stored);
        vm().loadQuickShortcuts();
        EXPECT_EQ(picks(), c.loaded) << c.name;
        // The stored text stays as written, unknown keys included; a value that was never stored
        // reads back as an empty string.
        EXPECT_EQ(SharedPreferenceManager().getString(HomeViewModel::quickShortcutPicksKey), c.stored.value_or(QString()))
            << c.name << ": reading the picks writes nothing";
    }

    using S = HomeQuickShortcut;
    SharedPreferenceManager().setString(HomeViewModel::quickShortcutPicksKey, std::nullopt);
    vm().loadQuickShortcuts();
    // Refused with false, and the picks stay as they were; the caller has to unpin one first.
    EXPECT_FALSE(vm().toggleQuickShortcut(S::of(S::pyqPapers))) << "a fourth is refused";
    EXPECT_EQ(picks(), (QStringList{"daily_quiz", "ai_test", "current_affairs"}));
    // The same call also unpins, which is allowed even when three are picked and makes room for
    // the next one.
    EXPECT_TRUE(vm().toggleQuickShortcut(S::of(S::aiTest)));
    EXPECT_EQ(picks(), (QStringList{"daily_quiz", "current_affairs"}));
    EXPECT_TRUE(vm().toggleQuickShortcut(S::of(S::pyqPapers)));
    EXPECT_EQ(picks(), (QStringList{"daily_quiz", "current_affairs", "pyq_papers"}));
    // Each accepted change is written out at once as a list of keys, with no separate save.
    EXPECT_EQ(SharedPreferenceManager().getString(HomeViewModel::quickShortcutPicksKey),
              R"(["daily_quiz","current_affairs","pyq_papers"])");
    vm().loadQuickShortcuts();
    EXPECT_EQ(picks(), (QStringList{"daily_quiz", "current_affairs", "pyq_papers"})) << "picks survive a reload";
}

TEST_F(HomeViewModelTest, SignOutEmptiesTheStreamsAndTheKeptBanners)
{
    service.on("POST", "/api/banners", Reply::json(bannersAnswer({"mine"})));
    service.on("GET", "/api/home/top-picks",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"courses", QJsonArray{QJsonObject{{"id", "p"}, {"title", "P"}}}}}}}));
    service.on("GET", "/api/home/continue", Reply::json(continueAnswer("mine")));
    // Fills all three streams and the stored banners first, so finding them empty later means
    // something was cleared.
    test_env::wait(vm().getHomeBanners());
    test_env::wait(vm().getTopPicks());
    test_env::wait(vm().getContinueSection());
    ASSERT_FALSE(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey).isEmpty());

    // A load still on its way when the student signs out.
    fake_api::HeldReplies slow;
    // Held across the whole sign-out, so this answer belongs to a student who is no longer signed
    // in.
    service.on("POST", "/api/banners", slow(Reply::json(bannersAnswer({"late"})), Reply::status(500)));
    auto late = vm().getHomeBanners();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));

    // What sign-out does: every registered cache, then the preference store;
    // then the next student signs in.
    for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
    // Clearing the store also removes the kept banners, so if they are there at the end, the late
    // answer wrote them.
    SharedPreferenceManager().clear();
    UserDetailsData next;
    next.userId = QStringLiteral("u-2");
    // Someone is signed in again before the late answer arrives, so just checking that a user
    // exists would not be enough to turn it away.
    test_env::wait(UserDataHelper::getInstance().saveUserData(next));

    EXPECT_EQ(shownBanners(), QStringList{"<nothing>"});
    EXPECT_FALSE(vm().topPicksStream().latest());
    EXPECT_FALSE(vm().continueSectionStream().value());
    EXPECT_FALSE(HomeRepository::getInstance().getCachedHomeBanners());
    // Released only after the checks above, so they describe sign-out alone and the ones below the
    // late answer.
    slow.open();
    test_env::wait(std::move(late));
    EXPECT_EQ(shownBanners(), QStringList{"<nothing>"}) << "an answer for the student who left is dropped";
    EXPECT_TRUE(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey).isEmpty())
        << "nor kept for the next student";
}

} // namespace home_view_model_test
