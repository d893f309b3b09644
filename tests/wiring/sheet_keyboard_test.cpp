// A keyboard student through the sheets of real screens: the keyboard lands
// on the sheet's first row, Escape closes it, and the keyboard is back on
// the item that opened it, so Enter opens it again at once.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"

#include <QPointer>
#include <functional>

namespace sheet_keyboard_test {

// Real key events go to the program's window, and the tests then read which item has the active
// focus. The helpers look at the live program: one finds the state object behind the current page,
// the other tells whether a sheet is up. Since sheets and focus change over several turns of the
// event loop, the tests poll with waitUntil instead of checking once after a key.
class SheetKeyboard : public program_fixture::ProgramTest {
protected:
    // Searches all descendants of the current page and gives the first whose class name matches
    // exactly; an object of a derived class does not match. The result is null when there is none,
    // and it belongs to the page, so it should not be kept across a change of route.
    QObject *holderOf(const char *className) const
    {
        for (QObject *child : currentPage()->findChildren<QObject *>())
            if (QLatin1String(child->metaObject()->className()) == QLatin1String(className)) return child;
        return nullptr;
    }
    // The search starts at the window's content item, not at the page, so a sheet is found
    // wherever in the window it is parented.
    bool sheetShown() const { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame")); }
};

// One program runs through all the cases of a table. In each case the sheet is opened twice from
// the same opener: first closed by Escape, then used by Enter. The opener is focused by hand only
// once, so the second opening works only if closing the sheet gave the keyboard back.
TEST_F(SheetKeyboard, TheFirstRowTakesTheKeyboardAndTheOpenerHasItBack)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    auto returnKey = [&] { QTest::keyClick(view.get(), Qt::Key_Return); };
    auto layoutChoice = [&] { startTestOfBothLayouts(QStringLiteral("t-9")); };
    // Shared by two steps of the layout case: reach stores the route shown before the sheet, and
    // chosen compares against it. It is captured by reference and so has to outlive the table.
    QString route;
    // The steps run in the order reach, open, chosen. The opener and firstRow are object names,
    // and chosen is polled after Enter until it holds.
    struct Case {
        const char *name;
        std::function<void()> reach;
        const char *opener;
        // Opened by Enter on the opener unless the sheet comes from elsewhere.
        std::function<void()> open;
        // None: the content's primary action answers Enter.
        const char *firstRow;
        std::function<bool()> chosen;
    };
    // The order matters, as each case starts where the one before ended. The layout case pushes no
    // page and finds its opener on the page the workout case opened; the sign-out case ends the
    // session and so has to come last.
    const Case cases[] = {
        {"workout picker",
         [&] {
             appRouter().push(CustomizableRoute());
             ASSERT_TRUE(arrive(QStringLiteral("CustomizableRoute")));
             QObject *holder = holderOf("CustomizableState");
             ASSERT_NE(holder, nullptr);
             const QStringList levels = holder->property("difficultyOptions").toStringList();
             // With a single level, first and last would be the same, and the check for the first
             // row's choice would hold before anything was chosen.
             ASSERT_GT(levels.size(), 1);
             // Starts from the last level so that Enter on row 0 has to change the value to the
             // first one. With levels A, B, C the difficulty goes from C to A.
             QMetaObject::invokeMethod(holder, "setDifficulty", Q_ARG(QString, levels.last()));
             ASSERT_EQ(holder->property("difficulty").toString(), levels.last());
         },
         "customizableDifficulty", returnKey, "workoutPickerRow0",
         [&] {
             QObject *holder = holderOf("CustomizableState");
             return holder->property("difficulty") == holder->property("difficultyOptions").toStringList().first();
         }},
        // Asked for by the test launcher over whichever page is up; its close
        // button comes first in the sheet and is passed over.
        {"layout choice", [&] { route = appRouter().currentRouteName(); }, "customizableAmount", layoutChoice,
         "layoutChoice0", [&] { return appRouter().currentRouteName() != route; }},
        {"sign-out confirmation",
         [&] {
             appRouter().push(ProfileRoute());
             ASSERT_TRUE(arrive(QStringLiteral("ProfileRoute")));
         },
         "profileLogoutButton", returnKey, nullptr,
         [&] { return appRouter().currentRouteName() == QLatin1String("PhoneNumberRoute"); }},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT inside a lambda only leaves that lambda; this wrapper makes such a failure end
        // the test.
        ASSERT_NO_FATAL_FAILURE(c.reach());
        // A QPointer, because choosing a row can leave the page and destroy the opener; the
        // pointer then becomes null instead of dangling.
        QPointer<QQuickItem> opener = find(QString::fromLatin1(c.opener));
        ASSERT_NE(opener, nullptr);
        // The Tab reason counts as keyboard focus, which is what makes visualFocus true in Qt
        // Quick Controls. Focus given for another reason, such as a mouse click, would show no
        // ring.
        opener->forceActiveFocus(Qt::TabFocusReason);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "closed by Escape" : "a row chosen by Enter");
            ASSERT_TRUE(opener->hasActiveFocus());
            c.open();
            ASSERT_TRUE(waitUntil([&] { return sheetShown(); }));
            if (c.firstRow) {
                ASSERT_TRUE(waitUntil([&] {
                    QQuickItem *focused = view->activeFocusItem();
                    return focused && focused->objectName() == QLatin1String(c.firstRow);
                })) << "the keyboard is on " << qPrintable(view->activeFocusItem() ? view->activeFocusItem()->objectName() : "nothing");
                EXPECT_TRUE(view->activeFocusItem()->property("visualFocus").toBool()) << "no focus ring";
            }
            if (round == 0) {
                QTest::keyClick(view.get(), Qt::Key_Escape);
                ASSERT_TRUE(waitUntil([&] { return !sheetShown(); }));
                // A separate wait, since the sheet being out of sight does not by itself mean that
                // the focus has moved back.
                ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == opener.data(); }))
                    << "the keyboard is on "
                    << qPrintable(view->activeFocusItem() ? view->activeFocusItem()->objectName() : "nothing");
                EXPECT_TRUE(opener->property("visualFocus").toBool()) << "the opener's ring is gone";
            } else {
                returnKey();
                ASSERT_TRUE(waitUntil(c.chosen));
                // The choice has to close the sheet as well; otherwise the next case would begin
                // with this one still open.
                ASSERT_TRUE(waitUntil([&] { return !sheetShown(); }));
            }
        }
    }
}

// The opener went out of sight while the sheet was up: the page has the
// keyboard, so Escape then leaves it rather than nothing happening.
TEST_F(SheetKeyboard, WithTheOpenerGoneThePageHasTheKeyboard)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(CustomizableRoute());
    ASSERT_TRUE(arrive(QStringLiteral("CustomizableRoute")));
    QQuickItem *opener = find(QStringLiteral("customizableDifficulty"));
    ASSERT_NE(opener, nullptr);
    opener->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheetShown(); }));

    // Hidden only while the sheet is up: the opener was there to open it but cannot be seen when
    // the sheet closes.
    opener->setVisible(false);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !sheetShown(); }));
    QQuickItem *page = currentPage();
    // Climbs from the focused item through its parents, so focus on the page itself or on anything
    // inside it counts. With no focused item the loop does not run and the wait goes on.
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item == page) return true;
        return false;
    }));
    // The first Escape closed the sheet. This one has to reach the page and leave it, which shows
    // that the focus found above really receives keys.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

} // namespace sheet_keyboard_test
