/*
 * Checks what AppRouter promises to those around it. One group puts recorders in the observer
 * slots and reads a shared log to see that changes are told whole and in order, even when an
 * observer asks for another change while being told. The other group works on the plain fixture:
 * results handed back to the opener, pages that cannot be built, page keys, nested tabs and
 * refused pops. Tests start the router themselves, so the first page is the splash page and the
 * expected stacks are built up from it.
 */
#include "router_fixture.h"

#include "core/router/page_route_observer.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTask>

namespace {

// Fills the observer slots with recorders that write to one log. Because the log is shared, it
// shows the order between slots and not just what each of them heard.
class ObserverOrder : public RouterTest {
protected:
    void SetUp() override
    {
        RouterTest::SetUp();
        // The position in this array is the slot's number, so the names must follow the order of
        // ObserverSlot and there must be one for each of the kObserverSlotCount slots.
        const char *slotNames[] = {"requestScope", "pageRoute", "appEvents", "crashRoute", "glassTier", "haptics"};
        for (std::size_t i = 0; i < kObserverSlotCount; ++i) {
            observers.push_back(std::make_unique<RecordingObserver>(QString::fromLatin1(slotNames[i]), &log));
            // The router gets a bare pointer while the vector keeps ownership. Growing the vector
            // moves only the unique_ptrs, so pointers handed out earlier stay valid.
            router().setObserver(ObserverSlot(i), observers.back().get());
        }
    }
    void TearDown() override
    {
        // Puts the shared observer back in its slot, since RouteAware subscribers are served
        // through it and not through a recorder.
        router().setObserver(ObserverSlot::pageRoute, &pageRouteObserver());
        RouterTest::TearDown();
    }
    // Keeps the lines of one slot and cuts its name off: for "haptics", the line "haptics push
    // HelpRoute over MainRouteNew" becomes "push HelpRoute over MainRouteNew". The space in the
    // prefix keeps a slot from matching a longer name that begins the same way.
    QStringList onlySlot(const char *slot) const
    {
        QStringList out;
        for (const QString &line : log)
            if (line.startsWith(QLatin1String(slot) + QLatin1Char(' ')))
                out.append(line.mid(qsizetype(strlen(slot)) + 1));
        return out;
    }
    std::vector<std::unique_ptr<RecordingObserver>> observers;
    QStringList log;
};

} // namespace

TEST_F(ObserverOrder, EveryChangeReachesTheSixObserversInTheirOrder)
{
    ASSERT_TRUE(router().start());
    // The dash stands for no page below. One change gives six lines, which is why the loop at the
    // end of this test walks the log in steps of six.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("requestScope push SplashRoute over -"),
                       QStringLiteral("pageRoute push SplashRoute over -"),
                       QStringLiteral("appEvents push SplashRoute over -"),
                       QStringLiteral("crashRoute push SplashRoute over -"),
                       QStringLiteral("glassTier push SplashRoute over -"),
                       QStringLiteral("haptics push SplashRoute over -"),
                   }));
    log.clear();
    ASSERT_TRUE(router().replace(MainRouteNew()));
    ASSERT_TRUE(router().push(HelpRoute()));
    // A modal is told to the observers like a page, marked "(modal)", and is closed by the key
    // returned here rather than by pop().
    const quint64 sheet = router().pushModal(QStringLiteral("ZvSheet"));
    ASSERT_TRUE(router().popModal(sheet));
    ASSERT_TRUE(router().pop());
    ASSERT_TRUE(router().replaceAll({PhoneNumberRoute()}));
    // A replace is told as one change, but replaceAll is told as a remove for the page that goes
    // and then a push for the page that comes, both with nothing below.
    EXPECT_EQ(onlySlot("requestScope"), (QStringList{
                                            QStringLiteral("replace SplashRoute -> MainRouteNew"),
                                            QStringLiteral("push HelpRoute over MainRouteNew"),
                                            QStringLiteral("push ZvSheet(modal) over HelpRoute"),
                                            QStringLiteral("pop ZvSheet(modal) over HelpRoute"),
                                            QStringLiteral("pop HelpRoute over MainRouteNew"),
                                            QStringLiteral("remove MainRouteNew over -"),
                                            QStringLiteral("push PhoneNumberRoute over -"),
                                        }));
    // Each change is told to all six before the next observer hears the next change.
    for (qsizetype i = 0; i < log.size(); i += 6)
        for (qsizetype j = 1; j < 6; ++j)
            EXPECT_EQ(log.at(i + j).section(QLatin1Char(' '), 1), log.at(i).section(QLatin1Char(' '), 1));
}

// A page may close, replace or cover itself as it hears of a change (its
// page uncovered, a page pushed over it): every observer hears the first
// change whole before any hears the next, and the stack ends as the two
// changes leave it.
TEST_F(ObserverOrder, AChangeAskedForWhileAnotherIsToldWaitsForIt)
{
    // The test performs the action; once the line in "heard" comes by, the observer performs the
    // reaction. "changes" lists what each slot must then hear, in order, and "stack" the pages
    // left from the bottom up.
    struct Case {
        const char *what;
        std::function<bool()> action;
        QString heard;
        std::function<bool()> reaction;
        QStringList changes;
        QStringList stack;
    };
    // Each case starts from MainRouteNew, NewBatchDetailsRoute, HelpRoute. In the second one the
    // action takes HelpRoute away and the reaction takes the batch page too, so only MainRouteNew
    // is left.
    const Case cases[] = {
        {"uncovered, it replaces itself", [] { return router().pop(); },
         QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"), [] { return router().replace(ProfileRoute()); },
         {QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"),
          QStringLiteral("replace NewBatchDetailsRoute -> ProfileRoute")},
         {QStringLiteral("MainRouteNew"), QStringLiteral("ProfileRoute")}},
        {"uncovered, it closes", [] { return router().maybePop(); },
         QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"), [] { return router().pop(); },
         {QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"),
          QStringLiteral("pop NewBatchDetailsRoute over MainRouteNew")},
         {QStringLiteral("MainRouteNew")}},
        {"covered, it opens one more", [] { return router().push(StreakRoute()); },
         QStringLiteral("push StreakRoute over HelpRoute"), [] { return router().push(ProfileRoute()); },
         {QStringLiteral("push StreakRoute over HelpRoute"), QStringLiteral("push ProfileRoute over StreakRoute")},
         {QStringLiteral("MainRouteNew"), QStringLiteral("NewBatchDetailsRoute"), QStringLiteral("HelpRoute"),
          QStringLiteral("StreakRoute"), QStringLiteral("ProfileRoute")}},
    };
    const QStringList told = {QStringLiteral("requestScope"), QStringLiteral("pageRoute"), QStringLiteral("appEvents"),
                               QStringLiteral("crashRoute"), QStringLiteral("glassTier"), QStringLiteral("haptics")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new stack for each case, since the one before leaves different pages behind. The log
        // is emptied after the setup so that it holds just the action and its reaction.
        router().resetForTest();
        router().start();
        router().replace(MainRouteNew());
        router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1"), .courseName = QStringLiteral("n")}));
        router().push(HelpRoute());
        log.clear();
        // The page's own observer is the second one told.
        std::optional<bool> asked;
        // The reaction runs inside the telling of the first change, while four observers have not
        // heard it yet. It may run only once, hence the check that nothing has been asked so far.
        observers.at(1)->onHeard = [&](const QString &line) {
            if (!asked && line == c.heard) asked = c.reaction();
        };
        ASSERT_TRUE(c.action());
        // The callback refers to locals of this round and must not be called once they are gone.
        observers.at(1)->onHeard = nullptr;
        // The router accepts the nested request at once with true, although its telling has to
        // wait. An unset value would mean that the expected line never came and would fail here as
        // well.
        EXPECT_EQ(asked, true);
        // Two changes make twelve lines: six for the first change, then six for the second.
        // Telling the reaction at once would put its lines ahead of the last four of the first
        // change.
        QStringList expected;
        for (const QString &change : c.changes)
            for (const QString &slot : told) expected.append(slot + QLatin1Char(' ') + change);
        EXPECT_EQ(log.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(names().join(QLatin1Char(' ')).toStdString(), c.stack.join(QLatin1Char(' ')).toStdString());
    }
}

TEST_F(ObserverOrder, ClosingAPageTellsItsRouteInfo)
{
    router().start();
    router().replace(MainRouteNew());
    router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1"), .courseName = QStringLiteral("n")}));
    // The infos are copied while the pages are open, because the entries they come from leave the
    // stack before the comparison.
    const RouteInfo batch = router().top()->info;
    const RouteInfo shell = router().stack().first()->info;
    router().push(HelpRoute());
    const RouteInfo help = router().top()->info;
    RecordingObserver &scope = *observers.front();
    scope.routes.clear();

    ASSERT_TRUE(router().pop());
    // The batch page is on top by now, yet closing it by key is told as "remove" and not as "pop".
    ASSERT_TRUE(router().removeRoute(batch.key));
    ASSERT_EQ(scope.routes.size(), 2);
    EXPECT_EQ(scope.routes.at(0), help);
    EXPECT_EQ(scope.routes.at(1), batch);
    EXPECT_EQ(batch.name, QStringLiteral("NewBatchDetailsRoute"));
    EXPECT_TRUE(batch.isPageRoute);
    EXPECT_EQ(onlySlot("requestScope").mid(onlySlot("requestScope").size() - 2),
              (QStringList{QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"),
                           QStringLiteral("remove NewBatchDetailsRoute over MainRouteNew")}));
    EXPECT_EQ(router().top()->info, shell);
}

// A page that shows again may leave at once, from inside the pop that
// showed it (a search cancelled while covered goes back to its hub, or its
// next page takes its place): the observers after it are still told which
// page was below, as it was.
TEST_F(ObserverOrder, APageClosedWhileItsPopIsToldLeavesThePopIntact)
{
    // Answers one pop by closing the page just uncovered and opening another. It does so only when
    // armed, so the setup passes without a reaction.
    struct Leaving : RouteObserver {
        AppRouter *router = nullptr;
        bool armed = false;
        void didPop(const RouteInfo &, const RouteInfo *) override
        {
            // Disarms before acting: the pop it asks for is told to this observer too and would
            // otherwise set off the same reaction again.
            if (!std::exchange(armed, false)) return;
            router->pop();
            router->push(ProfileRoute());
        }
    } leaving;
    leaving.router = &router();
    router().setObserver(ObserverSlot::pageRoute, &leaving);
    router().start();
    router().replace(MainRouteNew());
    router().push(NewBatchDetailsRoute({.courseId = QStringLiteral("c1"), .courseName = QStringLiteral("n")}));
    router().push(HelpRoute());
    log.clear();
    leaving.armed = true;
    ASSERT_TRUE(router().pop());
    // The pop is told whole to every observer before the changes asked
    // while it was told.
    EXPECT_EQ(onlySlot("haptics"), (QStringList{QStringLiteral("pop HelpRoute over NewBatchDetailsRoute"),
                                                QStringLiteral("pop NewBatchDetailsRoute over MainRouteNew"),
                                                QStringLiteral("push ProfileRoute over MainRouteNew")}));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("ProfileRoute"));
}

TEST_F(RouterTest, PopHandsTheResultToThePusher)
{
    router().start();
    // The starting text tells a callback that never ran from one that ran with an empty result.
    QVariant received = QStringLiteral("unset");
    router().push(HelpRoute(), [&](const QVariant &result) { received = result; });
    ASSERT_TRUE(router().pop(42));
    EXPECT_EQ(received, 42);

    // The awaiting form resumes when the page leaves, also without a result.
    std::optional<QVariant> awaited;
    // The lambda needs a name: its captures live in the closure object, which has to exist until
    // the coroutine ends. Calling it as a temporary would leave the captures dangling after the
    // first suspension.
    auto waiter = [&]() -> QCoro::Task<> { awaited = co_await router().pushForResult(StreakRoute()); };
    QCoro::Task<> task = waiter();
    EXPECT_FALSE(awaited.has_value());
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("StreakRoute"));
    // The page leaves by being replaced, so there is no result. The waiter resumes all the same,
    // with an invalid QVariant inside a filled optional.
    router().replace(UpdatesRoute());
    test_env::wait(std::move(task));
    ASSERT_TRUE(awaited.has_value());
    EXPECT_FALSE(awaited->isValid());
}

TEST_F(RouterTest, UnbuildablePagesAreRefusedAndLeaveTheStackAsItWas)
{
    router().start();
    ScreenRegistry::instance().unregisterScreen(QStringLiteral("HelpRoute"));
    bool told = false;
    // The opener hears of the refusal through its callback, with an invalid result, so code
    // waiting for the page to close is not left waiting.
    EXPECT_FALSE(router().push(HelpRoute(), [&](const QVariant &result) { told = !result.isValid(); }));
    EXPECT_TRUE(told);
    // The first two pages need arguments that a bare path does not carry, and the third path
    // belongs to no page.
    EXPECT_FALSE(router().navigateByPath(QStringLiteral("/video-player")));
    EXPECT_FALSE(router().navigateByPath(QStringLiteral("/otp-verify")));
    EXPECT_FALSE(router().navigateByPath(QStringLiteral("/no-such-page")));
    // A tab record pushed on the root router has no top-level entry.
    EXPECT_FALSE(router().push(NestedHomeRoute()));
    EXPECT_EQ(names(), QStringList{QStringLiteral("SplashRoute")});
    // The router is still usable: a page that can be built opens.
    ScreenRegistry::instance().registerScreen(QStringLiteral("HelpRoute"), QUrl(QStringLiteral("qrc:/blank.qml")));
    EXPECT_TRUE(router().push(HelpRoute()));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("SplashRoute"), QStringLiteral("HelpRoute")}));
}

TEST_F(RouterTest, BatchPagesAreKeyedByTheirPath)
{
    router().start();
    router().replace(MainRouteNew());
    ASSERT_TRUE(router().navigateByPath(QStringLiteral("/batches/a/1")));
    ASSERT_TRUE(router().navigateByPath(QStringLiteral("/user/batches/b/2")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("MainRouteNew"), QStringLiteral("NewBatchDetailsRoute"),
                                    QStringLiteral("NewBatchDetailsRoute")}));
    // The key is made from the batch's name and id, so the "/user" form of the path gives
    // "/batches/b/2" as well, and two batch pages can lie on the stack side by side.
    EXPECT_EQ(router().top()->pageKey, QStringLiteral("/batches/b/2"));
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("courseId")), QStringLiteral("2"));

    // Navigating to a page already on the stack goes back to it.
    ASSERT_TRUE(router().navigate(NewBatchDetailsRoute({.courseId = QStringLiteral("1"), .courseName = QStringLiteral("a")})));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_EQ(router().top()->pageKey, QStringLiteral("/batches/a/1"));
    // Any other page is keyed by its name.
    ASSERT_TRUE(router().navigateByPath(QStringLiteral("/blog")));
    // The path "/blog" has just opened this page, so navigating to it again finds it by name and
    // the depth stays 3 instead of becoming 4.
    ASSERT_TRUE(router().navigate(UpdatesRoute()));
    EXPECT_EQ(router().depth(), 3);
}

TEST_F(RouterTest, NavigateOpensTheTabsOfAPageOnTheStack)
{
    router().start();
    router().replace(MainRouteNew());
    const quint64 shellKey = router().top()->info.key;
    TabsRouter *tabs = router().tabsRouter(shellKey);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->activeName(), QStringLiteral("HomeRoute"));
    router().push(HelpRoute());

    // The shell is found on the stack, so HelpRoute above it closes and the route's child only
    // switches the tab. The unchanged key shows that it is the same page and not a new one, which
    // also keeps the tabs pointer usable.
    ASSERT_TRUE(router().navigate(MainRouteNew({ShortsRoute({.initialShortId = QStringLiteral("abc")})})));
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(router().top()->info.key, shellKey);
    EXPECT_EQ(tabs->activeName(), QStringLiteral("ShortsRoute"));

    // A path into the nested tabs opens every level.
    ASSERT_TRUE(router().navigateByPath(QStringLiteral("/main/home/course/free")));
    EXPECT_EQ(tabs->activeName(), QStringLiteral("HomeRoute"));
    TabsRouter *home = tabs->childRouterByName(QStringLiteral("HomeRoute"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->activeName(), QStringLiteral("CourseNestedHomeRoute"));
    EXPECT_EQ(home->childRouterByName(QStringLiteral("CourseNestedHomeRoute"))->activeName(),
              QStringLiteral("FreeCoursesRoute"));

    // Pages pushed with children open on them; without, on the initial child.
    router().push(DownloadsRoute({DownloadedEbooksRoute()}));
    EXPECT_EQ(router().tabsRouter(router().top()->info.key)->activeName(), QStringLiteral("DownloadedEbooksRoute"));
    router().push(StandalonePracticeRoute());
    EXPECT_EQ(router().tabsRouter(router().top()->info.key)->activeName(), QStringLiteral("MyPracticeRoute"));
}

TEST_F(RouterTest, PopScopesAndFades)
{
    router().start();
    const quint64 splash = router().top()->info.key;
    EXPECT_FALSE(router().maybePop());  // nothing below the first page
    router().push(HelpRoute());
    const quint64 help = router().top()->info.key;
    router().setPopAllowed(help, false);
    QList<quint64> refused;
    // Declared after the list it fills and therefore destroyed before it, which ends the
    // connection while the list still exists.
    QObject context;
    QObject::connect(&router(), &AppRouter::popRefused, &context, [&](quint64 key) { refused.append(key); });
    EXPECT_FALSE(router().maybePop());
    // Holds a single key, because the refusal on the splash page came before the connection was
    // made.
    EXPECT_EQ(refused, QList<quint64>{help});
    EXPECT_TRUE(router().pop());  // the program itself may still close it
    EXPECT_EQ(router().top()->info.key, splash);
    EXPECT_FALSE(router().top()->fades);
    router().replace(PhoneNumberRoute());
    // The flag belongs to the stack entry: the splash entry had it off, and the page that replaced
    // it has it on.
    EXPECT_TRUE(router().top()->fades);
}
