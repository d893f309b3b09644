#include "view_model/onboarding_view_model.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "network/failures.h"
#include "network/network_clock.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QJSEngine>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <stdexcept>

namespace {

std::unique_ptr<OnboardingViewModel> &slot()
{
    static std::unique_ptr<OnboardingViewModel> instance;
    return instance;
}

// An operation read a detail that no earlier step has set (for example a
// code request before any existence check): a fault of the caller, shown as
// "Something went wrong".
class UnsetDetailError : public std::logic_error {
public:
    explicit UnsetDetailError(const char *detail)
        : std::logic_error(std::string("read before it was set: ") + detail)
    {
    }
};

const QString kAlreadyExistsElsewhere = QStringLiteral("already exists with different user");
const QString kAlreadyRegistered = QStringLiteral("Already registered logging in");
const QString kDeviceNotRegistered = QStringLiteral("Device not registered");

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Sign-in request failed"), std::current_exception());
        return failures::somethingWentWrong();
    }
}

QVariant variantOf(bool value) { return value; }
QVariant variantOf(const QString &value) { return value; }
QVariant variantOf(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

QCoro::Task<> refreshProfileQuietly(std::shared_ptr<SignInServices> services)
{
    try {
        auto refreshing = services->refreshProfile();
        co_await refreshing;
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("refreshUserData after sign-in failed"),
                                   std::current_exception());
    }
}

} // namespace

// DeviceKey ---------------------------------------------------------------------

const QString DeviceKey::preferenceKey = QStringLiteral("deviceUniqueKey");

QString DeviceKey::generate()
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    auto part = [] {
        QString text;
        for (int i = 0; i < 25; ++i)
            text += alphabet.at(static_cast<int>(QRandomGenerator::system()->bounded(alphabet.size())));
        return text;
    };
    return part() + QLatin1Char('_') + part();
}

QString DeviceKey::createAndStore()
{
    const QString key = generate();
    SharedPreferenceManager().setString(preferenceKey, key);
    // The key itself is a credential of the device and stays out of the log.
    LoggingManager::logDebug(QStringLiteral("SharedPreferenceManager.deviceUniqueKey getUniqueKey stored a new key"));
    return key;
}

void DeviceKey::renewIfMissing()
{
    const SharedPreferenceManager preferences;
    if (!preferences.getString(preferenceKey).isEmpty()) return;
    preferences.setString(preferenceKey, generate());
    LoggingManager::logDebug(QStringLiteral("deviceUniqueKey renewed"));
}

// SignInServices ----------------------------------------------------------------

QCoro::Task<> SignInServices::saveExams(QList<CategoryItem>)
{
    LoggingManager::logWarning(QStringLiteral("saveExams: no profile is attached to save the exams to"));
    throw TextFailure(failures::somethingWentWrong());
    co_return;
}

// Guard -------------------------------------------------------------------------

// Marks one kind of submission as running for as long as it lives.
class OnboardingViewModel::Guard {
public:
    Guard(OnboardingViewModel *owner, Submission kind) : m_owner(owner), m_kind(kind) {}
    Guard(Guard &&other) noexcept : m_owner(other.m_owner), m_kind(other.m_kind) { other.m_owner = nullptr; }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
    Guard &operator=(Guard &&) = delete;
    ~Guard()
    {
        if (m_owner) m_owner->end(m_kind);
    }

private:
    QPointer<OnboardingViewModel> m_owner;
    Submission m_kind;
};

OnboardingViewModel::Guard OnboardingViewModel::begin(Submission kind)
{
    // A second tap while the first request runs sends nothing and shows nothing.
    if (isRunning(kind)) throw TextFailure(QString());
    m_running |= 1u << static_cast<unsigned>(kind);
    emit submissionsChanged();
    return Guard(this, kind);
}

void OnboardingViewModel::end(Submission kind)
{
    m_running &= ~(1u << static_cast<unsigned>(kind));
    emit submissionsChanged();
}

// OnboardingViewModel -----------------------------------------------------------

OnboardingViewModel &OnboardingViewModel::getInstance()
{
    if (!slot()) slot().reset(new OnboardingViewModel());
    return *slot();
}

OnboardingViewModel *OnboardingViewModel::create(QQmlEngine *, QJSEngine *)
{
    OnboardingViewModel *instance = &getInstance();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void OnboardingViewModel::resetInstance() { slot().reset(); }

OnboardingViewModel::OnboardingViewModel()
    : m_clock(NetworkClock::system())
    , m_services(std::make_shared<SignInServices>())
    , m_deviceKey(DeviceKey::createAndStore())
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("onboarding entry"), [this] { clearOnLogout(); }))
{
}

void OnboardingViewModel::setClock(std::shared_ptr<NetworkClock> clock)
{
    m_clock = clock ? std::move(clock) : NetworkClock::system();
}

void OnboardingViewModel::setServices(std::shared_ptr<SignInServices> services)
{
    m_services = services ? std::move(services) : std::make_shared<SignInServices>();
}

QVariant OnboardingViewModel::comingFromValue() const
{
    return m_comingFrom ? QVariant::fromValue(*m_comingFrom) : QVariant();
}

void OnboardingViewModel::requireDeviceKey() const
{
    if (m_deviceKey.isEmpty()) throw TextFailure(kDeviceNotRegistered);
}

OnboardingViewModel::ComingFrom OnboardingViewModel::requireComingFrom() const
{
    if (!m_comingFrom) throw UnsetDetailError("comingFrom");
    return *m_comingFrom;
}

QString OnboardingViewModel::requireEmail() const
{
    if (!m_email) throw UnsetDetailError("email");
    return *m_email;
}

// The entry ---------------------------------------------------------------------

QCoro::Task<bool> OnboardingViewModel::checkIfUserExists(UserEntry value, bool isEmail)
{
    Guard guard = begin(Submission::userCheck);
    m_isEmail = isEmail;
    if (isEmail) {
        const QString *address = std::get_if<QString>(&value);
        if (!address) throw std::invalid_argument("an e-mail entry must be text");
        m_email = address->trimmed();
    } else {
        const qint64 *number = std::get_if<qint64>(&value);
        if (!number) throw std::invalid_argument("a mobile entry must be a number");
        m_mobile = *number;
    }
    emit entryChanged();

    bool exists = false;
    if (isEmail) {
        auto checking = repository().checkIfUserExistsEmail(*m_email);
        exists = co_await checking;
    } else {
        auto checking = repository().checkIfUserExistsMobile(m_mobile);
        exists = co_await checking;
    }
    if (exists) {
        m_signUpDraft.reset();
        m_comingFrom = Login;
    } else {
        m_comingFrom = Register;
    }
    emit entryChanged();
    co_return exists;
}

QCoro::Task<bool> OnboardingViewModel::isEmailRegistered(QString email)
{
    auto checking = repository().checkIfUserExistsEmail(email.trimmed());
    co_return co_await checking;
}

// One-time codes ----------------------------------------------------------------

QCoro::Task<QString> OnboardingViewModel::sendVerificationCode()
{
    Guard guard = begin(Submission::codeSend);
    auto sending = sendCodeNow();
    co_return co_await sending;
}

QCoro::Task<std::optional<QString>> OnboardingViewModel::sendVerificationCodeIfNeeded()
{
    const bool sameTarget = m_lastSentMobile == m_mobile && m_lastSentComingFrom == m_comingFrom;
    if (m_timerRunning && sameTarget) co_return std::nullopt;
    // A request already on its way starts the countdown itself.
    if (isRunning(Submission::codeSend)) co_return std::nullopt;
    Guard guard = begin(Submission::codeSend);
    auto sending = sendCodeNow();
    co_return co_await sending;
}

QCoro::Task<QString> OnboardingViewModel::sendCodeNow()
{
    stopResendTimer();
    setResendCountdown(resendPeriodSeconds);

    const qint64 number = m_mobile;
    std::optional<ComingFrom> purpose;
    Settled<GetSendOTPResponse> sent;
    try {
        purpose = requireComingFrom();
        sent = co_await settle(this, repository().sendOtp(number));
    } catch (...) {
        sent.failure = std::current_exception();
    }
    std::exception_ptr failure = sent.failure;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const TextFailure &refused) {
            if (purpose == Register && refused.text().contains(kAlreadyExistsElsewhere)) {
                LoggingManager::logInfo(QStringLiteral("sendVerificationCode: ") + kAlreadyRegistered);
                failure = std::make_exception_ptr(TextFailure(kAlreadyRegistered));
            }
        } catch (...) {
        }
    }
    const std::optional<GetSendOTPResponse> &response = sent.value;
    if (sent.ownerGone) {
        if (failure) std::rethrow_exception(failure);
        co_return response->msg;
    }
    if (failure) {
        // A refused request offers "Resend OTP" at once.
        m_resendSeconds = 0;
        setResendCountdown(0);
        std::rethrow_exception(failure);
    }
    m_lastSentMobile = number;
    m_lastSentComingFrom = purpose;
    startResendTimer();
    co_return response->msg;
}

void OnboardingViewModel::setResendCountdown(int seconds)
{
    if (m_resendCountdown == seconds) return;
    m_resendCountdown = seconds;
    emit resendCountdownChanged(seconds);
}

void OnboardingViewModel::startResendTimer()
{
    stopResendTimer();
    m_resendSeconds = resendPeriodSeconds;
    setResendCountdown(m_resendSeconds);
    m_timerRunning = true;
    runCountdown(m_timerGeneration);
}

void OnboardingViewModel::stopResendTimer()
{
    if (!m_timerRunning) return;
    m_timerRunning = false;
    ++m_timerGeneration; // the running loop sees it after its current wait and ends
}

QCoro::Task<> OnboardingViewModel::runCountdown(int generation)
{
    const std::shared_ptr<NetworkClock> clock = m_clock;
    while (true) {
        const auto tick = co_await settle(this, clock->sleep(std::chrono::seconds(1)));
        if (!tick.succeeded() || m_timerGeneration != generation) co_return;
        --m_resendSeconds;
        const bool finished = m_resendSeconds <= 0;
        if (finished) {
            m_timerRunning = false;
            ++m_timerGeneration;
        }
        setResendCountdown(m_resendSeconds);
        if (finished) co_return;
    }
}

QCoro::Task<QString> OnboardingViewModel::otpVerifyOtp(QString code)
{
    Guard guard = begin(Submission::codeCheck);
    CrashReporter::breadcrumb(QStringLiteral("auth"), QStringLiteral("otp submitted"));
    auto verifying = repository().verifyOtp(code, m_mobile);
    const GetVerifyOtpResponse response = co_await verifying;
    // An accepted code is a success even when the answer carries no message.
    co_return response.msg.value_or(QString());
}

// Sign-in -----------------------------------------------------------------------

QCoro::Task<QString> OnboardingViewModel::otpLogin(QString code)
{
    Guard guard = begin(Submission::signIn);
    requireDeviceKey();
    requireComingFrom();
    auto signingIn = repository().otpLogin(code, m_mobile);
    const GetOTPLoginResponse response = co_await signingIn;
    if (response.data) {
        auto storing = storeSession(SignInKind::otp, *response.data, response.data->userZones,
                                    response.data->token);
        co_await storing;
    }
    co_return response.msg.value_or(QString());
}

QCoro::Task<QString> OnboardingViewModel::passwordLogin(QString password)
{
    Guard guard = begin(Submission::signIn);
    requireDeviceKey();
    QJsonObject body;
    if (m_isEmail) body.insert(QStringLiteral("email"), requireEmail());
    else body.insert(QStringLiteral("mobile"), m_mobile);
    body.insert(QStringLiteral("password"), password);
    // The service expects "mobile" here for e-mail users too.
    body.insert(QStringLiteral("logged_in_via"), QStringLiteral("mobile"));
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());

    auto signingIn = repository().passwordLogin(body);
    const GetLoginResponse response = co_await signingIn;
    if (response.data) {
        const LoginData &data = *response.data;
        auto storing = storeSession(SignInKind::password, data.user, data.userZones,
                                    data.preAuthToken.value_or(data.user.token));
        co_await storing;
    }
    co_return response.msg.value_or(QString());
}

void OnboardingViewModel::registerStandardUser(QString fullName, QString email,
                                               std::optional<qint64> mobile, qint64 stateId,
                                               qint64 cityId, std::optional<QString> referralCode)
{
    m_firstName = fullName;
    m_lastName.reset();
    m_state = stateId;
    m_city = cityId;
    m_refererCode = referralCode;

    if (m_isEmail) {
        if (mobile) m_mobile = *mobile;
        // The address the account was entered with wins over one typed later.
        if (m_email.value_or(QString()).isEmpty() && !email.isEmpty()) m_email = email;
    } else {
        m_email = email;
        if (mobile) m_mobile = *mobile;
    }
    if (fullName.contains(QLatin1Char(' '))) {
        QStringList pieces = fullName.split(QLatin1Char(' '));
        m_firstName = pieces.takeFirst().trimmed();
        m_lastName = pieces.join(QLatin1Char(' ')).trimmed();
    }
    emit entryChanged();
}

QCoro::Task<bool> OnboardingViewModel::registerUser(QString password)
{
    Guard guard = begin(Submission::signIn);
    requireDeviceKey();
    if (!m_firstName) throw UnsetDetailError("firstName");
    if (!m_state || !m_city) throw UnsetDetailError("state and city");
    if (!m_refererCode) throw UnsetDetailError("refererCode");
    const QJsonValue null(QJsonValue::Null);
    const QJsonObject body{
        {QStringLiteral("first_name"), *m_firstName},
        {QStringLiteral("last_name"), m_lastName ? QJsonValue(*m_lastName) : null},
        {QStringLiteral("email"), requireEmail()},
        {QStringLiteral("mobile"), m_mobile},
        {QStringLiteral("password"), password},
        {QStringLiteral("state_id"), *m_state},
        {QStringLiteral("city_id"), *m_city},
        {QStringLiteral("otp_verify"), 1},
        {QStringLiteral("referred_by_code"), *m_refererCode ? QJsonValue(**m_refererCode) : null},
        {QStringLiteral("customer_id"), Settings::customerIdNumber()},
        {QStringLiteral("signup_device"), Settings::platformName()},
        {QStringLiteral("reg_type"), Settings::platformName()},
    };
    auto registering = repository().registerUser(body);
    const GetRegisterResponse response = co_await registering;
    const bool created = response.state == 200;
    if (created && response.data) {
        m_signUpDraft.reset();
        auto storing = storeSession(SignInKind::registration, *response.data,
                                    response.data->userZones, response.data->token);
        co_await storing;
    }
    co_return created;
}

QCoro::Task<> OnboardingViewModel::storeSession(SignInKind kind, UserDetailModel user,
                                                UserZones zones, QString token)
{
    // The order matters to the rest of the program: the user record exists
    // before anything keyed by the user, the downloads check sees the new id,
    // and the client is rebuilt only once the token is stored.
    const QPointer<OnboardingViewModel> self(this);
    const std::shared_ptr<SignInServices> services = m_services;
    UserDataHelper &session = UserDataHelper::getInstance();

    services->clearProfileUser();
    auto savingUser = session.saveUserData(UserDetailsData::fromUserDataModel(user));
    co_await savingUser;
    if (kind == SignInKind::password) session.saveUserZones(zones);

    const QString userId = session.user() ? session.user()->userId : QString();
    auto reconciling = services->deleteDownloadsIfUserChanged(userId);
    co_await reconciling;
    if (kind != SignInKind::password) session.saveUserZones(zones);

    auto savingToken = session.saveAuthToken(token);
    co_await savingToken;
    auto rebuilding = repository().updateAuthToken();
    co_await rebuilding;

    if (kind == SignInKind::otp && self) stopResendTimer();
    refreshProfileQuietly(services);
    switch (kind) {
    case SignInKind::password: AppEvents::login(QStringLiteral("password")); break;
    case SignInKind::otp: AppEvents::login(QStringLiteral("otp")); break;
    case SignInKind::registration: AppEvents::registerUser(); break;
    }
    services->reportDevice();
}

// Password reset and look-ups ---------------------------------------------------

QCoro::Task<std::optional<QString>> OnboardingViewModel::getLinkedEmail()
{
    const QString identifier = m_isEmail ? requireEmail() : QString::number(m_mobile);
    auto looking = repository().getLinkedEmail(identifier);
    co_return co_await looking;
}

QCoro::Task<bool> OnboardingViewModel::sendOtpOnEmail()
{
    Guard guard = begin(Submission::passwordReset);
    auto sending = repository().sendOtpOnEmail(m_mobile);
    co_return co_await sending;
}

QCoro::Task<bool> OnboardingViewModel::forgotPasswordEmail()
{
    Guard guard = begin(Submission::passwordReset);
    auto sending = repository().forgotPasswordEmail(requireEmail());
    co_return co_await sending;
}

QCoro::Task<QList<MainCategoryItem>> OnboardingViewModel::getExamMainCategories()
{
    auto reading = repository().getExamMainCategories();
    co_return co_await reading;
}

QCoro::Task<GetStateCityListResponse> OnboardingViewModel::getStateCityList()
{
    auto reading = repository().getStateCityList();
    co_return co_await reading;
}

QCoro::Task<GetStateCityListResponse> OnboardingViewModel::getStatesWithDistricts()
{
    auto reading = repository().getStateCityList();
    co_return co_await reading;
}

QCoro::Task<std::optional<LocalPeersResponse>> OnboardingViewModel::getLocalPeers(qint64 cityId,
                                                                                 qint64 stateId)
{
    if (m_loginMapHidden) co_return std::nullopt;
    auto read = co_await settle(this, repository().getLocalPeers(cityId, stateId));
    if (read.failure) std::rethrow_exception(read.failure);
    std::optional<LocalPeersResponse> &peers = *read.value;
    if (!peers && !read.ownerGone && !m_loginMapHidden) {
        m_loginMapHidden = true;
        emit loginMapHiddenChanged();
    }
    co_return std::move(peers);
}

void OnboardingViewModel::clearOnLogout()
{
    stopResendTimer();
    m_resendSeconds = resendPeriodSeconds;
    setResendCountdown(resendPeriodSeconds);
    m_isEmail = false;
    m_mobile = -1;
    m_email.reset();
    m_comingFrom.reset();
    m_lastSentMobile.reset();
    m_lastSentComingFrom.reset();
    m_firstName.reset();
    m_lastName.reset();
    m_state.reset();
    m_city.reset();
    m_refererCode.reset();
    m_signUpDraft.reset();
    emit entryChanged();
}

void OnboardingViewModel::resetLoginMap()
{
    if (!m_loginMapHidden) return;
    m_loginMapHidden = false;
    emit loginMapHiddenChanged();
}

QCoro::Task<> OnboardingViewModel::saveExamsPreparingFor(QList<CategoryItem> exams)
{
    const std::shared_ptr<SignInServices> services = m_services;
    auto saving = services->saveExams(std::move(exams));
    co_await saving;
}

// QML requests ------------------------------------------------------------------

template<typename T>
QCoro::Task<> OnboardingViewModel::deliver(int requestId, QCoro::Task<T> task)
{
    const auto outcome = co_await settle(this, std::move(task));
    if (outcome.ownerGone) co_return;
    const std::exception_ptr failure = outcome.failure;
    const QVariant result = failure ? QVariant() : variantOf(*outcome.value);
    const QString message = failure ? failureText(failure) : QString();
    // Queued, so that a result ready at once still reaches a caller that has
    // only just received its request id.
    QMetaObject::invokeMethod(
        this,
        [this, requestId, result, message, failed = static_cast<bool>(failure)] {
            if (failed) emit requestFailed(requestId, message);
            else emit requestFinished(requestId, result);
        },
        Qt::QueuedConnection);
}

template<typename T>
int OnboardingViewModel::track(QCoro::Task<T> task)
{
    const int requestId = ++m_lastRequestId;
    deliver(requestId, std::move(task));
    return requestId;
}

template<typename T>
int OnboardingViewModel::startRequest(Submission kind, QCoro::Task<T> (OnboardingViewModel::*operation)())
{
    if (isRunning(kind)) return 0;
    return track((this->*operation)());
}

int OnboardingViewModel::requestUserCheck(const QVariant &value, bool isEmail)
{
    if (isRunning(Submission::userCheck)) return 0;
    if (isEmail) return track(checkIfUserExists(UserEntry(value.toString()), true));
    bool isNumber = false;
    const qint64 number = value.toLongLong(&isNumber);
    if (!isNumber) {
        // The screen validates the number first; anything else is its fault.
        LoggingManager::logWarning(QStringLiteral("requestUserCheck: the mobile entry is not a number"));
        return track([]() -> QCoro::Task<bool> {
            throw std::invalid_argument("a mobile entry must be a number");
            co_return false;
        }());
    }
    return track(checkIfUserExists(UserEntry(number), false));
}

int OnboardingViewModel::requestVerificationCode()
{
    return startRequest(Submission::codeSend, &OnboardingViewModel::sendVerificationCode);
}

int OnboardingViewModel::requestVerificationCodeIfNeeded()
{
    return track(sendVerificationCodeIfNeeded());
}

int OnboardingViewModel::requestOtpLogin(const QString &code)
{
    if (isRunning(Submission::signIn)) return 0;
    return track(otpLogin(code));
}

int OnboardingViewModel::requestPasswordLogin(const QString &password)
{
    if (isRunning(Submission::signIn)) return 0;
    return track(passwordLogin(password));
}

int OnboardingViewModel::requestLinkedEmail() { return track(getLinkedEmail()); }

int OnboardingViewModel::requestResetByMobile()
{
    return startRequest(Submission::passwordReset, &OnboardingViewModel::sendOtpOnEmail);
}

int OnboardingViewModel::requestResetByEmail()
{
    return startRequest(Submission::passwordReset, &OnboardingViewModel::forgotPasswordEmail);
}

#include "moc_onboarding_view_model.cpp"
