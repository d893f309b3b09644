#include "repository/certificate_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"

#include <climits>

CertificateRepository::CertificateRepository() : m_api(&ApiManager::getInstance()) {}

CertificateRepository::CertificateRepository(ApiManager &api) : m_api(&api) {}

QString CertificateRepository::certificatePath(const QString &courseId)
{
    return QStringLiteral("courses/") + ApiMethods::segment(courseId) + QStringLiteral("/certificate");
}

QCoro::Task<CourseCertificate> CertificateRepository::getStatus(QString courseId)
{
    const QJsonObject reply = co_await m_api->makeGetCallPreservingStatus(certificatePath(courseId));
    const CourseCertificateResponse response = CourseCertificateResponse::fromJson(reply);
    if (response.state == 200 && response.data) {
        auto copy = *response.data;
        co_return copy;
    }
    std::optional<int> status;
    if (response.state && *response.state >= INT_MIN && *response.state <= INT_MAX) status = int(*response.state);
    throw ApiStatusException(status, QStringLiteral("Certificates aren't available right now."));
}
