#include "repository/signed_in_user_update.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"

namespace signed_in_user_update {

namespace {

QString uploadFailureText(const TransportError &error)
{
    QJsonObject body;
    if (error.response())
        if (const auto *json = std::get_if<QJsonValue>(&error.response()->body)) body = json->toObject();
    for (const char *key : {"message", "msg"})
        if (const QString text = body.value(QLatin1String(key)).toString(); !text.isEmpty()) return text;
    return QStringLiteral("Something went wrong");
}

} // namespace

QCoro::Task<bool> send(QList<std::pair<QString, MultipartValue>> extra)
{
    UserDataHelper &store = UserDataHelper::getInstance();
    if (!store.user() || store.user()->userId.isEmpty()) co_return false;
    const UserDetailsData &user = *store.user();
    // Read now: the stored user may change hands while the upload runs.
    const QString signedInId = user.userId;
    MultipartForm form;
    form.fields << std::pair<QString, MultipartValue>{QStringLiteral("user_id"), user.userId}
                << std::pair<QString, MultipartValue>{QStringLiteral("first_name"), user.firstName}
                << std::pair<QString, MultipartValue>{QStringLiteral("last_name"), user.lastName};
    if (!user.email.isEmpty()) form.fields << std::pair<QString, MultipartValue>{QStringLiteral("email"), user.email};
    if (user.mobile > 0) form.fields << std::pair<QString, MultipartValue>{QStringLiteral("mobile"), QString::number(user.mobile)};
    form.fields << extra;

    QJsonObject answer;
    std::optional<QString> failure;
    try {
        auto uploading = ApiManager::getInstance().uploadFile(QStringLiteral("users/update-user"), form);
        answer = co_await uploading;
    } catch (const TransportError &error) {
        failure = uploadFailureText(error);
    }
    if (failure) throw TextFailure(*failure);
    // The session ended or another user signed in meanwhile: the answer is
    // the earlier user's record and is not stored over the current one.
    if (!store.user() || store.user()->userId != signedInId) co_return false;
    GetUserDetailsResponse response = GetUserDetailsResponse::fromJson(answer);
    if (response.state != 200 || !response.data) throw TextFailure(response.msg);
    // A reply without the id is still this user's record: the session keeps
    // the id it signed in with, or every later request would go out without one.
    if (response.data->userId.isEmpty()) response.data->userId = signedInId;
    // A record of another student never replaces the one signed in.
    if (response.data->userId != signedInId) throw TextFailure(QStringLiteral("Something went wrong"));
    auto storing = store.saveUserData(*response.data);
    co_await storing;
    co_return true;
}

} // namespace signed_in_user_update
