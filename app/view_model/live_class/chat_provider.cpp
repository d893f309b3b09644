/*
 * Holds the state of one live-class chat room and shapes it for QML. Socket events enter through
 * onEvent and change the message lists, pin, polls, ban or stream state, while loadRoomState asks
 * the server for mode, status and ban. User actions go to the socket first and touch local state
 * once it accepts them; votes and reports keep a pending copy so that a later denial can undo
 * them. Changes to what is shown end in notify(), which updates the row model before it signals.
 */
#include "view_model/live_class/chat_provider.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace chat_provider {

// QJsonDocument takes an object or an array at the top level, so plain values go through QVariant
// instead.
QString logForm(const QJsonValue &value)
{
    if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

// A message without an id yields an empty string, which mergeHistory treats as impossible to
// match.
QString idOf(const ChatSocketMessageData &m) { return m.id.value_or(QString()); }

// The sort is stable, so messages with the same timestamp keep the order they had in the list.
void sortByTime(QList<ChatSocketMessageData> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.timestamp < b.timestamp; });
}

// The result is a snapshot. Later changes to the shared poll reach QML when it asks for the view
// again after changed().
QVariantMap pollMap(const LivePoll &poll)
{
    QVariantList options, votes;
    for (const LivePollOption &o : poll.options)
        options.append(QVariantMap{{QStringLiteral("option"), o.option}, {QStringLiteral("isCorrect"), o.isCorrect},
                                   {QStringLiteral("votes"), o.votes}, {QStringLiteral("id"), o.id}});
    for (const UserVotes &v : poll.votes)
        votes.append(QVariantMap{{QStringLiteral("userId"), v.userId}, {QStringLiteral("userName"), v.userName},
                                 {QStringLiteral("optionId"), v.optionId}, {QStringLiteral("timestamp"), v.timestamp}});
    return {{QStringLiteral("pollId"), poll.pollId}, {QStringLiteral("question"), poll.question},
            {QStringLiteral("duration"), poll.duration}, {QStringLiteral("options"), options},
            {QStringLiteral("votes"), votes}};
}

} // namespace chat_provider

namespace cpv = chat_provider;

const QString ChatProvider::notConnectedText = QStringLiteral("You're not connected to the class chat right now.");

ChatProvider &ChatProvider::getInstance()
{
    static ChatProvider *instance = new ChatProvider();
    return *instance;
}

ChatProvider *ChatProvider::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&getInstance(), QJSEngine::CppOwnership);
    return &getInstance();
}

ChatProvider::ChatProvider() : m_shownMessages(new ChatMessagesModel(this))
{
    // The three callbacks are the way back from the socket: events, denials and changes of
    // connection state. Each runs on this object's members.
    m_socket = new LiveClassSocket([this](const QString &e, const QJsonValue &p) { onEvent(e, p); },
                                   [this](const SocketDenial &d) { onDenial(d); }, [this] { onSocketStateChanged(); },
                                   this);
    // The room's messages and the user's identity in it belong to the user.
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("live class chat"), [this] {
        // stop() clears what belongs to the room but leaves the last sent text and the chat mode,
        // which outlive a change of room. They are reset here so the next user does not inherit
        // them, and the second notify() publishes the mode change that came after the one inside
        // stop().
        stop();
        m_lastSentText.reset();
        m_chatMode = QStringLiteral("public");
        notify();
    });
}

ChatProvider::~ChatProvider() = default;

void ChatProvider::notify()
{
    // The rows come first, so a handler of changed() that reads the model finds them up to date.
    m_shownMessages->setMessages(shownMessages());
    emit changed();
}

// Starting the same class again keeps its messages; a different class clears them before the
// socket gets the new id, so no message of the old room shows in the new one. The latest caller
// becomes the owner that release() checks.
void ChatProvider::start(const QString &classId, bool isLive, quint64 owner)
{
    if (!m_socket->roomId().isEmpty() && m_socket->roomId() != classId) clearRoomState();
    m_roomOwner = owner;
    m_isLiveClass = isLive;
    m_socket->start(classId);
    notify();
}

// Lets a page that closes late leave its successor's room alone. If owner 7 starts a room and
// owner 8 then starts one, release(7) returns false and changes nothing, while release(8) stops
// the chat.
bool ChatProvider::release(quint64 owner)
{
    if (owner != m_roomOwner) return false;
    stop();
    return true;
}

void ChatProvider::stop()
{
    m_roomOwner = 0;
    m_socket->stop();
    clearRoomState();
    notify();
}

// Does not notify, so callers do that once their other changes are made. Pending votes and reports
// go too, since a rollback after this would put old messages into another room.
void ChatProvider::clearRoomState()
{
    m_chatList.clear();
    m_privateChatList.clear();
    m_mediaMessages.clear();
    m_pinnedMessage.reset();
    m_streamStatus.reset();
    m_isBanned = false;
    m_privateOnly = false;
    m_privateModeRejected = false;
    m_rejectedDraft.reset();
    m_pendingVote.reset();
    m_pendingReportedMessages.clear();
    m_availableResolutionList.clear();
    m_resolutionClassId.clear();
}

void ChatProvider::retry()
{
    m_socket->retry();
    notify();
}

// Stores the status without moving m_streamRevision, unlike changeRoomStatus, which counts a
// switch to live.
void ChatProvider::setRoomStatus(RoomStatus status)
{
    m_streamStatus = status;
    notify();
}

void ChatProvider::setUserBanned()
{
    m_isBanned = true;
    notify();
}

// The first entry starts out selected and any earlier choice is dropped. The class id is stored
// beside the list so that hasResolutionsFor can tell a list for this class from one left by
// another.
void ChatProvider::setAvailableResolutionList(QList<AvailableResolutionList> list, const QString &classId)
{
    for (int i = 0; i < list.size(); ++i) list[i].selected = i == 0;
    m_availableResolutionList = std::move(list);
    m_resolutionClassId = classId;
    notify();
}

void ChatProvider::selectResolution(int index)
{
    // An index outside the list leaves the present selection alone; otherwise the loop below ends
    // with exactly one entry selected.
    if (index < 0 || index >= m_availableResolutionList.size()) return;
    for (int i = 0; i < m_availableResolutionList.size(); ++i) m_availableResolutionList[i].selected = i == index;
    notify();
}

bool ChatProvider::hasResolutionsFor(const QString &classId) const
{
    return !m_availableResolutionList.isEmpty() && m_resolutionClassId == classId;
}

// With isForce the mode is a rule of the room, so m_privateOnly follows it in both directions:
// forcing "public" lifts the restriction again. Without it, just the shown list changes. Unknown
// mode names are ignored.
void ChatProvider::setChatMode(const QString &mode, bool isForce)
{
    if (mode != QLatin1String("public") && mode != QLatin1String("self_chat")) return;
    if (isForce) m_privateOnly = mode == QLatin1String("self_chat");
    m_chatMode = mode;
    notify();
}

void ChatProvider::onSocketStateChanged()
{
    // A new connection drops the memory of an earlier private-mode denial, so public sending may
    // be tried again; if the mode still holds, the next denial sets the flag anew.
    if (m_socket->state() == LiveConnectionState::connected) m_privateModeRejected = false;
    notify();
}

// Returns nothing for a payload that is not an object or does not parse, and logs the latter. One
// bad message therefore costs itself and not the rest of a history.
std::optional<ChatSocketMessageData> ChatProvider::parseMessage(const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QJsonObject o = payload.toObject();
    try {
        ChatSocketMessageData m = ChatSocketMessageData::fromJson(o);
        // The id may come under "_id" instead. Without this fallback such a message could not be
        // matched for deletion or merging.
        if (!m.id && !json::isAbsent(o.value(QStringLiteral("_id")))) m.id = json::textForm(o.value(QStringLiteral("_id")));
        return m;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("ChatProvider: could not parse message ") + cpv::logForm(payload),
                                 std::current_exception());
        return std::nullopt;
    }
}

// Joins a history answer with what is already shown. The payload goes in first and wins over a
// local copy with the same id; local messages the answer lacks stay. With a(old), c in the list
// and a(new), b in the payload, the result is a(new), b, c, ordered by time.
void ChatProvider::mergeHistory(QList<ChatSocketMessageData> &target, const QJsonValue &payload)
{
    if (!payload.isArray()) return;
    QList<ChatSocketMessageData> withId;
    // Maps an id to its index in withId. That list is only appended to or overwritten in place, so
    // stored indexes stay valid.
    QHash<QString, qsizetype> position;
    QList<ChatSocketMessageData> withoutId;
    const auto keep = [&](const ChatSocketMessageData &m, bool replace) {
        const QString id = cpv::idOf(m);
        // Messages without an id cannot be compared, so they are kept apart and added to the
        // result as they are.
        if (id.isEmpty()) {
            withoutId.append(m);
            return;
        }
        const auto found = position.constFind(id);
        if (found == position.cend()) {
            position.insert(id, withId.size());
            withId.append(m);
        } else if (replace) {
            withId[*found] = m;
        }
    };
    for (const QJsonValue &item : payload.toArray())
        if (auto m = parseMessage(item)) keep(*m, true);
    for (const ChatSocketMessageData &m : std::as_const(target)) keep(m, false);
    QList<ChatSocketMessageData> merged = withId + withoutId;
    cpv::sortByTime(merged);
    target = merged;
}

// Dispatches on the event name. A broadcast is appended in order of arrival; sorting by time is
// left to mergeHistory and rollbackReport. Names not handled here are logged and change nothing.
void ChatProvider::onEvent(const QString &event, const QJsonValue &payload)
{
    if (event == QLatin1String("userMsgBroadcast") || event == QLatin1String("privateMsgBroadcast")) {
        auto m = parseMessage(payload);
        if (!m) return;
        (event == QLatin1String("userMsgBroadcast") ? m_chatList : m_privateChatList).append(*m);
        notify();
    } else if (event == QLatin1String("messageHistoryResponse")) {
        mergeHistory(m_chatList, payload);
        notify();
    } else if (event == QLatin1String("privateMessageHistoryResponse")) {
        mergeHistory(m_privateChatList, payload);
        notify();
    } else if (event == QLatin1String("getMediaMessagesResponse")) {
        onMediaMessages(payload);
    } else if (event == QLatin1String("messagePinned")) {
        // A pin that cannot be parsed clears the earlier one, because the result is assigned even
        // when it is empty.
        m_pinnedMessage = parseMessage(payload);
        notify();
    } else if (event == QLatin1String("messageUnpinned")) {
        m_pinnedMessage.reset();
        notify();
    } else if (event == QLatin1String("messageDeleted")) {
        const QJsonValue idValue = payload.toObject().value(QStringLiteral("messageId"));
        // Stops before the comparison, where messages without an id count as having an empty one.
        if (json::isAbsent(idValue)) return;
        const QString id = json::textForm(idValue);
        const auto matches = [&](const ChatSocketMessageData &m) { return cpv::idOf(m) == id; };
        // The event does not say which list held the message, so both are searched, and the pin
        // below as well.
        m_chatList.removeIf(matches);
        m_privateChatList.removeIf(matches);
        if (m_pinnedMessage && cpv::idOf(*m_pinnedMessage) == id) m_pinnedMessage.reset();
        notify();
    } else if (event == QLatin1String("privateModeUpdate")) {
        onPrivateModeUpdate(payload);
    } else if (event == QLatin1String("streamUpdate")) {
        onStreamUpdate(payload);
    } else if (event == QLatin1String("streamEndOfBroadcast")) {
        LoggingManager::logDebug(QStringLiteral("ChatProvider: streamEndOfBroadcast ") + cpv::logForm(payload));
        changeRoomStatus(RoomStatus::ended);
    } else if (event == QLatin1String("urlUpdated")) {
        if (m_isLiveClass && payload.isObject()) {
            // The counter goes up even though no status changed, which lets a reader of the
            // revision notice a new stream address.
            ++m_streamRevision;
            notify();
        }
    } else if (event == QLatin1String("userBanned")) {
        onUserBanned(payload);
    } else if (event == QLatin1String("userUnbanned")) {
        const QJsonValue id = payload.toObject().value(QStringLiteral("userId"));
        // Lifts the ban only when the event names the user of the current ticket; other users'
        // events are ignored.
        if (payload.isObject() && !json::isAbsent(id) && json::textForm(id) == ticketUserId()) {
            m_isBanned = false;
            notify();
        }
    } else if (event == QLatin1String("pollUpdate")) {
        onPollUpdate(payload);
    } else if (event == QLatin1String("pollEnded")) {
        onPollEnded(payload);
    } else if (event == QLatin1String("voteSuccess")) {
        // The vote is confirmed, so a later denial must find nothing to take back.
        m_pendingVote.reset();
    } else if (event == QLatin1String("reportUserSuccess")) {
        // Dropping the copies makes the removal final: rollbackReport returns at once when there
        // are none.
        m_pendingReportedMessages.clear();
        ToastUtils::showToast(QStringLiteral("Reported. You won't see their messages any more."));
    } else {
        LoggingManager::logDebug(QStringLiteral("ChatProvider: unhandled event '") + event + QLatin1Char('\''));
    }
}

void ChatProvider::onMediaMessages(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    try {
        const MediaSocketMessage media = MediaSocketMessage::fromJson(payload.toObject());
        // An empty answer keeps the media messages already known.
        if (!media.mediaMessages.isEmpty()) m_mediaMessages = media.mediaMessages;
        notify();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("ChatProvider: could not parse media messages"), std::current_exception());
    }
}

// A flag that is missing or not a boolean counts as off. The shown list is switched on every
// update, even when the restriction itself did not change.
void ChatProvider::onPrivateModeUpdate(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    const QJsonValue flag = payload.toObject().value(QStringLiteral("isPrivate"));
    const bool on = flag.isBool() && flag.toBool();
    // Compared before the assignment below, so a repeated update shows no second toast.
    const bool changedMode = on != m_privateOnly;
    m_privateOnly = on;
    m_chatMode = on ? QStringLiteral("self_chat") : QStringLiteral("public");
    if (!on) m_privateModeRejected = false;
    if (changedMode) ToastUtils::showToast(on ? QStringLiteral("Private only mode on") : QStringLiteral("Private only mode off"));
    notify();
}

void ChatProvider::onStreamUpdate(const QJsonValue &payload)
{
    LoggingManager::logDebug(QStringLiteral("ChatProvider: streamUpdate ") + cpv::logForm(payload));
    // A payload that is not a string, or names no known status, falls back to preparing.
    const auto status = payload.isString() ? roomStatusFromJson(payload) : std::nullopt;
    changeRoomStatus(status.value_or(RoomStatus::preparing));
}

// Repeating the current status does nothing. Going from preparing or ended to live raises
// m_streamRevision in a live class; live followed by live returns at the first line and does not.
// An unset status differs from every real one.
void ChatProvider::changeRoomStatus(RoomStatus status)
{
    if (m_streamStatus == status) return;
    const bool wentLive = status == RoomStatus::live && m_streamStatus != RoomStatus::live;
    m_streamStatus = status;
    if (wentLive && m_isLiveClass) ++m_streamRevision;
    notify();
}

void ChatProvider::onUserBanned(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    const QJsonValue idValue = payload.toObject().value(QStringLiteral("userId"));
    if (json::isAbsent(idValue)) return;
    const QString id = json::textForm(idValue);
    // Takes the banned user's messages out of the public list; the private list is left as it is.
    m_chatList.removeIf([&](const ChatSocketMessageData &m) { return m.userId == id; });
    if (id == ticketUserId()) m_isBanned = true;
    notify();
}

// Finds a poll in the public list and parses its message on first use. The parsed poll is stored
// in the message and shared by pointer, so counts and votes written through the returned PollRef
// are seen by later calls. A poll that does not parse is skipped. An empty id finds nothing.
PollRef ChatProvider::findPoll(const QString &pollId)
{
    if (pollId.isEmpty()) return nullptr;
    for (ChatSocketMessageData &m : m_chatList) {
        if (m.type != ChatSocketMessageType::poll) continue;
        if (!m.poll) {
            if (!m.message.isObject()) continue;
            try {
                m.poll = std::make_shared<LivePoll>(LivePoll::fromJson(m.message.toObject()));
            } catch (...) {
                continue;
            }
        }
        if (m.poll->pollId == pollId) return m.poll;
    }
    return nullptr;
}

// The counts sit beside pollId, under each option's id: {"pollId": "p1", "a": 3, "b": "4"} sets
// option a to 3 and b to 4. An option the payload leaves out, or gives an unreadable count for,
// keeps its old number.
void ChatProvider::onPollUpdate(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    const QJsonObject o = payload.toObject();
    const QJsonValue idValue = o.value(QStringLiteral("pollId"));
    if (json::isAbsent(idValue)) {
        LoggingManager::logError(QStringLiteral("ChatProvider: pollUpdate with no pollId, ignoring — ") + cpv::logForm(payload));
        return;
    }
    const PollRef poll = findPoll(json::textForm(idValue));
    if (!poll) return;
    for (LivePollOption &option : poll->options) {
        const QJsonValue count = o.value(option.id);
        if (count.isDouble()) {
            // The conversion can fail for a double, and then the old count stands.
            if (const auto whole = json::truncatedInteger(count.toDouble())) option.votes = *whole;
        } else if (count.isString()) {
            bool ok = false;
            const qint64 parsed = count.toString().trimmed().toLongLong(&ok);
            if (ok) option.votes = parsed;
        }
    }
    notify();
}

// Reads votes and options completely into local lists before touching the poll, so an error
// halfway leaves it as it was. Votes may be missing and then become empty; options must be a list
// of objects.
void ChatProvider::onPollEnded(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    try {
        const QJsonValue resultsValue = payload.toObject().value(QStringLiteral("results"));
        if (!resultsValue.isObject()) throw json::JsonTypeError(QStringLiteral("'results' must be an object"));
        const QJsonObject results = resultsValue.toObject();
        const PollRef poll = findPoll(json::textForm(results.value(QStringLiteral("pollId"))));
        if (!poll) return;
        QList<UserVotes> votes;
        const QJsonValue votesValue = results.value(QStringLiteral("votes"));
        if (votesValue.isArray())
            for (const QJsonValue &v : votesValue.toArray()) votes.append(UserVotes::fromJson(v.toObject()));
        const QJsonValue optionsValue = results.value(QStringLiteral("options"));
        if (!optionsValue.isArray()) throw json::JsonTypeError(QStringLiteral("'options' must be a list"));
        QList<LivePollOption> options;
        for (const QJsonValue &v : optionsValue.toArray()) {
            if (!v.isObject()) throw json::JsonTypeError(QStringLiteral("an option must be an object"));
            options.append(LivePollOption::fromJson(v.toObject()));
        }
        // Written into the shared poll, so each holder of the PollRef sees the final result.
        poll->votes = votes;
        poll->options = options;
        notify();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("ChatProvider: could not apply pollEnded ") + cpv::logForm(payload),
                                 std::current_exception());
    }
}

// Checks ticket, connection and poll before sending, so a vote that cannot be recorded locally is
// not sent. Returns true once the socket took the event, not when the room confirmed it.
bool ChatProvider::submitPollAnswer(const QString &optionId, const QString &pollId, const QString &roomId)
{
    const auto &ticket = m_socket->ticket();
    if (!ticket) {
        LoggingManager::logError(QStringLiteral("ChatProvider.submitPollAnswer with no ticket — dropping"));
        return false;
    }
    if (m_socket->state() != LiveConnectionState::connected) {
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    const PollRef poll = findPoll(pollId);
    if (!poll) {
        LoggingManager::logError(QStringLiteral("ChatProvider.submitPollAnswer: no poll ") + pollId + QStringLiteral(" in the chat list"));
        return false;
    }
    const PollAnswer answer{roomId, pollId, optionId, ticket->userId, ticket->name};
    if (!m_socket->emitEvent(QStringLiteral("voteSubmit"), answer.toJson())) {
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    // The vote is shown at once. The option's own count is not raised here; it changes with
    // pollUpdate or pollEnded.
    poll->votes.append(UserVotes{ticket->userId, ticket->name, optionId, QDateTime::currentMSecsSinceEpoch()});
    m_pendingVote = answer;
    notify();
    return true;
}

// Takes back the vote added by submitPollAnswer. It does not notify, since onDenial does so after
// calling it.
void ChatProvider::rollbackVote()
{
    if (!m_pendingVote) return;
    // The exchange empties the pending vote while reading it, so a second denial cannot remove
    // anything more.
    const PollAnswer answer = *std::exchange(m_pendingVote, std::nullopt);
    if (const PollRef poll = findPoll(answer.pollId))
        poll->votes.removeIf([&](const UserVotes &v) { return v.userId == answer.userId && v.optionId == answer.optionId; });
}

bool ChatProvider::reportUserEvent(const QString &roomId, const QString &userId, const QString &userName)
{
    const QJsonObject payload{{QStringLiteral("roomId"), roomId}, {QStringLiteral("reportedUserId"), userId},
                              {QStringLiteral("reportedUserName"), userName}};
    if (!m_socket->emitEvent(QStringLiteral("reportUser"), payload)) {
        // Hiding the messages would claim a report the room never got.
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    // The messages are copied before they are removed below, as rollbackReport has no other source
    // for them.
    for (const ChatSocketMessageData &m : std::as_const(m_chatList))
        if (m.userId == userId) m_pendingReportedMessages.append(m);
    m_chatList.removeIf([&](const ChatSocketMessageData &m) { return m.userId == userId; });
    notify();
    return true;
}

// The removed messages may have stood anywhere in the list, so they are appended and the whole
// list is sorted by time to put them back in place.
void ChatProvider::rollbackReport()
{
    if (m_pendingReportedMessages.isEmpty()) return;
    m_chatList.append(m_pendingReportedMessages);
    cpv::sortByTime(m_chatList);
    m_pendingReportedMessages.clear();
}

// The message goes from the chosen list as soon as the socket takes the request. A later
// messageDeleted for the same id then finds nothing left there and does no harm.
bool ChatProvider::deleteChatMessage(const QString &messageId, const QString &roomId, bool isPrivate)
{
    if (!m_socket->emitEvent(QStringLiteral("deleteMessage"),
                             {{QStringLiteral("messageId"), messageId}, {QStringLiteral("roomId"), roomId}})) {
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    (isPrivate ? m_privateChatList : m_chatList).removeIf([&](const ChatSocketMessageData &m) { return cpv::idOf(m) == messageId; });
    notify();
    return true;
}

// Sends the text but adds no row: the lists grow through the events handled in onEvent. True means
// the socket accepted the message, and the room may still deny it.
bool ChatProvider::sendMessage(bool isPrivate, const QString &text, const QString &roomId)
{
    const auto &ticket = m_socket->ticket();
    if (!ticket) {
        LoggingManager::logError(QStringLiteral("ChatProvider.sendMessage with no ticket — dropping"));
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    ChatSocketMessage message;
    // The room id also serves as the recipient, so a private message is addressed to the room
    // itself; messageView marks senders with that same id as isRoom.
    message.roomId = message.roomName = message.recipientUserId = roomId;
    message.data.message = text;
    message.data.userId = ticket->userId;
    message.data.userName = ticket->name;
    message.data.timestamp = QDateTime::currentMSecsSinceEpoch();
    const bool sent = isPrivate ? m_socket->emitEvent(QStringLiteral("privateMsg"), message.toJsonPrivate())
                                : m_socket->emitEvent(QStringLiteral("userMsg"), message.toJson());
    if (!sent) {
        ToastUtils::showToast(notConnectedText);
        return false;
    }
    // Kept so that a denial can hand the text back as a draft. A failed send returns earlier and
    // leaves the previous text in place.
    m_lastSentText = text;
    notify();
    return true;
}

// Works in two independent steps: the code decides the toast and the returned draft, then the
// event decides what to undo. A vote refused with RATE_LIMITED thus gets the toast and is also
// rolled back.
void ChatProvider::onDenial(const SocketDenial &denial)
{
    if (denial.code == QLatin1String("CHAT_MUTED")) {
        m_rejectedDraft = m_lastSentText;
        ToastUtils::showToast(denial.message);
    } else if (denial.code == QLatin1String("RATE_LIMITED")) {
        m_rejectedDraft = m_lastSentText;
        ToastUtils::showToast(QStringLiteral("You're sending messages too quickly. Try again in a moment."));
    } else if (denial.code == QLatin1String("PRIVATE_MODE")) {
        // Blocks public sending until the socket connects anew or the room turns private mode off.
        // Switching the mode below moves the user to the list where sending is still possible.
        m_privateModeRejected = true;
        m_rejectedDraft = m_lastSentText;
        m_chatMode = QStringLiteral("self_chat");
        ToastUtils::showToast(QStringLiteral("Private mode is on — message the teacher instead."));
    }
    if (denial.event == QLatin1String("voteSubmit")) rollbackVote();
    else if (denial.event == QLatin1String("reportUser")) rollbackReport();
    notify();
}

// Has to agree with chatLockMessage: that one returns no text in exactly the cases where this
// returns true. A new condition belongs in both.
bool ChatProvider::canSendChat() const
{
    return m_socket->state() == LiveConnectionState::connected && !m_isBanned && m_socket->policy().allowsSending()
        && !(m_privateModeRejected && m_chatMode == QLatin1String("public"));
}

// The order sets which reason wins when several apply: ban, then policy, then private mode, then
// the connection. A muted chat is therefore reported as muted even while the socket is still
// connecting.
std::optional<QString> ChatProvider::chatLockMessage() const
{
    if (m_isBanned) return QStringLiteral("You have been banned from sending messages.");
    const ChatPolicy &policy = m_socket->policy();
    if (policy.allowsSending()) {
        if (m_privateModeRejected && m_chatMode == QLatin1String("public"))
            return QStringLiteral("Private mode is on — message the teacher instead.");
        switch (m_socket->state()) {
        case LiveConnectionState::connected: return std::nullopt;
        case LiveConnectionState::failed:
            return m_socket->failure() ? m_socket->failure()->message : QStringLiteral("Chat is unavailable.");
        default: return QStringLiteral("Connecting to chat…");
        }
    }
    // A "platform" reason is tested first and hides the teacher's mute when both are present.
    if (policy.reasons().contains(QStringLiteral("platform"))) return QStringLiteral("You can't send messages right now.");
    return QStringLiteral("The teacher has muted chat for this class.");
}

// Builds the row for the list model. For a poll it carries just the poll id; the question and
// counts come from pollView, so a new vote does not alter the row.
QVariantMap ChatProvider::messageView(const ChatSocketMessageData &m) const
{
    QVariantMap view{{QStringLiteral("id"), cpv::idOf(m)},
                     {QStringLiteral("userId"), m.userId},
                     {QStringLiteral("userName"), m.userName},
                     {QStringLiteral("timestamp"), m.timestamp},
                     {QStringLiteral("type"), chatMessageTypeName(m.type)},
                     {QStringLiteral("text"), m.messageText()},
                     {QStringLiteral("isOwn"), m.userId == ticketUserId()},
                     {QStringLiteral("isRoom"), !m.userId.isEmpty() && m.userId == roomId()}};
    if (m.type == ChatSocketMessageType::poll) {
        // This method is const, so a poll parsed here is used once and not stored in the message
        // as findPoll does. If parsing fails, the row simply has no pollId.
        PollRef poll = m.poll;
        if (!poll && m.message.isObject()) {
            try {
                poll = std::make_shared<LivePoll>(LivePoll::fromJson(m.message.toObject()));
            } catch (...) {
            }
        }
        if (poll) view.insert(QStringLiteral("pollId"), poll->pollId);
    }
    return view;
}

QList<QVariantMap> ChatProvider::shownMessages() const
{
    QList<QVariantMap> out;
    // Any mode other than "public" shows the private list.
    const auto &list = m_chatMode == QLatin1String("public") ? m_chatList : m_privateChatList;
    for (const auto &m : list) out.append(messageView(m));
    return out;
}

QVariantMap ChatProvider::pinnedMessageView() const
{
    return m_pinnedMessage ? messageView(*m_pinnedMessage) : QVariantMap();
}

// The chat list is asked first, because its copy of the poll receives the updates. The pinned
// message is the fallback for a poll the list does not hold, and an empty map means neither has
// it.
QVariantMap ChatProvider::pollView(const QString &pollId)
{
    if (const PollRef poll = findPoll(pollId)) return cpv::pollMap(*poll);
    if (m_pinnedMessage && m_pinnedMessage->type == ChatSocketMessageType::poll) {
        PollRef poll = m_pinnedMessage->poll;
        if (!poll && m_pinnedMessage->message.isObject()) {
            try {
                poll = std::make_shared<LivePoll>(LivePoll::fromJson(m_pinnedMessage->message.toObject()));
            } catch (...) {
            }
        }
        if (poll && poll->pollId == pollId) return cpv::pollMap(*poll);
    }
    return {};
}

// The first three bytes of the hash become red, green and blue, so a user has the same colour in
// every session. The id "abc" hashes to 90 01 50…, giving (144, 1, 80). The casts matter where
// char is signed: 0x90 would otherwise be negative and make an invalid colour.
QColor ChatProvider::senderColor(const QString &userId) const
{
    const QByteArray digest = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Md5);
    return QColor(quint8(digest.at(0)), quint8(digest.at(1)), quint8(digest.at(2)));
}

// Both requests are started without waiting for each other, and their answers may come in either
// order.
void ChatProvider::loadRoomState(const QString &classId)
{
    fetchRoomStatus(classId);
    fetchBanStatus(classId);
}

// The id is taken by value because the coroutine outlives the call; a reference could dangle after
// the first co_await.
QCoro::Task<> ChatProvider::fetchRoomStatus(QString classId)
{
    const auto asked = co_await settle(
        this, ApiManager::getInstance().makeGetCall(QStringLiteral("classes/") + ApiMethods::segment(classId)));
    if (asked.failure) {
        LoggingManager::logError(QStringLiteral("Error = room status of class ") + classId, asked.failure);
        co_return;
    }
    // ownerGone is tested first, since roomId() needs this object alive. The room is compared
    // because the user may have changed class while the request ran, and the old answer must not
    // alter the new room.
    if (asked.ownerGone || asked.value->isEmpty() || roomId() != classId) co_return;
    try {
        const auto status = GetCurrentRoomStatusResponse::fromJson(*asked.value);
        // Forced, so the answer also sets or lifts the private-only restriction. An answer without
        // data counts as public.
        setChatMode(status.data && status.data->isPrivate ? QStringLiteral("self_chat") : QStringLiteral("public"), true);
        if (status.data && status.data->streamStatus) setRoomStatus(*status.data->streamStatus);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error = room status of class ") + classId, std::current_exception());
    }
}

void ChatProvider::notePanelBuilt() const
{
    if (MyDevice::userId().value_or(QString()).isEmpty())
        LoggingManager::logFatal(QStringLiteral("Live chat panel built without a signed-in user"));
}

QCoro::Task<> ChatProvider::fetchBanStatus(QString classId)
{
    if (MyDevice::userId().value_or(QString()).isEmpty())
        LoggingManager::logFatal(QStringLiteral("ChatProvider: chat ban check without a signed-in user"));
    const auto asked = co_await settle(this, ApiManager::getInstance().makeGetCall(QStringLiteral("users/me/chat-bans")));
    if (asked.failure) {
        LoggingManager::logError(QStringLiteral("Error = chat bans"), asked.failure);
        co_return;
    }
    // The same guards as in fetchRoomStatus: a live object, a non-empty answer and an unchanged
    // room.
    if (asked.ownerGone || asked.value->isEmpty() || roomId() != classId) co_return;
    try {
        // This can set the ban but not lift it; that is left to userUnbanned or to clearing the
        // room.
        if (GetCurrentUserBanStatusResponse::fromJson(*asked.value).bansClass(classId)) setUserBanned();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error = chat bans"), std::current_exception());
    }
}

#include "moc_chat_provider.cpp"
