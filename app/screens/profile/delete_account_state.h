#pragma once

#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The two steps of deleting the account: what is lost and why the student
// leaves, then the confirmation by a 4-digit OTP sent to the mobile, or by
// the password. An OTP once sent serves the page until the reason changes.
// Nothing on this device is touched before the service confirms; then the
// shared sign-out runs, also when the page is gone by then.
class DeleteAccountState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The chosen reason, "" when none.
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(QString savedLine READ savedLine NOTIFY dashboardChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(bool passwordMode READ passwordMode NOTIFY changed)
    Q_PROPERTY(bool otpUnavailable READ otpUnavailable NOTIFY changed)
    Q_PROPERTY(bool sendingOtp READ sendingOtp NOTIFY changed)
    Q_PROPERTY(bool otpSent READ otpSent NOTIFY changed)
    Q_PROPERTY(QString otpSentTo READ otpSentTo NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool obscured READ obscured NOTIFY changed)
    Q_PROPERTY(int resendSeconds READ resendSeconds NOTIFY resendSecondsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString otp READ otp WRITE setOtp NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    // The back action may close the page (step 1, nothing being deleted).
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)

public:
    explicit DeleteAccountState(QObject *parent = nullptr);
    ~DeleteAccountState() override;

    static const QStringList &leavingReasons();

    int step() const { return m_step; }
    QString subtitle() const { return QStringLiteral("Step %1 of 2").arg(m_step); }
    QString reason() const { return m_reason.value_or(QString()); }
    QStringList reasons() const { return leavingReasons(); }
    QString savedLine() const;
    bool deleting() const { return m_deleting; }
    bool passwordMode() const { return m_passwordMode; }
    bool otpUnavailable() const { return m_otpUnavailable; }
    bool sendingOtp() const { return m_sendingOtp; }
    bool otpSent() const { return m_otpSentTo.has_value(); }
    QString otpSentTo() const { return m_otpSentTo.value_or(QString()); }
    QString error() const { return m_error.value_or(QString()); }
    bool obscured() const { return m_obscured; }
    int resendSeconds() const { return m_resendSeconds; }
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString otp() const { return m_otp; }
    // Every edit of the code clears the error once the field holds text.
    void setOtp(const QString &otp);
    bool canSubmit() const;
    bool canLeave() const { return m_step == 1 && !m_deleting; }
    QString confirmTitle() const
    {
        return m_passwordMode ? QStringLiteral("Confirm with your password") : QStringLiteral("Confirm with the OTP");
    }

    // A chip: picks its reason, or clears it when it is the one picked.
    Q_INVOKABLE void toggleReason(const QString &label);
    // "Continue": the confirmation step, with an OTP asked for unless the
    // page is in password mode or the one sent still fits the reason.
    Q_INVOKABLE void goOn();
    // Back from the confirmation to step 1; on step 1 the page is left.
    // Nothing happens while a deletion runs.
    Q_INVOKABLE void back();
    Q_INVOKABLE void switchToPassword(bool on);
    // Asks for a (new) OTP; ignored while one is being asked for.
    Q_INVOKABLE void sendOtp();
    // "Delete account" (also Enter in the password field).
    Q_INVOKABLE void submit();
    Q_INVOKABLE void toggleObscured();
    // The desktop's notification settings; a toast when it has none.
    Q_INVOKABLE void openNotificationSettings();

    void classBegin() override {}
    void componentComplete() override;

    // Tests: the clock of the resend countdown.
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

signals:
    void changed();
    void dashboardChanged();
    void resendSecondsChanged();
    // The page is to be closed.
    void leave();
    // Whatever field holds the keyboard gives it up.
    void dropFocus();
    // The OTP boxes are to be emptied.
    void otpCleared();

private:
    QCoro::Task<> requestOtp();
    QCoro::Task<> deleteWithPassword(QString password, std::optional<QString> reason);
    QCoro::Task<> deleteWithOtp(QString code);
    bool otpFitsReason() const { return m_otpSentTo && m_otpReason == m_reason; }
    void startResendTimer();
    void tick();
    void setResendSeconds(int seconds);
    void clearOtp();

    int m_step = 1;
    std::optional<QString> m_reason;
    bool m_deleting = false;
    bool m_passwordMode = false;
    bool m_otpUnavailable = false;
    bool m_sendingOtp = false;
    std::optional<QString> m_otpSentTo;
    std::optional<QString> m_otpReason;
    std::optional<QString> m_error;
    bool m_obscured = true;
    int m_resendSeconds = 0;
    QString m_password;
    QString m_otp;
    Clock *m_clock = &Clock::system();
    std::optional<Clock::TimerId> m_resendTimer;
};
