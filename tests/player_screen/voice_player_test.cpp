// The class page's voice-message player: a short sound made with ffmpeg and
// served on loopback plays through the page state's one player, shows its
// length and position, pauses, goes on, and resets when it has played out.
#include "support/ffmpeg_run.h"
#include "network/network_fixture.h"
#include "screens/video_player/video_player_screen_state.h"
#include "screens/video_player/voice_player.h"
#include "utils/format/playback_time.h"
#include "utils/toast/toast_controller.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace voice_player_test {

using Reply = fake_api::Reply;

// A mono sine tone of the given length, MP3 as voice messages usually are.
QByteArray makeTone(const QString &dir, double seconds)
{
    const QString path = dir + QStringLiteral("/tone.mp3");
    test_ffmpeg::make(dir, {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                            "-ac", "1", "-c:a", "libmp3lame", "-b:a", "32k", path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class VoicePlayerTest : public network_test::NetworkTest {
protected:
    QTemporaryDir dir;
    bool waitFor(const std::function<bool()> &done, int ms = 15000) { return QTest::qWaitFor(done, ms); }
};

TEST_F(VoicePlayerTest, PlaysPausesGoesOnAndResetsAtTheEnd)
{
    const QByteArray tone = makeTone(dir.path(), 3);
    ASSERT_FALSE(tone.isEmpty()) << "ffmpeg could not make the tone";
    service.on("GET", "/media/voice.mp3", Reply::text(tone, "audio/mpeg"));
    const QString url = service.baseUrl() + QStringLiteral("/media/voice.mp3");

    VideoPlayerScreenState state;
    EXPECT_FALSE(state.voicePlaying());
    EXPECT_EQ(state.voiceDuration(), 0);
    state.toggleVoice(url);
    EXPECT_TRUE(state.voicePlaying()) << "the player took the address";
    ASSERT_TRUE(waitFor([&] { return state.voiceDuration() > 0; }));
    EXPECT_NEAR(double(state.voiceDuration()), 3000.0, 150.0);
    ASSERT_TRUE(waitFor([&] { return state.voicePosition() > 500; }));

    // Paused: the position stays where it is.
    state.toggleVoice(url);
    EXPECT_FALSE(state.voicePlaying());
    ASSERT_TRUE(waitFor([&] { return state.voicePlayer().isPaused(); }));
    const qint64 pausedAt = state.voicePosition();
    // Any bubble's tap goes on with the paused message.
    state.toggleVoice(url);
    EXPECT_TRUE(state.voicePlaying());
    ASSERT_TRUE(waitFor([&] { return !state.voicePlaying(); }, 20000)) << "the message never completed";
    EXPECT_EQ(state.voicePosition(), 0);
    EXPECT_GE(pausedAt, 500);
    EXPECT_EQ(service.requestsTo("/media/voice.mp3").isEmpty(), false);
}

TEST_F(VoicePlayerTest, PositionStepsAreShownOnlyPastHalfASecond)
{
    const QByteArray tone = makeTone(dir.path(), 4);
    ASSERT_FALSE(tone.isEmpty());
    service.on("GET", "/media/voice.mp3", Reply::text(tone, "audio/mpeg"));
    VideoPlayerScreenState state;
    QList<qint64> shown;
    QObject::connect(&state, &VideoPlayerScreenState::voiceChanged, [&] {
        if (shown.isEmpty() || shown.last() != state.voicePosition()) shown << state.voicePosition();
    });
    state.toggleVoice(service.baseUrl() + QStringLiteral("/media/voice.mp3"));
    ASSERT_TRUE(waitFor([&] { return state.voicePosition() > 1500; }));
    // Back to the start: not shown until playback passes the shown position.
    const qint64 before = state.voicePosition();
    state.seekVoice(0);
    ASSERT_TRUE(waitFor([&] { return state.voicePosition() > before || !state.voicePlaying(); }, 20000));
    for (qsizetype i = 1; i < shown.size(); ++i)
        if (shown[i] != 0) EXPECT_GT(shown[i] - shown[i - 1], 500) << "a step of " << shown[i] - shown[i - 1] << " ms";
}

TEST_F(VoicePlayerTest, RefusedAndBrokenAddressesNeverPlay)
{
    service.on("GET", "/media/broken.mp3", Reply::text("not a sound", "audio/mpeg"));
    VideoPlayerScreenState state;
    // Addresses the engine would open but a chat message must not point at.
    for (const QString &url : {QStringLiteral("file:///etc/passwd"), QStringLiteral("av://lavfi:sine"),
                               QStringLiteral("http://example.com/voice.mp3"), QStringLiteral("voice.mp3"),
                               QString()}) {
        state.toggleVoice(url);
        EXPECT_FALSE(state.voicePlaying()) << url.toStdString();
    }
    QObject toastHost;
    ToastController::instance().reset();
    ToastController::instance().attachHost(&toastHost);
    QSignalSpy failed(&state.voicePlayer(), &VoicePlayer::failed);
    state.toggleVoice(service.baseUrl() + QStringLiteral("/media/broken.mp3"));
    ASSERT_TRUE(waitFor([&] { return !failed.isEmpty(); }));
    EXPECT_FALSE(state.voicePlaying());
    // The failure is told to the student beside the video, which plays on.
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().kind, ToastController::Kind::Error);
    EXPECT_TRUE(ToastController::instance().entries().last().message.startsWith(QStringLiteral("Error in onDurationChanged: ")));
    ToastController::instance().detachHost(&toastHost);
    ToastController::instance().reset();
}

// The one way the player writes a time: voice messages, notes, the video's
// own clock and the watch history.
TEST(PlaybackTimes, MinutesAndSecondsWithHoursKept)
{
    const std::vector<std::pair<qint64, QString>> cases{
        {0, "0:00"}, {999, "0:00"}, {75'000, "1:15"}, {3'599'000, "59:59"}, {3'723'000, "1:02:03"}, {-5, "0:00"}};
    for (const auto &[ms, text] : cases) EXPECT_EQ(PlaybackTime::formatMs(ms), text) << ms;
    EXPECT_EQ(PlaybackTime::format(605), QStringLiteral("10:05"));
    EXPECT_EQ(PlaybackTime::format(3600), QStringLiteral("1:00:00"));
}

} // namespace voice_player_test
