// The blur every painted shadow, glow and reflection of the program goes through.
#include "box_blur.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Made in the format blurImage() leaves its result in, so that a case which must not change the
// picture can compare whole images.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage onePixel(QSize size, QPoint at)
{
    QImage image = filled(size, Qt::transparent);
    image.setPixelColor(at, Qt::white);
    return image;
}

// The left `at` columns one colour, the rest another.
QImage split(QSize size, int at, QColor left, QColor right)
{
    QImage image = filled(size, right);
    // The painter is a temporary that ends with this statement, so it no longer holds the image
    // when that is returned.
    QPainter(&image).fillRect(0, 0, at, size.height(), left);
    return image;
}

// The top `at` rows one colour, the rest another.
QImage stacked(QSize size, int at, QColor top, QColor bottom)
{
    QImage image = filled(size, bottom);
    QPainter(&image).fillRect(0, 0, size.width(), at, top);
    return image;
}

// A picture, its sigma and what the blurred picture must show.
struct BlurCase {
    // Goes into the trace, so a failed check inside a shared lambda still tells which picture it
    // was.
    const char *name;
    QImage picture;
    qreal sigma;
    // Gets the picture as it was before the blur as well, for the cases where nothing may change.
    std::function<void(const QImage &source, const QImage &blurred)> check;
};

// A blur moves coverage about without adding or losing much, so the sum for one opaque pixel
// should stay near 255.
int alphaTotal(const QImage &image)
{
    int total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) total += qAlpha(image.pixel(x, y));
    return total;
}

} // namespace

TEST(BoxBlur, Pictures)
{
    const BlurCase cases[] = {
        {"one opaque pixel spreads the same way on every side and keeps its total", onePixel({61, 61}, {30, 30}), 3.6,
         [](const QImage &, const QImage &b) {
             const int centre = qAlpha(b.pixel(30, 30));
             EXPECT_GT(centre, 0);
             EXPECT_LT(centre, 255);
             // d is the distance along one axis and e the offset along the other. Mirrored pixels
             // must match exactly, while swapping the two axes may differ by one level.
             for (int d = 1; d < 30; ++d) {
                 for (int e = 0; e < 30; ++e) {
                     EXPECT_EQ(b.pixel(30 + d, 30 + e), b.pixel(30 - d, 30 + e)) << d << "," << e;
                     EXPECT_EQ(b.pixel(30 + e, 30 + d), b.pixel(30 + e, 30 - d)) << e << "," << d;
                     EXPECT_NEAR(qAlpha(b.pixel(30 + d, 30 + e)), qAlpha(b.pixel(30 + e, 30 + d)), 1) << d << "," << e;
                 }
                 EXPECT_LE(qAlpha(b.pixel(30 + d, 30)), qAlpha(b.pixel(30 + d - 1, 30))) << "falls off at " << d;
             }
             // Three sigma is 3 × 3.6 = 10.8 pixels, so 15 pixels from the centre nothing may be
             // left.
             EXPECT_EQ(qAlpha(b.pixel(30 + 15, 30)), 0) << "three boxes reach about three sigma";
             // Rounding in the single pixels may shift the total by a tenth, so about 230 to 280
             // passes.
             EXPECT_NEAR(alphaTotal(b), 255, 255 * 0.1);
             // pixel() returns the stored premultiplied value, in which white has the same number
             // in its colour channels as in alpha.
             EXPECT_EQ(b.pixel(30, 30), qRgba(centre, centre, centre, centre)) << "white stays white";
         }},
        {"an opaque flat picture stays flat, edges included", filled({40, 30}, QColor("#336699")), 8,
         [](const QImage &source, const QImage &b) { EXPECT_EQ(b, source); }},
        {"a translucent flat picture stays flat", filled({40, 30}, QColor(0x33, 0x66, 0x99, 0x80)), 15,
         [](const QImage &source, const QImage &b) { EXPECT_EQ(b, source); }},
        {"an edge repeats beyond itself: not darkened, not made see-through",
         split({60, 20}, 30, Qt::red, Qt::blue), 3,
         [](const QImage &, const QImage &b) {
             // The top, a middle and the bottom row. Columns 0 and 59 lie far beyond the 9 pixels
             // that three sigma reach from the step, so a change there could come only from how
             // the border is treated.
             for (int y : {0, 10, 19}) {
                 EXPECT_EQ(b.pixelColor(0, y), QColor(Qt::red)) << y;
                 EXPECT_EQ(b.pixelColor(59, y), QColor(Qt::blue)) << y;
             }
         }},
        {"a step spreads further with a larger sigma", split({200, 4}, 100, Qt::black, Qt::white), 8,
         [](const QImage &source, const QImage &soft) {
             // The copy shares its pixels with the source until blurImage() writes to it, so the
             // source stays as it was.
             QImage softer = source;
             blurImage(softer, 18);
             // Columns 99 and 100 lie on either side of the step, so what one gains in white the
             // other loses: together they make 255.
             EXPECT_NEAR(qRed(soft.pixel(99, 2)) + qRed(soft.pixel(100, 2)), 255, 4) << "symmetric about the step";
             EXPECT_GT(qRed(soft.pixel(90, 2)), 10);
             // Column 70 is 30 columns from the step: beyond three sigma for 8 (24 columns), well
             // within it for 18 (54 columns).
             EXPECT_LT(qRed(soft.pixel(70, 2)), 3);
             EXPECT_GT(qRed(softer.pixel(70, 2)), 10);
         }},
        {"sigma 0 leaves the picture alone", onePixel({9, 9}, {4, 4}), 0,
         [](const QImage &source, const QImage &b) { EXPECT_EQ(b, source); }},
        {"a negative sigma leaves the picture alone", onePixel({9, 9}, {4, 4}), -2,
         [](const QImage &source, const QImage &b) { EXPECT_EQ(b, source); }},
        {"a sigma below a pixel's boxes leaves the picture alone", onePixel({9, 9}, {4, 4}), 0.1,
         [](const QImage &source, const QImage &b) { EXPECT_EQ(b, source); }},
        {"a null image stays null", QImage(), 4, [](const QImage &, const QImage &b) { EXPECT_TRUE(b.isNull()); }},
        {"a picture one pixel wide blurs down its column", stacked({1, 40}, 20, Qt::white, Qt::black), 3,
         [](const QImage &, const QImage &b) {
             EXPECT_EQ(b.pixelColor(0, 0), QColor(Qt::white));
             EXPECT_EQ(b.pixelColor(0, 39), QColor(Qt::black));
             EXPECT_NEAR(qRed(b.pixel(0, 19)) + qRed(b.pixel(0, 20)), 255, 2);
             // Going down from white to black no row may be brighter than the one above it, which
             // would show as a band.
             for (int y = 1; y < 40; ++y) EXPECT_LE(qRed(b.pixel(0, y)), qRed(b.pixel(0, y - 1))) << y;
         }},
        {"a picture one pixel high blurs along its row", split({40, 1}, 20, Qt::white, Qt::black), 3,
         [](const QImage &, const QImage &b) {
             EXPECT_EQ(b.pixelColor(0, 0), QColor(Qt::white));
             EXPECT_EQ(b.pixelColor(39, 0), QColor(Qt::black));
             for (int x = 1; x < 40; ++x) EXPECT_LE(qRed(b.pixel(x, 0)), qRed(b.pixel(x - 1, 0))) << x;
         }},
        {"a sigma far wider than the picture", split({6, 6}, 3, Qt::white, Qt::black), 40,
         [](const QImage &, const QImage &b) {
             for (int x = 1; x < 6; ++x) EXPECT_LE(qRed(b.pixel(x, 0)), qRed(b.pixel(x - 1, 0))) << x;
             // With sigma 40 the boxes are far wider than the six columns, so almost all they read
             // is repeated border. The two halves must still mirror each other about the step.
             EXPECT_NEAR(qRed(b.pixel(2, 3)) + qRed(b.pixel(3, 3)), 255, 2);
         }},
    };
    for (const BlurCase &c : cases) {
        SCOPED_TRACE(c.name);
        QImage blurred = c.picture;
        blurImage(blurred, c.sigma);
        // A null image has no format or size to keep, so for it the case's own check is all that
        // runs.
        if (!c.picture.isNull()) {
            EXPECT_EQ(blurred.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(blurred.size(), c.picture.size());
        }
        c.check(c.picture, blurred);
    }
}

// A picture in another format is blurred as its premultiplied form.
TEST(BoxBlur, OtherFormatsAreBlurredPremultiplied)
{
    QImage straight(30, 30, QImage::Format_ARGB32);
    straight.fill(qRgba(0xFF, 0, 0, 0x80));
    blurImage(straight, 4);
    ASSERT_EQ(straight.format(), QImage::Format_ARGB32_Premultiplied);
    // A flat picture keeps its value, so what remains is the conversion: half transparent red has
    // its red scaled by alpha from 0xFF to 0x80.
    EXPECT_EQ(straight.pixel(15, 15), qPremultiply(qRgba(0xFF, 0, 0, 0x80)));
}

// Lines longer than the picture's width (the padding of a picture that is a
// view into a larger buffer) give the same picture, and the padding is kept.
TEST(BoxBlur, LinesLongerThanThePicture)
{
    const int w = 21, h = 17, padding = 3;
    // Four bytes a pixel: 96 bytes a line, of which 84 are picture and 12 are padding.
    const int bytesPerLine = (w + padding) * 4;
    // The buffer is filled with one known byte, so a write into the padding shows up at the end.
    // The image does not own this memory, so the vector must live as long as the image does.
    std::vector<uchar> buffer(size_t(bytesPerLine) * h, 0xAB);
    QImage padded(buffer.data(), w, h, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QImage plain = filled({w, h}, Qt::transparent);
    // Both images get the same drawing. The painter ends with each round, before the blur touches
    // the pixels.
    for (QImage *image : {&padded, &plain}) {
        QPainter p(image);
        p.fillRect(QRect(3, 4, 7, 5), QColor(200, 40, 10));
        p.fillRect(QRect(0, 12, w, 2), QColor(10, 40, 200, 128));
    }
    blurImage(padded, 2.5);
    blurImage(plain, 2.5);
    // If the blur had moved the image to new memory, the padding check below would look at a
    // buffer nobody had blurred and prove nothing. constBits() is used as it does not itself make
    // a copy.
    ASSERT_EQ(padded.constBits(), buffer.data()) << "blurred where it lies";
    // Image comparison looks at the pixels and leaves the padding out, so the different line
    // lengths do not matter.
    EXPECT_EQ(padded, plain);
    for (int y = 0; y < h; ++y)
        for (int b = w * 4; b < bytesPerLine; ++b) ASSERT_EQ(buffer[size_t(y) * bytesPerLine + b], 0xAB) << y;
}
