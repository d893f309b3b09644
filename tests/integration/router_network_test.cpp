#include "network/network_fixture.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"

using namespace network_test;
using fake_api::Reply;
using namespace std::chrono_literals;

namespace {

// The router drives the request scope as its first observer: closing a page
// fails the page's reads with the empty text, and reads that opted out of
// their page still complete.
class RouterCancelsReads : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        ScreenRegistry::instance().registerScreen(QStringLiteral("ScreenA"), QUrl(QStringLiteral("qrc:/a.qml")));
        appRouter().resetForTest();
        appRouter().setObserver(ObserverSlot::requestScope, &RouteRequestScope::instance());
    }
    void TearDown() override
    {
        appRouter().setObserver(ObserverSlot::requestScope, nullptr);
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        NetworkTest::TearDown();
    }
};

TEST_F(RouterCancelsReads, PoppingAPageCancelsItsReadsOnly)
{
    service.on("*", "/api/slow", Reply::json(ok()).after(200ms));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ScreenA"), {})); // the root, which never pops
    auto rootRead = api().makeGetCall("slow");
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ScreenA"), {}));
    auto pageRead = api().makeGetCall("slow");
    auto unscopedRead = api().makeGetCall("slow", {.scope = ApiReadScope::unscoped});
    ASSERT_TRUE(appRouter().pop());

    const auto failure = failureOf(std::move(pageRead));
    EXPECT_EQ(textOf(failure), "");
    EXPECT_TRUE(ApiManager::isPageLeft(failure));
    EXPECT_EQ(textOf(failureOf(std::move(unscopedRead))), "<no failure>");
    EXPECT_EQ(textOf(failureOf(std::move(rootRead))), "<no failure>");
}

} // namespace
