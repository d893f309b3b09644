/*
 * Asks the service for course certificates and turns refusals into exceptions. JSON answers carry
 * a `state` of their own beside the HTTP status, so the methods that read them check it before
 * they trust the data, while the preview bytes are passed on unread. A successful claim also
 * raises a counter shared by the whole process, which lists can compare to see that they are out
 * of date.
 */
#include "repository/certificate_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"

#include <climits>

CertificateRepository::CertificateRepository() : m_api(&ApiManager::getInstance()) {}

// The client is not owned: it must outlive this repository.
CertificateRepository::CertificateRepository(ApiManager &api) : m_api(&api) {}

QString CertificateRepository::certificatePath(const QString &courseId)
{
    return QStringLiteral("courses/") + ApiMethods::segment(courseId) + QStringLiteral("/certificate");
}

namespace {

// A function-local static behind a reference, so repositories share one counter and claim() can
// raise it. It starts at 0 in each process and is not stored.
int &claims()
{
    static int revision = 0;
    return revision;
}

// A plain cast could turn a foreign number into a valid status: 4294967496 would wrap to 200 in 32
// bits. Out of range gives none, as a missing state does.
std::optional<int> statusOf(std::optional<qint64> state)
{
    if (state && *state >= INT_MIN && *state <= INT_MAX) return int(*state);
    return std::nullopt;
}

const QString unavailable = QStringLiteral("Certificates aren't available right now.");

} // namespace

int CertificateRepository::claimRevision() { return claims(); }

QCoro::Task<IssuedCertificate> CertificateRepository::claim(QString courseId, QString name)
{
    const QJsonObject reply = co_await m_api->makePostCallPreservingStatus(
        certificatePath(courseId) + QStringLiteral("/claim"), QJsonObject{{QStringLiteral("name"), name}});
    const IssuedCertificateResponse response = IssuedCertificateResponse::fromJson(reply);
    if ((response.state == 200 || response.state == 201) && response.data && !response.data->pdfUrl.isEmpty()) {
        // Raised before the result is returned, so a caller that resumes already sees the new
        // revision.
        ++claims();
        auto issued = *response.data;
        co_return issued;
    }
    // The exception may hold 200 or 201, when only the PDF address was missing, so a handler must
    // not take the code alone as proof of success.
    throw ApiStatusException(statusOf(response.state), QStringLiteral("Something went wrong. Please try again."));
}

QCoro::Task<QByteArray> CertificateRepository::preview(QString courseId, QString name)
{
    co_return co_await m_api->makePostBytesCallPreservingStatus(certificatePath(courseId) + QStringLiteral("/preview"),
                                                                QJsonObject{{QStringLiteral("name"), name}});
}

QCoro::Task<std::optional<QList<IssuedCertificate>>> CertificateRepository::getMine()
{
    try {
        const QJsonObject reply = co_await m_api->makeGetCallPreservingStatus(QStringLiteral("certificates/mine"));
        const MyCertificatesResponse response = MyCertificatesResponse::fromJson(reply);
        // Thrown inside the try on purpose: a state of 404 in the envelope then meets the same
        // handler as an HTTP 404, and both end as none. An empty list instead means the service
        // answered and no entry had a PDF.
        if (response.state != 200) throw ApiStatusException(statusOf(response.state), unavailable);
        QList<IssuedCertificate> mine;
        for (const IssuedCertificate &c : response.data)
            if (!c.pdfUrl.isEmpty()) mine.append(c);
        co_return mine;
    } catch (const ApiStatusException &failure) {
        // The bare throw passes the same exception on. Failures of other types do not match this
        // handler and leave the method directly.
        if (failure.statusCode() != 404) throw;
    }
    co_return std::nullopt;
}

QCoro::Task<CourseCertificate> CertificateRepository::getStatus(QString courseId)
{
    const QJsonObject reply = co_await m_api->makeGetCallPreservingStatus(certificatePath(courseId));
    const CourseCertificateResponse response = CourseCertificateResponse::fromJson(reply);
    if (response.state == 200 && response.data) {
        auto copy = *response.data;
        co_return copy;
    }
    throw ApiStatusException(statusOf(response.state), unavailable);
}
