/*
 * Builds an event for each recorded moment, stamps it with the current UTC time and passes it to
 * the installed sink. The operations fill an AppEvent and hand it to the private track, which
 * looks up the sink at that instant and logs whatever it throws; the background notification
 * instead awaits the sink's standalone call. The sink and the activity marker are process-wide
 * statics, and while no sink is set a logging one stands in. Video watching, live classes and
 * tests run the marker before their event is built.
 */
#include "analytics/app_events.h"

#include "utils/logging/logging_manager.h"

#include <cmath>

namespace {

// Until the event queue is there, events are only logged.
class LoggingSink final : public AppEventsSink {
public:
    void track(const AppEvent &event) override
    {
        // Counts only events meant for the queue; the standalone event below is logged without
        // being counted.
        ++lost;
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEvents: %1 not queued (no event queue)")
                                     .arg(app_event_type::eventName(event.type)));
    }
    QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override
    {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEvents: %1 not sent (no event queue)")
                                     .arg(QString::fromLatin1(kNotificationReceivedEventName)));
        co_return;
    }
    quint64 lost = 0;
};

LoggingSink &loggingSink()
{
    static LoggingSink sink;
    return sink;
}

// Returns the slot by reference so that setSink can exchange the pointer in place. The slot does
// not own the sink: whoever installs one has to replace it before destroying it.
AppEventsSink *&currentSink()
{
    static AppEventsSink *sink = nullptr;
    return sink;
}

// Evaluated again for each event, so a newly installed or removed sink takes effect with the next
// one.
AppEventsSink &sink() { return currentSink() ? *currentSink() : loggingSink(); }

std::function<void()> &activityMarker()
{
    static std::function<void()> marker;
    return marker;
}

// The time is taken here, not when the sink writes the event, so an event that waits in a buffer
// keeps the moment it happened.
AppEvent eventOf(AppEventType type)
{
    AppEvent event;
    event.type = type;
    event.occurredAt = QDateTime::currentDateTimeUtc();
    return event;
}

OrderedJsonObject propertiesOf(std::initializer_list<std::pair<QString, QJsonValue>> entries)
{
    OrderedJsonObject properties;
    for (const auto &[key, value] : entries) properties.insert(key, value);
    return properties;
}

} // namespace

AppEventsSink *AppEvents::setSink(AppEventsSink *newSink) { return std::exchange(currentSink(), newSink); }

std::function<void()> AppEvents::setActivityMarker(std::function<void()> marker)
{
    return std::exchange(activityMarker(), std::move(marker));
}

void AppEvents::track(AppEvent event)
{
    try {
        // The sink gets a const reference, so the event is still intact when the handler reads its
        // type for the log line.
        sink().track(event);
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEvents: tracking %1 failed")
                                     .arg(app_event_type::eventName(event.type)),
                                 std::current_exception());
    }
}

void AppEvents::markActivity()
{
    try {
        // Calling an empty std::function throws, so the marker is tested first. A marker that
        // throws is logged here, and the caller goes on to record its event.
        if (activityMarker()) activityMarker()();
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEvents: marking activity failed"), std::current_exception());
    }
}

void AppEvents::appOpen() { track(eventOf(AppEventType::appOpen)); }

void AppEvents::login(const QString &method)
{
    AppEvent event = eventOf(AppEventType::login);
    event.properties = propertiesOf({{QStringLiteral("method"), method}});
    track(std::move(event));
}

void AppEvents::logout(const QString &reason)
{
    AppEvent event = eventOf(AppEventType::logout);
    event.properties = propertiesOf({{QStringLiteral("reason"), reason}});
    track(std::move(event));
}

void AppEvents::registerUser() { track(eventOf(AppEventType::registerEvent)); }

void AppEvents::screenView(const QString &path, const QString &screenName)
{
    AppEvent event = eventOf(AppEventType::screenView);
    event.screenName = screenName;
    event.properties = propertiesOf({{QStringLiteral("path"), path}});
    track(std::move(event));
}

void AppEvents::courseClick(const QString &courseId, const QString &source, std::optional<qint64> position)
{
    AppEvent event = eventOf(AppEventType::courseClick);
    event.courseId = courseId;
    event.screenName = source;
    OrderedJsonObject properties = propertiesOf({{QStringLiteral("source"), source}});
    // A position of 0 is written too: the test asks whether a value is present, not whether it is
    // non-zero.
    if (position) properties.insert(QStringLiteral("position"), *position);
    event.properties = properties;
    track(std::move(event));
}

void AppEvents::courseView(const QString &courseId, const std::optional<QString> &courseName)
{
    AppEvent event = eventOf(AppEventType::courseView);
    event.courseId = courseId;
    event.screenName = QStringLiteral("CourseDetails");
    if (courseName) event.properties = propertiesOf({{QStringLiteral("courseName"), *courseName}});
    track(std::move(event));
}

// The class id doubles as the video id. Unlike watchVideo and videoCompleted, a demo does not mark
// learning activity.
void AppEvents::watchDemo(const QString &classId, const QString &courseId)
{
    AppEvent event = eventOf(AppEventType::watchDemo);
    event.courseId = courseId;
    event.classId = classId;
    event.videoId = classId;
    track(std::move(event));
}

void AppEvents::watchVideo(const QString &courseId, const QString &classId)
{
    markActivity();
    AppEvent event = eventOf(AppEventType::watchVideo);
    event.courseId = courseId;
    event.classId = classId;
    event.videoId = classId;
    track(std::move(event));
}

// Takes classId before courseId, the reverse of watchVideo. Both are QString, so the compiler does
// not notice swapped arguments.
void AppEvents::videoCompleted(const QString &classId, const QString &courseId, qint64 durationSeconds)
{
    markActivity();
    AppEvent event = eventOf(AppEventType::videoCompleted);
    event.courseId = courseId;
    event.classId = classId;
    event.videoId = classId;
    event.durationSeconds = durationSeconds;
    track(std::move(event));
}

// Marks activity as the video operations do, but leaves videoId unset.
void AppEvents::liveClassJoined(const QString &classId, const QString &courseId)
{
    markActivity();
    AppEvent event = eventOf(AppEventType::liveClassJoined);
    event.courseId = courseId;
    event.classId = classId;
    track(std::move(event));
}

void AppEvents::testStarted(const QString &testId, const QString &testType, const std::optional<QString> &courseId)
{
    markActivity();
    AppEvent event = eventOf(AppEventType::testStarted);
    event.testId = testId;
    // An absent courseId is copied as an absent optional, and toPayload then writes no key for it.
    event.courseId = courseId;
    event.properties = propertiesOf({{QStringLiteral("testType"), testType}});
    track(std::move(event));
}

void AppEvents::testSubmitted(const QString &courseId, const QString &testId, const QString &testType,
                              qint64 durationSeconds, qint64 totalQuestions)
{
    markActivity();
    AppEvent event = eventOf(AppEventType::testSubmitted);
    event.testId = testId;
    event.courseId = courseId;
    event.durationSeconds = durationSeconds;
    event.properties = propertiesOf({{QStringLiteral("totalQuestions"), totalQuestions},
                                     {QStringLiteral("testType"), testType}});
    track(std::move(event));
}

void AppEvents::testScore(const QString &testId, double score, double maxScore)
{
    if (!(maxScore > 0)) return; // also false for NaN
    const double percentage = score / maxScore * 100;
    // A score that is not a number would be written as null: nothing to record.
    if (!std::isfinite(percentage)) return;
    AppEventType type;
    // The unrounded value is compared: 30 of 80 gives 37.5 and a lowScore, 7 of 9 gives about
    // 77.78 and a highScore, and exactly 40 or 75 records nothing.
    if (percentage < 40) type = AppEventType::lowScore;
    else if (percentage > 75) type = AppEventType::highScore;
    else return;
    AppEvent event = eventOf(type);
    event.testId = testId;
    event.score = score;
    // The event keeps the raw score, and the percentage is rounded to two decimals only for the
    // payload. Rounding before the comparison would turn 75.004 into 75 and lose the high score.
    event.properties = propertiesOf({{QStringLiteral("totalMarks"), maxScore},
                                     {QStringLiteral("percentage"),
                                      QString::number(percentage, 'f', 2).toDouble()}});
    track(std::move(event));
}

void AppEvents::notificationClicked(const QString &route)
{
    AppEvent event = eventOf(AppEventType::notificationClicked);
    event.properties = propertiesOf({{QStringLiteral("route"), route}});
    track(std::move(event));
}

void AppEvents::contactClick(AppEventType type)
{
    AppEvent event = eventOf(type);
    event.screenName = QStringLiteral("home");
    track(std::move(event));
}

// The arguments are taken by value because the coroutine can still be suspended after the caller's
// own variables are gone.
QCoro::Task<> AppEvents::notificationReceivedInBackground(std::optional<QString> notificationId,
                                                          std::optional<QString> openPage,
                                                          std::optional<QString> title)
{
    OrderedJsonObject properties;
    if (title) properties.insert(QStringLiteral("title"), *title);
    if (openPage) properties.insert(QStringLiteral("openPage"), *openPage);
    try {
        co_await sink().trackStandalone(std::move(notificationId), std::move(properties));
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEvents: sending %1 failed")
                                     .arg(QString::fromLatin1(kNotificationReceivedEventName)),
                                 std::current_exception());
    }
}

// The total runs from process start; installing a sink stops its growth but does not reset it.
quint64 AppEvents::unqueuedCount() { return loggingSink().lost; }
