#pragma once

#include "analytics/app_event.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// Where recorded events go: the app-event queue implements this. Neither
// operation may fail towards its caller.
class AppEventsSink {
public:
    virtual ~AppEventsSink() = default;
    virtual void track(const AppEvent &event) = 0;
    // The one event sent at once, outside the queue; completes when the send
    // has finished or failed.
    virtual QCoro::Task<> trackStandalone(std::optional<QString> notificationId, OrderedJsonObject properties) = 0;
};

// The analytics vocabulary: one operation per moment worth recording. Every
// operation is fire-and-forget and never fails its caller.
class AppEvents {
public:
    static void appOpen();
    static void login(const QString &method);
    static void logout(const QString &reason);
    static void registerUser();
    static void screenView(const QString &path, const QString &screenName);
    static void courseClick(const QString &courseId, const QString &source, std::optional<qint64> position = {});
    static void courseView(const QString &courseId, const std::optional<QString> &courseName = {});
    static void watchDemo(const QString &classId, const QString &courseId);
    static void watchVideo(const QString &courseId, const QString &classId);
    static void videoCompleted(const QString &classId, const QString &courseId, qint64 durationSeconds);
    static void liveClassJoined(const QString &classId, const QString &courseId);
    static void testStarted(const QString &testId, const QString &testType,
                            const std::optional<QString> &courseId = {});
    static void testSubmitted(const QString &courseId, const QString &testId, const QString &testType,
                              qint64 durationSeconds, qint64 totalQuestions);
    // Below 40 % a low score, above 75 % a high score, nothing in between.
    static void testScore(const QString &testId, double score, double maxScore);
    static void notificationClicked(const QString &route);
    // `type` is helpCallClick, helpEmailClick or helpWhatsappClick.
    static void contactClick(AppEventType type);
    static QCoro::Task<> notificationReceivedInBackground(std::optional<QString> notificationId,
                                                          std::optional<QString> openPage,
                                                          std::optional<QString> title);

    // Null restores the default sink, which only logs. Returns the previous sink.
    static AppEventsSink *setSink(AppEventsSink *sink);
    // Events recorded while no queue was installed: only logged, so lost.
    static quint64 unqueuedCount();
    // Marks the day's learning activity for the streak views (the progress
    // subsystem installs it). Returns the previous marker.
    static std::function<void()> setActivityMarker(std::function<void()> marker);
    // Marks the day's learning activity without an analytics event (a watch
    // period the service accepted).
    static void noteStudyActivity() { markActivity(); }

private:
    static void track(AppEvent event);
    static void markActivity();
};
