/*
 * Converts channel messages, polls, reactions, previews and mute answers between JSON and plain
 * values, and derives texts, shares and times from them. Message::fromJson is the main way in: it
 * calls the readers of the nested types, and a json::JsonTypeError from one of them fails the
 * whole message. Message::toJson runs the other way and leaves out optional parts that are not
 * set. Enum names come from tables indexed by the enum's value, so the tables and the enum
 * declarations have to keep one order.
 */
#include "model/channel/chat_models.h"

#include "core/constants/settings.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// The position in each table is the enum's numeric value, for writing as for reading: "audio" at 2
// is MessageType::audio. A new enumerator needs its name at the same position, or every later name
// shifts. These are also the names toJson writes, so changing one changes the JSON.
const char *const kTypeNames[] = {"text", "image", "audio", "file", "poll", "service"};
const char *const kStatusNames[] = {"sending", "sent", "delivered", "read"};
const char *const kActionNames[] = {"pinned", "unpinned", "unknown"};

// Reverse lookup in a name table: the index of the match becomes the enum value. N is deduced from
// the array, so a longer table needs no change here. The comparison is case-sensitive, so "Text"
// gives none.
template <class E, size_t N>
std::optional<E> byName(const char *const (&names)[N], const QString &name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i])) return static_cast<E>(i);
    return std::nullopt;
}

// The key is passed only to name the culprit in the error. An unreadable time throws here instead
// of travelling on as an invalid QDateTime.
QDateTime parseTime(const QString &key, const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 time").arg(key));
    return t;
}

// An absent list counts as an empty one, so callers can loop without a check; a present value of
// another kind throws.
QJsonArray listOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return {};
    if (!v.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    return v.toArray();
}

// Unlike listOf, this has no default: callers test for absence first when the object is optional.
QJsonObject objectOf(const QJsonValue &v, const QString &key)
{
    if (!v.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should be an object").arg(key));
    return v.toObject();
}

void putIf(QJsonObject &o, const QString &key, const std::optional<QString> &v)
{
    if (v) o.insert(key, *v);
}

} // namespace

QString messageTypeName(MessageType type) { return QString::fromLatin1(kTypeNames[int(type)]); }
std::optional<MessageType> messageTypeByName(const QString &name) { return byName<MessageType>(kTypeNames, name); }

// The two aliases are tested before the table, which does not hold them; without these lines
// "voice" and "system" would end as text.
MessageType messageTypeFromApiValue(const std::optional<QString> &value)
{
    if (!value) return MessageType::text;
    if (*value == QLatin1String("voice")) return MessageType::audio;
    if (*value == QLatin1String("system")) return MessageType::service;
    return messageTypeByName(*value).value_or(MessageType::text);
}

QString messageStatusName(MessageStatus status) { return QString::fromLatin1(kStatusNames[int(status)]); }
std::optional<MessageStatus> messageStatusByName(const QString &name)
{
    return byName<MessageStatus>(kStatusNames, name);
}

QString serviceActionName(ServiceAction action) { return QString::fromLatin1(kActionNames[int(action)]); }
ServiceAction serviceActionFromApiValue(const std::optional<QString> &value)
{
    return value ? byName<ServiceAction>(kActionNames, *value).value_or(ServiceAction::unknown) : ServiceAction::unknown;
}

QString isoText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

// ---- Reaction, poll ---------------------------------------------------------

Reaction Reaction::fromJson(const QJsonObject &json)
{
    // Stricter than the other readers: emoji and count have no default, so a reaction without
    // either throws, and the message holding it fails too.
    Reaction r;
    const QJsonValue emoji = json.value(QStringLiteral("emoji"));
    if (!emoji.isString()) throw json::JsonTypeError(QStringLiteral("'emoji' should be text"));
    r.emoji = emoji.toString();
    const QJsonValue count = json.value(QStringLiteral("count"));
    if (!count.isDouble()) throw json::JsonTypeError(QStringLiteral("'count' should be a number"));
    // JSON numbers arrive as doubles, so a fraction is cut off, 2.9 giving 2, and a number without
    // a whole value in range is refused.
    const std::optional<qint64> whole = json::truncatedInteger(count.toDouble());
    if (!whole) throw json::JsonTypeError(QStringLiteral("'count' is out of range"));
    r.count = *whole;
    r.isMe = json::flag(json, QStringLiteral("isMe"));
    return r;
}

QJsonObject Reaction::toJson() const
{
    return {{QStringLiteral("emoji"), emoji}, {QStringLiteral("count"), count}, {QStringLiteral("isMe"), isMe}};
}

PollOption PollOption::fromJson(const QJsonObject &json)
{
    return {json::text(json, QStringLiteral("text")), json::integer(json, QStringLiteral("votes")),
            json::flag(json, QStringLiteral("isMe"))};
}

// The result is marked as the user's whatever the source option said, so use it only to record a
// vote, not as a general copy.
PollOption PollOption::copyWith(std::optional<qint64> newVotes) const
{
    return {text, newVotes.value_or(votes), true};
}

PollData PollData::fromJson(const QJsonObject &json)
{
    PollData p;
    p.question = json::text(json, QStringLiteral("question"));
    for (const QJsonValue &v : listOf(json, QStringLiteral("options")))
        p.options.append(PollOption::fromJson(objectOf(v, QStringLiteral("options"))));
    // A poll that does not say is taken as anonymous.
    p.isAnonymous = json::flag(json, QStringLiteral("isAnonymous"), true);
    // The first key that reads as an exact 32-bit integer wins. A value that does not is passed
    // over without an error, so a later alias can still supply the index. The index is not checked
    // against the number of options.
    for (const char *key : {"correctOptionIndex", "correctAnswerIndex", "correctAnswer"}) {
        if (auto i = json::exactInt32(json.value(QLatin1String(key)))) {
            p.correctOptionIndex = i;
            break;
        }
    }
    return p;
}

bool PollData::hasVoted() const
{
    return std::any_of(options.begin(), options.end(), [](const PollOption &o) { return o.isMe; });
}

// A count below zero from the service is no votes: shares stay within 0..1
// and add up to the whole.
qint64 PollOption::countedVotes() const { return std::max<qint64>(votes, 0); }

// Sums the clamped counts, the same ones percentageForOption divides, so the shares fit the total.
// Votes of 3, -2 and 1 give 4.
qint64 PollData::totalVotes() const
{
    qint64 total = 0;
    for (const PollOption &o : options) total += o.countedVotes();
    return total;
}

double PollData::percentageForOption(int index) const
{
    const qint64 total = totalVotes();
    // The zero test prevents a division by zero, and a bad index gives 0 instead of reading
    // outside the list. With votes 3, -2 and 1 the shares are 0.75, 0 and 0.25.
    if (total == 0 || index < 0 || index >= options.size()) return 0;
    return double(options[index].countedVotes()) / double(total);
}

PollData PollData::withVote(int index) const
{
    // One vote per user: once an option is marked as theirs the poll comes back as it was, so
    // repeating the call cannot raise the count again.
    if (hasVoted()) return *this;
    PollData voted = *this;
    // An index outside the list leaves the copy unchanged and unmarked. Within it, votes of 3 and
    // 1 with a vote on index 1 become 3 and 2, and hasVoted turns true.
    if (index >= 0 && index < voted.options.size())
        voted.options[index] = voted.options[index].copyWith(voted.options[index].votes + 1);
    return voted;
}

QJsonObject PollData::toJson() const
{
    QJsonArray opts;
    // The isMe mark is not written, so the user's own vote is lost when a poll goes through this
    // form and back.
    for (const PollOption &o : options)
        opts.append(QJsonObject{{QStringLiteral("text"), o.text}, {QStringLiteral("votes"), o.votes}});
    // A missing correct index is written as an explicit null, not left out as the optional keys of
    // a message are.
    return {{QStringLiteral("question"), question},
            {QStringLiteral("isAnonymous"), isAnonymous},
            {QStringLiteral("correctOptionIndex"), correctOptionIndex ? QJsonValue(*correctOptionIndex) : QJsonValue()},
            {QStringLiteral("options"), opts}};
}

// ---- link preview, service event --------------------------------------------

LinkPreview LinkPreview::fromJson(const QJsonObject &json)
{
    LinkPreview l;
    l.url = json::text(json, QStringLiteral("url"));
    l.title = json::optText(json, QStringLiteral("title"));
    l.description = json::optText(json, QStringLiteral("description"));
    l.imageUrl = json::optText(json, QStringLiteral("imageUrl"));
    // The alias counts only when the main key gave nothing. toJson writes the value under
    // "imageUrl" whichever key it came from.
    if (!l.imageUrl) l.imageUrl = json::optText(json, QStringLiteral("image"));
    l.siteName = json::optText(json, QStringLiteral("siteName"));
    return l;
}

QJsonObject LinkPreview::toJson() const
{
    QJsonObject o{{QStringLiteral("url"), url}};
    putIf(o, QStringLiteral("title"), title);
    putIf(o, QStringLiteral("description"), description);
    putIf(o, QStringLiteral("imageUrl"), imageUrl);
    putIf(o, QStringLiteral("siteName"), siteName);
    return o;
}

// A value that is not an object gives none instead of throwing, so it does not cost the message,
// in contrast to a poll or link preview of the wrong kind.
std::optional<ServiceEvent> ServiceEvent::tryParse(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    ServiceEvent e;
    e.action = serviceActionFromApiValue(json::optText(o, QStringLiteral("action")));
    e.actorName = json::optText(o, QStringLiteral("actorName"));
    e.targetMessageId = json::optText(o, QStringLiteral("targetMessageId"));
    e.targetPreview = json::optText(o, QStringLiteral("targetPreview"));
    return e;
}

QJsonObject ServiceEvent::toJson() const
{
    QJsonObject o{{QStringLiteral("action"), serviceActionName(action)}};
    putIf(o, QStringLiteral("actorName"), actorName);
    putIf(o, QStringLiteral("targetMessageId"), targetMessageId);
    putIf(o, QStringLiteral("targetPreview"), targetPreview);
    return o;
}

// Builds the notice from trimmed names: actor " Ann " with preview "Hi" gives Ann pinned "Hi".
// Without an actor there is no notice, even for a known action, and an unknown action gives none
// too.
std::optional<QString> ServiceEvent::composeText() const
{
    const QString actor = actorName.value_or(QString()).trimmed();
    if (actor.isEmpty()) return std::nullopt;
    switch (action) {
    case ServiceAction::unpinned: return actor + QStringLiteral(" unpinned a message");
    case ServiceAction::pinned: {
        const QString preview = targetPreview.value_or(QString()).trimmed();
        if (!preview.isEmpty()) return actor + QStringLiteral(" pinned \"") + preview + QStringLiteral("\"");
        return actor + QStringLiteral(" pinned a message");
    }
    case ServiceAction::unknown: break;
    }
    return std::nullopt;
}

// ---- message ------------------------------------------------------------------

Message Message::fromJson(const QJsonObject &json)
{
    Message m;
    // Tries the keys in the given order and stops at the first that holds text, so the order of
    // each list sets which alias wins.
    auto firstText = [&](std::initializer_list<const char *> keys) -> std::optional<QString> {
        for (const char *k : keys)
            if (auto v = json::optText(json, QLatin1String(k))) return v;
        return std::nullopt;
    };
    m.id = firstText({"id", "_id"}).value_or(QString());
    m.chatId = firstText({"chatId", "channelId"}).value_or(QString());
    m.senderId = json::text(json, QStringLiteral("senderId"));
    m.text = json::text(json, QStringLiteral("text"));
    // Only the first key present is parsed: a malformed "timestamp" throws even when "createdAt"
    // would read. With neither key the member's default stays, which is the moment this message
    // was constructed.
    for (const char *key : {"timestamp", "createdAt"}) {
        if (auto t = json::optText(json, QLatin1String(key))) {
            m.timestamp = parseTime(QLatin1String(key), *t);
            break;
        }
    }
    m.type = messageTypeFromApiValue(json::optText(json, QStringLiteral("type")));
    // Both a missing status and an unknown name end as sent.
    m.status = messageStatusByName(json::text(json, QStringLiteral("status"), QStringLiteral("sent")))
                   .value_or(MessageStatus::sent);
    m.isMe = json::flag(json, QStringLiteral("isMe"));
    // Compared with a JSON true, not read through json::flag: a 1 or a "true" in these two keys
    // simply means false and cannot fail the message.
    m.isEdited = json.value(QStringLiteral("isEdited")) == QJsonValue(true);
    m.isPinned = json.value(QStringLiteral("isPinned")) == QJsonValue(true);
    // Kept as text and not checked here; message_format::timeAgo parses it when it is shown and
    // copes with text that is no time.
    m.pinnedAt = json::optTextFormOf(json, {QStringLiteral("pinnedAt")});
    const QJsonValue poll = json::firstPresent(json, {QStringLiteral("poll"), QStringLiteral("pollData")});
    // The poll is read whatever the message type says, so code that relies on type poll still has
    // to test that the poll is there. The error names "poll" even when the value came under
    // "pollData".
    if (!json::isAbsent(poll)) m.poll = PollData::fromJson(objectOf(poll, QStringLiteral("poll")));
    const QJsonValue service = json::firstPresent(json, {QStringLiteral("service"), QStringLiteral("serviceEvent")});
    if (!json::isAbsent(service)) m.service = ServiceEvent::tryParse(service);
    m.filePath = json::optText(json, QStringLiteral("filePath"));
    const QJsonValue preview = json::firstPresent(
        json, {QStringLiteral("linkPreview"), QStringLiteral("preview"), QStringLiteral("url_preview")});
    if (!json::isAbsent(preview)) m.linkPreview = LinkPreview::fromJson(objectOf(preview, QStringLiteral("linkPreview")));
    m.thumbnailUrl = json::optText(json, QStringLiteral("thumbnailUrl"));
    for (const QJsonValue &r : listOf(json, QStringLiteral("reactions")))
        m.reactions.append(Reaction::fromJson(objectOf(r, QStringLiteral("reactions"))));
    m.viewCount = json::integer(json, QStringLiteral("viewCount"));
    return m;
}

// Runs the complete parse and throws the result away, so it costs as much as reading the message.
// Whatever fromJson learns to accept or refuse applies here at once.
bool Message::isReadable(const QJsonObject &json)
{
    try {
        fromJson(json);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QJsonObject Message::toJson() const
{
    // These keys are always written; the ones below appear only when set, apart from viewCount.
    // fromJson reads the missing ones back as none or as an empty list.
    QJsonObject o{
        {QStringLiteral("id"), id},
        {QStringLiteral("chatId"), chatId},
        {QStringLiteral("senderId"), senderId},
        {QStringLiteral("text"), text},
        {QStringLiteral("timestamp"), isoText(timestamp)},
        {QStringLiteral("type"), messageTypeName(type)},
        {QStringLiteral("status"), messageStatusName(status)},
        {QStringLiteral("isMe"), isMe},
        {QStringLiteral("isEdited"), isEdited},
        {QStringLiteral("isPinned"), isPinned},
    };
    putIf(o, QStringLiteral("pinnedAt"), pinnedAt);
    putIf(o, QStringLiteral("filePath"), filePath);
    if (poll) o.insert(QStringLiteral("poll"), poll->toJson());
    if (service) o.insert(QStringLiteral("service"), service->toJson());
    if (linkPreview) o.insert(QStringLiteral("linkPreview"), linkPreview->toJson());
    putIf(o, QStringLiteral("thumbnailUrl"), thumbnailUrl);
    if (!reactions.isEmpty()) {
        QJsonArray list;
        for (const Reaction &r : reactions) list.append(r.toJson());
        o.insert(QStringLiteral("reactions"), list);
    }
    o.insert(QStringLiteral("viewCount"), viewCount);
    return o;
}

// ---- user, chat -----------------------------------------------------------------

QString User::avatarUrl() const
{
    // Empty text counts as no image, so a blank imageUrl still falls through to the next choice.
    if (imageUrl && !imageUrl->isEmpty()) return *imageUrl;
    if (rawAvatarUrl && !rawAvatarUrl->isEmpty()) return *rawAvatarUrl;
    return Settings::avatarServiceUrl() + QStringLiteral("?name=")
        + QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("!*'()")))
        + QStringLiteral("&background=random&color=fff&size=256");
}

QJsonObject User::toJson() const
{
    // Missing values are written as null here, so all keys are present. "avatarUrl" carries the
    // raw field, not the result of avatarUrl(), so a generated address is not passed off as the
    // user's own.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("imageUrl"), imageUrl ? QJsonValue(*imageUrl) : QJsonValue()},
            {QStringLiteral("avatarUrl"), rawAvatarUrl ? QJsonValue(*rawAvatarUrl) : QJsonValue()},
            {QStringLiteral("isOnline"), isOnline},
            {QStringLiteral("lastSeen"), lastSeen ? QJsonValue(isoText(*lastSeen)) : QJsonValue()}};
}

Chat Chat::copyWith(std::optional<QDateTime> newLastOpenedAt) const
{
    Chat c = *this;
    // None means "keep the old time", so this copy cannot clear lastOpenedAt.
    if (newLastOpenedAt) c.lastOpenedAt = newLastOpenedAt;
    return c;
}

// ---- mute and shared content ---------------------------------------------------

QList<ChannelMuteDuration> channelMuteDurations()
{
    return {ChannelMuteDuration::oneHour, ChannelMuteDuration::fourHours, ChannelMuteDuration::eightHours,
            ChannelMuteDuration::oneDay,  ChannelMuteDuration::oneWeek,   ChannelMuteDuration::indefinitely};
}

QString channelMuteLabel(ChannelMuteDuration duration)
{
    switch (duration) {
    case ChannelMuteDuration::oneHour: return QStringLiteral("1 hour");
    case ChannelMuteDuration::fourHours: return QStringLiteral("4 hours");
    case ChannelMuteDuration::eightHours: return QStringLiteral("8 hours");
    case ChannelMuteDuration::oneDay: return QStringLiteral("1 day");
    case ChannelMuteDuration::oneWeek: return QStringLiteral("1 week");
    // The endless mute leaves the switch and takes the label after it. Without a default case,
    // compilers can warn when a new duration is not handled.
    case ChannelMuteDuration::indefinitely: break;
    }
    return QStringLiteral("Mute Forever");
}

// The single source of the lengths: the minutes and the expiry below are both worked out from it.
std::optional<qint64> channelMuteSeconds(ChannelMuteDuration duration)
{
    constexpr qint64 hour = 3600;
    switch (duration) {
    case ChannelMuteDuration::oneHour: return hour;
    case ChannelMuteDuration::fourHours: return 4 * hour;
    case ChannelMuteDuration::eightHours: return 8 * hour;
    case ChannelMuteDuration::oneDay: return 24 * hour;
    case ChannelMuteDuration::oneWeek: return 7 * 24 * hour;
    case ChannelMuteDuration::indefinitely: break;
    }
    return std::nullopt;
}

int channelMuteApiMinutes(ChannelMuteDuration duration)
{
    // The division is exact, as each length is a whole number of hours: four hours are 14400
    // seconds and give 240, a week gives 10080. None becomes 0.
    return int(channelMuteSeconds(duration).value_or(0) / 60);
}

std::optional<QDateTime> channelMuteExpiryFrom(ChannelMuteDuration duration, const QDateTime &start)
{
    const auto seconds = channelMuteSeconds(duration);
    if (!seconds) return std::nullopt;
    // Adds elapsed seconds, so a day-long mute across a clock change ends at another hour on the
    // clock.
    return start.addSecs(*seconds);
}

ChannelMuteState ChannelMuteState::fromJson(const QJsonObject &json)
{
    ChannelMuteState state;
    state.isMuted = json::flag(json, QStringLiteral("isMuted"));
    const QJsonValue until = json.value(QStringLiteral("mutedUntil"));
    // An end that is missing, not text or unreadable leaves mutedUntil empty without an error, and
    // isMuted stands by itself. A readable end is converted for display: 10:00Z becomes 12:00 in a
    // zone two hours ahead of UTC.
    if (until.isString()) {
        const QDateTime time = QDateTime::fromString(until.toString(), Qt::ISODateWithMs);
        if (time.isValid()) state.mutedUntil = time.toLocalTime();
    }
    return state;
}

QString sharedContentTypeName(SharedContentType type)
{
    // Indexed by the enum's value, so the order must follow SharedContentType.
    static const char *const names[] = {"media", "files", "links", "voice", "polls"};
    return QString::fromLatin1(names[int(type)]);
}

const QList<SharedContentTab> &SharedContentTab::all()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<SharedContentTab> tabs{
        {QStringLiteral("Media"), SharedContentType::media}, {QStringLiteral("Files"), SharedContentType::files},
        {QStringLiteral("Links"), SharedContentType::links}, {QStringLiteral("Voice"), SharedContentType::voice},
        {QStringLiteral("Polls"), SharedContentType::polls}};
    return tabs;
}
