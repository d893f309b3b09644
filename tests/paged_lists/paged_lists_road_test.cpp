// Paged lists of the whole program against a service whose further pages
// fail, always or for a while, or answer late: the list settling after a
// failure asks nothing more, nor does scrolling on; the footer's retry asks
// once, answers the mouse and the keyboard and keeps the keyboard's place, a
// pull to refresh or a page left meanwhile drops the late answer.
#include "core/router/app_router.gr.h"
#include "screens/challenge_screen/match_history_state.h"
#include "screens/math_games_workout_ui/result/result_history_state.h"
#include "screens/practice_hub/my_practice_state.h"
#include "support/answers_taken.h"
#include "support/program_fixture.h"
#include "view_model/math_workout_view_model.h"
#include "view_model/watch_history_cubit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace paged_lists_road_test {

// What the service does with further pages: answer, fail, and hold them
// until the test lets them go.
struct FurtherPages {
    std::atomic<bool> fail{false};
    std::atomic<bool> hold{false};

    // Runs on the service's thread before a further page is answered;
    // true when it fails.
    bool failsAfterWaiting()
    {
        while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return fail.load();
    }
    void letGo() { hold = false; }
};

// One of the program's paged lists: how it opens, what the service answers.
struct PagedListCase {
    const char *name;
    QString method;
    QString path;
    // The flickable that scrolls the rows, its footer (empty: none).
    QString flickName;
    QString footerName;
    int pageSize;
    // A page of rows from `from` on, all further pages going on without end.
    std::function<fake_api::Reply(int from, int pageSize)> page;
    // Where a request starts: the rows already served.
    std::function<int(const fake_api::RecordedRequest &)> startOf;
    std::function<void()> push;
    QString route;
    std::function<PagedListModelBase *(QQuickItem *page)> model;
    // The list's own pull to refresh, where it has one.
    std::function<void(QQuickItem *page)> pullToRefresh;
};

QJsonObject practiceRow(int i)
{
    return QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Mock %1").arg(i + 1)},
                       {"filter", "series"}, {"attemptedAt", "2026-12-01T10:00:00Z"}, {"score", 10}, {"marks", 20}};
}

QJsonObject watchedRow(int i)
{
    return QJsonObject{{"classId", QStringLiteral("watched-%1").arg(i)}, {"title", QStringLiteral("Class %1").arg(i + 1)},
                       {"duration", 600}, {"videoPosition", 60}, {"hasPlayback", true}};
}

QJsonObject matchRow(int i)
{
    const QString me = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
    const QJsonObject player{{"first_name", QStringLiteral("Rival %1").arg(i)}, {"customer_id", 781}};
    return QJsonObject{{"seriesId", "cs-sample-1"}, {"user_1", me}, {"user_2", QStringLiteral("rival-%1").arg(i)},
                       {"roomId", QStringLiteral("room-%1").arg(i)}, {"status", "ended"}, {"user_1_data", player},
                       {"user_2_data", player}, {"createdAt", "2026-12-17T10:00:00.000Z"},
                       {"updatedAt", "2026-12-17T10:00:30.000Z"}, {"user_1_score", 10}, {"user_2_score", i % 10},
                       {"winner_id", me}};
}

QJsonObject roundRow(int i)
{
    return QJsonObject{{"user_id", "u"}, {"difficulty", "Easy"}, {"no_of_questions", "10"}, {"total_questions", 10},
                       {"attempted_questions", 8}, {"unanswered_questions", 2}, {"score", QString::number(i)},
                       {"accuracy", "80"}, {"test_request_model", QJsonObject{{"difficulty", "Easy"}, {"no_of_questions", "10"}}},
                       {"answers", QJsonArray{}}, {"submitted_at", "2026-12-17T10:15:00.000Z"}};
}

QJsonArray rowsFrom(int from, int count, QJsonObject (*row)(int))
{
    QJsonArray rows;
    for (int i = from; i < from + count; ++i) rows.append(row(i));
    return rows;
}

QList<PagedListCase> pagedLists()
{
    return {
        {"the practice history", "GET", "/api/user-test/my-practice", "myPracticeFlick", "historyMore", 20,
         [](int from, int size) {
             return fake_api::Reply::json(QJsonObject{
                 {"state", 200}, {"data", QJsonObject{{"tests", rowsFrom(from, size, practiceRow)}, {"hasMore", true}}}});
         },
         [](const fake_api::RecordedRequest &r) { return r.query.queryItemValue("start").toInt(); },
         [] { appRouter().push(MyPracticeScreenRoute({.filter = MyPracticeFilter::all})); }, "MyPracticeScreenRoute",
         [](QQuickItem *page) -> PagedListModelBase * {
             auto *state = page->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
             return state ? state->rows() : nullptr;
         },
         [](QQuickItem *page) { page->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"))->refresh(); }},
        {"the watch history", "GET", "/api/class-progress/history", "watchHistoryList", "watchHistoryMoreError", 20,
         [](int from, int size) {
             return fake_api::Reply::json(QJsonObject{
                 {"state", 200},
                 {"data", QJsonObject{{"classes", rowsFrom(from, size, watchedRow)},
                                      {"nextCursor", QString::number(from + size)}, {"hasMore", true}}}});
         },
         [](const fake_api::RecordedRequest &r) { return r.query.queryItemValue("cursor").toInt(); },
         [] { appRouter().push(WatchHistoryRoute()); }, "WatchHistoryRoute",
         [](QQuickItem *page) -> PagedListModelBase * { return page->findChild<WatchHistoryCubit *>(); },
         [](QQuickItem *page) { page->findChild<WatchHistoryCubit *>()->load(true); }},
        {"the past challenges", "POST", "/challenge/api/room-test-leaderboard/match-history", "matchHistoryList", "matchHistoryMore", 10,
         [](int from, int size) {
             return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", rowsFrom(from, size, matchRow)}});
         },
         [](const fake_api::RecordedRequest &r) {
             return QJsonDocument::fromJson(r.body).object().value("skip").toInt();
         },
         [] { appRouter().push(MatchHistoryRoute({.sfxEnabled = false, .rank = 0})); }, "MatchHistoryRoute",
         [](QQuickItem *page) -> PagedListModelBase * {
             auto *state = page->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
             return state ? state->list() : nullptr;
         },
         [](QQuickItem *page) { page->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"))->refresh(); }},
        {"the math result history", "GET", "/maths/api/games/64f1c2a9e3b7d81f2a6c9e01/result-history/Mixed",
         "resultHistoryList", "resultHistoryMore", 10,
         [](int from, int size) {
             return fake_api::Reply::json(QJsonObject{
                 {"state", 200}, {"message", "ok"}, {"data", rowsFrom(from, size, roundRow)},
                 {"pagination", QJsonObject{{"page", from / size + 1}, {"limit", size}, {"total", 1000}, {"totalPages", 100}, {"hasNext", true}, {"hasPrev", from > 0}}}});
         },
         [](const fake_api::RecordedRequest &r) { return (r.query.queryItemValue("page").toInt() - 1) * 10; },
         [] { appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Mixed"}}); },
         "ResultHistoryScreen",
         [](QQuickItem *page) -> PagedListModelBase * {
             auto *state = page->findChild<ResultHistoryState *>(QStringLiteral("resultHistoryState"));
             return state ? state->list() : nullptr;
         },
         nullptr},
    };
}

class PagedListsRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    }
    void TearDown() override
    {
        further->letGo();
        ProgramTest::TearDown();
    }

    // Serves the list; its further pages do what `further` says.
    void serve(const PagedListCase &list)
    {
        service.on(list.method, list.path, [list, further = further](const fake_api::RecordedRequest &request) {
            const int from = list.startOf(request);
            if (from > 0 && further->failsAfterWaiting()) return fake_api::Reply::status(500);
            return list.page(from, list.pageSize);
        });
    }

    int asked(const PagedListCase &list) const { return int(service.requestsTo(list.path).size()); }
    // Where each request of the list started, for a failure's message.
    std::string starts(const PagedListCase &list) const
    {
        QStringList out;
        for (const auto &request : service.requestsTo(list.path)) out << QString::number(list.startOf(request));
        return out.join(QLatin1Char(' ')).toStdString();
    }

    // Opens the list and waits for its first page.
    void open(const PagedListCase &list)
    {
        list.push();
        ASSERT_TRUE(arrive(list.route));
        model = list.model(currentPage());
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !model->loading() && model->count() > 0; })) << [&] {
            std::string paths;
            for (const auto &r : service.requests()) paths += r.path.toStdString() + " ";
            return paths + model->errorText().toStdString();
        }();
        flick = find(list.flickName);
        ASSERT_NE(flick, nullptr);
        // A first page shorter than the window is followed by the next ones
        // until it is full: those are answered before a test counts what it
        // asks itself.
        ASSERT_TRUE(filled()) << "the list never came to rest: asks " << starts(list);
    }
    // Settled, the list asks nothing more and has no page on its way.
    bool filled()
    {
        for (int round = 0; round < 100; ++round) {
            settle();
            if (!model->loadingMore()) return true;
            if (!waitUntil([&] { return !model->loadingMore(); })) return false;
        }
        return false;
    }

    // The program at the shell, the student signed in.
    void startAtShell()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // Serves the list and opens it in a window of 480 by 820.
    void serveAndOpen(const PagedListCase &list)
    {
        serve(list);
        view->resize(480, 820);
        ASSERT_NO_FATAL_FAILURE(open(list));
    }
    // Back from the list to the shell.
    void leave()
    {
        appRouter().maybePop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }

    qreal top() const { return flick->property("originY").toReal(); }
    qreal end() const
    {
        return std::max(top(), top() + flick->property("contentHeight").toReal() - flick->height());
    }
    qreal offset() const { return flick->property("contentY").toReal(); }
    // Scrolled to the end of the rows as they are laid out now (a footer
    // that grew moves it), whether `item` shows whole in the view.
    bool atTheEndShows(QQuickItem *item)
    {
        scrollTo(end());
        const qreal top = item->mapToItem(flick, QPointF(0, 0)).y();
        return top >= 0 && top + item->height() <= flick->height();
    }
    void scrollTo(qreal y)
    {
        flick->setProperty("contentY", y);
        test_env::awaitFrames(2);
    }

    // Lets the list settle: it asks for a page only when its rows are laid
    // out again, so what it would ask by itself it has asked once the
    // queued work has run and the window has drawn a few frames; a page it
    // asked for shows at once as loading.
    void settle() { test_env::awaitFrames(3); }

    std::shared_ptr<FurtherPages> further = std::make_shared<FurtherPages>();
    QPointer<PagedListModelBase> model;
    QPointer<QQuickItem> flick;
};

// A further page that fails: settling asks nothing, neither does the window
// growing tall nor the student scrolling on, notch by notch, to the end; the
// footer's "Try again" asks once and, the service mended, brings the page.
TEST_F(PagedListsRoad, AFailedFurtherPageIsAskedAgainOnlyByTryAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAtShell());
    for (const PagedListCase &list : pagedLists()) {
        SCOPED_TRACE(list.name);
        further->fail = true;
        ASSERT_NO_FATAL_FAILURE(serveAndOpen(list));
        scrollTo(end());
        ASSERT_TRUE(waitUntil([&] { return model->loadMoreFailed(); })) << asked(list);
        const int failedAt = asked(list);
        settle();
        EXPECT_FALSE(model->loadingMore()) << "the list settling after the failure asked again";
        EXPECT_EQ(asked(list), failedAt) << "the list settling after the failure asked again";

        view->resize(480, 1600);
        settle();
        view->resize(480, 820);
        settle();
        EXPECT_FALSE(model->loadingMore()) << "the window resized asked again";
        EXPECT_EQ(asked(list), failedAt) << "the window resized asked again";

        // A wheel's notches up and on towards the end again.
        for (qreal y = end() - 300; y <= end(); y += 30) scrollTo(y);
        scrollTo(end());
        settle();
        EXPECT_FALSE(model->loadingMore()) << "scrolling on asked again";
        EXPECT_EQ(asked(list), failedAt) << "scrolling on asked again: " << starts(list);
        EXPECT_TRUE(model->loadMoreFailed());

        further->fail = false;
        QQuickItem *footer = find(list.footerName);
        ASSERT_NE(footer, nullptr);
        QQuickItem *retry = footer->property("retryControl").value<QQuickItem *>();
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(waitUntil([&] { return retry->isVisible() && atTheEndShows(retry); }));
        ASSERT_TRUE(tapUntil(retry, [&] { return asked(list) > failedAt; }));
        ASSERT_TRUE(waitUntil([&] { return model->count() >= 2 * list.pageSize && !model->loadingMore(); })) << model->count();
        const auto requests = service.requestsTo(list.path);
        EXPECT_EQ(list.startOf(requests.at(failedAt)), list.startOf(requests.at(failedAt - 1)))
            << "the retry asked for another page than the failed one: " << starts(list);
        EXPECT_FALSE(model->loadMoreFailed());
        ASSERT_NO_FATAL_FAILURE(leave());
    }
}

// The footer's retry of a failed page, from the keyboard against a slow
// service: Tab reaches it and shows where, Enter asks once however often it
// is pressed while the page is on its way, the keyboard stays in the footer
// meanwhile and is back on the retry when the page fails again.
TEST_F(PagedListsRoad, TheFootersRetryByKeyboardAsksOnceAndKeepsTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(startAtShell());
    for (const PagedListCase &list : pagedLists()) {
        SCOPED_TRACE(list.name);
        further->fail = true;
        ASSERT_NO_FATAL_FAILURE(serveAndOpen(list));
        scrollTo(end());
        ASSERT_TRUE(waitUntil([&] { return model->loadMoreFailed(); })) << asked(list);
        QQuickItem *footer = find(list.footerName);
        ASSERT_NE(footer, nullptr);
        QQuickItem *retry = footer->property("retryControl").value<QQuickItem *>();
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(waitUntil([&] { return retry->isVisible(); }));
        // The service is slow now: the student tabs down the rows, the view
        // follows the focus and, scrolled on, asks the failed page again.
        further->hold = true;
        const int failedAsks = asked(list);
        for (int tabs = 0; tabs < 300 && !footer->hasActiveFocus(); ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_TRUE(footer->hasActiveFocus()) << "Tab never reached the footer";
        if (!model->loadingMore()) {
            EXPECT_TRUE(retry->hasActiveFocus());
            EXPECT_TRUE(retry->property("visualFocus").toBool());
            QTest::keyClick(view.get(), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return model->loadingMore() && asked(list) == failedAsks + 1; })) << asked(list);
        EXPECT_TRUE(footer->hasActiveFocus()) << "the keyboard left the footer while the page loads";
        EXPECT_TRUE(test_env::findVisibleItem(footer, QStringLiteral("zvMoreFocus"))) << "no focus shown while the page loads";
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTest::keyClick(view.get(), Qt::Key_Enter);
        settle();
        EXPECT_EQ(asked(list), failedAsks + 1) << "Enter pressed again while the page loads asked again";
        further->letGo();
        ASSERT_TRUE(waitUntil([&] { return model->loadMoreFailed(); }));
        // Asked together, a second page would have reached the service by
        // the time the first one's answer is back.
        EXPECT_EQ(asked(list), failedAsks + 1) << "Enter pressed again while the page loads asked again";
        ASSERT_TRUE(waitUntil([&] { return retry->hasActiveFocus(); })) << "the keyboard did not come back to the retry";
        EXPECT_TRUE(retry->property("visualFocus").toBool());

        // By mouse, the service mended: the page comes.
        further->fail = false;
        const int rows = model->count();
        ASSERT_TRUE(waitUntil([&] { return atTheEndShows(retry); }));
        ASSERT_TRUE(tapUntil(retry, [&] { return model->count() > rows; }));
        EXPECT_FALSE(model->loadMoreFailed());
        ASSERT_NO_FATAL_FAILURE(leave());
    }
}

// A pull to refresh while a further page is on its way, and a page left
// while one is: the late page is dropped, the list pages on from its new
// first page without repeats or a stuck footer.
TEST_F(PagedListsRoad, ALateFurtherPageAfterARefreshOrALeaveIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(startAtShell());
    for (const PagedListCase &list : pagedLists()) {
        SCOPED_TRACE(list.name);
        ASSERT_NO_FATAL_FAILURE(serveAndOpen(list));
        test_env::AnswersTaken taken;
        further->hold = true;
        const int before = asked(list);
        scrollTo(end());
        ASSERT_TRUE(waitUntil([&] { return asked(list) == before + 1 && model->loadingMore(); }));
        if (list.pullToRefresh) {
            list.pullToRefresh(currentPage());
            ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
        }
        further->letGo();
        ASSERT_TRUE(waitUntil([&] { return !model->loadingMore() && !model->loading(); }));
        ASSERT_TRUE(taken.waitFor(list.path, asked(list) - before)) << "the late page reached the program";
        settle();
        ASSERT_TRUE(waitUntil([&] { return !model->loadingMore(); }));
        EXPECT_FALSE(model->loadMoreFailed());
        EXPECT_EQ(model->count(), model->pagesShown() * list.pageSize) << "a page came twice or was lost";

        // Left while a further page is on its way, then opened again.
        further->hold = true;
        scrollTo(end());
        ASSERT_TRUE(waitUntil([&] { return model->loadingMore(); }))
            << "rows " << model->count() << " more " << model->hasMore() << " at " << offset() << " of " << end()
            << " asks " << starts(list);
        ASSERT_NO_FATAL_FAILURE(leave());
        further->letGo();
        ASSERT_TRUE(taken.waitFor(list.path, asked(list) - before)) << "the late page reached the program";
        ASSERT_NO_FATAL_FAILURE(open(list));
        EXPECT_EQ(model->count(), model->pagesShown() * list.pageSize);
        EXPECT_FALSE(model->loadMoreFailed());
        ASSERT_NO_FATAL_FAILURE(leave());
    }
}

} // namespace paged_lists_road_test
