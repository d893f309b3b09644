#pragma once

#include "response/test_journey/test_journey_models.h"
#include "screens/test_journey/test_journey_state.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// The colours of the journey screens: each role a fixed pair chosen by the
// theme's brightness, and the series colours by group and subject.
class JourneyPalette {
public:
    explicit JourneyPalette(bool isDark) : m_isDark(isDark) {}
    bool isDark() const { return m_isDark; }

    // The group's colour at `index`, clamped to the group's list.
    QColor series(JourneyGroup group, int index) const;

    QColor ink() const { return pick("#F2F0EC", "#16151A"); }
    QColor strongInk() const { return pick("#F7F3EA", "#16151A"); }
    QColor axis() const { return pick("#7D776D", "#9A948A"); }
    QColor faint() const { return pick("#A29C90", "#7C766C"); }
    QColor grid() const { return pick("#2C2A26", "#F0ECE5"); }
    QColor paper() const { return pick("#17161A", "#FFFFFF"); }
    QColor ring() const { return pick("#5E594F", "#CFC8BC"); }
    QColor gold() const { return pick("#E3AE2A", "#D9A21B"); }
    QColor topperBlue() const { return pick("#8EA9F5", "#5B6CD6"); }
    QColor averageGrey() const { return pick("#A29C90", "#8A857C"); }
    QColor trendPaper() const { return pick("#1F1813", "#FFFFFF"); }
    QColor muted() const { return pick("#9A958C", "#8A857C"); }
    QColor hairline() const { return pick("#2A2A31", "#EEEBE5"); }
    QColor card() const { return pick("#1B1B20", "#FFFFFF"); }
    QColor page() const { return pick("#0E0E11", "#FFFFFF"); }
    QColor accent() const { return pick("#D9A36A", "#C68B4E"); }

    // The text and background of a tag drawn in a series colour.
    QColor tagInk(const QColor &color) const;
    QColor tagBg(const QColor &color) const;

private:
    QColor pick(const char *dark, const char *light) const { return QColor(QLatin1String(m_isDark ? dark : light)); }
    bool m_isDark;
};

// The line of the journey an attempt belongs to: "mocks", "pyq",
// "sec:<subject>" or "ch:<subject>" ("Other" without a subject).
QString journeySeriesKey(const SeriesJourneyTest &test);
JourneyGroup journeyGroupOf(const QString &key);
QString journeySeriesLabel(const QString &key);
// 0 to 3 for the four named subjects; others 4 or 5 so neighbours differ.
int journeySubjectIndex(const QString &name);
QColor journeySeriesColor(const JourneyPalette &palette, const QString &key);

// A monotone cubic through the points in their order: between two points the
// curve stays within their vertical range, flat at extremes and plateaus.
QPainterPath journeySmoothPath(const QList<QPointF> &points);
// The dashes of `path`; each contour starts with a dash. `pattern` alternates
// dash and gap lengths, all positive.
QPainterPath journeyDashPath(const QPainterPath &path, const QList<qreal> &pattern);

namespace journey_dashes {
inline const QList<qreal> average{1.2, 3.5};
inline const QList<qreal> topper{4, 4};
inline const QList<qreal> guide{2, 3};
inline const QList<qreal> level{3, 6};
} // namespace journey_dashes
