// The tour's shortcuts: every shortcut the home can pin, and every tile,
// shortcut and practice row of the tests tab, each leading to its screen.
#include "tour/tour_fixture.h"

namespace tour_test {

namespace {
// The home's shortcuts in the picker's order, three pinned at a time; the
// last opens as a sheet.
const QList<QStringList> homeShortcutRounds{{"Daily Quiz", "AI Test", "Current Affairs"},
                                            {"Daily Editorial", "Challenger Drills", "PYQ Papers"},
                                            {"Ebooks", "Rank Calculator", "Speed Maths"},
                                            {"PYQ Vocab Booster", "Test Series", "Daily Test"},
                                            {"Chapter Test", "Sectional Test", "Today's Classes"}};
} // namespace

// Pins the rounds from `first` to `last` in turn (the home starts with the
// first round pinned) and opens each of their shortcuts.
void Tour::walkHomeShortcuts(qsizetype first, qsizetype last)
{
    for (qsizetype round = first; round <= last; ++round) {
        if (round > 0)
            ASSERT_TRUE(pinHomeShortcuts(homeShortcutRounds.at(round == first ? 0 : round - 1),
                                         homeShortcutRounds.at(round)));
        for (const QString &title : homeShortcutRounds.at(round))
            ASSERT_TRUE(opensAScreen(title, lettered(title.toUtf8().constData())));
    }
}

// Every round on one start of the program: each round is pinned over the
// one before it.
TEST_F(Tour, TheHomesShortcuts)
{
    ASSERT_TRUE(signIn());
    walkHomeShortcuts(0, qsizetype(homeShortcutRounds.size()) - 1);
}

TEST_F(Tour, TheTestsTabsTilesShortcutsAndPracticeRows)
{
    ASSERT_TRUE(signIn());
    for (const auto &[tile, screen] :
         {std::pair{"tileDayWise", "practiceBatchListScreen"}, {"tileTestSeries", "standalonePracticePage"},
          {"tileExamWise", "examWiseTestsScreen"}, {"shortcutTile_my_tests", "myPracticeScreen"},
          {"shortcutTile_my_practice", "myPracticeScreen"}, {"shortcutTile_live_test", "standalonePracticePage"}}) {
        ASSERT_TRUE(openTheTestsTab());
        ASSERT_TRUE(opensAScreen(QString::fromUtf8(tile), named(tile), QString::fromUtf8(screen)));
    }
    // The rows of more practice, below the packages.
    for (const char *row : {"practiceRow_pyq_papers", "practiceRow_chapter_test", "practiceRow_sectional_test",
                            "practiceRow_daily_quiz", "practiceRow_ai_test", "practiceRow_saved_questions"}) {
        ASSERT_TRUE(openTheTestsTab());
        ASSERT_TRUE(actUntil(QString::fromUtf8(row) + QStringLiteral("-shown"), [&] {
            const std::optional<QRectF> at = whereIs(named(row));
            if (at && at->height() >= 40 && at->bottom() < 650) return Act::done;
            return scroll(QPointF(240, 400), 3) ? Act::notYet : Act::failed;
        }, [&] {
            const std::optional<QRectF> at = whereIs(named(row));
            return at && at->height() >= 40 && at->bottom() < 650;
        }));
        ASSERT_TRUE(opensAScreen(QString::fromUtf8(row), named(row)));
    }
}

} // namespace tour_test
