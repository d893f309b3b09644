// The action bar of both layouts through one table: the same answering
// code runs both, and each layout keeps its own rules for the review mark
// and for a chosen option tapped again.
#include "exam_screen/exam_fixture.h"

namespace action_rules_test {

using Start = test_screen::QuestionStart;
constexpr auto prepare = test_screen::prepareQuestion;
enum class Action { tapOption1, tapOption2, saveNext, mark, previous };

struct Row {
    const char *name;
    bool numeric;
    Start start;
    QString typed; // keypad entry before the action (numeric questions)
    Action action;
    QuestionState classic;
    QuestionState exam;
};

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
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(exam ? "exam: " : "classic: ") + row.name);
        const int section = row.numeric ? 1 : 0;
        state.onTapSection(section);
        ASSERT_EQ(state.sectionIndex(), section);
        AllQuestionMongo &subject = *state.model()->dataList.at(section)->questionList.at(1);
        state.onPageShown(1);
        prepare(subject, row.start, row.numeric);
        state.onKeypadKey("CE", 1);
        prepare(subject, row.start, row.numeric);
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
    const std::vector<action_rules_test::Row> rows = {
        // answering a choice question
        {"tap on unvisited", false, Start::notVisited, {}, Action::tapOption2, S::answered, S::answered},
        {"tap another option", false, Start::answered, {}, Action::tapOption2, S::answered, S::answered},
        {"tap the chosen option again", false, Start::answered, {}, Action::tapOption1, S::answered, S::visited},
        {"tap the chosen marked option again", false, Start::markedAnswered, {}, Action::tapOption1,
         S::markedAndAnswered, S::visited},
        {"tap on marked", false, Start::marked, {}, Action::tapOption2, S::markedAndAnswered, S::markedAndAnswered},
        {"tap on numeric does nothing", true, Start::notVisited, {}, Action::tapOption2, S::notVisited,
         S::notVisited},
        // Save & Next
        {"save&next marked+answered", false, Start::markedAnswered, {}, Action::saveNext, S::answered,
         S::markedAndAnswered},
        {"save&next marked only", false, Start::marked, {}, Action::saveNext, S::visited, S::marked},
        {"save&next unvisited", false, Start::notVisited, {}, Action::saveNext, S::visited, S::visited},
        {"num save&next typed", true, Start::notVisited, "12", Action::saveNext, S::answered, S::answered},
        {"num save&next typed on marked", true, Start::marked, "12", Action::saveNext, S::answered,
         S::markedAndAnswered},
        {"num save&next empty", true, Start::answered, "", Action::saveNext, S::visited, S::visited},
        // Mark & Save For Review
        {"mark answered", false, Start::answered, {}, Action::mark, S::markedAndAnswered, S::markedAndAnswered},
        {"mark unvisited", false, Start::notVisited, {}, Action::mark, S::marked, S::marked},
        {"mark marked", false, Start::marked, {}, Action::mark, S::marked, S::visited},
        {"mark marked+answered", false, Start::markedAnswered, {}, Action::mark, S::markedAndAnswered, S::answered},
        {"num mark marked typed", true, Start::marked, "3", Action::mark, S::markedAndAnswered,
         S::markedAndAnswered},
        {"num mark marked empty", true, Start::marked, "", Action::mark, S::marked, S::marked},
        // Previous Question
        {"previous marked+answered", false, Start::markedAnswered, {}, Action::previous, S::markedAndAnswered,
         S::answered},
        {"previous unvisited", false, Start::notVisited, {}, Action::previous, S::visited, S::visited},
        {"num previous typed on marked", true, Start::marked, "4", Action::previous, S::markedAndAnswered,
         S::answered},
    };
    serveTest({{"s-1", "Choices", true, 60, 30, {{"a", ""}, {"b", ""}, {"c", ""}}},
               {"s-2", "Numbers", true, 60, 30, {{"d", "numerical"}, {"e", "numerical"}, {"f", "numerical"}}}});
    {
        auto classic = started();
        action_rules_test::runRows(*classic, rows, false);
    }
    auto exam = startedExam();
    action_rules_test::runRows(*exam, rows, true);
}
