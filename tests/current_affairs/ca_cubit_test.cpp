// The current-affairs state holders against the loopback service: a day
// whose first reply arrives last, bookmarks rolled back or followed from
// elsewhere, video views and quiz unlocks kept on the device, and paged
// lists that fail late or refresh in one step.
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "support/paged_list_waits.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/current_affairs_cubit.h"

#include <QJsonArray>
#include <QTest>
#include <limits>

namespace ca_cubit_test {

using Reply = fake_api::Reply;

// Drives a CurrentAffairsCubit against the loopback service and reads its state after each awaited
// call, then drives CaListModel with an in-memory page source. Replies must be registered before
// the call that needs them, and some are held back so that a test can look at the state while a
// request is still running. Preferences, the repository's session bookmarks and the sign-out
// caches outlast a single cubit, so the fixture resets them around the tests. The list tests need
// no service: they check which pages the loader was asked for and which rows came of it.
QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"data", data}}; }
// The two default stories, s1 and s2, are the ids the bookmark tests toggle.
QJsonObject aDay(const QString &date, const QJsonArray &stories = {QJsonObject{{"id", "s1"}}, QJsonObject{{"id", "s2"}}})
{
    return {{"date", date}, {"stories", stories}};
}
QJsonObject library(int bookmarks) { return {{"bookmarks", QJsonObject{{"count", bookmarks}}}}; }

class CaCubitTest : public network_test::NetworkTest {
protected:
    SharedPreferenceManager prefs;
    std::unique_ptr<CurrentAffairsCubit> cubit;
    int emissions = 0;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Both stored day lists are emptied before the cubit is built, so that days left by
        // another test cannot count as unlocked or already viewed.
        prefs.setString(CurrentAffairsCubit::quizUnlockedDaysKey, std::nullopt);
        prefs.setString(CurrentAffairsCubit::videoViewDaysKey, std::nullopt);
        cubit = std::make_unique<CurrentAffairsCubit>(prefs, api());
        // The cubit is also the context object, so the connection ends with it.
        QObject::connect(cubit.get(), &CurrentAffairsCubit::stateChanged, cubit.get(), [this] { ++emissions; });
    }
    void TearDown() override
    {
        // The cubit goes first, while the api it was built on still stands. The registered caches
        // belong to the whole process and would otherwise carry over into the next test.
        cubit.reset();
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
    const CurrentAffairsState &state() const { return cubit->state(); }
    // Call this only once a day is loaded, since it reads through state().day. An id that is not
    // among the day's stories gives false.
    bool saved(const QString &id) const
    {
        for (const CaStory &s : state().day->stories)
            if (s.id == id) return s.saved;
        return false;
    }
    // A day shown with the library beside it.
    void showDayAndLibrary(const QString &date, int bookmarks)
    {
        service.on("GET", "/api/current-affairs/days/" + date, Reply::json(envelope(aDay(date))));
        service.on("GET", "/api/current-affairs/library", Reply::json(envelope(library(bookmarks))));
        test_env::wait(cubit->loadDay(QDate::fromString(date, Qt::ISODate)));
        test_env::wait(cubit->loadLibrary());
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(state().dayStatus, CaDayStatus::ready);
        ASSERT_TRUE(state().library.has_value());
    }
};

TEST_F(CaCubitTest, TheNewerDayWinsWhenTheFirstReplyArrivesLast)
{
    fake_api::HeldReplies slow;
    service.on("GET", "/api/current-affairs/days/2025-03-01",
               slow(Reply::json(envelope(aDay("2025-03-01"))), Reply::json(envelope(aDay("2025-03-01")))));
    service.on("GET", "/api/current-affairs/days/2025-03-02", Reply::json(envelope(aDay("2025-03-02"))));

    QCoro::Task<> first = cubit->loadDay(QDate(2025, 3, 1));
    // The first request must have reached the service before the second day is asked for, or the
    // replies would not cross.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    test_env::wait(cubit->loadDay(QDate(2025, 3, 2)));
    EXPECT_EQ(state().day->date, QDate(2025, 3, 2));
    // The old reply is let go only after the newer day is shown. Awaiting the first task then
    // makes sure the late reply has been dealt with before the state is checked again.
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(state().dayStatus, CaDayStatus::ready);
    EXPECT_EQ(state().day->date, QDate(2025, 3, 2));
    EXPECT_EQ(state().requestedDate, QDate(2025, 3, 2));
}

TEST_F(CaCubitTest, DayOutcomes)
{
    // A 404 means there is no such day and ends in notFound, while the 502 below ends in error.
    // Since "latest" names no date, requestedDate stays empty.
    service.on("GET", "/api/current-affairs/days/latest", Reply::status(404));
    service.on("GET", "/api/current-affairs/days/2025-03-03", Reply::status(502, QJsonObject{{"message", "down"}}));
    test_env::wait(cubit->start());
    EXPECT_EQ(state().dayStatus, CaDayStatus::notFound);
    EXPECT_FALSE(state().requestedDate.has_value());
    test_env::wait(cubit->loadDay(QDate(2025, 3, 3)));
    EXPECT_EQ(state().dayStatus, CaDayStatus::error);
    EXPECT_EQ(service.requestsTo("/api/current-affairs/days/2025-03-03").size(), 1) << "a failed day waits for Retry";
    // Registering the same path again replaces the failing reply, so the retry can succeed.
    service.on("GET", "/api/current-affairs/days/2025-03-03", Reply::json(envelope(aDay("2025-03-03"))));
    // retryDay takes no date: it asks again for the day that failed.
    test_env::wait(cubit->retryDay());
    EXPECT_EQ(state().dayStatus, CaDayStatus::ready);
}

TEST_F(CaCubitTest, AFailedBookmarkIsRolledBack)
{
    ASSERT_NO_FATAL_FAILURE(showDayAndLibrary("2025-03-05", 3));
    fake_api::HeldReplies slow;
    // Holding the reply gives the test time to see the bookmark shown as saved before the service
    // has answered.
    service.on("PUT", "/api/current-affairs/stories/s1/bookmark",
               slow(Reply::status(500, QJsonObject{{"message", "No"}}), Reply::status(500)));
    const CaStory story = state().day->stories.first();

    // The change shows at once, with the count going from 3 to 4. An empty optional means that no
    // request was started, as for the second tap below.
    std::optional<QCoro::Task<bool>> change = cubit->toggleBookmark(story);
    ASSERT_TRUE(change.has_value());
    EXPECT_TRUE(saved("s1"));
    EXPECT_EQ(state().library->bookmarkCount, 4);
    // A second tap while the first runs sends nothing.
    EXPECT_FALSE(cubit->toggleBookmark(state().day->stories.first()).has_value());
    slow.open();
    // Awaiting the task brings out the service's own message, and by then the rollback has taken
    // the count from 4 back to 3.
    EXPECT_EQ(network_test::textOf(network_test::failureOf(std::move(*change))), "No");
    EXPECT_FALSE(saved("s1"));
    EXPECT_EQ(state().library->bookmarkCount, 3);
    EXPECT_EQ(service.requestsTo("/api/current-affairs/stories/s1/bookmark").size(), 1);
    // A refused bookmark must not stay in the session's record either, as that is shared beyond
    // this cubit.
    EXPECT_TRUE(CurrentAffairsRepository::savedThisSession().isEmpty());
}

TEST_F(CaCubitTest, ABookmarkMadeElsewhereIsFollowed)
{
    ASSERT_NO_FATAL_FAILURE(showDayAndLibrary("2025-03-05", 3));
    service.on("PUT", "/api/current-affairs/stories/s2/bookmark", Reply::json(QJsonObject{{"state", 200}}));
    service.on("PUT", "/api/current-affairs/stories/other/bookmark", Reply::json(QJsonObject{{"state", 200}}));
    // A separate repository stands for another screen: the cubit is never called, yet it must pick
    // up the change.
    CurrentAffairsRepository elsewhere(api());

    test_env::wait(elsewhere.setBookmark(QStringLiteral("s2"), true));
    // The news may arrive on a later turn of the event loop, hence the wait instead of a direct
    // check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved("s2"); }, 20000));
    EXPECT_EQ(state().library->bookmarkCount, 4);

    // A story of another day: the library's count is stale now.
    test_env::wait(elsewhere.setBookmark(QStringLiteral("other"), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentAffairsRepository::savedThisSession().contains("other"); }, 20000));
    // Counted before the new reply is registered, so the loop below can tell a real request from a
    // load answered out of the state.
    const int before = service.requestsTo("/api/current-affairs/library").size();
    service.on("GET", "/api/current-affairs/library", Reply::json(envelope(library(9))));
    // Until the cubit has learned that its count is stale, loadLibrary sends nothing. The loop
    // therefore repeats the call until one request goes out, and the final check of before + 1
    // proves that there was no second one.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        test_env::wait(cubit->loadLibrary());
        return service.requestsTo("/api/current-affairs/library").size() > before;
    }, 20000));
    EXPECT_EQ(state().library->bookmarkCount, 9);
    // Fresh again: served from the state.
    test_env::wait(cubit->loadLibrary());
    EXPECT_EQ(service.requestsTo("/api/current-affairs/library").size(), before + 1);
}

TEST_F(CaCubitTest, TheLibraryIsOneRequestWhileItRuns)
{
    fake_api::HeldReplies slow;
    service.on("GET", "/api/current-affairs/library", slow(Reply::json(envelope(library(2))), Reply::json(envelope(library(2)))));
    QCoro::Task<> first = cubit->loadLibrary();
    // The second call starts while the first is unanswered and has to share its request, so both
    // tasks finish on one reply.
    QCoro::Task<> second = cubit->loadLibrary();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    slow.open();
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    EXPECT_EQ(slow.calls(), 1);
    EXPECT_EQ(state().library->bookmarkCount, 2);
    // Passing true asks the service even though a fresh library is already held, which takes the
    // calls from 1 to 2.
    test_env::wait(cubit->loadLibrary(true));
    EXPECT_EQ(slow.calls(), 2);
}

TEST_F(CaCubitTest, VideoViewsAreCountedOncePerDeviceAndKeepThirtyDays)
{
    QStringList thirty;
    // The list runs from 2025-01-02 to 2025-01-31, so it is already full at thirty days.
    for (int i = 1; i <= 30; ++i) thirty << caDateParam(QDate(2025, 1, 1).addDays(i));
    prefs.setString(CurrentAffairsCubit::videoViewDaysKey, thirty.join(','));
    service.on("GET", "/api/current-affairs/days/2025-03-05",
               Reply::json(envelope(QJsonObject{{"date", "2025-03-05"}, {"video", QJsonObject{{"url", "v"}, {"views", 10}}}})));
    service.on("POST", "/api/current-affairs/days/2025-03-05/video-views", Reply::json(envelope(QJsonObject{{"views", 11}})));
    test_env::wait(cubit->loadDay(QDate(2025, 3, 5)));

    test_env::wait(cubit->countVideoView(QDate(2025, 3, 5)));
    // The new total is the one in the service's reply.
    EXPECT_EQ(state().day->video->views, 11);
    const QStringList kept = CurrentAffairsCubit::readDays(prefs, CurrentAffairsCubit::videoViewDaysKey);
    EXPECT_EQ(kept.size(), 30);
    // Adding 2025-03-05 would make 31 days, so the oldest, 2025-01-02, drops out and thirty[1],
    // 2025-01-03, becomes the first.
    EXPECT_EQ(kept.first(), thirty[1]);
    EXPECT_EQ(kept.last(), "2025-03-05");

    test_env::wait(cubit->countVideoView(QDate(2025, 3, 5)));
    // This day, 2025-01-07, is still in the stored list, so it counts as viewed and nothing is
    // sent. The two requests in all are the load of the day and the single count.
    test_env::wait(cubit->countVideoView(QDate::fromString(thirty[5], Qt::ISODate)));
    EXPECT_EQ(service.requestsTo("/api/current-affairs/days/2025-03-05/video-views").size(), 1);
    EXPECT_EQ(service.requests().size(), 2);

    // A refused count is not recorded, so the next play asks again.
    service.on("POST", "/api/current-affairs/days/2025-03-06/video-views", Reply::status(500));
    test_env::wait(cubit->countVideoView(QDate(2025, 3, 6)));
    EXPECT_FALSE(CurrentAffairsCubit::readDays(prefs, CurrentAffairsCubit::videoViewDaysKey).contains("2025-03-06"));
}

TEST_F(CaCubitTest, OnlyTodaysUnattemptedQuizCanBeLocked)
{
    const QDate today(2025, 3, 5);
    CurrentAffairsState s;
    struct Case { const char *why; QDate date; bool attempted; bool unlocked; };
    // The current day is passed in, so the result does not hang on the clock. The case of a year
    // ago guards against comparing only day and month, and the attempted case shows that a quiz
    // once taken stays open even today.
    for (const Case &c : {Case{"yesterday", today.addDays(-1), false, true}, Case{"a year ago today", today.addYears(-1), false, true},
                          Case{"today", today, false, false}, Case{"today, attempted", today, true, true},
                          Case{"tomorrow", today.addDays(1), false, true}})
        EXPECT_EQ(s.isQuizUnlocked(c.date, c.attempted, today), c.unlocked) << c.why;

    cubit->unlockQuiz(today);
    EXPECT_TRUE(state().isQuizUnlocked(today, false, today));
    // The unlock is written to the preferences right away, which is what lets the second cubit
    // below find it.
    EXPECT_EQ(prefs.getString(CurrentAffairsCubit::quizUnlockedDaysKey), "2025-03-05");
    // A new holder reads the unlocks of this device.
    CurrentAffairsCubit again(prefs, api());
    // Even when the latest day is not found, start() must still have read the stored unlocks.
    service.on("GET", "/api/current-affairs/days/latest", Reply::status(404));
    test_env::wait(again.start());
    EXPECT_TRUE(again.state().unlockedQuizDays.contains("2025-03-05"));
}

// A list of `pages` pages of two rows each, served by a loader that counts.
struct PagedSource {
    int pages = 3;
    // Page numbers in the order the loader was called, including pages that then fail.
    QList<int> asked;
    std::optional<int> failing;
    // The page number each reply names; the page asked for when unset.
    std::optional<qint64> reportedPage;
    // The lambda reads this source through its pointer on each call, so the source must outlive
    // the list's loads. In return, a test can change pages or failing between loads without
    // building a new list.
    CaListModel::Loader loader()
    {
        return [this](int page) -> QCoro::Task<CaPage<QVariant>> {
            asked << page;
            // The pause makes each reply arrive on a later turn of the event loop, so a load can
            // be caught while it is still running.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (failing && *failing == page) throw std::runtime_error("page failed");
            CaPage<QVariant> out;
            // The rows tell their page: page 2 gives 21 and 22.
            out.items = {page * 10 + 1, page * 10 + 2};
            out.page = reportedPage.value_or(page);
            out.total = pages * 2;
            out.hasMore = page < pages;
            co_return out;
        };
    }
};

QList<QVariant> ints(std::initializer_list<int> values)
{
    QList<QVariant> out;
    for (int v : values) out << v;
    return out;
}

TEST(CaListModelTest, ALaterPageThatFailsKeepsTheRowsAndEndsThePaging)
{
    PagedSource source;
    source.failing = 2;
    CaListModel list(source.loader());
    test_env::reloadSettled(list);
    EXPECT_EQ(list.items(), ints({11, 12}));
    EXPECT_TRUE(list.hasMore());
    test_env::fetchMoreSettled(list);
    EXPECT_EQ(list.items(), ints({11, 12}));
    EXPECT_FALSE(list.canFetchMore(QModelIndex())) << "a view near the end does not ask again by itself";
    EXPECT_FALSE(list.failed());
    EXPECT_FALSE(list.loading());
    // With paging ended, this call must not reach the loader, so asked still holds only 1 and 2.
    test_env::fetchMoreSettled(list);
    EXPECT_EQ(source.asked, QList<int>({1, 2}));

    // A failing first page is a different case: the list reports failed(), and isEmpty() stays
    // false so that the failure does not pass for a list without rows.
    source.failing = 1;
    test_env::reloadSettled(list);
    EXPECT_TRUE(list.failed());
    EXPECT_FALSE(list.isEmpty());
}

TEST(CaListModelTest, RefreshFetchesTheLoadedPagesAndReplacesTheRowsAtOnce)
{
    PagedSource source;
    CaListModel list(source.loader());
    test_env::reloadSettled(list);
    test_env::fetchMoreSettled(list);
    test_env::fetchMoreSettled(list);
    EXPECT_EQ(list.items().size(), 6);
    EXPECT_FALSE(list.hasMore());

    source.asked.clear();
    // The list now ends a page earlier than what is shown, so the refresh has to stop at page 2
    // and drop the rows 31 and 32.
    source.pages = 2;
    // A view sees no change before every page is in: then the rows change
    // in one go.
    QList<int> pagesAskedAtChange;
    // Notes at every kind of row change how many pages had been asked for. A 1 in the list would
    // mean that rows changed after the first page alone.
    const auto look = [&] { pagesAskedAtChange << int(source.asked.size()); };
    QObject::connect(&list, &QAbstractItemModel::dataChanged, &list, look);
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &list, look);
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, &list, look);
    QObject::connect(&list, &QAbstractItemModel::modelReset, &list, look);
    test_env::wait(list.refreshShownPages());
    EXPECT_EQ(source.asked, QList<int>({1, 2})) << "up to the first page that says there are no more";
    ASSERT_FALSE(pagesAskedAtChange.isEmpty());
    for (int asked : pagesAskedAtChange) EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.items(), ints({11, 12, 21, 22}));
    EXPECT_EQ(list.total(), 4);
    EXPECT_EQ(list.pagesShown(), 2);

    // A reload while a refresh runs: the refresh's pages are dropped.
    QCoro::Task<> refreshing = list.refreshShownPages();
    // The refresh is still waiting for its pages when the reload starts. Had its result been
    // applied afterwards, four rows would be left instead of the reload's two.
    test_env::reloadSettled(list);
    test_env::wait(std::move(refreshing));
    EXPECT_EQ(list.items(), ints({11, 12}));
}

TEST(CaListModelTest, APageNumberThatCannotBeRightStillMovesOn)
{
    // Zero and a negative would lead back to earlier pages, adding one to the largest int would
    // overflow, and the last value does not fit an int at all. In each case the list must go on to
    // page 2.
    for (const qint64 reported : {qint64(0), qint64(-4), qint64(std::numeric_limits<int>::max()), qint64(1'000'000'000'000'000)}) {
        PagedSource source;
        source.reportedPage = reported;
        CaListModel list(source.loader());
        test_env::reloadSettled(list);
        test_env::fetchMoreSettled(list);
        EXPECT_EQ(source.asked, QList<int>({1, 2})) << reported;
        EXPECT_EQ(list.items(), ints({11, 12, 21, 22})) << reported;

        source.asked.clear();
        test_env::wait(list.refreshShownPages());
        // The refresh must also count by the two pages really loaded, not by the number the
        // replies reported.
        EXPECT_EQ(source.asked, QList<int>({1, 2})) << reported;
    }
}

} // namespace ca_cubit_test
