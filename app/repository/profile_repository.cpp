/*
 * Carries out the student's profile calls: user details, dashboard, password, timetable, packages
 * and account deletion. Each call sends one request through api(), checks that the body's `state`
 * is 200, and then reads the records; a refusal is thrown, not returned. Most refusals go through
 * failWith, while the two OTP calls share deleteOtpCall, whose exception also carries the state.
 * The client is fetched before a request first suspends, and after that the methods work on the
 * reply alone.
 */
#include "repository/profile_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

ProfileRepository &ProfileRepository::getInstance()
{
    static ProfileRepository instance;
    return instance;
}

// A null `api` is allowed and means the shared client. A client passed in is not owned and must
// outlive its use here.
ProfileRepository::ProfileRepository(ApiManager *api) : m_api(api) {}

// Looked up at each call rather than stored at construction, so the singleton follows a shared
// client that has been replaced.
ApiManager &ProfileRepository::api() const { return m_api ? *m_api : ApiManager::getInstance(); }

namespace {

// The envelope's `msg`, or the general text when it has none.
[[noreturn]] void failWith(const QJsonObject &reply)
{
    const QString message = json::text(reply, QStringLiteral("msg"));
    throw TextFailure(message.isEmpty() ? QStringLiteral("Something went wrong") : message);
}

} // namespace

QCoro::Task<GetUserDetailsResponse> ProfileRepository::getUserData(QString userId)
{
    // The id is passed through ApiMethods::segment because it becomes part of the path.
    const QJsonObject reply = co_await api().makeGetCall(QStringLiteral("users/profile/") + ApiMethods::segment(userId),
                                                         {.scope = ApiReadScope::unscoped});
    // The message is thrown as it stands, without the general text that failWith would put in
    // place of an empty one.
    if (json::integer(reply, QStringLiteral("state")) != 200) throw TextFailure(json::text(reply, QStringLiteral("msg")));
    co_return GetUserDetailsResponse::fromJson(reply);
}

QCoro::Task<GetUserDetailsResponse> ProfileRepository::updateUserProfile(UpdateProfileDataRequest request)
{
    MultipartForm form;
    // The form keeps the order of toForm. For an entry marked as a file, `value` goes into a
    // MultipartFile; otherwise the same member is sent as a plain text field.
    for (const UpdateProfileDataRequest::FormEntry &entry : request.toForm()) {
        if (entry.file) form.fields.append({entry.key, MultipartValue(MultipartFile{entry.value})});
        else form.fields.append({entry.key, MultipartValue(entry.value)});
    }
    const QJsonObject reply = co_await api().uploadFile(QStringLiteral("users/update-user"), form);
    GetUserDetailsResponse response = GetUserDetailsResponse::fromJson(reply);
    // State 200 alone is not enough: without `data` the update counts as failed, so a returned
    // response always holds the user.
    if (response.state != 200 || !response.data) throw TextFailure(response.msg);
    co_return response;
}

QCoro::Task<ProfileDashboard> ProfileRepository::getProfileDashboard()
{
    const QJsonObject reply =
        co_await api().makeGetCall(QStringLiteral("users/me/profile-dashboard"), {.scope = ApiReadScope::unscoped});
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    // Both conditions are needed, since an answer with state 200 may still lack `data`, and the
    // next statement reads it.
    if (json::integer(reply, QStringLiteral("state")) != 200 || !data) failWith(reply);
    co_return ProfileDashboard::fromJson(*data);
}

QCoro::Task<QString> ProfileRepository::updateUserProfilePassword(QString userId, QString newPassword)
{
    const QJsonObject body{{QStringLiteral("user_id"), userId}, {QStringLiteral("newpassword"), newPassword}};
    const QJsonObject reply = co_await api().makePostCall(QStringLiteral("users/change-password"), body);
    if (json::integer(reply, QStringLiteral("state")) != 200) failWith(reply);
    co_return json::text(reply, QStringLiteral("msg"));
}

QCoro::Task<QList<TimetableData>> ProfileRepository::getTodayClasses(QString userId, QDate date)
{
    const QJsonObject body{{QStringLiteral("userId"), userId},
                           {QStringLiteral("date"), date.toString(QStringLiteral("yyyy-MM-dd"))}};
    const QJsonObject reply = co_await api().makePostCall(QStringLiteral("timetable"), body);
    if (json::integer(reply, QStringLiteral("state")) != 200) failWith(reply);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // An absent `data` means a day without classes and gives an empty list. A value of another
    // kind, such as an object or text, throws instead of passing for an empty day.
    if (!json::isAbsent(data) && !data.isArray()) throw json::JsonTypeError(QStringLiteral("timetable data is not a list"));
    QList<TimetableData> classes;
    for (const QJsonValue &entry : data.toArray()) {
        // One entry that is not an object fails the whole timetable, so a caller never gets a
        // partial day.
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("timetable entry is not an object"));
        classes.append(TimetableData::fromJson(entry.toObject()));
    }
    co_return classes;
}

QCoro::Task<QJsonObject> ProfileRepository::deleteOtpCall(QString path, QJsonObject body)
{
    // The status-preserving call is used so that a failure can reach the caller with its code and
    // not just as text.
    const QJsonObject reply = co_await api().makePostCallPreservingStatus(path, body);
    // The state is optional here. An empty one does not equal 200, so an answer without a usable
    // state is refused, and the exception then carries no status.
    const std::optional<int> state = json::exactInt32(reply.value(QStringLiteral("state")));
    if (state == 200) co_return reply;
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    // Whatever JSON kind `msg` has, it is turned into text; an absent or empty one becomes the
    // general text below.
    const QString message = json::isAbsent(msg) ? QString() : json::textForm(msg);
    throw ApiStatusException(state, message.isEmpty() ? failures::somethingWentWrong() : message);
}

QCoro::Task<std::optional<QString>> ProfileRepository::sendDeleteOtp(std::optional<QString> reason)
{
    // The key stands with null when no reason was chosen.
    const QJsonObject body{{QStringLiteral("reason"), reason ? QJsonValue(*reason) : QJsonValue(QJsonValue::Null)}};
    const QJsonObject reply = co_await deleteOtpCall(QStringLiteral("users/me/delete/send-otp"), body);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // By this point the OTP request has succeeded, so missing details are not an error: without a
    // `data` object or a `mobile` in it the answer is simply nullopt.
    if (!data.isObject()) co_return std::nullopt;
    const QJsonValue mobile = data.toObject().value(QStringLiteral("mobile"));
    if (json::isAbsent(mobile)) co_return std::nullopt;
    // textForm is used so that a number sent as a JSON number is also answered as text.
    co_return json::textForm(mobile);
}

QCoro::Task<QString> ProfileRepository::verifyDeleteOtp(QString otp)
{
    // deleteOtpCall throws on a refusal, so reaching the next line means the service answered 200.
    // A missing `msg` does not turn that into a failure.
    const QJsonObject reply =
        co_await deleteOtpCall(QStringLiteral("users/me/delete/verify-otp"), QJsonObject{{QStringLiteral("otp"), otp}});
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    co_return json::isAbsent(msg) ? QString() : json::textForm(msg);
}

QCoro::Task<DeleteAccountResponse> ProfileRepository::deleteAccount(DeleteAccountRequest request)
{
    const QJsonObject reply = co_await api().makeDeleteCall(QStringLiteral("users/me"), request.toJson());
    if (json::integer(reply, QStringLiteral("state")) != 200) failWith(reply);
    // The 200 can be written out because any other state has already thrown.
    co_return DeleteAccountResponse{200, json::text(reply, QStringLiteral("msg"))};
}

QCoro::Task<QList<MyPackageZone>> ProfileRepository::getMyPackageZones()
{
    const QJsonObject reply = co_await api().makeGetCall(QStringLiteral("users/me/package-zones"));
    if (json::integer(reply, QStringLiteral("state")) != 200) failWith(reply);
    QList<MyPackageZone> packages;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A `data` that is not a list means no packages here, unlike in getTodayClasses, where it
    // throws. Entries inside a list must still be objects.
    if (!data.isArray()) co_return packages;
    for (const QJsonValue &entry : data.toArray()) {
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("package zone is not an object"));
        packages.append(MyPackageZone::fromJson(entry.toObject()));
    }
    co_return packages;
}
