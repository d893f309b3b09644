// The channel in the whole program against the sample service and a real
// chat peer: a channel link opens the full-screen channel; the second opening
// shows the unread divider above the message that came live since; a pin
// jump highlights its message; the context menu's 👍 reaches the store; and
// sharing copies the message and its link through the share dialog.
#include "support/home_banners.h"
#include "support/program_fixture.h"
#include "support/recording_launcher.h"
#include "support/rich_text_keys.h"
#include "support/test_paths.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/daily_chat_screen_state.h"
#include "core/socket/socket_service.h"
#include "support/socketio_peer.h"
#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/standalone/channel_walkthrough.h"
#include "persistence/shared_preference_manager.h"
#include "view_model/chat_cubit.h"
#include "repository/channel_mute_repository.h"
#include "screens/shared_content/shared_content_screen_state.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/toast/toast_controller.h"

#include <QBuffer>
#include <QClipboard>
#include <QJsonArray>
#include <QImage>
#include <QSGRendererInterface>
#include <QGuiApplication>

namespace channel_road_test {

class ChannelRoad : public program_fixture::ProgramTest {
protected:
    // The voice messages of the shared content play the made sounds.
    ChannelRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }

    // The program's chat socket is one for the process, made with the
    // address it first read: one peer serves every run of the test.
    static SocketIoPeer &sharedPeer()
    {
        static SocketIoPeer *peer = new SocketIoPeer;
        return *peer;
    }
    SocketIoPeer &peer = sharedPeer();
    std::optional<test_env::ScopedEnv> chatHost;

    void SetUp() override
    {
        ASSERT_TRUE(peer.isRunning());
        chatHost.emplace("ZOLVANI_CHAT_WEBSOCKET_URL", peer.url().toString().toUtf8());
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        chatHost.reset();
    }
    DailyChatScreenState *chat() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<DailyChatScreenState *>() : nullptr;
    }
    // Signed in, the channel open, its walkthrough put away and the live
    // connection up.
    void openLiveChannel()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(openChannel());
        ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));
        ASSERT_TRUE(waitUntil([&] { return SocketService::instance().isConnected(); }));
    }
    // The sender and the time (as the service writes it) of the shown message `id`.
    void senderAndTimeOf(const QString &id, QString &sender, QString &at)
    {
        for (const Message &shown : chat()->rows()->layout().displayed()) {
            if (shown.id != id) continue;
            sender = shown.senderId;
            at = shown.timestamp.toUTC().toString(Qt::ISODateWithMs);
        }
        ASSERT_FALSE(at.isEmpty()) << "message " << id.toStdString() << " is not shown";
    }
    // The menu key on `bubble` opens its menu: the menu and its message's id.
    void openMenuOn(QQuickItem *bubble, QQuickItem *&menu, QString &id)
    {
        bubble->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Menu);
        menu = find(QStringLiteral("messageContextMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        id = menu->property("message").toMap().value("id").toString();
        ASSERT_FALSE(id.isEmpty());
    }
    bool openChannel()
    {
        if (!appRouter().navigateByPath(QStringLiteral("/broadcast/vantro-daily"))) return false;
        if (!arrive(QStringLiteral("StandaloneDailyChatRoute"))) return false;
        return waitUntil([&] { return chat() && chat()->phase() == "ready" && !chat()->messagesLoading() && chat()->rows()->rowCount() > 0; });
    }
    ChannelWalkthrough *walkthrough() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<ChannelWalkthrough *>() : nullptr;
    }
    bool walkthroughShown() const
    {
        QQuickItem *tour = find(QStringLiteral("channelWalkthrough"), nullptr, 0);
        return tour && tour->isVisible();
    }
};

TEST_F(ChannelRoad, LinkDividerPinJumpReactionAndShare)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const auto joinsBefore = peer.events("join_channel").size();

    ASSERT_TRUE(openChannel());
    // The first visit ever walks through the header and the posts by keyboard.
    ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
    ASSERT_NE(walkthrough(), nullptr);
    EXPECT_TRUE(SharedPreferenceManager().getBool(ChannelWalkthrough::seenKey())) << "recorded as it starts";
    QStringList titles;
    for (int step = 0; step < ChannelWalkthrough::stepCount; ++step) {
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("walkthroughTitle"))->property("text").toString() == walkthrough()->title(); }));
        titles << walkthrough()->title() + " @" + walkthrough()->anchor();
        if (step != 1) grabThemes("channel_chat", QStringLiteral("walkthrough_%1").arg(walkthrough()->anchor()), {400, 1300});
        QTest::keyClick(view.get(), Qt::Key_Return);
    }
    EXPECT_EQ(titles, (QStringList{"Everything the channel shared @channel", "Search this channel @search", "The posts @posts"}));
    ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));
    EXPECT_EQ(chat()->channelName(), "Vantro");
    EXPECT_EQ(chat()->subscriberLabel(), "1,23,457 subscribers") << "subscribed on the first opening";
    EXPECT_FALSE(chat()->rows()->layout().showsDivider()) << "a first opening has no divider";
    ASSERT_TRUE(waitUntil([&] { return peer.events("join_channel").size() > joinsBefore || SocketService::instance().isConnected(); }));
    ASSERT_TRUE(waitUntil([&] { return SocketService::instance().isConnected(); }));

    // Something new while the student is away.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const QString liveId = "live-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(peer.emitToAll("message", {QJsonObject{{"id", liveId}, {"chatId", "vantro-daily"}, {"senderId", "admin"},
                                                      {"text", "Fresh from the newsroom"},
                                                      {"timestamp", QDateTime::currentDateTimeUtc().addSecs(5).toString(Qt::ISODateWithMs)}}}));
    ASSERT_TRUE(openChannel());
    EXPECT_FALSE(walkthroughShown()) << "once per device";
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(liveId) >= 0; }));
    // The list follows the newest message on its next turn and lays its rows
    // out before the window draws them: what the student first sees, and the
    // place a scroll of hers starts from.
    ASSERT_TRUE(nextFrame());
    const ChatListLayout &layout = chat()->rows()->layout();
    ASSERT_TRUE(layout.showsDivider());
    EXPECT_EQ(layout.dividerIndex(), *layout.listIndexForMessage(liveId) + 1) << "directly above the oldest unread";
    QQuickItem *list = find(QStringLiteral("chatList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *divider = find(QStringLiteral("unreadDivider"), list, 0);
        if (!divider) return false;
        const QRectF shown = divider->mapRectToItem(list, QRectF(0, 0, divider->width(), divider->height()));
        return shown.top() >= 0 && shown.bottom() <= list->height();
    })) << "the divider comes into view on opening";

    // Far from the newest end a message from the channel moves nothing and
    // the button shows; the button goes back to the newest end.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(waitUntil([&] { return chat()->showScrollToBottom(); }));
    const QString laterId = liveId + "-later";
    ASSERT_TRUE(peer.emitToAll("message", {QJsonObject{{"id", laterId}, {"chatId", "vantro-daily"}, {"senderId", "admin"},
                                                      {"text", "And one more"},
                                                      {"timestamp", QDateTime::currentDateTimeUtc().addSecs(6).toString(Qt::ISODateWithMs)}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(laterId) >= 0; }));
    EXPECT_TRUE(waitUntil([&] { return list->property("keptId").toString().isEmpty(); }));
    EXPECT_GE(list->property("offsetFromNewest").toReal(), 100) << "no jump while reading older messages";
    EXPECT_TRUE(chat()->showScrollToBottom());
    QQuickItem *toBottom = find(QStringLiteral("scrollToBottom"));
    ASSERT_NE(toBottom, nullptr);
    toBottom->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !chat()->showScrollToBottom() && list->property("offsetFromNewest").toReal() < 1; }));

    // The pinned bar by keyboard: Enter jumps to the first pin and highlights it.
    ASSERT_TRUE(waitUntil([&] { return chat()->showsPinnedBar(); }));
    QQuickItem *bar = find(QStringLiteral("pinnedMessagesBar"));
    ASSERT_NE(bar, nullptr);
    bar->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return chat()->highlightedMessageId() == "vd-quiz-1"; }));

    // The list button opens every pin; the keyboard lands on the first row,
    // Tab moves to the second and Enter closes the sheet and jumps there.
    QQuickItem *allPins = find(QStringLiteral("allPinsButton"));
    ASSERT_NE(allPins, nullptr);
    allPins->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *overlay = view->contentItem();
    QQuickItem *pinList = find(QStringLiteral("pinnedSheetList"), overlay);
    ASSERT_NE(pinList, nullptr);
    EXPECT_EQ(find(QStringLiteral("pinnedSheetHeader"), overlay)->property("text").toString(), "Pinned Messages (2/10)");
    QList<QQuickItem *> pinRows;
    for (int i = 0; i < 2; ++i) {
        QQuickItem *row = nullptr;
        ASSERT_TRUE(waitUntil([&] { QMetaObject::invokeMethod(pinList, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i)); return row != nullptr; }));
        pinRows.append(row);
    }
    EXPECT_TRUE(pinRows[0]->property("modelData").toMap().value("title").toString().startsWith("📊 Poll: Which Article"));
    EXPECT_TRUE(pinRows[0]->property("modelData").toMap().value("subtitle").toString().startsWith("Pinned by Admin • "));
    ASSERT_TRUE(waitUntil([&] { return pinRows[0]->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(pinRows[1]->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return chat()->highlightedMessageId() == "vd-welcome"; }));
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(overlay, QStringLiteral("pinnedSheetList")) == nullptr; }));

    // Right-click a message, then 👍 from the quick reactions by keyboard.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("bubbleCard"), nullptr, 0) != nullptr; }));
    // A bubble whose middle is inside the list's window (delegates beyond
    // it are kept ready too).
    QQuickItem *card = nullptr;
    const QRectF window = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
        if (card) return;
        if (item->objectName() == "bubbleCard" && item->isVisible()
            && window.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2))))
            card = item;
        for (QQuickItem *child : item->childItems()) look(child);
    };
    look(list);
    ASSERT_NE(card, nullptr);
    const QPoint centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, centre);
    QQuickItem *menu = find(QStringLiteral("messageContextMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    const QString pressedId = menu->property("message").toMap().value("id").toString();
    ASSERT_FALSE(pressedId.isEmpty());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] {
        const ChatLoaded *loaded = chat()->cubit()->loaded();
        if (!loaded) return false;
        for (const Message &m : loaded->messages)
            if (m.id == pressedId)
                for (const Reaction &r : m.reactions)
                    if (r.emoji == "👍" && r.isMe) return true;
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("/api/v1/messages/" + pressedId + "/react").isEmpty(); }));

    // The menu key opens the menu of the message that has the keyboard; Escape closes it.
    QQuickItem *bubble = find(QStringLiteral("messageBubble"));
    ASSERT_NE(bubble, nullptr);
    bubble->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    // The chat under the menu is blurred where the scene can draw effects.
    if (view->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        EXPECT_TRUE(find(QStringLiteral("menuBlur"), menu)->isVisible());
    // The more button opens the full picker; Escape still closes the menu.
    QQuickItem *more = find(QStringLiteral("moreReactions"), menu);
    ASSERT_NE(more, nullptr);
    more->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(find(QStringLiteral("emojiGrid"), menu), nullptr);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("emojiGrid"), menu)->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    // The keyboard is back on the message it left, not nowhere.
    const QQuickItem *focused = view->activeFocusItem();
    EXPECT_TRUE(focused && focused->objectName() == "messageBubble")
        << (focused ? focused->objectName().toStdString() : "no item");

    // Share: the dialog copies the message and its link.
    chat()->shareMessage(pressedId);
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyText")));
    const QString shared = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(shared.endsWith("/broadcast/vantro-daily/" + pressedId)) << shared.toStdString();
    grabThemes("channel_chat", "channel_page", {400, 1300});
}

// What the channel shared, by keyboard: the pill opens the five tabs, a PDF
// opens in the reader, a voice message plays, and the channel is muted for a
// day and turned back on.
TEST_F(ChannelRoad, SharedContentTabsFileVoiceAndMute)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(openChannel());
    // Escape skips the walkthrough.
    ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));
    EXPECT_EQ(walkthrough()->step(), -1);

    QQuickItem *pill = find(QStringLiteral("channelPill"));
    ASSERT_NE(pill, nullptr);
    pill->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("SharedContentRoute")));
    auto *shared = currentPage()->findChild<SharedContentScreenState *>();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->title(), "Vantro");
    EXPECT_EQ(shared->channelId(), "vantro-daily");
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < 5; ++i)
            if (shared->tab(i)->loading() || shared->tab(i)->count() == 0) return false;
        return true;
    })) << "all five tabs load at once";
    EXPECT_EQ(shared->tab(0)->label(), "Media (24)");
    const auto mediaAsked = service.requestsTo("/api/v1/channels/vantro-daily/shared-content");
    EXPECT_GE(mediaAsked.size(), 5);

    // The files tab by keyboard; Enter on its PDF opens the reader.
    QQuickItem *filesTab = find(QStringLiteral("sharedTab1"));
    ASSERT_NE(filesTab, nullptr);
    filesTab->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *fileTile = find(QStringLiteral("sharedFileTile"));
    ASSERT_NE(fileTile, nullptr);
    EXPECT_EQ(find(QStringLiteral("sharedFileBadge"))->property("text").toString(), "PDF");
    fileTile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("SharedContentRoute")));

    // The voice tab: a voice message plays from here, and stops as the page goes.
    QQuickItem *voiceTab = find(QStringLiteral("sharedTab3"));
    voiceTab->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *play = find(QStringLiteral("voicePlayButton"));
    ASSERT_NE(play, nullptr);
    play->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // It plays: the clip is loaded and its time moves, not merely asked for.
    ChatAudioPlayer &voice = ChatAudioPlayer::instance();
    ASSERT_TRUE(waitUntil([&] {
        return voice.currentIdText() == shared->voicePrefix() + "sc-voice-1" && voice.playing()
               && voice.processingState() == ChatAudioPlayer::Processing::ready && voice.positionMs() > 0;
    })) << "the voice message is not playing";

    // Mute for a day from the sheet of durations, then back on.
    const auto toastShown = [](const QString &text) {
        ToastController &toasts = ToastController::instance();
        for (int i = 0; i < toasts.rowCount(); ++i)
            if (toasts.data(toasts.index(i), ToastController::MessageRole).toString() == text) return true;
        return false;
    };
    QQuickItem *mute = find(QStringLiteral("sharedMute"));
    ASSERT_NE(mute, nullptr);
    mute->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *oneDay = find(QStringLiteral("muteChoice3"), view->contentItem());
    ASSERT_NE(oneDay, nullptr);
    EXPECT_EQ(oneDay->property("label").toString(), "1 day");
    oneDay->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shared->isMuted() && !shared->muteBusy(); }));
    const auto muted = service.requestsTo("/api/v1/channels/vantro-daily/mute");
    ASSERT_EQ(muted.size(), 1);
    EXPECT_EQ(muted.at(0).method, "POST");
    EXPECT_EQ(muted.at(0).json().value("durationMinutes"), QJsonValue(1440));
    EXPECT_TRUE(shared->mutedUntil().isValid());
    EXPECT_TRUE(waitUntil([&] { return toastShown(ChannelMuteRepository::mutedToast({true, shared->mutedUntil()}, QDateTime::currentDateTime())); }));
    EXPECT_EQ(find(QStringLiteral("sharedMute"))->property("label").toString(), "Unmute");
    mute->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !shared->isMuted() && !shared->muteBusy(); }));
    EXPECT_EQ(service.requestsTo("/api/v1/channels/vantro-daily/mute").last().method, "DELETE");
    EXPECT_TRUE(waitUntil([&] { return toastShown("Notifications back on"); }));
    grabThemes("channel_chat", "shared_content", {400, 1300});

    // "Open" goes back to the channel beneath; the voice message this page started stops.
    QQuickItem *open = find(QStringLiteral("sharedOpen"));
    open->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("StandaloneDailyChatRoute")));
    ASSERT_TRUE(waitUntil([&] { return !ChatAudioPlayer::instance().currentId(); }));
}

// The home's channel banner, brought to the front and opened by Enter, opens the channel it names full screen.
TEST_F(ChannelRoad, TheHomeBannerOpensTheChannel)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    QQuickItem *banners = find(QStringLiteral("homeBanners"), nullptr, 10000);
    ASSERT_NE(banners, nullptr);
    auto *carousel = banners->property("carousel").value<HomeBannerCarouselState *>();
    ASSERT_TRUE(carousel && waitUntil([&] { return carousel->count() == 4; }));
    ASSERT_TRUE(home_banners::bringToFront(carousel, QStringLiteral("Vantro daily")));
    banners->forceActiveFocus();
    ASSERT_TRUE(banners->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("StandaloneDailyChatRoute")));
    const auto *args = appRouter().topPage()->record.argsAs<StandaloneDailyChatRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->channelId, QStringLiteral("vantro-daily"));
    ASSERT_TRUE(waitUntil([&] { return chat() && chat()->phase() == "ready" && chat()->channelId() == "vantro-daily"; }));
}

// A picture of thousands of pixels a side is decoded at the size it is drawn,
// in the bubble and over the window, never whole.
TEST_F(ChannelRoad, AHugePictureIsDecodedAtItsDrawnSize)
{
    QImage huge(6000, 4500, QImage::Format_Mono);
    huge.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    service.on("GET", "/files/huge-picture.png", fake_api::Reply::text(png, "image/png"));

    ASSERT_NO_FATAL_FAILURE(openLiveChannel());
    const QString id = "huge-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString address = service.baseUrl() + "/files/huge-picture.png";
    ASSERT_TRUE(peer.emitToAll("message", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}, {"senderId", "admin"},
                                                      {"type", "image"}, {"filePath", address}, {"text", "A big one"},
                                                      {"timestamp", QDateTime::currentDateTimeUtc().addSecs(5).toString(Qt::ISODateWithMs)}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(id) >= 0; }));
    const std::function<QQuickItem *(QQuickItem *, const QString &)> readyUnder = [&](QQuickItem *item, const QString &name) -> QQuickItem * {
        if (item->objectName() == name && item->isVisible() && item->property("source").toUrl() == QUrl(address)
            && item->property("status").toInt() == 1)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = readyUnder(child, name)) return found;
        return nullptr;
    };
    const auto readyImage = [&](const char *name) { return readyUnder(view->contentItem(), QString::fromLatin1(name)); };
    ASSERT_TRUE(waitUntil([&] { return readyImage("messageImage") != nullptr; }, 30000));
    QQuickItem *inBubble = readyImage("messageImage");
    const qreal dpr = view->devicePixelRatio();
    // Cropped to its box: one side fits the box, the other may overhang it.
    EXPECT_TRUE(inBubble->implicitWidth() <= std::ceil(inBubble->width() * dpr) + 1
                || inBubble->implicitHeight() <= std::ceil(inBubble->height() * dpr) + 1)
        << inBubble->implicitWidth() << "x" << inBubble->implicitHeight();
    EXPECT_LT(inBubble->implicitWidth(), 6000);

    QQuickItem *open = inBubble->parentItem();
    ASSERT_EQ(open->objectName(), "messageImageOpen");
    open->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return readyImage("sharedMediaImage") != nullptr; }, 30000));
    QQuickItem *full = readyImage("sharedMediaImage");
    EXPECT_TRUE(full->implicitWidth() <= std::ceil(view->width() * 2 * dpr) + 1
                || full->implicitHeight() <= std::ceil(view->height() * 2 * dpr) + 1)
        << full->implicitWidth() << "x" << full->implicitHeight();
    EXPECT_LT(full->implicitWidth(), 6000);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return readyImage("sharedMediaImage") == nullptr; }));
}

// A message the channel takes back while its menu is open closes the menu,
// and a copy of it asked for late leaves the clipboard as it was.
TEST_F(ChannelRoad, AMessageTakenBackWhileItsMenuIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(openLiveChannel());

    QQuickItem *bubble = find(QStringLiteral("messageBubble"));
    ASSERT_NE(bubble, nullptr);
    QQuickItem *menu = nullptr;
    QString id;
    ASSERT_NO_FATAL_FAILURE(openMenuOn(bubble, menu, id));
    ASSERT_GE(chat()->rows()->indexOfMessage(id), 0);

    ASSERT_TRUE(peer.emitToAll("message_deleted", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(id) < 0; }));
    EXPECT_TRUE(waitUntil([&] { return !menu->isVisible(); })) << "the menu of a message gone stays open";

    QGuiApplication::clipboard()->setText(QStringLiteral("the student's own words"));
    chat()->copyMessage(id);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the student's own words"));
}

// The student's own message taken back (on another device) while the
// question "Delete Message" is up: the question goes with the message, and
// the service is never asked to delete a message already gone.
TEST_F(ChannelRoad, TheDeleteQuestionGoesWithItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(openLiveChannel());

    const QString id = "own-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(peer.emitToAll("message", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"},
                                                      {"senderId", "64f1c2a9e3b7d81f2a6c9e01"}, {"isMe", true},
                                                      {"text", "A note of my own"},
                                                      {"timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(id) >= 0; }));
    // The visible item under `item` that `is` picks.
    const std::function<QQuickItem *(QQuickItem *, const std::function<bool(QQuickItem *)> &)> seek =
        [&](QQuickItem *item, const std::function<bool(QQuickItem *)> &is) -> QQuickItem * {
        if (!item || !item->isVisible()) return nullptr;
        if (is(item)) return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = seek(child, is)) return found;
        return nullptr;
    };
    QQuickItem *bubble = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (bubble = seek(currentPage(), [&](QQuickItem *item) {
                    return item->objectName() == QLatin1String("messageBubble")
                        && item->property("message").toMap().value("id").toString() == id;
                }));
    })) << "the own message is shown";
    bubble->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Menu);
    QQuickItem *menu = find(QStringLiteral("messageContextMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    ASSERT_EQ(menu->property("message").toMap().value("id").toString(), id);
    QQuickItem *remove = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (remove = seek(menu, [](QQuickItem *item) {
                    return item->objectName() == QLatin1String("menuAction")
                        && item->property("modelData").toString() == QLatin1String("Delete");
                }));
    })) << "the own message's menu offers Delete";
    ASSERT_TRUE(QMetaObject::invokeMethod(remove, "run"));
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame")) != nullptr; }))
        << "the question is asked";

    ASSERT_TRUE(peer.emitToAll("message_deleted", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(id) < 0; }));
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame")); }))
        << "the question about a message gone stays up";

    // Even asked straight, a message already gone is not asked for again.
    chat()->deleteMessage(id);
    ASSERT_TRUE(atRest());
    for (const fake_api::RecordedRequest &request : service.requests())
        EXPECT_FALSE(request.method == QLatin1String("DELETE") && request.path.contains(id)) << qPrintable(request.path);
}

// A message the channel edits while its menu is open: the menu holds the
// message as it now is, and its Copy takes the new words.
TEST_F(ChannelRoad, AMessageEditedWhileItsMenuIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(openLiveChannel());

    QQuickItem *bubble = find(QStringLiteral("messageBubble"));
    ASSERT_NE(bubble, nullptr);
    QQuickItem *menu = nullptr;
    QString id;
    ASSERT_NO_FATAL_FAILURE(openMenuOn(bubble, menu, id));
    QString sender;
    QString at;
    ASSERT_NO_FATAL_FAILURE(senderAndTimeOf(id, sender, at));

    const QString edited = QStringLiteral("Corrected: the exam is on the 14th");
    ASSERT_TRUE(peer.emitToAll("message_edited",
                               {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}, {"senderId", sender}, {"text", edited},
                                            {"reactions", QJsonArray{QJsonObject{{"emoji", "🎉"}, {"count", 3}}}},
                                            {"timestamp", at}}}));
    const auto shownText = [&] {
        const int row = chat()->rows()->indexOfMessage(id);
        return row < 0 ? QString() : chat()->rows()->messageAt(row).value("text").toString();
    };
    ASSERT_TRUE(waitUntil([&] { return shownText() == edited; })) << shownText().toStdString();
    EXPECT_TRUE(menu->isVisible());
    const QVariantMap now = menu->property("message").toMap();
    EXPECT_EQ(now.value("text").toString(), edited) << "the menu kept the message as it was";
    EXPECT_EQ(now.value("reactions").toList().size(), 1);

    QGuiApplication::clipboard()->clear();
    // The actions are made by a repeater: they are visual children only.
    const std::function<QQuickItem *(QQuickItem *)> copyUnder = [&](QQuickItem *item) -> QQuickItem * {
        if (item->objectName() == QLatin1String("menuAction") && item->property("modelData").toString() == QLatin1String("Copy"))
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = copyUnder(child)) return found;
        return nullptr;
    };
    QQuickItem *copy = copyUnder(menu);
    ASSERT_NE(copy, nullptr);
    copy->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), edited);
}

// A message's link by keyboard: Enter opens it through the message's own
// handler; the message edited while the keys are on its link, Enter at once
// opens the link the message has now.
TEST_F(ChannelRoad, AMessagesLinkOpensByKeyboardAndAnEditMovesTheKeysToItsNewLink)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([previous] { LinkLauncher::setInstance(previous); });
    ASSERT_NO_FATAL_FAILURE(openLiveChannel());
    QQuickItem *menu = nullptr;
    QString id;
    ASSERT_NO_FATAL_FAILURE(openMenuOn(find(QStringLiteral("messageBubble")), menu, id));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    QString sender;
    QString at;
    ASSERT_NO_FATAL_FAILURE(senderAndTimeOf(id, sender, at));
    const auto edit = [&](const QString &text) {
        return peer.emitToAll("message_edited", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}, {"senderId", sender},
                                                             {"text", text}, {"timestamp", at}}});
    };
    // The text of the message's bubble, found again after each change.
    const auto linkedText = [&]() -> QQuickItem * {
        // The bubbles are the list's rows: walked in the drawn tree.
        const std::function<QQuickItem *(QQuickItem *)> under = [&](QQuickItem *item) -> QQuickItem * {
            if (item->objectName() == QLatin1String("messageBubble") && item->isVisible()
                && item->property("message").toMap().value("id").toString() == id)
                if (QQuickItem *links = rich_text_keys::linksOf(item)) return links->parentItem();
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = under(child)) return found;
            return nullptr;
        };
        QQuickItem *page = currentPage();
        return page ? under(page) : nullptr;
    };
    ASSERT_TRUE(edit(QStringLiteral("Read https://zolvani.com/exams/ssc-cgl before the mock")));
    QQuickItem *text = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (text = linkedText()) && rich_text_keys::addressesOf(text).size() == 1; }));
    rich_text_keys::linksOf(text)->forceActiveFocus(Qt::TabFocusReason);
    const QString first = rich_text_keys::addressesOf(text).first();
    ASSERT_TRUE(waitUntil([&] { return rich_text_keys::onLink(view.get(), text, first); }))
        << rich_text_keys::onLink(view.get(), text, first).message();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 1; }));
    EXPECT_EQ(launcher.launched.first(), "https://zolvani.com/exams/ssc-cgl");

    ASSERT_TRUE(edit(QStringLiteral("Moved: https://zolvani.com/exams/ibps-po")));
    ASSERT_TRUE(waitUntil([&] { return text->property("text").toString().contains(QLatin1String("ibps-po")); }));
    ASSERT_EQ(view->activeFocusItem(), rich_text_keys::linksOf(text)) << "the keys stay with the edited message";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 2; }));
    EXPECT_EQ(launcher.launched.at(1), "https://zolvani.com/exams/ibps-po");
}

// The walkthrough's ring keeps to what it points at when the window is
// resized mid-step.
TEST_F(ChannelRoad, TheWalkthroughFollowsAResizedWindow)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(openChannel());
    ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
    QQuickItem *tour = find(QStringLiteral("channelWalkthrough"));
    ASSERT_NE(tour, nullptr);
    const auto ringAt = [&] { return tour->property("targetRect").toRectF(); };
    // The search pill sits at the header's right end; the posts band a little
    // below the middle of the page.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return walkthrough()->anchor() == "search"; }));
    const QSize size = view->size();
    view->resize(size.width() + 300, size.height());
    ASSERT_TRUE(waitUntil([&] { return tour->width() >= size.width() + 300; }));
    QQuickItem *search = find(QStringLiteral("channelSearchButton"));
    ASSERT_NE(search, nullptr);
    const auto searchRight = [&] { return search->mapToItem(tour, QPointF(search->width(), 0)).x(); };
    EXPECT_TRUE(waitUntil([&] { return std::abs(ringAt().right() - searchRight()) < 1; }))
        << ringAt().right() << " vs " << searchRight();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return walkthrough()->anchor() == "posts"; }));
    view->resize(size.width(), size.height() + 240);
    ASSERT_TRUE(waitUntil([&] { return tour->height() >= size.height() + 200; }));
    const auto postsTop = [&] { return tour->height() / 2 + tour->height() / 20 - 60; };
    EXPECT_TRUE(waitUntil([&] { return std::abs(ringAt().y() - postsTop()) < 1; })) << ringAt().y() << " vs " << postsTop();
    view->resize(size);
}

// Tab and Shift+Tab keep to the walkthrough's buttons, whatever its step.
TEST_F(ChannelRoad, TheWalkthroughHoldsTheKeyboard)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(openChannel());
    ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
    QQuickItem *tour = find(QStringLiteral("channelWalkthrough"));
    ASSERT_NE(tour, nullptr);
    const auto focusedName = [&] {
        QQuickItem *focused = view->activeFocusItem();
        return focused ? focused->objectName() : QString();
    };
    for (int step = 0; step < ChannelWalkthrough::stepCount; ++step) {
        ASSERT_TRUE(waitUntil([&] { return walkthrough()->step() == step; }));
        QStringList reached;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            QTest::keyClick(view.get(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() != nullptr; }));
            EXPECT_TRUE(tour->isAncestorOf(view->activeFocusItem())) << "step " << step << ": " << focusedName().toStdString();
            reached << focusedName();
        }
        if (step < ChannelWalkthrough::stepCount - 1) EXPECT_TRUE(reached.contains("walkthroughSkip")) << reached.join(',').toStdString();
        EXPECT_TRUE(reached.contains("walkthroughNext")) << reached.join(',').toStdString();
        QQuickItem *next = find(QStringLiteral("walkthroughNext"), tour);
        ASSERT_NE(next, nullptr);
        next->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));
}

// Put away by Escape or walked through to its end, the walkthrough leaves
// the keys with the channel, not in its hidden card: Tab reaches the
// channel's controls and Escape leaves the channel.
TEST_F(ChannelRoad, TheWalkthroughPutAwayGivesTheKeysToTheChannel)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    for (const bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped by Escape" : "walked through by Enter");
        // A first visit of this device each time.
        SharedPreferenceManager().setBool(ChannelWalkthrough::seenKey(), false);
        ASSERT_TRUE(openChannel());
        ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
        QQuickItem *tour = find(QStringLiteral("channelWalkthrough"));
        ASSERT_NE(tour, nullptr);
        if (skipped) {
            QTest::keyClick(view.get(), Qt::Key_Escape);
        } else {
            for (int step = 0; step < ChannelWalkthrough::stepCount; ++step) {
                ASSERT_TRUE(waitUntil([&] { return walkthrough()->step() == step; }));
                QTest::keyClick(view.get(), Qt::Key_Return);
            }
        }
        ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));
        QQuickItem *page = currentPage();

        QTest::keyClick(view.get(), Qt::Key_Tab);
        const auto onTheChannel = [&] {
            QQuickItem *focused = view->activeFocusItem();
            return focused && focused->isVisible() && page->isAncestorOf(focused) && !tour->isAncestorOf(focused)
                && focused->objectName() != QLatin1String("standaloneDailyChatPage");
        };
        EXPECT_TRUE(waitUntil(onTheChannel)) << "Tab reached "
            << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : std::string("nothing"));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << "Escape left the student on "
                                                                  << appRouter().currentRouteName().toStdString();
        ASSERT_TRUE(atRest());
    }
}

// Tab and Shift+Tab go round the message menu and its picker, never to the
// chat under the dim.
TEST_F(ChannelRoad, TheMessageMenuHoldsTheKeyboard)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(openChannel());
    ASSERT_TRUE(waitUntil([&] { return walkthroughShown(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !walkthroughShown(); }));

    QQuickItem *bubble = find(QStringLiteral("messageBubble"));
    ASSERT_NE(bubble, nullptr);
    bubble->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Menu);
    QQuickItem *menu = find(QStringLiteral("messageContextMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    const auto focusedName = [&] {
        QQuickItem *focused = view->activeFocusItem();
        return focused ? focused->objectName().toStdString() : std::string("nothing");
    };
    const auto goRound = [&](const char *where) {
        for (int i = 0; i < 24; ++i) {
            const bool back = i >= 16;
            QTest::keyClick(view.get(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(menu->isVisible());
            ASSERT_TRUE(view->activeFocusItem() && menu->isAncestorOf(view->activeFocusItem()))
                << where << ", key " << i << ": " << focusedName();
        }
    };
    goRound("menu");
    QQuickItem *more = find(QStringLiteral("moreReactions"), menu);
    ASSERT_NE(more, nullptr);
    more->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(find(QStringLiteral("emojiGrid"), menu), nullptr);
    goRound("picker");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
}

// The keys of a menu whose message the channel takes back stay on the chat:
// on a control still shown there, and Tab goes on from it, not from a bubble
// that is gone.
TEST_F(ChannelRoad, TheKeysStayOnTheChatWhenAnOpenMenusMessageIsTakenBack)
{
    ASSERT_NO_FATAL_FAILURE(openLiveChannel());

    QQuickItem *screen = find(QStringLiteral("dailyChatScreen"));
    ASSERT_NE(screen, nullptr);
    QQuickItem *bubble = find(QStringLiteral("messageBubble"));
    ASSERT_NE(bubble, nullptr);
    QQuickItem *menu = nullptr;
    QString id;
    ASSERT_NO_FATAL_FAILURE(openMenuOn(bubble, menu, id));

    ASSERT_TRUE(peer.emitToAll("message_deleted", {QJsonObject{{"id", id}, {"chatId", "vantro-daily"}}}));
    ASSERT_TRUE(waitUntil([&] { return chat()->rows()->indexOfMessage(id) < 0 && !menu->isVisible(); }));
    const auto onTheChat = [&] {
        QQuickItem *focused = view->activeFocusItem();
        return focused && focused->isVisible() && screen->isAncestorOf(focused) && !menu->isAncestorOf(focused)
            && focused->property("messageId").toString() != id;
    };
    EXPECT_TRUE(waitUntil(onTheChat)) << (view->activeFocusItem() ? view->activeFocusItem()->metaObject()->className() : "nothing");
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_TRUE(waitUntil(onTheChat)) << "Tab left the chat";
}

} // namespace channel_road_test
