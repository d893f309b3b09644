#pragma once

#include <QJsonObject>
#include <QList>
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

struct IssuedCertificateResponse {
    std::optional<qint64> state;
    std::optional<IssuedCertificate> data;
    static IssuedCertificateResponse fromJson(const QJsonObject &json);
};

// The student's certificates in the order received; absent or null data is
// an empty list, anything but a list of objects fails the reading.
struct MyCertificatesResponse {
    std::optional<qint64> state;
    QList<IssuedCertificate> data;
    static MyCertificatesResponse fromJson(const QJsonObject &json);
};

// What a name must be before it is sent for a preview or a claim.
struct CertificateName {
    // Trimmed, with every run of white space inside made one space.
    static QString clean(const QString &name);
    // 2 to 60 code points once clean, not "guest user" in any case, only
    // Latin or Devanagari letters, marks, space and . ' ’ -, no digit or
    // danda, and at least one letter.
    static bool isValid(const QString &name);
};
