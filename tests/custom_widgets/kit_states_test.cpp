// The result-processing page, the banner's status-bar strip and the kit's
// rounded pictures, rendered offscreen.
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "support/window_leaves.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/custom_widgets/zolvani/zv_banner_strip.h"
#include "utils/images/cached_network_image.h"
#include "utils/custom_widgets/zolvani/zv_rounded_picture.h"
#include "utils/custom_widgets/zolvani/zv_shimmer.h"
#include "utils/qml/shown_painted_item.h"
#include "utils/theme/theme_settings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace kit_states_test {


using qml_scene::click;
using qml_scene::settle;

// Yields a null pointer when no item carries the name and the first match when several do. Some
// tests rely on the null, for example to tell that a fallback was not created, so a lookup that
// may miss has to be checked before it is dereferenced.
QQuickItem *one(const QmlWindow &w, const char *name) { return w.items(QString::fromLatin1(name)).value(0); }

// Encodes the picture in memory, giving the body that the fake service answers a picture request
// with. The buffer writes straight into the byte array, so the array is declared first and
// outlives it.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A banner whose top rows are red and the rest blue.
QImage banner()
{
    // 320 by 180 with rows 0 to 11 red. Flipped top to bottom, the red lands in rows 168 to 179,
    // which is what the strip tests look for at the lower edge.
    QImage image(320, 180, QImage::Format_ARGB32);
    // A QImage made from a size holds uninitialised pixels, so the whole picture is filled before
    // the red band goes on top.
    image.fill(QColor("#2040E0"));
    QPainter p(&image);
    p.fillRect(0, 0, 320, 12, QColor("#E02020"));
    return image;
}

// A painted item that counts its paintings.
class CountedPicture : public ShownPaintedItem {
    Q_OBJECT
    Q_PROPERTY(int paintings READ paintings NOTIFY painted)
public:
    using ShownPaintedItem::ShownPaintedItem;
    int paintings() const { return m_paintings; }
    void paint(QPainter *painter) override
    {
        // Fills the whole item, so a painting is cheap and does not depend on any outside state.
        // What matters to the test is the count taken after it.
        painter->fillRect(QRectF(0, 0, width(), height()), Qt::blue);
        ++m_paintings;
        emit painted();
    }
signals:
    // Serves as the change signal of the paintings property, so QML bindings on the count would
    // follow it.
    void painted();

private:
    // Starts at zero, so a reading of 0 means that paint has not run since the item was made.
    int m_paintings = 0;
};

// A long list, 400 pixels tall, holding `element` at y 1200, far below its
// fold: scrolling it ("list") to 1000 brings the element into sight.
QByteArray belowTheFold(const QString &element)
{
    // The element replaces %1 inside an item that spans y 1200 to 1320. In a window 400 tall the
    // list first shows 0 to 400; with contentY at 1000 it shows 1000 to 1400, and the element
    // stands 200 pixels below the window's top. The list fills the window, so the window's size
    // decides where the fold lies.
    return QStringLiteral(R"(
        import QtQuick
        import Zolvani
        Rectangle {
            color: "white"
            Flickable {
                objectName: "list"
                anchors.fill: parent
                clip: true
                contentHeight: 2000
                Item { y: 1200; width: 200; height: 120; %1 }
            }
        })").arg(element).toUtf8();
}

// Changes the process-wide settings object, not one window. A test that calls this ends with
// ThemeSettings reset, so that the chosen theme does not carry over into the tests after it.
void setTheme(bool dark)
{
    ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
}

} // namespace kit_states_test

TEST(ResultProcessingView, TextsLayoutAndRetry)
{
    using namespace kit_states_test;
    // Pairs a message with the text expected on the page: blank and null messages fall back to the
    // standard sentence, outer spaces are trimmed, and markup comes out letter for letter.
    struct Case {
        QString message;
        QString shown;
    } cases[] = {{QStringLiteral("   "), QStringLiteral("Please wait, the data is being processed")},
                 {QString(), QStringLiteral("Please wait, the data is being processed")},
                 {QStringLiteral("  Results are published at 6 PM  "), QStringLiteral("Results are published at 6 PM")},
                 {QStringLiteral("<img src='http://x/a.png'>"), QStringLiteral("<img src='http://x/a.png'>")}};
    for (bool dark : {false, true}) {
        setTheme(dark);
        // The sizes choose the branches: 360 wide makes the column follow the window, 1000 wide
        // reaches its widest, and 300 tall is too short for the content, so the page has to
        // scroll.
        for (QSize size : {QSize(360, 640), QSize(1000, 640), QSize(360, 300)}) {
            QmlWindow w(R"(
                import QtQuick
                import Zolvani
                Rectangle {
                    color: AppColors.surface
                    property int retries: 0
                    ResultProcessingView { anchors.fill: parent; onRetry: parent.retries++ }
                })",
                        size);
            ASSERT_TRUE(w.root);
            settle();
            // The view is looked up once and kept for the whole size. The messages are set on this
            // one item in turn, so the last of them, the markup text, is what the layout checks
            // and the saved picture see.
            QQuickItem *view = one(w, "resultProcessingView");
            ASSERT_TRUE(view);
            for (const auto &c : cases) {
                view->setProperty("message", c.message);
                settle();
                EXPECT_EQ(one(w, "resultProcessingMessage")->property("text").toString(), c.shown);
                // A Text item left on its automatic format would take the img tag for markup, so
                // the format is checked along with the words.
                EXPECT_EQ(one(w, "resultProcessingMessage")->property("textFormat").toInt(), int(Qt::PlainText));
            }
            EXPECT_EQ(one(w, "resultProcessingTitle")->property("text").toString(), QStringLiteral("Still being prepared"));
            QQuickItem *column = one(w, "resultProcessingColumn");
            // The column leaves 64 pixels of the width free and stops growing at 420. A window 360
            // wide gives 296; one 1000 wide would give 936 and is held at 420.
            EXPECT_DOUBLE_EQ(column->width(), qMin(420.0, size.width() - 64.0));
            // Half a pixel of tolerance allows for a column whose position was rounded to a whole
            // pixel.
            EXPECT_NEAR(column->x() + column->width() / 2, size.width() / 2.0, 0.5) << "centred";
            EXPECT_GE(column->y(), 24);
            // A short window scrolls instead of cutting the button off.
            if (size.height() < 400) EXPECT_GT(view->property("contentHeight").toDouble(), size.height());
            QQuickItem *retry = one(w, "resultProcessingRetry");
            // Scrolls to the very end so that the button lies inside the window before it is
            // clicked. With content 380 tall in the 300 window, for instance, contentY becomes 80.
            view->setProperty("contentY", view->property("contentHeight").toDouble() - size.height());
            settle();
            click(w, retry);
            // The window is new for this size and theme, so the counter began at 0 and one click
            // has to give exactly 1.
            EXPECT_EQ(w.root->property("retries").toInt(), 1);
            const QImage shot = w.window->grabWindow();
            // The navy button.
            const QPointF b = retry->mapToScene(QPointF(4, retry->height() / 2));
            // The sample is taken 4 pixels in from the button's left edge at half its height,
            // which keeps clear of the edge itself and of a centred label. The same navy is
            // expected in both themes.
            EXPECT_EQ(shot.pixelColor(b.toPoint()), QColor("#151F42"));
            // Size and theme are part of the name, so the six pictures of this test do not
            // overwrite one another.
            EXPECT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"),
                QStringLiteral("result_processing_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light")));
        }
    }
    // Puts the shared settings back, since the loop leaves them on the dark theme.
    ThemeSettings::instance().reset();
}

TEST(BannerStatusStrip, FlippedBannerAndItsBlurredReflection)
{
    using namespace zv_banner_strip;
    // The flipped banner: its top edge at the bottom.
    const QImage flipped = flippedBanner(kit_states_test::banner(), 320);
    // The requested width equals the banner's own, so the flipped picture keeps its size and the
    // rows can be compared one to one.
    EXPECT_EQ(flipped.size(), QSize(320, 180));
    // Row 179 of the flipped picture is row 0 of the source, inside the red band; row 0 is source
    // row 179, which is blue.
    EXPECT_EQ(flipped.pixelColor(160, 179), QColor("#E02020"));
    EXPECT_EQ(flipped.pixelColor(160, 0), QColor("#2040E0"));
    // The strip shows it: red near the bottom edge, blurred towards blue above.
    const QImage strip = reflection(kit_states_test::banner(), QSize(320, 40));
    // The blur mixes red and blue, so exact colours would not hold here. Comparing the two
    // channels says which colour dominates and stays true if the blur's strength changes a little.
    EXPECT_GT(strip.pixelColor(160, 39).red(), strip.pixelColor(160, 39).blue());
    EXPECT_GT(strip.pixelColor(160, 0).blue(), strip.pixelColor(160, 0).red());
    EXPECT_EQ(strip.pixelColor(160, 20).alpha(), 255);
    // A null banner has to give a fully transparent strip, so that a caller without a picture
    // paints nothing.
    EXPECT_TRUE(reflection(QImage(), QSize(320, 40)).pixelColor(5, 5).alpha() == 0);
}

TEST(BannerStatusStrip, ShadeAloneOrOverTheReflection)
{
    using namespace kit_states_test;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    // The two routes stand for a picture that arrives and one that is refused, so both outcomes
    // are reached without a real network.
    service.on(QStringLiteral("GET"), QStringLiteral("/banner.png"), fake_api::Reply::text(png(banner()), "image/png"));
    service.on(QStringLiteral("GET"), QStringLiteral("/missing.png"), fake_api::Reply::status(404));
    // The reflection flag decides three things below: what the test waits for, whether the
    // reflection item must be visible, and which colours the strip must show.
    struct Case {
        const char *name;
        QString url;
        bool reflection;
    } cases[] = {{"empty", QString(), false},
                 {"blank", QStringLiteral("   "), false},
                 {"failed", service.baseUrl() + QStringLiteral("/missing.png"), false},
                 {"banner", service.baseUrl() + QStringLiteral("/banner.png"), true}};
    for (const Case &c : cases) {
        // The address is pasted between the quotes of a QML string, so it must hold no quote or
        // backslash. The blank case goes in with its three spaces intact, leaving the strip itself
        // to treat them as no address.
        QmlWindow w(QByteArray(R"(
            import QtQuick
            import Zolvani
            Rectangle {
                color: "#FFD400"
                ZvBannerStatusStrip { width: parent.width; height: 40; imageUrl: ")") +
                        c.url.toUtf8() + R"(" }
            })",
                    QSize(400, 120));
        ASSERT_TRUE(w.root) << c.name;
        QQuickItem *reflectionItem = one(w, "zvBannerStatusStripReflection");
        // qWaitFor keeps the event loop running while it polls, which lets the reply arrive and be
        // decoded. It returns as soon as the condition holds, so the 20 seconds are spent only on
        // failure.
        if (c.reflection) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(reflectionItem->isVisible()); }, 20000));
        else if (!c.url.trimmed().isEmpty()) {
            // The failure arrives; nothing shows.
            auto *picture = w.root->findChild<CachedNetworkImage *>();
            // Waiting for the Error status matters: an invisible reflection is also what the strip
            // shows while the request is still open, so checking earlier would prove nothing about
            // the failure.
            ASSERT_NE(picture, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return picture->status() == CachedNetworkImage::Status::Error; }, 20000));
            // Gives the bindings that depend on the status a turn to run before visibility is
            // read.
            qml_scene::settle();
        }
        EXPECT_EQ(reflectionItem->isVisible(), c.reflection) << c.name;
        // The shade is required in all four cases, with or without a picture behind it.
        EXPECT_TRUE(one(w, "zvBannerStatusStripShade")->isVisible());
        // The reflection paints after the picture arrives, which may be in
        // the same frame (a picture cached by an earlier run) or a later one.
        if (c.reflection)
            ASSERT_TRUE(QTest::qWaitFor([&] { return bool(w.window->grabWindow().pixelColor(200, 1).blue() > w.window->grabWindow().pixelColor(200, 1).red()); }, 20000));
        const QImage image = w.window->grabWindow();
        // The result is not checked here, so a gallery picture that cannot be written does not
        // fail the test.
        test_grabs::save(image, QStringLiteral("gallery"), QStringLiteral("banner_strip_%1").arg(QString::fromLatin1(c.name)));
        // The strip covers rows 0 to 39 of a window 120 tall. Row 80 is well below it and must
        // keep the plain page yellow.
        EXPECT_EQ(image.pixelColor(200, 80), QColor("#FFD400")) << "nothing outside the strip";
        // Without a reflection the yellow page shows through the shade, so a lower grey value
        // means more shade. Rows 1 and 38 sit just inside the strip's two ends.
        if (!c.reflection) {
            // The shade darkens the yellow more at the top than at the bottom.
            EXPECT_LT(qGray(image.pixel(200, 1)), qGray(image.pixel(200, 38))) << c.name;
        } else {
            // Sampled in the middle of the 400 wide window, just inside the strip's lower and
            // upper ends. Only the dominant channel is compared, since shade and blur both alter
            // the exact colours.
            const QColor bottom = image.pixelColor(200, 38), top = image.pixelColor(200, 1);
            EXPECT_GT(bottom.red(), bottom.blue()) << "the banner's red top edge, mirrored";
            EXPECT_GT(top.blue(), top.red()) << "more blurred towards the top";
        }
    }
}

TEST(RoundedPicture, PlacementAndClip)
{
    // Without contain, the larger of the two scales is used: 200 by 100 in a box of 50 takes 0.5,
    // becomes 100 by 50 and is centred at x -25, so the sides are cut. With contain, the smaller
    // one, 0.25, gives 50 by 25 with 12.5 free above and below. A picture of no size gives an
    // empty rectangle, which avoids a division by zero.
    struct Case {
        QSizeF picture, box;
        bool contain;
        QRectF expected;
    } cases[] = {
        {{200, 100}, {50, 50}, false, {-25, 0, 100, 50}},
        {{200, 100}, {50, 50}, true, {0, 12.5, 50, 25}},
        {{100, 100}, {40, 40}, false, {0, 0, 40, 40}},
        {{0, 0}, {40, 40}, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZvRoundedPicture::placement(c.picture, c.box, c.contain), c.expected) << c.picture.width();
}

namespace kit_states_test {
// The share of pixels in the box's corner triangles (outside the rounded
// shape) that differ from the page colour.
double cornerLeak(const QImage &shot, QRect box, int radius, QColor page)
{
    // Both counts are needed, because the result is a share. A caller that expects exactly 0 is
    // saying that not one corner pixel differs from the page.
    int outside = 0, leaked = 0;
    // The far edges are computed from the size because QRect::right() and bottom() name the last
    // pixel inside. For a box at 20 that is 160 wide, the edge is 180 while right() is 179.
    const double left = box.x(), top = box.y(), right = box.x() + box.width(), bottom = box.y() + box.height();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // Distances are measured from the pixel's centre, hence the half.
            const double px = x + 0.5, py = y + 0.5;
            // Clamping finds the nearest point of the box shrunk by the radius; the distance to it
            // tells on which side of the rounded edge a pixel lies. For the box at 20,20 with
            // radius 24, pixel 20,20 is clamped to 44,44, about 33.2 away, and counts as outside;
            // pixel 44,20 is 23.5 away and is skipped. The box must measure at least twice the
            // radius in both directions, or the bounds cross.
            const double cx = qBound(left + radius, px, right - radius);
            const double cy = qBound(top + radius, py, bottom - radius);
            // Well outside the corner arc (a pixel of margin for the smooth edge).
            if (std::hypot(px - cx, py - cy) < radius + 1.5) continue;
            ++outside;
            if (shot.pixelColor(x, y) != page) ++leaked;
        }
    // When no pixel lies outside the shape, as with radius 0, the answer is 0 instead of a
    // division by zero.
    return outside ? double(leaked) / outside : 0;
}
} // namespace kit_states_test

TEST(KitShapes, ShimmerBandStaysInsideTheRoundedBox)
{
    using namespace kit_states_test;
    for (bool dark : {false, true}) {
        setTheme(dark);
        // The three moments put the band left of the middle, at the middle and right of it, so a
        // leak at either rounded end would show.
        for (double t : {0.3, 0.5, 0.7}) {
            // The painter the shimmer draws with, held at one moment of its sweep.
            QmlWindow w(QByteArray(R"(
                import QtQuick
                import Zolvani
                Rectangle {
                    color: "#FF00FF"
                    ZvShimmerPainter {
                        objectName: "zvShimmerBox"; x: 20; y: 20; width: 160; height: 60; radius: 24
                        base: AppColors.dark ? "#2A2A2E" : "#D9D8D5"
                        highlight: AppColors.dark ? "#12FFFFFF" : "#8CFFFFFF"
                        band: true; t: )") + QByteArray::number(t) + R"(
                    }
                })",
                        QSize(200, 100));
            ASSERT_TRUE(w.root);
            QQuickItem *box = one(w, "zvShimmerBox");
            ASSERT_TRUE(box);
            settle();
            const QImage shot = w.window->grabWindow();
            // Saved before the checks, so a failing moment still leaves its picture to look at.
            test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("shimmer_%1_%2").arg(t).arg(dark ? "dark" : "light"));
            // The magenta page occurs in neither the base nor the highlight, so a corner pixel the
            // band spilled onto cannot pass for the page.
            EXPECT_EQ(cornerLeak(shot, QRect(20, 20, 160, 60), 24, QColor("#FF00FF")), 0) << t;
            // The band brightens the box where it passes and leaves the base elsewhere.
            const QColor base = dark ? QColor("#2A2A2E") : QColor("#D9D8D5");
            // The painter's own gradient function is asked where the band is, so the test does not
            // repeat its geometry. The colour passed in does not matter, as only the end points
            // are used.
            const QLinearGradient g = ZvShimmerPainter::bandGradient(t, QSizeF(160, 60), Qt::white);
            const QPointF mid = (g.start() + g.finalStop()) / 2;
            // The midpoint between the gradient's ends is the middle of the band. It is in the
            // box's coordinates, and adding 20,20 turns it into a window position.
            EXPECT_GT(shot.pixelColor((mid + QPointF(20, 20)).toPoint()).lightness(), base.lightness()) << t;
            // Looks at the end of the box away from the band: x 170 for t 0.3, and x 28 for 0.5
            // and 0.7. There the base colour must be exact, with no trace of highlight.
            EXPECT_EQ(shot.pixelColor(20 + (t < 0.5 ? 150 : 8), 50), base) << t;
        }
        // Reduce-motion: the flat base only.
        ThemeSettings::instance().setReduceMotion(true);
        // The setting is already on when this window is built, so the shimmer has to start out
        // still; stopping later is a separate case.
        QmlWindow still("import QtQuick\nimport Zolvani\nRectangle { color: 'white'; ZvShimmer { width: 100; height: 40 } }",
                        QSize(100, 40));
        EXPECT_FALSE(one(still, "zvShimmerBox")->property("band").toBool());
        // The same window is kept, so this checks that a live shimmer follows the setting. The
        // property is read straight after, without waiting, because the binding is expected to
        // update at once.
        ThemeSettings::instance().setReduceMotion(false);
        EXPECT_TRUE(one(still, "zvShimmerBox")->property("band").toBool()) << "the band starts when motion is back";
    }
    ThemeSettings::instance().reset();
}

TEST(KitShapes, CategoryLogoIsRoundWithItsFallback)
{
    using namespace kit_states_test;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    QImage square(80, 80, QImage::Format_ARGB32);
    square.fill(QColor("#1E7A47"));
    service.on(QStringLiteral("GET"), QStringLiteral("/logo.png"), fake_api::Reply::text(png(square), "image/png"));
    service.on(QStringLiteral("GET"), QStringLiteral("/gone.png"), fake_api::Reply::status(404));
    // The picture flag says which of the two must be there, the loaded logo or the fallback mark.
    // They exclude each other in all three cases.
    struct Case {
        const char *name;
        QString url;
        bool picture;
    } cases[] = {{"logo", service.baseUrl() + "/logo.png", true},
                 {"failed", service.baseUrl() + "/gone.png", false},
                 {"empty", QString(), false}};
    for (const Case &c : cases) {
        QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nRectangle { color: '#FF00FF'\n"
                               "ZvCategoryLogo { x: 10; y: 10; size: 60; url: '") +
                        c.url.toUtf8() +
                        "'; fallback: Component { Rectangle { objectName: 'fallbackMark'; radius: 30; color: 'navy' } } } }",
                    QSize(80, 80));
        ASSERT_TRUE(w.root) << c.name;
        QQuickItem *picture = one(w, "zvCategoryLogoPicture");
        // A loaded logo and a refused one both need time, so each waits for its own sign. With an
        // empty address there is nothing to wait for, and the fallback has to stand there at once.
        if (c.picture) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(picture->isVisible()); }, 20000));
        else if (!c.url.isEmpty()) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(one(w, "fallbackMark") && one(w, "fallbackMark")->isVisible()); }, 20000));
        EXPECT_EQ(picture->isVisible(), c.picture) << c.name;
        // Checks that the fallback exists or not, which is stricter than visibility: while a logo
        // shows, the component must not be instantiated at all.
        EXPECT_EQ(one(w, "fallbackMark") != nullptr, !c.picture) << c.name;
        const QImage shot = w.window->grabWindow();
        test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("category_logo_%1").arg(QString::fromLatin1(c.name)));
        // With a box of 60 and a radius of 30, the inner rectangle of the corner check shrinks to
        // the single point 40,40, so the check becomes one for a full circle.
        EXPECT_EQ(cornerLeak(shot, QRect(10, 10, 60, 60), 30, QColor("#FF00FF")), 0) << c.name;
        if (c.picture) EXPECT_EQ(shot.pixelColor(40, 40), QColor("#1E7A47"));
    }
}

// A paged list's footer while the student works it by keyboard: "Try again"
// hides while the page loads, yet the focus stays in the footer; a page that
// fails again gives it back to "Try again", a page that arrives to its first row.
TEST(MoreFooter, KeyboardFocusOutlivesTheRetryButton)
{
    using namespace kit_states_test;
    // The retry handler does what a page loader would do: it clears the failure and starts loading
    // in the same step, so the button disappears as a result of its own press. The list starts out
    // failed with two rows, and addPage adds rows 2 and 3.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        ListView {
            id: list
            property bool more: false
            property bool failed: true
            property int retries: 0
            function addPage() { rows.append({ n: 2 }); rows.append({ n: 3 }) }
            model: ListModel { id: rows; ListElement { n: 0 } ListElement { n: 1 } }
            delegate: Item {
                required property int n
                width: list.width; height: 48
                ZvSoftButton { objectName: "row" + parent.n; label: "Row " + parent.n }
            }
            footer: ZvMoreFooter {
                objectName: "more"
                view: list
                loadingMore: list.more
                failed: list.failed
                onRetry: { list.failed = false; list.more = true; list.retries++ }
            }
        })");
    ASSERT_TRUE(w.root);
    settle();
    QQuickItem *footer = one(w, "more");
    QQuickItem *retry = w.items(QStringLiteral("zvLoadErrorRetry")).value(0);
    ASSERT_TRUE(footer && retry);
    ASSERT_TRUE(retry->isVisible());
    // Climbs from the focused item through its parents, so focus on a child counts as focus
    // within. A null argument gives false, which lets callers ask about a row that has not been
    // created yet.
    const auto focusIn = [&](QQuickItem *within) {
        for (QQuickItem *item = w.window->activeFocusItem(); item; item = item->parentItem())
            if (item == within) return true;
        return false;
    };
    // The focus is given with the Tab reason, as keyboard use would, because the footer is
    // expected to treat mouse and keyboard differently. The key goes to the window, which delivers
    // it to the focused item.
    const auto pressRetry = [&] {
        retry->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window.get(), Qt::Key_Return);
        settle();
    };

    pressRetry();
    ASSERT_EQ(w.root->property("retries").toInt(), 1) << "Enter presses \"Try again\"";
    EXPECT_FALSE(retry->isVisible());
    // Qt does not leave the focus on a hidden item, so without the footer taking it over the
    // keyboard user would lose their place.
    EXPECT_TRUE(focusIn(footer)) << "the focus went with the hidden button";
    EXPECT_TRUE(one(w, "zvMoreFocus")->isVisible()) << "the held focus is shown";

    // Failing again: back on "Try again".
    w.root->setProperty("more", false);
    // Between the two writes the footer is neither loading nor failed, and no row has been added.
    // The focus must not wander off in that gap.
    w.root->setProperty("failed", true);
    settle();
    // Compares the item itself and not just the footer around it, so the next press of Enter
    // retries again.
    EXPECT_EQ(w.window->activeFocusItem(), retry);

    // Arriving: on the first row the page brought.
    pressRetry();
    ASSERT_EQ(w.root->property("retries").toInt(), 2);
    // The rows are added while the footer still counts as loading. By the time loading ends they
    // are in the model, and the first new one, row2, can be given the focus.
    QMetaObject::invokeMethod(w.root, "addPage");
    w.root->setProperty("more", false);
    // The view may create the new row's delegate a little later, so the focus is awaited. On
    // failure the message names the item that has the focus instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn(one(w, "row2")); }, 20000))
        << "focus on " << (w.window->activeFocusItem() ? w.window->activeFocusItem()->objectName().toStdString() : "nothing");

    // A mouse tap leaves no ring behind and moves nothing.
    w.root->setProperty("failed", true);
    settle();
    QQuickItem *row0 = one(w, "row0");
    // Takes the focus out of the footer with the mouse reason first, so nothing is left over from
    // the keyboard steps when the button is clicked.
    row0->forceActiveFocus(Qt::MouseFocusReason);
    click(w, retry);
    EXPECT_EQ(w.root->property("retries").toInt(), 3);
    EXPECT_FALSE(one(w, "zvMoreFocus")->isVisible());
    w.root->setProperty("more", false);
    settle();
    // The row called row2 is still there from the earlier page, so the footer had somewhere to
    // send the focus and must have left it alone after a click.
    EXPECT_FALSE(focusIn(one(w, "row2")));
}

// A screen with its own words says a failed page as one button; a list paged
// by a button names it while more remain; a list that has shown everyone may
// say so. Each button answers Enter with what it stands for.
TEST(MoreFooter, OneButtonInTheScreensOwnWords)
{
    using namespace kit_states_test;
    // The handlers do nothing but record which signal was sent. The state stays as the test set
    // it, and the test plays the page loader itself.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Column {
            width: 400
            property bool loading: false
            property bool failed: false
            property bool more: true
            property bool ended: false
            property string retryText
            property string moreText
            property string asked
            ZvMoreFooter {
                objectName: "more"
                width: parent.width
                loadingMore: parent.loading
                failed: parent.failed
                hasMore: parent.more
                ended: parent.ended
                endText: "That's everyone"
                retryText: parent.retryText
                moreText: parent.moreText
                onRetry: parent.asked = "retry"
                onMore: parent.asked = "more"
            }
        })");
    ASSERT_TRUE(w.root);
    // More than one item may bear this name, so the visible one is picked. Null means that no such
    // button is shown.
    const auto shownButton = [&]() -> QQuickItem * {
        for (QQuickItem *b : w.items(QStringLiteral("moreButton")))
            if (b->isVisible()) return b;
        return nullptr;
    };
    // One row gives the footer's inputs and then what it must show. A null button stands for no
    // button, and its asks entry is then not read.
    struct Case {
        const char *name;
        const char *retryText;
        const char *moreText;
        bool loading, failed, more, ended;
        const char *button; // its words, or nothing shown
        const char *asks;
        bool errorView, spinner, endLine;
    };
    // The rows spell out the order of precedence. A failure takes the screen's retry words if
    // there are some and the error view if they are empty; loading shows the spinner in place of a
    // button; the words for more appear only while more remain and nothing failed; the end line
    // needs the ended flag.
    const Case cases[] = {
        {"a failure in the screen's words", "Couldn't load more · Retry", "", false, true, true, false,
         "Couldn't load more · Retry", "retry", false, false, false},
        {"a failure in the error view's words", "", "", false, true, true, false, nullptr, nullptr, true, false, false},
        {"paged by scrolling, more to come", "Couldn't load more · Retry", "", false, false, true, false, nullptr, nullptr,
         false, false, false},
        {"paged by its button", "Couldn't load more · Try again", "Load more", false, false, true, false, "Load more", "more",
         false, false, false},
        {"paged by its button, failed", "Couldn't load more · Try again", "Load more", false, true, true, false,
         "Couldn't load more · Try again", "retry", false, false, false},
        {"paged by its button, no more", "Couldn't load more · Try again", "Load more", false, false, false, false, nullptr,
         nullptr, false, false, false},
        {"a page on its way", "Couldn't load more · Try again", "Load more", true, false, true, false, nullptr, nullptr, false,
         true, false},
        {"everyone shown", "Couldn't load more. Tap to retry", "", false, false, false, true, nullptr, nullptr, false, false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the four flags first, so a row does not start from the state the one before it
        // left behind, and the footer does not pass through a mixture of the two.
        for (const char *prop : {"loading", "failed", "more", "ended"}) w.root->setProperty(prop, false);
        w.root->setProperty("retryText", QString::fromUtf8(c.retryText));
        w.root->setProperty("moreText", QString::fromUtf8(c.moreText));
        w.root->setProperty("loading", c.loading);
        w.root->setProperty("failed", c.failed);
        w.root->setProperty("more", c.more);
        w.root->setProperty("ended", c.ended);
        w.root->setProperty("asked", QString());
        settle();
        QQuickItem *button = shownButton();
        // Stops the test on a mismatch, because the button is dereferenced further down whenever
        // the table names one.
        ASSERT_EQ(button != nullptr, c.button != nullptr);
        EXPECT_EQ(one(w, "zvLoadErrorRetry")->isVisible(), c.errorView);
        EXPECT_EQ(one(w, "zvMoreSpinner")->isVisible(), c.spinner);
        EXPECT_EQ(one(w, "zvMoreEnd")->isVisible(), c.endLine);
        // A footer that shows something must be taller than 30 pixels. When it shows nothing the
        // bound is -1, so a height of 0 passes.
        EXPECT_GT(one(w, "more")->height(), c.button || c.errorView || c.spinner || c.endLine ? 30 : -1);
        if (!button) continue;
        // The button may keep its words in either of two properties. Reading one that an item does
        // not have gives an invalid QVariant, which tells the kinds apart.
        const char *words = button->property("label").isValid() ? "label" : "text";
        EXPECT_EQ(button->property(words).toString(), QString::fromUtf8(c.button));
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window.get(), Qt::Key_Return);
        EXPECT_EQ(w.root->property("asked").toString(), QString::fromLatin1(c.asks));
    }

    // From the keyboard, without a view to find the new rows in: the focus
    // waits in the footer while the page loads, then goes back to the button
    // when it failed again or still offers more.
    for (const bool failsAgain : {true, false}) {
        SCOPED_TRACE(failsAgain ? "failed again" : "more to come");
        w.root->setProperty("moreText", QStringLiteral("Load more"));
        w.root->setProperty("retryText", QStringLiteral("Couldn't load more · Try again"));
        // Both rounds begin at a failed page with both wordings set, so the button first shows the
        // retry words and its press asks for a retry.
        w.root->setProperty("failed", true);
        w.root->setProperty("more", true);
        w.root->setProperty("loading", false);
        settle();
        QQuickItem *button = shownButton();
        ASSERT_TRUE(button);
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window.get(), Qt::Key_Return);
        // The handler only noted the request, so the test now reports the page as loading, which
        // hides the button that holds the focus.
        w.root->setProperty("failed", false);
        w.root->setProperty("loading", true);
        settle();
        EXPECT_FALSE(button->isVisible());
        EXPECT_TRUE(one(w, "more")->hasActiveFocus()) << "the focus went with the hidden button";
        w.root->setProperty("loading", false);
        w.root->setProperty("failed", failsAgain);
        // It has to be the very same item as before, not a new one with the same name. The footer
        // may change the button's words but must keep the object for the focus to return to.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->activeFocusItem() == button; }, 20000));
        EXPECT_EQ(button->property("label").toString(), failsAgain ? "Couldn't load more · Try again" : "Load more");
    }
}

// Whether an item can be seen: in the window, inside every clipping item
// above it, with nothing above it hidden or fully transparent.
TEST(OnScreen, ShownOnlyWhereAStudentCanSeeIt)
{
    using namespace kit_states_test;
    // A Box copies OnScreen.shown into a plain property that the test can read by name. The list
    // shows content rows 0 to 200, so the box at 190 has ten rows in sight and counts as shown.
    // The window is 300 wide, which puts the box at x 400 outside and the one at 250 inside.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Rectangle {
            color: "white"
            component Box: Rectangle {
                width: 40; height: 40; color: "red"
                property bool seen: OnScreen.shown
            }
            Flickable {
                objectName: "list"
                y: 20; width: 200; height: 200
                clip: true
                contentHeight: 1000
                Box { objectName: "atTop"; y: 10 }
                Box { objectName: "partlyAtTheFold"; y: 190 }
                Box { objectName: "belowTheFold"; y: 500 }
                Item { visible: false; Box { objectName: "underHidden"; y: 10 } }
                Item { opacity: 0; Box { objectName: "underTransparent"; y: 10 } }
            }
            Box { objectName: "outsideTheWindow"; x: 400 }
            Box { objectName: "inTheWindow"; x: 250 }
        })",
                QSize(300, 300));
    ASSERT_TRUE(w.root);
    const auto seen = [&](const char *name) { return one(w, name)->property("seen").toBool(); };
    const struct {
        const char *name;
        bool shown;
    } before[] = {{"atTop", true},           {"partlyAtTheFold", true},   {"belowTheFold", false},
                  {"underHidden", false},    {"underTransparent", false}, {"outsideTheWindow", false},
                  {"inTheWindow", true}};
    // The value may be updated after the scene changes, so it is polled. A case that expects false
    // is met at once if the box started out unseen.
    for (const auto &c : before)
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen(c.name) == c.shown; })) << c.name;
    // Scrolled: the box below the fold comes into sight, the top one leaves.
    one(w, "list")->setProperty("contentY", 400);
    // At contentY 400 the list shows 400 to 600. The box at 500 is inside, while those ending at
    // 50 and 230 have left by the top.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("belowTheFold") && !seen("atTop"); }));
    EXPECT_FALSE(seen("partlyAtTheFold"));
}

// An opaque cover drawn over the content (a card the page scrolls beneath)
// hides what lies wholly under it, within its rounded corners; what it is
// drawn beneath, or what stands out from under it, is seen.
TEST(OnScreen, NothingWhollyUnderACoverIsShown)
{
    using namespace kit_states_test;
    // The card covers x 20 to 280 and y 200 to 280. The box at y 195 stands out by 5 rows. The one
    // at 21,201 sticks out at the rounded corner: its own corner is about 21 from the arc's centre
    // at 36,216, more than the radius of 16. The clipped cover would reach y 100 but is cut at 60,
    // so it hides the box at 30 and not the one at 75.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Rectangle {
            color: "white"
            component Box: Rectangle {
                width: 10; height: 10; color: "red"
                property bool seen: OnScreen.shown
            }
            Item {
                objectName: "content"
                anchors.fill: parent
                Box { objectName: "underTheCard"; x: 100; y: 230 }
                Box { objectName: "halfOut"; x: 100; y: 195 }
                Box { objectName: "inTheRoundedCorner"; x: 21; y: 201 }
                // Raised among its own siblings only: still beneath the card.
                Box { objectName: "raisedInTheContent"; x: 150; y: 230; z: 1 }
                Box { objectName: "underAClippedCard"; x: 100; y: 30 }
                Box { objectName: "underWhatTheClipCutAway"; x: 100; y: 75 }
            }
            // A cover cut by its parent's clip hides only what is drawn of it.
            Item {
                x: 20; y: 20; width: 260; height: 40
                clip: true
                Rectangle { OnScreen.covers: true; width: 260; height: 80; color: "white" }
            }
            Box { objectName: "raisedOverTheCard"; x: 60; y: 230; z: 1 }
            Rectangle {
                objectName: "card"
                OnScreen.covers: true
                x: 20; y: 200; width: 260; height: 80; radius: 16
                color: "white"
            }
            Box { objectName: "drawnAfterTheCard"; x: 200; y: 230 }
        })",
                QSize(300, 300));
    ASSERT_TRUE(w.root);
    const auto seen = [&](const char *name) { return one(w, name)->property("seen").toBool(); };
    // The two raised boxes differ in whose child they are. A z of 1 puts a sibling of the card
    // above it, but inside the content it only reorders that item's own children, and the content
    // as a whole is drawn before the card.
    const struct {
        const char *name;
        bool shown;
    } cases[] = {{"underTheCard", false}, {"halfOut", true}, {"inTheRoundedCorner", true},
                 {"raisedInTheContent", false}, {"raisedOverTheCard", true}, {"drawnAfterTheCard", true},
                 {"underAClippedCard", false}, {"underWhatTheClipCutAway", true}};
    for (const auto &c : cases) EXPECT_TRUE(QTest::qWaitFor([&] { return seen(c.name) == c.shown; })) << c.name;
    // The card gone, what it covered is seen again; back, hidden again.
    one(w, "card")->setVisible(false);
    // The box itself did not change here, so its value has to follow changes made to the item
    // covering it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("underTheCard"); }));
    one(w, "card")->setVisible(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen("underTheCard"); }));
    // Translucent, it hides nothing: by its opacity or by its colour.
    one(w, "card")->setOpacity(0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("underTheCard"); }));
    // Made opaque again and awaited before the colour is tried, so that the last check can succeed
    // only through the colour's alpha of 128.
    one(w, "card")->setOpacity(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen("underTheCard"); }));
    one(w, "card")->setProperty("color", QColor(255, 255, 255, 128));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("underTheCard"); }));
}

// A window minimised or hidden shows nothing: an endless animation bound to
// OnScreen.shown stops there and runs again when the window comes back.
TEST(OnScreen, NothingIsShownInAMinimisedOrHiddenWindow)
{
    using namespace kit_states_test;
    // The animation's running state is bound to the attached property, and moving passes it on to
    // the test. This checks the effect on an animation and not just the property's value.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Rectangle {
            color: "white"
            Rectangle {
                objectName: "spinning"
                width: 40; height: 40; color: "red"
                property bool moving: spin.running
                RotationAnimation on rotation {
                    id: spin
                    running: parent.OnScreen.shown
                    from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                }
            }
        })",
                QSize(300, 300));
    ASSERT_TRUE(w.root);
    const auto moving = [&] { return one(w, "spinning")->property("moving").toBool(); };
    // The animation must be seen running first, or the stop below could pass on one that never
    // started.
    ASSERT_TRUE(QTest::qWaitFor(moving));
    // An entry holds a pointer to a window method and words for the messages, so both ways of
    // leaving go through the same steps. The window is brought back after each one, which the next
    // entry needs.
    for (const auto &way : test_env::windowLeaves) {
        (w.window.get()->*way.leave)();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !moving(); })) << way.how;
        w.window->showNormal();
        EXPECT_TRUE(QTest::qWaitFor(moving)) << "shown again after " << way.how;
    }
}

// Rows a column has not laid out yet all stand at its top: a row that will
// be far below the fold is never taken for shown meanwhile, whether the
// column is made visible at once or its page is built out of the window and
// put into it later (a page that waits for its first answers).
TEST(OnScreen, ARowNotLaidOutYetIsNotTakenForShown)
{
    using namespace kit_states_test;
    // The item above starts with height 0, which puts the row at y 0, in plain view. At its final
    // height of 600 the row belongs at y 600, outside the 200 tall view. The everSeen property
    // stays true once set, so even a moment of being taken for shown is caught.
    const char *scene = R"(
        import QtQuick
        import Zolvani
        Flickable {
            width: 200; height: 200
            clip: true
            contentHeight: column.height
            Column {
                id: column
                objectName: "column"
                width: 200
                Rectangle { objectName: "above"; width: 200; height: 0; color: "grey" }
                Rectangle {
                    objectName: "belowTheFold"
                    width: 200; height: 40; color: "red"
                    property bool everSeen: false
                    OnScreen.onShownChanged: if (OnScreen.shown) everSeen = true
                }
            }
        })";
    for (const bool builtOutside : {false, true}) {
        SCOPED_TRACE(builtOutside ? "page built out of the window" : "column made visible");
        QmlWindow w(R"(
            import QtQuick
            Rectangle { color: "white" }
        )", QSize(300, 300));
        ASSERT_TRUE(w.root);
        // Built with the window's own engine, so the page can be placed into that window's scene.
        QQmlComponent component(&w.engine);
        component.setData(scene, QUrl(QStringLiteral("qrc:/test/Page.qml")));
        // The pointer owns the page, because setParentItem sets only the visual parent and not the
        // QObject owner. It is declared after the window and so is destroyed before the window and
        // its engine.
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(page) << qPrintable(component.errorString());
        // Searched from the page and not from the window, since the page is still outside it at
        // this point.
        QQuickItem *column = page->findChild<QQuickItem *>(QStringLiteral("column"));
        QQuickItem *row = page->findChild<QQuickItem *>(QStringLiteral("belowTheFold"));
        // What stands above the row grows as the answers fill the page.
        const auto answered = [&] {
            page->findChild<QQuickItem *>(QStringLiteral("above"))->setHeight(600);
            column->setVisible(true);
        };
        // Hidden before the page goes anywhere, since a hidden column does not lay out its
        // children. The row therefore still stands at the top when the answers come.
        column->setVisible(false);
        if (builtOutside) {
            // Its answers came: the column shows and the page comes in, in one go.
            QCoreApplication::processEvents();
            // Nothing runs between growing the content and placing the page in the window, so the
            // row enters the scene at its old place at the top, before the column has moved it to
            // 600.
            answered();
            page->setParentItem(qobject_cast<QQuickItem *>(w.root));
        } else {
            page->setParentItem(qobject_cast<QQuickItem *>(w.root));
            // Lets the page settle in the window with its column hidden, so that making the column
            // visible is the only change left.
            settle();
            answered();
        }
        settle();
        EXPECT_FALSE(row->property("everSeen").toBool());
        // At 500 the view shows 500 to 700 and the row at 600 is in sight. Seeing the property
        // turn true here proves that the false above was not just a handler that never fires.
        page->setProperty("contentY", 500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return row->property("everSeen").toBool(); }));
    }
}

// A picture is painted only where it can be seen: not while hidden, not
// below the fold, and once it comes into sight.
TEST(ShownPaintedItem, PaintedOnlyOnceItComesIntoSight)
{
    using namespace kit_states_test;
    // The type has to be registered before the scene is loaded, or its import fails.
    qmlRegisterType<CountedPicture>("KitStatesTest", 1, 0, "CountedPicture");
    QmlWindow w(R"(
        import QtQuick
        import KitStatesTest
        Rectangle {
            color: "white"
            Flickable {
                objectName: "list"
                width: 200; height: 200
                clip: true
                contentHeight: 2000
                CountedPicture { objectName: "inSight"; width: 200; height: 100 }
                CountedPicture { objectName: "hidden"; y: 100; width: 200; height: 100; visible: false }
                CountedPicture { objectName: "belowTheFold"; y: 1200; width: 200; height: 600 }
            }
        })",
                QSize(300, 300));
    ASSERT_TRUE(w.root);
    const auto paintings = [&](const char *name) { return one(w, name)->property("paintings").toInt(); };
    // Waiting for the visible picture first shows that the window paints at all. After that and a
    // settle, the two zeros mean the others were skipped and not merely late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintings("inSight") > 0; }));
    settle();
    EXPECT_EQ(paintings("hidden"), 0);
    EXPECT_EQ(paintings("belowTheFold"), 0);

    // This picture lies at 100 to 200, inside the view, so the visible flag alone was keeping it
    // from being painted.
    one(w, "hidden")->setVisible(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintings("hidden") > 0; })) << "shown, it was never painted";
    // The view now shows 1100 to 1300, which holds only the top 100 rows of a picture 600 tall.
    // Being partly in sight is enough to have it painted.
    one(w, "list")->setProperty("contentY", 1100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintings("belowTheFold") > 0; })) << "scrolled into sight, never painted";
}

// A placeholder out of sight keeps the window still: its band moves only
// once it is scrolled into view.
TEST(ZvShimmer, OutOfSightItDrawsNoFramesAndInSightItSweeps)
{
    using namespace kit_states_test;
    // Set explicitly, so that a band standing still below can be put down to its place and not to
    // reduced motion.
    ThemeSettings::instance().setReduceMotion(false);
    QmlWindow w(belowTheFold(QStringLiteral("ZvShimmer { objectName: \"placeholder\"; radius: 16 }")), QSize(300, 400));
    ASSERT_TRUE(w.root);
    QQuickItem *placeholder = one(w, "placeholder");
    QQuickItem *band = one(w, "zvShimmerBox");
    ASSERT_TRUE(placeholder && band);
    settle();
    // Counting begins after the scene has settled, so the frames of the first drawing are not held
    // against the placeholder.
    int frames = 0;
    // The window is given as the context object. Where Qt renders in a thread of its own, the
    // signal comes from that thread and is queued to the window's, so the counter is changed in
    // the test's thread only.
    QObject::connect(w.window.get(), &QQuickWindow::frameSwapped, w.window.get(), [&] { ++frames; });
    const double t = placeholder->property("t").toDouble();
    QTest::qWait(300);
    EXPECT_EQ(frames, 0) << "a placeholder below the fold kept the window drawing";
    // An exact comparison is right here, as a sweep that is stopped leaves the very same number in
    // place.
    EXPECT_EQ(placeholder->property("t").toDouble(), t);
    EXPECT_FALSE(band->isVisible());

    one(w, "list")->setProperty("contentY", 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return band->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return placeholder->property("t").toDouble() != t; })) << "the band did not move";
    // The box itself is drawn by the scene whether or not the band moves.
    EXPECT_TRUE(one(w, "zvShimmerBase")->isVisible());
    ThemeSettings::instance().reset();
}

// A skeleton whose band stops (its content came, motion is reduced) lets the
// band's picture go, and paints it again once the band moves once more.
TEST(ZvShimmer, AStoppedBandLetsItsPictureGo)
{
    using namespace kit_states_test;
    ThemeSettings::instance().setReduceMotion(false);
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: 'white'; ZvShimmer { width: 300; height: 200 } }",
                QSize(300, 200));
    ASSERT_TRUE(w.root);
    auto *box = qobject_cast<ZvShimmerPainter *>(one(w, "zvShimmerBox"));
    ASSERT_TRUE(box);
    // The picture must be seen to exist first, otherwise its absence after the stop would show
    // nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->holdsPicture(); }, 20000)) << "the sweeping band was never painted";
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->holdsPicture(); }, 20000)) << "the stopped band kept its picture";
    EXPECT_FALSE(box->isVisible());
    ThemeSettings::instance().setReduceMotion(false);
    // Letting the picture go must not be final: the same painter, in the same window, has to make
    // a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->holdsPicture(); }, 20000)) << "the band was not painted again";
    ThemeSettings::instance().reset();
}

// The sign-in seal, one picture: the page colour around the disc, the soft
// shadow just below it, the logo within; a diameter that is no number or
// below zero draws nothing rather than a picture of no size.
TEST(LoginSealPicture, StandsOnThePageWithItsShadowBelowAndTheLogoWithin)
{
    using namespace kit_states_test;
    // The disc spans 20 to 116 in both directions with its centre at 68,68. The sample points
    // below follow from these numbers and must move with them.
    QmlWindow w("import QtQuick\nimport Zolvani\n"
                "Rectangle { color: LoginPalette.background; LoginSeal { objectName: 'seal'; x: 20; y: 20; diameter: 96 } }",
                QSize(140, 140));
    ASSERT_TRUE(w.root);
    QQuickItem *seal = one(w, "seal");
    ASSERT_TRUE(seal);
    settle();
    const QImage shot = w.window->grabWindow();
    // Read from the scene, so the checks hold for whatever colour the palette gives.
    const QColor page = w.root->property("color").value<QColor>();
    EXPECT_EQ(shot.pixelColor(21, 21), page) << "the corner beside the disc is not the page";
    // Row 117 is just past the disc's lower edge and must be darker than the page. Row 124 must be
    // page again, which limits how far the shadow may reach.
    EXPECT_LT(shot.pixelColor(68, 20 + 96 + 1).lightness(), page.lightness()) << "no shadow below the disc";
    EXPECT_EQ(shot.pixelColor(68, 20 + 96 + 8), page) << "the shadow spreads past its drop";
    EXPECT_NE(shot.pixelColor(68, 68), page) << "no logo within the disc";
    // NaN needs its own case because comparisons with it are false, so a test for below zero alone
    // lets it through. Both values are set on the live seal, which must also remove what it had
    // drawn.
    for (const double bad : {qQNaN(), -40.0}) {
        seal->setProperty("diameter", bad);
        settle();
        auto *picture = one(w, "loginSealPicture");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 0) << bad;
        EXPECT_EQ(w.window->grabWindow().pixelColor(68, 68), page) << bad;
    }
}

// A live marker caught mid-blink when the student asks for less motion
// stands whole, not frozen half faded.
TEST(LiveMarkers, StandWholeOnceMotionIsReduced)
{
    using namespace kit_states_test;
    // Names the element to build and the item inside it whose opacity blinks. In the second case
    // that is the element itself, named here.
    const struct {
        const char *element;
        const char *dot;
    } cases[] = {{"ChallengeLiveTag { label: \"LIVE CHALLENGE\" }", "challengeLiveDot"},
                 {"ZvLiveDot { objectName: \"liveDot\" }", "liveDot"}};
    for (const auto &c : cases) {
        // Switched off again in each round, because the round before left it on and the marker
        // would not blink.
        ThemeSettings::instance().setReduceMotion(false);
        QmlWindow w(QStringLiteral(R"(
            import QtQuick
            import Zolvani
            Rectangle {
                color: "white"
                %1
            })").arg(QLatin1String(c.element)).toUtf8(),
                    QSize(300, 100));
        ASSERT_TRUE(w.root) << c.element;
        QQuickItem *dot = one(w, c.dot);
        ASSERT_TRUE(dot) << c.element;
        // Catches the dot clearly below full opacity. This proves that it blinks and makes sure
        // the setting changes in the middle of a fade.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dot->opacity() < 0.9; })) << c.element << " does not blink";
        ThemeSettings::instance().setReduceMotion(true);
        // Asks for exactly 1, since a fade that is merely stopped would leave the dot at some
        // value in between.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dot->opacity() == 1.0; }))
            << c.element << " stood at opacity " << dot->opacity();
    }
    ThemeSettings::instance().reset();
}

// A spinner below the fold keeps the window still; scrolled into view it turns.
TEST(Spinners, OutOfSightTheyDrawNoFramesAndInSightTheyTurn)
{
    using namespace kit_states_test;
    ThemeSettings::instance().setReduceMotion(false);
    for (const char *spinner : {"ZvSpinner {}", "SmallLoader {}"}) {
        QmlWindow w(belowTheFold(QLatin1String(spinner)), QSize(300, 400));
        ASSERT_TRUE(w.root) << spinner;
        settle();
        int frames = 0;
        QObject::connect(w.window.get(), &QQuickWindow::frameSwapped, w.window.get(), [&] { ++frames; });
        QTest::qWait(300);
        // One spinner left running would show here as dozens of frames in the 300 milliseconds.
        EXPECT_EQ(frames, 0) << spinner << " below the fold kept the window drawing";
        one(w, "list")->setProperty("contentY", 1000);
        // Scrolling by itself causes a repaint, so a single frame would prove nothing. More than
        // five means that something goes on moving.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames > 5; })) << spinner << " in sight stood still";
    }
    ThemeSettings::instance().reset();
}

// A student who asked for less motion still sees that work goes on: the ring
// shows, and nothing of it turns (the kit's rings, and a busy sign-in button).
TEST(Spinners, UnderReduceMotionTheyShowAndStandStill)
{
    using namespace kit_states_test;
    const auto turning = [](QQuickItem *root) { return !test_env::runningAnimations(root).isEmpty(); };
    // The pass with motion allowed is the control: it shows that the helper finds a running
    // animation in these same elements, which gives the empty result under reduced motion its
    // meaning.
    for (const bool reduced : {true, false}) {
        ThemeSettings::instance().setReduceMotion(reduced);
        for (const char *spinner : {"ZvSpinner { size: 40 }", "SmallLoader {}", "LoginPrimaryButton { width: 40; busy: true }"}) {
            QmlWindow w(QStringLiteral("import QtQuick\nimport Zolvani\nRectangle { color: \"white\"; %1 }")
                            .arg(QLatin1String(spinner))
                            .toUtf8(),
                        QSize(100, 100));
            ASSERT_TRUE(w.root) << spinner;
            // With motion allowed, only the turning is checked, and the ring's look is left to the
            // other pass.
            if (!reduced) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return turning(w.window->contentItem()); })) << spinner << " stood still";
                continue;
            }
            settle();
            EXPECT_FALSE(turning(w.window->contentItem())) << spinner << " turned under reduce-motion";
            const QImage shot = w.window->grabWindow();
            // Scans the top left 40 by 40 pixels, where the element stands on a white page, and
            // stops at the first dark one. A lightness below 128 cannot come from the page, so one
            // such pixel is proof of a ring.
            bool drawn = false;
            for (int y = 0; y < 40 && !drawn; ++y)
                for (int x = 0; x < 40 && !drawn; ++x) drawn = shot.pixelColor(x, y).lightness() < 128;
            EXPECT_TRUE(drawn) << spinner << " showed no ring";
        }
    }
    ThemeSettings::instance().reset();
}

#include "kit_states_test.moc"
