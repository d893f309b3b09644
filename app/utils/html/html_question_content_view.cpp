/*
 * Turns an HTML string into a tree of laid-out items and keeps the view's implicit height equal to
 * what they need. Property setters only queue work: content and style changes ask for a rebuild,
 * margins for a relayout, and changes made together share one run. rebuild() cleans the HTML,
 * fills a new settings object, builds the flow and finishes with relayout(), which handles width,
 * zoom and height. Sideways scrollers made during a build are kept in one list, which decides
 * whether the view takes Tab focus and which parts the arrow keys move.
 */
#include "utils/html/html_question_content_view.h"

#include "utils/html/html_content_builder.h"
#include "utils/html/html_dom.h"
#include "utils/html/html_flow.h"
#include "utils/html/html_render_settings.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <cmath>

HtmlQuestionContentView::HtmlQuestionContentView(QQuickItem *parent) : QQuickItem(parent) {}

HtmlQuestionContentView::~HtmlQuestionContentView() = default;

// Each setter ignores an equal value, so a binding that writes the same value again costs nothing.
// The member is stored before the signal, so handlers already read the new value.
#define ZV_VIEW_SETTER(Type, setter, member, signal, action)                                                         \
    void HtmlQuestionContentView::setter(Type value)                                                                  \
    {                                                                                                                 \
        if (member == value) return;                                                                                  \
        member = value;                                                                                               \
        emit signal();                                                                                                \
        action();                                                                                                     \
    }
// Whatever reaches the HTML or the render settings needs a rebuild; margins only move and rewrap
// the content that exists.
ZV_VIEW_SETTER(const QString &, setHtml, m_html, htmlChanged, scheduleRebuild)
ZV_VIEW_SETTER(bool, setIsLight, m_isLight, isLightChanged, scheduleRebuild)
ZV_VIEW_SETTER(qreal, setFontSize, m_fontSize, fontSizeChanged, scheduleRebuild)
ZV_VIEW_SETTER(bool, setInlineImages, m_inlineImages, inlineImagesChanged, scheduleRebuild)
ZV_VIEW_SETTER(bool, setOpensLinks, m_opensLinks, opensLinksChanged, scheduleRebuild)
ZV_VIEW_SETTER(int, setFontWeight, m_fontWeight, fontWeightChanged, scheduleRebuild)
ZV_VIEW_SETTER(const QString &, setFontFamily, m_fontFamily, fontFamilyChanged, scheduleRebuild)
ZV_VIEW_SETTER(bool, setForceFontFamily, m_forceFontFamily, forceFontFamilyChanged, scheduleRebuild)
ZV_VIEW_SETTER(const QColor &, setTextColor, m_textColor, textColorChanged, scheduleRebuild)
ZV_VIEW_SETTER(const QColor &, setLinkColor, m_linkColor, linkColorChanged, scheduleRebuild)
ZV_VIEW_SETTER(qreal, setLeftMargin, m_leftMargin, marginsChanged, scheduleRelayout)
ZV_VIEW_SETTER(qreal, setTopMargin, m_topMargin, marginsChanged, scheduleRelayout)
ZV_VIEW_SETTER(qreal, setRightMargin, m_rightMargin, marginsChanged, scheduleRelayout)
ZV_VIEW_SETTER(qreal, setBottomMargin, m_bottomMargin, marginsChanged, scheduleRelayout)
#undef ZV_VIEW_SETTER

void HtmlQuestionContentView::setMargin(qreal margin)
{
    // The four margins share one signal, so setting them together here emits once and queues one
    // relayout.
    if (m_leftMargin == margin && m_topMargin == margin && m_rightMargin == margin && m_bottomMargin == margin)
        return;
    m_leftMargin = m_topMargin = m_rightMargin = m_bottomMargin = margin;
    emit marginsChanged();
    scheduleRelayout();
}

void HtmlQuestionContentView::setContentScale(qreal scale)
{
    // NaN is unequal to itself, so without the second test each repeated NaN would emit the signal
    // and rebuild.
    if (m_contentScale == scale || (std::isnan(m_contentScale) && std::isnan(scale))) return;
    m_contentScale = scale;
    emit contentScaleChanged();
    // A relayout would not be enough: the scale also sets the pictures' decode size and whether
    // the zoom scroller exists.
    scheduleRebuild();
}

bool HtmlQuestionContentView::zoomed() const
{
    // Only enlargement: 1 or less (and a scale that is no number) leaves
    // the content as it is.
    return !std::isnan(m_contentScale) && m_contentScale > 1;
}

std::optional<QString> HtmlQuestionContentView::contentFontFamily(const QString &html, const QString &fontFamily,
                                                                  bool force)
{
    if (fontFamily.isEmpty()) return std::nullopt;
    if (force) return fontFamily;
    // One character of the block, such as U+0915, is enough to put the whole content in the
    // family. The raw HTML is searched, tags and attributes included.
    const bool devanagari = std::any_of(html.cbegin(), html.cend(), [](QChar c) {
        return c.unicode() >= 0x0900 && c.unicode() <= 0x097F;
    });
    return devanagari ? std::optional<QString>(fontFamily) : std::nullopt;
}

bool HtmlQuestionContentView::imageOverflow(const QString &html, bool inlineImages)
{
    return !inlineImages && html.contains(QLatin1String("<img"));
}

QString HtmlQuestionContentView::preprocess(const QString &html, bool stripFamilies)
{
    // Runs from the inside out, and the families are stripped last because the Symbol mapping
    // finds its elements by their font declaration.
    QString text = wrapBareDisplayTex(wrapBareTex(mapSymbolFont(mapSymbolFontFaces(html))));
    if (stripFamilies) text = stripFontFamily(text);
    return text;
}

// The first build runs directly, so the height is known as soon as the component completes. The
// base call comes first since it marks the item complete, which the scheduling methods check.
void HtmlQuestionContentView::componentComplete()
{
    QQuickItem::componentComplete();
    rebuild();
}

void HtmlQuestionContentView::scheduleRebuild()
{
    // Marked even before completion or when a run is already queued, so that geometryChange() and
    // rebuildNow() know the content is stale.
    m_dirty = true;
    if (!isComponentComplete() || m_rebuildScheduled) return;
    m_rebuildScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        // rebuildNow() may have done the work while this call waited in the queue; the cleared
        // flag then turns it into a no-op.
        if (m_rebuildScheduled) rebuild();
    }, Qt::QueuedConnection);
}

void HtmlQuestionContentView::setInlineDrawing(
    HtmlInlineDrawingBuilder builder)
{
    // Nothing is compared here, so each call costs a rebuild.
    m_inlineDrawing = std::move(builder);
    scheduleRebuild();
}

void HtmlQuestionContentView::rebuildNow()
{
    // A rebuild ends in relayout(), which also clears a queued relayout, so one call covers both.
    // With nothing pending this does nothing.
    if (m_dirty || m_rebuildScheduled) rebuild();
    else if (m_relayoutScheduled) relayout();
}

void HtmlQuestionContentView::rebuild()
{
    // Cleared before the work starts, so a property changed by a handler during the build can
    // queue another run.
    m_rebuildScheduled = false;
    m_dirty = false;
    // The scrollers go with the content: nothing of theirs may reach this
    // view while they are taken apart.
    for (const QPointer<QQuickItem> &scroller : std::as_const(m_scrollers))
        if (scroller) disconnect(scroller, nullptr, this, nullptr);
    m_scrollers.clear();
    // The flow goes before the zoom scroller it may sit in. In the other order the scroller could
    // delete it as its child and leave m_flow dangling.
    delete m_flow;
    m_flow = nullptr;
    delete m_zoomScroller;
    m_zoomScroller = nullptr;

    // Decided from the raw HTML. The content's own families are stripped only when this one takes
    // their place.
    const std::optional<QString> family = contentFontFamily(m_html, m_fontFamily, m_forceFontFamily);
    const QString processed = preprocess(m_html, family.has_value());
    m_hasPictures = processed.contains(QLatin1String("<img"), Qt::CaseInsensitive);

    auto settings = std::make_shared<HtmlRenderSettings>();
    settings->isLight = m_isLight;
    settings->fontSize = m_fontSize;
    // Text in the chosen family is drawn a fifth larger, 16 becoming 19.2, while fontSize keeps
    // the plain value that formulas are measured with.
    settings->textFontSize = family ? m_fontSize * 1.2 : m_fontSize;
    settings->fontFamily = family;
    settings->fontWeight = m_fontWeight;
    settings->textColor = m_textColor;
    settings->linkColor = m_linkColor;
    settings->inlineImages = m_inlineImages;
    // Pictures are decoded for the enlarged size, as setScale() in relayout() would otherwise
    // stretch a smaller bitmap.
    settings->renderScale = zoomed() ? m_contentScale : 1.0;
    settings->factory = MyWidgetImageFactory(!m_isLight);
    // The settings are shared and may outlive the view, so their callbacks hold a guarded pointer
    // and do nothing once it is gone.
    QPointer<HtmlQuestionContentView> self(this);
    settings->imageActivated = [self](const QString &url) {
        if (self) emit self->imageActivated(url);
    };
    if (m_opensLinks)
        settings->linkActivated = [self](const QString &href) {
            if (self) emit self->linkActivated(href);
        };
    settings->window = [self]() -> QQuickWindow * { return self ? self->window() : nullptr; };
    settings->inlineDrawing = m_inlineDrawing;
    m_settings = settings;

    // Blank content builds no flow; relayout() then leaves just the top and bottom margins as
    // height, and listeners still get their signal.
    if (processed.trimmed().isEmpty()) {
        relayout();
        emit contentRebuilt();
        return;
    }
    m_imageOverflow = zoomed() && imageOverflow(m_html, m_inlineImages);
    QQuickItem *parent = this;
    if (m_imageOverflow) {
        m_zoomScroller = createScroller(this);
        // Without a QML engine no scroller can be made, and the content is then built straight
        // into the view. Otherwise it goes into the scroller's contentItem, the part that moves.
        if (m_zoomScroller) {
            if (auto *content = m_zoomScroller->property("contentItem").value<QQuickItem *>()) parent = content;
            else parent = m_zoomScroller;
        }
    }
    const HtmlDocument document = HtmlDocument::parseFragment(processed);
    // The builder gets its scrollers through this callback, so those for wide parts land in
    // m_scrollers as well.
    HtmlContentBuilder builder(settings, [self](QQuickItem *scrollParent) -> QQuickItem * {
        return self ? self->createScroller(scrollParent) : nullptr;
    }, false, settings->textFontSize, m_fontWeight);
    m_flow = builder.build(document.root(), parent);
    // The default origin is the centre, from which scaling would push the content up and left of
    // its position.
    m_flow->setTransformOrigin(QQuickItem::TopLeft);
    connect(m_flow, &HtmlBoxItem::layoutInvalidated, this, &HtmlQuestionContentView::scheduleRelayout);
    relayout();
    emit contentRebuilt();
}

void HtmlQuestionContentView::scheduleRelayout()
{
    if (m_relayoutScheduled || !isComponentComplete()) return;
    m_relayoutScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_relayoutScheduled) relayout();
    }, Qt::QueuedConnection);
}

void HtmlQuestionContentView::relayout()
{
    m_relayoutScheduled = false;
    // Margins wider than the view give 0, not a negative width.
    const qreal available = std::max<qreal>(0, width() - m_leftMargin - m_rightMargin);
    if (!m_flow) {
        setImplicitHeight(m_topMargin + m_bottomMargin);
        return;
    }
    const qreal scale = zoomed() ? m_contentScale : 1.0;
    // Zoomed text wraps to the column as it will be drawn; a picture keeps
    // to the column too, so nothing needs a sideways scroll to be read.
    const qreal layoutWidth = zoomed() ? available / scale : available;
    // With 600 available and a scale of 1.5 the text is laid out at 400; a height of 200 is then
    // drawn as 300, and that is the height reported.
    const qreal height = m_flow->layoutToWidth(layoutWidth);
    m_flow->setScale(scale);
    const qreal scaledHeight = height * scale;
    if (m_zoomScroller) {
        // When zoomed the scroller carries the margins and the flow sits at its origin; adding
        // them to both would count them twice.
        m_zoomScroller->setPosition(QPointF(m_leftMargin, m_topMargin));
        m_zoomScroller->setSize(QSizeF(available, scaledHeight));
        // Scaling leaves the flow's own width() unscaled, so the scroller is given the drawn
        // width.
        m_zoomScroller->setProperty("contentWidth", m_flow->width() * scale);
        m_zoomScroller->setProperty("contentHeight", scaledHeight);
        m_flow->setPosition(QPointF(0, 0));
    } else {
        m_flow->setPosition(QPointF(m_leftMargin, m_topMargin));
    }
    setImplicitHeight(scaledHeight + m_topMargin + m_bottomMargin);
    updateWideContent();
}

void HtmlQuestionContentView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width matters. relayout() sets the implicit height itself, and reacting to height
    // would make it answer its own result. A dirty view waits for its rebuild, which lays out
    // anyway.
    if (newGeometry.width() != oldGeometry.width() && isComponentComplete() && !m_dirty) relayout();
}

// Leaving a window gives a null window and changes nothing. Entering one needs a full rebuild,
// since a picture reads the window only when it starts.
void HtmlQuestionContentView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Pictures are decoded for the window's width and pixel ratio; nothing
    // else of the content depends on the window. A page laid out before it
    // is put in the window (one that waits for its answers) would otherwise
    // make every text of its questions twice on its way to the first frame.
    if (change == ItemSceneChange && value.window && isComponentComplete() && m_flow && m_hasPictures)
        scheduleRebuild();
}

QQuickItem *HtmlQuestionContentView::createScroller(QQuickItem *parent)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) return nullptr;
    // One component per engine serves all views. The engine is its parent, so the guarded pointer
    // turns null when the engine goes, and a later engine at the same address loads its own.
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent> &component = components[engine];
    if (!component) {
        component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/utils/html/HtmlHorizontalScroll.qml")),
                                      QQmlComponent::PreferSynchronous, engine);
        if (component->isError()) {
            qWarning() << component->errors();
            return nullptr;
        }
    }
    // Creation is split so that the item has its parent before completeCreate() finishes the
    // bindings and runs the completion handlers.
    QObject *object = component->beginCreate(qmlContext(this));
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    // The parent owns the item; without this the JavaScript garbage collector might delete it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    component->completeCreate();
    m_scrollers.append(item);
    // contentWidth belongs to a QML type without a C++ declaration here, so its signal is
    // connected by name, which is why updateWideContent() is declared as a slot.
    connect(item, SIGNAL(contentWidthChanged()), this, SLOT(updateWideContent()));
    connect(item, &QQuickItem::widthChanged, this, &HtmlQuestionContentView::updateWideContent);
    return item;
}

void HtmlQuestionContentView::updateWideContent()
{
    // One scroller that overflows is enough. The half pixel absorbs rounding: 300.4 in a width of
    // 300 is not wide, 301 is.
    bool wide = false;
    for (const QPointer<QQuickItem> &scroller : std::as_const(m_scrollers))
        if (scroller && scroller->property("contentWidth").toReal() > scroller->width() + 0.5) wide = true;
    if (wide == m_wideContent) return;
    m_wideContent = wide;
    // The view is a Tab stop only while the arrow keys have something to scroll.
    setActiveFocusOnTab(wide);
    emit wideContentChanged();
}

void HtmlQuestionContentView::keyPressEvent(QKeyEvent *event)
{
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // Arrow keys can carry the keypad modifier on some platforms, so it is masked out; with Shift
    // or Ctrl the key goes on to the base class.
    if (!m_wideContent || !sideways || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    // Every wide part moves by a third of its width, up to its ends.
    const qreal direction = event->key() == Qt::Key_Left ? -1 : 1;
    for (const QPointer<QQuickItem> &scroller : std::as_const(m_scrollers)) {
        if (!scroller) continue;
        const qreal room = scroller->property("contentWidth").toReal() - scroller->width();
        if (room <= 0.5) continue;
        // A third of the width but at least 40: a width of 300 moves by 100, a width of 90 by 40.
        const qreal step = std::max<qreal>(40, scroller->width() / 3);
        const qreal x = scroller->property("contentX").toReal() + direction * step;
        // Stops at the ends: from 250 with a step of 100 and a room of 320 the position becomes
        // 320.
        scroller->setProperty("contentX", std::clamp<qreal>(x, 0, room));
    }
    // Taken even when every part already stands at its end, so the key does not pass to a parent
    // item.
    event->accept();
}

void HtmlQuestionContentView::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    // Focus by mouse or from code shows no ring.
    setVisualFocus(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
}

void HtmlQuestionContentView::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
}

void HtmlQuestionContentView::setVisualFocus(bool shown)
{
    if (m_visualFocus == shown) return;
    m_visualFocus = shown;
    emit visualFocusChanged();
}

#include "moc_html_question_content_view.cpp"
