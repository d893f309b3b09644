// Every kind of message of the sample channel drawn by the channel's own
// elements, the channel's and the student's own, in both themes at a phone's
// and a desktop's width; the chips, poll options and the pinned bar by
// keyboard. The grabs land in grabs/channel_chat.
#include "channel_chat/chat_fixture.h"
#include "design/qml_support.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_message_list_model.h"
#include "support/grabs.h"
#include "support/qml_warnings.h"
#include "utils/theme/theme_settings.h"

#include <QSignalSpy>

namespace channel_gallery_test {

using namespace chat_test;

const QByteArray kGallery = R"(
import QtQuick
import Zolvani
Item {
    id: gallery
    property var chatModel
    property var pins: []
    signal reacted(string messageId, string emoji)
    signal voted(string messageId, int optionIndex)
    signal jumped(string messageId)
    Rectangle { anchors.fill: parent; color: AppColors.chatBackground }
    ListView {
        id: list
        objectName: "chatList"
        anchors.fill: parent
        anchors.topMargin: 64
        model: gallery.chatModel
        verticalLayoutDirection: ListView.BottomToTop
        cacheBuffer: 100000
        delegate: ChatMessageRow {
            width: ListView.view.width
            channelName: "Vantro"
            onReact: (id, emoji) => gallery.reacted(id, emoji)
            onVote: (id, index) => gallery.voted(id, index)
        }
    }
    PinnedMessagesBar {
        x: 8; y: 8; width: parent.width - 16
        pins: gallery.pins
        onJump: (id) => gallery.jumped(id)
    }
}
)";

class ChannelGalleryTest : public ChatTest {
protected:
    ChatMessageListModel model;

    void SetUp() override
    {
        ChatTest::SetUp();
        service.serveFolder(fake_api::defaultFixtureFolder() + "/service");
        const QList<Chat> chats = test_env::wait(repository->syncChannels());
        ASSERT_EQ(chats.size(), 1);
        test_env::wait(repository->syncMessageHistory(chats[0].id));
        QList<Message> messages;
        obx::Subscription s = repository->watchMessages(chats[0].id).listen([&](const QList<Message> &list) { messages = list; });
        deliverPosted();
        ASSERT_EQ(messages.size(), 10);
        // The student's own copy of every kind, newest.
        QList<Message> all = messages;
        for (Message own : messages) {
            if (own.type == MessageType::service || own.type == MessageType::poll) continue;
            own.id += "-own";
            own.isMe = true;
            own.senderId = "me";
            own.status = own.type == MessageType::text ? MessageStatus::read : MessageStatus::sending;
            own.timestamp = QDateTime::currentDateTime();
            all.append(own);
        }
        model.setSenderName("Vantro");
        model.setPreviousOpenedAt(messages[7].timestamp);
        model.setMessages(all, true);
        pins = test_env::wait(repository->fetchPinnedMessages(chats[0].id));
    }
    void TearDown() override
    {
        ThemeSettings::instance().reset();
        ChatTest::TearDown();
    }
    QList<Message> pins;
};

QVariantList pinMaps(const QList<Message> &pins)
{
    QVariantList list;
    for (const Message &m : pins) list.append(ChatMessageListModel::toVariant(m));
    return list;
}

TEST_F(ChannelGalleryTest, EveryKindInBothThemesAtTwoWidths)
{
    test_env::QmlWarnings warnings;
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 1300}) {
            QmlWindow w(kGallery, QSize(width, 2600));
            ASSERT_TRUE(w.root);
            w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&model)));
            w.root->setProperty("pins", pinMaps(pins));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("pollBubble").isEmpty() && !w.items("typingBubble").isEmpty(); }));
            // The sample service answers the file's HEAD with its length.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const auto sizes = w.items("fileSize");
                return !sizes.isEmpty() && sizes.first()->property("text").toString().endsWith(" KB - ");
            }));
            test_env::awaitFrames();
            for (const char *name : {"messageBubble", "pollBubble", "serviceNotice", "typingBubble", "unreadDivider",
                                     "messageImage", "voicePlayButton", "fileOpen", "reactionChip", "pinnedMessagesBar",
                                     "deliveryMark"})
                EXPECT_FALSE(w.items(name).isEmpty()) << name;
            // Own bubbles keep 48 px on the left and stand on the right.
            for (QQuickItem *card : w.items("bubbleCard")) {
                const QPointF at = card->mapToScene({0, 0});
                EXPECT_GE(at.x(), 10 - 0.5);
                EXPECT_LE(card->width(), width * 0.95 + 0.5);
            }
            const QString name = QStringLiteral("gallery_%1_%2").arg(width).arg(dark ? "dark" : "light");
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), "channel_chat", name));
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

TEST_F(ChannelGalleryTest, ChipsPollOptionsAndThePinnedBarByKeyboard)
{
    QmlWindow w(kGallery, QSize(400, 2600));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&model)));
    w.root->setProperty("pins", pinMaps(pins));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("reactionChip").isEmpty() && !w.items("pollOption").isEmpty(); }));
    QSignalSpy reacted(w.root, SIGNAL(reacted(QString, QString)));
    QSignalSpy voted(w.root, SIGNAL(voted(QString, int)));
    QSignalSpy jumped(w.root, SIGNAL(jumped(QString)));

    w.items("reactionChip").first()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_EQ(reacted.count(), 1);

    // The open poll takes a vote by Enter; the quiz was shown voted? no: both are open in the sample.
    QQuickItem *option = w.items("pollOption").first();
    option->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Enter);
    ASSERT_EQ(voted.count(), 1);

    QQuickItem *bar = w.items("pinnedMessagesBar").first();
    bar->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_EQ(jumped.count(), 1);
    EXPECT_EQ(jumped.at(0).at(0).toString(), pins.first().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("pinnedTitle").first()->property("text").toString() == "Pinned message #2"; }));
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_EQ(jumped.count(), 2);
    EXPECT_EQ(jumped.at(1).at(0).toString(), pins.at(1).id);
}

// Counts from the service can be hostile: a negative vote count or a
// reaction counted at zero or below. The poll's bars stay inside their track
// with shares that add to the whole, and a chip shows only what someone chose.
TEST_F(ChannelGalleryTest, HostileCountsDrawNothingImpossible)
{
    Message poll = stored("hostile-poll", QDateTime::currentDateTime());
    poll.type = MessageType::poll;
    poll.poll = PollData{"Which?", {{"a", -5, true}, {"b", 10, false}, {"c", 0, false}}, true, std::nullopt};
    Message reacted = stored("hostile-reactions", QDateTime::currentDateTime());
    reacted.reactions = {{"👍", -3, false}, {"❤️", 0, true}, {"🔥", 2, false}};
    ChatMessageListModel hostile;
    hostile.setMessages({poll, reacted}, false);

    QmlWindow w(kGallery, QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&hostile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("pollBar").size() == 3 && !w.items("reactionChip").isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("pollBar")[1]->width() > 0; })) << "the bars grow in";
    for (QQuickItem *bar : w.items("pollBar")) {
        const QQuickItem *track = bar->parentItem();
        EXPECT_GE(bar->width(), 0);
        EXPECT_LE(bar->width(), track->width() + 0.5);
    }
    const QVariantMap shown = hostile.messageAt(hostile.indexOfMessage("hostile-poll"));
    QStringList labels;
    for (const QVariant &o : shown["poll"].toMap()["options"].toList()) labels << o.toMap()["percentLabel"].toString();
    EXPECT_EQ(labels, (QStringList{"0%", "100%", "0%"}));
    EXPECT_EQ(shown["poll"].toMap()["totalLabel"].toString(), "10 votes");
    const QList<QQuickItem *> chips = w.items("reactionChip");
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips.first()->property("modelData").toMap()["emoji"].toString(), "🔥");
}

// A link is opened as the message wrote it, whatever characters its address
// holds: the drawn text hands back the very target it was found with.
TEST_F(ChannelGalleryTest, LinksOpenTheAddressWritten)
{
    const QByteArray linked = "import QtQuick\nimport Zolvani\nLinkedText { width: 380 }\n";
    for (const QString address : {QStringLiteral("https://x.in/plain"), QStringLiteral("https://x.in/q?a=1&b=2"), QStringLiteral("https://x.in/a\"b"),
                                  QStringLiteral("https://x.in/<b>x</b>"), QStringLiteral("https://x.in/a'b&amp;")}) {
        Message m = stored("linked", QDateTime::currentDateTime());
        m.text = address;
        QmlWindow w(linked, QSize(400, 200));
        ASSERT_TRUE(w.root);
        const QVariantList runs = ChatMessageListModel::toVariant(m)["runs"].toList();
        ASSERT_EQ(runs.size(), 1) << address.toStdString();
        w.root->setProperty("runs", runs);
        QString link;
        // The pointer over the text's start: the link under it is what a tap opens.
        const auto linkUnderText = [&] {
            QTest::mouseMove(w.window.get(), QPoint(3, 6));
            QTest::mouseMove(w.window.get(), QPoint(4, 8));
            QVariant run;
            QMetaObject::invokeMethod(w.root, "runOf", Q_RETURN_ARG(QVariant, run),
                                      Q_ARG(QVariant, w.root->property("hoveredLink")));
            link = run.toMap().value("target").toString();
            return !link.isEmpty();
        };
        ASSERT_TRUE(QTest::qWaitFor(linkUnderText)) << address.toStdString();
        EXPECT_EQ(link, address);
    }
}

} // namespace channel_gallery_test
