// The ceremony hub's state holder against the loopback service: its columns
// by width, the countdown's texts and its minute tick that runs only while
// the page is in sight, a failed answer's toast, and a card opening the
// ceremony's page with its record.
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "screens/festora/festora_hub_screen_state.h"
#include "support/recording_launcher.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QTimeZone>
#include <QTest>

namespace festora_hub_test {

using Reply = fake_api::Reply;
using namespace std::chrono_literals;

const QDateTime kStart(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

QJsonObject feed(QJsonObject rsvp = QJsonObject{{"answer", "yes"}, {"guests", 1}})
{
    const auto past = [](const char *id, int year, QJsonObject extra = {}) {
        QJsonObject e{{"id", id}, {"year", year}, {"city", "Jaipur"}, {"date", "2025-03-15T11:30:00Z"},
                      {"felicitatedCount", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it) e.insert(it.key(), it.value());
        return e;
    };
    return QJsonObject{
        {"state", 200},
        {"data", QJsonObject{{"upcoming", QJsonObject{{"id", "u-1"}, {"year", 2026}, {"city", "New Delhi"},
                                                      {"venue", "Hall"}, {"dateTime", kStart.toString(Qt::ISODate)},
                                                      {"attendingCount", 1842}}},
                             {"rsvp", rsvp},
                             {"past", QJsonArray{past("p-1", 2025, {{"highlightsUrl", "h.mp4"}, {"highlightsSeconds", 60},
                                                                    {"fullSeconds", 3800}, {"felicitatedCount", 0}}),
                                                 past("p-2", 2024)}}}}};
}

class FestoraHubTest : public network_test::NetworkTest {
protected:
    QObject toastHost;
    ManualClock clock{kStart.addSecs(-(3 * 86400 + 5 * 3600 + 30))};

    void SetUp() override
    {
        NetworkTest::SetUp();
        ScreenRegistry::instance().registerRecordedScreens();
        appRouter().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    std::unique_ptr<FestoraHubScreenState> loaded(const QJsonObject &reply = feed())
    {
        service.on("GET", "/api/festora", Reply::json(reply));
        auto hub = std::make_unique<FestoraHubScreenState>(std::make_shared<FestoraRepository>(), clock);
        hub->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub->phase() != "loading"; }, 10000));
        return hub;
    }
    static QString lastToast()
    {
        const auto &entries = ToastController::instance().entries();
        return entries.isEmpty() ? QString() : entries.last().message;
    }
};

} // namespace festora_hub_test

using namespace festora_hub_test;

TEST(FestoraHubLayout, ColumnsByWidth)
{
    const struct {
        double width;
        bool wide;
        double gutter;
        int columns;
    } cases[] = {
        {719, false, 16, 1}, {720, true, 32, 2}, {1000, true, 32, 3}, {1440, true, 32, 4}, {1600, true, 80, 4},
    };
    for (const auto &c : cases) {
        const FestoraHubLayout layout = FestoraHubLayout::forWidth(c.width);
        EXPECT_EQ(layout.wide, c.wide) << c.width;
        EXPECT_DOUBLE_EQ(layout.gutter, c.gutter) << c.width;
        EXPECT_EQ(layout.ceremonyColumns, c.columns) << c.width;
    }
    EXPECT_DOUBLE_EQ(FestoraHubLayout::forWidth(1600).content, 1440) << "the content stays 1440 wide";
}

TEST(FestoraHubCountdown, TextsByTimeLeft)
{
    const struct {
        std::chrono::milliseconds left;
        const char *text;
    } cases[] = {
        {3 * 24h + 5h + 30min, "3d 5h to go"},
        {5h + 59min, "0d 5h to go"},
        {59min, "Today"},
        {0ms, "Today"},
        {-1ms, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(festoraCountdownLabel(c.left), c.text) << c.left.count();
}

TEST_F(FestoraHubTest, TheCountdownTicksEachMinuteOnlyWhileShown)
{
    const auto hub = loaded();
    EXPECT_EQ(hub->countdown(), "3d 5h to go");
    EXPECT_EQ(hub->countdownStyled(), "<font color=\"#FFD400\"><b>3</b></font>d <font color=\"#FFD400\"><b>5</b></font>h to go");
    EXPECT_EQ(clock.pendingCount(), 0) << "a page not yet shown keeps no timer";

    hub->setShown(true);
    EXPECT_EQ(clock.pendingCount(), 1);
    clock.advance(60 * 1000);
    EXPECT_EQ(hub->countdown(), "3d 4h to go") << "the minute that crossed the hour";
    EXPECT_EQ(clock.pendingCount(), 1);

    // Covered or hidden: no timer runs; shown again, it reads the time at once.
    hub->setShown(false);
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.setNow(kStart.addSecs(-600));
    EXPECT_EQ(hub->countdown(), "3d 4h to go");
    hub->setShown(true);
    EXPECT_EQ(hub->countdown(), "Today");

    // Once the ceremony has begun the countdown goes, and so does its timer.
    clock.advance(11 * 60 * 1000);
    EXPECT_EQ(hub->countdown(), "");
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(FestoraHubTest, TheCardFollowsTheAnswerAndAFailureToasts)
{
    service.on("DELETE", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}}));
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 500}, {"msg", "Seats are full"}}));
    const auto hub = loaded();
    EXPECT_EQ(hub->answer(), "yes");
    EXPECT_EQ(hub->guests(), 1);
    EXPECT_EQ(hub->attending(), "1,842 toppers and families attending");

    hub->changeAnswer();
    EXPECT_EQ(hub->answer(), "") << "the question shows at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/festora/u-1/rsvp").size() == 1; }, 10000));

    hub->answerWith("maybe");
    EXPECT_EQ(hub->answeredMessage(), "Marked as maybe — We'll remind you 3 days before");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Seats are full"; }, 10000));
    EXPECT_EQ(hub->answer(), "") << "the refused answer is taken back";
}

TEST_F(FestoraHubTest, CardsReadTheirCeremonyAndOpenItsPage)
{
    const auto hub = loaded();
    ASSERT_EQ(hub->phase(), "ready");
    const QVariantList cards = hub->ceremonies();
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap first = cards.at(0).toMap();
    EXPECT_EQ(first.value("caption").toString(), "Highlights · 1 min");
    EXPECT_TRUE(first.value("hasPlay").toBool());
    EXPECT_TRUE(first.value("meta").toString().startsWith("0 toppers felicitated · "));
    EXPECT_TRUE(first.value("meta").toString().endsWith(" · 1h 3m ceremony"));
    const QVariantMap second = cards.at(1).toMap();
    EXPECT_EQ(second.value("caption").toString(), "") << "no highlights, no caption";
    EXPECT_FALSE(second.value("hasPlay").toBool());
    EXPECT_TRUE(second.value("meta").toString().startsWith("1 topper felicitated · "));

    // A year that matches nothing leaves the list empty and says so above.
    hub->cubit().setFilters(std::nullopt, 2019);
    EXPECT_TRUE(hub->ceremonies().isEmpty());
    EXPECT_NE(hub->subtitle(), "Our toppers, felicitated on stage");
    hub->cubit().resetFilters();
    EXPECT_EQ(hub->subtitle(), "Our toppers, felicitated on stage");

    hub->openCeremony(1);
    ASSERT_EQ(appRouter().currentRouteName(), "FestoraEventRoute");
    const auto *top = appRouter().topPage();
    ASSERT_NE(top, nullptr);
    const auto &args = *top->record.argsAs<FestoraEventRouteArgs>();
    EXPECT_EQ(*args.eventId, "p-2");
    ASSERT_TRUE(args.event);
    EXPECT_EQ(args.event->year, 2024);
}

TEST_F(FestoraHubTest, EmptyAndFailedFeeds)
{
    EXPECT_EQ(loaded(QJsonObject{{"state", 200}, {"data", QJsonObject{}}})->phase(), "empty");
    const auto failed = loaded(QJsonObject{{"state", 500}});
    EXPECT_EQ(failed->phase(), "error");
    EXPECT_EQ(failed->errorMessage(), "Couldn't load Selection Festora.");
}

TEST(FestoraHubCalendar, TheLinkIsThreeHoursFromTheStartInUtc)
{
    FestoraUpcoming upcoming;
    upcoming.year = 2026;
    upcoming.city = QStringLiteral("New Delhi");
    upcoming.venue = QStringLiteral("Talkatora & Hall");
    // 17:30 in India.
    upcoming.dateTime = QDateTime(QDate(2026, 3, 14), QTime(17, 30), QTimeZone(5 * 3600 + 1800));
    EXPECT_EQ(FestoraHubScreenState::_calendarLink(upcoming, QStringLiteral("https://calendar.example/render")),
              "https://calendar.example/render?action=TEMPLATE&text=Selection%20Festora%202026"
              "&dates=20260314T120000Z/20260314T150000Z&location=Talkatora%20%26%20Hall,%20New%20Delhi");
}

TEST_F(FestoraHubTest, AddingToTheCalendarOpensTheWebLinkOrToasts)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto hub = loaded();
    hub->addToCalendar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 10000));
    EXPECT_TRUE(launcher.launched.last().startsWith("https://calendar.google.com/calendar/render?action=TEMPLATE&text=Selection"));
    EXPECT_EQ(lastToast(), "");

    launcher.opens = false;
    hub->addToCalendar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Could not open calendar"; }, 10000));
    LinkLauncher::setInstance(previous);
}
