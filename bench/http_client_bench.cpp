// The HTTP client's own cost per request: the same small JSON answer fetched
// from the loopback fixture service, once through a bare QNetworkAccessManager
// request (with the JSON decoded, as the client does) and once through
// ApiManager::makeGetCall with its whole interceptor chain. Both run
// alternately in the same loop; the counters give each mean and their ratio.
#include "core/constants/settings.h"
#include "network/api_manager.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The members' order matters: the process is destroyed before the temporary folder it serves from.
struct Service {
    QTemporaryDir root;
    QProcess process;
    QString baseUrl;

    bool start(QString &error)
    {
        QDir(root.path()).mkpath(QStringLiteral("api"));
        QFile fixture(root.filePath(QStringLiteral("api/bench.json")));
        if (!fixture.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write the fixture");
            return false;
        }
        fixture.write(R"({"state":200,"msg":"ok","data":{"items":[1,2,3],"title":"Bench"}})");
        fixture.close();
        process.start(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_fake_service"),
                      {QStringLiteral("--root"), root.path()});
        if (!process.waitForStarted(10000) || !process.waitForReadyRead(10000)) {
            error = QStringLiteral("zolvani_fake_service did not start (build it with the tests)");
            return false;
        }
        baseUrl = QString::fromUtf8(process.readLine()).trimmed();
        return baseUrl.startsWith(QLatin1String("http://"));
    }
    ~Service()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

// The task holds references to the manager and the address, so both must live until it has
// finished; the callers wait for it at once. An answer that is not a JSON object comes back as an
// empty object.
QCoro::Task<QJsonObject> bareGet(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkRequest request(url);
    // The reply is released through deleteLater(), so it is not destroyed while its own signals
    // may still be running.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(network.get(request),
                                                                     [](QNetworkReply *r) { r->deleteLater(); });
    auto finished = qCoro(reply.get()).waitForFinished();
    co_await finished;
    co_return QJsonDocument::fromJson(reply->readAll()).object();
}

void BM_ClientOverheadPerRequest(benchmark::State &state)
{
    Service service;
    QString error;
    if (!service.start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // The order matters: the address is set first, then the settings are read again, and only then
    // is a new client made.
    qputenv("ZOLVANI_API_HOST_URL", service.baseUrl.toUtf8());
    Settings::reload();
    ApiManager::resetInstance();
    ApiManager &api = ApiManager::getInstance();
    QCoro::waitFor(api.ready());
    // The plain request borrows the client's own manager, so both sides run with the same network
    // setup. The reference is valid only as long as this client instance.
    QNetworkAccessManager &bare = api.networkAccessManager();
    const QUrl url(service.baseUrl + QStringLiteral("/api/bench"));

    // Warm both connections so neither pays for its connect in the loop.
    QCoro::waitFor(bareGet(bare, url));
    QCoro::waitFor(api.makeGetCall(QStringLiteral("bench"), {.scope = ApiReadScope::unscoped}));

    using Clock = std::chrono::steady_clock;
    // Local to one run of the function. The benchmark library may run it several times with more
    // rounds, and the counters then describe the rounds of that run alone.
    Clock::duration bareTotal{}, clientTotal{};
    qint64 rounds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(QCoro::waitFor(bareGet(bare, url)));
        // One reading ends the plain request and starts the client's, so no time between them is
        // lost.
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(
            QCoro::waitFor(api.makeGetCall(QStringLiteral("bench"), {.scope = ApiReadScope::unscoped})));
        const auto t2 = Clock::now();
        bareTotal += t1 - t0;
        clientTotal += t2 - t1;
        ++rounds;
    }
    const double bareUs = std::chrono::duration<double, std::micro>(bareTotal).count() / double(rounds);
    const double clientUs = std::chrono::duration<double, std::micro>(clientTotal).count() / double(rounds);
    state.counters["bare_us"] = bareUs;
    state.counters["client_us"] = clientUs;
    // With 200 us plain and 300 us through the client this gives 1.5. The library's own time
    // column covers both requests together.
    state.counters["ratio"] = clientUs / bareUs;

    bare.clearConnectionCache();
    api.networkAccessManager().clearConnectionCache();
    // Comes last because both references above belong to this instance. The service still runs
    // here, as it is destroyed when the function returns.
    ApiManager::resetInstance();
}
BENCHMARK(BM_ClientOverheadPerRequest)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("ZOLVANI_SECRET_BACKEND", "file");
    QStandardPaths::setTestModeEnabled(true);
    // Both names go into the data paths Qt builds, so they are set before anything asks for one.
    QCoreApplication::setOrganizationName(QStringLiteral("ZolvaniBench"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolvaniBench"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
