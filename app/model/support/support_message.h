#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One message of the student's support conversation. Every field is taken in
// its text form, whatever JSON type the service sent.
struct SupportMessage {
    QString id;
    QString senderType;
    QString message;
    QString type = QStringLiteral("text");
    std::optional<QString> fileUrl;
    QDateTime createdAt;

    bool isUser() const { return senderType == QLatin1String("user"); }

    // `id`, else `_id`; a missing or unreadable `createdAt` is now.
    static SupportMessage fromJson(const QJsonObject &json);
};

// One page of history, as the service ordered it.
struct GetSupportMessagesResponse {
    QList<SupportMessage> messages;
    std::optional<QString> nextCursor;
    bool hasMore = false;

    // From the whole answer: its optional `data` object.
    static GetSupportMessagesResponse fromReply(const QJsonObject &reply);
};
