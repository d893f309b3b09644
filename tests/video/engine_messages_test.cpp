// What the media engines write while players overlap: a page closing over a
// new one destroys the engine FFmpeg reported to while the new one plays.
#include "support/fake_api_service.h"
#include "utils/video/desktop_video_controller.h"
#include "video/signed_hls_server.h"
#include "video/stderr_capture.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

namespace engine_messages_test {

class EngineMessagesTest : public testing::Test {
protected:
    fake_api::FakeApiService service;
    signed_hls::SignedHlsServer media{service, [] { return QDateTime::currentSecsSinceEpoch(); }};
    QList<QVariantMap> errorsOf[2];

    std::unique_ptr<DesktopVideoController> makePlayer(int index)
    {
        return std::make_unique<DesktopVideoController>([this, index](const QString &method, const QVariantMap &arguments) {
            if (method == QLatin1String("onError")) errorsOf[index].append(arguments);
            return QVariant();
        });
    }
    static bool playingPast(DesktopVideoController &player, double seconds)
    {
        return QTest::qWaitFor([&] { return player.isPlaying() && player.position() > seconds; }, 20000);
    }
};

TEST_F(EngineMessagesTest, NoSignedAddressReachesStderrWhenPlayersOverlap)
{
    StderrCapture capture;
    auto older = makePlayer(0);
    older->invokeMethod("loadUrl", {{"url", media.issueAddress()}});
    ASSERT_TRUE(playingPast(*older, 0.5));
    auto newer = makePlayer(1);
    older.reset();
    // The newer player opens its address, refused once on the way, after the older engine went.
    media.refuse(QStringLiteral("seg002.ts"), 1);
    newer->invokeMethod("loadUrl", {{"url", media.issueAddress()}});
    ASSERT_TRUE(playingPast(*newer, 3.5));
    newer.reset();
    const QByteArray written = capture.finish();

    EXPECT_FALSE(written.contains("token=tok")) << written.left(2000).constData();
    EXPECT_FALSE(written.contains(media.lastIssuedToken().toUtf8())) << written.left(2000).constData();
    // The refusal still reached the player that met it, without its address.
    ASSERT_EQ(errorsOf[1].size(), 1);
    EXPECT_EQ(errorsOf[1].first().value("httpStatusCode").toInt(), 403);
    EXPECT_FALSE(errorsOf[1].first().value("errorMessage").toString().contains("tok"));
}

} // namespace engine_messages_test
