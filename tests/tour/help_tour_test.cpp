// The tour's help centre: from the home tab's need-help link, an answer
// opened, a ticket raised and its sheet read.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheHelpCentreAnAnswerAndATicket)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("need-help"), QPointF(240, 400), named("helpCentreLink")));
    ASSERT_TRUE(tapUntil(QStringLiteral("help-centre"), named("helpCentreLink"), [&] {
        return shows(named("helpScreen")) && requestsTo("GET", "/api/support/tickets") > 0
            && shows(named("helpTicket_tk-1042"));
    }));
    ASSERT_TRUE(tapUntil(QStringLiteral("answer"), named("helpQuestion_Payments|Payment done but course not unlocked"),
                         [&] { return shows(named("helpAnswer")); }));
    // The last card in view, so the one above it stands whole.
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("tickets"), QPointF(240, 400), named("helpTicket_tk-998")));
    ASSERT_TRUE(tapUntil(QStringLiteral("ticket"), named("helpTicket_tk-1031"), [&] {
        return requestsTo("GET", "/api/support/tickets/tk-1031") > 0 && shows(lettered("View attachment"));
    }));
    ASSERT_TRUE(backToShell(QStringLiteral("back")));
}

} // namespace tour_test
