/*
 * Checks date, colour, number, HTML, contact and layout helpers by comparing their results with
 * literal values, mostly rows of local tables walked by a loop. Date cases start from fixed
 * instants, and those that depend on the device's zone first switch the process zone through a
 * scoped guard. The guard has to exist before a local time is built or converted. Loop checks
 * mostly stream the row's input, so a failure names the row that broke.
 */
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/utils.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// The time parts default to zero, so utc(2024, 1, 1) is midnight. The UTC spec keeps the value
// independent of the TZ variable.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Switches the zone of the whole process for one scope, so two guards in different threads would
// disturb each other.
struct TzGuard {
    // The old value is saved in the initialiser, before the body overwrites the variable.
    explicit TzGuard(const char *zone) : previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has already read. tzset makes it read TZ again, here and
        // after the restore.
        tzset();
    }
    ~TzGuard()
    {
        // qgetenv returns an empty array for a variable that was not set, so that case removes TZ
        // again.
        if (previous.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", previous);
        tzset();
    }
    QByteArray previous;
};

} // namespace

TEST(AsIst, UtcValueShiftsAndRollsOverTheDate)
{
    // 20:00 plus 5:30 is 25:30, which is 01:30 on the next day.
    const QDateTime ist = DateTimeExtensions::asIst(utc(2024, 1, 1, 20, 0));
    // The shifted value still carries the UTC spec although its clock fields read as Indian time.
    // Code that treats it as an instant would be 5:30 off.
    EXPECT_EQ(ist.timeSpec(), Qt::UTC);
    EXPECT_EQ(DateTimeExtensions::format(ist, "yyyy-MM-dd HH:mm"), "2024-01-02 01:30");
}

TEST(AsIst, LocalReadingIsTakenAsUtcOnAnyDevice)
{
    for (const char *zone : {"UTC", "Asia/Kolkata", "America/New_York"}) {
        // Declared inside the loop, so each zone is undone before the next one is set.
        TzGuard tz(zone);
        // The same clock reading is a different instant in each zone, yet one result is expected:
        // 10:00 plus 5:30. In Asia/Kolkata a true conversion would have left 10:00.
        const QDateTime local(QDate(2024, 3, 10), QTime(10, 0, 0, 123), Qt::LocalTime);
        const QDateTime ist = DateTimeExtensions::asIst(local);
        EXPECT_EQ(DateTimeExtensions::format(ist, "HH:mm:ss.SSS"), "15:30:00.123") << zone;
        EXPECT_EQ(ist.timeSpec(), Qt::UTC) << zone;
    }
}

TEST(AsIst, AValueWithItsOwnOffsetIsAnInstant)
{
    // In January New York is at -05:00, the offset of the third row. Were that row taken as a bare
    // local reading, 22:00 would give 03:30 instead of 08:30.
    TzGuard tz("America/New_York");
    const struct {
        const char *text;
        const char *ist;
    } cases[] = {
        {"2024-01-01T10:00:00+05:30", "2024-01-01 10:00"},
        {"2024-01-01T10:00:00Z", "2024-01-01 15:30"},
        {"2024-01-01T22:00:00-05:00", "2024-01-02 08:30"},
    };
    for (const auto &c : cases) {
        // With Qt::ISODate a written offset is kept in the value's time spec, which is what sets
        // it apart from a local reading.
        const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(c.text), Qt::ISODate);
        ASSERT_TRUE(parsed.isValid()) << c.text;
        const QDateTime ist = DateTimeExtensions::asIst(parsed);
        EXPECT_EQ(DateTimeExtensions::format(ist, "yyyy-MM-dd HH:mm"), c.ist) << c.text;
        // The same instant must give the same text whether it arrives with its offset or already
        // in UTC.
        EXPECT_EQ(DateTimeExtensions::format(ist, "hh:mm a").toStdString(),
                  DateTimeExtensions::format(DateTimeExtensions::asIst(parsed.toUTC()), "hh:mm a").toStdString());
    }
}

TEST(AsIst, ScheduleComparisonUsesTheCurrentTimeInUtc)
{
    TzGuard tz("America/New_York");
    const QDateTime scheduled = utc(2024, 5, 1, 4, 0); // 09:30 IST
    const QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(0, 30), Qt::LocalTime); // 04:30 UTC
    // now becomes 10:00 IST, after 09:30. Without toUTC() the local 00:30 would be read as UTC and
    // give 06:00, so the comparison would turn round.
    EXPECT_LT(DateTimeExtensions::asIst(scheduled), DateTimeExtensions::asIst(now.toUTC()));
}

TEST(DateFormat, CldrPatternsOfTheCallers)
{
    // A one-digit day and an afternoon hour let the rows tell d from dd, h from hh and h from HH.
    const QDateTime t = utc(2024, 1, 5, 14, 7, 9);
    // EEE and EEEE are CLDR weekday letters, which QDateTime::toString spells ddd and dddd. Quoted
    // text is copied as it is, and a doubled quote inside it gives one apostrophe.
    const struct {
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"d MMM", "5 Jan"},
        {"d MMM yyyy", "5 Jan 2024"},
        {"dd MMM yyyy · hh:mm a", "05 Jan 2024 · 02:07 PM"},
        {"dd-MMM-yyyy hh:mm a", "05-Jan-2024 02:07 PM"},
        {"dd-MM-yyyy h:mm a", "05-01-2024 2:07 PM"},
        {"d MMM, h:mm a", "5 Jan, 2:07 PM"},
        {"h:mm a", "2:07 PM"},
        {"dd MMM 'at' hh:mm a", "05 Jan at 02:07 PM"},
        {"yyyy-MM-dd", "2024-01-05"},
        {"EEEE, MMMM d", "Friday, January 5"},
        {"EEE yy", "Fri 24"},
        {"'o''clock' HH", "o'clock 14"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateTimeExtensions::format(t, c.pattern), QString::fromUtf8(c.expected)) << c.pattern;
    // On the 12-hour clock both hour 0 and hour 12 print as 12; just the AM or PM tells them
    // apart.
    EXPECT_EQ(DateTimeExtensions::format(utc(2024, 1, 5, 0, 5), "h:mm a"), "12:05 AM");
    EXPECT_EQ(DateTimeExtensions::format(utc(2024, 1, 5, 12, 5), "h:mm a"), "12:05 PM");
}

TEST(DateFormat, FormatInLocalConvertsFirst)
{
    TzGuard tz("Asia/Kolkata");
    // The conversion moves the date as well as the hour. The next check prints the same value
    // unconverted.
    EXPECT_EQ(DateTimeExtensions::formatInLocal(utc(2024, 1, 1, 20, 0), "d MMM HH:mm"), "2 Jan 01:30");
    EXPECT_EQ(DateTimeExtensions::format(utc(2024, 1, 1, 20, 0), "d MMM HH:mm"), "1 Jan 20:00");
}

TEST(TextToColor, HexTexts)
{
    // Six digits get full alpha, with or without the hash and in either case. With eight digits
    // the alpha comes first, so 80 leads in #801A2B3C.
    EXPECT_EQ(StringExtensions::toColor("#1a2b3c")->rgba(), 0xFF1A2B3Cu);
    EXPECT_EQ(StringExtensions::toColor("1A2B3C")->rgba(), 0xFF1A2B3Cu);
    EXPECT_EQ(StringExtensions::toColor("#801A2B3C")->alpha(), 0x80);
    // Empty text is no colour and gives an empty optional, while unreadable text throws.
    EXPECT_FALSE(StringExtensions::toColor("").has_value());
    EXPECT_THROW(StringExtensions::toColor("#XYZ"), ColorFormatError);

    EXPECT_EQ(Utils::hexStringToColor(QString("1a2b3c"))->rgba(), Utils::hexStringToColor(QString("#1A2B3C"))->rgba());
    EXPECT_EQ(Utils::hexStringToColor(QString("#80FFFFFF"))->alpha(), 0x80);
    EXPECT_FALSE(Utils::hexStringToColor(std::nullopt).has_value());
    EXPECT_FALSE(Utils::hexStringToColor(QString("")).has_value());
    // The Utils variant reports unreadable text as an empty optional where toColor throws, so its
    // callers need no catch.
    EXPECT_FALSE(Utils::hexStringToColor(QString("#XYZ")).has_value());
    EXPECT_FALSE(Utils::hexStringToColor(QString("#1234567890")).has_value());
}

TEST(NumberText, WithoutTrailingZeros)
{
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(12.0), "12");
    // Decimals go only when the value is whole; otherwise two digits stay, so 12.5 keeps its last
    // zero.
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(12.5), "12.50");
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(3.5), "3.50");
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(0.0), "0");
    // Negative zero must lose its sign, while -7.0 keeps it.
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(-0.0), "0");
    EXPECT_EQ(DoubleFormatting::toStringWithoutTrailingZeros(-7.0), "-7");
}

TEST(NumberText, NotNullOrEmpty)
{
    EXPECT_FALSE(StringOptionalExtensions::isNotNullOrEmpty(std::nullopt));
    EXPECT_FALSE(StringOptionalExtensions::isNotNullOrEmpty(QString()));
    // A single space counts as content, so the text is not trimmed before the test.
    EXPECT_TRUE(StringOptionalExtensions::isNotNullOrEmpty(QString(" ")));
}

TEST(IndianGrouping, Table)
{
    // The last three digits form one group and those before them go in pairs: 1234567 splits into
    // 12, 34 and 567. A minus sign stays outside the grouping.
    const struct {
        qint64 value;
        const char *text;
    } cases[] = {{0, "0"},           {999, "999"},           {1000, "1,000"},        {12345, "12,345"},
                 {123456, "1,23,456"}, {1234567, "12,34,567"}, {-1234567, "-12,34,567"},
                 {100000000, "10,00,00,000"}};
    for (const auto &c : cases) EXPECT_EQ(Utils::groupIndian(c.value), c.text) << c.value;
    EXPECT_EQ(Utils::formatIndianDecimal(1234567.5), "12,34,567.5");
    EXPECT_EQ(Utils::formatIndianDecimal(12.0), "12");
    // At most three decimals are kept here, and a whole value such as 12.0 shows none.
    EXPECT_EQ(Utils::formatIndianDecimal(-0.1234), "-0.123");
}

TEST(HtmlText, ParseHtmlString)
{
    EXPECT_EQ(Utils::parseHtmlString(std::nullopt), "");
    EXPECT_EQ(Utils::parseHtmlString(QString("")), "");
    EXPECT_EQ(Utils::parseHtmlString(QString("p and span are words")), "p and span are words");
    // The entity is decoded twice: &amp;amp; becomes &amp; and then a plain ampersand.
    EXPECT_EQ(Utils::parseHtmlString(QString("<p>Tom &amp;amp; Jerry</p>")), "Tom & Jerry");
    EXPECT_EQ(Utils::parseHtmlString(QString("<p>a<b>b</b></p><div>c</div>")), "abc");
    // The bracket that comes out of decoding stays as text and is not taken for the start of a
    // tag.
    EXPECT_EQ(Utils::parseHtmlString(QString("x &lt; y")), "x < y");
    // The space and the no-break space at the end are both kept, so the result is not trimmed.
    EXPECT_EQ(Utils::parseHtmlString(QString("<p>हिन्दी &nbsp;</p>")), QString::fromUtf8("हिन्दी \u00a0"));
}

TEST(HtmlText, SmallCleanUps)
{
    EXPECT_TRUE(Utils::isTable("<div><table><tr></tr></table>"));
    EXPECT_FALSE(Utils::isTable("<tab"));
    // Both closing span tags go, even the one whose opening tag with a class stays.
    EXPECT_EQ(Utils::removeWebTextChar("<p><span style=\"font-size:14px\">A</span></p><span class=\"x\">B</span>"),
              "A<span class=\"x\">B");
    EXPECT_TRUE(Utils::isHindi("Hindi"));
    EXPECT_TRUE(Utils::isHindi("HINDI"));
    EXPECT_FALSE(Utils::isHindi("English"));
    EXPECT_EQ(Utils::getNameChar("ravi"), "R");
}

TEST(InputChecks, Email)
{
    for (const char *ok : {"a@b.co", "first.last@mail.example.in", "\"quoted name\"@x.org", "u@[10.0.0.1]"})
        EXPECT_TRUE(Utils::checkIsEmail(ok)) << ok;
    // The near misses include a domain without a dot, a one-letter last label, two dots in a row
    // and a trailing space, which is not trimmed away.
    for (const char *bad : {"", "plain", "a@b", "a@b.c", "a b@c.com", "a..b@c.com", "a@b.com "})
        EXPECT_FALSE(Utils::checkIsEmail(bad)) << bad;
}

TEST(InputChecks, IndianMobile)
{
    // Separators and a leading +91, 91 or 0 are dropped, leaving the bare ten digits.
    for (const char *written : {"9876543210", "+91 98765 43210", "919876543210", "09876543210",
                                "(987) 654-3210", " +91-98765-43210 "})
        EXPECT_EQ(Utils::normaliseIndianMobile(written), std::optional<QString>("9876543210")) << written;
    // These fail on a first digit of 5, too few digits, another country code, eleven digits
    // without a leading 0, and letters.
    for (const char *bad : {"5876543210", "98765432", "+92 9876543210", "98765432101", "abcdefghij"})
        EXPECT_FALSE(Utils::normaliseIndianMobile(bad).has_value()) << bad;
}

TEST(TimeAgo, Table)
{
    // The current time is passed in, so the table does not depend on the real clock.
    const QDateTime now = utc(2024, 6, 1, 12, 0);
    // Units are cut, not rounded: 119 seconds is 1 minute. 719 hours is still 4 weeks, 720 hours
    // (30 days) is a month, and 8700 hours is 12 such months because a year starts at 8760 hours.
    const struct {
        qint64 secondsAgo;
        const char *text;
    } cases[] = {
        {20, "0 minute ago"},          {60, "1 minute ago"},          {119, "1 minute ago"},
        {59 * 60, "59 minutes ago"},   {3600, "1 hour ago"},          {23 * 3600 + 59 * 60, "23 hours ago"},
        {24 * 3600, "1 day ago"},      {3 * 24 * 3600, "3 days ago"}, {168 * 3600, "1 week ago"},
        {719 * 3600, "4 weeks ago"},   {720 * 3600, "1 month ago"},   {8639 * 3600, "11 months ago"},
        {8700 * 3600, "12 months ago"}, {8760 * 3600, "1 year ago"},  {3 * 8760 * 3600, "3 years ago"},
        {-3600, "0 minute ago"},
    };
    // The negative row puts the timestamp an hour in the future, which reads as 0 minutes.
    for (const auto &c : cases)
        EXPECT_EQ(Utils::displayTimeAgoFromTimestampDT(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
}

TEST(Durations, CompactAndHoursMinutes)
{
    // Seconds are rounded before they are split, so 59.5 becomes 60 and shows 1m 0s. Missing and
    // negative values count as zero. From an hour up the compact form drops the seconds, and hours
    // run past 24 instead of turning into days.
    const struct {
        std::optional<double> seconds;
        const char *compact;
        const char *hm;
    } cases[] = {
        {std::nullopt, "0s", "00:00"}, {0.4, "0s", "00:00"},     {45, "45s", "00:00"},  {59, "59s", "00:00"},
        {59.5, "1m 0s", "00:01"},      {60, "1m 0s", "00:01"},   {725, "12m 5s", "00:12"}, {3599, "59m 59s", "00:59"},
        {3600, "1h 0m", "01:00"},      {3725, "1h 2m", "01:02"}, {4800, "1h 20m", "01:20"},
        {360000, "100h 0m", "100:00"}, {-5, "0s", "00:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utils::formatCompactDuration(c.seconds), c.compact) << c.seconds.value_or(-1);
        EXPECT_EQ(Utils::formatHoursMinutes(c.seconds), c.hm) << c.seconds.value_or(-1);
    }
}

TEST(QuestionViews, StyleBlocks)
{
    // The blocks are compared exactly, spaces included, and the 11px one is spaced differently
    // from the others.
    const QString px10 = "<style> p {font-size: 10px;} td {font-size: 10px;} li {font-size: 10px;}  img {width: 180px; height:130px;}</style>";
    const QString px11 = "<style> p {font-size: 11px;} td {font-size: 11px;} li {font-size: 11px;} img {width: 180px; height:130px;} </style>";
    const QString px12 = "<style> p {font-size: 12px;} td {font-size: 12px;} li {font-size: 12px;}  img {width: 180px; height:130px;}</style>";
    const QString px13 = "<style> p {font-size: 13px;} td {font-size: 13px;} li {font-size: 13px;}  img {width: 250px; height:160px;}</style>";
    const QString px14 = "<style> p {font-size: 14px;} td {font-size: 14px;} li {font-size: 14px;}  img {width: 250px; height:160px;}</style>";
    const struct {
        double r, a;
        // A reference to one of the strings above, which outlive the table.
        const QString &block;
    } cases[] = {{1, 0.3, px10},   {1.5, 0.7, px10}, {2, 0.5, px10},  {2.5, 0.2, px12}, {3, 0.49, px12},
                 {3, 0.5, px11},   {3.5, 0.4, px13}, {3.5, 0.5, px14}, {4, 0.1, px11}};
    // At r = 3, reaching a = 0.5 picks the smaller 11px block, but at r = 3.5 it picks the larger
    // 14px one.
    for (const auto &c : cases) EXPECT_EQ(Utils::getStyle(c.r, c.a), c.block) << c.r << " " << c.a;
}

TEST(QuestionViews, DeviceRatio)
{
    // The third column is the multiplier applied to a, not the result: the row 2, 0.5, 1.6 expects
    // 0.8. Neighbouring rows such as 0.55 and 0.56 sit on either side of a step.
    const struct {
        double r, a, factor;
    } cases[] = {{1, 0.5, 1.1},    {1.5, 0.55, 1.2},  {1.5, 0.56, 1.3},  {2, 0.4918032786885246, 1.4},
                 {2, 0.5, 1.6},    {2, 0.56, 1.7},    {2.5, 0.49, 1.55}, {2.5, 0.5, 1.65},
                 {3, 0.46, 1.5},   {3, 0.47, 1.55},   {3, 0.49, 1.6},    {3, 0.5625, 1.65},
                 {3, 0.6, 1.7},    {3.5, 0.49, 1.7},  {3.5, 0.5, 2}};
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(Utils::getDeviceRatio(c.r, c.a), c.a * c.factor) << c.r << " " << c.a;
    // This ratio gives a plain 1, not a multiple of a.
    EXPECT_DOUBLE_EQ(Utils::getDeviceRatio(4, 0.5), 1);
}
