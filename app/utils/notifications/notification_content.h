#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace notifications {

// A push message as it would reach this program: its id, its data map and
// the notification part a sender may add.
struct PushMessage {
    struct Notification {
        std::optional<QString> title;
        std::optional<QString> body;
        std::optional<QString> androidImageUrl;
        std::optional<QString> appleImageUrl;
    };
    std::optional<QString> messageId;
    QVariantMap data;
    std::optional<Notification> notification;
};

// What a notification the program shows itself displays.
struct NotificationContent {
    int id = 0;
    QString title; // never empty
    QString body;
    std::optional<QString> image; // picture address; never an empty text

    // None when the message names no title.
    static std::optional<NotificationContent> from(const PushMessage &message);
    // A voice message reads as such rather than as its bare link.
    static QString displayBody(const QString &body, const QVariantMap &data);
};

struct NotificationChannel {
    enum class Importance { normal, max };
    QString id;
    QString name;
    QString description;
    Importance importance = Importance::normal;

    bool operator==(const NotificationChannel &) const = default;
};

NotificationChannel resolveNotificationChannel(const QVariantMap &data, const QString &title);

} // namespace notifications
