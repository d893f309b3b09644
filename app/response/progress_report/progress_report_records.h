#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The progress report as the service computes it. Every member may be
// absent: absent or null stays null. Integers are JSON numbers cut toward
// zero; numbers are kept as sent. A value of another kind, also under the
// keys that are only checked and then dropped, fails the whole report with
// json::JsonTypeError.

struct ProgressSession {
    std::optional<bool> loginStatus;
    static ProgressSession fromJson(const QJsonObject &json);
};

struct ProgressUser {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<double> mobile;
    std::optional<QString> lastLoggedIn;
    std::optional<ProgressSession> latestSession;
    // First and last name joined by a space, trimmed; empty without either.
    QString displayName() const;
    static ProgressUser fromJson(const QJsonObject &json);
};

struct ProgressOverview {
    std::optional<ProgressUser> user;
    std::optional<qint64> videoWatched;
    std::optional<qint64> uniqueVideosWatched;
    std::optional<double> watchDurationSeconds;
    std::optional<double> averageWatchSeconds;
    std::optional<qint64> testAttempted;
    std::optional<qint64> quizAttempted;
    static ProgressOverview fromJson(const QJsonObject &json);
};

struct ProgressCourseItem {
    std::optional<QString> title;
    std::optional<QString> banner;
    std::optional<bool> isLive;
    std::optional<bool> isRecorded;
    std::optional<bool> isFree;
    std::optional<qint64> videoWatched;
    std::optional<qint64> uniqueVideosWatched;
    std::optional<QString> lastWatchedAt;
    static ProgressCourseItem fromJson(const QJsonObject &json);
};

struct ProgressCourses {
    std::optional<qint64> enrolledCount;
    std::optional<QList<ProgressCourseItem>> enrolled;
    static ProgressCourses fromJson(const QJsonObject &json);
};

struct ProgressScoreOverview {
    std::optional<qint64> attempts;
    std::optional<qint64> correct;
    std::optional<qint64> incorrect;
    std::optional<double> totalScore;
    std::optional<double> totalMarks;
    std::optional<double> bestScore;
    std::optional<double> timeSpentSeconds;
    std::optional<qint64> unattempted;
    std::optional<double> averageAccuracy;
    static ProgressScoreOverview fromJson(const QJsonObject &json);
};

struct ProgressQuestionTracker {
    std::optional<qint64> totalAnswered;
    std::optional<qint64> correct;
    std::optional<qint64> incorrect;
    std::optional<double> totalQuestionTimeSeconds;
    static ProgressQuestionTracker fromJson(const QJsonObject &json);
};

struct ProgressTrackerStat {
    std::optional<QString> type;
    std::optional<qint64> attempts;
    std::optional<qint64> questionsAttempted;
    std::optional<qint64> totalQuestions;
    std::optional<double> timeSpentSeconds;
    static ProgressTrackerStat fromJson(const QJsonObject &json);
};

struct ProgressTypeStat {
    std::optional<QString> type;
    std::optional<qint64> attempts;
    std::optional<double> totalScore;
    // As sent, so a tooltip can print 100 and 99.5 each in its own form.
    std::optional<double> totalMarks;
    std::optional<double> averageAccuracy;
    static ProgressTypeStat fromJson(const QJsonObject &json);
};

struct ProgressTests {
    std::optional<ProgressScoreOverview> scoreOverview;
    std::optional<QList<ProgressTypeStat>> byType;
    std::optional<QList<ProgressTrackerStat>> attemptsByTracker;
    std::optional<ProgressQuestionTracker> questionTracker;
    static ProgressTests fromJson(const QJsonObject &json);
};

struct ProgressReportData {
    std::optional<ProgressOverview> overview;
    std::optional<ProgressTests> tests;
    std::optional<ProgressCourses> courses;
    static ProgressReportData fromJson(const QJsonObject &json);
};

struct ProgressReportResponse {
    qint64 state = 0;
    QString msg;
    std::optional<ProgressReportData> data;
    static ProgressReportResponse fromJson(const QJsonObject &json);
};
