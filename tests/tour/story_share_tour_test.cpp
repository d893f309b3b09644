// The tour's own story: the home's stories' plus button, "Submit my
// selection", the form filled by keyboard over the student's saved place,
// sent, and the home asking for its stories again.
#include "tour/tour_fixture.h"

namespace tour_test {

// Each step acts and then waits for something observable: an item on screen, the focused field, or
// a count of requests. ASSERT_TRUE ends the test at the first step that fails, so a later step can
// rely on the screen the earlier one reached.
TEST_F(Tour, ASelectionSharedFromTheHomesStories)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("stories"), QPointF(240, 400), named("storiesShare")));
    ASSERT_TRUE(waitFor(QStringLiteral("stories-loaded"), [&] { return requestsTo("GET", "/api/testimonials") > 0; }));
    // Taken only after the first load has been seen and before anything is sent. With one load so
    // far, the last wait needs a second; a count taken too early could be 0, and the first load
    // alone would then satisfy it.
    const int loads = requestsTo("GET", "/api/testimonials");
    ASSERT_TRUE(tapUntilShown(QStringLiteral("share-sheet"), named("storiesShare"), named("shareStorySubmit")));
    grab(QStringLiteral("share-sheet"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("form"), named("shareStorySubmit"), named("createTestimonialExam")));
    ASSERT_TRUE(waitFor(QStringLiteral("saved-place"), [&] { return shows(lettered("Uttar Pradesh")) && shows(lettered("Lucknow")); }));
    // Reads the screen afresh on each call, so a wait can poll it. The first item of that name
    // decides, and a name not on screen counts as not focused.
    const auto focusedOn = [&](const char *name) {
        for (const Shown &item : shown())
            if (item.name == QLatin1String(name)) return item.focused;
        return false;
    };
    // Typed keys carry no target of their own, so the field must hold the focus before the first
    // letter.
    ASSERT_TRUE(tapUntil(QStringLiteral("exam"), named("createTestimonialExam"), [&] { return focusedOn("createTestimonialExam"); }));
    ASSERT_TRUE(type(QStringLiteral("SSC CGL")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(type(QStringLiteral("Tax Assistant")));
    // On by keyboard, the form scrolling after it: past the saved place to
    // the rank, then the year.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor(QStringLiteral("state"), [&] { return focusedOn("createTestimonialState"); }));
    // Two Tabs lead from the state to the rank with nothing typed between, which leaves the saved
    // place as it was.
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    ASSERT_TRUE(waitFor(QStringLiteral("rank"), [&] { return focusedOn("createTestimonialRank"); }));
    ASSERT_TRUE(type(QStringLiteral("AIR 214")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor(QStringLiteral("year"), [&] { return focusedOn("createTestimonialYear"); }));
    ASSERT_TRUE(type(QStringLiteral("2025")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor(QStringLiteral("experience"), [&] { return focusedOn("createTestimonialExperience"); }));
    ASSERT_TRUE(type(QStringLiteral("Daily mocks and the weekly live tests.")));
    grab(QStringLiteral("form-typed"));
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    // Return acts on the focused item, so the button's focus is confirmed before it is pressed.
    ASSERT_TRUE(waitFor(QStringLiteral("submit-focused"), [&] { return focusedOn("createTestimonialSubmit"); }));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor(QStringLiteral("submitted"), [&] {
        // The request alone could be counted while the form is still up, so both are required.
        return requestsTo("POST", "/api/testimonials/submit") > 0 && !shows(named("createTestimonialFrame"));
    }));
    ASSERT_TRUE(waitFor(QStringLiteral("stories-again"), [&] { return requestsTo("GET", "/api/testimonials") > loads; }));
    grab(QStringLiteral("submitted"));
}

} // namespace tour_test
