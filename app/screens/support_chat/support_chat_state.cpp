/*
 * Drives the support chat: a list model holds the messages newest first, and a state object fills
 * it from paged requests and from a live socket. start() begins the first page and the connection
 * side by side, so either may deliver first, and ids are used to keep a message from being listed
 * twice. Sending prefers the socket, where a pending bubble stands in until the server echoes the
 * text or a timeout, error or disconnect marks it failed; without a socket it falls back to a
 * plain request. Coroutines wait through settle() and must check ownerGone before they touch a
 * member. Timers and day labels use a replaceable clock.
 */
#include "screens/support_chat/support_chat_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_links_handler.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/support_chat_repository.h"
#include "screens/home_screen/nested_tabs/home_tab/home_need_help.h"
#include "utils/brand/brand_settings.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"
#include "utils/widgets/my_widget.h"

#include <QPointer>
#include <algorithm>

namespace {

SupportChatRepository &repo() { return SupportChatRepository::getInstance(); }

// The sort is stable, so messages with the same timestamp keep the order in which the page gave
// them.
QList<SupportChatEntry> newestFirst(const QList<SupportMessage> &page)
{
    QList<SupportChatEntry> entries;
    entries.reserve(page.size());
    for (const SupportMessage &m : page) entries.append({m});
    std::stable_sort(entries.begin(), entries.end(), [](const SupportChatEntry &a, const SupportChatEntry &b) {
        return a.message.createdAt > b.message.createdAt;
    });
    return entries;
}

QString deliveryName(SupportChatEntry::Delivery delivery)
{
    switch (delivery) {
    case SupportChatEntry::Delivery::pending: return QStringLiteral("pending");
    case SupportChatEntry::Delivery::failed: return QStringLiteral("failed");
    case SupportChatEntry::Delivery::sent: break;
    }
    return QStringLiteral("sent");
}

// The setting is text, so it is parsed here: " 8000 " gives 8000, while an empty, non-numeric,
// zero or negative value falls back to 15000.
int echoTimeoutMs()
{
    bool ok = false;
    const int ms = Settings::supportEchoTimeoutMs().trimmed().toInt(&ok);
    return ok && ms > 0 ? ms : 15000;
}

// Days are compared in local time, so two messages on either side of midnight UTC can still share
// a day.
bool sameLocalDay(const QDateTime &a, const QDateTime &b) { return a.toLocalTime().date() == b.toLocalTime().date(); }

} // namespace

SupportChatMessages::SupportChatMessages(const Clock &clock, QObject *parent) : QAbstractListModel(parent), m_clock(&clock)
{
}

void SupportChatMessages::resetTo(const QList<SupportChatEntry> &entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int SupportChatMessages::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QHash<int, QByteArray> SupportChatMessages::roleNames() const
{
    return {{IdRole, "messageId"},   {TextRole, "text"},       {IsUserRole, "isUser"},
            {TypeRole, "kind"},      {FileUrlRole, "fileUrl"}, {TimeRole, "time"},
            {SeparatorRole, "separator"}, {DeliveryRole, "delivery"}, {LocalIdRole, "localId"}};
}

QVariant SupportChatMessages::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) return {};
    const SupportChatEntry &entry = m_entries.at(index.row());
    const SupportMessage &m = entry.message;
    switch (role) {
    case IdRole: return m.id;
    case TextRole: return m.message;
    case IsUserRole: return m.isUser();
    case TypeRole: return m.type;
    case FileUrlRole: return m.fileUrl.value_or(QString()).trimmed();
    case TimeRole: return m.createdAt.toLocalTime().toString(QStringLiteral("h:mm AP"));
    case SeparatorRole: return separatorAt(index.row());
    case DeliveryRole: return deliveryName(entry.delivery);
    case LocalIdRole: return entry.localId;
    }
    return {};
}

QString SupportChatMessages::dayLabel(const QDateTime &moment) const
{
    const QDate day = moment.toLocalTime().date();
    const QDateTime now = m_clock->now().toLocalTime();
    if (day == now.date()) return QStringLiteral("Today");
    if (day == now.addSecs(-24 * 3600).date()) return QStringLiteral("Yesterday");
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMMM d, yyyy"));
}

// Row + 1 is the next older message, so the label sits on the oldest message of each day. With
// rows at Tue 10:00, Tue 09:00 and Mon 18:00, rows 1 and 2 carry one and row 0 doesn't. The oldest
// loaded row always has a label.
QString SupportChatMessages::separatorAt(int row) const
{
    const QDateTime &at = m_entries.at(row).message.createdAt;
    if (row + 1 < m_entries.size() && sameLocalDay(at, m_entries.at(row + 1).message.createdAt)) return {};
    return dayLabel(at);
}

// A row's separator depends on the row after it, so whoever changes row n calls this for n - 1.
// Out-of-range rows are ignored, which lets callers pass -1 when n is 0.
void SupportChatMessages::touchSeparator(int row)
{
    if (row < 0 || row >= m_entries.size()) return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {SeparatorRole});
}

// Entries without an id are skipped, so a pending bubble, which has none yet, never counts as a
// match.
bool SupportChatMessages::containsId(const QString &id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const SupportChatEntry &e) { return !e.message.id.isEmpty() && e.message.id == id; });
}

int SupportChatMessages::rowOfLocal(quint64 localId) const
{
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries.at(row).localId == localId) return row;
    return -1;
}

// No separator needs refreshing here: the former row 0 moves to row 1 but keeps the same older
// neighbour.
void SupportChatMessages::prepend(const SupportChatEntry &entry)
{
    beginInsertRows({}, 0, 0);
    m_entries.prepend(entry);
    endInsertRows();
}

// An empty page has to return early, because the insert range would end before it starts. With 20
// rows held and 10 older ones, the new range is 20 to 29.
void SupportChatMessages::append(const QList<SupportChatEntry> &older)
{
    if (older.isEmpty()) return;
    const int first = int(m_entries.size());
    beginInsertRows({}, first, first + int(older.size()) - 1);
    m_entries.append(older);
    endInsertRows();
    // The row that was the oldest may lose its separator.
    touchSeparator(first - 1);
}

void SupportChatMessages::replace(int row, const SupportChatEntry &entry)
{
    m_entries[row] = entry;
    emit dataChanged(index(row), index(row));
    touchSeparator(row - 1);
}

// After the removal, the row above has a different older neighbour and may gain or lose its day
// label.
void SupportChatMessages::remove(int row)
{
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
    touchSeparator(row - 1);
}

// The model is built from *m_clock, so m_clock has to be declared before m_messages in the class.
SupportChatState::SupportChatState(QObject *parent)
    : QObject(parent), m_clock(&Clock::system()), m_messages(*m_clock, this)
{
    // The greeting and the status line change with the rows' emptiness.
    connect(&m_messages, &QAbstractItemModel::rowsInserted, this, &SupportChatState::changed);
    connect(&m_messages, &QAbstractItemModel::rowsRemoved, this, &SupportChatState::changed);
    connect(&m_messages, &QAbstractItemModel::modelReset, this, &SupportChatState::changed);
}

// The repository is a shared instance that outlives this object, so the live connection and the
// timers are ended here explicitly.
SupportChatState::~SupportChatState()
{
    disconnect(m_brandWatch);
    m_clock->cancel(m_statusTimer);
    m_clock->cancel(m_typingTimer);
    repo().disconnect();
}

// The model keeps its own pointer to the clock, so both are switched together. Call this before
// start(): a timer armed on the old clock would later be cancelled on the new one.
void SupportChatState::setClock(Clock *clock)
{
    m_clock = clock;
    m_messages.setClock(clock);
}

void SupportChatState::start()
{
    loadInitial();
    auto live = connectLive();
    recheckStatus();
    m_brandWatch = connect(&BrandUtils::brandSettingsRevision(), &BrandSettingsNotifier::revisionChanged, this,
                           &SupportChatState::recheckStatus);
}

// Runs from its own timer and also when the brand settings change. Cancelling first keeps a single
// timer pending, however often it is called from outside.
void SupportChatState::recheckStatus()
{
    m_clock->cancel(m_statusTimer);
    const bool online = need_help::isOnline(m_clock->now());
    if (online != m_online) {
        m_online = online;
        emit changed();
    }
    m_statusTimer = m_clock->callLater(statusRecheckMs, this, [this] { recheckStatus(); });
}

// Typing wins over everything else. Without support hours there is no line at all, even when the
// team is online; with them, the offline line shows the hours, and the online line shows the reply
// time or, if that is blank, the hours.
QString SupportChatState::statusLine() const
{
    if (m_peerTyping) return QStringLiteral("Typing…");
    const auto &support = BrandUtils::brandSupport;
    const QString hours = support ? support->hoursLabel.value_or(QString()).trimmed() : QString();
    if (hours.isEmpty()) return {};
    if (!m_online) return QStringLiteral("Offline · ") + hours;
    const QString reply = support->replyTimeLabel.value_or(QString()).trimmed();
    return QStringLiteral("Team online · ") + (reply.isEmpty() ? hours : reply);
}

bool SupportChatState::statusDot() const { return !m_peerTyping && !statusLine().isEmpty(); }

// Uses the first word of the user name: "Ann Lee" gives "Hi Ann,", and a blank name gives "Hi,".
QString SupportChatState::greeting() const
{
    const QString name = UserDataHelper::getInstance().getUserName().trimmed();
    const QString first = name.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return (first.isEmpty() ? QStringLiteral("Hi,") : QStringLiteral("Hi ") + first + QLatin1Char(',')) +
           QStringLiteral(" how can we help you today? Send us a message and our team will get back to you here.");
}

QStringList SupportChatState::quickReplies() const
{
    return {QStringLiteral("Payment issue"), QStringLiteral("Video not playing"), QStringLiteral("Extend my course"),
            QStringLiteral("Download issue")};
}

void SupportChatState::setDraft(const QString &text)
{
    if (text == m_draft) return;
    m_draft = text;
    emit draftChanged();
}

// A page can overlap with what the socket or an earlier page has already delivered, so entries
// whose id is already held are dropped.
QList<SupportChatEntry> SupportChatState::unseenNewestFirst(const QList<SupportMessage> &page) const
{
    QList<SupportChatEntry> entries = newestFirst(page);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const SupportChatEntry &e) { return m_messages.containsId(e.message.id); }),
                  entries.end());
    return entries;
}

void SupportChatState::loadInitial() { auto task = fetchFirstPage(); }

QCoro::Task<> SupportChatState::fetchFirstPage()
{
    m_loading = true;
    m_loadError.reset();
    emit changed();
    const auto outcome = co_await settle(this, repo().getMessages());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("SupportChatScreen _loadInitial error"), outcome.failure);
        m_loading = false;
        m_loadError = failures::textOf(outcome.failure);
        emit changed();
        co_return;
    }
    // Messages that arrived over the socket meanwhile stay: the page joins
    // them by id, and the list keeps its newest-first order.
    const QList<SupportChatEntry> page = unseenNewestFirst(outcome.value->messages);
    if (m_messages.entries().isEmpty()) {
        m_messages.append(page);
    } else {
        // Page messages may belong between rows that are already there, so the two lists are
        // sorted together and the model is reset instead of appended to. On equal times the rows
        // already held stay in front.
        QList<SupportChatEntry> merged = m_messages.entries() + page;
        std::stable_sort(merged.begin(), merged.end(), [](const SupportChatEntry &x, const SupportChatEntry &y) {
            return x.message.createdAt > y.message.createdAt;
        });
        m_messages.resetTo(merged);
    }
    m_nextCursor = outcome.value->nextCursor;
    m_hasMore = outcome.value->hasMore;
    m_loading = false;
    emit changed();
    auto read = markRead();
}

void SupportChatState::loadMore()
{
    // Also covers the time before the first page has arrived, when there is no cursor to continue
    // from.
    if (m_loadingMore || !m_hasMore || !m_nextCursor) return;
    auto task = fetchOlderPage();
}

QCoro::Task<> SupportChatState::fetchOlderPage()
{
    m_loadingMore = true;
    emit changed();
    const auto outcome = co_await settle(this, repo().getMessages(m_nextCursor));
    if (outcome.ownerGone) co_return;
    // Cleared before the failure check, so a failed load can be tried again. The cursor is left
    // unchanged on failure, and the next attempt asks for the same page.
    m_loadingMore = false;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("SupportChatScreen _loadMore error"), outcome.failure);
        MyWidget::showErrorSnackBar(this, QStringLiteral("Couldn't load older messages"));
        emit changed();
        co_return;
    }
    m_messages.append(unseenNewestFirst(outcome.value->messages));
    m_nextCursor = outcome.value->nextCursor;
    m_hasMore = outcome.value->hasMore;
    emit changed();
}

// If the request fails or answers false, the read mark is handed to the socket instead, and stays
// pending until the socket takes it.
QCoro::Task<> SupportChatState::markRead()
{
    const auto outcome = co_await settle(this, repo().markRead());
    if (outcome.ownerGone || (outcome.value && *outcome.value)) co_return;
    m_pendingSocketRead = true;
    sendSocketMarkReadIfPending();
}

// Called both after a failed request and once the socket is connected, because either can finish
// first. The flag is cleared only when the repository reports that the mark was sent.
void SupportChatState::sendSocketMarkReadIfPending()
{
    if (m_pendingSocketRead && repo().markReadViaSocket()) m_pendingSocketRead = false;
}

// The callbacks are stored beyond this object's reach, so they hold a QPointer instead of a bare
// this and do nothing once the screen is gone.
QCoro::Task<> SupportChatState::connectLive()
{
    const QPointer<SupportChatState> self(this);
    SupportChatCallbacks callbacks;
    callbacks.onMessage = [self](const SupportMessage &m) {
        if (self) self->onIncoming(m);
    };
    callbacks.onTypingStart = [self] {
        if (self && !self->m_peerTyping) {
            self->m_peerTyping = true;
            emit self->changed();
        }
    };
    callbacks.onTypingStop = [self] {
        if (self && self->m_peerTyping) {
            self->m_peerTyping = false;
            emit self->changed();
        }
    };
    // The error isn't matched to a particular message, so every bubble still pending is marked
    // failed.
    callbacks.onError = [self](const QJsonValue &payload) {
        LoggingManager::logError(QStringLiteral("SupportChatScreen socket support_error ") + json::textForm(payload));
        if (self) self->failPending();
    };
    callbacks.onDisconnect = [self] {
        if (self) self->failPending();
    };
    const auto outcome = co_await settle(this, repo().connect(std::move(callbacks)));
    if (outcome.ownerGone) co_return;
    sendSocketMarkReadIfPending();
}

void SupportChatState::onIncoming(const SupportMessage &message)
{
    if (!m_messages.containsId(message.id)) {
        // The student's own message coming back confirms its pending bubble.
        int pendingRow = -1;
        if (message.isUser()) {
            const auto &entries = m_messages.entries();
            // Searches from the oldest row up, so that of two pending bubbles with the same text,
            // the one sent first is confirmed first.
            for (int row = int(entries.size()) - 1; row >= 0; --row)
                if (entries.at(row).delivery == SupportChatEntry::Delivery::pending &&
                    entries.at(row).message.message == message.message) {
                    pendingRow = row;
                    break;
                }
        }
        // The removal has to come before the prepend, which would shift pendingRow by one. The
        // server's copy then takes the bubble's place with its real id and time.
        if (pendingRow >= 0) m_messages.remove(pendingRow);
        m_messages.prepend({message});
        if (!message.isUser() && m_peerTyping) {
            m_peerTyping = false;
            emit changed();
        }
    }
    // Reached for a message already in the list too, so a repeat still scrolls down and is marked
    // as read.
    emit scrollToNewest();
    repo().markReadViaSocket();
}

// Accepts -1, which rowOfLocal returns once the bubble is gone. Only a pending entry changes, so
// sent and already failed ones stay as they are.
void SupportChatState::failIfPending(int row)
{
    if (row < 0 || m_messages.entries().at(row).delivery != SupportChatEntry::Delivery::pending) return;
    SupportChatEntry failed = m_messages.entries().at(row);
    failed.delivery = SupportChatEntry::Delivery::failed;
    m_messages.replace(row, failed);
}

void SupportChatState::failPending()
{
    for (int row = 0; row < m_messages.rowCount(); ++row) failIfPending(row);
}

// The timer isn't cancelled when the echo arrives; it then finds no row with this id and does
// nothing. It keeps the local id and not the row, since rows shift with each new message.
void SupportChatState::armEchoTimer(quint64 localId)
{
    m_clock->callLater(echoTimeoutMs(), this, [this, localId] { failIfPending(m_messages.rowOfLocal(localId)); });
}

void SupportChatState::sendMessage() { send(m_draft.trimmed()); }

// The check comes before the flag is set, so a tap during a running send doesn't use up the quick
// replies.
void SupportChatState::sendQuickReply(const QString &label)
{
    if (m_sending) return;
    m_quickRepliesUsed = true;
    emit changed();
    send(label);
}

void SupportChatState::send(const QString &text)
{
    if (text.isEmpty() || m_sending) return;
    setDraft(QString());
    m_clock->cancel(m_typingTimer);
    repo().stopTyping();
    if (repo().isSocketConnected()) {
        SupportChatEntry pending;
        pending.message.senderType = QStringLiteral("user");
        pending.message.message = text;
        pending.message.createdAt = m_clock->now();
        pending.delivery = SupportChatEntry::Delivery::pending;
        pending.localId = m_nextLocalId++;
        // The bubble is listed before the text goes out, so an echo finds it in onIncoming.
        // m_sending stays false on this path, so several bubbles can be pending at once.
        m_messages.prepend(pending);
        armEchoTimer(pending.localId);
        repo().sendMessageViaSocket(text);
        repo().recordSupportQuestion();
        emit scrollToNewest();
        return;
    }
    auto task = sendOverRest(text);
}

void SupportChatState::retry(quint64 localId)
{
    const int row = m_messages.rowOfLocal(localId);
    if (row < 0 || m_messages.entries().at(row).delivery != SupportChatEntry::Delivery::failed || m_sending) return;
    const QString text = m_messages.entries().at(row).message.message;
    m_messages.remove(row);
    // send() empties the draft, so it is copied first and put back after a send over the socket.
    const QString draft = m_draft;
    send(text);
    // Retrying a bubble leaves what the student is typing alone.
    if (m_draft.isEmpty() && !draft.isEmpty() && !m_sending) setDraft(draft);
}

// Takes the text by value, because the coroutine goes on after the caller's string is gone.
// m_sending is set before the first wait, which makes send() refuse a second message meanwhile.
QCoro::Task<> SupportChatState::sendOverRest(QString text)
{
    m_sending = true;
    emit changed();
    const auto outcome = co_await settle(this, repo().sendMessage(text));
    // Stands before the ownerGone check, so a message that got through is recorded even if the
    // screen was closed in the meantime.
    if (!outcome.failure) repo().recordSupportQuestion();
    if (outcome.ownerGone) co_return;
    m_sending = false;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("SupportChatScreen _sendMessage error"), outcome.failure);
        // A failed send is undone for the user: the quick replies come back and the text returns
        // to the draft.
        m_quickRepliesUsed = false;
        MyWidget::showErrorSnackBar(this, QStringLiteral("Message couldn't be sent. Please try again."));
        setDraft(text);
        emit changed();
        co_return;
    }
    // A success may come without a message, and the socket may have delivered the same one
    // already; in both cases nothing is added.
    if (*outcome.value && !m_messages.containsId((*outcome.value)->id)) m_messages.prepend({**outcome.value});
    emit changed();
    emit scrollToNewest();
}

// Each edit restarts the timer, so the typing signal ends once typingStopMs has passed without
// one. send() cancels the timer and ends the signal at once.
void SupportChatState::textEdited(const QString &text)
{
    setDraft(text);
    repo().startTyping();
    m_clock->cancel(m_typingTimer);
    m_typingTimer = m_clock->callLater(typingStopMs, this, [] { repo().stopTyping(); });
}

// Tries the targets in order: a page inside the app, the PDF viewer, then the system for web and
// mail addresses. Any other scheme is refused, and the log names only the scheme, not the address.
void SupportChatState::openLink(const QString &address)
{
    const QUrl url(address.trimmed());
    if (url.isValid() && AppLinksHandler::instance().openInAppLink(url)) return;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // Looks at the path alone and ignores case, so an address ending in "notes.PDF?v=2" still
    // opens in the viewer.
    if (web && url.path().toLower().endsWith(QLatin1String(".pdf"))) {
        PdfViewRouteArgs args{.pdfUrl = url.toString()};
        args.allowDownload = true;
        appRouter().push(PdfViewRoute(std::move(args)));
        return;
    }
    if (!web && scheme != QLatin1String("mailto")) {
        // Only web and mail addresses leave the program from a chat message.
        LoggingManager::logWarning(QStringLiteral("SupportChatScreen _openLink refused a ") + scheme +
                                   QStringLiteral(": link"));
        MyWidget::showErrorSnackBar(this, QStringLiteral("Couldn't open link"));
        return;
    }
    auto task = openOutside(url.toString());
}

QCoro::Task<> SupportChatState::openOutside(QString address)
{
    const auto outcome = co_await settle(this, BrandUtils::openURL(address));
    if (outcome.ownerGone) co_return;
    // Opening can fail with an error or simply answer false, and both show the same message.
    if (outcome.failure || !*outcome.value) {
        LoggingManager::logError(QStringLiteral("SupportChatScreen _openLink error"), outcome.failure);
        MyWidget::showErrorSnackBar(this, QStringLiteral("Couldn't open link"));
    }
}

#include "moc_support_chat_state.cpp"
