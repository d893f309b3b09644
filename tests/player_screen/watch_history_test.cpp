// The watch history: reading the service's entries, the derived progress and
// labels, and the state holder's paging against the loopback service, with
// late answers of superseded requests dropped.
#include "network/network_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "repository/watch_history_repository.h"
#include "view_model/watch_history_cubit.h"

#include <QJsonArray>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace watch_history_test {

// Builds one history row as the service sends it. The defaults give an unwatched ten-minute class.
// The course title carries spaces on both sides, so rows built here also go through the title
// trimming.
QJsonObject entry(const QString &id, qint64 position = 0, double duration = 600)
{
    return QJsonObject{{"classId", id}, {"title", "Class " + id}, {"duration", duration}, {"videoPosition", position},
                       {"hasPlayback", true}, {"course", QJsonObject{{"_id", "course-1"}, {"title", " Banking "}}}};
}

// Wraps rows in the full answer, with state and data, as the cubit receives it over the network.
// WatchHistoryPage::fromJson is given just the inner data object in the records test below. A last
// page passes QJsonValue(), which is a JSON null cursor.
QJsonObject page(const QJsonArray &classes, const QJsonValue &cursor, bool hasMore)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"classes", classes}, {"nextCursor", cursor}, {"hasMore", hasMore}}}};
}

// Keeps the order and any duplicates of the rows, so comparing the result with a list also checks
// sorting and merging.
QStringList ids(const WatchHistoryCubit &cubit)
{
    QStringList out;
    for (const auto &item : cubit.rows()) out << item.classItem.id;
    return out;
}

// The first page (or a further one) answered, or failed.
bool settled(const WatchHistoryCubit &cubit)
{
    // Runs the event loop while waiting, which lets answers arrive. It returns true at once when
    // neither flag is up, so call it after the load has been started.
    return QTest::qWaitFor([&] { return !cubit.loading() && !cubit.loadingMore(); }, 5000);
}

TEST(WatchHistoryRecords, ReadsEntriesAndPages)
{
    // The bare 1 is not an object and is skipped, leaving one row. An empty cursor overrides the
    // service's hasMore: true, since there would be nothing to ask the next page with.
    const auto paged = WatchHistoryPage::fromJson(
        QJsonObject{{"classes", QJsonArray{1, entry("a")}}, {"nextCursor", ""}, {"hasMore", true}});
    ASSERT_EQ(paged.classes.size(), 1);
    EXPECT_FALSE(paged.hasMore); // no cursor, no next page
    // A missing cursor counts the same as an empty one.
    EXPECT_FALSE(WatchHistoryPage::fromJson(QJsonObject{{"hasMore", true}}).hasMore);
    EXPECT_TRUE(WatchHistoryPage::fromJson(QJsonObject{}).classes.isEmpty());

    // The course may come as a plain id string, which leaves the title empty, or as an object,
    // where _id wins over id and the title is trimmed.
    const auto plain = WatchHistoryItem::fromJson(QJsonObject{{"classId", "c"}, {"course", "abc"}});
    EXPECT_EQ(plain.courseId, QStringLiteral("abc"));
    EXPECT_EQ(plain.courseTitle, QString());
    const auto nested = WatchHistoryItem::fromJson(
        QJsonObject{{"classId", "c"}, {"course", QJsonObject{{"_id", "x"}, {"id", "y"}, {"title", " T "}}}});
    EXPECT_EQ(nested.courseId, QStringLiteral("x"));
    EXPECT_EQ(nested.courseTitle, QStringLiteral("T"));
}

TEST(WatchHistoryRecords, ProgressTimeLeftAndDuration)
{
    struct Case {
        qint64 position;
        double duration;
        bool completed;
        double progress;
        QString label;
    };
    // Time left is duration minus position. For 90 of 600 that is 510 s, or 8.5 minutes, shown as
    // 9; for 510 of 600 it is 1.5 minutes, shown as 2. For 100 of 4000 it is 3900 s, 1 hr 5 min,
    // while exactly 7200 s drops the minutes. Five seconds in still reads "Not watched" although
    // the progress is above zero, and a zero duration gives progress 0 instead of a division.
    const QList<Case> cases{
        {90, 600, false, 0.15, "9 min left"},
        {570, 600, false, 0.95, "Less than a minute left"},
        {510, 600, false, 0.85, "2 min left"},
        {100, 4000, false, 0.025, "1 hr 5 min left"},
        {100, 7300, false, 100.0 / 7300, "2 hr left"},
        {5, 600, false, 5.0 / 600, "Not watched"},
        {300, 600, true, 1.0, "Watched"},
        {300, 0, false, 0.0, "Not watched"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        QJsonObject json = entry("z", c.position, c.duration);
        // The key is added for completed rows alone, so the other cases also cover an entry
        // without it.
        if (c.completed) json.insert("isCompleted", true);
        const auto item = WatchHistoryItem::fromJson(json);
        EXPECT_NEAR(item.progress(), c.progress, 1e-9);
        EXPECT_EQ(WatchHistoryCubit::timeLeftLabel(item), c.label);
        // A completed class reports no time left, even with 300 of its 600 seconds unplayed.
        if (c.completed) EXPECT_FALSE(item.secondsLeft());
    }
    EXPECT_EQ(WatchHistoryItem::fromJson(entry("z", 90, 600)).secondsLeft(), 510);
    // 3725 s is 3600 + 120 + 5, hence 1:02:05. An unknown length of 0 gives an empty text, not
    // 0:00.
    const QList<std::pair<int, QString>> durations{{59, "0:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {0, ""}};
    for (const auto &[seconds, text] : durations) EXPECT_EQ(WatchHistoryCubit::durationText(seconds), text);
    // 719 and 720 sit on both sides of the step from one column to two.
    const QList<std::pair<double, int>> columns{{719, 1}, {720, 2}, {1200, 3}, {1800, 4}};
    for (const auto &[width, count] : columns) EXPECT_EQ(WatchHistoryCubit::columnsFor(width), count) << width;
}

class WatchHistoryPagingTest : public network_test::NetworkTest {};

TEST_F(WatchHistoryPagingTest, PagesMergeWithoutRepeats)
{
    // The second page repeats b from the first and holds c twice, so the merge must drop repeats
    // both across pages and within one.
    service.on("GET", "/api/class-progress/history", [](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("cursor") == QLatin1String("p2"))
            return fake_api::Reply::json(page(QJsonArray{entry("b"), entry("c"), entry("c")}, QJsonValue(), false));
        return fake_api::Reply::json(page(QJsonArray{entry("a"), entry("b")}, "p2", true));
    });
    WatchHistoryCubit cubit;
    cubit.load(false);
    ASSERT_TRUE(settled(cubit));
    EXPECT_TRUE(cubit.errorText().isEmpty());
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b"}));
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").first().query.queryItemValue("limit"), QStringLiteral("20"));
    // Acts as the list reaching its end, which requests the page for cursor p2.
    cubit.viewEndAt(0, 0);
    ASSERT_TRUE(settled(cubit));
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(cubit.hasMore());
    cubit.viewEndAt(0, 0); // nothing more to fetch
    EXPECT_FALSE(cubit.loadingMore());
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").size(), 2);
}

// A further page asked before a quiet reload answers late: its rows and its
// cursor are dropped, and the next page follows the reloaded one.
TEST_F(WatchHistoryPagingTest, ALateFurtherPageOfAnOlderLoadIsDropped)
{
    fake_api::HeldReplies late;
    // Counts the requests that carry no known cursor: the first load gets "old" with p2, the
    // reload gets "fresh" with q2.
    auto firstPages = std::make_shared<std::atomic<int>>(0);
    service.on("GET", "/api/class-progress/history", [&late, firstPages](const fake_api::RecordedRequest &request) {
        const QString cursor = request.query.queryItemValue("cursor");
        // The p2 answer is held back until late.open(), so the reload can overtake it.
        if (cursor == QLatin1String("p2"))
            return late(fake_api::Reply::json(page(QJsonArray{entry("stale")}, "p3", true)), fake_api::Reply())(request);
        if (cursor == QLatin1String("q2"))
            return fake_api::Reply::json(page(QJsonArray{entry("fresh-2")}, QJsonValue(), false));
        return firstPages->fetch_add(1) == 0 ? fake_api::Reply::json(page(QJsonArray{entry("old")}, "p2", true))
                                 : fake_api::Reply::json(page(QJsonArray{entry("fresh")}, "q2", true));
    });
    // Created before the first load because the wait further down counts three answers on this
    // path, the first page included.
    test_env::AnswersTaken taken;
    WatchHistoryCubit cubit;
    cubit.load(false);
    ASSERT_TRUE(settled(cubit));
    cubit.viewEndAt(0, 0);
    // The p2 request must have reached the service before the reload starts; otherwise the answers
    // would not cross.
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.calls() == 1; }, 20000));
    cubit.load(true);
    // Waits on the rows instead of settled(), which also looks at loadingMore while the p2 answer
    // is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ids(cubit) == QStringList{"fresh"} && !cubit.loading(); }, 20000));
    late.open();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Requests are listed as they arrived: first page, p2, reload. Index 1 is therefore the
        // late one, and a non-zero status means it has been answered.
        const auto asked = service.requestsTo("/api/class-progress/history");
        return asked.size() == 3 && asked.at(1).answeredStatus != 0;
    }, 20000));
    // Once the dropped answer has reached the client, a cursor it wrongly
    // kept would show below.
    ASSERT_TRUE(taken.waitFor(QStringLiteral("/api/class-progress/history"), 3));
    EXPECT_EQ(ids(cubit), QStringList{"fresh"});
    cubit.viewEndAt(0, 0);
    ASSERT_TRUE(settled(cubit));
    // Had the dropped answer's p3 been kept, it would be sent here in place of q2.
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").last().query.queryItemValue("cursor"), QStringLiteral("q2"));
    EXPECT_EQ(ids(cubit), (QStringList{"fresh", "fresh-2"}));
}

TEST_F(WatchHistoryPagingTest, FailuresByKindOfLoad)
{
    // The answers are used up in this order: first page, failed further page, its retry, failed
    // quiet reload, failed normal load. Adding a request to the test shifts all that follow.
    service.onSequence("GET", "/api/class-progress/history",
                       {fake_api::Reply::json(page(QJsonArray{entry("a")}, "p2", true)),
                        fake_api::Reply::json(QJsonObject{{"state", 500}}),
                        fake_api::Reply::json(page(QJsonArray{entry("b")}, QJsonValue(), false)),
                        fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "History is down"}}),
                        fake_api::Reply::json(QJsonObject{{"state", 500}})});
    WatchHistoryCubit cubit;
    cubit.load(false);
    ASSERT_TRUE(settled(cubit));
    // A further page that failed says so and waits for a retry or the next scroll on.
    cubit.viewEndAt(0, 0);
    ASSERT_TRUE(settled(cubit));
    EXPECT_TRUE(cubit.loadMoreFailed());
    // The same values as before are no further scroll, so the count stays at two and the failed
    // page is not asked for again.
    cubit.viewEndAt(0, 0);
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").size(), 2);
    cubit.retryLoadMore();
    ASSERT_TRUE(settled(cubit));
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b"}));
    // The answer carries the message "History is down", yet a quiet load shows none of it.
    cubit.load(true); // quiet: the list stays, no error
    ASSERT_TRUE(settled(cubit));
    EXPECT_TRUE(cubit.errorText().isEmpty());
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b"}));
    // A normal load that fails empties the list and shows an error. This answer has no msg, so the
    // general text appears.
    cubit.load(false);
    ASSERT_TRUE(settled(cubit));
    EXPECT_EQ(cubit.errorText(), QStringLiteral("Something went wrong try again later"));
    EXPECT_TRUE(cubit.rows().isEmpty());
}

TEST_F(WatchHistoryPagingTest, ChangesReloadOnlyWhenShowing)
{
    service.on("GET", "/api/class-progress/history", fake_api::Reply::json(page(QJsonArray{entry("a")}, QJsonValue(), false)));
    WatchHistoryCubit cubit;
    bool showing = false;
    // The callback reads the variable by reference, so changing showing later changes what the
    // cubit sees.
    cubit.setIsShowing([&] { return showing; });
    cubit.load(false);
    ASSERT_TRUE(settled(cubit));
    // While hidden, a change sends no request; the list is just stale until refreshIfStale()
    // fetches it.
    WatchHistoryRepository::getInstance().markChanged();
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").size(), 1);
    cubit.refreshIfStale();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 2; }, 20000));
    cubit.refreshIfStale(); // no longer stale
    showing = true;
    // With the page showing, the same notice reloads by itself, without a refreshIfStale() call.
    WatchHistoryRepository::getInstance().markChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 3; }, 20000));
}

} // namespace watch_history_test
