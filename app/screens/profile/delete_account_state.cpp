/*
 * Drives account deletion in two steps: an optional reason first, then confirmation by OTP or
 * password, and a confirmed deletion ends in the shared sign-out. goOn() and
 * switchToPassword(false) reach requestOtp() through sendOtp(), while submit() starts one of the
 * two delete coroutines. These are started without being awaited, so m_sendingOtp and m_deleting
 * are what hold off a second request. After a wait, members are touched only if the object still
 * exists. The countdown has a signal of its own, so a tick does not make the page read the other
 * properties again.
 */
#include "screens/profile/delete_account_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logout/logout_utils.h"
#include "utils/permissions/system_settings.h"
#include "utils/toast/toast_utils.h"
#include "utils/widgets/my_widget.h"
#include "view_model/profile_view_model.h"

namespace {

constexpr int kResendAfterSeconds = 60;

// What a failed OTP call says under the boxes: the service's message, or
// the failure's own text.
QString messageOf(std::exception_ptr failure)
{
    // An exception_ptr can only be looked into by rethrowing it. Other exception types fall
    // through to the general text below.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &refusal) {
        return refusal.message();
    } catch (...) {
    }
    const QString text = failures::textOf(failure);
    // An empty text would set m_error yet show nothing, hence the general message.
    return text.isEmpty() ? failures::somethingWentWrong() : text;
}

} // namespace

DeleteAccountState::DeleteAccountState(QObject *parent) : QObject(parent)
{
    connect(&ProfileViewModel::getInstance(), &ProfileViewModel::dashboardChanged, this,
            &DeleteAccountState::dashboardChanged);
}

DeleteAccountState::~DeleteAccountState()
{
    // The pending tick's callback holds this pointer, so it must not outlive the object.
    if (m_resendTimer) m_clock->cancel(*m_resendTimer);
}

const QStringList &DeleteAccountState::leavingReasons()
{
    static const QStringList reasons{QStringLiteral("Exam is over"), QStringLiteral("Too expensive"),
                                     QStringLiteral("Found another app"), QStringLiteral("Too many notifications"),
                                     QStringLiteral("Other")};
    return reasons;
}

void DeleteAccountState::componentComplete()
{
    // Nobody waits for this refresh: new numbers reach savedLine() through the dashboardChanged
    // connection.
    auto refreshing = ProfileViewModel::getInstance().refreshDashboard();
    Q_UNUSED(refreshing);
}

QString DeleteAccountState::savedLine() const
{
    const std::optional<ProfileDashboard> &dashboard = ProfileViewModel::getInstance().dashboard();
    // A missing dashboard or wallet counts as 0 and gives the line without a number, 1 gives the
    // singular, and 12 gives "12 saved questions".
    const qint64 saved = dashboard && dashboard->wallet ? dashboard->wallet->savedQuestions : 0;
    if (saved < 1) return QStringLiteral("Your downloads and saved questions");
    if (saved == 1) return QStringLiteral("Your downloads and 1 saved question");
    return QStringLiteral("Your downloads and %1 saved questions").arg(saved);
}

void DeleteAccountState::setPassword(const QString &password)
{
    if (password == m_password) return;
    m_password = password;
    emit changed();
}

void DeleteAccountState::setOtp(const QString &otp)
{
    if (otp == m_otp) return;
    m_otp = otp;
    // Emptying the boxes keeps the error, so the student can still read why the last code failed.
    if (!otp.isEmpty()) m_error.reset();
    emit changed();
}

bool DeleteAccountState::canSubmit() const
{
    // These conditions mirror the guards in submit(), including the length of 4: change both
    // together.
    if (m_deleting) return false;
    if (m_passwordMode) return !m_password.isEmpty();
    return otpSent() && m_otp.size() == 4;
}

void DeleteAccountState::toggleReason(const QString &label)
{
    // The label is also the value sent to the service, so only listed ones are accepted.
    if (!leavingReasons().contains(label)) return;
    if (m_reason == label) m_reason.reset();
    else m_reason = label;
    emit changed();
}

void DeleteAccountState::goOn()
{
    if (m_deleting || m_step == 2) return;
    m_step = 2;
    emit changed();
    // A code sent for "Too expensive" is used again if that is still the reason, but "Other" asks
    // for a new one. Two absent reasons compare equal, so m_otpSentTo must be checked too.
    if (!m_passwordMode && !otpFitsReason()) sendOtp();
}

void DeleteAccountState::back()
{
    if (m_deleting) return;
    if (m_step == 1) {
        emit leave();
        return;
    }
    emit dropFocus();
    // The mode, the OTP sent and its countdown stay for the next Continue.
    m_step = 1;
    emit changed();
}

void DeleteAccountState::switchToPassword(bool on)
{
    if (m_deleting) return;
    // Once the service refused to send an OTP, there is no way back to it.
    if (!on && m_otpUnavailable) return;
    emit dropFocus();
    // The typed password and code both survive the switch; only the error is dropped.
    m_passwordMode = on;
    m_error.reset();
    emit changed();
    if (!on && !otpFitsReason()) sendOtp();
}

void DeleteAccountState::sendOtp()
{
    if (m_sendingOtp || m_deleting || m_otpUnavailable) return;
    requestOtp();
}

QCoro::Task<> DeleteAccountState::requestOtp()
{
    // Copied before the wait, because chips can still change m_reason meanwhile. m_otpReason must
    // record what this code was really sent for.
    const std::optional<QString> reason = m_reason;
    m_sendingOtp = true;
    m_error.reset();
    emit changed();
    const auto outcome = co_await settle(this, ProfileViewModel::getInstance().sendDeleteOtp(reason));
    if (outcome.ownerGone) co_return;
    m_sendingOtp = false;
    if (outcome.succeeded()) {
        // Digits typed for an earlier code do not fit the new one.
        clearOtp();
        // otpSent() tests whether this has a value, so a reply naming no destination still needs a
        // text here.
        m_otpSentTo = outcome.value->value_or(QStringLiteral("your mobile number"));
        m_otpReason = reason;
        startResendTimer();
        // The reason changed while this code was on its way: the code shown
        // must carry the reason chosen now.
        if (m_step == 2 && !m_passwordMode && !otpFitsReason()) {
            emit changed();
            // Each round copies the reason afresh, so the repeats end once it stays the same
            // during a send. On step 1 or in password mode goOn() or switchToPassword(false) makes
            // this check later.
            requestOtp();
            co_return;
        }
    } else {
        // Stays empty for failures without a status, and an empty optional never equals 400.
        std::optional<int> status;
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const ApiStatusException &refusal) {
            status = refusal.statusCode();
        } catch (...) {
        }
        if (status == 400) {
            // This account cannot be confirmed by OTP: the password it is.
            ToastUtils::showToast(messageOf(outcome.failure));
            m_passwordMode = true;
            // Nothing sets this back, so the page stays in password mode for the rest of its life.
            m_otpUnavailable = true;
        } else {
            // m_otpSentTo is left alone: after a failed resend, the code sent before can still be
            // entered.
            m_error = messageOf(outcome.failure);
            if (m_resendTimer) m_clock->cancel(*m_resendTimer);
            m_resendTimer.reset();
            // The resend action is offered at once.
            setResendSeconds(0);
        }
    }
    emit changed();
}

void DeleteAccountState::submit()
{
    if (m_deleting) return;
    if (m_passwordMode) {
        if (m_password.isEmpty()) {
            ToastUtils::showToast(QStringLiteral("Enter your password"));
            return;
        }
        emit dropFocus();
        m_deleting = true;
        emit changed();
        deleteWithPassword(m_password, m_reason);
        return;
    }
    if (!otpSent() || m_otp.size() != 4) return;
    emit dropFocus();
    m_deleting = true;
    m_error.reset();
    emit changed();
    deleteWithOtp(m_otp);
}

QCoro::Task<> DeleteAccountState::deleteWithPassword(QString password, std::optional<QString> reason)
{
    const auto outcome =
        co_await settle(this, ProfileViewModel::getInstance().deleteAccount(std::move(password), std::move(reason)));
    // Tests the failure alone, since a deletion that succeeded must sign out even when the owner
    // is gone. m_deleting stays true, which keeps the page blocked during the sign-out.
    if (!outcome.failure) {
        // The service has deleted the account: the device follows, whether
        // or not this page is still there to say so.
        if (!outcome.ownerGone && !outcome.value->isEmpty()) MyWidget::showSuccessSnackBar(this, *outcome.value);
        auto signingOut = LogoutUtils::logoutUser(LogoutUtils::reasonAccountDeleted);
        Q_UNUSED(signingOut);
        co_return;
    }
    if (outcome.ownerGone) co_return;
    m_deleting = false;
    emit changed();
    ToastUtils::handleErrors(outcome.failure, this);
}

QCoro::Task<> DeleteAccountState::deleteWithOtp(QString code)
{
    const auto outcome = co_await settle(this, ProfileViewModel::getInstance().deleteAccountWithOtp(std::move(code)));
    if (!outcome.failure) {
        if (!outcome.ownerGone && !outcome.value->isEmpty()) MyWidget::showSuccessSnackBar(this, *outcome.value);
        auto signingOut = LogoutUtils::logoutUser(LogoutUtils::reasonAccountDeleted);
        Q_UNUSED(signingOut);
        co_return;
    }
    if (outcome.ownerGone) co_return;
    // A wrong or expired code: typed again from the first box.
    clearOtp();
    m_deleting = false;
    // Set after clearOtp(), so the emptied boxes and the reason appear together.
    m_error = messageOf(outcome.failure);
    emit changed();
}

void DeleteAccountState::toggleObscured()
{
    m_obscured = !m_obscured;
    emit changed();
}

void DeleteAccountState::openNotificationSettings()
{
    if (!system_settings::open(system_settings::Page::notifications))
        ToastUtils::showToast(QStringLiteral("Turn off Zolvani's notifications in your system settings"));
}

void DeleteAccountState::clearOtp()
{
    if (m_otp.isEmpty()) {
        emit otpCleared();
        return;
    }
    // Emptied before the signal, so boxes that write "" back stop at the equality check in
    // setOtp().
    m_otp.clear();
    emit otpCleared();
    emit changed();
}

void DeleteAccountState::startResendTimer()
{
    // Without the cancel, two chains of ticks would run and the countdown would go twice as fast.
    if (m_resendTimer) m_clock->cancel(*m_resendTimer);
    m_resendTimer.reset();
    setResendSeconds(kResendAfterSeconds);
    m_resendTimer = m_clock->callLater(1000, this, [this] { tick(); });
}

void DeleteAccountState::tick()
{
    // This timer has fired, so its id is forgotten before anything could cancel it. From 60 the
    // count reaches 0 after 60 ticks, and no further timer is started.
    m_resendTimer.reset();
    setResendSeconds(std::max(0, m_resendSeconds - 1));
    if (m_resendSeconds > 0) m_resendTimer = m_clock->callLater(1000, this, [this] { tick(); });
}

void DeleteAccountState::setResendSeconds(int seconds)
{
    if (seconds == m_resendSeconds) return;
    m_resendSeconds = seconds;
    emit resendSecondsChanged();
}

#include "moc_delete_account_state.cpp"
