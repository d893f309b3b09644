// The path form of signed playback addresses, the warm-up channel's
// de-duplication, and the recognition of streaming-site links.
#include "core/channels/method_channel.h"
#include "utils/playback/youtube_links.h"
#include "utils/player_warmup/player_warmup.h"
#include "utils/signed_playback_url/signed_playback_url.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace signed_address_test {

struct RewriteCase {
    const char *input;
    const char *expected;
};

TEST(SignedAddress, RewritesIntoThePath)
{
    // The whole query moves between host and path, with its order kept and each token renamed:
    // x=1&token=S&expires=9&y=2 becomes the segment x=1&bcdn_token=S&expires=9&y=2. The name must
    // match in full, so xtoken does not count as a token. An address that already has a signed
    // path keeps it, even with a newer token in its query.
    const RewriteCase cases[] = {
        {"https://cdn.test/dir/file.m3u8?token=SIG&expires=123", "https://cdn.test/bcdn_token=SIG&expires=123/dir/file.m3u8"},
        {"https://cdn.test/a.m3u8?x=1&token=S&expires=9&y=2", "https://cdn.test/x=1&bcdn_token=S&expires=9&y=2/a.m3u8"},
        {"https://cdn.test/a.m3u8?token=A&token=B&expires=9", "https://cdn.test/bcdn_token=A&bcdn_token=B&expires=9/a.m3u8"},
        // Left alone: nothing to move, only one half of the signature, no path.
        {"https://cdn.test/a.m3u8", "https://cdn.test/a.m3u8"},
        {"https://cdn.test/a.m3u8?", "https://cdn.test/a.m3u8?"},
        {"https://cdn.test/a.m3u8?token=S", "https://cdn.test/a.m3u8?token=S"},
        {"https://cdn.test/a.m3u8?expires=9", "https://cdn.test/a.m3u8?expires=9"},
        {"https://cdn.test/a.m3u8?xtoken=S&expires=9", "https://cdn.test/a.m3u8?xtoken=S&expires=9"},
        {"https://cdn.test?token=S&expires=9", "https://cdn.test?token=S&expires=9"},
        {"cdn.test/a.m3u8?token=S&expires=9", "cdn.test/a.m3u8?token=S&expires=9"},
        {"https://cdn.test/bcdn_token=S&expires=9/a.m3u8?token=T&expires=10",
         "https://cdn.test/bcdn_token=S&expires=9/a.m3u8?token=T&expires=10"},
    };
    for (const RewriteCase &c : cases) {
        // The input is streamed into the message because a failure inside the loop would otherwise
        // not tell which row broke.
        EXPECT_EQ(toPathEmbeddedSignedUrl(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
        // Rewriting twice changes nothing more.
        EXPECT_EQ(toPathEmbeddedSignedUrl(toPathEmbeddedSignedUrl(QString::fromLatin1(c.input))),
                  QString::fromLatin1(c.expected));
    }
}

struct LinkCase {
    const char *text;
    const char *id; // empty: not a streaming-site link
};

TEST(SignedAddress, RecognisesStreamingSiteLinks)
{
    // An id has eleven characters: a bare one is taken as it stands, and v=short, with five, is
    // refused. The host has to match as a whole, so a longer host that merely begins with youtu.be
    // yields nothing.
    const LinkCase cases[] = {
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"  https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10  ", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://music.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ?si=x", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://youtube.com/shorts/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/live/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        // A live link whose segment runs on yields its first eleven characters.
        {"https://www.youtube.com/live/dQw4w9WgXcQextra", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch", ""},
        {"https://www.youtube.com/watch?v=short", ""},
        {"https://cdn.test/bcdn_token=S&expires=9/master.m3u8", ""},
        {"https://youtu.be.evil.test/dQw4w9WgXcQ", ""},
        {"", ""},
    };
    for (const LinkCase &c : cases) {
        const auto id = AppropriateVideoPlayer::youtubeId(QString::fromLatin1(c.text));
        // A missing id is folded into the empty string, which is how the table marks a row that is
        // no link.
        EXPECT_EQ(id.value_or(QString()), QString::fromLatin1(c.id)) << c.text;
        // The first character of an empty C string is its terminating zero, so the expected answer
        // is false for exactly the rows with an empty id.
        EXPECT_EQ(AppropriateVideoPlayer::isYoutubeUrl(QString::fromLatin1(c.text)), *c.id != 0) << c.text;
    }
    // The short form is turned into the watch form, while the next check shows that any other
    // address comes back unchanged.
    EXPECT_EQ(AppropriateVideoPlayer::youtubeWatchUrl(QStringLiteral("https://youtu.be/dQw4w9WgXcQ")),
              QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    EXPECT_EQ(AppropriateVideoPlayer::youtubeWatchUrl(QStringLiteral("https://cdn.test/a.m3u8")),
              QStringLiteral("https://cdn.test/a.m3u8"));
}

// Puts a recording handler on the warm-up channel and a hand-moved clock behind the singleton, so
// the thirty-second rule is tested without waiting. The singleton outlives each test, hence the
// reset on both sides.
class WarmupTest : public testing::Test {
protected:
    ManualClock clock;
    QStringList calls;
    void SetUp() override
    {
        PlayerWarmup::instance().resetForTest();
        PlayerWarmup::instance().setClock(&clock);
        MethodChannels::instance().setHandler(
            QStringLiteral("player_warmup"), [this](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
                // One entry is the method, a space and the url argument. A call without a url
                // leaves the space at the end, which is why the warm-up test expects "warmUp " and
                // not "warmUp".
                calls << method + QLatin1Char(' ') + arguments.toMap().value(QStringLiteral("url")).toString();
                co_return QVariant();
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to leave the channel before the fixture is
        // destroyed.
        MethodChannels::instance().removeHandler(QStringLiteral("player_warmup"));
        // The clock is a member of the fixture too; the singleton must let go of its pointer
        // before the member dies.
        PlayerWarmup::instance().setClock(nullptr);
        PlayerWarmup::instance().resetForTest();
    }
};

TEST_F(WarmupTest, PreconnectsEachClassOnceInThirtySeconds)
{
    PlayerWarmup::preconnect(QStringLiteral("c1"), QStringLiteral("https://cdn.test/a.m3u8"));
    clock.advance(29000);
    // Dropped: only 29 s have passed since c1 was last connected.
    PlayerWarmup::preconnect(QStringLiteral("c1"), QStringLiteral("https://cdn.test/a.m3u8"));
    // Another class on the same host is its own key.
    PlayerWarmup::preconnect(QStringLiteral("c2"), QStringLiteral("https://cdn.test/b.m3u8"));
    // Now at 31 s, counted from the first c1 call. The dropped call at 29 s must not have
    // restarted the period, or this one would be just 2 s into it and be dropped as well.
    clock.advance(2000);
    PlayerWarmup::preconnect(QStringLiteral("c1"), QStringLiteral("https://cdn.test/a.m3u8"));
    // Not an address with a host: nothing.
    PlayerWarmup::preconnect(QStringLiteral("c3"), QStringLiteral("no address"));
    // Waits for at least three, not exactly three, so that a surplus call recorded by then fails
    // the comparison below with the full list in its message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 3; }, 20000));
    EXPECT_EQ(calls, (QStringList{"preconnect https://cdn.test/a.m3u8", "preconnect https://cdn.test/b.m3u8",
                                  "preconnect https://cdn.test/a.m3u8"}));
}

TEST_F(WarmupTest, WarmsUpOnceAndSurvivesAMissingHandler)
{
    // Both calls come before the event loop runs again, so the second must be held back even if
    // the first has not reached the handler yet.
    PlayerWarmup::warmUp();
    PlayerWarmup::warmUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 20000));
    EXPECT_EQ(calls, QStringList{"warmUp "});
    // The desktop host answers nobody: the failure is only logged.
    MethodChannels::instance().removeHandler(QStringLiteral("player_warmup"));
    // c9 is a key this test has not used, so de-duplication is not what keeps the call from being
    // recorded.
    PlayerWarmup::preconnect(QStringLiteral("c9"), QStringLiteral("https://cdn.test/a.m3u8"));
    EXPECT_EQ(calls.size(), 1);
}

} // namespace signed_address_test
