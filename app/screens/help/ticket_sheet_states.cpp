/*
 * Runs the sheets that raise a support ticket and reply to one, with the single screenshot each
 * may carry. Both follow one path: setters cut the input to its limit, a check such as canSend
 * gates the button and the call, and a coroutine awaits the repository and then updates the state
 * and signals. A sheet can be destroyed during that wait, so the coroutines look at ownerGone
 * before touching members again and hold the help centre through their own QPointer. setup comes
 * first, as it supplies the topics or the ticket that the rest works on.
 */
#include "screens/help/ticket_sheet_states.h"

#include "core/async/owned_task.h"
#include "repository/support_chat_repository.h"
#include "screens/help/help_screen_state.h"
#include "utils/brand/brand_settings.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

#include <QFileInfo>

QCoro::Task<> TicketScreenshot::pick()
{
    std::optional<QString> path;
    try {
        path = co_await PhotoPicker::instance().pickImage(false, quality, QSize(longestSide, longestSide));
    } catch (...) {
        // A picker failure is only logged, while a failed upload below also shows a toast.
        LoggingManager::logWarning(QStringLiteral("support ticket pickImage error"), std::current_exception());
        co_return;
    }
    // No path means nothing was picked, so the state stays as it was and no signal goes out.
    if (!path) co_return;
    const QPointer<TicketScreenshot> guard(this);
    m_uploading = true;
    emit changed();
    const auto outcome = co_await settle(this, SupportChatRepository::getInstance().uploadAttachment(*path));
    if (outcome.ownerGone || !guard) co_return;
    m_uploading = false;
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("support ticket upload error"), outcome.failure);
        ToastUtils::showToast(ZvLoadError::messageFor(outcome.failure));
    } else {
        // attached() looks at the address alone, so the file name is set with it, before the one
        // signal that announces both.
        m_address = *outcome.value;
        m_name = QFileInfo(*path).fileName();
    }
    emit changed();
}

void TicketScreenshot::pickUnless(bool busy)
{
    // An attached screenshot has to be removed before another can be picked; it is never replaced
    // in place.
    if (m_uploading || busy || attached()) return;
    auto picking = pick();
}

void TicketScreenshot::removeUnless(bool busy)
{
    if (busy) return;
    m_address.reset();
    m_name.clear();
    emit changed();
}

void help_links::open(const QString &address, const QString &logText)
{
    // The lambda captures nothing and takes its strings by value: parameters are copied into the
    // coroutine frame, while captures would go with the temporary lambda and references with the
    // caller's strings. The caller goes on at the first suspension and doesn't learn the outcome.
    [](QString link, QString failureText) -> QCoro::Task<> {
        bool opened = false;
        try {
            opened = co_await BrandUtils::openURL(link);
        } catch (...) {
            LoggingManager::logWarning(failureText, std::current_exception());
        }
        // A tapped link that opens nothing says so rather than leaving the student waiting.
        if (!opened) ToastUtils::showToast(QStringLiteral("Couldn't open link"));
    }(address, logText);
}

RaiseTicketSheetState::RaiseTicketSheetState(QObject *parent) : QObject(parent)
{
    // canSend depends on the upload, so a change in the screenshot has to count as a change of the
    // sheet, or the send button would keep its old state.
    connect(&m_screenshot, &TicketScreenshot::changed, this, &RaiseTicketSheetState::changed);
}

QList<HelpTopic> RaiseTicketSheetState::offeredTopics(const QList<HelpTopic> &given)
{
    QList<HelpTopic> offered = given;
    // The comparison ignores case and outer spaces, so " OTHER " counts and no second entry is
    // added. The added topic has no id, which makes send() pass its label instead.
    const bool hasOther = std::any_of(given.begin(), given.end(), [](const HelpTopic &t) {
        return t.label.trimmed().toLower() == QLatin1String("other");
    });
    if (!hasOther) offered.append({std::nullopt, QStringLiteral("Other"), {}});
    return offered;
}

// The label must match exactly, and the first of equal labels wins. With an empty or unknown label
// the choice stays at -1, which keeps canSend false until choose() is called.
void RaiseTicketSheetState::setup(const QVariant &topics, const QString &chosenLabel)
{
    m_topics = offeredTopics(topics.value<QList<HelpTopic>>());
    m_chosen = -1;
    if (!chosenLabel.isEmpty())
        for (qsizetype i = 0; i < m_topics.size(); ++i)
            if (m_topics.at(i).label == chosenLabel) {
                m_chosen = int(i);
                break;
            }
    emit changed();
}

QStringList RaiseTicketSheetState::topicLabels() const
{
    QStringList labels;
    for (const HelpTopic &t : m_topics) labels.append(t.label);
    return labels;
}

void RaiseTicketSheetState::choose(int index)
{
    // The range check keeps m_chosen usable as an index into m_topics, which send() relies on.
    if (index < 0 || index >= m_topics.size() || index == m_chosen) return;
    m_chosen = index;
    emit changed();
}

void RaiseTicketSheetState::setSubject(const QString &text)
{
    // The limit counts UTF-16 units: of 130 pasted letters the first 100 stay.
    const QString kept = text.left(subjectLimit);
    if (kept == m_subject) return;
    m_subject = kept;
    emit changed();
}

void RaiseTicketSheetState::setDescription(const QString &text)
{
    const QString kept = text.left(descriptionLimit);
    if (kept == m_description) return;
    m_description = kept;
    emit changed();
}

// Text of spaces alone doesn't count, since send() trims it to nothing. A running upload blocks
// sending because the ticket would leave without its screenshot, and m_sending stops a second tap
// from raising a second ticket.
bool RaiseTicketSheetState::canSend() const
{
    return m_chosen >= 0 && !m_subject.trimmed().isEmpty() && !m_description.trimmed().isEmpty()
           && !m_screenshot.uploading() && !m_sending;
}

QString RaiseTicketSheetState::subtitle() const
{
    const auto &support = BrandUtils::brandSupport;
    // Missing support data, a missing label and a blank label all end as an empty string, and so
    // share the fallback sentence.
    const QString label = support && support->replyTimeLabel ? support->replyTimeLabel->trimmed() : QString();
    return label.isEmpty() ? QStringLiteral("We’ll answer it under Your tickets") : QStringLiteral("Our team ") + label;
}

void RaiseTicketSheetState::setCentre(HelpScreenState *centre)
{
    if (centre == m_centre) return;
    m_centre = centre;
    emit changed();
}

void RaiseTicketSheetState::pickScreenshot() { m_screenshot.pickUnless(m_sending); }

void RaiseTicketSheetState::removeScreenshot() { m_screenshot.removeUnless(m_sending); }

void RaiseTicketSheetState::raise()
{
    if (!canSend()) return;
    auto sending = send();
}

QCoro::Task<> RaiseTicketSheetState::send()
{
    m_sending = true;
    emit changed();
    // Copied before the wait, as m_centre can't be read once the sheet is gone. The QPointer turns
    // null if the help centre goes first.
    const QPointer<HelpScreenState> centre = m_centre;
    const HelpTopic &topic = m_topics.at(m_chosen);
    // The arguments are read before the coroutine suspends, so later changes to the topics or
    // texts don't alter this request. A topic without an id is sent with its label in both places.
    const auto outcome = co_await settle(
        this, SupportChatRepository::getInstance().raiseTicket(topic.id.value_or(topic.label), topic.label,
                                                               m_subject.trimmed(), m_description.trimmed(),
                                                               m_screenshot.address()));
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("RaiseTicketSheet send error"), outcome.failure);
        // The toast shows even when the sheet has gone.
        ToastUtils::showToast(ZvLoadError::messageFor(outcome.failure));
    } else if (centre) {
        centre->ticketRaised(QVariant::fromValue(*outcome.value));
    }
    // The failure toast and the help centre come before this check because they don't need the
    // sheet; everything after it does.
    if (outcome.ownerGone) co_return;
    m_sending = false;
    emit changed();
    // Emitted last, so whoever handles it finds sending already false.
    if (!outcome.failure) emit raised(QVariant::fromValue(*outcome.value));
}

SupportTicketSheetState::SupportTicketSheetState(QObject *parent) : QObject(parent)
{
    connect(&m_screenshot, &TicketScreenshot::changed, this, &SupportTicketSheetState::changed);
}

// The listed ticket is shown until the fetch brings the full one, and its id is what the fetch and
// the reply use.
void SupportTicketSheetState::setup(const QVariant &listed)
{
    m_listed = listed.value<SupportTicket>();
    load();
}

void SupportTicketSheetState::load() { auto loading = fetch(); }

QCoro::Task<> SupportTicketSheetState::fetch()
{
    // Clearing the old failure first takes it off the page while a retry runs. A retry that fails
    // leaves m_loaded alone, so a thread loaded earlier stays visible.
    m_failed = false;
    m_error.clear();
    emit changed();
    const auto outcome = co_await settle(this, SupportChatRepository::getInstance().getTicket(m_listed.id));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TicketSheet _load error"), outcome.failure);
        m_failed = true;
        m_error = ZvLoadError::messageFor(outcome.failure);
    } else {
        m_loaded = *outcome.value;
        emit ticketLoaded(QVariant::fromValue(*m_loaded));
    }
    emit changed();
}

QVariantMap SupportTicketSheetState::ticket() const
{
    // The view is built anew on each read with the current time.
    return m_loaded.value_or(m_listed).toView(Clock::system().now());
}

void SupportTicketSheetState::setReplyText(const QString &text)
{
    const QString kept = text.left(replyLimit);
    if (kept == m_reply) return;
    m_reply = kept;
    emit changed();
}

bool SupportTicketSheetState::canReply() const
{
    return !m_reply.trimmed().isEmpty() && !m_screenshot.uploading() && !m_sending;
}

void SupportTicketSheetState::pickScreenshot() { m_screenshot.pickUnless(m_sending); }

void SupportTicketSheetState::removeScreenshot() { m_screenshot.removeUnless(m_sending); }

void SupportTicketSheetState::send()
{
    if (!canReply()) return;
    auto replying = reply();
}

QCoro::Task<> SupportTicketSheetState::reply()
{
    m_sending = true;
    emit changed();
    // Kept for the case where the sheet closes before the service answers.
    const QPointer<HelpScreenState> centre = m_centre;
    const auto outcome = co_await settle(this, SupportChatRepository::getInstance().replyToTicket(
                                                   m_listed.id, m_reply.trimmed(), m_screenshot.address()));
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TicketSheet _sendReply error"), outcome.failure);
        ToastUtils::showToast(ZvLoadError::messageFor(outcome.failure));
    }
    // With the sheet gone nobody receives ticketReplied, so the help centre is told to read its
    // list again. After a failure there is nothing new to read.
    if (outcome.ownerGone) {
        if (!outcome.failure && centre) centre->loadTickets();
        co_return;
    }
    // Only a reply that went through empties the composer; after a failure the text and screenshot
    // stay for another try. The returned ticket replaces the loaded one, so no second fetch is
    // needed to show the reply.
    if (!outcome.failure) {
        m_loaded = *outcome.value;
        emit ticketReplied(QVariant::fromValue(*m_loaded));
        m_reply.clear();
        // m_sending is still true here, so removeScreenshot() would refuse; passing false gets
        // past that check.
        m_screenshot.removeUnless(false);
    }
    m_sending = false;
    emit changed();
}

void SupportTicketSheetState::openLink(const QString &address)
{
    help_links::open(address, QStringLiteral("TicketSheet _openAttachment error"));
}

#include "moc_ticket_sheet_states.cpp"
