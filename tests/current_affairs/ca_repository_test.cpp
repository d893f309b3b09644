// The current-affairs repository against the loopback service: the paths
// and queries it sends, a missing day, the envelope's data, the month lists
// kept for one user once a month is settled, and bookmarks announced only
// when the service took them.
#include "network/network_fixture.h"
#include "repository/current_affairs_repository.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace ca_repository_test {

using Reply = fake_api::Reply;
using network_test::failureOf;

// Wraps `data` the way the service does, so the repository has to unpack it before a model reads
// it.
QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"msg", "ok"}, {"data", data}}; }
QJsonObject aDay(const QString &date) { return {{"date", date}, {"stories", QJsonArray{QJsonObject{{"id", "s1"}}}}}; }

class CaRepositoryTest : public network_test::NetworkTest {
protected:
    // Starts at 10 April 2025. It is declared before the repository, which keeps its address, so
    // it is built first and destroyed last.
    ManualClock clock{QDateTime(QDate(2025, 4, 10), QTime(6, 0), Qt::UTC)};
    CurrentAffairsRepository repository{api(), &clock};

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Made anew once the base fixture is set up, so the repository works with the api() of
        // that moment and not with the one from construction.
        repository = CurrentAffairsRepository(api(), &clock);
    }
    void TearDown() override
    {
        // The shared memory of one test is not the next one's.
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
    // Makes another user the current one. Tests call it half-way to see that what was remembered
    // for the user before is not used for the next.
    void signInAs(const QString &userId)
    {
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
};

TEST_F(CaRepositoryTest, DaysByDateOrLatest)
{
    // The latest day carries another date than the one asked for by name below, so an answer from
    // the wrong path would show.
    service.on("GET", "/api/current-affairs/days/latest", Reply::json(envelope(aDay("2025-03-06"))));
    service.on("GET", "/api/current-affairs/days/2025-03-05", Reply::json(envelope(aDay("2025-03-05"))));
    EXPECT_EQ(test_env::wait(repository.getDay()).date, QDate(2025, 3, 6));
    EXPECT_EQ(test_env::wait(repository.getDay(QDate(2025, 3, 5))).date, QDate(2025, 3, 5));
}

TEST_F(CaRepositoryTest, AMissingDayIsNotFoundAndOtherFailuresKeepTheirStatus)
{
    service.on("GET", "/api/current-affairs/days/2025-03-01", Reply::status(404, QJsonObject{{"message", "no day"}}));
    service.on("GET", "/api/current-affairs/days/2025-03-02", Reply::status(500, QJsonObject{{"message", "Server busy"}}));
    // The first of these two has null as its data and the second a list. Both arrive with a good
    // status, so the failure comes from reading them and not from the network.
    service.on("GET", "/api/current-affairs/days/2025-03-03", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue()}}));
    service.on("GET", "/api/current-affairs/days/2025-03-04", Reply::json(QJsonObject{{"data", QJsonArray{}}}));

    // A 404 turns into a type of its own, so a caller can tell a day without content from a
    // request that failed.
    EXPECT_TRUE(network_test::as<CaDayNotFound>(failureOf(repository.getDay(QDate(2025, 3, 1)))).has_value());
    const auto busy = network_test::as<ApiStatusException>(failureOf(repository.getDay(QDate(2025, 3, 2))));
    ASSERT_TRUE(busy.has_value());
    EXPECT_EQ(busy->statusCode(), std::optional<int>(500));
    // The text comes from the `message` key of the reply's body.
    EXPECT_EQ(busy->message(), "Server busy");
    // A day without its date cannot be read, nor data of the wrong kind.
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(failureOf(repository.getDay(QDate(2025, 3, 3)))).has_value());
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(failureOf(repository.getDay(QDate(2025, 3, 4)))).has_value());
}

TEST_F(CaRepositoryTest, ListQueriesAndTheirMeta)
{
    // Null data counts as an empty list here, while for a single day it is an error.
    service.on("GET", "/api/current-affairs/quizzes", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue()}}));
    service.on("GET", "/api/current-affairs/packs",
               Reply::json(envelope(QJsonObject{{"items", QJsonArray{}}, {"total", 0},
                                                {"currentWeek", QJsonObject{{"week", 2}, {"from", "2025-04-07"}, {"to", "2025-04-13"}, {"daysSoFar", 3}}}})));
    service.on("GET", "/api/current-affairs/videos", Reply::json(envelope(QJsonObject{{"items", QJsonArray{}}})));

    const CaPage<CaQuizRow> quizzes = test_env::wait(repository.getQuizzes(1));
    EXPECT_TRUE(quizzes.items.isEmpty());
    EXPECT_EQ(quizzes.page, 1);
    // QVariant::value() gives a default object also when the variant holds nothing of that type,
    // so this check does not tell empty stats from absent ones.
    EXPECT_EQ(quizzes.meta.value<CaQuizStats>(), CaQuizStats());

    const CaPage<CaPack> packs = test_env::wait(repository.getPacks(CaPackKind::compilation, 1, 1));
    // What comes beside the items travels in `meta`, whose type depends on the list: the current
    // week for packs, the stats for quizzes.
    EXPECT_EQ(packs.meta.value<CaCurrentWeek>().daysSoFar, 3);
    const QUrlQuery packQuery = service.requestsTo("/api/current-affairs/packs").last().query;
    EXPECT_EQ(packQuery.queryItemValue("kind"), "compilation");
    EXPECT_EQ(packQuery.queryItemValue("page"), "1");
    EXPECT_EQ(packQuery.queryItemValue("limit"), "1");

    test_env::wait(repository.getVideos(std::nullopt, false, std::nullopt, 2));
    test_env::wait(repository.getVideos(QDate(2025, 3, 5), true, QDate(2025, 3, 1), 1));
    const auto videos = service.requestsTo("/api/current-affairs/videos");
    ASSERT_EQ(videos.size(), 2);
    // The names are compared as a whole list, so a month or date sent with an empty value would
    // fail too. They are sorted because their order in the query does not matter.
    QStringList keys;
    for (const auto &item : videos[0].query.queryItems()) keys << item.first;
    keys.sort();
    EXPECT_EQ(keys, QStringList({"lang", "limit", "page"}));
    EXPECT_EQ(videos[0].query.queryItemValue("lang"), "en");
    EXPECT_EQ(videos[0].query.queryItemValue("limit"), "30");
    EXPECT_EQ(videos[1].query.queryItemValue("lang"), "hi");
    // The month is passed as a day, 1 March, and sent as year and month.
    EXPECT_EQ(videos[1].query.queryItemValue("month"), "2025-03");
    EXPECT_EQ(videos[1].query.queryItemValue("date"), "2025-03-05");

    // Answers the same path anew from here on. Stats of the wrong kind fail the page, unlike the
    // null data above.
    service.on("GET", "/api/current-affairs/quizzes", Reply::json(envelope(QJsonObject{{"stats", QJsonArray{}}})));
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(failureOf(repository.getQuizzes(1))).has_value());
}

TEST_F(CaRepositoryTest, ASettledMonthIsAskedOncePerUser)
{
    // The row with a number as its date is skipped, so one day is left of the two. The same reply
    // serves the December calls at the end, where just the number of requests counts.
    const QJsonObject march = envelope(QJsonObject{{"items", QJsonArray{QJsonObject{{"date", "2025-03-02"}}, QJsonObject{{"date", 5}}}}});
    service.on("GET", "/api/current-affairs/days", Reply::json(march));
    const auto asks = [&] { return service.requestsTo("/api/current-affairs/days").size(); };

    // 3 April in India: late days of March may still come.
    clock.setNow(QDateTime(QDate(2025, 4, 3), QTime(18, 0), Qt::UTC));
    // It is 23:30 on 3 April in India, so March is not settled and its list is not kept. The same
    // call on the next line has to ask again, which makes two requests.
    EXPECT_EQ(test_env::wait(repository.getMonthDays(QDate(2025, 3, 20))).size(), 1);
    test_env::wait(repository.getMonthDays(QDate(2025, 3, 20)));
    EXPECT_EQ(asks(), 2);
    const QUrlQuery query = service.requestsTo("/api/current-affairs/days").first().query;
    EXPECT_EQ(query.queryItemValue("month"), "2025-03");
    // 31 is enough for the longest month, so one page holds it whole.
    EXPECT_EQ(query.queryItemValue("limit"), "31");

    // 18:30 UTC on 3 April is already the 4th in India.
    clock.setNow(QDateTime(QDate(2025, 4, 3), QTime(18, 30), Qt::UTC));
    // The first call after the month has settled still asks, as nothing was kept before, and its
    // answer is remembered. The next call names another day of March and is served from memory, so
    // the count goes from 2 to 3.
    test_env::wait(repository.getMonthDays(QDate(2025, 3, 1)));
    test_env::wait(repository.getMonthDays(QDate(2025, 3, 31)));
    EXPECT_EQ(asks(), 3);

    signInAs(QStringLiteral("u-2"));
    // The month is settled and was kept, but for the user before, so it is asked for again.
    test_env::wait(repository.getMonthDays(QDate(2025, 3, 1)));
    EXPECT_EQ(asks(), 4);

    // December settles on 4 January of the next year.
    clock.setNow(QDateTime(QDate(2025, 1, 3), QTime(12, 0), Qt::UTC));
    // The clock is set back to 3 January, 17:30 in India, a day before December settles. Both
    // calls go out, which brings the count from 4 to 6.
    test_env::wait(repository.getMonthDays(QDate(2024, 12, 1)));
    test_env::wait(repository.getMonthDays(QDate(2024, 12, 1)));
    EXPECT_EQ(asks(), 6);
}

TEST_F(CaRepositoryTest, BookmarksAreRecordedAndAnnouncedOnlyWhenTaken)
{
    // The path is registered with a plain space, while the raw path checked below has it as %20.
    // An id put into the path unescaped would fail there.
    service.on("PUT", "/api/current-affairs/stories/s 1/bookmark", Reply::json(QJsonObject{{"state", 200}}));
    service.on("PUT", "/api/current-affairs/stories/s2/bookmark", Reply::status(500, QJsonObject{{"message", "Nope"}}));
    service.on("DELETE", "/api/current-affairs/stories/s3/bookmark", Reply::json(QJsonObject{{"state", 200}}));
    // Connected before the first call, because a spy does not see signals sent earlier.
    QSignalSpy changes(&CaBookmarkChanges::instance(), &CaBookmarkChanges::changed);

    test_env::wait(repository.setBookmark(QStringLiteral("s 1"), true));
    // The failure reaches the caller with the service's text, and "s2" must then be absent from
    // both the signals and the saved map.
    EXPECT_EQ(network_test::textOf(failureOf(repository.setBookmark(QStringLiteral("s2"), true))), "Nope");
    test_env::wait(repository.setBookmark(QStringLiteral("s3"), false));
    EXPECT_EQ(service.requestsTo("/api/current-affairs/stories/s 1/bookmark").first().rawPath,
              "/api/current-affairs/stories/s%201/bookmark");

    // Runs the event loop until both changes are in, so the check does not depend on the signals
    // arriving before the calls return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() == 2; }, 20000));
    EXPECT_EQ(changes[0], QVariantList({"s 1", true}));
    EXPECT_EQ(changes[1], QVariantList({"s3", false}));
    const QHash<QString, bool> saved = CurrentAffairsRepository::savedThisSession();
    // A removed bookmark stays in the map as false and is not taken out, so "removed in this
    // session" differs from "not touched".
    EXPECT_EQ(saved, (QHash<QString, bool>{{"s 1", true}, {"s3", false}}));

    signInAs(QStringLiteral("u-2"));
    EXPECT_TRUE(CurrentAffairsRepository::savedThisSession().isEmpty());
}

TEST_F(CaRepositoryTest, VideoViewsGiveTheNewCount)
{
    service.on("POST", "/api/current-affairs/days/2025-03-05/video-views", Reply::json(envelope(QJsonObject{{"views", 41.0}})));
    service.on("POST", "/api/current-affairs/days/2025-03-06/video-views", Reply::json(envelope(QJsonObject{})));
    // A count sent as text is an error here, although the views of a CaVideo may be text. A
    // missing count is no error and gives nullopt.
    service.on("POST", "/api/current-affairs/days/2025-03-07/video-views", Reply::json(envelope(QJsonObject{{"views", "41"}})));
    EXPECT_EQ(test_env::wait(repository.countVideoView(QDate(2025, 3, 5))), std::optional<qint64>(41));
    EXPECT_EQ(test_env::wait(repository.countVideoView(QDate(2025, 3, 6))), std::nullopt);
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(failureOf(repository.countVideoView(QDate(2025, 3, 7)))).has_value());
    // The request has nothing to say, but an empty JSON object is sent and not an empty body.
    EXPECT_EQ(service.requestsTo("/api/current-affairs/days/2025-03-05/video-views").first().body, "{}");
}

} // namespace ca_repository_test
