/*
 * Drives a paged list model whose page requests are answered by hand, in whatever order a test
 * picks. A reload, refresh or further fetch ends in fetchPage(), which records a Request and
 * suspends on its AwaitableValue. The test then sets or fails that value, and the base model goes
 * on from the event loop, takes or drops the page and reports through pageSettled. Requests are
 * kept for the model's whole life, so an index into them names the same request throughout a test,
 * and loops that reuse the model count from the current size.
 */
#include "core/async/awaitable_value.h"
#include "core/models/paged_list_model.h"
#include "network/failures.h"
#include "support/coro_wait.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace paged_list_model_test {

struct Card {
    QString id;
    QString title;
};

// Pages answer when the test says so; each request is kept in order.
class CardsModel : public PagedListModel<Card> {
public:
    enum Roles { IdRole = Qt::UserRole + 1, TitleRole };
    // The page number and the served count are those at the moment of asking; the answer is the
    // handle through which a test settles the request later.
    struct Request {
        int page;
        int served;
        AwaitableValue<Page> answer;
    };
    QList<Request> requests;
    // Read when a refresh fails, so a test may set it at any point before that.
    bool keepOnFailedRefresh = false;

    QHash<int, QByteArray> roleNames() const override { return {{IdRole, "id"}, {TitleRole, "title"}}; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override
    {
        // This runs before the first suspension, so a test finds the request in the list as soon
        // as the call that caused it returns.
        requests.append({pageNumber, servedCount(), AwaitableValue<Page>()});
        // A copy sharing the same state, since further requests may move the list's elements while
        // this one is suspended.
        const AwaitableValue<Page> answer = requests.last().answer;
        co_return co_await answer;
    }
    bool keepRowsAfterFailedRefresh(std::exception_ptr) override { return keepOnFailedRefresh; }
    // The id alone decides whether a row is a repeat or the same row after a refresh; a changed
    // title does not make it another row.
    QString keyOf(const Card &card) const override { return card.id; }
    QVariant dataOf(const Card &card, int role) const override
    {
        return role == IdRole ? QVariant(card.id) : role == TitleRole ? QVariant(card.title) : QVariant();
    }
};

// Titles follow from the ids ("a" becomes "Card a"), so two pages with the same id carry equal
// rows unless a test changes one.
CardsModel::Page page(std::initializer_list<const char *> ids, bool hasMore)
{
    CardsModel::Page p;
    for (const char *id : ids) p.rows.append({QString::fromLatin1(id), QStringLiteral("Card ") + QLatin1String(id)});
    p.hasMore = hasMore;
    return p;
}

QStringList idsOf(const CardsModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), CardsModel::IdRole).toString();
    return ids;
}

class PagedListModelTest : public testing::Test {
protected:
    CardsModel model;

    // Settles one request and waits until the model has dealt with it, so the caller can check the
    // rows on the next line. A failed assertion here leaves just this helper, and the test itself
    // runs on.
    void answer(int request, CardsModel::Page p)
    {
        ASSERT_LT(request, model.requests.size());
        // The spy is in place before the value is set, so the signal cannot slip by unseen.
        QSignalSpy settled(&model, &PagedListModelBase::pageSettled);
        model.requests[request].answer.set(std::move(p));
        ASSERT_TRUE(settled.wait(2000));
    }
};

TEST_F(PagedListModelTest, PagesFollowOneAnotherWithoutRepeatingRows)
{
    EXPECT_FALSE(model.canFetchMore({})) << "nothing to fetch before the first page";
    model.reload();
    EXPECT_TRUE(model.loading());
    ASSERT_EQ(model.requests.size(), 1);
    EXPECT_EQ(model.requests[0].page, 1);
    answer(0, page({"a", "b", "c"}, true));
    EXPECT_FALSE(model.loading());
    EXPECT_TRUE(model.hasMore());
    EXPECT_EQ(model.roleNames().value(CardsModel::TitleRole), QByteArray("title"));

    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_TRUE(model.loadingMore());
    EXPECT_FALSE(model.canFetchMore({})) << "one page at a time";
    ASSERT_EQ(model.requests.size(), 2);
    EXPECT_EQ(model.requests[1].page, 2);
    // The list shifted on the service: "c" comes again, and twice in one page.
    answer(1, page({"c", "d", "d", "e"}, false));
    // Of the four rows on page 2, "c" is already shown and the second "d" repeats the first, so 3
    // + 2 = 5 rows remain.
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(model.count(), 5);
    EXPECT_FALSE(model.loadingMore());
    EXPECT_FALSE(model.hasMore());
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(PagedListModelTest, AFailedFurtherPageWaitsForARetry)
{
    model.reload();
    answer(0, page({"a"}, true));
    model.fetchMore({});
    QSignalSpy settled(&model, &PagedListModelBase::pageSettled);
    model.requests[1].answer.fail(std::make_exception_ptr(TextFailure(QStringLiteral("No internet connection"))));
    ASSERT_TRUE(settled.wait(2000));
    EXPECT_TRUE(model.loadMoreFailed());
    EXPECT_FALSE(model.loadingMore());
    EXPECT_FALSE(model.canFetchMore({})) << "a view scrolling on must not hammer a failing service";
    EXPECT_EQ(idsOf(model), QStringList{"a"});

    model.retryLoadMore();
    EXPECT_FALSE(model.loadMoreFailed());
    ASSERT_EQ(model.requests.size(), 3);
    // The failed page did not move the count on, so the retry asks for page 2 again and not for
    // page 3.
    EXPECT_EQ(model.requests[2].page, 2);
    answer(2, page({"b"}, false));
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b"}));
}

// A service that says there is more but sends nothing new (an empty page,
// or rows already shown) would be asked without end.
TEST_F(PagedListModelTest, AFurtherPageWithNothingNewEndsTheList)
{
    for (const CardsModel::Page &nothingNew : {page({}, true), page({"a", "b"}, true)}) {
        model.reload();
        // The reload's request is already in the list, so it sits at first - 1 and the further
        // page will take index first. In the second round the size is 3, so these are 2 and 3.
        const qsizetype first = model.requests.size();
        answer(int(first - 1), page({"a", "b"}, true));
        ASSERT_TRUE(model.canFetchMore({}));
        model.fetchMore({});
        answer(int(first), nothingNew);
        EXPECT_EQ(idsOf(model), (QStringList{"a", "b"}));
        // The service still says there is more; a page without a new key overrules that.
        EXPECT_FALSE(model.hasMore());
        EXPECT_FALSE(model.canFetchMore({}));
    }
}

TEST_F(PagedListModelTest, AFailedFirstPageShowsItsText)
{
    const struct {
        const char *name;
        // A TextFailure shows its own text, even an empty one, which leaves no message. Other
        // exceptions get a general text, so "bad json" never reaches the reader.
        std::exception_ptr failure;
        const char *shown;
    } cases[] = {
        {"a text", std::make_exception_ptr(TextFailure(QStringLiteral("Server is busy"))), "Server is busy"},
        {"the page was closed", std::make_exception_ptr(TextFailure(QString())), ""},
        {"anything else", std::make_exception_ptr(std::runtime_error("bad json")), "Something went wrong"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a fresh reload, so an error text left from the round before
        // cannot pass for this one's.
        model.reload();
        QSignalSpy settled(&model, &PagedListModelBase::pageSettled);
        model.requests.last().answer.fail(c.failure);
        ASSERT_TRUE(settled.wait(2000));
        EXPECT_FALSE(model.loading());
        EXPECT_EQ(model.errorText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(model.count(), 0);
    }
}

TEST_F(PagedListModelTest, AnAnswerFromBeforeAReloadIsDropped)
{
    model.reload();
    answer(0, page({"a", "b"}, true));
    model.fetchMore({});
    model.reload(); // a new filter, say: the page 2 under way belongs to the old list
    EXPECT_EQ(model.count(), 0);
    ASSERT_EQ(model.requests.size(), 3);
    // Request 1 is the old page 2 and request 2 the reload's first page. The old one is answered
    // first, while the model is still waiting for the new one.
    model.requests[1].answer.set(page({"old"}, true));
    answer(2, page({"x"}, false));
    // The old answer was queued before the new one that has settled.
    QCoreApplication::sendPostedEvents();
    // Lets leftover work run before the checks, so a late effect of the old page would show up
    // here.
    QCoreApplication::processEvents();
    EXPECT_EQ(idsOf(model), QStringList{"x"});
    EXPECT_FALSE(model.loadingMore());
    // The old page claimed there was more; the new one says there is not, and the new one counts.
    EXPECT_FALSE(model.hasMore());
}

// Going back to the list, or asking it again, must not throw the reader back
// to the top: rows that stay where they were are changed in place.
TEST_F(PagedListModelTest, ARefreshReplacesTheRowsInPlace)
{
    model.reload();
    answer(0, page({"a", "b"}, true));
    model.fetchMore({});
    answer(1, page({"b", "c", "d"}, true));
    EXPECT_EQ(model.requests[1].served, 2);
    model.fetchMore({});
    // Served rows are counted as they come, before repeats are dropped: 2 + 3 = 5, although just 4
    // rows are shown.
    EXPECT_EQ(model.requests[2].served, 5) << "a repeated row still moves the next start on";
    model.refresh();
    EXPECT_EQ(model.count(), 4) << "the rows stay while the first page is asked again";
    EXPECT_TRUE(model.loading());
    EXPECT_FALSE(model.loadingMore()) << "the further page under way belongs to the old list";

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    CardsModel::Page again = page({"a", "b", "x"}, true);
    // The id stays the same, so this must arrive as a change to row 0, not as a row removed and
    // added.
    again.rows[0].title = QStringLiteral("Renamed");
    answer(3, again);
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b", "x"}));
    EXPECT_EQ(model.data(model.index(0), CardsModel::TitleRole).toString(), "Renamed");
    EXPECT_EQ(reset.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    // The last row of the changed range: rows 0 and 1 keep their ids and are reported together,
    // although just row 0 has a new title.
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 1);
    ASSERT_EQ(removed.size(), 1);
    // Old a b c d against new a b x: the first two match, so rows 2 and 3 go and x comes in at 2.
    EXPECT_EQ(removed.first().at(1).toInt(), 2) << "from the first row that differs";
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 2);
    model.fetchMore({});
    // The served count starts over with the refreshed page, so it is 3 and no longer 5.
    EXPECT_EQ(model.requests.last().served, 3);
}

TEST_F(PagedListModelTest, AFailedRefreshKeepsTheRowsOnlyWhenAsked)
{
    // One model serves both rounds; the reload at the start of each clears what the last one left.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "emptied");
        model.keepOnFailedRefresh = keep;
        model.reload();
        answer(int(model.requests.size() - 1), page({"a", "b"}, true));
        model.refresh();
        QSignalSpy settled(&model, &PagedListModelBase::pageSettled);
        model.requests.last().answer.fail(std::make_exception_ptr(TextFailure(QStringLiteral("Busy"))));
        ASSERT_TRUE(settled.wait(2000));
        EXPECT_FALSE(model.loading());
        EXPECT_EQ(model.count(), keep ? 2 : 0);
        // Kept rows hide the failure: no error text, and paging stays possible. Without them the
        // list is empty, shows the text and counts no pages.
        EXPECT_EQ(model.errorText(), keep ? QString() : QStringLiteral("Busy"));
        EXPECT_EQ(model.hasMore(), keep);
        EXPECT_EQ(model.pagesShown(), keep ? 1 : 0);
    }
}

// The rows kept through a failed refresh are the pages shown before it: the
// list pages on after them, not from its first page again.
TEST_F(PagedListModelTest, AFailedRefreshThatKeepsTheRowsPagesOnAfterThem)
{
    model.keepOnFailedRefresh = true;
    model.reload();
    answer(0, page({"a", "b"}, true));
    model.fetchMore({});
    answer(1, page({"c"}, true));
    model.refresh();
    QSignalSpy settled(&model, &PagedListModelBase::pageSettled);
    // Requests 0 and 1 brought the two pages, so 2 is the refresh and the further page after it
    // will be 3.
    model.requests[2].answer.fail(std::make_exception_ptr(TextFailure(QStringLiteral("No internet connection"))));
    ASSERT_TRUE(settled.wait(2000));
    EXPECT_EQ(model.pagesShown(), 2);

    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.requests.last().page, 3);
    // The 2 + 1 rows served before the refresh still count, as does the page number: a failed
    // refresh puts neither back to the start.
    EXPECT_EQ(model.requests.last().served, 3);
    answer(3, page({"d"}, false));
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b", "c", "d"}));
    EXPECT_FALSE(model.loadingMore());
    EXPECT_FALSE(model.loading());
}

TEST_F(PagedListModelTest, RowsReplacedWholeArePagedOnFromTheirEnd)
{
    model.reload();
    answer(0, page({"a"}, true));
    // The rows come from outside the paging, so both the served count and the next page have to
    // follow from them: three rows in place of the one that was loaded.
    model.replaceRows({{"a", "A"}, {"b", "B"}, {"c", "C"}}, true);
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b", "c"}));
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_GT(model.requests.last().page, 1);
    EXPECT_EQ(model.requests.last().served, 3);
}

// A view says where the end of the rows lies below its window; the next page
// is asked for only near the end, never twice at once, nor over a failure.
TEST_F(PagedListModelTest, AViewNearTheEndAsksForTheNextPage)
{
    struct Case {
        const char *name;
        // The distance in pixels from the window's lower edge to the end of the rows; it is
        // negative when the rows do not fill the window.
        qreal remaining;
        bool loadingMore;
        bool failed;
        bool asks;
    };
    const Case cases[] = {
        {"rows shorter than the window", -250, false, false, true},
        {"the end in view", 0, false, false, true},
        {"just within the distance", PagedListModelBase::nearEndPixels - 1, false, false, true},
        {"at the distance", PagedListModelBase::nearEndPixels, false, false, false},
        {"far from the end", 5000, false, false, false},
        {"a page already on its way", 0, true, false, false},
        {"a further page that failed", 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case, since a page under way or a failure left by one case would decide
        // the next.
        CardsModel fresh;
        fresh.reload();
        QSignalSpy settled(&fresh, &PagedListModelBase::pageSettled);
        fresh.requests[0].answer.set(page({"a", "b"}, true));
        ASSERT_TRUE(settled.wait(2000));
        // A failure needs a further page to fail, so both cases start one; the failing case then
        // settles it, while the other leaves it pending.
        if (c.loadingMore || c.failed) fresh.fetchMore({});
        if (c.failed) {
            fresh.requests[1].answer.fail(std::make_exception_ptr(TextFailure(QStringLiteral("No internet connection"))));
            ASSERT_TRUE(settled.wait(2000));
            ASSERT_TRUE(fresh.loadMoreFailed());
        }
        // Taken after the setup, so that just the requests caused by the view's report are
        // counted.
        const qsizetype before = fresh.requests.size();
        fresh.viewEndAt(c.remaining, 0);
        EXPECT_EQ(fresh.requests.size() - before, c.asks ? 1 : 0);
        if (c.asks) EXPECT_EQ(fresh.requests.last().page, 2);
    }
}

// A further page that failed is asked for again only by the footer's retry:
// neither the view settling after the failure nor the student scrolling on
// (a wheel sends an event per notch) asks a failing service again.
TEST_F(PagedListModelTest, AFailedPageIsAskedAgainOnlyByItsRetry)
{
    // View reports a scroll position, Retry is the footer's button, and Fail and Serve settle the
    // newest request, so these two need one that is still open.
    enum Op { View, Fail, Retry, Serve };
    struct Step {
        Op op;
        qreal remaining = 0;
        qreal offset = 0;
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        // The pages asked for after the first one, in order; a page asked for twice stands here
        // twice.
        QList<int> pagesAsked;
    };
    // Remaining and offset add up to 2000 here, and plain scrolling keeps that sum: 400 and 1600,
    // say. A step that changes one of them alone, such as 540 at 1500, is the content growing or
    // shrinking under a view that stands still.
    const Step nearEnd{View, 500, 1500};
    const QList<Case> cases = {
        {"scrolling near the end asks once", {{View, 2000, 0}, nearEnd, {View, 400, 1600}}, {2}},
        {"the view settling after a failure", {nearEnd, {Fail}, nearEnd, {View, 460, 1500}}, {2}},
        {"the footer growing and shrinking again", {nearEnd, {Fail}, {View, 540, 1500}, nearEnd, {View, 540, 1500}}, {2}},
        {"the view pulled back within bounds", {nearEnd, {Fail}, {View, 300, 1500}, {View, 300, 1480}}, {2}},
        {"scrolling on near the end", {nearEnd, {Fail}, {View, 450, 1550}}, {2}},
        {"wheel notches towards the end", {nearEnd, {Fail}, {View, 450, 1550}, {View, 400, 1600}, {View, 0, 2000}}, {2}},
        {"scrolling up, then on again", {nearEnd, {Fail}, {View, 800, 1200}, {View, 550, 1450}}, {2}},
        {"scrolling on far from the end", {nearEnd, {Fail}, {View, 1900, 100}, {View, 1800, 200}}, {2}},
        {"the footer's retry", {nearEnd, {Fail}, {Retry}}, {2, 2}},
        {"failing again after the retry",
         {nearEnd, {Fail}, {Retry}, {Fail}, {View, 450, 1550}, {View, 420, 1580}, {Retry}},
         {2, 2, 2}},
        {"the retry's page in, the next one by scrolling", {nearEnd, {Fail}, {Retry}, {Serve}, {View, 450, 1550}},
         {2, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CardsModel fresh;
        fresh.reload();
        QSignalSpy settled(&fresh, &PagedListModelBase::pageSettled);
        fresh.requests[0].answer.set(page({"a", "b"}, true));
        ASSERT_TRUE(settled.wait(2000));
        for (const Step &step : c.steps) {
            switch (step.op) {
            case View: fresh.viewEndAt(step.remaining, step.offset); break;
            case Retry: fresh.retryLoadMore(); break;
            case Serve:
                // Two new ids and more to come, so the list does not end here and the next report
                // near the end can ask for page 3.
                fresh.requests.last().answer.set(page({"c", "d"}, true));
                ASSERT_TRUE(settled.wait(2000));
                break;
            case Fail:
                fresh.requests.last().answer.fail(std::make_exception_ptr(TextFailure(QStringLiteral("No internet connection"))));
                ASSERT_TRUE(settled.wait(2000));
                ASSERT_TRUE(fresh.loadMoreFailed());
                break;
            }
        }
        QList<int> asked;
        // Starts at 1 because request 0 is the first page, asked for by the reload.
        for (qsizetype i = 1; i < fresh.requests.size(); ++i) asked << fresh.requests[i].page;
        EXPECT_EQ(asked, c.pagesAsked);
    }
}

} // namespace paged_list_model_test

namespace paged_list_model_test {

// What a page brings besides its rows (a total, an own row) counts only
// when its rows are taken.
TEST_F(PagedListModelTest, APageDroppedBringsNothingElseEither)
{
    QStringList applied;
    const auto bringing = [&](std::initializer_list<const char *> ids, bool hasMore, const QString &what) {
        CardsModel::Page p = page(ids, hasMore);
        // The text is captured by copy because the page outlives this call; the list is captured
        // by reference so that the test sees what was applied.
        p.apply = [&applied, what] { applied << what; };
        return p;
    };
    model.reload();
    answer(0, bringing({"a"}, true, "first"));
    model.fetchMore({});
    model.reload();
    // The reload made request 1 outdated, so neither its row nor its callback may take effect.
    model.requests[1].answer.set(bringing({"old"}, true, "dropped"));
    // The dropped answer came first, so it has been handled by now.
    answer(2, bringing({"x"}, false, "again"));
    EXPECT_EQ(applied, (QStringList{"first", "again"}));
}

// Back on a list whose rows changed elsewhere: every page shown is asked
// again and the rows are replaced in one step; what the student asked for
// meanwhile, or a failure, leaves the rows as they are.
TEST_F(PagedListModelTest, TheShownPagesRefreshInOneStep)
{
    model.reload();
    answer(0, page({"a", "b"}, true));
    model.fetchMore({});
    answer(1, page({"c", "d"}, true));
    ASSERT_EQ(model.pagesShown(), 2);

    // The task runs up to its first request before it returns, so page 1 is already asked for on
    // the next line.
    QCoro::Task<> refreshing = model.refreshShownPages();
    ASSERT_EQ(model.requests.size(), 3);
    EXPECT_EQ(model.requests[2].page, 1);
    model.requests[2].answer.set(page({"a", "B"}, true));
    // The pages are asked for one after another: page 2 follows once the answer to page 1 has been
    // handled in the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.requests.size() == 4; }, 20000));
    EXPECT_EQ(model.requests[3].page, 2);
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b", "c", "d"})) << "nothing changes before the last page is in";
    model.requests[3].answer.set(page({"e"}, false));
    test_env::wait(std::move(refreshing));
    // Both new pages replace both old ones together: a b c d becomes a B e, and the last page
    // decides whether there is more.
    EXPECT_EQ(idsOf(model), (QStringList{"a", "B", "e"}));
    EXPECT_FALSE(model.hasMore());
    EXPECT_EQ(model.pagesShown(), 2);

    // A failed page keeps the rows.
    QCoro::Task<> failing = model.refreshShownPages();
    model.requests.last().answer.fail(std::make_exception_ptr(std::runtime_error("offline")));
    test_env::wait(std::move(failing));
    EXPECT_EQ(idsOf(model), (QStringList{"a", "B", "e"}));

    // A further page asked for meanwhile: it follows on from the rows shown,
    // and the refresh starts again with it, so that the pages before it do
    // not stay as they were before the return.
    model.reload();
    answer(int(model.requests.size() - 1), page({"p", "q"}, true));
    QCoro::Task<> outrun = model.refreshShownPages();
    // Remembered now, because the further page is added after it and the last request will be
    // another one.
    const qsizetype outrunAsk = model.requests.size() - 1;
    model.fetchMore({});
    answer(int(model.requests.size() - 1), page({"s"}, false));
    // The refresh began with one page shown, but there are two by now, so this answer is not used
    // and both pages are asked for again.
    model.requests[outrunAsk].answer.set(page({"p", "Q"}, true));
    test_env::wait(std::move(outrun));
    EXPECT_EQ(idsOf(model), (QStringList{"p", "q", "s"})) << "nothing changes before the pages are all in again";
    // Answers the pages of a refresh in order. It waits for a request that has the expected number
    // and is still open, since the newest one may be an earlier request already answered.
    const auto answerRefresh = [&](std::initializer_list<CardsModel::Page> pages) {
        int n = 1;
        for (const CardsModel::Page &p : pages) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return model.requests.last().page == n && !model.requests.last().answer.isSet(); }, 20000));
            model.requests.last().answer.set(p);
            ++n;
        }
    };
    answerRefresh({page({"p", "Q"}, true), page({"s"}, false)});
    // The restarted refresh has no task here to wait for, so the rows themselves are watched.
    ASSERT_TRUE(QTest::qWaitFor([&] { return idsOf(model) == QStringList{"p", "Q", "s"}; }, 20000));
    EXPECT_EQ(model.pagesShown(), 2);

    // A further page already on its way: the refresh follows it.
    model.reload();
    answer(int(model.requests.size() - 1), page({"m"}, true));
    model.fetchMore({});
    const qsizetype further = model.requests.size() - 1;
    // This task ends without a request of its own; the refresh it stands for runs after the
    // further page has come in.
    test_env::wait(model.refreshShownPages());
    EXPECT_EQ(model.requests.size(), further + 1) << "nothing is asked while the further page is on its way";
    answer(int(further), page({"n"}, true));
    EXPECT_EQ(idsOf(model), (QStringList{"m", "n"}));
    // Pages 1 and 2 are asked for again although the test did not call for another refresh: the
    // further page's arrival set off the one put back before.
    answerRefresh({page({"M"}, true), page({"n"}, true)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return idsOf(model) == QStringList{"M", "n"}; }, 20000));
    EXPECT_TRUE(model.hasMore());
    model.fetchMore({});
    // Two pages are shown after the refresh, so paging goes on with page 3.
    EXPECT_EQ(model.requests.last().page, 3);
    answer(int(model.requests.size() - 1), page({"o"}, false));

    // A reload meanwhile: its answer decides the rows.
    QCoro::Task<> overtaken = model.refreshShownPages();
    const qsizetype refreshAsk = model.requests.size() - 1;
    model.reload();
    answer(int(model.requests.size() - 1), page({"r"}, false));
    // Answered after the reload has settled, so taking it would wrongly replace "r".
    model.requests[refreshAsk].answer.set(page({"stale"}, false));
    test_env::wait(std::move(overtaken));
    EXPECT_EQ(idsOf(model), QStringList{"r"});
}

// Back on the list twice while the first refresh is still on its way: the
// second return follows more changes, and the first refresh's answers, asked
// before them, never land over the second's, whichever comes in first.
TEST_F(PagedListModelTest, ALaterRefreshOfTheShownPagesTakesThePlaceOfARunningOne)
{
    // Both orders of arrival are tried, since a rule of "the last answer wins" would pass one of
    // them and fail the other.
    for (const bool olderLast : {true, false}) {
        SCOPED_TRACE(olderLast ? "the older answer comes last" : "the older answer comes first");
        model.reload();
        // One page with nothing after it, so a refresh needs a single request and one answer
        // completes it.
        answer(int(model.requests.size() - 1), page({"a", "b"}, false));
        QCoro::Task<> first = model.refreshShownPages();
        const qsizetype firstAsk = model.requests.size() - 1;
        QCoro::Task<> second = model.refreshShownPages();
        ASSERT_EQ(model.requests.size() - 1, firstAsk + 1) << "the second return asks again";
        if (olderLast) {
            model.requests[firstAsk + 1].answer.set(page({"a", "fresh"}, false));
            test_env::wait(std::move(second));
            // The newer rows are already in place, and the older answer must leave them alone.
            model.requests[firstAsk].answer.set(page({"a", "stale"}, false));
            test_env::wait(std::move(first));
        } else {
            model.requests[firstAsk].answer.set(page({"a", "stale"}, false));
            test_env::wait(std::move(first));
            // The older answer came in first but was already overtaken, so the rows stay as loaded
            // until the newer one arrives.
            EXPECT_EQ(idsOf(model), (QStringList{"a", "b"}));
            model.requests[firstAsk + 1].answer.set(page({"a", "fresh"}, false));
            test_env::wait(std::move(second));
        }
        EXPECT_EQ(idsOf(model), (QStringList{"a", "fresh"}));
    }
}

} // namespace paged_list_model_test
