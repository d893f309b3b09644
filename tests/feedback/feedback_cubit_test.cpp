// The sheet's state holder against the loopback service: what a load
// preselects, how stars and topics change, what a save sends, and what the
// student is told when the service refuses or fails.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "view_model/feedback_cubit.h"

#include <QJsonArray>

namespace feedback_cubit_test {

using Reply = fake_api::Reply;

// Offers the same topics for tests and courses, so a case may switch the kind without changing
// what can be chosen.
QJsonObject tagsOf(const QJsonArray &testTags)
{
    return QJsonObject{{"state", 200}, {"data", QJsonObject{{"test", testTags}, {"course", testTags}}}};
}
// The order matters: a save must send the chosen codes in this order, whatever order they were
// tapped in.
const QJsonArray threeTags{QJsonObject{{"code", "hard"}, {"label", "Too hard"}},
                           QJsonObject{{"code", "typos"}, {"label", "Typos"}},
                           QJsonObject{{"code", "slow"}, {"label", "Slow"}}};

// Builds the answer about the student's own rating. Each part not given is left out of the JSON
// rather than sent as null or false, so the defaults are tested too: without canGiveFeedback the
// student may rate.
QJsonObject mineReply(const QJsonValue &data, std::optional<bool> canGive = {}, std::optional<QString> reason = {})
{
    QJsonObject reply{{"state", 200}};
    if (!data.isUndefined()) reply.insert("data", data);
    if (canGive) reply.insert("canGiveFeedback", *canGive);
    if (reason) reply.insert("reason", *reason);
    return reply;
}

// Serves the topics to each test; the answer for /api/feedback/mine is left to the test, which
// must register it before calling cubit().
class FeedbackCubitTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The topics are cached for the whole class, not per repository, so a list left by an
        // earlier test would be used in place of the one served here. TearDown drops it again for
        // the tests that follow.
        FeedbackRepository::dropTagCache();
        service.on("GET", "/api/feedback/tags", Reply::json(tagsOf(threeTags)));
    }
    void TearDown() override
    {
        FeedbackRepository::dropTagCache();
        NetworkTest::TearDown();
    }
    // Returns a holder whose load has already finished, successfully or not. The attempt is passed
    // for every kind, so a test can check where it is left out.
    std::unique_ptr<FeedbackCubit> cubit(FeedbackKind kind = FeedbackKind::test, int initialRating = 0,
                                         std::optional<int> attempt = 2)
    {
        auto made = std::make_unique<FeedbackCubit>(std::make_shared<FeedbackRepository>(), kind, "item-1",
                                                    FeedbackParent{FeedbackKind::course, "c-1"}, attempt,
                                                    initialRating);
        test_env::wait(made->load());
        return made;
    }
    // Needs at least one save to have been sent, since last() must not be called on an empty list.
    QJsonObject lastSave() const { return service.requestsTo("/api/feedback").last().json(); }
};

} // namespace feedback_cubit_test

using feedback_cubit_test::FeedbackCubitTest;
using feedback_cubit_test::mineReply;
using feedback_cubit_test::Reply;

TEST_F(FeedbackCubitTest, LoadPreselectsFromTheStoredRatingOrTheInitialOne)
{
    // A stored rating wins over the initial one: 2 stays 2 although 4 was passed. Of its topics
    // only offered ones remain, so "gone" is dropped, and a 5 keeps none. An initial rating is
    // held within 0 and 5, making 7 a 5 and -2 a 0, and is ignored when rating is refused. An
    // earlier rating is still shown after a refusal.
    const struct {
        const char *name;
        QJsonObject reply;
        int initialRating;
        int rating;
        QSet<QString> selected;
        bool hadFeedback;
        bool canGive;
    } cases[] = {
        {"stored 5 keeps no topics",
         mineReply(QJsonObject{{"rating", 5}, {"tags", QJsonArray{"hard"}}, {"note", "great"}}), 0, 5, {}, true, true},
        {"stored 2 keeps offered topics only",
         mineReply(QJsonObject{{"rating", 2}, {"tags", QJsonArray{"hard", "gone"}}}), 4, 2, {"hard"}, true, true},
        {"no rating, initial 7 gives 5", mineReply(QJsonValue::Undefined), 7, 5, {}, false, true},
        {"no rating, initial -2 gives 0", mineReply(QJsonValue::Undefined), -2, 0, {}, false, true},
        {"refused, initial ignored", mineReply(QJsonValue::Undefined, false, QString("no_attempt")), 4, 0, {}, false,
         false},
        {"refused but rated before", mineReply(QJsonObject{{"rating", 3}, {"tags", QJsonArray{"slow"}}}, false), 0, 3,
         {"slow"}, true, false},
    };
    for (const auto &c : cases) {
        // Replaces the answer of the previous row, and must come before the holder is made because
        // making it loads.
        service.on("GET", "/api/feedback/mine", Reply::json(c.reply));
        const auto holder = cubit(FeedbackKind::test, c.initialRating);
        const FeedbackState &state = holder->state();
        EXPECT_EQ(state.status, FeedbackStatus::ready) << c.name;
        EXPECT_EQ(state.rating, c.rating) << c.name;
        EXPECT_EQ(state.selectedTags, c.selected) << c.name;
        EXPECT_EQ(state.hadFeedback, c.hadFeedback) << c.name;
        EXPECT_EQ(state.canGive, c.canGive) << c.name;
        // The topics are loaded in the refused cases as well.
        EXPECT_EQ(state.tags.size(), 3) << c.name;
    }
    // The stored note and the sheet's texts.
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonObject{{"rating", 4}, {"note", "fine"}})));
    // An earlier rating changes the heading to the editing one; the refused holder below has none
    // and gets the plain heading for its kind.
    const auto rated = cubit();
    EXPECT_EQ(rated->note(), "fine");
    EXPECT_EQ(rated->heading(), "Edit your rating");
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined, false, QString("no_attempt"))));
    // The reason code no_attempt is turned into a sentence for the student; the code itself isn't
    // shown.
    const auto refused = cubit();
    EXPECT_EQ(refused->heading(), "Test feedback");
    EXPECT_EQ(refused->refusal(), "You can rate this test once you have submitted it.");
}

TEST_F(FeedbackCubitTest, StarsAndTopics)
{
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined)));
    const auto holder = cubit();
    holder->setRating(2);
    EXPECT_TRUE(holder->state().showsTags());
    // Typos goes on, hard goes on, typos goes off again, which leaves hard alone.
    holder->toggleTag("typos");
    holder->toggleTag("hard");
    holder->toggleTag("typos");
    EXPECT_EQ(holder->state().selectedTags, QSet<QString>{"hard"});
    // Moving up to 4 hides the topics and also clears them. Going back to 2 shows the topics
    // again, but with nothing selected.
    holder->setRating(4);
    EXPECT_FALSE(holder->state().showsTags());
    EXPECT_TRUE(holder->state().selectedTags.isEmpty());
    holder->setRating(2);
    EXPECT_TRUE(holder->state().selectedTags.isEmpty());

    // An unchanged state is not published again.
    int published = 0;
    // Connected when the rating is already 2, so only the repeated setRating(2) could be counted.
    QObject::connect(holder.get(), &FeedbackCubit::stateChanged, [&] { ++published; });
    holder->setRating(2);
    EXPECT_EQ(published, 0);

    // Nothing changes when the student may not rate.
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined, false)));
    // The service gives no reason this time; the refusal alone must block both stars and topics.
    const auto refused = cubit();
    refused->setRating(3);
    refused->toggleTag("hard");
    EXPECT_EQ(refused->state().rating, 0);
    EXPECT_TRUE(refused->state().selectedTags.isEmpty());
}

TEST_F(FeedbackCubitTest, SaveSendsTheChoiceInTheOfferedOrder)
{
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined)));
    service.on("PUT", "/api/feedback", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"rating", 2}}}}));
    const auto holder = cubit(FeedbackKind::test, 0, 3);
    // Without a star nothing is sent.
    EXPECT_EQ(test_env::wait(holder->save("x")), FeedbackCubit::saveFailedText());
    // Only requests to this exact path are counted. The load has already asked for the topics and
    // the stored rating, but under longer paths.
    EXPECT_TRUE(service.requestsTo("/api/feedback").isEmpty());

    holder->setRating(2);
    // Tapped as slow, then hard, and expected as hard, then slow: the body follows the offered
    // list, not the taps.
    holder->toggleTag("slow");
    holder->toggleTag("hard");
    // A save returns the text to show the student, or nullopt when it went through. A note of
    // spaces alone is sent as an empty one.
    EXPECT_EQ(test_env::wait(holder->save("   ")), std::nullopt);
    const QJsonObject body = lastSave();
    EXPECT_EQ(body.value("tags").toArray(), (QJsonArray{"hard", "slow"}));
    EXPECT_EQ(body.value("note").toString(), "");
    EXPECT_EQ(body.value("attempt").toInt(), 3);
    EXPECT_EQ(body.value("parent").toObject().value("id").toString(), "c-1");
    EXPECT_EQ(holder->state().status, FeedbackStatus::ready);
    // Holds a value only after a successful save; the refused saves in the next test leave it
    // empty.
    ASSERT_TRUE(holder->savedFeedback().has_value());
    EXPECT_EQ(holder->savedFeedback()->rating, 2);

    // A rating of 4 sends no topics; a kind other than test never sends an attempt.
    const auto course = cubit(FeedbackKind::course, 4, 9);
    EXPECT_EQ(test_env::wait(course->save(" Good  ")), std::nullopt);
    EXPECT_EQ(lastSave().value("tags").toArray(), QJsonArray());
    EXPECT_EQ(lastSave().value("note").toString(), "Good");
    EXPECT_FALSE(lastSave().contains("attempt"));
}

TEST_F(FeedbackCubitTest, FailuresShowTheServiceMessageOnlyWhereItIsMeant)
{
    // The service's message reaches the student for 403 and 404. For 500 it is replaced by the
    // general text, and so is an answer that can't be parsed.
    const struct {
        Reply reply;
        QString loadMessage;
    } cases[] = {
        {Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy the course first"}}), "Buy the course first"},
        {Reply::json(QJsonObject{{"state", 404}, {"msg", "No such test"}}), "No such test"},
        {Reply::json(QJsonObject{{"state", 500}, {"msg", "Internal detail"}}), FeedbackCubit::loadFailedText()},
        {Reply::malformedJson(), FeedbackCubit::loadFailedText()},
    };
    for (const auto &c : cases) {
        service.on("GET", "/api/feedback/mine", c.reply);
        const auto holder = cubit();
        EXPECT_EQ(holder->state().status, FeedbackStatus::loadFailed);
        EXPECT_EQ(holder->errorMessage(), c.loadMessage);
        // After a failed load a save gives the general save text, even where the load showed the
        // service's own message. The check after the loop confirms that none of these saves sent a
        // request.
        EXPECT_EQ(test_env::wait(holder->save("x")), FeedbackCubit::saveFailedText());
    }
    EXPECT_TRUE(service.requestsTo("/api/feedback").isEmpty()) << "nothing is saved over a rating that never loaded";

    // Retrying after a failure loads again.
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined)));
    // Built directly because cubit() would always pass a parent; this holder has neither parent
    // nor attempt, and must load all the same.
    const auto holder = std::make_unique<FeedbackCubit>(std::make_shared<FeedbackRepository>(), FeedbackKind::test,
                                                        "t", std::nullopt, std::nullopt, 1);
    test_env::wait(holder->load());
    EXPECT_EQ(holder->state().status, FeedbackStatus::ready);

    // A refused save keeps the input and says why.
    holder->setRating(3);
    holder->toggleTag("typos");
    service.on("PUT", "/api/feedback", Reply::json(QJsonObject{{"state", 403}, {"msg", "Too late"}}));
    // A 403 on saving passes the service's words on, as it does on loading. The 502 below carries
    // no message and gives the general text.
    EXPECT_EQ(test_env::wait(holder->save("n")), QString("Too late"));
    EXPECT_EQ(holder->state().status, FeedbackStatus::ready);
    EXPECT_EQ(holder->state().rating, 3);
    service.on("PUT", "/api/feedback", Reply::status(502));
    EXPECT_EQ(test_env::wait(holder->save("n")), FeedbackCubit::saveFailedText());
    // Two saves, two requests: the 502 is not retried behind the student's back.
    EXPECT_EQ(service.requestsTo("/api/feedback").size(), 2) << "each save asks once";
    EXPECT_EQ(holder->state().status, FeedbackStatus::ready);
    EXPECT_EQ(holder->state().rating, 3);
    EXPECT_FALSE(holder->savedFeedback().has_value());
}

TEST_F(FeedbackCubitTest, ARefusedCodeMakesTheTopicsBeFetchedAgain)
{
    service.on("GET", "/api/feedback/mine", Reply::json(mineReply(QJsonValue::Undefined)));
    const auto holder = cubit();
    holder->setRating(1);
    holder->toggleTag("typos");
    holder->toggleTag("hard");
    // Counted after the first load, so the comparison below sees only the fetch caused by the
    // refused save.
    const int fetchesBefore = service.requestsTo("/api/feedback/tags").size();
    // The new list no longer offers typos, one of the two topics just selected.
    service.on("GET", "/api/feedback/tags",
               Reply::json(feedback_cubit_test::tagsOf(QJsonArray{QJsonObject{{"code", "hard"}, {"label", "Hard"}}})));
    service.on("PUT", "/api/feedback", Reply::json(QJsonObject{{"state", 400}, {"msg", "Unknown tag"}}));
    // The student sees the general text rather than "Unknown tag". By the time the save returns,
    // the new topics are already in place.
    EXPECT_EQ(test_env::wait(holder->save("")), FeedbackCubit::saveFailedText());
    EXPECT_EQ(service.requestsTo("/api/feedback/tags").size(), fetchesBefore + 1);
    EXPECT_EQ(holder->state().tags.size(), 1);
    // Typos is dropped because it is no longer offered; hard is still offered and stays selected.
    EXPECT_EQ(holder->state().selectedTags, QSet<QString>{"hard"});

    service.on("PUT", "/api/feedback", Reply::json(QJsonObject{{"state", 200}}));
    // Saving again without touching anything now goes through, with only the remaining topic. The
    // answer has no data, and the save still counts as successful.
    EXPECT_EQ(test_env::wait(holder->save("")), std::nullopt);
    EXPECT_EQ(lastSave().value("tags").toArray(), QJsonArray{"hard"});
}
