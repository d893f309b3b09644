#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The value types of broadcast channels: created complete, copied to change.
// JSON is read leniently (missing or null keys take their defaults, aliases in
// order) but a value of the wrong kind for a key fails with json::JsonTypeError.

enum class MessageType { text, image, audio, file, poll, service };
QString messageTypeName(MessageType type);
std::optional<MessageType> messageTypeByName(const QString &name);
// "voice" gives audio, "system" gives service; unknown or missing gives text.
MessageType messageTypeFromApiValue(const std::optional<QString> &value);

enum class MessageStatus { sending, sent, delivered, read };
QString messageStatusName(MessageStatus status);
std::optional<MessageStatus> messageStatusByName(const QString &name);

struct Reaction {
    QString emoji;
    qint64 count = 0;
    bool isMe = false;

    static Reaction fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const Reaction &) const = default;
};

struct PollOption {
    QString text;
    qint64 votes = 0;
    bool isMe = false;

    static PollOption fromJson(const QJsonObject &json);
    // The option with the given votes (the old ones when none) marked as the user's.
    PollOption copyWith(std::optional<qint64> votes = std::nullopt) const;
    // The votes as counted and shown: never below zero.
    qint64 countedVotes() const;
    bool operator==(const PollOption &) const = default;
};

struct PollData {
    QString question;
    QList<PollOption> options;
    bool isAnonymous = true;
    std::optional<int> correctOptionIndex;

    static PollData fromJson(const QJsonObject &json);
    bool hasVoted() const;
    qint64 totalVotes() const;
    // The option's share of all votes, 0..1; 0 when nobody voted.
    double percentageForOption(int index) const;
    // The poll with the user's vote on `index`; unchanged when already voted.
    PollData withVote(int index) const;
    // The wire form: options with text and votes only.
    QJsonObject toJson() const;
    bool operator==(const PollData &) const = default;
};

struct LinkPreview {
    QString url;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> imageUrl;
    std::optional<QString> siteName;

    static LinkPreview fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const LinkPreview &) const = default;
};

enum class ServiceAction { pinned, unpinned, unknown };
QString serviceActionName(ServiceAction action);
ServiceAction serviceActionFromApiValue(const std::optional<QString> &value);

struct ServiceEvent {
    ServiceAction action = ServiceAction::unknown;
    std::optional<QString> actorName;
    std::optional<QString> targetMessageId;
    std::optional<QString> targetPreview;

    // None unless the value is a JSON object.
    static std::optional<ServiceEvent> tryParse(const QJsonValue &value);
    QJsonObject toJson() const;
    // The notice shown for the event, or none.
    std::optional<QString> composeText() const;
    bool operator==(const ServiceEvent &) const = default;
};

struct Message {
    QString id;
    QString chatId;
    QString senderId;
    QString text;
    QDateTime timestamp = QDateTime::currentDateTime();
    MessageType type = MessageType::text;
    MessageStatus status = MessageStatus::sent;
    bool isMe = false;
    bool isEdited = false;
    bool isPinned = false;
    std::optional<QString> pinnedAt;
    std::optional<PollData> poll;
    std::optional<ServiceEvent> service;
    std::optional<QString> filePath;
    std::optional<LinkPreview> linkPreview;
    std::optional<QString> thumbnailUrl;
    QList<Reaction> reactions;
    qint64 viewCount = 0;

    static Message fromJson(const QJsonObject &json);
    // Whether fromJson reads the payload without failing.
    static bool isReadable(const QJsonObject &json);
    // The wire form (payload of "send_message").
    QJsonObject toJson() const;
    bool operator==(const Message &) const = default;
};

struct User {
    QString id;
    QString name;
    std::optional<QString> imageUrl;
    std::optional<QString> rawAvatarUrl;
    bool isOnline = false;
    std::optional<QDateTime> lastSeen;

    // The image, else the second image, else a generated initials avatar.
    QString avatarUrl() const;
    QJsonObject toJson() const;
    bool operator==(const User &) const = default;
};

struct Chat {
    QString id;
    User user;
    std::optional<Message> lastMessage;
    qint64 unreadCount = 0;
    bool isChannel = false;
    qint64 subscriberCount = 0;
    bool isSubscribed = false;
    QString description;
    std::optional<QString> shareLink;
    bool isMuted = false;
    std::optional<QDateTime> mutedUntil;
    std::optional<QDateTime> lastOpenedAt;
    bool isTyping = false;

    Chat copyWith(std::optional<QDateTime> lastOpenedAt) const;
    bool operator==(const Chat &) const = default;
};

// The choices of the mute dialog, in their order.
// ("forever" is a macro of Qt.)
enum class ChannelMuteDuration { oneHour, fourHours, eightHours, oneDay, oneWeek, indefinitely };
QList<ChannelMuteDuration> channelMuteDurations();
QString channelMuteLabel(ChannelMuteDuration duration);
// None for a mute without end.
std::optional<qint64> channelMuteSeconds(ChannelMuteDuration duration);
// Whole minutes of the duration, 0 for a mute without end.
int channelMuteApiMinutes(ChannelMuteDuration duration);
// The end of a mute started at `start`, none for a mute without end.
std::optional<QDateTime> channelMuteExpiryFrom(ChannelMuteDuration duration, const QDateTime &start);

// The answer of the mute endpoint.
struct ChannelMuteState {
    bool isMuted = false;
    // Local time; none for a mute without end (or an end that did not read).
    std::optional<QDateTime> mutedUntil;

    static ChannelMuteState fromJson(const QJsonObject &json);
};

// The kinds of shared content a channel lists, one tab each, in tab order.
enum class SharedContentType { media, files, links, voice, polls };
// The name sent as the `type` query value.
QString sharedContentTypeName(SharedContentType type);

struct SharedContentTab {
    QString label;
    SharedContentType type;
    static const QList<SharedContentTab> &all();
};

// ISO-8601 text with milliseconds: local times without a zone, UTC with "Z".
QString isoText(const QDateTime &time);
