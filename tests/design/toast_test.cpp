/*
 * Drives the process-wide toast controller and checks which toasts it holds and how the overlay
 * draws them, moving a manual clock instead of waiting. Toasts enter mostly through the Utils and
 * MyWidget helpers, are kept as entries, and leave when they expire, are closed or are replaced.
 * They are accepted only while a host is attached: the fixture attaches a plain QObject, and the
 * overlay tests rely on the ToastOverlay in their window. The controller outlives every test but
 * the clock doesn't, so the clock has to be taken out before it is destroyed.
 */
#include "network/failures.h"
#include "qml_support.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "utils/utils.h"
#include "utils/widgets/my_widget.h"

#include <gtest/gtest.h>

namespace {

using Kind = ToastController::Kind;

// A host the controller can show toasts in, and a manual clock.
class Toasts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entries left by an earlier test go first, before this test's clock and host come in.
        c.reset();
        c.setClock(&clock);
        c.attachHost(&host);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the controller is rid of both
        // addresses while they are still valid.
        c.detachHost(&host);
        c.setClock(nullptr);
    }
    QStringList messages() const
    {
        QStringList list;
        for (const auto &e : c.entries()) list << e.message;
        return list;
    }
    ToastController &c = ToastController::instance();
    ManualClock clock;
    QObject host;
    // Having no window to leave, it counts as a screen that is still open.
    QObject screen; // a mounted screen (not an item)
};

} // namespace

TEST_F(Toasts, SnackBarReplacesAndLastsTwoSeconds)
{
    // Blank text is returned unchanged like any other, so the return value doesn't tell whether a
    // toast was shown.
    EXPECT_EQ(Utils::showToast("   "), "   ");
    EXPECT_TRUE(c.entries().isEmpty());

    EXPECT_EQ(Utils::showToast("Saved"), "Saved");
    Utils::showToast("Copied");
    ASSERT_EQ(c.entries().size(), 1);
    EXPECT_EQ(c.entries()[0].message, "Copied");
    // One millisecond short of the limit; the next step reaches exactly 2000 ms and must remove
    // the entry.
    clock.advance(1999);
    EXPECT_EQ(c.entries().size(), 1);
    clock.advance(1);
    EXPECT_TRUE(c.entries().isEmpty());
}

TEST_F(Toasts, NothingWithoutAHost)
{
    // TearDown detaches the same host again, so detaching one that is no longer attached has to be
    // harmless.
    c.detachHost(&host);
    Utils::showToast("Saved");
    MyWidget::showInfoSnackBar(&screen, "Info");
    EXPECT_TRUE(c.entries().isEmpty());
}

TEST_F(Toasts, CardsStackAndEachClosesAfterThreeSeconds)
{
    // On the manual clock "one" appears at 0 and is due at 3000, while "two" and "three" appear at
    // 1000 and are due at 4000. Each card counts from its own start.
    MyWidget::showInfoSnackBar(&screen, "one");
    clock.advance(1000);
    MyWidget::showSuccessSnackBar(&screen, "two");
    MyWidget::showWarningSnackBar(&screen, "three");
    EXPECT_EQ(messages(), (QStringList{"one", "two", "three"}));
    // Now at 3000, where only the first card is due.
    clock.advance(2000);
    EXPECT_EQ(messages(), (QStringList{"two", "three"}));

    // Entries are in order of appearance, so index 1 is "three". Closing goes by id because
    // positions shift as other cards leave.
    c.close(c.entries()[1].id); // a tap closes only that one
    EXPECT_EQ(messages(), (QStringList{"two"}));
    clock.advance(1000);
    EXPECT_TRUE(c.entries().isEmpty());
    // Neither the expired cards nor the one closed by hand may leave a timer on the clock.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(Toasts, KindsHaveTheirAccentAndIcon)
{
    const struct {
        Kind kind;
        // Written as alpha, red, green, blue to match rgba(), so the comparison covers the opacity
        // too.
        quint32 accent;
        const char *icon;
    } table[] = {{Kind::Info, 0xFF4E5CB9, "info"},
                 {Kind::Error, 0xFFE43837, "error"},
                 {Kind::Success, 0xFF2F9449, "check_circle"},
                 {Kind::Warning, 0xFFFC9F00, "warning"}};
    for (const auto &row : table) {
        EXPECT_EQ(ToastController::styleOf(row.kind).accent.rgba(), row.accent);
        EXPECT_EQ(ToastController::styleOf(row.kind).icon, row.icon);
    }
}

TEST_F(Toasts, HandleErrorsShowsTextsAndHidesTheRest)
{
    // An empty `shown` means that no toast may appear. Only the text of a TextFailure reaches the
    // user as it is; a general error and an API status are replaced by a fixed sentence, while an
    // empty text and a request cancelled because its page was left stay silent.
    const struct {
        std::exception_ptr error;
        std::optional<QString> shown;
    } cases[] = {
        {std::make_exception_ptr(TextFailure("Invalid OTP")), QString("Invalid OTP")},
        {std::make_exception_ptr(TextFailure("")), std::nullopt},
        {std::make_exception_ptr(std::runtime_error("boom")), QString("Something went wrong")},
        {std::make_exception_ptr(ApiStatusException(500, "Server error")), QString("Something went wrong")},
        {std::make_exception_ptr(TransportError(TransportErrorKind::cancel, "cancelled",
                                                PageLeftCancellation{"CourseScreen"})),
         std::nullopt},
    };
    for (const auto &row : cases) {
        // Clears the entries so that the size counts this row only. The host stays attached, or
        // later rows could show nothing.
        c.reset();
        Utils::handleErrors(row.error, &screen);
        if (row.shown) {
            ASSERT_EQ(c.entries().size(), 1);
            EXPECT_EQ(c.entries()[0].kind, Kind::Error);
            EXPECT_EQ(c.entries()[0].message, *row.shown);
        } else {
            EXPECT_TRUE(c.entries().isEmpty());
        }
    }
}

TEST_F(Toasts, NothingOnceTheScreenIsClosed)
{
    QmlWindow w("import QtQuick\nItem { Item { objectName: \"screen\" } }");
    auto *item = w.find<QQuickItem>("screen");
    Utils::handleErrors(std::make_exception_ptr(TextFailure("shown")), item);
    EXPECT_EQ(c.entries().size(), 1);

    // This takes the item out of the window's item tree without destroying it, so the pointer
    // remains valid for the calls below.
    item->setParentItem(nullptr); // the screen left the window
    c.reset();
    Utils::handleErrors(std::make_exception_ptr(TextFailure("hidden")), item);
    MyWidget::showErrorSnackBar(item, "hidden");
    // A null screen is treated like a closed one.
    Utils::handleErrors(std::make_exception_ptr(TextFailure("hidden")), nullptr);
    EXPECT_TRUE(c.entries().isEmpty());
}

TEST(ToastOverlay, RendersTheControllersToastsAndCloseOnTap)
{
    ToastController &c = ToastController::instance();
    c.reset();
    ManualClock clock;
    c.setClock(&clock);
    {
        // The window has a block of its own so that the overlay is destroyed, and with it the host
        // detached, while the clock is still in place.
        QmlWindow w("import QtQuick\nimport Zolvani\nItem { ToastOverlay {} }");
        ASSERT_TRUE(c.hasHost());
        MyWidget::showErrorSnackBar(w.root, "Could not save");
        Utils::showToast("Saved");
        // The overlay's items are looked up only after the event loop has had a turn to bring them
        // up to date with the entries.
        QCoreApplication::processEvents();
        const QList<QQuickItem *> cards = w.items("toastCard");
        const QList<QQuickItem *> snacks = w.items("snackBar");
        // A card and a snack bar can be on screen together: a snack bar replaces a snack bar, not
        // a card.
        ASSERT_EQ(cards.size(), 1);
        ASSERT_EQ(snacks.size(), 1);
        EXPECT_EQ(findItems(cards[0], "toastMessage").value(0)->property("text").toString(), "Could not save");
        // The card was shown first, so it is entry 0.
        c.close(c.entries()[0].id);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.items("toastCard").isEmpty());
    }
    EXPECT_FALSE(c.hasHost());
    c.setClock(nullptr);
}

// A server message that looks like markup is shown as written: no picture
// is fetched and no tag is interpreted.
TEST(ToastOverlay, ToastAndDialogTextsArePlainText)
{
    ToastController &c = ToastController::instance();
    c.reset();
    ManualClock clock;
    c.setClock(&clock);
    const QString markup = QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\"><b>Saved</b>");
    {
        QmlWindow w("import QtQuick\nimport Zolvani\nItem { width: 400; height: 600\n"
                    "  ToastOverlay {}\n"
                    "  CustomAlertDialog { objectName: \"confirm\"; visible: true; title: \"<i>Pause</i>\"; message: \"<img src='http://127.0.0.1:9/y.png'>Later\" }\n"
                    "}");
        MyWidget::showErrorSnackBar(w.root, markup);
        Utils::showToast(markup);
        QCoreApplication::processEvents();
        QList<QQuickItem *> texts = w.items("toastMessage");
        texts << w.items("dialogTitle") << w.items("dialogMessage");
        // Two toast messages, one dialog title and one dialog message. Without the count, an
        // element that wasn't found would simply go unchecked.
        ASSERT_EQ(texts.size(), 4);
        for (QQuickItem *text : texts) {
            // Text left at its default format detects markup by itself and would render these
            // strings as rich text, so each element has to set the format.
            EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */)
                << text->objectName().toStdString();
        }
        // The characters must arrive untouched, neither stripped nor escaped.
        EXPECT_EQ(w.items("toastMessage").value(0)->property("text").toString(), markup);
    }
    c.setClock(nullptr);
}

// The plain snack bar stays as long as asked, replaces the short one, and is
// black on white, or white on black in the dark theme.
TEST(ToastOverlay, PlainSnackBarLastsAsAskedInPlainContrast)
{
    ToastController &c = ToastController::instance();
    c.reset();
    ManualClock clock;
    c.setClock(&clock);
    {
        QmlWindow w("import QtQuick\nimport Zolvani\nItem { width: 400; height: 600\n  ToastOverlay {}\n}");
        Utils::showToast("Saved");
        // Takes the place of "Saved" and brings its own duration, so the two seconds of the
        // replaced toast must not end this one.
        c.showPlainSnackBar(QStringLiteral("User has been reported!"), 4000);
        ASSERT_EQ(c.entries().size(), 1);
        EXPECT_TRUE(c.entries()[0].plain);
        for (const bool dark : {false, true}) {
            // The theme changes while the snack bar is showing, so its colour has to follow live
            // and not be fixed at creation.
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            QCoreApplication::processEvents();
            QQuickItem *text = w.items("toastMessage").value(0);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->property("text").toString(), "User has been reported!");
            EXPECT_EQ(text->property("color").value<QColor>(), dark ? QColor(Qt::white) : QColor(Qt::black));
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        // The clock hasn't moved since the toast appeared, so 3999 and then 1 add up to exactly
        // the 4000 ms asked for.
        clock.advance(3999);
        EXPECT_EQ(c.entries().size(), 1);
        clock.advance(1);
        EXPECT_TRUE(c.entries().isEmpty());
    }
    c.setClock(nullptr);
}

// A toast floats over the page but never takes what the student meant for the
// page: a tap where a card shows reaches the control beneath (and still lets
// the card go), and keys stay with the page's focused item.
TEST(ToastOverlay, TapsAndKeysPassThroughToThePage)
{
    ToastController &c = ToastController::instance();
    c.reset();
    ManualClock clock;
    c.setClock(&clock);
    // The page's tile as lists build them: a button, or an item with a tap handler.
    const QByteArray tiles[] = {
        "T.AbstractButton { objectName: \"pageTile\"; y: 560; width: 400; height: 140; focusPolicy: Qt.TabFocus\n"
        "  Keys.onReturnPressed: enters++; onClicked: taps++ }\n",
        "Item { objectName: \"pageTile\"; y: 560; width: 400; height: 140\n"
        "  Keys.onReturnPressed: enters++\n  TapHandler { onTapped: taps++ } }\n",
    };
    for (const QByteArray &tileQml : tiles) {
        // The tile covers the bottom of the window, from 560 to 560 + 140 = 700, where the toast
        // lies over it. The content is twice the window's height, so the Flickable can really
        // scroll and the tap has to get through it as well.
        QmlWindow w("import QtQuick\nimport QtQuick.Templates as T\nimport Zolvani\nItem { width: 400; height: 700\n"
                    "  property int taps: 0\n  property int enters: 0\n"
                    "  Flickable { anchors.fill: parent; contentHeight: 1400\n" + tileQml + "  }\n"
                    "  ToastOverlay {}\n"
                    "}");
        QQuickItem *tile = w.find<QQuickItem>("pageTile");
        ASSERT_TRUE(tile);
        for (const bool snack : {false, true}) {
            // The first 16 characters of the markup tell the tiles apart in failure messages; for
            // the first one they are "T.AbstractButton".
            const std::string name = tileQml.left(16).toStdString() + (snack ? " under a snack bar" : " under a card");
            tile->forceActiveFocus();
            if (snack) Utils::showToast("Saved");
            else MyWidget::showErrorSnackBar(w.root, "Topics are resting");
            // The click below is aimed at the shown item, so the layout has to be at rest first.
            qml_scene::settle();
            const QList<QQuickItem *> shown = w.items(snack ? "snackBar" : "toastCard");
            ASSERT_EQ(shown.size(), 1) << name;
            // The counters run on through both rounds in this window, so the checks compare with
            // the values read here. Exactly one more is expected, so a tap delivered twice would
            // fail too.
            const int taps = w.root->property("taps").toInt();
            const int enters = w.root->property("enters").toInt();
            test_env::clickSettled(w.window.get(), shown[0]);
            qml_scene::settle();
            EXPECT_EQ(w.root->property("taps").toInt(), taps + 1) << name << ": the tap reached the page";
            // Checked for cards only; nothing is said here about a snack bar closing on a tap.
            if (!snack) EXPECT_TRUE(c.entries().isEmpty()) << name << ": the tapped card still closes";
            // The click may have moved the focus. Giving it back leaves one question for the key
            // press: whether the toast takes it from the focused item.
            tile->forceActiveFocus();
            QTest::keyClick(w.window.get(), Qt::Key_Return);
            qml_scene::settle();
            EXPECT_EQ(w.root->property("enters").toInt(), enters + 1) << name << ": Enter went to the page";
            // Removes a snack bar that may still be showing, so the next round starts without
            // toasts.
            c.reset();
            qml_scene::settle();
        }
    }
    c.setClock(nullptr);
}
