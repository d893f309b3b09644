// The analysis charts painted into images: which gauge ticks are lit, where
// the ring's arc runs, and that the histogram's marker stays on the plot.
#include "utils/painters/analysis_painters.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace painters_test {

// Calls paint() directly on an image of the item's own size, with no scene or window. The image
// starts transparent, so a pixel the item leaves alone has alpha 0, which the flat gauge and the
// single-bin histogram are checked by.
template<typename Item>
QImage paintOf(Item &item, int w, int h)
{
    item.setSize(QSizeF(w, h));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Tick i of the gauge: a point half-way along it.
QPoint tickPoint(int i, int w, int h)
{
    // The angle runs from pi to two pi. With y growing downwards the sine is negative there, so
    // tick 0 is the left end, the arc passes over the top, and tick 23 is the right end. 24 ticks
    // leave 23 gaps.
    const double theta = M_PI + i * M_PI / 23;
    // On 170 by 92 this is min(85, 86) - 6 = 79, on 170 by 50 it is min(85, 44) - 6 = 38.
    const double r = std::min(w / 2.0, h - 6.0) - 6;
    return QPoint(int(std::lround(w / 2.0 + r * std::cos(theta))), int(std::lround(h - 6 + r * std::sin(theta))));
}

// The two tests exclude each other through blue, above 200 here and below 120 for the brand
// colour. The alpha bound drops half-covered edge pixels.
bool isTrack(const QColor &c) { return c.alpha() > 200 && c.green() > 200 && c.blue() > 200; }
bool isBrand(const QColor &c) { return c.alpha() > 200 && c.red() > 200 && c.blue() < 120; }

} // namespace painters_test

using painters_test::paintOf;
using painters_test::tickPoint;

TEST(AnalysisPainters, GaugeLightsItsShareOfTicks)
{
    struct Case { double fraction; int lit; };
    // A share of 0.01 is 0.24 of a tick and must still light one; only 0 lights none.
    for (const Case &c : {Case{0, 0}, Case{0.01, 1}, Case{0.5, 12}, Case{1, 24}}) {
        RankGaugeItem gauge;
        gauge.setFraction(c.fraction);
        gauge.setTrackColor(QColor(0xEB, 0xE5, 0xE2));
        const QImage image = paintOf(gauge, 170, 92);
        int lit = 0;
        for (int i = 0; i < 24; ++i) {
            const QColor colour = image.pixelColor(tickPoint(i, 170, 92));
            // A sample that misses its tick fails here, so a low count of lit ticks cannot come
            // from looking at the wrong place.
            EXPECT_TRUE(painters_test::isBrand(colour) || painters_test::isTrack(colour)) << i << " " << colour.name().toStdString();
            lit += painters_test::isBrand(colour) ? 1 : 0;
            // Together with the count below, this shows that the lit ticks are the leftmost ones
            // without a gap.
            if (painters_test::isBrand(colour)) EXPECT_LT(i, c.lit) << "tick " << i << " lit beyond the share";
        }
        EXPECT_EQ(lit, c.lit) << c.fraction;
    }
    // A flat canvas: the radius is the height less 6.
    RankGaugeItem flat;
    flat.setFraction(1);
    const QImage image = paintOf(flat, 170, 50);
    EXPECT_TRUE(painters_test::isBrand(image.pixelColor(tickPoint(0, 170, 50))));
    EXPECT_EQ(image.pixelColor(QPoint(2, 44)).alpha(), 0); // where a radius of 85 would reach
}

TEST(AnalysisPainters, RingArcRunsClockwiseFromTwelve)
{
    AnalysisRingItem ring;
    ring.setValue(0.25);
    ring.setTrackColor(QColor(0xEE, 0xF0, 0xF2));
    ring.setArcColor(QColor(0x1E, 0x9E, 0x53));
    const QImage image = paintOf(ring, 64, 64);
    // The arc has green 158 and red 30. The track fails on its red of 238 and a transparent pixel
    // on its green of 0.
    const auto green = [&](int x, int y) { const QColor c = image.pixelColor(x, y); return c.green() > 120 && c.red() < 100; };
    // On the track's circle (radius 28 about the centre).
    EXPECT_TRUE(green(52, 12)) << "between 12 and 3 o'clock";
    // A quarter drawn anticlockwise from the top would pass through this point.
    EXPECT_FALSE(green(12, 12)) << "between 9 and 12 o'clock";
    EXPECT_FALSE(green(32, 60)) << "at 6 o'clock";

    AnalysisRingItem empty;
    empty.setValue(0);
    empty.setTrackColor(QColor(0xEE, 0xF0, 0xF2));
    const QImage track = paintOf(empty, 64, 64);
    EXPECT_GT(track.pixelColor(32, 4).alpha(), 200);
    EXPECT_GT(track.pixelColor(32, 4).blue(), 200);
}

TEST(AnalysisPainters, HistogramMarkerStaysOnThePlot)
{
    // The last two arguments are the plot's left and right edges: 100 of 200 gives 40 + 0.5 * (300
    // - 40) = 170, and scores outside the range stop at an edge.
    EXPECT_EQ(MarksHistogramItem::markerX(250, 200, 40, 300), 300);
    EXPECT_EQ(MarksHistogramItem::markerX(-5, 200, 40, 300), 40);
    EXPECT_EQ(MarksHistogramItem::markerX(100, 200, 40, 300), 170);

    const QVariantList bins = {QVariantMap{{"from", 0}, {"to", 50}, {"count", 7}},
                               QVariantMap{{"from", 50}, {"to", 100}, {"count", 3}}};
    MarksHistogramItem chart;
    chart.setBins(bins);
    chart.setMaxMarks(100);
    // A score above the maximum of 100 pushes the marker to the right edge, the case in which it
    // could leave the plot.
    chart.setScore(250);
    chart.setGridColor(Qt::gray);
    chart.setLabelColor(Qt::darkGray);
    chart.setMarkerColor(QColor(0xB4, 0x09, 0x1A));
    chart.setHaloColor(Qt::white);
    chart.setLineColor(QColor(0xCA, 0x20, 0x04));
    const QImage image = paintOf(chart, 400, 200);
    // The marker's dashes run at the right edge of the plot (x = 392).
    int marker = 0;
    for (int y = 30; y < 120; ++y) {
        bool hit = false;
        // A line centred on x = 392 can colour the pixel on either side of it.
        for (const int x : {391, 392}) {
            const QColor c = image.pixelColor(x, y);
            hit = hit || (c.alpha() > 60 && c.red() > c.green() + 40);
        }
        marker += hit ? 1 : 0;
    }
    // The marker is dashed, so many of the 90 rows may miss. The curve's colour is reddish too, so
    // a few hits would prove little.
    EXPECT_GT(marker, 10);

    MarksHistogramItem single;
    // One bin makes no curve, and the item then paints nothing, not even a grid.
    single.setBins({bins.first()});
    const QImage blank = paintOf(single, 400, 200);
    bool anything = false;
    for (int y = 0; y < 200 && !anything; y += 3)
        for (int x = 0; x < 400 && !anything; x += 3) anything = blank.pixelColor(x, y).alpha() > 0;
    EXPECT_FALSE(anything);
}
