// Pausing, resuming and leaving a running test, bookmarks and their toasts,
// and the application going to the background, also while the review dialog
// submits: against the loopback service.
#include "test_screen/review_dialog_stage.h"
#include "test_screen/test_screen_fixture.h"

#include "utils/provider/app_lifecycle.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"
#include "view_model/test_submission.h"
#include "support/coro_wait.h"
#include "support/asked_so_far.h"
#include "support/finished_replies.h"
#include "support/held_replies.h"
#include "core/async/awaitable_value.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace pause_resume_test {

QCoro::Task<QString> heldSubmission(AwaitableValue<QString> landed) { co_return co_await landed; }

using test_screen::ScreenStateTest;

class PauseResume : public ScreenStateTest {
protected:
    // The last pause record the service was sent.
    QJsonObject lastPause() const
    {
        const auto requests = service.requestsTo(QStringLiteral("/api/user-test/save-pause-test"));
        return requests.isEmpty() ? QJsonObject() : requests.last().json();
    }
    // Each start below reads the service's record alone: the copy a run
    // keeps on the device (which a closed run here never paused away) is
    // gone, as after a pause.
    static void forgetDeviceCopy()
    {
        TestAttemptSnapshot::clear(TestResumeMemo::keyFor({}, QStringLiteral("pkg-1"), {}, testId, "mock-test", "u-1"));
    }
    static bool closes(StartTestScreenTestRankingState &state, QSignalSpy &closed)
    {
        Q_UNUSED(state);
        return QTest::qWaitFor([&] { return closed.count() > 0; }, 10000);
    }
};

} // namespace pause_resume_test

using pause_resume_test::PauseResume;

TEST_F(PauseResume, APauseSavesTheRecordAndTheMemoThenResumesThere)
{
    serveTest(test_screen::mixedTest());
    auto state = started(true, "Hindi");
    ASSERT_EQ(state->selectedLanguage(), "HI");
    // Answer the first question, type on the second, move to the second section.
    state->onTapOption(3, 0);
    elapse(*state, 4000);
    state->onTapSaveNext();
    state->onKeypadKey("4", 1);
    state->onKeypadKey("2", 1);
    state->onTapSaveNext();
    state->onTapSection(1);
    state->onPageShown(1);
    elapse(*state, 2000);
    const int remaining = state->totalTime();

    QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
    QSignalSpy asked(state.get(), &StartTestScreenTestRankingState::pauseDialogRequested);
    state->backPressed();
    ASSERT_EQ(asked.count(), 1);
    state->pauseDialogYes();
    ASSERT_TRUE(closes(*state, closed));

    const QJsonObject body = lastPause();
    EXPECT_EQ(body.value("user_id").toString(), "u-1");
    EXPECT_EQ(body.value("series_id").toString(), "t-1");
    EXPECT_EQ(body.value("package_id").toString(), "pkg-1");
    const QJsonObject data = body.value("test_data").toObject();
    EXPECT_EQ(data.keys().size(), 5);
    EXPECT_EQ(data.value("totalTime").toString(), QString::number(remaining));
    EXPECT_EQ(data.value("totalQuestions").toInt(), 2);
    EXPECT_EQ(data.value("allSections").toArray().size(), 2);
    const std::optional<TestResumeMemo> memo = TestResumeMemo::read(state->resumeMemoKey());
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->totalTime, QString::number(remaining));
    EXPECT_EQ(memo->sectionId, "s-2");
    EXPECT_EQ(memo->questionId, "q-5");
    EXPECT_EQ(memo->language, "HI");
    EXPECT_EQ(memo->pattern, TestPattern::old);
    state.reset();

    // Opened again by the launcher to resume: answers, time, position, language.
    serveResumeOf(data);
    auto resumed = started(true, "English", true);
    EXPECT_EQ(resumed->totalTime(), remaining);
    EXPECT_EQ(resumed->selectedLanguage(), "HI");
    EXPECT_TRUE(q(*resumed, 0, 0).isAnswered);
    EXPECT_EQ(q(*resumed, 0, 0).answeredIndex, "3");
    EXPECT_EQ(q(*resumed, 0, 0).questionTime, 4);
    EXPECT_EQ(q(*resumed, 0, 1).keyboardText, "42");
    EXPECT_EQ(q(*resumed, 0, 1).answeredIndex, "0");
    QSignalSpy pager(resumed.get(), &StartTestScreenTestRankingState::pagerMoveRequested);
    delays->advance(500);
    EXPECT_EQ(resumed->sectionIndex(), 1);
    EXPECT_EQ(resumed->questionIndex(), 1);
    EXPECT_TRUE(q(*resumed, 1, 1).isVisited);
    delays->advance(50);
    ASSERT_EQ(pager.count(), 1);
    EXPECT_EQ(pager.at(0).at(0).toInt(), 1);
    EXPECT_EQ(pager.at(0).at(1).toInt(), 0);
    resumed.reset();
    forgetDeviceCopy();

    // Opened from the instructions (not to resume): the answers and the
    // position come back, the language chosen there stays.
    auto fresh = started(true, "English", false);
    EXPECT_EQ(fresh->selectedLanguage(), "EN");
    delays->advance(550);
    EXPECT_EQ(fresh->sectionIndex(), 1);
    fresh.reset();
    forgetDeviceCopy();

    // A memo that does not match the record is ignored: back to the last
    // question, in list order, with time spent on it (the second section's
    // second question had 2 s); a time that is not a number keeps the clock
    // as loaded.
    QJsonObject stale = data;
    stale.insert("totalTime", "abc");
    serveResumeOf(stale);
    auto mismatched = started(true, "English", true);
    EXPECT_EQ(mismatched->totalTime(), 3599);
    EXPECT_EQ(mismatched->selectedLanguage(), "EN");
    delays->advance(550);
    EXPECT_EQ(mismatched->sectionIndex(), 1);
    EXPECT_EQ(mismatched->questionIndex(), 1);
    mismatched.reset();
    forgetDeviceCopy();

    // A record whose time has run out (or below zero) is no time a paused
    // attempt can have: its answers come back with the paper's full time,
    // and nothing is handed in the moment it opens.
    for (const char *broken : {"0", "-5", "-2147483649"}) {
        SCOPED_TRACE(broken);
        QJsonObject spent = data;
        spent.insert("totalTime", broken);
        serveResumeOf(spent);
        auto resumedSpent = started(true, "English", true);
        EXPECT_EQ(resumedSpent->totalTime(), 3599);
        EXPECT_TRUE(q(*resumedSpent, 0, 0).isAnswered);
        delays->advance(1500);
        EXPECT_GT(resumedSpent->totalTime(), 3590) << "the clock ran out at once";
        resumedSpent.reset();
        forgetDeviceCopy();
    }

    // Without any time spent the student starts at the very first question.
    QJsonObject untimed = data;
    for (const char *list : {"allAnswerData", "allNotAnswerData"}) {
        QJsonArray rows;
        for (const QJsonValue &row : data.value(QLatin1String(list)).toArray()) {
            QJsonObject r = row.toObject();
            r.insert("q_time", 0);
            rows.append(r);
        }
        untimed.insert(QLatin1String(list), rows);
    }
    untimed.insert("totalTime", "754");
    serveResumeOf(untimed);
    auto untimedState = started(true, "English", true);
    EXPECT_EQ(untimedState->totalTime(), 754);
    delays->advance(550);
    EXPECT_EQ(untimedState->sectionIndex(), 0);
    EXPECT_EQ(untimedState->questionIndex(), 0);
}

// The paper and the saved record are asked for together: the record is
// already asked while the paper's answer is still on its way, and it is
// applied once both have come, in either order; a paper that fails leaves
// the record's answer unused.
TEST_F(PauseResume, TheSavedRecordIsAskedForBesideThePaper)
{
    const QString paperPath = QStringLiteral("/api/series/questionsmob/") + testId;
    const QString recordPath = QStringLiteral("/api/user-test/resume-test");
    serveTest(test_screen::mixedTest());
    auto first = started();
    first->onTapOption(2, 0);
    elapse(*first, 3000);
    first->pauseDialogYes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("/api/user-test/save-pause-test").isEmpty(); }, 10000));
    first.reset();
    const QJsonObject record = serveLastPauseAsResume(QString::fromLatin1(testId));
    ASSERT_FALSE(record.isEmpty());
    forgetDeviceCopy();

    struct Case {
        const char *name;
        bool paperFirst; // which answer is let go first
        bool paperFails;
    };
    for (const Case &c : {Case{"paper answered last", false, false}, Case{"record answered last", true, false},
                          Case{"paper refused", false, true}}) {
        SCOPED_TRACE(c.name);
        fake_api::HeldReplies paper, saved;
        const fake_api::FinishedReplies finished(api().networkAccessManager());
        const Reply paperReply = c.paperFails ? Reply::status(500, QJsonObject{{"message", "Test is closed"}})
                                              : Reply::json(test_screen::testJson(test_screen::mixedTest()));
        service.on("GET", paperPath, paper(paperReply, paperReply));
        service.on("POST", recordPath, saved(resumeReplyOf(record), resumeReplyOf(record)));

        auto state = begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return paper.calls() == 1 && saved.calls() == 1; }, 10000));
        EXPECT_TRUE(state->isLoading());
        if (c.paperFirst) paper.open(); else saved.open();
        const QString first = c.paperFirst ? paperPath : recordPath;
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(first) == 1; }, 10000));
        ASSERT_TRUE(fake_api::askedSoFar(service, false)); // the other answer is still held
        EXPECT_TRUE(state->isLoading());
        paper.open();
        saved.open();
        waitLoaded(*state);
        if (c.paperFails) {
            EXPECT_EQ(state->errorMessage(), "Test is closed");
            EXPECT_FALSE(state->isQuestionAvailable());
        } else {
            ASSERT_TRUE(state->isQuestionAvailable());
            EXPECT_TRUE(q(*state, 0, 0).isAnswered);
            EXPECT_EQ(q(*state, 0, 0).answeredIndex, "2");
        }
        state.reset();
        forgetDeviceCopy();
    }
}

// A record asked for by a load that failed is cancelled, not left holding
// one of the client's places: with the service never answering records,
// "Try again" still gets its paper and its error at once, twice over.
TEST_F(PauseResume, ARecordTheLoadNoLongerWaitsForIsCancelled)
{
    fake_api::HeldReplies saved(3);
    const Reply none = Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404);
    service.on("POST", "/api/user-test/resume-test", saved(none, none));
    service.on("GET", QStringLiteral("/api/series/questionsmob/") + testId,
               Reply::status(500, QJsonObject{{"message", "Test is closed"}}));
    auto state = started();
    EXPECT_EQ(state->errorMessage(), "Test is closed");
    for (int retry = 1; retry <= 2; ++retry) {
        SCOPED_TRACE(retry);
        state->reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 5000));
        EXPECT_EQ(state->errorMessage(), "Test is closed");
    }
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/series/questionsmob/") + testId).size(), 3);
    EXPECT_TRUE(ToastController::instance().entries().isEmpty());
}

TEST_F(PauseResume, AFailedPauseKeepsTheScreenAndSaysSo)
{
    struct Case {
        const char *name;
        Reply reply;
        QString toast;
    };
    const std::vector<Case> cases = {
        {"state other than 200", Reply::json(QJsonObject{{"state", 500}, {"msg", "no"}}), "Something went wrong try again later"},
        {"server error", Reply::status(500, QJsonObject{{"msg", "down"}}), "Something went wrong try again later"},
        {"malformed reply", Reply::malformedJson(), "Something went wrong try again later"},
    };
    serveTest(test_screen::mixedTest());
    auto state = started();
    state->onTapOption(2, 0);
    QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api().networkAccessManager().clearConnectionCache();
        service.on("POST", "/api/user-test/save-pause-test", c.reply);
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        const bool saved = test_env::wait(state->setPauseData());
        EXPECT_FALSE(saved);
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(closed.count(), 0);
        EXPECT_FALSE(state->pauseSaving());
        // The screen goes on as it was.
        EXPECT_TRUE(state->isTickRunning());
        EXPECT_TRUE(q(*state, 0, 0).isAnswered);
    }
}

TEST_F(PauseResume, GoingToTheBackgroundSavesOnlyWhenItMay)
{
    serveTest(test_screen::mixedTest());
    const auto pauses = [this] { return service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).size(); };

    // A daily quiz can never pause.
    {
        auto quiz = started(false);
        AppLifecycle::instance().publish(AppLifecycle::State::paused);
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(pauses(), 0);
    }
    // Not while the submit dialog is open, nor once a submission started.
    auto state = started();
    state->openSubmitDialog(false);
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(pauses(), 0);
    // Losing focus is not going to the background.
    state->submitDialogClosed("100");
    AppLifecycle::instance().publish(AppLifecycle::State::inactive);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(pauses(), 0);
    // Minimised while running: saved, and the screen closes.
    QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    EXPECT_EQ(pauses(), 1);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
}

TEST_F(PauseResume, ALifecyclePauseWhileTheReviewDialogSubmitsSavesNothingOfItsOwn)
{
    // The submission is held until the test lets it land.
    AwaitableValue<QString> landed;
    std::optional<TestSubmitRequest> asked;
    TestSubmission::submit() = [&asked, landed](TestSubmitRequest request) {
        asked = request;
        return pause_resume_test::heldSubmission(landed);
    };
    serveTest(test_screen::mixedTest());
    auto state = started();
    state->onTapOption(1, 0);
    test_screen::ReviewDialogStage review(*state);
    review.pressSubmit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.has_value(); }, 5000));
    // Minimised while the dialog sends: the dialog owns the attempt.
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    landed.set(QStringLiteral("back_to_list"));
    review.waitSent();
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/user-test/save-pause-test")).isEmpty());
    EXPECT_EQ(asked->testId, "t-1");
    EXPECT_EQ(asked->model.dataList.at(0)->questionList.at(0).get(), &q(*state, 0, 0)) << "the attempt itself is sent";
    QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
    EXPECT_EQ(review.leave(), "back_to_list");
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(PauseResume, BookmarksAndReports)
{
    serveTest(test_screen::mixedTest());
    service.on("POST", "/api/saved-questions", Reply::json(QJsonObject{{"state", 200}, {"message", "Question saved"}}));
    service.on("POST", "/api/saved-questions/unsave", Reply::json(QJsonObject{{"state", 400}, {"msg", "no"}}));
    auto state = started();
    state->onTapBookmark(0);
    EXPECT_TRUE(state->bookmarkBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->bookmarkBusy(); }, 5000));
    EXPECT_TRUE(state->isSaved(0));
    EXPECT_EQ(lastToast(), "Question is saved successfully");
    const QByteArray sent = service.requestsTo(QStringLiteral("/api/saved-questions")).last().body;
    for (const char *value : {"q-1", "s-1", "t-1", "topic-q-1", "u-1"}) EXPECT_TRUE(sent.contains(value)) << value;

    // A refused removal leaves the bookmark and says nothing.
    ToastController::instance().reset();
    ToastController::instance().attachHost(&toastHost);
    state->onTapBookmark(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->bookmarkBusy(); }, 5000));
    EXPECT_TRUE(state->isSaved(0));
    EXPECT_EQ(lastToast(), "");
    // Accepted: the icon changes back, still without a message.
    service.on("POST", "/api/saved-questions/unsave", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    state->onTapBookmark(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->bookmarkBusy(); }, 5000));
    EXPECT_FALSE(state->isSaved(0));
    EXPECT_EQ(lastToast(), "");
    // Refused by the service: the bookmark stays off.
    service.on("POST", "/api/saved-questions", Reply::status(500, QJsonObject{{"msg", "down"}}));
    state->onTapBookmark(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->bookmarkBusy(); }, 10000));
    EXPECT_FALSE(state->isSaved(1));
    EXPECT_EQ(lastToast(), "Something went wrong try again later");

    // The report sheet gets the question's number from 1 and its ids.
    QSignalSpy report(state.get(), &StartTestScreenTestRankingState::reportSheetRequested);
    state->onTapReport(2);
    ASSERT_EQ(report.count(), 1);
    const QVariantMap sheet = report.at(0).at(0).toMap();
    EXPECT_EQ(sheet.value("questionNumber").toInt(), 3);
    EXPECT_EQ(sheet.value("sectionId").toString(), "s-1");
    EXPECT_EQ(sheet.value("topicId").toString(), "topic-q-3");
    // While paused neither control reacts.
    state->togglePause();
    state->onTapReport(2);
    state->onTapBookmark(2);
    EXPECT_EQ(report.count(), 1);
    EXPECT_FALSE(state->bookmarkBusy());
}

TEST_F(PauseResume, LoadFailuresAndEmptyTests)
{
    struct Case {
        const char *name;
        Reply reply;
        bool error;
        QString message;
    };
    const std::vector<Case> cases = {
        {"state other than 200", Reply::json(QJsonObject{{"state", 500}, {"msg", "x"}, {"data", QJsonArray()}}), true,
         "Something went wrong try again later"},
        {"every section empty", Reply::json(test_screen::testJson({{"s", "Empty", true, 60, 30, {}}})), false, ""},
        {"malformed", Reply::malformedJson(), true, ""},
        {"server message", Reply::status(500, QJsonObject{{"message", "Test is closed"}}), true, "Test is closed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", QStringLiteral("/api/series/questionsmob/") + testId, c.reply);
        auto state = started();
        EXPECT_FALSE(state->isQuestionAvailable());
        EXPECT_EQ(state->hasError(), c.error);
        if (!c.message.isEmpty()) EXPECT_EQ(state->errorMessage(), c.message);
        if (c.error) EXPECT_FALSE(state->errorMessage().isEmpty());
        EXPECT_FALSE(state->isTickRunning());
        // Back leaves at once when there is nothing to answer.
        QSignalSpy closed(state.get(), &StartTestScreenTestRankingState::closeRequested);
        state->backPressed();
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(state->keepsDisplayAwake());
    }
}
