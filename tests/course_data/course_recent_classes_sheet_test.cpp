// The recent-classes sheet against the loopback service: its first request,
// the filters and their invariants, cursor paging, tab badges, late pages of
// an older list, the search debounce and completion changes.
#include "network/network_fixture.h"
#include "utils/time/clock.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_recent_classes_sheet.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <atomic>
#include <functional>
#include <semaphore>

namespace course_recent_classes_sheet_test {

using Reply = fake_api::Reply;
using Sheet = CourseRecentClassesSheet;
// The c-7 in this path is the course id that SetUp puts into CourseDetailViewModel. The two must
// change together, or the handlers and the request counts below would watch a path the sheet does
// not call.
const QString tabsPath = QStringLiteral("/api/courses/c-7/class-tabs");

// Sleeping through co_await between checks leaves the event loop free to deliver replies. The
// condition is taken by value, so it lives as long as the coroutine does, but whatever its lambda
// captures by reference must outlive the wait. There is no time limit here: a condition that never
// turns true keeps waiting.
QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Builds the body of a successful answer. Each id also serves as the title, ids may repeat, and an
// empty list gives an empty "classes" array.
QJsonObject page(const QStringList &ids, const QJsonValue &cursor = QJsonValue(), const QJsonValue &counts = QJsonValue())
{
    QJsonArray classes;
    for (const QString &id : ids) classes.append(QJsonObject{{"classId", id}, {"title", id}});
    QJsonObject data{{"classes", classes}};
    // A null cursor leaves the key out instead of sending a JSON null, so page({"a"}) is a last
    // page without tab counts.
    if (!cursor.isNull()) data.insert("nextCursor", cursor);
    if (!counts.isNull()) data.insert("tabCounts", counts);
    return QJsonObject{{"state", 200}, {"data", data}};
}

class RecentClassesSheetTest : public network_test::NetworkTest {
protected:
    // Declared before the sheet, which is handed its address: members are destroyed in reverse
    // order, so the clock outlives the sheet.
    ManualClock manualClock;
    std::unique_ptr<Sheet> sheet;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // The view model is a singleton that outlives each test, so details left by an earlier one
        // are cleared before c-7 is set. The course is in place before the sheet is created.
        CourseDetailViewModel::getInstance().clearCourseDetails();
        CourseDetailViewModel::getInstance().setCourseListItem(CourseItem{QStringLiteral("c-7"), {}});
        sheet = std::make_unique<Sheet>();
        sheet->setClock(&manualClock);
    }
    void TearDown() override
    {
        // The sheet goes first, while the course details and the network fixture it works with
        // still exist.
        sheet.reset();
        CourseDetailViewModel::getInstance().clearCourseDetails();
        NetworkTest::TearDown();
    }
    // Reads the ids through the model that the sheet currently shows, in row order and with
    // duplicates kept, so the tests compare what a view would get.
    QStringList shownIds() const
    {
        QStringList ids;
        QAbstractItemModel *shown = sheet->shown();
        for (int i = 0; i < shown->rowCount(); ++i)
            ids << shown->data(shown->index(i, 0), CourseRecentClassesModel::IdRole).toString();
        return ids;
    }
    // The raw bodies in the order of the requests. A request is listed once it reaches the
    // service, even while its handler is still holding the answer; the tests with a semaphore rely
    // on that.
    QList<QByteArray> bodies() const
    {
        QList<QByteArray> found;
        for (const auto &request : service.requestsTo(tabsPath)) found << request.body;
        return found;
    }
    // Returns at the first check if the sheet is not busy, so call it after the action that starts
    // the work. It says nothing about success: a failed request settles too.
    void settle()
    {
        test_env::wait(until([this] { return !sheet->busy(); }));
    }
};

// The rows run in order on one sheet, and each starts from the filters the row before it left.
// After Upcoming has forced the watch filter to all, for example, going back to Previous sends
// "watch":"all" and not the initial "not_watched". Moving or removing a row changes what the later
// ones should expect.
TEST_F(RecentClassesSheetTest, FiltersAndTheirRequests)
{
    service.on("POST", tabsPath, Reply::json(page({"a"})));
    sheet->start();
    settle();
    const struct {
        const char *name;
        std::function<void(Sheet &)> act;
        const char *body; // nullptr: nothing sent
    } rows[] = {
        {"the Upcoming tab sends no watch", [](Sheet &s) { s.selectTab(Sheet::upcoming); }, R"({"tab":"upcoming","limit":20})"},
        {"the same tab again", [](Sheet &s) { s.selectTab(Sheet::upcoming); }, nullptr},
        {"a watch chip on Upcoming stays all", [](Sheet &s) { s.selectWatch(Sheet::watched); }, nullptr},
        {"back to Previous keeps all", [](Sheet &s) { s.selectTab(Sheet::previous); }, R"({"tab":"previous","watch":"all","limit":20})"},
        {"a watch chip", [](Sheet &s) { s.selectWatch(Sheet::partiallyWatched); }, R"({"tab":"previous","watch":"partial","limit":20})"},
        {"the same chip", [](Sheet &s) { s.selectWatch(Sheet::partiallyWatched); }, nullptr},
        {"clear filters", [](Sheet &s) { s.clearFilters(); }, R"({"tab":"previous","watch":"all","limit":20})"},
    };
    ASSERT_EQ(bodies().size(), 1);
    // Bodies are compared byte for byte, so the order of the keys and the absence of unused ones
    // such as "cursor" and "search" are part of the expectation.
    EXPECT_EQ(bodies().first(), R"({"tab":"today","watch":"not_watched","limit":20})");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = bodies().size();
        row.act(*sheet);
        settle();
        if (!row.body) {
            EXPECT_EQ(bodies().size(), before);
        } else {
            // An assertion and not an expectation, because the last body would belong to an
            // earlier row if nothing had been sent.
            ASSERT_EQ(bodies().size(), before + 1);
            EXPECT_EQ(bodies().last(), row.body);
        }
    }
}

TEST_F(RecentClassesSheetTest, PagesFollowTheCursorAndBadgesTheFirstPage)
{
    service.on("POST", tabsPath, [](const fake_api::RecordedRequest &request) {
        // A missing cursor reads as an empty string, which is how the handler tells the first page
        // from a further one.
        const QString cursor = request.json().value("cursor").toString();
        if (cursor.isEmpty()) return Reply::json(page({"a", "b"}, "p2", QJsonObject{{"today", 2}, {"upcoming", 0}}));
        // This page repeats "b" and gives another count for today, so dropping duplicates or
        // taking counts from further pages would both show up in the checks below.
        return Reply::json(page({"b", "c"}, QJsonValue(), QJsonObject{{"today", 9}}));
    });
    EXPECT_EQ(sheet->tabBadges(), QStringList({"", "", ""}));
    sheet->start();
    settle();
    // The badges stand in the order upcoming, today, previous. They are empty strings until the
    // first page arrives; after that a tab missing from the counts, here previous, shows "0".
    EXPECT_EQ(sheet->tabBadges(), QStringList({"0", "2", "0"}));
    sheet->loadMore();
    settle();
    // Rows show exactly as the pages deliver them.
    EXPECT_EQ(shownIds(), QStringList({"a", "b", "b", "c"}));
    EXPECT_EQ(bodies().last(), R"({"tab":"today","watch":"not_watched","cursor":"p2","limit":20})");
    EXPECT_EQ(sheet->tabBadges(), QStringList({"0", "2", "0"})); // further pages never change them
    const int before = bodies().size();
    sheet->loadMore(); // the last page had no cursor
    EXPECT_EQ(bodies().size(), before);
}

// A service that answers a cursor with that same cursor would be asked for
// the same page for as long as the student scrolls.
TEST_F(RecentClassesSheetTest, ACursorAnsweredWithItselfEndsThePaging)
{
    int served = 0;
    service.on("POST", tabsPath, [&served](const fake_api::RecordedRequest &) {
        ++served;
        // The number in the id tells which request brought the row. The first answer gives r1 and
        // p2; asking with p2 gives r2 and p2 again, and there the paging ends with two requests
        // made.
        return Reply::json(page({QStringLiteral("r%1").arg(served)}, "p2"));
    });
    sheet->start();
    settle();
    sheet->loadMore();
    settle();
    EXPECT_EQ(shownIds(), QStringList({"r1", "r2"}));
    const int before = bodies().size();
    sheet->loadMore();
    settle();
    EXPECT_EQ(bodies().size(), before) << "p2 was answered with p2: nothing further";
}

// A further page that failed is asked again by its cursor: the rows above it
// stay where they are instead of the list starting over.
TEST_F(RecentClassesSheetTest, AFailedFurtherPageIsAskedAgainByItsCursor)
{
    // The handler runs on another thread than the test, hence the atomic. Shared ownership keeps
    // the counter alive for as long as the service holds the handler.
    auto furtherAsked = std::make_shared<std::atomic<int>>(0);
    service.on("POST", tabsPath, [furtherAsked](const fake_api::RecordedRequest &request) {
        if (request.json().value("cursor").toString().isEmpty()) return Reply::json(page({"a", "b"}, "p2"));
        // fetch_add returns the value before the addition, so only the first request with a cursor
        // fails and the repeated one succeeds.
        if (furtherAsked->fetch_add(1) == 0) return Reply::json(QJsonObject{{"state", 500}});
        return Reply::json(page({"c"}));
    });
    sheet->start();
    settle();
    sheet->loadMore();
    settle();
    EXPECT_TRUE(sheet->failed());
    EXPECT_TRUE(sheet->loadMoreFailed());
    EXPECT_EQ(shownIds(), QStringList({"a", "b"}));
    EXPECT_EQ(sheet->message(), QString()) << "the rows stay; the footer offers the retry";
    // After a failure loadMore sends nothing, so scrolling at the end of the list does not repeat
    // the failing request. Only retry does: the count stays at 2 here and becomes 3 below.
    sheet->loadMore(); // not again by itself
    EXPECT_EQ(bodies().size(), 2);
    sheet->retry();
    settle();
    EXPECT_FALSE(sheet->failed());
    EXPECT_EQ(bodies().size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(bodies().last()).object().value("cursor").toString(), QStringLiteral("p2"));
    EXPECT_EQ(shownIds(), QStringList({"a", "b", "c"}));
}

TEST_F(RecentClassesSheetTest, APageOfAnOlderListIsDropped)
{
    // Starts without a permit, so the answer for today is held in its handler until the test
    // releases it. That fixes the order of the two answers: previous first, then today.
    auto release = std::make_shared<std::binary_semaphore>(0);
    service.on("POST", tabsPath, [release](const fake_api::RecordedRequest &request) {
        if (request.json().value("tab").toString() == QLatin1String("today")) {
            release->acquire();
            return Reply::json(page({"live-1"}, "live-cursor", QJsonObject{{"today", 5}}));
        }
        return Reply::json(page({"prev-1"}, "prev-cursor", QJsonObject{{"previous", 1}}));
    });
    sheet->start();
    // The first request must have reached the service before the tab changes; otherwise there
    // might be no older answer to arrive late.
    test_env::wait(until([this] { return bodies().size() == 1; }));
    sheet->selectTab(Sheet::previous);
    settle();
    release->release();
    test_env::wait(until([this] { return service.requestsTo(tabsPath).size() == 2; }));
    // Let the held answer arrive and be judged.
    settle();
    test_env::wait([]() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); }());
    // Every part of the late page has its own value, so each can be traced: the row live-1, the
    // count 5 for today and live-cursor. None may appear, and the next loadMore must go on from
    // prev-cursor.
    EXPECT_EQ(shownIds(), QStringList({"prev-1"}));
    EXPECT_EQ(sheet->tabBadges(), QStringList({"0", "0", "1"}));
    sheet->loadMore();
    settle();
    EXPECT_TRUE(bodies().last().contains("prev-cursor"));
}

// The query is sent 350 ms after the last change, with the spaces around it trimmed. Time passes
// only through manualClock, so the limits are exact and no real waiting is needed.
TEST_F(RecentClassesSheetTest, SearchWaitsAndQuotesTheQuery)
{
    service.on("POST", tabsPath, Reply::json(page({})));
    sheet->start();
    settle();
    EXPECT_EQ(sheet->message(), "No classes match these filters");
    sheet->onSearchChanged("  ");
    manualClock.advance(350);
    EXPECT_EQ(bodies().size(), 1); // only spaces: no query
    sheet->onSearchChanged(" alg");
    // One millisecond short of the delay. The next change starts the delay again, so " alg" is
    // never sent, although 699 ms pass in all since it was typed.
    manualClock.advance(349);
    sheet->onSearchChanged(" algebra ");
    manualClock.advance(350);
    settle();
    ASSERT_EQ(bodies().size(), 2);
    EXPECT_EQ(bodies().last(), R"({"tab":"today","watch":"not_watched","search":"algebra","limit":20})");
    EXPECT_EQ(sheet->message(), "No classes found for \"algebra\"");
    // Trimmed, this equals the query already in use, so the list is not asked for again.
    sheet->onSearchChanged("algebra ");
    manualClock.advance(350);
    EXPECT_EQ(bodies().size(), 2);

    service.on("POST", tabsPath, Reply::json(QJsonObject{{"state", 500}}));
    // submitSearch needs no advance of the clock: it sends at once instead of waiting for the
    // delay. With no rows to keep, the failure shows as the message.
    sheet->submitSearch("x");
    settle();
    EXPECT_EQ(sheet->message(), "Couldn't load classes");
}

// A class leaves the list only when its new state contradicts the watch filter: completed under
// notWatched, or not completed under watched. The filters all and partiallyWatched keep it either
// way in the cases listed.
TEST_F(RecentClassesSheetTest, CompletedClassesLeaveTheListsTheyNoLongerFit)
{
    const struct {
        int watch;
        bool completed;
        bool stays;
    } rows[] = {
        {Sheet::notWatched, true, false},
        {Sheet::notWatched, false, true},
        {Sheet::watched, false, false},
        {Sheet::watched, true, true},
        {Sheet::all, true, true},
        {Sheet::partiallyWatched, true, true},
    };
    service.on("POST", tabsPath, Reply::json(page({"a", "b"})));
    for (const auto &row : rows) {
        // Packs the row into one number for the failure output: a watch value of 2 with completed
        // true would read 21.
        SCOPED_TRACE(row.watch * 10 + row.completed);
        sheet->setFilters(Sheet::previous, row.watch);
        // Loads both classes again, since the row before may have removed "a" from the list.
        sheet->retry();
        settle();
        ClassItemPtr item = sheet->model()->rows().first();
        // The flag is set before the sheet is told, because the sheet decides by the item's state
        // at the time of the call. Class "b" is never passed in and must stay under every filter.
        item->isManualCompleted = row.completed;
        sheet->classCompletionChanged(item);
        EXPECT_EQ(shownIds().contains("a"), row.stays);
        EXPECT_TRUE(shownIds().contains("b"));
    }
}

// What the service asked for, as (cursor, limit) pairs.
QList<QPair<QString, int>> asked(const QList<QByteArray> &bodies)
{
    QList<QPair<QString, int>> found;
    for (const QByteArray &body : bodies) {
        const QJsonObject o = QJsonDocument::fromJson(body).object();
        // A body without a cursor gives an empty string here, so a request for a first page with
        // limit 45 reads as ("", 45).
        found.append({o.value("cursor").toString(), o.value("limit").toInt()});
    }
    return found;
}

// Consecutive ids: idsFrom(130, 20) gives k130 to k149. The tests use separate ranges for separate
// answers, so a row shows which answer it came from.
QStringList idsFrom(int from, int count)
{
    QStringList ids;
    for (int i = from; i < from + count; ++i) ids << QStringLiteral("k%1").arg(i);
    return ids;
}

TEST_F(RecentClassesSheetTest, StatusRefreshReloadsTheShownRowsInPlace)
{
    // The first page shows 45 rows; the refresh asks for 45, then for what is
    // still missing, and keeps the first answer's counts.
    service.on("POST", tabsPath, Reply::json(page(idsFrom(0, 45), "old-cursor", QJsonObject{{"today", 45}})));
    sheet->start();
    settle();
    ASSERT_EQ(shownIds().size(), 45);
    service.on("POST", tabsPath, [](const fake_api::RecordedRequest &request) {
        const QString cursor = request.json().value("cursor").toString();
        if (cursor.isEmpty()) return Reply::json(page(idsFrom(100, 30), "r2", QJsonObject{{"today", 50}}));
        return Reply::json(page(idsFrom(130, 20), "r3", QJsonObject{{"today", 99}}));
    });
    const int before = bodies().size();
    auto &statuses = CourseDetailViewModel::getInstance().refreshingClassStatuses;
    statuses.add(true);
    statuses.add(true); // a repeat is no change
    settle();
    // The status belongs to the singleton and not to the sheet, so it is put back to false once
    // the refresh is over.
    statuses.add(false);
    const auto requests = asked(bodies().mid(before));
    ASSERT_EQ(requests.size(), 2);
    // With 45 rows shown, the refresh asks for 45 and gets 30, then asks for the missing 15 under
    // r2. The service sends 20, and all of them are kept, which makes 50 rows. The cursor comes
    // from the last answer (r3) but the badge from the first (50, not 99).
    EXPECT_EQ(requests[0], qMakePair(QString(), 45));
    EXPECT_EQ(requests[1], qMakePair(QStringLiteral("r2"), 15));
    EXPECT_EQ(shownIds(), idsFrom(100, 30) + idsFrom(130, 20));
    EXPECT_EQ(sheet->nextCursor(), std::optional<QString>("r3"));
    EXPECT_EQ(sheet->tabBadges(), QStringList({"0", "50", "0"}));

    // A failed refresh keeps rows, cursor and counts.
    service.on("POST", tabsPath, Reply::json(QJsonObject{{"state", 500}}));
    // Coming back from a class also starts a refresh in place, this time against a service that
    // fails.
    sheet->classReturned(QStringLiteral("k100"));
    settle();
    EXPECT_EQ(shownIds().size(), 50);
    EXPECT_EQ(sheet->nextCursor(), std::optional<QString>("r3"));
    EXPECT_EQ(sheet->message(), QString());
}

// An in-place refresh gathers pages until it has as many rows as were shown;
// pages that bring nothing under a cursor that never changes must not keep
// it asking while the sheet is open.
TEST_F(RecentClassesSheetTest, InPlaceRefreshEndsOnEmptyPagesOfTheSameCursor)
{
    service.on("POST", tabsPath, Reply::json(page(idsFrom(0, 3), "p2")));
    sheet->start();
    settle();
    ASSERT_EQ(shownIds().size(), 3);
    service.on("POST", tabsPath, [](const fake_api::RecordedRequest &request) {
        // Three rows were shown and this brings one, so the refresh goes on with p2. The next
        // answer is empty and repeats p2, which ends it after two requests with n0 as the only
        // row.
        if (request.json().value("cursor").toString().isEmpty()) return Reply::json(page({"n0"}, "p2"));
        return Reply::json(page({}, "p2"));
    });
    const int before = bodies().size();
    auto &statuses = CourseDetailViewModel::getInstance().refreshingClassStatuses;
    statuses.add(true);
    // Unlike settle, this wait has a limit, so a refresh that never ends fails the test instead of
    // hanging it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 20000)) << "the refresh ends";
    statuses.add(false);
    EXPECT_LE(bodies().size() - before, 2);
    EXPECT_EQ(shownIds(), QStringList({"n0"}));
}

TEST_F(RecentClassesSheetTest, InPlaceRefreshWaitsForAFirstPage)
{
    auto release = std::make_shared<std::binary_semaphore>(0);
    service.on("POST", tabsPath, [release](const fake_api::RecordedRequest &) {
        release->acquire();
        return Reply::json(page({"a"}));
    });
    auto &statuses = CourseDetailViewModel::getInstance().refreshingClassStatuses;
    statuses.add(true);
    // Opened while the course page refreshes: the first page is loading, so
    // the refresh that the status asks for is skipped.
    auto opened = std::make_unique<Sheet>();
    opened->start();
    test_env::wait(until([this] { return bodies().size() == 1; }));
    opened->refreshInPlace();
    // Gives a single permit. A second request would stay held in its handler and keep its sheet
    // busy, besides raising the count checked below.
    release->release();
    test_env::wait(until([&opened] { return !opened->busy(); }));
    EXPECT_EQ(bodies().size(), 1);
    statuses.add(false);
}

TEST_F(RecentClassesSheetTest, FilterChangesKeepTheRowsUntilTheNewPage)
{
    service.on("POST", tabsPath, Reply::json(page({"a", "b"})));
    sheet->start();
    settle();
    // The second handler holds its answer, so the checks after selectWatch see the state between
    // the request and the new page.
    auto release = std::make_shared<std::binary_semaphore>(0);
    service.on("POST", tabsPath, [release](const fake_api::RecordedRequest &) {
        release->acquire();
        return Reply::json(page({"c"}));
    });
    int toTop = 0;
    QObject::connect(sheet.get(), &Sheet::scrollToTop, [&toTop] { ++toTop; });
    sheet->selectWatch(Sheet::watched);
    // With rows on display, a filter change counts as refreshing in place and not as loading. The
    // old rows stay, and the view is told to scroll to the top at once, before the new page
    // arrives.
    EXPECT_TRUE(sheet->refreshingInPlace());
    EXPECT_FALSE(sheet->loading());
    EXPECT_EQ(shownIds(), QStringList({"a", "b"}));
    EXPECT_EQ(toTop, 1);
    release->release();
    settle();
    EXPECT_EQ(shownIds(), QStringList({"c"}));
}

TEST_F(RecentClassesSheetTest, APageAfterTheSheetClosedChangesNothing)
{
    auto release = std::make_shared<std::binary_semaphore>(0);
    auto served = std::make_shared<std::atomic<int>>(0);
    service.on("POST", tabsPath, [release, served](const fake_api::RecordedRequest &) {
        // Only the first request is held and answered with "late"; the sheet opened afterwards
        // gets "a" without waiting.
        if (served->fetch_add(1) == 0) {
            release->acquire();
            return Reply::json(page({"late"}));
        }
        return Reply::json(page({"a"}));
    });
    sheet->start();
    test_env::wait(until([this] { return bodies().size() == 1; }));
    // Destroys the sheet while its request is still open, so the answer released next finds no
    // sheet to fill.
    sheet.reset();
    release->release();
    // A sheet opened again starts afresh; the late answer belongs to none.
    sheet = std::make_unique<Sheet>();
    sheet->start();
    settle();
    EXPECT_EQ(shownIds(), QStringList({"a"}));
}

TEST_F(RecentClassesSheetTest, WatchChipsShrinkToFitTheRow)
{
    const auto sizeAt = [this](qreal width, qreal scale = 1.0) {
        return sheet->watchChipPreset(width, scale).value("textSize").toDouble();
    };
    EXPECT_EQ(sizeAt(5000), 13);
    EXPECT_EQ(sizeAt(0), 11); // none fits: the smallest
    // The narrowest width at which the largest preset fits.
    int widest = 0;
    // Walks up one unit at a time and stops at the first width that gives size 13, so the test
    // does not depend on the measured text widths of the font in use. If none did, the value would
    // stay 0 and the assertion below would stop the test.
    for (int width = 0; width <= 5000; ++width)
        if (sizeAt(width) == 13) {
            widest = width;
            break;
        }
    ASSERT_GT(widest, 32);
    EXPECT_LT(sizeAt(widest - 1), 13);
    EXPECT_EQ(sheet->watchChipPreset(widest).value("gap").toDouble(), 8);
    EXPECT_EQ(sheet->watchChipPreset(widest).value("inset").toDouble(), 14);
    // A larger text scale needs more room.
    EXPECT_LT(sizeAt(widest, 1.5), 13);
}

} // namespace course_recent_classes_sheet_test
