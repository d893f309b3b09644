#pragma once

#include "repository/certificate_repository.h"
#include "response/certificate/certificate_records.h"

#include <QByteArray>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// The claim page's whole state: the certificate's state first, then the
// name as typed with its live preview, and the claim. A preview is asked
// one second after the last edit (at once for the suggested name); only the
// newest preview's answer counts; one claim runs at a time; nothing is
// emitted once closed. "issued" and "closed" are the page's ways out: the
// holder leaves for the viewer, or back with a toast.
class CertificateClaimCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameErrorText NOTIFY changed)
    // The last preview's bytes; empty for none.
    Q_PROPERTY(QByteArray preview READ previewData NOTIFY changed)
    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY changed)
    Q_PROPERTY(bool previewFailed READ previewFailed NOTIFY changed)
    Q_PROPERTY(bool claiming READ claiming NOTIFY changed)

public:
    enum class Status { loading, ready, issued, closed, error };
    static inline const QString invalidName =
        QStringLiteral("Enter your full name, 2 to 60 letters. Numbers and symbols aren't allowed.");

    explicit CertificateClaimCubit(QObject *parent = nullptr);
    ~CertificateClaimCubit() override;

    // Tests: the clock of the preview's wait, before start.
    void setClock(Clock *clock) { m_clock = clock; }
    // Whether the holder leaves the page itself (the page does; tests look).
    void setLeavesPage(bool leaves) { m_leavesPage = leaves; }

    Q_INVOKABLE void start(const QString &courseId, const QString &courseTitle);
    QCoro::Task<> load();
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void nameChanged(const QString &text);
    QCoro::Task<> preview();
    Q_INVOKABLE void askPreview() { preview(); }
    QCoro::Task<> claim();
    Q_INVOKABLE void askClaim() { claim(); }
    Q_INVOKABLE void close();

    Status status() const { return m_status; }
    QString statusName() const;
    QString name() const { return m_name; }
    const std::optional<QString> &nameError() const { return m_nameError; }
    QString nameErrorText() const { return m_nameError.value_or(QString()); }
    const std::optional<QByteArray> &previewBytes() const { return m_preview; }
    QByteArray previewData() const { return m_preview.value_or(QByteArray()); }
    bool previewLoading() const { return m_previewLoading; }
    bool previewFailed() const { return m_previewFailed; }
    bool claiming() const { return m_claiming; }
    int claimFailures() const { return m_claimFailures; }
    const std::optional<IssuedCertificate> &issued() const { return m_issued; }
    QString closedMessage() const { return m_closedMessage; }

    // The message of a page closed for that reason.
    static QString closedReason(const std::optional<QString> &reason);

signals:
    void changed();

private:
    void emitChange() { if (!m_closed) emit changed(); }
    void cancelWait();
    void leaveFor(const CourseCertificate &certificate);
    void closeWith(const QString &message);
    void becomeIssued(IssuedCertificate certificate);
    // Whether the refusal was one the page answers itself.
    QCoro::Task<bool> handleRejection(std::exception_ptr failure);

    Clock *m_clock = nullptr;
    CertificateRepository m_repository;
    QString m_courseId;
    QString m_courseTitle;
    Status m_status = Status::loading;
    QString m_name;
    std::optional<QString> m_nameError;
    std::optional<QByteArray> m_preview;
    bool m_previewLoading = false;
    bool m_previewFailed = false;
    bool m_claiming = false;
    std::optional<IssuedCertificate> m_issued;
    QString m_closedMessage;
    int m_claimFailures = 0;
    int m_previewSequence = 0;
    std::optional<quint64> m_wait;
    bool m_closed = false;
    bool m_leavesPage = true;
};
