// The tour's progress road: the streak page by its path, a month step of
// its calendar, and back to the shell.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheStreakPageAndItsCalendar)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/streak")));
    ASSERT_TRUE(waitFor(QStringLiteral("streak"), [&] {
        return shows(lettered("DAY STREAK")) && shows(named("streakTierLabel"));
    }));
    grab(QStringLiteral("streak"));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("calendar"), QPointF(240, 400), named("streakNextMonth")));
    ASSERT_TRUE(tapUntil(QStringLiteral("next-month"), named("streakNextMonth"),
                         [&] { return requestsTo("POST", "/api/streak/calendar") >= 2 && shows(named("streakNextMonth")); }));
    ASSERT_TRUE(backToShell(QStringLiteral("streak-back")));
}

} // namespace tour_test
