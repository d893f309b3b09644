// The success-stories screen's state against the loopback service: pages
// of 30 and when another is asked for, reloads by filter and mode with late
// answers dropped, Retry, the initial story, and the topper dialog stepping
// through the list and loading the next page on the way.
#include "network/network_fixture.h"
#include "screens/testimonials/selections_strip.h"
#include "screens/testimonials/testimonials_screen_state.h"
#include "screens/testimonials/topper_dialog.h"
#include "support/held_replies.h"
#include "view_model/home_view_model.h"

#include <QJsonArray>
#include <QTest>

namespace stories_screen_test {

using Reply = fake_api::Reply;

QJsonArray stories(int count, int from = 0)
{
    QJsonArray list;
    for (int i = from; i < from + count; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)},
                                {"rankNumber", i + 1}});
    return list;
}

QJsonObject page(int count, std::optional<int> total, int from = 0)
{
    QJsonObject body{{"state", 200}, {"msg", "ok"}, {"data", stories(count, from)}};
    if (total) body.insert("pagination", QJsonObject{{"total", *total}});
    return body;
}

// Answers every page of a list of `total` stories, 30 at a time.
fake_api::Handler listOf(int total)
{
    return [total](const fake_api::RecordedRequest &request) {
        const int number = request.query.queryItemValue("page").toInt();
        const int from = (number - 1) * 30;
        return Reply::json(page(std::clamp(total - from, 0, 30), total, from));
    };
}

class StoriesScreen : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        service.on("GET", "/api/testimonials/overview",
                   Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"filters", QJsonObject{{"years", QJsonArray{"2024"}}}}}}}));
    }
    void TearDown() override
    {
        screen.reset();
        HomeViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    QList<fake_api::RecordedRequest> pages() const { return service.requestsTo("/api/testimonials"); }
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }
    // The screen once its first page is in.
    void open(const QString &initialId = {})
    {
        screen = std::make_unique<TestimonialsScreenState>();
        screen->setInitialId(initialId);
        screen->start();
        ASSERT_TRUE(waitUntil([&] { return !screen->loading() && screen->pagesLoaded() + int(screen->failed()) >= 1; }));
    }
    std::unique_ptr<TestimonialsScreenState> screen;
};

} // namespace stories_screen_test

using namespace stories_screen_test;

TEST_F(StoriesScreen, AnotherPageOnlyWhenAFullPageLeftSomeBehind)
{
    struct Case {
        const char *what;
        QJsonObject first;
        qint64 total;
        bool hasMore;
    };
    const Case cases[] = {{"29 of 100", page(29, 100), 100, false},
                          {"30 without pagination", page(30, std::nullopt), 30, false},
                          {"30 of 30", page(30, 30), 30, false},
                          {"a total below what came", page(30, -4), 30, false},
                          {"30 of 100", page(30, 100), 100, true}};
    for (const Case &c : cases) {
        service.clearRecords();
        service.on("GET", "/api/testimonials", Reply::json(c.first));
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(screen->total(), c.total) << c.what;
        EXPECT_EQ(screen->hasMore(), c.hasMore) << c.what;
        // At the end of the feed: a page is asked for only when there is more.
        screen->scrolled(5000, 5000);
        if (c.hasMore) ASSERT_TRUE(waitUntil([&] { return pages().size() == 2 && !screen->loading(); })) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(pages().size(), c.hasMore ? 2 : 1) << c.what;
    }
    const QUrlQuery second = pages().last().query;
    EXPECT_EQ(second.queryItemValue("page"), "2");
    EXPECT_EQ(second.queryItemValue("limit"), "30");
    EXPECT_EQ(second.queryItemValue("sort"), "rank");
    EXPECT_FALSE(second.hasQueryItem("hasInterview"));
    EXPECT_FALSE(second.hasQueryItem("year"));
    // Far from the end, nothing is asked.
    service.on("GET", "/api/testimonials", listOf(200));
    ASSERT_NO_FATAL_FAILURE(open());
    service.clearRecords();
    screen->scrolled(100, 2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages().isEmpty());
    screen->scrolled(1401, 2000);
    EXPECT_TRUE(waitUntil([&] { return pages().size() == 1; }));
}

TEST_F(StoriesScreen, APageThatRepeatsWhatCameEndsThePaging)
{
    // The service answers the first page whatever is asked.
    service.on("GET", "/api/testimonials", Reply::json(page(30, 100)));
    ASSERT_NO_FATAL_FAILURE(open());
    screen->scrolled(5000, 5000);
    ASSERT_TRUE(waitUntil([&] { return pages().size() == 2 && !screen->loading(); }));
    EXPECT_EQ(screen->count(), 30) << "no story twice";
    EXPECT_FALSE(screen->hasMore());
    screen->scrolled(5000, 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(pages().size(), 2);
}

// Stories the service sends without an id, or with a blank one, are each
// shown: none is taken for another.
TEST_F(StoriesScreen, StoriesWithoutAnIdAreEachShown)
{
    QJsonArray list;
    for (const QJsonValue id : {QJsonValue(""), QJsonValue(""), QJsonValue(QJsonValue::Undefined), QJsonValue("  "), QJsonValue("s-1")}) {
        QJsonObject story{{"name", QStringLiteral("Student %1").arg(list.size())}, {"rankNumber", list.size() + 1}};
        if (!id.isUndefined()) story.insert("id", id);
        list.append(story);
    }
    service.on("GET", "/api/testimonials", Reply::json(QJsonObject{{"state", 200}, {"data", list}}));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(screen->count(), 5);
    QStringList names;
    for (const Testimonial &story : *screen->stories()) names << story.name.value_or(QString());
    EXPECT_EQ(names, (QStringList{"Student 0", "Student 1", "Student 2", "Student 3", "Student 4"}));
}

TEST_F(StoriesScreen, FiltersAndModesReloadOnlyWhenTheQueryChanges)
{
    service.on("GET", "/api/testimonials", listOf(100));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return screen->hasFilterOptions(); }));
    EXPECT_TRUE(screen->hasFeatured());
    EXPECT_EQ(screen->rows()->rowCount(), 29) << "the first is featured";

    screen->setYear("2024");
    ASSERT_TRUE(waitUntil([&] { return pages().size() == 2 && screen->count() == 30; }));
    EXPECT_EQ(pages().last().query.queryItemValue("year"), "2024");
    EXPECT_EQ(pages().last().query.queryItemValue("page"), "1");
    EXPECT_EQ(screen->filterSummary(), "2024");
    screen->setYear("2024");
    screen->setFilters({}, "2024");
    QCoreApplication::processEvents();
    EXPECT_EQ(pages().size(), 2) << "the same year again: no reload";

    // All to results keeps the stories: no featured card, the grid from the first.
    screen->setMode(TestimonialsScreenState::results);
    EXPECT_EQ(pages().size(), 2);
    EXPECT_EQ(screen->count(), 30);
    EXPECT_FALSE(screen->hasFeatured());
    EXPECT_EQ(screen->rows()->rowCount(), 30);
    EXPECT_EQ(screen->rows()->data(screen->rows()->index(0), StoryRowsModel::storyRole).toMap().value("index"), 0);

    screen->setMode(TestimonialsScreenState::interviews);
    ASSERT_TRUE(waitUntil([&] { return pages().size() == 3 && !screen->loading(); }));
    EXPECT_EQ(pages().last().query.queryItemValue("hasInterview"), "true");
    screen->setMode(TestimonialsScreenState::all);
    ASSERT_TRUE(waitUntil([&] { return pages().size() == 4 && !screen->loading(); }));
    EXPECT_FALSE(pages().last().query.hasQueryItem("hasInterview"));
    EXPECT_EQ(service.requestsTo("/api/testimonials/overview").size(), 1) << "the overview is never asked again";
}

TEST_F(StoriesScreen, APageThatArrivesAfterAReloadChangesNothing)
{
    fake_api::HeldReplies slow;
    service.on("GET", "/api/testimonials", slow(Reply::json(page(30, 500, 1000)), Reply::json(page(3, 3))));
    screen = std::make_unique<TestimonialsScreenState>();
    QCoro::Task<bool> first = screen->loadPage();
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    screen->setYear("2024");
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 3 && !screen->loading(); }));
    slow.open();
    EXPECT_FALSE(test_env::wait(std::move(first))) << "dropped";
    EXPECT_EQ(screen->count(), 3);
    EXPECT_EQ(screen->total(), 3);
    EXPECT_EQ(screen->pagesLoaded(), 1);
    EXPECT_FALSE(screen->hasMore());
}

TEST_F(StoriesScreen, FailuresShowWithRetryThatAsksTheSamePageAgain)
{
    service.onSequence("GET", "/api/testimonials", {Reply::status(500), Reply::json(page(30, 40))});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(screen->phase(), "failed");
    EXPECT_EQ(screen->emptyMessage(), "Couldn't load success stories.");
    EXPECT_EQ(screen->count(), 0);
    EXPECT_EQ(pages().size(), 1) << "a failed page waits for Retry";
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 30; }));
    EXPECT_EQ(pages().last().query.queryItemValue("page"), "1");

    // A failed second page keeps what came, and Retry asks for page 2 again.
    service.onSequence("GET", "/api/testimonials", {Reply::status(503), Reply::json(page(10, 40, 30))});
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->failed(); }));
    EXPECT_EQ(screen->phase(), "ready");
    EXPECT_EQ(screen->count(), 30);
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 40; }));
    EXPECT_EQ(pages().last().query.queryItemValue("page"), "2");
    EXPECT_FALSE(screen->failed());

    // A real empty answer is no failure; Reset filters only with a filter set.
    service.on("GET", "/api/testimonials", Reply::json(page(0, 0)));
    screen->setMode(TestimonialsScreenState::interviews);
    ASSERT_TRUE(waitUntil([&] { return screen->phase() == "empty"; }));
    EXPECT_EQ(screen->emptyMessage(), "No interviews for this filter yet.");
    EXPECT_FALSE(screen->canResetFilters());
    screen->setExam("SSC CGL");
    ASSERT_TRUE(waitUntil([&] { return screen->phase() == "empty" && pages().last().query.hasQueryItem("exam"); }));
    EXPECT_TRUE(screen->canResetFilters());
}

// A service down as the page opens fails both the stories and the
// overview: Retry brings the filters back with the stories.
TEST_F(StoriesScreen, RetryAlsoAsksAgainForAFailedOverview)
{
    service.onSequence("GET", "/api/testimonials/overview",
                       {Reply::status(500), Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"filters", QJsonObject{{"years", QJsonArray{"2024"}}}}}}})});
    service.onSequence("GET", "/api/testimonials", {Reply::status(500), Reply::json(page(3, 3))});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return !screen->overviewLoading(); }));
    ASSERT_EQ(screen->phase(), "failed");
    EXPECT_FALSE(screen->hasFilterOptions());
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 3 && !screen->overviewLoading(); }));
    EXPECT_TRUE(screen->hasFilterOptions()) << "the filters stay gone after Retry";
    EXPECT_EQ(service.requestsTo("/api/testimonials/overview").size(), 2);
    // Once it came, it is not asked again.
    screen->loadMore();
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestsTo("/api/testimonials/overview").size(), 2);
}

// A further page that failed is asked again only by "Try again": scrolling
// on at the end of the feed asks nothing of a failing service. A first page
// that failed waits for Retry the same way.
TEST_F(StoriesScreen, AFailedPageIsAskedAgainOnlyByTryAgain)
{
    service.onSequence("GET", "/api/testimonials", {Reply::json(page(30, 100)), Reply::status(503), Reply::json(page(30, 100, 30))});
    ASSERT_NO_FATAL_FAILURE(open());
    screen->scrolled(5000, 5000);
    ASSERT_TRUE(waitUntil([&] { return screen->failed() && !screen->loading(); }));
    EXPECT_EQ(pages().size(), 2);
    for (int notch = 0; notch < 5; ++notch) {
        screen->scrolled(5000 + notch, 5000);
        EXPECT_FALSE(screen->loading()) << "scrolling asked the failed page again";
    }
    screen->fillWindow(0);
    EXPECT_FALSE(screen->loading());
    QCoreApplication::processEvents();
    EXPECT_EQ(pages().size(), 2) << "scrolling asked the failed page again";
    EXPECT_EQ(screen->count(), 30);
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 60 && !screen->loading(); }));
    EXPECT_EQ(pages().last().query.queryItemValue("page"), "2");
    EXPECT_FALSE(screen->failed());

    service.clearRecords();
    service.onSequence("GET", "/api/testimonials", {Reply::status(500), Reply::json(page(3, 3))});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(screen->phase(), "failed");
    screen->scrolled(0, 0);
    EXPECT_FALSE(screen->loading()) << "a failed first page asked again by scrolling";
    QCoreApplication::processEvents();
    EXPECT_EQ(pages().size(), 1);
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 3; }));
}

TEST_F(StoriesScreen, TheInitialStoryIsLookedForOnce)
{
    service.on("GET", "/api/testimonials", listOf(100));
    // In the first page: the dialog on the screen's own list at its index.
    ASSERT_NO_FATAL_FAILURE(open("s-3"));
    ASSERT_TRUE(waitUntil([&] { return screen->dialog() != nullptr; }));
    EXPECT_EQ(screen->dialog()->index(), 3);
    EXPECT_TRUE(screen->dialog()->navigable());
    EXPECT_EQ(screen->dialog()->counter(), "4 / 100");
    EXPECT_TRUE(screen->overlayOpen());

    // Only in the home's latest list: that story alone, no paging.
    Testimonial homeStory;
    homeStory.id = QStringLiteral("home-only");
    homeStory.name = QStringLiteral("Meera Iyer");
    HomeViewModel::getInstance().testimonialsStream().add(QList<Testimonial>{homeStory});
    ASSERT_NO_FATAL_FAILURE(open("home-only"));
    ASSERT_TRUE(waitUntil([&] { return screen->dialog() != nullptr; }));
    TopperDialogState *single = screen->dialog();
    EXPECT_EQ(single->story().value("name"), "Meera Iyer");
    EXPECT_FALSE(single->navigable());
    EXPECT_EQ(single->counter(), "");
    const int before = int(pages().size());
    single->go(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(int(pages().size()), before) << "no page for a story opened alone";

    // Nowhere: nothing opens, also not after a reload brings it.
    ASSERT_NO_FATAL_FAILURE(open("s-95"));
    screen->setYear("2024");
    ASSERT_TRUE(waitUntil([&] { return !screen->loading() && screen->count() == 30; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->dialog(), nullptr);
}

TEST_F(StoriesScreen, TheDialogStepsThroughTheListAndLoadsTheNextPage)
{
    service.on("GET", "/api/testimonials", listOf(45));
    ASSERT_NO_FATAL_FAILURE(open());
    screen->openTopper(0);
    TopperDialogState *dialog = screen->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->counter(), "1 / 45") << "the server's total, not the loaded count";

    // Previous on the first: the last loaded, nothing asked.
    test_env::wait(dialog->step(-1));
    EXPECT_EQ(dialog->index(), 29);
    EXPECT_EQ(pages().size(), 1);
    // Next on the last loaded: the next page, at its first story.
    test_env::wait(dialog->step(1));
    EXPECT_EQ(pages().size(), 2);
    EXPECT_EQ(dialog->index(), 30);
    EXPECT_EQ(dialog->story().value("name"), "Student 30");
    EXPECT_EQ(screen->count(), 45) << "the page went into the screen's own list";
    // Next on the very last with nothing more: the first again.
    while (dialog->index() != 44) test_env::wait(dialog->step(1));
    test_env::wait(dialog->step(1));
    EXPECT_EQ(dialog->index(), 0);
    EXPECT_EQ(pages().size(), 2);

    // Keys and swipes: Left and Right step; a slow swipe does nothing.
    EXPECT_TRUE(dialog->key(Qt::Key_Left));
    ASSERT_TRUE(waitUntil([&] { return dialog->index() == 44; }));
    EXPECT_FALSE(dialog->key(Qt::Key_Up));
    dialog->swipe(-150);
    EXPECT_EQ(dialog->index(), 44);
    dialog->swipe(-450);
    ASSERT_TRUE(waitUntil([&] { return dialog->index() == 0; })) << "leftwards: the next";
    dialog->swipe(450);
    ASSERT_TRUE(waitUntil([&] { return dialog->index() == 44; }));

    // A failing next page reports itself and starts again at the first.
    service.on("GET", "/api/testimonials", Reply::status(500));
    screen->setYear("2024");
    ASSERT_TRUE(waitUntil([&] { return screen->failed(); }));
    service.on("GET", "/api/testimonials", listOf(100));
    screen->loadMore();
    ASSERT_TRUE(waitUntil([&] { return screen->count() == 30 && !screen->loading(); }));
    screen->openTopper(29);
    dialog = screen->dialog();
    service.on("GET", "/api/testimonials", Reply::status(500));
    test_env::wait(dialog->step(1));
    EXPECT_EQ(dialog->index(), 0);
    EXPECT_TRUE(screen->failed());
}

TEST_F(StoriesScreen, NextOnTheLastWhileTheFeedLoadsItsNextPageWaitsForThatPage)
{
    // The feed neared its end and asked for page 2; the student steps past
    // the last loaded story before it came.
    fake_api::HeldReplies slow;
    const fake_api::Handler second = slow(Reply::json(page(15, 45, 30)), Reply::json(page(15, 45, 30)));
    service.on("GET", "/api/testimonials", [second](const fake_api::RecordedRequest &request) {
        return request.query.queryItemValue("page") == "1" ? Reply::json(page(30, 45)) : second(request);
    });
    ASSERT_NO_FATAL_FAILURE(open());
    screen->openTopper(29);
    TopperDialogState *dialog = screen->dialog();
    ASSERT_NE(dialog, nullptr);
    screen->scrolled(5000, 5000);
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    QCoro::Task<> step = dialog->step(1);
    EXPECT_TRUE(dialog->loadingMore());
    slow.open();
    test_env::wait(std::move(step));
    EXPECT_EQ(dialog->index(), 30) << "the page that was on its way, not the first story";
    EXPECT_EQ(dialog->story().value("name"), "Student 30");
    EXPECT_EQ(pages().size(), 2) << "the running request, not a second one";
}

TEST(TopperDialog, ASingleStoryHasNoWayToStep)
{
    auto one = std::make_shared<QList<Testimonial>>(QList<Testimonial>{Testimonial()});
    bool asked = false;
    TopperDialogState dialog(one, 0, {[] { return qint64(1); }, [&]() -> QCoro::Task<bool> {
                                          asked = true;
                                          co_return true;
                                      }, {}, {}});
    EXPECT_FALSE(dialog.navigable());
    EXPECT_EQ(dialog.counter(), "");
    EXPECT_FALSE(dialog.key(Qt::Key_Right));
    dialog.swipe(-900);
    EXPECT_EQ(dialog.index(), 0);
    EXPECT_FALSE(asked);
    // Without a load-more action Next wraps to the first.
    auto three = std::make_shared<QList<Testimonial>>(QList<Testimonial>(3));
    TopperDialogState wrap(three, 2, {[] { return qint64(3); }, {}, {}, {}});
    test_env::wait(wrap.step(1));
    EXPECT_EQ(wrap.index(), 0);
    // Stories the caller appends while it is open are reachable.
    three->append(Testimonial());
    test_env::wait(wrap.step(-1));
    EXPECT_EQ(wrap.index(), 3);
}

TEST(SelectionsStrip, SlidesAndCounts)
{
    SelectionsStripState strip;
    strip.setCurrentYear(2026);
    EXPECT_EQ(strip.slideCount(), 1) << "no years: the current-year slide alone";
    EXPECT_EQ(strip.slideView().value("label").toString(),
              "Selections in 2026: you can also be in the list. Tap for the next year");
    strip.next();
    EXPECT_EQ(strip.shownSlide(), 0);

    strip.setYears({{2024, 1234567, SelectionsByBoard{0, 5, 0}}});
    EXPECT_EQ(strip.slideCount(), 2);
    strip.next();
    EXPECT_EQ(strip.shownSlide(), 1);
    const QVariantList boards = strip.slideView().value("boards").toList();
    ASSERT_EQ(boards.size(), 1) << "boards with no selections are left out";
    EXPECT_EQ(boards.first().toMap().value("label"), "Railways");
    // Fewer years than the slide it stood on: the last one shows.
    strip.setYears({});
    EXPECT_EQ(strip.shownSlide(), 0);

    EXPECT_EQ(SelectionsStripState::countUp(1234567, 0), "0");
    EXPECT_EQ(SelectionsStripState::countUp(1234567, 0.5), "6,17,284");
    EXPECT_EQ(SelectionsStripState::countUp(1234567, 0.999), "12,33,332");
    EXPECT_EQ(SelectionsStripState::countUp(1234567, 1), "12,34,567+") << "the + only at the end";
    EXPECT_EQ(SelectionsStripState::countAt(5, 1), "5");
}
