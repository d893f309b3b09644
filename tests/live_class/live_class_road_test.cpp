// A live class opened before its teacher starts, in the whole program
// against the sample service: its playlist answers without a segment, and
// the class player waits for the air, saying so, instead of failing; it
// plays by itself once the first segments come. A live playlist that itself
// fails (missing, not a playlist, a host that drops the line) still says it
// cannot play, with a retry; leaving a class that waits stops the asking.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"
#include "utils/playback/playback_state.h"
#include "utils/video/desktop_video_controller.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"
#include "support/fake_service/sample_world.h"
#include "utils/theme/theme_settings.h"
#include "utils/logout/logout_utils.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <memory>

namespace live_class_road_test {

// How a live class's playlist answers.
enum class Answer { offAir, onAir, missing, notAPlaylist };

class LiveClassRoad : public program_fixture::ProgramTest {
protected:
    LiveClassRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
    void SetUp() override
    {
        ProgramTest::SetUp();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        DesktopVideoController::setDefaultClock(&clock);
    }
    void TearDown() override
    {
        // The players made on this clock are gone before it.
        if (appRouter().currentRouteName() == "VideoPlayerRoute") appRouter().pop();
        EXPECT_TRUE(waitUntil([&] { return made.isNull(); }, 30000));
        DesktopVideoController::setDefaultClock(nullptr);
        ProgramTest::TearDown();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }

    // The live stream below /cdn/<name>/, answering as `answer` says: its
    // playlist, then the sample's live segments once it is on the air.
    QString serveLive(const QString &name, std::shared_ptr<std::atomic<Answer>> answer)
    {
        const QString segments = worldOptions.mediaFolder + QStringLiteral("/live/");
        QFile count(segments + QStringLiteral("segments"));
        const int segmentCount = count.open(QIODevice::ReadOnly) ? count.readAll().trimmed().toInt() : 0;
        auto airedAt = std::make_shared<std::atomic<qint64>>(0);
        const QString folder = QStringLiteral("/cdn/%1/").arg(name);
        service.on("GET", folder + QStringLiteral("*"), [=](const fake_api::RecordedRequest &request) {
            const QString file = request.path.mid(folder.size());
            if (file == QLatin1String("index.m3u8")) {
                switch (answer->load()) {
                case Answer::offAir:
                    return fake_api::Reply::text("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n",
                                                 "application/vnd.apple.mpegurl");
                case Answer::missing: return fake_api::Reply::text("Not found", "text/plain", 404);
                case Answer::notAPlaylist:
                    return fake_api::Reply::text("<!doctype html><html><body>Class starts soon</body></html>", "text/html");
                case Answer::onAir: break;
                }
                qint64 since = airedAt->load();
                if (since == 0) {
                    since = QDateTime::currentMSecsSinceEpoch();
                    airedAt->store(since);
                }
                return fake_api::Reply::text(
                    fake_api::SampleWorld::livePlaylist((QDateTime::currentMSecsSinceEpoch() - since) / 1000, segmentCount),
                    "application/vnd.apple.mpegurl");
            }
            QFile segment(segments + file);
            if (file.contains(QLatin1Char('/')) || !segment.open(QIODevice::ReadOnly))
                return fake_api::Reply::text("Not found", "text/plain", 404);
            return fake_api::Reply::text(segment.readAll(), "video/mp2t");
        });
        return service.baseUrl() + folder + QStringLiteral("index.m3u8");
    }
    // The service's playback answer for `classId` is `address`.
    void mintAs(const QString &classId, const QString &address)
    {
        const qint64 expires = QDateTime::currentSecsSinceEpoch() + 3600;
        service.on("GET", QStringLiteral("/api/classes/%1/playback").arg(classId),
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", ""},
                                                     {"data", QJsonObject{{"url", address}, {"expiresAt", expires}}}}));
    }
    // The live class opened from its row, as the course page opens it: its
    // player once the engine's controller is made.
    DesktopVideoController *openLiveClass(const QString &classId, const QString &address)
    {
        mintAs(classId, address);
        appRouter().push(VideoPlayerRoute({
            .courseName = QStringLiteral("SSC Foundation 2026"),
            .courseId = QStringLiteral("ssc-foundation-2026"),
            .className = QStringLiteral("HCF and LCM, live doubt session"),
            .classId = classId,
            .videoUrl = address,
            .isLive = true,
        }));
        if (!arrive(QStringLiteral("VideoPlayerRoute"))) return nullptr;
        QQuickItem *player = find(QStringLiteral("classVideoPlayer"), nullptr, 20000);
        auto *state = player ? player->findChild<AppropriateVideoPlayerState *>() : nullptr;
        if (!state || !waitUntil([&] { return state->controller() != nullptr; }, 30000)) return nullptr;
        made = state->controller();
        return state->controller();
    }
    qsizetype asked(const QString &address) const { return service.requestsTo(QUrl(address).path()).size(); }
    // The player's overlay, saying the video cannot play, with its retry.
    QQuickItem *cannotPlayRetry(int timeoutMs = 30000)
    {
        QQuickItem *retry = find(QStringLiteral("videoRetryButton"), nullptr, timeoutMs);
        if (!retry) return nullptr;
        QQuickItem *text = find(QStringLiteral("videoErrorText"), nullptr, 0);
        EXPECT_TRUE(text && text->property("text").toString() == QStringLiteral("Unable to play this video"));
        return retry;
    }
    QQuickItem *waitingText(int timeoutMs = 20000) { return find(QStringLiteral("liveWaitText"), nullptr, timeoutMs); }

    ManualClock clock;
    QPointer<DesktopVideoController> made;
};

TEST_F(LiveClassRoad, AClassOpenedBeforeItsTeacherStartsWaitsAndPlaysOnceOnTheAir)
{
    auto answer = std::make_shared<std::atomic<Answer>>(Answer::offAir);
    const QString address = serveLive(QStringLiteral("early"), answer);
    DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-early"), address);
    ASSERT_NE(controller, nullptr);

    // It waits, and says what it waits for.
    ASSERT_TRUE(waitUntil([&] { return controller->waitingForAir(); }, 30000)) << controller->errorText().toStdString();
    QQuickItem *waiting = waitingText();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->property("text").toString(), QStringLiteral("Class will be live soon"));
    EXPECT_EQ(cannotPlayRetry(0), nullptr);

    // On its clock it asks the playlist again, however long the teacher
    // takes: past the bounds on a first picture and on a standing clock.
    // The next ask is planned only once the last is answered: time moved
    // while a read is on its way would fire nothing, so each move waits for
    // the ask it fired to be answered and the next planned.
    const auto askAgain = [&](qint64 ms) {
        const qsizetype before = asked(address);
        clock.advance(ms);
        return waitUntil([&] { return asked(address) > before && clock.pendingCount() >= 1; }, 30000);
    };
    for (int poll = 0; poll < 3; ++poll) ASSERT_TRUE(askAgain(DesktopVideoController::kAirPollMs)) << "poll " << poll;
    ASSERT_TRUE(askAgain(DesktopVideoController::kFirstPictureBoundMs + DesktopVideoController::kStandstillMs));
    EXPECT_TRUE(controller->waitingForAir());
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(cannotPlayRetry(0), nullptr);

    // The teacher starts: at the next ask the class plays, with nothing said against it.
    answer->store(Answer::onAir);
    clock.advance(DesktopVideoController::kAirPollMs);
    ASSERT_TRUE(waitUntil([&] { return controller->hasError() || (controller->isPlaying() && controller->position() > 1.0); },
                          30000))
        << controller->position();
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_FALSE(controller->waitingForAir());
    EXPECT_TRUE(controller->atLiveEdge());
    EXPECT_EQ(waitingText(0), nullptr);
    EXPECT_EQ(cannotPlayRetry(0), nullptr);
}

TEST_F(LiveClassRoad, ALivePlaylistThatFailsSaysSoAndItsRetryAsksAgain)
{
    // A host that takes the connection and drops it without a word.
    QTcpServer dropping;
    ASSERT_TRUE(dropping.listen(QHostAddress::LocalHost));
    std::atomic<int> dropped{0};
    QObject::connect(&dropping, &QTcpServer::newConnection, &dropping, [&] {
        while (QTcpSocket *socket = dropping.nextPendingConnection()) {
            ++dropped;
            socket->abort();
            socket->deleteLater();
        }
    });
    const QString droppedAddress = QStringLiteral("http://127.0.0.1:%1/live/index.m3u8").arg(dropping.serverPort());

    struct Case {
        const char *name;
        Answer answer;
    };
    const Case cases[] = {
        {"missing", Answer::missing},
        {"not a playlist", Answer::notAPlaylist},
        {"a dropped host", Answer::offAir},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool droppedHost = std::string_view(c.name) == "a dropped host";
        auto answer = std::make_shared<std::atomic<Answer>>(c.answer);
        const QString address = droppedHost ? droppedAddress : serveLive(QStringLiteral("failing-%1").arg(++row), answer);
        const auto askedNow = [&] { return droppedHost ? qsizetype(dropped.load()) : asked(address); };
        DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-failing-%1").arg(row), address);
        ASSERT_NE(controller, nullptr);
        QQuickItem *retry = cannotPlayRetry();
        ASSERT_NE(retry, nullptr) << "waiting " << controller->waitingForAir() << " playing " << controller->isPlaying();
        EXPECT_FALSE(controller->waitingForAir());
        EXPECT_FALSE(controller->isPlaying());
        EXPECT_EQ(waitingText(0), nullptr);
        EXPECT_GE(askedNow(), 1);

        // Retry asks again. A playlist mended meanwhile plays; the dropped
        // host says so again.
        const qsizetype before = askedNow();
        if (!droppedHost) answer->store(Answer::onAir);
        QMetaObject::invokeMethod(retry, "clicked");
        ASSERT_TRUE(waitUntil([&] { return askedNow() > before; }, 30000));
        if (droppedHost) {
            ASSERT_NE(cannotPlayRetry(), nullptr);
        } else {
            ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 1.0; }, 30000))
                << controller->errorText().toStdString();
            EXPECT_FALSE(controller->hasError());
            EXPECT_EQ(cannotPlayRetry(0), nullptr);
        }
        appRouter().pop();
        ASSERT_TRUE(waitUntil([&] { return made.isNull(); }, 30000));
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

TEST_F(LiveClassRoad, LeavingAClassThatWaitsForItsTeacherStopsAskingForIt)
{
    auto answer = std::make_shared<std::atomic<Answer>>(Answer::offAir);
    const QString address = serveLive(QStringLiteral("left"), answer);
    DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-left"), address);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitUntil([&] { return controller->waitingForAir(); }, 30000));
    EXPECT_GE(clock.pendingCount(), 1) << "the next ask is planned on the player's clock";

    appRouter().pop();
    ASSERT_TRUE(waitUntil([&] { return made.isNull(); }, 30000));
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    const qsizetype before = asked(address);
    EXPECT_EQ(clock.pendingCount(), 0) << "an ask is still planned for a page that is gone";
    clock.advance(DesktopVideoController::kAirPollMs * 4);
    // A request of the test's own after the advance: an ask of the player
    // would have reached the service before its answer.
    QNetworkAccessManager network;
    QNetworkReply *ping = network.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/cdn/left/ping"))));
    ASSERT_TRUE(waitUntil([&] { return ping->isFinished(); }, 30000));
    ping->deleteLater();
    EXPECT_EQ(asked(address), before) << "the service is still asked for a class the student left";
}

// A student with large text in a narrow window: the words of the wait are
// the student's size and stay whole inside the player, and Escape leaves
// the class that waits, which then asks no more.
TEST_F(LiveClassRoad, TheWaitReadsWholeInANarrowWindowWithLargeTextAndEscapeLeavesIt)
{
    ThemeSettings::instance().setDeviceTextScale(2.5);
    const auto normal = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    view->resize(400, 820);
    auto answer = std::make_shared<std::atomic<Answer>>(Answer::offAir);
    const QString address = serveLive(QStringLiteral("narrow"), answer);
    DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-narrow"), address);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitUntil([&] { return controller->waitingForAir(); }, 30000)) << controller->errorText().toStdString();
    QQuickItem *text = waitingText();
    ASSERT_NE(text, nullptr);
    QQuickItem *player = find(QStringLiteral("desktopVideoView"));
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(nextFrame());
    EXPECT_GE(text->property("font").value<QFont>().pixelSize(), 30) << "the wait ignores the student's text size";
    const QRectF shown = text->mapRectToItem(player, QRectF(0, 0, text->width(), text->height()));
    const QRectF area(0, 0, player->width(), player->height());
    EXPECT_TRUE(area.contains(shown)) << "the wait is cut at " << shown.left() << "," << shown.top() << " "
                                      << shown.width() << "x" << shown.height() << " in a player of "
                                      << area.width() << "x" << area.height();
    EXPECT_FALSE(text->property("truncated").toBool());
    EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5) << "its words run past its width";
    grabThemes(QStringLiteral("live_class"), QStringLiteral("waiting_narrow_large_text"));

    // Escape asks whether to leave; the keyboard answers it.
    view->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return view->isActive(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QQuickItem *leave = find(QStringLiteral("zvConfirmPrimary"), view->contentItem(), 20000);
    if (leave && leave->property("label").toString() != QStringLiteral("Leave"))
        leave = find(QStringLiteral("zvConfirmSoft"), view->contentItem());
    ASSERT_NE(leave, nullptr) << "Escape did not ask to leave the class that waits; focus on "
                              << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() + " "
                                      + view->activeFocusItem()->metaObject()->className() : std::string("nothing"))
                              << " route " << appRouter().currentRouteName().toStdString();
    for (int i = 0; i < 8 && !leave->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(leave->hasActiveFocus()) << "Tab does not reach Leave";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return made.isNull(); }, 30000)) << "the class that waits was not left; route " << appRouter().currentRouteName().toStdString();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(clock.pendingCount(), 0);
}

// The session ends while a live class waits for its teacher: the player goes
// with the page, and nothing asks for the class any more.
TEST_F(LiveClassRoad, SigningOutWhileAClassWaitsEndsItsAsking)
{
    auto answer = std::make_shared<std::atomic<Answer>>(Answer::offAir);
    const QString address = serveLive(QStringLiteral("signed-out"), answer);
    DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-signed-out"), address);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitUntil([&] { return controller->waitingForAir(); }, 30000));

    LogoutUtils::logoutUser(LogoutUtils::reasonSessionExpired);
    ASSERT_TRUE(waitUntil([&] { return made.isNull(); }, 30000)) << "the player outlived the session";
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("entry_input_field"), view->contentItem(), 0) != nullptr; }, 30000));
    const qsizetype before = asked(address);
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(DesktopVideoController::kAirPollMs * 4);
    QNetworkAccessManager network;
    QNetworkReply *ping = network.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/cdn/signed-out/ping"))));
    ASSERT_TRUE(waitUntil([&] { return ping->isFinished(); }, 30000));
    ping->deleteLater();
    EXPECT_EQ(asked(address), before) << "the service is still asked for a class after sign-out";
}

// A live class whose playlist is slow to answer: the player shows its
// spinner while it reads, not a black box, and says nothing yet of a wait.
TEST_F(LiveClassRoad, ASlowFirstAnswerShowsTheSpinnerWhileItIsRead)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection()) held.append(socket);
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/live/index.m3u8").arg(silent.serverPort());
    DesktopVideoController *controller = openLiveClass(QStringLiteral("class-live-slow"), address);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !held.isEmpty(); }, 30000));
    QQuickItem *reading = find(QStringLiteral("liveWaitView"), nullptr, 20000);
    EXPECT_NE(reading, nullptr) << "nothing shows while the class's playlist is read";
    EXPECT_EQ(waitingText(0), nullptr);
    EXPECT_EQ(cannotPlayRetry(0), nullptr);
    EXPECT_FALSE(controller->waitingForAir());
}

} // namespace live_class_road_test
