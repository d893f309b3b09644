#pragma once

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/route_request_scope.h"
#include "persistence/user_data_helper.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace network_test {

// Records every wait the network layer asks for and returns at once.
class RecordingClock : public NetworkClock {
public:
    qint64 nowMs() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds delay) override
    {
        waits.push_back(delay);
        m_now += delay.count();
        // Still resume from the event loop, as a real wait would.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(0);
        co_await timer;
    }
    std::vector<std::chrono::milliseconds> waits;

private:
    qint64 m_now = 1'700'000'000'000;
};

class CrashRecorder : public CrashServiceClient {
public:
    void recordError(const QString &text, const QString &, const QString &reason) override
    {
        errors << text;
        reasons << reason;
    }
    void log(const QString &line) override { breadcrumbs << line; }
    void setCustomKey(const QString &, const QVariant &) override {}
    void setUserIdentifier(const QString &) override {}
    QStringList errors, reasons, breadcrumbs;
};

// The outcome of a call: its failure, or none.
// (A task cannot carry an exception_ptr as its value: it is wrapped.)
struct Outcome {
    std::exception_ptr failure;
};

template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> &&task)
{
    auto run = [](QCoro::Task<T> t) -> QCoro::Task<Outcome> {
        try {
            co_await t;
        } catch (...) {
            co_return Outcome{std::current_exception()};
        }
        co_return Outcome{};
    };
    return test_env::wait(run(std::move(task))).failure;
}

// The text of a text-form failure; "<no failure>" or "<other: ...>" otherwise.
inline QString textOf(std::exception_ptr failure)
{
    if (!failure) return QStringLiteral("<no failure>");
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (const std::exception &other) {
        return QStringLiteral("<other: ") + QString::fromUtf8(other.what()) + QLatin1Char('>');
    }
}

template<typename E>
std::optional<E> as(std::exception_ptr failure)
{
    if (!failure) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const E &e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
}

// A fresh client against a loopback service on 127.0.0.1, with the quiz
// challenge host on a second service at 127.0.0.2 (another host, as far as
// the client can tell), a recording clock and the log lines at hand.
class NetworkTest : public testing::Test {
protected:
    test_env::EnvOverrides env;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    fake_api::FakeApiService otherHost{QStringLiteral("127.0.0.2")};
    std::shared_ptr<RecordingClock> clock = std::make_shared<RecordingClock>();
    CrashRecorder crashes;
    QStringList logLines;
    QStringList signOuts;

    // Signed in with this token before the client is built, unless empty.
    virtual QString initialToken() const { return QStringLiteral("old-token"); }
    virtual bool signedIn() const { return true; }

    void SetUp() override
    {
        env.set("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        env.set("ZOLVANI_CHALLENGE_HOST_URL", otherHost.baseUrl().toUtf8());
        env.set("ZOLVANI_MATH_WORKOUT_HOST_URL", otherHost.baseUrl().toUtf8());
        // The class notes live on a service of their own: a page that shows
        // them must not reach the real one.
        env.set("ZOLVANI_CLASS_NOTES_URL", service.baseUrl().toUtf8());
        Settings::reload();
        if (signedIn()) {
            UserDetailsData user;
            user.userId = QStringLiteral("u-1");
            user.firstName = QStringLiteral("Asha");
            test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        }
        if (!initialToken().isEmpty())
            test_env::wait(UserDataHelper::getInstance().saveAuthToken(initialToken()));
        RouteRequestScope::instance().reset();
        ApiManager::resetInstance();
        ApiManager::setSessionExpiredHandler([this](const QString &reason) { signOuts << reason; });
        m_previousSink = LoggingManager::setSink([this](LogLevel, const QString &line) { logLines << line; });
        m_previousCrash = CrashReporter::setServiceClient(&crashes);
        api().setClock(clock);
        test_env::wait(api().ready());
    }

    void TearDown() override
    {
        // Idle keep-alive connections would hold the services' threads.
        api().networkAccessManager().clearConnectionCache();
        ApiManager::resetInstance();
        ApiManager::setSessionExpiredHandler({});
        RouteRequestScope::instance().reset();
        LoggingManager::setSink(m_previousSink);
        CrashReporter::setServiceClient(m_previousCrash);
        env.restore();
        Settings::reload();
    }

    static ApiManager &api() { return ApiManager::getInstance(); }

    QStringList linesContaining(const QString &part) const { return logLines.filter(part); }

    static QJsonObject ok(const QJsonObject &extra = {})
    {
        QJsonObject body{{"state", 200}, {"msg", "ok"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
        return body;
    }

private:
    LoggingManager::Sink m_previousSink;
    CrashServiceClient *m_previousCrash = nullptr;
};

} // namespace network_test
