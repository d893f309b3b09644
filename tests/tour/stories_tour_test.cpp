// The tour's success stories: a story of the home opens the stories page on
// it, the dialog steps back to the last loaded story and on across into the
// next page, and that story's interview plays on the video page.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, AStoryFromTheHomeThroughItsDialogToItsInterview)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("stories"), QPointF(240, 400), named("storyPhoto0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("story"), named("storyPhoto0"), Target{{"topperCounterText"}, "1 / 45"}));
    grab(QStringLiteral("dialog"));
    ASSERT_TRUE(actUntil(QStringLiteral("last-loaded"), [&] { return key(QStringLiteral("Left")); },
                         [&] { return whereIs(Target{{"topperCounterText"}, "30 / 45"}).has_value(); }));
    ASSERT_TRUE(actUntil(QStringLiteral("next-page"), [&] { return key(QStringLiteral("Right")); },
                         [&] { return whereIs(Target{{"topperCounterText"}, "31 / 45"}).has_value(); }));
    grab(QStringLiteral("next-page"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("interview"), named("topperWatchInterview"), named("festoraVideoPlayer")));
    ASSERT_TRUE(waitFor(QStringLiteral("interview-plays"), [&] {
        const std::optional<QRectF> player = whereIs(named("festoraVideoPlayer"));
        return player && pictureMoves(*player, 1500);
    }));
    grab(QStringLiteral("interview"));
    ASSERT_TRUE(actUntil(QStringLiteral("dialog-again"), [&] { return key(QStringLiteral("Escape")); },
                         [&] { return whereIs(Target{{"topperCounterText"}, "31 / 45"}).has_value(); }));
    ASSERT_TRUE(actUntil(QStringLiteral("stories-page"), [&] { return key(QStringLiteral("Escape")); },
                         [&] { return !whereIs(named("topperDialog")) && whereIs(named("testimonialsFeed")); }));
    grab(QStringLiteral("stories"));
}

} // namespace tour_test
