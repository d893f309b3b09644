/*
 * Opens links through AppLinksHandler on a running router and checks which page, tab and arguments
 * come out. The fixture points the settings at fixed hosts, empties the process-wide link state
 * and starts the router on its splash page; a test then puts up the shell when it needs a
 * signed-in student. From there a link acts at once, waits in PendingLinks, or becomes the
 * pending_navigation target. Study-plan links also pass through a replaceable loader that answers
 * later, so those tests decide what the stack looks like when the answer comes.
 */
#include "router_fixture.h"

#include "core/async/awaitable_value.h"
#include "core/constants/settings.h"
#include "core/router/app_links_handler.h"
#include "core/router/pending_links.h"
#include "support/test_env.h"
#include "utils/navigation/pages.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>

namespace {

class AppLinks : public RouterTest {
protected:
    test_env::EnvOverrides env;
    void SetUp() override
    {
        RouterTest::SetUp();
        // Both hosts must be in the environment before the reload, or the settings would still
        // hold the previous ones and the link cases would not match.
        env.set("ZOLVANI_PRODUCT_WEB_URL", "https://zolvani.com");
        env.set("ZOLVANI_API_HOST_URL", "https://api.zolvani-service.in");
        Settings::reload();
        // These instances outlive a single test, so a link or target left by an earlier one would
        // open here as soon as the shell appears.
        PendingLinks::instance().take();
        pending_navigation::clear();
        AppLinksHandler::instance().resetForTest();
        router().start();
    }
    void TearDown() override
    {
        AppLinksHandler::instance().resetForTest();
        PendingLinks::instance().take();
        // The environment goes back first and the settings are read again after it; the other way
        // round, later tests would keep this fixture's hosts.
        env.restore();
        Settings::reload();
        RouterTest::TearDown();
    }
    // Sign-in is only the shell taking the place of the splash page, which leaves a stack of depth
    // 1. The depth checks below count from there.
    void signedIn() { router().replace(MainRouteNew()); }
    bool open(const char *link) { return AppLinksHandler::instance().openInAppLink(QUrl(QString::fromUtf8(link))); }
    // Looks at the page on top at the moment of the call. A test that wants the shell's tabs after
    // a link has stacked a page must keep the pointer from before.
    TabsRouter *topTabs() const { return router().tabsRouter(router().top()->info.key); }
    template <class A>
    const A *topArgs() const
    {
        // Gives null when the record holds no arguments of type A, as for a page reached by its
        // path, so a test that dereferences the result relies on the right page being on top.
        return router().top()->record.argsAs<A>();
    }
};

// The parameters are taken by value because the coroutine outlives the call: references could
// dangle after the sleep. The sleep makes the answer arrive only once the caller is back in the
// event loop.
QCoro::Task<QList<AppLinksHandler::BatchEntry>> batchesWith(QString id, std::shared_ptr<const PracticeBatchListItem> item)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return QList<AppLinksHandler::BatchEntry>{{QStringLiteral("other"), item}, {id, item}};
}

} // namespace

TEST_F(AppLinks, OwnHosts)
{
    // The host is compared without regard to case and may have a subdomain, but only at a dot:
    // "evilzolvani.com" merely ends in the same letters. The last link has no scheme, so QUrl
    // reads it as a relative path with an empty host.
    const QList<std::pair<const char *, bool>> cases{
        {"https://zolvani.com/shorts", true},
        {"http://www.ZOLVANI.com/x", true},
        {"https://api.zolvani-service.in/courses", true},
        {"https://a.api.zolvani-service.in/", true},
        {"https://evilzolvani.com/shorts", false},
        {"ftp://zolvani.com/shorts", false},
        {"https://example.com/shorts", false},
        {"zolvani.com/shorts", false},
    };
    for (const auto &[link, own] : cases)
        EXPECT_EQ(AppLinksHandler::instance().isOwnLink(QUrl(QString::fromUtf8(link))), own) << link;
}

TEST_F(AppLinks, AShortsIdIsTakenOnlyAsAPlainToken)
{
    signedIn();
    TabsRouter *shell = topTabs();
    // The escapes decode to a slash, a question mark with an equals sign, a space and a Devanagari
    // letter. Such an id is dropped but the link still counts: the Shorts tab opens without an id.
    const QList<std::pair<const char *, std::optional<QString>>> cases{
        {"https://zolvani.com/shorts/short-geo_2", QStringLiteral("short-geo_2")},
        {"https://zolvani.com/shorts/a%2F..%2Flike", std::nullopt},
        {"https://zolvani.com/shorts/a%3Fuser_id%3Dx", std::nullopt},
        {"https://zolvani.com/shorts/x%20y", std::nullopt},
        {"https://zolvani.com/shorts/%E0%A4%85", std::nullopt},
        {"https://zolvani.com/shorts", std::nullopt},
    };
    for (const auto &[link, id] : cases) {
        EXPECT_TRUE(open(link)) << link;
        EXPECT_EQ(shell->activeName(), QStringLiteral("ShortsRoute")) << link;
        // The same shell is used for the whole list, so the empty id in the second case also shows
        // that "short-geo_2" from the first is not carried over.
        EXPECT_EQ(shell->requestedChildren().first().argsAs<ShortsRouteArgs>()->initialShortId, id) << link;
    }
}

TEST_F(AppLinks, RoutesByFirstSegment)
{
    signedIn();
    TabsRouter *shell = topTabs();
    EXPECT_TRUE(open("https://zolvani.com/shorts/abc"));
    // A shorts link switches a tab inside the shell and stacks nothing, unlike the channel link
    // after it, which brings the depth to 2.
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(shell->activeName(), QStringLiteral("ShortsRoute"));
    EXPECT_EQ(shell->requestedChildren().first().argsAs<ShortsRouteArgs>()->initialShortId, QStringLiteral("abc"));

    EXPECT_TRUE(open("https://zolvani.com/channel/c1/m9"));
    EXPECT_EQ(topArgs<StandaloneDailyChatRouteArgs>()->channelId, QStringLiteral("c1"));
    EXPECT_EQ(topArgs<StandaloneDailyChatRouteArgs>()->initialMessageId, QStringLiteral("m9"));
    // The channel page on top is replaced, not stacked.
    EXPECT_TRUE(open("https://zolvani.com/channel"));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_FALSE(topArgs<StandaloneDailyChatRouteArgs>()->channelId.has_value());

    // The value decodes to "Live" with a trailing space and still finds its tab, at index 3;
    // without a tab parameter the page opens on TestSeriesRoute.
    EXPECT_TRUE(open("https://zolvani.com/practice?tab=Live%20"));
    EXPECT_EQ(topArgs<StandalonePracticeRouteArgs>()->title, QStringLiteral("Live Test"));
    EXPECT_EQ(topArgs<StandalonePracticeRouteArgs>()->initialIndex, 3);
    EXPECT_EQ(topTabs()->activeName(), QStringLiteral("LiveTestRoute"));
    EXPECT_TRUE(open("https://zolvani.com/practice"));
    EXPECT_EQ(topTabs()->activeName(), QStringLiteral("TestSeriesRoute"));

    // When both parameters are given, type=free wins over tab=my: the index is 5 and the free
    // courses show.
    EXPECT_TRUE(open("https://zolvani.com/courses?type=free&tab=my"));
    EXPECT_EQ(topArgs<StandaloneCourseRouteArgs>()->initialIndex, 5);
    EXPECT_EQ(topTabs()->activeName(), QStringLiteral("FreeCoursesRoute"));
    EXPECT_TRUE(open("https://zolvani.com/courses?tab=MY"));
    EXPECT_EQ(topTabs()->activeName(), QStringLiteral("MyCoursesRoute"));

    EXPECT_TRUE(open("https://zolvani.com/practice-batch"));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("PracticeBatchListRoute"));
    EXPECT_TRUE(open("https://api.zolvani-service.in/user/batches/ssc/c42"));
    // This page is reached by its path, so it has no typed arguments; the id "c42" is found among
    // the properties the page was built with.
    EXPECT_EQ(topArgs<NewBatchDetailsRouteArgs>(), nullptr);
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("courseId")), QStringLiteral("c42"));
}

TEST_F(AppLinks, LinksThatOpenNothingAnswerFalse)
{
    signedIn();
    // Unlike the host, the first path segment is matched with its case, so "Shorts" is unknown,
    // and a known page with a segment too many, as in "practice/x", is refused too.
    for (const char *link : {"https://zolvani.com/", "https://zolvani.com/Debug/x", "https://zolvani.com/Shorts",
                             "https://zolvani.com/practice/x", "https://zolvani.com/nowhere",
                             "https://other.com/shorts",
                             // the page needs arguments that no link carries
                             "https://zolvani.com/video-player", "https://zolvani.com/otp-verify"})
        EXPECT_FALSE(open(link)) << link;
    EXPECT_EQ(router().depth(), 1);

    const QStringList before = names();
    // This entry point is not asked for an answer, so the stack is compared before and after, once
    // events it may have queued have run.
    AppLinksHandler::instance().handleIncomingLink(QUrl(QStringLiteral("https://zolvani.com/nowhere")));
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), before) << "an unknown link opens nothing";
}

// Both test layouts' links put their ids into request paths: each refuses the
// same unusable ids and opens nothing for them.
TEST_F(AppLinks, TestLinksOfBothLayoutsRefuseIdsWithAPathSeparator)
{
    signedIn();
    for (const char *layout : {"start-test-ranking-old", "start-test-ranking"}) {
        const QString base = QStringLiteral("https://zolvani.com/") + QString::fromLatin1(layout);
        // The test id may come from the path ("/t1") or from testId, and the package and batch ids
        // are checked as well: "a%2Fb" would become two path segments, "%20" is blank, and the
        // last case has a good test id with a bad package id.
        for (const char *rest : {"?testId=a%2Fb", "?testId=%20", "/t1?packageId=p%2Fq", "/t1?batchId=b%2Fc",
                                 "?testId=t1&packageId=..%2F..%2Fusers"}) {
            const QString link = base + QString::fromLatin1(rest);
            EXPECT_FALSE(AppLinksHandler::instance().openInAppLink(QUrl(link))) << link.toStdString();
        }
    }
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(router().top()->info.isPageRoute, true);
}

TEST_F(AppLinks, StudyPlanBatchOpensItsDetailOrTheList)
{
    signedIn();
    // Stands for the feature's record; only its identity travels.
    const auto owner = std::make_shared<int>(1);
    // The aliasing constructor shares the int's ownership while pointing at it as another type.
    // The pointer may be compared and passed on but must never be dereferenced.
    const std::shared_ptr<const PracticeBatchListItem> item(owner, reinterpret_cast<const PracticeBatchListItem *>(owner.get()));
    AppLinksHandler::instance().setBatchLoader([item](int limit, QString) {
        EXPECT_EQ(limit, 100);
        return batchesWith(QStringLiteral("b42"), item);
    });
    EXPECT_TRUE(open("https://zolvani.com/practice-batch/name/b42"));
    // The link is answered with true before the batch is known; the page opens only after the
    // loader resumes, so the event loop has to run here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(router().currentRouteName() == QStringLiteral("PracticeBatchDetailRoute")); }, 20000));
    EXPECT_EQ(*topArgs<PracticeBatchDetailRouteArgs>()->practiceBatchItem, item);

    // The loader offers "other" and "b42", so "b7" matches neither and the list opens instead.
    EXPECT_TRUE(open("https://zolvani.com/practice-batch/name/b7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(router().currentRouteName() == QStringLiteral("PracticeBatchListRoute")); }, 20000));

    // The list from the step before must go, or the last check would pass without anything having
    // opened.
    router().pop();
    AppLinksHandler::instance().setBatchLoader(nullptr);
    test_env::wait(AppLinksHandler::instance().openPracticeBatchDetail(QStringLiteral("b42")));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("PracticeBatchListRoute"))
        << "without a way to find the batch, the list opens";
}

// A study-plan link still finding its batch when the student signs out
// opens nothing over the sign-in screen, nor over the next student's shell.
TEST_F(AppLinks, AStudyPlanLinkOpensNothingAfterASignOutMeanwhile)
{
    const auto owner = std::make_shared<int>(1);
    const std::shared_ptr<const PracticeBatchListItem> item(owner, reinterpret_cast<const PracticeBatchListItem *>(owner.get()));
    struct Case {
        const char *name;
        bool signInAgain;
        bool found; // the batch is among the answer (else the list would open)
    };
    for (const Case &c : {Case{"signed out, found", false, true}, Case{"signed out, not found", false, false},
                          Case{"signed in again, found", true, true}, Case{"signed in again, not found", true, false}}) {
        SCOPED_TRACE(c.name);
        signedIn();
        // Keeps the loader suspended until set(), so the stack can change between question and
        // answer. A new one is needed for each case, since one already set would not hold the next
        // loader.
        AwaitableValue<> answered;
        int loads = 0;
        AppLinksHandler::instance().setBatchLoader([&, item](int, QString) -> QCoro::Task<QList<AppLinksHandler::BatchEntry>> {
            ++loads;
            co_await answered;
            co_return QList<AppLinksHandler::BatchEntry>{{c.found ? QStringLiteral("b42") : QStringLiteral("other"), item}};
        });
        QCoro::Task<> opening = AppLinksHandler::instance().openPracticeBatchDetail(QStringLiteral("b42"));
        // A QCoro task runs at once up to its first suspension, so the loader has already been
        // asked and now waits on the value above.
        ASSERT_EQ(loads, 1);
        ASSERT_TRUE(router().replaceAll({PhoneNumberRoute()}));
        if (c.signInAgain) ASSERT_TRUE(router().replaceAll({MainRouteNew()}));
        answered.set();
        test_env::wait(std::move(opening));
        EXPECT_EQ(router().depth(), 1);
        // After signing in again the new shell has the same name as the old one, so finding a
        // shell on the stack is not enough to let the old link open. A detail or list page would
        // make the depth 2.
        EXPECT_EQ(router().currentRouteName().toStdString(), c.signInAgain ? "MainRouteNew" : "PhoneNumberRoute");
        // The loader refers to locals of this round, so it is dropped before they go out of scope.
        AppLinksHandler::instance().setBatchLoader(nullptr);
    }
}

TEST_F(AppLinks, HeldLinksOpenAfterASignedInStart)
{
    AppLinksHandler::instance().init(PendingLinks::instance());
    ASSERT_TRUE(PendingLinks::instance().offer(QStringLiteral("https://zolvani.com/blog")));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("SplashRoute"));
    // The held link opens from within this replace: no event loop runs before the next check,
    // which already finds the blog's page on top.
    signedIn();
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("UpdatesRoute"));
    EXPECT_TRUE(PendingLinks::instance().isEmpty());
    // Later links open at once.
    ASSERT_TRUE(PendingLinks::instance().offer(QStringLiteral("https://zolvani.com/library")));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("StandaloneLearnRoute"));
}

// Links given at launch and links forwarded by a second start while the
// student is signed out both wait for sign-in, then open over the shell.
TEST_F(AppLinks, LinksHeldOnTheSignedOutRoadOpenAfterSignIn)
{
    // This link is offered before init() and the practice link after it, which covers both a link
    // given at launch and one forwarded later.
    ASSERT_TRUE(PendingLinks::instance().offer(QStringLiteral("https://zolvani.com/blog")));
    AppLinksHandler::instance().init(PendingLinks::instance());
    router().replace(PhoneNumberRoute());
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
    ASSERT_TRUE(PendingLinks::instance().offer(QStringLiteral("https://zolvani.com/practice?tab=quiz")));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_EQ(router().depth(), 1);
    EXPECT_FALSE(PendingLinks::instance().isEmpty());

    ASSERT_TRUE(router().replaceAll({MainRouteNew()}));
    EXPECT_TRUE(PendingLinks::instance().isEmpty());
    // Of the two held links the one offered last is on top, and the shell stays at the bottom of
    // the stack.
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("DailyQuizRoute"));
    EXPECT_EQ(router().stack().first()->info.name, QStringLiteral("MainRouteNew"));

    // Signed out again, a forwarded link waits once more.
    ASSERT_TRUE(router().replaceAll({PhoneNumberRoute()}));
    // The same link was already opened above and is still accepted, so a delivered link does not
    // block a later equal one.
    ASSERT_TRUE(PendingLinks::instance().offer(QStringLiteral("https://zolvani.com/practice?tab=quiz")));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_FALSE(PendingLinks::instance().isEmpty());
}

TEST_F(AppLinks, AChannelLinkBeforeTheRouterIsReadyBecomesThePendingTarget)
{
    // The answer is true although the splash page stays: the channel is kept as a page and its
    // data in pending_navigation, not as a link in PendingLinks.
    EXPECT_TRUE(open("https://zolvani.com/broadcast/c1"));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("SplashRoute"));
    ASSERT_EQ(pending_navigation::page(), Pages::Channel);
    EXPECT_EQ(pending_navigation::data(), (QVariantMap{{QStringLiteral("channelId"), QStringLiteral("c1")}}));
}
