/*
 * Once the QML component is complete, a coroutine picks one channel, prepares the rows and creates
 * the cubit. From then on each cubit state change goes through onState, which refills the row
 * model and then decides whether the list should move. The list is never scrolled here: a row
 * index is stored and a signal asks the view to go there. A message to jump to may be named before
 * its row exists, so it waits in m_target. Reactions, votes, copying, sharing and deletion do
 * nothing until the cubit exists.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/daily_chat_screen_state.h"

#include "core/constants/settings.h"
#include "core/objectbox/objectbox_service.h"
#include "core/socket/socket_service.h"
#include "model/channel/message_format.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/share/share_utils.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/toast/toast_utils.h"
#include "view_model/chat_cubit.h"

#include <QGuiApplication>
#include <algorithm>
#include <QClipboard>

DailyChatScreenState::DailyChatScreenState(QObject *parent) : QObject(parent)
{
    m_highlightTimer.setSingleShot(true);
    m_highlightTimer.setInterval(highlightMs);
    // Starting a running QTimer restarts it, so a second jump within the 2200 ms gives the new
    // highlight its full time instead of the rest of the old one.
    connect(&m_highlightTimer, &QTimer::timeout, this, [this] {
        m_highlighted.clear();
        emit highlightChanged();
    });
}

DailyChatScreenState::~DailyChatScreenState() { release(); }

void DailyChatScreenState::setInitialChannelId(const QString &id)
{
    if (id == m_initialChannelId) return;
    m_initialChannelId = id;
    emit inputsChanged();
}

void DailyChatScreenState::setInitialMessageId(const QString &id)
{
    if (id == m_initialMessageId) return;
    m_initialMessageId = id;
    // An id that is already the target starts no second jump, and an empty id leaves an earlier
    // target in place. Before messages are loaded the jump call returns at once and the target
    // waits.
    if (!id.isEmpty() && id != m_target) {
        m_target = id;
        m_jumpedToTarget = false;
        jumpToTargetWhenShown();
    }
    emit inputsChanged();
}

void DailyChatScreenState::setSearchQuery(const QString &query)
{
    if (query == m_searchQuery) return;
    m_searchQuery = query;
    m_rows.setQuery(query);
    emit inputsChanged();
    // showsPinnedBar depends on the query but notifies through changed, so inputsChanged alone
    // would leave its bindings stale.
    emit changed();
}

void DailyChatScreenState::componentComplete()
{
    placeIn(this);
    // The start-up runs once per object, however often completion is reported.
    if (m_started) return;
    m_started = true;
    if (!m_initialMessageId.isEmpty()) m_target = m_initialMessageId;
    start();
}

QCoro::Task<> DailyChatScreenState::start()
{
    // The page can be destroyed while the coroutine is suspended. The guard is checked after each
    // co_await, before any member is touched again.
    const QPointer<DailyChatScreenState> guard(this);
    try {
        ObjectBoxService *store = co_await ObjectBoxService::init();
        if (!guard) co_return;
        m_repository.emplace(LocalCache(*store));
        // This copy lives in the coroutine's frame, so the awaited repository calls do not run on
        // a member that goes away with the page.
        ChatRepository repository = *m_repository;
        const QList<Chat> fetched = co_await repository.syncChannels();
        if (!guard) co_return;
        QList<Chat> cachedChannels;
        const QList<Chat> cached = repository.cache().getCachedChats();
        for (const Chat &chat : cached)
            if (chat.isChannel) cachedChannels.append(chat);
        // Prefers a cached channel and falls back to a cached chat of any kind; nullopt means the
        // cache is empty.
        const auto firstCached = [&]() -> std::optional<Chat> {
            if (!cachedChannels.isEmpty()) return cachedChannels.first();
            if (!cached.isEmpty()) return cached.first();
            return std::nullopt;
        };
        std::optional<Chat> chosen;
        bool lookUp = true;
        if (!m_initialChannelId.isEmpty()) {
            for (const Chat &chat : std::as_const(cachedChannels))
                if (chat.id == m_initialChannelId) chosen = chat;
            // A requested channel that is not cached does not fail the start: the first cached one
            // opens in its place.
            if (!chosen) chosen = firstCached();
        } else if (!fetched.isEmpty()) {
            chosen = fetched.first();
        } else {
            chosen = firstCached();
            lookUp = false;
        }
        // Caught below, so an empty list and an empty cache end in the "failed" phase with this
        // text.
        if (!chosen) throw std::runtime_error("no channel is available yet");
        // The previous opening time is taken from the cache entry. Only the fallback just above
        // skips this, as its chat came from the cache already.
        if (lookUp)
            if (const auto stored = repository.cache().getChat(chosen->id)) chosen = chosen->copyWith(stored->lastOpenedAt);
        if (!chosen->isSubscribed) co_await repository.subscribeToChannel(chosen->id);
        if (!guard) co_return;
        SocketService::instance().connect({chosen->id});
        m_chat = chosen;
        m_rows.setSenderName(chosen->user.name);
        // The divider stays where the previous opening left it for this screen's life.
        m_rows.setPreviousOpenedAt(chosen->lastOpenedAt);
        m_cubit = new ChatCubit(chosen->id, chosen->user.name, *m_repository, SocketService::instance(), this);
        // Connected before loading begins, so a state emitted during loadMessages() also reaches
        // onState.
        connect(m_cubit, &ChatCubit::stateChanged, this, &DailyChatScreenState::onState);
        m_cubit->loadMessages();
        // Must follow the cache lookup and setPreviousOpenedAt: recorded earlier, this opening's
        // time could be read back as the previous one and the unread divider would lose its place.
        m_repository->updateLastOpenedAt(chosen->id, QDateTime::currentDateTime());
        m_repository->markAsRead(chosen->id);
        m_phase = QStringLiteral("ready");
        emit changed();
    } catch (const std::exception &error) {
        if (!guard) co_return;
        m_phase = QStringLiteral("failed");
        m_errorText = QStringLiteral("Failed to initialize chat: ") + QString::fromUtf8(error.what());
        LoggingManager::logWarning(m_errorText);
        emit changed();
    }
}

void DailyChatScreenState::onState()
{
    const ChatLoaded *loaded = m_cubit ? m_cubit->loaded() : nullptr;
    // Where the student was reading: laying the rows out afresh moves the view for a moment.
    const qreal offsetBefore = m_offsetFromNewest;
    if (loaded) m_rows.setMessages(loaded->messages, loaded->isTyping);
    emit changed();
    // Runs after setMessages because the target's row is looked up in the new layout. A target
    // that arrived with this state is found now; otherwise the next state tries again.
    jumpToTargetWhenShown();
    if (!loaded) return;
    const qsizetype count = loaded->messages.size();
    // -1 marks that no loaded state has been seen. The first one only records the count, so
    // opening a chat with 50 messages does not count as 50 arrivals.
    if (m_lastMessageCount < 0) {
        m_lastMessageCount = count;
        // Opened without a message to go to: the divider comes into view, once.
        const ChatListLayout &layout = m_rows.layout();
        if (!m_target && !m_scrolledToUnread && layout.showsDivider()) {
            m_scrolledToUnread = true;
            m_pendingJump = layout.dividerIndex();
            emit jumpRequested();
        }
        return;
    }
    // Edits, reactions and removals do not raise the count, so they never scroll the list.
    if (count <= m_lastMessageCount) return;
    m_lastMessageCount = count;
    // The newest message is found by timestamp, so the result does not rest on the order of the
    // cubit's list.
    const auto newest = std::max_element(loaded->messages.begin(), loaded->messages.end(),
                                         [](const Message &a, const Message &b) { return a.timestamp < b.timestamp; });
    // Uses the offset saved before the new layout: someone 40 from the newest end follows (40 <
    // 100), someone at 300 stays put unless the message is their own.
    if (followsNewest(newest != loaded->messages.end() && newest->isMe, offsetBefore)) emit scrollToNewestRequested();
}

void DailyChatScreenState::setOffsetFromNewest(qreal offset)
{
    const bool before = showScrollToBottom();
    m_offsetFromNewest = offset;
    // Scrolling calls this constantly, so the signal is sent only when the threshold is crossed:
    // 99 to 100 emits, 100 to 250 does not.
    if (showScrollToBottom() != before) emit scrollToBottomChanged();
}

void DailyChatScreenState::jumpToTargetWhenShown()
{
    if (!m_target || m_jumpedToTarget || !m_cubit || !m_cubit->loaded()) return;
    // A target without a row stays pending quietly; calling jumpTo here would show its toast on
    // every state change.
    if (m_rows.indexOfMessage(*m_target) < 0) return;
    m_jumpedToTarget = true;
    jumpTo(*m_target);
}

bool DailyChatScreenState::messagesLoading() const { return !m_cubit || !m_cubit->loaded(); }

qint64 DailyChatScreenState::subscriberCount() const
{
    if (!m_chat || !m_repository) return 0;
    return m_repository->cache().getSubscriberCount(m_chat->id);
}

QString DailyChatScreenState::subscriberLabel() const { return subscriberLabelFor(subscriberCount()); }

QString DailyChatScreenState::subscriberLabelFor(qint64 count)
{
    if (count <= 0) return {};
    return FormattingUtils::groupIndian(count) + (count == 1 ? QStringLiteral(" subscriber") : QStringLiteral(" subscribers"));
}

QVariantList DailyChatScreenState::pinnedMessages() const
{
    QVariantList list;
    if (const ChatLoaded *loaded = m_cubit ? m_cubit->loaded() : nullptr)
        for (const Message &m : loaded->pinnedMessages) list.append(ChatMessageListModel::toVariant(m));
    return list;
}

QVariantList DailyChatScreenState::pinnedSheetRows() const
{
    const ChatLoaded *loaded = m_cubit ? m_cubit->loaded() : nullptr;
    return loaded ? pinnedSheetRowsFor(loaded->pinnedMessages, QDateTime::currentDateTimeUtc()) : QVariantList();
}

QVariantList DailyChatScreenState::pinnedSheetRowsFor(const QList<Message> &pins, const QDateTime &now)
{
    QVariantList rows;
    rows.reserve(pins.size());
    for (const Message &m : pins)
        rows.append(QVariantMap{{"id", m.id},
                                {"title", message_format::pinnedSheetTitle(m)},
                                {"subtitle", QStringLiteral("Pinned by Admin • ") + message_format::timeAgo(m.pinnedAt, now)}});
    return rows;
}

bool DailyChatScreenState::showsPinnedBar() const
{
    // An active search hides the bar even when there are pins.
    return ChatListLayout::effectiveQuery(m_searchQuery).isEmpty() && !pinnedMessages().isEmpty();
}

bool DailyChatScreenState::jumpTo(const QString &messageId)
{
    const int index = m_rows.indexOfMessage(messageId);
    if (index < 0) {
        // With a search active the message may just be filtered out, so the toast suggests
        // clearing it; without one the message is gone from the rows.
        ToastUtils::showToast(ChatListLayout::effectiveQuery(m_searchQuery).isEmpty()
                                  ? QStringLiteral("That message is no longer in this chat")
                                  : QStringLiteral("Clear the search to jump to that message"));
        return false;
    }
    m_target = messageId;
    m_highlighted = messageId;
    m_highlightTimer.start();
    emit highlightChanged();
    // The index is stored before the signal because the view reads it in response. The signal is
    // sent even for an unchanged index, so jumping twice to one message works.
    m_pendingJump = index;
    emit jumpRequested();
    return true;
}

std::optional<Message> DailyChatScreenState::messageById(const QString &id) const
{
    // Searches all loaded messages, including those a search keeps out of the rows.
    if (const ChatLoaded *loaded = m_cubit ? m_cubit->loaded() : nullptr)
        for (const Message &m : loaded->messages)
            if (m.id == id) return m;
    return std::nullopt;
}

void DailyChatScreenState::react(const QString &messageId, const QString &emoji)
{
    if (m_cubit) m_cubit->toggleReaction(messageId, emoji);
}

void DailyChatScreenState::vote(const QString &messageId, int optionIndex)
{
    if (m_cubit) m_cubit->votePoll(messageId, optionIndex);
}

void DailyChatScreenState::seen(const QString &messageId)
{
    if (m_cubit) m_cubit->trackView(messageId);
}

void DailyChatScreenState::refreshViewCounts()
{
    if (m_cubit) m_cubit->refreshViewCounts();
}

QString DailyChatScreenState::sharedContentOf(const QString &messageId) const
{
    const auto message = messageById(messageId);
    if (!message) return {};
    return message_share::sharedContent(*message, Settings::productWebUrl(), channelId());
}

void DailyChatScreenState::copyMessage(const QString &messageId)
{
    // A message already gone copies nothing: the clipboard keeps what the
    // student had there, and nothing claims a copy.
    const auto message = messageById(messageId);
    if (!message) return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(message_share::shareText(*message));
    ToastUtils::showToast(QStringLiteral("Message copied"));
}

void DailyChatScreenState::shareMessage(const QString &messageId)
{
    const QString content = sharedContentOf(messageId);
    // Content is empty when the message is no longer loaded, and then no share sheet opens.
    if (!content.isEmpty()) ShareSheet::instance().share(content, {}, {});
}

void DailyChatScreenState::deleteMessage(const QString &messageId)
{
    // A message already gone (taken back live) is not asked for again.
    if (m_cubit && messageById(messageId)) m_cubit->deleteMessage(messageId);
}

void DailyChatScreenState::onPageClosed() { release(); }

void DailyChatScreenState::release()
{
    // Both page closing and the destructor come here; the flag makes the second call do nothing.
    if (m_released) return;
    m_released = true;
    m_highlightTimer.stop();
    // Only a voice message of this channel is this page's to stop.
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    // The clip's id is compared with the loaded message ids, so this lookup comes before the cubit
    // is closed.
    if (player.currentId() && messageById(*player.currentId())) player.stop();
    if (m_cubit) m_cubit->close();
}

#include "moc_daily_chat_screen_state.cpp"
