#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The state holders of the sign-in screens. Each lives as long as its
// screen (QML creates it inside the screen), so a result that arrives after
// the screen closed finds the holder gone and is dropped.

// The phone-number screen: the kind and validity of the entry, and the
// existence check that decides the next screen.
class PhoneNumberStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // SignInRules.EntryType of the trimmed text.
    Q_PROPERTY(int entryType READ entryType NOTIFY entryTypeChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY textChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // "Need help? Call +91 98765 43210", or "Need help? Call us" without a number.
    Q_PROPERTY(QString supportLabel READ supportLabel NOTIFY supportLabelChanged)
public:
    explicit PhoneNumberStep(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int entryType() const { return m_entryType; }
    bool canSubmit() const;
    bool checking() const { return m_checking; }

    QString supportLabel() const;

    Q_INVOKABLE void submit();
    Q_INVOKABLE void callSupport();
    // "Terms and Conditions" or "Privacy Policy".
    Q_INVOKABLE void openLegalDocument(const QString &title);

signals:
    void supportLabelChanged();
    void textChanged();
    void entryTypeChanged();
    void checkingChanged();
    // The field gives up the focus while the check runs.
    void releaseFocus();

private:
    QCoro::Task<> checkAndContinue(QString value, bool isEmail);
    void setChecking(bool checking);

    QString m_text;
    int m_entryType = 0;
    bool m_checking = false;
};

// The OTP step of sign-in.
class OtpStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool verifying READ verifying NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)
    Q_PROPERTY(QString formattedMobile READ formattedMobile CONSTANT)
    // The account exists (inside the sign-in host it always does).
    Q_PROPERTY(bool signingIn READ signingIn CONSTANT)
public:
    explicit OtpStep(QObject *parent = nullptr);

    bool verifying() const { return m_verifying; }
    bool verified() const { return m_verified; }
    QString formattedMobile() const;
    bool signingIn() const;

    // Has a code sent unless one went to the same number moments ago.
    Q_INVOKABLE void start();
    Q_INVOKABLE void checkOtp(const QString &code);
    Q_INVOKABLE void resendOtp();
    Q_INVOKABLE void continueSignup();

signals:
    void changed();
    // A refused code: the field is emptied for another try.
    void codeRejected();

private:
    QCoro::Task<> sendIfNeeded();
    QCoro::Task<> check(QString code);
    QCoro::Task<> resend();

    bool m_verifying = false;
    bool m_verified = false;
};

// The password step of sign-in.
class PasswordStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fromEmail READ fromEmail WRITE setFromEmail NOTIFY fromEmailChanged)
    Q_PROPERTY(bool loggingIn READ loggingIn NOTIFY loggingInChanged)
    Q_PROPERTY(QString identifier READ identifier NOTIFY fromEmailChanged)
public:
    using QObject::QObject;

    bool fromEmail() const { return m_fromEmail; }
    void setFromEmail(bool fromEmail);
    bool loggingIn() const { return m_loggingIn; }
    // The e-mail address, or the mobile number grouped five and five.
    QString identifier() const;

    // The password exactly as typed: surrounding blanks are part of it.
    Q_INVOKABLE void login(const QString &password);
    Q_INVOKABLE void openForgotPassword();

signals:
    void fromEmailChanged();
    void loggingInChanged();

private:
    QCoro::Task<> run(QString password);
    void setLoggingIn(bool loggingIn);

    bool m_fromEmail = false;
    bool m_loggingIn = false;
};

// The welcome step: enters the application once, after 1.8 s or at a tap.
class WelcomeStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool entered READ entered NOTIFY enteredChanged)
public:
    static constexpr int waitMs = 1800;
    using QObject::QObject;

    bool entered() const { return m_entered; }
    Q_INVOKABLE void start();
    Q_INVOKABLE void enterApp();

signals:
    void enteredChanged();

private:
    QCoro::Task<> wait();
    bool m_entered = false;
};
