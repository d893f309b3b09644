#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

enum class FocusSessionSource { manual, scheduled };

// One finished focus session.
struct FocusSessionRecord {
    QString id;
    QString label;
    QDateTime startedAt;
    QDateTime endedAt;
    qint64 plannedSeconds = 0;
    qint64 focusedSeconds = 0;
    bool completed = false;
    qint64 blockedAttempts = 0;
    FocusSessionSource source = FocusSessionSource::manual;

    QJsonObject toJson() const;
    // Throws json::JsonTypeError when a required value is missing or of another kind.
    static FocusSessionRecord fromJson(const QJsonObject &o);
    // A scheduled session the native blocker finished on its own.
    static FocusSessionRecord fromNativeScheduled(const QVariantMap &map);
    bool operator==(const FocusSessionRecord &) const = default;
};

// An installed app offered for blocking.
struct FocusApp {
    QString packageName;
    QString label;
    std::optional<QByteArray> icon;
    static FocusApp fromMap(const QVariantMap &map);
    bool operator==(const FocusApp &) const = default;
};

// A named session length; the built-in ones are never stored.
struct FocusPreset {
    QString id;
    QString name;
    int minutes = 0;
    bool builtIn = false;
    QJsonObject toJson() const;
    static FocusPreset fromJson(const QJsonObject &o);
    bool operator==(const FocusPreset &) const = default;
};

// A weekly recurring focus slot; days are 1 (Monday) to 7 (Sunday).
struct FocusSchedule {
    QString id;
    QString name;
    QSet<int> days;
    int startMinute = 0;
    int durationMinutes = 60;
    bool enabled = true;
    QJsonObject toJson() const;
    static FocusSchedule fromJson(const QJsonObject &o);
    FocusSchedule copyWith(bool enabledNow) const
    {
        FocusSchedule s = *this;
        s.enabled = enabledNow;
        return s;
    }
    bool operator==(const FocusSchedule &) const = default;
};

// The running or paused session; pause and resume make new values.
struct ActiveFocusSession {
    QString id;
    QString label;
    qint64 plannedSeconds = 0;
    QDateTime startedAt;
    qint64 bankedSeconds = 0;
    std::optional<QDateTime> segmentStartedAt; // none while paused
    int appCount = 0;

    bool isPaused() const { return !segmentStartedAt; }
    std::optional<QDateTime> endAt() const;
    qint64 focusedSeconds(const QDateTime &at) const;
    qint64 remainingSeconds(const QDateTime &now) const { return std::max<qint64>(0, plannedSeconds - focusedSeconds(now)); }
    ActiveFocusSession paused(const QDateTime &at) const;
    ActiveFocusSession resumed(const QDateTime &at) const;

    QJsonObject toJson() const;
    static ActiveFocusSession fromJson(const QJsonObject &o);
    bool operator==(const ActiveFocusSession &) const = default;
};

// What the native blocker supports.
struct FocusCapabilities {
    bool canListApps = false;
    bool supportsSchedules = false;
    bool supportsBlockAttempts = false;
    bool operator==(const FocusCapabilities &) const = default;
};

// What the native blocker is doing now.
struct FocusNativeState {
    bool manualActive = false;
    std::optional<QString> sessionId;
    std::optional<QString> scheduledName;
    std::optional<QDateTime> scheduledEndAt;
    bool operator==(const FocusNativeState &) const = default;
};

// Counts of what the learner chose in the system picker.
struct FocusSelectionSummary {
    qint64 apps = 0;
    qint64 categories = 0;
    qint64 webDomains = 0;
    bool isEmpty() const { return apps == 0 && categories == 0 && webDomains == 0; }
    // "2 apps, 1 category", or "No apps selected".
    QString description() const;
    bool operator==(const FocusSelectionSummary &) const = default;
};
