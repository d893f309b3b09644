// Size limits on what arrives besides API answers: Socket.IO messages from a
// real peer and picture downloads from a loopback server that sends more.
#include "core/constants/settings.h"
#include "core/socket/socketio_client.h"
#include "hardening/raw_http_server.h"
#include "support/socketio_peer.h"
#include "support/test_env.h"
#include "utils/images/network_image_loader.h"
#include "utils/logging/logging_manager.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace transfer_limits_test {

using test_env::ScopedSetting;

TEST(SocketLimit, AMessageOverTheLimitIsRefusedAndTheConnectionRecovers)
{
    // Has to come before the options are built, since their default limit is taken from the
    // setting at that moment.
    ScopedSetting limit("ZOLVANI_MAX_SOCKET_MESSAGE_BYTES", "16384");
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoOptions options; // the limit comes from the setting
    options.reconnectionDelayMs = 20;
    options.reconnectionDelayMaxMs = 50;
    // A constant in place of chance makes the reconnection delay the same on each run.
    options.random = [] { return 0.5; };
    EXPECT_EQ(options.maxIncomingMessageBytes, 16384);
    SocketIoClient client(peer.url(), options);
    // Attached before the connection is up, so an early disconnect is counted as well.
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    QStringList received;
    client.on(QStringLiteral("news"), [&](const SocketIoEvent &event) {
        const QString text = event.first().toString();
        // Ten characters and the length identify a message, and a failed comparison does not print
        // thousands of letters.
        received << text.left(10) + QString::number(text.size());
    });
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));

    // (The peer's command line carries at most 64 KiB, so the limit is set low.)
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("news"), {QString(40000, QLatin1Char('x'))}));
    // Waiting for the disconnect first means the empty list is checked after the big message was
    // dealt with, not before it arrived.
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }, 20000));
    EXPECT_TRUE(received.isEmpty());

    // Within the limit, after the reconnection, messages flow again.
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }, 20000));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("news"), {QString(10000, QLatin1Char('y'))}));
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    // The exact list also shows that the refused 40000 characters are not delivered late.
    EXPECT_EQ(received, QStringList{QStringLiteral("yyyyyyyyyy10000")});
}

TEST(SocketLimit, APlainWsAddressOfAnotherHostIsRefused)
{
    // Names under .invalid never resolve, so a refusal with this wording cannot come from a failed
    // lookup.
    SocketIoClient client(QUrl(QStringLiteral("http://chat.zolvani.invalid")), SocketIoOptions{});
    QSignalSpy refused(&client, &SocketIoClient::connectError);
    // The spy is attached after construction, so the refusal must be signalled later from the
    // event loop; one emitted inside the constructor would go unseen.
    ASSERT_TRUE(refused.wait(2000));
    EXPECT_TRUE(refused.first().first().toJsonObject().value(QStringLiteral("message")).toString().startsWith(
        QStringLiteral("Refusing the unencrypted address ws://chat.zolvani.invalid")));
    EXPECT_FALSE(client.isConnected());
}

class PictureLimitTest : public testing::Test {
protected:
    // The loader is shared by the whole process, so each test starts it on its own empty cache
    // folder. The reset in TearDown still finds that folder, as members are destroyed afterwards.
    void SetUp() override { NetworkImageLoader::resetForTesting(m_cache.path()); }
    void TearDown() override { NetworkImageLoader::resetForTesting(m_cache.path()); }

    struct Result {
        QByteArray bytes;
        QString error;
        bool done = false;
    };
    // Turns the callback into a blocking call by running the event loop for up to 20 seconds. On a
    // timeout done stays false, which is why callers assert it before they look at the bytes or
    // the error.
    Result fetch(const QUrl &url)
    {
        Result result;
        QObject context;
        NetworkImageLoader::general().fetch(url, &context, {}, [&](const QByteArray &bytes, const QString &error) {
            result = {bytes, error, true};
        });
        waitUntil([&] { return result.done; }, 20000);
        return result;
    }

    QTemporaryDir m_cache;
};

TEST_F(PictureLimitTest, APictureOverTheLimitFailsWithoutBeingTakenInWhole)
{
    // 2 << 20 is 2097152 bytes, far below the 300 MiB the server is ready to send.
    ScopedSetting limit("ZOLVANI_MAX_PICTURE_BYTES", QByteArray::number(2 << 20));
    // Both with and without an announced size, so that the limit cannot depend on the announcement
    // alone.
    for (const bool announce : {true, false}) {
        raw_http::RawHttpServer server(raw_http::RawHttpServer::Mode::flood, 300ll << 20, announce);
        const QUrl url(server.baseUrl() + QStringLiteral("/huge.png"));
        const Result result = fetch(url);
        ASSERT_TRUE(result.done);
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_EQ(result.error, NetworkImageLoader::failureMessage(url));
        // Loopback socket buffers let the server get some megabytes ahead of
        // the cut; what counts is that the 300 MB are never all sent.
        EXPECT_LT(server.bytesSent(), 64ll << 20) << "announced " << announce;
        // The server goes away at the end of this round; a connection kept for reuse would still
        // point at it.
        NetworkImageLoader::general().network().clearConnectionCache();
    }
}

TEST_F(PictureLimitTest, ADrippingPictureServerIsCutOffAtTheDeadline)
{
    ScopedSetting deadline("ZOLVANI_REQUEST_DEADLINE_MS", "1000");
    raw_http::RawHttpServer server(raw_http::RawHttpServer::Mode::drip, 100000, true, 100);
    QElapsedTimer clock;
    clock.start();
    const Result result = fetch(QUrl(server.baseUrl() + QStringLiteral("/slow.png")));
    ASSERT_TRUE(result.done);
    EXPECT_TRUE(result.bytes.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
    // The time is printed and not compared. The bound that is enforced is the 20-second wait
    // inside fetch().
    std::printf("[figure] dripping picture server, deadline 1000 ms: failed after %lld ms\n", clock.elapsed());
    NetworkImageLoader::general().network().clearConnectionCache();
}

} // namespace transfer_limits_test
