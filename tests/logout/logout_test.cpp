/*
 * Runs whole sign-outs and download-owner checks, then reads back what is left in the preferences,
 * the object store, the user data and the router. These live in process-wide singletons, so the
 * fixture resets them around each test and points storage at temporary places. Tests hook into the
 * sign-out through SignOutRegistry, whose callbacks count, record or throw, and through a swapped
 * analytics sink. The downloadsOwnerUserId preference links the two halves: a sign-out leaves it
 * behind, and a later login or start compares it with the current user to decide on a wipe. The
 * last tests drive the same sign-out from a rejected token and from the profile page.
 */
#include "../design/qml_support.h"
#include "analytics/app_events.h"
#include "core/constants/settings.h"
#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "data/local/local_cache.h"
#include "network/api_manager.h"
#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/logout_utils.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fake_api::Reply;

namespace {

// Keeps tracked events in order for a test to read. Standalone events are dropped, so a count of
// events covers track() alone. AppEvents is handed a plain pointer to a local of the test, so the
// previous sink has to be back before that local goes.
class RecordingSink : public AppEventsSink {
public:
    void track(const AppEvent &event) override { events << event; }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override { co_return; }
    QList<AppEvent> events;
};

// A signed-in user A with a token, a glass key of the device, one user
// preference, downloads of A in an open object store, the router on the home
// shell with every screen registered, and the log at hand.
class LogoutTest : public testing::Test {
protected:
    test_env::Sandbox sandbox;
    QTemporaryDir storeRoot;
    // Empty until openStoreWithDownloads() runs. downloadsLeft() dereferences it, so only tests
    // that opened the store may call that.
    std::optional<LocalCache> cache;
    // Holding a registration is what keeps its callback registered; dropping it ends it. Tests
    // push theirs here so that the callbacks last through the test body and go in TearDown().
    std::vector<SignOutRegistry::Registration> registrations;

    void SetUp() override
    {
        // The instance is dropped before the directory changes, so that the next init() opens a
        // store in this test's own temporary directory and not one left from another test.
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(storeRoot.filePath(QStringLiteral("objectbox")));
        SignOutRegistry::instance().clear();
        // Each route gets the same blank page, so navigation can be checked by route name without
        // building the real screens.
        for (const PageInfo *page : route_pages::all())
            ScreenRegistry::instance().registerScreen(page->name, QUrl(QStringLiteral("qrc:/blank.qml")));
        appRouter().resetForTest();
        // Starting on the home shell makes the later arrival at PhoneNumberRoute a real change of
        // route. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(appRouter().replaceAll({MainRouteNew()}));
    }
    void TearDown() override
    {
        // Callbacks go first, as they may refer to locals of a finished test. The cache was built
        // on the open service, so it is closed before that service is reset, and the directory
        // override is lifted last.
        registrations.clear();
        SignOutRegistry::instance().clear();
        cache.reset();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
    }

    static SharedPreferenceManager prefs() { return {}; }

    // Stores the user and then a token made from the id, so "A" gets "token-of-A". Both saves are
    // waited for, so the user counts as signed in on return.
    void signIn(const QString &userId)
    {
        UserDetailsData user;
        user.userId = userId;
        user.firstName = QStringLiteral("Asha");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("token-of-") + userId));
    }
    // Puts one video, one PDF and one revision tag in the store, which downloadsLeft() reports as
    // {1, 1, 1}. The chat is there as a contrast: it is user data and has to go at a sign-out that
    // keeps downloads.
    void openStoreWithDownloads()
    {
        ObjectBoxService *service = test_env::wait(ObjectBoxService::init());
        cache.emplace(*service);
        HlsDownloadMetaEntity video;
        video.contentId = QStringLiteral("class-1");
        cache->putHlsDownloadMeta(video);
        PdfDownloadMetaEntity pdf;
        pdf.downloadKey = QStringLiteral("pdf-1");
        cache->putPdfDownloadMeta(pdf);
        RevisionTag tag;
        // The same key as the video's content id; downloadsLeft() looks the tag up by it.
        tag.downloadKey = QStringLiteral("class-1");
        tag.exams = {RevisionExam{QStringLiteral("m1"), QStringLiteral("SSC"), QStringLiteral("c1"), QStringLiteral("CGL")}};
        cache->putRevisionTag(tag);
        Chat chat;
        chat.id = QStringLiteral("chat-1");
        cache->cacheChats({chat});
    }
    // Downloads left in the store: videos, PDFs, revision tags.
    std::array<qsizetype, 3> downloadsLeft() const
    {
        // The tag is looked up by its one key, so the third number is 0 or 1 and says nothing of
        // other tags.
        return {cache->getHlsDownloadMetas().size(), cache->getPdfDownloadMetas().size(),
                cache->getRevisionTag(QStringLiteral("class-1")) ? 1 : 0};
    }
    QString topRoute() const { return appRouter().currentRouteName(); }
};

TEST_F(LogoutTest, SignOutKeepsTheDeviceAndTheDownloadsAndEndsOnThePhoneNumberScreen)
{
    signIn(QStringLiteral("A"));
    openStoreWithDownloads();
    // Two values of the device and, below, one of the user. The key is seven characters long, so a
    // key left unchanged fails both the length check and the comparison further down.
    prefs().setString(QStringLiteral("glassFrost"), QStringLiteral("high"));
    prefs().setString(QStringLiteral("deviceUniqueKey"), QStringLiteral("old-key"));
    prefs().setBool(QStringLiteral("introSeen"), true);
    RecordingSink analytics;
    AppEventsSink *previousSink = AppEvents::setSink(&analytics);

    const std::optional<QStringList> failed = test_env::wait(LogoutUtils::logoutUser());
    // Restored before the first ASSERT: a failing one returns from the test at once and would
    // leave AppEvents pointing at the destroyed sink.
    AppEvents::setSink(previousSink);
    ASSERT_EQ(analytics.events.size(), 1);
    EXPECT_EQ(analytics.events[0].type, AppEventType::logout);
    // No reason was passed to logoutUser(), so this is its default.
    EXPECT_EQ(analytics.events[0].properties->toJson(), QByteArray(R"({"reason":"user"})"));

    // Sorted so that the store's own order doesn't matter. The whole list is compared, so a user
    // preference that survives, such as introSeen, fails the test, and so does a device value that
    // is lost.
    QStringList keys = PreferenceStore::instance().keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"deviceUniqueKey", "downloadsOwnerUserId", "glassFrost"}));
    EXPECT_EQ(prefs().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("A"));
    EXPECT_EQ(prefs().getString(QStringLiteral("glassFrost")), QStringLiteral("high"));
    const QString key = prefs().getString(QStringLiteral("deviceUniqueKey"));
    // 25 characters, an underscore and 25 more make 51.
    EXPECT_EQ(key.size(), 51);
    EXPECT_NE(key, QStringLiteral("old-key"));

    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_TRUE(test_env::wait(UserDataHelper::getInstance().getAuthToken()).isEmpty());
    EXPECT_EQ(downloadsLeft(), (std::array<qsizetype, 3>{1, 1, 1}));
    EXPECT_TRUE(cache->getCachedChats().isEmpty()) << "the chat box belongs to the user";
    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
    // A depth of 1 means the phone-number screen replaced the home shell and was not pushed on top
    // of it, so there is no signed-in page to go back to.
    EXPECT_EQ(appRouter().depth(), 1);
    // The optional must hold an empty list; one without a value would not compare equal.
    EXPECT_EQ(failed, QStringList()) << "every step of the sign-out went through";
}

// Three parts fail in different ways: a cache callback throws directly, a step throws inside a
// coroutine, and the local store was never opened. The callbacks registered after a failing one
// show that the sign-out carries on.
TEST_F(LogoutTest, AFailingStepDoesNotStopTheRest)
{
    signIn(QStringLiteral("A"));
    // The local store was never opened either.
    QStringList ran;
    auto &registry = SignOutRegistry::instance();
    registrations.push_back(registry.addCache(QStringLiteral("course list"), [] { throw std::runtime_error("boom"); }));
    registrations.push_back(registry.addCache(QStringLiteral("viewed messages"), [&] { ran << "viewed messages"; }));
    // The co_return makes this lambda a coroutine, so the exception is kept in the task and comes
    // out where the task is awaited, not at the call.
    registrations.push_back(registry.addStep(QStringLiteral("focus mode"), []() -> QCoro::Task<> {
        throw std::runtime_error("blocker gone");
        co_return;
    }));
    registrations.push_back(registry.addStep(QStringLiteral("later step"), [&ran]() -> QCoro::Task<> {
        ran << "later step";
        co_return;
    }));

    // Declared outside the macro so that the result can be read after it; it stays without a value
    // if the sign-out throws.
    std::optional<QStringList> failed;
    EXPECT_NO_THROW(failed = test_env::wait(LogoutUtils::logoutUser()));

    EXPECT_EQ(ran, (QStringList{"viewed messages", "later step"}));
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_EQ(prefs().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("A"));
    EXPECT_EQ(prefs().getString(QStringLiteral("deviceUniqueKey")).size(), 51);
    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
    // The failures are reported by name, with the local store between the caches and the
    // registered steps.
    EXPECT_EQ(failed, (QStringList{"course list", "local store", "focus mode"}));
}

// Deleting the account differs from a plain sign-out in two ways: the downloads go too, and no
// owner is left for a later login to be compared with.
TEST_F(LogoutTest, AccountDeletionWipesDownloadsBeforeThePreferencesAndLeavesNoOwner)
{
    signIn(QStringLiteral("A"));
    openStoreWithDownloads();
    // Videos and PDFs through their managers; revision tags from the store.
    QStringList calls;
    // Builds a deleter that deletes nothing and notes whether the user was still signed in when it
    // ran. The name is captured by value, because the parameter is gone by the time the deleter is
    // called.
    auto record = [&calls](const QString &what) {
        return [&calls, what]() -> QCoro::Task<> {
            calls << what + QStringLiteral(" signed in: ")
                         + (UserDataHelper::getInstance().isUserLoggedIn() ? "yes" : "no");
            co_return;
        };
    };
    auto &registry = SignOutRegistry::instance();
    registrations.push_back(registry.setDownloadDeleter(SignOutRegistry::Download::videos, record("videos")));
    registrations.push_back(registry.setDownloadDeleter(SignOutRegistry::Download::pdfs, record("pdfs")));

    test_env::wait(LogoutUtils::logoutUser(LogoutUtils::reasonAccountDeleted));

    // Both "yes" entries prove the order: the deleters ran before the user's data was cleared,
    // with videos ahead of PDFs.
    EXPECT_EQ(calls, (QStringList{"videos signed in: yes", "pdfs signed in: yes"}));
    // Only the tag is checked in the store, since the recording deleters leave the video and PDF
    // entries alone.
    EXPECT_FALSE(cache->getRevisionTag(QStringLiteral("class-1")));
    EXPECT_FALSE(prefs().containsKey(QStringLiteral("downloadsOwnerUserId")));
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
}

TEST_F(LogoutTest, AFailedDownloadWipeStillSignsOut)
{
    signIn(QStringLiteral("A"));
    openStoreWithDownloads();
    // Only the video deleter is registered. The PDF has none here and its entry is still removed
    // from the store.
    registrations.push_back(SignOutRegistry::instance().setDownloadDeleter(
        SignOutRegistry::Download::videos, []() -> QCoro::Task<> {
            throw std::runtime_error("disk gone");
            co_return;
        }));
    const std::optional<QStringList> failed = test_env::wait(LogoutUtils::logoutUser(LogoutUtils::reasonAccountDeleted));
    // The throwing deleter leaves the video entry, hence {1, 0, 0}.
    EXPECT_EQ(downloadsLeft(), (std::array<qsizetype, 3>{1, 0, 0})) << "the PDFs and tags still go";
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_EQ(failed, QStringList{"class-video downloads"});
}

// With no user id there is nobody to record as owner, but the device key is still replaced and the
// router still moves.
TEST_F(LogoutTest, SignOutWithNobodySignedInWritesNoOwner)
{
    test_env::wait(LogoutUtils::logoutUser());
    EXPECT_FALSE(prefs().containsKey(QStringLiteral("downloadsOwnerUserId")));
    EXPECT_EQ(prefs().getString(QStringLiteral("deviceUniqueKey")).size(), 51);
    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
}

TEST_F(LogoutTest, RegisteredCachesAreEmptiedUntilTheirRegistrationEnds)
{
    int cleared = 0;
    {
        // The returned registration has to be kept in a variable. As a discarded temporary it
        // would end at once and the callback would not be called.
        auto registration = SignOutRegistry::instance().addCache(QStringLiteral("doubt posts"), [&] { ++cleared; });
        test_env::wait(LogoutUtils::logoutUser());
        EXPECT_EQ(cleared, 1);
    }
    // The inner block has ended the registration, so this second sign-out leaves the count at 1.
    test_env::wait(LogoutUtils::logoutUser());
    EXPECT_EQ(cleared, 1);
}

// One row of the owner check: the owner on record and the user now logging in, then what should
// happen to the downloads, the library and the record.
struct OwnerCase {
    const char *name;
    const char *storedOwner; // null: none stored
    const char *userId;
    bool wiped;
    // Separate from wiped, because the library is also reset when downloads without an owner are
    // kept and assigned to the user.
    bool libraryReset;
    const char *ownerAfter; // null: none stored
};

// Adds the parameter to the common fixture, so each row runs with its own fresh store and
// preferences.
class DownloadOwnerTest : public LogoutTest, public testing::WithParamInterface<OwnerCase> {};

TEST_P(DownloadOwnerTest, WipesOnlyAnotherUsersDownloads)
{
    const OwnerCase &c = GetParam();
    openStoreWithDownloads();
    // A null owner leaves the preference absent, which is a different state from an empty string.
    if (c.storedOwner) prefs().setString(QStringLiteral("downloadsOwnerUserId"), QString::fromLatin1(c.storedOwner));
    int resets = 0;
    registrations.push_back(SignOutRegistry::instance().setLibraryReset([&] { ++resets; }));

    // The id is passed in directly, so these rows need no signed-in user.
    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(QString::fromLatin1(c.userId)));

    // Each kind started with one entry, so AnotherUser expects {0, 0, 0} and the other rows {1, 1,
    // 1}.
    const qsizetype left = c.wiped ? 0 : 1;
    EXPECT_EQ(downloadsLeft(), (std::array<qsizetype, 3>{left, left, left}));
    EXPECT_EQ(resets, c.libraryReset ? 1 : 0);
    if (c.ownerAfter)
        EXPECT_EQ(prefs().getString(QStringLiteral("downloadsOwnerUserId")), QString::fromLatin1(c.ownerAfter));
    else
        EXPECT_FALSE(prefs().containsKey(QStringLiteral("downloadsOwnerUserId")));
}

// With B on record and A logging in, the downloads are wiped and A becomes the owner. With none on
// record A takes the downloads over, and an empty user id changes nothing. The last argument turns
// the name field into the test's suffix, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Owners, DownloadOwnerTest,
    testing::Values(OwnerCase{"SameUser", "A", "A", false, false, "A"},
                    OwnerCase{"NoStoredOwner", nullptr, "A", false, true, "A"},
                    OwnerCase{"AnotherUser", "B", "A", true, true, "A"},
                    OwnerCase{"NoUser", "B", "", false, false, "B"}),
    [](const auto &info) { return std::string(info.param.name); });

// Unlike the cases above, no id is passed: the check has to find the current user by itself, here
// B against the recorded owner A.
TEST_F(LogoutTest, TheCheckAtStartWipesAnotherUsersDownloads)
{
    openStoreWithDownloads();
    signIn(QStringLiteral("B"));
    prefs().setString(QStringLiteral("downloadsOwnerUserId"), QStringLiteral("A"));
    // A restart: the user store loads B from the preferences.
    UserDataHelper::resetInstance();

    test_env::wait(LogoutUtils::checkDownloadsOwnerAtStart());

    EXPECT_EQ(downloadsLeft(), (std::array<qsizetype, 3>{0, 0, 0}));
    EXPECT_EQ(prefs().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("B"));
}

// The owner may change only after a complete wipe. If B were recorded now, the next check would
// see a matching owner and A's remaining downloads would stay for B.
TEST_F(LogoutTest, AFailedWipeKeepsTheOldOwnerSoTheNextStartTriesAgain)
{
    openStoreWithDownloads();
    prefs().setString(QStringLiteral("downloadsOwnerUserId"), QStringLiteral("A"));
    registrations.push_back(SignOutRegistry::instance().setDownloadDeleter(
        SignOutRegistry::Download::pdfs, []() -> QCoro::Task<> {
            throw std::runtime_error("disk gone");
            co_return;
        }));
    EXPECT_NO_THROW(test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(QStringLiteral("B"))));
    EXPECT_EQ(prefs().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("A"));
    // The video is gone, while the PDF and the tag remain. This wipe stops at the failure, whereas
    // the one for a deleted account goes on to the other kinds.
    EXPECT_EQ(downloadsLeft(), (std::array<qsizetype, 3>{0, 1, 1}));
}

TEST(DeviceKey, TwentyFiveLettersOrDigitsAroundAnUnderscore)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{25}_[A-Za-z0-9]{25}$"));
    QSet<QString> keys;
    // The set drops duplicates, so it reaches 20 only if all the keys differ.
    for (int i = 0; i < 20; ++i) {
        const QString key = LogoutUtils::getUniqueKey();
        EXPECT_TRUE(form.match(key).hasMatch()) << key.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20);
}

// A token that cannot be renewed signs the user out through the shared sign-out.
TEST_F(LogoutTest, AnExpiredSessionSignsOutToThePhoneNumberScreen)
{
    fake_api::FakeApiService service;
    // The host has to be set before ApiManager is reset below, so that the new instance is built
    // against the fake service.
    const test_env::ScopedSetting host("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
    signIn(QStringLiteral("A"));
    ApiManager::resetInstance();
    LogoutUtils::installSessionExpiredHandler();
    test_env::wait(ApiManager::getInstance().ready());
    // Both answers are needed: the first 401 leads to a token refresh, and the second makes the
    // refresh fail, which ends the session.
    service.on("GET", "/api/me", Reply::status(401, QJsonObject{{"message", "Token expired"}}));
    service.on("POST", "/api/users/refresh-token", Reply::status(401, QJsonObject{{"message", "expired"}}));
    RecordingSink analytics;
    AppEventsSink *previousSink = AppEvents::setSink(&analytics);
    // A guard and not a plain call, because the sink must stay in place while the sign-out runs on
    // after the request, and an ASSERT further down can return early.
    const auto restoreSink = qScopeGuard([&] { AppEvents::setSink(previousSink); });

    // The caller still gets its own failure; the sign-out comes in addition to it.
    EXPECT_THROW(test_env::wait(ApiManager::getInstance().makeGetCall(QStringLiteral("me"), {{}, {}, {}, ApiReadScope::unscoped})),
                 TextFailure);
    // The sign-out runs on by itself.
    EXPECT_TRUE(QTest::qWaitFor([this] { return topRoute() == QStringLiteral("PhoneNumberRoute"); }, 20000));

    EXPECT_EQ(topRoute(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    // Other events may be tracked along the way, so only logouts are collected. One without
    // properties adds an empty entry, which fails the comparison instead of dereferencing nothing.
    QList<QByteArray> logouts;
    for (const auto &event : analytics.events)
        if (event.type == AppEventType::logout) logouts << (event.properties ? event.properties->toJson() : QByteArray());
    EXPECT_EQ(logouts, QList<QByteArray>{R"({"reason":"session_expired"})"}) << "one sign-out, for the expired session";

    // Requests after the sign-out no longer carry the old token.
    service.on("GET", "/api/ping", Reply::json(QJsonObject{{"state", 200}}));
    test_env::wait(ApiManager::getInstance().makeGetCall(QStringLiteral("ping"), {{}, {}, {}, ApiReadScope::unscoped}));
    const auto pings = service.requestsTo(QStringLiteral("/api/ping"));
    ASSERT_EQ(pings.size(), 1);
    // With no token left, the header is the word Bearer with nothing after it; trimming removes a
    // trailing space.
    EXPECT_EQ(pings.first().header(QStringLiteral("Authorization")).trimmed(), QStringLiteral("Bearer"));

    // The fixture doesn't reset ApiManager, so it is done here while the fake service still
    // exists. Clearing the handler keeps a later test's expired request from starting a sign-out.
    ApiManager::getInstance().networkAccessManager().clearConnectionCache();
    ApiManager::setSessionExpiredHandler({});
    ApiManager::resetInstance();
}

// The profile page of signed-in user A, on the shell, in a window of its own.
class ProfileLogoutPage : public LogoutTest {
protected:
    void TearDown() override
    {
        // The page goes first, while the router, registry and store it was shown over still exist.
        page.reset();
        LogoutTest::TearDown();
    }
    // Signs in before the page is built, so that it starts with a user. The window is activated
    // because the key and focus checks depend on it.
    void open()
    {
        signIn(QStringLiteral("A"));
        page = std::make_unique<QmlWindow>("import Zolvani\nProfileScreen {}");
        ASSERT_TRUE(page->root);
        page->window->requestActivate();
        qml_scene::settle();
    }
    // The open confirmation's parts, by what the window shows.
    QQuickItem *shown(const char *name) const
    {
        // Several items can carry the same object name, so the first visible one is taken. A null
        // result means that the part isn't shown, which is how sheetOpen() tells that the question
        // is closed.
        for (QQuickItem *item : page->items(QString::fromLatin1(name)))
            if (item->isVisible()) return item;
        return nullptr;
    }
    bool sheetOpen() const { return shown("zvConfirmTitle") != nullptr; }
    void key(Qt::Key k)
    {
        QTest::keyClick(page->window.get(), k);
        qml_scene::settle();
    }
    // The button stands below the menu: the page is scrolled to its end first.
    void tapLogOut()
    {
        auto *body = page->find<QQuickItem>(QStringLiteral("profileBody"));
        ASSERT_NE(body, nullptr);
        // The furthest scroll position: content 900 high in a body of 600 gives a contentY of 300.
        // The page settles before the click, so that the button is at its final place.
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
        qml_scene::settle();
        qml_scene::click(*page, page->find<QQuickItem>(QStringLiteral("profileLogoutButton")));
    }
    static bool signedIn() { return UserDataHelper::getInstance().isUserLoggedIn(); }

    std::unique_ptr<QmlWindow> page;
};

TEST_F(ProfileLogoutPage, TheButtonAsksAndOnlyAConfirmationSignsOut)
{
    open();
    QQuickItem *button = page->find<QQuickItem>(QStringLiteral("profileLogoutButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->height(), 50);

    tapLogOut();
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(shown("zvConfirmTitle")->property("text").toString(), QStringLiteral("Log out of Zolvani?"));
    EXPECT_FALSE(shown("zvConfirmMessage")) << "no downloads: no message";
    EXPECT_EQ(shown("zvConfirmPrimary")->property("label").toString(), QStringLiteral("Log out"));
    EXPECT_TRUE(shown("zvConfirmPrimary")->property("danger").toBool());
    EXPECT_EQ(shown("zvConfirmSoft")->property("label").toString(), QStringLiteral("Cancel"));

    // Escape dismisses: nothing happens.
    key(Qt::Key_Escape);
    EXPECT_FALSE(sheetOpen());
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));

    // Cancel, reached by Tab with its focus shown, does nothing either.
    tapLogOut();
    ASSERT_TRUE(sheetOpen());
    QQuickItem *cancel = shown("zvConfirmSoft");
    // Limited to four presses, so a focus order without Cancel ends in the assertion below and not
    // in an endless loop.
    for (int i = 0; i < 4 && !cancel->hasActiveFocus(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(cancel->hasActiveFocus());
    EXPECT_TRUE(cancel->property("visualFocus").toBool());
    // The same key that confirms when the question has just opened; with the focus on Cancel it
    // has to dismiss.
    key(Qt::Key_Return);
    EXPECT_FALSE(sheetOpen());
    EXPECT_TRUE(signedIn());

    // Enter confirms: signed out, on the phone-number screen.
    tapLogOut();
    ASSERT_TRUE(sheetOpen());
    key(Qt::Key_Return);
    // Signing out is asynchronous, so the route is waited for before the user state is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QLatin1String("PhoneNumberRoute"); }));
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(appRouter().depth(), 1);
}

TEST_F(ProfileLogoutPage, KeptDownloadsAreNamedInTheQuestion)
{
    // The store is filled before the page opens. The test above never opens it, which is why no
    // message is expected there.
    openStoreWithDownloads();
    open();
    tapLogOut();
    ASSERT_TRUE(shown("zvConfirmMessage"));
    EXPECT_EQ(shown("zvConfirmMessage")->property("text").toString(),
              QStringLiteral("Your downloads will stay on this device, but they will be deleted if a different "
                             "account logs in."));
}

} // namespace
