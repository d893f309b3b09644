// The test-series operations against the loopback service: requests as the
// service expects them (paths, one segment per id, body members in order and
// kinds), replies judged by their envelope, and every failure form.
#include "support/test_paths.h"
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "utils/json/json_reader.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/test_series_view_model.h"
#include "support/coro_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace test_series_service_test {

// Also the last path segment of both requests checked in the sample test.
const QString sampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");

// Base for the service tests: NetworkTest supplies the loopback service and the session, and this
// class adds the assembled engine, levelled log lines and short helpers. The TEST_F bodies sit in
// the global namespace, so the static wrappers let them call the network_test functions without
// naming it.
class ServiceTest : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    static QString textOf(std::exception_ptr failure) { return network_test::textOf(failure); }
    template<typename E>
    static std::optional<E> as(std::exception_ptr failure)
    {
        return network_test::as<E>(failure);
    }
    // The task is taken by rvalue reference and moved on, as QCoro tasks cannot be copied. It
    // gives back the exception the task ended with, for textOf() or as() to examine.
    template<typename T>
    static std::exception_ptr failureOf(QCoro::Task<T> &&task)
    {
        return network_test::failureOf(std::move(task));
    }

    QList<std::pair<LogLevel, QString>> levelledLines;
    LoggingManager::Sink fixtureSink;

    void SetUp() override
    {
        // The base set-up comes first; the sink installed below has to replace the one in place by
        // then, or the levels would not be recorded.
        NetworkTest::SetUp();
        // Every line with its level; the fixture's own list still fills.
        fixtureSink = LoggingManager::setSink([this](LogLevel level, const QString &line) {
            // One line goes to both lists: here with its level for loudLinesWith(), and in
            // logLines for whatever the base fixture does with it.
            levelledLines.append({level, line});
            logLines << line;
        });
        // The program's own assembly of the engine.
        app_entry::installTestEngine();
        // The view model is a single instance shared by all tests in the process, so lists and
        // picks left by an earlier one are dropped before the body runs.
        vm().resetForTest();
    }

    void TearDown() override
    {
        // Reset again while the network fixture still stands, and only then let the base take it
        // down.
        vm().resetForTest();
        NetworkTest::TearDown();
    }

    static TestSeriesViewModel &vm() { return TestSeriesViewModel::getInstance(); }

    // Drives a task to its end and returns its value. An exception in the task comes out of this
    // call, which is what the try blocks in the table tests rely on. Tasks without a value go to
    // the plain overload below.
    template<typename T>
    static T run(QCoro::Task<T> task)
    {
        return test_env::wait(std::move(task));
    }
    static void run(QCoro::Task<> task) { test_env::wait(std::move(task)); }

    // A dropped connection is tried on a fresh connection, as a first request
    // would be (a kept-alive one that the service closes is the HTTP layer's
    // own case, tested there).
    void freshConnections() { api().networkAccessManager().clearConnectionCache(); }

    // Gives an empty body when nothing was sent to the path, so a missing request shows up as a
    // failed comparison and not as last() on an empty list.
    QByteArray lastBody(const QString &path) const
    {
        const auto requests = service.requestsTo(path);
        return requests.isEmpty() ? QByteArray() : requests.last().body;
    }

    // Lines above debug level that hold the text.
    QStringList loudLinesWith(const QString &text) const
    {
        QStringList found;
        // Debug level itself is excluded, so text that appears only in debug lines is not
        // reported.
        for (const auto &[level, line] : levelledLines)
            if (level > LogLevel::debug && line.contains(text)) found << line;
        return found;
    }
};

// The same engine without a session or token, for calls that must cope with an empty user id.
class SignedOutServiceTest : public ServiceTest {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }
};

} // namespace test_series_service_test

using test_series_service_test::ServiceTest;
using test_series_service_test::SignedOutServiceTest;

// --- Question lists ---------------------------------------------------------

TEST_F(ServiceTest, TheSampleTestLoadsWithItsSectionsAndEveryAnswerKind)
{
    service.serveFolder(test_paths::data("/service"));
    // The plain list and the solutions run through the same checks; only the request path differs.
    // The order of the loop matters for the two path checks at the end.
    for (const bool isSolution : {false, true}) {
        SCOPED_TRACE(isSolution ? "solutions" : "test");
        const auto response = run(vm().getTestQuestionList(test_series_service_test::sampleTest, isSolution));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->state, 200);
        ASSERT_EQ(response->dataList.size(), 2) << "the section without questions is left out";
        EXPECT_EQ(response->dataList[0]->sectionName, "General Intelligence and Reasoning");
        EXPECT_EQ(response->dataList[1]->sectionName, "Quantitative Aptitude");
        // Collected over all sections in question order, so the flat list of six also checks that
        // neither sections nor questions were reordered.
        QList<int> kinds;
        bool table = false, picture = false, hindi = false, math = false;
        for (const SectionPtr &section : response->dataList) {
            EXPECT_TRUE(section->skippable);
            EXPECT_EQ(section->seriesTime, 60);
            for (const QuestionPtr &q : section->questionList) {
                kinds << isAnswerOptional(*q);
                // The flags add up over all questions: it is enough that one of them holds a
                // table, a picture or Hindi text. The formula needs both its marks in the same
                // question.
                table |= q->questionEn.contains("<table");
                picture |= q->questionEn.contains("<img");
                hindi |= q->questionHi.contains(QString::fromUtf8("प्रश्न")) || q->questionHi.contains(QString::fromUtf8("त्रिभुज"));
                math |= q->questionEn.contains("\\[") && q->questionEn.contains("x^2");
            }
        }
        EXPECT_EQ(kinds, (QList<int>{1, 1, 3, 2, 1, 1}));
        EXPECT_TRUE(table && picture && hindi && math);
        // The sample sends this value as text, and the model holds it as a number.
        EXPECT_EQ(response->dataList[1]->questionList[0]->marks, 2.0) << "marks sent as text";
    }
    // Request 0 belongs to the pass with isSolution false, request 1 to the pass with true.
    EXPECT_EQ(service.requests()[0].rawPath, "/api/series/questionsmob/ssc-cgl-tier1-mock-01");
    EXPECT_EQ(service.requests()[1].rawPath, "/api/series/solution-questionsmob/ssc-cgl-tier1-mock-01");
}

// Each case is one reply to the same call. The expected text is a small code that the branches at
// the end of the loop decode into no response, a section count, a type error or a message.
TEST_F(ServiceTest, QuestionListRepliesAndFailures)
{
    const QJsonObject filled{{"_id", "q"}, {"sec_id", "s"}, {"topic_id", "t"}};
    const QJsonObject full{{"section_id", "s-1"}, {"all_questions", QJsonArray{filled}}};
    const QJsonObject empty{{"section_id", "s-2"}, {"all_questions", QJsonArray{}}};
    struct Case {
        const char *name;
        Reply reply;
        // "none", "sections:<n>", a failure text, or "<malformed>".
        QString expected;
    };
    // An empty object means no response, while a reply whose sections are all empty is a response
    // with 0 sections. The state inside the body is not judged here: 401 still returns its
    // section. A refusal by HTTP status throws with the service's message.
    const QList<Case> cases = {
        {"empty object", Reply::json(QJsonObject{}), "none"},
        {"second section empty", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{full, empty}}}),
         "sections:1"},
        {"every section empty", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{empty, empty}}}),
         "sections:0"},
        {"another state is still returned", Reply::json(QJsonObject{{"state", 401}, {"data", QJsonArray{full}}}),
         "sections:1"},
        {"refused with a message", Reply::status(404, QJsonObject{{"message", "Test not found"}}), "Test not found"},
        {"a question without its id",
         Reply::json(QJsonObject{{"state", 200},
                                 {"data", QJsonArray{QJsonObject{{"section_id", "s-1"},
                                                                 {"all_questions", QJsonArray{QJsonObject{{"sec_id", "s"}}}}}}}}),
         "<malformed>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshConnections();
        // Old routes are removed so that only the reply of this case can answer.
        service.clearRoutes();
        service.on("GET", "/api/series/questionsmob/*", c.reply);
        std::optional<GetTestSeriesQuestionListMongoResponse> response;
        std::exception_ptr failure;
        try {
            response = run(vm().getTestQuestionList(QStringLiteral("t-1")));
        } catch (...) {
            failure = std::current_exception();
        }
        if (c.expected == "none") {
            EXPECT_FALSE(failure) << textOf(failure).toStdString();
            EXPECT_FALSE(response);
        } else if (c.expected.startsWith("sections:")) {
            ASSERT_TRUE(response) << textOf(failure).toStdString();
            // mid(9) skips the nine characters of "sections:", leaving for example "1".
            EXPECT_EQ(response->dataList.size(), c.expected.mid(9).toInt());
        } else if (c.expected == "<malformed>") {
            // The question has a sec_id but no _id, and the whole reply fails; it is not returned
            // with that question left out.
            EXPECT_TRUE(as<json::JsonTypeError>(failure));
        } else {
            EXPECT_EQ(textOf(failure), c.expected);
        }
    }
}

TEST_F(ServiceTest, IdsInPathsStayOneSegment)
{
    // One catch-all route answers any method and path with an empty object, which these calls
    // accept, so the test is only about what was sent.
    service.on("*", "/api/*", Reply::json(QJsonObject{}));
    // Holds the characters that would change a path if sent raw: a slash splits a segment, "?"
    // starts a query, "#" a fragment and "%" an escape. They must arrive as %2F, %3F, %23 and %25,
    // and the space as %20.
    const QString hostile = QStringLiteral("a/b c?d#e%");
    run(vm().getTestQuestionList(hostile));
    run(vm().getTestQuestionList(hostile, true));
    run(vm().getQuestionAverageTime(hostile, QStringLiteral("s/1"), QStringLiteral("t 1"), QStringLiteral("u?")));
    // With its slash encoded, "../u" stays a single segment, "..%2Fu"; sent raw it would climb one
    // level up. The attempt number, 2, comes last in the path although it is the first argument.
    run(vm().getTestUserSolutionListForMobile(2, hostile, QStringLiteral("../u")));
    // Only the test id is passed in; the "u-1" in the expected path is the signed-in user's.
    run(vm().getTestAttemptCount(hostile));
    run(vm().getPackageTabs(std::nullopt, hostile));

    // Built by a lambda called on the spot, so the list can be const. Raw paths are compared
    // because a decoded one would hide whether a slash had been encoded.
    const QStringList paths = [this] {
        QStringList list;
        for (const auto &r : service.requests()) list << r.rawPath;
        return list;
    }();
    EXPECT_EQ(paths, (QStringList{
                         "/api/series/questionsmob/a%2Fb%20c%3Fd%23e%25",
                         "/api/series/solution-questionsmob/a%2Fb%20c%3Fd%23e%25",
                         "/api/user-test/question-stats/t%201/s%2F1/a%2Fb%20c%3Fd%23e%25/u%3F",
                         "/api/user-test/user-solution-new/..%2Fu/a%2Fb%20c%3Fd%23e%25/2",
                         "/api/user-test/get-user-series-attempted-count/u-1/a%2Fb%20c%3Fd%23e%25",
                         "/api/packages/package-tabs/a%2Fb%20c%3Fd%23e%25",
                     }));
    // An unencoded "?" in an id would have moved the rest of it into the query.
    for (const auto &r : service.requests()) EXPECT_TRUE(r.query.isEmpty()) << r.rawPath.toStdString();
}

// --- Pause and resume -------------------------------------------------------------

TEST_F(ServiceTest, ResumeRepliesAndFailures)
{
    struct Case {
        const char *name;
        Reply reply;
        QString expected; // "none", "record", or the failure text passed on
    };
    // The smallest record used here as a valid one: both ids and a test_data with just its total
    // time.
    const QJsonObject record{{"user_id", "u-1"}, {"series_id", "t-1"},
                             {"test_data", QJsonObject{{"totalTime", "1799"}}}};
    // Nothing on file is an ordinary answer, not a failure, whether it comes as HTTP 404 or as
    // state 404 in the envelope. The last case has a longer message that merely begins with the
    // same words, and a 400; that one must reach the caller as an error.
    const QList<Case> cases = {
        {"empty reply", Reply::json(QJsonObject{}), "none"},
        {"a paused attempt", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", record}}), "record"},
        {"state other than 200", Reply::json(QJsonObject{{"state", 201}, {"data", record}}), "none"},
        {"state 200 without data", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}), "none"},
        {"the service's word for nothing on file",
         Reply::status(404, QJsonObject{{"msg", "No pause test data found"}}), "none"},
        {"the same word in an envelope", Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}),
         "none"},
        {"another refusal", Reply::status(400, QJsonObject{{"message", "No pause test data found for you"}}),
         "No pause test data found for you"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshConnections();
        service.clearRoutes();
        service.on("POST", "/api/user-test/resume-test", c.reply);
        std::optional<ResumeData> data;
        std::exception_ptr failure;
        try {
            data = run(vm().getTestPauseData(std::nullopt, QStringLiteral("p-1"), QStringLiteral("t-1"),
                                             QStringLiteral("u-1")));
        } catch (...) {
            failure = std::current_exception();
        }
        // For "none" the failure is checked as well, since an exception would leave data just as
        // empty.
        if (c.expected == "none") {
            EXPECT_FALSE(failure) << textOf(failure).toStdString();
            EXPECT_FALSE(data);
        } else if (c.expected == "record") {
            ASSERT_TRUE(data) << textOf(failure).toStdString();
            ASSERT_TRUE(data->testData);
            EXPECT_EQ(data->testData->totalTime, "1799");
        } else {
            EXPECT_EQ(textOf(failure), c.expected);
        }
    }
    // A malformed record is no "nothing on file".
    service.clearRoutes();
    service.on("POST", "/api/user-test/resume-test",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "paused"}}}}));
    // The data has a status but none of the ids, so reading it throws a type error. Treating it as
    // no record would let a new attempt start as if none had been paused.
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(
        vm().getTestPauseData(std::nullopt, QString("p"), QStringLiteral("t-1"), QStringLiteral("u-1")))));
}

TEST_F(ServiceTest, PauseRequestsCarryTheBatchBeforeThePausePackage)
{
    // The empty reply suffices, as only the request bodies are compared.
    service.on("POST", "/api/user-test/resume-test", Reply::json(QJsonObject{}));
    run(vm().getTestPauseData(QString("b-1"), QString("p-1"), QStringLiteral("t-1"), QStringLiteral("u-1")));
    // With both ids given, the batch is sent under package_id and the package is dropped.
    EXPECT_EQ(lastBody("/api/user-test/resume-test"), R"({"user_id":"u-1","series_id":"t-1","package_id":"b-1"})");
    run(vm().getTestPauseData(std::nullopt, QString("p-1"), QStringLiteral("t-1"), QStringLiteral("u-1")));
    EXPECT_EQ(lastBody("/api/user-test/resume-test"), R"({"user_id":"u-1","series_id":"t-1","package_id":"p-1"})");
    run(vm().getTestPauseData(std::nullopt, std::nullopt, QStringLiteral("t-1"), QStringLiteral("u-1")));
    // With neither, package_id is still present as null; the member is not left out.
    EXPECT_EQ(lastBody("/api/user-test/resume-test"), R"({"user_id":"u-1","series_id":"t-1","package_id":null})");
}

// One pause record is sent four times against four different replies. The log check comes last so
// that it covers the successful save and the failures alike.
TEST_F(ServiceTest, APauseRecordReachesTheServiceWholeAndNeverALoudLog)
{
    auto section = std::make_shared<GetTestSeriesSectionListMongo>();
    section->sectionId = QStringLiteral("sec-quant");
    section->sectionName = QStringLiteral("Quant");
    section->isAttempted = true;
    // The question gets no section id; the body below shows "sec-quant", taken from the section
    // around it.
    auto q = std::make_shared<AllQuestionMongo>();
    q->id = QStringLiteral("q-q-01");
    q->topicId = QStringLiteral("topic-fractions");
    q->answerType = QStringLiteral("numerical");
    q->isAnswered = q->isVisited = true;
    // An unusual number on purpose: the log check searches for this text, and a common value could
    // match an unrelated line.
    q->keyboardText = QStringLiteral("913.375");
    q->questionTime = 38;
    section->questionList = {q};
    const SectionList sections({section});

    // Replies are handed out one per call in this order, so the four saves below must keep their
    // order too.
    service.onSequence("POST", "/api/user-test/save-pause-test",
                       {Reply::json(QJsonObject{{"state", 200}, {"msg", "Test paused"}}), Reply::json(QJsonObject{}),
                        Reply::json(QJsonObject{{"msg", "no state"}}), Reply::status(500, QJsonObject{{"msg", "Busy"}})});
    const auto saved = run(vm().saveTestPauseData(QString("b-1"), QString("p-1"), pauseTestData(sections, 1799, {"Quant"}),
                                                  QStringLiteral("t-1"), QStringLiteral("u-1")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->state, 200);
    EXPECT_EQ(saved->msg, "Test paused");
    // The body is compared byte for byte, which fixes the member order at both levels and the
    // kinds: the answered count and q_time are numbers, the total time and the answer are text.
    // The empty list is written as [] and not left out.
    EXPECT_EQ(lastBody("/api/user-test/save-pause-test"),
              QByteArray(R"({"user_id":"u-1","series_id":"t-1","package_id":"b-1","test_data":{"totalQuestions":1,)"
                         R"("totalTime":"1799","allSections":["Quant"],"allAnswerData":[{"q_id":"q-q-01","q_time":38,)"
                         R"("sec_id":"sec-quant","q_ans":"913.375","topic_id":"topic-fractions",)"
                         R"("question_selection":"is_answered","answer_type":"numerical"}],"allNotAnswerData":[]}})"));
    EXPECT_EQ(service.requestsTo("/api/user-test/save-pause-test").last().header("content-type"), "application/json");

    EXPECT_FALSE(run(vm().saveTestPauseData(QString("b-1"), std::nullopt, pauseTestData(sections, 5, {}),
                                            QStringLiteral("t-1"), QStringLiteral("u-1"))))
        << "an empty reply is no record";
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().saveTestPauseData(
        QString("b-1"), std::nullopt, pauseTestData(sections, 5, {}), QStringLiteral("t-1"), QStringLiteral("u-1")))))
        << "a reply without its state is malformed, not saved";
    // The fourth reply is an HTTP 500 with its words under "msg"; they become the failure text.
    EXPECT_EQ(textOf(failureOf(vm().saveTestPauseData(QString("b-1"), std::nullopt, pauseTestData(sections, 5, {}),
                                                      QStringLiteral("t-1"), QStringLiteral("u-1")))),
              "Busy");
    // On failure this prints the offending lines, so the place that logged the answer can be found
    // from its text.
    EXPECT_TRUE(loudLinesWith("913.375").isEmpty()) << loudLinesWith("913.375").join('\n').toStdString();
}

// --- Bookmarks -----------------------------------------------------------------------

TEST_F(ServiceTest, BookmarksSendTheirMembersInOrder)
{
    // Four replies for four saves: accepted, empty, without a message, refused. An empty object
    // gives no result, while one that has a state but lacks its message is a type error.
    service.onSequence("POST", "/api/saved-questions",
                       {Reply::json(QJsonObject{{"state", 200}, {"message", "Question saved"}}),
                        Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"state", 200}}),
                        Reply::status(409, QJsonObject{{"message", "Already saved"}})});
    // The arguments run question, section, test, topic, user, but the body puts the topic and user
    // before the test, under seriesId. As all of them are text, a swap would compile; the body
    // check is what catches it.
    const auto saved = run(vm().saveTestQuestion("q-1", "sec-1", "t-1", "topic-1", "u-1"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->state, 200);
    EXPECT_EQ(lastBody("/api/saved-questions"),
              R"({"qid":"q-1","sectionId":"sec-1","topicId":"topic-1","userId":"u-1","seriesId":"t-1","customer_id":781})");
    EXPECT_FALSE(run(vm().saveTestQuestion("q-1", "sec-1", "t-1", "topic-1", "u-1")));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().saveTestQuestion("q-1", "s", "t", "p", "u"))))
        << "a reply without its message is malformed";
    EXPECT_EQ(textOf(failureOf(vm().saveTestQuestion("q-1", "s", "t", "p", "u"))), "Already saved");

    // Removing a bookmark is confirmed under "msg", whereas saving one reads "message"; the two
    // replies are not interchangeable.
    service.onSequence("POST", "/api/saved-questions/unsave",
                       {Reply::json(QJsonObject{{"state", 200}, {"msg", "Question removed"}}), Reply::json(QJsonObject{}),
                        Reply::status(503, QJsonObject{{"msg", "Busy"}})});
    const auto removed = run(vm().unSaveTestQuestion("q-1", "u-1"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->msg, "Question removed");
    // Here the user comes before the question, the reverse of the argument order.
    EXPECT_EQ(lastBody("/api/saved-questions/unsave"), R"({"userId":"u-1","qid":"q-1"})");
    EXPECT_FALSE(run(vm().unSaveTestQuestion("q-1", "u-1")));
    freshConnections();
    EXPECT_EQ(textOf(failureOf(vm().unSaveTestQuestion("q-1", "u-1"))), "Busy");
}

// --- Packages --------------------------------------------------------------------------

TEST_F(ServiceTest, PackageTypeSummary)
{
    // Each tab count tests one rule. " Mock " is trimmed, "PYQ" goes for its count of 0, the blank
    // tag goes, the second "Mock" is a repeat, the number 2024 becomes text and is kept with its
    // count of 3.9, and the stray text is skipped. What remains is "Mock" and "2024".
    const QJsonObject data{{"series", QJsonArray{1, 2, 3, 4, 5, 6, 7}},
                           {"tabCounts", QJsonArray{QJsonObject{{"tag", " Mock "}, {"count", 4}},
                                                    QJsonObject{{"tag", "PYQ"}, {"count", 0}},
                                                    QJsonObject{{"tag", "  "}, {"count", 2}},
                                                    QJsonObject{{"tag", "Mock"}, {"count", 1}},
                                                    QJsonObject{{"tag", 2024}, {"count", 3.9}}, "stray"}},
                           {"counts", QJsonObject{{"attempt", QJsonObject{{"all", 7}, {"attempted", 2},
                                                                          {"not_attempted", 5}}}}}};
    service.on("POST", "/api/series/package/test-series", Reply::json(QJsonObject{{"state", 200}, {"data", data}}));
    const PackageTypeInfo info = run(vm().getPackageTypeInfo(std::nullopt, false, QStringLiteral("pkg 1"),
                                                             PackageSection{"mains", "mocks", 3}, QStringLiteral("full")));
    EXPECT_EQ(info.total, 7) << "without a total, the series are counted";
    EXPECT_EQ(info.tags, (QStringList{"Mock", "2024"}));
    ASSERT_TRUE(info.attemptCounts);
    EXPECT_EQ(info.attemptCounts->notAttempted, 5);
    // Start 0 and limit 1 ask for a single row, as the summary is what matters. Stage and kind
    // come from the package section; its count of 3 is not sent.
    EXPECT_EQ(lastBody("/api/series/package/test-series"),
              R"({"start":0,"limit":1,"user_id":"u-1","packageId":"pkg 1","customTag":"all","withCounts":true,)"
              R"("type":"full","stage":"mains","kind":"mocks"})");

    // The true flag selects the previous-year path. The reply has no state and is accepted, and
    // its total wins over counting the one series; 12.8 is cut to 12, not rounded to 13.
    service.on("POST", "/api/series/package/previous-year-paper",
               Reply::json(QJsonObject{{"data", QJsonObject{{"total", 12.8}, {"series", QJsonArray{1}}}}}));
    const PackageTypeInfo pyq = run(vm().getPackageTypeInfo(std::nullopt, true, QStringLiteral("p")));
    EXPECT_EQ(pyq.total, 12);
    EXPECT_FALSE(pyq.attemptCounts);
    // Without a section or type, those members are left out of the body altogether instead of
    // being sent as null.
    EXPECT_EQ(lastBody("/api/series/package/previous-year-paper"),
              R"({"start":0,"limit":1,"user_id":"u-1","packageId":"p","customTag":"all","withCounts":true})");

    // Data that is not an object gives an empty summary with total 0, not a failure.
    service.on("POST", "/api/series/package/test-series", Reply::json(QJsonObject{{"data", "none"}}));
    const PackageTypeInfo nothing = run(vm().getPackageTypeInfo(std::nullopt, false, QStringLiteral("p")));
    EXPECT_EQ(nothing.total, 0);
    EXPECT_TRUE(nothing.tags.isEmpty());

    // A count sent as the text "4" is a type error, though 3.9 was accepted above: any number will
    // do, text will not.
    service.on("POST", "/api/series/package/test-series",
               Reply::json(QJsonObject{{"data", QJsonObject{{"tabCounts", QJsonArray{QJsonObject{{"tag", "Mock"},
                                                                                                  {"count", "4"}}}}}}}));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().getPackageTypeInfo(std::nullopt, false, QStringLiteral("p")))));
}

TEST_F(ServiceTest, PackageTabsAndAnalytics)
{
    // The lists mix usable entries with ones to drop: a repeat after trimming, a null, a blank
    // value, a section with only a stage, and a bare number. None of them may fail the whole
    // reply.
    service.on("GET", "/api/packages/package-tabs/*",
               Reply::json(QJsonObject{
                   {"data", QJsonArray{" Mock ", "Mock", QJsonValue(), "PYQ"}},
                   {"types", QJsonArray{QJsonObject{{"value", " full "}, {"label", ""}},
                                        QJsonObject{{"value", "full"}, {"label", "Again"}},
                                        QJsonObject{{"value", " "}}, QJsonObject{{"value", "sectional"}, {"label", "Sectional"}}}},
                   {"sections", QJsonArray{QJsonObject{{"stage", "mains"}, {"kind", "mocks"}, {"count", 4.5}},
                                           QJsonObject{{"stage", "prelims"}}, 7}}}));
    const PackageTabs tabs = run(vm().getPackageTabs(std::nullopt, QStringLiteral("pkg-1"), PackageSection{"mains", "mocks", 0}));
    EXPECT_EQ(tabs.tags, (QStringList{"Mock", "PYQ"}));
    ASSERT_EQ(tabs.types.size(), 2);
    // The first "full" wins and its empty label is replaced by its trimmed value; the later one
    // labelled "Again" is dropped.
    EXPECT_EQ(tabs.types[0], (PackageTestType{"full", "full"}));
    EXPECT_EQ(tabs.types[1], (PackageTestType{"sectional", "Sectional"}));
    ASSERT_EQ(tabs.sections.size(), 1);
    // The count of 4.5 is cut to 4.
    EXPECT_EQ(tabs.sections[0], (PackageSection{"mains", "mocks", 4}));
    const auto request = service.requestsTo("/api/packages/package-tabs/pkg-1").last();
    // The chosen section travels as query items and not in the path.
    EXPECT_EQ(request.query.queryItemValue("stage"), "mains");
    EXPECT_EQ(request.query.queryItemValue("kind"), "mocks");

    // The four replies cover success, another state, an empty object and a number sent as text.
    service.onSequence("POST", "/api/packages/user-package-analytics",
                       {Reply::json(QJsonObject{{"state", 200},
                                                {"data", QJsonObject{{"total_attempted", 3}, {"total_tests", 40},
                                                                     {"best", 88.6}, {"accuracy", 71.2},
                                                                     {"next_series", QJsonObject{{"_id", "s-4"}}}}}}),
                        Reply::json(QJsonObject{{"state", 500}, {"data", QJsonObject{{"best", 1}}}}),
                        Reply::json(QJsonObject{}),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"best", "88"}}}})});
    const auto analytics = run(vm().getUserPackageAnalytics(std::nullopt, QStringLiteral("pkg-1")));
    ASSERT_TRUE(analytics);
    // Fractions are cut, not rounded: 88.6 gives 88 and 71.2 gives 71.
    EXPECT_EQ(analytics->best, 88);
    EXPECT_EQ(analytics->accuracy, 71);
    EXPECT_EQ(analytics->totalTests, 40);
    ASSERT_TRUE(analytics->nextSeries);
    EXPECT_EQ(lastBody("/api/packages/user-package-analytics"), R"({"userId":"u-1","packageId":"pkg-1"})");
    // State 500 gives no analytics even though the reply carries data, and the empty object after
    // it gives none either. Only the last reply, with "88" as text, throws.
    EXPECT_FALSE(run(vm().getUserPackageAnalytics(std::nullopt, QStringLiteral("pkg-1"))));
    EXPECT_FALSE(run(vm().getUserPackageAnalytics(std::nullopt, QStringLiteral("pkg-1"))));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().getUserPackageAnalytics(std::nullopt, QStringLiteral("pkg-1")))));
}

// Package lists are published as a value with a kind, and run() returns normally even when the
// load failed. Callers have to look at the kind; the error is kept inside the value.
TEST_F(ServiceTest, PackageListsGoThroughLoadingToTheirRowsOrTheFailure)
{
    service.serveFolder(test_paths::data("/service"));
    QList<PackageListValue::Kind> seen;
    QObject listening; // the view model outlives this test; the connection must not
    // The slot reads the list at the moment of the signal, so the value must be set before it is
    // announced. Emitting first would record none and loading instead of loading and loaded.
    QObject::connect(&vm(), &TestSeriesViewModel::freePackagesChanged, &listening,
                     [&seen] { seen << TestSeriesViewModel::getInstance().freePackages().kind; });
    EXPECT_EQ(vm().freePackages().kind, PackageListValue::Kind::none);
    run(vm().getFreePackages());
    EXPECT_EQ(seen, (QList<PackageListValue::Kind>{PackageListValue::Kind::loading, PackageListValue::Kind::loaded}));
    ASSERT_EQ(vm().freePackages().packages.size(), 3);
    EXPECT_EQ(vm().freePackages().packages[0].staticId, "daily-quiz");
    EXPECT_EQ(lastBody("/api/packages/free-packages"), R"({"userId":"u-1"})");

    run(vm().getEnrolledPackages());
    ASSERT_EQ(vm().enrolledPackages().kind, PackageListValue::Kind::loaded);
    EXPECT_EQ(vm().enrolledPackages().packages[0].packageName, "SSC CGL Test Series");

    // A refusal is a failure with the service's words, never an empty list.
    service.on("POST", "/api/packages/enrolled-packages",
               Reply::json(QJsonObject{{"state", 403}, {"message", "Not for you"}, {"data", QJsonArray{}}}));
    run(vm().getEnrolledPackages());
    // The reply carries an empty data list too, so only its state of 403 tells it from a student
    // without packages. The successful empty list further down must come out as loaded.
    ASSERT_EQ(vm().enrolledPackages().kind, PackageListValue::Kind::failed);
    EXPECT_EQ(textOf(vm().enrolledPackages().error), "Not for you");
    service.on("POST", "/api/packages/enrolled-packages", Reply::json(QJsonObject{}));
    run(vm().getEnrolledPackages());
    EXPECT_EQ(vm().enrolledPackages().kind, PackageListValue::Kind::failed) << "an empty answer is unreadable";
    service.on("POST", "/api/packages/enrolled-packages", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    run(vm().getEnrolledPackages());
    EXPECT_EQ(vm().enrolledPackages().kind, PackageListValue::Kind::loaded);
    EXPECT_TRUE(vm().enrolledPackages().packages.isEmpty());

    // Free packages were loaded with three rows at the start of this test; after the failed reload
    // the rows must be gone and not remain beside the error.
    service.on("POST", "/api/packages/free-packages", Reply::status(503, QJsonObject{{"msg", "Busy"}}));
    freshConnections();
    run(vm().getFreePackages());
    ASSERT_EQ(vm().freePackages().kind, PackageListValue::Kind::failed);
    EXPECT_EQ(textOf(vm().freePackages().error), "Busy");
    EXPECT_TRUE(vm().freePackages().packages.isEmpty());

    service.on("POST", "/api/packages/free-packages", Reply::json(QJsonObject{{"state", 200}, {"data", "rows"}}));
    run(vm().getFreePackages());
    EXPECT_EQ(vm().freePackages().kind, PackageListValue::Kind::failed) << "a malformed list is a failure";
}

// Puts the view model in a non-default state, runs the clearing it has registered for sign-out and
// expects the defaults back.
TEST_F(ServiceTest, SignOutForgetsTheStudentsListsAndPicks)
{
    service.serveFolder(test_paths::data("/service"));
    run(vm().getFreePackages());
    // My Practice is one of the three default picks, so toggling removes it and two are left.
    ASSERT_TRUE(vm().toggleZvTestsShortcut(ZvTestsShortcut::myPractice));
    ASSERT_EQ(vm().zvTestsShortcuts().size(), 2);
    bool ran = false;
    // Only the entry with this name is run, which keeps the other registered caches out of the
    // test. The flag below makes a renamed or missing entry fail by itself.
    for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches())
        if (cache.name == "test series view model") {
            cache.clear();
            ran = true;
        }
    ASSERT_TRUE(ran) << "the view model registers its clearing";
    EXPECT_EQ(vm().freePackages().kind, PackageListValue::Kind::none);
    // Clearing restores the three default picks; it does not leave an empty list.
    EXPECT_EQ(vm().zvTestsShortcuts(),
              (QList<ZvTestsShortcut>{ZvTestsShortcut::myTests, ZvTestsShortcut::myPractice, ZvTestsShortcut::liveTest}));
}

// --- Shortcuts -------------------------------------------------------------------------------

TEST_F(ServiceTest, ShortcutPicksLoadFromTheStore)
{
    using S = ZvTestsShortcut;
    // A case sets the three stored values before a load and names the picks and the stored text
    // expected afterwards. Cases flagged unreadable also expect the My Tests flag to stay as it
    // was.
    struct Case {
        const char *name;
        std::optional<QString> picks;
        std::optional<QString> older;
        bool myTestsAdded;
        QList<S> expected;
        std::optional<QString> writtenBack; // the picks text afterwards
        bool unreadable = false;
    };
    // My Tests is put in front once, while its flag is unset and the list lacks it, and the result
    // is written back. Names are trimmed and compared without case, so " AI_TEST " and "ai_test"
    // are one pick; "test_series" is not offered and is skipped. That list already holds
    // "my_tests", so its text is left untouched. An empty list with the flag set stays empty, but
    // an unreadable text falls back to the defaults.
    const QList<Case> cases = {
        {"nothing stored", std::nullopt, std::nullopt, false, {S::myTests, S::myPractice, S::liveTest}, std::nullopt},
        {"two picks without My Tests yet", R"(["daily_quiz","ai_test"])", std::nullopt, false,
         {S::myTests, S::dailyQuiz, S::aiTest}, QString(R"(["my_tests","daily_quiz","ai_test"])")},
        {"the same picks once My Tests was offered", R"(["daily_quiz","ai_test"])", std::nullopt, true,
         {S::dailyQuiz, S::aiTest}, QString(R"(["daily_quiz","ai_test"])")},
        {"an older list with one kind", std::nullopt, R"(["chapter_test"])", false,
         {S::myTests, S::myPractice, S::liveTest}, QString(R"(["my_tests","my_practice","live_test"])")},
        {"repeats, strangers and kinds never offered", R"(["test_series"," AI_TEST ","ai_test","nothing",null,"my_tests","pyq_papers"])",
         std::nullopt, false, {S::aiTest, S::myTests, S::pyqPapers},
         QString(R"(["test_series"," AI_TEST ","ai_test","nothing",null,"my_tests","pyq_papers"])")},
        {"an empty list", "[]", std::nullopt, true, {}, QString("[]")},
        {"not a list", R"({"a":1})", std::nullopt, false, {S::myTests, S::myPractice, S::liveTest},
         QString(R"({"a":1})"), true},
        {"an older text that is no JSON", std::nullopt, QString("oops"), false,
         {S::myTests, S::myPractice, S::liveTest}, std::nullopt, true},
    };
    SharedPreferenceManager preferences;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set for each case, as the store is shared by the loop. An empty
        // optional leaves no key behind, which the last case needs after the one before it stored
        // a text.
        preferences.setString("zvTestsShortcutPicks", c.picks);
        preferences.setString("zvTestsShortcuts", c.older);
        preferences.setBool("zvTestsMyTestsAdded", c.myTestsAdded);
        // A new spy per case counts that load alone. One signal is expected even when the text is
        // unreadable or the picks come out unchanged.
        QSignalSpy published(&vm(), &TestSeriesViewModel::zvTestsShortcutsChanged);
        run(vm().loadZvTestsShortcuts());
        EXPECT_EQ(published.size(), 1);
        EXPECT_EQ(vm().zvTestsShortcuts(), c.expected);
        // The key is looked up first so that an absent text and an empty one are not confused.
        EXPECT_EQ(preferences.containsKey("zvTestsShortcutPicks") ? std::optional(preferences.getString("zvTestsShortcutPicks"))
                                                                  : std::nullopt,
                  c.writtenBack);
        // An unreadable store stops before the flag is set.
        EXPECT_EQ(preferences.getBool("zvTestsMyTestsAdded"), c.unreadable ? c.myTestsAdded : true);
    }
    // The order is part of the check, with the three defaults at the front of the nine kinds
    // offered.
    EXPECT_EQ(TestSeriesViewModel::zvTestsShortcutsOffered(),
              (QList<S>{S::myTests, S::myPractice, S::liveTest, S::pyqPapers, S::chapterTest, S::sectionalTest,
                        S::dailyQuiz, S::aiTest, S::savedQuestions}));
}

TEST_F(ServiceTest, TogglingKeepsAtMostThreePicks)
{
    using S = ZvTestsShortcut;
    SharedPreferenceManager preferences;
    EXPECT_EQ(vm().zvTestsShortcuts(), (QList<S>{S::myTests, S::myPractice, S::liveTest}));
    // The three defaults already fill the list. The refusal returns false, changes nothing and, as
    // checked below, writes nothing to the store.
    EXPECT_FALSE(vm().toggleZvTestsShortcut(S::dailyQuiz)) << "a fourth kind is refused";
    EXPECT_EQ(vm().zvTestsShortcuts(), (QList<S>{S::myTests, S::myPractice, S::liveTest}));
    EXPECT_FALSE(preferences.containsKey("zvTestsShortcutPicks"));
    EXPECT_TRUE(vm().toggleZvTestsShortcut(S::myPractice));
    EXPECT_EQ(vm().zvTestsShortcuts(), (QList<S>{S::myTests, S::liveTest}));
    EXPECT_TRUE(vm().toggleZvTestsShortcut(S::myPractice));
    // A pick that is removed and added again does not return to its old place: it moves from
    // second to last.
    EXPECT_EQ(vm().zvTestsShortcuts(), (QList<S>{S::myTests, S::liveTest, S::myPractice})) << "appended at the end";
    EXPECT_EQ(preferences.getString("zvTestsShortcutPicks"), R"(["my_tests","live_test","my_practice"])");
    // What was saved is what the next start reads.
    preferences.setBool("zvTestsMyTestsAdded", false);
    run(vm().loadZvTestsShortcuts());
    // Although the flag was set back, My Tests is not added a second time, since the saved list
    // already has it.
    EXPECT_EQ(vm().zvTestsShortcuts(), (QList<S>{S::myTests, S::liveTest, S::myPractice}));
}

// --- Attempt data ------------------------------------------------------------------------

TEST_F(ServiceTest, AttemptDataRepliesAreTakenOnlyOnStateTwoHundred)
{
    // The replies are success, state 204, an empty object and HTTP 500. The middle two give no
    // result, and only the last one throws.
    service.onSequence("GET", "/api/user-test/question-stats/*",
                       {Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"qid", "q-1"}, {"avg", 61.5},
                                                                                    {"avgTime", 40}, {"is_saved", true}}}}),
                        Reply::json(QJsonObject{{"state", 204}}), Reply::json(QJsonObject{}),
                        Reply::status(500, QJsonObject{{"message", "Stats down"}})});
    const auto stats = run(vm().getQuestionAverageTime("q-1", "s-1", "t-1", "u-1"));
    ASSERT_TRUE(stats && stats->data);
    EXPECT_EQ(stats->data->avg, 61.5);
    EXPECT_TRUE(stats->data->isSaved);
    // The arguments are question, section, test, user, while the path runs test, section,
    // question, user.
    EXPECT_EQ(service.requests().last().rawPath, "/api/user-test/question-stats/t-1/s-1/q-1/u-1");
    EXPECT_FALSE(run(vm().getQuestionAverageTime("q-1", "s-1", "t-1", "u-1")));
    EXPECT_FALSE(run(vm().getQuestionAverageTime("q-1", "s-1", "t-1", "u-1")));
    EXPECT_EQ(textOf(failureOf(vm().getQuestionAverageTime("q-1", "s-1", "t-1", "u-1"))), "Stats down");

    // Ids and answers come both as numbers and as text and are all held as text: 11 becomes "11"
    // and 62.5 becomes "62.5".
    const QJsonObject sectionA{{"section_id", "s-1"}, {"ansData", QJsonArray{QJsonObject{{"q_id", 11}, {"q_time", 30}, {"q_ans", 2}}}},
                               {"notAnsData", QJsonArray{QJsonObject{{"q_id", "q-12"}}}},
                               {"correct_ids", QJsonArray{"q-11", 13}}, {"incorrect_ids", QJsonArray{}},
                               {"accuracy", 62.5}};
    // This section has neither answers nor accuracy and must still be read, adding its ids to the
    // joined lists.
    const QJsonObject sectionB{{"section_id", "s-2"}, {"correct_ids", QJsonArray{"q-21"}},
                               {"partial_correct_ids", QJsonArray{"q-22"}}};
    service.on("GET", "/api/user-test/user-solution-new/*",
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{sectionA, sectionB}}}));
    const auto solutions = run(vm().getTestUserSolutionListForMobile(2, "t-1", "u-1"));
    ASSERT_TRUE(solutions);
    EXPECT_EQ(solutions->message, "ok");
    // The ids of all sections are joined by commas in section order, two from the first and one
    // from the second. A kind with no ids at all gives the empty text.
    EXPECT_EQ(solutions->correctIdsText, "q-11,13,q-21");
    EXPECT_EQ(solutions->incorrectIdsText, "");
    EXPECT_EQ(solutions->partialIdsText, "q-22");
    // Answered and unanswered questions share one list, the answered first: one from ansData and
    // one from notAnsData.
    ASSERT_EQ(solutions->dataList[0].userSolutions.size(), 2);
    EXPECT_EQ(solutions->dataList[0].userSolutions[0].qId, "11");
    EXPECT_EQ(solutions->dataList[0].userSolutions[0].answer, "2");
    EXPECT_EQ(solutions->dataList[0].accuracy, "62.5");
    EXPECT_EQ(service.requests().last().rawPath, "/api/user-test/user-solution-new/u-1/t-1/2");

    service.on("GET", "/api/user-test/user-solution-new/*",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"marks", "12"}}}}}));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().getTestUserSolutionListForMobile(1, "t-1", "u-1"))));

    service.onSequence("GET", "/api/user-test/get-user-series-attempted-count/*",
                       {Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 3}}),
                        Reply::json(QJsonObject{{"attempted_count", 3}})});
    const auto count = run(vm().getTestAttemptCount("t-1"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->attemptedCount, 3);
    EXPECT_EQ(service.requests().last().rawPath, "/api/user-test/get-user-series-attempted-count/u-1/t-1");
    // The same count without a state is a type error and is not taken as 3.
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(vm().getTestAttemptCount("t-1")))) << "a count without its state";
}

TEST_F(SignedOutServiceTest, SignedOutCallsStillGoOutWithAnEmptyUser)
{
    service.on("GET", "/api/user-test/get-user-series-attempted-count/*", Reply::json(QJsonObject{}));
    service.on("POST", "/api/packages/user-package-analytics", Reply::json(QJsonObject{}));
    EXPECT_FALSE(run(vm().getTestAttemptCount("t-1")));
    // With nobody signed in the user segment is empty, hence the double slash, and the request
    // still goes out. The caller gets no result because the reply is empty, not because the call
    // was held back.
    EXPECT_EQ(service.requests().last().rawPath, "/api/user-test/get-user-series-attempted-count//t-1");
    run(vm().getUserPackageAnalytics(std::nullopt, QStringLiteral("p")));
    EXPECT_EQ(lastBody("/api/packages/user-package-analytics"), R"({"userId":"","packageId":"p"})");
}

// Checks the order of effects: the zone is stored on the device only after the service has
// accepted it, and the service's value takes precedence over the chosen one.
TEST_F(ServiceTest, ZoneChoicesAreSavedWithTheServiceFirst)
{
    UserDataHelper &users = UserDataHelper::getInstance();
    // Five replies for five saves in order: accepted without naming a zone, accepted with another
    // zone, refused without words, refused with words, and HTTP 503.
    service.onSequence(
        "POST", "/api/users/zones",
        {Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"user_zones", QJsonObject{{"packages", QJsonObject{}}}}}}}),
         Reply::json(QJsonObject{{"state", 200},
                                 {"data", QJsonObject{{"user_zones", QJsonObject{{"courses", QJsonObject{{"c-1", "z-south"}}}}}}}}),
         Reply::json(QJsonObject{{"state", 400}}), Reply::json(QJsonObject{{"state", 400}, {"message", "Zone closed"}}),
         Reply::status(503, QJsonObject{{"msg", "Busy"}})});

    run(vm().saveUserZone("pkg-1", ZoneScope::package, "z-north"));
    EXPECT_EQ(lastBody("/api/users/zones"), R"({"packageId":"pkg-1","zoneId":"z-north","keep_existing":false})");
    EXPECT_EQ(users.getZone(ZoneScope::package, "pkg-1"), "z-north") << "the chosen zone when the reply names none";

    run(vm().saveUserZone("c-1", ZoneScope::course, "z-north"));
    // Packages send packageId; a course sends its type and a plain id. The type's text is taken
    // from zone_scope, so this check follows that function and does not fix the word itself.
    EXPECT_EQ(lastBody("/api/users/zones"),
              R"({"type":")" + zone_scope::type(ZoneScope::course).toUtf8() + R"(","id":"c-1","zoneId":"z-north","keep_existing":false})");
    EXPECT_EQ(users.getZone(ZoneScope::course, "c-1"), "z-south") << "the service's own value";

    // A refusal that gives no message still needs a text to show, so a general one is used.
    EXPECT_EQ(textOf(failureOf(vm().saveUserZone("pkg-2", ZoneScope::package, "z-east"))),
              "Something went wrong try again later");
    EXPECT_EQ(textOf(failureOf(vm().saveUserZone("pkg-2", ZoneScope::package, "z-east"))), "Zone closed");
    freshConnections();
    EXPECT_EQ(textOf(failureOf(vm().saveUserZone("pkg-2", ZoneScope::package, "z-east"))), "Busy");
    EXPECT_EQ(users.getZone(ZoneScope::package, "pkg-2"), std::nullopt) << "a refused choice is not stored";

    // Counted just before the live-test call, so the check sees whether that one call sent
    // anything, however many saves came earlier.
    const qsizetype sent = service.requestsTo("/api/users/zones").size();
    run(vm().saveUserZone("live-9", ZoneScope::liveTest, "z-west"));
    EXPECT_EQ(service.requestsTo("/api/users/zones").size(), sent) << "live-test zones stay on the device";
    EXPECT_EQ(users.getZone(ZoneScope::liveTest, "live-9"), "z-west");
}
