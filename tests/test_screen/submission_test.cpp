// The submission of a finished attempt against the loopback service: the body
// as the service reads it, success only on 201, and an attempt that survives
// a failed send, a lost reply and a restart without ever being recorded twice.
#include "support/asked_so_far.h"
#include "support/held_replies.h"
#include "support/test_paths.h"
#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "test_screen/review_dialog_stage.h"
#include "test_screen/test_screen_fixture.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "view_model/review_test_dialog_state.h"
#include "view_model/test_attempt_submission.h"

#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <limits>
#include <mutex>
#include <utility>

namespace submission_test {

// The same constants register the handlers and pick out the recorded requests, so a path changed
// here changes both what the service answers and what saves() and deletes() count.
const QString savePath = QStringLiteral("/api/user-test/save");
const QString deletePath = QStringLiteral("/api/user-test/save-pause-test-delete");
// Ends in the user and the test, the same u-1 and t-1 that the save body carries as user_id and
// seriesId.
const QString countPath = QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/t-1");
// The preference entry that holds the attempt on the device. It names user, test and package, so
// it can still be read for u-1 while another student is signed in.
const QString keptKey = QStringLiteral("testSubmit:u-1:t-1:pkg-1");

// Scripts a service whose attempt count follows what it took in, not what it replied. A test sets
// saveReply and takesInEvenWhenFailing, submits, and then compares three views of the outcome: the
// requests that arrived, the recorded counter, and the entry under keptKey. Tests that need to
// hold a request or fail a deletion replace a single handler and leave the others in place.
class Submission : public test_screen::ScreenStateTest {
protected:
    // What the service has recorded: the count it answers, raised by every
    // save that it takes in, whatever reply then reaches the program.
    int recorded = 0;
    // Read by the save handler at each request, so assigning it between two submits is enough to
    // change the next answer. It has no effect once a test registers a save handler of its own.
    fake_api::Reply saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);

    // The base fixture comes first, since the handlers are registered on its service. Clearing the
    // kept entry makes each test begin with no attempt on offer.
    void SetUp() override
    {
        ScreenStateTest::SetUp();
        SharedPreferenceManager().setString(keptKey, std::nullopt);
        // The counter is read when the request comes in, so a save whose reply was lost already
        // shows in the next count: 0 before the send, 1 after it.
        service.on("GET", countPath, [this](const fake_api::RecordedRequest &) {
            return fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", recorded}});
        });
        service.on("POST", savePath, [this](const fake_api::RecordedRequest &) {
            // The order of the two conditions matters: on a 201 the flag is not looked at and
            // keeps its value. On a failing reply the first arrival reads true and sets it to
            // false, so with a dropped connection recorded goes from 0 to 1, and a second arrival
            // of the request leaves it at 1.
            if (saveReply.statusCode == 201 || std::exchange(takesInEvenWhenFailing, false)) ++recorded;
            return saveReply;
        });
        service.on("POST", deletePath, fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "deleted"}}));
    }

    void TearDown() override
    {
        // Done before the base tears down, so that an attempt left by this test is not offered in
        // the next one.
        SharedPreferenceManager().setString(keptKey, std::nullopt);
        ScreenStateTest::TearDown();
    }

    // The next failing save is taken in all the same (its reply is what is
    // lost). Only that first arrival counts: a repeat of the same request by
    // the HTTP layer itself is that layer's own concern, tested there.
    bool takesInEvenWhenFailing = false;

    // Submits through the real review dialog by keys: "back_to_list" when
    // the service recorded the attempt, "" when the student is back on it.
    static QString submit(StartTestScreenTestRankingState &state)
    {
        // The window lives for this one call, while the state belongs to the caller and can be
        // submitted again. A failed submit has already left the dialog with Escape by the time
        // this returns.
        test_screen::ReviewDialogStage stage(state);
        return stage.submit();
    }

    // Counts arrivals since the last clearRecords(), whether or not the service took them in;
    // recorded is the number taken in. The two differ after a failed send.
    int saves() const { return int(service.requestsTo(savePath).size()); }
    int deletes() const { return int(service.requestsTo(deletePath).size()); }
    // An attempt on the device that the service may not hold yet.
    static bool kept()
    {
        // False in two different cases: nothing is stored, or the entry is still there but marked
        // as submitted. A test that must tell them apart asks pending() itself.
        const auto stored = TestAttemptSubmission::pending(keptKey);
        return stored && !stored->submitted;
    }
    // Recorded, and the service confirmed its paused record gone.
    static bool settled()
    {
        // Needs the entry to be present, so a cleared preference counts as not settled. The flags
        // turn in two steps, submitted first and settled after the deletion is confirmed, which is
        // why the callers wait for this instead of checking it at once.
        const auto stored = TestAttemptSubmission::pending(keptKey);
        return stored && stored->submitted && stored->settled;
    }
};

// The attempt of the fixture's mixed test: section 1 entered, section 2 not.
void answer(StartTestScreenTestRankingState &state)
{
    // Answered and marked together give the code is_marked_and_answered, and isSaved puts the
    // question into allsaveData as well as allAnswerData.
    auto &q1 = *state.model()->dataList.at(0)->questionList.at(0);
    q1.isAnswered = true; q1.isMarked = true; q1.isVisited = true; q1.isSaved = true;
    q1.answeredIndex = "2"; q1.questionTime = 12;
    auto &q2 = *state.model()->dataList.at(0)->questionList.at(1);
    // A typed answer: keyboardText "3.5" is what goes out as q_ans, not the answeredIndex "0".
    // isSaved is not set here, so this question is absent from allsaveData.
    q2.isAnswered = true; q2.isVisited = true; q2.keyboardText = "3.5"; q2.answeredIndex = "0"; q2.questionTime = 20;
    auto &q3 = *state.model()->dataList.at(0)->questionList.at(2);
    // Saved without an answer, so it appears twice in the body: in allNotAnswerData with no q_ans,
    // and in allsaveData with q_ans "0".
    q3.isAnswered = false; q3.isMarked = false; q3.isVisited = true; q3.isSaved = true; q3.questionTime = 5;
    // Time spent in a section never entered still counts.
    state.model()->dataList.at(1)->questionList.at(1)->questionTime = 7;
}

} // namespace submission_test

using submission_test::Submission;

// Pins the whole body byte for byte, so a renamed key, a number turned into text or a changed
// member order fails here.
TEST_F(Submission, TheBodyHasTheKeysInOrderWithTheirKinds)
{
    serveTest(test_screen::mixedTest());
    auto state = started();
    submission_test::answer(*state);
    ASSERT_EQ(submit(*state), "back_to_list");
    // Has to stop the test when it fails, because the next line takes the first request by index.
    ASSERT_EQ(saves(), 1);
    // Compared as text, so that the order of members counts.
    const QByteArray sent = service.requestsTo(submission_test::savePath).at(0).body;
    // The times come from answer(): 12 + 20 + 5 + 7 = 44 for time_spent, and 3600 - 44 = 3556 for
    // totalTime, which goes as text while the other two are numbers. The 7 seconds belong to the
    // section never entered, which adds its name and its time but no rows. totalQuestions is 2,
    // the number of answered rows, not of questions.
    const QByteArray wanted =
        R"({"customer_id":781,"user_id":"u-1","seriesId":"t-1","totalQuestions":2,"totalTime":"3556",)"
        R"("test_type":"mock-test","packageId":"pkg-1","test_total_time":3600,"time_spent":44,)"
        R"("allSections":["Reasoning","Quant"],)"
        R"("allAnswerData":[{"q_id":"q-1","q_time":12,"sec_id":"s-1","q_ans":"2","topic_id":"topic-q-1",)"
        R"("question_selection":"is_marked_and_answered","answer_type":null},)"
        R"({"q_id":"q-2","q_time":20,"sec_id":"s-1","q_ans":"3.5","topic_id":"topic-q-2",)"
        R"("question_selection":"is_answered","answer_type":"numerical"}],)"
        R"("allNotAnswerData":[{"q_id":"q-3","q_time":5,"sec_id":"s-1","topic_id":"topic-q-3",)"
        R"("question_selection":"is_visited","answer_type":"multi_select"}],)"
        R"("allsaveData":[{"q_id":"q-1","q_time":12,"sec_id":"s-1","q_ans":"2","topic_id":"topic-q-1",)"
        R"("question_selection":"is_marked_and_answered","answer_type":null},)"
        R"({"q_id":"q-3","q_time":5,"sec_id":"s-1","q_ans":"0","topic_id":"topic-q-3",)"
        R"("question_selection":"is_visited","answer_type":"multi_select"}]})";
    EXPECT_EQ(sent, wanted);
    // The paused record goes only after the service took the attempt in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletes() == 1; }, 5000));
    // The deletion spells its ids series_id and package_id, where the save body has seriesId and
    // packageId.
    EXPECT_EQ(service.requestsTo(submission_test::deletePath).at(0).body,
              R"({"user_id":"u-1","series_id":"t-1","package_id":"pkg-1"})");
    EXPECT_EQ(lastToast(), "Test submitted successfully");
    // The entry is marked as submitted by now, so the attempt no longer counts as waiting for the
    // service.
    EXPECT_FALSE(kept());
}

// Calls body() directly, without a dialog or a request, because only the choice of keys is at
// stake.
TEST_F(Submission, OptionalKeysAndTheZoneFollowTheIdsGiven)
{
    // One zone for each scope. The ids live-2 and p-9 used below get none on purpose, to show when
    // a missing zone falls back to the course and when it does not.
    UserDataHelper &user = UserDataHelper::getInstance();
    user.saveZone("course-1", ZoneScope::course, "zone-course");
    user.saveZone("b-7", ZoneScope::studyPlan, "zone-batch");
    user.saveZone("live-1", ZoneScope::liveTest, "zone-live");
    // An empty optional is an id that is absent, while "" is one that is present but empty. Both
    // must leave the key out, which the row with empty batch and course checks.
    struct Case {
        const char *name;
        std::optional<QString> batch, course, package, scope;
        QString testId, testType;
        // Only the keys that may be left out, in the order sent, with values.
        QStringList keys;
    };
    // The zone depends on the test type as well as on the ids. With course-1 and p-9 a sectional
    // test sends zone-course, while a test-series sends no zone_id, since the package has none of
    // its own. A live test looks under its test id: live-1 finds zone-live, and live-2 finds
    // nothing and does not take the zone of course-1. Batch "0" counts as no batch.
    const QList<Case> cases = {
        {"batch 0 sends no batch and falls to the course zone", "0", "course-1", {}, {}, "t", "daily-mock",
         {"courseId=course-1", "zone_id=zone-course"}},
        {"daily mock batch", "b-7", {}, {}, {}, "t", "daily-mock", {"dailyMockId=b-7", "zone_id=zone-batch"}},
        {"other type, same batch", "b-7", {}, {}, {}, "t", "test-series", {"practice_batch_id=b-7", "zone_id=zone-batch"}},
        {"empty batch and course are not sent", "", "", "", "", "t", "mock", {}},
        {"sectional scope", {}, {}, {}, "sc", "t", "sectional-test", {"sectionId=sc"}},
        {"chapter scope", {}, {}, {}, "sc", "t", "chapter-test", {"chapterId=sc"}},
        {"editorial scope", {}, {}, {}, "sc", "t", "editorial-test", {"editorialId=sc"}},
        {"scope of another type is not sent", {}, {}, {}, "sc", "t", "mock", {}},
        {"live test without its zone ignores the course zone", {}, "course-1", {}, {}, "live-2", "live-test",
         {"courseId=course-1"}},
        {"live test zone", {}, {}, {}, {}, "live-1", "live-test", {"zone_id=zone-live"}},
        {"package test-series without a package zone", {}, "course-1", "p-9", {}, "t", "test-series",
         {"courseId=course-1", "packageId=p-9"}},
        {"package of a sectional test uses the course zone", {}, "course-1", "p-9", {}, "t", "sectional-test",
         {"courseId=course-1", "packageId=p-9", "zone_id=zone-course"}},
    };
    // Works as a filter, and its own order does not matter: the order compared is that of the
    // body's keys. A new optional key has to be added here, or the cases will not notice it.
    const QStringList optional = {"dailyMockId", "practice_batch_id", "courseId", "sectionId", "chapterId",
                                  "editorialId", "packageId", "zone_id"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSubmitRequest request;
        request.batchId = c.batch;
        request.courseId = c.course;
        request.packageId = c.package;
        request.scopeId = c.scope;
        request.testId = c.testId;
        request.testType = c.testType;
        // The request has no sections, so the keys that are always sent carry empty values and the
        // filter below drops them.
        const OrderedJsonObject body = TestAttemptSubmission::body(request, "u-1");
        QStringList got;
        for (const QString &key : body.keys())
            if (optional.contains(key)) got << key + "=" + body.value(key).toString();
        // Comparing lists checks presence, value and order at once, for example "dailyMockId=b-7"
        // followed by "zone_id=zone-batch".
        EXPECT_EQ(got, c.keys);
    }
}

TEST_F(Submission, OnlyA201CountsAndAFailedSendKeepsTheAttempt)
{
    using Reply = fake_api::Reply;
    struct Case {
        const char *name;
        Reply reply;
        QString toast;
    };
    // The first row is an ordinary successful HTTP reply whose state is 200, so success cannot be
    // read from the absence of an error. A dropped connection has a toast of its own, since no
    // answer came back at all.
    const QList<Case> cases = {
        {"state 200 is not a submission", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}),
         "Something went wrong try again later"},
        {"server error", Reply::status(500, QJsonObject{{"state", 500}, {"msg", "down"}}),
         "Something went wrong try again later"},
        {"malformed reply", Reply::malformedJson(), "Something went wrong try again later"},
        {"dropped connection", Reply::closeConnection(), "Check internet connection"},
    };
    serveTest(test_screen::mixedTest());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the request counts would include those of the case before.
        service.clearRecords();
        // The case before ended with a kept attempt; left in place, it would be pending when the
        // next state starts.
        SharedPreferenceManager().setString(submission_test::keptKey, std::nullopt);
        saveReply = c.reply;
        auto state = started();
        submission_test::answer(*state);
        // The counter sits in a singleton that outlives the cases, so only the difference means
        // anything.
        const int countBefore = TestSeriesViewModel::getInstance().submitCount;
        EXPECT_EQ(submit(*state), "");
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_FALSE(state->isSubmitDialogOpen()) << "back on the test, free to submit again";
        EXPECT_TRUE(state->model()->dataList.at(0)->questionList.at(0)->isAnswered);
        EXPECT_TRUE(kept());
        EXPECT_EQ(deletes(), 0) << "the paused record stays until the service has the attempt";
        // A failed submit raises the counter by one as well, so it counts submits that ended, not
        // attempts recorded.
        EXPECT_EQ(TestSeriesViewModel::getInstance().submitCount, countBefore + 1);
    }
}

// Both passes look alike to the program, a connection dropped without a reply. What tells them
// apart is the service's count: it has risen to 1 when the save was taken in, and is still 0 when
// it was not.
TEST_F(Submission, ALostReplyIsNotSentTwiceAndLaterChangesAreNeverDroppedSilently)
{
    serveTest(test_screen::mixedTest());
    for (const bool takenIn : {true, false}) {
        SCOPED_TRACE(takenIn ? "the service took it in" : "it never arrived");
        service.clearRecords();
        recorded = 0;
        SharedPreferenceManager().setString(submission_test::keptKey, std::nullopt);
        takesInEvenWhenFailing = takenIn;
        saveReply = fake_api::Reply::closeConnection();
        auto state = started();
        submission_test::answer(*state);
        EXPECT_EQ(submit(*state), "");
        // Taken as a number instead of assuming 1, because the HTTP layer may itself repeat a
        // request whose connection dropped.
        const int firstSaves = saves();
        // Back on the test, the student changes an answer before trying again.
        state->onTapOption(4, 0);
        // From here on a save would succeed, so an unneeded resend in the first pass would show up
        // in saves() and in recorded.
        saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
        takesInEvenWhenFailing = false;
        EXPECT_EQ(submit(*state), "back_to_list");
        // When the attempt is already held, the second submit ends well without any new save.
        // Otherwise exactly one more goes out.
        EXPECT_EQ(saves(), takenIn ? firstSaves : firstSaves + 1);
        EXPECT_EQ(recorded, 1) << "recorded exactly once";
        if (takenIn) {
            // The service holds the answers as first sent; the student is told so.
            EXPECT_EQ(lastToast(), TestAttemptSubmission::earlierVersionRecorded());
        } else {
            EXPECT_EQ(lastToast(), "Test submitted successfully");
            // The last save is read, since the first one still carries the old answer "2". Row 0
            // is the question changed by the tap.
            const QJsonArray rows = service.requestsTo(submission_test::savePath).last().json().value("allAnswerData").toArray();
            EXPECT_EQ(rows.at(0).toObject().value("q_ans").toString(), "4") << "the later answer is the one sent";
        }
        // Asked with the request of the state still on screen, so this student could not be
        // offered the attempt again.
        EXPECT_FALSE(TestAttemptSubmission::hasPending(state->submitRequest(false)));
        // In both passes the deletion follows from knowing that the attempt is recorded, whether a
        // 201 said so or the count did.
        ASSERT_TRUE(QTest::qWaitFor([&] { return deletes() == 1; }, 5000));
        EXPECT_FALSE(kept());
        // The deletion reaching the service is earlier than its confirmation being stored on the
        // device, hence a second wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return settled(); }, 5000));
    }
}

TEST_F(Submission, OneAttemptIsRecordedOnceAcrossARestartAndWhicheverButtonSendsIt)
{
    serveTest(test_screen::mixedTest());
    {
        SCOPED_TRACE("recorded, reply lost, restarted, the offer declined, submitted from the review");
        takesInEvenWhenFailing = true;
        saveReply = fake_api::Reply::closeConnection();
        {
            // Leaving this scope destroys the state, which stands for closing the program. The
            // entry under keptKey stays behind for the next start.
            auto state = started();
            submission_test::answer(*state);
            EXPECT_EQ(submit(*state), "");
            // The program is closed.
        }
        // The rest makes sense only if the service holds the attempt although the submit reported
        // failure.
        ASSERT_EQ(recorded, 1);
        saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
        auto next = started();
        delays->advance(600);
        ASSERT_TRUE(next->hasPendingSubmission());
        // Declining removes the offer, not the knowledge of the earlier send: the submit that
        // follows must still find that the attempt is recorded.
        next->dismissPendingSubmission();
        EXPECT_EQ(submit(*next), "back_to_list");
        EXPECT_EQ(saves(), 1) << "the resumed attempt is the one already recorded";
        EXPECT_EQ(recorded, 1);
    }
    {
        SCOPED_TRACE("the offer accepted while the review dialog submits too");
        service.clearRecords();
        recorded = 0;
        SharedPreferenceManager().setString(submission_test::keptKey, std::nullopt);
        // A plain refusal, so this part begins with an attempt that is kept but not recorded.
        saveReply = fake_api::Reply::status(503);
        {
            auto state = started();
            submission_test::answer(*state);
            EXPECT_EQ(submit(*state), "");
        }
        // The handler must run apart from the test's thread, as it blocks in acquire() while the
        // test goes on. One semaphore reports that the save came in, the other lets it continue.
        QSemaphore arrived, release;
        service.on("POST", submission_test::savePath, [&](const fake_api::RecordedRequest &) {
            arrived.release();
            release.acquire();
            // Raised only after the hold, so as long as the first send is pending the count still
            // answers 0 and cannot give the attempt away as recorded.
            ++recorded;
            return fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
        });
        auto next = started();
        delays->advance(600);
        ASSERT_TRUE(next->hasPendingSubmission());
        // The spy is made before the send starts, so a close request that comes early is still
        // counted.
        QSignalSpy closed(next.get(), &StartTestScreenTestRankingState::closeRequested);
        next->submitPending();
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.available() > 0; }, 10000));
        next->openSubmitDialog(false);
        // The dialog's state is used without a window here: start() and submit() can be called
        // while the other send is held, with no key presses to wait for.
        ReviewTestDialogTestRankingState dialog;
        dialog.setTestState(next.get());
        dialog.start();
        dialog.submit();
        // Both would be let through if both were sent: a second send would
        // reach the service before a request sent after it comes back.
        ASSERT_TRUE(fake_api::askedSoFar(service, false)); // the first send is held
        // Two permits for the one save expected. If a second were sent, it would pass too and show
        // as three saves and two recorded, instead of leaving the test hanging.
        release.release(2);
        // Both routes must come to an end, the accepted offer by asking to close and the dialog by
        // no longer submitting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0 && !dialog.isSubmitting(); }, 10000));
        // The dialog reports the attempt as final although the save that recorded it was started
        // by the other route.
        EXPECT_TRUE(dialog.isFinalSubmit());
        EXPECT_EQ(saves(), 2) << "the failed send and one more";
        EXPECT_EQ(recorded, 1);
    }
}

TEST_F(Submission, ARecordedAttemptIsNeverResumedEvenWhenItsPausedRecordOutlivesIt)
{
    serveTest(test_screen::mixedTest());
    // The deletion is refused, so the service keeps a paused record of an attempt it has already
    // recorded.
    service.on("POST", submission_test::deletePath, fake_api::Reply::status(500));
    QJsonObject pausedData;
    {
        auto state = started();
        submission_test::answer(*state);
        EXPECT_EQ(submit(*state), "back_to_list");
        // Built from the answered lists while the state is still alive, to be served below as the
        // record that was not deleted.
        pausedData = pauseTestData(state->model()->dataList, 1200, {"Reasoning", "Quant"}).toJsonObject();
        // The refused deletion has to arrive before its handler is replaced, or it would be
        // answered with success and the second request would not come.
        ASSERT_TRUE(QTest::qWaitFor([&] { return deletes() == 1; }, 5000));
    }
    ASSERT_EQ(recorded, 1);
    // The service still has the paused record of the recorded attempt.
    serveResumeOf(pausedData);
    // Replacing a handler does not reset the records, so the deletion asked at the next start
    // brings the count to 2.
    service.on("POST", submission_test::deletePath, fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "deleted"}}));
    auto next = started();
    delays->advance(600);
    EXPECT_FALSE(next->hasPendingSubmission());
    EXPECT_FALSE(q(*next, 0, 0).isAnswered) << "a fresh attempt, not the recorded one";
    // One second below the full 3600 of the test, so the clock did not go on from the 1200 given
    // to the paused data.
    EXPECT_EQ(next->totalTime(), 3599);
    // The deletion is asked again and, once confirmed, the device forgets.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletes() == 2 && settled(); }, 5000));
    EXPECT_EQ(recorded, 1);
}

TEST_F(Submission, AFailedSendIsOfferedAgainOnTheNextStart)
{
    serveTest(test_screen::mixedTest());
    saveReply = fake_api::Reply::status(503);
    // Lives outside the block so that the body of the failed send can be compared after the state
    // is gone.
    QByteArray firstBody;
    {
        auto state = started();
        submission_test::answer(*state);
        EXPECT_EQ(submit(*state), "");
        firstBody = service.requestsTo(submission_test::savePath).at(0).body;
        // Back on the test, the student changes an answer, then quits.
        state->onTapOption(4, 0);
        // The changed answer reaches the device's copy some time after the tap. Destroying the
        // state before that could leave the old answer "2" to be resumed.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto copy = TestAttemptSnapshot::read(state->resumeMemoKey());
            return copy && !copy->allAnswerData.isEmpty() && copy->allAnswerData.at(0).qAns == "4";
        }, 5000));
    }
    EXPECT_TRUE(kept());
    saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
    auto next = started();
    EXPECT_TRUE(next->hasPendingSubmission());
    // The attempt on screen is the one that was not recorded, resumed with its
    // latest answers; that is what goes, not the body of the failed send.
    EXPECT_TRUE(next->model()->dataList.at(0)->questionList.at(0)->isAnswered);
    QSignalSpy closed(next.get(), &StartTestScreenTestRankingState::closeRequested);
    next->submitPending();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    const QJsonObject sent = service.requestsTo(submission_test::savePath).last().json();
    // The answer changed from "2" to "4" after the failed send, so equal bytes would mean that the
    // old body was sent again.
    EXPECT_NE(service.requestsTo(submission_test::savePath).last().body, firstBody);
    EXPECT_EQ(sent.value("allAnswerData").toArray().at(0).toObject().value("q_ans").toString(), "4");
    // Still two: the tap replaced the answer of a question already answered, and the second answer
    // was resumed too.
    EXPECT_EQ(sent.value("totalQuestions").toInt(), 2);
    EXPECT_EQ(recorded, 1);
    EXPECT_FALSE(kept());
    // Sent, it is not offered again.
    auto later = started();
    EXPECT_FALSE(later->hasPendingSubmission());
}

TEST_F(Submission, AnAttemptNotYetRecordedOutlivesASignOut)
{
    serveTest(test_screen::mixedTest());
    saveReply = fake_api::Reply::status(503);
    {
        auto state = started();
        submission_test::answer(*state);
        EXPECT_EQ(submit(*state), "");
    }
    ASSERT_TRUE(kept());
    // Signing out wipes the student's preferences, but not the attempt the
    // service never recorded; the same student signing back in is offered it.
    test_env::wait(UserDataHelper::getInstance().logOutUser());
    // Checked while nobody is signed in, since keptKey names the student and needs no current
    // user.
    EXPECT_TRUE(kept());
    // The same id as before is essential, as the kept entry is filed under it.
    UserDetailsData user;
    user.userId = QStringLiteral("u-1");
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
    auto next = started();
    ASSERT_TRUE(next->hasPendingSubmission());
    QSignalSpy closed(next.get(), &StartTestScreenTestRankingState::closeRequested);
    next->submitPending();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    EXPECT_EQ(recorded, 1);
    EXPECT_FALSE(kept());
}

TEST_F(Submission, ARecordArrivingAfterAnotherStudentSignedInTouchesOnlyItsOwnStudent)
{
    serveTest(test_screen::mixedTest());
    // The save is held until the first student has signed out and another
    // has signed in on the same machine.
    fake_api::HeldReplies slow;
    service.on("POST", submission_test::savePath,
               slow(fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201),
                    fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201)));
    auto state = started();
    submission_test::answer(*state);
    // The stage is driven step by step, because submit() would wait for the reply while the
    // sign-in has to happen before it.
    test_screen::ReviewDialogStage stage(*state);
    stage.pressSubmit();
    // The save has reached the service at this point, so it was sent while u-1 was still signed
    // in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 10000));
    // Signs the current student out before storing the next one, and waits for both steps, so the
    // new user is in place when it returns.
    const auto signIn = [](const QString &userId) {
        test_env::wait(UserDataHelper::getInstance().logOutUser());
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    };
    signIn("u-2");
    // Only now does the reply come back, with u-2 as the current user.
    slow.open();
    stage.waitSent();
    // Read under the key of u-1: the outcome must be filed with the student who sent the attempt,
    // not with the one signed in when the reply came.
    const auto first = TestAttemptSubmission::pending(submission_test::keptKey);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->submitted);
    // Back as herself, the first student is not offered the recorded attempt
    // again, and its paused record goes under her own name.
    signIn("u-1");
    auto next = started();
    EXPECT_FALSE(next->hasPendingSubmission());
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 10000));
    // Whatever followed her record was done for her only: the second
    // student's paused record of the same test was never hers to delete.
    ASSERT_FALSE(service.requestsTo(submission_test::deletePath).isEmpty());
    // How many deletions were asked is left open; what counts is whose record each one names. The
    // check above keeps this loop from passing on an empty list.
    for (const auto &request : service.requestsTo(submission_test::deletePath))
        EXPECT_EQ(request.json().value("user_id").toString(), "u-1") << request.body.toStdString();
    EXPECT_EQ(service.requestsTo(submission_test::savePath).size(), 1);
}

// Uses a real second process, because destroying a state in this one would still run destructors,
// which a killed program does not get to do.
TEST_F(Submission, AProgramKilledWhileSubmittingOffersTheSameAttemptOnTheNextStart)
{
    serveTest(test_screen::mixedTest());
    for (const bool takenIn : {false, true}) {
        SCOPED_TRACE(takenIn ? "the service took it in before the kill" : "the kill came first");
        service.clearRecords();
        recorded = 0;
        SharedPreferenceManager().setString(submission_test::keptKey, std::nullopt);
        // The save arrives and is held until the submitter is dead.
        QSemaphore arrived, killed;
        // The pass's flag is captured by value and the semaphores by reference. The counter is
        // raised after the kill, and the reply then goes to a process that no longer exists.
        service.on("POST", submission_test::savePath, [&, takenIn](const fake_api::RecordedRequest &) {
            arrived.release();
            killed.acquire();
            if (takenIn) ++recorded;
            return fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
        });
        QProcess submitter;
        // The submitter works on the same two sandbox files as this process, which is how its kept
        // attempt is found afterwards. The program's name is a macro joined to "/" as a string
        // literal, so the build has to define it as a quoted string.
        submitter.start(test_paths::binary("/" ZV_ATTEMPT_SUBMITTER),
                        {sandbox.file("preferences.json"), sandbox.file("secrets")});
        ASSERT_TRUE(submitter.waitForStarted(10000));
        // Polled with tryAcquire() instead of a blocking acquire(), so the event loop keeps
        // running during the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.tryAcquire(); }, 20000))
            << submitter.readAllStandardError().toStdString();
        // The save is still held here, so the submitter dies without learning its outcome. Waiting
        // for it to finish ensures that it writes nothing more to the files read below.
        submitter.kill();
        submitter.waitForFinished(10000);
        killed.release();
        // The first line the submitter prints is the body it sends, which the request is compared
        // with just below.
        const QByteArray printed = submitter.readAllStandardOutput().split('\n').value(0);
        ASSERT_FALSE(printed.isEmpty());
        ASSERT_EQ(service.requestsTo(submission_test::savePath).size(), 1);
        EXPECT_EQ(service.requestsTo(submission_test::savePath).at(0).body, printed);

        // The next start reads what the killed program left on the disk.
        PreferenceStore::setFilePath(sandbox.file("preferences.json"));
        // Drops the singleton, so that the next use builds a new one on the file the other process
        // has written.
        UserDataHelper::resetInstance();
        ASSERT_TRUE(kept());
        // The same bytes are on the disk although no reply ever came, so the attempt was stored
        // before the outcome was known.
        EXPECT_EQ(TestAttemptSubmission::pending(submission_test::keptKey)->body, printed);
        // The holding handler must go, or the next send would block waiting for a kill that does
        // not come again.
        service.on("POST", submission_test::savePath, [this](const fake_api::RecordedRequest &) {
            ++recorded;
            return fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
        });
        auto next = started();
        ASSERT_TRUE(next->hasPendingSubmission());
        QSignalSpy closed(next.get(), &StartTestScreenTestRankingState::closeRequested);
        next->submitPending();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
        EXPECT_EQ(recorded, 1) << "recorded exactly once";
        // Taken in before the kill, the count of 1 settles the matter and no second save goes out.
        // Otherwise the kept attempt is sent once more, which makes two.
        EXPECT_EQ(service.requestsTo(submission_test::savePath).size(), takenIn ? 1 : 2);
        // A resend must repeat the kept body byte for byte; in the pass without one, the last
        // request is simply the first.
        EXPECT_EQ(service.requestsTo(submission_test::savePath).last().body, printed);
        EXPECT_FALSE(kept());
    }
}

TEST_F(Submission, EachFlagCombinationGoesToItsListWithItsCode)
{
    struct Case {
        bool answered, marked, visited;
        const char *list;
        const char *code;
    };
    // The eight rows cover each combination of three flags. Answered alone decides the list,
    // marked decides the code before visited does, and visited matters only when the other two are
    // false.
    const QList<Case> cases = {
        {true, false, false, "allAnswerData", "is_answered"},
        {true, false, true, "allAnswerData", "is_answered"},
        {false, true, false, "allNotAnswerData", "is_marked"},
        {false, true, true, "allNotAnswerData", "is_marked"},
        {true, true, false, "allAnswerData", "is_marked_and_answered"},
        {true, true, true, "allAnswerData", "is_marked_and_answered"},
        {false, false, true, "allNotAnswerData", "is_visited"},
        {false, false, false, "allNotAnswerData", "is_not_answered"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.answered << c.marked << c.visited);
        auto section = std::make_shared<GetTestSeriesSectionListMongo>();
        section->sectionId = "s";
        // Without this the section would count as never entered and send no rows at all, as the
        // second half shows.
        section->isAttempted = true;
        auto q = std::make_shared<AllQuestionMongo>();
        q->id = "q";
        q->isAnswered = c.answered;
        q->isMarked = c.marked;
        q->isVisited = c.visited;
        section->questionList << q;
        TestSubmitRequest request;
        request.model.dataList = SectionList({section});
        const QJsonObject body = TestAttemptSubmission::body(request, "u-1").toJsonObject();
        const QJsonArray rows = body.value(c.list).toArray();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).toObject().value("question_selection").toString(), c.code);
        // Presence is checked, not the value: the answered rows carry q_ans even though no answer
        // text was set here.
        EXPECT_EQ(rows.at(0).toObject().contains("q_ans"), c.answered) << "not-answered rows carry no answer";
        EXPECT_EQ(body.value("totalQuestions").toInt(), c.answered ? 1 : 0);
    }
    // A section never entered sends no rows, but its name and its time.
    auto entered = std::make_shared<GetTestSeriesSectionListMongo>();
    entered->sectionName = "A";
    entered->seriesTime = 1;
    entered->isAttempted = true;
    // isAttempted is left unset, so the answered question inside must not become a row or raise
    // totalQuestions, while its 75 seconds must still count.
    auto skipped = std::make_shared<GetTestSeriesSectionListMongo>();
    skipped->sectionName = "A";
    auto slow = std::make_shared<AllQuestionMongo>();
    slow->isAnswered = true;
    slow->questionTime = 75;
    skipped->questionList << slow;
    TestSubmitRequest request;
    request.model.dataList = SectionList({entered, skipped});
    const QJsonObject body = TestAttemptSubmission::body(request, "u-1").toJsonObject();
    EXPECT_EQ(body.value("allSections").toArray(), (QJsonArray{"A", "A"})) << "duplicates kept";
    EXPECT_TRUE(body.value("allAnswerData").toArray().isEmpty());
    EXPECT_EQ(body.value("totalQuestions").toInt(), 0);
    // A seriesTime of 1 becomes 60 seconds, and the second section adds none. With 75 seconds
    // spent, the time left is 60 - 75 = -15, sent as it is and not cut off at zero.
    EXPECT_EQ(body.value("test_total_time").toInt(), 60);
    EXPECT_EQ(body.value("time_spent").toInt(), 75);
    EXPECT_EQ(body.value("totalTime").toString(), QStringLiteral("-15")) << "over time goes negative";
}

TEST_F(Submission, NothingIsSentWithoutAnAttemptCountToJudgeItBy)
{
    serveTest(test_screen::mixedTest());
    // Swaps the count handler between a usable answer and an error. The error still carries
    // attempted_count 0, so reading the body without looking at the status would be caught.
    const auto countReply = [this](bool readable) {
        service.on("GET", submission_test::countPath, [this, readable](const fake_api::RecordedRequest &) {
            return readable ? fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", recorded}})
                            : fake_api::Reply::status(500, QJsonObject{{"state", 500}, {"attempted_count", 0}});
        });
    };
    auto state = started();
    submission_test::answer(*state);
    // No count: the count is asked again, and the attempt does not go.
    countReply(false);
    EXPECT_EQ(submit(*state), "");
    EXPECT_EQ(saves(), 0);
    // An exact number, so a change in how often the count is asked before giving up shows here.
    EXPECT_EQ(service.requestsTo(submission_test::countPath).size(), 3);
    EXPECT_EQ(lastToast(), "Something went wrong try again later");
    // Sent with a count; recorded, but the reply is lost.
    countReply(true);
    takesInEvenWhenFailing = true;
    saveReply = fake_api::Reply::closeConnection();
    EXPECT_EQ(submit(*state), "");
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(recorded, 1);
    // The resend is never blind: without a count it waits, whatever the
    // service answered in its place.
    saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
    // The attempt was first sent when the count was 0. A null or a text turned into 0 would look
    // as if nothing had been recorded, and the attempt would go a second time; saves() would then
    // be 2. The replies differ so that each way of misreading is tried.
    const QList<std::pair<const char *, fake_api::Reply>> unusable = {
        {"server error", fake_api::Reply::status(500, QJsonObject{{"state", 500}, {"attempted_count", 0}})},
        {"malformed", fake_api::Reply::malformedJson()},
        {"no count", fake_api::Reply::json(QJsonObject{{"state", 200}})},
        {"a null count", fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", QJsonValue()}})},
        {"a count that is text", fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", "many"}})},
    };
    for (const auto &[name, reply] : unusable) {
        SCOPED_TRACE(name);
        service.on("GET", submission_test::countPath, reply);
        EXPECT_EQ(submit(*state), "");
        EXPECT_EQ(saves(), 1);
        EXPECT_EQ(recorded, 1);
        EXPECT_TRUE(kept());
        // The exact message is left open, as long as the student is not told of a success.
        EXPECT_NE(lastToast(), "Test submitted successfully");
    }
    // With a readable count the answer is 1 against the 0 from before the send, so the attempt is
    // known to be recorded and the submit succeeds without another save.
    countReply(true);
    EXPECT_EQ(submit(*state), "back_to_list");
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(recorded, 1);

    // A kept send without a baseline cannot be judged either: it stays kept.
    service.clearRecords();
    // The kept body is JSON text inside a JSON member, hence the escaped quotes. An attemptsBefore
    // of -1 gives the count nothing to be compared with.
    SharedPreferenceManager().setString(
        submission_test::keptKey,
        QStringLiteral(R"({"attemptsBefore":-1,"attemptToken":"earlier","body":"{\"seriesId\":\"t-1\"}"})"));
    auto next = started();
    ASSERT_TRUE(next->hasPendingSubmission());
    next->submitPending();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Something went wrong try again later"; }, 5000));
    EXPECT_EQ(saves(), 0);
    EXPECT_TRUE(kept());
}

TEST_F(Submission, AGiganticQuestionTimeInThePausedRecordNeverWrapsTheTimeSent)
{
    serveTest(test_screen::mixedTest());
    // The largest 64-bit value. Two of them wrapped around would make -2, and 3600 - (-2) would
    // then leave 3602 seconds of a 3600-second test.
    const QString gigantic = QString::number(std::numeric_limits<qint64>::max());
    const auto row = [&](const char *question, const char *answer) {
        return QJsonObject{{"q_id", question}, {"q_time", gigantic}, {"sec_id", "s-1"}, {"q_ans", answer},
                           {"question_selection", "is_answered"}};
    };
    // Two rows carry the huge time, so the sum is at stake and not just the reading of one value.
    serveResumeOf(QJsonObject{{"totalTime", "3000"},
                              {"totalQuestions", 2},
                              {"allSections", QJsonArray{"Reasoning", "Quant"}},
                              {"allAnswerData", QJsonArray{row("q-1", "2"), row("q-2", "3.5")}},
                              {"allNotAnswerData", QJsonArray{}}});
    auto state = started();
    ASSERT_TRUE(q(*state, 0, 0).isAnswered);
    // The clock of the question on screen goes on from there.
    elapse(*state, 1000);
    ASSERT_EQ(submit(*state), "back_to_list");
    const QJsonObject sent = service.requestsTo(submission_test::savePath).last().json();
    // toInteger() keeps all 64 bits, while toInt() would give its default for a value that does
    // not fit and hide the result.
    const qint64 total = sent.value("test_total_time").toInteger();
    // A wrapped sum would break both bounds at once: time spent below zero, and more time left
    // than the test has.
    EXPECT_GE(sent.value("time_spent").toInteger(), 0);
    EXPECT_LE(sent.value("totalTime").toString().toLongLong(), total);
    EXPECT_EQ(sent.value("allAnswerData").toArray().size(), 2);
}

TEST_F(Submission, ALateDeletionOfARecordedAttemptsPausedRecordNeverDeletesANewPause)
{
    serveTest(test_screen::mixedTest());
    // Refused at first, so the attempt is recorded but not settled and the next start has to ask
    // for the deletion again.
    service.on("POST", submission_test::deletePath, fake_api::Reply::status(500));
    {
        auto state = started();
        submission_test::answer(*state);
        EXPECT_EQ(submit(*state), "back_to_list");
        // The refused request has to be in before the handlers change, so that deleteArrived below
        // reports the repeated deletion.
        ASSERT_TRUE(QTest::qWaitFor([&] { return deletes() == 1; }, 5000));
    }
    // The service holds one paused record per test; a deletion takes away
    // whatever is there when it is carried out.
    std::mutex guard;
    QByteArray servicePause;
    QSemaphore deleteArrived, deleteGoes;
    // A failed assertion leaves the test at once; this still gives the waiting deletion its
    // permit. It is declared after the semaphores, so it runs before they are destroyed.
    const auto letTheDeletionGo = qScopeGuard([&] { deleteGoes.release(); });
    // The hold comes before the lock. Waiting with the lock taken would also block the pause
    // handler and the test's own reading, and the order under test could not show itself.
    service.on("POST", submission_test::deletePath, [&](const fake_api::RecordedRequest &) {
        deleteArrived.release();
        deleteGoes.acquire();
        std::lock_guard lock(guard);
        servicePause.clear();
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "deleted"}});
    });
    service.on("POST", "/api/user-test/save-pause-test", [&](const fake_api::RecordedRequest &request) {
        std::lock_guard lock(guard);
        servicePause = request.body;
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}});
    });
    // Hands out a copy made under the lock, so the caller can look at it while requests go on.
    const auto pauseOnService = [&] {
        std::lock_guard lock(guard);
        return servicePause;
    };
    // The next open asks again for the deletion; it is slow to land.
    auto next = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleteArrived.available() > 0; }, 5000));
    // Option 3 differs from the recorded answer "2", so the pause read at the end can be told from
    // the old attempt.
    next->onTapOption(3, 0);
    next->togglePause();
    next->pauseDialogYes();
    // A chance for the pause to go out ahead of the deletion, were it let.
    (void)QTest::qWaitFor([&] { return !pauseOnService().isEmpty(); }, 300);
    deleteGoes.release();
    // Two conditions, since the service has the pause slightly before the program has learned that
    // it was saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next->pauseSaving() && !pauseOnService().isEmpty(); }, 10000));
    // Either form shows that the deletion was confirmed: the entry marked as settled, or no entry
    // left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled() || !TestAttemptSubmission::pending(submission_test::keptKey); }, 5000));
    // The attempt lies under test_data inside the pause request, in the same row format as the
    // save body.
    const QJsonObject paused = QJsonDocument::fromJson(pauseOnService()).object().value("test_data").toObject();
    ASSERT_FALSE(paused.isEmpty()) << "the new pause outlives the late deletion";
    EXPECT_EQ(paused.value("allAnswerData").toArray().at(0).toObject().value("q_ans").toString(), "3");
}
