#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The password reset: three stages in one screen (confirm the account and
// the method, enter the SMS code, check the inbox), the sending and
// verifying flags that keep one request at a time, and the 30 s cooldown of
// the temporary-password e-mail on the sign-in clock.
class PasswordResetFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fromEmail READ fromEmail WRITE setFromEmail NOTIFY fromEmailChanged)
    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(Method method READ method NOTIFY methodChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY busyChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY busyChanged)
    Q_PROPERTY(bool verified READ verified NOTIFY busyChanged)
    Q_PROPERTY(int resendSeconds READ resendSeconds NOTIFY resendSecondsChanged)
    Q_PROPERTY(QString resendCountdownText READ resendCountdownText NOTIFY resendSecondsChanged)
    Q_PROPERTY(bool linkedEmailReady READ linkedEmailReady NOTIFY linkedEmailChanged)
    Q_PROPERTY(QString linkedEmail READ linkedEmail NOTIFY linkedEmailChanged)
public:
    enum Stage { Confirm, EnterOtp, EmailSent };
    Q_ENUM(Stage)
    enum Method { Otp, Email };
    Q_ENUM(Method)

    static constexpr int cooldownSeconds = 30;

    explicit PasswordResetFlow(QObject *parent = nullptr);
    ~PasswordResetFlow() override;

    bool fromEmail() const { return m_fromEmail; }
    // Set once, when the screen is created: an e-mail user has only the
    // e-mail method and no linked address to look up.
    void setFromEmail(bool fromEmail);
    Stage stage() const { return m_stage; }
    Method method() const { return m_method; }
    bool sending() const { return m_sending; }
    bool verifying() const { return m_verifying; }
    bool verified() const { return m_verified; }
    int resendSeconds() const { return m_resendSeconds; }
    QString resendCountdownText() const;
    bool linkedEmailReady() const { return m_linkedEmailReady; }
    QString linkedEmail() const { return m_linkedEmail; }

    // Starts the linked e-mail look-up of a mobile user.
    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseMethod(Method method);
    // The primary button of the confirm stage.
    Q_INVOKABLE void sendChosen();
    Q_INVOKABLE void sendOtp();
    Q_INVOKABLE void resendOtp();
    Q_INVOKABLE void verifyOtp(const QString &code);
    Q_INVOKABLE void sendPasswordEmail();
    // True when the screen should close (back at the confirm stage).
    Q_INVOKABLE bool goBack();
    Q_INVOKABLE void openEmailApp();

signals:
    void fromEmailChanged();
    void stageChanged();
    void methodChanged();
    void busyChanged();
    void resendSecondsChanged();
    void linkedEmailChanged();
    // Empties the code entry (a new code was sent, or one was refused).
    void clearCode();
    void releaseFocus();

private:
    QCoro::Task<> lookUpLinkedEmail();
    QCoro::Task<> runSendOtp();
    QCoro::Task<> runResendOtp();
    QCoro::Task<> runVerify(QString code);
    QCoro::Task<> runSendEmail();
    QCoro::Task<> runCooldown(int generation);
    void startCooldown();
    void setStage(Stage stage);
    void setBusy(bool *flag, bool value);

    bool m_fromEmail = false;
    Stage m_stage = Confirm;
    Method m_method = Otp;
    bool m_sending = false;
    bool m_verifying = false;
    bool m_verified = false;
    int m_resendSeconds = 0;
    int m_cooldownGeneration = 0;
    bool m_linkedEmailReady = false;
    bool m_lookupStarted = false;
    QString m_linkedEmail;
};
