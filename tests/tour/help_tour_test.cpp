// The tour's help centre: from the home tab's need-help link, an answer
// opened, a ticket raised and its sheet read; then, from the help centre
// again, "Chat with us" with the sample conversation, a message answered
// live by the support desk.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheHelpCentreAnAnswerATicketAndAChatAnsweredLive)
{
    ASSERT_TRUE(startPeer(support, "sample_support_chat.py", {QStringLiteral("--answer-after"), QStringLiteral("0.3")}));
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
    ASSERT_TRUE(backToShell(QStringLiteral("help-back")));

    // "Chat with us", from the help centre again.
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("need-help-again"), QPointF(240, 400), named("helpCentreLink")));
    ASSERT_TRUE(tapUntil(QStringLiteral("help-centre-again"), named("helpCentreLink"),
                         [&] { return shows(named("helpScreen")) && shows(named("helpTicket_tk-1042")); }));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("chat-with-us"), QPointF(240, 400), named("helpChatWithUs")));
    ASSERT_TRUE(tapUntil(QStringLiteral("chat"), named("helpChatWithUs"), [&] {
        return shows(named("supportChatMessage_sample-60")) && support.reportsOf(QStringLiteral("event")) > 0;
    }));
    // Enter sends; the desk echoes it, types and answers.
    ASSERT_EQ(typeInto("supportChatField", QStringLiteral("Video not playing")), Act::done);
    ASSERT_TRUE(waitFor(QStringLiteral("answered"), [&] {
        return shows(lettered("Thanks for writing in. I'm looking into it now and will reply here in a moment."));
    }));
    ASSERT_TRUE(backToShell(QStringLiteral("chat-back")));
}

} // namespace tour_test
