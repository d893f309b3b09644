/*
 * Drives one PDF button. Setting the test id attaches the button to the shared view model, whose
 * notifier holds the job that the label, the sheet and the reader are built from. A tap leads to
 * the ready sheet, to a repeated request for a pending job, or to the picker, whose answer comes
 * back through picked into runRequest. runTap and runRequest note the session before they wait and
 * stop if it has changed, and they end in a signal or a toast.
 */
#include "view_model/attempt_pdf_button_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/failures.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "persistence/shared_preference_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/content_language.h"

#include <QLocale>
#include <QUrl>
#include <QRegularExpression>

AttemptPdfButtonState::AttemptPdfButtonState(QObject *parent) : QObject(parent) {}

AttemptPdfButtonState::~AttemptPdfButtonState()
{
    // Detaches the id that was attached, so the count kept for that test falls by one and its
    // polling can end once no button is left.
    if (m_attached) AttemptPdfViewModel::getInstance().detach(m_attachedTo);
}

void AttemptPdfButtonState::setTestId(const QString &testId)
{
    // The m_attached check matters on the first call: m_attachedTo starts empty, so an empty first
    // id would otherwise look unchanged and would not be attached.
    if (m_attached && testId == m_attachedTo) return;
    // Each attach needs exactly one detach. A button moving from test A to test B lowers A's count
    // by one and raises B's by one.
    if (m_attached) AttemptPdfViewModel::getInstance().detach(m_attachedTo);
    m_testId = testId;
    m_attachedTo = testId;
    m_attached = true;
    AttemptPdfViewModel::getInstance().attach(testId);
    emit testIdChanged();
}

AttemptPdfNotifier *AttemptPdfButtonState::pdf() const
{
    // Looked up on each call and created on first use, so the pointer is not null even before a
    // test id is set.
    return AttemptPdfViewModel::getInstance().notifier(m_testId);
}

QString AttemptPdfButtonState::lang() const
{
    // An explicit language from the page wins, then the current content language, then "en".
    if (!m_language.isEmpty()) return m_language;
    return content_language::currentCode().value_or(QStringLiteral("en"));
}

void AttemptPdfButtonState::tap()
{
    // Busy belongs to the test, not to this button, so a tap is also ignored while another button
    // of the same test has a request or refresh under way.
    if (pdf()->busy()) return;
    runTap();
}

QCoro::Task<> AttemptPdfButtonState::runTap()
{
    // Taken before the wait, so that a sign-out during it shows up as a different number
    // afterwards.
    const quint64 session = AttemptPdfViewModel::getInstance().session();
    std::optional<UserPdfResult> job;
    // A known state answers the tap without a round trip, and that includes the known answer that
    // the test has no job.
    if (pdf()->known()) {
        job = pdf()->value().pdf;
    } else {
        const auto outcome = co_await settle(this, AttemptPdfViewModel::getInstance().refresh(m_testId));
        // A tap answered after sign-out goes no further: the next student never
        // sees the former one's job, nor asks for it.
        if (outcome.ownerGone || session != AttemptPdfViewModel::getInstance().session()) co_return;
        if (outcome.failure) {
            onError(outcome.failure);
            co_return;
        }
        job = *outcome.value;
    }
    // Three ways on: a ready job shows its sheet, a pending one is asked for again with the
    // language alone, and no job or one that needs making anew opens the picker.
    if (job && job->isReady()) {
        emit showReadyRequested();
    } else if (job && job->isPending()) {
        runRequest(std::nullopt, false, true);
    } else {
        askForNew(false);
    }
}

void AttemptPdfButtonState::askForNew(bool regenerate)
{
    QStringList preselected;
    const std::optional<UserPdfResult> &job = pdf()->value().pdf;
    // Only a regeneration starts from the groups of the former PDF. Walking all() rather than
    // job->include gives the keys in canonical order, whatever order the job lists them in.
    if (regenerate && job && !job->include.isEmpty())
        for (PdfQuestionGroup g : pdf_group::all())
            if (job->include.contains(g)) preselected << pdf_group::wireKey(g);
    // The picker does not open with nothing chosen: a first PDF, or a job that lists no groups,
    // starts with the incorrect questions.
    if (preselected.isEmpty()) preselected << pdf_group::wireKey(PdfQuestionGroup::incorrect);
    emit pickerRequested(preselected, regenerate);
}

void AttemptPdfButtonState::picked(const QStringList &groups, bool regenerate)
{
    QList<PdfQuestionGroup> include;
    // Keys that match no group are dropped here, so a list made up only of unknown keys also ends
    // without a request.
    for (PdfQuestionGroup g : pdf_group::all())
        if (groups.contains(pdf_group::wireKey(g))) include << g;
    if (include.isEmpty()) return;
    runRequest(include, regenerate, false);
}

void AttemptPdfButtonState::regenerate() { askForNew(true); }

QCoro::Task<> AttemptPdfButtonState::runRequest(std::optional<QList<PdfQuestionGroup>> include, bool regenerate,
                                                bool onlyLanguage)
{
    const quint64 session = AttemptPdfViewModel::getInstance().session();
    // The short call sends no attempt, groups or regenerate flag, as it follows up an existing
    // job. In the full call an attempt of 0 means "not given" and is passed as none, not as the
    // number 0.
    const auto outcome = co_await settle(
        this, onlyLanguage ? AttemptPdfViewModel::getInstance().request(m_testId, lang())
                           : AttemptPdfViewModel::getInstance().request(
                                 m_testId, lang(), m_attempt > 0 ? std::optional<int>(m_attempt) : std::nullopt,
                                 include, regenerate));
    // ownerGone has to be tested first: once the button is destroyed, neither onError nor onReply
    // may be called on it.
    if (outcome.ownerGone || session != AttemptPdfViewModel::getInstance().session()) co_return;
    if (outcome.failure) onError(outcome.failure);
    else onReply(*outcome.value);
}

void AttemptPdfButtonState::onReply(const UserPdfResult &job)
{
    // The service may answer with a finished PDF at once. In the other cases the student gets a
    // toast, and the label follows the shared state.
    if (job.isReady()) {
        emit showReadyRequested();
        return;
    }
    ToastUtils::showToast(job.message.isEmpty() ? QStringLiteral("Your PDF is being prepared.") : job.message);
}

void AttemptPdfButtonState::onError(std::exception_ptr error)
{
    // An exception_ptr can only be sorted by type by throwing it again. A status answer from the
    // service carries its own text and is shown without a crash report; other failures are
    // recorded first.
    try {
        std::rethrow_exception(error);
    } catch (const ApiStatusException &e) {
        ToastUtils::showToast(e.message());
    } catch (...) {
        CrashReporter::recordUnexpected(error, QString(), QStringLiteral("attempt pdf"));
        const QString text = failures::textOf(error);
        ToastUtils::showToast(text.isEmpty() ? QStringLiteral("Couldn't prepare the PDF. Please try again.") : text);
    }
}

QString AttemptPdfButtonState::yourPdfSubtitle(const UserPdfResult &job)
{
    // Attempt 2 made on 5 March at 15:07 reads "Attempt 2 · made 5 Mar, 3:07 pm". A missing
    // attempt or time drops its part and the separator with it.
    QStringList parts;
    if (job.attempt) parts << QStringLiteral("Attempt %1").arg(*job.attempt);
    if (job.generatedAt) {
        // A fixed English locale keeps month names and am/pm the same whatever the device's locale
        // is.
        const QLocale english(QLocale::English);
        parts << QStringLiteral("made ") + english.toString(*job.generatedAt, QStringLiteral("d MMM")) +
                     QStringLiteral(", ") + english.toString(*job.generatedAt, QStringLiteral("h:mm AP")).toLower();
    }
    return parts.join(QStringLiteral(" · "));
}

QString AttemptPdfButtonState::yourPdfContents(const UserPdfResult &job)
{
    QStringList titles;
    // An empty include list stands for all groups, so the text names every one of them.
    for (PdfQuestionGroup g : job.include.isEmpty() ? pdf_group::all() : job.include) titles << pdf_group::title(g);
    return QStringLiteral("Includes ") + titles.join(QStringLiteral(", ")) +
           QStringLiteral(" questions with solutions, plus the performance summary and topic-wise report.");
}

QString AttemptPdfButtonState::readerTitle(const std::optional<QString> &fileName, const QString &fallback)
{
    if (!fileName) return fallback;
    QString title = *fileName;
    // The ending goes before the dashes are replaced: "mock-test-3.PDF" becomes "mock test 3". A
    // name that is just ".pdf" leaves nothing and gives the fallback.
    title.remove(QRegularExpression(QStringLiteral("\\.pdf$"), QRegularExpression::CaseInsensitiveOption));
    title.replace(QLatin1Char('-'), QLatin1Char(' '));
    return title.isEmpty() ? fallback : title;
}

QString AttemptPdfButtonState::pdfId(const QString &testId, const UserPdfResult &job)
{
    QString version;
    // The creation time comes first because it changes when the PDF is made again, so a
    // regenerated file gets a new id even under the same name.
    if (job.generatedAt) version = QString::number(job.generatedAt->toMSecsSinceEpoch());
    else if (job.fileName) version = *job.fileName;
    else version = QString::number(qHash(job.url.value_or(QString())));
    return QStringLiteral("attempt-pdf:") + testId + QLatin1Char(':') + version;
}

QVariantMap AttemptPdfButtonState::readySheet() const
{
    const std::optional<UserPdfResult> &job = pdf()->value().pdf;
    if (!job) return {};
    QString hint;
    // Attempt 1 of 3 gives the hint, attempt 3 of 3 does not. An attempt count of 0 means the page
    // gave none, and then there is no hint either.
    if (job->attempt && m_attemptCount > 0 && *job->attempt < m_attemptCount)
        hint = QStringLiteral("It was made from attempt %1; regenerate it to get your latest attempt.").arg(*job->attempt);
    return {{QStringLiteral("subtitle"), yourPdfSubtitle(*job)},
            {QStringLiteral("contents"), yourPdfContents(*job)},
            {QStringLiteral("hint"), hint}};
}

void AttemptPdfButtonState::openFile()
{
    const std::optional<UserPdfResult> &job = pdf()->value().pdf;
    // Without a job or an address there is nothing to open, and openRequested is not emitted.
    if (!job || !job->url) return;
    // Only web addresses of the service are opened.
    const QUrl address(*job->url);
    if (!address.isValid() || (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")))
        return;
    // One map serves both the signal and the reader page, so its keys must match the property
    // names of that page.
    const QVariantMap properties{{QStringLiteral("pdfUrl"), *job->url},
                        {QStringLiteral("title"), readerTitle(job->fileName, m_title)},
                        {QStringLiteral("allowDownload"), true},
                        {QStringLiteral("pdfId"), pdfId(m_testId, *job)},
                        {QStringLiteral("allowOfflineDownload"), true},
                        {QStringLiteral("courseLabel"), QString()}};
    emit openRequested(properties);
    // The reader page when the program has one (registered under its route's
    // name, pushed as a plain page); the system's PDF viewer otherwise.
    const QString reader = QString::fromLatin1(PdfViewRoute::kName);
    if (ScreenRegistry::instance().contains(reader))
        appRouter().pushPlainPage(reader, properties);
    else
        LinkLauncher::instance().launch(address, true);
}

void AttemptPdfButtonState::loadQueueMessage() { runQueueMessage(); }

QCoro::Task<> AttemptPdfButtonState::runQueueMessage()
{
    const auto outcome = co_await settle(this, AttemptPdfViewModel::getInstance().queueMessage());
    // Two layers are unwrapped: the outcome's value, then the optional message inside it. A
    // failure is not shown to the student.
    if (outcome.succeeded() && *outcome.value) emit queueMessageArrived(**outcome.value);
}

#include "moc_attempt_pdf_button_state.cpp"
