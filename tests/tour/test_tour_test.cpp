// The tour's tests: one opened by a link, answered, paused, resumed from its
// package's list, submitted, then its analysis and solutions.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, ATestByLinkPausedResumedAndSubmitted)
{
    ASSERT_TRUE(signIn());
    // A test, opened by a link handed to a second start of the program:
    // answered and paused, resumed from its package's list, its figure
    // shown, submitted, then its analysis and solutions.
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=pkg-ssc-cgl")));
    ASSERT_TRUE(waitFor(QStringLiteral("test"), [&] {
        return requestsTo("GET", "/api/series/questionsmob/ssc-cgl-tier1-mock-01") > 0 && shows(named("saveNextButton"));
    }));
    grab(QStringLiteral("test"));
    // The second option, 14.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("answered"), named("optionTile2"), lettered("radio_button_checked")));
    // Paused: the service keeps the attempt.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("pause"), named("pauseButton"), lettered("Pause test?")));
    ASSERT_TRUE(tapUntil(QStringLiteral("paused"), lettered("Yes"),
                         [&] { return requestsTo("POST", "/api/user-test/save-pause-test") > 0; }));
    // The package's list offers the paused test as "Resume".
    ASSERT_TRUE(backToShell(QStringLiteral("shell-again")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("tests-again"), lettered("ZV Tests"), named("topSeriesOpen")));
    const Target resume{{QStringLiteral("testRowStart")}, QStringLiteral("Resume")};
    ASSERT_TRUE(actUntil(
        QStringLiteral("package"),
        [&] {
            const std::optional<QRectF> open = whereIs(named("topSeriesOpen"), named("topSeriesCard0"));
            if (!open) return Act::notYet;
            return tap(open->center()) ? Act::done : Act::failed;
        },
        [&] { return shows(lettered("SSC CGL 2026 Complete Mock Series")) && shows(resume); }));
    const int resumeAsked = requestsTo("POST", "/api/user-test/resume-test");
    // The package asks for the student's zone first: the first is chosen.
    ASSERT_TRUE(actUntil(QStringLiteral("resumed"), [&] {
        std::optional<QRectF> at = whereIs(named("zoneContinue"));
        if (at && !whereIs(lettered("radio_button_checked"), named("zoneRow0"))) at = whereIs(named("zoneRow0"));
        if (!at) at = whereIs(resume);
        if (!at) return Act::notYet;
        return tap(at->center()) ? Act::done : Act::failed;
    }, [&] {
        // Where it was: its answer chosen.
        return requestsTo("POST", "/api/user-test/resume-test") > resumeAsked && shows(named("saveNextButton"))
            && shows(lettered("radio_button_checked"));
    }));
    ASSERT_TRUE(tapUntil(QStringLiteral("figure"), named("saveNextButton"), [&] {
        return requestsTo("GET", "/admin/assets/uploads/questions/triangle-count.png") > 0;
    }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("palette"), named("paletteButton"), named("submitTestButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("summary"), named("submitTestButton"), lettered("Test summary")));
    ASSERT_TRUE(tapUntil(QStringLiteral("analysis"), lettered("Submit"), [&] {
        return requestsTo("POST", "/api/user-test/save") > 0 && requestsTo("GET", "/api/user-test/get-result/") > 0
            && shows(lettered("Test analysis"));
    }));
    // The attempt's own score: the one answer, right, is worth 2 (the
    // sample's own result says 5).
    ASSERT_TRUE(waitFor(QStringLiteral("own-score"), [&] { return shows(Target{{QStringLiteral("scoreText")}, QStringLiteral("2")}); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("solutions"), lettered("Solutions"), [&] {
        return requestsTo("GET", "/api/series/solution-questionsmob/ssc-cgl-tier1-mock-01") > 0;
    }));
}

} // namespace tour_test
