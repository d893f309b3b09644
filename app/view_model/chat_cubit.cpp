/*
 * Runs one channel's chat by merging two feeds, the stored messages and the socket's events, into
 * a single state. Socket events are written to the repository rather than put into the state
 * directly, so new messages come back through the store's watch and onMessagesChanged. Typing is
 * the exception: it lives in m_typing and is laid over the loaded state. loadMessages attaches
 * both feeds, close detaches them, and state changes pass through emitState.
 */
#include "view_model/chat_cubit.h"

#include "core/async/owned_task.h"

#include "core/socket/socket_service.h"
#include "repository/chat_repository.h"
#include "utils/logging/logging_manager.h"

namespace {

PollData livePoll(const SocketPoll &live)
{
    PollData poll;
    poll.question = live.question;
    poll.isAnonymous = live.isAnonymous;
    for (const SocketPollOption &option : live.options) poll.options.append({option.text, option.votes, option.isMe});
    return poll;
}

// None means the event had no message or its JSON did not parse; callers then skip the store
// write, so one bad event changes nothing.
std::optional<Message> liveMessage(const SocketEvent &event)
{
    if (!event.message) return std::nullopt;
    try {
        return Message::fromJson(*event.message);
    } catch (const std::exception &error) {
        // The socket let only readable messages through; this is a slip, not a crash.
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("ChatCubit: unreadable live message: ")
                                                        + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

} // namespace

// An argument left as none keeps the current value. An empty pin list is still a value and clears
// the pins.
ChatLoaded ChatLoaded::copyWith(std::optional<bool> typing, std::optional<QList<Message>> pins) const
{
    ChatLoaded next = *this;
    if (typing) next.isTyping = *typing;
    if (pins) next.pinnedMessages = std::move(*pins);
    return next;
}

ChatCubit::ChatCubit(QString chatId, QString channelName, ChatRepository &repository, SocketService &socket,
                     QObject *parent)
    : QObject(parent)
    , m_chatId(std::move(chatId))
    , m_channelName(std::move(channelName))
    , m_repository(&repository)
    , m_socket(&socket)
{
}

ChatCubit::~ChatCubit() { close(); }

// The equality test compares whole states, lists included, so a store change that leaves messages,
// pins and typing as they were raises no signal.
void ChatCubit::emitState(ChatState next)
{
    if (m_closed || next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

// Shows ChatLoading, attaches the two feeds, starts the background refreshes and then waits for
// the pins alone. Messages do not wait for the pin fetch: they arrive through onMessagesChanged
// whenever the store reports them.
QCoro::Task<> ChatCubit::loadMessages()
{
    emitState(ChatLoading{});
    m_messages = m_repository->watchMessages(m_chatId).listen(
        [this](const QList<Message> &messages) { onMessagesChanged(messages); },
        [](std::exception_ptr error) { LoggingManager::logError(QStringLiteral("ChatCubit: the stored messages did not read"), error); });
    // The connection is kept so that close can end exactly this one. It is made before the history
    // sync starts, so live events are handled while the sync runs.
    m_events = QObject::connect(m_socket, &SocketService::socketEvent, this, &ChatCubit::onSocketEvent);
    m_repository->syncMessageHistory(m_chatId);
    m_repository->refreshViewCountsOnReopen(m_chatId);
    auto pins = co_await settle(this, m_repository->fetchPinnedMessages(m_chatId));
    // The cubit may have been closed during the wait. A failed fetch leaves the pins that
    // onMessagesChanged took from the cache.
    if (!pins.succeeded() || m_closed) co_return;
    // Without a loaded state there is nothing to copy the pins into; the first message list then
    // brings its own pins from the cache. Passing none for typing keeps an indicator that changed
    // during the fetch.
    if (const ChatLoaded *current = loaded()) emitState(current->copyWith(std::nullopt, std::move(*pins.value)));
}

// Builds the state afresh from the store's list, the cached pins and m_typing. Leaving m_typing
// out would switch the indicator off on each store change.
void ChatCubit::onMessagesChanged(const QList<Message> &messages)
{
    if (m_closed) return;
    emitState(ChatLoaded{messages, m_repository->getPinnedMessagesFromCache(m_chatId), m_typing});
}

// Before the first list nothing is emitted, but m_typing is already set, so the first ChatLoaded
// carries it.
void ChatCubit::reEmitWithTyping()
{
    if (const ChatLoaded *current = loaded()) emitState(current->copyWith(m_typing));
}

// The socket is shared, so events of other channels are dropped first. This holds for
// "reconnected" too: it needs this chat's id to start a sync. Event types not named here are
// ignored.
void ChatCubit::onSocketEvent(const SocketEvent &event)
{
    if (m_closed || event.chatId != m_chatId) return;
    const QString &type = event.type;
    if (type == QLatin1String("typing_start") || type == QLatin1String("typing_stop")) {
        m_typing = type == QLatin1String("typing_start");
        reEmitWithTyping();
    } else if (type == QLatin1String("message")) {
        // The store change that follows carries the flag.
        m_typing = false;
        if (const auto message = liveMessage(event)) m_repository->storeIncomingMessage(*message);
    } else if (type == QLatin1String("message_edited")) {
        if (const auto message = liveMessage(event)) m_repository->storeEditedMessage(*message);
    } else if (type == QLatin1String("message_deleted")) {
        if (event.messageId) m_repository->storeDeletedMessage(*event.messageId);
    } else if (type == QLatin1String("message_pinned")) {
        if (const auto message = liveMessage(event)) {
            m_repository->storePinnedMessage(*message);
            // The notice is filed under the channel's name, so a chat opened without one stores
            // the pin alone.
            if (!m_channelName.isEmpty()) m_repository->storePinNotice(m_channelName, *message);
        }
    } else if (type == QLatin1String("message_unpinned")) {
        if (event.messageId) m_repository->storeUnpinnedMessage(*event.messageId);
    } else if (type == QLatin1String("reconnected")) {
        // Messages sent while the connection was down came as no live event, so the history is
        // synced again.
        m_repository->syncMessageHistory(m_chatId);
    } else if (type == QLatin1String("poll_update")) {
        if (event.messageId && event.poll) m_repository->updatePollData(*event.messageId, livePoll(*event.poll));
    }
}

void ChatCubit::setTyping(bool typing)
{
    if (typing) m_socket->sendTypingStart(m_chatId);
    else m_socket->sendTypingStop(m_chatId);
}

// Sends the trimmed text: "  hi " goes out as "hi", and text of spaces alone sends nothing.
QCoro::Task<> ChatCubit::sendMessage(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) co_return;
    co_await m_repository->sendMessage(m_chatId, trimmed);
}

QCoro::Task<> ChatCubit::sendPoll(bool isAnonymous, QStringList options, QString question)
{
    co_await m_repository->sendPoll(m_chatId, isAnonymous, options, question);
}

QCoro::Task<> ChatCubit::sendAttachment(QString localPath, MessageType type, QString caption)
{
    // The repository takes the caption before the type, the reverse of this method's order.
    co_await m_repository->sendAttachment(m_chatId, localPath, caption, type);
}

void ChatCubit::votePoll(const QString &messageId, int optionIndex) { m_repository->votePoll(messageId, optionIndex); }

void ChatCubit::toggleReaction(const QString &messageId, const QString &emoji)
{
    if (m_closed) return;
    m_repository->toggleReaction(messageId, emoji);
}

QCoro::Task<> ChatCubit::deleteMessage(QString messageId) { co_await m_repository->deleteMessageApi(messageId); }

void ChatCubit::trackView(const QString &messageId) { m_repository->trackView(messageId); }

QCoro::Task<> ChatCubit::refreshViewCounts() { co_await m_repository->refreshViewCounts(m_chatId); }

// May be called more than once: the destructor calls it again after an explicit close, and the
// flag makes that second call do nothing. Once it is set, late answers and events emit no state.
void ChatCubit::close()
{
    if (m_closed) return;
    m_messages.cancel();
    QObject::disconnect(m_events);
    m_closed = true;
}

#include "moc_chat_cubit.cpp"
