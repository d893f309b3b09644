/*
 * Loads a course's certificate status, then either leaves the page or lets the student edit a
 * name, see it rendered and claim it. Edits reach preview through a cancellable wait, and claim
 * sends the name cleaned in the same way. Failures of both pass through handleRejection, which may
 * end in closeWith or becomeIssued. After each settle the code tests ownerGone before it touches a
 * member, then m_closed.
 */
#include "screens/certificates/certificate_claim_cubit.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

namespace {

const QString unavailable = QStringLiteral("Certificates aren't available right now.");
const QString somethingWrong = QStringLiteral("Something went wrong. Please try again.");

} // namespace

CertificateClaimCubit::CertificateClaimCubit(QObject *parent) : QObject(parent) {}

CertificateClaimCubit::~CertificateClaimCubit() { close(); }

void CertificateClaimCubit::start(const QString &courseId, const QString &courseTitle)
{
    m_courseId = courseId;
    m_courseTitle = courseTitle;
    load();
}

QString CertificateClaimCubit::statusName() const
{
    switch (m_status) {
    case Status::loading: return QStringLiteral("loading");
    case Status::ready: return QStringLiteral("ready");
    case Status::issued: return QStringLiteral("issued");
    case Status::closed: return QStringLiteral("closed");
    case Status::error: return QStringLiteral("error");
    }
    return {};
}

// A missing reason equals neither code, so it gets the general message, as does a code not listed
// here.
QString CertificateClaimCubit::closedReason(const std::optional<QString> &reason)
{
    if (reason == QLatin1String("incomplete")) return QStringLiteral("Reach 100% to unlock your certificate");
    if (reason == QLatin1String("claims_closed")) return QStringLiteral("Your certificate will be ready to claim soon.");
    return QStringLiteral("A certificate can't be issued for this course yet.");
}

void CertificateClaimCubit::cancelWait()
{
    if (!m_wait) return;
    (m_clock ? *m_clock : Clock::system()).cancel(*m_wait);
    m_wait.reset();
}

void CertificateClaimCubit::close()
{
    cancelWait();
    m_closed = true;
}

void CertificateClaimCubit::closeWith(const QString &message)
{
    m_status = Status::closed;
    m_closedMessage = message;
    emitChange();
    // m_closed is read after the emit, since a listener may call close() in answer to it; the
    // toast and the pop are then skipped.
    if (!m_leavesPage || m_closed) return;
    ToastUtils::showToast(message);
    appRouter().maybePop();
}

void CertificateClaimCubit::becomeIssued(IssuedCertificate certificate)
{
    m_status = Status::issued;
    m_issued = std::move(certificate);
    emitChange();
    // In place of the claim page: back from the viewer is the page below it.
    if (m_leavesPage && !m_closed)
        appRouter().replace(CertificateViewRoute({.certificate = std::make_shared<const IssuedCertificate>(*m_issued)}));
}

// Takes a status that can't be claimed: one that converts to an issued certificate opens the
// viewer, anything else closes with its reason. Both load and the already_issued refusal end here.
void CertificateClaimCubit::leaveFor(const CourseCertificate &certificate)
{
    if (auto issued = certificate.asIssued(m_courseId, m_courseTitle)) becomeIssued(std::move(*issued));
    else closeWith(closedReason(certificate.reason));
}

QCoro::Task<> CertificateClaimCubit::load()
{
    m_status = Status::loading;
    emitChange();
    auto outcome = co_await settle(this, m_repository.getStatus(m_courseId));
    if (outcome.ownerGone || m_closed) co_return;
    if (outcome.failure) {
        // An exception_ptr can only be inspected by rethrowing it. A failure that isn't an
        // ApiStatusException gives nullopt, which never equals 404, so it ends in the error state.
        const auto status = [&]() -> std::optional<int> {
            try {
                std::rethrow_exception(outcome.failure);
            } catch (const ApiStatusException &e) {
                return e.statusCode();
            } catch (...) {
                return std::nullopt;
            }
        }();
        if (status == 404) co_return closeWith(unavailable);
        LoggingManager::logWarning(QStringLiteral("CertificateClaimCubit.load failed: ") + failures::textOf(outcome.failure));
        m_status = Status::error;
        co_return emitChange();
    }
    if (!outcome.value->isEligible()) co_return leaveFor(*outcome.value);
    m_status = Status::ready;
    m_name = CertificateName::clean(outcome.value->suggestedName.value_or(QString()));
    emitChange();
    if (!m_name.isEmpty()) preview();
}

void CertificateClaimCubit::nameChanged(const QString &text)
{
    cancelWait();
    // Kept as typed; preview and claim each clean a copy when they run.
    m_name = text;
    m_nameError.reset();
    emitChange();
    if (CertificateName::clean(text).isEmpty() || m_closed) return;
    // Each edit restarts the wait: with edits at 0 and 400 ms, the first wait is cancelled and one
    // preview goes out at 1400 ms.
    m_wait = (m_clock ? *m_clock : Clock::system()).callLater(1000, this, [this] {
        // This wait has fired, so its handle is dropped before preview calls cancelWait, which
        // would otherwise cancel a finished one.
        m_wait.reset();
        preview();
    });
}

QCoro::Task<> CertificateClaimCubit::preview()
{
    cancelWait();
    const QString n = CertificateName::clean(m_name);
    if (!CertificateName::isValid(n)) {
        // A preview still on its way shows a name no longer typed.
        ++m_previewSequence;
        // An empty field clears the error instead of setting it; claim, in contrast, reports an
        // empty name as invalid.
        m_nameError = n.isEmpty() ? std::nullopt : std::optional<QString>(invalidName);
        m_preview.reset();
        m_previewLoading = false;
        co_return emitChange();
    }
    // The number ties an answer to its request: if request 1 answers after request 2 has started,
    // 1 no longer equals m_previewSequence and is dropped, leaving m_previewLoading set for
    // request 2.
    const int sequence = ++m_previewSequence;
    m_previewLoading = true;
    m_previewFailed = false;
    emitChange();
    auto outcome = co_await settle(this, m_repository.preview(m_courseId, n));
    if (outcome.ownerGone || m_closed || sequence != m_previewSequence) co_return;
    if (outcome.value) {
        m_preview = std::move(*outcome.value);
        m_previewLoading = false;
        co_return emitChange();
    }
    // True can also mean that this object went away during the status reload, so no member may be
    // touched after it.
    if (co_await handleRejection(outcome.failure)) co_return;
    m_previewLoading = false;
    m_previewFailed = true;
    emitChange();
}

QCoro::Task<> CertificateClaimCubit::claim()
{
    if (m_claiming) co_return;
    cancelWait();
    const QString n = CertificateName::clean(m_name);
    if (!CertificateName::isValid(n)) {
        m_nameError = invalidName;
        co_return emitChange();
    }
    // Set before the await, so a second call made while the request runs stops at the check above.
    m_claiming = true;
    emitChange();
    auto outcome = co_await settle(this, m_repository.claim(m_courseId, n));
    if (outcome.ownerGone || m_closed) co_return;
    m_claiming = false;
    if (outcome.value) co_return becomeIssued(std::move(*outcome.value));
    emitChange();
    if (co_await handleRejection(outcome.failure)) co_return;
    LoggingManager::logWarning(QStringLiteral("CertificateClaimCubit.claim failed: ") + failures::textOf(outcome.failure));
    // Counts only failures that handleRejection left unanswered; an invalid name, a 409 or a 404
    // doesn't raise it.
    ++m_claimFailures;
    emitChange();
    if (m_leavesPage) ToastUtils::showToast(somethingWrong);
}

QCoro::Task<bool> CertificateClaimCubit::handleRejection(std::exception_ptr failure)
{
    std::optional<int> status;
    std::optional<QString> reason;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        status = e.statusCode();
        reason = e.reason();
    } catch (...) {
        co_return false;
    }
    if (status == 400 && reason == QLatin1String("invalid_name")) {
        m_nameError = invalidName;
        m_preview.reset();
        m_previewLoading = false;
        emitChange();
        co_return true;
    }
    // Must come before the general 409 branch, which would close the page. The status is read
    // again to get the certificate for the viewer.
    if (status == 409 && reason == QLatin1String("already_issued")) {
        auto fresh = co_await settle(this, m_repository.getStatus(m_courseId));
        if (fresh.ownerGone || m_closed) co_return true;
        if (fresh.value) leaveFor(*fresh.value);
        else closeWith(QStringLiteral("You already have this certificate."));
        co_return true;
    }
    if (status == 409) {
        closeWith(closedReason(reason));
        co_return true;
    }
    if (status == 404) {
        closeWith(unavailable);
        co_return true;
    }
    co_return false;
}

#include "moc_certificate_claim_cubit.cpp"
