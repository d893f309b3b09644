// The practice history, the daily-quiz calendar and the practice of saved
// questions against the loopback service, and the lenient history records.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "view_model/attempt_pdf_view_model.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>

namespace practice_calls_test {

using Reply = fake_api::Reply;

// Both view models are singletons that would carry what one test loaded into the next, so they are
// reset before and after each test. A test sets a reply on the base fixture's service, waits for
// the call, then checks the request sent and what was read back.
class PracticeCalls : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        AttemptPdfViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        AttemptPdfViewModel::getInstance().resetForTest();
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    static TestSeriesViewModel &vm() { return TestSeriesViewModel::getInstance(); }
};

} // namespace practice_calls_test

using practice_calls_test::PracticeCalls;
using practice_calls_test::Reply;

TEST_F(PracticeCalls, DailyQuizCalendarSendsCalendarDays)
{
    // The second entry of days is a plain string; it must be passed over without costing the valid
    // day beside it.
    service.on("GET", "/api/daily-quiz/calendar",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"days", QJsonArray{QJsonObject{{"date", "2026-03-01"},
                                                                                            {"done", 1}, {"total", 2}},
                                                                                "junk"}},
                                                            {"streak", 4}}}}));
    // Late in the evening: the day is the caller's, not shifted to UTC.
    const QDateTime from(QDate(2026, 3, 1), QTime(23, 30), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    // This end would show a shift: 00:05 at +05:30 is 18:35 UTC on 30 March, so a day taken in UTC
    // would send 2026-03-30. The start is 18:00 UTC on the same 1 March and reads alike either
    // way.
    const QDateTime to(QDate(2026, 3, 31), QTime(0, 5), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    const std::optional<DailyQuizCalendar> calendar = test_env::wait(vm().getDailyQuizCalendar({}, from, to));
    const QUrlQuery query = service.requestsTo("/api/daily-quiz/calendar").last().query;
    EXPECT_EQ(query.queryItemValue("from"), "2026-03-01");
    EXPECT_EQ(query.queryItemValue("to"), "2026-03-31");
    ASSERT_TRUE(calendar.has_value());
    ASSERT_EQ(calendar->days.size(), 1);
    ASSERT_TRUE(calendar->days.contains(QDate(2026, 3, 1)));
    EXPECT_EQ(calendar->days.value(QDate(2026, 3, 1)).done, 1);
    EXPECT_EQ(calendar->days.value(QDate(2026, 3, 1)).total, 2);
    EXPECT_EQ(calendar->streak, 4);

    // Registering the route again replaces its reply. An array where an object is expected gives
    // no calendar at all, not a calendar without days.
    service.on("GET", "/api/daily-quiz/calendar", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    EXPECT_FALSE(test_env::wait(vm().getDailyQuizCalendar({}, from, to)).has_value());
}

TEST_F(PracticeCalls, MyPracticeAsksAPageAndSeedsThePdfStates)
{
    service.on("GET", "/api/user-test/my-practice",
               Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonObject{{"tests", QJsonArray{QJsonObject{{"seriesId", "s-1"}, {"userPdfResult", QJsonValue::Null}},
                                                             QJsonObject{{"seriesId", "s-2"}},
                                                             QJsonObject{{"seriesId", "s-3"},
                                                                         {"userPdfResult", QJsonObject{{"status", "done"}, {"url", "https://files.example/s3.pdf"}}}}}},
                                        {"hasMore", true}}}}));
    const MyPracticePage page = test_env::wait(vm().getMyPractice({}, MyPracticeFilter::series, "  ssc  ", 40));
    QUrlQuery query = service.requestsTo("/api/user-test/my-practice").last().query;
    EXPECT_EQ(query.queryItemValue("filter"), "series");
    EXPECT_EQ(query.queryItemValue("q"), "ssc");
    EXPECT_EQ(query.queryItemValue("start"), "40");
    EXPECT_EQ(query.queryItemValue("limit"), "20");
    ASSERT_EQ(page.tests.size(), 3);
    EXPECT_TRUE(page.hasMore);
    // An explicit null for userPdfResult counts as known, while a missing key leaves the state
    // unknown; treating the two alike would break s-1 or s-2. Loading the page is what fills these
    // notifiers.
    EXPECT_TRUE(AttemptPdfViewModel::getInstance().notifier("s-1")->known());
    EXPECT_FALSE(AttemptPdfViewModel::getInstance().notifier("s-2")->known());
    EXPECT_TRUE(AttemptPdfViewModel::getInstance().notifier("s-3")->known());

    // A search of spaces trims to nothing, and q is then left out rather than sent empty. No start
    // is passed, so the 0 is the call's default.
    test_env::wait(vm().getMyPractice({}, MyPracticeFilter::all, "   "));
    query = service.requestsTo("/api/user-test/my-practice").last().query;
    EXPECT_FALSE(query.hasQueryItem("q"));
    EXPECT_EQ(query.queryItemValue("start"), "0");

    // No page: the service's message, or the general one.
    service.on("GET", "/api/user-test/my-practice", Reply::json(QJsonObject{{"state", 200}, {"msg", "Try later"}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getMyPractice({}, MyPracticeFilter::all, ""))),
              "Try later");
    service.on("GET", "/api/user-test/my-practice", Reply::json(QJsonObject{{"state", 200}, {"data", "x"}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getMyPractice({}, MyPracticeFilter::all, ""))),
              "Something went wrong");
}

TEST_F(PracticeCalls, PracticeSavedQuestionsGivesTheGeneratedTestOrTheState)
{
    service.on("POST", "/api/saved-questions/practice",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"seriesId", "gen-1"}, {"minutes", 20}}}}));
    GeneratedAiTestData test = test_env::wait(vm().practiceSavedQuestions(15, QStringList{"math", "gk"}));
    EXPECT_EQ(test.seriesId, "gen-1");
    QJsonObject body = service.requestsTo("/api/saved-questions/practice").last().json();
    EXPECT_EQ(body, (QJsonObject{{"subjectIds", QJsonArray{"math", "gk"}}, {"count", 15}}));
    test_env::wait(vm().practiceSavedQuestions(10));
    body = service.requestsTo("/api/saved-questions/practice").last().json();
    // Without subjects the subjectIds key is absent, not an empty list.
    EXPECT_EQ(body, (QJsonObject{{"count", 10}}));

    // Each row is a reply without a usable test. The status expected is the state inside the body,
    // not the HTTP one: 422 as sent, 200 although the call fails over its data, and none when the
    // body has no state. A missing or empty message gives the general text.
    const struct {
        QJsonObject reply;
        std::optional<int> status;
        QString message;
    } cases[] = {
        {QJsonObject{{"state", 422}, {"message", "Save some questions first"}}, 422, "Save some questions first"},
        {QJsonObject{{"state", 200}, {"data", QJsonArray{}}}, 200, "Something went wrong"},
        {QJsonObject{{"message", ""}}, std::nullopt, "Something went wrong"},
    };
    for (const auto &c : cases) {
        service.on("POST", "/api/saved-questions/practice", Reply::json(c.reply));
        const auto failure =
            network_test::as<ApiStatusException>(network_test::failureOf(vm().practiceSavedQuestions(5)));
        ASSERT_TRUE(failure.has_value()) << c.message.toStdString();
        EXPECT_EQ(failure->statusCode(), c.status);
        EXPECT_EQ(failure->message(), c.message);
        EXPECT_FALSE(failure->pageLeft());
    }
}

TEST(PracticeHistoryRecords, LenientReading)
{
    // Of the six entries three are dropped: the number, the array and the one with a blank
    // seriesId. The rest keep their order, so indexes 0, 1 and 2 below are a, b and c.
    const QJsonObject page{
        {"tests", QJsonArray{3, QJsonArray{}, QJsonObject{{"seriesId", "  "}},
                             QJsonObject{{"seriesId", "a"}, {"questions", 12.7}, {"pattern", "NEW"},
                                         {"context", QJsonObject{{"series", "SSC CGL"}, {"exam", "SSC CGL"},
                                                                 {"subject", "Maths"}}}},
                             QJsonObject{{"seriesId", "b"}, {"questions", "12"}, {"pattern", "new"},
                                         {"name", " "}, {"resultAt", QDateTime::currentDateTimeUtc().addSecs(60).toString(Qt::ISODate)}},
                             QJsonObject{{"seriesId", "c"}, {"questions", "12.0"}, {"pattern", "old"}, {"filter", "Live"}}}},
        {"counts", QJsonObject{{"all", 9}, {"live", "abc"}}},
        {"totals", QJsonObject{{"correct", 30}, {"incorrect", 10}, {"skipped", 50}}}};
    const MyPracticePage read = MyPracticePage::fromJson(page);
    ASSERT_EQ(read.tests.size(), 3);
    EXPECT_EQ(read.tests[0].seriesId, "a");
    // 12.7 is cut down to 12, not rounded to 13. Text is read too, so "12" gives 12, but "12.0"
    // gives no value.
    EXPECT_EQ(read.tests[0].questions, 12);
    // Case counts: "NEW" is not "new", and a pattern that is not recognised reads as both. The
    // filter "Live" of the third test likewise reads as none.
    EXPECT_EQ(read.tests[0].pattern, TestPattern::both);
    // Series and exam hold the same text, which appears once in the tags.
    EXPECT_EQ(read.tests[0].context.tags(), QStringList({"SSC CGL", "Maths"}));
    EXPECT_FALSE(read.tests[0].resultPending());
    EXPECT_EQ(read.tests[1].questions, 12);
    EXPECT_EQ(read.tests[1].pattern, TestPattern::newPattern);
    EXPECT_EQ(read.tests[1].name, "Test");
    // Its resultAt was set 60 seconds ahead of now, so it is still to come. The first test has no
    // resultAt and is not pending.
    EXPECT_TRUE(read.tests[1].resultPending());
    EXPECT_FALSE(read.tests[2].questions.has_value());
    EXPECT_FALSE(read.tests[2].filter.has_value());
    // This 9 is the number of entries, not the 9 sent for all: the reply names two filters, yet
    // the map holds others too. The count "abc" reads as 0.
    EXPECT_EQ(read.counts.size(), 9);
    EXPECT_EQ(read.counts.value(MyPracticeFilter::all), 9);
    EXPECT_EQ(read.counts.value(MyPracticeFilter::live), 0);
    // Skipped questions stay out of it: 30 / (30 + 10) is 0.75, where counting the 50 skipped
    // would give 30 / 90.
    EXPECT_EQ(read.totals.accuracy(), 0.75);
    EXPECT_FALSE(read.hasMore);

    // Here totals is a number, hasMore is text and counts is absent. Absent counts leave the map
    // empty instead of filled with zeros.
    const MyPracticePage bare = MyPracticePage::fromJson(QJsonObject{{"totals", 5}, {"hasMore", "true"}});
    EXPECT_TRUE(bare.counts.isEmpty());
    EXPECT_EQ(bare.totals.correct, 0);
    // With nothing answered there is nothing to divide by, so there is no accuracy rather than one
    // of 0.
    EXPECT_FALSE(bare.totals.accuracy().has_value());
    EXPECT_FALSE(bare.hasMore);
    EXPECT_EQ(MyPracticeFilters::label(MyPracticeFilter::ai), "AI tests");
}
