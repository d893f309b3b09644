// The 1v1 lobby in the whole program against the sample battle server on
// loopback, with a second player on its own real connection: a private room
// joined by a friend, joining a friend's room by code (also after a visit to
// a room of one's own), the random match and leaving it, a lost connection,
// the server's unusable answers, and the code scanner fed camera frames.
// The lobby is grabbed at 400 and 1300 px, light and dark, under
// build/…/grabs/math_pvp.
#include "core/router/app_router.gr.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/battle_state.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_matchmaking_state.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_start_state.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/qr_scanner_state.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/room_create_state.h"
#include "utils/permissions/camera_permission.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/qr/qr_code.h"
#include "utils/qr/qr_decoder.h"
#include "utils/qr/qr_scanner.h"
#include "utils/logout/logout_utils.h"
#include "utils/toast/toast_controller.h"
#include "utils/socket_service/math_game_socket.h"
#include "support/math_battle_peer.h"
#include "support/socket_barrier.h"
#include "support/program_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QQuickItemGrabResult>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>

namespace pvp_lobby_road_test {

using mathgame::SocketService;

const QString ownId = QStringLiteral("u-asha");
const QString friendId = QStringLiteral("u-ravi");

// The other player: a connection of its own to the same server.
class Friend {
public:
    explicit Friend(const QUrl &url) : socket(url)
    {
        for (const QString &event : {SocketService::privateRoomCreated, SocketService::privateRoomJoined,
                                     SocketService::roomData})
            socket.on(event, [this, event](const SocketIoEvent &e) { heard.append({event, e.first()}); });
    }
    QJsonObject identity() const { return {{"user_id", friendId}, {"customer_id", 781}, {"first_name", "Ravi"}}; }
    void send(const QString &event, QJsonObject extra = {})
    {
        QJsonObject payload = identity();
        for (auto it = extra.begin(); it != extra.end(); ++it) payload.insert(it.key(), it.value());
        socket.emitEvent(event, QJsonArray{payload});
    }
    QList<QJsonValue> of(const QString &event) const
    {
        QList<QJsonValue> found;
        for (const auto &[name, payload] : heard)
            if (name == event) found << payload;
        return found;
    }

    SocketIoClient socket;
    QList<QPair<QString, QJsonValue>> heard;
};

// The machine has no camera: a stand-in whose answers the test sets.
struct StandInCamera : CameraPermission::Access {
    static inline bool present = true;
    static inline bool opens = true;
    bool hasCamera() override { return present; }
    QCoro::Task<bool> tryOpen() override { co_return opens; }
    bool openSystemSettings() override { return true; }
};

QVideoFrame frameOf(const QStringList &codes)
{
    QImage image(960, 540, QImage::Format_ARGB32);
    image.fill(QColor(0x70, 0x74, 0x78));
    {
        QPainter painter(&image);
        for (int i = 0; i < codes.size(); ++i)
            painter.drawImage(QPoint(80 + i * 480, 150), QrCode::encode(codes[i]).toImage(240, Qt::black, Qt::white));
    }
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRA8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), size_t(image.width()) * 4);
    frame.unmap();
    return frame;
}

class PvpLobbyRoad : public program_fixture::ProgramTest {
protected:
    static inline MathBattlePeer *peer = nullptr;

    static void SetUpTestSuite()
    {
        // One battle server for the process: the battle connection is made
        // once, to the address of its first use, and lives as long as the
        // program — through every repetition of the suite too.
        if (!peer) peer = new MathBattlePeer();
        qputenv("ZOLVANI_MATH_WORKOUT_SOCKET_URL", peer->url().toString().toUtf8());
        // One attempt after a loss: a server that went away is given up in a
        // second or two rather than the product's minute.
        qputenv("ZOLVANI_SOCKET_RECONNECT_ATTEMPTS", "1");
    }
    static void TearDownTestSuite()
    {
        qunsetenv("ZOLVANI_MATH_WORKOUT_SOCKET_URL");
        qunsetenv("ZOLVANI_SOCKET_RECONNECT_ATTEMPTS");
        static int runs = 0;
        if (++runs < GTEST_FLAG_GET(repeat)) return;
        delete peer;
        peer = nullptr;
    }

    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(peer->isRunning());
        StandInCamera::present = true;
        StandInCamera::opens = true;
        CameraPermission::instance().setAccess(std::make_unique<StandInCamera>());
        storeSession(ownId, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        UserDetailsData user = *UserDataHelper::getInstance().user();
        user.name = QStringLiteral("Asha Rao");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        appRouter().push(StartPVPRoute());
        ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
        start = currentPage()->findChild<StartPvpState *>(QStringLiteral("startPvpState"));
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(waitUntil([] { return SocketService::instance().socket()->isConnected(); }));
        mark = peer->reportsOf("event").size();
    }
    void TearDown() override
    {
        CameraPermission::instance().setAccess({});
        ProgramTest::TearDown();
    }

    // What the program sent since the test's start, of one event (on the
    // connection `sid`, the one open now by default).
    QList<QJsonObject> sent(const QString &event, QString sid = {}) const
    {
        if (sid.isEmpty()) sid = ownSid();
        QList<QJsonObject> found;
        const QList<QJsonObject> events = peer->reportsOf("event");
        for (int i = mark; i < events.size(); ++i)
            if (events[i].value("event").toString() == event && events[i].value("sid").toString() == sid)
                found << events[i];
        return found;
    }
    QString ownSid() const { return SocketService::instance().socket()->id(); }
    QJsonObject firstArg(const QJsonObject &report) const { return report.value("args").toArray().first().toObject(); }

    template<class State>
    State *pageState(const QString &route, const QString &name)
    {
        if (!arrive(route)) return nullptr;
        return currentPage()->findChild<State *>(name);
    }
    CreateRoomState *openRoom()
    {
        start->createRoom();
        return pageState<CreateRoomState>(QStringLiteral("CreateRoomRoute"), QStringLiteral("createRoomState"));
    }
    // A friend's room, made on the friend's connection.
    QString friendsRoom(Friend &other)
    {
        if (!waitUntil([&] { return other.socket.isConnected(); })) return {};
        other.send(SocketService::createPrivateRoom);
        if (!waitUntil([&] { return !other.of(SocketService::privateRoomCreated).isEmpty(); })) return {};
        return other.of(SocketService::privateRoomCreated).first().toObject().value("roomId").toString();
    }

    StartPvpState *start = nullptr;
    int mark = 0;
};

TEST_F(PvpLobbyRoad, APrivateRoomOpensTheBattleWhenTheFriendJoins)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    const QString code = room->roomCode();
    ASSERT_FALSE(code.isEmpty());
    ASSERT_EQ(sent(SocketService::createPrivateRoom).size(), 1);
    EXPECT_EQ(firstArg(sent(SocketService::createPrivateRoom).first()),
              (QJsonObject{{"user_id", ownId}, {"customer_id", 781}, {"first_name", "Asha Rao"}}));

    // The code on screen reads back as the room's code.
    QQuickItem *qr = find(QStringLiteral("roomQrCode"));
    ASSERT_NE(qr, nullptr);
    auto grabbed = qr->grabToImage();
    ASSERT_TRUE(grabbed);
    QImage picture;
    QObject::connect(grabbed.data(), &QQuickItemGrabResult::ready, [&] { picture = grabbed->image(); });
    ASSERT_TRUE(waitUntil([&] { return !picture.isNull(); }));
    EXPECT_EQ(QrDecoder::decode(picture), QStringList{code});

    EXPECT_TRUE(room->copyCode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
    grabThemes(QStringLiteral("math_pvp"), QStringLiteral("room_created"), {400, 1300});

    Friend other(peer->url());
    ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
    other.send(SocketService::joinPrivateRoom, {{"roomId", code}});
    ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
    EXPECT_EQ(other.of(SocketService::privateRoomJoined).size(), 1);
    EXPECT_TRUE(sent(SocketService::cancelTest).isEmpty()) << "a room left for its battle withdraws nobody";
}

TEST_F(PvpLobbyRoad, JoiningByCodeWorksAfterAVisitToOwnRoom)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    room->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));
    EXPECT_EQ(sent(SocketService::cancelTest).first().value("args").toArray(), QJsonArray())
        << "the withdrawal carries no payload";

    Friend other(peer->url());
    const QString code = friendsRoom(other);
    ASSERT_FALSE(code.isEmpty());
    // Only blanks: nothing is sent and the sheet would stay.
    EXPECT_FALSE(start->joinByCode(QStringLiteral("  \t ")));
    // Blanks before, inside and after the code are not part of it.
    const QString typed = QStringLiteral("  %1 %2  ").arg(code.left(2), code.mid(2));
    EXPECT_TRUE(start->joinByCode(typed));
    ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
    ASSERT_EQ(sent(SocketService::joinPrivateRoom).size(), 1);
    EXPECT_EQ(firstArg(sent(SocketService::joinPrivateRoom).first()).value("roomId").toString(), code);
    EXPECT_EQ(appRouter().stack().at(appRouter().depth() - 2)->info.name, "StartPVPRoute")
        << "the battle opens above the start page";
}

// The join goes out once the connection is back; a sheet the student
// opened over the start page meanwhile gives way to the battle the server
// has started.
TEST_F(PvpLobbyRoad, AJoinWhileDisconnectedGoesOutWhenTheConnectionIsBack)
{
    struct Case {
        const char *what;
        const char *sheet;
    };
    for (const Case c : {Case{"nothing over the start page", nullptr}, Case{"a sheet opened meanwhile", "showModeSheet"}}) {
        SCOPED_TRACE(c.what);
        mark = peer->reportsOf("event").size();
        Friend other(peer->url());
        const QString code = friendsRoom(other);
        ASSERT_FALSE(code.isEmpty());
        ASSERT_TRUE(peer->dropAll());
        ASSERT_TRUE(waitUntil([] { return !SocketService::instance().socket()->isConnected(); }));
        EXPECT_TRUE(start->joinByCode(code));
        EXPECT_TRUE(start->joinWaiting());
        if (c.sheet) {
            QMetaObject::invokeMethod(currentPage(), c.sheet);
            ASSERT_NE(find(QStringLiteral("pvpPlayOnline"), view->contentItem()), nullptr);
        }
        ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
        EXPECT_EQ(appRouter().top()->info.name, "PVPBattleRoute");
        EXPECT_EQ(sent(SocketService::joinPrivateRoom).size(), 1);
        ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("pvpPlayOnline")); }));
        other.send(SocketService::cancelTest);
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    }
}

TEST_F(PvpLobbyRoad, ARandomMatchOpensTheBattleASecondLater)
{
    ManualClock battleClock;
    RandomMatchmakingState::clockOverride() = &battleClock;
    const auto restore = qScopeGuard([] { RandomMatchmakingState::clockOverride() = nullptr; });
    struct Case {
        const char *what;
        bool leaveAfterMatch;
    };
    for (const Case c : {Case{"stays", false}, Case{"leaves within the second", true}}) {
        SCOPED_TRACE(c.what);
        mark = peer->reportsOf("event").size();
        start->playOnline();
        auto *search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                                         QStringLiteral("randomMatchmakingState"));
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(waitUntil([&] { return sent(SocketService::startTest).size() == 1; }));
        if (!c.leaveAfterMatch) grabThemes(QStringLiteral("math_pvp"), QStringLiteral("matchmaking"), {400, 1300});

        Friend other(peer->url());
        ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
        other.send(SocketService::startTest);
        ASSERT_TRUE(waitUntil([&] { return search->matchFound(); }));
        EXPECT_EQ(appRouter().currentRouteName(), "RandomMatchmakingRoute");
        if (c.leaveAfterMatch) {
            search->cancel();
            ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
            battleClock.advance(RandomMatchmakingState::battleDelayMs);
            test_env::awaitFrames(2);
            EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute") << "no battle after leaving";
            ASSERT_TRUE(test_env::eventsSent(*peer, *SocketService::instance().socket()));
            EXPECT_TRUE(sent(SocketService::cancelTest).isEmpty()) << "no withdrawal after the match";
        } else {
            battleClock.advance(RandomMatchmakingState::battleDelayMs - 1);
            EXPECT_EQ(appRouter().currentRouteName(), "RandomMatchmakingRoute") << "the battle came before its second";
            battleClock.advance(1);
            ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
            EXPECT_EQ(appRouter().stack().at(appRouter().depth() - 2)->info.name, "StartPVPRoute")
                << "the battle takes the search's place";
            // The battle plays on the lobby's connection: an answer reaches
            // the server, and the friend's progress reaches the board.
            auto *battle = pageState<PvpBattleState>(QStringLiteral("PVPBattleRoute"), QStringLiteral("pvpBattleState"));
            ASSERT_NE(battle, nullptr);
            ASSERT_TRUE(waitUntil([&] { return !battle->loading() && battle->questionCount() > 0; }));
            EXPECT_EQ(battle->socketObject(), SocketService::instance().socket());
            battle->pressKey(QStringLiteral("7"));
            battle->saveAndNext();
            ASSERT_TRUE(waitUntil([&] { return !sent(SocketService::syncProgress).isEmpty(); }));
            EXPECT_EQ(firstArg(sent(SocketService::syncProgress).first()).value("attempted").toInt(), 1);
            const QString roomId = other.of(SocketService::roomData).value(0).toObject().value("roomId").toString();
            ASSERT_FALSE(roomId.isEmpty());
            other.send(SocketService::syncProgress, {{"roomId", roomId}, {"userId", friendId}, {"score", 2.0},
                                                     {"attempted", 1}, {"total", battle->questionCount()},
                                                     {"isFinished", false}});
            ASSERT_TRUE(waitUntil([&] { return battle->opponentAttempted() == 1; }));
            EXPECT_EQ(battle->opponentScoreText(), "2.0");
            appRouter().pop();
            ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
        }
    }
}

TEST_F(PvpLobbyRoad, LeavingTheSearchBeforeAMatchWithdrawsOnce)
{
    ManualClock battleClock;
    RandomMatchmakingState::clockOverride() = &battleClock;
    const auto restore = qScopeGuard([] { RandomMatchmakingState::clockOverride() = nullptr; });
    start->playOnline();
    auto *search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                                     QStringLiteral("randomMatchmakingState"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::startTest).size() == 1; }));
    search->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));

    // A later search is not answered by the one left behind: the friend's
    // search has reached the server, whatever it sent back has reached the
    // program, and the battle's second has passed.
    Friend other(peer->url());
    ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
    other.send(SocketService::startTest);
    ASSERT_TRUE(test_env::eventsSent(*peer, other.socket));
    ASSERT_TRUE(test_env::eventsTaken(*peer, *SocketService::instance().socket()));
    battleClock.advance(RandomMatchmakingState::battleDelayMs);
    test_env::awaitFrames(2);
    EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute");
}

TEST_F(PvpLobbyRoad, ALostConnectionKeepsTheRoomCode)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    const QString code = room->roomCode();

    ASSERT_TRUE(peer->dropAll());
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::rejoinPrivateRoom).size() == 1; }));
    EXPECT_EQ(firstArg(sent(SocketService::rejoinPrivateRoom).first()).value("roomId").toString(), code);
    EXPECT_EQ(room->roomCode(), code);
    EXPECT_EQ(room->phase(), "created");

    // Everything sent on that connection has arrived once the withdrawal has.
    room->cancel();
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));
    EXPECT_EQ(sent(SocketService::rejoinPrivateRoom).size(), 1) << "one return, one rejoin";
    EXPECT_TRUE(sent(SocketService::createPrivateRoom).isEmpty()) << "the room is kept, not made again";
}

TEST_F(PvpLobbyRoad, ARoomOpenedWhileTheConnectionIsDownIsAskedForOnce)
{
    // The connection stays down until the room page is open.
    socketClock().hold();
    ASSERT_TRUE(peer->dropAll());
    ASSERT_TRUE(waitUntil([] { return !SocketService::instance().socket()->isConnected(); }));
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->phase(), "connecting");
    socketClock().release();
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    room->cancel();
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));
    EXPECT_EQ(sent(SocketService::createPrivateRoom).size(), 1);
}

TEST_F(PvpLobbyRoad, UnusableRoomAnswersAreShownWithAWayBack)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));

    // An empty code: the waiting QR code, and nothing to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomCreated, QJsonArray{QJsonObject{{"roomId", ""}}}));
    ASSERT_TRUE(waitUntil([&] { return room->roomCode().isEmpty(); }));
    EXPECT_EQ(room->phase(), "created");
    EXPECT_EQ(room->qrText(), "WAITING");
    EXPECT_FALSE(room->copyCode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // No text code at all: a failure, not "Connecting to server…" for ever.
    for (const QJsonObject &payload : {QJsonObject{{"roomId", 42}}, QJsonObject{}}) {
        ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomCreated, QJsonArray{payload}));
        ASSERT_TRUE(waitUntil([&] { return room->phase() == "failed"; }));
        EXPECT_NE(find(QStringLiteral("roomFailedBack")), nullptr);
    }
    room->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
}

TEST_F(PvpLobbyRoad, ARoomCodeIsShownAsTheServersTextNeverAsMarkup)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));

    // Rich text would break the code over lines and hide the tags a friend
    // must type back.
    const QString hostile = QStringLiteral("<b>AB</b><br><br>CD&amp;");
    ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomCreated, QJsonArray{QJsonObject{{"roomId", hostile}}}));
    ASSERT_TRUE(waitUntil([&] { return room->roomCode() == hostile; }));
    QQuickItem *shown = find(QStringLiteral("roomCodeText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
    EXPECT_TRUE(room->copyCode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), hostile);
    room->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
}

TEST_F(PvpLobbyRoad, TheScannerClosesOnceWithTheFirstCodeInView)
{
    grabThemes(QStringLiteral("math_pvp"), QStringLiteral("start"), {400, 1300});
    QStringList scanned;
    QObject::connect(start, &StartPvpState::scanClosed, [&](const QString &text) { scanned << text; });
    start->scanCode();
    auto *scanner = pageState<QrScannerState>(QStringLiteral("QRScannerRoute"), QStringLiteral("qrScannerState"));
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(waitUntil([&] { return scanner->view() == "scanner"; }));
    QPointer<QrScanner> reader = currentPage()->findChild<QrScanner *>(QStringLiteral("qrScanner"));
    ASSERT_NE(reader, nullptr);
    // A camera sends frames all the time: an empty view first, then the two codes.
    reader->scanFrame(frameOf({}));
    const QVideoFrame twoCodes = frameOf({QStringLiteral("LEFT_1"), QStringLiteral("RIGHT_2")});
    ASSERT_TRUE(waitUntil([&] {
        reader->scanFrame(twoCodes);
        return scanner->scanned();
    }));
    for (int i = 0; i < 3 && reader; ++i) reader->scanFrame(frameOf({QStringLiteral("LATER")}));
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    EXPECT_EQ(scanned, QStringList{"LEFT_1"});
}

// "Scan QR code" in the code sheet: the sheet gives way to the scanner (no
// sheet stays above it to take the first tap), and the code read comes back
// in the sheet's field, from where it joins the friend's room.
TEST_F(PvpLobbyRoad, AScannedCodeComesBackInTheCodeSheetAndJoins)
{
    Friend other(peer->url());
    const QString code = friendsRoom(other);
    ASSERT_FALSE(code.isEmpty());
    QQuickItem *root = view->contentItem();
    QMetaObject::invokeMethod(currentPage(), "showCodeSheet");
    ASSERT_NE(find(QStringLiteral("pvpRoomCodeField"), root), nullptr);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpScanButton"), root),
                         [] { return appRouter().currentRouteName() == QStringLiteral("QRScannerRoute"); }));
    QPointer<QrScannerState> scanner = pageState<QrScannerState>(QStringLiteral("QRScannerRoute"), QStringLiteral("qrScannerState"));
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField")); }))
        << "the sheet is not left above the scanner";
    ASSERT_TRUE(waitUntil([&] { return scanner->view() == "scanner"; }));
    QPointer<QrScanner> reader = currentPage()->findChild<QrScanner *>(QStringLiteral("qrScanner"));
    ASSERT_NE(reader, nullptr);
    const QVideoFrame friendsCode = frameOf({code});
    ASSERT_TRUE(waitUntil([&] {
        if (reader) reader->scanFrame(friendsCode);
        return scanner.isNull() || scanner->scanned();
    }));
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    QQuickItem *field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField"))); }));
    EXPECT_EQ(field->property("text").toString(), code);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpJoinButton"), root),
                         [] { return appRouter().currentRouteName() == QStringLiteral("PVPBattleRoute"); }));
    ASSERT_EQ(sent(SocketService::joinPrivateRoom).size(), 1);
    EXPECT_EQ(firstArg(sent(SocketService::joinPrivateRoom).first()).value("roomId").toString(), code);
}

// Back from the scanner without a code (no camera to hand, or a change of
// mind): the code sheet comes back with what was typed before.
TEST_F(PvpLobbyRoad, TheCodeSheetComesBackWhenTheScannerClosesWithoutACode)
{
    QQuickItem *root = view->contentItem();
    QMetaObject::invokeMethod(currentPage(), "showCodeSheet");
    QQuickItem *field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField"))); }));
    field->setProperty("text", QStringLiteral("AB1"));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpScanButton"), root),
                         [] { return appRouter().currentRouteName() == QStringLiteral("QRScannerRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("QRScannerRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField"))); }))
        << "the code sheet is back";
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("AB1"));
}

TEST_F(PvpLobbyRoad, TheScannerShowsWhyTheCameraCannotBeUsed)
{
    struct Case {
        const char *what;
        bool present, opens;
        const char *view, *title;
    };
    const Case cases[] = {
        {"no camera", false, true, "required", "Camera Permission Required"},
        {"a camera that will not open", true, false, "disabled", "Camera Access Disabled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StandInCamera::present = c.present;
        StandInCamera::opens = c.opens;
        CameraPermission::instance().setAccess(std::make_unique<StandInCamera>());
        start->scanCode();
        auto *scanner = pageState<QrScannerState>(QStringLiteral("QRScannerRoute"), QStringLiteral("qrScannerState"));
        ASSERT_NE(scanner, nullptr);
        ASSERT_TRUE(waitUntil([&] { return scanner->view() == c.view; }));
        QQuickItem *title = find(QStringLiteral("qrScannerFallbackTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), c.title);
        grabThemes(QStringLiteral("math_pvp"), QStringLiteral("scanner_%1").arg(c.view), {400, 1300});

        // Allowed in the system's settings: back in the foreground, the
        // scanner shows without a further tap.
        StandInCamera::present = true;
        StandInCamera::opens = true;
        AppLifecycle::instance().publish(AppLifecycle::State::paused);
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        ASSERT_TRUE(waitUntil([&] { return scanner->view() == "scanner"; }));
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    }
}

TEST_F(PvpLobbyRoad, AFriendsRoomIsJoinedThroughTheSheetsByKeyboard)
{
    Friend other(peer->url());
    const QString code = friendsRoom(other);
    ASSERT_FALSE(code.isEmpty());
    QQuickItem *root = view->contentItem();
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpStartButton")), [&] { return find(QStringLiteral("pvpPlayWithFriend"), root, 500); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpPlayWithFriend"), root), [&] { return find(QStringLiteral("pvpJoinByCode"), root, 500); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pvpJoinByCode"), root), [&] { return find(QStringLiteral("pvpRoomCodeField"), root, 500); }));
    QQuickItem *field = find(QStringLiteral("pvpRoomCodeField"), root);
    ASSERT_NE(field, nullptr);
    // Return on blanks keeps the sheet open.
    type(field, QStringLiteral("   "));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_NE(find(QStringLiteral("pvpRoomCodeField"), root, 300), nullptr);
    type(field, QStringLiteral(" ") + code);
    grabThemes(QStringLiteral("math_pvp"), QStringLiteral("code_sheet"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
    ASSERT_EQ(sent(SocketService::joinPrivateRoom).size(), 1);
    EXPECT_EQ(firstArg(sent(SocketService::joinPrivateRoom).first()).value("roomId").toString(), code);
}

// The server forgets a player whose connection went; a search left
// "Finding an opponent…" would wait for nobody. The page says so, and the
// next "Play online" is matched.
TEST_F(PvpLobbyRoad, ASearchWhoseConnectionDropsSaysSoAndTheNextSearchIsMatched)
{
    start->playOnline();
    auto *search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                                     QStringLiteral("randomMatchmakingState"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::startTest).size() == 1; }));
    ASSERT_TRUE(peer->dropAll());
    ASSERT_TRUE(waitUntil([&] { return search->failed(); }));
    EXPECT_FALSE(search->matchFound());
    QQuickItem *line = find(QStringLiteral("matchmakingLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("text").toString(), search->failureText());
    QQuickItem *headline = find(QStringLiteral("matchmakingSearching"));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->property("text").toString(), "Connection lost");
    QQuickItem *back = find(QStringLiteral("matchmakingCancel"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("label").toString(), "Go back");
    grabThemes(QStringLiteral("math_pvp"), QStringLiteral("matchmaking_lost"), {400, 1300});
    search->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));

    ASSERT_TRUE(waitUntil([] { return SocketService::instance().socket()->isConnected(); }));
    mark = peer->reportsOf("event").size();
    start->playOnline();
    search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                               QStringLiteral("randomMatchmakingState"));
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->failed());
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::startTest).size() == 1; }));
    Friend other(peer->url());
    ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
    other.send(SocketService::startTest);
    ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
}

// A server that cannot be reached any more: once the reconnection attempts
// are spent, a search or a room page ends as a dropped search does, with the
// reason and the way back, never waiting for ever. A search that never went
// out is withdrawn behind itself, so the connection that comes back later
// leaves nobody searching.
TEST_F(PvpLobbyRoad, AServerGoneForGoodEndsTheSearchAndTheRoomWithAWayBack)
{
    struct Case {
        const char *what;
        bool searching;       // "Play online", else "Play with a friend"
        bool roomMadeFirst;   // the room was made before the server went
        const char *text;     // where the page says why
        const char *back;
    };
    for (const Case c : {Case{"search", true, false, "matchmakingLine", "matchmakingCancel"},
                         Case{"room asked for", false, false, "roomFailureText", "roomFailedBack"},
                         Case{"room waiting for the friend", false, true, "roomFailureText", "roomFailedBack"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntil([] { return SocketService::instance().socket()->isConnected(); }));
        CreateRoomState *room = nullptr;
        if (c.roomMadeFirst) {
            room = openRoom();
            ASSERT_NE(room, nullptr);
            ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
        }
        // The attempts are spent only once the page is open.
        socketClock().hold();
        ASSERT_TRUE(peer->stopListening());
        ASSERT_TRUE(waitUntil([] { return !SocketService::instance().socket()->isConnected(); }));
        RandomMatchmakingState *search = nullptr;
        if (c.searching) {
            start->playOnline();
            search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                                       QStringLiteral("randomMatchmakingState"));
            ASSERT_NE(search, nullptr);
        } else if (!room) {
            room = openRoom();
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(room->phase(), "connecting");
        }
        socketClock().release();
        ASSERT_TRUE(waitUntil([&] { return search ? search->failed() : room->phase() == "failed"; }));
        QQuickItem *why = find(QString::fromLatin1(c.text));
        ASSERT_NE(why, nullptr);
        EXPECT_EQ(why->property("text").toString(), "The connection to the server was lost. Go back and try again.");
        if (search) {
            EXPECT_FALSE(search->matchFound());
            EXPECT_EQ(find(QStringLiteral("matchmakingSearching"))->property("text").toString(), "Connection lost");
        }
        QQuickItem *back = find(QString::fromLatin1(c.back));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->property("label").toString(), "Go back");
        if (c.searching) grabThemes(QStringLiteral("math_pvp"), QStringLiteral("matchmaking_unreachable"), {400, 1300});
        tapSettled(back);
        ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));

        ASSERT_TRUE(peer->listenAgain());
        ASSERT_TRUE(waitUntil([] { return SocketService::instance().socket()->isConnected(); }));
        if (c.searching) {
            // The start that waited and its withdrawal went out on the new connection, in that order.
            ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));
            QStringList order;
            for (const QJsonObject &report : peer->reportsOf("event").mid(mark))
                if (report.value("sid").toString() == ownSid()) order << report.value("event").toString();
            EXPECT_EQ(order, (QStringList{SocketService::startTest, SocketService::cancelTest}));
        }
        mark = peer->reportsOf("event").size();
    }
}

// A join by code asked while the server cannot be reached ends with the
// reason once the attempts are spent, and is not sent when a later
// connection opens: the student may have gone on to something else.
TEST_F(PvpLobbyRoad, AJoinWhileTheServerIsGoneForGoodIsDroppedWithTheReason)
{
    Friend other(peer->url());
    const QString code = friendsRoom(other);
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(peer->stopListening());
    ASSERT_TRUE(waitUntil([] { return !SocketService::instance().socket()->isConnected(); }));
    EXPECT_TRUE(start->joinByCode(code));
    EXPECT_TRUE(start->joinWaiting());
    ASSERT_TRUE(waitUntil([&] { return !start->joinWaiting(); }));
    ASSERT_TRUE(waitUntil([] {
        const auto &toasts = ToastController::instance().entries();
        return !toasts.isEmpty() && toasts.last().message == "The connection to the server was lost. Try again.";
    }));
    EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute");

    ASSERT_TRUE(peer->listenAgain());
    ASSERT_TRUE(waitUntil([] { return SocketService::instance().socket()->isConnected(); }));
    // What this connection carries has arrived once a room asked on it has.
    start->createRoom();
    CreateRoomState *room = pageState<CreateRoomState>(QStringLiteral("CreateRoomRoute"), QStringLiteral("createRoomState"));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    EXPECT_TRUE(sent(SocketService::joinPrivateRoom).isEmpty()) << "the dropped join went out";
    room->cancel();
}

// Sign-out closes the battle connection; the server keeps a waiting room
// through a lost connection (for its creator to rejoin), so the room is
// withdrawn first, or a friend typing its code would be put in a battle
// against nobody.
TEST_F(PvpLobbyRoad, SigningOutWithdrawsTheWaitingRoom)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    const QString code = room->roomCode();
    const QString sid = ownSid();
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(arrive(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return !peer->reportsOf("disconnect").isEmpty() && peer->reportsOf("disconnect").last().value("sid") == sid; }));
    EXPECT_EQ(sent(SocketService::cancelTest, sid).size(), 1);

    Friend other(peer->url());
    ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
    other.send(SocketService::joinPrivateRoom, {{"roomId", code}});
    // The server answers in order: once the friend's own room is made, the join has been dealt with.
    other.send(SocketService::createPrivateRoom);
    ASSERT_TRUE(waitUntil([&] { return !other.of(SocketService::privateRoomCreated).isEmpty(); }));
    EXPECT_TRUE(other.of(SocketService::privateRoomJoined).isEmpty()) << "a room whose creator signed out is not joined";
    other.send(SocketService::cancelTest);
}

// The answer to a room the student left (the friend came in as the student
// went) reaches the start page, which opens only a room it asked to join.
TEST_F(PvpLobbyRoad, ARoomAnswerAfterLeavingOwnRoomOpensNothing)
{
    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    const QString code = room->roomCode();
    room->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 1; }));

    const QJsonObject question{{"_id", "q-1"}, {"operationType", "addition"}, {"difficultyLevel", 1},
                               {"difficultyLabel", "easy"}, {"questionText", "2 + 3"}, {"questionAnswer", "5"}};
    const QJsonObject late{{"roomId", code}, {"user_1", ownId}, {"user_2", friendId}, {"duration", 60},
                           {"questions", QJsonArray{question}},
                           {"user_1_data", QJsonObject{{"user_id", ownId}, {"first_name", "Asha"}}},
                           {"user_2_data", QJsonObject{{"user_id", friendId}, {"first_name", "Ravi"}}},
                           {"customer_id", 781}, {"status", "started"}};
    int heard = 0;
    SocketIoClient *socket = SocketService::instance().socket();
    const quint64 listener = socket->on(SocketService::privateRoomJoined, [&](const SocketIoEvent &) { ++heard; });
    ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomJoined, QJsonArray{late}));
    ASSERT_TRUE(waitUntil([&] { return heard == 1; }));
    socket->off(listener);
    QCoreApplication::processEvents();
    EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute");
    EXPECT_EQ(appRouter().depth(), 2) << "no battle above the start page";
}

// A room of two other players is no battle of the student's, on each page
// that can receive one: the own room fails with a way back, the search says
// the match could not be opened, a join by code says the battle could not be,
// and so it does for a room naming the student as both players.
TEST_F(PvpLobbyRoad, ARoomThatDoesNotNameTheStudentOpensNoBattle)
{
    const QJsonObject question{{"_id", "q-1"}, {"operationType", "addition"}, {"difficultyLevel", 1},
                               {"difficultyLabel", "easy"}, {"questionText", "2 + 3"}, {"questionAnswer", "5"}};
    const auto strangers = [&](const QString &code) {
        return QJsonObject{{"roomId", code}, {"user_1", "u-anil"}, {"user_2", "u-meera"}, {"duration", 60},
                           {"questions", QJsonArray{question}},
                           {"user_1_data", QJsonObject{{"user_id", "u-anil"}, {"first_name", "Anil"}}},
                           {"user_2_data", QJsonObject{{"user_id", "u-meera"}, {"first_name", "Meera"}}},
                           {"customer_id", 781}, {"status", "started"}};
    };

    CreateRoomState *room = openRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "created"; }));
    ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomJoined, QJsonArray{strangers(room->roomCode())}));
    ASSERT_TRUE(waitUntil([&] { return room->phase() == "failed"; }));
    EXPECT_EQ(room->failureText(), "The battle could not be opened. Go back and try again.");
    EXPECT_EQ(appRouter().currentRouteName(), "CreateRoomRoute");
    room->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));

    start->playOnline();
    auto *search = pageState<RandomMatchmakingState>(QStringLiteral("RandomMatchmakingRoute"),
                                                     QStringLiteral("randomMatchmakingState"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::startTest).size() == 1; }));
    ASSERT_TRUE(peer->emitToAll(SocketService::roomData, QJsonArray{strangers(QStringLiteral("R-1"))}));
    ASSERT_TRUE(waitUntil([&] { return search->failed(); }));
    EXPECT_EQ(search->failureText(), "This match could not be opened. Go back and try again.");
    EXPECT_EQ(appRouter().currentRouteName(), "RandomMatchmakingRoute");
    search->cancel();
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));

    // By code: a room of two strangers, and one naming the student as both
    // players, who then has no opponent to play.
    QJsonObject twice = strangers(QStringLiteral("ZZ98"));
    for (const char *side : {"user_1", "user_2"}) twice.insert(QLatin1String(side), ownId);
    twice.insert("user_1_data", QJsonObject{{"user_id", ownId}, {"first_name", "Asha"}});
    twice.insert("user_2_data", QJsonObject{{"user_id", ownId}, {"first_name", "Asha"}});
    qsizetype joins = 0;
    for (const QJsonObject &refused : {strangers(QStringLiteral("ZZ99")), twice}) {
        const QString code = refused.value("roomId").toString();
        ToastController::instance().reset();
        EXPECT_TRUE(start->joinByCode(code));
        ASSERT_TRUE(waitUntil([&] { return sent(SocketService::joinPrivateRoom).size() == joins + 1; })) << qPrintable(code);
        ++joins;
        ASSERT_TRUE(peer->emitToAll(SocketService::privateRoomJoined, QJsonArray{refused}));
        ASSERT_TRUE(waitUntil([] {
            for (const auto &toast : ToastController::instance().entries())
                if (toast.message == "The battle could not be opened. Go back and try again.") return true;
            return false;
        })) << qPrintable(code);
        EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute") << qPrintable(code);
        EXPECT_EQ(appRouter().depth(), 2) << "no battle above the start page: " << qPrintable(code);
    }
    ToastController::instance().reset();
}

// Enter held in the code field, or a second press as the sheet slides away,
// asks the server once.
TEST_F(PvpLobbyRoad, EnterHeldInTheCodeSheetJoinsOnce)
{
    Friend other(peer->url());
    const QString code = friendsRoom(other);
    ASSERT_FALSE(code.isEmpty());
    QQuickItem *root = view->contentItem();
    QMetaObject::invokeMethod(currentPage(), "showCodeSheet");
    QQuickItem *field = find(QStringLiteral("pvpRoomCodeField"), root);
    ASSERT_NE(field, nullptr);
    type(field, code);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(view.get(), &press);
    for (int i = 0; i < 4; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QCoreApplication::sendEvent(view.get(), &repeat);
    }
    ASSERT_TRUE(waitForRoute(QStringLiteral("PVPBattleRoute")));
    // Whatever was sent before it has arrived once a later event has.
    SocketService::instance().socket()->emitEvent(QStringLiteral("test-marker"));
    ASSERT_TRUE(waitUntil([&] { return sent(QStringLiteral("test-marker")).size() == 1; }));
    EXPECT_EQ(sent(SocketService::joinPrivateRoom).size(), 1);
}

// Escape closes whatever is in front, a sheet or a lobby page, however it
// was opened: each page takes the keyboard when it shows, and the start
// page takes it back from a sheet closed without a choice, so the next
// Escape works at once. A search or a room is withdrawn as it goes.
TEST_F(PvpLobbyRoad, EscapeLeavesEverySheetAndLobbyPage)
{
    QQuickItem *root = view->contentItem();
    auto escape = [&] { QTest::keyClick(view.get(), Qt::Key_Escape); };
    auto keyboardInPage = [&] {
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item == currentPage()) return true;
        return false;
    };

    struct Sheet {
        const char *opener, *shown;
    };
    for (const Sheet sheet : {Sheet{"showModeSheet", "pvpPlayOnline"}, Sheet{"showFriendSheet", "pvpCreateRoom"},
                              Sheet{"showCodeSheet", "pvpRoomCodeField"}}) {
        SCOPED_TRACE(sheet.shown);
        QMetaObject::invokeMethod(currentPage(), sheet.opener);
        ASSERT_NE(find(QString::fromLatin1(sheet.shown), root), nullptr);
        escape();
        ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(root, QString::fromLatin1(sheet.shown)); }));
        EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute");
        ASSERT_TRUE(waitUntil(keyboardInPage));
    }

    struct Page {
        const char *route;
        std::function<void()> open;
    };
    const Page pages[] = {
        {"RandomMatchmakingRoute", [&] { start->playOnline(); }},
        {"CreateRoomRoute", [&] { start->createRoom(); }},
        {"QRScannerRoute", [&] { start->scanCode(); }},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.route);
        page.open();
        ASSERT_TRUE(arrive(QString::fromLatin1(page.route)));
        ASSERT_TRUE(waitUntil(keyboardInPage));
        escape();
        ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    }
    EXPECT_EQ(sent(SocketService::cancelTest).size(), 2) << "the search and the room withdrawn";

    // Back from the scanner, the code sheet it was opened from is back: one
    // Escape closes it.
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField")); }));
    escape();
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(root, QStringLiteral("pvpRoomCodeField")); }));

    // And the start page itself.
    ASSERT_TRUE(waitUntil(keyboardInPage));
    escape();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// Play online and Cancel twice in quick succession, each next step taken
// while the page before is still sliding: both searches are withdrawn, and
// a player who asks for a match afterwards is not paired with a page that
// has gone.
TEST_F(PvpLobbyRoad, TwoQuickSearchesAndCancelsLeaveNothingBehind)
{
    for (int round = 0; round < 2; ++round) {
        start->playOnline();
        ASSERT_TRUE(waitForRoute(QStringLiteral("RandomMatchmakingRoute")));
        auto *search = currentPage()->findChild<RandomMatchmakingState *>(QStringLiteral("randomMatchmakingState"));
        ASSERT_NE(search, nullptr);
        search->cancel();
        ASSERT_TRUE(waitForRoute(QStringLiteral("StartPVPRoute")));
    }
    ASSERT_TRUE(arrive(QStringLiteral("StartPVPRoute")));
    ASSERT_TRUE(waitUntil([&] { return sent(SocketService::cancelTest).size() == 2; }));
    EXPECT_EQ(sent(SocketService::startTest).size(), 2);

    Friend other(peer->url());
    ASSERT_TRUE(waitUntil([&] { return other.socket.isConnected(); }));
    other.send(SocketService::startTest);
    // The server answers in order: the friend's room is made after its search was dealt with.
    other.send(SocketService::createPrivateRoom);
    ASSERT_TRUE(waitUntil([&] { return !other.of(SocketService::privateRoomCreated).isEmpty(); }));
    EXPECT_TRUE(other.of(SocketService::roomData).isEmpty());
    EXPECT_EQ(appRouter().currentRouteName(), "StartPVPRoute");
    other.send(SocketService::cancelTest);
}

} // namespace pvp_lobby_road_test
