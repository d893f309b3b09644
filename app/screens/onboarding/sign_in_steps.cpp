#include "screens/onboarding/sign_in_steps.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "network/network_clock.h"
#include "screens/legal/legal_document.h"
#include "screens/legal/legal_texts.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_in_rules.h"
#include "utils/brand/brand_settings.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/onboarding_view_model.h"


namespace {

OnboardingViewModel &stepsViewModel() { return OnboardingViewModel::getInstance(); }

// After a confirmed sign-in the badge stays this long before the welcome step.
constexpr std::chrono::milliseconds confirmationPause{900};

QVariantMap welcomeArguments(bool newAccount) { return {{QStringLiteral("newAccount"), newAccount}}; }

} // namespace

// ---- PhoneNumberStep

PhoneNumberStep::PhoneNumberStep(QObject *parent) : QObject(parent)
{
    connect(&BrandSettingsNotifier::instance(), &BrandSettingsNotifier::revisionChanged, this,
            &PhoneNumberStep::supportLabelChanged);
}

QString PhoneNumberStep::supportLabel() const
{
    const QString configured = BrandSettingsNotifier::instance().supportPhone().trimmed();
    if (configured.isEmpty()) return QStringLiteral("Need help? Call us");
    const std::optional<QString> digits = sign_in_rules::normalisedMobile(configured);
    return QStringLiteral("Need help? Call ") + (digits ? QStringLiteral("+91 ") + *digits : configured);
}

void PhoneNumberStep::callSupport()
{
    try {
        BrandSettingsNotifier::instance().openDialPad();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not open dialer for support"), std::current_exception());
        ToastUtils::showToast(QStringLiteral("Could not open dialer"));
    }
}

void PhoneNumberStep::openLegalDocument(const QString &title)
{
    LegalDocumentScreen::open(title == QLatin1String("Privacy Policy") ? legal_texts::privacyPolicy()
                                                                       : legal_texts::termsAndConditions(),
                              {});
}

void PhoneNumberStep::setText(const QString &text)
{
    const QString kept = SignInRules::withoutWhitespace(text);
    if (kept == m_text) return;
    m_text = kept;
    emit textChanged();
    const int type = SignInRules::entryType(m_text);
    if (type == m_entryType) return;
    m_entryType = type;
    emit entryTypeChanged();
}

bool PhoneNumberStep::canSubmit() const
{
    return !m_checking && SignInRules::isValidEntry(m_text);
}

void PhoneNumberStep::submit()
{
    using namespace sign_in_rules;
    const QString trimmed = m_text.trimmed();
    switch (detectEntryType(trimmed)) {
    case EntryType::phone:
        if (const std::optional<QString> digits = normalisedMobile(trimmed)) checkAndContinue(*digits, false);
        else ToastUtils::showToast(QStringLiteral("Enter valid number"));
        return;
    case EntryType::email:
        if (isValidEmail(trimmed)) checkAndContinue(trimmed, true);
        else ToastUtils::showToast(QStringLiteral("Enter a valid email address"));
        return;
    case EntryType::none:
        ToastUtils::showToast(QStringLiteral("Enter mobile number or email address"));
        return;
    }
}

QCoro::Task<> PhoneNumberStep::checkAndContinue(QString value, bool isEmail)
{
    if (m_checking) co_return;
    emit releaseFocus();
    setChecking(true);
    OnboardingViewModel::UserEntry entry;
    if (isEmail) entry = value;
    else entry = value.toLongLong();
    const auto checked = co_await settle(this, stepsViewModel().checkIfUserExists(entry, isEmail));
    if (checked.ownerGone) co_return;
    if (checked.failure) ToastUtils::handleErrors(checked.failure, this);
    else if (*checked.value) sign_in_navigation::push(QStringLiteral("AuthenticationRoute"), {{QStringLiteral("fromEmail"), isEmail}});
    else sign_in_navigation::push(QStringLiteral("EnterUserDetailsRoute"));
    setChecking(false);
}

void PhoneNumberStep::setChecking(bool checking)
{
    if (checking == m_checking) return;
    m_checking = checking;
    emit checkingChanged();
    emit textChanged(); // canSubmit follows
}

// ---- OtpStep

OtpStep::OtpStep(QObject *parent) : QObject(parent) {}

QString OtpStep::formattedMobile() const
{
    return sign_in_rules::internationalMobile(QString::number(stepsViewModel().mobile()));
}

bool OtpStep::signingIn() const
{
    return stepsViewModel().comingFrom().value_or(OnboardingViewModel::Login) == OnboardingViewModel::Login;
}

void OtpStep::start()
{
    LoggingManager::logInfo(QStringLiteral("OTP step of sign-in shown"));
    sendIfNeeded();
}

QCoro::Task<> OtpStep::sendIfNeeded()
{
    const auto sent = co_await settle(this, stepsViewModel().sendVerificationCodeIfNeeded());
    if (sent.failure && !sent.ownerGone) ToastUtils::handleErrors(sent.failure, this);
}

void OtpStep::checkOtp(const QString &code)
{
    if (m_verifying || m_verified) return;
    check(code);
}

QCoro::Task<> OtpStep::check(QString code)
{
    LoggingManager::logDebug(QStringLiteral("_checkOtp called"));
    m_verifying = true;
    emit changed();
    const auto login = co_await settle(this, stepsViewModel().otpLogin(code));
    if (login.ownerGone) co_return;
    m_verifying = false;
    if (login.failure) {
        emit changed();
        emit codeRejected();
        ToastUtils::handleErrors(login.failure, this);
        co_return;
    }
    m_verified = true;
    emit changed();
    if (!(co_await settle(this, sign_in_navigation::clock()->sleep(confirmationPause))).succeeded()) co_return;
    if (stepsViewModel().comingFrom() == OnboardingViewModel::Register)
        sign_in_navigation::replaceWith(QStringLiteral("EnterUserDetailsRoute"));
    else
        sign_in_navigation::replaceAllWith(QStringLiteral("LoginSuccessRoute"), welcomeArguments(false));
}

void OtpStep::resendOtp()
{
    resend();
}

QCoro::Task<> OtpStep::resend()
{
    try {
        auto sending = stepsViewModel().sendVerificationCode();
        const QString message = co_await sending;
        if (!message.isEmpty()) ToastUtils::showToast(message);
    } catch (const TextFailure &failure) {
        if (!failure.text().isEmpty()) ToastUtils::showToast(failure.text());
    } catch (...) {
        ToastUtils::showToast(QStringLiteral("Something went wrong"));
    }
}

void OtpStep::continueSignup()
{
    if (m_verified) return;
    sign_in_navigation::replaceWith(QStringLiteral("EnterUserDetailsRoute"));
}

// ---- PasswordStep

void PasswordStep::setFromEmail(bool fromEmail)
{
    if (fromEmail == m_fromEmail) return;
    m_fromEmail = fromEmail;
    emit fromEmailChanged();
}

QString PasswordStep::identifier() const
{
    if (m_fromEmail) return stepsViewModel().email().value_or(QString());
    return sign_in_rules::groupedMobile(QString::number(stepsViewModel().mobile()));
}

void PasswordStep::login(const QString &password)
{
    if (m_loggingIn) return;
    if (password.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Password can not be empty"));
        return;
    }
    run(password);
}

QCoro::Task<> PasswordStep::run(QString password)
{
    setLoggingIn(true);
    const auto login = co_await settle(this, stepsViewModel().passwordLogin(password));
    if (login.ownerGone) co_return;
    setLoggingIn(false);
    if (login.failure) ToastUtils::handleErrors(login.failure, this);
    else sign_in_navigation::replaceAllWith(QStringLiteral("LoginSuccessRoute"), welcomeArguments(false));
}

void PasswordStep::setLoggingIn(bool loggingIn)
{
    if (loggingIn == m_loggingIn) return;
    m_loggingIn = loggingIn;
    emit loggingInChanged();
}

void PasswordStep::openForgotPassword()
{
    sign_in_navigation::pushPlain(QStringLiteral("ForgotPasswordScreen"),
                                  {{QStringLiteral("fromEmail"), m_fromEmail}, {QStringLiteral("identifier"), identifier()}});
}

// ---- WelcomeStep

void WelcomeStep::start()
{
    wait();
}

QCoro::Task<> WelcomeStep::wait()
{
    if ((co_await settle(this, sign_in_navigation::clock()->sleep(std::chrono::milliseconds(waitMs)))).succeeded())
        enterApp();
}

void WelcomeStep::enterApp()
{
    if (m_entered) return;
    m_entered = true;
    emit enteredChanged();
    sign_in_navigation::replaceAllWith(QStringLiteral("MainRouteNew"));
}

#include "moc_sign_in_steps.cpp"
