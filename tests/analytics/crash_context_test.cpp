/*
 * Swaps a recording client into CrashReporter and compares what it collected with the exact
 * sequence each test expects. The fixture resets CrashContext's shared state on both sides of a
 * test and puts the earlier client back, so one test's keys don't leak into the next. Tests drive
 * the static start, a local CrashContext or a CrashRouteObserver, then read keys, user ids and
 * breadcrumb lines in order of arrival. Whole histories are compared, so a needless repeat fails a
 * test just as a wrong value does.
 */
#include "analytics/crash_context.h"
#include "analytics/crash_route_observer.h"
#include "persistence/user_data_helper.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace {

// What would have left the process for the crash service.
class RecordingCrashClient : public CrashServiceClient {
public:
    // Errors are accepted and dropped: the tests here look at breadcrumbs, keys and user ids.
    void recordError(const QString &, const QString &, const QString &) override {}
    void log(const QString &line) override { lines.append(line); }
    void setCustomKey(const QString &key, const QVariant &value) override { keys.append({key, value}); }
    void setUserIdentifier(const QString &id) override { userIds.append(id); }

    // Gives the full history of one key, oldest first, and an empty list for a key that was not
    // set. Writing a=1, b=2, a=1 gives {1, 1} for a, so repeats stay visible.
    QList<QVariant> valuesOf(const QString &key) const
    {
        QList<QVariant> values;
        for (const auto &[k, v] : keys)
            if (k == key) values.append(v);
        return values;
    }

    QStringList lines;
    // A list of pairs and not a map, because a map would let a second write of a key hide the
    // first.
    QList<std::pair<QString, QVariant>> keys;
    QStringList userIds;
};

class CrashContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        CrashContext::resetForTest();
        m_previous = CrashReporter::setServiceClient(&client);
    }
    void TearDown() override
    {
        // The reporter was given a plain pointer to a member of this fixture, so it has to be
        // taken back before the fixture is destroyed.
        CrashReporter::setServiceClient(m_previous);
        CrashContext::resetForTest();
    }

    RecordingCrashClient client;

private:
    // Not owned; held just to be handed back in TearDown.
    CrashServiceClient *m_previous = nullptr;
};

UserDetailsData userWithId(const QString &id)
{
    UserDetailsData user;
    user.userId = id;
    user.name = QStringLiteral("Asha");
    return user;
}

TEST_F(CrashContextTest, StartSetsTheKeysOnce)
{
    test_env::Sandbox sandbox;
    CrashContext::start();
    CrashContext::start();
    // Comparing the whole list checks value and count together: a second write from the repeated
    // start would give two entries.
    EXPECT_EQ(client.valuesOf(crash_keys::buildMode), QList<QVariant>{QStringLiteral("release")});
    // Must stop the test on failure, since at(0) below needs an entry.
    ASSERT_EQ(client.valuesOf(crash_keys::locale).size(), 1);
    EXPECT_FALSE(client.valuesOf(crash_keys::locale).at(0).toString().isEmpty());
    EXPECT_EQ(client.valuesOf(crash_keys::appVersion).size(), 1);
    EXPECT_EQ(client.valuesOf(crash_keys::buildNumber).size(), 1);
    EXPECT_EQ(client.valuesOf(crash_keys::signedIn), QList<QVariant>{false});
}

TEST_F(CrashContextTest, NetworkKeyNamesTheConnectionKinds)
{
    // The kinds come out sorted and joined by a plus, whatever their input order. "none" is
    // dropped beside a real kind, and an empty list reads as "none".
    EXPECT_EQ(CrashContext::networkText({QStringLiteral("wifi"), QStringLiteral("ethernet")}), QStringLiteral("ethernet+wifi"));
    EXPECT_EQ(CrashContext::networkText({QStringLiteral("none")}), QStringLiteral("none"));
    EXPECT_EQ(CrashContext::networkText({}), QStringLiteral("none"));
    EXPECT_EQ(CrashContext::networkText({QStringLiteral("mobile"), QStringLiteral("none")}), QStringLiteral("mobile"));

    CrashContext context;
    context.onConnectivityChanged({QStringLiteral("wifi"), QStringLiteral("ethernet")});
    context.onConnectivityChanged({QStringLiteral("wifi"), QStringLiteral("ethernet")}); // repeated: nothing
    context.onConnectivityChanged({QStringLiteral("none")});
    EXPECT_EQ(client.valuesOf(crash_keys::network),
              (QList<QVariant>{QStringLiteral("ethernet+wifi"), QStringLiteral("none")}));
}

TEST_F(CrashContextTest, UserIdFollowsSignInAndSignOut)
{
    test_env::Sandbox sandbox;
    CrashContext context;
    context.runStartSteps();
    // The start reports an empty id once, even with nobody signed in.
    ASSERT_EQ(client.userIds, QStringList{QString()}); // none held at start
    UserDataHelper &users = UserDataHelper::getInstance();

    test_env::wait(users.saveUserData(userWithId(QStringLiteral("u1"))));
    EXPECT_EQ(client.userIds.last(), QStringLiteral("u1"));
    // The count is compared because the last id would read u1 with or without a repeated report.
    const int afterSignIn = client.userIds.size();
    test_env::wait(users.saveUserData(userWithId(QStringLiteral("u1")))); // same user, no news
    EXPECT_EQ(client.userIds.size(), afterSignIn);

    test_env::wait(users.logOutUser());
    EXPECT_EQ(client.userIds.last(), QString());
    // Signing out has to forget the reported id, or this return of u1 would pass for the same user
    // and go unreported.
    test_env::wait(users.saveUserData(userWithId(QStringLiteral("u1")))); // the same user again
    EXPECT_EQ(client.userIds.last(), QStringLiteral("u1"));
    // One value per real change: start, sign-in, sign-out, sign-in. The repeated save of u1 added
    // none.
    EXPECT_EQ(client.valuesOf(crash_keys::signedIn), (QList<QVariant>{false, true, false, true}));
}

TEST_F(CrashContextTest, LifecycleBreadcrumbsOnlyForTheMainChanges)
{
    CrashContext context;
    using S = CrashContext::LifecycleState;
    // Five states go in and three lines come out: inactive and hidden leave none.
    for (S state : {S::inactive, S::resumed, S::hidden, S::paused, S::detached}) context.didChangeAppLifecycleState(state);
    EXPECT_EQ(client.lines, (QStringList{QStringLiteral("lifecycle: resumed"), QStringLiteral("lifecycle: paused"),
                                         QStringLiteral("lifecycle: detached")}));
}

TEST_F(CrashContextTest, RouteObserverLeavesNavigationBreadcrumbsAndTracksTheScreen)
{
    CrashRouteObserver observer;
    const RouteInfo home{.name = QStringLiteral("HomeRoute"), .key = 1, .isPageRoute = true, .fromRouteTable = true, .path = QStringLiteral("/home")};
    const RouteInfo course{.name = QStringLiteral("CourseRoute"), .key = 2, .isPageRoute = true, .fromRouteTable = true, .path = QStringLiteral("/course/7")};
    // Differs from the other routes in both flags and has no path.
    const RouteInfo dialog{.name = QStringLiteral("DialogRoute<void>"), .key = 3, .isPageRoute = false, .fromRouteTable = false, .path = {}};
    const RouteInfo tab{.name = QStringLiteral("DownloadsTab"), .key = 4, .isPageRoute = true, .fromRouteTable = true, .path = QStringLiteral("/downloads")};

    observer.didPush(home, nullptr);
    observer.didPush(course, &home);
    observer.didPush(dialog, &course); // a dialog keeps the current screen
    observer.didPop(dialog, &course);
    observer.didRemove(course, &home);
    // The new route comes first and the old one second; a null old route is written as "?".
    observer.didReplace(&home, nullptr);
    observer.didReplace(&course, &home);
    observer.didChangeTab(tab, nullptr);

    EXPECT_EQ(client.lines, (QStringList{
                                QStringLiteral("nav: push HomeRoute"),
                                QStringLiteral("nav: push CourseRoute"),
                                QStringLiteral("nav: push DialogRoute<void>"),
                                QStringLiteral("nav: pop DialogRoute<void>"),
                                QStringLiteral("nav: remove CourseRoute"),
                                QStringLiteral("nav: replace ? -> HomeRoute"),
                                QStringLiteral("nav: replace HomeRoute -> CourseRoute"),
                                QStringLiteral("nav: tab DownloadsTab"),
                            }));
    // Eight calls give five values, because the key is written when the screen changes. The
    // dialog's push and pop leave CourseRoute in place, and replacing an unknown route with
    // HomeRoute finds HomeRoute already current after the removal.
    EXPECT_EQ(client.valuesOf(crash_keys::currentScreen),
              (QList<QVariant>{QStringLiteral("HomeRoute"), QStringLiteral("CourseRoute"), QStringLiteral("HomeRoute"),
                               QStringLiteral("CourseRoute"), QStringLiteral("DownloadsTab")}));
    EXPECT_EQ(observer.currentScreen(), QStringLiteral("DownloadsTab"));
}

} // namespace
