// The home page's own sections, without a window: the two number-label
// rules (a channel's audience and the community), the support availability
// line and its recheck on the home's clock, the pinned quick tiles and their
// picker, the watch-history card width, and the help section's actions
// over the applied brand settings.
#include "analytics/app_events.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "persistence/shared_preference_manager.h"
#include "screens/home_screen/nested_tabs/home_tab/brand_channels_sheet.h"
#include "screens/home_screen/nested_tabs/home_tab/home_continue_strip.h"
#include "screens/home_screen/nested_tabs/home_tab/home_need_help.h"
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"
#include "screens/home_screen/nested_tabs/home_tab/home_watch_history.h"
#include "support/recording_launcher.h"
#include "utils/brand/brand_settings.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/home_view_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace home_shortcut_sections_test {

// India time written as UTC: IST minus 5 h 30 min. 2026-01-02 is a Friday.
QDateTime ist(int y, int mo, int d, int h, int mi)
{
    // The wall time is built as UTC and then moved back 19800 seconds, so ist(2026, 1, 2, 8, 0) is
    // 02:30 UTC on the same day. A time before 05:30 lands on the previous UTC date: 00:15 on
    // Saturday is 18:45 UTC on Friday, so weekdays have to be taken in India time.
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).addSecs(-19800);
}

// Applying replaces the settings as a whole instead of merging them: the help section test applies
// contacts alone and then expects the follow links to be gone. Text that does not parse gives an
// empty object, so a typo in a literal shows up as missing settings and not as a parse error.
void applyBrand(const char *json)
{
    QJsonObject settings = QJsonDocument::fromJson(QByteArray(json)).object();
    // Inserted after parsing, so the literals can leave the title out; a title given in the JSON
    // would be overwritten.
    settings.insert(QStringLiteral("title"), QStringLiteral("Zolvani"));
    BrandUtils::applyBrandSettings(BrandSettingsData::fromJson(settings));
}

// Keeps the event names in the order they were tracked, so a test can check both which clicks were
// counted and their sequence. Standalone events complete at once and leave no trace in the list.
class RecordingEvents : public AppEventsSink {
public:
    QStringList names;
    void track(const AppEvent &event) override { names << app_event_type::eventName(event.type); }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override { co_return; }
};

// Figures are cut, not rounded: 1150 gives 1.1K and 99999 gives 99.9K. Thousands keep one decimal
// below 100000 and none from there on, millions keep up to two, and trailing zeros go, so 1050 is
// 1K. The sign is tested before the fraction is cut, which is why 0.5 still gets a label, "0
// followers", while 0 gets none. Huge counts stop at 9e18, just under the 64-bit limit.
TEST(HomeLabels, AChannelsAudience)
{
    const struct { std::optional<double> count; const char *noun; std::optional<QString> label; } cases[] = {
        {999, "subscriber", "999 subscribers"},     {1000, "subscriber", "1K subscribers"},
        {1050, "subscriber", "1K subscribers"},     {1150, "subscriber", "1.1K subscribers"},
        {1500, "subscriber", "1.5K subscribers"},   {12345, "subscriber", "12.3K subscribers"},
        {99999, "subscriber", "99.9K subscribers"}, {100000, "subscriber", "100K subscribers"},
        {250000, "follower", "250K followers"},     {999999, "subscriber", "999K subscribers"},
        {1000000, "subscriber", "1M subscribers"},  {1010000, "subscriber", "1.01M subscribers"},
        {1050000, "follower", "1.05M followers"},   {1100000, "subscriber", "1.1M subscribers"},
        {2500000, "follower", "2.5M followers"},    {3000000, "follower", "3M followers"},
        {1, "follower", "1 follower"},              {0.5, "follower", "0 followers"},
        {1.9, "follower", "1 follower"},            {0, "follower", std::nullopt},
        {-5, "follower", std::nullopt},             {std::nullopt, "follower", std::nullopt},
        // A count past 64 bits never wraps into a negative figure.
        {1e20, "subscriber", "9000000000000M subscribers"},
        {1e300, "follower", "9000000000000M followers"},
    };
    // A missing count is printed as -1 in a failure message, since an empty optional has no number
    // to show.
    for (const auto &c : cases)
        EXPECT_EQ(brand_channels::channelAudienceLabel(c.count, QString::fromLatin1(c.noun)), c.label)
            << c.count.value_or(-1);
}

// Below 1000 the exact count shows without a plus. From 1000 the thousands lose their decimals, so
// 12345 becomes 12K+, while millions keep two cut decimals, so 2345678 becomes 2.34M+ and not
// 2.35M+. Zero and negative counts give no label.
TEST(HomeLabels, TheCommunity)
{
    // Whole thousands with "+", unlike a channel's audience.
    const struct { qint64 count; std::optional<QString> label; } cases[] = {
        {950, "950 community"},          {999, "999 community"},         {1000, "1K+ community"},
        {12345, "12K+ community"},       {999999, "999K+ community"},    {1000000, "1M+ community"},
        {1010000, "1.01M+ community"},   {1050000, "1.05M+ community"},  {1500000, "1.5M+ community"},
        {2345678, "2.34M+ community"},   {5000000, "5M+ community"},     {0, std::nullopt},
        {-3, std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(need_help::communityLabel(c.count), c.label) << c.count;
}

// The view model, brand settings, launcher, event sink and toasts are shared by the whole process,
// so each test starts and ends by putting them back. The clock, launcher and sink handed to them
// are members of this fixture and have to be withdrawn before it is destroyed.
class HomeSections : public testing::Test {
protected:
    // Friday 08:00, two hours before the weekday opening in weekdaysBrand; the clock test relies
    // on starting out offline.
    ManualClock clock{ist(2026, 1, 2, 8, 0)};
    RecordingLauncher launcher;
    // What was installed before the test, as returned by setInstance, so TearDown can put exactly
    // that back.
    LinkLauncher *previousLauncher = nullptr;
    RecordingEvents events;
    AppEventsSink *previousSink = nullptr;

    void SetUp() override
    {
        // The manual clock goes in first, so the reset and whatever the test starts afterwards
        // already run with it.
        HomeViewModel::getInstance().setClock(&clock);
        HomeViewModel::getInstance().reset();
        BrandSettingsNotifier::instance().resetForTests();
        // No stored picks means the three default tiles. Without this, picks left by an earlier
        // test would decide what the tile test sees.
        SharedPreferenceManager().setString(HomeViewModel::quickShortcutPicksKey, std::nullopt);
        previousLauncher = LinkLauncher::setInstance(&launcher);
        previousSink = AppEvents::setSink(&events);
        ToastController::instance().reset();
    }
    void TearDown() override
    {
        // From here to the clock's removal, the pointers to fixture members are taken out of the
        // shared objects. The view model is reset while the manual clock still exists, and only
        // then let go of it.
        AppEvents::setSink(previousSink);
        LinkLauncher::setInstance(previousLauncher);
        BrandSettingsNotifier::instance().resetForTests();
        SharedPreferenceManager().setString(HomeViewModel::quickShortcutPicksKey, std::nullopt);
        HomeViewModel::getInstance().reset();
        HomeViewModel::getInstance().setClock(nullptr);
        ToastController::instance().reset();
    }
};

// Monday to Friday from 10:00 to 18:00, Saturday from 09:30 to 13:00.
const char *weekdaysBrand = R"({"support": {"hoursLabel": "Mon–Fri, 10 AM – 6 PM", "schedule": [
    {"day": 1, "open": "10:00", "close": "18:00"}, {"day": 2, "open": "10:00", "close": "18:00"},
    {"day": 3, "open": "10:00", "close": "18:00"}, {"day": 4, "open": "10:00", "close": "18:00"},
    {"day": 5, "open": "10:00", "close": "18:00"}, {"day": 6, "open": "09:30", "close": "13:00"}],
    "closedDates": ["2026-01-26"]}})";

TEST_F(HomeSections, TheAvailabilityLine)
{
    // Day 1 is Monday, and Friday 2026-01-02 is day 5. From Friday evening the next opening is
    // three days off, so the line names the weekday instead of saying "tomorrow".
    const char *mondaysOnly = R"({"support": {"hoursLabel": "Mondays", "schedule": [{"day": 1, "open": "09:00", "close": "12:00"}]}})";
    const char *neverOpen = R"({"support": {"hoursLabel": "By appointment", "schedule": []}})";
    // Both openings sit at the awkward ends of a 12-hour clock: 12:30 has to read as PM, and 00:15
    // as 12:15 AM and not 0:15 AM.
    const char *lateOpening = R"({"support": {"hoursLabel": "Evenings", "schedule": [{"day": 5, "open": "12:30", "close": "23:00"}, {"day": 6, "open": "00:15", "close": "01:00"}]}})";
    // When open, the status is the hours label. When closed, it names the next opening: "Back at"
    // for the same day, "Back tomorrow at" for the next, the weekday for a later one, and the
    // hours label again if the schedule has none. Friday 19:00 is past the 18:00 close, so
    // Saturday 09:30 comes next.
    const struct { const char *name; const char *brand; QDateTime at; bool online; QString status; } cases[] = {
        {"open", weekdaysBrand, ist(2026, 1, 2, 11, 0), true, "Mon–Fri, 10 AM – 6 PM"},
        {"before the opening the same day", weekdaysBrand, ist(2026, 1, 2, 8, 0), false, "Back at 10:00 AM"},
        {"Friday evening", weekdaysBrand, ist(2026, 1, 2, 19, 0), false, "Back tomorrow at 9:30 AM"},
        {"Friday evening, Mondays only", mondaysOnly, ist(2026, 1, 2, 19, 0), false, "Back Mon at 9:00 AM"},
        {"no opening within a week", neverOpen, ist(2026, 1, 2, 19, 0), false, "By appointment"},
        {"an afternoon opening", lateOpening, ist(2026, 1, 2, 9, 0), false, "Back at 12:30 PM"},
        {"just after midnight", lateOpening, ist(2026, 1, 2, 23, 30), false, "Back tomorrow at 12:15 AM"},
    };
    for (const auto &c : cases) {
        // Needed in each round because isOnline takes just a time and gets the schedule from the
        // applied settings.
        applyBrand(c.brand);
        EXPECT_EQ(need_help::isOnline(c.at), c.online) << c.name;
        const QString hours = BrandUtils::brandSupport->hoursLabel.value_or(QString());
        // The expected online value is passed in, not the one isOnline returned, so a mistake
        // there does not also fail the status check.
        EXPECT_EQ(need_help::statusLabel(hours, c.online, BrandUtils::brandSupport, c.at), c.status) << c.name;
    }
    // Times are read leniently. "18" has no minutes and counts as 18:00, "13:5" means five past
    // one, and an unreadable hour counts as 0, which makes "x:30" read 12:30 AM.
    for (const auto &[open, time] : {std::pair{"09:00", "9:00 AM"}, {"12:30", "12:30 PM"}, {"00:15", "12:15 AM"},
                                     {"13:5", "1:05 PM"}, {"18", "6:00 PM"}, {"x:30", "12:30 AM"}})
        EXPECT_EQ(need_help::openingTime(QString::fromLatin1(open)), QString::fromLatin1(time)) << open;
}

TEST_F(HomeSections, TheAvailabilityLineFollowsTheClockAndTheBrandSettings)
{
    // Created before any settings exist, so the later checks prove that the line hears about the
    // settings by itself and is not merely built from them.
    HomeAvailabilityState line;
    EXPECT_EQ(line.hoursLabel(), "") << "nothing before brand settings are applied";
    EXPECT_FALSE(line.online());

    // The clock has not moved since 08:00, so the new text can come only from the settings being
    // applied.
    applyBrand(weekdaysBrand);
    EXPECT_EQ(line.hoursLabel(), "Mon–Fri, 10 AM – 6 PM") << "shown as soon as settings are applied";
    EXPECT_FALSE(line.online());
    EXPECT_EQ(line.status(), "Back at 10:00 AM");
    // The spoken text puts the state in words ahead of the status.
    EXPECT_EQ(line.spoken(), "Offline, Back at 10:00 AM");

    // 09:59:30: the opening comes within the next minute, with no tap.
    clock.setNow(ist(2026, 1, 2, 9, 59).addSecs(30));
    // Attached after the settings were applied, so the count covers the rechecks alone.
    QSignalSpy changes(&line, &HomeAvailabilityState::changed);
    // The step has to carry the time from 09:59:30 past 10:00, which holds as long as recheckMs is
    // at least 30 seconds.
    clock.advance(HomeAvailabilityState::recheckMs);
    EXPECT_TRUE(line.online());
    EXPECT_EQ(line.status(), "Mon–Fri, 10 AM – 6 PM");
    EXPECT_EQ(changes.size(), 1);
    // Still within opening hours, so the state is the same and no second signal may go out.
    clock.advance(HomeAvailabilityState::recheckMs);
    EXPECT_EQ(changes.size(), 1) << "a recheck that changes nothing says nothing";

    // Off screen nothing is timed; back on screen it rechecks at once.
    line.setActive(false);
    // The recheck is cancelled, not just ignored when it fires. Other code that leaves work
    // waiting on this clock would break the count too.
    EXPECT_EQ(clock.pendingCount(), 0);
    // Half an hour after Friday's close. With no timer running, nothing picks this up until the
    // line is made active again.
    clock.setNow(ist(2026, 1, 2, 18, 30));
    line.setActive(true);
    EXPECT_FALSE(line.online());
    EXPECT_EQ(line.status(), "Back tomorrow at 9:30 AM");
    // Exactly one: becoming active restarts the recheck without stacking a second timer on an old
    // one.
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST_F(HomeSections, TheQuickTiles)
{
    HomeQuickTilesState tiles;
    // A place without a shortcut has an empty key, so blanks show up in this list and the
    // comparisons also check how many places there are.
    const auto keysOf = [&] {
        QStringList keys;
        for (const QVariant &place : tiles.tiles()) keys << place.toMap().value("key").toString();
        return keys;
    };
    EXPECT_EQ(keysOf(), (QStringList{"daily_quiz", "ai_test", "current_affairs"})) << "the defaults";
    EXPECT_EQ(tiles.tiles().first().toMap().value("badge"), "Free");
    // The size of the whole catalogue, pinned or not; adding or removing a shortcut changes this
    // figure.
    EXPECT_EQ(tiles.optionKeys().size(), 15);
    // A chip's option is the catalogue's, and a key outside it shows as itself.
    EXPECT_EQ(tiles.option("daily_quiz", false).value("label").toString(), "Daily Quiz");
    EXPECT_EQ(tiles.option("no_such_shortcut", false).value("label").toString(), "no_such_shortcut");
    EXPECT_FALSE(tiles.expanded());
    tiles.toggleExpanded();
    EXPECT_TRUE(tiles.expanded());

    // A fourth pin is refused with the hint; unpinning hides it at once.
    tiles.toggle("test_series");
    // Three are already pinned by default, so test_series changes nothing but the hint.
    EXPECT_TRUE(tiles.limitHint()->visible());
    EXPECT_EQ(tiles.selected().size(), 3);
    EXPECT_TRUE(tiles.limitHint()->timerForTest().isActive());
    // The timer's interval is read directly, which spares the test a wait of 2.2 seconds.
    EXPECT_EQ(tiles.limitHint()->timerForTest().interval(), 2200);
    // ai_test is pinned, so this toggle takes it off. The pins drop from three to two, the hint no
    // longer applies, and it goes without waiting for its timer.
    tiles.toggle("ai_test");
    EXPECT_FALSE(tiles.limitHint()->visible());
    tiles.toggle("current_affairs");
    // Places are filled up to three with blanks as long as something is pinned; with no pins the
    // list is empty, as checked further down.
    EXPECT_EQ(keysOf(), (QStringList{"daily_quiz", "", ""})) << "one pick still has three places";

    // Catalogue order, whatever the order of pinning.
    tiles.toggle("daily_quiz");
    tiles.toggle("free_ebooks");
    // Pinned after free_ebooks, yet expected in front of it.
    tiles.toggle("daily_quiz");
    EXPECT_EQ(keysOf(), (QStringList{"daily_quiz", "free_ebooks", ""}));
    tiles.toggle("todays_classes");
    EXPECT_EQ(tiles.selected(), (QStringList{"daily_quiz", "free_ebooks", "todays_classes"}));
    // Today's classes is the one pinned tile here without the "Free" badge.
    for (const QVariant &place : tiles.tiles()) {
        const QVariantMap p = place.toMap();
        EXPECT_EQ(p.value("badge").toString(), p.value("key") == "todays_classes" ? "" : "Free") << p.value("key").toString().toStdString();
    }
    // Today's classes asks for the schedule sheet; it needs no screen.
    QSignalSpy sheet(&tiles, &HomeQuickTilesState::scheduleSheetRequested);
    // Handled by a signal, which is why no screen is registered for it, unlike the daily test tile
    // below.
    tiles.open("todays_classes");
    EXPECT_EQ(sheet.size(), 1);

    // Nothing pinned: no row at all, only the toggle.
    for (const QString &key : tiles.selected()) tiles.toggle(key);
    EXPECT_TRUE(tiles.tiles().isEmpty());
    // An empty list is stored, which differs from storing nothing: missing picks would bring the
    // defaults back at the next load.
    EXPECT_EQ(SharedPreferenceManager().getString(HomeViewModel::quickShortcutPicksKey), "[]");
    // A second state object stands for coming back to the page; it has to start from the same
    // empty choice.
    HomeQuickTilesState again;
    EXPECT_TRUE(again.tiles().isEmpty()) << "the empty choice is kept";
}

// Each pinned tile opens its own screen: the daily tests open the list
// screen in its daily-test mode, not the study plans.
TEST_F(HomeSections, TheDailyTestTileOpensTheDailyTests)
{
    // Opening needs the target screen to be registered. A blank one is added when none is there
    // and removed again at the end, so a registration made elsewhere is left as it was.
    ScreenRegistry &screens = ScreenRegistry::instance();
    const bool registered = screens.contains("PracticeBatchListScreen");
    if (!registered) screens.registerScreen("PracticeBatchListScreen", QUrl(QStringLiteral("qrc:/blank.qml")));
    // Starts from an empty router, so the top entry can only come from the tile.
    appRouter().resetForTest();
    HomeQuickTilesState tiles;
    tiles.open("daily_test");
    const AppRouter::Entry *top = appRouter().top();
    // An assertion that stops the test, because the next lines read through the pointer.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->built.screen, "PracticeBatchListScreen");
    // The same list screen is told its mode through this property, so checking the screen name
    // alone would not catch the wrong mode.
    EXPECT_EQ(top->built.properties.value("dailyTests"), QVariant(true));
    // The entry checked above belongs to the router, so the checks come before this reset.
    appRouter().resetForTest();
    if (!registered) screens.unregisterScreen("PracticeBatchListScreen");
}

// From 480 up, the width less 16 and less 12 for each whole card is divided by the number of whole
// cards plus a quarter: two at 480 and 500, four at 1000, five at 1300. Below 480 the card is a
// fixed 220, so the card gets narrower on crossing the limit, from 220 at 479 to about 195.6 at
// 480.
TEST(HomeWatchHistoryRow, TheCardWidth)
{
    const struct { double width, card; } cases[] = {
        {1000, (1000 - 16 - 48) / 4.25}, {500, (500 - 16 - 24) / 2.25}, {400, 220}, {247, 220}, {479, 220},
        {480, (480 - 16 - 24) / 2.25}, {1300, (1300 - 16 - 60) / 5.25},
    };
    for (const auto &c : cases) EXPECT_NEAR(HomeWatchHistoryState::cardWidth(c.width), c.card, 1e-9) << c.width;
    // Written out as plain figures, 936 / 4.25 and 460 / 2.25, so the check does not rest on the
    // table's formulas alone.
    EXPECT_NEAR(HomeWatchHistoryState::cardWidth(1000), 220.235, 1e-3);
    EXPECT_NEAR(HomeWatchHistoryState::cardWidth(500), 204.444, 1e-3);
}

// Values outside 0 to 100 are pulled to the nearer end, so -4 shows 0 and 140 shows 100; both ends
// pass unchanged.
TEST(HomeContinueCard, TheProgressIsClamped)
{
    for (const auto &[given, shown] : {std::pair<qint64, int>{-4, 0}, {0, 0}, {42, 42}, {100, 100}, {140, 100}})
        EXPECT_EQ(HomeContinueSectionState::clampedProgress(given), shown) << given;
}

// Facebook and X links, YouTube with two channels (one inactive), WhatsApp
// with only its follow-us link.
const char *followBrand = R"({"followUs": {"brand": {"imageUrl": "",
        "facebook": {"value": " https://facebook.com/zolvani ", "isActive": true},
        "twitter": {"value": "https://x.com/zolvani", "isActive": false},
        "whatsapp": {"value": "https://whatsapp.com/channel/zolvani", "isActive": true}},
        "communityCount": 999999},
    "contactUs": {"phoneNumber": {"value": "+91 80 4000 1234", "isActive": true},
                  "email": {"value": "", "isActive": true}},
    "youtubeChannels": [
        {"url": "https://youtube.com/@b", "name": "B", "subscribers": 1500, "priority": 3},
        {"url": "https://youtube.com/@off", "name": "Off", "priority": 1, "isActive": false},
        {"url": " ", "name": "Blank", "priority": 0},
        {"url": "https://youtube.com/@a", "name": " ", "shortName": "A", "priority": 1, "isMain": true}],
    "instagramChannels": [{"url": "https://instagram.com/x", "name": "X", "isActive": false}]})";

TEST_F(HomeSections, TheHelpSectionOverTheAppliedBrandSettings)
{
    // Created before the settings, so what follows tests that it updates in place.
    NeedHelpState help;
    EXPECT_FALSE(help.hasAny()) << "before brand settings every platform is unavailable";
    for (const BrandChannelPlatform p : {BrandChannelPlatform::youtube, BrandChannelPlatform::telegram,
                                         BrandChannelPlatform::instagram, BrandChannelPlatform::whatsapp})
        EXPECT_FALSE(brand_channels::isAvailable(p));
    // With no settings applied, a built-in community figure shows instead of an empty label.
    EXPECT_EQ(help.communityLabel(), "5M+ community");

    QSignalSpy changed(&help, &NeedHelpState::changed);
    applyBrand(followBrand);
    // One signal for the whole set of settings, although links, contacts and channels all changed
    // together.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(help.hasAny());
    // 999999 is cut to 999K and does not round up to 1M.
    EXPECT_EQ(help.communityLabel(), "999K+ community");
    QStringList keys;
    for (const QVariant &tile : help.followTiles()) keys << tile.toMap().value("key").toString();
    // X is switched off and Instagram's one channel is inactive, so neither appears. YouTube stays
    // because some of its channels can be opened.
    EXPECT_EQ(keys, (QStringList{"youtube", "facebook", "whatsapp"})) << "an inactive channel makes no tile";

    // A platform with channels opens its sheet, listed by priority.
    QSignalSpy sheets(&help, &NeedHelpState::channelsSheetRequested);
    help.openFollow("youtube");
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first().first(), "youtube");
    // Opening the sheet must not start a link as well; the choice is left to the sheet's rows.
    EXPECT_TRUE(launcher.launched.isEmpty());
    BrandChannelsSheetState sheet;
    sheet.setPlatform("youtube");
    EXPECT_EQ(sheet.title(), "YouTube channels");
    EXPECT_EQ(sheet.subtitle(), "Pick a channel to open it on YouTube");
    // Four channels are given and two are listed: "Off" is inactive and "Blank" has an address
    // made of spaces.
    ASSERT_EQ(sheet.rows().size(), 2);
    // Channel A is last in the JSON, but its priority 1 comes before B's 3.
    const QVariantMap first = sheet.rows().at(0).toMap();
    EXPECT_EQ(first.value("name"), "A") << "the short name stands in for a blank name";
    // No subscriber count was given, so the audience is empty and the spoken text leaves that part
    // out instead of saying zero.
    EXPECT_EQ(first.value("audience"), "");
    EXPECT_EQ(first.value("spoken"), "A, main channel, opens YouTube");
    EXPECT_EQ(sheet.rows().at(1).toMap().value("spoken"), "B, 1.5K subscribers, opens YouTube");
    // The index counts the rows as shown, so 1 is B, even though B is first in the JSON.
    sheet.openRow(1);
    EXPECT_EQ(launcher.launched, QStringList{"https://youtube.com/@b"});

    // Without channels the follow-us link opens at once.
    help.openFollow("whatsapp");
    help.openFollow("facebook");
    // The first launch was channel B, hence mid(1). The Facebook address has spaces around it in
    // the settings and must be launched without them.
    EXPECT_EQ(launcher.launched.mid(1), (QStringList{"https://whatsapp.com/channel/zolvani", "https://facebook.com/zolvani"}));
    // Neither the Facebook link nor the channel row adds an event here, so four actions leave two
    // names.
    EXPECT_EQ(events.names, (QStringList{"FOLLOW_YOUTUBE_CLICK", "FOLLOW_WHATSAPP_CLICK"}));

    // Contacts: the number as applied now; an empty one says so.
    QObject toastHost;
    // The host is a local object, so it is detached at the end of the test, before it is
    // destroyed.
    ToastController::instance().attachHost(&toastHost);
    help.contact("call");
    // Spaces are dropped from the number while the leading plus stays.
    EXPECT_EQ(launcher.launched.last(), "tel:+918040001234");
    help.contact("email");
    // Still four launches: channel B, WhatsApp, Facebook and the call. Being marked active does
    // not help an empty address.
    EXPECT_EQ(launcher.launched.size(), 4);
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().message, "Email support is not active right now.");
    applyBrand(R"({"contactUs": {"phoneNumber": {"value": "999", "isActive": true}}})");
    help.contact("call");
    // The same help object is used, so the number is looked up when the button is pressed and not
    // kept from earlier.
    EXPECT_EQ(launcher.launched.last(), "tel:999");
    // The email press is counted even though nothing was launched.
    EXPECT_EQ(events.names.mid(2), (QStringList{"HELP_CALL_CLICK", "HELP_EMAIL_CLICK", "HELP_CALL_CLICK"}));
    EXPECT_FALSE(help.hasAny());

    // Links are the service's data: only web, mail and phone links leave
    // the program.
    applyBrand(R"json({"followUs": {"brand": {"imageUrl": "", "facebook": {"value": "file:///etc/passwd", "isActive": true}}},
                       "telegramChannels": [{"url": "javascript:alert(1)", "name": "T"}]})json");
    // The count before two links of other kinds; both attempts must leave it as it is.
    const qsizetype launched = launcher.launched.size();
    help.openFollow("facebook");
    BrandChannelsSheetState telegram;
    telegram.setPlatform("telegram");
    // The channel can still be chosen in the sheet; the refusal comes when its link is opened.
    telegram.openRow(0);
    EXPECT_EQ(launcher.launched.size(), launched);
    EXPECT_EQ(ToastController::instance().entries().last().message, "Invalid link");
    ToastController::instance().detachHost(&toastHost);
}

TEST_F(HomeSections, TheContinueStripFollowsTheViewModel)
{
    // The section is fed straight into the view model's stream below, so this test needs no
    // service.
    HomeContinueSectionState strip;
    EXPECT_EQ(strip.count(), 0) << "nothing before an answer";
    HomeContinueSectionData section;
    // Spaces count as no title, so the strip falls back to its own heading.
    section.title = QStringLiteral("   ");
    HomeContinueItem resume;
    resume.course.id = QStringLiteral("c1");
    resume.course.title = QStringLiteral("One");
    // No other picture is set on the course, which forces the fallback.
    resume.course.bannerSquare = QStringLiteral("https://img.example/square.png");
    resume.course.progressPercentage = 140;
    section.items = {resume};
    HomeViewModel::getInstance().continueSectionStream().add(section);
    EXPECT_EQ(strip.title(), "Continue where you left") << "a title of spaces";
    ASSERT_EQ(strip.count(), 1);
    const QVariantMap card = strip.itemAt(0);
    EXPECT_EQ(card.value("picture"), "https://img.example/square.png") << "the square banner stands in";
    EXPECT_EQ(card.value("progress"), 100);
    EXPECT_EQ(card.value("pill"), "Resume");
    // An index past the end gives an empty map.
    EXPECT_TRUE(strip.itemAt(1).isEmpty());
    HomeViewModel::getInstance().continueSectionStream().addError(QStringLiteral("Not now"));
    // The error also takes away the card shown before it, so an old course does not stay beside
    // the message.
    EXPECT_EQ(strip.count(), 0);
    EXPECT_EQ(strip.errorText(), "Not now") << "a failed load is no empty strip";
    HomeViewModel::getInstance().continueSectionStream().add(std::nullopt);
    EXPECT_EQ(strip.count(), 0) << "no section hides the strip";
    // An answer without a section is not a failure, so the earlier error text has to go as well.
    EXPECT_EQ(strip.errorText(), "");
}

} // namespace home_shortcut_sections_test
