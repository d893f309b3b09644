// The tour's global search: the Search tab's microphone on this machine,
// which has no microphone, says that voice search is unavailable and opens
// no listening overlay; then the tab finds "maths", and a course and a class
// found there open their pages (the class from the second of the student's
// two courses that hold it).
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheSearchTabWithoutAMicrophoneFindsAndOpens)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-tab"), named("barEntry5"), named("globalSearchMic")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("voice-unavailable"), named("globalSearchMic"),
                              {{QStringLiteral("toastMessage")},
                               QStringLiteral("Voice search is unavailable. Please allow microphone access and try again.")}));
    grab(QStringLiteral("voice-unavailable"));
    EXPECT_FALSE(shows(named("voiceListeningLayer")));

    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-field"), named("barEntry5"), named("globalSearchField")));
    // Enter runs the term at once.
    ASSERT_TRUE(actUntil(QStringLiteral("search-hits"), [&] { return typeInto("globalSearchField", QStringLiteral("maths")); },
                         [&] { return shows(named("searchResultCard_ssc-foundation-2026")); }));
    grab(QStringLiteral("search-hits"));
    ASSERT_TRUE(opensAScreen(QStringLiteral("search-course"), named("searchResultCard_ssc-foundation-2026")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-tab-again"), named("barEntry5"), named("globalSearchChip_classes")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-classes"), named("globalSearchChip_classes"),
                              named("searchResultCard_class-div-1")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-class"), named("searchResultCard_class-div-1"), named("classBatchTile1")));
    grab(QStringLiteral("search-batch-picker"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("search-player"), named("classBatchTile1"), named("playerClassTitle")));
    grab(QStringLiteral("search-player"));
}

} // namespace tour_test
