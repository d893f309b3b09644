#pragma once

#include "response/profile/profile_dashboard_records.h"
#include "model/user/user_models.h"
#include "response/profile/timetable_records.h"
#include "response/profile/update_profile_records.h"
#include "model/request/delete_account_request.h"
#include "response/test_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QJsonObject>
#include <QString>
#include <optional>

class ApiManager;

// The student's profile calls of the service, over the shared client.
class ProfileRepository {
public:
    // Over the shared client as it is at each call (tests replace it).
    static ProfileRepository &getInstance();
    explicit ProfileRepository(ApiManager *api = nullptr);

    // The student's timetable of one day. An answer whose `state` is not 200
    // fails with its `msg`, or "Something went wrong" without one.
    QCoro::Task<QList<TimetableData>> getTodayClasses(QString userId, QDate date);
    // The user as the service holds it, read outside the page scope. Fails
    // with the envelope's `msg` when its `state` is not 200.
    QCoro::Task<GetUserDetailsResponse> getUserData(QString userId);
    // The multipart update; the transport's failure passes through as it is
    // (the view model turns it into text). An answer without `state` 200 and
    // `data` fails with its `msg`.
    QCoro::Task<GetUserDetailsResponse> updateUserProfile(UpdateProfileDataRequest request);
    // The profile's dashboard, read outside the page scope: leaving a page
    // never cancels it. Fails with `msg`, or "Something went wrong".
    QCoro::Task<ProfileDashboard> getProfileDashboard();
    // A new password for the user, sent as typed. Answers the service's
    // `msg`; a `state` other than 200 fails with it.
    QCoro::Task<QString> updateUserProfilePassword(QString userId, QString newPassword);
    // The student's packages with their zones, read in the page's scope.
    // A `data` that is not a list gives none; a `state` other than 200 fails
    // with `msg`, or "Something went wrong".
    QCoro::Task<QList<MyPackageZone>> getMyPackageZones();

    // Asks the service to send the account-deletion OTP to the student's
    // mobile, with the leaving reason (null when none was chosen). Answers
    // the number the service names, as text, or none when it names none.
    // A refusal fails with ApiStatusException carrying the answer's `state`.
    QCoro::Task<std::optional<QString>> sendDeleteOtp(std::optional<QString> reason);
    // Verifying the deletion OTP is itself the deletion. Answers the
    // service's `msg` ("" without one); fails as sendDeleteOtp does.
    QCoro::Task<QString> verifyDeleteOtp(QString otp);
    // Deletes the account confirmed by its password (DELETE users/me with
    // the request as body). Fails with `msg`, or "Something went wrong".
    QCoro::Task<DeleteAccountResponse> deleteAccount(DeleteAccountRequest request);

private:
    // The two deletion-OTP calls: an answer whose `state` is not 200 fails
    // with ApiStatusException (that `state`, `msg` or the general text);
    // failures of the transport pass through in their status form.
    QCoro::Task<QJsonObject> deleteOtpCall(QString path, QJsonObject body);
    ApiManager &api() const;
    ApiManager *m_api;
};
