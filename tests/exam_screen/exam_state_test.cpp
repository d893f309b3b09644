// The exam-screen layout's own rules: answer-state precedence and palette
// colours, the action bar's marking, re-tapping an option, the three
// languages with the section "2" rule, zoom, the clock texts and the
// answered total.
#include "exam_screen/exam_fixture.h"
#include "utils/provider/test_attempt_snapshot.h"

#include "support/test_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>

namespace exam_state_test {

using exam_screen::ExamStateTest;
using test_screen::QuestionSpec;
using test_screen::SectionSpec;

struct PrecedenceCase {
    bool answered, marked, visited;
    QString code, tile, number;
};

} // namespace exam_state_test

using ExamState = exam_screen::ExamStateTest;

TEST(ExamAnswerStates, FollowTheirPrecedenceAndColours)
{
    using exam_state_test::PrecedenceCase;
    const QList<PrecedenceCase> cases = {
        {true, true, true, "is_marked_and_answered", "#FFEB3B", "#000000"},
        {true, true, false, "is_marked_and_answered", "#FFEB3B", "#000000"},
        {true, false, true, "is_answered", "#4CAF50", "#FFFFFF"},
        {true, false, false, "is_answered", "#4CAF50", "#FFFFFF"},
        {false, true, true, "is_marked", "#F44336", "#FFFFFF"},
        {false, true, false, "is_marked", "#F44336", "#FFFFFF"},
        {false, false, true, "is_visited", "#0000FF", "#FFFFFF"},
        {false, false, false, "is_not_answered", "#D6D6D6", "#000000"},
    };
    for (const PrecedenceCase &c : cases) {
        AllQuestionMongo q;
        q.isAnswered = c.answered;
        q.isMarked = c.marked;
        q.isVisited = c.visited;
        const QuestionState state = NewTestRankingStartTestScreenState::answerState(q);
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(questionStateName(state), c.code);
        EXPECT_EQ(NewTestRankingStartTestScreenState::tileColor(state), c.tile);
        EXPECT_EQ(NewTestRankingStartTestScreenState::tileTextColor(state), c.number);
    }
}

TEST(ExamClockTexts, ReadAsTheExamScreenWritesThem)
{
    using S = NewTestRankingStartTestScreenState;
    EXPECT_EQ(S::clockText(3661), "01 : 01 : 01");
    EXPECT_EQ(S::clockText(59), "00 : 59");
    const auto phrase = [](int seconds) {
        QString text;
        for (const QVariant &span : S::remainingPhrase(seconds)) text += span.toMap().value("text").toString();
        return text;
    };
    EXPECT_EQ(phrase(3900), "Last 1 hour 5 minutes");
    EXPECT_EQ(phrase(3725), "Last 1 hour 2 minutes");
    EXPECT_EQ(phrase(3600), "Last 1 hour");
    EXPECT_EQ(phrase(61), "Last 1 minute");
    EXPECT_EQ(phrase(45), "Last 45 seconds");
    EXPECT_EQ(phrase(1), "Last 1 second");
    EXPECT_EQ(phrase(0), "Last 0 seconds");
    // Numbers are told apart from words for their colour.
    const QVariantList spans = S::remainingPhrase(3900);
    EXPECT_TRUE(spans.at(1).toMap().value("number").toBool());
    EXPECT_FALSE(spans.at(2).toMap().value("number").toBool());
    EXPECT_EQ(S::maskedMobile("9876543210"), "9876543***");
    EXPECT_EQ(S::maskedMobile("12"), "***");
}

TEST_F(ExamState, ActionBarMarksAsTheExamScreenDoes)
{
    serveTest({{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}, {"q-3", ""}, {"q-4", ""}}}});
    auto st = startedExam();
    ASSERT_TRUE(st->isQuestionAvailable());

    // Answer and mark: answered and marked; a second mark removes the mark.
    st->onTapOption(2, 0);
    st->onTapMarked();
    EXPECT_EQ(st->answerCode(0), "is_marked_and_answered");
    EXPECT_EQ(st->questionIndex(), 1);
    st->onTapSavePrevious(); // on an unmarked question: back to 0
    EXPECT_EQ(st->questionIndex(), 0);
    st->onTapMarked();
    EXPECT_EQ(st->answerCode(0), "is_answered");

    // Save & Next keeps a mark; Previous removes it.
    st->onTapMarked(); // question 1 marked, on to 2
    EXPECT_EQ(st->answerCode(1), "is_marked");
    st->onTapSavePrevious(); // from 2 (unmarked) back to 1
    st->onTapSaveNext(); // question 1 keeps its mark
    EXPECT_EQ(st->answerCode(1), "is_marked");
    st->onTapSavePrevious(); // from 2 back to 1
    st->onTapSavePrevious(); // the mark of 1 goes
    EXPECT_EQ(st->answerCode(1), "is_visited");

    // Re-tapping the chosen option clears the answer and the mark.
    st->onTapOption(3, 0);
    st->onTapMarked();
    st->onTapSavePrevious();
    EXPECT_EQ(st->answerCode(0), "is_marked_and_answered");
    st->onTapOption(3, 0);
    EXPECT_EQ(st->answerCode(0), "is_visited");
    EXPECT_FALSE(st->isMarked(0));
    // Choosing an option of a marked question keeps the mark.
    st->onTapMarked();
    st->onTapSavePrevious();
    EXPECT_EQ(st->answerCode(0), "is_marked");
    st->onTapOption(4, 0);
    EXPECT_EQ(st->answerCode(0), "is_marked_and_answered");
    st->onTapOption(4, 0);
    EXPECT_EQ(st->answerCode(0), "is_visited");
    EXPECT_EQ(st->answerCode(3), "is_not_answered");
    EXPECT_EQ(st->paletteTileColor(3), "#D6D6D6");

    // The palette counts of the section: each state once.
    st->onTapOption(1, 0);
    EXPECT_EQ(st->provider()->answeredCount(), 1);
    EXPECT_EQ(st->provider()->markedAnsweredCount(), 0);
    EXPECT_EQ(st->provider()->notAnsweredCount(), 2);
    EXPECT_EQ(st->provider()->notVisitedCount(), 1);
}

TEST_F(ExamState, TheTotalCountsOnlySectionsEntered)
{
    serveTest({{"s-1", "A", true, 60, 30, {{"q-1", ""}, {"q-2", ""}}}, {"s-2", "B", true, 60, 30, {{"q-3", ""}}}});
    auto st = startedExam();
    q(*st, 1, 0).isAnswered = true; // an answer in a section never entered
    st->onTapOption(1, 0);
    EXPECT_EQ(st->totalAnswered(), 1);
    st->onTapSection(1);
    EXPECT_EQ(st->totalAnswered(), 2);
}

TEST_F(ExamState, LanguagesFollowTheStartAndTheSectionTwoRule)
{
    // The fixture's questions have Hindi text.
    serveTest({{"1", "General", true, 60, 30, {{"q-1", ""}}},
               {"2", "English Language", true, 60, 30, {{"q-2", ""}}},
               {"3", "Quant", true, 60, 30, {{"q-3", ""}}}});
    struct StartCase {
        QString given, expected;
    };
    for (const StartCase &c : QList<StartCase>{{"English", "EN"}, {"english", "HI"}, {"Hindi", "HI"}, {"", "HI"}}) {
        auto st = startedExam(false, c.given);
        EXPECT_EQ(st->selectedLanguage(), c.expected) << c.given.toStdString();
        EXPECT_EQ(st->languageList(), (QStringList{"EN", "HI", "EN & HI"}));
        // Each start is a new attempt, not the resume of the one before.
        TestResumeMemo::clear(st->resumeMemoKey());
    }

    auto st = startedExam(false, "English");
    st->changeLanguage("EN & HI");
    EXPECT_TRUE(st->questionHtml(0).contains(QString::fromUtf8("प्रश्न")));
    EXPECT_TRUE(st->questionHtml(0).contains("Question q-1"));
    st->changeLanguage("EN");
    // Section "2" from "EN": Hindi, and no joined mode.
    st->onTapSection(1);
    EXPECT_EQ(st->selectedLanguage(), "HI");
    EXPECT_EQ(st->languageList(), (QStringList{"EN", "HI"}));
    // Another section offers the joined mode again and keeps Hindi.
    st->onTapSection(2);
    EXPECT_EQ(st->selectedLanguage(), "HI");
    EXPECT_EQ(st->languageList(), (QStringList{"EN", "HI", "EN & HI"}));
    // From the joined mode, section "2" reads English.
    st->changeLanguage("EN & HI");
    st->onTapSection(1);
    EXPECT_EQ(st->selectedLanguage(), "EN");
}

TEST_F(ExamState, ATestWithoutHindiStaysInEnglish)
{
    QJsonObject test = test_screen::testJson({{"1", "A", true, 60, 30, {{"q-1", ""}}}, {"2", "B", true, 60, 30, {{"q-2", ""}}}});
    QJsonArray sections = test.value("data").toArray();
    for (int s = 0; s < sections.size(); ++s) {
        QJsonObject section = sections.at(s).toObject();
        section.insert("is_bi_langual", false);
        QJsonArray questions = section.value("all_questions").toArray();
        for (int i = 0; i < questions.size(); ++i) {
            QJsonObject question = questions.at(i).toObject();
            for (const QString &key : question.keys())
                if (key.contains("_hi")) question.remove(key);
            questions[i] = question;
        }
        section.insert("all_questions", questions);
        sections[s] = section;
    }
    test.insert("data", sections);
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + testId, Reply::json(test));
    auto st = startedExam(false, "Hindi");
    EXPECT_FALSE(st->hasHindi());
    EXPECT_EQ(st->selectedLanguage(), "EN");
    st->onTapSection(1);
    EXPECT_EQ(st->selectedLanguage(), "EN");
}

TEST_F(ExamState, ZoomStaysBetweenOneAndTwoAndAHalf)
{
    serveTest(test_screen::mixedTest());
    auto st = startedExam();
    st->zoomOut();
    EXPECT_DOUBLE_EQ(st->zoom(), 1.0);
    for (int i = 0; i < 7; ++i) st->zoomIn();
    EXPECT_DOUBLE_EQ(st->zoom(), 2.5);
    st->zoomOut();
    EXPECT_DOUBLE_EQ(st->zoom(), 2.25);
}

TEST_F(ExamState, TheClockStartsAtTheFullSectionTimeAndMovesOnAtZero)
{
    serveTest({{"s-1", "A", false, 60, 1, {{"q-1", ""}}}, {"s-2", "B", false, 60, 2, {{"q-2", ""}}}});
    auto st = startedExam();
    EXPECT_EQ(st->totalTime(), 60);
    elapse(*st, 61'000);
    EXPECT_EQ(st->sectionIndex(), 1);
    EXPECT_EQ(st->totalTime(), 120);
    // Opening the review books the question's seconds once.
    elapse(*st, 7'000);
    st->openSubmitDialog(false);
    EXPECT_EQ(q(*st, 1, 0).questionTime, 7);
    st->submitDialogClosed("100");
    elapse(*st, 3'000);
    st->openSubmitDialog(false);
    EXPECT_EQ(q(*st, 1, 0).questionTime, 10) << "the seconds before the first opening are not counted again";
}

TEST_F(ExamState, NoPauseIsSavedBehindTheReviewDialog)
{
    serveTest(test_screen::mixedTest());
    auto st = startedExam();
    st->openSubmitDialog(false);
    st->didChangeAppLifecycleState(AppLifecycle::State::paused);
    // A save would be under way at once.
    EXPECT_FALSE(st->pauseSaving());
    st->submitDialogClosed("3000");
    st->didChangeAppLifecycleState(AppLifecycle::State::paused);
    EXPECT_TRUE(st->pauseSaving());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("/api/user-test/save-pause-test").isEmpty(); }, 20000));
}

TEST_F(ExamState, TheEndOfASingleClockOpensTheReviewToSubmitOnce)
{
    serveTest(test_screen::mixedTest());
    auto st = startedExam();
    QSignalSpy opened(st.get(), &StartTestScreenTestRankingState::submitDialogRequested);
    elapse(*st, 3'600'000);
    EXPECT_EQ(opened.count(), 0) << "the last second is still shown";
    elapse(*st, 1'000);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened.at(0).at(0).toBool()) << "submitted at once";
    elapse(*st, 5'000);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(st->isSubmitDialogOpen());
}

TEST_F(ExamState, EveryChoiceKindIsAnsweredByOneOptionAndANumberByTheKeypad)
{
    serveTest({{"s-1", "Mixed", true, 60, 30, {{"q-1", ""}, {"q-2", "multi_select"}, {"q-3", "numerical"}}}});
    auto st = startedExam();
    struct Case {
        int question;
        int kind;
        bool answersByOption;
    };
    for (const Case &c : {Case{0, 1, true}, Case{1, 3, true}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.question);
        EXPECT_EQ(st->answerKind(c.question), c.kind);
        EXPECT_EQ(st->optionCount(c.question), c.answersByOption ? 4 : 0);
        st->onTapOption(3, c.question);
        EXPECT_EQ(q(*st, 0, c.question).isAnswered, c.answersByOption);
        EXPECT_EQ(q(*st, 0, c.question).answeredIndex, c.answersByOption ? "3" : "0");
    }
    // The kind-3 answer goes into the answer rows like a single choice.
    const QList<OrderedJsonObject> rows = answer_rows::answered(st->model()->dataList);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).value("q_ans").toString(), "3");
    EXPECT_EQ(rows.at(1).value("answer_type").toString(), "multi_select");
}

TEST_F(ExamState, ThePaletteCountsEveryQuestionOnceAndTheOneOnScreenAsSeen)
{
    serveTest({{"s-1", "A", true, 60, 30, {{"q-1", ""}, {"q-2", ""}, {"q-3", ""}}}});
    const auto total = [](const TestRankingProvider &p) {
        return p.answeredCount() + p.markedAnsweredCount() + p.markedCount() + p.notAnsweredCount() + p.notVisitedCount();
    };
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam layout" : "classic layout");
        auto st = exam ? std::unique_ptr<StartTestScreenTestRankingState>(startedExam()) : started();
        st->onTapOption(1, 0);
        st->onTapSaveNext();
        // The second question is on screen: seen, not answered.
        EXPECT_EQ(q(*st, 0, 1).state(), QuestionState::visited);
        EXPECT_EQ(st->provider()->notAnsweredCount(), 1);
        EXPECT_EQ(st->provider()->notVisitedCount(), 1);
        // Answered and marked counts once, under its own state.
        st->onTapOption(2, 1);
        st->onTapMarked();
        EXPECT_EQ(q(*st, 0, 1).state(), QuestionState::markedAndAnswered);
        EXPECT_EQ(st->questionIndex(), 2);
        EXPECT_EQ(st->provider()->answeredCount(), 1);
        EXPECT_EQ(st->provider()->markedAnsweredCount(), 1);
        EXPECT_EQ(total(*st->provider()), 3);
        // Back again: the question left behind stays as it was.
        st->onTapSavePrevious();
        EXPECT_EQ(total(*st->provider()), 3);
        // The other layout starts afresh, not on this run's copy.
        TestAttemptSnapshot::clear(st->resumeMemoKey());
    }
}

TEST_F(ExamState, KeysDriveTheTestAsTheButtonsDo)
{
    serveTest({{"s-1", "A", true, 60, 30, {{"q-1", ""}, {"q-2", "numerical"}, {"q-3", "multi_select"}}}});
    auto st = startedExam();
    QSignalSpy palette(st.get(), &StartTestScreenTestRankingState::paletteRequested);
    QSignalSpy pauseDialog(st.get(), &StartTestScreenTestRankingState::pauseDialogRequested);
    const auto press = [&](int key, Qt::KeyboardModifiers mods = {}, const QString &text = {}) {
        return st->onKeyPressed(key, int(mods), text);
    };
    EXPECT_TRUE(press(Qt::Key_B, {}, "b"));
    EXPECT_EQ(q(*st, 0, 0).answeredIndex, "2");
    EXPECT_FALSE(press(Qt::Key_9, {}, "9")) << "no ninth option";
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(st->questionIndex(), 1);
    // The numeric question types digits, a point and a sign.
    for (const auto &[key, text] : std::vector<std::pair<int, QString>>{{Qt::Key_1, "1"}, {Qt::Key_Period, "."}, {Qt::Key_5, "5"}})
        EXPECT_TRUE(press(key, {}, text));
    EXPECT_TRUE(press(Qt::Key_Minus, {}, "-"));
    EXPECT_EQ(st->keypadEntry(), "-1.5");
    EXPECT_TRUE(press(Qt::Key_Backspace));
    EXPECT_EQ(st->keypadEntry(), "-1.");
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(q(*st, 0, 1).keyboardText, "-1.");
    // The kind-3 question takes a number key.
    EXPECT_TRUE(press(Qt::Key_4, {}, "4"));
    EXPECT_EQ(q(*st, 0, 2).answeredIndex, "4");
    EXPECT_TRUE(press(Qt::Key_M, Qt::ControlModifier));
    EXPECT_TRUE(st->isMarked(2));
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(st->questionIndex(), 1);
    // Zoom, the palette and the back action.
    EXPECT_TRUE(press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(press(Qt::Key_Equal, Qt::ControlModifier));
    EXPECT_DOUBLE_EQ(st->zoom(), 1.5);
    EXPECT_TRUE(press(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_DOUBLE_EQ(st->zoom(), 1.25);
    EXPECT_TRUE(press(Qt::Key_P, Qt::ControlModifier));
    EXPECT_TRUE(press(Qt::Key_F2));
    EXPECT_EQ(palette.count(), 2);
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(pauseDialog.count(), 1);
    EXPECT_FALSE(press(Qt::Key_Tab)) << "Tab walks the controls";
}

TEST_F(ExamState, AHeldOptionKeyChoosesOnce)
{
    // The chosen option pressed again takes the answer back: the repeats of
    // a held key must not toggle it to and fro.
    serveTest({{"s-1", "A", true, 60, 30, {{"q-1", "multi_select"}, {"q-2", ""}}}});
    auto st = startedExam();
    EXPECT_TRUE(st->onKeyPressed(Qt::Key_3, 0, "3", false));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(st->onKeyPressed(Qt::Key_3, 0, "3", true));
    EXPECT_TRUE(q(*st, 0, 0).isAnswered);
    EXPECT_EQ(q(*st, 0, 0).answeredIndex, "3");
    EXPECT_TRUE(st->onKeyPressed(Qt::Key_3, 0, "3", false));
    EXPECT_FALSE(q(*st, 0, 0).isAnswered) << "a fresh press takes it back";
}

TEST_F(ExamState, DigitsOfAnotherScriptAreTypedAsTheirValue)
{
    // A Hindi or Arabic keyboard types its own digits: the numeric answer
    // holds the value the service compares, never the script's characters.
    serveTest({{"s-1", "A", true, 60, 30, {{"q-1", "numerical"}, {"q-2", "numerical"}}}});
    auto st = startedExam();
    for (const QString &typed : {QString::fromUtf8("३"), QString::fromUtf8("٧"), QStringLiteral("."), QString::fromUtf8("５")})
        EXPECT_TRUE(st->onKeyPressed(typed.at(0).unicode(), 0, typed)) << typed.toStdString();
    EXPECT_EQ(st->keypadEntry(), "37.5");
    st->onKeypadKey(QString::fromUtf8("९"), 0);
    EXPECT_EQ(st->keypadEntry(), "37.5") << "the keypad's own keys are ASCII";
    EXPECT_TRUE(st->onKeyPressed(Qt::Key_Return, 0, QStringLiteral("\r")));
    EXPECT_EQ(q(*st, 0, 0).keyboardText, "37.5");
}

TEST(ExamInstructions, TheSampleLegendShowsThePalettesOwnColours)
{
    // The instructions of the exam layout describe the tiles the palette draws.
    for (const char *file : {"/tests/data/service/api/instructions/series/ssc-cgl-tier1-mock-01.json",
                             "/tests/data/service/api/instructions/series/ssc-cgl-tier1-mock-02.json"}) {
        QFile json(test_paths::source(file));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly)) << file;
        const QJsonObject data = QJsonDocument::fromJson(json.readAll()).object().value("data").toObject();
        for (const char *key : {"newGeneralInstructionEnglish", "newGeneralInstructionHindi"}) {
            const QString legend = data.value(QString::fromLatin1(key)).toString();
            SCOPED_TRACE(std::string(file) + " " + key);
            for (const QuestionState state : {QuestionState::answered, QuestionState::visited, QuestionState::marked,
                                              QuestionState::markedAndAnswered, QuestionState::notVisited})
                EXPECT_TRUE(legend.contains(NewTestRankingStartTestScreenState::tileColor(state), Qt::CaseInsensitive))
                    << NewTestRankingStartTestScreenState::tileColor(state).toStdString();
            // The classic layout's own shapes and colours are not the exam's.
            EXPECT_FALSE(legend.contains("#6f42c1", Qt::CaseInsensitive));
            EXPECT_FALSE(legend.contains("border-bottom:14px", Qt::CaseInsensitive));
        }
    }
}
