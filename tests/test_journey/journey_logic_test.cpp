// What the journey pages compute from the records: series and their order,
// exam groups, time buckets, strength rows, the scope's selections, the
// figures' texts, the palette and the chart paths.
#include "screens/test_journey/journey_palette.h"
#include "screens/test_journey/series_journey_logic.h"

#include <QPolygonF>
#include <gtest/gtest.h>

namespace journey_logic_test {

// Builds one attempt out of 100 marks, with no score, counts, sections or benchmarks set; a test
// fills in what it needs. Without a date, journeyBuckets has to place the attempt itself, and
// without a subject a chapter attempt falls under "Other".
SeriesJourneyTest attempt(JourneyTestType type, std::optional<QString> subject = std::nullopt,
                          std::optional<QDateTime> takenAt = std::nullopt, QString examId = "cgl")
{
    SeriesJourneyTest test;
    // The id and name come from a hash of the date cut to three digits, so all undated attempts
    // share one id and two dates may collide. A test that tells attempts apart must set the name
    // itself, as the scope test does. This line also has to stay above the move of takenAt, which
    // it reads.
    test.id = test.name = QStringLiteral("t%1").arg(qHash(takenAt.value_or(QDateTime()).toString()) % 1000);
    test.type = type;
    test.subject = std::move(subject);
    test.takenAt = std::move(takenAt);
    test.examId = std::move(examId);
    test.max = 100;
    return test;
}

// The times are local and on the full hour. The default of 10 keeps the spacing of two dates at
// whole days unless a case sets the hour to probe a boundary.
QDateTime on(int year, int month, int day, int hour = 10) { return QDateTime(QDate(year, month, day), QTime(hour, 0)); }

// A key is a prefix and a subject, except for mocks and PYQs, which stay one series each: the PYQ
// attempt on Maths is still "pyq". The label is what follows the first colon, so "sec:a:b" gives
// "a:b". A key of no known form is its own label and counts as a chapter series.
TEST(JourneySeries, KeysLabelsGroupsAndOrder)
{
    EXPECT_EQ(journeySeriesKey(attempt(JourneyTestType::chapter)), "ch:Other");
    EXPECT_EQ(journeySeriesLabel("ch:Other"), "Other");
    EXPECT_EQ(journeySeriesKey(attempt(JourneyTestType::sectional, "GK/GS")), "sec:GK/GS");
    EXPECT_EQ(journeySeriesKey(attempt(JourneyTestType::pyq, "Maths")), "pyq");
    EXPECT_EQ(journeySeriesLabel("pyq"), "PYQs");
    EXPECT_EQ(journeySeriesLabel("odd"), "odd");
    EXPECT_EQ(journeySeriesLabel("sec:a:b"), "a:b");
    EXPECT_EQ(journeyGroupOf("mocks"), JourneyGroup::full);
    EXPECT_EQ(journeyGroupOf("sec:Maths"), JourneyGroup::sectional);
    EXPECT_EQ(journeyGroupOf("odd"), JourneyGroup::chapter);

    // The kind of series decides first (mocks, PYQs, sectionals, chapters), then the subject's
    // index: Maths at 0 goes before English at 2 although it came later in the input. The second
    // "mocks" is dropped, so each key appears once.
    EXPECT_EQ(journeyOrderSeries({"ch:Maths", "mocks", "sec:English", "pyq", "sec:Maths", "ch:Polity", "mocks"}),
              (QStringList{"mocks", "pyq", "sec:Maths", "sec:English", "ch:Maths", "ch:Polity"}));
    // Subjects outside the four: by the parity of the first letter, then first seen.
    EXPECT_EQ(journeyOrderSeries({"ch:Science", "ch:Polity", "ch:GK/GS"}),
              (QStringList{"ch:GK/GS", "ch:Polity", "ch:Science"}));

    struct Case {
        QString name;
        int index;
    };
    // The four known names must match exactly, letter case included. Other names get 4 or 5 by the
    // code of their first letter: P is 80, even, so 4; m is 109 and S is 83, both odd, so 5. An
    // empty name has no letter and gets 4.
    for (const Case &c : QList<Case>{{"Maths", 0}, {"Reasoning", 1}, {"English", 2}, {"GK/GS", 3}, {"", 4},
                                     {"Polity", 4}, {"maths", 5}, {"Science", 5}})
        EXPECT_EQ(journeySubjectIndex(c.name), c.index) << c.name.toStdString();
}

TEST(JourneyPaletteColours, SeriesRolesAndTags)
{
    const JourneyPalette dark(true), light(false);
    // An index outside a group's colours is clamped to an end and never read past the list. So 9
    // gives the same colour as Science, which has index 5 further down.
    EXPECT_EQ(dark.series(JourneyGroup::sectional, 9), QColor("#FACC15"));
    EXPECT_EQ(dark.series(JourneyGroup::sectional, -3), QColor("#3CC4A9"));
    EXPECT_EQ(light.series(JourneyGroup::full, 4), QColor("#5B6CD6")) << "past the end: the PYQ colour";
    EXPECT_EQ(journeySeriesColor(light, "mocks"), QColor("#D29A14"));
    EXPECT_EQ(journeySeriesColor(dark, "pyq"), QColor("#8C9BF0"));
    EXPECT_EQ(journeySeriesColor(light, "ch:English"), QColor("#D9822B"));
    EXPECT_EQ(journeySeriesColor(dark, "sec:Science"), QColor("#FACC15"));
    EXPECT_EQ(dark.ink(), QColor("#F2F0EC"));
    EXPECT_EQ(light.page(), QColor("#FFFFFF"));

    const QColor colour("#3CC4A9");
    EXPECT_EQ(dark.tagInk(colour), colour);
    EXPECT_EQ(dark.tagBg(colour).rgb(), colour.rgb());
    // On the dark page the tag background is the series colour itself made translucent, which is
    // why the line above compares the colour without its alpha. The tolerance leaves room for
    // alpha being stored in steps.
    EXPECT_NEAR(dark.tagBg(colour).alphaF(), 0.18, 0.01);
    // On the light page the tag ink is the colour darkened to 82%: 200 becomes 164 and 100 becomes
    // 82.
    const QColor ink = light.tagInk(QColor(200, 100, 50));
    EXPECT_NEAR(ink.red(), 164, 1);
    EXPECT_NEAR(ink.green(), 82, 1);
    // The light background is an opaque mix of about 15% colour and 85% white: a channel of 0
    // becomes 216.75, rounded to 217, and 200 becomes 246.75, rounded to 247. Unlike the dark one,
    // it does not depend on what lies beneath, hence the check for alpha 255.
    const QColor bg = light.tagBg(QColor(0, 100, 200));
    EXPECT_NEAR(bg.red(), 217, 1);
    EXPECT_NEAR(bg.blue(), 247, 1);
    EXPECT_EQ(bg.alpha(), 255);
}

// The curve's y at the given x, sampled along the path.
QList<QPointF> sampled(const QPainterPath &path)
{
    QList<QPointF> points;
    // Both ends are included, which makes 401 points. The step is a share of the path and not of
    // x, and the divisor must stay a floating-point number: with whole numbers i / 400 would be 0
    // up to the last step.
    for (int i = 0; i <= 400; ++i) points << path.pointAtPercent(i / 400.0);
    return points;
}

TEST(JourneyPaths, SmoothPathStaysBetweenItsNeighbours)
{
    // Short inputs have their own forms: no points give an empty path, one point a bare move
    // without length, and two points a move and a straight line, here the 3-4-5 triangle with
    // length 50.
    EXPECT_TRUE(journeySmoothPath({}).isEmpty());
    const QPainterPath one = journeySmoothPath({{3, 4}});
    EXPECT_EQ(one.elementCount(), 1);
    EXPECT_EQ(one.length(), 0);
    const QPainterPath two = journeySmoothPath({{0, 0}, {30, 40}});
    EXPECT_EQ(two.elementCount(), 2);
    EXPECT_DOUBLE_EQ(two.length(), 50);

    // A straight line stays straight.
    const QPainterPath line = journeySmoothPath({{0, 0}, {10, 10}, {30, 30}});
    // The two steps are 10 and 20 wide but have the same slope, so any bend from the uneven widths
    // would show as x and y drifting apart.
    for (const QPointF &p : sampled(line)) EXPECT_NEAR(p.x(), p.y(), 1e-6);

    struct Case {
        const char *name;
        QList<QPointF> points;
    };
    // The shapes are the ones where a smooth curve tends to overshoot: turning points, a flat
    // stretch running into a slope, a very narrow step beside a wide one, and two points at the
    // same x, where a slope would divide by zero.
    const QList<Case> cases{
        {"a peak", {{0, 80}, {40, 10}, {100, 70}}},
        {"a trough", {{0, 10}, {10, 90}, {60, 20}, {70, 50}}},
        {"a plateau beside a slope", {{0, 50}, {30, 50}, {60, 10}, {90, 10}}},
        {"uneven widths", {{0, 0}, {2, 40}, {100, 45}, {103, 100}}},
        {"equal x", {{0, 0}, {20, 30}, {20, 60}, {50, 10}}},
    };
    for (const Case &c : cases) {
        const QPainterPath path = journeySmoothPath(c.points);
        // A path of n points is one move and n - 1 curves, and Qt stores each curve as three
        // elements: two control points and the end. Three points thus give 7 elements, with point
        // i at element 3 * i. The check must stop the test on failure, because the reads below
        // index by this layout.
        ASSERT_EQ(path.elementCount(), 1 + 3 * (c.points.size() - 1)) << c.name;
        // Every point is passed through.
        for (qsizetype i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(QPointF(path.elementAt(int(i == 0 ? 0 : 3 * i))), c.points[i]) << c.name;
        // Each segment stays within the vertical range of its two ends.
        for (qsizetype i = 0; i + 1 < c.points.size(); ++i) {
            // Each curve is rebuilt alone from its two control points, elements 3i + 1 and 3i + 2,
            // so that its samples can be held against its own two ends. Sampling the whole path
            // would not tell which segment a point belongs to.
            QPainterPath segment(c.points[i]);
            segment.cubicTo(path.elementAt(int(3 * i + 1)), path.elementAt(int(3 * i + 2)), c.points[i + 1]);
            const double low = std::min(c.points[i].y(), c.points[i + 1].y());
            const double high = std::max(c.points[i].y(), c.points[i + 1].y());
            for (const QPointF &p : sampled(segment)) {
                EXPECT_GE(p.y(), low - 1e-6) << c.name << " segment " << i;
                EXPECT_LE(p.y(), high + 1e-6) << c.name << " segment " << i;
                // The bounds above limit y but say nothing about x, which a division by the zero
                // width of the equal-x case could turn into infinity or NaN.
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << c.name;
            }
        }
    }
    // Flat at the peak: both control points beside it share its height.
    const QPainterPath peak = journeySmoothPath(cases[0].points);
    // The peak is element 3, so its neighbours 2 and 4 are the last control point of the incoming
    // curve and the first of the outgoing one. With both at height 10 the tangent is level there,
    // and the curve cannot rise past the peak on either side.
    EXPECT_DOUBLE_EQ(QPointF(peak.elementAt(2)).y(), 10);
    EXPECT_DOUBLE_EQ(QPointF(peak.elementAt(4)).y(), 10);
}

TEST(JourneyPaths, DashesCutEachContour)
{
    QPainterPath straight(QPointF(0, 0));
    straight.lineTo(10, 0);
    struct Case {
        QList<qreal> pattern;
        QList<QPair<qreal, qreal>> dashes; // from, to along x
    };
    // A pattern is a dash length and a gap length, repeated over a line of length 10. With {4, 4}
    // the second dash starts at 8 and is cut at the line's end. With {2, 3} the third dash would
    // start exactly at 10, and no empty piece is made for it.
    const QList<Case> cases{
        {{4, 4}, {{0, 4}, {8, 10}}},
        {{3, 1}, {{0, 3}, {4, 7}, {8, 10}}},
        {{20, 1}, {{0, 10}}}, // shorter than one dash: whole
        {{2, 3}, {{0, 2}, {5, 7}}},
    };
    for (const Case &c : cases) {
        // Each dash begins with its own move, so splitting the result into subpaths gives one
        // polygon per dash, whose first and last points are the dash's ends.
        const QList<QPolygonF> dashes = journeyDashPath(straight, c.pattern).toSubpathPolygons();
        ASSERT_EQ(dashes.size(), c.dashes.size()) << c.pattern.first();
        for (qsizetype i = 0; i < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i].first().x(), c.dashes[i].first, 1e-9);
            EXPECT_NEAR(dashes[i].last().x(), c.dashes[i].second, 1e-9);
        }
    }
    // A bent line keeps its corner inside a dash, and every contour starts with a dash.
    QPainterPath bent(QPointF(0, 0));
    bent.lineTo(3, 0);
    bent.lineTo(3, 3);
    bent.moveTo(100, 0);
    bent.lineTo(101, 0);
    // The first contour is 3 + 3 = 6 long: its dash of 5 uses the whole first leg and 2 of the
    // second, ending at (3, 2), and the gap takes the last unit. The second contour is 1 long,
    // less than a dash, so it stays whole.
    const QList<QPolygonF> pieces = journeyDashPath(bent, {5, 1}).toSubpathPolygons();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0], QPolygonF(QList<QPointF>{{0, 0}, {3, 0}, {3, 2}}));
    EXPECT_EQ(pieces[1], QPolygonF(QList<QPointF>{{100, 0}, {101, 0}}));
}

TEST(JourneyLogic, ExamGroupsAndThePickersCaption)
{
    // The exams are given as id, name and board, in an order that differs from the expected one.
    // "Other one" has no board and lands in "Other exams", which comes last, and "Never" gets no
    // attempts at all.
    const QList<JourneyExam> exams{{"r", "RRB NTPC", "Railways"}, {"o", "Other one", ""}, {"a", "CGL", "SSC"},
                                   {"b", "CHSL", "SSC"},          {"k", "IBPS", "Banking"}, {"n", "Never", "SSC"}};
    QList<SeriesJourneyTest> tests;
    for (const QString &exam : {"r", "o", "a", "a", "b", "k"}) tests << attempt(JourneyTestType::mock, {}, {}, exam);
    const QList<JourneyExamGroup> groups = journeyExamGroups(exams, tests);
    QStringList names;
    for (const JourneyExamGroup &group : groups) names << group.name;
    EXPECT_EQ(names, (QStringList{"SSC", "Railways", "Banking", "Other exams"}));
    ASSERT_EQ(groups[0].exams.size(), 2) << "an exam without attempts is in no group";
    // The number beside an exam is its count of attempts: CGL was given two, CHSL one.
    EXPECT_EQ(groups[0].exams[0].second, 2);

    const QList<JourneyExamGroup> three = journeyExamGroups(
        {{"A", "Exam A", "SSC"}, {"B", "Exam B", "SSC"}, {"C", "Exam C", "Railways"}},
        {attempt(JourneyTestType::mock, {}, {}, "A"), attempt(JourneyTestType::mock, {}, {}, "B"),
         attempt(JourneyTestType::mock, {}, {}, "C")});
    struct Case {
        std::optional<QSet<QString>> picked;
        QString caption;
    };
    // No pick, an empty pick and a pick of every exam read the same. A pick that is exactly one
    // board's exams takes the board's name, but a single exam shows its own name even when it is
    // the whole board, as Exam C is for Railways. Otherwise the caption is the first exam and the
    // number of the rest.
    const QList<Case> cases{
        {std::nullopt, "All exams"},        {QSet<QString>{}, "All exams"},
        {QSet<QString>{"A", "B", "C"}, "All exams"}, {QSet<QString>{"A", "B"}, "All SSC"},
        {QSet<QString>{"A"}, "Exam A"},     {QSet<QString>{"C"}, "Exam C"},
        {QSet<QString>{"A", "C"}, "Exam A +1 more"},
    };
    for (const Case &c : cases) EXPECT_EQ(journeyExamLabel(c.picked, three), c.caption) << c.caption.toStdString();
    // "ssc" ranks with SSC, before any other board.
    EXPECT_EQ(journeyExamGroups({{"x", "X", "Alpha"}, {"y", "Y", "ssc"}},
                                {attempt(JourneyTestType::mock, {}, {}, "x"), attempt(JourneyTestType::mock, {}, {}, "y")})
                  .first()
                  .name,
              "ssc");
}

TEST(JourneyLogic, BucketsByWeekOrMonth)
{
    struct Case {
        const char *name;
        QList<QDateTime> dates;
        QStringList labels;
        QList<int> sizes;
    };
    // The span from first to last attempt picks the unit: up to and including 112 days it is
    // weeks, beyond that months. The week number is the whole weeks since the first attempt plus
    // one: 109 days hold 15 full weeks, hence Wk 16, and 112 days hold 16, hence Wk 17.
    const QList<Case> cases{
        {"109 days: weeks", {on(2025, 1, 1), on(2025, 4, 20)}, {"Wk 1", "Wk 16"}, {1, 1}},
        {"119 days: months, gaps skipped", {on(2025, 1, 1), on(2025, 4, 30)}, {"Jan", "Apr"}, {1, 1}},
        {"112 days exactly: weeks", {on(2025, 1, 1, 10), on(2025, 4, 23, 10)}, {"Wk 1", "Wk 17"}, {1, 1}},
        {"112 days and an hour: months", {on(2025, 1, 1, 10), on(2025, 4, 23, 11)}, {"Jan", "Apr"}, {1, 1}},
        {"across a year change",
         {on(2024, 11, 1), on(2024, 12, 15), on(2025, 1, 10), on(2025, 2, 28)},
         {"Nov", "Dec", "Jan", "Feb"},
         {1, 1, 1, 1}},
        {"weeks from the first attempt, not the calendar",
         {on(2025, 1, 1, 12), on(2025, 1, 8, 11), on(2025, 1, 8, 12), on(2025, 1, 3)},
         {"Wk 1", "Wk 2"},
         {3, 1}},
    };
    // In the last case the attempt on 8 January at 11:00 is an hour short of seven days and stays
    // in Wk 1, while the one at 12:00 opens Wk 2. The attempt of 3 January comes last in the list
    // yet still joins Wk 1, so the input need not be sorted.
    for (const Case &c : cases) {
        QList<SeriesJourneyTest> tests;
        for (const QDateTime &date : c.dates) tests << attempt(JourneyTestType::mock, {}, date);
        // The second argument stands for the present and matters when no attempt has a date. It
        // lies years after the dated cases, so any use of it there would upset their labels.
        const QList<JourneyBucket> buckets = journeyBuckets(tests, on(2030, 1, 1));
        QStringList labels;
        QList<int> sizes;
        for (const JourneyBucket &bucket : buckets) {
            labels << bucket.label;
            sizes << int(bucket.tests.size());
        }
        EXPECT_EQ(labels, c.labels) << c.name;
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
    EXPECT_TRUE(journeyBuckets({}, on(2030, 1, 1)).isEmpty());
    // Undated attempts count as taken at the first one; without any date, now.
    const QList<JourneyBucket> undated =
        journeyBuckets({attempt(JourneyTestType::mock), attempt(JourneyTestType::mock)}, on(2030, 1, 1));
    ASSERT_EQ(undated.size(), 1);
    EXPECT_EQ(undated[0].label, "Wk 1");
}

TEST(JourneyLogic, SectionAndTopicStrength)
{
    SeriesJourneyTest bare = attempt(JourneyTestType::mock);
    bare.score = 30;
    EXPECT_TRUE(journeySectionStrength({bare}).isEmpty()) << "no sections and no subject add nothing";
    // An attempt without sections but with a subject counts as one section of that name: 30 of 100
    // marks is 30%, and 3 right out of 4 answered is 75%.
    SeriesJourneyTest subject = bare;
    subject.subject = "Maths";
    subject.correct = 3;
    subject.wrong = 1;
    const QList<JourneyStrength> single = journeySectionStrength({subject});
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single[0].name, "Maths");
    EXPECT_DOUBLE_EQ(single[0].you.marks, 30);
    EXPECT_DOUBLE_EQ(single[0].you.accuracy, 75);
    EXPECT_FALSE(single[0].topper.has_value());

    // A section is a name, marks, maximum, right and wrong answers. "Maths " and "maths" fall into
    // one row, because names are matched without regard to case and outer spaces, and the row
    // keeps the first spelling seen.
    SeriesJourneyTest first = attempt(JourneyTestType::mock);
    first.max = 200;
    first.sections = {{"Maths ", 10, 50, 4, 1}, {"English", 20, 50, 8, 2}};
    first.topper = JourneyBenchmark{180, 90, {}};
    SeriesJourneyTest second = attempt(JourneyTestType::mock);
    second.max = 0;
    second.sections = {{"maths", 30, 50, 6, 4}, {"GK/GS", 5, 50, 1, 1}};
    second.topper = JourneyBenchmark{100, 50, {}};
    const QList<JourneyStrength> rows = journeySectionStrength({first, second});
    QStringList names;
    for (const JourneyStrength &row : rows) names << row.name;
    // "Maths " is not exactly Maths and "M" is odd: it ranks 5, after the named ones.
    EXPECT_EQ(names, (QStringList{"English", "GK/GS", "Maths "}));
    // Both Maths sections together have 10 + 30 of 100 marks, and 4 + 6 right of 5 + 10 answered.
    // Accuracy pools the counts: averaging the two attempts' 80% and 60% would give 70 and not
    // 66.7.
    EXPECT_DOUBLE_EQ(rows[2].you.marks, 40);
    EXPECT_DOUBLE_EQ(rows[2].you.accuracy, 10.0 / 15 * 100);
    ASSERT_TRUE(rows[2].topper.has_value()) << "the benchmark of a test without a maximum does not count";
    // The topper's 180 of 200 gives 90. The second attempt has a benchmark but a maximum of 0, so
    // it adds nothing, and GK/GS, which occurs in that attempt alone, has no topper.
    EXPECT_DOUBLE_EQ(rows[2].topper->marks, 90);
    EXPECT_FALSE(rows[1].topper.has_value());
    EXPECT_FALSE(rows[2].average.has_value());

    // Rows that share a subject and topic are merged, again ignoring case and outer spaces. An
    // empty subject goes to "Other", while a row with an empty topic is dropped: Maths keeps just
    // Algebra, with 5 + 5 of 10 + 10 marks and 5 + 1 right of 12 answered.
    const JourneyTopicMap topics = journeyTopicStrength({
        {"e", "Maths", "Algebra", 5, 10, 5, 5},
        {"e", "gk/gs", "History", 1, 2, 1, 1},
        {"e", "GK/GS", "Polity", 1, 4, 1, 0},
        {"e", "", "Misc", 3, 3, 3, 0},
        {"e", "Maths", "", 9, 9, 9, 0},
        {"e", "maths ", "algebra", 5, 10, 1, 1},
    });
    QStringList subjects;
    for (const auto &entry : topics) subjects << entry.first;
    EXPECT_EQ(subjects, (QStringList{"gk/gs", "Maths", "Other"})) << "most topics first, in the first form seen";
    ASSERT_EQ(topics[1].second.size(), 1);
    EXPECT_EQ(topics[1].second[0].name, "Algebra");
    EXPECT_DOUBLE_EQ(topics[1].second[0].you.marks, 50);
    EXPECT_DOUBLE_EQ(topics[1].second[0].you.accuracy, 6.0 / 12 * 100);
}

TEST(JourneyLogic, AccuracyOfHugeCountsStaysAShare)
{
    // Adding anything to the largest int overflows, which is undefined for signed numbers, so
    // right plus wrong must be summed in a wider type, both within one attempt and across
    // attempts.
    const int top = std::numeric_limits<int>::max();
    struct Case {
        const char *name;
        QList<QPair<int, int>> counts; // correct, wrong per attempt
        double accuracy;                // of the last attempt
        double sectionAccuracy;         // of all attempts together
    };
    // In the third case the last attempt has no right answer, hence 0, but all three together have
    // two parts right of three, hence 200 / 3.
    for (const Case &c : QList<Case>{
             {"both at the top", {{top, top}}, 50, 50},
             {"correct at the top", {{top, 1}}, double(top) / (double(top) + 1) * 100,
              double(top) / (double(top) + 1) * 100},
             {"sums past int over attempts", {{top, 0}, {top, 0}, {0, top}}, 0, 200.0 / 3},
         }) {
        QList<SeriesJourneyTest> tests;
        for (const auto &[correct, wrong] : c.counts) {
            SeriesJourneyTest test = attempt(JourneyTestType::mock, QStringLiteral("Maths"));
            test.correct = correct;
            test.wrong = wrong;
            tests << test;
        }
        EXPECT_DOUBLE_EQ(journeyAccuracy(tests.last()), c.accuracy) << c.name;
        const QList<JourneyStrength> rows = journeySectionStrength(tests);
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_DOUBLE_EQ(rows[0].you.accuracy, c.sectionAccuracy) << c.name;
    }
}

TEST(JourneyLogic, FiguresAndTexts)
{
    EXPECT_EQ(journeyMean({}), 0);
    EXPECT_EQ(journeyMean({1, 2, 6}), 3);
    struct Num {
        double value;
        int digits;
        QString text;
    };
    // The digits are an upper limit: trailing zeros after the point go, as in 12.00 to "12", but
    // zeros of the whole number stay, so 100 with 0 digits is not cut to "1". The value 0.004
    // rounds to 0.00 and reads "0".
    for (const Num &c : QList<Num>{{12.5, 2, "12.5"}, {12.0, 2, "12"}, {7.25, 2, "7.25"}, {100, 2, "100"},
                                   {100, 0, "100"}, {0.004, 2, "0"}, {1000.5, 1, "1000.5"}})
        EXPECT_EQ(journeyNum(c.value, c.digits), c.text);
    struct Int {
        qint64 value;
        QString text;
    };
    // Digits are grouped the Indian way, the last three together and then in twos: 1234567 becomes
    // 12,34,567. The sign stands outside the grouping.
    for (const Int &c : QList<Int>{{0, "0"}, {999, "999"}, {1234, "1,234"}, {123456, "1,23,456"},
                                   {1234567, "12,34,567"}, {-1234, "-1,234"}})
        EXPECT_EQ(journeyInt(c.value), c.text);
    struct Time {
        double seconds;
        QString text;
    };
    // Seconds are rounded before they are split, so 59.6 becomes 60 and reads "1m", not "60s".
    // From an hour on the seconds are left out and the minutes always shown: 3725 is 1h 2m, and
    // 3600 is 1h 0m.
    for (const Time &c : QList<Time>{{3725, "1h 2m"}, {3600, "1h 0m"}, {260, "4m 20s"}, {240, "4m"},
                                     {59.6, "1m"}, {20, "20s"}, {0, "0s"}, {0.5, "1s"}})
        EXPECT_EQ(journeyTime(c.seconds), c.text);

    SeriesJourneyTest test = attempt(JourneyTestType::mock);
    test.max = 200;
    test.score = 50;
    test.correct = 3;
    test.wrong = 1;
    test.average = JourneyBenchmark{100, 60, 42};
    EXPECT_EQ(journeyPct(test, JourneyMetric::score), 25);
    EXPECT_EQ(journeyPct(test, JourneyMetric::accuracy), 75);
    EXPECT_EQ(journeyPct(test, JourneyMetric::score, JourneyCompare::average), 50);
    EXPECT_EQ(journeyPct(test, JourneyMetric::accuracy, JourneyCompare::average), 60);
    EXPECT_FALSE(journeyPct(test, JourneyMetric::score, JourneyCompare::topper).has_value());
    // Without a maximum there is no share to compute, and the result is 0 rather than a division
    // by zero. The checks below go on with this attempt, so its maximum of 0 is also the one
    // compared with 100 for mixed maxima.
    test.max = 0;
    EXPECT_EQ(journeyPct(test, JourneyMetric::score), 0);
    const auto secPerQ = [](const JourneyBenchmark &b) { return b.secPerQ; };
    EXPECT_EQ(journeyBenchMean({test, test}, JourneyCompare::average, secPerQ), 42);
    EXPECT_FALSE(journeyBenchMean({test}, JourneyCompare::topper, secPerQ).has_value());

    SeriesJourneyTest other = test;
    EXPECT_FALSE(journeyMixedMax({test, other}));
    other.max = 100;
    EXPECT_TRUE(journeyMixedMax({test, other}));
    EXPECT_FALSE(journeyMixedMax({}));
    const SeriesJourneyTest chapter = attempt(JourneyTestType::chapter, "Maths");
    // Chapter attempts leave the headline base as soon as another kind is present, but when there
    // are only chapters they stay, so the base does not become empty.
    EXPECT_EQ(journeyHeadlineBase({chapter, test}).size(), 1);
    EXPECT_EQ(journeyHeadlineBase({chapter, chapter}).size(), 2);
}

TEST(JourneyLogic, ScopeNarrowsByExamsThenSeries)
{
    SeriesJourney journey;
    // The lambda appends to the journey in call order, and the checks further down rely on it:
    // selections are indexes into that order. The name given here replaces the hashed one from
    // attempt().
    const auto add = [&journey](JourneyTestType type, std::optional<QString> subject, QDateTime when, QString exam,
                                QString name, std::optional<double> percentile = std::nullopt) {
        SeriesJourneyTest test = attempt(type, subject, when, exam);
        test.name = name;
        test.percentile = percentile;
        journey.tests << test;
    };
    add(JourneyTestType::chapter, "Maths", on(2025, 1, 1), "cgl", "Algebra 1", 99);
    add(JourneyTestType::mock, {}, on(2025, 1, 2), "cgl", "Mock 1", 99);
    add(JourneyTestType::sectional, "English", on(2025, 1, 20), "chsl", "English 1", 40);
    add(JourneyTestType::mock, {}, on(2025, 2, 1), "cgl", "Mock 2");
    // One entry stands for one doubling, so an exam may be listed repeatedly: "cgl" counts twice,
    // giving 3 for the whole journey and 2 for that exam alone.
    journey.doubledExamIds = {"cgl", "chsl", "cgl"};
    journey.topics = {{"cgl", "Maths", "Algebra", 1, 2, 1, 1}, {"chsl", "English", "Idioms", 1, 2, 1, 1}};

    SeriesJourneyView view;
    // The view is changed in place between scopes, and each scope is read before the next change.
    // Keep this order when adding checks, so that none depends on how a scope holds on to its
    // view.
    const JourneyScope all(nullptr, journey, view);
    EXPECT_EQ(all.seriesKeys(), (QStringList{"mocks", "sec:English", "ch:Maths"}));
    EXPECT_EQ(all.keysOf(JourneyGroup::full), QStringList{"mocks"});
    EXPECT_EQ(all.doubled(), 3);
    // Mock 2 has no percentile and stays out of the divisor. The mean of 79.3 leaves 20.7, which
    // is reported as the coarser step 25.
    EXPECT_EQ(all.topPercent(), 25); // (99 + 99 + 40) / 3
    EXPECT_TRUE(all.buckets().isEmpty()) << "buckets only in trend mode";

    // The exam filter leaves Algebra 1, Mock 1 and Mock 2; hiding the mocks then leaves Algebra 1
    // as the single visible attempt, which is also what the cards describe.
    view.examIds = QSet<QString>{"cgl"};
    view.hidden = {"mocks"};
    const JourneyScope picked(nullptr, journey, view);
    EXPECT_EQ(picked.tests().size(), 3);
    EXPECT_EQ(picked.visibleTests().size(), 1);
    EXPECT_EQ(picked.topPercent(), 1) << "hidden series still count, other exams do not";
    EXPECT_EQ(picked.doubled(), 2);
    EXPECT_EQ(picked.topicStrength().size(), 1);
    EXPECT_EQ(picked.examGroups().size(), 0) << "the journey lists no exams";
    EXPECT_EQ(picked.cardTests().size(), 1);

    // A selection indexes the scoped tests, not the visible ones.
    view.selected = 1;
    // Index 1 is Mock 1, which is selected although its series is hidden. The label counts from
    // one, hence "Test 2".
    const JourneyScope selected(nullptr, journey, view);
    ASSERT_EQ(selected.cardTests().size(), 1);
    EXPECT_EQ(selected.cardTests()[0].name, "Mock 1");
    EXPECT_EQ(selected.selectionLabel(), "Test 2 · Mock 1");
    view.selected = 7;
    const JourneyScope beyond(nullptr, journey, view);
    EXPECT_EQ(beyond.cardTests().size(), 1) << "beyond the list: the whole base";
    EXPECT_FALSE(beyond.selectionLabel().has_value());

    // Everything hidden: no visible test, the cards describe every scoped test.
    view = {};
    view.hidden = {"mocks", "sec:English", "ch:Maths"};
    const JourneyScope hidden(nullptr, journey, view, true);
    EXPECT_TRUE(hidden.visibleTests().isEmpty());
    EXPECT_TRUE(hidden.buckets().isEmpty());
    // The four include the chapter attempt, so cardTests does not narrow its list the way
    // journeyHeadlineBase does.
    EXPECT_EQ(hidden.cardTests().size(), 4);

    view = {};
    view.selected = 0;
    // In trend mode the selection indexes the buckets instead of the attempts. The attempts span
    // 31 days, so the buckets are weeks: 0 and 1 days fall in Wk 1, 19 days in Wk 3 and 31 days in
    // Wk 5. Empty weeks have no bucket, so index 2 is Wk 5.
    const JourneyScope trend(nullptr, journey, view, true);
    ASSERT_EQ(trend.buckets().size(), 3);
    EXPECT_EQ(trend.selectionLabel(), "Wk 1 · 2 tests");
    EXPECT_EQ(trend.cardTests().size(), 2);
    view.selected = 2;
    EXPECT_EQ(JourneyScope(nullptr, journey, view, true).selectionLabel(), "Wk 5 · 1 test");
}

TEST(JourneyLogic, StrengthRowsMarkTheWeakOrCompare)
{
    // Accuracy is set 10 above marks, and the topper's accuracy is fixed at 90, so a check can
    // tell which of the two metrics was read.
    const auto row = [](const QString &name, double marks, std::optional<double> topper = std::nullopt) {
        JourneyStrength strength{name, {marks, marks + 10}, std::nullopt, std::nullopt};
        if (topper) strength.topper = JourneyStrengthValue{*topper, 90};
        return strength;
    };
    struct Case {
        const char *name;
        QList<JourneyStrength> rows;
        QList<JourneyCompare> compares;
        std::optional<double> weakBelow;
        QList<bool> weak;
        bool compared;
    };
    // Without a line, the lowest row is weak, provided there is more than one. With a line, every
    // row strictly below it is weak. As soon as one row has a benchmark that is switched on, all
    // rows count as compared and none is marked, including those that lack the benchmark.
    const QList<Case> cases{
        {"the weakest of two", {row("A", 60), row("B", 40)}, {}, std::nullopt, {false, true}, false},
        {"equal lowest: the last", {row("A", 40), row("B", 40), row("C", 70)}, {}, std::nullopt, {false, true, false}, false},
        {"one row: nothing marked", {row("A", 10)}, {}, std::nullopt, {false}, false},
        {"below a line, equal is not weak", {row("A", 70), row("B", 69.9), row("C", 90)}, {}, 70.0, {false, true, false}, false},
        {"a benchmark compares every row", {row("A", 60, 80), row("B", 40)}, {JourneyCompare::topper}, std::nullopt, {false, false}, true},
        {"a benchmark switched off", {row("A", 60, 80), row("B", 40)}, {JourneyCompare::average}, std::nullopt, {false, true}, false},
    };
    for (const Case &c : cases) {
        const QList<JourneyStrengthLine> lines = journeyStrengthRows(c.rows, JourneyStrengthMetric::marks, c.compares, c.weakBelow);
        QList<bool> weak;
        for (const JourneyStrengthLine &line : lines) {
            weak << line.weak;
            EXPECT_EQ(line.compared, c.compared) << c.name;
        }
        EXPECT_EQ(weak, c.weak) << c.name;
    }
    const QList<JourneyStrengthLine> accuracy =
        journeyStrengthRows({row("A", 60, 80), row("B", 40)}, JourneyStrengthMetric::accuracy, {JourneyCompare::topper});
    EXPECT_EQ(accuracy[0].value, 70);
    ASSERT_EQ(accuracy[0].others.size(), 1);
    EXPECT_EQ(accuracy[0].others[0].second, 90);
    EXPECT_TRUE(accuracy[1].others.isEmpty()) << "a section without the benchmark shows only its own bar";

    const auto pct = [](double v) { return QString::number(std::llround(v)) + "%"; };
    struct Diff {
        double you;
        QList<QPair<JourneyCompare, double>> others;
        bool lowerIsBetter;
        QString text;
        bool good;
    };
    // The text shows the rounded gap, while good follows the exact one: 60.3 and 59.8 against 60
    // both read "=", yet only the first is good. When lower is better, 35 against 42 reads −7% and
    // is good. The minus is the typographic sign, not a hyphen.
    for (const Diff &c : QList<Diff>{{66, {{JourneyCompare::average, 61}}, false, "+5%", true},
                                     {50, {{JourneyCompare::topper, 62.4}}, false, "−12%", false},
                                     {60.3, {{JourneyCompare::topper, 60}}, false, "=", true},
                                     {59.8, {{JourneyCompare::topper, 60}}, false, "=", false},
                                     {35, {{JourneyCompare::topper, 42}}, true, "−7%", true}}) {
        const std::optional<JourneyDifference> d = journeyDifference(c.you, c.others, c.lowerIsBetter, pct);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->text, c.text);
        EXPECT_EQ(d->good, c.good) << c.text.toStdString();
    }
    // A single difference makes sense against one benchmark; with two there is no result.
    EXPECT_FALSE(journeyDifference(50, {{JourneyCompare::topper, 60}, {JourneyCompare::average, 40}}, false, pct).has_value());
}

} // namespace journey_logic_test
