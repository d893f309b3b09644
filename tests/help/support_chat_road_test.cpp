// The support chat in the whole program: from the help centre's "Chat with
// us", the sample conversation's first page, a quick reply over the live
// connection, the team typing and answering, Enter and Shift+Enter in the
// field, and back: the connection ends with the page.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"
#include "support/socketio_peer.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>

namespace support_chat_road_test {

// Runs the whole program against a loopback Socket.IO peer that stands where the support service
// would be. SetUp points the socket setting at the peer, the test drives the page with keys and
// clicks, and the peer both records what the page emits and plays the team's side through say().
class SupportChatRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ToastController::instance().reset();
        SocketIoPeer::Options options;
        options.namespaces = {QStringLiteral("/support")};
        // Must equal the token the test puts in its session, since the program presents that one
        // when it connects.
        options.token = QStringLiteral("stored-token");
        peer = std::make_unique<SocketIoPeer>(options);
        // The address exists only once the peer does, so the variable is set after it, and the
        // reload then makes the setting take the new value.
        socketUrl.emplace("ZOLVANI_SUPPORT_SOCKET_URL", peer->url().toString().toUtf8());
        Settings::reload();
    }
    void TearDown() override
    {
        // The program ends first, while its peer still exists. The variable is dropped before the
        // second reload, or the next test would read the address of a peer that is gone.
        ProgramTest::TearDown();
        socketUrl.reset();
        Settings::reload();
        peer.reset();
        ToastController::instance().reset();
    }
    bool say(const QString &event, const QJsonArray &args = {})
    {
        return peer->emitToAll(event, args, QStringLiteral("/support"));
    }
    static QJsonObject message(const QString &id, const QString &sender, const QString &text)
    {
        return QJsonObject{{"id", id}, {"senderType", sender}, {"message", text}, {"type", "text"},
                           {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    }
    QString statusText() const
    {
        // Looks once without waiting, so callers can poll it inside waitUntil. A missing or hidden
        // line reads as an empty string, which never equals "Typing…".
        QQuickItem *line = find(QStringLiteral("supportChatStatusText"), nullptr, 0);
        return line && line->isVisible() ? line->property("text").toString() : QString();
    }

    std::unique_ptr<SocketIoPeer> peer;
    std::optional<test_env::ScopedEnv> socketUrl;
};

} // namespace support_chat_road_test

using namespace support_chat_road_test;

TEST_F(SupportChatRoad, FromTheHelpCentreAQuickReplyIsAnsweredLiveAndLeavingEndsTheConnection)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(HelpRoute());
    ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
    QQuickItem *chatWithUs = find(QStringLiteral("helpChatWithUs"), nullptr, 20000);
    ASSERT_NE(chatWithUs, nullptr);
    ASSERT_TRUE(chatWithUs->isVisible());
    chatWithUs->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("SupportChatRoute")));
    // The sample conversation's newest page, and the live connection joined.
    ASSERT_TRUE(find(QStringLiteral("supportChatMessage_sample-60"), nullptr, 20000));
    // The page over REST and the join over the socket finish independently, so each gets its own
    // wait. Nothing may be said from the peer before the join.
    ASSERT_TRUE(waitUntil([&] { return !peer->events("support_join").isEmpty(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("/api/support-chat/read").isEmpty(); }, 20000));
    grabThemes(QStringLiteral("help"), QStringLiteral("chat_history"), {400, 1300});

    // Enter sends what was typed; Shift+Enter only breaks the line.
    QQuickItem *field = find(QStringLiteral("supportChatField"));
    ASSERT_NE(field, nullptr);
    type(field, QStringLiteral("My video"));
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ShiftModifier);
    for (const QChar c : QStringLiteral("stops")) QTest::keyClick(view.get(), c.toLatin1());
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("My video\nstops"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Shift+Enter must not have sent: a send at that key would carry only "My video" and fail the
    // text check that follows.
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_message_send").size() == 1; }, 20000));
    EXPECT_EQ(peer->events("support_message_send")[0].value("args").toArray()[0].toObject().value("message").toString(),
              QStringLiteral("My video\nstops"));
    EXPECT_EQ(field->property("text").toString(), QString());
    // The peer echoes nothing by itself, so this bubble is the page's own copy, shown under a
    // local id until the echo brings the real one.
    ASSERT_TRUE(find(QStringLiteral("supportChatMessage_local1")));
    ASSERT_TRUE(say(QStringLiteral("support_message"), {message("echo-1", "user", "My video\nstops")}));
    ASSERT_TRUE(find(QStringLiteral("supportChatMessage_echo-1"), nullptr, 20000));

    // The team types, answers, and the line goes back to the hours.
    ASSERT_TRUE(say(QStringLiteral("support_typing_start")));
    ASSERT_TRUE(waitUntil([&] { return statusText() == QStringLiteral("Typing…"); }, 20000));
    ASSERT_TRUE(say(QStringLiteral("support_message"), {message("answer-1", "admin", "Which video? Send us its link.")}));
    ASSERT_TRUE(find(QStringLiteral("supportChatMessage_answer-1"), nullptr, 20000));
    // No support_typing_stop was emitted; the team's message alone ends the typing line.
    EXPECT_NE(statusText(), QStringLiteral("Typing…"));
    grabThemes(QStringLiteral("help"), QStringLiteral("chat_answered"), {400, 1300});

    // Back: the page's connection ends with it.
    ASSERT_TRUE(click(find(QStringLiteral("supportChatBack"))));
    ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
    ASSERT_TRUE(waitUntil([&] { return !peer->reportsOf("disconnect").isEmpty(); }, 20000));
}
