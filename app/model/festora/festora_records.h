#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <utility>

// The felicitation ceremonies: the one announced next with the student's
// answer to its invitation, and the past ones with their recordings, photos
// and toppers. Readers are strict: a required key missing or null, or a value
// of another JSON kind, fails the whole feed with json::JsonTypeError.

enum class FestoraRsvpAnswer { yes, maybe, no };
enum class FestoraStatus { initial, loading, ready, error };

QString festoraAnswerText(FestoraRsvpAnswer answer);

struct FestoraPhoto {
    QString url;
    std::optional<QString> caption;

    static FestoraPhoto fromJson(const QJsonObject &json);
    bool operator==(const FestoraPhoto &) const = default;
};

struct FestoraTopper {
    QString id;
    QString name;
    std::optional<QString> photoUrl;
    std::optional<QString> rank;
    std::optional<QString> exam;
    std::optional<QString> year;
    std::optional<QString> post;
    // Where the topper's moment begins in the ceremony's full recording.
    std::optional<qint64> timestampSeconds;

    static FestoraTopper fromJson(const QJsonObject &json);
    bool operator==(const FestoraTopper &) const = default;
};

struct FestoraEvent {
    QString id;
    qint64 year = 0;
    QString city;
    std::optional<QString> venue;
    QDateTime date;
    std::optional<QString> bannerUrl;
    std::optional<QString> highlightsUrl;
    std::optional<qint64> highlightsSeconds;
    std::optional<QString> fullUrl;
    std::optional<qint64> fullSeconds;
    qint64 felicitatedCount = 0;
    QList<FestoraPhoto> photos;
    QList<FestoraTopper> toppers;

    static FestoraEvent fromJson(const QJsonObject &json);
    QString title() const;
    QString dateLabel() const;
    bool hasHighlights() const;
    bool hasFull() const;
    bool operator==(const FestoraEvent &) const = default;
};

struct FestoraUpcoming {
    QString id;
    qint64 year = 0;
    QString city;
    QString venue;
    QDateTime dateTime;
    qint64 attendingCount = 0;
    std::optional<QString> liveUrl;

    static FestoraUpcoming fromJson(const QJsonObject &json);
    FestoraUpcoming withAttendingCount(qint64 count) const;
    bool operator==(const FestoraUpcoming &) const = default;
};

struct FestoraRsvp {
    static constexpr int maxGuests = 3;
    FestoraRsvpAnswer answer = FestoraRsvpAnswer::yes;
    int guests = 0;

    static FestoraRsvp fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The same answer with the guest count held to 0..3.
    FestoraRsvp copyWith(int guests) const;
    bool operator==(const FestoraRsvp &) const = default;
};

struct FestoraFeed {
    std::optional<FestoraUpcoming> upcoming;
    std::optional<FestoraRsvp> rsvp;
    QList<FestoraEvent> past;

    static FestoraFeed fromJson(const QJsonObject &json);
    bool operator==(const FestoraFeed &) const = default;
};

// A change of the optional fields of FestoraState: an empty outer value keeps
// the field, an outer value holding none clears it.
template <class T>
using FestoraChange = std::optional<std::optional<T>>;
template <class T>
inline FestoraChange<T> festoraCleared() { return std::optional<T>(); }

struct FestoraState {
    FestoraStatus status = FestoraStatus::initial;
    QString errorMessage;
    std::optional<FestoraUpcoming> upcoming;
    std::optional<FestoraRsvp> rsvp;
    QList<FestoraEvent> past;
    std::optional<int> yearFilter;
    std::optional<QString> cityFilter;
    std::optional<FestoraEvent> event;

    struct Changes {
        std::optional<FestoraStatus> status;
        std::optional<QString> errorMessage;
        FestoraChange<FestoraUpcoming> upcoming;
        FestoraChange<FestoraRsvp> rsvp;
        std::optional<QList<FestoraEvent>> past;
        FestoraChange<int> yearFilter;
        FestoraChange<QString> cityFilter;
        FestoraChange<FestoraEvent> event;
    };
    FestoraState copyWith(Changes changes) const;

    bool isEmpty() const { return !upcoming && past.isEmpty(); }
    bool hasActiveFilters() const { return yearFilter || cityFilter; }
    QString filterSummary() const;
    QList<FestoraEvent> filteredPast() const;
    QStringList cities() const;
    QList<int> years() const;
    bool operator==(const FestoraState &) const = default;
};

// The texts every ceremony screen writes.
namespace festora_format {
// Indian digit grouping: 1234567 gives 12,34,567; -1234 gives -1,234.
QString formatIndianCount(qint64 value);
// "Sat, 14 Mar · 5:30 PM", in the device's local time.
QString formatEventDateTime(const QDateTime &value);
// "14 Mar 2026", in the device's local time.
QString formatEventDate(const QDateTime &value);
// 45 min, 1h 30m, 1h 0m; 59 s gives 0 min; below 0 counts as 0.
QString formatCeremonyLength(qint64 seconds);
// 1:05 and 1:02:05; below 0 gives 0:00.
QString formatTimestamp(qint64 seconds);
// Whole days and the remaining whole hours; (0, 0) for a duration below 0.
std::pair<qint64, int> countdownParts(std::chrono::milliseconds duration);
// "3d 4h to go".
QString formatCountdown(std::chrono::milliseconds duration);
} // namespace festora_format
