/*
 * Reads the service's ceremony JSON into value types, derives lists from the state and writes the
 * texts for dates, lengths and countdowns. Reading goes from the outside in: the feed's reader
 * passes nested objects to the readers of their own types, and an exception from an inner reader
 * leaves the outer ones too, so no half-read feed comes back. State changes go through a copy, and
 * the filtered events, cities and years are worked out from the past list on each call, so there
 * is no cache to keep in step.
 */
#include "model/festora/festora_records.h"

#include "response/course_content/course_reading.h"
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/format/playback_time.h"
#include "utils/json/json_reader.h"

#include <QSet>
#include <algorithm>

namespace {

using namespace course_json;

// Date-times arrive as ISO texts and are shown in the device's zone.
QDateTime localDateTime(const QJsonObject &o, const QString &key) { return requiredDateTime(o, key).toLocalTime(); }

// A text of blanks only counts as none, so a link sent as spaces does not make an event report a
// recording.
bool hasText(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

} // namespace

// FestoraRsvp::fromJson compares against these same three words, so a change here has to be made
// there too.
QString festoraAnswerText(FestoraRsvpAnswer answer)
{
    switch (answer) {
    case FestoraRsvpAnswer::yes: return QStringLiteral("yes");
    case FestoraRsvpAnswer::maybe: return QStringLiteral("maybe");
    case FestoraRsvpAnswer::no: return QStringLiteral("no");
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // that checks enum coverage point out a newly added answer.
    return {};
}

FestoraPhoto FestoraPhoto::fromJson(const QJsonObject &json)
{
    return {.url = requiredText(json, QStringLiteral("url")), .caption = optText(json, QStringLiteral("caption"))};
}

// Only id and name are required. Rank and year are texts here, unlike the numeric year of an
// event.
FestoraTopper FestoraTopper::fromJson(const QJsonObject &json)
{
    FestoraTopper topper{.id = requiredText(json, QStringLiteral("id")),
            .name = requiredText(json, QStringLiteral("name")),
            .photoUrl = optText(json, QStringLiteral("photoUrl")),
            .rank = optText(json, QStringLiteral("rank")),
            .exam = optText(json, QStringLiteral("exam")),
            .year = optText(json, QStringLiteral("year")),
            .post = optText(json, QStringLiteral("post")),
            .timestampSeconds = json::optInt(json, QStringLiteral("timestampSeconds"))};
    // A moment before the recording starts is no moment to jump to.
    if (topper.timestampSeconds && *topper.timestampSeconds < 0) topper.timestampSeconds.reset();
    return topper;
}

FestoraEvent FestoraEvent::fromJson(const QJsonObject &json)
{
    // Designated initializers must follow the order in which the struct declares its fields. A
    // missing felicitatedCount becomes 0 through value_or, and a negative one such as -5 is lifted
    // to 0 by max.
    return {.id = requiredText(json, QStringLiteral("id")),
            .year = requiredInt(json, QStringLiteral("year")),
            .city = requiredText(json, QStringLiteral("city")),
            .venue = optText(json, QStringLiteral("venue")),
            .date = localDateTime(json, QStringLiteral("date")),
            .bannerUrl = optText(json, QStringLiteral("bannerUrl")),
            .highlightsUrl = optText(json, QStringLiteral("highlightsUrl")),
            .highlightsSeconds = json::optInt(json, QStringLiteral("highlightsSeconds")),
            .fullUrl = optText(json, QStringLiteral("fullUrl")),
            .fullSeconds = json::optInt(json, QStringLiteral("fullSeconds")),
            .felicitatedCount = std::max<qint64>(json::optInt(json, QStringLiteral("felicitatedCount")).value_or(0), 0),
            .photos = list<FestoraPhoto>(json, QStringLiteral("photos"), FestoraPhoto::fromJson),
            .toppers = list<FestoraTopper>(json, QStringLiteral("toppers"), FestoraTopper::fromJson)};
}

QString FestoraEvent::title() const { return QStringLiteral("Selection Festora ") + QString::number(year); }
QString FestoraEvent::dateLabel() const { return festora_format::formatEventDate(date); }
bool FestoraEvent::hasHighlights() const { return hasText(highlightsUrl); }
bool FestoraEvent::hasFull() const { return hasText(fullUrl); }

// The venue is required here, while a past event may lack one. The attending count has the same
// floor of 0 as an event's felicitated count.
FestoraUpcoming FestoraUpcoming::fromJson(const QJsonObject &json)
{
    return {.id = requiredText(json, QStringLiteral("id")),
            .year = requiredInt(json, QStringLiteral("year")),
            .city = requiredText(json, QStringLiteral("city")),
            .venue = requiredText(json, QStringLiteral("venue")),
            .dateTime = localDateTime(json, QStringLiteral("dateTime")),
            .attendingCount = std::max<qint64>(json::optInt(json, QStringLiteral("attendingCount")).value_or(0), 0),
            .liveUrl = optText(json, QStringLiteral("liveUrl"))};
}

// Gives a changed copy and leaves this value as it was. The count is taken as given; the floor of
// 0 belongs to fromJson.
FestoraUpcoming FestoraUpcoming::withAttendingCount(qint64 count) const
{
    FestoraUpcoming copy = *this;
    copy.attendingCount = count;
    return copy;
}

// The answer must match exactly: "Yes" throws instead of falling back to some answer. The guest
// count is clamped while still 64 bits wide and narrowed afterwards, so a huge number becomes
// INT_MAX instead of wrapping, and -2 becomes 0.
FestoraRsvp FestoraRsvp::fromJson(const QJsonObject &json)
{
    const QString text = requiredText(json, QStringLiteral("answer"));
    FestoraRsvp rsvp;
    if (text == QLatin1String("yes")) rsvp.answer = FestoraRsvpAnswer::yes;
    else if (text == QLatin1String("maybe")) rsvp.answer = FestoraRsvpAnswer::maybe;
    else if (text == QLatin1String("no")) rsvp.answer = FestoraRsvpAnswer::no;
    else throw json::JsonTypeError(QStringLiteral("'answer' should be yes, maybe or no"));
    // Kept as the service counts; the screens offer 0..3.
    rsvp.guests = int(std::clamp<qint64>(json::optInt(json, QStringLiteral("guests")).value_or(0), 0, INT_MAX));
    return rsvp;
}

QJsonObject FestoraRsvp::toJson() const
{
    return QJsonObject{{QStringLiteral("answer"), festoraAnswerText(answer)}, {QStringLiteral("guests"), guests}};
}

// The limit applies here and not in fromJson: a value read with 7 guests keeps them until it
// passes through this call. A count of 5 gives 3, and -1 gives 0.
FestoraRsvp FestoraRsvp::copyWith(int count) const { return {answer, std::clamp(count, 0, maxGuests)}; }

FestoraFeed FestoraFeed::fromJson(const QJsonObject &json)
{
    FestoraFeed feed;
    // The two optional parts are read independently, so a feed may hold an answer without an
    // announced ceremony, or the reverse.
    if (const auto upcoming = optObject(json, QStringLiteral("upcoming"))) feed.upcoming = FestoraUpcoming::fromJson(*upcoming);
    if (const auto rsvp = optObject(json, QStringLiteral("rsvp"))) feed.rsvp = FestoraRsvp::fromJson(*rsvp);
    feed.past = list<FestoraEvent>(json, QStringLiteral("past"), FestoraEvent::fromJson);
    return feed;
}

// Each test asks only whether a change was given. For the doubly optional fields the inner value
// may be empty, and assigning it clears the field. The error message has a single layer, so it is
// cleared by passing an empty text; a new status alone leaves the old message in place.
FestoraState FestoraState::copyWith(Changes changes) const
{
    FestoraState next = *this;
    if (changes.status) next.status = *changes.status;
    if (changes.errorMessage) next.errorMessage = *changes.errorMessage;
    if (changes.upcoming) next.upcoming = *changes.upcoming;
    if (changes.rsvp) next.rsvp = *changes.rsvp;
    if (changes.past) next.past = *changes.past;
    if (changes.yearFilter) next.yearFilter = *changes.yearFilter;
    if (changes.cityFilter) next.cityFilter = *changes.cityFilter;
    if (changes.event) next.event = *changes.event;
    return next;
}

// Year 2025 with city Pune gives "2025 · Pune"; one filter alone stands without the separator, and
// none gives an empty text.
QString FestoraState::filterSummary() const
{
    QStringList parts;
    if (yearFilter) parts << QString::number(*yearFilter);
    if (cityFilter) parts << *cityFilter;
    return parts.join(QStringLiteral(" · "));
}

// An unset filter lets each event through, and two set filters must both match. The order of the
// past list is kept, and the city is compared exactly, case included.
QList<FestoraEvent> FestoraState::filteredPast() const
{
    QList<FestoraEvent> shown;
    for (const FestoraEvent &event : past)
        if ((!yearFilter || event.year == *yearFilter) && (!cityFilter || event.city == *cityFilter)) shown << event;
    return shown;
}

// Built from the whole past list and not from filteredPast, so the choices do not shrink once a
// filter is set. Each city appears once, sorted by character code and not by the rules of a
// language.
QStringList FestoraState::cities() const
{
    QStringList names;
    for (const FestoraEvent &event : past)
        if (!names.contains(event.city)) names << event.city;
    std::sort(names.begin(), names.end());
    return names;
}

// Each year once, newest first: 2023, 2025, 2023 gives 2025, 2023. Years are narrowed to int, the
// type yearFilter holds.
QList<int> FestoraState::years() const
{
    QList<int> list;
    for (const FestoraEvent &event : past)
        if (!list.contains(int(event.year))) list << int(event.year);
    std::sort(list.begin(), list.end(), std::greater<>());
    return list;
}

namespace festora_format {

QString formatIndianCount(qint64 value) { return FormattingUtils::groupIndian(value); }

QString formatEventDateTime(const QDateTime &value)
{
    return DateTimeExtensions::formatInLocal(value, QStringLiteral("EEE, d MMM · h:mm a"));
}

QString formatEventDate(const QDateTime &value) { return DateTimeExtensions::formatInLocal(value, QStringLiteral("d MMM yyyy")); }

// Leftover seconds are dropped, not rounded: 5399 gives 1 hour and 1799 seconds over, hence "1h
// 29m".
QString formatCeremonyLength(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (hours == 0) return QString::number(minutes) + QStringLiteral(" min");
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

QString formatTimestamp(qint64 seconds) { return PlaybackTime::format(seconds); }

// The cast to hours drops the started hour: 76 h 40 min counts as 76, which gives 3 days and 4
// hours. Without the early return, -25 h would come out as -1 day and -1 hour.
std::pair<qint64, int> countdownParts(std::chrono::milliseconds duration)
{
    if (duration.count() < 0) return {0, 0};
    const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
    return {hours / 24, int(hours % 24)};
}

// Less than an hour left reads "0d 0h to go", and so does a moment already past.
QString formatCountdown(std::chrono::milliseconds duration)
{
    const auto [days, hours] = countdownParts(duration);
    return QStringLiteral("%1d %2h to go").arg(days).arg(hours);
}

} // namespace festora_format
