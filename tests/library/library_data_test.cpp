// The learn library's records, query, endpoints and shared view model
// against the loopback service: what a page of the catalogue needs, the
// listing's parameters in the service's order, stale answers of searches,
// tags and counts, and the loads shared between screens.
#include "analytics/app_events.h"
#include "model/learn/library_text.h"
#include "network/network_fixture.h"
#include "repository/books_repository.h"
#include "screens/pdf_view_screen/pdf_view_logic.h"
#include "support/held_replies.h"
#include "utils/download_manager/pdf_download_records.h"
#include "utils/json/json_reader.h"
#include "utils/time/clock.h"
#include "view_model/books_view_model.h"
#include "screens/ebooks/library_actions.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace library_data_test {

using Reply = fake_api::Reply;
using network_test::failureOf;
using network_test::textOf;
using Params = QList<std::pair<QString, QString>>;

// Keys in extra replace the defaults of the same name, so a test can override the type or the
// title as well as add fields.
QJsonObject anItem(const QString &id, QJsonObject extra = {})
{
    QJsonObject o{{"id", id}, {"type", "ebook"}, {"title", "Book " + id}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

// A negative total stands for the number of items, so aPage({}) reports 0 and two items report 2.
// For that reason a negative total can't be sent through this helper; the test that needs one
// writes its own pagination.
QJsonObject aPage(const QJsonArray &items, int page = 1, int totalPages = 1, int total = -1)
{
    return QJsonObject{{"state", 200},
                       {"msg", "ok"},
                       {"data", items},
                       {"counts", QJsonObject{{"freeEbook", 3}, {"paidEbook", 4}}},
                       {"pagination", QJsonObject{{"page", page}, {"limit", 20}, {"total", total < 0 ? int(items.size()) : total},
                                                  {"totalPages", totalPages}}}};
}

// A list of pairs, not a map, so comparing two of them checks the order of the parameters along
// with their values. Values are fully decoded, which lets tests state the plain text the service
// should receive.
Params decoded(const QUrlQuery &query)
{
    Params out;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) out.append({key, value});
    return out;
}

// Leaving free unset asks for both tabs and sends no isFree parameter, which is different from
// false.
LibraryQuery ebooks(std::optional<bool> free = std::nullopt, QString search = {})
{
    LibraryQuery q;
    q.type = "ebook";
    q.free = free;
    q.search = std::move(search);
    return q;
}

TEST(LibraryRecords, AnItemAndItsIdentity)
{
    // The id is taken from "id" unless that is null or absent, then from "_id", and a number is
    // turned into text. A field of the wrong type fails the whole item: one number among the cover
    // addresses or a "yes" for isFree is enough.
    const struct {
        QJsonObject json;
        std::optional<QString> id; // none: the reading fails
    } cases[] = {
        {{{"_id", "42"}}, "42"},
        {{{"_id", 42}}, "42"},
        {{{"id", QJsonValue()}, {"_id", "a1"}}, "a1"},
        {{{"id", "x"}, {"_id", "y"}}, "x"},
        {{{"title", "no id"}}, std::nullopt},
        {{{"id", "x"}, {"coverImageUrls", QJsonArray{"a", 3}}}, std::nullopt},
        {{{"id", "x"}, {"languages", "Hindi"}}, std::nullopt},
        {{{"id", "x"}, {"isFree", "yes"}}, std::nullopt},
    };
    for (const auto &c : cases) {
        if (c.id) EXPECT_EQ(LibraryItem::fromJson(c.json).id, *c.id);
        else EXPECT_THROW(LibraryItem::fromJson(c.json), json::JsonTypeError) << QJsonDocument(c.json).toJson().constData();
    }
    // An empty single address counts as none, so the cover comes from the first entry of the list.
    const LibraryItem covered = LibraryItem::fromJson({{"id", "c"}, {"coverImageUrl", ""}, {"coverImageUrls", QJsonArray{"u1", "u2"}}});
    EXPECT_EQ(covered.cover(), "u1");
    EXPECT_EQ(LibraryItem::fromJson({{"id", "c"}}).cover(), "");
    // Either sign is enough to make an item printed: the type "book" outweighs isPrinted being
    // false, and isPrinted outweighs the type "ebook".
    EXPECT_TRUE(LibraryItem::fromJson({{"id", "b"}, {"type", "book"}, {"isPrinted", false}}).printed());
    EXPECT_TRUE(LibraryItem::fromJson({{"id", "b"}, {"type", "ebook"}, {"isPrinted", true}}).printed());
    EXPECT_FALSE(LibraryItem::fromJson({{"id", "b"}, {"type", "ebook"}}).printed());
    // Addresses of blanks read as none, so neither "View Ebook" nor "View sample" shows.
    const LibraryItem blank = LibraryItem::fromJson({{"id", "b"}, {"pdfUrl", "  "}, {"samplePdfUrl", " \n"}});
    EXPECT_EQ(blank.pdfUrl, "");
    EXPECT_EQ(blank.samplePdfUrl, QString());
    EXPECT_EQ(LibraryItem::fromJson({{"id", "b"}, {"pdfUrl", " https://cdn.test/a.pdf "}}).pdfUrl, "https://cdn.test/a.pdf");
}

TEST(LibraryRecords, ListAnswersAreStrict)
{
    EXPECT_EQ(LearnLibraryResponse::fromJson(aPage({anItem("a")}, 1, 3, 41)).pagination.totalPages, 3);
    // Starts from a page that reads well and takes one key away, so the missing key is the sole
    // reason for the failure.
    const auto without = [](const char *key) {
        QJsonObject page = aPage({anItem("a")});
        page.remove(QLatin1String(key));
        return page;
    };
    for (const char *key : {"state", "msg", "data", "counts", "pagination"})
        EXPECT_THROW(LearnLibraryResponse::fromJson(without(key)), json::JsonTypeError) << key;
    // Here the key is present but null, which must fail just like a missing one.
    QJsonObject nullMessage = aPage({});
    nullMessage.insert("msg", QJsonValue());
    EXPECT_THROW(LearnLibraryResponse::fromJson(nullMessage), json::JsonTypeError);
    QJsonObject noTotalPages = aPage({});
    noTotalPages.insert("pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", 0}});
    EXPECT_THROW(LearnLibraryResponse::fromJson(noTotalPages), json::JsonTypeError);
    // One unreadable item fails its page; so does a count from nowhere.
    EXPECT_THROW(LearnLibraryResponse::fromJson(aPage({anItem("a"), QJsonObject{{"title", "x"}}})), json::JsonTypeError);
    // Written out by hand because aPage would turn -5 into the number of items. A total of 0 is
    // valid, as the check after it shows.
    QJsonObject negative = aPage({});
    negative.insert("pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", -5}, {"totalPages", 1}});
    EXPECT_THROW(LearnLibraryResponse::fromJson(negative), json::JsonTypeError);
    EXPECT_EQ(LearnLibraryResponse::fromJson(aPage({}, 1, 1, 0)).pagination.total, 0);

    // Groups are read more leniently than the listing: null data gives an empty list, and a
    // fractional count is cut, not rounded, so 2.7 becomes 2.
    EXPECT_TRUE(LibraryGroupResponse::fromJson({{"state", 200}, {"data", QJsonValue()}}).data.isEmpty());
    EXPECT_EQ(LibraryGroupResponse::fromJson({{"state", 200}, {"data", QJsonArray{QJsonObject{{"id", "g"}, {"bookCount", 2.7}}}}})
                  .data.first().bookCount, 2);
    // An answer without a url can still be read: the data is there and its url is empty. Whoever
    // opens the e-book has to check for that.
    const auto access = LibraryAccessResponse::fromJson({{"state", 200}, {"data", QJsonObject{{"fileName", "x.pdf"}}}});
    ASSERT_TRUE(access.data);
    EXPECT_TRUE(access.data->url.isEmpty());
    // The tags do need their message: the key is missing here and the reading fails, while the
    // empty message in the next case is accepted.
    EXPECT_THROW(EbookTagResponse::fromJson({{"state", 200}, {"data", QJsonArray{}}}), json::JsonTypeError);
    EXPECT_EQ(EbookTagResponse::fromJson({{"state", 200}, {"msg", ""}, {"data", QJsonArray{QJsonObject{{"id", "t"}, {"name", "T"}}}}})
                  .data.first().name, "T");
}

TEST(LibraryQueryTest, ParametersInTheServicesOrder)
{
    // Empty fields leave no parameter behind, so the search, subjects, teachers and languages are
    // absent from the expected list.
    LibraryQuery q = ebooks(false);
    q.categories = {"b", "a"};
    // The first argument is the limit and the second the page, although the page comes first in
    // the query. The categories were set as b, a and go out sorted as "a,b", so the order of
    // choosing doesn't change the request.
    EXPECT_EQ(q.toQueryParams(20, 2), (Params{{"type", "ebook"}, {"isFree", "false"}, {"category", "a,b"}, {"page", "2"}, {"limit", "20"}}));
    LibraryQuery all;
    all.type = "book";
    // The blanks around the text must reach the service unchanged: the query doesn't trim, so a
    // caller that wants trimmed text does it beforehand.
    all.search = " C++ ";
    all.free = true;
    all.categories = {"c"};
    all.subjects = {"s2", "S1"};
    all.teachers = {"t"};
    all.languages = {"Hindi", "English"};
    EXPECT_EQ(all.toQueryParams(1, 1), (Params{{"type", "book"}, {"search", " C++ "}, {"isFree", "true"}, {"category", "c"},
                                               {"subject", "S1,s2"}, {"teacher", "t"}, {"language", "English,Hindi"},
                                               {"page", "1"}, {"limit", "1"}}));
}

TEST(LibraryQueryTest, EqualityByWhatIsListed)
{
    LibraryQuery a = ebooks(true), b = ebooks(true);
    a.subjects = {"x", "y"};
    b.subjects = {"y", "x"};
    EXPECT_EQ(a, b);
    // Equal queries must hash alike, or a hash table keyed by them would miss an entry stored with
    // its subjects in another order.
    EXPECT_EQ(qHash(a), qHash(b));
    // A search for a blank is not the same query as no search, and an unset tab is not the same as
    // the paid one.
    EXPECT_FALSE(ebooks(true, " ") == ebooks(true, ""));
    EXPECT_FALSE(ebooks(std::nullopt) == ebooks(false));
    // The search text imitates the written form of another field. A comparison of all fields
    // joined into one string could take the two for equal, so each field has to be kept apart from
    // its neighbours.
    LibraryQuery sneaky = ebooks(true);
    sneaky.search = "x;category=1:a";
    LibraryQuery plain = ebooks(true);
    plain.search = "x";
    plain.categories = {"a"};
    EXPECT_FALSE(sneaky == plain);
}

TEST(LibraryTexts, LabelsLanguagesAndEbookKeys)
{
    // One pair of brackets around the whole text is removed. It stays when nothing would be left,
    // as in "()", and when there are more brackets inside: cutting the ends of "(a) (b)" would
    // leave "a) (b".
    const std::pair<const char *, const char *> labels[] = {
        {"  (Maths)  ", "Maths"}, {"()", "()"}, {"(x)", "x"}, {"(a) (b)", "(a) (b)"}, {"((a))", "((a))"}, {" SSC ", "SSC"}};
    for (const auto &[given, shown] : labels) EXPECT_EQ(libraryLabel(given), shown) << given;
    const auto languages = [](QList<QString> list, QString single = {}) {
        LibraryItem item;
        item.languages = std::move(list);
        item.language = std::move(single);
        return libraryLanguages(item);
    };
    // The last name is joined with "&" and the earlier ones with commas. Blank entries are dropped
    // before joining, so three entries with one blank read like two, and the single language is
    // used when the list is empty.
    EXPECT_EQ(languages({"Hindi", "English", "Bengali"}), "Hindi, English & Bengali");
    EXPECT_EQ(languages({"Hindi", " ", "English"}), "Hindi & English");
    EXPECT_EQ(languages({}, "Tamil"), "Tamil");
    EXPECT_EQ(languages({}), "");

    // The e-book's id has to survive the trip into the download key and back: "5f2" becomes
    // "ebook-5f2", then "id:ebook-5f2", and is read out again as "5f2".
    const QString pdfId = library_actions::ebookPdfId("5f2");
    EXPECT_EQ(pdfId, "ebook-5f2");
    const QString key = PdfDownloadKey::of(pdfId, QString());
    EXPECT_EQ(key, "id:ebook-5f2");
    EXPECT_EQ(pdf_view::ebookIdOf(key), "5f2");
    // The prefix with nothing behind it names no e-book, so the result is none and not an empty
    // id.
    EXPECT_EQ(pdf_view::ebookIdOfPdfId(QString("ebook-")), std::nullopt);
    EXPECT_EQ(pdf_view::ebookIdOfPdfId(QString()), std::nullopt);
}

// The repository and the view model are singletons shared by the tests, so the view model is
// emptied before and after each one, and the clock and marker lent to the app are taken back at
// the end.
class LibraryTest : public network_test::NetworkTest {
protected:
    BooksRepository &repository = BooksRepository::getInstance();
    BooksViewModel &vm = BooksViewModel::getInstance();
    ManualClock manualClock;
    int activityMarks = 0;
    // The marker that was installed before the test, kept so that TearDown can put it back.
    std::function<void()> previousMarker;

    void SetUp() override
    {
        NetworkTest::SetUp();
        vm.clearData();
        vm.setClock(&manualClock);
        // The callback holds a pointer to this fixture, so it must not stay installed after the
        // fixture is gone.
        previousMarker = AppEvents::setActivityMarker([this] { ++activityMarks; });
    }
    void TearDown() override
    {
        AppEvents::setActivityMarker(previousMarker);
        // The clock is a member of the fixture and the view model lives on, so the pointer has to
        // be withdrawn before the fixture is destroyed.
        vm.setClock(nullptr);
        vm.clearData();
        NetworkTest::TearDown();
    }
    // The 20 seconds are a ceiling and not a pause: the wait ends as soon as the condition holds,
    // and the event loop runs meanwhile so that replies can arrive.
    static bool until(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 20000); }
    // Needs at least one recorded request to the path, so call it after the answer has been waited
    // for.
    Params lastQuery(const QString &path) const { return decoded(service.requestsTo(path).last().query); }
};

TEST_F(LibraryTest, TheEndpointsTheirPathsAndQueries)
{
    service.on("GET", "/api/learn-library", Reply::json(aPage({anItem("a")})));
    EXPECT_EQ(test_env::wait(repository.getEBooks(QString(), 1)).data.size(), 1);
    EXPECT_EQ(lastQuery("/api/learn-library"), (Params{{"type", "ebook"}, {"page", "1"}, {"limit", "20"}}));
    // The "&" in the tag must arrive as part of the value; sent unencoded it would cut the
    // parameter in two. The filterId comes after the paging parameters.
    test_env::wait(repository.getEBooks(QString("tag a&b"), 3));
    EXPECT_EQ(lastQuery("/api/learn-library"), (Params{{"type", "ebook"}, {"page", "3"}, {"limit", "20"}, {"filterId", "tag a&b"}}));
    // The text holds a plus and something that looks like an escape. The plus must not turn into a
    // space, nor "%41" into an "A", so both have to be encoded on the way out.
    test_env::wait(repository.getLibrary(ebooks(true, "a+b %41"), 20, 2));
    EXPECT_EQ(lastQuery("/api/learn-library"), (Params{{"type", "ebook"}, {"search", "a+b %41"}, {"isFree", "true"}, {"page", "2"}, {"limit", "20"}}));

    // An id is one path segment, whatever it holds.
    service.on("GET", "/api/learn-library/a/b", Reply::json(QJsonObject{{"state", 200}, {"data", anItem("a/b")}}));
    EXPECT_EQ(test_env::wait(repository.getLibraryItem("a/b"))->id, "a/b");
    // The service matches on the decoded path, where an encoded slash and a plain one look the
    // same, so the raw path is what shows the difference.
    EXPECT_TRUE(service.requestsTo("/api/learn-library/a/b").first().rawPath.endsWith("/api/learn-library/a%2Fb"));

    service.on("GET", "/api/learn-library/top", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue()}}));
    // Null data reads as an empty list. The call takes no arguments, so the query below shows the
    // defaults it sends.
    EXPECT_TRUE(test_env::wait(repository.getLibraryTop()).data.isEmpty());
    EXPECT_EQ(lastQuery("/api/learn-library/top"), (Params{{"period", "week"}, {"type", "book"}, {"limit", "10"}}));
}

TEST_F(LibraryTest, BannersSkipOnlyTheUnreadableOne)
{
    const QJsonObject good{{"id", "b1"}, {"title", "One"}};
    const QJsonObject bad{{"id", "b2"}, {"courseId", "not an object"}};
    const QJsonObject book{{"id", "b3"}, {"bookId", anItem("e1")}};
    // Two entries can't be read, the one whose course is a string and the bare 7. Both are left
    // out, and the remaining banners keep their order.
    service.on("GET", "/api/learn-library/banners", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{good, bad, 7, book}}}));
    const QList<BannerItem> banners = test_env::wait(repository.getZvBooksBanners());
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners.at(0).title, "One");
    ASSERT_TRUE(banners.at(1).bookId);
    EXPECT_EQ(banners.at(1).bookId->id, "e1");
    // When the data is an object where a list belongs, the result is an empty list and no
    // exception.
    service.on("GET", "/api/learn-library/banners", Reply::json(QJsonObject{{"state", 200}, {"data", good}}));
    EXPECT_TRUE(test_env::wait(repository.getZvBooksBanners()).isEmpty());
}

TEST_F(LibraryTest, AccessMarksEveryAnswerButNoTransportFailure)
{
    // The reply arrives normally and the 400 stands in its body, so the result is empty without an
    // exception, and the activity is marked.
    service.on("GET", "/api/learn-library/e1/access", Reply::json(QJsonObject{{"state", 400}}));
    EXPECT_EQ(test_env::wait(repository.getEbookAccess("e1")), std::nullopt);
    EXPECT_EQ(activityMarks, 1);
    service.on("GET", "/api/learn-library/e1/access", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", "u"}}}}));
    EXPECT_EQ(test_env::wait(repository.getEbookAccess("e1"))->url, "u");
    EXPECT_EQ(activityMarks, 2);
    service.on("GET", "/api/learn-library/e1/access", Reply::status(403, QJsonObject{{"message", "Buy it first"}}));
    // An HTTP error status is thrown instead, with the service's message kept, and adds no mark:
    // the counter stays at 2.
    const auto refused = network_test::as<ApiStatusException>(failureOf(repository.getEbookAccess("e1")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    EXPECT_EQ(refused->message(), "Buy it first");
    EXPECT_EQ(activityMarks, 2);
}

TEST_F(LibraryTest, APagerShowsOnlyItsLatestSearch)
{
    LibraryPager &pager = *vm.ebooksPager();
    // Pages a test before left waiting on its own (since reset) client.
    const int stranded = pager.pagesInFlight();
    fake_api::HeldReplies slow;
    // The first search is held back and the second is answered at once, so the older answer
    // arrives last. Its total of 9 and its row "old" would show if it were taken over.
    service.on("GET", "/api/learn-library", [&, held = slow(Reply::json(aPage({anItem("old")}, 1, 1, 9)), Reply::json(QJsonObject{}))](
                                                const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("search") == "first") return held(request);
        return Reply::json(aPage({anItem("new1"), anItem("new2")}, 1, 2, 30));
    });
    pager.search(ebooks(true, "first"));
    // Wait until the first search has reached the service; otherwise the second could replace it
    // before it was sent.
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    pager.search(ebooks(true, "second"));
    ASSERT_TRUE(until([&] { return pager.listed(); }));
    slow.open();
    // Back at the starting number means that the late answer has been dealt with. Checked any
    // sooner, the rows could look right just because it hadn't arrived yet.
    ASSERT_TRUE(until([&] { return pager.pagesInFlight() == stranded; }));
    EXPECT_EQ(pager.rowsOf(&LibraryItem::id), (QList<QString>{"new1", "new2"}));
    EXPECT_EQ(pager.total(), 30);
    EXPECT_EQ(pager.totalOf(ebooks(true, "second")), 30);
    // The total is tied to the query it was counted for, so asking for another query gives none
    // and not the listed 30.
    EXPECT_EQ(pager.totalOf(ebooks(true, "first")), std::nullopt);
}

TEST_F(LibraryTest, LoadMoreAsksOnlyWhenItMay)
{
    LibraryPager &pager = *vm.ebooksPager();
    // Makes the first request for page two fail and the following one succeed, so both a failed
    // further page and its retry can be seen.
    int pageTwoAnswers = 0;
    service.on("GET", "/api/learn-library", [&](const fake_api::RecordedRequest &request) {
        const QString page = request.query.queryItemValue("page");
        if (request.query.queryItemValue("search") == "broken") return Reply::status(500, QJsonObject{});
        if (page == "1") return Reply::json(aPage({anItem("a")}, 1, 2, 2));
        if (pageTwoAnswers++ == 0) return Reply::status(500, QJsonObject{});
        return Reply::json(aPage({anItem("b")}, 2, 2, 2));
    });
    // A running tally for the whole test: 1 for the broken search, 2 with the new first page, 3
    // with the failed second page and 4 with its retry.
    const auto asked = [&] { return service.requestsTo("/api/learn-library").size(); };

    pager.loadMore(); // nothing searched yet
    EXPECT_EQ(asked(), 0);
    pager.search(ebooks(false, "broken"));
    ASSERT_TRUE(until([&] { return pager.failed(); }));
    pager.loadMore(); // the first page failed
    EXPECT_EQ(asked(), 1);

    pager.search(ebooks(false));
    pager.loadMore(); // the first page is still on its way
    ASSERT_TRUE(until([&] { return pager.listed(); }));
    EXPECT_EQ(asked(), 2);
    pager.loadMore();
    pager.loadMore(); // one further page at a time
    ASSERT_TRUE(until([&] { return !pager.loadingMore(); }));
    EXPECT_EQ(asked(), 3);
    // A failed first page sets failed(), but a failed further page must not, since the rows
    // already listed are still good.
    EXPECT_EQ(pager.count(), 1) << "a failed further page leaves the list as it was";
    EXPECT_FALSE(pager.failed());
    pager.viewEndAt(299, 0); // the next scroll near the end asks again
    ASSERT_TRUE(until([&] { return pager.count() == 2; }));
    pager.loadMore(); // the last page is in
    // The view stands at the very end, but page 2 of 2 is loaded, so the tally stays at 4.
    pager.viewEndAt(0, 0);
    EXPECT_EQ(asked(), 4);
    EXPECT_EQ(pager.total(), 2);
}

TEST_F(LibraryTest, CountsAreAskedOnlyWhenStale)
{
    fake_api::HeldReplies slow;
    const QJsonObject counts{{"state", 200}, {"data", QJsonObject{{"freeEbook", 30}, {"paidEbook", 15}}}};
    service.on("GET", "/api/learn-library/counts", slow(Reply::json(counts), Reply::json(counts)));
    service.on("GET", "/api/learn-library/filters", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue()}}));
    service.on("GET", "/api/learn-library/categories", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    const auto asked = [&] { return service.requestsTo("/api/learn-library/counts").size(); };

    vm.loadEbooksScreen();
    // The request is at the service but unanswered, so the next call meets a load that is still
    // running and must not start a second.
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    vm.loadEbooksScreen(); // one is running for this user
    slow.open();
    ASSERT_TRUE(until([&] { return vm.hasCounts(); }));
    EXPECT_EQ(vm.freeEbookCount(), 30);
    EXPECT_EQ(vm.paidEbookCount(), 15);
    ASSERT_TRUE(until([&] { return vm.ebookCategories().has_value(); }));
    EXPECT_EQ(asked(), 1);

    // The counts are 119 seconds old here and 121 after the next step, so the limit for reusing
    // them lies between the two.
    manualClock.advance(119'000);
    vm.loadEbooksScreen(); // still fresh
    manualClock.advance(2'000);
    QSignalSpy staleCounts(&vm, &BooksViewModel::countsChanged);
    vm.loadEbooksScreen(); // stale
    // Waiting for the signal as well as the request makes sure that the answer is in. Otherwise
    // the next load could meet this one still running.
    ASSERT_TRUE(until([&] { return asked() == 2 && staleCounts.count() > 0; }));

    // The hub always asks.
    QSignalSpy hubCounts(&vm, &BooksViewModel::countsChanged);
    // The counts were refreshed a moment ago and the clock hasn't moved, so age alone would give
    // no reason to ask.
    vm.loadZvBooksHub();
    ASSERT_TRUE(until([&] { return asked() == 3 && hubCounts.count() > 0; }));
    ASSERT_TRUE(until([&] { return vm.banners().has_value() && vm.topBooks().has_value(); }));
    EXPECT_TRUE(vm.banners()->isEmpty()) << "a failed banners load shows none";

    // Another user.
    UserDetailsData other;
    // The counts belong to the user they were loaded for. They are still fresh by the clock, yet a
    // change of user makes them unusable and a fourth request follows.
    other.userId = QStringLiteral("u-2");
    test_env::wait(UserDataHelper::getInstance().saveUserData(other));
    QSignalSpy answered(&vm, &BooksViewModel::countsChanged);
    vm.loadEbooksScreen();
    ASSERT_TRUE(until([&] { return asked() == 4 && answered.count() > 0; }));
    vm.clearData();
    EXPECT_FALSE(vm.hasCounts());
    // Same user and same time as the last load, so this fifth request comes from the clearing
    // alone.
    vm.loadEbooksScreen();
    ASSERT_TRUE(until([&] { return asked() == 5; }));
}

TEST_F(LibraryTest, ALateTagAnswerIsStoredNotShown)
{
    fake_api::HeldReplies slow;
    service.on("GET", "/api/learn-library", [&, held = slow(Reply::json(aPage({anItem("a1")})), Reply::json(QJsonObject{}))](
                                                const fake_api::RecordedRequest &request) {
        const QString tag = request.query.queryItemValue("filterId");
        if (tag == "A") return held(request);
        if (tag == "B") return Reply::json(aPage({anItem("b1"), anItem("b2")}));
        return Reply::json(aPage({anItem("all1")}, 1, 2));
    });
    auto a = vm.getEBooks(QString("A"));
    // Tag A has to be on its way before B is asked for, so that its answer is the late one.
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    EXPECT_FALSE(vm.ebooksListed());
    EXPECT_EQ(test_env::wait(vm.getEBooks(QString("B"))).size(), 2);
    slow.open();
    // The caller that asked for A still gets A's single row, although the shown list stays on B
    // with its two rows.
    EXPECT_EQ(test_env::wait(std::move(a)).size(), 1);
    EXPECT_EQ(vm.currentTagKey(), "B");
    EXPECT_EQ(vm.ebooksModel()->count(), 2);

    // A, asked again, comes from what was stored.
    const qsizetype before = service.requestsTo("/api/learn-library").size();
    EXPECT_EQ(test_env::wait(vm.getEBooks(QString("A"))).first().id, "a1");
    EXPECT_EQ(vm.ebooksModel()->count(), 1);
    // The number of requests is unchanged, so A's row came from the pages kept per tag, and the
    // shown list has switched to it.
    EXPECT_EQ(service.requestsTo("/api/learn-library").size(), before);

    // No tag is the key "all", with its own pages.
    test_env::wait(vm.getEBooks());
    EXPECT_EQ(vm.currentTagKey(), "all");
    // Whether more pages exist is looked up for the tag given and not for the one shown: the
    // untagged list has page 1 of 2, tag A has page 1 of 1.
    EXPECT_TRUE(vm.hasMoreEbooks(std::nullopt));
    EXPECT_FALSE(vm.hasMoreEbooks(QString("A")));
}

TEST_F(LibraryTest, OneCatalogueRequestForTwoCallersAndFailuresForgotten)
{
    fake_api::HeldReplies slow;
    // The first request gets the page and the later ones get the 500, so a second request by
    // either of the first two callers would fail and be noticed.
    service.on("GET", "/api/learn-library", slow(Reply::json(aPage({anItem("a")})), Reply::status(500, QJsonObject{})));
    auto first = vm.catalog(ebooks(true));
    auto second = vm.catalog(ebooks(true));
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    slow.open();
    EXPECT_EQ(test_env::wait(std::move(first)).size(), 1);
    EXPECT_EQ(test_env::wait(std::move(second)).size(), 1);
    // Both callers are done by now, so this one is served from the finished result and not by
    // joining a running load.
    EXPECT_EQ(test_env::wait(vm.catalog(ebooks(true))).size(), 1);
    EXPECT_EQ(service.requestsTo("/api/learn-library").size(), 1);
    EXPECT_EQ(lastQuery("/api/learn-library").last(), (std::pair<QString, QString>{"limit", "100"}));

    EXPECT_NE(failureOf(vm.catalog(ebooks(false))), nullptr);
    // Two failures make two requests, 3 in all with the first success: a failed result is not
    // kept, so trying again can work.
    EXPECT_NE(failureOf(vm.catalog(ebooks(false))), nullptr);
    EXPECT_EQ(service.requestsTo("/api/learn-library").size(), 3) << "a failed load is asked again";

    vm.clearData();
    service.on("GET", "/api/learn-library", Reply::json(aPage({anItem("a")})));
    // The same query was answered from memory before; after clearData() it has to go to the
    // service again.
    test_env::wait(vm.catalog(ebooks(true)));
    EXPECT_EQ(service.requestsTo("/api/learn-library").size(), 4);
}

TEST_F(LibraryTest, TabFiltersSurviveThePageThatAsked)
{
    fake_api::HeldReplies slow;
    // Requests with a category are answered at once with a count: 0 for g-none, an error for
    // g-fail and 4 for the rest. Those without one wait for the gate; the held reply itself is
    // dropped and the items below are returned.
    service.on("GET", "/api/learn-library", [&, held = slow(Reply::json(QJsonObject{}), Reply::json(QJsonObject{}))](
                                                const fake_api::RecordedRequest &request) {
        const QString category = request.query.queryItemValue("category");
        if (category == "g-none") return Reply::json(aPage({}, 1, 1, 0));
        if (category == "g-fail") return Reply::status(500, QJsonObject{});
        if (!category.isEmpty()) return Reply::json(aPage({}, 1, 1, 4));
        held(request); // the items wait until the page has closed
        // The subject has blanks around it and must still match "Maths". The languages come once
        // as a list with a blank entry and once as a single field, and both forms have to be
        // collected.
        return Reply::json(aPage({anItem("a", {{"subject", " Maths "}, {"languages", QJsonArray{"Hindi", " "}}}),
                                  anItem("b", {{"language", "English"}})}));
    });
    service.on("GET", "/api/learn-library/filters",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"subjects", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Maths"}},
                                                                                   QJsonObject{{"id", "s2"}, {"name", "Art"}}}},
                                                            {"languages", QJsonArray{"English", "Tamil", "Hindi"}}}}}));
    service.on("GET", "/api/learn-library/categories",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonArray{QJsonObject{{"id", "g-some"}}, QJsonObject{{"id", "g-none"}},
                                                           QJsonObject{{"id", "g-fail"}}}}}));
    const RouteInfo page{"EbooksScreen", 77};
    // The load starts while this page is on top and is answered after the page has been popped.
    // Both callers must still get the full result, because the filters are kept for the tab and
    // not for the page.
    RouteRequestScope::instance().didPush(page, nullptr);
    auto first = vm.ebookTabFilters(true);
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    auto second = vm.ebookTabFilters(true);
    RouteRequestScope::instance().didPop(page, nullptr);
    slow.open();
    const EbookTabFilters filters = test_env::wait(std::move(first));
    EXPECT_EQ(test_env::wait(std::move(second)).categories.size(), filters.categories.size());
    // No item has the subject "Art" or the language "Tamil", so neither is offered. The languages
    // that remain keep the service's order.
    ASSERT_EQ(filters.subjects.size(), 1);
    EXPECT_EQ(filters.subjects.first().id, "s1");
    EXPECT_EQ(filters.languages, (QList<QString>{"English", "Hindi"}));
    QList<QString> groups;
    for (const LibraryGroup &g : filters.categories) groups << g.id;
    // A group counted as 0 is left out. One whose count failed stays, since a failure doesn't show
    // that the group is empty.
    EXPECT_EQ(groups, (QList<QString>{"g-some", "g-fail"}));
    EXPECT_EQ(service.requestsTo("/api/learn-library/filters").size(), 1);
    const qsizetype asked = service.requests().size();
    test_env::wait(vm.ebookTabFilters(true));
    EXPECT_EQ(service.requests().size(), asked) << "kept for the tab";
}

} // namespace library_data_test

#include "screens/home_screen/nested_tabs/nested_learn/learn_screen_state.h"

namespace library_data_test {

TEST(LearnScreenGeometry, TagIconsAndColumns)
{
    // A name can fit more than one rule, so the order of the rules matters: "Exam Notification"
    // gets the notification icon, while "Exam Pattern" has one of its own.
    const std::pair<const char *, const char *> icons[] = {
        {"Admit Card", "badge"},           {"Answer Key", "vpn_key"},        {"Cut Off Marks", "trending_down"},
        {"Exam Notification", "notifications_active"}, {"Syllabus PDF", "menu_book"}, {"Previous Year Papers", "local_offer"},
        {"Eligibility", "assignment"},     {"Salary & Pay", "payments"},     {"Exam Pattern", "fact_check"},
        {"Vacancy", "work_outline"},       {"Notice Board", "notifications_active"}, {"Results", "emoji_events"},
    };
    for (const auto &[name, icon] : icons) EXPECT_EQ(LearnScreenState::tagIcon(name, false), icon) << name;
    // The flag overrides the name: the same "Answer Key" gives "vpn_key" without it.
    EXPECT_EQ(LearnScreenState::tagIcon("Answer Key", true), "grid_view");
    // The edges at 600 and 900 still belong to the smaller number of columns, and 4 is kept at
    // 1300.
    const std::pair<qreal, int> columns[] = {{400, 2}, {600, 2}, {601, 3}, {900, 3}, {901, 4}, {1300, 4}};
    for (const auto &[width, count] : columns) EXPECT_EQ(LearnScreenState::columnsFor(width), count) << width;
    // At 601 there are three columns: 601 less 32 and 16 leaves 553, so a cell is about 184.33
    // wide.
    EXPECT_DOUBLE_EQ(LearnScreenState::cellWidthFor(601), (601.0 - 32 - 16) / 3);
    // The height is 9/16 of the cell's width plus a fixed 92, here about 103.69 + 92 = 195.69. It
    // follows from the width, so a change to the margins moves both.
    EXPECT_DOUBLE_EQ(LearnScreenState::cellHeightFor(601), 0.5625 * (601.0 - 32 - 16) / 3 + 92);
}

} // namespace library_data_test
