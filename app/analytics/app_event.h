#pragma once

#include "utils/json/ordered_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The kinds of app events the client records.
enum class AppEventType {
    appOpen,
    courseClick,
    courseView,
    followInstagramClick,
    followTelegramClick,
    followWhatsappClick,
    followYoutubeClick,
    helpCallClick,
    helpEmailClick,
    helpWhatsappClick,
    highScore,
    liveClassJoined,
    login,
    logout,
    lowScore,
    notificationClicked,
    registerEvent, // the sign-up; "register" is a C++ keyword
    screenView,
    testStarted,
    testSubmitted,
    videoCompleted,
    watchDemo,
    watchVideo,
};

namespace app_event_type {
const QList<AppEventType> &all();
// The upper-snake name the service receives ("VIDEO_COMPLETED").
QString eventName(AppEventType type);
// The value's own identifier ("videoCompleted"), used in crash breadcrumbs.
QString identifier(AppEventType type);
std::optional<AppEventType> fromEventName(const QString &name);
} // namespace app_event_type

// The name of the event sent on its own, outside the queue.
inline constexpr auto kNotificationReceivedEventName = "NOTIFICATION_RECEIVED";

// What the sender adds to every queued event.
struct AppEventContext {
    QString sessionId;
    QString platform;
    std::optional<QString> userId;   // written when not empty
    std::optional<QString> deviceId; // written when not empty
    std::optional<QString> appVersion;
};

// One recorded moment. An optional member is "given" when it holds a value;
// a given empty text is sent unchanged.
struct AppEvent {
    AppEventType type = AppEventType::appOpen;
    QDateTime occurredAt; // converted to UTC when written
    std::optional<QString> screenName;
    std::optional<QString> courseId;
    std::optional<QString> classId;
    std::optional<QString> videoId;
    std::optional<QString> testId;
    std::optional<double> score;
    std::optional<qint64> durationSeconds;
    std::optional<OrderedJsonObject> properties;

    // The queued payload, keys in the service's order: eventName, occurredAt,
    // sessionId, platform, userId, deviceId, appVersion, screenName, courseId,
    // classId, videoId, testId, score, durationSeconds, properties.
    OrderedJsonObject toPayload(const AppEventContext &context) const;

    // The crash breadcrumb text: the type's identifier, then the non-empty ids
    // as "{course: 1, class: 2}" in the order course, class, video, test.
    QString breadcrumbMessage() const;
};

// UTC, extended ISO 8601 with milliseconds and a trailing Z.
QString formatOccurredAt(const QDateTime &time);

// The payload of a notification received in the background, sent on its own:
// no session id and no app version.
OrderedJsonObject notificationReceivedPayload(const QDateTime &occurredAt, const QString &platform,
                                              const QString &userId, const QString &deviceId,
                                              const std::optional<QString> &notificationId,
                                              const OrderedJsonObject &properties);
