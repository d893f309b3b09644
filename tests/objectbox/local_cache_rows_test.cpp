// LocalCache study plans and tasks, download rows, revision tags and the
// app-event queue.
#include "store_fixture.h"

#include "core/objectbox/box.h"

using namespace store_test;

namespace {

// Fields not set here keep their defaults, and equal arguments give equal tasks, so tests rebuild
// a task to compare it with what was read.
PlannerTask task(const QString &id, PlannerTaskType type = PlannerTaskType::video)
{
    PlannerTask t;
    t.id = id;
    t.type = type;
    t.title = "Task " + id;
    t.minutes = 45;
    t.subject = "Quantitative Aptitude";
    return t;
}

// The 3 days and 2 tasks per day agree with threeDays(). firstDayTasks stays empty, because
// reading a plan fills it in.
StudyPlan plan(const QString &id)
{
    StudyPlan p;
    p.id = id;
    p.examId = "ssc-cgl";
    p.examName = "SSC CGL";
    p.days = 3;
    p.startDate = at(1700000000000);
    p.mains = true;
    p.chapters = 2;
    p.videos = 3;
    p.tasksPerDay = 2;
    p.minutesPerDay = 90;
    return p;
}

// The outer index is the day minus one, and an id names its day and slot: "2b" is day 2, position
// 1. Only 1b is not a video.
QList<QList<PlannerTask>> threeDays()
{
    return {{task("1a"), task("1b", PlannerTaskType::pdf)}, {task("2a"), task("2b")}, {task("3a"), task("3b")}};
}

// The fields run main category id and name, then category id and name: exam("A") gives mainA, Main
// A, catA, Cat A.
RevisionExam exam(const QString &n) { return {"main" + n, "Main " + n, "cat" + n, "Cat " + n}; }

} // namespace

// Days are numbered from 1 and positions within a day from 0, so the second task of day 3 is
// stored as {3, 1}.
TEST_F(LocalCacheTest, APlanIsStoredWithOneRowPerTaskByDayAndPosition)
{
    cache->cacheStudyPlan(plan("p1"), threeDays());
    QList<std::pair<qint64, qint64>> placed;
    for (const auto &row : obx::Box<StudyPlanTaskEntity>(service->store()).getAll()) placed.append({row.day, row.position});
    EXPECT_EQ(placed, (QList<std::pair<qint64, qint64>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}));

    const StudyPlan back = *cache->getStudyPlan("p1");
    StudyPlan expected = plan("p1");
    // The stored plan had no first-day tasks; the read fills them from the task rows of day 1.
    expected.firstDayTasks = threeDays().first();
    EXPECT_EQ(back, expected);
    // With no day given, the tasks of day 1 are returned.
    EXPECT_EQ(cache->getStudyPlanTasks("p1"), threeDays().first());
    EXPECT_FALSE(cache->getStudyPlan("none").has_value());
}

// A second plan with the same task ids is stored alongside, so a replacement or deletion that
// matched too widely would show up in the row counts.
TEST_F(LocalCacheTest, StoringAPlanAgainReplacesEveryTask)
{
    cache->cacheStudyPlan(plan("p1"), threeDays());
    cache->cacheStudyPlan(plan("other"), threeDays());
    cache->setStudyPlanTaskDone("p1", "1a", true);
    cache->cacheStudyPlan(plan("p1"), {{task("new")}});
    EXPECT_EQ(cache->getStudyPlanTasks("p1"), (QList<PlannerTask>{task("new")}));
    // Six rows of "other" plus the single new one of p1 make 7; the six earlier rows of p1 are
    // gone, including the ticked one.
    EXPECT_EQ(obx::Box<StudyPlanTaskEntity>(service->store()).count(), 7);
    cache->deleteStudyPlan("p1");
    EXPECT_FALSE(cache->getStudyPlan("p1").has_value());
    // Deleting a plan takes its task rows with it and leaves the six of the other plan.
    EXPECT_EQ(obx::Box<StudyPlanTaskEntity>(service->store()).count(), 6);
}

TEST_F(LocalCacheTest, CompletedDaysAreDecodedSortedAndDeduplicated)
{
    cache->cacheStudyPlan(plan("p1"), {});
    obx::Box<StudyPlanEntity> box(service->store());
    // The row is fetched anew on each call, so a change made through the cache in between is not
    // overwritten. Taking the first row relies on there being one plan.
    auto setJson = [&](const QString &json) {
        StudyPlanEntity row = box.getAll().first();
        row.completedDaysJson = json;
        box.put(row);
    };
    // The repeated 3 is dropped and the rest sorted, giving {1, 3}.
    setJson("[3,1,3]");
    EXPECT_EQ(cache->getStudyPlan("p1")->completedDays, (QList<int>{1, 3}));
    // Unlike the JSON columns of messages, text that does not decode reads here as no completed
    // days and raises nothing.
    setJson("not json");
    EXPECT_TRUE(cache->getStudyPlan("p1")->completedDays.isEmpty());
    // Marking starts from the decoded list, which is empty here, so the undecodable text is
    // replaced by a valid "[4]".
    cache->markStudyPlanDayComplete("p1", 4);
    EXPECT_EQ(box.getAll().first().completedDaysJson, "[4]");
    cache->markStudyPlanDayComplete("p1", 2);
    // Marking day 4 again adds no second entry: 4, 2, 4 ends as {2, 4}.
    cache->markStudyPlanDayComplete("p1", 4);
    EXPECT_EQ(cache->getStudyPlan("p1")->completedDays, (QList<int>{2, 4}));
    // An unknown plan id creates no plan row.
    cache->markStudyPlanDayComplete("none", 1);
    EXPECT_EQ(box.count(), 1);
}

TEST_F(LocalCacheTest, TasksReadBackAbsentValuesAndUnknownTypes)
{
    PlannerTask bare;
    bare.id = "t";
    bare.title = "Bare";
    // Zero minutes go in and no value comes out, so a task cannot keep an explicit 0 through the
    // cache.
    bare.minutes = 0;
    cache->cacheStudyPlan(plan("p1"), {{bare}});
    const PlannerTask back = cache->getStudyPlanTasks("p1").first();
    EXPECT_FALSE(back.minutes.has_value());
    EXPECT_FALSE(back.subject.has_value());
    EXPECT_FALSE(back.contentId.has_value());

    obx::Box<StudyPlanTaskEntity> box(service->store());
    StudyPlanTaskEntity row = box.getAll().first();
    // A stored type name that matches no value falls back to video instead of failing the read.
    row.type = "quiz";
    box.put(row);
    EXPECT_EQ(cache->getStudyPlanTasks("p1").first().type, PlannerTaskType::video);
}

// The same task id is used on day 1 and day 2, so ids need not be unique within a plan. One call
// ticks only the row of day 1, and an id that is not found changes nothing.
TEST_F(LocalCacheTest, TickingATaskChangesTheFirstMatchingRowOnly)
{
    cache->cacheStudyPlan(plan("p1"), {{task("same")}, {task("same")}});
    cache->setStudyPlanTaskDone("p1", "same", true);
    cache->setStudyPlanTaskDone("p1", "missing", true);
    QList<bool> done;
    for (const auto &row : obx::Box<StudyPlanTaskEntity>(service->store()).getAll()) done << row.done;
    EXPECT_EQ(done, (QList<bool>{true, false}));
}

TEST_F(LocalCacheTest, PlanWatchesFollowTheirOwnEntity)
{
    cache->cacheStudyPlan(plan("p1"), threeDays());
    Recorder<std::optional<StudyPlan>> planRec;
    Recorder<QList<PlannerTask>> dayRec;
    planRec.listen(cache->watchStudyPlan("p1"));
    // Day 2 is the second entry of threeDays(), hence index 1 below.
    dayRec.listen(cache->watchStudyPlanTasks("p1", 2));
    ASSERT_EQ(planRec.settledCount(), 1);
    ASSERT_EQ(dayRec.settledCount(), 1);
    EXPECT_EQ(dayRec.values[0], threeDays()[1]);

    // The done mark lives in the task row, so the plan's own row is not written and its watch
    // stays at one value.
    cache->setStudyPlanTaskDone("p1", "2a", true);  // a task row only
    EXPECT_EQ(planRec.settledCount(), 1);
    ASSERT_EQ(dayRec.settledCount(), 2);
    EXPECT_TRUE(dayRec.values[1][0].done);

    // Task watches wake for tasks of any plan. The counts from here on are lower bounds, so the
    // test does not depend on how many values one storing of a plan sends.
    cache->cacheStudyPlan(plan("other"), {{task("x")}});  // another plan's tasks
    EXPECT_GE(dayRec.settledCount(), 3);
    cache->markStudyPlanDayComplete("p1", 1);
    ASSERT_GE(planRec.settledCount(), 2);
    // The last value is checked because the number of values before it is not fixed.
    EXPECT_EQ(planRec.values.last()->completedDays, (QList<int>{1}));
}

TEST_F(LocalCacheTest, DownloadRowsArePutListedRemovedAndCleared)
{
    HlsDownloadMetaEntity a, b;
    a.contentId = "v1";
    b.contentId = "v2";
    const qint64 idA = cache->putHlsDownloadMeta(a);
    const qint64 idB = cache->putHlsDownloadMeta(b);
    // Carrying the id returned by the first put turns the next put into an update of that row, so
    // the same id comes back and the row count stays at 2.
    a.obxId = idA;
    a.sizeBytes = 99;
    EXPECT_EQ(cache->putHlsDownloadMeta(a), idA);
    QList<HlsDownloadMetaEntity> rows = cache->getHlsDownloadMetas();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].sizeBytes, 99);
    EXPECT_EQ(rows[1].obxId, idB);
    EXPECT_TRUE(cache->removeHlsDownloadMeta(idB));
    // The result tells whether a row was removed, so a repeated removal gives false.
    EXPECT_FALSE(cache->removeHlsDownloadMeta(idB));
    EXPECT_EQ(cache->clearHlsDownloadMetas(), 1);

    PdfDownloadMetaEntity p, clash;
    // Both rows are new but share a download key, which must be unique; the second put is refused
    // and the first row stays.
    p.downloadKey = clash.downloadKey = "id:1";
    const qint64 idP = cache->putPdfDownloadMeta(p);
    EXPECT_THROW(cache->putPdfDownloadMeta(clash), obx::StoreError);
    EXPECT_FALSE(cache->getPdfDownloadMetas().first().resumeValidator.has_value());
    EXPECT_TRUE(cache->removePdfDownloadMeta(idP));
    // The count is 0 because the refused row left nothing behind and the other was just removed.
    EXPECT_EQ(cache->clearPdfDownloadMetas(), 0);
}

TEST_F(LocalCacheTest, RevisionTagsAreKeptOnePerKeyWithTheirExamsInOrder)
{
    cache->putRevisionTag({"k1", RevisionKind::pdf, "Notes", {exam("A"), exam("B")}, 100});
    const RevisionTag back = *cache->getRevisionTag("k1");
    EXPECT_EQ(back.exams, (QList<RevisionExam>{exam("A"), exam("B")}));
    EXPECT_EQ(back.kind, RevisionKind::pdf);
    obx::Box<RevisionTagEntity> box(service->store());
    RevisionTagEntity row = box.getAll().first();
    // The row keeps the first of its exams in single columns as well as all of them in lists; the
    // fallback at the end of the test reads those columns.
    EXPECT_EQ(row.categoryId, "catA");

    // The same key replaces title, kind and exams in place, so there is still one row.
    cache->putRevisionTag({"k1", RevisionKind::video, "Again", {exam("C")}, 200});
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(cache->getRevisionTag("k1")->title, "Again");
    // A tag needs at least one exam. The empty list is rejected without leaving a row, so the
    // count stays 1.
    EXPECT_THROW(cache->putRevisionTag({"k2", RevisionKind::video, "None", {}, 1}), std::invalid_argument);
    ASSERT_EQ(box.count(), 1);

    // The row is read again because the earlier copy still holds the first version of the tag.
    row = box.getAll().first();
    // With only the category ids left, one exam is still returned, its other three fields blank.
    row.examMainCategoryIds.clear();
    row.examMainCategoryNames.clear();
    row.examCategoryNames.clear();
    row.kind = "audio";
    box.put(row);  // shorter lists read as ""
    EXPECT_EQ(cache->getRevisionTag("k1")->exams, (QList<RevisionExam>{{"", "", "catC", ""}}));
    EXPECT_EQ(cache->getRevisionTag("k1")->kind, RevisionKind::video);
    row.examCategoryIds.clear();  // no lists: one exam from the single columns
    box.put(row);
    // The single columns were refreshed by the second put, so the exam found is C and not A.
    EXPECT_EQ(cache->getRevisionTag("k1")->exams, (QList<RevisionExam>{exam("C")}));
}

TEST_F(LocalCacheTest, RevisionTagsAreRemovedByKeyAndWatchedNewestFirst)
{
    Recorder<QList<RevisionTag>> rec;
    rec.listen(cache->watchRevisionTags());
    ASSERT_EQ(rec.settledCount(), 1);
    cache->putRevisionTag({"old", RevisionKind::video, "Old", {exam("A")}, 100});
    cache->putRevisionTag({"new", RevisionKind::video, "New", {exam("A")}, 200});
    cache->putRevisionTag({"mid", RevisionKind::video, "Mid", {exam("A")}, 150});
    // One value on listening and one for each of the three puts make 4.
    ASSERT_EQ(rec.settledCount(), 4);
    QStringList order;
    for (const RevisionTag &t : rec.values.last()) order << t.downloadKey;
    EXPECT_EQ(order, (QStringList{"new", "mid", "old"}));

    cache->removeRevisionTags({});
    cache->removeRevisionTags({"nobody"});
    EXPECT_EQ(rec.settledCount(), 4);  // nothing removed, nothing committed
    // Both rows go in a single commit, so the watch sends one more value and not two, leaving just
    // "mid".
    cache->removeRevisionTags({"old", "new"});
    ASSERT_EQ(rec.settledCount(), 5);
    EXPECT_EQ(rec.values.last().size(), 1);
    EXPECT_EQ(cache->clearRevisionTags(), 1);
}

// The rows are put through the box because enqueueAppEvent takes only a payload, while this test
// must choose createdAt itself.
TEST_F(LocalCacheTest, TheEventQueueIsTrimmedToTheNewestThousand)
{
    obx::Box<AppEventEntity> box(service->store());
    QList<AppEventEntity> rows;
    for (int i = 0; i < 1003; ++i) {
        AppEventEntity e;
        e.payloadJson = QString::number(i);
        // Ids run opposite to the queue order, so only createdAt can pick the oldest.
        e.createdAt = at(100000 - i * 10);
        rows.append(e);
    }
    box.putMany(rows);
    cache->trimAppEventQueue();
    EXPECT_EQ(cache->appEventQueueLength(), 1000);
    QSet<QString> left;
    for (const AppEventEntity &e : box.getAll()) left.insert(e.payloadJson);
    // A higher i means an earlier time: 1002 is at 89980, 1001 at 89990 and 1000 at 90000. Those
    // three are the oldest of 1003 and go, while 999 at 90010 is the oldest one kept.
    EXPECT_FALSE(left.contains("1002") || left.contains("1001") || left.contains("1000"));
    EXPECT_TRUE(left.contains("0") && left.contains("999"));
    // A queue of exactly 1000 is within the limit, so a second trim removes nothing.
    cache->trimAppEventQueue();
    EXPECT_EQ(cache->appEventQueueLength(), 1000);
}

TEST_F(LocalCacheTest, FailedSendsAreCountedAndTheFifthDeletesTheRow)
{
    EXPECT_EQ(cache->appEventQueueLength(), 0);
    cache->enqueueAppEvent(R"({"event":"a"})");
    cache->enqueueAppEvent(R"({"event":"b"})");
    obx::Box<AppEventEntity> box(service->store());
    QList<AppEventEntity> rows = box.getAll();
    EXPECT_EQ(rows[0].attemptCount, 0);
    // Four earlier failures are set directly, so that one bump is this row's fifth.
    rows[1].attemptCount = 4;
    box.put(rows[1]);

    Recorder<QList<AppEventEntity>> rec;
    rec.listen(box.query().build().watch());
    ASSERT_EQ(rec.settledCount(), 1);
    // An empty list of rows causes no commit, so the watch stays at one value.
    cache->bumpAppEventAttempts({});
    EXPECT_EQ(rec.settledCount(), 1);  // nothing written

    // Event a goes from 0 to 1 and stays; event b goes from 4 to 5 and is deleted.
    cache->bumpAppEventAttempts(box.getAll());
    rows = box.getAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].payloadJson, R"({"event":"a"})");
    EXPECT_EQ(rows[0].attemptCount, 1);
}
