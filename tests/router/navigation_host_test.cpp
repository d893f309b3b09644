#include "support/test_paths.h"
#include "support/grabs.h"
#include "router_fixture.h"
#include "support/quick_input.h"

#include "core/router/navigation_host.h"
#include "core/router/page_route_observer.h"
#include "utils/theme/theme_settings.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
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
    // Waits until the StackView has no transition running (one starts on
    // the frame after the push).
    void settle()
    {
        test_env::awaitFrames(1);
        (void)QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 2000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    static bool waitUntilGone(const QPointer<QQuickItem> &page)
    {
        return QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return page.isNull();
        }, 2000);
    }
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

// A page asked for a second time while it slides in (a tap path that
// opens it again before it is in) is not stacked twice; once it is in, the
// same page opens again.
TEST_F(NavigationHostTest, APageAskedForAgainWhileItComesInOpensOnce)
{
    ASSERT_TRUE(router().push(HelpRoute()));
    ASSERT_TRUE(host->property("busy").toBool()) << "the page comes in with a slide";
    bool told = false;
    EXPECT_TRUE(router().push(HelpRoute(), [&](const QVariant &result) { told = !result.isValid(); }));
    EXPECT_TRUE(told) << "the opener of the dropped page is told it closed";
    EXPECT_EQ(router().depth(), 2);
    settle();
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));

    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    EXPECT_EQ(router().depth(), 3) << "a page that has come in is opened again when asked";
    EXPECT_EQ(depth(), 3);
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

// Pages shown at once as a whole stack lie beneath the top one unbuilt by
// the stack until they come into view; the host going away (its window
// closing) takes them along all the same, in the middle of a slide or not.
TEST_F(NavigationHostTest, PagesOfAWholeStackGoAwayWithTheirHost)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("MainRouteNew"), testQml("SplashPage.qml"));
    for (const bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "during a slide" : "at rest");
        if (sliding) {
            view.setSource(testQml("HostRoot.qml"));
            ASSERT_EQ(view.status(), QQuickView::Ready);
            host = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
            ASSERT_NE(host, nullptr);
        }
        ASSERT_TRUE(router().replaceAll({MainRouteNew(), HelpRoute(), NewBatchDetailsRoute({.courseId = QStringLiteral("c42")})}));
        if (!sliding) settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 3; }));
        auto *controller = host->findChild<NavigationHostController *>();
        ASSERT_NE(controller, nullptr);
        QList<QPointer<QQuickItem>> pages;
        for (const AppRouter::Entry *entry : router().stack()) pages << controller->pageFor(entry->info.key);
        ASSERT_EQ(pages.size(), 3);
        if (sliding) {
            ASSERT_TRUE(router().push(HelpRoute()));
            ASSERT_TRUE(host->property("busy").toBool());
            pages << controller->pageFor(router().stack().last()->info.key);
        }
        view.setSource(QUrl());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QQuickItem> &page : pages) EXPECT_TRUE(page.isNull());
        host = nullptr;
    }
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

// For a student who asked for less motion a page comes and goes at once,
// whole and in place: also the page a slide moved aside before the setting
// was turned on, when it is uncovered.
TEST_F(NavigationHostTest, UnderReduceMotionPagesComeAndGoAtOnceWholeAndInPlace)
{
    const auto restore = qScopeGuard([] { ThemeSettings::instance().reset(); });
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    QPointer<QQuickItem> help = current();
    ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c42"), .courseName = QStringLiteral("SSC CGL")})));
    settle();
    ASSERT_LT(help->x(), 0) << "with motion the page beneath slides aside";

    const QPointer<QQuickItem> batch = current();
    ThemeSettings::instance().setReduceMotion(true);
    const auto wholeAtOnce = [&](const char *step) {
        test_env::awaitFrames(1);
        EXPECT_FALSE(host->property("busy").toBool()) << step;
        EXPECT_EQ(current()->x(), 0) << step;
        EXPECT_EQ(current()->opacity(), 1) << step;
    };
    ASSERT_TRUE(router().pop());
    wholeAtOnce("uncovered");
    EXPECT_EQ(current(), help.data());
    EXPECT_TRUE(waitUntilGone(batch)) << "a page that left at once is destroyed";
    ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c7"), .courseName = QStringLiteral("SSC CHSL")})));
    wholeAtOnce("pushed");
    EXPECT_EQ(current()->property("courseId"), QStringLiteral("c7"));
    ScreenRegistry::instance().registerScreen(QStringLiteral("MainRouteNew"), testQml("SplashPage.qml"));
    ASSERT_TRUE(router().replaceAll({MainRouteNew()}));
    wholeAtOnce("the shell's fade");
    EXPECT_EQ(current()->objectName(), QStringLiteral("MainRouteNew"));
    EXPECT_EQ(depth(), 1);
}

// A page still waiting for its first answers comes in once it has them, or
// after a moment at the latest; the router's order holds whatever it does
// meanwhile.
TEST_F(NavigationHostTest, APageWaitingForItsAnswersComesInWithThem)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("ChangeLanguageRoute"), testQml("AnsweringPage.qml"));
    const auto held = [&] {
        for (auto *child : host->findChildren<NavigationHostController *>())
            if (QQuickItem *page = child->pageFor(router().stack().constLast()->info.key)) return page;
        return static_cast<QQuickItem *>(nullptr);
    };

    // Ready soon: not shown before, shown at once after, laid out meanwhile.
    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    QPointer<QQuickItem> waiting = held();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(depth(), 1) << "a page without its answers came in";
    // Meanwhile the page beneath takes no taps (a second tap would open it again).
    auto *hold = host->findChild<QQuickItem *>(QStringLiteral("navigationHold"));
    ASSERT_TRUE(hold);
    EXPECT_TRUE(hold->isVisible());
    waiting->setProperty("entryReady", true);
    EXPECT_EQ(depth(), 2);
    EXPECT_FALSE(hold->isVisible());
    EXPECT_TRUE(waiting->hasActiveFocus()) << "the keys pressed while it waited went nowhere after";
    EXPECT_EQ(current(), waiting.data());
    EXPECT_EQ(waiting->property("readyWidth").toReal(), host->width());
    ASSERT_TRUE(router().pop());
    settle();

    // Never ready: it comes in after the hold anyway.
    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return depth() == 2; }, 20000)) << "a slow answer kept the page out";
    ASSERT_TRUE(router().pop());
    settle();

    // Left before it came in: it never shows and goes away.
    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    waiting = held();
    ASSERT_TRUE(router().pop());
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(waiting.isNull());
    for (auto *controller : host->findChildren<NavigationHostController *>())
        EXPECT_FALSE(controller->holding()) << "the hold's end would show a page that had left";
    test_env::awaitFrames(2);
    EXPECT_EQ(depth(), 1) << "the hold's end showed a page that had left";

    // Another page pushed meanwhile: the waiting one comes in first.
    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    ASSERT_EQ(depth(), 3);
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));
    ASSERT_TRUE(router().pop());
    ASSERT_TRUE(router().pop());
    settle();

    // Replaced before it came in: its successor takes its place, the pages
    // below stay.
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    ASSERT_TRUE(router().replace(NewBatchDetailsRoute({.courseId = QStringLiteral("c9")})));
    settle();
    ASSERT_EQ(depth(), 3);
    EXPECT_EQ(current()->property("courseId"), QStringLiteral("c9"));
    ASSERT_TRUE(router().pop());
    settle();
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));

    // Replacing the top page while waiting, then leaving: the replaced page
    // leaves too.
    ASSERT_TRUE(router().replace(ChangeLanguageRoute()));
    EXPECT_EQ(current()->objectName(), QStringLiteral("HelpRoute"));
    ASSERT_TRUE(router().pop());
    settle();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(current()->objectName(), QStringLiteral("SplashRoute"));
}

// The page a waiting page is to replace stays on show until it does, even
// when a slide ends meanwhile and the stack tidies up.
TEST_F(NavigationHostTest, AReplacedPageStaysWhileItsSuccessorWaits)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("ChangeLanguageRoute"), testQml("AnsweringPage.qml"));
    const auto pageOfTop = [&] {
        for (auto *child : host->findChildren<NavigationHostController *>())
            if (QQuickItem *page = child->pageFor(router().stack().constLast()->info.key)) return page;
        return static_cast<QQuickItem *>(nullptr);
    };
    struct Case {
        const char *name;
        bool leaves; // the waiting page leaves instead of coming in
    };
    for (const Case &c : {Case{"comes in", false}, Case{"leaves", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(router().push(HelpRoute()));
        settle();
        QPointer<QQuickItem> help = current();
        ASSERT_TRUE(help);
        ASSERT_TRUE(router().replace(ChangeLanguageRoute()));
        QPointer<QQuickItem> waiting = pageOfTop();
        ASSERT_TRUE(waiting);
        // Some slide ends while the successor still waits: the stack tidies up.
        auto *controller = host->findChild<NavigationHostController *>();
        ASSERT_TRUE(controller);
        controller->collect();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(help.isNull()) << "the page on show was destroyed before its successor came in";
        EXPECT_EQ(current(), help.data());
        if (c.leaves) {
            ASSERT_TRUE(router().pop());
            settle();
            EXPECT_EQ(depth(), 1);
            EXPECT_EQ(current()->objectName(), QStringLiteral("SplashRoute"));
        } else {
            waiting->setProperty("entryReady", true);
            settle();
            EXPECT_EQ(depth(), 2);
            EXPECT_EQ(current(), waiting.data());
            ASSERT_TRUE(router().pop());
            settle();
        }
        EXPECT_TRUE(help.isNull()) << "the replaced page was never destroyed";
        EXPECT_EQ(depth(), 1);
    }
}

// A page that leaves before it came in gives the keys back where they were
// on the page beneath.
TEST_F(NavigationHostTest, APageThatLeavesWhileWaitingGivesTheKeysBack)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("ChangeLanguageRoute"), testQml("AnsweringPage.qml"));
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    auto *row = current()->findChild<QQuickItem *>(QStringLiteral("helpRow"));
    ASSERT_TRUE(row);
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasActiveFocus());

    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    EXPECT_FALSE(row->hasActiveFocus()) << "the page beneath kept the keys while another waited";
    ASSERT_TRUE(router().pop());
    settle();
    ASSERT_EQ(depth(), 2);
    EXPECT_TRUE(row->hasActiveFocus()) << "the keys did not come back to the row that had them";
}

// A waiting page replaced by another that waits too: the page beneath takes
// no keys while the second waits, and they come back to the row that had
// them when it leaves without coming in.
TEST_F(NavigationHostTest, KeysStayHeldWhenAWaitingPageIsReplacedByAnotherThatWaits)
{
    ScreenRegistry::instance().registerScreen(QStringLiteral("ChangeLanguageRoute"), testQml("AnsweringPage.qml"));
    ScreenRegistry::instance().registerScreen(QStringLiteral("CurrentAffairsRoute"), testQml("AnsweringPage.qml"));
    ASSERT_TRUE(router().push(HelpRoute()));
    settle();
    auto *row = current()->findChild<QQuickItem *>(QStringLiteral("helpRow"));
    ASSERT_TRUE(row);
    row->forceActiveFocus(Qt::TabFocusReason);

    ASSERT_TRUE(router().push(ChangeLanguageRoute()));
    ASSERT_TRUE(router().replace(CurrentAffairsRoute()));
    // What the first hold's end queued runs, well inside the second hold.
    QCoreApplication::processEvents();
    ASSERT_EQ(depth(), 2) << "a waiting page came in";
    EXPECT_FALSE(row->hasActiveFocus()) << "the page beneath took the keys while the second page waited";
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_FALSE(row->hasActiveFocus());

    ASSERT_TRUE(router().pop());
    settle();
    ASSERT_EQ(depth(), 2);
    EXPECT_TRUE(row->hasActiveFocus()) << "the keys did not come back to the row that had them";
}
