// The challenge leaderboard against the challenge host on the loopback
// service: pages of twenty numbered by the list, a failed page in the middle
// asked for again at its own offset, the own row beside the table, and what
// a load shows when one of its two requests failed.
#include "network/network_fixture.h"
#include "response/challenge_models/challenge_leaderboard_models.h"
#include "screens/challenge_screen/challenge_leaderboard_state.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

namespace challenge_leaderboard_state_test {

using Reply = fake_api::Reply;

// Table pages are asked for by POST with skip and limit in the body, while the student's own row
// is a separate GET. A load makes both requests, so a test can fail either one alone.
const QString findPath = QStringLiteral("/api/room-test-leaderboard/find");
const QString ownPath = QStringLiteral("/api/room-test-leaderboard/u-1/781");

// `count` players from `from` on; the service's own ranks are nonsense on purpose.
QJsonObject page(int from, int count)
{
    // Points fall by one per player, so p0 has 100000 and the rows are already in order. A count
    // of 0 gives an empty "data" array, not an absent one.
    QJsonArray data;
    for (int i = from; i < from + count; ++i)
        data.append(QJsonObject{{"user_id", QStringLiteral("p%1").arg(i)}, {"userName", QStringLiteral("Player %1").arg(i)},
                                {"total_points", 100000 - i}, {"rank", 900 + i}});
    return QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}};
}

class ChallengeLeaderboardTest : public network_test::NetworkTest {
protected:
    // The toast controller is shared by the whole process, so messages of an earlier test are
    // cleared first. The default own row carries the id p3, which is also a player in the served
    // table, so the student can be found among the rows.
    void SetUp() override
    {
        NetworkTest::SetUp();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        otherHost.on("GET", ownPath, Reply::json(QJsonObject{{"data", QJsonObject{{"user_id", "p3"}, {"userName", "Asha"},
                                                                                  {"total_points", 1234567}, {"rank", 4}}}}));
    }
    void TearDown() override
    {
        // The state goes first, while the toast controller and the service are still set up. The
        // host is a member of this fixture, so the controller must let go of it before the test
        // object dies.
        state.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    // Answers by the skip it is sent: of 47 players, skip 40 brings min(20, 7) = 7 rows, and a
    // skip past the end brings none. The total is captured by value because the handler outlives
    // this call.
    void serveTable(int total)
    {
        otherHost.on("POST", findPath, [total](const fake_api::RecordedRequest &r) {
            const int skip = r.json().value("skip").toInt();
            return Reply::json(page(skip, std::max(0, std::min(20, total - skip))));
        });
    }
    // Waits for any end of the load, be it "list", "empty" or "error". It returns a reference, so
    // it has to use EXPECT, as ASSERT works only in void functions. A second call destroys the
    // earlier state along with references to it.
    ChallengeLeaderboardState &open()
    {
        state = std::make_unique<ChallengeLeaderboardState>();
        state->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->phase() != "loading"; }, 20000));
        return *state;
    }
    // Position and end are passed as the same value, so the list counts as scrolled to its end,
    // and each call goes 500 further. It returns once no page is loading, also after a failed
    // page. An ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void scrollToEnd()
    {
        offset += 500;
        state->scrolledTo(offset, offset);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loadingMore(); }, 20000));
    }
    // Reads the offsets from the requests the host recorded, in order and with failed ones
    // included, so a repeated or skipped page shows up.
    QList<int> skipsSent() const
    {
        QList<int> out;
        for (const auto &r : otherHost.requestsTo(findPath)) out << r.json().value("skip").toInt();
        return out;
    }
    QList<qint64> ranks() const
    {
        QList<qint64> out;
        for (const LeaderboardUserModel &user : state->list()->users()) out << user.rank;
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
    QObject toastHost;
    std::unique_ptr<ChallengeLeaderboardState> state;
    qreal offset = 0;
};

TEST_F(ChallengeLeaderboardTest, AFailedPageInTheMiddleIsAskedForAgainAndNoPlaceIsSkipped)
{
    serveTable(47);
    auto &board = open();
    EXPECT_EQ(otherHost.requestsTo(findPath).first().json(), (QJsonObject{{"skip", 0}, {"limit", 20}, {"customer_id", 781}}));
    EXPECT_EQ(board.list()->count(), 20);

    // The first request for the second page gets a 503 and the next one the rows from 20 on. The
    // sequence holds no third answer, so serveTable() is set again before the last page is
    // fetched.
    otherHost.onSequence("POST", findPath, {Reply::status(503), Reply::json(page(20, 20))});
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    EXPECT_EQ(board.list()->count(), 20);
    EXPECT_TRUE(toasts().isEmpty()) << "a failed further page is not shown";
    EXPECT_TRUE(board.loadMoreFailed()) << "the footer offers Try again";
    // After a failure more scrolling must not send a request; only retryMore() does. The member
    // offset stays as it is, so the next scrollToEnd() still moves further down.
    board.scrolledTo(offset + 40, offset + 40);
    EXPECT_EQ(skipsSent(), (QList<int>{0, 20})) << "scrolling on asked the failing service again";
    board.retryMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.list()->count() == 40; }, 20000));
    serveTable(47);
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());

    EXPECT_EQ(skipsSent(), (QList<int>{0, 20, 20, 40})) << "the failed page is asked for again, not skipped";
    QList<qint64> expected;
    for (int i = 1; i <= 47; ++i) expected << i;
    EXPECT_EQ(ranks(), expected) << "places follow the rows, whatever rank the service sent";
    // The retried page joins on directly: index 20 holds p20, right after p19 of the first page.
    EXPECT_EQ(board.list()->users().at(20).userId, "p20");
    EXPECT_FALSE(board.list()->hasMore()) << "a page of seven is the last";
}

TEST_F(ChallengeLeaderboardTest, PlayersRepeatedByAShiftingTableAreListedOnceWithoutAGapInThePlaces)
{
    // The table moved between two pages: the second starts with the last
    // player of the first, and the first names one player twice.
    QJsonObject first = page(0, 20);
    // toArray() gives a copy, so the changed rows have to be put back into the object. After this
    // p6 stands twice and p7 is gone.
    QJsonArray rows = first.value("data").toArray();
    rows[7] = rows[6];
    first.insert("data", rows);
    otherHost.on("POST", findPath, [first](const fake_api::RecordedRequest &r) {
        return Reply::json(r.json().value("skip").toInt() == 0 ? first : page(19, 10));
    });
    auto &board = open();
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    QStringList ids;
    for (const LeaderboardUserModel &user : board.list()->users()) ids << user.userId;
    // Of the 30 rows sent, 20 and then 10 from p19 on, p6 and p19 come twice, which leaves 28
    // different players. Places must then run from 1 to 28, counted after the repeats are dropped.
    EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size()) << ids.join(' ').toStdString();
    QList<qint64> expected;
    for (int i = 1; i <= ids.size(); ++i) expected << i;
    EXPECT_EQ(ranks(), expected) << "places run on without a gap";
    const QVariantList entries = board.entries();
    for (int i = 0; i < entries.size(); ++i) EXPECT_EQ(entries.at(i).toMap().value("rank").toInt(), i + 1);
}

TEST_F(ChallengeLeaderboardTest, APlayerWithoutAnIdIsNeverTakenForTheStudent)
{
    // Neither the own row nor a listed player says who they are.
    otherHost.on("POST", findPath, Reply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"userName", "<b>Ghost</b>"}}}}}));
    otherHost.on("GET", ownPath, Reply::json(QJsonObject{{"data", QJsonObject{{"userName", "Asha"}, {"rank", 3}}}}));
    // Both ids are absent and so read as equal empty strings, which must not count as a match.
    // value(0) would give an empty map for an empty list, with isMe false as well, so the name
    // check also proves that the row exists. The markup in the name stays as sent.
    const QVariantMap row = open().entries().value(0).toMap();
    EXPECT_FALSE(row.value("isMe").toBool());
    EXPECT_EQ(row.value("name").toString(), "<b>Ghost</b>");
}

TEST_F(ChallengeLeaderboardTest, PlayersReadLenientlyButARankMustBeWhole)
{
    const struct {
        const char *name;
        QJsonObject json;
        const char *userId, *userName;
        qint64 points, rank;
    } cases[] = {
        {"no name", {{"user_id", "a1b2c3"}}, "a1b2c3", "Player a1b2", 0, 0},
        {"short id", {{"user_id", "abc"}, {"userName", QJsonValue()}}, "abc", "Player abc", 0, 0},
        {"number id and name", {{"user_id", 42}, {"userName", 7}, {"total_points", "1200"}}, "42", "7", 1200, 0},
        {"fraction of points", {{"user_id", "z"}, {"total_points", 12.5}, {"rank", 3}}, "z", "Player z", 0, 3},
        {"text points", {{"total_points", "many"}}, "", "Player ", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LeaderboardUserModel user = LeaderboardUserModel::fromJson(c.json);
        EXPECT_EQ(user.userId, c.userId);
        EXPECT_EQ(user.userName, c.userName);
        EXPECT_EQ(user.totalPoints, c.points);
        EXPECT_EQ(user.rank, c.rank);
    }
    // The rank is the strict field: text, a fraction or a boolean throws instead of turning into
    // 0, which would read as having no rank.
    for (const QJsonValue &rank : {QJsonValue("1"), QJsonValue(1.5), QJsonValue(true)})
        EXPECT_THROW(LeaderboardUserModel::fromJson({{"rank", rank}}), json::JsonTypeError);

    // One unreadable rank fails the whole first page.
    QJsonObject bad = page(0, 3);
    QJsonArray rows = bad.value("data").toArray();
    rows.append(QJsonObject{{"user_id", "q"}, {"rank", "4"}});
    bad.insert("data", rows);
    otherHost.on("POST", findPath, Reply::json(bad));
    // The own row must bring nothing here either. With an own row to show, a failed table still
    // ends in the phase "list", not "error".
    otherHost.on("GET", ownPath, Reply::json(QJsonObject{{"data", QJsonValue()}}));
    auto &board = open();
    EXPECT_EQ(board.phase(), "error");
    EXPECT_EQ(board.errorText(), "Something went wrong try again later");
}

TEST_F(ChallengeLeaderboardTest, TheOwnRowKeepsTheServicesRankAndMarksItsRowInTheTable)
{
    EXPECT_EQ(ChallengeLeaderboardState::formatNumber(1234567), "1,234,567");
    EXPECT_EQ(ChallengeLeaderboardState::formatNumber(999), "999");
    EXPECT_EQ(ChallengeLeaderboardState::rankText(0), "–");
    EXPECT_EQ(ChallengeLeaderboardState::rankText(12345), "#12,345");

    serveTable(5);
    auto &board = open();
    EXPECT_EQ(board.phase(), "list");
    const QVariantMap me = board.me().toMap();
    // The own row takes rank and score from its own request, so the score is 1,234,567, though the
    // table gives p3 only 99,997. The table takes places from the order of its rows, and p3 at
    // index 3 gets 4 there.
    EXPECT_EQ(me.value("rank").toString(), "#4");
    EXPECT_EQ(me.value("score").toString(), "1,234,567 pts");
    const QVariantList entries = board.entries();
    ASSERT_EQ(entries.size(), 5);
    for (int i = 0; i < entries.size(); ++i) {
        const QVariantMap row = entries.at(i).toMap();
        EXPECT_EQ(row.value("isMe").toBool(), i == 3) << i;
        EXPECT_EQ(row.value("rank").toInt(), i + 1);
    }
    // The marked row keeps the name the table sent with "(You)" added; the own row's name "Asha"
    // is not carried over.
    EXPECT_EQ(entries.at(3).toMap().value("name").toString(), "Player 3 (You)");
    EXPECT_EQ(entries.at(0).toMap().value("score").toString(), "100,000");

    otherHost.on("GET", ownPath, Reply::json(QJsonObject{{"data", QJsonObject{{"user_id", "u-1"}}}}));
    EXPECT_EQ(open().me().toMap().value("rank").toString(), "–") << "no rank from the service";
}

TEST_F(ChallengeLeaderboardTest, ALoadShowsWhateverOneOfItsRequestsBrought)
{
    // A toast goes with a half failure, where one request failed and the other still gave
    // something to show. If both fail, the error page says so and no toast is added. An answer
    // without "data" is no failure: it reads as no players or no own row, and an own row alone is
    // enough for "list".
    const struct {
        const char *name;
        Reply table, own;
        const char *phase;
        bool toast;
    } cases[] = {
        {"own row failed", Reply::json(page(0, 3)), Reply::status(500), "list", true},
        {"table failed", Reply::status(500), Reply::json(QJsonObject{{"data", QJsonObject{{"user_id", "u-1"}, {"rank", 9}}}}), "list", true},
        {"both failed", Reply::status(500), Reply::status(500), "error", false},
        {"nothing to show", Reply::json(QJsonObject{{"data", QJsonArray{}}}), Reply::json(QJsonObject{}), "empty", false},
        {"no one else yet", Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"data", QJsonObject{{"user_id", "u-1"}}}}), "list", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Toasts stay in the shared controller from one case to the next, so without this a later
        // case would count the message of an earlier one.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        otherHost.on("POST", findPath, c.table);
        otherHost.on("GET", ownPath, c.own);
        auto &board = open();
        EXPECT_EQ(board.phase(), c.phase);
        EXPECT_EQ(toasts(), c.toast ? QStringList{"Failed to load the leaderboard."} : QStringList{});
    }
    // Try again after both failed: the table now comes.
    serveTable(2);
    state->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->phase() != "loading"; }, 20000));
    EXPECT_EQ(state->phase(), "list");
    EXPECT_EQ(state->list()->count(), 2);
}

TEST_F(ChallengeLeaderboardTest, PullingDownLoadsFromTheFirstPageAndKeepsTheOwnRowOnAFailure)
{
    serveTable(45);
    auto &board = open();
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    EXPECT_EQ(board.list()->count(), 40);
    // Only the own row fails on the refresh while the table still answers. The refreshed list
    // holds just its first page, 20 rows instead of 40, and is asked for at skip 0 again.
    otherHost.on("GET", ownPath, Reply::status(500));
    board.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.phase() != "loading"; }, 20000));
    EXPECT_EQ(board.list()->count(), 20);
    EXPECT_EQ(skipsSent(), (QList<int>{0, 20, 0}));
    EXPECT_EQ(board.me().toMap().value("rank").toString(), "#4") << "the last own row stays";
    EXPECT_EQ(toasts(), QStringList{"Failed to load the leaderboard."});
}

} // namespace challenge_leaderboard_state_test

namespace challenge_leaderboard_state_test {

// The board reads the list again at each row it touches: a read hands the
// rows made at the last change, and a further page brings them anew.
TEST_F(ChallengeLeaderboardTest, TheRowsAreMadeOncePerChangeAndFollowEachPage)
{
    serveTable(47);
    auto &board = open();
    const QVariantList first = board.entries();
    EXPECT_EQ(first.size(), 20);
    // Qt lists share their data until one is changed, so equal data pointers mean the very same
    // rows and not just equal ones. Holding `first` keeps that memory in use, so a new list cannot
    // turn up at the same address, and const keeps the access from detaching it.
    EXPECT_EQ(board.entries().constData(), first.constData()) << "the rows are made again at each read";
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    const QVariantList more = board.entries();
    ASSERT_EQ(more.size(), 40) << "the rows did not follow the further page";
    EXPECT_EQ(more.at(39).toMap().value("rank").toInt(), 40);
    EXPECT_EQ(board.entries().constData(), more.constData());
}

} // namespace challenge_leaderboard_state_test
