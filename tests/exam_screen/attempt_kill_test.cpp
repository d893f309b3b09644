// A program killed in the middle of an attempt: the next start resumes it
// with every answer, the time of each question, the clock and the position.
#include "support/test_paths.h"
#include "exam_screen/exam_fixture.h"
#include "persistence/preference_store.h"
#include "persistence/user_data_helper.h"
#include "utils/provider/test_attempt_journal.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"

#include <QFile>
#include <QProcess>
#include <QSemaphore>

namespace attempt_kill_test {

// The single question of the second section is there to make the attempt span two sections; the
// answers checked below all lie in the first.
QList<test_screen::SectionSpec> fourQuestions()
{
    return {{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}, {"q-3", ""}}},
            {"s-2", "Quant", true, 60, 30, {{"q-4", ""}}}};
}

// Big enough that writing the whole attempt takes longer than the moments
// the kills come at.
QList<test_screen::SectionSpec> manyQuestions()
{
    // Builds two sections of 1000 questions each, 2000 in total, with ids from q-1-1 to q-2-1000
    // that do not repeat.
    QList<test_screen::SectionSpec> sections;
    for (int s = 1; s <= 2; ++s) {
        test_screen::SectionSpec section{QStringLiteral("s-%1").arg(s), QStringLiteral("Part %1").arg(s), true, 60, 30, {}};
        for (int q = 1; q <= 1000; ++q) section.questions.append({QStringLiteral("q-%1-%2").arg(s).arg(q), ""});
        sections.append(section);
    }
    return sections;
}

} // namespace attempt_kill_test

using AttemptKill = exam_screen::ExamStateTest;

// The attempt is made in a separate process because a real kill runs no destructors and no closing
// code. What the second half of the test sees can come only from the disk or the service.
TEST_F(AttemptKill, AnAttemptKilledMidwayResumesWithEveryAnswerAndItsTime)
{
    serveTest(attempt_kill_test::fourQuestions());
    QProcess runner;
    // The runner gets the sandbox's own preference and secret files, the same ones this process
    // opens afterwards to resume.
    runner.start(test_paths::binary("/" ZV_ATTEMPT_RUNNER), {sandbox.file("preferences.json"), sandbox.file("secrets")});
    ASSERT_TRUE(runner.waitForStarted(10000));
    // The second condition ends the wait as soon as the runner dies early, instead of letting it
    // use up the whole 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.canReadLine() || runner.state() == QProcess::NotRunning; }, 30000));
    const QByteArray printed = runner.readLine().trimmed();
    runner.kill();
    // Waiting for the process to end makes sure it no longer writes to the files that are about to
    // be read.
    runner.waitForFinished(10000);
    // The printed number is the clock in seconds: an hour's 3600 less the 7 and 4 seconds spent on
    // the first two questions gives 3589. It is checked after the kill, so a wrong line does not
    // leave the runner going.
    ASSERT_EQ(printed, "kept 3589") << runner.readAllStandardError().toStdString();
    EXPECT_TRUE(service.requestsTo("/api/user-test/save-pause-test").isEmpty()) << "nothing was paused";

    // The next start reads what the killed program left on the disk.
    PreferenceStore::setFilePath(sandbox.file("preferences.json"));
    // Drops the instance this process already holds, so that the user is read again through the
    // file set above.
    UserDataHelper::resetInstance();
    auto next = startedExam();
    // The fixture's delays move when told to, so the steps a resume puts off have to be run before
    // the position is checked.
    delays->advance(600);
    EXPECT_EQ(next->totalTime(), 3589);
    EXPECT_EQ(next->sectionIndex(), 0);
    EXPECT_EQ(next->questionIndex(), 1) << "the question the student was on";
    const AllQuestionMongo &first = q(*next, 0, 0);
    EXPECT_TRUE(first.isAnswered);
    EXPECT_EQ(first.answeredIndex, "2");
    EXPECT_EQ(first.questionTime, 7);
    const AllQuestionMongo &second = q(*next, 0, 1);
    EXPECT_TRUE(second.isAnswered);
    EXPECT_EQ(second.answeredIndex, "3");
    EXPECT_EQ(second.questionTime, 4) << "unsaved seconds on the current question count too";
    EXPECT_FALSE(q(*next, 0, 2).isVisited);
    EXPECT_EQ(next->answerCode(2), "is_not_answered");

    // Paused and saved on the service, the device's copy goes: the service's
    // record is the attempt from then on.
    next->togglePause();
    next->pauseDialogYes();
    // Both conditions are needed: before the pause starts pauseSaving() can be false too, and a
    // request that has arrived does not yet mean the state has handled its reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next->pauseSaving() && !service.requestsTo("/api/user-test/save-pause-test").isEmpty(); }, 20000));
    EXPECT_FALSE(TestAttemptSnapshot::read(next->resumeMemoKey()).has_value());
}

// The kill falls between sending the submission and hearing back, where the device cannot know
// whether the service has it.
TEST_F(AttemptKill, AnAttemptKilledWhileSubmittingIsResumableAndOfferedAgain)
{
    serveTest(attempt_kill_test::fourQuestions());
    service.on("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1",
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    // The save arrives and is held until the runner is dead; the service
    // never records it.
    QSemaphore arrived, killed;
    // The handler blocks until the test releases it, which works because the service answers on a
    // thread other than the test's. Its 503 goes to a runner that is already dead.
    service.on("POST", "/api/user-test/save", [&](const fake_api::RecordedRequest &) {
        arrived.release();
        killed.acquire();
        return fake_api::Reply::status(503);
    });
    QProcess runner;
    runner.start(test_paths::binary("/" ZV_ATTEMPT_RUNNER),
                 {sandbox.file("preferences.json"), sandbox.file("secrets"), QStringLiteral("submit")});
    ASSERT_TRUE(runner.waitForStarted(10000));
    // tryAcquire() polls without blocking, so the event loop keeps turning while the save is
    // awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.tryAcquire(); }, 30000))
        << runner.readAllStandardError().toStdString();
    runner.kill();
    runner.waitForFinished(10000);
    killed.release();

    PreferenceStore::setFilePath(sandbox.file("preferences.json"));
    UserDataHelper::resetInstance();
    // Replaces the holding handler before the next start. A save that still reached the old one
    // would wait on a semaphore whose single permit is already spent.
    service.on("POST", "/api/user-test/save", Reply::json(QJsonObject{{"state", 201}}, 201));
    auto next = startedExam();
    delays->advance(600);
    EXPECT_TRUE(next->hasPendingSubmission()) << "the unconfirmed submission is offered again";
    EXPECT_EQ(next->totalTime(), 3589);
    EXPECT_EQ(q(*next, 0, 0).answeredIndex, "2");
    EXPECT_EQ(q(*next, 0, 0).questionTime, 7);
    EXPECT_EQ(q(*next, 0, 1).answeredIndex, "3");
    EXPECT_EQ(q(*next, 0, 1).questionTime, 4);
}

TEST_F(AttemptKill, AnAnswerTappedMillisecondsBeforeAKillIsThereAtTheNextStart)
{
    serveTest(attempt_kill_test::manyQuestions());
    // Each delay is a full round with a new runner, from a kill almost with the tap to one 9 ms
    // later, to hit different moments of the write.
    for (const int ms : {1, 2, 5, 9}) {
        SCOPED_TRACE(QStringLiteral("killed %1 ms after the tap").arg(ms).toStdString());
        QProcess runner;
        runner.start(test_paths::binary("/" ZV_ATTEMPT_RUNNER), {sandbox.file("preferences.json"), sandbox.file("secrets"),
                                                                 QStringLiteral("tap-kill"), QString::number(ms)});
        ASSERT_TRUE(runner.waitForStarted(10000));
        ASSERT_TRUE(runner.waitForFinished(60000));
        // In this mode the runner brings about its own end; a crash exit proves that it was cut
        // off and did not close normally.
        EXPECT_EQ(runner.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(runner.readAllStandardOutput().startsWith("kept ")) << runner.readAllStandardError().toStdString();

        PreferenceStore::setFilePath(sandbox.file("preferences.json"));
        UserDataHelper::resetInstance();
        auto next = startedExam();
        delays->advance(600);
        EXPECT_EQ(q(*next, 0, 0).answeredIndex, "2");
        EXPECT_TRUE(q(*next, 0, 1).isAnswered);
        EXPECT_EQ(q(*next, 0, 1).answeredIndex, "4") << "the last tap, a moment before the kill";
        // Both the kept attempt and its memo go, or the next round's runner would resume this
        // round's answers instead of starting afresh.
        TestAttemptSnapshot::clear(next->resumeMemoKey());
        TestResumeMemo::clear(next->resumeMemoKey());
    }
}

TEST_F(AttemptKill, ACopyCutShortOnTheDiskResumesWithEverythingBeforeTheCutAndSaysSo)
{
    serveTest(attempt_kill_test::fourQuestions());
    QString memoKey;
    {
        auto state = startedExam();
        elapse(*state, 3000);
        state->onTapOption(2, 0);
        state->onTapSaveNext();
        state->onTapOption(3, 1);
        // The key is copied out because the state is gone by the time the journal file is looked
        // up.
        memoKey = state->resumeMemoKey();
        // The power goes while the last change is on its way to the disk.
    }
    // Waits for pending journal writes to reach the file; cutting earlier could be undone or
    // blurred by a write that lands later.
    TestAttemptJournal::flush();
    QFile journal(TestAttemptSnapshot::journalPath(memoKey));
    ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
    const QByteArray lines = journal.readAll();
    // The search starts at size - 2 to step over the newline that ends the file. For "aa\nbbbb\n",
    // 8 bytes, it finds index 2, so the last line starts at 3 and the file is cut to 3 + 5 / 2 = 5
    // bytes, "aa\nbb". With a single line the search gives -1 and the start is 0.
    const qsizetype lastLine = lines.lastIndexOf('\n', lines.size() - 2) + 1;
    ASSERT_TRUE(journal.resize(lastLine + (lines.size() - lastLine) / 2));
    journal.close();

    auto next = startedExam();
    delays->advance(600);
    EXPECT_EQ(q(*next, 0, 0).answeredIndex, "2") << "what was kept before the cut";
    EXPECT_FALSE(q(*next, 0, 1).isAnswered) << "the change cut short is the one lost";
    QStringList toasts;
    // The toasts are gathered into a list first, so that a failure can print what was shown
    // instead of the expected message.
    for (const auto &entry : ToastController::instance().entries()) toasts << entry.message;
    EXPECT_TRUE(toasts.contains("Part of the attempt kept on this device could not be read: check your last answers"))
        << toasts.join(" | ").toStdString();
    TestAttemptSnapshot::clear(memoKey);
}
