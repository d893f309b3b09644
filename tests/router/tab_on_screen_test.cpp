#include "router_fixture.h"

#include "core/router/tab_on_screen.h"

namespace {

// A course-list tab: the all-courses list under the home tab's course section.
class CourseListHost : public ReloadAfterPageClosed {
public:
    int reloads = 0;

protected:
    void reloadAfterPageClosed() override { ++reloads; }
};

// A host with TabOnScreen only (as the my-courses tab).
class ShownCounter : public TabOnScreen {
public:
    QList<bool> shown;
    void onTabShown(bool afterPageClosed) override { shown.append(afterPageClosed); }
};

class TabActivation : public RouterTest {
protected:
    void SetUp() override
    {
        RouterTest::SetUp();
        router().start();
        router().replace(MainRouteNew());
        shell = router().top()->info;
        shellTabs = router().tabsRouter(shell.key);
        home = shellTabs->childRouterByName(QStringLiteral("HomeRoute"));
        courseLists = home->childRouterByName(QStringLiteral("CourseNestedHomeRoute"));
        home->setActiveName(QStringLiteral("CourseNestedHomeRoute"));
        courseLists->setActiveName(QStringLiteral("AllCoursesRoute"));
    }
    void mount(TabOnScreen &host, const char *routeName = "AllCoursesRoute")
    {
        host.updateDependencies(shell, QString::fromLatin1(routeName), courseLists);
    }
    void openAndClosePage()
    {
        ASSERT_TRUE(router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1")})));
        ASSERT_TRUE(router().pop());
    }
    void showTab(const char *name) { shellTabs->setActiveName(QString::fromLatin1(name)); }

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
    openAndClosePage();
    openAndClosePage();
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.reloadPending());
    showTab("HomeRoute");
    EXPECT_EQ(host.reloads, 1);
    showTab("GlobalSearchRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(TabActivation, DialogsAndTabSwitchesAloneNeverReload)
{
    CourseListHost host;
    mount(host);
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
    EXPECT_EQ(courseLists->activeName(), QStringLiteral("AllCoursesRoute"));
    EXPECT_FALSE(host.onActiveTab());
    showTab("HomeRoute");
    home->setActiveName(QStringLiteral("NestedHomeRoute"));
    EXPECT_FALSE(host.onActiveTab());
}

TEST_F(TabActivation, CoveredShellAndUnmountedHosts)
{
    CourseListHost host;
    mount(host);
    router().push(HelpRoute());
    EXPECT_TRUE(host.onActiveTab());
    EXPECT_FALSE(host.tabOnScreen());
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
    host->dispose();
    openAndClosePage();
    showTab("ProfileRoute");
    showTab("HomeRoute");
    EXPECT_EQ(host->reloads, 0);
    host.reset();
    openAndClosePage();  // a destroyed host is no longer subscribed
}
