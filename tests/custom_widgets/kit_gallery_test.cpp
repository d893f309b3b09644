// Renders the kit offscreen in both themes to <build>/gallery/kit-*.png for review.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace {

// Laid out for the 800 by 760 window of the Elements test: one column ends at x = 400 and the
// other runs from 410 to 790. Several values are there for the checks in that test, such as the
// 3725 seconds, the empty error text and the three chosen shortcuts, so change them together.
const char *const page = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    Column {
        x: 0; y: 0; width: 400; spacing: 10
        ZvAppHeader { width: 400; title: "Mock tests"; subtitle: "SSC CGL · 120 tests"
            actions: [ ZvIconButton { glyph: "filter_list"; label: "Filters"; activeCount: 2 }, ZvPlusButton { label: "Add" } ] }
        Column { x: 12; width: 376; spacing: 10
            Row { spacing: 8
                ZvPrimaryButton { width: 120; label: "Start test"; glyph: "play_arrow" }
                ZvPrimaryButton { width: 120; label: "Saving"; loading: true }
                ZvPrimaryButton { width: 120; label: "Buy now"; brand: true; compact: true } }
            Row { spacing: 8
                ZvPrimaryButton { width: 120; label: "Delete"; danger: true; brand: true }
                ZvSoftButton { width: 120; label: "Later" }
                ZvOutlinedButton { width: 120; label: "A very long label that is cut" } }
            Row { spacing: 8
                ZvOutlinedPill { label: "Share"; glyph: "share"; iconColor: "#2E6BCB" }
                ZvHeaderPill { label: "Rank 12" }
                ZvHeaderPill { label: "Rank 12"; compact: true }
                ZvLiveBadge { text: "LIVE"; fontSize: 12 }
                ZvLiveDot { }
                ZvTimerPill { seconds: 3725 } }
            ZvSectionHeader { width: 376; title: "Continue learning"; actionLabel: "See all" }
            ZvListCard { width: 376
                ZvListRow { glyph: "description"; iconTint: "#2E6BCB"; title: "Previous year papers"; subtitle: "42 papers" }
                ZvListRow { glyph: "quiz"; iconTint: "#C2552A"; title: "Daily quiz"; subtitle: "10 questions"; isLast: true } }
            Row { spacing: 8
                ZvTile { width: 184; glyph: "bookmark"; iconColor: "#7A3FD8"; title: "Saved questions"; subtitle: "18 saved" }
                ZvTile { width: 184; glyph: "history"; iconColor: "#1B8680"; title: "Attempts"; subtitle: "7 this week" } }
            Row { spacing: 6
                ZvTag { label: "New"; accent: "#1E9E5A" }
                ZvTag { label: "Hindi"; accent: "#5B21B6"; icon: "translate" }
                ZvTag { label: "Custom"; hasBackground: true; background: "#FFD400"; hasForeground: true; foreground: "#16140F" }
                ZvChoiceChip { label: "All"; selected: true; count: 12 }
                ZvChoiceChip { label: "Free"; count: 0 } }
            Row { spacing: 8
                ZvDropdown { value: "English"; items: ["English", "Hindi"] }
                ZvAvatar { name: "Asha Kumari"; size: 40 }
                ZvAvatar { name: "rahul"; seed: 3; size: 40 }
                ZvMainCategoryMark { size: 40; category: ({id: "x", name: "State PSC", image: ""}) }
                ZvMainCategoryMark { size: 40; category: ({id: "ssc-exams", name: "SSC", image: ""}) }
                ZvMainCategoryMark { size: 40; category: ({id: "x", name: "Banking", image: ""}) } }
            ZvShimmer { width: 376; height: 18; radius: 6 }
        }
    }
    Column {
        x: 410; y: 10; width: 380; spacing: 10
        ZvQuickTiles { width: 380
            ZvQuickTile { icon: "quiz"; title: "Mock tests"; subtitle: "120 tests"; badge: "Free" }
            ZvQuickTile { icon: "menu_book"; title: "Notes"; subtitle: "PDFs" }
            ZvQuickTile { icon: "bolt"; title: "Daily quiz"; subtitle: "10 Qs" } }
        ZvPersonalizeToggle { width: 380; open: true }
        ZvShortcutPickerPanel { width: 380; options: ["mock", "pyq", "quiz", "notes"]; selected: ["mock", "pyq", "quiz"]; showLimitHint: true
            optionBuilder: function(k) { return {label: k.toUpperCase(), icon: "star", color: "#2E6BCB"} } }
        ZvFieldLabel { text: "State" }
        ZvSelectField { width: 380; label: "State"; value: "Uttar Pradesh" }
        ZvSheetActionRow { width: 380; emoji: "📚"; title: "Study plan"; subtitle: "Make a plan for the week" }
        Column { width: 380
            ZvSheetOption { glyph: "share"; label: "Share"; isFirst: true }
            ZvSheetOption { glyph: "delete"; label: "Delete"; destructive: true } }
        ZvLoadError { width: 380; height: 110; error: "" }
    }
}
)";

// confirm() and picker() are called by name from the Sheets test and take no arguments, so
// renaming one means changing the list there. The picker gets 14 entries, "State 0" to "State 13",
// with "State 5" as the current value.
const char *const sheetPage = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    Text { x: 16; y: 16; text: "Page under the sheet"; color: AppColors.textPrimary; font.pixelSize: 18 }
    function confirm() { ZvSheets.confirm(root, "Delete this download?", "The video will be removed from this device.", "Delete", "Keep", {destructive: true}, null) }
    function picker() {
        const items = []
        for (let i = 0; i < 14; ++i) items.push("State " + i)
        ZvSheets.showPicker(root, function(i) { return i }, items, "State 5", "Choose your state", {subtitle: "Used for state exams"}, null)
    }
}
)";


// Handles pending events first, so that changes still in the queue reach the scene, then waits for
// two frames before taking the picture. A grab taken straight after loading or after opening a
// sheet could miss them.
QImage settle(QmlWindow &w)
{
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    test_env::awaitFrames(2);
    return w.window->grabWindow();
}

// The bool parameter is the theme, true for dark. SetUp and TearDown both reset the settings and
// the router, which outlive a single test, so neither the theme nor the stilled motion carries
// over to the next one.
class KitGallery : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        AppFonts::load();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        // Comes after the reset, which could otherwise undo it. The shimmer and live dot checks in
        // the Elements test rely on this setting as well.
        ThemeSettings::instance().setReduceMotion(true); // still frames
        ThemeSettings::instance().setThemeMode(dark() ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
    }
    void TearDown() override { ThemeSettings::instance().reset(); appRouter().resetForTest(); }
    bool dark() const { return GetParam(); }
    // Ends the file names, so that the light and the dark run of a test do not write to the same
    // picture.
    QString suffix() const { return dark() ? QStringLiteral("-dark") : QStringLiteral("-light"); }
};

} // namespace

TEST_P(KitGallery, Elements)
{
    QmlWindow w(page, QSize(800, 760));
    // A fatal check, because the lines below read from the scene and have nothing to work on if it
    // did not load.
    ASSERT_TRUE(w.root);
    const QImage shot = settle(w);
    ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), "kit-elements" + suffix()));
    // The point lies to the right of the inset content, which ends at 12 + 376 = 388, and to the
    // left of the second column at 410, so it shows the bare page colour. New content that reaches
    // this spot would break the check.
    EXPECT_EQ(QColor(shot.pixel(399, 750)).rgb(), dark() ? QColor("#1C1C1F").rgb() : QColor("#FFFFFF").rgb());
    // The icon button's badge shows, the empty-text error gives the generic message.
    EXPECT_TRUE(w.items("zvIconButtonBadge").value(0)->isVisible());
    EXPECT_EQ(w.items("zvLoadErrorMessage").value(0)->property("text").toString(), "Something went wrong try again later");
    // The page passes just "See all"; the header adds the arrow itself.
    EXPECT_EQ(w.items("zvSectionActionText").value(0)->property("text").toString(), "See all \u203A");
    // Three shortcuts are chosen out of four options, so the second number is the limit and not
    // the number of options.
    EXPECT_EQ(w.items("zvShortcutCounter").value(0)->property("text").toString(), "3/3");
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, with minutes and seconds
    // padded to two digits.
    EXPECT_EQ(w.items("zvTimerText").value(0)->property("text").toString(), "1:02:05");
    // Reduce-motion: the shimmer shows no band, the live dot is still and opaque.
    EXPECT_FALSE(w.items("zvShimmerBox").value(0)->property("band").toBool());
    EXPECT_DOUBLE_EQ(w.items("zvLiveBadgeDot").value(0)->opacity(), 1.0);
}

TEST_P(KitGallery, Sheets)
{
    // Sheets span the window at every width; the wide shot shows the rows keep their insets.
    for (const int width : {420, 1100}) {
        for (const char *which : {"confirm", "picker"}) {
            // A new window for each case, so a sheet opened in one case is not still there in the
            // next. Two widths and two sheets make four pictures for each theme.
            QmlWindow w(sheetPage, QSize(width, 760));
            ASSERT_TRUE(w.root);
            // Runs the QML function of that name on the root item. The sheet it opens is looked
            // for further down, so a call that opened nothing fails the test there.
            QMetaObject::invokeMethod(w.root, which);
            const QImage shot = settle(w);
            // For example kit-sheet-picker-1100, followed by the theme.
            const QString name = QStringLiteral("kit-sheet-%1-%2").arg(QLatin1String(which)).arg(width);
            ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), name + suffix()));
            EXPECT_FALSE(w.items("zvSheetFrame").isEmpty());
        }
    }
}

// The last argument names the two runs, as in Themes/KitGallery.Sheets/Dark. GoogleTest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Themes, KitGallery, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });
