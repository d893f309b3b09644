// The in-course search sheet against the loopback service: the debounce and
// the two-character rule, tabs from the totals, paging with de-duplication,
// and answers that arrive after a newer search or a reset.
#include "network/network_fixture.h"
#include "utils/format/date_time_extensions.h"
#include "utils/time/clock.h"
#include "view_model/course_search_sheet.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <functional>
#include <semaphore>

namespace course_search_sheet_test {

using Reply = fake_api::Reply;
// The `c-1` in the path has to match the id given to `setCourseId` in `SetUp`; with a different id
// the canned replies and `bodies()` would look at a path the sheet does not ask.
const QString searchPath = QStringLiteral("/api/courses/c-1/search");

// Polls by suspending for a millisecond between checks, so the event loop can deliver replies in
// the meantime. The condition is taken by value because it has to outlive the suspensions inside
// the coroutine. There is no time limit here: a condition that stays false keeps it polling.
QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Carries an id and a title and nothing else, so tests that need a length, a position or a start
// date insert them afterwards.
QJsonObject classJson(const QString &id) { return QJsonObject{{"classId", id}, {"title", "Class " + id}}; }

// A search answer of classes (ids), e-book and test entries.
QJsonObject answer(const QStringList &classIds, const QJsonValue &totals = QJsonValue(),
                   const QJsonValue &more = QJsonValue(), const QJsonArray &ebooks = {})
{
    // Order and repeats in `classIds` are kept as given, which the paging and repeat tests depend
    // on.
    QJsonArray classes;
    for (const QString &id : classIds) classes.append(classJson(id));
    QJsonObject data{{"classes", classes}, {"ebooks", ebooks}};
    // A null `totals` leaves the key out altogether, which is a different case from a total of 0.
    // It may be an object with a count per section or a bare number, and `TabsFollowTheTotals`
    // sends both.
    if (!totals.isNull()) data.insert("totalCount", totals);
    if (!more.isNull()) data.insert("hasMore", more);
    // The outcome is also carried in the body's `state`. The tests make a search fail by sending
    // 500 there.
    return QJsonObject{{"state", 200}, {"data", data}};
}

// Two kinds of time meet in this fixture. The typing pause runs on `manualClock` and passes when a
// test advances it, while replies travel over the loopback in real time and have to be waited for.
class CourseSearchSheetTest : public network_test::NetworkTest {
protected:
    // Declared before `sheet`, because the sheet is given a pointer to this clock and members are
    // destroyed in reverse order.
    ManualClock manualClock;
    std::unique_ptr<CourseSearchSheet> sheet;

    void SetUp() override
    {
        NetworkTest::SetUp();
        sheet = std::make_unique<CourseSearchSheet>();
        sheet->setClock(&manualClock);
        sheet->setCourseId(QStringLiteral("c-1"));
    }
    void TearDown() override
    {
        // The sheet goes before the base fixture is taken down, so it is no longer there to use
        // the network set up by `NetworkTest::SetUp`.
        sheet.reset();
        NetworkTest::TearDown();
    }
    // Gives the ids in list order. A class row has a parsed `classItem`; for the other kinds the
    // id is read from the raw entry and turned into text.
    QStringList ids(int kind = CourseSearchResultsModel::classes) const
    {
        QStringList found;
        for (const CourseSearchRow &row : sheet->model(kind)->rows())
            found << (row.classItem ? row.classItem->id : json::textForm(row.entry.toObject().value("id")));
        return found;
    }
    // Parses the recorded search requests afresh on each call, so a result kept in a variable does
    // not grow with later requests.
    QList<QJsonObject> bodies() const
    {
        QList<QJsonObject> found;
        for (const auto &request : service.requestsTo(searchPath)) found << request.json();
        return found;
    }
    // Waits for the sheet and the class list together, since each has its own loading flag. If the
    // search has not started yet both flags may be false and this returns at once, so advance the
    // clock first.
    void settle() { test_env::wait(until([this] { return !sheet->loading() && !sheet->model(0)->loading(); })); }
    // 400 ms is the full typing pause. The search is already marked as loading when `advance`
    // returns, so `settle` has something to wait for.
    void searchNow(const QString &text)
    {
        sheet->onSearchChanged(text);
        manualClock.advance(400);
        settle();
    }
};

TEST_F(CourseSearchSheetTest, TypingWaitsForTwoCharactersAndAPause)
{
    service.on("POST", searchPath, Reply::json(answer({"a1"})));
    // One character, even after the full pause, gives the hint and sends nothing: the single
    // request counted further down belongs to `abc`.
    sheet->onSearchChanged("a");
    manualClock.advance(400);
    EXPECT_EQ(sheet->message(), "Type at least 2 characters to search");
    sheet->onSearchChanged(" ab ");
    // One millisecond short of the 400 ms pause, so the request must not have gone out yet.
    manualClock.advance(399);
    EXPECT_TRUE(bodies().isEmpty());
    sheet->onSearchChanged(" abc ");
    // The second edit restarts the pause. 798 ms have now passed since ` ab ` was typed but 399
    // since ` abc `, and the next single millisecond completes the 400.
    manualClock.advance(399);
    manualClock.advance(1);
    settle();
    ASSERT_EQ(bodies().size(), 1);
    // Compares the raw body text, so the key order counts as well as the values. It also shows
    // that the query is trimmed, a page is 20 rows and a first page names no `section`.
    EXPECT_EQ(service.requestsTo(searchPath).first().body, R"({"query":"abc","limit":20,"offset":0})");
    EXPECT_EQ(ids(), QStringList({"a1"}));

    // Clearing empties everything at once.
    sheet->onSearchChanged("");
    EXPECT_EQ(sheet->message(), "Type to search classes, PDFs, and tests");
    // The message is checked straight away, but the rows are given time to go.
    test_env::wait(until([this] { return ids().isEmpty(); }));
    EXPECT_TRUE(sheet->tabs().isEmpty());
}

TEST_F(CourseSearchSheetTest, TabsFollowTheTotals)
{
    // Each answer holds one class and one e-book, so the totals alone decide the difference. With
    // classes at 0 the Classes tab is missing although a class was sent, and a bare 4 counts as
    // classes and hides the PDFs tab. Without totals the list lengths of 1 and 1 show both tabs
    // with empty badges.
    const struct {
        const char *name;
        QJsonValue totals;
        QStringList labels;
        QStringList badges;
        // This is the kind of the section, not the position among the visible tabs: PDFs is active
        // as 1 even when it is the sole tab.
        int active;
    } rows[] = {
        {"only PDFs", QJsonObject{{"classes", 0}, {"ebooks", 3}, {"tests", 0}}, {"PDFs"}, {"3"}, 1},
        {"a bare number", QJsonValue(4), {"Classes"}, {"4"}, 0},
        {"no totals: list lengths, no badges", QJsonValue(), {"Classes", "PDFs"}, {"", ""}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row on the Tests tab, which none of these answers fills, so the search
        // itself has to move the selection to a tab that exists.
        sheet->selectTab(2);
        service.on("POST", searchPath, Reply::json(answer({"c1"}, row.totals, QJsonValue(), QJsonArray{QJsonObject{{"id", "e1"}}})));
        // The row's name doubles as the query, which gives each case a different search text.
        searchNow(QString::fromLatin1(row.name));
        QStringList labels, badges;
        for (const QVariant &tab : sheet->tabs()) {
            labels << tab.toMap().value("label").toString();
            badges << tab.toMap().value("badge").toString();
        }
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(badges, row.badges);
        EXPECT_EQ(sheet->activeTab(), row.active);
    }
}

TEST_F(CourseSearchSheetTest, FurtherPagesAddOnlyNewRows)
{
    // The reply depends on the offset asked for. The second page repeats `c2` from the first, as
    // happens when rows shift on the service between two requests.
    service.on("POST", searchPath, [](const fake_api::RecordedRequest &request) {
        const int offset = request.json().value("offset").toInt();
        if (offset == 0) return Reply::json(answer({"c1", "c2"}, QJsonValue(), QJsonObject{{"classes", true}}));
        if (offset == 2) return Reply::json(answer({"c2", "c3"}, QJsonValue(), QJsonObject{{"classes", true}}));
        return Reply::json(answer({"c4"}, QJsonValue(), QJsonObject{{"classes", false}}));
    });
    searchNow("algebra");
    sheet->loadMore(0, 0);
    // This wait works because `loadingMore()` is already true when `loadMore` returns; otherwise
    // it would end before the page had arrived.
    test_env::wait(until([this] { return !sheet->model(0)->loadingMore(); }));
    EXPECT_EQ(ids(), QStringList({"c1", "c2", "c3"}));
    sheet->loadMore(0, 0);
    test_env::wait(until([this] { return !sheet->model(0)->loadingMore(); }));
    EXPECT_EQ(ids(), QStringList({"c1", "c2", "c3", "c4"}));
    // The last page said `hasMore` false for classes, so this call must leave the count at three
    // requests.
    sheet->loadMore(0, 0); // no more pages
    const auto sent = bodies();
    ASSERT_EQ(sent.size(), 3);
    // The offset counts rows shown, not rows received. Two rows after the first page give 2; the
    // second page brings two more but `c2` is dropped, leaving three rows and so an offset of 3,
    // not 4.
    EXPECT_EQ(sent[1].value("offset").toInt(), 2);
    EXPECT_EQ(sent[1].value("section").toString(), "classes");
    EXPECT_EQ(sent[2].value("offset").toInt(), 3);
}

// A further page that failed is asked again only by the footer's "Try
// again": neither the list settling after the failure (its footer pulls the
// view back) nor a scroll on near the end asks a failing service again.
TEST_F(CourseSearchSheetTest, AFailedFurtherPageIsAskedAgainOnlyByTryAgain)
{
    // Counts requests for further pages. It is atomic because the handler runs apart from the
    // test's thread, and shared so that the copy of the handler held by the service keeps it
    // alive.
    auto furtherAsked = std::make_shared<std::atomic<int>>(0);
    service.on("POST", searchPath, [furtherAsked](const fake_api::RecordedRequest &request) {
        if (request.json().value("offset").toInt() == 0)
            return Reply::json(answer({"c1", "c2"}, QJsonValue(), QJsonObject{{"classes", true}}));
        // `fetch_add` returns the value before the addition, so the first further page gets 0 and
        // fails, and the retry gets 1 and succeeds.
        if (furtherAsked->fetch_add(1) == 0) return Reply::status(500);
        return Reply::json(answer({"c3"}, QJsonValue(), QJsonObject{{"classes", false}}));
    });
    searchNow("algebra");
    sheet->loadMore(100, 500);
    // Waits for the failure flag rather than for loading to end, because the three calls below are
    // meaningful only once the failure is known.
    test_env::wait(until([this] { return sheet->model(0)->loadMoreFailed(); }));
    EXPECT_EQ(ids(), QStringList({"c1", "c2"}));
    sheet->loadMore(60, 460); // pulled back as the footer grew
    sheet->loadMore(20, 500); // scrolled on
    sheet->loadMore(0, 520);
    EXPECT_FALSE(sheet->model(0)->loadingMore()) << "the failed page is not asked again by scrolling";
    EXPECT_TRUE(sheet->model(0)->loadMoreFailed());
    // The first page and the failed one; the three `loadMore` calls added nothing.
    EXPECT_EQ(service.requestsTo(searchPath).size(), 2);
    sheet->model(0)->retryLoadMore();
    // The retry goes out at once, without a further scroll and without the clock being advanced.
    EXPECT_TRUE(sheet->model(0)->loadingMore());
    // Both flags must be down: the failure mark has to be cleared as well as the loading one.
    test_env::wait(until([this] { return !sheet->model(0)->loadingMore() && !sheet->model(0)->loadMoreFailed(); }));
    EXPECT_EQ(ids(), QStringList({"c1", "c2", "c3"}));
    EXPECT_EQ(service.requestsTo(searchPath).size(), 3);
}

// Only rows the list already shows are left out: repeats inside one page
// stay, and classes without an id are never taken for each other.
TEST_F(CourseSearchSheetTest, RepeatsInsideAPageAndClassesWithoutIdStay)
{
    // The first page repeats `c1` and sends two classes with an empty id. The second brings `c1`
    // again, `c5` twice and two more empty ids.
    service.on("POST", searchPath, [](const fake_api::RecordedRequest &request) {
        const int offset = request.json().value("offset").toInt();
        if (offset == 0) return Reply::json(answer({"c1", "c1", "", ""}, QJsonValue(), QJsonObject{{"classes", true}}));
        return Reply::json(answer({"c1", "c5", "c5", "", ""}, QJsonValue(), QJsonObject{{"classes", false}}));
    });
    searchNow("algebra");
    EXPECT_EQ(ids(), QStringList({"c1", "c1", "", ""}));
    sheet->loadMore(0, 0);
    test_env::wait(until([this] { return !sheet->model(0)->loadingMore(); }));
    // Of the five new rows only `c1` is left out, because it was shown before the page came. Both
    // `c5` rows stay, as neither was in the list beforehand, and an empty id matches nothing, so 4
    // + 4 rows remain.
    EXPECT_EQ(ids(), QStringList({"c1", "c1", "", "", "c5", "c5", "", ""}));
}

// Holds the answer to `older` at the service until the sheet has moved on, then lets it through
// and checks that `stale` does not appear.
TEST_F(CourseSearchSheetTest, LateAnswersChangeNothing)
{
    // Each row: what happens while the held answer is on its way.
    const struct {
        const char *name;
        // The first case advances the clock so that a second search really goes out. The other two
        // need no pause, because clearing or shortening the text ends the search at once.
        std::function<void(CourseSearchSheet &, ManualClock &)> meanwhile;
        QStringList shown;
    } rows[] = {
        {"a newer search", [](CourseSearchSheet &s, ManualClock &c) { s.onSearchChanged("newer"); c.advance(400); },
         {"fresh"}},
        {"the field was cleared", [](CourseSearchSheet &s, ManualClock &) { s.onSearchChanged(""); }, {}},
        {"one character left", [](CourseSearchSheet &s, ManualClock &) { s.onSearchChanged("o"); }, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one service, so the records are cleared for the count of 1 below to mean
        // this row's request.
        service.clearRecords();
        auto release = std::make_shared<std::binary_semaphore>(0);
        service.on("POST", searchPath, [release](const fake_api::RecordedRequest &request) {
            // Holds back the `older` query alone; `newer` is answered while the other is still
            // waiting.
            if (request.json().value("query").toString() == QLatin1String("older")) {
                release->acquire();
                return Reply::json(answer({"stale"}));
            }
            return Reply::json(answer({"fresh"}));
        });
        sheet->onSearchChanged("older");
        manualClock.advance(400);
        // The request must have reached the service before the text changes. Otherwise the search
        // could be dropped before it was sent, and no late answer would be tested.
        test_env::wait(until([this] { return service.requestsTo(searchPath).size() == 1; }));
        row.meanwhile(*sheet, manualClock);
        release->release();
        test_env::wait(until([this] { return !sheet->loading() && !sheet->model(0)->loading(); }));
        EXPECT_EQ(ids(), row.shown);
        // A dropped answer must not be reported as a failed search either.
        EXPECT_FALSE(sheet->failed());
    }
}

TEST_F(CourseSearchSheetTest, AFurtherPageOfAnOlderSearchIsDropped)
{
    auto release = std::make_shared<std::binary_semaphore>(0);
    service.on("POST", searchPath, [release](const fake_api::RecordedRequest &request) {
        const QJsonObject body = request.json();
        // Of the first query, just the further page is held. Its first page and the second query
        // are answered directly.
        if (body.value("query").toString() == QLatin1String("first") && body.value("offset").toInt() > 0) {
            release->acquire();
            return Reply::json(answer({"late"}, QJsonValue(), QJsonObject{{"classes", false}}));
        }
        if (body.value("query").toString() == QLatin1String("first"))
            return Reply::json(answer({"f1"}, QJsonValue(), QJsonObject{{"classes", true}}));
        return Reply::json(answer({"s1"}));
    });
    searchNow("first");
    sheet->loadMore(0, 0);
    // Two requests mean that the first page was answered and the further page is now held at the
    // service.
    test_env::wait(until([this] { return service.requestsTo(searchPath).size() == 2; }));
    // Completes while the old page is still held, so a new search does not wait for a page of the
    // previous one.
    searchNow("second");
    release->release();
    test_env::wait(until([this] { return !sheet->model(0)->loadingMore(); }));
    EXPECT_EQ(ids(), QStringList({"s1"}));
}

TEST_F(CourseSearchSheetTest, AFailedSearchShowsRetry)
{
    // The request itself is answered; the failure lies in the body's `state`, which the sheet must
    // treat as an error too.
    service.on("POST", searchPath, Reply::json(QJsonObject{{"state", 500}}));
    searchNow("algebra");
    EXPECT_TRUE(sheet->failed());
    EXPECT_EQ(sheet->message(), "Couldn't search content");
    service.on("POST", searchPath, Reply::json(answer({"c1"})));
    // Searches without advancing the clock, so a retry skips the typing pause.
    sheet->retry();
    settle();
    EXPECT_FALSE(sheet->failed());
    EXPECT_EQ(ids(), QStringList({"c1"}));
}

TEST_F(CourseSearchSheetTest, EarlierResultsStayUntilTheNewOnesArrive)
{
    service.on("POST", searchPath, Reply::json(answer({"c1"})));
    searchNow("ratio");
    auto release = std::make_shared<std::binary_semaphore>(0);
    // Replaces the handler for the same path, so the second search is held while the result of the
    // first is on screen.
    service.on("POST", searchPath, [release](const fake_api::RecordedRequest &) {
        release->acquire();
        return Reply::json(answer({"c2"}));
    });
    sheet->onSearchChanged("ratios");
    manualClock.advance(400);
    // Checked without a wait: the search counts as loading as soon as the pause has run out.
    EXPECT_TRUE(sheet->loading());
    EXPECT_EQ(ids(), QStringList({"c1"})) << "shown under the progress line";
    EXPECT_EQ(sheet->message(), QString());
    release->release();
    settle();
    EXPECT_EQ(ids(), QStringList({"c2"}));

    // A failed search leaves the lists alone and shows no message over them.
    service.on("POST", searchPath, Reply::json(QJsonObject{{"state", 500}}));
    // In `AFailedSearchShowsRetry` the lists were empty and the error text appeared. Here `c2` is
    // still shown, so `failed()` is true while the message stays empty.
    searchNow("ratio table");
    EXPECT_TRUE(sheet->failed());
    EXPECT_EQ(ids(), QStringList({"c2"}));
    EXPECT_EQ(sheet->message(), QString());
}

// Writes a chip as label/action with a star when it is filled, as in `Start/start*`. A chip
// without an action has nothing after the slash, which is how the `Live on` case reads.
QStringList chipTexts(const QVariantList &chips)
{
    QStringList texts;
    for (const QVariant &chip : chips) {
        const QVariantMap c = chip.toMap();
        texts << c.value("label").toString() + "/" + c.value("action").toString() + (c.value("filled").toBool() ? "*" : "");
    }
    return texts;
}

TEST(CourseSearchTestEntry, ReadsTheFirstPresentKeyAndOffersItsChips)
{
    // A fixed time between the two start dates used below: May 2026 has passed and January 2027 is
    // still to come.
    const QDateTime now = QDateTime::fromString("2026-06-01T12:00:00Z", Qt::ISODate);
    // The limit decides on Re-Attempt: 1 of "3" used offers it, while a missing limit counts as 1
    // and is used up after one attempt. The limit "many" also counts as 1, but with 0 attempts
    // used the chip is offered. The `Live on` text is built with the same local formatting, so it
    // holds in other time zones.
    const struct {
        const char *name;
        const char *entry;
        QStringList chips;
        // True where a tap on the row itself may start the test. An attempted test has `false`
        // here even when it offers Resume or Re-Attempt.
        bool rowStarts;
        // A missing pattern and an unknown one such as "weird" both read as `old`.
        TestPattern pattern;
    } rows[] = {
        {"attempted, no limit: solutions and analysis only", R"({"seriesId":"s","isAttempted":1,"attemptedCount":1})",
         {"Solution/solution", "Analysis/analysis"}, false, TestPattern::old},
        {"attempted and paused: resume too", R"({"seriesId":"s","isAttempted":1,"attemptedCount":1,"isPause":1})",
         {"Resume/start", "Solution/solution", "Analysis/analysis"}, false, TestPattern::old},
        {"attempted under its limit", R"({"series_id":"s","is_attempted":1,"attempted_count":1,"max_attempted_limit":"3"})",
         {"Re-Attempt/start", "Solution/solution", "Analysis/analysis"}, false, TestPattern::old},
        {"a limit that is no number counts as 1", R"({"isAttempted":2,"attemptedCount":0,"maxAttemptedLimit":"many"})",
         {"Re-Attempt/start", "Solution/solution", "Analysis/analysis"}, false, TestPattern::old},
        {"not attempted, no start", R"({"id":"s","pattern":"TestPattern.Both"})", {"Start/start*"}, true, TestPattern::both},
        {"not attempted, paused", R"({"_id":"s","is_pause":true,"pattern":"new"})", {"Resume/start*"}, true,
         TestPattern::newPattern},
        {"started already", R"({"seriesId":"s","startDate":"2026-05-01T10:00:00Z","pattern":"weird"})", {"Start/start*"},
         true, TestPattern::old},
        {"not open yet", R"({"seriesId":"s","start_date":"2027-01-05T10:00:00Z"})",
         {"Live on " + DateTimeExtensions::formatInLocal(QDateTime::fromString("2027-01-05T10:00:00Z", Qt::ISODate),
                                                         "dd-MMM-yyyy hh:mm a") + "/*"},
         false, TestPattern::old},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CourseSearchTest test = CourseSearchTest::fromEntry(QJsonDocument::fromJson(row.entry).object());
        EXPECT_EQ(chipTexts(test.chipsAt(now)), row.chips);
        EXPECT_EQ(test.rowStartsAt(now), row.rowStarts);
        EXPECT_EQ(test.pattern, row.pattern);
    }
    // An entry that is not an object reads as every default.
    const CourseSearchTest plain = CourseSearchTest::fromEntry(QJsonValue(7));
    EXPECT_EQ(plain.testId, "0");
    EXPECT_EQ(plain.categoryId, "0");
    // The same default that leaves the first case above without a Re-Attempt chip.
    EXPECT_EQ(plain.attemptLimit, 1);
    EXPECT_EQ(plain.title, "");
}

TEST_F(CourseSearchSheetTest, ClassRowsShowProgressAndFollowTheCompletionMenu)
{
    // Row 0 gets a length of 200 and a position of 50, hence 50 / 200 = 0.25 and "25%". Its title
    // has markup and a trailing space to be removed, and its start date lies far ahead. Row 1 has
    // none of these, and without a start date it counts as begun.
    QJsonObject watched = classJson("a");
    watched.insert("duration", 200);
    watched.insert("videoPosition", 50);
    watched.insert("title", "<b>Ratios</b> ");
    watched.insert("classPdf", QJsonArray{QJsonObject{{"id", "p"}}});
    watched.insert("startDate", "2099-01-05T10:00:00Z");
    QJsonObject data{{"classes", QJsonArray{watched, classJson("b")}}};
    service.on("POST", searchPath, Reply::json(QJsonObject{{"state", 200}, {"data", data}}));
    searchNow("ratio");
    CourseSearchResultsModel *classes = sheet->model(CourseSearchResultsModel::classes);
    const auto role = [classes](int row, int role) { return classes->data(classes->index(row), role); };
    EXPECT_EQ(role(0, CourseSearchResultsModel::TitleRole).toString(), "Ratios");
    EXPECT_DOUBLE_EQ(role(0, CourseSearchResultsModel::ProgressRole).toDouble(), 0.25);
    EXPECT_EQ(role(0, CourseSearchResultsModel::ProgressTextRole).toString(), "25%");
    EXPECT_TRUE(role(0, CourseSearchResultsModel::HasPdfRole).toBool());
    EXPECT_FALSE(role(1, CourseSearchResultsModel::ProgressRole).isValid()); // no length: no bar
    // Only a class that has begun can be rated from its menu.
    EXPECT_FALSE(role(0, CourseSearchResultsModel::BegunRole).toBool());
    EXPECT_TRUE(role(1, CourseSearchResultsModel::BegunRole).toBool());

    service.on("POST", "/api/course-progress/mark-class-as-complete",
               Reply::json(QJsonDocument::fromJson(R"({"message":"ok","data":{"manualCompleted":true,"userId":"u-1",)"
                                                   R"("classId":"b","courseId":"c-1","userStartTime":"s","userEndTime":"e","duration":1}})")
                               .object()));
    service.on("POST", "/api/course-progress", Reply::json(QJsonObject{{"state", 200}}));
    int changedRows = 0;
    // Connected after the search has settled, so the count starts at zero with the rows in place
    // and rises when the completion mark comes in.
    QObject::connect(classes, &QAbstractItemModel::dataChanged, [&changedRows] { ++changedRows; });
    sheet->toggleComplete("b");
    // The blocking dialog says what is under way, and a second change waits for the first.
    EXPECT_EQ(sheet->markingClassId(), "b");
    EXPECT_EQ(sheet->markingText(), "Marking as complete...");
    // Ignored while `b` is being marked. The single request counted below confirms that it is not
    // queued for later either.
    sheet->toggleComplete("a");
    EXPECT_EQ(sheet->markingClassId(), "b");
    test_env::wait(until([&] { return changedRows > 0; }));
    EXPECT_TRUE(sheet->markingText().isEmpty());
    EXPECT_TRUE(role(1, CourseSearchResultsModel::CompletedRole).toBool());
    EXPECT_TRUE(sheet->classOf("b")->isManualCompleted);
    const auto marks = service.requestsTo("/api/course-progress/mark-class-as-complete");
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first().json().value("classId").toString(), "b");
    EXPECT_EQ(marks.first().json().value("courseId").toString(), "c-1");

    // A refused mark changes nothing.
    service.on("POST", "/api/course-progress/mark-class-as-uncomplete", Reply::status(500));
    // `b` is completed by now, so the same call takes the other direction and asks the uncomplete
    // path.
    sheet->toggleComplete("b");
    EXPECT_EQ(sheet->markingText(), "Marking as incomplete...");
    // A refusal changes no row, so the end is seen from the dialog text going empty instead of
    // from `dataChanged`.
    test_env::wait(until([this] { return sheet->markingText().isEmpty(); }));
    EXPECT_EQ(service.requestsTo("/api/course-progress/mark-class-as-uncomplete").size(), 1);
    EXPECT_TRUE(sheet->classOf("b")->isManualCompleted);
}

TEST_F(CourseSearchSheetTest, SearchingAgainAfterATestKeepsTheQuery)
{
    service.on("POST", searchPath, Reply::json(answer({"a"})));
    searchNow("mock");
    // Sends the kept query again without the typing pause, so `settle` can follow directly.
    sheet->searchAgain();
    settle();
    ASSERT_EQ(bodies().size(), 2);
    EXPECT_EQ(bodies().last().value("query").toString(), "mock");
    sheet->onSearchChanged("m");
    sheet->searchAgain(); // one character is no search
    EXPECT_EQ(bodies().size(), 2);
}

} // namespace course_search_sheet_test
