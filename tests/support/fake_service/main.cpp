// Serves a folder of JSON fixtures as the service's HTTP API on loopback:
//
//   zolvani_fake_service --root tests/data/service [--media <folder>] [--host 127.0.0.1] [--port 0]
//
// GET /api/a/b answers <root>/api/a/b.json (<root>/api/a/b@<token>.json when
// it exists and the request carries that bearer token); other methods answer
// <root>/api/a/b.<METHOD>.json; a last segment that is a date (2026-04-01)
// without a file of its own answers <root>/api/a/any-day.json; anything else
// is 404. With --media (the folder scripts/make_sample_media wrote), classes
// play, their addresses expire and notes are kept: see sample_world.h.
// The first line on
// standard output is the base address to give ZOLVANI_API_HOST_URL
// (http://127.0.0.1:<port>). Runs until SIGINT or SIGTERM.
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QString root;
    QString media;
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == QLatin1String("--root") && hasValue) root = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--media") && hasValue) media = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--host") && hasValue) host = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--port") && hasValue) port = QString::fromLocal8Bit(argv[++i]).toInt();
        else {
            std::fprintf(stderr, "usage: %s --root <fixture folder> [--media <folder>] [--host 127.0.0.1] [--port 0]\n", argv[0]);
            return 2;
        }
    }
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        std::fprintf(stderr, "zolvani_fake_service: --root must name a folder\n");
        return 2;
    }

    // Block the stop signals before the server's threads start, so that only
    // sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fake_api::FakeApiService service(host, port);
    if (!service.isListening()) {
        std::fprintf(stderr, "zolvani_fake_service: cannot listen on %s:%d\n", qPrintable(host), port);
        return 1;
    }
    service.serveFolder(QDir(root).absolutePath());
    if (!media.isEmpty() && !QFileInfo(media).isDir()) {
        std::fprintf(stderr, "zolvani_fake_service: --media must name a folder\n");
        return 2;
    }
    // The live class is opened a little before its teacher starts: the
    // player waits for the air, then plays by itself.
    fake_api::SampleWorld world(service, {.mediaFolder = media.isEmpty() ? QString() : QDir(media).absolutePath(),
                                          .liveOffAirSeconds = 10});
    std::printf("%s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
