// Time from opening a signed HLS address (three renditions, loopback media
// server) to the first picture drawn by the class player's software renderer.
// Prints the median and the worst of several opens, each on a fresh player.
#include "support/fake_api_service.h"
#include "utils/video/desktop_video_controller.h"
#include "video/signed_hls_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace video_open_bench {

qint64 openToFirstFrame(signed_hls::SignedHlsServer &media)
{
    DesktopVideoController controller([](const QString &, const QVariantMap &) { return QVariant(); });
    bool drawn = false;
    QObject::connect(&controller, &DesktopVideoController::frameReady, [&] {
        if (!controller.renderFrame(QSize(640, 360)).isNull()) drawn = true;
    });
    // The render context exists before the open, as it does under the view.
    controller.renderFrame(QSize(640, 360));
    QElapsedTimer clock;
    clock.start();
    controller.invokeMethod(QStringLiteral("loadUrl"), {{QStringLiteral("url"), media.issueAddress()}});
    while (!drawn && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return drawn ? clock.elapsed() : -1;
}

} // namespace video_open_bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fake_api::FakeApiService service;
    signed_hls::SignedHlsServer media(service, [] { return QDateTime::currentSecsSinceEpoch(); });
    video_open_bench::openToFirstFrame(media); // warm the engine's libraries
    std::vector<qint64> times;
    for (int round = 0; round < 9; ++round) times.push_back(video_open_bench::openToFirstFrame(media));
    std::sort(times.begin(), times.end());
    if (times.front() < 0) {
        std::printf("video_open: no picture within 30 s\n");
        return 1;
    }
    std::printf("video_open: open to first frame, median %lld ms, worst %lld ms (%zu opens)\n",
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.back()), times.size());
    return 0;
}
