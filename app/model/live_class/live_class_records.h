#pragma once

#include "response/course_content/class_records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Records that cross the live-class room connection, in both directions, and
// the two REST answers about a room and the user's chat bans. Reading a
// record whose required key is missing or of the wrong kind throws
// json::JsonTypeError; the chat store drops such a record and logs it.
enum class ChatSocketMessageType { text, image, pdf, audio, poll };
ChatSocketMessageType chatMessageTypeFromJson(const QJsonValue &value);
QString chatMessageTypeName(ChatSocketMessageType type);

struct LivePollOption {
    QString option;
    bool isCorrect = false;
    qint64 votes = 0;
    QString id;
    static LivePollOption fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct UserVotes {
    QString userId;
    QString userName;
    QString optionId = QStringLiteral("-1");
    qint64 timestamp = 0;
    static UserVotes fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct LivePoll {
    QString pollId;
    QString question;
    qint64 duration = 0;
    QList<LivePollOption> options;
    std::optional<QString> correctOptionId;
    QList<UserVotes> votes;
    static LivePoll fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Polls are shared between the store's message and the cards that show it,
// and changed in place as votes and results arrive.
using PollRef = std::shared_ptr<LivePoll>;

struct ChatSocketMessageData {
    std::optional<QString> roomId;
    std::optional<QString> id;
    QJsonValue message;
    QString userId;
    QString userName;
    qint64 timestamp = 0;
    ChatSocketMessageType type = ChatSocketMessageType::text;
    std::optional<QString> fileName;
    PollRef poll;

    static ChatSocketMessageData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The text of a text message, the address of a file message.
    QString messageText() const { return message.isString() ? message.toString() : QString(); }
};

struct ChatSocketMessage {
    QString roomId;
    QString roomName;
    QString recipientUserId;
    ChatSocketMessageData data;
    QJsonObject toJson() const;
    QJsonObject toJsonPrivate() const;
};

struct MediaSocketMessageData {
    QString id;
    QString message;
    QString fileName;
    ChatSocketMessageType type = ChatSocketMessageType::text;
    bool isDownloadable = false;
    static MediaSocketMessageData fromJson(const QJsonObject &json);
};

struct MediaSocketMessage {
    QList<MediaSocketMessageData> mediaMessages;
    static MediaSocketMessage fromJson(const QJsonObject &json);
};

struct PollAnswer {
    QString roomId;
    QString pollId;
    QString optionId;
    QString userId;
    QString userName;
    QJsonObject toJson() const;
};

struct RoomStatusData {
    std::optional<RoomStatus> streamStatus;
    bool isPrivate = false;
    bool isLive = false;
    bool isChat = false;
    static RoomStatusData fromJson(const QJsonObject &json);
};

struct GetCurrentRoomStatusResponse {
    qint64 state = 0;
    QString msg;
    std::optional<RoomStatusData> data;
    static GetCurrentRoomStatusResponse fromJson(const QJsonObject &json);
};

struct GetCurrentUserBanStatusResponse {
    bool isBannedFromApplication = false;
    QStringList classIdsBanned;
    static GetCurrentUserBanStatusResponse fromJson(const QJsonObject &json);
    bool bansClass(const QString &classId) const
    {
        return isBannedFromApplication || classIdsBanned.contains(classId);
    }
};
