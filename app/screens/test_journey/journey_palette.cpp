/*
 * Turns a journey test into a string key, and that key into a group, a label and a colour, and
 * builds the painter paths for curves and dashes. The key is the link: journeySeriesKey writes its
 * prefix, and the grouping, label and colour functions read it back, so a change of prefix must be
 * made in all of them. Colours come from fixed lists chosen by group and by the palette's dark
 * flag. The path functions keep no state; journeyDashPath accepts a path of curves as well as one
 * of straight lines.
 */
#include "screens/test_journey/journey_palette.h"

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A slot means the same series in the dark and the light list of a group. In the sectional and
// chapter lists slots 0 to 3 follow the named subjects of journeySubjectIndex, and 4 and 5 serve
// all other subjects, so reordering one list recolours its series.
const std::array<const char *, 2> fullDark{"#E8B33A", "#8C9BF0"};
const std::array<const char *, 2> fullLight{"#D29A14", "#5B6CD6"};
const std::array<const char *, 6> sectionalDark{"#3CC4A9", "#B48AE6", "#5FB0E8", "#9CC95A", "#38BDF8", "#FACC15"};
const std::array<const char *, 6> sectionalLight{"#1F9E89", "#8E5CC8", "#2F86C8", "#6E9C2F", "#0E7490", "#A16207"};
const std::array<const char *, 6> chapterDark{"#F28B6E", "#E67AA9", "#F0A75A", "#C9926E", "#FB923C", "#F472B6"};
const std::array<const char *, 6> chapterLight{"#E2674A", "#C2457E", "#D9822B", "#8A5A3C", "#B45309", "#BE185D"};

// An index outside the list takes the nearest end: with six colours, -1 gives slot 0 and 9 gives
// slot 5.
template<std::size_t N>
QColor clampedAt(const std::array<const char *, N> &list, int index)
{
    return QColor(QLatin1String(list[std::size_t(std::clamp(index, 0, int(N) - 1))]));
}

// Linear mix per channel, alpha included: t = 0 gives from, t = 1 gives to.
QColor towards(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

} // namespace

QColor JourneyPalette::series(JourneyGroup group, int index) const
{
    switch (group) {
    case JourneyGroup::full: return m_isDark ? clampedAt(fullDark, index) : clampedAt(fullLight, index);
    case JourneyGroup::sectional:
        return m_isDark ? clampedAt(sectionalDark, index) : clampedAt(sectionalLight, index);
    case JourneyGroup::chapter: break;
    }
    return m_isDark ? clampedAt(chapterDark, index) : clampedAt(chapterLight, index);
}

QColor JourneyPalette::tagInk(const QColor &color) const
{
    return m_isDark ? color : towards(color, QColor(0, 0, 0), 0.18);
}

// The light tag is mixed 85% of the way to white and keeps an opaque colour opaque; the dark one
// is translucent, so what lies beneath shows through.
QColor JourneyPalette::tagBg(const QColor &color) const
{
    if (!m_isDark) return towards(color, QColor(255, 255, 255), 0.85);
    QColor faded = color;
    faded.setAlphaF(0.18f);
    return faded;
}

// Only an absent subject becomes "Other"; a present but empty one gives a bare "sec:" or "ch:".
QString journeySeriesKey(const SeriesJourneyTest &test)
{
    switch (test.type) {
    case JourneyTestType::mock: return QStringLiteral("mocks");
    case JourneyTestType::pyq: return QStringLiteral("pyq");
    case JourneyTestType::sectional: return QStringLiteral("sec:") + test.subject.value_or(QStringLiteral("Other"));
    case JourneyTestType::chapter: break;
    }
    return QStringLiteral("ch:") + test.subject.value_or(QStringLiteral("Other"));
}

JourneyGroup journeyGroupOf(const QString &key)
{
    if (key == QLatin1String("mocks") || key == QLatin1String("pyq")) return JourneyGroup::full;
    if (key.startsWith(QLatin1String("sec:"))) return JourneyGroup::sectional;
    return JourneyGroup::chapter;
}

// Cuts at the first colon only, so "ch:A:B" gives "A:B"; a key without a colon is its own label.
QString journeySeriesLabel(const QString &key)
{
    if (key == QLatin1String("mocks")) return QStringLiteral("Mocks");
    if (key == QLatin1String("pyq")) return QStringLiteral("PYQs");
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    return colon < 0 ? key : key.mid(colon + 1);
}

int journeySubjectIndex(const QString &name)
{
    static const QStringList named{QStringLiteral("Maths"), QStringLiteral("Reasoning"), QStringLiteral("English"),
                                   QStringLiteral("GK/GS")};
    const qsizetype at = named.indexOf(name);
    if (at >= 0) return int(at);
    // Must precede at(0), which needs a non-empty string.
    if (name.isEmpty()) return 4;
    // The parity of the first UTF-16 unit gives a subject the same slot on each run: "History" (H
    // is 72) gets 4, "Other" (O is 79) gets 5.
    return name.at(0).unicode() % 2 == 0 ? 4 : 5;
}

QColor journeySeriesColor(const JourneyPalette &palette, const QString &key)
{
    // The two full series need fixed slots: through their labels, "Mocks" would get 5 and "PYQs"
    // 4, and both would clamp to slot 1.
    if (key == QLatin1String("mocks")) return palette.series(JourneyGroup::full, 0);
    if (key == QLatin1String("pyq")) return palette.series(JourneyGroup::full, 1);
    return palette.series(journeyGroupOf(key), journeySubjectIndex(journeySeriesLabel(key)));
}

QPainterPath journeySmoothPath(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.moveTo(points.first());
    const qsizetype n = points.size();
    if (n < 3) {
        for (qsizetype i = 1; i < n; ++i) path.lineTo(points[i]);
        return path;
    }
    QList<double> width(n - 1), secant(n - 1), tangent(n);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        width[i] = points[i + 1].x() - points[i].x();
        // Two points with the same x count as level, which avoids dividing by zero.
        secant[i] = width[i] == 0 ? 0 : (points[i + 1].y() - points[i].y()) / width[i];
    }
    tangent[0] = secant[0];
    tangent[n - 1] = secant[n - 2];
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // Flat at a turn or beside a level stretch, so the curve never overshoots.
        if (secant[i - 1] * secant[i] <= 0) {
            // Skipping here also keeps zero secants out of the divisions below.
            tangent[i] = 0;
            continue;
        }
        const double h0 = width[i - 1], h1 = width[i];
        // Weighted harmonic mean of the neighbouring slopes, which leans to the flatter one.
        // Widths 1 and 2 with slopes 1 and 2 give 9 / (5 / 1 + 4 / 2), about 1.29.
        tangent[i] = 3 * (h0 + h1) / ((2 * h1 + h0) / secant[i - 1] + (h1 + 2 * h0) / secant[i]);
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Control points a third of the width in, along the tangents, give the Bézier segment
        // those end slopes.
        const double third = width[i] / 3;
        path.cubicTo(QPointF(points[i].x() + third, points[i].y() + tangent[i] * third),
                     QPointF(points[i + 1].x() - third, points[i + 1].y() - tangent[i + 1] * third), points[i + 1]);
    }
    return path;
}

QPainterPath journeyDashPath(const QPainterPath &path, const QList<qreal> &pattern)
{
    QPainterPath dashes;
    const bool usable = !pattern.isEmpty()
                        && std::all_of(pattern.begin(), pattern.end(), [](qreal length) { return length > 0; });
    Q_ASSERT_X(usable, "journeyDashPath", "a dash pattern needs positive lengths");
    if (!usable) return dashes;

    // Curves are flattened to polylines here, and the pattern starts afresh with a dash on each
    // contour.
    for (const QPolygonF &contour : path.toSubpathPolygons()) {
        // Lengths along the contour at each of its corners.
        QList<qreal> at{0};
        for (qsizetype i = 1; i < contour.size(); ++i) at << at.last() + QLineF(contour[i - 1], contour[i]).length();
        const qreal length = at.last();
        // Expects distances that do not decrease, since segment only moves forward, and a contour
        // of two or more corners; a single point has length 0 and so does not enter the loop
        // below.
        const auto pointAt = [&](qreal distance, qsizetype &segment) {
            while (segment + 2 < at.size() && at[segment + 1] < distance) ++segment;
            const qreal span = at[segment + 1] - at[segment];
            const qreal t = span > 0 ? (distance - at[segment]) / span : 0;
            return contour[segment] + (contour[segment + 1] - contour[segment]) * t;
        };
        qreal d = 0;
        qsizetype k = 0, segment = 0;
        bool drawing = true;
        while (d < length) {
            // The last piece is cut at the contour's end: pattern 4, 2 on length 9 draws 0 to 4
            // and 6 to 9.
            const qreal end = d + std::min(pattern[k % pattern.size()], length - d);
            if (drawing) {
                dashes.moveTo(pointAt(d, segment));
                // Corners inside the dash are added so that it bends with the contour instead of
                // cutting across.
                for (qsizetype i = segment + 1; i + 1 < at.size() && at[i] < end; ++i) dashes.lineTo(contour[i]);
                dashes.lineTo(pointAt(end, segment));
            }
            // Toggled apart from the pattern index, so with an odd count of lengths dash and gap
            // swap roles each round; a single 3 gives 3 on, 3 off.
            drawing = !drawing;
            ++k;
            d = end;
        }
    }
    return dashes;
}
