#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The chat section of a realtime token.
struct TicketChat {
    bool canSend = true;
    QStringList reasons; // ordered, no duplicates
    qint64 version = 0;
    static TicketChat fromJson(const std::optional<QJsonObject> &json);
    QString toString() const;
};

// A realtime token as the client reads it. The server signs it; the client
// only decodes its payload to learn who it is in the room and whether it may
// chat. Nothing here verifies the signature, and nothing depends on the
// expiry: the server's refusal is what makes the client mint anew.
struct RealtimeTicket {
    QString token;
    QString userId;
    QString classId;
    QString name;
    QString role = QStringLiteral("viewer");
    TicketChat chat;
    std::optional<QDateTime> expiresAt;

    static RealtimeTicket parse(const QString &token);
    static QJsonObject decodePayload(const QString &token);
    // Never carries the token nor the name.
    QString toString() const;
};

// The room's send policy: starts from the ticket on every connect, then
// follows moderation updates of strictly increasing version; a CHAT_MUTED
// refusal latches it shut until the next connect.
class ChatPolicy {
public:
    void resetToTicket(const TicketChat &chat);
    bool applyModerationUpdate(const QJsonObject &update);
    bool latchDenied(const QStringList &reasons);

    bool canSend() const { return m_canSend; }
    bool denied() const { return m_denied; }
    bool allowsSending() const { return m_canSend && !m_denied; }
    qint64 version() const { return m_version; }
    QStringList reasons() const;
    QString toString() const;

private:
    bool m_canSend = true;
    QStringList m_reasons;
    qint64 m_version = 0;
    bool m_denied = false;
    QStringList m_deniedReasons;
};
