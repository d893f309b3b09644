// The tour's support chat: from the help centre, "Chat with us" with the
// sample conversation, a message answered live by the support desk.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, ChatWithUsAMessageAnsweredLive)
{
    ASSERT_TRUE(startPeer(support, "sample_support_chat.py", {QStringLiteral("--answer-after"), QStringLiteral("0.3")}));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("need-help"), QPointF(240, 400), named("helpCentreLink")));
    ASSERT_TRUE(tapUntil(QStringLiteral("help-centre"), named("helpCentreLink"),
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
    ASSERT_TRUE(backToShell(QStringLiteral("back")));
}

} // namespace tour_test
