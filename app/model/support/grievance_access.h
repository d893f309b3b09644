#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// In this order: callers compare positions (open is the highest).
enum class GrievanceStage { notAsked, waiting, open };

// The grievance-officer window: it opens a day after the student's first
// support question and closes a day later. Kept as local time without zone.
struct GrievanceAccess {
    std::optional<QDateTime> askedAt;
    bool contacted = false;

    std::optional<QDateTime> unlocksAt() const;
    std::optional<QDateTime> locksAt() const;
    GrievanceStage stageAt(const QDateTime &t) const;
    bool isOverAt(const QDateTime &t) const { return stageAt(t) == GrievanceStage::notAsked; }

    QJsonObject toJson() const;
    // An unreadable `askedAt` is none; `contacted` only for a JSON true.
    static GrievanceAccess fromJson(const QJsonObject &json);
    bool operator==(const GrievanceAccess &) const = default;
};
