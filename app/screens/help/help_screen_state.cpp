/*
 * Turns help topics, a search text and support tickets into one flat list of rows. Changes to what
 * is shown end in rebuild(), which works out the whole list again and then emits changed(). Topics
 * and tickets load in separate coroutines, so one can fail while the other is shown. The ticket
 * sheet reports in order: opened, then loaded or replied, then closed, and the last step decides
 * whether the tickets are fetched again.
 */
#include "screens/help/help_screen_state.h"
#include "screens/help/ticket_sheet_states.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "repository/support_chat_repository.h"
#include "utils/brand/brand_settings.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/links/text_links.h"
#include "utils/logging/logging_manager.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

namespace {

QVariantMap row(const QString &key, const QString &kind, QVariantMap fields)
{
    // Key and kind go in last, so they win over entries of the same name in the fields, such as
    // those from a ticket's view.
    fields.insert(QStringLiteral("key"), key);
    fields.insert(QStringLiteral("kind"), kind);
    return fields;
}

// The link colour is handed to linkify() while the rows are built, so a theme change needs a
// rebuild; the constructor connects the two.
QString accent() { return ThemeSettings::instance().dark() ? QStringLiteral("#FFD400") : QStringLiteral("#8A6420"); }

} // namespace

QList<HelpTopic> builtInHelpTopics()
{
    return HelpTopic::all({BrandUtils::supportWhatsapp, BrandUtils::supportPhone, BrandUtils::supportEmail});
}

HelpScreenState::HelpScreenState(QObject *parent) : QObject(parent)
{
    connect(&BrandUtils::brandSettingsRevision(), &BrandSettingsNotifier::revisionChanged, this, &HelpScreenState::rebuild);
    connect(&ThemeSettings::instance(), &ThemeSettings::darkChanged, this, &HelpScreenState::rebuild);
    // Gives the screen the built-in topics at once, before load() is called or has an answer.
    rebuild();
}

// Server topics without questions are left out. If three arrive and one is empty, two are shown;
// if all are empty, or none have loaded, the built-in ones stand in.
QList<HelpTopic> HelpScreenState::displayedTopics() const
{
    QList<HelpTopic> withQuestions;
    if (m_serverTopics)
        for (const HelpTopic &t : *m_serverTopics)
            if (!t.items.isEmpty()) withQuestions.append(t);
    return withQuestions.isEmpty() ? builtInHelpTopics() : withQuestions;
}

QStringList HelpScreenState::topicLabels() const
{
    QStringList labels;
    for (const HelpTopic &t : displayedTopics()) labels.append(t.label);
    return labels;
}

// A search changes the heading but not the choice: rebuild() still looks only inside the chosen
// topic.
QString HelpScreenState::questionsHeader() const
{
    if (!m_search.trimmed().isEmpty()) return QStringLiteral("Results");
    return m_chosen.value_or(QStringLiteral("Questions"));
}

QString HelpScreenState::subtitle() const
{
    const auto &support = BrandUtils::brandSupport;
    const QString label = support && support->helpLabel ? support->helpLabel->trimmed() : QString();
    return label.isEmpty() ? QString() : QStringLiteral("We’re here ") + label;
}

void HelpScreenState::setSearchText(const QString &text)
{
    if (text == m_search) return;
    m_search = text;
    m_openKey.reset();
    rebuild();
}

void HelpScreenState::clearSearch()
{
    m_search.clear();
    m_openKey.reset();
    rebuild();
}

void HelpScreenState::chooseTopic(const QString &label)
{
    // An empty label means every topic.
    m_chosen = label.isEmpty() ? std::nullopt : std::optional<QString>(label);
    m_openKey.reset();
    rebuild();
}

void HelpScreenState::toggleQuestion(const QString &key)
{
    // One key is held, so opening a question closes the one open before.
    if (m_openKey == key) m_openKey.reset();
    else m_openKey = key;
    rebuild();
}

// QCoro tasks start at once and run on after their Task object is gone, so neither load waits for
// the other.
void HelpScreenState::load()
{
    auto topics = loadTopics();
    loadTickets();
}

void HelpScreenState::loadTickets() { auto tickets = fetchTickets(); }

QCoro::Task<> HelpScreenState::loadTopics()
{
    const auto outcome = co_await settle(this, SupportChatRepository::getInstance().getHelpTopics());
    // The screen may have been destroyed during the wait, so this check must come before any
    // member is touched.
    if (outcome.ownerGone) co_return;
    m_topicsSettled = true;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("HelpScreen _loadTopics error"), outcome.failure);
    } else if (!outcome.value->isEmpty()) {
        m_serverTopics = *outcome.value;
        // Needs the new topics in place, since topicLabels() reads them. A choice they no longer
        // contain would make rebuild() skip every topic and leave just the "none" row.
        if (m_chosen && !topicLabels().contains(*m_chosen)) m_chosen.reset();
        m_openKey.reset();
    }
    rebuild();
}

QCoro::Task<> HelpScreenState::fetchTickets()
{
    // Takes the old error off the screen while the new attempt runs. Without an earlier failure
    // there is nothing to redraw yet.
    if (m_ticketFailure) {
        m_ticketFailure = nullptr;
        rebuild();
    }
    const auto outcome = co_await settle(this, SupportChatRepository::getInstance().getTickets());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("HelpScreen _loadTickets error"), outcome.failure);
        m_ticketFailure = outcome.failure;
    } else {
        m_tickets = *outcome.value;
    }
    rebuild();
}

// Unlike displayedTopics(), this keeps server topics that have no questions.
QVariant HelpScreenState::ticketTopics() const
{
    if (m_serverTopics && !m_serverTopics->isEmpty()) return QVariant::fromValue(*m_serverTopics);
    return QVariant::fromValue(builtInHelpTopics());
}

QString HelpScreenState::ticketRaised(const QVariant &value)
{
    if (!value.canConvert<SupportTicket>()) return {};
    const SupportTicket ticket = value.value<SupportTicket>();
    // The new ticket goes first and an older entry with its id is dropped: raising 2 over a list
    // of 3, 2 gives 2, 3. If no list has loaded, it starts with this ticket alone.
    QList<SupportTicket> list{ticket};
    for (const SupportTicket &t : m_tickets.value_or(QList<SupportTicket>()))
        if (t.id != ticket.id) list.append(t);
    m_tickets = list;
    rebuild();
    return ToastUtils::showToast(ticket.number.isEmpty() ? QStringLiteral("Ticket raised")
                                                         : QStringLiteral("Ticket ") + ticket.number + QStringLiteral(" raised"));
}

void HelpScreenState::ticketSheetOpened()
{
    m_remembered.reset();
    m_replied = false;
}

void HelpScreenState::ticketSheetLoaded(const QVariant &ticket)
{
    if (ticket.canConvert<SupportTicket>()) m_remembered = ticket.value<SupportTicket>();
}

void HelpScreenState::ticketSheetReplied(const QVariant &ticket)
{
    // Keeps the newer ticket as well. Even if the value is not a ticket, the reply is noted and
    // closing fetches the list again.
    ticketSheetLoaded(ticket);
    m_replied = true;
}

// After a reply, or when no ticket was remembered, the list is fetched again. A ticket that was
// merely read replaces its own entry in place, without a request.
void HelpScreenState::ticketSheetClosed()
{
    if (m_replied || !m_remembered) {
        loadTickets();
        return;
    }
    if (!m_tickets) return;
    for (SupportTicket &t : *m_tickets)
        if (t.id == m_remembered->id) t = *m_remembered;
    rebuild();
}

// The index is the one rebuild() puts into each ticket row. Outside the list the result is an
// invalid QVariant.
QVariant HelpScreenState::ticketAt(int index) const
{
    if (!m_tickets || index < 0 || index >= m_tickets->size()) return {};
    return QVariant::fromValue(m_tickets->at(index));
}

void HelpScreenState::openLink(const QString &address)
{
    help_links::open(address, QStringLiteral("HelpScreen _openLink error"));
}

bool HelpScreenState::chatAvailable() { return ScreenRegistry::instance().contains(QStringLiteral("SupportChatRoute")); }

void HelpScreenState::openChat()
{
    if (chatAvailable()) appRouter().push(SupportChatRoute());
}

void HelpScreenState::rebuild()
{
    const QString query = m_search.trimmed().toLower();
    const QString color = accent();
    QVariantList rows;
    for (const HelpTopic &topic : displayedTopics()) {
        if (m_chosen && topic.label != *m_chosen) continue;
        QList<HelpFAQItem> items;
        for (const HelpFAQItem &item : topic.items)
            if (query.isEmpty() || item.matches(query)) items.append(item);
        if (items.isEmpty()) continue;
        // With one topic chosen its caption is left out, as questionsHeader() already names it
        // when no search is running.
        if (!m_chosen)
            rows.append(row(QStringLiteral("caption|") + topic.label, QStringLiteral("caption"),
                            {{QStringLiteral("text"), topic.label}}));
        for (const HelpFAQItem &item : items) {
            // The topic is part of the key, so the same question under two topics opens
            // separately. toggleQuestion() must be given this exact text.
            const QString key = topic.label + QLatin1Char('|') + item.question;
            rows.append(row(key, QStringLiteral("question"),
                            {{QStringLiteral("question"), item.question},
                             {QStringLiteral("isHtml"), item.isHtml},
                             {QStringLiteral("answer"), item.isHtml ? item.answer : text_links::linkify(item.answer, color)},
                             {QStringLiteral("open"), m_openKey == key}}));
        }
    }
    // Checked before the ticket rows are added, so a search without answers says so even when
    // tickets follow.
    if (rows.isEmpty())
        rows.append(row(QStringLiteral("none"), QStringLiteral("none"),
                        {{QStringLiteral("text"), QStringLiteral("No answers match “") + m_search.trimmed()
                                                      + QStringLiteral("”. Chat with us below.")}}));
    if (m_ticketFailure || hasTickets()) {
        rows.append(row(QStringLiteral("tickets"), QStringLiteral("ticketsHeader"), {}));
        if (m_ticketFailure) {
            rows.append(row(QStringLiteral("ticketsError"), QStringLiteral("ticketsError"),
                            {{QStringLiteral("error"), ZvLoadError::messageFor(m_ticketFailure)}}));
        } else {
            // Read once, so all tickets are viewed against the same moment.
            const QDateTime now = Clock::system().now();
            for (qsizetype i = 0; i < m_tickets->size(); ++i) {
                const SupportTicket &t = m_tickets->at(i);
                // A ticket without an id still gets a row of its own.
                const QString key = t.id.isEmpty() ? QStringLiteral("ticket#%1").arg(i) : QStringLiteral("ticket|") + t.id;
                QVariantMap view = t.toView(now);
                view.insert(QStringLiteral("index"), int(i));
                rows.append(row(key, QStringLiteral("ticket"), view));
            }
        }
    }
    // Stored before the signal, so that a handler reads the new rows.
    m_rows = rows;
    emit changed();
}

#include "moc_help_screen_state.cpp"
