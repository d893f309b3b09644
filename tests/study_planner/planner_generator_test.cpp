// The built-in syllabus, the plan generator and the progress of a plan,
// by the calendar whatever the machine's zone.
#include "repository/study_planner_repository.h"
#include "study_planner/planner_zone.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace planner_generator_test {

using planner_test::Zone;

// The defaults are a 60-day SSC CGL plan without mains and without revision, so a test names only
// what it varies.
StudyPlanConfig request(QStringList chapters, qint64 days = 60, bool mains = false,
                        QList<PlannerTaskType> include = {PlannerTaskType::video, PlannerTaskType::pdf, PlannerTaskType::test},
                        QString exam = QStringLiteral("ssc-cgl"))
{
    return {.examId = exam, .days = days, .mains = mains, .include = include, .chapterIds = chapters};
}

// Ids in syllabus order, which is also the order in which the generator plans them.
QStringList allIds(bool mains)
{
    QStringList ids;
    for (const PlannerSubject &s : PlannerStub::syllabus(mains))
        for (const PlannerChapter &c : s.chapters) ids << c.id;
    return ids;
}

// Not midnight on purpose of the checks below: a start date that kept the time of day would fail
// them.
const QDateTime kNow(QDate(2026, 12, 15), QTime(9, 30));

TEST(PlannerSyllabus, CountsAndIdsWithAndWithoutMains)
{
    struct Case {
        bool mains;
        int chapters, videos, pdfs, tests;
    };
    // Mains adds 6 chapters but 8 tests, as some chapters have more than one. Without mains, 78
    // videos, 36 notes and 22 tests make the 136 tasks expected of the full plan further down.
    for (const Case c : {Case{false, 22, 78, 36, 22}, Case{true, 28, 105, 48, 30}}) {
        int chapters = 0, videos = 0, pdfs = 0, tests = 0;
        for (const PlannerSubject &s : PlannerStub::syllabus(c.mains))
            for (const PlannerChapter &ch : s.chapters) {
                ++chapters;
                videos += ch.videos;
                pdfs += ch.pdfs;
                tests += ch.tests;
            }
        EXPECT_EQ(chapters, c.chapters) << c.mains;
        EXPECT_EQ(videos, c.videos) << c.mains;
        EXPECT_EQ(pdfs, c.pdfs) << c.mains;
        EXPECT_EQ(tests, c.tests) << c.mains;
    }
    // Hidden mains-only chapters keep the numbering: the chapter after them keeps its id.
    EXPECT_TRUE(allIds(true).contains("quant-6"));
    EXPECT_FALSE(allIds(false).contains("quant-6"));
    EXPECT_EQ(PlannerStub::syllabus(true)[0].chapters[6].name, "Algebra");
    EXPECT_EQ(PlannerStub::syllabus(false)[1].chapters.last().id, "reasoning-5");
    const QStringList names = [] {
        QStringList n;
        for (const PlannerExam &e : PlannerStub::exams()) n << e.name;
        return n;
    }();
    EXPECT_EQ(names, (QStringList{"SSC CGL", "SSC CHSL", "Railway NTPC", "UP Police", "Bank PO"}));
}

// Five tasks over 60 days round up to one a day, so days 1 to 5 hold one each. The other 55 days
// are still in the list, empty. Within the chapter the classes come first, then the notes, then
// the test.
TEST(PlannerGenerator, OneChapterOverSixtyDays)
{
    const auto out = PlannerStub::plan(request({"quant-1"}), kNow);
    QStringList titles;
    for (const auto &day : out.days)
        for (const PlannerTask &t : day) titles << t.title;
    EXPECT_EQ(titles, (QStringList{"Percentage · Class 1", "Percentage · Class 2", "Percentage · Class 3",
                                   "Percentage notes", "Percentage test"}));
    ASSERT_EQ(out.days.size(), 60);
    for (int d = 0; d < 60; ++d) EXPECT_EQ(out.days[d].size(), d < 5 ? 1 : 0) << d + 1;
    const StudyPlan &p = out.plan;
    EXPECT_EQ(p.tasksPerDay, 1);
    EXPECT_EQ(p.minutesPerDay, 3); // 185 over 60
    EXPECT_EQ(p.chapters, 1);
    EXPECT_EQ(p.videos, 3);
    EXPECT_EQ(p.pdfs, 1);
    EXPECT_EQ(p.tests, 1);
    // The id comes from the creation time in milliseconds, so a fixed time gives a fixed id.
    EXPECT_EQ(p.id, "local-" + QString::number(kNow.toMSecsSinceEpoch()));
    EXPECT_EQ(p.startDate, QDateTime(kNow.date(), QTime(0, 0)));
    EXPECT_EQ(p.firstDayTasks, out.days[0]);
    EXPECT_EQ(out.days[3][0].meta(), "20 min · 24 pages · Quantitative Aptitude");
    EXPECT_EQ(out.days[3][0].id, "quant-1-p1");
    EXPECT_EQ(out.days[4][0].questions, 20);
}

TEST(PlannerGenerator, PartsAndNumberedTestsOnlyWhereAChapterHasMore)
{
    // Mains is on because quant-6 exists only there, and a single day puts all the tasks into the
    // first list.
    const auto out = PlannerStub::plan(request({"quant-6", "quant-0"}, 1, true), kNow);
    QStringList titles;
    for (const PlannerTask &t : out.days[0]) titles << t.title;
    EXPECT_TRUE(titles.contains("Number System notes · Part 1"));
    EXPECT_TRUE(titles.contains("Number System notes · Part 2"));
    EXPECT_TRUE(titles.contains("Number System test"));
    EXPECT_TRUE(titles.contains("Algebra test 1"));
    EXPECT_TRUE(titles.contains("Algebra test 2"));
    // Syllabus order, whatever the order asked in.
    EXPECT_EQ(titles.first(), "Number System · Class 1");
}

// 136 tasks over 60 days are 2.27 a day, rounded up to 3. That fills 45 days with 135 tasks,
// leaves 1 for day 46 and nothing for the rest.
TEST(PlannerGenerator, AllChaptersWithoutMains)
{
    const auto out = PlannerStub::plan(request(allIds(false)), kNow);
    int tasks = 0;
    qint64 minutes = 0;
    for (const auto &day : out.days)
        for (const PlannerTask &t : day) {
            ++tasks;
            // Minutes is an optional, so this relies on the generator giving each task a length.
            minutes += *t.minutes;
        }
    EXPECT_EQ(tasks, 136);
    EXPECT_EQ(minutes, 4890);
    EXPECT_EQ(out.plan.tasksPerDay, 3);
    for (int d = 0; d < 60; ++d) EXPECT_EQ(out.days[d].size(), d < 45 ? 3 : d == 45 ? 1 : 0) << d + 1;
    EXPECT_EQ(out.plan.minutesPerDay, 82); // 81.5 goes up
}

// Each case bends one part of the request and checks what the plan reports back, since the
// generator replaces values it cannot use instead of failing.
TEST(PlannerGenerator, EdgeRequests)
{
    struct Case {
        const char *what;
        StudyPlanConfig request;
        qint64 days, tasksPerDay, minutesPerDay, chapters;
        const char *examId, *examName;
        bool mains;
    };
    // quant-6 is not in the syllabus without mains, so the first case has no chapters but keeps
    // its 60 days. Fewer than one day becomes one, which takes all 5 tasks and 185 minutes.
    // Revision alone is 20 minutes over 7 days, 2.86, rounded to 3. The unknown exam keeps mains
    // because SSC CGL, which stands in for it, has a second stage.
    const Case cases[] = {
        {"no chapter of the syllabus", request({"nothing-1", "quant-6"}), 60, 0, 0, 0, "ssc-cgl", "SSC CGL", false},
        {"zero days plan one", request({"quant-1"}, 0), 1, 5, 185, 1, "ssc-cgl", "SSC CGL", false},
        {"negative days plan one", request({"quant-1"}, -4), 1, 5, 185, 1, "ssc-cgl", "SSC CGL", false},
        {"an unknown exam plans for SSC CGL", request({"quant-1"}, 60, true, {PlannerTaskType::video}, "mystery"), 60, 1, 2, 1,
         "ssc-cgl", "SSC CGL", true},
        {"mains for a single-stage exam is off", request({"quant-1"}, 60, true, {PlannerTaskType::video}, "rrb-ntpc"), 60, 1, 2, 1,
         "rrb-ntpc", "Railway NTPC", false},
        {"revision adds one task and 20 minutes", request({"quant-1"}, 7, false, {PlannerTaskType::revision}), 7, 1, 3, 1,
         "ssc-cgl", "SSC CGL", false},
        {"no kind still counts the chapter", request({"quant-1"}, 7, false, {}), 7, 0, 0, 1, "ssc-cgl", "SSC CGL", false},
    };
    for (const Case &c : cases) {
        const auto out = PlannerStub::plan(c.request, kNow);
        EXPECT_EQ(out.plan.days, c.days) << c.what;
        // There is one list for each planned day, even when no task falls on it.
        EXPECT_EQ(out.days.size(), c.days) << c.what;
        EXPECT_EQ(out.plan.tasksPerDay, c.tasksPerDay) << c.what;
        EXPECT_EQ(out.plan.minutesPerDay, c.minutesPerDay) << c.what;
        EXPECT_EQ(out.plan.chapters, c.chapters) << c.what;
        EXPECT_EQ(out.plan.examId, c.examId) << c.what;
        EXPECT_EQ(out.plan.examName, c.examName) << c.what;
        EXPECT_EQ(out.plan.mains, c.mains) << c.what;
    }
    const auto revision = PlannerStub::plan(request({"quant-1"}, 7, false, {PlannerTaskType::revision}), kNow);
    EXPECT_EQ(revision.days[0][0].title, "Revise Percentage");
    EXPECT_EQ(revision.days[0][0].id, "quant-1-r");
}

TEST(PlannerGenerator, RequestAsJson)
{
    const StudyPlanConfig r = request({"quant-1", "gs-0"}, 30, true, {PlannerTaskType::test, PlannerTaskType::video});
    // The text can be compared whole because QJsonObject keeps its keys sorted. Arrays keep the
    // order of the request, so test stays ahead of video.
    EXPECT_EQ(QJsonDocument(r.toJson()).toJson(QJsonDocument::Compact),
              R"({"chapter_ids":["quant-1","gs-0"],"days":30,"exam_id":"ssc-cgl","include":["test","video"],"mains":true})");
}

// Fills only the length, the start and the completed days, and leaves the rest at its defaults.
// The completed days go in as given, so a test can pass them unsorted or repeated.
StudyPlan planFrom(QDate start, qint64 days, QList<int> done)
{
    StudyPlan p;
    p.days = days;
    p.startDate = QDateTime(start, QTime(0, 0));
    p.completedDays = done;
    return p;
}

// Missed days are the undone ones before the current day. The streak runs back from today, or from
// yesterday while today is still open. With 1, 2 and 4 done on day 5, only day 3 is missed and the
// streak is 1, because it breaks at day 3. The current day stays within the plan: 400 days after
// the start of a 10-day plan it is 10, with days 1 to 9 missed.
TEST(PlannerProgress, CurrentDayMissedAndStreak)
{
    const QDate start(2026, 12, 15);
    struct Case {
        const char *what;
        qint64 days;
        QList<int> done;
        int today; // days after the start
        int currentDay, missed, streak;
    };
    const Case cases[] = {
        {"the creation day", 60, {}, 0, 1, 0, 0},
        {"the creation day, done", 60, {1}, 0, 1, 0, 1},
        {"1, 2 and 4 done on day 5", 60, {1, 2, 4}, 4, 5, 1, 1},
        {"2, 3 and 4 done on day 4", 60, {2, 3, 4}, 3, 4, 1, 3},
        {"repeats count once", 60, {4, 2, 2, 1}, 4, 5, 1, 1},
        {"long after the end", 10, {}, 400, 10, 9, 0},
        {"a start after today", 10, {}, -3, 1, 0, 0},
    };
    for (const Case &c : cases) {
        const PlannerProgress p = PlannerStub::progressOf(planFrom(start, c.days, c.done), start.addDays(c.today));
        EXPECT_EQ(p.currentDay, c.currentDay) << c.what;
        EXPECT_EQ(p.missedDays, c.missed) << c.what;
        EXPECT_EQ(p.streak, c.streak) << c.what;
    }
    // The progress lists the completed days sorted and without repeats, and keeps 2 and 4 even
    // though day 1 is current.
    EXPECT_EQ(PlannerStub::progressOf(planFrom(start, 60, {4, 2, 2, 1}), start).completedDays, (QList<int>{1, 2, 4}));
}

// Across the spring change a day is 23 hours long: counting 24-hour units
// from the start would put the learner a day behind.
TEST(PlannerProgress, CalendarDaysAcrossTheClockChange)
{
    struct Case {
        const char *zone;
        QDate start;
    };
    // Spring and autumn changes inside the first days of each plan.
    for (const Case c : {Case{"Europe/Berlin", QDate(2027, 3, 26)}, Case{"Europe/Berlin", QDate(2027, 10, 29)},
                         Case{"America/New_York", QDate(2027, 3, 12)}, Case{"Asia/Kolkata", QDate(2027, 3, 26)}}) {
        // Has to come before the plans are built, since their midnight start is a local time in
        // this zone.
        Zone here(c.zone);
        // In the Berlin and New York cases the clocks change on day 3, so six days cover both
        // sides of it. Kolkata has no change and serves as the plain case.
        for (int after = 0; after < 6; ++after) {
            const PlannerProgress p = PlannerStub::progressOf(planFrom(c.start, 60, {}), c.start.addDays(after));
            EXPECT_EQ(p.currentDay, after + 1) << c.zone << " " << qPrintable(c.start.toString()) << " +" << after;
        }
        // Late on the day of the change, where the time since midnight is not 23 and a half hours.
        // Going back by that much in the Berlin spring would land at 23:00 the day before, so the
        // start has to come from the date.
        const auto out = PlannerStub::plan(request({"quant-1"}), QDateTime(c.start.addDays(2), QTime(23, 30)));
        EXPECT_EQ(out.plan.startDate.date(), c.start.addDays(2)) << c.zone;
        EXPECT_EQ(out.plan.startDate.time(), QTime(0, 0)) << c.zone;
    }
}

} // namespace planner_generator_test
