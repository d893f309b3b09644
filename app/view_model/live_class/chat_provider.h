#pragma once

#include "model/download/available_resolution_list.h"
#include "model/live_class/live_class_records.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/live_class/chat_messages_model.h"
#include "view_model/live_class/live_class_socket.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The live-class chat store: one object for the whole program. It owns the
// room connection and turns the room's events into the lists and flags that
// the chat panel and the poll cards show, and offers what they call: send,
// delete, vote, report, switch between the public and the private chat,
// retry. Nothing of it is stored on disk.
//
// An operation that could not leave the machine (the room is not connected)
// changes nothing and says so; it never pretends to have been sent.
class ChatProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString connectionState READ connectionStateName NOTIFY changed)
    Q_PROPERTY(bool canSendChat READ canSendChat NOTIFY changed)
    Q_PROPERTY(bool isChatUnavailable READ isChatUnavailable NOTIFY changed)
    Q_PROPERTY(QString chatLockMessage READ chatLockMessageText NOTIFY changed)
    Q_PROPERTY(QString chatMode READ chatMode NOTIFY changed)
    Q_PROPERTY(bool privateOnly READ privateOnly NOTIFY changed)
    Q_PROPERTY(bool isBanned READ isBanned NOTIFY changed)
    Q_PROPERTY(QString ticketUserId READ ticketUserId NOTIFY changed)
    Q_PROPERTY(QString roomId READ roomId NOTIFY changed)
    // The messages of the current chat mode, followed row by row.
    Q_PROPERTY(ChatMessagesModel *shownMessages READ shownMessagesModel CONSTANT)
    Q_PROPERTY(QVariantMap pinnedMessage READ pinnedMessageView NOTIFY changed)
    Q_PROPERTY(int streamRevision READ streamRevision NOTIFY changed)
    // The class's tests: no room message carries them, so the list stays empty.
    Q_PROPERTY(QVariantList testList READ testList CONSTANT)
public:
    QVariantList testList() const { return {}; }
    static ChatProvider &getInstance();
    static ChatProvider *create(QQmlEngine *, QJSEngine *);
    ~ChatProvider() override;

    // The class player's calls. The room belongs to the page that joined it
    // (`owner`, the page's identity): `release` by any other page leaves it
    // alone, so a closing page never stops the room of the page after it.
    void start(const QString &classId, bool isLive, quint64 owner = 0);
    Q_INVOKABLE void stop();
    // Leaves the room when `owner` joined it last; false otherwise.
    bool release(quint64 owner);
    void setRoomStatus(RoomStatus status);
    void setUserBanned();
    // The download qualities of one class; the first row is picked.
    void setAvailableResolutionList(QList<AvailableResolutionList> list, const QString &classId);
    bool hasResolutionsFor(const QString &classId) const;
    // The student's pick among the stored qualities.
    void selectResolution(int index);
    const QList<AvailableResolutionList> &availableResolutionList() const { return m_availableResolutionList; }
    QString resolutionClassId() const { return m_resolutionClassId; }
    Q_INVOKABLE void setChatMode(const QString &mode, bool isForce = false);
    void consumeRejectedDraft() { m_rejectedDraft.reset(); }
    // Asks the service for the room's state (chat mode, stream status) and the
    // user's chat bans, and applies what it learns. Failures are logged and
    // count as no information.
    Q_INVOKABLE void loadRoomState(const QString &classId);

    // The panel's and the poll card's calls. Each returns whether the request
    // left for the room.
    Q_INVOKABLE bool sendMessage(bool isPrivate, const QString &text, const QString &roomId);
    Q_INVOKABLE bool deleteChatMessage(const QString &messageId, const QString &roomId, bool isPrivate);
    Q_INVOKABLE bool submitPollAnswer(const QString &optionId, const QString &pollId, const QString &roomId);
    Q_INVOKABLE bool reportUserEvent(const QString &roomId, const QString &userId, const QString &userName);
    Q_INVOKABLE void retry();
    // The panel tells the student's own messages apart by their id: without
    // one, every message would read as someone else's.
    Q_INVOKABLE void notePanelBuilt() const;

    bool canSendChat() const;
    bool isChatUnavailable() const { return m_socket->state() == LiveConnectionState::failed; }
    std::optional<QString> chatLockMessage() const;
    QString chatLockMessageText() const { return chatLockMessage().value_or(QString()); }
    QString ticketUserId() const { return m_socket->ticket() ? m_socket->ticket()->userId : QString(); }
    QString roomId() const { return m_socket->roomId(); }
    QString connectionStateName() const { return liveConnectionStateName(m_socket->state()); }

    const QList<ChatSocketMessageData> &chatList() const { return m_chatList; }
    const QList<ChatSocketMessageData> &privateChatList() const { return m_privateChatList; }
    const QList<MediaSocketMessageData> &mediaMessageList() const { return m_mediaMessages; }
    const std::optional<ChatSocketMessageData> &pinnedMessage() const { return m_pinnedMessage; }
    std::optional<RoomStatus> streamStatus() const { return m_streamStatus; }
    int streamRevision() const { return m_streamRevision; }
    bool isBanned() const { return m_isBanned; }
    bool privateOnly() const { return m_privateOnly; }
    QString chatMode() const { return m_chatMode; }
    bool privateModeRejected() const { return m_privateModeRejected; }
    std::optional<QString> rejectedDraft() const { return m_rejectedDraft; }
    const std::optional<PollAnswer> &pendingVote() const { return m_pendingVote; }
    PollRef findPoll(const QString &pollId);

    // What the screens show: the messages of the current chat mode, and the pin.
    QList<QVariantMap> shownMessages() const;
    ChatMessagesModel *shownMessagesModel() const { return m_shownMessages; }
    QVariantMap pinnedMessageView() const;
    // One poll for a poll card: question, duration, options, votes.
    Q_INVOKABLE QVariantMap pollView(const QString &pollId);

    // One colour per sender, the same on every run.
    Q_INVOKABLE QColor senderColor(const QString &userId) const;

    LiveClassSocket &socket() { return *m_socket; }

    static const QString notConnectedText;

signals:
    void changed();

private:
    ChatProvider();
    void onEvent(const QString &event, const QJsonValue &payload);
    void onDenial(const SocketDenial &denial);
    void onSocketStateChanged();
    void clearRoomState();
    void notify();
    QCoro::Task<> fetchRoomStatus(QString classId);
    QCoro::Task<> fetchBanStatus(QString classId);
    std::optional<ChatSocketMessageData> parseMessage(const QJsonValue &payload);
    void mergeHistory(QList<ChatSocketMessageData> &target, const QJsonValue &payload);
    void onMediaMessages(const QJsonValue &payload);
    void onPrivateModeUpdate(const QJsonValue &payload);
    void onStreamUpdate(const QJsonValue &payload);
    void changeRoomStatus(RoomStatus status);
    void onUserBanned(const QJsonValue &payload);
    void onPollUpdate(const QJsonValue &payload);
    void onPollEnded(const QJsonValue &payload);
    void rollbackVote();
    void rollbackReport();
    QVariantMap messageView(const ChatSocketMessageData &message) const;

    LiveClassSocket *m_socket = nullptr;
    QList<ChatSocketMessageData> m_chatList;
    QList<ChatSocketMessageData> m_privateChatList;
    QList<MediaSocketMessageData> m_mediaMessages;
    std::optional<ChatSocketMessageData> m_pinnedMessage;
    std::optional<RoomStatus> m_streamStatus;
    QList<AvailableResolutionList> m_availableResolutionList;
    QString m_resolutionClassId;
    bool m_isBanned = false;
    bool m_privateOnly = false;
    QString m_chatMode = QStringLiteral("public");
    bool m_isLiveClass = false;
    quint64 m_roomOwner = 0;
    int m_streamRevision = 0;
    bool m_privateModeRejected = false;
    std::optional<QString> m_rejectedDraft;
    std::optional<QString> m_lastSentText;
    std::optional<PollAnswer> m_pendingVote;
    QList<ChatSocketMessageData> m_pendingReportedMessages;
    ChatMessagesModel *m_shownMessages = nullptr;
    SignOutRegistry::Registration m_signOut;
};
