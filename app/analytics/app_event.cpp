/*
 * Turns recorded events into JSON payloads and breadcrumb text. One constant table ties each event
 * type to its two spellings, and the name lookups in both directions and the list of types read
 * from it. The two payload builders insert their keys in a fixed order and share one time format,
 * and an absent optional value leaves no key behind.
 */
#include "analytics/app_event.h"

#include <QTimeZone>

namespace app_event_type {

namespace {

struct Names {
    AppEventType type;
    const char *eventName;
    const char *identifier;
};

// A new AppEventType needs a row here, because nothing at compile time ties the enum to the table.
// Without one, namesOf answers with the first row, the names of appOpen, and all() leaves the type
// out.
const Names kNames[] = {
    {AppEventType::appOpen, "APP_OPEN", "appOpen"},
    {AppEventType::courseClick, "COURSE_CLICK", "courseClick"},
    {AppEventType::courseView, "COURSE_VIEW", "courseView"},
    {AppEventType::followInstagramClick, "FOLLOW_INSTAGRAM_CLICK", "followInstagramClick"},
    {AppEventType::followTelegramClick, "FOLLOW_TELEGRAM_CLICK", "followTelegramClick"},
    {AppEventType::followWhatsappClick, "FOLLOW_WHATSAPP_CLICK", "followWhatsappClick"},
    {AppEventType::followYoutubeClick, "FOLLOW_YOUTUBE_CLICK", "followYoutubeClick"},
    {AppEventType::helpCallClick, "HELP_CALL_CLICK", "helpCallClick"},
    {AppEventType::helpEmailClick, "HELP_EMAIL_CLICK", "helpEmailClick"},
    {AppEventType::helpWhatsappClick, "HELP_WHATSAPP_CLICK", "helpWhatsappClick"},
    {AppEventType::highScore, "HIGH_SCORE", "highScore"},
    {AppEventType::liveClassJoined, "LIVE_CLASS_JOINED", "liveClassJoined"},
    {AppEventType::login, "LOGIN", "login"},
    {AppEventType::logout, "LOGOUT", "logout"},
    {AppEventType::lowScore, "LOW_SCORE", "lowScore"},
    {AppEventType::notificationClicked, "NOTIFICATION_CLICKED", "notificationClicked"},
    {AppEventType::registerEvent, "REGISTER", "register"},
    {AppEventType::screenView, "SCREEN_VIEW", "screenView"},
    {AppEventType::testStarted, "TEST_STARTED", "testStarted"},
    {AppEventType::testSubmitted, "TEST_SUBMITTED", "testSubmitted"},
    {AppEventType::videoCompleted, "VIDEO_COMPLETED", "videoCompleted"},
    {AppEventType::watchDemo, "WATCH_DEMO", "watchDemo"},
    {AppEventType::watchVideo, "WATCH_VIDEO", "watchVideo"},
};

const Names &namesOf(AppEventType type)
{
    for (const Names &names : kNames)
        if (names.type == type) return names;
    return kNames[0];
}

} // namespace

const QList<AppEventType> &all()
{
    // Built from the table on the first call and shared afterwards, so the returned reference
    // stays valid.
    static const QList<AppEventType> types = [] {
        QList<AppEventType> list;
        for (const Names &names : kNames) list.append(names.type);
        return list;
    }();
    return types;
}

QString eventName(AppEventType type) { return QString::fromLatin1(namesOf(type).eventName); }

QString identifier(AppEventType type) { return QString::fromLatin1(namesOf(type).identifier); }

// The match is exact and case-sensitive: "COURSE_VIEW" gives courseView, while "courseView" gives
// nullopt.
std::optional<AppEventType> fromEventName(const QString &name)
{
    for (const Names &names : kNames)
        if (name == QLatin1String(names.eventName)) return names.type;
    return std::nullopt;
}

} // namespace app_event_type

// The conversion to UTC has to come first, since the Z is appended as plain text: 18:00:00.250 at
// UTC+05:30 becomes 12:30:00.250Z.
QString formatOccurredAt(const QDateTime &time)
{
    // Qt keeps milliseconds only, so the optional microsecond digits never appear.
    return time.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        + QLatin1Char('Z');
}

OrderedJsonObject AppEvent::toPayload(const AppEventContext &context) const
{
    OrderedJsonObject payload;
    payload.insert(QStringLiteral("eventName"), app_event_type::eventName(type));
    payload.insert(QStringLiteral("occurredAt"), formatOccurredAt(occurredAt));
    payload.insert(QStringLiteral("sessionId"), context.sessionId);
    payload.insert(QStringLiteral("platform"), context.platform);
    // The user and device ids are left out when empty as well as when absent. The fields from
    // appVersion to durationSeconds are written whenever they hold a value, so a score of 0 stays
    // in the payload.
    if (context.userId && !context.userId->isEmpty()) payload.insert(QStringLiteral("userId"), *context.userId);
    if (context.deviceId && !context.deviceId->isEmpty())
        payload.insert(QStringLiteral("deviceId"), *context.deviceId);
    if (context.appVersion) payload.insert(QStringLiteral("appVersion"), *context.appVersion);
    if (screenName) payload.insert(QStringLiteral("screenName"), *screenName);
    if (courseId) payload.insert(QStringLiteral("courseId"), *courseId);
    if (classId) payload.insert(QStringLiteral("classId"), *classId);
    if (videoId) payload.insert(QStringLiteral("videoId"), *videoId);
    if (testId) payload.insert(QStringLiteral("testId"), *testId);
    if (score) payload.insert(QStringLiteral("score"), *score);
    if (durationSeconds) payload.insert(QStringLiteral("durationSeconds"), *durationSeconds);
    if (properties && !properties->isEmpty()) payload.insert(QStringLiteral("properties"), *properties);
    return payload;
}

QString AppEvent::breadcrumbMessage() const
{
    QStringList pairs;
    // Pointers to the members avoid copying the strings; *id is the optional and **id its text. A
    // courseView event with courseId 7 and no other id gives "courseView {course: 7}", and without
    // ids only the identifier remains.
    const std::pair<const char *, const std::optional<QString> *> ids[] = {
        {"course", &courseId}, {"class", &classId}, {"video", &videoId}, {"test", &testId}};
    for (const auto &[key, id] : ids)
        if (*id && !(*id)->isEmpty()) pairs.append(QString::fromLatin1(key) + QStringLiteral(": ") + **id);
    const QString name = app_event_type::identifier(type);
    if (pairs.isEmpty()) return name;
    return name + QStringLiteral(" {") + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The user and device ids are plain strings, so an empty one stands for unknown and leaves its key
// out. notificationId is optional instead, and is written even when its text is empty.
OrderedJsonObject notificationReceivedPayload(const QDateTime &occurredAt, const QString &platform,
                                              const QString &userId, const QString &deviceId,
                                              const std::optional<QString> &notificationId,
                                              const OrderedJsonObject &properties)
{
    OrderedJsonObject payload;
    payload.insert(QStringLiteral("eventName"), QString::fromLatin1(kNotificationReceivedEventName));
    payload.insert(QStringLiteral("occurredAt"), formatOccurredAt(occurredAt));
    payload.insert(QStringLiteral("platform"), platform);
    if (!userId.isEmpty()) payload.insert(QStringLiteral("userId"), userId);
    if (!deviceId.isEmpty()) payload.insert(QStringLiteral("deviceId"), deviceId);
    if (notificationId) payload.insert(QStringLiteral("notificationId"), *notificationId);
    if (!properties.isEmpty()) payload.insert(QStringLiteral("properties"), properties);
    return payload;
}
