// The tour's subsystems: one main road through each, from the shell.
#include "tour/tour_fixture.h"

#include <algorithm>

namespace tour_test {

TEST_F(Tour, TheHomesCoverFlowContinueAndEducators)
{
    sceneGraph = SceneGraph::openGl;
    ASSERT_TRUE(signIn());
    // Continue where the student left, and an educator's page.
    const QPointF middle(240, 400);
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("continue-shown"), middle, named("homeContinueCard0")));
    ASSERT_TRUE(opensAScreen(QStringLiteral("continue"), named("homeContinueCard0")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("educators"), middle, named("educatorCard0")));
    ASSERT_TRUE(opensAScreen(QStringLiteral("educator"), named("educatorCard0")));
    // The banners' cover flow: the centre card and a turned, narrower card
    // drawn on each side.
    ASSERT_TRUE(actUntil(QStringLiteral("banners"), [&] {
        return scroll(QPointF(240, 400), -5) ? Act::notYet : Act::failed;
    }, [&] { return shows(named("homeBanners")) && whereIs(named("homeBanners")).value_or(QRectF()).top() > 60; }));
    // A card keeps its place as the stage turns: the three in sight are
    // told apart by where they stand.
    std::optional<QRectF> left, centre, right;
    ASSERT_TRUE(waitFor(QStringLiteral("cover-flow"), [&] {
        QList<QRectF> cards;
        for (const char *place : {"bannerPlace0", "bannerPlace1", "bannerPlace2", "bannerPlace3"})
            if (const std::optional<QRectF> at = whereIs(named(place))) cards << *at;
        if (cards.size() != 3) return false;
        std::sort(cards.begin(), cards.end(), [](const QRectF &a, const QRectF &b) { return a.center().x() < b.center().x(); });
        left = cards[0], centre = cards[1], right = cards[2];
        return left->width() < centre->width() && right->width() < centre->width();
    }));
    grab(QStringLiteral("cover-flow"));
    // Where the side cards stand out from behind the centre card.
    const QRectF leftEdge(left->left(), left->top(), centre->left() - left->left(), left->height());
    const QRectF rightEdge(centre->right(), right->top(), right->right() - centre->right(), right->height());
    EXPECT_TRUE(drawnIn(leftEdge)) << "the left card of the cover flow is not drawn";
    EXPECT_TRUE(drawnIn(rightEdge)) << "the right card of the cover flow is not drawn";
}

TEST_F(Tour, PracticeStudyPlansAndDailyTests)
{
    ASSERT_TRUE(signIn());
    // The daily test series, and one's page with its tests.
    ASSERT_TRUE(openTheTestsTab());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("daily-tests"), named("tileDayWise"),
                              named("dailyMockCard_daily-ssc-cgl")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("daily-test-page"), named("dailyMockCard_daily-ssc-cgl"),
                              named("practiceBatchRow_daily-test-ssc-cgl-1")));
    ASSERT_TRUE(backToShell(QStringLiteral("daily-tests-back")));
    // A study plan, by its link: its days.
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/practice-batch/plan/plan-ssc-cgl-60")));
    ASSERT_TRUE(waitFor(QStringLiteral("study-plan"), [&] {
        return shows(lettered("SSC CGL 60-Day Study Plan")) && shows(lettered("Schedule")) && shows(lettered("Start now"));
    }));
    grab(QStringLiteral("study-plan"));
    ASSERT_TRUE(backToShell(QStringLiteral("study-plan-back")));
    // The practice hub's test series, and the chapter tests.
    ASSERT_TRUE(openTheTestsTab());
    ASSERT_TRUE(opensAScreen(QStringLiteral("practice-hub"), named("tileTestSeries"), QStringLiteral("standalonePracticePage")));
    ASSERT_TRUE(openTheTestsTab());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("more-practice"), QPointF(240, 400), named("practiceRow_chapter_test")));
    ASSERT_TRUE(opensAScreen(QStringLiteral("chapter-tests"), named("practiceRow_chapter_test")));
}

TEST_F(Tour, TheDailyQuizAndJourneys)
{
    ASSERT_TRUE(signIn());
    // The student's journey of the daily quizzes.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("daily-quiz"), lettered("Daily Quiz"), named("dailyQuizScreen")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("journey"), named("dailyQuizJourneyPill"), named("journeyChart")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("journey-back"), named("zvBackButton"), named("dailyQuizScreen")));
    // Today's quiz: answered, submitted from its palette, and its analysis.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("quiz"), named("dailyQuizAction"), named("instructionsNext")));
    ASSERT_TRUE(startFromInstructions());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("answered"), named("optionTile1"), lettered("radio_button_checked")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("palette"), named("paletteButton"), named("submitTestButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("summary"), named("submitTestButton"), lettered("Test summary")));
    ASSERT_TRUE(tapUntil(QStringLiteral("analysis"), lettered("Submit"), [&] {
        return requestsTo("POST", "/api/user-test/save") > 0 && shows(lettered("Test analysis"));
    }));
}

TEST_F(Tour, AChallengeMatched)
{
    ASSERT_TRUE(startPeer(challenges, "sample_challenge_room.py", {QStringLiteral("--pair-after"), QStringLiteral("0.5")}));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(pinHomeShortcuts({QStringLiteral("AI Test")}, {QStringLiteral("Challenger Drills")}));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("challenges"), lettered("Challenger Drills"), named("startChallengeButton")));
    // Matchmaking: the room pairs the student with its sample opponent, who
    // is shown facing the student.
    ASSERT_TRUE(tapUntil(QStringLiteral("matched"), named("startChallengeButton"), [&] {
        return challenges.reportsOf(QStringLiteral("start")) > 0 && challenges.reportsOf(QStringLiteral("paired")) > 0
            && shows(Target{{QStringLiteral("candidateMatchPlayer2Name")}, QStringLiteral("RAVI")});
    }));
}

TEST_F(Tour, MathGamesAWorkoutAndABattle)
{
    ASSERT_TRUE(startPeer(battles, "sample_math_battle.py",
                          {QStringLiteral("--bot-after"), QStringLiteral("0.5"), QStringLiteral("--bot-pace"), QStringLiteral("1")}));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(pinHomeShortcuts({QStringLiteral("AI Test")}, {QStringLiteral("Speed Maths")}));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("math-games"), lettered("Speed Maths"), named("mathGamesHomeScreen")));
    // A battle online against the sample opponent, whose progress arrives.
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("battles"), QPointF(240, 400), named("battleCard")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("battle"), named("battleCard"), named("pvpStartButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("battle-modes"), named("pvpStartButton"), named("pvpPlayOnline")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("battle-matched"), named("pvpPlayOnline"), named("pvpBattleQuestion")));
    ASSERT_TRUE(waitFor(QStringLiteral("opponent-progress"), [&] {
        const std::optional<QRectF> score = whereIs(named("pvpBattleOpponentScore"));
        return score && !shows(Target{{QStringLiteral("pvpBattleOpponentScore")}, QStringLiteral("0.0")});
    }, 60000));
    grab(QStringLiteral("opponent-progress"));
    // Leaving early submits the student's answers so far.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("finish-early"), named("commonAppBarBack"), lettered("Finish early?")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("finished"), lettered("Submit"), lettered("Back to home")));
    ASSERT_TRUE(tapUntil(QStringLiteral("battle-back"), lettered("Back to home"),
                         [&] { return atShell() || shows(named("mathGamesHomeScreen")); }));
    // A workout: its first question answered on the keypad, and the next.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("math-games-again"), lettered("Speed Maths"), named("mathGamesHomeScreen")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("workout"), lettered("Addition"), named("gameStartScreen")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("workout-set-up"), QPointF(240, 400), named("gameStartStart")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("workout-started"), named("gameStartStart"),
                              Target{{QStringLiteral("gameProgressText")}, QStringLiteral("1 / 10")}));
    QString question;
    for (const Shown &item : shown())
        if (item.name == QLatin1String("dynamicMathPlain")) question = item.text;
    const QStringList terms = question.split(QStringLiteral(" + "));
    ASSERT_EQ(terms.size(), 2) << question.toStdString();
    for (const QChar digit : QString::number(terms.at(0).toInt() + terms.at(1).toInt())) {
        const QByteArray key = "answerKey" + QByteArray(1, char(digit.toLatin1()));
        const std::optional<QRectF> at = whereIs(named(key.constData()));
        ASSERT_TRUE(at && tap(at->center()));
    }
    ASSERT_TRUE(tapUntilShown(QStringLiteral("answered"), named("answerKeyNext"),
                              Target{{QStringLiteral("gameProgressText")}, QStringLiteral("2 / 10")}));
}

TEST_F(Tour, CurrentAffairsEditorialsAndTheDictionary)
{
    ASSERT_TRUE(signIn());
    // A story of the day, and its read-aloud button. With the machine's
    // speech engine but no sound output the button shows no change (neither
    // the stop sign nor the no-voice message): the step only checks that
    // the story stays up.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("current-affairs"), lettered("Current Affairs"), named("caLanguageContinue")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("language"), named("caLanguageContinue"), named("caStoryCard1")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("story"), named("caStoryCard1"), named("caListen")));
    const std::optional<QRectF> listen = whereIs(named("caListen"));
    ASSERT_TRUE(listen && tap(listen->center()));
    ASSERT_TRUE(waitFor(QStringLiteral("read-aloud"), [&] { return shows(named("caStoryTitle")); }));
    grab(QStringLiteral("read-aloud"));
    ASSERT_TRUE(backToShell(QStringLiteral("current-affairs-back")));
    ASSERT_TRUE(pinHomeShortcuts({QStringLiteral("Daily Quiz"), QStringLiteral("AI Test")},
                                 {QStringLiteral("Daily Editorial"), QStringLiteral("PYQ Vocab Booster")}));
    // The day's editorials, one opened.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("editorials"), lettered("Daily Editorial"), named("editorialCard0")));
    ASSERT_TRUE(tapUntil(QStringLiteral("editorial"), named("editorialCard0"), [&] {
        const QList<Shown> items = shown();
        return !shows(named("editorialCards")) && lettersOf(items) >= 3 && errorsOf(items).isEmpty();
    }));
    ASSERT_TRUE(backToShell(QStringLiteral("editorials-back")));
    // The dictionary of previous papers' words, one word opened.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("dictionary"), lettered("PYQ Vocab Booster"), named("pypWord_w-abate")));
    ASSERT_TRUE(tapUntil(QStringLiteral("word"), Target{{QStringLiteral("wordName")}, QStringLiteral("Abate")},
                         [&] { return whereIs(named("pypWord_w-abate")).value_or(QRectF()).height() > 80; }));
}

} // namespace tour_test
