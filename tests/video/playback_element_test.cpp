// The playback element's address work against the loopback service and its
// media server: renewals swapped in without a jump back, one re-mint per
// refusal, a persistent refusal ending in the error view after a bounded,
// backed-off number of mints, and the first-load failures.
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "utils/playback/playback_state.h"
#include "utils/time/clock.h"
#include "video/signed_hls_server.h"
#include "view_model/watch_progress_tracker.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <atomic>
#include <memory>

namespace playback_element_test {

using Reply = fake_api::Reply;

class PlaybackElementTest : public network_test::NetworkTest {
protected:
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<signed_hls::SignedHlsServer> media;
    std::unique_ptr<AppropriateVideoPlayerState> player;
    QList<qint64> positions; // every state update's position, in ms
    int errors403 = 0;
    int swaps = 0;

    void SetUp() override
    {
        NetworkTest::SetUp();
        CourseRepository::getInstance().clearPrefetched();
        media = std::make_unique<signed_hls::SignedHlsServer>(service, [this] { return clock.now().toSecsSinceEpoch(); });
    }
    void TearDown() override
    {
        player.reset();
        CourseRepository::getInstance().clearPrefetched();
        NetworkTest::TearDown();
    }
    void open(const QString &classId)
    {
        player = std::make_unique<AppropriateVideoPlayerState>();
        player->setClock(&clock);
        player->setProperty("classId", classId);
        player->setProperty("courseId", QStringLiteral("course-1"));
        player->setVideoUrlArgument(QStringLiteral("https://classes.test/") + classId);
        QObject::connect(player.get(), &AppropriateVideoPlayerState::addressSwapped, [this] { ++swaps; });
        QObject::connect(player.get(), &AppropriateVideoPlayerState::controllerChanged, [this] {
            QObject::connect(player->controller(), &DesktopVideoController::positionChanged, player.get(), [this] {
                if (player->controller()->isPlaying()) positions.append(qint64(player->controller()->position() * 1000));
            });
        });
        player->componentComplete();
    }
    DesktopVideoController *controller() const { return player ? player->controller() : nullptr; }
    bool playingPast(double seconds)
    {
        return QTest::qWaitFor([&] { return controller() && controller()->isPlaying() && controller()->position() > seconds; }, 20000);
    }
    // Positions reported from index `from` on never fell below `floorMs`.
    bool neverBelow(qsizetype from, qint64 floorMs) const
    {
        for (qsizetype i = from; i < positions.size(); ++i)
            if (positions[i] < floorMs) return false;
        return true;
    }
    int mints() const { return media->mintCount(QStringLiteral("c1")); }
    QString enginePause() const
    {
        char *value = mpv_get_property_string(player->controller()->handle(), "pause");
        const QString text = value ? QString::fromUtf8(value) : QString();
        mpv_free(value);
        return text;
    }
};

TEST_F(PlaybackElementTest, RenewsTwiceWithoutAJumpBack)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(1.0));
    // The page reports a watch period on every pause: a renewal is none.
    QSignalSpy pauses(player.get(), &AppropriateVideoPlayerState::paused);
    bool stoppedPlaying = false;
    const auto watch = QObject::connect(player.get(), &AppropriateVideoPlayerState::playingChanged,
                                        [&, element = player.get()] {
                                            if (!element->isPlaying()) stoppedPlaying = true;
                                        });
    EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::ready);
    // The service's address was played in its path form.
    EXPECT_TRUE(controller()->source().contains(QStringLiteral("/bcdn_token=tok1&expires=")));

    for (int renewal = 1; renewal <= 2; ++renewal) {
        const qint64 before = qint64(controller()->position() * 1000);
        const qsizetype mark = positions.size();
        // 80 % of the 20 s lifetime.
        clock.advance(15999);
        EXPECT_EQ(mints(), renewal);
        clock.advance(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == renewal; }, 20000));
        EXPECT_EQ(mints(), renewal + 1);
        // The old address expires now: only the new one may be in use.
        media->expireAllButLast();
        ASSERT_TRUE(playingPast(before / 1000.0 + 0.8));
        EXPECT_TRUE(neverBelow(mark, before - 1200)) << "renewal " << renewal << " jumped back from " << before;
    }
    EXPECT_EQ(media->refusals(), 0);
    EXPECT_FALSE(controller()->hasError());
    EXPECT_EQ(pauses.size(), 0);
    EXPECT_FALSE(stoppedPlaying);
    QObject::disconnect(watch);
}

TEST_F(PlaybackElementTest, AClassPausedAfterACoveringPageStaysPausedWhenTheWindowComesBack)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(0.5));
    // A page over the player pauses it; its closing plays on.
    player->onCovered();
    clock.advance(10);
    EXPECT_FALSE(player->isPlaying());
    player->onUncovered();
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(playingPast(controller()->position() + 0.3));

    // The student pauses, looks at another window and comes back.
    player->pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller()->isPlaying(); }, 20000));
    AppLifecycle::instance().publish(AppLifecycle::State::inactive);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_FALSE(player->isPlaying());
    // Whatever the return asked of the engine, queued or not, is in place.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(enginePause(), QStringLiteral("yes")) << "the class started by itself";
    EXPECT_FALSE(controller()->isPlaying()) << "the class started by itself";

    // Minimised while playing, it plays again when shown.
    player->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->isPlaying(); }, 20000));
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    EXPECT_FALSE(player->isPlaying());
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(PlaybackElementTest, ARefusalGivesOneReMintAndOneSwap)
{
    // The engine reads ahead of the picture: the refusal is in place from the start.
    media->refuse(QStringLiteral("seg004.ts"), 1);
    open(QStringLiteral("c1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == 1; }, 20000));
    ASSERT_TRUE(playingPast(5.5));
    EXPECT_EQ(media->refusals(), 1) << "the refused segment was refused once, and played from the new address";
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(mints(), 2);
    EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::ready);
}

TEST_F(PlaybackElementTest, APersistentRefusalEndsInTheErrorViewWithoutHammering)
{
    media->refuseAll(true);
    open(QStringLiteral("c1"));
    QSignalSpy failures(player.get(), &AppropriateVideoPlayerState::playbackError);
    // The first refusal re-mints at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mints() == 2 && swaps == 1; }, 20000));
    // The next one waits 5 s, then 10 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->refusedRemints() == 2; }, 20000));
    clock.advance(4999);
    EXPECT_EQ(mints(), 2);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mints() == 3; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->refusedRemints() == 3; }, 20000));
    clock.advance(9999);
    EXPECT_EQ(mints(), 3);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mints() == 4; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->urlState() == AppropriateVideoPlayerState::UrlState::error; }, 20000));
    EXPECT_EQ(player->errorStatus(), 403);
    EXPECT_EQ(failures.size(), 1);

    // Nothing more is asked, however long the student leaves it.
    const int mediaAsked = media->mediaRequests();
    EXPECT_EQ(clock.pendingCount(), 0) << "something is still scheduled";
    EXPECT_FALSE(player->renewalPlanned());
    clock.advance(600000);
    EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error);
    EXPECT_EQ(mints(), 4);
    EXPECT_LE(media->mediaRequests() - mediaAsked, 2);

    // Retry starts over once the media server serves again.
    media->refuseAll(false);
    player->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->urlState() == AppropriateVideoPlayerState::UrlState::ready; }, 20000));
    EXPECT_EQ(player->refusedRemints(), 0);
    EXPECT_TRUE(playingPast(0.5));
}

// The class taken away mid-class: the renewed address is refused by the
// media server and the service refuses every new one. Bounded, backed-off
// asking, then the error view, where the student was kept for Retry.
TEST_F(PlaybackElementTest, ARefusedAddressWhoseReMintIsRefusedTooEndsInTheErrorView)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(2.0));
    media->refuseAll(true);
    const qint64 expires = clock.now().toSecsSinceEpoch() + 20;
    const QString renewed = service.baseUrl() + QStringLiteral("/media/master.m3u8?token=revoked&expires=") + QString::number(expires);
    service.onSequence("GET", "/api/classes/c1/playback",
                       {Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", renewed}, {"expiresAt", expires}}}}),
                        Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy the course to watch"}})});
    const int before = mints();
    clock.advance(16000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mints() == before + 2; }, 20000)) << "the refusal re-mints at once";
    for (int second = 0; second < 120 && player->urlState() != AppropriateVideoPlayerState::UrlState::error; ++second) {
        if (!QTest::qWaitFor([&] { return clock.pendingCount() > 0 || player->urlState() == AppropriateVideoPlayerState::UrlState::error; }, 5000))
            break;
        clock.advance(1000);
    }
    ASSERT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error) << "still asking after two minutes";
    EXPECT_EQ(player->errorStatus(), 403);
    EXPECT_EQ(mints() - before, 4) << "the renewal, then three refused re-mints";
    const int asked = mints();
    EXPECT_EQ(clock.pendingCount(), 0) << "something is still scheduled";
    EXPECT_FALSE(player->renewalPlanned());
    clock.advance(600000);
    EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error);
    EXPECT_EQ(mints(), asked);
    EXPECT_GE(player->currentPositionSeconds(), 2) << "where the student was is kept for Retry";
}

// The renewal of the address that was just refused falls due while its
// re-mint is still on its way: the re-mint stands for it, so the asking
// stays at one request per refusal however slow the service answers.
TEST_F(PlaybackElementTest, ARenewalDueWhileARefusalsReMintIsOnItsWayAsksNothingMore)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(2.0));
    media->refuseAll(true);
    const qint64 expires = clock.now().toSecsSinceEpoch() + 20;
    const QString renewed = service.baseUrl() + QStringLiteral("/media/master.m3u8?token=revoked&expires=") + QString::number(expires);
    // The first re-mint after the refusal is held until the test lets it go.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto gate = std::make_shared<QSemaphore>(0);
    const auto release = qScopeGuard([gate] { gate->release(1 << 20); });
    service.on("GET", "/api/classes/c1/playback", [=](const fake_api::RecordedRequest &) {
        const int call = calls->fetch_add(1);
        if (call == 0)
            return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", renewed}, {"expiresAt", expires}}}});
        if (call == 1) gate->acquire();
        return Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy the course to watch"}});
    });
    const int before = mints();
    clock.advance(16000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mints() == before + 2; }, 20000)) << "the refusal re-mints at once";
    // The renewed address lives 4 s; its renewal falls due while the
    // re-mint is held.
    clock.advance(6000);
    // A renewal would have been asked for now; the count at the end holds
    // one that went out too.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(mints() - before, 2) << "a renewal replaced the re-mint on its way";
    gate->release(1 << 20);
    for (int second = 0; second < 120 && player->urlState() != AppropriateVideoPlayerState::UrlState::error; ++second) {
        if (!QTest::qWaitFor([&] { return clock.pendingCount() > 0 || player->urlState() == AppropriateVideoPlayerState::UrlState::error; }, 5000))
            break;
        clock.advance(1000);
    }
    ASSERT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error);
    EXPECT_EQ(mints() - before, 4) << "the renewal, then three refused re-mints";
}

struct FirstLoadCase {
    const char *name;
    QList<Reply> replies;
    int expectedStatus; // 0: none
    const char *expectedMessage;
    int expectedRequests;
};

TEST_F(PlaybackElementTest, FirstLoadFailures)
{
    const FirstLoadCase cases[] = {
        {"refused", {Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy the course to watch"}})}, 403,
         "Buy the course to watch", 1},
        {"server errors retried twice",
         {Reply::status(502), Reply::status(503), Reply::status(500, QJsonObject{{"msg", "down"}})}, 500, nullptr, 3},
        {"not recorded yet",
         {Reply::json(QJsonObject{{"state", 425}, {"msg", "Later"}}),
          Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", "PLAIN"}, {"expiresAt", 0}}}})},
         425, "Later", 1},
    };
    for (const FirstLoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString classId = QStringLiteral("f-") + QString::fromLatin1(c.name).replace(' ', '-');
        QList<Reply> replies = c.replies;
        for (Reply &reply : replies) reply.body.replace("PLAIN", media->plainUrl().toUtf8());
        service.onSequence("GET", "/api/classes/" + classId + "/playback", replies);
        QList<int> statuses;
        open(classId);
        QObject::connect(player.get(), &AppropriateVideoPlayerState::playbackError,
                         [&](int status, const QString &) { statuses << status; });
        // The retries wait 1 s and 2 s on the element's clock.
        for (int i = 0; i < 4 && statuses.isEmpty(); ++i) {
            // Either way the loop goes on: the clock is advanced or the
            // failure checked below.
            (void)QTest::qWaitFor([&] { return !statuses.isEmpty() || clock.pendingCount() > 0; }, 5000);
            if (statuses.isEmpty()) clock.advance(2000);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }, 20000));
        EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error);
        EXPECT_EQ(statuses.first(), c.expectedStatus);
        if (c.expectedMessage) EXPECT_EQ(player->errorMessage(), QString::fromLatin1(c.expectedMessage));
        EXPECT_EQ(int(service.requestsTo("/api/classes/" + classId + "/playback").size()), c.expectedRequests);
        EXPECT_EQ(player->controller(), nullptr);
        if (c.expectedStatus == 425) {
            // Asked again 20 s later.
            clock.advance(19999);
            EXPECT_EQ(int(service.requestsTo("/api/classes/" + classId + "/playback").size()), 1);
            clock.advance(1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return player->urlState() == AppropriateVideoPlayerState::UrlState::ready; }, 20000));
            EXPECT_TRUE(playingPast(0.3));
            // No expiry: no renewal is planned.
            EXPECT_EQ(clock.pendingCount(), 0);
        }
        player.reset();
    }
}

TEST_F(PlaybackElementTest, RetryAfterTheErrorViewPlaysOnFromWhereTheStudentWas)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(2.0));
    // From the next renewal on, every address is refused.
    media->refuseAll(true);
    clock.advance(16000);
    // Re-minted at once, then after 5 s and 10 s, then the error view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->refusedRemints() == 2; }, 20000));
    clock.advance(5000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->refusedRemints() == 3; }, 20000));
    clock.advance(10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->urlState() == AppropriateVideoPlayerState::UrlState::error; }, 20000));
    const int stoppedAtSeconds = player->currentPositionSeconds();
    ASSERT_GE(stoppedAtSeconds, 2);

    media->refuseAll(false);
    const qsizetype mark = positions.size();
    player->retry();
    ASSERT_TRUE(playingPast(stoppedAtSeconds + 0.5));
    EXPECT_TRUE(neverBelow(mark, (stoppedAtSeconds - 1) * 1000)) << "Retry started over from the beginning";
}

TEST_F(PlaybackElementTest, OutOfTheTreeTheRenewalWaitsForTheReturn)
{
    open(QStringLiteral("c1"));
    ASSERT_TRUE(playingPast(0.5));
    ASSERT_TRUE(player->renewalPlanned());

    // Away for 30 s, past the renewal's time: nothing is minted meanwhile,
    // and the due renewal runs as soon as the element is back.
    player->setInTree(false);
    EXPECT_FALSE(player->renewalPlanned());
    clock.advance(30000);
    EXPECT_EQ(mints(), 1);
    player->setInTree(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == 1; }, 20000));
    EXPECT_EQ(mints(), 2);
    ASSERT_TRUE(player->renewalPlanned());

    // Away for 5 s only: a fresh timer of the full 16 s from the return.
    player->setInTree(false);
    clock.advance(5000);
    player->setInTree(true);
    EXPECT_TRUE(player->renewalPlanned());
    clock.advance(15999);
    EXPECT_EQ(mints(), 2);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps == 2; }, 20000));
    EXPECT_EQ(mints(), 3);
}

// A YouTube class plays in the site's player: the element drives it and
// reads its time, so notes jump, covering pages pause and watch time is reported.
TEST_F(PlaybackElementTest, AYoutubeClassIsDrivenThroughTheSitePlayer)
{
    service.on("POST", "/api/class-progress", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    player = std::make_unique<AppropriateVideoPlayerState>();
    player->setClock(&clock);
    player->setProperty("classId", QStringLiteral("yt-1"));
    player->setProperty("courseId", QStringLiteral("course-1"));
    player->setVideoUrlArgument(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    QList<std::pair<QString, qint64>> commands;
    const auto watch = QObject::connect(player.get(), &AppropriateVideoPlayerState::siteCommand,
                                        [&](const QString &command, qint64 seconds) { commands.append({command, seconds}); });
    player->componentComplete();
    ASSERT_TRUE(player->isYoutube());
    EXPECT_EQ(player->currentPositionSeconds(), -1) << "no site player time yet";

    // The page's watch tracker reads the site player's time.
    WatchProgressTracker tracker;
    tracker.setClock(&clock);
    tracker.setProperty("classId", QStringLiteral("yt-1"));
    tracker.setProperty("courseId", QStringLiteral("course-1"));
    tracker.setPlayer(player.get());
    QObject::connect(player.get(), &AppropriateVideoPlayerState::paused, &tracker, &WatchProgressTracker::saveProgressOnPause);
    tracker.start();
    player->noteSitePlaying(true);
    for (int second = 0; second < 20; ++second) {
        player->noteSitePosition(40.3 + second);
        clock.advance(1000);
    }
    EXPECT_EQ(player->currentPositionSeconds(), 60);

    // A note's "Go to".
    player->seekTo(605000);
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.last(), std::make_pair(QStringLiteral("seekTo"), qint64(605)));

    // A page over the player pauses the site's player; the pause is a watch report.
    player->onCovered();
    clock.advance(10);
    EXPECT_EQ(commands.last().first, QStringLiteral("pause"));
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == 1; }, 20000));
    const QJsonObject report = service.requestsTo("/api/class-progress").first().json();
    EXPECT_EQ(report.value("duration").toInteger(), 20);
    EXPECT_EQ(report.value("userStartTimeInSeconds").toInteger(), 41);
    EXPECT_EQ(report.value("userEndTimeInSeconds").toInteger(), 60);
    player->onUncovered();
    EXPECT_EQ(commands.last().first, QStringLiteral("play"));

    // The window hidden and shown again.
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    EXPECT_EQ(commands.last().first, QStringLiteral("pause"));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_EQ(commands.last().first, QStringLiteral("play"));
    EXPECT_TRUE(service.requestsTo("/api/classes/yt-1/playback").isEmpty()) << "nothing is minted for YouTube";
    QObject::disconnect(watch);
}

// A page pushed and gone again at once (a redirect, a dialog closed by a
// double tap) must not leave the class paused, nor the element thinking it is covered.
TEST_F(PlaybackElementTest, ACoveringPageGoneBeforeThePauseWasDueLeavesTheClassPlaying)
{
    player = std::make_unique<AppropriateVideoPlayerState>();
    player->setClock(&clock);
    player->setProperty("classId", QStringLiteral("yt-1"));
    player->setProperty("courseId", QStringLiteral("course-1"));
    player->setVideoUrlArgument(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    QList<QString> commands;
    // Gone before `commands`: the element's own closing pause is not recorded.
    QObject listening;
    QObject::connect(player.get(), &AppropriateVideoPlayerState::siteCommand, &listening,
                     [&](const QString &command, qint64) { commands.append(command); });
    player->componentComplete();
    ASSERT_TRUE(player->isYoutube());
    player->noteSitePlaying(true);
    ASSERT_TRUE(player->isPlaying());

    player->onCovered();
    player->onUncovered();
    clock.advance(20);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->isCovered());
    EXPECT_FALSE(commands.contains(QStringLiteral("pause")));
    // Not covered: hiding the window pauses the class, showing it plays on.
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.last(), QStringLiteral("pause"));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_EQ(commands.last(), QStringLiteral("play"));
}

// A page opened over the player while the window was hidden takes over the
// decision; afterwards hiding the window while the class plays pauses it and
// showing it plays on, as always.
TEST_F(PlaybackElementTest, APageOverAHiddenWindowLeavesTheWindowsOwnRuleIntact)
{
    player = std::make_unique<AppropriateVideoPlayerState>();
    player->setClock(&clock);
    player->setProperty("classId", QStringLiteral("yt-1"));
    player->setProperty("courseId", QStringLiteral("course-1"));
    player->setVideoUrlArgument(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    player->componentComplete();
    ASSERT_TRUE(player->isYoutube());
    player->noteSitePlaying(true);

    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    EXPECT_FALSE(player->isPlaying());
    player->onCovered();
    clock.advance(20);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    player->onUncovered();
    EXPECT_FALSE(player->isPlaying()) << "it was not playing when the page came";

    player->play();
    ASSERT_TRUE(player->isPlaying());
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    EXPECT_FALSE(player->isPlaying());
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_TRUE(player->isPlaying()) << "playing when hidden, it plays on when shown";
}

TEST_F(PlaybackElementTest, AMissingClassIdIsAnErrorWithoutARequest)
{
    open(QString());
    EXPECT_EQ(player->urlState(), AppropriateVideoPlayerState::UrlState::error);
    EXPECT_EQ(player->errorMessage(), QStringLiteral("Unable to play this class right now."));
    EXPECT_EQ(player->errorStatus(), std::nullopt);
}

} // namespace playback_element_test
