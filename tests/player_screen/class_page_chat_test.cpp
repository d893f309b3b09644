// The class page of a live chat class on its real assembly: the page opened
// through the router plays a signed loopback stream, its room runs on a real
// Socket.IO server, and the student chats in both layouts, with an on-screen
// keyboard up and down. Also the class's rating row and the rule of its parent.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "analytics/app_events.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "screens/video_player/class_rating_state.h"
#include "screens/video_player/video_player_screen_state.h"
#include "support/finished_replies.h"
#include "support/socketio_peer.h"
#include "utils/theme/theme_settings.h"
#include "video/signed_hls_server.h"
#include "view_model/live_class/chat_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace class_page_chat_test {

class RecordingEvents : public AppEventsSink {
public:
    void track(const AppEvent &event) override { events << event; }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override { co_return; }
    QList<AppEvent> events;
};

class ClassPageChatTest : public network_test::NetworkTest {
protected:
    std::unique_ptr<signed_hls::SignedHlsServer> media;
    std::unique_ptr<SocketIoPeer> peer;
    std::unique_ptr<QmlWindow> window;
    QQuickItem *host = nullptr;
    RecordingEvents events;
    AppEventsSink *previousSink = nullptr;

    static ChatProvider &store() { return ChatProvider::getInstance(); }
    static fake_api::Reply sample(const QString &path)
    {
        QFile file(test_paths::source("/tests/data/service") + path + QStringLiteral(".json"));
        return file.open(QIODevice::ReadOnly) ? fake_api::Reply::json(QJsonDocument::fromJson(file.readAll()).object())
                                              : fake_api::Reply::status(404);
    }

    void SetUp() override
    {
        NetworkTest::SetUp();
        store().stop();
        store().setChatMode(QStringLiteral("public"), true);
        CourseRepository::getInstance().clearPrefetched();
        media = std::make_unique<signed_hls::SignedHlsServer>(service, [] { return QDateTime::currentSecsSinceEpoch(); });
        // The sample live class's room, ticket, bans and rating, as the sample service has them.
        for (const QString &path : {QStringLiteral("/api/classes/class-hcf-live"), QStringLiteral("/api/classes/class-hcf-live/realtime-token"),
                                    QStringLiteral("/api/users/me/chat-bans"), QStringLiteral("/api/feedback/mine")})
            service.on("GET", path, sample(path));
        SocketIoPeer::Options options;
        options.path = QStringLiteral("ws/socket.io");
        peer = std::make_unique<SocketIoPeer>(options);
        ASSERT_TRUE(peer->isRunning());
        env.set("ZOLVANI_LIVE_CLASS_SOCKET_URL", peer->url().toString().toUtf8());
        Settings::reload();
        previousSink = AppEvents::setSink(&events);
        ScreenRegistry::instance().clear();
        ScreenRegistry::instance().registerRecordedScreens();
        AppRouter::instance().resetForTest();
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", QSize(720, 800));
        host = qobject_cast<QQuickItem *>(window->root);
    }
    void TearDown() override
    {
        window.reset();
        AppRouter::instance().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
        store().stop();
        AppEvents::setSink(previousSink);
        peer.reset();
        CourseRepository::getInstance().clearPrefetched();
        NetworkTest::TearDown();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    QQuickItem *find(const QString &name) const
    {
        const auto found = findItems(window->window->contentItem(), name);
        for (QQuickItem *item : found)
            if (item->isVisible()) return item;
        return found.isEmpty() ? nullptr : found.first();
    }
    bool onPage(const char *name) const { return current() && current()->objectName() == QLatin1String(name); }
    // The sample's live class with its chat, as a course page opens it.
    static void openTheLiveClass()
    {
        AppRouter::instance().push(VideoPlayerRoute({
            .courseName = QStringLiteral("SSC Foundation 2026"),
            .courseId = QStringLiteral("ssc-foundation-2026"),
            .className = QStringLiteral("HCF and LCM, live"),
            .classId = QStringLiteral("class-hcf-live"),
            .videoUrl = QString(),
            .isChat = true,
            .isLive = true,
        }));
    }
    void shot(const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("player_screen"), name));
    }
    void say(const QString &id, const QString &userId, const QString &name, const QString &text, qint64 at)
    {
        ASSERT_TRUE(peer->emitToAll(QStringLiteral("userMsgBroadcast"),
                                    QJsonArray{QJsonObject{{"id", id}, {"userId", userId}, {"userName", name},
                                                           {"timestamp", at}, {"message", text}, {"type", "text"}}}));
    }
    double sceneBottom(QQuickItem *item) const { return item->mapToScene(QPointF(0, item->height())).y(); }
};

TEST_F(ClassPageChatTest, ALiveClassChatsInBothLayoutsAboveAKeyboard)
{
    // The page the class was opened from stays underneath.
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    openTheLiveClass();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    auto *state = current()->findChild<VideoPlayerScreenState *>();
    ASSERT_TRUE(state);
    // A live chat class opens on its chat, joins the room and says so once.
    EXPECT_TRUE(state->showChat());
    ASSERT_TRUE(waitUntil([&] { return store().socket().state() == LiveConnectionState::connected; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return peer->events(QStringLiteral("joinRoom")).size() == 1; }));
    int joined = 0;
    for (const AppEvent &event : events.events)
        if (event.type == AppEventType::liveClassJoined) {
            ++joined;
            EXPECT_EQ(event.classId, QStringLiteral("class-hcf-live"));
            EXPECT_EQ(event.courseId, QStringLiteral("ssc-foundation-2026"));
        }
    EXPECT_EQ(joined, 1);
    ASSERT_TRUE(waitUntil([&] { return state->roomStatusText() == QLatin1String("live"); }));

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    say("t1", "class-hcf-live", "Teacher", "Today: HCF by prime factors", now - 9000);
    for (int i = 0; i < 12; ++i)
        say("s" + QString::number(i), "u-" + QString::number(2 + i % 3), i % 2 ? "Ravi" : "Mina",
            "Is the HCF of 12 and 18 equal to " + QString::number(i) + "?", now - 8000 + i);
    ASSERT_TRUE(peer->emitToAll(QStringLiteral("messagePinned"),
                                QJsonArray{QJsonObject{{"id", "t1"}, {"userId", "class-hcf-live"}, {"userName", "Teacher"},
                                                       {"timestamp", now - 9000}, {"message", "Today: HCF by prime factors"},
                                                       {"type", "text"}}}));
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 13 && store().pinnedMessage().has_value(); }));
    auto *chat = find(QStringLiteral("portraitChat"));
    ASSERT_TRUE(chat && chat->isVisible());
    auto *list = findItems(chat, QStringLiteral("chatMessageList")).value(0);
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 13; }));
    const auto atEnd = [&] {
        const double bottom = list->property("contentY").toDouble() + list->height();
        return list->height() > 40 && bottom >= list->property("contentHeight").toDouble() + list->property("originY").toDouble() - 1;
    };
    ASSERT_TRUE(waitUntil(atEnd)) << "new messages bring a showing chat to its end";

    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        shot(QStringLiteral("live_chat_portrait_") + theme);

        // A keyboard comes up: the field stays above it, the newest message in view.
        state->setKeyboardHeight(260);
        QCoreApplication::processEvents();
        QQuickItem *field = findItems(chat, QStringLiteral("chatInputRow")).value(0);
        ASSERT_TRUE(field && field->isVisible());
        // Laid out on the next polish.
        EXPECT_TRUE(waitUntil([&] { return sceneBottom(field) <= host->height() - 260 + 1; }, 20000)) << sceneBottom(field);
        EXPECT_FALSE(find(QStringLiteral("portraitSegments"))->isVisible());
        EXPECT_FALSE(findItems(chat, QStringLiteral("chatPinnedBox")).value(0)->isVisible());
        ASSERT_TRUE(waitUntil(atEnd)) << "the last rows went under the keyboard";
        shot(QStringLiteral("live_chat_portrait_typing_") + theme);
        state->setKeyboardHeight(0);
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("portraitSegments"))->isVisible(); }));
        // Landscape opens the side panel on the chat, in the page's theme colours.
        state->toggleScreenRotation();
        EXPECT_EQ(state->sidePanelTab(), QStringLiteral("chat"));
        state->setSidePanelShowing(true);
        auto *side = find(QStringLiteral("sideChat"));
        ASSERT_TRUE(side && side->isVisible());
        EXPECT_EQ(side->property("isLightTheme").toBool(), !dark);
        QQuickItem *sideList = findItems(side, QStringLiteral("chatMessageList")).value(0);
        ASSERT_TRUE(sideList);
        const auto sideAtEnd = [&] {
            const double bottom = sideList->property("contentY").toDouble() + sideList->height();
            return sideList->height() > 40
                   && bottom >= sideList->property("contentHeight").toDouble() + sideList->property("originY").toDouble() - 1;
        };
        EXPECT_TRUE(waitUntil(sideAtEnd)) << "the chat tab opens on the newest message";
        shot(QStringLiteral("live_chat_landscape_") + theme);
        state->setKeyboardHeight(220);
        QCoreApplication::processEvents();
        EXPECT_FALSE(find(QStringLiteral("sidePanelHeader"))->isVisible());
        EXPECT_TRUE(waitUntil(sideAtEnd)) << "the last rows went under the keyboard " << sideList->property("contentY").toDouble()
            << " " << sideList->height() << " " << sideList->property("contentHeight").toDouble() << " " << sideList->property("originY").toDouble()
            << " follows " << sideList->property("followsEnd").toBool();
        EXPECT_TRUE(waitUntil([&] { return sceneBottom(find(QStringLiteral("sidePanel"))) <= host->height() - 220 + 1; }, 20000));
        shot(QStringLiteral("live_chat_landscape_typing_") + theme);
        state->setKeyboardHeight(0);
        state->toggleScreenRotation();
        ASSERT_TRUE(state->isPortrait());
        EXPECT_TRUE(state->showChat()) << "back from the chat tab to the chat segment";
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);

    // A message typed and sent from the page reaches the room.
    QQuickItem *field = findItems(chat, QStringLiteral("chatField")).value(0);
    ASSERT_TRUE(field);
    field->setProperty("text", QStringLiteral(" Is it 6? "));
    QMetaObject::invokeMethod(chat, "submitChat");
    ASSERT_TRUE(waitUntil([&] { return peer->events(QStringLiteral("userMsg")).size() == 1; }));
    EXPECT_EQ(field->property("text").toString(), QString());

    // An ended poll's leaderboard opens as a page of its own, fastest first.
    const QJsonObject poll{{"id", "poll-1"}, {"userId", "class-hcf-live"}, {"userName", "Teacher"}, {"timestamp", now - 200000},
        {"type", "poll"}, {"message", QJsonObject{{"pollId", "pl-1"}, {"question", "HCF of 12 and 18?"}, {"duration", 60},
            {"options", QJsonArray{QJsonObject{{"option", "6"}, {"isCorrect", true}, {"id", "a"}},
                                   QJsonObject{{"option", "3"}, {"isCorrect", false}, {"id", "b"}}}},
            {"votes", QJsonArray{QJsonObject{{"userId", "u-2"}, {"userName", "Ravi"}, {"optionId", "a"}, {"timestamp", now - 196750}},
                                 QJsonObject{{"userId", "u-1"}, {"userName", "Asha"}, {"optionId", "a"}, {"timestamp", now - 197000}}}}}}};
    ASSERT_TRUE(peer->emitToAll(QStringLiteral("userMsgBroadcast"), QJsonArray{poll}));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("pollCard_pl-1")) != nullptr; }, 20000));
    QQuickItem *leaderboard = findItems(find(QStringLiteral("pollCard_pl-1")), QStringLiteral("pollLeaderboardButton")).value(0);
    ASSERT_TRUE(leaderboard);
    ASSERT_TRUE(waitUntil([&] { return leaderboard->isVisible() && atEnd(); }));
    const QPointF centre = leaderboard->mapToScene(QPointF(leaderboard->width() / 2, leaderboard->height() / 2));
    QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(waitUntil([&] { return onPage("chatPollLeaderboard"); }));
    ASSERT_TRUE(waitUntil([&] { return findItems(current(), QStringLiteral("leaderboardTime")).size() == 2; }));
    // The page has slid in before it is looked at.
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem *child : host->findChildren<QQuickItem *>())
            if (child->inherits("QQuickStackView") && child->property("busy").toBool()) return false;
        return true;
    }));
    EXPECT_EQ(findItems(current(), QStringLiteral("leaderboardTime")).first()->property("text").toString(), QStringLiteral("3.00 s"));
    shot(QStringLiteral("poll_leaderboard_light"));
    AppRouter::instance().pop();
    ASSERT_TRUE(waitUntil([&] { return onPage("videoPlayerScreen"); }));

    // Leaving closes the room.
    state->markLeaving();
    AppRouter::instance().maybePop();
    ASSERT_TRUE(waitUntil([&] { return !onPage("videoPlayerScreen"); }));
    ASSERT_TRUE(waitUntil([&] { return store().socket().state() == LiveConnectionState::idle; }));
}

// The rating row: offered within the course, else within the study-plan
// batch, never without either; its texts follow the stored stars, and a
// sheet closed without a rating keeps them.
// The switch between the chat and the notes, and the side panel's tabs, are
// Tab stops with their ring, and Enter or Space picks one, as a tap does.
TEST_F(ClassPageChatTest, TheChatAndNotesSwitchAndTheSidePanelTabsWorkByKeyboard)
{
    openTheLiveClass();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    auto *state = current()->findChild<VideoPlayerScreenState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->showChat());
    window->window->requestActivate();
    QQuickWindow *view = window->window.get();
    // Tab until a segment of `control` named `segment` holds the keys.
    const auto tabTo = [&](const char *control, const char *segment) -> QQuickItem * {
        QQuickItem *outer = find(QString::fromLatin1(control));
        for (int i = 0; outer && i < 60; ++i) {
            QTest::keyClick(view, Qt::Key_Tab);
            QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == QLatin1String(segment) && outer->isAncestorOf(focused)) return focused;
        }
        return nullptr;
    };
    const auto ringShown = [](QQuickItem *item) {
        for (QQuickItem *child : item->childItems())
            if (child->isVisible() && QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing"))
                return true;
        return false;
    };

    QQuickItem *notes = tabTo("portraitSegments", "playerSegment_1");
    ASSERT_NE(notes, nullptr) << "Tab never reached the notes";
    EXPECT_TRUE(ringShown(notes));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !state->showChat(); })) << "Enter did not pick the notes";
    QQuickItem *chat = tabTo("portraitSegments", "playerSegment_0");
    ASSERT_NE(chat, nullptr) << "Tab never reached the chat";
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return state->showChat(); })) << "Space did not pick the chat";

    state->toggleScreenRotation();
    state->setSidePanelShowing(true);
    ASSERT_EQ(state->sidePanelTab(), QStringLiteral("chat"));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("sidePanelTabs")) && find(QStringLiteral("sidePanelTabs"))->isVisible(); }));
    QQuickItem *sideNotes = tabTo("sidePanelTabs", "playerSegment_1");
    ASSERT_NE(sideNotes, nullptr) << "Tab never reached the side panel's notes";
    EXPECT_TRUE(ringShown(sideNotes));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return state->sidePanelTab() == QLatin1String("notes"); }));
}

TEST_F(ClassPageChatTest, TheRatingRowAsksWithinItsParentAndReadsTheStars)
{
    service.on("GET", "/api/feedback/mine", [](const fake_api::RecordedRequest &request) {
        const int stars = request.query.queryItemValue("parentKind") == QLatin1String("course") ? 4 : 0;
        QJsonObject reply{{"state", 200}, {"msg", "ok"}, {"canGiveFeedback", true}};
        if (stars > 0) reply.insert("data", QJsonObject{{"rating", stars}, {"tags", QJsonArray()}, {"note", ""}});
        return fake_api::Reply::json(reply);
    });
    struct Case {
        const char *name;
        QString courseId, batchId;
        bool wanted;
        QString parentKind;
        QString title, subtitle;
    };
    const QList<Case> cases{
        {"a course class", "ssc-foundation-2026", "pb-1", true, "course", "You rated this class \u2605 4", "Tap to change your feedback"},
        {"a study-plan class", "", "pb-1", true, "practiceBatch", "Rate this class", "Tell the teacher how it went"},
        {"neither", "", "", false, "", "Rate this class", "Tell the teacher how it went"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(service.requestsTo("/api/feedback/mine").size());
        // Each case's answer is in before the next case asks: one still on
        // its way would be counted as the next one's.
        const fake_api::FinishedReplies finished(ApiManager::getInstance().networkAccessManager());
        ClassRatingState rating;
        rating.setClassId(QStringLiteral("class-div-2"));
        rating.setCourseId(c.courseId);
        rating.setPracticeBatchId(c.batchId);
        EXPECT_EQ(rating.wanted(), c.wanted);
        if (c.wanted) {
            ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/feedback/mine").size() == before + 1; }));
            const auto request = service.requestsTo("/api/feedback/mine").last();
            EXPECT_EQ(request.query.queryItemValue("kind"), QStringLiteral("class"));
            EXPECT_EQ(request.query.queryItemValue("id"), QStringLiteral("class-div-2"));
            EXPECT_EQ(request.query.queryItemValue("parentKind"), c.parentKind);
            ASSERT_TRUE(waitUntil([&] { return finished.count(QStringLiteral("/api/feedback/mine")) == 1; }));
            ASSERT_TRUE(waitUntil([&] { return rating.title() == c.title; }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(service.requestsTo("/api/feedback/mine").size(), before);
        }
        EXPECT_EQ(rating.title(), c.title);
        EXPECT_EQ(rating.subtitle(), c.subtitle);
        // Closed without saving, or saved without stars: the shown rating stays.
        rating.takeSaved(QVariant());
        rating.takeSaved(QVariantMap{{"rating", 0}});
        EXPECT_EQ(rating.title(), c.title);
        rating.takeSaved(QVariantMap{{"rating", 2}});
        EXPECT_EQ(rating.title(), QStringLiteral("You rated this class \u2605 2"));
    }

    // A failed lookup leaves the unrated row.
    service.on("GET", "/api/feedback/mine", fake_api::Reply::status(500, QJsonObject{{"message", "down"}}));
    {
        const fake_api::FinishedReplies finished(ApiManager::getInstance().networkAccessManager());
        ClassRatingState failing;
        failing.setClassId(QStringLiteral("class-div-2"));
        failing.setCourseId(QStringLiteral("ssc-foundation-2026"));
        ASSERT_TRUE(waitUntil([&] { return finished.count(QStringLiteral("/api/feedback/mine")) == 1; }));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(failing.title(), QStringLiteral("Rate this class"));
    }

    // On the page: the row of a class without a course is rated within its batch.
    service.on("GET", "/api/feedback/mine", fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"canGiveFeedback", true}}));
    AppRouter::instance().push(VideoPlayerRoute({
        .className = QStringLiteral("Divisibility rules, part 2"),
        .classId = QStringLiteral("class-div-2"),
        .videoUrl = QString(),
        .isLive = false,
        .practiceBatchId = QStringLiteral("pb-1"),
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("classRatingRow")) && find(QStringLiteral("classRatingRow"))->isVisible(); }));
    EXPECT_EQ(find(QStringLiteral("classRatingRow"))->property("title").toString(), QStringLiteral("Rate this class"));
    ASSERT_TRUE(waitUntil([&] {
        const auto asked = service.requestsTo("/api/feedback/mine");
        return !asked.isEmpty() && asked.last().query.queryItemValue("parentKind") == QLatin1String("practiceBatch")
               && asked.last().query.queryItemValue("parentId") == QLatin1String("pb-1");
    }));
    current()->findChild<VideoPlayerScreenState *>()->markLeaving();
    AppRouter::instance().maybePop();
}

} // namespace class_page_chat_test
