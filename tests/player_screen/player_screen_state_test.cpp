// The class page's layout and room decisions without a window: the chat
// segment at start, the switch between portrait and landscape, the side
// panel's tabs and width, and the room status shown over the video.
#include "screens/video_player/video_player_screen_state.h"
#include "view_model/live_class/chat_provider.h"

#include <gtest/gtest.h>

namespace player_screen_state_test {

std::unique_ptr<VideoPlayerScreenState> makeState(bool isChat, bool isLive, const QString &courseId = "course-1")
{
    auto state = std::make_unique<VideoPlayerScreenState>();
    state->setProperty("classId", QStringLiteral("class-1"));
    state->setProperty("courseId", courseId);
    state->setProperty("isChat", isChat);
    state->setProperty("isLive", isLive);
    state->begin();
    return state;
}

TEST(PlayerScreenState, ChatSegmentAndLayoutSwitches)
{
    EXPECT_TRUE(makeState(true, true)->showChat());
    EXPECT_FALSE(makeState(true, false)->showChat());

    auto state = makeState(true, true);
    state->applyPlayerMode(false); // to landscape with the chat segment on
    EXPECT_FALSE(state->isPortrait());
    EXPECT_EQ(state->sidePanelTab(), QStringLiteral("chat"));
    EXPECT_FALSE(state->isSidePanelShowing());
    state->setSidePanelShowing(true);
    state->selectSidePanelTab(QStringLiteral("notes"));
    state->toggleScreenRotation(); // back to portrait with notes open
    EXPECT_TRUE(state->isPortrait());
    EXPECT_FALSE(state->showChat());
    EXPECT_FALSE(state->isSidePanelShowing());
}

TEST(PlayerScreenState, SidePanelTabsAndWidth)
{
    auto recorded = makeState(false, false);
    EXPECT_EQ(recorded->sidePanelTabs(), QStringList{"notes"});
    recorded->setProperty("hasTests", true);
    recorded->setProperty("hasPdfs", true);
    EXPECT_EQ(recorded->sidePanelTabs(), (QStringList{"notes", "test", "pdf"}));
    EXPECT_EQ(makeState(true, false, QString())->sidePanelTabs(), (QStringList{"chat", "notes"}));
    recorded->applyPlayerMode(false);
    EXPECT_EQ(recorded->sidePanelTab(), QStringLiteral("notes"));

    EXPECT_DOUBLE_EQ(VideoPlayerScreenState::sidePanelWidth(788, 12), 312);
    EXPECT_DOUBLE_EQ(VideoPlayerScreenState::sidePanelWidth(1000), 380);
    EXPECT_DOUBLE_EQ(VideoPlayerScreenState::sidePanelWidth(900), 342);
}

TEST(PlayerScreenState, RoomStatusOverTheVideo)
{
    auto state = makeState(true, true);
    state->onChatChanged(0, RoomStatus::ended); // never live here: the player stays
    EXPECT_EQ(state->roomMessage(), QString());
    state->onChatChanged(0, RoomStatus::preparing);
    EXPECT_EQ(state->roomMessage(), QStringLiteral("Class will be live soon"));
    state->onChatChanged(0, RoomStatus::live);
    EXPECT_TRUE(state->hasBeenLive());
    EXPECT_EQ(state->roomMessage(), QString());
    state->onChatChanged(0, RoomStatus::reconnecting); // nothing loaded ahead: shown at once
    EXPECT_EQ(state->roomMessage(), QStringLiteral("Teacher is reconnecting"));
    state->onChatChanged(0, RoomStatus::ended);
    EXPECT_EQ(state->roomMessage(), QStringLiteral("Class has ended.\nThe recording will be available soon."));
    EXPECT_FALSE(state->deferredRoomStatus());
}

TEST(PlayerScreenState, PlaybackRefusalMarksDeniedAndDropsTheQualities)
{
    ChatProvider &chat = ChatProvider::getInstance();
    const QList<AvailableResolutionList> qualities{{"720p", "https://cdn.example/720.m3u8", 310, false},
                                                   {"480p", "https://cdn.example/480.m3u8", 150, true}};
    auto state = makeState(false, false);
    state->listenTo(&chat);

    chat.setAvailableResolutionList(qualities, QStringLiteral("class-1"));
    ASSERT_TRUE(chat.hasResolutionsFor(QStringLiteral("class-1")));
    EXPECT_FALSE(chat.hasResolutionsFor(QStringLiteral("class-2")));
    EXPECT_TRUE(chat.availableResolutionList().at(0).selected); // the first row is picked, only it
    EXPECT_FALSE(chat.availableResolutionList().at(1).selected);

    state->onPlaybackError(500); // left to the player
    EXPECT_FALSE(state->playbackDenied());
    EXPECT_TRUE(chat.hasResolutionsFor(QStringLiteral("class-1")));

    state->onPlaybackError(404);
    EXPECT_TRUE(state->playbackDenied());
    EXPECT_FALSE(chat.hasResolutionsFor(QStringLiteral("class-1")));

    // Qualities read again after the refusal go with the next one.
    chat.setAvailableResolutionList(qualities, QStringLiteral("class-1"));
    state->onPlaybackError(403);
    EXPECT_TRUE(chat.availableResolutionList().isEmpty());

    chat.setAvailableResolutionList(qualities, QStringLiteral("class-1"));
    chat.stop(); // leaving the room forgets them too
    EXPECT_FALSE(chat.hasResolutionsFor(QStringLiteral("class-1")));
}

} // namespace player_screen_state_test
