/*
 * Checks how a start chooses between the intro and the returning splash, first in the plain
 * function decide, then in SplashGate driven by a manual clock and by answers the test holds back.
 * The gate's mode settles when both answers are in or when the decision window runs out. Its
 * finish needs two things, the end of the animation and a session answer, and is reported once.
 * The last tests cover the stored flag that the choice depends on.
 */
#include "splash/splash_gate.h"
#include "persistence/shared_preference_manager.h"
#include "support/test_env.h"
#include "utils/time/clock.h"

#include <gtest/gtest.h>

using splash_decision::Mode;

TEST(SplashDecision, IntroOnlyOnFirstStartWithoutSession)
{
    // An empty optional is an unknown answer. The intro needs two definite noes: with introSeen
    // false and the session unknown the outcome is returning, and the flag is left unmarked.
    struct Case {
        std::optional<bool> introSeen, session;
        Mode mode;
        bool mark;
    } cases[] = {
        {false, false, Mode::intro, false},
        {false, true, Mode::returning, true},  // a signed-in user never sees the intro later
        {true, false, Mode::returning, false},
        {true, true, Mode::returning, false},
        {std::nullopt, false, Mode::returning, false},
        {false, std::nullopt, Mode::returning, false},
        {std::nullopt, std::nullopt, Mode::returning, false},
    };
    for (const Case &c : cases) {
        const auto outcome = splash_decision::decide(c.introSeen, c.session);
        EXPECT_EQ(outcome.mode, c.mode);
        EXPECT_EQ(outcome.markIntroSeen, c.mark);
    }
}

namespace {
// Sources answering when the test says so.
struct Fake {
    // The callbacks are stored, not called, so the test picks the moment of each answer. A second
    // ask overwrites the stored one.
    SplashGate::Answer introAnswer, sessionAnswer;
    int marks = 0;
    SplashGate::Sources sources()
    {
        return {[this](QObject *, SplashGate::Answer a) { introAnswer = a; },
                [this](QObject *, SplashGate::Answer a) { sessionAnswer = a; }, [this] { ++marks; }};
    }
};

// Member order matters: the gate is built from the clock and the fake, so both are declared before
// it and are destroyed after it.
struct GateRun {
    ManualClock clock;
    Fake fake;
    SplashGate gate{fake.sources(), clock};
    std::optional<bool> result;
    int finishes = 0;
    GateRun()
    {
        // Connected before start, so a finish could not slip by uncounted.
        QObject::connect(&gate, &SplashGate::finishedWith, [this](bool signedIn) {
            result = signedIn;
            ++finishes;
        });
        gate.start();
    }
};
} // namespace

TEST(SplashGate, BlackUntilDecidedThenModeByAnswers)
{
    struct Case {
        bool introSeen, session;
        SplashGate::Mode mode;
        // An intro counts as seen only once it has ended, hence 0 marks before and 1 after. A
        // signed-in user with an unset flag is marked at the decision, and the end of the
        // animation adds nothing.
        int marksBeforeEnd, marksAfterEnd;
    } cases[] = {
        {false, false, SplashGate::Mode::Intro, 0, 1},
        {false, true, SplashGate::Mode::Returning, 1, 1},
        {true, true, SplashGate::Mode::Returning, 0, 0},
        {true, false, SplashGate::Mode::Returning, 0, 0},
    };
    for (const Case &c : cases) {
        GateRun run;
        EXPECT_EQ(run.gate.mode(), SplashGate::Mode::Pending);
        run.fake.introAnswer(c.introSeen);
        EXPECT_EQ(run.gate.mode(), SplashGate::Mode::Pending);
        run.fake.sessionAnswer(c.session);
        EXPECT_EQ(run.gate.mode(), c.mode);
        EXPECT_EQ(run.fake.marks, c.marksBeforeEnd);
        // Tests that the optional is still empty, not that the user is signed out.
        EXPECT_FALSE(run.result);
        run.gate.animationDone();
        // The repeated end must neither mark nor finish a second time.
        run.gate.animationDone();
        EXPECT_EQ(run.fake.marks, c.marksAfterEnd);
        EXPECT_EQ(run.result, c.session);
        EXPECT_EQ(run.finishes, 1);
    }
}

TEST(SplashGate, SlowSessionReadPlaysReturningButWaitsForTheRealAnswer)
{
    GateRun run;
    run.fake.introAnswer(false);
    run.clock.advance(SplashGate::decisionWindowMs);
    EXPECT_EQ(run.gate.mode(), SplashGate::Mode::Returning);
    run.gate.animationDone();
    run.clock.advance(60'000);
    EXPECT_FALSE(run.result) << "a slow disk must not sign the user out";
    run.fake.sessionAnswer(true);
    EXPECT_EQ(run.result, true);
    // The same two answers arriving inside the window would have marked the flag; the late session
    // answer does not.
    EXPECT_EQ(run.fake.marks, 0) << "the intro did not play";
}

// The wait after the animation is bounded: after the cap the splash offers a
// retry, which asks again and waits again; nobody is signed out meanwhile.
TEST(SplashGate, ASessionSlowerThanTheCapOffersARetry)
{
    GateRun run;
    run.fake.introAnswer(true);
    run.clock.advance(SplashGate::decisionWindowMs);
    run.gate.animationDone();
    // The cap is counted from the end of the animation, so the offer must be absent one
    // millisecond before it and present exactly on it.
    run.clock.advance(SplashGate::sessionWaitCapMs - 1);
    EXPECT_FALSE(run.gate.waitingTooLong());
    run.clock.advance(1);
    EXPECT_TRUE(run.gate.waitingTooLong());
    EXPECT_FALSE(run.result);

    // The retry asks the session source again and restarts the cap.
    SplashGate::Answer first = run.fake.sessionAnswer;
    // Emptying the slot lets the assertion below prove that retry asked anew. The earlier callback
    // lives on in first and can still answer.
    run.fake.sessionAnswer = nullptr;
    run.gate.retry();
    EXPECT_FALSE(run.gate.waitingTooLong());
    ASSERT_TRUE(run.fake.sessionAnswer) << "the retry did not ask again";
    run.clock.advance(SplashGate::sessionWaitCapMs);
    EXPECT_TRUE(run.gate.waitingTooLong());

    // Whichever request answers first decides, once.
    first(true);
    EXPECT_EQ(run.result, true);
    EXPECT_FALSE(run.gate.waitingTooLong());
    // This contradicts the answer already taken and must be ignored, so the count of finishes
    // stays at 1.
    run.fake.sessionAnswer(false);
    EXPECT_EQ(run.finishes, 1);
}

TEST(SplashGate, AnswersAfterTheWindowDoNotChangeTheAnimation)
{
    GateRun run;
    run.clock.advance(SplashGate::decisionWindowMs);
    EXPECT_EQ(run.gate.mode(), SplashGate::Mode::Returning);
    run.fake.introAnswer(false);
    run.fake.sessionAnswer(false);
    EXPECT_EQ(run.gate.mode(), SplashGate::Mode::Returning);
    // Both answers are in, but the result still waits for the animation to end.
    EXPECT_FALSE(run.result);
    run.gate.animationDone();
    EXPECT_EQ(run.result, false);
}

TEST(SplashPrefs, FlagLivesInThePreferenceStoreAndGoesWithItsClear)
{
    test_env::Sandbox sandbox;
    EXPECT_FALSE(splash_prefs::introSeen());
    splash_prefs::markIntroSeen();
    EXPECT_TRUE(splash_prefs::introSeen());
    SharedPreferenceManager().clear();
    EXPECT_FALSE(splash_prefs::introSeen());
}

TEST(SplashPrefs, UnreadableFlagCountsAsSeen)
{
    test_env::Sandbox sandbox;
    // Stores text where a flag is expected. A value that cannot be read counts as seen, so it does
    // not bring the intro back.
    SharedPreferenceManager().setString(QString::fromLatin1(splash_prefs::kIntroSeenKey), QStringLiteral("yes"));
    EXPECT_TRUE(splash_prefs::introSeen());
}
