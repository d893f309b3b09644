/*
 * Checks how reads are tied to pages and cancelled, first on the token and scope classes alone,
 * then through ApiManager against the loopback service. The scope tests drive the navigation
 * callbacks by hand, push, attach, pop, and look at the token that attach returned. The ApiManager
 * tests start calls against a reply delayed by 150 ms, close the page or its canceler, and only
 * then await each call. RouteRequestScope is one shared instance, so both fixtures reset it before
 * and after each test.
 */
#include "network_fixture.h"

using namespace network_test;
using fake_api::Reply;
using namespace std::chrono_literals;

namespace {

TEST(ApiReadScopeTest, PostReadsByPath)
{
    // A leading slash, a query or a full URL with its /api prefix does not hide a read, and an id
    // may stand inside the path. The match is case-sensitive and runs to the end of the path:
    // courses/filter is a read, courses/filter/x is not.
    const std::pair<const char *, bool> cases[] = {
        {"search", true},
        {"/search", true},
        {"courses/filter?page=2", true},
        {"https://challenge.example/api/room-test-leaderboard/find", true},
        {"courses/42/class-tabs", true},
        {"exam-score/get-exam-shift-wise-normalized-rank-top-ten", true},
        {"users/login", false},
        {"courses/filter/x", false},
        {"Search", false},
    };
    for (const auto &[path, read] : cases) EXPECT_EQ(ApiReadScope::isPostRead(path), read) << path;
}

TEST(CancelTokenTest, DerivedTokenFollowsItsParentOnly)
{
    CancelToken parent;
    CancelToken child = parent.derived();
    child.cancel(QStringLiteral("child only"));
    EXPECT_FALSE(parent.isCancelled());

    // A second child is needed here, as the first was already cancelled by its own call and would
    // prove nothing about the parent.
    CancelToken second = parent.derived();
    parent.cancel(PageLeftCancellation{"QuizPage"});
    ASSERT_TRUE(second.isCancelled());
    EXPECT_EQ(cancelReasonText(second.reason()), "Request cancelled because the QuizPage page was closed.");

    // Deriving from a cancelled parent gives a cancelled token, so a request begun after the page
    // closed cannot slip past.
    CancelToken late = parent.derived();
    EXPECT_TRUE(late.isCancelled());
}

TEST(CancelTokenTest, DerivedTokensLeaveNothingOnTheirParentWhenGone)
{
    CancelToken page;
    // Odd rounds cancel the child before it goes, even rounds just drop it. Both ways must
    // unregister, or a long-lived page token would gather one listener per request.
    for (int i = 0; i < 100; ++i) {
        CancelToken request = page.derived();
        if (i % 2) request.cancel(QStringLiteral("done"));
    }
    EXPECT_EQ(page.listenerCount(), 0u);

    // A live child does count, which shows that the 0 above comes from clean-up and not from
    // children that never register.
    CancelToken kept = page.derived();
    EXPECT_EQ(page.listenerCount(), 1u);
    page.cancel(QStringLiteral("left"));
    EXPECT_TRUE(kept.isCancelled());
}

TEST(CancelTokenTest, PageOwnedTokenCancelsWithAPlainReason)
{
    // Declared outside the block so that it outlives the canceler, whose destruction is what
    // cancels it.
    CancelToken token;
    {
        ApiCanceler page(QStringLiteral("DailyQuizScreen"));
        token = page.cancelToken();
    }
    ASSERT_TRUE(token.isCancelled());
    // The reason is a plain string and not a PageLeftCancellation, though the wording is alike.
    // ApiManager's failures differ by this type: see the last test of PageCancellationTest.
    ASSERT_TRUE(std::holds_alternative<QString>(token.reason()));
    EXPECT_EQ(std::get<QString>(token.reason()),
              "Request cancelled because the DailyQuizScreen page was closed.");
}

class RouteScopeTest : public testing::Test {
protected:
    void SetUp() override { scope().reset(); }
    void TearDown() override { scope().reset(); }
    static RouteRequestScope &scope() { return RouteRequestScope::instance(); }
};

TEST_F(RouteScopeTest, ReadsBelongToTheTopPageNotToDialogs)
{
    // The third field, false, marks the dialog as no page, so attach passes over it and ties the
    // read to CoursePage beneath.
    const RouteInfo page{"CoursePage", 1}, dialog{"ConfirmDialog", 2, false};
    scope().didPush(page, nullptr);
    scope().didPush(dialog, &page);
    std::optional<CancelToken> token = scope().attach();
    ASSERT_TRUE(token);
    scope().didPop(dialog, &page);
    EXPECT_FALSE(token->isCancelled());
    scope().didPop(page, nullptr);
    ASSERT_TRUE(token->isCancelled());
    EXPECT_EQ(std::get<PageLeftCancellation>(token->reason()).pageName, "CoursePage");
}

TEST_F(RouteScopeTest, PoppingTheTopPageCancelsOnlyItsReads)
{
    const RouteInfo a{"PageA", 1}, b{"PageB", 2};
    scope().didPush(a, nullptr);
    const auto onA = scope().attach();
    scope().didPush(b, &a);
    const auto onB = scope().attach();
    scope().didPop(b, &a);
    EXPECT_TRUE(onB->isCancelled());
    EXPECT_EQ(std::get<PageLeftCancellation>(onB->reason()).pageName, "PageB");
    EXPECT_FALSE(onA->isCancelled());
    // The returned token is dropped but still counts: with onA it makes two open on route 1, while
    // PageB's cancelled one is not among them.
    scope().attach();
    EXPECT_EQ(scope().openTokenCount(1), 2);
}

TEST_F(RouteScopeTest, ReplaceAndRemoveCloseTheOldRoute)
{
    const RouteInfo splash{"SplashRoute", 1}, home{"MainRouteNew", 2}, other{"Other", 3};
    scope().didPush(splash, nullptr);
    const auto onSplash = scope().attach();
    // The new route comes first and the old one second; swapping them would close the wrong page.
    scope().didReplace(&home, &splash);
    EXPECT_TRUE(onSplash->isCancelled());
    scope().didPush(other, &home);
    const auto onOther = scope().attach();
    scope().didRemove(other, &home);
    EXPECT_TRUE(onOther->isCancelled());
}

TEST_F(RouteScopeTest, NoPageNoTokenAndFinishedReadsCancelNothing)
{
    EXPECT_FALSE(scope().attach());
    const RouteInfo page{"Page", 1};
    scope().didPush(page, nullptr);
    const auto token = scope().attach();
    // Detaching is how a finished read leaves its page, so the pop that follows no longer reaches
    // the token.
    scope().detach(*token);
    scope().didPop(page, nullptr);
    EXPECT_FALSE(token->isCancelled());
}

class PageCancellationTest : public NetworkTest {};

TEST_F(PageCancellationTest, ClosedPageFailsItsReadsSilentlyWhileUnscopedReadsComplete)
{
    service.on("*", "/api/slow", Reply::json(ok()).after(150ms));
    const RouteInfo page{"VideoPlayerRoute", 7};
    RouteRequestScope::instance().didPush(page, nullptr);
    // A QCoro task runs up to its first suspension when called, so the read is tied to the page
    // before the pop below, though it is awaited later.
    auto scoped = api().makeGetCall("slow");
    auto unscoped = api().makeGetCall("slow", {.scope = ApiReadScope::unscoped});
    RouteRequestScope::instance().didPop(page, nullptr);

    const auto failure = failureOf(std::move(scoped));
    // An empty text is the silent failure. It differs from "<no failure>", which textOf gives for
    // a call that completed.
    EXPECT_EQ(textOf(failure), "");
    EXPECT_TRUE(ApiManager::isPageLeft(failure));
    EXPECT_EQ(textOf(failureOf(std::move(unscoped))), "<no failure>");
    EXPECT_TRUE(crashes.errors.isEmpty());
}

TEST_F(PageCancellationTest, StatusFormMarksThePageLeft)
{
    service.on("*", "/api/slow", Reply::json(ok()).after(150ms));
    const RouteInfo page{"TestAnalysisRoute", 8};
    RouteRequestScope::instance().didPush(page, nullptr);
    auto get = api().makeGetCallPreservingStatus("slow");
    // The write goes to the same slow path and is in flight during the same pop, so only its being
    // a write explains why it completes.
    auto write = api().makePutCall("slow", QJsonObject{});
    RouteRequestScope::instance().didPop(page, nullptr);

    const auto status = as<ApiStatusException>(failureOf(std::move(get)));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->pageLeft());
    EXPECT_EQ(status->message(), "");
    EXPECT_EQ(textOf(failureOf(std::move(write))), "<no failure>") << "a write was tied to the page";
}

TEST_F(PageCancellationTest, PostReadsFollowThePageAndOtherPostsDoNot)
{
    service.on("POST", "/api/*", Reply::json(ok()).after(150ms));
    const RouteInfo page{"SearchRoute", 9};
    RouteRequestScope::instance().didPush(page, nullptr);
    // Both posts get the same delayed reply; only the path tells them apart, through the list that
    // isPostRead knows.
    auto search = api().makePostCall("search", QJsonObject{{"q", "ssc"}});
    auto save = api().makePostCall("user-test/save", QJsonObject{});
    RouteRequestScope::instance().didPop(page, nullptr);
    EXPECT_EQ(textOf(failureOf(std::move(search))), "");
    EXPECT_EQ(textOf(failureOf(std::move(save))), "<no failure>");
}

TEST_F(PageCancellationTest, CallerTokenIsNeverTiedToTheRoute)
{
    service.on("GET", "/api/slow", Reply::json(ok()).after(150ms));
    const RouteInfo page{"DailyQuizRoute", 10};
    RouteRequestScope::instance().didPush(page, nullptr);
    CancelToken own;
    auto call = api().makeGetCall("slow", {.cancelToken = own});
    // Checked before the pop: a call with its own token leaves nothing on the route that the pop
    // could cancel.
    EXPECT_EQ(RouteRequestScope::instance().openTokenCount(10), 0);
    RouteRequestScope::instance().didPop(page, nullptr);
    EXPECT_EQ(textOf(failureOf(std::move(call))), "<no failure>");
}

TEST_F(PageCancellationTest, PageOwnedTokenCancelsInFlightWithSomethingWentWrong)
{
    service.on("GET", "/api/slow", Reply::json(ok()).after(150ms));
    auto page = std::make_unique<ApiCanceler>(QStringLiteral("MyCoursesTab"));
    auto call = api().makeGetCall("slow", {.cancelToken = page->cancelToken()});
    page.reset();
    const auto failure = failureOf(std::move(call));
    // A string reason gives the general text instead of the silent empty one, so a page using its
    // own canceler still gets a message to handle.
    EXPECT_EQ(textOf(failure), "Something went wrong");
    EXPECT_FALSE(ApiManager::isPageLeft(failure));
}

} // namespace
