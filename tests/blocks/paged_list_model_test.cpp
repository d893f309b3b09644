#include "core/async/awaitable_value.h"
#include "core/models/paged_list_model.h"
#include "network/failures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace paged_list_model_test {

struct Card {
    QString id;
    QString title;
};

// Pages answer when the test says so; each request is kept in order.
class CardsModel : public PagedListModel<Card> {
public:
    enum Roles { IdRole = Qt::UserRole + 1, TitleRole };
    struct Request {
        int page;
        AwaitableValue<Page> answer;
    };
    QList<Request> requests;

    QHash<int, QByteArray> roleNames() const override { return {{IdRole, "id"}, {TitleRole, "title"}}; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override
    {
        requests.append({pageNumber, AwaitableValue<Page>()});
        const AwaitableValue<Page> answer = requests.last().answer;
        co_return co_await answer;
    }
    QString keyOf(const Card &card) const override { return card.id; }
    QVariant dataOf(const Card &card, int role) const override
    {
        return role == IdRole ? QVariant(card.id) : role == TitleRole ? QVariant(card.title) : QVariant();
    }
};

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

    void answer(int request, CardsModel::Page p)
    {
        ASSERT_LT(request, model.requests.size());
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
    EXPECT_EQ(model.requests[2].page, 2);
    answer(2, page({"b"}, false));
    EXPECT_EQ(idsOf(model), (QStringList{"a", "b"}));
}

TEST_F(PagedListModelTest, AFailedFirstPageShowsItsText)
{
    const struct {
        const char *name;
        std::exception_ptr failure;
        const char *shown;
    } cases[] = {
        {"a text", std::make_exception_ptr(TextFailure(QStringLiteral("Server is busy"))), "Server is busy"},
        {"the page was closed", std::make_exception_ptr(TextFailure(QString())), ""},
        {"anything else", std::make_exception_ptr(std::runtime_error("bad json")), "Something went wrong"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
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
    model.requests[1].answer.set(page({"old"}, true));
    answer(2, page({"x"}, false));
    QTest::qWait(20);
    EXPECT_EQ(idsOf(model), QStringList{"x"});
    EXPECT_FALSE(model.loadingMore());
    EXPECT_FALSE(model.hasMore());
}

} // namespace paged_list_model_test
