#pragma once

#include "model/user/user_models.h"
#include "response/onboarding/account_responses.h"
#include "response/onboarding/location_responses.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimer>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ApiManager;

// A read remembered for the session: callers that ask while it runs share
// one request, a result that passes `keep` is served from memory afterwards,
// and a failure or an unwanted result is asked again on the next call.
template<typename T>
class SessionRead {
public:
    using Load = std::function<QCoro::Task<T>()>;
    using Keep = std::function<bool(const T &)>;

    SessionRead(Load load, Keep keep) : m_state(std::make_shared<State>())
    {
        m_state->load = std::move(load);
        m_state->keep = std::move(keep);
    }

    QCoro::Task<T> get()
    {
        std::shared_ptr<Flight> flight = m_state->inFlight;
        if (!flight) {
            flight = std::make_shared<Flight>();
            m_state->inFlight = flight;
            run(m_state, flight);
        }
        Arrival arrival{flight.get()};
        co_await arrival;
        if (flight->error) std::rethrow_exception(flight->error);
        // A copy for each caller: QCoro's co_return moves from a non-const lvalue.
        co_return T(*flight->value);
    }

    void forget() { m_state->inFlight.reset(); }
    bool isRemembered() const { return m_state->inFlight != nullptr; }

private:
    struct Flight {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct State {
        Load load;
        Keep keep;
        std::shared_ptr<Flight> inFlight;
    };
    struct Arrival {
        Flight *flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // Holds the state rather than `this`, so that a repository dropped by a
    // test while a read runs leaves nothing dangling.
    static QCoro::Task<> run(std::shared_ptr<State> state, std::shared_ptr<Flight> flight)
    {
        try {
            auto pending = state->load();
            flight->value = co_await pending;
        } catch (...) {
            flight->error = std::current_exception();
        }
        const bool kept = !flight->error && state->keep(*flight->value);
        // Only the read that completed is forgotten, never a newer one.
        if (!kept && state->inFlight == flight) state->inFlight.reset();
        flight->done = true;
        for (std::coroutine_handle<> handle : std::exchange(flight->waiters, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }

    std::shared_ptr<State> m_state;
};

// The one place where the sign-in and sign-up screens talk to the service:
// the account endpoints, their answers judged by the envelope's `state`, and
// three reads remembered for the session.
//
// Failures: TextFailure with the text to show (the empty text: show
// nothing), json::JsonTypeError for an answer of the wrong shape, and what the
// client throws where an operation passes it on unchanged.
class OnboardingRepository {
public:
    static OnboardingRepository &getInstance();
    // Tests: forget the instance with its remembered reads.
    static void resetInstance();

    QCoro::Task<bool> checkIfUserExistsMobile(qint64 mobile);
    QCoro::Task<bool> checkIfUserExistsEmail(QString email);
    QCoro::Task<GetSendOTPResponse> sendOtp(qint64 mobile);
    QCoro::Task<GetVerifyOtpResponse> verifyOtp(QString code, qint64 mobile);
    QCoro::Task<GetOTPLoginResponse> otpLogin(QString code, qint64 mobile);
    QCoro::Task<GetLoginResponse> passwordLogin(QJsonObject body);
    QCoro::Task<GetRegisterResponse> registerUser(QJsonObject body);
    // `identifier`: a mobile number in decimal or an e-mail address. The
    // masked address, or none when the account has no usable one.
    QCoro::Task<std::optional<QString>> getLinkedEmail(QString identifier);
    QCoro::Task<bool> sendOtpOnEmail(qint64 mobile);
    QCoro::Task<bool> forgotPasswordEmail(QString email);
    // None when the service has switched the map of nearby learners off.
    QCoro::Task<std::optional<LocalPeersResponse>> getLocalPeers(qint64 cityId, qint64 stateId);
    QCoro::Task<GetStateCityListResponse> getStateCityList();
    QCoro::Task<QList<MainCategoryItem>> getExamMainCategories();
    QCoro::Task<bool> saveDeviceInfo(QJsonObject details);
    QCoro::Task<> updateAuthToken();
    // Sign-out: the linked e-mails and the exam categories belong to the
    // user; the state list does not and stays.
    void clearOnLogout();

private:
    OnboardingRepository();
    static ApiManager &api();
    std::shared_ptr<SessionRead<std::optional<QString>>> linkedEmailRead(const QString &identifier);

    QHash<QString, std::shared_ptr<SessionRead<std::optional<QString>>>> m_linkedEmails;
    SessionRead<QList<MainCategoryItem>> m_examMainCategories;
    SessionRead<GetStateCityListResponse> m_stateCityList;
};
