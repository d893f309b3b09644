// The challenge hub and its matchmaking in the whole program, on a real
// Socket.IO peer: a match found leads to the quiz and closes the socket, the
// hub opens a new one when it shows again and closes it when it goes; a
// cancel keeps the socket; a double tap on Start makes one attempt; the
// back action cancels the search but not the versus scene. The pages are
// grabbed light and dark at 400 and 1300 px under build/…/grabs/challenge.
#include "core/router/app_router.gr.h"
#include "core/router/navigation_host.h"
#include "core/socket/socketio_client.h"
#include "screens/challenge_screen/candidate_match_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"
#include "screens/challenge_screen/challenge_route_actions.h"
#include "screens/challenge_screen/quiz_challenge_state.h"
#include "screens/challenge_screen/start_challenge_state.h"
#include "screens/challenge_screen/match_analysis_state.h"
#include "screens/challenge_screen/match_history_state.h"
#include "support/program_fixture.h"
#include "support/grabs.h"
#include "support/socketio_peer.h"
#include "support/test_paths.h"
#include "utils/logout/logout_utils.h"
#include "utils/toast/toast_controller.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>

namespace challenge_match_road_test {

const QString homePath = QStringLiteral("/challenge/api/room-test-leaderboard/challenge-screen-home-data/64f1c2a9e3b7d81f2a6c9e01/781");

using Phase = CandidateMatchState::Phase;

class ChallengeMatchRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        socketUrl.emplace("ZOLVANI_CHALLENGE_SOCKET_URL", peer.url().toString().toUtf8());
        Settings::reload();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        socketUrl.reset();
        Settings::reload();
    }
    // `connects`: the hub's socket reaches the service before the test goes on.
    void openHub(bool connects = true)
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        // As the home's "Challenger Drills" shortcut opens it.
        ASSERT_TRUE(HomeQuickTilesState::available(HomeQuickShortcut::challengerDrills));
        ASSERT_TRUE(HomeQuickTilesState::openDestination(HomeQuickShortcut::challengerDrills));
        ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
        hub = currentPage()->findChild<StartChallengeState *>(QStringLiteral("startChallengeState"));
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(waitUntil([&] { return hub->socket() && (!connects || hub->socket()->isConnected()) && hub->loaded(); }));
    }
    CandidateMatchState *matchmaking()
    {
        if (!arrive(QStringLiteral("CandidateMatchRoute"))) return nullptr;
        return currentPage()->findChild<CandidateMatchState *>(QStringLiteral("candidateMatchState"));
    }
    // The window shows the page the router has on top. Compared, not read:
    // a page shown after it went would be gone.
    bool showsTopPage() const
    {
        const auto *controller = view->rootObject()->findChild<NavigationHostController *>();
        return controller && appRouter().top() && currentPage() == controller->pageFor(appRouter().top()->info.key);
    }
    static int pagesNamed(const QString &name)
    {
        int count = 0;
        for (const AppRouter::Entry *entry : appRouter().stack()) count += entry->info.name == name;
        return count;
    }
    // The versus scene gives way to the quiz on its own: each grab is taken
    // at once, and none once the page has gone.
    void grabWhileOpen(QPointer<QObject> page, const QString &name)
    {
        const QSize size = view->size();
        for (const int width : {400, 1300}) {
            for (const bool dark : {false, true}) {
                if (!page) break;
                ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
                view->resize(width, 860);
                int frames = 0;
                const auto counter = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { ++frames; });
                waitUntil([&] {
                    view->update();
                    return !page || frames >= 2;
                }, 2000);
                QObject::disconnect(counter);
                if (!page) break;
                const QImage image = view->grabWindow();
                if (page)
                    test_grabs::save(image, QStringLiteral("challenge"),
                                     QStringLiteral("%1_%2_%3").arg(name).arg(width).arg(dark ? "dark" : "light"));
            }
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        view->resize(size);
    }
    QJsonObject sampleRoom() const
    {
        return QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/challenge/room-sample-1.json"))).object();
    }
    SocketIoPeer peer;
    std::optional<test_env::ScopedEnv> socketUrl;
    StartChallengeState *hub = nullptr;
};

TEST_F(ChallengeMatchRoad, AMatchFoundOpensTheQuizClosesTheSocketAndTheHubOpensANewOne)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    EXPECT_EQ(hub->heroSubtitle(), "Rank #6 · 812340 pts");
    EXPECT_EQ(hub->nextRankText(), "4120 pts to go");
    grabThemes(QStringLiteral("challenge"), QStringLiteral("10_hub"), {400, 1300});

    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    // The test moves the versus countdown on, once its page has been grabbed.
    ManualClock clock;
    match->setClock(&clock);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));
    const QJsonArray args = peer.events(QStringLiteral("challenge-start-test")).first().value("args").toArray();
    EXPECT_EQ(args.first().toObject(),
              (QJsonObject{{"user_id", "64f1c2a9e3b7d81f2a6c9e01"}, {"first_name", "Asha"}, {"profile_pic", ""}, {"customer_id", 781}}));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("11_searching"), {400, 1300});

    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {sampleRoom()}));
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() == 1; }));
    for (int i = 0; i < 400 && match->phase() != Phase::Versus; ++i) clock.advance(CandidateMatchState::kTickMs);
    ASSERT_EQ(match->phase(), Phase::Versus);
    // A second room on the same socket is not looked at.
    QJsonObject other = sampleRoom();
    other.insert("roomId", "room-other");
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {other}));
    ASSERT_NE(find(QStringLiteral("VsScreen")), nullptr);
    // Once paired the back action only says why the page stays.
    appRouter().maybePop();
    EXPECT_EQ(appRouter().currentRouteName(), "CandidateMatchRoute");
    ASSERT_TRUE(waitUntil([&] {
        const auto &toasts = ToastController::instance().entries();
        return !toasts.isEmpty() && toasts.last().message == "The challenge is starting — you can't leave now.";
    }));
    for (int i = 0; i < 400 && match->countdownValue() < 0.25; ++i) clock.advance(CandidateMatchState::kTickMs);
    ASSERT_GT(match->countdownValue(), 0);
    grabWhileOpen(match, QStringLiteral("12_versus"));
    for (int i = 0; i < 400 && match->phase() != Phase::Leaving; ++i) clock.advance(CandidateMatchState::kTickMs);

    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    auto *quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->room().value<std::shared_ptr<const ChallengeRoomModel>>()->roomId, "room-sample-1");
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 1; }))
        << "the socket closes as the quiz opens";
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 0);

    // Back at the hub a new connection waits for the next start.
    challenge_routes::popToStart();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.connectCount() == 2 && hub->socket() && hub->socket()->isConnected(); }));

    // The hub going away closes it.
    appRouter().pop();
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 2; }));
}

TEST_F(ChallengeMatchRoad, ADoubleTapOpensOneSearchAndACancelKeepsTheSocketForTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    QQuickItem *start = find(QStringLiteral("startChallengeButton"));
    ASSERT_NE(start, nullptr);
    // Two taps in a row, the second while the first one's page is opening.
    click(start);
    hub->startChallenge();
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    hub->startChallenge();
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 1);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() >= 1; }));
    EXPECT_EQ(peer.events(QStringLiteral("challenge-start-test")).size(), 1);

    tapSettled(find(QStringLiteral("candidateMatchCancel")));
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
    // The connection keeps the order: a second start would be in before the cancel.
    EXPECT_EQ(peer.events(QStringLiteral("challenge-start-test")).size(), 1);
    EXPECT_TRUE(peer.reportsOf(QStringLiteral("disconnect")).isEmpty());
    EXPECT_EQ(peer.connectCount(), 1);

    // The next start goes over the same connection; the back action cancels it.
    tapSettled(find(QStringLiteral("startChallengeButton")));
    match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 2; }));
    const auto starts = peer.events(QStringLiteral("challenge-start-test"));
    EXPECT_EQ(starts.at(0).value("sid"), starts.at(1).value("sid"));
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 2; }));
    EXPECT_EQ(peer.connectCount(), 1);

    // Back from the leaderboard the figures load once more.
    const int loads = service.requestsTo(homePath).size();
    tapSettled(find(QStringLiteral("startChallengeLeaderboardTile")));
    ASSERT_TRUE(arrive(QStringLiteral("ChallengeLeaderboardRoute")));
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(homePath).size() == loads + 1 && !hub->loading(); }));
}

TEST_F(ChallengeMatchRoad, TheKeyboardStartsTheSearchAndEscapeCancelsIt)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    QQuickItem *start = find(QStringLiteral("startChallengeButton"));
    ASSERT_NE(start, nullptr);
    start->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(start->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));

    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
}

// Opened by a tap, the hub and the search take the keyboard as they show:
// Escape leaves each at once, without a Tab first.
TEST_F(ChallengeMatchRoad, PagesOpenedByATapTakeTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    hub->startChallenge();
    ASSERT_NE(matchmaking(), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// The room is in: from then on neither the back action nor Cancel undoes
// the pairing, not even before the versus scene shows, and one quiz follows.
TEST_F(ChallengeMatchRoad, NoCancelOnceTheRoomIsIn)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    hub->toggleSfx();
    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ManualClock clock;
    match->setClock(&clock);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {sampleRoom()}));
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() == 1; }));

    appRouter().maybePop();
    match->cancel(); // the Cancel button and the header's back
    QCoreApplication::processEvents();
    EXPECT_EQ(match->phase(), Phase::Searching);
    EXPECT_EQ(appRouter().currentRouteName(), "CandidateMatchRoute");
    ASSERT_TRUE(waitUntil([&] {
        const auto &toasts = ToastController::instance().entries();
        return !toasts.isEmpty() && toasts.last().message == "The challenge is starting — you can't leave now.";
    }));

    for (int i = 0; i < 400 && match->phase() != Phase::Leaving; ++i) clock.advance(CandidateMatchState::kTickMs);
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    EXPECT_EQ(pagesNamed(QStringLiteral("QuizChallengeRoute")), 1);
    EXPECT_TRUE(peer.events(QStringLiteral("challenge-cancel-test")).isEmpty());
}

// A notification or a link may open a page over the matchmaking page while
// the student is paired: the quiz still follows when the student comes back,
// and a search the student cancelled still ends at the hub.
TEST_F(ChallengeMatchRoad, APageOpenedOverThePairingDoesNotStrandIt)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    hub->toggleSfx(); // the move to the quiz then waits on no clip
    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ManualClock clock;
    match->setClock(&clock);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));

    ASSERT_TRUE(appRouter().push(ChallengeLeaderboardRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("ChallengeLeaderboardRoute")));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {sampleRoom()}));
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() == 1; }));
    for (int i = 0; i < 400 && match->phase() != Phase::Leaving; ++i) clock.advance(CandidateMatchState::kTickMs);
    ASSERT_EQ(match->phase(), Phase::Leaving);
    EXPECT_EQ(appRouter().currentRouteName(), "ChallengeLeaderboardRoute");
    EXPECT_EQ(pagesNamed(QStringLiteral("QuizChallengeRoute")), 0);

    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    ASSERT_TRUE(showsTopPage());
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 0);
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 1; }));

    // Cancelled under a covering page: back on it, the page goes on to the hub.
    challenge_routes::popToStart();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return hub->socket() && hub->socket()->isConnected(); }));
    tapSettled(find(QStringLiteral("startChallengeButton")));
    match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(appRouter().push(ChallengeLeaderboardRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("ChallengeLeaderboardRoute")));
    match->cancel();
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
    QCoreApplication::processEvents();
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    EXPECT_TRUE(showsTopPage());
}

// The search page taken away other than by its Cancel: the service hears the
// student has gone, and after a sign-out no quiz opens from a late room.
TEST_F(ChallengeMatchRoad, ASearchTakenAwayLeavesThePairing)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    tapSettled(find(QStringLiteral("startChallengeButton")));
    ASSERT_NE(matchmaking(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));
    // A link back to the hub drops the pages above it.
    ASSERT_TRUE(appRouter().navigate(StartChallengeRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
    EXPECT_EQ(peer.connectCount(), 1);

    tapSettled(find(QStringLiteral("startChallengeButton")));
    ASSERT_NE(matchmaking(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 2; }));
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(arrive(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 1; }));
    // Closed, the socket can bring no room to pair the next student with.
    EXPECT_EQ(peer.connectCount(), 1);
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 0);
}

// The service forgets a student whose connection went, and the start went
// out on that connection: the search ends with the hub's error, and the
// next Start asks again on a live connection. A connection the service
// ended while the hub waited is opened again by the Start.
TEST_F(ChallengeMatchRoad, ALostConnectionEndsTheSearchAndTheNextStartGoesOut)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    const QString startEvent = QStringLiteral("challenge-start-test");
    struct Case {
        const char *what;
        bool (SocketIoPeer::*lose)(const QString &);
    };
    for (const Case c : {Case{"dropped", &SocketIoPeer::dropAll}, Case{"ended by the service", &SocketIoPeer::kickAll}}) {
        SCOPED_TRACE(c.what);
        const int starts = peer.events(startEvent).size();
        tapSettled(find(QStringLiteral("startChallengeButton")));
        CandidateMatchState *match = matchmaking();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(waitUntil([&] { return peer.events(startEvent).size() == starts + 1; }));
        passToastTime();
        ASSERT_TRUE(ToastController::instance().entries().isEmpty());
        ASSERT_TRUE((peer.*c.lose)(QStringLiteral("/")));
        ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
        ASSERT_TRUE(waitUntil([&] {
            const auto &toasts = ToastController::instance().entries();
            return !toasts.isEmpty() && toasts.last().message == "Something went wrong try again later";
        }));
        EXPECT_TRUE(peer.events(QStringLiteral("challenge-cancel-test")).isEmpty()) << "nothing to withdraw";
        ASSERT_TRUE(waitUntil([&] { return hub->socket() && hub->socket()->isConnected(); }));
    }

    // The service ends the connection while the hub waits for a tap.
    ASSERT_TRUE(peer.kickAll());
    ASSERT_TRUE(waitUntil([&] { return !hub->socket()->isConnected(); }));
    const int starts = peer.events(startEvent).size();
    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(startEvent).size() == starts + 1; }));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {sampleRoom()}));
    // The pairing holds: the versus scene passes and the quiz follows.
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
}

// A service that cannot be reached: once the reconnection attempts are
// spent the search ends as a dropped one does, back at the hub with its
// error, and the start that never went out does not follow the student to
// the service when it is back: the next Start is the one start it hears.
TEST_F(ChallengeMatchRoad, AServiceThatCannotBeReachedEndsTheSearchWithTheHubsError)
{
    int port = 0;
    {
        SocketIoPeer gone;
        port = gone.port();
    }
    socketUrl.emplace("ZOLVANI_CHALLENGE_SOCKET_URL", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    // One attempt after a failure: given up in a second or two rather than the product's minute.
    test_env::ScopedEnv attempts("ZOLVANI_SOCKET_RECONNECT_ATTEMPTS", "1");
    Settings::reload();
    ASSERT_NO_FATAL_FAILURE(openHub(false));

    // The search may end before a wait for its page would see it: the pages shown are noted as they come.
    QStringList shown;
    const auto noting = QObject::connect(&appRouter(), &AppRouter::stackChanged, view.get(),
                                         [&] { shown << appRouter().currentRouteName(); });
    tapSettled(find(QStringLiteral("startChallengeButton")));
    ASSERT_TRUE(waitUntil([&] { return shown.contains("CandidateMatchRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    QObject::disconnect(noting);
    ASSERT_TRUE(waitUntil([&] {
        const auto &toasts = ToastController::instance().entries();
        return !toasts.isEmpty() && toasts.last().message == "Something went wrong try again later";
    }));

    SocketIoPeer::Options options;
    options.port = port;
    SocketIoPeer back(options);
    ASSERT_TRUE(back.isRunning());
    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !back.events(QStringLiteral("challenge-start-test")).isEmpty(); }));
    ASSERT_TRUE(back.emitToAll(QStringLiteral("challenge-room-created"), {sampleRoom()}));
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    EXPECT_EQ(back.events(QStringLiteral("challenge-start-test")).size(), 1);
}

// A room that names a stranger in the student's place ("STRANGER vs RAVI")
// is not the student's match: no versus scene, no quiz, no answers sent;
// the search ends at the hub with its error and the service hears the cancel.
TEST_F(ChallengeMatchRoad, ARoomOfAStrangerEndsTheSearchWithTheHubsError)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    tapSettled(find(QStringLiteral("startChallengeButton")));
    CandidateMatchState *match = matchmaking();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-start-test")).size() == 1; }));
    QJsonObject stranger = sampleRoom();
    stranger.insert("user_1_data", QJsonObject{{"user_id", "64f1c2a9e3b7d81f2a6c9eff"}, {"first_name", "Stranger"},
                                               {"profile_pic", ""}, {"customer_id", 781}});
    QStringList shown;
    const auto noting = QObject::connect(&appRouter(), &AppRouter::stackChanged, view.get(),
                                         [&] { shown << appRouter().currentRouteName(); });
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {stranger}));
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    QObject::disconnect(noting);
    ASSERT_TRUE(waitUntil([&] {
        const auto &toasts = ToastController::instance().entries();
        return !toasts.isEmpty() && toasts.last().message == "Something went wrong try again later";
    }));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }));
    EXPECT_FALSE(shown.contains("QuizChallengeRoute")) << qPrintable(shown.join(' '));
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 0);
}

// Start and Cancel twice in quick succession, each step taken as soon as
// the page before is on top: the service hears two starts and two cancels,
// and nothing is left listening for a room.
TEST_F(ChallengeMatchRoad, TwoQuickStartsAndCancelsLeaveNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(waitUntil([&] {
            hub->startChallenge();
            return appRouter().currentRouteName() == "CandidateMatchRoute";
        }));
        auto *match = currentPage()->findChild<CandidateMatchState *>(QStringLiteral("candidateMatchState"));
        ASSERT_NE(match, nullptr);
        match->cancel();
        ASSERT_TRUE(waitForRoute(QStringLiteral("StartChallengeRoute")));
    }
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 2; }));
    EXPECT_EQ(peer.events(QStringLiteral("challenge-start-test")).size(), 2);
    EXPECT_EQ(pagesNamed(QStringLiteral("CandidateMatchRoute")), 0);
    EXPECT_FALSE(hub->socket()->hasListeners(QStringLiteral("challenge-room-created")))
        << "no page is left to take a room";
}

// The sample matchmaking scripts/run starts, paired as the student sees it.
class SampleMatchmaking {
public:
    SampleMatchmaking()
    {
        process.setProgram(QStringLiteral("/usr/bin/python3"));
        process.setArguments({test_paths::source("/tests/support/sample_challenge_room.py"), QStringLiteral("--pair-after"),
                              QStringLiteral("0.3")});
        process.start();
        if (!process.waitForStarted(10000)) return;
        process.waitForReadyRead(15000);
        while (!process.canReadLine() && process.waitForReadyRead(15000)) {
        }
        address = QString::fromUtf8(process.readLine()).trimmed();
    }
    ~SampleMatchmaking()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    // Every line the sample printed after its address.
    QList<QJsonObject> seen()
    {
        while (process.canReadLine()) lines << QJsonDocument::fromJson(process.readLine()).object();
        return lines;
    }
    QProcess process;
    QString address;
    QList<QJsonObject> lines;
};

struct Student {
    QString userId;
    QString firstName;
};

class ChallengeSampleRoad : public program_fixture::ProgramTest, public testing::WithParamInterface<Student> {
protected:
    SampleMatchmaking sample;
};

// The sample's own student, and one who signed up: both play and read a report of their own.
INSTANTIATE_TEST_SUITE_P(Students, ChallengeSampleRoad,
                         testing::Values(Student{QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha")},
                                         Student{QStringLiteral("64f1c2a9e3b7d81f2a6c9e02"), QStringLiteral("Meera")}),
                         [](const testing::TestParamInfo<Student> &info) { return info.param.firstName.toStdString(); });

TEST_P(ChallengeSampleRoad, FromTheHubThroughThePairingTheQuizAndTheReportToThePastChallenges)
{
    ASSERT_FALSE(sample.address.isEmpty()) << "the sample matchmaking did not start";
    test_env::ScopedEnv socketUrl("ZOLVANI_CHALLENGE_SOCKET_URL", sample.address.toUtf8());
    Settings::reload();
    storeSession(GetParam().userId, GetParam().firstName, QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(StartChallengeRoute());
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    auto *hub = currentPage()->findChild<StartChallengeState *>(QStringLiteral("startChallengeState"));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hub->socket() && hub->socket()->isConnected(); }));

    tapSettled(find(QStringLiteral("startChallengeButton")));
    ASSERT_TRUE(arrive(QStringLiteral("CandidateMatchRoute")));
    ASSERT_TRUE(waitUntil([&] {
        const auto seen = sample.seen();
        return std::any_of(seen.begin(), seen.end(), [](const QJsonObject &line) { return line.value("type") == "paired"; });
    }));
    ASSERT_TRUE(arrive(QStringLiteral("QuizChallengeRoute")));
    auto *quiz = currentPage()->findChild<QuizChallengeState *>(QStringLiteral("quizChallengeState"));
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == QuizChallengeState::Phase::Answering; }));
    quiz->chooseOption(1);
    quiz->finishEarly();
    ASSERT_TRUE(waitUntil([&] { return quiz->phase() == QuizChallengeState::Phase::Saved; }));

    tapSettled(find(QStringLiteral("quizChallengeViewAnalysis"), view->contentItem()));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    auto *report = currentPage()->findChild<MatchAnalysisState *>(QStringLiteral("matchAnalysisState"));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !report->loading(); }));
    EXPECT_EQ(report->view(), "result") << report->messageTitle().toStdString();
    EXPECT_EQ(report->opponentName(), "Ravi");
    EXPECT_FALSE(report->topicSections().isEmpty()) << "the student's strengths load with the report";

    // Back at the hub the past challenges list the match just played.
    const QString hubPath = QStringLiteral("/challenge/api/room-test-leaderboard/challenge-screen-home-data/%1/781").arg(GetParam().userId);
    const int homeLoads = service.requestsTo(hubPath).size();
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("StartChallengeRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(hubPath).size() == homeLoads + 1; }))
        << "a match played reloads the hub's figures";
    tapSettled(find(QStringLiteral("startChallengeHistoryTile")));
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    auto *history = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "list" && !history->cards().isEmpty(); }));
    EXPECT_TRUE(history->cards().first().toMap().value("spoken").toString().contains("against Ravi"));
}

} // namespace challenge_match_road_test
