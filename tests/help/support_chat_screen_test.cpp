// The chat page offscreen with an empty conversation: the welcome view with
// its greeting and chips, reached by Tab and sent by Enter over the live
// connection; a failed send's Retry taken by keyboard. Grabs at 400 and 1300
// px in light and dark go under build/…/grabs/help.
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "support/grabs.h"
#include "support/rich_text_keys.h"
#include "support/socketio_peer.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>

namespace support_chat_screen_test {

using Reply = fake_api::Reply;

// The overlay is declared after the screen, so as a later sibling it paints above it.
const char *const chatHost = R"(
import QtQuick
import Zolvani

Rectangle {
    color: AppColors.backgroundColor
    SupportChatScreen { anchors.fill: parent }
    ToastOverlay { }
}
)";

// Shows the chat page alone in an offscreen window. REST calls get canned replies from the
// loopback service and the live connection goes to a Socket.IO peer. A test that wants another
// conversation registers its reply first and only then makes the window, because the page loads
// its messages as it starts.
class SupportChatScreenTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ToastController::instance().reset();
        SocketIoPeer::Options options;
        options.namespaces = {QStringLiteral("/support")};
        options.token = QStringLiteral("old-token");
        peer = std::make_unique<SocketIoPeer>(options);
        env.set("ZOLVANI_SUPPORT_SOCKET_URL", peer->url().toString().toUtf8());
        Settings::reload();
        // An empty but successful page is the default, which is what brings up the welcome view.
        // Registering the same route again in a test replaces it.
        service.on("GET", "/api/support-chat/messages",
                   Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"messages", QJsonArray{}}}}}));
        service.on("PATCH", "/api/support-chat/read", Reply::json(ok()));
    }
    void TearDown() override
    {
        // The window goes first, so that the page is gone before the peer it is connected to and
        // the singletons it uses are reset.
        window.reset();
        peer.reset();
        ToastController::instance().reset();
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    // Several items can share a name, so the first visible one is taken. The result is null when
    // none is visible, which lets the tests use it both to wait for an item and to check that it
    // is gone.
    QQuickItem *item(const QString &name) const
    {
        for (QQuickItem *found : window->items(name))
            if (found->isVisible()) return found;
        return nullptr;
    }
    QQuickItem *focused() const { return window->window->activeFocusItem(); }
    // Saves one picture per theme, named for instance chat_welcome_400_dark, then returns to light
    // at 400 px so that the steps after it run in the same layout whatever width was grabbed.
    void grabBoth(const QString &name, int width)
    {
        window->window->resize(width, 760);
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            const QString file = test_grabs::path(QStringLiteral("help"),
                                                  QStringLiteral("%1_%2_%3").arg(name).arg(width).arg(dark ? "dark" : "light"));
            QImage shot;
            // A grab can come back null while the window has no frame yet, so it is repeated until
            // there is an image.
            ASSERT_TRUE(QTest::qWaitFor([&] { shot = window->window->grabWindow(); return !shot.isNull(); }, 20000));
            EXPECT_TRUE(test_grabs::save(shot, file)) << file.toStdString();
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        window->window->resize(400, 760);
    }

    std::unique_ptr<SocketIoPeer> peer;
    std::unique_ptr<QmlWindow> window;
};

} // namespace support_chat_screen_test

using namespace support_chat_screen_test;

TEST_F(SupportChatScreenTest, TheWelcomesChipsTakeTabAndEnterAndAnUnansweredSendRetriesByKeyboard)
{
    window = std::make_unique<QmlWindow>(chatHost, QSize(400, 760));
    ASSERT_TRUE(window->root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("supportChatWelcome") != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer->events("support_join").isEmpty(); }, 20000));
    for (int i = 0; i < 4; ++i) ASSERT_NE(item(QStringLiteral("supportChatQuickReply_%1").arg(i)), nullptr);
    grabBoth(QStringLiteral("chat_welcome"), 400);
    grabBoth(QStringLiteral("chat_welcome"), 1300);

    // From the field, Tab walks on to the chips; Enter sends the one in focus.
    QQuickItem *field = item("supportChatField");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem *chip = item("supportChatQuickReply_1");
    // Other focus stops may lie between the field and this chip, so the walk ends as soon as the
    // chip has focus. Eight presses bound it, and the assertion after the loop catches a walk that
    // never got there.
    for (int i = 0; i < 8 && focused() != chip; ++i) QTest::keyClick(window->window.get(), Qt::Key_Tab);
    ASSERT_EQ(focused(), chip);
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->events("support_message_send").size() == 1; }, 20000));
    EXPECT_EQ(peer->events("support_message_send")[0].value("args").toArray()[0].toObject().value("message").toString(),
              "Video not playing");
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("supportChatMessage_local1") != nullptr; }, 20000));
    // The chips belong to the welcome view, which gives way as soon as the conversation holds a
    // message, even one still pending.
    EXPECT_EQ(item("supportChatQuickReply_1"), nullptr);

    // The connection drops before an echo: the bubble offers Retry, by keyboard too.
    ASSERT_TRUE(peer->dropAll("/support"));
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (retry = item("supportChatRetrySend")) != nullptr; }, 20000));
    // The second join shows that the page has reconnected by itself. Retry is pressed only after
    // it, so that the message goes out over the live socket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->events("support_join").size() == 2; }, 20000));
    retry->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    // One send from the chip and one from Retry. The second gets no echo either, which leaves the
    // bubble pending for the grab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->events("support_message_send").size() == 2; }, 20000));
    grabBoth(QStringLiteral("chat_pending"), 400);
}

TEST_F(SupportChatScreenTest, AServiceErrorWithMarkupShowsAsWritten)
{
    const QString said = "Down<br><br>for <b>maintenance</b>";
    service.on("GET", "/api/support-chat/messages", Reply::json(QJsonObject{{"state", 503}, {"msg", said}}, 503));
    // The window is wide so that the message fits without wrapping; in a narrow one the line count
    // would say nothing about the markup.
    window = std::make_unique<QmlWindow>(chatHost, QSize(1300, 760));
    ASSERT_TRUE(window->root);
    // The error's own line, found by what it says.
    QQuickItem *shown = nullptr;
    // The text property holds the tags whether or not they are interpreted, so this match only
    // finds the item. How it is rendered shows in the line count.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *child : window->root->findChildren<QQuickItem *>())
            if (child->isVisible() && child->property("text").toString() == said) shown = child;
        return shown != nullptr;
    }, 20000));
    // Read as plain text the markup stays on one line, tags and all, rather than breaking into three.
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
}

TEST_F(SupportChatScreenTest, TabThroughALongThreadKeepsTheFocusedAttachmentInSight)
{
    QJsonArray messages;
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Messages run from oldest to newest, one minute apart: m0 was written an hour ago and m39 21
    // minutes ago.
    for (int i = 0; i < 40; ++i) {
        QJsonObject m{{"id", QString("m%1").arg(i)}, {"message", QString("Message %1").arg(i)},
                      {"senderType", i % 2 ? "user" : "admin"}, {"type", "text"},
                      {"createdAt", start.addSecs(i * 60).toString(Qt::ISODate)}};
        // Every fourth message, m0 to m36, is a file, which gives ten attachments to tab through,
        // more than fit in a window 560 px high.
        if (i % 4 == 0) {
            m["type"] = "file";
            m["fileUrl"] = QString("https://zolvani.com/files/notes/n%1.pdf").arg(i);
        }
        messages.append(m);
    }
    service.on("GET", "/api/support-chat/messages",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"messages", messages}}}}));
    window = std::make_unique<QmlWindow>(chatHost, QSize(400, 560));
    ASSERT_TRUE(window->root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("supportChatMessage_m39") != nullptr; }, 20000));
    auto *list = qobject_cast<QQuickItem *>(window->find<QObject>("supportChatList"));
    ASSERT_NE(list, nullptr);
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    // The list's own frame in scene coordinates, so that it can be compared with focused items at
    // any depth inside the scrolled content.
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    int reached = 0;
    // Backtab walks from the newest attachment up to older ones, so the list has to scroll along.
    // Stops outside the list's content are skipped, and the walk ends after four stops inside it
    // or forty presses.
    for (int step = 0; step < 40 && reached < 4; ++step) {
        QTest::keyClick(window->window.get(), Qt::Key_Backtab);
        QQuickItem *focused = window->window->activeFocusItem();
        if (!focused || !content->isAncestorOf(focused)) continue;
        ++reached;
        const QRectF r = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        // Half a pixel of slack absorbs fractional positions: an item starting 0.4 px above the
        // list's edge still counts as in sight.
        EXPECT_TRUE(r.top() >= view.top() - 0.5 && r.bottom() <= view.bottom() + 0.5)
            << focused->objectName().toStdString() << " at " << r.top() << ".." << r.bottom();
    }
    // Without this count the test would pass even if the focus never entered the list.
    EXPECT_EQ(reached, 4);
}

// A long thread of messages with links: the keys on a recent message's
// link, the student scrolls far up. The list hands that row to an older
// message as it goes; the keys must not come along onto a link the student
// never chose.
TEST_F(SupportChatScreenTest, ScrollingAwayFromALinkWithTheKeysNeverHandsThemToAnotherMessage)
{
    QJsonArray messages;
    // Ten hours back leaves room for 200 messages a minute apart: the last, m199, falls 199
    // minutes after the start and so still lies in the past.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-36000);
    // A single arg() call fills both %1 places, so message 197 links to help/197 and an address
    // tells which message it came from.
    for (int i = 0; i < 200; ++i)
        messages.append(QJsonObject{{"id", QString("m%1").arg(i)},
                                    {"message", QString("Message %1, see https://zolvani.com/help/%1 for more").arg(i)},
                                    {"senderType", i % 2 ? "user" : "admin"}, {"type", "text"},
                                    {"createdAt", start.addSecs(i * 60).toString(Qt::ISODate)}});
    service.on("GET", "/api/support-chat/messages",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"messages", messages}}}}));
    window = std::make_unique<QmlWindow>(chatHost, QSize(400, 560));
    ASSERT_TRUE(window->root);
    QQuickItem *chosen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chosen = item("supportChatMessage_m197")) != nullptr; }, 20000));
    QQuickItem *text = nullptr;
    // Each message's text has the same object name, so the right one is picked by its ancestor.
    for (QQuickItem *found : window->items(QStringLiteral("supportChatText")))
        if (chosen->isAncestorOf(found)) text = found;
    ASSERT_NE(text, nullptr);
    // The links may be ready later than the text itself, so wait until the one link is there
    // before giving it the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rich_text_keys::addressesOf(text).size() == 1; }, 20000));
    rich_text_keys::linksOf(text)->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rich_text_keys::onLink(window->window.get(), text, "https://zolvani.com/help/197"));

    auto *list = qobject_cast<QQuickItem *>(window->find<QObject>("supportChatList"));
    ASSERT_NE(list, nullptr);
    // Up the thread, a page at a time, as a wheel would.
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 400 px move the view 12000 px up. Letting the scene settle after each
        // one gives the list the chance to release and reuse rows along the way, which a single
        // jump might not.
        list->setProperty("contentY", list->property("contentY").toReal() - 400);
        qml_scene::settle(1);
    }
    QQuickItem *keys = window->window->activeFocusItem();
    ASSERT_NE(keys, nullptr);
    QString where;
    // Climbs from the focused item to the message around it, if there is one. An empty name means
    // the focus lies outside the messages, which is as acceptable as its staying on m197.
    for (QQuickItem *up = keys; up; up = up->parentItem())
        if (up->objectName().startsWith(QLatin1String("supportChatMessage_"))) where = up->objectName();
    EXPECT_TRUE(where.isEmpty() || where == QLatin1String("supportChatMessage_m197"))
        << "the keys went to " << where.toStdString() << ", on " << keys->property("currentAddress").toString().toStdString();
}
