#pragma once

#include "response/certificate/certificate_records.h"

#include <QCoro/QCoroTask>
#include <QString>

class ApiManager;

// The course certificate calls of the service, over the shared client.
class CertificateRepository {
public:
    // The shared client, ApiManager::getInstance().
    CertificateRepository();
    explicit CertificateRepository(ApiManager &api);

    // The student's certificate state of the course. An answer whose `state`
    // is not 200, or that carries no certificate, fails with an
    // ApiStatusException holding that state.
    QCoro::Task<CourseCertificate> getStatus(QString courseId);

    static QString certificatePath(const QString &courseId);

private:
    ApiManager *m_api;
};
