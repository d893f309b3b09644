/*
 * Converts the chat messages, polls, media lists and room states of a live class between JSON and
 * structs. The helpers in live_class_records read required values and throw json::JsonTypeError
 * when one is missing or of the wrong kind. Nothing here catches it, so a fault deep inside, such
 * as one poll option without its text, fails the whole message. Writers put null for an unset
 * optional instead of dropping its key. chatMessageTypeFromJson and chatMessageTypeName are two
 * directions of one mapping and have to be changed together.
 */
#include "model/live_class/live_class_records.h"

#include "utils/json/json_reader.h"

namespace live_class_records {

QString requiredText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // A missing key gives an undefined value, which isString refuses as it does null, so these
    // cases share one error. An empty text passes.
    if (!v.isString()) throw json::JsonTypeError(QStringLiteral("'%1' must be text").arg(key));
    return v.toString();
}

qint64 requiredInteger(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // Only a JSON number is accepted: the text "12" is refused here, while a number that
    // truncatedInteger cannot turn into an integer gets the range error below.
    if (!v.isDouble()) throw json::JsonTypeError(QStringLiteral("'%1' must be a number").arg(key));
    const auto whole = json::truncatedInteger(v.toDouble());
    if (!whole) throw json::JsonTypeError(QStringLiteral("'%1' is out of range").arg(key));
    return *whole;
}

bool requiredFlag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // No conversion takes place, so 0, 1 or "true" does not count as a flag.
    if (!v.isBool()) throw json::JsonTypeError(QStringLiteral("'%1' must be a flag").arg(key));
    return v.toBool();
}

QList<QJsonObject> objectList(const QJsonObject &o, const QString &key, bool required)
{
    const QJsonValue v = o.value(key);
    // `required` decides only what an absent key means, an error or an empty list. A value that is
    // present must be a list of objects either way, and one element of another kind fails it all.
    if (json::isAbsent(v) && !required) return {};
    if (!v.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' must be a list").arg(key));
    QList<QJsonObject> out;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' holds a non-object").arg(key));
        out.append(item.toObject());
    }
    return out;
}

// A default QJsonValue is null, so the key stays in the written object.
QJsonValue orNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }

} // namespace live_class_records

namespace lcr = live_class_records;

ChatSocketMessageType chatMessageTypeFromJson(const QJsonValue &value)
{
    // An absent type means text, but an unknown name is an error. The comparison is exact, so
    // "Poll" is refused where "poll" is accepted.
    if (json::isAbsent(value)) return ChatSocketMessageType::text;
    const QString name = value.toString();
    if (!value.isString()) throw json::JsonTypeError(QStringLiteral("'type' must be text"));
    static const QList<QPair<QString, ChatSocketMessageType>> names{
        {QStringLiteral("text"), ChatSocketMessageType::text},   {QStringLiteral("image"), ChatSocketMessageType::image},
        {QStringLiteral("pdf"), ChatSocketMessageType::pdf},     {QStringLiteral("audio"), ChatSocketMessageType::audio},
        {QStringLiteral("poll"), ChatSocketMessageType::poll}};
    for (const auto &[n, t] : names)
        if (n == name) return t;
    throw json::JsonTypeError(QStringLiteral("unknown message type '%1'").arg(name));
}

QString chatMessageTypeName(ChatSocketMessageType type)
{
    switch (type) {
    case ChatSocketMessageType::text: return QStringLiteral("text");
    case ChatSocketMessageType::image: return QStringLiteral("image");
    case ChatSocketMessageType::pdf: return QStringLiteral("pdf");
    case ChatSocketMessageType::audio: return QStringLiteral("audio");
    case ChatSocketMessageType::poll: return QStringLiteral("poll");
    }
    // Reached only for a value the switch does not list; it then goes out as text.
    return QStringLiteral("text");
}

LivePollOption LivePollOption::fromJson(const QJsonObject &json)
{
    LivePollOption o;
    o.option = lcr::requiredText(json, QStringLiteral("option"));
    o.isCorrect = lcr::requiredFlag(json, QStringLiteral("isCorrect"));
    o.votes = json::optInt(json, QStringLiteral("votes")).value_or(0);
    const QJsonValue id = json.value(QStringLiteral("id"));
    // A missing id becomes the text "null", not an empty one, and toJson writes it back as that
    // string rather than as a JSON null.
    o.id = id.isUndefined() || id.isNull() ? QStringLiteral("null") : json::textForm(id);
    return o;
}

QJsonObject LivePollOption::toJson() const
{
    return {{QStringLiteral("option"), option}, {QStringLiteral("isCorrect"), isCorrect},
            {QStringLiteral("votes"), votes}, {QStringLiteral("id"), id}};
}

UserVotes UserVotes::fromJson(const QJsonObject &json)
{
    UserVotes v;
    v.userId = lcr::requiredText(json, QStringLiteral("userId"));
    v.userName = lcr::requiredText(json, QStringLiteral("userName"));
    // optionId is a text, so the fallback is the text "-1" and not a number; toJson sends it in
    // the same form.
    v.optionId = json::optText(json, QStringLiteral("optionId")).value_or(QStringLiteral("-1"));
    v.timestamp = lcr::requiredInteger(json, QStringLiteral("timestamp"));
    return v;
}

QJsonObject UserVotes::toJson() const
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("userName"), userName},
            {QStringLiteral("optionId"), optionId}, {QStringLiteral("timestamp"), timestamp}};
}

LivePoll LivePoll::fromJson(const QJsonObject &json)
{
    LivePoll p;
    p.pollId = lcr::requiredText(json, QStringLiteral("pollId"));
    p.question = lcr::requiredText(json, QStringLiteral("question"));
    p.duration = lcr::requiredInteger(json, QStringLiteral("duration"));
    // `options` must be present, though it may be empty, while `votes` further down may be missing
    // altogether.
    for (const QJsonObject &o : lcr::objectList(json, QStringLiteral("options"), true))
        p.options.append(LivePollOption::fromJson(o));
    const QJsonValue correct = json.value(QStringLiteral("correctOptionId"));
    // Kept in text form like LivePollOption::id, so the two can be compared even when the service
    // sends numbers. Without the key it stays unset.
    if (!json::isAbsent(correct)) p.correctOptionId = json::textForm(correct);
    for (const QJsonObject &o : lcr::objectList(json, QStringLiteral("votes"), false))
        p.votes.append(UserVotes::fromJson(o));
    return p;
}

QJsonObject LivePoll::toJson() const
{
    // Both arrays are written even when empty, which keeps `options` present for fromJson, where
    // it is required.
    QJsonArray opts, vs;
    for (const auto &o : options) opts.append(o.toJson());
    for (const auto &v : votes) vs.append(v.toJson());
    return {{QStringLiteral("pollId"), pollId},     {QStringLiteral("question"), question},
            {QStringLiteral("duration"), duration}, {QStringLiteral("options"), opts},
            {QStringLiteral("correctOptionId"), lcr::orNull(correctOptionId)}, {QStringLiteral("votes"), vs}};
}

ChatSocketMessageData ChatSocketMessageData::fromJson(const QJsonObject &json)
{
    ChatSocketMessageData d;
    d.roomId = json::optText(json, QStringLiteral("roomId"));
    d.id = json::optText(json, QStringLiteral("id"));
    // Stored as raw JSON without a check of its kind. A missing message therefore stays undefined,
    // which toJson has to allow for.
    d.message = json.value(QStringLiteral("message"));
    d.userId = lcr::requiredText(json, QStringLiteral("userId"));
    d.userName = lcr::requiredText(json, QStringLiteral("userName"));
    d.timestamp = lcr::requiredInteger(json, QStringLiteral("timestamp"));
    d.type = chatMessageTypeFromJson(json.value(QStringLiteral("type")));
    d.fileName = json::optText(json, QStringLiteral("fileName"));
    // The poll is read whatever `type` says: a text message may carry one, and a message of type
    // poll without one is accepted with an empty pointer.
    if (const auto poll = json::optObject(json, QStringLiteral("poll"))) d.poll = std::make_shared<LivePoll>(LivePoll::fromJson(*poll));
    return d;
}

QJsonObject ChatSocketMessageData::toJson() const
{
    // Qt does not store a key whose value is undefined, so an undefined message is replaced by
    // null to keep "message" in the object.
    return {{QStringLiteral("id"), lcr::orNull(id)},
            {QStringLiteral("message"), message.isUndefined() ? QJsonValue() : message},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("userName"), userName},
            {QStringLiteral("timestamp"), timestamp},
            {QStringLiteral("type"), chatMessageTypeName(type)},
            {QStringLiteral("fileName"), lcr::orNull(fileName)},
            {QStringLiteral("roomId"), lcr::orNull(roomId)},
            {QStringLiteral("poll"), poll ? QJsonValue(poll->toJson()) : QJsonValue()}};
}

QJsonObject ChatSocketMessage::toJson() const
{
    // The envelope has its own roomId beside the one data.toJson writes; the two come from
    // separate fields.
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("roomName"), roomName},
            {QStringLiteral("data"), data.toJson()}};
}

// The same envelope with the recipient added; toJson leaves recipientUserId out, so a private
// message has to be written through this method.
QJsonObject ChatSocketMessage::toJsonPrivate() const
{
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("recipientUserId"), recipientUserId},
            {QStringLiteral("roomName"), roomName}, {QStringLiteral("data"), data.toJson()}};
}

MediaSocketMessageData MediaSocketMessageData::fromJson(const QJsonObject &json)
{
    MediaSocketMessageData m;
    m.id = lcr::requiredText(json, QStringLiteral("id"));
    // Here the message must be text, unlike in ChatSocketMessageData, which takes any JSON value.
    m.message = lcr::requiredText(json, QStringLiteral("message"));
    // The sender and the timestamp are checked but not kept: an entry lacking one of them is
    // refused even though no field holds the value.
    lcr::requiredText(json, QStringLiteral("userId"));
    lcr::requiredText(json, QStringLiteral("userName"));
    lcr::requiredInteger(json, QStringLiteral("timestamp"));
    m.fileName = lcr::requiredText(json, QStringLiteral("fileName"));
    json::optText(json, QStringLiteral("roomId"));
    m.type = chatMessageTypeFromJson(json.value(QStringLiteral("type")));
    m.isDownloadable = json::flag(json, QStringLiteral("isDownloadable"), false);
    return m;
}

MediaSocketMessage MediaSocketMessage::fromJson(const QJsonObject &json)
{
    // classId is insisted on but not stored. A missing `mediaMessages` gives an empty list,
    // whereas a single entry that fails to read fails the whole message.
    lcr::requiredText(json, QStringLiteral("classId"));
    MediaSocketMessage m;
    for (const QJsonObject &o : lcr::objectList(json, QStringLiteral("mediaMessages"), false))
        m.mediaMessages.append(MediaSocketMessageData::fromJson(o));
    return m;
}

QJsonObject PollAnswer::toJson() const
{
    // The five values go out as they are held, with no check for empty ones, so the caller fills
    // them before writing.
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("pollId"), pollId}, {QStringLiteral("optionId"), optionId},
            {QStringLiteral("userId"), userId}, {QStringLiteral("userName"), userName}};
}

RoomStatusData RoomStatusData::fromJson(const QJsonObject &json)
{
    RoomStatusData d;
    const QJsonValue status = json.value(QStringLiteral("streamStatus"));
    // There are three outcomes: an absent status leaves the struct's own default, a recognised one
    // is taken, and one that roomStatusFromJson gives no value for becomes `preparing` instead of
    // failing the answer.
    if (!json::isAbsent(status)) d.streamStatus = roomStatusFromJson(status).value_or(RoomStatus::preparing);
    d.isPrivate = json::flag(json, QStringLiteral("isPrivate"), false);
    d.isLive = json::flag(json, QStringLiteral("isLive"), false);
    d.isChat = json::flag(json, QStringLiteral("isChat"), false);
    return d;
}

GetCurrentRoomStatusResponse GetCurrentRoomStatusResponse::fromJson(const QJsonObject &json)
{
    GetCurrentRoomStatusResponse r;
    r.state = json::integer(json, QStringLiteral("state"), 0);
    r.msg = json::text(json, QStringLiteral("msg"));
    // Without a `data` object r.data keeps its initial state, and the answer still reads.
    if (const auto data = json::optObject(json, QStringLiteral("data"))) r.data = RoomStatusData::fromJson(*data);
    return r;
}

GetCurrentUserBanStatusResponse GetCurrentUserBanStatusResponse::fromJson(const QJsonObject &json)
{
    GetCurrentUserBanStatusResponse r;
    // The value is not kept; this read can have an effect only by throwing.
    json::optFlag(json, QStringLiteral("success"));
    r.isBannedFromApplication = json::flag(json, QStringLiteral("isBannedFromApplication"), false);
    const QJsonValue ids = json.value(QStringLiteral("classIdsBanned"));
    // An absent list leaves classIdsBanned empty. One that is present must hold only texts, and
    // the first other element throws, so a partly read list of bans is never returned.
    if (!json::isAbsent(ids)) {
        if (!ids.isArray()) throw json::JsonTypeError(QStringLiteral("'classIdsBanned' must be a list"));
        for (const QJsonValue &id : ids.toArray()) {
            if (!id.isString()) throw json::JsonTypeError(QStringLiteral("'classIdsBanned' holds a non-text"));
            r.classIdsBanned.append(id.toString());
        }
    }
    return r;
}
