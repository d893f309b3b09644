#pragma once

#include "model/user/user_models.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The answers of the account endpoints (existence checks, one-time codes,
// logins, registration, password reset). Each reader fails with
// json::JsonTypeError when a key holds the wrong kind.

// Answer of the code request. Its `data` (the code and the number) is read so
// that its kinds are checked, and then dropped: the code must not linger in
// memory or reach a log line.
struct GetSendOTPResponse {
    qint64 state = 0; // must be a JSON integer
    QString msg;

    static GetSendOTPResponse fromJson(const QJsonObject &json);
};

// Answer of the code check.
struct GetVerifyOtpResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;

    static GetVerifyOtpResponse fromJson(const QJsonObject &json);
};

// Answer of the code login.
struct GetOTPLoginResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<UserDetailModel> data;

    static GetOTPLoginResponse fromJson(const QJsonObject &json);
};

// Answer of the registration.
struct GetRegisterResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<UserDetailModel> data;

    static GetRegisterResponse fromJson(const QJsonObject &json);
};

// The `data` of a password login. The service has answered in more than one
// shape over time, so each item accepts its alternative keys.
struct LoginData {
    UserDetailModel user;
    std::optional<bool> requiresOtp;
    std::optional<QString> preAuthToken;
    UserZones userZones;

    static LoginData fromJson(const QJsonObject &json);
};

// Answer of the password login.
struct GetLoginResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<LoginData> data;

    static GetLoginResponse fromJson(const QJsonObject &json);
};

// Answer of both password-reset requests.
struct SendOtpOnEmailResponse {
    qint64 state = 0;

    static SendOtpOnEmailResponse fromJson(const QJsonObject &json);
};
