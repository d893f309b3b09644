// The hero card's rank mark and its averages by type of paper.
#include "screens/test_journey/journey_hero_figures.h"

#include <gtest/gtest.h>

namespace journey_hero_figures_test {

// Three correct and one wrong fix the accuracy at 75 percent, so the accuracy row of the legend
// test does not depend on the score. The percentile stays unset until a test fills it in.
SeriesJourneyTest paper(JourneyTestType type, double score, double max, std::optional<QString> subject = std::nullopt)
{
    SeriesJourneyTest test;
    test.type = type;
    test.score = score;
    test.max = max;
    test.correct = 3;
    test.wrong = 1;
    test.subject = std::move(subject);
    return test;
}

SeriesJourney journeyOf(const QList<SeriesJourneyTest> &tests)
{
    SeriesJourney journey;
    journey.tests = tests;
    return journey;
}

TEST(JourneyHeroFigures, PillBelowFiftyAttemptsSealFromFifty)
{
    struct Case {
        int attempts;
        double percentile;
        std::optional<JourneyRankMark> mark;
    };
    // A percentile of 96 leaves 4 percent ahead and the mark reads 5; 99.5 leaves half a percent
    // and reads 1. At 40 the student would be in the top 60, which earns no mark however many
    // attempts there are. 49 and 50 attempts bracket the step from pill to seal.
    const QList<Case> cases{
        {49, 96, JourneyRankMark{5, false, 49}},
        {50, 96, JourneyRankMark{5, true, 50}},
        {120, 99.5, JourneyRankMark{1, true, 120}},
        {50, 40, std::nullopt},
        {0, 96, std::nullopt},
    };
    for (const Case &c : cases) {
        QList<SeriesJourneyTest> tests;
        for (int i = 0; i < c.attempts; ++i) {
            tests << paper(JourneyTestType::mock, 50, 100);
            // Every attempt gets the same percentile, so the expected mark does not depend on how
            // several are combined.
            tests.last().percentile = c.percentile;
        }
        const std::optional<JourneyRankMark> mark = journeyRankMark(JourneyScope(nullptr, journeyOf(tests), {}));
        SCOPED_TRACE(testing::Message() << c.attempts << " attempts at " << c.percentile);
        ASSERT_EQ(mark.has_value(), c.mark.has_value());
        // Both sides are known to agree here, so an empty mark was the expected one and has no
        // fields to compare.
        if (!mark) continue;
        EXPECT_EQ(mark->percent, c.mark->percent);
        EXPECT_EQ(mark->seal, c.mark->seal);
        EXPECT_EQ(mark->tests, c.mark->tests);
    }
}

TEST(JourneyHeroFigures, BadgeTiers)
{
    // 1 and 10 share a colour, while 25 and 50 each have their own.
    for (const auto &[percent, foreground] : QList<QPair<int, QColor>>{
             {1, QColor("#C98E12")}, {10, QColor("#C98E12")}, {25, QColor("#8A857C")}, {50, QColor("#A86A3C")}})
        EXPECT_EQ(journeyBadgeTier(percent).foreground, foreground) << percent;
}

struct LegendCase {
    const char *name;
    QList<SeriesJourneyTest> tests;
    JourneyMetric metric;
    QSet<QString> hidden;
    // Per row: group, figure, unit, dimmed, stacked.
    QList<std::tuple<JourneyGroup, QString, QString, bool, bool>> rows;
};

TEST(JourneyHeroFigures, AverageByType)
{
    using T = JourneyTestType;
    // The subject also forms the key of the line, so a paper in Maths is hidden by "sec:Maths".
    const auto sec = [](double score, double max, const QString &subject) {
        return paper(T::sectional, score, max, subject);
    };
    // Papers with one maximum are averaged as marks with one decimal: 30 and 35 out of 50 give
    // 32.5. Different maxima are averaged as percentages and rounded: 30/50 is 60, 45/60 is 75,
    // the mean 67.5 shows as 68. Hidden lines leave the average, so 70 stands alone without the
    // 40. Two scores of 1.5e308 add up to more than a double holds, so the mean must be reached
    // without their plain sum. The -0.2 scores average about -0.37 percent, which rounds to a
    // negative zero and would print a minus sign.
    const QList<LegendCase> cases{
        {"mocks and PYQs: one full-length row",
         {paper(T::mock, 70, 100), paper(T::pyq, 73, 100)}, JourneyMetric::score, {},
         {{JourneyGroup::full, "71.5", "/100", false, false}}},
        {"sectionals out of 50 and 60: a rounded percentage",
         {sec(30, 50, "Maths"), sec(45, 60, "English")}, JourneyMetric::score, {},
         {{JourneyGroup::sectional, "68", "%", false, false}}},
        {"sectionals out of 50 only: one decimal over /50",
         {sec(30, 50, "Maths"), sec(35, 50, "English")}, JourneyMetric::score, {},
         {{JourneyGroup::sectional, "32.5", "/50", false, false}}},
        {"accuracy is always a percentage",
         {paper(T::mock, 70, 100)}, JourneyMetric::accuracy, {},
         {{JourneyGroup::full, "75", "%", false, false}}},
        {"a hidden line leaves the group's average to the others",
         {paper(T::mock, 70, 100), paper(T::pyq, 40, 100)}, JourneyMetric::score, {"pyq"},
         {{JourneyGroup::full, "70.0", "/100", false, false}}},
        {"every line hidden: dimmed, no average",
         {paper(T::mock, 70, 100), sec(30, 50, "Maths")}, JourneyMetric::score, {"sec:Maths"},
         {{JourneyGroup::full, "70.0", "/100", false, false}, {JourneyGroup::sectional, "—", "", true, false}}},
        {"four subjects stack the name above the tags, three do not",
         {sec(10, 20, "Maths"), sec(10, 20, "Reasoning"), sec(10, 20, "English"), sec(10, 20, "GK/GS"),
          paper(T::chapter, 5, 10, "Maths"), paper(T::chapter, 5, 10, "Polity"), paper(T::chapter, 5, 10, "English")},
         JourneyMetric::score, {},
         {{JourneyGroup::sectional, "10.0", "/20", false, true}, {JourneyGroup::chapter, "5.0", "/10", false, false}}},
        {"scores near the largest number: their average, not infinity or a wrapped figure",
         {paper(T::mock, 1.5e308, 1.6e308), paper(T::pyq, 1.5e308, 1.6e308)}, JourneyMetric::score, {},
         {{JourneyGroup::full, QString::number(1.5e308, 'f', 1), "/" + QString::number(1.6e308, 'f', 0), false,
           false}}},
        {"negative scores below one half round to nought, not minus nought",
         {sec(-0.2, 50, "Maths"), sec(-0.2, 60, "English")}, JourneyMetric::score, {},
         {{JourneyGroup::sectional, "0", "%", false, false}}},
    };
    for (const LegendCase &c : cases) {
        SCOPED_TRACE(c.name);
        SeriesJourneyView view;
        view.metric = c.metric;
        view.hidden = c.hidden;
        const QList<JourneyLegendRow> rows = journeyTypeLegend(JourneyScope(nullptr, journeyOf(c.tests), view));
        // The row count is asserted first because the loop indexes the expected rows by the actual
        // ones. Groups without papers give no row, so the count varies by case.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto &[group, figure, unit, dimmed, stacked] = c.rows[i];
            EXPECT_EQ(rows[i].group, group);
            EXPECT_EQ(rows[i].figure, figure);
            EXPECT_EQ(rows[i].unit, unit);
            EXPECT_EQ(rows[i].dimmed, dimmed);
            EXPECT_EQ(rows[i].stacked, stacked);
        }
    }
}

TEST(JourneyHeroFigures, LegendHintNeedsTwoLines)
{
    const SeriesJourney one = journeyOf({paper(JourneyTestType::mock, 1, 2)});
    const SeriesJourney two = journeyOf({paper(JourneyTestType::mock, 1, 2), paper(JourneyTestType::pyq, 1, 2)});
    // With a single line there is nothing to show or hide against, so the hint is empty.
    EXPECT_EQ(journeyLegendHint(JourneyScope(nullptr, one, {})), "");
    EXPECT_EQ(journeyLegendHint(JourneyScope(nullptr, two, {})), "Tap a tag to show/hide its line");
    // The same two papers in a trend scope, the kind the trend chart is given. There a tag changes
    // what goes into the figures instead of hiding a line, so the wording differs.
    EXPECT_EQ(journeyLegendHint(JourneyScope(nullptr, two, {}, true)), "Tap a tag to include or leave it out");
}

} // namespace journey_hero_figures_test
