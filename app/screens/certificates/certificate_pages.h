#pragma once

#include "core/router/route_args.h"
#include "repository/certificate_repository.h"
#include "response/certificate/certificate_records.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// "1 Mar 2025": a stamp with a zone by its UTC date, a plain date as
// written; a text that is no date comes back unchanged.
QString certificateDateLabel(const std::optional<QString> &text);

// The student's issued certificates. A list handed over shows at once and
// is loaded again; a failed reload keeps what is shown.
class MyCertificatesCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum class Status { loading, ready, unavailable, error };

    explicit MyCertificatesCubit(QObject *parent = nullptr);

    // The page's arguments: the list it was given (or nothing) and the
    // callback told of each load that ends with a list (a QVariantList,
    // maybe empty) or with none for this student (an invalid QVariant);
    // then the first load.
    Q_INVOKABLE void start(const QVariant &certificates, const QVariant &onLoaded);
    QCoro::Task<> load();
    Q_INVOKABLE void reload() { load(); }
    // Opens the viewer of the certificate in that row.
    Q_INVOKABLE void open(int row) const;

    Status status() const { return m_status; }
    const QList<IssuedCertificate> &certificates() const { return m_certificates; }
    QString statusName() const;
    QVariantList rows() const;
    int count() const { return int(m_certificates.size()); }

signals:
    void changed();

private:
    void emitState(Status status, QList<IssuedCertificate> certificates);

    CertificateRepository m_repository;
    Status m_status = Status::loading;
    QList<IssuedCertificate> m_certificates;
    RouteCallback<QVariant> m_onLoaded;
    int m_loads = 0;
};

// One issued certificate shown large: its texts, "View PDF" and sharing.
class CertificateViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant certificate READ certificateValue WRITE setCertificate NOTIFY certificateChanged)
    Q_PROPERTY(QString courseTitle READ courseTitle NOTIFY certificateChanged)
    Q_PROPERTY(QString name READ name NOTIFY certificateChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY certificateChanged)
    Q_PROPERTY(QString codeText READ codeText NOTIFY certificateChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY certificateChanged)
    Q_PROPERTY(bool sharing READ sharing NOTIFY sharingChanged)

public:
    using QObject::QObject;

    void setCertificate(const QVariant &value);
    void setCertificate(IssuedCertificate certificate);
    QVariant certificateValue() const { return m_value; }
    QString courseTitle() const;
    QString name() const;
    QString completedText() const;
    QString codeText() const;
    QString imageUrl() const;
    bool sharing() const { return m_sharing; }

    QString shareText() const;
    QString pdfTitle() const;
    Q_INVOKABLE void openPdf() const;
    // The text, with the certificate's picture when an https one could be
    // fetched; the text alone otherwise.
    Q_INVOKABLE void share() { shareCertificate(); }
    QCoro::Task<> shareCertificate();

signals:
    void certificateChanged();
    void sharingChanged();

private:
    QVariant m_value;
    std::optional<IssuedCertificate> m_certificate;
    bool m_sharing = false;
};
