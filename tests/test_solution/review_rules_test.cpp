// The rules under the solution screens: the merge of an attempt's answers
// into the questions (verdict membership by whole ids), statistics texts,
// verdicts, palette counts, the filter lists and the tab labels.
#include "test_solution/qstring_print.h"
#include "view_model/test_solution_review.h"

#include "utils/images/my_images.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace review_rules_test {

namespace review = test_solution_review;
using Layout = review::Layout;

// Builds the question lists a merge writes into. Each call makes fresh shared records, so one
// test's verdicts cannot leak into another. Only the question whose id equals `multiSelectId` gets
// an answer type; the rest keep the model's default.
SectionList sections(const QList<QStringList> &idsPerSection, const QString &multiSelectId = {})
{
    QList<SectionPtr> list;
    int n = 0;
    for (const QStringList &ids : idsPerSection) {
        auto section = std::make_shared<GetTestSeriesSectionListMongo>();
        // Ids count from 1 because of the pre-increment, while `at()` counts from 0: the section
        // "s-2" is read as `at(list, 1, ...)`.
        section->sectionId = QStringLiteral("s-%1").arg(++n);
        for (const QString &id : ids) {
            auto q = std::make_shared<AllQuestionMongo>();
            q->id = id;
            if (id == multiSelectId) q->answerType = QStringLiteral("multi_select");
            section->questionList.append(q);
        }
        list.append(section);
    }
    return SectionList(list);
}

// One answered row as the service sends it. The two optional fields are tested with `isNull`, not
// `isEmpty`, so leaving an argument out drops the key from the JSON, whereas passing "" would send
// the key with an empty text. `row("q", "", {}, "1")` therefore has `is_skip` but no
// `question_selection`.
QJsonObject row(const QString &id, const QString &answer, const QString &selection = {}, const QString &skip = {})
{
    QJsonObject r{{"q_id", id}, {"q_time", 30}, {"q_ans", answer}};
    if (!selection.isNull()) r.insert("question_selection", selection);
    if (!skip.isNull()) r.insert("is_skip", skip);
    return r;
}

// Goes through the model's own `fromJson` instead of filling a response by hand, so the tests also
// cover how ids, answers and verdict lists are read from JSON.
GetTestUserSolutionListResponse answers(const QJsonArray &data)
{
    return GetTestUserSolutionListResponse::fromJson(QJsonObject{{"state", 200}, {"data", data}});
}

// Both indexes are zero-based and must exist. The reference points into the shared record that the
// merge changed, so it shows the merged state as long as the list is alive.
const AllQuestionMongo &at(const SectionList &list, int s, int q)
{
    return *list.at(s)->questionList.at(q);
}

// Makes a `QString` of an icon name, so that `EXPECT_EQ` compares texts and not the addresses of C
// strings.
QString icon(const char *name)
{
    return QString::fromLatin1(name);
}

TEST(SolutionMerge, AnIdInsideAnotherIdIsNotAMember)
{
    // "q-1" is a substring of "q-11" and of "xq-1": only whole ids count.
    const SectionList list = sections({{"q-1", "q-11", "xq-1"}});
    const auto reply = answers(QJsonArray{QJsonObject{
        {"section_id", "s-1"},
        {"ansData", QJsonArray{row("q-1", "2"), row("q-11", "3"), row("xq-1", "4")}},
        {"correct_ids", QJsonArray{"q-11"}},
        {"incorrect_ids", QJsonArray{"xq-1"}}}});
    review::mergeAnswers(list, reply, Layout::exam);
    EXPECT_FALSE(at(list, 0, 0).isCorrect);
    EXPECT_FALSE(at(list, 0, 0).isInCorrect);
    // "q-1" is in no verdict list, so its answer "2" reaches `keyboardText` only and
    // `answeredIndex` stays "0". "q-11", which has a verdict, gets its answer "3" in
    // `answeredIndex` as well.
    EXPECT_EQ(at(list, 0, 0).answeredIndex, "0");
    EXPECT_EQ(at(list, 0, 0).keyboardText, "2");
    EXPECT_TRUE(at(list, 0, 1).isCorrect);
    EXPECT_EQ(at(list, 0, 1).answeredIndex, "3");
    EXPECT_TRUE(at(list, 0, 2).isInCorrect);
    EXPECT_FALSE(at(list, 0, 2).isCorrect);
}

TEST(SolutionMerge, NumericIdsAndIdsOfOtherSections)
{
    // Numeric ids arrive as numbers; verdict lists of one section name
    // questions of another too (the texts join every section).
    const SectionList list = sections({{"7", "17"}, {"70"}});
    // Neither entry has a `section_id`, and ids and answers are JSON numbers while the questions
    // hold texts: 7 must match "7", and the answer 4 must come out as "4".
    const auto reply = answers(QJsonArray{
        QJsonObject{{"ansData", QJsonArray{QJsonObject{{"q_id", 7}, {"q_ans", 1}}, QJsonObject{{"q_id", 17}, {"q_ans", 2}}}},
                    {"correct_ids", QJsonArray{17}}},
        QJsonObject{{"ansData", QJsonArray{QJsonObject{{"q_id", 70}, {"q_ans", 4}}}}, {"incorrect_ids", QJsonArray{7, 70}}}});
    review::mergeAnswers(list, reply, Layout::classic);
    EXPECT_TRUE(at(list, 0, 0).isInCorrect); // "7" is named by the second section's list
    EXPECT_TRUE(at(list, 0, 1).isCorrect);
    EXPECT_FALSE(at(list, 0, 1).isInCorrect);
    EXPECT_TRUE(at(list, 1, 0).isInCorrect);
    EXPECT_EQ(at(list, 1, 0).answeredIndex, "4");
}

TEST(SolutionMerge, EveryRowOfAQuestionCountsInTheAnswersOrder)
{
    // A question answered twice in its section: both rows are read, in
    // the order the service gave them, so the later one is what shows; a
    // row of a question that is not in the section changes nothing.
    const SectionList list = sections({{"q-1", "q-2", "q-3"}});
    // The rows are deliberately not in question order, and "q-9" belongs to no question. "q-2"
    // comes first as marked with answer "1" and last as answered with "2", so answer and icon both
    // have to come from the last row.
    const auto reply = answers(QJsonArray{QJsonObject{
        {"section_id", "s-1"},
        {"ansData", QJsonArray{row("q-2", "1", "is_marked_and_answered"), row("q-9", "4"), row("q-1", "3"),
                               row("q-2", "2", "is_answered")}},
        {"correct_ids", QJsonArray{"q-2"}}}});
    review::mergeAnswers(list, reply, Layout::classic);
    EXPECT_EQ(at(list, 0, 0).keyboardText, "3");
    EXPECT_EQ(at(list, 0, 1).keyboardText, "2");
    EXPECT_EQ(at(list, 0, 1).answeredIndex, "2");
    EXPECT_EQ(at(list, 0, 1).questionIcon, icon(MyImages::iconAnswered));
    // "q-3" has no row, so it has no answer and the not visited icon, yet it still gets its
    // number: numbering follows the place in the section, not the rows.
    EXPECT_EQ(at(list, 0, 2).keyboardText, "");
    EXPECT_EQ(at(list, 0, 2).questionIcon, icon(MyImages::iconNotVisited));
    EXPECT_EQ(at(list, 0, 2).questionIndex, 3);
}

TEST(SolutionMerge, ALongPaperWithTheSameIdInTwoSectionsTakesEachSectionsOwnRows)
{
    // 20,000 questions over two sections, answered in the reverse order, the
    // same id in both sections and a section of rows of ids it does not hold:
    // each question takes the row of its own section, none of another's.
    QStringList first, second;
    for (int i = 0; i < 10000; ++i) {
        first << QStringLiteral("a-%1").arg(i);
        second << QStringLiteral("b-%1").arg(i);
    }
    // Puts the id "a-0" into both sections, so a lookup by id alone across the whole paper would
    // mix up their rows.
    second[0] = QStringLiteral("a-0");
    const SectionList list = sections({first, second, {"c-1"}});
    QJsonArray rowsA, rowsB;
    // Row order is the reverse of question order, so pairing rows with questions by position would
    // fail. The second section's answers are shifted by one: for the same i the two sections
    // always differ, as with i = 0, which gives "1" in the first and "2" in the second.
    for (int i = 9999; i >= 0; --i) {
        rowsA.append(row(first.at(i), QString::number(i % 4 + 1), "is_answered"));
        rowsB.append(row(second.at(i), QString::number((i + 1) % 4 + 1), "is_answered"));
    }
    const auto reply = answers(QJsonArray{
        QJsonObject{{"section_id", "s-1"}, {"ansData", rowsA}, {"correct_ids", QJsonArray{"a-0", "a-9999"}}},
        QJsonObject{{"section_id", "s-2"}, {"ansData", rowsB}, {"incorrect_ids", QJsonArray{"b-5"}}},
        QJsonObject{{"section_id", "s-3"}, {"ansData", QJsonArray{row("z-1", "1", "is_answered")}}}});
    review::mergeAnswers(list, reply, Layout::classic);
    // Samples both ends and a few places between. For i = 5 the first section expects 5 % 4 + 1 =
    // 2 and the second 6 % 4 + 1 = 3.
    for (const int i : {0, 1, 5, 4321, 9999}) {
        EXPECT_EQ(at(list, 0, i).keyboardText, QString::number(i % 4 + 1)) << i;
        EXPECT_EQ(at(list, 1, i).keyboardText, QString::number((i + 1) % 4 + 1)) << i;
        EXPECT_EQ(at(list, 1, i).questionIndex, i + 1);
    }
    // The id both sections hold: the first section's row in the first, the
    // second's in the second; the verdict lists name ids, whatever the section.
    EXPECT_EQ(at(list, 0, 0).keyboardText, "1");
    EXPECT_EQ(at(list, 1, 0).keyboardText, "2");
    EXPECT_TRUE(at(list, 0, 9999).isCorrect);
    EXPECT_EQ(at(list, 0, 9999).answeredIndex, "4");
    EXPECT_TRUE(at(list, 1, 5).isInCorrect);
    EXPECT_EQ(at(list, 1, 5).answeredIndex, "3");
    EXPECT_FALSE(at(list, 1, 6).isInCorrect);
    // The only row sent for the third section is for "z-1", which it does not hold, so "c-1" stays
    // as if no row had come.
    EXPECT_EQ(at(list, 2, 0).keyboardText, "");
    EXPECT_EQ(at(list, 2, 0).questionIcon, icon(MyImages::iconNotVisited));
}

TEST(SolutionMerge, IconsNumbersAndVerdictsByLayout)
{
    // One merge of a single row. `correct`, `incorrect` and `partial` are the verdict lists sent
    // with it; the fields from `icon` on are what the question must hold afterwards.
    struct Case {
        const char *name;
        QJsonObject row;
        QJsonArray correct, incorrect, partial;
        Layout layout;
        const char *icon;
        bool isCorrect, isInCorrect, isPartial;
        const char *answeredIndex;
    };
    // With no recorded selection the verdict picks the icon: correct gives answered, incorrect
    // gives not answered. A recorded "is_marked_and_answered" outranks an incorrect verdict. A
    // skipped row counts as not answered only together with "is_visited"; without a selection it
    // stays not visited, as do unknown selections and "is_not_answered". The layouts part on a
    // partial question with an empty answer that was marked: classic ends on marked, exam on
    // answered.
    const QList<Case> cases{
        {"correct, nothing recorded", row("q", "2"), {"q"}, {}, {}, Layout::classic, MyImages::iconAnswered, true, false, false, "2"},
        {"incorrect, nothing recorded", row("q", "3"), {}, {"q"}, {}, Layout::classic, MyImages::iconNotAnswered, false, true, false, "3"},
        {"incorrect, marked and answered", row("q", "3", "is_marked_and_answered"), {}, {"q"}, {}, Layout::exam,
         MyImages::iconMarkedAnswered, false, true, false, "3"},
        {"correct, selection 0", row("q", "1", "0"), {"q"}, {}, {}, Layout::exam, MyImages::iconAnswered, true, false, false, "1"},
        {"skipped, in no list", row("q", "", "is_visited", "1"), {}, {}, {}, Layout::classic, MyImages::iconNotAnswered, false, false, false, "0"},
        {"skipped without a selection", row("q", "", {}, "1"), {}, {}, {}, Layout::classic, MyImages::iconNotVisited, false, false, false, "0"},
        {"unknown selection", row("q", "", "is_flying"), {}, {}, {}, Layout::classic, MyImages::iconNotVisited, false, false, false, "0"},
        {"is_not_answered", row("q", "", "is_not_answered"), {}, {}, {}, Layout::classic, MyImages::iconNotVisited, false, false, false, "0"},
        {"marked", row("q", "", "is_marked"), {}, {}, {}, Layout::exam, MyImages::iconMarked, false, false, false, "0"},
        // Classic: partial first, then the selection of an empty answer.
        {"classic partial, empty answer, marked", row("q", "", "is_marked"), {}, {}, {"q"}, Layout::classic,
         MyImages::iconMarked, false, false, true, ""},
        // Exam: the selection first, so partial always ends answered.
        {"exam partial, empty answer, marked", row("q", "", "is_marked"), {}, {}, {"q"}, Layout::exam,
         MyImages::iconAnswered, false, false, true, ""},
        {"correct and partial", row("q", "1", "is_marked_and_answered"), {"q"}, {}, {"q"}, Layout::classic,
         MyImages::iconAnswered, true, false, true, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // "other" has no row and stands first, so the question under test must be numbered 2, and
        // a merge that spills onto its neighbour shows up in the last check of the loop.
        const SectionList list = sections({{"other", "q"}});
        review::mergeAnswers(list,
                             answers(QJsonArray{QJsonObject{{"ansData", QJsonArray{c.row}},
                                                            {"correct_ids", c.correct},
                                                            {"incorrect_ids", c.incorrect},
                                                            {"partial_correct_ids", c.partial}}}),
                             c.layout);
        const AllQuestionMongo &q = at(list, 0, 1);
        EXPECT_EQ(q.questionIndex, 2);
        EXPECT_EQ(q.questionIcon.value_or(QString()), icon(c.icon));
        EXPECT_EQ(q.isCorrect, c.isCorrect);
        EXPECT_EQ(q.isInCorrect, c.isInCorrect);
        EXPECT_EQ(q.isPartialCorrect, c.isPartial);
        // An empty answer reads "" when the question is partially correct, but "0" when it is in
        // no verdict list, because then the default is left alone.
        EXPECT_EQ(q.answeredIndex, QString::fromLatin1(c.answeredIndex));
        EXPECT_EQ(at(list, 0, 0).questionIcon.value_or(QString()), icon(MyImages::iconNotVisited));
    }
}

TEST(SolutionMerge, SectionsPairByPositionAndMultiSelectIsNoted)
{
    const SectionList list = sections({{"a"}, {"b"}, {"c"}}, QStringLiteral("c"));
    // Entries carry no section id, so the first belongs to "a" and the second to "b". The first
    // also names "c" as correct, but "c" lies in a section without an entry of its own and must
    // not receive that verdict.
    const auto reply = answers(QJsonArray{QJsonObject{{"ansData", QJsonArray{row("a", "1")}}, {"correct_ids", QJsonArray{"a", "c"}}},
                                          QJsonObject{{"ansData", QJsonArray{row("b", "2")}}, {"incorrect_ids", QJsonArray{"b"}}}});
    // The only multi-select question is in the section without an answer entry, so the flag has to
    // come from the questions and not from the reply.
    EXPECT_TRUE(review::mergeAnswers(list, reply, Layout::classic).hasMultiSelect);
    EXPECT_TRUE(at(list, 0, 0).isCorrect);
    EXPECT_TRUE(at(list, 1, 0).isInCorrect);
    // The third section has no answer entry: it stays not visited, no verdict.
    EXPECT_FALSE(at(list, 2, 0).isCorrect);
    EXPECT_EQ(at(list, 2, 0).questionIcon.value_or(QString()), icon(MyImages::iconNotVisited));
    EXPECT_EQ(review::solutionType(at(list, 2, 0)), "Skipped");
}

TEST(SolutionStatistics, AverageTimeLabel)
{
    // The digits after the point are seconds, not a fraction of a minute: 1.3 is 1 min 30 s.
    // Seconds of 60 or more carry over, so 0.75 becomes 01:15 and 2.6, being 2 min 60 s, becomes
    // 03:00. 0.995 rounds to 100 s, hence 01:40. Minutes are not turned into hours, and zero,
    // negative or absent values give no label.
    const QList<std::pair<std::optional<double>, std::optional<QString>>> cases{
        {1.3, QStringLiteral("01:30")},  {0.75, QStringLiteral("01:15")}, {12.05, QStringLiteral("12:05")},
        {125.5, QStringLiteral("125:50")}, {0.0, std::nullopt},          {-2.0, std::nullopt},
        {std::nullopt, std::nullopt},    {0.995, QStringLiteral("01:40")}, {2.6, QStringLiteral("03:00")}};
    for (const auto &[value, expected] : cases) {
        // -999 only stands for an absent value in the failure trace; it is not passed to the
        // function.
        SCOPED_TRACE(value ? *value : -999);
        EXPECT_EQ(review::avgTimeLabel(value), expected);
    }
}

TEST(SolutionStatistics, PercentageUserTimeAndVerdict)
{
    AllQuestionMongo right;
    right.id = QStringLiteral("q");
    right.isCorrect = true;
    AllQuestionMongo wrong;
    wrong.id = QStringLiteral("w");
    wrong.isInCorrect = true;
    // The value is rounded to a whole number and held within 0 to 100. Zero depends on the
    // question: "-" where the user was correct, "0" where the user was wrong. An absent or
    // infinite value gives "-" as well.
    EXPECT_EQ(review::averagePercentageFor(45.6, right), "46");
    EXPECT_EQ(review::averagePercentageFor(0.0, right), "-");
    EXPECT_EQ(review::averagePercentageFor(0.0, wrong), "0");
    EXPECT_EQ(review::averagePercentageFor(120.0, wrong), "100");
    EXPECT_EQ(review::averagePercentageFor(-5.0, wrong), "0");
    EXPECT_EQ(review::averagePercentageFor(std::nullopt, wrong), "-");
    EXPECT_EQ(review::averagePercentageFor(std::numeric_limits<double>::infinity(), wrong), "-");

    const auto reply = answers(QJsonArray{QJsonObject{
        {"ansData", QJsonArray{QJsonObject{{"q_id", "q"}, {"q_time", 95}}, QJsonObject{{"q_id", "w"}, {"q_time", 3725}}}}}});
    // `q_time` is in seconds: 95 is 01:35. 3725 is 1 h 2 min 5 s, of which the label shows just
    // minutes and seconds. The middle argument is the section's position in the reply; a position
    // past its end, or no reply, gives 00:00.
    EXPECT_EQ(review::userTime(&reply, 0, right), "01:35");
    EXPECT_EQ(review::userTime(&reply, 0, wrong), "02:05");
    EXPECT_EQ(review::userTime(&reply, 1, right), "00:00");
    EXPECT_EQ(review::userTime(nullptr, 0, right), "00:00");

    // With both flags set, correct wins over partial, in the text and in the colour alike.
    AllQuestionMongo both = right;
    both.isPartialCorrect = true;
    EXPECT_EQ(review::solutionType(both), "Correct");
    EXPECT_EQ(review::solutionTypeColor(both), "#4CAF50");
    EXPECT_EQ(review::solutionTypeColor(wrong), "#F44336");
    AllQuestionMongo partial;
    partial.isPartialCorrect = true;
    EXPECT_EQ(review::solutionType(partial), "Partial");
    EXPECT_EQ(review::solutionTypeColor(AllQuestionMongo()), "#607D8B");
}

TEST(SolutionStatistics, AnswerAndQuestionTypes)
{
    // An absent or empty type counts as single choice (1), like "optional". Any other name that is
    // not "numerical" (2) falls to 3, as "essay" shows.
    const QList<std::pair<std::optional<QString>, int>> types{
        {std::nullopt, 1}, {QString(), 1}, {QStringLiteral("optional"), 1}, {QStringLiteral("numerical"), 2},
        {QStringLiteral("multi_select"), 3}, {QStringLiteral("essay"), 3}};
    for (const auto &[type, expected] : types) {
        AllQuestionMongo q;
        q.answerType = type;
        EXPECT_EQ(review::answerType(q), expected) << type.value_or("<none>").toStdString();
    }
    AllQuestionMongo passage;
    passage.comprehensiveEn = QStringLiteral("<p>Read</p>");
    // An English passage decides first; the Hindi one gives type 2 here once the English text is
    // empty.
    EXPECT_EQ(review::questionType(passage), 1);
    passage.comprehensiveEn.clear();
    passage.comprehensiveHi = QStringLiteral("<p>पढ़ें</p>");
    EXPECT_EQ(review::questionType(passage), 2);
}

TEST(SolutionStatistics, TotalAnsweredAndPaletteCounts)
{
    // No "attempted": distinct questions with a real answer.
    const auto byRows = answers(QJsonArray{QJsonObject{
        {"ansData", QJsonArray{row("a", "2"), row("a", "2"), row("b", "0"), row("c", "")}}}});
    // "a" has two rows but counts once, while "0" and an empty answer do not count, which leaves
    // 1. When the entries carry `attempted`, those numbers are added up instead: 4 + 3 = 7.
    EXPECT_EQ(review::totalAnswered(&byRows), "1");
    const auto attempted = answers(QJsonArray{QJsonObject{{"attempted", 4}}, QJsonObject{{"attempted", 3}}});
    EXPECT_EQ(review::totalAnswered(&attempted), "7");
    EXPECT_EQ(review::totalAnswered(nullptr), "0");

    GetTestSeriesSectionListMongo section;
    // The number beside each icon is the verdict to set: 1 correct, 2 incorrect, 0 none. Icons and
    // verdicts are mixed on purpose, since the palette counts them independently of each other.
    const QList<std::pair<const char *, int>> icons{{MyImages::iconAnswered, 1}, {MyImages::iconAnsweredEntrance, 0},
                                                    {MyImages::iconMarked, 2}, {MyImages::iconMarkedAnswered, 1},
                                                    {MyImages::iconNotAnswered, 0}, {MyImages::iconNotVisited, 0}};
    for (const auto &[name, verdict] : icons) {
        auto q = std::make_shared<AllQuestionMongo>();
        q->questionIcon = QString::fromLatin1(name);
        q->isCorrect = verdict == 1;
        q->isInCorrect = verdict == 2;
        section.questionList.append(q);
    }
    section.questionList.append(std::make_shared<AllQuestionMongo>()); // no icon
    const review::PaletteCounts c = review::paletteCounts(section);
    // Both answered icons share one count. The question without an icon joins the not visited one,
    // which makes 2 there. The correct ones are those with the answered and the
    // marked-and-answered icon.
    EXPECT_EQ(c.answered, 2);
    EXPECT_EQ(c.marked, 1);
    EXPECT_EQ(c.markedAnswered, 1);
    EXPECT_EQ(c.notAnswered, 1);
    EXPECT_EQ(c.notVisited, 2);
    EXPECT_EQ(c.correct, 2);
    EXPECT_EQ(c.incorrect, 1);
    EXPECT_FALSE(c.isZero());
}

TEST(SolutionFilters, ListsPerFlagCombination)
{
    // 1 correct, 2 incorrect, 3 unanswered, 4 partial, 5 correct with the answer "0".
    QList<QuestionPtr> complete;
    for (int i = 1; i <= 5; ++i) {
        auto q = std::make_shared<AllQuestionMongo>();
        q->id = QString::number(i);
        q->questionIndex = i;
        complete.append(q);
    }
    // Questions 3 and 5 are given no `answeredIndex` and so keep the default "0", which is what
    // the unanswered filter looks for; question 5 is thus both correct and unanswered.
    complete[0]->isCorrect = true;
    complete[0]->answeredIndex = QStringLiteral("1");
    complete[1]->isInCorrect = true;
    complete[1]->answeredIndex = QStringLiteral("2");
    complete[3]->isPartialCorrect = true;
    complete[3]->answeredIndex = QStringLiteral("1");
    complete[4]->isCorrect = true;
    const auto ids = [](const QList<QuestionPtr> &list) {
        QStringList out;
        for (const QuestionPtr &q : list) out << q->id;
        return out.join(QLatin1Char(','));
    };
    // The flags are, in order, unanswered, correct and incorrect. Each set flag adds its own
    // matches, and the result is in question order without removing duplicates: unanswered (3, 5)
    // plus correct (1, 5) gives "1,3,5,5". The partially correct question 4 has no flag of its own
    // and shows only when no flag is set.
    const QList<std::pair<std::array<bool, 3>, const char *>> cases{
        {{false, false, false}, "1,2,3,4,5"}, {{true, false, false}, "3,5"},   {{false, true, false}, "1,5"},
        {{false, false, true}, "2"},          {{true, true, false}, "1,3,5,5"}, {{true, false, true}, "2,3,5"},
        {{false, true, true}, "1,2,5"},       {{true, true, true}, "1,2,3,5,5"}};
    for (const auto &[flags, expected] : cases) {
        SCOPED_TRACE(expected);
        const QList<QuestionPtr> shown = review::filtered(complete, flags);
        EXPECT_EQ(ids(shown), QString::fromLatin1(expected));
        // The records themselves, never copies.
        for (const QuestionPtr &q : shown) EXPECT_TRUE(complete.contains(q));
    }
}

TEST(SolutionTabs, Labels)
{
    // Names are trimmed, and a blank one is replaced by a label from the zero-based position:
    // letters up to 25 (Z), then the position plus one as a number, so 26 gives "Part 27".
    EXPECT_EQ(review::sectionLabel(QStringLiteral("  Quant  "), 0), "Quant");
    EXPECT_EQ(review::sectionLabel(QStringLiteral(" "), 0), "Part A");
    EXPECT_EQ(review::sectionLabel(QString(), 1), "Part B");
    EXPECT_EQ(review::sectionLabel(QString(), 25), "Part Z");
    EXPECT_EQ(review::sectionLabel(QString(), 26), "Part 27");
}

} // namespace review_rules_test

// This test sits outside the namespace, so it spells out `test_solution_review`. GoogleTest groups
// tests by suite name and not by namespace, so its name must differ from the other
// `SolutionStatistics` tests above.
TEST(SolutionStatistics, ANumericalAnswerIsTheKeysValueExactly)
{
    struct Case {
        const char *typed;
        const char *key;
        bool same;
    };
    // Numbers must match in every digit. The 20-digit pair and 0.1000000000000000001 against 0.1
    // would each collapse into one value as doubles, so comparing through `double` would break
    // these cases. Signs of zero, leading and trailing zeros, exponents and markup around the key
    // make no difference. Text that is not a number, such as "ABC", is compared without regard to
    // case.
    const Case cases[] = {
        {"1.50", "<p>1.5</p>", true},
        {"-0", "0", true},
        {"007", "7.000", true},
        {".5", "0.5", true},
        {"1000000001", "1000000000", false},
        {"12345678901234567891", "12345678901234567890", false},
        {"0.1000000000000000001", "0.1", false},
        {"1e3", "1000", true},
        {"", "1", false},
        {"abc", "1", false},
        {"1,3,", "1.3", false},
        {"ABC", "abc", true},
    };
    // Typed text and key are both printed on failure, since the loop sets no trace to tell the
    // cases apart.
    for (const Case &c : cases)
        EXPECT_EQ(test_solution_review::sameValue(QString::fromUtf8(c.typed), QString::fromUtf8(c.key)), c.same)
            << c.typed << " against " << c.key;
}
