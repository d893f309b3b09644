/*
 * Pictures and formulas inside a line of text share one pattern: each keeps a state, and
 * displaySize() and paint() both branch on it. A state change ends in changed(), which tells the
 * owning block, so the fields behind a state have to be set before that call. A picture moves once
 * from loading to ready or failed, through the decoded cache or through a fetch and a decode on a
 * worker thread. A formula can change state many times, because refresh() asks the TeX engine
 * again on each call and settles on an SVG or the span's own text.
 */
#include "utils/html/html_inline_objects.h"

#include "utils/html/html_question_content_view.h"
#include "utils/html/html_text_block.h"
#include "utils/images/continue_on.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/network_image_loader.h"
#include "utils/images/network_images.h"
#include "utils/math/math_formula_text.h"
#include "utils/math/tex_rendering_service.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

// The block is also the QObject parent and deletes this object with itself, which is what keeps
// the plain m_block pointer usable.
HtmlInlineObject::HtmlInlineObject(HtmlTextBlock *block, int documentPosition)
    : QObject(block), m_block(block), m_position(documentPosition)
{
}

HtmlInlineObject::~HtmlInlineObject() = default;

// Pass false when only the pixels differ, as with download progress, and true when displaySize()
// may now answer differently.
void HtmlInlineObject::changed(bool sizeMayChange) { m_block->objectChanged(this, sizeMayChange); }

// ---- pictures -------------------------------------------------------------

HtmlImageObject::HtmlImageObject(HtmlTextBlock *block, int documentPosition, QString url, QString alt,
                                 Sizing sizing)
    : HtmlInlineObject(block, documentPosition), m_url(std::move(url)), m_alt(std::move(alt)), m_sizing(sizing)
{
}

QSizeF HtmlImageObject::displaySize(std::optional<qreal> availableWidth) const
{
    std::optional<qreal> w = m_sizing.width;
    std::optional<qreal> h = m_sizing.height;
    // A percentage counts only without a fixed width and with a known available width: 50 of 300
    // gives 150. While intrinsic widths are measured the picture is sized as if no width had been
    // given.
    if (!w && m_sizing.widthPercent && availableWidth) w = *availableWidth * *m_sizing.widthPercent / 100.0;

    QSizeF size;
    if (m_state == State::failed) {
        // Without alt text a failed picture takes no room in the line.
        if (m_alt.isEmpty()) return {0, 0};
        const QFontMetricsF metrics(block()->document()->defaultFont());
        size = QSizeF(metrics.horizontalAdvance(m_alt), metrics.height());
    } else if (m_state == State::loading) {
        // Only two known sides reserve the final space. With one or none a square placeholder is
        // used, and the line is laid out again when the picture arrives.
        if (w && h) size = QSizeF(*w, *h);
        else size = QSizeF(MyWidgetImageFactory::loadingBoxSize, MyWidgetImageFactory::loadingBoxSize);
    } else {
        // The bitmap may have been decoded smaller to fit a budget, so its pixel size serves only
        // when no intrinsic size is known.
        const QSizeF natural = m_intrinsic.isEmpty() ? QSizeF(m_picture.size()) : QSizeF(m_intrinsic);
        // One given side fixes the other by the natural ratio: a 400 x 200 picture with width 100
        // becomes 100 x 50. A natural side of zero gives 0 instead of a division by zero.
        if (w && h) size = QSizeF(*w, *h);
        else if (w) size = QSizeF(*w, natural.width() > 0 ? *w * natural.height() / natural.width() : 0);
        else if (h) size = QSizeF(natural.height() > 0 ? *h * natural.width() / natural.height() : 0, *h);
        else size = natural;
    }
    // Shrinks in proportion, so 600 x 300 in a width of 400 becomes 400 x 200. The placeholder and
    // the alt text pass through here too; an available width of 0 shrinks nothing.
    if (availableWidth && *availableWidth > 0 && size.width() > *availableWidth) {
        size = QSizeF(*availableWidth, size.height() * *availableWidth / size.width());
    }
    return size;
}

void HtmlImageObject::start()
{
    const HtmlRenderSettings &settings = block()->settings();
    // Without a window the ratio is 1.0 and no window width limits the decode. The view rebuilds
    // content that has pictures when it enters a window, which brings this method the real values.
    QQuickWindow *window = settings.window ? settings.window() : nullptr;
    const double dpr = window ? window->effectiveDevicePixelRatio() : 1.0;
    const double zoom = settings.renderScale;

    // Decode at the largest size the picture can be drawn at: its own
    // height in an option, else its given width or the window's width.
    std::optional<int> widthBudget;
    std::optional<int> heightBudget;
    if (settings.inlineImages && m_sizing.height && !m_sizing.width) {
        heightBudget = network_images::decodeBudget(*m_sizing.height * zoom, dpr);
    } else {
        std::optional<double> bound;
        if (window && window->width() > 0) bound = window->width();
        // The smaller bound wins: a window of 800 and a given width of 300 make 300, and a zoom of
        // 2 turns that into 600 for the budget. With neither bound the budget stays unset.
        if (m_sizing.width) bound = bound ? std::min(*bound, double(*m_sizing.width)) : double(*m_sizing.width);
        if (bound) widthBudget = network_images::decodeBudget(*bound * zoom, dpr);
    }
    const bool invert = settings.factory.invertImages();
    // The key has to name everything that alters the decoded pixels. Zoom and pixel ratio enter
    // through the two budgets, 0 stands for no budget, and a dark picture is kept apart from the
    // light one.
    const QString key = QStringLiteral("html|") + m_url + QLatin1Char('|')
        + QString::number(widthBudget.value_or(0)) + QLatin1Char('x') + QString::number(heightBudget.value_or(0))
        + (invert ? QStringLiteral("|dark") : QString());

    // A hit finishes inside start(), so the block hears of the change before this call returns.
    if (const auto cached = DecodedImageCache::instance().findPicture(key)) {
        finish(cached->image, cached->intrinsicSize);
        return;
    }

    QPointer<HtmlImageObject> self(this);
    NetworkImageLoader::htmlImages().fetch(
        QUrl(m_url), this,
        [self](qint64 received, qint64 total) {
            if (!self) return;
            // Progress alters only the spinner's arc, never the space kept, so no new layout is
            // asked for.
            self->m_progress = network_images::progressFraction(received, total);
            self->changed(false);
        },
        [self, key, widthBudget, heightBudget, invert](const QByteArray &bytes, const QString &) {
            if (!self) return;
            if (bytes.isEmpty()) {
                self->fail();
                return;
            }
            // The picture's item may go while it decodes (the page closes).
            continueOn(QtConcurrent::run([bytes, widthBudget, heightBudget, invert] {
                // Runs on a worker thread and so captures values only, not the object. The
                // inversion is done here as well, so the cache holds pictures that are ready to
                // draw.
                image_decoding::DecodedPicture picture = image_decoding::decode(bytes, widthBudget, heightBudget);
                if (!picture.isNull() && invert) picture.image = MyWidgetImageFactory::invertForDarkTheme(picture.image);
                return picture;
            }), self.data(), [self, key](const image_decoding::DecodedPicture &picture) {
                if (!self) return;
                if (picture.isNull()) {
                    self->fail();
                    return;
                }
                // Only a decoded picture is stored; a failure leaves no entry under this key. If
                // the object has gone by now, the result is dropped before it reaches the cache.
                DecodedImageCache::instance().insert(key, picture.image, picture.intrinsicSize);
                self->finish(picture.image, picture.intrinsicSize);
            });
        });
}

// Fills in the picture and its size before the state and the notice, since the block may measure
// at once.
void HtmlImageObject::finish(const QImage &picture, QSize intrinsic)
{
    m_picture = picture;
    m_intrinsic = intrinsic;
    m_state = State::ready;
    changed(true);
}

void HtmlImageObject::fail()
{
    m_state = State::failed;
    changed(true);
}

void HtmlImageObject::paint(QPainter *painter, const QRectF &rect, qreal)
{
    if (rect.isEmpty()) return;
    switch (m_state) {
    case State::ready:
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(rect, m_picture);
        painter->restore();
        return;
    case State::failed:
        painter->save();
        painter->setFont(block()->document()->defaultFont());
        painter->setPen(block()->settings().effectiveTextColor());
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, m_alt);
        painter->restore();
        return;
    case State::loading: {
        // The factory's spinner: a 20 x 20 ring, centred in the space kept.
        const qreal size = MyWidgetImageFactory::loadingIndicatorSize;
        const qreal stroke = MyWidgetImageFactory::loadingIndicatorStroke;
        const QRectF ring(rect.center() - QPointF(size / 2, size / 2), QSizeF(size, size));
        // A pen is centred on its path, so the path is inset by half the stroke to keep the ring's
        // outer edge within its square.
        const QRectF arcRect = ring.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        QColor track(0x9E, 0x9E, 0x9E);
        track.setAlphaF(0.4f);
        painter->setPen(QPen(track, stroke));
        painter->drawEllipse(arcRect);
        painter->setPen(QPen(block()->settings().effectiveTextColor(), stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top and a negative span runs clockwise: progress 0.25 gives -1440, the
        // same quarter that is shown while the progress is 0.
        const int span = m_progress > 0 ? int(-360 * 16 * std::min(1.0, m_progress)) : -90 * 16;
        painter->drawArc(arcRect, 90 * 16, span);
        painter->restore();
        return;
    }
    }
}

// ---- formulas -------------------------------------------------------------

HtmlMathObject::HtmlMathObject(HtmlTextBlock *block, int documentPosition, QString spanText, QString texSource)
    : HtmlInlineObject(block, documentPosition), m_spanText(std::move(spanText)), m_texSource(std::move(texSource))
{
}

// Defined here because the header only forward-declares QSvgRenderer, and the unique_ptr needs the
// whole type to delete it.
HtmlMathObject::~HtmlMathObject() = default;

void HtmlMathObject::setState(State state)
{
    // Formula to formula is let through, because showSvg() may have brought a new SVG whose raster
    // and size replace the old ones.
    if (m_state == state && state != State::formula) return;
    m_state = state;
    m_raster = {};
    changed(true);
}

void HtmlMathObject::refresh()
{
    if (m_texSource.isEmpty()) return; // shows nothing and asks nothing of the engine
    TexRenderingService &service = TexRenderingService::instance();
    // Dropping the old request first means that no late answer can overwrite what this call
    // decides.
    delete m_request;
    m_request = nullptr;
    if (!service.isReady()) {
        setState(State::hidden);
        return;
    }
    // At an odd generation the span's text is shown and nothing is requested; it takes another
    // refresh() to leave this state.
    if (service.generation() % 2 != 0) {
        setState(State::fallback);
        return;
    }
    // A cached SVG skips the pending state, which has no size, so the line does not collapse and
    // grow again.
    if (const std::optional<QString> svg = service.cachedSvg(m_texSource)) {
        showSvg(*svg);
        return;
    }
    if (m_state != State::pending) setState(State::pending);
    m_request = new QObject(this);
    QPointer<HtmlMathObject> self(this);
    service.requestSvg(m_texSource, m_request, [self](const QString &svg, const QString &error) {
        if (!self) return;
        // Deleted later because this callback may be running on the request's behalf; the pointer
        // is cleared now so that a following refresh() cannot delete it twice.
        self->m_request->deleteLater();
        self->m_request = nullptr;
        if (!error.isEmpty()) {
            self->setState(State::fallback);
            TexRenderingService::instance().recover();
            return;
        }
        self->showSvg(svg);
    });
}

void HtmlMathObject::showSvg(const QString &svg)
{
    const QString flattened = HtmlQuestionContentView::flattenNestedSvg(svg);
    auto renderer = std::make_unique<QSvgRenderer>(flattened.toUtf8());
    if (!renderer->isValid()) {
        // A picture we cannot draw is shown as text; the engine is fine.
        setState(State::fallback);
        return;
    }
    // The extent is read from the SVG as it came, while the flattened copy is what gets drawn. A
    // missing side follows the view box: height 20 with a 300 x 100 box gives 60 x 20.
    const math_formula::SvgExtent extent = math_formula::svgExtent(svg, block()->settings().fontSize);
    const QRectF box = renderer->viewBoxF();
    const double aspect = box.height() > 0 ? box.width() / box.height() : 1.0;
    QSizeF size;
    if (extent.width && extent.height) size = QSizeF(*extent.width, *extent.height);
    else if (extent.height) size = QSizeF(*extent.height * aspect, *extent.height);
    else if (extent.width) size = QSizeF(*extent.width, aspect > 0 ? *extent.width / aspect : 0);
    else size = QSizeF(renderer->defaultSize());
    // Renderer and size are replaced only once the new SVG has proved valid, and before setState()
    // lets the block measure.
    m_svg = std::move(renderer);
    m_svgSize = size;
    setState(State::formula);
}

QSizeF HtmlMathObject::displaySize(std::optional<qreal>) const
{
    switch (m_state) {
    case State::hidden:
    case State::pending: return {0, 0};
    case State::formula: return m_svgSize;
    case State::fallback: {
        // Has to match the font set up in paint(), or the text would not fit the box measured
        // here.
        QFont font = block()->document()->defaultFont();
        font.setPixelSize(int(math_formula::fallbackFontSize));
        font.setWeight(QFont::Normal);
        const QFontMetricsF metrics(font);
        return {metrics.horizontalAdvance(m_spanText), metrics.height()};
    }
    }
    return {0, 0};
}

void HtmlMathObject::paint(QPainter *painter, const QRectF &rect, qreal deviceScale)
{
    if (rect.isEmpty()) return;
    const QColor color = block()->settings().mathColor();
    if (m_state == State::fallback) {
        QFont font = block()->document()->defaultFont();
        font.setPixelSize(int(math_formula::fallbackFontSize));
        font.setWeight(QFont::Normal);
        painter->save();
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_spanText);
        painter->restore();
        return;
    }
    if (m_state != State::formula || !m_svg) return;
    // Rounded up and at least 1, so a thin formula still gets an image: 50.2 wide at scale 1.5 is
    // 75.3, hence 76 pixels.
    const QSize pixels(std::max(1, int(std::ceil(rect.width() * deviceScale))),
                       std::max(1, int(std::ceil(rect.height() * deviceScale))));
    // The raster is reused until its pixel size or scale differs, or setState() clears it. The
    // colour is not compared, since the view builds new objects when the theme or text colour
    // changes.
    if (m_raster.size() != pixels || m_rasterScale != deviceScale) {
        // The SVG's coverage in the text colour (its own colours replaced).
        QImage raster(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the recolouring below relies on the alpha
        // outside the glyphs being zero.
        raster.fill(Qt::transparent);
        QPainter inner(&raster);
        inner.setRenderHint(QPainter::Antialiasing, true);
        m_svg->render(&inner, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // SourceIn keeps the alpha already drawn and replaces the colour, so smooth edges survive
        // the recolouring.
        inner.setCompositionMode(QPainter::CompositionMode_SourceIn);
        inner.fillRect(raster.rect(), color);
        inner.end();
        m_raster = raster;
        m_rasterScale = deviceScale;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(rect, m_raster);
    painter->restore();
}

#include "moc_html_inline_objects.cpp"
