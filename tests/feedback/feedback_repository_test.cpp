// The feedback calls against the loopback service: queries, the envelope,
// what is read from where, the process-wide topic cache and the save body.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/feedback_repository.h"

#include <QJsonArray>

namespace feedback_repository_test {

using Reply = fake_api::Reply;

// The code 7 is a JSON number here, and the topic test expects it back as the string "7". There is
// no key for ebooks, so asking for that kind has to give an empty list.
const QJsonObject tagsReply{
    {"state", 200},
    {"data", QJsonObject{{"test", QJsonArray{QJsonObject{{"code", "too_long"}, {"label", "Too long"}},
                                             QJsonObject{{"code", 7}, {"label", "Typos"}}}},
                         {"class", QJsonArray{QJsonObject{{"code", "audio"}, {"label", "Audio"}}}}}}};

// The topic cache is static: it outlives each repository and each test. It is therefore dropped on
// both sides of a test, so no test starts with topics another one fetched.
class FeedbackRepositoryTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        FeedbackRepository::dropTagCache();
    }
    void TearDown() override
    {
        // Without this drop, topics fetched from this test's service would still be there for
        // whatever runs next in the same process.
        FeedbackRepository::dropTagCache();
        NetworkTest::TearDown();
    }
};

} // namespace feedback_repository_test

using feedback_repository_test::FeedbackRepositoryTest;
using feedback_repository_test::Reply;

TEST_F(FeedbackRepositoryTest, GetMineAsksWithAndWithoutParent)
{
    // A bare success is enough of an answer, since only the recorded request is looked at.
    service.on("GET", "/api/feedback/mine", Reply::json(QJsonObject{{"state", 200}}));
    FeedbackRepository repository;
    test_env::wait(repository.getMine(FeedbackKind::classItem, "c 1/2"));
    QUrlQuery query = service.requestsTo("/api/feedback/mine").last().query;
    EXPECT_EQ(query.queryItemValue("kind"), "class");
    // FullyDecoded undoes the percent-encoding, so the space and the slash compare as the caller
    // passed them, however they were written on the wire.
    EXPECT_EQ(query.queryItemValue("id", QUrl::FullyDecoded), "c 1/2");
    // Checked with hasQueryItem because queryItemValue gives an empty string both for a missing
    // key and for one sent empty.
    EXPECT_FALSE(query.hasQueryItem("parentKind"));
    EXPECT_FALSE(query.hasQueryItem("parentId"));

    // An ampersand sent raw would split the query: "pb&9" would arrive as parentId "pb" plus a
    // stray key "9".
    test_env::wait(repository.getMine(FeedbackKind::test, "t-1", FeedbackParent{FeedbackKind::practiceBatch, "pb&9"}));
    query = service.requestsTo("/api/feedback/mine").last().query;
    EXPECT_EQ(query.queryItemValue("kind"), "test");
    EXPECT_EQ(query.queryItemValue("id"), "t-1");
    EXPECT_EQ(query.queryItemValue("parentKind"), "practiceBatch");
    EXPECT_EQ(query.queryItemValue("parentId", QUrl::FullyDecoded), "pb&9");
}

TEST_F(FeedbackRepositoryTest, GetMineReadsMineFromDataAndTheRestBesideState)
{
    FeedbackRepository repository;
    // The fractions are cut, not rounded: state 200.7 still counts as 200 and a rating of 3.9
    // reads as 3. canGiveFeedback is given twice with opposite values, and the one beside state
    // must win over the one inside data.
    service.on("GET", "/api/feedback/mine",
               Reply::json(QJsonObject{{"state", 200.7},
                                       {"canGiveFeedback", false},
                                       {"reason", "no_attempt"},
                                       {"data", QJsonObject{{"rating", 3.9}, {"tags", QJsonArray{"a", 2}},
                                                            {"note", "ok"}, {"attempt", 2},
                                                            {"canGiveFeedback", true}}}}));
    MineFeedback mine = test_env::wait(repository.getMine(FeedbackKind::test, "t"));
    // Fatal, because the next lines dereference the optional.
    ASSERT_TRUE(mine.mine.has_value());
    EXPECT_EQ(mine.mine->rating, 3);
    // A tag that arrives as a number is turned into text, so 2 becomes "2".
    EXPECT_EQ(mine.mine->tags, QStringList({"a", "2"}));
    EXPECT_EQ(mine.mine->note, "ok");
    EXPECT_FALSE(mine.canGiveFeedback);
    EXPECT_EQ(mine.reason, QString("no_attempt"));

    // Nothing said: the student may rate, and has no rating yet.
    service.on("GET", "/api/feedback/mine", Reply::json(QJsonObject{{"state", 200}}));
    mine = test_env::wait(repository.getMine(FeedbackKind::test, "t"));
    EXPECT_FALSE(mine.mine.has_value());
    EXPECT_TRUE(mine.canGiveFeedback);
    EXPECT_FALSE(mine.reason.has_value());
}

TEST_F(FeedbackRepositoryTest, EnvelopeFailuresKeepTheirStateAndMessage)
{
    // The state field has to be a number. With it missing, or sent as the string "200", the call
    // fails without a status. A missing msg falls back to the general sentence.
    const struct {
        QJsonObject body;
        std::optional<int> status;
        QString message;
    } cases[] = {
        {QJsonObject{{"state", 403}, {"msg", "Not yours"}}, 403, "Not yours"},
        {QJsonObject{{"state", 500}}, 500, "Something went wrong"},
        {QJsonObject{{"msg", "odd"}}, std::nullopt, "odd"},
        {QJsonObject{{"state", "200"}}, std::nullopt, "Something went wrong"},
    };
    FeedbackRepository repository;
    for (const auto &c : cases) {
        // Registering the same route again replaces its reply, which is how each round gets its
        // own body. The expected code comes from the state field in that body.
        service.on("GET", "/api/feedback/mine", Reply::json(c.body));
        // Two things are checked at once: the call failed, and it failed with this exception type.
        const auto failure = network_test::as<ApiStatusException>(
            network_test::failureOf(repository.getMine(FeedbackKind::course, "c")));
        ASSERT_TRUE(failure.has_value()) << c.message.toStdString();
        EXPECT_EQ(failure->statusCode(), c.status);
        EXPECT_EQ(failure->message(), c.message);
    }
    // Malformed answers fail; they never read as "no rating".
    service.on("GET", "/api/feedback/mine", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{1}}}));
    // An array under data is a failure even with state 200, while leaving data out reads as no
    // rating. For this and the next two answers only the failure counts, not its type.
    EXPECT_NE(network_test::failureOf(repository.getMine(FeedbackKind::course, "c")), nullptr);
    service.on("GET", "/api/feedback/mine", Reply::malformedJson());
    EXPECT_NE(network_test::failureOf(repository.getMine(FeedbackKind::course, "c")), nullptr);
    service.on("GET", "/api/feedback/mine", Reply::closeConnection());
    EXPECT_NE(network_test::failureOf(repository.getMine(FeedbackKind::course, "c")), nullptr);
}

TEST_F(FeedbackRepositoryTest, TopicsAreFetchedOnceForEveryInstance)
{
    service.on("GET", "/api/feedback/tags", Reply::json(feedback_repository_test::tagsReply));
    FeedbackRepository first;
    // This first ask fills the cache; the topics must keep the order of the reply.
    const QList<FeedbackTag> testTags = test_env::wait(first.getTags(FeedbackKind::test));
    ASSERT_EQ(testTags.size(), 2);
    EXPECT_EQ(testTags[0], (FeedbackTag{"too_long", "Too long"}));
    EXPECT_EQ(testTags[1], (FeedbackTag{"7", "Typos"}));

    FeedbackRepository second;
    // A different instance and a different kind, yet no new request: one reply holds the topics of
    // all kinds.
    EXPECT_EQ(test_env::wait(second.getTags(FeedbackKind::classItem)).size(), 1);
    // A kind the reply doesn't mention gives an empty list, neither an error nor another fetch.
    EXPECT_TRUE(test_env::wait(second.getTags(FeedbackKind::ebook)).isEmpty());
    EXPECT_EQ(service.requestsTo("/api/feedback/tags").size(), 1);
    // The request names no kind, which is what lets its answer serve each of them.
    EXPECT_TRUE(service.requestsTo("/api/feedback/tags").first().query.isEmpty());
}

TEST_F(FeedbackRepositoryTest, AFailedTopicFetchIsNotKept)
{
    // The replies are used up in order, one per request: a refusal, then a success whose test
    // topics are a string instead of a list, then a good table.
    service.onSequence("GET", "/api/feedback/tags",
                       {Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"test", "not a list"}}}}),
                        Reply::json(feedback_repository_test::tagsReply)});
    FeedbackRepository repository;
    EXPECT_NE(network_test::failureOf(repository.getTags(FeedbackKind::test)), nullptr);
    // If a failure were kept, later calls in the process would go on without topics even after the
    // service recovered.
    EXPECT_FALSE(FeedbackRepository::hasTagCache());
    EXPECT_NE(network_test::failureOf(repository.getTags(FeedbackKind::test)), nullptr);
    EXPECT_FALSE(FeedbackRepository::hasTagCache());
    EXPECT_EQ(test_env::wait(repository.getTags(FeedbackKind::test)).size(), 2);
    // Three calls made three requests, so each failure led to a new fetch.
    EXPECT_EQ(service.requestsTo("/api/feedback/tags").size(), 3);
}

TEST_F(FeedbackRepositoryTest, SaveSendsTheBodyAndReadsTheStoredFeedback)
{
    service.on("PUT", "/api/feedback",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"rating", 2}, {"tags", QJsonArray{"x"}},
                                                                            {"note", "n"}}}}));
    FeedbackRepository repository;
    FeedbackRepository::SaveArgs args;
    args.kind = FeedbackKind::test;
    args.id = "t-1";
    args.parent = FeedbackParent{FeedbackKind::course, "c-1"};
    args.rating = 2;
    args.tags = {"x"};
    args.note = "n";
    args.attempt = 3;
    const MyFeedback saved = test_env::wait(repository.save(args));
    EXPECT_EQ(saved, (MyFeedback{2, {"x"}, "n"}));
    const QJsonObject body = service.requestsTo("/api/feedback").last().json();
    // The whole body is compared, so an added, missing or renamed key fails here. The parent is a
    // nested object, unlike the flat parentKind and parentId of the query.
    EXPECT_EQ(body, (QJsonObject{{"kind", "test"}, {"id", "t-1"},
                                 {"parent", QJsonObject{{"kind", "course"}, {"id", "c-1"}}},
                                 {"rating", 2}, {"tags", QJsonArray{"x"}}, {"note", "n"}, {"attempt", 3}}));

    // Without a parent or an attempt those keys are left out; no `data` reads as empty.
    service.on("PUT", "/api/feedback", Reply::json(QJsonObject{{"state", 200}}));
    // The other arguments stay as they were; only the two optional ones are cleared.
    args.parent.reset();
    args.attempt.reset();
    // The arguments still hold rating 2, tag "x" and note "n", so an empty result shows that it is
    // read from the reply and not copied from what was sent.
    EXPECT_EQ(test_env::wait(repository.save(args)), MyFeedback{});
    const QJsonObject plain = service.requestsTo("/api/feedback").last().json();
    // The keys must be absent altogether; a null value would still count as contained.
    EXPECT_FALSE(plain.contains("parent"));
    EXPECT_FALSE(plain.contains("attempt"));
}

// These are plain functions of their arguments, so no fixture or service is needed.
TEST(FeedbackKinds, TextsAndRefusals)
{
    EXPECT_EQ(FeedbackKinds::apiName(FeedbackKind::classItem), "class");
    EXPECT_EQ(FeedbackKinds::fromApiName("practiceBatch"), FeedbackKind::practiceBatch);
    // Names match by exact case: "class" is the name of classItem, while "Class" gives nothing.
    EXPECT_FALSE(FeedbackKinds::fromApiName("Class").has_value());
    EXPECT_EQ(FeedbackKinds::pickStarHint(FeedbackKind::classItem), "Tap a star to rate the class");
    EXPECT_EQ(FeedbackKinds::sheetTitle(FeedbackKind::ebook), "Ebook feedback");
    // The reason picks the sentence and the kind fills in the noun. A reason without a sentence of
    // its own, such as "banned", ends in the same general refusal as no reason at all.
    const struct {
        FeedbackKind kind;
        std::optional<QString> reason;
        const char *sentence;
    } cases[] = {
        {FeedbackKind::pdf, QString("parent_required"), "Rate this PDF from the course or practice batch it is in."},
        {FeedbackKind::classItem, QString("not_placed"), "This class is not in that course or practice batch."},
        {FeedbackKind::practiceBatch, QString("no_access"), "You need access to this practice batch to rate it."},
        {FeedbackKind::classItem, QString("not_started"), "You can rate this class once it has started."},
        {FeedbackKind::test, QString("no_attempt"), "You can rate this test once you have submitted it."},
        {FeedbackKind::teacher, QString("no_course_with_teacher"),
         "You can rate this teacher once you are in one of their courses."},
        {FeedbackKind::ebook, QString("banned"), "You can't rate this ebook right now."},
        {FeedbackKind::course, std::nullopt, "You can't rate this course right now."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FeedbackKinds::refusalFor(c.kind, c.reason), QString::fromUtf8(c.sentence));
}
