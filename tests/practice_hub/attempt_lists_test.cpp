// The attempt lists of the practice hub: each screen keeps the attempts of
// its own kind, pages by the hundred, shows a refusal as a failure, and
// shows each attempt as the rules say.
#include "core/router/app_router.gr.h"
#include "screens/practice_hub/ai_test_view_state.h"
#include "screens/practice_hub/analyse_list_state.h"
#include "utils/responsive/responsive.h"

#include "practice_hub_fixture.h"
#include "support/asked_so_far.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace attempt_lists_test {

using namespace practice_hub_test;

// The kind is written into test_type, packageId and the name, and the id into seriesId, so a test
// can tell from any row which list it belongs to: id "ai-test-0" of kind "ai-test" gives seriesId
// "s-ai-test-0" and packageId "p-ai-test". The row is paused and has a package, the two things a
// card needs before it can be resumed.
QJsonObject attemptJson(const QString &id, const QString &kind)
{
    return {{"id", id}, {"seriesId", "s-" + id}, {"series_name", kind + " " + id}, {"test_type", kind},
            {"packageId", "p-" + kind}, {"is_pause", true}, {"pattern", "old"}};
}

// Answers each kind with attempts of its own, `perKind` of them, paged by start.
fake_api::Handler attemptsByKind(QHash<QString, int> perKind)
{
    // The counts are copied into the handler, because the service calls it long after this
    // function has returned.
    return [perKind](const fake_api::RecordedRequest &request) {
        const QJsonObject body = request.json();
        const QString kind = body.value("test_type").toString();
        const int start = body.value("start").toInt();
        QJsonArray rows;
        // The slice ends at the smaller of the kind's total and start + limit. With 230 attempts,
        // start 200 and limit 100 give min(230, 300), so the last page holds 30 rows. A kind that
        // is not in the hash counts as 0 and is answered with an empty list, not a refusal.
        for (int i = start; i < std::min(perKind.value(kind), start + body.value("limit").toInt()); ++i)
            rows.append(attemptJson(QStringLiteral("%1-%2").arg(kind).arg(i), kind));
        return Reply::json(QJsonObject{{"state", 200}, {"data", rows}});
    };
}

class AttemptLists : public PracticeHubTest {
protected:
    // The clock is set through a static call, so it belongs to no single list and would last into
    // the next test unless it were dropped here.
    void TearDown() override
    {
        AnalyseListState::setClockForTest({});
        PracticeHubTest::TearDown();
    }
    // Waits up to eight seconds for both the first load and a further page to end, and gives false
    // on a timeout. It returns at once when nothing is loading, so it must be called after the
    // load has begun.
    static bool settled(AttemptedTestsModel *model)
    {
        return QTest::qWaitFor([&] { return !model->loading() && !model->loadingMore(); }, 8000);
    }
    // Builds the list as a QML page would, with the properties first and componentComplete last,
    // so that the first request already carries the kind and the package. The caller owns the
    // state; a model pointer taken from attempts() must not be used after the state is gone.
    std::unique_ptr<AnalyseListState> analyse(const QString &kind, const QString &packageId = {})
    {
        auto state = std::make_unique<AnalyseListState>();
        state->setProperty("testType", kind);
        state->setProperty("packageId", packageId);
        state->componentComplete();
        return state;
    }
};

TEST_F(AttemptLists, TwoScreensOfDifferentKindsEachKeepTheirOwnAttempts)
{
    // The two kinds have different totals, 2 and 3, so a list that took the other's rows shows it
    // by its count alone.
    service.on("POST", "/api/user-test/attempted", attemptsByKind({{"ai-test", 2}, {"live-test", 3}}));
    AiTestViewState ai;
    ai.componentComplete();
    ai.setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ai.attempts()->count() == 2; }, 20000));
    const auto live = analyse("live-test");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->attempts()->count() == 3; }, 20000));
    // The live load has to be over before the AI list is checked, or a late change to that list
    // would go unseen.
    ASSERT_TRUE(settled(live->attempts()));

    // The later load of another kind leaves the AI list as it was.
    ASSERT_EQ(ai.attempts()->count(), 2);
    for (const AttemptRow &row : ai.attempts()->rows()) EXPECT_EQ(row.attempt.testType, "ai-test");
    // So a resume from the AI list resumes an AI test.
    ai.resume(0);
    ASSERT_EQ(topPage(), "StartTestScreenTestRanking");
    // The first row of the AI list was made from id "ai-test-0", hence "s-ai-test-0" here and
    // "p-ai-test" for the package below. Rows from the live list would give other values.
    EXPECT_EQ(topProperties().value("testId").toString(), "s-ai-test-0");
    EXPECT_EQ(topProperties().value("testType").toString(), "ai-test");
    EXPECT_TRUE(topProperties().value("isTestGenerator").toBool());
    EXPECT_EQ(topProperties().value("packageId").toString(), "p-ai-test");

    // And the AI list loaded again does not change the other one.
    ai.refreshAttempts();
    // The count is 2 before and after the refresh, so only the loading flags can tell that the
    // reload has ended.
    ASSERT_TRUE(settled(ai.attempts()));
    ASSERT_EQ(ai.attempts()->count(), 2);
    for (const AttemptRow &row : ai.attempts()->rows()) EXPECT_EQ(row.attempt.testType, "ai-test");
    EXPECT_EQ(live->attempts()->count(), 3);
    EXPECT_EQ(live->attempts()->rows().first().attempt.testType, "live-test");
}

TEST_F(AttemptLists, TwoHundredThirtyAttemptsComeInThreeRequests)
{
    // 230 is two full pages and a short one: 100 + 100 + 30.
    service.on("POST", "/api/user-test/attempted", attemptsByKind({{"test-series", 230}}));
    const auto list = analyse("test-series", "pkg-ssc-cgl");
    AttemptedTestsModel *model = list->attempts();
    ASSERT_TRUE(settled(model));
    // Pages as a scrolling view would, through the model's own canFetchMore and fetchMore with the
    // root index. Each page must settle before the next is asked for, since the next start follows
    // from the rows already held: 0, then 100, then 200. The short third page has to end the loop,
    // as a fourth request would break the count below.
    while (model->canFetchMore({})) {
        model->fetchMore({});
        ASSERT_TRUE(settled(model));
    }
    EXPECT_EQ(model->count(), 230);
    const auto sent = service.requestsTo("/api/user-test/attempted");
    // Fatal on purpose, because the loop below reads entries 0 to 2.
    ASSERT_EQ(sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent.at(i).json().value("start").toInt(), i * 100);
        EXPECT_EQ(sent.at(i).json().value("limit").toInt(), 100);
        EXPECT_EQ(sent.at(i).json().value("packageId").toString(), "pkg-ssc-cgl");
    }
}

TEST_F(AttemptLists, ARefusalShowsTheFailureAndTryAgainLoadsAgain)
{
    // The replies are used in order: the first load meets the refusal, which stands in the body's
    // state field with its message, and the retry meets the sample list.
    service.onSequence("POST", "/api/user-test/attempted",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Attempts are resting"}}),
                        Reply::fixture("service/api/user-test/attempted.POST.json")});
    const auto list = analyse("ai-test");
    AttemptedTestsModel *model = list->attempts();
    ASSERT_TRUE(settled(model));
    // The text is the service's own message. An empty list without it would look like a user who
    // has no attempts.
    EXPECT_EQ(model->errorText(), "Attempts are resting") << "not \"No data found\"";
    EXPECT_EQ(model->count(), 0);
    list->retry();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model->errorText(), "");
    // The sample answer holds five attempts, and the error text has to be gone once they are in.
    EXPECT_EQ(model->count(), 5);
}

TEST_F(AttemptLists, ALaterFailedLoadKeepsTheAttemptsShownAndSaysWhy)
{
    // The first load succeeds and the second loses its connection, so the failure meets a list
    // that already has rows.
    service.onSequence("POST", "/api/user-test/attempted",
                       {Reply::fixture("service/api/user-test/attempted.POST.json"), Reply::closeConnection()});
    AiTestViewState ai;
    ai.componentComplete();
    ai.setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ai.attempts()->count() == 5; }, 20000));
    ai.refreshAttempts();
    // Waits for the second request itself before settling; otherwise settled() could pass on the
    // first load and the checks would run before the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/attempted") == 2; }, 20000));
    ASSERT_TRUE(settled(ai.attempts()));
    EXPECT_EQ(ai.attempts()->count(), 5);
    // With rows still on show the model keeps no error text, since that would stand for a failed
    // list. The reason goes to a toast instead.
    EXPECT_EQ(ai.attempts()->errorText(), "");
    EXPECT_EQ(lastToast(), "Check internet connection");
}

TEST_F(AttemptLists, TheAttemptsTabLoadsWhenShownAndAgainOnlyAfterATestStarted)
{
    AiTestViewState ai;
    ai.componentComplete();
    // A count of zero proves something only after the requests under way have had time to arrive,
    // so the service is waited for before counting.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/attempted"), 0) << "not while the generator shows";
    ai.setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ai.attempts()->count() == 5; }, 20000));
    ai.setTab(0);
    ai.setTab(1);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/attempted"), 1) << "the kept list shows";
    // Starting a test makes the kept list out of date: the next return to the tab must send
    // request number two, while the plain switch above sent none.
    ai.reattempt(0);
    EXPECT_EQ(topPage(), "GeneralInstructionsScreen");
    ai.setTab(0);
    ai.setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/attempted") == 2; }, 20000));
    // Lets the second load end first, so that the third request below can only come from the visit
    // to the journey.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ai.attempts()->loading(); }, 20000));
    // A visit to the journey page counts as a test started.
    ai.openJourney();
    EXPECT_EQ(topPage(), "PracticeJourneyScreen");
    const auto *journey = appRouter().topPage()->record.argsAs<PracticeJourneyRouteArgs>();
    ASSERT_NE(journey, nullptr);
    EXPECT_TRUE(*journey->kind == JourneyScreenKind::ai);
    ai.setTab(0);
    ai.setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/attempted") == 3; }, 20000));
}

TEST_F(AttemptLists, AnAttemptCardShowsItsFactsScoreAndActions)
{
    // Parses the text as an attempt from the service would be and builds the card through a static
    // call, so no state object or request is needed. A key left out of the text shows how the card
    // treats a missing field.
    const auto card = [](const char *json) {
        return AiTestViewState::attemptCard(AttemptedTestData::fromJson(QJsonDocument::fromJson(json).object()), 0);
    };
    // One attempt checks several rules at once: the name is trimmed, 3 of 10 gives ratio 0.3 and
    // the band "poor", and a single question is written "1 Q" where 25 are "25 Qs".
    const QVariantMap red = card(R"({"seriesId":"s","series_name":" Quant ","score":3,"total_marks":10,"question_count":1,"series_time":20})");
    EXPECT_EQ(red.value("title").toString(), "Quant");
    EXPECT_EQ(red.value("band").toString(), "poor");
    EXPECT_DOUBLE_EQ(red.value("ratio").toDouble(), 0.3);
    EXPECT_EQ(red.value("score").toString(), "3");
    EXPECT_EQ(red.value("total").toString(), "/10");
    EXPECT_EQ(red.value("questions").toString(), "1 Q");
    EXPECT_EQ(red.value("time").toString(), "20 Mins");
    EXPECT_EQ(red.value("marks").toString(), "10 Marks");
    // 6 of 10 is "good" and 4 of 10 below is "fair", so with 3 of 10 as "poor" the bands change
    // somewhere between 0.3 and 0.4 and between 0.4 and 0.6.
    EXPECT_EQ(card(R"({"score":6,"total_marks":10,"question_count":25})").value("band").toString(), "good");
    EXPECT_EQ(card(R"({"score":6,"total_marks":10,"question_count":25})").value("questions").toString(), "25 Qs");
    EXPECT_EQ(card(R"({"score":4,"total_marks":10})").value("band").toString(), "fair");
    // 12 of 10 would be 1.2; the ratio stops at 1.0.
    EXPECT_EQ(card(R"({"score":12,"total_marks":10})").value("ratio").toDouble(), 1.0);
    // Without a total above zero there is nothing to divide by, so the keys are absent rather than
    // 0, and a reader of the map must test for them.
    for (const char *json : {R"({"score":3,"total_marks":0})", R"({"score":3})"}) {
        EXPECT_FALSE(card(json).contains("ratio")) << json;
        EXPECT_FALSE(card(json).contains("marks")) << json;
    }
    EXPECT_EQ(card("{}").value("title").toString(), "AI Test");

    const QVariantMap paused = card(R"({"seriesId":"s","is_pause":true,"packageId":"p"})");
    // Resuming needs both the pause and a package; the same attempt without its packageId, two
    // lines on, cannot be resumed.
    EXPECT_TRUE(paused.value("canResume").toBool());
    EXPECT_FALSE(paused.value("analysisPrimary").toBool());
    EXPECT_FALSE(card(R"({"seriesId":"s","is_pause":true})").value("canResume").toBool()) << "no package: Reattempt";
    const QVariantMap unfinished = card(R"({"seriesId":"s","is_attempted":false})");
    EXPECT_FALSE(unfinished.value("attempted").toBool());
    EXPECT_FALSE(unfinished.value("pdf").toBool());
    // A scope the name already contains is left out, as "Percentage" is in "Percentage drill". The
    // scope may be a single string, as here, or a list, which is joined with commas.
    EXPECT_FALSE(card(R"({"series_name":"Percentage drill","scope":"Percentage"})").contains("scope"));
    EXPECT_EQ(card(R"({"series_name":"Drill","scope":["Percentage","Ratio"],"generation_type":"chapter"})").value("scope").toString(),
              "Percentage, Ratio");
    EXPECT_EQ(card(R"({"generation_type":"full"})").value("typePill").toString(), "Full Test");

    // Marks show only the decimals they have: 12 stays "12" and 7.25 keeps both places.
    const struct {
        double value;
        const char *label;
    } marks[] = {{12.5, "12.5"}, {12, "12"}, {0, "0"}, {100.5, "100.5"}, {7.25, "7.25"}, {-2, "-2"}};
    for (const auto &m : marks) EXPECT_EQ(AiTestViewState::marksLabel(m.value), m.label);

    // 719 and 720 stand on either side of the step from one column to two.
    for (const auto &[width, columns] : std::initializer_list<std::pair<double, int>>{{719, 1}, {720, 2}, {1100, 3}, {2400, 4}})
        EXPECT_EQ(DesktopColumns::count(4, width, 520), columns) << width;
}

TEST_F(AttemptLists, AnAnalyseRowNamesTheAttemptAndHoldsItsLinksUntilTheAnalysisIsOut)
{
    // The time is passed in, so whether an analysis is out does not depend on the day the test
    // runs.
    const QDateTime now(QDate(2026, 1, 5), QTime(12, 0));
    const auto row = [&](const QString &json, int index = 0) {
        return AnalyseListState::rowView(AttemptedTestData::fromJson(QJsonDocument::fromJson(json.toUtf8()).object()), index,
                                         now);
    };
    // Built in local time and sent as UTC. The row turns it back to local time, so "09:05 AM"
    // holds in whatever zone the test runs.
    const QString tomorrow = QDateTime(QDate(2026, 1, 6), QTime(9, 5)).toUTC().toString(Qt::ISODate);
    const QString yesterday = QDateTime(QDate(2026, 1, 4), QTime(9, 5)).toUTC().toString(Qt::ISODate);
    const QString taken = QDateTime(QDate(2026, 1, 2), QTime(10, 0)).toUTC().toString(Qt::ISODate);

    // The analysis is due on 6 January at 09:05, after the fixed noon of 5 January, so the row is
    // pending and its info line gives the release time in place of the attempt's facts.
    const QVariantMap pending = row(QStringLiteral(R"({"series_name":"Mock","analysis":"%1"})").arg(tomorrow));
    EXPECT_TRUE(pending.value("pending").toBool());
    EXPECT_EQ(pending.value("info").toString(), "Will be live on 06 Jan, 09:05 AM");
    const QVariantMap released = row(
        QStringLiteral(R"({"series_name":"Mock","analysis":"%1","attempted_at":"%2","question_count":100,"series_time":60})")
            .arg(yesterday, taken));
    EXPECT_FALSE(released.value("pending").toBool());
    EXPECT_EQ(released.value("info").toString(), "2 Jan 2026 · 100 questions · 60 min");
    // Text that is no date cannot hold the row back.
    EXPECT_FALSE(row(R"({"analysis":"after the results"})").value("pending").toBool());
    // Zero questions and zero minutes are left out of the line, not shown as "0 questions".
    EXPECT_EQ(row(R"({"question_count":0,"series_time":0})").value("info").toString(), "");
    // Without a name the title takes the last four characters of the id, "cd34" here, or the whole
    // id when it is shorter. With no id either it falls back to the position counted from one, so
    // index 2 gives "Test #3".
    EXPECT_EQ(row(R"({"id":"65ab12cd34"})").value("title").toString(), "Test #cd34");
    EXPECT_EQ(row(R"({"id":"ab"})").value("title").toString(), "Test #ab");
    EXPECT_EQ(row("{}", 2).value("title").toString(), "Test #3");
    // The number is padded to two places, which keeps one-digit and two-digit rows in line.
    EXPECT_EQ(row("{}", 2).value("number").toString(), " 3");
    EXPECT_EQ(row("{}", 11).value("number").toString(), "12");
}

TEST_F(AttemptLists, AnalysisOpensAsAnAiTestOnlyForTheAiKind)
{
    for (const auto &[kind, generator] : std::initializer_list<std::pair<QString, bool>>{{"ai-test", true}, {"live-test", false}}) {
        // Clears the page opened in the pass before; otherwise the second pass could find the
        // first one's analysis page on top.
        appRouter().resetForTest();
        const auto list = analyse(kind, "pkg-1");
        ASSERT_TRUE(settled(list->attempts()));
        // openAnalysis(0) needs a first row to open.
        ASSERT_GT(list->attempts()->count(), 0);
        list->openAnalysis(0);
        ASSERT_EQ(topPage(), "TestAnalysisScreen");
        EXPECT_EQ(topProperties().value("isTestGenerator").toBool(), generator) << kind.toStdString();
        // This is the package the list was made with. The series below comes from the first
        // attempt, and both kinds are answered with the same sample, so it is the same in both
        // passes.
        EXPECT_EQ(topProperties().value("packageId").toString(), "pkg-1");
        EXPECT_EQ(topProperties().value("seriesId").toString(), "ai-ssc-cgl-quant-01");
    }
}

} // namespace attempt_lists_test
