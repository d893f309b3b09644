// The tour's Shorts tab: a short's link opens the feed on it and its picture
// moves; Down brings the next short, which plays; Space pauses and plays;
// "Read full story" opens the story, and coming back plays the short again.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheShortsFeedPlaysTheShortInView)
{
    sceneGraph = SceneGraph::openGl;
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/shorts/short-repo-rate")));
    ASSERT_TRUE(waitFor(QStringLiteral("feed"), [&] { return shows(lettered("RBI holds the repo rate at 6.5%")); }));
    const std::optional<QRectF> pager = whereIs(named("shortsPager"));
    ASSERT_TRUE(pager);
    // Clear of the texts and buttons over the video.
    const QRectF picture(pager->x() + pager->width() * 0.2, pager->y() + pager->height() * 0.25, pager->width() * 0.5,
                         pager->height() * 0.3);
    ASSERT_TRUE(waitFor(QStringLiteral("plays"), [&] { return pictureMoves(picture, 2000); }));
    grab(QStringLiteral("plays"));

    ASSERT_TRUE(focusWindow() && key(QStringLiteral("Down")));
    ASSERT_TRUE(waitFor(QStringLiteral("next"), [&] {
        return shows(lettered("ISRO's launch in one minute")) && pictureMoves(picture, 2000);
    }));
    grab(QStringLiteral("next"));
    ASSERT_TRUE(key(QStringLiteral("space")));
    ASSERT_TRUE(waitFor(QStringLiteral("paused"), [&] { return !pictureMoves(picture, 1500); }));
    ASSERT_TRUE(key(QStringLiteral("space")));
    ASSERT_TRUE(waitFor(QStringLiteral("played"), [&] { return pictureMoves(picture, 2000); }));

    ASSERT_TRUE(key(QStringLiteral("Up")));
    ASSERT_TRUE(waitFor(QStringLiteral("back-up"), [&] { return shows(lettered("RBI holds the repo rate at 6.5%")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("story"), named("shortsReadStory"), named("caLanguageContinue")));
    grab(QStringLiteral("story"));
    ASSERT_TRUE(backToShell(QStringLiteral("story-back")));
    ASSERT_TRUE(waitFor(QStringLiteral("resumed"), [&] {
        return shows(lettered("RBI holds the repo rate at 6.5%")) && pictureMoves(picture, 2000);
    }));
    grab(QStringLiteral("resumed"));
}

} // namespace tour_test
