/*
 * Checks how a tab's host learns that it is shown, hidden, covered or uncovered, and when it
 * reloads after a page has closed. The fixture opens the shell and selects the all-courses list,
 * three tab routers deep. Each host is then tied to a page and a tab, directly through
 * updateDependencies() or by placeIn() from marked elements. The tests move the router and read
 * what the hosts wrote down.
 */
#include "router_fixture.h"

#include "core/router/tab_on_screen.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// A course-list tab: the all-courses list under the home tab's course section.
class CourseListHost : public ReloadAfterPageClosed {
public:
    int reloads = 0;

protected:
    void reloadAfterPageClosed() override { ++reloads; }
};

// A host with TabOnScreen only (as the my-courses tab), writing down every
// hook it hears.
class ShownCounter : public TabOnScreen {
public:
    // One entry for each showing, true when a page closing over the tab caused it.
    QList<bool> shown;
    // The hooks as text in the order they came, so that one comparison covers both what was heard
    // and its order.
    QStringList heard;
    void onTabShown(bool afterPageClosed) override
    {
        shown.append(afterPageClosed);
        heard.append(afterPageClosed ? "shown after close" : "shown");
    }
    void onTabHidden() override { heard.append("hidden"); }
    void onCovered() override { heard.append("covered"); }
    void onPageClosed() override { heard.append("closed"); }
};

class TabActivation : public RouterTest {
protected:
    // The base comes first, as it registers the screens and empties the router. replace() then
    // leaves the shell as the single page, and the inner tabs are chosen last, once their routers
    // can be looked up.
    void SetUp() override
    {
        RouterTest::SetUp();
        router().start();
        router().replace(MainRouteNew());
        // A copy, so the tests can go on using the key and info however the stack changes.
        shell = router().top()->info;
        shellTabs = router().tabsRouter(shell.key);
        home = shellTabs->childRouterByName(QStringLiteral("HomeRoute"));
        courseLists = home->childRouterByName(QStringLiteral("CourseNestedHomeRoute"));
        home->setActiveName(QStringLiteral("CourseNestedHomeRoute"));
        courseLists->setActiveName(QStringLiteral("AllCoursesRoute"));
    }
    void mount(TabOnScreen &host, const char *routeName = "AllCoursesRoute")
    {
        // Ties the host to three things: the shell page, the name of its own tab, and the
        // innermost router holding that tab.
        host.updateDependencies(shell, QString::fromLatin1(routeName), courseLists);
    }
    void openAndClosePage()
    {
        // A failed ASSERT leaves this helper only, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1")})));
        ASSERT_TRUE(router().pop());
    }
    void showTab(const char *name) { shellTabs->setActiveName(QString::fromLatin1(name)); }
    // A screen element inside a page and a tab host, as the navigation host
    // and the Courses tab's loaders mark them.
    struct Placed {
        // The order of these members matters. They are destroyed from last to first, so each child
        // goes before its parent; the other way round, a parent would delete a child that is
        // itself a member.
        QObject page;
        QObject tabHost{&page};
        QObject element{&tabHost};
    };
    // Writes the marks that placeIn() looks for: the page key on the outer object, the router and
    // tab index on the inner one. Without a router the index is -1.
    void mark(Placed &placed, quint64 pageKey, TabsRouter *tabs, const char *tabName)
    {
        placed.page.setProperty("zvRouteKey", QVariant::fromValue(pageKey));
        placed.tabHost.setProperty("zvTabsRouter", QVariant::fromValue<QObject *>(tabs));
        placed.tabHost.setProperty("zvTabIndex", tabs ? tabs->indexOf(QString::fromLatin1(tabName)) : -1);
    }

    RouteInfo shell;
    TabsRouter *shellTabs = nullptr;
    TabsRouter *home = nullptr;
    TabsRouter *courseLists = nullptr;
};

} // namespace

TEST_F(TabActivation, ReloadsOnceWhenAPageClosesOverTheShownTab)
{
    CourseListHost host;
    mount(host);
    EXPECT_TRUE(host.onActiveTab());
    EXPECT_TRUE(host.tabOnScreen());
    openAndClosePage();
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(TabActivation, APageClosedWhileHiddenReloadsOnceWhenShown)
{
    CourseListHost host;
    mount(host);
    showTab("ProfileRoute");
    // Two pages close while the tab is hidden, yet just one reload is owed: the mark is a flag and
    // not a count.
    openAndClosePage();
    openAndClosePage();
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.reloadPending());
    showTab("HomeRoute");
    EXPECT_EQ(host.reloads, 1);
    // Leaving and coming back once more shows that the owed reload was cleared when it ran.
    showTab("GlobalSearchRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(TabActivation, DialogsAndTabSwitchesAloneNeverReload)
{
    CourseListHost host;
    mount(host);
    // A dialog covers the tab without being a page, so closing it must not count as a page
    // closing.
    const quint64 dialog = router().pushModal(QStringLiteral("ConfirmDialog"));
    router().popModal(dialog);
    showTab("ProfileRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host.reloads, 0);
}

TEST_F(TabActivation, AnInnerActiveTabUnderAHiddenOuterTabIsHidden)
{
    CourseListHost host;
    mount(host);
    showTab("GlobalSearchRoute");
    // The nearest router still names this tab as active, so onActiveTab() has to ask the outer
    // routers too.
    EXPECT_EQ(courseLists->activeName(), QStringLiteral("AllCoursesRoute"));
    EXPECT_FALSE(host.onActiveTab());
    showTab("HomeRoute");
    // Now the shell shows the home tab again, but the middle router has moved to another child,
    // which hides the list just the same.
    home->setActiveName(QStringLiteral("NestedHomeRoute"));
    EXPECT_FALSE(host.onActiveTab());
}

TEST_F(TabActivation, CoveredShellAndUnmountedHosts)
{
    CourseListHost host;
    mount(host);
    router().push(HelpRoute());
    // The two questions differ here: the tab is still the chosen one in all its routers, but a
    // page lies over the shell, so it is not on screen.
    EXPECT_TRUE(host.onActiveTab());
    EXPECT_FALSE(host.tabOnScreen());
    // Unmounted before the page closes, so the closing neither reloads the host nor leaves a
    // reload owed for later.
    host.setMounted(false);
    router().pop();
    EXPECT_EQ(host.reloads, 0);
    EXPECT_FALSE(host.reloadPending());
    EXPECT_FALSE(host.tabOnScreen());
}

TEST_F(TabActivation, TabOnScreenOnlyHostsKeepNoPendingMark)
{
    ShownCounter host;
    mount(host);
    showTab("ProfileRoute");
    openAndClosePage();
    EXPECT_TRUE(host.shown.isEmpty());
    showTab("HomeRoute");
    // The page closed while the tab was hidden, and this showing reports false. Remembering such a
    // closing is the work of ReloadAfterPageClosed, not of TabOnScreen.
    EXPECT_EQ(host.shown, QList<bool>{false});
    openAndClosePage();
    EXPECT_EQ(host.shown, (QList<bool>{false, true}));
    showTab("ProfileRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host.shown, (QList<bool>{false, true, false}));
}

TEST_F(TabActivation, DisposedHostsHearNothing)
{
    auto host = std::make_unique<CourseListHost>();
    mount(*host);
    // Disposing ends the subscription but keeps the object, so its counter can still be read
    // before it is destroyed further down.
    host->dispose();
    openAndClosePage();
    showTab("ProfileRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host->reloads, 0);
    host.reset();
    openAndClosePage();  // a destroyed host is no longer subscribed
}

namespace {

TEST_F(TabActivation, AHolderFindsItsPageAndTabFromTheElementsAroundIt)
{
    Placed placed;
    mark(placed, shell.key, courseLists, "FreeCoursesRoute");
    CourseListHost host;
    // Starts at the innermost element and finds the tab host and then the page among its parents.
    host.placeIn(&placed.element);
    ASSERT_TRUE(host.subscribedRoute());
    EXPECT_EQ(host.pageKey(), shell.key);
    EXPECT_FALSE(host.onActiveTab()) << "All is shown, not Free";
    openAndClosePage();
    EXPECT_EQ(host.reloads, 0);
    courseLists->setActiveName(QStringLiteral("FreeCoursesRoute"));
    EXPECT_EQ(host.reloads, 1) << "the owed reload, once the tab shows";
    EXPECT_TRUE(host.tabOnScreen());
}

TEST_F(TabActivation, AnElementOutsideAnyPageIsNotSubscribed)
{
    QObject loose;
    CourseListHost host;
    host.placeIn(&loose);
    EXPECT_FALSE(host.subscribedRoute());
    // A key of 0 means that no page was found.
    EXPECT_EQ(host.pageKey(), 0u);
    EXPECT_FALSE(host.tabOnScreen());
}

TEST_F(TabActivation, ATabHostWhoseRouterArrivesLaterMovesItsHolder)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // These are declared QML properties because writing one emits a change signal, which a dynamic
    // property on a plain QObject does not. The holder depends on that to notice a router that
    // arrives late.
    component.setData("import QtQml\nQtObject { property var zvRouteKey: 0; property QtObject zvTabsRouter: null; "
                      "property int zvTabIndex: -1 }",
                      QUrl());
    std::unique_ptr<QObject> tabHost(component.create());
    ASSERT_TRUE(tabHost) << component.errorString().toStdString();
    // Here a single object carries both the page key and the tab marks, so page and tab are found
    // at the same level.
    tabHost->setProperty("zvRouteKey", QVariant::fromValue(shell.key));
    QObject element(tabHost.get());
    CourseListHost host;
    host.placeIn(&element);
    EXPECT_TRUE(host.onActiveTab()) << "without a router the tab counts as shown";

    // The index is set before the router, so that it already names the Free tab when the router
    // arrives.
    tabHost->setProperty("zvTabIndex", courseLists->indexOf(QStringLiteral("FreeCoursesRoute")));
    tabHost->setProperty("zvTabsRouter", QVariant::fromValue<QObject *>(courseLists));
    EXPECT_FALSE(host.onActiveTab()) << "the router's All tab is shown";
    courseLists->setActiveName(QStringLiteral("FreeCoursesRoute"));
    EXPECT_TRUE(host.onActiveTab());
}

TEST_F(TabActivation, HooksFollowThePageAndTheTab)
{
    ShownCounter host;
    mount(host);
    courseLists->setActiveName(QStringLiteral("FreeCoursesRoute"));
    courseLists->setActiveName(QStringLiteral("AllCoursesRoute"));
    const quint64 sheet = router().pushModal(QStringLiteral("ConfirmDialog"));
    router().popModal(sheet);
    router().push(HelpRoute());
    router().pop();
    // The tab switch gives "hidden" and "shown", the sheet gives nothing, and the page gives
    // "covered" and "shown after close". There is no "closed", because the shell itself never left
    // the stack.
    EXPECT_EQ(host.heard, (QStringList{"hidden", "shown", "covered", "shown after close"}));
    EXPECT_TRUE(host.activeInNearestRouter());
    showTab("ProfileRoute");
    // Looks at the innermost router alone, unlike onActiveTab() below, which also follows the
    // shell's switch to the profile tab.
    EXPECT_TRUE(host.activeInNearestRouter()) << "only an outer router moved";
    EXPECT_FALSE(host.onActiveTab());
}

// What a page started ends with that page: a pop, a removal or a
// replacement each close it once, and never close the page next to it.
TEST_F(TabActivation, APageClosesOnceWhicheverWayItLeavesTheStack)
{
    for (const char *how : {"pop", "remove", "replace"}) {
        ASSERT_TRUE(router().push(HelpRoute()));
        // Two pages are stacked so that the lower one can prove it is not told of its neighbour's
        // closing.
        const RouteInfo first = router().top()->info;
        ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1")})));
        const RouteInfo second = router().top()->info;
        ShownCounter a, b;
        // An empty tab name and no router tie the host to the page as a whole.
        a.updateDependencies(first, QString(), nullptr);
        b.updateDependencies(second, QString(), nullptr);
        if (QLatin1String(how) == QLatin1String("pop")) {
            ASSERT_TRUE(router().pop());
        } else if (QLatin1String(how) == QLatin1String("remove")) {
            ASSERT_TRUE(router().removeRoute(second.key));
        } else {
            ASSERT_TRUE(router().replace(HelpRoute()));
        }
        EXPECT_EQ(b.heard.count("closed"), 1) << how;
        EXPECT_EQ(a.heard.count("closed"), 0) << how;
        // One more page opens and closes, so a host still listening for its departed page would
        // count a second closing.
        router().push(HelpRoute());
        router().pop();
        EXPECT_EQ(b.heard.count("closed"), 1) << how << ": told once";
        while (router().depth() > 1) router().pop();
    }
}

} // namespace

namespace {

// A link opened while a sheet is still up puts a page over the sheet: that
// page closes all the same when it leaves, and whatever it started ends.
TEST_F(TabActivation, APageOpenedOverASheetClosesWhenItLeaves)
{
    ASSERT_TRUE(router().push(HelpRoute()));
    // The sheet stays up through all three rounds, so each page is opened over a modal and not
    // over another page.
    const quint64 sheet = router().pushModal(QStringLiteral("zvSheet"));
    for (const char *how : {"pop", "remove", "replace"}) {
        ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1")})));
        ShownCounter page;
        page.updateDependencies(router().top()->info, QString(), nullptr);
        if (QLatin1String(how) == QLatin1String("pop")) ASSERT_TRUE(router().pop());
        else if (QLatin1String(how) == QLatin1String("remove")) ASSERT_TRUE(router().removeRoute(page.pageKey()));
        else ASSERT_TRUE(router().replace(HelpRoute()));
        EXPECT_EQ(page.heard.count("closed"), 1) << how;
        // After a replacement the new page still lies on the sheet and has to be popped. The other
        // two ways already end at the sheet.
        if (QLatin1String(how) == QLatin1String("replace")) ASSERT_TRUE(router().pop());
        // Each round must end with the sheet on top, or the next one would start from a different
        // stack.
        ASSERT_EQ(router().top()->info.key, sheet) << how;
    }
}

} // namespace

namespace {

// A link that goes back down to the shell passes through the course page
// between: that page closes without being shown again (no reload of a page
// on its way out), and the shell's tab reloads once.
TEST_F(TabActivation, ALinkGoingDownClosesThePagesBetweenWithoutShowingThem)
{
    CourseListHost shellTab;
    mount(shellTab);
    ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1")})));
    ShownCounter between;
    between.updateDependencies(router().top()->info, QString(), nullptr);
    ASSERT_TRUE(router().push(HelpRoute()));
    // The shell is already at the bottom, so navigate() goes back to it instead of opening a
    // second one, which the depth of 1 below confirms.
    ASSERT_TRUE(router().navigate(MainRouteNew()));
    // "covered" comes from the help page opening above. Then the page goes straight to "closed",
    // with no "shown after close" between.
    EXPECT_EQ(between.heard, (QStringList{"covered", "closed"}));
    // Two pages left the stack, but the tab came back into view once, so it reloads once.
    EXPECT_EQ(shellTab.reloads, 1);
    EXPECT_EQ(router().depth(), 1);
}

} // namespace
