#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

// In this order: the status pill picks its colours by position.
enum class SupportTicketStatus { open, answered, closed };

namespace SupportTicketStatuses {
QString label(SupportTicketStatus status);
// "answered"; "closed" or "resolved"; anything else is open.
SupportTicketStatus parse(const QJsonValue &value);
} // namespace SupportTicketStatuses

struct SupportTicketReply {
    QString text;
    std::optional<QDateTime> sentAt;
    std::optional<QString> fileUrl;
    bool fromSupport = true;

    static SupportTicketReply fromJson(const QJsonObject &json);
};

// A ticket as the service last sent it; a newer copy replaces it whole.
struct SupportTicket {
    QString id;
    // "#42" for a whole number, the service's text otherwise.
    QString number;
    std::optional<QString> topic;
    QString subject;
    SupportTicketStatus status = SupportTicketStatus::open;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> replyExpectedBy;
    std::optional<QString> message;
    std::optional<QString> attachmentUrl;
    // Oldest first; never a reply with neither text nor file.
    QList<SupportTicketReply> replies;

    // The trimmed topic with its first letter upper-cased.
    std::optional<QString> topicLabel() const;
    // "We’ll reply by " applies: open, a promised time, and support has
    // not answered last.
    bool awaitsReply() const;

    static SupportTicket fromJson(const QJsonObject &json);
    // What the screens show: id, number, subject, status (0..2), statusLabel,
    // subtitle, raised, replyBy, meta, message, attachmentUrl, closed,
    // replies [{text, header, fileUrl, fromSupport}], noReplyYet.
    QVariantMap toView(const QDateTime &now) const;
};

// "5 Mar" in the current year, else "5 Mar 2025", in local time.
QString supportTicketDay(const QDateTime &at, const QDateTime &now);
// The day, then ", 3:07 pm".
QString supportTicketDate(const QDateTime &at, const QDateTime &now);

Q_DECLARE_METATYPE(SupportTicket)
