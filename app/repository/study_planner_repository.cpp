/*
 * Builds study plans on the device from a fixed syllabus table and keeps them in the local cache.
 * PlannerStub does the pure work: it lists exams and chapters, turns a request into tasks spread
 * over days, and works out progress from a plan's completed days. StudyPlannerRepository wraps it
 * with clock-driven waits, writes generated plans to the cache and reads or watches them there.
 * The writes that follow a wait first check that the store session still holds.
 */
#include "repository/study_planner_repository.h"

#include "core/objectbox/objectbox_service.h"
#include "utils/time/clock_wait.h"

#include <algorithm>

namespace {

// One chapter of the table. The three counts are how many tasks of each kind plan() can make from
// it; the revision task has no count because a chapter gets at most one.
struct ChapterRow {
    const char *name;
    bool mainsOnly;
    int videos, pdfs, tests;
};

struct SubjectRow {
    const char *id;
    const char *name;
    QList<ChapterRow> chapters;
};

// Row order matters here: syllabus() builds chapter ids from a chapter's position, so inserting or
// reordering rows changes the ids that requests and task ids refer to. New chapters keep the old
// ids only when added at the end of a subject.
const QList<SubjectRow> &fullSyllabus()
{
    static const QList<SubjectRow> rows = {
        {"quant", "Quantitative Aptitude",
         {{"Number System", false, 4, 2, 1}, {"Percentage", false, 3, 1, 1}, {"Profit & Loss", false, 3, 1, 1},
          {"Ratio & Proportion", false, 3, 1, 1}, {"Time & Work", false, 4, 2, 1},
          {"Time, Speed & Distance", false, 4, 2, 1}, {"Algebra", true, 6, 2, 2}, {"Trigonometry", true, 5, 2, 1},
          {"Geometry", true, 6, 3, 2}, {"Data Interpretation", true, 4, 2, 1}}},
        {"reasoning", "Reasoning",
         {{"Analogy & Classification", false, 3, 1, 1}, {"Series", false, 3, 1, 1}, {"Coding-Decoding", false, 3, 1, 1},
          {"Blood Relations", false, 2, 1, 1}, {"Syllogism", false, 3, 1, 1}, {"Puzzles & Seating", false, 4, 2, 1},
          {"Statement & Conclusion", true, 3, 1, 1}}},
        {"english", "English",
         {{"Grammar & Error Spotting", false, 5, 2, 1}, {"Vocabulary", false, 3, 2, 1},
          {"Reading Comprehension", false, 4, 2, 1}, {"Cloze Test", false, 2, 1, 1},
          {"Essay & Letter Writing", true, 3, 2, 1}}},
        {"gs", "General Awareness",
         {{"Indian Polity", false, 5, 2, 1}, {"Modern History", false, 5, 2, 1}, {"Geography", false, 4, 2, 1},
          {"Economy", false, 4, 2, 1}, {"General Science", false, 5, 2, 1}, {"Current Affairs", false, 2, 3, 1}}},
    };
    return rows;
}

// Fills what the task kinds share; pages and questions are left to the caller. The minutes given
// here must equal what plan() adds to its total, or the daily average drifts from the tasks.
PlannerTask task(PlannerTaskType type, QString id, QString title, qint64 minutes, const QString &subject)
{
    PlannerTask t;
    t.id = std::move(id);
    t.type = type;
    t.title = std::move(title);
    t.minutes = minutes;
    t.subject = subject;
    return t;
}

} // namespace

// The first entry doubles as the fallback of plan() for an unknown exam id, so the list must not
// become empty.
QList<PlannerExam> PlannerStub::exams()
{
    return {{QStringLiteral("ssc-cgl"), QStringLiteral("SSC CGL"), true},
            {QStringLiteral("ssc-chsl"), QStringLiteral("SSC CHSL"), true},
            {QStringLiteral("rrb-ntpc"), QStringLiteral("Railway NTPC"), false},
            {QStringLiteral("up-police"), QStringLiteral("UP Police"), false},
            {QStringLiteral("bank-po"), QStringLiteral("Bank PO"), true}};
}

QList<PlannerSubject> PlannerStub::syllabus(bool mains)
{
    QList<PlannerSubject> subjects;
    for (const SubjectRow &row : fullSyllabus()) {
        PlannerSubject subject{QString::fromLatin1(row.id), QString::fromUtf8(row.name), {}};
        for (qsizetype i = 0; i < row.chapters.size(); ++i) {
            const ChapterRow &c = row.chapters[i];
            if (c.mainsOnly && !mains) continue;
            // The index is the one in the full table, not in the filtered list: Algebra is
            // quant-6, and a skipped chapter leaves a gap instead of renumbering those after it.
            subject.chapters.append({subject.id + QLatin1Char('-') + QString::number(i), QString::fromUtf8(c.name),
                                     c.mainsOnly, c.videos, c.pdfs, c.tests});
        }
        subjects.append(std::move(subject));
    }
    return subjects;
}

// Walks the syllabus in table order, not in the order of the requested ids, and makes each chosen
// chapter's tasks as videos, notes, tests, then revision. Number System with all four kinds gives
// 4 + 2 + 1 + 1 = 8 tasks and 180 + 40 + 30 + 20 = 270 minutes. The flat list is then cut into
// days.
PlannerStub::GeneratedPlan PlannerStub::plan(const StudyPlanConfig &request, const QDateTime &now)
{
    const QList<PlannerExam> all = exams();
    const auto found = std::find_if(all.begin(), all.end(), [&](const PlannerExam &e) { return e.id == request.examId; });
    const PlannerExam exam = found != all.end() ? *found : all.first();
    const auto has = [&](PlannerTaskType type) { return request.include.contains(type); };

    QList<PlannerTask> tasks;
    qint64 minutes = 0, chapters = 0, videos = 0, pdfs = 0, tests = 0;
    for (const PlannerSubject &subject : syllabus(request.mains)) {
        for (const PlannerChapter &c : subject.chapters) {
            // Requested ids that this syllabus does not hold are passed over without an error.
            if (!request.chapterIds.contains(c.id)) continue;
            if (has(PlannerTaskType::video))
                for (int n = 1; n <= c.videos; ++n, ++videos, minutes += 45)
                    tasks.append(task(PlannerTaskType::video, c.id + QStringLiteral("-v") + QString::number(n),
                                      c.name + QStringLiteral(" \u00B7 Class ") + QString::number(n), 45, subject.name));
            // Numbered only where the chapter has more than one: "notes · Part 2", "test 2".
            const auto numbered = [&](PlannerTaskType type, int count, const char *idPart, const QString &one,
                                      const QString &many, qint64 each) {
                for (int n = 1; n <= count; ++n, minutes += each) {
                    // The id carries a number even when the title does not: the single Percentage
                    // PDF is quant-1-p1, titled "Percentage notes".
                    tasks.append(task(type, c.id + QLatin1String(idPart) + QString::number(n),
                                      count == 1 ? c.name + one : c.name + many + QString::number(n), each, subject.name));
                    // The else branch relies on this lambda being called for PDFs and tests alone;
                    // another kind would get questions too.
                    if (type == PlannerTaskType::pdf) tasks.last().pages = 24;
                    else tasks.last().questions = 20;
                }
            };
            if (has(PlannerTaskType::pdf)) {
                numbered(PlannerTaskType::pdf, c.pdfs, "-p", QStringLiteral(" notes"), QStringLiteral(" notes \u00B7 Part "), 20);
                pdfs += c.pdfs;
            }
            if (has(PlannerTaskType::test)) {
                numbered(PlannerTaskType::test, c.tests, "-t", QStringLiteral(" test"), QStringLiteral(" test "), 30);
                tests += c.tests;
            }
            if (has(PlannerTaskType::revision)) {
                tasks.append(task(PlannerTaskType::revision, c.id + QStringLiteral("-r"),
                                  QStringLiteral("Revise ") + c.name, 20, subject.name));
                minutes += 20;
            }
            // Counts the chosen chapter even when none of the included kinds gave it a task.
            ++chapters;
        }
    }

    // Zero or negative days become one, which also keeps the divisions below from dividing by
    // zero.
    const qint64 days = std::max<qint64>(1, request.days);
    // Rounded up so that every task finds a day: 8 tasks over 3 days are (8 + 2) / 3 = 3 a day,
    // split 3, 3, 2.
    const qint64 perDay = tasks.isEmpty() ? 0 : (tasks.size() + days - 1) / days;
    GeneratedPlan out;
    for (qint64 d = 0; d < days; ++d) {
        // Rounding up can use the tasks early, so the start is held at the end of the list. With 8
        // tasks over 5 days, 2 a day, the fifth day starts at 8 and stays empty; it is still
        // appended, so out.days has one entry per day.
        const qint64 from = std::min<qint64>(d * perDay, tasks.size());
        out.days.append(tasks.mid(from, std::min<qint64>(perDay, tasks.size() - from)));
    }
    StudyPlan &p = out.plan;
    p.id = QStringLiteral("local-") + QString::number(now.toMSecsSinceEpoch());
    p.examId = exam.id;
    p.examName = exam.name;
    p.days = days;
    p.startDate = QDateTime(now.toLocalTime().date(), QTime(0, 0));
    p.mains = request.mains && exam.hasMains;
    p.chapters = chapters;
    p.videos = videos;
    p.pdfs = pdfs;
    p.tests = tests;
    p.tasksPerDay = perDay;
    // A half goes up: 4890 minutes over 60 days are 82 a day.
    p.minutesPerDay = (2 * minutes + days) / (2 * days);
    p.firstDayTasks = out.days.value(0);
    return out;
}

PlannerProgress PlannerStub::progressOf(const StudyPlan &plan, const QDate &today)
{
    PlannerProgress progress;
    const qint64 last = std::max<qint64>(plan.days, 1);
    // The start date is day 1, so three days later is day 4. A date before the start counts as day
    // 1, one past the end as the last day.
    progress.currentDay = int(std::clamp<qint64>(plan.startDate.date().daysTo(today) + 1, 1, last));
    QList<int> done = plan.completedDays;
    std::sort(done.begin(), done.end());
    done.erase(std::unique(done.begin(), done.end()), done.end());
    progress.completedDays = done;
    // Today is not counted as missed, since it can still be completed.
    for (int d = 1; d < progress.currentDay; ++d) progress.missedDays += done.contains(d) ? 0 : 1;
    // An unfinished today does not break the streak; counting then starts from yesterday. With
    // days 1, 2 and 4 done on day 5, one day is missed and the streak is 1; completing day 5 makes
    // it 2.
    for (int d = done.contains(progress.currentDay) ? progress.currentDay : progress.currentDay - 1;
         d >= 1 && done.contains(d); --d)
        ++progress.streak;
    return progress;
}

StudyPlannerRepository::StudyPlannerRepository(LocalCache cache, Clock &clock) : m_cache(cache), m_clock(&clock) {}

QCoro::Task<QList<PlannerExam>> StudyPlannerRepository::getExams()
{
    co_await waitOn(*m_clock, examsWaitMs);
    co_return PlannerStub::exams();
}

QCoro::Task<QList<PlannerSubject>> StudyPlannerRepository::getSyllabus(bool mains)
{
    co_await waitOn(*m_clock, syllabusWaitMs);
    co_return PlannerStub::syllabus(mains);
}

QCoro::Task<StudyPlan> StudyPlannerRepository::createPlan(StudyPlanConfig request)
{
    // Made before the wait, because require() is there to notice a sign-out that happens during
    // it.
    const StoreSession session;
    co_await waitOn(*m_clock, createWaitMs);
    // Signed out meanwhile: the plan was the last student's.
    session.require();
    // The clock is read after the wait, so the plan's id and start day belong to the moment it is
    // generated.
    const PlannerStub::GeneratedPlan generated = PlannerStub::plan(request, m_clock->now().toLocalTime());
    m_cache.cacheStudyPlan(generated.plan, generated.days);
    // Falls back to the generated plan when the cache returns none for this id.
    co_return m_cache.getStudyPlan(generated.plan.id).value_or(generated.plan);
}

std::optional<StudyPlan> StudyPlannerRepository::getPlan(const QString &planId) const { return m_cache.getStudyPlan(planId); }

obx::Stream<std::optional<StudyPlan>> StudyPlannerRepository::watchPlan(const QString &planId) const
{
    return m_cache.watchStudyPlan(planId);
}

obx::Stream<QList<PlannerTask>> StudyPlannerRepository::watchDay(const QString &planId, int day) const
{
    return m_cache.watchStudyPlanTasks(planId, day);
}

PlannerProgress StudyPlannerRepository::progressOf(const StudyPlan &plan) const
{
    return PlannerStub::progressOf(plan, m_clock->now().toLocalTime().date());
}

QCoro::Task<> StudyPlannerRepository::completeDay(QString planId, int day)
{
    const StoreSession session;
    co_await waitOn(*m_clock, completeWaitMs);
    // Comes before the write, so a day is not marked once the session that asked for it has ended.
    session.require();
    m_cache.markStudyPlanDayComplete(planId, day);
}

void StudyPlannerRepository::setTaskDone(const QString &planId, const QString &taskId, bool done)
{
    m_cache.setStudyPlanTaskDone(planId, taskId, done);
}
