/*
 * Divides the bar into four equal tiles and finds one label size at which the widest label fits
 * its tile.
 */
#include "screens/home_screen/section_bar/section_bar_rules.h"

#include "utils/custom_widgets/floating_bottom_nav_bar/nav_bar.h"

#include <QFont>

QStringList SectionBarRules::labels()
{
    return {QStringLiteral("Zolvani"), QStringLiteral("New Courses"), QStringLiteral("ZV Tests"), QStringLiteral("ZV Books")};
}

double SectionBarRules::tileWidth(double barWidth) { return (barWidth - 2 * sideSpace - 3 * tileGap) / 4; }

// Measures at full size with the text scale, then shrinks in proportion: a tile of 87.5 leaves
// 79.5, so a widest label of 106 gives 79.5 * 13 / 106 = 9.75. Labels never grow beyond labelSize.
double SectionBarRules::fittedLabelSize(double tileWidth, double textScale)
{
    double widest = 0;
    for (const QString &label : labels())
        widest = std::max(widest, nav_bar::measureLabel(label, labelSize, QFont::Bold, textScale));
    const double room = tileWidth - 8;
    if (widest > room && widest > 0) return std::max(0.0, room * labelSize / widest);
    return labelSize;
}

#include "moc_section_bar_rules.cpp"
