#pragma once

#include "model/user/user_models.h"
#include "repository/onboarding_repository.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <variant>

class NetworkClock;
class QJSEngine;
class QQmlEngine;

// The sign-up form values kept in memory while the user moves between the
// sign-up steps.
struct SignUpDraft {
    QString fullName;
    QString emailAddress;
    QString mobileText;
    QString passwordText;
    QString referralCode;
    qint64 stateId = -1;
    qint64 cityId = -1;
};

// This installation's device key, kept in the preference store under
// "deviceUniqueKey". It is a credential of the device: it never reaches a log
// line.
class DeviceKey {
public:
    static const QString preferenceKey;

    // 25 random letters and digits, "_", 25 more.
    static QString generate();
    // Makes a new key, stores it and returns it.
    static QString createAndStore();
    // For sign-out: stores a new key when the stored one is missing or empty.
    static void renewIfMissing();
};

// What a successful sign-in asks of features that live elsewhere: the profile
// (forget, refresh, exams), the downloads owner check and the device report.
// Their owners install an implementation with
// OnboardingViewModel::setServices(); until then these defaults stand in.
class SignInServices {
public:
    virtual ~SignInServices() = default;

    // Forgets the cached profile, at once.
    virtual void clearProfileUser() {}
    // Reloads the profile from the service; may fail.
    virtual QCoro::Task<> refreshProfile() { co_return; }
    // Keeps the picked exams and updates the profile; fails with a text.
    // Without a profile attached there is nowhere to save them: it fails.
    virtual QCoro::Task<> saveExams(QList<CategoryItem> exams);
    // Removes another user's downloads; never fails.
    virtual QCoro::Task<> deleteDownloadsIfUserChanged(QString) { co_return; }
    // Starts the device report in the background and returns at once.
    virtual void reportDevice() {}
};

// One sign-in or sign-up attempt across the sign-in screens: who the user
// said they are, the details of a new account, the device key, the 60 s
// countdown that paces one-time codes, and the storing of a new session.
//
// C++ callers use the coroutine operations; they fail with TextFailure (the
// text to show; the empty text: show nothing) or, for a failure that carries
// no text, any other exception (shown as "Something went wrong").
//
// QML uses the request… invokables: each returns a request id (0 when the
// same kind of submission is already running, so a second tap sends
// nothing) and later emits requestFinished or requestFailed with that id.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isEmail READ isEmail NOTIFY entryChanged)
    Q_PROPERTY(qint64 mobile READ mobile NOTIFY entryChanged)
    Q_PROPERTY(QString email READ emailOrEmpty NOTIFY entryChanged)
    // ComingFrom, or undefined before the first existence check.
    Q_PROPERTY(QVariant comingFrom READ comingFromValue NOTIFY entryChanged)
    Q_PROPERTY(int resendCountdown READ resendCountdown NOTIFY resendCountdownChanged)
    Q_PROPERTY(bool loginMapHidden READ loginMapHidden NOTIFY loginMapHiddenChanged)
    Q_PROPERTY(bool checkingUser READ checkingUser NOTIFY submissionsChanged)
    Q_PROPERTY(bool sendingCode READ sendingCode NOTIFY submissionsChanged)
    Q_PROPERTY(bool verifyingCode READ verifyingCode NOTIFY submissionsChanged)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY submissionsChanged)
    Q_PROPERTY(bool sendingResetEmail READ sendingResetEmail NOTIFY submissionsChanged)

public:
    enum ComingFrom { Login, Register };
    Q_ENUM(ComingFrom)

    // A mobile number (ten digits, no prefix) or an e-mail address.
    using UserEntry = std::variant<qint64, QString>;

    static constexpr int resendPeriodSeconds = 60;

    static OnboardingViewModel &getInstance();
    static OnboardingViewModel *create(QQmlEngine *, QJSEngine *);
    // Tests: forget the instance; the next one makes a new device key.
    static void resetInstance();

    // Tests: the clock of the resend countdown.
    void setClock(std::shared_ptr<NetworkClock> clock);
    // Null restores the defaults.
    void setServices(std::shared_ptr<SignInServices> services);
    const std::shared_ptr<SignInServices> &services() const { return m_services; }
    // Sign-out: forgets who signed in (number, e-mail, names, sign-up draft)
    // and stops the resend countdown. The device key stays.
    void clearOnLogout();

    // The entry.
    bool isEmail() const { return m_isEmail; }
    qint64 mobile() const { return m_mobile; }
    const std::optional<QString> &email() const { return m_email; }
    std::optional<ComingFrom> comingFrom() const { return m_comingFrom; }

    // The countdown: resendSeconds counts, resendCountdown is what the
    // screens show (it also shows 60 while a code request runs).
    int resendSeconds() const { return m_resendSeconds; }
    int resendCountdown() const { return m_resendCountdown; }
    bool isResendTimerRunning() const { return m_timerRunning; }

    // Registration details kept by registerStandardUser.
    const std::optional<QString> &firstName() const { return m_firstName; }
    const std::optional<QString> &lastName() const { return m_lastName; }

    const QString &deviceKey() const { return m_deviceKey; }
    const std::optional<SignUpDraft> &signUpDraft() const { return m_signUpDraft; }
    void setSignUpDraft(std::optional<SignUpDraft> draft) { m_signUpDraft = std::move(draft); }
    bool loginMapHidden() const { return m_loginMapHidden; }

    bool checkingUser() const { return isRunning(Submission::userCheck); }
    bool sendingCode() const { return isRunning(Submission::codeSend); }
    bool verifyingCode() const { return isRunning(Submission::codeCheck); }
    bool signingIn() const { return isRunning(Submission::signIn); }
    bool sendingResetEmail() const { return isRunning(Submission::passwordReset); }

    // Operations.
    QCoro::Task<bool> checkIfUserExists(UserEntry value, bool isEmail);
    QCoro::Task<bool> isEmailRegistered(QString email);
    QCoro::Task<QString> sendVerificationCode();
    // None, without a request, while the countdown runs for the same number
    // and purpose, or while a code request is already on its way.
    QCoro::Task<std::optional<QString>> sendVerificationCodeIfNeeded();
    QCoro::Task<QString> otpVerifyOtp(QString code);
    QCoro::Task<QString> otpLogin(QString code);
    QCoro::Task<QString> passwordLogin(QString password);
    void registerStandardUser(QString fullName, QString email, std::optional<qint64> mobile,
                              qint64 stateId, qint64 cityId, std::optional<QString> referralCode);
    QCoro::Task<bool> registerUser(QString password);
    QCoro::Task<std::optional<QString>> getLinkedEmail();
    QCoro::Task<bool> sendOtpOnEmail();
    QCoro::Task<bool> forgotPasswordEmail();
    QCoro::Task<QList<MainCategoryItem>> getExamMainCategories();
    QCoro::Task<GetStateCityListResponse> getStateCityList();
    QCoro::Task<GetStateCityListResponse> getStatesWithDistricts();
    QCoro::Task<std::optional<LocalPeersResponse>> getLocalPeers(qint64 cityId, qint64 stateId);
    Q_INVOKABLE void resetLoginMap();
    QCoro::Task<> saveExamsPreparingFor(QList<CategoryItem> exams);

    // QML. `value` of requestUserCheck: the ten digits (number or text) or
    // the e-mail text. Results: checks and reset requests give a flag, code
    // requests and logins the service's message (the "if needed" request
    // null when nothing was sent), the linked e-mail its address or null.
    Q_INVOKABLE int requestUserCheck(const QVariant &value, bool isEmail);
    Q_INVOKABLE int requestVerificationCode();
    Q_INVOKABLE int requestVerificationCodeIfNeeded();
    Q_INVOKABLE int requestOtpLogin(const QString &code);
    Q_INVOKABLE int requestPasswordLogin(const QString &password);
    Q_INVOKABLE int requestLinkedEmail();
    Q_INVOKABLE int requestResetByMobile();
    Q_INVOKABLE int requestResetByEmail();

signals:
    void entryChanged();
    void resendCountdownChanged(int seconds);
    void loginMapHiddenChanged();
    void submissionsChanged();
    void requestFinished(int requestId, const QVariant &result);
    // `message` is the text to show; empty: show nothing.
    void requestFailed(int requestId, const QString &message);

private:
    enum class Submission { userCheck, codeSend, codeCheck, signIn, passwordReset };
    enum class SignInKind { password, otp, registration };
    class Guard;

    OnboardingViewModel();

    bool isRunning(Submission kind) const { return m_running & (1u << static_cast<unsigned>(kind)); }
    // Fails with the empty text when the same kind is already running.
    Guard begin(Submission kind);
    void end(Submission kind);

    QCoro::Task<QString> sendCodeNow();
    void startResendTimer();
    void stopResendTimer();
    QCoro::Task<> runCountdown(int generation);
    void setResendCountdown(int seconds);

    void requireDeviceKey() const;
    ComingFrom requireComingFrom() const;
    QString requireEmail() const;
    static OnboardingRepository &repository() { return OnboardingRepository::getInstance(); }
    QCoro::Task<> storeSession(SignInKind kind, UserDetailModel user, UserZones zones, QString token);

    template<typename T>
    int startRequest(Submission kind, QCoro::Task<T> (OnboardingViewModel::*operation)());
    template<typename T>
    int track(QCoro::Task<T> task);
    template<typename T>
    QCoro::Task<> deliver(int requestId, QCoro::Task<T> task);
    QVariant comingFromValue() const;
    QString emailOrEmpty() const { return m_email.value_or(QString()); }

    std::shared_ptr<NetworkClock> m_clock;
    std::shared_ptr<SignInServices> m_services;

    bool m_isEmail = false;
    qint64 m_mobile = -1;
    std::optional<QString> m_email;
    std::optional<ComingFrom> m_comingFrom;

    int m_resendSeconds = resendPeriodSeconds;
    int m_resendCountdown = resendPeriodSeconds;
    bool m_timerRunning = false;
    int m_timerGeneration = 0;
    std::optional<qint64> m_lastSentMobile;
    std::optional<ComingFrom> m_lastSentComingFrom;

    std::optional<QString> m_firstName;
    std::optional<QString> m_lastName;
    std::optional<qint64> m_state;
    std::optional<qint64> m_city;
    std::optional<std::optional<QString>> m_refererCode; // outer: set at all; inner: a code

    QString m_deviceKey;
    std::optional<SignUpDraft> m_signUpDraft;
    bool m_loginMapHidden = false;

    unsigned m_running = 0; // one bit per Submission
    int m_lastRequestId = 0;
    SignOutRegistry::Registration m_signOut;
};
