// The review dialog's state machine on a fake stopwatch and clock, against
// the loopback service's real submission: the countdown and what it hands
// back, auto-submit and its retry, the failure of a voluntary submission,
// the live gate and the auto-open of the analysis.
#include "exam_screen/exam_fixture.h"
#include "view_model/review_test_dialog_state.h"

#include <QSignalSpy>

namespace review_dialog_test {

const QString savePath = QStringLiteral("/api/user-test/save");
const QString countPath = QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/t-1");

class ReviewDialog : public exam_screen::ExamStateTest {
protected:
    // The factory hands ownership away, so this is a bare view of the stopwatch made last: null
    // before the first one, and not to be used once its owner is gone.
    ManualStopwatch *dialogStopwatch = nullptr;
    // Moves the auto-open delay and the live gate; the exam countdown runs on the stopwatch
    // instead, so advancing one leaves the other still.
    ManualClock dialogClock;
    // Counts successful saves only and is what the service answers as attempted_count; saves()
    // counts failed attempts too.
    int recorded = 0;
    // Read when a save request arrives, so a test can swap it between a failed attempt and the
    // retry.
    fake_api::Reply saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);

    void SetUp() override
    {
        ExamStateTest::SetUp();
        // The sources are static, so they must be set before a dialog is made. They hold this and
        // the address of dialogClock, and would dangle in later tests if TearDown did not clear
        // them.
        ReviewTestDialogTestRankingState::sources() = {
            [this] {
                auto made = std::make_unique<ManualStopwatch>();
                dialogStopwatch = made.get();
                return std::unique_ptr<TestStopwatch>(std::move(made));
            },
            &dialogClock,
            {}};
        service.on("GET", countPath, [this](const fake_api::RecordedRequest &) {
            return fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", recorded}});
        });
        service.on("POST", savePath, [this](const fake_api::RecordedRequest &) {
            if (saveReply.statusCode == 201) ++recorded;
            return saveReply;
        });
        service.on("POST", "/api/user-test/save-pause-test-delete", Reply::json(QJsonObject{{"state", 200}}));
    }
    void TearDown() override
    {
        ReviewTestDialogTestRankingState::sources() = {};
        ExamStateTest::TearDown();
    }

    // The order matters: start comes last, since with autoSubmit it sends the submission at once
    // and needs the test state already in place.
    std::unique_ptr<ReviewTestDialogTestRankingState> dialogFor(NewTestRankingStartTestScreenState &state,
                                                                bool autoSubmit)
    {
        state.openSubmitDialog(autoSubmit);
        auto dialog = std::make_unique<ReviewTestDialogTestRankingState>();
        dialog->setTestState(&state);
        dialog->setProperty("autoSubmit", autoSubmit);
        dialog->start();
        return dialog;
    }
    // Moving the stopwatch alone tells the dialog nothing; tick makes it read the new time and act
    // on it, time-up included.
    void advance(ReviewTestDialogTestRankingState &dialog, qint64 ms)
    {
        dialogStopwatch->advanceMs(ms);
        dialog.tick();
    }
    static void waitSettled(ReviewTestDialogTestRankingState &dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isSubmitting(); }, 20000));
    }
    int saves() const { return int(service.requestsTo(savePath).size()); }
};

// Two sections share one name, so a test can see whether it is listed twice and which section it
// selects: the first has two questions, the second one.
QList<test_screen::SectionSpec> sectional()
{
    return {{"s-1", "Reasoning", false, 60, 10, {{"q-1", ""}, {"q-2", ""}}},
            {"s-2", "Reasoning", false, 60, 10, {{"q-3", ""}}}};
}

} // namespace review_dialog_test

using review_dialog_test::ReviewDialog;

TEST_F(ReviewDialog, ClosingHandsBackTheSecondsLeftOnItsOwnStopwatch)
{
    serveTest(test_screen::mixedTest());
    auto st = startedExam();
    auto dialog = dialogFor(*st, false);
    // The countdown starts from the request's remainingSeconds: 200 s less 74.4 s on the stopwatch
    // leaves 125.6 s, handed back as 126 and not cut to 125.
    dialog->setRequest([&] {
        TestSubmitRequest request = st->submitRequest(false);
        request.remainingSeconds = 200;
        return request;
    }());
    QSignalSpy finished(dialog.get(), &ReviewTestDialogTestRankingState::finished);
    advance(*dialog, 74'400);
    EXPECT_TRUE(dialog->isCountingDown());
    dialog->close();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "126");
    EXPECT_EQ(saves(), 0);
    // The screen goes on and can open the dialog again.
    st->submitDialogClosed("126");
    EXPECT_FALSE(st->isSubmitDialogOpen());
}

TEST_F(ReviewDialog, SummaryCountsOverlapAndNamesAreListedOnce)
{
    serveTest(review_dialog_test::sectional());
    auto st = startedExam();
    st->onTapOption(1, 0);
    st->onTapMarked(); // q-1 answered and marked, on to q-2, which is now on screen: seen
    auto dialog = dialogFor(*st, false);
    EXPECT_EQ(dialog->sectionNameList(), (QStringList{"All", "Reasoning"}));
    // Reads the rows anew on each call. At first q-1 counts as both answered and marked, q-2 as
    // not answered and q-3 as not visited, so the four counts add up to 4 for 3 questions.
    const auto values = [&] {
        QStringList out;
        for (const QVariant &row : dialog->summaryRows()) out << row.toMap().value("value").toString();
        return out;
    };
    // Section, questions, answered, not answered, marked, not visited.
    EXPECT_EQ(values(), (QStringList{"All", "3", "1", "1", "1", "1"}));
    dialog->changedDropDownItem("Reasoning");
    EXPECT_EQ(values(), (QStringList{"Reasoning", "2", "1", "1", "1", "0"})) << "the first section of the name";
    // q-2 was seen but not answered; the mark moves it from not answered (1 to 0) to marked (1 to
    // 2), while the answered q-1 stays in both of its counts.
    q(*st, 0, 1).isMarked = true;
    dialog->changedDropDownItem("All");
    EXPECT_EQ(values(), (QStringList{"All", "3", "1", "0", "2", "1"}));
}

TEST_F(ReviewDialog, TimeUpWithSectionalClocksHandsBackZeroAndSendsNothing)
{
    serveTest(review_dialog_test::sectional());
    auto st = startedExam();
    auto dialog = dialogFor(*st, false);
    QSignalSpy finished(dialog.get(), &ReviewTestDialogTestRankingState::finished);
    // 599 s leaves one second, and nothing may be emitted yet; the next second makes 600 s and
    // ends the dialog with "0".
    advance(*dialog, 599'000);
    EXPECT_EQ(finished.count(), 0);
    advance(*dialog, 1'000);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "0");
    EXPECT_EQ(saves(), 0);
}

TEST_F(ReviewDialog, TimeUpWithOneClockSubmitsForGoodAndOpensTheAnalysis)
{
    serveTest(test_screen::mixedTest());
    auto st = startedExam();
    auto dialog = dialogFor(*st, false);
    QSignalSpy opened(dialog.get(), &ReviewTestDialogTestRankingState::resultRequested);
    // With a single clock for the whole test, time-up starts the submission inside tick, so the
    // final flag is already set before the event loop runs.
    advance(*dialog, 3600'000);
    EXPECT_TRUE(dialog->isFinalSubmit());
    waitSettled(*dialog);
    ASSERT_EQ(saves(), 1);
    EXPECT_TRUE(dialog->isFinalSubmit());
    EXPECT_FALSE(dialog->submitFailed());
    ASSERT_TRUE(dialog->autoAnalysisActive());
    // The delay is five seconds: 4 are left after the first step and 1 after the fourth, and the
    // fifth step, below the loop, opens the analysis.
    for (int left = 4; left >= 1; --left) {
        dialogClock.advance(1000);
        EXPECT_EQ(dialog->autoAnalysisSeconds(), left);
    }
    EXPECT_EQ(opened.count(), 0);
    dialogClock.advance(1000);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), "analysis");
    dialog->submit();
    EXPECT_EQ(saves(), 1) << "nothing more after success";
}

TEST_F(ReviewDialog, AFailedAutoSubmitOffersOnlyARetryUntilItGoesThrough)
{
    serveTest(test_screen::mixedTest());
    // Set before dialogFor, because with autoSubmit the request goes out from start.
    saveReply = fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}, 500);
    auto st = startedExam();
    st->setProperty("analysisDate", QDateTime(QDate(2030, 1, 2), QTime(15, 30), Qt::UTC));
    auto dialog = dialogFor(*st, true);
    EXPECT_TRUE(dialog->isFinalSubmit());
    waitSettled(*dialog);
    EXPECT_TRUE(dialog->submitFailed());
    QSignalSpy finished(dialog.get(), &ReviewTestDialogTestRankingState::finished);
    dialog->close();
    dialog->backToList();
    EXPECT_EQ(finished.count(), 0) << "no way out but a retry";
    EXPECT_EQ(lastToast(), "Something went wrong try again later");

    saveReply = fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
    dialog->submit();
    waitSettled(*dialog);
    EXPECT_FALSE(dialog->submitFailed());
    EXPECT_EQ(recorded, 1);
    // The results are not live: no auto-open, and each says when.
    EXPECT_FALSE(dialog->autoAnalysisActive());
    QSignalSpy alert(dialog.get(), &ReviewTestDialogTestRankingState::alertRequested);
    dialog->openResult("solution");
    ASSERT_EQ(alert.count(), 1);
    EXPECT_EQ(alert.at(0).at(0).toString(), "Solutions not live yet");
    EXPECT_EQ(alert.at(0).at(1).toString(), "The solutions would be live on 02 Jan at 03:30 PM");
    // The same call that did nothing after the failure now finishes the dialog, since the
    // submission has gone through.
    dialog->backToList();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "back_to_list");
}

TEST_F(ReviewDialog, AFailedVoluntarySubmitGoesBackToReviewingOnTheRealTime)
{
    serveTest(test_screen::mixedTest());
    saveReply = fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}, 500);
    auto st = startedExam();
    auto dialog = dialogFor(*st, false);
    dialog->setRequest([&] {
        TestSubmitRequest request = st->submitRequest(false);
        request.remainingSeconds = 30;
        return request;
    }());
    dialog->submit();
    EXPECT_TRUE(dialog->isSubmitting());
    dialog->submit(); // a second tap while one runs
    // Moved without a tick, so the countdown has to pick up these 10 s itself once the failure is
    // back: 30 less 10 gives the 20 expected below.
    dialogStopwatch->advanceMs(10'000); // the stopwatch runs on while sending
    waitSettled(*dialog);
    EXPECT_EQ(saves(), 1);
    EXPECT_FALSE(dialog->isFinalSubmit());
    EXPECT_FALSE(dialog->submitFailed());
    EXPECT_TRUE(dialog->isCountingDown());
    EXPECT_EQ(dialog->secondsLeft(), 20);
}

TEST(ReviewDialogGate, AnalysisDateEqualToNowIsNotLiveYet)
{
    // Without the fixture the test sets and clears the sources itself; the clock is declared
    // before the dialog so that it outlives it.
    ManualClock clock;
    ReviewTestDialogTestRankingState::sources() = {{}, &clock, {}};
    ReviewTestDialogTestRankingState dialog;
    TestSubmitRequest request;
    request.analysisDate = clock.now();
    dialog.setRequest(request);
    EXPECT_FALSE(dialog.isSolutionAnalysisOpen());
    // The gate reads the clock on each call and opens strictly after the date: equal is closed,
    // one millisecond later is open, with no new request set.
    clock.advance(1);
    EXPECT_TRUE(dialog.isSolutionAnalysisOpen());
    // No date at all means the results are open at once.
    request.analysisDate.reset();
    dialog.setRequest(request);
    EXPECT_TRUE(dialog.isSolutionAnalysisOpen());
    ReviewTestDialogTestRankingState::sources() = {};
}

TEST_F(ReviewDialog, ASubmissionIsNotSentAgainAfterADroppedConnection)
{
    serveTest(test_screen::mixedTest());
    // Takes the place of the fixture's save handler, so recorded stays 0; the service still logs
    // the request, which lets saves() count the attempt.
    service.on("POST", review_dialog_test::savePath, fake_api::Reply::closeConnection());
    auto st = startedExam();
    auto dialog = dialogFor(*st, true);
    waitSettled(*dialog);
    EXPECT_TRUE(dialog->submitFailed());
    EXPECT_EQ(saves(), 1) << "the attempt went out once; a retry asks the service first";
    EXPECT_EQ(lastToast(), "Check internet connection");
}
