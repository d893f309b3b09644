/*
 * Reads the answers of the account endpoints into records. Most readers fill `state` and `msg`
 * through readEnvelope and then parse `data`: userOf serves the code login and the registration,
 * LoginData::fromJson the password login. The code request and the password reset read their
 * envelope themselves, because their `state` is a plain number with a default instead of an
 * optional.
 */
#include "response/onboarding/account_responses.h"

#include "utils/json/json_reader.h"

namespace {

// Works on any record with optional `state` and `msg` members. Both stay empty when absent, so
// callers can tell a missing state from 0.
template<typename Record>
void readEnvelope(const QJsonObject &json, Record &record)
{
    record.state = json::optInt(json, QStringLiteral("state"));
    record.msg = json::optText(json, QStringLiteral("msg"));
}

// An answer without `data` gives nullopt; a user that UserDetailModel cannot read throws instead.
std::optional<UserDetailModel> userOf(const QJsonObject &json)
{
    const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data"));
    if (!data) return std::nullopt;
    return UserDetailModel::fromJson(*data);
}

} // namespace

GetSendOTPResponse GetSendOTPResponse::fromJson(const QJsonObject &json)
{
    GetSendOTPResponse response;
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(0);
    response.msg = json::text(json, QStringLiteral("msg"));
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data"))) {
        // Checked only when `data` is there; an answer without it is accepted.
        json::optWholeInt(*data, QStringLiteral("otp")).value_or(0);
        json::text(*data, QStringLiteral("mobile"));
    }
    return response;
}

GetVerifyOtpResponse GetVerifyOtpResponse::fromJson(const QJsonObject &json)
{
    GetVerifyOtpResponse response;
    readEnvelope(json, response);
    return response;
}

GetOTPLoginResponse GetOTPLoginResponse::fromJson(const QJsonObject &json)
{
    GetOTPLoginResponse response;
    readEnvelope(json, response);
    response.data = userOf(json);
    return response;
}

GetRegisterResponse GetRegisterResponse::fromJson(const QJsonObject &json)
{
    GetRegisterResponse response;
    readEnvelope(json, response);
    response.data = userOf(json);
    return response;
}

LoginData LoginData::fromJson(const QJsonObject &json)
{
    LoginData data;
    const std::optional<QJsonObject> user = json::optObject(json, QStringLiteral("user"));
    // With no nested `user` object, the login data itself is read as the user, which covers the
    // flat shape of the answer.
    data.user = UserDetailModel::fromJson(user.value_or(json));

    // Stays unset when neither spelling is there, so "not stated" remains distinct from an
    // explicit false.
    const QJsonValue requiresOtp = json::firstPresent(json, {QStringLiteral("requiresOtp"),
                                                              QStringLiteral("requires_otp")});
    if (!json::isAbsent(requiresOtp)) {
        if (!requiresOtp.isBool())
            throw json::JsonTypeError(QStringLiteral("'requiresOtp' should be a flag"));
        data.requiresOtp = requiresOtp.toBool();
    }

    // The specific names are listed ahead of the general `token`, which is the last resort.
    const QJsonValue token = json::firstPresent(json, {QStringLiteral("preAuthToken"),
                                                        QStringLiteral("pre_auth_token"),
                                                        QStringLiteral("token")});
    if (!json::isAbsent(token)) {
        if (!token.isString()) throw json::JsonTypeError(QStringLiteral("'preAuthToken' should be text"));
        data.preAuthToken = token.toString();
    }

    QJsonValue zones = json.value(QStringLiteral("user_zones"));
    // Zones beside the user take precedence and the user's own are a fallback. In the flat shape
    // there is no second place to look, as the first lookup already covered that object.
    if (json::isAbsent(zones) && user) zones = user->value(QStringLiteral("user_zones"));
    data.userZones = userZonesFromJson(zones);
    return data;
}

GetLoginResponse GetLoginResponse::fromJson(const QJsonObject &json)
{
    GetLoginResponse response;
    readEnvelope(json, response);
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data")))
        response.data = LoginData::fromJson(*data);
    return response;
}

SendOtpOnEmailResponse SendOtpOnEmailResponse::fromJson(const QJsonObject &json)
{
    SendOtpOnEmailResponse response;
    response.state = json::integer(json, QStringLiteral("state"), 0);
    // Called for its check alone; the record has no field for the text.
    json::optText(json, QStringLiteral("msg"));
    return response;
}
