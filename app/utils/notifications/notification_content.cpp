/*
 * Turns a push message into what a notification displays and picks the channel it belongs to.
 * NotificationContent::from prefers the notification part, falls back to keys of the data map, and
 * sends the body through displayBody before storing it. Nothing is kept between calls except
 * constant tables, so equal messages give equal results.
 */
#include "utils/notifications/notification_content.h"

#include <QRegularExpression>
#include <QUrl>
#include <array>

namespace notifications {

namespace {

// A missing key reads as an empty text, so callers test for emptiness rather than presence.
QString contentText(const QVariantMap &data, const QString &key) { return data.value(key).toString(); }

bool isBareAudioLink(const QString &body)
{
    static const std::array<QLatin1StringView, 10> audioEndings = {
        QLatin1StringView(".m4a"), QLatin1StringView(".aac"),  QLatin1StringView(".mp3"),
        QLatin1StringView(".ogg"), QLatin1StringView(".oga"),  QLatin1StringView(".opus"),
        QLatin1StringView(".wav"), QLatin1StringView(".amr"),  QLatin1StringView(".webm"),
        QLatin1StringView(".flac")};
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    const QString text = body.trimmed();
    if (text.isEmpty() || text.contains(whitespace)) return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    const QString path = url.path().toLower();
    return std::any_of(audioEndings.cbegin(), audioEndings.cend(),
                       [&](QLatin1StringView ending) { return path.endsWith(ending); });
}

// FNV-1a over the UTF-16 text, kept to 31 bits: stable from run to run (the
// same message keeps its id), never negative.
int stableHash(const QString &text)
{
    // The product wraps modulo 2^32, which the hash relies on, so the type must stay unsigned and
    // 32 bits wide.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the value within int: an empty text leaves 2166136261, which
    // becomes 18652613.
    return int(hash & 0x7fffffffu);
}

std::optional<QString> nonEmpty(std::optional<QString> text)
{
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

} // namespace

std::optional<NotificationContent> NotificationContent::from(const PushMessage &message)
{
    const auto &part = message.notification;
    // A title set in the notification part wins even when empty; the data map is then not
    // consulted and the result is none.
    const QString title = part && part->title ? *part->title : contentText(message.data, QStringLiteral("notif_title"));
    if (title.isEmpty()) return std::nullopt;

    QString body;
    if (part && part->body) body = *part->body;
    else body = contentText(message.data, QStringLiteral("notif_body"));

    // An empty address counts as none at every step, so it never hides the next one.
    std::optional<QString> image;
    if (part) image = nonEmpty(part->androidImageUrl);
    if (part && !image) image = nonEmpty(part->appleImageUrl);
    // contentText gives an empty text for a missing key, and nonEmpty turns that into none, so
    // image never holds an empty address.
    if (!image) image = nonEmpty(contentText(message.data, QStringLiteral("notif_image")));

    NotificationContent content;
    // Without a message id the title is hashed instead, so two such messages with the same title
    // share an id.
    content.id = stableHash(message.messageId.value_or(title));
    content.title = title;
    content.body = displayBody(body, message.data);
    content.image = image;
    return content;
}

QString NotificationContent::displayBody(const QString &body, const QVariantMap &data)
{
    const QString kind = contentText(data, QStringLiteral("messageType")).toLower();
    if (kind == QLatin1String("audio") || kind == QLatin1String("voice") || isBareAudioLink(body))
        return QStringLiteral("🎤 Voice message");
    return body;
}

NotificationChannel resolveNotificationChannel(const QVariantMap &data, const QString &title)
{
    // The type is tested before the title, so a channel_message titled "Class starting soon" still
    // goes to channelMessages. DesktopNotifier compares this id to set its category hint, so both
    // places must change together.
    if (contentText(data, QStringLiteral("type")) == QLatin1String("channel_message"))
        return {QStringLiteral("channelMessages"), QStringLiteral("Channel Messages"),
                QStringLiteral("New message notifications from channels you follow"),
                NotificationChannel::Importance::max};
    if (title.toLower().contains(QLatin1String("class starting soon")))
        return {QStringLiteral("classNotifications"), QStringLiteral("Class Notifications"),
                QStringLiteral("This is used for class notifications")};
    return {QStringLiteral("promotionalNotifications"), QStringLiteral("Promotional Notifications"),
            QStringLiteral("This is used for promotional notifications")};
}

} // namespace notifications
