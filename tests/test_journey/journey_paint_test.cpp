// What the journey chart paints for a few attempts: each attempt's point
// where the geometry puts it, nothing past the item's edges, and no line at
// all when the text size leaves the plot no room.
#include "journey_fixture.h"
#include "screens/test_journey/journey_chart_item.h"
#include "screens/test_journey/journey_page_state.h"
#include "screens/test_journey/journey_palette.h"

#include <QImage>
#include <QPainter>

namespace journey_paint_test {

using namespace journey_test;

// Builds the state the chart reads from by way of the stubbed service, so the scores pass through
// the same parsing and scope as on a loaded page.
class JourneyPaint : public JourneyTest {
protected:
    // The package's journey with `scores` out of 100, loaded as its page does.
    std::unique_ptr<JourneyPageState> page(const QList<double> &scores)
    {
        QJsonArray attempts;
        // Attempts fall on consecutive days from 1 March, so attempt i of the scope is scores[i].
        // The day is padded to two digits, and one month holds at most 31 scores.
        for (int i = 0; i < scores.size(); ++i)
            attempts << attempt(QStringLiteral("a%1").arg(i), QStringLiteral("2025-03-%1T10:00:00+05:30").arg(i + 1, 2, 10, QLatin1Char('0')),
                                scores[i]);
        service.on("GET", "/api/practice-journey/package/p1", Reply::json(envelope(journeyData(attempts))));
        auto state = std::make_unique<JourneyPageState>();
        state->setProperty("page", QVariant::fromValue(JourneyPageState::Series));
        state->setProperty("packageId", QStringLiteral("p1"));
        // The reply and both properties have to be in place before this call, since the state must
        // already know which package to load.
        state->componentComplete();
        // Loading is asynchronous, so the wait runs the event loop. An ASSERT cannot be used in a
        // function that returns a value, so after a timeout the state is still returned, and a
        // caller should check its scope before using it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->hasTests(); }, 20000));
        return state;
    }
};

// A margin around the item shows paint that strays outside it.
constexpr int margin = 24;

QImage render(JourneyChartItem &chart)
{
    // The size is cut to whole pixels, which is why callers round the height up first. The image
    // starts transparent, so any alpha is paint, and the painter is given no clip, so strokes
    // beyond the item end up in the margin.
    QImage image(int(chart.width()) + 2 * margin, int(chart.height()) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(margin, margin);
    chart.paint(&painter);
    return image;
}

// The differences of the three channels are added, and a sum below 60 passes. This accepts edge
// pixels slightly blended with the background.
bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60; }

// Pixels of `colour` within `radius` of a point of the item.
int colourAround(const QImage &image, QPointF at, QColor colour, int radius)
{
    int found = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // Item coordinates are moved by the margin to match the shift made in render. Points
            // near the image's edge are handled by the bounds check below.
            const QPoint pixel(int(at.x()) + margin + dx, int(at.y()) + margin + dy);
            if (image.rect().contains(pixel) && image.pixelColor(pixel).alpha() > 200 && near(image.pixelColor(pixel), colour))
                ++found;
        }
    return found;
}

bool strays(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= margin && y >= margin && x < image.width() - margin && y < image.height() - margin;
            if (!inside && image.pixelColor(x, y).alpha() > 0) return true;
        }
    return false;
}

TEST_F(JourneyPaint, PointsWhereTheyBelongAndNothingOutside)
{
    struct Case {
        QList<double> scores;
        double width, textScale;
        bool dark;
    };
    const QList<Case> cases{
        {{40, 70, 55}, 320, 1, false},
        {{10, 90, 30, 60, 80}, 640, 1, true},
        {{50, 52}, 1300, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scores.size() << " attempts at " << c.width << " px, text " << c.textScale);
        const std::unique_ptr<JourneyPageState> state = page(c.scores);
        ASSERT_TRUE(state->scope());
        JourneyChartItem chart;
        chart.setPage(state.get());
        chart.setDark(c.dark);
        chart.setTextScale(c.textScale);
        // The height of 10 is provisional: the wanted height is asked for once the page, text
        // scale and width are set, and then applied.
        chart.setSize(QSizeF(c.width, 10));
        chart.setHeight(std::ceil(chart.wantedHeight()));
        ASSERT_EQ(chart.kind(), JourneyChartItem::Kind::series);
        const QImage image = render(chart);
        EXPECT_FALSE(strays(image));

        // The expected positions come from a geometry built from the same scope, width and text
        // scale as the chart. Its coordinates are in frame units, so each is multiplied by the
        // scale to give item pixels.
        const JourneySeriesGeometry geo(*state->scope(), JourneyChartFrame::of(c.width, c.textScale));
        ASSERT_TRUE(geo.hasRoom());
        const double s = geo.frame().scaleFor(c.width);
        const QColor colour = journeySeriesColor(JourneyPalette(c.dark), QStringLiteral("mocks"));
        for (int i = 0; i < geo.count(); ++i) {
            const double value = geo.value(state->scope()->tests()[i]).value_or(-1);
            // A ring has no colour at its very centre, so the check below searches a square of 7
            // by 7 pixels around this point. A missing value would become -1 and move the expected
            // point.
            const QPointF at(geo.x(i) * s, geo.y(value) * s);
            EXPECT_GT(colourAround(image, at, colour, 3), 0) << "no point for attempt " << i + 1;
            // The same column well above and below the plot holds no point.
            EXPECT_EQ(colourAround(image, {at.x(), (geo.y(geo.top()) - 12) * s}, colour, 2), 0) << i + 1;
        }
        // The last attempt's point is filled, the others are rings.
        const int last = geo.count() - 1;
        const QPointF end(geo.x(last) * s, geo.y(*geo.value(state->scope()->tests()[last])) * s);
        EXPECT_TRUE(near(image.pixelColor(int(end.x()) + margin, int(end.y()) + margin), colour));
    }
}

TEST_F(JourneyPaint, NoRoomPaintsNoLine)
{
    const std::unique_ptr<JourneyPageState> state = page({40, 70, 55});
    JourneyChartItem chart;
    chart.setPage(state.get());
    chart.setTextScale(12);
    chart.setSize(QSizeF(320, 10));
    chart.setHeight(std::ceil(chart.wantedHeight()));
    // This confirms the precondition: had the plot any room, a count of zero coloured pixels would
    // test something else.
    ASSERT_FALSE(JourneySeriesGeometry(*state->scope(), JourneyChartFrame::of(320, 12)).hasRoom());
    const QImage image = render(chart);
    EXPECT_FALSE(strays(image));
    const QColor colour = journeySeriesColor(JourneyPalette(false), QStringLiteral("mocks"));
    int coloured = 0;
    // The whole image is searched, margin included, since without a plot there is no expected
    // position to look at.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) coloured += image.pixelColor(x, y).alpha() > 200 && near(image.pixelColor(x, y), colour);
    EXPECT_EQ(coloured, 0);
}

} // namespace journey_paint_test
