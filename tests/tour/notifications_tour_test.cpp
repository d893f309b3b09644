// The tour's notification centre and progress report, from the profile
// tab: from its bell, a notification's details and the course page its
// action opens, then back to the centre with the notification read; from
// its activity card, the report and its courses page by the toggle; each
// back to the shell.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheNotificationCentreADetailItsCourseAndTheProgressReport)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileBell")));
    ASSERT_TRUE(tapUntil(QStringLiteral("centre"), named("profileBell"), [&] {
        return requestsTo("GET", "/api/notifications/in-app/64f1c2a9e3b7d81f2a6c9e01") > 1
            && shows(named("notificationRow_note-batch-cgl")) && shows(lettered("4 unread"));
    }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("details"), named("notificationRow_note-batch-cgl"),
                              named("notificationDetailsAction")));
    ASSERT_TRUE(tapUntil(QStringLiteral("course"), named("notificationDetailsAction"), [&] {
        return requestsTo("POST", "/api/notifications/in-app/64f1c2a9e3b7d81f2a6c9e01/note-batch-cgl/read") > 0
            && shows(named("newBatchDetailsPage")) && shows(lettered("CGL Maths Recorded"));
    }));
    ASSERT_TRUE(tapUntil(QStringLiteral("back-to-centre"), named("courseBack"),
                         [&] { return shows(named("appNotificationListScreen")) && shows(lettered("3 unread")); }));
    ASSERT_TRUE(backToShell(QStringLiteral("centre-back")));

    // The progress report, from the profile's activity card.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile-again"), named("barEntry6"), named("profileActivity")));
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
