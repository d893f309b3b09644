// The tour's stories and events: a success story's interview, played on the
// ceremonies' video page, and Escape back to the home.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, AStorysInterviewOnTheVideoPage)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("stories"), QPointF(240, 400), named("storyPlay0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("interview"), named("storyPlay0"), named("festoraVideoPlayer")));
    ASSERT_TRUE(waitFor(QStringLiteral("interview-plays"), [&] {
        const std::optional<QRectF> player = whereIs(named("festoraVideoPlayer"));
        return player && pictureMoves(*player, 1500);
    }));
    grab(QStringLiteral("interview"));
    ASSERT_TRUE(actUntil(QStringLiteral("home-again"), [&] { return key(QStringLiteral("Escape")); },
                         [&] { return atShell(); }));
}

} // namespace tour_test
