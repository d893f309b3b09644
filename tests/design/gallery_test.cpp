// Renders the design foundation's visual pieces offscreen in both themes and
// saves them under <build>/gallery for review.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "qml_support.h"
#include "utils/effects/confetti.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "utils/utils.h"
#include "utils/widgets/my_widget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>

namespace {

// The column ends at x = 384 and the sheet starts at x = 400. The strip between them shows the
// bare page, and the colour check samples it at x = 390, so keep it free. The toast overlay comes
// last so that it is drawn over the rest. A closing parenthesis directly followed by a double
// quote would end this raw string early.
const char *const componentsPage = R"(
import QtQuick
import Zolvani

Rectangle {
    color: AppColors.backgroundColor
    Column {
        x: 16; y: 16; width: 368; spacing: 14
        Text { text: "Pill toggles"; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold }
        PillToggle { width: 368; selected: "my"; labelSize: 13
            items: [{value: "my", label: "My courses"}, {value: "free", label: "Free courses"}] }
        Rectangle { width: 368; height: 56; radius: 14; color: AppColors.accentBlue
            PillToggle { anchors.centerIn: parent; width: 340; bright: true; selected: "free"; labelSize: 12.5
                items: [{value: "my", label: "Enrolled"}, {value: "free", label: "Free"}] } }
        PillToggle { width: 368; selected: "courses"; labelSize: 12.5
            items: [{value: "overview", label: "Overview", icon: "dashboard"}, {value: "analytics", label: "Analytics", icon: "insights"}, {value: "courses", label: "Courses", icon: "school"}] }
        Row { spacing: 16
            AppLogoEmblem { side: 56 }
            AppLogoEmblem { side: 48; logo: "qrc:/missing.png" }
            SmallLoader { width: 48; height: 48 }
            Rectangle { width: 120; height: 48; radius: 12; color: AppColors.accentTint(AppColors.accentViolet)
                Text { anchors.centerIn: parent; text: "Tag ₹499"; color: AppColors.accentText(AppColors.accentViolet); font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold } } }
        Text { width: 368; wrapMode: Text.Wrap; text: "Poppins: ₹1,23,456 · हिन्दी प्रश्न"; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 15 }
        Text { width: 368; wrapMode: Text.Wrap; text: "Mukta: प्रश्न 1. निम्नलिखित में से कौन सा सही है?"; color: AppColors.textPrimary; font.family: "Mukta"; font.pixelSize: 16 }
    }

    HeaderDragSheet {
        objectName: "sheet"
        x: 400; width: 380; height: parent.height
        initialExtent: 0.55
        Column {
            width: parent.width
            SheetDragHeader {
                width: parent.width; height: 56
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 8; width: 40; height: 4; radius: 2; color: AppColors.divider }
                Text { x: 16; y: 22; text: "Recent classes"; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold }
            }
            Repeater { model: 6
                Rectangle { width: parent.width; height: 52; color: "transparent"
                    Rectangle { x: 16; width: parent.width - 32; height: 1; color: AppColors.divider }
                    Text { x: 16; y: 16; text: "Class " + (index + 1) + " · Percentages"; color: AppColors.textSecondaryStrong; font.family: "Poppins"; font.pixelSize: 14 } } }
        }
    }

    ToastOverlay { }
}
)";

// A test picks one of the three dialogs by its object name and calls open on it. The text in the
// middle shows how the page looks behind an open dialog.
const char *const dialogPage = R"(
import QtQuick
import Zolvani

Rectangle {
    color: AppTheme.data.scaffoldBackground
    CustomAlertDialog { objectName: "confirm"; title: "Pause test?"; message: "You can resume this test later from where you left it." }
    CustomAlertDialogWIthOne { objectName: "notice"; title: "Solutions not out yet"; message: "Solutions will be available after the live test ends." }
    UpdateAlertDialog { objectName: "update"; title: "New version available"; description: "<p>Faster tests, <b>offline PDFs</b> and bug fixes.</p><ul><li>Dark theme</li><li>Smoother player</li></ul>" }
    Text { anchors.centerIn: parent; text: "Page below the dialog"; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 20 }
}
)";


// Lets the scene catch up and returns a picture of the window.
QImage settle(QmlWindow &w)
{
    // Handling one event can post others, such as layout or binding work, so several passes are
    // made before the grab.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return w.window->grabWindow();
}

// Runs each case once per theme; the parameter is true for dark. Theme and toast state live in
// process-wide singletons, so it is put back on both sides of a case.
class Gallery : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ThemeSettings::instance().reset();
        // Set after the reset, which would otherwise undo the choice.
        ThemeSettings::instance().setThemeMode(dark() ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        ToastController::instance().reset();
        // Toasts are timed by the fixture's own clock, which the cases here leave alone, so slow
        // rendering does not age them.
        ToastController::instance().setClock(&clock);
    }
    void TearDown() override
    {
        ToastController::instance().reset();
        // The controller was given a pointer to a member of this fixture, so it has to let go
        // before the fixture is destroyed.
        ToastController::instance().setClock(nullptr);
        ThemeSettings::instance().reset();
    }
    bool dark() const { return GetParam(); }
    // Goes into the file name, so the dark picture does not overwrite the light one.
    QString suffix() const { return dark() ? QStringLiteral("-dark") : QStringLiteral("-light"); }
    ManualClock clock;
};

} // namespace

TEST_P(Gallery, ComponentsToastsSheetAndConfetti)
{
    QmlWindow w(componentsPage, QSize(800, 760));
    // The root is null when the QML could not be loaded, and the calls below need it.
    ASSERT_TRUE(w.root);
    MyWidget::showInfoSnackBar(w.root, "Your download has started");
    MyWidget::showSuccessSnackBar(w.root, "Study plan saved");
    MyWidget::showWarningSnackBar(w.root, "Only 2 attempts left for this test, use them wisely");
    MyWidget::showErrorSnackBar(w.root, "Something went wrong");
    Utils::showToast("Copied to clipboard");

    ConfettiLayer *confetti = ConfettiOverlay::celebrate(qobject_cast<QQuickItem *>(w.root));
    ASSERT_TRUE(confetti);
    // Paused and then set to 520 ms, so the confetti looks the same however long the event passes
    // in settle take.
    confetti->animation()->pause();
    confetti->animation()->setCurrentTime(520);

    const QImage shot = settle(w);
    // Reading a pixel from a null image would give no useful colour, so the case stops here.
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), "components" + suffix()));
    // The page takes the theme's page background.
    EXPECT_EQ(QColor(shot.pixel(390, 5)).rgb(), dark() ? QColor(0x1C, 0x1C, 0x1F).rgb() : QColor(0xEE, 0xF1, 0xF7).rgb());
    // The four MyWidget calls match the four cards, and the one Utils::showToast call matches the
    // single snackBar item.
    EXPECT_EQ(w.items("toastCard").size(), 4);
    EXPECT_EQ(w.items("snackBar").size(), 1);
}

TEST_P(Gallery, Dialogs)
{
    for (const char *name : {"confirm", "notice", "update"}) {
        // A new window for each name, so a dialog opened in one round cannot show up in the next
        // picture.
        QmlWindow w(dialogPage, QSize(420, 760));
        ASSERT_TRUE(w.root);
        QObject *dialog = w.root->findChild<QObject *>(name);
        ASSERT_TRUE(dialog) << name;
        // open belongs to a type known here only as a QObject, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "open");
        const QImage shot = settle(w);
        // Gives names such as dialog-confirm-dark.
        ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("dialog-") + name + suffix()));
        EXPECT_TRUE(dialog->property("visible").toBool());
    }
}

TEST(GalleryDialogs, ConfirmationListsNoBeforeYes)
{
    // Uses no theme fixture, since just the order of the buttons and the signal matter.
    QmlWindow w(dialogPage, QSize(420, 760));
    QObject *dialog = w.root->findChild<QObject *>("confirm");
    QMetaObject::invokeMethod(dialog, "open");
    // The picture is dropped; the call is there so that the buttons exist and have their places
    // before they are measured.
    settle(w);
    // The search starts at the window's content item because popups hang below the overlay, not
    // below the page. value(0) gives null for an empty list, which the assertion catches.
    QQuickItem *no = findItems(w.window->contentItem(), "noButton").value(0);
    QQuickItem *yes = findItems(w.window->contentItem(), "yesButton").value(0);
    ASSERT_TRUE(no && yes);
    // Scene coordinates make the two comparable even if their parents differ.
    EXPECT_LT(no->mapToScene({0, 0}).x(), yes->mapToScene({0, 0}).x());
    // Connected before the click, or the signal would be missed. The string form is needed because
    // the dialog is held as a plain QObject.
    QSignalSpy yesSpy(dialog, SIGNAL(yes()));
    const QPointF centre = yes->mapToScene(QPointF(yes->width() / 2, yes->height() / 2));
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(yesSpy.count(), 1);
    EXPECT_TRUE(dialog->property("visible").toBool()); // the dialog does not close itself
}

// Names the runs Light and Dark, in the order of the two values.
INSTANTIATE_TEST_SUITE_P(Themes, Gallery, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });
