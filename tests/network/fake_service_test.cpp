#include "support/test_paths.h"
#include "support/fake_api_service.h"
#include "support/coro_wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCoro/QCoroNetworkReply>
#include <gtest/gtest.h>

namespace {

struct Fetched {
    int status = 0;
    QByteArray body;
};

Fetched fetch(QNetworkAccessManager &network, const QString &url, const QByteArray &method = "GET",
              const QByteArray &body = "{}", const QByteArray &bearer = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer);
    std::unique_ptr<QNetworkReply> reply(
        method == "GET" ? network.get(request) : network.sendCustomRequest(request, method, body));
    test_env::wait(qCoro(reply.get()).waitForFinished());
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

TEST(FakeApiServiceTest, ServesAFixtureFolderAndNothingOutsideIt)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        const Fetched refresh = fetch(network, service.apiRoot() + "users/refresh-token", "POST");
        EXPECT_EQ(refresh.status, 200);
        EXPECT_TRUE(refresh.body.contains("local-session-token"));
        EXPECT_EQ(fetch(network, service.apiRoot() + "users/refresh-token").status, 404) << "GET has no file";
        EXPECT_EQ(fetch(network, service.baseUrl() + "/api/users/..%2F..%2F..%2Fservice%2Fapi%2Fusers%2Frefresh-token",
                        "POST").status,
                  404);
        network.clearConnectionCache();
    }
}

TEST(FakeApiServiceTest, ASecondSampleStudentSignsInAndSeesTheirOwnAnswers)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        const QString signIn = service.apiRoot() + "users/mobile-login";
        EXPECT_TRUE(fetch(network, signIn, "POST", R"({"mobile": 9000012345, "otp": "1234"})").body.contains("sample-banner-student"));
        EXPECT_TRUE(fetch(network, signIn, "POST", R"({"mobile": 9876543210, "otp": "1234"})").body.contains("local-session-token"))
            << "a number without its own file signs in the first student";
        const QString topSeries = service.apiRoot() + "zv-tests/top-series";
        EXPECT_FALSE(fetch(network, topSeries, "GET", {}, "sample-banner-student").body.contains("pkg-ssc-cgl"));
        EXPECT_TRUE(fetch(network, topSeries, "GET", {}, "local-session-token").body.contains("pkg-ssc-cgl"));
        EXPECT_TRUE(fetch(network, topSeries, "GET", {}, "../x").body.contains("pkg-ssc-cgl")) << "a token is never a path";
        EXPECT_TRUE(fetch(network, topSeries).body.contains("pkg-ssc-cgl"));
        network.clearConnectionCache();
    }
}

} // namespace
