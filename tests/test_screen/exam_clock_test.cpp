// The exam clock against a stopwatch that moves only when told: irregular
// ticks, a stalled event loop, a pause, section time-outs and the end of the
// time with and without the submit dialog open.
#include "test_screen/test_screen_fixture.h"

namespace exam_clock_test {

using test_screen::ScreenStateTest;
class ExamClock : public ScreenStateTest {};

} // namespace exam_clock_test

using exam_clock_test::ExamClock;

TEST_F(ExamClock, FollowsTheStopwatchNotTheTicks)
{
    serveTest(test_screen::mixedTest());
    auto state = started();
    // Whole-test timing of 60 minutes starts one second short.
    EXPECT_EQ(state->totalTime(), 3599);
    EXPECT_TRUE(state->isTickRunning());
    EXPECT_TRUE(state->keepsDisplayAwake());

    struct Step {
        const char *name;
        qint64 ms;
        int expected;
    };
    // Ticks arrive early, late, twice inside one second, and once after a
    // 5 s stall: only whole measured seconds count, and the stall is made up
    // in one burst.
    const std::vector<Step> steps = {
        {"first fifth", 200, 3599}, {"late tick", 900, 3598},  {"inside the same second", 50, 3598},
        {"just over two", 900, 3597}, {"5 s stall", 5000, 3592}, {"tiny", 10, 3592},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        elapse(*state, step.ms);
        EXPECT_EQ(state->totalTime(), step.expected);
        EXPECT_EQ(TimerProvider::instance().remainingSeconds(), step.expected);
    }
    EXPECT_EQ(state->secondsOnQuestion(), 7);

    // Paused: the seconds pass without counting, and are not made up later.
    state->togglePause();
    ASSERT_TRUE(state->paused());
    elapse(*state, 3000);
    EXPECT_EQ(state->totalTime(), 3592);
    EXPECT_EQ(state->secondsOnQuestion(), 7);
    state->pauseDialogNo();
    elapse(*state, 1000);
    EXPECT_EQ(state->totalTime(), 3591);
    EXPECT_EQ(state->secondsOnQuestion(), 8);

    // Leaving the question books its seconds.
    state->onTapSaveNext();
    EXPECT_EQ(q(*state, 0, 0).questionTime, 8);
    EXPECT_EQ(state->secondsOnQuestion(), 0);
}

TEST_F(ExamClock, SectionTimeOutsMoveOnThenSubmit)
{
    serveTest({{"s-1", "One", false, 60, 1, {{"a", ""}, {"b", ""}}},
               {"s-2", "Two", false, 60, 2, {{"c", ""}}}});
    auto state = started();
    QSignalSpy submit(state.get(), &StartTestScreenTestRankingState::submitDialogRequested);
    EXPECT_EQ(state->totalTime(), 59);
    elapse(*state, 59'000);
    EXPECT_EQ(state->totalTime(), 0);
    EXPECT_EQ(state->sectionIndex(), 0);
    // The next second moves to the next section with its whole time.
    elapse(*state, 1000);
    EXPECT_EQ(state->sectionIndex(), 1);
    EXPECT_EQ(state->totalTime(), 120);
    EXPECT_EQ(q(*state, 0, 0).questionTime, 59);
    // A burst past the end of the last section opens the submit dialog once,
    // with the time up, and stops the clock.
    elapse(*state, 200'000);
    EXPECT_EQ(state->totalTime(), 0);
    ASSERT_EQ(submit.count(), 1);
    EXPECT_TRUE(submit.at(0).at(0).toBool());
    EXPECT_FALSE(state->isTickRunning());
    EXPECT_EQ(q(*state, 1, 0).questionTime, 120);
}

TEST_F(ExamClock, NoSectionTimeIsAClearErrorNotAnEmptySubmission)
{
    serveTest({{"s-1", "Only", false, 0, 0, {{"a", ""}}}});
    auto state = started();
    QSignalSpy submit(state.get(), &StartTestScreenTestRankingState::submitDialogRequested);
    EXPECT_TRUE(state->hasError());
    EXPECT_EQ(state->errorMessage(), "This test cannot be taken: its time is not set correctly");
    EXPECT_FALSE(state->isTickRunning());
    elapse(*state, 1000);
    EXPECT_EQ(submit.count(), 0);
}

TEST_F(ExamClock, TheEndOfTimeWithTheSubmitDialogOpen)
{
    serveTest({{"s-1", "Only", true, 1, 1, {{"a", ""}, {"b", ""}}}});
    auto state = started();
    QSignalSpy submit(state.get(), &StartTestScreenTestRankingState::submitDialogRequested);
    state->openSubmitDialog(false);
    ASSERT_EQ(submit.count(), 1);
    // The time runs out under the open dialog: nothing happens on the screen.
    elapse(*state, 120'000);
    EXPECT_EQ(state->totalTime(), 0);
    EXPECT_EQ(submit.count(), 1);
    // A non-number result changes nothing.
    state->submitDialogClosed("later");
    EXPECT_TRUE(state->isSubmitDialogOpen());
    // The dialog closes without a decision: the guard is cleared and the
    // submission the end of time owes is asked for at once.
    state->submitDialogClosed("");
    ASSERT_EQ(submit.count(), 2);
    EXPECT_TRUE(submit.at(1).at(0).toBool());
    EXPECT_TRUE(state->isSubmitDialogOpen());
}

TEST_F(ExamClock, ReturningToTheTestReopensTheGuard)
{
    serveTest(test_screen::mixedTest());
    auto state = started(false);
    QSignalSpy submit(state.get(), &StartTestScreenTestRankingState::submitDialogRequested);
    // Not pausable: back opens the submit dialog; the clock keeps running.
    state->backPressed();
    ASSERT_EQ(submit.count(), 1);
    EXPECT_FALSE(submit.at(0).at(0).toBool());
    elapse(*state, 3000);
    EXPECT_EQ(state->totalTime(), 3596);
    state->backPressed();
    EXPECT_EQ(submit.count(), 1);
    state->submitDialogClosed("3596");
    EXPECT_FALSE(state->isSubmitDialogOpen());
    state->backPressed();
    EXPECT_EQ(submit.count(), 2);
    // The clock field text of the header.
    EXPECT_EQ(StartTestScreenTestRankingState::clockFields(3725), (QStringList{"01", "02", "05"}));
    EXPECT_EQ(StartTestScreenTestRankingState::clockFields(0), (QStringList{"00", "00", "00"}));
    EXPECT_EQ(StartTestScreenTestRankingState::clockFields(25 * 3600), (QStringList{"01", "00", "00"}));
}
