// The tour's voice search: the Search tab's microphone on this machine,
// which has no microphone, says that voice search is unavailable and opens
// no listening overlay.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, VoiceSearchWithoutAMicrophone)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-tab"), named("barEntry5"), named("globalSearchMic")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("voice-unavailable"), named("globalSearchMic"),
                              {{QStringLiteral("toastMessage")},
                               QStringLiteral("Voice search is unavailable. Please allow microphone access and try again.")}));
    grab(QStringLiteral("voice-unavailable"));
    EXPECT_FALSE(shows(named("voiceListeningLayer")));
}

} // namespace tour_test
