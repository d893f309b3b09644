// A live (not recorded) class on the desktop controller: a signed HLS
// playlist that never ends and publishes a segment a second. Going live, the
// live edge, seeking on it and a renewed address.
#include "support/fake_api_service.h"
#include "utils/hls/hls_playlist_fetch.h"
#include "utils/hls/live_air.h"
#include "utils/time/clock.h"
#include "utils/video/desktop_video_controller.h"
#include "video/signed_hls_server.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

namespace live_stream_test {

class LiveStreamTest : public testing::Test {
protected:
    fake_api::FakeApiService service;
    // How long a source has been open; the stream itself airs in real time.
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    signed_hls::SignedHlsServer media{service, [] { return QDateTime::currentSecsSinceEpoch(); }};
    QList<QVariantMap> states;
    // The status codes of the errors told, and whether the host mends a refusal.
    QList<int> errorStatuses;
    bool mendsRefusals = false;
    std::unique_ptr<DesktopVideoController> controller = std::make_unique<DesktopVideoController>(
        [this](const QString &method, const QVariantMap &arguments) {
            if (method == QLatin1String("onPlaybackStateUpdate")) states.append(arguments);
            if (method != QLatin1String("onError")) return QVariant();
            errorStatuses.append(arguments.value("httpStatusCode").toInt());
            return QVariant(mendsRefusals && errorStatuses.last() == 403);
        });

    void SetUp() override { controller->setClock(&clock); }
    void TearDown() override { controller.reset(); }
    bool waitFor(const std::function<bool()> &condition, int ms = 20000) { return QTest::qWaitFor(condition, ms); }
    bool playsOn(double seconds)
    {
        const double from = controller->position();
        return waitFor([&] { return controller->isPlaying() && controller->position() > from + seconds; });
    }
};

TEST_F(LiveStreamTest, GoesLiveSeeksBehindTheEdgeAndComesBackThroughARenewal)
{
    controller->invokeMethod("loadUrl", {{"url", media.issueLiveAddress()}});
    ASSERT_TRUE(waitFor([&] { return controller->isPlaying(); }));
    ASSERT_TRUE(playsOn(1.0));
    // A live stream has no end (the engine's duration only grows with what
    // it loaded, and it cannot seek), and it plays at its edge.
    EXPECT_TRUE(controller->isLiveStream());
    EXPECT_TRUE(controller->atLiveEdge());

    // Forward on a live stream goes nowhere: two seconds played on, it is
    // not ten seconds ahead.
    const double before = controller->position();
    controller->invokeMethod("seekForward");
    ASSERT_TRUE(playsOn(2.0));
    EXPECT_LT(controller->position(), before + 5);

    // Back: behind the edge, and still playing.
    controller->invokeMethod("seekBackward");
    EXPECT_FALSE(controller->atLiveEdge());
    ASSERT_TRUE(playsOn(0.5));

    // Going live again.
    controller->goLive();
    EXPECT_TRUE(controller->atLiveEdge());
    ASSERT_TRUE(playsOn(1.0));

    // A renewed address: the new source plays on at the edge, and the reopen
    // is never reported as a pause.
    const qsizetype mark = states.size();
    controller->invokeMethod("updateUrl", {{"url", media.issueLiveAddress()}});
    media.expireAllButLast();
    EXPECT_TRUE(controller->source().contains(media.lastIssuedToken()));
    ASSERT_TRUE(playsOn(1.5));
    for (qsizetype i = mark; i < states.size(); ++i) EXPECT_TRUE(states[i].value("isPlaying").toBool()) << i;
    EXPECT_TRUE(controller->atLiveEdge());
    EXPECT_FALSE(controller->hasError());

    // Paused a while after it opened, a live stream falls behind its edge.
    clock.advance(2100);
    controller->invokeMethod("pause");
    ASSERT_TRUE(waitFor([&] { return !controller->isPlaying(); }));
    EXPECT_FALSE(controller->atLiveEdge());
}

// A live class whose teacher has not started: its playlist answers, with no
// segment yet. The player waits on it, asking again on its clock, past the
// bound on a first picture; the signed address expiring meanwhile is the
// host's to renew; once the class airs it plays, with nothing said against it.
TEST_F(LiveStreamTest, AClassNotYetOnTheAirWaitsThroughARenewalAndPlaysOnceItAirs)
{
    mendsRefusals = true;
    controller->setLiveClass(true);
    media.holdOffTheAir(true);
    controller->invokeMethod("loadUrl", {{"url", media.issueLiveAddress()}});
    ASSERT_TRUE(waitFor([&] { return controller->waitingForAir() || controller->hasError(); }));
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    // The next ask is planned only once the last is answered: time moved
    // while a read is on its way would fire nothing, so each move waits for
    // the ask it fired to be answered and the next planned (nothing else of
    // the player's waits on its clock while the class waits).
    const auto askAgain = [&](qint64 ms) {
        const int asked = media.livePlaylistRequests();
        clock.advance(ms);
        return waitFor([&] { return media.livePlaylistRequests() > asked && clock.pendingCount() >= 1; });
    };
    ASSERT_TRUE(askAgain(DesktopVideoController::kAirPollMs));
    ASSERT_TRUE(askAgain(DesktopVideoController::kFirstPictureBoundMs + DesktopVideoController::kStandstillMs));
    EXPECT_TRUE(controller->waitingForAir());
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_FALSE(controller->isPlaying());

    // The address expires while the class waits: the refusal goes to the
    // host, and the renewed address waits on, the wait shown throughout.
    QList<bool> waits;
    const auto watch = QObject::connect(controller.get(), &DesktopVideoController::waitingForAirChanged, controller.get(),
                                        [&] { waits.append(controller->waitingForAir()); });
    const QString renewed = media.issueLiveAddress();
    media.expireAllButLast();
    clock.advance(DesktopVideoController::kAirPollMs);
    ASSERT_TRUE(waitFor([&] { return errorStatuses.contains(403); })) << controller->errorText().toStdString();
    EXPECT_FALSE(controller->hasError()) << "a refusal the host mends is not shown";
    controller->invokeMethod("updateUrl", {{"url", renewed}});
    ASSERT_TRUE(waitFor([&] { return controller->waitingForAir() && clock.pendingCount() >= 1; }));
    ASSERT_TRUE(askAgain(DesktopVideoController::kAirPollMs));
    QObject::disconnect(watch);
    EXPECT_TRUE(waits.isEmpty()) << "the wait went off " << waits.count(false) << " times through the renewal";

    media.holdOffTheAir(false);
    clock.advance(DesktopVideoController::kAirPollMs);
    ASSERT_TRUE(waitFor([&] { return controller->hasError() || (controller->isPlaying() && controller->position() > 1.0); }))
        << controller->position();
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_FALSE(controller->waitingForAir());
    EXPECT_TRUE(controller->atLiveEdge());
    EXPECT_EQ(controller->source(), renewed);
}

// Back and forward keys on a class that waits for its teacher have nothing
// to seek in: the class airs at its live edge, and says so.
TEST_F(LiveStreamTest, SeekingAClassThatWaitsLeavesItAtTheLiveEdge)
{
    controller->setLiveClass(true);
    media.holdOffTheAir(true);
    controller->invokeMethod("loadUrl", {{"url", media.issueLiveAddress()}});
    ASSERT_TRUE(waitFor([&] { return controller->waitingForAir() || controller->hasError(); }));
    ASSERT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    controller->invokeMethod("seekBackward");
    controller->seekBy(-30);
    EXPECT_TRUE(controller->atLiveEdge());

    media.holdOffTheAir(false);
    clock.advance(DesktopVideoController::kAirPollMs);
    ASSERT_TRUE(waitFor([&] { return controller->hasError() || (controller->isPlaying() && controller->position() > 1.0); }));
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_TRUE(controller->atLiveEdge());
}

// A live class whose address is redirected (a signed address moved to the
// host that serves it) to a master playlist naming its renditions by
// relative address: those are read from where the master came from, as
// the engine reads them, and the class waits for its teacher.
TEST_F(LiveStreamTest, ARedirectedMastersRenditionsAreReadWhereTheMasterCameFrom)
{
    service.on("GET", "/cdn/signed/index.m3u8", fake_api::Reply::redirect(service.baseUrl() + "/cdn/moved/master.m3u8"));
    service.on("GET", "/cdn/moved/master.m3u8",
               fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=854x480\nlow/index.m3u8\n",
                                     "application/vnd.apple.mpegurl"));
    service.on("GET", "/cdn/moved/low/index.m3u8",
               fake_api::Reply::text("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n",
                                     "application/vnd.apple.mpegurl"));
    controller->setLiveClass(true);
    controller->invokeMethod("loadUrl", {{"url", service.baseUrl() + "/cdn/signed/index.m3u8"}});
    ASSERT_TRUE(waitFor([&] { return controller->waitingForAir() || controller->hasError(); }));
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_EQ(service.requestsTo("/cdn/moved/low/index.m3u8").size(), 1);
}

// A live class whose master lists its best rendition first: that one has
// not started while a lower one is already on the air. The class plays the
// one on the air at once rather than waiting for the first, and once the
// first airs too, it opens again with every rendition (the engine reads the
// first's playlist as it plays it), without a pause and at its edge.
TEST_F(LiveStreamTest, AClassPlaysARenditionOnTheAirWhileTheFirstHasNotStarted)
{
    std::atomic<bool> firstOnTheAir{false};
    const QString firstAddress = media.issueLiveAddress();
    service.on("GET", "/cdn/class/high/index.m3u8", [&](const fake_api::RecordedRequest &) {
        if (firstOnTheAir) return fake_api::Reply::redirect(firstAddress);
        return fake_api::Reply::text("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n",
                                     "application/vnd.apple.mpegurl");
    });
    service.on("GET", "/cdn/class/master.m3u8",
               fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=320x240\nhigh/index.m3u8\n"
                                     "#EXT-X-STREAM-INF:BANDWIDTH=60000,RESOLUTION=160x120\n"
                                         + media.issueLiveAddress().toUtf8() + "\n",
                                     "application/vnd.apple.mpegurl"));
    // The engine's own reads of the first rendition, not the player's asks.
    const auto engineReadsOfFirst = [&] {
        int reads = 0;
        for (const fake_api::RecordedRequest &request : service.requestsTo("/cdn/class/high/index.m3u8"))
            reads += request.header("user-agent").startsWith(QLatin1String("libmpv")) ? 1 : 0;
        return reads;
    };
    controller->setLiveClass(true);
    const QString master = service.baseUrl() + "/cdn/class/master.m3u8";
    controller->invokeMethod("loadUrl", {{"url", master}});
    ASSERT_TRUE(waitFor([&] {
        return controller->hasError() || controller->waitingForAir() || (controller->isPlaying() && controller->position() > 1.0);
    }));
    EXPECT_FALSE(controller->waitingForAir());
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    ASSERT_TRUE(playsOn(1.0));

    const int readsWhileOff = engineReadsOfFirst();
    const qsizetype mark = states.size();
    firstOnTheAir = true;
    clock.advance(DesktopVideoController::kAirPollMs);
    ASSERT_TRUE(waitFor([&] { return controller->hasError() || engineReadsOfFirst() > readsWhileOff + 1; }))
        << engineReadsOfFirst() << " reads of the first rendition";
    ASSERT_TRUE(playsOn(1.0));
    for (qsizetype i = mark; i < states.size(); ++i) EXPECT_TRUE(states[i].value("isPlaying").toBool()) << i;
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_TRUE(controller->atLiveEdge());
    EXPECT_EQ(controller->source(), master);
}

// A playlist server that takes the request and then says nothing: the read
// gives up once the line stays silent, as a failure the player can show
// with its retry, never as a cancel of the reader's own (the class would
// then neither wait, nor play, nor say anything).
TEST(LivePlaylistRead, ASilentServerFailsTheReadRatherThanCancellingIt)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection()) held.append(socket);
    });
    QNetworkAccessManager network;
    hls::PlaylistFetch how;
    how.inactivityMs = 300;
    how.cancel = CancelToken();
    std::optional<hls::FetchFailure> failure;
    bool done = false;
    auto read = [&]() -> QCoro::Task<> {
        try {
            co_await hls::fetchPlaylist(network, QUrl(QStringLiteral("http://127.0.0.1:%1/live/index.m3u8").arg(silent.serverPort())),
                                        how);
        } catch (const hls::FetchFailure &f) {
            failure = f;
        }
        done = true;
    };
    read();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->cancelled) << failure->text.toStdString();
    EXPECT_FALSE(held.isEmpty());
}

// What a master playlist's renditions say of the air, each read on its own:
// none, some or every one on the air; one the server fails counts as not on
// the air, and only every one failing fails the read (with its status, so
// an expired address still goes to the host to renew).
TEST(LivePlaylistRead, EachRenditionOfAMasterIsAskedForTheAir)
{
    const QByteArray empty = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n";
    const QByteArray aired = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1.0,\nseg0.ts\n";
    const QByteArray ended = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-ENDLIST\n";
    const auto playlist = [](const QByteArray &text) { return fake_api::Reply::text(text, "application/vnd.apple.mpegurl"); };
    const struct {
        const char *kind;
        QList<fake_api::Reply> renditions;
        std::optional<hls::Air> air; // none: the read fails
        int status;
    } cases[] = {
        {"none has started", {playlist(empty), playlist(empty)}, hls::Air::notYet, 0},
        {"a later one airs first", {playlist(empty), playlist(aired), playlist(empty)}, hls::Air::inPart, 0},
        {"the first airs alone", {playlist(aired), playlist(empty)}, hls::Air::inPart, 0},
        {"every one airs or has ended", {playlist(aired), playlist(ended)}, hls::Air::onAir, 0},
        {"one fails, one airs", {fake_api::Reply::status(404), playlist(aired)}, hls::Air::inPart, 0},
        {"one fails, one has not started", {playlist(empty), fake_api::Reply::status(500)}, hls::Air::notYet, 0},
        {"every one refused", {fake_api::Reply::text("Forbidden", "text/plain", 403),
                               fake_api::Reply::text("Forbidden", "text/plain", 403)}, std::nullopt, 403},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        fake_api::FakeApiService service;
        QByteArray master = "#EXTM3U\n";
        for (qsizetype i = 0; i < c.renditions.size(); ++i) {
            master += "#EXT-X-STREAM-INF:BANDWIDTH=" + QByteArray::number(800000 - i * 100000) + "\nr" + QByteArray::number(i)
                + "/index.m3u8\n";
            service.on("GET", QStringLiteral("/live/r%1/index.m3u8").arg(i), c.renditions[i]);
        }
        service.on("GET", "/live/master.m3u8", playlist(master));
        QNetworkAccessManager network;
        std::optional<hls::Air> air;
        std::optional<hls::FetchFailure> failure;
        bool done = false;
        auto read = [&]() -> QCoro::Task<> {
            try {
                air = co_await hls::liveAir(network, QUrl(service.baseUrl() + "/live/master.m3u8"), CancelToken());
            } catch (const hls::FetchFailure &f) {
                failure = f;
            }
            done = true;
        };
        read();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        EXPECT_EQ(air, c.air);
        EXPECT_EQ(failure.has_value(), !c.air.has_value());
        if (failure) EXPECT_EQ(failure->status, c.status) << failure->text.toStdString();
        for (qsizetype i = 0; i < c.renditions.size(); ++i)
            EXPECT_GE(service.requestsTo(QStringLiteral("/live/r%1/index.m3u8").arg(i)).size(), 1) << "rendition " << i << " asked";
        network.clearConnectionCache();
    }
}

} // namespace live_stream_test
