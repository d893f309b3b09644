/*
 * Keeps chats, messages, study plans, download records, revision tags and queued app events as
 * rows in an object store, and turns most of them back into the app's own types. Writes to a known
 * item mostly find its row by text id, change the row and put it back, so its object id and the
 * columns not touched survive. Nested values such as polls and reactions are held as JSON text in
 * one column. Store access goes through liveStore, which throws once the store it was opened with
 * is closed. The watch methods give the store a function that rebuilds the whole result from a
 * fresh query.
 */
#include "data/local/local_cache.h"

#include "core/objectbox/box.h"
#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using obx::Box;
using obx::Store;

namespace {

// ---- JSON columns -------------------------------------------------------------

// JSON text of an object with its keys in the given order.
using OrderedObject = QList<std::pair<QString, QJsonValue>>;

// Gives the JSON text of any single value by writing a one-element array and cutting off its
// brackets. Keys pass through here as well, so quotes and control characters in them are escaped.
QByteArray valueText(const QJsonValue &v)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// Builds the text by hand because QJsonObject sorts its keys, which would lose the order the
// caller gave.
QByteArray objectText(const OrderedObject &fields)
{
    QByteArray out = "{";
    for (const auto &[key, value] : fields) {
        // The opening brace alone has size 1, so the first field gets no comma in front and later
        // ones do.
        if (out.size() > 1) out += ',';
        out += valueText(key) + ':' + valueText(value);
    }
    return out + '}';
}

// Wrapping the text in an array lets any JSON value be read, not just objects and arrays. Broken
// text, blank text and text with two values all throw; the column name serves only the message.
QJsonValue parseStored(const QString &text, const char *column)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw json::JsonTypeError(QStringLiteral("stored %1 is not valid JSON: %2")
                                      .arg(QLatin1String(column), error.errorString()));
    return doc.array().first();
}

QJsonObject storedObject(const QString &text, const char *column)
{
    const QJsonValue v = parseStored(text, column);
    if (!v.isObject()) throw json::JsonTypeError(QStringLiteral("stored %1 is not an object").arg(QLatin1String(column)));
    return v.toObject();
}

QString pollJson(const PollData &poll)
{
    QByteArray options = "[";
    for (const PollOption &o : poll.options) {
        if (options.size() > 1) options += ',';
        options += objectText({{QStringLiteral("text"), o.text},
                               {QStringLiteral("votes"), o.votes},
                               {QStringLiteral("isMe"), o.isMe}});
    }
    options += ']';
    // The options are ready-made text, which objectText cannot take as a value, so they are joined
    // on after the other fields. A missing correct option is written as null and not left out.
    QByteArray text = objectText({{QStringLiteral("question"), poll.question},
                                  {QStringLiteral("isAnonymous"), poll.isAnonymous},
                                  {QStringLiteral("correctOptionIndex"),
                                   poll.correctOptionIndex ? QJsonValue(*poll.correctOptionIndex) : QJsonValue()}});
    // Removes the closing brace so that one more field can follow: {"question":"Q"} becomes
    // {"question":"Q" and then takes ,"options":[...] and a new brace.
    text.chop(1);
    return QString::fromUtf8(text + ",\"options\":" + options + '}');
}

PollData decodePoll(const QString &text) { return PollData::fromJson(storedObject(text, "poll")); }

QString reactionsJson(const QList<Reaction> &reactions)
{
    QByteArray out = "[";
    for (const Reaction &r : reactions) {
        if (out.size() > 1) out += ',';
        out += objectText({{QStringLiteral("emoji"), r.emoji},
                           {QStringLiteral("count"), r.count},
                           {QStringLiteral("isMe"), r.isMe}});
    }
    return QString::fromUtf8(out + ']');
}

// No text means no reactions, the same convention upsertMessage and toggleReactionInCache follow
// when they store an empty list as null. Text that is present must be a list of objects, or this
// throws.
QList<Reaction> decodeReactions(const std::optional<QString> &text)
{
    QList<Reaction> reactions;
    if (!text) return reactions;
    const QJsonValue v = parseStored(*text, "reactions");
    if (!v.isArray()) throw json::JsonTypeError(QStringLiteral("stored reactions are not a list"));
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("a stored reaction is not an object"));
        reactions.append(Reaction::fromJson(item.toObject()));
    }
    return reactions;
}

// An absent value leaves its key out of the object altogether, so the stored text holds no null
// for it.
void addIf(OrderedObject &o, const QString &key, const std::optional<QString> &v)
{
    if (v) o.append({key, *v});
}

QString linkPreviewJson(const LinkPreview &l)
{
    OrderedObject o{{QStringLiteral("url"), l.url}};
    addIf(o, QStringLiteral("title"), l.title);
    addIf(o, QStringLiteral("description"), l.description);
    addIf(o, QStringLiteral("imageUrl"), l.imageUrl);
    addIf(o, QStringLiteral("siteName"), l.siteName);
    return QString::fromUtf8(objectText(o));
}

QString serviceJson(const ServiceEvent &e)
{
    OrderedObject o{{QStringLiteral("action"), serviceActionName(e.action)}};
    addIf(o, QStringLiteral("actorName"), e.actorName);
    addIf(o, QStringLiteral("targetMessageId"), e.targetMessageId);
    addIf(o, QStringLiteral("targetPreview"), e.targetPreview);
    return QString::fromUtf8(objectText(o));
}

// The server's copy gives every count; only the user's own mark carries over,
// and only when the server's options line up and it marks none itself.
PollData mergePoll(const PollData &stored, const PollData &incoming)
{
    // Options are matched by position, so lists of different length cannot be lined up. With three
    // options on both sides, a stored mark on index 1 and none incoming, index 1 is marked and the
    // incoming vote numbers stay as they are. With three against four, the mark is dropped.
    const bool keepVote = incoming.options.size() == stored.options.size() && !incoming.hasVoted();
    PollData merged = incoming;
    if (keepVote)
        for (qsizetype i = 0; i < merged.options.size(); ++i)
            if (stored.options[i].isMe) merged.options[i].isMe = true;
    // An incoming poll that does not name the correct option must not wipe out an answer already
    // known here.
    if (!merged.correctOptionIndex) merged.correctOptionIndex = stored.correctOptionIndex;
    return merged;
}

// ---- chats --------------------------------------------------------------------

std::optional<CachedChatEntity> findChat(const Store &store, const QString &chatId)
{
    return Box<CachedChatEntity>(store).query().equal(CachedChatEntity_::chatId, chatId).build().findFirst();
}

// Starting row for a chat the cache does not hold yet. The subscription, read and last-opened
// updates use it so that their value is not lost; the mute, sync and last-message updates do
// nothing for an unknown chat instead.
CachedChatEntity newChannelRow(const QString &chatId)
{
    CachedChatEntity row;
    row.chatId = chatId;
    row.isChannel = true;
    return row;
}

void applyLastMessage(CachedChatEntity &row, const Message &m)
{
    row.lastMessageId = m.id;
    // A poll is previewed by its question, and by an empty text when the message carries no poll
    // data.
    row.lastMessageText = m.type == MessageType::poll ? (m.poll ? m.poll->question : QString()) : m.text;
    row.lastMessageType = messageTypeName(m.type);
    row.lastMessageIsMe = m.isMe;
    row.lastMessageStatus = messageStatusName(m.status);
    row.lastMessageTimestamp = m.timestamp;
}

// Copies the chat over the row but leaves lastSyncedAt alone, so refreshing the chat list does not
// reset how far a chat has been synced.
void applyChat(CachedChatEntity &row, const Chat &chat)
{
    row.chatId = chat.id;
    row.peerId = chat.user.id;
    row.peerName = chat.user.name;
    row.peerAvatarUrl = chat.user.avatarUrl();
    row.peerIsOnline = chat.user.isOnline;
    row.peerLastSeen = chat.user.lastSeen;
    row.unreadCount = chat.unreadCount;
    row.isChannel = chat.isChannel;
    row.subscriberCount = chat.subscriberCount;
    row.isSubscribed = chat.isSubscribed;
    row.description = chat.description;
    row.shareLink = chat.shareLink;
    row.isMuted = chat.isMuted;
    row.mutedUntil = chat.mutedUntil;
    row.lastOpenedAt = chat.lastOpenedAt;
    // A chat that arrives without a last message keeps the preview columns already in the row.
    if (chat.lastMessage) applyLastMessage(row, *chat.lastMessage);
}

Chat chatToDomain(const CachedChatEntity &row)
{
    Chat chat;
    chat.id = row.chatId;
    chat.user.id = row.peerId;
    chat.user.name = row.peerName;
    // An empty column stands for no avatar, so the optional is left unset rather than set to an
    // empty address.
    if (!row.peerAvatarUrl.isEmpty()) chat.user.rawAvatarUrl = row.peerAvatarUrl;
    chat.user.isOnline = row.peerIsOnline;
    chat.user.lastSeen = row.peerLastSeen;
    // Both the id and the time are needed to build a preview message; if either is missing the
    // chat has no last message.
    if (row.lastMessageId && row.lastMessageTimestamp) {
        Message m;
        m.id = *row.lastMessageId;
        m.chatId = row.chatId;
        // applyLastMessage does not save a sender, so the peer's id is used here. Read isMe to
        // learn whether the user wrote the message.
        m.senderId = row.peerId;
        m.text = row.lastMessageText.value_or(QString());
        m.timestamp = *row.lastMessageTimestamp;
        // A missing type reads as text, and so does a name that messageTypeByName does not know.
        // The status below falls back to sent in the same two cases.
        m.type = messageTypeByName(row.lastMessageType.value_or(QStringLiteral("text"))).value_or(MessageType::text);
        m.status = messageStatusByName(row.lastMessageStatus.value_or(QStringLiteral("sent")))
                       .value_or(MessageStatus::sent);
        m.isMe = row.lastMessageIsMe;
        chat.lastMessage = m;
    }
    chat.unreadCount = row.unreadCount;
    chat.isChannel = row.isChannel;
    chat.subscriberCount = row.subscriberCount;
    chat.isSubscribed = row.isSubscribed;
    chat.description = row.description.value_or(QString());
    chat.shareLink = row.shareLink;
    chat.isMuted = row.isMuted;
    chat.mutedUntil = row.mutedUntil;
    chat.lastOpenedAt = row.lastOpenedAt;
    return chat;
}

QList<Chat> allChats(const Store &store)
{
    QList<Chat> chats;
    // The true asks for descending order, so the chat with the newest message comes first.
    const auto rows = Box<CachedChatEntity>(store)
                          .query()
                          .order(CachedChatEntity_::lastMessageTimestamp, true)
                          .build()
                          .find();
    for (const CachedChatEntity &row : rows) chats.append(chatToDomain(row));
    return chats;
}

// ---- messages -----------------------------------------------------------------

std::optional<CachedMessageEntity> findMessage(const Store &store, const QString &messageId)
{
    return Box<CachedMessageEntity>(store)
        .query()
        .equal(CachedMessageEntity_::messageId, messageId)
        .build()
        .findFirst();
}

// Unknown type and status names fall back to defaults, but a poll, preview or reactions column
// that cannot be read throws, and the exception goes on to whoever asked for the message.
Message messageToDomain(const CachedMessageEntity &row)
{
    Message m;
    m.id = row.messageId;
    m.chatId = row.chatId;
    m.senderId = row.senderId;
    m.text = row.text;
    m.timestamp = row.timestamp;
    m.type = messageTypeByName(row.type).value_or(MessageType::text);
    m.status = messageStatusByName(row.status).value_or(MessageStatus::sent);
    m.isMe = row.isMe;
    m.isEdited = row.isEdited;
    m.isPinned = row.isPinned;
    m.pinnedAt = row.pinnedAt;
    if (row.pollDataJson) m.poll = decodePoll(*row.pollDataJson);
    // parseStored throws on text that is not JSON; the shape of a value that does parse is left to
    // tryParse.
    if (row.serviceJson) m.service = ServiceEvent::tryParse(parseStored(*row.serviceJson, "service event"));
    m.filePath = row.filePath;
    if (row.linkPreviewJson) m.linkPreview = LinkPreview::fromJson(storedObject(*row.linkPreviewJson, "link preview"));
    m.thumbnailUrl = row.thumbnailUrl;
    m.reactions = decodeReactions(row.reactionsJson);
    m.viewCount = row.viewCount;
    return m;
}

QList<Message> toMessages(const QList<CachedMessageEntity> &rows)
{
    QList<Message> messages;
    messages.reserve(rows.size());
    for (const CachedMessageEntity &row : rows) messages.append(messageToDomain(row));
    return messages;
}

// Inserts or updates by message id. Most columns take the incoming value, even when that clears
// them; the pin, the user's poll vote and the view count are the exceptions and follow their own
// rules below.
void upsertMessage(const Store &store, const Message &m)
{
    const std::optional<CachedMessageEntity> existing = findMessage(store, m.id);
    // Starting from the stored row carries its object id along, so the put replaces that row
    // instead of adding a second one for the same message.
    CachedMessageEntity row = existing.value_or(CachedMessageEntity());
    row.messageId = m.id;
    row.chatId = m.chatId;
    row.senderId = m.senderId;
    row.text = m.text;
    row.timestamp = m.timestamp;
    row.type = messageTypeName(m.type);
    row.status = messageStatusName(m.status);
    row.isMe = m.isMe;
    row.isEdited = m.isEdited;
    // An incoming copy can set a pin but not clear one: a pinned row stays pinned when the message
    // arrives with isPinned false. Clearing is left to unpinMessageInCache.
    if (m.isPinned) {
        row.isPinned = true;
        row.pinnedAt = m.pinnedAt;
    } else if (!existing) {
        row.isPinned = false;
        row.pinnedAt.reset();
    }
    // A poll already stored is merged so that the user's own vote is not lost to a copy that lacks
    // it. A message that arrives without a poll clears the column.
    if (m.poll)
        row.pollDataJson = pollJson(existing && existing->pollDataJson ? mergePoll(decodePoll(*existing->pollDataJson), *m.poll)
                                                                       : *m.poll);
    else
        row.pollDataJson.reset();
    row.serviceJson = m.service ? std::optional(serviceJson(*m.service)) : std::nullopt;
    row.linkPreviewJson = m.linkPreview ? std::optional(linkPreviewJson(*m.linkPreview)) : std::nullopt;
    row.reactionsJson = m.reactions.isEmpty() ? std::nullopt : std::optional(reactionsJson(m.reactions));
    row.filePath = m.filePath;
    row.thumbnailUrl = m.thumbnailUrl;
    // The count only rises. With 120 stored, an incoming 90 is ignored and 130 is taken.
    if (m.viewCount > row.viewCount) row.viewCount = m.viewCount;
    Box<CachedMessageEntity>(store).put(row);
}

// Sorts the chat's messages by time in the direction asked for and takes the first: descending
// gives the newest, ascending the oldest. A chat with no stored messages gives nullopt.
std::optional<QDateTime> edgeTimestamp(const Store &store, const QString &chatId, bool latest)
{
    const auto row = Box<CachedMessageEntity>(store)
                         .query()
                         .equal(CachedMessageEntity_::chatId, chatId)
                         .order(CachedMessageEntity_::timestamp, latest)
                         .build()
                         .findFirst();
    return row ? std::optional(row->timestamp) : std::nullopt;
}

// ---- plans ----------------------------------------------------------------------

QSet<int> decodeCompletedDays(const QString &text)
{
    QSet<int> days;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) return {};
    for (const QJsonValue &v : doc.array()) {
        // Out of int's range (1e300) the conversion would be undefined.
        const double day = v.isDouble() ? std::trunc(v.toDouble()) : std::nan("");
        // A value that is not a number was turned into NaN, and NaN fails both comparisons.
        // Writing the test as a negated range therefore catches it too. A fraction such as 2.9 has
        // already been cut to 2.
        if (!(day >= std::numeric_limits<int>::min() && day <= std::numeric_limits<int>::max())) return {};
        days.insert(int(day));
    }
    return days;
}

// QSet has no fixed order, so the days are sorted to give the same list and the same stored text
// for the same set.
QList<int> sortedDays(const QSet<int> &days)
{
    QList<int> list(days.begin(), days.end());
    std::sort(list.begin(), list.end());
    return list;
}

QString daysJson(const QList<int> &days)
{
    QJsonArray list;
    for (int d : days) list.append(d);
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::optional<StudyPlanEntity> findPlan(const Store &store, const QString &planId)
{
    return Box<StudyPlanEntity>(store).query().equal(StudyPlanEntity_::planId, planId).build().findFirst();
}

PlannerTask taskToDomain(const StudyPlanTaskEntity &row)
{
    PlannerTask t;
    t.id = row.taskId;
    t.type = plannerTaskTypeByName(row.type).value_or(PlannerTaskType::video);
    t.title = row.title;
    // The columns hold 0 or empty text where the task had no value, as cacheStudyPlan writes them,
    // so those become unset optionals. A task saved with 0 minutes therefore also comes back with
    // none.
    if (row.minutes >= 1) t.minutes = row.minutes;
    if (row.pages >= 1) t.pages = row.pages;
    if (row.questions >= 1) t.questions = row.questions;
    if (!row.subject.isEmpty()) t.subject = row.subject;
    if (!row.contentId.isEmpty()) t.contentId = row.contentId;
    t.done = row.done;
    return t;
}

// Days count from 1. The position column restores the order the tasks had when the plan was saved.
QList<PlannerTask> dayTasks(const Store &store, const QString &planId, int day)
{
    const auto rows = Box<StudyPlanTaskEntity>(store)
                          .query()
                          .equal(StudyPlanTaskEntity_::planId, planId)
                          .equal(StudyPlanTaskEntity_::day, qint64(day))
                          .order(StudyPlanTaskEntity_::position)
                          .build()
                          .find();
    QList<PlannerTask> tasks;
    for (const StudyPlanTaskEntity &row : rows) tasks.append(taskToDomain(row));
    return tasks;
}

StudyPlan planToDomain(const Store &store, const StudyPlanEntity &row)
{
    StudyPlan p;
    p.id = row.planId;
    p.examId = row.examId;
    p.examName = row.examName;
    p.days = row.days;
    // Only the instant is stored, so the start date comes back in local time whatever time zone it
    // had when it was saved.
    p.startDate = QDateTime::fromMSecsSinceEpoch(row.startDateMillis);
    p.mains = row.mains;
    p.chapters = row.chapters;
    p.videos = row.videos;
    p.pdfs = row.pdfs;
    p.tests = row.tests;
    p.tasksPerDay = row.tasksPerDay;
    p.minutesPerDay = row.minutesPerDay;
    p.completedDays = sortedDays(decodeCompletedDays(row.completedDaysJson));
    // The first day's tasks are not kept in the plan row; they are queried from the task rows each
    // time a plan is built.
    p.firstDayTasks = dayTasks(store, row.planId, 1);
    return p;
}

std::optional<StudyPlan> planById(const Store &store, const QString &planId)
{
    const auto row = findPlan(store, planId);
    return row ? std::optional(planToDomain(store, *row)) : std::nullopt;
}

// ---- revision tags ----------------------------------------------------------------

std::optional<RevisionTagEntity> findTag(const Store &store, const QString &key)
{
    return Box<RevisionTagEntity>(store).query().equal(RevisionTagEntity_::downloadKey, key).build().findFirst();
}

RevisionTag tagToDomain(const RevisionTagEntity &row)
{
    RevisionTag tag;
    tag.downloadKey = row.downloadKey;
    tag.kind = revisionKindByName(row.kind).value_or(RevisionKind::video);
    tag.title = row.title;
    tag.taggedAtMillis = row.taggedAtMillis;
    // The four exam lists run side by side by index. This returns empty text past the end of a
    // shorter list, so uneven lists cannot cause a read out of range.
    auto at = [](const QStringList &list, qsizetype i) { return i < list.size() ? list[i] : QString(); };
    for (qsizetype i = 0; i < row.examCategoryIds.size(); ++i)
        tag.exams.append({at(row.examMainCategoryIds, i), at(row.examMainCategoryNames, i), row.examCategoryIds[i],
                          at(row.examCategoryNames, i)});
    // A row whose lists are empty takes its one exam from the single-value columns, so the tag
    // that comes out has at least one entry, as putRevisionTag requires.
    if (tag.exams.isEmpty())
        tag.exams.append({row.mainCategoryId, row.mainCategoryName, row.categoryId, row.categoryName});
    return tag;
}

} // namespace

// Remembers which opening of the store this cache belongs to; liveStore compares against it on
// each access.
LocalCache::LocalCache(ObjectBoxService &service) : m_service(&service), m_opening(service.opening()) {}

obx::Store LocalCache::liveStore() const
{
    // A cache outlives its store when an awaited answer lands after the
    // store was closed; the service it names may be gone.
    if (!ObjectBoxService::isOpening(m_opening))
        throw obx::StoreError(obx::StoreErrorKind::closed, QStringLiteral("the object store was closed"));
    // m_service may be followed only after the check above, which works from the saved opening
    // value and does not touch the service object.
    return m_service->store();
}

// Expands to a call, so each use inside a method repeats the closed-store check and may throw.
#define ZV_STORE (liveStore())

// ---- chats ----------------------------------------------------------------------------

void LocalCache::cacheChats(const QList<Chat> &chats)
{
    // Taken once and reused, so the whole list is read and written through one store handle.
    // Cached chats that are not in the list stay as they are; nothing is deleted here.
    const Store store = ZV_STORE;
    QList<CachedChatEntity> rows;
    // Holds positions in rows, not pointers, because appending may move the elements.
    QHash<QString, qsizetype> rowOf;
    for (const Chat &chat : chats) {
        // A chat listed twice updates one row; two new rows for one id would
        // fail the whole put on the unique chat id.
        if (auto it = rowOf.constFind(chat.id); it != rowOf.constEnd()) {
            // The later listing wins field by field, except that one without a last message keeps
            // the message from the earlier listing.
            applyChat(rows[*it], chat);
            continue;
        }
        // Looks only at what is already stored. Rows waiting in the list are not in the store yet,
        // which is why rowOf is needed as well.
        CachedChatEntity row = findChat(store, chat.id).value_or(CachedChatEntity());
        applyChat(row, chat);
        rowOf.insert(chat.id, rows.size());
        rows.append(row);
    }
    Box<CachedChatEntity>(store).putMany(rows);
}

QList<Chat> LocalCache::getCachedChats() const { return allChats(ZV_STORE); }

obx::Stream<QList<Chat>> LocalCache::watchChats() const
{
    const Store store = ZV_STORE;
    // The function captures the store by value and not this, so the stream does not depend on the
    // cache object staying alive.
    return store.watch<QList<Chat>>({obx::bindingOf<CachedChatEntity>().entityId()}, [store] { return allChats(store); });
}

std::optional<Chat> LocalCache::getChat(const QString &chatId) const
{
    const auto row = findChat(ZV_STORE, chatId);
    return row ? std::optional(chatToDomain(*row)) : std::nullopt;
}

// An unknown chat gives 0, which a caller cannot tell from a channel without subscribers.
qint64 LocalCache::getSubscriberCount(const QString &chatId) const
{
    const auto row = findChat(ZV_STORE, chatId);
    return row ? row->subscriberCount : 0;
}

void LocalCache::updateChatSubscription(const QString &chatId, bool isSubscribed, qint64 subscriberCount)
{
    CachedChatEntity row = findChat(ZV_STORE, chatId).value_or(newChannelRow(chatId));
    row.isSubscribed = isSubscribed;
    row.subscriberCount = subscriberCount;
    Box<CachedChatEntity>(ZV_STORE).put(row);
}

// A chat not yet cached gets a new row flagged as a channel, so calling this with an unknown id
// adds an entry to the chat list.
void LocalCache::markChatAsRead(const QString &chatId)
{
    CachedChatEntity row = findChat(ZV_STORE, chatId).value_or(newChannelRow(chatId));
    row.unreadCount = 0;
    Box<CachedChatEntity>(ZV_STORE).put(row);
}

void LocalCache::updateChatLastOpenedAt(const QString &chatId, const QDateTime &time)
{
    CachedChatEntity row = findChat(ZV_STORE, chatId).value_or(newChannelRow(chatId));
    row.lastOpenedAt = time;
    Box<CachedChatEntity>(ZV_STORE).put(row);
}

void LocalCache::setChatMute(const QString &chatId, bool isMuted, std::optional<QDateTime> until)
{
    auto row = findChat(ZV_STORE, chatId);
    if (!row) return;
    row->isMuted = isMuted;
    // Unmuting drops any end time passed in or stored before, so a row that is not muted has no
    // mutedUntil after this call.
    row->mutedUntil = isMuted ? until : std::nullopt;
    Box<CachedChatEntity>(ZV_STORE).put(*row);
}

void LocalCache::updateChatLastSyncedAt(const QString &chatId, const QDateTime &time)
{
    auto row = findChat(ZV_STORE, chatId);
    if (!row) return;
    row->lastSyncedAt = time;
    Box<CachedChatEntity>(ZV_STORE).put(*row);
}

// Replaces the preview without comparing times, so the caller decides which message is the latest.
// The delta is added to the stored count: 2 unread with a delta of 1 gives 3, and 0 leaves it
// alone.
void LocalCache::updateChatLastMessage(const QString &chatId, const Message &message, qint64 unreadDelta)
{
    auto row = findChat(ZV_STORE, chatId);
    if (!row) return;
    applyLastMessage(*row, message);
    if (unreadDelta != 0) row->unreadCount += unreadDelta;
    Box<CachedChatEntity>(ZV_STORE).put(*row);
}

// nullopt covers both a chat that is not cached and one that has no sync time yet.
std::optional<QDateTime> LocalCache::getChatLastSyncedAt(const QString &chatId) const
{
    const auto row = findChat(ZV_STORE, chatId);
    return row ? row->lastSyncedAt : std::nullopt;
}

// ---- messages ----------------------------------------------------------------------------

void LocalCache::addMessage(const Message &message) { upsertMessage(ZV_STORE, message); }

// Does the same as addMessage, so updating a message that is not in the cache adds it.
void LocalCache::updateMessageInCache(const Message &message) { upsertMessage(ZV_STORE, message); }

void LocalCache::deleteMessageFromCache(const QString &messageId)
{
    Box<CachedMessageEntity>(ZV_STORE).query().equal(CachedMessageEntity_::messageId, messageId).build().remove();
}

std::optional<Message> LocalCache::getMessageById(const QString &messageId) const
{
    const auto row = findMessage(ZV_STORE, messageId);
    return row ? std::optional(messageToDomain(*row)) : std::nullopt;
}

obx::Stream<QList<Message>> LocalCache::watchMessages(const QString &chatId) const
{
    // The query is built once, oldest message first, and captured by the function below, which
    // runs it again for each new result.
    const auto query = Box<CachedMessageEntity>(ZV_STORE)
                           .query()
                           .equal(CachedMessageEntity_::chatId, chatId)
                           .order(CachedMessageEntity_::timestamp)
                           .build();
    return ZV_STORE.watch<QList<Message>>({obx::bindingOf<CachedMessageEntity>().entityId()},
                                         [query] { return toMessages(query.find()); });
}

std::optional<QDateTime> LocalCache::getOldestMessageTimestamp(const QString &chatId) const
{
    return edgeTimestamp(ZV_STORE, chatId, false);
}

std::optional<QDateTime> LocalCache::getLatestMessageTimestamp(const QString &chatId) const
{
    return edgeTimestamp(ZV_STORE, chatId, true);
}

QList<Message> LocalCache::getPinnedMessagesFromCache(const QString &chatId) const
{
    // The query sets no order of its own, as the sort below decides it.
    QList<Message> pinned = toMessages(Box<CachedMessageEntity>(ZV_STORE)
                                           .query()
                                           .equal(CachedMessageEntity_::chatId, chatId)
                                           .equal(CachedMessageEntity_::isPinned, true)
                                           .build()
                                           .find());
    // Pin times are the server's ISO-8601 texts: compared as text, newest first.
    std::stable_sort(pinned.begin(), pinned.end(), [](const Message &a, const Message &b) {
        // A pinned message without a pin time compares as empty text and so goes last. The stable
        // sort leaves messages with equal times in the order the query gave.
        return a.pinnedAt.value_or(QString()) > b.pinnedAt.value_or(QString());
    });
    return pinned;
}

void LocalCache::updatePollInCache(const QString &messageId, const PollData &poll)
{
    auto row = findMessage(ZV_STORE, messageId);
    // A message that is not cached, or is not a poll, is left alone; this does not create poll
    // data.
    if (!row || !row->pollDataJson) return;
    row->pollDataJson = pollJson(mergePoll(decodePoll(*row->pollDataJson), poll));
    Box<CachedMessageEntity>(ZV_STORE).put(*row);
}

// Returns false in one case only: the stored poll already has the user's vote. With no stored poll
// there is nothing to contradict the vote, so the answer is true although nothing was written.
bool LocalCache::votePollInCache(const QString &messageId, int optionIndex)
{
    auto row = findMessage(ZV_STORE, messageId);
    if (!row || !row->pollDataJson) return true;
    const PollData poll = decodePoll(*row->pollDataJson);
    if (poll.hasVoted()) return false;
    row->pollDataJson = pollJson(poll.withVote(optionIndex));
    Box<CachedMessageEntity>(ZV_STORE).put(*row);
    return true;
}

void LocalCache::toggleReactionInCache(const QString &messageId, const QString &emoji)
{
    auto row = findMessage(ZV_STORE, messageId);
    if (!row) return;
    QList<Reaction> reactions = decodeReactions(row->reactionsJson);
    // Looks for the emoji's single entry. If absent, it is added with count 1 as the user's own.
    // If others have it 3 times, it becomes 4 and the user's; toggling again gives 3 and not the
    // user's. If the user's was the last one, the entry goes, so no entry is left with count 0.
    auto it = std::find_if(reactions.begin(), reactions.end(), [&](const Reaction &r) { return r.emoji == emoji; });
    if (it == reactions.end()) reactions.append({emoji, 1, true});
    else if (!it->isMe) *it = {emoji, it->count + 1, true};
    else if (it->count > 1) *it = {emoji, it->count - 1, false};
    else reactions.erase(it);
    // An empty list is stored as null and not as [], matching what upsertMessage writes.
    row->reactionsJson = reactions.isEmpty() ? std::nullopt : std::optional(reactionsJson(reactions));
    Box<CachedMessageEntity>(ZV_STORE).put(*row);
}

// Needed as a call of its own because upsertMessage leaves an existing pin in place when a message
// arrives unpinned.
void LocalCache::unpinMessageInCache(const QString &messageId)
{
    auto row = findMessage(ZV_STORE, messageId);
    if (!row) return;
    row->isPinned = false;
    row->pinnedAt.reset();
    Box<CachedMessageEntity>(ZV_STORE).put(*row);
}

void LocalCache::updateViewCountInCache(const QString &messageId, qint64 viewCount)
{
    auto row = findMessage(ZV_STORE, messageId);
    // Ignores a count that is lower or equal, so late or repeated updates neither lower the number
    // nor cause a write.
    if (!row || viewCount <= row->viewCount) return;
    row->viewCount = viewCount;
    Box<CachedMessageEntity>(ZV_STORE).put(*row);
}

// ---- study plans ----------------------------------------------------------------------------

void LocalCache::cacheStudyPlan(const StudyPlan &plan, const QList<QList<PlannerTask>> &days)
{
    // The old plan and all its tasks go first. Otherwise a new version with fewer tasks would
    // leave old ones behind, and dayTasks would mix them in.
    deleteStudyPlan(plan.id);
    StudyPlanEntity row;
    row.planId = plan.id;
    row.examId = plan.examId;
    row.examName = plan.examName;
    row.days = plan.days;
    row.startDateMillis = plan.startDate.toMSecsSinceEpoch();
    row.mains = plan.mains;
    row.chapters = plan.chapters;
    row.videos = plan.videos;
    row.pdfs = plan.pdfs;
    row.tests = plan.tests;
    row.tasksPerDay = plan.tasksPerDay;
    row.minutesPerDay = plan.minutesPerDay;
    row.completedDaysJson = daysJson(plan.completedDays);
    // This is the time of caching, so saving the same plan again gives it a new creation time.
    row.createdAtMillis = QDateTime::currentMSecsSinceEpoch();
    Box<StudyPlanEntity>(ZV_STORE).put(row);

    QList<StudyPlanTaskEntity> tasks;
    for (qsizetype d = 0; d < days.size(); ++d) {
        for (qsizetype p = 0; p < days[d].size(); ++p) {
            const PlannerTask &task = days[d][p];
            StudyPlanTaskEntity t;
            t.planId = plan.id;
            t.taskId = task.id;
            // The outer list starts at 0 and stored days at 1, so days[0] is saved as day 1, the
            // day planToDomain asks for.
            t.day = d + 1;
            t.position = p;
            t.type = plannerTaskTypeName(task.type);
            t.title = task.title;
            // Absent numbers are stored as 0 and absent texts as empty; taskToDomain turns them
            // back into unset values.
            t.minutes = task.minutes.value_or(0);
            t.pages = task.pages.value_or(0);
            t.questions = task.questions.value_or(0);
            t.subject = task.subject.value_or(QString());
            t.contentId = task.contentId.value_or(QString());
            t.done = task.done;
            tasks.append(t);
        }
    }
    Box<StudyPlanTaskEntity>(ZV_STORE).putMany(tasks);
}

void LocalCache::deleteStudyPlan(const QString &planId)
{
    // Tasks are matched by plan id and not through the plan row, so they are removed even when
    // that row does not exist. An unknown plan id is not an error, which lets cacheStudyPlan call
    // this for a new plan.
    Box<StudyPlanTaskEntity>(ZV_STORE).query().equal(StudyPlanTaskEntity_::planId, planId).build().remove();
    if (const auto row = findPlan(ZV_STORE, planId)) Box<StudyPlanEntity>(ZV_STORE).remove(row->obxId);
}

std::optional<StudyPlan> LocalCache::getStudyPlan(const QString &planId) const { return planById(ZV_STORE, planId); }

// The stream carries an optional, so a plan that is not stored, or has been deleted, shows up as
// nullopt.
obx::Stream<std::optional<StudyPlan>> LocalCache::watchStudyPlan(const QString &planId) const
{
    const Store store = ZV_STORE;
    return store.watch<std::optional<StudyPlan>>({obx::bindingOf<StudyPlanEntity>().entityId()},
                                                [store, planId] { return planById(store, planId); });
}

// Returns the tasks of day 1 only; for another day use watchStudyPlanTasks.
QList<PlannerTask> LocalCache::getStudyPlanTasks(const QString &planId) const { return dayTasks(ZV_STORE, planId, 1); }

obx::Stream<QList<PlannerTask>> LocalCache::watchStudyPlanTasks(const QString &planId, int day) const
{
    const Store store = ZV_STORE;
    // The binding names the task entity as a whole, while the function narrows the result to one
    // plan and one day.
    return store.watch<QList<PlannerTask>>({obx::bindingOf<StudyPlanTaskEntity>().entityId()},
                                          [store, planId, day] { return dayTasks(store, planId, day); });
}

void LocalCache::markStudyPlanDayComplete(const QString &planId, int day)
{
    auto row = findPlan(ZV_STORE, planId);
    if (!row) return;
    QSet<int> days = decodeCompletedDays(row->completedDaysJson);
    // Going through a set makes a repeated call harmless. Stored [3,1] with day 2 added becomes
    // [1,2,3], and adding day 2 again leaves that text the same.
    days.insert(day);
    row->completedDaysJson = daysJson(sortedDays(days));
    Box<StudyPlanEntity>(ZV_STORE).put(*row);
}

void LocalCache::setStudyPlanTaskDone(const QString &planId, const QString &taskId, bool done)
{
    // Both ids must match, so a task id that also occurs in another plan does not touch that plan.
    auto row = Box<StudyPlanTaskEntity>(ZV_STORE)
                   .query()
                   .equal(StudyPlanTaskEntity_::planId, planId)
                   .equal(StudyPlanTaskEntity_::taskId, taskId)
                   .build()
                   .findFirst();
    // Setting the state a task already has writes nothing.
    if (!row || row->done == done) return;
    row->done = done;
    Box<StudyPlanTaskEntity>(ZV_STORE).put(*row);
}

// ---- downloads and revision tags ---------------------------------------------------------------

qint64 LocalCache::putHlsDownloadMeta(HlsDownloadMetaEntity row) { return Box<HlsDownloadMetaEntity>(ZV_STORE).put(row); }
// Takes the store's own object id, not a download key or content id. It is the id a stored row
// carries in obxId.
bool LocalCache::removeHlsDownloadMeta(qint64 rowId) { return Box<HlsDownloadMetaEntity>(ZV_STORE).remove(rowId); }
QList<HlsDownloadMetaEntity> LocalCache::getHlsDownloadMetas() const { return Box<HlsDownloadMetaEntity>(ZV_STORE).getAll(); }
qint64 LocalCache::clearHlsDownloadMetas() { return Box<HlsDownloadMetaEntity>(ZV_STORE).removeAll(); }
qint64 LocalCache::putPdfDownloadMeta(PdfDownloadMetaEntity row) { return Box<PdfDownloadMetaEntity>(ZV_STORE).put(row); }
QList<qint64> LocalCache::putPdfDownloadMetas(QList<PdfDownloadMetaEntity> rows)
{
    return Box<PdfDownloadMetaEntity>(ZV_STORE).putMany(rows);
}
bool LocalCache::removePdfDownloadMeta(qint64 rowId) { return Box<PdfDownloadMetaEntity>(ZV_STORE).remove(rowId); }
QList<PdfDownloadMetaEntity> LocalCache::getPdfDownloadMetas() const { return Box<PdfDownloadMetaEntity>(ZV_STORE).getAll(); }
qint64 LocalCache::clearPdfDownloadMetas() { return Box<PdfDownloadMetaEntity>(ZV_STORE).removeAll(); }

std::optional<RevisionTag> LocalCache::getRevisionTag(const QString &downloadKey) const
{
    const auto row = findTag(ZV_STORE, downloadKey);
    return row ? std::optional(tagToDomain(*row)) : std::nullopt;
}

void LocalCache::putRevisionTag(const RevisionTag &tag)
{
    // Readers of a tag count on at least one exam, and the first one is read below, so an empty
    // list is refused before anything is looked up or written.
    if (tag.exams.isEmpty()) throw std::invalid_argument("a revision tag needs at least one exam");
    RevisionTagEntity row;
    // Only the object id is taken from the stored row. The rest starts empty, so the exam lists
    // appended below replace the old ones instead of growing them, and the put overwrites the row
    // with this key.
    if (const auto existing = findTag(ZV_STORE, tag.downloadKey)) row.obxId = existing->obxId;
    row.downloadKey = tag.downloadKey;
    row.kind = revisionKindName(tag.kind);
    row.title = tag.title;
    // The first exam is also written to the single-value columns, which tagToDomain reads when the
    // lists are empty.
    const RevisionExam &first = tag.exams.first();
    row.mainCategoryId = first.mainCategoryId;
    row.mainCategoryName = first.mainCategoryName;
    row.categoryId = first.categoryId;
    row.categoryName = first.categoryName;
    // All four lists get one entry per exam, even an empty one, so that the same index means the
    // same exam in each.
    for (const RevisionExam &e : tag.exams) {
        row.examMainCategoryIds << e.mainCategoryId;
        row.examMainCategoryNames << e.mainCategoryName;
        row.examCategoryIds << e.categoryId;
        row.examCategoryNames << e.categoryName;
    }
    row.taggedAtMillis = tag.taggedAtMillis;
    Box<RevisionTagEntity>(ZV_STORE).put(row);
}

void LocalCache::removeRevisionTags(const QStringList &downloadKeys)
{
    // Returns before the store is reached, so an empty list neither runs a query nor throws when
    // the store is closed.
    if (downloadKeys.isEmpty()) return;
    Box<RevisionTagEntity>(ZV_STORE).query().oneOf(RevisionTagEntity_::downloadKey, downloadKeys).build().remove();
}

qint64 LocalCache::clearRevisionTags() { return Box<RevisionTagEntity>(ZV_STORE).removeAll(); }

obx::Stream<QList<RevisionTag>> LocalCache::watchRevisionTags() const
{
    // Sorted by tagging time in descending order, so the latest tag comes first.
    const auto query = Box<RevisionTagEntity>(ZV_STORE).query().order(RevisionTagEntity_::taggedAtMillis, true).build();
    return ZV_STORE.watch<QList<RevisionTag>>({obx::bindingOf<RevisionTagEntity>().entityId()}, [query] {
        QList<RevisionTag> tags;
        for (const RevisionTagEntity &row : query.find()) tags.append(tagToDomain(row));
        return tags;
    });
}

// ---- app-event queue ---------------------------------------------------------------------------

void LocalCache::enqueueAppEvent(const QString &payloadJson)
{
    // Adds the event with no attempts counted and does not limit the queue; trimAppEventQueue has
    // to be called for that.
    AppEventEntity row;
    row.payloadJson = payloadJson;
    row.createdAt = QDateTime::currentDateTime();
    row.attemptCount = 0;
    Box<AppEventEntity>(ZV_STORE).put(row);
}

qint64 LocalCache::appEventQueueLength() const { return Box<AppEventEntity>(ZV_STORE).count(); }

void LocalCache::trimAppEventQueue()
{
    Box<AppEventEntity> box(ZV_STORE);
    const qint64 count = box.count();
    // Returning here also keeps the limit below above zero. With 3 events too many, the query
    // picks the 3 with the earliest creation time and only those are removed.
    if (count <= kMaxQueuedEvents) return;
    const QList<qint64> oldest =
        box.query().order(AppEventEntity_::createdAt).limit(count - kMaxQueuedEvents).build().findIds();
    box.removeMany(oldest);
}

void LocalCache::bumpAppEventAttempts(const QList<AppEventEntity> &rows)
{
    if (rows.isEmpty()) return;
    QList<AppEventEntity> update;
    QList<qint64> drop;
    // The loop takes copies, so the caller's rows keep their old counts. The new count is worked
    // out from the rows passed in, not from the store, so they should be freshly read.
    for (AppEventEntity row : rows) {
        row.attemptCount += 1;
        // The attempt that reaches the limit is the last one. If the limit were 3, a row with 1
        // attempt would be saved with 2, and a row with 2 would reach 3 and be deleted.
        if (row.attemptCount < kMaxSendAttempts) update.append(row);
        else drop.append(row.obxId);
    }
    Box<AppEventEntity> box(ZV_STORE);
    // The rows still carry their object ids, so this updates them in place and their creation
    // time, which trimming sorts by, does not change.
    box.putMany(update);
    box.removeMany(drop);
}
