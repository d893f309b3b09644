// The time-table reading of free-form time texts and the rows the sheet shows.
#include "screens/course_detail/course_time_slot.h"

#include <gtest/gtest.h>

namespace course_time_table_test {

// Runs a table of free-form time texts through TimeSlot::parse and compares each slot's range,
// length and row map with the expected texts. Further tests build slots by hand to check how
// minutes become clock texts, or pass whole lists to courseTimeSlots to see when they are sorted.
// Times are minutes counted from midnight, and the flag meridiemKnown decides whether AM or PM is
// written. The tests share only this constant table, so they can run in any order.
struct Case {
    const char *time;
    const char *range;  // "" when none: the row shows the text as written
    const char *length; // "" when none
    const char *clock;  // the tile's clock, "" for the clock icon
    const char *meridiem;
};

// A missing half of the day is taken from the other end: in "10:30 - 1:00 PM" the start becomes
// AM, as 10:30 PM would come after 1:00 PM. With neither half known the length wraps at 12 hours,
// so "11:00 - 1:00" is 60 - 660 + 720 = 120 minutes. In "7-8 pm" the bare 7 is not read as a time,
// which leaves 8:00 PM alone.
const Case cases[] = {
    {"10:00 AM - 11:30 AM", "10:00 AM \u2013 11:30 AM", "1 hr 30 min", "10:00", "AM"},
    {"10:30 - 1:00 PM", "10:30 AM \u2013 1:00 PM", "2 hrs 30 min", "10:30", "AM"},
    {"12 pm - 1 pm", "12:00 PM \u2013 1:00 PM", "1 hr", "12:00", "PM"},
    {"12:30 am", "12:30 AM", "", "12:30", "AM"},
    {"9.15 a.m.", "9:15 AM", "", "9:15", "AM"},
    {"18:00-19:30", "6:00 PM \u2013 7:30 PM", "1 hr 30 min", "6:00", "PM"},
    {"10:00 - 11:00", "10:00 \u2013 11:00", "1 hr", "10:00", ""},
    {"11:00 - 1:00", "11:00 \u2013 1:00", "2 hrs", "11:00", ""},
    {"9:00 - 9:00", "9:00 \u2013 9:00", "12 hrs", "9:00", ""},
    {"9:00 AM - 9:00 AM", "9:00 AM \u2013 9:00 AM", "", "9:00", "AM"},
    {"7-8 pm", "8:00 PM", "", "8:00", "PM"},
    {"25:00", "", "", "", ""},
    {"at 5", "", "", "", ""},
    {"7:00, 8:00, 9:00", "", "", "", ""},
    // Beyond the usual forms: letters in capitals, padding, minutes above 59.
    {"  10:30 - 1 PM  ", "10:30 AM \u2013 1:00 PM", "2 hrs 30 min", "10:30", "AM"},
    {"10:75", "", "", "", ""},
    {"00:30", "12:30 AM", "", "12:30", "AM"},
};

TEST(CourseTimeTable, ReadsEveryFormOfTimeText)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        const TimeSlot slot = TimeSlot::parse({QStringLiteral("Topic"), QString::fromUtf8(c.time)});
        // A null and an empty QString compare equal, so an absent range matches the table's "".
        EXPECT_EQ(slot.range().value_or(QString()), QString::fromUtf8(c.range));
        EXPECT_EQ(slot.length().value_or(QString()), QString::fromUtf8(c.length));
        const QVariantMap row = slot.toRow(false);
        EXPECT_EQ(row.value("hasStart").toBool(), std::string(c.clock).size() > 0);
        EXPECT_EQ(row.value("clock").toString(), QString::fromUtf8(c.clock));
        EXPECT_EQ(row.value("meridiem").toString(), QString::fromUtf8(c.meridiem));
        // The facts line: the range (or the text as written) and the length.
        QStringList facts{QString::fromUtf8(*c.range ? c.range : c.time).trimmed()};
        // Without a length there is no separator either: "12:30 am" gives just "12:30 AM".
        if (*c.length) facts << QString::fromUtf8(c.length);
        EXPECT_EQ(row.value("facts").toString(), facts.join(QStringLiteral(" \u00b7 ")));
    }
}

TEST(CourseTimeTable, ClockTextsFollowTheKnownHalfOfTheDay)
{
    TimeSlot known;
    known.meridiemKnown = true;
    // A default slot does not know its half of the day, so 845 minutes stays "14:05" and full()
    // adds no AM or PM.
    TimeSlot unknown;
    EXPECT_EQ(known.clockOf(30), "12:30");
    EXPECT_EQ(known.clockOf(13 * 60 + 5), "1:05");
    EXPECT_EQ(known.full(720), "12:00 PM");
    EXPECT_EQ(known.full(719), "11:59 AM");
    EXPECT_EQ(unknown.clockOf(14 * 60 + 5), "14:05");
    EXPECT_EQ(unknown.clockOf(9 * 60 + 5), "9:05");
    EXPECT_EQ(unknown.full(9 * 60 + 5), "9:05");
}

TEST(CourseTimeTable, AnEmptyEntryIsAClassWithoutFacts)
{
    // A topic of spaces counts as none and falls back to "Class".
    const QVariantMap row = TimeSlot::parse({QStringLiteral("  "), QString()}).toRow(true);
    EXPECT_EQ(row.value("topic").toString(), "Class");
    EXPECT_EQ(row.value("facts").toString(), "");
    EXPECT_TRUE(row.value("first").toBool());
}

TEST(CourseTimeTable, SortsOnlyWhenEverySlotIsAKnownTime)
{
    // The starts are 1080, 540 and 780 minutes, so sorting has to move all three.
    const QList<TimeTableArray> readable{{"Evening", "6 pm"}, {"Morning", "9:00 AM - 10:00 AM"}, {"Noon", "13:00"}};
    const QList<TimeSlot> sorted = courseTimeSlots(readable);
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].topic, "Morning");
    EXPECT_EQ(sorted[1].topic, "Noon");
    EXPECT_EQ(sorted[2].topic, "Evening");

    // One entry without a readable time is enough to keep the whole list in its given order.
    QList<TimeTableArray> oneUnreadable = readable;
    oneUnreadable.append(TimeTableArray{"Later", "after lunch"});
    const QList<TimeSlot> kept = courseTimeSlots(oneUnreadable);
    ASSERT_EQ(kept.size(), 4);
    EXPECT_EQ(kept[0].topic, "Evening");
    EXPECT_EQ(kept[3].topic, "Later");

    // "10:00" alone does not say which half of the day it is.
    const QList<TimeSlot> ambiguous = courseTimeSlots({{"B", "11:00"}, {"A", "10:00"}});
    // Comparing the bare numbers would have put A first.
    EXPECT_EQ(ambiguous[0].topic, "B");
}

} // namespace course_time_table_test
