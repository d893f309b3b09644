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
    // The certificate issued under `name` (sent as given). An answer whose
    // `state` is not 200 or 201, or without a PDF address, fails with an
    // ApiStatusException holding that state.
    QCoro::Task<IssuedCertificate> claim(QString courseId, QString name);
    // The rendered preview image as the service sends it. A refusal keeps
    // its body, so ApiStatusException::reason reads why.
    QCoro::Task<QByteArray> preview(QString courseId, QString name);
    // The student's certificates that have a PDF, in the service's order;
    // none when the service has no certificates for this student (404, as
    // the HTTP status or the envelope's state).
    QCoro::Task<std::optional<QList<IssuedCertificate>>> getMine();

    // Moves on after every claim that succeeded, for lists to reload.
    static int claimRevision();

    static QString certificatePath(const QString &courseId);

private:
    ApiManager *m_api;
};
