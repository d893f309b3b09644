// The banner cover flow drawn by the program's own renderer (OpenGL through
// Mesa under Xvfb): each card's ink lies where its transform puts it, the
// turned side cards at both sides of the front card, while the stage rests
// and while it turns, and the loading skeleton shows all its ghost cards.
// One window serves every width and theme. The same cases run again on the
// software scene graph the other screen suites use: both draw alike.
#include "home_screen_fixture.h"
#include "support/grabs.h"
#include "utils/images/cached_network_image.h"
#include "support/qml_warnings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlProperty>
#include <QSGRendererInterface>
#include <QTest>
#include <algorithm>

namespace home_renderer_test {

// The renderer this run asked for, named in the grabs' file names.
QString expectRenderer(QQuickWindow &window)
{
    const bool software = qgetenv("QT_QUICK_BACKEND") == "software";
    EXPECT_EQ(window.rendererInterface()->graphicsApi(), software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    return software ? QStringLiteral("software") : QStringLiteral("opengl");
}

struct Span { double from, to; };

// A card as the scene places it: its corners in window coordinates.
struct CardQuad {
    QPointF corners[4];
    double opacity = 1;

    Span columns() const
    {
        double lo = corners[0].x(), hi = lo;
        for (const QPointF &p : corners) lo = std::min(lo, p.x()), hi = std::max(hi, p.x());
        return {lo, hi};
    }
    // The card's top and bottom in column x (x inside the card).
    Span rowsAt(double x) const
    {
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = corners[i], b = corners[(i + 1) % 4];
            if (std::abs(b.x() - a.x()) < 1e-6 || x < std::min(a.x(), b.x()) || x > std::max(a.x(), b.x())) continue;
            const double y = a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
        return {lo, hi};
    }
};

CardQuad quadOf(QQuickItem *card)
{
    CardQuad q;
    const QPointF local[4] = {{0, 0}, {card->width(), 0}, {card->width(), card->height()}, {0, card->height()}};
    for (int i = 0; i < 4; ++i) q.corners[i] = card->mapToScene(local[i]);
    q.opacity = card->opacity();
    return q;
}

// Shown cards in paint order, farthest first.
QList<CardQuad> cardsOf(const QList<QQuickItem *> &items)
{
    QList<QQuickItem *> shown;
    for (QQuickItem *item : items)
        if (item->isVisible() && item->opacity() > 0) shown << item;
    std::stable_sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    QList<CardQuad> quads;
    for (QQuickItem *item : shown) quads << quadOf(item);
    return quads;
}

// Where two grabs differ, the one with the stage and one without: the ink
// the stage put on the page. Nothing else differs, so a faint frame counts.
struct Ink {
    QImage with, without;
    bool at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= with.width() || y >= with.height()) return false;
        const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 6;
    }
    // The lowest inked row of column x between rows top and bottom, or -1.
    int bottomAt(int x, int top, int bottom) const
    {
        for (int y = bottom; y >= top; --y)
            if (at(x, y)) return y;
        return -1;
    }
    // The outermost inked columns of row y.
    Span extentAt(int y) const
    {
        int lo = -1, hi = -1;
        for (int x = 0; x < with.width(); ++x)
            if (at(x, y)) { if (lo < 0) lo = x; hi = x; }
        return {double(lo), double(hi)};
    }
};

// The widest stretch of columns of card i that no nearer card covers, inside
// the window.
Span visibleColumns(const QList<CardQuad> &cards, qsizetype i, double windowWidth)
{
    QList<Span> free{{std::max(cards[i].columns().from, 0.0), std::min(cards[i].columns().to, windowWidth - 1)}};
    for (qsizetype j = i + 1; j < cards.size(); ++j) {
        const Span cover = cards[j].columns();
        QList<Span> left;
        for (const Span &s : free) {
            if (cover.to <= s.from || cover.from >= s.to) { left << s; continue; }
            if (cover.from > s.from) left << Span{s.from, cover.from};
            if (cover.to < s.to) left << Span{cover.to, s.to};
        }
        free = left;
    }
    Span best{0, 0};
    for (const Span &s : free)
        if (s.to - s.from > best.to - best.from) best = s;
    return best;
}

// Each card that shows a stretch of its own has ink there down to its own
// bottom edge in that column (a dark card on a dark page shows little more
// than its frame): a card drawn flat, or not at all, fails.
// Returns how many cards were checked.
int expectInkWhereTheCardsStand(const QList<CardQuad> &cards, const Ink &ink, double windowWidth)
{
    int checked = 0;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i].opacity < 0.6) continue;
        const Span free = visibleColumns(cards, i, windowWidth);
        if (free.to - free.from < 8) continue;
        const double x = (free.from + free.to) / 2;
        const Span rows = cards[i].rowsAt(x);
        SCOPED_TRACE(testing::Message() << "card " << i << " of " << cards.size() << " in column " << x << ", rows "
                                        << rows.from << " to " << rows.to);
        const int bottom = ink.bottomAt(int(x), int(rows.from), int(rows.to) + 40);
        // The frame is faint on a light page; the picture starts 7 inside it.
        EXPECT_NEAR(bottom, rows.to, 9) << "the card's bottom is not where its transform puts it";
        ++checked;
    }
    return checked;
}

using HomeRendererScreen = home_screen_fixture::HomeScreenTest;

void resize(QmlWindow &w, int width, int height)
{
    w.window->resize(width, height);
    static_cast<QQuickItem *>(w.root)->setSize(QSizeF(width, height));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->width() == width; }, 20000));
}

QImage grabOf(QmlWindow &w)
{
    qml_scene::settle();
    return w.window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// The page as it is without `stage`, whatever the stage's position.
QImage grabWithout(QmlWindow &w, QQuickItem *stage)
{
    const double opacity = stage->opacity();
    stage->setOpacity(0);
    QImage page = grabOf(w);
    stage->setOpacity(opacity);
    return page;
}

TEST_F(HomeRendererScreen, TheCoverFlowTurnsItsSideCardsAtRestAndWhileTurning)
{
    test_env::QmlWarnings warnings;
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        GlassQualityHost {
            dark: AppColors.dark; pageColor: AppColors.surface
            Rectangle { color: AppColors.surface; anchors.fill: parent; NestedHomeScreen { anchors.fill: parent } }
        })", QSize(480, 600));
    const QString renderer = expectRenderer(*w.window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
    QQuickItem *stage = w.items(QStringLiteral("homeBanners")).value(0);
    HomeBannerCarouselState *carousel = carouselOf(w);
    // Only the test moves the stage.
    ThemeSettings::instance().setReduceMotion(true);

    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {480, 1000, 1500}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            resize(w, width, 600);
            ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->width() == width; }, 20000));
            const int sides = carousel->sideCount();
            ASSERT_GE(sides, 1);
            const QImage page = grabWithout(w, stage);
            for (const double position : {0.0, 0.3}) {
                SCOPED_TRACE(testing::Message() << "at page " << position);
                carousel->setPosition(position);
                const Ink ink{grabOf(w), page};
                const QString name = QStringLiteral("cover_flow_%1_%2_%3_%4").arg(renderer).arg(width).arg(dark ? "dark" : "light").arg(int(position * 100));
                EXPECT_TRUE(test_grabs::save(ink.with, QStringLiteral("home_renderer"), name));
                QList<QQuickItem *> places;
                for (int i = 0; i < carousel->stage().size(); ++i) places << w.items(QStringLiteral("bannerPlace%1").arg(i));
                const QList<CardQuad> cards = cardsOf(places);
                ASSERT_GE(cards.size(), position == 0 ? 2 * sides + 1 : 2 * sides);
                // At least the cards on both sides of the front, or the two
                // sharing the front mid-turn.
                EXPECT_GE(expectInkWhereTheCardsStand(cards, ink, width), 2 * sides);
                if (position != 0) continue;
                // At rest: the outermost cards' outer edges bound the ink, a
                // side card is narrower and lower than the front one.
                const CardQuad &front = cards.last();
                const double top = front.corners[0].y();
                const Span extent = ink.extentAt(int(top + 20));
                double lo = 1e9, hi = -1e9;
                for (const CardQuad &c : cards) lo = std::min(lo, c.columns().from), hi = std::max(hi, c.columns().to);
                EXPECT_NEAR(extent.from, std::max(lo, 0.0), 4);
                EXPECT_NEAR(extent.to, std::min(hi, width - 1.0), 4);
                EXPECT_LT(extent.from, front.columns().from - 20);
                EXPECT_GT(extent.to, front.columns().to + 20);
                for (const CardQuad &side : {cards[0], cards[1]}) {
                    EXPECT_LT(side.columns().to - side.columns().from, front.columns().to - front.columns().from);
                    const double outer = side.columns().from < front.columns().from ? side.columns().from + 2 : side.columns().to - 2;
                    EXPECT_LT(side.rowsAt(outer).to, front.corners[2].y() - 10);
                }
            }
        }
    }
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// Whatever the home draws through a texture at rest looks as it does drawn
// directly: text as sharp, at a whole and a fractional scale, in both
// themes and at a narrow and a wide window, after the theme changed under
// it and with the keyboard's focus ring inside a section.
TEST_F(HomeRendererScreen, TheHomeAtRestLooksAsItDoesDrawnDirectly)
{
    test_env::QmlWarnings warnings;
    ThemeSettings::instance().setReduceMotion(true);
    for (const int width : {400, 1500}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light") << " at scale "
                                            << qgetenv("QT_SCALE_FACTOR").toStdString());
            HomeViewModel::getInstance().reset();
            QmlWindow w(R"(
                import QtQuick
                import Zolvani
                GlassQualityHost {
                    dark: AppColors.dark; pageColor: AppColors.surface
                    Rectangle {
                        color: AppColors.surface; anchors.fill: parent
                        SectionBar { id: bar; width: parent.width; objectName: "bar" }
                        NestedHomeScreen { objectName: "home"; width: parent.width; anchors { top: bar.bottom; bottom: parent.bottom } }
                    }
                })", QSize(width, 1400));
            expectRenderer(*w.window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
            ASSERT_TRUE(QTest::qWaitFor([&] {
                QQuickItem *section = w.items(QStringLiteral("studentsChoiceSection")).value(0);
                return section && section->property("loaded").toBool();
            }, 20000));
            // The theme changes under the textures already drawn.
            grabOf(w);
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            const QList<QQuickItem *> textured = test_grabs::plainLayers(static_cast<QQuickItem *>(w.root));
            const QImage with = grabOf(w);
            for (QQuickItem *item : textured) QQmlProperty::write(item, QStringLiteral("layer.enabled"), false);
            const QImage without = grabOf(w);
            const QString name = QStringLiteral("at_rest_%1_%2_%3_%4").arg(QString::fromLatin1(qgetenv("QT_QUICK_BACKEND")), QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")))
                                     .arg(width).arg(dark ? "dark" : "light");
            EXPECT_TRUE(test_grabs::save(with, QStringLiteral("home_renderer"), name + "_textured"));
            EXPECT_TRUE(test_grabs::save(without, QStringLiteral("home_renderer"), name + "_direct"));
            EXPECT_LE(test_grabs::differingSpots(with, without), with.width() * with.height() / 16 / 1000);
            ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        }
    }
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// The home page on its page colour, its glass set for the theme.
const char *const homeOnItsPage = R"(
    import QtQuick
    import Zolvani
    GlassQualityHost {
        dark: AppColors.dark; pageColor: AppColors.surface
        Rectangle { color: AppColors.surface; anchors.fill: parent; NestedHomeScreen { anchors.fill: parent } }
    })";

// The items of a place that draw its banner's picture.
QList<QQuickItem *> picturesOf(QQuickItem *place)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> todo{place};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeLast();
        if (item->inherits("CachedNetworkImage") || item->inherits("ZvRoundedPicture")) found << item;
        todo << item->childItems();
    }
    return found;
}

// Every card shown on the stage has its picture decoded and, with
// `captured` (a stage at rest), captured where the card turns as one picture.
bool stagePicturesIn(QmlWindow &w, HomeBannerCarouselState *carousel, bool captured = true)
{
    for (int i = 0; i < carousel->stage().size(); ++i) {
        QQuickItem *place = w.items(QStringLiteral("bannerPlace%1").arg(i)).value(0);
        if (!place || !place->isVisible()) continue;
        for (QQuickItem *p : picturesOf(place))
            if (p->inherits("CachedNetworkImage") && !p->property("url").toString().isEmpty()
                && p->property("status").toInt() != int(CachedNetworkImage::Status::Ready))
                return false;
        QQuickItem *picture = w.items(QStringLiteral("bannerCardPicture%1").arg(i)).value(0);
        if (captured && picture && picture->property("wanted").toBool() && !picture->property("ready").toBool())
            return false;
    }
    return true;
}

// The cards shown on the stage, by their pictures.
QList<QQuickItem *> shownPictures(QmlWindow &w, HomeBannerCarouselState *carousel)
{
    QList<QQuickItem *> shown;
    for (int i = 0; i < carousel->stage().size(); ++i) {
        QQuickItem *place = w.items(QStringLiteral("bannerPlace%1").arg(i)).value(0);
        if (place && place->isVisible()) shown << w.items(QStringLiteral("bannerCardPicture%1").arg(i)).value(0);
    }
    return shown;
}

// The stage part way through a turn looks the same with each card drawn as
// its picture (on the software scene graph) and drawn part by part.
void expectAPartTurnLooksAsItDoesDrawnDirectly(QmlWindow &w, HomeBannerCarouselState *carousel, bool software,
                                               const QString &name)
{
    carousel->setPosition(0.4);
    // On a GPU each card turns as itself, its picture fetched as it comes
    // in: compared before it arrives, a card would be missing from one grab
    // only. (The software scene graph turns the pictures captured at rest.)
    if (!software) ASSERT_TRUE(QTest::qWaitFor([&] { return stagePicturesIn(w, carousel, false); }, 20000));
    const QList<QQuickItem *> turning = shownPictures(w, carousel);
    ASSERT_GE(turning.size(), 2);
    for (QQuickItem *picture : turning)
        EXPECT_EQ(picture->property("shown").toBool(), software) << picture->objectName().toStdString();
    const QImage with = grabOf(w);
    // Drawn, the turned pictures still stand in for their cards.
    for (QQuickItem *picture : turning)
        EXPECT_EQ(picture->property("shown").toBool(), software) << picture->objectName().toStdString();
    // The same step of the turn with every card drawn part by part.
    for (QQuickItem *picture : turning) picture->setProperty("contentKey", QString());
    for (QQuickItem *picture : turning) EXPECT_FALSE(picture->property("shown").toBool());
    const QImage without = grabOf(w);
    EXPECT_TRUE(test_grabs::save(with, QStringLiteral("home_renderer"), name + "_picture"));
    EXPECT_TRUE(test_grabs::save(without, QStringLiteral("home_renderer"), name + "_direct"));
    // A turned picture is resampled: its edges and glyphs fall up to
    // half a pixel from where the turned parts are drawn, and it is
    // smoother. Over each eight by eight pixels the two agree within a
    // glyph's or an edge's resampling: a part missing or out of place
    // shows there.
    const QSize blocks = with.size() / 8;
    const QImage a = with.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = without.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    QPoint at;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (d > worst) worst = d, at = QPoint(x, y) * 8;
        }
    EXPECT_LE(worst, 40) << "around " << at.x() << "," << at.y();
}

// Mid-turn the cards look as they do drawn directly, part by part: on the
// software scene graph each turning card is one picture of it captured at
// rest with its shade blended in, at a whole and a fractional scale and in
// both themes; on OpenGL the card's own layer turns and no picture is made.
TEST_F(HomeRendererScreen, ATurningCardLooksAsItDoesDrawnDirectly)
{
    test_env::QmlWarnings warnings;
    ThemeSettings::instance().setReduceMotion(true);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << " at scale " << qgetenv("QT_SCALE_FACTOR").toStdString());
        HomeViewModel::getInstance().reset();
        QmlWindow w(homeOnItsPage, QSize(1000, 600));
        const bool software = expectRenderer(*w.window) == QStringLiteral("software");
        ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
        HomeBannerCarouselState *carousel = carouselOf(w);
        // The theme changes under the cards already captured.
        grabOf(w);
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        const QList<QQuickItem *> resting = shownPictures(w, carousel);
        ASSERT_GE(resting.size(), 3);
        for (QQuickItem *picture : resting) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->property("wanted").toBool(), software);
        }
        // Each card on the stage is captured again once it rests with its
        // picture decoded and the new theme drawn.
        if (software) ASSERT_TRUE(QTest::qWaitFor([&] { return stagePicturesIn(w, carousel); }, 20000));
        expectAPartTurnLooksAsItDoesDrawnDirectly(w, carousel, software,
                                                  QStringLiteral("mid_turn_%1_%2_%3").arg(software ? "software" : "opengl",
                                                                                          QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")), dark ? "dark" : "light"));
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    }
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// Banners none of which opens a course: the stage has no action bar, each
// card is its picture in its frame, and a card turning as its captured
// picture still looks as it does drawn part by part, in both themes.
TEST_F(HomeRendererScreen, ATurningCardWithoutABarLooksAsItDoesDrawnDirectly)
{
    test_env::QmlWarnings warnings;
    QFile sample(test_paths::source("/tests/data/service/api/banners.POST.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject answer =
        QJsonDocument::fromJson(sample.readAll().replace("{{service}}", service.baseUrl().toUtf8())).object();
    QJsonArray banners = answer.value("data").toArray();
    ASSERT_EQ(banners.size(), 4);
    for (QJsonValueRef banner : banners) {
        QJsonObject b = banner.toObject();
        b.remove("courseId");
        banner = b;
    }
    answer["data"] = banners;
    service.on("POST", "/api/banners", fake_api::Reply::json(answer));
    ThemeSettings::instance().setReduceMotion(true);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        HomeViewModel::getInstance().reset();
        QmlWindow w(homeOnItsPage, QSize(1000, 600));
        const bool software = expectRenderer(*w.window) == QStringLiteral("software");
        ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
        HomeBannerCarouselState *carousel = carouselOf(w);
        EXPECT_FALSE(carousel->hasBar());
        EXPECT_FALSE(carousel->actionBarShown());
        QQuickItem *liveBar = w.items(QStringLiteral("bannerActionBar")).value(0);
        ASSERT_TRUE(liveBar);
        EXPECT_FALSE(liveBar->isVisible());
        // Without a bar the card is as tall as its picture and its frame.
        EXPECT_NEAR(carousel->cardHeight(), carousel->imageHeight() + 14, 1);
        // Each card on the stage is captured once it rests with its picture
        // decoded: a card captured while its picture still came in is
        // captured again once it is in, and a turn before that draws it
        // part by part.
        if (software) ASSERT_TRUE(QTest::qWaitFor([&] { return stagePicturesIn(w, carousel); }, 20000));
        expectAPartTurnLooksAsItDoesDrawnDirectly(w, carousel, software,
                                                  QStringLiteral("mid_turn_without_bar_%1_%2_%3").arg(software ? "software" : "opengl",
                                                                                                      QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")), dark ? "dark" : "light"));
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// A banner's picture keeps within its card's rounded body, corners and all:
// beyond the body's rounded corners the card looks as it does with no
// picture at all. At rest and mid-turn, in both themes, for the front card
// of each banner, with its bar and without.
TEST_F(HomeRendererScreen, ABannerPictureStaysInItsRoundedFrame)
{
    test_env::QmlWarnings warnings;
    ThemeSettings::instance().setReduceMotion(true);
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        GlassQualityHost {
            dark: AppColors.dark; pageColor: AppColors.surface
            Rectangle { color: AppColors.surface; anchors.fill: parent; NestedHomeScreen { anchors.fill: parent } }
        })", QSize(1000, 600));
    const QString renderer = expectRenderer(*w.window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselOf(w) && carouselOf(w)->count() == 4; }, 20000));
    HomeBannerCarouselState *carousel = carouselOf(w);
    const qreal dpr = w.window->effectiveDevicePixelRatio();
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const double position : {0.0, 1.0, 2.0, 3.0, 0.4}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << " at page " << position);
            carousel->setPosition(0);
            // Every card rests with its picture decoded (and captured where
            // the card turns as one picture) before the stage moves.
            ASSERT_TRUE(QTest::qWaitFor([&] { return stagePicturesIn(w, carousel); }, 20000));
            carousel->setPosition(position);
            // The nearest card.
            QQuickItem *front = nullptr;
            int frontIndex = -1;
            for (int i = 0; i < carousel->stage().size(); ++i) {
                QQuickItem *place = w.items(QStringLiteral("bannerPlace%1").arg(i)).value(0);
                if (place && place->isVisible() && (!front || place->z() > front->z())) front = place, frontIndex = i;
            }
            ASSERT_TRUE(front);
            const QImage with = grabOf(w);
            // The same card drawn part by part with no picture.
            QQuickItem *picture = w.items(QStringLiteral("bannerCardPicture%1").arg(frontIndex)).value(0);
            const QString key = picture ? picture->property("contentKey").toString() : QString();
            if (picture) picture->setProperty("contentKey", QString());
            const QList<QQuickItem *> drawn = picturesOf(front);
            QList<bool> wasVisible;
            for (QQuickItem *p : drawn) wasVisible << p->isVisible(), p->setVisible(false);
            const QImage without = grabOf(w);
            for (qsizetype k = 0; k < drawn.size(); ++k) drawn[k]->setVisible(wasVisible[k]);
            if (picture) picture->setProperty("contentKey", key);
            const QString name = QStringLiteral("rounded_%1_%2_%3_%4").arg(renderer, QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")),
                                                                           dark ? "dark" : "light").arg(int(position * 100));
            EXPECT_TRUE(test_grabs::save(with, QStringLiteral("home_renderer"), name + "_with"));
            EXPECT_TRUE(test_grabs::save(without, QStringLiteral("home_renderer"), name + "_without"));
            // Four units outside the body's rounded upper corners (radius 20,
            // 7 inside the card) and three inside the card's (radius 26): clear
            // of either smoothed edge, even resampled in a turn.
            const double cw = front->width();
            for (const QPointF local : {QPointF(10, 10), QPointF(cw - 10, 10)}) {
                const QPoint at = (front->mapToScene(local) * dpr).toPoint();
                SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y());
                ASSERT_TRUE(with.rect().contains(at));
                const QRgb a = with.pixel(at), b = without.pixel(at);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                // A turned picture of the card is resampled: its rims fall
                // a little apart from those drawn directly.
                EXPECT_LE(d, position == std::floor(position) ? 6 : 20) << "the picture runs past the card's rounded corner";
            }
        }
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// A turning card's darkening, drawn in its own pass, lies on the page as the
// resting card's translucent overlay does: over the faint frame, the brighter
// border and their smoothed rim alike, in both themes' frame colours.
TEST(HomeRendererShade, ATurningCardIsDarkenedAsTheRestingOverlayDarkensIt)
{
    test_env::QmlWarnings warnings;
    QmlWindow w(R"(
        import QtQuick
        Rectangle {
            id: page
            property color fill: "#8CFFFFFF"
            property color edge: "#D9FFFFFF"
            property real shade: 0.32
            color: "#F2F0EA"
            component Frame: Rectangle { anchors.fill: parent; radius: 26; color: page.fill; border.width: 1; border.color: page.edge }
            Item {
                x: 20; y: 20; width: 201; height: 161
                Frame { }
                Rectangle { anchors.fill: parent; radius: 26; color: "black"; opacity: page.shade }
            }
            Item {
                x: 260; y: 20; width: 201; height: 161
                layer.enabled: true
                layer.effect: ShaderEffect {
                    property real shade: page.shade
                    property size cardSize: Qt.size(width, height)
                    property real radius: 26
                    fragmentShader: "qrc:/shaders/banner_shade.frag.qsb"
                }
                Frame { }
            }
        })", QSize(480, 200));
    if (w.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        GTEST_SKIP() << "the software scene graph draws the overlay alone";
    const struct {
        const char *fill, *edge, *page;
        double shade;
    } cases[] = {
        {"#8CFFFFFF", "#D9FFFFFF", "#F2F0EA", 0.16},
        {"#8CFFFFFF", "#D9FFFFFF", "#F2F0EA", 0.32},
        {"#1AFFFFFF", "#2EFFFFFF", "#121212", 0.84},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " " << c.edge << " at " << c.shade);
        w.root->setProperty("fill", QColor(QString::fromLatin1(c.fill)));
        w.root->setProperty("edge", QColor(QString::fromLatin1(c.edge)));
        w.root->setProperty("color", QColor(QString::fromLatin1(c.page)));
        w.root->setProperty("shade", c.shade);
        const QImage shot = grabOf(w);
        const qreal dpr = shot.devicePixelRatio();
        int worst = 0, off = 0;
        QPoint at;
        for (int y = int(10 * dpr); y < int(190 * dpr); ++y)
            for (int x = int(10 * dpr); x < int(230 * dpr); ++x) {
                const QRgb a = shot.pixel(x, y), b = shot.pixel(x + int(240 * dpr), y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                if (d > worst) worst = d, at = QPoint(x, y);
                if (d > 4) ++off;
            }
        // Qt smooths the corners of a bordered and of a plain rounded
        // rectangle a little apart: on some pixels of the corners' rims the
        // two ways differ by a few levels. Darkening the rim by the frame's
        // alpha instead made every corner pixel of the rim darker than the
        // overlay, by up to an eighth of the page's tone.
        EXPECT_LE(worst, 16 * dpr) << "the drawn darkening differs most at " << at.x() << "," << at.y();
        EXPECT_LE(off, 120 * dpr * dpr) << "pixels darkened otherwise than by the overlay";
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST(HomeRendererSkeleton, EveryGhostCardTheGeometryHolds)
{
    test_env::QmlWarnings warnings;
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface; "
                "HomeBannerSkeleton { objectName: \"skeleton\"; width: parent.width } }",
                QSize(480, 560));
    const QString renderer = expectRenderer(*w.window);
    auto *skeleton = w.find<QQuickItem>(QStringLiteral("skeleton"));
    ASSERT_NE(skeleton, nullptr);
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {480, 1000, 1500}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            resize(w, width, 560);
            const int ghosts = 2 * BannerGeometry::compute(HomeBannerSkeletonLayout::ghostBanners, true, width).sideCount + 1;
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.items(QStringLiteral("bannerGhost")).size() == ghosts; }, 20000));
            const Ink ink{grabOf(w), grabWithout(w, skeleton)};
            EXPECT_TRUE(test_grabs::save(ink.with, QStringLiteral("home_renderer"),
                                         QStringLiteral("skeleton_%1_%2_%3").arg(renderer).arg(width).arg(dark ? "dark" : "light")));
            const QList<CardQuad> cards = cardsOf(w.items(QStringLiteral("bannerGhost")));
            ASSERT_EQ(cards.size(), ghosts);
            // The outermost ghosts may overhang the edge; every other one shows.
            EXPECT_GE(expectInkWhereTheCardsStand(cards, ink, width), ghosts - 2);
        }
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace home_renderer_test
