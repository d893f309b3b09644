#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A certificate the service has issued for a course; what the certificate
// viewer shows.
struct IssuedCertificate {
    QString code;
    std::optional<QString> courseId;
    std::optional<QString> name;
    QString courseTitle;
    std::optional<QString> completionDate;
    std::optional<QString> imageUrl;
    QString pdfUrl;

    static IssuedCertificate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const IssuedCertificate &) const = default;
};

// The student's certificate state of one course, as the course record carries
// it under "certificate" and the certificate status call answers it.
struct CourseCertificate {
    QString state;
    std::optional<QString> reason;
    std::optional<double> progress;
    std::optional<QString> courseId;
    std::optional<QString> code;
    std::optional<QString> imageUrl;
    std::optional<QString> pdfUrl;
    std::optional<QString> suggestedName;

    // A value of the wrong JSON type fails the whole reading.
    static CourseCertificate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const CourseCertificate &) const = default;

    bool isEligible() const;
    // "issued" counts only with a usable PDF address.
    bool isIssued() const;
    // Why a certificate cannot be claimed yet, for the reasons the student
    // can act on or wait for.
    std::optional<QString> hint() const;
    std::optional<IssuedCertificate> asIssued(const QString &courseId, const QString &courseTitle) const;
};

struct CourseCertificateResponse {
    std::optional<qint64> state;
    std::optional<CourseCertificate> data;
    static CourseCertificateResponse fromJson(const QJsonObject &json);
};
