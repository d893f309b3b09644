// The banner cover flow's state without a window: the geometry of worked
// examples, the stage, auto-play on the home's clock only while the carousel
// may move, wrap-around, taps at rest and while the stage turns, and the
// action bar that exists only while the front card rests on a page.
#include "response/home/get_home_banner_item_response.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_card_picture.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_geometry.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "support/recording_launcher.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace home_banner_carousel_test {

// The expected heights can be recomputed. At card width 320 the picture is (320 - 14) / 0.684 =
// 447.37 high, a bar adds a tenth, 44.74, and the 14 is added back, giving 506.11. At 252 the same
// steps give 347.95 + 34.79 + 14 = 396.75.
TEST(BannerGeometry, MatchesTheExamples)
{
    struct Case {
        int count;
        bool bar;
        double width;
        double cardWidth, cardHeight, spacing;
        int sideCount;
    };
    // The fields are count, bar, stage width, card width, card height, spacing and cards per side.
    // The spacing of 180 is 0.5625 of a card of 320, and 141.75 is the same share of 252; the
    // stages of 1100 and 600 spread their cards wider.
    const Case cases[] = {
        {5, true, 480, 320, 506.11, 180, 2},
        {5, true, 360, 252, 396.75, 141.75, 2},
        {9, true, 1100, 320, 506.11, 198.3, 3},
        {2, true, 600, 320, 506.11, 214.5, 1},
        // One banner: no sides, the narrowest spacing.
        {1, true, 480, 320, 506.11, 180, 0},
        // No banner carries a course: no room for a bar.
        {5, false, 480, 320, 306 / 0.684 + 14, 180, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " banners at " << c.width);
        const BannerGeometry g = BannerGeometry::compute(c.count, c.bar, c.width);
        EXPECT_NEAR(g.cardWidth, c.cardWidth, 0.01);
        EXPECT_NEAR(g.cardHeight(), c.cardHeight, 0.01);
        // The tolerance is wider than for the card's size because the expected spacings are
        // written with fewer decimals.
        EXPECT_NEAR(g.spacing, c.spacing, 0.05);
        EXPECT_EQ(g.sideCount, c.sideCount);
    }
    // A drawn bar is a tenth of the picture.
    EXPECT_NEAR(BannerGeometry::compute(5, true, 480).barHeight(), 44.74, 0.01);
}

// A turning card's picture: its colours from the capture onto black, its
// coverage from the silhouette's, then darkened as a black shade of that
// opacity over the card darkens it, its transparent corners kept.
TEST(BannerCardPicture, ComposesCoverageAndDarkensWithinIt)
{
    // Builds an image of a single pixel. setPixel stores the value unchanged in the premultiplied
    // format, so the table's colours must already be premultiplied; in RGB32 the alpha is forced
    // to 255.
    const auto one = [](QImage::Format format, QRgb pixel) {
        QImage image(1, 1, format);
        image.setPixel(0, 0, pixel);
        return image;
    };
    // The shade scales the colours and leaves the coverage alone: at 0.5, 140 with alpha 140
    // becomes 70 with alpha 140. In premultiplied pixels no colour may exceed its alpha, which is
    // why 141 over a coverage of 140 comes out as 140.
    const struct {
        const char *what;
        QRgb ontoBlack, silhouette;
        bool captureKeptCoverage;
        double shade;
        QRgb expected; // premultiplied
    } cases[] = {
        {"a translucent white frame", qRgb(140, 140, 140), qRgba(140, 140, 140, 140), false, 0, qRgba(140, 140, 140, 140)},
        {"a corner outside the card", qRgb(0, 0, 0), qRgba(0, 0, 0, 0), false, 0.5, qRgba(0, 0, 0, 0)},
        {"an opaque picture", qRgb(200, 100, 50), qRgba(255, 255, 255, 255), false, 0.5, qRgba(100, 50, 25, 255)},
        {"a frame darkened", qRgb(140, 140, 140), qRgba(140, 140, 140, 140), false, 0.5, qRgba(70, 70, 70, 140)},
        {"a colour a level over its coverage", qRgb(141, 90, 20), qRgba(140, 140, 140, 140), false, 0, qRgba(140, 90, 20, 140)},
        {"a silhouette captured onto black", qRgb(200, 100, 50), qRgb(255, 255, 255), false, 0, qRgba(200, 100, 50, 255)},
        {"a capture that kept its coverage", qRgba(60, 60, 60, 120), qRgba(0, 0, 0, 0), true, 0, qRgba(60, 60, 60, 120)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The format tells composed() which kind of capture it gets. With an alpha channel the
        // card's own coverage counts, so the last case keeps 120 although its silhouette is fully
        // transparent; with RGB32 the coverage has to come from the silhouette.
        const QImage card = c.captureKeptCoverage ? one(QImage::Format_ARGB32_Premultiplied, c.ontoBlack)
                                                  : one(QImage::Format_RGB32, c.ontoBlack);
        // A silhouette captured onto black keeps its coverage as brightness.
        const QImage silhouette = one(qAlpha(c.silhouette) == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
                                      c.silhouette);
        const QImage picture = BannerCardPicture::shaded(BannerCardPicture::composed(card, silhouette), c.shade);
        // Fatal on purpose: the next line reads the scan line as 32-bit pixels, which would be
        // meaningless in a format of another layout.
        ASSERT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
        const QRgb got = reinterpret_cast<const QRgb *>(picture.constScanLine(0))[0];
        // The coverage has to match exactly, while each colour may be off by one level from
        // rounding.
        EXPECT_EQ(qAlpha(got), qAlpha(c.expected));
        EXPECT_NEAR(qRed(got), qRed(c.expected), 1);
        EXPECT_NEAR(qGreen(got), qGreen(c.expected), 1);
        EXPECT_NEAR(qBlue(got), qBlue(c.expected), 1);
    }
}

TEST(BannerStage, PaintsTheFrontCardLastAndWrapsAround)
{
    // At rest on page 0 of 5 with two cards a side: pages -2..2 shown, the
    // card at +3 faded out completely.
    const QList<BannerSlot> rest = bannerStage(0, 5, 2);
    QList<int> banners;
    for (const BannerSlot &s : rest) banners << s.bannerIndex;
    ASSERT_EQ(rest.size(), 5);
    // The list is in painting order, so the front card must come last to lie over its neighbours,
    // and the farthest card comes first.
    EXPECT_EQ(rest.last().slot, 0);
    EXPECT_EQ(rest.last().opacity, 1);
    EXPECT_TRUE(std::abs(rest.first().offset) == 2);
    EXPECT_TRUE(banners.contains(3) && banners.contains(4)) << "pages -2 and -1 are banners 3 and 4";

    // Moving left by a fifth of a page, the outer card on the right is half
    // faded and the one on the far left gone.
    const QList<BannerSlot> moving = bannerStage(-0.2, 5, 2);
    ASSERT_EQ(moving.size(), 5);
    EXPECT_NEAR(moving.first().offset, 2.2, 1e-9);
    EXPECT_NEAR(moving.first().opacity, 0.5, 1e-9);
    EXPECT_EQ(moving.first().bannerIndex, 2);
    EXPECT_EQ(moving.last().bannerIndex, 0);

    struct Page { int page, count, banner; };
    // Pages run on without limit in both directions and wrap onto the banners. The negative ones
    // matter because % in C++ keeps the sign: -4 % 3 is -1, which has to become banner 2.
    for (const Page &p : {Page{-1, 3, 2}, Page{-3, 3, 0}, Page{-4, 3, 2}, Page{7, 3, 1}, Page{5, 1, 0}})
        EXPECT_EQ(bannerAtPage(p.page, p.count), p.banner) << p.page << " of " << p.count;
}

// Builds a banner through the same fromJson that parses service data. By default it is a plain
// picture; it can also carry an unpaid course with one demo video, or an external link that a tap
// opens.
BannerItem banner(const QString &id, bool course = false, const QString &link = {})
{
    QJsonObject json{{"id", id}, {"title", id}};
    if (course) json["courseId"] = QJsonObject{{"id", "c-" + id}, {"title", "Course " + id}, {"isPaid", false},
                                               {"demoVideos", QJsonArray{QJsonObject{{"id", "d1"}, {"url", "https://v/d1"}}}}};
    if (!link.isEmpty()) json["externalUrl"] = link;
    return BannerItem::fromJson(json);
}

// Carousel and preview take their time from the home view model's clock, and motion depends on a
// global theme setting. Both are put into a known state around each test so that none inherits
// them from another.
class CarouselTest : public testing::Test {
protected:
    ManualClock clock;
    void SetUp() override
    {
        HomeViewModel::getInstance().setClock(&clock);
        // Reduced motion switches auto-play off, so the timing tests rely on this being false at
        // the start.
        ThemeSettings::instance().setReduceMotion(false);
        CourseListViewModel::getInstance().reset();
    }
    void TearDown() override
    {
        ThemeSettings::instance().setReduceMotion(false);
        // The singleton must let go of the clock before this fixture, which owns it, is destroyed.
        HomeViewModel::getInstance().setClock(nullptr);
    }
    // The banners with an even index carry a course. Two calls with the same n give equal but
    // separately built lists, which the test of repeated banners relies on.
    static QList<BannerItem> banners(int n)
    {
        QList<BannerItem> out;
        for (int i = 0; i < n; ++i) out << banner(QString::number(i), i % 2 == 0);
        return out;
    }
};

TEST_F(CarouselTest, AutoPlayWithOneTwoAndManyBanners)
{
    struct Case { int count; bool plays; };
    for (const Case &c : {Case{1, false}, Case{2, true}, Case{7, true}}) {
        SCOPED_TRACE(c.count);
        HomeBannerCarouselState carousel;
        carousel.setWidth(480);
        carousel.setBanners(banners(c.count));
        // The spy is attached after the banners are set, so it counts only the moves made from
        // here on.
        QSignalSpy moves(&carousel, &HomeBannerCarouselState::moveRequested);
        EXPECT_EQ(carousel.autoPlaying(), c.plays);
        // The interval is 4500 ms: nothing may happen at 4499, and the next millisecond brings the
        // first move.
        clock.advance(4499);
        EXPECT_EQ(moves.size(), 0);
        clock.advance(1);
        if (!c.plays) {
            EXPECT_EQ(moves.size(), 0);
            // With a single banner the timer must not exist at all; one that fires without effect
            // would not be enough.
            EXPECT_EQ(clock.pendingCount(), 0);
            continue;
        }
        ASSERT_EQ(moves.size(), 1);
        // The signal carries the target page and the duration of the turn in milliseconds. The
        // state only asks for the move; its position changes when the view reports it.
        EXPECT_EQ(moves.at(0).at(0).toDouble(), 1.0);
        EXPECT_EQ(moves.at(0).at(1).toInt(), 800);
        // The view tweens and reports; the next tick goes on from there,
        // round the end of the list and on.
        for (int page = 1; page <= c.count; ++page) {
            // With two banners, reporting page 1 leads to a request for 2 and reporting page 2 to
            // a request for 3. The target keeps growing past the end, so the view turns onward
            // instead of running back to the first banner.
            carousel.setPosition(page);
            clock.advance(4500);
        }
        EXPECT_EQ(moves.last().at(0).toDouble(), c.count + 1.0);
        carousel.setPosition(c.count);
        EXPECT_EQ(carousel.currentIndex(), 0) << "the page after the last is the first banner again";
    }
}

// The banners told again (a fresh answer equal to the one kept) leave the
// stage where it is, mid-turn too; other banners start it on their first.
TEST_F(CarouselTest, TheSameBannersAgainKeepTheStageWhereItIs)
{
    HomeBannerCarouselState carousel;
    carousel.setWidth(480);
    carousel.setBanners(banners(5));
    // A position between two pages stands for a turn in progress, which an equal list must not
    // interrupt.
    carousel.setPosition(2.4);
    QSignalSpy told(&carousel, &HomeBannerCarouselState::bannersChanged);
    QSignalSpy moved(&carousel, &HomeBannerCarouselState::positionChanged);
    // This list is a new object with equal content, so the carousel has to compare the banners by
    // value.
    carousel.setBanners(banners(5));
    EXPECT_DOUBLE_EQ(carousel.position(), 2.4);
    EXPECT_EQ(told.size(), 0);
    EXPECT_EQ(moved.size(), 0);
    QList<BannerItem> other = banners(5);
    // One banner changes while the number stays at five, so comparing only the lengths would miss
    // the difference.
    other[3] = banner(QStringLiteral("new"));
    carousel.setBanners(other);
    EXPECT_DOUBLE_EQ(carousel.position(), 0);
    EXPECT_EQ(told.size(), 1);
    // The jump from 2.4 to 0 has to be announced, but how many signals it takes is left open.
    EXPECT_GE(moved.size(), 1);
}

TEST_F(CarouselTest, AutoPlayStopsWhileItMayNotMove)
{
    HomeBannerCarouselState carousel;
    carousel.setWidth(480);
    carousel.setBanners(banners(5));
    QSignalSpy moves(&carousel, &HomeBannerCarouselState::moveRequested);

    // Off screen or in a hidden tab: no timer at all.
    carousel.setTickersEnabled(false);
    EXPECT_FALSE(carousel.autoPlaying());
    // The timer has to be cancelled and not just ignored when it fires, so a hidden carousel
    // leaves nothing on the clock.
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(20000);
    EXPECT_EQ(moves.size(), 0);
    carousel.setTickersEnabled(true);
    EXPECT_TRUE(carousel.autoPlaying());

    // A drag holds it; release restarts the full interval.
    clock.advance(3000);
    carousel.beginDrag();
    EXPECT_EQ(clock.pendingCount(), 0);
    // This drag never moved the stage, so its end requests no move, and the 3000 ms that passed
    // before it are not credited to the new interval.
    carousel.endDrag();
    clock.advance(4499);
    EXPECT_EQ(moves.size(), 0);
    clock.advance(1);
    EXPECT_EQ(moves.size(), 1);

    // A manual step also gives the full interval again.
    moves.clear();
    clock.advance(3000);
    // The old tick was due in 1500 ms. The 4499 ms that follow run well past that point without a
    // second move, so the step must have replaced the timer. A manual turn takes 350 ms against
    // 800 for auto-play.
    carousel.step(1);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.at(0).at(1).toInt(), 350);
    clock.advance(4499);
    EXPECT_EQ(moves.size(), 1);

    // A press on the stage holds it as a drag does: no turn takes the
    // front card's bar from under the finger.
    moves.clear();
    carousel.setHeld(true);
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(20000);
    EXPECT_EQ(moves.size(), 0);
    // Letting go starts a full interval, however long the press lasted.
    carousel.setHeld(false);
    clock.advance(4499);
    EXPECT_EQ(moves.size(), 0);
    clock.advance(1);
    EXPECT_EQ(moves.size(), 1);

    // Reduced motion: nothing moves by itself.
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_FALSE(carousel.autoPlaying());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(CarouselTest, TheActionBarOnlyWhileRestingOnACourseBanner)
{
    HomeBannerCarouselState carousel;
    carousel.setWidth(480);
    carousel.setBanners({banner("course", true), banner("picture"), banner("other", true)});
    struct Case { double position; bool shown; };
    // The bar shows up to 0.05 from the nearest page, if that page's banner has a course. 0.96 is
    // close enough to page 1 but lands on the plain picture. With three banners, -1 and -0.98 rest
    // on the last one and 3.04 on the first.
    for (const Case &c : {Case{0, true}, Case{0.05, true}, Case{-0.05, true}, Case{0.051, false}, Case{0.3, false},
                          Case{0.7, false}, Case{0.96, false} /* the picture banner */, Case{2, true}, Case{-1, true},
                          Case{-0.98, true}, Case{3.04, true}}) {
        carousel.setPosition(c.position);
        EXPECT_EQ(carousel.actionBarShown(), c.shown) << c.position;
    }
    // The bar's buttons follow the front course: not owned, with a demo.
    carousel.setPosition(0);
    // banners() is the list of maps offered to the view, in banner order, so index 0 is the course
    // now in front.
    const QVariantMap front = carousel.banners().at(0).toMap();
    EXPECT_TRUE(front.value("freeDemo").toBool());
    EXPECT_EQ(front.value("ctaLabel").toString(), "");
    EXPECT_FALSE(carousel.banners().at(1).toMap().value("hasCourse").toBool());
}

TEST_F(CarouselTest, TapsBesideTheCardStepAndOnItOpen)
{
    RecordingLauncher launcher;
    // The launcher is global. Replacing it records the links instead of opening them, and the
    // previous one has to be restored before this local object goes out of scope.
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    struct Case {
        int count;
        double x;
        int step;      // 0: no step
        bool opens;
    };
    // At 480 the card is 320 wide: beside it is farther than 160 from 240.
    const Case cases[] = {
        {3, 240, 0, true}, {3, 400, 0, true}, {3, 400.5, 1, false}, {3, 479, 1, false},
        {3, 79.5, -1, false}, {3, 80, 0, true}, {1, 479, 0, false}, {1, 240, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " banners, tap at " << c.x);
        HomeBannerCarouselState carousel;
        carousel.setWidth(480);
        QList<BannerItem> list;
        for (int i = 0; i < c.count; ++i) list << banner(QString::number(i), false, "https://example.org/" + QString::number(i));
        carousel.setBanners(list);
        // Page -1 shows the last banner, so the test also checks that a tap finds its link through
        // the wrapped index and not through the raw page number.
        carousel.setPosition(c.count > 1 ? -1 : 0); // the last banner in front
        QSignalSpy moves(&carousel, &HomeBannerCarouselState::moveRequested);
        // The launcher is shared by all cases, so links recorded by an earlier one have to be
        // dropped.
        launcher.launched.clear();
        carousel.tapAt(c.x, 100);
        if (c.step) {
            ASSERT_EQ(moves.size(), 1);
            // The target counts from the current page -1, so a step forward asks for page 0 and a
            // step back for page -2.
            EXPECT_EQ(moves.at(0).at(0).toDouble(), -1.0 + c.step);
        } else {
            EXPECT_EQ(moves.size(), 0);
        }
        const QString front = "https://example.org/" + QString::number(c.count - 1);
        EXPECT_EQ(launcher.launched, c.opens ? QStringList{front} : QStringList());
    }
    LinkLauncher::setInstance(previous);
}

// Where a point of a card stands on the stage at 480 wide.
QPointF onStage(const HomeBannerCarouselState &carousel, double offset, QPointF onCard)
{
    // The transform works relative to the left edge of the centred card. On a stage of 480 with a
    // card of 320 that edge lies at 80, which is added below.
    const QPointF p = bannerCardTransform(offset, carousel.spacing(), carousel.cardWidth()).map(onCard);
    return p + QPointF((carousel.width() - carousel.cardWidth()) / 2, 0);
}

TEST_F(CarouselTest, TapsWhileTheStageTurnsGoToTheCardUnderThePointer)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    HomeBannerCarouselState carousel;
    carousel.setWidth(480);
    QList<BannerItem> list;
    for (int i = 0; i < 5; ++i) list << banner(QString::number(i), false, "https://example.org/" + QString::number(i));
    carousel.setBanners(list);
    // Cases further down tap cards two pages out, which exist only with two cards on each side.
    ASSERT_EQ(carousel.sideCount(), 2);
    // Card width and height depend on the stage's width and on the banners, so they are read only
    // after both are set.
    const double w = carousel.cardWidth(), h = carousel.cardHeight();
    struct Case {
        double position;
        double offset;    // of the tapped card
        QPointF onCard;   // where on it
        int opens;        // the banner opened, or -1
        double movesTo;   // the page the stage is sent to, when none opens
    };
    // The tapped page is the position plus the offset: 0.6 - 0.6 is page 0, 0.6 + 0.4 is page 1
    // and 0.3 - 2.3 is page -2. The cards two pages out are tapped 8 from their outer edge, away
    // from the nearer cards that are painted over them.
    const Case cases[] = {
        // Auto-play is past half way from banner 0 to 1: the leaving card
        // still opens its own banner, and so does the arriving one.
        {0.6, -0.6, {w / 2, h / 2}, 0, 0},
        {0.6, 0.4, {w / 2, h / 2}, 1, 0},
        // Not yet half way: the arriving card, tapped, opens.
        {0.3, 0.7, {w * 0.8, h / 2}, 1, 0},
        // A card two pages out, at rest or turning, comes to the front.
        {0, -2, {8, h / 3}, -1, -2},
        {0, 2, {w - 8, h / 3}, -1, 2},
        {0.3, -2.3, {8, h / 3}, -1, -2},
        // At rest, the front card opens.
        {0, 0, {w / 2, h / 2}, 0, 0},
    };
    for (const Case &c : cases) {
        const QPointF at = onStage(carousel, c.offset, c.onCard);
        SCOPED_TRACE(testing::Message() << "at page " << c.position << ", the card at " << c.offset << " tapped at " << at.x()
                                        << ", " << at.y());
        carousel.setPosition(c.position);
        QSignalSpy moves(&carousel, &HomeBannerCarouselState::moveRequested);
        launcher.launched.clear();
        carousel.tapAt(at.x(), at.y());
        // A tap does exactly one thing: it either opens a link and leaves the stage alone, or
        // requests a move and opens nothing.
        if (c.opens >= 0) {
            EXPECT_EQ(launcher.launched, QStringList{"https://example.org/" + QString::number(c.opens)});
            EXPECT_EQ(moves.size(), 0);
        } else {
            EXPECT_TRUE(launcher.launched.isEmpty());
            ASSERT_EQ(moves.size(), 1);
            EXPECT_EQ(moves.at(0).at(0).toDouble(), c.movesTo);
        }
    }
    LinkLauncher::setInstance(previous);
}

TEST_F(CarouselTest, ADragTurnsThePageOrSnapsBack)
{
    HomeBannerCarouselState carousel;
    carousel.setWidth(480); // spacing 180 with 5 banners
    carousel.setBanners(banners(5));
    QSignalSpy moves(&carousel, &HomeBannerCarouselState::moveRequested);
    struct Case { double dx; double to; };
    // A drag to the left goes forward. 30 of 180 is 0.17 of a page and snaps back, while 40 is
    // 0.22 and turns. 200 already passes page 1 at 1.11, yet still settles there.
    for (const Case &c : {Case{-30, 0}, Case{-40, 1}, Case{50, -1}, Case{-200, 1}}) {
        carousel.setPosition(0);
        moves.clear();
        carousel.beginDrag();
        carousel.dragBy(c.dx);
        EXPECT_NEAR(carousel.position(), -c.dx / 180, 1e-9);
        // 9 of 180 is 0.05 of a page, the distance up to which the stage counts as resting, so any
        // longer drag must hide the bar.
        EXPECT_FALSE(carousel.actionBarShown() && std::abs(c.dx) > 9);
        carousel.endDrag();
        // Snapping back is a requested move as well, because the view has to bring the stage back
        // to page 0.
        ASSERT_EQ(moves.size(), 1) << c.dx;
        EXPECT_EQ(moves.at(0).at(0).toDouble(), c.to) << c.dx;
    }
}

} // namespace home_banner_carousel_test

#include "screens/home_screen/nested_tabs/home_tab/banner_preview.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_quick_preview.h"

namespace home_banner_carousel_test {

// Parses a course written as JSON text. Text that fails to parse becomes an empty object without
// any error, so a typo in a test shows up only as missing slides or tags.
HomeCourseData course(const char *json)
{
    return HomeCourseData::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

QStringList titlesOf(const QList<BannerPreviewSlide> &slides)
{
    QStringList out;
    for (const BannerPreviewSlide &s : slides) out << s.title;
    return out;
}

TEST(BannerPreviewSlides, FromTheCourseRecord)
{
    // The current time is handed in as a fixed afternoon, so wording such as "Today" does not
    // depend on the day the tests run.
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    struct Case {
        const char *name;
        const char *course;
        bool english;
        QStringList titles;
        // Optional, for cases where the titles alone say enough.
        std::function<void(const QList<BannerPreviewSlide> &)> check = {};
    };
    // Among the rules covered: teachers are matched by id, or by name regardless of case when they
    // have none, and blank names are dropped, so five entries make two. A class count of zero is
    // left out, and a course without usable data gives no slides.
    const Case cases[] = {
        {"description, one teacher and a start ahead", R"({"id": "c", "title": "T", "fullDescription": "Line one\n\n  Line two  ",
            "faculties": [{"id": "f1", "name": " Anita Rao ", "experience": "9", "description": "Maths\nmore"}],
            "start_date": "2026-04-01T09:00:00Z"})",
         false, {"About the course", "Faculty", "Start date"},
         [](const QList<BannerPreviewSlide> &s) {
             // Without a short description the first line becomes the headline, and the remaining
             // lines, trimmed and without the blank ones, form the body.
             EXPECT_EQ(s[0].headline.value_or(""), "Line one");
             EXPECT_EQ(s[0].body.value_or(""), "Line two");
             EXPECT_EQ(s[0].bodyMaxLines, 10);
             EXPECT_EQ(s[1].personName.value_or(""), "Anita Rao");
             // For a single teacher the description and the years of experience are joined into
             // one body. Several teachers share a slide whose title carries their number instead.
             EXPECT_EQ(s[1].body.value_or(""), "Maths\nmore · 9 yrs teaching");
             EXPECT_EQ(s[2].value.value_or(""), "1 Apr");
             EXPECT_EQ(s[2].body.value_or(""), "Batch start");
         }},
        {"a short description is the headline in Hindi",
         R"({"id": "c", "title": "T", "shortDescription": "Short", "fullDescription": "A\nB", "fullDescriptionEn": "En one\nEn two", "validity": "12 months"})",
         false, {"About the course", "Validity"},
         [](const QList<BannerPreviewSlide> &s) {
             EXPECT_EQ(s[0].headline.value_or(""), "Short");
             // The short description already fills the headline, so the full text stays whole in
             // the body and its first line is not taken out.
             EXPECT_EQ(s[0].body.value_or(""), "A\nB");
             EXPECT_EQ(s[1].value.value_or(""), "12 months");
             EXPECT_EQ(s[1].body.value_or(""), "Access from the day you join");
         }},
        {"in English the first English line is the headline",
         R"({"id": "c", "title": "T", "shortDescription": "Short", "fullDescription": "A", "fullDescriptionEn": "En one\nEn two"})",
         true, {"About the course"},
         [](const QList<BannerPreviewSlide> &s) {
             // In English the short description is passed over, since it belongs to the other
             // language.
             EXPECT_EQ(s[0].headline.value_or(""), "En one");
             EXPECT_EQ(s[0].body.value_or(""), "En two");
         }},
        {"no English description: never English", R"({"id": "c", "title": "T", "fullDescription": "Hindi", "fullDescriptionEn": "  "})",
         true, {"About the course"},
         [](const QList<BannerPreviewSlide> &s) { EXPECT_EQ(s[0].headline.value_or(""), "Hindi"); }},
        {"the same teacher twice counts once", R"({"id": "c", "title": "T",
            "faculties": [{"id": "f1", "name": "Anita"}, {"id": "f1", "name": "Anita R."}, {"name": "Vikram"}, {"name": "VIKRAM"}, {"name": "  "}]})",
         false, {"Faculty · 2"},
         [](const QList<BannerPreviewSlide> &s) { EXPECT_EQ(s[0].faculties.size(), 2); }},
        {"a start of today, already passed", R"({"id": "c", "title": "T", "start_date": "2026-03-10T04:00:00Z", "validity": "1 year", "end_date": "2027-03-10T04:00:00Z"})",
         false, {"Start date & validity"},
         [](const QList<BannerPreviewSlide> &s) {
             // The start counts by its day, so one that passed hours ago still reads as today.
             // With a validity present, both share one slide and the dates move into its stats.
             EXPECT_EQ(s[0].value.value_or(""), "Today");
             EXPECT_EQ(s[0].body.value_or(""), "Batch starts today");
             // Fatal because the next line reads the second entry. It leaves only this lambda, so
             // the remaining cases still run.
             ASSERT_EQ(s[0].stats.size(), 2);
             EXPECT_EQ(s[0].stats[1].second, "10 Mar 2027");
         }},
        {"a start in the past", R"({"id": "c", "title": "T", "start_date": "2026-01-05T09:00:00Z"})", false, {"Start date"},
         [](const QList<BannerPreviewSlide> &s) { EXPECT_EQ(s[0].body.value_or(""), "Batch started"); }},
        {"class counts alone make the course slide", R"({"id": "c", "title": "T", "liveClassesCount": 40, "recordedClassesCount": 0})",
         false, {"About the course"},
         [](const QList<BannerPreviewSlide> &s) { EXPECT_EQ(s[0].stats, (QList<QPair<QString, QString>>{{"Live classes", "40"}})); }},
        {"nothing to show", R"({"id": "c", "title": "T"})", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<BannerPreviewSlide> slides = buildBannerPreviewSlides(course(c.course), c.english, now);
        EXPECT_EQ(titlesOf(slides), c.titles);
        // The checks index straight into the slides, so they run only when the titles, and with
        // them the number of slides, are as expected.
        if (c.check && titlesOf(slides) == c.titles) c.check(slides);
    }
    // The live mark comes first, then the categories, then the tags, each trimmed. Repeats are
    // dropped regardless of case, so "ssc" yields to "SSC" and " live " to "LIVE", and the blank
    // tag disappears.
    EXPECT_EQ(bannerPreviewTags(course(R"({"id": "c", "title": "T", "isLive": true, "mainCategory": {"mainCategoryName": " SSC "},
                                        "category": {"categoryName": "ssc"}, "tags": ["New", " live ", "", "Maths"]})")),
              (QStringList{"LIVE", "SSC", "New", "Maths"}));
}

// Builds on the carousel's fixture because the preview's slides run on the same clock and obey the
// same reduced motion setting.
class PreviewTest : public CarouselTest {
protected:
    // Gives three slides in English, for the description, the teacher and the validity, but only
    // the last two in Hindi. The language switch below depends on that difference.
    static HomeCourseData threeSlides()
    {
        return course(R"({"id": "c", "title": "SSC", "fullDescription": "", "fullDescriptionEn": "English",
                          "faculties": [{"id": "f1", "name": "Anita"}], "validity": "1 year"})");
    }
};

TEST_F(PreviewTest, SlidesRunOnTheClockHoldAndStep)
{
    int demos = 0;
    BannerQuickPreviewState preview(threeSlides(), QString(), true, [&] { ++demos; });
    QSignalSpy closed(&preview, &BannerQuickPreviewState::closed);
    ASSERT_EQ(preview.slideCount(), 3);
    clock.advance(4499);
    EXPECT_EQ(preview.index(), 0);
    clock.advance(1);
    EXPECT_EQ(preview.index(), 1);

    // A hold stops the slide where it is; lifting runs the rest.
    clock.advance(3000);
    // 3000 of the 4500 ms are used up at this point. The hold removes the timer and keeps the
    // other 1500, however long it lasts.
    preview.hold();
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(60000);
    EXPECT_EQ(preview.index(), 1);
    preview.release();
    EXPECT_EQ(preview.remainingMs(), 1500);
    clock.advance(1499);
    EXPECT_EQ(preview.index(), 1);
    clock.advance(1);
    EXPECT_EQ(preview.index(), 2);

    // Back from the first slide restarts it; forward from the last closes.
    preview.previous();
    preview.previous();
    // Starting from index 2, the first two calls reach index 0. The third has nowhere to go and
    // gives the first slide its full 4500 ms again.
    preview.previous();
    EXPECT_EQ(preview.index(), 0);
    EXPECT_EQ(preview.remainingMs(), 4500);

    // Without a Hindi description there is one slide less: the place is
    // kept within the new list.
    preview.next();
    preview.next();
    // The preview stands on index 2 of three slides. The new list has only two, so the index is
    // pulled back to 1, the last one that exists.
    preview.setEnglish(false);
    EXPECT_FALSE(preview.english());
    EXPECT_EQ(preview.slides().size(), 2);
    EXPECT_EQ(preview.index(), 1);
    // Choosing the language already in use must not move the place.
    preview.setEnglish(false);
    EXPECT_EQ(preview.index(), 1);
    // Index 1 is now the last slide, so going forward closes the preview. That stops its timer and
    // does not start the demo.
    preview.next();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(demos, 0);
}

TEST_F(PreviewTest, ReducedMotionAndTheFreeDemo)
{
    // Set before the preview is created, so its first slide must not get a timer either.
    ThemeSettings::instance().setReduceMotion(true);
    int demos = 0;
    BannerQuickPreviewState preview(threeSlides(), QString(), true, [&] { ++demos; });
    QSignalSpy closed(&preview, &BannerQuickPreviewState::closed);
    clock.advance(60000);
    EXPECT_EQ(preview.index(), 0) << "nothing advances by itself";
    preview.hold();
    EXPECT_FALSE(preview.held()) << "holds do nothing";
    // Steps by hand keep working; reduced motion only takes away what runs by itself.
    preview.next();
    EXPECT_EQ(preview.index(), 1);
    // Playing the demo closes the preview and calls the callback, each exactly once.
    preview.playDemo();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(demos, 1);

    // English is requested here for a course that has no English description. The request is
    // turned down both at construction and later in setEnglish(), so english() never reports a
    // language the course lacks.
    BannerQuickPreviewState noEnglish(course(R"({"id": "c", "title": "T", "fullDescription": "H", "fullDescriptionEn": ""})"),
                                      QString(), true, {});
    EXPECT_FALSE(noEnglish.hasEnglish());
    EXPECT_FALSE(noEnglish.english());
    noEnglish.setEnglish(true);
    EXPECT_FALSE(noEnglish.english());
}

} // namespace home_banner_carousel_test
