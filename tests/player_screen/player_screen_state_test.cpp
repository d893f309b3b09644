// The class page's layout and room decisions without a window: the chat
// segment at start, the switch between portrait and landscape, the side
// panel's tabs and width, and the room status shown over the video.
#include "screens/video_player/video_player_screen_state.h"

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

TEST(PlayerScreenState, PlaybackRefusalMarksDenied)
{
    auto state = makeState(false, false);
    state->onPlaybackError(500);
    EXPECT_FALSE(state->playbackDenied());
    state->onPlaybackError(404);
    EXPECT_TRUE(state->playbackDenied());
}

} // namespace player_screen_state_test
