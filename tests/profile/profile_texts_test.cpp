/*
 * Fixes the exact wording of the text helpers used for the profile: dates, counts, class
 * summaries, months, themes and names. Each test passes literal input straight to a helper and
 * compares the whole returned string, so plural forms, spacing and the middle-dot separator are
 * all held by these expectations. The tests share no state and can run in any order.
 */
#include "screens/profile/profile_texts.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace profile_texts;

TEST(ProfileTexts, JoinedLabelInLocalTime)
{
    // Without a zone this is local time, and Qt::ISODate then writes no offset, so bare text has
    // to be read as local.
    const QDateTime local(QDate(2024, 3, 5), QTime(15, 7));
    EXPECT_EQ(joinedLabel(local.toString(Qt::ISODate)), QStringLiteral("5 March 2024 at 3:07 pm"));
    // A time in UTC is shown as this machine's clock reads it.
    const QDateTime utc = local.toUTC();
    // This text has milliseconds and a closing Z. On a machine at UTC+5:30 it is
    // 2024-03-05T09:37:00.000Z, which must come back as 3:07 pm.
    EXPECT_EQ(joinedLabel(utc.toString(Qt::ISODateWithMs)), QStringLiteral("5 March 2024 at 3:07 pm"));
    EXPECT_EQ(joinedLabel(QDateTime(QDate(2024, 11, 20), QTime(9, 30)).toString(Qt::ISODate)),
              QStringLiteral("20 November 2024 at 9:30 am"));
    for (const char *unreadable : {"", "   ", "yesterday", "2024-13-40T10:00:00"})
        EXPECT_EQ(joinedLabel(QString::fromLatin1(unreadable)), QString()) << unreadable;
}

TEST(ProfileTexts, ExamsAndCounts)
{
    EXPECT_EQ(identityExams({}), QString());
    EXPECT_EQ(identityExams({"SSC CGL"}), QStringLiteral("SSC CGL"));
    EXPECT_EQ(identityExams({"A", "B"}), QStringLiteral("A \u00B7 B"));
    // Two names are shown at most and the rest become a number: five exams give 5 - 2 = +3.
    EXPECT_EQ(identityExams({"A", "B", "C"}), QStringLiteral("A \u00B7 B \u00B7 +1"));
    EXPECT_EQ(identityExams({"A", "B", "C", "D", "E"}), QStringLiteral("A \u00B7 B \u00B7 +3"));

    EXPECT_EQ(questionsLabel(1), QStringLiteral("1 question"));
    EXPECT_EQ(questionsLabel(0), QStringLiteral("0 questions"));
    EXPECT_EQ(questionsLabel(12), QStringLiteral("12 questions"));
    // A count past 32 bits is written whole; a negative one from a faulty answer reads as none.
    EXPECT_EQ(questionsLabel(3'000'000'000LL), QStringLiteral("3000000000 questions"));
    EXPECT_EQ(questionsLabel(-5), QStringLiteral("0 questions"));
    EXPECT_EQ(streakLabel(1), QStringLiteral("1 day streak"));
    EXPECT_EQ(streakLabel(0), QStringLiteral("0 days streak"));
    EXPECT_EQ(streakLabel(2), QStringLiteral("2 days streak"));
}

TEST(ProfileTexts, TodayClassesLine)
{
    // The word "more" follows the scheduled count just when something is live; the "earlier today"
    // wording needs both other counts at zero.
    struct Case {
        int live, scheduled, ended;
        const char *line;
    } cases[] = {
        {2, 3, 1, "2 live now \u00B7 3 more scheduled \u00B7 1 ended"},
        {0, 3, 0, "3 scheduled"},
        {1, 0, 0, "1 live now"},
        {0, 2, 4, "2 scheduled \u00B7 4 ended"},
        {0, 0, 1, "1 class earlier today"},
        {0, 0, 3, "3 classes earlier today"},
        {0, 0, 0, "No classes today"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(todayClassesLine({c.live, c.scheduled, c.ended}), QString::fromUtf8(c.line))
            << c.live << " " << c.scheduled << " " << c.ended;
}

TEST(ProfileTexts, MonthsThemesAndNames)
{
    EXPECT_EQ(monthLabel("2025-03"), QStringLiteral("Mar 2025"));
    EXPECT_EQ(monthLabel("2024-12"), QStringLiteral("Dec 2024"));
    // Text that is not a year with a month from 1 to 12 comes back unchanged.
    for (const char *kept : {"March", "", "2025-13", "2025"}) EXPECT_EQ(monthLabel(kept), QString::fromLatin1(kept));

    EXPECT_EQ(themeModeSubtitle("system"), QStringLiteral("Light/Dark"));
    EXPECT_EQ(themeModeSubtitle("light"), QStringLiteral("Light"));
    EXPECT_EQ(themeModeSubtitle("dark"), QStringLiteral("Dark"));

    EXPECT_EQ(fullName("  Asha ", " Verma "), QStringLiteral("Asha Verma"));
    EXPECT_EQ(fullName("Asha", ""), QStringLiteral("Asha"));
    EXPECT_EQ(fullName(" ", " "), QString());
}
