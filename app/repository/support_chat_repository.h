#pragma once

#include "model/help/help_topic.h"
#include "model/support/support_message.h"
#include "model/support/support_ticket.h"

#include <QJsonValue>
#include <functional>
#include <memory>

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class SocketIoClient;

// What the live support connection hands its owner; each may be empty.
struct SupportChatCallbacks {
    std::function<void(const QJsonValue &)> onError;
    std::function<void(const SupportMessage &)> onMessage;
    std::function<void()> onRead;
    std::function<void()> onTypingStart;
    std::function<void()> onTypingStop;
    // The connection was lost (the client reconnects by itself).
    std::function<void()> onDisconnect;
};

// The one client of the support desk: the help catalogue, the student's
// tickets and the live support conversation. Failures of the calls are
// passed on as the shared client gives them; an answer without what was
// asked fails with its own text.
class SupportChatRepository {
public:
    static SupportChatRepository &getInstance();

    // Empty when `data` is not an object.
    QCoro::Task<QList<HelpTopic>> getHelpTopics();

    QCoro::Task<QList<SupportTicket>> getTickets();
    QCoro::Task<SupportTicket> getTicket(QString ticketId);
    // Completes even when the help centre closes meanwhile.
    QCoro::Task<SupportTicket> raiseTicket(QString topicId, QString topic, QString subject, QString message,
                                           std::optional<QString> attachmentUrl);
    QCoro::Task<SupportTicket> replyToTicket(QString ticketId, QString message, std::optional<QString> fileUrl);
    // The uploaded file's address.
    QCoro::Task<QString> uploadAttachment(QString filePath);

    // The bodies as sent, members in the service's order.
    static QByteArray raiseBody(const QString &topicId, const QString &topic, const QString &subject,
                                const QString &message, const std::optional<QString> &attachmentUrl);
    static QByteArray replyBody(const QString &message, const std::optional<QString> &fileUrl);

    // The conversation over REST: a page of 50 (older than `before`), a send,
    // and the read mark (false on any failure, which is logged).
    QCoro::Task<GetSupportMessagesResponse> getMessages(std::optional<QString> before = std::nullopt);
    QCoro::Task<std::optional<SupportMessage>> sendMessage(QString message);
    QCoro::Task<bool> markRead();

    // Replaces any live connection with a new one on the support namespace,
    // authenticated by the stored token; completes once the socket is set up,
    // not connected. An empty token, or a newer connect() or disconnect()
    // while the token is read, leaves no socket.
    QCoro::Task<> connect(SupportChatCallbacks callbacks);
    void disconnect();
    bool hasSocket() const { return bool(m_socket); }
    bool isSocketConnected() const;
    // Events emitted while the socket is still connecting wait in its buffer.
    void sendMessageViaSocket(const QString &message);
    void startTyping();
    void stopTyping();
    // False without a socket; true once handed to it, sent or buffered.
    bool markReadViaSocket();

private:
    SupportChatRepository() = default;
    void emitIfSocket(const QString &event, const QJsonObject &payload);

    std::unique_ptr<SocketIoClient, void (*)(SocketIoClient *)> m_socket{nullptr, nullptr};
    quint64 m_connectGeneration = 0;
};
