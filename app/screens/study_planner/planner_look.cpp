/*
 * Maps colour family names, subject names and day statuses to colours and icons for the light or
 * dark theme, and builds short texts for the planner pages. tile and foreground share one constant
 * table, while statusLook carries its own colours. Unknown families and subjects still get a look,
 * but an unknown status gets an empty map.
 */
#include "screens/study_planner/planner_look.h"

#include <QStringList>

namespace {

// Light tiles are opaque; a dark tile is a base colour whose opacity tile() applies at lookup.
struct Family {
    const char *name;
    const char *lightTile, *lightFore;
    const char *darkTile;
    double darkTileOpacity;
    const char *darkFore;
};

// The first entry doubles as the fallback in familyOf, so its place matters.
constexpr Family kFamilies[] = {
    {"amber", "#FFF6D8", "#8A6420", "#FFD400", 0.18, "#FFD400"},
    {"green", "#EAF6EE", "#1E7A47", "#1E7A47", 0.22, "#4FD08A"},
    {"violet", "#F1ECFD", "#5A2CD0", "#7A3FD8", 0.22, "#B9A6F5"},
    {"blue", "#EAF1FD", "#2E6BCB", "#2E6BCB", 0.22, "#7FAEF0"},
    {"red", "#FDECEC", "#E5484D", "#E5484D", 0.20, "#FF7A7E"},
    {"orange", "#FFF1E6", "#C2552A", "#C2552A", 0.22, "#F2946B"},
};

// The match is exact and case-sensitive: "Green" finds nothing and gets amber. The reference stays
// valid because the table is static.
const Family &familyOf(const QString &name)
{
    for (const Family &f : kFamilies)
        if (name == QLatin1String(f.name)) return f;
    return kFamilies[0];
}

} // namespace

QColor PlannerLook::tile(const QString &family, bool dark)
{
    const Family &f = familyOf(family);
    if (!dark) return QColor(QLatin1String(f.lightTile));
    QColor c(QLatin1String(f.darkTile));
    c.setAlphaF(float(f.darkTileOpacity));
    return c;
}

QColor PlannerLook::foreground(const QString &family, bool dark)
{
    const Family &f = familyOf(family);
    return QColor(QLatin1String(dark ? f.darkFore : f.lightFore));
}

// The plural is a bare "s", so the noun must be one that forms it that way.
QString PlannerLook::countText(qint64 n, const QString &noun)
{
    return QString::number(n) + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

PlannerLook::SubjectLook PlannerLook::subjectLook(const QString &name, int index)
{
    // Both the name matches and the index fallback pick by position here, so reordering changes
    // both.
    static const SubjectLook byIndex[] = {{QStringLiteral("list_alt"), false, QStringLiteral("amber")},
                                          {QStringLiteral("menu_book"), true, QStringLiteral("green")},
                                          {QStringLiteral("flare"), false, QStringLiteral("violet")},
                                          {QStringLiteral("public"), false, QStringLiteral("blue")}};
    const QString n = name.toLower();
    // The first match wins: "Quantitative Reasoning" takes the "quant" look and never reaches
    // "reason".
    if (n.contains(QLatin1String("quant")) || n.contains(QLatin1String("math"))) return byIndex[0];
    if (n.contains(QLatin1String("english"))) return byIndex[1];
    if (n.contains(QLatin1String("reason"))) return byIndex[2];
    // "gk" counts only at the start or after a space, so "Static GK" matches but the same letters
    // inside a word do not.
    if (n.contains(QLatin1String("general")) || n.contains(QLatin1String(" gk")) || n.startsWith(QLatin1String("gk")))
        return byIndex[3];
    // In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1,
    // then 3, and 5 gives 1.
    return byIndex[((index % 4) + 4) % 4];
}

QString PlannerLook::initials(const QString &examName)
{
    const QStringList words = examName.split(QLatin1Char(' '));
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        if (!words[i].isEmpty()) out += words[i].at(0);
    return out.toUpper();
}

QVariantMap PlannerLook::statusLook(const QString &status, bool dark)
{
    const auto map = [](QColor number, QColor fill, QColor caption) {
        return QVariantMap{{QStringLiteral("number"), number}, {QStringLiteral("fill"), fill}, {QStringLiteral("caption"), caption}};
    };
    const auto alpha = [](const char *name, double a) {
        QColor c{QLatin1String(name)};
        c.setAlphaF(float(a));
        return c;
    };
    if (status == QLatin1String("done"))
        return dark ? map(QColor("#4FD08A"), alpha("#1E7A47", 0.22), QColor("#4FD08A"))
                    : map(QColor("#1E7A47"), QColor("#EAF6EE"), QColor("#1E7A47"));
    if (status == QLatin1String("missed"))
        return dark ? map(QColor("#FF7A7E"), alpha("#E5484D", 0.20), QColor("#FF7A7E"))
                    : map(QColor("#C2272D"), QColor("#FDECEC"), QColor("#C2272D"));
    // Today is inverted against the theme, with a light fill in dark mode and a dark one in light
    // mode.
    if (status == QLatin1String("today"))
        return dark ? map(QColor("#16140F"), QColor("#F5F3EE"), alpha("#16140F", 0.6))
                    : map(QColor("#FFD400"), QColor("#16140F"), QColor("#B4B2A9"));
    return {};
}

#include "moc_planner_look.cpp"
