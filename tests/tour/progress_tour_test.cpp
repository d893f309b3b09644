// The tour's progress road: the streak page by its path, a month step of
// its calendar, and back to the shell; a certificate from the student's
// list, shared: the share dialog with its rows, closed by Escape.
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

    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/my-certificates")));
    ASSERT_TRUE(tapUntil(QStringLiteral("certificate"), named("myCertificateRow_0"), [&] { return shows(named("certificateShare")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("share-dialog"), named("certificateShare"),
                         [&] { return shows(named("shareRow_copyText")) && shows(named("shareRow_email")); }));
    ASSERT_TRUE(actUntil(QStringLiteral("share-dialog-closed"), [&] { return key(QStringLiteral("Escape")); },
                         [&] { return !shows(named("shareRow_copyText")); }));
    ASSERT_TRUE(backToShell(QStringLiteral("certificate-back")));
}

} // namespace tour_test
