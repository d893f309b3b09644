// The navigation of the tab shell: the sidebar of wide windows and the
// floating bar of narrow ones, rendered offscreen, and the rules they share.
#include "../design/qml_support.h"
#include "support/quick_input.h"
#include "support/grabs.h"
#include "main/app_entry.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "screens/main_screen_new/main_shell.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/custom_widgets/floating_bottom_nav_bar/nav_bar.h"
#include "utils/glass/zv_glass.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_list_view_model.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace nav_bars_test {


// Gives null when no item has the name; several tests rely on that to show that an item is absent.
QQuickItem *one(const QmlWindow &w, const QString &name)
{
    const auto found = w.items(name);
    return found.isEmpty() ? nullptr : found.first();
}

// The defaults give five entries for a user without a purchase, with two exams; the avatar entry
// comes last. They are turned into maps because QML and the nav_bar functions take them in that
// form.
QVariantList entries(const QString &avatarUrl = {}, const QString &userName = QStringLiteral("Asha Verma"),
                     const QStringList &exams = {QStringLiteral("SSC CGL"), QStringLiteral("SSC CHSL")})
{
    QVariantList out;
    for (const auto &entry : main_shell::navItems(false, exams, avatarUrl, userName)) out.append(entry.toMap());
    return out;
}

// A QML snippet around one navigation element with the given entries.
QByteArray barQml(const char *type, const QVariantList &items, int currentId, const QByteArray &extra = {})
{
    // Compact JSON is also a valid script literal, so the entries can be pasted straight into the
    // QML source.
    const QByteArray list = QJsonDocument(QJsonArray::fromVariantList(items)).toJson(QJsonDocument::Compact);
    // A tap is only recorded in the taps property. It does not change currentId, so the selection
    // stays where the test put it.
    return QByteArray("import QtQuick\nimport Zolvani\n") + type + " { property var taps: []; items: " + list +
           "; currentId: " + QByteArray::number(currentId) + "; onSelected: id => taps = taps.concat([id]); " + extra +
           " }";
}

QList<int> taps(const QmlWindow &w)
{
    QList<int> out;
    for (const QVariant &v : w.root->property("taps").toList()) out.append(v.toInt());
    return out;
}

// Takes a point in scene coordinates, which are those of the window, and handles pending events so
// that the tap is recorded when this returns.
void clickAt(QmlWindow &w, QPointF scenePoint)
{
    QTest::mouseClick(w.window.get(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
    QCoreApplication::processEvents();
}

QPointF centreOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

QByteArray pngOf(QColor colour)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void setTheme(bool dark)
{
    ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
}

// Each channel may be off by the tolerance, which leaves room for blending and rounding when the
// scene is drawn. Alpha is not compared.
bool sameColour(QColor a, QColor b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace nav_bars_test

TEST(NavBarRules, SlotsTapsAndIndicator)
{
    using namespace nav_bar;
    // The bar keeps 4 px free at each end: 328 less 8 leaves 320, and a fifth of that is 64. With
    // no entries the width is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(slotWidth(328, 5), 64);
    EXPECT_DOUBLE_EQ(slotWidth(328, 0), 0);
    // The slot is the distance past the 4 px inset divided by 64, held within the row. So 68 gives
    // 1, while 324 would give 5 and is held at 4, and -20 is held at 0. A tap on an end margin
    // thus still reaches the nearest entry.
    struct Case {
        double x;
        int position;
    } cases[] = {{0, 0}, {3.9, 0}, {4, 0}, {67.9, 0}, {68, 1}, {323, 4}, {324, 4}, {327.9, 4}, {-20, 0}, {900, 4}};
    for (const Case &c : cases) EXPECT_EQ(slotAt(c.x, 64, 5), c.position) << c.x;
    EXPECT_EQ(slotAt(10, 64, 0), -1);
    // Centred over the slot, 0.4 of it wide; none selected sits at the first.
    EXPECT_DOUBLE_EQ(indicatorX(2, 64), 2 * 64 + 4 + (64 - 25.6) / 2);
    EXPECT_DOUBLE_EQ(indicatorX(-1, 64), indicatorX(0, 64));

    const QVariantList items = nav_bars_test::entries();
    EXPECT_EQ(positionOf(items, main_shell::courses), 2);
    EXPECT_EQ(positionOf(items, 99), -1);
    // The raised entry is found by its flag, not by its place in the middle: without the flag,
    // below, there is none.
    EXPECT_EQ(raisedPosition(items), 2);
    QVariantList flat = items;
    // toMap returns a copy, so the changed entry has to be written back into the list.
    QVariantMap courses = flat[2].toMap();
    courses["isRaised"] = false;
    flat[2] = courses;
    EXPECT_EQ(raisedPosition(flat), -1);
}

TEST(NavBarRules, EntriesTextsAndPinning)
{
    const QVariantList items = nav_bars_test::entries();
    const QVariantMap profile = items.last().toMap();
    // The badge brings its own leading space, so label and badge are joined as they are: "SSC CGL"
    // and " +1".
    EXPECT_EQ(nav_bar::labelText(profile), QStringLiteral("SSC CGL +1"));
    EXPECT_EQ(nav_bar::semanticLabel(profile), QStringLiteral("Profile, SSC CGL and 1 more exam"));
    EXPECT_EQ(nav_bar::semanticLabel(items.first().toMap()), QStringLiteral("Home")) << "falls back to the label";
    EXPECT_EQ(nav_bar::nameLine(profile), QStringLiteral("Asha Verma"));
    EXPECT_EQ(nav_bar::nameLine(items.first().toMap()), QString()) << "only the avatar entry has a name line";
    // A name of spaces alone counts as no name, so the entry does not get an empty second line.
    QVariantMap blankName = profile;
    blankName["userName"] = QStringLiteral("   ");
    EXPECT_EQ(nav_bar::nameLine(blankName), QString());

    EXPECT_EQ(NavBarRules::mainEntries(items).size(), 4);
    EXPECT_EQ(NavBarRules::pinnedEntry(items).value("id").toInt(), int(main_shell::profile));
    // Once the avatar entry is taken out there is nothing to pin, and the result is an empty map
    // rather than some other entry.
    EXPECT_TRUE(NavBarRules::pinnedEntry(NavBarRules::mainEntries(items)).isEmpty());
    // The same limit as MainShellState::isExtended; the two must agree, or sidebar and shell would
    // disagree about the layout at one width.
    EXPECT_TRUE(NavBarRules::isExtended(1100));
    EXPECT_FALSE(NavBarRules::isExtended(1099));
}

TEST(NavBarRules, SharedLabelSize)
{
    // The size depends on label and badge alone, so these entries carry nothing else.
    auto entry = [](const QString &label, const QString &badge = {}) {
        return QVariant(QVariantMap{{"label", label}, {"badge", badge}});
    };
    const QVariantList shortLabels{entry("Home"), entry("Search")};
    EXPECT_DOUBLE_EQ(nav_bar::labelSizeFor(shortLabels, 64, 1.0), 11) << "labels that fit keep 11";

    const QVariantList longer{entry("Home"), entry("All Courses"), entry("Downloads")};
    // One size is found for the whole row: the widest label sets it, and the shorter ones shrink
    // along with it.
    const double shared = nav_bar::labelSizeFor(longer, 64, 1.0);
    EXPECT_LT(shared, 11);
    EXPECT_GE(shared, 8.5);
    // The widest label fits w − 5 at the shared size (unless held at 8.5).
    const double widest = qMax(nav_bar::measureLabel("All Courses", shared, 700, 1.0),
                               nav_bar::measureLabel("Downloads", shared, 700, 1.0));
    // A slot of 64 less 5 leaves 59 for the widest label. At the lower limit of 8.5 this no longer
    // holds, since the text may then be wider than its slot.
    if (shared > 8.5) EXPECT_NEAR(widest, 59, 0.01);

    const QVariantList huge{entry("Extraordinarily long destination name")};
    EXPECT_DOUBLE_EQ(nav_bar::labelSizeFor(huge, 64, 1.0), 8.5) << "never below 8.5";
    // A larger text scale shrinks the shared size.
    EXPECT_LT(nav_bar::labelSizeFor(longer, 64, 1.3), shared);
    EXPECT_DOUBLE_EQ(nav_bar::labelSizeFor(longer, 64, 4.0), 8.5);

    // The per-slot fit.
    EXPECT_DOUBLE_EQ(nav_bar::fitLabelSize("Home", 11, 700, 60, 1.0), 11);
    // Fits a single label to a given width with the same limits: it starts at 11 and stops at 8.5
    // even if the text still does not fit.
    EXPECT_DOUBLE_EQ(nav_bar::fitLabelSize("Extraordinarily long destination name", 11, 700, 60, 1.0), 8.5);
}

// The halo works against the tint's opacity: a fully clear tint gets the most, 0.75, and a fully
// opaque one gets none. The real settings of both themes must lie between the two.
TEST(NavBarRules, HaloNeverAboveThreeQuarters)
{
    LiquidGlassSettings clear;
    clear.tint = QColor(255, 255, 255, 0);
    EXPECT_DOUBLE_EQ(nav_bar::haloFor(clear), 0.75);
    LiquidGlassSettings milky;
    milky.tint = QColor(255, 255, 255, 255);
    EXPECT_DOUBLE_EQ(nav_bar::haloFor(milky), 0);
    for (bool dark : {false, true}) {
        const double h = nav_bar::haloFor(zvGlassSettings(dark, 0.6, false));
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 0.75);
    }
}

TEST(NavSidebar, CompactAndExtendedLayouts)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    const QVariantList items = entries();
    for (bool dark : {false, true}) {
        setTheme(dark);
        for (bool extended : {false, true}) {
            QmlWindow w(barQml("DesktopNavSidebar", items, main_shell::home,
                               extended ? "extended: true" : "extended: false"),
                        QSize(extended ? 232 : 84, 640));
            ASSERT_TRUE(w.root);
            auto *bar = qobject_cast<QQuickItem *>(w.root);
            // The element is the root of its window and gets its height by hand, so that the
            // pinned entry has a bottom edge to stand on.
            bar->setHeight(640);
            QCoreApplication::processEvents();
            const QString tag = QStringLiteral("%1 %2").arg(extended ? "extended" : "compact", dark ? "dark" : "light");

            QQuickItem *square = one(w, "sidebarBrandSquare");
            ASSERT_TRUE(square) << tag.toStdString();
            EXPECT_EQ(square->size(), QSizeF(36, 36));
            EXPECT_EQ(one(w, "sidebarMark")->isVisible(), extended);
            // The brand stands at the 16 px top inset; entries start 24 below it.
            EXPECT_DOUBLE_EQ(one(w, "sidebarBrand")->mapToScene({0, 0}).y(), 16);
            // 16 for the top inset, 40 for the brand and 24 for the gap put the list at 80. The
            // left inset is the one that changes, from 8 to 14, when the sidebar is extended.
            EXPECT_DOUBLE_EQ(one(w, "sidebarList")->mapToScene({0, 0}).y(), 16 + 40 + 24);
            EXPECT_DOUBLE_EQ(one(w, "sidebarList")->mapToScene({0, 0}).x(), extended ? 14 : 8);

            // The profile entry is pinned at the bottom edge below a divider.
            QQuickItem *pinned = one(w, "sidebarEntry6");
            ASSERT_TRUE(pinned);
            // Measures the lower edge of the entry, not its top: 640 less the 16 px inset is 624.
            // This holds for both layouts although the entry's height differs.
            EXPECT_NEAR(pinned->mapToScene({0, pinned->height()}).y(), 640 - 16, 0.01);
            EXPECT_TRUE(one(w, "sidebarDivider")->isVisible());
            EXPECT_DOUBLE_EQ(one(w, "sidebarDivider")->height(), 17);
            // The avatar with a name: two lines and 56 high when extended.
            if (extended) {
                EXPECT_DOUBLE_EQ(pinned->height(), 56);
                EXPECT_DOUBLE_EQ(one(w, "sidebarEntry0")->height(), 46);
                EXPECT_TRUE(findItems(pinned, QStringLiteral("sidebarNameLine")).value(0)->isVisible());
            }

            // Only the selected entry has the marker and the fill.
            for (int id : {0, 5, 2, 3, 6}) {
                // The entries are named by id, not by position, so the order of this list does not
                // matter.
                QQuickItem *entry = one(w, QStringLiteral("sidebarEntry%1").arg(id));
                ASSERT_TRUE(entry) << id;
                const auto markers = findItems(entry, QStringLiteral("sidebarMarker"));
                ASSERT_FALSE(markers.isEmpty());
                // Home is the current entry of this window. The marker exists in the other entries
                // too and is only hidden there.
                EXPECT_EQ(markers.first()->isVisible(), id == 0) << id;
                EXPECT_DOUBLE_EQ(markers.first()->width(), 3);
                EXPECT_DOUBLE_EQ(markers.first()->y(), 10);
            }
            const QImage shot = w.window->grabWindow();
            // The selected fill: #FFF6D8 light, #2A2A2E dark, next to the marker.
            QQuickItem *home = one(w, "sidebarEntry0");
            // 6 px from the right edge and 4 from the top lies in the fill but away from marker,
            // icon and label, so the colour read is that of the fill alone.
            const QPointF inside = home->mapToScene({home->width() - 6, 4});
            EXPECT_TRUE(sameColour(shot.pixelColor(inside.toPoint()), dark ? QColor("#2A2A2E") : QColor("#FFF6D8")))
                << tag.toStdString() << " " << shot.pixelColor(inside.toPoint()).name().toStdString();
            // The marker is 3 px wide, so x = 1 reads its middle column, free of the blending at
            // its edges.
            const QPointF marker = home->mapToScene({1, home->height() / 2});
            EXPECT_TRUE(sameColour(shot.pixelColor(marker.toPoint()), dark ? QColor("#FFD400") : QColor("#E8A500")));
            // The brand square's yellow.
            EXPECT_TRUE(sameColour(shot.pixelColor(square->mapToScene({4, 18}).toPoint()), QColor("#FFD400")));
            EXPECT_TRUE(test_grabs::save(shot, QStringLiteral("shell"), QStringLiteral("sidebar_%1_%2").arg(extended ? "extended" : "compact",
                                                                                                                  dark ? "dark" : "light")));

            // Every tap reports its entry, the selected one too.
            clickAt(w, centreOf(one(w, "sidebarEntry3")));
            // A tap on the selected entry must be reported as well: the shell may have something
            // to do, such as going back to the tab's first section.
            clickAt(w, centreOf(home));
            clickAt(w, centreOf(pinned));
            EXPECT_EQ(taps(w), (QList<int>{3, 0, 6})) << tag.toStdString();
        }
    }
    // The theme settings are shared by the whole process, so a test that changes them sets them
    // back for the next one.
    ThemeSettings::instance().reset();
}

TEST(NavSidebar, WithoutAvatarEntryNoDividerAndTooltipsOnlyCompact)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    // Taking out the avatar entry leaves four entries and nothing to pin, which is the case where
    // the divider has to go too.
    const QVariantList items = NavBarRules::mainEntries(entries());
    QmlWindow w(barQml("DesktopNavSidebar", items, 5, "extended: false"), QSize(84, 600));
    ASSERT_TRUE(w.root);
    EXPECT_FALSE(one(w, "sidebarDivider")->isVisible());
    EXPECT_FALSE(one(w, "sidebarEntry6"));
    EXPECT_EQ(one(w, "sidebarEntry5")->property("objectName").toString(), QStringLiteral("sidebarEntry5"));
    // A tooltip is a popup, not an item, so it is looked up among the entry's child objects.
    QObject *tooltip = one(w, "sidebarEntry0")->findChild<QObject *>(QStringLiteral("sidebarTooltip"));
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->property("delay").toInt(), 500);
    EXPECT_EQ(tooltip->property("text").toString(), QStringLiteral("Home"));
    // Hovering shows the compact tooltip; the extended sidebar has none. The
    // pointer comes from elsewhere first: a move to where an earlier window
    // left it is no move at all, and nothing would be hovered.
    QTest::mouseMove(w.window.get(), QPoint(w.window->width() - 1, w.window->height() - 1));
    QTest::mouseMove(w.window.get(), centreOf(one(w, "sidebarEntry0")).toPoint());
    // It opens after the pointer rested for its delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(tooltip->property("visible").toBool()); }, 20000));
    // Extending the sidebar while the tooltip is open must close it at once; the pointer has not
    // moved.
    w.root->setProperty("extended", true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tooltip->property("visible").toBool());
}

// The avatar falls back in steps: the picture if it loads, else the initials, else the glyph when
// the name is blank too. An address of spaces counts as none.
TEST(NavAvatar, PictureInitialsOrIcon)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    service.on(QStringLiteral("GET"), QStringLiteral("/face.png"),
               fake_api::Reply::text(pngOf(QColor("#2060C0")), "image/png"));
    // A failed download stands for the case where an address is given but no picture comes, so the
    // initials have to step in afterwards.
    service.on(QStringLiteral("GET"), QStringLiteral("/broken.png"), fake_api::Reply::status(404));
    struct Case {
        const char *name;
        QString url;
        QString userName;
        const char *shown; // navAvatarPicture, navAvatarInitials or navAvatarGlyph
    } cases[] = {
        {"picture", service.baseUrl() + "/face.png", "Asha Verma", "navAvatarPicture"},
        {"no address", "  ", "Asha Verma", "navAvatarInitials"},
        {"failed load", service.baseUrl() + "/broken.png", "Asha Verma", "navAvatarInitials"},
        {"no name either", "", "  ", "navAvatarGlyph"},
    };
    for (bool dark : {false, true}) {
        setTheme(dark);
        for (const Case &c : cases) {
            const QVariantList items = entries(c.url, c.userName);
            // The avatar takes the whole entry as its item, here written into the source as a JSON
            // literal.
            QmlWindow w(QByteArray("import Zolvani\nNavAvatar { size: 64; item: ") +
                            QJsonDocument(QJsonObject::fromVariantMap(items.last().toMap()))
                                .toJson(QJsonDocument::Compact) + " }",
                        QSize(64, 64));
            ASSERT_TRUE(w.root) << c.name;
            // Loading and failing both take time, so the test waits for the expected part. Only
            // initials with a blank address need no wait, as nothing is loaded for them.
            if (QString::fromLatin1(c.shown) != QStringLiteral("navAvatarInitials") || !c.url.trimmed().isEmpty())
                ASSERT_TRUE(QTest::qWaitFor([&] { return bool(one(w, QString::fromLatin1(c.shown))->isVisible()); }, 20000));
            // Exactly one of the three parts may show; the other two must be hidden, not just
            // covered.
            for (const char *part : {"navAvatarPicture", "navAvatarInitials", "navAvatarGlyph"})
                EXPECT_EQ(one(w, QString::fromLatin1(part))->isVisible(), qstrcmp(part, c.shown) == 0)
                    << c.name << " " << part;
            const QImage shot = w.window->grabWindow();
            test_grabs::save(shot, QStringLiteral("shell"), QStringLiteral("avatar_%1_%2").arg(QString::fromLatin1(c.name).replace(' ', '_'),
                                                                                                               dark ? "dark" : "light"));
            // The gold ring at the edge, the picture or initials colour inside,
            // and nothing of the picture outside the circle.
            EXPECT_TRUE(sameColour(shot.pixelColor(32, 1), QColor("#C9A45C"), 40)) << c.name;
            if (qstrcmp(c.shown, "navAvatarPicture") == 0) {
                EXPECT_TRUE(sameColour(shot.pixelColor(32, 32), QColor("#2060C0")));
                // The circle has its centre at 32,32 and a radius of 32. The point 2,2 is about 42
                // px from that centre and so lies outside, where the picture's blue must not
                // appear.
                EXPECT_FALSE(sameColour(shot.pixelColor(2, 2), QColor("#2060C0"), 30)) << "clipped to the circle";
            }
            // The point lies 20 px left of the centre, inside the circle but beside the letters,
            // so it reads the background behind the initials.
            if (qstrcmp(c.shown, "navAvatarInitials") == 0)
                EXPECT_TRUE(sameColour(shot.pixelColor(12, 32), QColor("#8E650F"))) << c.name;
        }
    }
    ThemeSettings::instance().reset();
}

TEST(NavGlyph, PaintsTheAssetInOneColour)
{
    using namespace nav_bars_test;
    // A white ground makes each painted pixel stand out, since whatever is not pure white was
    // drawn by the glyph.
    QmlWindow w("import QtQuick\nimport Zolvani\nRectangle { color: 'white'; NavGlyph { objectName: 'g'; "
                "width: 48; height: 48; asset: 'assets/icons/nav_line_home.svg'; color: '#E5484D' } }",
                QSize(48, 48));
    ASSERT_TRUE(w.root);
    QQuickItem *glyph = one(w, "g");
    ASSERT_TRUE(glyph);
    EXPECT_TRUE(glyph->property("loaded").toBool());
    const QImage shot = w.window->grabWindow();
    int painted = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == QColor(Qt::white)) continue;
            ++painted;
            // Blends of the colour over white only: never the asset's own ink.
            EXPECT_GE(c.red(), c.green()) << x << "," << y;
        }
    // Guards the loop above, which would pass without checking anything if the glyph had drawn
    // nothing.
    EXPECT_GT(painted, 50);
    for (const char *asset : {"home", "search", "courses", "downloads", "profile"}) {
        // The same glyph is switched from asset to asset, so this also shows that a new asset is
        // loaded after the first.
        glyph->setProperty("asset", QStringLiteral("assets/icons/nav_line_%1.svg").arg(asset));
        EXPECT_TRUE(glyph->property("loaded").toBool()) << asset;
    }
}

TEST(FloatingBar, TapsIndicatorAndRaisedButton)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    const QVariantList items = entries();
    for (bool dark : {false, true}) {
        setTheme(dark);
        ThemeSettings::instance().setReduceMotion(true); // the indicator jumps
        QmlWindow w(barQml("FloatingBottomNavBar", items, main_shell::home), QSize(360, 80));
        ASSERT_TRUE(w.root);
        auto *bar = qobject_cast<QQuickItem *>(w.root);
        bar->setHeight(80);
        QCoreApplication::processEvents();
        // 360 less a margin of 16 on both sides leaves 328 for the glass, and so five slots of 64.
        EXPECT_DOUBLE_EQ(w.root->property("slotWidth").toDouble(), 64);
        QQuickItem *indicator = one(w, "barIndicator");
        QQuickItem *button = one(w, "barRaisedButton");
        ASSERT_TRUE(indicator && button);
        // The button spans 8 to 56 px from the bar's top, the glass 24 to 80.
        EXPECT_DOUBLE_EQ(button->mapToScene({0, 0}).y(), 8);
        EXPECT_DOUBLE_EQ(one(w, "barGlass")->mapToScene({0, 0}).y(), 24);
        // 16 of margin, 4 of inset, two slots of 64 and 8 inside the third slot: the button starts
        // at 156.
        EXPECT_DOUBLE_EQ(button->mapToScene({0, 0}).x(), 16 + 4 + 2 * 64 + 8);
        // 0.4 of the slot is 25.6, the same width that indicatorX uses to centre it.
        EXPECT_DOUBLE_EQ(indicator->width(), 0.4 * 64);

        // Courses is the raised entry: there the indicator moves to its slot but fades out, and
        // the ring around the button takes over. An id that no entry has hides both and leaves the
        // indicator at the first slot.
        struct Step {
            int currentId;
            double opacity;
            int position;
            bool ring;
        } steps[] = {{main_shell::home, 1, 0, false},
                     {main_shell::courses, 0, 2, true},
                     {main_shell::downloads, 1, 3, false},
                     {99, 0, 0, false}};
        for (const Step &s : steps) {
            w.root->setProperty("currentId", s.currentId);
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(indicator->opacity(), s.opacity) << s.currentId;
            EXPECT_DOUBLE_EQ(indicator->x(), nav_bar::indicatorX(s.position, 64)) << s.currentId;
            EXPECT_DOUBLE_EQ(one(w, "barRaisedRing")->opacity(), s.ring ? 1 : 0) << s.currentId;
            EXPECT_DOUBLE_EQ(one(w, "barRaisedShadow")->opacity(), s.ring ? 0.18 : 0.08);
            w.window->grabWindow(); // the bar's own layer catches up on the first frame
            const QImage shot = w.window->grabWindow();
            EXPECT_TRUE(test_grabs::save(shot, QStringLiteral("shell"), QStringLiteral("floating_bar_%1_%2").arg(s.currentId).arg(dark ? "dark" : "light")));
        }
        // The theme settings keep this flag across windows, so it is switched off again before the
        // taps.
        ThemeSettings::instance().setReduceMotion(false);
        w.root->setProperty("currentId", int(main_shell::home));

        // Margins at both ends, a slot, the raised button, and the selected one again.
        clickAt(w, {16 + 1, 60});
        // One pixel inside the right end of the glass, x is 327 from its left edge. That is past
        // the last slot's end at 324 and is held at the last entry, the profile.
        clickAt(w, {360 - 16 - 1, 60});
        // 116 in the window is 100 from the glass's left edge: 96 past the inset, one and a half
        // slots, which is the middle of the second slot.
        clickAt(w, {16 + 4 + 64 + 32, 60});
        clickAt(w, centreOf(button));
        clickAt(w, {16 + 4 + 32, 60});
        EXPECT_EQ(taps(w), (QList<int>{main_shell::home, main_shell::profile, main_shell::search, main_shell::courses,
                                       main_shell::home}));
    }
    ThemeSettings::instance().reset();
}

// What moves away from beneath the bar leaves nothing of itself there: the
// bar's place is drawn again from what is beneath it now.
TEST(FloatingBar, WhatMovesAwayFromBeneathTheBarLeavesNothingBehind)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    {
        QmlWindow w(barQml("FloatingBottomNavBar", entries(), main_shell::home), QSize(360, 240));
        ASSERT_TRUE(w.root);
        auto *bar = qobject_cast<QQuickItem *>(w.root);
        // The window is 240 high, so the bar stands at its bottom edge and leaves 160 px above it
        // for the square to move into.
        bar->setY(160);
        bar->setHeight(80);
        QQmlComponent moverComponent(&w.engine);
        moverComponent.setData("import QtQuick\nRectangle { width: 40; height: 40; color: \"red\"; z: -1 }", QUrl());
        std::unique_ptr<QQuickItem> mover(qobject_cast<QQuickItem *>(moverComponent.create()));
        ASSERT_TRUE(mover);
        // This sets the visual parent only; the unique_ptr still owns the square. With its z of -1
        // it is drawn beneath the bar.
        mover->setParentItem(w.window->contentItem());
        // The glass starts 24 px into the bar, at y 184, and the raised button at x 156, so this
        // area lies on the glass and ends before the button.
        const QRect beneath(90, 196, 40, 40);
        // The RGB32 format leaves alpha out of the comparison, so only the colours that are seen
        // are compared.
        const auto bareGrab = [&] { return w.window->grabWindow().convertToFormat(QImage::Format_RGB32).copy(beneath); };
        // Apart from the bar's place, where nothing is beneath it.
        mover->setPosition(QPointF(beneath.x(), 0));
        test_env::awaitFrames(3);
        const QImage clear = bareGrab();
        // Counts the pixels in which at least one channel is more than 24 away from the picture
        // taken without the square. The margin leaves small differences in blending out of the
        // count.
        const auto differing = [&](const QImage &seen) {
            int count = 0;
            for (int y = 0; y < seen.height(); ++y)
                for (int x = 0; x < seen.width(); ++x) {
                    const QRgb p = seen.pixel(x, y), q = clear.pixel(x, y);
                    count += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 24;
                }
            return count;
        };
        mover->setPosition(beneath.topLeft());
        test_env::awaitFrames(3);
        // The counter-check: if the square did not show through the glass, the zero at the end
        // would prove nothing.
        ASSERT_GT(differing(bareGrab()), 0) << "the square does not show through the bar";
        // Away in steps, as a scrolled page moves, then at rest.
        for (int step = 1; step <= 6; ++step) {
            // From 196 the square goes to 166, still partly under the glass, then to 136, where
            // its lower edge at 176 is clear of it. The last step puts it at 16.
            mover->setY(beneath.y() - step * 30);
            test_env::awaitFrames(1);
        }
        // A few more frames at rest, so that the result is the settled picture and not one from
        // the middle of the movement.
        test_env::awaitFrames(3);
        EXPECT_EQ(differing(bareGrab()), 0);
        // The square goes while the window and the engine it was made with still exist.
        mover.reset();
    }
}

TEST(FloatingBar, LabelsShareOneSizeAndFitTheirSlots)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    // The exam name is far too long for a slot, which forces the shared size down to its limit.
    const QVariantList items = entries({}, QStringLiteral("Asha"), {QStringLiteral("Staff Selection Commission Graduate Level")});
    {
        QmlWindow w(barQml("FloatingBottomNavBar", items, main_shell::home), QSize(360, 80));
        ASSERT_TRUE(w.root);
        // The expected size is worked out with the bar's own text scale, so the test holds
        // whatever scale the system sets.
        const double shared = nav_bar::labelSizeFor(items, 64, w.root->property("textScale").toDouble());
        EXPECT_DOUBLE_EQ(w.root->property("labelSize").toDouble(), shared);
        const auto labels = w.items(QStringLiteral("barLabel"));
        ASSERT_EQ(labels.size(), 5);
        for (QQuickItem *label : labels) {
            // A label may take its slot less 4 px, so 60; the hundredth allows for rounding.
            EXPECT_LE(label->width(), 64 - 4 + 0.01) << label->property("text").toString().toStdString();
            // Pixel sizes are whole numbers, so the limit is cut down as well: at a scale of 1,
            // 8.5 becomes 8.
            EXPECT_GE(label->property("font").value<QFont>().pixelSize(), int(8.5 * w.root->property("textScale").toDouble()));
        }
        // The long exam name is cut with an ellipsis.
        EXPECT_TRUE(labels.last()->property("truncated").toBool());
    }
}

TEST(ShellNavigation, CoursesLabelFollowsOwnershipAndAvatarShowsProfilePicture)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    app_entry::registerShellScreens();
    UserDetailsData user;
    user.userId = QStringLiteral("u-1");
    user.firstName = QStringLiteral("Asha");
    user.lastName = QStringLiteral("Verma");
    user.profile = QStringLiteral("https://example.invalid/asha.png");
    // The user is stored before the shell is built, because the checks below read the entries
    // right after it is created.
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));

    // Looks the entry up by its id, so the test does not depend on where courses stands in the
    // list.
    auto coursesLabel = [](const QmlWindow &w) {
        auto *state = w.root->findChild<MainShellState *>();
        for (const QVariant &v : state->navItemsList())
            if (v.toMap().value("id").toInt() == main_shell::courses) return v.toMap().value("label").toString();
        return QString();
    };
    {
        // 1200 px is above the 1100 limit, so the sidebar is extended and the name line can be
        // seen.
        QmlWindow w("import Zolvani\nMainScreenNew { checkForUpdateOnStart: false }", QSize(1200, 760));
        ASSERT_TRUE(w.root);
        EXPECT_EQ(coursesLabel(w), QStringLiteral("All Courses"));
        auto *state = w.root->findChild<MainShellState *>();
        EXPECT_EQ(state->navItemsList().last().toMap().value("avatarUrl").toString(), user.profile);
        EXPECT_EQ(state->navItemsList().last().toMap().value("userName").toString(), QStringLiteral("Asha Verma"));
        EXPECT_TRUE(findItems(one(w, "sidebarEntry6"), QStringLiteral("sidebarNameLine")).value(0)->isVisible());
    }
    // The stored ownership flag read when the shell starts.
    SharedPreferenceManager().setBool(QStringLiteral("hasPurchasedCourse"), true);
    {
        // A second shell is needed, as the first was built before the flag was stored.
        QmlWindow w("import Zolvani\nMainScreenNew { checkForUpdateOnStart: false }", QSize(1200, 760));
        ASSERT_TRUE(w.root);
        EXPECT_EQ(coursesLabel(w), QStringLiteral("My Courses"));
        QQuickItem *entry = one(w, "sidebarEntry2");
        ASSERT_TRUE(entry);
        // The sidebar has to show what the state holds: the label is checked in the entry itself
        // too, not only in the list.
        EXPECT_EQ(entry->property("item").toMap().value("label").toString(), QStringLiteral("My Courses"));
    }
    // Sign-out forgets the ownership for the next user.
    for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
    EXPECT_FALSE(CourseListViewModel::getInstance().hasPurchasedCourse());
}

TEST(ShellNavigation, EveryTabKeepsClearOfTheFloatingBar)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    app_entry::registerShellScreens();
    // One width on each side of the 720 limit, so the narrow layout with the floating bar and the
    // wide one with the sidebar are both covered.
    for (int width : {400, 1000}) {
        QmlWindow w("import Zolvani\nMainScreenNew { checkForUpdateOnStart: false }", QSize(width, 760));
        ASSERT_TRUE(w.root);
        auto *state = w.root->findChild<MainShellState *>();
        state->selectNav(main_shell::search);
        QCoreApplication::processEvents();
        QQuickItem *tab = one(w, "tab4");
        ASSERT_TRUE(tab);
        // In the narrow window the tab ends where the 80 px bar begins, at 680; in the wide one it
        // has the full 760.
        EXPECT_DOUBLE_EQ(tab->height(), width < 720 ? 760 - 80 : 760) << width;
        // Home was left for search, yet it must have the same height: the room for the bar does
        // not depend on which tab is current.
        EXPECT_DOUBLE_EQ(one(w, "tab0")->height(), width < 720 ? 760 - 80 : 760) << width;
    }
}

#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "screens/home_screen/in_app_popup/in_app_popup.h"
#include "support/answers_taken.h"
#include "support/coro_wait.h"

// A banner needs a state of 200 and an address for its picture. Anything else, even an answer
// without a state, gives no banner and no exception.
TEST(InAppPopupRules, BannerFromAnswer)
{
    auto answer = [](const char *text) { return QJsonDocument::fromJson(text).object(); };
    struct Case {
        const char *json;
        bool banner;
    } cases[] = {
        {R"({"state":200,"data":{"imageUrl":"https://x/b.png","title":"Sale"}})", true},
        {R"({"state":200,"data":{"imageUrl":"","title":"Sale"}})", false},
        {R"({"state":200})", false},
        {R"({"state":404,"data":{"imageUrl":"https://x/b.png"}})", false},
        {R"({"data":{"imageUrl":"https://x/b.png"}})", false},
        {"{}", false},
    };
    for (const Case &c : cases) EXPECT_EQ(in_app_popup::bannerFrom(answer(c.json)).has_value(), c.banner) << c.json;
    const auto banner = in_app_popup::bannerFrom(
        answer(R"({"state":200,"data":{"imageUrl":"https://x/b.png","pageData":[1],"openPage":"Courses"}})"));
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->pageData.isEmpty()) << "a payload that is not an object reads as empty";
    EXPECT_EQ(banner->openPage, QStringLiteral("Courses"));
    EXPECT_FALSE(banner->buttonText.has_value());
    EXPECT_EQ(in_app_popup::pageText(QStringLiteral("zvTests")), QStringLiteral("zv-tests"));
    // A page without a known text gives an empty string instead of passing its own name on.
    EXPECT_EQ(in_app_popup::pageText(QStringLiteral("nowhere")), QString());
    EXPECT_TRUE(in_app_popup::opensLink(QStringLiteral("https://example.com/x")));
    // Only https addresses count as links to open; plain http is refused.
    EXPECT_FALSE(in_app_popup::opensLink(QStringLiteral("http://example.com/x")));
}

// Runs three shells one after another against a fake service. The memory of which pages were asked
// belongs to the InAppPopup instance and not to a window, so it carries over from step to step.
TEST(InAppPopupShell, HomeBannerShownOncePerRun)
{
    using namespace nav_bars_test;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    test_env::EnvOverrides env;
    env.set("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
    Settings::reload();
    // An earlier screen may have built the client on the default host: build it anew on the fake one.
    ApiManager::resetInstance();
    app_entry::registerShellScreens();
    // An earlier shell may already have asked for home, and then the first step would send no
    // request.
    InAppPopup::instance().resetForTest();
    // The order of the steps is part of the test. The failure must leave home unasked, so that the
    // second step asks again and gets its banner; that in turn silences the third.
    struct Step {
        const char *name;
        fake_api::Reply reply;
        bool shows;
        bool askedAfter;
    } steps[] = {
        {"a failure is asked again", fake_api::Reply::status(500), false, false},
        {"a banner shows", fake_api::Reply::json(QJsonDocument::fromJson(
             R"({"state":200,"data":{"imageUrl":"https://example.invalid/b.png","title":"Diwali offer","buttonText":"See courses"}})").object()),
         true, true},
        {"the second opening asks nothing", fake_api::Reply::status(500), false, true},
    };
    for (const Step &s : steps) {
        service.clearRoutes();
        // Starts the count anew, so the requests found below belong to this step alone.
        service.clearRecords();
        service.on(QStringLiteral("GET"), QStringLiteral("/api/in-app-banner"), s.reply);
        // Read before the shell is built, since opening it may change the answer.
        const bool askedBefore = InAppPopup::instance().asked(QStringLiteral("home"));
        // Set up before the window, so that an answer arriving early is not missed.
        test_env::AnswersTaken taken;
        QmlWindow w("import Zolvani\nMainScreenNew {}", QSize(1000, 760));
        ASSERT_TRUE(w.root) << s.name;
        if (!askedBefore) {
            // Waits for the request first and then for its answer to be taken in; checking for the
            // dialog before that would pass for a banner that is merely late.
            ASSERT_TRUE(QTest::qWaitFor([&] { return bool(service.requestsTo(QStringLiteral("/api/in-app-banner")).size() == 1); }, 20000));
            ASSERT_TRUE(taken.waitFor(QStringLiteral("/api/in-app-banner"), 1)) << "the answer reaches the screen";
        }
        qml_scene::settle();
        if (s.shows) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!w.items(QStringLiteral("inAppNotificationDialog")).isEmpty()); }, 20000));
        EXPECT_EQ(!w.items(QStringLiteral("inAppNotificationDialog")).isEmpty(), s.shows) << s.name;
        if (!askedBefore) {
            const auto asked = service.requestsTo(QStringLiteral("/api/in-app-banner"));
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked.first().query.queryItemValue(QStringLiteral("page")), QStringLiteral("home"));
        } else {
            EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/in-app-banner")).isEmpty()) << s.name;
        }
        EXPECT_EQ(InAppPopup::instance().asked(QStringLiteral("home")), s.askedAfter) << s.name;
        if (s.shows) {
            EXPECT_EQ(w.items(QStringLiteral("inAppPopupTitle")).value(0)->property("text").toString(),
                      QStringLiteral("Diwali offer"));
            EXPECT_EQ(w.items(QStringLiteral("inAppPopupButton")).value(0)->property("label").toString(),
                      QStringLiteral("See courses"));
            test_grabs::save(w.window->grabWindow(), QStringLiteral("shell"), QStringLiteral("in_app_popup_home"));
            clickAt(w, centreOf(w.items(QStringLiteral("inAppPopupClose")).value(0)));
            // The closed dialog is removed by a deferred delete, which has to be carried out
            // before the lookup can come back empty.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.items(QStringLiteral("inAppNotificationDialog")).isEmpty());
        }
    }
    appRouter().resetForTest();
    ApiManager::getInstance().networkAccessManager().clearConnectionCache();
    // Reset while the fake service still exists, so that no later test gets a client tied to its
    // address.
    ApiManager::resetInstance();
    // The environment is restored before the settings are read again; the other way round they
    // would keep the fake address.
    env.restore();
    Settings::reload();
    InAppPopup::instance().resetForTest();
}

TEST(RootChain, StockControlsFollowTheTheme)
{
    using namespace nav_bars_test;
    for (bool dark : {false, true}) {
        setTheme(dark);
        // The page is nested in both wrapping layers, so its size shows that they hand their full
        // area on. The tooltip comes from the plain Basic style and sets no colours of its own.
        QmlWindow w(R"(
            import QtQuick
            import QtQuick.Controls.Basic as C
            import Zolvani
            SdkMaterialBridge {
                SystemNavBarBackdrop {
                    anchors.fill: parent
                    Item { objectName: "page"; anchors.fill: parent
                           C.ToolTip { objectName: "tip"; text: "Home"; visible: true } }
                }
            })",
                    QSize(200, 120));
        ASSERT_TRUE(w.root);
        QQuickItem *page = w.items(QStringLiteral("page")).value(0);
        ASSERT_TRUE(page) << "the content passes through both layers";
        EXPECT_EQ(page->size(), QSizeF(200, 120));
        // Searched as an object, since a popup is not part of the item tree.
        QObject *tip = page->findChild<QObject *>(QStringLiteral("tip"));
        ASSERT_TRUE(tip);
        QObject *palette = tip->property("palette").value<QObject *>();
        ASSERT_TRUE(palette);
        // The tooltip runs against the theme: light with dark text in the dark theme, dark with
        // white text in the light one.
        EXPECT_EQ(palette->property("toolTipBase").value<QColor>(), dark ? QColor("#F5F3EE") : QColor("#16140F"));
        EXPECT_EQ(palette->property("toolTipText").value<QColor>(), dark ? QColor("#1C1C1F") : QColor("#FFFFFF"));
    }
    ThemeSettings::instance().reset();
}
