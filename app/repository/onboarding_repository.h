#pragma once

#include "core/async/shared_request.h"
#include "model/user/user_models.h"
#include "response/onboarding/account_responses.h"
#include "response/onboarding/location_responses.h"

#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimer>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ApiManager;

// The one place where the sign-in and sign-up screens talk to the service:
// the account endpoints, their answers judged by the envelope's `state`, and
// three reads remembered for the session.
//
// Failures: TextFailure with the text to show (the empty text: show
// nothing), json::JsonTypeError for an answer of the wrong shape, and what the
// client throws where an operation passes it on unchanged.
class OnboardingRepository {
public:
    static OnboardingRepository &getInstance();
    // Tests: forget the instance with its remembered reads.
    static void resetInstance();

    QCoro::Task<bool> checkIfUserExistsMobile(qint64 mobile);
    QCoro::Task<bool> checkIfUserExistsEmail(QString email);
    QCoro::Task<GetSendOTPResponse> sendOtp(qint64 mobile);
    QCoro::Task<GetVerifyOtpResponse> verifyOtp(QString code, qint64 mobile);
    QCoro::Task<GetOTPLoginResponse> otpLogin(QString code, qint64 mobile);
    QCoro::Task<GetLoginResponse> passwordLogin(QJsonObject body);
    QCoro::Task<GetRegisterResponse> registerUser(QJsonObject body);
    // `identifier`: a mobile number in decimal or an e-mail address. The
    // masked address, or none when the account has no usable one.
    QCoro::Task<std::optional<QString>> getLinkedEmail(QString identifier);
    QCoro::Task<bool> sendOtpOnEmail(qint64 mobile);
    QCoro::Task<bool> forgotPasswordEmail(QString email);
    // None when the service has switched the map of nearby learners off.
    QCoro::Task<std::optional<LocalPeersResponse>> getLocalPeers(qint64 cityId, qint64 stateId);
    QCoro::Task<GetStateCityListResponse> getStateCityList();
    QCoro::Task<QList<MainCategoryItem>> getExamMainCategories();
    QCoro::Task<bool> saveDeviceInfo(QJsonObject details);
    QCoro::Task<> updateAuthToken();
    // Sign-out: the linked e-mails and the exam categories belong to the
    // user; the state list does not and stays.
    void clearOnLogout();

private:
    OnboardingRepository();
    static ApiManager &api();
    std::shared_ptr<SharedRequest<std::optional<QString>>> linkedEmailRead(const QString &identifier);

    QHash<QString, std::shared_ptr<SharedRequest<std::optional<QString>>>> m_linkedEmails;
    SharedRequest<QList<MainCategoryItem>> m_examMainCategories;
    SharedRequest<GetStateCityListResponse> m_stateCityList;
    SignOutRegistry::Registration m_signOut;
};
