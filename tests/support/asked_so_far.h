#pragma once

// For a test of what the program does NOT ask for (no second request, no
// ask after a late answer): instead of waiting a while in which the request
// would probably have come, it waits until everything the program had asked
// for by now has reached the service and been answered.
//
//     state->onRankersNear();                      // must ask nothing again
//     ASSERT_TRUE(fake_api::askedSoFar(service));
//     EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);
//
// The events already posted run first; then a request sent through the
// program's own client queues behind any request the program had started
// (the client lets requests through in arrival order) and comes back; last,
// no request is left in flight. The marker request is recorded at the
// service under kAskedSoFarPath: a test that counts every request leaves it
// out (notMarker).
#include "support/test_env.h"
#include "network/api_manager.h"
#include "network/http_client.h"
#include "network/interceptors.h"
#include "support/fake_api_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QTest>
#include <memory>

namespace fake_api {

inline const QString kAskedSoFarPath = QStringLiteral("/api/zv-asked-so-far");

inline bool notMarker(const RecordedRequest &request) { return request.path != kAskedSoFarPath; }

// The requests the service received, the marker left out.
inline qsizetype askedCount(const FakeApiService &service)
{
    qsizetype n = 0;
    for (const RecordedRequest &r : service.requests()) n += notMarker(r) ? 1 : 0;
    return n;
}

// `untilIdle` false: a request the test itself holds stays in flight; the
// marker's answer alone is the barrier.
inline bool askedSoFar(FakeApiService &service, bool untilIdle = true, int timeoutMs = 15000)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    service.on(QStringLiteral("GET"), kAskedSoFarPath, Reply::json(QJsonObject{}));
    const auto done = std::make_shared<bool>(false);
    auto ask = [](std::shared_ptr<bool> done) -> QCoro::Task<> {
        try {
            co_await ApiManager::getInstance().makeGetCall(kAskedSoFarPath.mid(5));
        } catch (...) {
        }
        *done = true;
    };
    // A task let go runs on to its end (its frame holds `done`).
    const QCoro::Task<> marker = ask(done);
    if (!test_env::waitFor([&] { return *done; }, timeoutMs)) return false;
    if (!untilIdle) {
        QCoreApplication::sendPostedEvents();
        return true;
    }
    const auto idle = [] {
        const auto client = ApiManager::getInstance().client();
        if (!client) return true;
        for (const auto &interceptor : client->interceptors())
            if (const auto *limit = dynamic_cast<const RequestLimitInterceptor *>(interceptor.get()))
                return limit->inFlight() == 0 && limit->waiting() == 0;
        return true;
    };
    if (!test_env::waitFor(idle, timeoutMs)) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace fake_api
