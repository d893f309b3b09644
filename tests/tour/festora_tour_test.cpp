// The tour's stories and events: a success story's interview, played on the
// ceremonies' video page, then the home's Festora pill to the ceremony hub,
// an answer changed to Maybe and a selection typed and sent in its sheet.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, AStorysInterviewAndTheCeremonyHub)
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

    // The hub: the sample student comes; Change, then Maybe.
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("festora-pill"), QPointF(240, 400), named("storiesFestora")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("hub"), named("storiesFestora"), named("festoraChangeAttending")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("change"), named("festoraChangeAttending"), named("festoraAnswerMaybe")));
    ASSERT_TRUE(tapUntil(QStringLiteral("maybe"), named("festoraAnswerMaybe"), [&] {
        return shows(named("festoraChangeAnswered"))
            && requestsTo("PUT", "/api/festora/festora-2026-delhi/rsvp") > 0;
    }));

    // Be on stage: the selection sheet, filled by keyboard and sent.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("be-on-stage"), named("festoraHubBeOnStage"), named("festoraSubmitSelection")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("selection"), named("festoraSubmitSelection"), named("festoraSelectionExam")));
    ASSERT_TRUE(tapUntil(QStringLiteral("exam"), named("festoraSelectionExam"), [&] {
        for (const Shown &item : shown())
            if (item.name == QLatin1String("festoraSelectionExam")) return item.focused;
        return false;
    }));
    ASSERT_TRUE(type(QStringLiteral("SSC CGL")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(type(QStringLiteral("AIR 214")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(type(QStringLiteral("Tax Assistant")));
    grab(QStringLiteral("selection-typed"));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor(QStringLiteral("selection-sent"), [&] {
        return requestsTo("POST", "/api/festora/selections") > 0 && !shows(named("festoraSelectionSheet"));
    }));
    grab(QStringLiteral("selection-sent"));
    ASSERT_TRUE(backToShell(QStringLiteral("back")));
}

} // namespace tour_test
