#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One time-table entry read from the free-form time text people write
// ("10:30 - 1 PM", "18:00-19:30"): start and end in minutes after midnight
// and whether the half of the day is known. Texts it cannot read keep only
// the text as written.
struct TimeSlot {
    QString topic;
    QString text;
    std::optional<int> start;
    std::optional<int> end;
    bool meridiemKnown = false;

    static TimeSlot parse(const TimeTableArray &entry);

    // "14:05" or, with a known half of the day, "2:05".
    QString clockOf(int minutes) const;
    // The clock with " AM" / " PM" when the half of the day is known.
    QString full(int minutes) const;
    std::optional<QString> range() const;
    std::optional<QString> length() const;

    // What a time-table row shows.
    QVariantMap toRow(bool first) const;
};

// The course's time table in showing order: sorted by start when every slot
// has a start and a known half of the day, else the course's own order.
QList<TimeSlot> courseTimeSlots(const QList<TimeTableArray> &entries);
