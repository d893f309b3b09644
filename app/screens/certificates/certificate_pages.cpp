/*
 * Turns issued certificates into what the list and viewer pages show, and opens, exports or shares
 * one of them. In the list, start seeds the rows and load replaces them through emitState, which
 * also decides when the opener's callback is told. The viewer derives its texts from one optional
 * certificate and gives empty texts when there is none. Both hand a certificate or its address on
 * to a route, and both test ownerGone after an await before using members.
 */
#include "screens/certificates/certificate_pages.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/share/share_image.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

QString certificateDateLabel(const std::optional<QString> &text)
{
    const QString written = text.value_or(QString());
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    QDate date;
    // Ten characters are taken as a plain date: "2025-03-01" gives "1 Mar 2025".
    if (written.size() == 10) {
        date = QDate::fromString(written, Qt::ISODate);
    } else {
        const QDateTime stamp = QDateTime::fromString(written, Qt::ISODateWithMs);
        // With a zone, "2025-03-01T23:30:00-02:00" is 01:30 UTC the next day and gives "2 Mar
        // 2025". A stamp without one parses as local time, where toUTC could shift the day by the
        // device's offset, so its date is taken as it stands.
        if (stamp.isValid()) date = zoned.match(written).hasMatch() ? stamp.toUTC().date() : stamp.date();
    }
    if (!date.isValid()) return written;
    // The month comes from the English locale, so the label doesn't change with the device's
    // language.
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLocale(QLocale::English).monthName(date.month(), QLocale::ShortFormat)).arg(date.year());
}

MyCertificatesCubit::MyCertificatesCubit(QObject *parent) : QObject(parent) {}

void MyCertificatesCubit::start(const QVariant &certificates, const QVariant &onLoaded)
{
    using Given = QList<std::shared_ptr<const IssuedCertificate>>;
    if (certificates.isValid() && certificates.canConvert<Given>()) {
        // Null entries are skipped, because the list holds certificates by value.
        for (const auto &c : certificates.value<Given>())
            if (c) m_certificates.append(*c);
        m_status = Status::ready;
    }
    // Set before load, whose result is reported through it. A variant holding no such callback
    // gives an empty one, which emitState checks for.
    m_onLoaded = onLoaded.value<RouteCallback<QVariant>>();
    emit changed();
    load();
}

// The list comes by value, so load can pass m_certificates itself to keep the rows on screen while
// the status changes.
void MyCertificatesCubit::emitState(Status status, QList<IssuedCertificate> certificates)
{
    // Read before m_status is overwritten; afterwards the state being left would be lost.
    const bool fromLoading = m_status == Status::loading;
    m_status = status;
    m_certificates = std::move(certificates);
    emit changed();
    // Told only once a load ends with a list or with none; an empty list
    // and none differ: the opener shows its row for the one, not the other.
    if (!fromLoading || !m_onLoaded || (status != Status::ready && status != Status::unavailable)) return;
    if (status == Status::unavailable) {
        m_onLoaded(QVariant());
        return;
    }
    QVariantList list;
    for (const IssuedCertificate &c : m_certificates)
        list.append(QVariant::fromValue(std::make_shared<const IssuedCertificate>(c)));
    m_onLoaded(QVariant(list));
}

QCoro::Task<> MyCertificatesCubit::load()
{
    // Loads may overlap (a pull while one runs): only the newest answers.
    const int load = ++m_loads;
    emitState(Status::loading, m_certificates);
    auto outcome = co_await settle(this, m_repository.getMine());
    if (outcome.ownerGone || load != m_loads) co_return;
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("MyCertificatesCubit.load failed: ") + failures::textOf(outcome.failure));
        emitState(Status::error, m_certificates);
    } else if (!*outcome.value) {
        emitState(Status::unavailable, {});
    } else {
        emitState(Status::ready, **outcome.value);
    }
}

void MyCertificatesCubit::open(int row) const
{
    if (row < 0 || row >= m_certificates.size()) return;
    // The viewer gets its own copy, so a reload that replaces the list can't change or invalidate
    // what it shows.
    appRouter().push(CertificateViewRoute({.certificate = std::make_shared<const IssuedCertificate>(m_certificates.at(row))}));
}

QString MyCertificatesCubit::statusName() const
{
    switch (m_status) {
    case Status::loading: return QStringLiteral("loading");
    case Status::ready: return QStringLiteral("ready");
    case Status::unavailable: return QStringLiteral("unavailable");
    case Status::error: return QStringLiteral("error");
    }
    return {};
}

QVariantList MyCertificatesCubit::rows() const
{
    QVariantList rows;
    for (qsizetype i = 0; i < m_certificates.size(); ++i) {
        const IssuedCertificate &c = m_certificates.at(i);
        const QString title = c.courseTitle.trimmed();
        // The index keeps keys distinct even if codes repeat or are empty: two rows with code "A1"
        // become "0:A1" and "1:A1".
        rows.append(QVariantMap{{"key", QString::number(i) + QLatin1Char(':') + c.code},
                                {"title", title.isEmpty() ? QStringLiteral("Course certificate") : title},
                                {"date", certificateDateLabel(c.completionDate)},
                                {"imageUrl", c.imageUrl.value_or(QString()).trimmed()}});
    }
    return rows;
}

void CertificateViewState::setCertificate(const QVariant &value)
{
    m_value = value;
    // A shared pointer is tried first, then a plain certificate; a null pointer or any other value
    // clears the one shown. m_value keeps what was given for the property to read back.
    if (const auto shared = value.value<std::shared_ptr<const IssuedCertificate>>()) m_certificate = *shared;
    else if (value.canConvert<IssuedCertificate>()) m_certificate = value.value<IssuedCertificate>();
    else m_certificate.reset();
    emit certificateChanged();
}

void CertificateViewState::setCertificate(IssuedCertificate certificate)
{
    m_certificate = std::move(certificate);
    emit certificateChanged();
}

QString CertificateViewState::courseTitle() const { return m_certificate ? m_certificate->courseTitle.trimmed() : QString(); }

QString CertificateViewState::name() const
{
    return m_certificate ? m_certificate->name.value_or(QString()).trimmed() : QString();
}

QString CertificateViewState::completedText() const
{
    // certificateDateLabel returns unreadable text unchanged, so such text still appears after the
    // prefix; only an empty label hides the line.
    const QString label = m_certificate ? certificateDateLabel(m_certificate->completionDate) : QString();
    return label.isEmpty() ? QString() : QStringLiteral("Completed on ") + label;
}

QString CertificateViewState::codeText() const
{
    return m_certificate && !m_certificate->code.isEmpty() ? QStringLiteral("Certificate No. ") + m_certificate->code : QString();
}

QString CertificateViewState::imageUrl() const
{
    return m_certificate ? m_certificate->imageUrl.value_or(QString()).trimmed() : QString();
}

QString CertificateViewState::shareText() const
{
    if (!m_certificate) return {};
    // Already trimmed, so a title of spaces alone also gets the wording without a title.
    const QString title = courseTitle();
    return (title.isEmpty() ? QStringLiteral("I completed a course on Zolvani. See my certificate: ")
                            : QStringLiteral("I completed ") + title + QStringLiteral(" on Zolvani. See my certificate: "))
        + m_certificate->pdfUrl;
}

QString CertificateViewState::pdfTitle() const
{
    return m_certificate && !m_certificate->code.isEmpty() ? QStringLiteral("Certificate ") + m_certificate->code
                                                           : QStringLiteral("Certificate");
}

void CertificateViewState::openPdf() const
{
    if (!m_certificate) return;
    PdfViewRouteArgs args{.pdfUrl = m_certificate->pdfUrl};
    args.title = pdfTitle();
    args.allowDownload = true;
    args.allowOfflineDownload = false;
    appRouter().push(PdfViewRoute(std::move(args)));
}

QCoro::Task<> CertificateViewState::shareCertificate()
{
    // One share at a time: the flag is set before the fetch suspends, so a second tap meanwhile
    // does nothing.
    if (m_sharing || !m_certificate) co_return;
    m_sharing = true;
    emit sharingChanged();
    const auto picture = co_await settle(this, share_image::fetch(QUrl(m_certificate->imageUrl.value_or(QString()))));
    if (picture.ownerGone) co_return;
    // A failed fetch and one that yields no path both become nullopt, so a picture problem still
    // lets the text be shared.
    const std::optional<QString> path = picture.succeeded() ? *picture.value : std::nullopt;
    const ShareStatus shared = path ? ShareSheet::instance().shareImage(shareText(), *path, pdfTitle())
                                    : ShareSheet::instance().share(shareText(), pdfTitle(), pdfTitle());
    // Only a missing share target is announced; other results pass silently, and the flag is
    // cleared after each of them.
    if (shared == ShareStatus::unavailable) ToastUtils::showToast(QStringLiteral("No app found to share"));
    m_sharing = false;
    emit sharingChanged();
}

#include "moc_certificate_pages.cpp"
