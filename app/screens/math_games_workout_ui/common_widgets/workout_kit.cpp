/*
 * Cuts question texts into words and formulas, works out small display values, and draws single
 * formulas from SVG. The free functions hold the rules and WorkoutKit hands them to QML.
 * WorkoutFormula runs apart from them: a change of text or of the TeX service's state leads to
 * refresh(), which takes a cached SVG or requests one, show() turns it into a renderer and a size,
 * and paint() tints and draws it. At most one request is pending per item, held by m_request.
 */
#include "screens/math_games_workout_ui/common_widgets/workout_kit.h"

#include "core/constants/settings.h"
#include "screens/math_games_workout_ui/workout_format.h"
#include "utils/html/html_question_content_view.h"
#include "utils/math/tex_rendering_service.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <array>

namespace workout_kit {

// Deliberately broad: a lone "_" or "^" is enough, which costs only a fruitless search in
// mathPieces(). The three opening delimiters must stay in the list, or mathPieces() would return
// early on texts that use them.
bool containsLatex(const QString &text)
{
    static const std::array<QLatin1StringView, 25> markers = {
        QLatin1StringView("$$"),     QLatin1StringView("\\("),    QLatin1StringView("\\["),
        QLatin1StringView("\\frac"), QLatin1StringView("\\sqrt"), QLatin1StringView("\\text"),
        QLatin1StringView("\\left"), QLatin1StringView("\\right"), QLatin1StringView("\\times"),
        QLatin1StringView("\\div"),  QLatin1StringView("\\pi"),   QLatin1StringView("\\theta"),
        QLatin1StringView("\\sin"),  QLatin1StringView("\\cos"),  QLatin1StringView("\\tan"),
        QLatin1StringView("\\log"),  QLatin1StringView("\\sum"),  QLatin1StringView("\\int"),
        QLatin1StringView("\\infty"), QLatin1StringView("\\alpha"), QLatin1StringView("\\beta"),
        QLatin1StringView("\\^"),    QLatin1StringView("^"),      QLatin1StringView("_{"),
        QLatin1StringView("_")};
    return std::any_of(markers.begin(), markers.end(), [&](QLatin1StringView m) { return text.contains(m); });
}

// Walks the matches with `at` marking the end of the last one: "Find $$x^2$$ now" gives the plain
// "Find ", the formula "x^2" and the plain " now".
QList<MathPiece> mathPieces(const QString &text)
{
    if (!containsLatex(text)) return {};
    // Built once for the process; a formula may run over a line break.
    static const QRegularExpression delimiters(QStringLiteral(R"(\$\$(.+?)\$\$|\\\[(.+?)\\\]|\\\((.+?)\\\))"),
                                               QRegularExpression::DotMatchesEverythingOption);
    QList<MathPiece> pieces;
    qsizetype at = 0;
    bool matched = false;
    for (auto it = delimiters.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        matched = true;
        if (m.capturedStart() > at) pieces.append({false, text.mid(at, m.capturedStart() - at)});
        QString content;
        // One group per delimiter style; those that took no part in the match start at -1.
        for (int group = 1; group <= 3; ++group) {
            if (m.capturedStart(group) >= 0) {
                content = m.captured(group).trimmed();
                break;
            }
        }
        // Delimiters around nothing vanish with their content.
        if (!content.isEmpty()) pieces.append({true, content});
        at = m.capturedEnd();
    }
    // Without this the whole text would come back as a single plain run, while callers take an
    // empty list to mean plain text.
    if (!matched) return {};
    if (at < text.size()) pieces.append({false, text.mid(at)});
    return pieces;
}

QList<MathPiece> mathWords(const QString &text)
{
    QList<MathPiece> words;
    for (const MathPiece &piece : mathPieces(text)) {
        if (piece.formula) {
            words.append(piece);
            continue;
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.text.size(); ++i) {
            const bool blank = piece.text.at(i).isSpace();
            const bool nextBlank = i + 1 < piece.text.size() && piece.text.at(i + 1).isSpace();
            // Cuts after the last blank of a row, so "two  words" becomes "two  " and "words", and
            // a leading blank becomes a piece of its own. Blanks at the end of a run close the
            // last word there.
            if (blank && !nextBlank) {
                words.append({false, piece.text.mid(start, i + 1 - start)});
                start = i + 1;
            }
        }
        if (start < piece.text.size()) words.append({false, piece.text.mid(start)});
    }
    return words;
}

// At font size 16, width="4.5ex" gives 4.5 * 16 / 2 = 36 pixels and height="2em" gives 32.
FormulaSize formulaSize(const QString &svg, double fontSize)
{
    static const QRegularExpression sizeAttribute(QStringLiteral(R"re(\b(width|height)="([\d.]+)(ex|em)")re"));
    // Elements inside the picture may carry sizes of their own, so the search stops at the end of
    // the first tag.
    const qsizetype close = svg.indexOf(QLatin1Char('>'));
    const QString rootTag = close < 0 ? svg : svg.left(close + 1);
    FormulaSize size;
    for (auto it = sizeAttribute.globalMatch(rootTag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double value = m.captured(2).toDouble(&ok);
        if (!ok) continue; // "1.2.3" and the like
        const double pixels = m.captured(3) == QLatin1String("em") ? value * fontSize : value * fontSize / 2;
        std::optional<double> &side = m.captured(1) == QLatin1String("width") ? size.width : size.height;
        // The first readable value for a side wins.
        if (!side) side = pixels;
    }
    return size;
}

int meterIndex(const QStringList &levels, const QString &selected)
{
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound.
    if (levels.isEmpty()) return 0;
    return std::clamp(int(std::max<qsizetype>(levels.indexOf(selected), 0)), 0, int(levels.size()) - 1);
}

// Rises in equal steps to exactly 1 at the selected bar: with `selected` 2, bars 0, 1 and 2 get
// about 0.63, 0.82 and 1. `selected` must not be -1, which would make the divisor zero.
double meterBarOpacity(int bar, int selected)
{
    return (bar + 1) * 0.55 / (selected + 1) + 0.45;
}

QString heroAccuracy(const QString &accuracy)
{
    return accuracy.endsWith(QLatin1Char('%')) ? accuracy : accuracy + QLatin1Char('%');
}

QString heroFacts(const QStringList &facts)
{
    QStringList kept;
    // Only the test trims; a kept fact retains its own spacing.
    for (const QString &fact : facts)
        if (!fact.trimmed().isEmpty()) kept.append(fact);
    return kept.join(QStringLiteral("  \u00B7  "));
}

} // namespace workout_kit

QVariantList WorkoutKit::mathWords(const QString &text) const
{
    QVariantList list;
    for (const workout_kit::MathPiece &piece : workout_kit::mathWords(text))
        list.append(QVariantMap{{QStringLiteral("formula"), piece.formula}, {QStringLiteral("text"), piece.text}});
    return list;
}

QString WorkoutKit::formatTime(const QVariant &seconds) const
{
    // An absent or null value from QML becomes an empty optional; anything else is passed on in
    // its string form.
    if (!seconds.isValid() || seconds.isNull()) return workout_format::formatTime(std::optional<QString>());
    return workout_format::formatTime(std::optional<QString>(seconds.toString()));
}

QString WorkoutKit::imageUrl(const QString &path) const
{
    // No picture gives an empty address, not the bare host.
    if (path.isEmpty()) return {};
    QString base = Settings::mathWorkoutImageUrl();
    if (base.isEmpty()) base = Settings::mathWorkoutHostUrl();
    // A slash is put in only when neither side brings one.
    if (!base.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base + path;
}

// ---- formulas ---------------------------------------------------------------

WorkoutFormula::WorkoutFormula(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&TexRenderingService::instance(), &TexRenderingService::generationChanged, this, &WorkoutFormula::refresh);
    connect(&TexRenderingService::instance(), &TexRenderingService::readyChanged, this, &WorkoutFormula::refresh);
}

// Defined here, where QSvgRenderer is a complete type; the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
WorkoutFormula::~WorkoutFormula() = default;

void WorkoutFormula::setTex(const QString &tex)
{
    if (m_tex == tex) return;
    m_tex = tex;
    emit texChanged();
    refresh();
}

void WorkoutFormula::setFontSize(double size)
{
    if (qFuzzyCompare(m_fontSize, size)) return;
    m_fontSize = size;
    emit fontSizeChanged();
    // The pixel size depends on the font size, the SVG does not, so the kept SVG is measured again
    // without asking the engine.
    if (!m_svg.isEmpty()) show(m_svg);
}

void WorkoutFormula::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit colorChanged();
    // The colour is applied in paint(), so a repaint is enough.
    update();
}

void WorkoutFormula::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // Until now refresh() returned at once, so the properties set while the item was being created
    // cause one lookup together, not one each.
    m_complete = true;
    refresh();
}

void WorkoutFormula::clear()
{
    const bool was = rendered();
    m_renderer.reset();
    m_svg.clear();
    m_size = {};
    if (was) emit renderedChanged();
}

void WorkoutFormula::refresh()
{
    if (!m_complete) return;
    // Deleting the context object cancels the earlier request, so a late answer for an old formula
    // cannot replace the new one.
    delete m_request;
    m_request = nullptr;
    TexRenderingService &service = TexRenderingService::instance();
    // Not started, or being reloaded: the caller shows the source text.
    if (m_tex.isEmpty() || !service.isReady() || service.generation() % 2 != 0) {
        clear();
        return;
    }
    if (const std::optional<QString> svg = service.cachedSvg(m_tex)) {
        show(*svg);
        return;
    }
    // Set before the call, because the callback clears it. `waiting` shares the renderedChanged
    // signal, hence the emit.
    m_request = new QObject(this);
    emit renderedChanged();
    QPointer<WorkoutFormula> self(this);
    service.requestSvg(m_tex, m_request, [self](const QString &svg, const QString &error) {
        if (!self) return;
        // This object is the context of the running callback, so its deletion is left to the event
        // loop.
        self->m_request->deleteLater();
        self->m_request = nullptr;
        if (!error.isEmpty()) {
            // The source text stays in the line; nothing is reported.
            self->clear();
            // clear() signals only when a picture was shown, but `waiting` has changed in either
            // case.
            emit self->renderedChanged();
            // Comes last, with the request already dropped, since a ready or generation signal
            // from the service runs refresh() again.
            TexRenderingService::instance().recover();
            return;
        }
        self->show(svg);
    });
}

void WorkoutFormula::show(const QString &svg)
{
    auto renderer = std::make_unique<QSvgRenderer>(HtmlQuestionContentView::flattenNestedSvg(svg).toUtf8());
    if (!renderer->isValid()) {
        // setFontSize() passes m_svg itself, so `svg` may be empty after this call and must not be
        // read.
        clear();
        return;
    }
    // Each side the root tag leaves out falls back to the renderer's default size.
    const workout_kit::FormulaSize asked = workout_kit::formulaSize(svg, m_fontSize);
    const QSizeF own = renderer->defaultSize();
    m_size = QSizeF(asked.width.value_or(own.width()), asked.height.value_or(own.height()));
    m_svg = svg;
    m_renderer = std::move(renderer);
    emit renderedChanged();
    update();
}

void WorkoutFormula::paint(QPainter *painter)
{
    // An empty size is also kept out of the divisions below. A 200 x 40 formula in a 100 x 40 box
    // gets scale 0.5 and is drawn 100 x 20, 10 below the top.
    if (!m_renderer || m_size.isEmpty()) return;
    // Scaled down, never up, to the box it was given, and centred in it.
    const double scale = std::min({1.0, width() / m_size.width(), height() / m_size.height()});
    const QSizeF drawn = m_size * scale;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Sized in device pixels to stay sharp: 100 units at a ratio of 2 need 200 pixels. At least
    // one pixel each way keeps the image valid in a box of no size.
    QImage ink(QSize(std::max(1, int(std::ceil(drawn.width() * dpr))), std::max(1, int(std::ceil(drawn.height() * dpr)))),
               QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        // Every ink of the picture becomes the text colour.
        QPainter inner(&ink);
        inner.setRenderHint(QPainter::Antialiasing, true);
        m_renderer->render(&inner, QRectF(QPointF(0, 0), QSizeF(ink.size())));
        // SourceIn keeps the alpha already drawn and replaces its colour, which works only because
        // the image started transparent; on an opaque ground the whole rectangle would be filled.
        inner.setCompositionMode(QPainter::CompositionMode_SourceIn);
        inner.fillRect(ink.rect(), m_color);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, ink);
}

#include "moc_workout_kit.cpp"
