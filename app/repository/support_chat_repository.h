#pragma once

#include "model/help/help_topic.h"
#include "model/support/support_ticket.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The one client of the support desk: the help catalogue and the student's
// tickets. Failures of the calls are passed on as the shared client gives
// them; an answer without what was asked fails with its own text.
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

private:
    SupportChatRepository() = default;
};
