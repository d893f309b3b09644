// The action bar of both layouts through one table: the same answering
// code runs both, and each layout keeps its own rules for the review mark
// and for a chosen option tapped again.
#include "exam_screen/exam_fixture.h"

namespace action_rules_test {

using Start = test_screen::QuestionStart;
// The short name is for runRows, which sets the same start state twice for each row.
constexpr auto prepare = test_screen::prepareQuestion;
enum class Action { tapOption1, tapOption2, saveNext, mark, previous };

// One action on the middle question of a section, and where each layout
// leaves that question.
struct Row {
    const char *name;
    Action action;
    // Picks the section as well as the kind of question: runRows opens section 1 for a numeric row
    // and section 0 for a choice row.
    bool numeric;
    Start start;
    QString typed; // keypad entry before the action (numeric questions)
    // Expected state of the acted-on question for each layout. The two values differ just where
    // the layouts follow different rules, so a row with equal values states a shared rule.
    QuestionState classic, exam;
};

// Option numbers count from 1, while the second argument is the question's index in its section,
// counted from 0. onTapOption(2, 1) is therefore the second option of the middle question, the one
// runRows prepares.
void act(StartTestScreenTestRankingState &state, Action action)
{
    switch (action) {
    case Action::tapOption1: state.onTapOption(1, 1); break;
    case Action::tapOption2: state.onTapOption(2, 1); break;
    case Action::saveNext: state.onTapSaveNext(); break;
    case Action::mark: state.onTapMarked(); break;
    case Action::previous: state.onTapSavePrevious(); break;
    }
}

// Runs every row on `state` and checks the layout's column.
void runRows(StartTestScreenTestRankingState &state, const std::vector<Row> &rows,
             bool exam)
{
    // The rows share one state and one question per section, so each row has to set up everything
    // it depends on and may not rely on what the row before it left.
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(exam ? "exam: " : "classic: ") + row.name);
        const int section = row.numeric ? 1 : 0;
        state.onTapSection(section);
        // A failed ASSERT leaves runRows at once and skips the remaining rows, since a row run in
        // the wrong section would judge a question that the action never touched.
        ASSERT_EQ(state.sectionIndex(), section);
        // The reference is taken before the action because saving or going back may move the
        // current question. The check below then still reads the question acted on, not the one
        // moved to.
        AllQuestionMongo &subject = *state.model()->dataList.at(section)->questionList.at(1);
        state.onPageShown(1);
        prepare(subject, row.start, row.numeric);
        // Clears keypad text that an earlier numeric row may have typed. The key itself can change
        // the question, so the start state is set again afterwards; without the second call a row
        // could begin from the wrong state.
        state.onKeypadKey("CE", 1);
        prepare(subject, row.start, row.numeric);
        // Sends one key press per character, so "12" arrives as "1" and then "2". A choice row has
        // a null string here and presses nothing.
        for (const QChar c : row.typed) state.onKeypadKey(QString(c), 1);
        act(state, row.action);
        const QuestionState expected = exam ? row.exam : row.classic;
        EXPECT_EQ(subject.state(), expected) << questionStateName(subject.state()).toStdString();
    }
}

} // namespace action_rules_test

using action_rules_test::Action;
using action_rules_test::Start;
using ActionRules = exam_screen::ExamStateTest;

TEST_F(ActionRules, EachLayoutKeepsItsRulesForAnswerSaveNextAndMark)
{
    using S = QuestionState;
    // To read a row, take "mark marked": the question starts marked, the mark button is tapped,
    // the classic layout leaves it marked and the exam layout takes the mark off, leaving it
    // visited.
    const std::vector<action_rules_test::Row> rows = {
        // answering a choice question
        {"tap on unvisited", Action::tapOption2, false, Start::notVisited, {}, S::answered, S::answered},
        {"tap another option", Action::tapOption2, false, Start::answered, {}, S::answered, S::answered},
        {"tap the chosen option again", Action::tapOption1, false, Start::answered, {}, S::answered, S::visited},
        {"tap the chosen marked option again", Action::tapOption1, false, Start::markedAnswered, {},
         S::markedAndAnswered, S::visited},
        {"tap on marked", Action::tapOption2, false, Start::marked, {}, S::markedAndAnswered, S::markedAndAnswered},
        {"tap on numeric does nothing", Action::tapOption2, true, Start::notVisited, {}, S::notVisited,
         S::notVisited},
        // Save & Next
        {"save&next marked+answered", Action::saveNext, false, Start::markedAnswered, {}, S::answered,
         S::markedAndAnswered},
        {"save&next marked only", Action::saveNext, false, Start::marked, {}, S::visited, S::marked},
        {"save&next unvisited", Action::saveNext, false, Start::notVisited, {}, S::visited, S::visited},
        {"num save&next typed", Action::saveNext, true, Start::notVisited, "12", S::answered, S::answered},
        {"num save&next typed on marked", Action::saveNext, true, Start::marked, "12", S::answered,
         S::markedAndAnswered},
        {"num save&next empty", Action::saveNext, true, Start::answered, "", S::visited, S::visited},
        // Mark & Save For Review
        {"mark answered", Action::mark, false, Start::answered, {}, S::markedAndAnswered, S::markedAndAnswered},
        {"mark unvisited", Action::mark, false, Start::notVisited, {}, S::marked, S::marked},
        {"mark marked", Action::mark, false, Start::marked, {}, S::marked, S::visited},
        {"mark marked+answered", Action::mark, false, Start::markedAnswered, {}, S::markedAndAnswered, S::answered},
        {"num mark marked typed", Action::mark, true, Start::marked, "3", S::markedAndAnswered,
         S::markedAndAnswered},
        {"num mark marked empty", Action::mark, true, Start::marked, "", S::marked, S::marked},
        // Previous Question
        {"previous marked+answered", Action::previous, false, Start::markedAnswered, {}, S::markedAndAnswered,
         S::answered},
        {"previous unvisited", Action::previous, false, Start::notVisited, {}, S::visited, S::visited},
        {"num previous typed on marked", Action::previous, true, Start::marked, "4", S::markedAndAnswered,
         S::answered},
    };
    // Three questions per section give index 1 a neighbour on both sides, so Save & Next and
    // Previous stay inside the section. The numerical section must come second to match the index
    // runRows chooses.
    serveTest({{"s-1", "Choices", true, 60, 30, {{"a", ""}, {"b", ""}, {"c", ""}}},
               {"s-2", "Numbers", true, 60, 30, {{"d", "numerical"}, {"e", "numerical"}, {"f", "numerical"}}}});
    {
        // The inner scope destroys the classic state before the exam one is opened, so the two are
        // not alive on the same test together.
        auto classic = started();
        action_rules_test::runRows(*classic, rows, false);
    }
    auto exam = startedExam();
    action_rules_test::runRows(*exam, rows, true);
}
