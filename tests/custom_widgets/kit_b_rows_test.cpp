// Number forms of test cards (marks, Indian grouping), the progress bar's
// fill, the emblem's fit, the practice row's colours and styled subtitles.
#include "utils/custom_widgets/zolvani/zv_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// The expected texts use the true minus sign, U+2212, and not the ASCII hyphen.
const QString minus = QString(QChar(0x2212));
}

TEST(ZvScore, Table)
{
    // The table fixes a form with at most two decimals and no trailing zeros: 12.5 stays "12.5"
    // and 99.999 becomes "100". Large values are written out in full, never with an exponent, and
    // a value that is not finite becomes a dash.
    const struct { double value; QString text; } cases[] = {
        {12, "12"},
        {12.0, "12"},
        {12.345, "12.35"},
        {12.5, "12.5"},
        {12.34, "12.34"},
        {-3.5, minus + "3.5"},
        {0.004, "0"},
        {-0.004, "0"}, // rounds to zero: no sign
        {-0.005, minus + "0.01"}, // halves away from zero
        {0.125, "0.13"},
        {99.999, "100"},
        {-250, minus + "250"},
        {1.1, "1.1"},
        {123456789.25, "123456789.25"},
        {1e21, "1000000000000000000000"},
        {std::nan(""), "\u2014"},
        {std::numeric_limits<double>::infinity(), "\u2014"},
    };
    for (const auto &c : cases) EXPECT_EQ(zvScore(c.value), c.text) << c.value;
    EXPECT_FALSE(zvScore(-7.25).contains(QLatin1Char('-')));
}

TEST(ZvGroup, Table)
{
    // Indian grouping sets off the last three digits and then goes on in pairs: 12345678 splits
    // into 1, 23, 45 and 678. Rounding to a whole number comes first, with halves away from zero,
    // so -12345.6 is grouped as 12346.
    const struct { double value; QString text; } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "1,23,456"},
        {1234567, "12,34,567"},
        {12345678, "1,23,45,678"},
        {123456789, "12,34,56,789"},
        {-12345.6, minus + "12,346"},
        {-999, minus + "999"},
        {2.5, "3"},
        {-2.5, minus + "3"},
        {-0.4, "0"}, // rounds to zero: "−0" is no count
        {1e13, "1,00,00,00,00,00,000"},
        {1e15, "1,00,00,00,00,00,00,000"},
        {std::nan(""), "\u2014"},
    };
    for (const auto &c : cases) EXPECT_EQ(zvGroup(c.value), c.text) << c.value;
}

TEST(ZvProgressBar, FillIsClampedAndNotANumberIsEmpty)
{
    // NaN needs a case of its own, because it compares false with both limits and a plain
    // std::clamp would hand it back unchanged.
    const struct { double value; double fraction; } cases[] = {
        {1.7, 1}, {1, 1}, {0.42, 0.42}, {0, 0}, {-0.2, 0},
        {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 1},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(zvProgressFraction(c.value), c.fraction) << c.value;

    // From QML anything that is not a number fills nothing.
    ZvRowsKit kit;
    EXPECT_DOUBLE_EQ(kit.progressFraction(QVariant(0.5)), 0.5);
    EXPECT_DOUBLE_EQ(kit.progressFraction(QVariant(3)), 1);
    // QVariant could convert this string to 0.5, so the expected 0 means that the type is looked
    // at before the value. The int 3 above still counts as a number.
    EXPECT_DOUBLE_EQ(kit.progressFraction(QVariant(QStringLiteral("0.5"))), 0);
    EXPECT_DOUBLE_EQ(kit.progressFraction(QVariant()), 0);
    EXPECT_DOUBLE_EQ(kit.progressFraction(QVariant::fromValue(nullptr)), 0);
}

TEST(ZvPackageEmblem, WideBannersStayCroppedOthersShowWhole)
{
    // The limit is a width of 1.3 times the height: 129 by 100 shows whole and 130 by 100 does
    // not. A height of zero has no ratio and counts as not whole.
    const struct { QSize size; bool whole; } cases[] = {
        {{400, 100}, false}, {{100, 100}, true}, {{129, 100}, true}, {{130, 100}, false},
        {{100, 300}, true}, {{100, 0}, false}, {{0, 0}, false},
    };
    for (const auto &c : cases) EXPECT_EQ(zvEmblemShowsWhole(c.size), c.whole) << c.size.width() << "x" << c.size.height();
}

TEST(PracticeRow, DarkThemeSwapsLightAccentsForTokens)
{
    const QColor blue("#60A5FA"), violet("#C9A3FF"), red("#FF6B6B");
    // Several accents share one dark colour, and an accent outside the known set, such as the last
    // one, passes through unchanged.
    const struct { QColor accent; QColor dark; } cases[] = {
        {QColor("#151F42"), blue}, {QColor("#4338CA"), blue}, {QColor("#1E3A8A"), blue},
        {QColor("#7C3AED"), violet}, {QColor("#EB231E"), red}, {QColor("#F44336"), red},
        {QColor("#1B8680"), QColor("#1B8680")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(zvPracticeIconColor(c.accent, true), c.dark) << c.accent.name().toStdString();
        EXPECT_EQ(zvPracticeIconColor(c.accent, false), c.accent) << c.accent.name().toStdString();
    }
    EXPECT_EQ(zvPracticeTagColor(true), red);
    EXPECT_EQ(zvPracticeTagColor(false), QColor("#F44336"));
}

TEST(PracticeRow, HistoryLookByStaticId)
{
    // The last two ids have no look of their own and fall back to the assignment icon; the empty
    // id takes the same path.
    const struct { QString id; QString icon; QColor accent; } cases[] = {
        {"daily-quiz", "psychology", QColor("#F44336")},
        {"live-test", "podcasts", QColor("#F44336")},
        {"ai-test", "auto_awesome", QColor("#7C3AED")},
        {"ssc-cgl-series", "assignment", QColor("#4338CA")},
        {"", "assignment", QColor("#4338CA")},
    };
    for (const auto &c : cases) {
        const ZvPracticeLook look = zvPracticeLookFor(c.id);
        EXPECT_EQ(look.icon, c.icon) << c.id.toStdString();
        EXPECT_EQ(look.accent, c.accent) << c.id.toStdString();
    }
}

TEST(ZvPackageRow, SubtitleSpansAreEscaped)
{
    const QVariantList spans{
        QVariantMap{{"text", "12 tests"}, {"bold", true}},
        QVariantMap{{"text", " · <b>free</b> & more"}, {"color", QColor("#1E9E5A")}},
        QVariantMap{{"text", " plain"}},
    };
    // The markup comes from the span's flags and the text itself is escaped, so a "<b>" inside a
    // title is shown as typed. A span with neither flag gets no tag around it. QColor writes its
    // name in lower case, hence #1e9e5a.
    EXPECT_EQ(zvSpansStyledText(spans),
              "<b>12 tests</b><font color=\"#1e9e5a\"> · &lt;b&gt;free&lt;/b&gt; &amp; more</font> plain");
    EXPECT_EQ(zvSpansStyledText({}), "");
}
