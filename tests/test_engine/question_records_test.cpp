// The test records as the service sends them: every reading rule, the whole
// read failing on a value of the wrong kind, answer kinds, palette states,
// answer rows, copies and text forms.
#include "response/test_series/test_question_models.h"
#include "support/fake_api_service.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace question_records_test {

// Text that doesn't parse, or whose top level is no object, gives an empty object here, not an
// error. A broken fixture then shows up as missing keys in the test that reads it.
QJsonObject fixtureObject(const QString &name)
{
    return QJsonDocument::fromJson(fake_api::FakeApiService::fixture(name)).object();
}

// The smallest question that reads: just the three ids. Extras are laid over it, so each case
// differs from a good question only in the keys it names.
QJsonObject question(const QJsonObject &extra = {})
{
    QJsonObject q{{"_id", "q-1"}, {"sec_id", "s-1"}, {"topic_id", "t-1"}};
    // Inserting an existing key replaces its value: question({{"_id", 7}}) keeps sec_id and
    // topic_id and changes only _id. A null value stays in the object as a key holding null, so a
    // missing key needs without() instead.
    for (auto it = extra.begin(); it != extra.end(); ++it) q.insert(it.key(), it.value());
    return q;
}

// The object is taken by value, so removing the key leaves the caller's object whole. The section
// cases depend on this when they pass their shared base.
QJsonObject without(QJsonObject object, const QString &key)
{
    object.remove(key);
    return object;
}

// The outcome of a read: the record, or the failure's text.
template<typename T>
std::optional<T> tryRead(const std::function<T()> &read, QString *failure)
{
    // Only JsonTypeError counts as a failed read. Another exception passes through and fails the
    // test, so a case that expects failure also pins the type thrown.
    try {
        return read();
    } catch (const json::JsonTypeError &error) {
        *failure = error.message();
        return std::nullopt;
    }
}

// One row of the question table. The name is for the failure output, the json goes to the reader,
// and check looks at the record that comes back.
struct QuestionCase {
    const char *name;
    QJsonObject json;
    // Empty when the read must fail.
    std::function<void(const AllQuestionMongo &)> check;
};

struct SectionCase {
    const char *name;
    QJsonObject json;
    // As with the question cases, an empty function means that the read must fail.
    std::function<void(const GetTestSeriesSectionListMongo &)> check;
};

// Builds a question directly, without the JSON reader, so the state flags can be set in
// combinations chosen by each test.
QuestionPtr answeredQuestion(const QString &id, const QString &answerType, bool answered, bool marked,
                             bool visited)
{
    auto q = std::make_shared<AllQuestionMongo>();
    q->id = id;
    // Differs on purpose from the section ids used in the tests, so an answer row shows whether
    // its sec_id came from the question or from the section holding it.
    q->secId = QStringLiteral("own-sec");
    q->topicId = QStringLiteral("topic-") + id;
    // A null QString leaves the answer type unset, which is not the same as setting it to empty
    // text. The answer row test needs the unset form to see a null answer_type.
    if (!answerType.isNull()) q->answerType = answerType;
    q->isAnswered = answered;
    q->isMarked = marked;
    q->isVisited = visited;
    q->questionTime = 12;
    return q;
}

} // namespace question_records_test

TEST(QuestionRecords, QuestionReaderRules)
{
    using namespace question_records_test;
    // Rows ending in {} must fail. The required ids and the text fields reject a value of the
    // wrong kind, while marks are read leniently: "abc" or true leaves them unset and the question
    // still reads.
    const QList<QuestionCase> cases = {
        {"minimal question takes the defaults", question(),
         [](const AllQuestionMongo &q) {
             EXPECT_EQ(q.id, "q-1");
             EXPECT_EQ(q.secId, "s-1");
             EXPECT_EQ(q.topicId, "t-1");
             EXPECT_EQ(q.questionEn, "");
             // Index 8 is the last of the nine options, so this also shows that the list is filled
             // to full length when the reply has no options at all.
             EXPECT_EQ(q.optionsHi[8], "");
             EXPECT_FALSE(q.marks);
             EXPECT_FALSE(q.answerType);
             EXPECT_EQ(q.answeredIndex, "0");
             EXPECT_FALSE(q.isAnswered);
             EXPECT_TRUE(q.reAttemptMultiSelectedIndices.isEmpty());
         }},
        {"no _id", without(question(), "_id"), {}},
        {"_id a number", question({{"_id", 7}}), {}},
        {"no sec_id", without(question(), "sec_id"), {}},
        {"topic_id null", question({{"topic_id", QJsonValue()}}), {}},
        {"topic_id a flag", question({{"topic_id", true}}), {}},
        {"text or none given a number", question({{"mainCategory", 3}}), {}},
        {"HTML text given a number", question({{"question_en", 12}}), {}},
        {"HTML null is empty", question({{"question_hi", QJsonValue()}}),
         [](const AllQuestionMongo &q) { EXPECT_EQ(q.questionHi, ""); }},
        {"marks as text", question({{"marks", "2"}, {"negative_marks", " 0.5 "}}),
         [](const AllQuestionMongo &q) {
             EXPECT_EQ(q.marks, 2.0);
             // The text is " 0.5 " with a space on either side, so surrounding blanks don't stop a
             // number from being read.
             EXPECT_EQ(q.negativeMarks, 0.5);
         }},
        {"marks not a number", question({{"marks", "abc"}, {"negative_marks", true}}),
         [](const AllQuestionMongo &q) {
             // Unset is checked here, not 0: a question with unreadable marks stays distinct from
             // one worth nothing.
             EXPECT_FALSE(q.marks);
             EXPECT_FALSE(q.negativeMarks);
         }},
        {"marks a real", question({{"marks", 2.5}}), [](const AllQuestionMongo &q) { EXPECT_EQ(q.marks, 2.5); }},
        {"customer id loses its fraction", question({{"customer_id", 781.9}, {"__v", 3}}),
         [](const AllQuestionMongo &q) {
             // 781.9 becomes 781, so the fraction is cut off and not rounded up to 782. The same
             // id given as text fails the read, unlike marks.
             EXPECT_EQ(q.customerId, 781);
             EXPECT_EQ(q.v, 3);
         }},
        {"customer id as text", question({{"customer_id", "781"}}), {}},
        {"all nine options in both languages", question({{"option_en_1", "a"}, {"option_en_9", "i"}, {"option_hi_9", "झ"}}),
         [](const AllQuestionMongo &q) {
             // Keys count from 1 and the list from 0: option_en_1 lands at index 0 and option_en_9
             // at index 8.
             EXPECT_EQ(q.optionsEn[0], "a");
             EXPECT_EQ(q.optionsEn[8], "i");
             EXPECT_EQ(q.optionsHi[8], QString::fromUtf8("झ"));
         }},
    };
    for (const QuestionCase &c : cases) {
        // Puts the row's name on failures raised further down in this pass, including those inside
        // the check function, whose own line number wouldn't tell which input was read.
        SCOPED_TRACE(c.name);
        QString failure;
        const auto read = tryRead<AllQuestionMongo>([&] { return AllQuestionMongo::fromJson(c.json); }, &failure);
        // Tests whether a check function was given. Calling an empty std::function would throw, so
        // this branch must come first.
        if (!c.check) {
            EXPECT_FALSE(read) << "should fail";
            EXPECT_FALSE(failure.isEmpty());
        } else {
            // An ASSERT leaves the whole test, so the rows after a failed one don't run. It is
            // needed here because the next line dereferences the result.
            ASSERT_TRUE(read) << failure.toStdString();
            c.check(*read);
        }
    }
}

TEST(QuestionRecords, SectionReaderRules)
{
    using namespace question_records_test;
    const QJsonObject base{{"section_id", "s-1"}, {"section_name", "Reasoning"}};
    // Starts from a new copy of base on each call, so no case sees another's changes. The lambda
    // holds base by reference, so base must outlive it.
    const auto with = [&base](const QJsonObject &extra) {
        QJsonObject s = base;
        for (auto it = extra.begin(); it != extra.end(); ++it) s.insert(it.key(), it.value());
        return s;
    };
    const QList<SectionCase> cases = {
        {"defaults", base,
         [](const GetTestSeriesSectionListMongo &s) {
             EXPECT_EQ(s.sectionTime, 0);
             EXPECT_EQ(s.seriesTime, 0);
             // This field is text holding "false", while the flags below are real booleans. That
             // is why a JSON true for is_gujrati is among the failing cases.
             EXPECT_EQ(s.isGujrati, "false");
             EXPECT_FALSE(s.skippable);
             EXPECT_FALSE(s.isBiLangual);
             EXPECT_FALSE(s.isAttempted);
             EXPECT_TRUE(s.questionList.isEmpty());
         }},
        {"series time loses its fraction", with({{"series_time", 90.7}, {"section_time", 30}}),
         [](const GetTestSeriesSectionListMongo &s) {
             EXPECT_EQ(s.seriesTime, 90);
             EXPECT_EQ(s.sectionTime, 30);
         }},
        {"is_gujrati as a flag", with({{"is_gujrati", true}}), {}},
        {"skippable as text", with({{"skippable", "true"}}), {}},
        {"section time as text", with({{"section_time", "30"}}), {}},
        {"section name a number", with({{"section_name", 5}}), {}},
        {"flags", with({{"skippable", true}, {"is_bi_langual", true}, {"is_bengali", QJsonValue()}}),
         [](const GetTestSeriesSectionListMongo &s) {
             EXPECT_TRUE(s.skippable);
             EXPECT_TRUE(s.isBiLangual);
             // A null flag reads as false and does not fail the section, whereas a flag given as
             // text, such as skippable "true", does.
             EXPECT_FALSE(s.isBengali);
         }},
        {"questions as a list", with({{"all_questions", QJsonArray{question(), question({{"_id", "q-2"}})}}}),
         [](const GetTestSeriesSectionListMongo &s) { ASSERT_EQ(s.questionList.size(), 2); }},
        {"a list element that is no object", with({{"all_questions", QJsonArray{question(), "q-2"}}}), {}},
        // Read as no questions, the section would vanish from the test unnoticed.
        {"questions as text fail their section", with({{"all_questions", "none"}}), {}},
        {"questions as a number fail their section", with({{"all_questions", 7}}), {}},
        {"a bad question fails its section", with({{"all_questions", QJsonArray{without(question(), "_id")}}}), {}},
        // Answers go out by section id: without one they would go out as "".
        {"no section id", without(base, "section_id"), {}},
        {"a null section id", with({{"section_id", QJsonValue()}}), {}},
        {"a blank section id", with({{"section_id", "  "}}), {}},
        {"a section id that is a number", with({{"section_id", 7}}), {}},
    };
    for (const SectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        const auto read = tryRead<GetTestSeriesSectionListMongo>(
            [&] { return GetTestSeriesSectionListMongo::fromJson(c.json); }, &failure);
        if (!c.check) {
            EXPECT_FALSE(read) << "should fail";
        } else {
            ASSERT_TRUE(read) << failure.toStdString();
            c.check(*read);
        }
    }
}

// QJsonObject keeps its keys sorted, not in the order of the document, so the order checked here
// is that of the keys. Sorting is by text: a key "10" would come before "2".
TEST(QuestionRecords, QuestionsGivenAsAnObjectAreTakenInKeyOrder)
{
    using namespace question_records_test;
    const auto response = GetTestSeriesQuestionListMongoResponse::fromJson(
        fixtureObject(QStringLiteral("test_engine/question_list_object_questions.json")));
    // Stops the test before the list is indexed below, since an empty list would make those
    // accesses invalid.
    ASSERT_EQ(response.dataList.size(), 1);
    const auto &questions = response.dataList[0]->questionList;
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[0]->id, "q-1");
    EXPECT_EQ(questions[1]->id, "q-2");
    EXPECT_EQ(questions[2]->id, "q-3");
    EXPECT_EQ(response.dataList[0]->seriesTime, 90);
}

TEST(QuestionRecords, ResponseReaderRulesAndWholeReadFailures)
{
    using namespace question_records_test;
    // These cases need only a section count, so a number takes the place of the check function
    // used in the tables above.
    struct Case {
        const char *name;
        QJsonObject json;
        int sections; // -1: the read fails
    };
    // There is no section_name here, so the cases that read also show that a section can do
    // without one. The "two sections" case uses this object twice and expects 2, so equal section
    // ids are not merged.
    const QJsonObject goodSection{{"section_id", "s-1"}, {"all_questions", QJsonArray{question()}}};
    // The first question is good and only the second has a number for sec_id. Together with
    // goodSection ahead of it in the list, this shows that nothing read earlier is kept once one
    // question fails.
    const QJsonObject badQuestionSection{{"section_id", "s-2"},
                                         {"all_questions", QJsonArray{question(), question({{"sec_id", 4}})}}};
    // A null or missing data gives an empty list, but data of another kind, such as text, fails
    // the read.
    const QList<Case> cases = {
        {"data null", QJsonObject{{"state", 200}, {"data", QJsonValue()}}, 0},
        {"no data", QJsonObject{{"state", 200}}, 0},
        {"two sections", QJsonObject{{"state", 200}, {"data", QJsonArray{goodSection, goodSection}}}, 2},
        {"one bad question fails the whole list",
         QJsonObject{{"state", 200}, {"data", QJsonArray{goodSection, badQuestionSection}}}, -1},
        {"a section that is no object", QJsonObject{{"state", 200}, {"data", QJsonArray{goodSection, 3}}}, -1},
        {"data not a list", QJsonObject{{"state", 200}, {"data", "sections"}}, -1},
        {"state as text", QJsonObject{{"state", "200"}, {"data", QJsonArray{goodSection}}}, -1},
        {"msg a number", QJsonObject{{"state", 200}, {"msg", 1}}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        const auto read = tryRead<GetTestSeriesQuestionListMongoResponse>(
            [&] { return GetTestSeriesQuestionListMongoResponse::fromJson(c.json); }, &failure);
        if (c.sections < 0) {
            EXPECT_FALSE(read);
        } else {
            ASSERT_TRUE(read) << failure.toStdString();
            EXPECT_EQ(read->dataList.size(), c.sections);
            // No case that reads carries a msg, so this pins the value of a missing one: empty
            // text.
            EXPECT_EQ(read->msg, "");
        }
    }
}

TEST(QuestionRecords, NumbersFromAnyValue)
{
    using test_question_json::numFromJson;
    EXPECT_EQ(numFromJson(QJsonValue()), std::nullopt);
    // Undefined is what QJsonObject returns for a missing key, so a missing key and an explicit
    // null both give no number.
    EXPECT_EQ(numFromJson(QJsonValue(QJsonValue::Undefined)), std::nullopt);
    EXPECT_EQ(numFromJson(2), 2.0);
    EXPECT_EQ(numFromJson(-0.25), -0.25);
    EXPECT_EQ(numFromJson("2"), 2.0);
    EXPECT_EQ(numFromJson("1.5"), 1.5);
    EXPECT_EQ(numFromJson("abc"), std::nullopt);
    EXPECT_EQ(numFromJson(""), std::nullopt);
    // A flag is not turned into 1, and the one-element list below is not unwrapped. Only numbers
    // and numeric text count.
    EXPECT_EQ(numFromJson(true), std::nullopt);
    EXPECT_EQ(numFromJson(QJsonArray{1}), std::nullopt);
}

TEST(QuestionRecords, AnswerKindsAndStateNames)
{
    using namespace question_records_test;
    struct KindCase {
        std::optional<QString> answerType;
        int kind;
    };
    // Kind 1 covers unset, empty and "optional", and kind 2 is "numerical". The "anything" row
    // shows that 3 is the fallback for other text, not a match on "multi_select".
    for (const KindCase &c : QList<KindCase>{{std::nullopt, 1}, {QString(""), 1}, {QString("optional"), 1},
                                             {QString("numerical"), 2}, {QString("multi_select"), 3},
                                             {QString("anything"), 3}}) {
        AllQuestionMongo q;
        q.answerType = c.answerType;
        EXPECT_EQ(isAnswerOptional(q), c.kind) << c.answerType.value_or("<none>").toStdString();
    }

    struct StateCase {
        bool answered, marked, visited;
        const char *name;
    };
    // Answered and marked outrank visited: false, true, true is "is_marked", and an answered
    // question keeps its name whether visited or not. Visited decides only when the other two are
    // false.
    for (const StateCase &c : QList<StateCase>{{true, false, true, "is_answered"},
                                               {true, false, false, "is_answered"},
                                               {false, true, true, "is_marked"},
                                               {true, true, true, "is_marked_and_answered"},
                                               {false, false, true, "is_visited"},
                                               {false, false, false, "is_not_answered"}}) {
        AllQuestionMongo q;
        q.isAnswered = c.answered;
        q.isMarked = c.marked;
        q.isVisited = c.visited;
        EXPECT_EQ(questionStateName(q.state()), QLatin1String(c.name));
    }
}

TEST(QuestionRecords, AnswerRowsCoverOnlyEnteredSectionsInOrder)
{
    using namespace question_records_test;
    auto entered = std::make_shared<GetTestSeriesSectionListMongo>();
    entered->sectionId = QStringLiteral("sec-a");
    // This flag is what makes a section count as entered. The second section leaves it at its
    // default of false.
    entered->isAttempted = true;
    auto numeric = answeredQuestion("n1", "numerical", true, false, true);
    // A numerical answer is taken from the typed text and not from answeredIndex. It goes out
    // unchanged as "1.375", with no rounding.
    numeric->keyboardText = QStringLiteral("1.375");
    auto choice = answeredQuestion("c1", QString(), true, true, true);
    choice->answeredIndex = QStringLiteral("3");
    choice->isSaved = true;
    auto multi = answeredQuestion("m1", "multi_select", true, false, true);
    multi->answeredIndex = QStringLiteral("2");
    auto marked = answeredQuestion("k1", "optional", false, true, true);
    marked->isSaved = true;
    auto seen = answeredQuestion("v1", "optional", false, false, true);
    auto unseen = answeredQuestion("u1", QString(), false, false, false);
    // The list mixes three answered and three unanswered questions. Each row list below must keep
    // this order: n1, c1, m1 for answered and k1, v1, u1 for unanswered.
    entered->questionList = {numeric, choice, multi, marked, seen, unseen};
    auto notEntered = std::make_shared<GetTestSeriesSectionListMongo>();
    notEntered->sectionId = QStringLiteral("sec-b");
    // x1 is answered but sits in a section that was not entered. If it were let through, the
    // answered rows and the count would both be 4.
    notEntered->questionList = {answeredQuestion("x1", "optional", true, false, true)};
    const SectionList sections({entered, notEntered});

    const QList<OrderedJsonObject> answered = answer_rows::answered(sections);
    ASSERT_EQ(answered.size(), 3);
    // Comparing the raw bytes pins the order of the keys as well as their values. sec_id is
    // "sec-a", the id of the section, although the question itself holds "own-sec".
    EXPECT_EQ(answered[0].toJson(), QByteArray(R"({"q_id":"n1","q_time":12,"sec_id":"sec-a","q_ans":"1.375",)"
                                               R"("topic_id":"topic-n1","question_selection":"is_answered",)"
                                               R"("answer_type":"numerical"})"));
    EXPECT_EQ(answered[1].value("q_ans").toString(), "3");
    EXPECT_EQ(answered[1].value("question_selection").toString(), "is_marked_and_answered");
    EXPECT_TRUE(answered[1].value("answer_type").isNull()) << "no answer type is sent as null";
    EXPECT_EQ(answered[2].value("q_ans").toString(), "2") << "a multi-select answer is its chosen option";
    // The count follows the same rule as the rows, so the two must change together.
    EXPECT_EQ(answer_rows::answeredCount(sections), 3);

    const QList<OrderedJsonObject> pauseRows = answer_rows::unansweredForPause(sections);
    ASSERT_EQ(pauseRows.size(), 3);
    // A pause row for an unanswered question still has q_ans, set to "0", and adds an empty
    // unique_id, which the answered row above doesn't have.
    EXPECT_EQ(pauseRows[0].toJson(), QByteArray(R"({"q_id":"k1","q_time":12,"sec_id":"sec-a","q_ans":"0",)"
                                                R"("topic_id":"topic-k1","unique_id":"",)"
                                                R"("question_selection":"is_marked","answer_type":"optional"})"));
    EXPECT_EQ(pauseRows[1].value("question_selection").toString(), "is_visited");
    EXPECT_EQ(pauseRows[2].value("question_selection").toString(), "is_not_answered");

    const QList<OrderedJsonObject> submissionRows = answer_rows::unansweredForSubmission(sections);
    ASSERT_EQ(submissionRows.size(), 3);
    // The same three questions, but without q_ans and unique_id. QStringList compares by position,
    // so the order of the keys is checked too.
    EXPECT_EQ(submissionRows[0].keys(), (QStringList{"q_id", "q_time", "sec_id", "topic_id", "question_selection",
                                                     "answer_type"}));

    const QList<OrderedJsonObject> saved = answer_rows::bookmarked(sections);
    // Rows are picked by isSaved, whatever the answer state: c1 is answered and k1 is only marked.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].value("q_id").toString(), "c1");
    EXPECT_EQ(saved[1].value("q_id").toString(), "k1");
    EXPECT_EQ(saved[1].value("q_ans").toString(), "0");
}

TEST(QuestionRecords, ResumeAndBookmarkReplies)
{
    using namespace question_records_test;
    const ResumeTestResponse resume = ResumeTestResponse::fromJson(fixtureObject("test_engine/resume_reply.json"));
    EXPECT_EQ(resume.state, 200);
    // Both data and the test_data inside it are optional, so each is asserted before it is
    // dereferenced.
    ASSERT_TRUE(resume.data);
    EXPECT_EQ(resume.data->packageId, "pkg-ssc-cgl");
    EXPECT_EQ(resume.data->status, 1);
    ASSERT_TRUE(resume.data->testData);
    const TestPauseResume &record = *resume.data->testData;
    EXPECT_EQ(record.totalQuestions, "2") << "the answered count is kept as text";
    EXPECT_EQ(record.totalTime, "1799");
    ASSERT_EQ(record.allAnswerData.size(), 2);
    EXPECT_EQ(record.allAnswerData[0].qTime, 45);
    EXPECT_EQ(record.allAnswerData[1].qTime, 38) << "q_time \"38\" is 38 seconds";
    ASSERT_EQ(record.allNotAnswerData.size(), 1);
    EXPECT_EQ(record.allNotAnswerData[0].qTime, 0) << "q_time null is 0";
    EXPECT_EQ(record.allNotAnswerData[0].answerType, "") << "answer_type null is empty";

    struct Case {
        const char *name;
        QJsonObject json;
        bool reads;
    };
    const QJsonObject data{{"user_id", "u-1"}};
    // The state is strict about its kind: missing gives 0, but 200.5 and "200" both fail. The
    // nested cases put one bad value deep inside test_data and expect the whole reply to fail.
    const QList<Case> resumeCases = {
        {"state missing is 0", QJsonObject{{"data", data}}, true},
        {"state a real", QJsonObject{{"state", 200.5}}, false},
        {"state text", QJsonObject{{"state", "200"}}, false},
        {"msg a number", QJsonObject{{"state", 200}, {"msg", 4}}, false},
        {"message a number when msg is absent", QJsonObject{{"state", 200}, {"message", 4}}, false},
        {"data a list", QJsonObject{{"state", 200}, {"data", QJsonArray{}}}, false},
        {"status not an integer", QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "1"}}}}, false},
        {"test data a text", QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_data", "x"}}}}, false},
        {"section names not texts",
         QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_data", QJsonObject{{"allSections", QJsonArray{1}}}}}}},
         false},
        {"section names not a list",
         QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_data", QJsonObject{{"allSections", "A"}}}}}}, false},
        {"a row that is no object",
         QJsonObject{{"state", 200}, {"data", QJsonObject{{"test_data", QJsonObject{{"allAnswerData", QJsonArray{"r"}}}}}}},
         false},
    };
    for (const Case &c : resumeCases) {
        SCOPED_TRACE(c.name);
        QString failure;
        const auto read = tryRead<ResumeTestResponse>([&] { return ResumeTestResponse::fromJson(c.json); }, &failure);
        EXPECT_EQ(bool(read), c.reads) << failure.toStdString();
    }

    // This reply needs both state and message, unlike the resume reply, where a missing state
    // reads as 0. A state of 200.0 passes because it is a whole number.
    const QList<Case> bookmarkCases = {
        {"state and message", QJsonObject{{"state", 200.0}, {"message", "Saved"}}, true},
        {"no message", QJsonObject{{"state", 200}}, false},
        {"message a number", QJsonObject{{"state", 200}, {"message", 1}}, false},
        {"state text", QJsonObject{{"state", "200"}, {"message", "Saved"}}, false},
        {"no state", QJsonObject{{"message", "Saved"}}, false},
    };
    for (const Case &c : bookmarkCases) {
        SCOPED_TRACE(c.name);
        QString failure;
        const auto read =
            tryRead<SavedQuestionResponse>([&] { return SavedQuestionResponse::fromJson(c.json); }, &failure);
        EXPECT_EQ(bool(read), c.reads) << failure.toStdString();
    }

    const AnswerData defaults = AnswerData::fromJson(QJsonObject{{"q_time", 4.5}});
    EXPECT_EQ(defaults.qId, "");
    // 4.5 gives 0 and not 4, so this field doesn't cut off the fraction as customer_id does.
    EXPECT_EQ(defaults.qTime, 0) << "a time that is no whole number is 0";
    // Missing section, answer and topic values default to the text "0", while a missing question
    // id is empty.
    EXPECT_EQ(defaults.secId, "0");
    EXPECT_EQ(defaults.qAns, "0");
    EXPECT_EQ(defaults.topicId, "0");
    // Answer rows accept numbers where text is expected and turn them into text, so 3 becomes "3".
    // The question reader would fail on a numeric _id.
    EXPECT_EQ(AnswerData::fromJson(QJsonObject{{"q_ans", 3}, {"q_id", 12}}).qAns, "3");
}

TEST(QuestionRecords, CopiesAreIndependent)
{
    using namespace question_records_test;
    auto section = std::make_shared<GetTestSeriesSectionListMongo>();
    section->sectionId = QStringLiteral("s-1");
    section->isAttempted = true;
    auto q = answeredQuestion("q1", "optional", false, false, true);
    q->reAttemptMultiSelectedIndices = {1, 3};
    // This flag and isUserAnswered below are set so that the copy can be seen to clear them.
    // isSaved is set to show what a copy keeps.
    q->showReAttemptSolution = true;
    q->isUserAnswered = true;
    q->isSaved = true;
    section->questionList = {q};
    GetTestSeriesQuestionListMongoResponse source;
    source.state = 200;
    source.msg = QStringLiteral("ok");
    source.dataList = SectionList({section});

    GetTestSeriesQuestionListMongoResponse copy = source.clone();
    const QuestionPtr copied = copy.dataList[0]->questionList[0];
    // Questions are held by shared pointer, so copying the lists alone would leave both responses
    // pointing at the same question. The clone must create new ones.
    EXPECT_NE(copied.get(), q.get());
    EXPECT_FALSE(copied->showReAttemptSolution) << "a copy hides the re-attempt solution";
    EXPECT_FALSE(copied->isUserAnswered);
    EXPECT_TRUE(copied->isSaved);
    EXPECT_TRUE(copy.dataList[0]->isAttempted);

    // Changes go in both directions: first the copy is edited and the original checked, then the
    // original is marked and the copy checked.
    copied->isAnswered = true;
    copied->answeredIndex = QStringLiteral("2");
    copied->reAttemptMultiSelectedIndices.append(4);
    EXPECT_FALSE(q->isAnswered);
    EXPECT_EQ(q->answeredIndex, "0");
    EXPECT_EQ(q->reAttemptMultiSelectedIndices, (QList<qint64>{1, 3}));
    q->isMarked = true;
    EXPECT_FALSE(copied->isMarked);

    // The copy's section list is fixed; its sections still take questions.
    EXPECT_THROW(copy.dataList.append(std::make_shared<GetTestSeriesSectionListMongo>()), std::logic_error);
    copy.dataList[0]->questionList.append(answeredQuestion("q2", "optional", false, false, false));
    EXPECT_EQ(copy.dataList[0]->questionList.size(), 2);
    EXPECT_EQ(section->questionList.size(), 1);
    // The source's list was built directly, not by clone(), and still accepts sections. Only the
    // cloned list refuses them.
    EXPECT_NO_THROW(source.dataList.append(std::make_shared<GetTestSeriesSectionListMongo>()));

    // The second copy is compared with the first, not with the source, which by now has an extra
    // section and whose question still has the flags that cloning clears.
    const GetTestSeriesQuestionListMongoResponse again = copy.clone();
    EXPECT_EQ(again.toString(), copy.toString()) << "a copy of a copy equals the first copy";
}

TEST(QuestionRecords, TextForms)
{
    SectionData strip;
    strip.sectionId = QStringLiteral("s-1");
    strip.sectionName = QStringLiteral("Physics (Section B)");
    EXPECT_EQ(strip.toString(), "SectionData{sectionId: s-1, sectionName: Physics (Section B), sectionTime: 0, "
                                "isSelected: false, isTenQuestion: false, questionCount: 0}");
    // Spaces around the name are ignored and "(Section B)" decides the result, as the "(Section
    // A)" name below gives false.
    EXPECT_TRUE(SectionData::isTenQuestionName(QStringLiteral("  Chemistry (Section B) ")));
    EXPECT_FALSE(SectionData::isTenQuestionName(QStringLiteral("Chemistry (Section A)")));
    GetTestSeriesSectionListMongo section;
    section.sectionName = QStringLiteral(" Mathematics (Section B)");
    // fromSection works the flag out from the section's name, so it need not be set on the section
    // itself.
    EXPECT_TRUE(SectionData::fromSection(section).isTenQuestion);

    AnswerData row = AnswerData::fromJson(QJsonObject{{"q_id", "q1"}, {"q_time", 5}});
    // The defaults from reading show up in the text: secId, qAns and topicId print 0, while empty
    // fields leave nothing after the colon.
    EXPECT_EQ(row.toString(), "AnswerData{qId: q1, qTime: 5, secId: 0, qAns: 0, topicId: 0, uniqueId: , "
                              "questionSelection: , answerType: }");
    TestPauseResume record;
    record.allSections = {QStringLiteral("A"), QStringLiteral("B")};
    record.allAnswerData = {row};
    // The lists print in square brackets, and a row inside prints its own full text form. Only the
    // start is compared, so the rest of the record is not pinned here.
    EXPECT_TRUE(record.toString().startsWith("TestPauseResume{allSaveData: , seriesId: , totalQuestions: 0, "
                                             "totalTime: 0, allSections: [A, B], allAnswerData: [AnswerData{qId: q1"));
    ResumeData data;
    // Unset optional fields print as null, whereas userId is plain text and prints as nothing when
    // empty.
    EXPECT_EQ(data.toString(), "ResumeData{packageId: null, userId: , seriesId: null, createdAt: null, status: null, "
                               "updatedAt: null, id: null, testData: null}");

    GetTestSeriesSectionListMongo named;
    named.sectionId = QStringLiteral("s-9");
    EXPECT_TRUE(named.toString().startsWith("GetTestSeriesQuestionListMongo{sectionId: s-9, sectionName: , "
                                            "seriesTime: 0, seriesName: , questionList: [], isAttempted: false}"));
    AllQuestionMongo q;
    q.id = QStringLiteral("q1");
    const QString text = q.toString();
    EXPECT_TRUE(text.startsWith("AllQuestionMongo{id: q1, mainCategory: null, "));
    // The nine English options come before the Hindi ones, so option9En is followed directly by
    // option1Hi.
    EXPECT_TRUE(text.contains(", option9En: , option1Hi: , "));
    EXPECT_TRUE(text.endsWith("reAttemptMultiSelectedIndices: [], showReAttemptSolution: false, "
                              "isAverageTimeLoading: false}"));
    EXPECT_EQ(testPatternToString(TestPattern::newPattern), "TestPattern.newPattern");
    EXPECT_EQ(testPatternToString(TestPattern::old), "TestPattern.old");
}
