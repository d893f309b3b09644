/*
 * Feeds the intro scene from a single time value and paints its ticker words, dots and medallion.
 * A new elapsed time makes IntroFx build one IntroFrame, and its getters turn that frame into
 * colours, lists and markup when changed() sends the bindings back to read them. The painted items
 * never touch that frame: their setters store a property, emit its signal and call update(), and
 * paint() draws from the stored values. The setters return early on an equal value, so a repeated
 * value costs neither a signal nor a repaint.
 */
#include "splash/intro_splash.h"

#include "box_blur.h"
#include "splash/glow_painter.h"
#include "splash/splash_art.h"
#include "splash/splash_company_line.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>

using splash_colour::argb;
using splash_colour::lerp;

// Fills the frame here, because setElapsedMs(0) on a new object equals m_elapsed and returns
// before it would build one.
IntroFx::IntroFx(QObject *parent) : QObject(parent) { m_frame = IntroFrame::at(0); }

void IntroFx::setElapsedMs(double ms)
{
    if (m_elapsed == ms) return;
    m_elapsed = ms;
    // The frame must be replaced before the signal, since bindings read the getters while
    // changed() is being emitted.
    m_frame = IntroFrame::at(ms);
    emit changed();
}

// Takes the night form first and the day form second, both as 0xAARRGGBB, and blends by the
// frame's light, so no colour needs timing of its own.
QColor IntroFx::night(quint32 from, quint32 to) const { return lerp(argb(from), argb(to), m_frame.light); }

QVariantList IntroFx::names() const
{
    QVariantList out;
    // The scene looks these keys up by string at run time, so a renamed key gives undefined there
    // instead of a compile error.
    for (const auto &n : m_frame.names)
        out.append(QVariantMap{{QStringLiteral("opacity"), n.opacity},
                               {QStringLiteral("scale"), n.scale},
                               {QStringLiteral("y"), n.y},
                               {QStringLiteral("sweepPos"), n.sweepPos},
                               {QStringLiteral("glow"), n.glow}});
    return out;
}

QVariantList IntroFx::dots() const
{
    QVariantList out;
    for (const auto &d : m_frame.dots)
        out.append(QVariantMap{{QStringLiteral("color"), d.colour},
                               {QStringLiteral("opacity"), d.opacity},
                               {QStringLiteral("scale"), d.scale},
                               {QStringLiteral("y"), d.y}});
    return out;
}

QString IntroFx::headlineText() const
{
    // The three-argument arg() fills all places in one pass, so a percent sign in a headline is
    // not taken for another place.
    return QStringLiteral("<span style=\"color:%1\">%2</span><br>%3")
        .arg(headlineFirstColor().name(QColor::HexArgb), kHeadlineFirst.toHtmlEscaped(), kHeadlineSecond.toHtmlEscaped());
}

QString IntroFx::founderText() const
{
    // HexArgb writes #AARRGGBB. The plain name() would drop the alpha, and the role colour is
    // translucent (0xA8 at night, 0x99 by day).
    return QStringLiteral("%1<span style=\"color:%2\">&nbsp;&nbsp;·&nbsp;&nbsp;</span>"
                          "<span style=\"color:%3; font-weight:500\">%4</span>")
        .arg(kFounderName.toHtmlEscaped(), argb(0xFFE9B648).name(QColor::HexArgb),
             founderRoleColor().name(QColor::HexArgb), kFounderRole);
}

QColor IntroFx::headlineColor() const { return night(0xFFF7F2E7, 0xFF16120B); }
QColor IntroFx::headlineFirstColor() const { return night(0xFFF0D49A, 0xFFA67C1A); }
QColor IntroFx::founderNameColor() const { return night(0xFFF4E8CE, 0xFF241D10); }
QColor IntroFx::founderRoleColor() const { return night(0xA8F4E8CE, 0x99241D10); }
QColor IntroFx::mottoColor() const { return night(0xFFEFD49D, 0xFF8E650F); }
QColor IntroFx::pillTop() const { return night(0x12FFECC4, 0xEBFFFCF4); }
// By day this equals pillTop(), so the pill's gradient flattens into one fill as the light comes
// up; at night the alphas differ, 0x12 against 0x08.
QColor IntroFx::pillBottom() const { return night(0x08FFECC4, 0xEBFFFCF4); }
QColor IntroFx::pillBorder() const { return night(0x42E9B648, 0x6BA67C1A); }
QColor IntroFx::loaderTrack() const { return night(0x21F4E8CE, 0x293A2C0E); }
QColor IntroFx::loaderLeft() const { return night(0x4DE9B648, 0x59A67C1A); }
QColor IntroFx::loaderRight() const { return night(0xFFF7E2A6, 0xFFB8860B); }
QColor IntroFx::companyLineColor() const { return splash_company_line::colour(m_frame.light); }

QStringList IntroFx::tickerNames() const
{
    return {QStringLiteral("SSC"), QStringLiteral("Railways"), QStringLiteral("State Level Exams")};
}

QString IntroFx::motto() const
{
    return QStringLiteral("लक्ष्य पर नज़र, मेहनत पर भरोसा\nहर दिन एक कदम सफलता की ओर");
}

// --- SplashWord ---

SplashWord::SplashWord(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Measuring and drawing both take their font from here, so textWidth() and textHeight() fit the
// word that render() draws.
QFont SplashWord::font()
{
    QFont f(QStringLiteral("Poppins"));
    // 12.5 px: fonts take whole pixel sizes, so it rounds up.
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.125);
    return f;
}

void SplashWord::setText(const QString &text)
{
    if (m_text == text) return;
    m_text = text;
    // textWidth and textHeight are notified by this signal too, so a layout bound to them follows
    // the new text.
    emit textChanged();
    update();
}

void SplashWord::setSweepPos(double v)
{
    if (m_sweepPos == v) return;
    m_sweepPos = v;
    emit effectChanged();
    update();
}

void SplashWord::setGlow(double v)
{
    if (m_glow == v) return;
    m_glow = v;
    emit effectChanged();
    update();
}

double SplashWord::textWidth() const { return QFontMetricsF(font()).horizontalAdvance(m_text); }
double SplashWord::textHeight() const { return QFontMetricsF(font()).height(); }

QImage SplashWord::render(double ratio) const
{
    const double w = textWidth(), h = textHeight(), pad = this->pad();
    // Rounds up so that the last partial pixel is kept: a word 40.3 wide at ratio 2 needs (40.3 +
    // 48) × 2 = 176.6, so 177 pixels.
    const QSize px(int(std::ceil((w + 2 * pad) * ratio)), int(std::ceil((h + 2 * pad) * ratio)));
    QImage word(px, QImage::Format_ARGB32_Premultiplied);
    word.fill(Qt::transparent);
    const QFont f = font();
    const double ascent = QFontMetricsF(f).ascent();
    {
        // The block ends this painter before the pixels are read and changed directly below.
        QPainter p(&word);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(ratio, ratio);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPointF(pad, pad + ascent), m_text);
        if (m_sweepPos > 0) {
            // The band passes over the word and leaves it gold.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // The gradient is three words long and slides left by two word widths as the sweep
            // goes from 0 to 1. At 0 the word covers the first third, which is all white up to
            // 0.34; at 1 it covers the last third, all gold from 0.66. Moving those two stops
            // inward past a third would show a jump at the start or end.
            const double left = pad - 2 * w * m_sweepPos, right = pad + 3 * w - 2 * w * m_sweepPos;
            QLinearGradient g(QPointF(left, pad + h * 0.41), QPointF(right, pad + h * 0.59));
            const QList<QPair<double, quint32>> stops{{0, 0xFFFFFFFF},    {0.34, 0xFFFFFFFF}, {0.39, 0xFFFFEEC0},
                                                      {0.44, 0xFFFFD770}, {0.5, 0xFFFFFFFF},  {0.56, 0xFFFFD770},
                                                      {0.61, 0xFFD9A52A}, {0.66, 0xFFA67C1A}, {1, 0xFFA67C1A}};
            for (const auto &[at, c] : stops) g.setColorAt(at, argb(c));
            // SourceIn replaces the colour and keeps the glyphs' alpha, so filling the whole
            // padded box tints only the letters.
            p.fillRect(QRectF(0, 0, w + 2 * pad, h + 2 * pad), g);
        }
    }
    if (m_glow <= 0) return word;

    // Brightened word over a blurred warm copy of itself.
    const auto m = splash_colour::brightSat(1 + 0.5 * m_glow, 1);
    for (int y = 0; y < word.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(word.scanLine(y));
        for (int x = 0; x < word.width(); ++x) {
            const QRgb v = line[x];
            const int a = qAlpha(v);
            if (!a) continue;
            // Channels are premultiplied, so none may exceed the pixel's alpha: a value brightened
            // to 150 at alpha 120 is stored as 120.
            line[x] = qRgba(qMin(a, int(qRed(v) * m[0] + 0.5)), qMin(a, int(qGreen(v) * m[6] + 0.5)),
                            qMin(a, int(qBlue(v) * m[12] + 0.5)), a);
        }
    }
    QImage halo(px, QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        QPainter p(&halo);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(ratio, ratio);
        p.setFont(f);
        p.setPen(argb(0xFFFFF3C6));
        // Draws the word afresh instead of copying it, so the halo keeps its warm colour whatever
        // the sweep has done to the letters.
        p.drawText(QPointF(pad, pad + ascent), m_text);
    }
    // The radius is in image pixels, hence the ratio: full glow at ratio 2 gives (4.5 + 2) × 2 =
    // 13.
    blurImage(halo, (4.5 * m_glow + 2) * ratio);
    QImage out(px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(op(m_glow));
    p.drawImage(0, 0, halo);
    p.setOpacity(1);
    p.drawImage(0, 0, word);
    return out;
}

void SplashWord::paint(QPainter *painter)
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QImage image = render(ratio);
    // Dividing by the ratio gives the image its logical size back, so one image pixel falls on one
    // device pixel and the text is not resampled.
    painter->drawImage(QRectF(0, 0, image.width() / ratio, image.height() / ratio), image);
}

// --- SplashDot ---

SplashDot::SplashDot(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void SplashDot::setColor(const QColor &c)
{
    if (m_color == c) return;
    m_color = c;
    emit colorChanged();
    update();
}

void SplashDot::paint(QPainter *p)
{
    const QPointF c(width() / 2, height() / 2);
    // The shadow: the same colour at alpha 128, blur radius 5.
    QColor shadow = m_color;
    shadow.setAlpha(128);
    QColor clear = m_color;
    clear.setAlpha(0);
    // The shadow reaches 6.5 from the centre, so an item smaller than 13 × 13 cuts it off.
    QRadialGradient g(c, 1.5 + 5);
    g.setColorAt(0, shadow);
    // Holding the shadow's full strength to 0.3 × 6.5 = 1.95 carries it just past the dot's own
    // radius of 1.5 before it fades.
    g.setColorAt(0.3, shadow);
    g.setColorAt(1, clear);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    p->drawEllipse(c, 6.5, 6.5);
    p->setBrush(m_color);
    p->drawEllipse(c, 1.5, 1.5);
}

// --- SplashMedallion ---

SplashMedallion::SplashMedallion(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void SplashMedallion::setShowAvatar(bool on)
{
    if (m_showAvatar == on) return;
    m_showAvatar = on;
    emit showAvatarChanged();
    update();
}

void SplashMedallion::paint(QPainter *p)
{
    const double d = std::min(width(), height());
    // The circle starts at the item's top-left corner, so in an item that is not square it is not
    // centred.
    const QRectF box(0, 0, d, d);
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    // The light sits above the middle: for d = 40 its centre is (20, 14) with radius 20, and
    // everything beyond that takes the darker colour.
    QRadialGradient g(QPointF(d / 2, d / 2 - 0.3 * d / 2), 0.5 * d);
    g.setColorAt(0, argb(0xFF1E3A66));
    g.setColorAt(1, argb(0xFF0B1730));
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    p->drawEllipse(box);
    if (m_showAvatar) {
        const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // Asks for twice the device size, 160 pixels for d = 40 at ratio 2. cached() keeps one
        // image per size, and draws it on the spot or waits for it if it is not ready.
        const QImage avatar = splash_art::cached(splash_art::kFounderAvatar, int(std::ceil(d * ratio * 2)));
        QPainterPath circle;
        circle.addEllipse(box);
        p->save();
        // The saved state has to come back before the rim, or the rim would be clipped as well.
        p->setClipPath(circle);
        p->drawImage(box, avatar);
        p->restore();
    }
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(argb(0xFFE9B648), 1.5));
    // Insetting by half the pen's width keeps the rim's outer edge on the circle, where it also
    // covers the edge of the clipped avatar.
    p->drawEllipse(box.adjusted(0.75, 0.75, -0.75, -0.75));
}

#include "moc_intro_splash.cpp"
