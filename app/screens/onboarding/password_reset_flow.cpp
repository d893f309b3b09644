/*
 * Drives the password reset from the choice of method through sending to either a typed code and
 * login, or a mail and a resend countdown. Public methods check whether a step is allowed now,
 * then start a coroutine that awaits the view model through settle(). The object may be destroyed
 * during such a wait, so ownerGone or succeeded() has to be tested before a member is touched
 * again. m_stage says which step is shown; the busy flags hold off competing requests.
 */
#include "screens/onboarding/password_reset_flow.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "network/network_clock.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_in_rules.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/onboarding_view_model.h"

#include <QUrl>

namespace {

OnboardingViewModel &resetViewModel() { return OnboardingViewModel::getInstance(); }

// Rethrows to sort by type: a TextFailure gives its own text, which may be empty, and anything
// else a general sentence.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (...) {
        return QStringLiteral("Something went wrong");
    }
}

} // namespace

PasswordResetFlow::PasswordResetFlow(QObject *parent) : QObject(parent) {}

PasswordResetFlow::~PasswordResetFlow() = default;

void PasswordResetFlow::setFromEmail(bool fromEmail)
{
    if (fromEmail == m_fromEmail) return;
    m_fromEmail = fromEmail;
    // The method follows the entry point; chooseMethod() refuses changes while m_fromEmail is set.
    m_method = fromEmail ? Email : Otp;
    emit fromEmailChanged();
    emit methodChanged();
}

QString PasswordResetFlow::resendCountdownText() const
{
    return sign_in_rules::countdownText(m_resendSeconds);
}

void PasswordResetFlow::start()
{
    // Later calls do nothing, so the look-up runs at most once per object.
    if (m_lookupStarted) return;
    m_lookupStarted = true;
    if (m_fromEmail) {
        // Coming from the email there is no address to look up, so the card counts as ready at
        // once.
        m_linkedEmailReady = true;
        emit linkedEmailChanged();
        return;
    }
    lookUpLinkedEmail();
}

QCoro::Task<> PasswordResetFlow::lookUpLinkedEmail()
{
    const auto lookup = co_await settle(this, resetViewModel().getLinkedEmail());
    if (lookup.ownerGone) co_return;
    // A failed look-up shows the card without an address.
    m_linkedEmail = lookup.value ? lookup.value->value_or(QString()) : QString();
    m_linkedEmailReady = true;
    emit linkedEmailChanged();
}

void PasswordResetFlow::chooseMethod(Method method)
{
    if (m_fromEmail || m_sending || m_verifying || method == m_method) return;
    m_method = method;
    emit methodChanged();
}

void PasswordResetFlow::sendChosen()
{
    if (m_method == Otp) sendOtp();
    else sendPasswordEmail();
}

void PasswordResetFlow::sendOtp()
{
    if (m_fromEmail || m_sending || m_verifying) return;
    runSendOtp();
}

QCoro::Task<> PasswordResetFlow::runSendOtp()
{
    setBusy(&m_sending, true);
    const auto sending = co_await settle(this, resetViewModel().sendVerificationCode());
    if (sending.ownerGone) co_return;
    setBusy(&m_sending, false);
    if (sending.failure) {
        ToastUtils::handleErrors(sending.failure, this);
        co_return;
    }
    // Comes before the stage change, so that a code typed earlier is gone when the code step
    // opens.
    emit clearCode();
    setStage(EnterOtp);
}

void PasswordResetFlow::resendOtp()
{
    runResendOtp();
}

// Leaves the stage and the busy flags alone. The reply's text is shown as it is, and an empty one
// shows nothing.
QCoro::Task<> PasswordResetFlow::runResendOtp()
{
    const auto sending = co_await settle(this, resetViewModel().sendVerificationCode());
    if (sending.failure) {
        if (!sending.ownerGone) ToastUtils::handleErrors(sending.failure, this);
    } else if (!sending.value->isEmpty()) {
        ToastUtils::showToast(*sending.value);
    }
}

void PasswordResetFlow::verifyOtp(const QString &code)
{
    // m_verified also blocks a second login during the pause before the success screen.
    if (m_stage != EnterOtp || m_verifying || m_verified) return;
    runVerify(code);
}

// Takes the code by value: the coroutine outlives the call, and a reference could dangle after the
// first wait.
QCoro::Task<> PasswordResetFlow::runVerify(QString code)
{
    setBusy(&m_verifying, true);
    const auto login = co_await settle(this, resetViewModel().otpLogin(code));
    if (login.ownerGone) co_return;
    if (login.failure) {
        setBusy(&m_verifying, false);
        emit clearCode();
        ToastUtils::handleErrors(login.failure, this);
        co_return;
    }
    // Cleared without a signal; the setBusy() below announces both flags at once. Listeners thus
    // don't see a moment that is neither verifying nor verified.
    m_verifying = false;
    setBusy(&m_verified, true);
    // Holds the verified state on screen for 900 ms. If the flow is destroyed meanwhile, no
    // navigation follows.
    if (!(co_await settle(this, sign_in_navigation::clock()->sleep(std::chrono::milliseconds(900)))).succeeded())
        co_return;
    sign_in_navigation::replaceAllWith(QStringLiteral("LoginSuccessRoute"), {{QStringLiteral("newAccount"), false}});
}

void PasswordResetFlow::sendPasswordEmail()
{
    if (m_sending || m_verifying) return;
    runSendEmail();
}

QCoro::Task<> PasswordResetFlow::runSendEmail()
{
    setBusy(&m_sending, true);
    const bool fromEmail = m_fromEmail;
    // Both requests yield a flag that tells whether the mail went out; m_fromEmail decides which
    // one is made.
    const auto outcome = co_await settle(
        this, fromEmail ? resetViewModel().forgotPasswordEmail() : resetViewModel().sendOtpOnEmail());
    if (outcome.failure) {
        // Shown even when the screen has closed: the user asked for a mail
        // that will not come.
        const QString text = failureText(outcome.failure);
        if (!text.isEmpty()) ToastUtils::showToast(text);
        if (!outcome.ownerGone) setBusy(&m_sending, false);
        co_return;
    }
    if (outcome.ownerGone) co_return;
    setBusy(&m_sending, false);
    // The request itself worked but reported that no mail was sent, so the stage stays and no
    // countdown starts.
    if (!*outcome.value) {
        ToastUtils::showToast(QStringLiteral("Couldn't send the email. Please contact support."));
        co_return;
    }
    // Already in EmailSent means this was a resend. setStage() will change nothing then, so the
    // toast confirms it.
    if (m_stage == EmailSent)
        ToastUtils::showToast(QStringLiteral("We have sent a mail to your registered mail address with temporary password"));
    emit releaseFocus();
    setStage(EmailSent);
    startCooldown();
}

void PasswordResetFlow::startCooldown()
{
    // Ends any earlier countdown: with generation 1 still ticking, a resend makes it 2, and the
    // old loop stops at its next wake-up. Otherwise two loops would take two seconds off per
    // second.
    const int generation = ++m_cooldownGeneration;
    m_resendSeconds = cooldownSeconds;
    emit resendSecondsChanged();
    runCooldown(generation);
}

QCoro::Task<> PasswordResetFlow::runCooldown(int generation)
{
    const std::shared_ptr<NetworkClock> clock = sign_in_navigation::clock();
    while (true) {
        const auto tick = co_await settle(this, clock->sleep(std::chrono::seconds(1)));
        // A newer cooldown replaced this one, or the screen went.
        if (!tick.succeeded() || generation != m_cooldownGeneration) co_return;
        m_resendSeconds = qMax(0, m_resendSeconds - 1);
        emit resendSecondsChanged();
        if (m_resendSeconds == 0) co_return;
    }
}

// Returns true when there is no earlier step here, so the caller may leave the screen. From a
// later stage it steps back to Confirm itself and returns false; during a request it returns false
// and changes nothing.
bool PasswordResetFlow::goBack()
{
    if (m_sending || m_verifying) return false;
    if (m_stage == Confirm) return true;
    emit releaseFocus();
    setStage(Confirm);
    return false;
}

void PasswordResetFlow::openEmailApp()
{
    bool opened = false;
    try {
        opened = LinkLauncher::instance().launch(QUrl(QStringLiteral("mailto:")), true);
    } catch (...) {
        // An exception counts as not opened, so it ends in the same toast as a plain refusal.
        LoggingManager::logError(QStringLiteral("_openEmailApp failed: "), std::current_exception());
    }
    if (!opened) ToastUtils::showToast(QStringLiteral("Couldn't open your email app"));
}

void PasswordResetFlow::setStage(Stage stage)
{
    if (stage == m_stage) return;
    m_stage = stage;
    emit stageChanged();
}

// Takes the flag by pointer so that sending, verifying and verified share one busyChanged signal,
// emitted on a real change.
void PasswordResetFlow::setBusy(bool *flag, bool value)
{
    if (*flag == value) return;
    *flag = value;
    emit busyChanged();
}

#include "moc_password_reset_flow.cpp"
