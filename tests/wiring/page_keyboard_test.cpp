// The keyboard follows the page on top, whatever the page: one that comes in
// takes it, so Escape and Tab work at once, and the page below gets it back
// on the control that had it when the page above was opened.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"

#include <QQuickItem>

namespace page_keyboard_test {

bool within(const QQuickItem *item, const QQuickItem *page)
{
    for (; item; item = item->parentItem())
        if (item == page) return true;
    return false;
}

QQuickItem *firstTabStop(QQuickItem *root)
{
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible() || !child->isEnabled()) continue;
        if (child->activeFocusOnTab() && child->width() > 0 && child->height() > 0) return child;
        if (QQuickItem *inner = firstTabStop(child)) return inner;
    }
    return nullptr;
}

class PageKeyboard : public program_fixture::ProgramTest {};

TEST_F(PageKeyboard, APageThatComesInTakesTheKeysAndTheOneBelowGetsThemBackWhereTheyWere)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    QQuickItem *shell = currentPage();
    QQuickItem *stop = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (stop = firstTabStop(shell)); }));
    stop->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(view->activeFocusItem(), stop);

    for (int round = 0; round < 2; ++round) {
        appRouter().push(HelpRoute());
        ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
        QQuickItem *help = currentPage();
        EXPECT_TRUE(within(view->activeFocusItem(), help)) << "round " << round;

        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
        EXPECT_EQ(view->activeFocusItem(), stop) << "round " << round;
    }
}

} // namespace page_keyboard_test
