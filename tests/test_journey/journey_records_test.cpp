// The journey records read from the service's JSON, and the repository
// against the loopback service: its paths, its kept results and its failures.
#include "journey_fixture.h"

#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <QTest>
#include <limits>

namespace journey_records_test {

using namespace journey_test;

// QJsonDocument::fromJson returns a null document for text it can't parse, and object() of a
// document that holds no object is an empty one. A typing slip in a test's JSON therefore reaches
// the readers as {} and shows up as default values in the expectations, not as a parse error.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(text).object(); }

// The type key settles the result for mocks, mock, pyq, sectional and chapter, whatever the format
// says: "mock" with "sec" stays a mock. For "quiz" the format decides: "sec" gives sectional,
// "full" gives mock, none gives chapter. The empty key and "Mock" with a capital both fall back to
// chapter, so keys are matched by case.
TEST(JourneyRecords, AttemptTypeFromTypeThenFormat)
{
    struct Case {
        QString type;
        std::optional<QString> format;
        JourneyTestType expected;
    };
    const QList<Case> cases{
        {"mocks", {}, JourneyTestType::mock},       {"mock", "sec", JourneyTestType::mock},
        {"pyq", {}, JourneyTestType::pyq},          {"sectional", "full", JourneyTestType::sectional},
        {"chapter", "full", JourneyTestType::chapter}, {"quiz", "sec", JourneyTestType::sectional},
        {"quiz", "full", JourneyTestType::mock},    {"quiz", {}, JourneyTestType::chapter},
        {"", {}, JourneyTestType::chapter},         {"Mock", {}, JourneyTestType::chapter},
    };
    // The message prints the type alone, so the three quiz rows read alike in a failure; the
    // expected values, which differ for all three, tell them apart.
    for (const Case &c : cases)
        EXPECT_EQ(journey_types::fromKeys(c.type, c.format), c.expected) << c.type.toStdString();
    EXPECT_EQ(journey_types::label(JourneyTestType::chapter), "Chapter test");
}

// One attempt mixes JSON kinds on purpose, and each expectation pins the reading rule of one
// field. Numbers in text are accepted for score, wrong, timeCorrectSec and the sections' max,
// while secPerQ and percentile take a JSON number alone.
TEST(JourneyRecords, AttemptFieldsAreReadLeniently)
{
    // The sections array holds an object, a number and a null, and one section comes out.
    // "average" is an array where an object is expected and reads as absent, while "topper" is an
    // object and is kept even though its secPerQ is not.
    const SeriesJourneyTest test = SeriesJourneyTest::fromJson(parse(R"({
        "id": 7, "testId": "t1", "type": "quiz", "format": "sec", "poolId": "", "packageName": " Pack ",
        "subject": "   ", "takenAt": "not a date", "score": "42.5", "max": 100, "correct": 12.9,
        "wrong": "3", "skipped": "2.5", "timeCorrectSec": "61.5",
        "sections": [{"name": "Maths ", "score": 10, "max": "20", "correct": 5, "wrong": 1}, 3, null],
        "topper": {"score": 90, "accuracy": "95", "secPerQ": "30"}, "average": [], "percentile": "87.5"})"));
    EXPECT_EQ(test.id, "7");
    EXPECT_EQ(test.type, JourneyTestType::sectional);
    // An empty pool id reads as no pool at all. That matters to the merging of attempts tested
    // below, where a test without a pool is kept apart from another with the same testId.
    EXPECT_FALSE(test.poolId.has_value());
    EXPECT_EQ(test.packageName, "Pack");
    EXPECT_FALSE(test.subject.has_value());
    EXPECT_FALSE(test.takenAt.has_value());
    EXPECT_DOUBLE_EQ(test.score, 42.5);
    // An attempt's count drops the fraction, 12.9 to 12. The counts of the journeys list round
    // instead (9.5 gives 10 there), so the two readers can't share one helper without changing
    // results.
    EXPECT_EQ(test.correct, 12);
    EXPECT_EQ(test.wrong, 3);
    EXPECT_EQ(test.skipped, 0) << "a text with a fraction is no whole number";
    EXPECT_DOUBLE_EQ(test.timeCorrectSec, 61.5);
    ASSERT_EQ(test.sections.size(), 1);
    // The section's name keeps its trailing space, unlike packageName above, which is trimmed to
    // "Pack".
    EXPECT_EQ(test.sections[0].name, "Maths ");
    EXPECT_DOUBLE_EQ(test.sections[0].max, 20);
    ASSERT_TRUE(test.topper.has_value());
    EXPECT_DOUBLE_EQ(test.topper->accuracy, 95);
    EXPECT_FALSE(test.topper->secPerQ.has_value()) << "only a JSON number gives seconds per question";
    EXPECT_FALSE(test.average.has_value());
    EXPECT_FALSE(test.percentile.has_value()) << "a percentile in text is no percentile";
    // The optional is compared with a plain double, and an empty optional equals no value, so this
    // one line checks both that the percentile is present and that it is 87.5.
    EXPECT_EQ(SeriesJourneyTest::fromJson(parse(R"({"percentile": 87.5})")).percentile, 87.5);
}

// Two attempts with the same testId and poolId are one paper. The one with the later takenAt stays
// in tests, and the exam id of the one left out goes to doubledExamIds: with e3 on 3 March and e10
// on 10 March, "b" is kept and "e3" is listed.
TEST(JourneyRecords, OnePaperCountsOnceWithItsLaterAttempt)
{
    struct Case {
        const char *name;
        const char *attempts;
        QStringList kept;
        QStringList doubled;
    };
    // The rows cover both list orders, missing dates and ties. A date beats no date from either
    // side, and at the same instant the first in the list stays, so exam "2" is the doubled one.
    // The last row checks sorting alone: "early" moves before "late", while the undated "none"
    // stays third.
    const QList<Case> cases{
        {"two packages, the later attempt stays",
         R"([{"id":"a","testId":"p","poolId":"x","examId":"e3","takenAt":"2025-03-03T10:00:00"},
             {"id":"b","testId":"p","poolId":"x","examId":"e10","takenAt":"2025-03-10T10:00:00"}])",
         {"b"}, {"e3"}},
        {"the later attempt first in the list",
         R"([{"id":"b","testId":"p","poolId":"x","examId":"e10","takenAt":"2025-03-10T10:00:00"},
             {"id":"a","testId":"p","poolId":"x","examId":"e3","takenAt":"2025-03-03T10:00:00"}])",
         {"b"}, {"e3"}},
        {"a dated attempt beats an earlier undated one",
         R"([{"id":"a","testId":"p","poolId":"x","examId":"u"},
             {"id":"b","testId":"p","poolId":"x","examId":"d","takenAt":"2025-03-10T10:00:00"}])",
         {"b"}, {"u"}},
        {"an undated later attempt never replaces",
         R"([{"id":"a","testId":"p","poolId":"x","examId":"d","takenAt":"2025-03-10T10:00:00"},
             {"id":"b","testId":"p","poolId":"x","examId":"u"}])",
         {"a"}, {"u"}},
        {"the same instant keeps the first",
         R"([{"id":"a","testId":"p","poolId":"x","examId":"1","takenAt":"2025-03-10T10:00:00"},
             {"id":"b","testId":"p","poolId":"x","examId":"2","takenAt":"2025-03-10T10:00:00"}])",
         {"a"}, {"2"}},
        {"without a pool nothing merges",
         R"([{"id":"a","testId":"p","examId":"1","takenAt":"2025-03-10T10:00:00"},
             {"id":"b","testId":"p","examId":"2","takenAt":"2025-03-11T10:00:00"},
             {"id":"c","testId":"p","poolId":"y","examId":"3","takenAt":"2025-03-12T10:00:00"}])",
         {"a", "b", "c"}, {}},
        {"other tests of one pool stay apart",
         R"([{"id":"a","testId":"p","poolId":"x","takenAt":"2025-03-10T10:00:00"},
             {"id":"b","testId":"q","poolId":"x","takenAt":"2025-03-11T10:00:00"}])",
         {"a", "b"}, {}},
        {"earliest first; undated keep their place",
         R"([{"id":"late","takenAt":"2025-05-01T10:00:00"},{"id":"early","takenAt":"2025-01-01T10:00:00"},
             {"id":"none"}])",
         {"early", "late", "none"}, {}},
    };
    for (const Case &c : cases) {
        // An attempts text that fails to parse would give an empty array and so an empty kept
        // list. Since each row expects at least one id, such a slip fails the row instead of
        // passing unseen.
        const QJsonArray attempts = QJsonDocument::fromJson(c.attempts).array();
        const SeriesJourney journey = SeriesJourney::fromJson(QJsonObject{{"attempts", attempts}});
        // The ids are gathered in the order of journey.tests, so one comparison checks which
        // attempts were kept and also how they were sorted.
        QStringList kept;
        for (const SeriesJourneyTest &test : journey.tests) kept << test.id;
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(journey.doubledExamIds, c.doubled) << c.name;
    }
}

// Totals go through the same key reading as attempt types. "mocks" 3 and "mock" "2" add up to 5
// mocks, the unknown key "full" counts as chapter with 4, and totalTests() sums them to 9.
TEST(JourneyRecords, JourneyPackageTotalsTopicsAndExams)
{
    const SeriesJourney journey = SeriesJourney::fromJson(parse(R"({
        "package": {"name": " CGL Pack ", "exam": "SSC CGL", "totals": {"mocks": 3, "mock": "2", "full": 4}},
        "topics": [{"examId": "cgl", "subject": " Maths", "topic": "Algebra ", "score": 4, "max": 8}, "x"],
        "exams": [{"id": "cgl", "name": " CGL ", "board": "SSC"}], "truncated": "true"})"));
    EXPECT_TRUE(journey.tests.isEmpty());
    EXPECT_TRUE(journey.doubledExamIds.isEmpty());
    EXPECT_EQ(journey.name, "CGL Pack");
    EXPECT_EQ(journey.totals.value(JourneyTestType::mock), 5);
    EXPECT_EQ(journey.totals.value(JourneyTestType::chapter), 4);
    EXPECT_EQ(journey.totalTests(), 9);
    ASSERT_EQ(journey.topics.size(), 1);
    EXPECT_EQ(journey.topics[0].subject, "Maths");
    EXPECT_EQ(journey.topics[0].topic, "Algebra");
    ASSERT_EQ(journey.exams.size(), 1);
    EXPECT_EQ(journey.exams[0].name, "CGL");
    EXPECT_FALSE(journey.truncated) << "only the JSON value true";
    // A package that is no object is read as one without totals, so the sum is 0 and the reading
    // goes on.
    EXPECT_EQ(SeriesJourney::fromJson(parse(R"({"package": [], "truncated": true})")).totalTests(), 0);
    EXPECT_TRUE(SeriesJourney::fromJson(parse(R"({"truncated": true})")).truncated);
}

// A total no int can hold, or below zero, is no total; totals that add up
// past int stop at the largest count instead of wrapping.
TEST(JourneyRecords, HugeTotalsStopAtTheLargestCountInsteadOfWrapping)
{
    // `mocks` is the total expected for the mock type by itself and `all` the sum over the types.
    // They are checked apart because the limit applies at both steps.
    struct Case {
        const char *name;
        const char *totals;
        int mocks;
        int all;
    };
    const int top = std::numeric_limits<int>::max();
    // In the first row 2147483647 + 5 stops at the largest int within one type. In the second
    // 2000000000 mocks still fit, and only the sum with pyq goes past the limit. In the last, 1e12
    // and -2147483649 are dropped as unusable while the 4 beside them counts, so one bad key does
    // not spoil its type.
    for (const Case &c : QList<Case>{
             {"two keys of one type", R"({"mocks": 2147483647, "mock": "5"})", top, top},
             {"types that add up past int", R"({"mocks": 2000000000, "pyq": 2000000000, "chapter": 9})", 2000000000, top},
             {"a huge and a negative", R"({"mocks": 1e12, "mock": -3})", 0, 0},
             {"a huge beside a sane one", R"({"mocks": 1e12, "mock": 4, "pyq": -2147483649})", 4, 4},
         }) {
        // The row's totals are spliced in at %1 as JSON text. The pointer from constData() belongs
        // to a temporary byte array that lives to the end of this full expression, long enough for
        // parse() to read it; kept in a variable of its own, the pointer would dangle.
        const SeriesJourney journey = SeriesJourney::fromJson(
            parse(QStringLiteral(R"({"package": {"totals": %1}})").arg(QString::fromUtf8(c.totals)).toUtf8().constData()));
        EXPECT_EQ(journey.totals.value(JourneyTestType::mock), c.mocks) << c.name;
        EXPECT_EQ(journey.totalTests(), c.all) << c.name;
    }
}

// The best usable percentile among the attempts picks the band, so 99.2 beside 98.9 gives the top
// 1 percent. The lower edge belongs to its band: 99 gives 1 and 98.9 gives 5. A best of 40 earns
// no band.
TEST(JourneyRecords, TopPercentBands)
{
    struct Case {
        QList<std::optional<double>> percentiles;
        std::optional<int> band;
    };
    // {} stands for no attempts at all and {std::nullopt} for one attempt without a percentile;
    // both give no band. In the damaged rows a good value still counts by itself: 250 beside 80
    // gives 25, not 1.
    const QList<Case> cases{
        {{99.2, 98.9}, 1}, {{99}, 1}, {{98.9}, 5}, {{95}, 5}, {{90}, 10}, {{80}, 25},
        {{50}, 50},        {{40}, std::nullopt}, {{}, std::nullopt}, {{std::nullopt}, std::nullopt},
        {{std::nullopt, 92}, 10},
        // Damaged values are left out, never read as a rank.
        {{101}, std::nullopt}, {{250, 80}, 25}, {{-5}, std::nullopt}, {{-5, 99}, 1},
        {{std::numeric_limits<double>::quiet_NaN()}, std::nullopt},
        {{std::numeric_limits<double>::infinity(), 90}, 10},
    };
    for (const Case &c : cases) {
        QList<SeriesJourneyTest> tests;
        for (const auto &p : c.percentiles) {
            // The attempts are filled in directly because JSON has no NaN or infinity, so those
            // rows could not be written as a service reply.
            SeriesJourneyTest test;
            test.percentile = p;
            tests << test;
        }
        EXPECT_EQ(SeriesJourney::topPercentOf(tests), c.band) << c.percentiles.size();
    }
}

// Counts in the list and its cards are rounded: 2.5 packages become 3, 9.5 tests become 10 and a
// rank of 12.4 becomes 12. Text that is no number, the value true and a count below zero all read
// as 0.
TEST(JourneyRecords, JourneysListAndCards)
{
    // Of the four entries in packages, the three objects become cards and the 7 is passed over. A
    // card survives a package that is no object, as the second does, and one that has nothing but
    // a status, as the third does.
    const TestJourneys list = TestJourneys::fromJson(parse(R"({
        "summary": {"packages": 2.5, "exams": "3", "testsTaken": "x", "attempts": true, "since": "2025-01-05T08:00:00"},
        "packages": [
            {"package": {"id": "p1", "name": "One", "board": {"id": "ssc", "name": null}, "exam": {"id": 5, "name": "CGL"}},
             "status": "Completed", "scores": [40, "42.5", null, "x"], "maxScore": "200", "cutoff": "n/a",
             "testsDone": "4", "testsTotal": 9.5, "attempts": -2.5},
            {"package": [], "status": "completed", "best": {"score": "81", "rank": 12.4}, "cleared": 2, "streak": "3"},
            {"status": "justStarted"}, 7]})"));
    EXPECT_EQ(list.packages, 3);
    EXPECT_EQ(list.exams, 3);
    EXPECT_EQ(list.testsTaken, 0);
    EXPECT_EQ(list.attempts, 0);
    ASSERT_TRUE(list.since.has_value());
    EXPECT_EQ(list.since->time().hour(), 8) << "no zone conversion";
    ASSERT_EQ(list.cards.size(), 3);
    const JourneyCard &first = list.cards[0];
    EXPECT_EQ(first.status, JourneyStatus::active) << "status keys are case-sensitive";
    // The null and the "x" are left out rather than read as 0, so a damaged score can't pull a
    // card's figures down; "42.5" in text counts.
    EXPECT_EQ(first.scores, (QList<double>{40, 42.5}));
    EXPECT_EQ(first.maxScore, 200);
    EXPECT_FALSE(first.cutoff.has_value());
    EXPECT_EQ(first.testsDone, 4);
    EXPECT_EQ(first.testsTotal, 10);
    EXPECT_EQ(first.attempts, 0) << "a count below zero is none";
    // Without a "best" object the score falls to 0 but the rank stays empty, so a missing rank can
    // be told from a real one.
    EXPECT_EQ(first.bestScore, 0);
    EXPECT_FALSE(first.bestRank.has_value());
    EXPECT_EQ(first.package.boardId, "ssc");
    EXPECT_FALSE(first.package.boardName.has_value());
    EXPECT_EQ(first.package.examId, "5");
    EXPECT_EQ(list.cards[1].status, JourneyStatus::completed);
    EXPECT_EQ(list.cards[1].bestScore, 81);
    EXPECT_EQ(list.cards[1].bestRank, 12);
    EXPECT_EQ(list.cards[1].streak, 3);
    EXPECT_TRUE(list.cards[1].package.id.isEmpty());
    EXPECT_EQ(list.cards[2].status, JourneyStatus::justStarted);
    EXPECT_EQ(TestJourneys::fromJson(parse(R"({"summary": 4})")).packages, 0);
}

// The screen text is more than a label: it is the value sent as `screen` when a practice journey
// is fetched, and the first half of its cache key. Changing "live-test" or "test-series" here
// would change requests and keys too.
TEST(JourneyRecords, KindTexts)
{
    struct Case {
        JourneyScreenKind kind;
        QString screen, title, start;
    };
    const QList<Case> cases{
        {JourneyScreenKind::testSeries, "test-series", "Test Series", "Start Test 1"},
        {JourneyScreenKind::pyp, "pyp", "PYP", "Start Paper 1"},
        {JourneyScreenKind::chapter, "chapter", "Chapter Test", "Start a chapter test"},
        {JourneyScreenKind::sectional, "sectional", "Sectional Test", "Start a sectional"},
        {JourneyScreenKind::quiz, "quiz", "Daily Quiz", "Start a quiz"},
        {JourneyScreenKind::ai, "ai", "AI Test", "Start an AI test"},
        {JourneyScreenKind::live, "live-test", "Live Test", "Start a live test"},
        {JourneyScreenKind::practice, "practice", "Practice", "Start a test"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(journey_kinds::screen(c.kind), c.screen);
        EXPECT_EQ(journey_kinds::title(c.kind), c.title);
        EXPECT_EQ(journey_kinds::startLabel(c.kind), c.start);
    }
}

// ---- the repository against the loopback service

using JourneyRepository = JourneyTest;

// TEST_F takes its fixture from the first argument, so the alias above runs these tests on
// JourneyTest under the name JourneyRepository. The test follows each fetch to the path it asks
// for and then to the entry it leaves behind.
TEST_F(JourneyRepository, RequestsAndWhatTheyKeep)
{
    service.on("GET", "/api/test-journeys", Reply::json(envelope(journeysData({card("p1")}))));
    service.on("GET", "/api/practice-journey/package/*", Reply::json(envelope(journeyData({attempt("a", "")}))));
    service.on("GET", "/api/practice-journey", Reply::json(envelope(journeyData({}, "Practice"))));
    service.on("GET", "/api/mentor-notes/journeys",
               Reply::json(envelope({{"note", QJsonObject{{"mentor", QJsonObject{{"name", "Mentor"}}}, {"text", "Keep going"}}}, {"pending", true}})));

    // The kept results are read through static functions, not through one repository object, so
    // the test first proves that nothing is held before its own fetch.
    EXPECT_FALSE(TestJourneyRepository::lastJourneys().has_value());
    EXPECT_EQ(test_env::wait(repository().getJourneys()).cards.size(), 1);
    EXPECT_EQ(service.requests().last().rawPath, "/api/test-journeys");
    ASSERT_TRUE(TestJourneyRepository::lastJourneys().has_value());

    // The id holds a slash and a space. Sent raw, the slash would add a path segment and ask for
    // something else, so it goes out as p%2F1%20x. The entry is kept under the id as the caller
    // wrote it, and "p" finds nothing.
    test_env::wait(repository().getSeriesJourney("p/1 x"));
    EXPECT_EQ(service.requests().last().rawPath, "/api/practice-journey/package/p%2F1%20x");
    ASSERT_TRUE(TestJourneyRepository::cachedJourney("p/1 x").has_value());
    EXPECT_FALSE(TestJourneyRepository::cachedJourney("p").has_value());

    // With the empty board and without one: two requests, one entry.
    test_env::wait(repository().getPracticeJourney(JourneyScreenKind::live, std::nullopt));
    const fake_api::RecordedRequest without = service.requests().last();
    EXPECT_EQ(without.rawPath, "/api/practice-journey");
    EXPECT_EQ(without.query.query(), "screen=live-test");
    // The fetch was made with no board and the lookup uses an empty one. practiceKey gives "pyp|"
    // for a missing board, so a missing and an empty board share an entry although their queries
    // differ: one omits `board`, the other sends it empty.
    EXPECT_TRUE(TestJourneyRepository::cachedPracticeJourney(JourneyScreenKind::live, QString()).has_value());
    test_env::wait(repository().getPracticeJourney(JourneyScreenKind::live, QString()));
    EXPECT_EQ(service.requests().last().query.query(), "screen=live-test&board=");
    test_env::wait(repository().getPracticeJourney(JourneyScreenKind::pyp, QString("a&b=c")));
    // Left unescaped, "a&b=c" would split into board=a and b=c. Decoding the value and counting
    // two query items, screen and board, together rule that out.
    EXPECT_EQ(service.requests().last().query.queryItemValue("board", QUrl::FullyDecoded), "a&b=c");
    EXPECT_EQ(service.requests().last().query.queryItems().size(), 2);
    EXPECT_EQ(TestJourneyRepository::practiceKey(JourneyScreenKind::pyp, std::nullopt), "pyp|");

    const MentorNoteResult note = test_env::wait(repository().getJourneysNote());
    EXPECT_EQ(service.requests().last().rawPath, "/api/mentor-notes/journeys");
    ASSERT_TRUE(note.note.has_value());
    EXPECT_TRUE(note.pending);
}

// Registering the same route again replaces its reply, which lets one package id answer with
// "First", a 500 and "Second" in turn. The middle fetch reports its failure to the caller and
// leaves "First" in place; the last one overwrites it.
TEST_F(JourneyRepository, AFailedFetchKeepsTheEntryAndASuccessOverwritesIt)
{
    service.on("GET", "/api/practice-journey/package/p1", Reply::json(envelope(journeyData({}, "First"))));
    test_env::wait(repository().getSeriesJourney("p1"));
    service.on("GET", "/api/practice-journey/package/p1", Reply::status(500, QJsonObject{{"message", "down"}}));
    const auto failure = network_test::failureOf(repository().getSeriesJourney("p1"));
    ASSERT_TRUE(network_test::as<ApiStatusException>(failure).has_value());
    EXPECT_EQ(TestJourneyRepository::cachedJourney("p1")->name, "First");
    service.on("GET", "/api/practice-journey/package/p1", Reply::json(envelope(journeyData({}, "Second"))));
    test_env::wait(repository().getSeriesJourney("p1"));
    EXPECT_EQ(TestJourneyRepository::cachedJourney("p1")->name, "Second");
}

// When data is an array, missing or a string, the fetch fails with the envelope's own state and
// msg. The status comes from the body: the row without a state has no status, and the row without
// a msg has an empty message.
TEST_F(JourneyRepository, DataThatIsNoObjectFailsWithTheEnvelope)
{
    struct Case {
        QJsonObject reply;
        std::optional<int> status;
        QString message;
    };
    const QList<Case> cases{
        {{{"state", 200}, {"msg", "Nothing here"}, {"data", QJsonArray{1}}}, 200, "Nothing here"},
        {{{"msg", "No data"}}, std::nullopt, "No data"},
        {{{"state", 404}, {"data", "x"}}, 404, ""},
    };
    for (const Case &c : cases) {
        service.on("GET", "/api/test-journeys", Reply::json(c.reply));
        const auto failure = network_test::as<ApiStatusException>(network_test::failureOf(repository().getJourneys()));
        ASSERT_TRUE(failure.has_value()) << c.message.toStdString();
        EXPECT_EQ(failure->statusCode(), c.status);
        EXPECT_EQ(failure->message(), c.message);
        EXPECT_FALSE(failure->pageLeft());
    }
    // None of the three failures may leave a list behind, so this is checked before the successful
    // fetch below fills it.
    EXPECT_FALSE(TestJourneyRepository::lastJourneys().has_value());

    // Any state with an object for data reads it.
    service.on("GET", "/api/test-journeys", Reply::json(QJsonObject{{"state", 500}, {"data", journeysData({})}}));
    EXPECT_TRUE(test_env::wait(repository().getJourneys()).cards.isEmpty());

    // A state that is no integer is a malformed reply.
    service.on("GET", "/api/mentor-notes/journeys", Reply::json(QJsonObject{{"state", "ok"}, {"data", 3}}));
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(network_test::failureOf(repository().getJourneysNote())).has_value());
}

// One fetch fills each of the three stores: the list, a package's journey and a practice journey.
// The ASSERT before signing out shows that there was something to empty, else the checks after it
// could pass on stores that were never filled.
TEST_F(JourneyRepository, SignOutEmptiesEveryKeptJourney)
{
    service.on("GET", "/api/test-journeys", Reply::json(envelope(journeysData({card("p1")}))));
    service.on("GET", "/api/practice-journey/package/p1", Reply::json(envelope(journeyData({attempt("a", "")}))));
    service.on("GET", "/api/practice-journey", Reply::json(envelope(journeyData({attempt("b", "")}))));
    test_env::wait(repository().getJourneys());
    test_env::wait(repository().getSeriesJourney("p1"));
    test_env::wait(repository().getPracticeJourney(JourneyScreenKind::pyp, QString("ssc")));
    ASSERT_TRUE(TestJourneyRepository::cachedJourney("p1").has_value());

    signOut();
    EXPECT_FALSE(TestJourneyRepository::lastJourneys().has_value());
    EXPECT_FALSE(TestJourneyRepository::cachedJourney("p1").has_value());
    EXPECT_FALSE(TestJourneyRepository::cachedPracticeJourney(JourneyScreenKind::pyp, QString("ssc")).has_value());
}

// The first call gets the "previous" reply and the second "next". Signing out while the first is
// held must not fail the caller, who still receives "previous", but that answer must not be
// stored, or the next student would be shown it.
TEST_F(JourneyRepository, AFetchInFlightAtSignOutKeepsOutOfTheNextStudentsEntries)
{
    fake_api::HeldReplies held;
    service.on("GET", "/api/practice-journey/package/p1",
               held(Reply::json(envelope(journeyData({attempt("previous", "")}))),
                    Reply::json(envelope(journeyData({attempt("next", "")})))));
    auto inFlight = repository().getSeriesJourney("p1");
    // The sign-out has to come after the service has received the call. Without this wait the
    // request might not have left yet, and the test would no longer cover an answer that crosses a
    // sign-out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.calls() == 1; }, 20000));
    signOut();
    held.open();
    EXPECT_EQ(test_env::wait(std::move(inFlight)).tests.first().id, "previous");
    EXPECT_FALSE(TestJourneyRepository::cachedJourney("p1").has_value());

    test_env::wait(repository().getSeriesJourney("p1"));
    // A fetch begun after the sign-out is stored as usual, so signing out bars the old answer and
    // not the package id.
    EXPECT_EQ(TestJourneyRepository::cachedJourney("p1")->tests.first().id, "next");
}

} // namespace journey_records_test
