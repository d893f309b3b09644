// The marking note the result step puts beside the section scores: one
// rule for every section, or none at all.
#include "screens/rank_calculator/rank_calculator_page.h"

#include <gtest/gtest.h>
#include <vector>

namespace rank_page_test {

// Right, wrong and skipped add up to the section's questions. The note divides the total by that
// sum for the marks of a correct answer, and the negative marks by the wrong answers for the
// penalty.
RankSectionScore section(qint64 right, qint64 wrong, qint64 skipped, double negative, double total)
{
    RankSectionScore s;
    s.sectionName = QStringLiteral("S");
    s.right = right;
    s.wrong = wrong;
    s.nonAttempted = skipped;
    s.negativeMarks = negative;
    s.secTotalMarks = total;
    return s;
}

TEST(RankMarkingNote, OneRuleForAllSectionsOrNone)
{
    struct Case {
        const char *name;
        QList<RankSectionScore> sections;
        QString note;
    };
    // The first case has 20 + 4 + 1 = 25 questions, so 50 / 25 = 2 marks each and 2 / 4 = 0.5 off.
    // In the third, 33 / 100 = 0.33 is close enough to show as ⅓. Sections that disagree, such as
    // 50 / 25 and 75 / 25, give no note. Without wrong answers there is nothing to divide by, and
    // the penalty is left out. The minus is the typographic sign, not a hyphen.
    const std::vector<Case> cases = {
        {"two marks, half a mark off", {section(20, 4, 1, 2, 50)}, "+2 correct · −0.5 wrong"},
        {"a third off", {section(50, 3, 47, 1, 100)}, "+1 correct · −⅓ wrong"},
        {"0.33 reads as a third", {section(10, 100, 0, 33, 110)}, "+1 correct · −⅓ wrong"},
        {"no wrong answers: no penalty", {section(10, 0, 15, 0, 50)}, "+2 correct"},
        {"two sections alike", {section(20, 4, 1, 2, 50), section(10, 2, 13, 1, 50)}, "+2 correct · −0.5 wrong"},
        {"marks per question differ", {section(20, 4, 1, 2, 50), section(20, 4, 1, 2, 75)}, ""},
        {"penalties differ", {section(20, 4, 1, 2, 50), section(20, 4, 1, 1, 50)}, ""},
        {"a section without questions counts for nothing", {section(0, 0, 0, 0, 30), section(20, 4, 1, 2, 50)},
         "+2 correct · −0.5 wrong"},
        {"no questions at all", {section(0, 0, 0, 0, 30)}, ""},
        {"no sections", {}, ""},
        {"two and a half marks", {section(4, 0, 0, 0, 10)}, "+2.5 correct"},
    };
    for (const Case &c : cases) EXPECT_EQ(RankCalculatorPage::markingNoteOf(c.sections), c.note) << c.name;
}

} // namespace rank_page_test

namespace rank_page_test {

// A topper's section is found whatever its case and spacing; a missing one
// or one without marks reads "—", and the total needs every section's marks.
TEST(RankTopperComparison, SectionsMatchedByNameAndTotalled)
{
    // The student's side stays the same for the three toppers below: 20 and 10 marks, 30 in total.
    RankScore score;
    RankSectionScore reasoning = section(10, 0, 0, 0, 20);
    reasoning.sectionName = QStringLiteral("General Intelligence");
    reasoning.marks = 20;
    RankSectionScore maths = section(5, 0, 0, 0, 20);
    maths.sectionName = QStringLiteral("Quantitative Aptitude");
    maths.marks = 10;
    score.sections = {reasoning, maths};
    score.totalMarks = 30;

    // Turns each row into "you|topper". The rows follow the student's sections, and the last one
    // is the total.
    const auto texts = [&](const QList<RankTopperSection> &topper) {
        QStringList out;
        for (const QVariant &row : RankCalculatorPage::comparisonRows(score, topper))
            out.append(row.toMap().value("you").toString() + '|' + row.toMap().value("topper").toString());
        return out;
    };
    // The names match after trimming, joining runs of spaces and ignoring case; the total is 18.5
    // + 19 = 37.5.
    EXPECT_EQ(texts({{QStringLiteral("  general   INTELLIGENCE "), 18.5}, {QStringLiteral("Quantitative Aptitude"), 19}}),
              QStringList({"20|18.5", "10|19", "30|37.5"}));
    // English has no row of its own, as the student has no such section, but its 12 marks count
    // towards 18 + 12 = 30.
    EXPECT_EQ(texts({{QStringLiteral("General Intelligence"), 18}, {QStringLiteral("English"), 12}}),
              QStringList({"20|18", "10|—", "30|30"}))
        << "the topper's total is the sum of all the topper's sections";
    // A section listed without marks makes the total unknown. In the case before, a section
    // missing from the topper's list did not.
    EXPECT_EQ(texts({{QStringLiteral("General Intelligence"), std::nullopt}, {QStringLiteral("Quantitative Aptitude"), 19}}),
              QStringList({"20|—", "10|19", "30|—"}));
}

} // namespace rank_page_test
