// Every kind of message of the sample channel drawn by the channel's own
// elements, the channel's and the student's own, in both themes at a phone's
// and a desktop's width; the chips, poll options and the pinned bar by
// keyboard. The grabs land in grabs/channel_chat.
#include "channel_chat/chat_fixture.h"
#include "design/qml_support.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_message_list_model.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/elements/emoji_picker.h"
#include "persistence/shared_preference_manager.h"
#include "support/grabs.h"
#include "support/qml_warnings.h"
#include "utils/theme/theme_settings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace channel_gallery_test {

using namespace chat_test;

// The host for most tests here. The large cacheBuffer makes the list build delegates far outside
// the visible part, so a search by object name also finds rows that are scrolled away. Index 0
// stands at the bottom, and the top margin leaves room for the pinned bar. What the rows and the
// bar emit is passed on by signals of the root, where a QSignalSpy can listen.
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

// The sample data takes the app's own way in: sync the channel, sync its history, watch the stored
// messages, then fill the model. Tests that need special data leave this model alone and build
// their own, using only the service and the stored() helper.
class ChannelGalleryTest : public ChatTest {
protected:
    ChatMessageListModel model;

    // The asserts also guard the indexing below them: one chat for chats[0], ten messages for
    // messages[7]. When one fails, GoogleTest skips the test body but still runs TearDown().
    void SetUp() override
    {
        ChatTest::SetUp();
        service.serveFolder(fake_api::defaultFixtureFolder() + "/service");
        const QList<Chat> chats = test_env::wait(repository->syncChannels());
        ASSERT_EQ(chats.size(), 1);
        test_env::wait(repository->syncMessageHistory(chats[0].id));
        QList<Message> messages;
        // The listener writes into a local list, so the subscription must not outlive it; being
        // declared later, it is destroyed first. The messages arrive through posted events, which
        // is why deliverPosted() comes before the count.
        obx::Subscription s = repository->watchMessages(chats[0].id).listen([&](const QList<Message> &list) { messages = list; });
        deliverPosted();
        ASSERT_EQ(messages.size(), 10);
        // The student's own copy of every kind, newest.
        QList<Message> all = messages;
        // Each message is copied by value and the copy goes into a second list, so the originals
        // stay as they were and the list being walked does not grow. Service notices and polls get
        // no own copy.
        for (Message own : messages) {
            if (own.type == MessageType::service || own.type == MessageType::poll) continue;
            // The suffix keeps ids unique, since the model looks messages up by id.
            own.id += "-own";
            own.isMe = true;
            own.senderId = "me";
            // Two states are used so that the delivery mark is drawn both for a read message and
            // for one still being sent.
            own.status = own.type == MessageType::text ? MessageStatus::read : MessageStatus::sending;
            own.timestamp = QDateTime::currentDateTime();
            all.append(own);
        }
        model.setSenderName("Vantro");
        // The time of the eighth message serves as the last visit, which puts the unread divider
        // inside the list. It is set before the messages, as in the other tests, and the true
        // passed with them asks for the typing bubble.
        model.setPreviousOpenedAt(messages[7].timestamp);
        model.setMessages(all, true);
        pins = test_env::wait(repository->fetchPinnedMessages(chats[0].id));
    }
    void TearDown() override
    {
        // The theme is shared by the whole process and some tests end in dark mode. Resetting it
        // here also covers a test that stopped at a failed assert.
        ThemeSettings::instance().reset();
        ChatTest::TearDown();
    }
    QList<Message> pins;
};

// Uses the model's own conversion, so the pinned bar gets maps of the same shape as the rows do.
QVariantList pinMaps(const QList<Message> &pins)
{
    QVariantList list;
    for (const Message &m : pins) list.append(ChatMessageListModel::toVariant(m));
    return list;
}

// Four rounds, two themes by two widths, each with a new window on the same model. The checks find
// the elements by object name; how they look is left to the saved grabs.
TEST_F(ChannelGalleryTest, EveryKindInBothThemesAtTwoWidths)
{
    // Declared before the windows, so it collects what QML reports while they are built, drawn and
    // destroyed. Any line at all fails the test at its end.
    test_env::QmlWarnings warnings;
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const int width : {400, 1300}) {
            // Tall enough for one grab to take in much of the list without scrolling.
            QmlWindow w(kGallery, QSize(width, 2600));
            ASSERT_TRUE(w.root);
            // Passed as a plain QObject pointer, the form in which a QML var property takes a C++
            // object. The model belongs to the fixture and outlives the window.
            w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&model)));
            w.root->setProperty("pins", pinMaps(pins));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("pollBubble").isEmpty() && !w.items("typingBubble").isEmpty(); }));
            // The sample service answers the file's HEAD with its length.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                // The label gets this ending only once the size is known, so the grab below does
                // not catch a file still waiting for it.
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
                // Half a pixel of slack allows for rounding. The widest card may take 95 percent
                // of the window: 380 of 400, or 1235 of 1300.
                EXPECT_GE(at.x(), 10 - 0.5);
                EXPECT_LE(card->width(), width * 0.95 + 0.5);
            }
            const QString name = QStringLiteral("gallery_%1_%2").arg(width).arg(dark ? "dark" : "light");
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), "channel_chat", name));
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// Keys are sent to the window, which hands them to the item with active focus, so each step first
// puts the focus where a Tab would have brought it.
TEST_F(ChannelGalleryTest, ChipsPollOptionsAndThePinnedBarByKeyboard)
{
    QmlWindow w(kGallery, QSize(400, 2600));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&model)));
    w.root->setProperty("pins", pinMaps(pins));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("reactionChip").isEmpty() && !w.items("pollOption").isEmpty(); }));
    // The signals are declared in QML and have no C++ member to point at, so the spies use the
    // string form. They are attached before the first key so that no emission is missed.
    QSignalSpy reacted(w.root, SIGNAL(reacted(QString, QString)));
    QSignalSpy voted(w.root, SIGNAL(voted(QString, int)));
    QSignalSpy jumped(w.root, SIGNAL(jumped(QString)));

    w.items("reactionChip").first()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_EQ(reacted.count(), 1);

    // The open poll takes a vote by Enter; the quiz was shown voted? no: both are open in the sample.
    QQuickItem *option = w.items("pollOption").first();
    option->forceActiveFocus(Qt::TabFocusReason);
    // Key_Enter is the key of the number pad, a different code from the Key_Return used for the
    // chip, so both keys get covered.
    QTest::keyClick(w.window.get(), Qt::Key_Enter);
    ASSERT_EQ(voted.count(), 1);

    QQuickItem *bar = w.items("pinnedMessagesBar").first();
    bar->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_EQ(jumped.count(), 1);
    EXPECT_EQ(jumped.at(0).at(0).toString(), pins.first().id);
    // A press jumps to the pin shown and then moves the bar on to the next. The second press has
    // to wait until the title has changed, as it is meant for the second pin.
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
    // The counts are -5, 10 and 0. Added as they are, they would give a total of 5 and a share of
    // 200 percent for the middle option. With the negative taken as 0 the total is 10 and the
    // shares are 0, 100 and 0.
    Message poll = stored("hostile-poll", QDateTime::currentDateTime());
    poll.type = MessageType::poll;
    poll.poll = PollData{"Which?", {{"a", -5, true}, {"b", 10, false}, {"c", 0, false}}, true, std::nullopt};
    Message reacted = stored("hostile-reactions", QDateTime::currentDateTime());
    // Of the three only the last has a count above zero. The middle one is flagged true but
    // counted at 0, and it gets no chip either.
    reacted.reactions = {{"👍", -3, false}, {"❤️", 0, true}, {"🔥", 2, false}};
    ChatMessageListModel hostile;
    hostile.setMessages({poll, reacted}, false);

    QmlWindow w(kGallery, QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&hostile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("pollBar").size() == 3 && !w.items("reactionChip").isEmpty(); }));
    // The widths start at zero and are animated. Without this wait the upper bound below would
    // hold for bars that have not grown yet. The second bar is the one with votes, and the wait
    // above has made sure that it exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("pollBar")[1]->width() > 0; })) << "the bars grow in";
    for (QQuickItem *bar : w.items("pollBar")) {
        // The bar is a direct child of its track, so the two widths can be compared without
        // mapping.
        const QQuickItem *track = bar->parentItem();
        EXPECT_GE(bar->width(), 0);
        EXPECT_LE(bar->width(), track->width() + 0.5);
    }
    // The labels are read from the model and not from the items, so they show the shares before
    // any drawing or rounding to pixels.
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
    // Most of these hold characters that mean something in rich text: an ampersand, a double
    // quote, angle brackets and an apostrophe. The last also holds a ready-made "&amp;", which has
    // to come back as those five characters and not as a single ampersand.
    for (const QString address : {QStringLiteral("https://x.in/plain"), QStringLiteral("https://x.in/q?a=1&b=2"), QStringLiteral("https://x.in/a\"b"),
                                  QStringLiteral("https://x.in/<b>x</b>"), QStringLiteral("https://x.in/a'b&amp;")}) {
        Message m = stored("linked", QDateTime::currentDateTime());
        m.text = address;
        QmlWindow w(linked, QSize(400, 200));
        ASSERT_TRUE(w.root);
        const QVariantList runs = ChatMessageListModel::toVariant(m)["runs"].toList();
        // The message is nothing but the address, so it must give exactly one run. An address cut
        // short at a quote or a bracket would leave a second run with the rest.
        ASSERT_EQ(runs.size(), 1) << address.toStdString();
        w.root->setProperty("runs", runs);
        QString link;
        // The pointer over the text's start: the link under it is what a tap opens.
        const auto linkUnderText = [&] {
            // Two different points, so that every try really moves the pointer, even when the last
            // one left it over the text.
            QTest::mouseMove(w.window.get(), QPoint(3, 6));
            QTest::mouseMove(w.window.get(), QPoint(4, 8));
            QVariant run;
            // The hovered link is turned back into its run by the element itself, the step where
            // an escaped address could come out changed. Arguments and result are QVariants
            // because a QML function without declared types is called that way.
            QMetaObject::invokeMethod(w.root, "runOf", Q_RETURN_ARG(QVariant, run),
                                      Q_ARG(QVariant, w.root->property("hoveredLink")));
            link = run.toMap().value("target").toString();
            return !link.isEmpty();
        };
        ASSERT_TRUE(QTest::qWaitFor(linkUnderText)) << address.toStdString();
        EXPECT_EQ(link, address);
    }
}

// A message arriving, a reaction, the typing bubble or the divider moving
// touch only their own rows: the list keeps every other delegate, and after
// each change the rows are exactly those a fresh list would show.
TEST_F(ChannelGalleryTest, ChangesTouchOnlyTheirRows)
{
    // A smaller host that counts its delegates: made grows when one is completed, gone when one is
    // destroyed. The large cacheBuffer matters here too, as otherwise rows outside the view would
    // have no delegate and the counts would depend on the scroll position.
    const QByteArray counted = R"(
import QtQuick
import Zolvani
Item {
    id: root
    property var chatModel
    property int made: 0
    property int gone: 0
    ListView {
        anchors.fill: parent
        model: root.chatModel
        verticalLayoutDirection: ListView.BottomToTop
        cacheBuffer: 100000
        delegate: ChatMessageRow {
            width: ListView.view.width
            channelName: "Vantro"
            Component.onCompleted: root.made++
            Component.onDestruction: root.gone++
        }
    }
}
)";
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    QList<Message> messages;
    for (int i = 0; i < 12; ++i) {
        // One minute apart, so the order of the messages is fixed by their times.
        Message m = stored(QStringLiteral("m%1").arg(i), base.addSecs(60 * i));
        m.text = QStringLiteral("Message %1").arg(i);
        messages.append(m);
    }
    ChatMessageListModel rows;
    // 510 seconds after the base lies between m8 at 480 and m9 at 540, so the last visit does not
    // fall on the time of any message.
    rows.setPreviousOpenedAt(base.addSecs(60 * 8 + 30));
    rows.setMessages(messages, false);
    // Checks the model's signals against its contents at each change. In Fatal mode an announced
    // insert or removal that does not match the rows ends the run at once.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QmlWindow w(counted, QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&rows)));
    // The counts are only compared as differences, so every first delegate has to exist before the
    // steps begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.root->property("made").toInt() == rows.rowCount(); }));
    // Attached after the first fill, so it counts only what the steps cause. A reset would make
    // the view build all its delegates anew, which is what the model has to avoid.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);

    // Describes each row by kind, message id and number of different reactions. Text is not part
    // of the key, which is why the edited message is checked separately at the end.
    const auto keysOf = [](const QAbstractItemModel &model) {
        QStringList keys;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex at = model.index(i, 0);
            keys << model.data(at, ChatMessageListModel::KindRole).toString() + ":"
                        + model.data(at, ChatMessageListModel::MessageIdRole).toString() + ":"
                        + QString::number(model.data(at, ChatMessageListModel::MessageRole).toMap().value("reactions").toList().size());
        }
        return keys;
    };
    struct Step {
        const char *what;
        // Changes the test's own list and typing flag in place. The whole list is then given to
        // the model, which has to find out by itself which rows differ.
        std::function<void(QList<Message> &, bool &)> change;
        int made; // delegates built for the change
        int gone; // delegates destroyed by it
    };
    bool typing = false;
    // The steps build on each other: the reaction goes to m3, the deletion takes m5, and the last
    // step edits m12, which the first one added. A reaction or an edit must cost no delegate at
    // all, only new data for the one already there.
    const std::vector<Step> steps{
        {"a new message", [&](QList<Message> &list, bool &) {
             Message m = stored("m12", base.addSecs(60 * 12));
             m.text = "Fresh";
             list.append(m);
         }, 1, 0},
        {"a reaction on one message", [](QList<Message> &list, bool &) { list[3].reactions = {{"👍", 2, true}}; }, 0, 0},
        {"the channel starts typing", [](QList<Message> &, bool &t) { t = true; }, 1, 0},
        {"the channel stops typing", [](QList<Message> &, bool &t) { t = false; }, 0, 1},
        {"a message deleted", [](QList<Message> &list, bool &) { list.removeAt(5); }, 0, 1},
        {"an edit of the newest", [](QList<Message> &list, bool &) { list.last().text = "Fresh, edited"; }, 0, 0},
    };
    for (const Step &step : steps) {
        const int madeBefore = w.root->property("made").toInt();
        const int goneBefore = w.root->property("gone").toInt();
        step.change(messages, typing);
        rows.setMessages(messages, typing);
        // The view builds and destroys delegates a little later than the model changes, so it has
        // to come to rest before the counts are read.
        qml_scene::settle();
        EXPECT_EQ(w.root->property("made").toInt() - madeBefore, step.made) << step.what;
        EXPECT_EQ(w.root->property("gone").toInt() - goneBefore, step.gone) << step.what;
        // Filled in one go with the same last visit and the same messages, this is the reference
        // for a list that was changed step by step.
        ChatMessageListModel fresh;
        fresh.setPreviousOpenedAt(base.addSecs(60 * 8 + 30));
        fresh.setMessages(messages, typing);
        EXPECT_EQ(keysOf(rows), keysOf(fresh)) << step.what;
    }
    EXPECT_EQ(resets.count(), 0);
    // An edited message shows its new text in the delegate it kept.
    EXPECT_EQ(rows.messageAt(rows.indexOfMessage("m12")).value("text").toString(), "Fresh, edited");
}

// A file's leading mark: its thumbnail in a circle, the type badge while it
// loads and when it fails, and a download arrow without one. A picture opens
// over the whole window by tap and by Enter; Escape closes it.
TEST_F(ChannelGalleryTest, FileMarksAndThePictureOverTheWindow)
{
    struct Case {
        const char *id;
        QString thumbnail;
        const char *shown; // the one mark drawn once loading is over
    };
    // The local name hides the fixture's member, hence the this-> on the right.
    const QString service = this->service.baseUrl();
    // A missing picture on the service falls back to the type badge. A file URL counts as no
    // thumbnail at all and gives the arrow, just like the case without one.
    const std::vector<Case> cases{
        {"with-thumbnail", service + "/maths/images/cube-root.png", "zvCirclePicture"},
        {"thumbnail-gone", service + "/maths/images/no-such-picture.png", "fileBadge"},
        {"thumbnail-local", QStringLiteral("file:///etc/hostname"), "fileArrow"},
        {"no-thumbnail", QString(), "fileArrow"},
    };
    for (const Case &c : cases) {
        Message file = stored(c.id, QDateTime::currentDateTime());
        file.type = MessageType::file;
        // Two dots and capitals on purpose: the badge has to show the part after the last dot,
        // "PDF", and not "v2".
        file.filePath = service + "/files/Notes.v2.PDF";
        // Left unset when the case has none, instead of being set to an empty address.
        if (!c.thumbnail.isEmpty()) file.thumbnailUrl = c.thumbnail;
        ChatMessageListModel one;
        one.setMessages({file}, false);
        QmlWindow w(kGallery, QSize(400, 400));
        ASSERT_TRUE(w.root);
        w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&one)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("fileMark").isEmpty(); })) << c.id;
        // An item can be in the tree and still be hidden, so being found by name is not enough; at
        // least one has to be visible.
        const auto shown = [&](const char *name) {
            for (QQuickItem *item : w.items(name))
                if (item->isVisible()) return true;
            return false;
        };
        // The circle is looked for by class name within the mark. Only the start is compared,
        // because the QML engine may add a suffix of its own to the name of a type written in QML.
        const auto circleDrawn = [&] {
            QQuickItem *mark = w.items("fileMark").first();
            for (QQuickItem *child : mark->findChildren<QQuickItem *>())
                if (QByteArray(child->metaObject()->className()).startsWith("ZvCirclePicture") && child->isVisible()) return true;
            return false;
        };
        // The picture comes over HTTP and is decoded before it is drawn, so this wait is given
        // more time than the default.
        if (QByteArray(c.shown) == "zvCirclePicture") {
            ASSERT_TRUE(QTest::qWaitFor(circleDrawn, 20000)) << c.id;
            EXPECT_FALSE(shown("fileArrow"));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown(c.shown); }, 20000)) << c.id;
            EXPECT_FALSE(circleDrawn()) << c.id;
            // Checked in both directions: the badge is there when it is the expected mark and
            // absent when the arrow is.
            EXPECT_EQ(shown("fileBadge"), QByteArray(c.shown) == "fileBadge") << c.id;
        }
        if (QByteArray(c.shown) == "fileBadge")
            EXPECT_EQ(w.items("fileBadge").first()->childItems().value(0)->property("text").toString(), "PDF");
    }

    Message picture = stored("picture", QDateTime::currentDateTime());
    picture.type = MessageType::image;
    picture.text = "Cube roots";
    picture.filePath = service + "/maths/images/cube-root.png";
    // An image message without a file path, one minute older. Its button is built like the other,
    // so the test waits for two.
    Message empty = stored("no-picture", QDateTime::currentDateTime().addSecs(-60));
    empty.type = MessageType::image;
    ChatMessageListModel rows;
    rows.setMessages({empty, picture}, false);
    QmlWindow w(kGallery, QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("chatModel", QVariant::fromValue(static_cast<QObject *>(&rows)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.items("messageImageOpen").size() == 2; }));
    // Just one of the two buttons may be enabled, and it is the one to open. If neither were, the
    // pointer would stay null and the assert after the loop would stop the test.
    QQuickItem *open = nullptr;
    for (QQuickItem *button : w.items("messageImageOpen")) {
        if (button->isEnabled()) open = button;
        else EXPECT_FALSE(button->isEnabled()) << "a message without a picture opens nothing";
    }
    ASSERT_NE(open, nullptr);
    // Gives the visible image of the viewer, or null while it is closed. The cast is needed
    // because both returns of the lambda must have the same type.
    const auto viewerShown = [&] {
        for (QQuickItem *image : w.items("sharedMediaImage"))
            if (image->isVisible()) return image;
        return static_cast<QQuickItem *>(nullptr);
    };
    qml_scene::click(w, open);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerShown() != nullptr; }));
    EXPECT_EQ(viewerShown()->property("source").toUrl(), QUrl(service + "/maths/images/cube-root.png"));
    // The position label may be missing or merely hidden; both count as not shown.
    EXPECT_TRUE(w.items("sharedMediaPosition").isEmpty() || !w.items("sharedMediaPosition").first()->isVisible())
        << "one picture has no \"1 of 1\"";
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerShown() == nullptr; }));

    // The viewer has just been closed by a key, so the focus is put back on the button before
    // Return is tried.
    open->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerShown() != nullptr; }));
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerShown() == nullptr; }));
}

// The full picker: tones go after the base character in place of its
// presentation selector; the recents keep 28, newest first, across pickers.
TEST_F(ChannelGalleryTest, ThePickersTonesAndRecents)
{
    struct Tone { QString emoji; int tone; QString shown; };
    // Tone 0 means none, and 1 to 5 run from the lightest to the darkest. A tone out of that
    // range, such as 9, leaves the emoji unchanged. The victory hand is written with a
    // presentation selector, which has to make way for the tone instead of staying in front of it.
    const Tone tones[] = {
        {"👍", 0, "👍"},
        {"👍", 1, "👍🏻"},
        {"👍", 5, "👍🏿"},
        {"✌️", 3, "✌🏽"},
        {"🙋", 2, "🙋🏼"},
        {"👍", 9, "👍"},
    };
    for (const Tone &t : tones) EXPECT_EQ(EmojiPicker::toned(t.emoji, t.tone), t.shown) << t.emoji.toStdString() << t.tone;
    // 140 divided by the grid's seven columns is 20. The same division for 1300 gives about 185,
    // and the size stops at 28.
    EXPECT_EQ(EmojiPicker::emojiSize(140), 20);
    EXPECT_EQ(EmojiPicker::emojiSize(1300), 28);

    // The recents live in the stored preferences, so whatever another test has left there must go
    // before an empty list can be expected.
    SharedPreferenceManager().setString(EmojiPicker::recentsKey(), std::nullopt);
    {
        // The inner scope ends this picker before the next one is made, so the recents read
        // afterwards can only come from the store.
        EmojiPicker picker;
        EXPECT_EQ(picker.tabs().first(), "Recents");
        EXPECT_EQ(picker.tab(), 0);
        EXPECT_EQ(picker.emptyText(), "No Recents");
        picker.setTab(2);
        picker.setSkinTone(4);
        EXPECT_TRUE(picker.emojis().contains("👍🏾"));
        EXPECT_TRUE(picker.emojis().contains("🤝")) << "an emoji without tones stays as it is";
        // Thirty choices are two more than the list keeps, so the emojis at 0 and 1 drop out. The
        // one at 3 is still among the recents when it is chosen again, and it has to move to the
        // front instead of standing there twice.
        for (int i = 0; i < 30; ++i) picker.choose(picker.emojis().at(i));
        picker.choose(picker.emojis().at(3));
    }
    EmojiPicker again;
    EXPECT_EQ(again.emptyText(), QString());
    // A new picker opens on tab 0, the recents, so its emojis are the stored list. They come back
    // with their tone, as they were chosen.
    const QStringList recents = again.emojis();
    EXPECT_EQ(recents.size(), EmojiPicker::recentLimit);
    EXPECT_EQ(recents.first(), EmojiPicker::toned("🙌", 4)) << "the last choice first, once";
    EXPECT_EQ(recents.count(recents.first()), 1);
}

// The menu by keyboard: the more button opens the picker, a category and a
// tone by Enter, and Enter on the grid hands the emoji to the host, once,
// and closes the menu.
TEST_F(ChannelGalleryTest, TheMenusFullPickerByKeyboard)
{
    // Both the "No Recents" text and the single recent expected at the end depend on starting from
    // an empty list.
    SharedPreferenceManager().setString(EmojiPicker::recentsKey(), std::nullopt);
    test_env::QmlWarnings warnings;
    // The rectangle stands in for the pressed message the menu is opened on. Each pick is appended
    // to the list, so an emoji handed over twice would show up as a second entry.
    QmlWindow w(R"(
import QtQuick
import Zolvani
Item {
    id: root
    property var picked: []
    Rectangle { id: bubble; objectName: "pressed"; x: 10; y: 300; width: 200; height: 60; activeFocusOnTab: true }
    MessageContextMenu { id: menu; objectName: "menu"; onReact: (emoji) => root.picked = root.picked.concat([emoji]) }
    function openMenu() { menu.openFor({"id": "m1", "isMe": false, "reactions": []}, bubble) }
}
)", QSize(400, 800));
    ASSERT_TRUE(w.root);
    // Items of the window's tree, delegates among them.
    const auto item = [&](const char *name) { return w.items(QString::fromLatin1(name)).value(0); };
    QMetaObject::invokeMethod(w.root, "openMenu");
    QQuickItem *menu = item("menu");
    ASSERT_TRUE(menu && menu->isVisible());
    QQuickItem *more = item("moreReactions");
    ASSERT_NE(more, nullptr);
    more->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    // The panel is created on demand: it is not expected before the button is pressed, and it has
    // to be gone when the menu is opened again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("emojiPickerPanel") != nullptr; }));
    QQuickItem *panel = item("emojiPickerPanel");
    EXPECT_EQ(panel->height(), 350);
    EXPECT_EQ(panel->width(), 400);
    EXPECT_TRUE(item("emojiPickerEmpty")->isVisible()) << "No Recents";
    // Seven columns share the 400 pixels without being rounded to whole ones, so the expected
    // width is a fraction.
    EXPECT_DOUBLE_EQ(item("emojiGrid")->property("cellWidth").toDouble(), 400.0 / 7);
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        test_env::awaitFrames();
        EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), "channel_chat", QStringLiteral("emoji_picker_400_%1").arg(dark ? "dark" : "light")));
    }

    // Both items are dereferenced right below, so their absence has to stop the test here and not
    // crash it.
    ASSERT_TRUE(item("emojiTab2") && item("skinTone2"));
    item("emojiTab2")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    // The tone is chosen after the category, and the grid has to show the emojis of that category
    // in the new tone.
    item("skinTone2")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    QQuickItem *grid = item("emojiGrid");
    ASSERT_NE(grid, nullptr);
    grid->forceActiveFocus(Qt::TabFocusReason);
    // One step to the right from where the grid starts, so the emoji picked also shows that the
    // arrow keys move the selection.
    QTest::keyClick(w.window.get(), Qt::Key_Right);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    // One entry in the list means the emoji was handed over once. It carries the chosen second
    // tone, the same one the tone table in the test above gives for 2.
    EXPECT_EQ(w.root->property("picked").toStringList(), QStringList{"👎🏼"});
    // A separate picker reads the recents from the store, and the toned form is what was kept.
    EXPECT_EQ(EmojiPicker().emojis(), QStringList{"👎🏼"}) << "kept among the recents";

    // Opened again, the menu starts without the picker.
    QMetaObject::invokeMethod(w.root, "openMenu");
    // Gives the menu time to create whatever it would show, so that the missing panel is a real
    // result and not just an early look.
    qml_scene::settle();
    EXPECT_EQ(item("emojiPickerPanel"), nullptr);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace channel_gallery_test
