#pragma once

#include "model/help/help_topic.h"
#include "model/support/grievance_access.h"
#include "model/support/support_message.h"
#include "model/support/support_ticket.h"

#include <QJsonValue>
#include <QObject>
#include <functional>
#include <memory>

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class Clock;
class SocketIoClient;

// The grievance window as last loaded or stored; told of every change.
class GrievanceNotifier : public QObject {
    Q_OBJECT
public:
    const std::optional<GrievanceAccess> &value() const { return m_value; }
    void set(std::optional<GrievanceAccess> value)
    {
        if (value == m_value) return;
        m_value = std::move(value);
        emit changed();
    }

signals:
    void changed();

private:
    std::optional<GrievanceAccess> m_value;
};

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

    // The grievance window: read from the store (a contact of an earlier run
    // drops it), started by the first support question of a run of them,
    // and marked used by a grievance contact.
    GrievanceNotifier &grievanceNotifier() { return m_grievance; }
    GrievanceAccess loadGrievanceAccess();
    void recordSupportQuestion();
    void recordGrievanceContact();
    // Tests pin the time; the default is the system clock.
    void setClock(const Clock *clock);
    // Signing out forgets the window and this run's contact.
    void forgetGrievance();

private:
    SupportChatRepository();
    void saveGrievanceAccess(const GrievanceAccess &access);
    QDateTime now() const;
    void emitIfSocket(const QString &event, const QJsonObject &payload);

    std::unique_ptr<SocketIoClient, void (*)(SocketIoClient *)> m_socket{nullptr, nullptr};
    quint64 m_connectGeneration = 0;
    GrievanceNotifier m_grievance;
    bool m_contactedThisRun = false;
    const Clock *m_clock;
};
