// A short's looping playback on the real engine, against the sample clips
// the build made and the loopback service serving them.
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/test_paths.h"

#include "core/router/page_route_observer.h"
#include "screens/shorts/shorts_playback.h"
#include "screens/shorts/shorts_video_player_state.h"
#include "utils/video/desktop_video_controller.h"

#include <QTest>
#include <gtest/gtest.h>
#include <mpv/client.h>

namespace shorts_playback_test {

using Track = ShortsPlayback::Track;

TEST(ShortsQualityPin, RanksByBitrateElseSizeAndKeepsAtMost720Lines)
{
    struct Case {
        const char *name;
        QList<Track> tracks;
        std::optional<int> chosen;
    };
    // A track is id, width, height and bitrate. Tracks are ranked, those above 720 lines are
    // dropped, and the highest left is pinned; when none is left, the lowest ranked of all is
    // taken. In the second case the 1080 goes, and 300 beats 100, so track 3 is chosen. Without
    // bitrates the area ranks them: 406 x 720 = 292320 beats 202 x 360 = 72720. In the last case
    // the bitrate of 500 puts the smaller picture first.
    const QList<Case> cases{
        {"one track: the engine's choice", {{1, 406, 720, 300}}, std::nullopt},
        {"360/720/1080: the 720", {{1, 608, 1080, 600}, {2, 202, 360, 100}, {3, 406, 720, 300}}, 3},
        {"all above 720: lowest ranked", {{1, 608, 1080, 600}, {2, 506, 900, 400}}, 2},
        {"no bitrate: width x height", {{1, 406, 720, 0}, {2, 202, 360, 0}, {3, 608, 1080, 0}}, 1},
        {"a missing height counts as 0", {{1, 608, 1080, 600}, {2, 0, 0, 900}}, 2},
        {"ranked last wins among those allowed", {{1, 406, 720, 100}, {2, 202, 360, 500}}, 2},
    };
    for (const Case &c : cases) EXPECT_EQ(ShortsPlayback::pinnedTrack(c.tracks), c.chosen) << c.name;
}

TEST(ShortsAddress, OnlyHttpsOrLoopbackHttpReachesTheEngine)
{
    // Plain http passes for a loopback host only, which the tests themselves depend on, as their
    // service is reached that way. A bare path has no scheme and is refused like a file link.
    const QList<std::pair<const char *, bool>> cases{
        {"https://cdn.example.com/s/1.m3u8", true}, {"http://127.0.0.1:8080/s.mp4", true},
        {"http://localhost/s.mp4", true},          {"http://cdn.example.com/s.mp4", false},
        {"file:///etc/passwd", false},              {"ytdl://abc", false},
        {"rtmp://host/live", false},                {"", false},
        {"/media/shorts/clip.mp4", false},
    };
    for (const auto &[link, accepted] : cases) EXPECT_EQ(ShortsPlayback::acceptedAddress(QUrl(link)), accepted) << link;
}

// The service and its sample data are static, made once for a suite rather than for each test. The
// player suite further down derives from this class and so runs the same set-up and tear-down for
// a pair of its own.
class ShortsPlaybackTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        service = new fake_api::FakeApiService;
        world = new fake_api::SampleWorld(*service, {test_paths::binary("/" ZV_SAMPLE_MEDIA)});
    }
    static void TearDownTestSuite()
    {
        // The world was built on a reference to the service, so it has to go first.
        delete world;
        delete service;
    }
    static QUrl media(const QString &file) { return QUrl(service->baseUrl() + QStringLiteral("/media/shorts/") + file); }
    // qWaitFor keeps the event loop running while it polls, which is what lets the engine's queued
    // events arrive. It returns as soon as the condition holds; the 30 seconds only bound a
    // failing run.
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 30000); }
    static QString mpvText(ShortsPlayback &p, const char *property)
    {
        // mpv hands over a string that the caller must release with mpv_free, or null when the
        // property can't be read. The text is copied before the release, and null becomes an empty
        // string.
        char *value = mpv_get_property_string(p.controller()->handle(), property);
        const QString text = value ? QString::fromUtf8(value) : QString();
        mpv_free(value);
        return text;
    }
    // The height of the picture the engine decodes.
    static int decodedHeight(ShortsPlayback &p)
    {
        // The call leaves this at 0 while no video parameters are known, so a caller waits for a
        // height above 0 before comparing it.
        int64_t h = 0;
        mpv_get_property(p.controller()->handle(), "video-params/h", MPV_FORMAT_INT64, &h);
        return int(h);
    }

    static inline fake_api::FakeApiService *service = nullptr;
    static inline fake_api::SampleWorld *world = nullptr;
};

TEST_F(ShortsPlaybackTest, PlaysThe720PictureOfALadderAndTheLowestWhenAllAreTaller)
{
    // The first clip offers a 720 variant, which is pinned. In the second all variants are taller,
    // so the lowest, 900, is expected: the limit is a preference and does not leave the student
    // without a picture.
    const QList<std::pair<QString, int>> cases{{QStringLiteral("ladder/master.m3u8"), 720},
                                               {QStringLiteral("tall/master.m3u8"), 900}};
    for (const auto &[file, height] : cases) {
        auto playback = ShortsPlayback::forUrl(media(file));
        playback->load(true, true);
        // The first frame, the ratio and the decoded height are all awaited, because the checks
        // below read the last two and one being known does not promise the others.
        ASSERT_TRUE(waitFor([&] { return playback->hasFirstFrame() && playback->aspectRatio() && decodedHeight(*playback) > 0; })) << file.toStdString();
        EXPECT_EQ(decodedHeight(*playback), height) << file.toStdString();
        EXPECT_FALSE(playback->hasError());
        EXPECT_LT(*playback->aspectRatio(), 1.0) << "an upright clip";
    }
}

TEST_F(ShortsPlaybackTest, AClipLoopsWithoutEndingAndIsSilentWhenMuted)
{
    auto playback = ShortsPlayback::forUrl(media(QStringLiteral("clip.mp4")));
    playback->load(true, true);
    ASSERT_TRUE(waitFor([&] { return playback->isPlaying(); }));
    // mpv repeats the file by itself with this setting, so playback does not have to be restarted
    // from outside at the end.
    EXPECT_EQ(mpvText(*playback, "loop-file"), QStringLiteral("inf"));
    EXPECT_EQ(playback->controller()->volume(), 0);
    // The two-second clip passes its end and starts over, playing on.
    ASSERT_TRUE(waitFor([&] { return playback->progress() && playback->progress()->second > 1500; }));
    // This wait means something only after the one above: a position below 500 ms also holds at
    // the very start, and only after passing 1500 does it prove that the clip went round.
    ASSERT_TRUE(waitFor([&] { return playback->progress() && playback->progress()->second < 500; }));
    EXPECT_TRUE(playback->isPlaying());
    EXPECT_EQ(playback->progress()->first, 2000);
    playback->setMuted(false);
    EXPECT_TRUE(waitFor([&] { return playback->controller()->volume() == 100; }));
}

TEST_F(ShortsPlaybackTest, APlayDuringLoadingIsHonouredAndAPauseAfterItWins)
{
    // The first round expects the play asked for during loading to take effect, the second expects
    // the later pause to replace it.
    for (bool pauseAfter : {false, true}) {
        auto playback = ShortsPlayback::forUrl(media(QStringLiteral("clip.mp4")));
        playback->load(false, false);
        // Loading has to be still under way here, otherwise the play below would not test the case
        // of an early request.
        ASSERT_FALSE(playback->initialized());
        playback->play();
        if (pauseAfter) playback->pause();
        ASSERT_TRUE(waitFor([&] { return playback->initialized(); }));
        if (pauseAfter) {
            // Loaded and held at its first picture.
            EXPECT_TRUE(waitFor([&] { return mpvText(*playback, "pause") == QLatin1String("yes"); }));
            EXPECT_FALSE(playback->isPlaying());
        } else {
            EXPECT_TRUE(waitFor([&] { return playback->isPlaying(); }));
        }
    }
}

TEST_F(ShortsPlaybackTest, ARefusedOrMissingVideoIsOneErrorAndNoEngine)
{
    int errors = 0;
    auto refused = ShortsPlayback::forUrl(QUrl(QStringLiteral("http://cdn.example.com/clip.mp4")));
    // The listener is set before the load because a refused address reports its error inside that
    // call; the count is checked below without any waiting.
    refused->setErrorListener([&] { ++errors; });
    refused->load(true, true);
    EXPECT_TRUE(refused->refused());
    EXPECT_TRUE(refused->hasError());
    EXPECT_EQ(refused->controller(), nullptr);
    EXPECT_EQ(errors, 1);
    // With no engine behind it, a play must simply do nothing, and the progress stays empty.
    refused->play();
    EXPECT_FALSE(refused->progress());

    int missingErrors = 0;
    auto missing = ShortsPlayback::forUrl(media(QStringLiteral("no-such-clip.mp4")));
    missing->setErrorListener([&] { ++missingErrors; });
    missing->load(true, true);
    ASSERT_TRUE(waitFor([&] { return missing->hasError(); }));
    EXPECT_EQ(missingErrors, 1);
    // This address passes the check and fails only when the engine tries to open it. That is why
    // the error is awaited here, and why it does not count as refused.
    EXPECT_FALSE(missing->refused());
}

TEST_F(ShortsPlaybackTest, TheEngineRunsNoOutsideConfigurationScriptsOrResolver)
{
    auto playback = ShortsPlayback::forUrl(media(QStringLiteral("clip.mp4")));
    // The engine exists before any load, so its options can be read at once and are in force
    // before a link is opened.
    ASSERT_NE(playback->controller(), nullptr);
    // These three keep mpv from passing links to an external resolver, from loading scripts out of
    // the user's folder and from reading the user's configuration file. Playback would otherwise
    // depend on the machine it runs on.
    EXPECT_EQ(mpvText(*playback, "ytdl"), QStringLiteral("no"));
    EXPECT_EQ(mpvText(*playback, "load-scripts"), QStringLiteral("no"));
    EXPECT_EQ(mpvText(*playback, "config"), QStringLiteral("no"));
}

// The player on its page: the page's wish and the covering pages decide.
class ShortsVideoPlayerTest : public ShortsPlaybackTest {
protected:
    // The two routes need different keys, so that the observer can tell the page holding the
    // player from the one laid over it.
    RouteInfo page{.name = QStringLiteral("ShortsRoute"), .key = 9101};
    RouteInfo over{.name = QStringLiteral("CurrentAffairsRoute"), .key = 9102};
    ShortsVideoPlayerState player;
    int starts = 0;

    void make(const QString &file, bool active)
    {
        // Connected before the player is completed, so that no start can be missed by the count.
        QObject::connect(&player, &ShortsVideoPlayerState::started, [this] { ++starts; });
        player.setUrl(media(file).toString());
        player.setActive(active);
        player.setMuted(true);
        player.componentComplete();
        // This ties the player to its route. Pushes and pops reported to the observer reach it as
        // covering and uncovering only after this step.
        player.updateDependencies(page, QString(), nullptr);
    }
    void cover() { pageRouteObserver().didPush(over, &page); }
    void uncover() { pageRouteObserver().didPop(over, &page); }
    // The second entry is the position. While nothing is known the result is -1, so a test that
    // waits for a low position must also ask for 0 or more.
    qint64 position() const { return player.progress().isValid() ? player.progress().toList().at(1).toLongLong() : -1; }
    // This asks the engine itself, so it can differ from what the player reports about its own
    // state.
    bool paused() { return mpvText(*player.playback(), "pause") == QLatin1String("yes"); }
};

TEST_F(ShortsVideoPlayerTest, AClipLoopsWithOneStartedReport)
{
    make(QStringLiteral("clip.mp4"), true);
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    EXPECT_FALSE(player.showSpinner());
    // The three waits together follow one whole round: near the end, back at the start, near the
    // end again. Without them a single start would prove nothing about looping.
    ASSERT_TRUE(waitFor([&] { return position() > 1500; }));
    ASSERT_TRUE(waitFor([&] { return position() >= 0 && position() < 500; }));
    ASSERT_TRUE(waitFor([&] { return position() > 1500; }));
    EXPECT_EQ(starts, 1) << "a loop is no new start";
}

TEST_F(ShortsVideoPlayerTest, ACoveringPagePausesAndItsLeavingResumesOnlyAWantedPlay)
{
    make(QStringLiteral("clip.mp4"), true);
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    cover();
    EXPECT_TRUE(player.covered());
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying() && paused(); }));
    // A play asked while covered waits for the page to show again.
    player.play();
    EXPECT_TRUE(paused());
    uncover();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));

    // Now the wish itself is withdrawn, so covering and uncovering the page must not bring the
    // clip back. The count of starts also stays at 1, since resuming is no new start.
    player.pause();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }));
    cover();
    uncover();
    EXPECT_FALSE(player.covered());
    EXPECT_TRUE(paused()) << "the page did not want it to play";
    EXPECT_EQ(starts, 1);
}

TEST_F(ShortsVideoPlayerTest, CoveredWhileLoadingItStaysPausedUntilShownAgain)
{
    make(QStringLiteral("ladder/master.m3u8"), true);
    // The page is covered straight after the player is made, before loading can finish, so the
    // wish to play meets a covered page at the moment the clip is ready.
    cover();
    ASSERT_TRUE(waitFor([&] { return player.playback()->initialized(); }));
    EXPECT_TRUE(paused());
    EXPECT_FALSE(player.isPlaying());
    uncover();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    EXPECT_EQ(starts, 1);
}

TEST_F(ShortsVideoPlayerTest, APreloadedPlayerStartsOnPlayEvenDuringLoadingAndATapToggles)
{
    // An inactive player loads without playing; the play that follows at once arrives during that
    // loading and must not be lost.
    make(QStringLiteral("clip.mp4"), false);
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    player.togglePlayPause();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying() && paused(); }));
    player.togglePlayPause();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    EXPECT_EQ(starts, 1);
}

// Space or a tap while the short still loads (or stalls, or changes
// quality) stops what the student wanted playing; it does not ask it to play.
TEST_F(ShortsVideoPlayerTest, ATapBeforeItPlaysStopsIt)
{
    make(QStringLiteral("ladder/master.m3u8"), true);
    ASSERT_FALSE(player.isPlaying());
    // The toggle goes by the wish and not by whether the picture is moving. Here isPlaying is
    // false while wantsPlay is true, so a toggle based on isPlaying would ask for play again.
    player.togglePlayPause();
    EXPECT_FALSE(player.wantsPlay());
    // Waiting for the end of loading matters, because that is the moment at which a forgotten
    // pause would let the clip start.
    ASSERT_TRUE(waitFor([&] { return player.playback()->initialized() && paused(); }));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(starts, 0);
    player.togglePlayPause();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    EXPECT_EQ(starts, 1);
}

TEST_F(ShortsVideoPlayerTest, ANewLinkIsANewPlaybackWithItsOwnStart)
{
    make(QStringLiteral("clip.mp4"), true);
    ASSERT_TRUE(waitFor([&] { return starts == 1; }));
    // Kept only to compare addresses; nothing is read through it after the link changes.
    const ShortsPlayback *first = player.playback();
    player.setUrl(media(QStringLiteral("ladder/master.m3u8")).toString());
    EXPECT_NE(player.playback(), first);
    // The count goes on from 1 to 2: one start is reported for each playback, not one for the
    // player's whole life.
    ASSERT_TRUE(waitFor([&] { return starts == 2 && player.isPlaying(); }));
}

TEST_F(ShortsVideoPlayerTest, ALinkOutsideTheAcceptedFormsIsUnavailable)
{
    int failures = 0;
    // Connected before the link is set, since the failure is already counted when
    // componentComplete returns.
    QObject::connect(&player, &ShortsVideoPlayerState::failed, [&] { ++failures; });
    player.setUrl(QStringLiteral("file:///etc/hostname"));
    player.setActive(true);
    player.componentComplete();
    EXPECT_TRUE(player.unavailable());
    // Nothing is loading, so a spinner would turn for ever; the unavailable state takes its place.
    EXPECT_FALSE(player.showSpinner());
    EXPECT_EQ(player.controller(), nullptr);
    EXPECT_EQ(failures, 1);
    player.play();
    EXPECT_FALSE(player.progress().isValid());
}

} // namespace shorts_playback_test
