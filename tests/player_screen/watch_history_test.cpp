// The watch history: reading the service's entries, the derived progress and
// labels, and the state holder's paging against the loopback service, with
// late answers of superseded requests dropped.
#include "network/network_fixture.h"
#include "repository/watch_history_repository.h"
#include "view_model/watch_history_cubit.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace watch_history_test {

QJsonObject entry(const QString &id, qint64 position = 0, double duration = 600)
{
    return QJsonObject{{"classId", id}, {"title", "Class " + id}, {"duration", duration}, {"videoPosition", position},
                       {"hasPlayback", true}, {"course", QJsonObject{{"_id", "course-1"}, {"title", " Banking "}}}};
}

QJsonObject page(const QJsonArray &classes, const QJsonValue &cursor, bool hasMore)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"classes", classes}, {"nextCursor", cursor}, {"hasMore", hasMore}}}};
}

QStringList ids(const WatchHistoryCubit &cubit)
{
    QStringList out;
    for (const auto &item : cubit.state().items) out << item.classItem.id;
    return out;
}

TEST(WatchHistoryRecords, ReadsEntriesAndPages)
{
    const auto paged = WatchHistoryPage::fromJson(
        QJsonObject{{"classes", QJsonArray{1, entry("a")}}, {"nextCursor", ""}, {"hasMore", true}});
    ASSERT_EQ(paged.classes.size(), 1);
    EXPECT_FALSE(paged.hasMore); // no cursor, no next page
    EXPECT_FALSE(WatchHistoryPage::fromJson(QJsonObject{{"hasMore", true}}).hasMore);
    EXPECT_TRUE(WatchHistoryPage::fromJson(QJsonObject{}).classes.isEmpty());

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
        if (c.completed) json.insert("isCompleted", true);
        const auto item = WatchHistoryItem::fromJson(json);
        EXPECT_NEAR(item.progress(), c.progress, 1e-9);
        EXPECT_EQ(WatchHistoryCubit::timeLeftLabel(item), c.label);
        if (c.completed) EXPECT_FALSE(item.secondsLeft());
    }
    EXPECT_EQ(WatchHistoryItem::fromJson(entry("z", 90, 600)).secondsLeft(), 510);
    const QList<std::pair<int, QString>> durations{{59, "0:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {0, ""}};
    for (const auto &[seconds, text] : durations) EXPECT_EQ(WatchHistoryCubit::durationText(seconds), text);
    const QList<std::pair<double, int>> columns{{719, 1}, {720, 2}, {1200, 3}, {1800, 4}};
    for (const auto &[width, count] : columns) EXPECT_EQ(WatchHistoryCubit::columnsFor(width), count) << width;
}

class WatchHistoryPagingTest : public network_test::NetworkTest {};

TEST_F(WatchHistoryPagingTest, PagesMergeWithoutRepeats)
{
    service.on("GET", "/api/class-progress/history", [](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("cursor") == QLatin1String("p2"))
            return fake_api::Reply::json(page(QJsonArray{entry("b"), entry("c"), entry("c")}, QJsonValue(), false));
        return fake_api::Reply::json(page(QJsonArray{entry("a"), entry("b")}, "p2", true));
    });
    WatchHistoryCubit cubit;
    test_env::wait(cubit.loadTask(false));
    EXPECT_EQ(cubit.statusName(), QStringLiteral("done"));
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b"}));
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").first().query.queryItemValue("limit"), QStringLiteral("20"));
    test_env::wait(cubit.loadMoreTask());
    EXPECT_EQ(ids(cubit), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(cubit.hasMore());
    test_env::wait(cubit.loadMoreTask()); // nothing more to fetch
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").size(), 2);
}

TEST_F(WatchHistoryPagingTest, OlderAnswersAreDropped)
{
    using namespace std::chrono_literals;
    // The first load answers late, after a second load that answers at once.
    service.onSequence("GET", "/api/class-progress/history",
                       {fake_api::Reply::json(page(QJsonArray{entry("old")}, "x", true)).after(400ms),
                        fake_api::Reply::json(page(QJsonArray{entry("new")}, "n2", true)),
                        fake_api::Reply::json(page(QJsonArray{entry("stale-more")}, QJsonValue(), false)).after(400ms),
                        fake_api::Reply::json(page(QJsonArray{entry("fresh")}, QJsonValue(), false))});
    WatchHistoryCubit cubit;
    auto first = cubit.loadTask(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 1; }, 5000));
    test_env::wait(cubit.loadTask(false));
    EXPECT_EQ(ids(cubit), QStringList{"new"});
    // The late answer of the first load arrives and changes nothing.
    test_env::wait(std::move(first));
    EXPECT_EQ(ids(cubit), QStringList{"new"});
    EXPECT_TRUE(cubit.hasMore());

    // A next page asked before a new full load is dropped too.
    auto more = cubit.loadMoreTask();
    EXPECT_TRUE(cubit.loadingMore());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 3; }, 5000));
    test_env::wait(cubit.loadTask(true));
    EXPECT_EQ(ids(cubit), QStringList{"fresh"});
    test_env::wait(std::move(more));
    EXPECT_EQ(ids(cubit), QStringList{"fresh"});
}

TEST_F(WatchHistoryPagingTest, FailuresByKindOfLoad)
{
    service.onSequence("GET", "/api/class-progress/history",
                       {fake_api::Reply::json(page(QJsonArray{entry("a")}, QJsonValue(), false)),
                        fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "History is down"}}),
                        fake_api::Reply::json(QJsonObject{{"state", 500}})});
    WatchHistoryCubit cubit;
    test_env::wait(cubit.loadTask(false));
    test_env::wait(cubit.loadTask(true)); // quiet: the list stays, no error
    EXPECT_EQ(cubit.statusName(), QStringLiteral("done"));
    EXPECT_EQ(ids(cubit), QStringList{"a"});
    test_env::wait(cubit.loadTask(false));
    EXPECT_EQ(cubit.statusName(), QStringLiteral("failed"));
    EXPECT_EQ(cubit.error(), QStringLiteral("Something went wrong try again later"));
    EXPECT_TRUE(cubit.state().items.isEmpty());
}

TEST_F(WatchHistoryPagingTest, ChangesReloadOnlyWhenShowing)
{
    service.on("GET", "/api/class-progress/history", fake_api::Reply::json(page(QJsonArray{entry("a")}, QJsonValue(), false)));
    WatchHistoryCubit cubit;
    bool showing = false;
    cubit.setIsShowing([&] { return showing; });
    test_env::wait(cubit.loadTask(false));
    WatchHistoryRepository::getInstance().markChanged();
    EXPECT_EQ(service.requestsTo("/api/class-progress/history").size(), 1);
    cubit.refreshIfStale();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 2; }, 5000));
    cubit.refreshIfStale(); // no longer stale
    showing = true;
    WatchHistoryRepository::getInstance().markChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress/history").size() == 3; }, 5000));
}

} // namespace watch_history_test
