/*
 * Runs the sign-in view model and repository against a loopback service, with time, app events and
 * side services in the hands of the test. Setting up replaces both singletons and hands the new
 * view model the manual clock and the recording services. A coroutine that sleeps on that clock is
 * parked until a test advances time past its deadline, and is then resumed inside that very call.
 * Tearing down lets parked coroutines finish, restores the event sink, and finally searches the
 * collected log lines for registered secrets.
 */
#pragma once

#include "analytics/app_events.h"
#include "network/network_fixture.h"
#include "persistence/user_data_helper.h"
#include "repository/onboarding_repository.h"
#include "support/coro_wait.h"
#include "view_model/onboarding_view_model.h"

#include <QRegularExpression>
#include <coroutine>
#include <map>

namespace onboarding_test {

using network_test::as;
using network_test::failureOf;
using network_test::textOf;

// A clock that stands still until the test moves it. Waiters are resumed in
// deadline order, each at its own time, so a countdown that waits again on
// every tick advances one step per second.
class ManualClock : public NetworkClock {
public:
    qint64 nowMs() const override { return m_now; }

    QCoro::Task<> sleep(std::chrono::milliseconds delay) override
    {
        // The deadline is fixed from the current manual time. With a delay of zero or less it has
        // already been reached, so the caller carries on without being parked.
        Until until{this, m_now + delay.count()};
        co_await until;
    }

    void advance(std::chrono::milliseconds by)
    {
        const qint64 target = m_now + by.count();
        // The first waiter is looked up anew on each pass, because a resumed coroutine may add
        // another. With a one-second tick, advancing by 5 s resumes it at 1, 2, 3, 4 and 5 s.
        while (!m_waiters.empty() && m_waiters.begin()->first <= target) {
            const auto first = m_waiters.begin();
            // Time moves to the waiter's own deadline before it resumes, so its next sleep counts
            // from there and not from the target.
            m_now = first->first;
            const std::coroutine_handle<> handle = first->second;
            // Erased before resuming, since the coroutine can change the map while it runs and
            // must not be resumed a second time.
            m_waiters.erase(first);
            handle.resume();
        }
        m_now = target;
    }
    void advanceSeconds(int seconds) { advance(std::chrono::seconds(seconds)); }
    // Lets every waiter finish (at the end of a test).
    void drain()
    {
        while (!m_waiters.empty()) advance(std::chrono::milliseconds(m_waiters.rbegin()->first - m_now));
    }
    int waiting() const { return static_cast<int>(m_waiters.size()); }

private:
    // Awaitable that parks the coroutine in the clock's map under its deadline. The clock has to
    // outlive it, as it holds a bare pointer.
    struct Until {
        ManualClock *clock;
        qint64 deadline;
        bool await_ready() const noexcept { return deadline <= clock->m_now; }
        void await_suspend(std::coroutine_handle<> handle) { clock->m_waiters.emplace(deadline, handle); }
        void await_resume() const noexcept {}
    };

    qint64 m_now = 1'700'000'000'000;
    // Waiters with the same deadline keep the order in which they were added, so they resume in
    // that order.
    std::multimap<qint64, std::coroutine_handle<>> m_waiters;
};

// Records the app events instead of queueing them.
class RecordingEvents : public AppEventsSink {
public:
    void track(const AppEvent &event) override
    {
        QString name = app_event_type::eventName(event.type).toLower();
        // An event X with the method "otp" is recorded as "x otp"; without a method just the
        // lower-case name is kept.
        if (event.properties && event.properties->contains(QStringLiteral("method")))
            name += QLatin1Char(' ') + event.properties->value(QStringLiteral("method")).toString();
        // Added before the callback runs, so onEvent already finds the event in `names`.
        names << name;
        if (onEvent) onEvent(name);
    }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override { co_return; }
    QStringList names;
    std::function<void(const QString &)> onEvent;
};

// Stands in for the profile, downloads and device report, and tells the test
// when each is asked.
class RecordingServices : public SignInServices {
public:
    void clearProfileUser() override { note(QStringLiteral("clearProfileUser")); }
    QCoro::Task<> refreshProfile() override
    {
        auto reading = UserDataHelper::getInstance().getAuthToken();
        // Read before note() is called, so a test's callback can look at tokenAtStep and see
        // whether the token was stored by the time of this step.
        tokenAtStep = co_await reading;
        note(QStringLiteral("refreshProfile"));
        // Thrown after the note, so a failing refresh is still recorded as asked for.
        if (refreshFails) throw TextFailure(QStringLiteral("Check internet connection"));
        co_return;
    }
    QCoro::Task<> deleteDownloadsIfUserChanged(QString userId) override
    {
        auto reading = UserDataHelper::getInstance().getAuthToken();
        tokenAtStep = co_await reading;
        note(QStringLiteral("deleteDownloadsIfUserChanged ") + userId);
        co_return;
    }
    void reportDevice() override { note(QStringLiteral("reportDevice")); }

    // Does nothing by default, because calling an empty std::function would throw.
    std::function<void(const QString &)> note = [](const QString &) {};
    bool refreshFails = false;
    // The stored token as the last step that may wait read it.
    QString tokenAtStep;
};

// A signed-out program against the loopback service, with a fresh repository
// and view model on a manual clock. Every log line is checked at the end for
// the secrets the test registered.
class OnboardingTest : public network_test::NetworkTest {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }

    // Shared with the view model, so the clock is still there to be drained after the view model
    // has been reset.
    std::shared_ptr<ManualClock> manualClock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    RecordingEvents events;
    QStringList secrets;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Both singletons are dropped before vm() is first called, so the clock and services below
        // go to a fresh instance.
        OnboardingRepository::resetInstance();
        OnboardingViewModel::resetInstance();
        m_previousEvents = AppEvents::setSink(&events);
        vm().setClock(manualClock);
        vm().setServices(services);
        secrets << vm().deviceKey();
    }

    void TearDown() override
    {
        OnboardingViewModel::resetInstance();
        // Resumes coroutines that are still asleep so that they run to their end; this comes
        // before the repository is reset.
        manualClock->drain();
        OnboardingRepository::resetInstance();
        AppEvents::setSink(m_previousEvents);
        NetworkTest::TearDown();
        // Comes last so that lines logged during the teardown are searched too.
        expectNoSecretLogged();
    }

    static OnboardingViewModel &vm() { return OnboardingViewModel::getInstance(); }
    static OnboardingRepository &repo() { return OnboardingRepository::getInstance(); }

    void expectNoSecretLogged() const
    {
        // The loopback port is random and could hold a code's digits.
        static const QRegularExpression hostPort(QStringLiteral("127\\.0\\.0\\.\\d+:\\d+"));
        for (QString line : logLines) {
            // Works on a copy of the line. Without the removal, a port such as 48210 would be
            // taken for the code 4821.
            line.remove(hostPort);
            for (const QString &secret : secrets)
                if (!secret.isEmpty())
                    EXPECT_FALSE(line.contains(secret)) << "logged a secret: " << line.toStdString();
        }
    }

    template<typename T>
    static T run(QCoro::Task<T> task)
    {
        return test_env::wait(std::move(task));
    }

    template<typename T>
    static QString failureTextOf(QCoro::Task<T> task)
    {
        return textOf(failureOf(std::move(task)));
    }

    // Undefined leaves the key out altogether, whereas a JSON null is written as null, so a test
    // can send either form.
    static QJsonObject envelope(int state, const QJsonValue &msg = QJsonValue::Undefined,
                                const QJsonValue &data = QJsonValue::Undefined)
    {
        QJsonObject body{{"state", state}};
        if (!msg.isUndefined()) body.insert("msg", msg);
        if (!data.isUndefined()) body.insert("data", data);
        return body;
    }

    static QJsonObject userJson(const QString &id, const QString &token)
    {
        // The mobile is a JSON number too large for 32 bits, so readers need a 64-bit type.
        return QJsonObject{{"user_id", id},         {"token", token},     {"first_name", "Asha"},
                           {"last_name", "Verma"},  {"email", "asha@example.com"},
                           {"mobile", 9876543210LL}, {"state_id", 9},      {"city_id", 41},
                           {"user_zones", QJsonObject{{"packages", QJsonObject{{"p-1", "z-north"}}}}}};
    }

    // The mobile account 9876543210 exists; others do not.
    void knowAccounts()
    {
        service.on("GET", "/api/users/checkMobileExist/*", [](const fake_api::RecordedRequest &r) {
            // The slash in the suffix makes the whole last segment count: 19876543210 would not be
            // taken for the known number.
            const bool known = r.path.endsWith(QLatin1String("/9876543210"));
            return fake_api::Reply::json(envelope(200, "ok", QJsonObject{{"exists", known}}));
        });
        service.on("GET", "/api/users/checkEmailExist/*", [](const fake_api::RecordedRequest &r) {
            const bool known = r.path.endsWith(QLatin1String("/asha@example.com"));
            return fake_api::Reply::json(envelope(200, "ok", QJsonObject{{"exists", known}}));
        });
        // Answers with the same code, 4821, whatever number is asked for.
        service.on("GET", "/api/users/sendOtp/*",
                   fake_api::Reply::json(envelope(200, "OTP sent", QJsonObject{{"otp", 4821}, {"mobile", "9876543210"}})));
    }

private:
    AppEventsSink *m_previousEvents = nullptr;
};

} // namespace onboarding_test
