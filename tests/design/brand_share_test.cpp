/*
 * Checks the contact, sharing, app-facts and connectivity helpers, mostly through Utils, with
 * recording doubles in place of the desktop. The Contacts fixture installs a launcher that records
 * addresses and attaches a toast host, so a case reads its outcome from the launched list, the
 * toast texts or a failed task. Brand settings live in static state: cases feed sample() to
 * applyBrandSettings and the fixture resets them before and after. Whatever a case replaces beyond
 * that, such as the share sheet or a data source, it puts back itself before it ends.
 */
#include "core/constants/settings.h"
#include "support/recording_launcher.h"
#include "qml_support.h"
#include "network/failures.h"
#include "screens/legal/legal_document.h"
#include "screens/onboarding/sign_in_steps.h"
#include "utils/links/link_launcher.h"
#include "utils/share/share_dialog.h"
#include "utils/toast/toast_controller.h"
#include "utils/utils.h"
#include "support/coro_wait.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>

namespace {

// Returns the preset answer at once and keeps only the latest call's strings, so a check has to
// follow its own share call before the next one overwrites them.
class RecordingSheet : public ShareSheet {
public:
    ShareStatus answer = ShareStatus::success;
    QString text, subject, title;
    ShareStatus share(const QString &t, const QString &s, const QString &ti) override
    {
        text = t;
        subject = s;
        title = ti;
        return answer;
    }
};

class Contacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The revision check that expects 1 after a single apply depends on starting from a clean
        // state, whatever ran earlier in the process.
        BrandSettingsNotifier::instance().resetForTests();
        launcher.openAll = false; // each case says which schemes the desktop can open
        previous = LinkLauncher::setInstance(&launcher);
        toasts.reset();
        toasts.attachHost(&host);
    }
    void TearDown() override
    {
        // The launcher and the host are members that die with the fixture, while LinkLauncher and
        // ToastController keep referring to them beyond a case; both have to be released here.
        LinkLauncher::setInstance(previous);
        toasts.detachHost(&host);
        BrandSettingsNotifier::instance().resetForTests();
    }
    // Cases compare the whole list, so an extra toast fails them just as a missing one does.
    QStringList toastTexts() const
    {
        QStringList l;
        for (const auto &e : toasts.entries()) l << e.message;
        return l;
    }
    RecordingLauncher launcher;
    LinkLauncher *previous = nullptr;
    ToastController &toasts = ToastController::instance();
    QObject host;
};

BrandItem item(const QString &v, bool active = true) { return BrandItem{v, active}; }

// The link doubles as the name, which is why a signature built from such a channel starts with the
// same text twice.
BrandChannel channel(const QString &link, double priority, bool active = true)
{
    BrandChannel c;
    c.link = link;
    c.name = link;
    c.priority = priority;
    c.isActive = active;
    return c;
}

// Each value probes one rule: spaces around the phone number, inactive entries for email and
// telegram, and channels that are out of order, blank or switched off. The blank and inactive
// channels have priority 0, so they would sort to the front if they were not dropped.
BrandSettingsData sample()
{
    BrandSettingsData d;
    d.contactUs = BrandContactUs{item(" 9876543210 "), item("9123456780"), item("help@zolvani.com", false)};
    BrandFollowUsCategory brand;
    brand.youtube = item("https://youtube.com/@zolvani");
    brand.telegram = item("https://t.me/zolvani", false);
    d.followUs = BrandFollowUs{brand, 120000};
    d.youtubeChannels = {channel("https://y/3", 3), channel("https://y/1", 1), channel("  ", 0),
                         channel("https://y/2", 2), channel("https://y/off", 0, false)};
    return d;
}

} // namespace

TEST_F(Contacts, ApplyKeepsActiveValuesAndCountsChanges)
{
    Utils::applyBrandSettings(sample());
    EXPECT_EQ(Utils::supportPhone, "9876543210");
    EXPECT_EQ(Utils::supportWhatsapp, "9123456780");
    EXPECT_EQ(Utils::supportEmail, ""); // inactive clears a value
    EXPECT_EQ(Utils::followYoutube, "https://youtube.com/@zolvani");
    EXPECT_EQ(Utils::followTelegram, "");
    EXPECT_EQ(Utils::communityCount, 120000);
    EXPECT_FALSE(Utils::brandSupport.has_value());
    QStringList links;
    for (const auto &c : Utils::youtubeChannels) links << c.link;
    EXPECT_EQ(links, (QStringList{"https://y/1", "https://y/2", "https://y/3"}));
    EXPECT_EQ(Utils::brandSettingsRevision().revision(), 1);

    // The record is built anew, so the unchanged revision shows that content is compared, not the
    // object.
    Utils::applyBrandSettings(sample()); // the same record again
    EXPECT_EQ(Utils::brandSettingsRevision().revision(), 1);

    BrandSettingsData changed = sample();
    // The officer is the sole difference from the previous record, so the step to 2 proves that
    // this part counts as a change too.
    changed.grievanceOfficer = BrandGrievanceOfficer{"A. Officer", std::nullopt, "g@zolvani.com", {}, {}};
    Utils::applyBrandSettings(changed);
    EXPECT_EQ(Utils::brandSettingsRevision().revision(), 2);

    Utils::applyBrandSettings({}); // missing parts clear everything
    EXPECT_EQ(Utils::supportPhone, "");
    EXPECT_TRUE(Utils::youtubeChannels.isEmpty());
    EXPECT_FALSE(Utils::communityCount.has_value());
    EXPECT_EQ(Utils::brandSettingsRevision().revision(), 3);
}

TEST(BrandSignatures, RecordTexts)
{
    BrandSupport s;
    s.helpLabel = "Help";
    s.schedule = {BrandSupportDay{1, "09:00", "18:00"}};
    s.closedDates = {"2024-01-26"};
    // An absent value is written as null, and a day's parts are joined without a separator: 1,
    // 09:00 and 18:00 become 109:0018:00.
    EXPECT_EQ(s.signature(), "Help|null|null|null|null|109:0018:00|2024-01-26");
    BrandChannel c = channel("https://t.me/x", 2);
    c.audience = 1500;
    // Unlike an absent value, an empty text leaves nothing between its separators, and the
    // priority, a double, is written as 2 without decimals.
    EXPECT_EQ(c.signature(), "https://t.me/x~https://t.me/x~~~null~1500~2~false~true");
    EXPECT_EQ((BrandGrievanceOfficer{"N", std::nullopt, "e", "p", std::nullopt}).signature(), "N|null|e|p|null");
}

TEST_F(Contacts, DialPad)
{
    // No number from the service and none configured.
    test_env::ScopedSetting phone("ZOLVANI_SUPPORT_PHONE_NUMBER", "");
    test_env::wait(Utils::openDialPad());
    EXPECT_EQ(toastTexts(), (QStringList{"Call support is not active right now."}));
    EXPECT_TRUE(launcher.launched.isEmpty());

    // Before brand settings arrive, the configured number is the one.
    phone.set("+91 120 456 7890");
    // The number is shown with its spaces as configured; they are removed only for the tel:
    // address.
    EXPECT_EQ(BrandUtils::supportPhoneNumber(), "+91 120 456 7890");
    EXPECT_EQ(BrandSettingsNotifier::instance().supportPhone(), "+91 120 456 7890");
    launcher.openable = {"tel"};
    test_env::wait(Utils::openDialPad());
    EXPECT_EQ(launcher.launched, (QStringList{"tel:+911204567890"}));
    launcher.openable = {};
    launcher.launched.clear();
    phone.set(std::nullopt);

    Utils::applyBrandSettings(sample());
    // With no scheme openable the task fails instead of showing a toast. The list is not cleared
    // before the next call, so its single entry also proves that this attempt was not recorded.
    EXPECT_EQ(failureText(failureOf(Utils::openDialPad())), "Could not launch tel:9876543210");
    launcher.openable = {"tel"};
    test_env::wait(Utils::openDialPad());
    EXPECT_EQ(launcher.launched, (QStringList{"tel:9876543210"}));
}

// The sign-in screen's support call and the legal page's number are one
// setting: the configured number until the service gives its own.
TEST_F(Contacts, SignInAndTheLegalPageShowOneSupportNumber)
{
    test_env::ScopedSetting phone("ZOLVANI_SUPPORT_PHONE_NUMBER", "+91 120 456 7890");
    PhoneNumberStep step;
    EXPECT_EQ(step.supportLabel(), "Need help? Call +91 120 456 7890");
    EXPECT_EQ(legal_company::supportPhone(), "+91 120 456 7890");

    Utils::applyBrandSettings(sample());
    // The step was created before the settings arrived, so the label is worked out on each call.
    // It puts +91 before the bare service number, whereas the configured number, which already has
    // it, is not given a second one.
    EXPECT_EQ(step.supportLabel(), "Need help? Call +91 9876543210");
    EXPECT_EQ(legal_company::supportPhone(), "9876543210");
    Utils::applyBrandSettings({});
}

TEST_F(Contacts, WhatsappFallbacks)
{
    test_env::ScopedSetting chatUrl("ZOLVANI_MESSENGER_CHAT_URL", "https://chat.example/");
    // The chat opens on the messenger's web page, even where the desktop
    // has an application for the messenger's own scheme: that scheme is
    // never handed over.
    launcher.openable = {"whatsapp"};
    // The space is dropped and 91 put in front: 98765 43210 becomes 919876543210 in the chat
    // address.
    test_env::wait(Utils::launchWhatsapp("98765 43210"));
    EXPECT_EQ(launcher.launched, (QStringList{"https://chat.example/919876543210?text=hello"}));
    EXPECT_TRUE(toasts.entries().isEmpty());

    launcher.externalOpens = false;
    test_env::wait(Utils::launchWhatsapp("9876543210"));
    EXPECT_EQ(toastTexts(), (QStringList{"Whatsapp not installed"}));

    toasts.reset();
    launcher.launched.clear();
    // A full address is opened as it stands, not turned into a chat number. Here https is not
    // among the openable schemes, so the toast appears and nothing is launched.
    test_env::wait(Utils::launchWhatsapp("https://whatsapp.com/channel/abc"));
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_EQ(toastTexts(), (QStringList{"Whatsapp not installed"}));
    // Only the openable schemes change between the two calls; externalOpens is still false, so it
    // does not decide this path.
    launcher.openable = {"https"};
    test_env::wait(Utils::launchWhatsapp("https://whatsapp.com/channel/abc"));
    EXPECT_EQ(launcher.launched, (QStringList{"https://whatsapp.com/channel/abc"}));
}

TEST_F(Contacts, OpenUrlOnlyOpensOutsideLinks)
{
    // The file scheme is openable here on purpose: the refusal of the file address below must come
    // from openURL, not from the desktop lacking a handler.
    launcher.openable = {"https", "file", "mailto"};
    EXPECT_TRUE(test_env::wait(Utils::openURL("https://zolvani.com/help")));
    EXPECT_TRUE(test_env::wait(Utils::openURL("mailto:help@zolvani.com")));
    for (const char *refused : {"file:///etc/passwd", "ftp://x/y", "not a link"})
        EXPECT_EQ(failureText(failureOf(Utils::openURL(refused))), QStringLiteral("Could not launch ") + refused);
    EXPECT_EQ(launcher.launched, (QStringList{"https://zolvani.com/help", "mailto:help@zolvani.com"}));
}

TEST(Sharing, Slugs)
{
    // Letters are lowercased, punctuation and non-Latin script dropped, and runs of spaces and
    // hyphens become one hyphen. The ends are not trimmed, so a title with outer spaces keeps a
    // hyphen at each end, and a Hindi title leaves an empty slug.
    const struct {
        const char *title, *slug;
    } cases[] = {{"SSC CGL 2024: Tier-1 (Maths)", "ssc-cgl-2024-tier-1-maths"},
                 {"हिन्दी", ""},
                 {" Bank  PO -- Prelims ", "-bank-po-prelims-"},
                 {"snake_case Title", "snake_case-title"}};
    for (const auto &c : cases) EXPECT_EQ(Utils::titleToUrlSlug(QString::fromUtf8(c.title)), c.slug) << c.title;
}

TEST_F(Contacts, ShareTextsAndTheUnavailableToast)
{
    test_env::ScopedSetting webUrl("ZOLVANI_PRODUCT_WEB_URL", "https://zolvani.com/");
    RecordingSheet sheet;
    ShareSheet *previousSheet = ShareSheet::setInstance(&sheet);

    test_env::wait(Utils::shareCourse("c42", "SSC CGL 2024: Tier-1 (Maths)"));
    EXPECT_EQ(sheet.text, "https://zolvani.com/courses/ssc-cgl-2024-tier-1-maths/c42");
    EXPECT_EQ(sheet.subject, "");
    test_env::wait(Utils::shareCourse("c7", QString::fromUtf8("हिन्दी")));
    // An empty slug leaves two slashes in a row, but the id stays the last path segment.
    EXPECT_EQ(sheet.text, "https://zolvani.com/courses//c7");

    // A blank title is replaced before anything is built from it, so the fallback shows up in the
    // title, the subject, the text and the slug.
    test_env::wait(Utils::sharePracticeBatch("p9", "   "));
    EXPECT_EQ(sheet.title, "Study Plan");
    EXPECT_EQ(sheet.subject, "Check out this study plan: Study Plan");
    EXPECT_EQ(sheet.text, QString::fromUtf8("🎯 Check out this study plan: Study Plan!\n\nBoost your preparation and stay on "
                                            "track with structured daily practice.\n\n👉 Join here: "
                                            "https://zolvani.com/practice-batch/study-plan/p9"));
    EXPECT_TRUE(toasts.entries().isEmpty());

    // Dismissing is the user's own choice and stays silent; only an unavailable sheet is reported.
    sheet.answer = ShareStatus::dismissed;
    test_env::wait(Utils::shareCourse("c42", "Course"));
    EXPECT_TRUE(toasts.entries().isEmpty());
    sheet.answer = ShareStatus::unavailable;
    test_env::wait(Utils::shareCourse("c42", "Course"));
    EXPECT_EQ(toastTexts(), (QStringList{"No app found to share"}));

    // The sheet is a local object, so the earlier instance must return before the scope ends. The
    // checks above are EXPECTs, which carry on after a failure; an ASSERT would return early and
    // skip this.
    ShareSheet::setInstance(previousSheet);
}

TEST_F(Contacts, TheDesktopSharesThroughTheDialog)
{
    // Without a window to show the dialog in, there is nothing to share with.
    test_env::wait(Utils::shareCourse("c1", "Maths"));
    EXPECT_EQ(toastTexts(), (QStringList{"No app found to share"}));

    // The application root shows it; here the test takes Copy text.
    toasts.reset();
    toasts.attachHost(&host);
    ShareDialog &dialog = ShareDialog::instance();
    // The handler answers from within the signal, using the ticket it was given. The dialog is a
    // shared instance, so the connection would outlast this case if it were not cut below.
    const auto shown = QObject::connect(&dialog, &ShareDialog::asked, &dialog,
                                        [&dialog](int ticket) { dialog.choose(ticket, QStringLiteral("copyText")); });
    test_env::wait(Utils::shareCourse("c1", "Maths"));
    QObject::disconnect(shown);
    // Only the end is compared, because this case does not set the web address in front of it.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("courses/maths/c1"));
    EXPECT_EQ(toastTexts(), (QStringList{"Copied to clipboard"}));
}

TEST(AppFacts, ReadOnceAndStoreLink)
{
    int reads = 0;
    AppFactsUtils::setPackageInfoSource([&reads] {
        ++reads;
        return PackageInfo{"Zolvani", "2.3.4", "com.zolvani.app"};
    });
    // Clearing the cache after the source is swapped makes the first call read from it; a value
    // cached earlier would leave the count at 0.
    AppFactsUtils::resetCache();
    test_env::ScopedSetting storeUrl("ZOLVANI_STORE_PAGE_URL", "https://store.example");
    const QString first = test_env::wait(Utils::getAppVersion());
    EXPECT_EQ(reads, 1);
    const QString second = test_env::wait(Utils::getAppVersion());
    EXPECT_EQ(first, "2.3.4");
    EXPECT_EQ(second, "2.3.4");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(test_env::wait(Utils::getAppName()), "Zolvani");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(test_env::wait(Utils::getAppUrl()), "https://store.example/store/apps/details?id=com.zolvani.app");
    // The source captures the local counter by reference and must not outlive this test. The cache
    // is cleared as well, or the last check would get the old 2.3.4 again.
    AppFactsUtils::setPackageInfoSource(nullptr);
    AppFactsUtils::resetCache();
    storeUrl.set(std::nullopt);
    EXPECT_FALSE(test_env::wait(Utils::getAppVersion()).isEmpty());
}

TEST(Connectivity, InterfaceOrNameLookup)
{
    ConnectivityUtils::setResultsSource([] { return QList<ConnectivityResult>{ConnectivityResult::other}; });
    EXPECT_TRUE(test_env::wait(Utils::isInternet()));

    // No interface reported: the main API host's name decides.
    ConnectivityUtils::setResultsSource([] { return QList<ConnectivityResult>{ConnectivityResult::none}; });
    // Only the name is looked up, so nothing has to listen on port 9, and localhost resolves
    // without a network. The address without a host further down has no name to look up and counts
    // as offline.
    test_env::ScopedSetting apiHost("ZOLVANI_API_HOST_URL", "http://localhost:9");
    EXPECT_TRUE(test_env::wait(Utils::isInternet()));
    apiHost.set("http://");
    EXPECT_FALSE(test_env::wait(Utils::isInternet()));
    apiHost.set(std::nullopt);
    ConnectivityUtils::setResultsSource(nullptr);
}

TEST(Connectivity, LookupTimeLimit)
{
    ManualClock clock;
    // A lookup that has not answered when the limit passes counts as offline.
    auto task = ConnectivityUtils::lookupHost("localhost", 3000, clock);
    // The task has to be started before the clock moves, since its limit runs from the start.
    // Reaching exactly 3000 already counts as passed, and localhost would otherwise resolve, so
    // the false result comes from the limit.
    clock.advance(3000);
    EXPECT_FALSE(test_env::wait(std::move(task)));
}
