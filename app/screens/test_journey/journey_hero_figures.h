#pragma once

#include "screens/test_journey/series_journey_logic.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// The figures of the hero card beyond its headline: the percentile mark and
// the averages by type of paper, worked out from the journey's view.

// A pill for fewer than this many attempts, the seal from it on.
inline constexpr int journeySealAttempts = 50;

struct JourneyRankMark {
    int percent = 0;
    bool seal = false;
    int tests = 0; // the attempts behind it
};
std::optional<JourneyRankMark> journeyRankMark(const JourneyScope &scope);

// The badge's colours by tier, the same in both themes.
struct JourneyBadgeTier {
    QColor foreground, border, fill;
};
JourneyBadgeTier journeyBadgeTier(int percent);

// One row of the average-by-type legend.
struct JourneyLegendRow {
    JourneyGroup group = JourneyGroup::full;
    QStringList keys;
    bool dimmed = false; // every line of the group hidden
    // "—" without attempts shown; else the figure and its unit ("%" or "/100").
    QString figure;
    QString unit;
    // Four lines or more: the name and average above the tags.
    bool stacked = false;
};
// Groups with at least one line, in the order full, sectional, chapter.
QList<JourneyLegendRow> journeyTypeLegend(const JourneyScope &scope);
// Under the legend's header; empty with fewer than two lines.
QString journeyLegendHint(const JourneyScope &scope);
