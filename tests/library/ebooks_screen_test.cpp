// The e-book screen's decisions without a window: the search debounce, the
// filter sheet's live count, the chips' labels and the reading action,
// against the loopback service with the clock held in the test's hand.
#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "screens/ebooks/ebook_filter_sheet_state.h"
#include "screens/ebooks/ebooks_screen_state.h"
#include "screens/ebooks/library_actions.h"
#include "support/held_replies.h"
#include "utils/toast/toast_controller.h"
#include "utils/time/clock.h"
#include "view_model/books_view_model.h"

#include <QJsonArray>
#include <QTest>

namespace ebooks_screen_test {

using Reply = fake_api::Reply;

// The total is given apart from the items, so a page holding one row can still claim 40 matches.
// Tests that read a count back see this number and not the number of rows.
QJsonObject aPage(const QJsonArray &items, int total)
{
    return QJsonObject{{"state", 200},
                       {"msg", "ok"},
                       {"data", items},
                       {"counts", QJsonObject{{"freeEbook", 3}, {"paidEbook", 4}}},
                       {"pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", total}, {"totalPages", 1}}}};
}

TEST(LibraryFilterSheetTexts, ApplyLabelsAndColumns)
{
    // An absent count and a count of 0 read differently: without a number the button still offers
    // to show the list, while 0 says that nothing matches. A negative count such as -2 is treated
    // like 0, and 1 takes the singular noun.
    const struct {
        const char *noun;
        std::optional<int> count;
        const char *label;
    } labels[] = {{"ebook", std::nullopt, "Show ebooks"}, {"ebook", 0, "No ebooks match"}, {"ebook", 1, "Show 1 ebook"},
                  {"ebook", 12, "Show 12 ebooks"},        {"book", 0, "No books match"},   {"book", 1, "Show 1 book"},
                  {"book", std::nullopt, "Show books"}, {"book", 12, "Show 12 books"}, {"book", -2, "No books match"}};
    for (const auto &c : labels) EXPECT_EQ(library_filter_sheet::applyLabel(c.noun, c.count), c.label);
    // The upper edge belongs to the narrower layout: 600 still gives 2 columns and 601 gives 3,
    // and the same holds at 900 and 901.
    const std::pair<qreal, int> columns[] = {{600, 2}, {601, 3}, {900, 3}, {901, 4}};
    for (const auto &[width, count] : columns) EXPECT_EQ(EbooksScreenState::columnsFor(width), count) << width;
    // The 50 and the 16 grow with the argument and the other 56 stays fixed, so 1 gives 122 and
    // 1.5 gives 75 + 24 + 56 = 155.
    EXPECT_DOUBLE_EQ(EbooksScreenState::bodyHeight(1), 50 + 16 + 8 + 6 + 32 + 10);
    EXPECT_DOUBLE_EQ(EbooksScreenState::bodyHeight(1.5), 75 + 24 + 8 + 6 + 32 + 10);
    // A value already chosen is taken out and a new one goes to the end, so the list keeps the
    // order of choosing. The comparison depends on order: {"b"} with "a" toggled must be {"b",
    // "a"}.
    EXPECT_EQ(EbookFilterSelection::toggled({"a", "b"}, "a"), QStringList{"b"});
    EXPECT_EQ(EbookFilterSelection::toggled({"b"}, "a"), (QStringList{"b", "a"}));
}

// The view model, the toasts and the router are singletons that outlive a test, so the fixture
// clears them in TearDown, and the view model and toasts in SetUp as well. Without that, rows or
// toasts of one test would turn up in the next.
class EbooksScreenTest : public network_test::NetworkTest {
protected:
    ManualClock manualClock;
    QObject toastHost;
    // Filled by open() and dropped first in TearDown, while the clock and the singletons it works
    // with are still there.
    std::unique_ptr<EbooksScreenState> screen;

    void SetUp() override
    {
        NetworkTest::SetUp();
        BooksViewModel::getInstance().clearData();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // The default listing tells its cases apart by total: 40 for the plain list, 5 once a
        // category or a language is in the query. A subject alone does not count as filtered here,
        // so a test that needs one registers its own handler.
        service.on("GET", "/api/learn-library", [](const fake_api::RecordedRequest &request) {
            const bool filtered = request.query.hasQueryItem("category") || request.query.hasQueryItem("language");
            return Reply::json(aPage({QJsonObject{{"id", "e1"}, {"title", "One"}}}, filtered ? 5 : 40));
        });
        // The name comes in brackets on purpose: the chip test expects the label without them.
        service.on("GET", "/api/learn-library/categories",
                   Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"id", "g1"}, {"name", "(SSC CGL)"}}}}}));
        service.on("GET", "/api/learn-library/filters",
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"subjects", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Maths"}}}},
                                                                {"languages", QJsonArray{"Hindi"}}}}}));
    }
    void TearDown() override
    {
        screen.reset();
        appRouter().resetForTest();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        BooksViewModel::getInstance().clearData();
        NetworkTest::TearDown();
    }
    // Returns with the first listing already shown, so a test that wants other answers has to
    // register them before calling this. The wait is checked with EXPECT because ASSERT can't be
    // used in a function that returns a value.
    EbooksScreenState &open(bool free = false)
    {
        screen = std::make_unique<EbooksScreenState>();
        // The clock and the tab are set before start(), so the first load already runs with both.
        screen->setClock(&manualClock);
        screen->setFree(free);
        screen->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->results() == "items"; }, 20000));
        return *screen;
    }
    // The listing and the sheet's counts go to the same path and differ by their limit, 20 against
    // 1, so filtering on 20 leaves the counts out. A request without a search parameter is
    // reported as an empty string.
    QStringList searches() const
    {
        QStringList out;
        for (const auto &request : service.requestsTo("/api/learn-library"))
            if (request.query.queryItemValue("limit") == "20")
                out << request.query.queryItemValue("search", QUrl::FullyDecoded);
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
};

TEST_F(EbooksScreenTest, ASearchWaitsForTheLastKeystroke)
{
    EbooksScreenState &ebooks = open(true);
    EXPECT_EQ(searches(), QStringList{""});
    // A request is recorded before its answer has been handled, so the list must also be back to
    // "items" before the next step.
    const auto searched = [&](const QStringList &expected) {
        return QTest::qWaitFor([&] { return searches() == expected && ebooks.results() == "items"; }, 20000);
    };
    // The pager's query changes as soon as a search is started, without waiting for the network,
    // which lets the delay be checked to the millisecond.
    const auto listedSearch = [&] { return ebooks.pager()->query()->search; };
    ebooks.searchChanged("maths");
    manualClock.advance(200);
    ebooks.searchChanged("maths ");
    // The second keystroke came at 200, so this brings the clock to 549. The first keystroke's own
    // 350 has long passed without a search, which shows that typing again restarts the wait; the
    // next millisecond completes it.
    manualClock.advance(349);
    EXPECT_EQ(listedSearch(), "") << "not yet";
    manualClock.advance(1);
    EXPECT_EQ(listedSearch(), "maths");
    ASSERT_TRUE(searched({"", "maths"}));
    ebooks.searchChanged("maths  ");
    manualClock.advance(350);
    EXPECT_EQ(ebooks.pager()->loading(), false) << "the same trimmed text searches nothing";
    // Emptying the field goes through the same delay, and the plain list is requested anew
    // although it was the first thing loaded.
    ebooks.searchChanged("");
    manualClock.advance(350);
    ASSERT_TRUE(searched({"", "maths", ""}));
    // Switching tabs keeps the search and asks for the other tab, once.
    ebooks.setTab(false);
    // Choosing the tab that is already open must add nothing: the wait below expects four listing
    // requests, three from the searches and one from the switch.
    ebooks.setTab(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 4 && ebooks.results() == "items"; }, 20000));
    EXPECT_EQ(service.requestsTo("/api/learn-library").last().query.queryItemValue("isFree"), "false");
    EXPECT_EQ(ebooks.searchHint(), "Search paid ebooks");
}

TEST_F(EbooksScreenTest, TheSheetCountsOnlyTheFinalSelection)
{
    // A count for the subject answers only when let go; a count for Tamil is 0.
    fake_api::HeldReplies slow;
    // Registered before open() so that it serves the screen's first load as well. The held replies
    // carry 99, a total no other branch returns, so a late answer that got through would be
    // recognisable.
    service.on("GET", "/api/learn-library", [&, held = slow(Reply::json(aPage({}, 99)), Reply::json(aPage({}, 99)))](
                                                const fake_api::RecordedRequest &request) {
        // The subject is looked at first, so a count with both a subject and a language is held
        // too.
        if (request.query.hasQueryItem("subject")) return held(request);
        if (request.query.queryItemValue("language") == "Tamil") return Reply::json(aPage({}, 0));
        const bool filtered = request.query.hasQueryItem("category") || request.query.hasQueryItem("language");
        return Reply::json(aPage({QJsonObject{{"id", "e1"}, {"title", "One"}}}, filtered ? 5 : 40));
    });
    EbooksScreenState &ebooks = open();
    // Count requests are recognised by their limit of 1. The tally covers every such request to
    // the service, including those made to find out which options have any books.
    const auto counts = [&](const char *key, const char *value) {
        int n = 0;
        for (const auto &request : service.requestsTo("/api/learn-library"))
            n += request.query.queryItemValue("limit") == "1" && request.query.queryItemValue(key) == value;
        return n;
    };
    // The list's own total is the sheet's first count: no request.
    std::unique_ptr<EbookFilterSheetState> sheet(ebooks.newFilterSheet());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->loading(); }, 20000));
    EXPECT_EQ(sheet->matching(), 40);
    EXPECT_EQ(sheet->applyLabel(), "Show 40 ebooks");
    // Well past the 300 the sheet waits before counting, so a recount left pending by the opening
    // would have been sent by now.
    manualClock.advance(1000);
    EXPECT_EQ(counts("language", "Hindi"), 0);

    // On and off again, then another: one count, for the final selection.
    sheet->toggle(0, "g1");
    sheet->toggle(0, "g1");
    // The clock doesn't move between the three toggles, so they fall within one delay and the
    // category is already off again when the count is due.
    sheet->toggle(2, "Hindi");
    // Until the new count arrives the label carries no number, so the earlier 40 is not shown for
    // a selection it doesn't belong to.
    EXPECT_EQ(sheet->applyLabel(), "Show ebooks");
    manualClock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->matching() == 5; }, 20000));
    EXPECT_EQ(counts("language", "Hindi"), 1);
    EXPECT_EQ(counts("category", "g1"), 1) << "only the options' own count of the category";

    // An older count that answers late is not shown.
    sheet->toggle(1, "s1");
    manualClock.advance(300);
    // The request must have reached the service before the selection changes, or there would be no
    // late answer to test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    sheet->reset();
    // The reset has removed Hindi and the subject. Were the subject still chosen, this count would
    // be held as well and the 0 would not arrive.
    sheet->toggle(2, "Tamil");
    manualClock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->matching() == 0; }, 20000));
    EXPECT_FALSE(sheet->applyEnabled());
    EXPECT_EQ(sheet->applyLabel(), "No ebooks match");
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slow.calls() || service.requests().last().answeredStatus != 0; }, 20000));
    EXPECT_EQ(sheet->matching(), 0);

    // Applying takes the working selection; its chips read the names loaded.
    sheet->reset();
    sheet->toggle(0, "g1");
    // These two ids are in none of the loaded options, so their chips fall back to "Exam" and
    // "Subject", while g1 shows its loaded name.
    sheet->toggle(0, "g-gone");
    sheet->toggle(1, "s-gone");
    ebooks.applyFilters(sheet.get());
    QStringList labels;
    for (const QVariant &chip : ebooks.activeChips()) labels << chip.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"SSC CGL", "Exam", "Subject"}));
    // Index 1 is the unknown category, counting chips in the order shown above; the known one has
    // to stay.
    ebooks.removeChip(1);
    EXPECT_EQ(ebooks.filters().categories, QStringList{"g1"});
}

TEST_F(EbooksScreenTest, ReadingAnEbookOrAPrintedBook)
{
    LibraryItem printed;
    printed.id = "b1";
    printed.type = "book";
    test_env::wait(library_actions::openLibraryItem(&toastHost, printed));
    EXPECT_TRUE(service.requestsTo("/api/learn-library/b1/access").isEmpty());

    service.on("GET", "/api/learn-library/e0/access", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", ""}}}}));
    // The type is left unset here, and the item is still handled as an e-book: access is asked
    // for, unlike for the printed one.
    LibraryItem ebook;
    ebook.id = "e0";
    test_env::wait(library_actions::openLibraryItem(&toastHost, ebook));
    EXPECT_EQ(toasts(), QStringList{"This ebook isn't available right now"});

    // When the service refuses, its own message is shown in place of the general one.
    service.on("GET", "/api/learn-library/e9/access", Reply::status(403, QJsonObject{{"message", "Buy the book first"}}));
    ebook.id = "e9";
    test_env::wait(library_actions::readEbook(&toastHost, ebook));
    EXPECT_EQ(toasts().last(), "Buy the book first");

    // A url of blanks opens no reader on nothing.
    service.on("GET", "/api/learn-library/e7/access", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", "  "}}}}));
    ebook.id = "e7";
    const int depth = appRouter().depth();
    test_env::wait(library_actions::readEbook(&toastHost, ebook));
    // The newest toast before this was the refusal, so finding the general text last proves that a
    // new toast was raised.
    EXPECT_EQ(toasts().last(), "This ebook isn't available right now");
    EXPECT_EQ(appRouter().depth(), depth);
}

TEST_F(EbooksScreenTest, APrintedBookInTheEbookListingIsNotAskedFor)
{
    service.on("GET", "/api/learn-library", Reply::json(aPage({QJsonObject{{"id", "p1"}, {"title", "Printed"}, {"type", "book"}},
                                                                QJsonObject{{"id", "e2"}, {"title", "Two"}}},
                                                               2)));
    // An empty url makes the second reading end in a toast, which gives the test something to wait
    // for.
    service.on("GET", "/api/learn-library/e2/access", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", ""}}}}));
    EbooksScreenState &ebooks = open();
    ebooks.read(0);
    ebooks.read(1);
    // The e-book asked after the printed one has its answer: the printed one was never asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts() == QStringList{"This ebook isn't available right now"}; }, 20000));
    EXPECT_TRUE(service.requestsTo("/api/learn-library/p1/access").isEmpty());
}

TEST_F(EbooksScreenTest, ADoubleTapOnReadAsksOnceAndOpensOneReader)
{
    fake_api::HeldReplies slow;
    // Both replies grant access, so a second request that slipped through would show up as a
    // second reader.
    const Reply granted = Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", "https://cdn.test/e5.pdf"}}}});
    service.on("GET", "/api/learn-library/e5/access", slow(granted, granted));
    LibraryItem ebook;
    ebook.id = "e5";
    ebook.title = "Five";
    const int depth = appRouter().depth();
    auto first = library_actions::readEbook(&toastHost, ebook);
    auto second = library_actions::readEbook(&toastHost, ebook);
    // At least one, not exactly one: a duplicate request should be reported by the count below and
    // not by a wait that times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() >= 1; }, 20000));
    slow.open();
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    EXPECT_EQ(service.requestsTo("/api/learn-library/e5/access").size(), 1);
    EXPECT_EQ(appRouter().depth(), depth + 1);
    // Takes the opened reader off again, so the next reading starts from a fresh router.
    appRouter().resetForTest();

    // Once the first has opened, reading it again asks again.
    auto again = library_actions::readEbook(&toastHost, ebook);
    test_env::wait(std::move(again));
    EXPECT_EQ(service.requestsTo("/api/learn-library/e5/access").size(), 2);
}

TEST_F(EbooksScreenTest, AClosedSheetAsksNoMoreCounts)
{
    EbooksScreenState &ebooks = open();
    const auto counts = [&](const char *language) {
        int n = 0;
        for (const auto &request : service.requestsTo("/api/learn-library"))
            n += request.query.queryItemValue("limit") == "1" && request.query.queryItemValue("language") == language;
        return n;
    };
    // Dismissed within the recount's delay: the choice is never counted.
    std::unique_ptr<EbookFilterSheetState> dismissed(ebooks.newFilterSheet());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dismissed->loading(); }, 20000));
    dismissed->toggle(2, "Tamil");
    dismissed->close();
    manualClock.advance(1000);

    // A sheet opened after it counts as usual, and was asked after the other would have been.
    std::unique_ptr<EbookFilterSheetState> sheet(ebooks.newFilterSheet());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->loading(); }, 20000));
    sheet->toggle(2, "Hindi");
    manualClock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->matching() == 5; }, 20000));
    EXPECT_EQ(counts("Hindi"), 1);
    EXPECT_EQ(counts("Tamil"), 0);
    // The toggle discarded the total the sheet had opened with, and no count came to replace it.
    EXPECT_FALSE(dismissed->matching().has_value());
}

} // namespace ebooks_screen_test
