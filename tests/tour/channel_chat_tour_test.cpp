// The tour's broadcast channel: a channel link opens it full screen, the
// first visit walks through its header and posts, the channel types and
// posts while the student reads, and the pinned bar jumps
// by keyboard; its pill opens what the channel shared.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheBroadcastChannel)
{
    ASSERT_TRUE(startPeer(channels, "sample_channel_chat.py", {QStringLiteral("--post-after"), QStringLiteral("0.5")}));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/broadcast/vantro-daily")));
    ASSERT_TRUE(waitFor(QStringLiteral("channel"), [&] { return shows(named("standaloneDailyChatPage")) && shows(named("pinnedMessagesBar")); }));
    // The first visit walks through the header and the posts.
    ASSERT_TRUE(waitFor(QStringLiteral("walkthrough"), [&] { return shows(named("channelWalkthrough")) && shows(lettered("Everything the channel shared")); }));
    grab(QStringLiteral("walkthrough"));
    ASSERT_TRUE(tapUntil(QStringLiteral("walkthrough-search"), named("walkthroughNext"), [&] { return shows(lettered("Search this channel")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("walkthrough-posts"), named("walkthroughNext"), [&] { return shows(lettered("The posts")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("walkthrough-done"), named("walkthroughNext"), [&] { return !shows(named("channelWalkthrough")); }));
    grab(QStringLiteral("channel"));
    // The channel types, then its message arrives live.
    ASSERT_TRUE(waitFor(QStringLiteral("live-post"), [&] { return channels.reportsOf(QStringLiteral("join")) > 0 && !shows(named("typingBubble")) && shows(lettered("Quick one before the quiz: the 16th Finance Commission is chaired by Arvind Panagariya.")); }));
    grab(QStringLiteral("live-post"));
    ASSERT_TRUE(tapUntil(QStringLiteral("pin-jump"), named("pinnedMessagesBar"), [&] { return shows(lettered("Pinned message #2")); }));
    grab(QStringLiteral("pin-jump"));
    // The channel pill opens what the channel shared.
    ASSERT_TRUE(tapUntil(QStringLiteral("shared-content"), named("channelPill"), [&] { return shows(named("sharedContentScreen")) && shows(lettered("Media (24)")); }));
    grab(QStringLiteral("shared-content"));
}

} // namespace tour_test
