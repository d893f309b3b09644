// The ceremony hub's state holder against the loopback service: its columns
// by width, the countdown's texts and its minute tick that runs only while
// the page is in sight, a failed answer's toast, and a card opening the
// ceremony's page with its record.
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "core/channels/method_channel.h"
#include "screens/festora/festora_hub_screen_state.h"
#include "screens/festora/festora_sheet_states.h"
#include "support/recording_launcher.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QUrlQuery>

namespace festora_hub_test {

using Reply = fake_api::Reply;
using namespace std::chrono_literals;

// Twelve noon UTC on the day of the upcoming ceremony. The feed sends it, the manual clock is set
// back from it and the calendar tests compare against it, so moving it shifts the expected link
// dates too.
const QDateTime kStart(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

// Builds the service's whole answer: one upcoming ceremony, the user's rsvp, and two past
// ceremonies with the newer first. Tests that need another shape take this object apart and put
// the changed data back.
QJsonObject feed(QJsonObject rsvp = QJsonObject{{"answer", "yes"}, {"guests", 1}})
{
    const auto past = [](const char *id, int year, QJsonObject extra = {}) {
        QJsonObject e{{"id", id}, {"year", year}, {"city", "Jaipur"}, {"date", "2025-03-15T11:30:00Z"},
                      {"felicitatedCount", 1}};
        // The extra keys go in last because insert replaces a key that is already there. That is
        // how p-1 ends with a felicitatedCount of 0 although the base object says 1.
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

// Base for the tests that need a loaded hub. It joins the loopback service from NetworkTest with a
// hand-moved clock and cleared router and toast singletons, so that no page or toast of one test
// is seen by the next.
class FestoraHubTest : public network_test::NetworkTest {
protected:
    QObject toastHost;
    // 3 days, 5 hours and 30 seconds before the start. The odd 30 seconds matter: a single 60
    // second tick then leaves 3d 4h 59m 30s, so the hour in the label changes on the first tick.
    ManualClock clock{kStart.addSecs(-(3 * 86400 + 5 * 3600 + 30))};

    // The base fixture comes first. The router and the toast controller are process-wide, so both
    // are reset before the host is attached.
    void SetUp() override
    {
        NetworkTest::SetUp();
        ScreenRegistry::instance().registerRecordedScreens();
        appRouter().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    // Undoes SetUp in reverse, detaching the host while the member object still exists and leaving
    // the base fixture until last.
    void TearDown() override
    {
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    // Registers the feed's answer, then builds a hub on the fixture's clock and waits up to 20
    // seconds for it to leave "loading". The phase may then be "ready", "empty" or "error", so
    // callers check the one they need. Each call makes a separate hub and sets the answer anew.
    std::unique_ptr<FestoraHubScreenState> loaded(const QJsonObject &reply = feed())
    {
        service.on("GET", "/api/festora", Reply::json(reply));
        auto hub = std::make_unique<FestoraHubScreenState>(std::make_shared<FestoraRepository>(), clock);
        // No QML engine creates the object here, so the test makes the completion call itself.
        hub->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub->phase() != "loading"; }, 20000));
        return hub;
    }
    // Text of the newest toast, or an empty string when there is none, which lets a test also
    // check that nothing was shown.
    static QString lastToast()
    {
        const auto &entries = ToastController::instance().entries();
        // last() must not be called on an empty list, hence the check first.
        return entries.isEmpty() ? QString() : entries.last().message;
    }
};

} // namespace festora_hub_test

using namespace festora_hub_test;

// The pair 719 and 720 pins the exact step from the narrow to the wide layout, where gutter and
// columns change together. The other widths show that columns stop at four while the gutter goes
// on growing.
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
    // At 1600 the two gutters of 80 take up the 160 pixels beyond 1440.
    EXPECT_DOUBLE_EQ(FestoraHubLayout::forWidth(1600).content, 1440) << "the content stays 1440 wide";
}

// Minutes are dropped, not rounded: 5h 59min still reads "0d 5h to go". Under one hour the text is
// "Today", down to and including zero, and a single millisecond past the start gives an empty
// text.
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
    // The styled text has the same words, with only the numbers wrapped in colour and bold.
    EXPECT_EQ(hub->countdownStyled(), "<font color=\"#FFD400\"><b>3</b></font>d <font color=\"#FFD400\"><b>5</b></font>h to go");
    EXPECT_EQ(clock.pendingCount(), 0) << "a page not yet shown keeps no timer";

    hub->setShown(true);
    EXPECT_EQ(clock.pendingCount(), 1);
    // 3d 5h 0m 30s less one minute is 3d 4h 59m 30s.
    clock.advance(60 * 1000);
    EXPECT_EQ(hub->countdown(), "3d 4h to go") << "the minute that crossed the hour";
    // Still exactly one timer after the tick: it carries on without a second one piling up.
    EXPECT_EQ(clock.pendingCount(), 1);

    // Covered or hidden: no timer runs; shown again, it reads the time at once.
    hub->setShown(false);
    EXPECT_EQ(clock.pendingCount(), 0);
    // Moves the time to ten minutes before the start while no timer is pending, so nothing tells
    // the hub about it.
    clock.setNow(kStart.addSecs(-600));
    // The old text stays, which shows that countdown() returns a stored label and doesn't read the
    // clock on each call.
    EXPECT_EQ(hub->countdown(), "3d 4h to go");
    hub->setShown(true);
    EXPECT_EQ(hub->countdown(), "Today");

    // Once the ceremony has begun the countdown goes, and so does its timer.
    clock.advance(11 * 60 * 1000);
    // Ten minutes were left and eleven have passed, so the time left is minus one minute and the
    // label is empty.
    EXPECT_EQ(hub->countdown(), "");
    EXPECT_EQ(clock.pendingCount(), 0);
}

// Follows one answer through withdrawal, a new choice and a refusal. The hub changes its own state
// before the service replies, so the checks straight after each call need no wait, while those on
// requests and toasts do.
TEST_F(FestoraHubTest, TheCardFollowsTheAnswerAndAFailureToasts)
{
    // The wildcard covers the rsvp path below u-1. Withdrawing succeeds and setting an answer is
    // refused, so the two directions can be told apart in one test.
    service.on("DELETE", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}}));
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 500}, {"msg", "Seats are full"}}));
    const auto hub = loaded();
    EXPECT_EQ(hub->answer(), "yes");
    EXPECT_EQ(hub->guests(), 1);
    EXPECT_EQ(hub->attending(), "1,842 toppers and families attending");

    hub->changeAnswer();
    EXPECT_EQ(hub->answer(), "") << "the question shows at once";
    // Waits until the withdrawal has reached the service before the next answer is given, so the
    // two requests don't overlap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/festora/u-1/rsvp").size() == 1; }, 20000));

    hub->answerWith("maybe");
    // Read before the refusal can arrive, so this is the message for the answer as chosen, not as
    // confirmed.
    EXPECT_EQ(hub->answeredMessage(), "Marked as maybe — We'll remind you 3 days before");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Seats are full"; }, 20000));
    // The rollback goes to the state just before "maybe". That is the empty answer left by
    // changeAnswer(), not the "yes" the feed came with.
    EXPECT_EQ(hub->answer(), "") << "the refused answer is taken back";
}

// Checks the texts made from each past ceremony, then a filter that matches nothing, and last the
// route pushed by a card with both the id and the full record in its arguments.
TEST_F(FestoraHubTest, CardsReadTheirCeremonyAndOpenItsPage)
{
    const auto hub = loaded();
    ASSERT_EQ(hub->phase(), "ready");
    const QVariantList cards = hub->ceremonies();
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap first = cards.at(0).toMap();
    // 60 seconds of highlights give "1 min".
    EXPECT_EQ(first.value("caption").toString(), "Highlights · 1 min");
    EXPECT_TRUE(first.value("hasPlay").toBool());
    // Zero takes the plural and one the singular, as the second card shows below. Only the two
    // ends of the text are compared; what stands between them is left unchecked.
    EXPECT_TRUE(first.value("meta").toString().startsWith("0 toppers felicitated · "));
    // 3800 seconds are 1h 3m 20s, and the odd seconds are dropped.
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

    // The index counts in the list as it is now shown. With the filters reset, 1 is the second
    // past ceremony, p-2.
    hub->openCeremony(1);
    // Stops the test on a wrong route, since the arguments below are read as this route's type and
    // dereferenced without another check.
    ASSERT_EQ(appRouter().currentRouteName(), "FestoraEventRoute");
    const auto *top = appRouter().topPage();
    ASSERT_NE(top, nullptr);
    const auto &args = *top->record.argsAs<FestoraEventRouteArgs>();
    EXPECT_EQ(*args.eventId, "p-2");
    ASSERT_TRUE(args.event);
    EXPECT_EQ(args.event->year, 2024);
}

// An answer with nothing in its data is a state of its own, "empty", while a failing state gives
// "error" and a message to show.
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
    // 17:30 at five and a half hours ahead is 12:00 UTC, so the dates run from 120000Z to 150000Z.
    // The ampersand in the venue must become %26, or it would end the location and begin another
    // parameter.
    EXPECT_EQ(FestoraHubScreenState::_calendarLink(upcoming, QStringLiteral("https://calendar.example/render")),
              "https://calendar.example/render?action=TEMPLATE&text=Selection%20Festora%202026"
              "&dates=20260314T120000Z/20260314T150000Z&location=Talkatora%20%26%20Hall,%20New%20Delhi");
    // Whatever the service names the place, the link carries it as written.
    for (const QString &venue : {QStringLiteral("Hall A+B"), QStringLiteral("100% Hall #2"), QStringLiteral("a=b;c?d")}) {
        upcoming.venue = venue;
        const QUrlQuery query(QUrl(FestoraHubScreenState::_calendarLink(upcoming, QStringLiteral("https://c.example/r"))));
        // FullyEncoded keeps the percent escapes, so that the line below decodes them exactly
        // once.
        const QString sent = query.queryItemValue(QStringLiteral("location"), QUrl::FullyEncoded);
        // Plus signs turn into spaces before the percent decoding, as in form decoding. A bare
        // plus in "Hall A+B" would therefore come back as a space and fail; only %2B survives. An
        // unescaped # would cut the link off at a fragment.
        EXPECT_EQ(QUrl::fromPercentEncoding(QString(sent).replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8()),
                  venue + QStringLiteral(", New Delhi"))
            << qPrintable(venue) << " read as a web server reads a query";
    }
}

// No calendar channel handler is set in this test, so the hub goes on to the web link. The second
// call makes the launcher report failure, and only then is a toast expected.
TEST_F(FestoraHubTest, AddingToTheCalendarOpensTheWebLinkOrToasts)
{
    RecordingLauncher launcher;
    // setInstance returns the launcher it replaces, kept here to be put back at the end.
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto hub = loaded();
    hub->addToCalendar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 20000));
    EXPECT_TRUE(launcher.launched.last().startsWith("https://calendar.google.com/calendar/render?action=TEMPLATE&text=Selection"));
    EXPECT_EQ(lastToast(), "");

    launcher.opens = false;
    hub->addToCalendar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Could not open calendar"; }, 20000));
    LinkLauncher::setInstance(previous);
}

// --- The answers' fitting, the photo rule and the sheets' forms ------------

namespace festora_hub_test {

// Labels measured as so many characters of a fixed advance: the table's
// sizes can then be worked out by hand.
double byCharacters(const QString &label, int pixelSize, bool extraBold)
{
    // Five characters at 14 px in the lighter weight measure 5 * 14 * 0.58 = 40.6. With a side
    // space of 14 on both sides that gives the 68.6 used below.
    return label.size() * pixelSize * (extraBold ? 0.62 : 0.58);
}

// Hands out the given picks in turn and keeps the limits it was asked for.
class QueuedPicker : public PhotoPicker {
public:
    // One entry for each expected call of pickImages, taken from the front. With the queue used
    // up, a call returns an empty list, as if nothing was chosen.
    QList<QStringList> picks;
    QList<int> limits;
    bool fails = false;
    QCoro::Task<std::optional<QString>> pickImage(bool, int, QSize) override { co_return std::nullopt; }
    QCoro::Task<QStringList> pickImages(int limit, int quality, QSize maxSize) override
    {
        // Noted before the possible throw, so a failing call leaves its limit in the list as well.
        limits << limit;
        EXPECT_EQ(quality, 85);
        EXPECT_EQ(maxSize, QSize(2560, 2560));
        // Thrown inside a coroutine, so the exception is held in the task and reaches the caller
        // where it awaits the result.
        if (fails) throw std::runtime_error("no library");
        co_return picks.isEmpty() ? QStringList() : picks.takeFirst();
    }
};

} // namespace festora_hub_test

TEST(FestoraAnswerFit, SizesByWidthAndTextScale)
{
    // Drawn at 14, 13 and 13 px, the row's natural widths with the gaps are
    // 385.0, 340.7 and 328.7 at 1.0; at 23, 21 and 20 px (1.6) 568.3, 503.6
    // and 471.2.
    const struct {
        double width;
        double scale;
        double fontSize;
        bool twoLines;
    } cases[] = {
        {600, 1.0, 14.5, false}, {360, 1.0, 13.5, false}, {340, 1.0, 13.0, false}, {300, 1.0, 13.0, true},
        {600, 1.6, 14.5, false}, {520, 1.6, 13.5, false}, {480, 1.6, 13.0, false}, {360, 1.6, 13.0, true},
    };
    for (const auto &c : cases) {
        const FestoraAnswerFit fit = FestoraAnswerFit::forWidth(c.width, c.scale, &byCharacters);
        EXPECT_DOUBLE_EQ(fit.fontSize, c.fontSize) << c.width << " at " << c.scale;
        EXPECT_EQ(fit.twoLines, c.twoLines) << c.width << " at " << c.scale;
        if (c.twoLines) {
            EXPECT_DOUBLE_EQ(fit.yesWidth, c.width) << "Yes takes the whole line";
            // The two lesser answers share the second line with one gap of 8: at 300 wide each
            // gets 146.
            EXPECT_DOUBLE_EQ(fit.maybeWidth, (c.width - 8) / 2);
            EXPECT_DOUBLE_EQ(fit.noWidth, (c.width - 8) / 2);
        } else {
            // The 16 is the two gaps of 8 between three buttons. Rounding in the shares is why
            // this compares with a tolerance.
            EXPECT_NEAR(fit.yesWidth + fit.maybeWidth + fit.noWidth + 16, c.width, 1e-9) << "one row, filled";
        }
    }
    // The slack of a wide card goes 1.3 : 1 : 1 over the natural widths.
    const FestoraAnswerFit wide = FestoraAnswerFit::forWidth(600, 1.0, &byCharacters);
    // 385.04 is the three natural widths, 166.88 + 68.6 + 133.56 = 369.04, plus 16 for the gaps.
    // The slack is 214.96.
    const double slack = 600 - 385.04;
    // The shares add up to 3.3, so Yes gains 1.3 / 3.3 of the slack, about 84.68, and each of the
    // others about 65.14.
    EXPECT_NEAR(wide.yesWidth, 166.88 + 1.3 * slack / 3.3, 1e-6);
    EXPECT_NEAR(wide.maybeWidth, 68.6 + slack / 3.3, 1e-6);
    EXPECT_NEAR(wide.noWidth, 133.56 + slack / 3.3, 1e-6);
    EXPECT_DOUBLE_EQ(wide.sideSpace, 14);
    EXPECT_EQ(wide.pixelSize, 14);
    // 14.5 * 1.6 = 23.2, drawn at 23.
    EXPECT_EQ(FestoraAnswerFit::forWidth(600, 1.6, &byCharacters).pixelSize, 23);

    // Measured in Poppins, a larger text scale never keeps a larger size.
    for (const double width : {300.0, 380.0, 460.0, 640.0}) {
        // Without the third argument the real font is measured, so exact widths aren't fixed here
        // and only the relation between the two scales is checked.
        const FestoraAnswerFit normal = FestoraAnswerFit::forWidth(width, 1.0);
        const FestoraAnswerFit large = FestoraAnswerFit::forWidth(width, 1.6);
        EXPECT_LE(large.fontSize, normal.fontSize) << width;
        // On bools this means that large text may break into two lines where normal text doesn't,
        // but never the other way round.
        EXPECT_GE(large.twoLines, normal.twoLines) << width;
    }
    EXPECT_TRUE(FestoraAnswerFit::forWidth(200, 1.0).twoLines);
}

// Judging runs in a fixed order: cut the picks to the free places, check the type by suffix in any
// letter case, then read the size. A skipped file isn't replaced by a later one, so three places
// can yield two photos.
TEST(FestoraPhotoRule, KeepsJpegPngWebpUpToTenMebibytes)
{
    // b.JPEG sits exactly on the limit and is kept, so the limit itself is allowed. big.jpg has a
    // good type and fails on size alone.
    const QHash<QString, qint64> sizes{{"a.jpg", 1000},
                                       {"b.JPEG", FestoraPhotoPick::maxBytes},
                                       {"c.png", 5},
                                       {"d.webp", 7},
                                       {"big.jpg", 12 * 1000 * 1000},
                                       {"image.HEIC", 10},
                                       {"notes.gif", 10},
                                       {"noextension", 10}};
    QStringList asked;
    // Notes each file whose size is requested, which lets the test see that a wrong type is turned
    // away without touching the file.
    const auto sizeOf = [&](const QString &file) {
        asked << file;
        return sizes.value(file);
    };
    const struct {
        QStringList picked;
        int free;
        QStringList kept;
        // The files whose size must be read, in order. big.jpg belongs here although it isn't
        // kept.
        QStringList sized;
        QStringList toasts;
    } cases[] = {
        {{"a.jpg", "b.JPEG", "c.png", "d.webp"}, 10, {"a.jpg", "b.JPEG", "c.png", "d.webp"},
         {"a.jpg", "b.JPEG", "c.png", "d.webp"}, {}},
        {{"image.HEIC", "a.jpg"}, 10, {"a.jpg"}, {"a.jpg"},
         {"1 photo was skipped: JPEG, PNG or WebP under 10 MB only"}},
        {{"big.jpg", "notes.gif", "noextension", "c.png"}, 10, {"c.png"}, {"big.jpg", "c.png"},
         {"3 photos were skipped: JPEG, PNG or WebP under 10 MB only"}},
        // Five picked with room for three: only the first three are looked at.
        {{"a.jpg", "image.HEIC", "c.png", "d.webp", "b.JPEG"}, 3, {"a.jpg", "c.png"}, {"a.jpg", "c.png"},
         {"1 photo was skipped: JPEG, PNG or WebP under 10 MB only", "You can add up to 10 photos at a time"}},
        {{"a.jpg", "c.png"}, 1, {"a.jpg"}, {"a.jpg"}, {"You can add up to 10 photos at a time"}},
    };
    for (const auto &c : cases) {
        // The list is shared by all cases through the lambda, so it has to be emptied before each
        // one.
        asked.clear();
        const FestoraPhotoPick pick = FestoraPhotoPick::judge(c.picked, c.free, sizeOf);
        EXPECT_EQ(pick.kept, c.kept) << c.picked.join(",").toStdString();
        EXPECT_EQ(asked, c.sized) << "sizes read only for a passing type";
        EXPECT_EQ(pick.toasts, c.toasts) << c.picked.join(",").toStdString();
    }
}

TEST_F(FestoraHubTest, FiltersApplyAtOnceAndAllClearsOnlyItsOwn)
{
    const auto hub = loaded();
    EXPECT_EQ(hub->filterCount(), 0);
    EXPECT_EQ(hub->yearFilterLabel(), "All years");
    // Options come from the past ceremonies alone: neither the upcoming year 2026 nor New Delhi is
    // offered.
    EXPECT_EQ(hub->yearOptions(), (QVariantList{QVariantMap{{"value", 2025}, {"label", "2025"}},
                                                QVariantMap{{"value", 2024}, {"label", "2024"}}}));
    // Both past ceremonies took place in Jaipur, and the city is listed once.
    EXPECT_EQ(hub->cityOptions(), (QVariantList{QVariantMap{{"value", "Jaipur"}, {"label", "Jaipur"}}}));

    hub->chooseYear(2024);
    hub->chooseCity(QStringLiteral("Jaipur"));
    EXPECT_EQ(hub->filterCount(), 2);
    EXPECT_EQ(hub->subtitle(), "2024 · Jaipur");
    EXPECT_EQ(hub->ceremonies().size(), 1);
    EXPECT_EQ(hub->yearFilter(), QVariant(2024));

    // An invalid QVariant stands for "All years" and clears the year filter only.
    hub->chooseYear(QVariant());
    EXPECT_EQ(hub->yearFilterLabel(), "All years");
    EXPECT_EQ(hub->cityFilterLabel(), "Jaipur") << "All years leaves the city";
    EXPECT_EQ(hub->filterCount(), 1);
    hub->resetFilters();
    EXPECT_EQ(hub->filterCount(), 0);
    EXPECT_EQ(hub->ceremonies().size(), 2);
}

TEST_F(FestoraHubTest, BeOnStageTitlesAndNoCeremonyForPhotos)
{
    const auto hub = loaded();
    EXPECT_EQ(hub->beOnStageTitle(), "Be on stage at Festora 2026");
    EXPECT_TRUE(hub->canSharePhotos());
    EXPECT_EQ(lastToast(), "");

    QJsonObject noPast = feed();
    // value() returns a copy, so removing a key here changes nothing in noPast until the edited
    // data is inserted again.
    QJsonObject data = noPast.value("data").toObject();
    data.remove("past");
    noPast.insert("data", data);
    const auto none = loaded(noPast);
    // The question has a side effect: when the answer is no, canSharePhotos() itself shows the
    // toast. With a ceremony at hand it stays silent, as checked above.
    EXPECT_FALSE(none->canSharePhotos());
    EXPECT_EQ(lastToast(), "There's no ceremony to add photos to yet");

    // With one past ceremony there is no other to pick.
    QJsonObject onePast = feed();
    QJsonObject withOne = onePast.value("data").toObject();
    withOne.insert("past", QJsonArray{withOne.value("past").toArray().at(1)});
    onePast.insert("data", withOne);
    const auto one = loaded(onePast);
    FestoraPhotosForm photos;
    // The form is given a plain pointer while the test owns the hub. The hub is declared earlier
    // and so is destroyed after the form.
    photos.setHub(one.get());
    EXPECT_FALSE(photos.canPickCeremony());
    // With one ceremony the choice is ignored and the index stays at 0, so the label can still be
    // read from a valid entry.
    photos.chooseCeremony(1);
    EXPECT_EQ(photos.ceremonyIndex(), 0);
    EXPECT_EQ(photos.ceremonyLabel(), "Selection Festora 2024 · Jaipur");

    const auto empty = loaded(QJsonObject{{"state", 200}, {"data", QJsonObject{}}});
    EXPECT_EQ(empty->beOnStageTitle(), "Be on stage at the next Festora");
    FestoraSelectionForm form;
    form.setHub(empty.get());
    EXPECT_EQ(form.subtitle(), "For an invite to the next Festora");
}

// Goes through the form's three outcomes: turned down by its own checks, refused by the service,
// and accepted. The first sends nothing, and the second must leave the fields usable for another
// try.
TEST_F(FestoraHubTest, TheSelectionFormChecksSendsInOrderAndKeepsWhatWasTyped)
{
    const auto hub = loaded();
    FestoraSelectionForm form;
    form.setHub(hub.get());
    EXPECT_EQ(form.property("year").toString(), "2026") << "this year to start";
    EXPECT_EQ(form.subtitle(), "For an invite to Festora 2026");

    const struct {
        const char *exam, *year, *post, *toast;
    } invalid[] = {
        {"SSC CGL", "202", "Tax Assistant", "Enter the year of your result"},
        {"", "2025", "Tax Assistant", "Fill in your exam, year and post"},
        {"SSC CGL", "2025", "   ", "Fill in your exam, year and post"},
    };
    for (const auto &c : invalid) {
        form.setProperty("exam", c.exam);
        form.setProperty("year", c.year);
        form.setProperty("post", c.post);
        form.submit();
        // The checks run inside submit() itself, so the toast can be read at once and the form
        // never locks.
        EXPECT_EQ(lastToast(), c.toast) << c.exam << "/" << c.year << "/" << c.post;
        EXPECT_FALSE(form.submitting());
    }
    EXPECT_TRUE(service.requestsTo("/api/festora/selections").isEmpty());

    // Refused: the message shows, the form unlocks with what was typed.
    service.on("POST", "/api/festora/selections", Reply::json(QJsonObject{{"state", 422}, {"msg", "Already sent"}}));
    form.setProperty("exam", " SSC CGL ");
    form.setProperty("year", "2025");
    form.setProperty("rank", "");
    form.setProperty("post", "Tax Assistant");
    form.submit();
    EXPECT_TRUE(form.submitting());
    // A second press while the first is still on its way. It must be ignored, which the request
    // count below proves.
    form.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.submitting(); }, 20000));
    EXPECT_EQ(lastToast(), "Already sent");
    ASSERT_EQ(service.requestsTo("/api/festora/selections").size(), 1) << "one send while locked";
    // The body is compared as text, so the order of the keys matters as well as their values. An
    // empty rank is left out, not sent as an empty string.
    EXPECT_EQ(service.requestsTo("/api/festora/selections").last().body,
              R"({"exam":"SSC CGL","year":"2025","post":"Tax Assistant"})") << "trimmed, in order, no rank";
    // Trimming touches only what is sent; the field keeps its spaces.
    EXPECT_EQ(form.property("exam").toString(), " SSC CGL ");

    // Taken: the rank goes as typed, the service's words show, the sheet may close.
    service.on("POST", "/api/festora/selections", Reply::json(QJsonObject{{"state", 201}}));
    // The spy has to exist before submit(), since it records only signals sent after its creation.
    QSignalSpy sent(&form, &FestoraSelectionForm::sent);
    form.setProperty("rank", "AIR 214");
    form.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 1; }, 20000));
    EXPECT_EQ(lastToast(), "Selection submitted");
    EXPECT_EQ(service.requestsTo("/api/festora/selections").last().body,
              R"({"exam":"SSC CGL","year":"2025","post":"Tax Assistant","rank":"AIR 214"})");
}

// Walks the form from empty to full and back through a refused and an accepted upload. The total
// of ten is kept twice: by the limit passed to the picker and by the photo rule on whatever the
// picker returns.
TEST_F(FestoraHubTest, ThePhotosFormPicksWithinTenAndUploadsEachAsAPart)
{
    QueuedPicker picker;
    PhotoPicker *previous = PhotoPicker::setInstance(&picker);
    // Runs on every way out, including the return inside a failed ASSERT, so the picker on this
    // stack is never left installed.
    const auto restore = qScopeGuard([&] { PhotoPicker::setInstance(previous); });
    QTemporaryDir dir;
    // Writes PNG data whatever the name says. q1.heic is thus a readable image, turned away
    // because of its suffix and not its content.
    const auto made = [&](const QString &name) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    };
    QStringList seven;
    for (int i = 0; i < 7; ++i) seven << made(QStringLiteral("p%1.png").arg(i));
    QStringList five{made("q0.png"), made("q1.heic"), made("q2.png"), made("q3.png"), made("q4.png")};

    const auto hub = loaded();
    FestoraPhotosForm form;
    form.setHub(hub.get());
    EXPECT_EQ(form.ceremonyLabel(), "Selection Festora 2025 · Jaipur");
    EXPECT_TRUE(form.canPickCeremony()) << "two ceremonies to choose from";
    form.chooseCeremony(1);
    EXPECT_EQ(form.ceremonyLabel(), "Selection Festora 2024 · Jaipur");
    EXPECT_EQ(form.uploadLabel(), "Upload");
    form.upload();
    EXPECT_EQ(lastToast(), "Add at least one photo");

    // Twelve photos in two rounds. The second round returns five although only three were asked
    // for, which puts the form's own cut to the test.
    picker.picks = {seven, five};
    form.addPhotos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.files().size() == 7; }, 20000));
    EXPECT_EQ(form.countLabel(), "Photos · 7 of 10");
    form.addPhotos();
    // Seven plus three looked at, less q1.heic, makes nine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.files().size() == 9; }, 20000));
    EXPECT_EQ(picker.limits, (QList<int>{10, 3})) << "seven chosen: three asked";
    EXPECT_EQ(form.files().mid(7), (QStringList{five.at(0), five.at(2)})) << "only the first three looked at";
    EXPECT_EQ(lastToast(), "You can add up to 10 photos at a time");
    EXPECT_TRUE(form.canAdd());

    // A picker that fails says so; the photos stay.
    picker.fails = true;
    form.addPhotos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == "Couldn't open your photos"; }, 20000));
    EXPECT_EQ(form.files().size(), 9);
    picker.fails = false;

    picker.picks = {{made("r0.png")}};
    form.addPhotos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.files().size() == 10; }, 20000));
    EXPECT_FALSE(form.canAdd()) << "ten chosen: no add tile";
    form.removePhoto(0);
    EXPECT_TRUE(form.canAdd()) << "one removed: it comes back";
    EXPECT_EQ(form.uploadLabel(), "Upload 9 photos");

    // Refused: the message shows and the photos and ceremony stay.
    service.on("POST", "/api/festora/p-2/photos", Reply::json(QJsonObject{{"msg", "Too large"}}, 413));
    form.upload();
    // Set inside upload() before any reply, so the label and the locked ceremony can be checked
    // without waiting.
    EXPECT_EQ(form.uploadLabel(), "Uploading…");
    EXPECT_FALSE(form.canPickCeremony()) << "no other ceremony while uploading";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.uploading(); }, 20000));
    EXPECT_EQ(lastToast(), "Too large");
    EXPECT_EQ(form.files().size(), 9);
    EXPECT_EQ(form.ceremonyIndex(), 1);

    service.on("POST", "/api/festora/p-2/photos", Reply::json(QJsonObject{{"state", 200}}));
    QSignalSpy uploaded(&form, &FestoraPhotosForm::uploaded);
    form.upload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploaded.size() == 1; }, 20000));
    EXPECT_EQ(lastToast(), "Photos uploaded");
    const auto sentTo = service.requestsTo("/api/festora/p-2/photos");
    // The service keeps the refused request too, so the accepted one is the second.
    ASSERT_EQ(sentTo.size(), 2);
    // Nine parts that all carry the same name, one for each photo left after the removal.
    EXPECT_EQ(sentTo.last().formPartNames, QStringList(9, QStringLiteral("photos")));
}

// With a handler on the calendar channel, the event goes to the device first. An answer of true
// means it was taken and the web link must not open.
TEST_F(FestoraHubTest, TheDeviceCalendarTakesTheEventBeforeTheWebLink)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    // Handler and launcher are process-wide, so both are put back even when an ASSERT ends the
    // test early; a leftover handler would change which way the web link test goes.
    const auto restore = qScopeGuard([&] {
        MethodChannels::instance().removeHandler(FestoraHubScreenState::calendarChannel);
        LinkLauncher::setInstance(previous);
    });
    QVariantMap added;
    MethodChannels::instance().setHandler(FestoraHubScreenState::calendarChannel,
                                          [&](const QString &method, const QVariant &event) -> QCoro::Task<QVariant> {
                                              EXPECT_EQ(method, "addEvent");
                                              added = event.toMap();
                                              co_return QVariant(true);
                                          });
    const auto hub = loaded();
    hub->addToCalendar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !added.isEmpty(); }, 20000));
    EXPECT_EQ(added.value("title").toString(), "Selection Festora 2026");
    EXPECT_EQ(added.value("location").toString(), "Hall, New Delhi");
    EXPECT_EQ(added.value("start").toDateTime(), kStart);
    // The same three hours as in the web link.
    EXPECT_EQ(added.value("end").toDateTime(), kStart.addSecs(3 * 3600));
    EXPECT_FALSE(added.value("allDay").toBool());
    EXPECT_TRUE(launcher.launched.isEmpty()) << "no web link when the device took it";
}

// Images are fitted inside 2560 by 2560 with their proportions kept: 1000 by 3000 shrinks by 2560
// / 3000, and 853.3 becomes 853. A smaller image isn't enlarged but still comes back as a new
// file.
TEST(FestoraPhotoScaling, KeepsEachFilesFormatAndLeavesWhatQtCannotRead)
{
    test_env::Sandbox sandbox;
    QTemporaryDir dir;
    const struct {
        const char *name;
        const char *format;
        QSize size;
        QSize scaled;
    } cases[] = {
        {"wide.png", "PNG", QSize(5120, 1280), QSize(2560, 640)},
        {"tall.jpg", "JPG", QSize(1000, 3000), QSize(853, 2560)},
        {"small.webp", "WEBP", QSize(300, 200), QSize(300, 200)},
    };
    for (const auto &c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Needs Qt's writer for each format; without WebP support the test stops here, before any
        // scaling.
        ASSERT_TRUE(image.save(path, c.format)) << c.name;
        const QString out = PhotoPicker::scaleWithin(path, 85, QSize(2560, 2560));
        EXPECT_NE(out, path) << c.name;
        EXPECT_EQ(QFileInfo(out).suffix(), QFileInfo(path).suffix()) << c.name;
        QImageReader reader(out);
        // Qt names the format "jpeg" even for a file saved as "JPG", so that one case is mapped
        // before comparing.
        EXPECT_EQ(reader.format(), QByteArray(c.format).toLower() == "jpg" ? "jpeg" : QByteArray(c.format).toLower());
        EXPECT_EQ(reader.size(), c.scaled) << c.name;
    }
    // A HEIC comes back as it is, for the photo rule to skip.
    const QString heic = dir.filePath("IMG_0001.HEIC");
    QFile file(heic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because the f of ftyp is a hex digit and would be read as part of the
    // \x18 escape. The length is given since the leading zero bytes would otherwise end the string
    // at once.
    file.write("\0\0\0\x18" "ftypheic", 12);
    file.close();
    // The same path comes back, with no new file and no error, so the caller can't tell from the
    // call alone that nothing was scaled.
    EXPECT_EQ(PhotoPicker::scaleWithin(heic, 85, QSize(2560, 2560)), heic);
}
