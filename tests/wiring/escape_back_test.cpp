// Escape steps back on every page the program pushes, as the page's back
// button does, from wherever the keyboard is on the page; a search field
// with text takes the first Escape to empty itself.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"

#include <functional>

namespace escape_back_test {

// Every test begins on MainRouteNew with a session stored, so a pushed page has closed once the
// current route is MainRouteNew again.
class EscapeBack : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The session has to be stored before the start: without one the program opens on
        // PhoneNumberRoute and the wait below fails.
        storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(atRest());
    }
    // The key goes to the window rather than to an item, so whatever holds the focus gets it
    // first.
    void escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }
};

TEST_F(EscapeBack, EveryPushedPageGoesBackToThePageBelow)
{
    struct Case {
        const char *route;
        std::function<void()> push;
    };
    const Case cases[] = {
        {"HelpRoute", [] { appRouter().push(HelpRoute()); }},
        {"DownloadsRoute", [] { appRouter().push(DownloadsRoute()); }},
        {"GlobalSearchRoute", [] { appRouter().push(GlobalSearchRoute()); }},
        {"MyCertificatesRoute", [] { appRouter().push(MyCertificatesRoute()); }},
        {"MathGamesHomeRoute", [] { appRouter().push(MathGamesHomeRoute()); }},
        {"FocusModeRoute", [] { appRouter().push(FocusModeRoute()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        c.push();
        ASSERT_TRUE(arrive(QString::fromLatin1(c.route)));
        // Read after the arrival, so the pushed page is counted: with one page below it, 2 must
        // become 1.
        const int depth = int(appRouter().stack().size());
        escape();
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << "Escape leaves the page";
        EXPECT_EQ(int(appRouter().stack().size()), depth - 1) << "one page at a time";
        // The next push waits until the program has settled, so one case's leaving does not run
        // into the next one's arrival.
        ASSERT_TRUE(atRest());
    }
    // On the root page Escape has nowhere to go and the program stays.
    escape();
    // No route change can be awaited here; checking only once at rest gives a wrongful pop time to
    // show.
    ASSERT_TRUE(atRest());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));
}

TEST_F(EscapeBack, TheSearchPagesFieldEmptiesBeforeThePageGoes)
{
    appRouter().push(GlobalSearchRoute());
    ASSERT_TRUE(arrive(QStringLiteral("GlobalSearchRoute")));
    QQuickItem *field = find(QStringLiteral("globalSearchField"));
    ASSERT_NE(field, nullptr);
    type(field, QStringLiteral("ssc"));
    // Without text in the field, the wait for an empty one would pass at once and prove nothing
    // about Escape.
    ASSERT_EQ(field->property("text").toString(), QStringLiteral("ssc"));

    escape();
    ASSERT_TRUE(waitUntil([&] { return field->property("text").toString().isEmpty(); }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("GlobalSearchRoute")) << "the first Escape only empties the field";

    escape();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

TEST_F(EscapeBack, TheSearchPagesBackButtonLeavesItWhenALinkOpenedIt)
{
    appRouter().push(GlobalSearchRoute());
    ASSERT_TRUE(arrive(QStringLiteral("GlobalSearchRoute")));
    QQuickItem *back = find(QStringLiteral("globalSearchBack"));
    ASSERT_NE(back, nullptr);
    // What the button took of the tap, should the page stay.
    QSignalSpy pressed(back, SIGNAL(pressed()));
    // The spies connect by signature because the button is held as a plain QQuickItem, and before
    // the tap because they count only later signals.
    QSignalSpy clicked(back, SIGNAL(clicked()));
    ASSERT_TRUE(click(back));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")))
        << "pressed " << pressed.count() << ", clicked " << clicked.count() << ", still on "
        << qPrintable(appRouter().currentRouteName()) << " of " << appRouter().stack().size() << " pages";
}

} // namespace escape_back_test
