// The search view model against the loopback service: the start data all or
// nothing, the chips made of the collections, recent queries, and searches
// of which only the latest answer counts.
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "view_model/global_search_view_model.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace global_search_view_model_test {

using Reply = fake_api::Reply;

// Builds a successful body by default. Tests of a refusal write the body out themselves with
// another state.
QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"msg", ""}, {"data", data}}; }

QJsonObject aHit(const QString &id, const QString &type, const QString &title)
{
    return {{"id", id}, {"type", type}, {"title", title}, {"deepLink", "/x/" + id}};
}

// Starts with all five lists present and empty, so a test names only the hits it needs. The same
// list may be named more than once.
QJsonObject hits(std::initializer_list<std::pair<const char *, QJsonObject>> items)
{
    QJsonObject data{{"courses", QJsonArray{}}, {"classes", QJsonArray{}}, {"ebooks", QJsonArray{}},
                     {"books", QJsonArray{}}, {"tests", QJsonArray{}}};
    for (const auto &[list, item] : items) {
        // toArray() returns a copy, so the grown array has to be inserted again to take effect.
        QJsonArray a = data.value(list).toArray();
        a.append(item);
        data.insert(list, a);
    }
    return data;
}

// The label is the slug in capitals, "tests" giving "TESTS", so that a label can be told from an
// id.
QJsonArray tags(std::initializer_list<const char *> slugs)
{
    QJsonArray out;
    for (const char *slug : slugs) out.append(QJsonObject{{"slug", slug}, {"label", QString(slug).toUpper()}});
    return out;
}

QStringList idsOf(const QList<SearchFacet> &facets)
{
    QStringList out;
    for (const SearchFacet &facet : facets) out << facet.id;
    return out;
}

QStringList titlesOf(const QList<SearchResultItem> &items)
{
    QStringList out;
    for (const SearchResultItem &item : items) out << item.title;
    return out;
}

class GlobalSearchViewModelTest : public network_test::NetworkTest {
protected:
    // GoogleTest builds a new fixture for each test, so this model starts with no results and no
    // recent queries.
    GlobalSearchViewModel model;
    // One hit of each kind. The class is there so that a test can show it being dropped.
    const QJsonObject trendingData = hits({{"courses", aHit("c1", "course", "Maths course")},
                                           {"classes", aHit("k1", "class", "Live class")},
                                           {"tests", aHit("t1", "test", "Mock")},
                                           {"ebooks", aHit("e1", "ebook", "Notes")}});

    // Only registers the answers. A test that wants one step to fail calls this first and then
    // replaces that route.
    void serveStart(const QJsonArray &collections)
    {
        service.on("GET", "/api/search/collections", Reply::json(envelope(collections)));
        service.on("GET", "/api/search/trending", Reply::json(envelope(trendingData)));
        service.on("GET", "/api/search/recent",
                   Reply::json(envelope(QJsonArray{QJsonObject{{"query", "ssc"}, {"ts", "t"}},
                                                   QJsonObject{{"query", "cgl"}, {"ts", "t"}}})));
    }
    void load(const QJsonArray &collections)
    {
        serveStart(collections);
        // The wait runs the load to its end, so the state checked next is the final one.
        test_env::wait(model.init());
        ASSERT_EQ(model.state(), GlobalSearchViewModelState::success);
    }
};

TEST_F(GlobalSearchViewModelTest, StartDataLoadsInOrderAndKeepsServerOrder)
{
    load(tags({"courses", "tests"}));
    EXPECT_EQ(model.tags().size(), 2);
    EXPECT_EQ(model.recentSearches(), QStringList({"ssc", "cgl"}));
    // Trending classes are never shown, under any facet.
    EXPECT_EQ(titlesOf(model.flatTrendingResults()), QStringList({"Maths course", "Notes", "Mock"}));
    EXPECT_TRUE(model.getTrendingByFacet("classes").isEmpty());
    EXPECT_EQ(titlesOf(model.getTrendingByFacet("tests")), QStringList({"Mock"}));
    QStringList order;
    for (const fake_api::RecordedRequest &request : service.requests()) order << request.path;
    // The requests are recorded as they arrive, so this fixes the order of the three steps as well
    // as their number.
    EXPECT_EQ(order, QStringList({"/api/search/collections", "/api/search/trending", "/api/search/recent"}));
}

TEST_F(GlobalSearchViewModelTest, AnyFailingStartStepStoresNothing)
{
    // The first and the last step. When recent fails, the collections and trending data have
    // already arrived, so the model must hold them back until all three steps have succeeded.
    for (const char *failing : {"/api/search/collections", "/api/search/recent"}) {
        GlobalSearchViewModel fresh;
        serveStart(tags({"courses"}));
        service.on("GET", failing, Reply::status(500, QJsonObject{{"message", "down"}}));
        QList<GlobalSearchViewModelState> seen;
        QObject::connect(&fresh, &GlobalSearchViewModel::changed, &fresh, [&] { seen << fresh.state(); });
        test_env::wait(fresh.init());
        // The whole list is compared, so one more change signal, or a passing success state, would
        // fail the test too.
        EXPECT_EQ(seen, QList({GlobalSearchViewModelState::loading, GlobalSearchViewModelState::error})) << failing;
        EXPECT_FALSE(fresh.trending()) << failing;
        EXPECT_TRUE(fresh.tags().isEmpty()) << failing;
        EXPECT_TRUE(fresh.recentSearches().isEmpty()) << failing;
    }
    // A refused envelope fails as well.
    GlobalSearchViewModel refused;
    // The HTTP request itself succeeds here; it is the state of 401 in the body that makes the
    // load fail.
    service.on("GET", "/api/search/collections", Reply::json(QJsonObject{{"state", 401}, {"msg", "no"}, {"data", QJsonArray{}}}));
    test_env::wait(refused.init());
    EXPECT_EQ(refused.state(), GlobalSearchViewModelState::error);
}

TEST_F(GlobalSearchViewModelTest, ChipsPutClassesAfterCourses)
{
    // With courses present, classes is put right after it; without courses it goes to the end.
    // Collections that already name classes keep the server's place for it, and with no
    // collections at all there are no chips.
    const struct {
        QJsonArray collections;
        QStringList chips;
    } cases[] = {
        {tags({"courses", "tests", "ebooks"}), {"courses", "classes", "tests", "ebooks"}},
        {tags({"tests", "ebooks"}), {"tests", "ebooks", "classes"}},
        {tags({"classes", "courses"}), {"classes", "courses"}},
        {QJsonArray{}, {}},
    };
    for (const auto &c : cases) {
        GlobalSearchViewModel fresh;
        serveStart(c.collections);
        test_env::wait(fresh.init());
        EXPECT_EQ(idsOf(fresh.facets()), c.chips);
    }
}

TEST_F(GlobalSearchViewModelTest, UnknownCollectionsGetTheirLabelAndNeutralColours)
{
    load(QJsonArray{QJsonObject{{"slug", "pyq"}, {"label", "Previous papers"}}});
    // There are two chips here, as classes is added at the end when courses is missing, so the
    // served collection comes first.
    const SearchFacet own = model.facets().first();
    EXPECT_EQ(own.toString(), "SearchFacet(id: pyq, label: Previous papers)");
    EXPECT_EQ(own.lightColor, QColor("#999999"));
    EXPECT_EQ(own.darkColor, QColor("#CCCCCC"));
    // Books are not among the served collections, so this label comes from the model's own table
    // of kinds. The type for all kinds has no facet, and callers must check the result before
    // using it.
    EXPECT_EQ(model.facetForType(SearchType::book)->label, "Books");
    EXPECT_FALSE(model.facetForType(SearchType::all));
}

TEST_F(GlobalSearchViewModelTest, RecentQueriesAreTenNewestFirst)
{
    for (int i = 1; i <= 10; ++i) model.addRecent(QString("q%1").arg(i));
    // The list is full with q1 to q10, so q11 pushes out the oldest, q1.
    model.addRecent("q11");
    EXPECT_EQ(model.recentSearches().size(), 10);
    EXPECT_EQ(model.recentSearches().first(), "q11");
    EXPECT_FALSE(model.recentSearches().contains("q1"));
    // A query already listed moves to the front instead of being added twice, so the list stays at
    // ten and nothing drops out.
    model.addRecent("q5");
    EXPECT_EQ(model.recentSearches().size(), 10);
    EXPECT_EQ(model.recentSearches().first(), "q5");
    EXPECT_EQ(model.recentSearches().count("q5"), 1);
    model.addRecent("");
    EXPECT_EQ(model.recentSearches().first(), "q5");
    model.clearRecent();
    EXPECT_TRUE(model.recentSearches().isEmpty());
    // Recent queries are changed in memory only: neither adding nor clearing sends a request.
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(GlobalSearchViewModelTest, SearchSendsTheTrimmedQueryAndAddsItToRecents)
{
    // The test is named before the course, yet the flat list below puts the course first: the
    // order follows the kinds, not the answer.
    service.on("POST", "/api/search", Reply::json(envelope(hits({{"tests", aHit("t1", "test", "Mock")},
                                                                 {"courses", aHit("c1", "course", "Course")}}))));
    test_env::wait(model.searchQuery("  maths "));
    ASSERT_EQ(service.requestsTo("/api/search").size(), 1);
    EXPECT_EQ(service.requestsTo("/api/search").first().json(), QJsonObject({{"query", "maths"}, {"userId", "u-1"}}));
    EXPECT_EQ(titlesOf(model.flatSearchResults()), QStringList({"Course", "Mock"}));
    EXPECT_EQ(model.recentSearches(), QStringList({"maths"}));
    EXPECT_FALSE(model.isSearching());

    // A failure keeps what was shown.
    service.on("POST", "/api/search", Reply::status(500));
    // Both the results and the recent queries still belong to "maths", so a query joins the
    // recents only after its search has succeeded.
    test_env::wait(model.searchQuery("reasoning"));
    EXPECT_EQ(titlesOf(model.flatSearchResults()), QStringList({"Course", "Mock"}));
    EXPECT_EQ(model.recentSearches(), QStringList({"maths"}));

    // Spaces clear the results and send nothing.
    test_env::wait(model.searchQuery("   "));
    EXPECT_FALSE(model.searchResults());
    // The two requests are "maths" and the failed "reasoning"; the blank query added none.
    EXPECT_EQ(service.requestsTo("/api/search").size(), 2);
}

TEST_F(GlobalSearchViewModelTest, OnlyTheLatestSearchCounts)
{
    fake_api::HeldReplies first;
    // The first call is held back until open(), while the next one gets the second answer straight
    // away. That lets the older answer arrive last.
    service.on("POST", "/api/search", first(Reply::json(envelope(hits({{"courses", aHit("old", "course", "Old")}}))),
                                            Reply::json(envelope(hits({{"courses", aHit("new", "course", "New")}})))));
    auto slow = model.searchQuery("first query");
    // The first request must have reached the service before the second search starts, or the two
    // could swap answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.calls() == 1; }));
    test_env::wait(model.searchQuery("second query"));
    EXPECT_EQ(titlesOf(model.flatSearchResults()), QStringList({"New"}));
    // The first request is still unanswered at this point, so the flag follows the latest search
    // and not the number of open requests.
    EXPECT_FALSE(model.isSearching());
    first.open();
    // Waiting for the slow search makes sure its late answer has been handled before the checks;
    // without this they could pass simply because it had not arrived.
    test_env::wait(std::move(slow));
    EXPECT_EQ(titlesOf(model.flatSearchResults()), QStringList({"New"}));
    EXPECT_EQ(model.recentSearches(), QStringList({"second query"}));
    EXPECT_FALSE(model.isSearching());
}

TEST_F(GlobalSearchViewModelTest, ABlankQueryOutrunsALateAnswer)
{
    fake_api::HeldReplies first;
    service.on("POST", "/api/search", first(Reply::json(envelope(hits({{"courses", aHit("old", "course", "Old")}}))),
                                            Reply::json(envelope(hits({})))));
    auto slow = model.searchQuery("maths");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.calls() == 1; }));
    // Sends no request, but still counts as the newest search. The held answer to "maths" is
    // therefore dropped and fills neither the results nor the recents.
    test_env::wait(model.searchQuery(""));
    first.open();
    test_env::wait(std::move(slow));
    EXPECT_FALSE(model.searchResults());
    EXPECT_TRUE(model.recentSearches().isEmpty());
}

TEST_F(GlobalSearchViewModelTest, ClickTrackingNeverFailsItsCaller)
{
    service.on("POST", "/api/search/click", Reply::status(500, QJsonObject{{"message", "down"}}));
    // Called on the repository directly, to show that the error is swallowed there and does not
    // depend on the model.
    EXPECT_NO_THROW(test_env::wait(GlobalSearchRepository().trackClick("q", "c1", SearchType::courses, "u-1")));
    const SearchResultItem hit = SearchResultItem::fromJson(aHit("t1", "test", "Mock"));
    // Nothing is returned to wait for, so the test polls until the request arrives. The count of 2
    // includes the direct call above.
    model.trackResultClick(" maths ", hit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/search/click").size() == 2; }));
    // The query is trimmed as for a search, and the type and id are taken from the hit.
    EXPECT_EQ(service.requestsTo("/api/search/click").last().json(),
              QJsonObject({{"query", "maths"}, {"type", "test"}, {"resultId", "t1"}, {"userId", "u-1"}}));
}

} // namespace global_search_view_model_test
