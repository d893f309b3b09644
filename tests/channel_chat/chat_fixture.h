/*
 * Builds the ground the channel tests stand on: dated messages, socket settings for a live peer or
 * for none, and a test class that opens the store, a socket and a repository before a test and
 * takes them down after it. The repository is made from the store, the socket and the manual
 * clock, so replacing the socket means making a new repository too. State that lives outside these
 * objects, such as the viewed messages and the store's folder, is reset on both sides of a test.
 */
#pragma once

// The channel chat over real parts: the loopback service, the store in a
// temporary folder, and, for the live tests, a scripted Socket.IO peer.
#include "core/objectbox/objectbox_service.h"
#include "core/socket/socket_service.h"
#include "network/network_fixture.h"
#include "repository/chat_repository.h"
#include "support/socketio_peer.h"
#include "utils/time/clock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

namespace chat_test {

using Reply = fake_api::Reply;

inline void deliverPosted()
{
    // Handling one posted event may post another, so three rounds let short chains finish; a
    // single pass could return with the last step still queued.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"data", data}}; }

inline QDateTime local(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), Qt::LocalTime);
}

inline Message stored(const QString &id, const QDateTime &time, const QString &chatId = QStringLiteral("c1"))
{
    Message m;
    m.id = id;
    m.chatId = chatId;
    m.senderId = QStringLiteral("peer");
    m.text = id;
    m.timestamp = time;
    m.status = MessageStatus::delivered;
    return m;
}

inline SocketServiceConfig peerConfig(const SocketIoPeer &peer)
{
    SocketServiceConfig config;
    config.url = peer.url();
    config.socketOptions.reconnectionDelayMs = 20;
    config.socketOptions.reconnectionDelayMaxMs = 50;
    config.socketOptions.timeoutMs = 3000;
    // A constant in place of chance makes the reconnection delays the same in each run.
    config.socketOptions.random = [] { return 0.5; };
    config.reopenDelayMs = 50;
    return config;
}

// A socket with no host to reach: nothing it is asked to send leaves the machine.
inline SocketServiceConfig offlineConfig()
{
    SocketServiceConfig config;
    config.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    config.socketOptions.reconnection = false;
    return config;
}

class ChatTest : public network_test::NetworkTest {
protected:
    QTemporaryDir storeDir;
    ManualClock now{QDateTime(QDate(2025, 3, 10), QTime(10, 0), Qt::LocalTime)};
    std::unique_ptr<SocketService> socket;
    std::optional<ChatRepository> repository;
    ObjectBoxService *store = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // The viewed messages are held statically and outlive a repository, so a view noted by an
        // earlier test would otherwise count here.
        ChatRepository::clearViewedMessages();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(storeDir.filePath(QStringLiteral("objectbox")));
        store = test_env::wait(ObjectBoxService::init());
        useSocket(offlineConfig());
    }
    void TearDown() override
    {
        // The repository was built on the socket, so it goes first; events already posted are then
        // delivered before the store closes.
        repository.reset();
        socket.reset();
        deliverPosted();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
        ChatRepository::clearViewedMessages();
        NetworkTest::TearDown();
    }
    void useSocket(SocketServiceConfig config)
    {
        // The old repository must be gone before its socket is replaced. Whatever a test built on
        // either one must be made after this call.
        repository.reset();
        socket = std::make_unique<SocketService>(std::move(config));
        repository.emplace(newRepository());
    }
    ChatRepository newRepository() { return ChatRepository(LocalCache(*store), *socket, api(), now); }
    LocalCache cache() { return LocalCache(*store); }
    void signInAs(const QString &userId)
    {
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
};

} // namespace chat_test
