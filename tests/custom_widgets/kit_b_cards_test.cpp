// Decisions of the course cards: tags, the call-to-action, validity texts,
// progress clamps, the options menu, folder texts and the banner hint; and
// the account parts' and download view's decisions.
#include "utils/custom_widgets/zolvani/zv_account_parts.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "utils/custom_widgets/zolvani/zv_mentor_card.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using K = ZvCourseTag::Kind;
// An absent day count, which is not the same as 0: absent gives no validity text, while 0 gives
// "Ends today".
const std::optional<qint64> noDays;
} // namespace

// The first tag is settled by rank: free, then live, then combo, then VOD. Lower ranks are
// dropped, except that combo is appended to live. A course that is free, live and combo shows just
// FREE, and a combo from an old batch shows COMBO with no mention of the batch. NEW is added
// independently as a second tag.
TEST(CourseGridCard, TagsOneFirstTagThenNew)
{
    const struct { bool isFree, isLive, isCombo, isOld, isNew; QList<ZvCourseTag> tags; } cases[] = {
        {true, true, true, false, false, {{K::free, "FREE"}}},
        {false, true, true, false, false, {{K::live, "LIVE \u00B7 COMBO"}}},
        {false, true, false, false, true, {{K::live, "LIVE"}, {K::fresh, "NEW"}}},
        {false, false, true, true, false, {{K::combo, "COMBO"}}},
        {false, false, false, true, true, {{K::vod, "OLD BATCH \u00B7 VOD"}, {K::fresh, "NEW"}}},
        {false, false, false, false, false, {{K::vod, "VOD"}}},
        {true, false, false, false, true, {{K::free, "FREE"}, {K::fresh, "NEW"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zvCourseGridTags(c.isFree, c.isLive, c.isCombo, c.isOld, c.isNew), c.tags)
            << c.isFree << c.isLive << c.isCombo << c.isOld << c.isNew;
}

// Label and flag are decided separately. For the label, owned wins, then needsEnroll, then isFree.
// The flag is true when the course is neither owned nor free. That is why "Open" and "Enroll free"
// each appear with both flag values: the last row takes its label from needsEnroll and its flag
// from not being free.
TEST(CourseGridCard, ActionLabelAndColour)
{
    const struct { bool owned, needsEnroll, isFree; ZvCourseGridAction action; } cases[] = {
        {true, true, true, {"Open", false}},
        {true, false, false, {"Open", false}},
        {false, true, true, {"Enroll free", false}},
        {false, false, true, {"Start free", false}},
        {false, false, false, {"Open", true}},
        {false, true, false, {"Enroll free", true}},
    };
    for (const auto &c : cases) EXPECT_EQ(zvCourseGridAction(c.owned, c.needsEnroll, c.isFree), c.action);
}

TEST(CourseGridCard, CompactOnlyForAFreeCourseNotOwnedInTheList)
{
    // The one true case is followed by three that each flip a single argument, so the three
    // conditions have to hold together.
    EXPECT_TRUE(zvCourseGridCompact(true, true, false));
    EXPECT_FALSE(zvCourseGridCompact(false, true, false));
    EXPECT_FALSE(zvCourseGridCompact(true, true, true));
    EXPECT_FALSE(zvCourseGridCompact(true, false, false));
    // Pins the constant, so a change to the height has to be made here as well.
    EXPECT_EQ(zvCourseGridBodyHeight, 196);
}

// Expired outranks lifetime, and lifetime outranks the day count: {true, true, 100} reads
// "Expired" and {false, true, 5} reads "Lifetime". From the days alone, more than 3650 counts as
// lifetime, 1 takes the singular, and 0 or less reads "Ends today". The flag turns true at 30
// days, so 31 and 30 sit on either side of that limit.
TEST(EnrolledCourseCard, ValidityTexts)
{
    using V = std::optional<ZvCourseValidity>;
    const struct { bool expired, lifetime; std::optional<qint64> days; V validity; } cases[] = {
        {false, false, 3651, ZvCourseValidity{"Lifetime", false}},
        {false, false, 3650, ZvCourseValidity{"3650 days left", false}},
        {false, false, 31, ZvCourseValidity{"31 days left", false}},
        {false, false, 30, ZvCourseValidity{"30 days left", true}},
        {false, false, 2, ZvCourseValidity{"2 days left", true}},
        {false, false, 1, ZvCourseValidity{"1 day left", true}},
        {false, false, 0, ZvCourseValidity{"Ends today", true}},
        {false, false, -4, ZvCourseValidity{"Ends today", true}},
        {true, true, 100, ZvCourseValidity{"Expired", true}},
        {true, false, noDays, ZvCourseValidity{"Expired", true}},
        {false, true, 5, ZvCourseValidity{"Lifetime", false}},
        {false, false, noDays, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zvCourseValidity(c.expired, c.lifetime, c.days), c.validity) << c.days.value_or(-999);

    // From QML: fractions are truncated, anything that is not a number is absent.
    ZvCourseCardsKit kit;
    // Rounding would have given 31 days. The kit reports an absent validity as an empty map, and
    // the text "12" counts as absent although it could be converted to a number.
    EXPECT_EQ(kit.validity(false, false, 30.9)["text"], "30 days left");
    EXPECT_TRUE(kit.validity(false, false, QVariant()).isEmpty());
    EXPECT_TRUE(kit.validity(false, false, QVariant::fromValue(nullptr)).isEmpty());
    EXPECT_TRUE(kit.validity(false, false, QStringLiteral("12")).isEmpty());
}

// The percentage is clamped to 0..100 before the texts are chosen, so 150 behaves as 100 and -5 as
// 0. The button has three stages: "Start now" at 0, "Resume" from 1 to 99 and "Revise" at 100.
TEST(EnrolledCourseCard, ProgressIsClamped)
{
    const struct { qint64 percentage; ZvCourseProgress progress; } cases[] = {
        {150, {100, true, "Completed", "Revise", false}},
        {100, {100, true, "Completed", "Revise", false}},
        {99, {99, false, "99%", "Resume", true}},
        {1, {1, false, "1%", "Resume", true}},
        {0, {0, false, "0%", "Start now", true}},
        {-5, {0, false, "0%", "Start now", true}},
    };
    for (const auto &c : cases) EXPECT_EQ(zvCourseProgress(c.percentage), c.progress) << c.percentage;

    ZvCourseCardsKit kit;
    // The fraction is taken from the clamped value, so 150 gives 1.0 and not 1.5.
    EXPECT_DOUBLE_EQ(kit.progress(150)["fraction"].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(kit.progress(-5)["fraction"].toDouble(), 0.0);
    // A missing percentage counts as 0 here, unlike a missing day count, which yields no validity
    // at all.
    EXPECT_EQ(kit.progress(QVariant())["text"], "0%");
}

TEST(EnrolledCourseCard, CertificateButton)
{
    // When the first argument is true the second makes no difference. The empty label is the case
    // with no certificate to offer.
    EXPECT_EQ(zvCertificateLabel(true, true), "Certificate");
    EXPECT_EQ(zvCertificateLabel(true, false), "Certificate");
    EXPECT_EQ(zvCertificateLabel(false, true), "Get certificate");
    EXPECT_EQ(zvCertificateLabel(false, false), "");
}

TEST(EnrolledCourseCard, OptionsMenu)
{
    // Joins title and subtitle into one string, so a single comparison covers number, order and
    // wording of the entries.
    const auto titles = [](const QList<ZvCourseOption> &options) {
        QStringList out;
        for (const auto &o : options) out << o.title + " / " + o.subtitle;
        return out;
    };
    // Feedback is dropped just for true without a rating. With a rating of 4 the entry stays and
    // shows it, and with false and no rating it invites the user to rate.
    EXPECT_EQ(titles(zvCourseOptions(true, std::nullopt)), QStringList{"Share course / WhatsApp, Telegram or copy link"});
    EXPECT_EQ(titles(zvCourseOptions(true, 4)),
              (QStringList{"Give feedback / Your rating: 4 of 5", "Share course / WhatsApp, Telegram or copy link"}));
    EXPECT_EQ(titles(zvCourseOptions(false, std::nullopt)),
              (QStringList{"Give feedback / Rate this course and tell the teacher",
                           "Share course / WhatsApp, Telegram or copy link"}));
    EXPECT_EQ(zvCourseOptions(false, 2).at(0).value, "feedback");
    EXPECT_EQ(zvCourseOptions(false, 2).at(1).value, "share");
}

TEST(CourseFolderCard, Texts)
{
    EXPECT_EQ(zvFolderCountText(1), "1 Batch");
    EXPECT_EQ(zvFolderCountText(0), "0 Batches");
    EXPECT_EQ(zvFolderCountText(12), "12 Batches");

    ZvCourseCardsKit kit;
    EXPECT_EQ(kit.folderCountText(QVariant()), "0 Batches");
    // An empty name passes on to title. Below, name wins over title, displayName wins over name,
    // and a folder with nothing usable gives an empty string, not a null or a placeholder.
    EXPECT_EQ(kit.folderName(QVariantMap{{"name", ""}, {"title", "SSC 2025"}}), "SSC 2025");
    EXPECT_EQ(kit.folderName(QVariantMap{{"name", "Railway"}, {"title", "SSC 2025"}}), "Railway");
    EXPECT_EQ(kit.folderName(QVariantMap{{"name", ""}}), "");
    EXPECT_EQ(kit.folderName(QVariantMap{{"displayName", "Given"}, {"name", "Other"}}), "Given");
    EXPECT_TRUE(kit.isBlank(QStringLiteral("   ")));
    EXPECT_TRUE(kit.isBlank(QVariant()));
    EXPECT_FALSE(kit.isBlank(QStringLiteral(" https://x/a.png ")));
}

TEST(CourseBannerHint, RemembersOnlyCompletePairs)
{
    // The store is static and outlives the test, so it is cleared here and again at the end to
    // keep entries from leaking into other tests.
    CourseBannerHint::clearForTest();
    CourseBannerHint::remember("c1", "https://cdn.example/b1.png");
    CourseBannerHint::remember("", "https://cdn.example/b2.png");
    CourseBannerHint::remember("c3", "");
    EXPECT_EQ(CourseBannerHint::bannerFor("c1"), QString("https://cdn.example/b1.png"));
    EXPECT_EQ(CourseBannerHint::bannerFor(""), std::nullopt);
    EXPECT_EQ(CourseBannerHint::bannerFor("c3"), std::nullopt);
    // Two separate temporary kits write to the same static store. The null id leaves c1 untouched,
    // and the second call replaces b1 with b5: the latest banner for a course wins.
    ZvCourseCardsKit().rememberBanner(QVariant(), QStringLiteral("https://cdn.example/b4.png"));
    ZvCourseCardsKit().rememberBanner(QStringLiteral("c1"), QStringLiteral("https://cdn.example/b5.png"));
    EXPECT_EQ(CourseBannerHint::bannerFor("c1"), QString("https://cdn.example/b5.png"));
    CourseBannerHint::clearForTest();
}

TEST(FileDownloadProgress, FormatBytes)
{
    // The unit is chosen from the raw byte count and the rounding comes after it. So 1048575, one
    // byte short of a megabyte, stays in KB and rounds up to "1024 KB", and 1073741823 likewise
    // gives "1024.0 MB". KB has no decimals, MB one and GB two. 511 / 1024 is just under a half
    // and gives 0, while 512 gives 1.
    const struct { qint64 bytes; QString text; } cases[] = {
        {-1, "0 KB"}, {0, "0 KB"}, {5, "0 KB"}, {511, "0 KB"}, {512, "1 KB"}, {1000, "1 KB"},
        {524288, "512 KB"}, {1048575, "1024 KB"}, {1048576, "1.0 MB"}, {1572864, "1.5 MB"},
        {1073741823, "1024.0 MB"}, {1073741824, "1.00 GB"}, {5368709120, "5.00 GB"},
    };
    for (const auto &c : cases) EXPECT_EQ(FileDownloadProgress::formatBytes(c.bytes), c.text) << c.bytes;
}

// A total that is absent, zero or negative counts as unknown: no percentage, and the text says
// "downloaded" in place of "of". With a known total the fraction is clamped but the byte text is
// not, so 2048 of 1024 shows 100% beside "2 KB of 1 KB". The percentage is rounded: 5 / 1000 is
// 0.5%, shown as 1%.
TEST(DownloadProgressView, ProgressIsClampedAndUnknownTotalsRunWithoutValue)
{
    const struct { qint64 received; std::optional<qint64> total; ZvDownloadProgress p; } cases[] = {
        {524288, 1048576, {true, 0.5, 50, "50%", "512 KB of 1.0 MB"}},
        {5, 1000, {true, 0.005, 1, "1%", "0 KB of 1 KB"}},
        {2048, 1024, {true, 1.0, 100, "100%", "2 KB of 1 KB"}},
        {-10, 1024, {true, 0.0, 0, "0%", "0 KB of 1 KB"}},
        {0, std::nullopt, {false, 0, 0, "", "0 KB downloaded"}},
        {0, 0, {false, 0, 0, "", "0 KB downloaded"}},
        {3145728, -1, {false, 0, 0, "", "3.0 MB downloaded"}},
    };
    for (const auto &c : cases) EXPECT_EQ(zvDownloadProgress(c.received, c.total), c.p) << c.received;

    ZvAccountKit kit;
    EXPECT_FALSE(kit.downloadProgress(100, QVariant())["known"].toBool());
    EXPECT_FALSE(kit.downloadProgress(100, QVariant::fromValue(nullptr))["known"].toBool());
    // A missing received count is taken as 0, whereas a missing total makes the whole progress
    // unknown.
    EXPECT_EQ(kit.downloadProgress(QVariant(), 1000)["bytesText"], "0 KB of 1 KB");
}

TEST(AccountDangerButton, EnabledOpacityAndSpinner)
{
    // Enabled needs a tap handler and no work in progress. The button is dimmed to 0.35 just when
    // it has neither; while busy it keeps full opacity and shows the spinner, even without a
    // handler.
    const struct { bool hasTap, busy; ZvDangerButtonState state; } cases[] = {
        {false, false, {false, 0.35, false}},
        {true, false, {true, 1.0, false}},
        {true, true, {false, 1.0, true}},
        {false, true, {false, 1.0, true}},
    };
    for (const auto &c : cases) EXPECT_EQ(zvDangerButtonState(c.hasTap, c.busy), c.state) << c.hasTap << c.busy;
}

TEST(AccountSectionTitle, LinkNeedsCaptionAndAction)
{
    EXPECT_TRUE(zvSectionLinkShown("View all", true));
    EXPECT_FALSE(zvSectionLinkShown("View all", false));
    EXPECT_FALSE(zvSectionLinkShown("", true));
    EXPECT_FALSE(zvSectionLinkShown("", false));
}

TEST(ZvFestoraThumb, StageBackdropGeometry)
{
    // At this size the curtain is 12% of the width: 320 * 0.12 = 38.4.
    const ZvStageBackdropLayout l = zvStageBackdropLayout(QSizeF(320, 180));
    EXPECT_DOUBLE_EQ(l.curtain, 38.4);
    QList<double> lightStarts, darkStarts;
    // Folds are stored in pairs, the left one at the even index and its mirror at the odd index
    // after it. Stepping by 2 therefore reads the left curtain alone.
    for (int i = 0; i < l.lightFolds.size(); i += 2) lightStarts << l.lightFolds[i].left();
    for (int i = 0; i < l.darkFolds.size(); i += 2) darkStarts << l.darkFolds[i].left();
    EXPECT_EQ(lightStarts, (QList<double>{0, 10, 20, 30}));
    EXPECT_EQ(darkStarts, (QList<double>{5, 15, 25, 35}));
    // The last dark fold starts at 35 and is cut off at the curtain's edge: 38.4 - 35 = 3.4. The
    // small tolerance absorbs floating-point rounding from such subtractions.
    EXPECT_NEAR(l.darkFolds[6].width(), 3.4, 1e-9);
    EXPECT_NEAR(l.darkFolds[6].right(), 38.4, 1e-9);
    // Mirrors at the right edge.
    EXPECT_NEAR(l.lightFolds[1].right(), 320, 1e-9);
    EXPECT_NEAR(l.darkFolds[7].left(), 320 - 38.4, 1e-9);
    // Each shadow begins where its curtain ends and reaches 23.04 inwards: 38.4 to 61.44 on the
    // left, mirrored as 320 - 61.44 = 258.56 to 320 - 38.4 = 281.6 on the right.
    EXPECT_NEAR(l.leftShadow.left(), 38.4, 1e-9);
    EXPECT_NEAR(l.leftShadow.right(), 61.44, 1e-9);
    EXPECT_NEAR(l.rightShadow.left(), 258.56, 1e-9);
    EXPECT_NEAR(l.rightShadow.right(), 281.6, 1e-9);
    EXPECT_NEAR(l.spotRadius, 134.4, 1e-9);
    EXPECT_NEAR(l.spotCentre.x(), 160, 1e-9);
    // The negative y puts the centre of the spot above the top edge, so only the lower part of its
    // circle reaches into the picture.
    EXPECT_NEAR(l.spotCentre.y(), -27, 1e-9);
    for (const QRectF &r : l.lightFolds + l.darkFolds) EXPECT_DOUBLE_EQ(r.height(), 180);
}

TEST(ZvFestoraThumb, AccessibilityLabel)
{
    // An empty last part is left out together with its comma.
    EXPECT_EQ(zvFestoraLabel(2024, "Patna", ""), "Selection Festora 2024, Patna");
    EXPECT_EQ(zvFestoraLabel(2025, "Jaipur", "Highlights"), "Selection Festora 2025, Jaipur, Highlights");
    ZvMentorKit kit;
    EXPECT_EQ(kit.festoraPill(2024, "Patna"), "2024 \u00B7 PATNA");
    EXPECT_EQ(kit.initialsSeed("Asha Rao"), 8);
    // The outer spaces are trimmed as well as the letters raised, while the space between the
    // words stays.
    EXPECT_EQ(kit.upperLine("  sub inspector "), "SUB INSPECTOR");
    EXPECT_FALSE(kit.hasText("   "));
}
