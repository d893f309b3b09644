// The shorts records and their endpoints against the loopback service: the
// keys a short is read by, the feed's query, the details' failures, and the
// like status read from each shape the service answers it in.
#include "network/network_fixture.h"
#include "utils/json/json_reader.h"
#include "view_model/shorts_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace shorts_data_test {

using Reply = fake_api::Reply;
using network_test::failureOf;
using network_test::textOf;

// The smallest record the tests parse. A key in `extra` replaces the base value, and one given as
// QJsonValue() becomes an explicit null in the record, not an absent key.
QJsonObject aShort(QJsonObject extra = {})
{
    QJsonObject o{{"_id", "s1"}, {"title", "Repo rate"}, {"teacherName", "Anita Rao"},
                  {"createdAt", "2026-12-01"}, {"updatedAt", "2026-12-02"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

// A page whose `extra` is laid over the envelope as well, so a test can change `state` or
// `message` while `data` stays a valid list.
QJsonObject aPage(const QJsonArray &shorts, QJsonObject extra = {})
{
    QJsonObject o{{"state", 200}, {"message", "ok"}, {"data", shorts}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

TEST(ShortsRecords, TheKeysAShortIsReadBy)
{
    // The base already holds `_id` "s1", so reading "a" shows that `id` comes first. The next line
    // shows a null `id` falling back to `_id`.
    EXPECT_EQ(ShortsData::fromJson(aShort({{"id", "a"}})).id, "a");
    EXPECT_EQ(ShortsData::fromJson(aShort({{"id", QJsonValue()}})).id, "s1");
    // With neither `id` nor `_id` there is nothing to name the short by, and parsing throws
    // instead of giving an empty id.
    QJsonObject noId = aShort();
    noId.remove("_id");
    EXPECT_THROW(ShortsData::fromJson(noId), json::JsonTypeError);
    // `image` stands in only when `thumbnail` is null; when both hold text, `thumbnail` wins.
    EXPECT_EQ(ShortsData::fromJson(aShort({{"thumbnail", QJsonValue()}, {"image", "i.png"}})).thumbnail, "i.png");
    EXPECT_EQ(ShortsData::fromJson(aShort({{"thumbnail", "t.png"}, {"image", "i.png"}})).thumbnail, "t.png");
    // A fractional count is cut, not rounded: 12.7 gives 12, where rounding would give 13.
    EXPECT_EQ(ShortsData::fromJson(aShort({{"like_count", 12.7}})).likeCount, 12);
    EXPECT_EQ(ShortsData::fromJson(aShort()).likeCount, 0);
    EXPECT_FALSE(ShortsData::fromJson(aShort()).caStory);
    const ShortsData story = ShortsData::fromJson(aShort({{"caStory", QJsonObject{{"id", "st1"}, {"date", "2026-12-01"}}}}));
    // An ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(story.caStory);
    EXPECT_FALSE(story.caStory->saved);
    for (const char *required : {"title", "teacherName", "createdAt", "updatedAt"}) {
        // A fresh copy each round, so exactly one required key is null when the parse is expected
        // to throw.
        QJsonObject broken = aShort();
        broken.insert(required, QJsonValue());
        EXPECT_THROW(ShortsData::fromJson(broken), json::JsonTypeError) << required;
    }
    const ShortsData full = ShortsData::fromJson(aShort({{"category", QJsonObject{{"categoryName", "Economy"}, {"_id", "c1"}}}}));
    // JSON is compared with JSON: a record that has been parsed and written once must come through
    // a second pass unchanged.
    EXPECT_EQ(ShortsData::fromJson(full.toJson()).toJson(), full.toJson());
}

TEST(ShortsRecords, APageNeedsItsStateMessageAndData)
{
    // An empty list is a valid page, and the paging keys are read beside `data`, not inside it.
    const ShortsListResponse page = ShortsListResponse::fromJson(aPage({}, {{"hasMore", true}, {"nextCursor", "c2"}}));
    EXPECT_TRUE(page.data.isEmpty());
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.nextCursor, "c2");
    for (const char *required : {"state", "message", "data"}) {
        QJsonObject broken = aPage({});
        // The key is taken out here, where the record test above sets it to null.
        broken.remove(required);
        EXPECT_THROW(ShortsListResponse::fromJson(broken), json::JsonTypeError) << required;
    }
}

class ShortsRepositoryTest : public network_test::NetworkTest {
protected:
    ShortsRepository &repository = ShortsRepository::getInstance();
    // The pairs of the newest list request, in the order they were sent. At least one request must
    // have been made, since last() needs a non-empty list.
    QList<std::pair<QString, QString>> lastQuery() const
    {
        return service.requestsTo("/api/shorts").last().query.queryItems();
    }
};

TEST_F(ShortsRepositoryTest, TheFeedsQueryInItsOrder)
{
    using Items = QList<std::pair<QString, QString>>;
    service.on("GET", "/api/shorts", Reply::json(aPage({aShort()})));
    const struct {
        std::optional<QString> after;
        bool restart;
        Items query;
    } cases[] = {
        {std::nullopt, false, {{"user_id", "u-1"}, {"status", "1"}, {"limit", "10"}}},
        {QString(), false, {{"user_id", "u-1"}, {"status", "1"}, {"limit", "10"}}},
        {QString("c 2&x"), false, {{"user_id", "u-1"}, {"status", "1"}, {"limit", "10"}, {"after", "c 2&x"}}},
        {std::nullopt, true, {{"user_id", "u-1"}, {"status", "1"}, {"limit", "10"}, {"restart", "1"}}},
    };
    // An empty cursor counts as no cursor: the first two cases send the same three pairs. `after`
    // or `restart` is added behind them.
    for (const auto &c : cases) {
        EXPECT_EQ(test_env::wait(repository.getShorts("u-1", c.after, c.restart)).data.size(), 1);
        Items decoded;
        // queryItems() may leave delimiters percent-encoded, such as the & inside the cursor "c
        // 2&x", so both halves are decoded before the comparison.
        for (const auto &[key, value] : lastQuery())
            decoded.append({QUrl::fromPercentEncoding(key.toUtf8()), QUrl::fromPercentEncoding(value.toUtf8())});
        EXPECT_EQ(decoded, c.query);
    }
    // The refusal sits in the body: a state of 401 makes the call fail with the body's message,
    // although `data` is a valid empty list.
    service.on("GET", "/api/shorts", Reply::json(aPage({}, {{"state", 401}, {"message", "Not allowed"}})));
    EXPECT_EQ(textOf(failureOf(repository.getShorts("u-1", std::nullopt, false))), "Not allowed");
}

TEST_F(ShortsRepositoryTest, DetailsAndTheOtherCalls)
{
    // An id is one segment of the path, whatever it holds.
    service.on("GET", "/api/shorts/s/1", Reply::json(QJsonObject{{"state", 200}, {"data", aShort({{"id", "s/1"}})}}));
    EXPECT_EQ(test_env::wait(repository.getShortDetails("s/1")).id, "s/1");
    // The route above is matched with a plain slash, so only the raw path can show that the id's
    // slash travelled as %2F and did not split the segment.
    EXPECT_TRUE(service.requestsTo("/api/shorts/s/1").first().rawPath.endsWith("/api/shorts/s%2F1"));
    // A state of 200 with null data is still a failure, and with no message in the body the fixed
    // text is used.
    service.on("GET", "/api/shorts/gone", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue()}}));
    EXPECT_EQ(textOf(failureOf(repository.getShortDetails("gone"))), "Failed to fetch short");
    service.on("GET", "/api/shorts/hidden", Reply::json(QJsonObject{{"state", 404}, {"message", "Short removed"}}));
    EXPECT_EQ(textOf(failureOf(repository.getShortDetails("hidden"))), "Short removed");

    service.on("POST", "/api/shorts/s1/watched", Reply::json(QJsonObject{}));
    service.on("POST", "/api/shorts/s1/like", Reply::json(QJsonObject{{"msg", "ok"}}));
    service.on("GET", "/api/shorts/s1/like-status", Reply::json(QJsonObject{{"data", QJsonObject{{"count", 5}, {"user_like", true}}}}));
    test_env::wait(ShortsViewModel::getInstance().markShortWatched("s1", "u-1"));
    // The body repeats the id that the path already holds.
    EXPECT_EQ(service.requestsTo("/api/shorts/s1/watched").first().json(), QJsonObject({{"id", "s1"}, {"user_id", "u-1"}}));
    // The service's `msg` text becomes the result of the call.
    EXPECT_EQ(test_env::wait(ShortsViewModel::getInstance().setLike("s1", "u-1", false)), "ok");
    EXPECT_EQ(service.requestsTo("/api/shorts/s1/like").first().json(), QJsonObject({{"user_id", "u-1"}, {"status", false}}));
    EXPECT_EQ(test_env::wait(ShortsViewModel::getInstance().getLikeStatus("s1", "u-1")), (ShortLikeStatus{5, true}));
    // A GET carries the student in its query, where the two POSTs above carry it in the body.
    EXPECT_EQ(service.requestsTo("/api/shorts/s1/like-status").first().query.queryItemValue("user_id"), "u-1");
}

TEST(ShortsLikes, TheStatusFromEachShape)
{
    // Feeds a literal reply straight to the parser, so these cases need no service.
    const auto parse = [](const char *text) {
        return ShortsViewModel::parseLikeStatus(QJsonDocument::fromJson(QByteArray(text)).object());
    };
    const struct {
        const char *reply;
        ShortLikeStatus expected;
    } cases[] = {
        {R"({"data": {"count": 5, "user_like": true}})", {5, true}},
        {R"({"data": true, "count": "7"})", {7, true}},
        {R"({"data": {"count": "3", "isLiked": "yes"}})", {3, false}},
        {R"({"data": {"user_like": 0, "status": true}})", {0, false}},
        {R"({"data": null, "isLiked": "TRUE "})", {0, true}},
        {R"({"data": {"count": 2.9, "liked": 1.0}})", {2, true}},
        {R"({"data": {"count": "3.5", "status": 2}})", {0, false}},
        {R"({"data": "0", "user_like": true})", {0, false}},
        {R"({"data": [], "user_like": "1"})", {0, true}},
        {R"({})", {0, false}},
    };
    // A nested count wins, and is cut (2.9 gives 2); the string "3" counts but "3.5" gives 0. For
    // the flag, 1, "1" and "TRUE " mean liked, while "yes" and 2 do not. The first flag found
    // decides: `user_like` 0 beats `status` true, and `data` "0" beats an outer `user_like`. A
    // null or list in `data` leaves the outer keys to decide.
    for (const auto &c : cases) EXPECT_EQ(parse(c.reply), c.expected) << c.reply;
}

TEST(ShortsLikes, TheMessageOfAToggle)
{
    // A null `message` is passed over for `msg`; when both hold text, `message` wins.
    EXPECT_EQ(ShortsViewModel::likeMessage({{"message", QJsonValue()}, {"msg", "ok"}}, true), "ok");
    EXPECT_EQ(ShortsViewModel::likeMessage({{"message", "Liked it"}, {"msg", "ok"}}, true), "Liked it");
    // A number is turned into text, not skipped.
    EXPECT_EQ(ShortsViewModel::likeMessage({{"message", 5}}, true), "5");
    // With no text in the reply, the flag that was asked for picks the wording.
    EXPECT_EQ(ShortsViewModel::likeMessage({}, true), "Liked!");
    EXPECT_EQ(ShortsViewModel::likeMessage({}, false), "Removed like");
}

} // namespace shorts_data_test
