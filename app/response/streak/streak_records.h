#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The streak payloads as the service computes them. Every reader is strict:
// a required member that is missing, null or of another kind, anywhere,
// fails the whole payload with json::JsonTypeError. Integers are JSON
// numbers cut toward zero. Each writer gives back exactly the reader's keys.

struct StreakHeaderBlock {
    QString title;
    QString subtitle;
    bool shareEnabled = false;
    static StreakHeaderBlock fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakHeaderBlock &) const = default;
};

struct StreakTheme {
    QString primary;
    QString secondary;
    QString glow;
    static StreakTheme fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakTheme &) const = default;
};

struct StreakSummary {
    qint64 currentStreakDays = 0;
    QString status;
    QString statusLabel;
    StreakTheme theme;
    static StreakSummary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakSummary &) const = default;
};

struct StreakTierInfo {
    qint64 month = 0;
    QString label;
    std::optional<qint64> startsInDays;
    static StreakTierInfo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakTierInfo &) const = default;
};

struct StreakTier {
    StreakTierInfo currentTier;
    StreakTierInfo nextTier;
    qint64 daysRemaining = 0;
    qint64 progressPercentage = 0;
    QString description;
    static StreakTier fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakTier &) const = default;
};

struct StreakMission {
    QString id;
    QString title;
    QString subtitle;
    QString type;
    QString icon;
    QString color;
    bool completed = false;
    bool optional = false;
    std::optional<QString> optionalLabel;
    QString route;
    static StreakMission fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakMission &) const = default;
};

struct StreakTodayMission {
    QString title;
    QString subtitle;
    qint64 completedCount = 0;
    qint64 totalCount = 0;
    qint64 requiredToKeepAlive = 0;
    bool isStreakSafeToday = false;
    QList<StreakMission> missions;
    static StreakTodayMission fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakTodayMission &) const = default;
};

struct StreakReward {
    qint64 month = 0;
    QString title;
    QString subtitle;
    bool completed = false;
    std::optional<bool> highlighted;
    static StreakReward fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakReward &) const = default;
};

struct StreakRewardLadder {
    QString title;
    qint64 activeMonth = 0;
    QString note;
    QList<StreakReward> rewards;
    static StreakRewardLadder fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakRewardLadder &) const = default;
};

struct StreakBreakRule {
    QString title;
    QString description;
    QString resetReward;
    static StreakBreakRule fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakBreakRule &) const = default;
};

struct StreakDay {
    qint64 day = 0;
    // An ISO calendar date (2025-01-31).
    QString date;
    QString status;
    static StreakDay fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakDay &) const = default;
};

struct StreakLegend {
    QString key;
    QString label;
    QString color;
    static StreakLegend fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakLegend &) const = default;
};

// One month of days; `month` is the month's name here.
struct StreakCalendar {
    QString month;
    qint64 year = 0;
    QString currentDate;
    QList<StreakDay> days;
    QList<StreakLegend> legend;
    static StreakCalendar fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakCalendar &) const = default;
};

struct StreakMonth {
    QString month;
    QString status;
    qint64 progressPercentage = 0;
    static StreakMonth fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakMonth &) const = default;
};

struct StreakMonthly {
    QString title;
    qint64 intactMonths = 0;
    qint64 totalMonths = 0;
    QList<StreakMonth> months;
    static StreakMonthly fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakMonthly &) const = default;
};

// The streak page's payload: every block may be absent.
struct StreakData {
    std::optional<StreakHeaderBlock> header;
    std::optional<StreakSummary> summary;
    std::optional<StreakTier> tier;
    std::optional<StreakTodayMission> todayMission;
    std::optional<StreakCalendar> calendar;
    std::optional<StreakMonthly> monthlyStreak;
    std::optional<StreakRewardLadder> rewardLadder;
    std::optional<StreakBreakRule> breakRule;
    static StreakData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakData &) const = default;
};

struct StreakCalendarData {
    StreakCalendar calendar;
    StreakMonthly monthlyStreak;
    static StreakCalendarData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const StreakCalendarData &) const = default;
};

// The envelopes: `data` is read whole before `state` is looked at.
struct StreakResponseModel {
    qint64 state = 0;
    QString msg;
    StreakData data;
    static StreakResponseModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct StreakCalendarResponse {
    qint64 state = 0;
    QString msg;
    StreakCalendarData data;
    static StreakCalendarResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
