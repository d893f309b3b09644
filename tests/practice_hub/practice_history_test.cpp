// The practice history against the loopback service: what a new attempt or
// a resume hands the launcher for each kind of test, the month sections in
// India's time, the rings, the chips, the search's wait, and the formats.
#include "screens/practice_hub/my_practice_state.h"

#include "practice_hub_fixture.h"
#include "support/asked_so_far.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace practice_history_test {

using namespace practice_hub_test;

// The result is dereferenced unchecked, so the JSON must be readable as a row. The texts passed in
// here all carry a seriesId.
MyPracticeRow row(const char *json)
{
    return *MyPracticeRow::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

// Each test holds its state in a local pointer, so the state is gone before the fixture and its
// clock are. The clock moves only when a test advances it, which lets the search delay be checked
// to the millisecond.
class PracticeHistory : public PracticeHubTest {
protected:
    // The search delay's; it outlives the states of a test.
    ManualClock searchClock;
    // The clock and the filter are set before componentComplete(), so the first request already
    // carries the chosen filter. It returns without waiting for the answer: callers use settled()
    // for that, and one test looks at the chips in between.
    std::unique_ptr<MyPracticeState> open(MyPracticeFilter filter = MyPracticeFilter::all)
    {
        auto state = std::make_unique<MyPracticeState>();
        state->setClock(&searchClock);
        state->setInitialFilter(int(filter));
        state->componentComplete();
        return state;
    }
    // Waits for both the first load and a further page. It is true at once when neither is
    // running, so after an action that loads later, wait for the request count first.
    static bool settled(MyPracticeState &state)
    {
        return QTest::qWaitFor([&] { return !state.rows()->loading() && !state.rows()->loadingMore(); }, 8000);
    }
};

TEST(PracticeHistoryRules, ANewAttemptHandsTheLauncherWhatItsKindNeeds)
{
    // std::nullopt means the launcher gets no such id, while QString() means it gets an empty one;
    // the two do not compare equal. That is how an AI test's category is told from the others. The
    // one openId lands in a different place by kind: a daily mock's is the batch, a course test's
    // is both package and course, and a row with no testType is launched as "test-series" with it
    // as the package.
    const struct {
        const char *json;
        std::optional<QString> packageId, batchId, courseId, categoryId;
        QString testType;
        bool generator;
    } cases[] = {
        {R"({"seriesId":"s","testType":"daily-mock","openId":"b1"})", std::nullopt, "b1", std::nullopt, std::nullopt, "daily-mock", false},
        {R"({"seriesId":"s","testType":"course-test","filter":"course","openId":"c1"})", "c1", std::nullopt, "c1", std::nullopt, "course-test", false},
        {R"({"seriesId":"s","testType":"ai-test","openId":"p"})", "p", std::nullopt, std::nullopt, QString(), "ai-test", true},
        {R"({"seriesId":"s","openId":"p2"})", "p2", std::nullopt, std::nullopt, std::nullopt, "test-series", false},
    };
    for (const auto &c : cases) {
        const MyPracticeState::Launch l = MyPracticeState::reattemptLaunch(row(c.json));
        EXPECT_EQ(l.packageId, c.packageId) << c.json;
        EXPECT_EQ(l.batchId, c.batchId) << c.json;
        EXPECT_EQ(l.courseId, c.courseId) << c.json;
        EXPECT_EQ(l.categoryId, c.categoryId) << c.json;
        EXPECT_EQ(l.testType, c.testType) << c.json;
        EXPECT_EQ(l.isTestGenerator, c.generator) << c.json;
        // A new attempt is not a resume, and none of these kinds sets a scope.
        EXPECT_FALSE(l.isPause);
        EXPECT_FALSE(l.scopeId.has_value());
    }

    // Resuming starts from a packageId, not an openId, so the same "k" is followed through to the
    // field each kind needs.
    const auto paused = [](const QString &type) {
        LastPausedTest p;
        p.seriesId = QStringLiteral("s");
        p.testType = type;
        p.packageId = QStringLiteral("k");
        return MyPracticeState::resumeLaunch(p);
    };
    // A sectional test moves the id to the scope and leaves the package unset.
    const MyPracticeState::Launch sectional = paused("sectional-test");
    EXPECT_EQ(sectional.scopeId, "k");
    EXPECT_FALSE(sectional.packageId.has_value());
    EXPECT_TRUE(sectional.isPause);
    const MyPracticeState::Launch ai = paused("ai-test");
    // Present but empty, as for a new attempt; comparing with QString() fails if the category is
    // unset.
    EXPECT_EQ(ai.categoryId, QString());
    EXPECT_TRUE(ai.isTestGenerator);
    EXPECT_EQ(ai.packageId, "k");
    // A course test keeps the id as package and also gives it as course, while a practice batch
    // moves it to the batch and leaves no package.
    EXPECT_EQ(paused("course-test").courseId, "k");
    EXPECT_EQ(paused("course-test").packageId, "k");
    EXPECT_EQ(paused("practice-batch").batchId, "k");
    EXPECT_FALSE(paused("practice-batch").packageId.has_value());
}

TEST(PracticeHistoryRules, WhoMayTryAgain)
{
    // Live tests and daily quizzes are refused by kind, with no counts given. For the others the
    // limit decides: 3 of 3 is used up, 2 of 3 leaves one, and without a maxAttempts three
    // attempts do not block a fourth.
    const struct {
        const char *json;
        bool again;
    } cases[] = {
        {R"({"seriesId":"s","testType":"live-test"})", false},
        {R"({"seriesId":"s","testType":"daily-quiz"})", false},
        {R"({"seriesId":"s","attempts":3,"maxAttempts":3})", false},
        {R"({"seriesId":"s","attempts":3})", true},
        {R"({"seriesId":"s","testType":"test-series","attempts":2,"maxAttempts":3})", true},
    };
    for (const auto &c : cases) EXPECT_EQ(MyPracticeState::canReattempt(row(c.json)), c.again) << c.json;
    // An openId alone is not enough to give the analysis a package: an AI test with the same
    // openId gives none.
    EXPECT_EQ(MyPracticeState::analysisPackageId(row(R"({"seriesId":"s","testType":"free-mock","openId":"p"})")), "p");
    EXPECT_FALSE(MyPracticeState::analysisPackageId(row(R"({"seriesId":"s","testType":"ai-test","openId":"p"})")));
}

TEST(PracticeHistoryRules, MonthsAreIndiasAndTheFormatsAreTheCards)
{
    // 20:00 UTC on 31 March is 1:30 AM on 1 April in India, so the attempt belongs to April. A row
    // without a date goes under "Earlier".
    EXPECT_EQ(MyPracticeState::monthOf(row(R"({"seriesId":"s","attemptedAt":"2025-03-31T20:00:00Z"})")), "April 2025");
    EXPECT_EQ(MyPracticeState::monthOf(row(R"({"seriesId":"s"})")), "Earlier");
    // Minutes are padded only when hours stand before them: 3725 seconds is 1 hour, 2 minutes and
    // 5 seconds, shown as 1:02:05, while 59 seconds is 0:59.
    for (const auto &[seconds, text] : std::initializer_list<std::pair<qint64, const char *>>{{59, "0:59"}, {600, "10:00"}, {3725, "1:02:05"}})
        EXPECT_EQ(MyPracticeState::clockText(seconds), text);
    // Shows the two largest units, the second padded to two digits: 3900 seconds is 1h 05m and 125
    // is 2m 05s. Under a minute only the seconds are shown.
    for (const auto &[seconds, text] : std::initializer_list<std::pair<qint64, const char *>>{{45, "45s"}, {3900, "1h 05m"}, {125, "2m 05s"}, {30, "30s"}})
        EXPECT_EQ(MyPracticeState::durationText(seconds), text);

    // A fixed now, passed in to the cards, so whether a result is still pending does not depend on
    // the day the test runs.
    const QDateTime now(QDate(2025, 4, 1), QTime(12, 0), Qt::UTC);
    // A score of 0 is a real score and must not be taken for a missing one. The takers are grouped
    // the Indian way, so 120000 is 1,20,000.
    const QVariantMap scored = MyPracticeState::card(row(R"({"seriesId":"s","score":0,"marks":100,"rank":1523,"takers":120000})"), 0, now);
    EXPECT_EQ(scored.value("score").toString(), "0/100");
    EXPECT_EQ(scored.value("rank").toString(), "#1,523");
    EXPECT_EQ(scored.value("rankLabel").toString(), "AIR of 1,20,000");
    // The sign is the typographic minus, not the keyboard hyphen, and without marks there is no
    // slash.
    EXPECT_EQ(MyPracticeState::card(row(R"({"seriesId":"s","score":-2.5})"), 0, now).value("score").toString(), "−2.5");
    // With no testType, the kind is taken from the filter.
    const QVariantMap unscored = MyPracticeState::card(row(R"({"seriesId":"s","filter":"course"})"), 0, now);
    EXPECT_EQ(unscored.value("resultText").toString(), "Not scored yet");
    EXPECT_EQ(unscored.value("kind").toString(), "Course test");
    EXPECT_EQ(unscored.value("meta").toString(), "Course test");
    // The result time is past the fixed now, so the card is pending and names the moment in
    // India's time: 4:30 UTC is 10:00 AM.
    const QVariantMap pending = MyPracticeState::card(row(R"({"seriesId":"s","resultAt":"2025-04-02T04:30:00Z"})"), 0, now);
    EXPECT_TRUE(pending.value("pending").toBool());
    EXPECT_EQ(pending.value("resultText").toString(), "Result on 2 Apr, 10:00 AM");
}

TEST(PracticeHistoryRules, TheRings)
{
    PracticeSummaryData summary;
    summary.userRankBasedOnPercentile = 5;
    summary.totalUserCount = 1000;
    summary.totalTest = 40;
    MyPracticeTotals totals;
    totals.correct = 30;
    totals.incorrect = 10;
    totals.skipped = 50;
    // The first ring is 10 of 40 tests, a quarter. Accuracy leaves the 50 skipped out: 30 of the
    // 40 answered is 75%. Rank 5 of 1000 is the top 0.5%.
    QVariantList rings = MyPracticeState::ringsFor(summary, 10, totals);
    EXPECT_EQ(rings[0].toMap().value("centre").toString(), "10");
    EXPECT_DOUBLE_EQ(rings[0].toMap().value("fraction").toDouble(), 0.25);
    EXPECT_EQ(rings[0].toMap().value("caption").toString(), "of 40");
    EXPECT_EQ(rings[1].toMap().value("centre").toString(), "75%");
    EXPECT_EQ(rings[1].toMap().value("caption").toString(), "30 of 40 right");
    EXPECT_EQ(rings[2].toMap().value("centre").toString(), "0.5%");
    EXPECT_EQ(rings[2].toMap().value("unit").toString(), "top");
    EXPECT_EQ(rings[2].toMap().value("caption").toString(), "#5 of 1,000");
    // 50 of 1000 is a whole 5 percent, shown without a decimal.
    summary.userRankBasedOnPercentile = 50;
    EXPECT_EQ(MyPracticeState::ringsFor(summary, 10, totals)[2].toMap().value("centre").toString(), "5%");
    // A rank beyond the number of users makes no sense as a share, so the ring shows a dash and
    // not a figure over 100%.
    summary.userRankBasedOnPercentile = 1001;
    EXPECT_EQ(MyPracticeState::ringsFor(summary, 10, totals)[2].toMap().value("centre").toString(), "—");
    // With no summary and no answers there is nothing to divide by, so the rings show a dash and
    // not 0%.
    rings = MyPracticeState::ringsFor(std::nullopt, std::nullopt, MyPracticeTotals{});
    EXPECT_EQ(rings[0].toMap().value("centre").toString(), "—");
    EXPECT_EQ(rings[1].toMap().value("centre").toString(), "—");
    EXPECT_EQ(rings[1].toMap().value("caption").toString(), "");
}

// Answer totals as a hostile or broken service may send them: the
// accuracy ring stays between 0 and 100 % and its caption adds up.
TEST(PracticeHistoryRules, TheAccuracyRingOfHostileTotals)
{
    // A negative count is taken as 0, so -3 right and 5 wrong is 0 of 5. In the third case the raw
    // counts would add up to 0 and leave nothing to divide by. In the last, adding the two as
    // 64-bit numbers would overflow. A null caption means the caption text is not compared for
    // that case.
    const struct {
        const char *json;
        const char *centre;
        const char *caption;
    } cases[] = {
        {R"({"correct": -3, "incorrect": 5})", "0%", "0 of 5 right"},
        {R"({"correct": 10, "incorrect": -3})", "100%", "10 of 10 right"},
        {R"({"correct": -3, "incorrect": 3})", "0%", "0 of 3 right"},
        // Counts no int can hold are no counts: nothing answered to rate.
        {R"({"correct": "9223372036854775807", "incorrect": "9223372036854775807"})", "\u2014", nullptr},
    };
    for (const auto &c : cases) {
        const MyPracticeTotals totals = MyPracticeTotals::fromJson(QJsonDocument::fromJson(QByteArray(c.json)).object());
        const QVariantMap accuracy = MyPracticeState::ringsFor(std::nullopt, std::nullopt, totals)[1].toMap();
        const double fraction = accuracy.value("fraction").toDouble();
        EXPECT_GE(fraction, 0.0) << c.json;
        EXPECT_LE(fraction, 1.0) << c.json;
        EXPECT_EQ(accuracy.value("centre").toString(), c.centre) << c.json;
        if (c.caption) EXPECT_EQ(accuracy.value("caption").toString(), c.caption) << c.json;
        // Looks for the typographic minus the formats use for negative numbers, so a negative
        // count in the caption is caught in that form.
        EXPECT_FALSE(accuracy.value("caption").toString().contains(QChar(0x2212))) << c.json;
    }
}

TEST_F(PracticeHistory, TheChipsTheSectionsAndTheSearchWait)
{
    // Opened on a chip other than "All", to see the filter reach the first request.
    const auto state = open(MyPracticeFilter::pyq);
    QStringList labels;
    // Until an answer tells which kinds there are, the chips are "All" and the chosen one, so the
    // choice stays visible.
    for (const QVariant &chip : state->chips()) labels << chip.toMap().value("label").toString();
    EXPECT_EQ(labels, QStringList({"All", "PYQ"})) << "before the first answer";
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(service.requestsTo("/api/user-test/my-practice").last().query.queryItemValue("filter"), "pyq");
    labels.clear();
    for (const QVariant &chip : state->chips()) labels << chip.toMap().value("label").toString();
    EXPECT_EQ(labels, QStringList({"All", "Test series", "Live", "AI tests", "Chapter", "PYQ"}));
    const QVariantList sections = state->sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].toMap().value("label").toString(), "DECEMBER 2026");
    EXPECT_EQ(sections[0].toMap().value("cards").toList().size(), 3);

    state->pickFilter(int(MyPracticeFilter::pyq));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/my-practice"), 1) << "the chosen chip again asks nothing";

    // The second call comes within the delay and replaces the first. Both trim to the same text,
    // and the request must carry "ssc" without the space.
    state->onSearch("ssc");
    state->onSearch("ssc ");
    // One millisecond short of the delay; the single millisecond added further down is what sends
    // the request.
    searchClock.advance(MyPracticeState::searchDelayMs - 1);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/my-practice"), 1) << "asked before the delay was over";
    searchClock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/my-practice") == 2; }, 10000));
    // A whole further delay passes, so a wait left over from the first call would show up as a
    // third request.
    searchClock.advance(MyPracticeState::searchDelayMs + 100);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/my-practice"), 2) << "one request for the typing";
    EXPECT_EQ(service.requestsTo("/api/user-test/my-practice").last().query.queryItemValue("q"), "ssc");
    ASSERT_TRUE(settled(*state));
    // Clearing does not wait: the clock is not moved here, and yet the request goes out, without a
    // q.
    state->clearSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/my-practice") == 3; }, 3000));
    EXPECT_FALSE(service.requestsTo("/api/user-test/my-practice").last().query.hasQueryItem("q"));
    ASSERT_TRUE(settled(*state));
    state->clearSearch();
    searchClock.advance(MyPracticeState::searchDelayMs + 100);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/user-test/my-practice"), 3) << "clearing an empty search asks nothing";
}

// Totals near the largest integer, as a broken service may send them, are
// no totals: the average time per question is shown as unknown, never
// negative nor made up.
TEST_F(PracticeHistory, TheAnswerStripOfHugeTotals)
{
    // The counts come as texts holding the largest 64-bit integer, so adding them would overflow.
    // The 600 seconds are valid, so the dash can only come from the counts.
    service.on("GET", "/api/user-test/my-practice",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"tests", QJsonArray()},
                                                            {"totals", QJsonObject{{"correct", "9223372036854775807"},
                                                                                   {"incorrect", "9223372036854775807"},
                                                                                   {"seconds", 600}}}}}}));
    const auto state = open();
    ASSERT_TRUE(settled(*state));
    // Stops the test here if the strip is shorter, since the next line reads its fourth entry.
    ASSERT_EQ(state->answerStrip().size(), 4);
    EXPECT_EQ(state->answerStrip()[3].toMap().value("value").toString(), QString::fromUtf8("\u2014"));
}

TEST_F(PracticeHistory, AFailedFirstLoadIsTheErrorViewAndAFailedRefreshKeepsTheRows)
{
    // Three answers in order: a body with only a msg, which fails the first load and whose text
    // becomes the error; a good page of five rows; and a dropped connection for the refresh.
    service.onSequence("GET", "/api/user-test/my-practice",
                       {Reply::json(QJsonObject{{"msg", "History is resting"}}),
                        Reply::fixture("service/api/user-test/my-practice.json"), Reply::closeConnection()});
    const auto state = open();
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->rows()->errorText(), "History is resting");
    state->retry();
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->rows()->count(), 5);
    // Rows are already showing, so this failure must not replace them with the error view: it is
    // told in a toast only.
    state->refresh();
    // (The client tries a dropped read again before it gives up.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/my-practice") >= 3; }, 8000));
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->rows()->count(), 5);
    EXPECT_EQ(lastToast(), "Check internet connection");
}

} // namespace practice_history_test

namespace practice_history_test {

// A service that answers every page with the same attempts, saying there
// are more: the history shows them once and stops asking; the same test
// taken twice is two attempts. The lines the screen shows follow the rows.
TEST_F(PracticeHistory, APageTheServiceRepeatsEndsTheHistory)
{
    // Twenty attempts over 19 ids: the first and the last share s-0 but lie 19 hours apart, so
    // telling rows apart by seriesId alone would lose one. All fall in December 2026, which gives
    // one month section.
    QJsonArray tests;
    for (int i = 0; i < 20; ++i)
        tests.append(QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i % 19)}, {"name", QStringLiteral("Mock %1").arg(i)},
                                 {"filter", "series"},
                                 {"attemptedAt", QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC).addSecs(-3600 * i).toString(Qt::ISODate)}});
    // The same answer for whatever page is asked for, with hasMore true, so paging can only end by
    // noticing that nothing new came.
    service.on("GET", "/api/user-test/my-practice",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", tests}, {"hasMore", true}}}}));
    const auto state = open();
    ASSERT_TRUE(settled(*state));
    ASSERT_EQ(state->rows()->count(), 20) << "a test taken twice is two attempts";
    // The columns decide how rows are packed into lines, so they are set before the lines are
    // counted: 20 rows in threes are six full lines and one of two.
    state->setColumns(3);
    // One month: its label and seven lines of three.
    EXPECT_EQ(state->lines()->rowCount(), 1 + 7);
    // Reaching the end of the list is what asks for the next page.
    state->rows()->viewEndAt(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/my-practice") == 2; }, 5000));
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->rows()->count(), 20) << "the repeated page was shown again";
    // The service still says there is more; a page with no new rows overrules it.
    EXPECT_FALSE(state->rows()->hasMore());
    state->rows()->viewEndAt(0, 0);
    EXPECT_EQ(requests("/api/user-test/my-practice"), 2) << "paged on past a repeated page";
    EXPECT_EQ(state->lines()->rowCount(), 1 + 7);
}

} // namespace practice_history_test

namespace practice_history_test {

// A service that sends hundreds of attempts where a page was asked for: the
// history reads them a page at a time as the list scrolls, and asks the
// service for more only once all it sent are shown, from past them.
TEST_F(PracticeHistory, AnAnswerLongerThanAPageIsReadAsTheListScrolls)
{
    // The attempts are an hour apart, so they run from 20 December back to 29 November and keep
    // their order by date.
    constexpr int sent = 500;
    QJsonArray tests;
    for (int i = 0; i < sent; ++i)
        tests.append(QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Mock %1").arg(i)},
                                 {"filter", "series"},
                                 {"attemptedAt", QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC).addSecs(-3600 * i).toString(Qt::ISODate)}});
    // Older than the 500 before it, so it belongs at the very end.
    const QJsonArray last{QJsonObject{{"seriesId", "s-last"}, {"name", "Last mock"}, {"filter", "series"},
                                      {"attemptedAt", "2026-01-02T10:00:00Z"}}};
    service.onSequence("GET", "/api/user-test/my-practice",
                       {Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", tests}, {"hasMore", true}}}}),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", last}, {"hasMore", false}}}})});
    const auto state = open();
    ASSERT_TRUE(settled(*state));
    // One answer brought all 500, but only the first page of them becomes rows; the rest are held
    // until the list is scrolled.
    EXPECT_EQ(state->rows()->count(), TestSeriesRepository::myPracticePageSize) << "the rows were read before any showed";
    EXPECT_TRUE(state->rows()->hasMore());
    const int lines = state->lines()->rowCount();
    int rows = state->rows()->count();
    // Each round acts as one scroll to the end. The wait also ends when no load is running, and
    // the check after it stops the test if no row was added, so a stalled history cannot loop for
    // ever.
    while (rows < sent) {
        state->rows()->viewEndAt(0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->rows()->count() > rows || !state->rows()->loadingMore(); }, 5000));
        ASSERT_GT(state->rows()->count(), rows) << "the held rows stopped at " << rows;
        rows = state->rows()->count();
        EXPECT_LE(rows, sent);
    }
    EXPECT_GT(state->lines()->rowCount(), lines);
    EXPECT_EQ(requests("/api/user-test/my-practice"), 1) << "the service was asked again while rows it sent were unread";
    // The held rows must come out in the order they were sent, ending with number 499.
    EXPECT_EQ(state->rows()->rows().last().row.name, "Mock 499");
    // Nothing is held any more, so this same call now goes to the service.
    state->rows()->viewEndAt(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/user-test/my-practice") == 2; }, 5000));
    ASSERT_TRUE(settled(*state));
    // The start is the number of rows received, 500, not one page size: asking from the end of the
    // first page would fetch rows already shown.
    EXPECT_EQ(service.requestsTo("/api/user-test/my-practice").last().query.queryItemValue("start"), QString::number(sent));
    EXPECT_EQ(state->rows()->count(), sent + 1);
    EXPECT_FALSE(state->rows()->hasMore());
}

} // namespace practice_history_test
