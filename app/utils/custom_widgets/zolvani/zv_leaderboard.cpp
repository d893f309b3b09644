/*
 * Turns leaderboard entries into values for QML and paints the rank numerals, soft shadows and
 * round pictures shown with them. Free functions hold the decisions (podium order, medal colours,
 * texts, the numeral's look), and the kit's methods pass them on to QML. In the painters a setter
 * ignores an unchanged value, otherwise stores it, signals and asks for a repaint; paint() then
 * derives the rest afresh. Numeral and soft shadow both take their blurred picture from
 * zvBlurredShape, which draws it once per distinct key and leaves the offset to the caller.
 */
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"

#include "blurred_pictures.h"
#include "box_blur.h"
#include "liquid_glass_scope.h"
#include "utils/images/cached_network_image.h"
#include "utils/images/network_images.h"
#include "utils/glass/zv_glass.h"
#include "utils/qml/qml_values.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRegularExpression>
#include <cmath>

namespace {

// Shared by measuring and painting, so the width reserved in relayout() fits the digits drawn
// later. The pixel size must be a whole number of at least 1, while the letter spacing keeps the
// fraction: 40.6 gives a 41 px font with 0.406 px of spacing.
QFont numeralFont(double size)
{
    const TextStyleSpec style = ZvRankNumeral::styleFor(size);
    QFont font(style.family);
    font.setPixelSize(qMax(1, int(std::lround(style.pixelSize))));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

// An absent avatar address goes out as an invalid QVariant, which QML sees as undefined, so it
// stays distinct from an empty string.
QVariantMap ZvLeaderboardEntry::toVariant() const
{
    return {
        {QStringLiteral("rank"), rank},
        {QStringLiteral("name"), name},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("avatarUrl"), avatarUrl ? QVariant(*avatarUrl) : QVariant()},
        {QStringLiteral("score"), score},
        {QStringLiteral("scoreSuffix"), scoreSuffix},
        {QStringLiteral("isMe"), isMe},
    };
}

QVariantMap ZvLeaderboardMe::toVariant() const
{
    return {
        {QStringLiteral("rank"), rank},
        {QStringLiteral("score"), score},
        {QStringLiteral("hint"), hint},
        {QStringLiteral("avatarUrl"), avatarUrl ? QVariant(*avatarUrl) : QVariant()},
        {QStringLiteral("lead"), lead ? QVariant(*lead) : QVariant()},
    };
}

namespace ZvLeaderboard {

// The values are entry indices, with the leading entry 0 placed between 1 and 2. Entries from
// index 3 on are left out: ten entries still give {1, 0, 2}.
QList<int> podiumOrder(int entryCount)
{
    if (entryCount <= 0) return {};
    if (entryCount == 1) return {0};
    if (entryCount == 2) return {1, 0};
    return {1, 0, 2};
}

// Takes the entry index, not the place in podiumOrder(): for {1, 0, 2} the weights run 11, 12, 11.
int podiumWeight(int podiumIndex)
{
    return podiumIndex == 0 ? 12 : 11;
}

QColor medalColor(int podiumIndex)
{
    switch (podiumIndex) {
    case 0: return QColor(0xE8, 0xB4, 0x00);
    case 1: return QColor(0xA9, 0xAF, 0xBB);
    default: return QColor(0xD3, 0x9A, 0x63);
    }
}

// Takes at most two initials. A skipped mark does not count towards them: "Asha (You) Rao" gives
// "AR", and "(You)" alone falls back to "?".
QString initials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList pieces = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return QStringLiteral("?");
    QString out;
    int taken = 0;
    for (const QString &piece : pieces) {
        if (taken == 2) break;
        // The first character whole, also outside the basic plane. A word
        // that starts with no letter or digit is a mark ("(You)"), not a name.
        const QList<uint> points = piece.toUcs4();
        if (!QChar::isLetterOrNumber(points.first())) continue;
        // Only the first code point is converted. Upper-casing can still lengthen it, as "ß"
        // becomes "SS".
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), 1).toUpper();
        ++taken;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

// The outer trim removes the joining space when one part is missing: no first name and "Rao" give
// "Rao". Two blank parts give "You".
QString myNameOf(const std::optional<QString> &firstName, const std::optional<QString> &lastName)
{
    const QString joined =
        (firstName.value_or(QString()).trimmed() + QLatin1Char(' ') + lastName.value_or(QString()).trimmed()).trimmed();
    return joined.isEmpty() ? QStringLiteral("You") : joined;
}

// A suffix such as "/100" stays tight against the score, while "pts" becomes " pts".
QString scoreSuffixText(const QString &suffix)
{
    if (suffix.isEmpty() || suffix.startsWith(QLatin1Char('/'))) return suffix;
    return QLatin1Char(' ') + suffix;
}

// Both texts are escaped, so the only markup is the bold coloured lead added here. The
// two-argument arg() fills both places in one pass, so a "%1" inside the lead stays as written.
// The dot appears only between a lead and a non-empty hint.
QString meHintHtml(const std::optional<QString> &lead, const QString &hint, const QColor &primary)
{
    if (!lead && hint.isEmpty()) return {};
    QString html;
    if (lead)
        html += QStringLiteral("<b><font color=\"%1\">%2</font></b>").arg(primary.name(), lead->toHtmlEscaped());
    if (lead && !hint.isEmpty()) html += QStringLiteral(" \u00B7 ");
    html += hint.toHtmlEscaped();
    return html;
}

} // namespace ZvLeaderboard

namespace ZvRankNumeral {

TextStyleSpec styleFor(double size)
{
    TextStyleSpec style;
    style.family = QStringLiteral("Anton");
    style.pixelSize = size;
    style.weight = 400;
    style.letterSpacing = 0.01 * size;
    style.lineHeight = 1.0;
    return style;
}

// Measured at the fixed widthSize, whatever size a painter uses, and without the 2 px that
// relayout() adds.
double widthOf(int rank)
{
    return QFontMetricsF(numeralFont(widthSize)).horizontalAdvance(QString::number(rank));
}

// The quality has the last word on the glass settings before fill and shadow are read from them.
// Only the fill's opacity is raised to the minimum; its hue stays. The shadow shrinks evenly: an
// offset of 8 with a blur of 24 becomes 4 with 12.
Look lookFor(const LiquidGlassQuality &quality, bool dark, std::optional<double> frost)
{
    const GlassBrightness brightness = dark ? GlassBrightness::dark : GlassBrightness::light;
    const LiquidGlassSettings settings =
        quality.apply(zvGlassSettings(dark, frost, true), quality.solidColorFor(brightness));
    Look look;
    look.fill = settings.tint;
    if (look.fill.alphaF() < minFillOpacity) look.fill.setAlphaF(float(minFillOpacity));
    if (settings.shadow) {
        look.shadow = *settings.shadow;
        look.shadow.dx /= 2;
        look.shadow.dy /= 2;
        look.shadow.blurRadius /= 2;
    }
    return look;
}

} // namespace ZvRankNumeral

QVariantList ZvLeaderboardKit::podiumOrder(int entryCount) const
{
    QVariantList order;
    for (const int index : ZvLeaderboard::podiumOrder(entryCount)) order << index;
    return order;
}

QString ZvLeaderboardKit::myNameOf(const QVariant &firstName, const QVariant &lastName) const
{
    return ZvLeaderboard::myNameOf(qml_values::optionalText(firstName), qml_values::optionalText(lastName));
}

QString ZvLeaderboardKit::meHintHtml(const QVariant &lead, const QString &hint, const QColor &primary) const
{
    return ZvLeaderboard::meHintHtml(qml_values::optionalText(lead), hint, primary);
}

// A change of glass quality alters the look without any setter running, hence the connection. The
// closing relayout() is needed because setters return early for values equal to the defaults,
// which would leave the implicit size unset.
ZvRankNumeralPainter::ZvRankNumeralPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(LiquidGlassContext::of(this), &LiquidGlassContext::qualityChanged, this, [this] {
        emit changed();
        update();
    });
    relayout();
}

void ZvRankNumeralPainter::setRank(int rank)
{
    if (m_rank == rank) return;
    m_rank = rank;
    relayout();
}

void ZvRankNumeralPainter::setFontSize(double size)
{
    if (qFuzzyCompare(m_size, size)) return;
    m_size = size;
    relayout();
}

// Dark mode and frost change colours only, so these setters skip the measuring that rank and size
// need.
void ZvRankNumeralPainter::setDark(bool dark)
{
    if (m_dark == dark) return;
    m_dark = dark;
    emit changed();
    update();
}

void ZvRankNumeralPainter::setFrost(double frost)
{
    if (qFuzzyCompare(m_frost, frost)) return;
    m_frost = frost;
    emit changed();
    update();
}

void ZvRankNumeralPainter::setStoredFrost(double frost)
{
    if (qFuzzyCompare(m_storedFrost, frost)) return;
    m_storedFrost = frost;
    emit changed();
    update();
}

ZvRankNumeral::Look ZvRankNumeralPainter::look() const
{
    return ZvRankNumeral::lookFor(LiquidGlassContext::of(const_cast<ZvRankNumeralPainter *>(this))->quality(), m_dark,
                                  m_frost >= 0 ? m_frost : m_storedFrost);
}

QColor ZvRankNumeralPainter::fillColor() const
{
    return look().fill;
}

// An advance of 23.4 gives a width of 26: 24 after rounding up, plus 1 px on each side. The
// explicit update() matters because a new rank can have the same width, and then no size change
// would trigger a repaint.
void ZvRankNumeralPainter::relayout()
{
    const QFontMetricsF metrics(numeralFont(m_size));
    // Line height 1.0: the line box is the font size; the highlight sits 1 px
    // up and left, so the box leaves room for it.
    setImplicitWidth(std::ceil(metrics.horizontalAdvance(QString::number(m_rank))) + 2);
    setImplicitHeight(m_size);
    emit changed();
    update();
}

// Layers go from back to front: shadow, fill, highlight, outline. The outline comes last so that
// it covers the highlight where they overlap. The digits start at x = 1, inside the room
// relayout() reserved.
void ZvRankNumeralPainter::paint(QPainter *painter)
{
    const QFont font = numeralFont(m_size);
    const QFontMetricsF metrics(font);
    const double lineBox = m_size;
    // Glyphs sit in the line box as their ascent and descent share it.
    const double baseline = lineBox * metrics.ascent() / (metrics.ascent() + metrics.descent());
    QPainterPath digits;
    digits.addText(QPointF(1, baseline), font, QString::number(m_rank));
    const ZvRankNumeral::Look look = this->look();

    painter->setRenderHint(QPainter::Antialiasing);

    // The shadow: the glyphs' shape blurred, in the shadow colour, offset.
    if (look.shadow.color.alpha() > 0) {
        const double sigma = look.shadow.blurSigma();
        const int pad = int(std::ceil(3 * sigma)) + 2;
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // The picture is larger than the box by the pad on each side, so the pad is taken off the
        // offset to keep the shadow aligned with the digits.
        painter->drawImage(QPointF(look.shadow.dx - pad, look.shadow.dy - pad),
                           zvBlurredShape(digits, size(), pad, dpr, sigma, look.shadow.color));
    }

    painter->fillPath(digits, look.fill);

    QColor highlight(Qt::white);
    highlight.setAlphaF(m_dark ? 0.45f : 0.80f);
    painter->strokePath(digits.translated(-1, -1), QPen(highlight, 1.5));

    QColor outline = m_dark ? QColor(0x8A, 0x8A, 0x8A) : QColor(0x4A, 0x4A, 0x4A, 179);
    painter->strokePath(digits, QPen(outline, 2));
}

// A radius of 8 gives about 5.12. Zero or less gives exactly 0 rather than 0.5.
double zvBlurSigma(double blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

namespace {

// Box and pad are in logical units, the image in device pixels: a 40 x 20 box with a pad of 10 at
// a ratio of 2 needs 120 x 80. The sigma is scaled by the same ratio before blurring. An empty
// size returns a null image.
QImage drawBlurredShape(const QPainterPath &shape, const QSizeF &box, int pad, qreal dpr, double sigma,
                        const QColor &color)
{
    const QSize pixels(int(std::ceil((box.width() + 2 * pad) * dpr)), int(std::ceil((box.height() + 2 * pad) * dpr)));
    if (pixels.isEmpty()) return {};
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the blur works on the image's pixels.
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(pad, pad);
        p.fillPath(shape, color);
    }
    // The pad holds the blur's reach, so its edges are clear and the blur's
    // repeated edge pixels add nothing.
    blurImage(out, sigma * dpr);
    // Set only after drawing: a painter opened on an image that already has the ratio would apply
    // it on top of the scale() above.
    out.setDevicePixelRatio(dpr);
    return out;
}

} // namespace

// Rows of equal cards and a leaderboard shown again paint the same shadows
// again: kept with the glass's blurred pictures, under the same budget.
QImage zvBlurredShape(const QPainterPath &shape, const QSizeF &box, int pad, qreal dpr, double sigma,
                      const QColor &color)
{
    // The key must hold every input drawBlurredShape() reads; one left out would bring back a
    // picture made for another value.
    BlurKey key;
    key << 2.0 << box.width() << box.height() << qreal(pad) << dpr << sigma << color << shape;
    return blurredOnce(key, [&] { return drawBlurredShape(shape, box, pad, dpr, sigma, color); });
}

ZvSoftShadow::ZvSoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZvSoftShadow::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit changed();
    update();
}

void ZvSoftShadow::setCornerRadius(double radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius)) return;
    m_cornerRadius = radius;
    emit changed();
    update();
}

void ZvSoftShadow::setBlur(double blur)
{
    if (qFuzzyCompare(m_blur, blur)) return;
    m_blur = blur;
    emit changed();
    update();
}

void ZvSoftShadow::setDx(double dx)
{
    if (qFuzzyCompare(m_dx, dx)) return;
    m_dx = dx;
    emit changed();
    update();
}

void ZvSoftShadow::setDy(double dy)
{
    if (qFuzzyCompare(m_dy, dy)) return;
    m_dy = dy;
    emit changed();
    update();
}

// The margin the item needs around its caster on each side. The larger offset counts for all four
// sides, which keeps the caster centred. A blur of 8 with dy 4 and dx 0 gives ceil(15.36 + 4) + 1
// = 21.
double ZvSoftShadow::reach() const
{
    return std::ceil(3 * zvBlurSigma(m_blur) + qMax(std::abs(m_dx), std::abs(m_dy))) + 1;
}

// The caster is what remains inside the margin: with a reach of 21, an item of 142 x 82 casts from
// 100 x 40. The pad is then 17 and the picture starts at y = 21 + 4 - 17 = 8, so its 74 px end
// exactly at 82. An item no larger than its margins paints nothing.
void ZvSoftShadow::paint(QPainter *painter)
{
    if (m_color.alpha() == 0) return;
    const double r = reach();
    const QSizeF caster(width() - 2 * r, height() - 2 * r);
    if (caster.width() <= 0 || caster.height() <= 0) return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), caster), m_cornerRadius, m_cornerRadius);
    const double sigma = zvBlurSigma(m_blur);
    const int pad = int(std::ceil(3 * sigma)) + 1;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    painter->drawImage(QPointF(r + m_dx - pad, r + m_dy - pad),
                       zvBlurredShape(shape, caster, pad, dpr, sigma, m_color));
}

ZvCirclePicture::ZvCirclePicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The picture may be the network image itself or an item wrapping one; the search goes through its
// QObject children at any depth.
CachedNetworkImage *ZvCirclePicture::image() const
{
    if (!m_picture) return nullptr;
    if (auto *direct = qobject_cast<CachedNetworkImage *>(m_picture.data())) return direct;
    return m_picture->findChild<CachedNetworkImage *>();
}

// The old connection is cut first, so a replaced picture no longer causes repaints. The new one is
// needed because paint() draws nothing until the image has loaded.
void ZvCirclePicture::setPicture(QQuickItem *picture)
{
    if (m_picture == picture) return;
    disconnect(m_watch);
    m_picture = picture;
    if (CachedNetworkImage *source = image())
        m_watch = connect(source, &CachedNetworkImage::statusChanged, this, [this] { update(); });
    emit pictureChanged();
    update();
}

// The box fit chooses which part of the picture lands where in the item, and the clip then cuts it
// to the ellipse filling the item, a circle only when width and height are equal.
void ZvCirclePicture::paint(QPainter *painter)
{
    const CachedNetworkImage *source = image();
    if (!source || source->image().isNull()) return;
    const QImage picture = source->image();
    const network_images::FittedRects rects = network_images::applyBoxFit(
        source->boxFit(), QSizeF(picture.size()), size());
    QPainterPath circle;
    circle.addEllipse(boundingRect());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(rects.target, picture, rects.source);
}

#include "moc_zv_leaderboard.cpp"
