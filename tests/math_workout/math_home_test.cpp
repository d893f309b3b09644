// The speed-maths home: how the topics fall into worlds and quest cards,
// what a tile says, where a title leads, and the countdown before a round.
#include "math_workout_fixture.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/countdown/countdown_state.h"
#include "screens/math_games_workout_ui/home/game_category_list_state.h"
#include "screens/math_games_workout_ui/home/math_games_home.h"
#include "utils/time/clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

GameCategory topic(const QString &title, std::optional<double> progress = std::nullopt,
                   std::optional<qint64> percent = std::nullopt)
{
    return GameCategory{title, QStringLiteral("images/x.png"), progress, percent};
}

QList<GameCategory> topics(const QStringList &titles)
{
    QList<GameCategory> list;
    for (const QString &t : titles) list.append(topic(t));
    return list;
}

// "Basics:4/2" for a world of 4 tiles in 2 rows, "custom", "battle".
QStringList shape(const QVariantList &sections)
{
    QStringList out;
    for (const QVariant &s : sections) {
        const QVariantMap section = s.toMap();
        // Sections other than worlds are told by their kind alone. In a world, null cells are
        // padding and not counted: A, B, C and then D with two nulls make 4/2.
        if (section.value("kind") != "world") {
            out << section.value("kind").toString();
            continue;
        }
        int tiles = 0;
        const QVariantList rows = section.value("rows").toList();
        for (const QVariant &row : rows) {
            EXPECT_EQ(row.toList().size(), 3) << "rows of three cells";
            for (const QVariant &cell : row.toList()) tiles += cell.isNull() ? 0 : 1;
        }
        out << QStringLiteral("%1:%2/%3").arg(section.value("title").toString()).arg(tiles).arg(rows.size());
    }
    return out;
}

} // namespace

TEST(MathHome, TopicsFallIntoWorldsAndCards)
{
    // The four topic lists become the worlds Basics, Mixed, Advanced and More, in that order. In
    // these cases the custom card comes after Basics and the battle card after Mixed, whether the
    // battle topic was in the first list or the fourth. Six topics less the two custom spellings
    // leave four tiles, which need a second row. A world with no tiles left is dropped, and the
    // custom card stands even with no topics.
    const struct {
        const char *name;
        GameCategoryResponseModel topics;
        QStringList shape;
    } cases[] = {
        {"only basics", {topics({"Addition", "Division"}), {}, {}, {}}, {"Basics:2/1", "custom"}},
        {"a battle anywhere gives the card, not a tile",
         {topics({"Addition"}), topics({"Mixed"}), {}, topics({"Exponents", "1v1 Battles"})},
         {"Basics:1/1", "custom", "Mixed:1/1", "battle", "More:1/1"}},
        {"custom topics are no tiles; four make two rows",
         {topics({"Addition", "Customizable", "Substraction", "Customisable", "Percentage", "Division"}), {}, {}, {}},
         {"Basics:4/2", "custom"}},
        {"a world of battle and custom topics disappears, its card stays",
         {topics({"Customizable", "1v1 Battles"}), topics({"Mixed"}), topics({"Square"}), {}},
         {"custom", "Mixed:1/1", "battle", "Advanced:1/1"}},
        {"nothing at all", {}, {"custom"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shape(GameCategoryListState::sectionsOf(c.topics)), c.shape) << c.name;
        // The battle title goes with the battle card: the topic's own title when there is a card,
        // otherwise empty.
        const bool battle = c.shape.contains("battle");
        EXPECT_EQ(GameCategoryListState::battleTitleOf(c.topics), battle ? "1v1 Battles" : "") << c.name;
    }
    // The server's order, and the last row filled with empty cells.
    const QVariantList rows =
        GameCategoryListState::sectionsOf({topics({"A", "B", "C", "D"}), {}, {}, {}}).value(0).toMap().value("rows").toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toList()[2].toMap().value("title"), "C");
    EXPECT_EQ(rows[1].toList()[0].toMap().value("title"), "D");
    EXPECT_TRUE(rows[1].toList()[1].isNull());
    EXPECT_TRUE(rows[1].toList()[2].isNull());
}

TEST(MathHome, ATileSaysHowFarTheTopicIs)
{
    // Progress decides cleared and started and is held within 0 to 1: 1.4 becomes 1.0, and -0.3
    // becomes 0.0, not started. The label takes the percent when there is one, held within 0 to
    // 100, and otherwise works it out from the progress, 0.5 giving 50. The two can disagree: 0.5
    // with 140 reads 100 percent done but is not cleared, and 0.2 with -15 reads 0 percent done
    // though started.
    const struct {
        GameCategory topic;
        bool cleared;
        bool started;
        double progress;
        QString label;
    } cases[] = {
        {topic("Addition", 1.0), true, true, 1.0, "Addition, cleared"},
        {topic("Addition", 1.4, 140), true, true, 1.0, "Addition, cleared"},
        {topic("Cubes", 0.5), false, true, 0.5, "Cubes, 50 percent done"},
        {topic("Cubes", 0.456, 46), false, true, 0.456, "Cubes, 46 percent done"},
        {topic("Square", std::nullopt), false, false, 0.0, "Square, not started"},
        {topic("Square", 0.0, 0), false, false, 0.0, "Square, not started"},
        {topic("Square", -0.3), false, false, 0.0, "Square, not started"},
        {topic("Cubes", 0.5, 140), false, true, 0.5, "Cubes, 100 percent done"},
        {topic("Cubes", 0.2, -15), false, true, 0.2, "Cubes, 0 percent done"},
    };
    for (const auto &c : cases) {
        const QVariantMap tile = GameCategoryListState::tileOf(c.topic);
        EXPECT_EQ(tile.value("cleared").toBool(), c.cleared) << c.label.toStdString();
        EXPECT_EQ(tile.value("started").toBool(), c.started) << c.label.toStdString();
        EXPECT_DOUBLE_EQ(tile.value("progress").toDouble(), c.progress) << c.label.toStdString();
        EXPECT_EQ(tile.value("label").toString(), c.label);
    }
}

TEST(MathHome, TitlesLeadWhereTheTableSays)
{
    // Titles are matched letter for letter, case included, and a title that has no match gives no
    // destination. Both custom spellings are kept out of the tiles, but only the one with z opens
    // a page.
    const struct {
        QString title;
        QString route; // empty: nothing opens
    } cases[] = {
        {"Addition", "GameStartRoute"},
        {"Substraction", "GameStartRoute"},
        {"Addition & Substraction", "GameStartRoute"},
        {"Cube root", "GameStartRoute"},
        {"Arithmetic Memory", "GameStartRoute"},
        {"Error Practice", "GameStartRoute"},
        {"Customizable", "CustomizableRoute"},
        {"1v1 Battles", "StartPVPRoute"},
        {"Subtraction", ""},  // exactly as the service writes it
        {"Customisable", ""}, // a spelling the list hides, not one it opens
        {"addition", ""},
    };
    for (const auto &c : cases) {
        const auto destination = GameCategoryListState::destinationOf(c.title);
        EXPECT_EQ(destination ? destination->route : QString(), c.route) << c.title.toStdString();
        if (destination && c.route == "GameStartRoute") EXPECT_EQ(destination->arguments.value("title"), c.title);
    }
}

// Countdowns read a static clock pointer, so the clock is set before a test makes one and taken
// back before this fixture's own clock is destroyed. The tests delete their state themselves,
// ahead of TearDown().
class Countdown : public math_workout_test::MathWorkoutTest {
protected:
    ManualClock clock;
    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        CountdownState::setClock(&clock);
    }
    void TearDown() override
    {
        CountdownState::setClock(nullptr);
        MathWorkoutTest::TearDown();
    }
};

TEST_F(Countdown, ThreeTwoOneGoThenTheGameTakesItsPlace)
{
    // Three seconds of digits and 800 ms of GO! make 3,800 ms in all. The operation picks the page
    // that follows: the memory game has its own, and the other operation here goes to GameScreen.
    const struct {
        QString operation;
        QString next;
    } cases[] = {{"Addition_Facts", "GameScreen"}, {"Arithmetic Memory", "ArithmeticMemoryScreen"}};
    for (const auto &c : cases) {
        appRouter().resetForTest();
        // The one page in the stack. The game takes its place, so the depth is still 1 at the end;
        // a push on top would make it 2.
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
        TestRequestModel request;
        request.operation = {c.operation};
        request.noOfQuestions = "10";
        QuestionAnswersModel questions;
        questions.questionInfo.append(QuestionInfoModel{});
        auto *state = new CountdownState;
        // The request goes in as a shared pointer to a const model and comes out as a plain
        // TestRequestModel in the next page's properties. The countdown test on the real page
        // passes it in by value, so both forms have to be read.
        state->setRequest(QVariant::fromValue(std::make_shared<const TestRequestModel>(request)));
        state->setQuestions(QVariant::fromValue(questions));
        state->componentComplete();
        EXPECT_EQ(state->title(), c.operation == "Addition_Facts" ? "Addition Facts" : c.operation);

        QStringList labels{state->label()};
        for (int second = 0; second < 3; ++second) {
            // One millisecond short of the second must leave the label as it was, and the next one
            // must change it. After three turns 3, 2 and 1 have each had 1,000 ms and GO! is
            // showing.
            clock.advance(999);
            EXPECT_EQ(state->label(), labels.last()) << "a label stays a whole second";
            clock.advance(1);
            labels << state->label();
        }
        EXPECT_EQ(labels, (QStringList{"3", "2", "1", "GO!"}));
        EXPECT_EQ(state->count(), 0);
        // After 799 ms of GO! the old page is still on top; the 800th brings the game.
        clock.advance(799);
        EXPECT_EQ(topPage(), "ResultHistoryScreen");
        clock.advance(1);
        EXPECT_EQ(topPage(), c.next);
        EXPECT_EQ(topProperties().value("request").value<TestRequestModel>(), request);
        // GameScreen is handed the questions along with the request; the memory page gets no such
        // property.
        EXPECT_EQ(topProperties().contains("questions"), c.next == "GameScreen");
        clock.advance(5000);
        EXPECT_EQ(appRouter().depth(), 1) << "it hands over once";
        delete state;
    }
    // Closed early, nothing more happens.
    appRouter().resetForTest();
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
    auto *state = new CountdownState;
    state->componentComplete();
    clock.advance(1000);
    // The state is destroyed 1,000 ms into the countdown. The 10,000 ms that follow go past the
    // 3,800 ms mark, so a callback that outlived it would show as a changed page.
    delete state;
    clock.advance(10000);
    EXPECT_EQ(topPage(), "ResultHistoryScreen");
}

TEST_F(Countdown, TheRevisionTellsWhoListensAndTheHomeIsFoundOnTheWayBack)
{
    QSignalSpy raised(&MathWorkoutRepository::mathProgressRevisionNotifier(), &MathProgressRevisionNotifier::changed);
    // The revision is one counter shared by the whole process and may have been raised earlier, so
    // only the step of 1 is checked.
    const int before = MathWorkoutRepository::mathProgressRevision();
    MathWorkoutRepository::raiseMathProgressRevision();
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0][0].toInt(), before + 1);

    // Without a home in the stack, popping stops at the first page.
    for (const char *page : {"ResultHistoryScreen", "GameScreen", "ResultScreen"})
        ASSERT_TRUE(appRouter().pushPlainPage(QString::fromLatin1(page), {{"topic", "Addition"}}));
    math_games_home::popTo();
    EXPECT_EQ(appRouter().depth(), 1);
    EXPECT_EQ(topPage(), "ResultHistoryScreen");
    // With one, it stops there.
    ASSERT_TRUE(math_games_home::route());
    // The home now stands second, above ResultHistoryScreen, and gets two more pages on top.
    // popTo() takes off those two and no more, which leaves a depth of 2.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("GameScreen"), {}));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultScreen"), {}));
    math_games_home::popTo();
    EXPECT_EQ(topPage(), "MathGamesHomeScreen");
    EXPECT_EQ(appRouter().depth(), 2);
}
