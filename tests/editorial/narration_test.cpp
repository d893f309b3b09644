// The narration card's player: skips stay within the narration, long
// lengths read in minutes, and a real narration served on loopback loads on
// the first press, pauses and plays without loading again, and stands at the
// start once it has finished.
#include "support/ffmpeg_run.h"
#include "network/network_fixture.h"
#include "screens/editorial/editorial_narration.h"

#include <QFile>
#include <QTest>

// Table checks call the static skipTarget and format with no player behind them, then one fixture
// test drives a single EditorialNarration from an unset source to its end. That test makes a
// 24-second AAC tone with ffmpeg, serves the bytes from the fixture's service and points the
// player at them. Its steps run in a fixed order, since each starts from the state the last one
// left: the skip past the end needs playback under way, and the last press needs a finished
// narration.
TEST(EditorialNarrationText, SkipsStayWithinTheNarration)
{
    // Position, duration and target are in milliseconds, the skip in seconds: 175'000 + 10 * 1000
    // is 185'000, cut to 180'000, and 4'000 - 10'000 is raised to 0.
    const struct {
        qint64 position, duration;
        int seconds;
        qint64 target;
    } cases[] = {
        {175'000, 180'000, 10, 180'000}, // 02:55 of 03:00, forward
        {4'000, 180'000, -10, 0},        // 00:04, back
        {60'000, 180'000, 10, 70'000},
        {60'000, 180'000, -10, 50'000},
        {0, 0, 10, 0},                   // nothing loaded
    };
    for (const auto &c : cases)
        EXPECT_EQ(EditorialNarration::skipTarget(c.position, c.duration, c.seconds), c.target) << c.position << " " << c.seconds;
}

TEST(EditorialNarrationText, LengthsReadInMinutesAndSeconds)
{
    // Part seconds are cut, not rounded (5'999 gives 00:05), minutes run past 59 without an hours
    // field, and a negative length reads as zero.
    const struct {
        qint64 ms;
        const char *text;
    } cases[] = {{0, "00:00"}, {5'999, "00:05"}, {75 * 60'000 + 5'000, "75:05"}, {3'723'000, "62:03"}, {-1, "00:00"}};
    for (const auto &c : cases) EXPECT_EQ(EditorialNarration::format(c.ms), c.text) << c.ms;
}

class NarrationPlayback : public network_test::NetworkTest {};

TEST_F(NarrationPlayback, LoadsOnTheFirstPressAndEndsAtTheStart)
{
    const QString file = QDir(sandbox.path()).filePath(QStringLiteral("narration.m4a"));
    test_ffmpeg::make(sandbox.path(), {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                       "sine=frequency=392:sample_rate=44100:duration=24", "-c:a", "aac", "-b:a", "48k", file});
    QFile audio(file);
    ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
    service.on("GET", "/media/narration.m4a", fake_api::Reply::text(audio.readAll(), "audio/mp4"));

    EditorialNarration narration;
    narration.setSource(service.baseUrl() + "/media/narration.m4a");
    EXPECT_FALSE(narration.loaded());
    EXPECT_EQ(narration.durationText(), "00:00");
    narration.skip(10);
    EXPECT_TRUE(service.requestsTo("/media/narration.m4a").isEmpty()) << "nothing loads before play";

    narration.playPause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return narration.loaded() && narration.playing(); }, 20000));
    // Waits for the length separately, so the text below is not read while the duration is still
    // zero.
    ASSERT_TRUE(QTest::qWaitFor([&] { return narration.durationMs() > 20'000; }, 20000));
    EXPECT_EQ(narration.durationText(), "00:24");
    EXPECT_FALSE(service.requestsTo("/media/narration.m4a").isEmpty());

    narration.playPause();
    EXPECT_FALSE(narration.playing());
    narration.playPause();
    EXPECT_TRUE(narration.playing());
    EXPECT_FALSE(narration.loading()) << "a pause and play again does not load it again";

    narration.skip(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return narration.positionMs() >= 10'000; }, 20000));

    // Past the end: it finishes and stands at the start, paused.
    narration.skip(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !narration.playing(); }, 20000));
    EXPECT_EQ(narration.positionMs(), 0);
    EXPECT_EQ(narration.positionText(), "00:00");
    narration.playPause();
    // Either state will do, as starting again from the end may go through loading first.
    EXPECT_TRUE(narration.playing() || narration.loading());
}
