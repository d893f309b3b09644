// Answering as a transition table: for each starting state of a question,
// each action, and each answer kind, the state the question ends in and
// what else moves (the question index, the section's numeric count).
#include "test_screen/test_screen_fixture.h"

namespace answering_table_test {

using test_screen::ScreenStateTest;

using Start = test_screen::QuestionStart;
constexpr auto prepare = test_screen::prepareQuestion;
enum class Action { tapOption2, clear, saveNext, mark, previous, keyCE, keyDEL, keyDigit, jumpHere, advanceAway };

struct Row {
    const char *name;
    bool numeric;
    Start start;
    QString typed; // keypad entry before the action (numeric questions)
    Action action;
    QuestionState expected;
};

class AnsweringTable : public ScreenStateTest {};

} // namespace answering_table_test

using answering_table_test::Action;
using answering_table_test::AnsweringTable;
using answering_table_test::Start;

TEST_F(AnsweringTable, EveryActionMovesTheQuestionToItsState)
{
    using Row = answering_table_test::Row;
    using S = QuestionState;
    // Section 0 holds, at index 1, the question under test: a choice question
    // or a numeric one. Index 0 and 2 are neighbours for moving about.
    const std::vector<Row> rows = {
        // choice questions
        {"tap on unvisited", false, Start::notVisited, {}, Action::tapOption2, S::answered},
        {"tap on marked", false, Start::marked, {}, Action::tapOption2, S::markedAndAnswered},
        {"tap again replaces", false, Start::answered, {}, Action::tapOption2, S::answered},
        {"clear marked+answered", false, Start::markedAnswered, {}, Action::clear, S::visited},
        {"clear answered", false, Start::answered, {}, Action::clear, S::visited},
        {"save&next marked+answered", false, Start::markedAnswered, {}, Action::saveNext, S::answered},
        {"save&next marked only", false, Start::marked, {}, Action::saveNext, S::visited},
        {"save&next unvisited", false, Start::notVisited, {}, Action::saveNext, S::visited},
        {"save&next answered", false, Start::answered, {}, Action::saveNext, S::answered},
        {"mark answered", false, Start::answered, {}, Action::mark, S::markedAndAnswered},
        {"mark not answered", false, Start::notAnswered, {}, Action::mark, S::marked},
        {"mark unvisited", false, Start::notVisited, {}, Action::mark, S::marked},
        {"previous unvisited", false, Start::notVisited, {}, Action::previous, S::visited},
        {"previous keeps the mark", false, Start::markedAnswered, {}, Action::previous, S::markedAndAnswered},
        {"jump to unvisited", false, Start::notVisited, {}, Action::jumpHere, S::visited},
        {"jump to answered", false, Start::answered, {}, Action::jumpHere, S::answered},
        {"arriving by Save & Next visits", false, Start::notVisited, {}, Action::advanceAway, S::visited},
        // numeric questions
        {"num save&next typed", true, Start::notVisited, "12", Action::saveNext, S::answered},
        {"num save&next empty", true, Start::answered, "", Action::saveNext, S::visited},
        {"num mark typed", true, Start::notVisited, "3.5", Action::mark, S::markedAndAnswered},
        {"num mark empty", true, Start::notAnswered, "", Action::mark, S::marked},
        // an entry without a digit is no answer
        {"num save&next point only", true, Start::notVisited, ".", Action::saveNext, S::visited},
        {"num save&next over an answer", true, Start::answered, ".", Action::saveNext, S::visited},
        {"num mark point only", true, Start::notAnswered, ".", Action::mark, S::marked},
        {"num previous typed keeps mark", true, Start::marked, "4", Action::previous, S::markedAndAnswered},
        {"num previous empty keeps mark", true, Start::marked, "", Action::previous, S::marked},
        {"num CE clears mark", true, Start::markedAnswered, "7", Action::keyCE, S::visited},
        {"num DEL emptying clears", true, Start::answered, "7", Action::keyDEL, S::visited},
        {"num DEL not emptying keeps", true, Start::answered, "71", Action::keyDEL, S::answered},
        {"num digit changes nothing", true, Start::notVisited, "", Action::keyDigit, S::notVisited},
        {"num tap does nothing", true, Start::notVisited, "", Action::tapOption2, S::notVisited},
        {"num jump to unvisited", true, Start::notVisited, "", Action::jumpHere, S::visited},
    };

    serveTest({{"s-1", "Choices", true, 60, 30, {{"a", ""}, {"b", ""}, {"c", ""}}},
               {"s-2", "Numbers", true, 60, 30, {{"d", "numerical"}, {"e", "numerical"}, {"f", "numerical"}}}});
    auto state = started();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int section = row.numeric ? 1 : 0;
        state->onTapSection(section);
        ASSERT_EQ(state->sectionIndex(), section);
        AllQuestionMongo &subject = q(*state, section, 1);
        answering_table_test::prepare(subject, row.start, row.numeric);
        // Stand on the subject (a page report, as a swipe would), then type.
        if (row.action == Action::jumpHere || row.action == Action::advanceAway) {
            // Stand beside it: past it for a jump, before it for an advance.
            state->onPageShown(row.action == Action::jumpHere ? 2 : 0);
            answering_table_test::prepare(subject, row.start, row.numeric);
        } else {
            state->onPageShown(1);
            answering_table_test::prepare(subject, row.start, row.numeric);
            // The entry starts from the stored answer, then the typed text.
            state->onKeypadKey("CE", 1);
            answering_table_test::prepare(subject, row.start, row.numeric);
            for (const QChar c : row.typed) state->onKeypadKey(QString(c), 1);
        }
        switch (row.action) {
        case Action::tapOption2: state->onTapOption(2, 1); break;
        case Action::clear: state->onTapClearResponse(); break;
        case Action::saveNext: state->onTapSaveNext(); break;
        case Action::mark: state->onTapMarked(); break;
        case Action::previous: state->onTapSavePrevious(); break;
        case Action::keyCE: state->onKeypadKey("CE", 1); break;
        case Action::keyDEL: state->onKeypadKey("DEL", 1); break;
        case Action::keyDigit: state->onKeypadKey("9", 1); break;
        case Action::jumpHere: state->jumpToQuestion(1); break;
        case Action::advanceAway: state->onTapSaveNext(); break;
        }
        EXPECT_EQ(subject.state(), row.expected) << questionStateName(subject.state()).toStdString();
        if (row.action == Action::tapOption2 && !row.numeric) EXPECT_EQ(subject.answeredIndex, "2");
    }
}

TEST_F(AnsweringTable, MovesCountsAndTheSectionBCap)
{
    serveTest({{"s-1", "Mathematics (Section B)", false, 60, 30,
                {{"n1", "numerical"}, {"n2", "numerical"}, {"n3", "numerical"}, {"n4", "numerical"},
                 {"n5", "numerical"}, {"n6", "numerical"}, {"n7", "numerical"}}},
               {"s-2", "Next", false, 60, 20, {{"x", ""}}}});
    auto state = started();
    QSignalSpy sectionDialog(state.get(), &StartTestScreenTestRankingState::submitSectionDialogRequested);

    // Previous on the first question stays there and keeps the pending seconds.
    elapse(*state, 2000);
    state->onTapSavePrevious();
    EXPECT_EQ(state->questionIndex(), 0);
    EXPECT_EQ(state->secondsOnQuestion(), 2);
    EXPECT_EQ(q(*state, 0, 0).questionTime, 0);

    // Five stored numeric answers; the sixth question's digits do nothing.
    for (int i = 0; i < 5; ++i) {
        state->onKeypadKey("1", i);
        state->onKeypadKey("2", i);
        state->onTapSaveNext();
    }
    EXPECT_EQ(state->sectionNumericCount(), 5);
    EXPECT_EQ(state->keyboardBgColor("1"), "#33151F42");
    EXPECT_EQ(state->keyboardBgColor("CE"), "#151F42");
    EXPECT_EQ(state->keyboardBgColor(""), "transparent");
    EXPECT_EQ(state->questionIndex(), 5);
    state->onKeypadKey("3", 5);
    state->onKeypadKey(".", 5);
    state->onKeypadKey("+/-", 5);
    EXPECT_EQ(state->keypadEntry(), "");
    // Marking a question with a stored answer does not count it again.
    state->jumpToQuestion(0);
    state->onPageShown(0);
    EXPECT_EQ(state->keypadEntry(), "12");
    state->onTapMarked();
    EXPECT_EQ(state->sectionNumericCount(), 5);
    // DEL once keeps the stored "12"; twice clears it and frees one place.
    state->onPageShown(0);
    state->onKeypadKey("DEL", 0);
    EXPECT_EQ(state->keypadEntry(), "1");
    EXPECT_EQ(q(*state, 0, 0).keyboardText, "12");
    state->onKeypadKey("DEL", 0);
    EXPECT_EQ(q(*state, 0, 0).keyboardText, "");
    EXPECT_FALSE(q(*state, 0, 0).isMarked);
    EXPECT_EQ(state->sectionNumericCount(), 4);
    // "+/-" flips a sign; a second "." is ignored; typing then jumping away drops the entry.
    state->onPageShown(5);
    for (const char *key : {"1", ".", "5", ".", "+/-"}) state->onKeypadKey(key, 5);
    EXPECT_EQ(state->keypadEntry(), "-1.5");
    state->onKeypadKey("+/-", 5);
    EXPECT_EQ(state->keypadEntry(), "1.5");
    state->jumpToQuestion(6);
    state->onPageShown(6);
    EXPECT_FALSE(q(*state, 0, 5).isAnswered);
    // Save & Next on the last question of a section that cannot be skipped
    // asks to submit the section and stays.
    state->onTapSaveNext();
    EXPECT_EQ(state->questionIndex(), 6);
    EXPECT_EQ(sectionDialog.count(), 1);

    // The counts of the drawer: every question under one state.
    TestRankingProvider &p = *state->provider();
    EXPECT_EQ(p.answeredCount(), 4);
    EXPECT_EQ(p.markedAnsweredCount(), 0);
    EXPECT_EQ(p.notVisitedCount(), 0);
}

TEST_F(AnsweringTable, SectionsSwitchByTheirRules)
{
    serveTest({{"s-1", "", false, 60, 30, {{"a", ""}}}, {"s-2", "", false, 60, 20, {{"b", ""}}},
               {"s-3", "", true, 60, 10, {{"c", ""}, {"d", ""}}}});
    auto state = started();
    EXPECT_EQ(state->sectionName(0), "Part A");
    EXPECT_EQ(state->sectionName(2), "Part C");
    EXPECT_TRUE(state->isSubmitSection());
    state->onTapSection(2);
    EXPECT_EQ(lastToast(), QString::fromUtf8("You can’t switch to the next tab without submitting this section"));
    EXPECT_EQ(state->sectionIndex(), 0);
    state->submitSectionConfirmed(false);
    EXPECT_EQ(state->sectionIndex(), 1);
    EXPECT_EQ(state->totalTime(), 20 * 60 - 1);
    state->onTapSection(0);
    EXPECT_EQ(lastToast(), QString::fromUtf8("You can’t switch to the previous tab since you’ve already submitted that section"));
    state->submitSectionConfirmed(false);
    EXPECT_EQ(state->sectionIndex(), 2);
    // The new section's first question is on screen: seen.
    EXPECT_TRUE(q(*state, 2, 0).isVisited);
    // The last section offers no section submit, and its "Yes" only closes.
    EXPECT_FALSE(state->isSubmitSection());
    state->submitSectionConfirmed(false);
    EXPECT_EQ(state->sectionIndex(), 2);
    // From a skippable section any chip switches at once.
    state->onTapSection(0);
    EXPECT_EQ(state->sectionIndex(), 0);
}
