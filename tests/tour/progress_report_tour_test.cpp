// The tour's progress report: from the profile's activity card to the
// report, its courses page by the toggle, and back to the shell.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheProgressReportFromTheProfile)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileActivity")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("performance-row"), QPointF(240, 400), named("profilePerformance")));
    ASSERT_TRUE(tapUntil(QStringLiteral("report"), named("profilePerformance"), [&] {
        return requestsTo("GET", "/api/users/64f1c2a9e3b7d81f2a6c9e01/progress-report") > 0
               && shows(named("progressHeaderName")) && shows(named("progressStatGrid"));
    }));
    grab(QStringLiteral("report"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("courses"), lettered("Courses"), named("progressShowAll")));
    ASSERT_TRUE(backToShell(QStringLiteral("report-back")));
}

} // namespace tour_test
