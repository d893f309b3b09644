/*
 * Turns the shell's entry maps into the numbers and texts both navigation layouts draw from, and
 * paints their icons. The free functions are stateless: slotWidth splits the bar evenly, and its
 * result feeds slotAt, indicatorX and labelSizeFor, so callers must pass the same width and count
 * to keep taps, indicator and labels aligned. NavBarRules hands these functions to QML and also
 * splits avatar entries from the rest. NavGlyph holds an asset and a colour, and reads the SVG
 * afresh at each paint.
 */
#include "utils/custom_widgets/floating_bottom_nav_bar/nav_bar.h"

#include "liquid_glass_kit.h"
#include "utils/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace nav_bar {

QString labelText(const QVariantMap &entry)
{
    return entry.value(QStringLiteral("label")).toString() + entry.value(QStringLiteral("badge")).toString();
}

// An explicit semanticLabel wins; an absent or empty one falls back to label plus badge.
QString semanticLabel(const QVariantMap &entry)
{
    const QString given = entry.value(QStringLiteral("semanticLabel")).toString();
    return given.isEmpty() ? labelText(entry) : given;
}

QString nameLine(const QVariantMap &entry)
{
    if (!entry.value(QStringLiteral("isAvatar")).toBool()) return {};
    return entry.value(QStringLiteral("userName")).toString().trimmed();
}

// The inset is taken off both ends before dividing: a bar of 328 with 4 entries gives (328 - 8) /
// 4 = 80. A bar narrower than its insets gives 0 instead of a negative width.
double slotWidth(double barWidth, int count)
{
    if (count <= 0) return 0;
    return qMax(0.0, barWidth - 2 * barInset) / count;
}

// Returns -1 when there are no entries and 0 when the slots have no width, which also keeps the
// division below valid.
int slotAt(double x, double w, int count)
{
    if (count <= 0) return -1;
    if (w <= 0) return 0;
    // With w = 80, a tap at x = 170 gives floor(166 / 80) = 2. A tap inside the left inset gives
    // -1 here, which the clamp turns into 0.
    const double position = std::floor((x - barInset) / w);
    return int(qBound(0.0, position, double(count - 1)));
}

// The first match wins, and -1 means no match. A missing id reads as 0.
int positionOf(const QVariantList &entries, int id)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).toMap().value(QStringLiteral("id")).toInt() == id) return i;
    return -1;
}

int raisedPosition(const QVariantList &entries)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).toMap().value(QStringLiteral("isRaised")).toBool()) return i;
    return -1;
}

// The indicator is 0.4 of a slot wide and centred in it, so 0.3 of the slot lies on either side.
// Position 1 with w = 80 gives 80 + 4 + 24 = 108. A selection of -1 is drawn at the first slot.
double indicatorX(int selectedPosition, double w)
{
    return qMax(0, selectedPosition) * w + barInset + (w - 0.4 * w) / 2;
}

double measureLabel(const QString &text, double pixelSize, int weight, double textScale)
{
    QFont font(AppFonts::poppins());
    // A scale of zero or less counts as 1.
    const double size = pixelSize * (textScale > 0 ? textScale : 1.0);
    // Measured at 100 px and scaled down: QFont keeps pixel sizes whole.
    font.setPixelSize(100);
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(text) * size / 100.0;
}

double labelSizeFor(const QVariantList &entries, double w, double textScale)
{
    double size = barLabelSize;
    const double room = w - 5;
    for (const QVariant &value : entries) {
        // Measured at weight 700 with the text scale applied, while the size returned is the one
        // before scaling.
        const double width = measureLabel(labelText(value.toMap()), barLabelSize, 700, textScale);
        // Width grows in proportion to size, so the ratio gives the fitting size directly: a label
        // 88 wide in a room of 66 gives 11 * 66 / 88 = 8.25, which the floor below lifts to 8.5.
        // The qMin keeps the tightest label's size for all of them.
        if (width > room && width > 0) size = qMin(size, barLabelSize * room / width);
    }
    return qMax(minLabelSize, size);
}

double fitLabelSize(const QString &text, double pixelSize, int weight, double room, double textScale)
{
    const double width = measureLabel(text, pixelSize, weight, textScale);
    // Text that fits keeps its size; the minimum applies to shrunk text alone. The zero-width test
    // guards the division.
    if (width <= room || width <= 0) return pixelSize;
    return qMax(minLabelSize, pixelSize * room / width);
}

double haloFor(const LiquidGlassSettings &settings)
{
    return qMin(0.75, LiquidGlassHaloRules::strengthForTint(settings.tint.alphaF()));
}

} // namespace nav_bar

QVariantList NavBarRules::mainEntries(const QVariantList &entries)
{
    QVariantList out;
    for (const QVariant &entry : entries)
        if (!entry.toMap().value(QStringLiteral("isAvatar")).toBool()) out.append(entry);
    return out;
}

// Later avatar entries are returned neither here nor by mainEntries.
QVariantMap NavBarRules::pinnedEntry(const QVariantList &entries)
{
    for (const QVariant &entry : entries)
        if (entry.toMap().value(QStringLiteral("isAvatar")).toBool()) return entry.toMap();
    return {};
}

QString NavBarRules::assetUrl(const QString &asset)
{
    if (asset.isEmpty()) return {};
    // QML needs the qrc URL form; NavGlyph opens the same resource through the ":/" path form.
    return QStringLiteral("qrc:/") + asset;
}

NavGlyph::NavGlyph(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void NavGlyph::setAsset(const QString &asset)
{
    if (m_asset == asset) return;
    m_asset = asset;
    emit assetChanged();
    update();
}

void NavGlyph::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit colorChanged();
    update();
}

// Parses the SVG on each call. The result depends on the asset alone, which is why assetChanged
// also serves as this property's notification.
bool NavGlyph::loaded() const
{
    return !m_asset.isEmpty() && QSvgRenderer(QStringLiteral(":/") + m_asset).isValid();
}

void NavGlyph::paint(QPainter *painter)
{
    // Rounded up so that a fractional item size keeps its last partial pixel: 23.5 gives a 24
    // pixel image, while the SVG is still rendered into 23.5.
    const QSize size(qCeil(width()), qCeil(height()));
    if (m_asset.isEmpty() || size.isEmpty()) return;
    QSvgRenderer renderer(QStringLiteral(":/") + m_asset);
    if (!renderer.isValid()) return;
    // Drawn on its own first so that the colour replaces the asset's own
    // colours wherever it painted (source-in), keeping its edges' coverage.
    QImage glyph(size, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the finished image is drawn.
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(width(), height())));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(glyph.rect(), m_color);
    }
    painter->drawImage(QPointF(0, 0), glyph);
}

#include "moc_nav_bar.cpp"
