#include "utils/custom_widgets/zolvani/zv_text_links.h"

#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/html/html_question_content_view.h"
#include "utils/html/html_text_block.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QUrl>
#include <algorithm>
#include <cmath>

bool zvOpenableLink(const QString &address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) return !url.path().trimmed().isEmpty();
    return false;
}

QList<ZvTextLink> zvTextLinks(const QTextDocument &document, bool ownMarks)
{
    QList<ZvTextLink> links;
    // Blocks run in reading order, those of table cells and lists included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString address = format.isAnchor() ? format.anchorHref() : QString();
            if (address.isEmpty()) continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            if (!links.isEmpty() && links.last().address == address && links.last().end == start) {
                links.last().end = end;
                links.last().words += fragment.text();
            } else if (ownMarks || zvOpenableLink(address)) {
                links.append({address, fragment.text(), start, end});
            }
        }
    }
    // A picture inside a link stands in its words as one replacement
    // character: a screen reader would speak nothing, so a link of pictures
    // alone is named by its address.
    for (ZvTextLink &link : links) {
        link.words = link.words.remove(QChar::ObjectReplacementCharacter).simplified();
        if (link.words.isEmpty()) link.words = link.address.trimmed();
    }
    return links;
}

QList<ZvTextLink> zvTextLinks(const QString &html, bool ownMarks)
{
    QTextDocument document;
    document.setHtml(html);
    return zvTextLinks(document, ownMarks);
}

QList<QRectF> zvTextRangePieces(QTextDocument &document, int start, int end)
{
    QList<QRectF> pieces;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines) continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const int from = std::max(0, start - block.position());
        const int to = std::min(block.length() - 1, end - block.position());
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const int a = std::max(from, lineStart);
            const int b = std::min(to, lineEnd);
            if (a >= b) continue;
            const qreal x1 = line.cursorToX(a);
            const qreal x2 = line.cursorToX(b);
            // The words' own height: a line's leading lies below them.
            const QRectF piece(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.ascent() + line.descent());
            pieces.append(piece.translated(origin));
        }
    }
    return pieces;
}

namespace {

// The Text's properties that move its words: a change lays the copy out again.
constexpr const char *layoutProperties[] = {"width", "font", "leftPadding", "rightPadding", "topPadding",
                                            "effectiveHorizontalAlignment", "wrapMode", "contentHeight",
                                            "lineHeight", "lineHeightMode"};

// The document a TextEdit lays its words out in.
QTextDocument *documentOf(QQuickItem *edit)
{
    auto *document = edit ? edit->property("textDocument").value<QQuickTextDocument *>() : nullptr;
    return document ? document->textDocument() : nullptr;
}

// The view's text blocks in reading order.
void collectBlocks(QQuickItem *item, QList<HtmlTextBlock *> &out)
{
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (auto *block = qobject_cast<HtmlTextBlock *>(child)) out.append(block);
        collectBlocks(child, out);
    }
}

// The copy of a Text's words draws its pictures at the sizes the Text
// draws them: the Text loads them itself (a web address among them, which a
// bare document never loads), and one without a stated size takes a stand-in
// box until it is in. The copy asks the Text's own document for them, so it
// never loads a picture again and never lays one out at another size.
class TextCopy : public QTextDocument {
public:
    QPointer<QTextDocument> pictures;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::ImageResource && pictures) return pictures->resource(type, name);
        return QTextDocument::loadResource(type, name);
    }
};

// The document a Text keeps its rich words in (it is the Text's own child).
QTextDocument *ownDocumentOf(QQuickItem *text)
{
    return text ? text->findChild<QTextDocument *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QQuickItem *flickableAbove(QQuickItem *item)
{
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickFlickable")) return up;
    return nullptr;
}

} // namespace

ZvTextLinks::ZvTextLinks(QQuickItem *parent) : QQuickItem(parent) {}

ZvTextLinks::~ZvTextLinks() = default;

void ZvTextLinks::setTarget(QQuickItem *target)
{
    if (m_target == target) return;
    if (m_target) disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    m_targetIsText = target && target->inherits("QQuickText");
    m_targetIsEdit = target && target->inherits("QQuickTextEdit");
    if (auto *view = qobject_cast<HtmlQuestionContentView *>(target)) {
        connect(view, &HtmlQuestionContentView::contentRebuilt, this, &ZvTextLinks::onTextChanged);
        connect(view, &HtmlQuestionContentView::opensLinksChanged, this, &ZvTextLinks::onTextChanged);
        connect(view, &QQuickItem::widthChanged, this, &ZvTextLinks::onLayoutChanged);
        connect(view, &QQuickItem::implicitHeightChanged, this, &ZvTextLinks::onLayoutChanged);
    } else if (m_targetIsText || m_targetIsEdit) {
        const QMetaObject *meta = target->metaObject();
        const auto watch = [&](const char *name, const char *slot) {
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            if (!property.hasNotifySignal()) return;
            connect(target, property.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot(slot)));
        };
        watch("text", "onTextChanged()");
        for (const char *name : layoutProperties) watch(name, "onLayoutChanged()");
    }
    emit targetChanged();
    onTextChanged();
}

void ZvTextLinks::setOwnMarks(bool ownMarks)
{
    if (m_ownMarks == ownMarks) return;
    m_ownMarks = ownMarks;
    emit ownMarksChanged();
    onTextChanged();
}

QString ZvTextLinks::currentAddress() const
{
    return m_current < m_links.size() ? m_links.at(m_current).address : QString();
}

QString ZvTextLinks::currentWords() const
{
    return m_current < m_links.size() ? m_links.at(m_current).words : QString();
}

QStringList ZvTextLinks::addresses() const
{
    QStringList out;
    for (const ZvTextLink &link : m_links) out << link.address;
    return out;
}

void ZvTextLinks::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void ZvTextLinks::onTextChanged()
{
    m_textDirty = true;
    polish();
}

void ZvTextLinks::onLayoutChanged()
{
    m_layoutDirty = true;
    polish();
}

void ZvTextLinks::updatePolish()
{
    if (m_textDirty) readLinks();
    if (m_layoutDirty) layOut();
}

void ZvTextLinks::readLinks()
{
    m_textDirty = false;
    m_layoutDirty = true;
    QList<ZvTextLink> links;
    m_places.clear();
    if (m_targetIsText) {
        const QString html = m_target->property("text").toString();
        // Most texts have no link: they are not parsed a second time.
        if (html.contains(QLatin1String("href"), Qt::CaseInsensitive)) {
            if (!m_document) m_document = std::make_unique<TextCopy>();
            QTextDocument *own = ownDocumentOf(m_target);
            static_cast<TextCopy *>(m_document.get())->pictures = own;
            watchPictures(own);
            m_document->setDocumentMargin(0);
            m_document->setHtml(html);
            links = zvTextLinks(*m_document, m_ownMarks);
            for (qsizetype i = 0; i < links.size(); ++i) m_places.append({m_target, m_document.get()});
        } else {
            m_document.reset();
        }
    } else if (QTextDocument *document = m_targetIsEdit ? documentOf(m_target) : nullptr) {
        // A TextEdit shows its own document: it is read as it is laid out.
        watchPictures(document);
        links = zvTextLinks(*document, m_ownMarks);
        for (qsizetype i = 0; i < links.size(); ++i) m_places.append({m_target, document});
    } else if (auto *view = qobject_cast<HtmlQuestionContentView *>(m_target); view && view->opensLinks()) {
        // The view lays its blocks out itself: their documents are read as they are.
        QList<HtmlTextBlock *> blocks;
        collectBlocks(view, blocks);
        for (HtmlTextBlock *block : std::as_const(blocks)) {
            const QList<ZvTextLink> found = zvTextLinks(*block->document(), m_ownMarks);
            for (const ZvTextLink &link : found) {
                links.append(link);
                m_places.append({block, block->document()});
            }
        }
    }
    const bool changed = links != m_links;
    m_links = links;
    watchScrollers();
    setActiveFocusOnTab(!m_links.isEmpty());
    if (changed) emit linksChanged();
    setCurrent(std::clamp(m_current, 0, std::max(0, int(m_links.size()) - 1)));
    // The links went while the keys were on them: they move on to what Tab
    // reaches next, where Tab goes on working.
    if (m_links.isEmpty() && hasActiveFocus())
        if (QQuickItem *next = nextItemInFocusChain(true); next && next != this) next->forceActiveFocus(Qt::TabFocusReason);
}

void ZvTextLinks::layOut()
{
    m_layoutDirty = false;
    if (!m_target || m_links.isEmpty()) {
        setSize(QSizeF(0, 0));
        return;
    }
    if (!m_targetIsText || !m_document) {
        place();
        return;
    }
    // A copy of the Text's own layout: its font and options, no margin, as
    // wide as the space inside its padding.
    QTextOption option;
    // The Text aligns right-to-left words by their own direction: its left
    // and right, laid on a document that mirrors them again, swap.
    Qt::Alignment alignment(m_target->property("effectiveHorizontalAlignment").toInt());
    if (m_document->toPlainText().isRightToLeft()) {
        if (alignment == Qt::AlignLeft) alignment = Qt::AlignRight;
        else if (alignment == Qt::AlignRight) alignment = Qt::AlignLeft;
    }
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapMode(m_target->property("wrapMode").toInt()));
    constexpr int nativeRendering = 1; // Text.NativeRendering
    option.setUseDesignMetrics(m_target->property("renderType").toInt() != nativeRendering);
    m_document->setDefaultTextOption(option);
    m_document->setDefaultFont(m_target->property("font").value<QFont>());
    // The Text spaces its lines by its line height. Styled text is laid out
    // line by line at the font's height without its leading, where a
    // document counts the leading in every line: its lines are given the
    // height the Text gives them, even a single one, so the copy does not
    // drift down the text.
    constexpr int fixedHeight = 1; // Text.FixedHeight
    constexpr int richText = 1, markdownText = 3; // Text.RichText, Text.MarkdownText
    const int format = m_target->property("textFormat").toInt();
    const bool styled = format != richText && format != markdownText;
    const qreal lineHeight = m_target->property("lineHeight").toReal();
    if (lineHeight > 0 && (lineHeight != 1 || styled)) {
        QTextBlockFormat spacing;
        if (m_target->property("lineHeightMode").toInt() == fixedHeight) {
            spacing.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
        } else {
            qreal withoutLeading = 1;
            if (styled) {
                const QFontMetricsF metrics(m_document->defaultFont());
                const qreal withLeading = std::ceil(metrics.ascent() + metrics.descent() + std::max<qreal>(0, metrics.leading()));
                if (withLeading > 0) withoutLeading = std::ceil(metrics.ascent() + metrics.descent()) / withLeading;
            }
            spacing.setLineHeight(lineHeight * 100 * withoutLeading, QTextBlockFormat::ProportionalHeight);
        }
        QTextCursor all(m_document.get());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(spacing);
    }
    const qreal available = m_target->width() - m_target->property("leftPadding").toReal()
                            - m_target->property("rightPadding").toReal();
    m_document->setTextWidth(-1);
    const qreal ideal = m_document->idealWidth();
    m_document->setTextWidth(available > 0 && (option.wrapMode() != QTextOption::NoWrap || ideal < available)
                                 ? available
                                 : ideal);
    place();
}

void ZvTextLinks::place()
{
    if (m_current >= m_links.size() || !parentItem()) return;
    const ZvTextLink &link = m_links.at(m_current);
    const Place &where = m_places.at(m_current);
    if (!where.item || !where.document) return;
    const QList<QRectF> pieces = zvTextRangePieces(*where.document, link.start, link.end);
    if (pieces.isEmpty()) return;
    QRectF box = *std::max_element(pieces.begin(), pieces.end(),
                                   [](const QRectF &a, const QRectF &b) { return a.width() < b.width(); });
    if (m_targetIsText || m_targetIsEdit)
        box.translate(m_target->property("leftPadding").toReal(), m_target->property("topPadding").toReal());
    // A sideways scroller inside the text (a wide table's) shows the link
    // first; the page's own scrolls below, once the link is where it shows.
    // When the student moves that scroller, the ring only follows.
    const bool scrolls = hasActiveFocus() && !m_following;
    QList<QQuickItem *> scrollers;
    const bool inside = m_target->isAncestorOf(where.item);
    for (QQuickItem *up = inside ? where.item->parentItem() : nullptr; up && up != m_target; up = up->parentItem()) {
        QQuickItem *content = up->inherits("QQuickFlickable") ? up->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content || !content->isAncestorOf(where.item)) continue;
        scrollers.append(up);
        if (scrolls) zvScrollAcrossIntoSight(up, where.item->mapRectToItem(content, box), 12);
    }
    box = where.item->mapRectToItem(parentItem(), box);
    // The ring keeps to what the scroller shows: a link scrolled out of it
    // leaves the ring thin at the side it went.
    for (QQuickItem *scroller : std::as_const(scrollers)) {
        const QRectF sight = scroller->mapRectToItem(parentItem(), QRectF(0, 0, scroller->width(), scroller->height()));
        const QRectF shown = box.intersected(sight);
        box = shown.isEmpty() ? QRectF(std::clamp(box.left(), sight.left(), sight.right()), box.top(), 0, box.height())
                              : shown;
    }
    setPosition(box.topLeft());
    setSize(box.size());
    if (scrolls) bringIntoSight();
}

void ZvTextLinks::watchScrollers()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_scrollerWatch)) disconnect(connection);
    m_scrollerWatch.clear();
    QList<QQuickItem *> watched;
    for (const Place &where : std::as_const(m_places)) {
        if (!where.item || !m_target || !m_target->isAncestorOf(where.item)) continue;
        for (QQuickItem *up = where.item->parentItem(); up && up != m_target; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable") || watched.contains(up)) continue;
            watched.append(up);
            m_scrollerWatch.append(connect(up, SIGNAL(contentXChanged()), this, SLOT(onScrolled())));
        }
    }
}

void ZvTextLinks::watchPictures(QTextDocument *document)
{
    // Qt Quick's text documents say when the pictures they were loading are
    // in; the words move then, with no change of the text's properties.
    if (!document || document->metaObject()->indexOfSignal("imagesLoaded()") < 0) return;
    connect(document, SIGNAL(imagesLoaded()), this, SLOT(onPicturesLoaded()), Qt::UniqueConnection);
}

void ZvTextLinks::onPicturesLoaded()
{
    // The copy's lines keep the stand-in sizes until they are laid out anew.
    if (m_document) m_document->markContentsDirty(0, m_document->characterCount());
    onLayoutChanged();
}

void ZvTextLinks::onScrolled()
{
    if (!hasActiveFocus() || m_textDirty || m_layoutDirty) return;
    m_following = true;
    place();
    m_following = false;
}

void ZvTextLinks::bringIntoSight()
{
    QQuickItem *flickable = flickableAbove(this);
    QQuickItem *content = flickable ? flickable->property("contentItem").value<QQuickItem *>() : nullptr;
    zvScrollIntoSight(flickable, content, this, 12);
}

void ZvTextLinks::setCurrent(int index)
{
    if (index == m_current) return;
    m_current = index;
    emit currentChanged();
    // Laid out before the next frame; the keys' moves place it at once.
    if (!m_layoutDirty && !m_textDirty) place();
}

void ZvTextLinks::setVisualFocus(bool shown)
{
    if (m_visualFocus == shown) return;
    m_visualFocus = shown;
    emit visualFocusChanged();
}

void ZvTextLinks::keyPressEvent(QKeyEvent *event)
{
    // The words changed since the last frame: the keys act on the links of
    // the words there are now, never on those gone.
    if (m_textDirty) readLinks();
    if (m_layoutDirty) layOut();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool back = event->key() == Qt::Key_Backtab
                      || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    const bool forward = event->key() == Qt::Key_Tab && !back;
    // Within the text Tab steps to the next link; past its last (or before
    // its first) the event goes on, and Tab moves to the next control.
    if (plain && forward && m_current + 1 < m_links.size()) {
        setCurrent(m_current + 1);
        setVisualFocus(true);
        event->accept();
        return;
    }
    if (plain && back && m_current > 0) {
        setCurrent(m_current - 1);
        setVisualFocus(true);
        event->accept();
        return;
    }
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (plain && opens && m_current < m_links.size() && m_target) {
        event->accept();
        if (event->isAutoRepeat()) return;
        // The Text's own signal: the keyboard opens a link where a tap does.
        QMetaObject::invokeMethod(m_target, "linkActivated", Q_ARG(QString, m_links.at(m_current).address));
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void ZvTextLinks::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    if (m_textDirty) readLinks();
    if (event->reason() == Qt::TabFocusReason) setCurrent(0);
    else if (event->reason() == Qt::BacktabFocusReason) setCurrent(std::max(0, int(m_links.size()) - 1));
    if (m_layoutDirty) layOut();
    else place();
    // Only the keyboard or the program hands the keys here (a tap opens the
    // link instead): the ring shows whenever they are held.
    setVisualFocus(event->reason() != Qt::MouseFocusReason);
}

void ZvTextLinks::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
}

#include "moc_zv_text_links.cpp"
