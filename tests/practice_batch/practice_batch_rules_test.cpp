// The rules of study plans that need no service: how many days a plan has
// and which one it opens on, how the service's lenient flags read, what a
// schedule row offers, the subjects of a day and the columns of the lists.
#include "screens/practice_batch/practice_batch_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace practice_batch_rules_test {

using namespace practice_batch_rules;

// No zone is passed, so Qt reads the date and time in the machine's local zone. Leaving out the
// hour and minute gives midnight.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The count goes by full 24-hour spans, not by calendar dates touched. 1 March 10:00 to 5 March
// 09:00 is 3 days and 23 hours, so 3 + 1 = 4, while midnight to midnight over the same dates gives
// 4 + 1 = 5. For the last case the sum would be -2 + 1 = -1, and the expected 0 shows that the
// result stops at zero.
TEST(PracticeBatchRules, DayCountsWholeDaysFromStartToEndPlusOne)
{
    const struct {
        QDateTime start, end;
        int days;
    } cases[] = {
        {local(2025, 3, 1, 10), local(2025, 3, 5, 9), 4},
        {local(2025, 3, 1), local(2025, 3, 5), 5},
        {local(2025, 3, 1, 10), local(2025, 3, 1, 12), 1},
        {local(2025, 3, 1, 10), local(2025, 3, 2, 9, 59), 1},
        {local(2025, 3, 1), local(2025, 3, 1), 1},
        // An end more than a day before the start: no days at all.
        {local(2025, 3, 5), local(2025, 3, 3), 0},
    };
    // The cases carry no name, so a failure prints both ends of the plan to tell which one broke.
    for (const auto &c : cases)
        EXPECT_EQ(dayCount(c.start, c.end), c.days) << qPrintable(c.start.toString(Qt::ISODate) + " " + c.end.toString(Qt::ISODate));
}

// The chosen day is the present moment held within the plan. Before the start it is the start's
// date, after the end it is the end's date, otherwise the date of now.
TEST(PracticeBatchRules, APlanOpensOnItsFirstDayTodayOrItsLastDay)
{
    // The moment is handed to selectedDay as an argument, so the expected days don't move with the
    // clock. One case reuses it as the start, which pins the boundary where start and now are
    // equal.
    const QDateTime now = local(2025, 3, 10, 15);
    const struct {
        const char *why;
        QDateTime start, end;
        QDate day;
    } cases[] = {
        {"running: today", local(2025, 3, 7, 9), local(2025, 3, 17, 9), QDate(2025, 3, 10)},
        {"starts tomorrow: its first day", local(2025, 3, 11, 9), local(2025, 4, 11), QDate(2025, 3, 11)},
        {"starts this very moment", now, local(2025, 4, 11), QDate(2025, 3, 10)},
        {"ended last month: its last day", local(2025, 1, 1), local(2025, 2, 20, 8), QDate(2025, 2, 20)},
    };
    for (const auto &c : cases) EXPECT_EQ(selectedDay(c.start, c.end, now), c.day) << c.why;
}

// A number counts as set when it is not zero, so 2.5 is true. Text counts only as "1" or as "true"
// in either case of letters, so "yes" is false. Null and a missing key are false too, and none of
// these values makes the read fail.
TEST(PracticeBatchRules, FlagsReadLeniently)
{
    const struct {
        const char *json; // the value of is_pause, or nothing for a missing key
        bool paused;
    } cases[] = {
        {"1", true}, {"\"1\"", true}, {"\"TRUE\"", true}, {"true", true}, {"2.5", true},
        {"0", false}, {"\"0\"", false}, {"\"yes\"", false}, {"null", false}, {"false", false}, {nullptr, false},
    };
    for (const auto &c : cases) {
        // The case text goes into the JSON as it stands, so 1 arrives as a number and "\"1\"" as a
        // string. Both flags get the same value in one object, which checks that they follow the
        // same rule. A null pointer gives an object without either key.
        const QByteArray text = c.json ? QByteArray("{\"is_pause\": ") + c.json + ", \"is_live\": " + c.json + "}" : "{}";
        const BatchItemMetadata m = BatchItemMetadata::fromJson(QJsonDocument::fromJson(text).object());
        EXPECT_EQ(m.isPause, c.paused) << (c.json ? c.json : "missing");
        EXPECT_EQ(m.isLive, c.paused) << (c.json ? c.json : "missing");
    }
}

// Unlike the flags, kinds and patterns are matched with their exact letters: "PRACTICE_BATCH_PDF"
// reads as unk and "NEW" as old. Unknown, empty and missing values take those same fallbacks
// instead of failing.
TEST(PracticeBatchRules, MetadataReadsItsKindPatternAndCounts)
{
    const struct {
        QJsonObject json;
        BatchItemType type;
        TestPattern pattern;
    } cases[] = {
        {{{"type", "practice_batch_class"}, {"pattern", "new"}}, BatchItemType::practice_batch_class, TestPattern::newPattern},
        {{{"type", "daily_mock_test"}, {"pattern", "both"}}, BatchItemType::daily_mock_test, TestPattern::both},
        {{{"type", "PRACTICE_BATCH_PDF"}, {"pattern", "NEW"}}, BatchItemType::unk, TestPattern::old},
        {{{"type", "quiz"}, {"pattern", ""}}, BatchItemType::unk, TestPattern::old},
        {{}, BatchItemType::unk, TestPattern::old},
    };
    for (const auto &c : cases) {
        const BatchItemMetadata m = BatchItemMetadata::fromJson(c.json);
        EXPECT_EQ(m.type, c.type) << qPrintable(QJsonDocument(c.json).toJson(QJsonDocument::Compact));
        EXPECT_EQ(m.pattern, c.pattern) << qPrintable(QJsonDocument(c.json).toJson(QJsonDocument::Compact));
        // Both counts are text, and no case supplies them, so this checks their default of "0".
        EXPECT_EQ(m.maxAttemptedLimit, "0");
        EXPECT_EQ(m.attemptedCount, "0");
    }
}

// Builds a schedule row of the test kind, varying just what decides its buttons. Attempts and
// limit are text, as in the metadata, so that a case can pass a limit such as "two". The button
// text may be left out to get the default label.
PracticeBatchScheduleListItem test(std::optional<QDateTime> on, bool paused, bool complete, QString attempts, QString limit,
                                   QString button = {})
{
    PracticeBatchScheduleListItem row;
    row.id = QStringLiteral("t1");
    row.title = QStringLiteral("Mock");
    row.buttonText = button;
    row.isComplete = complete;
    row.scheduledOn = on;
    row.metadata.type = BatchItemType::practice_batch_test;
    row.metadata.seriesId = QStringLiteral("s1");
    row.metadata.isPause = paused;
    row.metadata.attemptedCount = attempts;
    row.metadata.maxAttemptedLimit = limit;
    return row;
}

// Keeps the order of the actions, so comparing the result checks their order as well as their
// names. An action without a label shows up as an empty string and is not skipped.
QStringList labelsOf(const QVariantList &actions)
{
    QStringList labels;
    for (const QVariant &a : actions) labels << a.toMap().value("label").toString();
    return labels;
}

// Completion is decided first: a finished row has no trailing button and a list of actions
// instead. For an unfinished row a pause wins over the opening time, and the opening time wins
// over starting. Reattempt needs an opening time that has passed, a limit that reads as a number
// and fewer attempts than that limit: 1 of 2 offers it, 2 of 2 does not. On a paused row Resume
// takes its place. Solutions and Analysis stay in each finished case.
TEST(PracticeBatchRules, ARowOffersWhatItsTestAllows)
{
    const QDateTime now = local(2025, 3, 10, 15);
    const QDateTime tomorrow = local(2025, 3, 11, 6);
    // Same date as now but nine hours before it, so the row counts as open by its time and not
    // because its date lies in the past.
    const QDateTime earlier = local(2025, 3, 10, 6);
    const struct {
        const char *why;
        PracticeBatchScheduleListItem row;
        QString trailingKind, trailingLabel;
        QStringList finished;
    } cases[] = {
        {"opens tomorrow", test(tomorrow, false, false, "0", "1"), "opens", "Opens 11 Mar", {}},
        {"paused, though it opens tomorrow", test(tomorrow, true, false, "0", "1"), "action", "Resume", {}},
        {"open today with a label", test(earlier, false, false, "0", "1", " Attempt "), "action", "Attempt", {}},
        {"open today without a label", test(earlier, false, false, "0", "1"), "action", "Start now", {}},
        {"finished, one attempt of two", test(earlier, false, true, "1", "2"), "none", "", {"Reattempt", "Solutions", "Analysis"}},
        {"finished, both attempts made", test(earlier, false, true, "2", "2"), "none", "", {"Solutions", "Analysis"}},
        {"finished and paused", test(earlier, true, true, "1", "2"), "none", "", {"Resume", "Solutions", "Analysis"}},
        {"finished, a limit that is no number", test(earlier, false, true, "0", "two"), "none", "", {"Solutions", "Analysis"}},
        {"finished, opening later", test(tomorrow, false, true, "0", "2"), "none", "", {"Solutions", "Analysis"}},
    };
    // Both halves of the view are checked for each case, so an unfinished row must also have an
    // empty list of finished actions, and a finished one must have no trailing button.
    for (const auto &c : cases) {
        const QVariantMap view = rowView(c.row, 0, false, now);
        const QVariantMap trailing = view.value("trailing").toMap();
        EXPECT_EQ(trailing.value("kind").toString(), c.trailingKind) << c.why;
        EXPECT_EQ(trailing.value("label").toString(), c.trailingLabel) << c.why;
        EXPECT_EQ(labelsOf(view.value("finishedActions").toList()), c.finished) << c.why;
    }
}

// One row is changed step by step, so each check depends on the fields set before it. The button
// text in particular is empty at first, which brings out the default labels, and stays "Read" once
// it is set.
TEST(PracticeBatchRules, ClassesAndPdfsHaveTheirOwnActionsAndRowsAreNumbered)
{
    PracticeBatchScheduleListItem row;
    row.id = QStringLiteral("c1");
    row.title = QStringLiteral("<p>Polity <b>basics</b></p>");
    row.subjectTag = QStringLiteral(" Polity ");
    row.dayOfPlan = 3;
    row.scheduledOn = local(2025, 3, 5, 10);
    row.metadata.type = BatchItemType::practice_batch_class;
    const QDateTime now = local(2025, 3, 10);

    // The index counts from zero and the number shown from one, so 9 becomes "10" and 0 becomes
    // "01" with a leading zero.
    const QVariantMap plan = rowView(row, 9, false, now);
    EXPECT_EQ(plan.value("number").toString(), "10");
    // The title loses its tags and keeps their text, whereas a subject is escaped and shown as it
    // was typed.
    EXPECT_EQ(plan.value("title").toString(), "Polity basics");
    EXPECT_EQ(plan.value("dayText").toString(), "Day 3");
    EXPECT_EQ(plan.value("meta").toString(), "5 Mar 2025 · Class · Polity");
    EXPECT_EQ(plan.value("trailing").toMap().value("label").toString(), "Watch");
    // A daily series names no kind.
    EXPECT_EQ(rowView(row, 0, true, now).value("meta").toString(), "5 Mar 2025 · Polity");
    EXPECT_EQ(rowView(row, 0, true, now).value("number").toString(), "01");
    // The line is drawn as styled text: a subject never becomes markup.
    row.subjectTag = QStringLiteral("<img src='https://x.invalid/p.png'> & <b>GK</b>");
    EXPECT_EQ(rowView(row, 0, true, now).value("meta").toString(),
              "5 Mar 2025 · &lt;img src='https://x.invalid/p.png'&gt; &amp; &lt;b&gt;GK&lt;/b&gt;");
    row.subjectTag = QStringLiteral(" Polity ");

    row.metadata.type = BatchItemType::practice_batch_pdf;
    EXPECT_EQ(rowView(row, 0, false, now).value("trailing").toMap().value("label").toString(), "View PDF");
    row.buttonText = QStringLiteral("Read");
    EXPECT_EQ(rowView(row, 0, false, now).value("trailing").toMap().value("label").toString(), "Read");
    // The row still has the button text "Read" here, so this shows that an unknown kind gets no
    // button even when the service sends a label.
    row.metadata.type = BatchItemType::unk;
    EXPECT_EQ(rowView(row, 0, false, now).value("trailing").toMap().value("kind").toString(), "none");
}

// Each tag is listed once, at the place where it first occurs, and "All" is put in front. An empty
// tag counts as a subject of its own. Without rows the list is empty, without even "All".
TEST(PracticeBatchRules, SubjectsInOrderOfFirstAppearance)
{
    QList<PracticeBatchScheduleListItem> rows;
    for (const char *tag : {"A", "B", "A", ""}) {
        PracticeBatchScheduleListItem row;
        row.subjectTag = QString::fromLatin1(tag);
        rows << row;
    }
    EXPECT_EQ(subjectsOf(rows), (QStringList{"All", "A", "B", ""}));
    EXPECT_TRUE(subjectsOf({}).isEmpty());
}

// The widths sit on either side of each change, so moving a limit by a single unit breaks a case:
// rows go from one to two columns between 719 and 720, to three between 1098 and 1099, and to four
// between 1628 and 1629. The largest widths show that the count stops at three for plans and four
// for rows.
TEST(PracticeBatchRules, ColumnsFollowTheWidth)
{
    const struct {
        double window, available;
        int plans;
    } planCases[] = {{719, 719, 1}, {720, 720, 2}, {904, 904, 2}, {920, 905, 3}, {2000, 2000, 3}};
    for (const auto &c : planCases) EXPECT_EQ(planColumns(c.window, c.available), c.plans) << c.window << " " << c.available;
    const struct {
        double width;
        int columns;
    } rowCases[] = {{719, 1}, {720, 2}, {1098, 2}, {1099, 3}, {1628, 3}, {1629, 4}, {4000, 4}};
    for (const auto &c : rowCases) EXPECT_EQ(rowColumns(c.width), c.columns) << c.width;
}

// The answer is optional: a message while the results are held back, nothing once they may be
// opened. The first argument text becomes the start of the message, the date is written day first,
// and 18:30 appears as 6:30 PM.
TEST(PracticeBatchRules, LiveResultsWaitForTheirDate)
{
    BatchItemMetadata m;
    m.isLive = true;
    m.resultsOpenAt = QDateTime(QDate(2025, 3, 12), QTime(18, 30), Qt::UTC);
    const QDateTime before(QDate(2025, 3, 10), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(resultsNotOut(m, "Analysis", before), QString("Analysis will be available on 12-03-2025 6:30 PM"));
    // One second past the opening time is enough to release the results; the exact moment itself
    // is not covered here.
    EXPECT_FALSE(resultsNotOut(m, "Analysis", m.resultsOpenAt->addSecs(1)));
    m.isLive = false;
    // The date and the moment are the same as in the first check, so the live flag alone makes the
    // difference.
    EXPECT_FALSE(resultsNotOut(m, "Solution", before)) << "a test that is not live opens at once";
}

} // namespace practice_batch_rules_test
