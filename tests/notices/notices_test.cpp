// The notice board's data: how a notice is read, the texts it is shared
// with, the poll's percents, and the repository's memory of votes against
// the loopback service (an earlier vote after a 409, no second look-up, a
// student change).
#include "network/network_fixture.h"
#include "repository/notices_repository.h"
#include "support/held_replies.h"
#include "utils/json/json_reader.h"
#include "view_model/notices_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace notices_test {

using Reply = fake_api::Reply;
// Malformed text gives an empty object and no error, so a typo in a test's JSON shows up as a
// notice full of defaults.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(text).object(); }

// Gives each test a repository of its own, since votes are remembered inside it and would leak
// from one test to the next.
class NoticesMemoryTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The base goes first: it points the client at the loopback service and stores student
        // u-1, so the repository is built with both in place.
        NetworkTest::SetUp();
        repository = std::make_unique<NoticesRepository>();
    }
    // Only the stored user changes. The repository is not told, so the tests see whether it
    // notices the new id by itself.
    void signInAs(const QString &id)
    {
        UserDetailsData user;
        user.userId = id;
        user.firstName = QStringLiteral("Asha");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    std::unique_ptr<NoticesRepository> repository;
};

} // namespace notices_test

using namespace notices_test;

TEST(NoticeRecords, ANoticeIsReadWithItsFallbacks)
{
    const Notice empty = Notice::fromJson(QJsonObject());
    EXPECT_EQ(empty.type, "text");
    EXPECT_TRUE(empty.id.isEmpty() && empty.title.isEmpty() && empty.createdAt.isEmpty());
    EXPECT_FALSE(empty.image || empty.options || empty.optionVotes || empty.correct || empty.closes || empty.avatar);
    EXPECT_EQ(empty.likes, 0);

    // Several rules in one record: a present commentCount of 0 wins over comments, and hasLiked
    // false over likedByMe. An empty image counts as none, while an empty avatar is kept. The
    // numeric id 7 becomes the key "7", and 5.9 votes are cut to 5.
    const Notice n = Notice::fromJson(object(R"({"commentCount": 0, "comments": 5, "hasLiked": false, "likedByMe": true,
        "image": "", "avatar": "", "options": [{"id": "a", "isCorrect": false, "votes": 3}, {"id": 7, "isCorrect": true, "votes": 5.9}]})"));
    EXPECT_EQ(n.commentCount, 0) << "the fallback only for a missing count";
    EXPECT_FALSE(n.hasLiked);
    EXPECT_FALSE(n.image);
    EXPECT_EQ(n.avatar, "") << "an empty avatar stays";
    EXPECT_EQ(n.optionVotes, (QMap<QString, qint64>{{"a", 3}, {"7", 5}}));
    EXPECT_EQ(Notice::fromJson(object(R"({"comments": 5, "likedByMe": true})")).commentCount, 5);
    // An empty option list gives no vote map at all, not an empty one.
    EXPECT_FALSE(Notice::fromJson(object(R"({"options": []})")).optionVotes);
    EXPECT_EQ(Notice().copyWith(false, -1).likes, 0) << "an unlike on 0 shows 0";
    // 1LL << 40 is about 1.1 trillion, so the count is held at the upper bound, just as -1 was
    // held at 0.
    EXPECT_EQ(Notice().copyWith(true, 1LL << 40).likes, Notice::maxLikes);

    // Wrong types throw instead of falling back, unlike absent fields. Likes of 2.5 are refused
    // although an option's votes of 5.9 are cut, and the last case fails because its option has no
    // isCorrect.
    for (const char *bad : {R"({"likes": 2.5})", R"({"tags": [1]})", R"({"title": 3})", R"({"options": [{"id": "a"}]})"})
        EXPECT_THROW(Notice::fromJson(object(bad)), json::JsonTypeError) << bad;
}

TEST(NoticeRecords, TimesVotesPercentsAndShareTexts)
{
    // Builds the time in the machine's own zone and writes it as UTC, so the expected local texts
    // hold wherever the test runs.
    const auto local = [](int h, int m) { return QDateTime(QDate(2026, 3, 5), QTime(h, m), Qt::LocalTime).toUTC().toString(Qt::ISODate); };
    EXPECT_EQ(Notice::_formatTime(local(19, 7)), "05 Mar · 07:07 PM");
    EXPECT_EQ(Notice::_formatTime(local(0, 5)), "05 Mar · 12:05 AM");
    EXPECT_EQ(Notice::_formatTime(local(12, 30)), "05 Mar · 12:30 PM");
    // A text that is no date is shown unchanged.
    EXPECT_EQ(Notice::_formatTime(QString("yesterday")), "yesterday");

    // Fractions are cut and numeric strings parsed; a text that is no number, or a null, counts as
    // 0 but keeps its option in the map.
    EXPECT_EQ(notice_text::votesOf(object(R"({"a": 2.9, "b": "7", "c": "x", "d": null})")),
              (QMap<QString, qint64>{{"a", 2}, {"b", 7}, {"c", 0}, {"d", 0}}));
    EXPECT_TRUE(notice_text::votesOf(QJsonArray{1}).isEmpty());
    // A count below zero or past any real poll would push a share past 100%
    // (or overflow the total): each count is held to what a poll can have.
    EXPECT_EQ(notice_text::votesOf(object(R"({"a": -5, "b": "-2", "c": 1e300, "d": "9223372036854775807"})")),
              (QMap<QString, qint64>{{"a", 0}, {"b", 0}, {"c", Notice::maxLikes}, {"d", Notice::maxLikes}}));
    // The same bounds hold for votes read from the options. 1e19 is beyond the qint64 maximum of
    // about 9.2e18, so it has to be bounded before it is converted.
    const Notice hostile = Notice::fromJson(object(R"({"type": "poll", "options": [
        {"id": "a", "isCorrect": false, "votes": -5}, {"id": "b", "isCorrect": true, "votes": 1e19}]})"));
    EXPECT_EQ(hostile.optionVotes, (QMap<QString, qint64>{{"a", 0}, {"b", Notice::maxLikes}}));

    // Rounded to the nearest whole: 33.3 gives 33 and 66.7 gives 67. With no votes the total is 0,
    // and the answer is 0 instead of a division by zero.
    EXPECT_EQ(notice_text::percent(1, 3), 33);
    EXPECT_EQ(notice_text::percent(2, 3), 67);
    EXPECT_EQ(notice_text::percent(1, 2), 50);
    EXPECT_EQ(notice_text::percent(0, 0), 0);

    // The query is left out and the case kept; a missing extension or a bare final dot falls back
    // to jpg.
    EXPECT_EQ(notice_text::extensionFromUrl("https://x.in/a/photo.PNG?size=2"), "PNG");
    EXPECT_EQ(notice_text::extensionFromUrl("https://x.in/a/photo"), "jpg");
    EXPECT_EQ(notice_text::extensionFromUrl("https://x.in/a/photo."), "jpg");

    // The body's markup is stripped, and a blank line parts it from the title.
    const Notice text = Notice::fromJson(object(R"({"title": "Calendar", "body": "<p>CGL in <b>June</b></p>"})"));
    EXPECT_EQ(notice_text::textShareText(text), "Calendar\n\nCGL in June");
    const Notice poll = Notice::fromJson(object(R"({"type": "poll", "title": "Quick", "options": [
        {"id": "a", "option": "25", "isCorrect": false}, {"id": "b", "option": "30", "isCorrect": true}]})"));
    EXPECT_EQ(notice_text::pollShareText(poll), "Quick\nA) 25\nB) 30") << "no question: one line break";
}

TEST_F(NoticesMemoryTest, AnEarlierVoteAnswersA409)
{
    // The vote is refused with a 409, after which the repository reads the vote on record; the GET
    // below supplies it.
    service.on("POST", "/api/notices/*", Reply::json(QJsonObject{{"success", false}, {"message", "Already voted"}}, 409));
    service.on("GET", "/api/notices/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{
        {"selectedOptionId", "a"}, {"updatedVotes", QJsonObject{{"a", 4}, {"b", 2}}}}}}));
    const PollVoteResponse vote = test_env::wait(repository->submitPollVote("n/1", "b"));
    EXPECT_TRUE(vote.success);
    EXPECT_EQ(vote.selectedOptionId, "a") << "the earlier vote, not the tapped one";
    EXPECT_EQ(repository->pollSelectionFor("n/1"), "a");
    // The slash in the id must travel as %2F, or n/1 would become two path segments. The look-up
    // goes by the decoded path, so rawPath is what proves the escaping.
    EXPECT_EQ(service.requestsTo("/api/notices/n/1/poll/vote").first().rawPath, "/api/notices/n%2F1/poll/vote");
}

TEST_F(NoticesMemoryTest, TheStudentIsOnePathSegment)
{
    service.on("GET", "/api/notices/user/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"_id", "n1"}}}}}));
    EXPECT_EQ(test_env::wait(repository->getNotices("u/1?x")).size(), 1);
    // An unescaped question mark would begin a query and cut the student's id short.
    EXPECT_EQ(service.requests().last().rawPath, "/api/notices/user/u%2F1%3Fx");
    // Here the failure is told by the state in the body, with no error status handed to the reply.
    service.on("GET", "/api/notices/user/*", Reply::json(QJsonObject{{"state", 500}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(repository->getNotices("u1"))), "Something went wrong");
}

TEST_F(NoticesMemoryTest, ANoticeWithoutAVoteIsAskedOnce)
{
    // A null selection is a real answer, "no vote", and is remembered like one, so the second
    // fetch sends no request.
    service.on("GET", "/api/notices/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"selectedOptionId", QJsonValue()}}}}));
    EXPECT_FALSE(test_env::wait(repository->fetchMyPollVote("n1")));
    EXPECT_FALSE(test_env::wait(repository->fetchMyPollVote("n1")));
    EXPECT_EQ(service.requestsTo("/api/notices/n1/poll/me").size(), 1);
    EXPECT_FALSE(test_env::wait(repository->fetchMyPollVote("n1", true)));
    EXPECT_EQ(service.requestsTo("/api/notices/n1/poll/me").size(), 2) << "fresh asks again";

    // Another student signed in: nothing of the first one is kept.
    signInAs("u-2");
    // What is remembered belongs to the stored student. After the change even the "no vote" answer
    // is gone, so the fetch below makes the third request.
    EXPECT_FALSE(repository->pollSelectionFor("n1"));
    EXPECT_EQ(repository->rememberedCount(), 0);
    EXPECT_FALSE(test_env::wait(repository->fetchMyPollVote("n1")));
    EXPECT_EQ(service.requestsTo("/api/notices/n1/poll/me").size(), 3);
}

TEST_F(NoticesMemoryTest, AVoteAnsweredAfterTheStudentChangedIsNotKept)
{
    fake_api::HeldReplies slow;
    service.on("POST", "/api/notices/*", slow(Reply::json(QJsonObject{{"success", true}, {"selectedOptionId", "a"}}),
                                              Reply::json(QJsonObject{{"success", true}})));
    auto vote = repository->submitPollVote("n1", "a");
    // Waits until the service has the request, so the vote has left under u-1 before the student
    // changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    signInAs("u-2");
    slow.open();
    // The late answer still reaches its caller, but it must not be stored as a vote of u-2.
    EXPECT_EQ(test_env::wait(std::move(vote)).selectedOptionId, "a") << "the caller still hears it";
    EXPECT_FALSE(repository->pollSelectionFor("n1"));
}

TEST_F(NoticesMemoryTest, AnOvertakenListLoadChangesNothing)
{
    // The board left and opened again mid-load (or another student signed
    // in): only the latest list shows.
    const auto list = [](const char *id) {
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"_id", id}, {"title", id}}}}});
    };
    fake_api::HeldReplies slow;
    service.on("GET", "/api/notices/user/*", slow(list("old"), list("new")));
    // The shared view model works on this fixture's repository, so the guard below resets it when
    // the test body ends, before the fixture destroys that repository.
    NoticesViewModel::resetInstance(repository.get());
    const auto restore = qScopeGuard([] { NoticesViewModel::resetInstance(); });
    NoticesViewModel &model = NoticesViewModel::getInstance();
    auto first = model.fetchNotices("u-1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    // The second load completes while the first is still held, so "new" arrives before "old".
    test_env::wait(model.fetchNotices("u-2"));
    int notified = 0;
    // Connected only after the newer load is done, so the counter sees just what the late reply
    // causes, which must be nothing.
    QObject::connect(&model, &NoticesViewModel::changed, [&] { ++notified; });
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(model.state(), NoticesState::success);
    ASSERT_EQ(model.notices().size(), 1);
    EXPECT_EQ(model.notices().first().id, "new");
}
