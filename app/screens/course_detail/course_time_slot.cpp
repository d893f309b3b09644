/*
 * Reads free-form time texts into minutes after midnight and turns them into the words a
 * time-table row shows. TimeSlot::parse fills start, end and meridiemKnown, and the formatting
 * methods depend on that flag to choose between a clock with AM or PM and a bare one.
 * courseTimeSlots parses a whole list and sorts it only if every start can be compared.
 */
#include "screens/course_detail/course_time_slot.h"

#include <QRegularExpression>
#include <algorithm>

namespace course_time_slot_detail {

struct ClockMatch {
    int hour = 0;
    int minute = 0;
    QChar letter; // 'a', 'p' or null
};

// Captures the hour, the optional minutes after a colon or dot, and the optional a or p of a
// half-day mark: "10.30 p.m." gives 10, 30 and p. The pattern is built once and shared.
const QRegularExpression &timePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"((\d{1,2})(?:[:.](\d{2}))?(?:\s*([ap])\.?\s*m\b\.?)?)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Taking the hour modulo 12 first makes 12 AM 0 and 12 PM 12, while 1 PM becomes 13.
int hoursFor(int hour, QChar letter) { return letter == QLatin1Char('p') ? hour % 12 + 12 : hour % 12; }

} // namespace course_time_slot_detail

TimeSlot TimeSlot::parse(const TimeTableArray &entry)
{
    using course_time_slot_detail::ClockMatch;
    TimeSlot slot;
    slot.topic = entry.topic;
    slot.text = entry.time.trimmed();

    QList<ClockMatch> matches;
    auto it = course_time_slot_detail::timePattern().globalMatch(slot.text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool hasMinutes = m.capturedLength(2) > 0;
        const bool hasLetter = m.capturedLength(3) > 0;
        // A bare number is not a time.
        if (!hasMinutes && !hasLetter) continue;
        ClockMatch match;
        match.hour = m.captured(1).toInt();
        match.minute = hasMinutes ? m.captured(2).toInt() : 0;
        if (hasLetter) match.letter = m.captured(3).at(0).toLower();
        matches.append(match);
    }
    // With no time, more than two, or one out of range, the slot goes back with topic and text
    // only, so start stays empty and rows show the text as written.
    if (matches.isEmpty() || matches.size() > 2) return slot;
    for (const ClockMatch &m : matches)
        if (m.hour > 23 || m.minute > 59) return slot;

    // The first letter found also serves a time that has none of its own.
    QChar letter;
    for (const ClockMatch &m : matches)
        if (!m.letter.isNull()) {
            letter = m.letter;
            break;
        }

    const ClockMatch &first = matches.first();
    if (letter.isNull()) {
        slot.start = first.hour * 60 + first.minute;
        if (matches.size() == 2) slot.end = matches[1].hour * 60 + matches[1].minute;
        // An hour of 0 or from 13 up shows a 24-hour clock, and one such time settles both:
        // "10:00-13:00" is known, "10:30-1:00" is not.
        slot.meridiemKnown = std::any_of(matches.cbegin(), matches.cend(),
                                         [](const ClockMatch &m) { return m.hour >= 13 || m.hour == 0; });
        return slot;
    }

    using course_time_slot_detail::hoursFor;
    slot.meridiemKnown = true;
    const QChar firstLetter = first.letter.isNull() ? letter : first.letter;
    slot.start = hoursFor(first.hour, firstLetter) * 60 + first.minute;
    if (matches.size() == 2) {
        const ClockMatch &second = matches[1];
        const QChar secondLetter = second.letter.isNull() ? letter : second.letter;
        slot.end = hoursFor(second.hour, secondLetter) * 60 + second.minute;
        // "10:30 - 1 PM" starts in the morning.
        if (first.letter.isNull() && *slot.end < *slot.start) {
            const QChar other = letter == QLatin1Char('p') ? QLatin1Char('a') : QLatin1Char('p');
            slot.start = hoursFor(first.hour, other) * 60 + first.minute;
        }
    }
    return slot;
}

QString TimeSlot::clockOf(int minutes) const
{
    int hour = minutes / 60;
    const int minute = minutes % 60;
    if (meridiemKnown) {
        // 845 minutes is hour 14, shown as "2:05"; hour 0 and hour 12 both show as 12.
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString TimeSlot::full(int minutes) const
{
    if (!meridiemKnown) return clockOf(minutes);
    return clockOf(minutes) + (minutes >= 720 ? QStringLiteral(" PM") : QStringLiteral(" AM"));
}

std::optional<QString> TimeSlot::range() const
{
    if (!start) return std::nullopt;
    if (!end) return full(*start);
    return full(*start) + QStringLiteral(" \u2013 ") + full(*end);
}

std::optional<QString> TimeSlot::length() const
{
    if (!start || !end) return std::nullopt;
    int d = *end - *start;
    // With the half of the day unknown, an end not after the start is taken to lie twelve hours
    // later: "10:30-1:00" gives 60 - 630 + 720 = 150, so "2 hrs 30 min".
    if (!meridiemKnown && d < 1) d += 720;
    // Past this line d is 1 to 720, so at least one part below is filled.
    if (d <= 0 || d > 720) return std::nullopt;
    QStringList parts;
    const int hours = d / 60;
    const int minutes = d % 60;
    if (hours > 0) parts << QStringLiteral("%1 %2").arg(hours).arg(hours == 1 ? QStringLiteral("hr") : QStringLiteral("hrs"));
    if (minutes > 0) parts << QStringLiteral("%1 min").arg(minutes);
    return parts.join(QLatin1Char(' '));
}

QVariantMap TimeSlot::toRow(bool first) const
{
    QVariantMap row;
    const QString title = topic.trimmed();
    row.insert(QStringLiteral("topic"), title.isEmpty() ? QStringLiteral("Class") : title);
    row.insert(QStringLiteral("first"), first);
    row.insert(QStringLiteral("hasStart"), start.has_value());
    row.insert(QStringLiteral("clock"), start ? clockOf(*start) : QString());
    row.insert(QStringLiteral("meridiem"), start && meridiemKnown ? (*start >= 720 ? QStringLiteral("PM") : QStringLiteral("AM")) : QString());
    QStringList facts;
    // A slot without a start has no range and falls back to the written text. "18:00-19:30" gives
    // "6:00 PM – 7:30 PM · 1 hr 30 min".
    const QString shown = range().value_or(text);
    if (!shown.isEmpty()) facts << shown;
    if (const auto len = length(); len && !len->isEmpty()) facts << *len;
    row.insert(QStringLiteral("facts"), facts.join(QStringLiteral(" \u00b7 ")));
    return row;
}

QList<TimeSlot> courseTimeSlots(const QList<TimeTableArray> &entries)
{
    QList<TimeSlot> timeSlots;
    timeSlots.reserve(entries.size());
    for (const TimeTableArray &entry : entries) timeSlots.append(TimeSlot::parse(entry));
    // One slot without a comparable start keeps the whole list in its given order. The check also
    // makes the dereferences in the sort valid, and the stable sort keeps equal starts in the
    // course's order.
    const bool sortable = std::all_of(timeSlots.cbegin(), timeSlots.cend(),
                                      [](const TimeSlot &s) { return s.start.has_value() && s.meridiemKnown; });
    if (sortable)
        std::stable_sort(timeSlots.begin(), timeSlots.end(), [](const TimeSlot &a, const TimeSlot &b) { return *a.start < *b.start; });
    return timeSlots;
}
