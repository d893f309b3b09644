#include "support/test_paths.h"
#include "support/grabs.h"
#include "router_fixture.h"

#include "core/router/navigation_host.h"
#include "core/router/page_route_observer.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace {

QUrl testQml(const char *file)
{
    return QUrl::fromLocalFile(test_paths::source("/tests/router/qml/") + QString::fromLatin1(file));
}

class NavigationHostTest : public RouterTest {
protected:
    void SetUp() override
    {
        RouterTest::SetUp();
        ScreenRegistry &screens = ScreenRegistry::instance();
        screens.clear();
        screens.registerScreen(QStringLiteral("SplashRoute"), testQml("SplashPage.qml"));
        screens.registerScreen(QStringLiteral("HelpRoute"), testQml("HelpPage.qml"));
        screens.registerScreen(QStringLiteral("NewBatchDetailsRoute"), testQml("BatchPage.qml"));
        screens.registerScreen(QStringLiteral("ProfileRoute"), testQml("GuardedPage.qml"));
        screens.registerScreen(QStringLiteral("StreakRoute"), testQml("NoSuchPage.qml"));
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        router().start();
        view.setSource(testQml("HostRoot.qml"));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.show();
        host = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
        ASSERT_NE(host, nullptr);
        settle();
    }
    // Waits until the StackView has no transition running.
    void settle()
    {
        QTest::qWait(20);
        for (int i = 0; i < 200 && host->property("busy").toBool(); ++i) QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    int depth() const { return host->property("depth").toInt(); }
    void grab(const char *name)
    {
        ASSERT_TRUE(test_grabs::save(view.grabWindow(), QStringLiteral("router"), QString::fromLatin1(name)));
    }

    QQuickView view;
    QQuickItem *host = nullptr;
};

} // namespace

TEST_F(NavigationHostTest, ShowsPushReplaceAndPopOfRealPages)
{
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(current()->objectName(), QStringLiteral("SplashRoute"));
    grab("host_1_splash");

    QVariant result;
    ASSERT_TRUE(router().push(HelpRoute(), [&](const QVariant &value) { result = value; }));
    settle();
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));
    QPointer<QQuickItem> help = current();
    grab("host_2_help");

    // The page closes itself through the router with a result.
    QMetaObject::invokeMethod(help, "finish");
    settle();
    EXPECT_EQ(result, QStringLiteral("done"));
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(help.isNull()) << "a closed page is destroyed";

    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    ASSERT_TRUE(router().replace(NewBatchDetailsRoute({.courseId = QStringLiteral("c42"),
                                                       .courseName = QStringLiteral("SSC CGL")})));
    settle();
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(current()->property("courseId"), QStringLiteral("c42"));
    EXPECT_EQ(current()->property("courseName"), QStringLiteral("SSC CGL"));
    grab("host_3_batch");

    // A page reached by path gets its path parameters.
    ASSERT_TRUE(router().navigateByPath(QStringLiteral("/courses/ssc-chsl/c7")));
    settle();
    ASSERT_EQ(depth(), 3);
    EXPECT_EQ(current()->property("courseId"), QStringLiteral("c7"));

    ASSERT_TRUE(router().pop());
    ASSERT_TRUE(router().pop());
    settle();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(current()->objectName(), QStringLiteral("SplashRoute"));
}

TEST_F(NavigationHostTest, PagesGoAwayWithTheirHost)
{
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    ASSERT_EQ(depth(), 2);
    const QPointer<QQuickItem> help = current();
    view.setSource(QUrl()); // the window's content, host included, goes away
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull()) << "a page outliving its host keeps running unseen";
    host = nullptr;
}

TEST_F(NavigationHostTest, PopScopeRefusesTheBackAction)
{
    ASSERT_TRUE(router().push(ProfileRoute()));
    settle();
    QQuickItem *guarded = current();
    EXPECT_FALSE(router().maybePop());
    EXPECT_FALSE(router().maybePop());
    EXPECT_EQ(guarded->property("refusals"), 2);
    grab("host_4_guarded");
    EXPECT_EQ(depth(), 2);
    ASSERT_TRUE(router().pop());
    settle();
    EXPECT_EQ(depth(), 1);
}

// A page that puts another in its place as soon as it is uncovered (a
// countdown that ended while a page covered it): the window shows the
// page the router has on top, and the page that went is not shown.
TEST_F(NavigationHostTest, APageReplacedAsItIsUncoveredIsThePageShown)
{
    struct ReplaceWhenUncovered : RouteAware {
        void onUncovered() override { replaced = router().replace(ProfileRoute()); }
        bool replaced = false;
    } batch;
    ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c42"),
                                                    .courseName = QStringLiteral("SSC CGL")})));
    pageRouteObserver().subscribe(&batch, router().top()->info);
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();

    ASSERT_TRUE(router().pop());
    pageRouteObserver().unsubscribe(&batch);
    settle();
    EXPECT_TRUE(batch.replaced);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("SplashRoute"), QStringLiteral("ProfileRoute")}));
    EXPECT_EQ(depth(), 2);
    auto *controller = host->findChild<NavigationHostController *>();
    ASSERT_NE(controller, nullptr);
    // Compared, not read: a page that went may be gone.
    EXPECT_EQ(current(), controller->pageFor(router().top()->info.key));
    EXPECT_EQ(controller->pageFor(router().stack().first()->info.key)->objectName(), QStringLiteral("SplashRoute"));
}

TEST_F(NavigationHostTest, AScreenThatDoesNotLoadLeavesTheStackAsItWas)
{
    EXPECT_TRUE(router().push(StreakRoute()));
    settle();
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(current()->objectName(), QStringLiteral("SplashRoute"));
    EXPECT_TRUE(std::any_of(errors.cbegin(), errors.cend(), [](const QString &line) {
        return line.contains(QStringLiteral("cannot load the screen of StreakRoute"));
    }));
}

TEST_F(NavigationHostTest, ReplaceAllFadesInTheShell)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("MainRouteNew"), testQml("SplashPage.qml"));
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    ASSERT_TRUE(router().replaceAll({MainRouteNew(), HelpRoute()}));
    settle();
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));
    router().pop();
    settle();
    EXPECT_EQ(current()->objectName(), QStringLiteral("MainRouteNew"));
}
