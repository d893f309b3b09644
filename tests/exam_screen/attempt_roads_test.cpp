// The roads on which an attempt used to lose answers or its place, in both
// layouts, against the loopback service: a section's time running out under
// the review dialog, the resume position, a pause record that cannot be read,
// sleep, sections entered after the resume position, sign-out after a kill,
// and hostile answers of the service.
#include "exam_screen/exam_fixture.h"

#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "support/answers_taken.h"
#include "support/coro_wait.h"
#include "support/held_replies.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/provider/system_sleep.h"
#include "utils/provider/test_attempt_journal.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"
#include "test_screen/review_dialog_stage.h"
#include "view_model/review_test_dialog_state.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace attempt_roads_test {

using test_screen::QuestionSpec;
using test_screen::SectionSpec;

// Adds to the exam fixture what these cases share: opening either layout, building pause records
// by hand in the service's shape, and capturing the record a real pause sends. A captured record
// can be fed back through serveResumeOf, so a test can pause and resume without writing the JSON
// itself.
class AttemptRoads : public exam_screen::ExamStateTest {
protected:
    // One state of either layout, so that every case runs in both.
    std::unique_ptr<StartTestScreenTestRankingState> open(bool exam)
    {
        if (exam) return startedExam();
        return started();
    }
    // Builds one question's row of a pause record. The answer is the option number as text, with
    // "0" in the rows of unanswered questions. Seconds are passed through unchecked, which lets a
    // test send negative ones.
    static QJsonObject row(const QString &section, const QString &question, const QString &answer, qint64 seconds,
                           const QString &selection)
    {
        return {{"q_id", question}, {"q_time", seconds}, {"sec_id", section}, {"q_ans", answer},
                {"topic_id", "t"},  {"unique_id", ""},   {"question_selection", selection}};
    }
    // The clock is text here, as in "1000", and the question total counts just the answered rows.
    // Answered and unanswered rows travel in separate lists.
    static QJsonObject record(const QString &totalTime, const QJsonArray &answered, const QJsonArray &notAnswered)
    {
        return {{"totalQuestions", answered.size()}, {"totalTime", totalTime}, {"allSections", QJsonArray{}},
                {"allAnswerData", answered}, {"allNotAnswerData", notAnswered}};
    }
    // Pauses through the pause dialog; the test data the service was sent.
    QJsonObject pausedRecord(StartTestScreenTestRankingState &state)
    {
        // The spy has to exist before the pause is confirmed, or a close request sent at once
        // would be missed.
        QSignalSpy closed(&state, &StartTestScreenTestRankingState::closeRequested);
        state.togglePause();
        state.pauseDialogYes();
        // A pause that does not close the screen within ten seconds gives an empty object, as does
        // one that sent nothing. Callers check for that before resuming from it.
        if (!QTest::qWaitFor([&] { return closed.count() > 0; }, 10000)) return {};
        const auto saves = service.requestsTo("/api/user-test/save-pause-test");
        return saves.isEmpty() ? QJsonObject() : saves.last().json().value("test_data").toObject();
    }
    void TearDown() override
    {
        // The sleep announcer is shared by the whole process. Waking it here keeps a sleep test
        // that stopped halfway from leaving the next test's clock halted.
        SystemSleep::instance().announce(false);
        ExamStateTest::TearDown();
    }
};

// Section 1 with two questions, section 2 with four.
QList<SectionSpec> twoThenFour(bool skippable)
{
    // The whole test lasts 60 minutes but each section has 1, so a section can run out long before
    // the test does. Index 3 exists in the second section alone, which the resume tests use to
    // tell the sections apart.
    return {{"s-1", "Reasoning", skippable, 60, 1, {{"q-1", ""}, {"q-2", ""}}},
            {"s-2", "Quant", skippable, 60, 1, {{"q-3", ""}, {"q-4", ""}, {"q-5", ""}, {"q-6", ""}}}};
}

} // namespace attempt_roads_test

using attempt_roads_test::AttemptRoads;

TEST_F(AttemptRoads, ASectionsTimeRunningOutUnderTheReviewDialogMovesToTheNextSection)
{
    // Filled in when the dialog asks for its stopwatch. The dialog's side owns the watch, so this
    // pointer may be used just while the dialog lives.
    ManualStopwatch *dialogWatch = nullptr;
    // The sources must be in place before the dialog starts, so that it takes a clock the test can
    // move by hand.
    ReviewTestDialogTestRankingState::sources() = {[&] {
                                                       auto made = std::make_unique<ManualStopwatch>();
                                                       dialogWatch = made.get();
                                                       return std::unique_ptr<TestStopwatch>(std::move(made));
                                                   },
                                                   delays.get(), {}};
    // Sections that cannot be skipped are the ones whose own time limit pushes the student on to
    // the next.
    serveTest(attempt_roads_test::twoThenFour(false));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam-screen layout" : "classic layout");
        service.clearRecords();
        auto state = open(exam);
        state->onTapOption(2, 0);
        state->openSubmitDialog(false);
        ReviewTestDialogTestRankingState dialog;
        dialog.setTestState(state.get());
        QSignalSpy finished(&dialog, &ReviewTestDialogTestRankingState::finished);
        dialog.start();
        // The section's minute runs out on both clocks.
        elapse(*state, 61000);
        // The dialog counts on its own stopwatch, so moving the state's clock alone would not
        // bring it to its time limit. 61 seconds is one past the section's minute.
        dialogWatch->advanceMs(61000);
        dialog.tick();
        ASSERT_EQ(finished.count(), 1);
        // Hands the dialog's own result to the state, as the screen would, so the test covers how
        // the two agree on what a timeout means.
        state->submitDialogClosed(finished.at(0).at(0).toString());
        EXPECT_EQ(state->sectionIndex(), 1) << "section 2 is entered";
        EXPECT_FALSE(state->isSubmitDialogOpen()) << "the test is not submitted";
        // 61 of 3600 seconds are gone: the section is over while the test is not.
        EXPECT_GT(state->totalTime(), 0);
        EXPECT_TRUE(service.requestsTo("/api/user-test/save").isEmpty());
        EXPECT_TRUE(q(*state, 0, 0).isAnswered);
        // Without this the second layout would resume the first one's attempt, already in section
        // 2.
        TestAttemptSnapshot::clear(state->resumeMemoKey());
    }
    // The stopwatch factory refers to this test's local variables, so it must not outlive the
    // test.
    ReviewTestDialogTestRankingState::sources() = {};
}

TEST_F(AttemptRoads, AResumeLandsOnTheQuestionOfThePauseAndThePagerFollows)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam-screen layout" : "classic layout");
        // Lives outside the inner scope, because the state that paused is destroyed before the
        // record is served to its successor.
        QJsonObject paused;
        {
            auto state = open(exam);
            state->onTapSection(1);
            // Moves to the last question both in the state and as the pager would report it, so
            // the two agree before the pause.
            state->jumpToQuestion(3);
            state->onPageShown(3);
            elapse(*state, 3000);
            state->onTapOption(1, 3);
            ASSERT_EQ(state->questionIndex(), 3);
            paused = pausedRecord(*state);
            ASSERT_FALSE(paused.isEmpty());
        }
        serveResumeOf(paused);
        auto resumed = open(exam);
        // Attached after opening, so it records just the moves requested while the resume settles.
        QSignalSpy pager(resumed.get(), &StartTestScreenTestRankingState::pagerMoveRequested);
        delays->advance(500);
        // The new section's page count resets the pager to its first page,
        // which it reports; the state keeps its question and sends it on.
        resumed->onPageShown(0);
        EXPECT_EQ(resumed->sectionIndex(), 1);
        EXPECT_EQ(resumed->questionIndex(), 3);
        ASSERT_FALSE(pager.isEmpty());
        EXPECT_EQ(pager.last().at(0).toInt(), 3);
        // Goes on past the first 500 ms to show that a later delayed step does not send the pager
        // somewhere else.
        delays->advance(50);
        EXPECT_EQ(pager.last().at(0).toInt(), 3);
        // Reporting the wanted page completes the resume. Before it a report of page 0 was
        // overruled; after it page 2 is taken as the student's own move.
        resumed->onPageShown(3);
        // From here the pager is the student's.
        resumed->onPageShown(2);
        EXPECT_EQ(resumed->questionIndex(), 2);
        // Back to no saved pause, or the second layout would open in the middle of the attempt
        // instead of at its start.
        service.on("POST", "/api/user-test/resume-test",
                   Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404));
    }
}

TEST_F(AttemptRoads, WithoutAMemoTheExamLayoutResumesAtTheFirstUnansweredQuestion)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    using R = AttemptRoads;
    // The last question with time is q-6; q-3 and q-4 are answered, q-5 not.
    serveResumeOf(R::record("1000",
                            {R::row("s-1", "q-1", "1", 5, "is_answered"), R::row("s-2", "q-3", "2", 5, "is_answered"),
                             R::row("s-2", "q-4", "3", 5, "is_answered")},
                            {R::row("s-1", "q-2", "0", 0, "is_not_answered"), R::row("s-2", "q-5", "0", 0, "is_visited"),
                             R::row("s-2", "q-6", "0", 4, "is_visited")}));
    struct Case {
        bool exam;
        int question;
    };
    // Both land in section 2, counted from 0: the classic layout at index 3, which is q-6, the
    // last question with time on it; the exam layout at index 2, which is q-5, the first one
    // without an answer.
    for (const Case c : {Case{false, 3}, Case{true, 2}}) {
        SCOPED_TRACE(c.exam ? "exam-screen layout" : "classic layout");
        auto resumed = open(c.exam);
        delays->advance(550);
        EXPECT_EQ(resumed->sectionIndex(), 1);
        EXPECT_EQ(resumed->questionIndex(), c.question);
        // The next layout resumes the service's record, not this run's copy.
        TestAttemptSnapshot::clear(resumed->resumeMemoKey());
    }
}

// Starting afresh after a failed read would be worse than an error: the next pause would replace
// the student's saved attempt with an empty one.
TEST_F(AttemptRoads, APauseRecordThatCannotBeReadIsAnErrorNotAFreshAttempt)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    service.on("POST", "/api/user-test/resume-test", Reply::status(500, QJsonObject{{"state", 500}, {"msg", "down"}}));
    auto state = startedExam();
    EXPECT_TRUE(state->hasError());
    EXPECT_FALSE(state->isQuestionAvailable()) << "nothing to answer and later pause over the saved record";
    EXPECT_FALSE(state->isTickRunning());
    // Going to the background normally saves a pause. With nothing loaded it must send none.
    state->didChangeAppLifecycleState(AppLifecycle::State::paused);
    EXPECT_TRUE(service.requestsTo("/api/user-test/save-pause-test").isEmpty());
    // Try again, with the service back: the saved attempt comes back.
    using R = AttemptRoads;
    serveResumeOf(R::record("1500", {R::row("s-1", "q-1", "3", 20, "is_answered")}, {}));
    // The same state recovers, with no new screen: the error goes away and clock and answer come
    // from the record now served.
    state->reload();
    waitLoaded(*state);
    EXPECT_FALSE(state->hasError());
    EXPECT_EQ(state->totalTime(), 1500);
    EXPECT_EQ(q(*state, 0, 0).answeredIndex, "3");
}

// The device's record has 2000 seconds on its clock in both cases and the service's 1000, so the
// time left cannot explain the outcome. What changes is the time spent on the question, 90 against
// 40 and then the reverse, and the record with more of it wins.
TEST_F(AttemptRoads, TheNewerOfTheDevicesCopyAndTheServicesRecordWins)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    using R = AttemptRoads;
    struct Case {
        const char *name;
        qint64 deviceSeconds, serviceSeconds;
        QString answer;
    };
    for (const Case &c : {Case{"the device ran on after the last pause", 90, 40, "1"},
                          Case{"the service has a later pause (another device)", 40, 90, "4"}}) {
        SCOPED_TRACE(c.name);
        // Built from its parts because no state exists yet to ask; it must match the key the state
        // will work out, or the device's copy would not be found.
        const QString memoKey = TestResumeMemo::keyFor({}, QStringLiteral("pkg-1"), {}, testId, "mock-test", "u-1");
        const QJsonObject device = R::record("2000", {R::row("s-1", "q-1", "1", c.deviceSeconds, "is_answered")}, {});
        // Kept whole in the preference file, as earlier versions kept it.
        SharedPreferenceManager().setString(TestAttemptSnapshot::keyFor(memoKey),
                                            QString::fromUtf8(QJsonDocument(device).toJson(QJsonDocument::Compact)));
        serveResumeOf(R::record("1000", {R::row("s-1", "q-1", "4", c.serviceSeconds, "is_answered")}, {}));
        auto state = startedExam();
        EXPECT_EQ(q(*state, 0, 0).answeredIndex, c.answer);
        // Removes whichever copy is kept now, so the second case starts from the records it sets
        // up itself.
        TestAttemptSnapshot::clear(memoKey);
    }
}

TEST_F(AttemptRoads, SleepKeepsTheAttemptAndNoExamTimePassesWhileAsleep)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam-screen layout" : "classic layout");
        auto state = open(exam);
        elapse(*state, 4000);
        // Measured after four seconds of running, so the later checks compare against a clock that
        // has already moved.
        const int before = state->totalTime();
        state->onTapOption(3, 1);
        // The announcement alone must write the attempt, since a machine going to sleep may give
        // the program no further turn.
        SystemSleep::instance().announce(true);
        // Kept at once, before the event loop runs again.
        const auto kept = TestAttemptSnapshot::read(state->resumeMemoKey());
        // The answer was tapped just before, so finding it here shows that the copy was not left
        // to a later tick.
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->allAnswerData.size(), 1);
        EXPECT_EQ(kept->allAnswerData.at(0).qAns, "3");
        // Eight hours asleep.
        elapse(*state, 8 * 3600 * 1000);
        EXPECT_EQ(state->totalTime(), before);
        SystemSleep::instance().announce(false);
        elapse(*state, 2000);
        // Two seconds after waking cost exactly two: the hours asleep are neither charged at once
        // nor caught up later.
        EXPECT_EQ(state->totalTime(), before - 2);
        TestAttemptSnapshot::clear(state->resumeMemoKey());
    }
}

TEST_F(AttemptRoads, EverySectionAnsweredBeforeAPauseGoesWithTheSubmission)
{
    QList<test_screen::SectionSpec> three = {{"s-1", "A", true, 60, 30, {{"q-1", ""}, {"q-2", ""}}},
                                {"s-2", "B", true, 60, 30, {{"q-3", ""}}},
                                {"s-3", "C", true, 60, 30, {{"q-4", ""}, {"q-5", ""}}}};
    serveTest(three);
    // The submission asks for the number of earlier attempts, so that request needs an answer too.
    service.on("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1",
               Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    service.on("POST", "/api/user-test/save", Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201));
    service.on("POST", "/api/user-test/save-pause-test-delete", Reply::json(QJsonObject{{"state", 200}}));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam-screen layout" : "classic layout");
        service.clearRecords();
        QJsonObject paused;
        {
            auto state = open(exam);
            state->onTapOption(1, 0);
            state->onTapSection(2);
            state->onTapOption(2, 0);
            // Returning to the first section makes the resume land there, so section 3 is not
            // opened again before the submission. Its answer must come from the record and not
            // from a visit.
            state->onTapSection(0);
            paused = pausedRecord(*state);
            ASSERT_FALSE(paused.isEmpty());
        }
        serveResumeOf(paused);
        auto resumed = open(exam);
        delays->advance(550);
        test_screen::ReviewDialogStage stage(*resumed);
        stage.pressSubmit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("/api/user-test/save").isEmpty(); }, 20000));
        const QJsonArray rows = service.requestsTo("/api/user-test/save").last().json().value("allAnswerData").toArray();
        QStringList answered;
        for (const QJsonValue &r : rows) answered << r.toObject().value("q_id").toString();
        // The unanswered questions are absent from this list, and q-4 shows that a section beyond
        // the resume position was sent.
        EXPECT_EQ(answered, (QStringList{"q-1", "q-4"}));
        // The sending must end while the resumed state and the stage still exist, as both go at
        // the end of the round.
        stage.waitSent();
        service.on("POST", "/api/user-test/resume-test",
                   Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404));
        // A request still on its way would be counted among the next layout's, whose records are
        // cleared at the top of the loop.
        ASSERT_TRUE(test_env::networkAtRest());
    }
}

// Three sign-ins follow one another on the same device: u-1 leaves an attempt, u-2 opens the same
// test and finds it empty, and u-1 comes back to the answer. The copy thus has to survive signing
// out and yet stay tied to its student.
TEST_F(AttemptRoads, AnAttemptKeptAtAKillOutlivesASignOutAndIsShownOnlyToItsStudent)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    {
        auto state = startedExam();
        state->onTapOption(4, 0);
        // Writes the copy explicitly, standing in for what a killed program would have left
        // behind.
        state->keepAttempt();
        // Killed: nothing paused, nothing submitted.
    }
    // Each step is waited for, so the sign-out has finished before the new user is stored and
    // cannot wipe it.
    const auto signOutAndInAs = [](const QString &userId) {
        test_env::wait(UserDataHelper::getInstance().logOutUser());
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    };
    signOutAndInAs("u-2");
    {
        auto state = startedExam();
        EXPECT_FALSE(q(*state, 0, 0).isAnswered) << "another student never sees it";
        state->togglePause();
    }
    signOutAndInAs("u-1");
    auto state = startedExam();
    EXPECT_TRUE(q(*state, 0, 0).isAnswered);
    EXPECT_EQ(q(*state, 0, 0).answeredIndex, "4");
}

TEST_F(AttemptRoads, HostileAnswersOfTheServiceAreClearErrorsOrSoundValues)
{
    struct Case {
        const char *name;
        QJsonObject test;
    };
    // Makes a valid test and overwrites fields of its first section only, so each case is wrong in
    // one respect. Qt's JSON values are copies, which is why the changed section is put back into
    // the array and the array back into the test.
    const auto withSection = [](const QJsonObject &changes, int state = 200) {
        QJsonObject test = test_screen::testJson(attempt_roads_test::twoThenFour(true), state);
        QJsonArray data = test.value("data").toArray();
        QJsonObject first = data.at(0).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it) first.insert(it.key(), it.value());
        data.replace(0, first);
        test.insert("data", data);
        return test;
    };
    // Each case is refused for a different reason. The large time, 99999999999, is already beyond
    // the largest 32-bit integer, 2147483647, before any conversion. The last case has sound
    // questions but a status of 500, and the status has to win.
    const QList<Case> cases = {
        {"no test time", withSection({{"series_time", 0}})},
        {"a negative test time", withSection({{"series_time", -5}})},
        {"a time that would overflow the clock", withSection({{"series_time", 99999999999LL}})},
        {"questions that are not a list", withSection({{"all_questions", "q-1,q-2"}})},
        {"a refusal that carries questions", withSection({}, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRecords();
        service.on("GET", QStringLiteral("/api/series/questionsmob/") + testId, Reply::json(c.test));
        for (const bool exam : {false, true}) {
            auto state = open(exam);
            EXPECT_TRUE(state->hasError());
            EXPECT_FALSE(state->isQuestionAvailable());
            EXPECT_FALSE(state->isTickRunning());
            // A clock of zero or below must not count as time that has just run out, which would
            // open the submission. Five seconds give a ticking clock the chance to show itself.
            elapse(*state, 5000);
            EXPECT_FALSE(state->isSubmitDialogOpen()) << "nothing is submitted";
        }
    }

    // A question id the test repeats, and negative times in a saved record.
    QList<test_screen::SectionSpec> twins = {{"s-1", "A", true, 60, 30, {{"q-1", ""}, {"q-1", ""}, {"q-2", ""}}}};
    serveTest(twins);
    // Two rows carry the id q-1, one in each list, for two questions with that id. The answered
    // row goes to the first twin and the visited one, with 3 seconds, to the second. The times -40
    // and -7 are taken as 0.
    serveResumeOf(record("1000", {row("s-1", "q-1", "2", -40, "is_answered")},
                         {row("s-1", "q-1", "0", 3, "is_visited"), row("s-1", "q-2", "0", -7, "is_visited")}));
    auto state = startedExam();
    EXPECT_TRUE(q(*state, 0, 0).isAnswered);
    EXPECT_EQ(q(*state, 0, 0).answeredIndex, "2");
    EXPECT_FALSE(q(*state, 0, 1).isAnswered) << "the twin keeps its own state";
    EXPECT_EQ(q(*state, 0, 1).questionTime, 3);
    EXPECT_EQ(q(*state, 0, 0).questionTime, 0);
    EXPECT_EQ(q(*state, 0, 2).questionTime, 0);
}

TEST_F(AttemptRoads, AResumedRecordNeverGivesMoreTimeThanTheTestsClock)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    // One valid answered row serves both sources, so just the clock in the record is out of range.
    const QJsonObject answered = attempt_roads_test::AttemptRoads::row("s-1", "q-1", "2", 5, "is_answered");
    for (const bool onDevice : {false, true}) {
        for (const bool exam : {false, true}) {
            SCOPED_TRACE(std::string(onDevice ? "the device's copy" : "the service's record") + (exam ? ", exam" : ", classic"));
            QString key;
            if (onDevice) {
                // Opens a state merely to learn its key; the temporary is destroyed at the end of
                // this statement, before the journal is written.
                key = open(exam)->resumeMemoKey();
                // A journal line written by hand that holds a whole attempt: the clock as text,
                // section names, which sections were attempted, and rows that give section and
                // question by position beside the usual record row.
                const QJsonObject line{{"whole", true}, {"token", "tok-1"}, {"time", "99999999"},
                                       {"names", QJsonArray{"Reasoning", "Quant"}}, {"attempted", QJsonArray{true, false}},
                                       {"rows", QJsonArray{QJsonObject{{"s", 0}, {"q", 0}, {"a", true}, {"r", answered}}}}};
                ASSERT_TRUE(TestAttemptJournal::start(TestAttemptSnapshot::journalPath(key),
                                                      QJsonDocument(line).toJson(QJsonDocument::Compact), nullptr));
            } else {
                serveResumeOf(record("99999999", {answered}, {}));
            }
            auto state = open(exam);
            EXPECT_TRUE(q(*state, 0, 0).isAnswered);
            EXPECT_GT(state->totalTime(), 0);
            // The limit applies to either source: 99999999 seconds come down to at most the 3600
            // of the test, while the answer in the same record is kept.
            EXPECT_LE(state->totalTime(), 3600) << "an hour's test";
            TestAttemptSnapshot::clear(state->resumeMemoKey());
            // Undoes the served record, so the rounds that test the device's copy have no
            // competing one.
            service.on("POST", "/api/user-test/resume-test",
                       Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404));
        }
    }
}

// Once the request is out, an answer changed on the screen would be missing from the saved pause.
// The attempt therefore stays paused until the reply comes, whichever way the pause began.
TEST_F(AttemptRoads, WhileAPauseIsBeingSavedNoKeyTakesTheAttemptUpAgain)
{
    serveTest(attempt_roads_test::twoThenFour(true));
    for (const bool exam : {false, true})
    for (const bool background : {false, true}) {
        SCOPED_TRACE(std::string(exam ? "exam-screen layout" : "classic layout")
                     + (background ? ", going to the background" : ", the pause dialog"));
        service.clearRecords();
        // Holds the replies back until open() is called, which stretches the moment between
        // sending and saving for as long as the key presses need.
        fake_api::HeldReplies slow;
        const Reply saved = Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}});
        service.on("POST", "/api/user-test/save-pause-test", slow(saved, saved));
        auto state = open(exam);
        state->onTapOption(2, 0);
        QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
        if (background) {
            state->didChangeAppLifecycleState(AppLifecycle::State::paused);
        } else {
            state->togglePause();
            state->pauseDialogYes();
        }
        // From here the service has the request but has not answered it, so each key below falls
        // in the middle of the save.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
        // The pause is on its way; the student presses on: Enter on the
        // pause button, or Escape and No, then an option's key.
        state->togglePause();
        // Key 3 would choose another option if the toggle before it had ended the pause.
        state->onKeyPressed(Qt::Key_3, Qt::NoModifier, "3");
        EXPECT_TRUE(state->paused());
        state->onKeyPressed(Qt::Key_Escape, Qt::NoModifier, {});
        // Answering No ordinarily takes the attempt up again, so this is the second road that must
        // stay shut; key 4 then tries to change the answer.
        state->pauseDialogNo();
        state->onKeyPressed(Qt::Key_4, Qt::NoModifier, "4");
        EXPECT_TRUE(state->paused());
        EXPECT_EQ(q(*state, 0, 0).answeredIndex, "2") << "nothing changes that the saved pause does not hold";
        // Lets the held reply go, after which the screen must still ask to close: the ignored keys
        // have not called off the pause.
        slow.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 20000));
        const QJsonArray rows = service.requestsTo("/api/user-test/save-pause-test").last().json()
                                    .value("test_data").toObject().value("allAnswerData").toArray();
        ASSERT_EQ(rows.size(), 1);
        // The request holds the same answer the screen still shows, option 2, so nothing was lost
        // between the two.
        EXPECT_EQ(rows.at(0).toObject().value("q_ans").toString(), "2");
    }
}

// The size makes slow matching of rows to questions felt, and the reverse order rules out matching
// by position. The tap comes before any tick, so the first write has to carry the resumed answers
// too.
TEST_F(AttemptRoads, AHugeResumedAttemptIsKeptWholeByAnAnswerTappedBeforeTheClockFirstMoves)
{
    // 20,000 questions, a question id the paper repeats, and the service's
    // rows in the reverse order of the paper.
    QList<test_screen::SectionSpec> sections;
    for (int s = 1; s <= 2; ++s) {
        test_screen::SectionSpec section{QStringLiteral("s-%1").arg(s), QStringLiteral("Part %1").arg(s), true, 60, 30, {}};
        for (int n = 0; n < 10000; ++n) section.questions.append({QStringLiteral("q-%1-%2").arg(s).arg(n), ""});
        sections.append(section);
    }
    // Question index 4 takes the id of index 3, making the twins. It must happen before the test
    // is served and the rows are built, as both read their ids from here.
    sections[0].questions[4].id = sections[0].questions[3].id;
    serveTest(sections);
    QJsonArray answered, notAnswered;
    for (int s = 1; s >= 0; --s)
        for (int n = 9999; n >= 0; --n) {
            const QString section = sections.at(s).id, question = sections.at(s).questions.at(n).id;
            // Every third question is left unanswered and the others get options 1 to 4 in turn.
            // Index 5 leaves 2 when divided by 3 and has no answer; index 7 leaves 1 and gets 7 %
            // 4 + 1 = 4.
            if (n % 3 == 2) notAnswered.append(row(section, question, "0", 1, "is_not_answered"));
            else answered.append(row(section, question, QString::number(n % 4 + 1), 1, "is_answered"));
        }
    serveResumeOf(record("2000", answered, notAnswered));
    for (const bool exam : {true, false}) {
        SCOPED_TRACE(exam ? "exam layout" : "classic layout");
        auto state = open(exam);
        ASSERT_TRUE(state->isQuestionAvailable());
        // Used before and after the simulated kill. Question 0 of section 0 is left out because
        // its answer changes from 1 to 3 in between. A failed ASSERT returns from this lambda
        // alone, so one mismatch does not print thousands more.
        const auto expectResumed = [&](StartTestScreenTestRankingState &st) {
            for (int s = 0; s < 2; ++s)
                for (int n = 0; n < 10000; ++n) {
                    const AllQuestionMongo &question = q(st, s, n);
                    if (s == 0 && n == 0) continue;
                    if (n % 3 == 2) {
                        ASSERT_FALSE(question.isAnswered) << s << "/" << n;
                        continue;
                    }
                    ASSERT_TRUE(question.isAnswered) << s << "/" << n;
                    // The rows come in the reverse order: the twin first in
                    // the paper takes the first of its rows, the second twin's.
                    const int answer = s == 0 && (n == 3 || n == 4) ? (n == 3 ? 4 : 3) % 4 + 1 : n % 4 + 1;
                    // For the twins the expected answers are swapped: index 3 takes the row built
                    // for index 4, 4 % 4 + 1 = 1, and index 4 the one built for index 3, 3 % 4 + 1
                    // = 4. Both indexes are among the answered ones, so neither is skipped above.
                    ASSERT_EQ(question.answeredIndex, QString::number(answer)) << s << "/" << n;
                }
        };
        expectResumed(*state);
        // Chosen at once, before the clock's first tick: the device then
        // holds the whole attempt, not only this answer.
        state->onTapOption(3, 0);
        const std::optional<TestAttemptSnapshot::Kept> kept = TestAttemptSnapshot::readKept(state->resumeMemoKey());
        ASSERT_TRUE(kept.has_value());
        // Two sections of 10000 rows each. A copy holding just the new tap would have a single row
        // here.
        EXPECT_EQ(kept->record.allAnswerData.size() + kept->record.allNotAnswerData.size(), 20000);
        // The first state is gone before the next one opens, so the answers cannot pass from one
        // to the other in memory.
        state.reset();
        // Killed there: the next start takes the device's copy.
        auto next = open(exam);
        expectResumed(*next);
        // The tap is laid over the resumed answers: this question was 1 in the service's record
        // and is 3 in the device's copy.
        EXPECT_EQ(q(*next, 0, 0).answeredIndex, "3");
        // The copy and the memo both go, so the classic round resumes from the service's record as
        // the exam round did.
        TestAttemptSnapshot::clear(next->resumeMemoKey());
        TestResumeMemo::clear(next->resumeMemoKey());
    }
}
