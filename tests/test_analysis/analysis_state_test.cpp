// The analysis screen's state against the loopback service: what is asked
// for at once and what only when its block comes near, answers that arrive
// after the attempt changed, the processing view and the mentor note's one
// later ask.
#include "network/network_fixture.h"
#include "view_model/attempt_pdf_view_model.h"
#include "view_model/test_analysis_state.h"
#include "view_model/test_series_view_model.h"

#include "support/asked_so_far.h"
#include "support/finished_replies.h"
#include "support/held_replies.h"
#include "utils/html/editor_html_rules.h"
#include "view_model/test_solution_html.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace analysis_state_test {

// The answer of get-result for one section. The tests vary the obtained marks and, above all, the
// section name: read back through result()->data.first().section_name, it tells which of several
// answers the state accepted.
QJsonObject resultJson(double obtained, const QString &section = QStringLiteral("Reasoning"))
{
    return QJsonObject{{"state", 200},
                       {"total_obtained", obtained},
                       {"total_marks", 100},
                       {"data", QJsonArray{QJsonObject{{"section_name", section}, {"marks", 100}, {"all_questions", 10},
                                                       {"attempted", 8}, {"correct_answers", 6}}}}};
}

// A rank answer in which the percentile alone varies, so the shown percentileText tells which rank
// answer was used. The topper is u-top, a different user from the student u-1, so the comparison
// has another person's result to fetch.
QJsonObject rankJson(double percentile)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"percentile", percentile},
                                            {"userData", QJsonObject{{"rank", 5}, {"total_user", 50}}},
                                            {"topperData", QJsonObject{{"topper_id", "u-top"}}}}}};
}

// Cohort statistics with a distribution of two score ranges. The fixture's default answer has no
// distribution, so a test that waits for showDistribution has to register this one.
QJsonObject cohortJson()
{
    return QJsonObject{{"data", QJsonObject{{"maxScore", 100},
                                            {"distribution", QJsonArray{QJsonObject{{"from", 0}, {"to", 50}, {"count", 3}},
                                                                        QJsonObject{{"from", 50}, {"to", 100}, {"count", 4}}}}}}};
}

// Sets up one student, u-1, with two attempts of the test t-1, and good answers for what the
// screen loads first. A test changes a route by registering the same path again, before the state
// starts or between two steps. The blocks further down the screen have no default route; tests
// that reach them add their own.
class AnalysisState : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    void SetUp() override
    {
        NetworkTest::SetUp();
        // Both view models are reached through getInstance() and outlive a single test, so what an
        // earlier test left in them has to go before a new state reads it.
        TestSeriesViewModel::getInstance().resetForTest();
        AttemptPdfViewModel::getInstance().resetForTest();
        // Two attempts make attempt 2, the latest, the one chosen at start. The tests therefore
        // begin on attempt 2 and switch to attempt 1.
        service.on("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1",
                   Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 2}}));
        service.on("GET", "/api/series/user-test-details/t-1/",
                   Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_name", "Mock 1"}}}}));
        service.on("GET", "/api/user-test/get-result/u-1/t-1/2", Reply::json(resultJson(80)));
        service.on("GET", "/api/user-test/get-result/u-1/t-1/1", Reply::json(resultJson(40)));
        // The wildcard covers both attempts. Ranks within a zone come from rank-data-by-zone, a
        // different path that this route does not match.
        service.on("GET", "/api/user-test/rank-data/*",
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"percentile", 90},
                                                                {"userData", QJsonObject{{"rank", 5}, {"total_user", 50}}},
                                                                {"topperData", QJsonObject{{"topper_id", "u-top"}}}}}}));
        service.on("GET", "/api/user-test/cohort-stats/*", Reply::json(QJsonObject{{"data", QJsonObject{{"maxScore", 100}}}}));
        // Neither pending nor carrying a note: the mentor block has nothing to show and no second
        // ask to wait for, which keeps request counts steady in tests about other blocks.
        service.on("GET", "/api/mentor-notes/*", Reply::json(QJsonObject{{"data", QJsonObject{{"pending", false}}}}));
    }
    void TearDown() override
    {
        // The override is a static pointer, and tests aim it at a ManualClock on their own stack.
        // That clock is gone when TearDown runs, so the pointer must be cleared or the next test's
        // state would use a dead object.
        TestAnalysisState::clockOverride() = nullptr;
        AttemptPdfViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Returns a state whose loading has begun but not ended: the answers come in through the event
    // loop, so callers wait with qWaitFor. Properties are set before start(). Tests that need a
    // packageId or isTestGenerator build the state by hand for that reason.
    std::unique_ptr<TestAnalysisState> started()
    {
        auto state = std::make_unique<TestAnalysisState>();
        state->setProperty("seriesId", QStringLiteral("t-1"));
        state->start();
        return state;
    }
    // Tells that the main spinner is off, not that a result came: it also holds after a load
    // error, while a result is still being prepared and for an empty user. Tests that need the
    // result check result().has_value() as well.
    static bool settled(TestAnalysisState &s) { return !s.loading(); }
    // Counts requests the service has received, including those whose answer is still held back.
    // The match is by prefix, so the end of the prefix matters: "rank-data/" with its slash leaves
    // out rank-data-by-zone, while a path without an attempt number adds up the attempts. The
    // query is not part of the path.
    qsizetype count(const QString &prefix) const
    {
        qsizetype n = 0;
        for (const auto &r : service.requests()) n += r.path.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

} // namespace analysis_state_test

using analysis_state_test::AnalysisState;

// The percentile ring shows a percentile only as far as one can go: a
// damaged value from the service shows no standing at all.
TEST_F(AnalysisState, APercentileOutsideZeroToAHundredIsNotShown)
{
    // Both ends of the range are valid. 100.4 gives a dash and is not rounded down to 100. The
    // ring is the percentile over 100, so 42.5 fills 0.425. A true 0 and a refused value both
    // leave the ring empty, and the text alone tells them apart.
    const struct {
        double percentile;
        const char *text;
        double ring;
    } cases[] = {{150, "—", 0}, {100.4, "—", 0}, {-5, "—", 0}, {100, "100", 1}, {0, "0", 0}, {42.5, "42.5", 0.425}};
    for (const auto &c : cases) {
        // Registered before started(), since the rank is asked for during the first load. Every
        // case has its own state, so no percentile carries over from the case before.
        service.on("GET", "/api/user-test/rank-data/*", Reply::json(analysis_state_test::rankJson(c.percentile)));
        auto state = started();
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && state->result().has_value(); }, 10000)) << c.percentile;
        const QVariantMap overview = state->view().value("overview").toMap();
        EXPECT_EQ(overview.value("percentileText").toString(), QString::fromUtf8(c.text)) << c.percentile;
        EXPECT_DOUBLE_EQ(overview.value("percentileValue").toDouble(), c.ring) << c.percentile;
    }
}

TEST_F(AnalysisState, OnlyTheHeadBlocksLoadAtOnce)
{
    auto state = started();
    // The spinner does not wait for the cohort statistics, so settled() alone could be true before
    // their request went out. The count is waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && count("/api/user-test/cohort-stats/") == 1; }, 10000));
    // A count of zero proves something only after requests already under way have had time to
    // reach the service. The same wait stands before the other checks that nothing was asked.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(state->chosenAttempt(), 2);
    EXPECT_EQ(count("/api/user-test/get-result/u-1/t-1/2"), 1);
    EXPECT_EQ(count("/api/mentor-notes/attempt/t-1/2"), 1);
    // The ranking, the comparison and the strengths wait for their near signals. The topper's id
    // is already known from the rank answer at this point, and still that result is not fetched.
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 0);
    EXPECT_EQ(count("/api/user-test/get-result/u-top/"), 0);
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 0);
    EXPECT_EQ(count("/api/series/solution-questionsmob/"), 0); // the details named the test
    EXPECT_EQ(state->view().value("subtitle").toString(), "Mock 1");
    EXPECT_EQ(state->view().value("ranks").toMap().value("mode").toString(), "placeholder");

    service.on("GET", "/api/user-test/all-toppers/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    service.on("GET", "/api/user-test/get-result/u-top/*", Reply::json(analysis_state_test::resultJson(95)));
    // These signals stand for the blocks coming near the visible part of the screen. They release
    // the toppers list and the topper's result, which the counts above found unasked.
    state->onRankersNear();
    state->onCompareNear();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return state->view().value("compare").toMap().value("mode").toString() == "card";
    }, 5000));
    EXPECT_EQ(count("/api/user-test/all-toppers/t-1/781"), 1);
    // The user in this path comes from topper_id in the rank answer, so the comparison depends on
    // the rank having arrived. The topper's first attempt is compared, whichever attempt the
    // student is viewing.
    EXPECT_EQ(count("/api/user-test/get-result/u-top/t-1/1"), 1);
    // Asked once per generation.
    state->onRankersNear();
    state->onCompareNear();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);
}

TEST_F(AnalysisState, ALateAnswerOfTheFormerAttemptIsDropped)
{
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 10000));
    // Attempt 1's result is on its way when the student goes back to attempt 2.
    fake_api::HeldReplies late;
    // The answer is held at the service until open() is called, which lets the test decide that it
    // arrives after attempt 2 has settled. Its section name "Late" would give it away if the state
    // took it.
    service.on("GET", "/api/user-test/get-result/u-1/t-1/1",
               late(Reply::json(analysis_state_test::resultJson(40, "Late")), Reply::json(analysis_state_test::resultJson(40, "Late"))));
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2", Reply::json(analysis_state_test::resultJson(80, "Now")));
    // Counts replies that have finished on the client's side, which the service's own records
    // cannot tell. It has to exist before the request it should see, hence its place ahead of
    // selectAttempt().
    const fake_api::FinishedReplies finished(api().networkAccessManager());
    state->selectAttempt(1);
    EXPECT_TRUE(state->loading());
    // Attempt 1 must really have been asked for before the student goes back. Without this wait
    // the switch could come first, and there would be no late answer to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.calls() == 1; }, 5000));
    state->selectAttempt(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    // Opened only after attempt 2 has settled, so the old answer is the last to arrive. A state
    // that simply kept the newest arrival would now show "Late".
    late.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count("/api/user-test/get-result/u-1/t-1/1") == 1; }, 10000));
    // The reply counts as finished before work queued behind it has run. Sending the posted events
    // gives that work its turn, so a wrongly accepted answer would be visible to the checks below.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(state->result().has_value());
    EXPECT_EQ(state->result()->data.first().section_name, "Now");
    EXPECT_EQ(state->chosenAttempt(), 2);
    // The same attempt again asks for nothing (the blocks below the head
    // may still be loading theirs).
    const auto head = [&] { return count("/api/user-test/get-result/u-1/t-1/2") + count("/api/user-test/rank-data/u-1/t-1/2/"); };
    const qsizetype before = head();
    state->selectAttempt(2);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(head(), before);
}

// Attempt 2 (shown first) has a slow rank; the student looks at attempt 1
// and comes back to 2. The first rank of attempt 2 was asked for another
// choice: it neither ends the spinner over attempt 1's result nor is shown.
TEST_F(AnalysisState, AnAnswerBelongsToTheChoiceItWasAskedForNotToItsValue)
{
    using fake_api::HeldReplies;
    // Two answers are held independently: the rank of the first visit to attempt 2, and later the
    // result of the second visit. Opening the first while the second is still closed creates the
    // moment under test.
    HeldReplies firstRank, laterResult;
    const fake_api::FinishedReplies finished(api().networkAccessManager());
    // The two percentiles mark the visits: 11 answers the first ask, 90 the later one. Seeing 11
    // at the end would mean the rank of the abandoned visit was shown.
    service.on("GET", "/api/user-test/rank-data/u-1/t-1/2/*",
               firstRank(Reply::json(analysis_state_test::rankJson(11)), Reply::json(analysis_state_test::rankJson(90))));
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2", Reply::json(analysis_state_test::resultJson(80, "Two")));
    service.on("GET", "/api/user-test/get-result/u-1/t-1/1", Reply::json(analysis_state_test::resultJson(40, "One")));
    auto state = started();
    // The result is in and the rank has been asked for but is held. This is the half-loaded state
    // in which the spinner must stay on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->result().has_value() && count("/api/user-test/rank-data/u-1/t-1/2/") == 1; }, 10000));
    EXPECT_TRUE(state->loading()) << "the spinner waits for the rank";

    // Attempt 1 gets its own rank from the wildcard route at once, so it settles although the rank
    // of attempt 2 is still out.
    state->selectAttempt(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    ASSERT_EQ(state->result()->data.first().section_name, "One");

    // With the second visit's result held back, nothing legitimate can end the spinner yet. The
    // new name "Two again" also tells this answer from the "Two" of the first visit.
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2",
               laterResult(Reply::json(analysis_state_test::resultJson(80, "Two again")),
                           Reply::json(analysis_state_test::resultJson(80, "Two again"))));
    state->selectAttempt(2);
    // One request from the first visit and one from this one. A second request shows that coming
    // back loads the attempt afresh and does not reuse the first visit's answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/get-result/u-1/t-1/2") == 2; }, 5000));
    firstRank.open();
    const QString ranks = QStringLiteral("/api/user-test/rank-data/u-1/t-1/2/");
    // Compares finished replies with received requests rather than with a fixed number, because
    // the second visit's rank may or may not have been asked for by now. Either way the held first
    // rank is among the finished ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(ranks) == count(ranks); }, 10000));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(state->loading()) << "a rank asked for the first visit of attempt 2 ended the spinner";
    // The former attempt's result stays in place under the spinner until the new one arrives, so
    // result() having a value does not mean it belongs to the chosen attempt.
    EXPECT_EQ(state->result()->data.first().section_name, "One");

    laterResult.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    EXPECT_EQ(state->result()->data.first().section_name, "Two again");
    // One rank per visit: the dropped first one is replaced by a fresh ask, whose 90 is what the
    // overview shows.
    EXPECT_EQ(count("/api/user-test/rank-data/u-1/t-1/2/"), 2);
    EXPECT_EQ(state->view().value("overview").toMap().value("percentileText").toString(), "90");
}

// A failure of an earlier choice's cohort statistics or mentor note, late,
// never clears what the current choice shows. (The client has two requests
// out at most: one is held at a time.)
TEST_F(AnalysisState, ALateFailureOfAnEarlierChoiceClearsNothing)
{
    // Attempt 1 gets a full distribution and a written note, so both blocks have something visible
    // that a stray failure of attempt 2 could wipe out.
    service.on("GET", "/api/user-test/cohort-stats/t-1/1", Reply::json(analysis_state_test::cohortJson()));
    service.on("GET", "/api/mentor-notes/attempt/t-1/1",
               Reply::json(QJsonObject{{"data", QJsonObject{{"pending", false},
                                                            {"note", QJsonObject{{"text", "Well done"}, {"mentor", QJsonObject{{"name", "Ravi"}}}}}}}}));
    struct Case {
        const char *name;
        QString path;
    };
    for (const Case &c : {Case{"cohort statistics", "/api/user-test/cohort-stats/t-1/2"},
                          Case{"mentor note", "/api/mentor-notes/attempt/t-1/2"}}) {
        SCOPED_TRACE(c.name);
        fake_api::HeldReplies failing;
        const fake_api::FinishedReplies finished(api().networkAccessManager());
        // Both replies are failures, so whichever ask of this path is answered, it cannot bring a
        // good value that would hide the effect.
        service.on("GET", c.path, failing(Reply::status(500), Reply::status(500)));
        auto state = started();
        // The state settles while the cohort statistics or the note are still unanswered: neither
        // of them holds the spinner.
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && failing.calls() == 1; }, 10000));

        state->selectAttempt(1);
        const auto shown = [&] {
            return state->view().value("mentor").toMap().value("show").toBool()
                && state->view().value("cohort").toMap().value("showDistribution").toBool();
        };
        // Both blocks must be visible before the failure is released. Otherwise the later check
        // could not tell a cleared block from one that had not loaded yet.
        ASSERT_TRUE(QTest::qWaitFor(shown, 5000));

        failing.open();
        // The failure has to reach the client before the blocks are looked at again; opening the
        // holder only lets the service send it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(c.path) == 1; }, 10000));
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_TRUE(shown());
        EXPECT_EQ(state->view().value("mentor").toMap().value("text").toString(), "Well done");
    }
}

// A pending note of attempt 2 waits for its second ask when the student
// goes to attempt 1 and back: the new visit asks on its own, the old wait
// asks nothing.
TEST_F(AnalysisState, APendingNoteOfAnEarlierVisitIsNotAskedForAgain)
{
    // Declared before the state, so it is destroyed after it: the state's waits run on this clock
    // for as long as the state lives.
    ManualClock clock;
    TestAnalysisState::clockOverride() = &clock;
    service.on("GET", "/api/mentor-notes/attempt/t-1/2", Reply::json(QJsonObject{{"data", QJsonObject{{"pending", true}}}}));
    auto state = started();
    // The wait for the second ask is set only when the pending answer has been read. The request
    // count alone would be reached too early, so the clock's own count is checked too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/mentor-notes/attempt/t-1/2") == 1 && clock.pendingCount() == 1; }, 10000));
    state->selectAttempt(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && count("/api/mentor-notes/attempt/t-1/1") == 1; }, 5000));
    state->selectAttempt(2);
    // Leaving attempt 2 did not take its wait off the clock: the old one and the new one are both
    // there. The old one will still fire, and it must find that its visit is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/mentor-notes/attempt/t-1/2") == 2 && clock.pendingCount() == 2; }, 5000));
    // The clock has stood still since the start, so both waits fall due in this one step. The
    // expected total is 3: the first visit's ask, the second visit's ask and the second visit's
    // repeat. A fourth would come from the old wait.
    clock.advance(6000);
    // Waits for at least 3 and checks for exactly 3 after the requests have calmed down. A surplus
    // request then fails the last check with its number instead of slipping past the poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/mentor-notes/attempt/t-1/2") >= 3; }, 5000));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/mentor-notes/attempt/t-1/2"), 3);
}

// A successful answer with a message but no sections means the result is still being prepared. It
// ends the spinner and is shown with the service's own wording, not as a load error.
TEST_F(AnalysisState, AResultStillProcessingOffersARetryOfTheResultOnly)
{
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2",
               Reply::json(QJsonObject{{"state", 200}, {"msg", "Your result is being prepared"}, {"data", QJsonArray{}}}));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 10000));
    EXPECT_TRUE(state->view().value("processing").toBool());
    EXPECT_EQ(state->view().value("processingMessage").toString(), "Your result is being prepared");
    // Taken before the retry, so the checks compare against what the first load asked for and
    // prove that the retry goes straight to the result without repeating the count and the
    // details.
    const qsizetype counts = count("/api/user-test/get-user-series-attempted-count/");
    const qsizetype details = count("/api/series/user-test-details/");
    state->retryResult();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/get-result/u-1/t-1/2") == 2; }, 5000));
    EXPECT_EQ(count("/api/user-test/get-user-series-attempted-count/"), counts);
    EXPECT_EQ(count("/api/series/user-test-details/"), details);
}

// Fixes the time and the number of the repeat: nothing at 5999 ms, one ask at 6000 ms, and no
// further one even if the note is still pending then.
TEST_F(AnalysisState, APendingMentorNoteIsAskedForOnceMoreSixSecondsLater)
{
    ManualClock clock;
    TestAnalysisState::clockOverride() = &clock;
    service.on("GET", "/api/mentor-notes/attempt/t-1/2",
               Reply::json(QJsonObject{{"data", QJsonObject{{"pending", true}}}}));
    auto state = started();
    // The clock may move only after the wait has been set. Time advanced before that would not
    // count towards the six seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/mentor-notes/") == 1 && clock.pendingCount() == 1; }, 10000));
    clock.advance(5999);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/mentor-notes/"), 1);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/mentor-notes/") == 2; }, 5000));
    // Still pending: no third ask.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // The second pending answer set no new wait. Moving the clock on by another minute confirms it
    // from the service's side.
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(60000);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/mentor-notes/"), 2);
}

// Without a user there is no one to load an analysis for: the state shows its empty text and sends
// no request of any kind.
TEST_F(AnalysisState, AnEmptyUserAsksForNothing)
{
    // Replaces the fixture's student with a user whose fields are all at their defaults. The save
    // is waited for, so the state finds the empty user when it starts.
    test_env::wait(UserDataHelper::getInstance().saveUserData(UserDetailsData{}));
    auto state = started();
    // Checked directly after start(), with no event loop in between: the state decides without
    // waiting for anything and does not show a spinner even briefly.
    EXPECT_FALSE(state->loading());
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(fake_api::askedCount(service), 0);
    EXPECT_EQ(state->view().value("emptyText").toString(), "No analysis for this test yet.");
}

// Choosing a zone loads the rank, the cohort statistics and the toppers again for that zone, while
// the result, which does not depend on a zone, stays on screen.
TEST_F(AnalysisState, AZoneChangeReloadsTheRankSectionsForThatZone)
{
    // The cut-off arrives as text here. The zone list shows it with two decimals, 45.50, while the
    // verdict further down writes 45.5.
    service.on("GET", "/api/packages/pkg-1/zones",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"zones", QJsonArray{QJsonObject{{"zoneId", "z-n"}, {"zoneName", "North"}, {"cutoff", "45.5"}}}}}}}));
    service.on("GET", "/api/user-test/rank-data-by-zone/*",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"percentile", 50}}}}));
    service.on("GET", "/api/user-test/all-toppers-by-zone/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    auto state = std::make_unique<TestAnalysisState>();
    state->setProperty("seriesId", QStringLiteral("t-1"));
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !state->loading() && state->view().value("zonesEnabled").toBool() && count("/api/user-test/cohort-stats/") == 1;
    }, 10000));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    const QVariantList zones = state->view().value("zones").toList();
    // One zone from the service gives two entries: the zone itself stands at index 1, behind the
    // entry for all zones.
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones.at(1).toMap().value("cutoffText").toString(), "Cut-off 45.50");

    // All zones again asks for nothing.
    const qsizetype before = fake_api::askedCount(service);
    state->selectZone(QString());
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(fake_api::askedCount(service), before);

    // Kept to show that a zone change starts a new generation of the rank sections. Since the near
    // blocks ask once per generation, a higher number lets them ask again.
    const int generation = state->rankSectionsGeneration();
    state->selectZone("z-n");
    // Set within selectZone() itself, before any answer. The zone change has this flag of its own
    // because loading() would replace the whole body with the main spinner.
    EXPECT_TRUE(state->view().value("zoneSwitching").toBool());
    EXPECT_FALSE(state->loading()) << "a zone change keeps the body";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->view().value("zoneSwitching").toBool(); }, 5000));
    EXPECT_GT(state->rankSectionsGeneration(), generation);
    EXPECT_EQ(count("/api/user-test/rank-data-by-zone/u-1/t-1/2/z-n"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/cohort-stats/") == 2; }, 5000));
    // The path of the cohort request is the same with and without a zone. Only the query tells
    // them apart, so counting paths would not prove that the zone was sent.
    EXPECT_EQ(service.requestsTo("/api/user-test/cohort-stats/t-1/2").last().query.queryItemValue("zoneId"), "z-n");
    // The zone's cut-off rules the verdict; its rank data has no topper record.
    EXPECT_EQ(state->view().value("keyAnalysis").toMap().value("verdict").toString(), QString::fromUtf8("Above cut-off · 45.5"));
    EXPECT_EQ(state->view().value("ranks").toMap().value("mode").toString(), "zoneEmpty");
    EXPECT_EQ(state->view().value("ranks").toMap().value("zoneEmptyText").toString(), "No topper in North yet");
}

// The rank is on its way while the result still comes; the screen leaves
// its spinner only with both.
TEST_F(AnalysisState, TheRankIsAskedWhileTheResultIsStillComing)
{
    fake_api::HeldReplies slowResult;
    const Reply result = Reply::json(analysis_state_test::resultJson(80, "Two"));
    // Holding the result shows the order of the two requests: if the rank were asked for only
    // after the result, it could not appear while this holder is closed.
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2", slowResult(result, result));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slowResult.calls() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/rank-data/u-1/t-1/2/") == 1; }, 5000));
    // The second argument tells the wait not to expect the held answer, which cannot finish before
    // open() below.
    ASSERT_TRUE(fake_api::askedSoFar(service, false)); // the held answer stays out
    EXPECT_TRUE(state->loading()) << "the rank alone ended the spinner";
    EXPECT_FALSE(state->view().value("hasResult").toBool());

    slowResult.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    EXPECT_EQ(state->result()->data.first().section_name, "Two");
    EXPECT_EQ(state->view().value("overview").toMap().value("percentileText").toString(), "90");
    // The result's arrival uses the rank that is already there and does not ask for it a second
    // time.
    EXPECT_EQ(count("/api/user-test/rank-data/u-1/t-1/2/"), 1);
}

// Two requests run at a time. The package's zones, which only the zone
// picker needs, wait behind the result and the rank: with both of those
// slow, the result still leaves.
TEST_F(AnalysisState, TheResultIsNotQueuedBehindThePackagesZones)
{
    // With the rank and the zones both held, they would fill the two request slots for good. If
    // the zones were asked for before the result, the result could not leave at all, and the first
    // check would time out.
    fake_api::HeldReplies slowRank, slowZones;
    const Reply rank = Reply::json(analysis_state_test::rankJson(90));
    service.on("GET", "/api/user-test/rank-data/*", slowRank(rank, rank));
    const Reply zones = Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"zones", QJsonArray{}}}}});
    service.on("GET", "/api/packages/p-1/zones", slowZones(zones, zones));
    auto state = std::make_unique<TestAnalysisState>();
    state->setProperty("seriesId", QStringLiteral("t-1"));
    state->setProperty("packageId", QStringLiteral("p-1"));
    state->start();

    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/get-result/u-1/t-1/2") == 1; }, 5000))
        << "the result waited for the zones";
    // Frees the rank's slot. The state can then settle with the zones still held, which shows that
    // the spinner does not depend on them.
    slowRank.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slowZones.calls() == 1; }, 5000)) << "the zones were not asked for";
    // Opened before the wait that follows, so no held answer is left when it looks for requests
    // still under way.
    slowZones.open();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(slowZones.calls(), 1);
}

// A zone picked while the next attempt's result is on its way: the zone's
// rank of that attempt must not end the spinner over the former attempt's
// result; the rank is asked for once the result is there.
TEST_F(AnalysisState, AZonePickedWhileAnAttemptLoadsWaitsForThatAttemptsResult)
{
    service.on("GET", "/api/packages/pkg-1/zones",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"zones", QJsonArray{QJsonObject{{"zoneId", "z-n"}, {"zoneName", "North"}, {"cutoff", "45.5"}}}}}}}));
    // The zone's percentile is 33 and the default one is 90, so the overview tells at the end
    // whether the zone's rank was used.
    service.on("GET", "/api/user-test/rank-data-by-zone/*", Reply::json(analysis_state_test::rankJson(33)));
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2", Reply::json(analysis_state_test::resultJson(80, "Two")));
    fake_api::HeldReplies slowResult;
    service.on("GET", "/api/user-test/get-result/u-1/t-1/1",
               slowResult(Reply::json(analysis_state_test::resultJson(40, "One")), Reply::json(analysis_state_test::resultJson(40, "One"))));
    auto state = std::make_unique<TestAnalysisState>();
    state->setProperty("seriesId", QStringLiteral("t-1"));
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->start();
    // The zone can be picked only once the zones have arrived, and they are not part of what
    // settled() waits for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && state->view().value("zonesEnabled").toBool(); }, 10000));

    state->selectAttempt(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slowResult.calls() == 1; }, 5000));
    // At this moment attempt 2's result is on screen, attempt 1 is chosen and its result is held.
    // A rank asked for now could arrive first and end the spinner over the wrong result.
    state->selectZone("z-n");
    ASSERT_TRUE(fake_api::askedSoFar(service, false)); // the held answer stays out
    EXPECT_TRUE(state->loading()) << "the spinner ended over attempt 2's result";
    EXPECT_EQ(count("/api/user-test/rank-data-by-zone/u-1/t-1/1/z-n"), 0);

    slowResult.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 5000));
    EXPECT_EQ(state->result()->data.first().section_name, "One");
    // Exactly one: the zone picked during the load is remembered and used when attempt 1's result
    // comes, without a second pick and without a double ask.
    EXPECT_EQ(count("/api/user-test/rank-data-by-zone/u-1/t-1/1/z-n"), 1);
    EXPECT_EQ(state->view().value("overview").toMap().value("percentileText").toString(), "33");
}

// Every later call of the analysis failing in each way the service can fail:
// the analysis still ends its spinners and keeps the result.
TEST_F(AnalysisState, EachLaterCallFailingLeavesTheResultAndEndsItsSpinner)
{
    struct Route {
        const char *name;
        QString path;
    };
    const QList<Route> routes{
        {"rank", "/api/user-test/rank-data/*"},
        {"cohort", "/api/user-test/cohort-stats/*"},
        {"mentor note", "/api/mentor-notes/*"},
        {"strengths", "/api/user-test/get-strengths-weaknesses/*"},
        {"toppers", "/api/user-test/all-toppers/*"},
        {"topper's result", "/api/user-test/get-result/u-top/*"},
    };
    // An error status, an answer that cannot be parsed and no answer at all. With the six routes
    // this makes 18 rounds, each with a state of its own.
    const QList<std::pair<const char *, Reply>> faults{{"500", Reply::status(500)},
                                                       {"malformed JSON", Reply::malformedJson()},
                                                       {"closed connection", Reply::closeConnection()}};
    for (const Route &route : routes)
        for (const auto &[fault, reply] : faults) {
            SCOPED_TRACE(std::string(route.name) + ": " + fault);
            // The count at the end of a round expects one request, so the records of earlier
            // rounds have to go first.
            service.clearRecords();
            // Routes stay registered from round to round, so the good answers are put back each
            // time. Otherwise the route that failed in the last round would go on failing in this
            // one.
            service.on("GET", "/api/user-test/rank-data/*", Reply::json(analysis_state_test::rankJson(90)));
            service.on("GET", "/api/user-test/cohort-stats/*", Reply::json(analysis_state_test::cohortJson()));
            service.on("GET", "/api/mentor-notes/*", Reply::json(QJsonObject{{"data", QJsonObject{{"pending", false}}}}));
            service.on("GET", "/api/user-test/all-toppers/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
            service.on("GET", "/api/user-test/get-result/u-top/*", Reply::json(analysis_state_test::resultJson(95)));
            service.on("GET", "/api/user-test/get-strengths-weaknesses/*", Reply::json(QJsonObject{{"state", 200}}));
            // Has to come after the good routes: the same path registered last is the one that
            // answers.
            service.on("GET", route.path, reply);
            auto state = started();
            // Holds for a failing rank too: the spinner waits for the rank request to end, not for
            // it to succeed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 10000));
            state->onCompareNear();
            state->onRankersNear();
            state->onChaptersNear();
            // Any mode other than the placeholder is accepted, because what a block shows in the
            // end depends on which route failed. What matters is that it does not stay waiting.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return state->view().value("compare").toMap().value("mode").toString() != "placeholder"
                    && state->view().value("ranks").toMap().value("mode").toString() != "placeholder";
            }, 5000)) << state->view().value("compare").toMap().value("mode").toString().toStdString() << " / "
                      << state->view().value("ranks").toMap().value("mode").toString().toStdString();
            EXPECT_FALSE(state->loading());
            ASSERT_TRUE(state->result().has_value());
            EXPECT_FALSE(state->view().value("zoneSwitching").toBool());
            // A failure further down the screen must not make the state load the student's own
            // result again.
            EXPECT_EQ(count("/api/user-test/get-result/u-1/t-1/2"), 1);
        }
}

// Further pages need two things at once: the list expanded and the scroll position near the end.
// The first number given to scrolled() is the distance left to the end, so 10 is near and 5000 is
// far.
TEST_F(AnalysisState, ToppersPageOnlyWhileExpandedAndNearTheEnd)
{
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i) twenty.append(QJsonObject{{"rank", i + 1}, {"user_id", QStringLiteral("u-%1").arg(i)}});
    // Page 1 brings 20 of 45 rankers, and the three pages would hold 20, 20 and 5.
    service.on("GET", "/api/user-test/all-toppers/t-1/781",
               Reply::json(QJsonObject{{"state", 200}, {"data", twenty},
                                       {"pagination", QJsonObject{{"page", 1}, {"totalPages", 3}, {"total", 45}}}}));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
    state->onRankersNear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->view().value("ranks").toMap().value("mode") == "list"; }, 5000));
    QVariantMap ranks = state->view().value("ranks").toMap();
    // The collapsed list shows 10 of the 20 rows already loaded, while the texts use the service's
    // total of 45. The three numbers come from different places and should not be derived from one
    // another.
    EXPECT_EQ(ranks.value("rows").toList().size(), 10);
    EXPECT_EQ(ranks.value("viewAllText").toString(), "View all 45 rankers");
    EXPECT_EQ(ranks.value("totalText").toString(), "45 ranked");

    // Near the end but collapsed: no further page.
    state->scrolled(10, 800);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);

    // Expanded, far from the end: still none; near the end: page 2.
    state->scrolled(5000, 800);
    state->expandToppers();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);
    // The pages share one path and differ in the query, so the route may be replaced only after
    // page 1 has been read. The new answer claims more pages but has no rows.
    service.on("GET", "/api/user-test/all-toppers/t-1/781",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}, {"pagination", QJsonObject{{"hasMore", true}}}}));
    state->scrolled(100, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 2; }, 5000));
    EXPECT_EQ(service.requestsTo("/api/user-test/all-toppers/t-1/781").last().query.queryItemValue("page"), "2");
    // A page without rows ends the paging, whatever hasMore says.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->view().value("ranks").toMap().value("moreSpinner").toBool(); }, 5000));
    // Expanded and right at the end, the list would ask again if paging were still open, so the
    // unchanged count proves that it has ended.
    state->scrolled(0, 800);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 2);
}

// Two cases in one: a student who is the topper has no one above to be compared with, and an
// analysis date in the future holds back a result that the service would already give.
TEST_F(AnalysisState, TheTopperSeesTheTopScoreAndAFutureGateWaits)
{
    // The topper's id is the student's own, which is what selects the topper view. No percentile
    // or rank is sent, and the state has to settle without them.
    service.on("GET", "/api/user-test/rank-data/*",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"topperData", QJsonObject{{"topper_id", "u-1"}}}}}}));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
    state->onCompareNear();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(state->view().value("compare").toMap().value("mode").toString(), "topper");
    // The comparison fetches the topper's attempt 1. With the student as topper that would be this
    // path, and it must not be asked for.
    EXPECT_EQ(count("/api/user-test/get-result/u-1/t-1/1"), 0);

    // Taken relative to the current time, so the date lies in the future whenever the test runs.
    const QString later = QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODate);
    service.on("GET", "/api/series/user-test-details/t-1/",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"analysis_date", later}}}}));
    auto gated = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gated->loading(); }, 10000));
    // The default route would deliver a result, so its absence comes from the date and not from
    // the service.
    EXPECT_FALSE(gated->view().value("hasResult").toBool());
    EXPECT_TRUE(gated->view().value("emptyText").toString().startsWith("Analysis will be live on "));
    EXPECT_TRUE(gated->view().value("subtitle").toString().contains(QString::fromUtf8(" · ")));
}

// The test does not ask the PDF view model for anything: loading the analysis alone must tell it
// what the result says about the PDF job.
TEST_F(AnalysisState, TheOwnResultHandsItsPdfJobOn)
{
    QJsonObject result = analysis_state_test::resultJson(80);
    // The field is present with a null value. That is an answer in itself: the job's state is
    // known, and there is no job, which the two checks below keep apart.
    result.insert("userPdfResult", QJsonValue::Null);
    service.on("GET", "/api/user-test/get-result/u-1/t-1/2", Reply::json(result));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
    EXPECT_TRUE(AttemptPdfViewModel::getInstance().notifier("t-1")->known());
    EXPECT_FALSE(AttemptPdfViewModel::getInstance().notifier("t-1")->hasJob());
}

// A generated test has no field of other students, so the state leaves out the rank, cohort,
// topper and zone requests and hides their blocks, yet still shows the result.
TEST_F(AnalysisState, AnAiTestIsNeitherRankedNorZoned)
{
    auto state = std::make_unique<TestAnalysisState>();
    state->setProperty("seriesId", QStringLiteral("t-1"));
    // A package is given on purpose: that no zones are asked for then follows from isTestGenerator
    // and not from a missing package.
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->setProperty("isTestGenerator", true);
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
    // The near signals are given as well, so the missing toppers request is not merely a block
    // that was not reached yet.
    state->onRankersNear();
    state->onCompareNear();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_TRUE(state->view().value("hasResult").toBool());
    EXPECT_EQ(count("/api/user-test/rank-data/"), 0);
    EXPECT_EQ(count("/api/user-test/cohort-stats/"), 0);
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 0);
    EXPECT_EQ(count("/api/packages/"), 0);
    EXPECT_FALSE(state->view().value("ranks").toMap().value("show").toBool());
    EXPECT_FALSE(state->view().value("overview").toMap().value("showPercentile").toBool());
}

// The question sheet of the analysis and the solution screens prepare the
// same picture alike: one from the content server's upload folder is shrunk
// by both, one whose address only has the folder's path by neither.
TEST_F(AnalysisState, TheQuestionSheetTreatsPicturesAsTheSolutionsDo)
{
    const QString server = editor_html::uploadPrefix();
    // The rest of the test relies on this address being the loopback server's, so that it differs
    // from the other one by its host.
    ASSERT_TRUE(server.startsWith("https://127.0.0.1/"));
    // Has the upload folder's path on another host. A check that looked for the path anywhere in
    // the address would wrongly take it for the content server.
    const QString elsewhere = QStringLiteral("https://cdn.elsewhere.test/admin/assets/uploads");
    // The source asks for a height of 400px and contains no 120px, so finding height:120px later
    // proves that the picture was shrunk.
    const auto picture = [](const QString &address) {
        return QStringLiteral("<table><tbody><tr><td><img src=\"%1/q/big.png\" style=\"height:400px; width:500px\" />"
                              "</td></tr></tbody></table>").arg(address);
    };
    service.on("GET", "/api/series/solution-questionsmob/t-1",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonArray{QJsonObject{
                                                    {"section_id", "s-1"},
                                                    {"series_name", "Mock 1"},
                                                    {"all_questions", QJsonArray{
                                                        QJsonObject{{"_id", "q-server"}, {"sec_id", "s-1"}, {"topic_id", "t"}, {"question_en", "<p>Q</p>"},
                                                                    {"answer_en", "1"}, {"solution_en", picture(server)}},
                                                        QJsonObject{{"_id", "q-elsewhere"}, {"sec_id", "s-1"}, {"topic_id", "t"}, {"question_en", "<p>Q</p>"},
                                                                    {"answer_en", "1"}, {"solution_en", picture(elsewhere)}}}}}}}}));
    auto state = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state); }, 10000));
    // The questions are not part of the first load, so their details are empty until they are
    // asked for here and the answer has arrived. Both questions come in the same answer, so
    // waiting for one is enough.
    state->ensureQuestions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->questionDetails("q-server", false).isEmpty(); }, 5000));
    const auto shrunk = [](const QString &html) { return html.contains("height:120px"); };
    for (const auto &[id, address, expected] : {std::tuple{"q-server", server, true}, std::tuple{"q-elsewhere", elsewhere, false}}) {
        SCOPED_TRACE(id);
        const QString sheet = state->questionDetails(id, false).value("solution").toString();
        // Gives the solution screens' builder the same markup the service sent for the sheet, so a
        // difference between the two outputs comes from the preparation and not from the input.
        const QString solutions = test_solution_html::buildSolution(picture(address), server, QString());
        EXPECT_EQ(shrunk(sheet), expected) << sheet.toStdString();
        EXPECT_EQ(shrunk(solutions), expected) << solutions.toStdString();
    }
}

// A change publishes the blocks it touched and leaves the others as they
// were: the question tiles, one record per question, are not made again
// for a drag of the predictor or a cut-off chosen.
TEST_F(AnalysisState, AChangeRebuildsOnlyTheBlocksItTouches)
{
    auto state = started();
    // An answer still on its way could publish a block between the two views compared below, so
    // the cohort statistics and other open requests are waited for first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && count("/api/user-test/cohort-stats/") == 1; }, 10000));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // Each case names one local change with the block it must publish anew and the blocks it must
    // leave alone. None of the three needs an answer from the service, so the views can be
    // compared right after the change.
    const struct {
        const char *change;
        std::function<void(TestAnalysisState &)> apply;
        QStringList rebuilt, kept;
    } cases[] = {
        {"predictor", [](TestAnalysisState &s) { s.setPredictorScore(30); }, {"cohort"},
         {"questionWise", "chapters", "sections", "overview", "ranks"}},
        {"cut-off", [](TestAnalysisState &s) { s.selectReservation(QStringLiteral("OBC")); }, {"sections"},
         {"questionWise", "chapters", "cohort", "overview", "ranks"}},
        {"topic tab", [](TestAnalysisState &s) { s.selectTopicTab(2); }, {"chapters"},
         {"questionWise", "sections", "cohort", "overview", "ranks"}},
    };
    for (const auto &c : cases) {
        // Taken anew for every case, because the cases run on one state and earlier changes are
        // already in its view. QVariantMap shares its data between copies, so isSharedWith() asks
        // whether it is the very same map. A block rebuilt with equal contents would fail the
        // check for kept blocks.
        const QVariantMap before = state->view();
        c.apply(*state);
        for (const QString &key : c.kept)
            EXPECT_TRUE(state->view().value(key).toMap().isSharedWith(before.value(key).toMap())) << c.change << " " << key.toStdString();
        for (const QString &key : c.rebuilt)
            EXPECT_FALSE(state->view().value(key).toMap().isSharedWith(before.value(key).toMap())) << c.change << " " << key.toStdString();
    }
}

// The package's zones are asked for with the first result: a load that
// failed before it (the count, the details) or at it (the result) and is
// tried again still brings the zone picker, asking for the zones once more
// only when none came.
TEST_F(AnalysisState, AReloadAfterAFailedLoadStillBringsTheZones)
{
    const Reply zones = Reply::json(QJsonObject{
        {"state", 200},
        {"data", QJsonObject{{"zones", QJsonArray{QJsonObject{{"zoneId", "z-n"}, {"zoneName", "North"}, {"cutoff", 40}}}}}}});
    // This local name hides the fixture's count() for the rest of the test, which is why the last
    // check calls it through this.
    const Reply count = Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 2}});
    const Reply details = Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_name", "Mock 1"}}}});
    const Reply result = Reply::json(analysis_state_test::resultJson(80));
    // The lists hold the replies in the order of the asks. If the count or the details fail, the
    // zones have not been asked for yet, so the reload makes the one ask. If the result fails, the
    // zones were asked for alongside it and are kept, again 1. If they failed as well, the reload
    // asks a second time, giving 2.
    const struct {
        const char *name;
        QList<Reply> counts, details, results, zones;
        qsizetype zoneAsks;
    } cases[] = {
        {"the count failed", {Reply::malformedJson(), count}, {details}, {result}, {zones}, 1},
        {"the details failed", {count}, {Reply::malformedJson(), details}, {result}, {zones}, 1},
        {"the result failed", {count}, {details}, {Reply::malformedJson(), result}, {zones}, 1},
        {"the result and the zones failed", {count}, {details}, {Reply::malformedJson(), result}, {Reply::status(500), zones}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRecords();
        service.onSequence("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1", c.counts);
        service.onSequence("GET", "/api/series/user-test-details/t-1/", c.details);
        service.onSequence("GET", "/api/user-test/get-result/u-1/t-1/2", c.results);
        service.onSequence("GET", "/api/packages/pkg-1/zones", c.zones);
        auto state = std::make_unique<TestAnalysisState>();
        state->setProperty("seriesId", QStringLiteral("t-1"));
        state->setProperty("packageId", QStringLiteral("pkg-1"));
        state->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && state->view().value("hasLoadError").toBool(); }, 10000));
        // The zones may still be out when the load error shows. Their outcome has to be known
        // before the reload, since it decides whether they are asked for again.
        ASSERT_TRUE(fake_api::askedSoFar(service));
        state->reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*state) && state->result().has_value(); }, 10000));
        // The picker is waited for on its own, because the zones do not hold the spinner and may
        // come after the result.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->view().value("zonesEnabled").toBool(); }, 5000));
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(this->count("/api/packages/pkg-1/zones"), c.zoneAsks);
    }
}
