/*
 * Turns raw numbers, package ids, colours and text spans into what the rows display, and paints
 * their shaped pictures. The formatting and colour decisions are free functions without state,
 * which the QML singleton passes on, adding only a type check for progress values and a map for
 * the practice look. The picture item keeps its own state: its setters request a repaint, and
 * painting works out the crop, the shape and the optional fade each time.
 */
#include "utils/custom_widgets/zolvani/zv_rows.h"

#include "utils/images/cached_network_image.h"
#include "utils/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

const QChar minusSign(0x2212);
// Shown where a number cannot be written (not a number, infinite): a
// placeholder instead of a crash or "nan" on a card.
const QString noNumber = QStringLiteral("\u2014");

QString withMinusSign(QString text)
{
    if (text.startsWith(QLatin1Char('-'))) text[0] = minusSign;
    return text;
}

// "1234567" -> "12,34,567": the last three digits together, the rest in
// pairs from the right.
QString groupIndianDigits(const QString &digits)
{
    // The text must be digits without a sign, since a minus would be counted as a digit.
    if (digits.size() <= 3) return digits;
    const QString tail = digits.right(3);
    QString head = digits.left(digits.size() - 3);
    QStringList groups;
    // For "1234567" the tail is "567" and the head "1234": the loop takes "34" and stops at "12",
    // which is added after it. The head left over has one or two digits and is never empty.
    while (head.size() > 2) {
        groups.prepend(head.right(2));
        head.chop(2);
    }
    groups.prepend(head);
    return groups.join(QLatin1Char(',')) + QLatin1Char(',') + tail;
}

} // namespace

QString zvCounted(qint64 count, const QString &one, const QString &many)
{
    // Only exactly 1 takes the singular; 0 and negative counts take the other word.
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// Rounds to hundredths first and then picks the notation: 12.346 becomes 12.35, 12.5 stays "12.5",
// and 11.999 rounds to 12 and is written without decimals.
QString zvScore(double value)
{
    if (!std::isfinite(value)) return noNumber;
    // A whole value stays as it is: scaling a large one by 100 and back
    // would not give the same number.
    double r = value == std::trunc(value) ? value : std::round(value * 100) / 100;
    if (r == 0) r = 0; // -0.004 rounds to -0, which is shown as 0
    // The shortest form writes just the digits needed to identify the double, so 12.5 gets no
    // padding zero.
    const QString text = r == std::trunc(r) ? QString::number(r, 'f', 0)
                                            : QString::number(r, 'f', QLocale::FloatingPointShortest);
    return withMinusSign(text);
}

QString zvGroup(double value)
{
    if (!std::isfinite(value)) return noNumber;
    const double n = std::round(value); // halves away from zero
    // The sign is taken off before grouping and put back at the end: -123456.5 rounds to -123457,
    // is grouped as "1,23,457" and then gets its minus.
    const QString digits = QString::number(std::abs(n), 'f', 0);
    // A value that rounds to zero has no sign: "−0" is no count.
    const bool negative = value < 0 && n != 0;
    return (negative ? QString(minusSign) : QString()) + groupIndianDigits(digits);
}

double zvProgressFraction(double value)
{
    // Has to come before the clamp, which would hand NaN back because its comparisons with NaN are
    // false. Infinite values need no such care: they end at 0 or 1.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

bool zvEmblemShowsWhole(QSize picture)
{
    // A picture without height counts as one to crop, and the division below never sees a zero.
    if (picture.height() <= 0) return false;
    // The cast keeps the fraction: 400x300 gives 1.33 and is cropped, while integer division would
    // give 1 and show it whole.
    return double(picture.width()) / picture.height() < 1.3;
}

QColor zvPracticeIconColor(const QColor &accent, bool dark)
{
    if (!dark) return accent;
    // Only fully opaque accents are translated; a translucent one keeps its colour in the dark
    // theme too.
    if (accent.alpha() != 255) return accent;
    const ThemeContext theme = ThemeContext::darkTheme();
    // rgb() carries an alpha byte of 0xFF, so it is masked off to let the six-digit cases match.
    switch (accent.rgb() & 0xFFFFFF) {
    case 0x151F42:
    case 0x4338CA:
    case 0x1E3A8A:
        return AppColors::accentBlue(theme);
    case 0x7C3AED:
        return AppColors::accentViolet(theme);
    case 0xEB231E:
    case 0xF44336:
        return AppColors::accentRed(theme);
    default:
        return accent;
    }
}

QColor zvPracticeTagColor(bool dark)
{
    return dark ? AppColors::accentRed(ThemeContext::darkTheme()) : QColor(0xF44336);
}

// Each accent returned here has a case in zvPracticeIconColor. A new accent needs one there as
// well, or it keeps its light-theme colour in the dark theme.
ZvPracticeLook zvPracticeLookFor(const QString &staticId)
{
    if (staticId == QLatin1String("daily-quiz")) return {QStringLiteral("psychology"), QColor(0xF44336)};
    if (staticId == QLatin1String("live-test")) return {QStringLiteral("podcasts"), QColor(0xF44336)};
    if (staticId == QLatin1String("ai-test")) return {QStringLiteral("auto_awesome"), QColor(0x7C3AED)};
    // Any other id, the empty one included, gets this general look.
    return {QStringLiteral("assignment"), QColor(0x4338CA)};
}

QString zvSpansStyledText(const QVariantList &spans)
{
    QString out;
    for (const QVariant &entry : spans) {
        const QVariantMap span = entry.toMap();
        // Escaping comes before any tag is added; done later, it would turn the <br>, <b> and
        // <font> added below into visible text.
        QString text = span.value(QStringLiteral("text")).toString().toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (span.value(QStringLiteral("bold")).toBool()) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        // A span without a colour yields an invalid QColor and so gets no font tag, leaving the
        // text in the colour of the element that shows it.
        const QColor color = qvariant_cast<QColor>(span.value(QStringLiteral("color")));
        if (color.isValid())
            text = QStringLiteral("<font color=\"%1\">%2</font>")
                       .arg(color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb), text);
        out += text;
    }
    return out;
}

double ZvRowsKit::progressFraction(const QVariant &value) const
{
    bool ok = false;
    const auto type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong
        && type != QMetaType::Float && type != QMetaType::UInt && type != QMetaType::ULongLong)
        return 0;
    const double v = value.toDouble(&ok);
    return ok ? zvProgressFraction(v) : 0;
}

QVariantMap ZvRowsKit::practiceLook(const QString &staticId) const
{
    const ZvPracticeLook look = zvPracticeLookFor(staticId);
    return {{QStringLiteral("icon"), look.icon}, {QStringLiteral("accent"), look.accent}};
}

ZvShapedPicture::ZvShapedPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZvShapedPicture::setSource(CachedNetworkImage *source)
{
    if (m_source == source) return;
    // Cuts only the connection made for the previous source. On the first call the handle is still
    // empty and disconnecting it does nothing.
    disconnect(m_sourceConnection);
    m_source = source;
    if (source) m_sourceConnection = connect(source, &CachedNetworkImage::statusChanged, this, [this] { update(); });
    emit sourceChanged();
    update();
}

void ZvShapedPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius)) return;
    m_radius = radius;
    emit shapeChanged();
    update();
}

void ZvShapedPicture::setTopCornersOnly(bool value)
{
    if (m_topOnly == value) return;
    m_topOnly = value;
    emit shapeChanged();
    update();
}

void ZvShapedPicture::setContain(bool value)
{
    if (m_contain == value) return;
    m_contain = value;
    emit shapeChanged();
    update();
}

void ZvShapedPicture::setOpaqueTo(qreal share)
{
    if (qFuzzyCompare(m_opaqueTo, share)) return;
    m_opaqueTo = share;
    emit shapeChanged();
    update();
}

void ZvShapedPicture::paint(QPainter *painter)
{
    if (!m_source || m_source->status() != CachedNetworkImage::Status::Ready) return;
    const QImage image = m_source->image();
    if (image.isNull() || width() <= 0 || height() <= 0) return;

    const QRectF box(0, 0, width(), height());
    // This rectangle is in image pixels, while the target is in item units. Fitting shrinks the
    // target and covering shrinks the source part, so neither draws beyond the box.
    QRectF from(QPointF(0, 0), QSizeF(image.size()));
    QRectF to = box;
    if (m_contain) {
        // The smaller scale fits both sides: a 400x200 image in a 100x100 box is scaled by 0.25 to
        // 100x50 and placed at y = 25.
        const double scale = std::min(box.width() / image.width(), box.height() / image.height());
        const QSizeF shown(image.width() * scale, image.height() * scale);
        to = QRectF(QPointF((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2), shown);
    } else {
        // The larger scale fills both sides: the same 400x200 image is scaled by 0.5, so a 200x200
        // part starting at x = 100 is taken from it.
        const double scale = std::max(box.width() / image.width(), box.height() / image.height());
        const QSizeF taken(box.width() / scale, box.height() / scale);
        from = QRectF(QPointF((image.width() - taken.width()) / 2, (image.height() - taken.height()) / 2), taken);
    }

    // A negative radius gives square corners and a large one stops at half the shorter side, so
    // the two top arcs below never overlap. The size check above keeps the upper limit from
    // falling below the lower one.
    const double r = std::clamp(m_radius, 0.0, std::min(box.width(), box.height()) / 2);
    QPainterPath shape;
    if (m_topOnly) {
        // Runs clockwise from the lower left corner. Qt counts angles counter-clockwise from three
        // o'clock, hence the negative sweeps: 180 to 90 degrees at the left, 90 to 0 at the right.
        shape.moveTo(0, box.height());
        shape.lineTo(0, r);
        shape.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
        shape.lineTo(box.width() - r, 0);
        shape.arcTo(QRectF(box.width() - 2 * r, 0, 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.width(), box.height());
        shape.closeSubpath();
    } else {
        shape.addRoundedRect(box, r, r);
    }

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without a fade the picture is drawn directly and no extra image is allocated.
    if (m_opaqueTo >= 1) {
        painter->setClipPath(shape);
        painter->drawImage(to, image, from);
        return;
    }
    // The fade needs its own layer: the picture, then the gradient keeps
    // only as much of it as its alpha says.
    const QSize pixels = (box.size() * painter->worldTransform().m11()).toSize().expandedTo(QSize(1, 1));
    // The layer has device pixels, so it stays sharp on a scaled screen: a 100x50 item at scale 2
    // gets 200x100. The minimum of 1x1 avoids a null image, which could not be painted on.
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, which would otherwise show outside the shape.
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn below.
        QPainter p(&layer);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // From here on drawing is in item units again, so the shape and the rectangles above can
        // be used unchanged.
        p.scale(pixels.width() / box.width(), pixels.height() / box.height());
        p.setClipPath(shape);
        p.drawImage(to, image, from);
        // The clip is lifted so that the fade reaches the whole box, including the partly covered
        // pixels along the rounded edge.
        p.setClipping(false);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 0, 0, box.height());
        fade.setColorAt(0, Qt::black);
        // With a height of 200 and a share of 0.6 the picture is opaque down to y = 120, half
        // transparent at 160 and gone at 200. Only the alpha of these colours matters in this
        // composition mode.
        fade.setColorAt(std::clamp(m_opaqueTo, 0.0, 1.0), Qt::black);
        fade.setColorAt(1, Qt::transparent);
        p.fillRect(box, fade);
    }
    painter->drawImage(box, layer);
}

#include "moc_zv_rows.cpp"
